#pragma once
// Character-printer reports: pages and objects laid out on a grid of character cells, 9.6
// document units wide (a tenth of an inch) and 17 high, printed in one fixed-pitch font whose
// look is a set of printer modes. Objects snap to the grid through their own setters, so a
// designer restriction still has the last word; lines run through the middle of a cell.
//
// The grid rules are free functions below, shared by the objects and the bands.
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"

#include <QString>
#include <QStringList>

// The grid, in document units; the script constants of the same names carry the same values.
constexpr Extended qv1CharX = qvxCharWidth;
constexpr int qv1CharY = 17;
constexpr Extended qv01cm = qvx1mm;

// The printer modes. Bold, italic and underline also style the drawn font; the others travel
// with the objects for a printer's output filter.
enum TqvxDMPFontStyle { fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi };
QVX_ENUM_TYPE(TqvxDMPFontStyle,
    fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi)
using TqvxDMPFontStyles = TSet<TqvxDMPFontStyle>;
QVX_SET_TYPE(TqvxDMPFontStyles, TqvxDMPFontStyle)

class TqvxDMPPage : public TqvxReportPage
{
public:
    explicit TqvxDMPPage(TComponent *AOwner);
    QVX_CLASS_INFO;
    // The page's own font once it has its parent (whose font it copies first).
    void AfterConstruction() override;
    // A template read without its modes (or with another font) still leaves the printer's font.
    void Loaded() override;

    // Report page defaults, then one-cell margins and the paper cut down to whole cells.
    void SetDefaults() override;
    // The report page's setters, then the dimensions rounded to whole cells. While the page
    // is read, a paper number after both dimensions keeps them (see SetPaperSize).
    void SetPaperWidth(Extended Value) override;
    void SetPaperHeight(Extended Value) override;
    void SetPaperSize(int Value) override;

    // "Courier New" 12 with the styles of the modes, the page's own font (not its report's);
    // later changes of the font no longer reach the children.
    void ResetFontOptions();
    TqvxDMPFontStyles FontStyle() const { return FFontStyle; }
    // Also hands the new modes to every object that takes its font from its parent.
    void SetFontStyle(TqvxDMPFontStyles Value);

private:
    TqvxDMPFontStyles FFontStyle;
    // The dimensions the template being read has given so far, as it gives them.
    bool FWidthRead = false;
    bool FHeightRead = false;
    Extended FReadWidth = 0;
    Extended FReadHeight = 0;
};

// Text in the printer's one font: every line takes exactly one row of cells, from the object's
// top left corner; no fill, rotation, tags or paragraph indent (they are not published and keep
// the values set here).
class TqvxDMPMemoView : public TqvxCustomMemoView
{
public:
    explicit TqvxDMPMemoView(TComponent *AOwner);
    QVX_CLASS_INFO;
    // The printer's font once the object has its parent (whose font and modes it may copy).
    void AfterConstruction() override;

    QString GetDescription() const override;
    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;
    void SetWidth(Extended Value) override;
    void SetHeight(Extended Value) override;
    // True under a character-printer page also takes the page's modes.
    void SetParentFont(bool Value) override;
    // The text object's sizes in whole cells.
    Extended CalcHeight() override;
    Extended CalcWidth() override;
    // The four values through the component's own setters, off the grid.
    void SetBoundsDirect(Extended ALeft, Extended ATop, Extended AWidth, Extended AHeight);

    // "Courier New" 12 with the styles of the modes, no gaps, single line spacing.
    void ResetFontOptions();
    // The part of the text that lies inside the object's cells, each line ended by CR LF.
    QString GetoutBoundText() const;

    TqvxDMPFontStyles FontStyle() const { return FFontStyle; }
    // An object of its own modes from now on: ParentFont goes off, the font follows at once.
    void SetFontStyle(TqvxDMPFontStyles Value);
    // For a printer's output filter only.
    bool TruncOutboundText() const { return FTruncOutboundText; }
    void SetTruncOutboundText(bool Value) { FTruncOutboundText = Value; }

protected:
    // The frame lies in the middle of the neighbouring cells.
    void PaintFrameLines() override;

private:
    TqvxDMPFontStyles FFontStyle;
    bool FTruncOutboundText = false;
};

// A line through the middle of a row or column of cells.
class TqvxDMPLineView : public TqvxCustomLineView
{
public:
    explicit TqvxDMPLineView(TComponent *AOwner);
    QVX_CLASS_INFO;
    // A new line starts on the grid like every line set afterwards: (0, 0) is no cell's middle,
    // and a line read without its position must save what it reads back as.
    void AfterConstruction() override;

    QString GetDescription() const override;
    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;
    void SetWidth(Extended Value) override;
    // True under a character-printer page also takes the page's modes.
    void SetParentFont(bool Value) override;

    TqvxDMPFontStyles FontStyle() const { return FFontStyle; }
    // An object of its own modes from now on: ParentFont goes off.
    void SetFontStyle(TqvxDMPFontStyles Value);

private:
    TqvxDMPFontStyles FFontStyle;
    // The dimensions the template being read has given so far, as it gives them.
    bool FWidthRead = false;
    bool FHeightRead = false;
    Extended FReadWidth = 0;
    Extended FReadHeight = 0;
};

// Control codes for the printer, written as text: decimal ("#27#64") or hexadecimal ("1B40").
class TqvxDMPCommand : public TqvxView
{
public:
    explicit TqvxDMPCommand(TComponent *AOwner);
    QVX_CLASS_INFO;

    QString GetDescription() const override;
    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;

    const QString &Command() const { return FCommand; }
    void SetCommand(const QString &Value) { FCommand = Value; }
    // The control characters Command stands for. A number that is not one (an empty one, a
    // pair that is not hexadecimal) raises the platform's conversion error.
    QString ToChr() const;

private:
    QString FCommand;
};

// ---- The grid rules (the text object of these pages uses them too) ----

// Snapped positions and sizes. Cell counts round half to even (Round) or toward zero (Trunc).
Extended DMPSnapTextLeft(Extended X, TqvxAlign Align);
Extended DMPSnapRow(Extended V);        // Round(v / 17) x 17: text Top and Height, command Top
Extended DMPSnapColumn(Extended X);     // Round(x / 9.6) x 9.6: text Width, command Left
Extended DMPSnapLineLeft(Extended X, TqvxAlign Align);
Extended DMPSnapLineTop(Extended V);
Extended DMPSnapLineWidth(Extended X, TqvxAlign Align);
// The character-printer font: "Courier New" 12, bold, italic and underline from the modes.
// The font's change handler is disconnected first, so neither these changes nor later ones
// switch ParentFont off or reach the children.
void DMPResetFont(TFont &Font, TqvxDMPFontStyles Styles);
// The modes of the object's page when that is a character-printer page.
bool DMPPageFontStyle(const TqvxComponent &Object, TqvxDMPFontStyles &Styles);
// The frame of a text object lies in the middle of the neighbouring cells: the device
// rectangle of the last SetupDrawArea grows by half a cell on every side.
void DMPWidenFrameRect(TqvxView &View);
// The text inside Width x Height of cells: of the first rows lines, the first columns
// characters each, every one followed by CR LF.
QString DMPOutBoundText(const QStringList &Lines, Extended Width, Extended Height);

// Start-up: the page class for the template reader, the palette entries of the objects for
// character-printer pages.
void qvxDMPClassStartup();
void qvxDMPClassShutdown();
