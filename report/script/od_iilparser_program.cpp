// Second stage of compilation: the IL document becomes the items and statements of the script.
// Routines are declared in a first pass over each program element, so they can be called before
// their text; then every element is built in order as a statement of its program.
#include "od_iilparser.h"

#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iexpression.h"
#include "od_iilparser_grammar.h"
#include "od_iilparser_util.h"

#include <QBuffer>

// Builds the whole script and turns an Exception raised on the way into a message, position and
// unit on FProgram; other exception types pass through. The position is the one SetErrorPos stored
// last, so code about to raise should store its element first.
void TodILParser::ParseILScript()
{
    FWithList.clear();
    FUnitName.clear();
    FFailedUnit.reset();
    // Only the unit is emptied here; message and position are carried over.
    FProgram->SetError(FProgram->ErrorMsg(), FProgram->ErrorPos(), QString());
    try {
        CompileProgramElement(FILScript->Root(), FProgram);
        // On success the position is emptied, while message and unit stay as they are.
        FProgram->SetError(FProgram->ErrorMsg(), QString(), FProgram->ErrorUnit());
    } catch (const Exception &E) {
        // FUnitName is already back to its outer value when a unit's error arrives here, so
        // FFailedUnit, if set, names the unit instead. An exception without text still leaves a
        // message.
        FProgram->SetError(E.Message().isEmpty() ? QStringLiteral("Error") : E.Message(), FErrorPos, FFailedUnit.value_or(FUnitName));
    }
}

void TodILParser::SetErrorPos(const TodXMLItem *Element)
{
    // Nothing is reported here. A later call overwrites the value, so the element stored last
    // before a throw is the one shown to the user.
    FErrorPos = Element->Prop(QStringLiteral("pos"));
}

const TodXMLItem *TodILParser::GrammarTypes() const
{
    // Null both without a grammar and when the grammar has no types element.
    return FGrammar != nullptr ? FGrammar->Types() : nullptr;
}

void TodILParser::CompileProgramElement(const TodXMLItem *Element, TodScript *Prog)
{
    // The main program, a routine body and a unit all pass through here, one inside another. The
    // scoped values bring back the outer root and types on return and also when an exception
    // leaves.
    od_iilparser_util::ScopedValue<const TodXMLItem *> Root(FProgRoot, Element);
    od_iilparser_util::ScopedValue<const TodXMLItem *> Types(FProgTypes, od_iilparser_util::ChildNamed(Element, QStringLiteral("types")));
    DeclareRoutines(Element, Prog);
    BuildStatements(Element, Prog, Prog->Statement());
}

void TodILParser::BuildStatements(const TodXMLItem *Element, TodScript *Prog, TodStatement *List, int From)
{
    // Children are built in document order into the same List; a child whose name BuildStatement
    // does not know adds nothing.
    for (int i = From; i < Element->Count(); ++i)
        BuildStatement(Element->Items(i), Prog, List);
}

// ---------------------------------------------------------------------------------------------
// Routines

