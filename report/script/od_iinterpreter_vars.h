#pragma once
// Named script entities: the base of every item a script holds (variables, constants, types,
// parameters, procedures, class entries, member helpers, expressions, designators), typed
// variables, string variables, parameters and script procedures.
//
// Every value is a platform Variant. Reads and writes go through the virtual ReadValue and
// WriteValue; the compiler resolves every name to one of these objects once, so running a
// script never looks a name up.
#include "Exceptions.h"
#include "Variant.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TodScript;
class TodParamItem;

// Raised by a script procedure call when the procedures running at one time would use more
// stack than allowed (a recursion that never ends); scripts catch it like any other exception.
QVX_DECLARE_EXCEPTION(EStackOverflow, Exception)

// The kind of a script value.
enum TodVarType { fvtInt, fvtBool, fvtFloat, fvtChar, fvtString, fvtClass, fvtArray, fvtVariant, fvtEnum, fvtConstructor, fvtInt64 };

// Owner tag stamped on items while a script's AddedBy is set; 1 marks binding items.
using TodAddedBy = std::uintptr_t;
constexpr TodAddedBy odBindingItems = 1;

// VarName, VarTyp, OldValue -> a value; Null keeps the stored one.
using TodGetVariableValueEvent = std::function<Variant(const QString &VarName, TodVarType VarTyp, const Variant &OldValue)>;

// Anything a script's item table may own: variables and their descendants, binding-module
// instances, event adapters. Tracked, so that what outlives an item (an event adapter bound to
// a host object) can tell that it is gone.
class TodObject : public TTrackedObject
{
public:
    virtual ~TodObject();
};

class TodCustomVariable : public TodObject
{
public:
    TodCustomVariable(const QString &AName, TodVarType ATyp, const QString &ATypeName);
    ~TodCustomVariable() override;
    TodCustomVariable(const TodCustomVariable &) = delete;
    TodCustomVariable &operator=(const TodCustomVariable &) = delete;

    // Inline, so that a call the compiler can bind (a parameter's) costs no call.
    virtual void WriteValue(const Variant &Value)
    {
        if (!FIsReadOnly)
            FValue = Value;
    }
    virtual Variant ReadValue() { return FValue; }

    // The stored value without any hook: what the recursion save and restore copy. String
    // variables keep their text elsewhere and override both.
    virtual Variant StoredValue() const { return FValue; }
    virtual void SetStoredValue(const Variant &Value) { FValue = Value; }
    // Where the stored value lives, for the recursion save and restore to copy it in place;
    // nil for a class that keeps it elsewhere (and overrides the two above).
    virtual Variant *StoredSlot() { return &FValue; }

    // Parameters (owned).
    int ParamCount() const { return static_cast<int>(FParams.size()); }
    TodParamItem *Params(int Index) const { return FParams[static_cast<size_t>(Index)].get(); }
    TodParamItem *AddParam(std::unique_ptr<TodParamItem> Param);
    void FreeItems();
    int GetNumberOfRequiredParams() const;
    // "Integer", "Boolean", "Extended", "Char", "String", the type name for classes and
    // enumerations, "Array", "Int64", else "Variant".
    QString GetFullTypeName() const;
    Variant *PValue() { return &FValue; }

    const QString &Name() const { return FName; }
    const QString &UppercaseName() const { return FUppercaseName; }
    TodVarType Typ() const { return FTyp; }
    void SetTyp(TodVarType Value) { FTyp = Value; }
    const QString &TypeName() const { return FTypeName; }
    void SetTypeName(const QString &Value) { FTypeName = Value; }
    TodAddedBy AddedBy() const { return FAddedBy; }
    void SetAddedBy(TodAddedBy Value) { FAddedBy = Value; }
    bool IsMacro() const { return FIsMacro; }
    void SetIsMacro(bool Value) { FIsMacro = Value; }
    bool IsReadOnly() const { return FIsReadOnly; }
    void SetIsReadOnly(bool Value) { FIsReadOnly = Value; }
    bool NeedResult() const { return FNeedResult; }
    void SetNeedResult(bool Value) { FNeedResult = Value; }
    TodCustomVariable *RefItem() const { return FRefItem; }
    void SetRefItem(TodCustomVariable *Value) { FRefItem = Value; }
    const QString &SourcePos() const { return FSourcePos; }
    void SetSourcePos(const QString &Value) { FSourcePos = Value; }
    const QString &SourceUnit() const { return FSourceUnit; }
    void SetSourceUnit(const QString &Value) { FSourceUnit = Value; }
    const TodGetVariableValueEvent &OnGetVarValue() const { return FOnGetVarValue; }
    void SetOnGetVarValue(const TodGetVariableValueEvent &Value) { FOnGetVarValue = Value; }

protected:
    TodAddedBy FAddedBy = 0;
    bool FIsMacro = false;
    bool FIsReadOnly = false;
    QString FName;
    bool FNeedResult = true;
    TodCustomVariable *FRefItem = nullptr;
    QString FSourcePos;
    QString FSourceUnit;
    TodVarType FTyp;
    QString FTypeName;
    QString FUppercaseName;
    Variant FValue;
    TodGetVariableValueEvent FOnGetVarValue;
    std::vector<std::unique_ptr<TodParamItem>> FParams;
};

// A variable or constant with typed storage: a written value is converted to its kind.
class TodVariable : public TodCustomVariable
{
public:
    using TodCustomVariable::TodCustomVariable;
    // An Integer written to an Integer variable needs no conversion: done inline, where the
    // assignment statements bind the call.
    void WriteValue(const Variant &Value) override
    {
        if (FTyp == fvtInt && Value.Kind() == varInteger && !FIsReadOnly)
            FValue = Value;
        else
            WriteConverted(Value);
    }
    Variant ReadValue() override;

private:
    void WriteConverted(const Variant &Value);
};

