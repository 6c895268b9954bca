// The standard controls of dialog pages: label, edit, memo, masked edit, button, check box,
// radio button, list box and combo box.
#include "qvxDCtrl.h"
#include "qvxDCtrl_build.h"

#include "ControlTables.h"
#include "qvxUtils.h"

#include <cmath>

using namespace qvxdctrl;

namespace {

// Turns an object's size, which is an Extended, into the whole number that a control's bounds
// take. It rounds where a bare cast would cut off: 99.8 becomes 100, not 99.
int Rounded(Extended Value)
{
    return int(Round(Value));
}

// What the edit and the masked edit publish, in the order of the names: colour, length limit,
// read-only state, tab stop, text and the events. Own adds the one property each has of its
// own, before the length limit (the mask) or after it (the password character).
template <class V, class E, class F>
TClassInfo::TData EditControlInfo(const QString &ClassName, bool OwnFirst, F Own)
{
    // V is the dialog control and E the control it wraps, so the colour, text and tab stop come
    // from V while the length limit and read-only state go to E.
    TClassBuilder<V, TqvxCustomEditControl> b(ClassName);
    b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor).Stored(&V::ColorStored);
    // Exactly one of the two tests calls Own. The masked edit gets Color, EditMask, MaxLength, and
    // the edit gets Color, MaxLength, PasswordChar.
    if (OwnFirst)
        Own(b);
    b.Prop(QStringLiteral("MaxLength"), Reads<&E::MaxLength>, Writes<&E::SetMaxLength>);
    if (!OwnFirst)
        Own(b);
    // Text is published through the Caption accessors, so an edit's text and its caption are one
    // value under two names.
    b.Prop(QStringLiteral("ReadOnly"), Reads<&E::ReadOnly>, Writes<&E::SetReadOnly>)
        .Default(false)
        .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
        .Default(true)
        .Prop(QStringLiteral("Text"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
        .Prop(QStringLiteral("OnChange"), TypeInfoTqvxNotifyEvent(), &V::OnChange, &V::OnChange);
    // Take hands over the finished data, so the events have to be added before it and nothing can
    // be added after it.
    return Events(b, "CDEKM").Take();
}

} // namespace

// ---- TqvxLabelControl ----

TqvxLabelControl::TqvxLabelControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TLabel>(nullptr));
    // A new label is as large as the label makes itself.
    const int width = Wrapped()->Width(), height = Wrapped()->Height();
    // Both sizes are read into locals above before either setter runs, because setting the width
    // may change the label and with it the height still to be read.
    SetWidth(width);
    SetHeight(height);
}

const TClassInfo &TqvxLabelControl::StaticClassInfo()
{
    using V = TqvxLabelControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxLabelControl"));
        // AutoSize and WordWrap are held by the label itself. FollowLabel asks the label for
        // AutoSize each time, so a change made through this property takes effect at the next call
        // without any notice.
        b.Prop(QStringLiteral("Alignment"), Reads<&TLabel::Alignment>, Writes<&TLabel::SetAlignment>)
            .Default(taLeftJustify)
            .Prop(QStringLiteral("AutoSize"), Reads<&TLabel::AutoSize>, Writes<&TLabel::SetAutoSize>)
            .Default(true)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("WordWrap"), Reads<&TLabel::WordWrap>, Writes<&TLabel::SetWordWrap>)
            .Default(false);
        // A label publishes no focus or key events, only click, double click and the mouse events.
        return Events(b, "CDM").Take();
    }());
    return Info;
}

QString TqvxLabelControl::GetDescription() const
{
    return DescriptionOf("obLabel");
}

// Brings the sizes of the object and its label into line, in a direction that depends on AutoSize.
// With it on, the label is measured and the object takes its size; with it off, the object's size
// is given to the label. Naming, report start and drawing all rely on this one method.
void TqvxLabelControl::FollowLabel()
{
    TLabel *label = Wrapped();
    if (label->AutoSize()) {
        // Measured again: a size the object handed the label before it knew its caption (a
        // template that gives none) is not the label's.
        label->AdjustBounds();
        // Both read first: the new width hands the label the object's old height.
        const int width = label->Width(), height = label->Height();
        SetWidth(width);
        SetHeight(height);
    } else {
        // The label keeps its own position and takes only the size. An object of 100.4 by 17.8
        // gives the label 100 by 18.
        label->SetBounds(label->Left(), label->Top(), Rounded(Width()), Rounded(Height()));
    }
}

