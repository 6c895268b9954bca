// Dialog objects: a small dialog control wrapping a button and one wrapping an edit, their
// platform parents, bounds, captions and designer drawing, and their events run as script
// procedures in the four languages with the argument arrays and write-back of the platform
// (Key as a word, a key press as one character or character 0).
#include "BindingTestUtil.h"

#include "Components.h"
#include "ControlTables.h"
#include "Forms.h"
#include "RenderHelper.h"
#include "StdCtrls.h"
#include "TypInfo_Builder.h"
#include "qvxClass_dialog.h"
#include "qvxClass_report.h"

#include <QTest>

namespace {

// The dialog controls of the add-ins wrap their controls like these: a button, an edit and a
// group box that parents the controls of its children.
template <typename TWrapped, const char *ClassNameText>
class TqvxTestControl : public TqvxDialogControl
{
public:
    // The wrapped control is made without an owner and handed over in a unique_ptr, so from here
    // on the dialog object holds it and no test may delete it directly.
    explicit TqvxTestControl(TComponent *AOwner)
        : TqvxDialogControl(AOwner)
    {
        BindControl(std::make_unique<TWrapped>(nullptr));
    }
    static const TClassInfo &StaticClassInfo()
    {
        // A function-local static exists once per template instantiation, so the button, edit and
        // group aliases each get their own class info, built on the first call from their own name
        // text.
        static const TClassInfo Info(TClassBuilder<TqvxTestControl, TqvxDialogControl>(QString::fromLatin1(ClassNameText)).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
};

// These names are arrays at namespace scope because a string literal cannot be a template
// argument, while the address of a constexpr array with static storage can.
constexpr char ButtonControlName[] = "TqvxTestButtonControl";
constexpr char EditControlName[] = "TqvxTestEditControl";
constexpr char GroupControlName[] = "TqvxTestGroupControl";
using TqvxTestButtonControl = TqvxTestControl<TButton, ButtonControlName>;
using TqvxTestEditControl = TqvxTestControl<TEdit, EditControlName>;
using TqvxTestGroupControl = TqvxTestControl<TGroupBox, GroupControlName>;

// A report that runs dialog events in the test's bound script instead of its own.
class TTestDialogReport : public TqvxReport
{
public:
    // The host is kept by reference, so it has to outlive the report. TearDown keeps that order.
    explicit TTestDialogReport(bindtest::BoundScript &AHost)
        : TqvxReport(nullptr)
        , Host(AHost)
    {
    }
    // An empty event name means that no handler is assigned and is passed over. Otherwise the
    // sender travels as the single element of the argument array, and the script's result is
    // dropped.
    void DoNotifyEvent(TObject *Sender, const QString &EventName, bool RunAlways) override
    {
        EXPECT_TRUE(RunAlways);
        if (!EventName.isEmpty())
            Host.Script.CallFunction(EventName, VarArrayOf({Variant::FromObject(dynamic_cast<TTrackedObject *>(Sender))}));
    }
    // Params is passed on itself and not as a copy made here, so what a script assigns to a
    // by-reference parameter gets back to the control that raised the event. The Key write-back
    // checked below depends on this.
    void DoParamEvent(const QString &EventName, Variant &Params, bool RunAlways) override
    {
        EXPECT_TRUE(RunAlways);
        if (!EventName.isEmpty())
            Host.Script.CallFunction1(EventName, Params);
    }
    void SetProgressMessage(const QString &Value, bool IsHint) override
    {
        // The plus binds tighter than the stream operator, so prefix and text form one list entry,
        // for example "hint " and "long" give "hint long".
        Progress << (IsHint ? QStringLiteral("hint ") : QString()) + Value;
    }

    bindtest::BoundScript &Host;
    QStringList Progress;
};

class DialogObjects : public bindtest::LanguageScript
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the next line dereferences Host.
        LanguageScript::SetUp();
        Report = std::make_unique<TTestDialogReport>(*Host);
        Button = NewComponent<TqvxTestButtonControl>(Report.get());
        Button->SetParent(Report.get());
        Button->SetName(QStringLiteral("Button1"));
        Edit = NewComponent<TqvxTestEditControl>(Report.get());
        Edit->SetParent(Report.get());
        Edit->SetName(QStringLiteral("Edit1"));
        // Naming a control can also set its caption, as the rename test shows for the button.
        // Clearing it keeps "Edit1" out of the edit's text.
        Edit->SetCaption(QString());
        // The lambda captures this and reads Button and Edit when it is called, so both pointers
        // must still be valid whenever a script is prepared.
        Host->OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Button1"), Button);
            S.AddObject(QStringLiteral("Edit1"), Edit);
        };
    }
    void TearDown() override
    {
        // The report refers to Host, which belongs to the base fixture, so it is released before
        // the base cleans up.
        Report.reset();
        LanguageScript::TearDown();
    }

