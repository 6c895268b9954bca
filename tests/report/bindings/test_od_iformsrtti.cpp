// Forms and controls in scripts: a form made by the script, shown modally and answered by the
// UI service; script procedures bound to the events of real controls and run by offscreen key
// and mouse events; the constants of the module; and the faulty calls.
#include "BindingTestUtil.h"

#include "Components.h"
#include "Forms.h"
#include "ScriptedDialogs.h"
#include "StdCtrls.h"
#include "od_ibindingModule.h"

#include <QPushButton>
#include <QTest>

using bindtest::LanguageScript;

namespace {

// Gives the scripts a form with an edit and a button that the host made, under the names Edit1,
// Button1 and Form1. The tests can then act on the same objects from both sides: the script
// through the names, the test through the pointers.
class FormsScript : public LanguageScript
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below already use Host.
        LanguageScript::SetUp();
        Form.reset(NewComponent<TForm>(nullptr));
        Form->SetName(QStringLiteral("Form1"));
        // The form is passed as owner and, two lines on, set as parent. These are separate
        // relations: a script may clear the parent, and the control still belongs to the form.
        Edit = NewComponent<TEdit>(Form.get());
        Edit->SetName(QStringLiteral("Edit1"));
        Edit->SetParent(Form.get());
        // The tests compare the whole text after typing, so the edit has to start empty.
        Edit->SetCaption(QString());
        Button = NewComponent<TButton>(Form.get());
        Button->SetName(QStringLiteral("Button1"));
        Button->SetParent(Form.get());
        Button->SetBounds(0, 40, 75, 25);
        // The names are registered on the script handed in for the run, so programs in any of the
        // languages can use them without declaring them.
        Host->OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Edit1"), Edit);
            S.AddObject(QStringLiteral("Button1"), Button);
            S.AddObject(QStringLiteral("Form1"), Form.get());
        };
    }
    void TearDown() override
    {
        // The form goes before the base is torn down, the reverse of SetUp. Edit and Button are
        // plain pointers to its components and must not be used after this line.
        Form.reset();
        LanguageScript::TearDown();
    }

    std::unique_ptr<TForm> Form;
    // Both pointers are owned by Form and are never deleted through these fields.
    TEdit *Edit = nullptr;
    TButton *Button = nullptr;
};

} // namespace

TEST_F(FormsScript, AFormMadeByTheScriptIsShownModallyAndClosedByItsButton)
{
    // Stands in for the user. The dialog is shown without an event loop of its own, the click is
    // delivered synchronously, and the dialog's result is handed back as the answer to ShowModal.
    const auto Answer = [](QDialog &Dialog) {
        Dialog.show();
        // Finds the button by the Name that the script gave it, so the test also needs Name to
        // reach the Qt object.
        auto *Ok = Dialog.findChild<QPushButton *>(QStringLiteral("Ok"));
        EXPECT_NE(Ok, nullptr);
        // EXPECT_NE records a failure but goes on, and the ASSERT macros cannot be used in a
        // lambda that returns a value; hence the test for null before the click.
        if (Ok != nullptr)
            QTest::mouseClick(Ok, Qt::LeftButton);
        return Dialog.result();
    };
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral("var F: TForm; B: TButton;\nbegin\n  F := TForm.Create(nil); F.Caption := 'Ask';\n"
                                        "  B := TButton.Create(F); B.Name := 'Ok'; B.Parent := F; B.ModalResult := mrOk;\n"
                                        "  WriteLn(F.ShowModal); WriteLn(F.ModalResult);\n  F.Free;\nend.")},
        {"Z++Uravev", QStringLiteral("TForm F; TButton B;\n{\n  F = new TForm(nil); F.Caption = \"Ask\";\n"
                                     "  B = new TButton(F); B.Name = \"Ok\"; B.Parent = F; B.ModalResult = mrOk;\n"
                                     "  WriteLn(F.ShowModal); WriteLn(F.ModalResult);\n  F.Free;\n}")},
        {"VirizIvizev", QStringLiteral("Dim F = New TForm(nil)\nF.Caption = \"Ask\"\nDim B = New TButton(F)\nB.Name = \"Ok\"\n"
                                       "B.Parent = F\nB.ModalResult = mrOk\nWriteLn(F.ShowModal)\nWriteLn(F.ModalResult)\nF.Free")},
        {"JScript", QStringLiteral("var F = new TForm(nil); F.Caption = \"Ask\";\n"
                                   "var B = new TButton(F); B.Name = \"Ok\"; B.Parent = F; B.ModalResult = mrOk;\n"
                                   "WriteLn(F.ShowModal); WriteLn(F.ModalResult);\nF.Free;")},
    };
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        qvxtest::ScriptedDialogs Dialogs;
        Dialogs.Form(Answer);
        // mrOk is 1. It is printed twice, once as the return value of ShowModal and once from the
        // form's ModalResult, which must still hold it after the form has closed.
        EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), (QStringList{"1", "1"}));
        ASSERT_EQ(Dialogs.Calls().size(), 1);
        EXPECT_EQ(Dialogs.Calls().front().Caption, QStringLiteral("Ask"));
    }
}

