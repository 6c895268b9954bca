/*
 * Evaluates designators, the chains of steps through which a script reads, writes or calls
 * something. Walk takes a chain from left to right and hands each step's value and reference to
 * the next; Finalize sorts out simple chains, and MakeShortForm moves their items into a subclass
 * that goes straight to the target. Parameters and locals live in the procedure object itself, so
 * a re-entered procedure shares them with its caller. Calls therefore keep a fixed order: save
 * locals, read arguments, write parameters, run, copy var parameters back, restore. Set
 * expressions at the end build an array or test membership.
 */
#include "od_iinterpreter.h"

#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iexpression.h"

#include <algorithm>
#include <optional>

namespace od_iinterpreter_dsgn {

// A few values on the stack, more on the heap: the arguments of a host member or an array
// element, read per access, are usually few.
class ValueBuffer
{
public:
    explicit ValueBuffer(int Size)
    {
        // A size of 8 still fits in FSmall; 9 is the first to allocate.
        if (Size > SmallSize) {
            FLarge.resize(static_cast<size_t>(Size));
            FData = FLarge.data();
        } else {
            FData = FSmall;
        }
    }
    Variant &operator[](int Index) { return FData[Index]; }

private:
    static constexpr int SmallSize = 8;
    Variant FSmall[SmallSize];
    std::vector<Variant> FLarge;
    // Points into this object or into FLarge, so the buffer has to stay where it was built: a copy
    // would still point at the source's cells.
    Variant *FData;
};

} // namespace od_iinterpreter_dsgn

// Saves the stored values of every item of a re-entered procedure's program and puts them back
// when the call ends, also by an exception; the restore runs after var parameters were written
// back. The usual case, a table that did not change and locals that all keep their values in
// place, is done here, where it costs no calls.
class TodDesignator::LocalsGuard
{
public:
    explicit LocalsGuard(TodProcVariable &Proc)
    {
        // A procedure that is not running has no caller's locals to protect; FProc stays null and
        // the destructor then does nothing.
        if (!Proc.FExecuting)
            return;
        FProc = &Proc;
        FVersion = Proc.FProg->ItemsVersion();
        TodValueStack &Saved = Proc.FSavedLocals;
        FMark = Saved.Size();
        const size_t Count = Proc.FLocals.size();
        // The direct copy needs a current list of locals, a slot for each and enough room on the
        // stack. Otherwise SaveLocals does the work and gives the mark to restore from.
        if (Proc.FLocalsVersion != FVersion || !Proc.FLocalsInPlace || Saved.Room() < Count) {
            FMark = Proc.SaveLocals();
            return;
        }
        Variant *Cell = Saved.At(FMark);
        // Copied, not moved: the arguments of the new call are read after this and must still find
        // the caller's values in the slots.
        for (const TodProcVariable::TodLocal &Local : Proc.FLocals)
            *Cell++ = *Local.Slot;
        Saved.Pushed(Count);
    }
    ~LocalsGuard()
    {
        if (FProc == nullptr)
            return;
        TodProcVariable &Proc = *FProc;
        // Either version may have moved on during the call, and then the list no longer matches
        // the saved cells one to one. Values saved by SaveLocals can also come back through the
        // direct path below, so it has to store them from FMark in the order of FLocals.
        if (Proc.FLocalsVersion != FVersion || Proc.FProg->ItemsVersion() != FVersion || !Proc.FLocalsInPlace) {
            Proc.RestoreLocals(FMark, FVersion);
            return;
        }
        // The same list as when the values were saved: one value per local, each moved back.
        TodValueStack &Saved = Proc.FSavedLocals;
        Variant *Cell = Saved.At(FMark);
        for (const TodProcVariable::TodLocal &Local : Proc.FLocals)
            *Local.Slot = std::move(*Cell++);
        Saved.DropMovedTo(FMark);
        // With a mark of 0 no saved values are left below this guard, so the retired locals can
        // go.
        if (FMark == 0)
            Proc.FRetiredLocals.clear();
    }
    // A copy would restore the same cells a second time.
    LocalsGuard(const LocalsGuard &) = delete;
    LocalsGuard &operator=(const LocalsGuard &) = delete;

private:
    TodProcVariable *FProc = nullptr;
    size_t FMark = 0;
    std::uint32_t FVersion = 0;
};

