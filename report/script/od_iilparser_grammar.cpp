/*
 * Turns a language's grammar XML into a tree of typed nodes linked by pointers, and keeps the
 * result per language. ForLanguage compares the cached grammar with the text now registered and
 * calls FromText when they differ. FromText works in a fixed order: load the document, find the
 * parser element that error texts come from, prepare one rule per root child, link the references,
 * then choose the start rule. The returned grammars are const and shared, so one that a caller
 * still holds stays valid after the cache replaces it.
 */
#include "od_iilparser_grammar.h"

#include "od_itools.h"

#include <QBuffer>
#include <QHash>

namespace od_iilparser_grammar {

struct KindName
{
    // Names are in lower case because PrepareElement lowers the element name before comparing.
    const char *Name;
    TodILGrammarNode::Kind Kind;
};

// Element names of rule bodies; every other name refers to a rule.
const KindName GrammarKinds[] = {
    {"sequence", TodILGrammarNode::gkSequence},
    {"switch", TodILGrammarNode::gkSwitch},
    {"optionalswitch", TodILGrammarNode::gkOptionalSwitch},
    {"optional", TodILGrammarNode::gkOptional},
    {"loop", TodILGrammarNode::gkLoop},
    {"optionalloop", TodILGrammarNode::gkOptionalLoop},
    {"char", TodILGrammarNode::gkChar},
    {"keyword", TodILGrammarNode::gkKeyword},
    {"ident", TodILGrammarNode::gkIdent},
    {"number", TodILGrammarNode::gkNumber},
    {"string", TodILGrammarNode::gkString},
    {"frstring", TodILGrammarNode::gkFRString},
    {"eol", TodILGrammarNode::gkEol},
};

// Prepared grammars by upper-cased language name. A grammar is prepared again only when the
// text registered for its language changes.
QHash<QString, std::shared_ptr<const TodILGrammar>> &GrammarCache()
{
    static QHash<QString, std::shared_ptr<const TodILGrammar>> Cache;
    return Cache;
}

bool SameText(const QString &A, const QString &B)
{
    // Strings that share one buffer are equal without reading a character; only separate buffers
    // need the full comparison, which matters for long grammar texts.
    return (A.constData() == B.constData() && A.size() == B.size()) || A == B;
}

} // namespace od_iilparser_grammar

std::shared_ptr<const TodILGrammar> TodILGrammar::ForLanguage(const QString &LangName)
{
    // The text is fetched before the cache is consulted, so an unregistered name raises here and
    // leaves no entry.
    const QString Text = ScriptLanguageGrammar(LangName);
    auto &Cache = od_iilparser_grammar::GrammarCache();
    const QString Key = LangName.toUpper();
    const auto Found = Cache.constFind(Key);
    if (Found != Cache.constEnd() && od_iilparser_grammar::SameText((*Found)->FGrammarText, Text))
        return *Found;
    std::shared_ptr<const TodILGrammar> Grammar = FromText(Text);
    // Inserting replaces the outdated entry for this key. If FromText raises, this line is not
    // reached and the old entry stays.
    Cache.insert(Key, Grammar);
    return Grammar;
}

std::shared_ptr<const TodILGrammar> TodILGrammar::FromText(const QString &GrammarText)
{
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<TodILGrammar> Grammar(new TodILGrammar);
    Grammar->FGrammarText = GrammarText;
    QByteArray Bytes = GrammarText.toUtf8();
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    Grammar->FDocument.LoadFromStream(Buffer);
    const TodXMLItem *Root = Grammar->FDocument.Root();
    const int ParserIndex = Root->Find(QStringLiteral("parser"));
    // FParser and FTypes point into FDocument, which the grammar owns, so they live as long as it
    // does. FParser must be set before any ErrorText call, including those made by PrepareElement.
    Grammar->FParser = ParserIndex >= 0 ? Root->Items(ParserIndex) : nullptr;
    const int TypesIndex = Root->Find(QStringLiteral("types"));
    Grammar->FTypes = TypesIndex >= 0 ? Root->Items(TypesIndex) : nullptr;
    Grammar->FStatementErrorText = Grammar->ErrorText(QStringLiteral("err3"));

    for (int i = 0; i < Root->Count(); ++i)
        Grammar->FRules.push_back(Grammar->PrepareElement(Root->Items(i), true));
    // References are linked only after every rule exists, because a rule may name one that comes
    // later or name itself. The targets are heap nodes, so growth of FRules does not move them.
    for (auto &Rule : Grammar->FRules)
        Grammar->ResolveReferences(*Rule);
    for (const auto &Rule : Grammar->FRules)
        if (Rule->FName.compare(QLatin1String("program"), Qt::CaseInsensitive) == 0) {
            Grammar->FProgram = Rule.get();
            break;
        }
    if (Grammar->FProgram == nullptr) {
        // A grammar without a start rule accepts any text.
        Grammar->FEmptyProgram = std::make_unique<TodILGrammarNode>();
        Grammar->FEmptyProgram->FKind = TodILGrammarNode::gkRule;
        Grammar->FEmptyProgram->FName = QStringLiteral("program");
        Grammar->FProgram = Grammar->FEmptyProgram.get();
    }
    Grammar->FEndsWithMarker = Grammar->EndsWithToken(*Grammar->FProgram, 0);
    return Grammar;
}

