/*
 * Gives the parts of a chart, from pens and titles to axes and value lists, their starting values,
 * their published property tables and one shared way of being copied. Each StaticClassInfo builds
 * a table on its first call and keeps it for the life of the program. An Assign hands over to
 * AssignChartParts, which walks that table through AssignPublishedProperties, and nested parts are
 * copied by their own Assign in turn. A part creates its sub-objects in its constructor with
 * itself as owner, so a copy fills existing objects and does not replace them. A new field is
 * therefore copied only once it is in the table.
 */
#include "qvxChartModel.h"

#include "CodePages.h"
#include "TypInfo_Builder.h"

#include <algorithm>
#include <numeric>

// Copies by property name, with the destination's table deciding what is looked for; properties
// that only the source has are ignored. The result tells whether at least one property matched,
// not whether a value changed, and AssignChartParts uses it to detect two objects with nothing in
// common.
bool AssignPublishedProperties(TPersistent &Dest, const TPersistent &Source)
{
    // ClassInfo() is asked of the objects themselves, so a derived part is copied with its full
    // table even when the caller holds it as a base class.
    const TClassInfo &from = Source.ClassInfo();
    bool copied = false;
    // Only the presence of a stored rule is looked at below, never its answer for this object. A
    // source value that equals its default is therefore copied too: a title with Visible true
    // overwrites one with Visible false, although true would not need storing.
    for (const TPropInfo *prop : Dest.ClassInfo().Properties()) {
        // A property that is never written (a font's Size beside its Height) follows the others.
        if (!prop->StoredConst && !prop->StoredFn)
            continue;
        // A name match is not enough. The kinds must agree as well, since the kind of the
        // destination property picks which accessor of the source property is called below.
        const TPropInfo *source = from.FindProperty(prop->Name);
        if (!source || source->Kind() != prop->Kind() || !source->IsReadable())
            continue;
        // Set before the accessors are tried, so a matching property without a setter, or an
        // event, still counts as a match.
        copied = true;
        switch (prop->Kind()) {
        // Three sorts of object property, tested in this order: text lines are copied as a value,
        // component references as a pointer, and owned sub-objects by content.
        case tkClass:
            if (prop->GetLines && source->GetLines) {
                if (prop->SetLines)
                    prop->SetLines(Dest, source->GetLines(Source));
            } else if (prop->ClassKind() == TClassPropKind::ComponentRef) {
                // Both objects refer to the same component afterwards; the component itself is not
                // duplicated.
                if (prop->SetObj)
                    prop->SetObj(Dest, source->GetObj(Source));
            } else if (prop->GetObj && source->GetObj) {
                // The sub-object's setter is not used. The destination's own object is fetched and
                // filled through its virtual Assign, so ownership stays as it was and a nested
                // part applies its own copying rules. For an axis this descends from the axis to
                // its title and from there to the title's font.
                TPersistent *to = prop->GetObj(Dest);
                const TPersistent *value = source->GetObj(Source);
                // Either side may have no object, in which case the destination keeps what it has.
                // The identity test avoids assigning an object to itself when both sides return
                // the same one.
                if (to && value && to != value)
                    to->Assign(value);
            }
            break;
        // Event handlers are not carried over; the destination keeps its own.
        case tkMethod:
            break;
        // Floating values and variants have accessors of their own, because passing them through
        // the ordinal ones would lose the fraction or the type.
        case tkFloat:
            if (prop->SetFloat)
                prop->SetFloat(Dest, source->GetFloat(Source));
            break;
        case tkVariant:
            if (prop->SetVariant)
                prop->SetVariant(Dest, source->GetVariant(Source));
            break;
        default:
            // Several kinds share this branch, so the type information decides between string and
            // ordinal. A type that is neither is left alone.
            if (prop->PropType->IsString()) {
                if (prop->SetStr)
                    prop->SetStr(Dest, source->GetStr(Source));
            } else if (prop->PropType->IsOrdinal() && prop->SetOrd) {
                // The value travels as a plain number. Only the kinds were compared above, so two
                // enumerations with different members would be matched by position, not by member
                // name.
                prop->SetOrd(Dest, source->GetOrd(Source));
            }
            break;
        }
    }
    return copied;
}

