// Frames, fills and hyperlinks: values, copies, descriptions and difference texts. Their drawing
// is in qvxClass_framesdraw.cpp.
#include "qvxClass_frames.h"

#include "ClassRegistry.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"
#include "qvxClassCast.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"

#include <optional>


// ---------------------------------------------------------------------------------------------
// TqvxFrameLine

TqvxFrameLine::TqvxFrameLine(TqvxFrame *AFrame) : FFrame(AFrame)
{
}

// The line belongs to the frame whose pointer it was built with. The pointer is not owning, and it
// is null for the stand-alone default line that Diff makes.
TPersistent *TqvxFrameLine::GetOwner() const
{
    return FFrame;
}

// Copies the three look values and leaves FFrame alone, so a line copied from another frame still
// belongs to its own frame and is compared with that one afterwards. A null source or one of
// another class goes on to the base class.
void TqvxFrameLine::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxFrameLine::StaticClassInfo())) {
        const auto *line = static_cast<const TqvxFrameLine *>(Source);
        FColor = line->FColor;
        FStyle = line->FStyle;
        FWidth = line->FWidth;
        return;
    }
    TPersistent::Assign(Source);
}

// A side's colour needs storing when it departs from the frame's, because TqvxFrame::SetColor
// hands the frame's colour to the four sides. With a frame colour of 255, a side of 255 is left
// out and a side of 0 is stored. A line without a frame has nothing to inherit from, so its value
// counts as stored.
bool TqvxFrameLine::IsColorStored() const
{
    return !FFrame || FColor != FFrame->Color();
}

// The same rule for the style: a side equal to the frame's style is recovered through
// TqvxFrame::SetStyle.
bool TqvxFrameLine::IsStyleStored() const
{
    return !FFrame || FStyle != FFrame->Style();
}

// The same rule for the width, with the two floating-point values compared through FloatsDiffer
// instead of directly.
bool TqvxFrameLine::IsWidthStored() const
{
    return !FFrame || FloatsDiffer(FWidth, FFrame->Width());
}

// Each value is judged on its own, so a frame-wide colour change does not affect how style and
// width are compared. The result is empty when nothing has to be written, and the caller can
// append it as it is.
QString TqvxFrameLine::Diff(const TqvxFrameLine *ALine, const QString &LineName, bool ColorChanged,
                            bool StyleChanged, bool WidthChanged) const
{
    QString result;
    // The defaults are made only when there is nothing to compare with: a frame compares each
    // line with its original's line.
    std::optional<TqvxFrameLine> defaults;
    if (!ALine)
        ALine = &defaults.emplace(nullptr);
    // Once the frame's colour has changed, its new value reaches the sides by itself, so the
    // original side no longer matters. Say the frame goes from 0 to 255, the left side is 255 and
    // the top side is still 0: the left side writes nothing, while the top side writes 0 although
    // it equals its original, since it would otherwise take 255.
    const bool colorDiffers = ColorChanged ? (FFrame && FColor != FFrame->Color()) : FColor != ALine->FColor;
    if (colorDiffers)
        result += DiffItem(LineName + QLatin1String(".Color"), QString::number(FColor));
    const bool styleDiffers = StyleChanged ? (FFrame && FStyle != FFrame->Style()) : FStyle != ALine->FStyle;
    // The style is written as its position in the enumeration, fsDot as 2, so reordering
    // TqvxFrameStyle would change the meaning of texts already written.
    if (styleDiffers)
        result += DiffItem(LineName + QLatin1String(".Style"), QString::number(int(FStyle)));
    // A changed frame width is again the reference for the side. Without a frame and with
    // WidthChanged set there is no reference, and nothing is written.
    const bool widthDiffers = WidthChanged ? (FFrame && FWidth != FFrame->Width()) : FloatsDiffer(FWidth, ALine->FWidth);
    if (widthDiffers)
        result += DiffItem(LineName + QLatin1String(".Width"), FloatToStr(FWidth));
    return result;
}

