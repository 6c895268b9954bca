// The rich-text object: what a template keeps of it, expressions in its text, its height, the
// split of a long text over pages, the text flowing into a second object, data fields, drawing
// in pixels, on the preview's recording device and in a PDF read back with poppler, scripts.
#include "richtext/qvxRich.h"

#include "../../engine/EngineFixture.h"
#include "ClassRegistry.h"
#include "Components.h"
#include "QtPrinterBackend.h"
#include "RecordingPaintDevice.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "od_iinterpreter.h"
#include "qvxClass_registry.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"
#include "qvxPrinter.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <cmath>
#include <memory>

namespace {

// Wraps Body in a complete RTF document. The colour table starts with an empty entry, so \cf1 is
// the red one, and \fs20 sets 10 points because RTF counts font sizes in half points. The space
// after \fs20 ends that control word; without it, a body starting with a digit would run into the
// number.
QByteArray Rtf(const QByteArray &Body)
{
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;}\\fs20 "
           + Body + "}";
}

QString PlainOf(TqvxRichView *View)
{
    return View->RichEdit()->Document()->toPlainText();
}

// A data set of one record: values by field name, and a blob field holding bytes.
class RichTestDataSet : public TqvxUserDataSet
{
public:
    explicit RichTestDataSet(TComponent *AOwner) : TqvxUserDataSet(AOwner) {}
    // A name missing from Values gives Null rather than an unset Variant, so a field that was
    // never filled reads as a null field.
    Variant GetValue(const QString &Index) override { return Values.value(Index, Variant::Null()); }
    // The field's name alone decides whether a test goes through AssignBlobTo or GetValue: "Blob"
    // takes the first way, all other names the second.
    bool IsBlobField(const QString &Index) override { return Index == QLatin1String("Blob"); }
    // The field name is ignored: whichever blob is asked for, the bytes now in Blob are written.
    void AssignBlobTo(const QString &, QIODevice &Stream) override { Stream.write(Blob); }
    QHash<QString, Variant> Values;
    QByteArray Blob;
};

// Builds the smallest tree a rich object needs, report, page, band and object, anew for each test.
// Only the report is held by a smart pointer. FView is a plain pointer into that tree, is never
// deleted here, and must not be used after FReport is gone.
class RichViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<TqvxReport>(nullptr);
        FReport->AfterConstruction();
        // The tests read what went wrong from the Errors() list, so the report is set to silent
        // mode before anything can fail.
        FReport->EngineOptions()->SetNewSilentMode(simSilent);
        auto *page = NewComponent<TqvxReportPage>(FReport.get());
        page->SetName(QStringLiteral("Page1"));
        auto *band = NewComponent<TqvxMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 20, 700, 100);
        FView = NewComponent<TqvxRichView>(band);
        FView->SetName(QStringLiteral("Rich1"));
        FView->SetBounds(10, 0, 300, 100);
    }
    // Replaces the whole text of the object. Body is only the inner part of an RTF document, as
    // Rtf() adds the header with the fonts and the red colour.
    void SetText(const QByteArray &Body) { FView->RichEdit()->LoadFromBytes(Rtf(Body)); }

    std::unique_ptr<TqvxReport> FReport;
    TqvxRichView *FView = nullptr;
};

} // namespace

// Checks the defaults first, then streams the object twice, once as created and once with changed
// properties, and reads the second result into a fresh object.
TEST_F(RichViewTest, ANewObjectAndWhatATemplateKeepsOfIt)
{
    EXPECT_TRUE(FView->AllowExpressions());
    EXPECT_EQ(FView->ExpressionDelimiters(), QStringLiteral("[,]"));
    EXPECT_EQ(FView->GapX(), 2);
    EXPECT_EQ(FView->GapY(), 1);
    EXPECT_TRUE(FView->Wysiwyg());
    EXPECT_EQ(FView->StretchMode(), smDontStretch);
    EXPECT_EQ(FView->GetDescription(), qvxResourceText(QStringLiteral("obRich")));

    SetText("\\b bold\\b0  and \\cf1 red\\cf0\\par second");
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = FReport.get();
    QString xml = serializer.ObjToXML(FView);
    // The text as the control streams it, GapX and GapY always, the delimiters only when changed.
    EXPECT_TRUE(xml.contains(QStringLiteral("PropData=\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("GapX=\"2\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("GapY=\"1\""))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("ExpressionDelimiters"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("Wysiwyg"))) << xml.toStdString();
    // The three values differ from the defaults checked above, so the copy can match them only if
    // they were really written and read.
    FView->SetExpressionDelimiters(QStringLiteral("<%,%>"));
    FView->SetWysiwyg(false);
    FView->SetGapX(4);
    xml = serializer.ObjToXML(FView);
    // The angle brackets must be escaped inside an XML attribute. The numeric and the named form
    // mean the same to a reader, so either is accepted.
    EXPECT_TRUE(xml.contains(QStringLiteral("ExpressionDelimiters=\"&#60;%,%&#62;\"")) || xml.contains(QStringLiteral("ExpressionDelimiters=\"&lt;%,%&gt;\"")))
        << xml.toStdString();

    TqvxRichView copy(nullptr);
    copy.AfterConstruction();
    serializer.XMLToObj(xml, &copy);
    EXPECT_EQ(copy.ExpressionDelimiters(), QStringLiteral("<%,%>"));
    EXPECT_FALSE(copy.Wysiwyg());
    EXPECT_EQ(copy.GapX(), 4);
    EXPECT_EQ(copy.RichEdit()->Document()->toPlainText(), QStringLiteral("bold and red\nsecond"));
    // The plain text above would not show a lost bold or colour, so both documents are also
    // written out as RTF and compared.
    EXPECT_EQ(WriteRtf(*copy.RichEdit()->Document()), WriteRtf(*FView->RichEdit()->Document()));
}

