/*
 * Implements labels, edits, memos, buttons, check, radio and group boxes, combo boxes and list
 * boxes over Qt widgets that are made late. Until MadeWidget returns a widget, a control's state
 * lives in its own fields; CreateWidget and WidgetMade carry it over, and from then on many
 * getters read the widget while setters pass new values on to it. Widget, in contrast, makes the
 * widget when there is none. Event handlers reached from Qt run inside Guard or GuardedCall, and
 * FSyncing keeps a list and its widget from answering each other's changes. The registration
 * functions at the end hand each class's description to the class registry.
 */
#include "StdCtrls.h"

#include "ClassRegistry.h"
#include "Forms.h"
#include "QtGuard.h"
#include "SafeTextEdit.h"
#include "TypInfo_Builder.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace {


// Tells its control when the list opens and closes. Its drop-down list is built when it first
// opens: Qt builds the list, its view and their timers on every font change, which on a dialog
// page of thousands of combo boxes costs more than all the other controls together.
class TComboWidget : public QComboBox
{
public:
    explicit TComboWidget(TCustomComboBox *AControl)
        : FControl(AControl)
    {
    }
    void showPopup() override
    {
        // The handler runs before the list opens, so items it sets are shown at this very opening.
        GuardedCall("TCustomComboBox drop down", [&] { FControl->DropDown(); });
        TakePendingFont();
        // What making the box editable would have done to the list, had it been there.
        if (!FOpened && isEditable())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // From here on the list exists, so changeEvent passes font changes straight to QComboBox
        // and SetEditable uses Qt's own way.
        FOpened = true;
        QComboBox::showPopup();
    }
    // Qt builds the list to make a box editable; an edit field alone is enough until it opens.
    // Its completer, which Qt builds over the list's items, waits until the box first takes the
    // focus: only a user typing completes.
    void SetEditable(bool Value)
    {
        // The short way is for a list-only box whose list has not opened yet. Turning editing off,
        // or on after the first opening, is left to Qt.
        if (Value && !FOpened && !isEditable()) {
            auto *edit = new QLineEdit(this);
            edit->setPalette(palette());
            // setLineEdit builds a completer over the items for an edit that has none. This empty
            // one prevents that until TakeCompleter replaces it.
            edit->setCompleter(new QCompleter(edit));
            setLineEdit(edit);
            FCompleterPending = true;
            return;
        }
        setEditable(Value);
    }
    void hidePopup() override
    {
        // The base class hides the list first, so the handler runs after it has been told to
        // close.
        QComboBox::hidePopup();
        GuardedCall("TCustomComboBox close up", [&] { FControl->CloseUp(); });
    }
    // FOpened is asked first because view() would build the list merely to say that it is not
    // visible.
    bool PopupVisible() const { return FOpened && view()->isVisible(); }
    QSize sizeHint() const override
    {
        // A size hint asked for with the font change still owed would be measured for the old
        // font. Settling it changes the widget, hence the const_cast in a const method.
        const_cast<TComboWidget *>(this)->TakePendingFont();
        return QComboBox::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        const_cast<TComboWidget *>(this)->TakePendingFont();
        return QComboBox::minimumSizeHint();
    }

protected:
    void focusInEvent(QFocusEvent *Event) override
    {
        // The completer is put in place before the base class handles the focus, and so before the
        // first key is typed.
        TakeCompleter();
        QComboBox::focusInEvent(Event);
    }
    void changeEvent(QEvent *Event) override
    {
        // QWidget's part of the font change is done now and QComboBox's costly part is put off.
        // Several font changes before the first opening leave one flag, so that part runs once.
        if (Event->type() == QEvent::FontChange && !FOpened) {
            FFontPending = true;
            QWidget::changeEvent(Event);
            return;
        }
        QComboBox::changeEvent(Event);
    }

private:
    // What the combo box does on a font change, done once when its list or its size is needed.
    void TakePendingFont()
    {
        if (!FFontPending)
            return;
        FFontPending = false;
        // The font itself is already set; this event only runs the part of QComboBox that
        // changeEvent skipped.
        QEvent change(QEvent::FontChange);
        QComboBox::changeEvent(&change);
    }

