#include "qvxChm.h"

namespace {
TqvxHelpViewer chmViewer = nullptr;
}

void SetHelpViewer(TqvxHelpViewer Viewer)
{
    chmViewer = Viewer;
}

TqvxHelpViewer HelpViewer()
{
    return chmViewer;
}

bool ShowHelpTopic(QWidget *Owner, const QString &Path)
{
    if (!chmViewer)
        return false;
    const qsizetype sep = Path.indexOf(QLatin1String("::/"));
    if (sep < 0)
        return chmViewer(Owner, Path, QString());
    return chmViewer(Owner, Path.left(sep), Path.mid(sep + 3));
}
