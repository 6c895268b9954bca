#pragma once
// The seventeen controls of dialog pages. Each wraps one control of the control layer, which
// holds the control's own values, draws it and raises its events; the template object adds the
// geometry, the script handler names and the designer's handling (TqvxDialogControl). Property
// accessors forward to the wrapped control, which each class hands out typed as Wrapped().
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "qvxClass_dialog.h"

#include <memory>

// The palette component that stands for the whole unit (no behaviour).
class TqvxDialogControls : public TComponent
{
public:
    explicit TqvxDialogControls(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    QVX_CLASS_INFO;
};

class TqvxLabelControl : public TqvxDialogControl
{
public:
    explicit TqvxLabelControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TLabel *Wrapped() const { return static_cast<TLabel *>(Control()); }
    QString GetDescription() const override;
    // A caption that follows the new name sizes an AutoSize label, and the object with it.
    void SetName(const QString &Value) override;
    // Without AutoSize the label takes the object's size for the run.
    void BeforeStartReport() override;
    // With AutoSize the object takes the size the label needs for its caption and font; without
    // it the label takes the object's size.
    void PrepareDesignDraw() override;
    // The size follows the label (AutoSize) or the label the size, then the base draws.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;

private:
    void FollowLabel();
};

// The base of the edit, memo and masked edit: it owns the change handler's name, run whenever
// the wrapped edit reports a change.
class TqvxCustomEditControl : public TqvxDialogControl
{
public:
    explicit TqvxCustomEditControl(TComponent *AOwner)
        : TqvxDialogControl(AOwner)
    {
    }
    QVX_CLASS_INFO;

    QString OnChange;

protected:
    // Binds a new edit of class TEditClass (with its OnChange) at the size of a new object.
    template <typename TEditClass>
    void BindEdit(int Width, int Height)
    {
        auto edit = std::make_unique<TEditClass>(nullptr);
        TEditClass &bound = *edit;
        BindControl(std::move(edit));
        ConnectChange(bound.OnChange, OnChange);
        SetWidth(Width);
        SetHeight(Height);
    }
};

class TqvxEditControl : public TqvxCustomEditControl
{
public:
    explicit TqvxEditControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TEdit *Wrapped() const { return static_cast<TEdit *>(Control()); }
    QString GetDescription() const override;
};

class TqvxMemoControl : public TqvxCustomEditControl
{
public:
    explicit TqvxMemoControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TMemo *Wrapped() const { return static_cast<TMemo *>(Control()); }
    QString GetDescription() const override;
};

class TqvxMaskEditControl : public TqvxCustomEditControl
{
public:
    explicit TqvxMaskEditControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TMaskEdit *Wrapped() const { return static_cast<TMaskEdit *>(Control()); }
    QString GetDescription() const override;
};

class TqvxButtonControl : public TqvxDialogControl
{
public:
    explicit TqvxButtonControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TButton *Wrapped() const { return static_cast<TButton *>(Control()); }
    QString GetDescription() const override;
};

class TqvxCheckBoxControl : public TqvxDialogControl
{
public:
    explicit TqvxCheckBoxControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TCheckBox *Wrapped() const { return static_cast<TCheckBox *>(Control()); }
    QString GetDescription() const override;
};

class TqvxRadioButtonControl : public TqvxDialogControl
{
public:
    explicit TqvxRadioButtonControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TRadioButton *Wrapped() const { return static_cast<TRadioButton *>(Control()); }
    QString GetDescription() const override;
};

class TqvxListBoxControl : public TqvxDialogControl
{
public:
    explicit TqvxListBoxControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TListBox *Wrapped() const { return static_cast<TListBox *>(Control()); }
    QString GetDescription() const override;
};

class TqvxComboBoxControl : public TqvxDialogControl
{
public:
    explicit TqvxComboBoxControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TComboBox *Wrapped() const { return static_cast<TComboBox *>(Control()); }
    QString GetDescription() const override;

    QString OnChange;
};

// Panels and group boxes hold other controls (their wrapped controls accept children).
class TqvxPanelControl : public TqvxDialogControl
{
public:
    explicit TqvxPanelControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TPanel *Wrapped() const { return static_cast<TPanel *>(Control()); }
    QString GetDescription() const override;
};

class TqvxGroupBoxControl : public TqvxDialogControl
{
public:
    explicit TqvxGroupBoxControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TGroupBox *Wrapped() const { return static_cast<TGroupBox *>(Control()); }
    QString GetDescription() const override;
};

class TqvxDateEditControl : public TqvxDialogControl
{
public:
    explicit TqvxDateEditControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TDateTimePicker *Wrapped() const { return static_cast<TDateTimePicker *>(Control()); }
    QString GetDescription() const override;

    // ISO week numbers in the drop-down calendar.
    bool WeekNumbers() const { return FWeekNumbers; }
    void SetWeekNumbers(bool Value) { FWeekNumbers = Value; }

    QString OnChange;

private:
    void CalendarDropDown();
    bool FWeekNumbers = false;
};

class TqvxImageControl : public TqvxDialogControl
{
public:
    explicit TqvxImageControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TImage *Wrapped() const { return static_cast<TImage *>(Control()); }
    QString GetDescription() const override;
};

class TqvxBevelControl : public TqvxDialogControl
{
public:
    explicit TqvxBevelControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TBevel *Wrapped() const { return static_cast<TBevel *>(Control()); }
    QString GetDescription() const override;
};

class TqvxBitBtnControl : public TqvxDialogControl
{
public:
    explicit TqvxBitBtnControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TBitBtn *Wrapped() const { return static_cast<TBitBtn *>(Control()); }
    QString GetDescription() const override;
};

class TqvxSpeedButtonControl : public TqvxDialogControl
{
public:
    explicit TqvxSpeedButtonControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TSpeedButton *Wrapped() const { return static_cast<TSpeedButton *>(Control()); }
    QString GetDescription() const override;
};

class TqvxCheckListBoxControl : public TqvxDialogControl
{
public:
    explicit TqvxCheckListBoxControl(TComponent *AOwner);
    QVX_CLASS_INFO;
    TCheckListBox *Wrapped() const { return static_cast<TCheckListBox *>(Control()); }
    QString GetDescription() const override;
};

// The classes of the unit in the palette's order, with their palette images.
struct TqvxDialogControlEntry
{
    const TClassInfo *Class;
    int ImageIndex;
};
const std::vector<TqvxDialogControlEntry> &DialogControlEntries();

// The classes for the template reader and their palette entries.
void RegisterDialogControlClasses();
void UnRegisterDialogControlClasses();
