// The control layer: widgets that keep the platform's state, events fired from offscreen Qt
// events, forms shown modally through the UI service, and canvases over bitmaps, metafiles and
// a form's paint event.
#include "Canvas.h"
#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "ControlTables.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "RenderHelper.h"
#include "ScriptedDialogs.h"
#include "StdCtrls.h"
#include "TypInfo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCalendarWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A form with an edit and a button on it, as a dialog page lays them out.
struct SmallForm
{
    // Form has to be declared first, because the initialisers of Edit and Button pass Form.get()
    // as their owner and members are initialised in declaration order. The two raw pointers own
    // nothing; the form frees both components.
    std::unique_ptr<TForm> Form{NewComponent<TForm>(nullptr)};
    TEdit *Edit = NewComponent<TEdit>(Form.get());
    TButton *Button = NewComponent<TButton>(Form.get());

    // Owner and parent are separate: NewComponent set the owner, and only SetParent puts a control
    // on the form. The order of the SetParent calls decides the index, so the edit is Controls(0)
    // and the button Controls(1).
    SmallForm()
    {
        Form->SetName(QStringLiteral("Form1"));
        Edit->SetName(QStringLiteral("Edit1"));
        Edit->SetParent(Form.get());
        Edit->SetBounds(8, 8, 120, 22);
        Button->SetName(QStringLiteral("Button1"));
        Button->SetParent(Form.get());
        Button->SetBounds(8, 40, 75, 25);
    }
};

