// Program entry: no command-line argument is read.
#include "VyDesigner.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VyDesigner"));
    TFormDesigner window;
    window.showMaximized();
    return QApplication::exec();
}