// The description is built on the first call and then shared, so its address can identify the
// class. Each Stored test belongs to the property named just before it, so a new property must not
// be put between the two.
const TClassInfo &TqvxFrameLine::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxFrameLine, TPersistent>(QStringLiteral("TqvxFrameLine"))
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxFrameLine::Color,
                                           &TqvxFrameLine::SetColor)
                                     .Stored(&TqvxFrameLine::IsColorStored)
                                     .Prop(QStringLiteral("Style"), &TqvxFrameLine::Style,
                                           &TqvxFrameLine::SetStyle)
                                     .Stored(&TqvxFrameLine::IsStyleStored)
                                     .Prop(QStringLiteral("Width"), &TqvxFrameLine::Width, &TqvxFrameLine::SetWidth)
                                     .Stored(&TqvxFrameLine::IsWidthStored)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxFrame

TqvxFrame::TqvxFrame()
    : FLeftLine(std::make_unique<TqvxFrameLine>(this))
    , FTopLine(std::make_unique<TqvxFrameLine>(this))
    , FRightLine(std::make_unique<TqvxFrameLine>(this))
    , FBottomLine(std::make_unique<TqvxFrameLine>(this))
{
}

// The frame owns its four lines and they go with it. A pointer obtained from LeftLine() and its
// siblings must not be used after the frame is gone.
TqvxFrame::~TqvxFrame() = default;

// Overwrites the colour of the four sides as well, even when Value equals the frame's present
// colour. Code that gives a side its own colour must therefore set the frame first and the side
// afterwards.
void TqvxFrame::SetColor(TColor Value)
{
    FColor = Value;
    for (TqvxFrameLine *line : {FLeftLine.get(), FTopLine.get(), FRightLine.get(), FBottomLine.get()})
        line->SetColor(Value);
}

// Sides take the new style under the same order rule: a dotted left side set before this call is
// lost.
void TqvxFrame::SetStyle(TqvxFrameStyle Value)
{
    FStyle = Value;
    for (TqvxFrameLine *line : {FLeftLine.get(), FTopLine.get(), FRightLine.get(), FBottomLine.get()})
        line->SetStyle(Value);
}

// With a frame width of 1 and a right side of 3, SetWidth(1) brings the right side back to 1.
void TqvxFrame::SetWidth(Extended Value)
{
    FWidth = Value;
    for (TqvxFrameLine *line : {FLeftLine.get(), FTopLine.get(), FRightLine.get(), FBottomLine.get()})
        line->SetWidth(Value);
}

// Works on the fields and then copies side by side, so sides that differ from the source frame
// keep their differences. The line objects are kept and just receive values, which leaves pointers
// to them valid and their owner unchanged.
void TqvxFrame::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxFrame::StaticClassInfo())) {
        const auto *frame = static_cast<const TqvxFrame *>(Source);
        FColor = frame->FColor;
        FDropShadow = frame->FDropShadow;
        FShadowColor = frame->FShadowColor;
        FShadowWidth = frame->FShadowWidth;
        FStyle = frame->FStyle;
        FTyp = frame->FTyp;
        FWidth = frame->FWidth;
        FLeftLine->Assign(frame->FLeftLine.get());
        FTopLine->Assign(frame->FTopLine.get());
        FRightLine->Assign(frame->FRightLine.get());
        FBottomLine->Assign(frame->FBottomLine.get());
        return;
    }
    TPersistent::Assign(Source);
}

