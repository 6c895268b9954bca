#include "od_iinterpreter.h"

#include "Exceptions.h"
#include "TrackedObject.h"

TodObject::~TodObject() = default;

// ---------------------------------------------------------------------------------------------
// TodCustomVariable

TodCustomVariable::TodCustomVariable(const QString &AName, TodVarType ATyp, const QString &ATypeName)
    : FName(AName)
    , FTyp(ATyp)
    , FTypeName(ATypeName)
    , FUppercaseName(AName.toUpper())
    , FValue(Variant::Null())
{
}

TodCustomVariable::~TodCustomVariable()
{
    FreeItems();
}

void TodCustomVariable::WriteValue(const Variant &Value)
{
    if (!FIsReadOnly)
        FValue = Value;
}

Variant TodCustomVariable::ReadValue()
{
    return FValue;
}

TodParamItem *TodCustomVariable::AddParam(std::unique_ptr<TodParamItem> Param)
{
    FParams.push_back(std::move(Param));
    return FParams.back().get();
}

void TodCustomVariable::FreeItems()
{
    FParams.clear();
}

int TodCustomVariable::GetNumberOfRequiredParams() const
{
    int Result = 0;
    for (const auto &Param : FParams)
        if (!Param->IsOptional())
            ++Result;
    return Result;
}

QString TodCustomVariable::GetFullTypeName() const
{
    switch (FTyp) {
    case fvtInt:
        return QStringLiteral("Integer");
    case fvtBool:
        return QStringLiteral("Boolean");
    case fvtFloat:
        return QStringLiteral("Extended");
    case fvtChar:
        return QStringLiteral("Char");
    case fvtString:
        return QStringLiteral("String");
    case fvtClass:
    case fvtEnum:
        return FTypeName;
    case fvtArray:
        return QStringLiteral("Array");
    case fvtInt64:
        return QStringLiteral("Int64");
    default:
        return QStringLiteral("Variant");
    }
}

// ---------------------------------------------------------------------------------------------
// TodVariable

void TodVariable::WriteValue(const Variant &Value)
{
    if (FIsReadOnly)
        return;
    switch (FTyp) {
    case fvtInt:
        FValue = Variant(Value.AsInteger());
        break;
    case fvtBool:
        FValue = Variant(Value.AsBoolean());
        break;
    case fvtFloat:
        if (Value.IsDate())
            FValue = Value;
        else
            FValue = Variant(Value.AsDouble());
        break;
    case fvtString:
        FValue = Variant(Value.AsString());
        break;
    case fvtInt64:
        FValue = Variant(static_cast<long long>(Value.AsInt64()));
        break;
    default:
        FValue = Value;
        break;
    }
}

Variant TodVariable::ReadValue()
{
    if (FOnGetVarValue) {
        Variant Result = FOnGetVarValue(FName, FTyp, FValue);
        if (!Result.IsNull())
            return Result;
    }
    return FValue;
}

// ---------------------------------------------------------------------------------------------
// TodStringVariable

void TodStringVariable::WriteValue(const Variant &Value)
{
    FStr = Value.AsString();
}

Variant TodStringVariable::ReadValue()
{
    if (FOnGetVarValue) {
        Variant Result = FOnGetVarValue(FName, FTyp, Variant(FStr));
        if (!Result.IsNull())
            return Variant(Result.AsString());
    }
    return Variant(FStr);
}

// ---------------------------------------------------------------------------------------------
// TodParamItem

TodParamItem::TodParamItem(const QString &AName, TodVarType ATyp, const QString &ATypeName, bool AIsOptional, bool AIsVarParam)
    : TodCustomVariable(AName, ATyp, ATypeName)
    , FIsOptional(AIsOptional)
    , FIsVarParam(AIsVarParam)
{
}

// ---------------------------------------------------------------------------------------------
// TodProcVariable

TodProcVariable::TodProcVariable(const QString &AName, TodVarType ATyp, const QString &ATypeName, TodScript *AParent, bool AIsFunc)
    : TodCustomVariable(AName, ATyp, ATypeName)
    , FIsFunc(AIsFunc)
    , FProg(std::make_unique<TodScript>())
{
    FIsReadOnly = true;
    FProg->SetParent(AParent);
    if (AParent != nullptr)
        FProg->SetUseClassLateBinding(AParent->UseClassLateBinding());
    if (AIsFunc) {
        std::unique_ptr<TodVariable> Result;
        if (ATyp == fvtString || ATyp == fvtChar)
            Result = std::make_unique<TodStringVariable>(QStringLiteral("Result"), ATyp, ATypeName);
        else
            Result = std::make_unique<TodVariable>(QStringLiteral("Result"), ATyp, ATypeName);
        FRefItem = Result.get();
        FProg->Add(QStringLiteral("Result"), std::move(Result));
    }
}

TodProcVariable::~TodProcVariable()
{
    // The parameters belong to this variable's list; Prog only lists them.
    for (const auto &Param : FParams)
        FProg->Remove(Param.get());
}

TodParamItem *TodProcVariable::AddProcParam(std::unique_ptr<TodParamItem> Param)
{
    TodParamItem *Result = AddParam(std::move(Param));
    FProg->AddReference(Result->Name(), Result);
    return Result;
}

namespace od_iinterpreter_vars {

// Runs its function when the scope ends, also by an exception.
template <typename F>
struct ScopeExit
{
    F Fn;
    ~ScopeExit() { Fn(); }
};
template <typename F>
ScopeExit(F) -> ScopeExit<F>;

} // namespace od_iinterpreter_vars

