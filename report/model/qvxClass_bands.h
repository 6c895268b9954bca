#pragma once
// Bands: the horizontal strips of a report page that hold views. The engine prints each band
// by its class (once per report, per page, per record, per group ...), so the class is the
// band's kind; the band-class table numbers the eighteen printable classes. A band may carry a
// child band printed after it, a background fill and the insets of that fill.
#include "qvxClass.h"
#include "qvxClass_frames.h"

#include "Variant.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QPainter;
class TqvxChild;
class TqvxDataSet;
class TqvxUserDataSet;
class TqvxView;

// Insets of a band's fill, in document units.
class TqvxFillGaps : public TPersistent
{
public:
    TqvxFillGaps() = default;
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    int Top() const { return FTop; }
    void SetTop(int Value) { FTop = Value; }
    int Left() const { return FLeft; }
    void SetLeft(int Value) { FLeft = Value; }
    int Bottom() const { return FBottom; }
    void SetBottom(int Value) { FBottom = Value; }
    int Right() const { return FRight; }
    void SetRight(int Value) { FRight = Value; }

private:
    int FTop = 0;
    int FLeft = 0;
    int FBottom = 0;
    int FRight = 0;
};

// A data set bound by reference and by user name at once, as data bands and report pages keep
// it: the reference reads nil once the data set is freed, the name stays.
class TqvxDataSetBinding
{
public:
    TqvxDataSet *DataSet() const { return FDataSet; }
    // Also takes the data set's user name (empty for none).
    void SetDataSet(TqvxDataSet *Value);
    // The bound data set's user name, else the stored one.
    QString DataSetName() const;
    // Stores the name and looks the data set up for Holder (its report's data sets, or the
    // process-wide list), the current one serving as fallback.
    void SetDataSetName(const TqvxComponent *Holder, const QString &Value);

private:
    TTracked<TqvxDataSet> FDataSet;
    QString FDataSetName;
};

class TqvxBand : public TqvxReportComponent
{
public:
    explicit TqvxBand(TComponent *AOwner);
    ~TqvxBand() override;

    QVX_CLASS_INFO;

    TqvxBand *AsBand() override { return this; }

    // The index in the band-class table of the last table class this band is an instance of;
    // 0 when none is (a plain data band).
    int BandNumber() const;
    // The class name without its first "Tqvx" and its first "Band": "Data4", "PageFooter".
    QString BandName() const;
    // Realises the fill as a hidden text object, first among the band's children, so that it
    // is drawn below everything else; nothing for the null band or an untouched brush fill.
    void CreateFillMemo();
    TqvxView *FillMemo() const { return FFillMemo; }

    // Paints the fill over the band's rectangle, only while designing.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    QString GetDescription() const override;

    // Snap to the character grid on character-printer pages.
    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;
    void SetHeight(Extended Value) override;

    bool AllowSplit() const { return FAllowSplit; }
    void SetAllowSplit(bool Value) { FAllowSplit = Value; }
    TqvxChild *Child() const { return FChild; }
    // Refuses a child whose chain leads back to this band ("clCirRefNotAllow"), keeping the old
    // one; so every walk along a chain of children ends.
    void SetChild(TqvxChild *Value);
    bool KeepChild() const { return FKeepChild; }
    void SetKeepChild(bool Value) { FKeepChild = Value; }
    const QString &OutlineText() const { return FOutlineText; }
    void SetOutlineText(const QString &Value) { FOutlineText = Value; }
    bool Overflow() const { return FOverflow; }
    void SetOverflow(bool Value) { FOverflow = Value; }
    bool PrintChildIfInvisible() const { return FPrintChildIfInvisible; }
    void SetPrintChildIfInvisible(bool Value) { FPrintChildIfInvisible = Value; }
    bool StartNewPage() const { return FStartNewPage; }
    void SetStartNewPage(bool Value) { FStartNewPage = Value; }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool Value) { FStretched = Value; }
    bool Vertical() const { return FVertical; }
    void SetVertical(bool Value) { FVertical = Value; }

    TqvxFillType FillType() const { return FFillType; }
    // A new brush, gradient or glass fill when the kind changes; the designer's inspector is
    // told.
    void SetFillType(TqvxFillType Value);
    TqvxCustomFill *Fill() const { return FFill.get(); }
    void SetFill(TqvxCustomFill *Value);
    TqvxFillGaps *FillGap() const { return FFillGap.get(); }
    void SetFillGap(TqvxFillGaps *Value) { FFillGap->Assign(Value); }

    QString OnAfterCalcHeight;

    // ---- kept by the engine ----
    QList<TqvxBand *> &SubBands() { return FSubBands; }
    TTracked<TqvxBand> FHeader;
    TTracked<TqvxBand> FFooter;
    TTracked<TqvxBand> FGroup;
    int FLineN = 0;
    int FLineThrough = 0;
    int FOriginalObjectsCount = -1;
    bool FHasVBands = false;
    Extended FStretchedHeight = 0;

