// Host classes as scripts see them: class entries, their property, method and component
// members, and the script's registration of classes, objects and forms.
#include "od_iinterpreter.h"

#include "Components.h"
#include "Exceptions.h"
#include "StringList.h"
#include "TypInfo.h"
#include "od_itools.h"

#include <iterator>
#include <unordered_set>

namespace od_iinterpreter_classes {

// The kind and type name a published property has in scripts.
void PublishedKind(const TTypeInfo &Type, TodVarType &Typ, QString &TypeName)
{
    // Cleared first, so that kinds without a type name of their own leave it empty whatever the
    // caller passed in.
    TypeName.clear();
    switch (Type.Kind) {
    case tkChar:
    case tkWChar:
        Typ = fvtChar;
        break;
    case tkEnumeration:
        // A Boolean arrives as an enumeration, so it is told apart here; the type name is kept in
        // both cases.
        Typ = Type.IsBoolean() ? fvtBool : fvtEnum;
        TypeName = Type.Name;
        break;
    case tkSet:
        Typ = fvtEnum;
        TypeName = Type.Name;
        break;
    case tkFloat:
        Typ = fvtFloat;
        break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        Typ = fvtString;
        break;
    case tkClass:
        Typ = fvtClass;
        // The name comes from the class itself when it is linked, otherwise from the type record.
        TypeName = Type.ClassType != nullptr ? Type.ClassType->ClassName() : Type.Name;
        break;
    case tkVariant:
        Typ = fvtVariant;
        break;
    case tkInt64:
        Typ = fvtInt64;
        break;
    default:
        // Integers and the kinds without a case of their own end here. Method properties would
        // too, but MakePublished skips them before it uses the result.
        Typ = fvtInt;
        break;
    }
}

// The truth of a value written to or read from a Boolean member: numbers are true unless 0,
// texts by the Variant rules ("True", "False", numbers).
bool Truth(const Variant &Value)
{
    // The order matters: a Boolean is taken as it is, a number is compared as a double so that 0.5
    // counts as true, and what is left goes through the Variant conversion.
    if (Value.IsBoolean())
        return Value.RawBoolean();
    if (Value.IsNumeric())
        return Value.AsDouble() != 0;
    return Value.AsBoolean();
}

// What a Boolean member reads as; Null (no object, no getter) stays Null.
Variant AsBooleanValue(const Variant &Value)
{
    // Null must be returned before Truth sees it, or a missing object could not be told from
    // False.
    if (Value.IsEmptyOrNull() || Value.IsBoolean())
        return Value;
    return Variant(Truth(Value));
}

} // namespace od_iinterpreter_classes

// ---------------------------------------------------------------------------------------------
// TodCustomHelper

TTrackedObject *TodCustomHelper::Instance() const
{
    // Without an object in the previous step's value the result is nil, and the registered
    // callbacks are still called with that nil.
    if (FParentValue.IsObject())
        return FParentValue.AsObject();
    return nullptr;
}

QString TodCustomHelper::MemberText() const
{
    return QStringLiteral("property ") + FName + QLatin1String(": ") + GetFullTypeName();
}

// ---------------------------------------------------------------------------------------------
// TodPropertyHelper

const TPropInfo *TodPropertyHelper::PublishedProp(const TPersistent &Obj)
{
    const TClassInfo *Class = &Obj.ClassInfo();
    // The last class and its property are remembered, so a loop over objects of one class searches
    // once. A failed search is remembered as nil as well. The class is the object's own, not the
    // one the member was registered on, so a descendant's version of the property is found.
    if (Class != FLookupClass) {
        FLookupClass = Class;
        FLookupProp = Class->FindProperty(FName);
    }
    return FLookupProp;
}

Variant TodPropertyHelper::ReadPublished()
{
    // Published properties need a TPersistent; no object, or an object of another kind, reads as
    // Null.
    auto *Obj = dynamic_cast<TPersistent *>(Instance());
    if (Obj == nullptr)
        return Variant::Null();
    const TPropInfo *Prop = PublishedProp(*Obj);
    if (Prop == nullptr || !Prop->IsReadable())
        return Variant::Null();
    return GetPropValue(*Obj, *Prop);
}

