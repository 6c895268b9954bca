// No row of the inspector outlives the object it reads. An editor's OK may give an object a new
// font, frame, fill, display format or highlight; so may a component editor, and Undo gives
// every object anew. After each, the inspector draws its rows (the sub-rows of those objects
// expanded, or expanded only afterwards by a click on their box) and reads every value: under
// the address sanitizer a row left on a freed object fails here.
#include "AuthorWindow.h"
#include "EveryDialog.h"
#include "LanguageWalk.h"
#include "WalkDialogs.h"

#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "surface/qvxDesgnWorkspace1.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace vytest;

class VyInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        FLive = std::make_unique<TLiveDesigner>();
        ASSERT_TRUE(FLive->Open());
        auto dialogs = std::make_unique<TWalkDialogs>();
        FDialogs = dialogs.get();
        // Every editor is left with OK, as it was opened: the objects get what the editor made.
        FDialogs->OnForm = [](QDialog &) { return int(QDialog::Accepted); };
        FScripted = SetUIService(std::move(dialogs));
    }
    void TearDown() override
    {
        // The window asks nothing more as it goes: the answers are the walk's until then.
        FLive.reset();
        if (FScripted)
            SetUIService(std::move(FScripted));
    }

    TqvxObjectInspector &Inspector() const { return *FLive->Designer()->Inspector(); }
    void Select(TqvxComponent *Object)
    {
        TqvxDesignerForm *designer = FLive->Designer();
        designer->SetPage(PageOf(Object));
        designer->SelectedObjects().clear();
        designer->SelectedObjects().emplace_back(Object);
        designer->HandleSelectionChanged(designer);
    }
    // The rows drawn and every value read; the names of the rows with sub-rows come back.
    QStringList Draw()
    {
        QApplication::processEvents();
        (void)Inspector().grab();
        QStringList boxed;
        for (int i = 0; i < Inspector().RowCount(); ++i) {
            (void)Inspector().RowValue(i);
            if (Inspector().RowLevel(i) == 0 && Inspector().RowEditor(i)
                && Inspector().RowEditor(i)->GetAttributes().Contains(paSubProperties))
                boxed << Inspector().RowName(i);
        }
        return boxed;
    }
    int RowOf(const QString &Name) const
    {
        for (int i = 0; i < Inspector().RowCount(); ++i)
            if (Inspector().RowLevel(i) == 0 && Inspector().RowName(i) == Name)
                return i;
        return -1;
    }
    // A click on the row's box, as the author expands it.
    void ClickBox(int Row)
    {
        QWidget *grid = Inspector().PaintBox();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(5, Row * Inspector().RowHeight() + Inspector().RowHeight() / 2));
    }

    std::unique_ptr<TUIService> FScripted;
    TWalkDialogs *FDialogs = nullptr;
    std::unique_ptr<TLiveDesigner> FLive;
};

