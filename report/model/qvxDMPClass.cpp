/*
 * Keeps pages, texts, lines and commands on a grid of character cells: the objects' setters pass a
 * value through a grid function before the component stores it. The page treats its paper
 * likewise, converting millimetres to cells and back, and notes which dimensions a template gave
 * until Loaded clears that. Printer modes run from the page to its objects: its SetFontStyle calls
 * SetParentFont(true) on those that follow their parent, and these read the modes back from the
 * page. Setting an object's own modes turns ParentFont off and ends that link.
 */
#include "qvxDMPClass.h"

#include "ClassRegistry.h"
#include "PaperSizes.h"
#include "SysUtils.h"
#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxUtils.h"

#include <QImage>

#include <cmath>

namespace {

// Whole cells of a length, as the platform multiplies them: the count times the cell size.
Extended dmpCells(std::int64_t Count, Extended Cell)
{
    return Extended(Count) * Cell;
}

// Half of a 9.6 by 17 cell, written out as numbers: a change of qv1CharX or qv1CharY has to be
// repeated here.
constexpr Extended dmpHalfCellX = 4.8L;
constexpr Extended dmpHalfCellY = 8.5L;

} // namespace

// ---------------------------------------------------------------------------------------------
// The grid rules

Extended DMPSnapTextLeft(Extended X, TqvxAlign Align)
{
    // Right-aligned text drops the fraction of a cell so that it does not move past the given
    // position: 15 is 1.56 cells and goes to 9.6, where other text rounds to 19.2.
    return Align == baRight ? dmpCells(Trunc(X / qv1CharX), qv1CharX) : dmpCells(Round(X / qv1CharX), qv1CharX);
}

Extended DMPSnapRow(Extended V)
{
    // Ties go to the even row: 25.5 is 1.5 rows and 42.5 is 2.5 rows, and both become 34. The row
    // height is an int, so the product is exact before it turns into Extended.
    return Extended(Round(V / qv1CharY) * qv1CharY);
}

Extended DMPSnapColumn(Extended X)
{
    return dmpCells(Round(X / qv1CharX), qv1CharX);
}

Extended DMPSnapLineLeft(Extended X, TqvxAlign Align)
{
    // Trunc cuts toward zero, so the half cell is subtracted on this side to mirror the positive
    // one: -12 becomes -9.6 - 4.8 = -14.4, as 12 becomes 14.4. This test comes first, so alignment
    // has no effect left of zero.
    if (X < 0)
        return dmpCells(Trunc(X / qv1CharX), qv1CharX) - dmpHalfCellX;
    // Rounding and then stepping back half a cell gives 4.8 for 12 (1.25 cells) and 14.4 for 15
    // (1.56 cells). A value below half a cell, such as 3, ends at -4.8.
    if (Align == baRight)
        return dmpCells(Round(X / qv1CharX), qv1CharX) - dmpHalfCellX;
    return dmpCells(Trunc(X / qv1CharX), qv1CharX) + dmpHalfCellX;
}

Extended DMPSnapLineTop(Extended V)
{
    return Extended(Trunc(V / qv1CharY) * qv1CharY) + dmpHalfCellY;
}

Extended DMPSnapLineWidth(Extended X, TqvxAlign Align)
{
    return Align == baWidth ? dmpCells(Trunc(X / qv1CharX), qv1CharX) : dmpCells(Round(X / qv1CharX), qv1CharX);
}

void DMPResetFont(TFont &Font, TqvxDMPFontStyles Styles)
{
    Font.OnChange = nullptr;
    Font.SetName(QStringLiteral("Courier New"));
    Font.SetSize(12);
    TFontStyles style;
    if (Styles.Contains(fsxBold))
        style.Include(fsBold);
    if (Styles.Contains(fsxItalic))
        style.Include(fsItalic);
    if (Styles.Contains(fsxUnderline))
        style.Include(fsUnderline);
    Font.SetStyle(style);
}

// Finds the page by a cast that fails for other page kinds and for an object with no page. Styles
// is then left untouched, which lets SetParentFont ignore the result and keep the modes it had.
bool DMPPageFontStyle(const TqvxComponent &Object, TqvxDMPFontStyles &Styles)
{
    if (const auto *page = dynamic_cast<const TqvxDMPPage *>(Object.Page())) {
        Styles = page->FontStyle();
        return true;
    }
    return false;
}