void TodILParser::DeclareRoutines(const TodXMLItem *Element, TodScript *Prog)
{
    using od_iilparser_util::ChildNamed;
    // The search goes down into compound statements only. Routines nested in a routine are
    // declared when BuildRoutineBody compiles that routine's element; one placed inside an if or a
    // loop is not declared and raises there.
    for (int i = 0; i < Element->Count(); ++i) {
        const TodXMLItem *Child = Element->Items(i);
        const QString Kind = Child->Name().toLower();
        if (Kind == QLatin1String("compoundstmt")) {
            DeclareRoutines(Child, Prog);
            continue;
        }
        const bool IsProcedure = Kind == QLatin1String("procedure");
        if (!IsProcedure && Kind != QLatin1String("function"))
            continue;
        // A procedure has its name in the first child, a function in a child called "name".
        // Without a name element the routine is skipped here.
        const TodXMLItem *NameItem = IsProcedure ? (Child->Count() > 0 ? Child->Items(0) : nullptr) : ChildNamed(Child, QStringLiteral("name"));
        if (NameItem == nullptr)
            continue;
        const QString Name = NameItem->Prop(QStringLiteral("text"));
        // Stored before the check so that a duplicate name is reported at the name itself.
        SetErrorPos(NameItem);
        CheckRedeclared(Prog, Name);
        // A procedure keeps this type with IsFunc false. A function without a type element returns
        // a variant, and one typed "void" in any case is handled as a procedure: IsFunc becomes
        // false, though its type is still resolved.
        TodVarType Typ = fvtInt;
        QString TypeName;
        bool IsFunc = false;
        if (!IsProcedure) {
            Typ = fvtVariant;
            IsFunc = true;
            if (const TodXMLItem *Type = ChildNamed(Child, QStringLiteral("type"))) {
                TypeName = Type->Prop(QStringLiteral("text"));
                IsFunc = TypeName.compare(QLatin1String("void"), Qt::CaseInsensitive) != 0;
                // From here an unknown type is reported at the type, no longer at the name.
                SetErrorPos(Type);
                Typ = ResolveType(TypeName, Prog);
            }
        }
        auto Proc = std::make_unique<TodProcVariable>(Name, Typ, TypeName, Prog, IsFunc);
        Proc->SetSourcePos(Child->Prop(QStringLiteral("pos")));
        Proc->SetSourceUnit(FUnitName);
        // Ownership moves to Prog; the returned pointer is used to fill in the parameters and to
        // find the routine again.
        auto *Routine = static_cast<TodProcVariable *>(Prog->Add(Name, std::move(Proc)));
        // The key is the element, not the name, so BuildRoutineBody gets the declaration made for
        // exactly this element.
        FRoutines.insert(Child, Routine);
        if (const TodXMLItem *Parameters = ChildNamed(Child, QStringLiteral("parameters")))
            DeclareParameters(Parameters, Routine);
    }
}

void TodILParser::DeclareParameters(const TodXMLItem *Parameters, TodProcVariable *Proc)
{
    // Two marks make parameters by-reference. "varparams" covers the whole next var group,
    // "varparam" only the next ident within a group. With varparams, var(a, b), var(c), both a and
    // b are by reference and c is not; with var(varparam, a, b) only a is.
    bool GroupByRef = false;
    for (int i = 0; i < Parameters->Count(); ++i) {
        const TodXMLItem *Group = Parameters->Items(i);
        if (od_iilparser_util::IsNamed(Group, QLatin1String("varparams"))) {
            GroupByRef = true;
            continue;
        }
        if (!od_iilparser_util::IsNamed(Group, QLatin1String("var")))
            continue;
        bool NameByRef = false;
        for (int k = 0; k < Group->Count(); ++k) {
            const TodXMLItem *Item = Group->Items(k);
            if (od_iilparser_util::IsNamed(Item, QLatin1String("varparam"))) {
                NameByRef = true;
                continue;
            }
            if (!od_iilparser_util::IsNamed(Item, QLatin1String("ident")))
                continue;
            const QString Name = Item->Prop(QStringLiteral("text"));
            SetErrorPos(Item);
            // The check and the new variable use the routine's own program, not the one that
            // contains the routine.
            CheckRedeclared(Proc->Prog(), Name);
            std::unique_ptr<TodCustomVariable> Made = MakeVariable(Group, Proc->Prog(), GroupByRef || NameByRef, true, nullptr, Name);
            // The downcast is unchecked: with these arguments MakeVariable has to return a
            // TodParamItem. Releasing and wrapping again leaves exactly one owner.
            std::unique_ptr<TodParamItem> Param(static_cast<TodParamItem *>(Made.release()));
            // The value the parameter was created with also becomes its default.
            Param->SetDefValue(Param->StoredValue());
            Proc->AddProcParam(std::move(Param));
            // The mark is used up by one name.
            NameByRef = false;
        }
        // Reset after the group, so that the next group is by value unless it has its own mark.
        GroupByRef = false;
    }
}

