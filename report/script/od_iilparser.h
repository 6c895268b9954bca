#pragma once
// TodILParser: the compiler from script text to a program. It has no language of its own: the
// grammar registered for the script's language (an XML document of rules) is matched against
// the text by backtracking recursive descent, and while it matches, the grammar's node and add
// attributes write the intermediate program ("IL", script XML). The second stage builds the
// variables, routines, statements, expressions and designators of the TodScript from the IL,
// resolving every name and checking types.
//
// Errors never leave Compile: the first syntax error recorded wins (and survives backtracking)
// and goes to the script's ErrorMsg and ErrorPos ("line:column"); errors found while building
// are exceptions caught at the top and turned into the same fields.
#include "od_iinterpreter.h"
#include "od_iparser.h"
#include "od_xml.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TodILGrammar;
class TodILGrammarNode;
class TodExpression;
class TodSetExpression;
class TodWithStmt;
class TodAssignmentStmt;

class TodILParser : public TodScriptCompiler
{
public:
    explicit TodILParser(TodScript *AProgram);
    ~TodILParser() override;

    // Loads the grammar of the language and configures the tokenizer. Raises "Language '%s' not
    // found" for a name that is not registered.
    void SelectLanguage(const QString &LangName);
    // Matches the whole text against the grammar and fills ILScript; sets the script's ErrorMsg
    // and ErrorPos in every case (empty on success).
    bool MakeILScript(const QString &Text);
    // Builds the IL into the script: items, routines and statements. Errors go to the script.
    void ParseILScript();
    // A designator from a "dsgn" element, for program Prog.
    std::unique_ptr<TodDesignator> DoDesignator(const TodXMLItem *xi, TodScript *Prog, TodEmitOp EmitOp);
    TodXMLDocument *ILScript() const { return FILScript.get(); }

    // TodScriptCompiler
    bool Compile() override;
    bool GetILCode(QIODevice &Stream) override;
    bool SetILCode(QIODevice &Stream) override;
    std::unique_ptr<TodDesignator> DoDesignator(const TodXMLItem *Xml, TodScript *Prog) override;

    // The text the compiler reads from a script's lines: every line followed by CR LF, the
    // last one included.
    static QString ScriptText(const QStringList &Lines);

    const QString &LangName() const { return FLangName; }
    bool NeedDeclareVars() const { return FNeedDeclareVars; }

private:
    struct ILOpen
    {
        QString Name;
        int Pos = 0;
        int Pos1 = 0; // 0: no pos1 attribute
    };
    // One line of IL as matching writes it. Opening tags of nodes are kept with the first line
    // they wrap (innermost first), so wrapping earlier output costs no insertion into the list.
    struct ILLine
    {
        enum Kind : unsigned char { Open, Close, Leaf, UsesOpen, UnitProgram };
        Kind K = Leaf;
        QString Name;
        QString Text; // Leaf: the value of "text"; UsesOpen: the unit name
        int Pos = 0;
        int Pos1 = 0;
        std::vector<ILOpen> Wraps;
        std::unique_ptr<TodXMLItem> Unit; // UnitProgram: the unit's program element
    };
    class MatchDepthError;

    // ---- matching (first stage) -----------------------------------------------------------
    bool MatchItem(const TodILGrammarNode &E);
    bool MatchLoop(const TodILGrammarNode &E, int Start);
    bool TokenMatches(const TodILGrammarNode &E, const QString &Token) const;
    void EmitNode(const TodILGrammarNode &E, int Start, size_t StartLines, bool Matched);
    void AddLine(const QString &Name, const QString &Text, int Pos);
    void RecordSyntaxError(const TodILGrammarNode &E, int Start);
    void RecordError(const QString &Text, int Pos);
    void ProcessUses(size_t StartLines);
    void IncludeUnit(const QString &UnitName, int NamePos);
    QString UnitText(const QString &UnitName) const;
    // The IL document from the lines (root "program"), then the grammar's types.
    void BuildILDocument();
    QString PosText(int Pos);
    bool OnlyBlanksFrom(int Pos);

