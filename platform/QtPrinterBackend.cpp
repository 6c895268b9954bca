#include "QtPrinterBackend.h"

#include "PaperSizes.h"
#include "UIService.h"

#include <QFile>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Qt's PDF writer compresses every page through two fresh 16 MB buffers. With glibc's own
// thresholds those land at the top of the heap and, once freed, just exceed the trim threshold,
// so each page gives 33 MB back to the system and faults it in again: more work than drawing
// the page. A job that writes PDF keeps blocks of that size in the heap and its freed top.
void keepPdfWriterBuffersInHeap()
{
#if defined(__GLIBC__)
    constexpr int mmapThreshold = 32 * 1024 * 1024; // glibc's largest dynamic threshold
    constexpr int trimThreshold = 2 * mmapThreshold;
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
#endif
}

// Bins: Qt's paper sources follow the platform's bin numbers, one lower, up to LargeCapacity;
// the two after it have numbers of their own.
int qtPrinterSourceToBin(QPrinter::PaperSource ASource)
{
    switch (ASource) {
    case QPrinter::Cassette:
        return 14;
    case QPrinter::FormSource:
        return 15;
    case QPrinter::CustomSource:
    case QPrinter::MaxPageSource:
        return -1;
    default:
        return static_cast<int>(ASource) + 1;
    }
}

QPrinter::PaperSource qtPrinterBinToSource(int ABin)
{
    if (ABin >= 1 && ABin <= 11)
        return static_cast<QPrinter::PaperSource>(ABin - 1);
    if (ABin == 14)
        return QPrinter::Cassette;
    if (ABin == 15)
        return QPrinter::FormSource;
    return QPrinter::CustomSource;
}

int qtPrinterDuplexToMode(QPrinter::DuplexMode ADuplex)
{
    switch (ADuplex) {
    case QPrinter::DuplexLongSide:
        return DMDUP_VERTICAL;
    case QPrinter::DuplexShortSide:
        return DMDUP_HORIZONTAL;
    default:
        return DMDUP_SIMPLEX;
    }
}

QPrinter::DuplexMode qtPrinterModeToDuplex(int ADuplex)
{
    switch (ADuplex) {
    case DMDUP_VERTICAL:
        return QPrinter::DuplexLongSide;
    case DMDUP_HORIZONTAL:
        return QPrinter::DuplexShortSide;
    default:
        return QPrinter::DuplexNone;
    }
}

int qtPrinterRound(qreal AValue)
{
    return static_cast<int>(std::lround(AValue));
}

// One QPrinter: a system printer, or a PDF writer when APdf is set.
class TQtPrinterDevice : public TPrinterDevice
{
public:
    TQtPrinterDevice(const QPrinterInfo &AInfo, bool APdf, QMarginsF APdfMargins = QMarginsF())
        : FInfo(AInfo)
        , FPdf(APdf)
        , FPdfMargins(APdfMargins)
    {
        if (FPdf) {
            FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
            FPrinter->setResolution(TPdfPrinterBackend::Resolution);
        } else {
            FPrinter = std::make_unique<QPrinter>(FInfo, QPrinter::HighResolution);
        }
        FPrinter->setFullPage(false);
        FPrinter->setCreator(QStringLiteral("Quorvi"));
        FillPapers();
    }

    ~TQtPrinterDevice() override
    {
        if (FPainter.isActive())
            FPainter.end();
    }

    bool ReadDefaultMode(TPrinterDeviceMode &AMode) override
    {
        AMode = TPrinterDeviceMode();
        AMode.Fields = dmfOrientation | dmfPaperSize;
        if (FPdf) {
            AMode.PaperSize = DMPAPER_A4;
            return true;
        }
        const QPageSize defaultSize = FInfo.defaultPageSize();
        AMode.PaperSize = NumberOfPageSize(defaultSize.isValid() ? defaultSize : FPrinter->pageLayout().pageSize());
        if (AMode.PaperSize < 0)
            AMode.PaperSize = DMPAPER_A4;
        AMode.Orientation = FPrinter->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
        AMode.Duplex = qtPrinterDuplexToMode(FInfo.defaultDuplexMode());
        return true;
    }

    QList<TPrinterItem> Papers() override { return FPapers; }

    // Qt reports the input slots of a printer on Windows only; elsewhere the list stays empty and
    // the printer's automatic selection serves every page.
    QList<TPrinterItem> Bins() override { return {}; }