void TodILParser::BuildRoutineBody(const TodXMLItem *Element, TodScript *Prog, bool IsFunction)
{
    Q_UNUSED(IsFunction);
    Q_UNUSED(Prog);
    // Only routines the first pass declared have a body to build: one declared inside another
    // statement is reported instead of being confused with a routine of the same name.
    const auto Found = FRoutines.constFind(Element);
    if (Found == FRoutines.constEnd()) {
        // The name is looked up the same way as in DeclareRoutines, here for the message and its
        // position; without one, the routine element gives the position.
        const TodXMLItem *NameItem = IsFunction ? od_iilparser_util::ChildNamed(Element, QStringLiteral("name"))
                                                : (Element->Count() > 0 ? Element->Items(0) : nullptr);
        if (NameItem != nullptr)
            SetErrorPos(NameItem);
        else
            SetErrorPos(Element);
        throw Exception(odMessages().SIdUndeclared + QLatin1Char('\'')
                        + (NameItem != nullptr ? NameItem->Prop(QStringLiteral("text")) : QString()) + QLatin1Char('\''));
    }
    TodProcVariable *Routine = *Found;
    // The body starts with an empty with list, so objects of a with statement around the routine
    // do not apply inside it. The outer list returns at the end of the scope.
    od_iilparser_util::ScopedValue<std::vector<WithEntry>> With(FWithList, {});
    // The whole element is compiled, in the routine's own program. Children such as "name", "type"
    // and "parameters" are not statement kinds, so BuildStatement passes over them.
    CompileProgramElement(Element, Routine->Prog());
}

// ---------------------------------------------------------------------------------------------
// Statements

