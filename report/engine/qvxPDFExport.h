#pragma once
// Export to PDF: the prepared pages as a PDF file on paper of each page's size, drawn as they are
// printed (at the printer's resolution, as printing draws each object), but of each page only
// what the export passes on: the objects that may be exported (Visibility with vsExport), and
// with DataOnly only those on data bands. The preview window shows its quick button for a filter
// of this class.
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
    // A new page of the file, of the page's paper; its objects follow one by one.
    void StartPage(TqvxReportPage *Page, int Index) override;
    // Draws the object on the current page, where the export has placed it.
    void ExportObject(TqvxComponent *Obj) override;
    void FinishPage(TqvxReportPage *Page, int Index) override;
    void Finish() override;

private:
    std::unique_ptr<QPrinter> FPrinter;
    QPainter FPainter;
    // The page being exported; nil outside a page.
    TqvxReportPage *FPage = nullptr;
};