// Each property is read back from the side opposite to the one it was set on: values set on the
// control are looked up in its widget, and the widget leads back to its control through
// FromWidget.
TEST(Controls, WidgetKeepsNameBoundsAndParent)
{
    SmallForm f;
    EXPECT_EQ(f.Edit->Widget()->objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(f.Edit->Widget()->parentWidget(), f.Form->Widget());
    EXPECT_EQ(f.Edit->Widget()->geometry(), QRect(8, 8, 120, 22));
    EXPECT_EQ(f.Button->Left(), 8);
    EXPECT_EQ(f.Button->Top(), 40);
    ASSERT_EQ(f.Form->ControlCount(), 2);
    EXPECT_EQ(f.Form->Controls(1), f.Button);
    EXPECT_EQ(f.Button->ParentForm(), f.Form.get());
    EXPECT_EQ(TControl::FromWidget(f.Button->Widget()), f.Button);
    // A control cannot parent itself, directly or through a child.
    auto *group = NewComponent<TGroupBox>(f.Form.get());
    group->SetParent(f.Form.get());
    EXPECT_THROW(group->SetParent(group), EInvalidOperation);
    auto *inner = NewComponent<TGroupBox>(f.Form.get());
    inner->SetParent(group);
    // inner already sits on group, so accepting this would close a loop in which each is the
    // parent of the other. The check therefore has to look up the whole chain of parents, not just
    // at the control itself.
    EXPECT_THROW(group->SetParent(inner), EInvalidOperation);
}

// Values are set by property name, the way a stream or an inspector would do it, and then read
// from the Qt widget, so both the published name and the path to the widget are covered.
TEST(Controls, PublishedPropertiesReachTheWidget)
{
    SmallForm f;
    SetPropValue(*f.Button, u"Caption", Variant(QStringLiteral("OK")));
    EXPECT_EQ(static_cast<QPushButton *>(f.Button->Widget())->text(), QStringLiteral("OK"));
    SetPropValue(*f.Edit, u"Text", Variant(QStringLiteral("abc")));
    EXPECT_EQ(static_cast<QLineEdit *>(f.Edit->Widget())->text(), QStringLiteral("abc"));
    SetPropValue(*f.Edit, u"Enabled", Variant(false));
    EXPECT_FALSE(f.Edit->Widget()->isEnabled());
    SetPropValue(*f.Edit, u"Hint", Variant(QStringLiteral("type here")));
    // The hint is stored but not shown: it becomes the tool tip only once ShowHint is on, which
    // the next step does.
    EXPECT_TRUE(f.Edit->Widget()->toolTip().isEmpty());
    SetPropValue(*f.Edit, u"ShowHint", Variant(true));
    EXPECT_EQ(f.Edit->Widget()->toolTip(), QStringLiteral("type here"));
    SetPropValue(*f.Edit, u"Width", Variant(200));
    EXPECT_EQ(f.Edit->Widget()->width(), 200);
    SetPropValue(*f.Button, u"Cursor", Variant(int(crHandPoint)));
    EXPECT_EQ(f.Button->Widget()->cursor().shape(), Qt::PointingHandCursor);
    // The low byte is red, so 0x0000FF must arrive in the palette as QColor(255, 0, 0).
    SetPropValue(*f.Edit, u"Color", Variant(int(0x0000FF)));
    EXPECT_EQ(f.Edit->Widget()->palette().color(f.Edit->Widget()->backgroundRole()), QColor(255, 0, 0));
    // Looked up by name, so an event missing from the published list fails with its name in the
    // message.
    for (const char *name : {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnCanResize",
                             "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"})
        EXPECT_NE(f.Edit->ClassInfo().FindProperty(QString::fromLatin1(name)), nullptr) << name;
}

// A control with ParentFont on takes over each change of the form's font. Changing any part of its
// own font turns the flag off and freezes the rest as it stood; turning the flag on again fetches
// the parent's font at once.
TEST(Controls, ParentFontFollowsTheParentUntilTheControlGetsItsOwn)
{
    SmallForm f;
    f.Form->Font()->SetName(QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(f.Edit->ParentFont());
    EXPECT_EQ(f.Edit->Font()->Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f.Edit->Widget()->font().family(), QStringLiteral("Liberation Serif"));
    // Only the size is changed, yet the button leaves the parent's font altogether. It keeps
    // Liberation Serif, the name it had at this moment, when the form moves on to Liberation Mono.
    f.Button->Font()->SetSize(12);
    EXPECT_FALSE(f.Button->ParentFont());
    f.Form->Font()->SetName(QStringLiteral("Liberation Mono"));
    EXPECT_EQ(f.Edit->Font()->Name(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(f.Button->Font()->Name(), QStringLiteral("Liberation Serif"));
    f.Button->SetParentFont(true);
    EXPECT_EQ(f.Button->Font()->Name(), QStringLiteral("Liberation Mono"));
}

TEST(Controls, CaptionFollowsARenameOnlyWhileItEqualsTheOldNameAndNotWhileLoading)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *button = NewComponent<TButton>(form.get());
    button->SetName(QStringLiteral("Button1"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Button1"));
    // The caption still equals the old name Button1, so it follows to Ok. After SetCaption it is
    // Save, which differs from the old name Ok, and the next rename leaves it alone.
    button->SetName(QStringLiteral("Ok"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Ok"));
    button->SetCaption(QStringLiteral("Save"));
    button->SetName(QStringLiteral("SaveButton"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Save"));
    auto *label = NewComponent<TLabel>(form.get());
    // While a component loads, its caption is to come from the stream, so naming it must not fill
    // the caption.
    label->IncludeState(csLoading);
    label->SetName(QStringLiteral("Label1"));
    EXPECT_TRUE(label->Caption().isEmpty());
    // A memo shows no name.
    auto *memo = NewComponent<TMemo>(form.get());
    memo->SetName(QStringLiteral("Memo1"));
    EXPECT_TRUE(memo->Caption().isEmpty());
}

// A key passes OnKeyDown first, then OnKeyPress, then the widget. Each handler gets the key by
// reference, so it can replace it or clear it and so stop what follows.
TEST(Controls, KeyHandlersSeeVirtualKeysAndMayChangeOrSuppressThem)
{
    SmallForm f;
    f.Form->Show();
    std::vector<int> downs;
    f.Edit->OnKeyDown = [&](TObject *Sender, std::uint16_t &Key, TShiftState Shift) {
        EXPECT_EQ(Sender, f.Edit);
        // Packs both values into one number: the key in the low 16 bits and the shift set above
        // them. Shift is bit 0 of the set, so F5 with Shift becomes 116 | (1 << 16).
        downs.push_back(Key | int(Shift.ToInt() << 16));
        // A key set to 0 here types nothing: x is missing from the text although no OnKeyPress
        // branch deals with it.
        if (Key == 'X')
            Key = 0;
    };
    f.Edit->OnKeyPress = [&](TObject *, QChar &Key) {
        if (Key == QLatin1Char('b'))
            Key = QChar();
        else if (Key == QLatin1Char('c'))
            Key = QLatin1Char('C');
    };
    int ups = 0;
    f.Edit->OnKeyUp = [&](TObject *, std::uint16_t &, TShiftState) { ++ups; };
    // An edit shows its name until it gets a text.
    EXPECT_EQ(f.Edit->Caption(), QStringLiteral("Edit1"));
    // Without clearing it, the typed characters would be mixed with the name the edit shows.
    f.Edit->SetCaption(QString());
    QTest::keyClicks(f.Edit->Widget(), QStringLiteral("abcx"));
    // Of abcx, a passes unchanged, b is cleared in OnKeyPress, c is replaced by C, and x is
    // stopped in OnKeyDown.
    EXPECT_EQ(f.Edit->Caption(), QStringLiteral("aC"));
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[0], 'A');
    EXPECT_EQ(downs[3], 'X');
    // Key-up arrives for all four keys, the suppressed ones included.
    EXPECT_EQ(ups, 4);
    downs.clear();
    QTest::keyClick(f.Edit->Widget(), Qt::Key_F5, Qt::ShiftModifier);
    // The Shift key itself comes first.
    ASSERT_EQ(downs.size(), 2u);
    // 16 is the virtual key of Shift, and its own key-down already reports Shift as held.
    EXPECT_EQ(downs[0], 16 | (1 << 16));
    EXPECT_EQ(downs[1], 116 | (1 << 16));
}

// With KeyPreview on, the form's handler runs before the control's, and the control receives the
// key as the form left it. With it off, the form's handlers stay silent.
TEST(Controls, AFormThatPreviewsKeysSeesThemFirstAndMayChangeThem)
{
    SmallForm f;
    f.Form->Show();
    f.Edit->SetCaption(QString());
    QStringList seen;
    f.Form->OnKeyDown = [&](TObject *Sender, std::uint16_t &Key, TShiftState) {
        // The first number is 1 when the sender is the form itself, so the expected strings also
        // prove who sent the event.
        seen << QStringLiteral("form %1 %2").arg(Sender == f.Form.get()).arg(Key);
        // Down becomes Home.
        if (Key == 40)
            Key = 36;
    };
    f.Form->OnKeyPress = [&](TObject *, QChar &Key) {
        if (Key == QLatin1Char('x'))
            Key = QLatin1Char('y');
    };
    f.Edit->OnKeyDown = [&](TObject *, std::uint16_t &Key, TShiftState) { seen << QStringLiteral("edit %1").arg(Key); };
    // Without KeyPreview only the control's handlers run.
    QTest::keyClick(f.Edit->Widget(), Qt::Key_A);
    EXPECT_EQ(seen, QStringList{"edit 65"});
    seen.clear();
    f.Form->SetKeyPreview(true);
    QTest::keyClicks(f.Edit->Widget(), QStringLiteral("bx"));
    EXPECT_EQ(seen, (QStringList{"form 1 66", "edit 66", "form 1 88", "edit 88"}));
    // The a comes from the key click made before KeyPreview was on. The form's OnKeyPress turns x
    // into y, while both key-down handlers still saw 88, the key X.
    EXPECT_EQ(f.Edit->Caption(), QStringLiteral("aby"));
    seen.clear();
    // The edit receives Home instead of Down: the cursor goes to the start.
    static_cast<QLineEdit *>(f.Edit->Widget())->setCursorPosition(3);
    QTest::keyClick(f.Edit->Widget(), Qt::Key_Down);
    // The form saw Down (40) and the edit already got Home (36); the widget acts on the changed
    // key, too.
    EXPECT_EQ(seen, (QStringList{"form 1 40", "edit 36"}));
    EXPECT_EQ(static_cast<QLineEdit *>(f.Edit->Widget())->cursorPosition(), 0);
}

// Positions are relative to the control, not to the form: the label stands at (100, 8), yet a
// click at its own (5, 6) has to be reported as 5 and 6.
TEST(Controls, MouseEventsCarryButtonShiftAndPosition)
{
    SmallForm f;
    f.Form->Show();
    struct Seen
    {
        TMouseButton Button;
        std::uint32_t Shift;
        int X, Y;
    };
    std::vector<Seen> downs, ups;
    int clicks = 0, doubles = 0;
    auto *label = NewComponent<TLabel>(f.Form.get());
    label->SetParent(f.Form.get());
    label->SetBounds(100, 8, 60, 20);
    label->OnMouseDown = [&](TObject *, TMouseButton B, TShiftState S, int X, int Y) { downs.push_back({B, S.ToInt(), X, Y}); };
    label->OnMouseUp = [&](TObject *, TMouseButton B, TShiftState S, int X, int Y) { ups.push_back({B, S.ToInt(), X, Y}); };
    label->OnClick = [&](TObject *) { ++clicks; };
    label->OnDblClick = [&](TObject *) { ++doubles; };
    QTest::mouseClick(label->Widget(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseClick(label->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].Button, mbLeft);
    // On a press, the pressed button is itself part of the shift set, next to the modifier keys.
    EXPECT_EQ(downs[0].Shift, (1u << ssCtrl) | (1u << ssLeft));
    EXPECT_EQ(downs[0].X, 5);
    EXPECT_EQ(downs[0].Y, 6);
    EXPECT_EQ(downs[1].Button, mbRight);
    // A right click brings down and up like a left one; it differs only in raising no OnClick.
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1].X, 7);
    // Only the left button clicks.
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(doubles, 1);

    int buttonClicks = 0;
    f.Button->OnClick = [&](TObject *Sender) {
        EXPECT_EQ(Sender, f.Button);
        ++buttonClicks;
    };
    QTest::mouseClick(f.Button->Widget(), Qt::LeftButton);
    // The space bar counts as a click as well, so the mouse and the key together make two.
    QTest::keyClick(f.Button->Widget(), Qt::Key_Space);
    EXPECT_EQ(buttonClicks, 2);
}

// Qt builds a combo box's drop-down list, its view and their timers on each font change and
// to make the box editable: a dialog of thousands of boxes paid for lists nobody opened. The
// list comes when it first opens, with the box's font, and the size the box asks for follows
// its font before that.
TEST(Controls, AComboBoxBuildsItsListWhenItFirstOpens)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *combo = NewComponent<TComboBox>(form.get());
    combo->SetParent(form.get());
    auto *qcombo = static_cast<QComboBox *>(combo->Widget());
    combo->Items()->Add(QStringLiteral("one"));
    combo->Items()->Add(QStringLiteral("two"));
    // A font change on a box that is already editable: both are occasions on which Qt would build
    // the list, and the check for a missing view below must still hold.
    combo->Font()->SetSize(24);
    EXPECT_TRUE(qcombo->isEditable());
    EXPECT_EQ(qcombo->findChild<QAbstractItemView *>(), nullptr) << "no list before it opens";
    EXPECT_FALSE(combo->DroppedDown());

    form->Show();
    combo->SetDroppedDown(true);
    // The view was absent before, so finding it now shows that opening created it. The pointer is
    // kept to check that the later font change reaches this same view.
    auto *view = qcombo->findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(combo->DroppedDown());
    // The size was set to 24 before the view existed, so the view has to pick up the box's font
    // when it is built.
    EXPECT_EQ(view->font(), qcombo->font());
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << "as for any editable box";
    combo->SetDroppedDown(false);
    EXPECT_FALSE(combo->DroppedDown());
    // Once built, the list follows later font changes at once.
    combo->Font()->SetSize(10);
    EXPECT_EQ(view->font(), qcombo->font());
    form->Hide();

    // The size a box asks for follows its font before its list is built.
    auto *other = NewComponent<TComboBox>(form.get());
    other->SetParent(form.get());
    auto *qother = static_cast<QComboBox *>(other->Widget());
    // Taken before the font grows, so the comparison does not depend on the height of a particular
    // style or font.
    const int smallHeight = qother->sizeHint().height();
    other->Font()->SetSize(24);
    EXPECT_GT(qother->sizeHint().height(), smallHeight);

    // Its completer, built when it first takes the focus, completes what is typed from the items
    // whatever their case, as Qt's own does.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(qcombo, &focusIn);
    QCompleter *completer = qcombo->completer();
    ASSERT_NE(completer, nullptr);
    EXPECT_EQ(completer->model(), qcombo->model());
    EXPECT_EQ(completer->caseSensitivity(), Qt::CaseInsensitive);
    EXPECT_EQ(completer->completionMode(), QCompleter::InlineCompletion);
    qcombo->lineEdit()->clear();
    QTest::keyClicks(qcombo->lineEdit(), QStringLiteral("TW"));
    // Inline completion keeps what was typed and appends the rest of the matching item: TW matches
    // two without regard to case, and the missing o follows.
    EXPECT_EQ(qcombo->lineEdit()->text(), QStringLiteral("TWo"));

    combo->SetStyle(csDropDownList);
    EXPECT_FALSE(qcombo->isEditable());
}

// A control makes its widget only when something needs it. The same settings give the same
// control either way: its published values read the same before and after the widget is made,
// and the widget made late looks as the one made at once.
TEST(Controls, AWidgetMadeLateTakesEveryValueTheControlKept)
{
    // One kind of control with one set of settings. Make is a plain function pointer, so its
    // lambdas capture nothing; Set is a std::function because some of the lambdas capture the
    // strings helper.
    struct Case
    {
        const char *Name;
        TControl *(*Make)(TComponent *);
        std::function<void(TControl *)> Set;
        // A label that stops sizing itself settles the size its caption needed: it measures
        // with its widget.
        bool Measured = false;
        // No colour is set: the control lets the form behind it show through.
        bool Colourless = false;
    };
    const auto strings = [](TStrings *Items) {
        for (const char *item : {"alpha", "beta", "gamma"})
            Items->Add(QString::fromLatin1(item));
    };
    const Case cases[] = {
        {"edit", [](TComponent *O) -> TControl * { return NewComponent<TEdit>(O); },
         [](TControl *C) {
             // The limit and the case rule are set before the text, so both have to act on the
             // text as it comes in, with or without a widget.
             auto *e = static_cast<TEdit *>(C);
             e->SetMaxLength(5);
             e->SetCharCase(ecUpperCase);
             e->SetCaption(QStringLiteral("abcdefgh"));
             e->SetReadOnly(true);
         }},
        {"memo", [](TComponent *O) -> TControl * { return NewComponent<TMemo>(O); },
         [](TControl *C) {
             auto *m = static_cast<TMemo *>(C);
             m->Lines()->SetText(QStringLiteral("one\ntwo"));
             m->SetScrollBars(scrollstyle::ssBoth);
             m->SetWordWrap(false);
             m->SetReadOnly(true);
         }},
        {"button", [](TComponent *O) -> TControl * { return NewComponent<TButton>(O); },
         [](TControl *C) {
             static_cast<TButton *>(C)->SetCaption(QStringLiteral("Go"));
             static_cast<TButton *>(C)->SetDefault(true);
         }},
        {"check box", [](TComponent *O) -> TControl * { return NewComponent<TCheckBox>(O); },
         [](TControl *C) {
             auto *b = static_cast<TCheckBox *>(C);
             b->SetCaption(QStringLiteral("Sure"));
             b->SetState(cbGrayed);
             b->SetAlignment(taLeftJustify);
         }},
        {"check box grayed, then not allowed to be", [](TComponent *O) -> TControl * { return NewComponent<TCheckBox>(O); },
         [](TControl *C) {
             // Grayed first and forbidden afterwards: the state that results has to be the same
             // whether a widget or the control alone settled it.
             auto *b = static_cast<TCheckBox *>(C);
             b->SetState(cbGrayed);
             b->SetAllowGrayed(false);
         }},
        {"edit whose limit cuts its text", [](TComponent *O) -> TControl * { return NewComponent<TEdit>(O); },
         [](TControl *C) {
             // The opposite order to the first edit: the limit arrives when the text is already
             // there and is longer.
             C->SetCaption(QStringLiteral("abcdefgh"));
             static_cast<TEdit *>(C)->SetMaxLength(3);
         }},
        {"label of no colour", [](TComponent *O) -> TControl * { return NewComponent<TLabel>(O); },
         [](TControl *C) { C->SetCaption(QStringLiteral("Name:")); }, false, true},
        {"check box of no colour", [](TComponent *O) -> TControl * { return NewComponent<TCheckBox>(O); },
         [](TControl *C) { C->SetCaption(QStringLiteral("Sure")); }, false, true},
        {"radio button of no colour", [](TComponent *O) -> TControl * { return NewComponent<TRadioButton>(O); },
         [](TControl *C) { C->SetCaption(QStringLiteral("This")); }, false, true},
        {"radio button", [](TComponent *O) -> TControl * { return NewComponent<TRadioButton>(O); },
         [](TControl *C) {
             static_cast<TRadioButton *>(C)->SetCaption(QStringLiteral("This"));
             static_cast<TRadioButton *>(C)->SetChecked(true);
         }},
        {"group box", [](TComponent *O) -> TControl * { return NewComponent<TGroupBox>(O); },
         [](TControl *C) { C->SetCaption(QStringLiteral("Group")); }},
        {"combo box", [](TComponent *O) -> TControl * { return NewComponent<TComboBox>(O); },
         [&](TControl *C) {
             auto *b = static_cast<TComboBox *>(C);
             strings(b->Items());
             // Selects beta by index, then sets a caption that equals the item gamma except for
             // its case. Index and text have to agree between the two controls after both steps.
             b->SetItemIndex(1);
             b->SetCaption(QStringLiteral("GAMMA"));
             b->SetDropDownCount(3);
         }},
        {"combo box typed over", [](TComponent *O) -> TControl * { return NewComponent<TComboBox>(O); },
         [&](TControl *C) {
             auto *b = static_cast<TComboBox *>(C);
             // The text is set before any item exists, so filling the list afterwards must treat
             // it alike in both controls.
             b->SetCaption(QStringLiteral("typed"));
             strings(b->Items());
         }},
        {"list-only combo box", [](TComponent *O) -> TControl * { return NewComponent<TComboBox>(O); },
         [&](TControl *C) {
             auto *b = static_cast<TComboBox *>(C);
             // The style comes first, because a list-only box takes its caption from its items and
             // not as free text.
             b->SetStyle(csDropDownList);
             strings(b->Items());
             b->SetCaption(QStringLiteral("beta"));
         }},
        {"list box", [](TComponent *O) -> TControl * { return NewComponent<TListBox>(O); },
         [&](TControl *C) {
             strings(static_cast<TListBox *>(C)->Items());
             static_cast<TListBox *>(C)->SetMultiSelect(true);
         }},
        {"label", [](TComponent *O) -> TControl * { return NewComponent<TLabel>(O); },
         [](TControl *C) {
             static_cast<TLabel *>(C)->SetAlignment(taRightJustify);
             C->SetCaption(QStringLiteral("Name of the thing:"));
         }},
        {"label of a fixed size", [](TComponent *O) -> TControl * { return NewComponent<TLabel>(O); },
         [](TControl *C) {
             static_cast<TLabel *>(C)->SetAutoSize(false);
             static_cast<TLabel *>(C)->SetAlignment(taRightJustify);
             C->SetCaption(QStringLiteral("Name:"));
         },
         true},
        {"panel", [](TComponent *O) -> TControl * { return NewComponent<TPanel>(O); },
         [](TControl *C) {
             C->SetCaption(QStringLiteral("Panel"));
             static_cast<TPanel *>(C)->SetBevelOuter(bvLowered);
         }},
        {"bit button", [](TComponent *O) -> TControl * { return NewComponent<TBitBtn>(O); },
         [](TControl *C) {
             C->SetCaption(QStringLiteral("OK"));
             static_cast<TBitBtn *>(C)->SetKind(bkOK);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Two forms, so that the two controls can have the same name, place and parent without
        // influencing each other.
        std::unique_ptr<TForm> forms[2] = {std::unique_ptr<TForm>(NewComponent<TForm>(nullptr)),
                                           std::unique_ptr<TForm>(NewComponent<TForm>(nullptr))};
        TControl *controls[2];
        int changes[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            forms[i]->SetColor(clWhite);
            TControl *control = controls[i] = c.Make(forms[i].get());
            control->SetName(QStringLiteral("Control1"));
            control->SetParent(forms[i].get());
            // The only difference between the two runs: control 0 gets its widget before any
            // setting, while control 1 just keeps the values. Everything after this line is
            // applied to both alike.
            if (i == 0)
                ASSERT_NE(control->Widget(), nullptr);
            // i is captured by value because the handler outlives the loop step; changes is
            // captured by reference so that the counts can be compared later.
            const TNotifyEvent changed = [&changes, i](TObject *) { ++changes[i]; };
            // The classes share no base here that offers OnChange, so each is tried in turn. For a
            // control of another class both counts stay 0 and the comparison holds trivially.
            if (auto *edit = dynamic_cast<TEdit *>(control))
                edit->OnChange = changed;
            else if (auto *memo = dynamic_cast<TMemo *>(control))
                memo->OnChange = changed;
            else if (auto *combo = dynamic_cast<TCustomComboBox *>(control))
                combo->OnChange = changed;
            control->SetBounds(10, 20, 150, 60);
            if (!c.Colourless)
                control->SetColor(TColor(0x00C0FFFF));
            control->Font()->SetStyle(TFontStyles{fsBold});
            control->SetHint(QStringLiteral("a hint"));
            control->SetShowHint(true);
            c.Set(control);
        }
        TControl *late = controls[1];
        // Proves that the settings alone did not make the widget, without which the comparison
        // would be between two controls of the same sort. Only the label of a fixed size is
        // expected to have one.
        EXPECT_EQ(late->HandleAllocated(), c.Measured);
        // Compares the published values as a whole. It must come before late->Widget(), since
        // afterwards nothing could be learned about the state without a widget.
        EXPECT_EQ(WriteComponentToBytes(late), WriteComponentToBytes(controls[0])) << "before the widget is made";
        EXPECT_EQ(changes[1], changes[0]) << "told of as many changes before the widget is made";
        if (auto *box = dynamic_cast<TCheckBox *>(late))
            EXPECT_EQ(box->State(), static_cast<TCheckBox *>(controls[0])->State()) << "before the widget is made";
        // This call makes the late widget, which now has to take over everything the control kept.
        QWidget *widget = late->Widget();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(WriteComponentToBytes(late), WriteComponentToBytes(controls[0]));
        // Handing the kept values to the new widget must not count as a change: OnChange stays at
        // the number it had before.
        EXPECT_EQ(changes[1], changes[0]);
        if (auto *box = dynamic_cast<TCheckBox *>(late))
            EXPECT_EQ(box->State(), static_cast<TCheckBox *>(controls[0])->State());
        if (c.Colourless) {
            // On the white form, the form shows around the caption, as it did before.
            const auto painted = [](TControl *Control) {
                // The form is grabbed and cut to the control's place. Grabbing the control alone
                // would not show whether the form behind it comes through.
                QWidget *form = Control->ParentForm()->Widget();
                const QRect place(Control->Widget()->mapTo(form, QPoint(0, 0)), Control->Widget()->size());
                return form->grab().toImage().copy(place).convertToFormat(QImage::Format_RGB32);
            };
            const QImage image = painted(late);
            EXPECT_EQ(image, painted(controls[0])) << "paints the same on the form";
            // The bottom right corner lies clear of the short caption, so it has to be the form's
            // white.
            EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255)) << "lets the form show through";
        }
        EXPECT_EQ(widget->geometry(), controls[0]->Widget()->geometry());
        EXPECT_EQ(widget->toolTip(), QStringLiteral("a hint"));
        EXPECT_EQ(widget->isHidden(), controls[0]->Widget()->isHidden());
        // A comparison pixel by pixel, which also catches differences that no property reports.
        EXPECT_EQ(widget->grab().toImage(), controls[0]->Widget()->grab().toImage()) << "looks the same";
    }
}

// Radio buttons beside each other uncheck each other before their widgets are made too, and a
// form that shows makes the widgets of all its controls, in their tab order.
TEST(Controls, ControlsWithoutWidgetsBehaveAsTheirWidgetsWouldWhenTheFormShows)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    // The three share one parent, which makes them a group. No widget exists at first, so the
    // controls themselves have to keep to one checked button.
    TRadioButton *radios[3];
    for (TRadioButton *&radio : radios) {
        radio = NewComponent<TRadioButton>(form.get());
        radio->SetParent(form.get());
    }
    radios[0]->SetChecked(true);
    radios[1]->SetChecked(true);
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_TRUE(radios[1]->Checked());
    // A checked widget lets go for another.
    ASSERT_NE(radios[1]->Widget(), nullptr);
    radios[2]->SetChecked(true);
    EXPECT_FALSE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());

    auto *panel = NewComponent<TPanel>(form.get());
    panel->SetParent(form.get());
    TEdit *edits[3];
    for (TEdit *&edit : edits) {
        edit = NewComponent<TEdit>(form.get());
        edit->SetParent(panel);
    }
    // One made early (the designer drew it) stands where its tab order says all the same.
    ASSERT_NE(edits[2]->Widget(), nullptr);
    // Making a sibling's widget must not make this one's as well, or the checks after Show would
    // prove nothing.
    EXPECT_FALSE(edits[0]->HandleAllocated());
    form->Show();
    for (TControl *c : {static_cast<TControl *>(panel), static_cast<TControl *>(edits[0]), static_cast<TControl *>(edits[1]),
                        static_cast<TControl *>(radios[0])})
        EXPECT_TRUE(c->HandleAllocated() && c->Widget()->isVisible()) << c->ClassName().toStdString();
    // Read as a Qt property, which needs no cast to the widget's class. The checked state was
    // settled partly without widgets and has to reach them when the form shows.
    EXPECT_FALSE(radios[0]->Widget()->property("checked").toBool());
    EXPECT_TRUE(radios[2]->Widget()->property("checked").toBool());
    // Asks Qt's own focus chain, so the order is checked in the widgets and not just in the
    // controls' list.
    EXPECT_EQ(edits[0]->Widget()->nextInFocusChain(), edits[1]->Widget());
    EXPECT_EQ(edits[1]->Widget()->nextInFocusChain(), edits[2]->Widget());
    // Put on a form on screen, a control shows at once.
    auto *added = NewComponent<TButton>(form.get());
    added->SetParent(form.get());
    EXPECT_TRUE(added->HandleAllocated() && added->Widget()->isVisible());
    form->Hide();
}

// Tab walks a form's controls in their tab order, each container's own controls right after
// the container and before the control that follows it, at any depth; whether the widgets were
// made as the controls were, or all at once when the form shows. A panel or group box is passed
// over unless it was made a tab stop.
TEST(Controls, TabWalksIntoEachContainerBeforeTheControlsAfterIt)
{
    // A form in a line: "E" an edit, "B" a button, "P{...}" a panel and "G{...}" a group box
    // holding what the braces hold; "p" and "g" a panel and a group box made tab stops.
    const char *const layouts[] = {
        "E P{E E} E B", "E G{E P{E E} E} E", "G{P{E} E} B P{G{P{E B}}} E", "P{} E G{E} P{P{}}",
        "E p{E E} E B", "g{E} P{E} p{} E",
    };
    for (const char *layout : layouts)
        for (const bool atOnce : {false, true}) {
            // The message names the layout and the way the widgets were made, since the same
            // string runs twice.
            SCOPED_TRACE(std::string(layout) + (atOnce ? ", widgets made at once" : ", widgets made late"));
            auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
            // made holds all controls in order of creation, order just the tab stops among them,
            // and parents is the stack of open containers with the form at the bottom.
            std::vector<TWinControl *> made;
            std::vector<TWinControl *> order;
            std::vector<TWinControl *> parents{form.get()};
            int top = 4;
            // Reads the layout a character at a time. For "E P{E E} E B" it makes Control1 to
            // Control6; Control2 is the panel and no tab stop, so the expected walk is Control1,
            // 3, 4, 5, 6 and again 1.
            for (const char *c = layout; *c != '\0'; ++c) {
                TWinControl *control = nullptr;
                switch (*c) {
                case 'E': control = NewComponent<TEdit>(form.get()); break;
                case 'B': control = NewComponent<TButton>(form.get()); break;
                case 'P':
                case 'p': control = NewComponent<TPanel>(form.get()); break;
                case 'G':
                case 'g': control = NewComponent<TGroupBox>(form.get()); break;
                // A brace opens the control made last, so it has to follow a panel or group box
                // directly. Here continue goes on with the next character and skips the set-up
                // below, as it does for the closing brace and for spaces.
                case '{': parents.push_back(made.back()); continue;
                case '}': parents.pop_back(); continue;
                default: continue;
                }
                control->SetName(QStringLiteral("Control%1").arg(made.size() + 1));
                control->SetParent(parents.back());
                // Tops are only 2 pixels apart, so the controls overlap. That does no harm,
                // because the walk uses keys, and it keeps positions from standing in for the tab
                // order.
                control->SetBounds(4, top, 60, control->AcceptsControls() ? 120 : 20);
                if (*c == 'p' || *c == 'g')
                    control->SetTabStop(true);
                top += 2;
                if (atOnce)
                    ASSERT_NE(control->Widget(), nullptr);
                made.push_back(control);
                // Asks the control instead of looking at the letter, so the class's own default
                // decides for E, B, P and G.
                if (control->TabStop())
                    order.push_back(control);
            }
            form->SetBounds(0, 0, 400, 400);
            form->Show();
            // Focus needs an active window: without one, QApplication::focusWidget() would give
            // null and the next lines would use it.
            QApplication::setActiveWindow(form->Widget());
            order.front()->SetFocus();
            QStringList walked{TControl::FromWidget(QApplication::focusWidget())->Name()};
            // Once round, back to the first.
            for (size_t i = 0; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                walked << TControl::FromWidget(QApplication::focusWidget())->Name();
            }
            QStringList expected;
            for (TWinControl *control : order)
                expected << control->Name();
            expected << order.front()->Name();
            // Joined into one string, so a failure prints both walks whole.
            EXPECT_EQ(walked.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
            form->Hide();
        }
}

// Panels and group boxes are no tab stops unless made so; what a stream holds of it reads back as
// it was written, whichever the class's default; and a click gives such a container no focus.
TEST(Controls, ContainersAreNoTabStopsUnlessMadeSoAndKeepWhatWasStored)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    form->SetName(QStringLiteral("Form1"));
    // Default is what the class starts with, Set what the control is given. Across the rows each
    // class gets both values, so one of each pair equals the default and the other departs from
    // it.
    struct Case
    {
        const char *Name;
        TWinControl *Control;
        bool Default;
        bool Set;
    };
    std::vector<Case> cases = {
        {"Panel1", NewComponent<TPanel>(form.get()), false, true},   {"Panel2", NewComponent<TPanel>(form.get()), false, false},
        {"Group1", NewComponent<TGroupBox>(form.get()), false, true}, {"Group2", NewComponent<TGroupBox>(form.get()), false, false},
        {"Edit1", NewComponent<TEdit>(form.get()), true, false},     {"Edit2", NewComponent<TEdit>(form.get()), true, true},
    };
    int top = 4;
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Control->SetName(QString::fromLatin1(c.Name));
        c.Control->SetParent(form.get());
        // Tops are 40 apart for a height of 30, so nothing overlaps and the clicks further down
        // land on the container they are meant for.
        c.Control->SetBounds(4, top, 100, 30);
        top += 40;
        EXPECT_EQ(c.Control->TabStop(), c.Default);
        const TPropInfo *prop = c.Control->ClassInfo().FindProperty(QStringLiteral("TabStop"));
        ASSERT_NE(prop, nullptr);
        ASSERT_TRUE(prop->HasDefault());
        // The published default has to match the value a new control really has. If the two
        // differed, a value left out of a stream as being the default would read back as the other
        // one.
        EXPECT_EQ(prop->Default, c.Default ? 1 : 0);
        c.Control->SetTabStop(c.Set);
    }
    // Each control streamed as the root of its own stream, read back as a new one.
    const std::initializer_list<const TClassInfo *> classes = {&TPanel::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
                                                               &TEdit::StaticClassInfo()};
    // The reader makes the class it finds by name, so the classes must be registered before the
    // first read.
    RegisterClasses(classes);
    for (const Case &c : cases) {
        // Read with no owner, so the unique_ptr alone frees the new control.
        std::unique_ptr<TComponent> read(ReadComponentFromBytes(WriteComponentToBytes(c.Control), nullptr));
        auto *control = dynamic_cast<TWinControl *>(read.get());
        ASSERT_NE(control, nullptr) << c.Name;
        // Compared with Set and not with the original control, so both the written and the
        // left-out value are pinned.
        EXPECT_EQ(control->TabStop(), c.Set) << c.Name;
    }
    UnRegisterClasses(classes);

    // A click on a container that is no tab stop does not give it the focus; on one made a tab
    // stop it does.
    form->SetBounds(0, 0, 300, 300);
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    // cases[1] is Panel2, set to be no tab stop; cases[0] is Panel1, made one. The refusing panel
    // is clicked first, before anything could have given a container the focus.
    QTest::mouseClick(cases[1].Control->Widget(), Qt::LeftButton);
    EXPECT_FALSE(cases[1].Control->Focused());
    QTest::mouseClick(cases[0].Control->Widget(), Qt::LeftButton);
    EXPECT_TRUE(cases[0].Control->Focused()) << "a panel made a tab stop takes the focus";
    form->Hide();
}

// Items are added to the combo before its widget is asked for and have to be in it when it comes.
// The combo, the list box and the memo are then driven through the control and read on whichever
// side shows the effect.
TEST(Controls, ItemListsReachTheirWidgets)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *combo = NewComponent<TComboBox>(form.get());
    combo->Items()->Add(QStringLiteral("one"));
    combo->Items()->Add(QStringLiteral("two"));
    auto *qcombo = static_cast<QComboBox *>(combo->Widget());
    ASSERT_EQ(qcombo->count(), 2);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Caption(), QStringLiteral("two"));
    // An index past the two items is no error: it clears the selection and reads back as -1.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    int drops = 0, closes = 0;
    combo->OnDropDown = [&](TObject *) { ++drops; };
    combo->OnCloseUp = [&](TObject *) { ++closes; };
    combo->SetDroppedDown(true);
    combo->SetDroppedDown(false);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(closes, 1);

    auto *list = NewComponent<TListBox>(form.get());
    list->Items()->SetText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(static_cast<QListWidget *>(list->Widget())->count(), 3);
    // A list that allows just one selection answers -1, not 0 or 1. The count has a meaning only
    // after SetMultiSelect(true).
    EXPECT_EQ(list->SelCount(), -1);
    list->SetMultiSelect(true);
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(2));
    EXPECT_FALSE(list->Selected(1));
    // Three items have indexes 0 to 2. Unlike the combo's SetItemIndex, a query past the end
    // throws.
    EXPECT_THROW(list->Selected(3), EListError);

    auto *memo = NewComponent<TMemo>(form.get());
    memo->Lines()->Add(QStringLiteral("first"));
    memo->Lines()->Add(QStringLiteral("second"));
    // Each line ends in a carriage return and line feed, the last one included.
    EXPECT_EQ(memo->Caption(), QStringLiteral("first\r\nsecond\r\n"));
    form->Show();
    memo->Widget()->setFocus();
    // Goes to the end of the text, which is right after second. The line end that Caption adds to
    // the last line is no further line in the widget, or the exclamation mark would land in a line
    // of its own.
    QTest::keyClick(memo->Widget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo->Widget(), QStringLiteral("!"));
    EXPECT_EQ(memo->Lines()->Strings(1), QStringLiteral("second!"));
}