namespace {

// The parts copy what they publish; anything else is the platform's assignment error.
void AssignChartParts(TPersistent &Dest, const TPersistent *Source)
{
    // The order matters: null is ruled out before the source is used, and the copy runs only if
    // the source is of the destination's class or derived from it. A TChartLegend can thus fill a
    // TCustomChartLegend, but not the other way round. The qualified call to TPersistent::Assign
    // bypasses virtual dispatch; a plain Dest.Assign would come straight back here and recurse
    // without end.
    if (Source == nullptr || !Source->InheritsFrom(Dest.ClassInfo()) || !AssignPublishedProperties(Dest, *Source))
        Dest.TPersistent::Assign(Source);
}

} // namespace

// ---- TChartPen ----------------------------------------------------------------------------

TChartPen::TChartPen(TPersistent *AOwner, TColor DefaultColor, TPenStyle DefaultStyle, int DefaultWidth, bool DefaultVisible)
    : TPen(AOwner)
    , FVisible(DefaultVisible)
    , FDefColor(DefaultColor)
    , FDefStyle(DefaultStyle)
    , FDefWidth(DefaultWidth)
    , FDefVisible(DefaultVisible)
{
    // Colour, style and width live in the TPen base, so they are set here and not in the
    // initialiser list. The same values are also kept in the FDef fields, because each owner picks
    // its own defaults: an axis line is 2 wide, while its grid pen is grey and dotted.
    SetColor(DefaultColor);
    SetStyle(DefaultStyle);
    SetWidth(DefaultWidth);
}

const TClassInfo &TChartPen::StaticClassInfo()
{
    using V = TChartPen;
    // Colour, style, width and visibility have no class-wide default, since the default belongs to
    // the single pen; a test on the object decides whether they are stored. EndStyle and SmallDots
    // start the same for every pen, so a constant default is enough for them.
    static const TClassInfo Info(TClassBuilder<V, TPen>(QStringLiteral("TChartPen"))
                                     .Republish(u"Color").NoDefault().Stored(&V::IsColorStored)
                                     .Republish(u"Style").NoDefault().Stored(&V::IsStyleStored)
                                     .Republish(u"Width").NoDefault().Stored(&V::IsWidthStored)
                                     .Prop(QStringLiteral("EndStyle"), &V::EndStyle, &V::SetEndStyle)
                                     .Default(esRound)
                                     .Prop(QStringLiteral("SmallDots"), &V::SmallDots, &V::SetSmallDots)
                                     .Default(false)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::SetVisible)
                                     .NoDefault()
                                     .Stored(&V::IsVisibleStored)
                                     .Take());
    return Info;
}

// A source that is not a chart pen, null included, goes to TPen::Assign. That knows nothing of
// Visible, SmallDots and EndStyle, so a plain pen leaves these three as they were.
void TChartPen::Assign(const TPersistent *Source)
{
    if (dynamic_cast<const TChartPen *>(Source))
        AssignChartParts(*this, Source);
    else
        TPen::Assign(Source);
}

void TChartPen::SetVisible(bool Value)
{
    // The notification is sent only on a real change, so setting the same value again causes no
    // needless reaction. The other two setters below keep the same rule, and copying one pen to
    // another raises at most one notification for each of these properties.
    if (Value != FVisible) {
        // Stored before Changed() is called, so that whoever reacts to the notification already
        // reads the new value.
        FVisible = Value;
        Changed();
    }
}

void TChartPen::SetSmallDots(bool Value)
{
    if (Value != FSmallDots) {
        FSmallDots = Value;
        Changed();
    }
}

void TChartPen::SetEndStyle(TPenEndStyle Value)
{
    if (Value != FEndStyle) {
        FEndStyle = Value;
        Changed();
    }
}

// ---- TChartBrush, TTeeFont ------------------------------------------------------------------