// Collects the frame's own differences first and the sides' last. The order matches the setters: a
// frame-wide value applied after a side's value would wipe it out.
QString TqvxFrame::Diff(const TqvxFrame *AFrame) const
{
    // The defaults are made only when there is nothing to compare with: every written object
    // compares its frame with its original's.
    std::optional<TqvxFrame> defaults;
    // The default frame builds its own four default lines, so the side comparisons below have a
    // partner in this case too.
    if (!AFrame)
        AFrame = &defaults.emplace();
    QString result;
    // The three changed flags are kept because each side needs them later to choose between its
    // original and the frame as its reference.
    const bool colorChanged = FColor != AFrame->FColor;
    if (colorChanged)
        result += DiffItem(QStringLiteral("Frame.Color"), QString::number(FColor));
    if (FDropShadow != AFrame->FDropShadow)
        result += DiffItem(QStringLiteral("Frame.DropShadow"), DiffBool(FDropShadow));
    if (FShadowColor != AFrame->FShadowColor)
        result += DiffItem(QStringLiteral("Frame.ShadowColor"), QString::number(FShadowColor));
    if (FloatsDiffer(FShadowWidth, AFrame->FShadowWidth))
        result += DiffItem(QStringLiteral("Frame.ShadowWidth"), FloatToStr(FShadowWidth));
    const bool styleChanged = FStyle != AFrame->FStyle;
    if (styleChanged)
        result += DiffItem(QStringLiteral("Frame.Style"), QString::number(int(FStyle)));
    // The set of visible sides is written as one integer, so a change to a single side writes the
    // whole set again.
    if (FTyp != AFrame->FTyp)
        result += DiffItem(QStringLiteral("Frame.Typ"), QString::number(FTyp.ToInt()));
    const bool widthChanged = FloatsDiffer(FWidth, AFrame->FWidth);
    if (widthChanged)
        result += DiffItem(QStringLiteral("Frame.Width"), FloatToStr(FWidth));
    // Sides are compared even when the frame itself is unchanged, so a single recoloured side is
    // still found. Each side meets its counterpart, left with left, and the prefix given here
    // becomes the start of its attribute names.
    result += FLeftLine->Diff(AFrame->FLeftLine.get(), QStringLiteral("Frame.LeftLine"), colorChanged, styleChanged,
                              widthChanged);
    result += FTopLine->Diff(AFrame->FTopLine.get(), QStringLiteral("Frame.TopLine"), colorChanged, styleChanged,
                             widthChanged);
    result += FRightLine->Diff(AFrame->FRightLine.get(), QStringLiteral("Frame.RightLine"), colorChanged,
                               styleChanged, widthChanged);
    result += FBottomLine->Diff(AFrame->FBottomLine.get(), QStringLiteral("Frame.BottomLine"), colorChanged,
                                styleChanged, widthChanged);
    return result;
}

// The values given to Default and the numbers in the Stored tests must equal the starting values
// of the fields. If the shadow width started at 5 while the test still said 4, a width of 4 would
// be left out and read back as 5. The four sides have no test here, since their own properties
// decide what is stored.
const TClassInfo &TqvxFrame::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxFrame, TPersistent>(QStringLiteral("TqvxFrame"))
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxFrame::Color, &TqvxFrame::SetColor)
            .Default(0)
            .Prop(QStringLiteral("DropShadow"), &TqvxFrame::DropShadow, &TqvxFrame::SetDropShadow)
            .Default(false)
            .Prop(QStringLiteral("ShadowColor"), TypeInfoTColor(), &TqvxFrame::ShadowColor, &TqvxFrame::SetShadowColor)
            .Default(0)
            .Prop(QStringLiteral("ShadowWidth"), &TqvxFrame::ShadowWidth, &TqvxFrame::SetShadowWidth)
            .Stored([](const TqvxFrame &f) { return f.ShadowWidth() != 4; })
            .Prop(QStringLiteral("Style"), &TqvxFrame::Style, &TqvxFrame::SetStyle)
            .Default(fsSolid)
            .Prop(QStringLiteral("Typ"), &TqvxFrame::Typ, &TqvxFrame::SetTyp)
            .Default(TqvxFrameTypes())
            .Prop(QStringLiteral("Width"), &TqvxFrame::Width, &TqvxFrame::SetWidth)
            .Stored([](const TqvxFrame &f) { return f.Width() != 1; })
            .Prop(QStringLiteral("LeftLine"), &TqvxFrame::LeftLine, &TqvxFrame::SetLeftLine)
            .Prop(QStringLiteral("TopLine"), &TqvxFrame::TopLine, &TqvxFrame::SetTopLine)
            .Prop(QStringLiteral("RightLine"), &TqvxFrame::RightLine, &TqvxFrame::SetRightLine)
            .Prop(QStringLiteral("BottomLine"), &TqvxFrame::BottomLine, &TqvxFrame::SetBottomLine)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// Fills

