/*
 * Adds event handlers to a script by matching text, line by line. Registration stores the
 * keywords, brackets and parameter lists as text in the global resource table, and the two lookup
 * functions read single values back out of it. The routines that list, locate and insert
 * procedures get all their patterns through these lookups, so registration has to come first
 * unless the table is filled from elsewhere. Positions are list indexes from 0, except the line
 * number returned after a handler is added, which counts from 1.
 */
#include "code/qvxCodeUtils.h"

#include "qvxRes.h"

#include <iterator>
#include <utility>

namespace {

// The language templates, then the event parameter lists: the order in which they are added.
struct TLanguageTemplate
{
    const char *Name;
    const char *Proc;
    const char *Begin;
    const char *End;
    const char *LastEnd;
    const char *OpenQuote;
    const char *CloseQuote;
};

// An empty LastEnd marks a language without a closing main block, which MakeEmptyScript and
// FindProcedureInsertLine treat separately. No value may contain a double quote, because the
// stored template puts each value between quotes.
constexpr TLanguageTemplate LanguageTemplates[] = {
    {"RuvereRuvizu", "procedure", "begin", "end;", "end.", "{", "}"},
    {"Z++Uravev", "void", "{", "}", "}", "/*", "*/"},
    {"VirizIvizev", "sub", "", "end sub", "", "/\\", "/\\"},
    {"JScript", "function", "{", "}", "", "/*", "*/"},
};

struct TEventTemplate
{
    const char *EventType;
    // RuvereRuvizu, Z++Uravev, VirizIvizev, JScript: the order of LanguageTemplates.
    const char *Params[4];
};

// ListEventHandlers compares these texts with the script's headers, ignoring only case and outer
// blanks. Changing a parameter name or an inner blank here therefore hides existing handlers of
// that event from the list.
constexpr TEventTemplate EventTemplates[] = {
    {"TqvxNotifyEvent", {"(Sender: TqvxComponent);", "(TqvxComponent Sender)", "(Sender)", "(Sender)"}},
    {"TqvxCloseQueryEvent",
     {"(Sender: TqvxComponent; var CanClose: Boolean);", "(TqvxComponent Sender, bool &CanClose)",
      "(Sender, byref CanClose)", "(Sender, &CanClose)"}},
    {"TqvxKeyEvent",
     {"(Sender: TqvxComponent; var Key: Word; Shift: Integer);", "(TqvxComponent Sender, word &Key, int Shift)",
      "(Sender, byref Key, Shift)", "(Sender, &Key, Shift)"}},
    {"TqvxKeyPressEvent",
     {"(Sender: TqvxComponent; var Key: Char);", "(TqvxComponent Sender, char &Key)", "(Sender, byref Key)",
      "(Sender, &Key)"}},
    {"TqvxMouseEvent",
     {"(Sender: TqvxComponent; Button: TMouseButton; Shift: Integer; X, Y: Integer);",
      "(TqvxComponent Sender, TMouseButton Button, int Shift, int X, int Y)", "(Sender, Button, Shift, X, Y)",
      "(Sender, Button, Shift, X, Y)"}},
    {"TqvxMouseMoveEvent",
     {"(Sender: TqvxComponent; Shift: Integer; X, Y: Integer);", "(TqvxComponent Sender, int Shift, int X, int Y)",
      "(Sender, Shift, X, Y)", "(Sender, Shift, X, Y)"}},
    {"TqvxPreviewClickEvent",
     {"(Sender: TqvxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);",
      "(TqvxView Sender, TMouseButton Button, int Shift, bool &Modified)", "(Sender, Button, Shift, byref Modified)",
      "(Sender, Button, Shift, &Modified)"}},
    {"TqvxMouseEnterViewEvent",
     {"(Sender: TqvxView; var Modified: Boolean);", "(TqvxView Sender, bool &Modified)", "(Sender, byref Modified)",
      "(Sender, &Modified)"}},
    {"TqvxMouseLeaveViewEvent",
     {"(Sender: TqvxView; var Modified: Boolean);", "(TqvxView Sender, bool &Modified)", "(Sender, byref Modified)",
      "(Sender, &Modified)"}},
    {"TqvxRunDialogsEvent", {"(var Result: Boolean);", "(bool &Result)", "(byref Result)", "(&Result)"}},
};

// The resource table answers a missing key with the key itself.
QString templateText(const QString &Key)
{
    const QString text = GlobalResources().Get(Key);
    return text == Key ? QString() : text;
}

// Whether a line is inside a comment, tracked line by line. A line that opens a comment without
// closing it adds one, the reverse subtracts one; scanning upwards the roles swap. Brackets of
// one text (VirizIvizev) never move it.
class TCommentBalance
{
public:
    TCommentBalance(const QString &Language, bool Upwards)
        : FOpen(GetCodeTemplateValue(Language, QStringLiteral("openquote"))),
          FClose(GetCodeTemplateValue(Language, QStringLiteral("closequote")))
    {
        if (Upwards)
            std::swap(FOpen, FClose);
    }
    // Must be called for a line before Outside() is asked about it. Going down, the line that
    // opens a comment already counts as inside and the line that closes it as outside. A line
    // holding both brackets, such as "{ note }", leaves the count alone.
    void Update(const QString &Line)
    {
        const bool opens = !FOpen.isEmpty() && Line.contains(FOpen);
        const bool closes = !FClose.isEmpty() && Line.contains(FClose);
        if (opens && !closes)
            ++FCount;
        else if (closes && !opens)
            --FCount;
    }
    bool Outside() const { return FCount == 0; }

private:
    QString FOpen;
    QString FClose;
    int FCount = 0;
};

} // namespace

