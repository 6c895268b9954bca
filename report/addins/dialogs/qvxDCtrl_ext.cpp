// The further controls of dialog pages: panel, group box, date edit, image, bevel, picture and
// speed buttons, and the check list box.
#include "qvxDCtrl.h"
#include "qvxDCtrl_build.h"

#include "ControlTables.h"

#include <QCalendarWidget>

#include <algorithm>

using namespace qvxdctrl;

// ---- TqvxPanelControl ----

TqvxPanelControl::TqvxPanelControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    // The control is created without an owner and handed over as a unique_ptr. It is bound before
    // the sizes are set, so that it exists when they arrive; the other constructors here keep the
    // same order.
    BindControl(std::make_unique<TPanel>(nullptr));
    SetWidth(185);
    SetHeight(41);
}

const TClassInfo &TqvxPanelControl::StaticClassInfo()
{
    using V = TqvxPanelControl;
    // The function-local static runs the lambda on the first call only, and later calls return the
    // same object. The reference therefore stays valid for callers that keep it.
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxPanelControl"));
        // Default and Stored qualify the property named just before them, so a new Prop must not
        // be put between a property and its Default. Reads and Writes go straight to the wrapped
        // panel, while Caption and Color use this object's own accessors.
        b.Prop(QStringLiteral("Alignment"), Reads<&TPanel::Alignment>, Writes<&TPanel::SetAlignment>)
            .Default(taCenter)
            .Prop(QStringLiteral("BevelInner"), Reads<&TPanel::BevelInner>, Writes<&TPanel::SetBevelInner>)
            .Default(bvNone)
            .Prop(QStringLiteral("BevelOuter"), Reads<&TPanel::BevelOuter>, Writes<&TPanel::SetBevelOuter>)
            .Default(bvRaised)
            .Prop(QStringLiteral("BevelWidth"), Reads<&TPanel::BevelWidth>, Writes<&TPanel::SetBevelWidth>)
            .Default(1)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored);
        // The letters give seven events: OnClick, OnDblClick, OnEnter, OnExit and the three mouse
        // events. Without K no key events are published.
        return Events(b, "CDEM").Take();
    }());
    return Info;
}

QString TqvxPanelControl::GetDescription() const
{
    // The string is a lookup key, not text to show: it has to match the key of the resource text
    // exactly.
    return DescriptionOf("obPanel");
}

// ---- TqvxGroupBoxControl ----

TqvxGroupBoxControl::TqvxGroupBoxControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TGroupBox>(nullptr));
    SetWidth(185);
    SetHeight(105);
}

const TClassInfo &TqvxGroupBoxControl::StaticClassInfo()
{
    using V = TqvxGroupBoxControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxGroupBoxControl"));
        // Nothing here is read from the group box directly: both properties pass through this
        // object's accessors, and ColorStored goes with Color alone.
        b.Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored);
        return Events(b, "CDEM").Take();
    }());
    return Info;
}

QString TqvxGroupBoxControl::GetDescription() const
{
    return DescriptionOf("obGrBox");
}

// ---- TqvxDateEditControl ----

TqvxDateEditControl::TqvxDateEditControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TDateTimePicker>(nullptr));
    // Joins the picker's change event to the OnChange that this object publishes. It needs the
    // bound control, so it can't move above BindControl.
    ConnectChange(Wrapped()->OnChange, OnChange);
    // The lambda holds a plain this pointer, so the picker must not call it after this object is
    // gone. The sender is ignored because the object serves just its own picker.
    Wrapped()->OnDropDown = [this](TObject *) { CalendarDropDown(); };
    SetWidth(145);
    SetHeight(21);
}

const TClassInfo &TqvxDateEditControl::StaticClassInfo()
{
    using V = TqvxDateEditControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxDateEditControl"));
        // Date, DateFormat, Kind and Time live in the picker. WeekNumbers is kept in this object
        // instead, and reaches the calendar only when it drops down. Date and Time name their
        // types explicitly so that each is published under its own type.
        b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("Date"), TypeInfoDate(), Reads<&TDateTimePicker::Date>, Writes<&TDateTimePicker::SetDate>)
            .Prop(QStringLiteral("DateFormat"), Reads<&TDateTimePicker::DateFormat>, Writes<&TDateTimePicker::SetDateFormat>)
            .Default(dfShort)
            .Prop(QStringLiteral("Kind"), Reads<&TDateTimePicker::Kind>, Writes<&TDateTimePicker::SetKind>)
            .Default(dtkDate)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true)
            .Prop(QStringLiteral("Time"), TypeInfoTime(), Reads<&TDateTimePicker::Time>, Writes<&TDateTimePicker::SetTime>)
            .Prop(QStringLiteral("WeekNumbers"), &V::WeekNumbers, &V::SetWeekNumbers)
            .Prop(QStringLiteral("OnChange"), TypeInfoTqvxNotifyEvent(), &V::OnChange, &V::OnChange);
        // OnChange has already been added above, as Events has no letter for it. The letters then
        // add click, double click, enter, exit and the three key events, but no mouse events.
        return Events(b, "CDEK").Take();
    }());
    return Info;
}