TEST_F(VyInspectorTest, InspectorOutlivesNoObject)
{
    QStringList names;
    for (TqvxComponent *object : OneOfEachKind(VyReport()))
        names << object->Name();
    FLive->Designer()->ReloadReport();
    int dialogRows = 0;
    for (const QString &name : names)
        for (const bool expanded : {false, true}) {
            SCOPED_TRACE((name + (expanded ? QStringLiteral(", sub-rows expanded") : QString())).toStdString());
            TqvxComponent *object = VyReport()->FindObject(name);
            if (!object)
                continue;
            Select(object);
            const QStringList boxed = Draw();
            if (expanded)
                for (const QString &row : boxed)
                    Inspector().SetRowExpanded(RowOf(row), true);
            // Each "..." of a top-level row, left with OK; its own sub-rows opened afterwards
            // when they were not.
            QStringList dialogs;
            for (int i = 0; i < Inspector().RowCount(); ++i)
                if (Inspector().RowLevel(i) == 0 && Inspector().RowEditor(i)
                    && Inspector().RowEditor(i)->GetAttributes().Contains(paDialog) && !Inspector().RowName(i).startsWith(QLatin1String("On")))
                    dialogs << Inspector().RowName(i);
            for (const QString &row : dialogs) {
                SCOPED_TRACE(row.toStdString());
                const int at = RowOf(row);
                if (at < 0)
                    continue;
                Inspector().SetItemIndex(at);
                ASSERT_TRUE(Inspector().EditBtn()->isVisible());
                QTest::mouseClick(Inspector().EditBtn(), Qt::LeftButton);
                ++dialogRows;
                Draw();
                if (!VyReport()->FindObject(name))
                    break;
                // The same rows stay open after the editor's OK.
                if (expanded)
                    for (const QString &box : boxed)
                        EXPECT_TRUE(Inspector().RowExpanded(RowOf(box))) << box.toStdString() << " closed";
                const int again = RowOf(row);
                if (again >= 0 && !Inspector().RowExpanded(again) && boxed.contains(row)) {
                    ClickBox(again);
                    Draw();
                }
            }
            // The object's own editor, and Undo of all that was made.
            if (TqvxComponent *now = VyReport()->FindObject(name)) {
                Select(now);
                FLive->Designer()->EditFirstSelected();
                Draw();
            }
            FLive->Designer()->Action(QStringLiteral("UndoCmd"))->trigger();
            Draw();
        }
    EXPECT_GT(dialogRows, 50);
}

// The press that closes an inspector's value list, in the window with the focus, reaches what
// lies under the mouse as a whole click: nothing is left pressed there. Quick clicks (the
// release comes before the program has handled anything after the press) and clicks held a
// moment, on a text object, an empty spot of the page and the tool bar's Bold button.
TEST(VyValueListTest, ValueListPressIsWhole)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    enum TTarget { OnMemo, OnEmptyPage, OnBold };
    const struct
    {
        const char *Name;
        // The object whose row's list is open (none: the page), and the row.
        const char *Selected;
        const char *Row;
        TTarget Target;
    } cases[] = {{"the memo 销售发票, the page's Orientation list open", nullptr, "Orientation", OnMemo},
                 {"an empty spot of the page, a memo's HAlign list open", "NoMemo", "HAlign", OnEmptyPage},
                 {"the tool bar's Bold, a memo's HAlign list open", "NoMemo", "HAlign", OnBold}};
    for (const auto &test : cases)
        for (const bool quick : {true, false}) {
            SCOPED_TRACE(std::string(test.Name) + (quick ? ", a quick click" : ", a click held a moment"));
            TAuthorWindow window("invoice.qv3");
            ASSERT_TRUE(window.Ready());
            TqvxReport *report = window.Report();
            TDesignerWorkspace *surface = window.Surface();
            TqvxObjectInspector *inspector = window.Designer()->Inspector();
            TqvxComponent *page = window.Designer()->Page();
            auto *title = dynamic_cast<TqvxMemoView *>(report->FindObject(QStringLiteral("Title")));
            auto *noMemo = dynamic_cast<TqvxMemoView *>(report->FindObject(QStringLiteral("NoMemo")));
            ASSERT_TRUE(title && noMemo);
            // Below the last band, within the offscreen screen's 800 by 600 pixels: the list hands
            // the press on to the window the screen has at that point.
            const QPoint empty = window.AtPage(300, 370);
            ASSERT_EQ(window.Window()->childAt(empty), surface);
            TqvxComponent *selected = test.Selected ? report->FindObject(QLatin1String(test.Selected)) : page;
            window.Click(selected == page ? empty : window.AtPage(selected->AbsLeft() + 20, selected->AbsTop() + 5));
            ASSERT_EQ(window.Designer()->SelectedObjects().front().Get(), selected);
            int row = -1;
            for (int i = 0; i < inspector->RowCount() && row < 0; ++i)
                if (inspector->RowLevel(i) == 0 && inspector->RowName(i) == QLatin1String(test.Row))
                    row = i;
            ASSERT_GE(row, 0);
            inspector->SetItemIndex(row);
            window.Click(window.At(inspector->ComboBtn()));
            ASSERT_TRUE(inspector->PopupList()) << "the list did not open";

            QPoint at;
            switch (test.Target) {
            case OnMemo: at = window.AtPage(title->AbsLeft() + 50, title->AbsTop() + 10); break;
            case OnEmptyPage: at = empty; break;
            case OnBold: {
                QWidget *bold = nullptr;
                for (QObject *o : window.Designer()->findChild<QAction *>(QStringLiteral("BoldB"))->associatedObjects())
                    if (auto *button = qobject_cast<QToolButton *>(o); button && button->isVisible())
                        bold = button;
                ASSERT_TRUE(bold);
                at = window.At(bold);
                break;
            }
            }
            const bool wasBold = noMemo->Font()->Style().Contains(fsBold);
            if (quick) {
                window.QuickClick(at);
            } else {
                window.Press(at);
                TAuthorWindow::Settle();
                window.Release(at);
                TAuthorWindow::Settle();
            }
            EXPECT_FALSE(inspector->PopupList()) << "the list stayed open";
            EXPECT_FALSE(surface->IsMouseDown()) << "the surface is left pressed";
            // The mouse goes on with no button held: nothing follows it.
            const Extended titleLeft = title->AbsLeft(), titleTop = title->AbsTop();
            TqvxComponent *titleBand = title->Parent();
            window.MoveTo(at + QPoint(60, 40));
            window.MoveTo(at + QPoint(120, 80));
            TAuthorWindow::Settle();
            EXPECT_EQ(title->AbsLeft(), titleLeft);
            EXPECT_EQ(title->AbsTop(), titleTop);
            EXPECT_EQ(title->Parent(), titleBand);
            EXPECT_FALSE(surface->IsMouseDown());
            EXPECT_NE(surface->Mode(), TqvxDesignMode1::dmSelectionRect) << "a rubber band follows the mouse";
            switch (test.Target) {
            case OnMemo: EXPECT_EQ(window.Designer()->SelectedObjects().front().Get(), title); break;
            case OnEmptyPage: EXPECT_EQ(window.Designer()->SelectedObjects().front().Get(), page); break;
            case OnBold: EXPECT_NE(noMemo->Font()->Style().Contains(fsBold), wasBold) << "the click on Bold was lost"; break;
            }
        }
}

