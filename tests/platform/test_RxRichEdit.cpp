// The rich-edit control: loading RTF or plain text, its lines, the selection replaced by text or
// by an RTF fragment and streamed as RTF, undo, paragraph and character formats of the
// selection, and layout on the reference device: heights, cut places and drawing.
#include "AddedFonts.h"
#include "RecordingPaintDevice.h"
#include "Rtf.h"
#include "RtfTestSupport.h"
#include "RxRichEdit.h"
#include "CodePages.h"

#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace qvxtest;

namespace {

QByteArray Rtf(const QByteArray &Body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\fs20 " + Body + "}";
}

} // namespace

TEST(RxRichEdit, LoadsRtfOrPlainTextAndSavesRtf)
{
    const struct
    {
        const char *Name;
        QByteArray Data;
        const char *Text;
    } cases[] = {
        {"RTF", Rtf("\\b one\\par two"), "one\r\ntwo"},
        {"UTF-8 text", QByteArray("第一行\r\nsecond"), "第一行\r\nsecond"},
        {"text with a byte-order mark", QByteArray("\xEF\xBB\xBFmark"), "mark"},
        {"text in the ANSI code page", QByteArray("\xd6\xd0\xce\xc4\rx"), "中文\r\nx"},
        {"structure characters are not text", QByteArray("a\x01\x00" "b", 4), "a\uFFFD\uFFFDb"},
        {"nothing", QByteArray(), ""},
    };
    TRxRichEdit edit(nullptr, true);
    for (const auto &c : cases) {
        edit.LoadFromBytes(c.Data);
        EXPECT_EQ(edit.PlainTextOf(), QString::fromUtf8(c.Text)) << c.Name;
        EXPECT_FALSE(edit.CanUndo()) << c.Name;
        // What it saves reads back as it is.
        TRxRichEdit again(nullptr, true);
        again.LoadFromBytes(edit.SaveToBytes());
        EXPECT_EQ(again.PlainTextOf(), edit.PlainTextOf()) << c.Name;
    }
    // In plain-text mode it saves its text in the ANSI code page.
    edit.LoadFromBytes(Rtf("\\b \\u20013?x"));
    edit.SetPlainText(true);
    EXPECT_EQ(edit.SaveToBytes(), QByteArray("\xd6\xd0x"));
    // Text of a data value: RTF when it begins as RTF does.
    edit.LoadFromText(QString::fromLatin1(Rtf("\\i rich")));
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("rich"));
    edit.LoadFromText(QStringLiteral("{not rtf}"));
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("{not rtf}"));
}

TEST(RxRichEdit, LinesAreTheParagraphs)
{
    TRxRichEdit edit(nullptr, true);
    TStrings &lines = *edit.Lines();
    EXPECT_EQ(lines.Count(), 0);
    lines.Add(QStringLiteral("one"));
    lines.Add(QStringLiteral("three"));
    lines.Insert(1, QStringLiteral("two"));
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines.Text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    lines.SetStrings(0, QStringLiteral("ONE"));
    lines.Delete(2);
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("ONE\r\ntwo"));
    lines.Delete(0);
    lines.Delete(0);
    EXPECT_EQ(lines.Count(), 0);
    lines.SetText(QStringLiteral("a\r\nb"));
    EXPECT_EQ(lines.Count(), 2);
    // Lines keep the format of the paragraph they replace.
    edit.LoadFromBytes(Rtf("\\b bold\\par plain"));
    lines.SetStrings(0, QStringLiteral("still bold"));
    QTextCursor c(edit.Document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // Streams are RTF.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    lines.SaveToStream(buffer);
    EXPECT_TRUE(buffer.data().startsWith("{\\rtf1"));
    buffer.seek(0);
    TRxRichEdit other(nullptr, true);
    other.Lines()->LoadFromStream(buffer);
    EXPECT_EQ(other.PlainTextOf(), QStringLiteral("still bold\r\nplain"));
}

TEST(RxRichEdit, TheSelectionIsReplacedByTextOrRtfAndStreamedAsRtf)
{
    TRxRichEdit edit(nullptr, true);
    edit.LoadFromBytes(Rtf("\\b Total: XX\\b0  end"));
    // Text takes the format of the selection's first character; line breaks make paragraphs.
    edit.Select(7, 2);
    EXPECT_EQ(edit.SelText(), QStringLiteral("XX"));
    edit.SetSelText(QStringLiteral("1\r\n2"));
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("Total: 1\r\n2 end"));
    EXPECT_EQ(edit.SelLength(), 0);
    EXPECT_EQ(edit.SelStart(), 10);
    QTextCursor c(edit.Document());
    c.setPosition(8);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // An RTF fragment goes in with its own format and no paragraph of its own.
    edit.Select(0, 5);
    EXPECT_EQ(edit.SetSelRtf(Rtf("\\i Sum\\par")), 3);
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("Sum: 1\r\n2 end"));
    c.setPosition(1);
    EXPECT_TRUE(c.charFormat().fontItalic());
    // The selection as RTF: its text and formats, and nothing else.
    edit.Select(0, 3);
    EXPECT_EQ(DescribeDocument(*ReadRtfDocument(edit.SelRtf())), QStringLiteral("P{i f=Arial 10}Sum"));
    // Each replacement is one undo step.
    ASSERT_TRUE(edit.CanUndo());
    edit.Undo();
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("Total: 1\r\n2 end"));
    edit.Undo();
    EXPECT_EQ(edit.PlainTextOf(), QStringLiteral("Total: XX end"));
}

