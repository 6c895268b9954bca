/*
 * Keeps the list of available printers with a current one, and runs print jobs on devices that a
 * backend opens. TqvxPrinters enumerates the backend's printers, or adopts one virtual printer
 * when there are none, and initialises a printer when it is selected. A job runs SetPrintParams,
 * BeginDoc, BeginPage and EndPage for the pages, then EndDoc. FMode carries the settings between
 * these calls; RecreateDC applies it to the device and points the canvas at the device's painter.
 * Without a device, layout and page calls do nothing, while BeginDoc and BeginRAWDoc throw.
 */
#include "qvxPrinter.h"

#include "Exceptions.h"
#include "UIService.h"
#include "qvxUtils.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>

namespace {

const QString qvxPrinterDefaultTitle = QStringLiteral("Quorvi Document");

// Device pixels to whole millimetres, as the printer's sizes and margins are kept.
Extended qvxPrinterPixelsToMM(int APixels, int ADpi)
{
    // 4960 pixels at 600 dpi are 209.97 mm, kept as 210. ADpi must not be zero; UpdateDeviceCaps
    // checks that before it converts.
    return static_cast<Extended>(Round(static_cast<Extended>(APixels) / ADpi * 25.4L));
}

std::unique_ptr<TqvxPrinters> &qvxPrinterGlobalList()
{
    // Holds null until GlobalPrinters or ResetGlobalPrinters fills it, so reading it does not
    // enumerate printers.
    static std::unique_ptr<TqvxPrinters> list;
    return list;
}

void qvxPrinterFreeGlobalList()
{
    qvxPrinterGlobalList().reset();
}

// Printer devices belong to Qt's print support, which must outlive them: the list goes when the
// application object does.
void qvxPrinterFreeWithApplication()
{
    static bool registered = false;
    // Without an application object nothing is registered and the flag stays false, so a later
    // call can still register. The flag keeps a replaced list from adding the routine twice.
    if (!registered && QCoreApplication::instance()) {
        qAddPostRoutine(qvxPrinterFreeGlobalList);
        registered = true;
    }
}

// The platform's error message box, captioned with the text of "mbError".
void qvxPrinterErrorBox(const QString &AText)
{
    TMessageRequest request;
    request.Caption = qvxResourceText(QStringLiteral("mbError"));
    request.Text = AText;
    request.Type = mtError;
    request.Buttons = mbOKOnly;
    UIService().ShowMessage(request);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxNumberedStrings

int TqvxNumberedStrings::IndexOf(const QString &AName) const
{
    // The first match wins when names repeat, and case is ignored.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name.compare(AName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TqvxNumberedStrings::IndexOfNumber(int ANumber) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Number == ANumber)
            return static_cast<int>(i);
    return -1;
}

QStringList TqvxNumberedStrings::Names() const
{
    // Same order as the items, so an index into this list is also valid for Numbers.
    QStringList names;
    names.reserve(Count());
    for (const TItem &item : FItems)
        names.append(item.Name);
    return names;
}

// ---------------------------------------------------------------------------------------------
// TqvxPrinterCanvas

TqvxPrinterCanvas::TqvxPrinterCanvas(TqvxCustomPrinter &APrinter)
    : FPrinter(APrinter)
{
}

void TqvxPrinterCanvas::Attach(QPainter *APainter)
{
    // The painter is borrowed, not owned; null detaches the canvas. Whoever destroys the painter
    // must detach first, or the canvas keeps a dangling pointer.
    FPainter = APainter;
    if (FPainter && FPainter->device())
        // A font resolved for the device keeps its point size at the printer's resolution.
        FPainter->setFont(QFont(FPainter->font(), FPainter->device()));
}

// ---------------------------------------------------------------------------------------------
// TqvxCustomPrinter

TqvxCustomPrinter::TqvxCustomPrinter(const QString &AName, const QString &APort)
    : FName(AName)
    , FPort(APort)
    , FCanvas(std::make_unique<TqvxPrinterCanvas>(*this))
{
    // These must stay the first entries: the name lookups below fall back to entry 0 for an
    // unknown name, which makes it the automatic bin or the custom paper.
    FBins.Add(qvxResourceText(QStringLiteral("prDefault")), DMBIN_AUTO);
    FPapers.Add(qvxResourceText(QStringLiteral("prCustom")), DMPAPER_USER);
}

TqvxCustomPrinter::~TqvxCustomPrinter() = default;

int TqvxCustomPrinter::BinNameToNumber(const QString &ABin) const
{
    const int i = FBins.IndexOf(ABin);
    return FBins.Numbers(i == -1 ? 0 : i);
}

int TqvxCustomPrinter::PaperNameToNumber(const QString &APaper) const
{
    const int i = FPapers.IndexOf(APaper);
    return FPapers.Numbers(i == -1 ? 0 : i);
}

void TqvxCustomPrinter::ReportError(const QString &AText) const
{
    // A handler replaces the message box, so a caller that sets one decides whether the user sees
    // anything.
    if (OnError)
        OnError(AText);
    else
        qvxPrinterErrorBox(AText);
}

// ---------------------------------------------------------------------------------------------
// TqvxPrinter

TqvxPrinter::TqvxPrinter(TPrinterBackend &ABackend, const QString &AName, const QString &APort)
    : TqvxCustomPrinter(AName, APort)
    , FBackend(ABackend)
{
}

TqvxPrinter::~TqvxPrinter()
{
    // The canvas points at a painter obtained from the device, so it lets go before the device is
    // destroyed. A job still open at this point is aborted rather than finished.
    FCanvas->Attach(nullptr);
    if (FDevice && FPrinting)
        FDevice->AbortDoc();
}

void TqvxPrinter::ReleaseDevice()
{
    FCanvas->Attach(nullptr);
    FDevice.reset();
}

QStringList TqvxPrinter::FontFamilies()
{
    // The families come from the opened device, so a printer that was never selected is opened
    // here first.
    Init();
    return FDevice ? FDevice->FontFamilies() : QStringList();
}

void TqvxPrinter::Init()
{
    // The flag is set only at the end, so a printer that failed to open is tried again at the next
    // call.
    if (FInitialized)
        return;
    FDevice = FBackend.OpenPrinter(FName);
    if (!FDevice)
        return;
    if (!FDevice->ReadDefaultMode(FMode)) {
        // A half-opened device is dropped, because the other methods take a non-null FDevice to
        // mean a usable printer.
        ReleaseDevice();
        return;
    }
    RecreateDC();
    if (!UpdateDeviceCaps()) {
        ReleaseDevice();
        return;
    }

    // Taken after UpdateDeviceCaps, which works out the paper size for the default mode.
    FDefPaper = FMode.PaperSize;
    FDefBin = FMode.DefaultSource;
    FDefDuplex = FMode.Duplex;
    FPaper = FDefPaper;
    FDefPaperWidth = FPaperWidth;
    FDefPaperHeight = FPaperHeight;
    FDefOrientation = FMode.Orientation == poPortrait ? poPortrait : poLandscape;
    FOrientation = FDefOrientation;

    // The custom paper and the automatic bin already stand first.
    for (const TPrinterItem &paper : FDevice->Papers())
        if (paper.Number != DMPAPER_USER)
            FPapers.Add(paper.Name, paper.Number);
    for (const TPrinterItem &bin : FDevice->Bins())
        if (bin.Number != DMBIN_AUTO)
            FBins.Add(bin.Name, bin.Number);

    // -1 means that the user chose nothing in the properties dialog; SetPrintParams tests for it.
    FBin = -1;
    FDuplex = -1;
    FInitialized = true;
}

void TqvxPrinter::RecreateDC()
{
    if (!FDevice)
        return;
    // The mode is applied first and the painter fetched afterwards, so the canvas gets the painter
    // that belongs to the new mode.
    FDevice->ApplyMode(FMode);
    FCanvas->Attach(FDevice->Painter());
}

bool TqvxPrinter::UpdateDeviceCaps()
{
    if (!FDevice)
        return false;
    const TPrinterDeviceCaps caps = FDevice->DeviceCaps();
    FDPI = QPoint(caps.LogPixelsX, caps.LogPixelsY);
    // A zero resolution would divide by zero in the conversions below. The sizes and margins keep
    // their earlier values in that case.
    if (caps.LogPixelsX == 0 || caps.LogPixelsY == 0) {
        ReportError(qvxResourceText(QStringLiteral("Printer selected is not valid")));
        return false;
    }
    FPaperHeight = qvxPrinterPixelsToMM(caps.PhysicalHeight, caps.LogPixelsY);
    FPaperWidth = qvxPrinterPixelsToMM(caps.PhysicalWidth, caps.LogPixelsX);
    FLeftMargin = qvxPrinterPixelsToMM(caps.PhysicalOffsetX, caps.LogPixelsX);
    FTopMargin = qvxPrinterPixelsToMM(caps.PhysicalOffsetY, caps.LogPixelsY);
    // Taken as the remainder, so that left margin, printable width and right margin add up exactly
    // to the paper width despite rounding: 210 - 202 - 4 leaves 4.
    FRightMargin = FPaperWidth - qvxPrinterPixelsToMM(caps.HorzRes, caps.LogPixelsX) - FLeftMargin;
    FBottomMargin = FPaperHeight - qvxPrinterPixelsToMM(caps.VertRes, caps.LogPixelsY) - FTopMargin;
    return true;
}

void TqvxPrinter::SetViewParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                                TPrinterOrientation AOrientation)
{
    if (!FDevice)
        return; // an uninitialised printer has no device to lay out on
    // A paper that this printer does not list is treated as a custom size.
    int paper = APaperSize;
    if (paper != DMPAPER_USER && PaperIndex(paper) == -1)
        paper = DMPAPER_USER;

    // The test for -1 ends the recursion below: when the printer lists no paper but the custom
    // one, the substitute is -1 and must be laid out here instead of looking for another
    // substitute.
    if (paper != DMPAPER_USER || APaperSize == -1) {
        // Assigned rather than added, which drops flags left by SetPrintParams, such as those for
        // a custom length and width.
        FMode.Fields = dmfOrientation | dmfPaperSize;
        FMode.PaperSize = paper;
        FMode.Orientation = AOrientation;
        RecreateDC();
        if (!UpdateDeviceCaps())
            return;
    } else {
        // A custom size is laid out on a substitute paper, which gives the margins.
        int substitute = -1;
        if (PaperIndex(DMPAPER_A4) != -1)
            substitute = DMPAPER_A4;
        else
            for (int i = 0; i < FPapers.Count(); ++i)
                if (FPapers.Numbers(i) != DMPAPER_USER) {
                    substitute = FPapers.Numbers(i);
                    break;
                }
        // Sets resolution, margins and the substitute's size; the requested size then overwrites
        // only the width and height, and FPaper is set to the custom paper below.
        SetViewParams(substitute, 0, 0, AOrientation);
        FPaperWidth = APaperWidth;
        FPaperHeight = APaperHeight;
    }
    FPaper = paper;
    FOrientation = AOrientation;
}

void TqvxPrinter::SetPrintParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                                 TPrinterOrientation AOrientation, int ABin, int ADuplex, int ACopies)
{
    if (!FDevice)
        return;
    // Added to the flags already present, unlike in SetViewParams. They tell the device which
    // members of the mode to heed.
    FMode.Fields |= dmfOrientation | dmfPaperSize | dmfCopies | dmfDefaultSource | dmfCollate;

    int paper = APaperSize;
    if (paper != DMPAPER_USER && PaperIndex(paper) == -1)
        paper = DMPAPER_USER;
    if (paper == DMPAPER_USER) {
        // The device takes a custom size in portrait terms; orientation turns it.
        FMode.Fields |= dmfPaperLength | dmfPaperWidth;
        if (AOrientation == poLandscape) {
            // Millimetres become tenths of a millimetre. A landscape page of 297 by 210 gives
            // length 2970 and width 2100, the same as the portrait page of 210 by 297.
            FMode.PaperLength = static_cast<int>(Round(APaperWidth * 10));
            FMode.PaperWidth = static_cast<int>(Round(APaperHeight * 10));
        } else {
            FMode.PaperLength = static_cast<int>(Round(APaperHeight * 10));
            FMode.PaperWidth = static_cast<int>(Round(APaperWidth * 10));
        }
    } else {
        FMode.PaperLength = 0;
        FMode.PaperWidth = 0;
    }
    FMode.PaperSize = paper;
    FMode.Orientation = AOrientation;
    FMode.Copies = ACopies;
    FMode.Collate = false; // copies and collation are done by the caller

    // A bin named by the page wins. The automatic bin gives way to the one from the properties
    // dialog, or to the printer's default when there is none.
    if (ABin == DMBIN_AUTO)
        FMode.DefaultSource = FBin != -1 ? FBin : FDefBin;
    else
        FMode.DefaultSource = ABin;

    // The page's duplex mode (dmNone, dmVertical, dmHorizontal, dmSimplex) to the device's.
    int duplex = ADuplex == 0 ? FDefDuplex : ADuplex + 1;
    if (duplex == 4)
        duplex = DMDUP_SIMPLEX;
    // Unlike the bin, a duplex mode chosen in the properties dialog overrides whatever the page
    // asks for.
    if (FDuplex != -1)
        duplex = FDuplex;
    if (duplex != DMDUP_SIMPLEX)
        FMode.Fields |= dmfDuplex;
    FMode.Duplex = duplex;

    RecreateDC();
    // On failure FPaper and FOrientation keep describing the last layout that worked.
    if (UpdateDeviceCaps()) {
        FPaper = paper;
        FOrientation = AOrientation;
    }
}

