#pragma once
// Member helpers and class entries as the program model sees them: a designator step that
// refers to a helper hands it the object of the previous step. Host classes fill these in
// through the binding modules; registered global functions are method helpers of the script.
#include "od_iinterpreter_vars.h"

class TClassInfo;
class TTrackedObject;
class TodMethodHelper;

// Instance, ClassType, MethodName (upper-cased), var Params (a Variant array) -> result.
using TodCallMethodEvent = std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, Variant &Params)>;
// Instance, ClassType, MethodName, Caller (reads its arguments with GetVParam) -> result.
using TodCallMethodNewEvent = std::function<Variant(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, TodMethodHelper *Caller)>;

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
    // The object the member is applied to; nil unless the value is an object reference.
    TTrackedObject *Instance() const;
    // How the designer lists the member: "property Name: Type" unless the helper says otherwise.
    virtual QString MemberText() const;

protected:
    TodCustomVariable *FParentRef = nullptr;
    Variant FParentValue;
    TodScript *FProgram = nullptr;
};

// A method, constructor or indexed property of a class, or a global function of a script.
class TodMethodHelper : public TodCustomHelper
{
public:
    TodMethodHelper(const QString &AName, TodVarType ATyp, const QString &ATypeName);

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;
    // The declaration; an indexed property shows "index property" for its first word.
    QString MemberText() const override;

    Variant GetVParam(int Index) const;
    void SetVParam(int Index, const Variant &Value);
    // The value being assigned, for an indexed property written with ".SET".
    const Variant &SetValue() const { return FSetValue; }

    const QString &Category() const { return FCategory; }
    void SetCategory(const QString &Value) { FCategory = Value; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &Value) { FDescription = Value; }
    const QString &Syntax() const { return FSyntax; }
    void SetSyntax(const QString &Value) { FSyntax = Value; }
    bool IndexMethod() const { return FIndexMethod; }
    void SetIndexMethod(bool Value) { FIndexMethod = Value; }
    const TClassInfo *ClassRef() const { return FClassRef; }
    void SetClassRef(const TClassInfo *Value) { FClassRef = Value; }
    void SetOnCall(const TodCallMethodEvent &Value) { FOnCall = Value; }
    void SetOnCallNew(const TodCallMethodNewEvent &Value) { FOnCallNew = Value; }

    // Takes over the name, kind, parameters and macro flag of a parsed declaration.
    void AssignDeclaration(TodCustomVariable &Declaration);

private:
    Variant Call(const QString &MethodName);

    QString FCategory;
    const TClassInfo *FClassRef = nullptr;
    QString FDescription;
    bool FIndexMethod = false;
    TodCallMethodEvent FOnCall;
    TodCallMethodNewEvent FOnCallNew;
    Variant FSetValue;
    QString FSyntax;
};

// A host class as scripts see it. Members are added by the binding modules.
class TodClassVariable : public TodCustomVariable
{
public:
    TodClassVariable(const QString &AClassName, const TClassInfo *AClassRef, TodScript *AProgram);

    TodCustomHelper *AddMember(std::unique_ptr<TodCustomHelper> Member);
    // The member of that name (without regard to case), or nil.
    TodCustomHelper *Find(const QString &Name) const;
    int MembersCount() const { return static_cast<int>(FMembers.size()); }
    TodCustomHelper *Members(int Index) const { return FMembers[static_cast<size_t>(Index)].get(); }
    // Whether the object is of this class or a descendant; the host-class layer decides.
    virtual bool IsObjectOfClass(const TTrackedObject *Obj) const;

    const QString &Ancestor() const { return FAncestor; }
    void SetAncestor(const QString &Value) { FAncestor = Value; }
    const TClassInfo *ClassRef() const { return FClassRef; }
    TodCustomHelper *DefProperty() const { return FDefProperty; }
    void SetDefProperty(TodCustomHelper *Value) { FDefProperty = Value; }
    TodScript *Program() const { return FProgram; }

private:
    QString FAncestor;
    const TClassInfo *FClassRef;
    TodCustomHelper *FDefProperty = nullptr;
    std::vector<std::unique_ptr<TodCustomHelper>> FMembers;
    TodScript *FProgram;
};