void RegisterCodeTemplates()
{
    TqvxResources &res = GlobalResources();
    // arg() with several arguments fills all markers in one pass, so a percent sign inside a value
    // is not taken for a marker.
    for (const TLanguageTemplate &t : LanguageTemplates)
        res.AddW(QString::fromLatin1(t.Name),
                 QStringLiteral("proc=\"%1\" begin=\"%2\" end=\"%3\" lastend=\"%4\" openquote=\"%5\" closequote=\"%6\"")
                     .arg(QLatin1String(t.Proc), QLatin1String(t.Begin), QLatin1String(t.End),
                          QLatin1String(t.LastEnd), QLatin1String(t.OpenQuote), QLatin1String(t.CloseQuote)));
    for (const TEventTemplate &e : EventTemplates) {
        QStringList lines;
        // Gives one line for each language, such as "JScript=(Sender, &Key)". GetEventParams
        // splits at the same CR LF that joins them here.
        for (size_t i = 0; i < std::size(LanguageTemplates); ++i)
            lines << QString::fromLatin1(LanguageTemplates[i].Name) + QLatin1Char('=') + QString::fromLatin1(e.Params[i]);
        res.AddW(QString::fromLatin1(e.EventType), lines.join(QStringLiteral("\r\n")));
    }
}

QString GetCodeTemplateValue(const QString &Language, const QString &Attribute)
{
    const QString text = templateText(Language);
    if (text.isEmpty() || Attribute.isEmpty())
        return {};
    // Only the first occurrence is tried: "end" found inside "lastend" gives nothing rather
    // than the next, blank-led one; the stored order puts "end" first.
    const int at = text.toUpper().indexOf(Attribute.toUpper() + QStringLiteral("=\""));
    if (at < 0 || (at > 0 && text[at - 1] != QLatin1Char(' ')))
        return {};
    // Skips the name, the equals sign and the opening quote: for "proc" found at 0 the value
    // starts at 6. Without a closing quote the value runs to the end of the text.
    const int start = at + int(Attribute.size()) + 2;
    const int stop = text.indexOf(QLatin1Char('"'), start);
    return stop < 0 ? text.mid(start) : text.mid(start, stop - start);
}

