/*
 * Implements report pages, which keep paper size and margins in millimetres and derive their pixel
 * size from them, and data pages, which have just a position and size. Setters for paper and
 * orientation change the millimetre fields and then call UpdateDimensions, the step that brings
 * Width and Height in line. AlignChildren borrows Width and Height for the printable area while it
 * lays out the bands, then restores them the same way. Background picture, colour and frame all
 * live in one internal picture view that Draw paints. The length helpers let other code test a set
 * of paper values before applying it.
 */
#include "qvxClass_pages.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Graphics_picture.h"
#include "PaperSizes.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_picture.h"
#include "qvxClass_views.h"
#include "qvxPrinter.h"
#include "qvxUtils.h"

#include <QPainter>

#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------------------------
// TqvxPage

TqvxPage::TqvxPage(TComponent *AOwner) : TqvxComponent(AOwner)
{
}

const TClassInfo &TqvxPage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxPage, TqvxComponent>(QStringLiteral("TqvxPage"))
                                     .Prop(QStringLiteral("Font"), &TqvxPage::Font, &TqvxPage::SetFont)
                                     .Prop(QStringLiteral("Visible"), &TqvxPage::Visible, &TqvxPage::SetVisible)
                                     .Default(true)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxReportPage

TqvxReportPage::TqvxReportPage(TComponent *AOwner)
    : TqvxPage(AOwner)
    , FBackPicture(std::make_unique<TqvxPictureView>(nullptr))
    , FColumnPositions(std::make_unique<TStringList>())
    , FHGuides(std::make_unique<TStringList>())
    , FVGuides(std::make_unique<TStringList>())
{
    // The view also holds the page's Color and Frame, so clNone here is what makes the published
    // default of Color true. Without the aspect ratio, a stretched picture fills the whole
    // printable area.
    FBackPicture->SetColor(clNone);
    FBackPicture->SetKeepAspectRatio(false);
}

TqvxReportPage::~TqvxReportPage()
{
    // Called in the destructor's body, while the page's own members still exist; they are
    // destroyed only after it.
    EndLife();
}

void TqvxReportPage::AfterConstruction()
{
    // SetPaperSize also sets the dimensions, so a new page starts as portrait A4, 210 x 297 mm,
    // before a template or caller changes it.
    TqvxPage::AfterConstruction();
    SetBaseName(QStringLiteral("Page"));
    SetPaperSize(DMPAPER_A4);
}

QString TqvxReportPage::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obRepPage"));
}

// Rejects infinities, values that are no number and magnitudes above the limit; the limit itself
// passes. Zero and negative lengths pass too, and are caught by qvxUnusablePaperLength.
void qvxCheckPaperLength(const char *Name, Extended Value)
{
    // A length a conversion to pixels would overflow never reaches one (a template, the
    // inspector, the page setup dialog).
    if (!std::isfinite(Value) || std::fabs(Value) > qvxMaxPaperLength)
        throw ERangeError(QStringLiteral("Invalid property value %1=\"%2\"").arg(QLatin1String(Name), FloatToStr(Value)));
}

TqvxPaperLengths TqvxPaperLengths::Of(const TqvxReportPage &Page)
{
    // The values are matched to the struct's members by position, so this order must follow their
    // declaration.
    return {Page.PaperWidth(), Page.PaperHeight(), Page.LeftMargin(), Page.TopMargin(), Page.RightMargin(), Page.BottomMargin()};
}