void TodPropertyHelper::WritePublished(const Variant &Value)
{
    auto *Obj = dynamic_cast<TPersistent *>(Instance());
    if (Obj == nullptr)
        return;
    // A property that the actual class lacks or cannot write makes the assignment do nothing,
    // without an error.
    const TPropInfo *Prop = PublishedProp(*Obj);
    if (Prop == nullptr || !Prop->IsWritable())
        return;
    const TTypeKind Kind = Prop->Kind();
    // A Boolean member is stored as the ordinal 0 or 1, so that assigning 5 writes 1 and texts
    // follow the rules of Truth. Other values go through the general conversion below.
    if (FTyp == fvtBool && (Kind == tkEnumeration || Kind == tkInteger)) {
        SetOrdProp(*Obj, *Prop, od_iinterpreter_classes::Truth(Value) ? 1 : 0);
        return;
    }
    if (Kind == tkMethod || Kind == tkUnknown)
        return;
    SetPropValue(*Obj, *Prop, Value);
}

Variant TodPropertyHelper::ReadValue()
{
    Variant Result;
    // The sources are tried in a fixed order: the published property, the plain getter, then the
    // getter that also receives this helper. With none of them the value is Null.
    if (FIsPublished) {
        Result = ReadPublished();
    } else if (FOnGetValue) {
        Result = FOnGetValue(Instance(), FClassRef, FUppercaseName);
    } else if (FOnGetValueNew) {
        Result = FOnGetValueNew(Instance(), FClassRef, FUppercaseName, this);
    } else {
        Result = Variant::Null();
    }
    // Getters may hand back a number or a text for a Boolean member; scripts get a real Boolean,
    // or Null.
    if (FTyp == fvtBool)
        return od_iinterpreter_classes::AsBooleanValue(Result);
    return Result;
}

void TodPropertyHelper::WriteValue(const Variant &Value)
{
    if (FIsReadOnly)
        return;
    // The order matches ReadValue. A member with no setter at all drops the value silently.
    if (FIsPublished)
        WritePublished(Value);
    else if (FOnSetValue)
        FOnSetValue(Instance(), FClassRef, FUppercaseName, Value);
    else if (FOnSetValueNew)
        FOnSetValueNew(Instance(), FClassRef, FUppercaseName, Value, this);
}

// ---------------------------------------------------------------------------------------------
// TodMethodHelper

TodMethodHelper::TodMethodHelper(const QString &AName, TodVarType ATyp, const QString &ATypeName)
    : TodCustomHelper(AName, ATyp, ATypeName)
{
    // The base constructor has set the upper-case name by now, and the callback names are derived
    // from it.
    UpdateCallNames();
}

void TodMethodHelper::UpdateCallNames()
{
    // One callback serves both directions of an index property and tells them apart by the name:
    // Cells arrives as CELLS.GET or CELLS.SET. A plain method keeps its bare name. This must run
    // again after a change of the name or of the index flag.
    FGetName = FIndexMethod ? FUppercaseName + QStringLiteral(".GET") : FUppercaseName;
    FSetName = FUppercaseName + QStringLiteral(".SET");
}

void TodMethodHelper::SetIndexMethod(bool Value)
{
    FIndexMethod = Value;
    UpdateCallNames();
}

QString TodMethodHelper::MemberText() const
{
    if (!FIndexMethod)
        return FSyntax;
    // The first word is replaced and the rest kept with its leading blank: "function Cells(p0:
    // Integer): String" becomes "index property Cells(p0: Integer): String".
    const QString Syntax = FSyntax.trimmed();
    const qsizetype Blank = Syntax.indexOf(QLatin1Char(' '));
    return QStringLiteral("index property") + (Blank < 0 ? QString() : Syntax.mid(Blank));
}

void TodMethodHelper::AssignDeclaration(TodCustomVariable &Declaration)
{
    FName = Declaration.Name();
    FUppercaseName = Declaration.UppercaseName();
    FTyp = Declaration.Typ();
    FTypeName = Declaration.TypeName();
    FIsMacro = Declaration.IsMacro();
    // The old parameters go first, or a second declaration would append to them.
    FreeItems();
    for (int i = 0; i < Declaration.ParamCount(); ++i) {
        TodParamItem *P = Declaration.Params(i);
        auto Copy = std::make_unique<TodParamItem>(P->Name(), P->Typ(), P->TypeName(), P->IsOptional(), P->IsVarParam());
        Copy->SetDefValue(P->DefValue());
        AddParam(std::move(Copy));
    }
    // The argument array is made once with bounds 0 to ParamCount - 1 and reused by ReadValue; two
    // parameters give 0..1. Without parameters it stays an empty Variant.
    FVarArray = ParamCount() > 0 ? VarArrayCreate({0, ParamCount() - 1}, varVariant) : Variant();
    UpdateCallNames();
}

