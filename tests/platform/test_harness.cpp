// The harness itself: offscreen platform, 96 dpi, the project's fonts only.
#include "RenderHelper.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <QScreen>
#include <gtest/gtest.h>

TEST(Harness, OffscreenAt96Dpi)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    // The next line dereferences the screen, so a missing one has to end the test here instead of
    // crashing it.
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
}

TEST(Harness, OnlyProjectFontsAreVisible)
{
    const QStringList families = QFontDatabase::families();
    // Qt lists the generic names beside the real families.
    const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"), QStringLiteral("Monospace")};
    for (const QString &family : families)
        EXPECT_TRUE(generic.contains(family) || family.startsWith(QLatin1String("Liberation")) || family.startsWith(QLatin1String("DejaVu"))
                    || family.startsWith(QLatin1String("WenQuanYi")) || family.startsWith(QLatin1String("QVX")))
            << family.toStdString();
    struct Case { const char *windows; const char *installed; };
    // QFontInfo gives the family a request was really matched to, while QFont itself would only
    // repeat the name asked for.
    const Case cases[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"}, {"SimSun", "QVX Serif CJK SC"}, {"SimHei", "QVX Sans CJK SC"}};
    for (const Case &c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.windows))).family(), QString::fromUtf8(c.installed)) << c.windows;
}

TEST(Harness, RenderCanvasDraws)
{
    // The rectangle covers pixels 5 to 14 in both directions, so exactly 10 * 10 = 100 pixels
    // differ from the white canvas.
    const QImage image = qvxtest::RenderCanvas(QSize(20, 20), [](QPainter &p) { p.fillRect(5, 5, 10, 10, Qt::black); });
    EXPECT_EQ(qvxtest::CountPixelsNot(image, qRgb(255, 255, 255)), 100);
}

TEST(Harness, RenderWidgetDrawsItsChildrenAtItsSize)
{
    QWidget widget;
    widget.resize(60, 30);
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget.setPalette(palette);
    auto *block = new QWidget(&widget);
    block->setGeometry(10, 5, 20, 10);
    block->setAutoFillBackground(true);
    // The widget keeps its own copy of the palette, so the same variable can be turned black for
    // the child without repainting the parent's background.
    palette.setColor(QPalette::Window, Qt::black);
    block->setPalette(palette);

    const QImage image = qvxtest::RenderWidget(widget);
    EXPECT_EQ(image.size(), QSize(60, 30));
    // Only the child's 20 * 10 pixels are not white. It covers x from 10 to 29, so the two probes
    // below hit its first column and the first column past its right edge.
    EXPECT_EQ(qvxtest::CountPixelsNot(image, qRgb(255, 255, 255)), 200);
    EXPECT_EQ(image.pixel(10, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 5), qRgb(255, 255, 255));
    // Never shown: rendering needs no window.
    EXPECT_FALSE(widget.isVisible());
}