Extended *TqvxPaperLengths::Named(const QString &Property)
{
    // Maps a property name, in any letter case, to the member it stands for. The pointer returned
    // leads into this object: writing through it changes this set of lengths, not the page, and it
    // is valid only while the object lives. Other names give null.
    const struct
    {
        const char *Name;
        Extended TqvxPaperLengths::*Length;
    } names[] = {{"PaperWidth", &TqvxPaperLengths::Width},  {"PaperHeight", &TqvxPaperLengths::Height},
                 {"LeftMargin", &TqvxPaperLengths::Left},   {"TopMargin", &TqvxPaperLengths::Top},
                 {"RightMargin", &TqvxPaperLengths::Right}, {"BottomMargin", &TqvxPaperLengths::Bottom}};
    for (const auto &n : names)
        if (Property.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return &(this->*n.Length);
    return nullptr;
}

// Returns the first length that makes the sheet unusable, or null when all are fine. The result
// points into Lengths, so comparing it with the members' addresses tells which one failed. Sizes
// must be above zero, margins may be zero.
const Extended *qvxUnusablePaperLength(const TqvxPaperLengths &Lengths)
{
    const auto paper = [](Extended Value) { return std::isfinite(Value) && Value <= qvxMaxPaperLength; };
    // Written so that a value that is no number fails every test.
    for (const Extended *size : {&Lengths.Width, &Lengths.Height})
        if (!(*size > 0) || !paper(*size))
            return size;
    for (const Extended *margin : {&Lengths.Left, &Lengths.Top, &Lengths.Right, &Lengths.Bottom})
        if (!(*margin >= 0) || !paper(*margin))
            return margin;
    // Each length is fine alone by now; this tests them together. Width 210 with margins 110 and
    // 100 leaves 0 and fails. Left is reported even if Right is the larger one, and Top likewise
    // for the height.
    if (!(Lengths.Width - Lengths.Left - Lengths.Right > 0))
        return &Lengths.Left;
    if (!(Lengths.Height - Lengths.Top - Lengths.Bottom > 0))
        return &Lengths.Top;
    return nullptr;
}

void TqvxReportPage::UpdateDimensions()
{
    // Rounded to whole pixels, so the millimetre fields remain the exact source and are never
    // computed back from Width or Height.
    SetWidth(Extended(Round(FPaperWidth * qvx1mm)));
    SetHeight(Extended(Round(FPaperHeight * qvx1mm)));
}

void TqvxReportPage::SetPaperWidth(Extended Value)
{
    // Checked first, so a refused value leaves the page unchanged. Setting a dimension by itself
    // makes the paper custom, even if the value matches a standard size.
    qvxCheckPaperLength("PaperWidth", Value);
    FPaperWidth = RoundFloat8(Value);
    FPaperSize = DMPAPER_USER;
    UpdateDimensions();
}

void TqvxReportPage::SetPaperHeight(Extended Value)
{
    qvxCheckPaperLength("PaperHeight", Value);
    FPaperHeight = RoundFloat8(Value);
    FPaperSize = DMPAPER_USER;
    UpdateDimensions();
}

void TqvxReportPage::SetPaperSize(int Value)
{
    FPaperSize = Value;
    // A custom number keeps the dimensions given with it.
    if (FPaperSize >= DMPAPER_USER)
        return;
    Extended w = 0, h = 0;
    // The table gives portrait sizes, so landscape A4 becomes 297 x 210. A number the table does
    // not know is kept while the old dimensions stay.
    if (LookupPaperSize(FPaperSize, w, h)) {
        if (FOrientation == poLandscape)
            std::swap(w, h);
        FPaperWidth = w;
        FPaperHeight = h;
    }
    UpdateDimensions();
}

// Sets the number and both dimensions together, without a table lookup and without the switch to
// custom paper that the single setters make. Both checks precede the first assignment, so a bad
// height does not leave a new width behind.
void TqvxReportPage::SetSizeAndDimensions(int ASize, Extended AWidth, Extended AHeight)
{
    qvxCheckPaperLength("PaperWidth", AWidth);
    qvxCheckPaperLength("PaperHeight", AHeight);
    FPaperSize = ASize;
    FPaperWidth = RoundFloat8(AWidth);
    FPaperHeight = RoundFloat8(AHeight);
    UpdateDimensions();
}

void TqvxReportPage::SetOrientation(TPrinterOrientation Value)
{
    // Setting the same orientation again must not swap the sides a second time.
    if (FOrientation != Value) {
        std::swap(FPaperWidth, FPaperHeight);
        // The margins turn with the sheet, and copies are needed because each is overwritten. Left
        // 10, right 20, top 30, bottom 40 become left 30, right 40, top 20, bottom 10 in
        // landscape; turning back restores the first four.
        const Extended l = FLeftMargin, r = FRightMargin, t = FTopMargin, b = FBottomMargin;
        if (Value == poLandscape) {
            FLeftMargin = t;
            FRightMargin = b;
            FTopMargin = r;
            FBottomMargin = l;
        } else {
            FLeftMargin = b;
            FRightMargin = t;
            FTopMargin = l;
            FBottomMargin = r;
        }
        UpdateDimensions();
    }
    FOrientation = Value;
}

void TqvxReportPage::SetDefaults()
{
    FLeftMargin = 10;
    FRightMargin = 10;
    FTopMargin = 10;
    FBottomMargin = 10;
    // Without a printer, paper and orientation stay as they are. Fields are set directly because
    // SetOrientation would swap the printer's dimensions and the size setters would mark them
    // custom.
    if (TqvxCustomPrinter *printer = GlobalPrinters().Printer()) {
        printer->Init();
        FPaperSize = printer->DefPaper();
        FPaperWidth = printer->DefPaperWidth();
        FPaperHeight = printer->DefPaperHeight();
        FOrientation = printer->DefOrientation();
    }
    UpdateDimensions();
}

void TqvxReportPage::SetColumns(int Value)
{
    // Each column gets an entry: a template asking for millions would take all memory.
    if (Value > qvxMaxPageColumns)
        throw ERangeError(QStringLiteral("Columns %1 exceeds the limit of %2").arg(Value).arg(qvxMaxPageColumns));
    // On 210 mm paper with side margins of 10, two columns are 95 mm wide at positions "0" and
    // "95". Below 1 the positions are emptied and ColumnWidth keeps its old value. Later changes
    // of paper or margins do not recompute the columns.
    FColumns = Value;
    FColumnPositions->Clear();
    if (FColumns < 1)
        return;
    FColumnWidth = (FPaperWidth - FLeftMargin - FRightMargin) / FColumns;
    for (int i = 0; i < FColumns; ++i)
        FColumnPositions->Add(FloatToStr(i * FColumnWidth));
}

Extended TqvxReportPage::ColumnPosition(int Index) const
{
    if (Index < 0 || Index >= FColumnPositions->Count())
        return 0;
    // Positions are text and may carry either decimal sign: "63,5" and "63.5" both give 63.5
    // whatever the locale. Text that is no number gives 0, as does an index out of range.
    QString text = FColumnPositions->Strings(Index);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = QLatin1Char('.');
    Extended value = 0;
    return TryStrToFloat(text, value, settings) ? value : 0;
}

void TqvxReportPage::SetPageCount(int Value)
{
    // Zero and negative counts are ignored and the previous count stays.
    if (Value >= 1)
        FPageCount = Value;
}

TPicture *TqvxReportPage::BackPicture() const
{
    return FBackPicture->Picture();
}

void TqvxReportPage::SetBackPicture(TPicture *Value)
{
    FBackPicture->SetPicture(Value);
}

TColor TqvxReportPage::Color() const
{
    return FBackPicture->Color();
}

void TqvxReportPage::SetColor(TColor Value)
{
    FBackPicture->SetColor(Value);
}

TqvxFrame *TqvxReportPage::Frame() const
{
    return FBackPicture->Frame();
}

void TqvxReportPage::SetFrame(TqvxFrame *Value)
{
    FBackPicture->SetFrame(Value);
}

void TqvxReportPage::SetSubReport(TqvxSubreport *Value)
{
    FSubReport = Value;
}

void TqvxReportPage::ClearGuides()
{
    FHGuides->Clear();
    FVGuides->Clear();
}

TqvxBand *TqvxReportPage::FindBand(const TClassInfo &Band) const
{
    // Descendants of the class match too, and with several matches the first in Objects() order
    // wins.
    for (TqvxComponent *c : Objects())
        if (c->InheritsFrom(Band))
            return c->AsBand();
    return nullptr;
}

void TqvxReportPage::AlignChildren()
{
    // The bands align to the printable area, not to the paper.
    SetWidth((FPaperWidth - FLeftMargin - FRightMargin) * qvx1mm);
    SetHeight((FPaperHeight - FTopMargin - FBottomMargin) * qvx1mm);
    // Runs while the page has its printable size, and before the loop, which relies on each band's
    // Left and Top.
    TqvxPage::AlignChildren();
    for (TqvxComponent *c : Objects()) {
        TqvxBand *band = c->AsBand();
        if (!band)
            continue;
        if (band->Vertical()) {
            band->SetHeight(Height() - band->Top());
        } else {
            // These bands span all columns. With two or more columns, other horizontal bands get
            // the width of one column; otherwise they reach from their left edge to the right
            // margin.
            const bool pageWide = band->InheritsFrom(TqvxNullBand::StaticClassInfo())
                                  || band->InheritsFrom(TqvxReportSummary::StaticClassInfo())
                                  || band->InheritsFrom(TqvxPageHeader::StaticClassInfo())
                                  || band->InheritsFrom(TqvxPageFooter::StaticClassInfo())
                                  || band->InheritsFrom(TqvxReportTitle::StaticClassInfo())
                                  || band->InheritsFrom(TqvxOverlay::StaticClassInfo());
            if (FColumns > 1 && !pageWide)
                band->SetWidth(FColumnWidth * qvx1mm);
            else
                band->SetWidth(Width() - band->Left());
        }
        // Comes after the band's own size is set, since its children align to that size.
        band->AlignChildren();
    }
    // Puts the full paper size back into Width and Height after the layout.
    UpdateDimensions();
}

void TqvxReportPage::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    // The view is sized before the tests below, so its size is updated even when nothing is drawn.
    // Unstretched, it takes the picture's own size.
    if (FBackPictureStretched) {
        FBackPicture->SetWidth((FPaperWidth - FLeftMargin - FRightMargin) * qvx1mm);
        FBackPicture->SetHeight((FPaperHeight - FTopMargin - FBottomMargin) * qvx1mm);
    } else {
        FBackPicture->SetWidth(FBackPicture->Picture()->Width());
        FBackPicture->SetHeight(FBackPicture->Picture()->Height());
    }
    if (!FBackPictureVisible || (IsPrinting() && !FBackPicturePrintable) || !Canvas)
        return;
    // The offset moves the view to the corner of the printable area, with the margins converted to
    // pixels and then scaled.
    FBackPicture->Draw(Canvas, ScaleX, ScaleY, OffsetX + ScaleX * FLeftMargin * qvx1mm,
                       OffsetY + ScaleY * FTopMargin * qvx1mm);
}

