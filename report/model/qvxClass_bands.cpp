/*
 * Implements the bands of a report page: their fill, the snapping to character cells, chains of
 * child bands, the columns of data bands and, for the larger part, the class descriptions that
 * publish their properties by name. Each StaticClassInfo here builds its description on the first
 * call and hands out that same object afterwards. qvxBandClasses puts the concrete classes in a
 * fixed order, from which BandNumber reads a band's number, and RegisterBandClasses passes them on
 * with four more. A band owns one fill object, which SetFillType replaces when the kind changes
 * and CreateFillMemo turns into a child view behind the other children. TqvxDataBand moves from
 * column to column through SetCurColumn.
 */
#include "qvxClass_bands.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "qvxClassCast.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxUtils.h"

#include <QPainter>

#include <algorithm>

namespace {

// One character cell of character-printer pages, in whole cells: Round(v / cell) x cell.
Extended bandsSnap(Extended Value, Extended Cell)
{
    // With a cell of 9.6, a value of 25 is 2.604 cells, rounds to 3 and comes back as 28.8; 20 is
    // 2.083 cells and comes back as 19.2. Cell must not be zero.
    return Round(Value / Cell) * Cell;
}

// True only for a brush fill with no background colour, foreground 0 and the solid style. A null
// fill or a fill of another class fails the cast and counts as touched, so CreateFillMemo goes on
// with it.
bool bandsIsUntouchedBrush(const TqvxCustomFill *Fill)
{
    const auto *brush = dynamic_cast<const TqvxBrushFill *>(Fill);
    return brush && brush->BackColor() == clNone && brush->ForeColor() == 0 && brush->Style() == bsSolid;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxFillGaps

void TqvxFillGaps::Assign(const TPersistent *Source)
{
    // The four fields are copied directly, past the setters. A null source or one of another class
    // fails the cast and is left to the base class.
    if (const auto *source = dynamic_cast<const TqvxFillGaps *>(Source)) {
        FTop = source->FTop;
        FLeft = source->FLeft;
        FBottom = source->FBottom;
        FRight = source->FRight;
        return;
    }
    TPersistent::Assign(Source);
}

// The description is a function-local static: it is built once, on first use, and its address
// stays the same for the whole run, which the pointers kept in the class table depend on. Each
// Default belongs to the Prop just before it in the chain, so a property and its Default have to
// be moved together.
const TClassInfo &TqvxFillGaps::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxFillGaps, TPersistent>(QStringLiteral("TqvxFillGaps"))
                                     .Prop(QStringLiteral("Top"), &TqvxFillGaps::Top, &TqvxFillGaps::SetTop)
                                     .Default(0)
                                     .Prop(QStringLiteral("Left"), &TqvxFillGaps::Left, &TqvxFillGaps::SetLeft)
                                     .Default(0)
                                     .Prop(QStringLiteral("Bottom"), &TqvxFillGaps::Bottom, &TqvxFillGaps::SetBottom)
                                     .Default(0)
                                     .Prop(QStringLiteral("Right"), &TqvxFillGaps::Right, &TqvxFillGaps::SetRight)
                                     .Default(0)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDataSetBinding

void TqvxDataSetBinding::SetDataSet(TqvxDataSet *Value)
{
    // The user name is noted along with the pointer, so that DataSetName still has an answer when
    // the pointer is nil later. Passing nil clears both.
    FDataSet = Value;
    FDataSetName = Value ? Value->UserName() : QString();
}

QString TqvxDataSetBinding::DataSetName() const
{
    // While a data set is bound its current user name wins over the stored one, so renaming the
    // data set shows here without another call. The stored name serves only when the pointer is
    // nil.
    if (TqvxDataSet *ds = FDataSet)
        return ds->UserName();
    return FDataSetName;
}

void TqvxDataSetBinding::SetDataSetName(const TqvxComponent *Holder, const QString &Value)
{
    // The name is stored before the lookup and whatever the lookup finds, so a name that leads to
    // no data set yet is kept and DataSetName returns it. Holder is used without a check and must
    // be given; it decides through its report where the search takes place.
    FDataSetName = Value;
    FDataSet = Holder->FindDataSet(FDataSet, Value);
}

// ---------------------------------------------------------------------------------------------
// TqvxBand

TqvxBand::TqvxBand(TComponent *AOwner)
    : TqvxReportComponent(AOwner), FFill(std::make_unique<TqvxBrushFill>()), FFillGap(std::make_unique<TqvxFillGaps>())
{
}

TqvxBand::~TqvxBand()
{
    // The fill text object is a child: the component base frees it with the others.
    EndLife();
}

// The number is the position of the band's class in qvxBandClasses, with derived classes counted
// as their base: TqvxMasterData and anything derived from it give 6. No class of the table derives
// from another one in it, so at most one entry matches. A band that matches none, such as a
// TqvxNullBand, gives 0, the same as TqvxReportTitle.
int TqvxBand::BandNumber() const
{
    int result = 0;
    const auto &table = qvxBandClasses();
    for (int i = 0; i < qvxBandClassCount; ++i)
        if (InheritsFrom(*table[std::size_t(i)]))
            result = i;
    return result;
}

// Cuts the first "Tqvx" and then the first "Band" out of the class name, four characters each.
// TqvxMasterData becomes "MasterData" and TqvxDataBand4 becomes "Data4"; a name without either
// part stays as it is.
QString TqvxBand::BandName() const
{
    QString result = ClassName();
    const qsizetype prefix = result.indexOf(QLatin1String("Tqvx"));
    if (prefix >= 0)
        result.remove(prefix, 4);
    const qsizetype band = result.indexOf(QLatin1String("Band"));
    if (band >= 0)
        result.remove(band, 4);
    return result;
}

TqvxView *TqvxBand::NewFillMemo()
{
    return NewComponent<TqvxMemoView>(this);
}

// Gives the band's fill a view of its own among the children, made on the first call that needs it
// and reused by later ones.
void TqvxBand::CreateFillMemo()
{
    if (InheritsFrom(TqvxNullBand::StaticClassInfo()))
        return;
    // A brush nobody has changed needs no view, which spares the plain bands of a template an
    // extra object each.
    if (FFillType == ftBrush && bandsIsUntouchedBrush(FFill.get()))
        return;
    // NewFillMemo may answer nil, and then the band goes without a fill view. The pointer is
    // stored only after the new view has its parent, so FFillMemo refers to a view that is already
    // in the visual tree.
    if (!FFillMemo) {
        TqvxView *memo = NewFillMemo();
        if (!memo)
            return;
        memo->SetParent(this);
        FFillMemo = memo;
    }
    TqvxView *memo = FFillMemo;
    // Fill and bounds are handed over on every call, not just when the view is made, so a reused
    // view follows changes made to the band since the last time.
    memo->SetFill(FFill.get());
    memo->SetHeight(Height() - FFillGap->Bottom());
    memo->SetWidth(Width() - FFillGap->Right());
    memo->SetTop(FFillGap->Top());
    memo->SetLeft(FFillGap->Left());
    // First among the children: drawn below everything else.
    TqvxComponentList &children = Objects();
    // The position is -1 for a view missing from the list and 0 for one already in front; neither
    // needs a move. Moving one entry keeps the order of the other children among themselves.
    const qsizetype at = children.indexOf(memo);
    if (at > 0)
        children.move(at, 0);
}

void TqvxBand::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    // The band paints itself only while it is being designed. Otherwise its background comes from
    // the child view that CreateFillMemo makes, not from here.
    if (!Canvas || !IsDesigning())
        return;
    // Each edge is scaled and rounded by itself instead of rounding a width and adding it, so
    // bands that touch in the document share the same pixel edge. At scale 1.3 and offset 0, a
    // band with left 11 and width 11 runs from 14.3 to 28.6, drawn as 14 to 29, and a neighbour
    // starting at 22 begins at 29 too. Rounding the width (14.3 to 14) would end the first band at
    // 28 and leave a gap.
    const int x = int(Round(OffsetX + ScaleX * AbsLeft()));
    const int y = int(Round(OffsetY + ScaleY * AbsTop()));
    const int x1 = int(Round(OffsetX + ScaleX * (AbsLeft() + Width())));
    const int y1 = int(Round(OffsetY + ScaleY * (AbsTop() + Height())));
    FFill->Draw(Canvas, x, y, x1, y1, ScaleX, ScaleY);
}

QString TqvxBand::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obBand"));
}

