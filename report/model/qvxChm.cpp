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

QString ShippedHelpPage(const QString &HelpFile, const QString &Page)
{
    // Beside the help file's place: help/<language>/<page>, the start page for none or for a
    // page that is not there; a language without pages of its own reads the Simplified Chinese
    // ones.
    const QString folder = QFileInfo(HelpFile).path() + QStringLiteral("/help/");
    const QString start = QStringLiteral("index.htm");
    for (const QString &name : {Page.isEmpty() ? start : Page, start})
        for (const QString &language : {GlobalResources().Language(), QStringLiteral("zh_CN")}) {
            const QString path = folder + language + QLatin1Char('/') + name;
            if (QFileInfo(path).isFile())
                return path;
        }
    return {};
}

bool DefaultHelpViewer(QWidget *, const QString &HelpFile, const QString &Page)
{
    if (QFileInfo(HelpFile).isFile())
        return UIService().ShowHelp(HelpFile, Page);
    const QString page = ShippedHelpPage(HelpFile, Page);
    if (page.isEmpty()) {
        UIService().MessageDlg(GlobalResources().Get(QStringLiteral("dsCantLoad")) + QLatin1Char('\n') + HelpFile,
                               mtError, mbOKOnly);
        return false;
    }
    // The pages are read in the desktop's browser; without one, the author learns where they are.
    if (!UIService().ShowHelp(page, QString()))
        UIService().MessageDlg(GlobalResources().Get(QStringLiteral("clNoHelpBrowser")) + QLatin1Char('\n') + page,
                               mtError, mbOKOnly);
    return true;
}

void qvxChmStartup()
{
    SetHelpViewer(&DefaultHelpViewer);
}
