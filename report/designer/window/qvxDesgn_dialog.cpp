// Designing a dialog page: its form sits in the design tab where a report page's paper does,
// with the surface inside it; it scrolls with the work area and keeps its own size, which the
// author changes with the grip at its lower right corner.
#include "window/qvxDesgn.h"

#include "qvxClass.h"
#include "qvxClass_pages.h"
#include "QtGuard.h"
#include "WidgetFocus.h"
#include "qvxDialogForm.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <QVariant>

#include <algorithm>

namespace {

const char *const MoveGripName = "DialogMoveGrip";
// Where the hosted form keeps the focus policy it has when it runs.
const char *const RunFocusPolicy = "qvxRunFocusPolicy";

// A dialog page's length as its form's whole pixels (cut as the platform cuts a length), no
// more than a widget can be: a template may give any number.
int FormPixels(Extended Value)
{
    if (!(Value > 0))
        return 0;
    return int(std::min<Extended>(Value, QWIDGETSIZE_MAX));
}

// The handle just outside the form's upper left corner, in the margin around it, where it
// covers none of the form's controls: dragged, it carries the form along; let go, the form's
// new place is where the dialog shows when the report runs. The form in the design tab goes
// back to the paper's place, and the handle with it.
class TDialogMoveGrip : public QWidget
{
public:
    TDialogMoveGrip(QWidget *Form, std::function<void()> AMoved)
        : QWidget(Form->parentWidget())
        , FForm(Form)
        , FMoved(std::move(AMoved))
    {
        setObjectName(QLatin1String(MoveGripName));
        setCursor(Qt::SizeAllCursor);
        Follow();
    }
    // Beside the form's corner, wherever the form is.
    void Follow()
    {
        if (FForm)
            setGeometry(FForm->x() - Side, FForm->y() - Side, Side, Side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        const int mid = Side / 2;
        painter.drawLine(mid, 2, mid, Side - 3);
        painter.drawLine(2, mid, Side - 3, mid);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() != Qt::LeftButton)
            return;
        FFrom = Event->globalPosition().toPoint();
        FFormAt = FForm->pos();
        FDragging = true;
    }
    void mouseMoveEvent(QMouseEvent *Event) override
    {
        if (FDragging) {
            FForm->move(FFormAt + Event->globalPosition().toPoint() - FFrom);
            Follow();
        }
    }
    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        if (!FDragging || Event->button() != Qt::LeftButton)
            return;
        FDragging = false;
        FForm->move(FFormAt + Event->globalPosition().toPoint() - FFrom);
        // The undo point the move makes may take the handle away with the page's form.
        const QPointer<TDialogMoveGrip> self(this);
        GuardedCall("TqvxDesignerForm dialog moved", FMoved);
        if (self)
            Follow();
    }

private:
    // As wide as the margin the form stands in.
    static constexpr int Side = 10;
    QPointer<QWidget> FForm;
    std::function<void()> FMoved;
    QPoint FFrom;
    QPoint FFormAt;
    bool FDragging = false;
};