// A handler is bound by assigning the name of a script procedure as a string. Key is a reference
// parameter in every language, so what Press stores in it goes back to the control and decides
// which character is typed.
TEST_F(FormsScript, ControlEventsRunScriptProceduresInEachLanguage)
{
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral("procedure Clicked(Sender: Variant);\nbegin\n  WriteLn('click ' + TButton(Sender).Name);\nend;\n"
                                        "procedure Press(Sender: Variant; var Key: Char);\nbegin\n  if Key = 'b' then Key := '';\n"
                                        "  if Key = 'c' then Key := 'C';\nend;\n"
                                        "procedure Down(Sender: Variant; var Key: Integer; Shift: Integer);\nbegin\n"
                                        "  WriteLn('down ' + IntToStr(Key) + ' ' + IntToStr(Shift));\nend;\n"
                                        "begin\n  Button1.OnClick := 'Clicked';\n  Edit1.OnKeyPress := 'Press';\n"
                                        "  Edit1.OnKeyDown := 'Down';\nend.")},
        {"Z++Uravev", QStringLiteral("void Clicked(Variant Sender) { WriteLn(\"click \" + TButton(Sender).Name); }\n"
                                     "void Press(Variant Sender, String &Key) { if (Key == \"b\") Key = \"\"; if (Key == \"c\") Key = \"C\"; }\n"
                                     "void Down(Variant Sender, int &Key, int Shift) { WriteLn(\"down \" + IntToStr(Key) + \" \" + IntToStr(Shift)); }\n"
                                     "{ Button1.OnClick = \"Clicked\"; Edit1.OnKeyPress = \"Press\"; Edit1.OnKeyDown = \"Down\"; }")},
        {"VirizIvizev", QStringLiteral("Sub Clicked(Sender)\n  WriteLn(\"click \" + TButton(Sender).Name)\nEnd Sub\n"
                                       "Sub Press(Sender, ByRef Key)\n  If Key = \"b\" Then Key = \"\"\n  If Key = \"c\" Then Key = \"C\"\nEnd Sub\n"
                                       "Sub Down(Sender, ByRef Key, Shift)\n  WriteLn(\"down \" + IntToStr(Key) + \" \" + IntToStr(Shift))\nEnd Sub\n"
                                       "Button1.OnClick = \"Clicked\"\nEdit1.OnKeyPress = \"Press\"\nEdit1.OnKeyDown = \"Down\"")},
        {"JScript", QStringLiteral("function Clicked(Sender) { WriteLn(\"click \" + TButton(Sender).Name); }\n"
                                   "function Press(Sender, &Key) { if (Key == \"b\") Key = \"\"; if (Key == \"c\") Key = \"C\"; }\n"
                                   "function Down(Sender, &Key, Shift) { WriteLn(\"down \" + IntToStr(Key) + \" \" + IntToStr(Shift)); }\n"
                                   "Button1.OnClick = \"Clicked\"; Edit1.OnKeyPress = \"Press\"; Edit1.OnKeyDown = \"Down\";")},
    };
    Form->Show();
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        // The edit is shared by all rounds; without this the text typed for one language would
        // stand before that of the next.
        Edit->SetCaption(QString());
        // The main part only binds the handlers, so it prints nothing. The lines checked below are
        // added to Host->Output afterwards, while the compiled script is still loaded.
        ASSERT_EQ(Host->Run(Text, QLatin1String(Language)), QStringList());
        QTest::mouseClick(Button->Widget(), Qt::LeftButton);
        QTest::keyClicks(Edit->Widget(), QStringLiteral("abc"));
        // QTest sends the Shift key itself before the letter, which gives the extra line "down 16
        // 1": key 16 is VK_SHIFT, and 1 is the shift state. The letter follows as "down 65 1".
        QTest::keyClick(Edit->Widget(), Qt::Key_A, Qt::ShiftModifier);
        // Key-down reports virtual key codes, not characters: a, b and c arrive as 65, 66 and 67
        // with shift state 0. The b is reported as well, since Press removes it only at the later
        // key-press stage.
        EXPECT_EQ(Host->Output, (QStringList{"click Button1", "down 65 0", "down 66 0", "down 67 0", "down 16 1", "down 65 1"}));
        // The key-press handler emptied b and turned c into C; Shift+A types what the key
        // event carries.
        EXPECT_EQ(Edit->Caption(), QStringLiteral("aCa"));
        // Drops the program only after its events have been checked, because the handlers live in
        // it.
        Host->Script.Clear();
    }
}

