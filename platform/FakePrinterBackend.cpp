/*
 * Plays a printer in memory: opening one by name yields a device that holds a shared reference to
 * the printer's record and writes what it is asked to do there. A job runs from BeginDoc through
 * BeginPage and EndPage pairs to EndDoc or AbortDoc, and raw documents follow a separate path with
 * their own flag. A page is drawn into a picture the device owns and joins the job only when it
 * ends. Page measurements are computed from the mode in force, the configured papers, the margins
 * and the resolution.
 */
#include "FakePrinterBackend.h"

#include "PaperSizes.h"

#include <QPainter>

#include <cmath>

namespace {

int fakePrinterPixels(Extended AMillimetres, int ADpi)
{
    // An A4 width of 210 mm at 600 dpi is 210 * 600 / 25.4 = 4960.6, which gives 4961 pixels.
    return static_cast<int>(Round(AMillimetres * ADpi / 25.4L));
}

class TFakePrinterDevice : public TPrinterDevice
{
public:
    explicit TFakePrinterDevice(std::shared_ptr<TFakePrinter> APrinter)
        : FPrinter(std::move(APrinter))
    {
        FMode = FPrinter->DefaultMode;
    }

    // FPage is declared after FPainter and so destroyed before it; the painter must let go of the
    // page's picture first.
    ~TFakePrinterDevice() override { ClosePainter(); }

    bool ReadDefaultMode(TPrinterDeviceMode &AMode) override
    {
        // AMode stays untouched on failure. The device's own mode was still taken from DefaultMode
        // when it was constructed.
        if (!FPrinter->HasDefaultMode)
            return false;
        AMode = FPrinter->DefaultMode;
        return true;
    }

    QStringList FontFamilies() override { return FPrinter->FontFamilies; }

    QList<TPrinterItem> Papers() override
    {
        QList<TPrinterItem> papers;
        for (const TFakePaper &paper : FPrinter->Papers)
            papers.append({paper.Name, paper.Number});
        return papers;
    }

    QList<TPrinterItem> Bins() override { return FPrinter->Bins; }

    void ApplyMode(const TPrinterDeviceMode &AMode) override
    {
        // Affects DeviceCaps and the pages begun from now on; an open page keeps the mode and caps
        // it copied.
        FMode = AMode;
        FPrinter->AppliedModes.push_back(AMode);
    }

    TPrinterDeviceCaps DeviceCaps() override { return FPrinter->CapsOf(FMode); }

    bool BeginDoc(const QString &ATitle, const QString &AFileName) override
    {
        TFakePrintJob job;
        job.Title = ATitle;
        job.FileName = AFileName;
        // Later calls reach this job as Jobs.back(), so jobs on one printer must not overlap.
        FPrinter->Jobs.push_back(std::move(job));
        FInJob = true;
        return true;
    }

    bool RepeatsCopies(const QString &) const override { return FPrinter->RepeatsCopies; }

    bool BeginPage() override
    {
        if (!FInJob || FPrinter->FailBeginPage) {
            FLastError = QStringLiteral("The fake printer refused the page");
            return false;
        }
        // The painter may still be drawing on the previous page, which the next line destroys. A
        // page that was never ended is dropped, not recorded.
        ClosePainter();
        FPage = std::make_unique<TFakePrintedPage>();
        FPage->Mode = FMode;
        FPage->Caps = FPrinter->CapsOf(FMode);
        FPainter.begin(&FPage->Picture);
        return true;
    }

    void EndPage() override
    {
        if (!FPage)
            return;
        // Ending the painter completes the recording, so it has to come before the picture is
        // moved into the job.
        ClosePainter();
        if (FInJob)
            FPrinter->Jobs.back().Pages.push_back(std::move(*FPage));
        FPage.reset();
    }

    void EndDoc() override
    {
        // A page still open is recorded as if EndPage had been called; this needs FInJob still
        // set.
        EndPage();
        if (FInJob)
            FPrinter->Jobs.back().Ended = true;
        FInJob = false;
    }

    void AbortDoc() override
    {
        // The open page is discarded, while pages already ended stay in the aborted job.
        ClosePainter();
        FPage.reset();
        if (FInJob)
            FPrinter->Jobs.back().Aborted = true;
        FInJob = false;
    }

    // Null outside a page, so callers can draw only between BeginPage and EndPage.
    QPainter *Painter() override { return FPainter.isActive() ? &FPainter : nullptr; }

    bool BeginRawDoc(const QString &ATitle, const QString &AFileName) override
    {
        FPrinter->RawDocs.push_back({ATitle, AFileName, QByteArray(), false});
        FInRaw = true;
        return true;
    }

    bool WriteRaw(const QByteArray &ABytes) override
    {
        if (!FInRaw)
            return false;
        FPrinter->RawDocs.back().Data.append(ABytes);
        return true;
    }

    bool EndRawDoc() override
    {
        if (!FInRaw)
            return false;
        FPrinter->RawDocs.back().Ended = true;
        FInRaw = false;
        return true;
    }

    QString LastError() const override { return FLastError; }