bool TqvxPrinter::RepeatsCopies() const
{
    return !FDevice || FDevice->RepeatsCopies(FFileName);
}

void TqvxPrinter::RaiseJobError(const QString &AFallback)
{
    // The device's own message says more than the fallback, which is used only when the device
    // gives none.
    QString text = FDevice ? FDevice->LastError() : QString();
    if (text.isEmpty())
        text = AFallback;
    throw EPrinter(text);
}

void TqvxPrinter::BeginDoc()
{
    if (!FDevice)
        throw EPrinter(qvxResourceText(QStringLiteral("Printer selected is not valid")));
    FPrinting = true;
    // Applies the settings collected by SetPrintParams before the job starts.
    RecreateDC();
    if (!FDevice->BeginDoc(FTitle.isEmpty() ? qvxPrinterDefaultTitle : FTitle, FFileName)) {
        // Cleared before the throw, so that the page methods and the destructor do not act on a
        // job that never began.
        FPrinting = false;
        RaiseJobError(QStringLiteral("Cannot start the print job"));
    }
}

void TqvxPrinter::BeginPage()
{
    if (!FDevice || !FPrinting)
        return;
    if (!FDevice->BeginPage())
        RaiseJobError(QStringLiteral("Cannot start a new page"));
    // Attached anew for each page, since EndPage detaches the canvas.
    FCanvas->Attach(FDevice->Painter());
}

