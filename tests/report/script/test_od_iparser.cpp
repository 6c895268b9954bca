// Tokenizer: the settings of the four languages as their grammars give them, token streams,
// strings, numbers, comments, data references and positions.
#include "od_iparser.h"

#include "Exceptions.h"
#include "od_xml.h"
#include "ScriptTestUtil.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The "parser" section of each shipped grammar, as the grammar documents hold it (keywords cut
// down to what the token tests need).
const char *const PascalParser =
    "<parser><commentline1 text=\"//\"/><commentblock1 text=\"{,}\"/><commentblock2 text=\"(*,*)\"/>"
    "<stringquotes text=\"'\"/><hexsequence text=\"$\"/><keywords><begin/><end/><div/></keywords></parser>";
// Block comments give opener and closer in one text, separated by a comma. The quote is written as
// the XML entity &#34; since the text sits inside a quoted attribute. specstrchar turns on
// backslash escapes, and this is the only one of the four that asks for case-sensitive words.
const char *const CppParser =
    "<parser><commentline1 text=\"//\"/><commentblock1 text=\"/*,*/\"/><commentblock2 text=\"/*,*/\"/>"
    "<stringquotes text=\"&#34;\"/><hexsequence text=\"0x\"/><specstrchar text=\"1\"/><casesensitive text=\"1\"/>"
    "<keywords><int/><return/></keywords></parser>";
// skipeol 0 turns line ends into tokens, and skipchar names the character that joins a line to the
// next. The block comment uses the same two characters to open and to close.
const char *const BasicParser =
    "<parser><commentline1 text=\"'\"/><commentline2 text=\"rem\"/><commentblock1 text=\"/\\,/\\\"/>"
    "<commentblock2 text=\"/\\,/\\\"/><stringquotes text=\"&#34;\"/><hexsequence text=\"0x\"/>"
    "<declarevars text=\"0\"/><skipeol text=\"0\"/><skipchar text=\"_\"/><keywords><dim/></keywords></parser>";
// Has backslash escapes like the grammar above but no casesensitive key, so VAR still counts as
// the keyword var.
const char *const JScriptParser =
    "<parser><commentline1 text=\"//\"/><commentblock1 text=\"/*,*/\"/><commentblock2 text=\"/*,*/\"/>"
    "<stringquotes text=\"&#34;\"/><hexsequence text=\"0x\"/><specstrchar text=\"1\"/><declarevars text=\"0\"/>"
    "<keywords><var/><function/></keywords></parser>";

// Wraps the section in a small document, because the parser takes its settings from an XML item
// and not from text. Clear comes first so that a key missing from Settings gets its default
// instead of the value of the grammar before: CppParser has no skipeol, yet line ends are skipped
// again after BasicParser had turned that off.
void Configure(TodParser &Parser, const char *Settings)
{
    TodXMLDocument Doc;
    QBuffer Buffer;
    Buffer.setData(QByteArray("<?xml version=\"1.0\"?><language text=\"x\">") + Settings + "</language>");
    Buffer.open(QIODevice::ReadOnly);
    Doc.LoadFromStream(Buffer);
    Parser.Clear();
    Parser.ApplyParserSettings(Doc.Root()->FindItem(QStringLiteral("parser")));
}

// Reads the whole text the way the grammar matcher tries token kinds; one entry per token.
QStringList Tokens(TodParser &Parser, const QString &Text)
{
    QStringList Result;
    Parser.SetText(Text);
    // The limit keeps a reader that returns a token without moving on from hanging the test; the
    // list then grows to 1000 entries and the comparison fails. A text of 1000 tokens or more
    // would be cut off here.
    for (int Guard = 0; Guard < 1000; ++Guard) {
        // Line ends are tried first, before the other readers get a chance to skip blanks. Each
        // hit starts the round again from the top, so the order of the readers stays the same for
        // every token.
        if (Parser.GetEOL()) {
            Result << QStringLiteral("EOL");
            continue;
        }
        // An empty result means "no string here" and leaves the position alone, so the next reader
        // tries the same text. An empty literal does not get lost, because the result includes its
        // quotes.
        QString Token = Parser.GetString();
        if (!Token.isEmpty()) {
            Result << QStringLiteral("S:") + Token;
            continue;
        }
        // Numbers come before words and single characters, so that $1F is read whole instead of as
        // a lone "$" followed by other tokens.
        Token = Parser.GetNumber();
        if (!Token.isEmpty()) {
            Result << QStringLiteral("N:") + Token;
            continue;
        }
        Token = Parser.GetWord();
        if (!Token.isEmpty()) {
            Result << (Parser.IsKeyWord(Token) ? QStringLiteral("K:") : QStringLiteral("W:")) + Token;
            continue;
        }
        // GetChar does not skip blanks itself. It comes last because it accepts "_", which would
        // otherwise be cut off the front of a name. When it finds nothing either, the text is used
        // up and the loop ends.
        Parser.SkipSpaces();
        Token = Parser.GetChar();
        if (Token.isEmpty())
            break;
        Result << QStringLiteral("C:") + Token;
    }
    return Result;
}

} // namespace

