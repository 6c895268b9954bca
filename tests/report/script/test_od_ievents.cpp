// Event adapters: script procedures bound to events of host objects by assignment, the
// arguments they receive, var arguments written back, re-entry, rebinding and clearing.
#include "test_od_HostClasses.h"

#include "od_iconst.h"

using namespace odtest;

namespace odeventstest {

// Each test runs a program that binds script procedures to the events of one control and one form,
// then usually fires those events from C++. Handler output goes on collecting in Host->Output
// after Run has returned its copy, so lines printed by events fired later are read from there.
class EventsTest : public BindingFixture
{
protected:
    void SetUp() override
    {
        BindingFixture::SetUp();
        Ctl.SetName(QStringLiteral("Ctl"));
        Form.SetName(QStringLiteral("Form1"));
        // Compile clears the script before it calls this hook, so both objects are registered
        // again for each program a test runs.
        Host->OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Ctl"), &Ctl);
            S.AddForm(&Form);
        };
    }

    // The adapters the script holds.
    int Adapters() const
    {
        // The script's list also holds entries that are not adapters, such as the registered
        // objects, so the cast picks out the adapters.
        int Result = 0;
        for (int i = 0; i < Host->Script.Count(); ++i)
            if (dynamic_cast<TodCustomEvent *>(Host->Script.Objects(i)) != nullptr)
                ++Result;
        return Result;
    }

    // GoogleTest builds a new fixture for each test, so a handler left bound on these objects
    // cannot reach the next test.
    TOdTestControl Ctl{nullptr};
    TOdTestForm Form{nullptr};
};

} // namespace odeventstest

using odeventstest::EventsTest;

