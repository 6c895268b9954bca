// The report tree: its nodes for a template, the selection kept in step with the surface in both
// directions, moving objects by dropping nodes, and the docks' first widths.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_datasets.h"
#include "window/qvxDesgn_settings.h"
#include "trees/qvxReportTree.h"

#include <QApplication>
#include <QTest>
#include <QDockWidget>
#include <QTreeWidget>

namespace {

class ReportTreeTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        Band1 = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 40);
        Band2 = Add<TqvxMasterData>(Page, QStringLiteral("MasterData2"), 0, 120, 700, 40);
        Memo1 = Add<TqvxMemoView>(Band1, QStringLiteral("Memo1"), 10, 5, 100, 20);
        Memo2 = Add<TqvxMemoView>(Band1, QStringLiteral("Memo2"), 150, 5, 100, 20);
        Memo3 = Add<TqvxMemoView>(Band2, QStringLiteral("Memo3"), 10, 5, 100, 20);
        auto *ds = NewComponent<TqvxUserDataSet>(Report.get());
        ds->SetParent(Report->Pages(0));
        ds->SetName(QStringLiteral("Users"));
    }
    TqvxReportTreeForm *Tree() const
    {
        return qobject_cast<TqvxReportTreeForm *>(Designer->findChild<QDockWidget *>(QStringLiteral("qvxReportTreeForm"))->widget());
    }
    QStringList SelectedNames() const
    {
        QStringList names;
        for (const TTracked<TqvxComponent> &c : Designer->SelectedObjects())
            names << (c ? c->Name() : QStringLiteral("nil"));
        return names;
    }
    QStringList SelectedNodes() const
    {
        QStringList names;
        for (QTreeWidgetItem *node : Tree()->Tree->selectedItems())
            names << node->text(0);
        names.sort();
        return names;
    }
    QStringList ChildNames(TqvxComponent *Parent) const
    {
        QStringList names;
        QTreeWidgetItem *node = Tree()->NodeOf(Parent);
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }

    TqvxMasterData *Band1 = nullptr;
    TqvxMasterData *Band2 = nullptr;
    TqvxMemoView *Memo1 = nullptr;
    TqvxMemoView *Memo2 = nullptr;
    TqvxMemoView *Memo3 = nullptr;
};

TEST_F(ReportTreeTest, TheTreeMirrorsTheReport)
{
    Open();
    QTreeWidgetItem *root = Tree()->Tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), QStringLiteral("Report"));
    EXPECT_EQ(ChildNames(Report.get()), (QStringList{QStringLiteral("Data"), QStringLiteral("Page1")}));
    EXPECT_EQ(ChildNames(Page), (QStringList{QStringLiteral("MasterData1"), QStringLiteral("MasterData2")}));
    EXPECT_EQ(ChildNames(Band1), (QStringList{QStringLiteral("Memo1"), QStringLiteral("Memo2")}));
    EXPECT_EQ(ChildNames(Report->Pages(0)), QStringList{QStringLiteral("Users")});
    EXPECT_TRUE(Tree()->NodeOf(Memo3)->parent()->isExpanded());
}

TEST_F(ReportTreeTest, TheDataPageIsLeftOutWhenInternalDataSetsMayNotBeEdited)
{
    TqvxDesigner settings;
    settings.Restrictions = TqvxDesignerRestrictions{drDontEditInternalDatasets};
    Open();
    EXPECT_EQ(ChildNames(Report.get()), QStringList{QStringLiteral("Page1")});
    EXPECT_EQ(Tree()->NodeOf(Report->FindObject(QStringLiteral("Users"))), nullptr);
}