const TClassInfo &TqvxCustomFill::StaticClassInfo()
{
    // The common base has no properties of its own; the concrete fills name it as their parent and
    // add theirs.
    static const TClassInfo Info(TClassBuilder<TqvxCustomFill, TPersistent>(QStringLiteral("TqvxCustomFill")).Take());
    return Info;
}

// A source of another kind, or null, leaves this fill untouched and does not reach the base class.
// An object cannot change its class, so an owner that wants another kind of fill has to replace
// the object.
void TqvxBrushFill::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxBrushFill::StaticClassInfo())) {
        const auto *fill = static_cast<const TqvxBrushFill *>(Source);
        FBackColor = fill->FBackColor;
        FForeColor = fill->FForeColor;
        FStyle = fill->FStyle;
    }
}

QString TqvxBrushFill::Diff(const TqvxCustomFill *AFill, const QString &Add) const
{
    const auto *other = ClassCast<const TqvxBrushFill>(AFill);
    // Values are comparable between objects of exactly the same class; a descendant counts as
    // different. When same is false, other may be null, so the tests below must keep !same on the
    // left, where it stops the evaluation before other is read.
    const bool same = other && &other->ClassInfo() == &ClassInfo();
    QString result;
    // Against a gradient or a null fill, the three values are written in full, defaults included,
    // because nothing can be taken over from the other fill.
    if (!same || FBackColor != other->FBackColor)
        result += DiffItem(Add + QLatin1String(".BackColor"), QString::number(FBackColor));
    if (!same || FForeColor != other->FForeColor)
        result += DiffItem(Add + QLatin1String(".ForeColor"), QString::number(FForeColor));
    if (!same || FStyle != other->FStyle)
        result += DiffItem(Add + QLatin1String(".Style"), QString::number(int(FStyle)));
    return result;
}

// The defaults repeat the field starting values clNone, 0 and bsSolid, and must be changed
// together with them.
const TClassInfo &TqvxBrushFill::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxBrushFill, TqvxCustomFill>(QStringLiteral("TqvxBrushFill"))
            .Prop(QStringLiteral("BackColor"), TypeInfoTColor(), &TqvxBrushFill::BackColor, &TqvxBrushFill::SetBackColor)
            .Default(clNone)
            .Prop(QStringLiteral("ForeColor"), TypeInfoTColor(), &TqvxBrushFill::ForeColor, &TqvxBrushFill::SetForeColor)
            .Default(0)
            .Prop(QStringLiteral("Style"), &TqvxBrushFill::Style, &TqvxBrushFill::SetStyle)
            .Default(bsSolid)
            .Take());
    return Info;
}

// Like the brush, a gradient takes values from gradients and ignores the rest without a sign to
// the caller.
void TqvxGradientFill::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxGradientFill::StaticClassInfo())) {
        const auto *fill = static_cast<const TqvxGradientFill *>(Source);
        FStartColor = fill->FStartColor;
        FEndColor = fill->FEndColor;
        FGradientStyle = fill->FGradientStyle;
    }
}

