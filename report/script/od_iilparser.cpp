#include "od_iilparser.h"

#include "Exceptions.h"
#include "StringList.h"
#include "od_iconst.h"
#include "od_iilparser_grammar.h"

#include <QBuffer>
#include <QFileInfo>

namespace od_iilparser {

// Deepest nesting of grammar elements one match may reach. Each bracket or statement level of a
// script costs about a dozen elements, so real scripts stay far below; the bound keeps a hostile
// text from exhausting the stack.
constexpr int MaxMatchDepth = 2400;

// Stack one compilation's matching may use. Frames are much larger in sanitizer builds, where
// this bound is met long before the element count; the rest of the usual 8 MB main-thread
// stack stays for the caller.
constexpr std::uintptr_t MaxMatchStack = 3 * 1024 * 1024;
const std::uintptr_t MatchStackBudget = ScriptStackBudget(MaxMatchStack);

// Units larger than this are refused rather than read.
constexpr qint64 MaxUnitFileSize = 64 * 1024 * 1024;

QString NestingTooDeepText()
{
    return QStringLiteral("Nesting too deep");
}

} // namespace od_iilparser

class TodILParser::MatchDepthError
{
};

TodILParser::TodILParser(TodScript *AProgram)
    : FILScript(std::make_unique<TodXMLDocument>())
    , FProgram(AProgram)
{
}

TodILParser::~TodILParser() = default;

QString TodILParser::ScriptText(const QStringList &Lines)
{
    QString Text;
    qsizetype Size = 0;
    for (const QString &Line : Lines)
        Size += Line.size() + 2;
    Text.reserve(Size);
    for (const QString &Line : Lines) {
        Text += Line;
        Text += QLatin1String("\r\n");
    }
    return Text;
}

// ---------------------------------------------------------------------------------------------
// Entry points

bool TodILParser::Compile()
{
    SelectLanguage(FProgram->SyntaxType());
    if (MakeILScript(ScriptText(FProgram->Lines())))
        ParseILScript();
    return FProgram->ErrorMsg().isEmpty();
}

bool TodILParser::GetILCode(QIODevice &Stream)
{
    SelectLanguage(FProgram->SyntaxType());
    if (!MakeILScript(ScriptText(FProgram->Lines())))
        return false;
    FILScript->SaveToStream(Stream);
    return true;
}

bool TodILParser::SetILCode(QIODevice &Stream)
{
    // The grammar still supplies the type map and the declaration rule.
    SelectLanguage(FProgram->SyntaxType());
    FILScript->LoadFromStream(Stream);
    FSourceText = ScriptText(FProgram->Lines());
    ParseILScript();
    return FProgram->ErrorMsg().isEmpty();
}

void TodILParser::SelectLanguage(const QString &LangName)
{
    FParser.Clear();
    // Case sensitivity and the second comment opener belong to a language like its other
    // settings: a language line must not inherit them from the language selected before.
    FParser.SetCaseSensitive(false);
    FParser.SetCommentLine2(QString());
    FLangName = LangName;
    FGrammar = TodILGrammar::ForLanguage(LangName);
    FRoot = FGrammar->Root();
    const TodXMLItem *Parser = FGrammar->Parser();
    FParser.ApplyParserSettings(Parser);
    if (Parser != nullptr) {
        const int Index = Parser->Find(QStringLiteral("declarevars"));
        if (Index >= 0 && Parser->Items(Index)->Prop(QStringLiteral("text")) == QLatin1String("0"))
            FNeedDeclareVars = false;
    }
    if (FProgram->ExtendedCharset()) {
        TodIdentifierCharset Charset = FParser.IdentifierCharset();
        for (int Ch = 128; Ch <= 255; ++Ch)
            Charset.set(Ch);
        FParser.SetIdentifierCharset(Charset);
    }
}