// Streams a good object, swaps the value of its PropData for a broken one and reads the result
// into an object that already holds text.
TEST_F(RichViewTest, UnreadableTextGivesAnEmptyObjectAndAnError)
{
    SetText("before");
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = FReport.get();
    QString xml = serializer.ObjToXML(FView);
    // The binary value announces more bytes than the stream holds.
    const qsizetype at = xml.indexOf(QStringLiteral("PropData=\"")) + 10;
    // The name, the equals sign and the opening quote are 10 characters, so "at" is the first
    // character of the value and "end" its closing quote; end - at is the length to replace.
    const qsizetype end = xml.indexOf(QLatin1Char('"'), at);
    xml.replace(at, end - at, QStringLiteral("0852696368456469740AFFFFFF0F7B5C72"));
    TqvxRichView loaded(nullptr);
    loaded.AfterConstruction();
    loaded.SetName(QStringLiteral("Rich2"));
    // Text is loaded beforehand so that an empty document at the end shows that the failed reading
    // cleared it, not that it was empty all along.
    loaded.RichEdit()->LoadFromBytes(Rtf("old"));
    serializer.XMLToObj(xml, &loaded);
    EXPECT_TRUE(loaded.RichEdit()->Document()->isEmpty());
    // One damaged property must give one message, and the name in it is the only hint to which
    // object of a template was hit.
    ASSERT_EQ(serializer.Errors().size(), 1);
    EXPECT_TRUE(serializer.Errors().first().contains(QStringLiteral("Rich2"))) << serializer.Errors().first().toStdString();
}

