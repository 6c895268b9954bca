/*
 * Turns a line-based grammar notation into one XML string. GrammarNotationToXml walks the text
 * line by line, tokenizes each line and builds a tree of GrammarElement, which GrammarWrite then
 * prints recursively. The lines before the rules section are turned into elements directly, while
 * each line inside it gets its own GrammarRuleReader, a recursive descent reader that appends one
 * rule to the language element. Errors of notation end in GrammarFail, which throws with the line
 * number, so no partial XML is returned.
 */
#include "od_igrammar.h"

#include "Exceptions.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace od_igrammar {

// One element of the grammar XML being built.
struct GrammarElement
{
    // Stays empty for a bracketed group until ReadItem has seen whether it is a switch or a
    // sequence.
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes; // in writing order
    // Held by pointer so that an element keeps its address when this vector grows; callers keep
    // the results of Add while they add further siblings.
    std::vector<std::unique_ptr<GrammarElement>> Children;

    // The result is owned by this element and must not be deleted by the caller.
    GrammarElement *Add(const QString &ChildName)
    {
        Children.push_back(std::make_unique<GrammarElement>());
        Children.back()->Name = ChildName;
        return Children.back().get();
    }
    // A key set again keeps its first place in the writing order and takes the new value: [err1,
    // err2] leaves a single err="err2".
    void SetAttribute(const QString &Key, const QString &Value)
    {
        for (auto &Attribute : Attributes)
            if (Attribute.first == Key) {
                Attribute.second = Value;
                return;
            }
        Attributes.emplace_back(Key, Value);
    }
};

// Grammar texts write the four XML-special characters of attribute values as numeric references.
QString GrammarEscape(const QString &Value)
{
    // Works on attribute values only; element names are written as they are. A value a<b comes out
    // as a&#60;b.
    QString Result;
    Result.reserve(Value.size());
    for (QChar Ch : Value) {
        switch (Ch.unicode()) {
        case u'&':
            Result += QLatin1String("&#38;");
            break;
        case u'<':
            Result += QLatin1String("&#60;");
            break;
        case u'>':
            Result += QLatin1String("&#62;");
            break;
        case u'"':
            Result += QLatin1String("&#34;");
            break;
        default:
            Result += Ch;
        }
    }
    return Result;
}

// Recursive, and adds no blanks or line breaks between elements, so the result is one line unless
// a value holds a break. An element without children closes itself, as in <char text=","/>.
void GrammarWrite(const GrammarElement &Element, QString &Out)
{
    Out += QLatin1Char('<') + Element.Name;
    for (const auto &[Key, Value] : Element.Attributes)
        Out += QLatin1Char(' ') + Key + QLatin1String("=\"") + GrammarEscape(Value) + QLatin1Char('"');
    if (Element.Children.empty()) {
        Out += QLatin1String("/>");
        return;
    }
    Out += QLatin1Char('>');
    for (const auto &Child : Element.Children)
        GrammarWrite(*Child, Out);
    Out += QLatin1String("</") + Element.Name + QLatin1Char('>');
}

// Function is a word together with the "(" right after it, so a group opened that way has no Open
// token of its own. End is the marker that closes every token list.
enum class GrammarTokenKind { End, Quoted, Word, Function, Attributes, Open, Close, Bar, Semicolon, Define };

struct GrammarToken
{
    // The default makes GrammarToken{} the end marker that GrammarTokenize appends.
    GrammarTokenKind Kind = GrammarTokenKind::End;
    // Filled for Quoted, Word, Function and Attributes, without the quotes or brackets around
    // them; empty for the other kinds.
    QString Text;
};

// Being noreturn, it lets callers go on after a failed check without a return or an else. The
// message is put in last, so a "%1" quoted from the grammar text is not taken for a placeholder.
[[noreturn]] void GrammarFail(int LineNo, const QString &Message)
{
    throw Exception(QStringLiteral("Grammar notation, line %1: %2").arg(LineNo).arg(Message));
}

// The "*" lets "loop*" be read as one word. Digits may also start a word, which the numbers in
// "skip 0" and "opt 1" depend on.
bool GrammarIsWordChar(QChar Ch)
{
    return Ch.isLetterOrNumber() || Ch == QLatin1Char('_') || Ch == QLatin1Char('*');
}

