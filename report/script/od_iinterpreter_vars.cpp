/*
 * Holds and converts the values of script items, and keeps the frames that let a script procedure
 * re-enter itself. A typed write converts to the item's kind, and a read may be answered by a hook
 * before the stored value is used. A procedure has a script of its own with its parameters, locals
 * and result; SaveLocals copies their values to a stack and RestoreLocals puts them back. Frames
 * must be restored innermost first, by the same list of variables they were saved with.
 */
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

// Takes ownership; the returned pointer stays valid while more parameters are added, because the
// list holds pointers and growing it does not move the items.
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

void TodVariable::WriteConverted(const Variant &Value)
{
    // A write to a read-only item is dropped silently, with no exception for the script to catch.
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
        // A date is kept as it is, since AsDouble would reduce it to a plain number and lose its
        // date kind.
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
    // The hook's answer is returned but not stored. Null means "no answer", so a hook cannot make
    // a variable read as Null unless Null is already stored.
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
        // The plain pointer has to be taken before the move below hands the variable to Prog. A
        // procedure that is no function keeps FRefItem null.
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

void TodProcVariable::ListLocals()
{
    // Frames still on the stack were saved in the order of the current list, so it is retired
    // under its version instead of being dropped.
    if (!FSavedLocals.Empty())
        FRetiredLocals.push_back({FLocalsVersion, std::move(FLocals)});
    FLocals.clear();
    FLocalsInPlace = true;
    FProg->Settle();
    for (const auto &Entry : FProg->FItems)
        if (Entry->Variable != nullptr) {
            FLocals.push_back({Entry->Variable, Entry->Variable->StoredSlot()});
            FLocalsInPlace = FLocalsInPlace && FLocals.back().Slot != nullptr;
        }
    // Stamped after Settle and the loop, so the version belongs to exactly the table just listed.
    FLocalsVersion = FProg->ItemsVersion();
}

// Returns an index rather than a pointer, since a deeper call may move the cells. With three
// locals, the first frame gets mark 0 and the next one mark 3.
size_t TodProcVariable::SaveLocals()
{
    if (FLocalsVersion != FProg->ItemsVersion())
        ListLocals();
    const size_t Mark = FSavedLocals.Size();
    // Room first: the copies below cannot fail, so the stack never holds half a frame.
    FSavedLocals.Reserve(FLocals.size());
    // Taken only after Reserve, which may move the cells.
    Variant *Cell = FSavedLocals.At(Mark);
    for (const TodLocal &Local : FLocals) {
        if (Local.Slot != nullptr)
            *Cell = *Local.Slot;
        else
            *Cell = Local.Variable->StoredValue();
        ++Cell;
    }
    FSavedLocals.Pushed(FLocals.size());
    return Mark;
}

void TodProcVariable::RestoreLocals(size_t Mark, std::uint32_t ItemsVersion)
{
    // The list the values were saved by. An item the running procedure added to its table (an
    // exception's variables) has nothing saved; one that left the table meanwhile is not
    // touched.
    Variant *Saved = FSavedLocals.At(Mark);
    // Everything above Mark counts as this frame, which holds only if deeper frames were already
    // dropped.
    const size_t Count = FSavedLocals.Size() - Mark;
    const std::vector<TodLocal> *Locals = ItemsVersion == FLocalsVersion ? &FLocals : nullptr;
    for (size_t r = 0; Locals == nullptr && r < FRetiredLocals.size(); ++r)
        if (FRetiredLocals[r].Version == ItemsVersion)
            Locals = &FRetiredLocals[r].Locals;
    const bool Unchanged = FProg->ItemsVersion() == ItemsVersion;
    for (size_t i = 0; Locals != nullptr && i < Count && i < Locals->size(); ++i) {
        const TodLocal &Local = (*Locals)[i];
        // When the table changed since the save, the variable may be gone and Slot would point
        // into freed memory, so membership is checked before either is used.
        if (!Unchanged && !FProg->Contains(Local.Variable))
            continue;
        if (Local.Slot != nullptr)
            *Local.Slot = std::move(Saved[i]);
        else
            Local.Variable->SetStoredValue(Saved[i]);
    }
    FSavedLocals.DropTo(Mark);
    // Mark 0 belongs to the outermost frame; with the stack empty no saved values refer to a
    // retired list.
    if (Mark == 0)
        FRetiredLocals.clear();
}

// Only for functions, as FRefItem is used unchecked. A text result has no slot, so FResultSlot
// stays null for it.
void TodProcVariable::ResetResult()
{
    // The first call converts the empty value to the result's type; later calls copy it.
    FRefItem->WriteValue(Variant());
    if (Variant *Slot = FRefItem->StoredSlot(); Slot != nullptr && !FRefItem->IsReadOnly()) {
        FEmptyResult = *Slot;
        FResultSlot = Slot;
    }
}

Variant TodProcVariable::Run()
{
    return RunInPlace();
}

// Reading the item is a call: two reads run the procedure twice.
Variant TodProcVariable::ReadValue()
{
    return RunInPlace();
}
