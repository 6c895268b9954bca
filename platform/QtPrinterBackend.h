#pragma once
// Printer backends on Qt PrintSupport. TQtPrinterBackend lists the system's printers (CUPS on
// Linux); a job with an output file writes the PDF that Qt produces for every printer, so "print
// to file" gives a PDF document whatever the file's extension. TPdfPrinterBackend offers a single
// printer that always writes PDF files: 600 dpi, the papers of the built-in paper table, and no
// unprintable margins unless it is given the margins of a printer whose sheets it stands for.
#include "PrinterBackend.h"

#include <QMarginsF>

class TQtPrinterBackend : public TPrinterBackend
{
public:
    QList<TPrinterEntry> EnumPrinters() override;
    QString DefaultPrinterName() override;
    std::unique_ptr<TPrinterDevice> OpenPrinter(const QString &AName) override;
};

class TPdfPrinterBackend : public TPrinterBackend
{
public:
    // AMargins: the unprintable margins in millimetres, left, top, right and bottom of the
    // sheet as it lies; the device's origin is then the corner of the printable area, as on a
    // printer, and the file shows the whole sheet.
    explicit TPdfPrinterBackend(QString APrinterName = QStringLiteral("PDF"), QMarginsF AMargins = QMarginsF());

    QList<TPrinterEntry> EnumPrinters() override;
    QString DefaultPrinterName() override;
    std::unique_ptr<TPrinterDevice> OpenPrinter(const QString &AName) override;

    static constexpr int Resolution = 600;

private:
    QString FPrinterName;
    QMarginsF FMargins;
};