TEST(od_iparser, TokenStreamsOfTheFourLanguages)
{
    struct Case {
        const char *Settings;
        QString Text;
        QStringList Expected;
    };
    // Some results to trace: #13#10'a' becomes one string, as character codes and quoted parts
    // next to each other are joined. 1..10 gives 1, two dots and 10, because a dot followed by a
    // dot is no decimal point. 2e gives 2 and the word e, as no exponent digits follow. The
    // hexadecimal prefix is matched exactly, so 0X1F splits into 0 and X1F. In Basic, "_" swallows
    // the line end after it and several blank lines give a single EOL. \t is not translated: only
    // its backslash goes.
    const Case Cases[] = {
        {PascalParser,
         QStringLiteral("x := 'it''s' + #13#10'a' { c } (* d *) // e\r\n$1F 1..10 1.5e+3 2e 中文名 BEGIN Div"),
         {"W:x", "C::", "C:=", "S:'it's'", "C:+", "S:'\r\na'", "N:$1F", "N:1", "C:.", "C:.", "N:10", "N:1.5e+3", "N:2",
          "W:e", "W:中文名", "K:BEGIN", "K:Div"}},
        {CppParser,
         QStringLiteral("int x = 0x1F; /* c */ s = \"a\\\"b\\n\\x41\"; // end\n0X1F Int"),
         {"K:int", "W:x", "C:=", "N:$1F", "C:;", "W:s", "C:=", "S:'a\"b\nA'", "C:;", "N:0", "W:X1F", "W:Int"}},
        {BasicParser,
         QStringLiteral("Dim remaining = 1 ' comment\r\nREM whole line\r\nx = \"a\"\"b\" _\r\n  + 1 /\\ block /\\\r\nRem\r\n"),
         {"K:Dim", "W:remaining", "C:=", "N:1", "EOL", "W:x", "C:=", "S:'a\"b'", "C:+", "N:1", "EOL"}},
        {BasicParser,
         QStringLiteral("a = 1\r\n\r\n\r\nb = 2\r\n"),
         {"W:a", "C:=", "N:1", "EOL", "W:b", "C:=", "N:2", "EOL"}},
        {JScriptParser,
         QStringLiteral("VAR s = \"x\\ty\"; // c\r\nfunction"),
         {"K:VAR", "W:s", "C:=", "S:'xty'", "C:;", "K:function"}},
    };
    for (const Case &C : Cases) {
        // A new parser for each case, since Clear does not reset every setting.
        TodParser Parser;
        Configure(Parser, C.Settings);
        EXPECT_EQ(Tokens(Parser, C.Text), C.Expected) << C.Text.toStdString();
    }
}