TChartBrush::TChartBrush(TPersistent *AOwner, TColor DefaultColor, TBrushStyle DefaultStyle)
    : TBrush(AOwner)
    , FDefColor(DefaultColor)
    , FDefStyle(DefaultStyle)
{
    SetColor(DefaultColor);
    // Keep the style after the colour. In the VCL, setting the colour of a clear brush turns it
    // solid, so the reverse order could lose the bsClear that TChartTitle asks for.
    SetStyle(DefaultStyle);
}

const TClassInfo &TChartBrush::StaticClassInfo()
{
    using V = TChartBrush;
    // Colour and style are republished only to replace the storage rule of TBrush with a test on
    // the object, as each brush is created with its own defaults.
    static const TClassInfo Info(TClassBuilder<V, TBrush>(QStringLiteral("TChartBrush"))
                                     .Republish(u"Color").NoDefault().Stored(&V::IsColorStored)
                                     .Republish(u"Style").NoDefault().Stored(&V::IsStyleStored)
                                     .Take());
    return Info;
}

TTeeFont::TTeeFont(TPersistent *AOwner, TColor DefaultColor, int DefaultHeight)
    : TFont(AOwner)
    , FDefColor(DefaultColor)
    , FDefHeight(DefaultHeight)
{
    // Ties the height to a fixed resolution and not to that of the screen. The title's height of
    // -13 then means 13 * 72 / 96 = 9.75, about 10 points; a negative height measures the
    // characters without the internal leading.
    SetPixelsPerInch(96);
    SetName(QStringLiteral("Arial"));
    SetHeight(DefaultHeight);
    SetColor(DefaultColor);
    SetCharset(DEFAULT_CHARSET);
}

const TClassInfo &TTeeFont::StaticClassInfo()
{
    using V = TTeeFont;
    // Charset, name and style are compared with fixed values that must stay equal to what the
    // constructor sets. If only the constructor moved to another font name, a font left at the new
    // default would be stored, while one set to Arial would be left out and come back with the
    // wrong name.
    static const TClassInfo Info(
        TClassBuilder<V, TFont>(QStringLiteral("TTeeFont"))
            .Republish(u"Charset").Stored([](const V &f) { return f.Charset() != DEFAULT_CHARSET; })
            .Republish(u"Color").Stored(&V::IsColorStored)
            .Republish(u"Height").Stored(&V::IsHeightStored)
            .Republish(u"Name").Stored([](const V &f) { return f.Name() != QLatin1String("Arial"); })
            .Republish(u"Style").Stored([](const V &f) { return !f.Style().IsEmpty(); })
            .Take());
    return Info;
}

// ---- TTeeGradient, TChartTitle, TChartWall, TView3DOptions ----------------------------------

const TClassInfo &TTeeGradient::StaticClassInfo()
{
    using V = TTeeGradient;
    // The same member is given twice, once for reading and once for writing, so a write has no
    // side effect. TColor keeps its bytes in the order blue, green, red, which makes the end
    // colour 0x00FFFF yellow and not cyan.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TTeeGradient"))
                                     .Prop(QStringLiteral("Direction"), &V::Direction, &V::Direction)
                                     .Default(gdTopBottom)
                                     .Prop(QStringLiteral("EndColor"), TypeInfoTColor(), &V::EndColor, &V::EndColor)
                                     .Default(0x00FFFF)
                                     .Prop(QStringLiteral("StartColor"), TypeInfoTColor(), &V::StartColor, &V::StartColor)
                                     .Default(clWhite)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(false)
                                     .Take());
    return Info;
}

void TTeeGradient::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// The font takes its own colour and height instead of the defaults of TTeeFont, and the frame pen
// exists from the start but is invisible, so showing a frame only takes switching its Visible on.
TChartTitle::TChartTitle(TPersistent *AOwner)
    : FOwner(AOwner)
    , FBrush(std::make_unique<TChartBrush>(this, clWhite, bsClear))
    , FFont(std::make_unique<TTeeFont>(this, 0x800000, -13)) // navy
    , FFrame(std::make_unique<TChartPen>(this, clBlack, psSolid, 1, false))
    , FText(std::make_unique<TStringList>())
{
}

