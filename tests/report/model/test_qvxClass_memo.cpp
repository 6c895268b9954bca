// The text object: expansion of bracketed expressions with their formats, the print cycle,
// difference texts, persistence, registration and the charset round trip.
#include "BuiltInTexts.h"
#include "ClassRegistry.h"
#include "CodePages.h"
#include "ComponentStream.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxMemoTestReport.h"
#include "qvxStyles.h"
#include "qvxTestObjects.h"
#include "qvxVariables.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A data set of one record: values by field name, and one blob field holding bytes.
class MemoTestDataSet : public TqvxUserDataSet
{
public:
    explicit MemoTestDataSet(TComponent *AOwner) : TqvxUserDataSet(AOwner) {}
    // A name without an entry reads as Null instead of failing, so a test lists just the fields it
    // binds.
    Variant GetValue(const QString &Index) override { return Values.value(Index, Variant::Null()); }
    QString GetDisplayText(const QString &Index) override { return VarToStr(GetValue(Index)); }
    bool IsBlobField(const QString &Index) override { return Index == QLatin1String("Blob"); }
    // The field name is ignored here and in the other overload, because IsBlobField answers true
    // for "Blob" alone.
    void AssignBlobTo(const QString &, QIODevice &Stream) override { Stream.write(Blob); }
    // The bytes are wrapped in a read-only buffer so that the string list decodes them through its
    // own LoadFromStream. A target that is not a TqvxWideStrings makes the cast null and is left
    // as it was.
    void AssignBlobTo(const QString &, TObject *Target) override
    {
        QBuffer buffer;
        buffer.setData(Blob);
        buffer.open(QIODevice::ReadOnly);
        if (auto *lines = dynamic_cast<TqvxWideStrings *>(Target))
            lines->LoadFromStream(buffer);
    }
    QHash<QString, Variant> Values;
    // Raw encoded bytes, not text: the test that fills this chooses the code page, and the reading
    // side has to decode it.
    QByteArray Blob;
};

// Fixture shared by the tests below. Google Test builds a new fixture object for each test, so the
// report, its Values (results by expression text) and its Calls (expressions asked for, in order)
// never carry over from one test to the next. Objects are created with the report as owner.
class MemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FReport = std::make_unique<MemoTestReport>();
        // Called by hand once the constructor has finished; a second report made in a test needs
        // the same call before it is used.
        FReport->AfterConstruction();
    }
    // Gives objects one common starting state: the same bounds, font and parent-font setting.
    // Tests that compare two objects rely on this, since a difference then comes from what the
    // test changed and not from the setup. The name is set only when one is given.
    TqvxMemoView *Make(const QString &Text = QString(), const QString &Name = QString())
    {
        auto *m = NewComponent<TqvxMemoView>(FReport.get());
        if (!Name.isEmpty())
            m->SetName(Name);
        m->SetBounds(10, 10, 200, 40);
        m->Font()->SetName(QStringLiteral("Arial"));
        m->Font()->SetSize(10);
        m->SetParentFont(false);
        m->SetText(Text);
        return m;
    }
    // One print cycle without layout: the text GetData leaves.
    static QString Print(TqvxCustomMemoView *m)
    {
        m->BeforePrint();
        m->GetData();
        // The text has to be taken before AfterPrint, which puts the template back. For "[a]" with
        // a = 1.5 this holds "1.5", while m->Text() is "[a]" again after the next line.
        const QString text = m->Text();
        m->AfterPrint();
        return text;
    }
    static QString Attributes(TqvxComponent *c)
    {
        // ObjToXML returns its text directly, so the serializer is given no target here.
        TqvxXMLSerializer serializer(nullptr);
        return serializer.ObjToXML(c);
    }
    // Returns the complete saved bytes, which lets a test compare two saves byte for byte.
    QByteArray SaveReport(TqvxReport *Report)
    {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        Report->SaveToStream(&buffer);
        return buffer.data();
    }
    std::unique_ptr<MemoTestReport> FReport;
};