    std::unique_ptr<TTestDialogReport> Report;
    // Plain pointers to components owned by Report. They dangle as soon as the report or a
    // container holding them is deleted.
    TqvxTestButtonControl *Button = nullptr;
    TqvxTestEditControl *Edit = nullptr;
};

} // namespace

TEST_F(DialogObjects, BaseNameBoundsAndPlatformParents)
{
    EXPECT_EQ(Button->BaseName(), QStringLiteral("TestButton"));
    // Width and height are rounded by themselves and not derived from the rounded edges: 20.5 +
    // 24.5 would end at 45, but the control gets top 20 and height 24 and ends at 44.
    Button->SetBounds(10.4L, 20.5L, 75.6L, 24.5L);
    // Halves go to the even neighbour.
    EXPECT_EQ(Button->Control()->Widget()->geometry(), QRect(10, 20, 76, 24));
    // No dialog page or container: the hidden parent form.
    EXPECT_EQ(Button->Control()->Parent(), GetHiddenParentForm());
    auto *Group = NewComponent<TqvxTestGroupControl>(Report.get());
    Group->SetParent(Report.get());
    // A change of the dialog parent must be carried over to the platform control in both
    // directions, into the group's control and back to the hidden form.
    Button->SetParent(Group);
    EXPECT_EQ(Button->Control()->Parent(), Group->Control());
    Button->SetParent(Report.get());
    EXPECT_EQ(Button->Control()->Parent(), GetHiddenParentForm());
    Button->SetVisible(false);
    EXPECT_FALSE(Button->Control()->Visible());
    // A change made through Font() has to reach the wrapped control, and it leaves the object with
    // a font of its own, so ParentFont reads false afterwards.
    Button->Font()->SetName(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Button->Control()->Font()->Name(), QStringLiteral("Liberation Serif"));
    EXPECT_FALSE(Button->ParentFont());
    Edit->SetTabStop(false);
    EXPECT_FALSE(Edit->TabStop());
    Edit->SetHint(QStringLiteral("short|long"));
    EXPECT_EQ(GetLongHint(Edit->Hint()), QStringLiteral("long"));
}

TEST_F(DialogObjects, CaptionFollowsARenameOnlyAsTheNameAndNeverWhileLoading)
{
    EXPECT_EQ(Button->Caption(), QStringLiteral("Button1"));
    Button->SetName(QStringLiteral("OkButton"));
    EXPECT_EQ(Button->Caption(), QStringLiteral("OkButton"));
    // "Save" differs from the current name "OkButton", so it counts as the user's own text and the
    // next rename leaves it alone.
    Button->SetCaption(QStringLiteral("Save"));
    Button->SetName(QStringLiteral("SaveButton"));
    EXPECT_EQ(Button->Caption(), QStringLiteral("Save"));
    // Caption and name are now equal, so an ordinary rename would carry the caption along to
    // "Loaded". The loading flag alone holds it back here.
    Button->SetCaption(QStringLiteral("SaveButton"));
    Button->SetIsLoading(true);
    Button->SetName(QStringLiteral("Loaded"));
    Button->SetIsLoading(false);
    EXPECT_EQ(Button->Caption(), QStringLiteral("SaveButton"));
}