void TqvxPrinter::EndPage()
{
    if (!FDevice || !FPrinting)
        return;
    FCanvas->Attach(nullptr);
    FDevice->EndPage();
}

void TqvxPrinter::EndDoc()
{
    if (!FDevice)
        return;
    FCanvas->Attach(nullptr);
    try {
        FDevice->EndDoc();
    } catch (...) {
        // A failing end of job is not reported: the pages have gone to the device already.
    }
    // Choices from the properties dialog last for one job: both overrides are cleared, and bin and
    // duplex return to the printer's defaults before the mode is applied again.
    FPrinting = false;
    FBin = -1;
    FDuplex = -1;
    FMode.DefaultSource = FDefBin;
    FMode.Duplex = FDefDuplex;
    FMode.Fields |= dmfDefaultSource | dmfDuplex;
    RecreateDC();
}

void TqvxPrinter::Abort()
{
    if (!FDevice)
        return;
    FCanvas->Attach(nullptr);
    FDevice->AbortDoc();
    // Shares the cleanup of a normal end: the printing flag, the overrides and the mode are reset
    // there.
    EndDoc();
}

void TqvxPrinter::BeginRAWDoc()
{
    if (!FDevice)
        throw EPrinter(qvxResourceText(QStringLiteral("Printer selected is not valid")));
    // FPrinting is not set for a raw document, so BeginPage and EndPage do not take part in it;
    // the data goes through WriteRAWDoc.
    RecreateDC();
    if (!FDevice->BeginRawDoc(FTitle.isEmpty() ? qvxPrinterDefaultTitle : FTitle, FFileName))
        RaiseJobError(QStringLiteral("Cannot start the raw document"));
}

