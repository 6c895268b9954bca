// The code editor's colouring (codes per token for each script language and SQL, lazy and
// incremental analysis) and its painting, read back from grab().
#include "qvxSynMemoFixture.h"

#include <QImage>
#include <QPixmap>

namespace {

// Codes is read in step with Line, one digit per character: 1 for names, operators and
// punctuation, 3 for comments and for blanks between tokens, 4 for keywords, 5 for strings with
// their quotes, 6 for numbers. So "x := 12" gives 1, 3, 11, 3, 66. A lone 3 does not tell a
// comment from a blank.
struct CodeCase
{
    const char *Syntax;
    const char *Line;
    const char *Codes;
};

TEST_F(SynMemoTest, EveryLanguageColoursItsTokens)
{
    // Some rows guard an edge. The two Chinese characters take one code apiece, not one per UTF-8
    // byte, so the literal with its quotes is 5555. "remaining" gets nine 1s because rem opens a
    // comment only as a whole word. "BEGIN End" and the name "sql" show that case is ignored
    // there.
    const CodeCase cases[] = {
        {"RuvereRuvizu", "if x = 'a' then // c", "44313135553444433333"},
        {"RuvereRuvizu", "x := 12 + $1F;", "13113663136661"},
        {"RuvereRuvizu", "{ a } (* b *) y", "333333333333331"},
        {"RuvereRuvizu", "BEGIN End", "444443444"},
        {"RuvereRuvizu", "s := '中文';", "1311355551"},
        {"Z++Uravev", "if (x) return \"s\"; /* c */", "44311134444443555133333333"},
        {"Z++Uravev", "y = 0x1F;", "131366661"},
        {"JScript", "var s = \"x\"; // c", "44431313555133333"},
        {"VirizIvizev", "dim x ' c", "444313333"},
        {"VirizIvizev", "rem note", "33333333"},
        {"VirizIvizev", "remaining = 1", "1111111113136"},
        {"SQL", "select a from t -- c", "44444431344443133333"},
        {"sql", "SELECT \"x\" /* c */", "444444355533333333"},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(std::string(c.Syntax) + ": " + c.Line);
        Memo->SetSyntax(QString::fromLatin1(c.Syntax));
        Start({QString::fromUtf8(c.Line)});
        Memo->UpdateSyntax(1);
        EXPECT_EQ(Codes(1), QString::fromLatin1(c.Codes));
    }
}

TEST_F(SynMemoTest, AnUnknownLanguageKeepsThePreviousCommentRules)
{
    // SQL is loaded first so that there are rules to keep. The unknown name then drops the
    // keywords, so select becomes 111111, while "--" still opens a comment.
    Memo->SetSyntax(QStringLiteral("SQL"));
    Memo->SetSyntax(QStringLiteral("Klingon"));
    Start({QStringLiteral("select a -- c")});
    Memo->UpdateSyntax(1);
    EXPECT_EQ(Codes(1), QStringLiteral("1111113133333")) << "no keywords, the SQL comment still";
}

TEST_F(SynMemoTest, ALanguageDoesNotInheritTheBasicRemComment)
{
    // VirizIvizev treats rem as the start of a comment. After the change of language the same word
    // must be a plain name, 111, and the 1 at the end a number, 6.
    Memo->SetSyntax(QStringLiteral("VirizIvizev"));
    Memo->SetSyntax(QStringLiteral("RuvereRuvizu"));
    Start({QStringLiteral("rem := 1")});
    Memo->UpdateSyntax(1);
    EXPECT_EQ(Codes(1), QStringLiteral("11131136"));
}

TEST_F(SynMemoTest, ABlockCommentRunsOnIntoLinesAnalysedLater)
{
    QStringList lines{QStringLiteral("x := 1; { open")};
    for (int i = 0; i < 99; ++i)
        lines << QStringLiteral("still comment");
    lines << QStringLiteral("} y");
    Memo->SetSyntax(QStringLiteral("RuvereRuvizu"));
    Start(lines);
    Memo->UpdateSyntax(20);
    EXPECT_EQ(Memo->AnalysedLines(), 20);
    EXPECT_EQ(Codes(20), QString(13, QLatin1Char('3')));
    Memo->UpdateSyntax(101);
    EXPECT_EQ(Codes(60), QString(13, QLatin1Char('3')));
    // The closing brace still belongs to the comment and the blank has code 3 as well, so the y is
    // the first plain character: 331.
    EXPECT_EQ(Codes(101), QStringLiteral("331"));
    EXPECT_EQ(Codes(1), QStringLiteral("13113613333333"));
}

TEST_F(SynMemoTest, AnEditRecolursFromTheLineAboveAndOnlyWhatIsPainted)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("x := %1; // line").arg(i);
    Memo->SetSyntax(QStringLiteral("RuvereRuvizu"));
    Start(lines);
    Memo->UpdateSyntax(200);
    ASSERT_EQ(Memo->AnalysedLines(), 200);
    Memo->SetPos(1, 10);
    Type(QStringLiteral("{"));
    // The count falls from 200 to 8 and not to 9, because the line above the edit is analysed
    // again too. Typing alone recomputes nothing yet.
    EXPECT_EQ(Memo->AnalysedLines(), 8) << "lines 9 and later are recomputed";
    (void)Memo->grab();
    EXPECT_GE(Memo->AnalysedLines(), 10);
    EXPECT_LE(Memo->AnalysedLines(), Memo->Offset().y() + Memo->WindowSize().height() + 1) << "only up to the last visible line";
    EXPECT_EQ(Codes(10).left(3), QStringLiteral("333")) << "the new comment";
    EXPECT_EQ(Codes(9).left(1), QStringLiteral("1")) << "the line above keeps its codes";
}