QString TqvxGradientFill::Diff(const TqvxCustomFill *AFill, const QString &Add) const
{
    const auto *other = dynamic_cast<const TqvxGradientFill *>(AFill);
    // Against a gradient that differs in its end colour alone, one item is written; against a
    // brush or null, three.
    const bool same = other && &other->ClassInfo() == &ClassInfo();
    QString result;
    if (!same || FStartColor != other->FStartColor)
        result += DiffItem(Add + QLatin1String(".StartColor"), QString::number(FStartColor));
    if (!same || FEndColor != other->FEndColor)
        result += DiffItem(Add + QLatin1String(".EndColor"), QString::number(FEndColor));
    if (!same || FGradientStyle != other->FGradientStyle)
        result += DiffItem(Add + QLatin1String(".GradientStyle"), QString::number(int(FGradientStyle)));
    return result;
}

// White and 0 are left out of the template, so they have to stay the colours a new gradient starts
// with.
const TClassInfo &TqvxGradientFill::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxGradientFill, TqvxCustomFill>(QStringLiteral("TqvxGradientFill"))
                                     .Prop(QStringLiteral("StartColor"), TypeInfoTColor(), &TqvxGradientFill::StartColor,
                                           &TqvxGradientFill::SetStartColor)
                                     .Default(clWhite)
                                     .Prop(QStringLiteral("EndColor"), TypeInfoTColor(), &TqvxGradientFill::EndColor,
                                           &TqvxGradientFill::SetEndColor)
                                     .Default(0)
                                     .Prop(QStringLiteral("GradientStyle"), &TqvxGradientFill::GradientStyle, &TqvxGradientFill::SetGradientStyle)
                                     .Take());
    return Info;
}

// Copies the four settings from another glass fill. The light colour is not among them, as it
// follows from colour and blend.
void TqvxGlassFill::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxGlassFill::StaticClassInfo())) {
        const auto *fill = static_cast<const TqvxGlassFill *>(Source);
        FColor = fill->FColor;
        FBlend = fill->FBlend;
        FHatch = fill->FHatch;
        FOrientation = fill->FOrientation;
    }
}

QString TqvxGlassFill::Diff(const TqvxCustomFill *AFill, const QString &Add) const
{
    const auto *other = dynamic_cast<const TqvxGlassFill *>(AFill);
    // The exact class is required again, and the same guard keeps a null other from being read in
    // the four tests.
    const bool same = other && &other->ClassInfo() == &ClassInfo();
    QString result;
    if (!same || FColor != other->FColor)
        result += DiffItem(Add + QLatin1String(".Color"), QString::number(FColor));
    if (!same || FBlend != other->FBlend)
        result += DiffItem(Add + QLatin1String(".Blend"), FloatToStr(FBlend));
    if (!same || FHatch != other->FHatch)
        result += DiffItem(Add + QLatin1String(".Hatch"), DiffBool(FHatch));
    // The orientation goes out as its number, foVertical as 0 and foHorizontal as 1, which ties
    // the text to the order of the enumeration.
    if (!same || FOrientation != other->FOrientation)
        result += DiffItem(Add + QLatin1String(".Orientation"), QString::number(int(FOrientation)));
    return result;
}

const TClassInfo &TqvxGlassFill::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxGlassFill, TqvxCustomFill>(QStringLiteral("TqvxGlassFill"))
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxGlassFill::Color, &TqvxGlassFill::SetColor)
            .Default(8421504)
            .Prop(QStringLiteral("Blend"), &TqvxGlassFill::Blend, &TqvxGlassFill::SetBlend)
            .Prop(QStringLiteral("Hatch"), &TqvxGlassFill::Hatch, &TqvxGlassFill::SetHatch)
            .Default(false)
            .Prop(QStringLiteral("Orientation"), &TqvxGlassFill::Orientation,
                  &TqvxGlassFill::SetOrientation)
            .Default(foHorizontal)
            .Take());
    return Info;
}

