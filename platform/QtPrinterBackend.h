#pragma once
// Printer backends on Qt PrintSupport. TQtPrinterBackend lists the system's printers (CUPS on
// Linux); a job with an output file writes the PDF that Qt produces for every printer, so "print
// to file" gives a PDF document whatever the file's extension. TPdfPrinterBackend offers a single
// printer that always writes PDF files: 600 dpi, no unprintable margins, the papers of the
// built-in paper table.
#include "PrinterBackend.h"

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
    explicit TPdfPrinterBackend(QString APrinterName = QStringLiteral("PDF"));

    QList<TPrinterEntry> EnumPrinters() override;
    QString DefaultPrinterName() override;
    std::unique_ptr<TPrinterDevice> OpenPrinter(const QString &AName) override;

    static constexpr int Resolution = 600;

private:
    QString FPrinterName;
};
