#pragma once
// What the designer window keeps between runs in the report's settings store: the options of
// its section "Form5.TqvxDesignerForm" as a table of rows, and the built-in default layout a
// store without designer settings is replaced by.
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TCustomIniFile;
class TMemIniFile;

// One stored option. Get and Set reach the value where it lives (the window, its surface, a
// tool window); Valid refuses a stored value that would damage the view, which then reads as
// Default.
struct TqvxLayoutOption
{
    enum TKind { lkBool, lkInteger, lkFloat, lkString };
    QString Key;
    TKind Kind = lkBool;
    QVariant Default;
    std::function<QVariant()> Get;
    std::function<void(const QVariant &)> Set;
    std::function<bool(const QVariant &)> Valid;
    // Written but not read back (the inspector's localisation switch belongs to the inspector).
    bool WriteOnly = false;
};

// The section of the designer window's options and placement.
inline QString DesignerSection()
{
    return QStringLiteral("Form5.TqvxDesignerForm");
}

// The watch expressions (one per line) as an ini file keeps them, a line of comma text between
// quotes of its own, and back.
QString WatchLinesToIni(const QString &Lines);
QString WatchLinesFromIni(const QString &Text);
// The built-in default layout as ini text, one line per entry.
QStringList DefaultLayoutLines();
// An in-memory store holding the default layout.
std::unique_ptr<TMemIniFile> LoadDefaultLayout();
// A stored value of the row's kind, or the row's Default when absent, unreadable or refused.
QVariant ReadLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option);
void WriteLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option);