// Works the edges out again from the absolute position instead of adding to the current ones, so
// repeated painting does not widen the frame further. At scale 1 and offset 0, left 96 and width
// 96 give the edges 91 and 197.
void DMPWidenFrameRect(TqvxView &View)
{
    View.FX = int(Round((View.AbsLeft() - dmpHalfCellX) * View.FScaleX + View.FOffsetX));
    View.FY = int(Round((View.AbsTop() - dmpHalfCellY) * View.FScaleY + View.FOffsetY));
    View.FX1 = int(Round((View.AbsLeft() + View.Width() + dmpHalfCellX) * View.FScaleX + View.FOffsetX));
    View.FY1 = int(Round((View.AbsTop() + View.Height() + dmpHalfCellY) * View.FScaleY + View.FOffsetY));
}

QString DMPOutBoundText(const QStringList &Lines, Extended Width, Extended Height)
{
    const std::int64_t rows = Round(Height / qv1CharY);
    const std::int64_t columns = Round(Width / qv1CharX);
    QString result;
    for (qsizetype i = 0; i < Lines.size() && i + 1 <= rows; ++i) {
        // left() returns the whole line for a negative count, so the test keeps a negative width
        // from letting everything through. The line break is still added, so the row is not lost.
        result += columns > 0 ? Lines.at(i).left(qsizetype(columns)) : QString();
        result += QLatin1String("\r\n");
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// TqvxDMPPage

TqvxDMPPage::TqvxDMPPage(TComponent *AOwner) : TqvxReportPage(AOwner)
{
}

void TqvxDMPPage::AfterConstruction()
{
    TqvxReportPage::AfterConstruction();
    ResetFontOptions();
}

void TqvxDMPPage::Loaded()
{
    // The flags are cleared so that a later load that gives only a paper number does not take this
    // load's dimensions for its own.
    FWidthRead = false;
    FHeightRead = false;
    TqvxReportPage::Loaded();
    // Only FontStyle's setter resets the font while reading: without that attribute a stored
    // font name would survive one load and be replaced by the next.
    ResetFontOptions();
}

void TqvxDMPPage::ResetFontOptions()
{
    DMPResetFont(*Font(), FFontStyle);
    // The printer's font is the page's own: placed under its report again (a new page is), the
    // page would otherwise take the report's font, which it then has until it is read back.
    SetParentFont(false);
}

void TqvxDMPPage::SetFontStyle(TqvxDMPFontStyles Value)
{
    // Stored before the loop, because the objects fetch the modes from the page inside
    // SetParentFont. Calling that on an object whose ParentFont is already true serves as a
    // refresh.
    FFontStyle = Value;
    ResetFontOptions();
    // Parents come before their children here, so a band copies the page's new font before
    // the objects in it copy the band's.
    for (TqvxComponent *c : AllObjects())
        if (c->ParentFont())
            c->SetParentFont(true);
}

void TqvxDMPPage::SetPaperWidth(Extended Value)
{
    TqvxReportPage::SetPaperWidth(Value);
    // Millimetres become units, then a cell count, then millimetres again: 210 mm is about 82.7
    // cells and is stored as 83, or 210.82 mm. The height is handed back as it was.
    StorePaper(dmpCells(Round(PaperWidth() * qv01cm / qv1CharX), qv1CharX) / qv01cm, PaperHeight());
    UpdateDimensions();
    // Outside a load this clears the flag. The value is kept unrounded for SetPaperSize to compare
    // with the rounded one.
    FWidthRead = IsLoading();
    FReadWidth = Value;
}

void TqvxDMPPage::SetPaperHeight(Extended Value)
{
    TqvxReportPage::SetPaperHeight(Value);
    StorePaper(PaperWidth(), dmpCells(Round(PaperHeight() * qv01cm / qv1CharY), qv1CharY) / qv01cm);
    UpdateDimensions();
    FHeightRead = IsLoading();
    FReadHeight = Value;
}

void TqvxDMPPage::SetPaperSize(int Value)
{
    // A template writes both dimensions before the paper number. A page read back has the
    // dimensions it was saved with, not its paper's again: a page cut to whole cells inside its
    // paper (a new page takes 82 cells of A4's 83) or turned to landscape (its dimensions are
    // swapped, not cut again) would otherwise come back wider or taller. A page of its paper's
    // own cells has them either way; a custom size reads as it always did.
    if (IsLoading() && FWidthRead && FHeightRead && Value < DMPAPER_USER) {
        // Whole cells as the setters cut them when that is what the template gave (its text
        // holds fewer digits), else the dimension as it stands.
        const auto given = [](Extended Cut, Extended Read) { return std::fabs(Cut - Read) < 1e-6L ? Cut : Read; };
        // A width given as 210 was rounded to 210.82 by its setter; the gap is far above 1e-6, so
        // 210 is put back. A whole-cell width with a few digits lost stays at the rounded value.
        StorePaper(given(PaperWidth(), FReadWidth), given(PaperHeight(), FReadHeight));
        StorePaperSize(Value);
        UpdateDimensions();
        return;
    }
    // Reached outside a load, for a custom size, or when the number is read before both
    // dimensions. The base setter goes first, and the dimensions it leaves are then rounded to
    // cells.
    TqvxReportPage::SetPaperSize(Value);
    StorePaper(dmpCells(Round(PaperWidth() * qv01cm / qv1CharX), qv1CharX) / qv01cm,
               dmpCells(Round(PaperHeight() * qv01cm / qv1CharY), qv1CharY) / qv01cm);
    UpdateDimensions();
}

void TqvxDMPPage::SetDefaults()
{
    TqvxReportPage::SetDefaults();
    SetLeftMargin(qv1CharX / qv01cm);
    SetRightMargin(qv1CharX / qv01cm);
    SetTopMargin(qv1CharY / qv01cm);
    SetBottomMargin(qv1CharY / qv01cm);
    // Cut, not rounded as in the setters: A4's 82.7 columns become 82, or 208.28 mm, while 83
    // would be wider than the sheet.
    StorePaper(dmpCells(Trunc(PaperWidth() * qv01cm / qv1CharX), qv1CharX) / qv01cm,
               dmpCells(Trunc(PaperHeight() * qv01cm / qv1CharY), qv1CharY) / qv01cm);
    UpdateDimensions();
}

const TClassInfo &TqvxDMPPage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDMPPage, TqvxReportPage>(QStringLiteral("TqvxDMPPage"))
                                     .Prop(QStringLiteral("FontStyle"), &TqvxDMPPage::FontStyle, &TqvxDMPPage::SetFontStyle)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDMPLineView

TqvxDMPLineView::TqvxDMPLineView(TComponent *AOwner) : TqvxCustomLineView(AOwner)
{
}

void TqvxDMPLineView::AfterConstruction()
{
    TqvxCustomLineView::AfterConstruction();
    // Setting the position to itself runs it through the snapping setters: an unaligned line at
    // (0, 0) moves to (4.8, 8.5).
    SetLeft(Left());
    SetTop(Top());
}

QString TqvxDMPLineView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDMPLine"));
}

void TqvxDMPLineView::SetLeft(Extended Value)
{
    TqvxComponent::SetLeft(DMPSnapLineLeft(Value, Align()));
}

void TqvxDMPLineView::SetTop(Extended Value)
{
    TqvxComponent::SetTop(DMPSnapLineTop(Value));
}

void TqvxDMPLineView::SetWidth(Extended Value)
{
    TqvxComponent::SetWidth(DMPSnapLineWidth(Value, Align()));
}

void TqvxDMPLineView::SetParentFont(bool Value)
{
    TqvxCustomLineView::SetParentFont(Value);
    // Turning ParentFont off leaves FFontStyle as it is; SetFontStyle relies on this to keep the
    // value it has just stored.
    if (Value)
        DMPPageFontStyle(*this, FFontStyle);
}

void TqvxDMPLineView::SetFontStyle(TqvxDMPFontStyles Value)
{
    FFontStyle = Value;
    SetParentFont(false);
}

const TClassInfo &TqvxDMPLineView::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxDMPLineView, TqvxCustomLineView>(QStringLiteral("TqvxDMPLineView"))
            .Prop(QStringLiteral("FontStyle"), &TqvxDMPLineView::FontStyle, &TqvxDMPLineView::SetFontStyle)
            .Stored([](const TqvxDMPLineView &v) { return !v.ParentFont(); })
            .Prop(QStringLiteral("ParentFont"), &TqvxDMPLineView::ParentFont, &TqvxDMPLineView::SetParentFont)
            .Default(true)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDMPMemoView

TqvxDMPMemoView::TqvxDMPMemoView(TComponent *AOwner) : TqvxCustomMemoView(AOwner)
{
}

void TqvxDMPMemoView::AfterConstruction()
{
    TqvxCustomMemoView::AfterConstruction();
    ResetFontOptions();
}

void TqvxDMPMemoView::ResetFontOptions()
{
    DMPResetFont(*Font(), FFontStyle);
    SetCharSpacing(0);
    SetLineSpacing(1);
    SetGapX(0);
    SetGapY(0);
}

QString TqvxDMPMemoView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDMPText"));
}

