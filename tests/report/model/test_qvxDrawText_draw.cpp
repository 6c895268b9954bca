// Drawing: where the ink of a layout lands on a 96-dpi canvas.
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"
#include "RenderHelper.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>

using qvxtest::Layout;

namespace {

// The rectangle of every pixel darker than light grey (anti-aliased fringes left out).
QRect InkOf(const QImage &image, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return left == INT_MAX ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The rows of ink one after another, as (first, last) pairs: one per line of text.
std::vector<std::pair<int, int>> InkRuns(const QImage &image)
{
    std::vector<std::pair<int, int>> runs;
    bool inInk = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool ink = !InkOf(image, QRect(0, y, image.width(), 1)).isNull();
        if (ink && !inInk)
            runs.emplace_back(y, y);
        if (ink)
            runs.back().second = y;
        inInk = ink;
    }
    return runs;
}

int CountReddish(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    return count;
}

QImage Draw(Layout &layout, const QStringList &text, int width, TqvxHAlign h = haLeft, TqvxVAlign v = vaTop,
            QSize canvas = QSize(400, 400))
{
    layout.Set(text, width);
    return qvxtest::RenderCanvas(canvas, [&](QPainter &p) { layout.dt.DrawText(p, h, v); });
}

} // namespace

TEST(qvxDrawTextDraw, ASingleLineWithASurplusDrawsWithoutDividingByZero)
{
    // 10 pt at scale 0.75 with line spacing 2: a block one pixel shorter than the line advance.
    Layout layout;
    layout.lineSpacing = 2;
    layout.scaleX = layout.scaleY = 0.75;
    layout.height = 20;
    const QImage image = Draw(layout, {QStringLiteral("Surplus")}, 200);
    EXPECT_FALSE(InkOf(image).isNull());
}

TEST(qvxDrawTextDraw, ColourTagsAndTheMonoSwitch)
{
    for (const char *text : {"<font color=\"#FF0000\">red</font>", "<font color=red>red</font>", "<FONT COLOR=Red>red"}) {
        SCOPED_TRACE(text);
        Layout layout;
        EXPECT_GT(CountReddish(Draw(layout, {QString::fromUtf8(text)}, 200)), 10);
        Layout mono;
        mono.dt.SetUseMonoFont(true);
        const QImage image = Draw(mono, {QString::fromUtf8(text)}, 200);
        EXPECT_EQ(CountReddish(image), 0);
        EXPECT_FALSE(InkOf(image).isNull());
    }
    Layout layout;
    layout.fontColor = TColor(0x0000FF);
    EXPECT_GT(CountReddish(Draw(layout, {QStringLiteral("red font")}, 200)), 10);
}

TEST(qvxDrawTextDraw, BoldRunsAndSubscriptsLookDifferent)
{
    Layout plain, bold, sub;
    const QImage a = Draw(plain, {QStringLiteral("bold text")}, 300);
    const QImage b = Draw(bold, {QStringLiteral("<b>bold</b> text")}, 300);
    EXPECT_NE(a, b);
    EXPECT_EQ(InkOf(a).top(), InkOf(b).top());
    // The subscript is smaller and moved down by its reduced size: its ink ends lower.
    const QImage s = Draw(sub, {QStringLiteral("H<sub>2</sub>O")}, 300);
    Layout flat;
    const QImage f = Draw(flat, {QStringLiteral("H2O")}, 300);
    EXPECT_GT(InkOf(s).bottom(), InkOf(f).bottom());
    EXPECT_LT(InkOf(s).width(), InkOf(f).width());
}

TEST(qvxDrawTextDraw, UnderlineAndStrikeOutAreDrawnWithTheRun)
{
    Layout plain, underline, strike;
    const QRect a = InkOf(Draw(plain, {QStringLiteral("acme")}, 300));
    const QRect u = InkOf(Draw(underline, {QStringLiteral("<u>acme</u>")}, 300));
    EXPECT_GT(u.bottom(), a.bottom());
    const QImage s = Draw(strike, {QStringLiteral("<strike>acme</strike>")}, 300);
    EXPECT_NE(s, Draw(plain, {QStringLiteral("acme")}, 300));
}

