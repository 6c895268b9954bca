// Prepared pages drawn back on screen, on the recording canvas and on paper, and the object under
// the mouse: hit rectangles, enter and leave, hyperlinks, written-back changes and drill-down.
#include "test_qvxPreview_support.h"

#include "QtPrinterBackend.h"
#include "RecordingPaintDevice.h"
#include "ScriptedDialogs.h"
#include "StubEngine.h"
#include "StringList.h"
#include "qvxPreview.h"
#include "qvxPrinter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

using namespace qvxtest;

namespace {

// Fills the image before each drawing, so a pixel that is still grey afterwards shows that the
// page left that spot alone.
constexpr QRgb grey = 0xFF808080;

// TColor keeps red in its lowest byte and blue in the third, the reverse of QRgb. For example
// 0xFF0000 becomes qRgb(0, 0, 255), which is pure blue.
QRgb Rgb(TColor Color)
{
    return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

// Offsets are zero, so a pixel position in the result is the paper position times Scale, with the
// margins included. The clip has to be set before DrawPage, which decides from it which objects
// are worth drawing.
QImage DrawOnImage(TqvxPreviewPages &Store, int Index, Extended Scale, const QRect &Clip = QRect())
{
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(grey);
    QPainter painter(&image);
    // A null rectangle stands for no clipping at all, not for an empty clip that would hide
    // everything.
    if (!Clip.isNull())
        painter.setClipRect(Clip);
    Store.DrawPage(Index, &painter, Scale, Scale, 0, 0);
    return image;
}

// Draws the page on a recording device instead of pixels and returns its text runs in recorded
// order, so a test can tell both which objects were drawn and in which sequence.
QStringList RecordedTexts(TqvxPreviewPages &Store, int Index)
{
    TRecordingPaintDevice device(QSize(400, 400));
    {
        // The painter lives in its own scope so that painting has ended before the recorded runs
        // are read.
        QPainter painter(&device);
        Store.DrawPage(Index, &painter, 1, 1, 0, 0);
    }
    QStringList texts;
    for (const TRecordingPaintDevice::TTextRun &run : device.TextRuns())
        texts << run.Text;
    return texts;
}

// Returns the first memo on the built page whose text matches exactly, or nullptr. The pointer
// belongs to the page, so look it up again after anything that rewrites the page instead of
// keeping it.
TqvxMemoView *BuiltText(TqvxPreviewPages &Store, int Index, const QString &Text)
{
    for (TqvxComponent *c : Store.GetPage(Index)->AllObjects())
        if (auto *memo = dynamic_cast<TqvxMemoView *>(c); memo && memo->Text() == Text)
            return memo;
    return nullptr;
}

// Two pages of a mirrored yellow page, each with a blue box at the printable corner and one
// that reaches over the paper's right edge.
struct ColouredPages : PreviewReport
{
    ColouredPages()
    {
        Page->SetColor(previewYellow);
        // Needs unequal side margins to be visible: with 10 mm left and 20 mm right, the second
        // page is drawn with 20 mm left and 10 mm right.
        Page->SetMirrorMargins(true);
        for (int i = 0; i < 2; ++i) {
            NewPage();
            AddText(QString(), 0, 0, 40, 20, [](TqvxMemoView *m) { m->SetColor(previewBlue); });
            // With the 37.8 px left margin this box covers about x 368 to 408, while the paper
            // ends at 377. Its visible part therefore lies wholly in the right margin of the first
            // page.
            AddText(QString(), 330, 40, 40, 20, [](TqvxMemoView *m) { m->SetColor(previewBlue); });
        }
        Finish();
    }
};

} // namespace

TEST(PreviewPagesDraw, ColoursLandOnHandComputedPixels)
{
    ColouredPages pages;
    struct Case
    {
        int Index;
        Extended Scale;
        int X, Y;
        TColor Expected; // clNone: the canvas's own grey stays
        const char *What;
    };
    // The 20 mm right margin begins near x 302 (377.9 - 75.6), so the probes at 290 and 310 lie on
    // either side of it. At scale 1.5 the first box ends near y 58 (28.35 + 30), which is why y 70
    // already shows the page colour.
    const Case cases[] = {
        // Scale 1: left margin 10 mm = 37.8 px, top 5 mm = 18.9 px.
        {0, 1, 36, 25, clNone, "left margin is not painted"},
        {0, 1, 40, 45, previewYellow, "page colour inside the margins"},
        {0, 1, 50, 25, previewBlue, "box at the printable corner"},
        {0, 1, 290, 25, previewYellow, "page colour up to the right margin"},
        {0, 1, 310, 25, clNone, "right margin (20 mm) is not painted"},
        {0, 1, 372, 65, previewBlue, "box over the right margin, inside the paper"},
        {0, 1, 380, 65, clNone, "clipped at the paper's edge (377)"},
        // Scale 1.5: the corner moves to 57, 28.
        {0, 1.5L, 54, 40, clNone, "left margin at 1.5"},
        {0, 1.5L, 60, 40, previewBlue, "box at 1.5"},
        {0, 1.5L, 60, 70, previewYellow, "page colour at 1.5"},
        // The second page of a mirrored page: the margins change sides (left 20 mm = 75.6 px).
        {1, 1, 50, 25, clNone, "mirrored left margin"},
        {1, 1, 80, 25, previewBlue, "mirrored box"},
    };
    for (const Case &c : cases) {
        const QImage image = DrawOnImage(*pages.Store, c.Index, c.Scale);
        // clNone is a marker in this table and not a colour to convert, so it must be caught
        // before Rgb sees it.
        const QRgb expected = c.Expected == clNone ? grey : Rgb(c.Expected);
        EXPECT_EQ(image.pixel(c.X, c.Y), expected) << c.What;
    }
    // The swap is undone: the source page and the built page keep their margins.
    EXPECT_EQ(pages.Store->GetPage(1)->LeftMargin(), 10);
    EXPECT_EQ(pages.Store->GetPage(1)->RightMargin(), 20);
}

TEST(PreviewPagesDraw, ObjectsWithinTwentyPixelsOfTheVisiblePartAreDrawn)
{
    PreviewReport pages;
    pages.NewPage();
    // Absolute x: 38 + 72 = 110 (10 px beyond a clip ending at 100) and 38 + 92 = 130 (30 px).
    pages.AddText(QStringLiteral("near"), 72, 0, 30, 20);
    pages.AddText(QStringLiteral("far"), 92, 40, 30, 20);
    pages.Finish();
    // The picture itself is not looked at. The drawing is done for the trace it leaves in each
    // object's FCanvas.
    DrawOnImage(*pages.Store, 0, 1, QRect(0, 0, 100, 100));
    ASSERT_NE(BuiltText(*pages.Store, 0, QStringLiteral("near")), nullptr);
    // A canvas that is set means the object was drawn. These checks must come before
    // RecordedTexts, which draws both objects.
    EXPECT_NE(BuiltText(*pages.Store, 0, QStringLiteral("near"))->FCanvas, nullptr);
    EXPECT_EQ(BuiltText(*pages.Store, 0, QStringLiteral("far"))->FCanvas, nullptr);
    // The recording canvas draws everything, whatever its size.
    EXPECT_EQ(RecordedTexts(*pages.Store, 0), (QStringList{QStringLiteral("near"), QStringLiteral("far")}));
}

// The same prepared page is drawn twice, on the recording device as the screen and through a PDF
// printer as paper. Each memo lacks the flag of one target, so exactly one text may appear on
// each.
TEST(PreviewPagesDraw, VisibilityDecidesBetweenScreenAndPaper)
{
    PreviewReport pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("ScreenOnly"), 0, 0, 150, 20,
                  [](TqvxMemoView *m) { m->SetVisibility(TqvxVisibilityTypes{vsPreview, vsExport}); });
    pages.AddText(QStringLiteral("PaperOnly"), 0, 30, 150, 20,
                  [](TqvxMemoView *m) { m->SetVisibility(TqvxVisibilityTypes{vsExport, vsPrint}); });
    pages.Finish();
    EXPECT_EQ(RecordedTexts(*pages.Store, 0), QStringList{QStringLiteral("ScreenOnly")});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The printer list lives in this scope so that the document is ended and the printer gone
        // before the PDF is opened for reading.
        TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
        TqvxCustomPrinter &printer = *list.Printer();
        printer.SetFileName(file);
        printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
        printer.BeginDoc();
        printer.BeginPage();
        QPainter *painter = printer.Canvas().Painter();
        ASSERT_NE(painter, nullptr);
        // If the painter did not count as a printer canvas, the drawing below would follow the
        // screen rules and the test would prove nothing about paper.
        ASSERT_TRUE(IsPrinterCanvas(*painter));
        // Page coordinates count 96 to the inch, so the scale is the device's resolution over 96:
        // a device of 1200 dots per inch gives 12.5.
        const Extended scale = Extended(painter->device()->logicalDpiX()) / 96;
        pages.Store->DrawPage(0, painter, scale, scale, 0, 0);
        printer.EndPage();
        printer.EndDoc();
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 1);
    // An empty rectangle asks Poppler for the text of the whole page.
    const QString text = document->page(0)->text(QRectF());
    EXPECT_TRUE(text.contains(QStringLiteral("PaperOnly"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("ScreenOnly"))) << text.toStdString();
}

