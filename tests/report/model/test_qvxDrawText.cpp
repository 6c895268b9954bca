// The text engine's tag parser, measuring, wrapping, heights and cutting.
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using qvxtest::Layout;

namespace {

// One source text and what must be left of it once the recognised tags are taken out.
struct TagCase
{
    const char *source;
    const char *visible;
};

// Every tag form, keywords in any case; forms that do not match exactly stay visible.
const TagCase kTagCases[] = {
    {"<b>bold</b> text", "bold text"},
    {"<I>it</I><U>u</u>", "itu"},
    {"<x>", "<x>"},
    {"<SuB>2</sUb><sup>3</SUP>", "23"},
    {"a</sub>b", "ab"},
    {"<nowrap>a b</NOWRAP>", "a b"},
    {"<strike>s</Strike>", "s"},
    {"<font color=\"#FF0000\">r</font>", "r"},
    {"<FONT COLOR=red>r</FONT>", "r"},
    {"<font color=  Blue>b", "b"},
    {"<font color=\"red\">r", "<font color=\"red\">r"},
    {"<font color=\"#GG0000\">x", "<font color=\"#GG0000\">x"},
    {"<font color=nocolour>x", "<font color=nocolour>x"},
    {"<font color=red", "<font color=red"},
    {"<s>x<n>", "<s>x<n>"},
    {"</x>", "</x>"},
    // A five-character shape ending in ">" decides, even when its keyword is another.
    {"</b>>", "</b>>"},
    {"<b", "<b"},
    {"<", "<"},
};

} // namespace

TEST(qvxDrawTextTags, VisibleTextOfEveryForm)
{
    // The colour rows show how exact the match is: a hexadecimal value is accepted in quotes and a
    // colour name without them, blanks before the name are skipped, and a quoted name, a bad digit
    // or an unknown name leaves the whole tag visible.
    for (const TagCase &c : kTagCases) {
        SCOPED_TRACE(c.source);
        TqvxHTMLTagsList list;
        list.SetDefaults(clBlack, 10, TFontStyles());
        QString s = QString::fromUtf8(c.source);
        // The string is changed in place, and the list gets one record for each character left.
        // For "<b>bold</b> text" that is nine characters and nine records, so a character's index
        // also finds its style.
        list.ExpandHTMLTags(s);
        EXPECT_EQ(s, QString::fromUtf8(c.visible));
        EXPECT_EQ(list.Items(0).Count(), s.size());
        EXPECT_EQ(TqvxDrawText::DeleteTags(QString::fromUtf8(c.source)), QString::fromUtf8(c.visible));
    }
}

TEST(qvxDrawTextTags, RecordsCarryStyleSizeColourAndPosition)
{
    TqvxHTMLTagsList list;
    list.SetDefaults(clBlack, 10, TFontStyles());
    QString s = QStringLiteral("a<b>b<font color=\"#FF8000\">c</font></b><sub>d</sub><sup>e</sup><nowrap>f</nowrap>");
    list.ExpandHTMLTags(s);
    ASSERT_EQ(s, QStringLiteral("abcdef"));
    const TqvxHTMLTags &r = list.Items(0);
    // Positions count every removed tag: a at 1, "<b>" takes 2..4.
    EXPECT_EQ(r.Items(0).Position, 1);
    EXPECT_EQ(r.Items(1).Position, 5);
    // The b stands at 5 and the font tag is 22 characters long, filling 6 to 27, so the c is at
    // 28.
    EXPECT_EQ(r.Items(2).Position, 5 + 1 + 22);
    EXPECT_TRUE(r.Items(0).Default);
    EXPECT_FALSE(r.Items(1).Default);
    EXPECT_TRUE(r.Items(1).Style.Contains(fsBold));
    EXPECT_EQ(r.Items(2).Color, TColor(0x0080FF)); // RRGGBB turned to the platform's BGR
    EXPECT_EQ(r.Items(3).Color, clBlack);
    EXPECT_FALSE(r.Items(3).Style.Contains(fsBold));
    // Both kinds of small text shrink the 10 point default to 7; only the subscript has AddY at 1.
    // The record for f shows size 10 again once the closing tag has passed.
    EXPECT_EQ(r.Items(3).Size, 7);
    EXPECT_TRUE(r.Items(3).Small);
    EXPECT_EQ(r.Items(3).AddY, 1);
    EXPECT_EQ(r.Items(3).SubType, ssSubscript);
    EXPECT_EQ(r.Items(4).Size, 7);
    EXPECT_EQ(r.Items(4).AddY, 0);
    EXPECT_EQ(r.Items(4).SubType, ssSuperscript);
    EXPECT_TRUE(r.Items(5).DontWRAP);
    EXPECT_EQ(r.Items(5).Size, 10);
    EXPECT_FALSE(r.Items(5).Small);
    // The counter ends one past the last character of the source with its tags, ready for whatever
    // follows.
    EXPECT_EQ(list.Position(), int(QStringLiteral(
        "a<b>b<font color=\"#FF8000\">c</font></b><sub>d</sub><sup>e</sup><nowrap>f</nowrap>").size()) + 1);
}

