// The RTF reader and writer: snippets to text and formats, code pages, lists, tables, links and
// pictures, fragments, hostile input, round trips, and a corpus of documents written by the
// platform's rich-edit control, LibreOffice and pandoc checked against what unrtf and pandoc read
// in them and in our writer's output.
#include "Rtf.h"
#include "RtfOracle.h"
#include "RtfTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <span>

using namespace qvxtest;

namespace {

QByteArray Doc(const QByteArray &Body)
{
    return QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                      "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f2\\fnil\\fcharset0 Courier New;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}")
        + Body + "}";
}

std::string FirstParagraph(const QByteArray &Rtf)
{
    return DescribeFirstParagraph(*ReadRtfDocument(Rtf)).toStdString();
}

std::string Described(const QByteArray &Rtf)
{
    return DescribeDocument(*ReadRtfDocument(Rtf)).toStdString();
}

std::string Described(const QTextDocument &Document)
{
    return DescribeDocument(Document).toStdString();
}

// Reads, writes, reads and writes again: the second document is the first, the second text the
// first.
void ExpectRoundTrip(const QByteArray &Rtf, const std::string &Name)
{
    auto first = ReadRtfDocument(Rtf);
    const QByteArray written = WriteRtf(*first);
    auto second = ReadRtfDocument(written);
    EXPECT_EQ(DescribeDocument(*second), DescribeDocument(*first)) << Name << "\n" << written.toStdString();
    EXPECT_EQ(WriteRtf(*second), written) << Name;
}

struct TSnippet
{
    const char *Name;
    const char *Body;
    const char *Expected;
};

} // namespace

// ---- reading ---------------------------------------------------------------------------------

const TSnippet kCharacterSnippets[] = {
    {"default font and size", "plain", "P{f=Arial 12}plain"},
    {"bold on and off", "\\b bold\\b0  not", "P{b f=Arial 12}bold{f=Arial 12} not"},
    {"italic underline strike", "\\i i\\i0\\ul u\\ulnone\\strike s\\strike0 x", "P{i f=Arial 12}i{u f=Arial 12}u{s f=Arial 12}s{f=Arial 12}x"},
    {"underline variants all underline", "\\uldb a\\ul0 b\\ulwave c", "P{u f=Arial 12}a{f=Arial 12}b{u f=Arial 12}c"},
    {"groups restore", "{\\b a{\\i b}c}d", "P{b f=Arial 12}a{b i f=Arial 12}b{b f=Arial 12}c{f=Arial 12}d"},
    {"font and half-point size", "\\f2\\fs20 c\\f1\\fs31 d", "P{f=Courier New 10}c{f=宋体 15.5}d"},
    {"unknown font is the default", "\\f9 x", "P{f=Arial 12}x"},
    {"colours and highlight", "\\cf1 r\\cf0 a\\highlight2 h\\highlight0 n\\cb1 b", "P{f=Arial 12 fg=#ff0000}r{f=Arial 12}a{f=Arial 12 bg=#0000ff}h{f=Arial 12}n{f=Arial 12 bg=#ff0000}b"},
    {"colour index out of the table", "\\cf7 x", "P{f=Arial 12}x"},
    {"super and subscript", "x\\super 2\\nosupersub y\\sub 3\\sub0 z\\up6 u\\up0 w", "P{f=Arial 12}x{f=Arial 12 sup}2{f=Arial 12}y{f=Arial 12 sub}3{f=Arial 12}z{f=Arial 12 sup}u{f=Arial 12}w"},
    {"plain resets", "\\b\\i\\cf1\\fs40 a\\plain b", "P{b i f=Arial 20 fg=#ff0000}a{f=Arial 12}b"},
    {"hidden text is left out", "a{\\v hidden}b", "P{f=Arial 12}ab"},
    {"special characters", "a\\tab b\\line c\\~d\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\{\\}\\\\",
     "P{f=Arial 12}a\tb<br>c\u00a0d\u2014\u2013\u2022\u2018\u2019\u201c\u201d{}\\"},
    {"raw line breaks are not text", "a\r\nb\nc", "P{f=Arial 12}abc"},
    {"a control word ends at a space, which it takes", "\\b x\\b0 y", "P{b f=Arial 12}x{f=Arial 12}y"},
    {"associated properties of double-byte text", "{\\dbch\\af1\\afs32\\ab x}{\\loch\\af1\\ab y}", "P{b f=宋体 16}x{f=Arial 12}y"},
};

TEST(RtfReader, CharacterFormats)
{
    for (const TSnippet &s : kCharacterSnippets)
        EXPECT_EQ(FirstParagraph(Doc(s.Body)), std::string(s.Expected)) << s.Name;
}

