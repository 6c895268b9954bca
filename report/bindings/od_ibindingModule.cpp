/*
 * Connects script calls to C++ handlers and keeps the objects that scripts construct. The helpers
 * for constructors, methods, properties and functions give the script a callback and record the
 * member's id under its class and upper-cased name. A call then reaches Perform either through
 * that callback, with the id already bound, or through the Handle methods, which look the id up in
 * Dispatch. Both ways pack the call into a TodCall, from which Perform reads the instance,
 * arguments and written value. Constructed objects go into one store per script, shared by that
 * script's binding modules.
 */
#include "od_ibindingModule.h"

#include "Components.h"
#include "qvxClass.h"

// ---------------------------------------------------------------------------------------------
// TodScriptObjects

TodScriptObjects::~TodScriptObjects()
{
    // What the script left behind and nobody else owns.
    auto Objects = std::move(FObjects);
    // The loop runs over the moved-out map, so an object whose destructor reaches back into this
    // store finds it empty and cannot disturb the iteration.
    for (auto &[Key, Ref] : Objects) {
        TPersistent *Object = Ref.Get();
        // An object freed earlier, by other code or by a delete in this loop, reads as nil through
        // its tracked reference.
        if (Object == nullptr)
            continue;
        // An owner, or below a parent, frees the object itself; deleting it here too would free it
        // twice.
        if (auto *Component = dynamic_cast<TComponent *>(Object); Component != nullptr && Component->Owner() != nullptr)
            continue;
        if (auto *View = dynamic_cast<TqvxComponent *>(Object); View != nullptr && View->Parent() != nullptr)
            continue;
        delete Object;
    }
}

TodScriptObjects &TodScriptObjects::Of(TodScript *AScript)
{
    for (int i = 0; i < AScript->Count(); ++i)
        if (auto *Store = dynamic_cast<TodScriptObjects *>(AScript->Objects(i)))
            return *Store;
    // The script takes ownership of the new store, and later calls find it in the loop above, so a
    // script keeps a single one.
    return *static_cast<TodScriptObjects *>(AScript->Add(QString(), std::make_unique<TodScriptObjects>(AScript)));
}

TPersistent *TodScriptObjects::Adopt(std::unique_ptr<TPersistent> Object)
{
    TPersistent *Result = Object.release();
    // A freed object's entry stays in the map, and a new object may get the same address.
    // Assigning replaces that dead reference, where a plain insert would keep it.
    if (Result != nullptr)
        FObjects.insert_or_assign(Result, TTracked<TPersistent>(Result));
    return Result;
}

bool TodScriptObjects::Owns(const TPersistent *Object) const
{
    // The address alone proves nothing, since the entry may belong to a freed object; the tracked
    // reference must still yield this very object. Nil is never stored, so it is never owned.
    const auto It = FObjects.find(Object);
    return It != FObjects.end() && It->second.Get() == Object;
}

bool TodScriptObjects::Release(TPersistent *Object)
{
    // Take removes the entry first, then Owned deletes the object on leaving this method.
    std::unique_ptr<TPersistent> Owned = Take(Object);
    return Owned != nullptr;
}

std::unique_ptr<TPersistent> TodScriptObjects::Take(TPersistent *Object)
{
    if (!Owns(Object))
        return nullptr;
    // Without the erase, the store's destructor could still delete an object that now belongs to
    // the caller.
    FObjects.erase(Object);
    return std::unique_ptr<TPersistent>(Object);
}

// ---------------------------------------------------------------------------------------------
// TodBindingModule::TodCall

Variant TodBindingModule::TodCall::Arg(int Index) const
{
    return Caller != nullptr ? Caller->GetVParam(Index) : Variant::Null();
}

Variant TodBindingModule::TodCall::Value() const
{
    if (Written != nullptr)
        return *Written;
    // Parameters count from 0, so the value sits just past the indices: with one index, the index
    // is parameter 0 and the value parameter 1.
    return Caller != nullptr ? Caller->GetVParam(Caller->ParamCount()) : Variant::Null();
}

void TodBindingModule::TodCall::SetArg(int Index, const Variant &Value) const
{
    if (Caller != nullptr)
        Caller->SetVParam(Index, Value);
}

// ---------------------------------------------------------------------------------------------
// TodBindingModule