TEST(qvxDrawTextTags, TagsOffLeaveEverythingPlainAndDefault)
{
    TqvxHTMLTagsList list;
    list.SetAllowTags(false);
    list.SetDefaults(clBlack, 10, TFontStyles{fsBold});
    QString s = QStringLiteral("<b>x");
    list.ExpandHTMLTags(s);
    EXPECT_EQ(s, QStringLiteral("<b>x"));
    // With tags off, "<b>x" is four ordinary characters at positions 1 to 4. They are bold because
    // the defaults say so, not because of the "<b>".
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(list.Items(0).Items(i).Default);
        EXPECT_EQ(list.Items(0).Items(i).Position, i + 1);
        EXPECT_TRUE(list.Items(0).Items(i).Style.Contains(fsBold));
    }
    EXPECT_EQ(list.Position(), 5);
    // An empty line becomes one blank with one record, which takes the next position.
    list.NewLine();
    s.clear();
    list.ExpandHTMLTags(s);
    EXPECT_EQ(s, QStringLiteral(" "));
    ASSERT_EQ(list.Items(1).Count(), 1);
    EXPECT_EQ(list.Items(1).Items(0).Position, 5);
    EXPECT_EQ(list.Position(), 5);
}

TEST(qvxDrawTextTags, FirstRecordIsDefaultOnlyWhenItEqualsTheDefaults)
{
    TqvxHTMLTagsList list;
    list.SetDefaults(clBlack, 10, TFontStyles());
    QString s = QStringLiteral("<i>x");
    list.ExpandHTMLTags(s);
    EXPECT_FALSE(list.Items(0).Items(0).Default);
    // The next line compares with the last record of the line before.
    list.NewLine();
    // The italic tag was not closed, so it carries over into this line. Default therefore means
    // "same as the record before", not "same as the values given to SetDefaults".
    s = QStringLiteral("y");
    list.ExpandHTMLTags(s);
    EXPECT_TRUE(list.Items(1).Items(0).Default);
    EXPECT_TRUE(list.Items(1).Items(0).Style.Contains(fsItalic));
}

TEST(qvxDrawTextTags, ColourIdentsOfThePlatform)
{
    TColor c = 0;
    EXPECT_TRUE(qvxIdentToColor(QStringLiteral("clRed"), c));
    // Red sits in the lowest byte and blue in the highest, so clRed is 0x0000FF and navy 0x800000.
    // The second lookup shows that case does not matter.
    EXPECT_EQ(c, TColor(0x0000FF));
    EXPECT_TRUE(qvxIdentToColor(QStringLiteral("CLNAVY"), c));
    EXPECT_EQ(c, TColor(0x800000));
    EXPECT_FALSE(qvxIdentToColor(QStringLiteral("clNothing"), c));
}