// The main part just binds the handler and prints nothing. The drawing happens later, when Qt asks
// the form to paint, and only then can Form1.Canvas be drawn on.
TEST_F(FormsScript, AScriptPaintsOnTheFormsCanvasInOnPaint)
{
    ASSERT_EQ(Host->Run(QStringLiteral("procedure Paint(Sender: Variant);\nbegin\n"
                                       "  Form1.Canvas.Brush.Color := clAqua; Form1.Canvas.Pen.Style := psClear;\n"
                                       "  Form1.Canvas.Rectangle(200, 100, 260, 140);\n"
                                       "  WriteLn(Form1.Canvas.TextWidth('W') > 0);\nend;\n"
                                       "begin\n  Form1.OnPaint := 'Paint';\nend.")),
              QStringList());
    Form->Show();
    // Grabbing the widget renders it into a pixmap, which runs the paint handler even though no
    // real screen is there.
    const QImage Shot = Form->Widget()->grab().toImage();
    // The middle of the rectangle from (200, 100) to (260, 140), well away from the button at the
    // left edge. clAqua is full green and blue without red.
    EXPECT_EQ(Shot.pixelColor(230, 120), QColor(0, 255, 255));
    ASSERT_FALSE(Host->Output.isEmpty());
    // The form may be painted more than once, by Show and by the grab, so the last line is
    // compared and not the number of lines.
    EXPECT_EQ(Host->Output.last(), QStringLiteral("True"));
    // Outside the paint the canvas has no device again.
    EXPECT_FALSE(Form->Canvas()->HasDevice());
}

TEST_F(FormsScript, ConstantsOfTheModule)
{
    // Set elements are given as masks, not as positions: ssDouble is bit 6 and prints 64, akBottom
    // is bit 3 and prints 8. Plain enumerations such as bsSizeToolWin and taCenter print their
    // ordinal. crSize and crSizeAll are two names for one cursor.
    EXPECT_EQ(Host->Run(QStringLiteral("begin WriteLn(crSize); WriteLn(crSizeAll); WriteLn(crHandPoint); WriteLn(mrYesToAll);"
                                       " WriteLn(VK_F12); WriteLn(VK_NUMPAD0); WriteLn(bsSizeToolWin); WriteLn(taCenter);"
                                       " WriteLn(ssDouble); WriteLn(akBottom); WriteLn(poDesktopCenter); WriteLn(caMinimize); end.")),
              (QStringList{"-22", "-22", "-21", "14", "123", "96", "5", "2", "64", "8", "5", "3"}));
    EXPECT_EQ(Host->Run(QStringLiteral("begin WriteLn(Application.ClassName); WriteLn(Application.ExeName <> ''); end.")),
              (QStringList{"TApplication", "True"}));
}

