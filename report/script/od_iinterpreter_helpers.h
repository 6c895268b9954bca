#pragma once
// Member helpers and class entries: how scripts reach objects of the host program.
//
// A host class is registered on a script (TodScript::AddClass), which makes a class entry
// (TodClassVariable). The entry offers every published property of the class at once, read and
// written through the platform's reflection registry; binding modules add the rest: methods,
// constructors, properties, indexed and default properties and events, each backed by a host
// callback. A designator step that refers to a member hands it the object of the previous step
// (SetContext), then reads or writes it.
//
// How a callback learns what was called: Instance is the object the member is applied to (nil
// when that value is Null, as for a global function); ClassType is the class the member was
// registered on (nil for global functions); the name is the member's upper-cased name, with
// ".GET" or ".SET" appended for an indexed property.
//
// Members carry per-access state (context, parameters): a member serves one access at a time.
#include "od_iinterpreter_vars.h"

class TClassInfo;
class TComponent;
class TPersistent;
class TPropInfo;
class TTrackedObject;
class TodCustomEvent;
class TodMethodHelper;
class TodProcVariable;
class TodPropertyHelper;

// Instance, ClassType, PropName -> value.
using TodGetValueEvent = std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName)>;
using TodSetValueEvent =
    std::function<void(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName, const Variant &Value)>;
using TodGetValueNewEvent =
    std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName, TodPropertyHelper *Caller)>;
using TodSetValueNewEvent = std::function<void(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName,
                                               const Variant &Value, TodPropertyHelper *Caller)>;
// Instance, ClassType, MethodName, var Params (a Variant array; var parameters are copied back
// from it) -> result.
using TodCallMethodEvent =
    std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, Variant &Params)>;
// Instance, ClassType, MethodName, Caller (GetVParam reads the arguments, SetVParam writes var
// parameters) -> result.
using TodCallMethodNewEvent =
    std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, TodMethodHelper *Caller)>;
// An event adapter class (od_ievents.h): makes the adapter that binds a script procedure to an
// event of an object.
using TodEventClass = std::unique_ptr<TodCustomEvent> (*)(TPersistent *AObject, TodProcVariable *AHandler);

class TodCustomHelper : public TodCustomVariable
{
public:
    using TodCustomVariable::TodCustomVariable;

    TodCustomVariable *ParentRef() const { return FParentRef; }
    const Variant &ParentValue() const { return FParentValue; }
    TodScript *Program() const { return FProgram; }
    // The context of one access: the previous step's object and value, the designator's program.
    void SetContext(TodCustomVariable *AParentRef, const Variant &AParentValue, TodScript *AProgram)
    {
        FParentRef = AParentRef;
        FParentValue = AParentValue;
        FProgram = AProgram;
    }
    // The object the member is applied to; nil unless the value is an object reference. A
    // reference to an object freed meanwhile raises EAccessViolation.
    TTrackedObject *Instance() const;
    // How the designer lists the member: "property Name: Type" unless the helper says otherwise.
    virtual QString MemberText() const;

protected:
    TodCustomVariable *FParentRef = nullptr;
    Variant FParentValue;
    TodScript *FProgram = nullptr;
};

// A property: published (read through the reflection registry of the instance's class) or
// registered (read and written through the host callbacks). A Boolean property reads as a
// Boolean whatever the host returns.
class TodPropertyHelper : public TodCustomHelper
{
public:
    using TodCustomHelper::TodCustomHelper;

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;

    const TClassInfo *ClassRef() const { return FClassRef; }
    void SetClassRef(const TClassInfo *Value) { FClassRef = Value; }
    bool IsPublished() const { return FIsPublished; }
    void SetIsPublished(bool Value) { FIsPublished = Value; }
    void SetOnGetValue(const TodGetValueEvent &Value) { FOnGetValue = Value; }
    void SetOnSetValue(const TodSetValueEvent &Value) { FOnSetValue = Value; }
    void SetOnGetValueNew(const TodGetValueNewEvent &Value) { FOnGetValueNew = Value; }
    void SetOnSetValueNew(const TodSetValueNewEvent &Value) { FOnSetValueNew = Value; }

private:
    // The published property of that name in the object's own class, or nil.
    const TPropInfo *PublishedProp(const TPersistent &Obj);
    Variant ReadPublished();
    void WritePublished(const Variant &Value);