// Templates written by the platform close the property list of "PropData" with its end byte
// (00); other bytes after the text end the reading with an error. Neither costs the text that
// was read whole before them, and neither is told to the author: only an object whose text
// itself cannot be read comes out empty, with one error that names it.
TEST_F(RichViewTest, PropDataEndingInListEndKeepsTheTextThatWasRead)
{
    SetText("\\b kept\\b0  text");
    FReport->SetName(QStringLiteral("Report"));
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    // The whole report is saved, not the object alone, so that each case below goes through the
    // same loading as a template and its errors arrive in the report's own list.
    FReport->SaveToStream(&saved);
    const QByteArray xml = saved.data();
    const qsizetype at = xml.indexOf("PropData=\"") + 10;
    const qsizetype end = xml.indexOf('"', at);
    // If the attribute were not found, indexOf would give -1 and "at" would be 9, so this stops
    // the test before a wrong part of the XML is cut out.
    ASSERT_GT(at, 10);
    const QByteArray hex = xml.mid(at, end - at);
    // Each case is the value as written with hex digits added or removed; two digits make one
    // byte. The last case drops 8 digits, which is 4 bytes, and so is the only one that reaches
    // into the text itself.
    const struct
    {
        const char *Case;
        QByteArray PropData;
        bool Kept;
    } cases[] = {
        {"as written", hex, true},
        {"closed by the list's end", hex + "00", true},
        {"end, then more bytes", hex + "00FF01", true},
        {"an unreadable name after the text", hex + "FF", true},
        {"a second property cut short", hex + "0454657374", true},
        {"the text cut short", hex.left(hex.size() - 8), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // Each case starts from an untouched copy of the XML, because "at" and "end" are positions
        // in the original and a replacement of another length would shift what follows.
        QByteArray changed = xml;
        changed.replace(at, end - at, c.PropData);
        QBuffer buffer(&changed);
        buffer.open(QIODevice::ReadOnly);
        TqvxReport copy(nullptr);
        copy.AfterConstruction();
        copy.EngineOptions()->SetNewSilentMode(simSilent);
        copy.LoadFromStream(&buffer);
        auto *loaded = dynamic_cast<TqvxRichView *>(copy.FindObject(QStringLiteral("Rich1")));
        ASSERT_NE(loaded, nullptr);
        // A kept text must come with an empty error list, since a complaint about the trailing
        // bytes would reach the author for a text that was read in full.
        if (c.Kept) {
            EXPECT_EQ(PlainOf(loaded), QStringLiteral("kept text"));
            EXPECT_TRUE(copy.Errors().isEmpty()) << copy.Errors().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(loaded->RichEdit()->Document()->isEmpty());
            ASSERT_EQ(copy.Errors().size(), 1) << copy.Errors().join(u'|').toStdString();
            EXPECT_TRUE(copy.Errors().first().contains(QStringLiteral("Rich1"))) << copy.Errors().first().toStdString();
        }
    }
}

TEST_F(RichViewTest, ExpressionsAreReplacedByTheirValues)
{
    // The bodies write an apostrophe of the expression as two, which the loop turns back into one.
    // The bracket inside the string 'x' case must not end or start an expression, and an opening
    // bracket without a partner is left as text while the complete expression after it is still
    // evaluated.
    const struct
    {
        const char *Name;
        QByteArray Body;
        const char *Delimiters;
        bool Allow;
        const char *Expected; // plain text
    } cases[] = {
        {"a value in the text", "Total: [6 * 2] units", "[,]", true, "Total: 12 units"},
        {"two in a paragraph, the first value holding a bracket", "[''[x'] and [1 + 1]", "[,]", true, "[x and 2"},
        {"a value of several lines", "a [''one'' + #13#10 + ''two''] b", "[,]", true, "a one\ntwo b"},
        {"other delimiters", "<%6 * 2%> and [6 * 2]", "<%,%>", true, "12 and [6 * 2]"},
        {"switched off", "Total: [6 * 2]", "[,]", false, "Total: [6 * 2]"},
        {"an unclosed bracket stays", "a [b and [1 + 2]", "[,]", true, "a [b and 3"},
        {"over paragraphs", "a\\par [2 + 2]\\par b", "[,]", true, "a\n4\nb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // GetData puts the values into the text itself, so the design text is loaded again for
        // each case; otherwise a case would start from the result of the one before.
        SetText(QByteArray(c.Body).replace("''", "'"));
        FView->SetExpressionDelimiters(QString::fromLatin1(c.Delimiters));
        FView->SetAllowExpressions(c.Allow);
        FView->GetData();
        EXPECT_EQ(PlainOf(FView), QString::fromUtf8(c.Expected)) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    }
}

// Covers both kinds of value in one document: a plain one, which takes over the surrounding
// format, and one that is itself RTF, which brings its own.
TEST_F(RichViewTest, AValueTakesTheFormatAroundItAndRtfValuesKeepTheirOwn)
{
    // A plain value is bold and red like the text it stands in.
    SetText("\\b\\cf1 Total: [6 * 2]\\par next");
    FView->GetData();
    // The pointer is taken once and used again after the second SetText, so the test also relies
    // on loading to refill the same document instead of replacing it.
    TRichDocument *doc = FView->RichEdit()->Document();
    ASSERT_EQ(doc->toPlainText(), QStringLiteral("Total: 12\nnext"));
    QTextCursor c(doc);
    // A cursor reports the format of the character before it. In "Total: 12" the value starts at
    // index 7, so position 8 asks about its first digit.
    c.setPosition(8);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    // An RTF value keeps its own format and leaves no empty paragraph behind.
    SetText("Value: ['\\{\\\\rtf1 \\{\\\\i it\\}\\\\par\\}'] end\\par next");
    // The braces and backslashes of the value are escaped in the body, so the loaded text shows
    // them as plain characters and the expression is a quoted string that holds RTF. Its closing
    // \par must not push "end" onto a new line.
    FView->GetData();
    ASSERT_EQ(doc->toPlainText(), QStringLiteral("Value: it end\nnext")) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    // In "Value: it end" the italic "i" has index 7 and the "e" of "end" index 10, so positions 8
    // and 11 look at one character inside the value and one after it.
    c.setPosition(8);
    EXPECT_TRUE(c.charFormat().fontItalic());
    c.setPosition(11);
    EXPECT_FALSE(c.charFormat().fontItalic());
    EXPECT_EQ(doc->blockCount(), 2);
}

// The content of a field replaces the design text, whether it is RTF or plain and whether it comes
// as a blob or as a value. Expressions in it are evaluated as well: "plain [1 + 1]" ends as "plain
// 2".
TEST_F(RichViewTest, TheTextOfADataField)
{
    auto *ds = NewComponent<RichTestDataSet>(FReport.get());
    ds->SetName(QStringLiteral("Data"));
    FReport->DataSets()->Add(ds);
    FView->SetDataSet(ds);
    const struct
    {
        const char *Name;
        const char *Field;
        Variant Value;
        QByteArray Blob;
        const char *Expected;
        bool Bold;
    } cases[] = {
        {"RTF in a blob", "Blob", Variant(), Rtf("\\b from blob"), "from blob", true},
        {"plain text in a blob, as UTF-8", "Blob", Variant(), QByteArray("plain [1 + 1]"), "plain 2", false},
        {"plain text in a blob, in the ANSI code page", "Blob", Variant(), QByteArray("\xd6\xd0\xce\xc4"), "中文", false},
        {"RTF as the text of a field", "Memo", Variant(QString::fromLatin1(Rtf("\\b field"))), QByteArray(), "field", true},
        {"plain text of a field", "Memo", Variant(QStringLiteral("第一行\r\n第二行")), QByteArray(), "第一行\n第二行", false},
        {"a null field", "Memo", Variant::Null(), QByteArray(), "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The design text is put back before each case, so the null field has something to clear
        // and cannot pass merely because the case before left nothing.
        SetText("design text");
        FView->SetDataField(QString::fromLatin1(c.Field));
        // The data set announces just the field under test, so the list is emptied first and does
        // not grow from case to case.
        ds->Fields()->Clear();
        ds->Fields()->Add(QString::fromLatin1(c.Field));
        ds->Values.insert(QStringLiteral("Memo"), c.Value);
        ds->Blob = c.Blob;
        // If the object were not bound to the field, GetData would work on the design text and the
        // comparisons below would say nothing about the field.
        ASSERT_TRUE(FView->IsDataField());
        FView->GetData();
        EXPECT_EQ(PlainOf(FView), QString::fromUtf8(c.Expected));
        if (!FView->RichEdit()->Document()->isEmpty()) {
            // At the start of a block that is not empty the cursor reports the format of the
            // character after it, here the first one of the text. The null case has no such
            // character and is left out by the condition above.
            EXPECT_EQ(QTextCursor(FView->RichEdit()->Document()->findBlock(1)).charFormat().fontWeight() == QFont::Bold, c.Bold);
        }
    }
}

TEST_F(RichViewTest, HeightOfTheText)
{
    // No text: no height.
    FView->RichEdit()->Clear();
    // The gaps belong to a text that is there: an empty object gives exactly 0, not the 4 pixels
    // that the gaps and the extra two would make.
    EXPECT_EQ(FView->CalcHeight(), 0);
    // One line of 10 points: its height in pixels, the gaps and two.
    SetText("one line");
    const Extended one = FView->CalcHeight();
    // 10 points are 13.3 pixels at 96 dpi, and with a line spacing of about 1.15 that is 15.3; two
    // gaps of 1 and two more pixels give 19.3. The tolerance of 3 leaves room for the metrics of
    // whichever font is installed.
    EXPECT_NEAR(double(one), 10 * 96.0 / 72 * 1.15 + 2 + 2, 3);
    // Each further line adds as much; the width decides the lines.
    SetText("one\\par two\\par three");
    // The 4 fixed pixels count once per object, not once per line, so they are taken off both
    // sides before three lines are compared with one.
    EXPECT_NEAR(double(FView->CalcHeight() - 4), 3 * double(one - 4), 2);
    SetText(QByteArray("word ").repeated(200));
    const Extended wide = FView->CalcHeight();
    FView->SetWidth(150);
    const Extended narrow = FView->CalcHeight();
    // The text area shrinks from 296 to 146 pixels, about half, so the lines nearly double. Lines
    // break only between words, hence 1.7 and not 2.
    EXPECT_GT(narrow, wide * 1.7);
    // The reference device lays the text out whatever Wysiwyg says.
    FView->SetWysiwyg(false);
    EXPECT_EQ(FView->CalcHeight(), narrow);
}

TEST_F(RichViewTest, DrawsBoldAndColourInPixelsAndTextOnTheRecordingDevice)
{
    SetText("\\fs40 plain {\\b\\cf1 BOLD RED}");
    FView->SetBounds(10, 10, 300, 40);
    // The image is larger than the object on all sides, which sits at (10, 10) and is 300 x 40.
    QImage image(330, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        FView->Draw(&painter, 1, 1, 0, 0);
    }
    int red = 0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each comparison counts as 0 or 1. The limits leave out the pale pixels that
            // anti-aliasing puts at the edges of letters, and no pixel can count as both red and
            // dark.
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            dark += c.red() < 90 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 150);
    EXPECT_GT(dark, 100);
    // The red ink is to the right of the black: "BOLD RED" follows "plain".
    int firstRedX = image.width();
    // Goes through the columns from the left; the condition on firstRedX ends the outer loop once
    // the inner one has found a red pixel. White has a high red part too, so the test on green is
    // what excludes the background.
    for (int x = 0; x < image.width() && firstRedX == image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).red() > 180 && image.pixelColor(x, y).green() < 90) {
                firstRedX = x;
                break;
            }
    EXPECT_GT(firstRedX, 60);

    // The preview searches text on the recording device: the words come back with their places.
    TRecordingPaintDevice device(QSize(330, 60));
    {
        QPainter painter(&device);
        FView->Draw(&painter, 1, 1, 0, 0);
    }
    // The device may record a line in several runs, for instance where the format changes, so the
    // runs are joined before the words are looked for.
    QString all;
    for (const TRecordingPaintDevice::TTextRun &run : device.TextRuns())
        all += run.Text;
    EXPECT_TRUE(all.contains(QStringLiteral("plain"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("BOLD RED"))) << all.toStdString();
}

TEST_F(RichViewTest, OnlyTheLinesThatFitAreDrawn)
{
    SetText("first\\par second\\par third");
    // 30 pixels less two gaps of 1 leave 28, and a line takes about 15: the first line ends well
    // inside, the third at about 46. The second ends close to the limit, so nothing is asked about
    // it.
    FView->SetBounds(0, 0, 200, 30);
    // The device is much taller than the object, so a missing third line was left out by the
    // object and not cut off by the device.
    TRecordingPaintDevice device(QSize(220, 100));
    {
        QPainter painter(&device);
        FView->Draw(&painter, 1, 1, 0, 0);
    }
    QString all;
    for (const TRecordingPaintDevice::TTextRun &run : device.TextRuns())
        all += run.Text;
    EXPECT_TRUE(all.contains(QStringLiteral("first")));
    EXPECT_FALSE(all.contains(QStringLiteral("third"))) << all.toStdString();
}

// A long text is drawn from a layout of its beginning only. What is drawn must be what the
// layout of the whole text gives: the whole lines and table rows that fit, at every height, also
// where the bottom edge cuts a table, and again after the text, the width or the height changed.
namespace {

// Gives 600 paragraphs whose indent, spacing and font size change at different rhythms, so line
// heights vary and a bottom edge falls at many different places within a line. Item 7, for
// example, gets \fi240, \sb120, \sa60 and \fs34, which is 17 points.
QByteArray LongBody(bool Tables)
{
    QByteArray body;
    for (int i = 1; i <= 600; ++i) {
        body += QString::fromLatin1("\\pard\\fi%1\\sb%2\\sa%3 {\\b Item %4}: {\\cf1 shipped} {\\fs%5 this month} rose by twelve per cent"
                                    " and the amount owed is paid in full by the end of the quarter.\\par ")
                    .arg((i % 3) * 240)
                    .arg((i % 4) * 40)
                    .arg((i % 5) * 30)
                    .arg(i)
                    .arg(16 + (i % 4) * 6)
                    .toLatin1();
        // With tables, every seventh paragraph is followed by two rows. The first has a cell of
        // two paragraphs beside one that wraps, so its lines end at different heights and a cut
        // can fall inside the row.
        if (Tables && i % 7 == 0)
            body += "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx2000\\cellx4500\\pard\\intbl a\\par b\\cell long words in a cell that wrap\\cell\\row"
                    "\\trowd\\trgaph108\\cellx2000\\cellx4500\\pard\\intbl c\\cell d\\cell\\row";
    }
    return body;
}

// The object drawn as the whole text's layout draws it: the lines that end within its height.
QImage DrawnByWholeLayout(TqvxRichView *View, const QSize &Size)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TRxRichEdit *edit = View->RichEdit();
    // The layout counts 15 units to a pixel. An object 40 high with gaps of 1 has (40 - 2) * 15 =
    // 570 units for its lines.
    const qreal height = std::nearbyint((View->Height() - 2 * View->GapY()) * 15);
    // The width has to be set before the lines are asked for, because it decides where they break.
    edit->SetLayoutWidth(std::nearbyint((View->Width() - 2 * View->GapX()) * 15));
    qreal bottom = 0;
    // Finds the bottom of the last line that fits whole. The half unit absorbs rounding, so a line
    // that ends exactly at the edge still counts, and the loop stops at the first line beyond it.
    for (const TRichLine &line : edit->LayoutLines()) {
        if (line.Bottom > height + 0.5)
            break;
        bottom = line.Bottom;
    }
    // Draws from the top of the text down to that bottom, scaled back from layout units to pixels
    // and placed inside the gaps, which is where the object puts its own text.
    edit->Render(painter, double(View->AbsLeft() + View->GapX()), double(View->AbsTop() + View->GapY()), 1.0 / 15, 1.0 / 15, 0, bottom);
    return image;
}

// The object's own drawing, on a white image of the same format and size as the reference so that
// the two can be compared pixel by pixel.
QImage Drawn(TqvxRichView *View, const QSize &Size)
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    View->Draw(&painter, 1, 1, 0, 0);
    return image;
}

} // namespace