// Defined here because unique_ptr needs the complete classes of the parts in order to delete them.
// The same holds for the other defaulted destructors below.
TChartTitle::~TChartTitle() = default;

const TClassInfo &TChartTitle::StaticClassInfo()
{
    using V = TChartTitle;
    // A Default only says which value need not be stored; it sets nothing. It must therefore equal
    // the value a newly constructed title has, or an unstored property would come back different.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TChartTitle"))
                                     .Prop(QStringLiteral("AdjustFrame"), &V::AdjustFrame, &V::AdjustFrame)
                                     .Default(true)
                                     .Prop(QStringLiteral("Alignment"), &V::Alignment, &V::Alignment)
                                     .Default(taCenter)
                                     .Prop(QStringLiteral("Brush"), &V::Brush, SubObjectSetter<&V::Brush>)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::Color)
                                     .Default(clNone)
                                     .Prop(QStringLiteral("Font"), &V::Font, SubObjectSetter<&V::Font>)
                                     .Prop(QStringLiteral("Frame"), &V::Frame, SubObjectSetter<&V::Frame>)
                                     .Prop(QStringLiteral("Text"), &V::Text, SubObjectSetter<&V::Text>)
                                     .Prop(QStringLiteral("Transparent"), &V::Transparent, &V::Transparent)
                                     .Default(true)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TChartTitle::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// Builds a separate list on each call, so changing the result does not touch the title. A title
// without text gives an empty list.
QStringList TChartTitle::Lines() const
{
    QStringList lines;
    for (int i = 0; i < FText->Count(); ++i)
        lines.append(FText->Strings(i));
    return lines;
}

// The colour is written twice: Color is the current value, and FDefColor remembers what this wall
// started with. Walls can be created with different colours, so the table has a stored test for
// Color where Size and Visible have constants.
TChartWall::TChartWall(TPersistent *AOwner, TColor DefaultColor)
    : Color(DefaultColor)
    , FOwner(AOwner)
    , FDefColor(DefaultColor)
    , FBrush(std::make_unique<TChartBrush>(this))
    , FPen(std::make_unique<TChartPen>(this))
{
}

TChartWall::~TChartWall() = default;

const TClassInfo &TChartWall::StaticClassInfo()
{
    using V = TChartWall;
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TChartWall"))
                                     .Prop(QStringLiteral("Brush"), &V::Brush, SubObjectSetter<&V::Brush>)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::Color)
                                     .Stored(&V::IsColorStored)
                                     .Prop(QStringLiteral("Dark3D"), &V::Dark3D, &V::Dark3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("Pen"), &V::Pen, SubObjectSetter<&V::Pen>)
                                     .Prop(QStringLiteral("Size"), &V::Size, &V::Size)
                                     .Default(0)
                                     .Prop(QStringLiteral("Transparent"), &V::Transparent, &V::Transparent)
                                     .Default(false)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TChartWall::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