const TSnippet kParagraphSnippets[] = {
    {"alignments", "\\qc c\\par\\qr r\\par\\qj j\\par\\ql l", "P[qc]{f=Arial 12}c\nP[qr]{f=Arial 12}r\nP[qj]{f=Arial 12}j\nP{f=Arial 12}l"},
    {"pard resets, paragraphs keep theirs", "\\qc a\\par b\\par\\pard c", "P[qc]{f=Arial 12}a\nP[qc]{f=Arial 12}b\nP{f=Arial 12}c"},
    {"indents and spacing", "\\li720\\ri360\\fi-240\\sb120\\sa60 x", "P[li720 ri360 fi-240 sb120 sa60]{f=Arial 12}x"},
    {"line spacing", "\\sl360\\slmult1 a\\par\\sl300\\slmult0 b\\par\\sl-280 c\\par\\pard\\sl0 d",
     "P[lh150%]{f=Arial 12}a\nP[lh>=300]{f=Arial 12}b\nP[lh=280]{f=Arial 12}c\nP{f=Arial 12}d"},
    {"tab stops", "\\tx1440\\tqr\\tx4320\\tqc\\tx5000\\tqdec\\tx6000 a", "P[tab1440 tabr4320 tabc5000 tabd6000]{f=Arial 12}a"},
    {"the format at the paragraph mark counts", "a\\qc\\par b", "P[qc]{f=Arial 12}a\nP[qc]{f=Arial 12}b"},
    {"the last paragraph mark makes no paragraph", "a\\par b\\par", "P{f=Arial 12}a\nP{f=Arial 12}b"},
    {"empty paragraphs stay", "\\par\\par a\\par\\par", "P\nP\nP{f=Arial 12}a\nP"},
    {"page and section breaks end paragraphs", "a\\page b\\sect c", "P{f=Arial 12}a\nP{f=Arial 12}b\nP{f=Arial 12}c"},
    {"old bullets", "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 a\\par{\\pntext\\'B7\\tab}b\\par\\pard c",
     "P[li720 list=disc#1 lfi-360]{f=Arial 12}a\nP[li720 list=disc#2 lfi-360]{f=Arial 12}b\nP{f=Arial 12}c"},
    {"old numbering", "{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta.}}a\\par b\\par\\pard{\\*\\pn\\pnlvlbody\\pnucrm}c",
     "P[list=decimal#1 lfi0]{f=Arial 12}a\nP[list=decimal#2 lfi0]{f=Arial 12}b\nP[list=ROMAN#1 lfi0]{f=Arial 12}c"},
    {"list table", "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}{\\listlevel\\levelnfc4}\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}"
                   "\\pard\\ls3\\li720\\fi-360{\\listtext\\'b7\\tab}a\\par\\pard\\ls3\\ilvl1\\li1440{\\listtext a.\\tab}b\\par\\pard\\ls3 c",
     "P[li720 list=disc#1 lfi-360]{f=Arial 12}a\nP[li1440 list=alpha#1 lfi0]{f=Arial 12}b\nP[list=disc#2 lfi0]{f=Arial 12}c"},
    {"an override without a list is a bullet", "\\ls9 a", "P[list=disc#1 lfi0]{f=Arial 12}a"},
};

TEST(RtfReader, Paragraphs)
{
    for (const TSnippet &s : kParagraphSnippets)
        EXPECT_EQ(Described(Doc(s.Body)), std::string(s.Expected)) << s.Name;
}

const TSnippet kCodePageSnippets[] = {
    {"double-byte pairs in the font's code page", "\\f1\\'d6\\'d0\\'ce\\'c4", "P{f=宋体 12}中文"},
    {"a pair split by a format change of nothing", "\\f1\\'d6{\\'d0}", "P{f=宋体 12}中"},
    {"a lead byte with a literal trail byte", "\\f1\\'81@", "P{f=宋体 12}丂"},
    {"a font of character set 0 reads Windows-1252", "\\f0\\'e9\\'80", "P{f=Arial 12}é€"},
    {"the document code page for the default character set", "{\\fonttbl{\\f5\\fcharset1 X;}}\\f5\\'c4\\'e3", "P{f=X 12}你"},
    {"\\cpg of a font", "{\\fonttbl{\\f6\\cpg1251 Cyr;}}\\f6\\'c0", "P{f=Cyr 12}А"},
    {"\\u with its fallback skipped", "\\u20013?\\u25991?x", "P{f=Arial 12}中文x"},
    {"\\uc2 skips two", "\\uc2\\u20013\\'d6\\'d0x", "P{f=Arial 12}中x"},
    {"\\uc0 skips nothing", "\\uc0\\u20013 x", "P{f=Arial 12}中x"},
    {"\\uc is kept by the group", "{\\uc2\\u20013 ab}\\u20013?c", "P{f=Arial 12}中中c"},
    {"the fallback ends at a group end", "{\\uc3\\u20013 a}b", "P{f=Arial 12}中b"},
    {"negative \\u and surrogate pairs", "\\u-3913?\\u-10179?\\u-8704?", "P{f=Arial 12}\uf0b7😀"},
    {"\\u out of range", "\\u70000?\\u-40000?x", "P{f=Arial 12}\ufffd\ufffdx"},
    {"a lone surrogate", "\\u-10179?x", "P{f=Arial 12}\ufffdx"},
    {"structure characters are not text", "\\'0d\\u8233?\\u65532?\\u64976?a", "P{f=Arial 12}\ufffd\ufffd\ufffda"},
};