TEST(RxRichEdit, FormatsOfTheSelectionAndItsParagraphs)
{
    TRxRichEdit edit(nullptr);
    ASSERT_NE(edit.Editor(), nullptr);
    edit.LoadFromBytes(Rtf("\\li720\\fi-360\\ri360 first\\par second"));
    edit.Select(0, 5);
    EXPECT_EQ(edit.SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(edit.SelFontSize(), 10);
    // Indents as the platform gives them, in points: where the first line starts, where the
    // others start from it, and from the right.
    EXPECT_EQ(edit.FirstIndent(), 18);
    EXPECT_EQ(edit.LeftIndent(), 18);
    EXPECT_EQ(edit.RightIndent(), 18);
    edit.SetIndents(36, -12, 6);
    EXPECT_EQ(edit.FirstIndent(), 36);
    EXPECT_EQ(edit.LeftIndent(), -12);
    EXPECT_EQ(edit.RightIndent(), 6);
    edit.SetSelStyle(TFontStyles{fsBold, fsUnderline});
    edit.SetSelFontSize(14);
    edit.SetSelFontName(QStringLiteral("宋体"));
    edit.SetSelColor(Qt::red);
    edit.SetParaAlignment(paCenter);
    EXPECT_EQ(edit.ParaAlignment(), paCenter);
    edit.SetParaBullets(true);
    EXPECT_TRUE(edit.ParaBullets());
    const std::string described = DescribeDocument(*ReadRtfDocument(edit.SaveToBytes())).toStdString();
    // The list's marker stands in front of the text, where the first line started.
    EXPECT_EQ(described, "P[qc li480 ri120 list=disc#1 lfi-120]{b u f=宋体 14 fg=#ff0000}first\nP[li720 ri360 fi-360]{f=Arial 10}second");
    edit.SetParaBullets(false);
    EXPECT_FALSE(edit.ParaBullets());
    EXPECT_EQ(edit.SelStyle(), (TFontStyles{fsBold, fsUnderline}));
}

TEST(RxRichEdit, LayoutOnTheReferenceDevice)
{
    TRxRichEdit edit(nullptr, true);
    edit.LoadFromBytes(Rtf("one\\par two\\par three\\par\\trowd\\cellx2000\\intbl cell\\cell\\row\\pard four"));
    edit.SetLayoutWidth(4000);
    const std::vector<TRichLine> lines = edit.LayoutLines();
    // Three lines, one table row, one more line (and the table's tiny leading paragraph when
    // the text starts with one): in order, without gaps, ending at the text's height.
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_GT(lines[i].Position, lines[i - 1].Position);
        EXPECT_NEAR(lines[i].Top, lines[i - 1].Bottom, 0.01);
    }
    const QTextTable *table = qobject_cast<QTextTable *>(edit.Document()->rootFrame()->childFrames().first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(lines[3].Position, table->cellAt(0, 0).firstPosition());
    EXPECT_NEAR(lines.back().Bottom, edit.LayoutHeight(), 0.01);
    // A line of 10 points is about 230 twips high on any screen: the device is fixed.
    EXPECT_NEAR(lines[0].Bottom - lines[0].Top, 230, 20);
    // Narrower, more lines.
    edit.LoadFromBytes(Rtf(QByteArray("word ").repeated(100)));
    edit.SetLayoutWidth(4000);
    const qreal wide = edit.LayoutHeight();
    edit.SetLayoutWidth(2000);
    EXPECT_GT(edit.LayoutHeight(), wide * 1.8);

    // Drawing the band of the second and third line shows those and no other.
    edit.LoadFromBytes(Rtf("alpha\\par beta\\par gamma\\par delta"));
    edit.SetLayoutWidth(4000);
    const std::vector<TRichLine> four = edit.LayoutLines();
    ASSERT_EQ(four.size(), 4u);
    TRecordingPaintDevice device(QSize(400, 200));
    {
        QPainter painter(&device);
        edit.Render(painter, 10, 20, 1.0 / 15, 1.0 / 15, four[1].Top, four[2].Bottom);
    }
    QStringList drawn;
    for (const TRecordingPaintDevice::TTextRun &run : device.TextRuns())
        drawn << run.Text;
    EXPECT_EQ(drawn, (QStringList{QStringLiteral("beta"), QStringLiteral("gamma")}));
    ASSERT_FALSE(device.TextRuns().empty());
    EXPECT_NEAR(device.TextRuns().front().Rect.top(), 20, 3);
}

// A font installed with a face that maps the Kangxi radicals onto the ideographs (Noto CJK) would
// print radicals into PDF text; it is drawn in the face that stands for it, while what is
// written, what the selection reports and what the editor copies still name it.
TEST(RxRichEdit, AFontDrawnInAnotherFaceKeepsItsName)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                           "{\\f1\\fnil\\fcharset134 Noto Sans CJK SC;}}\\fs20 Latin {\\f1 \\u23567?\\u-29791?} end\\par}";
    // As written where the family is not installed: the name as it stands.
    TRxRichEdit plain(nullptr);
    plain.LoadFromBytes(rtf);
    const QByteArray expected = plain.SaveToBytes();
    ASSERT_TRUE(expected.contains(" Noto Sans CJK SC;}"));

    const TAddedFonts fonts;
    ASSERT_TRUE(fonts.Missing.isEmpty()) << fonts.Missing.join(QLatin1Char(' ')).toStdString()
                                         << " missing (scripts/install-deps.sh installs fonts-noto-cjk)";
    struct Drawn
    {
        QString Name;
        QString Family;
    };
    // The name of the characters [Start, Start + Length) and the face they are drawn in.
    const auto drawnAt = [](TRxRichEdit &Edit, int Start, int Length) {
        Edit.Select(Start, Length);
        return Drawn{Edit.SelFontName(), QFontInfo(Edit.Cursor().charFormat().font()).family()};
    };
    for (const bool reference : {false, true}) {
        SCOPED_TRACE(reference ? "report object" : "editor");
        TRxRichEdit edit(nullptr, reference);
        edit.LoadFromBytes(rtf);
        const Drawn read = drawnAt(edit, 6, 2);
        EXPECT_EQ(read.Name, QStringLiteral("Noto Sans CJK SC"));
        EXPECT_EQ(read.Family, QStringLiteral("QVX Sans CJK SC"));
        EXPECT_EQ(drawnAt(edit, 0, 5).Family, QStringLiteral("Liberation Sans"));
        // Written back byte for byte as where nothing stands for the family.
        EXPECT_EQ(edit.SaveToBytes(), expected);

        // Chosen by name, as the editor's font box does.
        edit.Select(0, 5);
        edit.SetSelFontName(QStringLiteral("Noto Serif CJK SC"));
        const Drawn chosen = drawnAt(edit, 0, 5);
        EXPECT_EQ(chosen.Name, QStringLiteral("Noto Serif CJK SC"));
        EXPECT_EQ(chosen.Family, QStringLiteral("QVX Serif CJK SC"));
        edit.Select(0, 5);
        edit.SetSelFontName(QStringLiteral("Arial"));
        EXPECT_EQ(drawnAt(edit, 0, 5).Name, QStringLiteral("Arial"));
        EXPECT_EQ(edit.SaveToBytes(), expected);
        edit.Select(0, 5);
        edit.SetSelFontName(QStringLiteral("Noto Serif CJK SC"));
        const QByteArray written = edit.SaveToBytes();
        EXPECT_TRUE(written.contains(" Noto Serif CJK SC;}")) << written.toStdString();
        EXPECT_FALSE(written.contains("QVX")) << written.toStdString();
        TRxRichEdit again(nullptr, reference);
        again.LoadFromBytes(written);
        EXPECT_EQ(again.SaveToBytes(), written);

        // The default font of the control, for text that names none.
        edit.Font()->SetName(QStringLiteral("Noto Sans CJK SC"));
        edit.LoadFromText(QStringLiteral("小计"));
        const Drawn byDefault = drawnAt(edit, 0, 2);
        EXPECT_EQ(byDefault.Name, QStringLiteral("Noto Sans CJK SC"));
        EXPECT_EQ(QFontInfo(edit.Document()->defaultFont()).family(), QStringLiteral("QVX Sans CJK SC"));
        EXPECT_TRUE(edit.SaveToBytes().contains("{\\f0\\fnil\\fcharset0 Noto Sans CJK SC;}")) << edit.SaveToBytes().toStdString();
    }

    // Copied and pasted in the editor, as HTML: the text keeps the name.
    TRxRichEdit edit(nullptr);
    edit.LoadFromBytes(rtf);
    edit.Select(6, 2);
    edit.Editor()->copy();
    edit.Select(edit.GetTextLen(), 0);
    edit.Editor()->paste();
    ASSERT_EQ(edit.PlainTextOf(), QStringLiteral("Latin 小计 end小计"));
    const Drawn pasted = drawnAt(edit, 12, 2);
    EXPECT_EQ(pasted.Name, QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(pasted.Family, QStringLiteral("QVX Sans CJK SC"));
}
