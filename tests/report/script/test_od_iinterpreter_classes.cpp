// Host classes as scripts see them: class entries with their published properties, registered
// members reaching the binding module, constructors, casts, forms with their components, and
// the module list.
#include "test_od_HostClasses.h"

#include "od_iconst.h"

using namespace odtest;

namespace odclassestest {

// Objects the programs of these tests use, added after each Clear.
class ClassesTest : public BindingFixture
{
protected:
    // Ctl alone gets a component name. Other and Btn are known to scripts only by the names passed
    // to AddObject, so a script that prints Ctl.Name sees "Ctl" because of SetName, not because of
    // the registration. The lambda captures the fixture and hands over the addresses of its
    // fields, so the three objects have to stay alive for as long as the script may use them.
    void SetUp() override
    {
        BindingFixture::SetUp();
        Ctl.SetName(QStringLiteral("Ctl"));
        Host->OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Ctl"), &Ctl);
            S.AddObject(QStringLiteral("Other"), &Other);
            S.AddObject(QStringLiteral("Btn"), &Btn);
        };
    }

    // GoogleTest builds a new fixture for each test, so values written by one test never reach the
    // next. None of the three has an owner; Ctl itself becomes the owner of a button in one of the
    // tests.
    TOdTestControl Ctl{nullptr};
    TOdTestControl Other{nullptr};
    TOdTestButton Btn{nullptr};
};

// Scans the log of calls the test module received. The comparison is exact and case-sensitive, so
// the member name must be given in the upper-case form in which the module gets it. A null
// Instance means "any instance"; it cannot be used to ask for calls that had no instance.
bool HasCall(const QString &ClassName, const QString &Name, const TTrackedObject *Instance = nullptr)
{
    for (const TOdCall &Call : TOdTestFunctions::Calls())
        if (Call.ClassName == ClassName && Call.Name == Name && (Instance == nullptr || Call.Instance == Instance))
            return true;
    return false;
}

} // namespace odclassestest

using odclassestest::ClassesTest;
using odclassestest::HasCall;