const TClassInfo &TView3DOptions::StaticClassInfo()
{
    using V = TView3DOptions;
    // Every option here has one default for all charts. A view left at Rotation 345 need not store
    // it, while one turned to 300 must. Changing a number here without the matching initial value
    // of the field would alter views that were saved with the old default.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TView3DOptions"))
                                     .Prop(QStringLiteral("Elevation"), &V::Elevation, &V::Elevation)
                                     .Default(345)
                                     .Prop(QStringLiteral("HorizOffset"), &V::HorizOffset, &V::HorizOffset)
                                     .Default(0)
                                     .Prop(QStringLiteral("Orthogonal"), &V::Orthogonal, &V::Orthogonal)
                                     .Default(true)
                                     .Prop(QStringLiteral("Perspective"), &V::Perspective, &V::Perspective)
                                     .Default(15)
                                     .Prop(QStringLiteral("Rotation"), &V::Rotation, &V::Rotation)
                                     .Default(345)
                                     .Prop(QStringLiteral("VertOffset"), &V::VertOffset, &V::VertOffset)
                                     .Default(0)
                                     .Prop(QStringLiteral("Zoom"), &V::Zoom, &V::Zoom)
                                     .Default(100)
                                     .Prop(QStringLiteral("ZoomText"), &V::ZoomText, &V::ZoomText)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TView3DOptions::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// ---- axes -----------------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TPersistent *AOwner, int DefaultAngle)
    : Angle(DefaultAngle)
    , FOwner(AOwner)
    , FDefAngle(DefaultAngle)
    , FFont(std::make_unique<TTeeFont>(this))
{
}

TChartAxisTitle::~TChartAxisTitle() = default;

const TClassInfo &TChartAxisTitle::StaticClassInfo()
{
    using V = TChartAxisTitle;
    // The angle is tested on the object because its default depends on the axis that owns the
    // title; a constant would be right for only some of the axes.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TChartAxisTitle"))
                                     .Prop(QStringLiteral("Angle"), &V::Angle, &V::Angle)
                                     .Stored(&V::IsAngleStored)
                                     .Prop(QStringLiteral("Caption"), &V::Caption, &V::Caption)
                                     .Prop(QStringLiteral("Font"), &V::Font, SubObjectSetter<&V::Font>)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TChartAxisTitle::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// The title's default angle follows from the two flags. A horizontal axis gets 0 on either side, a
// vertical one gets 90, and a vertical one on the other side gets 270. The flags must be settled
// here, since the title keeps the angle as its own default.
TChartAxis::TChartAxis(TPersistent *AOwner, bool Horizontal, bool OtherSide)
    : FOwner(AOwner)
    , FHorizontal(Horizontal)
    , FOtherSide(OtherSide)
    , FAxis(std::make_unique<TChartPen>(this, clBlack, psSolid, 2))
    , FGrid(std::make_unique<TChartPen>(this, 0x808080, psDot)) // grey
    , FLabelsFont(std::make_unique<TTeeFont>(this))
    , FMinorTicks(std::make_unique<TChartPen>(this, 0x808080))
    , FTicks(std::make_unique<TChartPen>(this, 0x808080))
    , FTicksInner(std::make_unique<TChartPen>(this, 0x808080))
    , FTitle(std::make_unique<TChartAxisTitle>(this, Horizontal ? 0 : (OtherSide ? 270 : 90)))
{
}

TChartAxis::~TChartAxis() = default;

const TClassInfo &TChartAxis::StaticClassInfo()
{
    using V = TChartAxis;
    // The automatic flags and the limits are independent plain fields, so writing Minimum or
    // Maximum through the table does not clear Automatic. A copied axis keeps a fixed range
    // because the flags and the limits are both copied, in whatever order.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TChartAxis"))
                                     .Prop(QStringLiteral("Automatic"), &V::Automatic, &V::Automatic)
                                     .Default(true)
                                     .Prop(QStringLiteral("AutomaticMaximum"), &V::AutomaticMaximum, &V::AutomaticMaximum)
                                     .Default(true)
                                     .Prop(QStringLiteral("AutomaticMinimum"), &V::AutomaticMinimum, &V::AutomaticMinimum)
                                     .Default(true)
                                     .Prop(QStringLiteral("Axis"), &V::Axis, SubObjectSetter<&V::Axis>)
                                     .Prop(QStringLiteral("AxisValuesFormat"), &V::AxisValuesFormat, &V::AxisValuesFormat)
                                     .Stored(&V::IsFormatStored)
                                     .Prop(QStringLiteral("DateTimeFormat"), &V::DateTimeFormat, &V::DateTimeFormat)
                                     .Prop(QStringLiteral("Grid"), &V::Grid, SubObjectSetter<&V::Grid>)
                                     .Prop(QStringLiteral("Increment"), &V::Increment, &V::Increment)
                                     .Prop(QStringLiteral("Inverted"), &V::Inverted, &V::Inverted)
                                     .Default(false)
                                     .Prop(QStringLiteral("Labels"), &V::Labels, &V::Labels)
                                     .Default(true)
                                     .Prop(QStringLiteral("LabelsAngle"), &V::LabelsAngle, &V::LabelsAngle)
                                     .Default(0)
                                     .Prop(QStringLiteral("LabelsFont"), &V::LabelsFont, SubObjectSetter<&V::LabelsFont>)
                                     .Prop(QStringLiteral("LabelsOnAxis"), &V::LabelsOnAxis, &V::LabelsOnAxis)
                                     .Default(true)
                                     .Prop(QStringLiteral("LabelsSeparation"), &V::LabelsSeparation, &V::LabelsSeparation)
                                     .Default(10)
                                     .Prop(QStringLiteral("LabelStyle"), &V::LabelStyle, &V::LabelStyle)
                                     .Default(talAuto)
                                     .Prop(QStringLiteral("Logarithmic"), &V::Logarithmic, &V::Logarithmic)
                                     .Default(false)
                                     .Prop(QStringLiteral("Maximum"), &V::Maximum, &V::Maximum)
                                     .Prop(QStringLiteral("Minimum"), &V::Minimum, &V::Minimum)
                                     .Prop(QStringLiteral("MinorTickCount"), &V::MinorTickCount, &V::MinorTickCount)
                                     .Default(3)
                                     .Prop(QStringLiteral("MinorTickLength"), &V::MinorTickLength, &V::MinorTickLength)
                                     .Default(2)
                                     .Prop(QStringLiteral("MinorTicks"), &V::MinorTicks, SubObjectSetter<&V::MinorTicks>)
                                     .Prop(QStringLiteral("TickInnerLength"), &V::TickInnerLength, &V::TickInnerLength)
                                     .Default(0)
                                     .Prop(QStringLiteral("TickLength"), &V::TickLength, &V::TickLength)
                                     .Default(4)
                                     .Prop(QStringLiteral("Ticks"), &V::Ticks, SubObjectSetter<&V::Ticks>)
                                     .Prop(QStringLiteral("TicksInner"), &V::TicksInner, SubObjectSetter<&V::TicksInner>)
                                     .Prop(QStringLiteral("Title"), &V::Title, SubObjectSetter<&V::Title>)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(true)
                                     .Take());
    return Info;
}

void TChartAxis::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

void TChartAxis::SetMinMax(double AMin, double AMax)
{
    // All three flags are cleared together, so none of them still marks an end of the range as
    // automatic once fixed limits are set.
    Automatic = false;
    AutomaticMinimum = false;
    AutomaticMaximum = false;
    // The limits may come in either order: SetMinMax(10, 2) gives Minimum 2 and Maximum 10. Equal
    // arguments are kept as a range of zero width. This does not touch Inverted, so swapped
    // arguments do not turn the axis round.
    Minimum = std::min(AMin, AMax);
    Maximum = std::max(AMin, AMax);
}

// ---- legend, marks, pointer -----------------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TPersistent *AOwner)
    : FOwner(AOwner)
    , FFont(std::make_unique<TTeeFont>(this))
    , FFrame(std::make_unique<TChartPen>(this))
{
}

TCustomChartLegend::~TCustomChartLegend() = default;

const TClassInfo &TCustomChartLegend::StaticClassInfo()
{
    using V = TCustomChartLegend;
    // The whole legend is published at this level, so a derived legend gets these properties and
    // their defaults without repeating them.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TCustomChartLegend"))
                                     .Prop(QStringLiteral("Alignment"), &V::Alignment, &V::Alignment)
                                     .Default(laRight)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::Color)
                                     .Default(clWhite)
                                     .Prop(QStringLiteral("ColorWidth"), &V::ColorWidth, &V::ColorWidth)
                                     .Default(30)
                                     .Prop(QStringLiteral("Font"), &V::Font, SubObjectSetter<&V::Font>)
                                     .Prop(QStringLiteral("Frame"), &V::Frame, SubObjectSetter<&V::Frame>)
                                     .Prop(QStringLiteral("Inverted"), &V::Inverted, &V::Inverted)
                                     .Default(false)
                                     .Prop(QStringLiteral("LegendStyle"), &V::LegendStyle, &V::LegendStyle)
                                     .Default(lsAuto)
                                     .Prop(QStringLiteral("MaxNumRows"), &V::MaxNumRows, &V::MaxNumRows)
                                     .Default(10)
                                     .Prop(QStringLiteral("ResizeChart"), &V::ResizeChart, &V::ResizeChart)
                                     .Default(true)
                                     .Prop(QStringLiteral("ShadowColor"), TypeInfoTColor(), &V::ShadowColor, &V::ShadowColor)
                                     .Default(clBlack)
                                     .Prop(QStringLiteral("ShadowSize"), &V::ShadowSize, &V::ShadowSize)
                                     .Default(3)
                                     .Prop(QStringLiteral("TextStyle"), &V::TextStyle, &V::TextStyle)
                                     .Default(ltsLeftValue)
                                     .Prop(QStringLiteral("TopPos"), &V::TopPos, &V::TopPos)
                                     .Default(10)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(true)
                                     .Take());
    return Info;
}