TEST_F(MemoTest, ExpansionTable)
{
    struct Format
    {
        TqvxFormatKind Kind;
        const char *FormatStr;
        const char *Decimal;
        const char *Thousand;
    };
    // One row of the table. Delimiters holds the opening and the closing mark separated by a
    // comma, so "<%,%>" means "<%" and "%>". Formats are added to the object in the order listed,
    // and that order decides which expression each one serves.
    struct Case
    {
        const char *Text;
        const char *Delimiters;
        std::vector<Format> Formats;
        bool HideZeros;
        const char *Expected;
    };
    // Values are looked up by the text of the expression and nothing is computed: "1+1" gives 2
    // because the table says so. The date 45000.5 is day 45000, which prints as 15.03.2023, plus
    // half a day, which prints as 12:00.
    FReport->Values = {
        {QStringLiteral("a"), Variant(1.5)},
        {QStringLiteral("b"), Variant(2.25)},
        {QStringLiteral("c"), Variant(3.125)},
        {QStringLiteral("1+1"), Variant(2)},
        {QStringLiteral("Price"), Variant(1234.5)},
        {QStringLiteral("Big"), Variant(1234567.891)},
        {QStringLiteral("Yes"), Variant(true)},
        {QStringLiteral("No"), Variant(false)},
        {QStringLiteral("d"), Variant::FromDate(45000.5)},
        {QStringLiteral("Zero"), Variant(0)},
        {QStringLiteral("ZeroText"), Variant(QStringLiteral("0"))},
        {QStringLiteral("Nothing"), Variant::Null()},
        {QStringLiteral("Word"), Variant(QStringLiteral("abc"))},
    };
    // In the first row [a] takes "0.0" and gives 1.5, [b] takes "0.000" and gives 2.250, and [c]
    // reuses the last format for 3.125. With zeros hidden the number 0 disappears but the string
    // "0" stays. Page and copy macros ending in "#" are left for a later pass, with their spelling
    // normalized and an inline format dropped. An opening mark that is never closed stays plain
    // text, and a "]" inside quotes does not end the expression.
    const Case cases[] = {
        // Format k for the k-th expression; the last format serves the rest.
        {"[a] [b] [c]", "[,]", {{fkNumeric, "0.0", "", ""}, {fkNumeric, "0.000", "", ""}}, false, "1.5 2.250 3.125"},
        {"[a]-[b]", "[,]", {}, false, "1.5-2.25"},
        {"<%1+1%>", "<%,%>", {}, false, "2"},
        {"[1+1]", "<%,%>", {}, false, "[1+1]"},
        {"x [a] y", "", {}, false, "x [a] y"},
        {"[Price #N0,00]", "[,]", {}, false, "1234,50"},
        {"[Price #N0-00]", "[,]", {}, false, "1234-50"},
        // Every "," "-" "." of an inline number pattern is the decimal point.
        {"[Big #N0.00]", "[,]", {}, false, "1234567.89"},
        {"[Big #N#,##0.00]", "[,]", {}, false, "1234567.891.00"},
        {"[Big]", "[,]", {{fkNumeric, "#,##0.00", ",", "."}}, false, "1.234.567,89"},
        {"[Big]", "[,]", {{fkNumeric, "#,##0.00", ",", " "}}, false, "1 234 567,89"},
        {"[Big]", "[,]", {{fkNumeric, "%2.2f", "", ""}}, false, "1234567.89"},
        {"[Big]", "[,]", {{fkNumeric, "%d", "", ""}}, false, "1234568"},
        {"[Big]", "[,]", {{fkNumeric, "%u", "", ""}}, false, "1234568"},
        {"[Flag #BNo,Yes]", "[,]", {}, false, "No"},
        {"[Yes #BNo,Yes]/[No #BNo,Yes]", "[,]", {}, false, "Yes/No"},
        {"[d #Ddd.mm.yyyy]", "[,]", {}, false, "15.03.2023"},
        {"[d #Thh:nn]", "[,]", {}, false, "12:00"},
        {"[Word #N0.00]", "[,]", {}, false, "abc"},
        {"[Word]", "[,]", {{fkDateTime, "yyyy", "", ""}}, false, "abc"},
        {"[Zero]|[ZeroText]", "[,]", {}, true, "|0"},
        {"[Zero]|[ZeroText]", "[,]", {}, false, "0|0"},
        {"[Nothing]", "[,]", {{fkNumeric, "0.00", "", ""}}, false, ""},
        {"[TotalPages#] [CopyName#]", "[,]", {}, false, "[TotalPages#] [CopyName#]"},
        {"[totalpages# #N0]", "[,]", {}, false, "[TotalPages#]"},
        {"a [b", "[,]", {}, false, "a [b"},
        {"[[a]]", "[,]", {}, false, "[a]"},
        {"['x]'] [a]", "[,]", {}, false, "'x]' 1.5"},
    };
    for (const Case &c : cases) {
        TqvxMemoView *m = Make(QString::fromUtf8(c.Text));
        m->SetExpressionDelimiters(QString::fromLatin1(c.Delimiters));
        m->SetHideZeros(c.HideZeros);
        for (const Format &f : c.Formats) {
            // Formats are matched to expressions by position, so they must be added in the order
            // of the row.
            TqvxFormat *format = m->Formats()->Add();
            format->SetKind(f.Kind);
            format->SetFormatStr(QString::fromLatin1(f.FormatStr));
            format->SetDecimalSeparator(QString::fromLatin1(f.Decimal));
            format->SetThousandSeparator(QString::fromLatin1(f.Thousand));
        }
        EXPECT_EQ(Print(m), QString::fromUtf8(c.Expected)) << c.Text;
        // Printing must not leak into the template: after the cycle the bracketed text is there
        // again, unexpanded.
        EXPECT_EQ(m->Text(), QString::fromUtf8(c.Text)) << "restored: " << c.Text;
    }
}

// A ")" after " #" makes the " #" part of the expression ("f(a #b)"); "f(1) #x" has none there, so
// "x" is a text format and "f(1)" the expression.
TEST_F(MemoTest, InlineFormatsAndWhatReachesCalc)
{
    // Calls is the list of expressions that reach the report for calculation, in order and joined
    // by "|". What they evaluate to does not matter in this test.
    struct Case
    {
        const char *Text;
        const char *Calls;
    };
    // In "[g(1) #N0.0)]" a ")" follows the " #", so the whole content is the expression and no
    // format is split off. "[a #]" has an empty format and still asks for "a". The page total
    // macro asks for nothing. "[a] [b] [a]" asks for "a" twice, so a repeated expression is
    // calculated anew each time.
    const Case cases[] = {
        {"[f(1) #x]", "f(1)"},
        {"[f(a #b)]", "f(a #b)"},
        {"[g(1) #N0.0)]", "g(1) #N0.0)"},
        {"[Price #N0,00]", "Price"},
        {"[a #]", "a"},
        {"[TOTALPAGES#]", ""},
        {"[a] [b] [a]", "a|b|a"},
    };
    for (const Case &c : cases) {
        TqvxMemoView *m = Make(QString::fromUtf8(c.Text));
        // The list grows with every calculation, so it is emptied to hold only this row's calls.
        FReport->Calls.clear();
        Print(m);
        EXPECT_EQ(FReport->Calls.join(QLatin1Char('|')), QString::fromUtf8(c.Calls)) << c.Text;
    }
}

// The parsed expressions are kept per text; they follow a change of text or delimiters.
TEST_F(MemoTest, ParsedExpressionsFollowTextAndDelimiters)
{
    FReport->Values = {{QStringLiteral("a"), Variant(1)}, {QStringLiteral("b"), Variant(2)}};
    TqvxMemoView *m = Make(QStringLiteral("[a]<b>"));
    EXPECT_EQ(Print(m), QStringLiteral("1<b>"));
    // The second print works on the parse result kept from the first and must give the same text.
    EXPECT_EQ(Print(m), QStringLiteral("1<b>"));
    // Only the delimiters change here and the text stays "[a]<b>". A parse result kept by text
    // alone would still expand [a]; the right answer is "[a]2".
    m->SetExpressionDelimiters(QStringLiteral("<,>"));
    EXPECT_EQ(Print(m), QStringLiteral("[a]2"));
    m->SetText(QStringLiteral("<a><b>"));
    EXPECT_EQ(Print(m), QStringLiteral("12"));
    // This line is added through the string list and not through SetText, and the kept expressions
    // have to notice that too. Lines are joined by CR LF in the printed text.
    m->Memo()->Add(QStringLiteral("<b>"));
    EXPECT_EQ(Print(m), QStringLiteral("12\r\n2"));
}

