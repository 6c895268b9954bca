/*
 * Checks the password dialog in three ways: its texts and controls as built, what closes it, and
 * what the caller gets back. The first two work on a form the test makes itself. The last goes
 * through ExecutePasswordForm, where a scripted handler fills in and closes the form that the UI
 * service passes on.
 */
#include "qvxPassw.h"

#include "BuiltInTexts.h"
#include "ScriptedDialogs.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(qvxPassw, TextsAndHiddenEntry)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    TqvxPasswordForm form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("密码"));
    EXPECT_EQ(form.PasswordL->text(), QString::fromUtf8("输入密码:"));
    EXPECT_EQ(form.OkB->text(), qvxResourceText(QStringLiteral("1")));
    EXPECT_EQ(form.CancelB->text(), qvxResourceText(QStringLiteral("2")));
    EXPECT_TRUE(form.OkB->isDefault());
    EXPECT_EQ(form.PasswordE->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    for (const char *name : {"Image1", "PasswordL", "PasswordE", "OkB", "CancelB"})
        EXPECT_NE(form.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST(qvxPassw, ClosesWithTheButtonsAndKeys)
{
    const struct {
        const char *how;
        int result;
    } cases[] = {{"ok", QDialog::Accepted}, {"enter", QDialog::Accepted}, {"cancel", QDialog::Rejected},
                 {"esc", QDialog::Rejected}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TqvxPasswordForm form;
        form.show(); // not modal: nothing may block a test
        form.PasswordE->setText(QStringLiteral("s3cret"));
        const QByteArray how(c.how);
        if (how == "ok") {
            form.OkB->click();
        } else if (how == "cancel") {
            form.CancelB->click();
        } else {
            // The key goes to the entry field, where the user would be typing, so its way up is
            // covered too: QLineEdit leaves Return and Escape unaccepted, and the dialog around it
            // then handles them.
            QKeyEvent key(QEvent::KeyPress, how == "enter" ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form.PasswordE, &key);
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), c.result);
        EXPECT_EQ(form.PasswordE->text(), QStringLiteral("s3cret"));
    }
}

TEST(qvxPassw, ExecuteReturnsTheTextOnlyAfterOk)
{
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        // The UI service hands the form to the test, which plays the user.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([confirm](QDialog &dialog) {
            auto *form = qobject_cast<TqvxPasswordForm *>(&dialog);
            EXPECT_NE(form, nullptr);
            // EXPECT_NE does not end the handler, so a form of another type leaves here before the
            // pointer is used.
            if (!form)
                return int(QDialog::Rejected);
            form->PasswordE->setText(QStringLiteral("typed"));
            (confirm ? form->OkB : form->CancelB)->click();
            return form->result();
        });
        // The preset value shows what cancelling does: it must still read "before", although the
        // handler has put "typed" into the field by then.
        QString password = QStringLiteral("before");
        EXPECT_EQ(ExecutePasswordForm(password), confirm);
        EXPECT_EQ(password, confirm ? QStringLiteral("typed") : QStringLiteral("before"));
    }
}
