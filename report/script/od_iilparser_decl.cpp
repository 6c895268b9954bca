// Declarations of the IL: variables with their types, arrays and initial values, constants,
// and the lookups of names, types and classes every part of building uses.
#include "od_iilparser.h"

#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iexpression.h"
#include "od_iilparser_grammar.h"
#include "od_iilparser_util.h"
#include "od_iinterpreter_arrays.h"
#include "od_itools.h"

namespace od_iilparser_decl {

// Arrays a script may declare: bounds beyond this many elements are refused.
constexpr qint64 MaxArrayElements = 4 * 1024 * 1024;

// Int64 and class variables also start from a 32-bit zero, and a char starts as an empty string,
// just as a string does. Types without a case of their own, Variant among them, start as Null.
Variant InitialValueOf(TodVarType Typ)
{
    switch (Typ) {
    case fvtBool:
        return Variant(false);
    case fvtChar:
    case fvtString:
        return Variant(QString());
    case fvtInt:
    case fvtFloat:
    case fvtClass:
    case fvtInt64:
        return Variant(static_cast<std::int32_t>(0));
    default:
        return Variant::Null();
    }
}

} // namespace od_iilparser_decl

// Both callers set the error position to the identifier first, so the exception points at the
// repeated name and not at the whole declaration.
void TodILParser::CheckRedeclared(TodScript *Prog, const QString &Name)
{
    if (Prog->FindLocal(Name) != nullptr)
        throw Exception(odMessages().SIdRedeclared + QLatin1Char('\'') + Name + QLatin1Char('\''));
}

// Each name of a group gets its own MakeVariable call, which scans the same element again. In "a,
// b: Integer = F" the initial value is therefore built twice, once per variable, and the two share
// no array helper or statement. An element without ident children declares nothing.
void TodILParser::BuildVariables(const TodXMLItem *Element, TodScript *Prog, TodStatement *List)
{
    for (int i = 0; i < Element->Count(); ++i) {
        const TodXMLItem *Ident = Element->Items(i);
        if (!od_iilparser_util::IsNamed(Ident, QLatin1String("ident")))
            continue;
        SetErrorPos(Ident);
        const QString Name = Ident->Prop(QStringLiteral("text"));
        CheckRedeclared(Prog, Name);
        std::unique_ptr<TodCustomVariable> Variable = MakeVariable(Element, Prog, false, false, List, Name);
        Prog->Add(Name, std::move(Variable));
        // The statement that gives the initial value refers to the variable, so it goes into
        // the list only once the variable belongs to the program.
        if (FPendingInit != nullptr)
            List->Add(std::move(FPendingInit));
    }
}

// The expression is evaluated while the script is being built, and the constant takes its type
// from that expression, since none is read from the element. Without both a name and an
// expression, the element is passed over silently.
void TodILParser::BuildConstant(const TodXMLItem *Element, TodScript *Prog)
{
    if (Element->Count() < 2)
        return;
    const TodXMLItem *Ident = Element->Items(0);
    SetErrorPos(Ident);
    const QString Name = Ident->Prop(QStringLiteral("text"));
    CheckRedeclared(Prog, Name);
    QString TypeName;
    TodVarType Typ = fvtVariant;
    const Variant Value = EvaluateNow(Element->Items(1), Prog, &TypeName, &Typ);
    auto Constant = std::make_unique<TodVariable>(Name, Typ, TypeName);
    Constant->WriteValue(Value);
    Constant->SetIsReadOnly(true);
    Constant->SetSourcePos(Element->Prop(QStringLiteral("pos")));
    Constant->SetSourceUnit(FUnitName);
    Constant->SetOnGetVarValue(FProgram->OnGetVarValue());
    Prog->Add(Name, std::move(Constant));
}

// The expression lives only for this call, so its type is copied out before it is destroyed.
// Building it moves FErrorPos, so a caller that still needs the old position must save it first.
Variant TodILParser::EvaluateNow(const TodXMLItem *Expr, TodScript *Prog, QString *TypeName, TodVarType *Typ)
{
    std::unique_ptr<TodExpression> Expression = BuildExpression(Expr, Prog);
    if (TypeName != nullptr)
        *TypeName = Expression->TypeName();
    if (Typ != nullptr)
        *Typ = Expression->Typ();
    return Expression->ReadValue();
}

// TypeName is both input and output: an alias is replaced by the type it stands for. The program's
// own types are searched before the grammar's, so they win on a clash. The search stops after one
// replacement, so an alias of an alias is not followed further.
TodVarType TodILParser::ResolveType(QString &TypeName, TodScript *Prog)
{
    for (const TodXMLItem *Types : {FProgTypes, GrammarTypes()}) {
        if (Types == nullptr)
            continue;
        const int Index = Types->Find(TypeName);
        if (Index >= 0) {
            TypeName = Types->Items(Index)->Prop(QStringLiteral("type"));
            break;
        }
    }
    const TodVarType Typ = VarTypeOfName(TypeName, Prog);
    // Called only for its exception: an unknown class name is refused at the declaration and not
    // at first use.
    if (Typ == fvtClass)
        LookupClass(TypeName, Prog);
    return Typ;
}

