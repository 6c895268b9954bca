// The object palette, the insert-band menu and inserting an object: which buttons the author
// sees on each kind of page, what a placed insertion creates and where, and that every
// insertion is one undo point.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "inspector/qvxDsgnIntf.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <QTabBar>
#include <QToolBar>

#include <cmath>

namespace {

// A class whose constructor fails: its palette button must arm nothing.
class TRaisingView : public TqvxView
{
public:
    // The base part is already built when this body throws, so C++ unwinds TqvxView and passes the
    // Exception to the caller, who never receives an object.
    explicit TRaisingView(TComponent *AOwner) : TqvxView(AOwner) { throw Exception(QStringLiteral("no")); }
    QVX_CLASS_INFO
    {
        static const TClassInfo Info(TClassBuilder<TRaisingView, TqvxView>(QStringLiteral("TRaisingView")).Take());
        return Info;
    }
};

// A container that takes every object placed inside it.
class TTestContainer : public TqvxView
{
public:
    explicit TTestContainer(TComponent *AOwner) : TqvxView(AOwner)
    {
        // csContainer is added to the styles that the base constructor left, rather than assigned
        // over them, so the other flags stay in force.
        SetqvComponentStyle(qvComponentStyle() + TqvxComponentStyle{csContainer});
    }
    QVX_CLASS_INFO
    {
        static const TClassInfo Info(TClassBuilder<TTestContainer, TqvxView>(QStringLiteral("TTestContainer")).Take());
        return Info;
    }
    // The return value true tells the caller that the object was taken. Changing the parent is
    // this method's own job, and TextDrawnInsideAContainerBecomesItsChild checks the result
    // through Parent().
    bool ContainerAdd(TqvxComponent *Obj) override
    {
        Obj->SetParent(this);
        return true;
    }
};

// A class can be registered several times with different flags, as TqvxShapeView is for its
// shapes, so both the address of the class info and the flags must match. The result is the
// position in the whole registry, or -1 when no entry fits. Button names and ObjectButtonClick use
// this same number.
int RegistryIndex(const TClassInfo &Class, int Flags = 0)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetObjectItem(i)->ClassRef == &Class && registry.GetObjectItem(i)->Flags == Flags)
            return i;
    return -1;
}

// An entry with a null ClassRef is treated as a category. Categories and objects share one
// numbering, so the result fits both the CategoryB button names and FillCategoryMenu. It is -1 for
// a name that is not found.
int CategoryIndex(const QString &Name)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (!registry.GetObjectItem(i)->ClassRef && registry.GetObjectItem(i)->CategoryName == Name)
            return i;
    return -1;
}

} // namespace

class PaletteTest : public DesignerCommandsTest
{
protected:
    // The search covers direct children of the toolbar and gives null when no action has the name.
    // Tests rely on that null to show that a button is absent.
    QAction *Button(const QString &Name) const
    {
        return Designer->ObjectsToolBar()->findChild<QAction *>(Name, Qt::FindDirectChildrenOnly);
    }
    // The index is looked up with flags 0. For an entry registered with other flags, build the
    // name from RegistryIndex with those flags and call Button.
    QAction *ObjectButton(const TClassInfo &Class) const
    {
        return Button(QStringLiteral("ObjectB%1").arg(RegistryIndex(Class)));
    }
    // The names come in toolbar order, so a position in this list is a position on the palette. An
    // action without a name still takes up a place, as an empty string.
    QStringList ButtonNames() const
    {
        QStringList names;
        for (QAction *a : Designer->ObjectsToolBar()->actions())
            names << a->objectName();
        return names;
    }
    // Places the armed insertion as the surface reports it at the end of the author's drag.
    void Place(Extended Left, Extended Top, Extended Width, Extended Height)
    {
        // This is a reference to the surface's own record. The four fields are overwritten while
        // ComponentClass and Flags stay as ObjectButtonClick armed them, so an object has to be
        // armed before each call.
        TqvxInsertion &ins = Designer->Workspace()->Insertion();
        ins.Left = Left;
        ins.Top = Top;
        ins.Width = Width;
        ins.Height = Height;
        Designer->HandleInsert(Designer->Workspace());
    }
    // This reads the selection and gives its first object, or null when nothing is selected. It
    // finds the new object because an insertion leaves that object selected, so call it before
    // anything else changes the selection.
    TqvxComponent *Inserted() const
    {
        return Designer->SelectedObjects().empty() ? nullptr : Designer->SelectedObjects().front().Get();
    }
};