    // The completer Qt gives an editable box of its own.
    void TakeCompleter()
    {
        if (!FCompleterPending)
            return;
        FCompleterPending = false;
        QLineEdit *edit = lineEdit();
        // The box may have been made list-only since its edit field was created; then there is
        // nothing to complete.
        if (edit == nullptr)
            return;
        // Qt may free the one it replaces itself.
        const QPointer<QCompleter> stand = edit->completer();
        auto *completer = new QCompleter(model(), edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCompletionColumn(modelColumn());
        // The pointer taken above turns null if this call frees the old completer, so the delete
        // below happens only when Qt left it alive.
        setCompleter(completer);
        if (stand && stand != completer)
            delete stand.data();
    }

    TCustomComboBox *FControl;
    bool FFontPending = false;
    // Set at the first opening and never cleared, because the list stays built once it has been.
    bool FOpened = false;
    // True between SetEditable's short way and the first focus.
    bool FCompleterPending = false;
};

Qt::Alignment QtAlignment(TAlignment Value)
{
    switch (Value) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

QString Cased(const QString &Text, TEditCharCase CharCase)
{
    switch (CharCase) {
    case ecUpperCase: return Text.toUpper();
    case ecLowerCase: return Text.toLower();
    default: return Text;
    }
}

} // namespace

// ---- TLabel ----

TLabel::TLabel(TComponent *AOwner)
    : TGraphicControl(AOwner)
{
    FSetsCaption = true;
    SetBounds(0, 0, 65, 17);
}

// Carries over what was set before there was a widget. The size is not settled here but in
// WidgetMade, where Label() can find the widget.
QWidget *TLabel::CreateWidget()
{
    auto *label = new QLabel(TControl::GetText());
    label->setAlignment(QtAlignment(FAlignment));
    label->setWordWrap(FWordWrap);
    return label;
}

void TLabel::WidgetMade()
{
    TGraphicControl::WidgetMade();
    if (FFitPending)
        Measure();
}

// Settles an owed size at the moment it is wanted. Measure may make the widget and change the
// bounds, hence the const_cast.
void TLabel::SizeNeeded() const
{
    if (FFitPending)
        const_cast<TLabel *>(this)->Measure();
}

void TLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Bounds given after the caption changed win over the size the caption needs, as they
    // would had it been measured at once.
    FFitPending = false;
    TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

const TClassInfo &TLabel::StaticClassInfo()
{
    // A function-local static: built at the first call, and the same object returned by each later
    // one, so the address given to the registry stays valid.
    static const TClassInfo Info(TClassBuilder<TLabel, TGraphicControl>(QStringLiteral("TLabel"))
                                     .Prop(QStringLiteral("Alignment"), &TLabel::Alignment, &TLabel::SetAlignment)
                                     .Default(taLeftJustify)
                                     .Prop(QStringLiteral("AutoSize"), &TLabel::AutoSize, &TLabel::SetAutoSize)
                                     .Default(true)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TLabel::Caption, &TLabel::SetCaption)
                                     .Prop(QStringLiteral("Transparent"), &TLabel::Transparent, &TLabel::SetTransparent)
                                     .Default(false)
                                     .Prop(QStringLiteral("WordWrap"), &TLabel::WordWrap, &TLabel::SetWordWrap)
                                     .Default(false)
                                     .Take());
    return Info;
}

// Null until the widget is made. The cast relies on CreateWidget returning a QLabel, so an
// override that makes another kind of widget would break it.
QLabel *TLabel::Label() const
{
    return static_cast<QLabel *>(MadeWidget());
}

QString TLabel::GetText() const
{
    return Label() ? Label()->text() : TControl::GetText();
}

void TLabel::SetText(const QString &Value)
{
    // The base class's copy is set first, because Fit reads it to recognise an empty caption while
    // there is no widget.
    TControl::SetText(Value);
    if (Label())
        Label()->setText(Value);
    Fit();
}

void TLabel::ApplyFont()
{
    // A new font changes the size the same caption needs, so the label is fitted again.
    TGraphicControl::ApplyFont();
    Fit();
}

void TLabel::SetAutoSize(bool Value)
{
    // A size still owed to an earlier caption or font is settled before it stops following.
    if (!Value && FFitPending)
        Measure();
    FAutoSize = Value;
    Fit();
}

// Called after a change of caption, font or AutoSize. It ends in one of four ways: the bounds
// stay, they shrink to nothing, the fit is put off through FFitPending, or the widget is measured
// now.
void TLabel::Fit()
{
    FFitPending = false;
    // A wrapped label keeps the bounds it was given, even with AutoSize on.
    if (!FAutoSize || FWordWrap)
        return;
    // The size a caption needs is the label widget's to say; an empty one needs none. Until
    // the size is read or the label drawn, a label without its widget only notes that it is
    // to fit.
    if (Label() == nullptr && TControl::GetText().isEmpty()) {
        // Shrinks in place to 0 by 0 without making a widget for it.
        SetBounds(Left(), Top(), 0, 0);
        return;
    }
    if (Label() == nullptr) {
        FFitPending = true;
        return;
    }
    Measure();
}

// Measures at once, making the widget if need be, where Fit would only note the debt.
void TLabel::AdjustBounds()
{
    Measure();
}

void TLabel::Measure()
{
    // Must be cleared before Widget() is called below: making the widget runs WidgetMade, which
    // measures when the flag is set and would come back in here.
    FFitPending = false;
    if (!FAutoSize || FWordWrap)
        return;
    auto *label = static_cast<QLabel *>(Widget());
    if (label == nullptr)
        return;
    // The hint reflects the widget's current text and font. The position is kept, so the label
    // grows or shrinks to the right and downwards.
    const QSize needed = label->sizeHint();
    SetBounds(Left(), Top(), needed.width(), needed.height());
}

void TLabel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    if (Label())
        Label()->setAlignment(QtAlignment(Value));
}

bool TLabel::WordWrap() const
{
    return Label() ? Label()->wordWrap() : FWordWrap;
}

void TLabel::SetWordWrap(bool Value)
{
    // An owed size is settled while the label still counts as unwrapped, since Measure does
    // nothing once FWordWrap is true.
    if (Value && FFitPending)
        Measure();
    FWordWrap = Value;
    if (Label())
        Label()->setWordWrap(Value);
}

// ---- TEdit ----

TEdit::TEdit(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 121, 21);
}

QWidget *TEdit::CreateWidget()
{
    auto *edit = new QLineEdit(TControl::GetText());
    edit->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
    edit->setReadOnly(FReadOnly);
    if (!FPasswordChar.isNull())
        edit->setEchoMode(QLineEdit::Password);
    // Connected last, so that taking over the stored text and limit fires no OnChange. The edit is
    // also the connection's context, so the connection ends with it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString &) {
        if (OnChange)
            Guard("TEdit change", [&] { OnChange(this); });
    });
    return edit;
}