void TodMethodHelper::AssignDeclaration(const QString &Syntax, const TodScript *Script)
{
    // The parsed declaration is shared and read-only, so nothing specific to this helper may be
    // stored in it. The result type and the parameters are worked out below against the script.
    const std::shared_ptr<const TodMemberDeclaration> Declaration =
        ParsedMemberDeclaration(Syntax, Script != nullptr && Script->ExtendedCharset());
    FName = Declaration->Name;
    FUppercaseName = Declaration->UppercaseName;
    FTyp = DeclarationTyp(*Declaration, Script);
    FTypeName = Declaration->TypeName;
    FIsMacro = Declaration->IsMacro;
    FreeItems();
    for (const TodMemberDeclaration::Param &Param : Declaration->Params)
        AddParam(DeclarationParam(Param, Script));
    FVarArray = ParamCount() > 0 ? VarArrayCreate({0, ParamCount() - 1}, varVariant) : Variant();
    UpdateCallNames();
    // The text is kept because MemberText shows it.
    FSyntax = Syntax;
}

Variant TodMethodHelper::GetVParam(int Index) const
{
    // The index just past the last parameter stands for the value being assigned: with two
    // indexes, GetVParam(0) and GetVParam(1) are the indexes and GetVParam(2) is the value.
    // WriteValue fills it for the length of the call.
    if (Index == ParamCount())
        return FSetValue;
    if (Index < 0 || Index > ParamCount())
        return Variant::Null();
    return Params(Index)->ReadValue();
}

void TodMethodHelper::SetVParam(int Index, const Variant &Value)
{
    // The slot of the assigned value is not writable here, and an index out of range is ignored.
    if (Index >= 0 && Index < ParamCount())
        Params(Index)->WriteValue(Value);
}

const TClassInfo *TodMethodHelper::ConstructedClass() const
{
    if (FTyp != fvtConstructor)
        return nullptr;
    // The class named in the script wins over the class the constructor was registered on, so a
    // descendant that inherits the constructor makes an instance of itself.
    if (const auto *Class = dynamic_cast<const TodClassVariable *>(FParentRef))
        if (Class->ClassRef() != nullptr)
            return Class->ClassRef();
    return FClassRef;
}

Variant TodMethodHelper::ReadValue()
{
    TTrackedObject *Obj = Instance();
    if (FOnCall) {
        const int Count = ParamCount();
        // A callback may have replaced the array: it is made again when it no longer fits.
        if (Count > 0 && (!FVarArray.IsArray() || FVarArray.ArrayDimCount() != 1 || FVarArray.ArrayLowBound() != 0
                          || FVarArray.ArrayHighBound() != Count - 1))
            FVarArray = VarArrayCreate({0, Count - 1}, varVariant);
        // The arguments are read before the call and in order, since the callback sees nothing but
        // this array.
        for (int i = 0; i < Count; ++i)
            FVarArray.ElementRef({i}) = Params(i)->ReadValue();
        Variant Result;
        try {
            Result = FOnCall(Obj, FClassRef, FGetName, FVarArray);
        } catch (...) {
            // The arguments are let go before the exception travels on, so the reused array does
            // not hold them until the next call. The bounds are checked again because the callback
            // may have replaced the array. Var parameters are not copied back in this case.
            for (int i = 0; i < Count && FVarArray.IsArray() && i <= FVarArray.ArrayHighBound(); ++i)
                FVarArray.ElementRef({i}) = Variant::Null();
            throw;
        }
        // A callback may leave an array of another shape; then nothing is copied back. A shorter
        // one is copied back as far as it reaches.
        const bool Fits = FVarArray.IsArray() && FVarArray.ArrayDimCount() == 1 && FVarArray.ArrayLowBound() == 0;
        for (int i = 0; Fits && i < Count && i <= FVarArray.ArrayHighBound(); ++i) {
            Variant &Element = FVarArray.ElementRef({i});
            // The copy back has to come before the element is cleared, as Element refers to the
            // array's own slot.
            if (Params(i)->IsVarParam())
                Params(i)->WriteValue(Element);
            Element = Variant::Null();
        }
        return Result;
    }
    // This kind of callback gets the helper and can reach the parameters through GetVParam and
    // SetVParam, so no array is filled.
    if (FOnCallNew)
        return FOnCallNew(Obj, FClassRef, FGetName, this);
    // A method without a callback yields 0, not Null.
    return Variant(0);
}

