// Report objects through the clipboard: the text Copy writes, byte for byte, and what Paste makes
// of it, including texts that other programs (or attackers) put there.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "Graphics_picture.h"
#include "qvxClass_datasets.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "surface/qvxClipboard.h"
#include "qvxDMPClass.h"
#include "qvxPictureCache.h"

#include <QClipboard>
#include <QGuiApplication>

#include <vector>

// Readable failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// What a designer's start-up puts on the palette, for the duration of one test: the classes a
// page takes from the clipboard are the ones the palette offers for it.
class TPaletteEntries
{
public:
    // Memo, picture and subreport go in with an empty set of kinds, the line with ctData and
    // ctReport, the user data set with ctData alone. EachPageKindTakesItsOwnObjects and the
    // refusal tests depend on these differences, so changing a set here shifts what their pages
    // accept.
    TPaletteEntries()
    {
        for (const TClassInfo *c : {&TqvxMemoView::StaticClassInfo(), &TqvxPictureView::StaticClassInfo(),
                                    &TqvxSubreport::StaticClassInfo()})
            Add(c, {});
        Add(&TqvxLineView::StaticClassInfo(), {ctData, ctReport});
        Add(&TqvxUserDataSet::StaticClassInfo(), {ctData});
    }
    // Takes out what Add put in and nothing else: a class that was registered before the test
    // began is not in FAdded and keeps its entry.
    ~TPaletteEntries()
    {
        for (const TClassInfo *c : FAdded)
            ObjectRegistry().Unregister(c);
    }
    // A copy would carry the same FAdded list, and its destructor would unregister each class a
    // second time.
    TPaletteEntries(const TPaletteEntries &) = delete;
    TPaletteEntries &operator=(const TPaletteEntries &) = delete;

private:
    void Add(const TClassInfo *Class, TqvxObjectCategories Kinds)
    {
        TqvxObjectCollection &registry = ObjectRegistry();
        // A class that already has an entry is left as it is, whatever its kinds, and is not
        // recorded, so the registry gets no duplicate and the destructor leaves the older entry
        // alone.
        for (int i = 0; i < registry.Count(); ++i)
            if (registry.GetObjectItem(i)->ClassRef == Class)
                return;
        registry.RegisterObject1(Class, QImage(), QString(), QString(), 0, -1, Kinds);
        FAdded.push_back(Class);
    }
    std::vector<const TClassInfo *> FAdded;
};

// The marker is followed by a line feed and then a carriage return, in that order. The copy tests
// compare the whole text, so swapping the two would fail them.
const QString Head = QStringLiteral("#QV3 clipboard#\n\r");

class ClipboardTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the clipboard is built on the fixture's surface and
        // takes its plain pointer.
        WorkspaceTest::SetUp();
        Clip = std::make_unique<TqvxClipboard>(W.get());
    }

    // Lists direct children in page order, not grandchildren. That is why the tests ask a pasted
    // band for its own names separately.
    QStringList Names(TqvxComponent *Parent) const
    {
        QStringList names;
        for (TqvxComponent *c : Parent->Objects())
            names << c->Name();
        return names;
    }

    QStringList SelectedNames() const
    {
        QStringList names;
        // The selection holds tracked references, which turn null when their object dies. Such an
        // entry shows up as "nil" in the comparison instead of being dereferenced.
        for (TqvxComponent *c : W->SelectedObjects())
            names << (c ? c->Name() : QStringLiteral("nil"));
        return names;
    }

    // Declared before Clip, so the palette is filled before the clipboard exists and emptied after
    // it is gone. GoogleTest builds a new fixture for each test, which keeps the registrations to
    // one test.
    TPaletteEntries Palette;
    std::unique_ptr<TqvxClipboard> Clip;
};

// ---- Copy ----