TEST_F(RichViewTest, ALongTextDrawsAsTheLayoutOfTheWholeTextDoes)
{
    const QSize size(420, 800);
    for (const bool tables : {false, true}) {
        SetText(LongBody(tables));
        // Takes 17 heights from 40 to 760 in steps of 45, so the bottom edge meets the text at
        // different points of lines, paragraph spacing and table rows. The image is 800 high and
        // holds the tallest of them.
        for (int height = 40; height <= 760; height += 45) {
            FView->SetBounds(10, 0, 380, height);
            EXPECT_EQ(Drawn(FView, size), DrawnByWholeLayout(FView, size)) << "tables " << tables << ", height " << height;
        }
        // Taller than the first part of the text laid out.
        FView->SetBounds(10, 0, 380, 5000);
        EXPECT_EQ(Drawn(FView, QSize(420, 5040)), DrawnByWholeLayout(FView, QSize(420, 5040))) << "tables " << tables << ", tall";
        // Changes of the width, of the text and of its formats are drawn.
        FView->SetBounds(10, 0, 250, 500);
        EXPECT_EQ(Drawn(FView, size), DrawnByWholeLayout(FView, size)) << "narrower";
        // The object has just been drawn, so anything it kept from that layout is now out of date.
        // Here the text changes and below only the font size, which moves the lines without
        // changing a character; a leftover layout would show in either comparison.
        FView->RichEdit()->Select(0, 4);
        FView->RichEdit()->SetSelText(QStringLiteral("A first line long enough to wrap once more in the object"));
        EXPECT_EQ(Drawn(FView, size), DrawnByWholeLayout(FView, size)) << "text replaced";
        FView->RichEdit()->Select(0, 30);
        FView->RichEdit()->SetSelFontSize(30);
        EXPECT_EQ(Drawn(FView, size), DrawnByWholeLayout(FView, size)) << "size changed";
    }
}