// Serves derived legends too, because the table is looked up on the object and not on this class.
void TCustomChartLegend::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

const TClassInfo &TChartLegend::StaticClassInfo()
{
    // Adds no property of its own, only a class name of its own over the inherited table. The
    // distinct class still counts when copying: a TChartLegend accepts only a source that is a
    // TChartLegend or derived from it.
    static const TClassInfo Info(TClassBuilder<TChartLegend, TCustomChartLegend>(QStringLiteral("TChartLegend")).Take());
    return Info;
}

// The arrow pen is white where the frame pen keeps the usual pen defaults. Each pen remembers its
// own starting colour, so neither needs a special rule in the table below.
TSeriesMarks::TSeriesMarks(TPersistent *AOwner)
    : FOwner(AOwner)
    , FArrow(std::make_unique<TChartPen>(this, clWhite))
    , FFont(std::make_unique<TTeeFont>(this))
    , FFrame(std::make_unique<TChartPen>(this))
{
}

TSeriesMarks::~TSeriesMarks() = default;

const TClassInfo &TSeriesMarks::StaticClassInfo()
{
    using V = TSeriesMarks;
    // The back colour 0x80FFFF is a light yellow: blue 0x80, green 0xFF, red 0xFF. Marks are
    // hidden by default, unlike the title and the legend, so it is the visible ones that need the
    // property stored.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TSeriesMarks"))
                                     .Prop(QStringLiteral("Arrow"), &V::Arrow, SubObjectSetter<&V::Arrow>)
                                     .Prop(QStringLiteral("ArrowLength"), &V::ArrowLength, &V::ArrowLength)
                                     .Default(8)
                                     .Prop(QStringLiteral("BackColor"), TypeInfoTColor(), &V::BackColor, &V::BackColor)
                                     .Default(0x80FFFF)
                                     .Prop(QStringLiteral("Clip"), &V::Clip, &V::Clip)
                                     .Default(false)
                                     .Prop(QStringLiteral("Font"), &V::Font, SubObjectSetter<&V::Font>)
                                     .Prop(QStringLiteral("Frame"), &V::Frame, SubObjectSetter<&V::Frame>)
                                     .Prop(QStringLiteral("Style"), &V::Style, &V::Style)
                                     .Default(smsLabel)
                                     .Prop(QStringLiteral("Transparent"), &V::Transparent, &V::Transparent)
                                     .Default(false)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Default(false)
                                     .Take());
    return Info;
}