// The base sets the name first, so that the label is measured after whatever that changes. While
// the object is loading, the measuring is skipped, so the size being loaded isn't replaced halfway
// through. A label of fixed size isn't touched by a new name.
void TqvxLabelControl::SetName(const QString &Value)
{
    TqvxDialogControl::SetName(Value);
    if (!IsLoading() && Wrapped()->AutoSize())
        FollowLabel();
}

// Before the report runs, only a label of fixed size is brought into line, by giving it the
// object's size. For an automatic label this step would change the object's size instead, so it is
// left out.
void TqvxLabelControl::BeforeStartReport()
{
    if (!Wrapped()->AutoSize())
        FollowLabel();
}

// Unlike BeforeStartReport this has no test of AutoSize, so in the designer either side may be
// adjusted, the object included.
void TqvxLabelControl::PrepareDesignDraw()
{
    FollowLabel();
}

void TqvxLabelControl::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    // This has to come before the base draws, so that the drawing uses the size just agreed on and
    // not the one from before a caption or font change.
    FollowLabel();
    TqvxDialogControl::Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
}

// ---- TqvxCustomEditControl ----

const TClassInfo &TqvxCustomEditControl::StaticClassInfo()
{
    // It adds no properties of its own. The class info serves as the common parent that the edit,
    // the memo and the masked edit name in their builders.
    static const TClassInfo Info(
        TClassBuilder<TqvxCustomEditControl, TqvxDialogControl>(QStringLiteral("TqvxCustomEditControl")).Take());
    return Info;
}

// ---- TqvxEditControl ----

TqvxEditControl::TqvxEditControl(TComponent *AOwner)
    : TqvxCustomEditControl(AOwner)
{
    // The edits bind through BindEdit, which takes the control type as a template argument along
    // with the two size values, in place of the BindControl and setter calls used by the other
    // controls.
    BindEdit<TEdit>(121, 21);
}

const TClassInfo &TqvxEditControl::StaticClassInfo()
{
    // The false puts the property added by the lambda after MaxLength. The lambda's parameter is
    // auto because the builder's type depends on the class for which EditControlInfo is
    // instantiated.
    static const TClassInfo Info(
        EditControlInfo<TqvxEditControl, TEdit>(QStringLiteral("TqvxEditControl"), false, [](auto &b) {
            b.Prop(QStringLiteral("PasswordChar"), Reads<&TEdit::PasswordChar>, Writes<&TEdit::SetPasswordChar>);
        }));
    return Info;
}

QString TqvxEditControl::GetDescription() const
{
    return DescriptionOf("obEdit");
}

// ---- TqvxMemoControl ----

TqvxMemoControl::TqvxMemoControl(TComponent *AOwner)
    : TqvxCustomEditControl(AOwner)
{
    BindEdit<TMemo>(185, 89);
}

const TClassInfo &TqvxMemoControl::StaticClassInfo()
{
    using V = TqvxMemoControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxCustomEditControl> b(QStringLiteral("TqvxMemoControl"));
        // The memo lists its properties itself and doesn't use EditControlInfo: it publishes Lines
        // where the edits publish Text, and adds ScrollBars and WordWrap. WordWrap is on by
        // default here, while for the label and the buttons it is off.
        b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("Lines"), Reads<&TMemo::Lines>, Writes<&TMemo::SetLines>)
            .Prop(QStringLiteral("MaxLength"), Reads<&TMemo::MaxLength>, Writes<&TMemo::SetMaxLength>)
            .Prop(QStringLiteral("ReadOnly"), Reads<&TMemo::ReadOnly>, Writes<&TMemo::SetReadOnly>)
            .Default(false)
            .Prop(QStringLiteral("ScrollBars"), Reads<&TMemo::ScrollBars>, Writes<&TMemo::SetScrollBars>)
            .Default(scrollstyle::ssNone)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true)
            .Prop(QStringLiteral("WordWrap"), Reads<&TMemo::WordWrap>, Writes<&TMemo::SetWordWrap>)
            .Default(true)
            .Prop(QStringLiteral("OnChange"), TypeInfoTqvxNotifyEvent(), &V::OnChange, &V::OnChange);
        // The same ten events as for the single-line edits, after the OnChange added above.
        return Events(b, "CDEKM").Take();
    }());
    return Info;
}