bool TodILParser::MakeILScript(const QString &Text)
{
    FLines.clear();
    FPendingText.clear();
    FPendingPos.clear();
    FTermFlag = false;
    FDepth = 0;
    FFailedMatches.clear();
    if (FUnitName.isEmpty() || FStackBase == 0)
        FStackBase = ScriptStackPosition();
    FSourceText = Text;
    FParser.SetText(Text);
    FParsedSourceKey = FSourceText.constData();
    FParsedSourceSize = FSourceText.size();
    if (FUnitName.isEmpty())
        FProgram->SetError(FProgram->ErrorMsg(), FProgram->ErrorPos(), QString());

    // A first line "#language Name" selects the language of the rest.
    int Start = 1;
    if (FParser.GetChar() == QLatin1String("#") && FParser.GetWord().compare(QLatin1String("language"), Qt::CaseInsensitive) == 0) {
        const int NameStart = FParser.Position();
        const qsizetype Cr = Text.indexOf(QLatin1Char('\r'), NameStart - 1);
        const QString Name = Text.mid(NameStart - 1, Cr < 0 ? -1 : Cr - (NameStart - 1)).trimmed();
        SelectLanguage(Name);
        FParser.SetText(Text);
        Start = Cr < 0 ? static_cast<int>(Text.size()) + 1 : static_cast<int>(Cr) + 3;
    }
    FParser.SetPosition(Start);

    bool Matched = false;
    try {
        Matched = MatchItem(FGrammar->Program());
    } catch (const MatchDepthError &) {
        if (FPendingText.isEmpty())
            RecordError(od_iilparser::NestingTooDeepText(), FParser.Position());
    }
    if (FPendingText.isEmpty() && FGrammar->HasProgram()) {
        if (!FGrammar->EndsWithMarker()) {
            // Without an end marker the start rule stops where its repetition stopped; what
            // follows must be blanks and comments, or no statement accepted it.
            if (!Matched) {
                FLines.clear();
                FParser.SetPosition(Start);
            }
            if (!OnlyBlanksFrom(FParser.Position()))
                RecordError(FGrammar->StatementErrorText(), FParser.Position());
        } else if (!Matched) {
            OnlyBlanksFrom(Start);
            RecordError(FGrammar->StatementErrorText(), FParser.Position());
        }
    }
    const bool Result = FPendingText.isEmpty();
    if (Result)
        BuildILDocument();
    FLines.clear();
    FProgram->SetError(FPendingText, FPendingPos, FProgram->ErrorUnit());
    return Result;
}

