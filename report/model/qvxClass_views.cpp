/*
 * Gives report objects their shared look, data binding, painting and print-time text expansion,
 * and adds the placeholder for a subreport page. Painting has a fixed order: SetupDrawArea stores
 * the canvas, scale and rounded device rectangle in members, which PaintFill and PaintFrameLines
 * then read. Printing puts GetData between BeforePrint and AfterPrint: the first saves the tag and
 * hyperlink value, GetData overwrites them with computed text, and the last puts them back. Frame,
 * fill and hyperlink are owned by the view; data set and subreport page are only referenced.
 */
#include "qvxClass_views.h"

#include "ClassRegistry.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"
#include "qvxClassCast.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"
#include "qvxXML.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Pieces of a hyperlink value or expression joined again by the separator character.
QString viewsJoin(const QStringList &Pieces, QChar Separator)
{
    return Pieces.join(Separator);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxView

TqvxView::TqvxView(TComponent *AOwner)
    : TqvxReportComponent(AOwner)
    , FFrame(std::make_unique<TqvxFrame>())
    , FFill(std::make_unique<TqvxBrushFill>())
    , FHyperlink(std::make_unique<TqvxHyperlink>())
{
    SetqvComponentStyle(qvComponentStyle() + TqvxComponentStyle{csDefaultDiff});
}

TqvxView::~TqvxView() = default;

// Printable has no field of its own: it is the vsPrint member of FVisibility, so preview and
// export visibility stay as they were.
void TqvxView::SetPrintable(bool Value)
{
    if (Value)
        FVisibility.Include(vsPrint);
    else
        FVisibility.Exclude(vsPrint);
}

// A change of type destroys the old fill, so a pointer taken from Fill() earlier dangles, and no
// settings are carried over. The same type keeps the existing object.
void TqvxView::SetFillType(TqvxFillType Value)
{
    if (Value == FillType() && FFill)
        return;
    // Built before the old one is released, so a type for which CreateFill gives nothing leaves
    // the current fill in place.
    std::unique_ptr<TqvxCustomFill> fill = CreateFill(Value);
    if (!fill)
        return;
    FFill = std::move(fill);
    if (TqvxReport *report = Report())
        if (TqvxCustomDesigner *designer = report->Designer())
            designer->UpdateInspector();
}

// Copies the settings; Value stays with its owner. The type is switched first so that Assign meets
// a fill of the same kind.
void TqvxView::SetFill(TqvxCustomFill *Value)
{
    if (!Value)
        return;
    SetFillType(GetFillTypeOf(Value));
    FFill->Assign(Value);
}

TBrushStyle TqvxView::BrushStyle() const
{
    if (const auto *brush = dynamic_cast<const TqvxBrushFill *>(FFill.get()))
        return brush->Style();
    return bsClear;
}

void TqvxView::SetBrushStyle(TBrushStyle Value)
{
    if (auto *brush = dynamic_cast<TqvxBrushFill *>(FFill.get()))
        brush->SetStyle(Value);
}

// A gradient's colour can be read here but not written: SetColor changes only a brush fill and
// otherwise does nothing.
TColor TqvxView::Color() const
{
    if (const auto *brush = dynamic_cast<const TqvxBrushFill *>(FFill.get()))
        return brush->BackColor();
    if (const auto *gradient = dynamic_cast<const TqvxGradientFill *>(FFill.get()))
        return gradient->GetColor();
    return clNone;
}

void TqvxView::SetColor(TColor Value)
{
    if (auto *brush = dynamic_cast<TqvxBrushFill *>(FFill.get()))
        brush->SetBackColor(Value);
}

// The name is copied beside the reference, so it is still known when the data set is gone. Null on
// an already empty reference returns early and keeps a name not yet resolved.
void TqvxView::SetDataSet(TqvxDataSet *Value)
{
    if (FDataSet == Value)
        return;
    FDataSet = Value;
    FDataSetName = FDataSet ? FDataSet->UserName() : QString();
}

QString TqvxView::DataSetName() const
{
    return FDataSet ? FDataSet->UserName() : FDataSetName;
}

void TqvxView::SetDataSetName(const QString &Value)
{
    FDataSetName = Value;
    TqvxDataSet *found = qvxReportFindDataSet(Report(), FDataSet, Value);
    if (found != FDataSet)
        FDataSet = found;
}

// The first character picks the kind and is dropped: "@12" becomes page number 12, "#top" the
// anchor top, other text a URL as it stands. Values are cut to 255 characters, not counting the
// prefix.
void TqvxView::SetURL(const QString &Value)
{
    if (Value.isEmpty())
        return;
    if (Value.startsWith(QLatin1Char('@'))) {
        FHyperlink->SetKind(hkPageNumber);
        FHyperlink->SetValue(Value.mid(1, 255));
    } else if (Value.startsWith(QLatin1Char('#'))) {
        FHyperlink->SetKind(hkAnchor);
        FHyperlink->SetValue(Value.mid(1, 255));
    } else {
        FHyperlink->SetKind(hkURL);
        FHyperlink->SetValue(Value.left(255));
    }
}

// ---- drawing ----

void TqvxView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFill();
    PaintFrameLines();
}