TEST(RichViewRegistration, ThePaletteEditorAndScriptsKnowTheObject)
{
    bool listed = false;
    // Classes are matched by the address of their class info, so the entry must refer to this very
    // class and not to one of the same name.
    for (int i = 0; i < ObjectRegistry().Count(); ++i)
        if (const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i); item && item->ClassRef == &TqvxRichView::StaticClassInfo())
            listed = item->ButtonImageIndex == 26;
    EXPECT_TRUE(listed);
    EXPECT_EQ(GetClass(u"TqvxRichView"), &TqvxRichView::StaticClassInfo());
    EXPECT_EQ(GetClass(u"TRxRichEdit"), &TRxRichEdit::StaticClassInfo());

    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *view = NewComponent<TqvxRichView>(&report);
    // The script reaches the object through this name, so it is set before the script is prepared.
    view->SetName(QStringLiteral("RichView1"));
    view->SetParent(&report);
    report.SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    report.SetScriptText(QStringList{QStringLiteral("begin"), QStringLiteral("  RichView1.RichEdit.Lines.Text := 'first' + #13#10 + 'second';"),
                                     QStringLiteral("  RichView1.RichEdit.Lines.Add('third');"), QStringLiteral("end.")});
    // The script is prepared before it is run, and a failure stops here with the messages of the
    // report.
    ASSERT_TRUE(report.PrepareScript()) << report.Errors().join(QLatin1Char('\n')).toStdString();
    report.Script()->Execute();
    EXPECT_EQ(view->RichEdit()->Document()->toPlainText(), QStringLiteral("first\nsecond\nthird"));
    // Setting Text splits the value at its line break into two lines, and Add appends the third.
    EXPECT_EQ(view->RichEdit()->Lines()->Count(), 3);
}