bool TqvxBand::OnCharacterPage() const
{
    // Only the direct parent is asked. A band without a parent counts as not being on a character
    // page, since ClassCast answers nil for nil.
    return ClassCast<const TqvxDMPPage>(Parent()) != nullptr;
}

void TqvxBand::SetLeft(Extended Value)
{
    // The parent is asked at the moment of the call, so a position set before the band has its
    // page is stored unsnapped. Columns count in cells of 9.6, while Top and Height below use the
    // row height of 17.
    TqvxReportComponent::SetLeft(OnCharacterPage() ? bandsSnap(Value, qvxCharWidth) : Value);
}

void TqvxBand::SetTop(Extended Value)
{
    TqvxReportComponent::SetTop(OnCharacterPage() ? bandsSnap(Value, qvxCharHeight) : Value);
}

void TqvxBand::SetHeight(Extended Value)
{
    // On a character page a height of 30 is 1.76 rows and becomes 34, two full rows. A height
    // below half a row rounds down to 0.
    TqvxReportComponent::SetHeight(OnCharacterPage() ? bandsSnap(Value, qvxCharHeight) : Value);
}

// Walks the chain that starts at Value and refuses it if the walk meets this band. With A followed
// by B and B by C, giving C the child A passes A and B, reaches C and throws; a band given itself
// throws at the first step. The check comes before the assignment, so after the exception the
// former child is still in place. Nil skips the loop and ends the chain. Setting FChild anywhere
// else would break the promise that these walks end.
void TqvxBand::SetChild(TqvxChild *Value)
{
    // Every chain was built through here, so each walk ends: at the latest where it would
    // have come back to a band it passed.
    for (TqvxBand *b = Value; b; b = b->Child())
        if (b == this)
            throw Exception(qvxResourceText(QStringLiteral("clCirRefNotAllow")));
    FChild = Value;
}