TEST(RtfReader, CodePagesAndUnicode)
{
    for (const TSnippet &s : kCodePageSnippets)
        EXPECT_EQ(FirstParagraph(Doc(s.Body)), std::string(s.Expected)) << s.Name;
}

TEST(RtfReader, FontNamesInTheirCodePage)
{
    // Names in code page 936 as hex pairs, as Unicode, and the old unicode alternative (\upr).
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'ba\\'da\\'cc\\'e5;}{\\f1\\fcharset0 \\u23435?\\u20307?;}"
                           "{\\upr{\\f2\\fcharset0 Ansi;}{\\*\\ud{\\f2\\fcharset0 Uni;}}}\\f3\\froman\\fcharset0 Times New Roman;"
                           "{\\f4 Tab\\tab\\'09Name ;}}"
                           "\\f0 a\\f1 b\\f2 c\\f3 d\\f4 e}";
    EXPECT_EQ(FirstParagraph(rtf), std::string("P{f=黑体 12}a{f=宋体 12}b{f=Uni 12}c{f=Times New Roman 12}d{f=Tab  Name 12}e"));
}

const TSnippet kSkipSnippets[] = {
    {"unknown starred destination", "a{\\*\\unknown b{c}}d", "P{f=Arial 12}ad"},
    {"known skipped destinations", "{\\info{\\title t}}{\\stylesheet{\\s0 Normal;}}{\\header h}{\\footer f}a{\\footnote n}b", "P{f=Arial 12}ab"},
    {"unknown control words are ignored", "\\foo12 a\\bar b", "P{f=Arial 12}ab"},
    {"the alternative of a picture", "{\\*\\shppict x}{\\nonshppict y}z", "P{f=Arial 12}xz"},
    {"binary data is skipped", "a\\bin3 {}\\\\b c", "P{f=Arial 12}a{b f=Arial 12}c"},
    {"the Unicode form of \\upr", "{\\upr{ansi}{\\*\\ud{uni}}}", "P{f=Arial 12}uni"},
    {"a bookmark", "a{\\*\\bkmkstart m}b{\\*\\bkmkend m}c", "P{f=Arial 12}abc"},
};

TEST(RtfReader, DestinationsSkipped)
{
    for (const TSnippet &s : kSkipSnippets)
        EXPECT_EQ(FirstParagraph(Doc(s.Body)), std::string(s.Expected)) << s.Name;
}

TEST(RtfReader, Tables)
{
    const TSnippet cases[] = {
        {"a table between paragraphs",
         "before\\par\\trowd\\trgaph100\\clbrdrt\\brdrs\\brdrw20\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
         "\\trowd\\cellx1000\\cellx3000\\intbl c\\cell\\cell\\row\\pard after",
         "P{f=Arial 12}before\nT[2x2 w=1000,2000 border=0 gap=100]\n| cell 0,0 [t=20]\n| P{f=Arial 12}a\n| cell 0,1\n| P{f=Arial 12}b\n"
         "| cell 1,0\n| P{f=Arial 12}c\n| cell 1,1\n| P\nP{f=Arial 12}after"},
        {"paragraphs in a cell and a table at the start",
         "\\trowd\\cellx2000\\pard\\intbl\\qc one\\par two\\cell\\row",
         "P[lh=1]\nT[1x1 w=2000 border=0 gap=0]\n| cell 0,0\n| P[qc]{f=Arial 12}one\n| P[qc]{f=Arial 12}two\nP[lh=1]"},
        {"the paragraph mark before a cell's end is the cell's",
         "{\\trowd\\cellx2000\\intbl{\\pard\\intbl a\\par}\\cell\\row}",
         "P[lh=1]\nT[1x1 w=2000 border=0 gap=0]\n| cell 0,0\n| P{f=Arial 12}a\nP[lh=1]"},
        {"more cells than defined",
         "\\trowd\\cellx1000\\intbl a\\cell b\\cell c\\cell\\row",
         "P[lh=1]\nT[1x3 w=1000,*,* border=0 gap=0]\n| cell 0,0\n| P{f=Arial 12}a\n| cell 0,1\n| P{f=Arial 12}b\n| cell 0,2\n| P{f=Arial 12}c\nP[lh=1]"},
        {"a nested table's cells become paragraphs",
         "\\trowd\\cellx3000\\intbl x\\par\\itap2 n1\\nestcell n2\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}"
         "{\\nonesttables n1 n2}\\itap1 y\\cell\\row",
         "P[lh=1]\nT[1x1 w=3000 border=0 gap=0]\n| cell 0,0\n| P{f=Arial 12}x\n| P{f=Arial 12}n1\n| P{f=Arial 12}n2\n| P{f=Arial 12}y\nP[lh=1]"},
    };
    for (const TSnippet &s : cases)
        EXPECT_EQ(Described(Doc(s.Body)), std::string(s.Expected)) << s.Name;
}

