/*
 * Implements format and highlight collection items, together with helpers that let a fill change
 * its kind behind one owning pointer. A highlight's fill setters and its Assign all pass through
 * these helpers: the fill object is replaced only when the kind differs, and then the values are
 * copied in. Each class describes its properties in a record built on first use, and the
 * collections hand their item's record to TCollection.
 */
#include "qvxClass_formats.h"

#include "TypInfo_Builder.h"

// ---------------------------------------------------------------------------------------------
// fills that change their kind

void qvxSetFillType(std::unique_ptr<TqvxCustomFill> &Fill, TqvxFillType Value)
{
    // Keeps the present object, and with it its settings, when the kind is already right.
    if (Fill && GetFillTypeOf(Fill.get()) == Value)
        return;
    // The new fill starts with its own initial values, and the old one is destroyed, so pointers
    // taken from it earlier are no longer valid. If no fill is created, the old one stays.
    if (std::unique_ptr<TqvxCustomFill> fill = CreateFill(Value))
        Fill = std::move(fill);
}

void qvxAssignFill(std::unique_ptr<TqvxCustomFill> &Fill, const TqvxCustomFill *Source)
{
    // A null source leaves the fill as it is.
    if (!Source)
        return;
    // The kind comes first so that the copy meets a matching object: a gradient assigned over a
    // brush first replaces the brush with a new gradient, then fills that in.
    qvxSetFillType(Fill, GetFillTypeOf(Source));
    Fill->Assign(Source);
}

// One colour to stand for a fill: the back colour of a brush, or the colour a gradient reports.
// Other kinds, and a null fill, give clNone.
TColor qvxFillColor(const TqvxCustomFill *Fill)
{
    if (const auto *brush = dynamic_cast<const TqvxBrushFill *>(Fill))
        return brush->BackColor();
    if (const auto *gradient = dynamic_cast<const TqvxGradientFill *>(Fill))
        return gradient->GetColor();
    return clNone;
}

// ---------------------------------------------------------------------------------------------
// TqvxFormat

TqvxFormat::TqvxFormat(TCollection *ACollection) : TCollectionItem(ACollection)
{
}

void TqvxFormat::Assign(const TPersistent *Source)
{
    // Anything that is not a format goes to the base class to deal with.
    if (const auto *f = dynamic_cast<const TqvxFormat *>(Source)) {
        FDecimalSeparator = f->FDecimalSeparator;
        FThousandSeparator = f->FThousandSeparator;
        FFormatStr = f->FFormatStr;
        FKind = f->FKind;
        return;
    }
    TCollectionItem::Assign(Source);
}

const TClassInfo &TqvxFormat::StaticClassInfo()
{
    // Default belongs to the property named just before it, here Kind alone.
    static const TClassInfo Info(
        TClassBuilder<TqvxFormat, TCollectionItem>(QStringLiteral("TqvxFormat"))
            .Prop(QStringLiteral("DecimalSeparator"), &TqvxFormat::DecimalSeparator, &TqvxFormat::SetDecimalSeparator)
            .Prop(QStringLiteral("ThousandSeparator"), &TqvxFormat::ThousandSeparator,
                  &TqvxFormat::SetThousandSeparator)
            .Prop(QStringLiteral("FormatStr"), &TqvxFormat::FormatStr, &TqvxFormat::SetFormatStr)
            .Prop(QStringLiteral("Kind"), &TqvxFormat::Kind, &TqvxFormat::SetKind)
            .Default(fkText)
            .Take());
    return Info;
}

// The item's class record tells the collection what its items are.
TqvxFormatCollection::TqvxFormatCollection() : TCollection(TqvxFormat::StaticClassInfo())
{
}

const TClassInfo &TqvxFormatCollection::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxFormatCollection, TCollection>(QStringLiteral("TqvxFormatCollection")).Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxHighlight

TqvxHighlight::TqvxHighlight(TCollection *ACollection)
    : TCollectionItem(ACollection)
    , FFont(std::make_unique<TFont>())
    , FFill(std::make_unique<TqvxBrushFill>())
    , FFrame(std::make_unique<TqvxFrame>())
{
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(10);
    FFont->SetColor(255); // clRed
}