void TodILParser::BuildStatement(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    // The lower-cased element name selects the branch. Compound kinds add their statement to List
    // and then call back into this method with that statement as the new List. An unknown name
    // builds nothing and raises nothing.
    const QString Kind = Element->Name().toLower();
    const QString Pos = Element->Prop(QStringLiteral("pos"));
    // Most branches call this after their nested statements are built, so inner code lines are
    // recorded before the line of the statement around them.
    const auto CodeLine = [&] { FProgram->AddCodeLine(FUnitName, Pos); };
    // Raises when the child is missing, with the grammar's err2 text or, without a grammar, a
    // fixed one. It tests only the upper bound, so callers must not pass a negative index.
    const auto Condition = [&](int Index) -> std::unique_ptr<TodCustomVariable> {
        if (Index >= Element->Count())
            throw Exception(FGrammar != nullptr ? FGrammar->ErrorText(QStringLiteral("err2")) : QStringLiteral("Expression expected"));
        return BuildExpression(Element->Items(Index), Prog);
    };

    if (Kind == QLatin1String("assignstmt")) {
        // "Set x = y" wraps the assignment it stands for in one of its own.
        const TodXMLItem *Assignment = Element;
        while (Assignment->Count() == 1 && od_iilparser_util::IsNamed(Assignment->Items(0), QLatin1String("assignstmt")))
            Assignment = Assignment->Items(0);
        // The statement takes the position of the innermost element, while the code line is
        // recorded at the outer one.
        BuildAssignment(Assignment, Prog, List);
        CodeLine();
    } else if (Kind == QLatin1String("callstmt") || Kind == QLatin1String("delete")) {
        // An empty element gives neither a statement nor a code line.
        if (Element->Count() == 0)
            return;
        auto Stmt = std::make_unique<TodCallStmt>(Prog, FUnitName, Pos);
        // The two kinds share this branch; only the mode passed for the designator differs.
        std::unique_ptr<TodDesignator> Designator = DoDesignator(Element->Items(0), Prog, Kind == QLatin1String("delete") ? emFree : emNone);
        if (Kind == QLatin1String("callstmt") && Element->Count() > 1) {
            // A second child holds a modificator, with which the call changes its target. Hence
            // the read-only check, which a plain call does not get.
            Stmt->SetModificator(Element->Items(1)->Prop(QStringLiteral("text")));
            if (Designator->IsReadOnly())
                throw Exception(odMessages().SLeftCantAssigned);
        }
        Stmt->SetDesignator(std::move(Designator));
        List->Add(std::move(Stmt));
        CodeLine();
    } else if (Kind == QLatin1String("ifstmt")) {
        auto Stmt = std::make_unique<TodIfStmt>(Prog, FUnitName, Pos);
        Stmt->SetCondition(Condition(0));
        // The pointer is taken before the move. List owns the statement from then on, and the
        // branches are built into it in place; the other compound kinds do the same.
        TodIfStmt *If = Stmt.get();
        List->Add(std::move(Stmt));
        for (int i = 1; i < Element->Count(); ++i) {
            // Children of thenstmt go into the if statement itself, those of elsestmt into its
            // else list. Parts with other names are ignored.
            const TodXMLItem *Part = Element->Items(i);
            if (od_iilparser_util::IsNamed(Part, QLatin1String("thenstmt")))
                BuildStatements(Part, Prog, If);
            else if (od_iilparser_util::IsNamed(Part, QLatin1String("elsestmt")))
                BuildStatements(Part, Prog, If->ElseStmt());
        }
        CodeLine();
    } else if (Kind == QLatin1String("casestmt")) {
        auto Stmt = std::make_unique<TodCaseStmt>(Prog, FUnitName, Pos);
        Stmt->SetCondition(Condition(0));
        TodCaseStmt *Case = Stmt.get();
        List->Add(std::move(Stmt));
        for (int i = 1; i < Element->Count(); ++i) {
            const TodXMLItem *Part = Element->Items(i);
            if (od_iilparser_util::IsNamed(Part, QLatin1String("caseselector"))) {
                // A label without a statement still selects: it runs nothing, and neither the
                // labels after it nor the else part.
                if (Part->Count() < 1 || Part->Count() > 2)
                    continue;
                auto Selector = std::make_unique<TodCaseSelector>(Prog, FUnitName, Part->Prop(QStringLiteral("pos")));
                // The first child is the label set, the optional second one the statement to run.
                Selector->SetSetExpression(BuildSet(Part->Items(0), Prog));
                TodCaseSelector *S = Selector.get();
                Case->Add(std::move(Selector));
                if (Part->Count() == 2)
                    BuildStatement(Part->Items(1), Prog, S);
            } else if (i == Element->Count() - 1) {
                // Only the last child can be the else part. With a condition, two selectors and a
                // statement, the statement has index 3 of 4 and lands here; a child that is not a
                // selector at an earlier index is passed over.
                BuildStatement(Part, Prog, Case->ElseStmt());
            }
        }
        CodeLine();
    } else if (Kind == QLatin1String("forstmt")) {
        BuildFor(Element, Prog, List);
        CodeLine();
    } else if (Kind == QLatin1String("vbforstmt")) {
        BuildVbFor(Element, Prog, List);
        CodeLine();
    } else if (Kind == QLatin1String("cppforstmt")) {
        auto Stmt = std::make_unique<TodCppForStmt>(Prog, FUnitName, Pos);
        TodCppForStmt *For = Stmt.get();
        List->Add(std::move(Stmt));
        // Children are taken by position: 0 start, 1 condition, 2 step, 3 body. Only the condition
        // is required.
        if (Element->Count() > 0)
            BuildStatement(Element->Items(0), Prog, For->FirstStmt());
        // Raises when the element has fewer than two children, after the start statement has been
        // built.
        For->SetExpression(Condition(1));
        if (Element->Count() > 2)
            BuildStatement(Element->Items(2), Prog, For->SecondStmt());
        if (Element->Count() > 3)
            BuildStatement(Element->Items(3), Prog, For);
        CodeLine();
    } else if (Kind == QLatin1String("whilestmt")) {
        auto Stmt = std::make_unique<TodWhileStmt>(Prog, FUnitName, Pos);
        Stmt->SetCondition(Condition(0));
        TodWhileStmt *While = Stmt.get();
        List->Add(std::move(Stmt));
        if (Element->Count() > 1)
            BuildStatement(Element->Items(1), Prog, While);
        CodeLine();
    } else if (Kind == QLatin1String("repeatstmt")) {
        auto Stmt = std::make_unique<TodRepeatStmt>(Prog, FUnitName, Pos);
        // The condition is the last child unless an "inverse" mark follows it. For s1, s2, expr,
        // inverse the index starts at 3, drops to 2 for the mark, and children 0 and 1 form the
        // body.
        int ConditionIndex = Element->Count() - 1;
        if (ConditionIndex >= 0 && od_iilparser_util::IsNamed(Element->Items(ConditionIndex), QLatin1String("inverse"))) {
            Stmt->SetInverseCondition(true);
            --ConditionIndex;
        }
        // Without an expression the index is -1, which Condition would not notice. Setting it to
        // the child count makes Condition raise its missing-expression error: a lone "inverse"
        // goes from 0 to -1 to 1, and 1 is past the end.
        if (ConditionIndex < 0)
            ConditionIndex = Element->Count();
        Stmt->SetCondition(Condition(ConditionIndex));
        TodRepeatStmt *Repeat = Stmt.get();
        List->Add(std::move(Stmt));
        for (int i = 0; i < ConditionIndex; ++i)
            BuildStatement(Element->Items(i), Prog, Repeat);
        CodeLine();
    } else if (Kind == QLatin1String("trystmt")) {
        auto Stmt = std::make_unique<TodTryStmt>(Prog, FUnitName, Pos);
        TodTryStmt *Try = Stmt.get();
        List->Add(std::move(Stmt));
        for (int i = 0; i < Element->Count(); ++i) {
            const TodXMLItem *Part = Element->Items(i);
            if (od_iilparser_util::IsNamed(Part, QLatin1String("exceptstmt"))) {
                // Except and finally parts fill the same list; this flag alone tells them apart.
                Try->SetIsExcept(true);
                BuildStatements(Part, Prog, Try->ExceptStmt());
            } else if (od_iilparser_util::IsNamed(Part, QLatin1String("finallystmt"))) {
                BuildStatements(Part, Prog, Try->ExceptStmt());
            } else {
                // Anything outside those two parts belongs to the protected body.
                BuildStatement(Part, Prog, Try);
            }
        }
        CodeLine();
    } else if (Kind == QLatin1String("break")) {
        List->Add(std::make_unique<TodBreakStmt>(Prog, FUnitName, Pos));
        CodeLine();
    } else if (Kind == QLatin1String("continue")) {
        List->Add(std::make_unique<TodContinueStmt>(Prog, FUnitName, Pos));
        CodeLine();
    } else if (Kind == QLatin1String("exit")) {
        List->Add(std::make_unique<TodExitStmt>(Prog, FUnitName, Pos));
        CodeLine();
    } else if (Kind == QLatin1String("return")) {
        if (Element->Count() > 0) {
            // return x: Result := x, then exit.
            const TodXMLItem *Expr = Element->Items(0);
            const QString ExprPos = Expr->Prop(QStringLiteral("pos"));
            // A small assignstmt tree is put together so that BuildAssignment applies the same
            // type and read-only checks as to a written assignment. It is needed only until that
            // call returns.
            TodXMLItem Assign;
            Assign.SetName(QStringLiteral("assignstmt"));
            Assign.SetProp(QStringLiteral("pos"), Pos);
            TodXMLItem *Dsgn = Assign.Add();
            Dsgn->SetName(QStringLiteral("dsgn"));
            // The made-up Result designator takes the position of the returned expression, as it
            // has none of its own in the script.
            Dsgn->SetProp(QStringLiteral("pos"), ExprPos);
            TodXMLItem *Node = Dsgn->Add();
            Node->SetName(QStringLiteral("node"));
            Node->SetProp(QStringLiteral("text"), QStringLiteral("Result"));
            Node->SetProp(QStringLiteral("pos"), ExprPos);
            Assign.Add()->Assign(Expr);
            BuildAssignment(&Assign, Prog, List);
            CodeLine();
        }
        // A return without a value consists of this exit alone.
        List->Add(std::make_unique<TodExitStmt>(Prog, FUnitName, Pos));
        CodeLine();
    } else if (Kind == QLatin1String("with")) {
        BuildWith(Element, Prog, List);
    } else if (Kind == QLatin1String("compoundstmt")) {
        // A compound block has no statement object; its children go straight into List.
        BuildStatements(Element, Prog, List);
    } else if (Kind == QLatin1String("uses")) {
        BuildUses(Element, Prog);
    } else if (Kind == QLatin1String("var")) {
        BuildVariables(Element, Prog, List);
    } else if (Kind == QLatin1String("const")) {
        BuildConstant(Element, Prog);
    } else if (Kind == QLatin1String("procedure")) {
        // List is not passed on, because the body is built into the routine's own program and adds
        // nothing to the surrounding statements.
        BuildRoutineBody(Element, Prog, false);
    } else if (Kind == QLatin1String("function")) {
        BuildRoutineBody(Element, Prog, true);
    }
}