const TClassInfo &TEdit::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TEdit, TWinControl>(QStringLiteral("TEdit"))
                                     .Prop(QStringLiteral("CharCase"), &TEdit::CharCase, &TEdit::SetCharCase)
                                     .Default(ecNormal)
                                     .Prop(QStringLiteral("MaxLength"), &TEdit::MaxLength, &TEdit::SetMaxLength)
                                     .Default(0)
                                     .Prop(QStringLiteral("PasswordChar"), &TEdit::PasswordChar, &TEdit::SetPasswordChar)
                                     .Default(QChar())
                                     .Prop(QStringLiteral("ReadOnly"), &TEdit::ReadOnly, &TEdit::SetReadOnly)
                                     .Default(false)
                                     .Prop(QStringLiteral("Text"), TypeInfoTCaption(), &TEdit::Caption, &TEdit::SetCaption)
                                     .Event(QStringLiteral("OnChange"), TypeInfoTNotifyEvent(), &TEdit::OnChange, &TEdit::OnChange)
                                     .Take());
    return Info;
}

QLineEdit *TEdit::LineEdit() const
{
    return static_cast<QLineEdit *>(MadeWidget());
}

QString TEdit::GetText() const
{
    return LineEdit() ? LineEdit()->text() : TControl::GetText();
}

void TEdit::SetText(const QString &Value)
{
    // The case is converted before the ways part, so widget and stored text receive the same
    // string.
    const QString cased = Cased(Value, FCharCase);
    if (LineEdit() == nullptr) {
        // Cut at the limit as the widget cuts what it takes, and told as it tells a change.
        const QString old = TControl::GetText();
        TControl::SetText(cased.left(FMaxLength > 0 ? FMaxLength : 32767));
        if (OnChange && TControl::GetText() != old)
            Guard("TEdit change", [&] { OnChange(this); });
        return;
    }
    // QLineEdit cuts at its limit and emits textChanged only when the text differs, so OnChange
    // comes from the connection. The stored copy is not renewed here, because GetText reads the
    // widget.
    LineEdit()->setText(cased);
}

int TEdit::MaxLength() const
{
    // Qt's "no limit" is 32767; the platform's is 0.
    if (const QLineEdit *edit = LineEdit())
        return edit->maxLength() != 32767 ? edit->maxLength() : 0;
    return FMaxLength;
}

// A shorter limit cuts the text already there. Without a widget, "abcdef" with a new limit of 4
// becomes "abcd" and fires OnChange once; a limit the text fits in fires nothing. Zero, negative
// values and 32767 are all stored as 0.
void TEdit::SetMaxLength(int Value)
{
    // Qt's "no limit" is 32767; the platform's is 0.
    FMaxLength = Value > 0 && Value != 32767 ? Value : 0;
    if (LineEdit()) {
        LineEdit()->setMaxLength(Value > 0 ? Value : 32767);
        return;
    }
    // A text the limit cuts has changed, as the widget tells it.
    const QString old = TControl::GetText();
    TControl::SetText(old.left(Value > 0 ? Value : 32767));
    if (OnChange && TControl::GetText() != old)
        Guard("TEdit change", [&] { OnChange(this); });
}

bool TEdit::ReadOnly() const
{
    return LineEdit() ? LineEdit()->isReadOnly() : FReadOnly;
}

void TEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (LineEdit())
        LineEdit()->setReadOnly(Value);
}

void TEdit::SetPasswordChar(QChar Value)
{
    FPasswordChar = Value;
    // For the widget it only matters whether the character is null: null shows the text, any other
    // value masks it.
    if (LineEdit())
        LineEdit()->setEchoMode(Value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::SetCharCase(TEditCharCase Value)
{
    FCharCase = Value;
    // Sending the text through SetText again converts what is already there. Going back to
    // ecNormal leaves the converted text, since the earlier case is not kept.
    SetText(GetText());
}

void TEdit::SelectAll()
{
    // A selection exists only in the widget, so asking for one makes it.
    if (QWidget *edit = Widget())
        static_cast<QLineEdit *>(edit)->selectAll();
}

// ---- TMemo ----

TMemo::TMemo(TComponent *AOwner)
    : TWinControl(AOwner)
    , FLines(std::make_unique<TControlStrings>([this] { LinesChanged(); }))
{
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 185, 89);
}

// The connection made in CreateWidget has the editor as both sender and context, so naming it
// twice in the disconnect removes it.
TMemo::~TMemo()
{
    // The widget's last signals must not reach the list.
    if (Editor())
        QObject::disconnect(Editor(), nullptr, Editor(), nullptr);
}

QWidget *TMemo::CreateWidget()
{
    auto *editor = new TSafePlainTextEdit;
    editor->setPlainText(LinesText());
    editor->setReadOnly(FReadOnly);
    editor->setLineWrapMode(FWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    ApplyScrollBars(editor);
    // Connected after the stored lines are in the editor, so that filling it does not count as an
    // edit and fires no OnChange.
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [this] { EditorChanged(); });
    return editor;
}

const TClassInfo &TMemo::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMemo, TWinControl>(QStringLiteral("TMemo"))
                                     .Prop(QStringLiteral("Lines"), &TMemo::Lines, &TMemo::SetLines)
                                     .Prop(QStringLiteral("MaxLength"), &TMemo::MaxLength, &TMemo::SetMaxLength)
                                     .Default(0)
                                     .Prop(QStringLiteral("ReadOnly"), &TMemo::ReadOnly, &TMemo::SetReadOnly)
                                     .Default(false)
                                     .Prop(QStringLiteral("ScrollBars"), &TMemo::ScrollBars, &TMemo::SetScrollBars)
                                     .Default(scrollstyle::ssNone)
                                     .Prop(QStringLiteral("WordWrap"), &TMemo::WordWrap, &TMemo::SetWordWrap)
                                     .Default(true)
                                     .Event(QStringLiteral("OnChange"), TypeInfoTNotifyEvent(), &TMemo::OnChange, &TMemo::OnChange)
                                     .Take());
    return Info;
}