// Borders belong to the cells that have them: a header row with lines under its cells alone
// keeps exactly those lines through reading, writing and reading again; the row's own borders
// reach the cells at its edges, its inner lines the cells between.
TEST(RtfReader, CellBordersArePerCellThroughARoundTrip)
{
    const TSnippet cases[] = {
        {"lines under the header row only",
         "\\trowd\\clbrdrb\\brdrs\\brdrw15\\cellx1000\\clbrdrb\\brdrs\\brdrw15\\cellx2000\\intbl Item\\cell Count\\cell\\row"
         "\\trowd\\cellx1000\\cellx2000\\intbl Pears\\cell 12\\cell\\row",
         "P[lh=1]\nT[2x2 w=1000,1000 border=0 gap=0]\n| cell 0,0 [b=15]\n| P{f=Arial 12}Item\n| cell 0,1 [b=15]\n| P{f=Arial 12}Count\n"
         "| cell 1,0\n| P{f=Arial 12}Pears\n| cell 1,1\n| P{f=Arial 12}12\nP[lh=1]"},
        {"each side of its own, none turned off, widths kept",
         "\\trowd\\clbrdrl\\brdrs\\brdrw30\\clbrdrt\\brdrnone\\cellx1000\\clbrdrr\\brdrdb\\cellx2000\\intbl a\\cell b\\cell\\row",
         "P[lh=1]\nT[1x2 w=1000,1000 border=0 gap=0]\n| cell 0,0 [l=30]\n| P{f=Arial 12}a\n| cell 0,1 [r=15]\n| P{f=Arial 12}b\nP[lh=1]"},
        {"the row's box and inner lines",
         "\\trowd\\trbrdrt\\brdrs\\trbrdrl\\brdrs\\trbrdrb\\brdrs\\trbrdrr\\brdrs\\trbrdrv\\brdrs\\brdrw10"
         "\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row",
         "P[lh=1]\nT[1x3 w=1000,1000,1000 border=0 gap=0]\n| cell 0,0 [t=15 l=15 b=15 r=10]\n| P{f=Arial 12}a\n"
         "| cell 0,1 [t=15 l=10 b=15 r=10]\n| P{f=Arial 12}b\n| cell 0,2 [t=15 l=10 b=15 r=15]\n| P{f=Arial 12}c\nP[lh=1]"},
    };
    for (const TSnippet &s : cases) {
        EXPECT_EQ(Described(Doc(s.Body)), std::string(s.Expected)) << s.Name;
        ExpectRoundTrip(Doc(s.Body), s.Name);
    }
}