void TodMethodHelper::WriteValue(const Variant &Value)
{
    // Assignment makes sense for index properties alone; a plain method or a read-only property
    // ignores it.
    if (!FIndexMethod || FIsReadOnly)
        return;
    TTrackedObject *Obj = Instance();
    if (FOnCall) {
        const int Count = ParamCount();
        // The array is one longer than the index list: Cells[2, 3] := "x" passes 2, 3, "x" with
        // bounds 0..2. It is a fresh array, because FVarArray has no room for the value.
        Variant Args = VarArrayCreate({0, Count}, varVariant);
        for (int i = 0; i < Count; ++i)
            Args.ElementRef({i}) = Params(i)->ReadValue();
        Args.ElementRef({Count}) = Value;
        FOnCall(Obj, FClassRef, FSetName, Args);
    } else if (FOnCallNew) {
        // Stored where GetVParam finds it under the index ParamCount.
        FSetValue = Value;
        struct ResetSetValue
        {
            Variant &Target;
            // Runs also when the callback raises, so the assigned value is not kept alive or seen
            // by a later read.
            ~ResetSetValue() { Target = Variant::Null(); }
        } Reset{FSetValue};
        FOnCallNew(Obj, FClassRef, FSetName, this);
    }
}

// ---------------------------------------------------------------------------------------------
// TodComponentHelper

TodComponentHelper::TodComponentHelper(TComponent *AComponent)
    : TodCustomHelper(AComponent->Name(), fvtClass, AComponent->ClassName())
    , FComponent(Variant::FromObject(AComponent))
{
}

TComponent *TodComponentHelper::Component() const
{
    // The component may have been freed since it was registered; the check comes before the value
    // is used as an object.
    if (!FComponent.IsObjectAlive())
        return nullptr;
    return FComponent.AsObjectOf<TComponent>();
}

void TodComponentHelper::SetComponent(TComponent *Value)
{
    // With nil the old type name stays, so the member still has a class to show.
    FComponent = Variant::FromObject(Value);
    if (Value != nullptr)
        FTypeName = Value->ClassName();
}

// ---------------------------------------------------------------------------------------------
// TodClassVariable

TodClassVariable::TodClassVariable(const QString &AClassName, const TClassInfo *AClassRef, TodScript *AProgram)
    : TodCustomVariable(AClassName, fvtClass, AClassName)
    , FClassRef(AClassRef)
    , FProgram(AProgram)
{
    // The argument of a type cast written as the class name applied to a value.
    AddParam(std::make_unique<TodParamItem>(QString(), fvtVariant, QString(), true, false));
}

void TodClassVariable::MakePublished() const
{
    // Set before the class is looked at, so an entry without a host class counts as made too.
    FPublishedMade = true;
    if (FClassRef == nullptr)
        return;
    std::vector<std::unique_ptr<TodCustomHelper>> Members;
    for (const TPropInfo *Prop : FClassRef->SortedProperties()) {
        // Events are not readable values here; they become members through AddEvent.
        if (Prop->Kind() == tkMethod)
            continue;
        TodVarType Typ = fvtInt;
        QString TypeName;
        od_iinterpreter_classes::PublishedKind(*Prop->PropType, Typ, TypeName);
        auto Member = std::make_unique<TodPropertyHelper>(Prop->Name, Typ, TypeName);
        Member->SetIsPublished(true);
        Member->SetClassRef(FClassRef);
        // What the class cannot write is refused when the script is compiled.
        Member->SetIsReadOnly(!Prop->IsWritable());
        // Gathered apart first, so that they enter the list in one insertion and keep their sorted
        // order. FindOwn takes the first match, so a published property hides an added member of
        // the same name.
        Members.push_back(std::move(Member));
    }
    // Ahead of what was added before they were made.
    FMembers.insert(FMembers.begin(), std::make_move_iterator(Members.begin()), std::make_move_iterator(Members.end()));
}

