// Wrapping and cutting: in Courier New (Liberation Mono) every character is 50 layout units at
// 10 pt, so a box of 32 document units (200 layout units) holds exactly four.
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"

#include <gtest/gtest.h>

using qvxtest::Layout;

namespace {

// Lays out short texts in boxes whose capacity can be counted in characters, then compares the
// lines, the widths and the text that a cut moves out. Tests set the fields of a Layout first and
// then call Set, which lays the text out with them; results are read from its dt. GetOutBoundsText
// both returns the lines that exceed the height and takes them out of the layout, so Text and
// GetInBoundsText, read after it, show only what stays. WrapCase holds one row of the wrapping
// table.
struct WrapCase
{
    const char *name;
    const char *text;
    // In document units, 6.25 layout units each: 48 gives 300 layout units, six characters, and 4
    // gives 25, less than one.
    int width;
    bool wordBreak;
    // Taken off the first line only: a gap of 8 is 50 layout units, one character, so a box of 32
    // starts with three characters and goes on with four.
    int paragraphGap;
    // True when the text continues a paragraph begun earlier; its first line then keeps the full
    // width despite the gap.
    bool firstParaBreak;
    QStringList lines;
};

// A hyphen needs room in the line as well: "ab pa-" fills the six characters of a box of 48, and
// "butterfly" in a box of four breaks after three letters each time, at its positions 3 and 6.
const WrapCase kWrapCases[] = {
    {"fits", "abcd", 32, false, 0, false, {"abcd"}},
    {"hard breaks at the last character that fits", "abcdefghij", 32, false, 0, false, {"abcd", "efgh", "ij"}},
    {"breaks at blanks, the blank dropped", "ab cdefg hi", 32, false, 0, false, {"ab", "cdef", "g hi"}},
    {"a character wider than the box is a line of its own", "abc", 4, false, 0, false, {"a", "b", "c"}},
    {"blanks inside nowrap are no break points", "<nowrap>ab cd</nowrap> ef", 32, false, 0, false,
     {"ab c", "d ef"}},
    {"tags take no room", "<b></b>ab<i>c</i>d<u>efgh</u>", 32, false, 0, false, {"abcd", "efgh"}},
    {"first line narrower by the paragraph gap", "abcdefgh", 32, false, 8, false, {"abc", "defg", "h"}},
    {"full first line after a paragraph break", "abcdefgh", 32, false, 8, true, {"abcd", "efgh"}},
    {"hyphen after the blank", "ab papers", 48, true, 0, false, {"ab pa-", "pers"}},
    {"no hyphen without WordBreak", "ab papers", 48, false, 0, false, {"ab", "papers"}},
    {"hyphen in a word that has no blank before it", "butterfly", 32, true, 0, false, {"but-", "ter-", "fly"}},
    {"a blank that overflows is dropped", "abcd efgh", 32, false, 0, false, {"abcd", "efgh"}},
    {"one character and no wrapping", "a", 1, false, 0, false, {"a"}},
};

} // namespace

TEST(qvxDrawTextWrap, TableOfCases)
{
    for (const WrapCase &c : kWrapCases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        layout.fontName = QStringLiteral("Courier New");
        layout.wordBreak = c.wordBreak;
        layout.paragraphGap = c.paragraphGap;
        layout.Set(QStringList{QString::fromUtf8(c.text)}, c.width, c.firstParaBreak);
        EXPECT_EQ(layout.dt.Text(), c.lines);
        // One run of records per wrapped line; the first is flagged 1, the last 2.
        EXPECT_EQ(layout.dt.HTMLTags().Count(), layout.dt.Text().size());
        const int n = int(layout.dt.Text().size());
        // A text of a single line carries both flags, 3.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(layout.dt.LineFlags(i), (i == 0 ? 1 : 0) | (i == n - 1 ? 2 : 0)) << i;
    }
}

TEST(qvxDrawTextWrap, WithoutWordWrapEveryLineStaysWhole)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.wordWrap = false;
    layout.Set(QStringList{QStringLiteral("abcdefghij"), QStringLiteral("x y")}, 32);
    EXPECT_EQ(layout.dt.Text(), (QStringList{QStringLiteral("abcdefghij"), QStringLiteral("x y")}));
    // The line break stands between lines only, whereas the text from GetOutBoundsText ends with
    // one.
    EXPECT_EQ(layout.dt.WrappedText(), QStringLiteral("abcdefghij\r\nx y"));
}

TEST(qvxDrawTextWrap, RotatedQuarterTurnsWrapToTheBoxHeight)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    // At these angles the height limits the line to four characters; the width of 1000 has room
    // for 125, so a break can come only from the height.
    layout.height = 32;
    for (int rotation : {90, 135, 270, 300}) {
        layout.rotation = rotation;
        layout.Set(QStringList{QStringLiteral("abcdefgh")}, 1000);
        EXPECT_EQ(layout.dt.Text(), (QStringList{QStringLiteral("abcd"), QStringLiteral("efgh")})) << rotation;
    }
    // At 45 degrees the width counts again and the eight characters stay on one line.
    layout.rotation = 45;
    layout.Set(QStringList{QStringLiteral("abcdefgh")}, 1000);
    EXPECT_EQ(layout.dt.Text().size(), 1);
}

TEST(qvxDrawTextWrap, MeasuredWidthsAddSpacingAndShrinkSmallCharacters)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.charSpacing = 2; // 12.5 layout units, rounded to 12
    layout.Set(QStringList{QStringLiteral("a<sub>b</sub>c")}, 1000);
    // Spacing is added to every character, the last included: 50 + 12 = 62, and 29 + 12 = 41 for
    // the subscript. With true the widths are running totals: 62, 62 + 41 = 103, 103 + 62 = 165.
    EXPECT_EQ(layout.dt.MeasuredWidths(0, false), (std::vector<int>{62, 41, 62}));
    EXPECT_EQ(layout.dt.MeasuredWidths(0, true), (std::vector<int>{62, 103, 165}));
}