TEST_F(ReportTreeTest, SelectionFollowsInBothDirections)
{
    Open();
    Select({Memo1, Memo2, Memo3});
    EXPECT_EQ(SelectedNodes(), (QStringList{QStringLiteral("Memo1"), QStringLiteral("Memo2"), QStringLiteral("Memo3")}));

    // Two nodes picked in the tree become the surface's and the inspector's selection.
    Tree()->Tree->clearSelection();
    Tree()->Tree->setCurrentItem(Tree()->NodeOf(Memo2));
    Tree()->NodeOf(Band2)->setSelected(true);
    EXPECT_EQ(SelectedNames(), (QStringList{QStringLiteral("Memo2"), QStringLiteral("MasterData2")}));
    std::vector<TqvxComponent *> surface;
    for (const TTracked<TqvxComponent> &c : Designer->Workspace()->SelectedObjects())
        surface.push_back(c);
    EXPECT_EQ(surface, (std::vector<TqvxComponent *>{Memo2, Band2}));

    // An empty selection on the surface's side leaves the tree alone.
    Designer->SelectedObjects().clear();
    Tree()->UpdateSelection();
    EXPECT_EQ(SelectedNodes(), (QStringList{QStringLiteral("MasterData2"), QStringLiteral("Memo2")}));
}

TEST_F(ReportTreeTest, DroppingNodesMovesObjects)
{
    struct Case
    {
        const char *Name;
        std::vector<const char *> Dragged;
        const char *Target;
        bool Accepted;
        bool Moves;
    };
    const Case cases[] = {
        {"memo onto another band", {"Memo1"}, "MasterData2", true, true},
        {"memo onto a memo", {"Memo1"}, "Memo3", false, false},
        {"band onto a band", {"MasterData1"}, "MasterData2", true, true},
        {"page onto a band", {"Page1"}, "MasterData2", true, false},
        {"memo onto its own band", {"Memo1"}, "MasterData1", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Open();
        std::vector<TqvxComponent *> dragged;
        for (const char *name : c.Dragged)
            dragged.push_back(Report->FindObject(QString::fromLatin1(name)));
        Tree()->Tree->clearSelection();
        for (TqvxComponent *d : dragged)
            Tree()->NodeOf(d)->setSelected(true);
        TqvxComponent *target = Report->FindObject(QString::fromLatin1(c.Target));
        const Extended memo1Left = Memo1->Left(), memo1Top = Memo1->Top();
        const int undo = UndoCount();
        EXPECT_EQ(Tree()->DropOn(Tree()->NodeOf(target)), c.Accepted);
        EXPECT_EQ(UndoCount(), undo + (c.Moves ? 1 : 0));
        if (!c.Moves) {
            EXPECT_EQ(Memo1->Parent(), Band1);
            continue;
        }
        EXPECT_EQ(Memo1->Parent(), Band2);
        EXPECT_EQ(Memo1->Left(), memo1Left);
        EXPECT_EQ(Memo1->Top(), memo1Top);
        EXPECT_TRUE(ChildNames(Band2).contains(QStringLiteral("Memo1")));
        if (dragged.front() == Band1) {
            EXPECT_EQ(Memo2->Parent(), Band2);
            EXPECT_EQ(Band1->Objects().size(), 0);
            EXPECT_EQ(Band1->Parent(), Page);
        }
        // The dragged nodes stay selected, and the designer follows.
        EXPECT_EQ(SelectedNames().front(), QString::fromLatin1(c.Dragged.front()));
    }
}

TEST_F(ReportTreeTest, DeleteInTheTreeDeletesOnTheSurface)
{
    Open();
    Select({Memo3});
    QTest::keyClick(Tree()->Tree, Qt::Key_Delete);
    EXPECT_EQ(Report->FindObject(QStringLiteral("Memo3")), nullptr);
    EXPECT_EQ(Tree()->NodeOf(Band2)->childCount(), 0);
}

TEST_F(ReportTreeTest, DocksOpenWithTheirFirstWidths)
{
    Open();
    Designer->resize(1200, 800);
    Designer->show();
    QApplication::processEvents();
    auto width = [&](const char *Name) { return Designer->findChild<QDockWidget *>(QLatin1String(Name))->width(); };
    // The default layout's sites are 160 wide; the inspector's (with the report tree above it)
    // and the data tree's are wider where their names need it.
    EXPECT_GE(width("qvxObjectInspector"), 160 - 12);
    EXPECT_EQ(width("qvxReportTreeForm"), width("qvxObjectInspector"));
    EXPECT_GE(width("qvxDataTreeForm"), 160 - 12);
}

} // namespace
