/*
 * Reorders the focusable dialog controls of one parent by changing the parent's own child list as
 * each move is made. Showing the form saves the full child order and fills the list box, where
 * each row carries a pointer to its control. A move uses those pointers to find the two children
 * to swap, then renumbers the listed controls. Closing with anything but OK writes the saved order
 * back to the child list.
 */
#include "editors/qvxEditTabOrder.h"

#include "Controls.h"
#include "UIService.h"
#include "qvxClass_dialog.h"
#include "qvxClass_pages.h"
#include "qvxRes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

// Lets the pointer travel in a QVariant, which is how the list items keep their control under
// Qt::UserRole.
Q_DECLARE_METATYPE(TqvxDialogControl *)

TqvxTabOrderEditorForm::TqvxTabOrderEditorForm(TqvxCustomDesigner *Designer, QWidget *Parent)
    : TqvxEditForm(Parent)
{
    setObjectName(QStringLiteral("TqvxTabOrderEditorForm"));
    TqvxResources &res = GlobalResources();
    setWindowTitle(res.ResourceByNumber(5400));
    if (Designer) {
        const auto &selected = Designer->SelectedObjects();
        // An empty selection, or a first entry that is null, falls back to the page.
        FParent = !selected.empty() && selected.front() ? selected.front().Get() : static_cast<TqvxComponent *>(Designer->Page());
    }

    Label1 = new QLabel(res.ResourceByNumber(5401), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ControlsLB = new QListWidget(this);
    ControlsLB->setObjectName(QStringLiteral("ControlsLB"));
    UpB = new QPushButton(res.ResourceByNumber(5402), this);
    UpB->setObjectName(QStringLiteral("UpB"));
    UpB->setAutoDefault(false);
    DownB = new QPushButton(res.ResourceByNumber(5403), this);
    DownB->setObjectName(QStringLiteral("DownB"));
    DownB->setAutoDefault(false);
    connect(UpB, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(DownB, &QPushButton::clicked, this, [this] { MoveDown(); });

    auto *moves = new QVBoxLayout;
    moves->addWidget(UpB);
    moves->addWidget(DownB);
    moves->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(ControlsLB, 1);
    middle->addLayout(moves);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addLayout(middle, 1);
    main->addLayout(MakeButtons(OkB, CancelB, "OkB", "CancelB"));
    resize(303, 215);
}

TqvxDialogControl *TqvxTabOrderEditorForm::EntryControl(int Row) const
{
    // QListWidget::item gives null for a row out of range, -1 included, and the caller then gets
    // null too.
    const QListWidgetItem *item = ControlsLB->item(Row);
    return item ? item->data(Qt::UserRole).value<TqvxDialogControl *>() : nullptr;
}

void TqvxTabOrderEditorForm::showEvent(QShowEvent *Event)
{
    TqvxEditForm::showEvent(Event);
    // A spontaneous show comes from the window system, as when a minimized window is restored.
    // Refilling then would replace the saved order with one the moves have already changed.
    if (Event->spontaneous() || !FParent)
        return;
    FOldOrder.clear();
    ControlsLB->clear();
    for (TqvxComponent *child : FParent->Objects()) {
        // Saved ahead of the focus test, so unlisted children are in it too: done() restores by
        // index and needs an entry for each child.
        FOldOrder.emplace_back(child);
        // Only what takes the focus has a place in the order.
        auto *control = dynamic_cast<TqvxDialogControl *>(child);
        if (!control || !dynamic_cast<TWinControl *>(control->Control()))
            continue;
        auto *item = new QListWidgetItem(control->Name() + QStringLiteral(": ") + control->GetDescription(), ControlsLB);
        item->setData(Qt::UserRole, QVariant::fromValue(control));
    }
}

void TqvxTabOrderEditorForm::Swap(int From, int To)
{
    TqvxDialogControl *moved = EntryControl(From);
    TqvxDialogControl *other = EntryControl(To);
    if (!FParent || !moved || !other)
        return;
    // The two children trade places in the parent's list, wherever they stand in it; the
    // children between them stay where they are.
    TqvxComponentList &children = FParent->Objects();
    // Row numbers are not child indexes. With children Edit1, Label1, Edit2 the rows are Edit1 and
    // Edit2; moving row 1 up swaps indexes 2 and 0 and gives Edit2, Label1, Edit1.
    const qsizetype a = children.indexOf(moved), b = children.indexOf(other);
    if (a < 0 || b < 0)
        return;
    children.swapItemsAt(a, b);
    // takeItem releases the item without deleting it. To counts rows after the removal, so it is
    // the final row for a move in either direction.
    QListWidgetItem *item = ControlsLB->takeItem(From);
    ControlsLB->insertItem(To, item);
    ControlsLB->setCurrentRow(To);
    // Through positions no control holds, so that no two ever share one on the way.
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < ControlsLB->count(); ++row)
            if (auto *win = dynamic_cast<TWinControl *>(EntryControl(row)->Control()))
                win->SetTabOrder(pass == 0 ? 1000 + row : row);
}

void TqvxTabOrderEditorForm::MoveUp()
{
    const int row = ControlsLB->currentRow();
    if (row > 0)
        Swap(row, row - 1);
}

void TqvxTabOrderEditorForm::MoveDown()
{
    // With no current row this is -1, which the lower bound turns away.
    const int row = ControlsLB->currentRow();
    if (row >= 0 && row < ControlsLB->count() - 1)
        Swap(row, row + 1);
}

void TqvxTabOrderEditorForm::done(int Result)
{
    // Anything but OK puts the children back, place by place.
    if (Result != QDialog::Accepted && FParent) {
        TqvxComponentList &children = FParent->Objects();
        // Stops at the end of the shorter list and leaves a place alone when its saved entry is
        // null.
        for (std::size_t i = 0; i < FOldOrder.size() && qsizetype(i) < children.size(); ++i)
            if (TqvxComponent *child = FOldOrder[i])
                children[qsizetype(i)] = child;
    }
    TqvxEditForm::done(Result);
}

bool TqvxTabOrderEditorForm::Execute(TqvxCustomDesigner *Designer)
{
    TqvxTabOrderEditorForm form(Designer, OwnerOf(Designer));
    return UIService().ExecuteForm(form) == QDialog::Accepted;
}
