// No row of the inspector outlives the object it reads. An editor's OK may give an object a new
// font, frame, fill, display format or highlight; so may a component editor, and Undo gives
// every object anew. After each, the inspector draws its rows (the sub-rows of those objects
// expanded, or expanded only afterwards by a click on their box) and reads every value: under
// the address sanitizer a row left on a freed object fails here.
#include "EveryDialog.h"
#include "LanguageWalk.h"
#include "WalkDialogs.h"

#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInsp.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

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

} // namespace
