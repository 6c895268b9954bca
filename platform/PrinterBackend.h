#pragma once
// The print spooler as the toolkit sees it: a backend lists the installed printers and opens
// one; an opened printer (TPrinterDevice) takes a device mode (paper, orientation, bin, duplex,
// copies), reports the resulting device capabilities, runs page-by-page jobs whose pages are
// drawn with a QPainter, and takes raw documents for character printers.
//
// Backends: TQtPrinterBackend (Qt PrintSupport, CUPS on Linux), TPdfPrinterBackend (one printer
// that writes PDF files) and TFakePrinterBackend (configurable, records everything; for tests).
#include "TypInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;

enum TPrinterOrientation { poPortrait, poLandscape };
QVX_ENUM_TYPE(TPrinterOrientation, poPortrait, poLandscape)
// The published type of orientation properties (report pages).

// Bins with a meaning of their own (the platform's DMBIN codes).
constexpr int DMBIN_ONLYONE = 1;
constexpr int DMBIN_AUTO = 7;

// Duplex values of a device mode (the platform's DMDUP codes).
constexpr int DMDUP_SIMPLEX = 1;
constexpr int DMDUP_VERTICAL = 2;
constexpr int DMDUP_HORIZONTAL = 3;

// Which fields of a device mode the driver is asked to apply.
enum TDeviceModeField : unsigned {
    dmfOrientation = 0x0001,
    dmfPaperSize = 0x0002,
    dmfPaperLength = 0x0004,
    dmfPaperWidth = 0x0008,
    dmfCopies = 0x0100,
    dmfDefaultSource = 0x0200,
    dmfDuplex = 0x1000,
    dmfCollate = 0x8000,
};

// The stand-in of the platform's device mode: what the next layout or page asks of the printer.
struct TPrinterDeviceMode
{
    unsigned Fields = 0;
    TPrinterOrientation Orientation = poPortrait;
    int PaperSize = 9;   // paper number; 256 = PaperLength x PaperWidth
    int PaperLength = 0; // 0.1 mm, portrait terms, for paper 256
    int PaperWidth = 0;  // 0.1 mm, portrait terms, for paper 256
    int Copies = 1;
    int DefaultSource = DMBIN_AUTO; // bin number
    int Duplex = DMDUP_SIMPLEX;
    bool Collate = false;
};

// The capabilities of the device as configured by the last applied mode, in device pixels.
struct TPrinterDeviceCaps
{
    int LogPixelsX = 0;
    int LogPixelsY = 0;
    int PhysicalWidth = 0;
    int PhysicalHeight = 0;
    int PhysicalOffsetX = 0; // unprintable left edge
    int PhysicalOffsetY = 0; // unprintable top edge
    int HorzRes = 0;         // printable width
    int VertRes = 0;         // printable height
};

// A paper or a bin as the printer reports it.
struct TPrinterItem
{
    QString Name;
    int Number = 0;
};

// A printer as the backend lists it. Port is the port text of backends that list printers per
// port (several ports separated by ","); empty otherwise.
struct TPrinterEntry
{
    QString Name;
    QString Port;
};

// One opened printer: the spooler handle, its device mode and its device context in one.
class TPrinterDevice
{
public:
    virtual ~TPrinterDevice();

    // The driver's default device mode; false when the printer cannot give one.
    virtual bool ReadDefaultMode(TPrinterDeviceMode &AMode) = 0;
    virtual QList<TPrinterItem> Papers() = 0;
    virtual QList<TPrinterItem> Bins() = 0;

    // Applies the mode to the device: before a job for layout, during a job for the next page.
    virtual void ApplyMode(const TPrinterDeviceMode &AMode) = 0;
    virtual TPrinterDeviceCaps DeviceCaps() = 0;
    // The font families the printer itself offers (its device fonts), for the designer's font
    // box. A printer printed through Qt draws with the installed fonts and offers none of its own.
    virtual QStringList FontFamilies() { return {}; }

    // A page-by-page job. BeginDoc names the job and its output file (empty: the printer);
    // BeginPage returns false when the job could not start or continue (output not writable,
    // printer gone). The painter is active between BeginPage and EndPage, with its origin on
    // the printable area's top-left corner and one unit per device pixel.
    virtual bool BeginDoc(const QString &ATitle, const QString &AFileName) = 0;
    // True when a job to AFileName (empty: the printer) comes out in the mode's Copies by
    // itself, each page repeated as the driver repeats it; false when every copy of a page must
    // be drawn as a page of its own (a PDF file holds what was drawn, once).
    virtual bool RepeatsCopies(const QString &AFileName) const = 0;
    virtual bool BeginPage() = 0;
    virtual void EndPage() = 0;
    virtual void EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual QPainter *Painter() = 0;

    // A raw document: bytes passed to the printer untranslated. AFileName, when not empty, is
    // the sink instead of the printer. False when there is nowhere to send the bytes.
    virtual bool BeginRawDoc(const QString &ATitle, const QString &AFileName) = 0;
    virtual bool WriteRaw(const QByteArray &ABytes) = 0;
    virtual bool EndRawDoc() = 0;
    // Why the last job or raw document operation failed.
    virtual QString LastError() const = 0;

    // The driver's document settings; true when the user confirmed (AMode then holds the choice).
    virtual bool PropertiesDialog(TPrinterDeviceMode &AMode) = 0;
};

class TPrinterBackend
{
public:
    virtual ~TPrinterBackend();

    // The installed printers in the system's order.
    virtual QList<TPrinterEntry> EnumPrinters() = 0;
    // True when the system lists a printer once per port, ports separated by "," in Port.
    virtual bool EnumeratesPorts() const { return false; }
    // The system's default printer; empty when there is none.
    virtual QString DefaultPrinterName() = 0;
    // Opens a printer by name; nullptr when it cannot be opened.
    virtual std::unique_ptr<TPrinterDevice> OpenPrinter(const QString &AName) = 0;
};

// The backend of the machine: Qt PrintSupport.
std::unique_ptr<TPrinterBackend> CreateSystemPrinterBackend();