QPlainTextEdit *TMemo::Editor() const
{
    return static_cast<QPlainTextEdit *>(MadeWidget());
}

// Joins with a line feed between the lines and none after the last, because a final one would give
// the editor an extra empty paragraph: the lines "a" and "b" give "a\nb", two paragraphs.
QString TMemo::LinesText() const
{
    QStringList lines;
    for (int i = 0; i < FLines->Count(); ++i)
        lines.append(FLines->Strings(i));
    return lines.join(QLatin1Char('\n'));
}

void TMemo::SetLines(TStrings *Value)
{
    // The memo keeps its own list object and takes over the content only; null leaves the lines as
    // they are.
    if (Value != nullptr)
        FLines->Assign(*Value);
}

// The list calls this when it changes. While EditorChanged is storing typed text in the list it
// returns at once: setting the editor's text again would throw the cursor to the start and clear
// the undo history on each key.
void TMemo::LinesChanged()
{
    if (FSyncing)
        return;
    // Keeps EditorChanged from reading back the text that is being set here.
    FSyncing = true;
    if (Editor() != nullptr)
        Editor()->setPlainText(LinesText());
    // Cleared before OnChange, so that a handler which changes the lines again still reaches the
    // editor.
    FSyncing = false;
    if (OnChange)
        Guard("TMemo change", [&] { OnChange(this); });
}

void TMemo::SetMaxLength(int Value)
{
    // Negative limits become 0, which means none. Text already there is not cut; the limit takes
    // effect at the next edit in the widget.
    FMaxLength = std::max(Value, 0);
}

// The other direction: after an edit in the widget the whole text is copied to the list. FSyncing
// stays set until OnChange has returned, so the list's own callback neither rewrites the editor
// nor fires OnChange a second time.
void TMemo::EditorChanged()
{
    if (FSyncing)
        return;
    FSyncing = true;
    GuardedCall("TMemo change", [&] {
        QString text = Editor()->toPlainText();
        // Typing stops at the limit; what a program sets is not cut.
        if (FMaxLength > 0 && text.size() > FMaxLength) {
            // A paragraph break counts as one character: with a limit of 5, "ab\ncdef" is cut to
            // "ab\ncd".
            text.truncate(FMaxLength);
            const QSignalBlocker quiet(Editor());
            Editor()->setPlainText(text);
            // setPlainText leaves the cursor at the start; typing goes on at the end.
            Editor()->moveCursor(QTextCursor::End);
        }
        FLines->SetText(text);
        if (OnChange)
            OnChange(this);
    });
    FSyncing = false;
}

QString TMemo::GetText() const
{
    // Read from the list even when there is an editor, since EditorChanged keeps the list up to
    // date.
    return FLines->Text();
}

void TMemo::SetText(const QString &Value)
{
    // Only the list is set. Its callback LinesChanged then fills the editor and fires OnChange.
    FLines->SetText(Value);
}

bool TMemo::ReadOnly() const
{
    return Editor() ? Editor()->isReadOnly() : FReadOnly;
}

bool TMemo::WordWrap() const
{
    // WidgetWidth is the only wrapping mode set here, so any mode but NoWrap reads as true.
    return Editor() ? Editor()->lineWrapMode() != QPlainTextEdit::NoWrap : FWordWrap;
}

void TMemo::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    if (Editor())
        Editor()->setReadOnly(Value);
}

void TMemo::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    if (Editor())
        Editor()->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    if (QPlainTextEdit *editor = Editor())
        ApplyScrollBars(editor);
}

// Takes the editor as a parameter because CreateWidget calls it before its widget is returned,
// when Editor() cannot find it yet. A bar is either always on or always off, never shown on
// demand.
void TMemo::ApplyScrollBars(QPlainTextEdit *Editor) const
{
    const bool horizontal = FScrollBars == scrollstyle::ssHorizontal || FScrollBars == scrollstyle::ssBoth;
    const bool vertical = FScrollBars == scrollstyle::ssVertical || FScrollBars == scrollstyle::ssBoth;
    Editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---- TButton ----

TButton::TButton(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    SetBounds(0, 0, 75, 25);
}

QWidget *TButton::CreateWidget()
{
    auto *button = new QPushButton(TControl::GetText());
    button->setDefault(FDefault);
    // The widget's click enters through Click, the same method a program calls, so both set the
    // form's result and run the handler.
    QObject::connect(button, &QPushButton::clicked, button, [this] { Guard("TButton click", [&] { Click(); }); });
    return button;
}

const TClassInfo &TButton::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TButton, TWinControl>(QStringLiteral("TButton"))
                                     .Prop(QStringLiteral("Cancel"), &TButton::Cancel, &TButton::SetCancel)
                                     .Default(false)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TButton::Caption, &TButton::SetCaption)
                                     .Prop(QStringLiteral("Default"), &TButton::Default, &TButton::SetDefault)
                                     .Default(false)
                                     .Prop(QStringLiteral("ModalResult"), TypeInfoTModalResult(), &TButton::ModalResult,
                                           &TButton::SetModalResult)
                                     .Default(0)
                                     .Prop(QStringLiteral("WordWrap"), &TButton::WordWrap, &TButton::SetWordWrap)
                                     .Default(false)
                                     .Take());
    return Info;
}

QPushButton *TButton::Button() const
{
    return static_cast<QPushButton *>(MadeWidget());
}

QString TButton::GetText() const
{
    return Button() ? Button()->text() : TControl::GetText();
}

void TButton::SetText(const QString &Value)
{
    TControl::SetText(Value);
    if (Button())
        Button()->setText(Value);
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    if (Button())
        Button()->setDefault(Value);
}

