#pragma once
// Event adapters: how a script procedure handles an event of a host object.
//
// A script assigns a procedure, by name, to an event member (TodEventHelper). The member makes
// an adapter of the event's class for the object and the procedure, hands it to the item table
// of the script that holds the procedure (which owns it from then on; binding the same event
// again frees the adapter it replaces) and sets the object's event property, by name through the
// reflection registry, to the adapter's typed handler. When the host fires the event, the
// adapter copies the event's arguments into the procedure's parameters (objects as object
// references, sets of shift states as the integer of their low eight bits, characters as
// one-character texts), runs it and copies var arguments back.
//
// The handler bound into the host object holds only the adapter's life record: an event fired
// after the adapter (or its procedure) was freed does nothing. A procedure that is already
// running is not entered again; var arguments are then copied back from the parameters as
// they are. A handler that raises passes the exception to the host's event dispatch, which
// must catch it before it reaches the Qt event loop.
#include "ControlEvents.h"
#include "od_iinterpreter_helpers.h"

#include <any>

class TodCustomEvent : public TodObject
{
public:
    TodCustomEvent(TPersistent *AObject, TodProcVariable *AHandler);
    ~TodCustomEvent() override;

    // The typed handler, as the event property takes it (a std::function in a std::any).
    virtual std::any GetMethod() = 0;

    // Nil once freed.
    TodProcVariable *Handler() const;
    TPersistent *Instance() const;
    // The event property the adapter was installed on.
    const QString &EventName() const { return FEventName; }
    void SetEventName(const QString &Value) { FEventName = Value; }
    // True while the adapter passes an event on.
    bool Firing() const { return FFiring; }

    // Assigns the arguments to the procedure's parameters, as many as it declares, and runs
    // it, unless it is running already.
    void InvokeHandler(const std::vector<Variant> &Args);
    // The procedure's parameter Index after the call; false when it has none there (the var
    // argument then keeps its value).
    bool HandlerParam(int Index, Variant &Value) const;

protected:
    // The typed function bound to Fn of the adapter; it does nothing once the adapter is gone.
    template <typename Adapter, typename... Args>
    std::function<void(Args...)> Bind(void (Adapter::*Fn)(Args...))
    {
        return [Record = this->Life(), Fn](Args... A) {
            if (auto *Self = dynamic_cast<Adapter *>(Record->Object))
                (Self->*Fn)(std::forward<Args>(A)...);
        };
    }
    // An object argument as scripts see it.
    static Variant ObjectArg(TObject *Sender);

private:
    std::shared_ptr<TObjectLife> FInstanceLife;
    std::shared_ptr<TObjectLife> FHandlerLife;
    QString FEventName;
    bool FFiring = false;
};

// The adapter class of T, as event members take it.
template <typename T>
std::unique_ptr<TodCustomEvent> CreateEventAdapter(TPersistent *AObject, TodProcVariable *AHandler)
{
    return std::make_unique<T>(AObject, AHandler);
}

// Sender.
class TodNotifyEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender);
};

// Sender, Button (mbLeft 0, mbRight 1, mbMiddle 2), Shift, X, Y.
class TodMouseEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};

// Sender, Shift, X, Y.
class TodMouseMoveEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, TShiftState Shift, int X, int Y);
};

// Sender, var Key (integer), Shift.
class TodKeyEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, std::uint16_t &Key, TShiftState Shift);
};

// Sender, var Key (a one-character text; an empty text gives the character 0).
class TodKeyPressEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, QChar &Key);
};

// Sender, var Action (caNone 0, caHide 1, caFree 2, caMinimize 3).
class TodCloseEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, TCloseAction &Action);
};

// Sender, var CanClose.
class TodCloseQueryEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, bool &CanClose);
};

// Sender, var NewWidth, var NewHeight, var Resize.
class TodCanResizeEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TObject *Sender, int &NewWidth, int &NewHeight, bool &Resize);
};