// Gives the caller sole ownership of a fill with its starting values. A number outside the
// enumeration, such as 3 cast to the type, passes the switch and yields nullptr, so callers that
// convert numbers must test the result. A new kind needs a case here and a test in GetFillTypeOf.
std::unique_ptr<TqvxCustomFill> CreateFill(TqvxFillType FillType)
{
    switch (FillType) {
    case ftBrush: return std::make_unique<TqvxBrushFill>();
    case ftGradient: return std::make_unique<TqvxGradientFill>();
    case ftGlass: return std::make_unique<TqvxGlassFill>();
    }
    return nullptr;
}

// The reverse of CreateFill, with descendants counted as their base kind. Null and unknown classes
// are reported as ftBrush, so that answer alone does not prove that a brush object exists.
TqvxFillType GetFillTypeOf(const TqvxCustomFill *Fill)
{
    if (Fill && Fill->InheritsFrom(TqvxGradientFill::StaticClassInfo()))
        return ftGradient;
    if (Fill && Fill->InheritsFrom(TqvxGlassFill::StaticClassInfo()))
        return ftGlass;
    return ftBrush;
}

// ---------------------------------------------------------------------------------------------
// TqvxHyperlink

void TqvxHyperlink::Assign(const TPersistent *Source)
{
    // Copies the whole link, including the expression that Diff does not compare.
    if (Source && Source->InheritsFrom(TqvxHyperlink::StaticClassInfo())) {
        const auto *link = static_cast<const TqvxHyperlink *>(Source);
        FKind = link->FKind;
        FDetailReport = link->FDetailReport;
        FDetailPage = link->FDetailPage;
        FExpression = link->FExpression;
        FReportVariable = link->FReportVariable;
        FTabCaption = link->FTabCaption;
        FValue = link->FValue;
        FValuesSeparator = link->FValuesSeparator;
        return;
    }
    TPersistent::Assign(Source);
}

// Works without an original too, by comparing with a fresh link of kind hkURL, empty texts and a
// semicolon as separator. Expression takes no part, so two links that differ in it alone give an
// empty text.
QString TqvxHyperlink::Diff(const TqvxHyperlink *ALink, const QString &Add) const
{
    std::optional<TqvxHyperlink> defaults;
    if (!ALink)
        ALink = &defaults.emplace();
    QString result;
    // The raw texts are compared and just the written one is escaped, so escaping cannot cause a
    // difference by itself. A text that became empty is written as an empty value, which lets it
    // replace a filled original.
    auto text = [&](const char *Name, const QString &Value, const QString &Other) {
        // Every text is escaped: a quote or an ampersand in a link would otherwise end or break
        // the attribute on the prepared page.
        if (Value != Other)
            result += DiffItem(Add + QLatin1Char('.') + QLatin1String(Name), EscapeXmlText(Value));
    };
    // The kind is written by number, hkPageNumber as 2, so new kinds belong at the end of the
    // enumeration.
    if (FKind != ALink->FKind)
        result += DiffItem(Add + QLatin1String(".Kind"), QString::number(int(FKind)));
    text("DetailReport", FDetailReport, ALink->FDetailReport);
    text("DetailPage", FDetailPage, ALink->FDetailPage);
    text("ReportVariable", FReportVariable, ALink->FReportVariable);
    text("TabCaption", FTabCaption, ALink->FTabCaption);
    text("Value", FValue, ALink->FValue);
    text("ValuesSeparator", FValuesSeparator, ALink->FValuesSeparator);
    return result;
}

