#include "StdCtrls.h"

#include "ClassRegistry.h"
#include "Forms.h"
#include "QtGuard.h"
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

template <typename W>
W *WidgetAs(const TControl *Control)
{
    return static_cast<W *>(Control->Widget());
}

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
        GuardedCall("TCustomComboBox drop down", [&] { FControl->DropDown(); });
        TakePendingFont();
        // What making the box editable would have done to the list, had it been there.
        if (!FOpened && isEditable())
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        FOpened = true;
        QComboBox::showPopup();
    }
    // Qt builds the list to make a box editable; an edit field alone is enough until it opens.
    // Its completer, which Qt builds over the list's items, waits until the box first takes the
    // focus: only a user typing completes.
    void SetEditable(bool Value)
    {
        if (Value && !FOpened && !isEditable()) {
            auto *edit = new QLineEdit(this);
            edit->setPalette(palette());
            edit->setCompleter(new QCompleter(edit));
            setLineEdit(edit);
            FCompleterPending = true;
            return;
        }
        setEditable(Value);
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        GuardedCall("TCustomComboBox close up", [&] { FControl->CloseUp(); });
    }
    bool PopupVisible() const { return FOpened && view()->isVisible(); }
    QSize sizeHint() const override
    {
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
        TakeCompleter();
        QComboBox::focusInEvent(Event);
    }
    void changeEvent(QEvent *Event) override
    {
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
        if (edit == nullptr)
            return;
        // Qt may free the one it replaces itself.
        const QPointer<QCompleter> stand = edit->completer();
        auto *completer = new QCompleter(model(), edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        completer->setCompletionColumn(modelColumn());
        setCompleter(completer);
        if (stand && stand != completer)
            delete stand.data();
    }

    TCustomComboBox *FControl;
    bool FFontPending = false;
    bool FOpened = false;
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
    : TGraphicControl(AOwner, new QLabel)
{
    FSetsCaption = true;
    Label()->setAlignment(QtAlignment(FAlignment));
    SetBounds(0, 0, 65, 17);
}

const TClassInfo &TLabel::StaticClassInfo()
{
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

QLabel *TLabel::Label() const
{
    return WidgetAs<QLabel>(this);
}

QString TLabel::GetText() const
{
    return Label() ? Label()->text() : QString();
}

void TLabel::SetText(const QString &Value)
{
    if (Label())
        Label()->setText(Value);
    Fit();
}

void TLabel::ApplyFont()
{
    TGraphicControl::ApplyFont();
    Fit();
}

void TLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    Fit();
}

void TLabel::Fit()
{
    // Called from the base's constructor too, before the label's own part exists.
    if (!FAutoSize || Label() == nullptr || Label()->wordWrap())
        return;
    const QSize needed = Label()->sizeHint();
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
    return Label() && Label()->wordWrap();
}

void TLabel::SetWordWrap(bool Value)
{
    if (Label())
        Label()->setWordWrap(Value);
}

// ---- TEdit ----

TEdit::TEdit(TComponent *AOwner)
    : TWinControl(AOwner, new QLineEdit)
{
    FSetsCaption = true;
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 121, 21);
    QObject::connect(LineEdit(), &QLineEdit::textChanged, LineEdit(), [this](const QString &) {
        if (OnChange)
            Guard("TEdit change", [&] { OnChange(this); });
    });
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
    return WidgetAs<QLineEdit>(this);
}

QString TEdit::GetText() const
{
    return LineEdit() ? LineEdit()->text() : QString();
}

void TEdit::SetText(const QString &Value)
{
    if (LineEdit())
        LineEdit()->setText(Cased(Value, FCharCase));
}

int TEdit::MaxLength() const
{
    // Qt's "no limit" is 32767; the platform's is 0.
    return LineEdit() && LineEdit()->maxLength() != 32767 ? LineEdit()->maxLength() : 0;
}

void TEdit::SetMaxLength(int Value)
{
    if (LineEdit())
        LineEdit()->setMaxLength(Value > 0 ? Value : 32767);
}

bool TEdit::ReadOnly() const
{
    return LineEdit() && LineEdit()->isReadOnly();
}

void TEdit::SetReadOnly(bool Value)
{
    if (LineEdit())
        LineEdit()->setReadOnly(Value);
}