// A U+0001 inside a comment keeps its own value, which is also the code of plain text; the
// analysis in steps must not take it for the plain token to go on from.
TEST_F(SynMemoTest, AControlCharacterInACommentIsNoPlaceToRestartAt)
{
    const QStringList lines{QStringLiteral("a /* b\u0001c"), QStringLiteral("d"), QStringLiteral("*/ e")};
    Memo->SetSyntax(QStringLiteral("Z++Uravev"));
    Start(lines);
    Memo->UpdateSyntax(1);
    Memo->UpdateSyntax(3);
    // The raw LineCodes are kept, not the digits of Codes(), so that the control character's own
    // value takes part in the comparison.
    const QStringList stepped{Memo->LineCodes(1), Memo->LineCodes(2), Memo->LineCodes(3)};
    // Setting the same lines again makes the analysis start from the top. Its single pass over
    // three lines is the reference for the one done in two steps.
    Memo->SetLines(lines);
    Memo->UpdateSyntax(3);
    EXPECT_EQ(stepped, QStringList({Memo->LineCodes(1), Memo->LineCodes(2), Memo->LineCodes(3)}));
    EXPECT_EQ(Codes(2), QStringLiteral("3"));
    EXPECT_EQ(Codes(3), QStringLiteral("3331"));
}

TEST_F(SynMemoTest, TabsKeepTheirOwnValueAndColourAsBlanks)
{
    Memo->SetSyntax(QStringLiteral("RuvereRuvizu"));
    Start({QStringLiteral("\tx")});
    Memo->UpdateSyntax(1);
    // The dot stands for the tab, which carries its own value instead of a digit code. It still
    // fills one place, so the code of x stays in step with its character.
    EXPECT_EQ(Codes(1), QStringLiteral(".1"));
}

// --- painting -----------------------------------------------------------------------------------