TEST(od_iparser, ApplyParserSettingsSetsEveryKey)
{
    TodParser Parser;
    // The same parser is set up twice on purpose, so that the second grammar has to replace what
    // the first one left.
    Configure(Parser, BasicParser);
    EXPECT_EQ(Parser.CommentLine1(), QStringLiteral("'"));
    EXPECT_EQ(Parser.CommentLine2(), QStringLiteral("rem"));
    EXPECT_EQ(Parser.CommentBlock1(), QStringLiteral("/\\,/\\"));
    EXPECT_EQ(Parser.StringQuotes(), QStringLiteral("\""));
    EXPECT_EQ(Parser.HexSequence(), QStringLiteral("0x"));
    EXPECT_FALSE(Parser.SkipEOL());
    EXPECT_EQ(Parser.SkiPChar(), QStringLiteral("_"));
    EXPECT_FALSE(Parser.CaseSensitive());
    Configure(Parser, CppParser);
    EXPECT_TRUE(Parser.SpecStrChar());
    EXPECT_TRUE(Parser.CaseSensitive());
    EXPECT_TRUE(Parser.SkipEOL());
    // Clear keeps the case rule and the second line comment, restores the rest.
    Parser.SetCommentLine2(QStringLiteral("rem"));
    Parser.Clear();
    EXPECT_TRUE(Parser.CaseSensitive());
    EXPECT_EQ(Parser.CommentLine2(), QStringLiteral("rem"));
    EXPECT_EQ(Parser.HexSequence(), QStringLiteral("$"));
    EXPECT_FALSE(Parser.SpecStrChar());
    EXPECT_TRUE(Parser.Keywords().isEmpty());
    // Narrows the characters a word may contain to a and b, so reading "abc" stops before the c.
    Parser.ConstructCharset(QStringLiteral("ab"));
    Parser.SetText(QStringLiteral("abc"));
    EXPECT_EQ(Parser.GetWord(), QStringLiteral("ab"));
}

// "rem" opens a comment only as a whole word, in any case where the language ignores case.
TEST(od_iparser, WordCommentOpenerIsAWholeWord)
{
    struct Case {
        QString Text;
        bool CaseSensitive;
        QString FirstWord;
    };
    // In "rem_x" and "rem中" the character after rem can be part of a word, so no comment begins.
    // When "rem x" does open one, GetWord skips it together with its line end and returns "next".
    // The fourth row differs from the third only in the case rule, which turns REM into an
    // ordinary word.
    const Case Cases[] = {
        {QStringLiteral("remaining = 1"), false, QStringLiteral("remaining")},
        {QStringLiteral("rem x\nnext"), false, QStringLiteral("next")},
        {QStringLiteral("REM x\nnext"), false, QStringLiteral("next")},
        {QStringLiteral("REM x\nnext"), true, QStringLiteral("REM")},
        {QStringLiteral("rem_x\nnext"), false, QStringLiteral("rem_x")},
        {QStringLiteral("rem中 = 1"), false, QStringLiteral("rem中")},
    };
    for (const Case &C : Cases) {
        TodParser Parser;
        Parser.SetCommentLine2(QStringLiteral("rem"));
        Parser.SetCaseSensitive(C.CaseSensitive);
        Parser.SetText(C.Text);
        EXPECT_EQ(Parser.GetWord(), C.FirstWord) << C.Text.toStdString();
    }
}

TEST(od_iparser, StringsNeverLoopAndNeedAClosingQuote)
{
    struct Case {
        bool SpecStrChar;
        QString Text;
        QString Expected; // empty: no string
    };
    // #$41#66'c' joins the codes 0x41 and 66 with the quoted part to 'ABc'. Codes are cut to 16
    // bits: 65601 - 65536 = 65, which is 'A'. In '''' the middle pair stands for one quote. With
    // escapes on, \x without digits adds nothing, \N and \R work like their lower-case forms, and
    // a line break or the end of the text before the closing quote means there is no string.
    const Case Cases[] = {
        {false, QStringLiteral("'abc"), {}},
        {false, QStringLiteral("'ab\r\ncd'"), {}},
        {false, QStringLiteral("'a\tb'"), QStringLiteral("'a\tb'")},
        {false, QStringLiteral("#$41#66'c'"), QStringLiteral("'ABc'")},
        {false, QStringLiteral("#65601"), QStringLiteral("'A'")},
        {false, QStringLiteral("#x"), {}},
        {false, QStringLiteral("''''"), QStringLiteral("'''")},
        {true, QStringLiteral("'a\\'b'"), QStringLiteral("'a'b'")},
        {true, QStringLiteral("'\\x'"), QStringLiteral("''")},
        {true, QStringLiteral("'ab\\x41\r\n'"), {}},
        {true, QStringLiteral("'ab\\x"), {}},
        {true, QStringLiteral("'ab\\"), {}},
        {true, QStringLiteral("'\\N\\R\\\\'"), QStringLiteral("'\n\r\\'")},
    };
    for (const Case &C : Cases) {
        TodParser Parser;
        Parser.SetSpecStrChar(C.SpecStrChar);
        Parser.SetText(C.Text);
        EXPECT_EQ(Parser.GetString(), C.Expected) << C.Text.toStdString();
        // A failed attempt has to put the position back to the start, even if characters were
        // already read. Callers that try one reader after another depend on it.
        if (C.Expected.isEmpty()) {
            EXPECT_EQ(Parser.Position(), 1);
        }
    }
    TodParser Parser;
    // Unlike 65601, this code does not even fit a 32-bit integer, so converting it raises an
    // exception instead of wrapping round.
    Parser.SetText(QStringLiteral("#99999999999"));
    EXPECT_THROW(Parser.GetString(), EConvertError);
}