TEST_F(PaletteTest, ButtonsComeInTheirOrderAndOnlyCategoriesWithObjectsGetOne)
{
    Open();
    const QStringList names = ButtonNames();
    ASSERT_GE(names.size(), 6);
    EXPECT_EQ(names.mid(0, 6), (QStringList{QStringLiteral("ObjectSelectB"), QStringLiteral("HandToolB"),
                                            QStringLiteral("ZoomToolB"), QStringLiteral("TextToolB"),
                                            QStringLiteral("FormatToolB"), QStringLiteral("ObjectBandB")}));
    // indexOf gives -1 for a missing button, so the first comparison with 5 proves both that the
    // text button exists and that it follows the six fixed ones at 0 to 5. Each later comparison
    // asks for a higher position than the last, which proves that those buttons exist too.
    const auto at = [&](const TClassInfo &Class) { return names.indexOf(QStringLiteral("ObjectB%1").arg(RegistryIndex(Class))); };
    EXPECT_GT(at(TqvxMemoView::StaticClassInfo()), 5);
    EXPECT_LT(at(TqvxMemoView::StaticClassInfo()), at(TqvxPictureView::StaticClassInfo()));
    EXPECT_LT(at(TqvxPictureView::StaticClassInfo()), at(TqvxSubreport::StaticClassInfo()));
    EXPECT_LT(at(TqvxSubreport::StaticClassInfo()), at(TqvxSysMemoView::StaticClassInfo()));
    const qsizetype draw = names.indexOf(QStringLiteral("CategoryB%1").arg(CategoryIndex(QStringLiteral("Draw"))));
    EXPECT_GT(draw, at(TqvxSysMemoView::StaticClassInfo())) << "categories after the objects";
    EXPECT_EQ(names.indexOf(QStringLiteral("CategoryB%1").arg(CategoryIndex(QStringLiteral("Other")))), -1)
        << "nothing is registered in Other here";
    EXPECT_EQ(Button(QStringLiteral("CategoryB%1").arg(CategoryIndex(QStringLiteral("Draw"))))->toolTip(),
              GlobalResources().Get(QStringLiteral("obCatDraw")));
    EXPECT_TRUE(Button(QStringLiteral("ObjectSelectB"))->isChecked());
    // Without a hint key the object describes itself.
    TqvxMemoView probe(nullptr);
    EXPECT_EQ(ObjectButton(TqvxMemoView::StaticClassInfo())->toolTip(), probe.GetDescription());
    // The shape with flags 2 is registered, so its index is real, yet no toolbar action bears the
    // name. ACategoryMenuListsItsObjectsForThePageKind finds the same entry in the menu.
    EXPECT_EQ(Button(QStringLiteral("ObjectB%1").arg(RegistryIndex(TqvxShapeView::StaticClassInfo(), 2))), nullptr)
        << "a category's objects are in its menu, not on the palette";
}

