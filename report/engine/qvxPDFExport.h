#pragma once
// Export to PDF: the prepared pages as a PDF file, drawn as they are printed (the printable
// objects at the printer's resolution on paper of each page's size), so that the file holds
// what paper would. The preview window shows its quick button for a filter of this class.
#include "qvxClass_services.h"

#include <QPainter>

#include <memory>

class QPrinter;

class TqvxPDFExport : public TqvxCustomExportFilter
{
public:
    explicit TqvxPDFExport(TComponent *AOwner = nullptr);
    ~TqvxPDFExport() override;

    QVX_CLASS_INFO;

    // Dots per inch of the file's drawing, that of the PDF printer.
    static constexpr int Resolution = 600;

    QString GetDescription() const override;
    // Asks for the file (a save dialog); mrOk when one was chosen.
    int ShowModal() override;
    bool Start() override;
    // Draws the whole page; the objects that follow one by one are already on it.
    void StartPage(TqvxReportPage *Page, int Index) override;
    void ExportObject(TqvxComponent *Obj) override;
    void Finish() override;

private:
    std::unique_ptr<QPrinter> FPrinter;
    QPainter FPainter;
};