// The arguments of one call on the procedure's argument stack, dropped when the call ends.
// Read by index: a call made while an argument is read pushes above them and may move them.
class TodDesignator::ArgumentFrame
{
public:
    // Frames stack up on one vector: with 3 values present and Count 2, this frame owns cells 3
    // and 4, and a nested call's frame starts at 5.
    ArgumentFrame(TodProcVariable &Proc, int Count)
        : FStack(Proc.FArgStack)
        , FBase(Proc.FArgStack.size())
    {
        FStack.resize(FBase + static_cast<size_t>(Count));
    }
    // Cuts the stack back to its old size, which is right only if frames end in the reverse order
    // of their creation.
    ~ArgumentFrame() { FStack.resize(FBase); }
    ArgumentFrame(const ArgumentFrame &) = delete;
    ArgumentFrame &operator=(const ArgumentFrame &) = delete;
    Variant &operator[](int Index) { return FStack[FBase + static_cast<size_t>(Index)]; }

private:
    std::vector<Variant> &FStack;
    size_t FBase;
};

// ---------------------------------------------------------------------------------------------
// TodDesignatorItem

void TodDesignatorItem::SetRef(TodCustomVariable *Value)
{
    // The casts are done once here so that running a chain only tests pointers. FHasVarParams is a
    // snapshot too: parameters added to Value later are not noticed until SetRef is called again.
    FRef = Value;
    FNested = dynamic_cast<TodDesignator *>(Value);
    FProc = dynamic_cast<TodProcVariable *>(Value);
    FHelper = dynamic_cast<TodCustomHelper *>(Value);
    FHasVarParams = false;
    if (Value != nullptr)
        for (int i = 0; i < Value->ParamCount(); ++i)
            if (Value->Params(i)->IsVarParam())
                FHasVarParams = true;
}

TodCustomVariable *TodDesignatorItem::Add(std::unique_ptr<TodCustomVariable> Argument)
{
    // FExpressions runs parallel to FItems. Reserving first means the second push_back cannot fail
    // for lack of memory and leave the lists with different lengths.
    FExpressions.reserve(FItems.size() + 1);
    FItems.push_back(std::move(Argument));
    FExpressions.push_back(dynamic_cast<TodExpression *>(FItems.back().get()));
    return FItems.back().get();
}

inline Variant TodDesignatorItem::ArgumentValue(int Index) const
{
    const size_t i = static_cast<size_t>(Index);
    // A null entry marks an argument that is not a TodExpression and is read through its own
    // ReadValue.
    if (const TodExpression *Expression = FExpressions[i])
        return Expression->Source()->ReadValue();
    return FItems[i]->ReadValue();
}

// ---------------------------------------------------------------------------------------------
// TodDesignator

TodDesignator::TodDesignator(TodScript *AProgram)
    : TodCustomVariable(QString(), fvtVariant, QString())
    , FProgram(AProgram)
{
    FMainProg = AProgram != nullptr ? AProgram->FindMainProg() : nullptr;
    if (FMainProg == nullptr)
        FMainProg = AProgram;
    // The late binding setting of the main program is passed on to AProgram each time a designator
    // is built for it.
    if (AProgram != nullptr && FMainProg != nullptr)
        AProgram->SetUseClassLateBinding(FMainProg->UseClassLateBinding());
}

TodDesignator::~TodDesignator() = default;