// Expects a designator, an optional modificator and an expression; with fewer parts it returns
// without adding a statement. Both sides are built and checked before the statement is created, so
// a failed check leaves List unchanged.
void TodILParser::BuildAssignment(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    const QString Pos = Element->Prop(QStringLiteral("pos"));
    if (Element->Count() < 2)
        return;
    std::unique_ptr<TodDesignator> Designator = DoDesignator(Element->Items(0), Prog, emNone);
    // A single blank stands for plain assignment. If child 1 is a modificator, its text replaces
    // the blank and the expression moves from index 1 to 2.
    QString Modificator = QStringLiteral(" ");
    int ExprIndex = 1;
    if (od_iilparser_util::IsNamed(Element->Items(1), QLatin1String("modificator"))) {
        Modificator = Element->Items(1)->Prop(QStringLiteral("text"));
        ExprIndex = 2;
    }
    if (ExprIndex >= Element->Count())
        return;
    std::unique_ptr<TodExpression> Expression = BuildExpression(Element->Items(ExprIndex), Prog);
    if (Designator->IsReadOnly())
        throw Exception(odMessages().SLeftCantAssigned);
    // Must come before the moves below, which leave both pointers null.
    CheckTypes(Designator.get(), Expression.get());
    // Only a plain assignment is optimized this way. The statement class is chosen after this
    // call, from Modificator as it then stands.
    if (Modificator == QLatin1String(" "))
        Expression->Optimize(Designator.get(), Modificator);
    std::unique_ptr<TodAssignmentStmt> Stmt;
    // Only the first character counts: "+" and "+=" both give TodAssignPlusStmt. An empty text is
    // read as a blank, since at(0) needs at least one character, and unlisted characters give a
    // plain assignment.
    switch (Modificator.isEmpty() ? u' ' : Modificator.at(0).unicode()) {
    case u'*':
        Stmt = std::make_unique<TodAssignMulStmt>(Prog, FUnitName, Pos);
        break;
    case u'+':
        Stmt = std::make_unique<TodAssignPlusStmt>(Prog, FUnitName, Pos);
        break;
    case u'-':
        Stmt = std::make_unique<TodAssignMinusStmt>(Prog, FUnitName, Pos);
        break;
    case u'/':
        Stmt = std::make_unique<TodAssignDivStmt>(Prog, FUnitName, Pos);
        break;
    default:
        Stmt = std::make_unique<TodAssignmentStmt>(Prog, FUnitName, Pos);
    }
    Stmt->SetDesignator(std::move(Designator));
    Stmt->SetExpression(std::move(Expression));
    // Runs last because it needs both sides in place.
    Stmt->Optimize();
    List->Add(std::move(Stmt));
}

