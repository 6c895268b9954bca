#pragma once
// The standard controls over Qt widgets: label, edit, memo, button, check box, radio button,
// group box, combo box and list box. Item lists are string lists whose every change reaches the
// widget; what the user types reaches the control's text.
#include "Controls.h"
#include "StringList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
QVX_ENUM_TYPE(TAlignment, taLeftJustify, taRightJustify, taCenter)
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
QVX_ENUM_TYPE(TEditCharCase, ecNormal, ecUpperCase, ecLowerCase)
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
QVX_ENUM_TYPE(TCheckBoxState, cbUnchecked, cbChecked, cbGrayed)
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
QVX_ENUM_TYPE(TComboBoxStyle, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable)
// Its names meet the shift states' ssHorizontal: they live in a namespace of their own.
namespace scrollstyle {
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
QVX_ENUM_TYPE(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)
} // namespace scrollstyle
using scrollstyle::TScrollStyle;

// A control's item list: tells its control after every change.
class TControlStrings : public TStringList
{
public:
    explicit TControlStrings(std::function<void()> AChanged)
    {
        SetOnChange([AChanged = std::move(AChanged)](TObject *) { AChanged(); });
    }
};

class TLabel : public TGraphicControl
{
public:
    explicit TLabel(TComponent *AOwner);
    QVX_CLASS_INFO;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool WordWrap() const;
    void SetWordWrap(bool Value);
    bool Transparent() const { return Color() == clNone; }
    void SetTransparent(bool Value) { SetColor(Value ? clNone : TColor(0xFF00000F)); }
    // The label takes the size its caption needs in its font.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    // With AutoSize (and no word wrap) the label takes the size its caption needs now, over
    // bounds given since; it makes its widget to measure.
    void AdjustBounds();

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    void ApplyFont() override;
    QWidget *CreateWidget() override;
    void WidgetMade() override;
    void SizeNeeded() const override;

public:
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

private:
    QLabel *Label() const;
    void Fit();
    void Measure();
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FFitPending = false;
};

class TEdit : public TWinControl
{
public:
    explicit TEdit(TComponent *AOwner);
    QVX_CLASS_INFO;
    int MaxLength() const;
    void SetMaxLength(int Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar Value);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    void SelectAll();
    void Clear() { SetText(QString()); }

    TNotifyEvent OnChange;

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;
    // Nil until the edit has made its widget.
    QLineEdit *LineEdit() const;

private:
    QChar FPasswordChar;
    TEditCharCase FCharCase = ecNormal;
    int FMaxLength = 0;
    bool FReadOnly = false;
};

class TMemo : public TWinControl
{
public:
    explicit TMemo(TComponent *AOwner);
    ~TMemo() override;
    QVX_CLASS_INFO;
    TStrings *Lines() const { return FLines.get(); }
    void SetLines(TStrings *Value);
    // Characters the user may type; 0 for no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    bool WordWrap() const;
    void SetWordWrap(bool Value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);

    TNotifyEvent OnChange;

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;

private:
    QPlainTextEdit *Editor() const;
    QString LinesText() const;
    void ApplyScrollBars(QPlainTextEdit *Editor) const;
    void LinesChanged();
    void EditorChanged();
    std::unique_ptr<TControlStrings> FLines;
    TScrollStyle FScrollBars = scrollstyle::ssNone;
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FWordWrap = true;
    bool FSyncing = false;
};

class TButton : public TWinControl
{
public:
    explicit TButton(TComponent *AOwner);
    QVX_CLASS_INFO;
    // Closes the modal form it sits on with this result.
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }
    // The form's Enter button by design: a focused button that Qt makes default for a while
    // does not change it.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    // Kept for the template; the widget shows its caption on one line.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    void Click() override;

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    bool ClicksOnRelease() const override { return false; }
    QWidget *CreateWidget() override;
    // Nil until the button has made its widget.
    QPushButton *Button() const;

private:
    int FModalResult = 0;
    bool FDefault = false;
    bool FCancel = false;
    bool FWordWrap = false;
};