// A press on the button of an open value list only closes it, also when the program gets round
// to the press late (a loaded machine): the list does not open again.
TEST(VyValueListTest, ValueListButtonOnlyCloses)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    for (const int busyMs : {0, 300}) {
        SCOPED_TRACE(busyMs ? "the program busy after the press" : "the press handled at once");
        TAuthorWindow window("invoice.qv3");
        ASSERT_TRUE(window.Ready());
        TqvxObjectInspector *inspector = window.Designer()->Inspector();
        TqvxComponent *noMemo = window.Report()->FindObject(QStringLiteral("NoMemo"));
        ASSERT_TRUE(noMemo);
        window.Click(window.AtPage(noMemo->AbsLeft() + 20, noMemo->AbsTop() + 5));
        int row = -1;
        for (int i = 0; i < inspector->RowCount() && row < 0; ++i)
            if (inspector->RowLevel(i) == 0 && inspector->RowName(i) == QLatin1String("HAlign"))
                row = i;
        ASSERT_GE(row, 0);
        inspector->SetItemIndex(row);
        const QPoint button = window.At(inspector->ComboBtn());
        window.Click(button);
        ASSERT_TRUE(inspector->PopupList()) << "the list did not open";
        window.MoveTo(button);
        // The program busy between the press and whatever the press posted (a loaded machine).
        QTimer::singleShot(0, [busyMs] { std::this_thread::sleep_for(std::chrono::milliseconds(busyMs)); });
        window.Press(button);
        window.Release(button);
        TAuthorWindow::Settle();
        EXPECT_FALSE(inspector->PopupList()) << "the list opened again";
    }
}

} // namespace
