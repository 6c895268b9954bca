// Shared main of every test program: a QApplication on the offscreen platform at 96 dpi,
// with only the project's fonts visible, so rendering and text metrics are repeatable.
#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("FONTCONFIG_FILE", QVX_TEST_FONTS_CONF, 0);
    ::setenv("QT_FONT_DPI", "96", 1);
    ::setenv("QT_SCALE_FACTOR", "1", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    return RUN_ALL_TESTS();
}
