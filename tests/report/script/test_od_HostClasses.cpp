/*
 * Binds a few host classes to a script and serves the calls made to their members. The constructor
 * registers enums, classes, members and events, and the callback given with a member decides which
 * of the four handlers later receives it. Each handler first logs the call in a shared list, then
 * selects the work by class and upper-cased name; the value-returning ones answer 0 when nothing
 * matches. Objects created without an owner are kept in FMade, so the pointers handed to the
 * script stay valid as long as the module lives.
 */
#include "test_od_HostClasses.h"

namespace odtest {

// A function-local static, created on first use and shared by all instances of the module. It
// outlasts a single test, so the fixture clears it during set-up. The logged instance pointers do
// not keep their objects alive and are fit for comparing, not for following.
std::vector<TOdCall> &TOdTestFunctions::Calls()
{
    static std::vector<TOdCall> List;
    return List;
}

TOdTestFunctions::TOdTestFunctions(TodScript *AScript)
    : TodRTTIModule(AScript)
{
    TodScript *S = AScript;
    // The callback form that gets its arguments as one Variant array instead of a helper object.
    // It captures this, so the module must live as long as the script can call members registered
    // with it.
    const TodCallMethodEvent Old = [this](TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, Variant &Params) {
        return CallOld(Instance, ClassType, MethodName, Params);
    };
    S->AddEnum(QStringLiteral("TOdAlign"), QStringLiteral("odalNone, odalTop, odalClient"));
    S->AddEnumSet(QStringLiteral("TOdAnchors"), QStringLiteral("odakLeft, odakTop, odakRight"));
    // Classes go in base first, so the ancestor named by each later AddClass is already
    // registered.
    S->AddClass(&TPersistent::StaticClassInfo(), QString());
    if (TodClassVariable *C = S->AddClass(&TComponent::StaticClassInfo(), QStringLiteral("TPersistent"))) {
        C->AddConstructor(QStringLiteral("constructor Create(AOwner: TComponent)"), MethodCallEvent());
        C->AddMethod(QStringLiteral("function GetNamePath: String"), MethodCallEvent());
    }
    if (TodClassVariable *C = S->AddClass(&TOdTestControl::StaticClassInfo(), QStringLiteral("TComponent"))) {
        C->AddMethod(QStringLiteral("procedure Click"), MethodCallEvent());
        // Only a getter is passed here, while Tagged below passes a setter as well.
        C->AddProperty(QStringLiteral("CaptionLength"), QStringLiteral("Integer"), PropertyGetEvent());
        C->AddProperty(QStringLiteral("Tagged"), QStringLiteral("Boolean"), PropertyGetEvent(), PropertySetEvent());
        // Published under the same name: the published property answers.
        C->AddProperty(QStringLiteral("Caption"), QStringLiteral("Integer"), PropertyGetEvent());
        // What is registered is a function that creates the adapter, and its type has to fit the
        // event's signature: a key press needs TodKeyPressEvent, not TodKeyEvent.
        C->AddEvent(QStringLiteral("OnClick"), &CreateEventAdapter<TodNotifyEvent>);
        C->AddEvent(QStringLiteral("OnMouseDown"), &CreateEventAdapter<TodMouseEvent>);
        C->AddEvent(QStringLiteral("OnMouseMove"), &CreateEventAdapter<TodMouseMoveEvent>);
        C->AddEvent(QStringLiteral("OnKeyDown"), &CreateEventAdapter<TodKeyEvent>);
        C->AddEvent(QStringLiteral("OnKeyPress"), &CreateEventAdapter<TodKeyPressEvent>);
        C->AddEvent(QStringLiteral("OnCanResize"), &CreateEventAdapter<TodCanResizeEvent>);
    }
    S->AddClass(&TOdTestButton::StaticClassInfo(), QStringLiteral("TOdTestControl"));
    if (TodClassVariable *C = S->AddClass(&TForm::StaticClassInfo(), QStringLiteral("TComponent"))) {
        C->AddEvent(QStringLiteral("OnClose"), &CreateEventAdapter<TodCloseEvent>);
        C->AddEvent(QStringLiteral("OnCloseQuery"), &CreateEventAdapter<TodCloseQueryEvent>);
    }
    if (TodClassVariable *C = S->AddClass(&TOdTestList::StaticClassInfo(), QStringLiteral("TPersistent"))) {
        C->AddConstructor(QStringLiteral("constructor Create"), MethodCallEvent());
        C->AddMethod(QStringLiteral("function Add(const S: string): Integer"), MethodCallEvent());
        C->AddProperty(QStringLiteral("Count"), QStringLiteral("Integer"), PropertyGetEvent());
        // One callback serves both directions; the handler tells them apart by the suffix,
        // STRINGS.GET or STRINGS.SET.
        C->AddDefaultProperty(QStringLiteral("Strings"), QStringLiteral("Integer"), QStringLiteral("String"), MethodCallEvent());
        // Sent through the array form, so reads and writes of Values arrive in CallOld, unlike
        // those of Strings and Cells.
        C->AddIndexProperty(QStringLiteral("Values"), QStringLiteral("String"), QStringLiteral("String"), Old);
        C->AddIndexProperty(QStringLiteral("Cells"), QStringLiteral("Integer, Integer"), QStringLiteral("String"), MethodCallEvent(), true);
        C->AddMethod(QStringLiteral("procedure Swap(var A, B: Variant)"), Old);
        // Registered with an empty callback, so it has no handler here and leaves no entry in the
        // log.
        C->AddMethod(QStringLiteral("procedure Nothing"), TodCallMethodNewEvent());
    }
    // Belongs to no class, so its handler sees a null ClassType.
    S->AddMethod(QStringLiteral("function Twice(x: Integer): Integer"), MethodCallEvent(), QStringLiteral("ctOther"));
    S->AddConst(QStringLiteral("Answer"), QStringLiteral("Integer"), Variant(42));
    // Repeats a name already taken, with a different value, so a test can tell from 42 or 43 which
    // registration the script uses.
    S->AddConst(QStringLiteral("Answer"), QStringLiteral("Integer"), Variant(43));
}

Variant TOdTestFunctions::HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                                           TodMethodHelper *Caller)
{
    // Logged before the dispatch, so a call that matches no branch or throws is listed too. A null
    // class is stored as an empty name.
    Calls().push_back({Instance, ClassType != nullptr ? ClassType->ClassName() : QString(), MethodName});
    // Comparing addresses is enough because each class has a single static info object.
    if (ClassType == &TComponent::StaticClassInfo()) {
        if (MethodName == QLatin1String("CREATE")) {
            // The class the script named, which may descend from TComponent.
            auto *Owner = Caller->GetVParam(0).AsObjectOf<TComponent>();
            std::unique_ptr<TPersistent> Made = Caller->ConstructedClass()->CreateOwned(Owner);
            TPersistent *Object = Made.get();
            // Exactly one side may own the new object. Without an owner the module keeps it; with
            // one, the unique_ptr must let go or the object would be freed twice.
            if (Owner == nullptr)
                FMade.push_back(std::move(Made));
            else
                Made.release(); // the owner frees it
            return Variant::FromObject(Object);
        }
        if (MethodName == QLatin1String("GETNAMEPATH"))
            return Variant(dynamic_cast<TComponent *>(Instance)->GetNamePath());
    } else if (ClassType == &TOdTestControl::StaticClassInfo()) {
        if (MethodName == QLatin1String("CLICK"))
            dynamic_cast<TOdTestControl *>(Instance)->Click();
    } else if (ClassType == &TOdTestList::StaticClassInfo()) {
        // The constructor branch does not touch List, so it does not matter what Instance is in
        // that call. The other branches need a real list.
        auto *List = dynamic_cast<TOdTestList *>(Instance);
        if (MethodName == QLatin1String("CREATE")) {
            // Growth of FMade moves only the unique_ptrs, so object pointers given out earlier
            // stay valid.
            FMade.push_back(Caller->ConstructedClass()->CreateOwned());
            return Variant::FromObject(FMade.back().get());
        }
        if (MethodName == QLatin1String("ADD")) {
            List->Items << Caller->GetVParam(0).AsString();
            // The zero-based index of the new item: the first Add returns 0.
            return Variant(static_cast<std::int32_t>(List->Items.size() - 1));
        }
        if (MethodName == QLatin1String("STRINGS.GET"))
            return Variant(List->Items.at(Caller->GetVParam(0).AsInteger()));
        // The index comes first and the new value second. The index must already exist, since
        // assigning does not extend the list.
        if (MethodName == QLatin1String("STRINGS.SET"))
            List->Items[Caller->GetVParam(0).AsInteger()] = Caller->GetVParam(1).AsString();
        // Nothing is stored for cells; the text is made from the indexes, so Cells[2, 3] reads
        // "2,3" and shows that both arrived in order.
        if (MethodName == QLatin1String("CELLS.GET"))
            return Variant(QStringLiteral("%1,%2").arg(Caller->GetVParam(0).AsInteger()).arg(Caller->GetVParam(1).AsInteger()));
    } else if (ClassType == nullptr) {
        if (MethodName == QLatin1String("TWICE"))
            return Variant(Caller->GetVParam(0).AsInteger() * 2);
    }
    // Also the result for members with nothing to return, such as Click and the Strings setter.
    return Variant(0);
}

