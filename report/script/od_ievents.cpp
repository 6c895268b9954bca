/*
 * Connects host events to script procedures. TodEventHelper::WriteValue looks the procedure up by
 * name, creates an adapter and installs the function from its GetMethod in the object's event
 * property. A fired event enters the adapter's DoEvent, which packs the arguments for
 * InvokeHandler and then reads changed var arguments back through HandlerParam. Adapters hold life
 * records of the object and the procedure instead of bare pointers, so either may be freed first.
 */
#include "od_ievents.h"

#include "Components.h"
#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iinterpreter.h"

// ---------------------------------------------------------------------------------------------
// TodCustomEvent

TodCustomEvent::TodCustomEvent(TPersistent *AObject, TodProcVariable *AHandler)
    : FInstanceLife(AObject != nullptr ? AObject->Life() : nullptr)
    , FHandlerLife(AHandler != nullptr ? AHandler->Life() : nullptr)
{
}

TodCustomEvent::~TodCustomEvent() = default;

// The record outlives the procedure, so it can still be asked after the procedure is freed. A null
// handler given to the constructor also yields null here.
TodProcVariable *TodCustomEvent::Handler() const
{
    return FHandlerLife != nullptr ? dynamic_cast<TodProcVariable *>(FHandlerLife->Object) : nullptr;
}

TPersistent *TodCustomEvent::Instance() const
{
    return FInstanceLife != nullptr ? dynamic_cast<TPersistent *>(FInstanceLife->Object) : nullptr;
}

// Scripts hold tracked objects only; for another kind of sender the cast passes null to
// FromObject.
Variant TodCustomEvent::ObjectArg(TObject *Sender)
{
    return Variant::FromObject(dynamic_cast<TTrackedObject *>(Sender));
}

void TodCustomEvent::InvokeHandler(const std::vector<Variant> &Args)
{
    TodProcVariable *Proc = Handler();
    if (Proc == nullptr || Proc->Executing())
        return;
    // The destructor clears the flag even when the handler raises. A flag left set would keep
    // FreeReplacedAdapters from ever freeing this adapter.
    struct FiringGuard
    {
        bool &Flag;
        ~FiringGuard() { Flag = false; }
    } Guard{FFiring};
    FFiring = true;
    // A procedure may declare fewer parameters than the event has: with two declared for a
    // five-argument mouse event, only Sender and Button are assigned. Surplus parameters keep
    // their former values.
    const int Count = std::min(Proc->ParamCount(), static_cast<int>(Args.size()));
    for (int i = 0; i < Count; ++i)
        Proc->Params(i)->WriteValue(Args[static_cast<size_t>(i)]);
    // Reading a procedure's value is what runs it; the result is dropped.
    Proc->ReadValue();
}