// Changes the report's variables and leaves the link as it is. Without a report or a variable list
// it does nothing and tells the caller nothing.
void TqvxHyperlink::AssignVariables(TqvxReport *aReport) const
{
    if (!aReport)
        return;
    TqvxVariables *variables = aReport->Variables();
    if (!variables)
        return;
    QStringList names;
    QStringList values;
    // The test for an empty separator must come first: QString::contains finds an empty string in
    // any text, and at(0) below would then read past the end.
    if (!FValuesSeparator.isEmpty() && FReportVariable.contains(FValuesSeparator)) {
        const QChar separator = FValuesSeparator.at(0);
        SplitValues(names, FReportVariable, separator);
        SplitValues(values, FValue, separator);
    } else {
        // With a single name, values stays empty as the sign that Value is not split. For the
        // variable A and the value 1;2, A receives the whole text 1;2.
        names.append(FReportVariable);
    }
    for (int i = 0; i < names.size(); ++i) {
        // Missing values are filled with the last one. The names A;B;C with the values 1;2 give
        // A=1 and B=2, and for C the index is min(2, 1) = 1, so C=2 as well. Surplus values are
        // ignored. The isEmpty test keeps the index from becoming -1, and the cast gives qMin two
        // operands of the same type.
        const QString value = values.isEmpty() ? FValue : values.at(qMin(i, int(values.size()) - 1));
        const int index = variables->IndexOf(names.at(i));
        // A name the report does not know is skipped and no variable is created. The value is
        // passed as text, even when it consists of digits.
        if (index >= 0)
            variables->Items(index)->SetValue(Variant(value));
    }
}

// An empty ValuesSeparator differs from the semicolon and is therefore stored. Were it left out,
// the link would come back with a semicolon and split lists that were meant as one name and one
// value.
const TClassInfo &TqvxHyperlink::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxHyperlink, TPersistent>(QStringLiteral("TqvxHyperlink"))
            .Prop(QStringLiteral("Kind"), &TqvxHyperlink::Kind, &TqvxHyperlink::SetKind)
            .Default(hkURL)
            .Prop(QStringLiteral("DetailReport"), &TqvxHyperlink::DetailReport, &TqvxHyperlink::SetDetailReport)
            .Prop(QStringLiteral("DetailPage"), &TqvxHyperlink::DetailPage, &TqvxHyperlink::SetDetailPage)
            .Prop(QStringLiteral("Expression"), &TqvxHyperlink::Expression, &TqvxHyperlink::SetExpression)
            .Prop(QStringLiteral("ReportVariable"), &TqvxHyperlink::ReportVariable, &TqvxHyperlink::SetReportVariable)
            .Prop(QStringLiteral("TabCaption"), &TqvxHyperlink::TabCaption, &TqvxHyperlink::SetTabCaption)
            .Prop(QStringLiteral("Value"), &TqvxHyperlink::Value, &TqvxHyperlink::SetValue)
            .Prop(QStringLiteral("ValuesSeparator"), &TqvxHyperlink::ValuesSeparator, &TqvxHyperlink::SetValuesSeparator)
            .Stored([](const TqvxHyperlink &h) { return h.ValuesSeparator() != QLatin1String(";"); })
            .Take());
    return Info;
}

// Taking the addresses also builds the descriptions that have not been used yet. They are function
// statics, so the pointers stay valid after the call.
void RegisterFrameClasses()
{
    RegisterClasses({&TqvxFrameLine::StaticClassInfo(), &TqvxFrame::StaticClassInfo(),
                     &TqvxCustomFill::StaticClassInfo(), &TqvxBrushFill::StaticClassInfo(),
                     &TqvxGradientFill::StaticClassInfo(), &TqvxGlassFill::StaticClassInfo(),
                     &TqvxHyperlink::StaticClassInfo()});
}

// The list must name the same classes as RegisterFrameClasses; a class added there and not here
// would stay registered.
void UnRegisterFrameClasses()
{
    UnRegisterClasses({&TqvxFrameLine::StaticClassInfo(), &TqvxFrame::StaticClassInfo(),
                       &TqvxCustomFill::StaticClassInfo(), &TqvxBrushFill::StaticClassInfo(),
                       &TqvxGradientFill::StaticClassInfo(), &TqvxGlassFill::StaticClassInfo(),
                       &TqvxHyperlink::StaticClassInfo()});
}