namespace {

// A preview over the pages, as the hit test finds it through the report.
struct ClickablePages : PreviewReport
{
    // Call it once the pages and their objects are complete, since it finishes the store. The
    // preview is attached to the report before Init, and the At calls come after.
    void Show()
    {
        Finish();
        Preview = std::make_unique<TqvxPreview>();
        Preview->resize(800, 600);
        Report.SetPreview(Preview.get());
        Preview->Init(&Report, Store);
    }

    // A mouse event at the printable point (X, Y) of page Index at scale 1.
    void At(int Index, int X, int Y, TqvxMouseIntEvents Event, Qt::MouseButton Button = Qt::LeftButton)
    {
        // Reset before every event, so a pointing hand seen afterwards was set by this event and
        // not left over from an earlier one.
        Cursor = Qt::OpenHandCursor;
        // Margins at scale 1: 10 mm and 5 mm round to 38 and 19.
        Store->ObjectOver(Index, X + 38, Y + 19, Button, {}, 1, 0, 0, Cursor, Event);
    }

    // As a member of the derived struct it is destroyed before the members of PreviewReport.
    std::unique_ptr<TqvxPreview> Preview;
    Qt::CursorShape Cursor = Qt::OpenHandCursor;
};

} // namespace

TEST(PreviewPagesObjectOver, HitRectanglesAreRoundedScaledEdgesLeftAndTopInclusive)
{
    ClickablePages pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("box"), 10, 4, 20, 10);
    pages.Show();
    // Scale 1.5 and offsets (7, 3): the printable corner is round(7 + 56.69) = 64, round(3 + 28.35) = 31,
    // so the box spans x 79 .. 108 and y 37 .. 51.
    struct Case
    {
        int X, Y;
        bool Hit;
    };
    // Left is 64 + 10 * 1.5 = 79 and the width 30, so 108 is the last column inside and 109 the
    // first outside. Top is 31 + 4 * 1.5 = 37 and the height 15, so 51 is inside and 52 outside.
    const Case cases[] = {{79, 37, true}, {78, 37, false}, {79, 36, false}, {108, 51, true},
                          {109, 40, false}, {90, 52, false}, {95, 45, true}};
    for (const Case &c : cases) {
        // Forgets the object hit by the previous case, so each result depends on its own move
        // alone.
        pages.Store->FLastObjectOver = nullptr;
        Qt::CursorShape cursor = Qt::OpenHandCursor;
        // Called directly because At is fixed to scale 1 and zero offsets.
        pages.Store->ObjectOver(0, c.X, c.Y, Qt::LeftButton, {}, 1.5L, 7, 3, cursor, meMouseMove);
        EXPECT_EQ(pages.Store->FLastObjectOver.Get() != nullptr, c.Hit) << c.X << "," << c.Y;
    }
}