class SynMemoPaintTest : public SynMemoTest
{
protected:
    // The viewport is grabbed, not the whole widget, so x = 0 is the left edge of the gutter and
    // line n starts at y = (n - 1) * Ch(). The rectangles of the tests assume one image pixel per
    // widget pixel.
    QImage Shot() { return Memo->viewport()->grab().toImage(); }
    int Gutter() const { return Memo->GutterWidth(); }
    int Cw() const { return Memo->CharWidth(); }
    int Ch() const { return Memo->CharHeight(); }
    // Pixels of exactly this colour inside the rectangle.
    static int Count(const QImage &Image, const QRect &Rect, const QColor &Color)
    {
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
        // <= in the loops. Points outside the image are skipped and add nothing to the count.
        int n = 0;
        for (int y = Rect.top(); y <= Rect.bottom(); ++y)
            for (int x = Rect.left(); x <= Rect.right(); ++x)
                if (Image.rect().contains(x, y) && QColor(Image.pixel(x, y)) == Color)
                    ++n;
        return n;
    }
    // Pixels drawn in a dark blue: navy text, anti-aliased or not.
    static int Bluish(const QImage &Image, const QRect &Rect)
    {
        int n = 0;
        for (int y = Rect.top(); y <= Rect.bottom(); ++y)
            for (int x = Rect.left(); x <= Rect.right(); ++x)
                if (Image.rect().contains(x, y)) {
                    const QColor c(Image.pixel(x, y));
                    // Navy (0, 0, 128) passes, and so does its half blend with white, (128, 128,
                    // 192), as 192 is more than 188. Greys, black and white have equal channels
                    // and fail.
                    if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                        ++n;
                }
        return n;
    }
    // Pixels clearly darker than the background.
    static int Dark(const QImage &Image, const QRect &Rect)
    {
        // qGray weighs the three channels into one brightness. Navy comes out at 20, so comments
        // count as dark too and Dark alone cannot tell the two text colours apart.
        int n = 0;
        for (int y = Rect.top(); y <= Rect.bottom(); ++y)
            for (int x = Rect.left(); x <= Rect.right(); ++x)
                if (Image.rect().contains(x, y) && qGray(Image.pixel(x, y)) < 128)
                    ++n;
        return n;
    }
    QColor Highlight() const { return Memo->palette().color(QPalette::Highlight); }
};

TEST_F(SynMemoPaintTest, CommentsAreNavyAndTextIsDark)
{
    Memo->SetSyntax(QStringLiteral("RuvereRuvizu"));
    Start({QStringLiteral("// note"), QStringLiteral("abc")});
    const QImage image = Shot();
    const QRect first(Gutter() + 2, 0, 7 * Cw(), Ch());
    EXPECT_GT(Bluish(image, first), 10);
    // The plain line must have no bluish pixel and yet enough dark ones; the second check keeps an
    // unpainted line from passing.
    const QRect second(Gutter() + 2, Ch(), 3 * Cw(), Ch());
    EXPECT_EQ(Bluish(image, second), 0);
    EXPECT_GT(Dark(image, second), 10);
}

TEST_F(SynMemoPaintTest, WholeSelectedLinesAreHighlightedToTheRightEdge)
{
    Start({QStringLiteral("abc"), QStringLiteral("abcdef"), QStringLiteral("x")});
    Memo->SetSelection(QPoint(1, 1), QPoint(3, 2));
    const QImage image = Shot();
    // Twenty cells lie well beyond the longest text of six characters, so a highlight found there
    // comes from the line and not from a character.
    const int right = Gutter() + 20 * Cw();
    EXPECT_GT(Count(image, QRect(right, 2, 4, Ch() - 4), Highlight()), 0) << "line 1 entirely selected";
    EXPECT_EQ(Count(image, QRect(right, Ch() + 2, 4, Ch() - 4), Highlight()), 0) << "line 2 only under ab";
    EXPECT_GT(Count(image, QRect(Gutter() + 1, Ch() + 1, 2, Ch() - 2), Highlight()), 0);
    EXPECT_EQ(Count(image, QRect(Gutter() + 3 * Cw() + 1, Ch() + 1, 2, Ch() - 2), Highlight()), 0);
}