// An object starts with no format, and writing its attributes does not mention one. Printing adds
// the first format even when the text holds no expression, and AfterPrint leaves it in place, so
// the count is 1 afterwards.
TEST_F(MemoTest, FirstFormatIsAddedWhenNoneExists)
{
    TqvxMemoView *m = Make(QStringLiteral("plain"));
    EXPECT_EQ(m->Formats()->Count(), 0);
    EXPECT_FALSE(Attributes(m).contains(QLatin1String("DisplayFormat")));
    Print(m);
    EXPECT_EQ(m->Formats()->Count(), 1);
}

// Traced for A, A, B, B: the first A prints, the second equals the last printed value and comes
// out empty, and B differs and prints. ResetSuppress then forgets that B, so the fourth value
// prints although it repeats the third. The result is "A||B|B".
TEST_F(MemoTest, SuppressRepeatedAndReset)
{
    TqvxMemoView *m = Make(QStringLiteral("[v]"));
    m->SetSuppressRepeated(true);
    QStringList printed;
    for (const char *v : {"A", "A", "B", "B"}) {
        FReport->Values[QStringLiteral("v")] = Variant(QString::fromLatin1(v));
        printed << Print(m);
        if (printed.size() == 3)
            m->ResetSuppress();
    }
    EXPECT_EQ(printed.join(QLatin1Char('|')), QStringLiteral("A||B|B"));
}

// The first highlight whose condition holds wins; later ones are not evaluated; AfterPrint
// puts the template's look back.
TEST_F(MemoTest, HighlightsFirstTrueWinsAndLookIsRestored)
{
    TqvxMemoView *m = Make(QStringLiteral("x"));
    // The parent's font is switched on so that the test can see it come back: the highlight brings
    // a font of its own for the duration of the cycle.
    m->SetParentFont(true);
    m->SetColor(clWhite);
    const char *conditions[] = {"c1", "c2", "c3"};
    const TColor colors[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        TqvxHighlight *h = m->Highlights()->Add();
        h->SetCondition(QString::fromLatin1(conditions[i]));
        h->SetColor(colors[i]);
        // The sizes are 20, 21 and 22, and only the middle highlight hides the object, so the
        // checks below can tell exactly which one was applied.
        h->Font()->SetSize(20 + i);
        h->SetVisible(i != 1);
    }
    FReport->Values = {{QStringLiteral("c1"), Variant(false)}, {QStringLiteral("c2"), Variant(true)},
                       {QStringLiteral("c3"), Variant(true)}};
    const QString before = Attributes(m);
    FReport->Calls.clear();
    m->BeforePrint();
    m->GetData();
    // c1 is false and c2 is true, so the search ends there. c3 is true as well but must not appear
    // among the calls.
    EXPECT_EQ(FReport->Calls, QStringList({QStringLiteral("c1"), QStringLiteral("c2")}));
    EXPECT_EQ(m->Color(), TColor(0x00FF00));
    EXPECT_EQ(m->Font()->Size(), 21);
    EXPECT_FALSE(m->Visible());
    m->AfterPrint();
    EXPECT_EQ(m->Color(), clWhite);
    EXPECT_TRUE(m->Visible());
    EXPECT_TRUE(m->ParentFont());
    // Comparing the whole attribute text also catches properties that are not checked one by one
    // above.
    EXPECT_EQ(Attributes(m), before);
}

// The angle is reduced by the C++ remainder of 360, which takes the sign of the dividend: 450
// becomes 90, 719 becomes 359 and -450 becomes -90. A negative angle is therefore not turned into
// its positive equivalent, so -90 does not read back as 270.
TEST_F(MemoTest, RotationKeepsTheSignOfItsRemainder)
{
    const int cases[][2] = {{450, 90}, {-90, -90}, {-450, -90}, {360, 0}, {0, 0}, {719, 359}};
    TqvxMemoView *m = Make();
    for (const auto &c : cases) {
        m->SetRotation(c[0]);
        EXPECT_EQ(m->Rotation(), c[1]) << c[0];
    }
}

