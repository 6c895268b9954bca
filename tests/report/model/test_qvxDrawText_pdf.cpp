// Text layouts printed through the printer canvas into a PDF file and read back with poppler: the
// character boxes stand where the 600-dpi layout puts them (the PDF printer has 600 dpi, so
// layout and device pixels are one).
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"
#include "qvxPrinter.h"

#include "QtPrinterBackend.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <map>

using qvxtest::Layout;

namespace {

constexpr double kPixelsPerPoint = 600.0 / 72;

struct Printed
{
    QString word;
    std::vector<QRectF> boxes; // device pixels, one per character
};

class PdfPage
{
public:
    PdfPage()
        : FList(std::make_unique<TPdfPrinterBackend>())
    {
        FFileName = FDir.filePath(QStringLiteral("layouts.pdf"));
        TqvxCustomPrinter &printer = *FList.Printer();
        printer.SetFileName(FFileName);
        printer.SetPrintParams(9, 210, 297, poPortrait, 7, 0, 1);
        printer.BeginDoc();
        printer.BeginPage();
    }

    QPainter &Canvas() { return *FList.Printer()->Canvas().Painter(); }

    // A layout of the page: document units for the box, device pixels (600 dpi) for where it lands.
    void Print(Layout &L, const QStringList &Text, QRect DocumentBox, TqvxHAlign H, TqvxVAlign V)
    {
        L.scaleX = L.scaleY = 6.25;
        L.origin = QPoint(int(Round(DocumentBox.left() * 6.25L)), int(Round(DocumentBox.top() * 6.25L)));
        L.height = DocumentBox.height();
        L.Set(Text, DocumentBox.width());
        L.dt.DrawText(Canvas(), H, V);
    }

    // Ends the job and reads every word back with its character boxes.
    std::vector<Printed> Read()
    {
        FList.Printer()->EndPage();
        FList.Printer()->EndDoc();
        std::vector<Printed> words;
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FFileName);
        if (!document || document->numPages() != 1)
            return words;
        std::unique_ptr<Poppler::Page> page = document->page(0);
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList()) {
            Printed printed{box->text(), {}};
            for (int i = 0; i < box->text().size(); ++i) {
                const QRectF r = box->charBoundingBox(i);
                printed.boxes.push_back(QRectF(r.x() * kPixelsPerPoint, r.y() * kPixelsPerPoint,
                                               r.width() * kPixelsPerPoint, r.height() * kPixelsPerPoint));
            }
            words.push_back(printed);
        }
        return words;
    }

private:
    QTemporaryDir FDir;
    QString FFileName;
    TqvxPrinters FList;
};

const Printed *Find(const std::vector<Printed> &Words, const QString &Word, int Occurrence = 0)
{
    for (const Printed &p : Words)
        if (p.word == Word && Occurrence-- == 0)
            return &p;
    return nullptr;
}

// Pen positions of the characters of a one-line layout, from its measured widths.
std::vector<int> PenPositions(Layout &L, int Start)
{
    std::vector<int> pens;
    int x = Start;
    for (int w : L.dt.MeasuredWidths(0, false)) {
        pens.push_back(x);
        x += w;
    }
    pens.push_back(x);
    return pens;
}

} // namespace