TEST_F(ClipboardTest, ABandAloneTravelsWithItsObjectsAndWithOneOfThemOnlyWithThatOne)
{
    auto *band = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    // The text holds each character that needs care inside an attribute: angle brackets,
    // ampersand, quote, and a CR LF pair. All are expected as decimal references, such as &#60;
    // for the bracket and &#13;&#10; for the line break.
    View(band, QStringLiteral("Memo1"), 10, 5, 80, 20)->SetTemplateText(QStringLiteral("Sum <b>&\"x\"\r\nnext"));
    auto *memo2 = View(band, QStringLiteral("Memo2"), 120, 30, 40, 20);

    Select({band});
    EXPECT_EQ(Clip->CopyText(),
              Head + QStringLiteral("<TqvxDataBand Name=\"MasterData1\" Height=\"60\" Left=\"0\" Top=\"0\" Width=\"0\" ColumnWidth=\"0\" "
                                    "ColumnGap=\"0\"/>"
                                    "<TqvxMemoView Name=\"Memo1\" Left=\"10\" Top=\"5\" Width=\"80\" Height=\"20\" "
                                    "Text=\"Sum &#60;b&#62;&#38;&#34;x&#34;&#13;&#10;next\"/>"
                                    "<TqvxMemoView Name=\"Memo2\" Left=\"120\" Top=\"30\" Width=\"40\" Height=\"20\" Text=\"\"/>"));

    // The text reads back as it was written.
    EXPECT_EQ(Clip->PasteText(Clip->CopyText()), 3);
    // Index 0 is still the original band, so the pasted one is at 1. The count of 3 above is the
    // band plus its two memos, although the memos land inside the band and not on the page.
    auto *pasted = Page->Objects().at(1);
    ASSERT_EQ(pasted->Objects().size(), 2);
    EXPECT_EQ(pasted->Objects().at(0)->TemplateText(), band->Objects().at(0)->TemplateText());
    // The pasted band goes away again, and its memos with it, so that the second copy starts from
    // the single original band.
    delete pasted;
    Relist();

    // The memo is selected before its band, yet the band must still be written first. Selecting
    // one child narrows the copy to that child, so Memo1 is left out.
    Select({memo2, band});
    EXPECT_EQ(Clip->CopyText(),
              Head + QStringLiteral("<TqvxDataBand Name=\"MasterData1\" Height=\"60\" Left=\"0\" Top=\"0\" Width=\"0\" ColumnWidth=\"0\" "
                                    "ColumnGap=\"0\"/>"
                                    "<TqvxMemoView Name=\"Memo2\" Left=\"120\" Top=\"30\" Width=\"40\" Height=\"20\" Text=\"\"/>"));
}

TEST_F(ClipboardTest, CoordinatesCountFromTheGroupsTopLeftCorner)
{
    // The bands start at 300 and 340, so on the page Memo1 is at (120, 340) and Memo2 at (200,
    // 300). The group's corner takes the smaller of each, (120, 300), which leaves Memo2 at (80,
    // 0) and Memo1 at (0, 40).
    auto *upper = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 300, 30);
    auto *lower = Band<TqvxDataBand>(QStringLiteral("MasterData2"), 340, 30);
    auto *first = View(lower, QStringLiteral("Memo1"), 120, 0, 50, 20);
    auto *second = View(upper, QStringLiteral("Memo2"), 200, 0, 50, 20);
    // Memo1 is selected first but Memo2 is expected first in the text, so the order written does
    // not follow the order of selection.
    Select({first, second});
    EXPECT_EQ(Clip->CopyText(),
              Head + QStringLiteral("<TqvxMemoView Name=\"Memo2\" Left=\"80\" Top=\"0\" Width=\"50\" Height=\"20\" Text=\"\"/>"
                                    "<TqvxMemoView Name=\"Memo1\" Left=\"0\" Top=\"40\" Width=\"50\" Height=\"20\" Text=\"\"/>"));
}

TEST_F(ClipboardTest, CopyPutsTheTextOnTheSystemClipboardAndOffersPaste)
{
    auto *memo = View(nullptr, QStringLiteral("Memo1"), 10, 10, 40, 20);
    // Foreign text goes on the clipboard first, so that the change to available can come from
    // nothing but the Copy below.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    EXPECT_FALSE(Clip->PasteAvailable());
    Select({memo});
    Clip->Copy();
    EXPECT_TRUE(Clip->PasteAvailable());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Clip->CopyText());
}

