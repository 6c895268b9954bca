#include "SysMessages.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

// English text as raised, with %1.. for its arguments, and the key of its translation.
struct TSysMessage
{
    const char *English;
    const char *Key;
};

const TSysMessage SysMessages[] = {
    {"'%1' is not a valid floating point value", "sysInvalidFloat"},
    {"'%1' is not a valid integer value", "sysInvalidInteger"},
    {"'%1' is not a valid date", "sysInvalidDate"},
    {"'%1' is not a valid time", "sysInvalidTime"},
    {"'%1' is not a valid date and time", "sysInvalidDateTime"},
    {"Stream read error", "sysReadError"},
    {"Stream write error", "sysWriteError"},
    {"Stream seek error", "sysSeekError"},
    {"Invalid stream format", "sysInvalidStream"},
    {"Invalid property value", "sysInvalidPropertyValue"},
    {"List index out of bounds (%1)", "sysListIndexError"},
    {"Range check error", "sysRangeError"},
    {"Floating point overflow", "sysOverflow"},
    {"Floating point division by zero", "sysZeroDivide"},
    {"Invalid floating point operation", "sysInvalidOp"},
    {"Invalid variant operation", "sysInvalidVarOp"},
    {"Property %1 does not exist", "sysUnknownProperty"},
    {"Class %1 not found", "sysClassNotFound"},
    {"Field '%1' not found", "sysFieldNotFound"},
    {"Invalid value for field '%1'", "sysFieldValue"},
    {"Dataset not in edit or insert mode", "sysNotEditing"},
    {"Record not found", "sysRecordNotFound"},
    {"Out of memory", "sysOutOfMemory"},
    {"Identifier expected", "sysIdentExpected"},
    {"Operator expected", "sysOperatorExpected"},
    {"Invalid file format", "sysInvalidFileFormat"},
    {"Invalid metafile data", "sysInvalidMetafile"},
    {"Unknown picture file extension (.%1)", "sysUnknownExtension"},
    {"Unsupported picture format: %1", "sysUnknownPicture"},
    {"Unknown picture format %1", "sysUnknownPicture"},
    {"Invalid %1 data", "sysInvalidImage"},
    {"Unable to write to %1", "sysCannotWrite"},
    {"Cannot open file \"%1\"", "sysCannotOpen"},
    {"... and %1 more lines", "sysMoreLines"},
    {"'%1' is not a valid component name", "sysInvalidName"},
    {"A component named %1 already exists", "sysDuplicateName"},
};

TSysTextLookup &Lookup()
{
    static TSysTextLookup lookup;
    return lookup;
}

// The pattern of an English text: its words as they stand, each %N any text.
const std::vector<QRegularExpression> &Patterns()
{
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> result;
        static const QRegularExpression argument(QStringLiteral("%[1-9]"));
        for (const TSysMessage &m : SysMessages) {
            const QString english = QString::fromLatin1(m.English);
            QString pattern = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = argument.globalMatch(english); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                pattern += QRegularExpression::escape(english.mid(at, match.capturedStart() - at));
                pattern += QStringLiteral("(?<a%1>.*?)").arg(match.captured().mid(1));
                at = match.capturedEnd();
            }
            pattern += QRegularExpression::escape(english.mid(at)) + QStringLiteral("(?<rest>.*)$");
            result.emplace_back(pattern, QRegularExpression::DotMatchesEverythingOption);
        }
        return result;
    }();
    return patterns;
}

} // namespace

void SetSysTextLookup(TSysTextLookup Lookup_) { Lookup() = std::move(Lookup_); }

namespace {

// Message translated when it begins with one of the platform's texts; a null text otherwise.
QString LocalizeStart(const TSysTextLookup &lookup, const QString &Message)
{
    const std::vector<QRegularExpression> &patterns = Patterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch match = patterns[i].match(Message);
        if (!match.hasMatch())
            continue;
        QString text = lookup(QString::fromLatin1(SysMessages[i].Key));
        if (text.isEmpty())
            return QString();
        // Each %N of the translation takes the text the English one had there.
        for (int n = 9; n >= 1; --n)
            text.replace(QStringLiteral("%%1").arg(n), match.captured(QStringLiteral("a%1").arg(n)));
        return text + match.captured(QStringLiteral("rest"));
    }
    return QString();
}

QString LocalizeLine(const TSysTextLookup &lookup, const QString &Message)
{
    if (const QString text = LocalizeStart(lookup, Message); !text.isNull())
        return text;
    // What failed is often named first ("富文本对象 RichCut: Stream read error", "无法载入：..."):
    // the platform's text may stand after any colon of the line, the name before it stays.
    static const QRegularExpression colon(QStringLiteral(R"([:\x{FF1A}]\s*)"));
    for (auto it = colon.globalMatch(Message); it.hasNext();) {
        const qsizetype at = it.next().capturedEnd();
        if (const QString text = LocalizeStart(lookup, Message.mid(at)); !text.isNull())
            return Message.left(at) + text;
    }
    return Message;
}

} // namespace

QString LocalizeSysMessage(const QString &Message)
{
    const TSysTextLookup &lookup = Lookup();
    if (!lookup || Message.isEmpty())
        return Message;
    // A list of errors (a report's, after its heading) holds one text a line.
    QStringList lines = Message.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        if (cr)
            line.chop(1);
        line = LocalizeLine(lookup, line);
        if (cr)
            line += QLatin1Char('\r');
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList SysMessageKeys()
{
    QStringList keys;
    for (const TSysMessage &m : SysMessages)
        if (!keys.contains(QString::fromLatin1(m.Key)))
            keys << QString::fromLatin1(m.Key);
    return keys;
}