// ---- in a report -------------------------------------------------------------------------------

namespace {

// A long rich text in a stretching, splitting band between page header and footer.
struct TRichReport : TEngineReport
{
    TqvxRichView *Rich = nullptr;

    // The band and the object are both only 20 high in the design, so the length of the text alone
    // makes them grow. The band needs both switches: Stretched to take the height of the text and
    // AllowSplit to go on over the next page.
    TqvxRichView *LongRich(const QByteArray &Body)
    {
        PageHeader = AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 10, 40);
        PageFooter = AddBand<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 30);
        Master = AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
        Master->SetRowCount(1);
        Master->SetAllowSplit(true);
        Master->SetStretched(true);
        Rich = NewComponent<TqvxRichView>(Master);
        Rich->SetName(QStringLiteral("Rich1"));
        Rich->SetBounds(0, 0, 400, 20);
        Rich->SetStretchMode(smActualHeight);
        Rich->RichEdit()->LoadFromBytes(Rtf(Body));
        return Rich;
    }
    // The rich objects of the prepared pages, page by page.
    std::vector<std::vector<TqvxRichView *>> RichOnPages()
    {
        std::vector<std::vector<TqvxRichView *>> result;
        TqvxCustomPreviewPages *pages = Report.PreviewPages();
        for (int i = 0; i < pages->Count(); ++i) {
            result.emplace_back();
            for (TqvxComponent *c : pages->GetPage(i)->AllObjects())
                if (auto *rich = dynamic_cast<TqvxRichView *>(c))
                    result.back().push_back(rich);
        }
        return result;
    }
};

// Format must contain %1, which takes the number from 1 to Count. Each paragraph ends with \par,
// and the last one leaves no empty paragraph after it: 140 paragraphs load as 140 blocks.
QByteArray NumberedParagraphs(int Count, const char *Format = "\\fi720 Paragraph %1: some words to fill the line and a little more.")
{
    QByteArray body;
    for (int i = 1; i <= Count; ++i)
        body += QString::fromLatin1(Format).arg(i).toLatin1() + "\\par ";
    return body;
}

} // namespace

TEST(RichViewReport, AThreePageTextPrintsOnThreePagesWithNothingLostOrDoubled)
{
    TRichReport r;
    r.LongRich(NumberedParagraphs(140, "\\fi720\\sa60 Paragraph %1: some words to fill the line and a little more."));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    const auto pages = r.RichOnPages();
    ASSERT_EQ(pages.size(), 3u);
    QString joined;
    for (const auto &objects : pages) {
        ASSERT_EQ(objects.size(), 1u);
        TqvxRichView *part = objects.front();
        // Each part fits its object: every line of it is drawn.
        part->RichEdit()->SetLayoutWidth(int(std::lround(double((part->Width() - 4) * 15))));
        // The layout width set above is the object's width less two gaps of 2, and the height here
        // is less two gaps of 1. Dividing by 15 turns layout units into pixels, and one pixel is
        // allowed for rounding.
        EXPECT_LE(part->RichEdit()->LayoutLines().back().Bottom / 15, double(part->Height() - 2) + 1);
        // The added line break separates the pages. simplified() later turns each run of white
        // space into one blank, so a paragraph cut in the middle compares equal to the uncut one.
        joined += part->RichEdit()->Document()->toPlainText() + QLatin1Char('\n');
    }
    QString expected;
    for (int i = 1; i <= 140; ++i)
        expected += QStringLiteral("Paragraph %1: some words to fill the line and a little more.\n").arg(i);
    // A paragraph cut between pages goes on on the next: the two pieces join without a break.
    EXPECT_EQ(joined.simplified(), expected.simplified());
    // The design is back as it was.
    EXPECT_EQ(r.Rich->RichEdit()->Document()->blockCount(), 140);
}