TodBindingModule::TodBindingModule(TodScript *AScript)
    : TodRTTIModule(AScript)
    , FMade(&TodScriptObjects::Of(AScript))
{
}

TTrackedObject *TodBindingModule::ArgObject(const TodCall &Call, int Index)
{
    return ValueObject(Call, Call.Arg(Index), QStringLiteral("argument %1").arg(Index + 1));
}

// Turns a script value into an object pointer. Empty, Null and the ordinal 0 all mean nil and give
// nullptr, leaving the caller to accept or refuse it; any other non-object, such as 5, raises an
// error.
TTrackedObject *TodBindingModule::ValueObject(const TodCall &Call, const Variant &Given, const QString &What)
{
    const Variant Value = Given.Deref();
    if (Value.IsEmptyOrNull())
        return nullptr;
    if (!Value.IsObject()) {
        if (Value.IsOrdinal() && Value.AsInt64() == 0)
            return nullptr;
        throw EodBindingError(QStringLiteral("%1: %2 is not an object").arg(Call.Member, What));
    }
    // This test must come before AsObject, so that a reference to a freed object ends in a script
    // error and not in a dangling pointer.
    if (!Value.IsObjectAlive())
        throw EodBindingError(QStringLiteral("%1: %2 refers to an object that was freed").arg(Call.Member, What));
    return Value.AsObject();
}

void TodBindingModule::NilError(const TodCall &Call, const QString &What)
{
    throw EodBindingError(QStringLiteral("%1: %2 is nil").arg(Call.Member, What));
}

void TodBindingModule::ClassError(const TodCall &Call, const QString &What, const TTrackedObject *Object)
{
    const auto *Persistent = dynamic_cast<const TPersistent *>(Object);
    const QString Name = Persistent != nullptr ? Persistent->ClassName() : QStringLiteral("an object");
    throw EodBindingError(QStringLiteral("%1: %2 is a %3, which does not serve it").arg(Call.Member, What, Name));
}

Variant TodBindingModule::Adopt(std::unique_ptr<TPersistent> Object)
{
    return Variant::FromObject(FMade->Adopt(std::move(Object)));
}

void TodBindingModule::Record(const TClassInfo *AClass, const QString &UpperName, int Id)
{
    FIds.insert(qMakePair(AClass, UpperName), Id);
}

// Name must already be upper-cased, as the ids were recorded that way. An unregistered name raises
// nothing and returns 0.
Variant TodBindingModule::Dispatch(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &Name,
                                   TodMethodHelper *Caller, const Variant *Written)
{
    const auto It = FIds.constFind(qMakePair(ClassType, Name));
    if (It == FIds.cend())
        return Variant(0);
    TodCall Call;
    Call.Instance = Instance;
    Call.Caller = Caller;
    Call.Written = Written;
    // A plain property write is known by its Written pointer, an indexed one by its name's suffix,
    // as its value travels among the caller's parameters.
    Call.IsSet = Written != nullptr || Name.endsWith(QLatin1String(".SET"));
    // Member is only a view of Name, so a TodCall must not be kept after the call ends.
    Call.Member = Name;
    return Perform(*It, Call);
}

Variant TodBindingModule::HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                                           TodMethodHelper *Caller)
{
    return Dispatch(Instance, ClassType, MethodName, Caller, nullptr);
}

Variant TodBindingModule::HandlePropertyGet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName)
{
    return Dispatch(Instance, ClassType, PropName, nullptr, nullptr);
}

void TodBindingModule::HandlePropertySet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName,
                                         const Variant &Value)
{
    Dispatch(Instance, ClassType, PropName, nullptr, &Value);
}

namespace {

// The member's callback: the id travels with it, so a call goes straight to its branch.
TodCallMethodNewEvent MethodEvent(std::function<Variant(int, const TodBindingModule::TodCall &)> Perform, int Id)
{
    // Perform is moved into the closure because the script calls it long after this function has
    // returned.
    return [Perform = std::move(Perform), Id](TTrackedObject *Instance, const TClassInfo *, const QString &Name,
                                              TodMethodHelper *Caller) {
        TodBindingModule::TodCall Call;
        Call.Instance = Instance;
        Call.Caller = Caller;
        Call.IsSet = Name.endsWith(QLatin1String(".SET"));
        Call.Member = Name;
        return Perform(Id, Call);
    };
}

} // namespace