void TqvxView::SetupDrawArea(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    FCanvas = Canvas;
    FScaleX = ScaleX;
    FScaleY = ScaleY;
    FOffsetX = OffsetX;
    FOffsetY = OffsetY;
    const Extended left = AbsLeft();
    const Extended top = AbsTop();
    // Edges are rounded, not the width, so neighbours sharing an edge share a pixel. At scale 1
    // and offset 0, two objects 10.4 wide side by side get the edges 0, 10 and 21; adding rounded
    // widths would end at 20.
    FX = int(Round(OffsetX + ScaleX * left));
    FY = int(Round(OffsetY + ScaleY * top));
    FX1 = int(Round(OffsetX + ScaleX * (left + Width())));
    FY1 = int(Round(OffsetY + ScaleY * (top + Height())));
    // The shadow takes its room from the object's own area: with left 0, width 100, shadow 4 and
    // scale 1.5 the right edge goes from 150 to 144. FDX and FDY must be taken after this.
    if (FFrame->DropShadow()) {
        FX1 -= int(Round(ScaleX * FFrame->ShadowWidth()));
        FY1 -= int(Round(ScaleY * FFrame->ShadowWidth()));
    }
    FDX = FX1 - FX;
    FDY = FY1 - FY;
    FFrameWidth = int(Round(ScaleX * FFrame->Width()));
}

// Widens the fill by half the frame width on each side that has a line, so that it extends beneath
// the line; other sides keep the plain edge.
void TqvxView::PaintFill()
{
    if (!FCanvas || !FFill)
        return;
    const Extended wx = FFrame->Width() * FScaleX;
    const Extended wy = FFrame->Width() * FScaleY;
    int x = FX, y = FY, x1 = FX1, y1 = FY1;
    const TqvxFrameTypes typ = FFrame->Typ();
    if (typ.Contains(ftLeft))
        x -= int(Round(wx / 2));
    // An odd pixel width gives its extra pixel to the right. A frame 1.3 wide at scale 2 is 2.6:
    // left moves by Round(1.3) = 1, right by 1 + 3 % 2 = 2, together the 3 pixels of the rounded
    // width.
    if (typ.Contains(ftRight))
        x1 += int(Round(wx / 2) + Round(wx) % 2);
    if (typ.Contains(ftTop))
        y -= int(Round(wy / 2));
    if (typ.Contains(ftBottom))
        y1 += int(Round(wy / 2) + Round(wy) % 2);
    FFill->Draw(FCanvas, x, y, x1, y1, FScaleX, FScaleY);
}

void TqvxView::PaintFrameLines()
{
    FFrame->Draw(FCanvas, FX, FY, FX1, FY1, FScaleX, FScaleY);
}

// ---- mouse hooks ----

void TqvxView::DoMouseMove(int, int, int, std::uint32_t, bool &)
{
}

void TqvxView::DoMouseUp(int, int, int, std::uint32_t, bool &)
{
}

