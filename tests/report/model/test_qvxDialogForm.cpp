// The run-time form of dialog pages: it refuses to close until a close question allows it, Esc
// does not close it, it reports the end of a user's move or resize once, and an owner tagged 318
// marks it thread-safe.
#include "qvxDialogForm.h"

#include "Components.h"
#include "UIService.h"

#include <QApplication>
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
            QApplication::sendEvent(&form, &esc);  // never closes the form
            EXPECT_TRUE(form.isVisible());
            form.close();
            if (form.isVisible())
                form.done(mrOk);  // what a button of the page does
        });
        result = form.exec();
        EXPECT_EQ(result, allow ? mrCancel : mrOk);
    }
}

TEST(DialogFormTest, ThreadSafeOwner)
{
    TComponent owner(nullptr);
    EXPECT_FALSE(TqvxDialogForm(&owner).ThreadSafe());
    owner.SetTag(318);
    TqvxDialogForm form(&owner);
    EXPECT_TRUE(form.ThreadSafe());
    EXPECT_EQ(form.parent(), nullptr);
}

TEST(DialogFormTest, ModifyFiresOnceAfterTheWindowSystemMovedOrSizedIt)
{
    TqvxDialogForm form;
    int modified = 0;
    form.OnModify = [&modified, &form](TObject *Sender) {
        EXPECT_EQ(Sender, static_cast<TObject *>(&form));
        ++modified;
    };
    form.show();
    QApplication::processEvents();
    modified = 0;
    // A move by the program is not a user's move.
    form.move(40, 50);
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    EXPECT_EQ(modified, 0);
    // The window system moving and sizing the window, as it does while the user drags it.
    form.windowHandle()->setGeometry(QRect(60, 70, 300, 200));
    form.windowHandle()->setGeometry(QRect(61, 71, 310, 210));
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    EXPECT_EQ(modified, 1);
}