// A type name registered with AddType; its Typ is the kind the name stands for.
class TodTypeVariable : public TodCustomVariable
{
public:
    using TodCustomVariable::TodCustomVariable;
};

// Char and String variables: the value lives as text.
class TodStringVariable : public TodVariable
{
public:
    using TodVariable::TodVariable;
    void WriteValue(const Variant &Value) override;
    Variant ReadValue() override;
    Variant StoredValue() const override { return Variant(FStr); }
    void SetStoredValue(const Variant &Value) override { FStr = Value.AsString(); }
    Variant *StoredSlot() override { return nullptr; }
    QString &Str() { return FStr; }

private:
    QString FStr;
};

// A formal parameter: stores an argument as passed, without conversion or hook.
class TodParamItem final : public TodCustomVariable
{
public:
    TodParamItem(const QString &AName, TodVarType ATyp, const QString &ATypeName, bool AIsOptional, bool AIsVarParam);

    const Variant &DefValue() const { return FDefValue; }
    void SetDefValue(const Variant &Value) { FDefValue = Value; }
    bool IsOptional() const { return FIsOptional; }
    void SetIsOptional(bool Value) { FIsOptional = Value; }
    bool IsVarParam() const { return FIsVarParam; }

private:
    Variant FDefValue = Variant::Null();
    bool FIsOptional;
    bool FIsVarParam;
};

// A stack of values whose cells stay made up to its capacity, Empty while unused: a frame of
// values is copied into its cells with one check for room per frame, not one per value.
class TodValueStack
{
public:
    size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    // Cells free above the top.
    size_t Room() const { return FCells.size() - FSize; }
    // At least Count free cells (growing geometrically); the cells may move.
    void Reserve(size_t Count)
    {
        if (Room() < Count)
            FCells.resize(std::max(FSize + Count, 2 * FCells.size()));
    }
    Variant *At(size_t Index) { return FCells.data() + Index; }
    // The Count cells above the top, written in place, become part of the stack.
    void Pushed(size_t Count) { FSize += Count; }
    // Drops the values above Mark, emptying their cells.
    void DropTo(size_t Mark)
    {
        for (size_t i = Mark; i < FSize; ++i)
            FCells[i].Clear();
        FSize = Mark;
    }
    // Drops the values above Mark whose cells were moved from (and so are Empty already).
    void DropMovedTo(size_t Mark) { FSize = Mark; }

private:
    std::vector<Variant> FCells;
    size_t FSize = 0;
};

// A script procedure or function. Its Prog holds the parameters (owned by this variable's
// parameter list, listed by name in Prog), the locals, nested routines and, for a function,
// "Result". Locals keep their values between calls.
class TodProcVariable final : public TodCustomVariable
{
public:
    TodProcVariable(const QString &AName, TodVarType ATyp, const QString &ATypeName, TodScript *AParent, bool AIsFunc);
    ~TodProcVariable() override;

    // Runs the procedure with the arguments already in its parameters.
    Variant ReadValue() override;
    // The same, bound at compile time.
    Variant Run();
    void WriteValue(const Variant &) override {}

    // Appends a parameter and lists it by name in Prog.
    TodParamItem *AddProcParam(std::unique_ptr<TodParamItem> Param);

    bool Executing() const { return FExecuting; }
    bool IsFunc() const { return FIsFunc; }
    TodScript *Prog() const { return FProg.get(); }
    TodCustomVariable *ResultVariable() const { return FRefItem; }

private:
    friend class TodDesignator;

    // What Run does, defined with TodScript (od_iinterpreter.h) so that a call step of a
    // designator runs it without a call.
    inline Variant RunInPlace();

    // The stored value of every item of Prog goes on the saved-locals stack; the mark is where
    // they begin, RestoreLocals puts them back and drops them.
    size_t SaveLocals();
    void RestoreLocals(size_t Mark, std::uint32_t ItemsVersion);
    // FLocals for Prog's items as they are now; a list that saved values still refer to is kept.
    void ListLocals();
    // Gives the result variable the empty value of its type, for a result kept elsewhere than
    // in a slot (a text), and on the first call.
    void ResetResult();

    bool FExecuting = false;
    bool FIsFunc;
    std::unique_ptr<TodScript> FProg;
    struct TodLocal
    {
        TodCustomVariable *Variable;
        Variant *Slot; // the variable's StoredSlot
    };
    struct TodRetiredLocals
    {
        std::uint32_t Version;
        std::vector<TodLocal> Locals;
    };

    // Where the result variable keeps its value (nil until the first call, and for a text
    // result), and what it holds at the start of a call.
    Variant *FResultSlot = nullptr;
    Variant FEmptyResult;
    // The variables of Prog as of its items version FLocalsVersion; FLocalsInPlace when every
    // one keeps its value in its slot.
    std::vector<TodLocal> FLocals;
    std::uint32_t FLocalsVersion = UINT32_MAX;
    bool FLocalsInPlace = false;
    // Lists replaced while callers' values were saved by them (Prog's table changed during a
    // call), until the outermost caller got its values back.
    std::vector<TodRetiredLocals> FRetiredLocals;
    // Storage every call reuses: the values of the locals of callers while the procedure is
    // re-entered, by position in the list of the version they were saved with, and arguments
    // between being read and going to the parameters. Both grow to the deepest recursion once
    // and keep their capacity, so a call allocates nothing.
    TodValueStack FSavedLocals;
    std::vector<Variant> FArgStack;
};