TEST_F(PaletteTest, EachPageKindShowsTheButtonsThatFitIt)
{
    // The dot-matrix and dialog pages are created before Open and in this order, which makes them
    // tabs 3 and 4, after the code tab, the data page and the report page.
    auto *dmp = NewComponent<TqvxDMPPage>(Report.get());
    dmp->SetParent(Report.get());
    dmp->SetName(QStringLiteral("DMP"));
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Open();
    const QString draw = QStringLiteral("CategoryB%1").arg(CategoryIndex(QStringLiteral("Draw")));
    const struct
    {
        const char *Kind;
        int Tab;
        // Fixed covers the hand tool and the band button, which are expected to appear and vanish
        // together. The other four flags stand for one button apiece.
        bool Fixed, Memo, Picture, Subreport, Draw;
    } cases[] = {
        {"code tab", 0, false, false, false, false, false},
        {"data page", 1, false, true, false, false, true},
        {"report page", 2, true, true, true, true, true},
        {"dot-matrix page", 3, true, false, false, true, false},
        {"dialog page", 4, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        Designer->Tabs()->setCurrentIndex(c.Tab);
        // QAction::isVisible reports the action's own flag and not whether a widget is on screen,
        // so the designer window need not be shown for these checks.
        EXPECT_EQ(Button(QStringLiteral("HandToolB"))->isVisible(), c.Fixed);
        EXPECT_EQ(Button(QStringLiteral("ObjectBandB"))->isVisible(), c.Fixed);
        EXPECT_EQ(ObjectButton(TqvxMemoView::StaticClassInfo())->isVisible(), c.Memo);
        EXPECT_EQ(ObjectButton(TqvxPictureView::StaticClassInfo())->isVisible(), c.Picture);
        EXPECT_EQ(ObjectButton(TqvxSubreport::StaticClassInfo())->isVisible(), c.Subreport);
        EXPECT_EQ(Button(draw)->isVisible(), c.Draw);
        EXPECT_TRUE(Button(QStringLiteral("ObjectSelectB"))->isChecked()) << "a page change returns to the select tool";
    }
}

TEST_F(PaletteTest, TheBandMenuDisablesUniqueBandsThePageHolds)
{
    // The page header is what turns tag 2 off in the table below. The other listed tags stay
    // enabled because the page holds no such band, or may hold several.
    Add<TqvxPageHeader>(Page, QStringLiteral("PageHeader1"), 0, 0, 100, 20);
    Open();
    Designer->UpdateBandsMenu();
    // Actions with a submenu are skipped because an action without data reads as 0 through toInt
    // and could be taken for tag 0. The first match wins, and null means that the tag is not in
    // the menu.
    auto item = [&](int Tag) -> QAction * {
        for (QAction *a : Designer->BandsPopup()->actions())
            if (!a->menu() && a->data().toInt() == Tag)
                return a;
        return nullptr;
    };
    const struct
    {
        int Tag;
        bool Enabled;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {6, true}, {15, true}, {16, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Tag);
        ASSERT_NE(item(c.Tag), nullptr);
        EXPECT_EQ(item(c.Tag)->isEnabled(), c.Enabled);
        // The captions are numbered in step with the tags: tag 2 takes resource 2431 and tag 16
        // takes 2445.
        EXPECT_EQ(item(c.Tag)->text(), GlobalResources().ResourceByNumber(2429 + c.Tag));
    }
}

TEST_F(PaletteTest, ABandPlacedFreelyLandsBelowTheLowestOnTheGrid)
{
    auto *master = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 30);
    Open();
    // The unit is set before any number is compared, since the expected sizes and the grid step of
    // 4 are in pixels.
    Designer->SetUnits(duPixels);
    Designer->Workspace()->FreeBandsPlacement = true;
    Designer->Workspace()->SetBandHeader(20);
    // Showing the page can restack its bands, so the top is set again after Open. The sum below
    // needs exactly 40.
    master->SetTop(40);
    // 40 + 30 + 20 + 4 = 94 is 23.5 grid steps of 4: the tie goes to the even 24.
    EXPECT_DOUBLE_EQ(double(Designer->NewBandTop()), 96.0);
    // The count is taken after the setup, so the comparison further down measures InsertBand
    // alone.
    const int before = UndoCount();
    Designer->InsertBand(12);
    auto *group = dynamic_cast<TqvxGroupHeader *>(Inserted());
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(double(group->Top()), 96.0);
    EXPECT_DOUBLE_EQ(double(group->Height()), 20.0) << "20 pixels in the pixel unit";
    EXPECT_EQ(group->Parent(), Page);
    EXPECT_FALSE(group->Name().isEmpty());
    EXPECT_EQ(UndoCount(), before + 1);

    // For a vertical band the default size of 20 goes into the width instead of the height, and
    // the band is placed by its left edge.
    Designer->InsertBand(106);
    auto *vertical = dynamic_cast<TqvxMasterData *>(Inserted());
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->Vertical());
    EXPECT_DOUBLE_EQ(double(vertical->Width()), 20.0);
    EXPECT_DOUBLE_EQ(double(vertical->Left()), 20.0);
}