// ShowModal hands the form's dialog to the scripted service, which runs the callback in place of a
// user. What the callback returns is the modal result, so the button has to close the dialog
// before result() is read.
TEST(Controls, FormShownModallyIsAnsweredByTheUIServiceAndClosedByAButton)
{
    SmallForm f;
    f.Button->SetModalResult(mrOk);
    int shows = 0;
    // Shown modally the form is visible: OnShow may give a control the focus.
    f.Form->OnShow = [&](TObject *) {
        ++shows;
        EXPECT_TRUE(f.Form->Visible());
        EXPECT_NO_THROW(f.Button->SetFocus());
    };
    qvxtest::ScriptedDialogs dialogs;
    // Queues the answer before ShowModal is called; each ShowModal below has its own queued
    // answer.
    dialogs.Form([&](QDialog &Dialog) {
        EXPECT_EQ(Dialog.objectName(), QStringLiteral("Form1"));
        Dialog.show();
        // Holds only if OnShow has run by now, because it was OnShow that focused the button.
        EXPECT_EQ(Dialog.focusWidget(), f.Button->Widget());
        // The button's ModalResult, mrOk, ends the dialog without any OnClick handler.
        QTest::mouseClick(f.Button->Widget(), Qt::LeftButton);
        return Dialog.result();
    });
    EXPECT_EQ(f.Form->ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(f.Form->Widget()->isVisible());
    // The control's own Visible has to go back as well, not just the widget's.
    EXPECT_FALSE(f.Form->Visible());
    // Removed so that the following rounds do not run its checks and its focus change again.
    f.Form->OnShow = nullptr;

    // A form the service rejects comes back as Cancel; a close question may refuse.
    dialogs.Cancel(TUICallKind::Form);
    EXPECT_EQ(f.Form->ShowModal(), mrCancel);
    bool allow = false;
    int asked = 0;
    // CanClose is a reference: the handler's answer decides whether Close goes through.
    f.Form->OnCloseQuery = [&](TObject *, bool &CanClose) {
        ++asked;
        CanClose = allow;
    };
    dialogs.Form([&](QDialog &Dialog) {
        Dialog.show();
        // The first Close is refused and the dialog stays. With allow set, the second one
        // succeeds, which makes two questions and a result of mrCancel, as no button gave another.
        f.Form->Close();
        EXPECT_TRUE(Dialog.isVisible());
        allow = true;
        f.Form->Close();
        return Dialog.result();
    });
    EXPECT_EQ(f.Form->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 2);
}

// A centred form opens in the middle of the screen the first time; moved, it opens where it
// was left.
TEST(Controls, ACentredFormOpensInTheMiddleOnceThenWhereItWasLeft)
{
    SmallForm f;
    // A place away from the middle, so that opening at the centre cannot be mistaken for staying
    // put.
    f.Form->SetBounds(5, 5, 300, 200);
    f.Form->SetPosition(poScreenCenter);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &Dialog) {
        // Two pixels of tolerance absorb the rounding of the two centres; the frame is measured,
        // not just the client area.
        EXPECT_NEAR(Dialog.frameGeometry().center().x(), area.center().x(), 2);
        EXPECT_NEAR(Dialog.frameGeometry().center().y(), area.center().y(), 2);
        // Moves the dialog as a user would, behind the control's back. The next ShowModal has to
        // open at (40, 50) instead of centring again.
        Dialog.move(40, 50);
        return int(QDialog::Accepted);
    });
    f.Form->ShowModal();
    dialogs.Form([&](QDialog &Dialog) {
        EXPECT_EQ(Dialog.pos(), QPoint(40, 50));
        return int(QDialog::Accepted);
    });
    f.Form->ShowModal();
    // Set to where it was designed, it stays there.
    f.Form->SetPosition(poDesigned);
    // Bounds given after the switch to poDesigned must win over both the centring and the place
    // the dialog was left at.
    f.Form->SetBounds(7, 8, 300, 200);
    dialogs.Form([&](QDialog &Dialog) {
        EXPECT_EQ(Dialog.pos(), QPoint(7, 8));
        return int(QDialog::Accepted);
    });
    f.Form->ShowModal();
}