// The order of entries matters when a template is read in that order. Orientation precedes the
// dimensions because its setter swaps them; Columns follows paper and margins because it computes
// from them, and precedes ColumnWidth and ColumnPositions so that stored values replace the
// computed ones.
const TClassInfo &TqvxReportPage::StaticClassInfo()
{
    using P = TqvxReportPage;
    // PaperSize has no default: a page of the default paper must still write it, or the
    // dimensions read before it would leave it custom.
    static const TClassInfo Info(
        TClassBuilder<P, TqvxPage>(QStringLiteral("TqvxReportPage"))
            .Prop(QStringLiteral("Orientation"), &P::Orientation, &P::SetOrientation)
            .Default(poPortrait)
            .Prop(QStringLiteral("PaperWidth"), &P::PaperWidth, &P::SetPaperWidth)
            .Prop(QStringLiteral("PaperHeight"), &P::PaperHeight, &P::SetPaperHeight)
            .Prop(QStringLiteral("PaperSize"), &P::PaperSize, &P::SetPaperSize)
            .Prop(QStringLiteral("LeftMargin"), &P::LeftMargin, &P::SetLeftMargin)
            .Prop(QStringLiteral("RightMargin"), &P::RightMargin, &P::SetRightMargin)
            .Prop(QStringLiteral("TopMargin"), &P::TopMargin, &P::SetTopMargin)
            .Prop(QStringLiteral("BottomMargin"), &P::BottomMargin, &P::SetBottomMargin)
            .Prop(QStringLiteral("MirrorMargins"), &P::MirrorMargins, &P::SetMirrorMargins)
            .Default(false)
            .Prop(QStringLiteral("Columns"), &P::Columns, &P::SetColumns)
            .Default(0)
            .Prop(QStringLiteral("ColumnWidth"), &P::ColumnWidth, &P::SetColumnWidth)
            .Prop(QStringLiteral("ColumnPositions"), &P::ColumnPositions, &P::SetColumnPositions)
            .Prop(QStringLiteral("Bin"), &P::Bin, &P::SetBin)
            .Default(7)
            .Prop(QStringLiteral("BinOtherPages"), &P::BinOtherPages, &P::SetBinOtherPages)
            .Default(7)
            .Prop(QStringLiteral("BackPicture"), &P::BackPicture, &P::SetBackPicture)
            .Prop(QStringLiteral("BackPictureVisible"), &P::BackPictureVisible, &P::SetBackPictureVisible)
            .Default(true)
            .Prop(QStringLiteral("BackPicturePrintable"), &P::BackPicturePrintable, &P::SetBackPicturePrintable)
            .Default(true)
            .Prop(QStringLiteral("BackPictureStretched"), &P::BackPictureStretched, &P::SetBackPictureStretched)
            .Default(true)
            .Prop(QStringLiteral("PageCount"), &P::PageCount, &P::SetPageCount)
            .Default(1)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &P::Color, &P::SetColor)
            .Default(clNone)
            .Prop(QStringLiteral("DataSet"), &P::DataSet, &P::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &P::DataSetName, &P::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("Duplex"), &P::Duplex, &P::SetDuplex)
            .Default(dmNone)
            .Prop(QStringLiteral("Frame"), &P::Frame, &P::SetFrame)
            .Prop(QStringLiteral("EndlessHeight"), &P::EndlessHeight, &P::SetEndlessHeight)
            .Default(false)
            .Prop(QStringLiteral("EndlessWidth"), &P::EndlessWidth, &P::SetEndlessWidth)
            .Default(false)
            .Prop(QStringLiteral("LargeDesignHeight"), &P::LargeDesignHeight, &P::SetLargeDesignHeight)
            .Default(false)
            .Prop(QStringLiteral("OutlineText"), &P::OutlineText, &P::SetOutlineText)
            .Prop(QStringLiteral("PrintIfEmpty"), &P::PrintIfEmpty, &P::SetPrintIfEmpty)
            .Default(true)
            .Prop(QStringLiteral("PrintOnPreviousPage"), &P::PrintOnPreviousPage, &P::SetPrintOnPreviousPage)
            .Default(false)
            .Prop(QStringLiteral("ShowTitleOnPreviousPage"), &P::ShowTitleOnPreviousPage,
                  &P::SetShowTitleOnPreviousPage)
            .Default(true)
            .Prop(QStringLiteral("ResetPageNumbers"), &P::ResetPageNumbers, &P::SetResetPageNumbers)
            .Default(false)
            .Prop(QStringLiteral("TitleBeforeHeader"), &P::TitleBeforeHeader, &P::SetTitleBeforeHeader)
            .Default(true)
            .Prop(QStringLiteral("HGuides"), &P::HGuides, &P::SetHGuides)
            .Prop(QStringLiteral("VGuides"), &P::VGuides, &P::SetVGuides)
            .Prop(QStringLiteral("OnAfterPrint"), TypeInfoTqvxNotifyEvent(), &P::OnAfterPrint, &P::OnAfterPrint)
            .Prop(QStringLiteral("OnBeforePrint"), TypeInfoTqvxNotifyEvent(), &P::OnBeforePrint, &P::OnBeforePrint)
            .Prop(QStringLiteral("OnManualBuild"), TypeInfoTqvxNotifyEvent(), &P::OnManualBuild, &P::OnManualBuild)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDataPage

TqvxDataPage::TqvxDataPage(TComponent *AOwner) : TqvxPage(AOwner)
{
    // A data page has no paper, so its size is set directly; Width and Height are published
    // without defaults.
    SetWidth(1000);
    SetHeight(1000);
}

QString TqvxDataPage::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDataPage"));
}

const TClassInfo &TqvxDataPage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDataPage, TqvxPage>(QStringLiteral("TqvxDataPage"))
                                     .Prop(QStringLiteral("Left"), &TqvxDataPage::Left, &TqvxDataPage::SetLeft)
                                     .Prop(QStringLiteral("Top"), &TqvxDataPage::Top, &TqvxDataPage::SetTop)
                                     .Prop(QStringLiteral("Width"), &TqvxDataPage::Width, &TqvxDataPage::SetWidth)
                                     .Prop(QStringLiteral("Height"), &TqvxDataPage::Height, &TqvxDataPage::SetHeight)
                                     .Take());
    return Info;
}

void RegisterPageClasses()
{
    // Keep this list equal to the one in UnRegisterPageClasses, so that each class registered is
    // also removed.
    RegisterClasses({&TqvxPage::StaticClassInfo(), &TqvxReportPage::StaticClassInfo(),
                     &TqvxDataPage::StaticClassInfo()});
}

void UnRegisterPageClasses()
{
    UnRegisterClasses({&TqvxPage::StaticClassInfo(), &TqvxReportPage::StaticClassInfo(),
                       &TqvxDataPage::StaticClassInfo()});
}