void TqvxBand::SetFillType(TqvxFillType Value)
{
    // Setting the kind the band already has must not build a new fill, or the colours and other
    // settings of the present one would be lost.
    if (Value == FFillType && FFill)
        return;
    // The new fill is made before the old one is given up: if CreateFill has nothing for this
    // kind, the band keeps both its fill and its fill type, and the two still match.
    std::unique_ptr<TqvxCustomFill> fill = CreateFill(Value);
    if (!fill)
        return;
    // The former fill object is deleted here, so a plain pointer to it taken earlier must not be
    // used after a change of kind.
    FFill = std::move(fill);
    FFillType = Value;
    // The inspector may be showing properties of the fill just replaced, so the designer has it
    // refreshed. A band outside a report, or a report without a designer, skips this.
    if (TqvxReport *report = Report())
        if (TqvxCustomDesigner *designer = report->Designer())
            designer->UpdateInspector();
}

void TqvxBand::SetFill(TqvxCustomFill *Value)
{
    // Nil is ignored, so a band cannot be left without a fill this way.
    if (!Value)
        return;
    // The kind is switched first so that Assign meets a fill of the same kind as Value. The
    // settings are copied into the band's own object; Value is not taken over and stays with the
    // caller.
    SetFillType(GetFillTypeOf(Value));
    FFill->Assign(Value);
}