TEST(qvxDrawTextLayout, PositionsCountTwoPerLineBreakAndEmptiedLinesStayBlank)
{
    Layout layout;
    layout.Set(QStringList{QStringLiteral("ab"), QStringLiteral("<b></b>"), QString(), QStringLiteral("c")}, 500);
    TqvxDrawText &dt = layout.dt;
    ASSERT_EQ(dt.Text().size(), 4);
    EXPECT_EQ(dt.Text()[1], QStringLiteral(" "));
    EXPECT_EQ(dt.Text()[2], QStringLiteral(" "));
    EXPECT_EQ(dt.HTMLTags().Items(0).Items(1).Position, 2);
    // "ab" CR LF "<b></b>" CR LF " " CR LF "c"
    EXPECT_EQ(dt.HTMLTags().Items(1).Items(0).Position, 5 + 7);
    EXPECT_EQ(dt.HTMLTags().Items(2).Items(0).Position, 5 + 7 + 2);
    EXPECT_EQ(dt.HTMLTags().Items(3).Items(0).Position, 5 + 7 + 2 + 3);
    EXPECT_EQ(dt.GetInBoundsText(), QStringLiteral("ab\r\n<b></b>\r\n \r\nc\r\n"));
    // The value 3 is bits 1 and 2 together. The lines are short enough for the width of 500, so
    // none is split and each keeps both bits.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dt.LineFlags(i), 3);
}

TEST(qvxDrawTextLayout, HeightsOnTheReferenceDevice)
{
    // The results fit size times 100 / 12, rounded: 10 gives 83.33 and so 83.
    EXPECT_EQ(qvxMeasuringFontHeight(10), 83);
    EXPECT_EQ(qvxMeasuringFontHeight(7.5L), 62); // 62.5 rounds to even
    EXPECT_EQ(qvxMeasuringFontHeight(12), 100);
    Layout layout;
    layout.lineSpacing = 2;
    layout.Set(QStringList{QStringLiteral("a")}, 500);
    EXPECT_EQ(layout.dt.Canvas().Height, -83);
    // A pixel is 0.16 document units, so 83 pixels make 13.28. The line height adds the spacing of
    // 2.
    EXPECT_NEAR(double(layout.dt.TextHeight()), 13.28, 1e-12);
    EXPECT_NEAR(double(layout.dt.LineHeight()), 15.28, 1e-12);

    layout.lineSpacing = -1;
    layout.Set(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 500);
    // Spacing counts only between lines, so the last line's share is taken back: 3 times 12.28 is
    // 36.84, and adding 1 gives 37.84.
    EXPECT_NEAR(double(layout.dt.CalcHeight()), 3 * (13.28 - 1) + 1, 1e-12);
    layout.Set(QStringList{}, 500);
    EXPECT_EQ(layout.dt.CalcHeight(), 0);
    EXPECT_EQ(layout.dt.CalcWidth(), 0);
}

TEST(qvxDrawTextLayout, UnusedSpaceIsATinyAmountWhenTheLinesFillTheBoxExactly)
{
    Layout layout;
    layout.fontSize = 12; // 100 pixels: 16 document units a line
    layout.height = 31;   // (31 + 1) / 16 = 2 lines, nothing left
    layout.Set(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 500);
    EXPECT_EQ(layout.dt.UnusedSpace(), Extended(0.0001L));
    layout.height = 35;
    layout.Set(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 500);
    // Here (35 + 1) holds two lines of 16 and leaves 4. An exact fit gives 0.0001 instead of 0,
    // which keeps it apart from the last case, where not even one line fits and the result is 0.
    EXPECT_EQ(layout.dt.UnusedSpace(), 4);
    layout.height = 10; // not even one line
    layout.Set(QStringList{QStringLiteral("a")}, 500);
    EXPECT_EQ(layout.dt.UnusedSpace(), 0);
}

TEST(qvxDrawTextLayout, ALinePitchOfZeroOrLessFitsEveryLine)
{
    // A text height of 13.28 with these spacings gives a pitch of 0 and of -6.72. Dividing the box
    // height by such a pitch would give no usable line count.
    for (Extended spacing : {Extended(-13.28L), Extended(-20)}) {
        SCOPED_TRACE(double(spacing));
        Layout layout;
        layout.lineSpacing = spacing;
        layout.height = 5;
        layout.Set(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 500);
        // Starts as true, so the false expected below must have been written by the call.
        bool paraBreak = true;
        EXPECT_EQ(layout.dt.GetOutBoundsText(paraBreak), QString());
        EXPECT_FALSE(paraBreak);
        EXPECT_EQ(layout.dt.Text().size(), 3);
        EXPECT_TRUE(std::isfinite(double(layout.dt.UnusedSpace())));
    }
}

