/*
 * Gives a compiled script real C++ objects to act on and lets a test see the effect afterwards.
 * The RunScript constructor registers classes, members, variables and functions in Script, and
 * their callbacks work directly on the counters held by the fixture. Calls from a script therefore
 * change Count, Parts, Made and Freed, which are public and can be read once the script has run.
 * Counters made during a run go into Made, while the script and Parts hold plain pointers to them.
 */
#pragma once
// A host class for compiled scripts: TCounter with Add, Value, a constructor and the indexed
// property Parts (a counter made the first time an index is read), an object Counter owning a
// component Child, two more objects Counter1 and Counter2, a Variant array, the data-reference
// function Get and a macro function, all registered as binding items so that Clear keeps them
// between compilations.
#include "ILParserTestUtil.h"

#include "TypInfo_Builder.h"
#include "od_itools.h"

#include <map>

namespace ilrun {

// A host object the scripts see as class TCounter.
class TCounter : public TComponent
{
public:
    using TComponent::TComponent;
    static const TClassInfo &StaticClassInfo()
    {
        // Built on the first call and shared from then on, so every TCounter reports the same
        // class description through ClassInfo.
        static const TClassInfo Info(TClassBuilder<TCounter, TComponent>(QStringLiteral("TCounter")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    int Count = 0;
    // Holds plain pointers only: a counter made by a read belongs to Made, and one assigned by a
    // script stays with whoever owns it.
    std::map<int, TCounter *> Parts;
};

// The callbacks capture this and the script variables point at members, so an instance must stay
// at one address while its script is in use.
class RunScript : public iltest::HostScript
{
public:
    RunScript()
        : Counter(nullptr)
        , Child(&Counter)
    {
        Child.SetName(QStringLiteral("Child"));
        // A start value other than 0 tells Child apart from the other counters: Value gives 40
        // here, and 42 after Add(2).
        Child.Count = 40;
        Script.SetAddedBy(odBindingItems);
        TodClassVariable *Object = AddClass(QStringLiteral("TObject"), QString());
        // Free only counts calls on a non-null instance and deletes nothing, because the objects
        // are members or belong to Made. Freeing one object twice adds 2.
        AddMember(Object, QStringLiteral("procedure Free"), [this](TTrackedObject *Instance, TodMethodHelper *) {
            if (Instance != nullptr)
                ++Freed;
            return Variant::Null();
        });
        TodClassVariable *Class = AddClass(QStringLiteral("TCounter"), QStringLiteral("TObject"));
        AddMember(Class, QStringLiteral("procedure Add(n: Integer)"), [](TTrackedObject *Instance, TodMethodHelper *Caller) {
            static_cast<TCounter *>(Instance)->Count += Caller->GetVParam(0).AsInteger();
            return Variant::Null();
        });
        AddMember(Class, QStringLiteral("function Value: Integer"), [](TTrackedObject *Instance, TodMethodHelper *) {
            return Variant(static_cast<std::int32_t>(static_cast<TCounter *>(Instance)->Count));
        });
        // The instance is ignored; each call makes a new counter without an owner component, kept
        // alive by Made.
        AddMember(Class, QStringLiteral("function Create: TCounter"), [this](TTrackedObject *, TodMethodHelper *) {
            Made.push_back(std::make_unique<TCounter>(nullptr));
            return Variant::FromObject(Made.back().get());
        });
        Class->AddIndexProperty(
            QStringLiteral("Parts"), QStringLiteral("Integer"), QStringLiteral("TCounter"),
            TodCallMethodNewEvent([this](TTrackedObject *Instance, const TClassInfo *, const QString &Name, TodMethodHelper *Caller) {
                // Indexing the map inserts a null entry for an unknown index, and the reference
                // lets both branches below write to that entry. Reading Parts[3] twice makes one
                // counter and returns it both times.
                TCounter *&Part = static_cast<TCounter *>(Instance)->Parts[Caller->GetVParam(0).AsInteger()];
                // One callback serves reads and writes; a write is recognised by the .SET ending
                // of the name.
                if (Name.endsWith(QLatin1String(".SET"))) {
                    Part = Caller->SetValue().AsObjectOf<TCounter>();
                    return Variant::Null();
                }
                if (Part == nullptr) {
                    Made.push_back(std::make_unique<TCounter>(nullptr));
                    Part = Made.back().get();
                }
                return Variant::FromObject(Part);
            }));
        Script.AddVariable(QStringLiteral("Counter"), QStringLiteral("TCounter"), Variant::FromObject(&Counter));
        Script.AddVariable(QStringLiteral("Counter1"), QStringLiteral("TCounter"), Variant::FromObject(&Counter1));
        Script.AddVariable(QStringLiteral("Counter2"), QStringLiteral("TCounter"), Variant::FromObject(&Counter2));
        Script.AddVariable(QStringLiteral("Numbers"), QStringLiteral("Variant"), VarArrayOf({Variant(10), Variant(20), Variant(30)}));
        Script.AddMethod(QStringLiteral("function Get(Name: String): Variant"),
                         TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                             return Variant(QStringLiteral("data of ") + Caller->GetVParam(0).AsString());
                         }));
        Script.AddMethod(QStringLiteral("macrofunction Source(Expr: Variant): Variant"),
                         TodCallMethodNewEvent([](TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *Caller) {
                             return Caller->GetVParam(0);
                         }));
        // Ends the binding registration, so what is added later is not marked as a binding item.
        Script.SetAddedBy(0);
    }

    TodClassVariable *AddClass(const QString &Name, const QString &Ancestor)
    {
        auto Class = std::make_unique<TodClassVariable>(Name, nullptr, &Script);
        Class->SetAncestor(Ancestor);
        // Script takes ownership; the returned pointer is only for adding members to the class.
        return static_cast<TodClassVariable *>(Script.Add(Name, std::move(Class)));
    }

    void AddMember(TodClassVariable *Class, const QString &Syntax, std::function<Variant(TTrackedObject *, TodMethodHelper *)> Call)
    {
        // The parsed declaration supplies name, type and the rest of the signature to a callable
        // helper, and is dropped when this method returns.
        std::unique_ptr<TodCustomVariable> Declaration = ParseMemberDeclaration(Syntax, &Script);
        auto Method = std::make_unique<TodMethodHelper>(Declaration->Name(), Declaration->Typ(), Declaration->TypeName());
        Method->AssignDeclaration(*Declaration);
        Method->SetSyntax(Syntax);
        Method->SetOnCallNew(TodCallMethodNewEvent(
            [Call](TTrackedObject *Instance, const TClassInfo *, const QString &, TodMethodHelper *Caller) { return Call(Instance, Caller); }));
        Class->AddMember(std::move(Method));
    }

    // Must stay declared before Child, which takes its address as owner: members are built in this
    // order and destroyed in reverse.
    TCounter Counter;
    TCounter Child;
    TCounter Counter1{nullptr};
    TCounter Counter2{nullptr};
    // Growing the vector moves the unique_ptrs, not the counters, so pointers already given to the
    // script remain valid.
    std::vector<std::unique_ptr<TCounter>> Made;
    int Freed = 0;
};

} // namespace ilrun