    // ---- building (second stage) ----------------------------------------------------------
    void CompileProgramElement(const TodXMLItem *Element, TodScript *Prog);
    void DeclareRoutines(const TodXMLItem *Element, TodScript *Prog);
    void DeclareParameters(const TodXMLItem *Parameters, TodProcVariable *Proc);
    void BuildStatement(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    void BuildStatements(const TodXMLItem *Element, TodScript *Prog, TodStatement *List, int From = 0);
    void BuildAssignment(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    TodCustomVariable *ForLoopVariable(const TodXMLItem *Ident, TodScript *Prog);
    void BuildFor(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    void BuildVbFor(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    void BuildWith(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    void BuildUses(const TodXMLItem *Element, TodScript *Prog);
    void BuildVariables(const TodXMLItem *Element, TodScript *Prog, TodStatement *List);
    void BuildConstant(const TodXMLItem *Element, TodScript *Prog);
    void BuildRoutineBody(const TodXMLItem *Element, TodScript *Prog, bool IsFunction);
    std::unique_ptr<TodCustomVariable> MakeVariable(const TodXMLItem *Var, TodScript *Prog, bool ByRef, bool IsParam,
                                                    TodStatement *List, const QString &Name);
    TodCustomVariable *MakeArray(const TodXMLItem *Array, TodScript *Prog, TodVarType ElementType, const QString &ElementTypeName,
                                 Variant &Value);
    std::unique_ptr<TodExpression> BuildExpression(const TodXMLItem *Expr, TodScript *Prog);
    void AddExpressionItems(TodExpression &Expression, const TodXMLItem *Expr, TodScript *Prog, int &Operators);
    std::unique_ptr<TodSetExpression> BuildSet(const TodXMLItem *Set, TodScript *Prog);
    Variant EvaluateNow(const TodXMLItem *Expr, TodScript *Prog, QString *TypeName = nullptr, TodVarType *Typ = nullptr);
    TodVarType ResolveType(QString &TypeName, TodScript *Prog);
    TodClassVariable *LookupClass(const QString &Name, TodScript *Prog);
    TodCustomVariable *LookupVariable(TodScript *Prog, const QString &Name);
    void CheckRedeclared(TodScript *Prog, const QString &Name);
    void CheckTypes(TodCustomVariable *Target, TodCustomVariable *Source);
    // 0: not a member of a with object; 1: Member of the object in Hidden; 2: Hidden is a Variant,
    // bound when the script runs; 3: as 2, but the name is also a host function's, which serves
    // when the object turns out not to have the member.
    int ResolveWithMember(const QString &Name, TodScript *Prog, TodCustomVariable *&Hidden, TodCustomVariable *&Member);
    // Whether the object the with variable HiddenName holds now has a member (or an owned
    // component) Name.
    bool WithObjectHas(const QString &HiddenName, const QString &Name, TodScript *Prog) const;
    // The class name of the object a Variant refers to; empty when it refers to none.
    QString ObjectClassName(const Variant &Value) const;
    // The component named Name that the object of Prior owns, as a new unnamed class-typed
    // variable of Prog; nil when there is none.
    TodCustomVariable *OwnedComponent(TodCustomVariable *Prior, const QString &Name, TodScript *Prog);
    QString MakeWithVariableName(TodScript *Prog) const;
    void CheckArguments(TodDesignator &Designator);
    void SetErrorPos(const TodXMLItem *Element);
    QString ExpressionSource(const TodXMLItem *Expr);
    const TodXMLItem *GrammarTypes() const;

    QString FErrorPos;
    std::shared_ptr<const TodILGrammar> FGrammar;
    std::unique_ptr<TodXMLDocument> FILScript;
    QString FLangName;
    bool FNeedDeclareVars = true;
    TodParser FParser;
    TodScript *FProgram;
    const TodXMLItem *FProgRoot = nullptr;
    const TodXMLItem *FProgTypes = nullptr; // the types child of FProgRoot
    // Routines the first pass declared, by their IL element.
    QHash<const TodXMLItem *, TodProcVariable *> FRoutines;
    // The statement giving the initial value of the variable MakeVariable just made.
    std::unique_ptr<TodAssignmentStmt> FPendingInit;
    const TodXMLItem *FRoot = nullptr;
    QString FUnitName;
    // The unit an error of building came from, kept while the error unwinds.
    std::optional<QString> FFailedUnit;
    QStringList FUsesList;
    struct WithEntry
    {
        QString Name;
        TodWithStmt *Statement;
    };
    std::vector<WithEntry> FWithList;

    // Match state of one MakeILScript run.
    std::vector<ILLine> FLines;
    QString FPendingText;
    QString FPendingPos;
    bool FTermFlag = false;
    int FDepth = 0;
    // Frame address where the outermost match of this compilation began (a unit's parser takes
    // its includer's), so that the stack a match may use is bounded however large its frames.
    std::uintptr_t FStackBase = 0;
    // Failed attempts of named rules by rule and position, with the pending error before and
    // after. A rule's outcome at a position depends only on that error state, so a repeated
    // attempt is answered from here: without it a grammar whose statement may be empty parses
    // an unclosed nested block twice per level (exponential time).
    struct FailedMatch
    {
        QString InText;
        QString InPos;
        bool InTerm = false;
        QString OutText;
        QString OutPos;
        bool OutTerm = false;
    };
    QHash<QPair<const void *, int>, std::vector<FailedMatch>> FFailedMatches;
    // The text the expressions' source texts are cut from (the main text, or a unit's), the
    // texts of the included units by upper-cased name, and which text the tokenizer holds.
    QString FSourceText;
    QHash<QString, QString> FUnitTexts;
    const QChar *FParsedSourceKey = nullptr;
    qsizetype FParsedSourceSize = -1;
};