TEST_F(DialogObjects, DrawsTheControlUnscaledAtItsRoundedPosition)
{
    Button->SetBounds(10.5L, 4.4L, 40, 20);
    // The button covers x 10 to 49 and y 4 to 23, so the pixel probed at (30, 14) is about its
    // centre. Without a caption that pixel shows the face and not a letter.
    Button->SetCaption(QString());
    const QImage Image = qvxtest::RenderCanvas(QSize(80, 40), [&](QPainter &P) { Button->Draw(&P, 2, 2, 100, 100); });
    // Left 10.5 rounds to 10, top 4.4 to 4; the button face fills the rectangle and no more.
    EXPECT_EQ(Image.pixelColor(5, 10), QColor(Qt::white));
    EXPECT_NE(Image.pixelColor(30, 14), QColor(Qt::white));
    EXPECT_EQ(Image.pixelColor(51, 14), QColor(Qt::white));
    EXPECT_EQ(Image.pixelColor(30, 25), QColor(Qt::white));
}

TEST_F(DialogObjects, ObjectsWithoutAReportRunNoEvents)
{
    // Without an owner nobody else frees this control, hence the unique_ptr. It also has no report
    // to pass events to, so the click has to be dropped although OnClick names a procedure.
    auto Lone = std::unique_ptr<TqvxTestButtonControl>(NewComponent<TqvxTestButtonControl>(nullptr));
    Lone->OnClick = QStringLiteral("Nowhere");
    GetHiddenParentForm()->Show();
    QTest::mouseClick(Lone->Control()->Widget(), Qt::LeftButton);
    EXPECT_TRUE(Report->Progress.isEmpty());
    // The hidden form is shared by the tests, so each test that shows it hides it again.
    GetHiddenParentForm()->Hide();
}

TEST_F(DialogObjects, KeyAndMouseEventsRunScriptProceduresWithWriteBackInEachLanguage)
{
    // The four programs define the same procedures and differ in how they mark a by-reference
    // parameter: var, & or ByRef. Key is compared with a number in KeyDown and with a
    // one-character string in Press.
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral(
                             "procedure Clicked(Sender: Variant);\nbegin\n  WriteLn('click ' + TComponent(Sender).Name);\nend;\n"
                             "procedure Down(Sender: Variant; Button, Shift, X, Y: Integer);\nbegin\n"
                             "  WriteLn('down ' + IntToStr(Button) + ' ' + IntToStr(Shift) + ' ' + IntToStr(X) + ',' + IntToStr(Y));\nend;\n"
                             "procedure KeyDown(Sender: Variant; var Key: Integer; Shift: Integer);\nbegin\n"
                             "  if Key = 88 then Key := 0;\nend;\n"
                             "procedure Press(Sender: Variant; var Key: Char);\nbegin\n"
                             "  if Key = 'b' then Key := '';\n  if Key = 'c' then Key := 'Z';\nend;\n"
                             "begin\nend.")},
        {"Z++Uravev", QStringLiteral(
                          "void Clicked(Variant Sender) { WriteLn(\"click \" + TComponent(Sender).Name); }\n"
                          "void Down(Variant Sender, int Button, int Shift, int X, int Y) {\n"
                          "  WriteLn(\"down \" + IntToStr(Button) + \" \" + IntToStr(Shift) + \" \" + IntToStr(X) + \",\" + IntToStr(Y)); }\n"
                          "void KeyDown(Variant Sender, int &Key, int Shift) { if (Key == 88) Key = 0; }\n"
                          "void Press(Variant Sender, String &Key) { if (Key == \"b\") Key = \"\"; if (Key == \"c\") Key = \"Z\"; }\n"
                          "{ }")},
        {"VirizIvizev", QStringLiteral(
                            "Sub Clicked(Sender)\n  WriteLn(\"click \" + TComponent(Sender).Name)\nEnd Sub\n"
                            "Sub Down(Sender, Button, Shift, X, Y)\n"
                            "  WriteLn(\"down \" + IntToStr(Button) + \" \" + IntToStr(Shift) + \" \" + IntToStr(X) + \",\" + IntToStr(Y))\nEnd Sub\n"
                            "Sub KeyDown(Sender, ByRef Key, Shift)\n  If Key = 88 Then Key = 0\nEnd Sub\n"
                            "Sub Press(Sender, ByRef Key)\n  If Key = \"b\" Then Key = \"\"\n  If Key = \"c\" Then Key = \"Z\"\nEnd Sub\n")},
        {"JScript", QStringLiteral(
                        "function Clicked(Sender) { WriteLn(\"click \" + TComponent(Sender).Name); }\n"
                        "function Down(Sender, Button, Shift, X, Y) {\n"
                        "  WriteLn(\"down \" + IntToStr(Button) + \" \" + IntToStr(Shift) + \" \" + IntToStr(X) + \",\" + IntToStr(Y)); }\n"
                        "function KeyDown(Sender, &Key, Shift) { if (Key == 88) Key = 0; }\n"
                        "function Press(Sender, &Key) { if (Key == \"b\") Key = \"\"; if (Key == \"c\") Key = \"Z\"; }\n")},
    };
    // Events hold procedure names and not addresses, so they are assigned once and find the
    // matching procedure in whichever program is loaded.
    Button->OnClick = QStringLiteral("Clicked");
    Button->OnMouseDown = QStringLiteral("Down");
    Edit->OnKeyDown = QStringLiteral("KeyDown");
    Edit->OnKeyPress = QStringLiteral("Press");
    Button->SetBounds(0, 0, 75, 25);
    Edit->SetBounds(0, 40, 120, 22);
    GetHiddenParentForm()->Show();
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        // The typed text is compared as a whole, so what the previous language left in the edit
        // must go first.
        Edit->SetCaption(QString());
        ASSERT_EQ(Host->Run(Text, QLatin1String(Language)), QStringList());
        QTest::mouseClick(Button->Control()->Widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
        QTest::keyClicks(Edit->Control()->Widget(), QStringLiteral("abcxd"));
        // Mouse-down fires on the press and click on the release, which fixes the order. The left
        // button arrives as 0, the press with Shift held gives the shift value 9, and 5,6 is the
        // point clicked.
        EXPECT_EQ(Host->Output, (QStringList{"down 0 9 5,6", "click Button1"}));
        // b emptied, c turned into Z, x's key cleared in its key-down handler.
        EXPECT_EQ(Edit->Caption(), QStringLiteral("aZd"));
        // Removes this language's procedures, so the next round cannot call a handler left over
        // from the last one.
        Host->Script.Clear();
    }
    GetHiddenParentForm()->Hide();
}

