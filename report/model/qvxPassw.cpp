/*
 * Asks for a password in a small modal dialog and returns what was typed. The constructor builds
 * the controls, and a grid layout gives the window its size. ExecutePasswordForm runs the form
 * through the UI service and reads PasswordE only when the result is Accepted, which the OK button
 * produces through accept().
 */
#include "qvxPassw.h"

#include "UIService.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TqvxPasswordForm::TqvxPasswordForm(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxPasswordForm"));
    setWindowTitle(qvxResourceText(QStringLiteral("5000")));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The style decides the icon size, so the picture matches the platform's message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    Image1->setAlignment(Qt::AlignTop);

    PasswordL = new QLabel(qvxResourceText(QStringLiteral("5001")), this);
    PasswordL->setObjectName(QStringLiteral("PasswordL"));

    PasswordE = new QLineEdit(this);
    PasswordE->setObjectName(QStringLiteral("PasswordE"));
    PasswordE->setEchoMode(QLineEdit::Password);
    // One "*" for every character typed, whatever the style would show.
    PasswordE->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    PasswordE->setMinimumWidth(200);
    // A mnemonic in the label's text moves the focus to the edit.
    PasswordL->setBuddy(PasswordE);

    OkB = new QPushButton(qvxResourceText(QStringLiteral("1")), this);
    OkB->setObjectName(QStringLiteral("OkB"));
    // Enter in the edit presses this button.
    OkB->setDefault(true);
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);

    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), this);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);

    // Layouts mirror themselves in a right-to-left program.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    auto *grid = new QGridLayout(this);
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(PasswordL, 0, 1);
    grid->addWidget(PasswordE, 1, 1);
    grid->addLayout(buttons, 2, 0, 1, 2);
    // The window follows the layout's size hint, so longer texts widen it, and the user cannot
    // resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    PasswordE->setFocus();
}

bool ExecutePasswordForm(QString &APassword, QWidget *AParent)
{
    TqvxPasswordForm form(AParent ? AParent : QApplication::activeWindow());
    // Through the UI service, so that a test answers the question instead of a user.
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    // Written only on confirmation. An empty entry also returns true, so the caller must tell an
    // empty password from a cancel by the result.
    APassword = form.PasswordE->text();
    return true;
}
