#pragma once
// The installed printers as the report toolkit sees them. TqvxCustomPrinter is the abstract
// printer that page layout and printing drive; TqvxPrinter runs on a printer backend (Qt
// PrintSupport and CUPS on this system, a fake one in tests); TqvxVirtualPrinter stands in when no
// printer is installed, so that page layout still works; TqvxPrinters, reached through
// GlobalPrinters, lists the printers and holds the current one.
//
// The unit sits with the report model because pages (paper sizes, SetDefaults), the text engine
// (printer canvases), the report's run entry points (SelectPrinter) use it, as do printing, the
// preview and the designer above.
#include "PaperSizes.h"
#include "PlatformTypes.h"
#include "PrinterBackend.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TqvxCustomPrinter;

// Names with a number each: a printer's papers (paper numbers) and bins (bin numbers). Names are
// found without regard to case, the first match wins.
class TqvxNumberedStrings
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const QString &Strings(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).Name; }
    int Numbers(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).Number; }
    void Add(const QString &AName, int ANumber) { FItems.push_back({AName, ANumber}); }
    void Clear() { FItems.clear(); }
    int IndexOf(const QString &AName) const;
    int IndexOfNumber(int ANumber) const;
    QStringList Names() const;

private:
    struct TItem
    {
        QString Name;
        int Number;
    };
    std::vector<TItem> FItems;
};

// The canvas of one printer: the painter of the page being printed. Drawing code tells printing
// from screen drawing with IsPrinterCanvas.
class TqvxPrinterCanvas
{
public:
    explicit TqvxPrinterCanvas(TqvxCustomPrinter &APrinter);

    TqvxCustomPrinter &Printer() const { return FPrinter; }
    // The painter of the current page; nullptr outside a page.
    QPainter *Painter() const { return FPainter; }
    bool IsCanvasOf(const QPainter &APainter) const { return FPainter == &APainter; }

    // Takes the painter of a new page (or none) and brings its font to the printer's resolution,
    // keeping the point size, so text has its physical size on paper.
    void Attach(QPainter *APainter);

private:
    TqvxCustomPrinter &FPrinter;
    QPainter *FPainter = nullptr;
};

class TqvxCustomPrinter
{
public:
    TqvxCustomPrinter(const QString &AName, const QString &APort);
    virtual ~TqvxCustomPrinter();
    TqvxCustomPrinter(const TqvxCustomPrinter &) = delete;
    TqvxCustomPrinter &operator=(const TqvxCustomPrinter &) = delete;

    virtual void Init() = 0;
    virtual void Abort() = 0;
    virtual void BeginDoc() = 0;
    virtual void BeginPage() = 0;
    virtual void BeginRAWDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void EndPage() = 0;
    virtual void EndRAWDoc() = 0;
    virtual void WriteRAWDoc(const QByteArray &buf) = 0;
    virtual void SetViewParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                               TPrinterOrientation AOrientation) = 0;
    virtual void SetPrintParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                                TPrinterOrientation AOrientation, int ABin, int ADuplex, int ACopies) = 0;
    virtual void PropertiesDlg() = 0;
    // True when a job to the current FileName prints the copies of SetPrintParams by itself;
    // otherwise the caller draws each copy.
    virtual bool RepeatsCopies() const { return true; }
    // The printer's own font families (device fonts); none for a printer without any.
    virtual QStringList FontFamilies() { return {}; }

    int BinIndex(int ABin) const { return FBins.IndexOfNumber(ABin); }
    int PaperIndex(int APaper) const { return FPapers.IndexOfNumber(APaper); }
    // The number of a name; for an unknown name the number of the first entry (7, 256).
    int BinNameToNumber(const QString &ABin) const;
    int PaperNameToNumber(const QString &APaper) const;

    const QString &Name() const { return FName; }
    const QString &Port() const { return FPort; }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    const TqvxNumberedStrings &Papers() const { return FPapers; }
    const TqvxNumberedStrings &Bins() const { return FBins; }
    TqvxPrinterCanvas &Canvas() const { return *FCanvas; }
    QPoint DPI() const { return FDPI; }
    int Paper() const { return FPaper; }
    Extended PaperWidth() const { return FPaperWidth; }
    Extended PaperHeight() const { return FPaperHeight; }
    Extended LeftMargin() const { return FLeftMargin; }
    Extended TopMargin() const { return FTopMargin; }
    Extended RightMargin() const { return FRightMargin; }
    Extended BottomMargin() const { return FBottomMargin; }
    TPrinterOrientation Orientation() const { return FOrientation; }
    int DefPaper() const { return FDefPaper; }
    Extended DefPaperWidth() const { return FDefPaperWidth; }
    Extended DefPaperHeight() const { return FDefPaperHeight; }
    TPrinterOrientation DefOrientation() const { return FDefOrientation; }
    int DefBin() const { return FDefBin; }
    int DefDuplex() const { return FDefDuplex; }
    int Bin() const { return FBin; }
    int Duplex() const { return FDuplex; }
    bool Initialized() const { return FInitialized; }

    // Where "Printer selected is not valid" is reported; the printer list routes it to its own
    // OnError. Unassigned: an error message box of the user-interface service.
    std::function<void(const QString &)> OnError;