TEST_F(DialogObjects, MouseMoveShowsTheLongHintAsProgressMessage)
{
    Edit->SetHint(QStringLiteral("Name|Type the customer's name"));
    Edit->SetBounds(0, 0, 100, 20);
    GetHiddenParentForm()->Show();
    QTest::mouseMove(Edit->Control()->Widget(), QPoint(5, 5));
    EXPECT_TRUE(Report->Progress.isEmpty());
    Edit->SetShowHint(true);
    // A different point than before, so that this is a real move. With ShowHint on, the part of
    // the hint after the bar is reported.
    QTest::mouseMove(Edit->Control()->Widget(), QPoint(6, 6));
    ASSERT_FALSE(Report->Progress.isEmpty());
    EXPECT_EQ(Report->Progress.last(), QStringLiteral("hint Type the customer's name"));
    GetHiddenParentForm()->Hide();
}

// A container goes before the objects it holds (its control before theirs): their controls are
// let go, never freed twice.
TEST_F(DialogObjects, AContainerFreedFirstTakesItsObjectsAlongSafely)
{
    auto *Group = NewComponent<TqvxTestGroupControl>(Report.get());
    Group->SetParent(Report.get());
    Button->SetParent(Group);
    // The tracked pointer turns null when its object is destroyed, which shows that deleting the
    // group also deleted the button, although the report owns it.
    TTracked<TqvxDialogControl> Child(Button);
    delete Group;
    EXPECT_EQ(Child.Get(), nullptr);
    // The button is gone, so the fixture's plain pointer must not be used again. The edit, whose
    // parent is the report, is not affected.
    Button = nullptr;
    EXPECT_EQ(Edit->Control()->Parent(), GetHiddenParentForm());
}
