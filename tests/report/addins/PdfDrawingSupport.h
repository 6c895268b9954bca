#pragma once
// A page of drawing in a PDF file, for the tests that read what a canvas got back from the file.
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <functional>

namespace qvxtest {

// Draw's drawing on one page of a PDF file at Dpi, the whole page drawable; false when the file
// could not be started.
inline bool DrawIntoPdf(const QString &FileName, int Dpi, const std::function<void(QPainter &)> &Draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(Dpi);
    printer.setFullPage(true);
    printer.setOutputFileName(FileName);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    Draw(painter);
    return painter.end();
}

} // namespace qvxtest
