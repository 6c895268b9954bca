// Drops from the data tree onto the surface, driven by the drag events the surface receives:
// what objects a drop makes, where they go, their names, the band made for a whole data set,
// and that a drop is one undo point.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_datasets.h"
#include "qvxClass_dialogpage.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxDataTreeDrop.h"
#include "surface/qvxDesgnWorkspace.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// Plays a complete drag from the data tree to the design surface by sending the surface the Qt
// events itself, then looks at the objects in the report. SetUp() adds a data set, each test opens
// the designer, SelectItems() chooses nodes in the active tree, and DragAndDrop() sends the events
// and keeps in Placed the position the surface showed. Positions are checked against Placed
// instead of the raw mouse point, because the surface shifts the insertion and aligns it to the
// grid.
class DataTreeDropTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, as the report used below comes from it. The data set is thus
        // in the report before the tests call Open().
        DesignerCommandsTest::SetUp();
        Customers = NewComponent<TqvxUserDataSet>(Report.get());
        Customers->SetName(QStringLiteral("Customers"));
        // The last name is spelled as UTF-8 bytes, so the names have to go through fromUtf8.
        for (const char *f : {"Name", "City", "Phone", "\xe5\xa7\x93\xe5\x90\x8d"})
            Customers->Fields()->Add(QString::fromUtf8(f));
        Report->DataSets()->Add(Customers);
    }
    TqvxDataTreeForm *Tree() const
    {
        // The dock is looked up in the designer and used without a check, so Open() must have run
        // before.
        return qobject_cast<TqvxDataTreeForm *>(Designer->findChild<QDockWidget *>(QStringLiteral("qvxDataTreeForm"))->widget());
    }
    // Selects the data tree's items of these texts, the first one current.
    void SelectItems(std::initializer_list<QString> Texts)
    {
        // Works on the tree of the tab in front, so a test that needs another tab calls ShowTab()
        // first.
        QTreeWidget *tree = Tree()->ActiveTree();
        tree->clearSelection();
        bool first = true;
        for (const QString &text : Texts) {
            QTreeWidgetItem *node = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
            // A failed ASSERT leaves only this helper; the test is marked as failed but goes on
            // after the call.
            ASSERT_NE(node, nullptr) << text.toStdString();
            // The current item is set before the others are selected, because setCurrentItem() can
            // clear an existing selection. The later items are only selected, so the first stays
            // current.
            if (first)
                tree->setCurrentItem(node);
            node->setSelected(true);
            first = false;
        }
    }
    // Drags the tree's current item to Pos of the surface and drops it there; whether the
    // surface took it.
    bool DragAndDrop(const QPoint &Pos)
    {
        // The events only point to the mime data, so it has to live until the drop has been
        // handled.
        std::unique_ptr<QMimeData> data(Tree()->DragData());
        QWidget *surface = Designer->Workspace();
        QDragEnterEvent enter(Pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &enter);
        // A refused drag ends here, as Qt sends no move or drop after it. Placed then keeps its
        // earlier value.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(Pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &move);
        // Copied between move and drop, since the drop puts the surface back into selection mode.
        Placed = Designer->Workspace()->Insertion();
        // The X11 drag reports the pointer leaving the surface just before the drop: the
        // objects still go where the drag showed them.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(surface, &leave);
        QDropEvent drop(QPointF(Pos), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &drop);
        return drop.isAccepted();
    }
    template <class T>
    T *Object(const QString &Name) const
    {
        // Null means either that no object has this name or that it is of another class.
        return dynamic_cast<T *>(Report->FindObject(Name));
    }
    // The width is 8 pixels per character of the display width, for at most 50 characters, rounded
    // to the nearest grid step. With a display width of 10 and a grid of 3, 80 / 3 = 26.67 becomes
    // 27 steps, so 81.
    Extended ExpectedWidth(const QString &Field) const
    {
        const Extended grid = Designer->Workspace()->GridX;
        return std::nearbyint(Extended(std::min(Customers->GetDisplayWidth(Field), 50)) * 8 / grid) * grid;
    }

    TqvxUserDataSet *Customers = nullptr;
    TqvxInsertion Placed;
};