// The store remembers the last object between calls and reports only changes. Moving from 10 to 12
// stays in the first box and logs nothing, 110 leaves it before entering the second, 300 leaves
// the second, and 301 finds nothing left to leave.
TEST(PreviewPagesObjectOver, MouseEntersAndLeavesInPairs)
{
    ClickablePages pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("first"), 0, 0, 50, 20);
    pages.AddText(QStringLiteral("second"), 100, 0, 50, 20);
    pages.Show();
    QStringList log;
    pages.Report.OnMouseEnter = [&](TqvxView *v) { log << QStringLiteral("enter ") + dynamic_cast<TqvxMemoView *>(v)->Text(); };
    pages.Report.OnMouseLeave = [&](TqvxView *v) { log << QStringLiteral("leave ") + dynamic_cast<TqvxMemoView *>(v)->Text(); };
    pages.At(0, 10, 10, meMouseMove);
    pages.At(0, 12, 10, meMouseMove);
    pages.At(0, 110, 10, meMouseMove);
    pages.At(0, 300, 10, meMouseMove);
    pages.At(0, 301, 10, meMouseMove);
    EXPECT_EQ(log, (QStringList{QStringLiteral("enter first"), QStringLiteral("leave first"), QStringLiteral("enter second"),
                                QStringLiteral("leave second")}));
}