void TqvxPrinter::WriteRAWDoc(const QByteArray &buf)
{
    if (FDevice && !FDevice->WriteRaw(buf))
        RaiseJobError(QStringLiteral("Cannot write to the printer"));
}

void TqvxPrinter::EndRAWDoc()
{
    if (FDevice && !FDevice->EndRawDoc())
        RaiseJobError(QStringLiteral("Cannot send the raw document to the printer"));
}

void TqvxPrinter::PropertiesDlg()
{
    if (!FDevice)
        return;
    // The dialog edits a copy, so FMode still holds the old settings if the user cancels.
    TPrinterDeviceMode mode = FMode;
    const int oldDuplex = mode.Duplex;
    if (!FDevice->PropertiesDialog(mode)) {
        FDevice->ApplyMode(FMode); // the dialog may have touched the device; a cancel changes nothing
        return;
    }
    FMode = mode;
    // The bin is taken over on every confirmation, the duplex mode only when it changed; an
    // untouched duplex setting leaves the page's own mode in force.
    FBin = FMode.DefaultSource;
    if (FMode.Duplex != oldDuplex)
        FDuplex = FMode.Duplex;
    RecreateDC();
}

// ---------------------------------------------------------------------------------------------
// TqvxVirtualPrinter

void TqvxVirtualPrinter::Init()
{
    if (FInitialized)
        return;
    // There is no device to ask, so resolution and default paper are fixed here and the papers
    // come from the built-in table.
    FDPI = QPoint(600, 600);
    FDefPaper = DMPAPER_A4;
    FDefOrientation = poPortrait;
    FDefPaperWidth = 210;
    FDefPaperHeight = 297;
    for (const TPaperInfo &info : PaperTable())
        FPapers.Add(QString::fromLatin1(info.Name), info.Typ);
    // Start on the default paper, so that sizes and margins are there before any layout.
    SetViewParams(FDefPaper, FDefPaperWidth, FDefPaperHeight, FDefOrientation);
    FBin = -1;
    FDuplex = -1;
    FInitialized = true;
}