void TSeriesMarks::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// Whether points are shown at first is up to the caller. The choice goes both to Visible and to
// FDefVisible, so that the current state can later differ from the starting one.
TSeriesPointer::TSeriesPointer(TPersistent *AOwner, bool DefaultVisible)
    : Visible(DefaultVisible)
    , FOwner(AOwner)
    , FDefVisible(DefaultVisible)
    , FBrush(std::make_unique<TChartBrush>(this, clTeeColor))
    , FPen(std::make_unique<TChartPen>(this))
{
}

TSeriesPointer::~TSeriesPointer() = default;

const TClassInfo &TSeriesPointer::StaticClassInfo()
{
    using V = TSeriesPointer;
    // Visible has a stored test and no constant, because pointers created with different starting
    // states share this one table.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TSeriesPointer"))
                                     .Prop(QStringLiteral("Brush"), &V::Brush, SubObjectSetter<&V::Brush>)
                                     .Prop(QStringLiteral("Draw3D"), &V::Draw3D, &V::Draw3D)
                                     .Default(true)
                                     .Prop(QStringLiteral("HorizSize"), &V::HorizSize, &V::HorizSize)
                                     .Default(4)
                                     .Prop(QStringLiteral("InflateMargins"), &V::InflateMargins, &V::InflateMargins)
                                     .Default(true)
                                     .Prop(QStringLiteral("Pen"), &V::Pen, SubObjectSetter<&V::Pen>)
                                     .Prop(QStringLiteral("Style"), &V::Style, &V::Style)
                                     .Default(psRectangle)
                                     .Prop(QStringLiteral("VertSize"), &V::VertSize, &V::VertSize)
                                     .Default(4)
                                     .Prop(QStringLiteral("Visible"), &V::Visible, &V::Visible)
                                     .Stored(&V::IsVisibleStored)
                                     .Take());
    return Info;
}