TEST_F(PaletteTest, ALineLeavesItsToolArmedAndTextReturnsToSelect)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 60);
    Open();
    TqvxDesignerWorkspace *w = Designer->Workspace();
    const struct
    {
        // A null CheckedButton skips the button check for the line, whose row is judged by
        // StaysArmed alone.
        const char *Kind;
        const TClassInfo *Class;
        TqvxDesignTool Tool;
        bool StaysArmed;
        const char *CheckedButton;
    } cases[] = {
        {"line", &TqvxLineView::StaticClassInfo(), dtSelect, true, nullptr},
        {"text", &TqvxMemoView::StaticClassInfo(), dtSelect, false, "ObjectSelectB"},
        {"text with the text tool", &TqvxMemoView::StaticClassInfo(), dtText, false, "TextToolB"},
        {"shape", &TqvxShapeView::StaticClassInfo(), dtSelect, false, "ObjectSelectB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        // The line case leaves its class armed, so every round starts by choosing a tool. That
        // choice also decides where the designer returns: with dtText the text tool is checked
        // again after the insertion, with dtSelect the select tool.
        Designer->SelectTool(c.Tool);
        Designer->ObjectButtonClick(RegistryIndex(*c.Class));
        ASSERT_EQ(w->Insertion().ComponentClass, c.Class);
        const int before = UndoCount();
        Place(20, 50, 80, 20);
        TqvxComponent *obj = Inserted();
        ASSERT_NE(obj, nullptr);
        // Comparing the addresses of the class infos demands the exact class. A dynamic_cast would
        // also accept a descendant.
        EXPECT_EQ(&obj->ClassInfo(), c.Class);
        EXPECT_EQ(obj->Parent(), band) << "the surface puts it into the band under it";
        EXPECT_EQ(UndoCount(), before + 1);
        EXPECT_EQ(w->Insertion().ComponentClass != nullptr, c.StaysArmed);
        if (c.CheckedButton) {
            EXPECT_TRUE(Button(QString::fromLatin1(c.CheckedButton))->isChecked());
        }
    }
}

TEST_F(PaletteTest, AnObjectButtonArmsTheObjectsOwnSizeOrTheUnitsDefault)
{
    Open();
    Designer->SetUnits(duPixels);
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    // The reference stays bound to the surface's record, so the check after the second click sees
    // the shape's values without fetching the record again.
    const TqvxInsertion &ins = Designer->Workspace()->Insertion();
    EXPECT_DOUBLE_EQ(double(ins.Width), 80.0);
    EXPECT_DOUBLE_EQ(double(ins.Height), 16.0);
    Designer->ObjectButtonClick(RegistryIndex(TqvxShapeView::StaticClassInfo(), 2));
    EXPECT_EQ(ins.Flags, 2) << "the entry's flags travel with the insertion";
}

TEST_F(PaletteTest, ARaisingConstructorArmsNothing)
{
    // The registry is shared by the whole process, and ObjectButtonClick finds the class through
    // its index there, so the class must be registered before the click.
    ObjectRegistry().RegisterObject1(&TRaisingView::StaticClassInfo(), QImage(), QString(), QString(), 0, 2);
    Open();
    Designer->ObjectButtonClick(RegistryIndex(TRaisingView::StaticClassInfo()));
    EXPECT_EQ(Designer->Workspace()->Insertion().ComponentClass, nullptr);
    EXPECT_EQ(Designer->Workspace()->DesignMode(), dmSelect);
    // Without this the raising class would stay on the palette of tests that run later. The checks
    // above are EXPECT ones, which do not leave the function when they fail, so this line is still
    // reached.
    ObjectRegistry().Unregister(&TRaisingView::StaticClassInfo());
}