TEST_F(ClassesTest, ClassEntryOffersPublishedPropertiesWithTheirKinds)
{
    // The lower-case spelling is deliberate: looking up a class ignores case just as looking up a
    // member does.
    TodClassVariable *Class = Host->Script.FindClass(QStringLiteral("todtestcontrol"));
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->Ancestor(), QStringLiteral("TComponent"));
    EXPECT_EQ(Class->ClassRef(), &TOdTestControl::StaticClassInfo());
    // The row order is part of the test, because row i is compared with Class->Members(i). A new
    // published property must be put in at its place in name order, or every row after it fails.
    // TypeName stays empty for the simple kinds except Boolean, and is filled for enumerations,
    // sets and classes.
    const struct
    {
        const char *Name;
        TodVarType Typ;
        const char *TypeName;
        bool ReadOnly;
    } Published[] = {
        {"Align", fvtEnum, "TOdAlign", false},  {"Anchors", fvtEnum, "TOdAnchors", false},   {"Big", fvtInt64, "", false},
        {"Buddy", fvtClass, "TOdTestControl", false}, {"Caption", fvtString, "", false}, {"Ch", fvtChar, "", false},
        {"Data", fvtVariant, "", false},        {"Enabled", fvtBool, "Boolean", false},      {"Hint", fvtString, "", true},
        {"Name", fvtString, "", false},         {"Ratio", fvtFloat, "", false},              {"Tag", fvtInt, "", false},
        {"When", fvtFloat, "", false},          {"Width", fvtInt, "", false},
    };
    // Published properties first, in name order, events left out; then the registered members.
    ASSERT_GE(Class->MembersCount(), static_cast<int>(std::size(Published)));
    for (int i = 0; i < static_cast<int>(std::size(Published)); ++i) {
        // The cast tells a published property from the other kinds of helper. ASSERT ends the test
        // on a null result, so the lines below may use Member freely.
        auto *Member = dynamic_cast<TodPropertyHelper *>(Class->Members(i));
        ASSERT_NE(Member, nullptr) << i;
        EXPECT_EQ(Member->Name(), QString::fromLatin1(Published[i].Name));
        EXPECT_EQ(Member->Typ(), Published[i].Typ) << Published[i].Name;
        EXPECT_EQ(Member->TypeName(), QString::fromLatin1(Published[i].TypeName)) << Published[i].Name;
        EXPECT_EQ(Member->IsReadOnly(), Published[i].ReadOnly) << Published[i].Name;
        EXPECT_TRUE(Member->IsPublished());
        EXPECT_EQ(Member->ClassRef(), &TOdTestControl::StaticClassInfo());
    }
    // The table has 14 rows with indexes 0 to 13, so index 14 must be the first registered member.
    EXPECT_EQ(Class->Members(static_cast<int>(std::size(Published)))->Name(), QStringLiteral("Click"));
    // Look-up: without regard to case, published before registered, then up the ancestors.
    auto *Caption = dynamic_cast<TodPropertyHelper *>(Class->Find(QStringLiteral("CAPTION")));
    ASSERT_NE(Caption, nullptr);
    EXPECT_TRUE(Caption->IsPublished());
    EXPECT_NE(Class->Find(QStringLiteral("getnamepath")), nullptr);
    // Compares pointers, not names: an inherited member is the ancestor's own helper object, not a
    // copy made for the descendant. The next check holds TOdTestButton to the same rule.
    EXPECT_EQ(Class->Find(QStringLiteral("GetNamePath")), Host->Script.FindClass(QStringLiteral("TComponent"))->Find(QStringLiteral("GetNamePath")));
    EXPECT_EQ(Host->Script.FindClass(QStringLiteral("TOdTestButton"))->Find(QStringLiteral("Click")), Class->Find(QStringLiteral("Click")));
    ASSERT_NE(dynamic_cast<TodEventHelper *>(Class->Find(QStringLiteral("OnClick"))), nullptr);
    // How the designer lists the members.
    EXPECT_EQ(Class->Find(QStringLiteral("OnClick"))->MemberText(), QStringLiteral("event OnClick"));
    EXPECT_EQ(Class->Find(QStringLiteral("Align"))->MemberText(), QStringLiteral("property Align: TOdAlign"));
    EXPECT_EQ(Class->Find(QStringLiteral("Width"))->MemberText(), QStringLiteral("property Width: Integer"));
    EXPECT_EQ(Class->Find(QStringLiteral("Click"))->MemberText(), QStringLiteral("procedure Click"));
    EXPECT_EQ(Class->Find(QStringLiteral("Missing")), nullptr);
    // A class registered again is refused and left as it was.
    const int Members = Class->MembersCount();
    // The null result is the only sign of the refusal. The count taken beforehand shows that the
    // second attempt did not append the published properties again.
    EXPECT_EQ(Host->Script.AddClass(&TOdTestControl::StaticClassInfo(), QString()), nullptr);
    EXPECT_EQ(Class->MembersCount(), Members);
    // The list's default property reaches the descendant registered after it.
    EXPECT_NE(Host->Script.FindClass(QStringLiteral("TOdTestList"))->DefProperty(), nullptr);
}