TEST(qvxDrawTextDraw, HorizontalAndVerticalAlignment)
{
    const QRect box(50, 40, 300, 200);
    auto ink = [&](TqvxHAlign h, TqvxVAlign v) {
        Layout layout;
        layout.origin = box.topLeft();
        layout.height = box.height();
        return InkOf(Draw(layout, {QStringLiteral("Hello")}, box.width(), h, v));
    };
    const QRect left = ink(haLeft, vaTop);
    EXPECT_NEAR(left.left(), box.left(), 3);
    EXPECT_NEAR(left.top(), box.top(), 6);
    const QRect right = ink(haRight, vaTop);
    EXPECT_NEAR(right.right(), box.right(), 3);
    const QRect center = ink(haCenter, vaCenter);
    EXPECT_NEAR(center.left() - box.left(), box.right() - center.right(), 3);
    EXPECT_NEAR(center.top() - box.top(), box.bottom() - center.bottom(), 6);
    const QRect bottom = ink(haLeft, vaBottom);
    EXPECT_NEAR(bottom.bottom(), box.bottom(), 6);
}

TEST(qvxDrawTextDraw, JustifiedLinesReachBothEdgesExceptAParagraphsLast)
{
    const QRect box(20, 20, 300, 300);
    Layout layout;
    layout.origin = box.topLeft();
    layout.height = box.height();
    const QImage image =
        Draw(layout, {QStringLiteral("Justified text spreads the free width over the blanks of every line "
                                     "but the last one of its paragraph.")},
             box.width(), haBlock);
    ASSERT_GE(layout.dt.Text().size(), 3);
    for (int line = 0; line < layout.dt.Text().size(); ++line) {
        // Lines are 13.28 pixels apart at scale 1.
        const QRect band(box.left(), box.top() + line * 13 + 2, box.width(), 9);
        const QRect ink = InkOf(image, band);
        ASSERT_FALSE(ink.isNull()) << line;
        EXPECT_NEAR(ink.left(), box.left(), 3) << line;
        if (line + 1 < layout.dt.Text().size())
            EXPECT_NEAR(ink.right(), box.right(), 3) << line;
        else
            EXPECT_LT(ink.right(), box.right() - 20);
    }
}

TEST(qvxDrawTextDraw, ClippingKeepsTheInkInsideTheRectangle)
{
    for (bool clipped : {false, true}) {
        Layout layout;
        layout.clipped = clipped;
        layout.wordWrap = false;
        layout.origin = QPoint(20, 20);
        layout.height = 30;
        const QRect ink = InkOf(Draw(layout, {QStringLiteral("far too long for the box")}, 60));
        if (clipped)
            EXPECT_LE(ink.right(), 80);
        else
            EXPECT_GT(ink.right(), 100);
    }
}

// A clip changes nothing inside its rectangle and leaves everything outside it blank, however
// close the ink comes to the edge: the rectangle's right and bottom edges are moved a pixel at a
// time across the ink of a text with an accent, descenders and a slanted run, in a plain and a
// scaled canvas.
TEST(qvxDrawTextDraw, AClipCutsExactlyWhatCrossesTheRectangleHoweverCloseTheInk)
{
    const QStringList text{QStringLiteral("<i>f</i>\u00c5gypf<i>f</i>")};
    for (const qreal zoom : {1.0, 1.5}) {
        Layout probe;
        probe.wordWrap = false;
        probe.origin = QPoint(20, 20);
        QImage free = Draw(probe, text, 300);
        QRect ink;
        for (int y = 0; y < free.height(); ++y)
            for (int x = 0; x < free.width(); ++x)
                if (free.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isNull());
        for (const bool right : {false, true})
            for (int delta = -4; delta <= 4; ++delta) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << (right ? " right " : " bottom ") << delta);
                Layout clipped;
                Layout loose;
                QRect box;
                for (Layout *l : {&clipped, &loose}) {
                    l->wordWrap = false;
                    l->clipped = l == &clipped;
                    l->origin = QPoint(20, 20);
                    l->height = right ? 60 : ink.bottom() + 1 - 20 + delta;
                    const int width = right ? ink.right() + 1 - 20 + delta : 300;
                    l->Set(text, width);
                    box = QRect(20, 20, width, l->height);
                }
                auto render = [&](Layout &l) {
                    return qvxtest::RenderCanvas(QSize(400, 100), [&](QPainter &p) {
                        p.scale(zoom, zoom);
                        l.dt.DrawText(p, haLeft, vaTop);
                    });
                };
                const QImage a = render(clipped);
                const QImage b = render(loose);
                const QRect device = QTransform::fromScale(zoom, zoom).mapRect(QRectF(box)).toAlignedRect();
                int wrong = 0;
                for (int y = 0; y < a.height(); ++y)
                    for (int x = 0; x < a.width(); ++x) {
                        // Pixels the scaled edge runs through may take part of the ink either way.
                        const bool edge = zoom != 1.0 && ((right && std::abs(x - device.right()) <= 1) ||
                                                          (!right && std::abs(y - device.bottom()) <= 1));
                        if (edge)
                            continue;
                        const bool inside = device.contains(x, y);
                        wrong += inside ? a.pixel(x, y) != b.pixel(x, y) : a.pixel(x, y) != qRgb(255, 255, 255);
                    }
                EXPECT_EQ(wrong, 0);
            }
    }
}

