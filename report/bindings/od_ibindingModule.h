#pragma once
// The common ground of the binding units: every module registers its members through the
// helpers here and serves them in Perform, by an id fixed when the member was registered, so a
// call never compares names. The direct handlers (HandleMethodCall and the property handlers)
// find the same id from the registering class and the upper-cased name.
//
// Every handler takes the object a member is used on, and every object argument, through the
// checked accessors: a nil object or one of a class the member does not serve raises a script
// error (EodBindingError) instead of being used.
//
// Objects a script makes with a registered constructor are the script's: they are kept in the
// script's object store (one per script, an item of the script like the modules) and freed with
// it unless the script frees them first or gives them an owner.
#include "od_iinterpreter.h"

#include "Exceptions.h"
#include "TrackedObject.h"
#include "Variant.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringView>

#include <memory>
#include <unordered_map>

class TPersistent;
class TComponent;

QVX_DECLARE_EXCEPTION(EodBindingError, Exception)

// What the script made and has not freed. Frees, when the script goes, what is still alive and
// not owned by anything else (a component with an owner, a report object with a parent).
class TodScriptObjects : public TodRTTIModule
{
public:
    explicit TodScriptObjects(TodScript *AScript) : TodRTTIModule(AScript) {}
    ~TodScriptObjects() override;

    // The script's store, made when the first binding module of the script asks for it.
    static TodScriptObjects &Of(TodScript *AScript);

    // Takes the new object; the returned pointer stays the caller's to use.
    TPersistent *Adopt(std::unique_ptr<TPersistent> Object);
    // Frees Object when the script made it; false when it is not the script's.
    bool Release(TPersistent *Object);
    // Hands Object over to whoever takes it from the script (an element added to a tree); nil
    // when it is not the script's.
    std::unique_ptr<TPersistent> Take(TPersistent *Object);
    bool Owns(const TPersistent *Object) const;
    int Count() const { return static_cast<int>(FObjects.size()); }

private:
    std::unordered_map<const void *, TTracked<TPersistent>> FObjects;
};

class TodBindingModule : public TodRTTIModule
{
public:
    explicit TodBindingModule(TodScript *AScript);

    Variant HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                             TodMethodHelper *Caller) override;
    Variant HandlePropertyGet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName) override;
    void HandlePropertySet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName,
                           const Variant &Value) override;

    // One call of a member as Perform sees it.
    struct TodCall
    {
        TTrackedObject *Instance = nullptr;
        TodMethodHelper *Caller = nullptr; // nil for a plain property
        const Variant *Written = nullptr;  // the value of a plain property write
        bool IsSet = false;                // a write (plain or indexed)
        QStringView Member;                // for error texts

        Variant Arg(int Index) const;
        // The value written: after the indices of an indexed property.
        Variant Value() const;
        void SetArg(int Index, const Variant &Value) const;
    };

    // The instance, checked: nil or not of class T raises EodBindingError.
    template <typename T>
    static T &Self(const TodCall &Call)
    {
        return CheckedObject<T>(Call.Instance, Call, QStringLiteral("Self"));
    }
    // Object argument Index, checked; nil gives nullptr where AllowNil, else raises.
    template <typename T>
    static T *ObjArg(const TodCall &Call, int Index, bool AllowNil = false)
    {
        TTrackedObject *Object = ArgObject(Call, Index);
        if (Object == nullptr) {
            if (AllowNil)
                return nullptr;
            NilError(Call, QStringLiteral("argument %1").arg(Index + 1));
        }
        return &CheckedObject<T>(Object, Call, QStringLiteral("argument %1").arg(Index + 1));
    }
    template <typename T>
    static T &RefArg(const TodCall &Call, int Index)
    {
        return *ObjArg<T>(Call, Index, false);
    }
    // The object a property write assigns, checked like an argument.
    template <typename T>
    static T *ValueObj(const TodCall &Call, bool AllowNil = false)
    {
        const QString What = QStringLiteral("the value");
        TTrackedObject *Object = ValueObject(Call, Call.Value(), What);
        if (Object == nullptr) {
            if (AllowNil)
                return nullptr;
            NilError(Call, What);
        }
        return &CheckedObject<T>(Object, Call, What);
    }

protected:
    // The member with the id, on the call's instance.
    virtual Variant Perform(int Id, const TodCall &Call) = 0;

    TodScriptObjects &Made() const { return *FMade; }
    // The object a constructor made, handed to the script's store and returned as a value.
    Variant Adopt(std::unique_ptr<TPersistent> Object);

    // ---- registration -----------------------------------------------------------------
    TodClassVariable *Class(const TClassInfo &AClass, const QString &Ancestor);
    void Ctor(TodClassVariable *C, const QString &Syntax, int Id);
    void Method(TodClassVariable *C, const QString &Syntax, int Id);
    void Prop(TodClassVariable *C, const QString &Name, const QString &Typ, int Id, bool Writable);
    void IndexProp(TodClassVariable *C, const QString &Name, const QString &Params, const QString &Typ, int Id,
                   bool ReadOnly, bool Default = false);
    void Event(TodClassVariable *C, const QString &Name, TodEventClass Adapter);
    void Func(const QString &Syntax, int Id, const QString &Category);

private:
    template <typename T>
    static T &CheckedObject(TTrackedObject *Object, const TodCall &Call, const QString &What)
    {
        if (Object == nullptr)
            NilError(Call, What);
        if (auto *Result = dynamic_cast<T *>(Object))
            return *Result;
        ClassError(Call, What, Object);
    }
    static TTrackedObject *ArgObject(const TodCall &Call, int Index);
    static TTrackedObject *ValueObject(const TodCall &Call, const Variant &Value, const QString &What);
    [[noreturn]] static void NilError(const TodCall &Call, const QString &What);
    [[noreturn]] static void ClassError(const TodCall &Call, const QString &What, const TTrackedObject *Object);

    void Record(const TClassInfo *AClass, const QString &UpperName, int Id);
    Variant Dispatch(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &Name, TodMethodHelper *Caller,
                     const Variant *Written);

    TodScriptObjects *FMade;
    // (registering class, upper-cased name) to the member's id, for the direct handlers.
    QHash<QPair<const TClassInfo *, QString>, int> FIds;
};
