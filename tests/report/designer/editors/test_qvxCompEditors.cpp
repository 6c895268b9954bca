// The component editors of the built-in objects as the author meets them: the context menu of
// each band kind, one undo point per menu item whatever the selection, the picture dialog's OK,
// and a dialog control's click handler in the script.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "Graphics_picture.h"
#include "qvxClass_dialog.h"
#include "qvxClass_picture.h"
#include "qvxClass_views.h"
#include "editors/qvxCompEditors.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxPictureCache.h"

#include "code/qvxSynMemo.h"
#include <QTabBar>

#include <functional>

namespace {

// One row of the menu table. Keys holds resource keys in the order the menu must show them,
// because the test compares the whole list of captions and not just membership.
struct BandMenuCase
{
    const char *Name;
    // A factory instead of a finished band: the table is built before the designer is opened, and
    // a band should exist only during its own pass of the loop.
    std::function<TqvxBand *(TqvxComponent *Page)> Make;
    bool Vertical;
    std::initializer_list<const char *> Keys;
};

// Wraps the creation of a T in a function that hands it back as a plain band, so one table can
// hold different band classes. Each band gets the same name, Band1, which works because the test
// deletes a band before it makes the next.
template <class T>
std::function<TqvxBand *(TqvxComponent *)> Make()
{
    return [](TqvxComponent *Page) -> TqvxBand * {
        auto *band = NewComponent<T>(Page);
        band->SetName(QStringLiteral("Band1"));
        return band;
    };
}

} // namespace