TqvxHighlight::~TqvxHighlight() = default;

void TqvxHighlight::Assign(const TPersistent *Source)
{
    const auto *h = dynamic_cast<const TqvxHighlight *>(Source);
    if (!h) {
        TCollectionItem::Assign(Source);
        return;
    }
    FApplyFont = h->FApplyFont;
    FApplyFill = h->FApplyFill;
    FApplyFrame = h->FApplyFrame;
    // Font, fill and frame are copied by value into objects this highlight owns, so the two
    // highlights share nothing afterwards. The fill goes through the helper because its kind may
    // differ.
    FFont->Assign(h->FFont.get());
    qvxAssignFill(FFill, h->FFill.get());
    FFrame->Assign(h->FFrame.get());
    FCondition = h->FCondition;
    FVisible = h->FVisible;
}

// Looks at brush fills only; unlike qvxFillColor, it gives clNone for a gradient.
TColor TqvxHighlight::Color() const
{
    if (const auto *brush = dynamic_cast<const TqvxBrushFill *>(FFill.get()))
        return brush->BackColor();
    return clNone;
}

// Does nothing while the fill is not a brush; the kind is not changed to make room for the colour.
void TqvxHighlight::SetColor(TColor Value)
{
    if (auto *brush = dynamic_cast<TqvxBrushFill *>(FFill.get()))
        brush->SetBackColor(Value);
}

void TqvxHighlight::SetFillType(TqvxFillType Value)
{
    qvxSetFillType(FFill, Value);
}

// Value is copied, not taken over: the caller keeps its object, and null changes nothing.
void TqvxHighlight::SetFill(TqvxCustomFill *Value)
{
    qvxAssignFill(FFill, Value);
}

const TClassInfo &TqvxHighlight::StaticClassInfo()
{
    // Active and Color can be read from a template but are marked as not stored; a brush's colour
    // is saved with Fill. The default given for FillType matches the brush made in the
    // constructor, and the two must stay in step, since a value equal to its default is not
    // written.
    static const TClassInfo Info(
        TClassBuilder<TqvxHighlight, TCollectionItem>(QStringLiteral("TqvxHighlight"))
            .Prop(QStringLiteral("Active"), &TqvxHighlight::Active, &TqvxHighlight::SetActive)
            .Default(false)
            .Stored(false)
            .Prop(QStringLiteral("ApplyFont"), &TqvxHighlight::ApplyFont, &TqvxHighlight::SetApplyFont)
            .Default(true)
            .Prop(QStringLiteral("ApplyFill"), &TqvxHighlight::ApplyFill, &TqvxHighlight::SetApplyFill)
            .Default(true)
            .Prop(QStringLiteral("ApplyFrame"), &TqvxHighlight::ApplyFrame, &TqvxHighlight::SetApplyFrame)
            .Default(false)
            .Prop(QStringLiteral("Font"), &TqvxHighlight::Font, &TqvxHighlight::SetFont)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxHighlight::Color, &TqvxHighlight::SetColor)
            .Default(clNone)
            .Stored(false)
            .Prop(QStringLiteral("Condition"), &TqvxHighlight::Condition, &TqvxHighlight::SetCondition)
            .Prop(QStringLiteral("FillType"), &TqvxHighlight::FillType, &TqvxHighlight::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &TqvxHighlight::Fill, &TqvxHighlight::SetFill)
            .Prop(QStringLiteral("Frame"), &TqvxHighlight::Frame, &TqvxHighlight::SetFrame)
            .Prop(QStringLiteral("Visible"), &TqvxHighlight::Visible, &TqvxHighlight::SetVisible)
            .Default(true)
            .Take());
    return Info;
}

TqvxHighlightCollection::TqvxHighlightCollection() : TCollection(TqvxHighlight::StaticClassInfo())
{
}

const TClassInfo &TqvxHighlightCollection::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxHighlightCollection, TCollection>(QStringLiteral("TqvxHighlightCollection")).Take());
    return Info;
}
