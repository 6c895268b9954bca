#pragma once
// A printer backend for tests: printers are configured in code, and everything the toolkit asks
// of them (modes applied, jobs, pages with their drawing, raw documents) is recorded for the test
// to inspect. The records live in TFakePrinter objects shared between the backend, its devices
// and the test, so they stay readable after the printer list that used them is gone.
#include "PlatformTypes.h"
#include "PrinterBackend.h"

#include <QPicture>

#include <functional>
#include <vector>

// A paper of a fake printer with its size in millimetres (portrait).
struct TFakePaper
{
    QString Name;
    int Number = 0;
    Extended Width = 0;
    Extended Height = 0;
};

struct TFakePrintedPage
{
    TPrinterDeviceMode Mode; // the mode in force when the page began
    TPrinterDeviceCaps Caps;
    QPicture Picture;        // everything drawn on the page, in device pixels
};

struct TFakePrintJob
{
    QString Title;
    QString FileName;
    std::vector<TFakePrintedPage> Pages;
    bool Ended = false;
    bool Aborted = false;
};

struct TFakeRawDoc
{
    QString Title;
    QString FileName;
    QByteArray Data;
    bool Ended = false;
};

class TFakePrinter
{
public:
    explicit TFakePrinter(QString AName, QString APort = QString());

    // Configuration.
    QString Name;
    QString Port;
    std::vector<TFakePaper> Papers; // Letter, A4, A5, A3 and Legal unless replaced
    QList<TPrinterItem> Bins;       // none unless set
    QStringList FontFamilies;       // device fonts; none unless set
    int DpiX = 600;
    int DpiY = 600;
    Extended LeftMargin = 0; // unprintable margins in mm, the same in both orientations
    Extended TopMargin = 0;
    Extended RightMargin = 0;
    Extended BottomMargin = 0;
    TPrinterDeviceMode DefaultMode; // A4 portrait, automatic bin, simplex
    bool CanOpen = true;
    bool HasDefaultMode = true;
    bool FailBeginPage = false;
    // Whether jobs print the mode's copies themselves (a spooler) or need every copy drawn (a
    // file).
    bool RepeatsCopies = true;
    // Answers the properties dialog: true = confirmed, with the mode changed as the user would.
    std::function<bool(TPrinterDeviceMode &)> OnPropertiesDialog;

    // Records.
    int OpenCount = 0;
    std::vector<TPrinterDeviceMode> AppliedModes;
    std::vector<TFakePrintJob> Jobs;
    std::vector<TFakeRawDoc> RawDocs;
    int PropertiesDialogCount = 0;

    // Paper size in mm for a mode, portrait-as-configured then turned for landscape.
    void PaperSizeOf(const TPrinterDeviceMode &AMode, Extended &AWidth, Extended &AHeight) const;
    TPrinterDeviceCaps CapsOf(const TPrinterDeviceMode &AMode) const;
};

class TFakePrinterBackend : public TPrinterBackend
{
public:
    // Adds a printer in list order and returns its shared record.
    std::shared_ptr<TFakePrinter> AddPrinter(const QString &AName, const QString &APort = QString());

    QList<TPrinterEntry> EnumPrinters() override;
    bool EnumeratesPorts() const override { return PerPort; }
    QString DefaultPrinterName() override { return DefaultName; }
    std::unique_ptr<TPrinterDevice> OpenPrinter(const QString &AName) override;

    std::shared_ptr<TFakePrinter> Find(const QString &AName) const;

    QString DefaultName;
    bool PerPort = false;

private:
    std::vector<std::shared_ptr<TFakePrinter>> FPrinters;
};