TEST_F(PaletteTest, ARefusedInsertionCreatesNothing)
{
    Open();
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    const qsizetype objects = Page->AllObjects().size();
    const int before = UndoCount();
    // The top of -5 lies above the page, which is why the insertion is refused. The other three
    // numbers are ordinary ones that succeed elsewhere.
    Place(20, -5, 80, 20);
    EXPECT_EQ(Page->AllObjects().size(), objects);
    EXPECT_EQ(Designer->Workspace()->Insertion().ComponentClass, nullptr) << "disarmed";
    EXPECT_EQ(UndoCount(), before);
}

TEST_F(PaletteTest, TextDrawnInsideAContainerBecomesItsChild)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 200);
    auto *container = NewComponent<TTestContainer>(Report.get());
    container->SetParent(band);
    container->SetName(QStringLiteral("Container1"));
    // The bounds are relative to the band. With the band at 40, the container covers 10 to 310
    // across and 50 to 200 down in page coordinates.
    container->SetBounds(10, 10, 300, 150);
    Open();
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    // This rectangle runs from 20 to 120 across and from 60 to 80 down, wholly within the
    // container.
    Place(20, 60, 100, 20);
    TqvxComponent *memo = Inserted();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Parent(), container);
    // Just outside on the right: the band takes it.
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    // The rectangle now ends at 250 + 100 = 350, past the container's right edge at 310. Starting
    // inside is not enough: the container takes an object that fits in it completely.
    Place(250, 60, 100, 20);
    EXPECT_EQ(Inserted()->Parent(), band);
}

TEST_F(PaletteTest, ASubreportsNewPageTakesThePlacementPagesSettings)
{
    // These settings are made before the insertion, because the new page copies them at that
    // moment. The two margins differ, so a mix-up between left and top would show.
    Page->SetOrientation(poLandscape);
    Page->SetLeftMargin(17);
    Page->SetTopMargin(13);
    Page->SetColumns(3);
    Page->SetMirrorMargins(true);
    Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    Open();
    const int pages = Report->PagesCount();
    const int before = UndoCount();
    Designer->ObjectButtonClick(RegistryIndex(TqvxSubreport::StaticClassInfo()));
    Place(20, 50, 200, 60);
    ASSERT_EQ(Report->PagesCount(), pages + 1);
    // Pages are numbered from 0, so the old count is the index of the page just appended.
    auto *sub = dynamic_cast<TqvxReportPage *>(Report->Pages(pages));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Designer->Page(), sub) << "the new page is shown";
    EXPECT_NE(sub->SubReport(), nullptr);
    EXPECT_EQ(sub->Orientation(), poLandscape);
    EXPECT_DOUBLE_EQ(double(sub->PaperWidth()), double(Page->PaperWidth()));
    EXPECT_DOUBLE_EQ(double(sub->LeftMargin()), 17.0);
    EXPECT_DOUBLE_EQ(double(sub->TopMargin()), 13.0);
    EXPECT_EQ(sub->Columns(), 3);
    EXPECT_TRUE(sub->MirrorMargins());
    // The insertion creates both the subreport object and its page, yet a single Undo has to take
    // back the two together.
    EXPECT_EQ(UndoCount(), before + 1);
}

namespace {

// A toolbar wizard that counts its runs and answers what the test says.
class TCountingWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    // The answer tells the designer whether the wizard changed anything: true is expected to
    // record an undo point and false to record none.
    bool Execute() override
    {
        ++Runs;
        return Answer;
    }
    // Both values are static because RunWizard has the factory build the wizard, and the test
    // never holds that instance. Runs is not reset, so the test compares it with the count taken
    // just before.
    static inline int Runs = 0;
    static inline bool Answer = true;
};

} // namespace