// A QDialog by itself rejects on Esc, so the form has to keep the key from it. Esc does nothing
// until some button has Cancel set, and then it acts as a click on that button.
TEST(Controls, EscClicksTheCancelButtonAndNothingElse)
{
    SmallForm f;
    f.Form->Show();
    int clicks = 0;
    f.Button->OnClick = [&](TObject *) { ++clicks; };
    QTest::keyClick(f.Form->Widget(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.Form->Widget()->isVisible());
    f.Button->SetCancel(true);
    f.Button->SetModalResult(mrCancel);
    QTest::keyClick(f.Form->Widget(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    // The click also passes the button's ModalResult to the form, even though the form was not
    // shown modally.
    EXPECT_EQ(f.Form->ModalResult(), mrCancel);
}

// A form holding a group box with an edit on it, all three owned by one component.
struct TNestedForm
{
    // The body runs after all the members below are initialised, so the three controls exist here.
    // It builds the chain form, group, edit, while all three have the same owner.
    TNestedForm()
    {
        Group->SetParent(Form);
        Edit->SetParent(Group);
    }
    // Declared first because the other initialisers use it. It frees whatever the tests have not
    // deleted, so a control deleted by hand has to take itself off its list.
    std::unique_ptr<TComponent> Owner{NewComponent<TComponent>(nullptr)};
    TForm *Form = NewComponent<TForm>(Owner.get());
    TGroupBox *Group = NewComponent<TGroupBox>(Owner.get());
    TEdit *Edit = NewComponent<TEdit>(Owner.get());
};

// Ownership and parentage come apart here: the form is only the parent of the group, so deleting
// it must detach the group and not destroy it.
TEST(Controls, FreeingTheFormLetsItsChildrenGoToTheirOwners)
{
    TNestedForm nested;
    auto &owner = nested.Owner;
    auto *form = nested.Form;
    auto *group = nested.Group;
    auto *edit = nested.Edit;
    int destroyed = 0;
    form->OnDestroy = [&](TObject *) { ++destroyed; };
    delete form;
    EXPECT_EQ(destroyed, 1);
    // Three components less the form, which removed itself from its owner.
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(group->Parent(), nullptr);
    // Qt deletes child widgets together with their parent, so the group's widget has to be
    // detached before the form's goes. It stays hidden, or it would pop up as a window of its own.
    EXPECT_EQ(group->Widget()->parentWidget(), nullptr);
    EXPECT_FALSE(group->Widget()->isVisible());
    // Only the direct child loses its parent; what stands on the group stays there.
    EXPECT_EQ(edit->Parent(), group);
    // A control freed before its parent leaves the parent's list.
    delete edit;
    EXPECT_EQ(group->ControlCount(), 0);
    // A widget that Qt freed first leaves a control without one, which keeps its values.
    auto *orphan = NewComponent<TEdit>(owner.get());
    delete orphan->Widget();
    // The control has to notice the deletion and must not make a new widget. Without one it still
    // accepts values: the width 3 comes from SetBounds(1, 2, 3, 4).
    EXPECT_EQ(orphan->Widget(), nullptr);
    orphan->SetCaption(QStringLiteral("x"));
    orphan->SetBounds(1, 2, 3, 4);
    EXPECT_EQ(orphan->Width(), 3);
    EXPECT_EQ(orphan->Caption(), QStringLiteral("x"));
}

// A form about to go with all its controls frees their widgets at once; the controls stay with
// their owners, out of every list, and are freed later in any order without touching a widget.
TEST(Controls, AFormFreesTheWidgetsOfAllItsControlsAtOnce)
{
    TNestedForm f;
    auto *button = NewComponent<TButton>(f.Owner.get());
    button->SetParent(f.Form);
    // A QPointer turns null when its widget dies, so it can show that the form's own widget
    // outlives the call.
    QPointer<QWidget> formWidget = f.Form->Widget();
    f.Form->FreeControlWidgets();
    EXPECT_EQ(f.Form->ControlCount(), 0);
    EXPECT_TRUE(formWidget);
    EXPECT_TRUE(formWidget->findChildren<QWidget *>().isEmpty());
    struct Case {
        const char *Name;
        TControl *Control;
        // The parent expected afterwards. The controls directly on the form are let go, while the
        // edit stays with its group even though both have lost their widgets.
        TWinControl *Parent;
    } cases[] = {{"group", f.Group, nullptr}, {"button", button, nullptr}, {"edit on the group", f.Edit, f.Group}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Control->Widget(), nullptr);
        EXPECT_EQ(c.Control->Parent(), c.Parent);
    }
    delete f.Group;
    // Deleting the group must clear the edit's pointer to it, or freeing the edit next would reach
    // into a dead parent.
    EXPECT_EQ(f.Edit->Parent(), nullptr);
    delete f.Edit;
    delete f.Form;
    // Form, group and edit are gone from the owner's four components; the button is left, and the
    // owner frees it.
    EXPECT_EQ(f.Owner->ComponentCount(), 1);
}

// Drawing throws without a device, but a query does not: Pixel answers -1, and text can still be
// measured, so a layout can be worked out before any paint.
TEST(Canvas, WithoutADeviceDrawingIsRefused)
{
    TCanvas canvas;
    EXPECT_FALSE(canvas.HasDevice());
    EXPECT_THROW(canvas.Rectangle(0, 0, 10, 10), EInvalidOperation);
    EXPECT_THROW(canvas.TextOut(0, 0, QStringLiteral("x")), EInvalidOperation);
    EXPECT_THROW(canvas.LineTo(4, 4), EInvalidOperation);
    EXPECT_EQ(canvas.Pixel(0, 0), -1);
    EXPECT_GT(canvas.TextWidth(QStringLiteral("Hello")), 0);
    EXPECT_GT(canvas.TextHeight(QStringLiteral("Hello")), 0);
    // A form's canvas outside its paint is such a canvas.
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    EXPECT_THROW(form->Canvas()->Ellipse(0, 0, 5, 5), EInvalidOperation);
}

TEST(Canvas, BitmapRectangleAndPixels)
{
    TBitmap bitmap;
    bitmap.SetWidth(20);
    bitmap.SetHeight(10);
    TCanvas *canvas = bitmap.Canvas();
    // A new bitmap starts out white, which is what the pixels outside the rectangle are compared
    // with.
    EXPECT_EQ(canvas->Pixel(0, 0), TColor(0xFFFFFF));
    canvas->Pen()->SetColor(TColor(0x0000FF));
    canvas->Brush()->SetColor(TColor(0x00FF00));
    canvas->Rectangle(2, 2, 8, 6);
    // The outline covers 2..7 and 2..5: the right and bottom edge are outside.
    EXPECT_EQ(canvas->Pixel(2, 2), TColor(0x0000FF));
    EXPECT_EQ(canvas->Pixel(7, 5), TColor(0x0000FF));
    EXPECT_EQ(canvas->Pixel(8, 6), TColor(0xFFFFFF));
    EXPECT_EQ(canvas->Pixel(4, 4), TColor(0x00FF00));
    canvas->SetPixel(15, 5, TColor(0x123456));
    EXPECT_EQ(canvas->Pixel(15, 5), TColor(0x123456));
    // With a width of 20 the last column is 19. Reading outside gives -1, the same answer as a
    // canvas without a device.
    EXPECT_EQ(canvas->Pixel(20, 0), -1);
    // Drawing on the canvas leaves Bytes empty.
    EXPECT_TRUE(bitmap.Bytes().isEmpty());
    // Growing keeps the pixels.
    bitmap.SetWidth(30);
    // Uses the canvas pointer taken before the resize, so that pointer has to stay valid. Column
    // 25 lies in the new part and is white like a fresh bitmap.
    EXPECT_EQ(canvas->Pixel(15, 5), TColor(0x123456));
    EXPECT_EQ(canvas->Pixel(25, 5), TColor(0xFFFFFF));
}

TEST(Canvas, MetafileCanvasRecordsAndTheMetafileDrawsIt)
{
    TMetafile metafile;
    metafile.SetWidth(10);
    metafile.SetHeight(10);
    {
        // The inner block matters: the recording is complete only when this canvas is destroyed at
        // its end, before the metafile is asked or drawn.
        TMetafileCanvas canvas(&metafile, 0);
        canvas.Brush()->SetColor(TColor(0xFF0000));
        // No outline, so the pixel checked later can only come from the fill.
        canvas.Pen()->SetStyle(psClear);
        canvas.Rectangle(0, 0, 10, 10);
    }
    EXPECT_FALSE(metafile.Empty());
    TBitmap target;
    target.SetWidth(20);
    target.SetHeight(20);
    // Ten units are stretched to twenty pixels, so target pixel (10, 10) shows the middle of the
    // recorded rectangle.
    target.Canvas()->StretchDraw(0, 0, 20, 20, &metafile);
    EXPECT_EQ(target.Canvas()->Pixel(10, 10), TColor(0xFF0000));
    EXPECT_THROW(TMetafileCanvas(nullptr, 0), EInvalidOperation);
}

TEST(Canvas, FormPaintsThroughItsCanvasAndControlsPaintIntoOtherDevices)
{
    SmallForm f;
    f.Form->SetClientWidth(100);
    f.Form->SetClientHeight(80);
    // The form's canvas has a device only while this handler runs; after the grab HasDevice() is
    // false again.
    f.Form->OnPaint = [&](TObject *) {
        TCanvas *canvas = f.Form->Canvas();
        canvas->Brush()->SetColor(TColor(0x00FFFF));
        canvas->Pen()->SetStyle(psClear);
        // Covers columns 60 to 99 and rows 68 to 79. Of the two pixels read later, (80, 72) lies
        // inside and (80, 60) above it. 0x00FFFF has red and green full, hence QColor(255, 255,
        // 0).
        canvas->Rectangle(60, 68, 100, 80);
    };
    f.Form->Show();
    const QImage shot = f.Form->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(80, 72), QColor(255, 255, 0));
    EXPECT_NE(shot.pixelColor(80, 60), QColor(255, 255, 0));
    EXPECT_FALSE(f.Form->Canvas()->HasDevice());

    QImage image(80, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    f.Button->SetCaption(QStringLiteral("Go"));
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        f.Button->PaintTo(painter, 0, 0);
    }
    // Only asks that a fair number of pixels are no longer white, since the button's exact look
    // depends on the style.
    EXPECT_GT(qvxtest::CountPixelsNot(image, qRgb(255, 255, 255)), 100);
}

} // namespace

