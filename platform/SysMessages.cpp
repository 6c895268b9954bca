/*
 * Translates finished English messages by working backwards from their text: a message is matched
 * against a table of known wordings, its arguments are cut out again, and they are set into the
 * translation found under the wording's key. Control runs from LocalizeSysMessage, which splits
 * the message into lines, through LocalizeLine, which tries the line and then what follows its
 * colons, to LocalizeStart, which picks the best pattern. The translations come from a lookup kept
 * as shared state and installed through SetSysTextLookup; until one is installed, messages pass
 * through unchanged. The patterns are derived from the table once and share its indexes.
 */
#include "SysMessages.h"

#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// English text as raised, with %1.. for its arguments, and the key of its translation.
struct TSysMessage
{
    // Read as Latin-1 and matched with regard to case, so an entry must repeat the raised wording
    // exactly. Arguments are a single digit, %1 to %9.
    const char *English;
    const char *Key;
};

// Order matters where two entries cover a message equally: the earlier one wins. "Invalid metafile
// data" also fits "Invalid %1 data" with nothing left over, so the specific text has to stand
// before the general one. Keys may repeat, as sysUnknownPicture does for two wordings.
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
    {"Cannot create file \"%1\"", "sysCannotCreate"},
    // The data-access layer's texts.
    {"Duplicate name '%1' in TFieldDefs", "sysDuplicateFieldName"},
    {"%1 is not a valid value for field '%2'. The allowed range is %3 to %4", "sysFieldRange"},
    {"'%1' is not a valid boolean value for field '%2'", "sysInvalidBoolField"},
    {"'%1' is not a valid boolean value", "sysInvalidBool"},
    {"Cannot access field '%1' as type %2", "sysFieldAccess"},
    {"Cannot perform this operation on a closed dataset", "sysDataSetClosed"},
    {"Cannot perform this operation on an empty dataset", "sysDataSetEmpty"},
    {"Circular datalinks are not allowed", "sysCircularDataLink"},
    {"Field '%1' cannot be modified", "sysFieldReadOnly"},
    {"Field '%1' is of an unknown type", "sysUnknownFieldType"},
    {"Field '%1' is of an unsupported type", "sysUnsupportedFieldType"},
    {"Field '%1' must have a value", "sysFieldRequired"},
    {"Field definitions missing: cannot create the dataset", "sysNoFieldDefs"},
    {"Field name missing", "sysFieldNameMissing"},
    {"Filter expression incorrectly terminated or invalid: %1", "sysFilterError"},
    {"Invalid field", "sysInvalidField"},
    {"Missing data provider or data packet", "sysNoDataPacket"},
    {"Parameter '%1' not found", "sysParamNotFound"},
    // The JSON reader's texts (the DataStruct section).
    {"No JSON value", "sysJsonNoValue"},
    {"Unexpected text after the JSON value", "sysJsonTrailingText"},
    {"Unterminated comment", "sysJsonComment"},
    {"JSON text longer than %1 characters", "sysJsonTooLong"},
    {"JSON text holds more than %1 values", "sysJsonTooMany"},
    {"JSON nested deeper than %1 levels", "sysJsonTooDeep"},
    {"Unexpected word \"%1\"", "sysJsonWord"},
    {"Unexpected end of JSON text", "sysJsonEnd"},
    {"Unexpected character \"%1\"", "sysJsonCharacter"},
    {"\":\" expected after a member name", "sysJsonColon"},
    {"Unterminated string", "sysJsonString"},
    {"Control character in a string", "sysJsonControl"},
    {"Invalid escape in a string", "sysJsonEscape"},
    {"Invalid \\u escape in a string", "sysJsonUnicodeEscape"},
    {"Invalid number (leading zero)", "sysJsonLeadingZero"},
    {"Invalid number", "sysJsonNumber"},
    {"Number out of range", "sysJsonRange"},
};

TSysTextLookup &Lookup()
{
    // Constructed on the first call, so a lookup can be installed even while other static objects
    // are still being initialised.
    static TSysTextLookup lookup;
    return lookup;
}

// The pattern of an English text: its words as they stand, each %N any text.
const std::vector<QRegularExpression> &Patterns()
{
    // Built on the first call and kept, since compiling an expression for each table entry on
    // every message would be costly. Entry i belongs to SysMessages[i]; LocalizeStart relies on
    // that to get from a match to its key.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> result;
        static const QRegularExpression argument(QStringLiteral("%[1-9]"));
        for (const TSysMessage &m : SysMessages) {
            const QString english = QString::fromLatin1(m.English);
            QString pattern = QStringLiteral("^");
            qsizetype at = 0;
            for (auto it = argument.globalMatch(english); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                // Escaping keeps the parentheses and the dot of a text such as "Unknown picture
                // file extension (.%1)" from acting as expression syntax.
                pattern += QRegularExpression::escape(english.mid(at, match.capturedStart() - at));
                // %1 becomes a group named a1, so arguments are found by number and a translation
                // may use them in another order. The group is lazy: it ends at the first place
                // where the words after it fit.
                pattern += QStringLiteral("(?<a%1>.*?)").arg(match.captured().mid(1));
                at = match.capturedEnd();
            }
            // The group "rest" takes what follows the known text. Its length is the measure by
            // which LocalizeStart compares candidates.
            pattern += QRegularExpression::escape(english.mid(at)) + QStringLiteral("(?<rest>.*)$");
            result.emplace_back(pattern, QRegularExpression::DotMatchesEverythingOption);
        }
        return result;
    }();
    return patterns;
}

} // namespace