TEST_F(PaletteTest, EachToolbarWizardGetsAButtonThatRunsIt)
{
    // The registry is given the address of this record, so the record has to outlive the
    // registration. Static storage also lets the local struct TUnregister name it, which C++
    // forbids for automatic variables.
    static const TqvxWizardClassRef wizardClass{
        QStringLiteral("TCountingWizard"), [] { return QStringLiteral("Counting wizard"); },
        [](TqvxCustomDesigner *Designer) -> std::unique_ptr<TqvxCustomWizard> {
            return std::make_unique<TCountingWizard>(Designer);
        }};
    // This wizard is registered with false as the last argument and so gets no toolbar button. Its
    // absence from the expected hints proves that the flag is respected.
    static const TqvxWizardClassRef plainClass{QStringLiteral("TPlainWizard"), {}, {}};
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    WizardRegistry().Register(&wizardClass, bitmap, true);
    WizardRegistry().Register(&plainClass, bitmap, false);
    Open();
    struct TUnregister
    {
        // The destructor cleans up the shared registry however the test function is left,
        // including by an exception or an early return.
        ~TUnregister()
        {
            WizardRegistry().Unregister(&wizardClass);
            WizardRegistry().Unregister(&plainClass);
        }
    } unregister;
    QList<QAction *> buttons;
    for (QAction *a : Designer->ExtraToolsToolBar()->actions())
        if (a->objectName().startsWith(QLatin1String("WizardB")))
            buttons << a;
    // Only toolbar wizards: the designer's own four, then the counting one.
    QStringList hints;
    for (QAction *b : buttons) {
        hints << b->toolTip();
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
    }
    EXPECT_EQ(hints, (QStringList{GlobalResources().Get(QStringLiteral("wzStd")), GlobalResources().Get(QStringLiteral("wzStdEmpty")),
                                  GlobalResources().Get(QStringLiteral("wzDMP")), GlobalResources().Get(QStringLiteral("wzDMPEmpty")),
                                  QStringLiteral("Counting wizard")}));
    // The counting wizard is the last one in the expected list, so its button is the one kept for
    // the runs below.
    buttons = {buttons.back()};

    const struct
    {
        bool Answer;
        int UndoPoints;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        TCountingWizard::Answer = c.Answer;
        const int runs = TCountingWizard::Runs;
        const int before = UndoCount();
        // The action's data holds the number that RunWizard expects, so the test does not have to
        // know the wizard's place in the registry.
        Designer->RunWizard(buttons[0]->data().toInt());
        EXPECT_EQ(TCountingWizard::Runs, runs + 1);
        EXPECT_EQ(UndoCount(), before + c.UndoPoints);
    }
}

TEST_F(PaletteTest, APaletteButtonAndADragOnTheSurfaceInsertAnObject)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    Open();
    // The window is sized and shown, and pending events are handled, so that layout is finished
    // before mouse positions are worked out on the surface.
    Designer->resize(1000, 800);
    Designer->show();
    QApplication::processEvents();
    TqvxDesignerWorkspace *w = Designer->Workspace();
    // The band stands where the surface stacked it.
    const Extended top = band->Top();
    // Triggering the action tests its connection to the designer as well, whereas the other tests
    // call ObjectButtonClick directly.
    ObjectButton(TqvxMemoView::StaticClassInfo())->trigger();
    ASSERT_EQ(w->Insertion().ComponentClass, &TqvxMemoView::StaticClassInfo());
    const int before = UndoCount();
    // Page coordinates are multiplied by the scale and rounded to whole widget pixels. With a
    // scale of 1 and the band at 40, the drag goes from (20, 60) to (140, 90).
    const QPoint from(int(std::lround(double(20 * w->Scale()))), int(std::lround(double((top + 20) * w->Scale()))));
    const QPoint to = from + QPoint(int(std::lround(double(120 * w->Scale()))), int(std::lround(double(30 * w->Scale()))));
    QTest::mouseMove(w, from);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    // A stop halfway, at (80, 75) in that example, makes the surface handle a move during the drag
    // before the final one. An insertion that recorded a step per move would fail the undo check
    // below.
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    auto *memo = dynamic_cast<TqvxMemoView *>(Inserted());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->Parent(), band);
    // The drag is 120 wide, and the looser bound of 100 leaves room for rounding.
    EXPECT_GT(memo->Width(), 100);
    EXPECT_EQ(UndoCount(), before + 1) << "one gesture, one undo point";
    EXPECT_TRUE(Button(QStringLiteral("ObjectSelectB"))->isChecked());
    EXPECT_EQ(w->Insertion().ComponentClass, nullptr);
    Designer->hide();
}