TodClassVariable *TodBindingModule::Class(const TClassInfo &AClass, const QString &Ancestor)
{
    return Script()->AddClass(&AClass, Ancestor);
}

void TodBindingModule::Ctor(TodClassVariable *C, const QString &Syntax, int Id)
{
    if (C == nullptr)
        return;
    // The callback captures this, so the module must outlive any use of the members it registered.
    TodMethodHelper *M = C->AddConstructor(Syntax, MethodEvent([this](int I, const TodCall &Call) { return Perform(I, Call); }, Id));
    Record(C->ClassRef(), M->UppercaseName(), Id);
}

void TodBindingModule::Method(TodClassVariable *C, const QString &Syntax, int Id)
{
    if (C == nullptr)
        return;
    TodMethodHelper *M = C->AddMethod(Syntax, MethodEvent([this](int I, const TodCall &Call) { return Perform(I, Call); }, Id));
    Record(C->ClassRef(), M->UppercaseName(), Id);
}

void TodBindingModule::Prop(TodClassVariable *C, const QString &Name, const QString &Typ, int Id, bool Writable)
{
    if (C == nullptr)
        return;
    const TodGetValueNewEvent Get = [this, Id](TTrackedObject *Instance, const TClassInfo *, const QString &PropName,
                                              TodPropertyHelper *) {
        TodCall Call;
        Call.Instance = Instance;
        Call.Member = PropName;
        return Perform(Id, Call);
    };
    // Set stays empty for a read-only property. Otherwise reading and writing share one id, and
    // Perform tells them apart by IsSet.
    TodSetValueNewEvent Set;
    if (Writable)
        Set = [this, Id](TTrackedObject *Instance, const TClassInfo *, const QString &PropName, const Variant &Value,
                         TodPropertyHelper *) {
            TodCall Call;
            Call.Instance = Instance;
            Call.Written = &Value;
            Call.IsSet = true;
            Call.Member = PropName;
            Perform(Id, Call);
        };
    TodPropertyHelper *P = C->AddPropertyEx(Name, Typ, Get, Set);
    Record(C->ClassRef(), P->UppercaseName(), Id);
}

void TodBindingModule::IndexProp(TodClassVariable *C, const QString &Name, const QString &Params, const QString &Typ, int Id,
                                 bool ReadOnly, bool Default)
{
    if (C == nullptr)
        return;
    const TodCallMethodNewEvent Event = MethodEvent([this](int I, const TodCall &Call) { return Perform(I, Call); }, Id);
    TodMethodHelper *M = Default ? C->AddDefaultProperty(Name, Params, Typ, Event, ReadOnly)
                                 : C->AddIndexProperty(Name, Params, Typ, Event, ReadOnly);
    // One event serves both directions, so both suffixed names lead to the same id: an indexed
    // property Items is recorded as ITEMS.GET and ITEMS.SET.
    Record(C->ClassRef(), M->UppercaseName() + QStringLiteral(".GET"), Id);
    Record(C->ClassRef(), M->UppercaseName() + QStringLiteral(".SET"), Id);
}

void TodBindingModule::Event(TodClassVariable *C, const QString &Name, TodEventClass Adapter)
{
    if (C != nullptr)
        C->AddEvent(Name, Adapter);
}

void TodBindingModule::Func(const QString &Syntax, int Id, const QString &Category)
{
    Script()->AddMethod(Syntax, MethodEvent([this](int I, const TodCall &Call) { return Perform(I, Call); }, Id), Category);
    // The function's name: the word after "function" or "procedure", up to "(" , ":" or a blank.
    const QString Text = Syntax.trimmed();
    // For "function Max(A: Integer)" the blank is at 8, so Start is 9; End stops at the bracket,
    // 12, and the name recorded is MAX. Text without a blank is read from its first character.
    qsizetype Start = Text.indexOf(QLatin1Char(' '));
    Start = Start < 0 ? 0 : Start + 1;
    qsizetype End = Start;
    while (End < Text.size() && (Text.at(End).isLetterOrNumber() || Text.at(End) == QLatin1Char('_')))
        ++End;
    // A global function has no class, so its id is found under a nil class reference.
    Record(nullptr, Text.mid(Start, End - Start).toUpper(), Id);
}