Variant TodClassVariable::ReadValue()
{
    // Null for a constructor call (the constructor member makes the object), the argument for
    // a cast; the parameter is ready for the next use either way.
    TodParamItem *Param = Params(0);
    Variant Result = Param->ReadValue();
    Param->WriteValue(Variant::Null());
    return Result;
}

TodCustomHelper *TodClassVariable::AddMember(std::unique_ptr<TodCustomHelper> Member)
{
    // The list owns the member. Its address stays the same when the list grows, so the returned
    // pointer can be kept as long as the class entry holds the member.
    FMembers.push_back(std::move(Member));
    return FMembers.back().get();
}

TodMethodHelper *TodClassVariable::AddMethodHelper(std::unique_ptr<TodMethodHelper> Helper, const QString &Syntax)
{
    // This comes first because it fills in the name that the description copies. Read-only is the
    // starting state for methods, and the index property registrations set their own value
    // afterwards.
    Helper->AssignDeclaration(Syntax, FProgram);
    Helper->SetDescription(Helper->Name());
    Helper->SetClassRef(FClassRef);
    Helper->SetIsReadOnly(true);
    return static_cast<TodMethodHelper *>(AddMember(std::move(Helper)));
}

TodMethodHelper *TodClassVariable::AddMethod(const QString &Syntax, const TodCallMethodEvent &CallEvent)
{
    // The empty name and the Variant kind are placeholders, replaced when the declaration is
    // assigned.
    auto Helper = std::make_unique<TodMethodHelper>(QString(), fvtVariant, QString());
    Helper->SetOnCall(CallEvent);
    return AddMethodHelper(std::move(Helper), Syntax);
}

TodMethodHelper *TodClassVariable::AddMethod(const QString &Syntax, const TodCallMethodNewEvent &CallEvent)
{
    auto Helper = std::make_unique<TodMethodHelper>(QString(), fvtVariant, QString());
    Helper->SetOnCallNew(CallEvent);
    return AddMethodHelper(std::move(Helper), Syntax);
}

namespace od_iinterpreter_classes {

// "constructor Create(AOwner: TComponent)" as "function Create(AOwner: TComponent): Constructor".
QString ConstructorSyntax(const QString &Syntax)
{
    const QString Text = Syntax.trimmed();
    const qsizetype Blank = Text.indexOf(QLatin1Char(' '));
    // A text without a blank is taken as the bare name: "Create" becomes "function Create:
    // Constructor".
    const QString Rest = Blank < 0 ? QLatin1Char(' ') + Text : Text.mid(Blank);
    return QStringLiteral("function") + Rest + QStringLiteral(": Constructor");
}

} // namespace od_iinterpreter_classes

TodMethodHelper *TodClassVariable::AddConstructor(const QString &Syntax, const TodCallMethodEvent &CallEvent)
{
    TodMethodHelper *Result = AddMethod(od_iinterpreter_classes::ConstructorSyntax(Syntax), CallEvent);
    // Set explicitly, because ConstructedClass returns nil for any other kind.
    Result->SetTyp(fvtConstructor);
    return Result;
}

TodMethodHelper *TodClassVariable::AddConstructor(const QString &Syntax, const TodCallMethodNewEvent &CallEvent)
{
    TodMethodHelper *Result = AddMethod(od_iinterpreter_classes::ConstructorSyntax(Syntax), CallEvent);
    Result->SetTyp(fvtConstructor);
    return Result;
}

TodPropertyHelper *TodClassVariable::AddProperty(const QString &Name, const QString &Typ, const TodGetValueEvent &GetEvent,
                                                 const TodSetValueEvent &SetEvent)
{
    // The kind is resolved from the type name once, at registration, while the name itself is kept
    // beside it.
    auto Helper = std::make_unique<TodPropertyHelper>(Name, VarTypeOfName(Typ, FProgram), Typ);
    Helper->SetClassRef(FClassRef);
    Helper->SetOnGetValue(GetEvent);
    Helper->SetOnSetValue(SetEvent);
    // Leaving out the setter is how a property is declared read-only; WriteValue then returns at
    // once.
    Helper->SetIsReadOnly(!SetEvent);
    return static_cast<TodPropertyHelper *>(AddMember(std::move(Helper)));
}