protected:
    // Makes the fill text object, owned by this band.
    virtual TqvxView *NewFillMemo();

private:
    bool OnCharacterPage() const;

    bool FAllowSplit = false;
    TTracked<TqvxChild> FChild;
    bool FKeepChild = false;
    QString FOutlineText;
    bool FOverflow = false;
    bool FStartNewPage = false;
    bool FStretched = false;
    bool FPrintChildIfInvisible = false;
    bool FVertical = false;
    TqvxFillType FFillType = ftBrush;
    std::unique_ptr<TqvxCustomFill> FFill;
    std::unique_ptr<TqvxFillGaps> FFillGap;
    TTracked<TqvxView> FFillMemo;
    QList<TqvxBand *> FSubBands;
};

// The container of objects placed directly on a page; outside the band-class table.
class TqvxNullBand : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxReportTitle : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxReportSummary : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxPageHeader : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool Value) { FPrintOnFirstPage = Value; }

private:
    bool FPrintOnFirstPage = true;
};

class TqvxPageFooter : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool Value) { FPrintOnFirstPage = Value; }
    bool PrintOnLastPage() const { return FPrintOnLastPage; }
    void SetPrintOnLastPage(bool Value) { FPrintOnLastPage = Value; }

private:
    bool FPrintOnFirstPage = true;
    bool FPrintOnLastPage = true;
};

class TqvxHeader : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool Value) { FReprintOnNewPage = Value; }

private:
    bool FReprintOnNewPage = false;
};

class TqvxFooter : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

// A band printed per record of its data set; without a data set, RowCount records of the
// virtual one.
class TqvxDataBand : public TqvxBand
{
public:
    explicit TqvxDataBand(TComponent *AOwner);
    ~TqvxDataBand() override;

    QVX_CLASS_INFO;

    QString GetDescription() const override;

    int Columns() const { return FColumns; }
    void SetColumns(int Value) { FColumns = Value; }
    Extended ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(Extended Value) { FColumnWidth = Value; }
    Extended ColumnGap() const { return FColumnGap; }
    void SetColumnGap(Extended Value) { FColumnGap = Value; }
    int CurColumn() const { return FCurColumn; }
    // A column above Columns becomes 1; the band moves to its column (Left stored directly).
    void SetCurColumn(int Value);
    TqvxDataSet *DataSet() const { return FDataSet.DataSet(); }
    void SetDataSet(TqvxDataSet *Value) { FDataSet.SetDataSet(Value); }
    QString DataSetName() const { return FDataSet.DataSetName(); }
    void SetDataSetName(const QString &Value) { FDataSet.SetDataSetName(this, Value); }
    const QString &Filter() const { return FFilter; }
    void SetFilter(const QString &Value) { FFilter = Value; }
    bool FooterAfterEach() const { return FFooterAfterEach; }
    void SetFooterAfterEach(bool Value) { FFooterAfterEach = Value; }
    bool KeepFooter() const { return FKeepFooter; }
    void SetKeepFooter(bool Value) { FKeepFooter = Value; }
    bool KeepHeader() const { return FKeepHeader; }
    void SetKeepHeader(bool Value) { FKeepHeader = Value; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool Value) { FKeepTogether = Value; }
    bool PrintIfDetailEmpty() const { return FPrintIfDetailEmpty; }
    void SetPrintIfDetailEmpty(bool Value) { FPrintIfDetailEmpty = Value; }
    int RowCount() const { return FRowCount; }
    // Also the number of records the virtual data set yields.
    void SetRowCount(int Value);
    TqvxUserDataSet *VirtualDataSet() const { return FVirtualDataSet.get(); }

