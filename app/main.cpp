// Program entry: no command-line argument is read.
#include "FontSubstitution.h"
#include "VyDesigner.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VyDesigner"));
    // Templates name Windows fonts; map them before anything is laid out.
    RegisterFontSubstitutions();
    TFormDesigner window;
    window.showMaximized();
    return QApplication::exec();
}