void TqvxVirtualPrinter::SetViewParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                                       TPrinterOrientation AOrientation)
{
    Extended width = 0;
    Extended height = 0;
    // A known paper is turned here, so A4 in landscape is 297 by 210. A custom or unknown size is
    // used as given, so the caller passes it already turned.
    if (APaperSize != DMPAPER_USER && LookupPaperSize(APaperSize, width, height)) {
        if (AOrientation == poLandscape)
            std::swap(width, height);
        FPaperWidth = width;
        FPaperHeight = height;
        FPaper = APaperSize;
    } else {
        FPaperWidth = APaperWidth;
        FPaperHeight = APaperHeight;
        FPaper = DMPAPER_USER;
    }
    FOrientation = AOrientation;
    FLeftMargin = 5;
    FTopMargin = 5;
    FRightMargin = 5;
    FBottomMargin = 5;
}

void TqvxVirtualPrinter::SetPrintParams(int APaperSize, Extended APaperWidth, Extended APaperHeight,
                                        TPrinterOrientation AOrientation, int ABin, int, int)
{
    // Duplex and copies are ignored, as nothing is sent to a device.
    SetViewParams(APaperSize, APaperWidth, APaperHeight, AOrientation);
    FBin = ABin;
}

// ---------------------------------------------------------------------------------------------
// TqvxPrinters

TqvxPrinters::TqvxPrinters(std::unique_ptr<TPrinterBackend> ABackend, std::function<void(const QString &)> AOnError)
    : OnError(std::move(AOnError))
    , FBackend(std::move(ABackend))
{
    Q_ASSERT(FBackend);
    FillPrinters();
    if (!FItems.empty()) {
        FHasPhysicalPrinters = true;
        // The default printer is matched by name; when it is not in the list the first one is
        // selected.
        const int i = IndexOf(DefaultPrinterName());
        SetPrinterIndex(i == -1 ? 0 : i);
    } else {
        Adopt(std::make_unique<TqvxVirtualPrinter>(qvxResourceText(QStringLiteral("prVirtual")), QString()));
        FHasPhysicalPrinters = false;
        SetPrinterIndex(0);
    }
}