TEST(RtfReader, HyperlinksAndPictures)
{
    const QByteArray png = "89504e470d0a1a0a0000000d4948445200000008000000060802000000716748ac000000144944415478da63f8cfc0004748"
                           "ccff0c0329010003582fd1d36b92cd0000000049454e44ae426082";
    const TSnippet cases[] = {
        {"a hyperlink field", "{\\field{\\*\\fldinst{HYPERLINK \"http://x.org/a b\"}}{\\fldrslt{\\ul link}}} after",
         "P{u f=Arial 12 href=http://x.org/a b}link{f=Arial 12} after"},
        {"a link to a bookmark", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"mark\" \\\\o \"tip\"}{\\fldrslt go}}",
         "P{f=Arial 12 href=#mark}go"},
        {"another field shows its result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}", "P{f=Arial 12}3"},
        {"control characters and breaks are not part of a link",
         "{\\field{\\*\\fldinst{HYPERLINK \"http://x.org/\\'00a\\u8232\\'3fb\\tab c\"}}{\\fldrslt x}}",
         "P{f=Arial 12 href=http://x.org/abc}x"},
    };
    for (const TSnippet &s : cases)
        EXPECT_EQ(FirstParagraph(Doc(s.Body)), std::string(s.Expected)) << s.Name;

    const struct
    {
        QByteArray Body;
        const char *Expected;
    } pictures[] = {
        {"a{\\pict\\pngblip\\picw8\\pich6\\picwgoal720\\pichgoal540 " + png + "}b", "P{f=Arial 12}a{img 720x540}<obj>{f=Arial 12}b"},
        {"{\\pict\\pngblip\\picscalex50\\picscaley200 " + png + "}", "P{img 60x180}<obj>"},
        {"{\\*\\shppict{\\pict\\jpegblip\\picwgoal100\\pichgoal100 ffd8ff}}{\\nonshppict{\\pict\\wmetafile8 0100}}", "P{img 100x100}<obj>"},
        {"{\\pict\\macpict 00}{\\pict\\pngblip }x", "P{f=Arial 12}x"},
        {"{\\pict\\pngblip\\picwgoal720\\pichgoal540\\bin" + QByteArray::number(png.size() / 2) + " " + QByteArray::fromHex(png) + "}",
         "P{img 720x540}<obj>"},
    };
    for (const auto &p : pictures)
        EXPECT_EQ(FirstParagraph(Doc(p.Body)), std::string(p.Expected)) << p.Body.left(60).toStdString();

    // The picture keeps its bytes, and the same bytes twice are one picture.
    auto doc = ReadRtfDocument(Doc(("{\\pict\\pngblip " + png + "}{\\pict\\pngblip " + png + "}").constData()));
    const QTextCharFormat first = QTextCursor(doc->findBlock(1)).charFormat();
    ASSERT_TRUE(first.isImageFormat());
    const TRichDocument::TPicture *picture = doc->Picture(first.toImageFormat().name());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Data, QByteArray::fromHex(png));
    EXPECT_EQ(picture->Kind, TRichPictureKind::Png);
    EXPECT_EQ(QTextCursor(doc->findBlock(2)).charFormat().toImageFormat().name(), first.toImageFormat().name());
    const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(first.toImageFormat().name())).value<QImage>();
    EXPECT_EQ(image.size(), QSize(8, 6));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST(RtfReader, FragmentsGoIntoTheLineAtTheCursor)
{
    TRichDocument doc(false);
    QTextCursor c(&doc);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.setBlockFormat(right);
    c.insertText(QStringLiteral("Total: XX end"));
    // The selection is replaced; the fragment's last paragraph mark makes no paragraph, so the
    // line keeps its format and its rest.
    c.setPosition(7);
    c.setPosition(9, QTextCursor::KeepAnchor);
    ASSERT_TRUE(ReadRtf(Doc("\\pard\\qc\\b 12\\par}"), c));
    EXPECT_EQ(Described(doc), std::string("P[qr]Total: {b f=Arial 12}12 end"));
    EXPECT_EQ(c.position(), 9);
    // Two paragraphs: the first takes the fragment's paragraph format, the line after keeps its own.
    c.setPosition(0);
    ASSERT_TRUE(ReadRtf(Doc("\\qc A\\par B"), c));
    EXPECT_EQ(Described(doc), std::string("P[qc]{f=Arial 12}A\nP[qr]{f=Arial 12}BTotal: {b f=Arial 12}12 end"));
    // One undo step takes the whole fragment back.
    doc.undo();
    EXPECT_EQ(Described(doc), std::string("P[qr]Total: {b f=Arial 12}12 end"));
}

TEST(RtfReader, OnlyRtfIsRead)
{
    TRichDocument doc(false);
    QTextCursor c(&doc);
    EXPECT_FALSE(ReadRtf("plain text", c));
    EXPECT_FALSE(ReadRtf(" {\\rtf1 x}", c));
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(IsRtf("{\\rtf1}"));
    EXPECT_TRUE(IsRtf("{urtf1}"));
    EXPECT_FALSE(IsRtf("{\\rt"));
    // Text after the document's closing brace is not part of it.
    EXPECT_EQ(FirstParagraph("{\\rtf1 a}b"), std::string("P{12}a"));
}

// ---- hostile input ---------------------------------------------------------------------------

