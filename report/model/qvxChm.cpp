#include "qvxChm.h"

#include "UIService.h"
#include "qvxRes.h"

#include <QFileInfo>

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

bool DefaultHelpViewer(QWidget *, const QString &HelpFile, const QString &Page)
{
    if (!QFileInfo(HelpFile).isFile()) {
        UIService().MessageDlg(GlobalResources().Get(QStringLiteral("dsCantLoad")) + QLatin1Char('\n') + HelpFile,
                               mtError, mbOKOnly);
        return false;
    }
    return UIService().ShowHelp(HelpFile, Page);
}

void qvxChmStartup()
{
    SetHelpViewer(&DefaultHelpViewer);
}