// Params is an array counted from 0 and passed by reference, so what is written into it reaches
// the caller.
Variant TOdTestFunctions::CallOld(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, Variant &Params)
{
    Calls().push_back({Instance, ClassType != nullptr ? ClassType->ClassName() : QString(), MethodName});
    auto *List = dynamic_cast<TOdTestList *>(Instance);
    if (MethodName == QLatin1String("VALUES.GET")) {
        // The '=' is part of the key, so a search for "a" finds "a=1" and returns "1" but passes
        // over "ab=2". The first match wins, and a missing key gives an empty string.
        const QString Key = Params.GetElement({0}).AsString() + QLatin1Char('=');
        for (const QString &Item : List->Items)
            if (Item.startsWith(Key))
                return Variant(Item.mid(Key.size()));
        return Variant(QString());
    }
    if (MethodName == QLatin1String("VALUES.SET")) {
        // The value comes after the index.
        List->Items << Params.GetElement({0}).AsString() + QLatin1Char('=') + Params.GetElement({1}).AsString();
        return Variant(0);
    }
    if (MethodName == QLatin1String("SWAP")) {
        // The first value is saved before it is overwritten: 1 and 2 become 2 and 1. Writing back
        // into Params is how the var parameters get their new values.
        const Variant A = Params.GetElement({0});
        Params.PutElement({0}, Params.GetElement({1}));
        Params.PutElement({1}, A);
    }
    return Variant(0);
}