// Passing an empty lookup turns translation off again. The patterns depend on the English table
// alone and stay valid.
void SetSysTextLookup(TSysTextLookup Lookup_) { Lookup() = std::move(Lookup_); }

namespace {

// Message translated when it begins with one of the platform's texts; a null text otherwise.
// Of several texts that begin it ("Invalid number" and "Invalid number (leading zero)", "'%1' is
// not a valid date" and "... date and time"), the one that covers most of it is taken.
QString LocalizeStart(const TSysTextLookup &lookup, const QString &Message)
{
    const std::vector<QRegularExpression> &patterns = Patterns();
    QRegularExpressionMatch best;
    size_t bestIndex = 0;
    for (size_t i = 0; i < patterns.size(); ++i) {
        QRegularExpressionMatch match = patterns[i].match(Message);
        // A shorter rest means more of the message is covered. For "'x' is not a valid date and
        // time" the date pattern leaves " and time", 9 characters, while the date and time pattern
        // leaves 0 and replaces it. The strict comparison keeps the earlier entry on a tie.
        if (match.hasMatch() && (!best.hasMatch() || match.capturedLength(QStringLiteral("rest"))
                                                          < best.capturedLength(QStringLiteral("rest")))) {
            best = std::move(match);
            bestIndex = i;
        }
    }
    if (!best.hasMatch())
        return QString();
    // An empty answer counts as no translation: the null result sends LocalizeLine on to its next
    // attempt, and the second-best pattern is not tried.
    QString text = lookup(QString::fromLatin1(SysMessages[bestIndex].Key));
    if (text.isEmpty())
        return QString();
    // Each %N of the translation takes the text the English one had there.
    for (int n = 9; n >= 1; --n)
        text.replace(QStringLiteral("%%1").arg(n), best.captured(QStringLiteral("a%1").arg(n)));
    // Trailing detail is kept untranslated: "Stream read error (x)" gives the translation followed
    // by " (x)".
    return text + best.captured(QStringLiteral("rest"));
}

// At most one text is translated per line. The whole line is tried first, then the part after each
// colon from left to right, and the first hit ends the search.
QString LocalizeLine(const TSysTextLookup &lookup, const QString &Message)
{
    if (const QString text = LocalizeStart(lookup, Message); !text.isNull())
        return text;
    // What failed is often named first ("富文本对象 RichCut: Stream read error", "无法载入：..."):
    // the platform's text may stand after any colon of the line, the name before it stays.
    static const QRegularExpression colon(QStringLiteral(R"([:\x{FF1A}]\s*)"));
    // The match includes the spaces after the colon because the patterns are anchored at their
    // start. In "A: Stream read error" the match ends at 3, so "A: " is kept and the search begins
    // at "Stream".
    for (auto it = colon.globalMatch(Message); it.hasNext();) {
        const qsizetype at = it.next().capturedEnd();
        if (const QString text = LocalizeStart(lookup, Message.mid(at)); !text.isNull())
            return Message.left(at) + text;
    }
    return Message;
}

} // namespace

// Works line by line and keeps the number of lines: empty lines fit no pattern and come back as
// they were, as does any line without a known text.
QString LocalizeSysMessage(const QString &Message)
{
    const TSysTextLookup &lookup = Lookup();
    if (!lookup || Message.isEmpty())
        return Message;
    // A list of errors (a report's, after its heading) holds one text a line.
    QStringList lines = Message.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // The CR of a CR LF ending is taken off before matching and put back afterwards, so line
        // endings survive and the patterns see the text alone.
        const bool cr = line.endsWith(QLatin1Char('\r'));
        if (cr)
            line.chop(1);
        line = LocalizeLine(lookup, line);
        if (cr)
            line += QLatin1Char('\r');
    }
    return lines.join(QLatin1Char('\n'));
}

// Gives the distinct keys in table order, whether or not a lookup is installed. The contains test
// drops the repeats of keys that several wordings share.
QStringList SysMessageKeys()
{
    QStringList keys;
    for (const TSysMessage &m : SysMessages)
        if (!keys.contains(QString::fromLatin1(m.Key)))
            keys << QString::fromLatin1(m.Key);
    return keys;
}