// At the right angles the block stays in the box; off them the slanted line is as long as the box's
// width allows, and a short text keeps within the box's width only.
TEST(qvxDrawTextDraw, EveryRotationStaysInItsBox)
{
    const QRect box(150, 150, 200, 100);
    for (int rotation = 0; rotation < 360; rotation += 15) {
        SCOPED_TRACE(rotation);
        Layout layout;
        layout.rotation = rotation;
        layout.origin = box.topLeft();
        layout.height = box.height();
        const QRect ink =
            InkOf(Draw(layout, {QStringLiteral("Turn"), QStringLiteral("me")}, box.width(), haLeft, vaTop, QSize(500, 500)));
        // Steep slants start below the canvas.
        if (rotation % 90 != 0 && ink.isNull())
            continue;
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), box.left() - 2);
        EXPECT_LE(ink.right(), box.right() + 2);
        if (rotation % 90 == 0) {
            EXPECT_GE(ink.top(), box.top() - 2);
            EXPECT_LE(ink.bottom(), box.bottom() + 2);
        }
    }
}

TEST(qvxDrawTextDraw, AQuarterTurnIsTheUprightRenderTurned)
{
    const QRect box(100, 100, 200, 200);
    auto render = [&](int rotation) {
        Layout layout;
        layout.rotation = rotation;
        layout.origin = box.topLeft();
        layout.height = box.height();
        return Draw(layout, {QStringLiteral("Quarter"), QStringLiteral("turn")}, box.width());
    };
    const QRect upright = InkOf(render(0));
    const QRect turned = InkOf(render(90));
    // Upright text hangs from the top-left corner; turned by 90 degrees it stands on the
    // bottom-left corner, and its lines advance to the right.
    EXPECT_NEAR(turned.width(), upright.height(), 2);
    EXPECT_NEAR(turned.height(), upright.width(), 2);
    EXPECT_NEAR(turned.bottom(), box.bottom() - (upright.left() - box.left()), 2);
    EXPECT_NEAR(turned.left(), box.left() + (upright.top() - box.top()), 2);
    const QImage a = render(0).copy(box);
    const QImage b = render(90).copy(box).transformed(QTransform().rotate(90));
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 128;
    EXPECT_LT(differing, 40);
}

TEST(qvxDrawTextDraw, SpreadIncrementsHalvesTheRange)
{
    const struct {
        int size, n;
        std::vector<int> expected;
    } cases[] = {
        {5, 1, {0, 1, 0, 0, 0}},
        {5, 2, {1, 0, 1, 0, 0}},
        {5, 5, {1, 1, 1, 1, 1}},
        {4, 3, {1, 0, 1, 1}},
        {1, 1, {1}},
        {3, 0, {0, 0, 0}},
        {0, 2, {}},
    };
    for (const auto &c : cases) {
        std::vector<int> a(size_t(c.size), 0);
        SpreadIncrements(a, 0, c.size - 1, 1, c.n);
        EXPECT_EQ(a, c.expected) << c.size << " " << c.n;
    }
}

TEST(qvxDrawTextDraw, ADrawUsesUpTheStyleChangesOfItsLayout)
{
    // The first draw changes fonts where the records say so and marks them done; a second draw of
    // the same layout keeps the first run's font throughout, so a caller lays out once per draw.
    Layout layout;
    layout.Set({QStringLiteral("plain <b>bold</b> plain")}, 300);
    const auto draw = [&] { return qvxtest::RenderCanvas(QSize(320, 40), [&](QPainter &p) { layout.dt.DrawText(p, haLeft, vaTop); }); };
    const QImage first = draw();
    const QImage second = draw();
    EXPECT_NE(first, second);
    layout.Set({QStringLiteral("plain <b>bold</b> plain")}, 300);
    EXPECT_EQ(draw(), first);
}