void TqvxView::DoMouseEnter(TqvxComponent *, bool &)
{
}

void TqvxView::DoMouseLeave(TqvxComponent *, bool &)
{
}

void TqvxView::DoMouseClick(TqvxComponent *, bool, bool &, bool &)
{
}

// ---- print cycle ----

void TqvxView::BeforePrint()
{
    TqvxReportComponent::BeforePrint();
    FTempTag = FTagStr;
    FTempHyperlink = FHyperlink->Value();
    if (TqvxReport *report = Report())
        report->SetSelfValue(this);
}

// Must follow a BeforePrint of the same object, or empty or stale texts replace the real ones. The
// hyperlink's Expression needs no restoring, since GetData only reads it.
void TqvxView::AfterPrint()
{
    TqvxReportComponent::AfterPrint();
    FTagStr = FTempTag;
    FHyperlink->SetValue(FTempHyperlink);
}

// Works with positions counted from 1. In "A[x]B" with x = 10 the brackets are at i = 2 and j = 4;
// three characters go, "10" is inserted and i becomes 4, just past it, so inserted values are not
// expanded again. Without a report an expression becomes empty text.
QString TqvxView::ExpandExpressions(const QString &s)
{
    QString result = s;
    TqvxReport *report = Report();
    int i = 1;
    int j = 0;
    for (;;) {
        if (i >= int(result.size()) || result.at(i - 1) == QLatin1Char('[')) {
            const QString expression = ExtractBracketedText(result, QStringLiteral("["), QStringLiteral("]"), i, j);
            if (i == j)
                break;
            result.remove(i - 1, j - i + 1);
            const QString value = report ? report->Calc(expression).AsString() : QString();
            result.insert(i - 1, value);
            i += int(value.size());
            j = 0;
        } else {
            ++i;
        }
    }
    return result;
}

// Text comes back quoted so that it can stand in a script as a constant; other values pass
// unchanged, and without a report the result is Null.
Variant TqvxView::EvaluateAsLiteral(const QString &Expression)
{
    TqvxReport *report = Report();
    if (!report)
        return Variant::Null();
    const Variant value = report->Calc(Expression);
    if (!value.IsString())
        return value;
    const QString text = value.AsString();
    // This language doubles an inner quote, so it's gives 'it''s'; otherwise double quotes enclose
    // the text and an inner one gets a backslash.
    if (report->ScriptLanguage().compare(QLatin1String("RuvereRuvizu"), Qt::CaseInsensitive) == 0)
        return Variant(QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
    return Variant(QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\\\"")) + QLatin1Char('"'));
}

void TqvxView::GetData()
{
    TqvxReportComponent::GetData();
    if (FTagStr.contains(QLatin1Char('[')))
        FTagStr = ExpandExpressions(FTagStr);

    const QString separatorText = FHyperlink->ValuesSeparator();
    const QChar separator = separatorText.isEmpty() ? QLatin1Char(';') : separatorText.at(0);
    QStringList pieces;
    const QString value = FHyperlink->Value();
    if (value.contains(QLatin1Char('['))) {
        // Each part is expanded by itself and rejoined: "[A];[B]" with A = 1 and B = 2 becomes
        // "1;2". If the split yields no parts, the value is expanded whole.
        SplitValues(pieces, value, separator);
        if (pieces.isEmpty()) {
            FHyperlink->SetValue(ExpandExpressions(value));
        } else {
            for (QString &piece : pieces)
                piece = ExpandExpressions(piece);
            FHyperlink->SetValue(viewsJoin(pieces, separator));
        }
    }

    // Comes last, so a non-empty expression overrides whatever the value held. Its parts need no
    // brackets, and text results are quoted, unlike above.
    const QString expression = FHyperlink->Expression();
    if (!expression.isEmpty()) {
        SplitValues(pieces, expression, separator);
        if (pieces.isEmpty()) {
            FHyperlink->SetValue(EvaluateAsLiteral(expression).AsString());
        } else {
            for (QString &piece : pieces)
                piece = EvaluateAsLiteral(piece).AsString();
            FHyperlink->SetValue(viewsJoin(pieces, separator));
        }
    }
}