void TqvxDMPMemoView::SetLeft(Extended Value)
{
    TqvxComponent::SetLeft(DMPSnapTextLeft(Value, Align()));
}

void TqvxDMPMemoView::SetTop(Extended Value)
{
    TqvxComponent::SetTop(DMPSnapRow(Value));
}

void TqvxDMPMemoView::SetWidth(Extended Value)
{
    TqvxComponent::SetWidth(DMPSnapColumn(Value));
}

void TqvxDMPMemoView::SetHeight(Extended Value)
{
    // A height of up to 8.5 becomes zero, because half a row is a tie that goes to the even count;
    // GetoutBoundText then returns nothing.
    TqvxComponent::SetHeight(DMPSnapRow(Value));
}

void TqvxDMPMemoView::SetBoundsDirect(Extended ALeft, Extended ATop, Extended AWidth, Extended AHeight)
{
    TqvxComponent::SetLeft(ALeft);
    TqvxComponent::SetTop(ATop);
    TqvxComponent::SetWidth(AWidth);
    TqvxComponent::SetHeight(AHeight);
}

void TqvxDMPMemoView::SetParentFont(bool Value)
{
    TqvxCustomMemoView::SetParentFont(Value);
    if (Value)
        DMPPageFontStyle(*this, FFontStyle);
}

