// Bold and italic Chinese text on every canvas: on the screen and the design surface (scale 1),
// in a zoomed preview (scale 2) and in a PDF file printed at 600 dpi and read back with poppler.
// A bold text inks clearly more than the same text regular, whether its face has a bold weight
// of its own (the Noto faces "宋体" and "黑体" stand for) or the text engine emboldens a face
// that has none (WenQuanYi Micro Hei); an italic one leans. The PDF keeps the characters.
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxDrawText_fonts.h"
#include "qvxPrinter.h"

#include "QtPrinterBackend.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <functional>

namespace {

const QString kText = QStringLiteral("小计合计金额");

struct TInk
{
    double Sum = 0;
    // The mean x of the ink in the upper and the lower half of its box: an italic text's upper
    // half stands further right.
    double UpperX = 0, LowerX = 0;
};

TInk InkOf(const QImage &Image)
{
    TInk ink;
    int top = Image.height(), bottom = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const int middle = (top + bottom) / 2;
    double upper = 0, lower = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const double d = 255 - qGray(Image.pixel(x, y));
            ink.Sum += d;
            (y < middle ? ink.UpperX : ink.LowerX) += d * x;
            (y < middle ? upper : lower) += d;
        }
    ink.UpperX = upper > 0 ? ink.UpperX / upper : 0;
    ink.LowerX = lower > 0 ? ink.LowerX / lower : 0;
    return ink;
}

// A text object of the report in the font and style, 400 x 40 document units.
TqvxMemoView *Memo(TqvxReport &Report, const QString &Font, TFontStyles Style)
{
    auto *memo = NewComponent<TqvxMemoView>(&Report);
    memo->SetBounds(0, 0, 400, 40);
    memo->SetText(kText);
    memo->Font()->SetName(Font);
    memo->Font()->SetSize(16);
    memo->Font()->SetStyle(Style);
    return memo;
}

// The memo drawn on a white image at a scale.
QImage OnImage(TqvxMemoView &Memo, Extended Scale)
{
    QImage image(int(400 * Scale), int(40 * Scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    Memo.Draw(&p, Scale, Scale, 0, 0);
    p.end();
    return image;
}

// The memo printed into a PDF at 600 dpi, read back at 192 dpi; Text gets what poppler reads.
QImage OnPdf(TqvxMemoView &Memo, QString &Text)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("weight.pdf"));
    {
        TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
        TqvxCustomPrinter &printer = *list.Printer();
        printer.SetFileName(file);
        printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
        printer.BeginDoc();
        printer.BeginPage();
        Memo.Draw(printer.Canvas().Painter(), 6.25L, 6.25L, 0, 0);
        printer.EndPage();
        printer.EndDoc();
    }
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    if (!document || document->numPages() < 1)
        return QImage();
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    std::unique_ptr<Poppler::Page> page = document->page(0);
    Text = page->text(QRectF());
    // 400 x 40 units are 800 x 80 pixels at 192 dpi.
    return page->renderToImage(192, 192, 0, 0, 800, 80);
}

TEST(qvxDrawTextWeight, BoldChineseInksMoreAndItalicLeansOnEveryCanvas)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    const struct
    {
        const char *Font;
        bool SyntheticBold; // the family has no bold face of its own
    } fonts[] = {
        {"宋体", false},
        {"黑体", false},
        {"WenQuanYi Micro Hei", true},
    };
    const struct
    {
        const char *Name;
        std::function<QImage(TqvxMemoView &, QString &)> Draw;
    } canvases[] = {
        {"screen", [](TqvxMemoView &M, QString &) { return OnImage(M, 1); }},
        {"preview at 200 %", [](TqvxMemoView &M, QString &) { return OnImage(M, 2); }},
        {"pdf", [](TqvxMemoView &M, QString &Text) { return OnPdf(M, Text); }},
    };
    for (const auto &font : fonts) {
        const QString name = QString::fromUtf8(font.Font);
        EXPECT_EQ(qvxFontFace(name, true, false).SyntheticBold(), font.SyntheticBold) << font.Font;
        // No Chinese face here has an italic of its own: the engine slants them all.
        EXPECT_TRUE(qvxFontFace(name, false, true).SyntheticItalic()) << font.Font;
        for (const auto &canvas : canvases) {
            SCOPED_TRACE(std::string(font.Font) + " on " + canvas.Name);
            QString regularText, boldText, italicText;
            TqvxMemoView *regular = Memo(report, name, {});
            TqvxMemoView *bold = Memo(report, name, TFontStyles{fsBold});
            TqvxMemoView *italic = Memo(report, name, TFontStyles{fsItalic});
            const TInk r = InkOf(canvas.Draw(*regular, regularText));
            const TInk b = InkOf(canvas.Draw(*bold, boldText));
            const TInk i = InkOf(canvas.Draw(*italic, italicText));
            ASSERT_GT(r.Sum, 0);
            EXPECT_GT(b.Sum, r.Sum * 1.2) << "bold " << b.Sum << " regular " << r.Sum;
            // The upper half leans right of the lower half by a good part of a pixel per pixel of
            // height; upright text has both halves about level.
            EXPECT_GT((i.UpperX - i.LowerX) - (r.UpperX - r.LowerX), 1.0)
                << "italic " << i.UpperX << "/" << i.LowerX << " regular " << r.UpperX << "/" << r.LowerX;
            if (std::string(canvas.Name) == "pdf") {
                EXPECT_TRUE(boldText.simplified().remove(QLatin1Char(' ')).contains(kText)) << boldText.toStdString();
                EXPECT_TRUE(italicText.simplified().remove(QLatin1Char(' ')).contains(kText)) << italicText.toStdString();
            }
        }
    }
}

} // namespace