TEST(RtfReader, HostileInputGivesWhatCanBeReadInBoundedTime)
{
    const struct
    {
        const char *Name;
        std::function<QByteArray()> Make;
        std::string Expected; // the description of the document, or empty for "anything"
    } cases[] = {
        {"truncated in a group", [] { return QByteArray("{\\rtf1 a{\\b b"); }, "P{12}a{b 12}b"},
        {"truncated in a control word", [] { return QByteArray("{\\rtf1 a\\b"); }, "P{12}a"},
        {"truncated in \\'h", [] { return QByteArray("{\\rtf1 a\\'4"); }, "P{12}a"},
        {"unbalanced closing groups", [] { return QByteArray("{\\rtf1 a}}}}b"); }, "P{12}a"},
        {"\\bin past the end", [] { return QByteArray("{\\rtf1 a\\bin99999 xyz"); }, "P{12}a"},
        {"\\bin negative", [] { return QByteArray("{\\rtf1 a\\bin-5 b}"); }, "P{12}ab"},
        {"huge and negative parameters",
         [] { return QByteArray("{\\rtf1\\fs99999999999999\\li-2147483648\\sb99999999\\sl-99999999\\uc99999 a\\u99999999999 bc\\cf-1 d}"); },
         "P[li-63360 sb63360 lh=63360]{1638}a\ufffd"},
        {"a control word of 100,000 letters", [] { return "{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}"; }, "P{12}ab"},
        {"a parameter of 100,000 digits", [] { return "{\\rtf1 a\\fs" + QByteArray(100000, '9') + " b}"; }, "P{12}a{1638}b"},
        {"nesting a million deep", [] { return "{\\rtf1 a" + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "b}"; }, "P{12}ab"},
        {"a million opening groups only", [] { return "{\\rtf1 a" + QByteArray(1000000, '{'); }, "P{12}a"},
        {"a million fonts",
         [] {
             QByteArray fonts;
             for (int i = 0; i < 1000000; ++i)
                 fonts += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
             return "{\\rtf1{\\fonttbl" + fonts + "}\\f3 a\\f999999 b}";
         },
         "P{f=F3 12}a{12}b"},
        {"a million colours", [] { return "{\\rtf1{\\colortbl" + QByteArray(1000000, ';') + "}\\cf999999 a}"; }, "P{12}a"},
        {"a stray character in a picture's data", [] { return QByteArray("{\\rtf1 a{\\pict\\pngblip 89\0x50}b}", 32); }, "P{12}a{img 1x1}<obj>{12}b"},
        {"a 100 MB picture", [] { return "{\\rtf1 a{\\pict\\pngblip " + QByteArray(100 * 1024 * 1024, 'f') + "}b}"; }, "P{12}ab"},
        {"a million cells in a row", [] { return "{\\rtf1\\trowd\\cellx100\\intbl" + QByteArray(1000000 * 5, 'x').replace("xxxxx", "a\\cell") + "\\row}"; }, ""},
        // Twenty times the lists a document may make: what the reader makes past them is the
        // point, not the paragraphs' own cost in the text document.
        {"twenty thousand paragraphs in as many lists",
         [] {
             QByteArray body;
             for (int i = 0; i < 20000; ++i)
                 body += "\\pard\\ls" + QByteArray::number(i) + " x\\par";
             return "{\\rtf1" + body + "}";
         },
         ""},
        {"nothing but backslashes", [] { return "{\\rtf1 " + QByteArray(1000000, '\\') + "}"; }, "P{12}" + std::string(500000, '\\')},
    };
    for (const auto &c : cases) {
        const QByteArray input = c.Make();
        auto doc = ReadRtfDocument(input);
        if (!c.Expected.empty()) {
            EXPECT_EQ(Described(*doc), c.Expected) << c.Name;
        }
        // What a hostile document makes can be written and read again.
        const QByteArray written = WriteRtf(*doc);
        auto again = ReadRtfDocument(written);
        EXPECT_EQ(WriteRtf(*again), written) << c.Name;
        // Nothing grows without bound: what is made is no larger than what was read, give or
        // take the header and a few bytes a character. (Time is the benchmarks' to measure.)
        EXPECT_LE(written.size(), 4 * input.size() + 1024) << c.Name;
    }
}

// ---- writing ---------------------------------------------------------------------------------

TEST(RtfWriter, WritesAHeaderTablesAndTextOtherReadersRead)
{
    auto doc = ReadRtfDocument(Doc("\\f1\\fs21 \\'d6\\'d0 {\\b\\cf2 a\\{b\\}c\\\\}\\f0 \\'e9\\tab x\\line y\\~z\\par next"));
    const QByteArray rtf = WriteRtf(*doc);
    // The default font is font 0; fonts in their character sets, Chinese names in code page 936.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}"
                               "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f2\\fnil\\fcharset0 Arial;}}\r\n"
                               "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"))
        << rtf.toStdString();
    // Every paragraph starts from the plain format.
    EXPECT_TRUE(rtf.contains("\\pard\\plain \\f1\\fs21 \\u20013\\'3f \\b\\cf1 a\\{b\\}c\\\\\\f2\\b0\\cf0 \\u233\\'3f\\tab x\\line y\\~z\\par\r\n"
                             "\\pard\\plain \\f2\\fs21 next\\par\r\n}"))
        << rtf.toStdString();
    // A document without anything is still a document.
    TRichDocument empty(false);
    EXPECT_EQ(WriteRtf(empty).toStdString(), std::string("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil\\fcharset0 Liberation Sans;}}\r\n"
                                          "\\pard\\plain \\fs16 \\par\r\n}"));
}