// The undo point of an insertion holds the object where the author sees it, in its band: read
// back by a later Undo it must not come back on the page, which the next showing of the page
// would change again without anyone asking to save.
TEST_F(PaletteTest, AnInsertionsUndoPointHasTheObjectInItsBand)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    Open();
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    // The position is taken from the band's current top, since Open may have moved the band from
    // the 40 it was given.
    Place(20, band->Top() + 20, 100, 20);
    ASSERT_NE(Inserted(), nullptr);
    // The name is kept instead of the pointer, because Undo reads the objects back and the old
    // pointer may no longer be valid.
    const QString name = Inserted()->Name();
    // The second insertion gives Undo something to remove. Undoing it restores the state recorded
    // after the first insertion, which is the state under test.
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    Place(200, band->Top() + 20, 100, 20);
    // Undone on another page: nothing lays out the band's page after the read-back.
    Designer->ReloadPages(0);
    ASSERT_EQ(Designer->Page()->Name(), QStringLiteral("Data"));
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    TqvxComponent *first = Report->FindObject(name);
    ASSERT_NE(first, nullptr);
    // The parent is checked for null first, because the next line reads its name.
    ASSERT_NE(first->Parent(), nullptr);
    EXPECT_EQ(first->Parent()->Name().toStdString(), "MasterData1");
}

TEST_F(PaletteTest, ACategoryMenuListsItsObjectsForThePageKind)
{
    auto *dmp = NewComponent<TqvxDMPPage>(Report.get());
    dmp->SetParent(Report.get());
    dmp->SetName(QStringLiteral("DMP"));
    Open();
    const int draw = CategoryIndex(QStringLiteral("Draw"));
    Designer->FillCategoryMenu(draw);
    QList<int> entries;
    for (QAction *a : Designer->ObjectsPopup()->actions())
        entries << a->data().toInt();
    // The lines take positions 0 to 4 and the shapes 5 to 9, in order of their flags. Position 7
    // is therefore the shape with flags 7 - 5 = 2, the value expected after the trigger below.
    ASSERT_EQ(entries.size(), 10) << "five lines and five shapes";
    EXPECT_EQ(entries.front(), RegistryIndex(TqvxLineView::StaticClassInfo(), 0));
    EXPECT_EQ(entries.back(), RegistryIndex(TqvxShapeView::StaticClassInfo(), 4));
    EXPECT_EQ(Designer->ObjectsPopup()->actions().at(6)->text(), GlobalResources().Get(QStringLiteral("obRoundRect")));
    // A menu item arms its entry like a button.
    Designer->ObjectsPopup()->actions().at(7)->trigger();
    EXPECT_EQ(Designer->Workspace()->Insertion().ComponentClass, &TqvxShapeView::StaticClassInfo());
    EXPECT_EQ(Designer->Workspace()->Insertion().Flags, 2);

    // The menu is filled for the page shown at the time of the call, so it must be filled again
    // after the tab changes. The ten earlier entries have to be gone as well.
    Designer->Tabs()->setCurrentIndex(3);
    Designer->FillCategoryMenu(draw);
    EXPECT_TRUE(Designer->ObjectsPopup()->actions().isEmpty()) << "dot-matrix pages draw no shapes";
}

TEST_F(PaletteTest, TextInsertedOnTheDataPageIsNotWysiwyg)
{
    Open();
    Designer->Tabs()->setCurrentIndex(1);
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    Place(20, 20, 80, 20);
    auto *memo = dynamic_cast<TqvxMemoView *>(Inserted());
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->Wysiwyg());
    // The same insertion is repeated on the report page, where the flag stays on. This shows that
    // the page makes the difference and not the class.
    Designer->Tabs()->setCurrentIndex(2);
    Designer->ObjectButtonClick(RegistryIndex(TqvxMemoView::StaticClassInfo()));
    Place(20, 20, 80, 20);
    memo = dynamic_cast<TqvxMemoView *>(Inserted());
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->Wysiwyg());
}