// The program only binds and ends. The events are fired afterwards, which shows that bindings
// outlive the run of the main program.
TEST_F(EventsTest, HandlersReceiveTheEventsArgumentsAndWriteVarArgumentsBack)
{
    const QStringList Output = Host->Run(QStringLiteral(R"(
procedure Clicked(Sender: Variant);
begin
  WriteLn('click ' + TOdTestControl(Sender).Name);
end;

procedure MouseDown(Sender: Variant; Button, Shift, X, Y: Integer);
begin
  WriteLn(IntToStr(Button) + ' ' + IntToStr(Shift) + ' ' + IntToStr(X) + ',' + IntToStr(Y));
end;

procedure MouseMove(Sender: Variant; Shift, X, Y: Integer);
begin
  WriteLn('move ' + IntToStr(Shift) + ' ' + IntToStr(X) + ',' + IntToStr(Y));
end;

procedure KeyDown(Sender: Variant; var Key: Integer; Shift: Integer);
begin
  WriteLn('key ' + IntToStr(Key) + ' ' + IntToStr(Shift));
  Key := 0;
end;

procedure KeyPress(Sender: Variant; var Key: Char);
begin
  if Key = 'a' then Key := 'B';
end;

procedure CanResize(Sender: Variant; var NewWidth, NewHeight: Integer; var Resize: Boolean);
begin
  NewWidth := NewWidth * 2; NewHeight := 5; Resize := False;
end;

procedure CloseQuery(Sender: Variant; var CanClose: Boolean);
begin
  CanClose := False;
end;

procedure Close(Sender: Variant; var Action: Integer);
begin
  Action := 2;
end;

begin
  Ctl.OnClick := 'Clicked';
  Ctl.OnMouseDown := @MouseDown;
  Ctl.OnMouseMove := 'MouseMove';
  Ctl.OnKeyDown := 'KeyDown';
  Ctl.OnKeyPress := 'KeyPress';
  Ctl.OnCanResize := 'CanResize';
  Form1.OnCloseQuery := 'CloseQuery';
  Form1.OnClose := 'Close';
  WriteLn('[' + Ctl.OnClick + ']');
end.
)"));
    // Reading an event property gives an empty string even while a handler is bound. No handler
    // has printed yet.
    ASSERT_EQ(Output, QStringList({"[]"}));
    Ctl.Click();
    // The @MouseDown form of binding must fill the slot as a quoted name does. This is an assert
    // because the next line calls through the slot.
    ASSERT_TRUE(Ctl.FOnMouseDown);
    // The set packs to 1 + 4 + 64 + 128 = 197, and mbRight arrives as 1.
    Ctl.FOnMouseDown(&Ctl, mbRight, TShiftState{ssShift, ssCtrl, ssDouble, ssTouch}, 3, 4);
    Ctl.FOnMouseMove(&Ctl, TShiftState{ssAlt}, 7, 8);
    std::uint16_t Key = 65;
    // The handler prints the 65 it received and then writes 0, which must reach the caller's
    // variable.
    Ctl.FOnKeyDown(&Ctl, Key, TShiftState{ssCtrl});
    EXPECT_EQ(Key, 0);
    QChar Ch = u'a';
    Ctl.FOnKeyPress(&Ctl, Ch);
    EXPECT_EQ(Ch, QChar(u'B'));
    // For 'c' the handler assigns nothing, so the write-back must return the character unchanged.
    Ch = u'c';
    Ctl.FOnKeyPress(&Ctl, Ch);
    EXPECT_EQ(Ch, QChar(u'c'));
    int Width = 10, Height = 20;
    bool Resize = true;
    // Three var arguments of two types go back in one call: 10 * 2 = 20, 5 and False.
    Ctl.FOnCanResize(&Ctl, Width, Height, Resize);
    EXPECT_EQ(Width, 20);
    EXPECT_EQ(Height, 5);
    EXPECT_FALSE(Resize);
    bool CanClose = true;
    Form.OnCloseQuery(&Form, CanClose);
    EXPECT_FALSE(CanClose);
    TCloseAction Action = caHide;
    // The script writes the plain integer 2, which comes back as the enum value caFree.
    Form.OnClose(&Form, Action);
    EXPECT_EQ(Action, caFree);
    // Shift arrives as the low eight bits of the state (ssTouch is the eighth).
    EXPECT_EQ(Host->Output, QStringList({"[]", "click Ctl", "1 197 3,4", "move 2 7,8", "key 65 4"}));
}

TEST_F(EventsTest, NilClearsAndOnlyProceduresAreHandlers)
{
    EXPECT_EQ(Host->Run(QStringLiteral(R"(
procedure Clicked(Sender: Variant); begin WriteLn('click') end;
begin
  Ctl.OnClick := 'Clicked';
  Ctl.Click;
  Ctl.OnClick := nil;
  Ctl.Click;
  WriteLn('cleared');
end.
)")),
              QStringList({"click", "cleared"}));
    // Assigning nil empties the slot of the control itself, beyond making the handler silent.
    EXPECT_FALSE(Ctl.FOnClick);
    const QString Undeclared = QStringLiteral("var NotAProc: Integer;\nbegin Ctl.OnClick := 'NotAProc' end.");
    // A declared variable and an unknown name fail alike. Both programs compile, and the
    // assignment raises at run time, hence the "Exception: " prefix instead of "error <pos>".
    for (const QString &Text : {Undeclared, QStringLiteral("begin Ctl.OnClick := 'Nowhere' end.")})
        EXPECT_EQ(Host->Run(Text), QStringList({QStringLiteral("Exception: ") + odMessages().SEventError})) << Text.toStdString();
}

TEST_F(EventsTest, AHandlerIsNotEnteredAgainWhileItRuns)
{
    // The inner Ctl.Click finds the handler still running and is dropped, so "enter 2" is missing
    // and "leave" comes once. Nothing in the script limits Depth, so without that guard the calls
    // would nest without end.
    EXPECT_EQ(Host->Run(QStringLiteral(R"(
var Depth: Integer;
procedure Clicked(Sender: Variant);
begin
  Depth := Depth + 1;
  WriteLn('enter ' + IntToStr(Depth));
  Ctl.Click;
  WriteLn('leave');
end;
begin
  Depth := 0;
  Ctl.OnClick := 'Clicked';
  Ctl.Click;
end.
)")),
              QStringList({"enter 1", "leave"}));
}

TEST_F(EventsTest, TheLastAssignmentWinsAndAdaptersDoNotPileUp)
{
    // Rebind replaces the binding through which it is being called. It must still finish and print
    // "rebound", and only the following click reaches Second.
    EXPECT_EQ(Host->Run(QStringLiteral(R"(
var i: Integer;
procedure First(Sender: Variant); begin WriteLn('first') end;
procedure Second(Sender: Variant); begin WriteLn('second') end;
procedure Rebind(Sender: Variant); begin Ctl.OnClick := 'Second'; WriteLn('rebound') end;
begin
  for i := 1 to 50 do Ctl.OnClick := 'First';
  Ctl.OnClick := 'Second';
  Ctl.Click;
  Ctl.OnClick := 'Rebind';
  Ctl.Click;
  Ctl.Click;
end.
)")),
              QStringList({"second", "rebound", "second"}));
    // One adapter serves the event; the one that rebound itself goes at the next binding.
    EXPECT_LE(Adapters(), 2);
}

TEST_F(EventsTest, EventsAfterTheScriptWasClearedDoNothing)
{
    EXPECT_EQ(Host->Run(QStringLiteral("procedure Clicked(Sender: Variant); begin WriteLn('click') end;\n"
                                       "begin Ctl.OnClick := 'Clicked' end.")),
              QStringList());
    EXPECT_EQ(Adapters(), 1);
    Host->Script.Clear();
    EXPECT_EQ(Adapters(), 0);
    // Ctl outlives the cleared script, so its slot must not lead to a destroyed adapter.
    Ctl.Click(); // the adapter is gone: nothing runs, nothing breaks
    EXPECT_TRUE(Host->Output.isEmpty());
}

TEST_F(EventsTest, AHandlerWithoutTheVarParameterLeavesTheArgument)
{
    EXPECT_EQ(Host->Run(QStringLiteral("procedure Pressed(Sender: Variant); begin WriteLn('pressed') end;\n"
                                       "begin Ctl.OnKeyPress := 'Pressed' end.")),
              QStringList());
    QChar Ch = u'q';
    // The event passes two arguments to a handler that declares one. The handler still runs, and
    // the character keeps its value.
    Ctl.FOnKeyPress(&Ctl, Ch);
    EXPECT_EQ(Ch, QChar(u'q'));
    EXPECT_EQ(Host->Output, QStringList({"pressed"}));
}

TEST_F(EventsTest, AnAdapterLivesWithTheScriptThatHoldsTheProcedure)
{
    // Bind(3) recurses down to 0 and assigns OnClick at each of the four levels while unwinding,
    // yet one adapter remains.
    EXPECT_EQ(Host->Run(QStringLiteral(R"(
procedure Clicked(Sender: Variant); begin WriteLn('click') end;
procedure Bind(Depth: Integer);
begin
  if Depth > 0 then Bind(Depth - 1);
  Ctl.OnClick := 'Clicked';
end;
begin
  Bind(3);
end.
)")),
              QStringList());
    // Bound inside a recursive procedure, kept by the main program with the handler.
    EXPECT_EQ(Adapters(), 1);
    // The calls of Bind are long over, so the click works only if the adapter does not depend on
    // them.
    Ctl.Click();
    EXPECT_EQ(Host->Output, QStringList({"click"}));
}