TEST(RichViewReport, APartCutInAParagraphContinuesWithoutTheFirstLineIndent)
{
    TRichReport r;
    // One long indented paragraph: every cut falls inside it.
    r.LongRich("\\fi1440\\sb240 " + QByteArray("word ").repeated(2500));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    const auto pages = r.RichOnPages();
    ASSERT_GE(pages.size(), 2u);
    const TRichDocument *first = pages[0].front()->RichEdit()->Document();
    const TRichDocument *second = pages[1].front()->RichEdit()->Document();
    // The first part keeps the indent and the space above, which shows that the zeros of the
    // second part come from the cut and not from a format lost in loading.
    EXPECT_GT(first->begin().blockFormat().textIndent(), 0);
    EXPECT_GT(first->begin().blockFormat().topMargin(), 0);
    EXPECT_EQ(second->begin().blockFormat().textIndent(), 0);
    EXPECT_EQ(second->begin().blockFormat().topMargin(), 0);
    // Counts over all pages: a word dropped or repeated at a cut would change the sum.
    int words = 0;
    for (const auto &objects : pages)
        words += int(objects.front()->RichEdit()->Document()->toPlainText().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    EXPECT_EQ(words, 2500);
}

// \fs1200 is 600 points, or 800 pixels at 96 dpi. Without a limit on the attempts, moving such a
// line to the next page would never end, so it matters here that Prepare returns at all and with
// few pages.
TEST(RichViewReport, TheSplitGivesUpOnALineThatFitsNoPage)
{
    TRichReport r;
    // A line of 600 points is higher than the page: tried twice at the same place, then given up.
    r.LongRich("\\fs1200 X\\par\\fs20 after");
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(r.Report.PreviewPages()->Count(), 3);
}

TEST(RichViewReport, TheRestFlowsIntoTheSecondObjectWithoutBeingEvaluatedAgain)
{
    TEngineReport r;
    auto *band = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 200);
    band->SetRowCount(1);
    // The receiving object is created before the one that feeds it, so it comes first in the band,
    // and its text must still end up being the rest of the other's.
    auto *second = NewComponent<TqvxRichView>(band);
    second->SetName(QStringLiteral("Second"));
    second->SetBounds(350, 0, 300, 200);
    second->RichEdit()->LoadFromBytes(Rtf("design text of the second object"));
    auto *first = NewComponent<TqvxRichView>(band);
    first->SetName(QStringLiteral("First"));
    // At 60 pixels the object holds about three of the thirteen lines, so most of the text has to
    // flow on.
    first->SetBounds(0, 0, 300, 60);
    first->SetFlowTo(second);
    // The value of the last expression holds brackets: evaluated again it would change.
    first->RichEdit()->LoadFromBytes(Rtf(NumberedParagraphs(12, "Line %1 [2 * 3]") + "end ['[1 + 1]']"));
    EXPECT_EQ(second->FlowTo(), nullptr);
    second->SetFlowTo(first); // a chain back to itself is refused
    EXPECT_EQ(second->FlowTo(), nullptr);

    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    TqvxRichView *firstPart = nullptr;
    TqvxRichView *secondPart = nullptr;
    // The objects on the prepared page are found by their design names; "first" and "second" still
    // point to the design, which is checked at the end.
    for (TqvxComponent *c : r.Report.PreviewPages()->GetPage(0)->AllObjects()) {
        if (c->Name() == QLatin1String("First"))
            firstPart = dynamic_cast<TqvxRichView *>(c);
        if (c->Name() == QLatin1String("Second"))
            secondPart = dynamic_cast<TqvxRichView *>(c);
    }
    ASSERT_TRUE(firstPart && secondPart);
    const QString a = firstPart->RichEdit()->Document()->toPlainText();
    const QString b = secondPart->RichEdit()->Document()->toPlainText();
    EXPECT_TRUE(a.startsWith(QStringLiteral("Line 1 6\n"))) << a.toStdString();
    EXPECT_TRUE(b.endsWith(QStringLiteral("end [1 + 1]"))) << b.toStdString();
    QString expected;
    for (int i = 1; i <= 12; ++i)
        expected += QStringLiteral("Line %1 6\n").arg(i);
    expected += QStringLiteral("end [1 + 1]");
    // Each paragraph is a single short line, so the cut falls between two paragraphs, and one line
    // break put back between the parts gives the whole text.
    EXPECT_EQ(a + QLatin1Char('\n') + b, expected);
    // Printing leaves the design as it was: both texts and the second object's switch.
    EXPECT_TRUE(second->AllowExpressions());
    EXPECT_EQ(second->RichEdit()->Document()->toPlainText(), QStringLiteral("design text of the second object"));
    EXPECT_TRUE(first->RichEdit()->Document()->toPlainText().startsWith(QStringLiteral("Line 1 [2 * 3]")));
}