TEST(PreviewPagesObjectOver, LinksGoToPagesAndAnchorsAndBadTargetsDoNothing)
{
    ClickablePages pages;
    for (int i = 0; i < 4; ++i) {
        pages.NewPage();
        if (i == 2)
            pages.Store->AddAnchor(QStringLiteral("Chapter"));
    }
    // The inner lambda captures by copy, so Kind and Value remain valid after link has returned.
    const auto link = [&](TqvxHyperlinkKind Kind, const QString &Value) {
        return [=](TqvxMemoView *m) {
            m->Hyperlink()->SetKind(Kind);
            m->Hyperlink()->SetValue(Value);
        };
    };
    // The links belong on the first page, but were left until now so that all four pages and the
    // anchor exist already.
    pages.Store->CurPage = 0;
    pages.AddText(QStringLiteral("three"), 0, 0, 50, 20, link(hkPageNumber, QStringLiteral("3")));
    pages.AddText(QStringLiteral("zero"), 0, 30, 50, 20, link(hkPageNumber, QStringLiteral("0")));
    pages.AddText(QStringLiteral("nine"), 0, 60, 50, 20, link(hkPageNumber, QStringLiteral("9")));
    pages.AddText(QStringLiteral("word"), 0, 90, 50, 20, link(hkPageNumber, QStringLiteral("x")));
    pages.AddText(QStringLiteral("anchor"), 0, 120, 50, 20, link(hkAnchor, QStringLiteral("chapter")));
    pages.AddText(QStringLiteral("unknown"), 0, 150, 50, 20, link(hkAnchor, QStringLiteral("Appendix")));
    pages.Show();
    ASSERT_EQ(pages.Preview->PageCount(), 4);

    struct Case
    {
        int Y;
        int ExpectedPage;
    };
    // The texts are 30 apart and each probe falls 10 below a top. Value 3 leads to page 3, and so
    // does "chapter", because the anchor was added at index 2 and is found regardless of case.
    // Page 0, page 9, a word and an unknown anchor leave the preview on page 1.
    const Case cases[] = {{10, 3}, {40, 1}, {70, 1}, {100, 1}, {130, 3}, {160, 1}};
    for (const Case &c : cases) {
        // Starting from page 1 each time makes a link that does nothing distinguishable from one
        // that jumps.
        pages.Preview->SetPageNo(1);
        pages.At(0, 10, c.Y, meMouseMove);
        // The hand appears over every link, even one whose target does not exist; the target only
        // matters on the click.
        EXPECT_EQ(pages.Cursor, Qt::PointingHandCursor) << c.Y;
        pages.At(0, 10, c.Y, meClick);
        EXPECT_EQ(pages.Preview->PageNo(), c.ExpectedPage) << c.Y;
    }
}