    void ApplyMode(const TPrinterDeviceMode &AMode) override
    {
        FMode = AMode;
        const QPageSize size = PageSizeOf(AMode);
        if (size.isValid())
            FPrinter->setPageSize(size);
        FPrinter->setPageOrientation(AMode.Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The printable area is what the device can reach: no margins beyond its own.
        if (FPdf)
            FPrinter->setPageMargins(FPdfMargins, QPageLayout::Millimeter);
        else
            FPrinter->setPageMargins(FPrinter->pageLayout().minimumMargins(), FPrinter->pageLayout().units());
        if (!FPainter.isActive()) {
            // Copies belong to the job and are fixed once it runs.
            FPrinter->setCopyCount((AMode.Fields & dmfCopies) && AMode.Copies > 0 ? AMode.Copies : 1);
            FPrinter->setCollateCopies(AMode.Collate);
        }
        if (!FPdf) {
            FPrinter->setDuplex((AMode.Fields & dmfDuplex) ? qtPrinterModeToDuplex(AMode.Duplex) : QPrinter::DuplexNone);
            if (AMode.Fields & dmfDefaultSource) {
                const QPrinter::PaperSource source = qtPrinterBinToSource(AMode.DefaultSource);
                if (source != QPrinter::CustomSource)
                    FPrinter->setPaperSource(source);
            }
        }
    }

    TPrinterDeviceCaps DeviceCaps() override
    {
        TPrinterDeviceCaps caps;
        caps.LogPixelsX = caps.LogPixelsY = FPrinter->resolution();
        const QRectF paper = FPrinter->paperRect(QPrinter::DevicePixel);
        const QRectF page = FPrinter->pageRect(QPrinter::DevicePixel);
        caps.PhysicalWidth = qtPrinterRound(paper.width());
        caps.PhysicalHeight = qtPrinterRound(paper.height());
        caps.PhysicalOffsetX = qtPrinterRound(page.left());
        caps.PhysicalOffsetY = qtPrinterRound(page.top());
        caps.HorzRes = qtPrinterRound(page.width());
        caps.VertRes = qtPrinterRound(page.height());
        return caps;
    }

    bool BeginDoc(const QString &ATitle, const QString &AFileName) override
    {
        FLastError.clear();
        if (FPdf && AFileName.isEmpty()) {
            FLastError = QStringLiteral("The PDF printer needs an output file");
            return false;
        }
        FPrinter->setDocName(ATitle);
        FPrinter->setOutputFileName(AFileName);
        if (FPdf || !AFileName.isEmpty())
            keepPdfWriterBuffersInHeap();
        if (FPdf)
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
        // A change of output format makes a new print engine; give it the current mode again.
        ApplyMode(FMode);
        FFileName = AFileName;
        FPageOpen = false;
        return true;
    }

    bool RepeatsCopies(const QString &AFileName) const override
    {
        // A job with an output file is Qt's PDF, which writes each page once.
        if (FPdf || !AFileName.isEmpty())
            return false;
        return FPrinter->supportsMultipleCopies();
    }

    bool BeginPage() override
    {
        if (!FPainter.isActive()) {
            // The job, and its first page, starts with the painter, so that the mode applied
            // before the first page is the one the page gets.
            if (!FPainter.begin(FPrinter.get())) {
                FLastError = FFileName.isEmpty()
                                 ? QStringLiteral("Cannot start the print job on \"%1\"").arg(FInfo.printerName())
                                 : QStringLiteral("Cannot write the print file \"%1\"").arg(FFileName);
                return false;
            }
        } else if (!FPrinter->newPage()) {
            FLastError = QStringLiteral("Cannot start a new page");
            return false;
        }
        FPageOpen = true;
        return true;
    }

    void EndPage() override { FPageOpen = false; }

    void EndDoc() override
    {
        if (FPainter.isActive())
            FPainter.end();
        FPageOpen = false;
        FPrinter->setOutputFileName(QString());
        if (FPdf)
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
        ApplyMode(FMode);
    }

    void AbortDoc() override
    {
        if (FPainter.isActive()) {
            FPrinter->abort();
            if (FPainter.isActive())
                FPainter.end();
            // An abandoned job leaves nothing behind, like a deleted spool job.
            if (!FFileName.isEmpty())
                QFile::remove(FFileName);
        }
        FPageOpen = false;
    }

    QPainter *Painter() override { return FPainter.isActive() && FPageOpen ? &FPainter : nullptr; }

    bool BeginRawDoc(const QString &ATitle, const QString &AFileName) override
    {
        FLastError.clear();
        FRawTitle = ATitle;
        FRawData.clear();
        FRawFile.reset();
        FRawToQueue = false;
        if (!AFileName.isEmpty()) {
            FRawFile = std::make_unique<QFile>(AFileName);
            if (!FRawFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                FLastError = QStringLiteral("Cannot write the print file \"%1\"").arg(AFileName);
                FRawFile.reset();
                return false;
            }
            return true;
        }
        if (FPdf || QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty()) {
            FLastError = QStringLiteral("No raw print queue for \"%1\"; print to a file instead").arg(FInfo.printerName());
            return false;
        }
        FRawToQueue = true;
        return true;
    }

    bool WriteRaw(const QByteArray &ABytes) override
    {
        if (FRawFile)
            return FRawFile->write(ABytes) == ABytes.size();
        if (FRawToQueue) {
            FRawData.append(ABytes);
            return true;
        }
        return false;
    }

    bool EndRawDoc() override
    {
        if (FRawFile) {
            const bool ok = FRawFile->flush();
            FRawFile.reset();
            return ok;
        }
        if (!FRawToQueue)
            return false;
        FRawToQueue = false;
        // CUPS passes a job with the "raw" option to the device without any filter.
        QProcess lp;
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), FInfo.printerName(), QStringLiteral("-t"), FRawTitle,
                                        QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-")});
        if (!lp.waitForStarted()) {
            FLastError = QStringLiteral("Cannot run lp");
            return false;
        }
        lp.write(FRawData);
        lp.closeWriteChannel();
        FRawData.clear();
        if (!lp.waitForFinished() || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            FLastError = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (FLastError.isEmpty())
                FLastError = QStringLiteral("lp failed");
            return false;
        }
        return true;
    }