// What check boxes and radio buttons share: the side of the box their caption stands on
// (taRightJustify: right of the box; taLeftJustify: left of it) and word wrap, kept for the
// template.
class TButtonAlignment
{
public:
    TAlignment Alignment() const { return FAlignment; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }

protected:
    // The caption left of the box mirrors the widget.
    void ApplyAlignment(QWidget *Widget, TAlignment Value);

private:
    TAlignment FAlignment = taRightJustify;
    bool FWordWrap = false;
};

class TCheckBox : public TWinControl, public TButtonAlignment
{
public:
    explicit TCheckBox(TComponent *AOwner);
    QVX_CLASS_INFO;
    void SetAlignment(TAlignment Value) { ApplyAlignment(MadeWidget(), Value); }
    bool Checked() const { return State() == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const;
    void SetAllowGrayed(bool Value);

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    bool ClicksOnRelease() const override { return false; }
    QWidget *CreateWidget() override;

private:
    QCheckBox *Box() const;
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

class TRadioButton : public TWinControl, public TButtonAlignment
{
public:
    explicit TRadioButton(TComponent *AOwner);
    QVX_CLASS_INFO;
    void SetAlignment(TAlignment Value) { ApplyAlignment(MadeWidget(), Value); }
    bool Checked() const;
    void SetChecked(bool Value);

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    bool ClicksOnRelease() const override { return false; }
    QWidget *CreateWidget() override;
    void WidgetMade() override;

private:
    QRadioButton *Radio() const;
    bool FChecked = false;
};

class TGroupBox : public TWinControl
{
public:
    explicit TGroupBox(TComponent *AOwner);
    QVX_CLASS_INFO;

protected:
    bool TakesFocusOnClick() const override { return false; }
    QString GetText() const override;
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;
};

class TCustomComboBox : public TWinControl
{
public:
    explicit TCustomComboBox(TComponent *AOwner);
    ~TCustomComboBox() override;
    QVX_CLASS_INFO;
    TStrings *Items() const { return FItems.get(); }
    void SetItems(TStrings *Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    int DropDownCount() const;
    void SetDropDownCount(int Value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value) { FItems->SetSorted(Value); }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

    // Called by the widget when its list opens and closes.
    void DropDown();
    void CloseUp();

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;
    void WidgetMade() override;
    // Nil until the box has made its widget.
    QComboBox *Combo() const;

private:
    void ItemsChanged();
    bool Editable() const;
    void Changed();
    int IndexOfText(const QString &Value) const;
    std::unique_ptr<TControlStrings> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    int FDropDownCount = 8;
    bool FSyncing = false;
};

class TComboBox : public TCustomComboBox
{
public:
    explicit TComboBox(TComponent *AOwner)
        : TCustomComboBox(AOwner)
    {
    }
    QVX_CLASS_INFO;
};

class TCustomListBox : public TWinControl
{
public:
    explicit TCustomListBox(TComponent *AOwner);
    ~TCustomListBox() override;
    QVX_CLASS_INFO;
    TStrings *Items() const { return FItems.get(); }
    void SetItems(TStrings *Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    bool MultiSelect() const;
    void SetMultiSelect(bool Value);
    int SelCount() const;
    // EListError "List index out of bounds (%d)" outside the items.
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value) { FItems->SetSorted(Value); }

protected:
    // Nil until the list has made its widget.
    QListWidget *List() const;
    // The widget, made if need be.
    QListWidget *MadeList();
    QString GetText() const override;
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;
    void WidgetMade() override;
    // Rebuilds the widget's lines from the items.
    virtual void ItemsChanged();
    void CheckIndex(int Index) const;

private:
    std::unique_ptr<TControlStrings> FItems;
    bool FMultiSelect = false;
};

class TListBox : public TCustomListBox
{
public:
    explicit TListBox(TComponent *AOwner)
        : TCustomListBox(AOwner)
    {
    }
    QVX_CLASS_INFO;
};

void RegisterStdCtrlsClasses();
void UnRegisterStdCtrlsClasses();