// Splits one line of notation into tokens.
std::vector<GrammarToken> GrammarTokenize(const QString &Line, int LineNo)
{
    // Holds at least the end marker when returned, even for an empty line. Checks on the size
    // therefore count one more than the tokens seen: size 3 means two tokens.
    std::vector<GrammarToken> Tokens;
    const qsizetype Size = Line.size();
    qsizetype i = 0;
    while (i < Size) {
        const QChar Ch = Line.at(i);
        if (Ch.isSpace()) {
            ++i;
            continue;
        }
        GrammarToken Token;
        if (Ch == QLatin1Char('"') || Ch == QLatin1Char('\'')) {
            // There is no escape character: a text with one kind of quote in it is written inside
            // the other kind, as '"' for a double quote.
            const qsizetype Close = Line.indexOf(Ch, i + 1);
            if (Close < 0)
                GrammarFail(LineNo, QStringLiteral("unterminated quote"));
            Token.Kind = GrammarTokenKind::Quoted;
            Token.Text = Line.mid(i + 1, Close - i - 1);
            i = Close + 1;
        } else if (Ch == QLatin1Char('[')) {
            // Attribute lists may quote a "]".
            qsizetype j = i + 1;
            // Null while outside quotes, else the quote character that will end the quoted part; a
            // "]" ends the list only while this is null.
            QChar Quote;
            while (j < Size && (Line.at(j) != QLatin1Char(']') || !Quote.isNull())) {
                if (Quote.isNull() && (Line.at(j) == QLatin1Char('"') || Line.at(j) == QLatin1Char('\'')))
                    Quote = Line.at(j);
                else if (Line.at(j) == Quote)
                    Quote = QChar();
                ++j;
            }
            if (j >= Size)
                GrammarFail(LineNo, QStringLiteral("unterminated attribute list"));
            Token.Kind = GrammarTokenKind::Attributes;
            // The inside of the brackets is kept raw; ApplyAttributes splits it at commas and
            // tokenizes each part later.
            Token.Text = Line.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (Ch == QLatin1Char('(')) {
            Token.Kind = GrammarTokenKind::Open;
            ++i;
        } else if (Ch == QLatin1Char(')')) {
            Token.Kind = GrammarTokenKind::Close;
            ++i;
        } else if (Ch == QLatin1Char('|')) {
            Token.Kind = GrammarTokenKind::Bar;
            ++i;
        } else if (Ch == QLatin1Char(';')) {
            Token.Kind = GrammarTokenKind::Semicolon;
            ++i;
        } else if (Ch == QLatin1Char(':') && i + 1 < Size && Line.at(i + 1) == QLatin1Char('=')) {
            // A ":" without "=" right after it falls through to the unexpected character error.
            Token.Kind = GrammarTokenKind::Define;
            i += 2;
        } else if (GrammarIsWordChar(Ch)) {
            qsizetype j = i;
            while (j < Size && GrammarIsWordChar(Line.at(j)))
                ++j;
            Token.Text = Line.mid(i, j - i);
            // "opt(" and its kin open their group without a blank; a plain word is followed by one.
            if (j < Size && Line.at(j) == QLatin1Char('(')) {
                Token.Kind = GrammarTokenKind::Function;
                // Steps over the "(" so that it gives no Open token; the reader of the group then
                // has only the ")" to consume.
                j++;
            } else {
                Token.Kind = GrammarTokenKind::Word;
            }
            i = j;
        } else {
            GrammarFail(LineNo, QStringLiteral("unexpected character '%1'").arg(Ch));
        }
        Tokens.push_back(std::move(Token));
    }
    // Peek and Next of the rule reader rely on this marker to stop at the end of the line.
    Tokens.push_back(GrammarToken{});
    return Tokens;
}

// Reads the definition part of one rule line into elements.
class GrammarRuleReader
{
public:
    // The list must end with the end marker, as GrammarTokenize delivers it; an empty list would
    // break Peek and Next.
    GrammarRuleReader(std::vector<GrammarToken> Tokens, int LineNo)
        : FTokens(std::move(Tokens))
        , FLineNo(LineNo)
    {
    }

    const GrammarToken &Peek() const { return FTokens[FIndex]; }
    // Stays on the end marker once it is reached, so reading too far yields End again and fails in
    // the caller's check instead of running past the vector. Returns a copy, which callers may
    // keep while reading on.
    GrammarToken Next() { return FTokens[FIndex < FTokens.size() - 1 ? FIndex++ : FIndex]; }
    bool AtEnd() const { return Peek().Kind == GrammarTokenKind::End; }

    // [node x, add y "t", errN, term, skip 0, opt 1]
    void ApplyAttributes(GrammarElement &Element, const QString &List)
    {
        // Splitting comes in two stages: first at commas outside quotes, then each part into
        // tokens. In [node x, add y "a,b"] the second comma is quoted, so the parts are node x and
        // add y "a,b".
        QStringList Parts;
        QString Current;
        QChar Quote;
        for (QChar Ch : List) {
            if (Quote.isNull() && Ch == QLatin1Char(',')) {
                Parts << Current.trimmed();
                Current.clear();
                continue;
            }
            if (Quote.isNull() && (Ch == QLatin1Char('"') || Ch == QLatin1Char('\'')))
                Quote = Ch;
            else if (Ch == Quote)
                Quote = QChar();
            // The quotes stay in the part, since tokenizing it below must still recognize the
            // quoted text.
            Current += Ch;
        }
        // The last part has no comma after it. An empty list or a trailing comma leaves an empty
        // part here, which yields only the end marker and is rejected below as a bad attribute.
        Parts << Current.trimmed();
        for (const QString &Part : Parts) {
            const std::vector<GrammarToken> Words = GrammarTokenize(Part, FLineNo);
            if (Words.size() < 2 || Words[0].Kind != GrammarTokenKind::Word)
                GrammarFail(FLineNo, QStringLiteral("bad attribute '%1'").arg(Part));
            const QString Key = Words[0].Text;
            const size_t Count = Words.size() - 1; // without the end marker
            if (Key == QLatin1String("node") && Count == 2) {
                Element.SetAttribute(QStringLiteral("node"), Words[1].Text);
            } else if (Key == QLatin1String("add") && (Count == 2 || Count == 3)) {
                Element.SetAttribute(QStringLiteral("add"), Words[1].Text);
                if (Count == 3) {
                    if (Words[2].Kind != GrammarTokenKind::Quoted)
                        GrammarFail(FLineNo, QStringLiteral("the text of add must be quoted"));
                    Element.SetAttribute(QStringLiteral("addtext"), Words[2].Text);
                }
            } else if (Key.startsWith(QLatin1String("err")) && Count == 1) {
                // The whole word is the value: err3 gives err="err3".
                Element.SetAttribute(QStringLiteral("err"), Key);
            } else if (Key == QLatin1String("term") && Count == 1) {
                Element.SetAttribute(QStringLiteral("term"), QStringLiteral("1"));
            } else if ((Key == QLatin1String("skip") || Key == QLatin1String("opt")) && Count == 2) {
                Element.SetAttribute(Key, Words[1].Text);
            } else {
                GrammarFail(FLineNo, QStringLiteral("bad attribute '%1'").arg(Part));
            }
        }
    }

    // Items up to ")", "|", ";" or the end of the line.
    void ReadItems(GrammarElement &Parent)
    {
        // The token that stops the loop is left unread, so that the caller can check whether it is
        // the one its construct allows.
        for (;;) {
            const GrammarTokenKind Kind = Peek().Kind;
            if (Kind == GrammarTokenKind::End || Kind == GrammarTokenKind::Close || Kind == GrammarTokenKind::Bar
                || Kind == GrammarTokenKind::Semicolon)
                return;
            ReadItem(Parent);
        }
    }

    // Alternatives of a choice, each exactly one item, up to ")".
    void ReadAlternatives(GrammarElement &Choice)
    {
        for (;;) {
            // Counting children before and after catches both an empty alternative, as in "(a |
            // )", and one of several items, as in "(a | b c)". The count is relative because a
            // switch arrives here with its first alternative already added.
            const size_t Before = Choice.Children.size();
            ReadItems(Choice);
            if (Choice.Children.size() != Before + 1)
                GrammarFail(FLineNo, QStringLiteral("each alternative must be one item"));
            // Consumes the ")" as well, so callers must not call ExpectClose afterwards.
            const GrammarToken Token = Next();
            if (Token.Kind == GrammarTokenKind::Close)
                return;
            if (Token.Kind != GrammarTokenKind::Bar)
                GrammarFail(FLineNo, QStringLiteral("')' expected"));
        }
    }

    void ExpectClose()
    {
        if (Next().Kind != GrammarTokenKind::Close)
            GrammarFail(FLineNo, QStringLiteral("')' expected"));
    }

    // Adds exactly one element to Parent, with nested items below it, then applies the attribute
    // lists that follow. For example opt("," expr [node x]) becomes an optional element holding
    // char with text="," and expr with node="x".
    void ReadItem(GrammarElement &Parent)
    {
        const GrammarToken Token = Next();
        GrammarElement *Element = nullptr;
        switch (Token.Kind) {
        case GrammarTokenKind::Quoted:
            Element = Parent.Add(QStringLiteral("char"));
            Element->SetAttribute(QStringLiteral("text"), Token.Text);
            break;
        case GrammarTokenKind::Word: {
            // These words give an empty element of their own name, the same shape as a reference
            // to a rule.
            static const QStringList Terminals = {QStringLiteral("ident"), QStringLiteral("number"), QStringLiteral("string"),
                                                  QStringLiteral("frstring"), QStringLiteral("eol")};
            // Has to be tested before the lower-case branch, which would turn it into a reference
            // to a rule named anyword. A keyword element without a text attribute stands for it.
            if (Token.Text == QLatin1String("anyword")) {
                Element = Parent.Add(QStringLiteral("keyword"));
            } else if (Terminals.contains(Token.Text)) {
                Element = Parent.Add(Token.Text);
            } else if (Token.Text == Token.Text.toUpper() && Token.Text.at(0).isLetter()) {
                // BEGIN gives a keyword element with text="BEGIN". Mixed case such as Begin
                // matches neither this test nor the lower-case one and fails.
                Element = Parent.Add(QStringLiteral("keyword"));
                Element->SetAttribute(QStringLiteral("text"), Token.Text);
            } else if (Token.Text == Token.Text.toLower()) {
                // The rule is not looked up here, so a definition may refer to rules on later
                // lines.
                Element = Parent.Add(Token.Text);
            } else {
                GrammarFail(FLineNo, QStringLiteral("'%1' is neither a keyword nor a rule name").arg(Token.Text));
            }
            break;
        }
        case GrammarTokenKind::Open: {
            // A sequence, or a choice when its items are separated by "|".
            auto Group = std::make_unique<GrammarElement>();
            // The group is built apart from the parent because only the token after its first
            // items tells its kind: (a b) is a sequence, (a | b) a switch. An alternative of
            // several items needs its own brackets, as in ((a b) | c).
            ReadItems(*Group);
            if (Peek().Kind == GrammarTokenKind::Bar) {
                if (Group->Children.size() != 1)
                    GrammarFail(FLineNo, QStringLiteral("each alternative must be one item"));
                Next();
                Group->Name = QStringLiteral("switch");
                ReadAlternatives(*Group);
            } else {
                Group->Name = QStringLiteral("sequence");
                ExpectClose();
            }
            Parent.Children.push_back(std::move(Group));
            Element = Parent.Children.back().get();
            break;
        }
        case GrammarTokenKind::Function:
            if (Token.Text == QLatin1String("opt")) {
                // The "(" went with the Function token, so the items follow at once.
                Element = Parent.Add(QStringLiteral("optional"));
                ReadItems(*Element);
                ExpectClose();
            } else if (Token.Text == QLatin1String("optsw")) {
                Element = Parent.Add(QStringLiteral("optionalswitch"));
                ReadAlternatives(*Element);
            } else if (Token.Text == QLatin1String("loop") || Token.Text == QLatin1String("loop*")) {
                // The form with "*" becomes optionalloop; both are read alike.
                Element = Parent.Add(Token.Text == QLatin1String("loop") ? QStringLiteral("loop") : QStringLiteral("optionalloop"));
                ReadItems(*Element);
                // An optional separator ends the loop's items: loop(a; sep ",") gives a loop
                // element with text="," around a. In the other groups a ";" ends in an error,
                // since ")" or "|" is expected there.
                if (Peek().Kind == GrammarTokenKind::Semicolon) {
                    Next();
                    const GrammarToken Sep = Next();
                    const GrammarToken Text = Next();
                    if (Sep.Kind != GrammarTokenKind::Word || Sep.Text != QLatin1String("sep") || Text.Kind != GrammarTokenKind::Quoted)
                        GrammarFail(FLineNo, QStringLiteral("'sep \"x\"' expected after ';'"));
                    Element->SetAttribute(QStringLiteral("text"), Text.Text);
                }
                ExpectClose();
            } else {
                GrammarFail(FLineNo, QStringLiteral("unknown group '%1('").arg(Token.Text));
            }
            break;
        // Reached by an attribute list with no item before it or by a stray ":="; ReadItems
        // returns before the other kinds come here.
        default:
            GrammarFail(FLineNo, QStringLiteral("item expected"));
        }
        // Several lists may follow one item; a key repeated in a later list replaces the earlier
        // value. After a group's ")" they belong to the group, not to its last item.
        while (Peek().Kind == GrammarTokenKind::Attributes)
            ApplyAttributes(*Element, Next().Text);
    }

    // name [attrs] := definition
    void ReadRule(GrammarElement &Language)
    {
        const GrammarToken Name = Next();
        if (Name.Kind != GrammarTokenKind::Word || Name.Text != Name.Text.toLower())
            GrammarFail(FLineNo, QStringLiteral("rule name expected"));
        // The parser and types elements are children of the language element too, so rules cannot
        // take these names either.
        for (const auto &Existing : Language.Children)
            if (Existing->Name == Name.Text)
                GrammarFail(FLineNo, QStringLiteral("rule '%1' defined twice").arg(Name.Text));
        GrammarElement *Rule = Language.Add(Name.Text);
        while (Peek().Kind == GrammarTokenKind::Attributes)
            ApplyAttributes(*Rule, Next().Text);
        if (Next().Kind != GrammarTokenKind::Define)
            GrammarFail(FLineNo, QStringLiteral("':=' expected"));
        // Brackets are needed for a choice even at the top level: in "x := a | b" reading stops at
        // the "|", and the check below rejects the line.
        ReadItems(*Rule);
        if (!AtEnd())
            GrammarFail(FLineNo, QStringLiteral("unexpected '%1'").arg(Peek().Text));
    }

private:
    std::vector<GrammarToken> FTokens;
    // Never moves past the end marker, because Next stops there.
    size_t FIndex = 0;
    int FLineNo;
};

} // namespace od_igrammar