TEST_F(SynMemoPaintTest, TheActiveLineIsHighlightedAcross)
{
    Start({QStringLiteral("a"), QStringLiteral("b")});
    Memo->SetActiveLine(2);
    const QImage image = Shot();
    EXPECT_GT(Count(image, QRect(Gutter() + 30 * Cw(), Ch() + 2, 4, Ch() - 4), Highlight()), 0);
    EXPECT_EQ(Count(image, QRect(Gutter() + 30 * Cw(), 2, 4, Ch() - 4), Highlight()), 0);
}

TEST_F(SynMemoPaintTest, GutterShowsBreakpointsBookmarksAndRunLines)
{
    Start({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Memo->AddBreakPoint(1, QString());
    // The two calls count lines differently: AddBreakPoint(1) marks the first line, while the 1
    // passed to AddBookmark is the second, counted from 0. SetRunLine counts from 1 again.
    Memo->AddBookmark(1, 3);
    Memo->SetRunLine(3, true);
    const QImage image = Shot();
    EXPECT_GT(Count(image, QRect(2, 4, 11, 11), Qt::red), 20) << "the breakpoint of line 1";
    EXPECT_GT(Count(image, QRect(12, Ch() + 4, 10, 11), QColor(0, 128, 0)), 20) << "bookmark 3 on line 2";
    EXPECT_GT(Count(image, QRect(4, 2 * Ch() + 7, 4, 4), QColor(0, 0, 255)), 0) << "the run-line marker of line 3";
    Memo->SetShowGutter(false);
    EXPECT_EQ(Memo->GutterWidth(), 0);
    EXPECT_EQ(Count(Shot(), QRect(2, 4, 11, 11), Qt::red), 0);
}

TEST_F(SynMemoPaintTest, TheMessageBarSitsAtTheBottom)
{
    Start({QStringLiteral("a")});
    Memo->ShowMessage(QStringLiteral("';' expected"));
    const QImage image = Shot();
    // The strip is five rows high, and more than one full row's worth of pixels must have the
    // bar's colour, which a few glyphs or a thin border piece would not reach.
    EXPECT_GT(Count(image, QRect(0, image.height() - 6, image.width(), 5), QColor(128, 0, 0)), image.width());
    EXPECT_EQ(Count(image, QRect(0, 0, image.width(), Ch()), QColor(128, 0, 0)), 0);
}

TEST_F(SynMemoPaintTest, ProportionalFontsAndWideCharactersKeepTheirCells)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    Memo->setFont(arial);
    Start({QStringLiteral("ii"), QStringLiteral("中a")});
    const QImage image = Shot();
    const int cw = Cw();
    const int iWidth = QFontMetrics(arial).horizontalAdvance(QLatin1Char('i'));
    // This keeps the gap rectangle below at least one pixel wide. With an i of 3 and a cell of 8,
    // it starts 4 pixels into the cell and is 3 wide.
    ASSERT_LT(iWidth + 2, cw);
    EXPECT_EQ(Dark(image, QRect(Gutter() + iWidth + 1, 0, cw - iWidth - 2, Ch())), 0) << "nothing between the cells";
    EXPECT_GT(Dark(image, QRect(Gutter() + cw, 0, cw, Ch())), 0) << "the second i in the second cell";
    // The wide character takes cells 0 and 1; a starts in cell 2.
    EXPECT_GT(Dark(image, QRect(Gutter() + 2 * cw, Ch(), cw, Ch())), 0);
    // Cell 3 must stay empty: a belongs in cell 2, and a text laid out with too wide a first
    // character would spill over into this one.
    EXPECT_EQ(Dark(image, QRect(Gutter() + 3 * cw + 1, Ch(), cw, Ch())), 0);
}

} // namespace
