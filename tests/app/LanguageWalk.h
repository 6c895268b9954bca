#pragma once
// Reading what an interface says: every text of a window or dialog that speaks a language, and
// the tests of whether a text is Chinese or Latin words alone.
#include "ScriptedDialogs.h"
#include "Util.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QWidget;

namespace vytest {

// The window with the real designer on a template of plain names, its settings in a folder of
// their own.
struct TLiveDesigner
{
    TLiveDesigner()
    {
        TReg::SetSettingsFolder(Settings.path());
        Window.resize(1200, 800);
        Window.show();
    }
    ~TLiveDesigner() { TReg::SetSettingsFolder(QString()); }
    bool Open()
    {
        if (!WriteFile(File, TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}))))
            return false;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({File});
        return Designer() && Window.qvxDesigner1LoadReport(VyReport());
    }
    TqvxDesignerForm *Designer() { return dynamic_cast<TqvxDesignerForm *>(Window.DesignerForm()); }

    QTemporaryDir Settings;
    TCurrentFolder Folder;
    const QString File = Folder.Path(QStringLiteral("plain.qv3"));
    TFormDesigner Window;
};

// Whether a text holds a character of the Chinese scripts (or their full-width punctuation).
bool HasChinese(const QString &Text);

// Whether a text is Latin words only: a word of two letters or more and no Chinese character.
bool LatinOnly(const QString &Text);

// The texts the Simplified Chinese table itself gives in Latin letters: the Parts quote them so
// (band and barcode names, "12 cpi", "Brush").
QSet<QString> LatinTextsOfTheTable();

// What may stand in Latin letters in the Chinese interface of the live designer on its
// template: the texts above, the names of the report's objects and data, the file's name and
// the script languages' names.
QSet<QString> LatinTextsOfTheTemplate(const TLiveDesigner &Live);

// Whether a text is Latin words only and none of the Allowed ones (mnemonic ampersands aside).
bool LatinAndNotAllowed(const QString &Text, const QSet<QString> &Allowed);

// Every text of the window that speaks a language: captions, titles, hints, tabs, group boxes,
// the items of lists, trees and boxes and their column titles, menus and their items, with
// where it was found; the texts for which Wanted is true. Only what the author can see counts:
// menus whenever they open, other widgets when they are shown.
QStringList TextsOfWindow(QWidget *Root, const std::function<bool(const QString &)> &Wanted);

} // namespace vytest
