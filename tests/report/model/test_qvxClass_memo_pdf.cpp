// Text objects printed through the printer canvas into a PDF file and read back with poppler: the
// text stands inside the text rectangle that the gaps and frame lines leave, at the edge or
// middle its alignment names. The PDF printer has 600 dpi: 6.25 device pixels per document unit.
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxPrinter.h"

#include "QtPrinterBackend.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <vector>

namespace {

constexpr double kPixelsPerPoint = 600.0 / 72;

struct Word
{
    QString Text;
    QRectF Box; // device pixels
};

std::vector<Word> memoPrintAndRead(const std::vector<TqvxMemoView *> &Memos, const QString &FileName)
{
    TqvxPrinters list(std::make_unique<TPdfPrinterBackend>());
    TqvxCustomPrinter &printer = *list.Printer();
    printer.SetFileName(FileName);
    printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    printer.BeginPage();
    for (TqvxMemoView *m : Memos)
        m->Draw(printer.Canvas().Painter(), 6.25L, 6.25L, 0, 0);
    printer.EndPage();
    printer.EndDoc();
    std::vector<Word> words;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
    if (!document || document->numPages() != 1)
        return words;
    for (const std::unique_ptr<Poppler::TextBox> &box : document->page(0)->textList()) {
        const QRectF r = box->boundingBox();
        words.push_back({box->text(), QRectF(r.x() * kPixelsPerPoint, r.y() * kPixelsPerPoint,
                                             r.width() * kPixelsPerPoint, r.height() * kPixelsPerPoint)});
    }
    return words;
}

TEST(qvxMemoPdf, TextStandsInsideTheTextRectangleAsAligned)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    struct Case
    {
        const char *Text;
        TqvxHAlign H;
        TqvxVAlign V;
    };
    const Case cases[] = {
        {"Leftop", haLeft, vaTop},       {"Rightop", haRight, vaTop},        {"Centop", haCenter, vaTop},
        {"Leftbottom", haLeft, vaBottom}, {"Rightbottom", haRight, vaBottom}, {"Centmiddle", haCenter, vaCenter},
        {"Blockline", haBlock, vaCenter},
    };
    std::vector<TqvxMemoView *> memos;
    for (const Case &c : cases) {
        auto *m = NewComponent<TqvxMemoView>(&report);
        // Frame lines 2 units wide on all sides, gaps 2 and 1: at 600 dpi the text rectangle of a
        // box at (20, y) of 300 x 40 units is x 143..1983, y from the top + 12 to the bottom - 11.
        m->SetBounds(20, 20 + 50 * Extended(memos.size()), 300, 40);
        m->Font()->SetName(QStringLiteral("Arial"));
        m->Font()->SetSize(10);
        m->SetParentFont(false);
        m->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
        m->Frame()->SetWidth(2);
        m->SetText(QString::fromLatin1(c.Text));
        m->SetHAlign(c.H);
        m->SetVAlign(c.V);
        memos.push_back(m);
    }
    QTemporaryDir dir;
    const std::vector<Word> words = memoPrintAndRead(memos, dir.filePath(QStringLiteral("memo.pdf")));
    ASSERT_EQ(words.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const Word &w = words[i];
        EXPECT_EQ(w.Text, QString::fromLatin1(c.Text));
        const double top = 125 + 312.5 * double(i);
        const QRectF text(143, top + 12, 1983 - 143, 250 - 23 + 1);
        // Inside the rectangle (poppler's boxes reach a pixel or two beyond the glyphs).
        EXPECT_GE(w.Box.left(), text.left() - 2) << c.Text;
        EXPECT_LE(w.Box.right(), text.right() + 2) << c.Text;
        EXPECT_GE(w.Box.top(), text.top() - 2) << c.Text;
        EXPECT_LE(w.Box.bottom(), text.bottom() + 2) << c.Text;
        // At the edge or in the middle the alignment names.
        const double tolerance = 3;
        if (c.H == haLeft || c.H == haBlock) {
            EXPECT_NEAR(w.Box.left(), text.left(), tolerance) << c.Text;
        }
        if (c.H == haRight) {
            EXPECT_NEAR(w.Box.right(), text.right(), tolerance) << c.Text;
        }
        if (c.H == haCenter) {
            EXPECT_NEAR(w.Box.center().x(), text.center().x(), tolerance) << c.Text;
        }
        if (c.V == vaTop) {
            EXPECT_NEAR(w.Box.top(), text.top(), 8) << c.Text;
        }
        if (c.V == vaBottom) {
            EXPECT_NEAR(w.Box.bottom(), text.bottom(), 8) << c.Text;
        }
        if (c.V == vaCenter) {
            EXPECT_NEAR(w.Box.center().y(), text.center().y(), 8) << c.Text;
        }
    }
}

} // namespace