    QString LastError() const override { return FLastError; }

    bool PropertiesDialog(TPrinterDeviceMode &AMode) override
    {
        ApplyMode(AMode);
        if (!UIService().ExecutePrinterSetupDialog(FPrinter.get()))
            return false;
        AMode.Duplex = qtPrinterDuplexToMode(FPrinter->duplex());
        const int bin = qtPrinterSourceToBin(FPrinter->paperSource());
        if (bin > 0)
            AMode.DefaultSource = bin;
        return true;
    }

private:
    // Papers as Qt lists them, numbered by the paper table; sizes the table does not know get
    // numbers above 256, as the platform numbers a driver's own forms.
    void FillPapers()
    {
        if (FPdf) {
            for (const TPaperInfo &info : PaperTable())
                AddPaper(QString::fromLatin1(info.Name), info.Typ, PaperNumberToPageSize(info.Typ));
            return;
        }
        int nextOwn = DMPAPER_USER + 1;
        for (const QPageSize &size : FInfo.supportedPageSizes()) {
            int number = PageSizeToPaperNumber(size);
            if (number < 0 || FPageSizes.contains(number))
                number = nextOwn++;
            AddPaper(size.name(), number, size);
        }
        if (FPapers.isEmpty())
            for (const TPaperInfo &info : PaperTable())
                AddPaper(QString::fromLatin1(info.Name), info.Typ, PaperNumberToPageSize(info.Typ));
    }

    void AddPaper(const QString &AName, int ANumber, const QPageSize &ASize)
    {
        FPapers.append({AName, ANumber});
        FPageSizes.insert(ANumber, ASize);
    }

    int NumberOfPageSize(const QPageSize &ASize) const
    {
        for (auto it = FPageSizes.cbegin(); it != FPageSizes.cend(); ++it)
            if (it.value().isEquivalentTo(ASize))
                return it.key();
        return PageSizeToPaperNumber(ASize);
    }

    // The page size a mode asks for; invalid when it asks for nothing new (custom without size).
    QPageSize PageSizeOf(const TPrinterDeviceMode &AMode) const
    {
        if (AMode.PaperSize == DMPAPER_USER) {
            if ((AMode.Fields & (dmfPaperLength | dmfPaperWidth)) && AMode.PaperLength > 0 && AMode.PaperWidth > 0)
                return CustomPageSize(static_cast<Extended>(AMode.PaperWidth) / 10,
                                      static_cast<Extended>(AMode.PaperLength) / 10);
            return QPageSize();
        }
        const auto it = FPageSizes.constFind(AMode.PaperSize);
        if (it != FPageSizes.cend())
            return it.value();
        return PaperNumberToPageSize(AMode.PaperSize);
    }

    QPrinterInfo FInfo;
    bool FPdf;
    QMarginsF FPdfMargins;
    std::unique_ptr<QPrinter> FPrinter;
    QPainter FPainter;
    TPrinterDeviceMode FMode;
    QList<TPrinterItem> FPapers;
    QHash<int, QPageSize> FPageSizes;
    QString FFileName;
    QString FLastError;
    bool FPageOpen = false;
    QString FRawTitle;
    QByteArray FRawData;
    std::unique_ptr<QFile> FRawFile;
    bool FRawToQueue = false;
};

} // namespace

QList<TPrinterEntry> TQtPrinterBackend::EnumPrinters()
{
    QList<TPrinterEntry> entries;
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        entries.append({name, QString()});
    return entries;
}

QString TQtPrinterBackend::DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<TPrinterDevice> TQtPrinterBackend::OpenPrinter(const QString &AName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(AName);
    if (info.isNull())
        return nullptr;
    return std::make_unique<TQtPrinterDevice>(info, false);
}

TPdfPrinterBackend::TPdfPrinterBackend(QString APrinterName, QMarginsF AMargins)
    : FPrinterName(std::move(APrinterName))
    , FMargins(AMargins)
{
}

QList<TPrinterEntry> TPdfPrinterBackend::EnumPrinters()
{
    return {{FPrinterName, QString()}};
}

QString TPdfPrinterBackend::DefaultPrinterName()
{
    return FPrinterName;
}

std::unique_ptr<TPrinterDevice> TPdfPrinterBackend::OpenPrinter(const QString &AName)
{
    if (AName.compare(FPrinterName, Qt::CaseInsensitive) != 0)
        return nullptr;
    return std::make_unique<TQtPrinterDevice>(QPrinterInfo(), true, FMargins);
}