TqvxPrinters::~TqvxPrinters()
{
    // The printers hold a reference to the backend, so they are destroyed explicitly while it
    // still exists.
    Clear();
}

void TqvxPrinters::Clear()
{
    FItems.clear();
    FPrinters.clear();
    FPrinterIndex = -1;
}

void TqvxPrinters::Adopt(std::unique_ptr<TqvxCustomPrinter> APrinter)
{
    // The list's handler is looked up when the error occurs, so changing OnError later also
    // affects printers already adopted. Capturing this is possible because the list owns the
    // printers.
    APrinter->OnError = [this](const QString &AText) {
        if (OnError)
            OnError(AText);
        else
            qvxPrinterErrorBox(AText);
    };
    // FPrinters and FItems grow together: one index serves both the name and the printer.
    FPrinters.append(APrinter->Name());
    FItems.push_back(std::move(APrinter));
}

void TqvxPrinters::FillPrinters()
{
    Clear();
    const QList<TPrinterEntry> entries = FBackend->EnumPrinters();
    for (const TPrinterEntry &entry : entries) {
        if (FBackend->EnumeratesPorts()) {
            QStringList ports;
            // A port text of "A,B" gives two printers with the same name; IndexOf finds the first
            // of them.
            SplitToStrings(entry.Port, ports, QLatin1Char(','));
            for (const QString &port : ports)
                Adopt(std::make_unique<TqvxPrinter>(*FBackend, entry.Name, port));
        } else
            Adopt(std::make_unique<TqvxPrinter>(*FBackend, entry.Name, QString()));
    }
}

int TqvxPrinters::IndexOf(const QString &AName) const
{
    for (int i = 0; i < FPrinters.size(); ++i)
        if (FPrinters[i].compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TqvxCustomPrinter *TqvxPrinters::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

void TqvxPrinters::SetPrinterIndex(int Value)
{
    // -1 asks for the default printer. If that is not listed the value stays -1 and no printer is
    // selected, while other values out of range leave the selection alone.
    if (Value == -1)
        Value = IndexOf(DefaultPrinterName());
    if (Value < -1 || Value >= Count())
        return;
    FPrinterIndex = Value;
    // Opening waits until a printer is selected, so filling the list does not open every device.
    if (FPrinterIndex != -1)
        Printer()->Init();
}

QString TqvxPrinters::DefaultPrinterName() const
{
    return FBackend->DefaultPrinterName();
}

// ---------------------------------------------------------------------------------------------

TqvxPrinters &GlobalPrinters()
{
    std::unique_ptr<TqvxPrinters> &list = qvxPrinterGlobalList();
    if (!list) {
        list = std::make_unique<TqvxPrinters>(CreateSystemPrinterBackend());
        qvxPrinterFreeWithApplication();
    }
    return *list;
}

void ResetGlobalPrinters(std::unique_ptr<TPrinterBackend> ABackend)
{
    std::unique_ptr<TqvxPrinters> &list = qvxPrinterGlobalList();
    // The old list goes before the new one is built, and references obtained from GlobalPrinters
    // become invalid. With a null backend the list stays empty until GlobalPrinters builds the
    // system's.
    list.reset();
    if (ABackend) {
        list = std::make_unique<TqvxPrinters>(std::move(ABackend));
        qvxPrinterFreeWithApplication();
    }
}

QString DefaultPrinterName()
{
    return GlobalPrinters().DefaultPrinterName();
}

bool IsPrinterCanvas(const QPainter &APainter)
{
    if (APainter.device() && APainter.device()->devType() == QInternal::Printer)
        return true;
    // Reads the holder directly instead of calling GlobalPrinters, so that a mere question does
    // not enumerate and open printers.
    const std::unique_ptr<TqvxPrinters> &list = qvxPrinterGlobalList();
    if (!list)
        return false;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i)->Canvas().IsCanvasOf(APainter))
            return true;
    return false;
}