    const TClassInfo *FClassRef = nullptr;
    bool FIsPublished = false;
    TodGetValueEvent FOnGetValue;
    TodSetValueEvent FOnSetValue;
    TodGetValueNewEvent FOnGetValueNew;
    TodSetValueNewEvent FOnSetValueNew;
    // The last look-up: scripts usually apply a member to objects of one class.
    const TClassInfo *FLookupClass = nullptr;
    const TPropInfo *FLookupProp = nullptr;
};

// A method, constructor or indexed property of a class, or a global function of a script.
class TodMethodHelper : public TodCustomHelper
{
public:
    TodMethodHelper(const QString &AName, TodVarType ATyp, const QString &ATypeName);

    // A call: the callback's result; the integer 0 when there is no callback.
    Variant ReadValue() override;
    // An assignment to an indexed property (".SET"); ignored for anything else.
    void WriteValue(const Variant &Value) override;
    // The declaration; an indexed property shows "index property" for its first word.
    QString MemberText() const override;

    // Argument Index (from 0); the index equal to the number of parameters gives the value
    // being assigned, during a ".SET" call.
    Variant GetVParam(int Index) const;
    // Writes a var parameter back.
    void SetVParam(int Index, const Variant &Value);
    // The value being assigned, during a ".SET" call.
    const Variant &SetValue() const { return FSetValue; }
    // For a constructor: the class the script named (TStringList in "TStringList.Create"), which
    // may descend from the class the constructor was registered on. The callback makes the
    // object of this class (its virtual constructor) and returns it. Nil for other members.
    const TClassInfo *ConstructedClass() const;

    const QString &Category() const { return FCategory; }
    void SetCategory(const QString &Value) { FCategory = Value; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &Value) { FDescription = Value; }
    const QString &Syntax() const { return FSyntax; }
    void SetSyntax(const QString &Value) { FSyntax = Value; }
    bool IndexMethod() const { return FIndexMethod; }
    void SetIndexMethod(bool Value);
    const TClassInfo *ClassRef() const { return FClassRef; }
    void SetClassRef(const TClassInfo *Value) { FClassRef = Value; }
    void SetOnCall(const TodCallMethodEvent &Value) { FOnCall = Value; }
    void SetOnCallNew(const TodCallMethodNewEvent &Value) { FOnCallNew = Value; }

    // Takes over the name, kind, parameters and macro flag of a parsed declaration.
    void AssignDeclaration(TodCustomVariable &Declaration);
    // The same from the declaration's text, its names as Script sees them.
    void AssignDeclaration(const QString &Syntax, const TodScript *Script);

private:
    void UpdateCallNames();

    QString FCategory;
    const TClassInfo *FClassRef = nullptr;
    QString FDescription;
    bool FIndexMethod = false;
    TodCallMethodEvent FOnCall;
    TodCallMethodNewEvent FOnCallNew;
    Variant FSetValue = Variant::Null();
    QString FSyntax;
    // The arguments of the older callback form: made once, reused by every call, its elements
    // reset to Null after each call so that no object stays referenced.
    Variant FVarArray;
    QString FGetName; // the name a read passes: upper-cased, with ".GET" for an indexed property
    QString FSetName; // upper-cased with ".SET"
};

// A component owned by a form, data module or frame, as a member of the form's class: reads as
// the component.
class TodComponentHelper : public TodCustomHelper
{
public:
    explicit TodComponentHelper(TComponent *AComponent);

    Variant ReadValue() override { return FComponent; }
    void WriteValue(const Variant &) override {}
    // Nil once the component was freed.
    TComponent *Component() const;
    void SetComponent(TComponent *Value);

private:
    Variant FComponent;
};

// An event property: assigning a procedure's name binds the procedure through an adapter of
// the event's class (od_ievents.h); assigning nil clears the event. Reads as an empty text.
class TodEventHelper : public TodCustomHelper
{
public:
    TodEventHelper(const QString &AName, const TClassInfo *AClassRef, TodEventClass AEvent);

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;
    // "event " and the name.
    QString MemberText() const override;

    const TClassInfo *ClassRef() const { return FClassRef; }
    TodEventClass EventClass() const { return FEvent; }

private:
    const TClassInfo *FClassRef;
    TodEventClass FEvent;
};

// A host class as scripts see it. Read as a value it is the first step of a constructor call
// (Null: the constructor member makes the object) or a type cast (its parameter's value,
// unchanged).
class TodClassVariable : public TodCustomVariable
{
public:
    // Offers a member for every published property of AClassRef (events excepted), in name
    // order, ahead of every member added later.
    TodClassVariable(const QString &AClassName, const TClassInfo *AClassRef, TodScript *AProgram);