TEST(qvxDrawTextPdf, CharacterBoxesStandWhereTheLayoutPutsThem)
{
    PdfPage page;
    // Horizontal alignments, one word each, in boxes 300 document units (1875 pixels) wide.
    Layout left, right, centre, spaced, sub, turned90, turned180, turned270, turned30;
    page.Print(left, {QStringLiteral("Leftward")}, QRect(20, 20, 300, 30), haLeft, vaTop);
    const std::vector<int> leftPens = PenPositions(left, 125);
    page.Print(right, {QStringLiteral("Rightward")}, QRect(20, 60, 300, 30), haRight, vaTop);
    std::vector<int> rightPens = PenPositions(right, 0);
    for (int &x : rightPens)
        x += 125 + 1875 - rightPens.back();
    page.Print(centre, {QStringLiteral("Centred")}, QRect(20, 100, 300, 30), haCenter, vaTop);
    std::vector<int> centrePens = PenPositions(centre, 0);
    const int centreStart = 125 + int(Round((1875 - centrePens.back()) / 2.0L));
    for (int &x : centrePens)
        x += centreStart;
    spaced.charSpacing = 2; // 12.5 pixels, rounded to 12
    page.Print(spaced, {QStringLiteral("Spacing")}, QRect(20, 140, 300, 30), haLeft, vaTop);
    const std::vector<int> spacedPens = PenPositions(spaced, 125);
    page.Print(sub, {QStringLiteral("H<sub>2</sub>O x<sup>3</sup>")}, QRect(20, 180, 300, 30), haLeft, vaTop);
    // Rotations in boxes of 200 x 200 document units (1250 pixels) from (20, 240).
    turned90.rotation = 90;
    turned180.rotation = 180;
    turned270.rotation = 270;
    turned30.rotation = 30;
    page.Print(turned90, {QStringLiteral("Upward")}, QRect(20, 240, 200, 200), haLeft, vaTop);
    page.Print(turned180, {QStringLiteral("Upside")}, QRect(240, 240, 200, 200), haLeft, vaTop);
    page.Print(turned270, {QStringLiteral("Downward")}, QRect(20, 460, 200, 200), haLeft, vaTop);
    page.Print(turned30, {QStringLiteral("Slanted")}, QRect(240, 460, 200, 200), haLeft, vaTop);
    const std::vector<Printed> words = page.Read();
    ASSERT_FALSE(words.empty());

    const struct {
        const char *word;
        const std::vector<int> *pens;
    } horizontal[] = {{"Leftward", &leftPens}, {"Rightward", &rightPens}, {"Centred", &centrePens},
                      {"Spacing", &spacedPens}};
    for (const auto &h : horizontal) {
        SCOPED_TRACE(h.word);
        const Printed *p = Find(words, QString::fromLatin1(h.word));
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < p->boxes.size(); ++i)
            EXPECT_NEAR(p->boxes[i].left(), (*h.pens)[i], 1.0) << i;
    }

    // Subscript: smaller and lower than the line; superscript: smaller, from the cell's top.
    // (Poppler takes each size change for a new word.)
    const Printed *h = Find(words, QStringLiteral("H"));
    const Printed *two = Find(words, QStringLiteral("2"));
    const Printed *x = Find(words, QStringLiteral("x"));
    const Printed *three = Find(words, QStringLiteral("3"));
    ASSERT_TRUE(h && two && x && three);
    EXPECT_NEAR(two->boxes[0].height() / h->boxes[0].height(), 58.0 / 83, 0.05);
    // Both cells hang from the line's top, the subscript's moved down by its 7 points at scale
    // 6.25: 44 pixels (the boxes' tops sit at the same height above each cell's top).
    EXPECT_NEAR(two->boxes[0].top() - h->boxes[0].top(), 44, 1.5);
    EXPECT_NEAR(two->boxes[0].left(), h->boxes[0].left() + sub.dt.MeasuredWidths(0, false)[0], 1.0);
    EXPECT_LT(three->boxes[0].bottom(), x->boxes[0].bottom() - 10);
    EXPECT_NEAR(three->boxes[0].top(), x->boxes[0].top(), 1.5);

    // A quarter turn runs upward from the box's bottom-left corner, half a turn leftward from its
    // bottom-right corner, three quarters downward from its top-right corner.
    const Printed *up = Find(words, QStringLiteral("Upward"));
    ASSERT_NE(up, nullptr);
    const std::vector<int> upPens = PenPositions(turned90, 0);
    for (size_t i = 0; i < up->boxes.size(); ++i)
        EXPECT_NEAR(up->boxes[i].bottom(), 1500 + 1250 - upPens[i], 1.0) << i;
    const Printed *upside = Find(words, QStringLiteral("Upside"));
    ASSERT_NE(upside, nullptr);
    const std::vector<int> upsidePens = PenPositions(turned180, 0);
    for (size_t i = 0; i < upside->boxes.size(); ++i)
        EXPECT_NEAR(upside->boxes[i].right(), 1500 + 1250 - upsidePens[i], 1.0) << i;
    const Printed *down = Find(words, QStringLiteral("Downward"));
    ASSERT_NE(down, nullptr);
    const std::vector<int> downPens = PenPositions(turned270, 0);
    for (size_t i = 0; i < down->boxes.size(); ++i)
        EXPECT_NEAR(down->boxes[i].top(), 2875 + downPens[i], 1.0) << i;
    // Thirty degrees: the characters climb along the slant.
    // (Poppler may break slanted text into single characters.)
    std::vector<QPointF> centres;
    for (const Printed &p : words)
        for (const QRectF &box : p.boxes)
            if (box.left() >= 1499 && box.top() >= 2874 && box.bottom() <= 4126)
                centres.push_back(box.center());
    ASSERT_EQ(centres.size(), size_t(7));
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const QPointF first = centres.front();
    const QPointF last = centres.back();
    EXPECT_NEAR(std::atan2(first.y() - last.y(), last.x() - first.x()) * 180 / M_PI, 30, 2);
}