const TClassInfo &TqvxBand::StaticClassInfo()
{
    // FillType stands before Fill for a reason: changing the kind replaces the fill object, so
    // settings read into Fill first would go with the old one. The script handlers have no
    // accessor functions; the same string field is given once for reading and once for writing,
    // and the type name beside it tells the arguments of the handler.
    static const TClassInfo Info(
        TClassBuilder<TqvxBand, TqvxReportComponent>(QStringLiteral("TqvxBand"))
            .Prop(QStringLiteral("FillType"), &TqvxBand::FillType, &TqvxBand::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &TqvxBand::Fill, &TqvxBand::SetFill)
            .Prop(QStringLiteral("FillGap"), &TqvxBand::FillGap, &TqvxBand::SetFillGap)
            .Prop(QStringLiteral("Font"), &TqvxBand::Font, &TqvxBand::SetFont)
            .Stored(&TqvxBand::IsFontStored)
            .Prop(QStringLiteral("Height"), &TqvxBand::Height, &TqvxBand::SetHeight)
            .Prop(QStringLiteral("Left"), &TqvxBand::Left, &TqvxBand::SetLeft)
            .Prop(QStringLiteral("Top"), &TqvxBand::Top, &TqvxBand::SetTop)
            .Prop(QStringLiteral("Width"), &TqvxBand::Width, &TqvxBand::SetWidth)
            .Prop(QStringLiteral("ParentFont"), &TqvxBand::ParentFont, &TqvxBand::SetParentFont)
            .Default(true)
            .Prop(QStringLiteral("Restrictions"), &TqvxBand::Restrictions, &TqvxBand::SetRestrictions)
            .Default(TqvxRestrictions())
            .Prop(QStringLiteral("Vertical"), &TqvxBand::Vertical, &TqvxBand::SetVertical)
            .Default(false)
            .Prop(QStringLiteral("Visible"), &TqvxBand::Visible, &TqvxBand::SetVisible)
            .Default(true)
            .Prop(QStringLiteral("OnAfterCalcHeight"), TypeInfoTqvxNotifyEvent(), &TqvxBand::OnAfterCalcHeight,
                  &TqvxBand::OnAfterCalcHeight)
            .Prop(QStringLiteral("OnAfterPrint"), TypeInfoTqvxNotifyEvent(), &TqvxBand::OnAfterPrint,
                  &TqvxBand::OnAfterPrint)
            .Prop(QStringLiteral("OnBeforePrint"), TypeInfoTqvxNotifyEvent(), &TqvxBand::OnBeforePrint,
                  &TqvxBand::OnBeforePrint)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// The printable classes and what each publishes beyond the band

namespace {

// The chain, page and split flags most bands publish, in this order.
template <typename T>
TClassBuilder<T, TqvxBand> &bandsChainProps(TClassBuilder<T, TqvxBand> &b)
{
    // Bands that publish only some of these four, such as TqvxPageHeader, or that put other
    // properties between them, as TqvxGroupHeader and TqvxDataBand do, list theirs by hand. An
    // addition here shows up in each class built through this helper, bandsTitleLike included.
    b.Prop(QStringLiteral("AllowSplit"), &T::AllowSplit, &T::SetAllowSplit)
        .Default(false)
        .Prop(QStringLiteral("Child"), &T::Child, &T::SetChild)
        .Prop(QStringLiteral("KeepChild"), &T::KeepChild, &T::SetKeepChild)
        .Default(false)
        .Prop(QStringLiteral("PrintChildIfInvisible"), &T::PrintChildIfInvisible, &T::SetPrintChildIfInvisible)
        .Default(false);
    // The caller's own builder is returned, so further properties can be chained on and end up in
    // the same description.
    return b;
}

// The whole description of the title, summary and child bands, which publish exactly the same set.
// Name has to be the name of T, because nothing here compares the two. A class that gets a
// property of its own can no longer use this and needs its own builder.
template <typename T>
TClassInfo bandsTitleLike(const char *Name)
{
    TClassBuilder<T, TqvxBand> b(QString::fromLatin1(Name));
    bandsChainProps(b)
        .Prop(QStringLiteral("StartNewPage"), &T::StartNewPage, &T::SetStartNewPage)
        .Default(false)
        .Prop(QStringLiteral("Stretched"), &T::Stretched, &T::SetStretched)
        .Default(false);
    return TClassInfo(b.Take());
}

} // namespace

// No properties of its own, but the class still needs its own description: CreateFillMemo
// recognises a null band by it and gives it no fill view.
const TClassInfo &TqvxNullBand::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxNullBand, TqvxBand>(QStringLiteral("TqvxNullBand")).Take());
    return Info;
}

const TClassInfo &TqvxReportTitle::StaticClassInfo()
{
    static const TClassInfo Info(bandsTitleLike<TqvxReportTitle>("TqvxReportTitle"));
    return Info;
}

const TClassInfo &TqvxReportSummary::StaticClassInfo()
{
    static const TClassInfo Info(bandsTitleLike<TqvxReportSummary>("TqvxReportSummary"));
    return Info;
}