    Variant ReadValue() override;
    void WriteValue(const Variant &) override {}

    // ---- member registration (the binding API) -----------------------------------------
    TodCustomHelper *AddMember(std::unique_ptr<TodCustomHelper> Member);
    // A method from a declaration such as "function IndexOf(const S: string): Integer".
    TodMethodHelper *AddMethod(const QString &Syntax, const TodCallMethodEvent &CallEvent);
    TodMethodHelper *AddMethod(const QString &Syntax, const TodCallMethodNewEvent &CallEvent);
    // "constructor Create(AOwner: TComponent)" becomes a function Create(AOwner: TComponent)
    // whose result type is Constructor.
    TodMethodHelper *AddConstructor(const QString &Syntax, const TodCallMethodEvent &CallEvent);
    TodMethodHelper *AddConstructor(const QString &Syntax, const TodCallMethodNewEvent &CallEvent);
    // A property of type Typ; read-only when SetEvent is empty.
    TodPropertyHelper *AddProperty(const QString &Name, const QString &Typ, const TodGetValueEvent &GetEvent,
                                   const TodSetValueEvent &SetEvent = {});
    TodPropertyHelper *AddPropertyEx(const QString &Name, const QString &Typ, const TodGetValueNewEvent &GetEvent,
                                     const TodSetValueNewEvent &SetEvent = {});
    // An indexed property: Params lists the index types ("Integer, Integer"); the callback gets
    // the name with ".GET" or ".SET".
    TodMethodHelper *AddIndexProperty(const QString &Name, const QString &Params, const QString &Typ,
                                      const TodCallMethodEvent &CallEvent, bool AReadOnly = false);
    TodMethodHelper *AddIndexProperty(const QString &Name, const QString &Params, const QString &Typ,
                                      const TodCallMethodNewEvent &CallEvent, bool AReadOnly = false);
    // As AddIndexProperty, and the property becomes the default one (an index applied to the
    // object itself).
    TodMethodHelper *AddDefaultProperty(const QString &Name, const QString &Params, const QString &Typ,
                                        const TodCallMethodEvent &CallEvent, bool AReadOnly = false);
    TodMethodHelper *AddDefaultProperty(const QString &Name, const QString &Params, const QString &Typ,
                                        const TodCallMethodNewEvent &CallEvent, bool AReadOnly = false);
    TodEventHelper *AddEvent(const QString &Name, TodEventClass AEvent);
    // The member standing for an owned component; a member of that name that already stands for
    // a component is pointed at this one instead of being added twice.
    TodComponentHelper *AddComponentMember(TComponent *AComponent);

    // The member of that name (without regard to case): this class's members in the order they
    // were added (published properties first), then the registered ancestors'; nil for none.
    TodCustomHelper *Find(const QString &Name) const;
    int MembersCount() const { return static_cast<int>(PublishedMade().size()); }
    TodCustomHelper *Members(int Index) const { return PublishedMade()[static_cast<size_t>(Index)].get(); }
    // Whether the object is of this class or a descendant.
    virtual bool IsObjectOfClass(const TTrackedObject *Obj) const;

    const QString &Ancestor() const { return FAncestor; }
    void SetAncestor(const QString &Value) { FAncestor = Value; }
    const TClassInfo *ClassRef() const { return FClassRef; }
    TodCustomHelper *DefProperty() const { return FDefProperty; }
    void SetDefProperty(TodCustomHelper *Value) { FDefProperty = Value; }
    TodScript *Program() const { return FProgram; }
    void SetProgram(TodScript *Value) { FProgram = Value; }

private:
    TodCustomHelper *FindOwn(const QString &Key) const;
    TodMethodHelper *AddMethodHelper(std::unique_ptr<TodMethodHelper> Helper, const QString &Syntax);
    QString IndexPropertySyntax(const QString &Name, const QString &Params, const QString &Typ) const;

    // FMembers with the published properties' members in front. Every script registers the
    // same few hundred classes and looks at few of them, so their members are made when a
    // class is first looked into, not when it is registered.
    const std::vector<std::unique_ptr<TodCustomHelper>> &PublishedMade() const
    {
        if (!FPublishedMade)
            MakePublished();
        return FMembers;
    }
    void MakePublished() const;

    QString FAncestor;
    const TClassInfo *FClassRef;
    TodCustomHelper *FDefProperty = nullptr;
    mutable std::vector<std::unique_ptr<TodCustomHelper>> FMembers;
    mutable bool FPublishedMade = false;
    TodScript *FProgram;
};