void TSeriesPointer::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

// ---- TChartValueList ------------------------------------------------------------------------

TChartValueList::TChartValueList(TPersistent *AOwner, const QString &DefaultName, TChartListOrder DefaultOrder)
    : Name(DefaultName)
    , Order(DefaultOrder)
    , FOwner(AOwner)
    , FDefName(DefaultName)
    , FDefOrder(DefaultOrder)
{
}

const TClassInfo &TChartValueList::StaticClassInfo()
{
    using V = TChartValueList;
    // Name and order start with what the owner passes in, so both are tested on the object. The
    // numbers themselves are not in this table, which has consequences for Assign.
    static const TClassInfo Info(TClassBuilder<V, TPersistent>(QStringLiteral("TChartValueList"))
                                     .Prop(QStringLiteral("DateTime"), &V::DateTime, &V::DateTime)
                                     .Default(false)
                                     .Prop(QStringLiteral("Name"), &V::Name, &V::Name)
                                     .Stored(&V::IsNameStored)
                                     .Prop(QStringLiteral("Order"), &V::Order, &V::Order)
                                     .NoDefault()
                                     .Stored(&V::IsOrderStored)
                                     .Prop(QStringLiteral("ValueSource"), &V::ValueSource, &V::ValueSource)
                                     .Take());
    return Info;
}

// Copies the settings of the list but not its numbers: FValues is not published, so the
// destination keeps the values it already holds.
void TChartValueList::Assign(const TPersistent *Source)
{
    AssignChartParts(*this, Source);
}

double TChartValueList::MinValue() const
{
    // The empty case must be caught first, as min_element would return the end iterator, which may
    // not be read. The resulting 0 cannot be told from a real minimum of 0, so a caller who cares
    // must check for values itself. Nothing is cached; each call scans the whole list, and {3, -2,
    // 5} gives -2.
    return FValues.empty() ? 0 : *std::min_element(FValues.begin(), FValues.end());
}

double TChartValueList::MaxValue() const
{
    // An empty list gives 0 here as well, which is larger than the maximum of an all-negative
    // list: {-4, -1} gives -1.
    return FValues.empty() ? 0 : *std::max_element(FValues.begin(), FValues.end());
}

double TChartValueList::Total() const
{
    // The start value must be 0.0 and not 0, because accumulate sums in the type of its start
    // value. With an int, {0.5, 0.5} would add up to 0 instead of 1. An empty list gives 0.
    return std::accumulate(FValues.begin(), FValues.end(), 0.0);
}