Variant TodProcVariable::ReadValue()
{
    TodScript &P = *FProg;
    TodScript *Main = P.FindMainProg();
    TodScript *OldProgRunning = Main != nullptr ? Main->FProgRunning : nullptr;
    const bool WasExecuting = FExecuting;
    od_iinterpreter_vars::ScopeExit Restore{[&] {
        P.FExitCalled = false;
        P.FTerminated = false;
        P.FIsRunning = false;
        if (Main != nullptr)
            Main->FProgRunning = OldProgRunning;
        FExecuting = WasExecuting;
    }};
    FExecuting = true;
    if (FIsFunc)
        FRefItem->WriteValue(Variant());
    if (Main != nullptr)
        Main->FProgRunning = &P;
    P.FExitCalled = false;
    P.FTerminated = false;
    P.FIsRunning = true;
    P.FStatement->Execute();
    return FIsFunc ? FRefItem->ReadValue() : Variant::Null();
}

// ---------------------------------------------------------------------------------------------
// Helpers

TTrackedObject *TodCustomHelper::Instance() const
{
    if (FParentValue.IsObject())
        return FParentValue.AsObject();
    return nullptr;
}

QString TodCustomHelper::MemberText() const
{
    return QStringLiteral("property ") + FName + QLatin1String(": ") + GetFullTypeName();
}

QString TodMethodHelper::MemberText() const
{
    if (!FIndexMethod)
        return FSyntax;
    const QString Syntax = FSyntax.trimmed();
    const qsizetype Blank = Syntax.indexOf(QLatin1Char(' '));
    return QStringLiteral("index property") + (Blank < 0 ? QString() : Syntax.mid(Blank));
}

TodMethodHelper::TodMethodHelper(const QString &AName, TodVarType ATyp, const QString &ATypeName)
    : TodCustomHelper(AName, ATyp, ATypeName)
{
}

void TodMethodHelper::AssignDeclaration(TodCustomVariable &Declaration)
{
    FName = Declaration.Name();
    FUppercaseName = Declaration.UppercaseName();
    FTyp = Declaration.Typ();
    FTypeName = Declaration.TypeName();
    FIsMacro = Declaration.IsMacro();
    // The parameters move over; the declaration keeps none.
    for (int i = 0; i < Declaration.ParamCount(); ++i) {
        TodParamItem *P = Declaration.Params(i);
        auto Copy = std::make_unique<TodParamItem>(P->Name(), P->Typ(), P->TypeName(), P->IsOptional(), P->IsVarParam());
        Copy->SetDefValue(P->DefValue());
        AddParam(std::move(Copy));
    }
}

Variant TodMethodHelper::GetVParam(int Index) const
{
    if (Index < 0 || Index >= ParamCount())
        return Variant::Null();
    return Params(Index)->ReadValue();
}

void TodMethodHelper::SetVParam(int Index, const Variant &Value)
{
    if (Index >= 0 && Index < ParamCount())
        Params(Index)->WriteValue(Value);
}

Variant TodMethodHelper::Call(const QString &MethodName)
{
    TTrackedObject *Obj = Instance();
    if (FOnCallNew)
        return FOnCallNew(Obj, FClassRef, MethodName, this);
    if (FOnCall) {
        std::vector<Variant> Values;
        Values.reserve(static_cast<size_t>(ParamCount()));
        for (int i = 0; i < ParamCount(); ++i)
            Values.push_back(Params(i)->ReadValue());
        Variant Args = VarArrayOf(Values);
        Variant Result = FOnCall(Obj, FClassRef, MethodName, Args);
        // Var parameters come back through the array.
        for (int i = 0; i < ParamCount(); ++i)
            if (Params(i)->IsVarParam() && Args.IsArray() && i <= Args.ArrayHighBound())
                Params(i)->WriteValue(Args.GetElement({i}));
        return Result;
    }
    return Variant::Null();
}

Variant TodMethodHelper::ReadValue()
{
    return Call(FIndexMethod ? FUppercaseName + QStringLiteral(".GET") : FUppercaseName);
}

void TodMethodHelper::WriteValue(const Variant &Value)
{
    if (FIsReadOnly)
        return;
    FSetValue = Value;
    Call(FIndexMethod ? FUppercaseName + QStringLiteral(".SET") : FUppercaseName);
}

TodClassVariable::TodClassVariable(const QString &AClassName, const TClassInfo *AClassRef, TodScript *AProgram)
    : TodCustomVariable(AClassName, fvtClass, AClassName)
    , FClassRef(AClassRef)
    , FProgram(AProgram)
{
    // The argument of a type cast written as the class name applied to a value.
    AddParam(std::make_unique<TodParamItem>(QString(), fvtVariant, QString(), true, false));
}

TodCustomHelper *TodClassVariable::AddMember(std::unique_ptr<TodCustomHelper> Member)
{
    FMembers.push_back(std::move(Member));
    return FMembers.back().get();
}

TodCustomHelper *TodClassVariable::Find(const QString &Name) const
{
    const QString Key = Name.toUpper();
    for (const auto &Member : FMembers)
        if (Member->UppercaseName() == Key)
            return Member.get();
    return nullptr;
}

bool TodClassVariable::IsObjectOfClass(const TTrackedObject *) const
{
    return false;
}