TEST(od_iparser, Numbers)
{
    struct Case {
        QString Hex;
        QString Text;
        QString Expected;
        // Positions count from 1, so four characters read from the start leave the parser at 5.
        int PositionAfter;
    };
    // In "3e+" the exponent has no digits, so only 3 is taken and the position goes back to 2,
    // before the e. Whatever the language's hexadecimal prefix is, the result starts with "$":
    // 0x1F and &HFF come back as $1F and $FF. A prefix without a hexadecimal digit after it, as in
    // "$G", is no number and does not move the position.
    const Case Cases[] = {
        {QStringLiteral("$"), QStringLiteral("12.5x"), QStringLiteral("12.5"), 5},
        {QStringLiteral("$"), QStringLiteral("1..10"), QStringLiteral("1"), 2},
        {QStringLiteral("$"), QStringLiteral("3e5"), QStringLiteral("3e5"), 4},
        {QStringLiteral("$"), QStringLiteral("3E-5"), QStringLiteral("3E-5"), 5},
        {QStringLiteral("$"), QStringLiteral("3e+"), QStringLiteral("3"), 2},
        {QStringLiteral("$"), QStringLiteral("$fF"), QStringLiteral("$fF"), 4},
        {QStringLiteral("$"), QStringLiteral("$G"), QString(), 1},
        {QStringLiteral("$"), QStringLiteral("abc"), QString(), 1},
        {QStringLiteral("0x"), QStringLiteral("0x1F"), QStringLiteral("$1F"), 5},
        {QStringLiteral("0x"), QStringLiteral("0X1F"), QStringLiteral("0"), 2},
        {QStringLiteral("&H"), QStringLiteral("&HFF"), QStringLiteral("$FF"), 5},
    };
    for (const Case &C : Cases) {
        TodParser Parser;
        Parser.SetHexSequence(C.Hex);
        Parser.SetText(C.Text);
        EXPECT_EQ(Parser.GetNumber(), C.Expected) << C.Text.toStdString();
        EXPECT_EQ(Parser.Position(), C.PositionAfter) << C.Text.toStdString();
    }
}

TEST(od_iparser, IdentifiersKeywordsAndChars)
{
    TodParser Parser;
    // The stored words keep their case; "End" is here to show that the case rule applies when a
    // word is looked up, not when the list is set.
    Parser.SetKeywords({QStringLiteral("begin"), QStringLiteral("End")});
    Parser.SetText(QStringLiteral("  BEGIN _x1 9a ü"));
    // BEGIN is a keyword, so GetIdent refuses it and stays at 1, while GetWord below reads it.
    EXPECT_EQ(Parser.GetIdent(), QString());
    EXPECT_EQ(Parser.Position(), 1);
    EXPECT_EQ(Parser.GetWord(), QStringLiteral("BEGIN"));
    EXPECT_EQ(Parser.GetIdent(), QStringLiteral("_x1"));
    // A word cannot start with a digit. "9a" is therefore read in two steps, the number 9 and then
    // the word a.
    EXPECT_EQ(Parser.GetWord(), QString());
    EXPECT_EQ(Parser.GetNumber(), QStringLiteral("9"));
    EXPECT_EQ(Parser.GetWord(), QStringLiteral("a"));
    EXPECT_EQ(Parser.GetWord(), QStringLiteral("ü"));
    EXPECT_TRUE(Parser.IsKeyWord(QStringLiteral("end")));
    Parser.SetCaseSensitive(true);
    EXPECT_FALSE(Parser.IsKeyWord(QStringLiteral("end")));
    EXPECT_TRUE(Parser.IsKeyWord(QStringLiteral("End")));
    // GetChar neither skips nor reads letters, digits or blanks; "_" counts as punctuation.
    Parser.SetText(QStringLiteral(" ;_a"));
    EXPECT_EQ(Parser.GetChar(), QString());
    // Steps over the blank by hand, as GetChar would stay in front of it for ever.
    Parser.SetPosition(2);
    EXPECT_EQ(Parser.GetChar(), QStringLiteral(";"));
    EXPECT_EQ(Parser.GetChar(), QStringLiteral("_"));
    EXPECT_EQ(Parser.GetChar(), QString());
    // Without SkipSpace, readers start at the position itself (the code editor's mode).
    Parser.SetSkipSpace(false);
    Parser.SetText(QStringLiteral(" x"));
    EXPECT_EQ(Parser.GetWord(), QString());
}