// Throws Exception, with a line number counted from 1, on the first line that does not fit.
QString GrammarNotationToXml(const QString &Notation)
{
    using namespace od_igrammar;
    GrammarElement Language;
    Language.Name = QStringLiteral("language");
    // This and the three pointers below refer into the tree owned by Language. They stay valid
    // while rules are added, and the section headings fill them before any line uses them.
    GrammarElement *Parser = nullptr;
    GrammarElement *Keywords = nullptr;
    GrammarElement *Errors = nullptr;
    GrammarElement *Types = nullptr;
    // Sections come in a fixed order, which is also the order of the language element's children.
    const QStringList Sections = {QStringLiteral("settings"), QStringLiteral("keywords"), QStringLiteral("types"),
                                  QStringLiteral("errors"), QStringLiteral("rules")};
    // Index into Sections; -1 until the first heading, so that content placed before it ends in
    // the default branch below.
    int Section = -1;
    bool Named = false;
    const QStringList Lines = Notation.split(QLatin1Char('\n'));
    for (int LineNo = 1; LineNo <= Lines.size(); ++LineNo) {
        // Trimming also drops the carriage return of texts with CRLF line ends. A "#" starts a
        // comment only at the beginning of a line.
        const QString Line = Lines.at(LineNo - 1).trimmed();
        if (Line.isEmpty() || Line.startsWith(QLatin1Char('#')))
            continue;
        const std::vector<GrammarToken> Tokens = GrammarTokenize(Line, LineNo);
        if (!Named) {
            if (Tokens.size() != 3 || Tokens[0].Text != QLatin1String("language") || Tokens[1].Kind != GrammarTokenKind::Quoted)
                GrammarFail(LineNo, QStringLiteral("'language \"Name\"' expected"));
            Language.SetAttribute(QStringLiteral("text"), Tokens[1].Text);
            // Added first, so that it precedes types and all rules among the language element's
            // children.
            Parser = Language.Add(QStringLiteral("parser"));
            Named = true;
            continue;
        }
        // A heading is a section name alone on its line. In the keywords section a word such as
        // types must therefore share its line with another keyword, or it switches the section.
        if (Tokens.size() == 2 && Tokens[0].Kind == GrammarTokenKind::Word && Sections.contains(Tokens[0].Text)) {
            const int Next = static_cast<int>(Sections.indexOf(Tokens[0].Text));
            // Going back to or repeating a section fails; a heading further down the order is
            // accepted.
            if (Next <= Section)
                GrammarFail(LineNo, QStringLiteral("sections must come in the order settings, keywords, types, errors, rules"));
            Section = Next;
            // keywords and errors belong to the parser element, after the settings; types follow it.
            if (Section >= 1 && Keywords == nullptr)
                Keywords = Parser->Add(QStringLiteral("keywords"));
            // Errors is created here, before its own heading, so that types and errors lines both
            // find their parent. The tests use >= so that a heading that jumps ahead still creates
            // the elements of the sections passed over.
            if (Section >= 2 && Types == nullptr) {
                Errors = Parser->Add(QStringLiteral("errors"));
                Types = Language.Add(QStringLiteral("types"));
            }
            continue;
        }
        switch (Section) {
        case 0: // settings
            if (Tokens.size() != 3 || Tokens[0].Kind != GrammarTokenKind::Word || Tokens[1].Kind != GrammarTokenKind::Quoted)
                GrammarFail(LineNo, QStringLiteral("'key \"value\"' expected"));
            // A line such as name "x" becomes a name element with text="x" directly below the
            // parser element.
            Parser->Add(Tokens[0].Text)->SetAttribute(QStringLiteral("text"), Tokens[1].Text);
            break;
        case 1: // keywords
            // One line may list several keywords; the bound leaves out the end marker.
            for (size_t i = 0; i + 1 < Tokens.size(); ++i) {
                if (Tokens[i].Kind != GrammarTokenKind::Word)
                    GrammarFail(LineNo, QStringLiteral("keyword expected"));
                Keywords->Add(Tokens[i].Text);
            }
            break;
        case 2: // types
        case 3: // errors
            // Both sections share one line form and differ in the parent and in the attribute that
            // holds the text: type for types, text for errors.
            if (Tokens.size() != 3 || Tokens[0].Kind != GrammarTokenKind::Word || Tokens[1].Kind != GrammarTokenKind::Quoted)
                GrammarFail(LineNo, QStringLiteral("'name \"text\"' expected"));
            if (Section == 2)
                Types->Add(Tokens[0].Text)->SetAttribute(QStringLiteral("type"), Tokens[1].Text);
            else
                Errors->Add(Tokens[0].Text)->SetAttribute(QStringLiteral("text"), Tokens[1].Text);
            break;
        case 4: {
            // A new reader for each line means that a rule has to fit on one line. It gets its own
            // copy of the tokens.
            GrammarRuleReader Reader(Tokens, LineNo);
            Reader.ReadRule(Language);
            break;
        }
        default:
            GrammarFail(LineNo, QStringLiteral("section name expected"));
        }
    }
    // The rules section is the last in the order, so having reached it shows that the text did not
    // end early.
    if (!Named || Section != 4)
        GrammarFail(static_cast<int>(Lines.size()), QStringLiteral("incomplete grammar: every section is needed"));
    QString Result = QStringLiteral("<?xml version=\"1.0\"?>");
    GrammarWrite(Language, Result);
    return Result;
}

// A file that cannot be opened throws EFOpenError, while errors in its content surface as the
// Exception of the notation reader. The bytes are decoded as UTF-8.
QString GrammarResourceToXml(const QString &ResourcePath)
{
    QFile File(ResourcePath);
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(ResourcePath));
    return GrammarNotationToXml(QString::fromUtf8(File.readAll()));
}