namespace {

// The controls are rendered into an image and judged by single pixels: a point in the middle for
// the fill, points on the edges for the bevel, and points inside and outside the picture for the
// image.
TEST(ExtCtrls, PanelBevelAndImagePaintThemselves)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *panel = NewComponent<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetColor(TColor(0x0000FF));
    panel->SetCaption(QString());
    // The panel keeps its default size, and the pixels read below are chosen for it: row 0 is the
    // top edge and row 40 has to fall on the bottom bevel.
    EXPECT_EQ(panel->Width(), 185);
    QImage shot = qvxtest::RenderWidget(*panel->Widget());
    EXPECT_EQ(shot.pixelColor(90, 20), QColor(255, 0, 0));
    // The raised bevel's light edge on top, its dark edge at the bottom.
    EXPECT_NE(shot.pixelColor(90, 0), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(90, 40), QColor(255, 0, 0));

    auto *image = NewComponent<TImage>(form.get());
    image->SetParent(form.get());
    image->SetBounds(0, 0, 40, 40);
    TBitmap bitmap;
    bitmap.SetWidth(10);
    bitmap.SetHeight(10);
    bitmap.Canvas()->Brush()->SetColor(TColor(0x00FF00));
    bitmap.Canvas()->FillRect(0, 0, 10, 10);
    image->Picture()->SetGraphic(&bitmap);
    shot = qvxtest::RenderWidget(*image->Widget());
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0, 255, 0));
    // The bitmap covers 10 by 10 of a 40 by 40 control, so (30, 30) stays free of it until Stretch
    // enlarges the picture to the whole control.
    EXPECT_NE(shot.pixelColor(30, 30), QColor(0, 255, 0));
    image->SetStretch(true);
    shot = qvxtest::RenderWidget(*image->Widget());
    EXPECT_EQ(shot.pixelColor(30, 30), QColor(0, 255, 0));
    image->SetStretch(false);
    image->SetAutoSize(true);
    // With Stretch off again, AutoSize shrinks the control from 40 to the picture's width.
    EXPECT_EQ(image->Width(), 10);
}

