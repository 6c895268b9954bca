#pragma once
// A language's grammar prepared for matching: the grammar XML document, and each element as a
// node whose kind, texts, error text and rule reference are worked out once, so matching
// compares no element names and searches no attribute texts. Prepared grammars are kept per
// language and reused by every compilation until the language's grammar text changes.
#include "od_xml.h"

#include <QString>

#include <memory>
#include <vector>

class TodILGrammarNode
{
public:
    enum Kind : unsigned char {
        gkRule, // a rule definition (child of the grammar root)
        gkSequence,
        gkSwitch,
        gkOptionalSwitch,
        gkOptional,
        gkLoop,
        gkOptionalLoop,
        gkChar,
        gkKeyword,
        gkIdent,
        gkNumber,
        gkString,
        gkFRString,
        gkEol,
        gkReference
    };

    Kind FKind = gkSequence;
    QString FName;      // element name as written
    bool FHasText = false;
    QString FText;      // the text attribute in lower case: required token or loop separator
    QString FNode;      // node attribute in lower case; empty: none
    bool FUses = false; // node "uses"
    bool FExpr = false; // node "expr"
    bool FHasAdd = false;
    QString FAdd;
    bool FHasAddText = false;
    QString FAddText;
    QString FErrText;   // the text of the err entry; empty: no error to report
    bool FTerm = false;
    bool FSkip0 = false; // skip "0"
    bool FSkip1 = false; // skip "1"
    const TodILGrammarNode *FTarget = nullptr; // gkReference: the rule, nil when undefined
    std::vector<std::unique_ptr<TodILGrammarNode>> FChildren;
};

class TodILGrammar
{
public:
    // The prepared grammar registered for the language (through the language list); raises
    // "Language '%s' not found" for a name that is not registered.
    static std::shared_ptr<const TodILGrammar> ForLanguage(const QString &LangName);
    // Prepares a grammar text (exposed for tests and for grammars that are not registered).
    static std::shared_ptr<const TodILGrammar> FromText(const QString &GrammarText);

    const QString &GrammarText() const { return FGrammarText; }
    const TodXMLDocument &Document() const { return FDocument; }
    const TodXMLItem *Root() const { return FDocument.Root(); }
    // The grammar's "parser" and "types" elements; nil when absent.
    const TodXMLItem *Parser() const { return FParser; }
    const TodXMLItem *Types() const { return FTypes; }
    // The start rule "program"; an empty rule when the grammar has none (and then accepts any
    // text).
    const TodILGrammarNode &Program() const { return *FProgram; }
    bool HasProgram() const { return FEmptyProgram == nullptr; }
    // True when the start rule ends with a token (an end marker such as the final period), after
    // which the text is not read; otherwise the start rule ends where its repetition stopped and
    // only blanks and comments may follow.
    bool EndsWithMarker() const { return FEndsWithMarker; }
    // The text reported for a line no statement accepts: the grammar's entry err3.
    const QString &StatementErrorText() const { return FStatementErrorText; }
    // The text of an errors entry; empty when there is none.
    QString ErrorText(const QString &Entry) const;

private:
    TodILGrammar() = default;
    std::unique_ptr<TodILGrammarNode> PrepareElement(const TodXMLItem *Element, bool IsRule);
    void ResolveReferences(TodILGrammarNode &Node);
    bool EndsWithToken(const TodILGrammarNode &Node, int Depth) const;

    QString FGrammarText;
    TodXMLDocument FDocument;
    const TodXMLItem *FParser = nullptr;
    const TodXMLItem *FTypes = nullptr;
    std::vector<std::unique_ptr<TodILGrammarNode>> FRules; // one per child of the root, in order
    std::unique_ptr<TodILGrammarNode> FEmptyProgram;
    const TodILGrammarNode *FProgram = nullptr;
    bool FEndsWithMarker = false;
    QString FStatementErrorText;
};