TEST(RtfWriter, WritesRangesWithWholeTableRows)
{
    auto doc = ReadRtfDocument(Doc("one two\\par three\\par\\trowd\\cellx1000\\intbl r1\\cell\\row\\trowd\\cellx1000\\intbl r2\\cell\\row\\pard four"));
    const auto partOf = [&doc](int From, int To) { return Described(WriteRtf(*doc, From, To)); };
    // Within a paragraph; across a paragraph mark; a range ending on a paragraph mark keeps it.
    EXPECT_EQ(partOf(4, 7), std::string("P{f=Arial 12}two"));
    EXPECT_EQ(partOf(4, 10), std::string("P{f=Arial 12}two\nP{f=Arial 12}th"));
    EXPECT_EQ(partOf(8, 14), std::string("P{f=Arial 12}three"));
    // From the second row of the table on.
    const QTextTable *table = qobject_cast<QTextTable *>(doc->rootFrame()->childFrames().first());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(partOf(table->cellAt(1, 0).firstPosition(), -1),
              std::string("P[lh=1]\nT[1x1 w=1000 border=0 gap=0]\n| cell 0,0\n| P{f=Arial 12}r2\nP{f=Arial 12}four"));
    EXPECT_EQ(partOf(0, table->cellAt(1, 0).firstPosition()),
              std::string("P{f=Arial 12}one two\nP{f=Arial 12}three\nT[1x1 w=1000 border=0 gap=0]\n| cell 0,0\n| P{f=Arial 12}r1\nP[lh=1]"));
}

TEST(RtfWriter, EverySnippetSurvivesARoundTrip)
{
    for (const std::span<const TSnippet> table : {std::span<const TSnippet>(kCharacterSnippets), std::span<const TSnippet>(kParagraphSnippets),
                                                  std::span<const TSnippet>(kCodePageSnippets), std::span<const TSnippet>(kSkipSnippets)})
        for (const TSnippet &s : table)
            ExpectRoundTrip(Doc(s.Body), s.Name);
    ExpectRoundTrip(Doc("a\\trowd\\trleft200\\trqc\\trgaph50\\clbrdrl\\brdrs\\brdrw30\\cellx1000\\cellx2500\\intbl x\\cell y\\par z\\cell\\row b"),
                    "table");
    // More cells than the row defines, in a row that never ends: the extra columns are not
    // given the width of the one before them, which would take the row past the widest page.
    // RTF has no column of free width, so such a column comes back with the width it was written
    // with: the second writing is the first.
    {
        const QByteArray written = WriteRtf(*ReadRtfDocument(Doc("\\trowd\\cellx30000\\intbl a\\cell b\\cell c\\cell")));
        EXPECT_EQ(WriteRtf(*ReadRtfDocument(written)), written) << "cells past the row's definition";
    }
    ExpectRoundTrip(Doc("{\\field{\\*\\fldinst HYPERLINK \"a\\\"b\"}{\\fldrslt {\\b x}y}}{\\field{\\*\\fldinst HYPERLINK \"c\"}{\\fldrslt z}}"), "links");
    // Font names read in one code page are written in another, where a character may take
    // another number of bytes: one byte each for the degree signs read in code page 1252, two in
    // code page 936 they are written in. A long name is cut at the same character either way.
    for (const int degrees : {100, 200, 300})
        ExpectRoundTrip("{\\rtf1{\\fonttbl{\\f0 See " + QByteArray(degrees, '\xb0') + "s" + QByteArray(degrees, '\xb0') + ";}}\\f0 x}",
                        "a name of " + std::to_string(2 * degrees) + " degree signs");
    // Links that differ only in what is not written stay one link on the second reading.
    ExpectRoundTrip(Doc("{\\field{\\*\\fldinst HYPERLINK \"a\"}{\\fldrslt x}}{\\field{\\*\\fldinst HYPERLINK \"a\\'01\"}{\\fldrslt y}}"),
                    "links alike but for a control character");
    // Formats made in the editor rather than read: no character set, sizes in points.
    TRichDocument doc(false);
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("黑体")});
    f.setFontPointSize(10.5);
    f.setFontUnderline(true);
    c.insertText(QStringLiteral("标题"), f);
    const QByteArray written = WriteRtf(doc);
    EXPECT_TRUE(written.contains("{\\f1\\fnil\\fcharset134 \\'ba\\'da\\'cc\\'e5;}")) << written.toStdString();
    ExpectRoundTrip(written, "editor formats");
}