QString TqvxDateEditControl::GetDescription() const
{
    return DescriptionOf("obDateEdit");
}

// Runs on each drop-down of the picker and applies the current WeekNumbers setting to the
// calendar, so a change made while the calendar is closed shows the next time it opens.
void TqvxDateEditControl::CalendarDropDown()
{
    QCalendarWidget *calendar = Wrapped()->CalendarWidget();
    // The picker may have no calendar widget to give, and then there is nothing to set up.
    if (calendar == nullptr)
        return;
    // Both cases are set explicitly: a calendar that showed week numbers before would otherwise
    // keep the column after WeekNumbers is switched off.
    calendar->setVerticalHeaderFormat(FWeekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    if (!FWeekNumbers)
        return;
    // The calendar's window keeps its place and stacking: only its size changes, to the least
    // the calendar needs with its week column.
    QWidget *window = calendar->window();
    // expandedTo takes the larger value of each dimension: hints of 200 x 150 for the window and
    // 220 x 140 for the calendar give 220 x 150.
    const QSize least = window->minimumSizeHint().expandedTo(calendar->minimumSizeHint());
    // The width can only grow, while the height is set to the least value. With a least size of
    // 220 x 150, a window of 260 x 190 becomes 260 x 150, and one of 210 x 190 becomes 220 x 150.
    window->resize(std::max(least.width(), window->width()), least.height());
}

// ---- TqvxImageControl ----

TqvxImageControl::TqvxImageControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TImage>(nullptr));
    SetWidth(100);
    SetHeight(100);
}

const TClassInfo &TqvxImageControl::StaticClassInfo()
{
    using V = TqvxImageControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxImageControl"));
        // The three switches and the picture are held by the wrapped image alone, with no copy in
        // this object. Picture has no Default, unlike the switches.
        b.Prop(QStringLiteral("AutoSize"), Reads<&TImage::AutoSize>, Writes<&TImage::SetAutoSize>)
            .Default(false)
            .Prop(QStringLiteral("Center"), Reads<&TImage::Center>, Writes<&TImage::SetCenter>)
            .Default(false)
            .Prop(QStringLiteral("Picture"), Reads<&TImage::Picture>, Writes<&TImage::SetPicture>)
            .Prop(QStringLiteral("Stretch"), Reads<&TImage::Stretch>, Writes<&TImage::SetStretch>)
            .Default(false);
        // An image publishes five events, a click, a double click and the three mouse events;
        // enter, exit and the key events are left out.
        return Events(b, "CDM").Take();
    }());
    return Info;
}

QString TqvxImageControl::GetDescription() const
{
    return DescriptionOf("obImageC");
}

// ---- TqvxBevelControl ----

TqvxBevelControl::TqvxBevelControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TBevel>(nullptr));
    SetWidth(50);
    SetHeight(50);
}

const TClassInfo &TqvxBevelControl::StaticClassInfo()
{
    // The bevel needs no call of Events, so the whole chain fits in one expression and no named
    // builder or lambda is needed. It is the one control in this group that adds no events of its
    // own.
    static const TClassInfo Info(TClassBuilder<TqvxBevelControl, TqvxDialogControl>(QStringLiteral("TqvxBevelControl"))
                                     .Prop(QStringLiteral("Shape"), Reads<&TBevel::Shape>, Writes<&TBevel::SetShape>)
                                     .Default(bsBox)
                                     .Prop(QStringLiteral("Style"), Reads<&TBevel::Style>, Writes<&TBevel::SetStyle>)
                                     .Default(bsLowered)
                                     .Take());
    return Info;
}

QString TqvxBevelControl::GetDescription() const
{
    return DescriptionOf("obBevel");
}

// ---- TqvxBitBtnControl ----

TqvxBitBtnControl::TqvxBitBtnControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TBitBtn>(nullptr));
    SetWidth(75);
    SetHeight(25);
}

