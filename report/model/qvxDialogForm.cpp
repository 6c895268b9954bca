#include "qvxDialogForm.h"

#include "TypInfo_Builder.h"
#include "UIService.h"

TqvxDialogForm::TqvxDialogForm(TComponent *AOwner)
    : TCustomForm(nullptr)
{
    // A page under construction in thread-safe mode says so with this tag.
    FThreadSafe = AOwner && AOwner->Tag() == 318;
    OnCloseQuery = [](TObject *, bool &CanClose) { CanClose = false; };
}

const TClassInfo &TqvxDialogForm::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDialogForm, TCustomForm>(QStringLiteral("TqvxDialogForm")).Take());
    return Info;
}

bool TqvxDialogForm::HandleClose()
{
    QDialog *dialog = Dialog();
    if (dialog == nullptr || !dialog->isVisible())
        return true;
    // Called from Qt (the close button, reject): a script handler's error ends here.
    bool canClose = true;
    const bool answered = GuardedCall(
        "TqvxDialogForm::CloseQuery",
        [this, &canClose] {
            if (OnCloseQuery)
                OnCloseQuery(this, canClose);
        },
        ErrorSink);
    if (!answered || !canClose)
        return false;
    dialog->done(mrCancel);
    return true;
}

void TqvxDialogForm::WindowMovedOrSized()
{
    if (FModifyPending || Dialog() == nullptr)
        return;
    FModifyPending = true;
    QMetaObject::invokeMethod(Dialog(),
                              Guarded(
                                  "TqvxDialogForm::OnModify",
                                  [Life = Life()] {
                                      auto *self = dynamic_cast<TqvxDialogForm *>(Life->Object);
                                      if (self == nullptr)
                                          return;
                                      self->FModifyPending = false;
                                      if (self->OnModify)
                                          self->OnModify(self);
                                  },
                                  ErrorSink),
                              Qt::QueuedConnection);
}