TEST(qvxDrawTextLayout, CalcWidthIsTheWidestLineAndUsesUpTheDefaultMarks)
{
    Layout layout;
    layout.paragraphGap = 4;
    layout.Set(QStringList{QStringLiteral("WWW <b>iii</b>"), QStringLiteral("ii")}, 2000);
    // The widths are measured before CalcWidth runs, because that call changes the marks the
    // measuring relies on. The paragraph gap of 4 units is 25 pixels at 6.25 pixels a unit, hence
    // the 25 in the sum.
    const std::vector<int> widths = layout.dt.MeasuredWidths(0, false);
    int sum = 0;
    for (int w : widths)
        sum += w;
    EXPECT_EQ(layout.dt.CalcWidth(), (sum + 25) / 6.25L);
    // Every run start is now Default: the second call measures the line in the first run's style.
    EXPECT_NE(layout.dt.CalcWidth(), (sum + 25) / 6.25L);
}

TEST(qvxDrawTextLayout, ParaBreaksClearTheFlagsOfTheFirstAndLastLine)
{
    Layout layout;
    layout.Set(QStringList{QStringLiteral("a"), QStringLiteral("b")}, 500);
    layout.dt.SetParaBreaks(true, true);
    EXPECT_EQ(layout.dt.LineFlags(0), 2);
    EXPECT_EQ(layout.dt.LineFlags(1), 1);
}

namespace {

// Whether another thread gets the process-wide lock right now.
bool AnotherThreadCanLock()
{
    // A second object is used on purpose: if it is refused while another one is locked, the lock
    // belongs to the process and not to the object. The attempt needs its own thread, since the
    // holder's thread could simply nest, and the join makes the result safe to read.
    TqvxDrawText other;
    bool locked = false;
    std::thread([&] {
        locked = other.TryLock();
        if (locked)
            other.Unlock();
    }).join();
    return locked;
}

} // namespace

TEST(qvxDrawTextLock, NestsWithinAThreadAndBlocksOthers)
{
    TqvxDrawText a;
    a.Lock();
    a.Lock();
    // Two locks and one unlock leave a depth of one, so other threads are still kept out until the
    // next Unlock.
    a.Unlock();
    EXPECT_FALSE(AnotherThreadCanLock());
    a.Unlock();
    EXPECT_TRUE(AnotherThreadCanLock());
    // An Unlock nobody matched is ignored and does not unbalance the next Lock.
    a.Unlock();
    a.Lock();
    EXPECT_FALSE(AnotherThreadCanLock());
    a.Unlock();
    EXPECT_TRUE(AnotherThreadCanLock());
}

namespace {

// A source text whose lines cannot be read: the error passes through SetText.
class ThrowingStrings : public TStringList
{
public:
    // Adding a line works as usual; the failure comes when SetText reads it, in the middle of the
    // operation.
    QString Get(int) const override { throw std::runtime_error("unreadable"); }
};

} // namespace

TEST(qvxDrawTextLock, AnErrorPassingThroughAnOperationReleasesItsLock)
{
    TqvxDrawText a;
    ThrowingStrings lines;
    lines.Add(QStringLiteral("x"));
    EXPECT_THROW(a.SetText(lines), std::runtime_error);
    EXPECT_TRUE(AnotherThreadCanLock());

    try {
        // The guard's destructor runs while the exception unwinds the block, so the lock is
        // already free when the handler is entered.
        TqvxDrawTextLock guard(a);
        throw std::runtime_error("inside a layout");
    } catch (const std::runtime_error &) {
    }
    EXPECT_TRUE(AnotherThreadCanLock());
}

TEST(qvxDrawTextLock, TheProcessWideInstanceLivesBetweenStartupAndShutdown)
{
    qvxDrawTextStartup();
    // The reference is good until the shutdown below and is not used after it; the instance has to
    // be fetched again after the restart.
    TqvxDrawText &first = GlobalDrawText();
    qvxDrawTextStartup(); // a second start keeps the instance
    EXPECT_EQ(&GlobalDrawText(), &first);
    qvxDrawTextShutdown();
    qvxDrawTextStartup();
    TqvxDrawTextLock guard(GlobalDrawText());
    GlobalDrawText().SetText(QStringList{QStringLiteral("x")});
    EXPECT_EQ(GlobalDrawText().Text().size(), 1);
}