// Runs the whole table against one open designer. Each pass adds a band, selects it, reads the
// captions and removes the band again, so no pass sees the band of an earlier one.
TEST_F(DesignerCommandsTest, EachBandKindOffersItsOwnContextMenu)
{
    const BandMenuCase cases[] = {
        {"report title", Make<TqvxReportTitle>(), false, {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild", "bvStartPage"}},
        {"page header", Make<TqvxPageHeader>(), false, {"mvStretch", "bvPrintChild", "bvOnFirst"}},
        {"page footer", Make<TqvxPageFooter>(), false, {"bvOnFirst", "bvOnLast"}},
        {"header", Make<TqvxHeader>(), false,
         {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild", "bvStartPage", "bvReprint"}},
        {"footer", Make<TqvxFooter>(), false, {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild"}},
        {"master data", Make<TqvxMasterData>(), false,
         {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild", "bvStartPage", "bvPrintIfEmpty", "bvFooterAfterEach",
          "bvKeepDetail", "bvKeepFooter", "bvKeepHeader"}},
        {"vertical master data", Make<TqvxMasterData>(), true,
         {"bvPrintChild", "bvStartPage", "bvPrintIfEmpty", "bvFooterAfterEach"}},
        {"group header", Make<TqvxGroupHeader>(), false,
         {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild", "bvStartPage", "bvKeepGroup", "bvReprint",
          "bvDrillDown", "bvResetPageNo"}},
        {"group footer", Make<TqvxGroupFooter>(), false, {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild"}},
        {"child", Make<TqvxChild>(), false, {"mvStretch", "bvSplit", "bvKeepChild", "bvPrintChild", "bvStartPage"}},
        {"column header", Make<TqvxColumnHeader>(), false, {"mvStretch"}},
        {"column footer", Make<TqvxColumnFooter>(), false, {}},
        {"overlay", Make<TqvxOverlay>(), false, {}},
    };
    Open();
    for (const BandMenuCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxBand *band = c.Make(Page);
        // Set before the band is selected, since the menu depends on it: master data is expected
        // to offer ten items when horizontal and four when vertical.
        band->SetVertical(c.Vertical);
        // The band was added to the page directly and not by a designer command, so the designer's
        // lists are refreshed before it is selected.
        Designer->RebuildObjectLists();
        Select({band});
        // An extra, missing or reordered item fails here. For the column footer and the overlay
        // the expected list is empty.
        EXPECT_EQ(EditorCaptions(), Texts(c.Keys));
        // The selection moves to the page before the band is deleted; otherwise the designer would
        // still hold a pointer to a freed object. The rebuild after the delete then takes the band
        // out of the lists too.
        Select({Page});
        delete band;
        Designer->RebuildObjectLists();
    }
}

// Band items belong to a single band, so with two selected the captions must be gone and the
// separator SepMI12 hidden with them.
TEST_F(DesignerCommandsTest, TwoSelectedBandsShowNoBandItems)
{
    auto *title = Add<TqvxReportTitle>(Page, QStringLiteral("ReportTitle1"), 0, 0, 100, 20);
    auto *data = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 100, 20);
    Open();
    Select({data, title});
    EXPECT_TRUE(EditorCaptions().isEmpty());
    EXPECT_FALSE(Designer->PagePopup()->findChild<QAction *>(QStringLiteral("SepMI12"))->isVisible());
}

TEST_F(DesignerCommandsTest, ResetPageNumbersAlsoStartsANewPageButUncheckingKeepsIt)
{
    auto *group = Add<TqvxGroupHeader>(Page, QStringLiteral("GroupHeader1"), 0, 0, 100, 20);
    Open();
    Select({group});
    const QString reset = GlobalResources().Get(QStringLiteral("bvResetPageNo"));
    // Asks for the items anew on each call, because a new opening of the menu replaces the old
    // actions. The return after the trigger means the failure is reported only when no item
    // carries the caption.
    auto click = [&] {
        for (QAction *item : EditorItems())
            if (item->text() == reset) {
                item->trigger();
                return;
            }
        ADD_FAILURE() << "no reset item";
    };
    // Counted after opening and selecting, so only the click is measured.
    const int before = UndoCount();
    click();
    EXPECT_TRUE(group->ResetPageNumbers());
    EXPECT_TRUE(group->StartNewPage());
    // Two properties changed, but the click counts as one step to undo.
    EXPECT_EQ(UndoCount(), before + 1);
    Select({group});
    click();
    // The item is not symmetrical: ticking sets both properties, unticking clears only the page
    // number reset.
    EXPECT_FALSE(group->ResetPageNumbers());
    EXPECT_TRUE(group->StartNewPage()) << "the new page was the author's choice too";
}

// The middle one of three selected objects is protected. The change must pass over it, still reach
// the one behind it, and cost a single undo point.
TEST_F(DesignerCommandsTest, WordWrapOnThreeTextObjectsIsOneUndoPointAndSparesTheProtectedOne)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 30);
    TqvxMemoView *memos[3];
    for (int i = 0; i < 3; ++i) {
        // Left edges at 0, 110 and 220 with a width of 100 keep the objects apart, inside the 700
        // wide band.
        memos[i] = Add<TqvxMemoView>(band, QStringLiteral("Memo%1").arg(i + 1), i * 110, 0, 100, 20);
        // Word wrap starts off, so the item shows no tick and the click asks for the on state.
        memos[i]->SetWordWrap(false);
    }
    memos[1]->SetRestrictions(TqvxRestrictions{rfDontModify});
    Open();
    Select({memos[0], memos[1], memos[2]});
    const QString wrap = GlobalResources().Get(QStringLiteral("mvWWrap"));
    const int before = UndoCount();
    QAction *item = nullptr;
    for (QAction *a : EditorItems())
        if (a->text() == wrap)
            item = a;
    // Ends the test before the null pointer would be used below.
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(memos[0]->WordWrap());
    EXPECT_FALSE(memos[1]->WordWrap()) << "rfDontModify";
    EXPECT_TRUE(memos[2]->WordWrap());
    EXPECT_EQ(UndoCount(), before + 1) << "one menu item, one undo point";
}

TEST_F(DesignerCommandsTest, ThePopUpCopiesTheEditorsItemsInOrderWithTheirMarks)
{
    auto *picture = Add<TqvxPictureView>(Page, QStringLiteral("Picture1"), 10, 10, 50, 50);
    // Set so that the tick on the centre item has a known source; it is also the state that the
    // click at the end must reverse.
    picture->SetCenter(true);
    Open();
    Select({picture});
    const QList<QAction *> items = EditorItems();
    QStringList captions;
    for (QAction *a : items)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The picture's own four items come first, then a separator, then the four items shared by
    // views. Index 2 is therefore pvCenter, which the checks below rely on.
    EXPECT_EQ(captions, Texts({"pvAutoSize", "mvStretch", "pvCenter", "pvAspect"}) + QStringList{QStringLiteral("-")} +
                            Texts({"mvShift", "mvShiftOver", "mvVisible", "mvPrintable"}));
    EXPECT_TRUE(items[2]->isChecked());
    // The copied action must keep the editor's tag in its data as well as the text and the tick.
    EXPECT_EQ(items[2]->data().toInt(), 2);
    EXPECT_TRUE(Designer->PagePopup()->defaultAction() == Designer->PagePopup()->findChild<QAction *>(QStringLiteral("EditMI")))
        << "the picture has a dialog: Edit is the default item";
    // A second opening replaces the copies rather than adding more.
    EXPECT_EQ(EditorItems().size(), items.size());
    // Clicking a ticked item asks for the unticked state.
    EditorItems()[2]->trigger();
    // Looked up again by name, so the check reads the object that is in the report after the
    // command and does not depend on the older pointer.
    picture = static_cast<TqvxPictureView *>(Report->FindObject(QStringLiteral("Picture1")));
    EXPECT_FALSE(picture->Center());
}

// Replaces the picture dialog with a function that first confirms and later cancels, and compares
// the cache, the object and the undo count around each run.
TEST_F(DesignerCommandsTest, ThePictureDialogsOkAddsThePictureToTheCache)
{
    auto *picture = Add<TqvxPictureView>(Page, QStringLiteral("Picture1"), 10, 10, 50, 50);
    Open();
    // Stands in for the user: it puts a 7 by 5 bitmap into the picture it is given and answers OK.
    PictureEditorDialog() = [](TPicture *Picture, TqvxCustomDesigner *) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(7, 5);
        Picture->TakeGraphic(std::move(bitmap));
        return true;
    };
    const int cached = Designer->PictureCache()->Count();
    Select({picture});
    Designer->EditFirstSelected();
    // The hook is global, so it is cleared as soon as it has been used.
    PictureEditorDialog() = nullptr;
    picture = static_cast<TqvxPictureView *>(Report->FindObject(QStringLiteral("Picture1")));
    // The undo snapshot may cache it once more; the object must name a picture of its own.
    EXPECT_GT(Designer->PictureCache()->Count(), cached);
    // An index of 1 or more has to lead to stored bytes, which the next check reads back through
    // the cache.
    EXPECT_GE(picture->ImageIndex(), 1);
    EXPECT_FALSE(Designer->PictureCache()->PictureBytes(picture->ImageIndex()).isEmpty());
    // The width of 7 shows that the object holds the bitmap from the dialog.
    EXPECT_EQ(picture->Picture()->Width(), 7);
    EXPECT_TRUE(Designer->Modified());

    // Cancel changes nothing and takes no undo point.
    PictureEditorDialog() = [](TPicture *, TqvxCustomDesigner *) { return false; };
    // Taken again after the confirmed run, so that an undo point from the OK is not counted
    // against the cancel.
    const int before = UndoCount();
    Select({picture});
    Designer->EditFirstSelected();
    PictureEditorDialog() = nullptr;
    EXPECT_EQ(UndoCount(), before);
}

// The first Edit must write a handler into the script and the second must only go to it. The code
// is kept between the two calls to prove that nothing was added.
TEST_F(DesignerCommandsTest, ADialogControlsDoubleClickMakesItsClickHandlerOnceAndThenFindsIt)
{
    auto *control = NewComponent<TqvxDialogControl>(Report.get());
    control->SetParent(Page);
    control->SetName(QStringLiteral("Button1"));
    Open();
    Select({control});
    // Fetched straight from the registry with no menu, since only the Edit path is tested here.
    std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(control, Designer.get(), nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->HasEditor());
    EXPECT_TRUE(editor->Edit());
    EXPECT_EQ(control->OnClick, QStringLiteral("Button1OnClick"));
    EXPECT_EQ(Designer->Page(), nullptr) << "the code tab";
    const QStringList code = Designer->Code();
    // Compares whole lines, so this is the zero-based index of the line that equals the heading
    // exactly.
    const int heading = int(code.indexOf(QStringLiteral("procedure Button1OnClick(Sender: TqvxComponent);")));
    ASSERT_GE(heading, 0);
    EXPECT_LT(heading, int(code.lastIndexOf(QStringLiteral("begin")))) << "above the main block";
    const QPoint caret = Designer->CodeWindow()->GetPos();
    // The caret's y counts from 1 and the list from 0. With the heading at index 4, the caret has
    // to be at y 7, which is list index 6, two lines below the heading.
    EXPECT_EQ(caret.y() - 1, heading + 2);
    EXPECT_TRUE(Designer->CodeWindow()->Lines().at(caret.y() - 1).isEmpty()) << "the language's template leaves the body empty";

    Designer->ReloadPages(1);
    editor = ComponentEditorRegistry().GetComponentEditor(control, Designer.get(), nullptr);
    EXPECT_FALSE(editor->Edit()) << "only a jump";
    // A second procedure, or any other edit to the script, would make the lists differ.
    EXPECT_EQ(Designer->Code(), code);
    EXPECT_EQ(Designer->CodeWindow()->GetPos().y() - 1, heading + 2);
}

// Compares three editors: that of a page used by a subreport, that of an ordinary page and that of
// the subreport itself.
TEST_F(DesignerCommandsTest, ASubreportOpensItsPageAndItsPagesEditorOpensNothing)
{
    auto *subreport = Add<TqvxSubreport>(Page, QStringLiteral("Subreport1"), 10, 10, 100, 50);
    auto *inner = NewComponent<TqvxReportPage>(Report.get());
    inner->SetParent(Report.get());
    inner->SetName(QStringLiteral("Page2"));
    // This link is what turns Page2 into a subreport's page, so it has to exist before the page's
    // editor is asked.
    subreport->SetPage(inner);
    Open();
    bool asked = false;
    // The assignment is also the return value: the function records that it was called and
    // confirms in one step.
    PageSetupEditorDialog() = [&asked](TqvxComponent *, TqvxCustomDesigner *) { return asked = true; };
    std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(inner, Designer.get(), nullptr);
    EXPECT_FALSE(editor->Edit());
    EXPECT_FALSE(asked) << "a subreport's page takes its sheet from its parent page";
    editor = ComponentEditorRegistry().GetComponentEditor(Page, Designer.get(), nullptr);
    // The same hook now runs for the ordinary page, so the refusal above came from the kind of
    // page and not from a missing dialog.
    EXPECT_TRUE(editor->Edit());
    EXPECT_TRUE(asked);
    // The function refers to the local variable asked and must not outlive this test.
    PageSetupEditorDialog() = nullptr;

    editor = ComponentEditorRegistry().GetComponentEditor(subreport, Designer.get(), nullptr);
    // False means that nothing in the report was changed, although the designer has moved to the
    // inner page, as the next check shows.
    EXPECT_FALSE(editor->Edit());
    EXPECT_EQ(Designer->Page(), inner);
}