TEST_F(ClipboardTest, PasteIsOfferedOnlyForTextThatStartsWithTheMarker)
{
    // The marker has to be the very first characters and match in case: one leading space or a
    // lower-case "qv" is enough to refuse the text. Nothing needs to follow it, since the bare
    // marker is accepted.
    const struct
    {
        QString Text;
        bool Available;
    } cases[] = {
        {QStringLiteral("#QV3 clipboard#"), true},
        {Head + QStringLiteral("<TqvxMemoView Name=\"M\"/>"), true},
        {QStringLiteral("see #QV3 clipboard# below"), false},
        {QStringLiteral(" #QV3 clipboard#"), false},
        {QStringLiteral("#qv3 clipboard#"), false},
        {QString(), false},
    };
    // Sets a known starting state of "not available" before the signal is connected, so this
    // change is not among those recorded.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    ASSERT_FALSE(Clip->PasteAvailable());
    std::vector<bool> signalled;
    QObject::connect(Clip.get(), &TqvxClipboard::PasteAvailableChanged, [&](bool v) { signalled.push_back(v); });
    for (const auto &c : cases) {
        QGuiApplication::clipboard()->setText(c.Text);
        EXPECT_EQ(Clip->PasteAvailable(), c.Available) << c.Text.toStdString();
    }
    // The six texts give true, true, false, false, false, false. Starting from false, the state
    // changes twice, so two signals are expected: the signal reports changes, not each new
    // clipboard text.
    EXPECT_EQ(signalled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Clip->PasteAvailable());
}

// ---- Paste ----

TEST_F(ClipboardTest, PasteIntoTheSameReportRenamesAndABandTakesItsObjectsBack)
{
    auto *band = Band<TqvxDataBand>(QStringLiteral("MasterData1"), 100, 60);
    View(band, QStringLiteral("Memo1"), 10, 5, 80, 20);
    auto *loose = View(nullptr, QStringLiteral("Memo7"), 10, 300, 80, 20);
    // The group number is set so that the check for 0 on the pasted copy proves something: a copy
    // must not join the group of its original.
    loose->SetGroupIndex(3);
    Select({band, loose});
    const QString text = Clip->CopyText();

    EXPECT_EQ(Clip->PasteText(text), 3);
    // New names take the smallest free number for their class, in the order of the text. Memo1 is
    // in use, so the band's memo becomes Memo2 and the loose one Memo3, although Memo7 exists as
    // well.
    EXPECT_EQ(Names(Page), (QStringList{"MasterData1", "Memo7", "DataBand1", "Memo3"}));
    auto *pastedBand = dynamic_cast<TqvxDataBand *>(Page->Objects().at(2));
    ASSERT_NE(pastedBand, nullptr);
    EXPECT_EQ(Names(pastedBand), QStringList{"Memo2"});
    // The memo keeps its offset of 5 inside the band, because a child's position counts from its
    // band and not from the page.
    EXPECT_DOUBLE_EQ(double(pastedBand->Objects().at(0)->Top()), 5);
    auto *pastedLoose = Page->Objects().at(3);
    // The copied group starts at the band's top, 100, so the loose memo at 300 travels as 200 and
    // is pasted at that value.
    EXPECT_DOUBLE_EQ(double(pastedLoose->Top()), 200);
    EXPECT_EQ(pastedLoose->GroupIndex(), 0);
    // The objects on the page are selected, those in a pasted band are not; all are listed.
    EXPECT_EQ(SelectedNames(), (QStringList{"DataBand1", "Memo3"}));
    // Three originals and three pasted objects: the surface's list includes the memo inside the
    // pasted band, even though the selection does not.
    EXPECT_EQ(W->Objects().size(), 6u);

    // Into another report the names are free and are kept.
    auto other = DsgnTestReport();
    auto *otherPage = NewComponent<TqvxReportPage>(other.get());
    otherPage->SetName(QStringLiteral("Page1"));
    // The surface and its clipboard are declared after the report they work on, so they are
    // destroyed before it.
    TqvxDesignerWorkspace otherSurface;
    otherSurface.SetPage(otherPage);
    TqvxClipboard otherClip(&otherSurface);
    EXPECT_EQ(otherClip.PasteText(text), 3);
    EXPECT_EQ(Names(otherPage), (QStringList{"MasterData1", "Memo7"}));
    EXPECT_EQ(Names(otherPage->Objects().at(0)), QStringList{"Memo1"});
}