// A child band publishes Child as well, so a chain can run over several bands; SetChild keeps such
// a chain from closing into a ring.
const TClassInfo &TqvxChild::StaticClassInfo()
{
    static const TClassInfo Info(bandsTitleLike<TqvxChild>("TqvxChild"));
    return Info;
}

const TClassInfo &TqvxPageHeader::StaticClassInfo()
{
    // PrintOnFirstPage is on by default, unlike the other flags here. The value named in Default
    // has to agree with the one a new object starts with, or a property left out as default would
    // read back differently.
    static const TClassInfo Info(
        TClassBuilder<TqvxPageHeader, TqvxBand>(QStringLiteral("TqvxPageHeader"))
            .Prop(QStringLiteral("Child"), &TqvxPageHeader::Child, &TqvxPageHeader::SetChild)
            .Prop(QStringLiteral("PrintChildIfInvisible"), &TqvxPageHeader::PrintChildIfInvisible,
                  &TqvxPageHeader::SetPrintChildIfInvisible)
            .Default(false)
            .Prop(QStringLiteral("PrintOnFirstPage"), &TqvxPageHeader::PrintOnFirstPage,
                  &TqvxPageHeader::SetPrintOnFirstPage)
            .Default(true)
            .Prop(QStringLiteral("Stretched"), &TqvxPageHeader::Stretched, &TqvxPageHeader::SetStretched)
            .Default(false)
            .Take());
    return Info;
}

const TClassInfo &TqvxPageFooter::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPageFooter, TqvxBand>(QStringLiteral("TqvxPageFooter"))
            .Prop(QStringLiteral("PrintOnFirstPage"), &TqvxPageFooter::PrintOnFirstPage,
                  &TqvxPageFooter::SetPrintOnFirstPage)
            .Default(true)
            .Prop(QStringLiteral("PrintOnLastPage"), &TqvxPageFooter::PrintOnLastPage,
                  &TqvxPageFooter::SetPrintOnLastPage)
            .Default(true)
            .Take());
    return Info;
}

const TClassInfo &TqvxHeader::StaticClassInfo()
{
    // bandsChainProps takes the builder by reference and so needs a named one, not a temporary.
    // The lambda, called on the spot, gives it a place and still lets the static be filled once in
    // a single expression.
    static const TClassInfo Info([] {
        TClassBuilder<TqvxHeader, TqvxBand> b(QStringLiteral("TqvxHeader"));
        bandsChainProps(b)
            .Prop(QStringLiteral("ReprintOnNewPage"), &TqvxHeader::ReprintOnNewPage, &TqvxHeader::SetReprintOnNewPage)
            .Default(false)
            .Prop(QStringLiteral("StartNewPage"), &TqvxHeader::StartNewPage, &TqvxHeader::SetStartNewPage)
            .Default(false)
            .Prop(QStringLiteral("Stretched"), &TqvxHeader::Stretched, &TqvxHeader::SetStretched)
            .Default(false);
        return b.Take();
    }());
    return Info;
}

const TClassInfo &TqvxFooter::StaticClassInfo()
{
    static const TClassInfo Info([] {
        TClassBuilder<TqvxFooter, TqvxBand> b(QStringLiteral("TqvxFooter"));
        bandsChainProps(b)
            .Prop(QStringLiteral("Stretched"), &TqvxFooter::Stretched, &TqvxFooter::SetStretched)
            .Default(false);
        return b.Take();
    }());
    return Info;
}

const TClassInfo &TqvxGroupFooter::StaticClassInfo()
{
    static const TClassInfo Info([] {
        TClassBuilder<TqvxGroupFooter, TqvxBand> b(QStringLiteral("TqvxGroupFooter"));
        bandsChainProps(b)
            .Prop(QStringLiteral("Stretched"), &TqvxGroupFooter::Stretched, &TqvxGroupFooter::SetStretched)
            .Default(false)
            .Prop(QStringLiteral("HideIfSingleDataRecord"), &TqvxGroupFooter::HideIfSingleDataRecord,
                  &TqvxGroupFooter::SetHideIfSingleDataRecord)
            .Default(false);
        return b.Take();
    }());
    return Info;
}