void TButton::Click()
{
    // The form's result first, as the platform does, so that the click handler may change it.
    if (FModalResult != 0)
        if (TCustomForm *form = ParentForm())
            form->SetModalResult(FModalResult);
    TWinControl::Click();
}

// ---- TButtonAlignment ----

void TButtonAlignment::ApplyAlignment(QWidget *Widget, TAlignment Value)
{
    FAlignment = Value;
    // Qt puts the mark at the leading edge of the text. Right-to-left layout therefore moves it to
    // the right of the caption, which is what taLeftJustify asks for. Without a widget the value
    // is only stored, and CreateWidget passes it in again.
    if (Widget)
        Widget->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    SetBounds(0, 0, 97, 17);
}

QWidget *TCheckBox::CreateWidget()
{
    auto *box = new QCheckBox(TControl::GetText());
    box->setCheckState(FState == cbChecked ? Qt::Checked : FState == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    // SetState and SetAllowGrayed see to it that a stored grayed state goes with FAllowGrayed
    // true, so this line does not contradict the state set just before.
    box->setTristate(FAllowGrayed);
    ApplyAlignment(box, Alignment());
    // Qt emits clicked for the user's action but not when the state is set from code, so SetState
    // runs no click handler through this connection.
    QObject::connect(box, &QCheckBox::clicked, box, [this] { Guard("TCheckBox click", [&] { Click(); }); });
    return box;
}

const TClassInfo &TCheckBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCheckBox, TWinControl>(QStringLiteral("TCheckBox"))
                                     .Prop(QStringLiteral("Alignment"), &TCheckBox::Alignment, &TCheckBox::SetAlignment)
                                     .Default(taRightJustify)
                                     .Prop(QStringLiteral("AllowGrayed"), &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
                                     .Default(false)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TCheckBox::Caption, &TCheckBox::SetCaption)
                                     .Prop(QStringLiteral("Checked"), &TCheckBox::Checked, &TCheckBox::SetChecked)
                                     .Default(false)
                                     .Prop(QStringLiteral("State"), &TCheckBox::State, &TCheckBox::SetState)
                                     .Default(cbUnchecked)
                                     .Prop(QStringLiteral("WordWrap"), &TCheckBox::WordWrap, &TCheckBox::SetWordWrap)
                                     .Default(false)
                                     .Take());
    return Info;
}

QCheckBox *TCheckBox::Box() const
{
    return static_cast<QCheckBox *>(MadeWidget());
}

QString TCheckBox::GetText() const
{
    return Box() ? Box()->text() : TControl::GetText();
}

void TCheckBox::SetText(const QString &Value)
{
    TControl::SetText(Value);
    if (Box())
        Box()->setText(Value);
}

// Once there is a widget it alone knows the state: a user's click changes the check mark without
// touching FState.
TCheckBoxState TCheckBox::State() const
{
    if (Box() == nullptr)
        return FState;
    switch (Box()->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState Value)
{
    FState = Value;
    // A grayed state allows gray from then on, as the widget does.
    if (Value == cbGrayed)
        FAllowGrayed = true;
    if (Box() == nullptr)
        return;
    // The third state is switched on before it is set.
    if (Value == cbGrayed)
        Box()->setTristate(true);
    Box()->setCheckState(Value == cbChecked ? Qt::Checked : Value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool TCheckBox::AllowGrayed() const
{
    return Box() ? Box()->isTristate() : FAllowGrayed;
}

// Applies the same rule to the stored state that Qt applies to the widget, so the result is the
// same whether the box is made before or after the call.
void TCheckBox::SetAllowGrayed(bool Value)
{
    FAllowGrayed = Value;
    // A box that may not be grayed any more shows its mark as checked, as the widget does.
    if (!Value && FState == cbGrayed)
        FState = cbChecked;
    if (Box())
        Box()->setTristate(Value);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    SetBounds(0, 0, 113, 17);
}

QWidget *TRadioButton::CreateWidget()
{
    auto *radio = new QRadioButton(TControl::GetText());
    ApplyAlignment(radio, Alignment());
    // As with the check box, checking the button from code does not count as a click.
    QObject::connect(radio, &QRadioButton::clicked, radio, [this] { Guard("TRadioButton click", [&] { Click(); }); });
    return radio;
}

void TRadioButton::WidgetMade()
{
    TWinControl::WidgetMade();
    // Checked once it stands among its siblings, which it then unchecks as the others do.
    if (FChecked)
        Radio()->setChecked(true);
}

const TClassInfo &TRadioButton::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TRadioButton, TWinControl>(QStringLiteral("TRadioButton"))
                                     .Prop(QStringLiteral("Alignment"), &TRadioButton::Alignment, &TRadioButton::SetAlignment)
                                     .Default(taRightJustify)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TRadioButton::Caption,
                                           &TRadioButton::SetCaption)
                                     .Prop(QStringLiteral("Checked"), &TRadioButton::Checked, &TRadioButton::SetChecked)
                                     .Default(false)
                                     .Prop(QStringLiteral("WordWrap"), &TRadioButton::WordWrap, &TRadioButton::SetWordWrap)
                                     .Default(false)
                                     .Take());
    return Info;
}

QRadioButton *TRadioButton::Radio() const
{
    return static_cast<QRadioButton *>(MadeWidget());
}

QString TRadioButton::GetText() const
{
    return Radio() ? Radio()->text() : TControl::GetText();
}

void TRadioButton::SetText(const QString &Value)
{
    TControl::SetText(Value);
    if (Radio())
        Radio()->setText(Value);
}

