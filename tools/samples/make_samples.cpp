// Writes the sample templates into the folder named on the command line (resources/samples of
// the source tree when they change): vy_make_samples <folder>
#include "VySamples.h"
#include "qvxAddinsStartup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vy_make_samples <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    qvxAddinsStartup();
    const QStringList written = VySamples::WriteSamples(QString::fromLocal8Bit(argv[1]));
    for (const QString &name : written)
        std::printf("%s\n", qPrintable(name));
    qvxAddinsShutdown();
    return written.isEmpty() ? 1 : 0;
}
