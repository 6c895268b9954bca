// The report tree: its nodes for a template, the selection kept in step with the surface in both
// directions (showing the page of what was chosen, acting on nothing else), moving objects by
// dropping nodes, and the docks' first widths; the data tree beside it losing a data set freed.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_datasets.h"
#include "base/qvxDesgn_settings.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxReportTree.h"

#include <QApplication>
#include <QTest>
#include <QDockWidget>
#include <QTabBar>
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

    // The designer shown, as the author has it.
    void Show()
    {
        Open();
        Designer->resize(1200, 800);
        Designer->show();
        QApplication::processEvents();
    }
    // A second report page with a band and its text object "Memo4".
    TqvxMemoView *AddPage2()
    {
        auto *page = Add<TqvxReportPage>(Report.get(), QStringLiteral("Page2"));
        page->SetDefaults();
        auto *band = Add<TqvxMasterData>(page, QStringLiteral("MasterData3"), 0, 40, 700, 40);
        return Add<TqvxMemoView>(band, QStringLiteral("Memo4"), 10, 5, 100, 20);
    }
    // A click on the object's node, with the keys held.
    void Click(TqvxComponent *Object, Qt::KeyboardModifiers Keys = Qt::NoModifier)
    {
        QTreeWidgetItem *node = Tree()->NodeOf(Object);
        ASSERT_NE(node, nullptr);
        Tree()->Tree->scrollToItem(node);
        QTest::mouseClick(Tree()->Tree->viewport(), Qt::LeftButton, Keys, Tree()->Tree->visualItemRect(node).center());
    }
    // The data sets the data tree offers.
    QStringList DataTreeSets() const
    {
        QStringList names;
        auto *form = qobject_cast<TqvxDataTreeForm *>(Designer->findChild<QDockWidget *>(QStringLiteral("qvxDataTreeForm"))->widget());
        if (QTreeWidgetItem *root = form->DataTree->topLevelItem(0))
            for (int i = 0; i < root->childCount(); ++i)
                names << root->child(i)->text(0);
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

// Whatever page is shown, a click on an object of another page shows that page with the object
// selected; objects of a page not shown drop out of a selection. Delete then removes what the
// shown page holds and nothing of another page.
TEST_F(ReportTreeTest, SelectsAcrossPagesShowsThePageAndDeletesOnlyThere)
{
    struct Case
    {
        const char *Name;
        int ShownFirst;                   // the page index shown before the clicks, -1 the code
        std::vector<const char *> Clicks; // the first plain, the rest with Ctrl
        const char *Page;                 // the page shown afterwards
        const char *Selected;             // then deleted
        const char *Kept;
    };
    const Case cases[] = {
        {"an object of another page", 2, {"Memo1"}, "Page1", "Memo1", "Memo4"},
        {"from the code tab", -1, {"Memo4"}, "Page2", "Memo4", "Memo1"},
        {"objects of two pages", 1, {"Memo4", "Memo2"}, "Page2", "Memo4", "Memo2"},
        {"a data set", 1, {"Users"}, "Data", "Users", "Memo1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        AddPage2();
        Show();
        Designer->ReloadPages(c.ShownFirst);
        bool first = true;
        for (const char *name : c.Clicks) {
            Click(Report->FindObject(QLatin1String(name)), first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
        ASSERT_NE(Designer->Page(), nullptr);
        EXPECT_EQ(Designer->Page()->Name(), QLatin1String(c.Page));
        EXPECT_EQ(Designer->Tabs()->currentIndex(), Report->Objects().indexOf(Designer->Page()) + 1);
        const QStringList selected{QLatin1String(c.Selected)};
        EXPECT_EQ(SelectedNames(), selected);
        EXPECT_EQ(SelectedNodes(), selected);
        ASSERT_EQ(Designer->Workspace()->SelectedObjects().size(), 1u);
        EXPECT_EQ(Designer->Workspace()->SelectedObjects().front()->Name(), selected.front());

        ASSERT_TRUE(Designer->Action(QStringLiteral("DeleteCmd"))->isEnabled());
        Designer->Action(QStringLiteral("DeleteCmd"))->trigger();
        EXPECT_EQ(Report->FindObject(QLatin1String(c.Selected)), nullptr);
        EXPECT_NE(Report->FindObject(QLatin1String(c.Kept)), nullptr);
        EXPECT_EQ(Designer->Page()->Name(), QLatin1String(c.Page));
    }
}

// A data set freed while the designer is open leaves the data tree at once, however it goes:
// deleted on the data page, or freed by its owner's code; an undo brings it back there.
TEST_F(ReportTreeTest, DataSetGoneFromTreeWhenFreed)
{
    auto *users = dynamic_cast<TqvxUserDataSet *>(Report->FindObject(QStringLiteral("Users")));
    ASSERT_NE(users, nullptr);
    users->SetUserName(QStringLiteral("Extra"));
    users->Fields()->Add(QStringLiteral("Amount"));
    Report->DataSets()->Add(users);
    Show();
    ASSERT_EQ(DataTreeSets(), QStringList{QStringLiteral("Extra")});

    Designer->ReloadPages(0);
    Select({users});
    Designer->Action(QStringLiteral("DeleteCmd"))->trigger();
    ASSERT_EQ(Report->FindObject(QStringLiteral("Users")), nullptr);
    EXPECT_TRUE(DataTreeSets().isEmpty());
    EXPECT_EQ(Report->DataSets()->Count(), 0);

    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    auto *back = dynamic_cast<TqvxUserDataSet *>(Report->FindObject(QStringLiteral("Users")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(DataTreeSets(), QStringList{QStringLiteral("Extra")});

    delete back;
    EXPECT_TRUE(DataTreeSets().isEmpty());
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