QString GetEventParams(const QString &EventType, const QString &Language)
{
    const QString text = templateText(EventType);
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        // Only the first equals sign divides the line, so a parameter list may itself contain one.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(Language, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void MakeEmptyScript(QStringList &Lines, const QString &Language)
{
    Lines.clear();
    const QString lastEnd = GetCodeTemplateValue(Language, QStringLiteral("lastend"));
    // For RuvereRuvizu this gives the three lines "begin", an empty one and "end.".
    if (!lastEnd.isEmpty())
        Lines << GetCodeTemplateValue(Language, QStringLiteral("begin")) << QString() << lastEnd;
}

void ListEventHandlers(const QStringList &Lines, const QString &Language, const QString &EventType, QStringList &List)
{
    List.clear();
    const QString params = GetEventParams(EventType, Language);
    const QString proc = GetCodeTemplateValue(Language, QStringLiteral("proc")).toUpper();
    // Every line starts with an empty text, so without this test an unknown language would have
    // each line examined as a header.
    if (proc.isEmpty())
        return;
    TCommentBalance balance(Language, false);
    for (const QString &line : Lines) {
        balance.Update(line);
        if (!balance.Outside() || !line.toUpper().startsWith(proc))
            continue;
        // From "procedure Button1OnClick(Sender: TqvxComponent);" the name is "Button1OnClick" and
        // the rest, from the bracket on, is "(Sender: TqvxComponent);".
        const QString header = line.mid(proc.size());
        const int paren = header.indexOf(QLatin1Char('('));
        const QString name = (paren < 0 ? header : header.left(paren)).trimmed();
        // At most 255 characters are compared, so a longer template would never match.
        const QString rest = paren < 0 ? QString() : header.mid(paren).trimmed().left(255);
        if (rest.compare(params, Qt::CaseInsensitive) == 0)
            List << name;
    }
}

int LocateProcedure(const QStringList &Lines, const QString &Language, const QString &Name)
{
    // The bracket is part of the pattern, so looking for "Button1" does not stop at "Button10". It
    // also means that a declaration is found only with one blank after the keyword and the bracket
    // directly after the name.
    const QString target = (GetCodeTemplateValue(Language, QStringLiteral("proc")) + QLatin1Char(' ') + Name
                            + QLatin1Char('('))
                               .toUpper();
    TCommentBalance balance(Language, false);
    for (int i = 0; i < Lines.size(); ++i) {
        balance.Update(Lines[i]);
        if (balance.Outside() && Lines[i].toUpper().startsWith(target))
            return i;
    }
    return -1;
}

int FindProcedureInsertLine(const QStringList &Lines, const QString &Language)
{
    const QString lastEnd = GetCodeTemplateValue(Language, QStringLiteral("lastend")).toUpper();
    // Without a closing main block the new procedure goes before the last line; an empty script
    // gives -1.
    if (lastEnd.isEmpty())
        return int(Lines.size()) - 1;

    TCommentBalance balance(Language, true);
    int found = -1;
    for (int i = int(Lines.size()) - 1; i >= 0; --i) {
        balance.Update(Lines[i]);
        if (balance.Outside() && Lines[i].toUpper().contains(lastEnd)) {
            found = i;
            break;
        }
    }
    // A closing line at index 0 has no room above it for the block's beginning and is treated like
    // one that was not found.
    if (found <= 0)
        return -1;

    // The main block's own "begin": blocks of earlier procedures close and open above it.
    const QString end = GetCodeTemplateValue(Language, QStringLiteral("end")).toUpper();
    const QString begin = GetCodeTemplateValue(Language, QStringLiteral("begin")).toUpper();
    // Starts at 1 for the closing line just found. With "begin", "x;", "begin", "end;", "end." the
    // scan goes up from index 4: "end;" makes the depth 2, the inner "begin" makes it 1 and the
    // first line makes it 0, so the result is 0.
    int depth = 1;
    for (int i = found - 1; i >= 0; --i) {
        const QString line = Lines[i].toUpper();
        const bool closes = !end.isEmpty() && line.contains(end);
        const bool opens = !begin.isEmpty() && line.contains(begin);
        if (closes && !opens)
            ++depth;
        else if (opens && !closes)
            --depth;
        if (depth == 0)
            return i;
    }
    // No matching beginning was found, so the procedure goes to the top of the script.
    return 0;
}

int AddEventHandler(QStringList &Lines, const QString &Language, const QString &EventType, const QString &Name)
{
    const int line = FindProcedureInsertLine(Lines, Language);
    if (line < 0)
        return -1;
    // The closing empty line separates the handler from what follows it.
    const QStringList handler{
        GetCodeTemplateValue(Language, QStringLiteral("proc")) + QLatin1Char(' ') + Name
            + GetEventParams(EventType, Language),
        GetCodeTemplateValue(Language, QStringLiteral("begin")),
        QString(),
        GetCodeTemplateValue(Language, QStringLiteral("end")),
        QString(),
    };
    for (int i = 0; i < handler.size(); ++i)
        Lines.insert(line + i, handler[i]);
    // The empty body line has index line + 2, which is number line + 3 counted from 1: a handler
    // inserted at index 0 gives 3.
    return line + 3;
}
