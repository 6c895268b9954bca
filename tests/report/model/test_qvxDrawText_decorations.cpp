// Underline and strike-out stand where the text stands, whatever transform the painter carries:
// the screen hands the painter a translation (the widget's place in its window), the preview and
// the design surface add their own. A text drawn through a translated painter must give the same
// pixels as the same text placed at that offset by its rectangle, decorations included, in
// every face (a face the engine slants itself, a line of two fonts, style tags, a character-
// printer text).
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"
#include "qvxTestObjects.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using qvxtest::Layout;

namespace {

constexpr int kShiftX = 100;
constexpr int kShiftY = 80;
constexpr QSize kCanvas(600, 300);

QImage Render(const std::function<void(QPainter &)> &Draw, bool Translated)
{
    QImage image(kCanvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (Translated)
        p.translate(kShiftX, kShiftY);
    Draw(p);
    p.end();
    return image;
}

// A row of ink is a stroke across the text when its longest dark run spans most of the ink's
// width: no glyph of these texts is that wide. The rows of such runs, as (row, run length).
std::vector<std::pair<int, int>> StrokeRows(const QImage &Image)
{
    int left = Image.width(), right = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    std::vector<std::pair<int, int>> rows;
    if (right < left)
        return rows;
    const int inkWidth = right - left + 1;
    for (int y = 0; y < Image.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < Image.width(); ++x) {
            run = qGray(Image.pixel(x, y)) < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best * 10 >= inkWidth * 9)
            rows.emplace_back(y, best);
    }
    return rows;
}

// Groups of neighbouring rows: one per stroke.
int StrokeCount(const std::vector<std::pair<int, int>> &Rows)
{
    int count = 0;
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (i == 0 || Rows[i].first != Rows[i - 1].first + 1)
            ++count;
    return count;
}

} // namespace

TEST(qvxDrawTextDecorations, StrokesFollowThePaintersTransformInEveryFace)
{
    struct Case
    {
        const char *Name;
        const char *Font;
        TFontStyles Style;
        const char *Text;
        int Strokes; // underline and strike-out across the whole text
        bool Clipped;
        int Rotation;
    };
    const TFontStyles both{fsUnderline, fsStrikeOut};
    const Case cases[] = {
        {"Latin upright", "Arial", both, "Underlined and struck", 2, false, 0},
        {"Latin bold, clipped", "Arial", both + TFontStyles{fsBold}, "Underlined and struck", 2, true, 0},
        {"Latin italic", "Times New Roman", both + TFontStyles{fsItalic}, "Underlined and struck", 2, false, 0},
        {"Chinese upright", "宋体", both, "中文下划线删除线", 2, false, 0},
        {"Chinese bold", "黑体", both + TFontStyles{fsBold}, "中文下划线删除线", 2, true, 0},
        // No Chinese face here has an italic of its own: the engine slants the regular one.
        {"Chinese italic", "宋体", both + TFontStyles{fsItalic}, "中文下划线删除线", 2, false, 0},
        {"Chinese bold italic, clipped", "黑体", both + TFontStyles{fsBold, fsItalic}, "中文下划线删除线", 2, true, 0},
        // The Chinese characters come from a fallback face; the line goes on under them.
        {"two fonts in a line", "Arial", TFontStyles{fsUnderline}, "Abc 中文字 xyz", 1, false, 0},
        {"style tags", "Arial", TFontStyles{}, "<u>under and <strike>gone</strike></u>", 1, false, 0},
        {"turned", "Arial", both, "Turned", 0, false, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const auto draw = [&](bool Translated) {
            Layout layout;
            layout.fontName = QString::fromUtf8(c.Font);
            layout.fontSize = 14;
            layout.fontStyle = c.Style;
            layout.clipped = c.Clipped;
            layout.rotation = c.Rotation;
            layout.height = 200;
            layout.origin = Translated ? QPoint(0, 0) : QPoint(kShiftX, kShiftY);
            layout.Set({QString::fromUtf8(c.Text)}, 400);
            return Render([&](QPainter &p) { layout.dt.DrawText(p, haLeft, vaTop); }, Translated);
        };
        const QImage placed = draw(false);
        const QImage translated = draw(true);
        EXPECT_EQ(placed, translated);
        if (c.Strokes == 0)
            continue;
        const std::vector<std::pair<int, int>> rows = StrokeRows(placed);
        EXPECT_EQ(StrokeCount(rows), c.Strokes);
        EXPECT_EQ(StrokeCount(StrokeRows(translated)), c.Strokes);
        // Within the text's own box, below the translation.
        for (const auto &row : rows) {
            EXPECT_GT(row.first, kShiftY);
            EXPECT_LT(row.first, kShiftY + 40);
        }
    }
}

TEST(qvxDrawTextDecorations, ACharacterPrinterTextKeepsItsUnderlineUnderATranslation)
{
    qvxTestRegisterClasses();
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *page = NewComponent<TqvxDMPPage>(&report);
    auto *band = NewComponent<TqvxMasterData>(page);
    auto *memo = NewComponent<TqvxDMPMemoView>(band);
    memo->SetFontStyle(TqvxDMPFontStyles{fsxUnderline});
    memo->SetBounds(0, 0, 288, 34);
    memo->SetText(QStringLiteral("Dot matrix text"));
    const QImage placed = Render([&](QPainter &p) { memo->Draw(&p, 1, 1, kShiftX, kShiftY); }, false);
    const QImage translated = Render([&](QPainter &p) { memo->Draw(&p, 1, 1, 0, 0); }, true);
    EXPECT_EQ(placed, translated);
    EXPECT_EQ(StrokeCount(StrokeRows(placed)), 1);
}
