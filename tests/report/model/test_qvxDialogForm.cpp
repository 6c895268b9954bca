// The run-time form of dialog pages: it refuses to close until a close question allows it, Esc
// does not close it, it reports the end of a user's move or resize once, and an owner tagged 318
// marks it thread-safe.
#include "qvxDialogForm.h"

#include "Controls.h"

#include "Components.h"
#include "Exceptions.h"
#include "ScriptedDialogs.h"
#include "UIService.h"
#include "qvxClass_report.h"
#include "qvxErrorSink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

TEST(DialogFormTest, ClosingNeedsTheCloseQuestion)
{
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        TqvxDialogForm form;
        if (allow)
            form.OnCloseQuery = [&form](TObject *Sender, bool &CanClose) {
                EXPECT_EQ(Sender, static_cast<TObject *>(&form));
                EXPECT_TRUE(CanClose);
            };
        int result = -1;
        QTimer::singleShot(0, [&form] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form.Dialog(), &esc);  // never closes the form
            EXPECT_TRUE(form.Dialog()->isVisible());
            form.Dialog()->close();
            if (form.Dialog()->isVisible())
                form.Dialog()->done(mrOk);  // what a button of the page does
        });
        result = form.Dialog()->exec();
        EXPECT_EQ(result, allow ? mrCancel : mrOk);
    }
}

// A script handed the form as sender uses it as a form of the control layer.
TEST(DialogFormTest, IsAFormOfTheControlLayer)
{
    TqvxDialogForm form;
    EXPECT_TRUE(form.InheritsFrom(TCustomForm::StaticClassInfo()));
    EXPECT_EQ(form.ClassName(), QStringLiteral("TqvxDialogForm"));
    EXPECT_EQ(TControl::FromWidget(form.Dialog()), &form);
    form.SetCaption(QStringLiteral("Parameters"));
    EXPECT_EQ(form.Dialog()->windowTitle(), QStringLiteral("Parameters"));
}

TEST(DialogFormTest, ThreadSafeOwner)
{
    TComponent owner(nullptr);
    EXPECT_FALSE(TqvxDialogForm(&owner).ThreadSafe());
    owner.SetTag(318);
    TqvxDialogForm form(&owner);
    EXPECT_TRUE(form.ThreadSafe());
    EXPECT_EQ(form.Dialog()->parent(), nullptr);
    EXPECT_EQ(form.Owner(), nullptr);
}

TEST(DialogFormTest, ModifyFiresOnceAfterTheWindowSystemMovedOrSizedIt)
{
    TqvxDialogForm form;
    int modified = 0;
    form.OnModify = [&modified, &form](TObject *Sender) {
        EXPECT_EQ(Sender, static_cast<TObject *>(&form));
        ++modified;
    };
    form.Dialog()->show();
    QApplication::processEvents();
    modified = 0;
    // A move by the program is not a user's move.
    form.Dialog()->move(40, 50);
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    EXPECT_EQ(modified, 0);
    // The window system moving and sizing the window, as it does while the user drags it.
    form.Dialog()->windowHandle()->setGeometry(QRect(60, 70, 300, 200));
    form.Dialog()->windowHandle()->setGeometry(QRect(61, 71, 310, 210));
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    EXPECT_EQ(modified, 1);
}

// A close question that raises (a script handler in error) never unwinds through Qt: the error
// is reported, to the page's report when it has one, else in a message box, and the form stays
// open, whichever way the user tried to close it; after that the program goes on.
TEST(DialogFormTest, RaisingCloseQuestionIsReportedAndKeepsTheFormOpen)
{
    const struct
    {
        const char *Way;
        std::function<void(TqvxDialogForm &)> Close;
    } ways[] = {
        {"close()", [](TqvxDialogForm &form) { form.Dialog()->close(); }},
        {"reject()", [](TqvxDialogForm &form) { form.Dialog()->reject(); }},
        {"close event", [](TqvxDialogForm &form) {
             QCloseEvent event;
             QApplication::sendEvent(form.Dialog(), &event);
         }},
    };
    for (const auto &way : ways) {
        for (const bool toReport : {false, true}) {
            SCOPED_TRACE(std::string(way.Way) + (toReport ? " to the report" : " to the user"));
            TqvxReport report(nullptr);
            TqvxDialogForm form;
            form.OnCloseQuery = [](TObject *, bool &CanClose) {
                CanClose = true;
                throw EVariantError(QStringLiteral("Invalid variant type conversion"));
            };
            if (toReport)
                form.ErrorSink = qvxReportErrorSink(report);
            qvxtest::ScriptedDialogs dialogs;
            if (!toReport)
                dialogs.Message(mrOk);
            form.Dialog()->show();
            EXPECT_NO_THROW(way.Close(form));
            EXPECT_TRUE(form.Dialog()->isVisible());
            EXPECT_EQ(form.Dialog()->result(), 0);
            if (toReport) {
                EXPECT_EQ(report.Errors(), QStringList{QStringLiteral("Invalid variant type conversion")});
                EXPECT_TRUE(dialogs.Calls().isEmpty());
            } else {
                EXPECT_TRUE(report.Errors().isEmpty());
                ASSERT_EQ(dialogs.Calls().size(), 1);
                EXPECT_EQ(dialogs.Calls().first().Message.Text, QStringLiteral("Invalid variant type conversion"));
            }
            // The handler mended, the same way closes the form.
            form.OnCloseQuery = [](TObject *, bool &) {};
            way.Close(form);
            EXPECT_FALSE(form.Dialog()->isVisible());
        }
    }
}

// A report freed before its form: the error goes to the user instead.
TEST(DialogFormTest, ErrorOfAFormWhoseReportIsGoneGoesToTheUser)
{
    TqvxDialogForm form;
    {
        TqvxReport report(nullptr);
        form.ErrorSink = qvxReportErrorSink(report);
    }
    form.OnCloseQuery = [](TObject *, bool &) { throw EConvertError(QStringLiteral("late")); };
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    form.Dialog()->show();
    form.Dialog()->close();
    EXPECT_TRUE(form.Dialog()->isVisible());
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().first().Message.Text, QStringLiteral("late"));
}