TEST(PreviewPagesObjectOver, WebLinksOpenAndOtherLinksAskFirst)
{
    ClickablePages pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("web"), 0, 0, 50, 20, [](TqvxMemoView *m) { m->Hyperlink()->SetValue(QStringLiteral("https://example.org/a")); });
    pages.AddText(QStringLiteral("file"), 0, 30, 50, 20, [](TqvxMemoView *m) { m->Hyperlink()->SetValue(QStringLiteral("file:///bin/sh")); });
    pages.Show();
    // Must exist before the first click, because the calls it records are the evidence for both
    // links.
    ScriptedDialogs dialogs;
    pages.At(0, 10, 10, meClick);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls()[0].Kind, TUICallKind::OpenUrl);
    EXPECT_EQ(dialogs.Calls()[0].Url, QUrl(QStringLiteral("https://example.org/a")));

    // The answer is prepared before the click that asks for it. After a No the message is the last
    // call recorded, so the file link was not opened.
    dialogs.Message(mrNo);
    pages.At(0, 10, 40, meClick);
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls()[1].Kind, TUICallKind::Message);
}

TEST(PreviewPagesObjectOver, ClickHandlersThatModifyTheObjectWriteThePageBack)
{
    ClickablePages pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("before"), 0, 0, 50, 20);
    pages.Show();
    int clicks = 0;
    pages.Report.OnClickObject = [&](TqvxView *v, Qt::MouseButton, Qt::KeyboardModifiers, bool &Modified) {
        ++clicks;
        dynamic_cast<TqvxMemoView *>(v)->SetText(QStringLiteral("after"));
        // This flag is what has the changed object written back into the prepared page. The
        // lookups below then find the new text and no longer the old one.
        Modified = true;
    };
    pages.At(0, 10, 10, meClick);
    EXPECT_EQ(clicks, 1);
    // The store also lets go of the object under the mouse, so no pointer to it is kept after the
    // page was written back.
    EXPECT_EQ(pages.Store->FLastObjectOver.Get(), nullptr);
    EXPECT_NE(BuiltText(*pages.Store, 0, QStringLiteral("after")), nullptr);
    EXPECT_EQ(BuiltText(*pages.Store, 0, QStringLiteral("before")), nullptr);
}

TEST(PreviewPagesObjectOver, LeftClickTogglesADrillGroupAfterTheClickHasReturned)
{
    // A report made without an engine: the rebuild runs nothing.
    const auto engineClass = EngineClass();
    // The engine class is a global setting, so it is cleared just for the construction of this
    // report and put back straight afterwards for the tests that follow.
    EngineClass() = nullptr;
    ClickablePages pages;
    EngineClass() = engineClass;
    auto *header = NewComponent<TqvxGroupHeader>(pages.Page);
    header->SetName(QStringLiteral("GroupHeader1"));
    header->SetHeight(20);
    header->SetDrillDown(true);
    auto *caption = NewComponent<TqvxMemoView>(header);
    caption->SetName(QStringLiteral("Memo2"));
    caption->SetBounds(0, 0, 100, 20);
    pages.NewPage();
    // Position, drill name and caption are set on the source objects after the page was opened and
    // just before AddObject, the way a run fills a band before placing it. The drill name is the
    // key that the click later puts into DrillState.
    header->SetTop(0);
    header->SetDrillName(QStringLiteral("Group 7"));
    caption->SetText(QStringLiteral("Group 7"));
    pages.Store->AddObject(header);
    pages.Show();

    // The right button does not toggle the group, yet the cursor still shows that the header can
    // be clicked.
    pages.At(0, 10, 10, meClick, Qt::RightButton);
    EXPECT_EQ(pages.Report.DrillState()->GetCount(), 0);
    EXPECT_EQ(pages.Cursor, Qt::PointingHandCursor);

    pages.At(0, 10, 10, meClick);
    ASSERT_EQ(pages.Report.DrillState()->GetCount(), 1);
    EXPECT_EQ(pages.Report.DrillState()->Get(0), QStringLiteral("Group 7"));
    // The rebuild is queued: the pages under the click are still there.
    EXPECT_EQ(pages.Store->Count(), 1);
    // Runs the queued rebuild. Until this call the clicked page must stay alive, because the click
    // is still working with its objects.
    QCoreApplication::processEvents();
    // Without an engine the rebuild leaves the store empty: it did run, once the click was over.
    EXPECT_EQ(pages.Store->Count(), 0);
    EXPECT_FALSE(pages.Preview->Locked());
}

