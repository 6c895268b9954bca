#include "od_iinterpreter.h"

#include "Exceptions.h"
#include "TrackedObject.h"

#include <algorithm>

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
        if (Value.Kind() == varInteger)
            FValue = Value;
        else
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

// Stack the script procedures running at one time may use, from the frame of the outermost.
// Frames are much larger in sanitizer builds, where fewer levels fit; the rest of the usual 8 MB
// main-thread stack stays for the caller.
constexpr std::uintptr_t MaxCallStack = 4 * 1024 * 1024;

// Counts one running procedure on the outermost script of the chain; raises "Stack overflow"
// (as the platform does for a recursion that never ends) before the stack runs out.
class CallDepthGuard
{
public:
    explicit CallDepthGuard(TodScript *Top)
        : FTop(Top)
    {
        // The frame of the running call itself: asking a function for it would cost a call.
        const std::uintptr_t Here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (FTop->FCallDepth == 0)
            FTop->FCallStackBase = Here;
        else if (Here > FTop->FCallStackBase || FTop->FCallStackBase - Here > MaxCallStack)
            throw EStackOverflow(QStringLiteral("Stack overflow"));
        ++FTop->FCallDepth;
    }
    ~CallDepthGuard() { --FTop->FCallDepth; }
    CallDepthGuard(const CallDepthGuard &) = delete;
    CallDepthGuard &operator=(const CallDepthGuard &) = delete;

private:
    TodScript *FTop;
};

} // namespace od_iinterpreter_vars

void TodProcVariable::ListLocals()
{
    if (!FSavedLocals.empty())
        FRetiredLocals.push_back({FLocalsVersion, std::move(FLocals)});
    FLocals.clear();
    FLocalsInPlace = true;
    for (const TodScript::TodItemEntry &Entry : FProg->FItems)
        if (Entry.Variable != nullptr) {
            FLocals.push_back({Entry.Variable, Entry.Variable->StoredSlot()});
            FLocalsInPlace = FLocalsInPlace && FLocals.back().Slot != nullptr;
        }
    FLocalsVersion = FProg->ItemsVersion();
}

size_t TodProcVariable::SaveLocals()
{
    if (FLocalsVersion != FProg->ItemsVersion())
        ListLocals();
    const size_t Mark = FSavedLocals.size();
    // Room first (growing geometrically, as the stack deepens with the recursion): the copies
    // below cannot fail, so the stack never holds half a frame.
    if (FSavedLocals.capacity() < Mark + FLocals.size())
        FSavedLocals.reserve(std::max(Mark + FLocals.size(), 2 * FSavedLocals.capacity()));
    if (FLocalsInPlace) {
        for (const TodLocal &Local : FLocals)
            FSavedLocals.push_back(*Local.Slot);
    } else {
        for (const TodLocal &Local : FLocals)
            FSavedLocals.push_back(Local.Slot != nullptr ? *Local.Slot : Local.Variable->StoredValue());
    }
    return Mark;
}

void TodProcVariable::RestoreLocals(size_t Mark, std::uint32_t ItemsVersion)
{
    // The list the values were saved by. An item the running procedure added to its table (an
    // exception's variables) has nothing saved; one that left the table meanwhile is not
    // touched.
    Variant *Saved = FSavedLocals.data() + Mark;
    const size_t Count = FSavedLocals.size() - Mark;
    const std::vector<TodLocal> *Locals = ItemsVersion == FLocalsVersion ? &FLocals : nullptr;
    for (size_t r = 0; Locals == nullptr && r < FRetiredLocals.size(); ++r)
        if (FRetiredLocals[r].Version == ItemsVersion)
            Locals = &FRetiredLocals[r].Locals;
    const bool Unchanged = FProg->ItemsVersion() == ItemsVersion;
    for (size_t i = 0; Locals != nullptr && i < Count && i < Locals->size(); ++i) {
        const TodLocal &Local = (*Locals)[i];
        if (!Unchanged && !FProg->Contains(Local.Variable))
            continue;
        if (Local.Slot != nullptr)
            *Local.Slot = std::move(Saved[i]);
        else
            Local.Variable->SetStoredValue(Saved[i]);
    }
    FSavedLocals.resize(Mark);
    if (Mark == 0)
        FRetiredLocals.clear();
}

Variant TodProcVariable::Run()
{
    TodScript &P = *FProg;
    // One walk up the chain finds both the outermost script and the nearest main program.
    TodScript *Top = &P;
    TodScript *Main = P.FMainProg ? &P : nullptr;
    while (Top->FParent != nullptr) {
        Top = Top->FParent;
        if (Main == nullptr && Top->FMainProg)
            Main = Top;
    }
    const od_iinterpreter_vars::CallDepthGuard Depth(Top);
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
    if (FIsFunc) {
        // The result starts as the empty value of its type, converted by the first call and
        // then copied in place.
        if (FResultSlot != nullptr) {
            *FResultSlot = FEmptyResult;
        } else {
            FRefItem->WriteValue(Variant());
            if (Variant *Slot = FRefItem->StoredSlot(); Slot != nullptr && !FRefItem->IsReadOnly()) {
                FEmptyResult = *Slot;
                FResultSlot = Slot;
            }
        }
    }
    if (Main != nullptr)
        Main->FProgRunning = &P;
    P.FExitCalled = false;
    P.FTerminated = false;
    P.FIsRunning = true;
    P.FStatement->Execute();
    if (!FIsFunc)
        return Variant::Null();
    // A result variable that keeps its value in place and has no hook reads as that value.
    if (FResultSlot != nullptr && !FRefItem->OnGetVarValue())
        return *FResultSlot;
    return FRefItem->ReadValue();
}