    QString OnMasterDetail;
    // The bottom of the current column, kept by the engine.
    Extended FMaxY = 0;

private:
    Extended FColumnGap = 0;
    Extended FColumnWidth = 0;
    int FColumns = 0;
    int FCurColumn = 0;
    TqvxDataSetBinding FDataSet;
    QString FFilter;
    bool FFooterAfterEach = false;
    bool FKeepFooter = false;
    bool FKeepHeader = false;
    bool FKeepTogether = false;
    bool FPrintIfDetailEmpty = false;
    int FRowCount = 0;
    std::unique_ptr<TqvxUserDataSet> FVirtualDataSet;
};

// The six data-band levels of master-detail nesting: they differ only by class.
#define QVX_DATA_BAND_LEVEL(Name)                                                                  \
    class Name : public TqvxDataBand                                                               \
    {                                                                                              \
    public:                                                                                        \
        using TqvxDataBand::TqvxDataBand;                                                          \
        QVX_CLASS_INFO;                                                                            \
    };
QVX_DATA_BAND_LEVEL(TqvxMasterData)
QVX_DATA_BAND_LEVEL(TqvxDetailData)
QVX_DATA_BAND_LEVEL(TqvxSubdetailData)
QVX_DATA_BAND_LEVEL(TqvxDataBand4)
QVX_DATA_BAND_LEVEL(TqvxDataBand5)
QVX_DATA_BAND_LEVEL(TqvxDataBand6)
#undef QVX_DATA_BAND_LEVEL

class TqvxGroupHeader : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    // The component's differences, and with DrillDown the drill name as it stands.
    QString Diff(TqvxComponent *AComponent) override;

    const QString &Condition() const { return FCondition; }
    void SetCondition(const QString &Value) { FCondition = Value; }
    const QString &DrillName() const { return FDrillName; }
    void SetDrillName(const QString &Value) { FDrillName = Value; }
    bool DrillDown() const { return FDrillDown; }
    void SetDrillDown(bool Value) { FDrillDown = Value; }
    bool ExpandDrillDown() const { return FExpandDrillDown; }
    void SetExpandDrillDown(bool Value) { FExpandDrillDown = Value; }
    bool ShowFooterIfDrillDown() const { return FShowFooterIfDrillDown; }
    void SetShowFooterIfDrillDown(bool Value) { FShowFooterIfDrillDown = Value; }
    bool ShowChildIfDrillDown() const { return FShowChildIfDrillDown; }
    void SetShowChildIfDrillDown(bool Value) { FShowChildIfDrillDown = Value; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool Value) { FKeepTogether = Value; }
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool Value) { FReprintOnNewPage = Value; }
    bool ResetPageNumbers() const { return FResetPageNumbers; }
    void SetResetPageNumbers(bool Value) { FResetPageNumbers = Value; }

    // The group value of the last record, kept by the engine.
    Variant FLastValue;

private:
    QString FCondition;
    QString FDrillName;
    bool FDrillDown = false;
    bool FExpandDrillDown = false;
    bool FShowFooterIfDrillDown = false;
    bool FShowChildIfDrillDown = false;
    bool FKeepTogether = false;
    bool FReprintOnNewPage = false;
    bool FResetPageNumbers = false;
};

class TqvxGroupFooter : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    bool HideIfSingleDataRecord() const { return FHideIfSingleDataRecord; }
    void SetHideIfSingleDataRecord(bool Value) { FHideIfSingleDataRecord = Value; }

private:
    bool FHideIfSingleDataRecord = false;
};

class TqvxChild : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxColumnHeader : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxColumnFooter : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;
};

class TqvxOverlay : public TqvxBand
{
public:
    using TqvxBand::TqvxBand;
    QVX_CLASS_INFO;

    bool PrintOnTop() const { return FPrintOnTop; }
    void SetPrintOnTop(bool Value) { FPrintOnTop = Value; }

private:
    bool FPrintOnTop = false;
};

// The band-class table: a band's number is the index of its class here. The engine and the
// designer index arrays by these numbers, so the order is fixed.
constexpr int qvxBandClassCount = 18;
const std::array<const TClassInfo *, qvxBandClassCount> &qvxBandClasses();

// Start-up and shut-down: the band classes become known to the template reader.
void RegisterBandClasses();
void UnRegisterBandClasses();