QString TodILGrammar::ErrorText(const QString &Entry) const
{
    // An element without an err attribute arrives here with an empty entry name and gets an empty
    // text, which means no error to report.
    if (FParser == nullptr || Entry.isEmpty())
        return {};
    const int ErrorsIndex = FParser->Find(QStringLiteral("errors"));
    if (ErrorsIndex < 0)
        return {};
    const TodXMLItem *Errors = FParser->Items(ErrorsIndex);
    const int Index = Errors->Find(Entry);
    return Index >= 0 ? Errors->Items(Index)->Prop(QStringLiteral("text")) : QString();
}

std::unique_ptr<TodILGrammarNode> TodILGrammar::PrepareElement(const TodXMLItem *Element, bool IsRule)
{
    auto Node = std::make_unique<TodILGrammarNode>();
    Node->FName = Element->Name();
    if (IsRule) {
        Node->FKind = TodILGrammarNode::gkRule;
    } else {
        // A name missing from the table stays a reference. A direct child of the root is a rule
        // whatever its name, even one called "loop".
        Node->FKind = TodILGrammarNode::gkReference;
        const QString Kind = Element->Name().toLower();
        for (const auto &Entry : od_iilparser_grammar::GrammarKinds)
            if (Kind == QLatin1String(Entry.Name)) {
                Node->FKind = Entry.Kind;
                break;
            }
    }
    const QString &Attributes = Element->Text();
    // Attribute searches are only worth doing when the element has attributes at all.
    if (!Attributes.isEmpty()) {
        // FHasText tells an absent attribute from one that is present but empty; FText alone would
        // look the same in both cases.
        Node->FHasText = Element->PropExists(QStringLiteral("text"));
        Node->FText = Element->Prop(QStringLiteral("text")).toLower();
        Node->FNode = Element->Prop(QStringLiteral("node")).toLower();
        Node->FUses = Node->FNode == QLatin1String("uses");
        Node->FExpr = Node->FNode == QLatin1String("expr");
        Node->FHasAdd = Element->PropExists(QStringLiteral("add"));
        // Unlike text and node, the add and addtext values keep their case.
        Node->FAdd = Element->Prop(QStringLiteral("add"));
        Node->FHasAddText = Element->PropExists(QStringLiteral("addtext"));
        Node->FAddText = Element->Prop(QStringLiteral("addtext"));
        Node->FErrText = ErrorText(Element->Prop(QStringLiteral("err")));
        Node->FTerm = Element->Prop(QStringLiteral("term")) == QLatin1String("1");
        const QString Skip = Element->Prop(QStringLiteral("skip"));
        // A skip value other than "0" or "1" leaves both flags false, as does a missing one.
        Node->FSkip0 = Skip == QLatin1String("0");
        Node->FSkip1 = Skip == QLatin1String("1");
    }
    for (int i = 0; i < Element->Count(); ++i)
        Node->FChildren.push_back(PrepareElement(Element->Items(i), false));
    return Node;
}

void TodILGrammar::ResolveReferences(TodILGrammarNode &Node)
{
    if (Node.FKind == TodILGrammarNode::gkReference) {
        // Rules are looked up among the root's children without regard to case, first match.
        for (const auto &Rule : FRules)
            if (Rule->FName.compare(Node.FName, Qt::CaseInsensitive) == 0) {
                Node.FTarget = Rule.get();
                break;
            }
    }
    for (auto &Child : Node.FChildren)
        ResolveReferences(*Child);
}

bool TodILGrammar::EndsWithToken(const TodILGrammarNode &Node, int Depth) const
{
    // Rules may refer to themselves. If rule a ends with a reference to a, each round goes down
    // two levels, rule and reference, and the limit ends the descent with false.
    if (Depth > 64)
        return false;
    switch (Node.FKind) {
    case TodILGrammarNode::gkChar:
    case TodILGrammarNode::gkKeyword:
    case TodILGrammarNode::gkIdent:
    case TodILGrammarNode::gkNumber:
    case TodILGrammarNode::gkString:
    case TodILGrammarNode::gkFRString:
    case TodILGrammarNode::gkEol:
        return true;
    case TodILGrammarNode::gkRule:
    case TodILGrammarNode::gkSequence:
        // Only the last child decides: a sequence of ident and char ends with a token, one of
        // ident and optional does not.
        return !Node.FChildren.empty() && EndsWithToken(*Node.FChildren.back(), Depth + 1);
    case TodILGrammarNode::gkReference:
        return Node.FTarget != nullptr && EndsWithToken(*Node.FTarget, Depth + 1);
    case TodILGrammarNode::gkSwitch:
        if (Node.FChildren.empty())
            return false;
        // Each alternative must end with a token, since any of them may be the one that matches.
        for (const auto &Child : Node.FChildren)
            if (!EndsWithToken(*Child, Depth + 1))
                return false;
        return true;
    default:
        // Optional parts and loops have no fixed last token, so they count as not ending with one.
        return false;
    }
}