TEST_F(FormsScript, PropertiesAndMembersReachTheControls)
{
    // The two lists get their items here but no parent; the script sets Parent to Form1 itself
    // before it uses them.
    auto *Combo = NewComponent<TComboBox>(Form.get());
    Combo->Items()->SetText(QStringLiteral("x\ny"));
    auto *List = NewComponent<TListBox>(Form.get());
    List->Items()->SetText(QStringLiteral("a\nb"));
    // The capture copies the handler set in SetUp before the assignment replaces it. Calling
    // Host->OnPrepare from inside would call this lambda again without end, and without the copy
    // Edit1, Button1 and Form1 would be unknown.
    Host->OnPrepare = [&, Prepare = Host->OnPrepare](TodScript &S) {
        Prepare(S);
        S.AddObject(QStringLiteral("C"), Combo);
        S.AddObject(QStringLiteral("L"), List);
    };
    EXPECT_EQ(Host->Run(QStringLiteral("begin\n"
                                       "  Edit1.Text := 'abc'; WriteLn(Edit1.Text);\n"
                                       "  Button1.SetBounds(5, 6, 70, 20); WriteLn(Button1.Left + Button1.Top);\n"
                                       "  WriteLn(TForm(Button1.Parent).Name);\n"
                                       "  C.Parent := Form1; C.ItemIndex := 1; WriteLn(C.ItemIndex); WriteLn(C.Text);\n"
                                       "  L.Parent := Form1; L.MultiSelect := True; L.Selected[1] := True;\n"
                                       "  WriteLn(L.SelCount); WriteLn(L.Selected[0]);\n"
                                       "  Form1.ModalResult := mrAbort; WriteLn(Form1.ModalResult);\n"
                                       "  Button1.Parent := nil; WriteLn(Button1.Parent = nil);\n"
                                       "end.")),
              (QStringList{"abc", "11", "Form1", "1", "y", "1", "False", "3", "True"}));
    // Checks from the host side that assigning nil really took the button off the form. The button
    // itself is still alive, as the form owns it.
    EXPECT_EQ(Button->Parent(), nullptr);
}

TEST_F(FormsScript, FaultyCallsAreScriptErrors)
{
    // Error is compared as a prefix, so most rows name only the exception class. EodBindingError
    // marks calls the binding refuses, such as freeing a host object or using nil or a cast to the
    // wrong class; the other classes come from an operation that was reached and failed.
    const struct
    {
        const char *Text;
        const char *Error;
    } Cases[] = {
        {"begin Application.Free; end.", "EodBindingError"},
        {"begin Edit1.Free; end.", "EodBindingError"},
        {"begin Form1.Canvas.Free; end.", "EodBindingError"},
        {"begin Form1.Canvas.Rectangle(0, 0, 3, 3); end.", "EInvalidOperation: Canvas does not allow drawing"},
        {"var F: TForm; begin F := nil; F.ShowModal; end.", "EodBindingError"},
        {"begin TForm(Edit1).ShowModal; end.", "EodBindingError"},
        {"begin Button1.Parent := TWinControl(Application); end.", "EodBindingError"},
        {"begin Button1.Parent := Button1; end.", "EInvalidOperation"},
        {"begin TListBox(Edit1).ItemIndex := 1; end.", "EodBindingError"},
        {"var L: TListBox; begin L := TListBox.Create(Form1); WriteLn(L.Selected[3]); end.", "EListError"},
        {"begin TComboBox(Button1).DroppedDown := True; end.", "EodBindingError"},
    };
    // All cases run against the same form and controls, so a rejected call must leave them usable
    // for the next one.
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const QStringList Out = Host->Run(QString::fromLatin1(Case.Text));
        // Exactly one line: the error ends the script, and the row that reads Selected[3] prints
        // nothing before it.
        ASSERT_EQ(Out.size(), 1) << Out.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Out.front().startsWith(QLatin1String(Case.Error))) << Out.front().toStdString();
    }
    // Nothing the host owns went away.
    EXPECT_NE(Edit->Widget(), nullptr);
    // Likewise for Application.Free: the object must still be there to answer.
    EXPECT_EQ(Application()->ClassName(), QStringLiteral("TApplication"));
}