const TClassInfo &TqvxColumnHeader::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxColumnHeader, TqvxBand>(QStringLiteral("TqvxColumnHeader"))
            .Prop(QStringLiteral("Child"), &TqvxColumnHeader::Child, &TqvxColumnHeader::SetChild)
            .Prop(QStringLiteral("Stretched"), &TqvxColumnHeader::Stretched, &TqvxColumnHeader::SetStretched)
            .Default(false)
            .Take());
    return Info;
}

// Publishes nothing beyond TqvxBand, yet its own description is what gives it a separate place in
// the class table.
const TClassInfo &TqvxColumnFooter::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxColumnFooter, TqvxBand>(QStringLiteral("TqvxColumnFooter")).Take());
    return Info;
}

const TClassInfo &TqvxOverlay::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxOverlay, TqvxBand>(QStringLiteral("TqvxOverlay"))
                                     .Prop(QStringLiteral("PrintOnTop"), &TqvxOverlay::PrintOnTop, &TqvxOverlay::SetPrintOnTop)
                                     .Default(false)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxGroupHeader

QString TqvxGroupHeader::Diff(TqvxComponent *AComponent)
{
    // The base writes its differences first. The drill name follows whenever drill-down is on,
    // without a comparison with AComponent, so it is written even when both objects carry the same
    // name.
    QString result = TqvxBand::Diff(AComponent);
    // Drill names are made by the engine from object names, points and numbers: nothing in
    // them needs escaping.
    if (FDrillDown)
        result += DiffItem("DrillName", FDrillName);
    return result;
}