// The widget is asked first, because a click on it or on a sibling changes the mark without
// writing FChecked.
bool TRadioButton::Checked() const
{
    return Radio() ? Radio()->isChecked() : FChecked;
}

void TRadioButton::SetChecked(bool Value)
{
    // Stored before anything else, because WidgetMade reads it if the widget is made below.
    // Setting false leaves the siblings alone, as the loop runs only for true.
    FChecked = Value;
    // The buttons beside it are unchecked, as the widgets do it among themselves; a checked
    // widget lets go only for another widget.
    bool widgetChecked = false;
    if (Value && Parent() != nullptr)
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto *other = dynamic_cast<TRadioButton *>(Parent()->Controls(i)); other != nullptr && other != this) {
                // Clears the stored state of each sibling, whether or not it has a widget, so that
                // one made later does not come up checked as well.
                other->FChecked = false;
                widgetChecked = widgetChecked || (other->Radio() != nullptr && other->Radio()->isChecked());
            }
    // Qt unchecks a sibling only in favour of another widget. If a sibling's widget is checked
    // while this button has none, its widget is made now; WidgetMade checks it, and the sibling
    // lets go. When no sibling's widget is checked, the stored flags are enough and none is made.
    if (widgetChecked)
        Widget();
    if (Radio())
        Radio()->setChecked(Value);
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    FAcceptsControls = true;
    // A container is passed over by Tab unless the author made it a stop.
    SetTabStop(false);
    SetBounds(0, 0, 185, 105);
}

QWidget *TGroupBox::CreateWidget()
{
    return new QGroupBox(TControl::GetText());
}

const TClassInfo &TGroupBox::StaticClassInfo()
{
    // TabStop is published again for its default, which is false here to agree with what the
    // constructor sets.
    static const TClassInfo Info(TClassBuilder<TGroupBox, TWinControl>(QStringLiteral("TGroupBox"))
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TGroupBox::Caption, &TGroupBox::SetCaption)
                                     .Republish(u"TabStop")
                                     .Default(false)
                                     .Take());
    return Info;
}

QString TGroupBox::GetText() const
{
    auto *box = static_cast<QGroupBox *>(MadeWidget());
    return box ? box->title() : TControl::GetText();
}

void TGroupBox::SetText(const QString &Value)
{
    TControl::SetText(Value);
    // The caption goes to the widget's title; without a widget the stored copy waits for
    // CreateWidget.
    if (auto *box = static_cast<QGroupBox *>(MadeWidget()))
        box->setTitle(Value);
}

// ---- TCustomComboBox ----

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TWinControl(AOwner)
    , FItems(std::make_unique<TControlStrings>([this] { ItemsChanged(); }))
{
    FSetsCaption = true;
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 145, 21);
}

// The functions connected in WidgetMade use this object's members, so a signal sent once those are
// gone must not reach them.
TCustomComboBox::~TCustomComboBox()
{
    if (Combo())
        QObject::disconnect(Combo(), nullptr, Combo(), nullptr);
}

QWidget *TCustomComboBox::CreateWidget()
{
    // Returned empty: the items, index and text follow in WidgetMade, where Combo() can find the
    // widget.
    return new TComboWidget(this);
}

void TCustomComboBox::WidgetMade()
{
    TWinControl::WidgetMade();
    // The edit field takes the box's colours as they are now.
    auto *combo = static_cast<TComboWidget *>(Combo());
    FSyncing = true;
    // The edit field must exist before the edit text is set further down; on a list-only box
    // setEditText has no effect.
    combo->SetEditable(Editable());
    for (int i = 0; i < FItems->Count(); ++i)
        combo->addItem(FItems->Strings(i));
    combo->setMaxVisibleItems(FDropDownCount);
    // Follows the items for two reasons: an index without its item cannot be selected, and Qt
    // selects the first item added to an empty box, which a stored -1 has to undo. The edit text
    // comes after it, because selecting an item overwrites the edit field.
    combo->setCurrentIndex(FItemIndex);
    if (Editable())
        combo->setEditText(TControl::GetText());
    FSyncing = false;
    // Both connections are made after the filling, so that taking over the stored state fires no
    // OnChange.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int) {
        if (!FSyncing && OnChange)
            Guard("TCustomComboBox change", [&] { OnChange(this); });
    });
    // Selecting an item changes the edit text too, and the connection above already reports that.
    // Only text that stands over no item is reported here.
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this](const QString &) {
        if (!FSyncing && OnChange && Combo()->currentIndex() < 0)
            Guard("TCustomComboBox change", [&] { OnChange(this); });
    });
}

bool TCustomComboBox::Editable() const
{
    // Each style but these three has an edit field.
    return FStyle != csDropDownList && FStyle != csOwnerDrawFixed && FStyle != csOwnerDrawVariable;
}

// Reports a change made while there is no widget; with one, the connections of WidgetMade do it.
void TCustomComboBox::Changed()
{
    if (OnChange)
        Guard("TCustomComboBox change", [&] { OnChange(this); });
}

const TClassInfo &TCustomComboBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCustomComboBox, TWinControl>(QStringLiteral("TCustomComboBox"))
                                     .Prop(QStringLiteral("DropDownCount"), &TCustomComboBox::DropDownCount,
                                           &TCustomComboBox::SetDropDownCount)
                                     .Default(8)
                                     .Prop(QStringLiteral("Items"), &TCustomComboBox::Items, &TCustomComboBox::SetItems)
                                     .Prop(QStringLiteral("Sorted"), &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
                                     .Default(false)
                                     .Prop(QStringLiteral("Style"), &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
                                     .Default(csDropDown)
                                     .Prop(QStringLiteral("Text"), TypeInfoTCaption(), &TCustomComboBox::Caption,
                                           &TCustomComboBox::SetCaption)
                                     .Event(QStringLiteral("OnChange"), TypeInfoTNotifyEvent(), &TCustomComboBox::OnChange,
                                            &TCustomComboBox::OnChange)
                                     .Event(QStringLiteral("OnCloseUp"), TypeInfoTNotifyEvent(), &TCustomComboBox::OnCloseUp,
                                            &TCustomComboBox::OnCloseUp)
                                     .Event(QStringLiteral("OnDropDown"), TypeInfoTNotifyEvent(), &TCustomComboBox::OnDropDown,
                                            &TCustomComboBox::OnDropDown)
                                     .Take());
    return Info;
}