TEST(ExtCtrls, AnAutoSizedLabelFollowsItsCaption)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *label = NewComponent<TLabel>(form.get());
    label->SetCaption(QStringLiteral("W"));
    const int narrow = label->Width();
    label->SetCaption(QStringLiteral("WWWWWWWWWW"));
    // Ten letters need be only more than five times as wide as one, which leaves room for margins
    // and for any font.
    EXPECT_GT(label->Width(), narrow * 5);
    label->SetAutoSize(false);
    label->SetWidth(50);
    label->SetCaption(QStringLiteral("W"));
    // The caption would need less room now, but with AutoSize off the width that was set stays.
    EXPECT_EQ(label->Width(), 50);
}

TEST(ExtCtrls, CheckListBoxStatesBitBtnKindsSpeedButtonGroupsAndDates)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *checks = NewComponent<TCheckListBox>(form.get());
    checks->Items()->SetText(QStringLiteral("a\nb\nc"));
    checks->SetChecked(1, true);
    EXPECT_TRUE(checks->Checked(1));
    EXPECT_EQ(checks->State(2), cbUnchecked);
    checks->SetState(2, cbGrayed);
    EXPECT_EQ(checks->State(2), cbGrayed);
    EXPECT_THROW(checks->State(3), EListError);
    checks->SetItemIndex(2);
    // The caption of a list is the text of its current item, so it follows SetItemIndex.
    EXPECT_EQ(checks->Caption(), QStringLiteral("c"));

    auto *bitBtn = NewComponent<TBitBtn>(form.get());
    // Setting the kind alone has to fill in both the modal result and the Cancel flag.
    bitBtn->SetKind(bkCancel);
    EXPECT_EQ(bitBtn->ModalResult(), mrCancel);
    EXPECT_TRUE(bitBtn->Cancel());

    auto *first = NewComponent<TSpeedButton>(form.get());
    auto *second = NewComponent<TSpeedButton>(form.get());
    for (TSpeedButton *b : {first, second}) {
        b->SetParent(form.get());
        // Buttons on the same parent with the same group index other than 0 hold one another up:
        // pressing one releases the other.
        b->SetGroupIndex(1);
    }
    form->Show();
    QTest::mouseClick(first->Widget(), Qt::LeftButton);
    EXPECT_TRUE(first->Down());
    QTest::mouseClick(second->Widget(), Qt::LeftButton);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    // Without AllowAllUp the down button stays down.
    QTest::mouseClick(second->Widget(), Qt::LeftButton);
    EXPECT_TRUE(second->Down());

    auto *picker = NewComponent<TDateTimePicker>(form.get());
    picker->SetDate(EncodeDate(2024, 2, 29));
    // The time is set after the date and must leave it alone; the date is read back only
    // afterwards.
    picker->SetTime(EncodeTime(13, 30, 0, 0));
    int year = 0, month = 0, day = 0;
    DecodeDate(picker->Date(), year, month, day);
    // Packs the date into one readable number: 2024 * 10000 + 2 * 100 + 29 is 20240229.
    EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
    EXPECT_NEAR(double(picker->Time()), double(EncodeTime(13, 30, 0, 0)), 1e-9);
    // Dates past what the picker holds (a damaged template) take the nearest date it holds;
    // a value that is no number leaves the date as it was.
    const struct { double Value; int Expected; } far[] = {
        {1e300, 99991231}, {-1e300, 17520914}, {3e9, 99991231}, {std::nan(""), 99991231},
        {std::numeric_limits<double>::infinity(), 99991231}, {double(EncodeDate(2024, 2, 29)), 20240229},
    };
    for (const auto &f : far) {
        picker->SetDateTime(f.Value);
        DecodeDate(picker->Date(), year, month, day);
        EXPECT_EQ(year * 10000 + month * 100 + day, f.Expected) << f.Value;
    }

    auto *masked = NewComponent<TMaskEdit>(form.get());
    masked->SetEditMask(QStringLiteral("000-000;1;_"));
    masked->SetCaption(QStringLiteral("123456"));
    // Compared with FormatMaskText instead of a fixed string, so the control and the function have
    // to agree on the mask.
    EXPECT_EQ(masked->EditText(), FormatMaskText(QStringLiteral("000-000;1;_"), QStringLiteral("123456")));
}