TEST(qvxDrawTextWrap, HyphenPositionsOfWords)
{
    // A position is the number of letters before the hyphen, so 2 in PAPERS means PA-PERS. Words
    // without a permitted break give an empty list.
    const struct {
        const char *word;
        std::vector<int> positions;
    } cases[] = {
        {"PAPERS", {2}},
        {"BUTTER", {3}},
        {"CONTENT", {2, 3}},
        {"BUTTERFLY", {3, 5, 6, 7}},
        {"ABC", {}},
        {"RHYTHM", {}},
        {"СОБАКА", {2, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HyphenPositions(QString::fromUtf8(c.word)), c.positions) << c.word;
}

TEST(qvxDrawTextCut, TheRestReopensColourAndStyleOfItsFirstCharacter)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.height = 26; // (26 + 1) / 13.28: two lines fit
    layout.Set(QStringList{QStringLiteral("<i>aaaa bbbb cccc dddd eeee</i>")}, 32);
    ASSERT_EQ(layout.dt.Text().size(), 5);
    bool paraBreak = false;
    const QString rest = layout.dt.GetOutBoundsText(paraBreak);
    EXPECT_TRUE(paraBreak);
    // The closing tag comes from the source, while the opening ones are rebuilt from the state at
    // the cut. The kept part is not closed, and it retains the blank at which the line broke.
    EXPECT_EQ(rest, QStringLiteral("<font color=\"#000000\"><i>cccc dddd eeee</i>\r\n"));
    EXPECT_EQ(layout.dt.GetInBoundsText(), QStringLiteral("<i>aaaa bbbb "));
    EXPECT_EQ(layout.dt.Text(), (QStringList{QStringLiteral("aaaa"), QStringLiteral("bbbb")}));
}

TEST(qvxDrawTextCut, ReopeningOrderAndWhatIsNotReopened)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    // (13 + 1) / 13.28 leaves one line.
    layout.height = 13;
    layout.Set(QStringList{QStringLiteral("aaaa <font color=red><strike><nowrap><b><i><u><sup>bbbb")}, 32);
    bool paraBreak = false;
    // Colour comes first and bold innermost, whatever the order in the source; strike and nowrap
    // are left out.
    EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak),
              QStringLiteral("<font color=\"#FF0000\"><sup><u><i><b>bbbb\r\n"));
}

TEST(qvxDrawTextCut, AHyphenatedLastLineKeepsItsHyphen)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.wordBreak = true;
    layout.height = 13;
    layout.tags = false;
    layout.Set(QStringList{QStringLiteral("ab papers"), QStringLiteral("next")}, 48);
    bool paraBreak = false;
    // Without tags no colour or style is put in front. The hyphen belongs to the kept line alone,
    // so the rest starts with the bare remainder of the word.
    EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak), QStringLiteral("pers\r\nnext\r\n"));
    EXPECT_TRUE(paraBreak);
    EXPECT_EQ(layout.dt.GetInBoundsText(), QStringLiteral("ab pa-"));
}

TEST(qvxDrawTextCut, ACutAtAParagraphEndIsNoParagraphBreak)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.height = 13;
    layout.tags = false;
    layout.Set(QStringList{QStringLiteral("abcd"), QStringLiteral("efgh")}, 32);
    // Preset to the opposite of the expected result, which shows that the call writes the flag.
    bool paraBreak = true;
    EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak), QStringLiteral("efgh\r\n"));
    EXPECT_FALSE(paraBreak);
    // A paragraph kept whole retains its line break; one cut in the middle, as in the tests above,
    // ends without it.
    EXPECT_EQ(layout.dt.GetInBoundsText(), QStringLiteral("abcd\r\n"));
    // Everything fits now: nothing more to cut.
    EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak), QString());
}

TEST(qvxDrawTextCut, NoLineFitsMovesEverything)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    // (5 + 1) / 13.28 is below one line. As nothing of the paragraph stays behind, the flag is
    // false although text was moved.
    layout.height = 5;
    layout.tags = false;
    layout.Set(QStringList{QStringLiteral("abcd efgh")}, 32);
    bool paraBreak = true;
    EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak), QStringLiteral("abcd efgh\r\n"));
    EXPECT_FALSE(paraBreak);
    EXPECT_TRUE(layout.dt.Text().isEmpty());
    EXPECT_EQ(layout.dt.GetInBoundsText(), QString());
}

TEST(qvxDrawTextWrap, LinesLongerThanAnyFixedArrayWrapAndMeasure)
{
    Layout layout;
    layout.fontName = QStringLiteral("Courier New");
    layout.Set(QStringList{QString(40000, QLatin1Char('a')) + QStringLiteral(" b")}, 32);
    // 40000 characters at four a line make 10000 lines, and the "b" after the dropped blank is one
    // more.
    ASSERT_EQ(layout.dt.Text().size(), 10001);
    EXPECT_EQ(layout.dt.Text()[9999], QStringLiteral("aaaa"));
    EXPECT_EQ(layout.dt.Text()[10000], QStringLiteral("b"));
    // Positions count from 1 in the source text, dropped blanks included: 40000 letters, the blank
    // at 40001, then "b".
    EXPECT_EQ(layout.dt.HTMLTags().Items(10000).Items(0).Position, 40002);
    layout.wordWrap = false;
    layout.Set(QStringList{QString(40000, QLatin1Char('a'))}, 32);
    // CalcWidth answers in document units, hence the division by the scale.
    EXPECT_EQ(layout.dt.CalcWidth(), 40000 * 50 / 6.25L);
}