const TClassInfo &TComboBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TComboBox, TCustomComboBox>(QStringLiteral("TComboBox")).Take());
    return Info;
}

QComboBox *TCustomComboBox::Combo() const
{
    return static_cast<QComboBox *>(MadeWidget());
}

void TCustomComboBox::SetItems(TStrings *Value)
{
    if (Value != nullptr)
        FItems->Assign(*Value);
}

void TCustomComboBox::ItemsChanged()
{
    QComboBox *combo = Combo();
    if (combo == nullptr) {
        // An edit keeps its text, a list-only box has none left.
        FItemIndex = -1;
        return;
    }
    // Read before clear(), which empties the edit field along with the list.
    const QString text = combo->currentText();
    // Clearing, refilling and setting the index all emit change signals. The flag keeps OnChange
    // from being fired for these steps.
    FSyncing = true;
    combo->clear();
    for (int i = 0; i < FItems->Count(); ++i)
        combo->addItem(FItems->Strings(i));
    // The platform keeps an edit's text when the list changes; a list-only box has none left.
    if (FStyle == csDropDownList)
        combo->setCurrentIndex(-1);
    else {
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    }
    FSyncing = false;
}

int TCustomComboBox::ItemIndex() const
{
    return Combo() ? Combo()->currentIndex() : FItemIndex;
}

// An index outside the list means no selection: with three items, 3 and -2 both become -1.
void TCustomComboBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    // The platform selects only when the index changes: a text typed over no item keeps its
    // index -1, and setting -1 again (as a template read after the text does) keeps the text.
    if (Value == ItemIndex())
        return;
    if (Combo() == nullptr) {
        FItemIndex = Value;
        // The stored text follows the item as an edit field would, and is emptied for -1.
        TControl::SetText(Value >= 0 ? FItems->Strings(Value) : QString());
        Changed();
        return;
    }
    // No call of Changed here: currentIndexChanged reports it through the connection.
    Combo()->setCurrentIndex(Value);
    if (Value < 0 && Combo()->isEditable())
        Combo()->setEditText(QString());
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    // Editable() depends on FStyle alone, so the old answer has to be taken before the style
    // changes.
    const bool wasEditable = Editable();
    FStyle = Value;
    if (Combo()) {
        static_cast<TComboWidget *>(Combo())->SetEditable(Editable());
        return;
    }
    // A box made editable shows its item in the edit field.
    if (Editable() && !wasEditable)
        TControl::SetText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : QString());
}

bool TCustomComboBox::DroppedDown() const
{
    // A box whose widget was never made cannot be open. The cast holds because CreateWidget makes
    // a TComboWidget.
    return Combo() && static_cast<const TComboWidget *>(Combo())->PopupVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Value == DroppedDown())
        return;
    // Opening makes the widget if need be. Closing gets past the test above only when the list is
    // open, so its widget exists.
    auto *combo = static_cast<QComboBox *>(Value ? Widget() : MadeWidget());
    if (combo == nullptr)
        return;
    if (Value)
        combo->showPopup();
    else
        combo->hidePopup();
}

int TCustomComboBox::DropDownCount() const
{
    return Combo() ? Combo()->maxVisibleItems() : FDropDownCount;
}

void TCustomComboBox::SetDropDownCount(int Value)
{
    // At least one line is shown, whatever is asked for.
    FDropDownCount = std::max(Value, 1);
    if (Combo())
        Combo()->setMaxVisibleItems(FDropDownCount);
}

// Called by TComboWidget just before its list opens. The guard stands at that call, so none is
// needed here; the same goes for CloseUp.
void TCustomComboBox::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

QString TCustomComboBox::GetText() const
{
    if (QComboBox *combo = Combo())
        return combo->currentText();
    if (Editable())
        return TControl::GetText();
    // A list-only box has no text of its own: it shows the selected item, or nothing.
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Strings(FItemIndex) : QString();
}

void TCustomComboBox::SetText(const QString &Value)
{
    QComboBox *combo = Combo();
    if (combo == nullptr) {
        const int index = IndexOfText(Value);
        // Both old values are taken before the index changes, because the text of a list-only box
        // is derived from it.
        const QString before = GetText();
        const int beforeIndex = FItemIndex;
        FItemIndex = index;
        if (Editable())
            TControl::SetText(Value);
        // Mirrors what the widget's signals report: a new index, or other text over no item. With
        // "Red" and "Green", setting "green" selects index 1 and is a change; "GREEN" after it
        // keeps index 1 and is stored by an edit, but is not reported.
        if (index != beforeIndex || (Editable() && index < 0 && GetText() != before))
            Changed();
        return;
    }
    if (combo->isEditable()) {
        // MatchFixedString compares the whole text without regard to case, as IndexOfText does. No
        // match gives -1, which deselects.
        const int index = combo->findText(Value, Qt::MatchFixedString);
        // Qt tells an edit text of an index set again even when nothing changed.
        if (index != combo->currentIndex())
            combo->setCurrentIndex(index);
        // Set after the index, because selecting writes the item's own spelling into the edit
        // field: "green" stays as given over an item "Green".
        combo->setEditText(Value);
    } else {
        combo->setCurrentIndex(combo->findText(Value, Qt::MatchFixedString));
    }
}