TEST(qvxDrawTextPdf, VerticalAlignmentsMoveTheBlockByItsFreeHeight)
{
    PdfPage page;
    Layout top, middle, bottom;
    page.Print(top, {QStringLiteral("Topmost")}, QRect(20, 20, 150, 100), haLeft, vaTop);
    page.Print(middle, {QStringLiteral("Middle")}, QRect(200, 20, 150, 100), haLeft, vaCenter);
    page.Print(bottom, {QStringLiteral("Bottom")}, QRect(380, 20, 150, 100), haLeft, vaBottom);
    const std::vector<Printed> words = page.Read();
    const Printed *t = Find(words, QStringLiteral("Topmost"));
    const Printed *m = Find(words, QStringLiteral("Middle"));
    const Printed *b = Find(words, QStringLiteral("Bottom"));
    ASSERT_TRUE(t && m && b);
    // One line of 83 pixels in a box of 625: 542 pixels free.
    EXPECT_NEAR(b->boxes[0].top() - t->boxes[0].top(), 542, 1.0);
    EXPECT_NEAR(m->boxes[0].top() - t->boxes[0].top(), 271, 1.0);
}

TEST(qvxDrawTextPdf, JustifiedLinesReachBothEdges)
{
    PdfPage page;
    Layout block;
    const QString text = QStringLiteral("Justified lines spread the free width over their blanks so that every "
                                        "line but the last one of the paragraph fills the box");
    page.Print(block, {text}, QRect(40, 40, 200, 400), haBlock, vaTop);
    const QStringList lines = block.dt.Text();
    ASSERT_GE(lines.size(), 3);
    const std::vector<Printed> words = page.Read();
    // The words of each line, found by the top of their boxes.
    std::map<int, std::pair<double, double>> rows; // top -> leftmost left, rightmost right
    for (const Printed &p : words) {
        auto &row = rows.try_emplace(int(std::lround(p.boxes.front().top())), 1e9, -1e9).first->second;
        row.first = std::min(row.first, p.boxes.front().left());
        row.second = std::max(row.second, p.boxes.back().right());
    }
    ASSERT_EQ(int(rows.size()), lines.size());
    int line = 0;
    for (const auto &[top, row] : rows) {
        SCOPED_TRACE(lines[line].toStdString());
        EXPECT_NEAR(row.first, 250, 1.0);
        if (line + 1 < lines.size())
            EXPECT_NEAR(row.second, 250 + 1250, 1.5);
        else
            EXPECT_LT(row.second, 250 + 1250 - 50);
        ++line;
    }
}