// Rows whose cells end past the longest length the reader takes: a row moved left of the
// margin, columns that add up past the bound, and a table whose margin alone is at it. Read,
// written, read and written again, the widths do not move.
TEST(RtfWriter, TableWidthsPastTheLongestLengthStayOverRoundTrips)
{
    const struct
    {
        const char *Name;
        const char *Body;
    } cases[] = {
        {"row left of the margin", "\\trowd\\trleft-63360\\cellx63360\\intbl a\\cell\\row"},
        {"columns summing past the bound", "\\trowd\\trleft-40000\\cellx30000\\cellx63360\\cellx90000\\intbl a\\cell b\\cell c\\cell\\row"},
        {"margin at the bound", "\\trowd\\trleft63360\\cellx63360\\cellx70000\\intbl a\\cell b\\cell\\row"},
        {"more cells than defined at the bound", "\\trowd\\cellx63000\\intbl a\\cell b\\cell c\\cell\\row"},
    };
    for (const auto &c : cases) {
        const QByteArray first = WriteRtf(*ReadRtfDocument(Doc(c.Body)));
        const QByteArray second = WriteRtf(*ReadRtfDocument(first));
        EXPECT_EQ(second.toStdString(), first.toStdString()) << c.Name;
        const QRegularExpression cellx(QStringLiteral("\\\\cellx(-?\\d+)"));
        for (auto m = cellx.globalMatch(QString::fromLatin1(first)); m.hasNext();)
            EXPECT_LE(m.next().captured(1).toLongLong(), RtfMaxLength)
            << c.Name << ": a cell ends past the bound\n" << first.toStdString();
    }
}

// ---- the corpus --------------------------------------------------------------------------------

namespace {

QStringList CorpusDocuments()
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/rtf"));
    QStringList names;
    for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        if (!name.endsWith(QLatin1String(".ours.rtf")))
            names << name.chopped(4);
    return names;
}

} // namespace

TEST(RtfCorpus, IndependentReadersReadWhatWeReadInTheCorpusAndInOurOutput)
{
    const QStringList names = CorpusDocuments();
    // The rich-edit control's, LibreOffice's and pandoc's documents.
    ASSERT_GE(names.size(), 4);
    const QByteArray goldenDir = qgetenv("QVX_RTF_GOLDEN_DIR");
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString base = QStringLiteral("rtf/") + name;
        auto doc = ReadRtfDocument(TestDataFile(base + QStringLiteral(".rtf")));
        const TOracleView ours = DocumentView(*doc);
        EXPECT_GT(ours.Chars.size(), 20u);
        const QByteArray written = WriteRtf(*doc);
        if (!goldenDir.isEmpty()) {
            QFile out(QFile::decodeName(goldenDir) + QLatin1Char('/') + name + QStringLiteral(".ours.rtf"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(written);
            continue;
        }
        // The readers' view: unrtf's characters and pictures, the links that either reader reads.
        const auto readersView = [&base](const QString &Suffix) {
            TOracleView view = UnrtfView(TestDataFile(base + Suffix + QStringLiteral(".unrtf.html")));
            const QStringList pandocLinks = PandocLinks(TestDataFile(base + Suffix + QStringLiteral(".pandoc.json")));
            if (!pandocLinks.isEmpty())
                view.Links = pandocLinks;
            return view;
        };
        EXPECT_EQ(CompareViews(readersView(QString()), ours), "") << "the readers on the corpus document";
        EXPECT_EQ(PandocTables(TestDataFile(base + QStringLiteral(".pandoc.json"))), DocumentTables(*doc)) << "pandoc's tables";
        // Our output is the one the readers were given, and they read in it what we read.
        EXPECT_EQ(written, TestDataFile(base + QStringLiteral(".ours.rtf")));
        const TOracleView readersOfOurs = readersView(QStringLiteral(".ours"));
        EXPECT_EQ(readersOfOurs.Links, ours.Links) << "both readers read every link we write";
        EXPECT_EQ(CompareViews(readersOfOurs, ours), "") << "the readers on our output";
        EXPECT_EQ(PandocTables(TestDataFile(base + QStringLiteral(".ours.pandoc.json"))), DocumentTables(*doc)) << "pandoc's tables of our output";
        // And we read our output as we read the original.
        auto again = ReadRtfDocument(written);
        EXPECT_EQ(DescribeDocument(*again), DescribeDocument(*doc));
        EXPECT_EQ(WriteRtf(*again), written);
    }
}