    bool PropertiesDialog(TPrinterDeviceMode &AMode) override
    {
        // Counted even when no handler is set, in which case the dialog answers false as if
        // cancelled.
        ++FPrinter->PropertiesDialogCount;
        return FPrinter->OnPropertiesDialog && FPrinter->OnPropertiesDialog(AMode);
    }

private:
    void ClosePainter()
    {
        if (FPainter.isActive())
            FPainter.end();
    }

    std::shared_ptr<TFakePrinter> FPrinter;
    TPrinterDeviceMode FMode;
    QPainter FPainter;
    std::unique_ptr<TFakePrintedPage> FPage;
    bool FInJob = false;
    bool FInRaw = false;
    QString FLastError;
};

} // namespace

TFakePrinter::TFakePrinter(QString AName, QString APort)
    : Name(std::move(AName))
    , Port(std::move(APort))
{
    for (int number : {DMPAPER_LETTER, DMPAPER_A4, 11, 8, 5}) {
        const TPaperInfo *info = FindPaperInfo(number);
        // Table sizes are in tenths of a millimetre; casting before the division keeps the
        // fraction, so 2159 becomes 215.9.
        Papers.push_back({QString::fromLatin1(info->Name), info->Typ, static_cast<Extended>(info->X) / 10,
                          static_cast<Extended>(info->Y) / 10});
    }
    DefaultMode.Fields = dmfOrientation | dmfPaperSize;
    DefaultMode.PaperSize = DMPAPER_A4;
}

void TFakePrinter::PaperSizeOf(const TPrinterDeviceMode &AMode, Extended &AWidth, Extended &AHeight) const
{
    AWidth = 0;
    AHeight = 0;
    if (AMode.PaperSize == DMPAPER_USER) {
        AWidth = static_cast<Extended>(AMode.PaperWidth) / 10;
        AHeight = static_cast<Extended>(AMode.PaperLength) / 10;
    } else {
        bool found = false;
        // The printer's own papers take precedence, so a test can give a standard number another
        // size; the general table is asked only for numbers not listed here.
        for (const TFakePaper &paper : Papers)
            if (paper.Number == AMode.PaperSize) {
                AWidth = paper.Width;
                AHeight = paper.Height;
                found = true;
                break;
            }
        if (!found)
            LookupPaperSize(AMode.PaperSize, AWidth, AHeight);
    }
    // Turns custom sizes too: 1000 by 1500 tenths in landscape comes out as 150 by 100 mm.
    if (AMode.Orientation == poLandscape)
        std::swap(AWidth, AHeight);
}

TPrinterDeviceCaps TFakePrinter::CapsOf(const TPrinterDeviceMode &AMode) const
{
    Extended width = 0;
    Extended height = 0;
    PaperSizeOf(AMode, width, height);
    TPrinterDeviceCaps caps;
    caps.LogPixelsX = DpiX;
    caps.LogPixelsY = DpiY;
    caps.PhysicalWidth = fakePrinterPixels(width, DpiX);
    caps.PhysicalHeight = fakePrinterPixels(height, DpiY);
    caps.PhysicalOffsetX = fakePrinterPixels(LeftMargin, DpiX);
    caps.PhysicalOffsetY = fakePrinterPixels(TopMargin, DpiY);
    // Each margin is rounded to pixels on its own. With A4 portrait at 600 dpi and 5 mm on both
    // sides, 4961 - 118 - 118 leaves 4725. Nothing clamps the result, so margins wider than the
    // paper make it negative.
    caps.HorzRes = caps.PhysicalWidth - caps.PhysicalOffsetX - fakePrinterPixels(RightMargin, DpiX);
    caps.VertRes = caps.PhysicalHeight - caps.PhysicalOffsetY - fakePrinterPixels(BottomMargin, DpiY);
    return caps;
}

std::shared_ptr<TFakePrinter> TFakePrinterBackend::AddPrinter(const QString &AName, const QString &APort)
{
    FPrinters.push_back(std::make_shared<TFakePrinter>(AName, APort));
    return FPrinters.back();
}

QList<TPrinterEntry> TFakePrinterBackend::EnumPrinters()
{
    QList<TPrinterEntry> entries;
    for (const auto &printer : FPrinters)
        entries.append({printer->Name, PerPort ? printer->Port : QString()});
    return entries;
}

std::unique_ptr<TPrinterDevice> TFakePrinterBackend::OpenPrinter(const QString &AName)
{
    const std::shared_ptr<TFakePrinter> printer = Find(AName);
    // A refused opening is not counted in OpenCount.
    if (!printer || !printer->CanOpen)
        return nullptr;
    ++printer->OpenCount;
    return std::make_unique<TFakePrinterDevice>(printer);
}

std::shared_ptr<TFakePrinter> TFakePrinterBackend::Find(const QString &AName) const
{
    // Names match regardless of case, and the first printer added wins when two share a name.
    for (const auto &printer : FPrinters)
        if (printer->Name.compare(AName, Qt::CaseInsensitive) == 0)
            return printer;
    return nullptr;
}
