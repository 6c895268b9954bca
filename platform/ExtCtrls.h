#pragma once
// The further controls that dialog pages wrap: panel, bevel, image, picture and speed buttons,
// masked edit, check list box and date-time picker.
#include "Graphics_picture.h"
#include "StdCtrls.h"
#include "SysUtils.h"

#include <memory>
#include <vector>

class QCalendarWidget;
class QDateTimeEdit;
class QListWidget;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
QVX_ENUM_TYPE(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
QVX_ENUM_TYPE(TBevelShape, bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer)
enum TBevelStyle { bsLowered, bsRaised };
QVX_ENUM_TYPE(TBevelStyle, bsLowered, bsRaised)
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
QVX_ENUM_TYPE(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
QVX_ENUM_TYPE(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)
enum TDateTimeKind { dtkDate, dtkTime };
QVX_ENUM_TYPE(TDateTimeKind, dtkDate, dtkTime)
enum TDTDateFormat { dfShort, dfLong };
QVX_ENUM_TYPE(TDTDateFormat, dfShort, dfLong)

// A windowed container with raised or lowered bevels and a caption in its middle.
class TPanel : public TWinControl
{
public:
    explicit TPanel(TComponent *AOwner);
    QVX_CLASS_INFO;
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value);
    // Called by the widget when it paints.
    void PaintPanel(QPainter &Painter);

protected:
    bool TakesFocusOnClick() const override { return false; }
    QString GetText() const override { return FCaption; }
    void SetText(const QString &Value) override;
    QWidget *CreateWidget() override;

private:
    QString FCaption;
    TAlignment FAlignment = taCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
};

// Lines or a box drawn lowered or raised; takes no input.
class TBevel : public TGraphicControl
{
public:
    explicit TBevel(TComponent *AOwner);
    QVX_CLASS_INFO;
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle Value);
    void PaintBevel(QPainter &Painter);

protected:
    QWidget *CreateWidget() override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

// Shows a picture: as it is, centred, or stretched over the control.
class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent *AOwner);
    ~TImage() override;
    QVX_CLASS_INFO;
    TPicture *Picture() const { return FPicture.get(); }
    void SetPicture(TPicture *Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    void PaintImage(QPainter &Painter);

protected:
    QWidget *CreateWidget() override;

private:
    void PictureChanged();
    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
};

// A push button with a picture beside its caption.
class TBitBtn : public TButton
{
public:
    explicit TBitBtn(TComponent *AOwner);
    ~TBitBtn() override;
    QVX_CLASS_INFO;
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value) { FLayout = Value; }
    int Margin() const { return FMargin; }
    void SetMargin(int Value) { FMargin = Value; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value) { FNumGlyphs = std::clamp(Value, 1, 4); }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { FSpacing = Value; }

protected:
    QWidget *CreateWidget() override;

private:
    void GlyphChanged();
    std::unique_ptr<TBitmap> FGlyph;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FNumGlyphs = 1;
    int FSpacing = 4;
};

// A flat tool button that takes no focus; buttons of one group index act as radio buttons.
class TSpeedButton : public TGraphicControl
{
public:
    explicit TSpeedButton(TComponent *AOwner);
    ~TSpeedButton() override;
    QVX_CLASS_INFO;
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
    bool Down() const;
    void SetDown(bool Value);
    bool Flat() const;
    void SetFlat(bool Value);
    TBitmap *Glyph() const { return FGlyph.get(); }
    void SetGlyph(TBitmap *Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value) { FLayout = Value; }
    int Margin() const { return FMargin; }
    void SetMargin(int Value) { FMargin = Value; }
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { FSpacing = Value; }
    void Click() override;

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    bool ClicksOnRelease() const override { return false; }

private:
    void GlyphChanged();
    std::unique_ptr<TBitmap> FGlyph;
    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};

// An edit whose text follows an edit mask (the platform's mask syntax, as FormatMaskText reads it).
class TMaskEdit : public TEdit
{
public:
    explicit TMaskEdit(TComponent *AOwner);
    QVX_CLASS_INFO;
    const QString &EditMask() const { return FEditMask; }
    void SetEditMask(const QString &Value);
    // The text with the mask's literals as the mask stores them.
    QString EditText() const;

protected:
    // A mask that does not save its literals gives the characters typed into its slots only.
    QString GetText() const override;

private:
    QString FEditMask;
    // Per character shown: whether it is a slot the user types into (else a literal).
    std::vector<bool> FSlots;
    bool FSaveLiterals = true;
    QChar FBlank = QLatin1Char('_');
};

// A list box with a check box on every line.
class TCheckListBox : public TCustomListBox
{
public:
    explicit TCheckListBox(TComponent *AOwner);
    QVX_CLASS_INFO;
    // The user's clicks also reach the grayed state.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value);
    // EListError "List index out of bounds (%d)" outside the items.
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState Value);

    TNotifyEvent OnClickCheck;

protected:
    // Every line gets its check box.
    void ItemsChanged() override;

private:
    // Lines are checkable, tri-state with AllowGrayed; new lines start unchecked.
    void ApplyItemFlags(bool Unchecked);
    bool FAllowGrayed = false;
};

// A date or time with a drop-down calendar.
class TDateTimePicker : public TWinControl
{
public:
    explicit TDateTimePicker(TComponent *AOwner);
    QVX_CLASS_INFO;
    // The date part (whole days) and the time part (the fraction) of one date-time value.
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    void SetTime(TDateTime Value);
    TDateTime DateTime() const;
    void SetDateTime(TDateTime Value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind Value);
    // The drop-down calendar (nil for a time picker or once the widget is gone). Its window is
    // the parent widget while it is open.
    QCalendarWidget *CalendarWidget() const;

    TNotifyEvent OnChange;
    // The calendar is about to show.
    TNotifyEvent OnDropDown;

private:
    QDateTimeEdit *Editor() const;
    void ApplyFormat();
    void WatchCalendar();
    TDTDateFormat FDateFormat = dfShort;
    TDateTimeKind FKind = dtkDate;
};

void RegisterExtCtrlsClasses();
void UnRegisterExtCtrlsClasses();