TodPropertyHelper *TodClassVariable::AddPropertyEx(const QString &Name, const QString &Typ, const TodGetValueNewEvent &GetEvent,
                                                   const TodSetValueNewEvent &SetEvent)
{
    auto Helper = std::make_unique<TodPropertyHelper>(Name, VarTypeOfName(Typ, FProgram), Typ);
    Helper->SetClassRef(FClassRef);
    Helper->SetOnGetValueNew(GetEvent);
    Helper->SetOnSetValueNew(SetEvent);
    Helper->SetIsReadOnly(!SetEvent);
    return static_cast<TodPropertyHelper *>(AddMember(std::move(Helper)));
}

QString TodClassVariable::IndexPropertySyntax(const QString &Name, const QString &Params, const QString &Typ) const
{
    // The platform's comma text: entries separated by commas or blanks, quotes group.
    TStringList Types;
    // For Cells with the parameters "Integer,String" and the type Variant the result is "function
    // Cells(p0: Integer; p1: String): Variant". The generated names serve to make a declaration
    // that AddMethod can parse.
    Types.SetCommaText(Params);
    QStringList Parts;
    for (int i = 0; i < Types.GetCount(); ++i)
        Parts << QStringLiteral("p%1: %2").arg(i).arg(Types.Get(i));
    return QStringLiteral("function ") + Name + QLatin1Char('(') + Parts.join(QStringLiteral("; ")) + QStringLiteral("): ") + Typ;
}

TodMethodHelper *TodClassVariable::AddIndexProperty(const QString &Name, const QString &Params, const QString &Typ,
                                                    const TodCallMethodEvent &CallEvent, bool AReadOnly)
{
    TodMethodHelper *Result = AddMethod(IndexPropertySyntax(Name, Params, Typ), CallEvent);
    // AddMethod has marked the helper read-only, so the wanted state is set after it.
    // SetIndexMethod then switches the callback names to their .GET and .SET forms.
    Result->SetIsReadOnly(AReadOnly);
    Result->SetIndexMethod(true);
    return Result;
}

TodMethodHelper *TodClassVariable::AddIndexProperty(const QString &Name, const QString &Params, const QString &Typ,
                                                    const TodCallMethodNewEvent &CallEvent, bool AReadOnly)
{
    TodMethodHelper *Result = AddMethod(IndexPropertySyntax(Name, Params, Typ), CallEvent);
    Result->SetIsReadOnly(AReadOnly);
    Result->SetIndexMethod(true);
    return Result;
}

TodMethodHelper *TodClassVariable::AddDefaultProperty(const QString &Name, const QString &Params, const QString &Typ,
                                                      const TodCallMethodEvent &CallEvent, bool AReadOnly)
{
    TodMethodHelper *Result = AddIndexProperty(Name, Params, Typ, CallEvent, AReadOnly);
    // A class has one default property, and the latest registration replaces the earlier. The
    // pointer does not own the helper; the member list does.
    FDefProperty = Result;
    return Result;
}

TodMethodHelper *TodClassVariable::AddDefaultProperty(const QString &Name, const QString &Params, const QString &Typ,
                                                      const TodCallMethodNewEvent &CallEvent, bool AReadOnly)
{
    TodMethodHelper *Result = AddIndexProperty(Name, Params, Typ, CallEvent, AReadOnly);
    FDefProperty = Result;
    return Result;
}

TodEventHelper *TodClassVariable::AddEvent(const QString &Name, TodEventClass AEvent)
{
    // The event member carries the class it belongs to and the handler class to use for it.
    return static_cast<TodEventHelper *>(AddMember(std::make_unique<TodEventHelper>(Name, FClassRef, AEvent)));
}

TodComponentHelper *TodClassVariable::AddComponentMember(TComponent *AComponent)
{
    // A form registered again (a new instance of the same form class) must not leave members
    // that stand for the components of the old instance ahead of the new ones.
    for (const auto &Member : PublishedMade()) {
        // Other kinds of members with the same name are left alone. Names are compared in upper
        // case, as in the look-ups.
        auto *Existing = dynamic_cast<TodComponentHelper *>(Member.get());
        if (Existing != nullptr && Existing->UppercaseName() == AComponent->Name().toUpper()) {
            // The helper is kept and its component exchanged, so pointers to this member remain
            // valid.
            Existing->SetComponent(AComponent);
            return Existing;
        }
    }
    return static_cast<TodComponentHelper *>(AddMember(std::make_unique<TodComponentHelper>(AComponent)));
}