// A component that is not a view yields the inherited part alone. Enumerations are written as
// numbers, so reordering their members changes the meaning of texts already written.
QString TqvxView::Diff(TqvxComponent *AComponent)
{
    QString result = TqvxReportComponent::Diff(AComponent);
    auto *source = ClassCast<TqvxView>(AComponent);
    if (!source)
        return result;
    if (FAlign != source->FAlign)
        result += DiffItem("Align", QString::number(int(FAlign)));
    result += FFrame->Diff(source->FFrame.get());
    if (FCursor != source->FCursor)
        result += DiffItem("Cursor", QString::number(FCursor));
    if (FVisibility != source->FVisibility)
        result += DiffItem("Visibility", QString::number(FVisibility.ToInt()));
    if (FTagStr != source->FTagStr)
        result += DiffItem("TagStr", EscapeXmlText(FTagStr));
    // Must precede the fill's own items: SetFillType replaces the fill object, so a reader
    // applying the items in turn would lose settings that came earlier.
    if (FillType() != source->FillType())
        result += DiffItem("FillType", QString::number(int(FillType())));
    result += FFill->Diff(source->FFill.get(), QStringLiteral("Fill"));
    result += FHyperlink->Diff(source->FHyperlink.get(), QStringLiteral("Hyperlink"));
    return result;
}