// The grip at the form's lower right corner. It sizes the form it sits on, not the window
// around it (a grip of the window system acts on its top-level window, the designer's own);
// letting go ends the gesture, which the designer takes into the page as one undo point.
class TDialogSizeGrip : public QWidget
{
public:
    explicit TDialogSizeGrip(QWidget *Form) : QWidget(Form)
    {
        setObjectName(QStringLiteral("DialogSizeGrip"));
        setCursor(Qt::SizeFDiagCursor);
    }
    QSize sizeHint() const override
    {
        QStyleOption option;
        option.initFrom(this);
        return style()->sizeFromContents(QStyle::CT_SizeGrip, &option, QSize(13, 13), this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionSizeGrip option;
        option.initFrom(this);
        option.corner = Qt::BottomRightCorner;
        style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, this);
    }
    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() != Qt::LeftButton)
            return;
        FFrom = Event->globalPosition().toPoint();
        FSizeAt = parentWidget()->size();
        FDragging = true;
    }
    void mouseMoveEvent(QMouseEvent *Event) override
    {
        if (FDragging)
            Follow(Event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        if (!FDragging || Event->button() != Qt::LeftButton)
            return;
        FDragging = false;
        Follow(Event->globalPosition().toPoint());
    }

private:
    void Follow(const QPoint &Global)
    {
        // The grip itself stays on the form, and a form of no size could not be sized again.
        const QSize least = 2 * sizeHint();
        parentWidget()->resize((FSizeAt + QSize(Global.x() - FFrom.x(), Global.y() - FFrom.y())).expandedTo(least));
    }

    QPoint FFrom;
    QSize FSizeAt;
    bool FDragging = false;
};

} // namespace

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
        // The form leaves the window holding the keyboard focus when the author clicked it:
        // hidden, it cannot pass the focus on (the work area keeps Tab for the surface). And
        // the window, the design tab's page and every widget between them remember the form,
        // or the surface inside it, as the focus to give back (the page did so when a tab
        // switch took the focus away first): a freed widget once the form goes with its page.
        // All of them forget it while the form and the surface are still in place, and the
        // work area takes the focus over.
        if (FDialogWidget) {
            QWidget *focus = FDialogWidget->window()->focusWidget();
            const bool focused = focus && (focus == FDialogWidget || FDialogWidget->isAncestorOf(focus));
            ForgetFocusWithin(FDialogWidget);
            if (focused)
                FScrollBox->setFocus(Qt::OtherFocusReason);
        }
        delete FDialogGrip;
        delete FScrollContent->findChild<QWidget *>(QLatin1String(MoveGripName), Qt::FindDirectChildrenOnly);
        FWorkspace->setParent(FScrollContent);
        FWorkspace->show();
        if (FDialogWidget) {
            FDialogWidget->removeEventFilter(this);
            if (const QVariant policy = FDialogWidget->property(RunFocusPolicy); policy.isValid()) {
                FDialogWidget->setFocusPolicy(Qt::FocusPolicy(policy.toInt()));
                FDialogWidget->setProperty(RunFocusPolicy, QVariant());
            }
            FDialogWidget->hide();
            FDialogWidget->setParent(nullptr, Qt::Dialog);
        }
        // Shown with the form when it runs; not now, on screen, each of them.
        FDialogForm->SetControlsShown(true);
        FDialogWidget = nullptr;
        FDialogForm = nullptr;
        return;
    }
    QDialog *dialog = FDialogForm->Dialog();
    if (!dialog)
        return;
    FDialogWidget = dialog;
    // Inside the work area, at the paper's place of a report page, as large as the page says.
    // A page without a size of its own shows the form's.
    TqvxPage *page = Page();
    const QSize size(std::max(1, page && page->Width() > 0 ? FormPixels(page->Width()) : dialog->width()),
                     std::max(1, page && page->Height() > 0 ? FormPixels(page->Height()) : dialog->height()));
    dialog->setParent(FScrollContent, Qt::Widget);
    // Clicked, the form takes the keyboard for the surface on it (the designer's keys, Ctrl+Z
    // among them); running, it takes no focus from a click. Its own way comes back with it.
    if (!dialog->property(RunFocusPolicy).isValid())
        dialog->setProperty(RunFocusPolicy, int(dialog->focusPolicy()));
    dialog->setFocusPolicy(Qt::ClickFocus);
    // Whatever border the page's last run gave the form, the author sizes it here with the grip
    // (the border is the page's to apply when it runs).
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setGeometry(QRect(DialogFormOrigin, size));
    // The surface draws the controls; as windows they would only be covered by it.
    FDialogForm->SetControlsShown(false);
    FWorkspace->setParent(dialog);
    FitSurfaceToDialogForm();
    FWorkspace->show();
    FDialogGrip = new TDialogSizeGrip(dialog);
    FDialogGrip->installEventFilter(this);
    PlaceDialogGrip();
    auto *moveGrip = new TDialogMoveGrip(dialog, [this] { DialogFormMoved(); });
    moveGrip->show();
    moveGrip->raise();
    dialog->installEventFilter(this);
    dialog->show();
    FDialogGrip->raise();
}

void TqvxDesignerForm::PlaceDialogGrip()
{
    if (!FDialogWidget)
        return;
    if (FDialogGrip) {
        const QSize hint = FDialogGrip->sizeHint();
        FDialogGrip->setGeometry(QRect(FDialogWidget->rect().bottomRight() - QPoint(hint.width() - 1, hint.height() - 1), hint));
    }
    // The work area scrolls over the whole form and a margin as wide as the paper's.
    FScrollContent->resize(FDialogWidget->geometry().bottomRight().x() + DialogFormOrigin.x() + 1,
                           FDialogWidget->geometry().bottomRight().y() + DialogFormOrigin.y() + 1);
}

void TqvxDesignerForm::DialogFormResized()
{
    TqvxPage *page = Page();
    if (!FDialogWidget || !page)
        return;
    FitSurfaceToDialogForm();
    PlaceDialogGrip();
    if (FormPixels(page->Width()) == FDialogWidget->width() && FormPixels(page->Height()) == FDialogWidget->height())
        return;
    // Where the form shows when the report runs stays the page's own.
    page->SetWidth(FDialogWidget->width());
    page->SetHeight(FDialogWidget->height());
    SetModified(true);
}

void TqvxDesignerForm::FitSurfaceToDialogForm()
{
    if (FDialogWidget && FWorkspace->parentWidget())
        FWorkspace->setGeometry(FWorkspace->parentWidget()->rect());
}

void TqvxDesignerForm::DialogFormMoved()
{
    TqvxPage *page = Page();
    if (!FDialogWidget || !page)
        return;
    // The form was carried by its handle: the page's place moves by as much, and the form
    // goes back to the paper's place.
    const QPoint by = FDialogWidget->pos() - DialogFormOrigin;
    if (!by.isNull()) {
        page->SetLeft(page->Left() + by.x());
        page->SetTop(page->Top() + by.y());
    }
    // The page puts its form at its place; in the design tab it stands where the paper does.
    FDialogWidget->move(DialogFormOrigin);
    if (!by.isNull())
        SetModified(true);
}