TodCustomHelper *TodClassVariable::FindOwn(const QString &Key) const
{
    // The key must already be in upper case. Among equal names the first in the list wins.
    for (const auto &Member : PublishedMade())
        if (Member->UppercaseName() == Key)
            return Member.get();
    return nullptr;
}

TodCustomHelper *TodClassVariable::Find(const QString &Name) const
{
    const QString Key = Name.toUpper();
    // Up the ancestor chain; a chain that comes back to a class already searched ends there.
    std::unordered_set<const TodClassVariable *> Seen;
    for (const TodClassVariable *Class = this; Class != nullptr && Seen.insert(Class).second;) {
        // A class's own member hides an ancestor's member of the same name.
        if (TodCustomHelper *Result = Class->FindOwn(Key))
            return Result;
        if (Class->FAncestor.isEmpty() || Class->FProgram == nullptr)
            break;
        // The ancestor is held by name and looked up anew on each pass, so it may be registered
        // after its descendant.
        Class = Class->FProgram->FindClass(Class->FAncestor);
    }
    return nullptr;
}

bool TodClassVariable::IsObjectOfClass(const TTrackedObject *Obj) const
{
    // Nil, an object that is no TPersistent, and a class entry without a host class all give
    // false.
    const auto *Persistent = dynamic_cast<const TPersistent *>(Obj);
    return Persistent != nullptr && FClassRef != nullptr && Persistent->InheritsFrom(*FClassRef);
}

// ---------------------------------------------------------------------------------------------
// Registration of classes, objects and forms

TodClassVariable *TodScript::AddClass(const TClassInfo *AClass, const QString &Ancestor)
{
    // The name is checked against items of all kinds, not just classes, so a variable of that name
    // also prevents the registration.
    if (AClass == nullptr || Find(AClass->ClassName()) != nullptr)
        return nullptr;
    auto Class = std::make_unique<TodClassVariable>(AClass->ClassName(), AClass, this);
    Class->SetAncestor(Ancestor);
    // The default property is copied as it stands now, so the ancestor must be registered with it
    // beforehand. Other members are found through the ancestor's name when they are needed.
    if (!Ancestor.isEmpty())
        if (TodClassVariable *Parent = FindClass(Ancestor))
            Class->SetDefProperty(Parent->DefProperty());
    // Copied out because the entry is moved away in the next call, and the order in which its
    // arguments are evaluated is not fixed.
    const QString Name = Class->Name();
    return static_cast<TodClassVariable *>(Add(Name, std::move(Class)));
}

void TodScript::AddObject(const QString &Name, TPersistent *Obj)
{
    // Nil has no class to ask, so the variable is then declared as TObject.
    AddVariable(Name, Obj != nullptr ? Obj->ClassName() : QStringLiteral("TObject"), Variant::FromObject(Obj));
}

void TodScript::AddForm(TComponent *Form)
{
    AddComponent(Form);
}

void TodScript::AddComponent(TComponent *Form)
{
    if (Form == nullptr)
        return;
    const QString ClassName = Form->ClassName();
    TodClassVariable *Class = FindClass(ClassName);
    if (Class == nullptr) {
        QString Ancestor;
        // The registered ancestor supplies the inherited members. A component that descends from
        // none of the three bases gets neither a class nor a variable.
        if (Form->InheritsFrom(QStringLiteral("TForm")))
            Ancestor = QStringLiteral("TForm");
        else if (Form->InheritsFrom(QStringLiteral("TDataModule")))
            Ancestor = QStringLiteral("TDataModule");
        else if (Form->InheritsFrom(QStringLiteral("TFrame")))
            Ancestor = QStringLiteral("TFrame");
        else
            return;
        // The class is looked up again because AddClass returns nil for a name already in use and
        // may be overridden. If there is still no class entry, the form is left out entirely.
        AddClass(&Form->ClassInfo(), Ancestor);
        Class = FindClass(ClassName);
        if (Class == nullptr)
            return;
    }
    // Components without a name are skipped, as a script could not refer to them. Registering a
    // second instance of the form class updates the existing component members.
    for (int i = 0; i < Form->ComponentCount(); ++i)
        if (TComponent *Component = Form->Components(i); !Component->Name().isEmpty())
            Class->AddComponentMember(Component);
    // The variable comes last, when its class already has the component members.
    AddObject(Form->Name(), Form);
}