TodDesignatorItem *TodDesignator::AddItem(std::unique_ptr<TodDesignatorItem> Item)
{
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

TodDesignatorItem *TodDesignator::AddItem(TodCustomVariable *Ref)
{
    return AddItem(std::make_unique<TodDesignatorItem>(Ref));
}

void TodDesignator::InsertItem(int Index, std::unique_ptr<TodDesignatorItem> Item)
{
    // Index must lie between 0 and the item count; it is not checked. Kind and type stay as they
    // were until Finalize runs again.
    FItems.insert(FItems.begin() + Index, std::move(Item));
}

std::unique_ptr<TodDesignatorItem> TodDesignator::TakeLast()
{
    if (FItems.empty())
        return nullptr;
    std::unique_ptr<TodDesignatorItem> Result = std::move(FItems.back());
    FItems.pop_back();
    return Result;
}

void TodDesignator::Finalize()
{
    // Reset first, so an empty chain or one whose last step has no reference stays dkOther and
    // goes through Walk.
    FKind = dkOther;
    FRef1 = nullptr;
    FRef2 = nullptr;
    if (FItems.empty())
        return;
    TodCustomVariable *Last = FItems.back()->Ref();
    if (Last == nullptr)
        return;
    FTyp = Last->Typ();
    FTypeName = Last->TypeName();
    FIsReadOnly = Last->IsReadOnly();
    FRefItem = Last->RefItem();
    // A constructor call yields an object of the class named one step earlier: for TFoo.Create the
    // type name comes from TFoo. With a single step there is no such name and it stays empty.
    if (FTyp == fvtConstructor) {
        FTyp = fvtClass;
        FTypeName = FItems.size() >= 2 && FItems[FItems.size() - 2]->Ref() != nullptr
                        ? FItems[FItems.size() - 2]->Ref()->TypeName()
                        : QString();
    }
    TodCustomVariable *First = FItems.front()->Ref();
    if (FItems.size() == 1 && (dynamic_cast<TodVariable *>(First) != nullptr || dynamic_cast<TodParamItem *>(First) != nullptr)) {
        FKind = dkVariable;
        FRef1 = First;
    } else if (FItems.size() == 2 && dynamic_cast<TodStringVariable *>(First) != nullptr && FItems[1]->Count() > 0) {
        FKind = dkStringArray;
        FRef1 = FItems[1]->Items(0);
    } else if (FItems.size() == 1 && FItems.front()->FProc != nullptr && !First->IsMacro()) {
        // Macros are left out because Walk hands them the text of their arguments, while CallProc
        // passes values.
        FKind = dkCall;
    } else if (FItems.size() == 2 && dynamic_cast<TodVariable *>(First) != nullptr && First->Typ() == fvtArray
               && First->RefItem() != nullptr) {
        FKind = dkArray;
        FRef1 = First->RefItem();
        // FRef1 is the accessor for one element, and this item holds the index expressions that
        // become its parameters.
        FRef2 = FItems[1].get();
    }
}

void TodDesignator::Borrow(TodDesignator &ADesignator)
{
    // Only the owning pointers change hands, so the items keep their addresses and the copied
    // FRef1 and FRef2 stay valid. ADesignator is left with this object's former items.
    std::swap(FItems, ADesignator.FItems);
    FKind = ADesignator.FKind;
    FRef1 = ADesignator.FRef1;
    FRef2 = ADesignator.FRef2;
    FTyp = ADesignator.FTyp;
    FTypeName = ADesignator.FTypeName;
    FIsReadOnly = ADesignator.FIsReadOnly;
    FRefItem = ADesignator.FRefItem;
}

std::unique_ptr<TodDesignator> TodDesignator::MakeShortForm(std::unique_ptr<TodDesignator> ADesignator)
{
    // Kind is only meaningful after Finalize, so it has to run before the switch.
    ADesignator->Finalize();
    std::unique_ptr<TodDesignator> Result;
    switch (ADesignator->Kind()) {
    case dkVariable:
        Result = std::make_unique<TodVariableDesignator>(ADesignator->Program());
        break;
    case dkStringArray:
        Result = std::make_unique<TodStringDesignator>(ADesignator->Program());
        break;
    case dkArray:
        Result = std::make_unique<TodArrayDesignator>(ADesignator->Program());
        break;
    case dkCall:
        Result = std::make_unique<TodCallDesignator>(ADesignator->Program());
        break;
    default:
        return ADesignator;
    }
    Result->Borrow(*ADesignator);
    Result->SetSourcePos(ADesignator->SourcePos());
    Result->SetSourceUnit(ADesignator->SourceUnit());
    return Result;
}

void TodDesignator::Rebind()
{
    // Taking the source out of the field first makes this a single attempt: the next Walk finds it
    // null and does not compile again.
    std::unique_ptr<TodXMLItem> Xml = std::move(FLateBindingXmlSource);
    std::unique_ptr<TodScriptCompiler> Compiler = FProgram->CreateCompiler();
    if (Compiler == nullptr)
        throw Exception(odMessages().SIdUndeclared + QLatin1Char('\'') + Xml->Prop(QStringLiteral("text")) + QLatin1Char('\''));
    // If the compiler returns null, the present items are kept.
    std::unique_ptr<TodDesignator> Fresh = Compiler->DoDesignator(Xml.get(), FProgram);
    if (Fresh != nullptr)
        Borrow(*Fresh);
}

// For A.B := 5, step A is read, then B gets A as its context and receives 5. An empty chain
// returns Null and writes nothing.
Variant TodDesignator::Walk(bool Write, const Variant &NewValue)
{
    // Must come before the item count is taken, as rebinding replaces the whole chain.
    if (FLateBindingXmlSource != nullptr)
        Rebind();
    Variant Current = Variant::Null();
    TodCustomVariable *Previous = nullptr;
    const int Last = static_cast<int>(FItems.size()) - 1;
    for (int k = 0; k <= Last; ++k) {
        TodDesignatorItem &Step = *FItems[static_cast<size_t>(k)];
        TodCustomVariable *Ref = Step.FRef;
        if (Step.FNested != nullptr) {
            Current = Step.FNested->ReadValue();
            Previous = Ref;
            continue;
        }
        if (Step.FProc != nullptr && !Ref->IsMacro() && !(k == Last && Write)) {
            Current = CallProc(Step, k != Last || FNeedResult);
            Previous = Ref;
            continue;
        }
        // A procedure as the target of an assignment: its arguments are still read and written
        // back, and a re-entered procedure keeps the caller's locals.
        std::optional<LocalsGuard> Saved;
        // Held until the end of this pass of the loop, so the locals come back only after the var
        // parameters were copied out.
        if (Step.FProc != nullptr)
            Saved.emplace(*Step.FProc);
        const int ParamCount = Ref->ParamCount();
        // Surplus arguments are not read, and parameters without an argument are not written: with
        // 3 parameters and 2 arguments, the third is left alone.
        const int ArgCount = std::min(ParamCount, Step.Count());
        if (ParamCount > 0) {
            // All arguments first, then the parameters: a recursive call's arguments still see
            // the old parameter values.
            od_iinterpreter_dsgn::ValueBuffer Args(ArgCount);
            for (int i = 0; i < ArgCount; ++i) {
                TodCustomVariable *Arg = Step.Items(i);
                if (Ref->IsMacro()) {
                    auto *Expr = dynamic_cast<TodCustomExpression *>(Arg);
                    Args[i] = Variant(Expr != nullptr ? Expr->Source() : QString());
                } else {
                    Args[i] = Step.ArgumentValue(i);
                }
            }
            for (int i = 0; i < ArgCount; ++i)
                Ref->Params(i)->WriteValue(Args[i]);
        }
        // The helper needs its context before it is read or written. For the first step that is a
        // null reference and a Null value.
        if (Step.FHelper != nullptr)
            Step.FHelper->SetContext(Previous, Current, FProgram);
        if (k == Last && Write) {
            Ref->WriteValue(NewValue);
        } else {
            Ref->SetNeedResult(k != Last || FNeedResult);
            Current = Ref->ReadValue();
        }
        if (Step.FHasVarParams)
            for (int i = 0; i < ArgCount; ++i)
                if (Ref->Params(i)->IsVarParam())
                    Step.Items(i)->WriteValue(Ref->Params(i)->ReadValue());
        Previous = Ref;
    }
    return Current;
}

Variant TodDesignator::CallProc(TodDesignatorItem &Step, bool NeedResult)
{
    TodProcVariable &Proc = *Step.FProc;
    // Saved before the arguments are read: a var argument written back while one is read
    // belongs to the caller's state that the call gives back.
    const LocalsGuard Saved(Proc);
    const int ArgCount = std::min(Proc.ParamCount(), Step.Count());
    // A single argument is fully read before its parameter is written, so a local is enough and
    // the argument stack is not needed.
    if (ArgCount == 1) {
        const Variant Value = Step.ArgumentValue(0);
        Proc.Params(0)->WriteValue(Value);
    } else if (ArgCount > 1) {
        // All arguments first, then the parameters: a recursive call's arguments still see the
        // old parameter values.
        ArgumentFrame Args(Proc, ArgCount);
        for (int i = 0; i < ArgCount; ++i) {
            // Reading may run this same procedure and reallocate the argument stack, so the
            // reference to the cell is taken only afterwards.
            Variant Value = Step.ArgumentValue(i);
            Args[i] = std::move(Value);
        }
        for (int i = 0; i < ArgCount; ++i)
            Proc.Params(i)->WriteValue(Args[i]);
    }
    // Set after the arguments are read: in F(F(1)) the inner call sets this flag on the same
    // object and would overwrite the outer one's choice.
    Proc.SetNeedResult(NeedResult);
    Variant Result = Proc.RunInPlace();
    // Copied back from left to right while the parameters still hold this call's values. If one
    // variable is passed for two var parameters, the later one wins.
    if (Step.FHasVarParams)
        for (int i = 0; i < ArgCount; ++i)
            if (Proc.Params(i)->IsVarParam())
                Step.Items(i)->WriteValue(Proc.Params(i)->ReadValue());
    return Result;
}

Variant TodDesignator::ReadValue()
{
    // The empty Variant is a placeholder; Walk uses NewValue only when writing.
    return Walk(false, Variant());
}

void TodDesignator::WriteValue(const Variant &Value)
{
    Walk(true, Value);
}

// ---------------------------------------------------------------------------------------------
// Short forms

Variant TodCallDesignator::ReadValue()
{
    return CallProc(*FItems.front(), FNeedResult);
}

Variant TodVariableDesignator::ReadValue()
{
    return FRef1->ReadValue();
}

void TodVariableDesignator::WriteValue(const Variant &Value)
{
    FRef1->WriteValue(Value);
}

int TodStringDesignator::Index() const
{
    return FRef1->ReadValue().AsInteger();
}

Variant TodStringDesignator::ReadValue()
{
    auto *Var = static_cast<TodStringVariable *>(FItems.front()->Ref());
    // A reference, so if evaluating the index changes the string, the check and the read below see
    // the new text.
    const QString &Text = Var->Str();
    const int I = Index();
    // Script indexes start at 1: for 'abc' the range is 1 to 3, and 3 reads position 2. An empty
    // string has no valid index.
    if (I < 1 || I > Text.size())
        throw ERangeError(QStringLiteral("Range check error"));
    return Variant(QString(Text.at(I - 1)));
}

void TodStringDesignator::WriteValue(const Variant &Value)
{
    auto *Var = static_cast<TodStringVariable *>(FItems.front()->Ref());
    QString &Text = Var->Str();
    const int I = Index();
    const QString New = Value.AsString();
    // An empty value has no character to store, so it raises the same error and the string stays
    // unchanged.
    if (I < 1 || I > Text.size() || New.isEmpty())
        throw ERangeError(QStringLiteral("Range check error"));
    // Only the first character is used: writing 'xyz' to index 2 of 'abc' gives 'axc'.
    Text[I - 1] = New.at(0);
}

// Has to run before each access, because the accessor keeps its context and indexes in its own
// state.
void TodArrayDesignator::PrepareAccessor()
{
    TodCustomVariable *ArrayVar = FItems.front()->Ref();
    if (auto *Helper = dynamic_cast<TodCustomHelper *>(FRef1))
        Helper->SetContext(ArrayVar, Variant::Null(), FProgram);
    const int Count = std::min(FRef1->ParamCount(), FRef2->Count());
    od_iinterpreter_dsgn::ValueBuffer Args(Count);
    // Indexes are all read before the first is stored, since one may use the same accessor. In
    // M[1, M[2, 3]], storing 1 at once would let the inner read replace it with 2.
    for (int i = 0; i < Count; ++i)
        Args[i] = FRef2->ArgumentValue(i);
    for (int i = 0; i < Count; ++i)
        FRef1->Params(i)->WriteValue(Args[i]);
}

Variant TodArrayDesignator::ReadValue()
{
    PrepareAccessor();
    return FRef1->ReadValue();
}

void TodArrayDesignator::WriteValue(const Variant &Value)
{
    PrepareAccessor();
    FRef1->WriteValue(Value);
}

// ---------------------------------------------------------------------------------------------
// TodSetExpression

Variant TodSetExpression::ReadValue()
{
    std::vector<Variant> Values;
    Values.reserve(FItems.size());
    // A null item stands for the range sign and becomes a Null cell, so 1, 3..5 gives the four
    // cells 1, 3, Null, 5.
    for (const auto &Item : FItems)
        Values.push_back(Item != nullptr ? Item->ReadValue() : Variant::Null());
    return VarArrayOf(Values);
}

// Items are read one by one up to the first match. Testing 4 against 1, 3..5 fails on 1, then
// finds 3 <= 4 <= 5. An empty set, or a range such as 5..3, matches nothing.
bool TodSetExpression::Check(const Variant &Value)
{
    const size_t Count = FItems.size();
    for (size_t i = 0; i < Count; ++i) {
        if (FItems[i] == nullptr)
            continue;
        if (i + 2 < Count && FItems[i + 1] == nullptr && FItems[i + 2] != nullptr) {
            if (FItems[i]->ReadValue() <= Value && Value <= FItems[i + 2]->ReadValue())
                return true;
            // Together with the loop's own step this passes the range sign and the upper bound,
            // which was already compared.
            i += 2;
        } else if (Value == FItems[i]->ReadValue()) {
            return true;
        }
    }
    return false;
}
