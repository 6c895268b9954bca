/*
 * Places a data tree in a panel and links it to a text box, so that items can be inserted by
 * double-click or by drag and drop. Both ways end in InsertCurrentItem, which takes the text from
 * the tree's current item, not from the dragged data. Drops are caught by an event filter on the
 * box's viewport, which takes over drag handling there completely.
 */
#include "editors/qvxEditDataTree.h"

#include "QtGuard.h"
#include "trees/qvxDataTree.h"

#include <QDropEvent>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

TqvxDataTreeForm *qvxEmbedDataTree(QWidget *Panel, TqvxReport *Report, int HintHeight)
{
    auto *layout = new QVBoxLayout(Panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tree = new TqvxDataTreeForm(Panel);
    tree->SetReport(Report);
    tree->SetHintHeight(HintHeight);
    layout->addWidget(tree);
    // SetReport comes first so that the tree has its report when the items are listed; without a
    // report they are not listed here.
    if (Report)
        tree->UpdateItems();
    return tree;
}

TqvxDataTreeInsertion::TqvxDataTreeInsertion(TqvxDataTreeForm *Tree, QPlainTextEdit *Memo)
    : QObject(Memo), FTree(Tree), FMemo(Memo), FViewport(Memo->viewport())
{
    FTree->OnDblClick = [this] { GuardedCall("TqvxDataTreeInsertion::DblClick", [this] { InsertCurrentItem(); }); };
    // Qt delivers a scroll area's drag and drop events to its viewport, so a filter on the memo
    // itself would miss them.
    FViewport->installEventFilter(this);
}

void TqvxDataTreeInsertion::InsertCurrentItem()
{
    const QString text = FTree->GetFieldName(-1);
    if (text.isEmpty())
        return;
    FMemo->textCursor().insertText(text);
    FMemo->setFocus();
}

bool TqvxDataTreeInsertion::AcceptsDrop(const QObject *Source) const
{
    const auto *tree = qobject_cast<const QTreeWidget *>(Source);
    // The source must be a tree widget inside this form, which keeps out text dragged from
    // elsewhere, and the current item must have text to insert.
    return tree && FTree->isAncestorOf(tree) && !FTree->GetFieldName(-1).isEmpty();
}

bool TqvxDataTreeInsertion::eventFilter(QObject *Watched, QEvent *Event)
{
    const QEvent::Type type = Event->type();
    if (Watched != FViewport || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(Watched, Event);
    bool handled = false;
    GuardedCall("TqvxDataTreeInsertion::eventFilter", [&] {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto *drag = static_cast<QDragMoveEvent *>(Event);
            if (AcceptsDrop(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            handled = true;
            break;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(Event);
            if (AcceptsDrop(drop->source())) {
                // The caret moves to the drop point first because the insertion happens at the
                // caret. The new cursor has no selection, so a drop never replaces selected text.
                FMemo->setTextCursor(FMemo->cursorForPosition(drop->position().toPoint()));
                InsertCurrentItem();
                drop->acceptProposedAction();
            }
            // Set for a refused drop too, so that the text box does not insert the dragged data by
            // itself.
            handled = true;
            break;
        }
        default:
            break;
        }
    });
    return handled || QObject::eventFilter(Watched, Event);
}
