#include "ItemEditing.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QModelIndex>
#include <QWidget>

bool EndItemEdit(QAbstractItemView *View, bool Commit)
{
    if (!View)
        return false;
    const QModelIndex index = View->currentIndex();
    // The view finds the open editor of an index, persistent or not, as its index widget.
    QWidget *editor = index.isValid() ? View->indexWidget(index) : nullptr;
    QAbstractItemDelegate *delegate = editor ? View->itemDelegateForIndex(index) : nullptr;
    if (!delegate)
        return false;
    // The view listens to its delegate for both: the text goes to the item, then the editor
    // closes, the way the editor's own keys end it.
    if (Commit)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, Commit ? QAbstractItemDelegate::SubmitModelCache
                                              : QAbstractItemDelegate::RevertModelCache);
    return true;
}