void TEdit::SetPasswordChar(QChar Value)
{
    FPasswordChar = Value;
    if (LineEdit())
        LineEdit()->setEchoMode(Value.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::SetCharCase(TEditCharCase Value)
{
    FCharCase = Value;
    SetText(GetText());
}

void TEdit::SelectAll()
{
    if (LineEdit())
        LineEdit()->selectAll();
}

// ---- TMemo ----

TMemo::TMemo(TComponent *AOwner)
    : TWinControl(AOwner, new QPlainTextEdit)
    , FLines(std::make_unique<TControlStrings>([this] { LinesChanged(); }))
{
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 185, 89);
    SetScrollBars(scrollstyle::ssNone);
    QObject::connect(Editor(), &QPlainTextEdit::textChanged, Editor(), [this] { EditorChanged(); });
}

TMemo::~TMemo()
{
    // The widget's last signals must not reach the list.
    if (Editor())
        QObject::disconnect(Editor(), nullptr, Editor(), nullptr);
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
    return WidgetAs<QPlainTextEdit>(this);
}

void TMemo::SetLines(TStrings *Value)
{
    if (Value != nullptr)
        FLines->Assign(*Value);
}

void TMemo::LinesChanged()
{
    if (FSyncing || Editor() == nullptr)
        return;
    FSyncing = true;
    QStringList lines;
    for (int i = 0; i < FLines->Count(); ++i)
        lines.append(FLines->Strings(i));
    Editor()->setPlainText(lines.join(QLatin1Char('\n')));
    FSyncing = false;
    if (OnChange)
        Guard("TMemo change", [&] { OnChange(this); });
}

void TMemo::SetMaxLength(int Value)
{
    FMaxLength = std::max(Value, 0);
}

void TMemo::EditorChanged()
{
    if (FSyncing)
        return;
    FSyncing = true;
    GuardedCall("TMemo change", [&] {
        QString text = Editor()->toPlainText();
        // Typing stops at the limit; what a program sets is not cut.
        if (FMaxLength > 0 && text.size() > FMaxLength) {
            text.truncate(FMaxLength);
            const QSignalBlocker quiet(Editor());
            Editor()->setPlainText(text);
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
    return FLines->Text();
}

void TMemo::SetText(const QString &Value)
{
    FLines->SetText(Value);
}

bool TMemo::ReadOnly() const
{
    return Editor() && Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool Value)
{
    if (Editor())
        Editor()->setReadOnly(Value);
}

bool TMemo::WordWrap() const
{
    return !Editor() || Editor()->lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TMemo::SetWordWrap(bool Value)
{
    if (Editor())
        Editor()->setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    if (QPlainTextEdit *editor = Editor()) {
        const bool horizontal = Value == scrollstyle::ssHorizontal || Value == scrollstyle::ssBoth;
        const bool vertical = Value == scrollstyle::ssVertical || Value == scrollstyle::ssBoth;
        editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
}

// ---- TButton ----

TButton::TButton(TComponent *AOwner)
    : TWinControl(AOwner, new QPushButton)
{
    FSetsCaption = true;
    SetBounds(0, 0, 75, 25);
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { Guard("TButton click", [&] { Click(); }); });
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
    return WidgetAs<QPushButton>(this);
}

QString TButton::GetText() const
{
    return Button() ? Button()->text() : QString();
}

void TButton::SetText(const QString &Value)
{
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
    if (Widget)
        Widget->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent *AOwner)
    : TWinControl(AOwner, new QCheckBox)
{
    FSetsCaption = true;
    SetBounds(0, 0, 97, 17);
    QObject::connect(Box(), &QCheckBox::clicked, Box(), [this] { Guard("TCheckBox click", [&] { Click(); }); });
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
    return WidgetAs<QCheckBox>(this);
}

QString TCheckBox::GetText() const
{
    return Box() ? Box()->text() : QString();
}

void TCheckBox::SetText(const QString &Value)
{
    if (Box())
        Box()->setText(Value);
}

TCheckBoxState TCheckBox::State() const
{
    if (Box() == nullptr)
        return cbUnchecked;
    switch (Box()->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::SetState(TCheckBoxState Value)
{
    if (Box() == nullptr)
        return;
    if (Value == cbGrayed)
        Box()->setTristate(true);
    Box()->setCheckState(Value == cbChecked ? Qt::Checked : Value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool TCheckBox::AllowGrayed() const
{
    return Box() && Box()->isTristate();
}

void TCheckBox::SetAllowGrayed(bool Value)
{
    if (Box())
        Box()->setTristate(Value);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent *AOwner)
    : TWinControl(AOwner, new QRadioButton)
{
    FSetsCaption = true;
    SetBounds(0, 0, 113, 17);
    QObject::connect(Radio(), &QRadioButton::clicked, Radio(), [this] { Guard("TRadioButton click", [&] { Click(); }); });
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
    return WidgetAs<QRadioButton>(this);
}

QString TRadioButton::GetText() const
{
    return Radio() ? Radio()->text() : QString();
}

void TRadioButton::SetText(const QString &Value)
{
    if (Radio())
        Radio()->setText(Value);
}

bool TRadioButton::Checked() const
{
    return Radio() && Radio()->isChecked();
}

void TRadioButton::SetChecked(bool Value)
{
    if (Radio())
        Radio()->setChecked(Value);
}

// ---- TGroupBox ----

TGroupBox::TGroupBox(TComponent *AOwner)
    : TWinControl(AOwner, new QGroupBox)
{
    FSetsCaption = true;
    FAcceptsControls = true;
    SetBounds(0, 0, 185, 105);
}

const TClassInfo &TGroupBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TGroupBox, TWinControl>(QStringLiteral("TGroupBox"))
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TGroupBox::Caption, &TGroupBox::SetCaption)
                                     .Take());
    return Info;
}

QString TGroupBox::GetText() const
{
    auto *box = WidgetAs<QGroupBox>(this);
    return box ? box->title() : QString();
}

void TGroupBox::SetText(const QString &Value)
{
    if (auto *box = WidgetAs<QGroupBox>(this))
        box->setTitle(Value);
}

// ---- TCustomComboBox ----

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TWinControl(AOwner, new TComboWidget(this))
    , FItems(std::make_unique<TControlStrings>([this] { ItemsChanged(); }))
{
    FSetsCaption = true;
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 145, 21);
    SetStyle(csDropDown);
    QObject::connect(Combo(), &QComboBox::currentIndexChanged, Combo(), [this](int) {
        if (!FSyncing && OnChange)
            Guard("TCustomComboBox change", [&] { OnChange(this); });
    });
    QObject::connect(Combo(), &QComboBox::editTextChanged, Combo(), [this](const QString &) {
        if (!FSyncing && OnChange && Combo()->currentIndex() < 0)
            Guard("TCustomComboBox change", [&] { OnChange(this); });
    });
}

TCustomComboBox::~TCustomComboBox()
{
    if (Combo())
        QObject::disconnect(Combo(), nullptr, Combo(), nullptr);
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
    return WidgetAs<QComboBox>(this);
}

void TCustomComboBox::SetItems(TStrings *Value)
{
    if (Value != nullptr)
        FItems->Assign(*Value);
}

void TCustomComboBox::ItemsChanged()
{
    QComboBox *combo = Combo();
    if (combo == nullptr)
        return;
    const QString text = combo->currentText();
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
    return Combo() ? Combo()->currentIndex() : -1;
}

void TCustomComboBox::SetItemIndex(int Value)
{
    if (Combo() == nullptr)
        return;
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    // The platform selects only when the index changes: a text typed over no item keeps its
    // index -1, and setting -1 again (as a template read after the text does) keeps the text.
    if (Value == ItemIndex())
        return;
    Combo()->setCurrentIndex(Value);
    if (Value < 0 && Combo()->isEditable())
        Combo()->setEditText(QString());
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    FStyle = Value;
    if (Combo())
        static_cast<TComboWidget *>(Combo())->SetEditable(Value != csDropDownList && Value != csOwnerDrawFixed &&
                                                          Value != csOwnerDrawVariable);
}

bool TCustomComboBox::DroppedDown() const
{
    return Combo() && static_cast<const TComboWidget *>(Combo())->PopupVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    if (Combo() == nullptr || Value == DroppedDown())
        return;
    if (Value)
        Combo()->showPopup();
    else
        Combo()->hidePopup();
}

int TCustomComboBox::DropDownCount() const
{
    return Combo() ? Combo()->maxVisibleItems() : 8;
}

void TCustomComboBox::SetDropDownCount(int Value)
{
    if (Combo())
        Combo()->setMaxVisibleItems(std::max(Value, 1));
}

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
    return Combo() ? Combo()->currentText() : QString();
}

void TCustomComboBox::SetText(const QString &Value)
{
    QComboBox *combo = Combo();
    if (combo == nullptr)
        return;
    if (combo->isEditable()) {
        const int index = combo->findText(Value, Qt::MatchFixedString);
        combo->setCurrentIndex(index);
        combo->setEditText(Value);
    } else {
        combo->setCurrentIndex(combo->findText(Value, Qt::MatchFixedString));
    }
}

// ---- TCustomListBox ----

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TWinControl(AOwner, new QListWidget)
    , FItems(std::make_unique<TControlStrings>([this] { ItemsChanged(); }))
{
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 121, 97);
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
    return WidgetAs<QListWidget>(this);
}

void TCustomListBox::SetItems(TStrings *Value)
{
    if (Value != nullptr)
        FItems->Assign(*Value);
}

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
    return List() ? List()->currentRow() : -1;
}

void TCustomListBox::SetItemIndex(int Value)
{
    if (List() == nullptr)
        return;
    if (Value < -1 || Value >= FItems->Count())
        Value = -1;
    List()->setCurrentRow(Value);
}

bool TCustomListBox::MultiSelect() const
{
    return List() && List()->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    if (List())
        List()->setSelectionMode(Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int TCustomListBox::SelCount() const
{
    // The platform answers -1 for a list that selects one line at most.
    if (!MultiSelect())
        return -1;
    return List() ? int(List()->selectedItems().size()) : 0;
}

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
    if (List() && List()->item(Index))
        List()->item(Index)->setSelected(Value);
}

QString TCustomListBox::GetText() const
{
    const int index = ItemIndex();
    return index >= 0 && index < FItems->Count() ? FItems->Strings(index) : QString();
}

void TCustomListBox::SetText(const QString &Value)
{
    SetItemIndex(FItems->IndexOf(Value));
}

void RegisterStdCtrlsClasses()
{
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