protected:
    void ReportError(const QString &AText) const;

    QString FName;
    QString FPort;
    QString FTitle;
    QString FFileName;
    TqvxNumberedStrings FPapers;
    TqvxNumberedStrings FBins;
    std::unique_ptr<TqvxPrinterCanvas> FCanvas;
    QPoint FDPI;
    int FPaper = 0;
    Extended FPaperWidth = 0;
    Extended FPaperHeight = 0;
    Extended FLeftMargin = 0;
    Extended FTopMargin = 0;
    Extended FRightMargin = 0;
    Extended FBottomMargin = 0;
    TPrinterOrientation FOrientation = poPortrait;
    int FDefPaper = 0;
    Extended FDefPaperWidth = 0;
    Extended FDefPaperHeight = 0;
    TPrinterOrientation FDefOrientation = poPortrait;
    int FDefBin = DMBIN_AUTO;
    int FDefDuplex = DMDUP_SIMPLEX;
    int FBin = -1;
    int FDuplex = -1;
    bool FInitialized = false;
};

// A printer of the system, driven through a printer backend.
class TqvxPrinter : public TqvxCustomPrinter
{
public:
    TqvxPrinter(TPrinterBackend &ABackend, const QString &AName, const QString &APort);
    ~TqvxPrinter() override;

    void Init() override;
    void Abort() override;
    void BeginDoc() override;
    void BeginPage() override;
    void BeginRAWDoc() override;
    void EndDoc() override;
    void EndPage() override;
    void EndRAWDoc() override;
    void WriteRAWDoc(const QByteArray &buf) override;
    void SetViewParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                       TPrinterOrientation AOrientation) override;
    void SetPrintParams(int APaperSize, Extended APaperWidth, Extended APaperHeight, TPrinterOrientation AOrientation,
                        int ABin, int ADuplex, int ACopies) override;
    void PropertiesDlg() override;
    bool RepeatsCopies() const override;
    // Opens the printer when it is not yet.
    QStringList FontFamilies() override;

    // Re-applies the device mode (a new context); UpdateDeviceCaps re-reads resolution, paper
    // size and margins and is false when the device has no resolution.
    void RecreateDC();
    bool UpdateDeviceCaps();

    // The device mode as last given to the device (the DEVMODE of the platform).
    const TPrinterDeviceMode &DeviceMode() const { return FMode; }
    bool Printing() const { return FPrinting; }

private:
    void ReleaseDevice();
    void RaiseJobError(const QString &AFallback);

    TPrinterBackend &FBackend;
    std::unique_ptr<TPrinterDevice> FDevice;
    TPrinterDeviceMode FMode;
    bool FPrinting = false;
};

// The printer of a machine without printers: 600 dpi, A4 portrait, 5 mm margins, the papers of
// the built-in table. Jobs do nothing.
class TqvxVirtualPrinter : public TqvxCustomPrinter
{
public:
    using TqvxCustomPrinter::TqvxCustomPrinter;

    void Init() override;
    void Abort() override {}
    void BeginDoc() override {}
    void BeginPage() override {}
    void BeginRAWDoc() override {}
    void EndDoc() override {}
    void EndPage() override {}
    void EndRAWDoc() override {}
    void WriteRAWDoc(const QByteArray &) override {}
    void SetViewParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                       TPrinterOrientation AOrientation) override;
    void SetPrintParams(int APaperSize, Extended APaperWidth, Extended APaperHeight, TPrinterOrientation AOrientation,
                        int ABin, int ADuplex, int ACopies) override;
    void PropertiesDlg() override {}
};

class TqvxPrinters
{
public:
    // AOnError receives the error reports of the printers from the start (the current printer
    // is initialised while the list is built).
    explicit TqvxPrinters(std::unique_ptr<TPrinterBackend> ABackend,
                          std::function<void(const QString &)> AOnError = {});
    ~TqvxPrinters();
    TqvxPrinters(const TqvxPrinters &) = delete;
    TqvxPrinters &operator=(const TqvxPrinters &) = delete;

    // Frees every printer object and empties Printers.
    void Clear();
    // Lists the backend's printers again (none is initialised here).
    void FillPrinters();
    // The first printer whose name equals AName without regard to case; -1 when none.
    int IndexOf(const QString &AName) const;
    TqvxCustomPrinter *GetItem(int Index) const;
    TqvxCustomPrinter *Items(int Index) const { return GetItem(Index); }
    int Count() const { return static_cast<int>(FItems.size()); }

    const QStringList &Printers() const { return FPrinters; }
    int PrinterIndex() const { return FPrinterIndex; }
    // -1 selects the system's default printer (or none when it is not listed); the printer that
    // becomes current is initialised. Indexes outside the list are ignored.
    void SetPrinterIndex(int Value);
    TqvxCustomPrinter *Printer() const { return GetItem(FPrinterIndex); }
    bool HasPhysicalPrinters() const { return FHasPhysicalPrinters; }

    QString DefaultPrinterName() const;
    TPrinterBackend &Backend() const { return *FBackend; }

    // Error reports of the printers ("Printer selected is not valid"); unassigned: an error
    // message box of the user-interface service.
    std::function<void(const QString &)> OnError;

private:
    void Adopt(std::unique_ptr<TqvxCustomPrinter> APrinter);

    std::unique_ptr<TPrinterBackend> FBackend;
    std::vector<std::unique_ptr<TqvxCustomPrinter>> FItems;
    QStringList FPrinters;
    int FPrinterIndex = -1;
    bool FHasPhysicalPrinters = false;
};

// The process-wide printer list, created on first use with the system's backend and freed when
// the program ends.
TqvxPrinters &GlobalPrinters();
// Replaces the process-wide list with one on the given backend (tests, hosts without a system
// backend); nullptr frees it, so that the next GlobalPrinters call starts again.
void ResetGlobalPrinters(std::unique_ptr<TPrinterBackend> ABackend);

// The name of the system's default printer.
QString DefaultPrinterName();

// True when the painter is the canvas of a printer of the process-wide list.
bool IsPrinterCanvas(const QPainter &APainter);