// A loop counts in a plain numeric script variable (not a routine's parameter).
TodCustomVariable *TodILParser::ForLoopVariable(const TodXMLItem *Ident, TodScript *Prog)
{
    SetErrorPos(Ident);
    TodCustomVariable *Variable = LookupVariable(Prog, Ident->Prop(QStringLiteral("text")));
    const TodVarType Typ = Variable->Typ();
    // Both tests must hold: the object is a TodVariable and its type is int, float, variant or
    // int64. Anything else raises SForError at the position of the loop variable.
    if (dynamic_cast<TodVariable *>(Variable) == nullptr || !(Typ == fvtInt || Typ == fvtFloat || Typ == fvtVariant || Typ == fvtInt64))
        throw Exception(odMessages().SForError);
    return Variable;
}

void TodILParser::BuildFor(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    // Fewer than three children cannot hold variable, start and end value, so no loop is built.
    if (Element->Count() < 3)
        return;
    TodCustomVariable *Variable = ForLoopVariable(Element->Items(0), Prog);
    auto Stmt = std::make_unique<TodForStmt>(Prog, FUnitName, Element->Prop(QStringLiteral("pos")));
    Stmt->SetVariable(Variable);
    std::unique_ptr<TodExpression> Begin = BuildExpression(Element->Items(1), Prog);
    // Checked before the move, after which Begin is null.
    CheckTypes(Variable, Begin.get());
    Stmt->SetBeginValue(std::move(Begin));
    // Next is the index of the end value. For "i, 1, 10, body" it stays 2 and the body is child 3;
    // for "i, 10, downto, 1, body" it becomes 3 and the body is child 4.
    int Next = 2;
    if (od_iilparser_util::IsNamed(Element->Items(2), QLatin1String("downto"))) {
        Stmt->SetDown(true);
        Next = 3;
    }
    // Reached only when "downto" is the last of three children: Next is then 3, equal to the
    // count, and the end value is missing.
    if (Next >= Element->Count())
        throw Exception(FGrammar != nullptr ? FGrammar->ErrorText(QStringLiteral("err2")) : QStringLiteral("Expression expected"));
    std::unique_ptr<TodExpression> End = BuildExpression(Element->Items(Next), Prog);
    CheckTypes(Variable, End.get());
    Stmt->SetEndValue(std::move(End));
    TodForStmt *For = Stmt.get();
    List->Add(std::move(Stmt));
    // The body is optional; the loop is already in List either way.
    if (Next + 1 < Element->Count())
        BuildStatement(Element->Items(Next + 1), Prog, For);
}