TEST(qvxDrawTextDraw, TheBlocksSurplusIsSpreadOverTheGapsBetweenLines)
{
    // 10 pt at scale 0.75 with line spacing 2: lines of 12 device pixels would make 120, the
    // layout's block is Round((2 * 6.25 * 10 + 83 * 10) / 6.25 * 0.75) = 115, so five of the nine
    // gaps lose a pixel, spread by halving.
    Layout layout;
    layout.lineSpacing = 2;
    layout.scaleX = layout.scaleY = 0.75;
    layout.origin = QPoint(10, 10);
    layout.height = 400;
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("HHH");
    const QImage image = Draw(layout, lines, 100, haLeft, vaTop, QSize(120, 200));
    const std::vector<std::pair<int, int>> runs = InkRuns(image);
    ASSERT_EQ(runs.size(), size_t(10));
    std::vector<int> gaps;
    for (size_t i = 1; i < runs.size(); ++i)
        gaps.push_back(runs[i].first - runs[i - 1].first);
    EXPECT_EQ(gaps, (std::vector<int>{11, 12, 11, 12, 11, 12, 11, 11, 12}));
}

TEST(qvxDrawTextDraw, ParagraphIndentAndTheLastJustifiedLineOfRightToLeftText)
{
    const QRect box(20, 20, 300, 200);
    const QString text = QStringLiteral("Words enough to fill more than one line of the box, so that the last "
                                        "line of the paragraph stands apart");
    Layout indented;
    indented.paragraphGap = 40;
    indented.origin = box.topLeft();
    indented.height = box.height();
    const QImage a = Draw(indented, {text}, box.width(), haLeft);
    EXPECT_NEAR(InkOf(a, QRect(0, box.top(), 400, 12)).left(), box.left() + 40, 3);
    EXPECT_NEAR(InkOf(a, QRect(0, box.top() + 14, 400, 10)).left(), box.left(), 3);

    Layout rtl;
    rtl.rtl = true;
    rtl.origin = box.topLeft();
    rtl.height = box.height();
    const QImage b = Draw(rtl, {text, QStringLiteral("end")}, box.width(), haBlock);
    ASSERT_GE(rtl.dt.Text().size(), 3);
    const std::vector<std::pair<int, int>> runs = InkRuns(b);
    ASSERT_EQ(runs.size(), size_t(rtl.dt.Text().size()));
    const QRect last = InkOf(b, QRect(0, runs.back().first, 400, runs.back().second - runs.back().first + 1));
    EXPECT_NEAR(last.right(), box.right(), 3);
    EXPECT_GT(last.left(), box.left() + 200);
}

TEST(qvxDrawTextDraw, ExtremeSizesAndGapsFromATemplateStayDefined)
{
    // Values no sane template holds, but a damaged one may: every sum stays bounded, nothing
    // overflows (the sanitizers of the test build would stop here).
    const struct {
        int fontSize;
        Extended charSpacing, lineSpacing, paragraphGap, scale;
        int width, height, rotation;
    } cases[] = {
        {100000, 0, 0, 0, 1, 200, 200, 0},
        {10, Extended(1e12L), Extended(-1e12L), Extended(1e15L), 1, 200, 200, 30},
        {10, Extended(-1e9L), Extended(1e9L), 0, Extended(1e9L), 2000000000, 2000000000, 90},
        {-50, 3, -40, -5, Extended(1e-9L), 0, -10, 181},
    };
    for (const auto &c : cases) {
        Layout layout;
        layout.fontSize = c.fontSize;
        layout.charSpacing = c.charSpacing;
        layout.lineSpacing = c.lineSpacing;
        layout.paragraphGap = c.paragraphGap;
        layout.scaleX = layout.scaleY = c.scale;
        layout.height = c.height;
        layout.rotation = c.rotation;
        layout.wordBreak = true;
        for (TqvxHAlign h : {haLeft, haRight, haCenter, haBlock}) {
            const QImage image = Draw(layout, {QStringLiteral("A few words <b>to</b> lay out"), QStringLiteral("and more")},
                                      c.width, h, vaCenter, QSize(64, 64));
            EXPECT_FALSE(image.isNull());
        }
        EXPECT_TRUE(std::isfinite(double(layout.dt.CalcWidth())));
        EXPECT_TRUE(std::isfinite(double(layout.dt.UnusedSpace())));
        bool paraBreak = false;
        layout.dt.GetOutBoundsText(paraBreak);
    }
}