QString TqvxMemoControl::GetDescription() const
{
    return DescriptionOf("obMemoC");
}

// ---- TqvxMaskEditControl ----

TqvxMaskEditControl::TqvxMaskEditControl(TComponent *AOwner)
    : TqvxCustomEditControl(AOwner)
{
    BindEdit<TMaskEdit>(121, 21);
}

const TClassInfo &TqvxMaskEditControl::StaticClassInfo()
{
    // The true puts EditMask ahead of MaxLength; apart from that one property and its place, the
    // list is the same as for the plain edit.
    static const TClassInfo Info(
        EditControlInfo<TqvxMaskEditControl, TMaskEdit>(QStringLiteral("TqvxMaskEditControl"), true, [](auto &b) {
            b.Prop(QStringLiteral("EditMask"), Reads<&TMaskEdit::EditMask>, Writes<&TMaskEdit::SetEditMask>);
        }));
    return Info;
}

QString TqvxMaskEditControl::GetDescription() const
{
    return DescriptionOf("obMEdit");
}

// ---- TqvxButtonControl ----

TqvxButtonControl::TqvxButtonControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TButton>(nullptr));
    SetWidth(75);
    SetHeight(25);
}

const TClassInfo &TqvxButtonControl::StaticClassInfo()
{
    using V = TqvxButtonControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxButtonControl"));
        // Default appears here in two senses: the string names a property of the button, while the
        // chained call gives the default value of the property before it.
        b.Prop(QStringLiteral("Cancel"), Reads<&TButton::Cancel>, Writes<&TButton::SetCancel>)
            .Default(false)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Default"), Reads<&TButton::Default>, Writes<&TButton::SetDefault>)
            .Default(false)
            .Prop(QStringLiteral("ModalResult"), TypeInfoTModalResult(), Reads<&TButton::ModalResult>, Writes<&TButton::SetModalResult>)
            .Default(0)
            .Prop(QStringLiteral("WordWrap"), Reads<&TButton::WordWrap>, Writes<&TButton::SetWordWrap>)
            .Default(false)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true);
        // As with the bit button, D is left out, so a button has OnClick but no OnDblClick.
        return Events(b, "CEKM").Take();
    }());
    return Info;
}

QString TqvxButtonControl::GetDescription() const
{
    return DescriptionOf("obButton");
}

// ---- TqvxCheckBoxControl ----

TqvxCheckBoxControl::TqvxCheckBoxControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TCheckBox>(nullptr));
    // The alignment is set explicitly so that a new check box really holds the value that the
    // class info declares as its default. If one of the two is changed, the other has to follow.
    Wrapped()->SetAlignment(taRightJustify);
    SetWidth(97);
    SetHeight(17);
}

const TClassInfo &TqvxCheckBoxControl::StaticClassInfo()
{
    using V = TqvxCheckBoxControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxCheckBoxControl"));
        // Checked, AllowGrayed and State all go directly to the wrapped check box. This object
        // keeps no copy of them, so it has nothing to bring into line when one of them changes.
        b.Prop(QStringLiteral("Alignment"), Reads<&TCheckBox::Alignment>, Writes<&TCheckBox::SetAlignment>)
            .Default(taRightJustify)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Checked"), Reads<&TCheckBox::Checked>, Writes<&TCheckBox::SetChecked>)
            .Default(false)
            .Prop(QStringLiteral("AllowGrayed"), Reads<&TCheckBox::AllowGrayed>, Writes<&TCheckBox::SetAllowGrayed>)
            .Default(false)
            .Prop(QStringLiteral("State"), Reads<&TCheckBox::State>, Writes<&TCheckBox::SetState>)
            .Default(cbUnchecked)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true)
            .Prop(QStringLiteral("WordWrap"), Reads<&TCheckBox::WordWrap>, Writes<&TCheckBox::SetWordWrap>)
            .Default(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored);
        // Nine events come from these letters: click, enter, exit, three for keys and three for
        // the mouse, with no double click.
        return Events(b, "CEKM").Take();
    }());
    return Info;
}