// Never returns null, so callers use the result unchecked. A null Prog means the main program.
TodClassVariable *TodILParser::LookupClass(const QString &Name, TodScript *Prog)
{
    TodClassVariable *Class = (Prog != nullptr ? Prog : FProgram)->FindClass(Name);
    if (Class == nullptr)
        throw Exception(odMessages().SUnknownType + QLatin1Char('\'') + Name + QLatin1Char('\''));
    return Class;
}

TodCustomVariable *TodILParser::LookupVariable(TodScript *Prog, const QString &Name)
{
    if (TodCustomVariable *Found = Prog->Find(Name))
        return Found;
    if (FNeedDeclareVars)
        throw Exception(odMessages().SIdUndeclared + QLatin1Char('\'') + Name + QLatin1Char('\''));
    // Languages without declarations: an unknown name is a Variant of the whole script.
    auto Variable = std::make_unique<TodVariable>(Name, fvtVariant, QString());
    // With no declaration to point to, the place of first use becomes the variable's source
    // position.
    Variable->SetSourcePos(FErrorPos);
    Variable->SetSourceUnit(FUnitName);
    Variable->SetOnGetVarValue(FProgram->OnGetVarValue());
    return static_cast<TodCustomVariable *>(FProgram->Add(Name, std::move(Variable)));
}

// The order of arguments matters: Target receives the value, and its type comes first in the
// message. The position reported is whatever FErrorPos the caller left.
void TodILParser::CheckTypes(TodCustomVariable *Target, TodCustomVariable *Source)
{
    if (!AssignCompatible(Target, Source, FProgram))
        throw Exception(odMessages().SIncompatibleTypes + QStringLiteral(": '") + Target->GetFullTypeName() + QStringLiteral("', '")
                        + Source->GetFullTypeName() + QLatin1Char('\''));
}

// The returned variable belongs to the caller, who must add it to the program. An initial value
// takes one of two ways: with no List it is evaluated here and stored, otherwise it becomes an
// assignment left in FPendingInit for the caller to collect.
std::unique_ptr<TodCustomVariable> TodILParser::MakeVariable(const TodXMLItem *Var, TodScript *Prog, bool ByRef, bool IsParam,
                                                             TodStatement *List, const QString &Name)
{
    QString TypeName = QStringLiteral("Variant");
    // Saved now because resolving the type and building expressions below move FErrorPos away from
    // the name.
    const QString SourcePos = FErrorPos;
    const int TypeIndex = Var->Find(QStringLiteral("type"));
    // In name-first groups (names, then the type) the type, bounds and initial value after the
    // last name apply to every name of the group.
    const bool NameFirst = TypeIndex > 0;
    if (TypeIndex >= 0) {
        TypeName = Var->Items(TypeIndex)->Prop(QStringLiteral("text"));
        SetErrorPos(Var->Items(TypeIndex));
    }
    TodVarType Typ = ResolveType(TypeName, Prog);
    const TodVarType DeclaredTyp = Typ;
    Variant Value = od_iilparser_decl::InitialValueOf(Typ);
    TodCustomVariable *ArrayHelper = nullptr;
    const TodXMLItem *Init = nullptr;

    int NameIndex = -1;
    for (int i = 0; i < Var->Count(); ++i)
        if (Var->Items(i)->Prop(QStringLiteral("text")).compare(Name, Qt::CaseInsensitive) == 0) {
            NameIndex = i;
            break;
        }
    if (NameIndex >= 0) {
        for (int i = NameIndex + 1; i < Var->Count(); ++i) {
            const TodXMLItem *Child = Var->Items(i);
            // When the type comes first or is absent, what follows a name belongs to that name
            // alone. For the children type, a, init, b, the scan for a takes the init and stops at
            // b, and the scan for b finds none.
            if (!NameFirst && od_iilparser_util::IsNamed(Child, QLatin1String("ident")))
                break;
            if (od_iilparser_util::IsNamed(Child, QLatin1String("array"))) {
                // Typ must still be the element type here, as the helper keeps it; only afterwards
                // does the variable itself become an array. TypeName goes on naming the element
                // type.
                ArrayHelper = MakeArray(Child, Prog, Typ, TypeName, Value);
                Typ = fvtArray;
            } else if (od_iilparser_util::IsNamed(Child, QLatin1String("init"))) {
                Init = Child;
                if (List == nullptr && Child->Count() > 0) {
                    std::unique_ptr<TodExpression> Expression = BuildExpression(Child->Items(0), Prog);
                    // A throwaway variable that only carries the declared type into CheckTypes;
                    // the real one is created further down.
                    TodVariable Check(Name, Typ, TypeName);
                    CheckTypes(&Check, Expression.get());
                    Value = Expression->ReadValue();
                }
            }
        }
    }

    std::unique_ptr<TodCustomVariable> Variable;
    if (IsParam)
        Variable = std::make_unique<TodParamItem>(Name, Typ, TypeName, Init != nullptr, ByRef);
    else if (Typ == fvtChar || Typ == fvtString)
        Variable = std::make_unique<TodStringVariable>(Name, Typ, TypeName);
    else
        Variable = std::make_unique<TodVariable>(Name, Typ, TypeName);
    Q_UNUSED(DeclaredTyp);
    // With an assignment pending, Value is still the type's default or the new array, so the
    // variable holds something usable until that statement runs.
    if (IsParam)
        Variable->SetStoredValue(Value);
    else
        Variable->WriteValue(Value);
    // Null unless an array was declared. DoDesignator takes this item as the next step when an
    // array variable is indexed.
    Variable->SetRefItem(ArrayHelper);
    Variable->SetSourcePos(SourcePos);
    Variable->SetSourceUnit(FUnitName);
    Variable->SetOnGetVarValue(FProgram->OnGetVarValue());

    // Cleared on each call, so that a caller testing it afterwards cannot pick up the statement of
    // an earlier variable.
    FPendingInit.reset();
    if (Init != nullptr && List != nullptr && Init->Count() > 0) {
        auto Stmt = std::make_unique<TodAssignmentStmt>(Prog, FUnitName, Var->Prop(QStringLiteral("pos")));
        auto Designator = std::make_unique<TodDesignator>(Prog);
        // Linked by pointer because the name cannot be looked up yet. The pointer stays valid when
        // the caller moves the unique_ptr into the program.
        Designator->AddItem(Variable.get());
        Designator = TodDesignator::MakeShortForm(std::move(Designator));
        std::unique_ptr<TodExpression> Expression = BuildExpression(Init->Items(0), Prog);
        // Must come before the two moves below, which leave both local pointers null.
        CheckTypes(Designator.get(), Expression.get());
        Stmt->SetDesignator(std::move(Designator));
        Stmt->SetExpression(std::move(Expression));
        Stmt->Optimize();
        FPendingInit = std::move(Stmt);
    }
    return Variable;
}