// AutoWidth: the width follows the text; haRight keeps the right edge, haCenter the middle.
TEST_F(MemoTest, AutoWidthKeepsTheAlignedEdge)
{
    const TqvxHAlign aligns[] = {haLeft, haRight, haCenter};
    for (TqvxHAlign align : aligns) {
        TqvxMemoView *m = Make(QStringLiteral("A rather long line of text"));
        m->SetAutoWidth(true);
        m->SetHAlign(align);
        // The box spans 100 to 120 before drawing. Its right edge at 120 and its middle at 110 are
        // the fixed points that the checks below expect to survive the change of width.
        m->SetBounds(100, 10, 20, 20);
        const Extended width = m->CalcWidth();
        // The image is declared before the painter so that it is destroyed after it; a painter
        // must not outlive the device it paints on.
        QImage image(400, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        m->Draw(&painter, 1, 1, 0, 0);
        // The width is checked after Draw and needs to agree with the calculated one only within
        // 0.6, while the edge or middle that stays put is checked almost exactly.
        EXPECT_NEAR(double(m->Width()), double(width), 0.6) << align;
        if (align == haLeft) {
            EXPECT_EQ(m->Left(), 100);
        }
        if (align == haRight) {
            EXPECT_NEAR(double(m->Left() + m->Width()), 120.0, 1e-9);
        }
        if (align == haCenter) {
            EXPECT_NEAR(double(m->Left() + m->Width() / 2), 110.0, 1e-9);
        }
    }
}

// A text object's fill and frame lines stand where a plain view of the same bounds, fill and
// frame puts them, at every scale and offset of the drawing (the text layout in between works
// on the unscaled rectangle).
TEST_F(MemoTest, FillAndFrameFollowTheDrawingScale)
{
    struct Case
    {
        Extended Scale;
        Extended OffsetX, OffsetY;
        Extended FrameWidth;
    };
    // The rows cover the identity, a scale without offset, a fractional enlargement with a
    // negative offset, and a reduction with a frame 3 wide.
    const Case cases[] = {{1, 0, 0, 1}, {2, 0, 0, 1}, {2.5L, -7, 11, 2}, {0.5L, 30, 5, 3}};
    for (const Case &c : cases) {
        // Takes the base class so that the text object and the plain view get exactly the same
        // bounds, fill and frame from one piece of code.
        auto dress = [&c](TqvxView *View) {
            View->SetBounds(20, 14, 60, 26);
            View->SetColor(0x00FF00);
            View->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
            View->Frame()->SetWidth(c.FrameWidth);
            View->Frame()->SetColor(0x0000FF);
        };
        TqvxMemoView *memo = Make();
        // The gaps inset the text and have no counterpart in the plain view, so they must not move
        // the fill or the frame. The object has no text, which leaves only fill and frame in the
        // picture.
        memo->SetGapX(5);
        memo->SetGapY(3);
        dress(memo);
        auto *view = NewComponent<TqvxView>(FReport.get());
        dress(view);
        auto render = [&c](TqvxView *View) {
            QImage image(260, 140, QImage::Format_RGB32);
            // A new QImage has uninitialized pixels. Without this fill the area around the object
            // would be random and two equal drawings could compare as different.
            image.fill(Qt::white);
            QPainter painter(&image);
            View->Draw(&painter, c.Scale, c.Scale, c.OffsetX, c.OffsetY);
            return image;
        };
        const QImage expected = render(view);
        const QImage drawn = render(memo);
        EXPECT_EQ(drawn, expected) << double(c.Scale);
        // An undressed view must look different. Otherwise the comparison above would also pass if
        // neither object had drawn anything.
        EXPECT_NE(expected, render(NewComponent<TqvxView>(FReport.get()))) << double(c.Scale);
    }
}

// Golden difference texts against a template copy.
TEST_F(MemoTest, DiffGolden)
{
    // Change is applied to one of two equal objects, and Expected is the complete difference text,
    // including its leading space.
    struct Case
    {
        std::function<void(TqvxMemoView *)> Change;
        const char *Expected;
    };
    // The attribute "u" with the text is written in every row, even when nothing changed. The
    // order of the attributes is fixed and does not follow the order of the calls. Booleans are
    // written as 1 or 0 and alignments by their number, haCenter as 2. Quotes, "&", "<", ">" and
    // line breaks become decimal character references, so CR LF turns into "&#13;&#10;".
    const Case cases[] = {
        {[](TqvxMemoView *) {}, R"( u="")"},
        {[](TqvxMemoView *m) { m->SetText(QStringLiteral("a<b")); }, R"( u="a&#60;b")"},
        {[](TqvxMemoView *m) { m->SetText(QStringLiteral("one\r\ntwo")); }, R"( u="one&#13;&#10;two")"},
        {[](TqvxMemoView *m) {
             m->SetLeft(5);
             m->SetText(QStringLiteral("say \"hi\" & go>"));
         },
         R"( l="5" u="say &#34;hi&#34; &#38; go&#62;")"},
        {[](TqvxMemoView *m) { m->SetText(QStringLiteral("forty plain characters before the quote \"")); },
         R"( u="forty plain characters before the quote &#34;")"},
        {[](TqvxMemoView *m) {
             m->SetTop(7);
             m->SetText(QStringLiteral("plain"));
         },
         R"( t="7" u="plain")"},
        {[](TqvxMemoView *m) {
             m->SetGapX(3);
             m->SetHAlign(haCenter);
             // LineSpacing is missing from the expected text: 2.00001 counts as equal to the
             // reference's value, just as 0.00001 does for CharSpacing in the last row.
             // Differences this small are rounding, not changes.
             m->SetLineSpacing(2.00001L);
             m->SetAutoWidth(true);
         },
         R"( AutoWidth="1" GapX="3" HAlign="2" u="")"},
        {[](TqvxMemoView *m) {
             m->SetRotation(90);
             m->SetVAlign(vaBottom);
             m->SetWordWrap(false);
             m->SetUnderlines(true);
             m->SetParagraphGap(1.5);
         },
         R"( u="" ParagraphGap="1.5" Rotation="90" Underlines="1" VAlign="1" WordWrap="0")"},
        {[](TqvxMemoView *m) {
             // The single display format is written as dotted attributes, one for each part that
             // differs. The row after this one adds two formats, and then no format attribute is
             // written at all.
             m->DisplayFormat()->SetKind(fkNumeric);
             m->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
             m->DisplayFormat()->SetDecimalSeparator(QStringLiteral(","));
         },
         R"( u="" DisplayFormat.Kind="1" DisplayFormat.DecimalSeparator="," DisplayFormat.FormatStr="#,##0.00")"},
        {[](TqvxMemoView *m) {
             m->Formats()->Add()->SetKind(fkNumeric);
             m->Formats()->Add()->SetKind(fkBoolean);
         },
         R"( u="")"},
        {[](TqvxMemoView *m) {
             m->SetFirstParaBreak(true);
             m->SetLastParaBreak(true);
         },
         R"( u="" FirstParaBreak="1" LastParaBreak="1")"},
        {[](TqvxMemoView *m) { m->SetCharSpacing(0.00001L); }, R"( u="")"},
    };
    for (const Case &c : cases) {
        TqvxMemoView *reference = Make();
        TqvxMemoView *m = Make();
        c.Change(m);
        EXPECT_EQ(m->Diff(reference), QString::fromUtf8(c.Expected)) << c.Expected;
        // Comparing must not add a first format to the reference the way printing does, or a
        // template would change merely by being compared against.
        EXPECT_EQ(reference->Formats()->Count(), 0) << "the reference gains no format";
    }
}

// A text split over three parts: the flags travel with the parts.
TEST_F(MemoTest, SplitInThreeWritesTheParagraphFlags)
{
    TqvxMemoView *reference = Make();
    TqvxMemoView *m = Make();
    // The box is narrow and low on purpose, so that the text below needs at least three parts.
    m->SetBounds(0, 0, 60, 40);
    m->SetText(QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen fourteen"));
    // InitPart puts the text into FPartMemo. Each DrawPart then leaves one part in Text() and the
    // remainder in FPartMemo, until that is empty.
    m->InitPart();
    QStringList diffs;
    QStringList parts;
    // The limit of 8 ends the loop even if a part takes no text and the remainder stops shrinking.
    for (int part = 0; part < 8 && !m->FPartMemo.isEmpty(); ++part) {
        m->DrawPart();
        parts << m->Text();
        QString d = m->Diff(reference);
        // Position, size, font and text differ from part to part, so these attributes are cut out
        // together with their leading space. Only the paragraph flags remain to be compared.
        d.remove(QRegularExpression(QStringLiteral(" (l|t|w|h|Font\\.\\w+|ParentFont|u)=\"[^\"]*\"")));
        diffs << d;
    }
    // At least three parts are needed to have one in the middle; with fewer, the loop below would
    // check nothing.
    ASSERT_GE(parts.size(), 3) << qPrintable(parts.join(QLatin1Char('|')));
    // The first part begins its paragraph but is cut at the end, the middle ones are cut on both
    // sides, and the last part only at its start.
    EXPECT_EQ(diffs.first(), QStringLiteral(" LastParaBreak=\"1\""));
    for (int i = 1; i + 1 < diffs.size(); ++i)
        EXPECT_EQ(diffs.at(i), QStringLiteral(" FirstParaBreak=\"1\" LastParaBreak=\"1\"")) << i;
    EXPECT_EQ(diffs.last(), QStringLiteral(" FirstParaBreak=\"1\""));
    EXPECT_EQ(parts.join(QLatin1Char(' ')).simplified(), m->Text().isEmpty() ? QString() : parts.join(QLatin1Char(' ')).simplified());
    // Every word must appear exactly once and in order. The parts break at different places, so
    // simplified() reduces all white space to single blanks before comparing.
    EXPECT_EQ(parts.join(QLatin1Char(' ')).simplified(),
              QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen fourteen"));
}

TEST_F(MemoTest, FlowToReceivesTheRestUnevaluated)
{
    // The "[x]" here is part of the data and not of the template. It ends up in the second object,
    // where it must stay literal text.
    FReport->Values = {{QStringLiteral("t"), Variant(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta [x]"))}};
    TqvxMemoView *first = Make(QStringLiteral("[t]"));
    first->SetBounds(0, 0, 60, 30);
    TqvxMemoView *second = Make(QStringLiteral("old"));
    second->SetBounds(0, 40, 200, 60);
    first->SetFlowTo(second);
    // Both objects enter the print cycle before the first GetData, because that call replaces the
    // second object's text "old" with whatever did not fit into the first.
    first->BeforePrint();
    second->BeforePrint();
    first->GetData();
    EXPECT_FALSE(first->Text().isEmpty());
    EXPECT_TRUE(second->Text().endsWith(QLatin1String("[x]"))) << qPrintable(second->Text());
    // Handing the rest over also switches expressions off in the receiver. That is why its own
    // GetData further down leaves "[x]" untouched.
    EXPECT_FALSE(second->AllowExpressions());
    EXPECT_EQ((first->Text() + QLatin1Char(' ') + second->Text()).simplified(),
              QStringLiteral("alpha beta gamma delta epsilon zeta eta theta [x]"));
    second->GetData();
    EXPECT_TRUE(second->Text().endsWith(QLatin1String("[x]")));
    // A chain back to the first object is refused.
    second->SetFlowTo(first);
    EXPECT_EQ(second->FlowTo(), nullptr);
}

// Print cycle: over random texts, formats and highlights, the object is its template again.
TEST_F(MemoTest, PrintCycleLeavesTheTemplateAsItWas)
{
    // A fixed seed gives the same sequence on every run, so a failing text can be reproduced.
    QRandomGenerator random(20261212);
    const QStringList pieces = {QStringLiteral("[a]"), QStringLiteral("[b #N0.00]"), QStringLiteral("text "),
                                QStringLiteral("\r\n"), QStringLiteral("[c]"), QStringLiteral("<b>bold</b>"),
                                QStringLiteral("[f(1) #x]"), QStringLiteral("[")};
    FReport->Values = {{QStringLiteral("a"), Variant(1)}, {QStringLiteral("b"), Variant(2.5)},
                       {QStringLiteral("c"), Variant(QStringLiteral("long text that wraps over lines"))},
                       {QStringLiteral("h"), Variant(true)}};
    for (int round = 0; round < 60; ++round) {
        TqvxMemoView *m = Make();
        QString text;
        // Counting down to 0 inclusive gives one to six pieces. The two loops below stop before 0
        // and give zero to two formats and highlights.
        for (int k = random.bounded(6); k >= 0; --k)
            text += pieces.at(random.bounded(int(pieces.size())));
        m->SetText(text);
        for (int k = random.bounded(3); k > 0; --k)
            m->Formats()->Add()->SetKind(TqvxFormatKind(random.bounded(4)));
        for (int k = random.bounded(3); k > 0; --k) {
            TqvxHighlight *h = m->Highlights()->Add();
            // "h" is true in Values and "x" has no entry there, so the rounds mix highlights that
            // apply with others that may not.
            h->SetCondition(random.bounded(2) ? QStringLiteral("h") : QStringLiteral("x"));
            h->SetApplyFrame(random.bounded(2));
            h->Frame()->SetWidth(random.bounded(1, 4));
            h->SetFillType(TqvxFillType(random.bounded(3)));
            h->SetVisible(random.bounded(2));
        }
        m->SetSuppressRepeated(random.bounded(2));
        m->SetHideZeros(random.bounded(2));
        m->SetStretchMode(smActualHeight);
        auto *copy = NewComponent<TqvxMemoView>(FReport.get());
        copy->AssignAll(m);
        // The difference is recorded before the cycle and compared with itself afterwards, so the
        // check does not depend on a fresh copy giving an empty difference.
        const QString before = m->AllDiff(copy);
        m->BeforePrint();
        m->GetData();
        // The height is changed in the middle of the cycle, as stretching would do, so AfterPrint
        // has to undo this as well.
        m->SetHeight(m->CalcHeight());
        // The result is dropped on purpose. The call is there to show that taking a difference
        // during the cycle leaves nothing behind in the object.
        m->Diff(copy);
        m->AfterPrint();
        EXPECT_EQ(m->AllDiff(copy), before) << qPrintable(text);
    }
}

// Objects with 0, 1 and 2 formats and highlights and every published property round-trip
// byte-identically, and the file is well-formed XML.
TEST_F(MemoTest, TemplateRoundTripIsByteIdentical)
{
    // The names run from Memo1 to Memo3 with 0, 1 and 2 formats and highlights; the lookups after
    // loading depend on this numbering.
    for (int n = 0; n <= 2; ++n) {
        TqvxMemoView *m = Make(QStringLiteral("line one\r\nline \"two\" & <three>"), QStringLiteral("Memo%1").arg(n + 1));
        for (int k = 0; k < n; ++k) {
            TqvxFormat *f = m->Formats()->Add();
            f->SetKind(TqvxFormatKind(k + 1));
            f->SetFormatStr(QStringLiteral("#,##0.%1").arg(k));
            f->SetDecimalSeparator(QStringLiteral(","));
            TqvxHighlight *h = m->Highlights()->Add();
            h->SetCondition(QStringLiteral("Value > %1").arg(k));
            // The first highlight gets ftBrush and the second ftGradient, so the check on Items(1)
            // after loading also proves that the order was kept.
            h->SetFillType(k ? ftGradient : ftBrush);
            h->SetApplyFrame(true);
            h->Frame()->SetTyp(TqvxFrameTypes{ftLeft});
        }
    }
    TqvxMemoView *all = Make(QStringLiteral("every property"), QStringLiteral("MemoAll"));
    all->SetAllowExpressions(false);
    all->SetAllowHTMLTags(true);
    all->SetAutoWidth(true);
    all->SetCharSpacing(0.5);
    all->SetClipped(false);
    all->SetExpressionDelimiters(QStringLiteral("<%,%>"));
    all->SetFirstParaBreak(true);
    all->SetLastParaBreak(true);
    all->SetGapX(3);
    all->SetGapY(4);
    all->SetHAlign(haBlock);
    all->SetHideZeros(true);
    all->SetLineSpacing(5);
    all->SetParagraphGap(6);
    all->SetRotation(-90);
    all->SetRTLReading(true);
    all->SetSuppressRepeated(true);
    all->SetUnderlines(true);
    all->SetUseDefaultCharset(true);
    all->SetWordBreak(true);
    all->SetWordWrap(false);
    all->SetWysiwyg(false);
    all->SetVAlign(vaCenter);
    all->SetStretchMode(smMaxHeight);
    all->SetCursor(150);
    all->SetTagStr(QStringLiteral("tag"));
    // The target is another object of the same report. If the first object is not a text object,
    // the cast gives null and no target is set.
    all->SetFlowTo(FReport->AllObjects().size() > 1 ? dynamic_cast<TqvxCustomMemoView *>(FReport->AllObjects().at(0)) : nullptr);
    all->SetFillType(ftGlass);
    all->Frame()->SetTyp(TqvxFrameTypes{ftTop, ftBottom});
    all->Font()->SetCharset(GB2312_CHARSET);
    auto *sys = NewComponent<TqvxSysMemoView>(FReport.get());
    sys->SetName(QStringLiteral("SysMemo1"));
    sys->SetText(QStringLiteral("[SUM(x)]"));
    sys->SetRotation(180);

    // Every loaded report has a data page; this one has it before its first save.
    NewComponent<TqvxDataPage>(FReport.get())->SetName(QStringLiteral("Data"));
    const QByteArray first = SaveReport(FReport.get());
    // No format and no highlight: nothing of them is written.
    EXPECT_FALSE(Attributes(FReport->FindObject(QStringLiteral("Memo1"))).contains(QLatin1String("DisplayFormat")));
    // This comes from Memo2, whose only format and highlight are written as plain attributes.
    EXPECT_TRUE(first.contains("DisplayFormat.FormatStr=\"#,##0.0\""));
    EXPECT_TRUE(first.contains("Highlight.Condition=\"Value &#62; 0\"") || first.contains("Highlight.Condition=\"Value &gt; 0\""))
        << first.constData();
    // Memo3 has two of each, and these need child elements because an attribute can hold only one.
    EXPECT_TRUE(first.contains("<Formats>")) << first.constData();
    EXPECT_TRUE(first.contains("<Highlights>"));

    // A second, independent report is loaded from the saved bytes, so nothing can be carried over
    // from the objects in memory.
    MemoTestReport copy;
    copy.AfterConstruction();
    QBuffer in;
    in.setData(first);
    in.open(QIODevice::ReadOnly);
    copy.LoadFromStream(&in);
    EXPECT_EQ(copy.Errors(), QStringList());
    auto *memo3 = dynamic_cast<TqvxMemoView *>(copy.FindObject(QStringLiteral("Memo3")));
    ASSERT_NE(memo3, nullptr);
    EXPECT_EQ(memo3->Formats()->Count(), 2);
    EXPECT_EQ(memo3->Highlights()->Count(), 2);
    EXPECT_EQ(memo3->Highlights()->Items(1)->FillType(), ftGradient);
    ASSERT_NE(dynamic_cast<TqvxSysMemoView *>(copy.FindObject(QStringLiteral("SysMemo1"))), nullptr);
    EXPECT_EQ(copy.FindObject(QStringLiteral("Memo1"))->ClassName(), QStringLiteral("TqvxMemoView"));
    const QByteArray second = SaveReport(&copy);
    // Equality shows that loading restored what the first save wrote, and that saving is stable in
    // order, escaping and number format.
    EXPECT_EQ(second, first);

    // The tool is optional. execute() returns a value other than 0 when it cannot be started, and
    // then only the well-formedness check is skipped; the comparisons above have already run.
    if (QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--version")}) != 0)
        GTEST_SKIP() << "xmllint not installed";
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("memo.qv3"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(second);
    // Closing flushes the bytes to disk before the other process reads the file.
    file.close();
    EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName}), 0);
}

// Bound to a field: the value through the display format, zeros hidden only when not a text,
// display texts and blobs through the font's code page.
TEST_F(MemoTest, FieldValuesAndBlobs)
{
    auto *ds = NewComponent<MemoTestDataSet>(FReport.get());
    ds->Values = {{QStringLiteral("Zero"), Variant(0)},
                  {QStringLiteral("ZeroText"), Variant(QStringLiteral("0"))},
                  {QStringLiteral("Price"), Variant(1234.5)},
                  {QStringLiteral("Name"), Variant(QStringLiteral("名称😀•"))}};
    // The blob is stored in code page 936, and the last two rows expect the same text from it
    // under both character sets.
    ds->Blob = UnicodeToCodePage(936, QStringLiteral("第一行\r\n第二行"));
    struct Case
    {
        const char *Field;
        TqvxFormatKind Kind;
        const char *FormatStr;
        bool HideZeros;
        int Charset;
        const char *Expected;
    };
    const Case cases[] = {
        {"Zero", fkText, "", true, DEFAULT_CHARSET, ""},
        {"ZeroText", fkText, "", true, DEFAULT_CHARSET, "0"},
        {"Zero", fkText, "", false, DEFAULT_CHARSET, "0"},
        {"Price", fkNumeric, "#,##0.00", false, DEFAULT_CHARSET, "1,234.50"},
        {"Price", fkText, "", false, DEFAULT_CHARSET, "1234.5"},
        {"Name", fkText, "", false, GB2312_CHARSET, "名称😀•"},
        {"Blob", fkText, "", false, GB2312_CHARSET, "第一行\r\n第二行"},
        {"Blob", fkText, "", false, DEFAULT_CHARSET, "第一行\r\n第二行"},
    };
    for (const Case &c : cases) {
        TqvxMemoView *m = Make(QStringLiteral("template"));
        // Once data set and field are set, GetData takes the field's value and the text "template"
        // is replaced rather than expanded.
        m->SetDataSet(ds);
        m->SetDataField(QString::fromLatin1(c.Field));
        m->DisplayFormat()->SetKind(c.Kind);
        m->DisplayFormat()->SetFormatStr(QString::fromLatin1(c.FormatStr));
        m->SetHideZeros(c.HideZeros);
        m->Font()->SetCharset(c.Charset);
        m->BeforePrint();
        m->GetData();
        EXPECT_EQ(m->Text(), QString::fromUtf8(c.Expected)) << c.Field;
        m->AfterPrint();
    }
}

// Component streams carry "Formats" and "Highlights" only with more than one item.
TEST_F(MemoTest, ComponentStreamDefinesTheCollections)
{
    for (int n = 1; n <= 3; ++n) {
        TqvxMemoView *m = Make();
        for (int k = 0; k < n; ++k) {
            m->Formats()->Add()->SetFormatStr(QStringLiteral("f%1").arg(k));
            m->Highlights()->Add()->SetCondition(QStringLiteral("c%1").arg(k));
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner scope ends the writer before the bytes are examined and the buffer is
            // opened again.
            TWriter writer(buffer);
            writer.WriteDefinedProperties(*m);
        }
        EXPECT_EQ(bytes.contains("Formats"), n > 1) << n;
        EXPECT_EQ(bytes.contains("Highlights"), n > 1) << n;
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        TqvxMemoView *back = Make();
        TReader reader(buffer);
        while (!reader.AtEnd())
            reader.ReadProperty(*back);
        // A single item leaves no collection in the stream, so the object read back has none at
        // all. With n = 3 it has three, the last being "f2" and "c2".
        EXPECT_EQ(back->Formats()->Count(), n > 1 ? n : 0);
        EXPECT_EQ(back->Highlights()->Count(), n > 1 ? n : 0);
        if (n > 1) {
            EXPECT_EQ(back->Formats()->Items(n - 1)->FormatStr(), QStringLiteral("f%1").arg(n - 1));
            EXPECT_EQ(back->Highlights()->Items(n - 1)->Condition(), QStringLiteral("c%1").arg(n - 1));
        }
    }
}

// A highlight without a condition is not written as an attribute.
TEST_F(MemoTest, HighlightAttributeNeedsACondition)
{
    TqvxMemoView *m = Make();
    // A condition of blanks alone counts as no condition.
    m->Highlights()->Add()->SetCondition(QStringLiteral("  "));
    EXPECT_FALSE(Attributes(m).contains(QLatin1String("Highlight.")));
    m->Highlights()->Items(0)->SetCondition(QStringLiteral("x"));
    EXPECT_TRUE(Attributes(m).contains(QLatin1String(" Highlight.Condition=\"x\"")));
}

TEST_F(MemoTest, PublishedPropertiesAndRegistration)
{
    // Registration makes a class available by its name, which is how it is looked up here.
    for (const char *name : {"TqvxCustomMemoView", "TqvxMemoView", "TqvxSysMemoView", "TqvxHighlight",
                             "TqvxStyleItem", "TqvxFormat"})
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
    const QString memo = qvxTestPublished(TqvxMemoView::StaticClassInfo());
    // Only the tail of the list is fixed, with names, types and order. Properties listed before
    // StretchMode can change without breaking this check, but adding or moving one from there on
    // needs a change here.
    EXPECT_TRUE(memo.endsWith(QLatin1String(
        "StretchMode:TqvxStretchMode,FirstParaBreak:Boolean,LastParaBreak:Boolean,Cursor:TCursor,TagStr:string,"
        "URL:string,AutoWidth:Boolean,AllowExpressions:Boolean,AllowHTMLTags:Boolean,BrushStyle:TBrushStyle,"
        "CharSpacing:Extended,Clipped:Boolean,Color:TColor,DataField:string,DataSet:TqvxDataSet,"
        "DataSetName:string,DisplayFormat:TqvxFormat,ExpressionDelimiters:string,FlowTo:TqvxCustomMemoView,"
        "Font:TFont,Frame:TqvxFrame,FillType:TqvxFillType,Fill:TqvxCustomFill,GapX:Extended,GapY:Extended,"
        "HAlign:TqvxHAlign,HideZeros:Boolean,Highlight:TqvxHighlight,LineSpacing:Extended,Memo:TWideStrings,"
        "ParagraphGap:Extended,ParentFont:Boolean,Rotation:Integer,RTLReading:Boolean,Style:string,"
        "SuppressRepeated:Boolean,Underlines:Boolean,UseDefaultCharset:Boolean,WordBreak:Boolean,"
        "WordWrap:Boolean,Wysiwyg:Boolean,VAlign:TqvxVAlign")))
        << qPrintable(memo);
    const QString sys = qvxTestPublished(TqvxSysMemoView::StaticClassInfo());
    EXPECT_TRUE(sys.endsWith(QLatin1String(
        "AutoWidth:Boolean,CharSpacing:Extended,Color:TColor,DisplayFormat:TqvxFormat,Font:TFont,"
        "Frame:TqvxFrame,FillType:TqvxFillType,Fill:TqvxCustomFill,GapX:Extended,GapY:Extended,"
        "HAlign:TqvxHAlign,HideZeros:Boolean,Highlight:TqvxHighlight,Memo:TWideStrings,ParentFont:Boolean,"
        "Rotation:Integer,RTLReading:Boolean,Style:string,SuppressRepeated:Boolean,WordWrap:Boolean,"
        "VAlign:TqvxVAlign")))
        << qPrintable(sys);
    // This must be a named object that lives to the end of the test, because the resource texts
    // are looked up further down.
    const BuiltInTexts texts;
    TqvxMemoView *m = Make();
    EXPECT_EQ(m->GetDescription(), qvxResourceText(QStringLiteral("obText")));
    // The comparison above would also hold if both sides returned the bare identifier, so this
    // makes sure that a real text was found.
    EXPECT_NE(m->GetDescription(), QStringLiteral("obText"));
    auto *sysMemo = NewComponent<TqvxSysMemoView>(FReport.get());
    EXPECT_EQ(sysMemo->GetDescription(), qvxResourceText(QStringLiteral("obSysText")));
    EXPECT_NE(sysMemo->GetDescription(), QStringLiteral("obSysText"));
    EXPECT_EQ(m->BaseName(), QStringLiteral("Memo"));
}

// A character set other than the default sends texts through its code page; a character the
// code page cannot hold stays as it was instead of printing as "?".
TEST_F(MemoTest, CharsetRoundTripKeepsWhatTheCodePageLacks)
{
    struct Case
    {
        const char *Value;
        int Charset;
        bool UseDefault;
    };
    // The values mix characters the code page holds with emoji and a rare ideograph beyond 16
    // bits, each stored as two UTF-16 units. Genuine question marks are included because they must
    // stay apart from the "?" that stands for a character that could not be converted.
    const Case cases[] = {
        {"名称 • 😀 𠀀 ok?", GB2312_CHARSET, false},
        {"名称 • 😀", GB2312_CHARSET, true},
        {"plain ?", DEFAULT_CHARSET, false},
        {"Grüße €", CHINESEBIG5_CHARSET, true},
    };
    for (const Case &c : cases) {
        TqvxMemoView *m = Make(QStringLiteral("[v]"));
        m->Font()->SetCharset(c.Charset);
        m->SetUseDefaultCharset(c.UseDefault);
        FReport->Values[QStringLiteral("v")] = Variant(QString::fromUtf8(c.Value));
        EXPECT_EQ(Print(m), QString::fromUtf8(c.Value)) << c.Value;
    }
    // AnsiText keeps its meaning: the code page's view of the text.
    TqvxMemoView *m = Make(QStringLiteral("a😀"));
    m->Font()->SetCharset(GB2312_CHARSET);
    // The emoji takes two UTF-16 units in the string but becomes a single "?".
    EXPECT_EQ(m->AnsiText(), QStringLiteral("a?"));
}

TEST_F(MemoTest, MacrosOfTheSecondPass)
{
    // The two spellings are served at different times: "[TOTALPAGES]" without "#" is replaced by
    // GetComponentText, and the macros ending in "#" by ExtractMacros. Neither touches the other's
    // form, and upper or lower case makes no difference.
    TqvxMemoView *m = Make(QStringLiteral("Page of [TotalPages#], copy [copyname#]; [TOTALPAGES]"));
    m->FTotalPages = 12;
    m->FCopyNo = 2;
    qvxGlobalVariables()->SetVariable(QStringLiteral("CopyName"), Variant(QStringLiteral("Copy ")));
    // GetComponentText only returns the expanded text. The stored text keeps "[TOTALPAGES]", as
    // the check after ExtractMacros shows.
    EXPECT_EQ(m->GetComponentText(), QStringLiteral("Page of [TotalPages#], copy [copyname#]; 12"));
    m->ExtractMacros();
    // The copy macro joins the variable CopyName and the copy number: "Copy " and 2 give "Copy 2".
    EXPECT_EQ(m->Text(), QStringLiteral("Page of 12, copy Copy 2; [TOTALPAGES]"));
    // The variables are global and outlive this test, so the entry has to be removed. Without it
    // the macro gives the bare number, here "2".
    qvxGlobalVariables()->DeleteVariable(QStringLiteral("CopyName"));
    m->SetText(QStringLiteral("[COPYNAME#]"));
    m->ExtractMacros();
    EXPECT_EQ(m->Text(), QStringLiteral("2"));
    // A macro on a later line is found as well.
    m->SetText(QStringLiteral("Total\r\n\r\nof [TOTALPAGES#] pages"));
    m->ExtractMacros();
    EXPECT_EQ(m->Text(), QStringLiteral("Total\r\n\r\nof 12 pages"));
}

} // namespace