QString TqvxCheckBoxControl::GetDescription() const
{
    return DescriptionOf("obChBoxC");
}

// ---- TqvxRadioButtonControl ----

TqvxRadioButtonControl::TqvxRadioButtonControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TRadioButton>(nullptr));
    // As for the check box, this has to match the default that the class info gives for Alignment.
    Wrapped()->SetAlignment(taRightJustify);
    SetWidth(113);
    SetHeight(17);
}

const TClassInfo &TqvxRadioButtonControl::StaticClassInfo()
{
    using V = TqvxRadioButtonControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxRadioButtonControl"));
        // There is only Checked here, with no State or AllowGrayed as in the check box, because a
        // radio button has no third state to publish.
        b.Prop(QStringLiteral("Alignment"), Reads<&TRadioButton::Alignment>, Writes<&TRadioButton::SetAlignment>)
            .Default(taRightJustify)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("Checked"), Reads<&TRadioButton::Checked>, Writes<&TRadioButton::SetChecked>)
            .Default(false)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true)
            .Prop(QStringLiteral("WordWrap"), Reads<&TRadioButton::WordWrap>, Writes<&TRadioButton::SetWordWrap>)
            .Default(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored);
        // The D makes the difference from the check box: a radio button publishes OnDblClick too.
        return Events(b, "CDEKM").Take();
    }());
    return Info;
}

QString TqvxRadioButtonControl::GetDescription() const
{
    return DescriptionOf("obRButton");
}

// ---- TqvxListBoxControl ----

TqvxListBoxControl::TqvxListBoxControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TListBox>(nullptr));
    SetWidth(121);
    SetHeight(97);
}

const TClassInfo &TqvxListBoxControl::StaticClassInfo()
{
    using V = TqvxListBoxControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxListBoxControl"));
        // ItemIndex isn't part of the published properties. Scripts reach it through the member
        // that qvxDCtrlRTTI.cpp adds, which reads and writes the wrapped list directly.
        b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("Items"), Reads<&TListBox::Items>, Writes<&TListBox::SetItems>)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true);
        return Events(b, "CDEKM").Take();
    }());
    return Info;
}

QString TqvxListBoxControl::GetDescription() const
{
    return DescriptionOf("obLBox");
}

// ---- TqvxComboBoxControl ----

TqvxComboBoxControl::TqvxComboBoxControl(TComponent *AOwner)
    : TqvxDialogControl(AOwner)
{
    BindControl(std::make_unique<TComboBox>(nullptr));
    // The combo box reports changes through the OnChange it publishes, in the same way as the date
    // edit; the list box has no such connection.
    ConnectChange(Wrapped()->OnChange, OnChange);
    SetWidth(145);
    SetHeight(21);
}

const TClassInfo &TqvxComboBoxControl::StaticClassInfo()
{
    using V = TqvxComboBoxControl;
    static const TClassInfo Info([] {
        TClassBuilder<V, TqvxDialogControl> b(QStringLiteral("TqvxComboBoxControl"));
        // ItemIndex is published here, in contrast to the two list boxes, so the script module
        // registers this class without an extra member. Text goes through the Caption accessors,
        // as it does in the edits.
        b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(&V::ColorStored)
            .Prop(QStringLiteral("Items"), Reads<&TComboBox::Items>, Writes<&TComboBox::SetItems>)
            .Prop(QStringLiteral("Style"), Reads<&TComboBox::Style>, Writes<&TComboBox::SetStyle>)
            .Default(csDropDown)
            .Prop(QStringLiteral("TabStop"), &V::TabStop, &V::SetTabStop)
            .Default(true)
            .Prop(QStringLiteral("Text"), TypeInfoTCaption(), &V::Caption, &V::SetCaption)
            .Prop(QStringLiteral("ItemIndex"), Reads<&TComboBox::ItemIndex>, Writes<&TComboBox::SetItemIndex>)
            .Prop(QStringLiteral("OnChange"), TypeInfoTqvxNotifyEvent(), &V::OnChange, &V::OnChange);
        // The letters leave out M, so the combo box publishes no mouse events besides click and
        // double click.
        return Events(b, "CDEK").Take();
    }());
    return Info;
}

QString TqvxComboBoxControl::GetDescription() const
{
    return DescriptionOf("obCBox");
}
