#pragma once
// Pages, the top-level children of a report. A report page carries the paper (number, size in
// millimetres, orientation), margins, columns, bins, a background picture and the flags that
// govern its run; its children are its bands. A data page holds the non-visual objects.
//
// Lengths: the page's own Left/Top/Width/Height are document units (96 per inch) like every
// component's; paper and margins are millimetres, qvx1mm document units each.
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_options.h"

#include "PrinterBackend.h"
#include "StringList.h"

#include <QList>
#include <QString>

#include <memory>

class QPainter;
class TqvxFrame;
class TqvxPictureView;
class TqvxSubreport;
class TPicture;

class TqvxPage : public TqvxComponent
{
public:
    explicit TqvxPage(TComponent *AOwner);
    QVX_CLASS_INFO;

    TqvxPage *AsPage() override { return this; }
};

// Columns above this are refused: the column positions are a list with one entry per column.
constexpr int qvxMaxPageColumns = 1000;
// Paper sizes and margins (millimetres) beyond this, or no number at all, are refused: ten
// kilometres of paper, far beyond any printer and any report's endless page, and well inside
// what a page's pixels (96 an inch, eight times for a large design height) can count.
constexpr Extended qvxMaxPaperLength = 1e7L;
// Raises the platform's range error naming the property unless Value is a paper length.
void qvxCheckPaperLength(const char *Name, Extended Value);

class TqvxReportPage;

// A page's paper and margins in millimetres, as an author is about to give them.
struct TqvxPaperLengths
{
    Extended Width = 0;
    Extended Height = 0;
    Extended Left = 0;
    Extended Top = 0;
    Extended Right = 0;
    Extended Bottom = 0;

    static TqvxPaperLengths Of(const TqvxReportPage &Page);
    // The length a published property of the page holds ("PaperWidth", "LeftMargin", ...);
    // nullptr for any other name.
    Extended *Named(const QString &Property);
};

// The first length an author may not give a page, or nullptr: a paper of no size, a margin
// below nothing, a length no paper has, or margins that meet (then the first margin of that
// direction). A page laid out on such a sheet has bands of no width or a negative one. The
// designer refuses these; a template read keeps what it holds.
const Extended *qvxUnusablePaperLength(const TqvxPaperLengths &Lengths);

class TqvxReportPage : public TqvxPage
{
public:
    explicit TqvxReportPage(TComponent *AOwner);
    ~TqvxReportPage() override;

    QVX_CLASS_INFO;
    // The paper setters are virtual: the paper of a new page is set once the class is known.
    void AfterConstruction() override;

    QString GetDescription() const override;
    // Lays the bands out in the printable area, then gives the page the whole paper again.
    void AlignChildren() override;

    // Margins and paper of the current printer's defaults.
    virtual void SetDefaults();
    // Number and both dimensions at once, no swap for the orientation.
    void SetSizeAndDimensions(int ASize, Extended AWidth, Extended AHeight);
    // The first child of the class or a descendant of it, in Objects order.
    TqvxBand *FindBand(const TClassInfo &Band) const;
    bool IsSubReport() const { return SubReport() != nullptr; }
    void ClearGuides();
    // The background: colour, frame and picture of the back picture, within the margins.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY);

    TPrinterOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPrinterOrientation Value);
    Extended PaperWidth() const { return FPaperWidth; }
    virtual void SetPaperWidth(Extended Value);
    Extended PaperHeight() const { return FPaperHeight; }
    virtual void SetPaperHeight(Extended Value);
    int PaperSize() const { return FPaperSize; }
    virtual void SetPaperSize(int Value);
    Extended LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(Extended Value)
    {
        qvxCheckPaperLength("LeftMargin", Value);
        FLeftMargin = Value;
    }
    Extended RightMargin() const { return FRightMargin; }
    void SetRightMargin(Extended Value)
    {
        qvxCheckPaperLength("RightMargin", Value);
        FRightMargin = Value;
    }
    Extended TopMargin() const { return FTopMargin; }
    void SetTopMargin(Extended Value)
    {
        qvxCheckPaperLength("TopMargin", Value);
        FTopMargin = Value;
    }
    Extended BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(Extended Value)
    {
        qvxCheckPaperLength("BottomMargin", Value);
        FBottomMargin = Value;
    }
    bool MirrorMargins() const { return FMirrorMargins; }
    void SetMirrorMargins(bool Value) { FMirrorMargins = Value; }
    int Columns() const { return FColumns; }
    // Refills ColumnPositions with equal columns; above qvxMaxPageColumns it raises and
    // changes nothing.
    void SetColumns(int Value);
    Extended ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(Extended Value) { FColumnWidth = Value; }
    TStrings *ColumnPositions() const { return FColumnPositions.get(); }
    void SetColumnPositions(TStrings *Value) { FColumnPositions->Assign(*Value); }
    // The left edge of column Index in millimetres; "." and "," both read as the decimal
    // separator, so a template from another locale keeps its columns. 0 for a bad entry.
    Extended ColumnPosition(int Index) const;
    int Bin() const { return FBin; }
    void SetBin(int Value) { FBin = Value; }
    int BinOtherPages() const { return FBinOtherPages; }
    void SetBinOtherPages(int Value) { FBinOtherPages = Value; }
    TPicture *BackPicture() const;
    void SetBackPicture(TPicture *Value);
    bool BackPictureVisible() const { return FBackPictureVisible; }
    void SetBackPictureVisible(bool Value) { FBackPictureVisible = Value; }
    bool BackPicturePrintable() const { return FBackPicturePrintable; }
    void SetBackPicturePrintable(bool Value) { FBackPicturePrintable = Value; }
    bool BackPictureStretched() const { return FBackPictureStretched; }
    void SetBackPictureStretched(bool Value) { FBackPictureStretched = Value; }
    int PageCount() const { return FPageCount; }
    // Values below 1 are ignored.
    void SetPageCount(int Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TqvxDataSet *DataSet() const { return FDataSet.DataSet(); }
    void SetDataSet(TqvxDataSet *Value) { FDataSet.SetDataSet(Value); }
    QString DataSetName() const { return FDataSet.DataSetName(); }
    void SetDataSetName(const QString &Value) { FDataSet.SetDataSetName(this, Value); }
    TqvxDuplexMode Duplex() const { return FDuplex; }
    void SetDuplex(TqvxDuplexMode Value) { FDuplex = Value; }
    TqvxFrame *Frame() const;
    void SetFrame(TqvxFrame *Value);
    bool EndlessHeight() const { return FEndlessHeight; }
    void SetEndlessHeight(bool Value) { FEndlessHeight = Value; }
    bool EndlessWidth() const { return FEndlessWidth; }
    void SetEndlessWidth(bool Value) { FEndlessWidth = Value; }
    bool LargeDesignHeight() const { return FLargeDesignHeight; }
    void SetLargeDesignHeight(bool Value) { FLargeDesignHeight = Value; }
    const QString &OutlineText() const { return FOutlineText; }
    void SetOutlineText(const QString &Value) { FOutlineText = Value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool Value) { FPrintIfEmpty = Value; }
    bool PrintOnPreviousPage() const { return FPrintOnPreviousPage; }
    void SetPrintOnPreviousPage(bool Value) { FPrintOnPreviousPage = Value; }
    bool ShowTitleOnPreviousPage() const { return FShowTitleOnPreviousPage; }
    void SetShowTitleOnPreviousPage(bool Value) { FShowTitleOnPreviousPage = Value; }
    bool ResetPageNumbers() const { return FResetPageNumbers; }
    void SetResetPageNumbers(bool Value) { FResetPageNumbers = Value; }
    bool TitleBeforeHeader() const { return FTitleBeforeHeader; }
    void SetTitleBeforeHeader(bool Value) { FTitleBeforeHeader = Value; }
    TStrings *HGuides() const { return FHGuides.get(); }
    void SetHGuides(TStrings *Value) { FHGuides->Assign(*Value); }
    TStrings *VGuides() const { return FVGuides.get(); }
    void SetVGuides(TStrings *Value) { FVGuides->Assign(*Value); }
    // Page events run by the engine.
    QString OnAfterPrint;
    QString OnBeforePrint;
    QString OnManualBuild;

    // The subreport object that prints this page (set by the subreport); reads nil once either
    // side is freed.
    TqvxSubreport *SubReport() const { return FSubReport; }
    void SetSubReport(TqvxSubreport *Value);
    TqvxPictureView *BackPictureView() const { return FBackPicture.get(); }

    // Gathered by the engine.
    QList<TqvxBand *> &SubBands() { return FSubBands; }
    QList<TqvxBand *> &VSubBands() { return FVSubBands; }

protected:
    // Width and Height from the paper, in whole document units.
    void UpdateDimensions();
    // Stores the dimensions as they are (the character-printer page snaps them first).
    void StorePaper(Extended AWidth, Extended AHeight)
    {
        FPaperWidth = AWidth;
        FPaperHeight = AHeight;
    }
    // Stores the paper number alone, the dimensions left as they are.
    void StorePaperSize(int Value) { FPaperSize = Value; }

private:
    std::unique_ptr<TqvxPictureView> FBackPicture;
    int FBin = 7;
    int FBinOtherPages = 7;
    Extended FBottomMargin = 0;
    int FColumns = 0;
    Extended FColumnWidth = 0;
    std::unique_ptr<TStringList> FColumnPositions;
    TqvxDataSetBinding FDataSet;
    TqvxDuplexMode FDuplex = dmNone;
    bool FEndlessHeight = false;
    bool FEndlessWidth = false;
    std::unique_ptr<TStringList> FHGuides;
    bool FLargeDesignHeight = false;
    Extended FLeftMargin = 0;
    bool FMirrorMargins = false;
    TPrinterOrientation FOrientation = poPortrait;
    QString FOutlineText;
    bool FPrintIfEmpty = true;
    bool FPrintOnPreviousPage = false;
    bool FResetPageNumbers = false;
    Extended FRightMargin = 0;
    TTracked<TqvxSubreport> FSubReport;
    bool FTitleBeforeHeader = true;
    Extended FTopMargin = 0;
    std::unique_ptr<TStringList> FVGuides;
    bool FBackPictureVisible = true;
    bool FBackPicturePrintable = true;
    bool FBackPictureStretched = true;
    int FPageCount = 1;
    bool FShowTitleOnPreviousPage = true;
    Extended FPaperHeight = 0;
    int FPaperSize = 0;
    Extended FPaperWidth = 0;
    QList<TqvxBand *> FSubBands;
    QList<TqvxBand *> FVSubBands;
};

// The page of the non-visual objects (data sets, databases).
class TqvxDataPage : public TqvxPage
{
public:
    explicit TqvxDataPage(TComponent *AOwner);
    QVX_CLASS_INFO;
    QString GetDescription() const override;
};

// Start-up and shut-down: the page classes become known to the template reader.
void RegisterPageClasses();
void UnRegisterPageClasses();
