/*
 * Places a tool button inside a line edit and keeps it fitted to the right end as the edit changes
 * size. A click first moves the focus to the edit and then calls OnButtonClick. Enter and Esc are
 * looked up among the buttons of the enclosing dialog before the line edit sees them; outside a
 * QDialog they take the line edit's normal path.
 */
#include "controls/qvxCtrls_comboedit.h"

#include "QtGuard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

TqvxComboEdit::TqvxComboEdit(QWidget *AOwner) : QLineEdit(AOwner), FButton(new QToolButton(this))
{
    FButton->setObjectName(QStringLiteral("Button"));
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setText(QStringLiteral("..."));
    resize(width(), 21);
    connect(FButton, &QToolButton::clicked, this, Guarded("TqvxComboEdit::buttonClicked", [this] {
                setFocus();
                if (OnButtonClick)
                    OnButtonClick(nullptr);
            }));
    PlaceButton();
}

QIcon TqvxComboEdit::Glyph() const
{
    return FButton->icon();
}

void TqvxComboEdit::SetGlyph(const QIcon &Value)
{
    FButton->setIcon(Value);
}

bool TqvxComboEdit::ButtonEnabled() const
{
    return FButtonEnabled;
}

void TqvxComboEdit::SetButtonEnabled(bool Value)
{
    FButtonEnabled = Value;
    // The wish is stored apart from the effective state, so a button asked for while the edit is
    // disabled comes on when changeEvent sees the edit enabled again.
    FButton->setEnabled(Value && isEnabled());
}

QString TqvxComboEdit::ButtonHint() const
{
    return FButton->toolTip();
}

void TqvxComboEdit::SetButtonHint(const QString &Value)
{
    FButton->setToolTip(Value);
}

void TqvxComboEdit::PlaceButton()
{
    const int h = height();
    const int side = std::max(0, h - 4);
    // With a height of 21 the button is 17 square and starts 19 pixels from the right, which
    // leaves 2 pixels around it; the text margin of 19 keeps typed text from running beneath it.
    FButton->setGeometry(width() - h + 2, 2, side, side);
    setTextMargins(0, 0, h - 2, 0);
}

void TqvxComboEdit::resizeEvent(QResizeEvent *Event)
{
    QLineEdit::resizeEvent(Event);
    PlaceButton();
}

void TqvxComboEdit::changeEvent(QEvent *Event)
{
    QLineEdit::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        FButton->setEnabled(FButtonEnabled && isEnabled());
        PlaceButton();
    }
}

void TqvxComboEdit::keyPressEvent(QKeyEvent *Event)
{
    const int key = Event->key();
    auto *dialog = qobject_cast<QDialog *>(window());
    if (dialog && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Without an enabled default button the loop falls through and the line edit handles the
        // key itself.
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->isDefault() && button->isEnabled()) {
                button->click();
                Event->accept();
                return;
            }
    } else if (dialog && key == Qt::Key_Escape) {
        // The dialog's cancel button where it has one, so that its own handler runs.
        for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QDialogButtonBox::RejectRole && button->isEnabled()) {
                    button->click();
                    Event->accept();
                    return;
                }
        // Reached when no enabled button has the reject role, so Esc still closes the dialog.
        dialog->reject();
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}