const TClassInfo &TqvxGroupHeader::StaticClassInfo()
{
    using G = TqvxGroupHeader;
    // The four properties of bandsChainProps are all here, but with Condition and others between
    // them, which is why the helper is not used. A change to those four has to be repeated here
    // and in TqvxDataBand.
    static const TClassInfo Info(
        TClassBuilder<G, TqvxBand>(QStringLiteral("TqvxGroupHeader"))
            .Prop(QStringLiteral("AllowSplit"), &G::AllowSplit, &G::SetAllowSplit)
            .Default(false)
            .Prop(QStringLiteral("Child"), &G::Child, &G::SetChild)
            .Prop(QStringLiteral("Condition"), &G::Condition, &G::SetCondition)
            .Prop(QStringLiteral("DrillDown"), &G::DrillDown, &G::SetDrillDown)
            .Default(false)
            .Prop(QStringLiteral("ExpandDrillDown"), &G::ExpandDrillDown, &G::SetExpandDrillDown)
            .Default(false)
            .Prop(QStringLiteral("KeepChild"), &G::KeepChild, &G::SetKeepChild)
            .Default(false)
            .Prop(QStringLiteral("KeepTogether"), &G::KeepTogether, &G::SetKeepTogether)
            .Default(false)
            .Prop(QStringLiteral("ReprintOnNewPage"), &G::ReprintOnNewPage, &G::SetReprintOnNewPage)
            .Default(false)
            .Prop(QStringLiteral("OutlineText"), &G::OutlineText, &G::SetOutlineText)
            .Prop(QStringLiteral("PrintChildIfInvisible"), &G::PrintChildIfInvisible, &G::SetPrintChildIfInvisible)
            .Default(false)
            .Prop(QStringLiteral("ResetPageNumbers"), &G::ResetPageNumbers, &G::SetResetPageNumbers)
            .Default(false)
            .Prop(QStringLiteral("ShowFooterIfDrillDown"), &G::ShowFooterIfDrillDown, &G::SetShowFooterIfDrillDown)
            .Default(false)
            .Prop(QStringLiteral("ShowChildIfDrillDown"), &G::ShowChildIfDrillDown, &G::SetShowChildIfDrillDown)
            .Default(false)
            .Prop(QStringLiteral("StartNewPage"), &G::StartNewPage, &G::SetStartNewPage)
            .Default(false)
            .Prop(QStringLiteral("Stretched"), &G::Stretched, &G::SetStretched)
            .Default(false)
            .Prop(QStringLiteral("DrillName"), &G::DrillName, &G::SetDrillName)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDataBand

TqvxDataBand::TqvxDataBand(TComponent *AOwner)
    : TqvxBand(AOwner), FVirtualDataSet(std::make_unique<TqvxUserDataSet>(nullptr))
{
    // The virtual data set has no component owner, as the band's unique_ptr frees it; an owner
    // would free it a second time. Its range ends by count from the start, and SetRowCount
    // supplies that count.
    FVirtualDataSet->SetRangeEnd(reCount);
}

TqvxDataBand::~TqvxDataBand()
{
    EndLife();
}

QString TqvxDataBand::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDataBand"));
}

// The count lives in two places, the published field and the range of the virtual data set.
// Assigning FRowCount directly would leave the data set running to the old count.
void TqvxDataBand::SetRowCount(int Value)
{
    FRowCount = Value;
    FVirtualDataSet->SetRangeEndCount(Value);
}

// Columns count from 1, and going past the last one returns to the first. With three columns of
// width 200 and a gap of 10, column 3 puts Left at 2 x 210 = 420, and a Value of 4 becomes column
// 1 with Left 0. Without columns (FColumns 0) every positive Value becomes 1. Values below 1 are
// not adjusted, so callers have to pass 1 or more.
void TqvxDataBand::SetCurColumn(int Value)
{
    if (Value > FColumns)
        Value = 1;
    FCurColumn = Value;
    // FMaxY lasts from the first column to the last and starts again at 0 with each return to
    // column 1, including a return through the wrap above. The test therefore has to look at the
    // adjusted column, not at the Value passed in.
    if (FCurColumn == 1)
        FMaxY = 0;
    // SetLeft would round the column to whole cells on a character page, turning 210 into 211.2.
    // StoreLeft keeps the computed position as it is.
    StoreLeft((FCurColumn - 1) * (FColumnWidth + FColumnGap));
}

const TClassInfo &TqvxDataBand::StaticClassInfo()
{
    using D = TqvxDataBand;
    // RowCount is published through SetRowCount, not the bare field, so reading a template also
    // sets the range of the virtual data set. Columns defaults to 0, which SetCurColumn treats
    // like a single column.
    static const TClassInfo Info(
        TClassBuilder<D, TqvxBand>(QStringLiteral("TqvxDataBand"))
            .Prop(QStringLiteral("AllowSplit"), &D::AllowSplit, &D::SetAllowSplit)
            .Default(false)
            .Prop(QStringLiteral("Child"), &D::Child, &D::SetChild)
            .Prop(QStringLiteral("Columns"), &D::Columns, &D::SetColumns)
            .Default(0)
            .Prop(QStringLiteral("ColumnWidth"), &D::ColumnWidth, &D::SetColumnWidth)
            .Prop(QStringLiteral("ColumnGap"), &D::ColumnGap, &D::SetColumnGap)
            .Prop(QStringLiteral("DataSet"), &D::DataSet, &D::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &D::DataSetName, &D::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("FooterAfterEach"), &D::FooterAfterEach, &D::SetFooterAfterEach)
            .Default(false)
            .Prop(QStringLiteral("Filter"), &D::Filter, &D::SetFilter)
            .Prop(QStringLiteral("KeepChild"), &D::KeepChild, &D::SetKeepChild)
            .Default(false)
            .Prop(QStringLiteral("KeepFooter"), &D::KeepFooter, &D::SetKeepFooter)
            .Default(false)
            .Prop(QStringLiteral("KeepHeader"), &D::KeepHeader, &D::SetKeepHeader)
            .Default(false)
            .Prop(QStringLiteral("KeepTogether"), &D::KeepTogether, &D::SetKeepTogether)
            .Default(false)
            .Prop(QStringLiteral("OutlineText"), &D::OutlineText, &D::SetOutlineText)
            .Prop(QStringLiteral("PrintChildIfInvisible"), &D::PrintChildIfInvisible, &D::SetPrintChildIfInvisible)
            .Default(false)
            .Prop(QStringLiteral("PrintIfDetailEmpty"), &D::PrintIfDetailEmpty, &D::SetPrintIfDetailEmpty)
            .Default(false)
            .Prop(QStringLiteral("RowCount"), &D::RowCount, &D::SetRowCount)
            .Default(0)
            .Prop(QStringLiteral("StartNewPage"), &D::StartNewPage, &D::SetStartNewPage)
            .Default(false)
            .Prop(QStringLiteral("Stretched"), &D::Stretched, &D::SetStretched)
            .Default(false)
            .Prop(QStringLiteral("OnMasterDetail"), TypeInfoTqvxNotifyEvent(), &D::OnMasterDetail, &D::OnMasterDetail)
            .Take());
    return Info;
}

// The levels publish the same properties as TqvxDataBand and differ only in their class. Each
// still needs its own description, because BandNumber tells the levels apart by it. The name text
// is made from the macro's argument, so it cannot drift from the class name.
#define QVX_DATA_BAND_LEVEL_INFO(Name)                                                             \
    const TClassInfo &Name::StaticClassInfo()                                                      \
    {                                                                                              \
        static const TClassInfo Info(TClassBuilder<Name, TqvxDataBand>(QStringLiteral(#Name)).Take()); \
        return Info;                                                                               \
    }
QVX_DATA_BAND_LEVEL_INFO(TqvxMasterData)
QVX_DATA_BAND_LEVEL_INFO(TqvxDetailData)
QVX_DATA_BAND_LEVEL_INFO(TqvxSubdetailData)
QVX_DATA_BAND_LEVEL_INFO(TqvxDataBand4)
QVX_DATA_BAND_LEVEL_INFO(TqvxDataBand5)
QVX_DATA_BAND_LEVEL_INFO(TqvxDataBand6)
#undef QVX_DATA_BAND_LEVEL_INFO

// ---------------------------------------------------------------------------------------------
// The table and registration

const std::array<const TClassInfo *, qvxBandClassCount> &qvxBandClasses()
{
    // The position in this table is the band number that BandNumber reports, so inserting or
    // reordering entries renumbers the bands behind them. The number of entries has to equal
    // qvxBandClassCount: one too many does not compile, while one too few leaves a null pointer at
    // the end, which BandNumber would dereference.
    static const std::array<const TClassInfo *, qvxBandClassCount> table{
        &TqvxReportTitle::StaticClassInfo(),   &TqvxReportSummary::StaticClassInfo(),
        &TqvxPageHeader::StaticClassInfo(),    &TqvxPageFooter::StaticClassInfo(),
        &TqvxHeader::StaticClassInfo(),        &TqvxFooter::StaticClassInfo(),
        &TqvxMasterData::StaticClassInfo(),    &TqvxDetailData::StaticClassInfo(),
        &TqvxSubdetailData::StaticClassInfo(), &TqvxDataBand4::StaticClassInfo(),
        &TqvxDataBand5::StaticClassInfo(),     &TqvxDataBand6::StaticClassInfo(),
        &TqvxGroupHeader::StaticClassInfo(),   &TqvxGroupFooter::StaticClassInfo(),
        &TqvxChild::StaticClassInfo(),         &TqvxColumnHeader::StaticClassInfo(),
        &TqvxColumnFooter::StaticClassInfo(),  &TqvxOverlay::StaticClassInfo(),
    };
    return table;
}

namespace {

// The table's classes plus the ones outside it that templates name.
std::array<const TClassInfo *, qvxBandClassCount + 4> bandsRegistered()
{
    // Four classes come first and the table is copied in behind them. The 4 in the array type,
    // here and in the signature, and the offset of the copy belong together: adding a class to the
    // front list means raising all of them, or the copy would overwrite the new entry.
    std::array<const TClassInfo *, qvxBandClassCount + 4> result{
        &TqvxFillGaps::StaticClassInfo(), &TqvxBand::StaticClassInfo(), &TqvxDataBand::StaticClassInfo(),
        &TqvxNullBand::StaticClassInfo()};
    std::copy(qvxBandClasses().cbegin(), qvxBandClasses().cend(), result.begin() + 4);
    return result;
}

} // namespace

// Has to run before a template that names one of these classes is read, since readers find classes
// by name in the registry.
void RegisterBandClasses()
{
    for (const TClassInfo *c : bandsRegistered())
        RegisterClass(*c);
}

// Goes through the same list as RegisterBandClasses, so a class added to bandsRegistered is taken
// out again without a change here.
void UnRegisterBandClasses()
{
    for (const TClassInfo *c : bandsRegistered())
        UnRegisterClass(*c);
}
