/*
 * Builds a small fixed-size dialog with a warning picture, two exclusive choices and OK and
 * Cancel, and hands the answer back to the caller. ExecuteInheritErrorForm creates the form, runs
 * it through the UI service and reads the choice only after mrOk. The controls stand at fixed
 * pixel positions, so the constructor sets a pixel-sized font and mirrors the positions itself for
 * right-to-left layouts.
 */
#include "qvxInheritError.h"

#include "QtGuard.h"
#include "UIService.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <utility>

namespace {

// The form's warning picture: the platform's warning sign, 32 by 32 pixels.
QPixmap WarningPicture(const QWidget &Form)
{
    // The ratio of 1.0 keeps the picture at 32 pixels on a scaled screen too, matching the paint
    // box.
    return Form.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &Form).pixmap(QSize(32, 32), 1.0);
}

// Draws the first picture of the form's image list on the paint box's colour.
class TInheritPaintBox : public QWidget
{
public:
    TInheritPaintBox(QWidget *AParent, QPixmap APicture) : QWidget(AParent), FPicture(std::move(APicture)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An exception must not travel through Qt's event handling, so the painting runs guarded.
        GuardedCall("TqvxInheritErrorForm PaintBox1", [this] {
            QPainter painter(this);
            painter.fillRect(QRect(0, 0, 32, 32), palette().color(backgroundRole()));
            painter.drawPixmap(0, 0, FPicture);
        });
    }

private:
    QPixmap FPicture;
};

} // namespace

TqvxInheritErrorForm::TqvxInheritErrorForm(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxInheritErrorForm"));
    setWindowTitle(qvxResourceText(QStringLiteral("6000")));
    QFont font(QStringLiteral("Tahoma"));
    // A size in points would grow with the screen's resolution and no longer fit the fixed boxes
    // below.
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(256, 152);

    PaintBox1 = new TInheritPaintBox(this, WarningPicture(*this));
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(12, 16, 32, 32);

    MessageL = new QLabel(qvxResourceText(QStringLiteral("6001")), this);
    MessageL->setObjectName(QStringLiteral("MessageL"));
    MessageL->setWordWrap(true);
    MessageL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageL->setGeometry(60, 16, 185, 41);

    // Deleting the duplicates is the choice the question starts on.
    DeleteRB = new QRadioButton(qvxResourceText(QStringLiteral("6002")), this);
    DeleteRB->setObjectName(QStringLiteral("DeleteRB"));
    DeleteRB->setGeometry(12, 68, 229, 17);
    // Radio buttons with the same parent exclude each other, so reading DeleteRB alone tells the
    // choice.
    DeleteRB->setChecked(true);
    RenameRB = new QRadioButton(qvxResourceText(QStringLiteral("6003")), this);
    RenameRB->setObjectName(QStringLiteral("RenameRB"));
    RenameRB->setGeometry(12, 88, 229, 17);

    OKB = new QPushButton(qvxResourceText(QStringLiteral("1")), this);
    OKB->setObjectName(QStringLiteral("OkB"));
    OKB->setGeometry(48, 120, 75, 25);
    OKB->setDefault(true);
    connect(OKB, &QPushButton::clicked, this, Guarded("TqvxInheritError OK", [this] { done(mrOk); }));
    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), this);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    CancelB->setGeometry(128, 120, 75, 25);
    connect(CancelB, &QPushButton::clicked, this, Guarded("TqvxInheritError Cancel", [this] { done(mrCancel); }));

    // Tab order: the buttons first, then the two choices.
    setTabOrder(OKB, CancelB);
    setTabOrder(CancelB, DeleteRB);
    setTabOrder(DeleteRB, RenameRB);
    OKB->setFocus(Qt::OtherFocusReason);

    // Runs after the children are placed. OKB at 48, 75 wide, moves to 256 - 48 - 75 = 133.
    if (layoutDirection() == Qt::RightToLeft)
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->move(width() - child->x() - child->width(), child->y());
}

void TqvxInheritErrorForm::showEvent(QShowEvent *Event)
{
    // QDialog places the window relative to its parent here, so the centring has to follow.
    QDialog::showEvent(Event);
    // Centred on the screen, whatever window asked.
    if (const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = target->availableGeometry();
        // The outer size includes the title bar and frame, which count towards the centring.
        const QSize outer = frameGeometry().size();
        move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
    }
}

void TqvxInheritErrorForm::reject()
{
    // The inherited version would end with 0 instead of mrCancel.
    done(mrCancel);
}

bool ExecuteInheritErrorForm(bool &DeleteDuplicates, QWidget *AParent)
{
    TqvxInheritErrorForm form(AParent ? AParent : QApplication::activeWindow());
    // Through the UI service, so that a test answers the question instead of a user.
    if (UIService().ExecuteForm(form) != mrOk)
        return false;
    // After a cancel the caller's variable keeps its value.
    DeleteDuplicates = form.DeleteRB->isChecked();
    return true;
}