// The first of several equal items wins, and -1 means none.
int TCustomComboBox::IndexOfText(const QString &Value) const
{
    // As the widget finds an item: the whole text, whatever its case.
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Strings(i).compare(Value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- TCustomListBox ----

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TWinControl(AOwner)
    , FItems(std::make_unique<TControlStrings>([this] { ItemsChanged(); }))
{
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 121, 97);
}

QWidget *TCustomListBox::CreateWidget()
{
    auto *list = new QListWidget;
    list->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return list;
}

void TCustomListBox::WidgetMade()
{
    TWinControl::WidgetMade();
    // The items are filled in here and not in CreateWidget, because ItemsChanged finds the widget
    // through List(), which is still null there.
    ItemsChanged();
}

TCustomListBox::~TCustomListBox() = default;

const TClassInfo &TCustomListBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCustomListBox, TWinControl>(QStringLiteral("TCustomListBox"))
                                     .Prop(QStringLiteral("Items"), &TCustomListBox::Items, &TCustomListBox::SetItems)
                                     .Prop(QStringLiteral("MultiSelect"), &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
                                     .Default(false)
                                     .Prop(QStringLiteral("Sorted"), &TCustomListBox::Sorted, &TCustomListBox::SetSorted)
                                     .Default(false)
                                     .Take());
    return Info;
}

const TClassInfo &TListBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TListBox, TCustomListBox>(QStringLiteral("TListBox")).Take());
    return Info;
}

QListWidget *TCustomListBox::List() const
{
    return static_cast<QListWidget *>(MadeWidget());
}

QListWidget *TCustomListBox::MadeList()
{
    // What is selected lives in the widget alone: selecting makes it.
    return static_cast<QListWidget *>(Widget());
}

void TCustomListBox::SetItems(TStrings *Value)
{
    if (Value != nullptr)
        FItems->Assign(*Value);
}

// Rebuilds the whole list, which also drops the selection and the current row. Without a widget
// there is nothing to do: the items stay in FItems until WidgetMade calls this.
void TCustomListBox::ItemsChanged()
{
    QListWidget *list = List();
    if (list == nullptr)
        return;
    list->clear();
    for (int i = 0; i < FItems->Count(); ++i)
        list->addItem(FItems->Strings(i));
}

int TCustomListBox::ItemIndex() const
{
    // Without a widget no row has been chosen yet, hence -1.
    return List() ? List()->currentRow() : -1;
}

void TCustomListBox::SetItemIndex(int Value)
{
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    // No selection is already the state of a list without a widget, so none is made for it.
    if (Value < 0 && List() == nullptr)
        return;
    if (QListWidget *list = MadeList())
        list->setCurrentRow(Value);
}

bool TCustomListBox::MultiSelect() const
{
    return List() ? List()->selectionMode() == QAbstractItemView::ExtendedSelection : FMultiSelect;
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    FMultiSelect = Value;
    if (List())
        List()->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TCustomListBox::SelCount() const
{
    // The platform answers -1 for a list that selects one line at most.
    if (!MultiSelect())
        return -1;
    // A multi-select list without its widget has nothing selected, so 0 is exact and no widget is
    // made to count.
    return List() ? int(List()->selectedItems().size()) : 0;
}

// Selected and SetSelected throw on a bad index, where SetItemIndex turns it into no selection.
void TCustomListBox::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= FItems->Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

bool TCustomListBox::Selected(int Index) const
{
    CheckIndex(Index);
    return List() && List()->item(Index) && List()->item(Index)->isSelected();
}

void TCustomListBox::SetSelected(int Index, bool Value)
{
    CheckIndex(Index);
    // Every line of a list without a widget is unselected already; only selecting one is worth
    // making it.
    if (!Value && List() == nullptr)
        return;
    if (QListWidget *list = MadeList(); list != nullptr && list->item(Index))
        list->item(Index)->setSelected(Value);
}

QString TCustomListBox::GetText() const
{
    const int index = ItemIndex();
    // The list's text is that of its current row, and empty without one.
    return index >= 0 && index < FItems->Count() ? FItems->Strings(index) : QString();
}

void TCustomListBox::SetText(const QString &Value)
{
    // Selects the item with this text; an index outside the list clears the selection.
    SetItemIndex(FItems->IndexOf(Value));
}

void RegisterStdCtrlsClasses()
{
    // Enters the TCustom bases as well as the classes built on them. A class added here belongs in
    // the list of UnRegisterStdCtrlsClasses too, or it stays registered after that call.
    RegisterClasses({&TLabel::StaticClassInfo(), &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(), &TButton::StaticClassInfo(),
                     &TCheckBox::StaticClassInfo(), &TRadioButton::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
                     &TCustomComboBox::StaticClassInfo(), &TComboBox::StaticClassInfo(), &TCustomListBox::StaticClassInfo(),
                     &TListBox::StaticClassInfo()});
}

void UnRegisterStdCtrlsClasses()
{
    UnRegisterClasses({&TLabel::StaticClassInfo(), &TEdit::StaticClassInfo(), &TMemo::StaticClassInfo(), &TButton::StaticClassInfo(),
                       &TCheckBox::StaticClassInfo(), &TRadioButton::StaticClassInfo(), &TGroupBox::StaticClassInfo(),
                       &TCustomComboBox::StaticClassInfo(), &TComboBox::StaticClassInfo(), &TCustomListBox::StaticClassInfo(),
                       &TListBox::StaticClassInfo()});
}