// Leaves the tokenizer at the first character from Pos that is neither a blank, a comment nor a
// line end; true when that is the end of the text.
bool TodILParser::OnlyBlanksFrom(int Pos)
{
    FParser.SetPosition(Pos);
    const QString Text = FParser.Text();
    for (;;) {
        FParser.SkipSpaces();
        const int At = FParser.Position();
        if (At > Text.size())
            return true;
        const QChar Ch = Text.at(At - 1);
        if (Ch != QLatin1Char('\r') && Ch != QLatin1Char('\n'))
            return false;
        FParser.SetPosition(At + 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Matching

QString TodILParser::PosText(int Pos)
{
    const int Saved = FParser.Position();
    FParser.SetPosition(Pos);
    QString Result = FParser.GetXYPosition();
    FParser.SetPosition(Saved);
    return Result;
}

void TodILParser::RecordError(const QString &Text, int Pos)
{
    FPendingText = Text.isEmpty() ? QStringLiteral("Syntax error") : Text;
    FPendingPos = PosText(Pos);
    FTermFlag = false;
}

// The first error recorded wins: it survives backtracking, and only a loop that ran two or more
// times clears it (when it allows so, or the error was marked as a possible end of a list).
void TodILParser::RecordSyntaxError(const TodILGrammarNode &E, int Start)
{
    if (E.FErrText.isEmpty() || !FPendingText.isEmpty())
        return;
    FPendingText = E.FErrText;
    FParser.SetPosition(Start);
    FParser.SkipSpaces();
    FPendingPos = FParser.GetXYPosition();
    FTermFlag = E.FTerm;
}

bool TodILParser::TokenMatches(const TodILGrammarNode &E, const QString &Token) const
{
    if (Token.isEmpty())
        return false;
    if (!E.FHasText)
        return true;
    // Grammar texts are lowered, so a case-sensitive language takes its words in lower case only.
    if (FParser.CaseSensitive())
        return Token == E.FText;
    return Token.compare(E.FText, Qt::CaseInsensitive) == 0;
}

void TodILParser::AddLine(const QString &Name, const QString &Text, int Pos)
{
    ILLine Line;
    Line.K = ILLine::Leaf;
    Line.Name = Name;
    Line.Text = Text;
    Line.Pos = Pos;
    FLines.push_back(std::move(Line));
}

bool TodILParser::MatchItem(const TodILGrammarNode &E)
{
    struct DepthGuard
    {
        int &Depth;
        DepthGuard(int &D, std::uintptr_t StackBase)
            : Depth(D)
        {
            const std::uintptr_t Here = ScriptStackPosition();
            // The stack grows downwards; a frame above the base (never expected) counts as too deep.
            if (Depth + 1 > od_iilparser::MaxMatchDepth || Here > StackBase || StackBase - Here > od_iilparser::MatchStackBudget)
                throw MatchDepthError();
            ++Depth;
        }
        ~DepthGuard() { --Depth; }
    } Guard(FDepth, FStackBase);

    const int Start = FParser.Position();
    const size_t StartLines = FLines.size();
    bool Matched = false;
    bool TokenRead = false;
    QString Token;

    // Only named rules: a failed one leaves no IL lines behind, so replaying its error state is
    // all a repeated attempt would do. A uses clause includes units and is never replayed.
    const bool Memo = E.FKind == TodILGrammarNode::gkRule && !E.FNode.isEmpty() && !E.FUses;
    FailedMatch Entry;
    qsizetype UsesBefore = 0;
    if (Memo) {
        const auto Found = FFailedMatches.constFind(qMakePair(static_cast<const void *>(&E), Start));
        if (Found != FFailedMatches.constEnd())
            for (const FailedMatch &F : *Found)
                if (F.InTerm == FTermFlag && F.InText == FPendingText && F.InPos == FPendingPos) {
                    FPendingText = F.OutText;
                    FPendingPos = F.OutPos;
                    FTermFlag = F.OutTerm;
                    return false;
                }
        Entry.InText = FPendingText;
        Entry.InPos = FPendingPos;
        Entry.InTerm = FTermFlag;
        UsesBefore = FUsesList.size();
    }

    switch (E.FKind) {
    case TodILGrammarNode::gkRule:
    case TodILGrammarNode::gkSequence:
        Matched = true;
        break;
    case TodILGrammarNode::gkChar:
        if (!E.FSkip0)
            FParser.SkipSpaces();
        Token = FParser.GetChar();
        TokenRead = true;
        break;
    case TodILGrammarNode::gkKeyword:
        Token = FParser.GetWord();
        TokenRead = true;
        break;
    case TodILGrammarNode::gkIdent:
        Token = FParser.GetIdent();
        TokenRead = true;
        break;
    case TodILGrammarNode::gkNumber:
        Token = FParser.GetNumber();
        TokenRead = true;
        break;
    case TodILGrammarNode::gkString:
        Token = FParser.GetString();
        TokenRead = true;
        break;
    case TodILGrammarNode::gkFRString: {
        // A data reference <...> becomes the call Get('...').
        Token = FParser.GetFRString();
        TokenRead = true;
        const int P = FParser.Position();
        ILLine Open;
        Open.K = ILLine::Open;
        Open.Name = QStringLiteral("dsgn");
        Open.Pos = P;
        FLines.push_back(std::move(Open));
        AddLine(QStringLiteral("node"), QStringLiteral("Get"), P);
        ILLine Expr;
        Expr.K = ILLine::Open;
        Expr.Name = QStringLiteral("expr");
        Expr.Pos = P;
        FLines.push_back(std::move(Expr));
        AddLine(QStringLiteral("string"), QLatin1Char('\'') + Token + QLatin1Char('\''), P);
        for (int i = 0; i < 2; ++i) {
            ILLine Close;
            Close.K = ILLine::Close;
            Close.Name = i == 0 ? QStringLiteral("expr") : QStringLiteral("dsgn");
            FLines.push_back(std::move(Close));
        }
        break;
    }
    case TodILGrammarNode::gkEol:
        Matched = FParser.GetEOL();
        break;
    case TodILGrammarNode::gkSwitch:
    case TodILGrammarNode::gkOptionalSwitch:
        for (const auto &Child : E.FChildren)
            if (MatchItem(*Child))
                return true;
        if (E.FChildren.empty() || E.FKind == TodILGrammarNode::gkOptionalSwitch)
            return true;
        RecordSyntaxError(E, Start);
        return false;
    case TodILGrammarNode::gkLoop:
    case TodILGrammarNode::gkOptionalLoop:
        return MatchLoop(E, Start);
    case TodILGrammarNode::gkOptional:
        for (const auto &Child : E.FChildren)
            if (!MatchItem(*Child)) {
                FParser.SetPosition(Start);
                break;
            }
        return true;
    case TodILGrammarNode::gkReference:
        if (E.FTarget == nullptr)
            throw Exception(odMessages().SInvalidLanguage);
        Matched = MatchItem(*E.FTarget);
        break;
    }
    if (TokenRead)
        Matched = TokenMatches(E, Token);

    bool Ok = Matched;
    if (!Matched) {
        RecordSyntaxError(E, Start);
    } else {
        if (E.FKind != TodILGrammarNode::gkRule)
            EmitNode(E, Start, StartLines, true);
        if (E.FHasAdd)
            AddLine(E.FAdd, E.FHasAddText ? E.FAddText : Token, FParser.Position());
        for (const auto &Child : E.FChildren)
            if (!MatchItem(*Child)) {
                Ok = false;
                break;
            }
    }
    if (!Ok)
        FParser.SetPosition(Start);
    if (E.FKind == TodILGrammarNode::gkRule)
        EmitNode(E, Start, StartLines, Ok);
    if (Memo && !Ok && FUsesList.size() == UsesBefore) {
        Entry.OutText = FPendingText;
        Entry.OutPos = FPendingPos;
        Entry.OutTerm = FTermFlag;
        FFailedMatches[qMakePair(static_cast<const void *>(&E), Start)].push_back(std::move(Entry));
    }
    return Ok;
}

// A loop keeps what a partly matched last iteration consumed; two or more iterations make it
// succeed and may clear the pending error (a failed item that merely ended the list).
bool TodILParser::MatchLoop(const TodILGrammarNode &E, int Start)
{
    int Count = 0;
    bool Ok = true;
    int ChildrenEnd = Start;
    for (;;) {
        const int IterationStart = FParser.Position();
        Ok = true;
        for (const auto &Child : E.FChildren)
            if (!MatchItem(*Child)) {
                Ok = false;
                break;
            }
        ChildrenEnd = FParser.Position();
        ++Count;
        if (!Ok)
            break;
        if (E.FHasText) {
            FParser.SkipSpaces();
            const int BeforeSeparator = FParser.Position();
            if (FParser.GetChar() != E.FText) {
                FParser.SetPosition(BeforeSeparator);
                break;
            }
        }
        if (FParser.Position() == IterationStart)
            break;
    }
    if (Count >= 2) {
        if (E.FSkip1 || FTermFlag)
            FPendingText.clear();
        FParser.SetPosition(ChildrenEnd);
        return true;
    }
    if (E.FKind == TodILGrammarNode::gkOptionalLoop) {
        if (!Ok)
            FParser.SetPosition(Start);
        return true;
    }
    return Ok;
}

void TodILParser::EmitNode(const TodILGrammarNode &E, int Start, size_t StartLines, bool Matched)
{
    if (E.FNode.isEmpty())
        return;
    if (E.FUses) {
        ProcessUses(StartLines);
        return;
    }
    if (!Matched) {
        if (E.FKind == TodILGrammarNode::gkRule)
            FLines.resize(StartLines);
        return;
    }
    const int Current = FParser.Position();
    FParser.SetPosition(Start);
    FParser.SkipSpaces();
    ILOpen Open;
    Open.Name = E.FNode;
    Open.Pos = FParser.Position();
    Open.Pos1 = E.FExpr ? Current : 0;
    FParser.SetPosition(Current);
    if (StartLines < FLines.size()) {
        FLines[StartLines].Wraps.push_back(std::move(Open));
    } else {
        ILLine Line;
        Line.K = ILLine::Open;
        Line.Name = Open.Name;
        Line.Pos = Open.Pos;
        Line.Pos1 = Open.Pos1;
        FLines.push_back(std::move(Line));
    }
    ILLine Close;
    Close.K = ILLine::Close;
    Close.Name = E.FNode;
    FLines.push_back(std::move(Close));
}

// ---------------------------------------------------------------------------------------------
// Units

// The clause's file names are taken from the last to the first, so the unit blocks end up in
// the reverse order of the clause; the clause itself leaves no element.
void TodILParser::ProcessUses(size_t StartLines)
{
    std::vector<std::pair<QString, int>> Names;
    for (size_t i = FLines.size(); i > StartLines; --i) {
        const ILLine &Line = FLines[i - 1];
        if (Line.K == ILLine::Leaf && Line.Text.size() >= 2)
            Names.emplace_back(Line.Text.mid(1, Line.Text.size() - 2), Line.Pos);
    }
    FLines.resize(StartLines);
    for (const auto &[Name, Pos] : Names)
        IncludeUnit(Name, Pos);
}

QString TodILParser::UnitText(const QString &UnitName) const
{
    QString Text;
    if (FProgram->OnGetUnit()) {
        FProgram->OnGetUnit()(FProgram, UnitName, Text);
    } else {
        QString FileName = UnitName;
        const QStringList &Paths = FProgram->IncludePath();
        for (const QString &Entry : Paths) {
            QString Folder = Entry;
            if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/')) && !Folder.endsWith(QLatin1Char('\\')))
                Folder += QLatin1Char('/');
            FileName = Folder + UnitName;
            if (QFileInfo(FileName).isFile())
                break;
        }
        const QFileInfo Info(FileName);
        if (!Info.isFile() || Info.size() > od_iilparser::MaxUnitFileSize)
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(FileName));
        TStringList Lines;
        Lines.LoadFromFile(FileName);
        return Lines.Text();
    }
    TStringList Lines;
    Lines.SetText(Text);
    return Lines.Text();
}

void TodILParser::IncludeUnit(const QString &UnitName, int NamePos)
{
    if (UnitName.isEmpty())
        return;
    for (const QString &Used : FUsesList)
        if (Used.compare(UnitName, Qt::CaseInsensitive) == 0)
            return;
    FUsesList << UnitName;

    std::unique_ptr<TodXMLItem> UnitProgram;
    QString Text;
    try {
        Text = UnitText(UnitName);
    } catch (const std::exception &) {
        // A unit that cannot be read ends the compilation (Compile reports it); the error
        // stands at the unit's name in the clause of the text that names it.
        FProgram->SetError(FProgram->ErrorMsg(), PosText(NamePos), FUnitName);
        throw;
    }
    if (!Text.isEmpty()) {
        TodILParser Nested(FProgram);
        Nested.FUnitName = UnitName;
        Nested.FStackBase = FStackBase;
        Nested.SelectLanguage(FLangName);
        Nested.FUsesList = FUsesList;
        if (Nested.MakeILScript(Text)) {
            FUsesList = Nested.FUsesList;
            FUnitTexts.insert(UnitName.toUpper(), Text);
            for (auto It = Nested.FUnitTexts.constBegin(); It != Nested.FUnitTexts.constEnd(); ++It)
                FUnitTexts.insert(It.key(), It.value());
            TodXMLItem *Root = Nested.FILScript->Root();
            UnitProgram = std::make_unique<TodXMLItem>();
            UnitProgram->SetName(Root->Name());
            UnitProgram->SetText(Root->Text());
            std::vector<std::unique_ptr<TodXMLItem>> Children;
            while (Root->Count() > 0)
                Children.push_back(Root->Take(Root->Count() - 1));
            for (auto It = Children.rbegin(); It != Children.rend(); ++It)
                UnitProgram->AddItem(std::move(*It));
        } else {
            FPendingText = FProgram->ErrorMsg();
            FPendingPos = FProgram->ErrorPos();
            if (FProgram->ErrorUnit().isEmpty())
                FProgram->SetError(FProgram->ErrorMsg(), FProgram->ErrorPos(), UnitName);
        }
    }
    ILLine Open;
    Open.K = ILLine::UsesOpen;
    Open.Name = QStringLiteral("uses");
    Open.Text = UnitName;
    FLines.push_back(std::move(Open));
    ILLine Unit;
    Unit.K = ILLine::UnitProgram;
    Unit.Unit = std::move(UnitProgram);
    FLines.push_back(std::move(Unit));
    ILLine Close;
    Close.K = ILLine::Close;
    Close.Name = QStringLiteral("uses");
    FLines.push_back(std::move(Close));
}

// ---------------------------------------------------------------------------------------------
// The IL document

void TodILParser::BuildILDocument()
{
    TodXMLItem *Root = FILScript->Root();
    Root->Clear();
    Root->SetName(QStringLiteral("program"));
    Root->SetText(QString());
    std::vector<TodXMLItem *> Stack{Root};
    const auto OpenElement = [&](const QString &Name, int Pos, int Pos1) {
        TodXMLItem *Item = Stack.back()->Add();
        Item->SetName(Name);
        QString Attributes = QStringLiteral("pos=\"") + PosText(Pos) + QLatin1Char('"');
        if (Pos1 > 0)
            Attributes += QStringLiteral(" pos1=\"") + PosText(Pos1) + QLatin1Char('"');
        Item->SetText(Attributes);
        Stack.push_back(Item);
    };
    for (ILLine &Line : FLines) {
        // Wraps were recorded innermost first; the outermost opens first.
        for (auto It = Line.Wraps.rbegin(); It != Line.Wraps.rend(); ++It)
            OpenElement(It->Name, It->Pos, It->Pos1);
        switch (Line.K) {
        case ILLine::Open:
            OpenElement(Line.Name, Line.Pos, Line.Pos1);
            break;
        case ILLine::UsesOpen: {
            TodXMLItem *Item = Stack.back()->Add();
            Item->SetName(Line.Name);
            Item->SetText(QStringLiteral("unit=\"") + EscapeScriptXmlText(Line.Text) + QLatin1Char('"'));
            Stack.push_back(Item);
            break;
        }
        case ILLine::Close:
            if (Stack.size() > 1)
                Stack.pop_back();
            break;
        case ILLine::Leaf: {
            TodXMLItem *Item = Stack.back()->Add();
            Item->SetName(Line.Name);
            Item->SetText(QStringLiteral("text=\"") + EscapeScriptXmlText(Line.Text) + QStringLiteral("\" pos=\"") + PosText(Line.Pos)
                          + QLatin1Char('"'));
            break;
        }
        case ILLine::UnitProgram:
            if (Line.Unit != nullptr)
                Stack.back()->AddItem(std::move(Line.Unit));
            break;
        }
    }
    if (const TodXMLItem *Types = FGrammar->Types())
        Root->Add()->Assign(Types);
}