void TodILParser::BuildVbFor(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    if (Element->Count() < 3)
        return;
    TodCustomVariable *Variable = ForLoopVariable(Element->Items(0), Prog);
    auto Stmt = std::make_unique<TodVbForStmt>(Prog, FUnitName, Element->Prop(QStringLiteral("pos")));
    Stmt->SetVariable(Variable);
    std::unique_ptr<TodExpression> Begin = BuildExpression(Element->Items(1), Prog);
    CheckTypes(Variable, Begin.get());
    Stmt->SetBeginValue(std::move(Begin));
    std::unique_ptr<TodExpression> End = BuildExpression(Element->Items(2), Prog);
    CheckTypes(Variable, End.get());
    Stmt->SetEndValue(std::move(End));
    int Next = 3;
    // The fourth child may be a step or the body, and only the name "expr" marks a step. For "i,
    // 1, 10, expr, body" the body is child 4, without the step child 3. When there is no step,
    // SetStep is not called.
    if (Element->Count() >= 4 && od_iilparser_util::IsNamed(Element->Items(3), QLatin1String("expr"))) {
        std::unique_ptr<TodExpression> Step = BuildExpression(Element->Items(3), Prog);
        CheckTypes(Variable, Step.get());
        Stmt->SetStep(std::move(Step));
        Next = 4;
    }
    TodVbForStmt *For = Stmt.get();
    List->Add(std::move(Stmt));
    if (Next < Element->Count())
        BuildStatement(Element->Items(Next), Prog, For);
}

void TodILParser::BuildWith(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    // Remembers the list size on entry, so that leaving removes just the entries added here and
    // keeps those of enclosing with statements.
    const size_t Pushed = FWithList.size();
    const auto Pop = [&] { FWithList.resize(Pushed); };
    try {
        // Every child but the last is an object; the last is the body, unless the body is empty
        // and the last child is an object too.
        const int Count = Element->Count();
        const bool HasBody = Count > 0 && !od_iilparser_util::IsNamed(Element->Items(Count - 1), QLatin1String("dsgn"));
        for (int i = 0; i < (HasBody ? Count - 1 : Count); ++i) {
            const TodXMLItem *Dsgn = Element->Items(i);
            // Objects are handled left to right. In "with a, b", b is built when a is already on
            // the with list.
            std::unique_ptr<TodDesignator> Designator = DoDesignator(Dsgn, Prog, emNone);
            // Only a class object or a variant can be the subject; other types raise.
            if (Designator->Typ() != fvtClass && Designator->Typ() != fvtVariant)
                throw Exception(odMessages().SClassRequired);
            const QString Name = MakeWithVariableName(Prog);
            auto Hidden = std::make_unique<TodVariable>(Name, Designator->Typ(), Designator->TypeName());
            Hidden->SetSourcePos(Dsgn->Prop(QStringLiteral("pos")));
            Hidden->SetSourceUnit(FUnitName);
            Hidden->SetOnGetVarValue(FProgram->OnGetVarValue());
            // Each object gets a hidden variable of its own type in Prog. The variable stays there
            // after the with statement ends; only the list entry goes away.
            auto *Variable = static_cast<TodCustomVariable *>(Prog->Add(Name, std::move(Hidden)));
            auto Stmt = std::make_unique<TodWithStmt>(Prog, FUnitName, Element->Prop(QStringLiteral("pos")));
            Stmt->SetDesignator(std::move(Designator));
            Stmt->SetVariable(Variable);
            // The entry keeps a plain pointer to the statement, taken before the move below. It
            // stays valid because List then owns the same object.
            FWithList.push_back({Name, Stmt.get()});
            List->Add(std::move(Stmt));
            FProgram->AddCodeLine(FUnitName, Element->Prop(QStringLiteral("pos")));
        }
        if (HasBody)
            BuildStatement(Element->Items(Count - 1), Prog, List);
    } catch (...) {
        // The entries must go on failure too, or later lookups would still find objects of a with
        // statement that was left.
        Pop();
        throw;
    }
    Pop();
}