TEST(RichViewReport, BoldAndColourReadBackFromAPdf)
{
    TEngineReport r;
    auto *band = r.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 60);
    band->SetRowCount(1);
    auto *rich = NewComponent<TqvxRichView>(band);
    rich->SetName(QStringLiteral("Rich1"));
    rich->SetBounds(0, 0, 500, 60);
    rich->RichEdit()->LoadFromBytes(Rtf("\\fs48 Regular {\\b Heavy} {\\cf1 Crimson}"));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rich.pdf"));
    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    TqvxCustomPrinter &printer = *list.Printer();
    // The file name and the paper, 210 x 297 mm upright, are set before BeginDoc opens the
    // document.
    printer.SetFileName(file);
    printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    printer.BeginPage();
    TqvxReportPage *page = r.Report.PreviewPages()->GetPage(0);
    // Device dots per pixel: 6.25 * 96 makes 600 dots per inch.
    constexpr double k = 6.25;
    // The objects are drawn directly, without their page and band, so the page margins are added
    // by hand: millimetres to pixels by qvx1mm, then to device dots by k.
    for (TqvxComponent *c : page->AllObjects())
        if (auto *view = dynamic_cast<TqvxRichView *>(c))
            view->Draw(printer.Canvas().Painter(), k, k, double(page->LeftMargin() * qvx1mm) * k, double(page->TopMargin() * qvx1mm) * k);
    printer.EndPage();
    // The document has to be ended before poppler opens the file, as a PDF is complete only with
    // its closing tables.
    printer.EndDoc();

    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    ASSERT_TRUE(document);
    std::unique_ptr<Poppler::Page> pdfPage = document->page(0);
    QStringList words;
    QRectF crimson;
    // Poppler gives one box per word, with its place in points; the box of the red word is kept
    // for the pixel check.
    for (const std::unique_ptr<Poppler::TextBox> &box : pdfPage->textList()) {
        words << box->text();
        if (box->text() == QStringLiteral("Crimson"))
            crimson = box->boundingBox();
    }
    EXPECT_EQ(words, (QStringList{QStringLiteral("Regular"), QStringLiteral("Heavy"), QStringLiteral("Crimson")}));
    // The bold word is set in a bold face of the font.
    bool bold = false;
    for (const Poppler::FontInfo &font : document->fonts())
        bold = bold || font.name().contains(QStringLiteral("Bold"));
    EXPECT_TRUE(bold);
    // The red word is red where poppler draws it.
    ASSERT_FALSE(crimson.isEmpty());
    // 144 dpi is twice the 72 points of an inch, so doubling the box from the text list gives its
    // place in this image.
    const QImage image = pdfPage->renderToImage(144, 144);
    int red = 0;
    const QRect area = QRectF(crimson.topLeft() * 2, crimson.size() * 2).toAlignedRect();
    // The right and bottom of a QRect still belong to it, hence the comparisons with <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 30);
}

TEST(RichViewReport, ThePreviewFindsTheTextOnItsPage)
{
    TRichReport r;
    r.LongRich(NumberedParagraphs(150));
    ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
    // The page numbers below depend on this count, so a change in layout stops the test here and
    // not with a confusing search result.
    ASSERT_EQ(r.Report.PreviewPages()->Count(), 3);
    TqvxPreview preview;
    preview.resize(800, 600);
    preview.show();
    r.Report.SetPreview(&preview);
    preview.Init(&r.Report, r.Report.PreviewPages());
    // Paragraph 140 stands on the third page.
    EXPECT_TRUE(preview.FindText(QStringLiteral("Paragraph 140:"), true, false));
    EXPECT_EQ(preview.Workspace()->LastFoundPage, 2);
    // The colon keeps "Paragraph 20:" and its like from matching. The search before stopped on the
    // last page, so this one must also find text that stands ahead of the last hit. Pages are
    // counted from 0.
    EXPECT_TRUE(preview.FindText(QStringLiteral("Paragraph 2:"), true, false));
    EXPECT_EQ(preview.Workspace()->LastFoundPage, 0);
    // The preview is declared after the report and destroyed before it, so the report must let go
    // of it first.
    r.Report.SetPreview(nullptr);
}

// The same object is asked twice without loading anew; only the PlainText switch decides which
// form comes back.
TEST_F(RichViewTest, TheComponentTextIsTheRtfOrThePlainText)
{
    SetText("\\b Bold\\b0  text");
    EXPECT_TRUE(FView->GetComponentText().startsWith(QStringLiteral("{\\rtf1")));
    FView->PlainText = true;
    EXPECT_EQ(FView->GetComponentText(), QStringLiteral("Bold text"));
}
