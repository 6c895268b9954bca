// Designing a dialog page: its form floats above the designer with the surface inside it.
#include "window/qvxDesgn.h"

#include "qvxClass.h"
#include "qvxClass_pages.h"
#include "qvxDialogForm.h"

#include <QDialog>
#include <QEvent>
#include <QScrollArea>

std::function<TqvxDialogForm *(TqvxPage *)> &TqvxDesignerForm::DialogFormOfPage()
{
    static std::function<TqvxDialogForm *(TqvxPage *)> Hook;
    return Hook;
}

void TqvxDesignerForm::HostDialogForm(bool Host)
{
    if (!FDialogForm)
        return;
    if (!Host) {
        FDialogForm->OnModify = nullptr;
        FWorkspace->setParent(FScrollContent);
        FWorkspace->show();
        if (FDialogWidget) {
            FDialogWidget->removeEventFilter(this);
            FDialogWidget->hide();
            FDialogWidget->setParent(nullptr, Qt::Dialog);
        }
        FDialogWidget = nullptr;
        FDialogForm = nullptr;
        return;
    }
    QDialog *dialog = FDialogForm->Dialog();
    if (!dialog)
        return;
    FDialogWidget = dialog;
    // A tool window of the designer: above it, moved and sized by the window system.
    dialog->setParent(ParentForm() ? ParentForm() : this, Qt::Tool);
    QWidget *client = FDialogForm->ClientWidget() ? FDialogForm->ClientWidget() : dialog;
    FWorkspace->setParent(client);
    FitSurfaceToDialogForm();
    FWorkspace->show();
    dialog->installEventFilter(this);
    FDialogForm->OnModify = [this](TObject *) { GuardedCall("TqvxDesignerForm::DialogFormMoved", [this] { DialogFormMoved(); }); };
    // An embedded designer on a tab not shown (the host previewing) keeps it hidden until it
    // shows again.
    if (isWindow() || isVisible())
        dialog->show();
}

void TqvxDesignerForm::FitSurfaceToDialogForm()
{
    if (FDialogWidget && FWorkspace->parentWidget())
        FWorkspace->setGeometry(FWorkspace->parentWidget()->rect());
}

void TqvxDesignerForm::DialogFormMoved()
{
    TqvxPage *page = Page();
    if (!FDialogForm || !page)
        return;
    page->SetLeft(FDialogForm->Left());
    page->SetTop(FDialogForm->Top());
    page->SetWidth(FDialogForm->Width());
    page->SetHeight(FDialogForm->Height());
    SetModified(true);
}