TEST_F(ClipboardTest, PastedNamesThatAreNotNamesAreRenewedLikeTakenOnes)
{
    // The name is judged after its character references are resolved: "&#65;&#66;" gives the valid
    // AB, while "a&amp;b" gives a name with an ampersand and is replaced. A missing or empty name
    // is treated like a bad one, and the attribute's own name is matched without regard to case.
    const struct
    {
        const char *Element;
        const char *Name;
    } cases[] = {
        {R"(<TqvxMemoView Name="Fine"/>)", "Fine"},
        {R"(<TqvxMemoView Name="1st"/>)", "Memo1"},
        {R"(<TqvxMemoView Name="two words"/>)", "Memo1"},
        {R"(<TqvxMemoView Name="a&amp;b"/>)", "Memo1"},
        {R"(<TqvxMemoView Name="a&#3x;"/>)", "Memo1"},
        {R"(<TqvxMemoView Name="&#65;&#66;"/>)", "AB"},
        {R"(<TqvxMemoView Name=""/>)", "Memo1"},
        {R"(<TqvxMemoView/>)", "Memo1"},
        {R"(<TqvxMemoView NAME="Upper"/>)", "Upper"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Clip->PasteText(Head + QString::fromUtf8(c.Element)), 1) << c.Element;
        ASSERT_EQ(Page->Objects().size(), 1);
        EXPECT_EQ(Page->Objects().at(0)->Name(), QString::fromUtf8(c.Name)) << c.Element;
        // Removing the object frees its name. Without this the second replaced name would come out
        // as Memo2 instead of Memo1.
        delete Page->Objects().at(0);
        Relist();
    }
    // Two elements of one name: the second is renamed.
    EXPECT_EQ(Clip->PasteText(Head + R"(<TqvxMemoView Name="X"/><TqvxMemoView Name="x"/>)"), 2);
    EXPECT_EQ(Names(Page), (QStringList{"X", "Memo1"}));
}

TEST_F(ClipboardTest, RefusedKindsAreDroppedBeforeAnythingIsMade)
{
    // The page already has a header, which is what makes the first element in the list refusable.
    Band<TqvxPageHeader>(QStringLiteral("PageHeader1"), 0, 40);
    // The counts catch objects that would stay owned by the report, or pages added to it, without
    // showing up on the current page.
    const int owned = Report->ComponentCount();
    const int pages = int(Report->Objects().size());
    const char *refused[] = {
        R"(<TqvxPageHeader Name="PH2" Height="30"/>)",
        R"(<TqvxReport Name="R"/>)",
        R"(<TqvxReportPage Name="P"/>)",
        R"(<TqvxDataPage Name="D"/>)",
        R"(<TqvxUserDataSet Name="DS" UserName="Hostile"/>)",
        R"(<TqvxDMPMemoView Name="DM"/>)",
        R"(<TNoSuchClass Name="N"/>)",
        R"(<TFont Name="F"/>)",
        R"(<?xml version="1.0"?>)",
    };
    for (const char *element : refused) {
        EXPECT_EQ(Clip->PasteText(Head + QString::fromUtf8(element)), 0) << element;
        EXPECT_EQ(Report->ComponentCount(), owned) << element;
        EXPECT_EQ(int(Report->Objects().size()), pages) << element;
        EXPECT_EQ(Names(Page), QStringList{"PageHeader1"}) << element;
        // A marked text that yields no object still moves the selection, to the page itself.
        EXPECT_EQ(SelectedNames(), QStringList{"Page1"}) << element;
    }
    // A refused element among accepted ones costs only itself; of two page footers the
    // second finds the first present.
    EXPECT_EQ(Clip->PasteText(Head + R"(<TqvxReport Name="R"/><TqvxMemoView Name="M" Top="200"/>)"
                                     R"(<TqvxPageFooter Name="PF1"/><TqvxPageFooter Name="PF2"/>)"),
              2);
    EXPECT_EQ(Names(Page), (QStringList{"PageHeader1", "M", "PF1"}));
}

// An element the template reader cannot make a component of (an unknown class, a class that is
// no component) ends the paste: the objects before it are pasted, none after it.
TEST_F(ClipboardTest, PasteStopsAtNonComponent)
{
    // The last row shows the contrast: TqvxReport is a component that the page refuses, so it is
    // skipped and E and L follow. An unknown class or TFont cuts off everything after it.
    const struct
    {
        const char *Text;
        QStringList Pasted;
    } cases[] = {
        {R"(<TqvxNoSuchClass Name="N"/><TqvxMemoView Name="M"/>)", {}},
        {R"(<TqvxMemoView Name="A"/><TqvxNoSuchClass Name="N"/><TqvxMemoView Name="B"/>)", {"A"}},
        {R"(<TqvxMemoView Name="C"/><TFont Name="F"/><TqvxMemoView Name="D"/>)", {"C"}},
        {R"(<TqvxReport Name="R"/><TqvxMemoView Name="E"/><TqvxLineView Name="L"/>)", {"E", "L"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        // The pastes pile up on one page, so each row is compared with the names already there.
        // The letters differ from row to row, which keeps renaming out of the result.
        const QStringList before = Names(Page);
        EXPECT_EQ(Clip->PasteText(Head + QString::fromUtf8(c.Text)), c.Pasted.size());
        EXPECT_EQ(Names(Page), before + c.Pasted);
    }
}

TEST_F(ClipboardTest, EachPageKindTakesItsOwnObjects)
{
    auto dmp = NewComponent<TqvxDMPPage>(Report.get());
    auto data = NewComponent<TqvxDataPage>(Report.get());
    // One text goes to three kinds of page, and the difference between the results comes from the
    // target alone. The user data set is expected on none of them, not even on the data page.
    const QString all = Head + R"(<TqvxMemoView Name="M"/><TqvxDMPMemoView Name="DM"/><TqvxDataBand Name="B"/>)"
                               R"(<TqvxLineView Name="L"/><TqvxUserDataSet Name="DS"/>)";
    const struct
    {
        TqvxPage *Target;
        QStringList Pasted;
    } cases[] = {
        {Page, {"M", "B", "L"}},
        {dmp, {"DM", "B"}},
        // The palette offers text on data pages too.
        {data, {"M", "L"}},
    };
    for (const auto &c : cases) {
        W->SetPage(c.Target);
        EXPECT_EQ(Clip->PasteText(all), c.Pasted.size());
        EXPECT_EQ(Names(c.Target), c.Pasted);
        // Deleting an object takes it off the page's list, so the loop runs over a copy. The pages
        // share one report, and clearing them frees M, B and L to be pasted under their own names
        // on the next page.
        for (TqvxComponent *o : TqvxComponentList(c.Target->Objects()))
            delete o;
    }
    W->SetPage(Page);
}

TEST_F(ClipboardTest, BrokenTextPastesNothingAtAll)
{
    View(nullptr, QStringLiteral("Memo1"), 10, 10, 40, 20);
    Select({Page->Objects().at(0)});
    const int owned = Report->ComponentCount();
    // Most rows begin with a well-formed memo that must not appear either, so the whole text has
    // to be read before the first object is made. The later rows cover size: deep nesting, one
    // element over MaxElements, and a text that passes MaxTextLength by the length of the marker
    // line.
    const QString broken[] = {
        Head + R"(<TqvxMemoView Name="A"/><TqvxMemoView Name="B")",
        Head + R"(<TqvxMemoView Name="A"/></TqvxMemoView>)",
        Head + R"(<TqvxMemoView Name="A"/><TqvxMemoView Name="B"><x></y></TqvxMemoView>)",
        Head + R"(<TqvxMemoView Name="A"/><<TqvxMemoView Name="B"/>)",
        Head + QString(300, QLatin1Char('<')),
        Head + QStringLiteral("<a>").repeated(400) + QStringLiteral("</a>").repeated(400),
        Head + QStringLiteral("<TqvxMemoView/>").repeated(TqvxClipboard::MaxElements + 1),
        Head + QString(TqvxClipboard::MaxTextLength, QLatin1Char(' ')),
    };
    for (const QString &text : broken) {
        // Just the first 80 characters go into the failure message, as some of these texts are
        // very long.
        EXPECT_THROW(Clip->PasteText(text), EqvxClipboardError) << text.left(80).toStdString();
        EXPECT_EQ(Report->ComponentCount(), owned);
        EXPECT_EQ(Names(Page), QStringList{"Memo1"});
        // Unlike a valid text without objects, a broken one leaves the previous selection in
        // place.
        EXPECT_EQ(SelectedNames(), QStringList{"Memo1"});
    }
}

TEST_F(ClipboardTest, TheMarkerAlonePastesNothingAndLeavesThePageSelected)
{
    View(nullptr, QStringLiteral("Memo1"), 10, 10, 40, 20);
    Select({Page->Objects().at(0)});
    for (const QString &text : {QStringLiteral("#QV3 clipboard#"), Head, Head + QStringLiteral("  \r\n<!-- -->")}) {
        // Each round moves the selection to the page, so the memo has to be selected again for the
        // next check to mean anything.
        Select({Page->Objects().at(0)});
        EXPECT_EQ(Clip->PasteText(text), 0);
        EXPECT_EQ(Names(Page), QStringList{"Memo1"});
        EXPECT_EQ(SelectedNames(), QStringList{"Page1"});
    }
    // Text without the marker is no clipboard text of ours: nothing happens.
    Select({Page->Objects().at(0)});
    // The result is 0 here too, but the selection tells the cases apart: without the marker it
    // stays on the memo, with it the page gets selected.
    EXPECT_EQ(Clip->PasteText(QStringLiteral("<TqvxMemoView Name=\"X\"/>")), 0);
    EXPECT_EQ(SelectedNames(), QStringList{"Memo1"});
}

TEST_F(ClipboardTest, APastedSubreportComesWithoutThePageOfTheCopiedOne)
{
    auto *printed = NewComponent<TqvxReportPage>(Report.get());
    printed->SetName(QStringLiteral("Page2"));
    auto *sub = View<TqvxSubreport>(nullptr, QStringLiteral("Subreport1"), 10, 10, 100, 50);
    sub->SetPage(printed);
    Select({sub});
    const QString text = Clip->CopyText();
    // The copied text does name the page, so the null page checked below is the work of the paste
    // and not of an incomplete copy.
    ASSERT_TRUE(text.contains(QStringLiteral("Page=\"Page2\"")));

    EXPECT_EQ(Clip->PasteText(text), 1);
    auto *pasted = dynamic_cast<TqvxSubreport *>(Page->Objects().at(1));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Page(), nullptr);
    EXPECT_EQ(sub->Page(), printed);
    // The link runs both ways, and the page can point back at one subreport. It must still be the
    // original after the paste.
    EXPECT_EQ(printed->SubReport(), sub);
}

TEST_F(ClipboardTest, PicturesTravelAsTheirIndexInTheDesignersCache)
{
    TqvxPictureCache cache;
    Clip->SetPictureCache(&cache);
    auto *picture = View<TqvxPictureView>(nullptr, QStringLiteral("Picture1"), 10, 10, 40, 40);
    auto graphic = std::make_unique<TBitmap>();
    // The bitmap needs a size, since an empty graphic could not be told from a lost one in the
    // checks below.
    graphic->SetSize(4, 4);
    picture->Picture()->TakeGraphic(std::move(graphic));
    Select({picture});
    const QString text = Clip->CopyText();
    EXPECT_EQ(cache.Count(), 1);
    // Indexes count from 1: the first picture in the cache has index 1 while the cache holds one
    // entry.
    EXPECT_TRUE(text.contains(QStringLiteral("ImageIndex=\"1\""))) << text.toStdString();
    // Writing an index in place of the picture must not stick to the copied view: afterwards it is
    // still set to store the picture itself.
    EXPECT_TRUE(picture->IsPictureStored);
    EXPECT_FALSE(picture->IsImageIndexStored);

    EXPECT_EQ(Clip->PasteText(text), 1);
    auto *pasted = dynamic_cast<TqvxPictureView *>(Page->Objects().at(1));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted->Picture()->Graphic(), nullptr);
    EXPECT_FALSE(pasted->Picture()->Graphic()->Empty());

    // Another designer's index finds nothing here.
    TqvxPictureCache empty;
    Clip->SetPictureCache(&empty);
    // An index with no entry in the cache does not fail the paste. The view is still made and
    // counted, but without an image.
    EXPECT_EQ(Clip->PasteText(text), 1);
    auto *lost = dynamic_cast<TqvxPictureView *>(Page->Objects().at(2));
    ASSERT_NE(lost, nullptr);
    // Both a missing graphic and an empty one count as no picture.
    EXPECT_TRUE(!lost->Picture()->Graphic() || lost->Picture()->Graphic()->Empty());
}

} // namespace