TEST(od_iparser, DataReferencesAndPositions)
{
    TodParser Parser;
    Parser.SetText(QStringLiteral("x[<ds.\"a]b\"> + 'q]'] z"));
    // Position 3 is the character just after the opening bracket, where reading an expression has
    // to start. The brackets at 9 and 18 are inside quotes and do not end it. The one at 20 does,
    // and the parser stops on it without consuming it, so the caller still has to step over it.
    Parser.SetPosition(3);
    EXPECT_EQ(Parser.GetFRString(), QStringLiteral("<ds.\"a]b\"> + 'q]'"));
    EXPECT_EQ(Parser.Position(), 20);
    Parser.SetPosition(3);
    Parser.SetText(QStringLiteral("[never closed"));
    Parser.SetPosition(2);
    // Without a closing bracket the rest of the text is returned, with no exception.
    EXPECT_EQ(Parser.GetFRString(), QStringLiteral("never closed"));

    struct Case {
        int Position;
        QString Expected;
    };
    const Case Cases[] = {{1, QStringLiteral("1:1")}, {3, QStringLiteral("1:3")}, {4, QStringLiteral("1:4")},
                          {5, QStringLiteral("2:1")}, {6, QStringLiteral("2:2")}, {7, QStringLiteral("3:1")},
                          {8, QStringLiteral("4:1")}};
    // Line 1 is "中b\r" plus its line feed; columns count UTF-16 units, carriage returns included.
    Parser.SetText(QStringLiteral("中b\r\nc\n\nz"));
    for (const Case &C : Cases) {
        Parser.SetPosition(C.Position);
        EXPECT_EQ(Parser.GetXYPosition(), C.Expected) << C.Position;
    }
    EXPECT_EQ(Parser.GetPlainPosition(QPoint(1, 2)), 5);
    EXPECT_EQ(Parser.GetPlainPosition(QPoint(1, 4)), 8);
    EXPECT_EQ(Parser.GetPlainPosition(QPoint(1, 5)), -1);
    EXPECT_EQ(Parser.GetPlainPosition(QPoint(1, 0)), -1);
}

TEST(od_iparser, CommentsAndLineEnds)
{
    struct Case {
        bool SkipEOL;
        QString Text;
        QStringList Expected;
    };
    // In the third text the line end after "// c" still ends the statement a, but the one after
    // "// only" gives no second EOL. In the last text the two line ends merge into one, and there
    // is none after b because the text stops there.
    const Case Cases[] = {
        // A block comment without its closer runs to the end; one character left is no comment.
        {true, QStringLiteral("a { open"), {"W:a"}},
        {true, QStringLiteral("a (* x *) b {"), {"W:a", "W:b", "C:{"}},
        // Without SkipEOL a trailing comment leaves its line end; a comment-only line vanishes.
        {false, QStringLiteral("a // c\r\n// only\r\nb\r\n"), {"W:a", "EOL", "W:b", "EOL"}},
        {false, QStringLiteral("a\r\n\r\nb"), {"W:a", "EOL", "W:b"}},
    };
    for (const Case &C : Cases) {
        // Only SkipEOL is set; the comment signs in these texts are the ones a new parser starts
        // with.
        TodParser Parser;
        Parser.SetSkipEOL(C.SkipEOL);
        EXPECT_EQ(Tokens(Parser, C.Text), C.Expected) << C.Text.toStdString();
    }
}
