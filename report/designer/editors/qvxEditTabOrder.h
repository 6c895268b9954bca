#pragma once
// The tab order editor: the windowed dialog controls of one parent in the order the keyboard
// focus moves through them, which is their order among the parent's children. Up and Down swap
// an entry with its neighbour; Cancel puts the children back as they were.
#include "base/qvxEditForm.h"

#include "qvxClass.h"

class QLabel;
class QListWidget;
class QPushButton;
class TqvxDialogControl;

class TqvxTabOrderEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    // Orders the children of the designer's first selected object, or of its page when nothing
    // is selected.
    TqvxTabOrderEditorForm(TqvxCustomDesigner *Designer, QWidget *Parent);

    // Runs the editor; True on OK.
    static bool Execute(TqvxCustomDesigner *Designer);

    TqvxComponent *OrderedParent() const { return FParent; }
    // Moves the selected entry one place up or down (nothing at the first or last).
    void MoveUp();
    void MoveDown();

    QLabel *Label1 = nullptr;
    QListWidget *ControlsLB = nullptr;
    QPushButton *UpB = nullptr;
    QPushButton *DownB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void Swap(int From, int To);
    TqvxDialogControl *EntryControl(int Row) const;

    TTracked<TqvxComponent> FParent;
    // Every child of the parent in its order when the editor showed.
    std::vector<TTracked<TqvxComponent>> FOldOrder;
};