// With a single page the valid index is 0, so -1 and 1 are the nearest ones outside on either
// side. Both must return without touching the remembered object.
TEST(PreviewPagesObjectOver, NothingHappensOutsideThePages)
{
    ClickablePages pages;
    pages.NewPage();
    pages.AddText(QStringLiteral("x"), 0, 0, 50, 20);
    pages.Show();
    pages.At(-1, 10, 10, meClick);
    pages.At(1, 10, 10, meClick);
    EXPECT_EQ(pages.Store->FLastObjectOver.Get(), nullptr);
}

TEST(PreviewPagesObjectOver, NothingHappensWhileTheEngineRuns)
{
    const auto engineClass = EngineClass();
    // Gives the report a stub engine during construction, so that Engine() is not null and its
    // Running flag can be switched by hand.
    EngineClass() = [](TqvxReport *AReport) { return std::make_unique<TStubEngine>(AReport); };
    ClickablePages pages;
    EngineClass() = engineClass;
    pages.NewPage();
    pages.AddText(QStringLiteral("x"), 0, 0, 50, 20, [](TqvxMemoView *m) { m->Hyperlink()->SetKind(hkPageNumber); });
    pages.Show();
    int clicks = 0;
    pages.Report.OnClickObject = [&](TqvxView *, Qt::MouseButton, Qt::KeyboardModifiers, bool &) { ++clicks; };
    ASSERT_NE(pages.Report.Engine(), nullptr);
    // The same click is sent twice and only this flag differs. While it is set, neither the
    // handler is called nor an object remembered; once cleared, the click counts.
    pages.Report.Engine()->Running = true;
    pages.At(0, 10, 10, meClick);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pages.Store->FLastObjectOver.Get(), nullptr);
    pages.Report.Engine()->Running = false;
    pages.At(0, 10, 10, meClick);
    EXPECT_EQ(clicks, 1);
}

TEST(PreviewPagesObjectOver, ScriptHandlersCountEntersAndLeaves)
{
    ClickablePages pages;
    // Handlers are the template's: the prepared objects take them from their source.
    pages.Memo->OnMouseEnter = QStringLiteral("Enter");
    // Both handler names are set on the source memo before any text is added from it, and they
    // refer to the procedures in the script below.
    pages.Memo->OnMouseLeave = QStringLiteral("Leave");
    pages.NewPage();
    pages.AddText(QStringLiteral("first"), 0, 0, 50, 20);
    pages.AddText(QStringLiteral("second"), 100, 0, 50, 20);
    pages.Show();
    pages.Report.SetScriptText({QStringLiteral("var Entered, Left: Integer;"),
                                QStringLiteral("procedure Enter(Sender: Variant; var Refresh: Boolean); begin Entered := Entered + 1; end;"),
                                QStringLiteral("procedure Leave(Sender: Variant; var Refresh: Boolean); begin Left := Left + 1; end;"),
                                QStringLiteral("begin end.")});
    // The script text must be set before this call, and the call must succeed before the first
    // move, since the handlers and the counters live in the script.
    ASSERT_TRUE(pages.Report.PrepareScript()) << pages.Report.Errors().join(QLatin1Char('\n')).toStdString();
    struct Step
    {
        int X;
        int Entered, Left;
    };
    // Counts are running totals. X 10 enters the first box and 20 stays inside it, 110 leaves it
    // and enters the second, 300 leaves that one, 310 changes nothing, and the return to 10 enters
    // the first box again, giving 3 and 2.
    const Step steps[] = {{10, 1, 0}, {20, 1, 0}, {110, 2, 1}, {300, 2, 2}, {310, 2, 2}, {10, 3, 2}};
    for (const Step &s : steps) {
        pages.At(0, s.X, 10, meMouseMove);
        // Calc reads the script's own variables, so the counts show that the procedures really ran
        // and not merely that an event was raised.
        EXPECT_EQ(pages.Report.Calc(QStringLiteral("Entered")).AsInteger(), s.Entered) << s.X;
        EXPECT_EQ(pages.Report.Calc(QStringLiteral("Left")).AsInteger(), s.Left) << s.X;
    }
}
