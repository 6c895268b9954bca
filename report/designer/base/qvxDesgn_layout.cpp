/*
 * Moves designer settings between ini stores and the values the designer works with. Options
 * travel as TqvxLayoutOption rows: reading turns stored text into a checked value or the row's
 * Default, and writing fetches the current value through the row's Get. The built-in layout is one
 * string that is split into lines and loaded into an in-memory store. Watch expressions are packed
 * into a single line of comma text, since an ini value cannot span lines.
 */
#include "base/qvxDesgn_layout.h"

#include "IniFiles.h"
#include "StringList.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// One ini line between semicolons. The two "Data=" values are dock trees of another docking
// code; the sites read their layout only from "Data2005", so the first-run arrangement is the
// one built in ArrangeToolWindows, which they describe.
const char *const kDefaultLayout =
    "[Form5.TqvxObjectInspector];Width=159;SplitPos=75;Split1Pos=65;Dock5=LeftDockSite2;"
    "[Form5.TqvxDesignerForm];EditAfterInsert=1;Maximized=1;"
    "[Form5.TqvxDataTreeForm];Width=143;Dock5=RightDockSite;"
    "[Form5.TqvxReportTreeForm];Width=159;Dock5=LeftDockSite2;"
    "[Form5.TqvxWatchForm];Height=100;Dock5=CodeDockSite;"
    "[ToolBar5.StandardTB];Float=0;Visible=1;Left=0;Top=0;Width=576;Height=27;Dock5=DockTop;"
    "[ToolBar5.TextTB];Float=0;Visible=1;Left=0;Top=27;Width=651;Height=27;Dock5=DockTop;"
    "[ToolBar5.FrameTB];Float=0;Visible=1;Left=651;Top=27;Width=305;Height=27;Dock5=DockTop;"
    "[ToolBar5.AlignTB];Visible=1;"
    "[ToolBar5.ExtraToolsTB];Visible=0;"
    "[Dock5.LeftDockSite2];Data=00000400000000004F0300000000000001A200000000000000010000000073000000110000007176785265706F727454726565466F726D01000000004F030000120000007176784F626A656374496E73706563746F72FFFFFFFF;Width=160;"
    "[Dock5.RightDockSite];Data=000004000000000000000000000000000000000000000000000100000000000000000F0000007176784461746154726565466F726DFFFFFFFF;Width=160";

} // namespace

QString WatchLinesToIni(const QString &Lines)
{
    TStringList list;
    // Any line ending separates expressions, and empty lines are dropped, so they do not come back
    // on reading.
    for (const QString &line : Lines.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")), Qt::SkipEmptyParts))
        list.Add(line);
    return QLatin1Char('"') + list.CommaText() + QLatin1Char('"');
}

QString WatchLinesFromIni(const QString &Text)
{
    // The outer quotes added by WatchLinesToIni must be gone by now: comma text would take "a,b"
    // with them as one item instead of two.
    TStringList list;
    list.SetCommaText(Text);
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines.join(QLatin1String("\r\n"));
}

QStringList DefaultLayoutLines()
{
    // Every semicolon ends a line, so no value in the layout string may contain one.
    return QString::fromLatin1(kDefaultLayout).split(QLatin1Char(';'));
}

std::unique_ptr<TMemIniFile> LoadDefaultLayout()
{
    auto ini = std::make_unique<TMemIniFile>(QString());
    TStringList lines;
    for (const QString &line : DefaultLayoutLines())
        lines.Add(line);
    ini->SetStrings(lines);
    return ini;
}

// Neither calls Set nor looks at WriteOnly; both are left to the caller.
QVariant ReadLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option)
{
    if (!Ini.ValueExists(Section, Option.Key))
        return Option.Default;
    QVariant value;
    switch (Option.Kind) {
    case TqvxLayoutOption::lkBool:
        // Text that is no integer reads as either default: damage, not False.
        if (Ini.ReadBool(Section, Option.Key, false) != Ini.ReadBool(Section, Option.Key, true))
            return Option.Default;
        value = Ini.ReadBool(Section, Option.Key, false);
        break;
    case TqvxLayoutOption::lkInteger:
        // Two reads with different fallbacks expose bad text: "7" gives 7 both times, while "abc"
        // gives 0 and then 1, so Default is returned.
        if (Ini.ReadInteger(Section, Option.Key, 0) != Ini.ReadInteger(Section, Option.Key, 1))
            return Option.Default;
        value = Ini.ReadInteger(Section, Option.Key, 0);
        break;
    case TqvxLayoutOption::lkFloat: {
        // NaN as the fallback marks unreadable text without giving up an ordinary number for it.
        const double v = Ini.ReadFloat(Section, Option.Key, std::nan(""));
        if (std::isnan(v))
            return Option.Default;
        value = v;
        break;
    }
    case TqvxLayoutOption::lkString:
        value = Ini.ReadString(Section, Option.Key, Option.Default.toString());
        break;
    }
    // Valid sees the value already converted to the row's kind. Default itself is never passed
    // through it.
    if (Option.Valid && !Option.Valid(value))
        return Option.Default;
    return value;
}

void WriteLayoutOption(TCustomIniFile &Ini, const QString &Section, const TqvxLayoutOption &Option)
{
    // A row without Get writes its Default. The value goes out without a call to Valid, so a
    // refused one is caught only on the next read.
    const QVariant value = Option.Get ? Option.Get() : Option.Default;
    switch (Option.Kind) {
    case TqvxLayoutOption::lkBool: Ini.WriteBool(Section, Option.Key, value.toBool()); break;
    case TqvxLayoutOption::lkInteger: Ini.WriteInteger(Section, Option.Key, value.toInt()); break;
    case TqvxLayoutOption::lkFloat: Ini.WriteFloat(Section, Option.Key, value.toDouble()); break;
    case TqvxLayoutOption::lkString: Ini.WriteString(Section, Option.Key, value.toString()); break;
    }
}
