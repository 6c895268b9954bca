#include "qvxDialogForm.h"

#include "TypInfo_Builder.h"
#include "UIService.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace {

// Covers its parent whatever size the parent takes.
class TControlsHost : public QWidget
{
public:
    explicit TControlsHost(QWidget *Parent)
        : QWidget(Parent)
    {
        setGeometry(Parent->rect());
        Parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == parentWidget() && Event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};

} // namespace

TqvxDialogForm::TqvxDialogForm(TComponent *AOwner)
    : TCustomForm(nullptr)
{
    // A page under construction in thread-safe mode says so with this tag.
    FThreadSafe = AOwner && AOwner->Tag() == 318;
    OnCloseQuery = [](TObject *, bool &CanClose) { CanClose = false; };
    if (QWidget *form = Widget())
        FControlsHost = new TControlsHost(form);
}

QWidget *TqvxDialogForm::ClientWidget() const
{
    return FControlsHost ? FControlsHost.data() : Widget();
}

void TqvxDialogForm::SetControlsShown(bool Value)
{
    if (FControlsHost)
        FControlsHost->setVisible(Value);
}

void TqvxDialogForm::DrawControls(QPainter &Canvas, const QRegion &Region)
{
    if (!FControlsHost || Region.isEmpty())
        return;
    // Qt clips each control to its own rectangle only on a canvas without a clip of its own:
    // on a clipped one a control's ink that reaches past its edge (the top of a Chinese glyph
    // over a label's first line) is drawn where the running form shows none. So the canvas's clip
    // goes into the region and the canvas draws unclipped for the while.
    QRegion allowed = Region;
    if (Canvas.hasClipping())
        allowed &= Canvas.clipRegion();
    // Qt places the region's top left corner at the target offset.
    const QRegion source = allowed.translated(-FControlsHost->pos()) & FControlsHost->rect();
    if (source.isEmpty())
        return;
    Canvas.save();
    Canvas.setClipping(false);
    FControlsHost->render(&Canvas, FControlsHost->pos() + source.boundingRect().topLeft(), source, QWidget::DrawChildren);
    Canvas.restore();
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
    if (!ModalCloseQuery())
        return false;
    dialog->done(mrCancel);
    return true;
}

bool TqvxDialogForm::ModalCloseQuery()
{
    // Called from Qt (the close button, reject, a modal result): a script handler's error ends
    // here and keeps the form open.
    bool canClose = true;
    const bool answered = GuardedCall(
        "TqvxDialogForm::CloseQuery",
        [this, &canClose] {
            if (OnCloseQuery)
                OnCloseQuery(this, canClose);
        },
        ErrorSink);
    return answered && canClose;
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