// Returns the first _WithList_N, counting from 0, that is neither a local name of Prog nor on the
// current with list. Since the hidden variables stay in Prog, a second with statement in the same
// program gets the next number.
QString TodILParser::MakeWithVariableName(TodScript *Prog) const
{
    for (int N = 0;; ++N) {
        const QString Name = QStringLiteral("_WithList_%1").arg(N);
        if (Prog->FindLocal(Name) != nullptr)
            continue;
        bool Listed = false;
        for (const WithEntry &Entry : FWithList)
            if (Entry.Name.compare(Name, Qt::CaseInsensitive) == 0)
                Listed = true;
        if (!Listed)
            return Name;
    }
}

void TodILParser::BuildUses(const TodXMLItem *Element, TodScript *Prog)
{
    const QString Unit = Element->Prop(QStringLiteral("unit"));
    // Positions and errors inside the unit carry its name; the scope restores the outer name
    // afterwards, which allows units to use further units.
    od_iilparser_util::ScopedValue<QString> UnitName(FUnitName, Unit);
    // Expressions of the unit take their source text from the unit's own text.
    const auto Text = FUnitTexts.constFind(Unit.toUpper());
    // Without a registered text for the unit the source text is empty, not that of the using
    // script.
    od_iilparser_util::ScopedValue<QString> Source(FSourceText, Text != FUnitTexts.constEnd() ? *Text : QString());
    QString IL;
    // The handler may supply ready IL for the unit. If it is not set or leaves IL empty, the
    // children of the uses element are compiled instead.
    if (FProgram->OnGetILUnit())
        FProgram->OnGetILUnit()(FProgram, Unit, IL);
    // The unit being built when an error leaves it; the scope restores FUnitName on the way out.
    struct FailedUnitGuard
    {
        TodILParser &Parser;
        const QString &Name;
        ~FailedUnitGuard()
        {
            // Acts only while an exception is leaving. The innermost unit comes first and later
            // guards keep its name: if A uses B and B fails, B is recorded and the guard for A
            // finds the value already set.
            if (std::uncaught_exceptions() > 0 && !Parser.FFailedUnit)
                Parser.FFailedUnit = Name;
        }
    } Guard{*this, Unit};
    if (!IL.isEmpty()) {
        TodXMLDocument Document;
        QByteArray Bytes = IL.toUtf8();
        QBuffer Buffer(&Bytes);
        Buffer.open(QIODevice::ReadOnly);
        Document.LoadFromStream(Buffer);
        // Cleared for units that come as IL, so their expressions do not get source text from
        // FUnitTexts.
        FSourceText.clear();
        // The unit is compiled into the Prog that uses it, so its routines and variables become
        // part of that program.
        CompileProgramElement(Document.Root(), Prog);
        return;
    }
    // Each child is a program element of its own, with its own root and types while it is being
    // compiled.
    for (int i = 0; i < Element->Count(); ++i)
        CompileProgramElement(Element->Items(i), Prog);
}