void TqvxDMPMemoView::SetFontStyle(TqvxDMPFontStyles Value)
{
    FFontStyle = Value;
    SetParentFont(false);
    ResetFontOptions();
}

Extended TqvxDMPMemoView::CalcHeight()
{
    return DMPSnapRow(TqvxCustomMemoView::CalcHeight());
}

Extended TqvxDMPMemoView::CalcWidth()
{
    return DMPSnapColumn(TqvxCustomMemoView::CalcWidth());
}

QString TqvxDMPMemoView::GetoutBoundText() const
{
    // Takes the lines as the memo holds them, without word wrap, so a line longer than the object
    // is cut instead of running on into the next row.
    QStringList lines;
    for (int i = 0; i < Memo()->GetCount(); ++i)
        lines.append(Memo()->Get(i));
    return DMPOutBoundText(lines, Width(), Height());
}

void TqvxDMPMemoView::PaintFrameLines()
{
    DMPWidenFrameRect(*this);
    TqvxCustomMemoView::PaintFrameLines();
}

const TClassInfo &TqvxDMPMemoView::StaticClassInfo()
{
    using M = TqvxDMPMemoView;
    static const TClassInfo Info(
        TClassBuilder<M, TqvxCustomMemoView>(QStringLiteral("TqvxDMPMemoView"))
            .Prop(QStringLiteral("AutoWidth"), &M::AutoWidth, &M::SetAutoWidth).Default(false)
            .Prop(QStringLiteral("AllowExpressions"), &M::AllowExpressions, &M::SetAllowExpressions).Default(true)
            .Prop(QStringLiteral("DataField"), &M::DataField, &M::SetDataField)
            .Prop(QStringLiteral("DataSet"), &M::DataSet, &M::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &M::DataSetName, &M::SetDataSetName)
            .NameReference()
            .Prop(QStringLiteral("DisplayFormat"), &M::DisplayFormat, &M::SetDisplayFormat).Stored(&M::IsDisplayFormatStored)
            .Prop(QStringLiteral("ExpressionDelimiters"), &M::ExpressionDelimiters, &M::SetExpressionDelimiters)
            .Stored([](const M &m) { return m.ExpressionDelimiters() != QLatin1String("[,]"); })
            .Prop(QStringLiteral("FlowTo"), &M::FlowTo, &M::SetFlowTo)
            .Prop(QStringLiteral("FontStyle"), &M::FontStyle, &M::SetFontStyle)
            .Stored([](const M &m) { return !m.ParentFont(); })
            .Prop(QStringLiteral("Frame"), &M::Frame, &M::SetFrame)
            .Prop(QStringLiteral("HAlign"), &M::HAlign, &M::SetHAlign).Default(haLeft)
            .Prop(QStringLiteral("HideZeros"), &M::HideZeros, &M::SetHideZeros).Default(false)
            // The serializer writes the lines as the "Text" attribute.
            .Prop(QStringLiteral("Memo"), &M::Memo, &M::SetMemo).Stored(false)
            .Prop(QStringLiteral("ParentFont"), &M::ParentFont, &M::SetParentFont).Default(true)
            .Prop(QStringLiteral("RTLReading"), &M::RTLReading, &M::SetRTLReading).Default(false)
            .Prop(QStringLiteral("SuppressRepeated"), &M::SuppressRepeated, &M::SetSuppressRepeated).Default(false)
            .Prop(QStringLiteral("WordWrap"), &M::WordWrap, &M::SetWordWrap).Default(true)
            .Prop(QStringLiteral("TruncOutboundText"), &M::TruncOutboundText, &M::SetTruncOutboundText)
            .Prop(QStringLiteral("VAlign"), &M::VAlign, &M::SetVAlign).Default(vaTop)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxDMPCommand

TqvxDMPCommand::TqvxDMPCommand(TComponent *AOwner) : TqvxView(AOwner)
{
}

QString TqvxDMPCommand::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDMPCmd"));
}

void TqvxDMPCommand::SetLeft(Extended Value)
{
    TqvxComponent::SetLeft(DMPSnapColumn(Value));
}

void TqvxDMPCommand::SetTop(Extended Value)
{
    TqvxComponent::SetTop(DMPSnapRow(Value));
}

QString TqvxDMPCommand::ToChr() const
{
    QString result;
    if (FCommand.isEmpty())
        return result;
    // Two notations: a leading "#" means decimal numbers, anything else pairs of hexadecimal
    // digits, so "#27#64" and "1B40" both give characters 27 and 64.
    if (FCommand.startsWith(QLatin1Char('#'))) {
        // The closing "#" ends the last number like the ones between.
        const QString s = FCommand + QLatin1Char('#');
        QString number;
        for (qsizetype i = 1; i < s.size(); ++i) {
            if (s.at(i) != QLatin1Char('#')) {
                number += s.at(i);
                continue;
            }
            // The mask keeps the low 16 bits, so 65537 gives character 1.
            result += QChar(char16_t(StrToInt(number) & 0xFFFF));
            number.clear();
        }
        return result;
    }
    // Stops when no full pair is left: "1B4" gives character 27 alone, and the last digit is not
    // converted.
    for (qsizetype i = 0; i + 1 < FCommand.size(); i += 2)
        result += QChar(char16_t(StrToInt(QLatin1Char('$') + FCommand.mid(i, 2)) & 0xFFFF));
    return result;
}

const TClassInfo &TqvxDMPCommand::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxDMPCommand, TqvxView>(QStringLiteral("TqvxDMPCommand"))
                                     .Prop(QStringLiteral("Command"), &TqvxDMPCommand::Command, &TqvxDMPCommand::SetCommand)
                                     .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void qvxDMPClassStartup()
{
    RegisterClass(TqvxDMPPage::StaticClassInfo());
    TqvxObjectCollection &registry = ObjectRegistry();
    const QImage none;
    registry.RegisterObject1(&TqvxDMPMemoView::StaticClassInfo(), none, QString(), QString(), 0, 2,
                             TqvxObjectCategories{ctDMP});
    registry.RegisterObject1(&TqvxDMPLineView::StaticClassInfo(), none, QString(), QString(), 0, 5,
                             TqvxObjectCategories{ctDMP});
    registry.RegisterObject1(&TqvxDMPCommand::StaticClassInfo(), none, QString(), QString(), 0, 21,
                             TqvxObjectCategories{ctDMP});
}

void qvxDMPClassShutdown()
{
    UnRegisterClass(TqvxDMPPage::StaticClassInfo());
    TqvxObjectCollection &registry = ObjectRegistry();
    // These are the same class information pointers as at start-up, because StaticClassInfo
    // returns one lasting object for each class.
    registry.Unregister(&TqvxDMPMemoView::StaticClassInfo());
    registry.Unregister(&TqvxDMPLineView::StaticClassInfo());
    registry.Unregister(&TqvxDMPCommand::StaticClassInfo());
}