const TClassInfo &TqvxBitBtnControl::StaticClassInfo()
{
    using V = TqvxBitBtnControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxBitBtnControl"));
        // ModalResult is given its type by name, so that it is published as TModalResult and not
        // as the plain type its getter returns. The defaults of -1 for Margin and 4 for Spacing
        // are stated here and not set in the constructor, so they have to agree with what a new
        // TBitBtn holds.
        b.Prop(QStringLiteral("Glyph"), Reads<&TBitBtn::Glyph>, Writes<&TBitBtn::SetGlyph>)
            .Prop(QStringLiteral("Kind"), Reads<&TBitBtn::Kind>, Writes<&TBitBtn::SetKind>)
            .Default(bkCustom)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Layout"), Reads<&TBitBtn::Layout>, Writes<&TBitBtn::SetLayout>)
            .Default(blGlyphLeft)
            .Prop(QStringLiteral("Margin"), Reads<&TBitBtn::Margin>, Writes<&TBitBtn::SetMargin>)
            .Default(-1)
            .Prop(QStringLiteral("ModalResult"), TypeInfoTModalResult(), Reads<&TBitBtn::ModalResult>, Writes<&TBitBtn::SetModalResult>)
            .Default(0)
            .Prop(QStringLiteral("NumGlyphs"), Reads<&TBitBtn::NumGlyphs>, Writes<&TBitBtn::SetNumGlyphs>)
            .Default(1)
            .Prop(QStringLiteral("Spacing"), Reads<&TBitBtn::Spacing>, Writes<&TBitBtn::SetSpacing>)
            .Default(4)
            .Prop(QStringLiteral("WordWrap"), Reads<&TBitBtn::WordWrap>, Writes<&TBitBtn::SetWordWrap>)
            .Default(false)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true);
        // There is no D among the letters: this button publishes OnClick but no OnDblClick, next
        // to enter, exit, key and mouse events.
        return Events(b, "CEKM").Take();
    }());
    return Info;
}

QString TqvxBitBtnControl::GetDescription() const
{
    return DescriptionOf("obBBtn");
}

// ---- TqvxSpeedButtonControl ----

TqvxSpeedButtonControl::TqvxSpeedButtonControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TSpeedButton>(nullptr));
    SetWidth(22);
    SetHeight(22);
}

const TClassInfo &TqvxSpeedButtonControl::StaticClassInfo()
{
    using V = TqvxSpeedButtonControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxSpeedButtonControl"));
        // There is no TabStop here, in contrast to the bit button, and the events below leave out
        // focus and keys as well.
        b.Prop(QStringLiteral("AllowAllUp"), Reads<&TSpeedButton::AllowAllUp>, Writes<&TSpeedButton::SetAllowAllUp>)
            .Default(false)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Down"), Reads<&TSpeedButton::Down>, Writes<&TSpeedButton::SetDown>)
            .Default(false)
            .Prop(QStringLiteral("Flat"), Reads<&TSpeedButton::Flat>, Writes<&TSpeedButton::SetFlat>)
            .Default(false)
            .Prop(QStringLiteral("Glyph"), Reads<&TSpeedButton::Glyph>, Writes<&TSpeedButton::SetGlyph>)
            // The base's slot: the buttons of one group index act as radio buttons.
            .Prop(QStringLiteral("GroupIndex"), Reads<&TSpeedButton::GroupIndex>,
                  [](V &Self, int Value) {
                      // The group index is held twice, in the base and in the wrapped button, and
                      // both have to be written. The property's getter reads the button's copy, so
                      // a value of 3 set here reads back as 3 through the button.
                      Self.SetGroupIndex(Value);
                      Self.Wrapped()->SetGroupIndex(Value);
                  })
            .Default(0)
            .Prop(QStringLiteral("Layout"), Reads<&TSpeedButton::Layout>, Writes<&TSpeedButton::SetLayout>)
            .Default(blGlyphLeft)
            .Prop(QStringLiteral("Margin"), Reads<&TSpeedButton::Margin>, Writes<&TSpeedButton::SetMargin>)
            .Default(-1)
            .Prop(QStringLiteral("Spacing"), Reads<&TSpeedButton::Spacing>, Writes<&TSpeedButton::SetSpacing>)
            .Default(4);
        // Like the image, the speed button publishes click, double click and the mouse events
        // only.
        return Events(b, "CDM").Take();
    }());
    return Info;
}

QString TqvxSpeedButtonControl::GetDescription() const
{
    return DescriptionOf("obSBtn");
}

// ---- TqvxCheckListBoxControl ----

TqvxCheckListBoxControl::TqvxCheckListBoxControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    // No change event is connected here, and accordingly the class info below publishes no
    // OnChange.
    BindControl(std::make_unique<TCheckListBox>(nullptr));
    SetWidth(121);
    SetHeight(97);
}

const TClassInfo &TqvxCheckListBoxControl::StaticClassInfo()
{
    using V = TqvxCheckListBoxControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxCheckListBoxControl"));
        // Checked, State and ItemIndex are missing from this list on purpose of use: they concern
        // single items or the selection at run time, and qvxDCtrlRTTI.cpp declares them for
        // scripts under their own ids.
        b.Prop(QStringLiteral("AllowGrayed"), Reads<&TCheckListBox::AllowGrayed>, Writes<&TCheckListBox::SetAllowGrayed>)
            .Default(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("Items"), Reads<&TCheckListBox::Items>, Writes<&TCheckListBox::SetItems>)
            .Prop(QStringLiteral("Sorted"), Reads<&TCheckListBox::Sorted>, Writes<&TCheckListBox::SetSorted>)
            .Default(false)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true);
        // All five letters are given, which makes ten events, the full set that Events can add.
        return Events(b, "CDEKM").Take();
    }());
    return Info;
}

QString TqvxCheckListBoxControl::GetDescription() const
{
    return DescriptionOf("obChLB");
}