// Value receives the array itself, whose elements are Variants whatever the declared type; the
// element type is kept only in the returned helper. Prog owns that helper, so the caller must not
// delete it.
TodCustomVariable *TodILParser::MakeArray(const TodXMLItem *Array, TodScript *Prog, TodVarType ElementType, const QString &ElementTypeName,
                                          Variant &Value)
{
    std::vector<TVarArrayBound> Bounds;
    qint64 Total = 1;
    for (int i = 0; i < Array->Count(); ++i) {
        const TodXMLItem *Dim = Array->Items(i);
        if (!od_iilparser_util::IsNamed(Dim, QLatin1String("dim")) || Dim->Count() == 0)
            continue;
        TVarArrayBound Bound;
        const Variant First = EvaluateNow(Dim->Items(0), Prog);
        // Two expressions are the low and high bound; a single one is a count, so 10 gives 0 to 9.
        if (Dim->Count() >= 2) {
            Bound.LowBound = First.AsInteger();
            Bound.HighBound = EvaluateNow(Dim->Items(1), Prog).AsInteger();
        } else {
            Bound.LowBound = 0;
            Bound.HighBound = First.AsInteger() - 1;
        }
        // Computed in 64 bits and checked after every dimension, so the product is stopped before
        // it can grow out of range. Bounds 1 to 5 and 1 to 3 give 5, then 15.
        Total *= std::max<qint64>(0, static_cast<qint64>(Bound.HighBound) - Bound.LowBound + 1);
        // A high bound just one below the low bound is an accepted empty dimension: a count of 0
        // gives 0 to -1. A count of -1 gives 0 to -2 and is refused.
        if (Bound.HighBound < Bound.LowBound - 1 || Total > od_iilparser_decl::MaxArrayElements)
            throw ERangeError(QStringLiteral("Range check error"));
        Bounds.push_back(Bound);
    }
    // An array declared without usable dimensions gets a single element, at index 0.
    if (Bounds.empty())
        Bounds.push_back(TVarArrayBound{0, 0});
    Value = Variant::CreateArray(Bounds, varVariant);
    auto Helper = std::make_unique<TodArrayHelper>(QString(), static_cast<int>(Bounds.size()), ElementType, ElementTypeName);
    return static_cast<TodCustomVariable *>(Prog->Add(QString(), std::move(Helper)));
}
