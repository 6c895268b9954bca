// A form put into a tab's page and taken out again is not the focus that page gives back: the
// page made current after the form was freed would hand the focus to freed memory (Qt forgets it
// only inside the form when it becomes a window of its own).
#include "Forms.h"
#include "WidgetFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with two tabs: the form's page and another with an edit box of its own.
struct TTwoTabs
{
    QWidget Window;
    QTabWidget *Tabs = new QTabWidget(&Window);
    QWidget *FormPage = new QWidget;
    QWidget *Place = new QWidget(FormPage);
    QLineEdit *OtherEdit = new QLineEdit;

    TTwoTabs()
    {
        (new QVBoxLayout(&Window))->addWidget(Tabs);
        Tabs->addTab(FormPage, QStringLiteral("form"));
        Tabs->addTab(OtherEdit, QStringLiteral("other"));
        Place->resize(300, 200);
        Window.resize(400, 300);
        Window.show();
        QApplication::setActiveWindow(&Window);
    }
    void ClickTab(int Index)
    {
        QTest::mouseClick(Tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, Tabs->tabBar()->tabRect(Index).center());
        QApplication::processEvents();
    }
};

// The focus on the form itself, or on an edit box in it; then the other tab; then the form is
// taken out of the window, as a designer does before the form runs as a dialog.
TEST(WidgetFocus, AFormTakenOutOfATabsPageIsNotTheFocusThePageGivesBack)
{
    for (const bool onAControl : {false, true}) {
        SCOPED_TRACE(onAControl ? "an edit box of the form" : "the form");
        TTwoTabs tabs;
        auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
        QDialog *dialog = form->Dialog();
        ASSERT_TRUE(dialog);
        dialog->setParent(tabs.Place, Qt::Widget);
        dialog->setGeometry(0, 0, 200, 100);
        dialog->setFocusPolicy(Qt::StrongFocus);
        auto *edit = new QLineEdit(dialog);
        dialog->show();
        QWidget *focused = onAControl ? static_cast<QWidget *>(edit) : dialog;
        QTest::mouseClick(focused, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), focused);
        tabs.ClickTab(1);
        ASSERT_EQ(QApplication::focusWidget(), tabs.OtherEdit);

        dialog->hide();
        dialog->setParent(nullptr, Qt::Dialog);
        EXPECT_EQ(tabs.FormPage->focusWidget(), nullptr);
        EXPECT_EQ(tabs.Place->focusWidget(), nullptr);
        form.reset();
        tabs.ClickTab(0);
        EXPECT_EQ(tabs.Tabs->currentIndex(), 0);
        EXPECT_NE(QApplication::focusWidget(), nullptr);
    }
}

// Called for any widget about to leave: what the widgets above remember inside it goes, what
// they remember elsewhere stays; the focus it holds is given up.
TEST(WidgetFocus, ForgetFocusWithinClearsOnlyWhatIsInside)
{
    TTwoTabs tabs;
    auto *leaving = new QWidget(tabs.Place);
    auto *inside = new QLineEdit(leaving);
    auto *beside = new QLineEdit(tabs.Place);
    leaving->show();
    beside->show();
    // Remembered beside it: kept.
    inside->setFocus();
    beside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), beside);
    ForgetFocusWithin(leaving);
    EXPECT_EQ(tabs.FormPage->focusWidget(), beside);
    EXPECT_EQ(QApplication::focusWidget(), beside);

    // Held inside it: forgotten all the way up, and given up.
    inside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inside);
    ForgetFocusWithin(leaving);
    EXPECT_EQ(tabs.FormPage->focusWidget(), nullptr);
    EXPECT_EQ(tabs.Window.focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    ForgetFocusWithin(nullptr);
}

} // namespace