TEST_F(ClassesTest, PublishedPropertiesAreReadAndWrittenFromSource)
{
    // Each line of the script writes a property and prints it back, so both directions are
    // covered. Worth tracing: Caption[1] := 'J' changes one character inside a property and makes
    // "Jello", whose length is the later 5; 'xyz' assigned to a Char keeps only 'x'; 5000000000
    // does not fit 32 bits and has to survive whole; setting Tagged leaves 7 in Tag.
    const QStringList Output = Host->Run(QStringLiteral(R"(
begin
  Ctl.Caption := 'Hello'; WriteLn(Ctl.Caption);
  Ctl.Caption[1] := 'J'; WriteLn(Ctl.Caption);
  Ctl.Enabled := True; WriteLn(Ctl.Enabled);
  Ctl.Width := 12; WriteLn(Ctl.Width + 1);
  Ctl.Align := odalClient; WriteLn(Ctl.Align);
  Ctl.Anchors := odakLeft or odakRight; WriteLn(Ctl.Anchors);
  Ctl.Ratio := 2.5; WriteLn(Ctl.Ratio * 2);
  Ctl.Ch := 'xyz'; WriteLn(Ctl.Ch);
  Ctl.Big := 5000000000; WriteLn(Ctl.Big);
  Ctl.Data := 'any'; WriteLn(Ctl.Data);
  Ctl.Buddy := Other; Other.Caption := 'other'; WriteLn(Ctl.Buddy.Caption);
  Ctl.When := EncodeDate(2024, 3, 5); WriteLn(DateToStr(Ctl.When));
  WriteLn(Ctl.Hint);
  WriteLn(Ctl.Name);
  WriteLn(Ctl.CaptionLength);
  Ctl.Tagged := True; WriteLn(Ctl.Tagged); WriteLn(Ctl.Tag);
end.
)"));
    EXPECT_EQ(Output, QStringList({"Hello", "Jello", "True", "13", "2", "5", "5", "x", "5000000000", "any", "other", "2024/3/5",
                                   "read only", "Ctl", "5", "True", "7"}));
    // The printed text could be right while the host object is wrong, so the fields are checked
    // directly too. The anchors printed as the integer 5 must have arrived as a real set of two
    // members.
    EXPECT_TRUE(Ctl.FEnabled);
    EXPECT_EQ(Ctl.FAlign, odalClient);
    EXPECT_EQ(Ctl.FAnchors, (TOdAnchors{odakLeft, odakRight}));
    EXPECT_EQ(Ctl.FBuddy, &Other);
    EXPECT_EQ(Ctl.FCh, QChar(u'x'));
    EXPECT_TRUE(HasCall(QStringLiteral("TOdTestControl"), QStringLiteral("TAGGED"), &Ctl));
    // Read-only members cannot be assigned.
    EXPECT_EQ(Host->Compile(QStringLiteral("begin Ctl.Hint := 'x' end.")).section(QStringLiteral(": "), 1), odMessages().SLeftCantAssigned);
    EXPECT_EQ(Host->Compile(QStringLiteral("begin Ctl.CaptionLength := 1 end.")).section(QStringLiteral(": "), 1), odMessages().SLeftCantAssigned);
}

TEST_F(ClassesTest, BooleanAndMissingObjectRules)
{
    TodClassVariable *Class = Host->Script.FindClass(QStringLiteral("TOdTestControl"));
    auto *Enabled = Class->Find(QStringLiteral("Enabled"));
    auto *Caption = Class->Find(QStringLiteral("Caption"));
    // From the second row on, each expected value is the opposite of the one before. A write that
    // silently did nothing would therefore leave the wrong value behind and be noticed.
    const struct
    {
        Variant Value;
        bool Stored;
    } Writes[] = {{Variant(true), true}, {Variant(0), false}, {Variant(5), true}, {Variant(QStringLiteral("False")), false},
                  {Variant(QStringLiteral("true")), true}, {Variant(false), false}};
    for (const auto &Write : Writes) {
        // A helper belongs to the class, not to one object, so SetContext has to name the object
        // before a value is read or written. The read below still uses the context set here.
        Enabled->SetContext(nullptr, Variant::FromObject(&Ctl), &Host->Script);
        Enabled->WriteValue(Write.Value);
        EXPECT_EQ(Ctl.FEnabled, Write.Stored) << Write.Value.DebugText().toStdString();
        // The value comes back as a Boolean, not as what was written: after writing 5 the property
        // reads True, not 5.
        EXPECT_TRUE(Enabled->ReadValue().Identical(Variant(Write.Stored)));
    }
    // No object: Null, and writing does nothing.
    for (const Variant &Nil : {Variant::Null(), Variant(0), Variant::FromObject(nullptr)}) {
        Caption->SetContext(nullptr, Nil, &Host->Script);
        EXPECT_TRUE(Caption->ReadValue().IsNull());
        Caption->WriteValue(Variant(QStringLiteral("x")));
        Enabled->SetContext(nullptr, Nil, &Host->Script);
        EXPECT_TRUE(Enabled->ReadValue().IsNull());
    }
    // An object of a class that lacks the property: Null as well.
    TOdTestList List;
    Caption->SetContext(nullptr, Variant::FromObject(&List), &Host->Script);
    EXPECT_TRUE(Caption->ReadValue().IsNull());
    // A freed object is an error, not a crash.
    auto Gone = std::make_unique<TOdTestControl>(nullptr);
    const Variant Dangling = Variant::FromObject(Gone.get());
    Gone.reset();
    Caption->SetContext(nullptr, Dangling, &Host->Script);
    EXPECT_THROW(Caption->ReadValue(), EAccessViolation);
}

TEST_F(ClassesTest, RegisteredMembersReachTheModuleWithClassAndName)
{
    // L[1] goes through the default property and counts from 0, so it gives 'two'. Swap shows that
    // reference arguments are written back into script variables: x and y start as 1 and 'b' and
    // print as 'b' and 1. The cast TOdTestControl(Btn) reads Width from the fixture's button,
    // where nothing has set it, hence 0.
    const QStringList Output = Host->Run(QStringLiteral(R"(
var L: TOdTestList; B: TOdTestButton; x, y: Variant;
begin
  L := TOdTestList.Create;
  L.Add('one'); L.Add('two');
  WriteLn(L.Count);
  WriteLn(L[1]);
  L.Strings[0] := 'uno'; WriteLn(L.Strings[0]);
  L.Values['k'] := 'v'; WriteLn(L.Values['k']);
  WriteLn(L.Cells[2, 3]);
  x := 1; y := 'b'; L.Swap(x, y); WriteLn(x); WriteLn(y);
  L.Nothing;
  WriteLn(Twice(21));
  B := TOdTestButton.Create(Ctl);
  B.Name := 'Made';
  WriteLn(B.GetNamePath);
  WriteLn(Answer);
  if B is TOdTestButton then WriteLn('button');
  if not (Ctl is TOdTestButton) then WriteLn('not a button');
  WriteLn(TOdTestControl(Btn).Width);
end.
)"));
    EXPECT_EQ(Output, QStringList({"2", "two", "uno", "v", "2,3", "b", "1", "42", "Made", "42", "button", "not a button", "0"}));
    const QString List = QStringLiteral("TOdTestList");
    // Indexed properties reach the module under two names, with .GET or .SET after the property
    // name, while plain methods and properties use the bare name. The read L[1] has no name in the
    // source and still counts as STRINGS.GET.
    for (const char *Name : {"CREATE", "ADD", "COUNT", "STRINGS.GET", "STRINGS.SET", "VALUES.SET", "VALUES.GET", "CELLS.GET", "SWAP"})
        EXPECT_TRUE(HasCall(List, QString::fromLatin1(Name))) << Name;
    // The script did call Nothing and went on without error, but a member without a callback never
    // gets as far as the module.
    EXPECT_FALSE(HasCall(List, QStringLiteral("NOTHING")));
    // A global function belongs to no class, so it is logged with an empty class name.
    EXPECT_TRUE(HasCall(QString(), QStringLiteral("TWICE")));
    // The constructor registered on TComponent made the class the script named, owned by Ctl.
    EXPECT_TRUE(HasCall(QStringLiteral("TComponent"), QStringLiteral("CREATE")));
    // Ends the test when the count is wrong, since Components(0) is read right after. The class
    // name matters because the call was logged for TComponent, yet the object made is a
    // TOdTestButton.
    ASSERT_EQ(Ctl.ComponentCount(), 1);
    EXPECT_EQ(Ctl.Components(0)->ClassName(), QStringLiteral("TOdTestButton"));
    EXPECT_TRUE(HasCall(QStringLiteral("TComponent"), QStringLiteral("GETNAMEPATH"), Ctl.Components(0)));
    // Cells was registered for reading only, so an assignment to one of its elements fails at
    // compile time with the same message as a read-only property.
    EXPECT_EQ(Host->Compile(QStringLiteral("var L: TOdTestList; begin L.Cells[1, 1] := 'x' end.")).section(QStringLiteral(": "), 1),
              odMessages().SLeftCantAssigned);
}

TEST_F(ClassesTest, MemberHelpersAtTheirEdges)
{
    TodClassVariable *List = Host->Script.FindClass(QStringLiteral("TOdTestList"));
    TOdTestList Items;
    // No callback: the integer 0.
    TodCustomHelper *Nothing = List->Find(QStringLiteral("Nothing"));
    Nothing->SetContext(nullptr, Variant::FromObject(&Items), &Host->Script);
    EXPECT_TRUE(Nothing->ReadValue().Identical(Variant(0)));
    // Assigning to a method that is no indexed property does nothing.
    TodCustomHelper *Add = List->Find(QStringLiteral("Add"));
    Add->SetContext(nullptr, Variant::FromObject(&Items), &Host->Script);
    Add->WriteValue(Variant(1));
    // Also covers the read of Nothing above: neither access may have reached the module.
    EXPECT_TRUE(TOdTestFunctions::Calls().empty());
    // The declarations the registrations build.
    auto *Create = dynamic_cast<TodMethodHelper *>(Host->Script.FindClass(QStringLiteral("TComponent"))->Find(QStringLiteral("Create")));
    ASSERT_NE(Create, nullptr);
    EXPECT_EQ(Create->Typ(), fvtConstructor);
    EXPECT_EQ(Create->Syntax(), QStringLiteral("function Create(AOwner: TComponent): Constructor"));
    EXPECT_EQ(Create->ParamCount(), 1);
    // Cells was declared without parameter names, so the syntax text numbers them p0 and p1. The
    // designer text differs only in its leading words, which mark it as an index property.
    auto *Cells = dynamic_cast<TodMethodHelper *>(List->Find(QStringLiteral("Cells")));
    ASSERT_NE(Cells, nullptr);
    EXPECT_EQ(Cells->Syntax(), QStringLiteral("function Cells(p0: Integer; p1: Integer): String"));
    EXPECT_EQ(Cells->MemberText(), QStringLiteral("index property Cells(p0: Integer; p1: Integer): String"));
    EXPECT_TRUE(Cells->IndexMethod());
    EXPECT_TRUE(Cells->IsReadOnly());
    // The value being assigned is the argument after the indexes, and only during the call.
    auto *Strings = dynamic_cast<TodMethodHelper *>(List->DefProperty());
    ASSERT_NE(Strings, nullptr);
    // One entry has to exist first, because the write below replaces index 0. Parameter 0 carries
    // the index and the new value "z" travels as parameter 1. Once the call is over, parameter 1
    // reads Null again, so a later read cannot pick up a stale value.
    Items.Items << QStringLiteral("a");
    Strings->SetContext(nullptr, Variant::FromObject(&Items), &Host->Script);
    Strings->Params(0)->WriteValue(Variant(0));
    Strings->WriteValue(Variant(QStringLiteral("z")));
    EXPECT_EQ(Items.Items, QStringList({"z"}));
    EXPECT_TRUE(Strings->GetVParam(1).IsNull());
    // Ancestor chains that come back on themselves end the search.
    TodClassVariable A(QStringLiteral("TCycleA"), nullptr, &Host->Script);
    A.SetAncestor(QStringLiteral("TCycleB"));
    auto B = std::make_unique<TodClassVariable>(QStringLiteral("TCycleB"), nullptr, &Host->Script);
    B->SetAncestor(QStringLiteral("TCycleB"));
    Host->Script.Add(QStringLiteral("TCycleB"), std::move(B));
    EXPECT_EQ(A.Find(QStringLiteral("Missing")), nullptr);
    // The class entry reads as its cast argument, once.
    A.Params(0)->WriteValue(Variant(5));
    EXPECT_TRUE(A.ReadValue().Identical(Variant(5)));
    EXPECT_TRUE(A.ReadValue().IsNull());
}

namespace {

// A component class of its own that no code here registers with the script. It lets the form test
// see what AddComponent does with a class the script has no entry for.
class TOdPlainComponent : public TComponent
{
public:
    using TComponent::TComponent;
    // The static local is built once, on first use, so every call returns the same object. That
    // matters because class information is compared by address elsewhere in these tests.
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TOdPlainComponent, TComponent>(QStringLiteral("TOdPlainComponent")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
};

} // namespace

TEST_F(ClassesTest, FormsOfferTheirComponentsAsMembers)
{
    // Form is the owner passed to NewComponent for both children, so they are destroyed with it
    // and must not be deleted here. Plain stands alone and belongs to no form.
    TOdTestForm Form(nullptr);
    Form.SetName(QStringLiteral("Form1"));
    auto *Button = NewComponent<TOdTestButton>(&Form);
    Button->SetName(QStringLiteral("Button1"));
    auto *Edit = NewComponent<TOdTestControl>(&Form);
    Edit->SetName(QStringLiteral("Edit1"));
    Edit->FWidth = 33;
    TOdPlainComponent Plain(nullptr);
    Plain.SetName(QStringLiteral("Plain1"));
    // Replaces the callback set in SetUp, so Ctl, Other and Btn are not available in this test.
    // The locals are captured by reference, so no run may call it after Form and Plain are gone.
    Host->OnPrepare = [&](TodScript &S) {
        S.AddForm(&Form);
        S.AddComponent(&Plain);
    };
    // Covers a write and a read through the form: the caption must arrive in the real button, and
    // 33 comes from the FWidth set above.
    EXPECT_EQ(Host->Run(QStringLiteral("begin Form1.Button1.Caption := 'OK'; WriteLn(Form1.Edit1.Width) end.")), QStringList({"33"}));
    EXPECT_EQ(Button->FCaption, QStringLiteral("OK"));
    TodClassVariable *Class = Host->Script.FindClass(QStringLiteral("TOdTestForm"));
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->Ancestor(), QStringLiteral("TForm"));
    auto *Member = dynamic_cast<TodComponentHelper *>(Class->Find(QStringLiteral("Button1")));
    ASSERT_NE(Member, nullptr);
    EXPECT_EQ(Member->TypeName(), QStringLiteral("TOdTestButton"));
    EXPECT_EQ(Member->Typ(), fvtClass);
    // AddComponent added neither a class entry nor a variable for Plain, and raised no error that
    // would have stopped the run.
    EXPECT_EQ(Host->Script.FindClass(QStringLiteral("TOdPlainComponent")), nullptr);
    EXPECT_EQ(Host->Script.Find(QStringLiteral("Plain1")), nullptr);

    // A second instance of the form class: its members stand for the new components.
    const int Members = Class->MembersCount();
    {
        TOdTestForm Second(nullptr);
        Second.SetName(QStringLiteral("Form2"));
        auto *Button2 = NewComponent<TOdTestButton>(&Second);
        Button2->SetName(QStringLiteral("Button1"));
        Host->Script.AddForm(&Second);
        EXPECT_EQ(Class->MembersCount(), Members);
        // The helper found through the first form is the same object and now points to the button
        // of Form2, matched by the name Button1. Members belong to the class entry, so the form
        // added last decides what they stand for.
        EXPECT_EQ(Member->Component(), Button2);
    }
    // The helper noticed the destruction of Button2 and dropped its pointer. It does not fall back
    // to the button of Form1, although that one still exists.
    EXPECT_EQ(Member->Component(), nullptr);
}

TEST_F(ClassesTest, ModuleListOrderAndRegistrationRules)
{
    // A reference to the list itself, not a copy, so the changes below show up in Modules. The
    // list is shared, so the test removes exactly as many entries as it adds.
    std::vector<TodRTTIModuleClass> &Modules = *ScriptRttiModules();
    EXPECT_EQ(Modules.front(), &CreateRTTIModule<TodSysFunctions>);
    EXPECT_EQ(Modules.back(), &CreateRTTIModule<TOdTestFunctions>);
    // Removal takes the first occurrence only.
    RegisterRTTIModule(&CreateRTTIModule<TOdTestFunctions>);
    const size_t Count = Modules.size();
    UnregisterRTTIModule(&CreateRTTIModule<TOdTestFunctions>);
    EXPECT_EQ(Modules.size(), Count - 1);
    EXPECT_EQ(Modules.back(), &CreateRTTIModule<TOdTestFunctions>);

    // First registration of a constant wins; a later enumeration hides an earlier one.
    EXPECT_EQ(Host->Eval(QStringLiteral("Answer")).AsString(), QStringLiteral("42"));
    // The new enumeration has odalClient as its only name, which gives it the value 0. The older
    // one gives it 2, as the Align test prints, so the result 0 shows which entry was found.
    Host->Script.AddEnum(QStringLiteral("TOdOther"), QStringLiteral("odalClient"));
    EXPECT_EQ(Host->Eval(QStringLiteral("odalClient")).AsString(), QStringLiteral("0"));

    // Members exist only after AddRTTI, and survive Clear.
    TodScript Fresh;
    EXPECT_EQ(Fresh.FindClass(QStringLiteral("TOdTestList")), nullptr);
    Fresh.AddRTTI();
    EXPECT_NE(Fresh.FindClass(QStringLiteral("TOdTestList")), nullptr);
    Fresh.Clear();
    EXPECT_NE(Fresh.FindClass(QStringLiteral("TOdTestList")), nullptr);
    // Entries added by AddRTTI carry odBindingItems as their origin, which sets them apart from
    // what a program adds itself.
    EXPECT_EQ(Fresh.FindClass(QStringLiteral("TOdTestList"))->AddedBy(), odBindingItems);
}

TEST(od_iinterpreter_classes, ArrayElementsOfOneToThreeDimensions)
{
    // The generic accessor of Variant values holding arrays, as the built-in module registers it.
    TodArrayHelper Elements(QStringLiteral("__ArrayHelper"), -1, fvtVariant, QString());
    TodVariable Holder(QStringLiteral("v"), fvtVariant, QString());
    // Bounds holds a low and a high limit for each dimension, so {1, 2, 0, 3} is a two-dimensional
    // array over 1..2 and 0..3. The served rows use the upper limit in their last index, and two
    // of them have a dimension that does not start at 0. The last row has four dimensions, one
    // more than the accessor has indexes for.
    const struct
    {
        std::vector<int> Bounds;
        std::vector<int> Index;
        bool Served;
    } Cases[] = {
        {{0, 4}, {3}, true},
        {{1, 2, 0, 3}, {2, 3}, true},
        {{0, 1, 0, 1, 5, 6}, {1, 0, 6}, true},
        {{0, 1, 0, 1, 0, 1, 0, 1}, {1, 1, 1}, false},
    };
    for (const auto &Case : Cases) {
        Holder.WriteValue(VarArrayCreate(Case.Bounds, varVariant));
        for (size_t i = 0; i < Case.Index.size(); ++i)
            Elements.Params(static_cast<int>(i))->WriteValue(Variant(Case.Index[i]));
        // The context gets both the variable and its current value. It is set again before reading
        // so that the value comes anew from Holder: "x" can only appear if the write reached the
        // array the variable holds. With four dimensions the write is ignored without an exception
        // and the read gives Null.
        Elements.SetContext(&Holder, Holder.ReadValue(), nullptr);
        Elements.WriteValue(Variant(QStringLiteral("x")));
        Elements.SetContext(&Holder, Holder.ReadValue(), nullptr);
        const Variant Read = Elements.ReadValue();
        if (Case.Served) {
            EXPECT_EQ(Read.AsString(), QStringLiteral("x")) << Case.Bounds.size() / 2;
        } else {
            EXPECT_TRUE(Read.IsNull());
        }
    }
}