const TClassInfo &TqvxView::StaticClassInfo()
{
    // Built once, on the first call. Printable is not stored because Visibility already carries
    // it. The defaults of Align, ShiftMode, ShowHint and Visibility repeat the field initialisers
    // in the header; change both together.
    static const TClassInfo Info(
        TClassBuilder<TqvxView, TqvxReportComponent>(QStringLiteral("TqvxView"))
            .Prop(QStringLiteral("Align"), &TqvxView::Align, &TqvxView::SetAlign)
            .Default(baNone)
            .Prop(QStringLiteral("Printable"), &TqvxView::Printable, &TqvxView::SetPrintable)
            .Default(true)
            .Stored(false)
            .Prop(QStringLiteral("ShiftMode"), &TqvxView::ShiftMode, &TqvxView::SetShiftMode)
            .Default(smAlways)
            .Prop(QStringLiteral("Left"), &TqvxView::Left, &TqvxView::SetLeft)
            .Prop(QStringLiteral("Top"), &TqvxView::Top, &TqvxView::SetTop)
            .Prop(QStringLiteral("Width"), &TqvxView::Width, &TqvxView::SetWidth)
            .Prop(QStringLiteral("Height"), &TqvxView::Height, &TqvxView::SetHeight)
            .Prop(QStringLiteral("GroupIndex"), &TqvxView::GroupIndex, &TqvxView::SetGroupIndex)
            .Default(0)
            .Prop(QStringLiteral("Restrictions"), &TqvxView::Restrictions,
                  &TqvxView::SetRestrictions)
            .Default(TqvxRestrictions())
            .Prop(QStringLiteral("Visible"), &TqvxView::Visible, &TqvxView::SetVisible)
            .Default(true)
            .Prop(QStringLiteral("OnAfterData"), TypeInfoTqvxNotifyEvent(), &TqvxView::OnAfterData, &TqvxView::OnAfterData)
            .Prop(QStringLiteral("OnAfterPrint"), TypeInfoTqvxNotifyEvent(), &TqvxView::OnAfterPrint, &TqvxView::OnAfterPrint)
            .Prop(QStringLiteral("OnBeforePrint"), TypeInfoTqvxNotifyEvent(), &TqvxView::OnBeforePrint, &TqvxView::OnBeforePrint)
            .Prop(QStringLiteral("OnMouseEnter"), TypeInfoTqvxMouseEnterViewEvent(), &TqvxView::OnMouseEnter, &TqvxView::OnMouseEnter)
            .Prop(QStringLiteral("OnMouseLeave"), TypeInfoTqvxMouseLeaveViewEvent(), &TqvxView::OnMouseLeave, &TqvxView::OnMouseLeave)
            .Prop(QStringLiteral("OnMouseDown"), TypeInfoTqvxMouseEvent(), &TqvxView::OnMouseDown, &TqvxView::OnMouseDown)
            .Prop(QStringLiteral("OnMouseMove"), TypeInfoTqvxMouseMoveEvent(), &TqvxView::OnMouseMove, &TqvxView::OnMouseMove)
            .Prop(QStringLiteral("OnMouseUp"), TypeInfoTqvxMouseEvent(), &TqvxView::OnMouseUp, &TqvxView::OnMouseUp)
            .Prop(QStringLiteral("OnPreviewClick"), TypeInfoTqvxPreviewClickEvent(), &TqvxView::OnPreviewClick, &TqvxView::OnPreviewClick)
            .Prop(QStringLiteral("OnPreviewDblClick"), TypeInfoTqvxPreviewClickEvent(), &TqvxView::OnPreviewDblClick, &TqvxView::OnPreviewDblClick)
            .Prop(QStringLiteral("Hyperlink"), &TqvxView::Hyperlink, &TqvxView::SetHyperlink)
            .Prop(QStringLiteral("Hint"), &TqvxView::Hint, &TqvxView::SetHint)
            .Prop(QStringLiteral("ShowHint"), &TqvxView::ShowHint, &TqvxView::SetShowHint)
            .Default(false)
            .Prop(QStringLiteral("Visibility"), &TqvxView::Visibility,
                  &TqvxView::SetVisibility)
            .Default(TqvxVisibilityTypes{vsPreview, vsExport, vsPrint})
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxStretcheable

TqvxStretcheable::TqvxStretcheable(TComponent *AOwner) : TqvxView(AOwner)
{
}

const TClassInfo &TqvxStretcheable::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxStretcheable, TqvxView>(QStringLiteral("TqvxStretcheable"))
                                     .Prop(QStringLiteral("StretchMode"), &TqvxStretcheable::StretchMode, &TqvxStretcheable::SetStretchMode)
                                     .Default(smDontStretch)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxSubreport

TqvxSubreport::TqvxSubreport(TComponent *AOwner) : TqvxView(AOwner)
{
    SetqvComponentStyle(qvComponentStyle() - TqvxComponentStyle{csPreviewVisible});
    FFrame->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
    // SetColor acts only on a brush fill, which the base constructor has just created.
    SetColor(12632256); // clSilver
}

// The old page is cleared only while it still points here, since another subreport may have taken
// it over meanwhile; null just detaches.
void TqvxSubreport::SetPage(TqvxReportPage *Value)
{
    // A page printed by one subreport at a time: the page left behind forgets this one.
    if (TqvxReportPage *old = FPage; old && old != Value && old->SubReport() == this)
        old->SetSubReport(nullptr);
    FPage = Value;
    if (Value)
        Value->SetSubReport(this);
}

QString TqvxSubreport::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obSubRep"));
}

void TqvxSubreport::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    TqvxView::Draw(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    if (!Canvas)
        return;
    Canvas->save();
    QFont font(Font()->Name());
    // Height may be negative, hence abs. Qt refuses a pixel size below 1: height 11 at scale 0.02
    // is 0.22, rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, int(Round(std::abs(Font()->Height()) * ScaleY))));
    Canvas->setFont(font);
    Canvas->setPen(qvxColor(Font()->Color()));
    const QFontMetrics metrics(font);
    // drawText places the baseline, so the ascent is added to bring the top of the text 2 pixels
    // below the edge; that inset is not scaled.
    Canvas->drawText(FX + 2, FY + 2 + metrics.ascent(), Name());
    Canvas->restore();
}

const TClassInfo &TqvxSubreport::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxSubreport, TqvxView>(QStringLiteral("TqvxSubreport"))
                                     .Prop(QStringLiteral("Page"), &TqvxSubreport::Page, &TqvxSubreport::SetPage)
                                     .Prop(QStringLiteral("PrintOnParent"), &TqvxSubreport::PrintOnParent,
                                           &TqvxSubreport::SetPrintOnParent)
                                     .Default(false)
                                     .Take());
    return Info;
}