// What dialog pages keep of these controls is theirs to keep: a button that Qt makes default
// while it has the focus is not Default by design; captions left of their box, word wrap and a
// memo's limit; a glyph is streamed with its picture.
TEST(StdCtrls, ButtonsBoxesAndMemosKeepTheirOwnSettings)
{
    SmallForm f;
    auto *other = NewComponent<TButton>(f.Form.get());
    other->SetParent(f.Form.get());
    other->SetBounds(100, 40, 75, 25);
    other->SetDefault(true);
    f.Form->Show();
    // Qt moves the default mark to a focused push button in a dialog. Default() has to keep
    // reporting the value that was set, so this button stays false and the other true.
    f.Button->SetFocus();
    // Lets pending focus events run, so Qt has had its chance to change the default before it is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(f.Button->Default());
    EXPECT_TRUE(other->Default());
    f.Button->SetWordWrap(true);
    EXPECT_TRUE(GetPropValue(*f.Button, u"WordWrap").AsBoolean());

    auto *box = NewComponent<TCheckBox>(f.Form.get());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    // The caption stands right of the box in a left-to-right layout. taLeftJustify is done by
    // reversing the widget's direction, which is why the direction is what gets checked.
    EXPECT_EQ(box->Widget()->layoutDirection(), Qt::LeftToRight);
    SetEnumProp(*box, *box->ClassInfo().FindProperty(u"Alignment"), u"taLeftJustify");
    EXPECT_EQ(box->Widget()->layoutDirection(), Qt::RightToLeft);
    auto *radio = NewComponent<TRadioButton>(f.Form.get());
    radio->SetAlignment(taLeftJustify);
    radio->SetWordWrap(true);
    EXPECT_EQ(radio->Widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(GetPropValue(*radio, u"WordWrap").AsBoolean());

    auto *memo = NewComponent<TMemo>(f.Form.get());
    memo->SetParent(f.Form.get());
    memo->SetMaxLength(5);
    QTest::keyClicks(memo->Widget(), QStringLiteral("abcdefgh"));
    // Five characters are the limit, and the line end that Text adds does not count towards it.
    EXPECT_EQ(memo->Lines()->Text(), QStringLiteral("abcde\r\n"));

    auto *checks = NewComponent<TCheckListBox>(f.Form.get());
    checks->Items()->SetText(QStringLiteral("a\nb"));
    checks->SetAllowGrayed(true);
    auto *list = static_cast<QListWidget *>(checks->Widget());
    // Qt keeps the three-state flag on each item, so a change of AllowGrayed has to reach items
    // that are already in the list, in both directions.
    EXPECT_TRUE(list->item(1)->flags().testFlag(Qt::ItemIsUserTristate));
    checks->SetAllowGrayed(false);
    EXPECT_FALSE(list->item(1)->flags().testFlag(Qt::ItemIsUserTristate));
}

TEST(ExtCtrls, AGlyphStreamsWithItsPictureAndTheCalendarTellsItDropsDown)
{
    // The stream reader makes the class it reads by name.
    struct TRegistered
    {
        // Registers for the life of the local object, so the destructor takes the class off again
        // even when an ASSERT leaves the test early.
        TRegistered() { RegisterClasses({&TBitBtn::StaticClassInfo()}); }
        ~TRegistered() { UnRegisterClasses({&TBitBtn::StaticClassInfo()}); }
    } registered;
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto button = std::unique_ptr<TBitBtn>(NewComponent<TBitBtn>(nullptr));
    button->SetName(QStringLiteral("BitBtn1"));
    // Width and height differ and the colour is uniform, so one width and one pixel are enough to
    // recognise the picture after the round trip.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    button->Glyph()->SetImage(image);
    const QByteArray bytes = WriteComponentToBytes(button.get());
    // No owner is given, so the unique_ptr frees the copy.
    std::unique_ptr<TComponent> copy(ReadComponentFromBytes(bytes, nullptr));
    auto *read = dynamic_cast<TBitBtn *>(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Glyph()->Width(), 3);
    EXPECT_EQ(read->Glyph()->Image().pixel(0, 0), qRgb(0, 0, 255));

    auto *picker = NewComponent<TDateTimePicker>(form.get());
    int drops = 0;
    picker->OnDropDown = [&](TObject *Sender) {
        EXPECT_EQ(Sender, picker);
        ++drops;
    };
    ASSERT_NE(picker->CalendarWidget(), nullptr);
    // Shows the calendar's popup window directly, without a click on the arrow: OnDropDown has to
    // hang on the window appearing.
    picker->CalendarWidget()->window()->show();
    EXPECT_EQ(drops, 1);
    picker->CalendarWidget()->window()->hide();
    picker->SetKind(dtkTime);
    // A picker for times has no calendar, so callers have to expect null here.
    EXPECT_EQ(picker->CalendarWidget(), nullptr);
}

} // namespace