Variant TOdTestFunctions::HandlePropertyGet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName)
{
    Calls().push_back({Instance, ClassType != nullptr ? ClassType->ClassName() : QString(), PropName});
    if (ClassType == &TOdTestControl::StaticClassInfo()) {
        auto *Control = dynamic_cast<TOdTestControl *>(Instance);
        if (PropName == QLatin1String("CAPTIONLENGTH"))
            return Variant(static_cast<std::int32_t>(Control->FCaption.size()));
        // Returns the stored number itself, such as 7 after a write of True; no conversion to
        // Boolean is made here.
        if (PropName == QLatin1String("TAGGED"))
            return Variant(Control->Tag());
    } else if (ClassType == &TOdTestList::StaticClassInfo()) {
        if (PropName == QLatin1String("COUNT"))
            return Variant(static_cast<std::int32_t>(dynamic_cast<TOdTestList *>(Instance)->Items.size()));
    }
    // Caption has no branch above, so a read of it that reached this handler would give 0 instead
    // of the text. That makes it plain which of the two properties answered.
    return Variant(0);
}

void TOdTestFunctions::HandlePropertySet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName, const Variant &Value)
{
    // The entry has the same form as that of a read, so the log alone does not tell a write from a
    // read.
    Calls().push_back({Instance, ClassType != nullptr ? ClassType->ClassName() : QString(), PropName});
    // True is stored as 7 and False as 0; writes to any other property are logged and otherwise
    // ignored.
    if (ClassType == &TOdTestControl::StaticClassInfo() && PropName == QLatin1String("TAGGED"))
        dynamic_cast<TOdTestControl *>(Instance)->SetTag(Value.AsBoolean() ? 7 : 0);
}

} // namespace odtest