TEST_F(DataTreeDropTest, FieldWithCaptionPutsTheCaptionAtTheDropPointAndTheFieldBelow)
{
    Open();
    Tree()->InsCaptionCB->setChecked(true);
    SelectItems({QStringLiteral("Name")});
    const int undo = UndoCount();
    ASSERT_TRUE(DragAndDrop({200, 300}));
    auto *field = Object<TqvxMemoView>(QStringLiteral("CustomersName"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->DataSet(), Customers);
    EXPECT_EQ(field->DataField(), QStringLiteral("Name"));
    auto *caption = Object<TqvxMemoView>(QStringLiteral("Memo1"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Text(), QStringLiteral("Name"));
    const Extended height = Designer->GetDefaultObjectSize().Y;
    EXPECT_NEAR(double(caption->AbsLeft()), double(Placed.Left), 1e-6);
    EXPECT_NEAR(double(caption->AbsTop()), double(Placed.Top), 1e-6);
    EXPECT_NEAR(double(field->AbsLeft()), double(Placed.Left), 1e-6);
    // The caption takes the drop point and is one default object height tall, which pushes the
    // field down by that much.
    EXPECT_NEAR(double(field->AbsTop()), double(Placed.Top + height), 1e-6);
    EXPECT_NEAR(double(field->Width()), double(ExpectedWidth(QStringLiteral("Name"))), 1e-6);
    EXPECT_NEAR(double(field->Height()), double(height), 1e-6);
    // The insertion follows the mouse 8 pixels up and left of it, on the grid.
    EXPECT_LE(Placed.Left, 192.0L);
    // The mouse is at 200, so the insertion is at 192 before alignment. Aligning goes down to the
    // grid, which leaves Placed.Left less than one step below 192.
    EXPECT_GT(Placed.Left, 192.0L - Designer->Workspace()->GridX);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(Designer->Workspace()->DesignMode(), dmSelect);
    EXPECT_EQ(Designer->SelectedObjects().size(), 2u);
}

TEST_F(DataTreeDropTest, ADataSetWithThreeFieldsBecomesOneMasterBandHoldingThem)
{
    Open();
    // Without this, selecting a further item would drop the one before it from the selection.
    Tree()->SetMultiSelectAllowed(true);
    SelectItems({QStringLiteral("Customers"), QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Phone")});
    ASSERT_TRUE(DragAndDrop({100, 200}));
    std::vector<TqvxMasterData *> bands;
    for (TqvxComponent *c : Page->Objects())
        if (auto *band = dynamic_cast<TqvxMasterData *>(c))
            bands.push_back(band);
    // The data set node together with its fields gives the band; the node itself does not become a
    // memo.
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0]->DataSet(), Customers);
    // The surface lays the band across the printable width.
    EXPECT_NEAR(double(bands[0]->Width()), double((Page->PaperWidth() - Page->LeftMargin() - Page->RightMargin()) * qvx1mm), 1e-3);
    ASSERT_EQ(bands[0]->Objects().size(), 3);
    // Side by side from the band's left edge, each as wide as its field.
    std::vector<TqvxMemoView *> memos;
    for (TqvxComponent *c : bands[0]->Objects()) {
        auto *memo = dynamic_cast<TqvxMemoView *>(c);
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->DataSet(), Customers);
        EXPECT_NEAR(double(memo->Width()), double(ExpectedWidth(memo->DataField())), 1e-6);
        memos.push_back(memo);
    }
    // The order of the objects within the band is not what is tested, so they are sorted by
    // position first.
    std::sort(memos.begin(), memos.end(), [](TqvxMemoView *a, TqvxMemoView *b) { return a->Left() < b->Left(); });
    // Runs along the row: each memo must start exactly where the one before it ended, and the
    // first at 0, as Left is relative to the band.
    Extended left = 0;
    for (TqvxMemoView *memo : memos) {
        EXPECT_NEAR(double(memo->Left()), double(left), 1e-6) << memo->Name().toStdString();
        left += memo->Width();
    }
}

TEST_F(DataTreeDropTest, ADataSetAloneMakesNoBandButStillOneUndoPoint)
{
    Open();
    SelectItems({QStringLiteral("Customers")});
    const qsizetype before = Page->Objects().size();
    const int undo = UndoCount();
    // True means that the surface accepted the drop event, not that an object was made.
    ASSERT_TRUE(DragAndDrop({100, 200}));
    EXPECT_EQ(Page->Objects().size(), before);
    EXPECT_EQ(UndoCount(), undo + 1);
}

TEST_F(DataTreeDropTest, NamesFromTheExpression)
{
    Open();
    // Chinese field names keep too little of the text: the objects are named from "Memo".
    SelectItems({QString::fromUtf8("\xe5\xa7\x93\xe5\x90\x8d")});
    ASSERT_TRUE(DragAndDrop({100, 100}));
    // The second drop finds Memo1 taken and moves on to Memo2.
    ASSERT_TRUE(DragAndDrop({100, 300}));
    EXPECT_NE(Object<TqvxMemoView>(QStringLiteral("Memo1")), nullptr);
    EXPECT_NE(Object<TqvxMemoView>(QStringLiteral("Memo2")), nullptr);
    // A name the report has already gets a number.
    SelectItems({QStringLiteral("City")});
    ASSERT_TRUE(DragAndDrop({100, 500}));
    ASSERT_TRUE(DragAndDrop({300, 500}));
    EXPECT_NE(Object<TqvxMemoView>(QStringLiteral("CustomersCity")), nullptr);
    EXPECT_NE(Object<TqvxMemoView>(QStringLiteral("CustomersCity1")), nullptr);

    struct Case
    {
        const char *Expr;
        const char *Name;
    };
    // Only letters, digits and underscores survive, and leading digits go: "1stab" leaves "stab",
    // while "1st" leaves "st", too short to use, so "Memo" takes its place. "a" with a Chinese
    // field falls short in the same way. "Copy(,,)" has no angle brackets and also gives "Memo".
    const Case cases[] = {{"<Customers.\"Name\">", "CustomersName"}, {"<Page#>", "Page"}, {"<a_1b>", "a_1b"},
                          {"<1stab>", "stab"}, {"<1st>", "Memo"}, {"Copy(,,)", "Memo"},
                          {"<a.\"\xe5\xa7\x93\xe5\x90\x8d\">", "Memo"}};
    for (const Case &c : cases)
        EXPECT_EQ(TqvxDataTreeDrop::NameOfExpression(QString::fromUtf8(c.Expr)), QString::fromUtf8(c.Name)) << c.Expr;
}

TEST_F(DataTreeDropTest, AVariableBecomesABracketedText)
{
    Open();
    Tree()->ShowTab(1);
    SelectItems({QStringLiteral("Page#")});
    ASSERT_TRUE(DragAndDrop({100, 100}));
    auto *memo = Object<TqvxMemoView>(QStringLiteral("Page"));
    ASSERT_NE(memo, nullptr);
    // The expression "<Page#>" gives the object its name, "Page", while the text carries it in
    // square brackets.
    EXPECT_EQ(memo->Text(), QStringLiteral("[Page#]"));
    EXPECT_EQ(memo->DataSet(), nullptr);
}

TEST_F(DataTreeDropTest, WithoutEitherCheckBoxTheDataTabDropsNothing)
{
    Open();
    // The caption box is left alone, so this test relies on it being unticked when the designer
    // opens.
    Tree()->InsFieldCB->setChecked(false);
    SelectItems({QStringLiteral("Name")});
    const qsizetype before = Page->Objects().size();
    ASSERT_TRUE(DragAndDrop({100, 100}));
    EXPECT_EQ(Page->Objects().size(), before);
}

TEST_F(DataTreeDropTest, FieldsThatDoNotFitContinueOnTheNextRowAtTheFirstFieldsLeft)
{
    Open();
    Tree()->SetMultiSelectAllowed(true);
    SelectItems({QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Phone")});
    // Room for one field and a half.
    const Extended width = ExpectedWidth(QStringLiteral("Name"));
    // With a page 700 wide and fields of 80 the drop is at 580 and the insertion near 572. Name
    // fits, but a second field of 80 would run from 652 to 732 and has to wrap.
    ASSERT_TRUE(DragAndDrop({int(Page->Width() - width * 3 / 2), 100}));
    auto *name = Object<TqvxMemoView>(QStringLiteral("CustomersName"));
    auto *city = Object<TqvxMemoView>(QStringLiteral("CustomersCity"));
    auto *phone = Object<TqvxMemoView>(QStringLiteral("CustomersPhone"));
    ASSERT_TRUE(name && city && phone);
    const Extended height = Placed.Height;
    EXPECT_NEAR(double(name->AbsTop()), double(Placed.Top), 1e-6);
    // Wrapped fields return to the left edge of the first field, not to that of the page, and each
    // row is one insertion height further down.
    EXPECT_NEAR(double(city->AbsLeft()), double(name->AbsLeft()), 1e-6);
    EXPECT_NEAR(double(city->AbsTop()), double(Placed.Top + height), 1e-6);
    EXPECT_NEAR(double(phone->AbsLeft()), double(name->AbsLeft()), 1e-6);
    EXPECT_NEAR(double(phone->AbsTop()), double(Placed.Top + 2 * height), 1e-6);
}

TEST_F(DataTreeDropTest, ADialogPageRefusesTheDrag)
{
    auto *dialog = Add<TqvxDialogPage>(Report.get(), QStringLiteral("DialogPage1"));
    Q_UNUSED(dialog);
    Open();
    // The index must be that of the dialog added above, so it shifts if the base fixture sets up a
    // different number of pages.
    Designer->SetPage(Report->Pages(2));
    SelectItems({QStringLiteral("Name")});
    // Counts the objects of the whole report, so one that landed on another page would be noticed
    // too.
    const qsizetype before = Report->AllObjects().size();
    EXPECT_FALSE(DragAndDrop({50, 50}));
    EXPECT_EQ(Report->AllObjects().size(), before);
}

} // namespace