// Index counts from 0 with Sender at 0, so the var arguments of the events below start at 1.
bool TodCustomEvent::HandlerParam(int Index, Variant &Value) const
{
    TodProcVariable *Proc = Handler();
    if (Proc == nullptr || Index >= Proc->ParamCount())
        return false;
    Value = Proc->Params(Index)->ReadValue();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Adapters of the standard control events

namespace od_ievents {

Variant ShiftArg(TShiftState Shift)
{
    return Variant(static_cast<std::int32_t>(Shift.ToInt() & 0xFF));
}

} // namespace od_ievents

std::any TodNotifyEvent::GetMethod()
{
    return std::any(TNotifyEvent(Bind(&TodNotifyEvent::DoEvent)));
}

void TodNotifyEvent::DoEvent(TObject *Sender)
{
    InvokeHandler({ObjectArg(Sender)});
}

std::any TodMouseEvent::GetMethod()
{
    return std::any(TMouseEvent(Bind(&TodMouseEvent::DoEvent)));
}

void TodMouseEvent::DoEvent(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    InvokeHandler({ObjectArg(Sender), Variant(static_cast<std::int32_t>(Button)), od_ievents::ShiftArg(Shift), Variant(X), Variant(Y)});
}

std::any TodMouseMoveEvent::GetMethod()
{
    return std::any(TMouseMoveEvent(Bind(&TodMouseMoveEvent::DoEvent)));
}

void TodMouseMoveEvent::DoEvent(TObject *Sender, TShiftState Shift, int X, int Y)
{
    InvokeHandler({ObjectArg(Sender), od_ievents::ShiftArg(Shift), Variant(X), Variant(Y)});
}

std::any TodKeyEvent::GetMethod()
{
    return std::any(TKeyEvent(Bind(&TodKeyEvent::DoEvent)));
}

void TodKeyEvent::DoEvent(TObject *Sender, std::uint16_t &Key, TShiftState Shift)
{
    InvokeHandler({ObjectArg(Sender), Variant(static_cast<std::int32_t>(Key)), od_ievents::ShiftArg(Shift)});
    Variant Value;
    // False when the procedure declares only Sender or is gone by now; Key then stays as the host
    // passed it.
    if (HandlerParam(1, Value))
        Key = static_cast<std::uint16_t>(Value.AsInteger());
}

std::any TodKeyPressEvent::GetMethod()
{
    return std::any(TKeyPressEvent(Bind(&TodKeyPressEvent::DoEvent)));
}

void TodKeyPressEvent::DoEvent(TObject *Sender, QChar &Key)
{
    InvokeHandler({ObjectArg(Sender), Variant(QString(Key))});
    Variant Value;
    if (HandlerParam(1, Value)) {
        // Only the first character counts, so "ab" gives the key a.
        const QString Text = Value.AsString();
        Key = Text.isEmpty() ? QChar(0) : Text.front();
    }
}

std::any TodCloseEvent::GetMethod()
{
    return std::any(TCloseEvent(Bind(&TodCloseEvent::DoEvent)));
}

void TodCloseEvent::DoEvent(TObject *Sender, TCloseAction &Action)
{
    InvokeHandler({ObjectArg(Sender), Variant(static_cast<std::int32_t>(Action))});
    Variant Value;
    if (HandlerParam(1, Value))
        Action = static_cast<TCloseAction>(Value.AsInteger());
}

std::any TodCloseQueryEvent::GetMethod()
{
    return std::any(TCloseQueryEvent(Bind(&TodCloseQueryEvent::DoEvent)));
}

void TodCloseQueryEvent::DoEvent(TObject *Sender, bool &CanClose)
{
    InvokeHandler({ObjectArg(Sender), Variant(CanClose)});
    Variant Value;
    if (HandlerParam(1, Value))
        CanClose = Value.AsBoolean();
}

std::any TodCanResizeEvent::GetMethod()
{
    return std::any(TCanResizeEvent(Bind(&TodCanResizeEvent::DoEvent)));
}

// Each var argument is fetched on its own, so a procedure declared with Sender and NewWidth alone
// can change the width, while the height and Resize keep the host's values.
void TodCanResizeEvent::DoEvent(TObject *Sender, int &NewWidth, int &NewHeight, bool &Resize)
{
    InvokeHandler({ObjectArg(Sender), Variant(NewWidth), Variant(NewHeight), Variant(Resize)});
    Variant Value;
    if (HandlerParam(1, Value))
        NewWidth = Value.AsInteger();
    if (HandlerParam(2, Value))
        NewHeight = Value.AsInteger();
    if (HandlerParam(3, Value))
        Resize = Value.AsBoolean();
}

// ---------------------------------------------------------------------------------------------
// TodEventHelper

TodEventHelper::TodEventHelper(const QString &AName, const TClassInfo *AClassRef, TodEventClass AEvent)
    : TodCustomHelper(AName, fvtString, QString())
    , FClassRef(AClassRef)
    , FEvent(AEvent)
{
}

// An event has no readable value, so a script that reads the member gets an empty text.
Variant TodEventHelper::ReadValue()
{
    return Variant(QString());
}

QString TodEventHelper::MemberText() const
{
    return QStringLiteral("event ") + FName;
}

namespace od_ievents {

// Frees the adapters that served the same event of the same object (the new binding replaces
// them in the event property) and those whose object is gone, in the script and its parents, so
// that binding an event again and again does not pile adapters up. An adapter passing an event
// on right now stays until the next time.
void FreeReplacedAdapters(TodScript *Script, const TPersistent *Obj, const QString &EventName)
{
    for (; Script != nullptr; Script = Script->Parent()) {
        // Collected first and removed afterwards, because removing inside the index loop would
        // shift the items still to be visited.
        std::vector<TodObject *> Replaced;
        for (int i = 0; i < Script->Count(); ++i) {
            auto *Adapter = dynamic_cast<TodCustomEvent *>(Script->Objects(i));
            if (Adapter == nullptr || Adapter->Firing())
                continue;
            const TPersistent *Bound = Adapter->Instance();
            if (Bound == nullptr || (Bound == Obj && Adapter->EventName().compare(EventName, Qt::CaseInsensitive) == 0))
                Replaced.push_back(Adapter);
        }
        for (TodObject *Adapter : Replaced)
            Script->Remove(Adapter);
    }
}

} // namespace od_ievents

void TodEventHelper::WriteValue(const Variant &Value)
{
    auto *Obj = dynamic_cast<TPersistent *>(Instance());
    if (Obj == nullptr || FProgram == nullptr)
        return;
    const TPropInfo &Prop = GetPropInfoOrRaise(*Obj, FName);
    const QString Text = Value.AsString();
    // A value that reads as 0 unbinds the event: the property gets an empty std::any before the
    // adapters that served it are freed.
    if (Text == QLatin1String("0")) {
        SetMethodProp(*Obj, Prop, std::any());
        od_ievents::FreeReplacedAdapters(FProgram, Obj, Prop.Name);
        return;
    }
    auto *Proc = dynamic_cast<TodProcVariable *>(FProgram->Find(Text));
    if (Proc == nullptr || FEvent == nullptr)
        throw Exception(odMessages().SEventError);
    // The adapter lives with the script that holds the procedure: both go when it is cleared.
    TodScript *Owner = FProgram;
    // Walks outward to the script whose own table holds Proc; if none does, FProgram stays the
    // owner.
    for (TodScript *Script = FProgram; Script != nullptr; Script = Script->Parent()) {
        if (Script->FindLocal(Text) == Proc) {
            Owner = Script;
            break;
        }
    }
    std::unique_ptr<TodCustomEvent> Adapter = FEvent(Obj, Proc);
    Adapter->SetEventName(Prop.Name);
    SetMethodProp(*Obj, Prop, Adapter->GetMethod());
    // Runs after the property has the new handler and before the new adapter joins the table.
    // Added earlier, the adapter would match its own object and event name and be freed at once.
    od_ievents::FreeReplacedAdapters(FProgram, Obj, Prop.Name);
    Owner->Add(QString(), std::move(Adapter));
}
