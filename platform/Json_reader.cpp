// The lenient JSON reader: a recursive descent over UTF-16 text whose nesting is bounded by
// MaxDepth, so the stack it takes is bounded too.
#include "Json.h"

#include <QHash>
#include <QStringDecoder>

#include <charconv>
#include <string>

// One reader serves one text: the position, the value count and the first error live in its fields
// and are not reset between reads. The descent goes from Read to ReadValue, which picks
// ReadObject, ReadArray, ReadString or ReadNumber by the first character. A reading method that
// returns false has already recorded its reason through Fail, so its caller only passes the false
// up.
class TJsonReader
{
public:
    // Text and limits are held by reference, not copied, so both must outlive the reader.
    // JsonParse keeps to this by using the reader only within its own call.
    TJsonReader(QStringView text, const TJsonLimits &limits) : FText(text), FLimits(limits) {}

    // Success is judged by FError alone, so the branches below need not return anything. On
    // success the error structure is left as the caller passed it; on failure it is filled only
    // when one was given.
    bool Read(TJsonValue &result, TJsonError *error)
    {
        if (FText.size() > FLimits.MaxLength) {
            Fail(QStringLiteral("JSON text longer than %1 characters").arg(FLimits.MaxLength));
        } else {
            // A byte-order mark is skipped only at the very front, but it still counts in the
            // reported offset and column.
            if (!FText.isEmpty() && FText.front() == QChar(0xFEFF))
                FPos = 1;
            // When SkipBlanks fails on an unterminated comment it has already recorded the error,
            // so there is no else branch here.
            if (SkipBlanks()) {
                if (AtEnd()) {
                    Fail(QStringLiteral("No JSON value"));
                } else if (ReadValue(result, 0) && SkipBlanks() && !AtEnd()) {
                    Fail(QStringLiteral("Unexpected text after the JSON value"));
                }
            }
        }
        if (FError.isEmpty())
            return true;
        // Drops whatever part of the tree was built before the error, so the caller does not see
        // half a document.
        result = TJsonValue();
        if (error) {
            error->Message = FError;
            error->Offset = FErrorPos;
            error->Line = 1;
            qsizetype lineStart = 0;
            for (qsizetype i = 0; i < FErrorPos && i < FText.size(); ++i) {
                if (FText[i] == QLatin1Char('\n')) {
                    ++error->Line;
                    lineStart = i + 1;
                }
            }
            error->Column = static_cast<int>(FErrorPos - lineStart + 1);
        }
        return false;
    }

private:
    bool AtEnd() const { return FPos >= FText.size(); }
    // Gives NUL at the end of the text, so callers may compare without a bounds check. A NUL may
    // also stand in the text itself, therefore messages about the end ask AtEnd and not Peek.
    char16_t Peek() const { return AtEnd() ? u'\0' : FText[FPos].unicode(); }

    // Keeps the first failure only and takes the current FPos as its place. Code that wants the
    // error elsewhere must move FPos before calling. The result is false so that callers can write
    // "return Fail(...)".
    bool Fail(const QString &message)
    {
        if (FError.isEmpty()) {
            FError = message;
            FErrorPos = FPos;
        }
        return false;
    }

    // White space of RFC 8259 and both kinds of comment.
    bool SkipBlanks()
    {
        while (!AtEnd()) {
            const char16_t c = Peek();
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                ++FPos;
            } else if (c == u'/' && FPos + 1 < FText.size() && FText[FPos + 1] == QLatin1Char('/')) {
                // Stops at the line feed, which the next round takes as white space. The end of
                // the text also ends such a comment, while a carriage return alone does not.
                while (!AtEnd() && Peek() != u'\n')
                    ++FPos;
            } else if (c == u'/' && FPos + 1 < FText.size() && FText[FPos + 1] == QLatin1Char('*')) {
                const qsizetype end = FText.indexOf(QLatin1String("*/"), FPos + 2);
                if (end < 0)
                    return Fail(QStringLiteral("Unterminated comment"));
                FPos = end + 2;
            } else {
                // A lone "/" also ends up here; it is left for the caller, which reports it as
                // unexpected.
                break;
            }
        }
        return true;
    }

    // Counts containers as well as scalars, before they are read: "[1,2]" takes three values.
    // Member names do not count, but the value of a repeated name does.
    bool CountValue()
    {
        if (++FValues > FLimits.MaxValues)
            return Fail(QStringLiteral("JSON text holds more than %1 values").arg(FLimits.MaxValues));
        return true;
    }

    // Sibling: the array element before this one, whose member names an object may share.
    bool ReadValue(TJsonValue &value, int depth, const TJsonValue *sibling = nullptr)
    {
        if (!CountValue())
            return false;
        const char16_t c = Peek();
        if (c == u'{' || c == u'[') {
            // The outermost container arrives with depth 0 and its contents with depth 1. With
            // MaxDepth 512 the 512th nested bracket has depth 511 and passes; the 513th has depth
            // 512 and is refused. Scalars are not checked, since they do not recurse.
            if (depth >= FLimits.MaxDepth)
                return Fail(QStringLiteral("JSON nested deeper than %1 levels").arg(FLimits.MaxDepth));
            return c == u'{' ? ReadObject(value, depth + 1, sibling) : ReadArray(value, depth + 1);
        }
        if (c == u'"' || c == u'\'') {
            // Makes value a string first, then lets ReadString append straight into its FString,
            // which saves a temporary.
            value = TJsonValue(QString());
            return ReadString(value.FString);
        }
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            return ReadNumber(value);
        if (IsIdentifierStart(c)) {
            const qsizetype start = FPos;
            // The whole word is read before comparing, so "nullable" is refused as one word and
            // not taken as null followed by stray text.
            const QStringView word = ReadIdentifier();
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                value = TJsonValue(true);
            } else if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                value = TJsonValue(false);
            } else if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
                value = TJsonValue();
            } else {
                // Back to the first letter, so that the error points at the start of the word and
                // not behind it.
                FPos = start;
                return Fail(QStringLiteral("Unexpected word \"%1\"").arg(word.left(40).toString()));
            }
            return true;
        }
        if (AtEnd())
            return Fail(QStringLiteral("Unexpected end of JSON text"));
        return Fail(QStringLiteral("Unexpected character \"%1\"").arg(QChar(c)));
    }

    // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test serves both.
    // From 128 up Qt's letter test decides on a single UTF-16 unit, so letters written as
    // surrogate pairs are not accepted.
    static bool IsIdentifierStart(char16_t c)
    {
        return c == u'_' || c == u'$' || (c < 128 ? ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') : QChar(c).isLetter());
    }

    // Also used by ReadNumber to detect letters, digits or "_" stuck to the end of a number.
    static bool IsIdentifierPart(char16_t c)
    {
        return IsIdentifierStart(c) || (c >= u'0' && c <= u'9') || (c >= 128 && QChar(c).isLetterOrNumber());
    }

    // Does not check the first character; callers test IsIdentifierStart beforehand, otherwise the
    // view could be empty or begin with a digit. The view points into FText.
    QStringView ReadIdentifier()
    {
        const qsizetype start = FPos;
        while (!AtEnd() && IsIdentifierPart(Peek()))
            ++FPos;
        return FText.mid(start, FPos - start);
    }

    // aiMore leaves FPos on the first character of the next item, aiClosed behind the closing
    // bracket; with aiError the reason is already recorded.
    enum TAfterItem { aiMore, aiClosed, aiError };

    // After an element or member: "," (with one trailing comma allowed before the closing
    // bracket) or the closing bracket.
    TAfterItem ReadSeparator(char16_t close)
    {
        if (!SkipBlanks())
            return aiError;
        if (Peek() == u',') {
            ++FPos;
            if (!SkipBlanks())
                return aiError;
            // For "[1,]" the bracket follows the comma, so control falls through to the shared
            // closing step below. In "[1,,]" the second comma gives aiMore, and ReadValue then
            // refuses it. At the end of the text the result is aiMore too, and the next read
            // reports the missing rest.
            if (Peek() != close)
                return aiMore;
        } else if (Peek() != close) {
            Fail(AtEnd() ? QStringLiteral("Unexpected end of JSON text")
                         : QStringLiteral("\",\" or \"%1\" expected").arg(QChar(close)));
            return aiError;
        }
        ++FPos;
        return aiClosed;
    }

    // A member name. The rows of a table repeat the same names in the same order, so a name
    // equal to the sibling's name at this position shares that string instead of allocating its
    // own: a large DataStruct then holds each column name once.
    bool ReadName(QString &name, const TJsonValue *sibling, int index)
    {
        const char16_t c = Peek();
        if (c != u'"' && c != u'\'') {
            name = ReadIdentifier().toString();
            return true;
        }
        // Looks ahead for a plain name without moving FPos. A backslash, a control character or
        // the end of the text stops the scan, and ReadString then starts over from the opening
        // quote.
        qsizetype end = FPos + 1;
        while (end < FText.size() && FText[end].unicode() != c && FText[end].unicode() != u'\\' && FText[end].unicode() >= 0x20)
            ++end;
        if (end >= FText.size() || FText[end].unicode() != c)
            return ReadString(name);    // escapes, or an error to report
        const QStringView text = FText.mid(FPos + 1, end - FPos - 1);
        // The previous row may be shorter or not an object at all, hence the checks before
        // MemberAt. Assigning the QString shares its data by reference counting; a mismatch only
        // costs an allocation, never a wrong name.
        if (sibling && sibling->IsObject() && index < sibling->Count() && sibling->MemberAt(index).Name == text)
            name = sibling->MemberAt(index).Name;
        else
            name = text.toString();
        FPos = end + 1;
        return true;
    }

    // Expects FPos on the "{" and leaves it behind the "}". The depth passed in is already that of
    // the contents.
    bool ReadObject(TJsonValue &value, int depth, const TJsonValue *sibling)
    {
        value = TJsonValue::NewObject();
        auto &members = *value.FMembers;
        // Duplicate names are found by scanning while the object is small and through an index
        // once it grows, so an object with many members reads in linear time.
        QHash<QString, int> index;
        ++FPos;    // "{"
        if (!SkipBlanks())
            return false;
        if (Peek() == u'}') {
            ++FPos;
            return true;
        }
        for (;;) {
            QString name;
            const char16_t c = Peek();
            // This test must precede ReadName, whose branch for bare names would accept an empty
            // identifier.
            if (c != u'"' && c != u'\'' && !IsIdentifierStart(c))
                return Fail(AtEnd() ? QStringLiteral("Unexpected end of JSON text") : QStringLiteral("Member name expected"));
            // The number of members stored so far serves as the position at which the sibling's
            // name is compared.
            if (!ReadName(name, sibling, static_cast<int>(members.size())))
                return false;
            if (!SkipBlanks())
                return false;
            if (Peek() != u':')
                return Fail(QStringLiteral("\":\" expected after a member name"));
            ++FPos;
            if (!SkipBlanks())
                return false;
            TJsonValue item;
            if (!ReadValue(item, depth))
                return false;
            int existing = -1;
            // An empty index means the object is still small, so the two ways of searching never
            // mix.
            if (!index.isEmpty()) {
                existing = index.value(name, -1);
            } else {
                for (std::size_t i = 0; i < members.size(); ++i) {
                    if (members[i].Name == name) {
                        existing = static_cast<int>(i);
                        break;
                    }
                }
            }
            if (existing >= 0) {
                // The name stays where it is and only the value is replaced, so the positions held
                // in the index remain right.
                members[static_cast<std::size_t>(existing)].Value = std::move(item);
            } else {
                members.push_back(TJsonMember{std::move(name), std::move(item)});
                if (!index.isEmpty()) {
                    // The name was moved into the vector just above, so the key has to be taken
                    // from there and not from the local variable.
                    index.insert(members.back().Name, static_cast<int>(members.size() - 1));
                } else if (members.size() == 16) {
                    // The sixteenth member triggers the index, which must take in all members
                    // stored so far, as scanning stops from here on.
                    for (std::size_t i = 0; i < members.size(); ++i)
                        index.insert(members[i].Name, static_cast<int>(i));
                }
            }
            const TAfterItem next = ReadSeparator(u'}');
            if (next != aiMore)
                return next == aiClosed;
        }
    }

    bool ReadArray(TJsonValue &value, int depth)
    {
        value = TJsonValue::NewArray();
        auto &items = *value.FItems;
        ++FPos;    // "["
        if (!SkipBlanks())
            return false;
        if (Peek() == u']') {
            ++FPos;
            return true;
        }
        for (;;) {
            items.emplace_back();
            // The new element is appended first and then filled in place. Both pointers into items
            // are taken after emplace_back, which may move the elements, and stay valid because
            // nested reads do not grow this vector.
            if (!ReadValue(items.back(), depth, items.size() > 1 ? &items[items.size() - 2] : nullptr))
                return false;
            const TAfterItem next = ReadSeparator(u']');
            if (next != aiMore)
                return next == aiClosed;
        }
    }

    // Value of a hexadecimal digit in either case, -1 for anything else: "F" becomes "f" by bit
    // 0x20 and gives 5 + 10 = 15.
    static int HexDigit(char16_t c)
    {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if ((c | 0x20) >= u'a' && (c | 0x20) <= u'f')
            return (c | 0x20) - u'a' + 10;
        return -1;
    }

    // Appends to out, so callers pass an empty string. FPos must be on the opening quote, and the
    // same kind of quote has to close the string; the other kind is ordinary text.
    bool ReadString(QString &out)
    {
        const char16_t quote = Peek();
        ++FPos;
        // Runs without escapes are copied in one go.
        qsizetype runStart = FPos;
        for (;;) {
            if (AtEnd())
                return Fail(QStringLiteral("Unterminated string"));
            const char16_t c = Peek();
            if (c == quote) {
                out += FText.mid(runStart, FPos - runStart);
                ++FPos;
                return true;
            }
            if (c < 0x20)
                return Fail(QStringLiteral("Control character in a string"));
            if (c != u'\\') {
                ++FPos;
                continue;
            }
            // Flushes the plain run before the backslash; the escape is then appended by itself,
            // and a new run starts behind it.
            out += FText.mid(runStart, FPos - runStart);
            ++FPos;
            if (AtEnd())
                return Fail(QStringLiteral("Unterminated string"));
            const char16_t e = Peek();
            switch (e) {
            case u'"': out += QLatin1Char('"'); break;
            case u'\\': out += QLatin1Char('\\'); break;
            case u'/': out += QLatin1Char('/'); break;
            case u'b': out += QLatin1Char('\b'); break;
            case u'f': out += QLatin1Char('\f'); break;
            case u'n': out += QLatin1Char('\n'); break;
            case u'r': out += QLatin1Char('\r'); break;
            case u't': out += QLatin1Char('\t'); break;
            case u'\'':
                if (quote != u'\'')
                    return Fail(QStringLiteral("Invalid escape in a string"));
                out += QLatin1Char('\'');
                break;
            case u'u': {
                char16_t code = 0;
                for (int i = 1; i <= 4; ++i) {
                    const int d = FPos + i < FText.size() ? HexDigit(FText[FPos + i].unicode()) : -1;
                    if (d < 0)
                        return Fail(QStringLiteral("Invalid \\u escape in a string"));
                    code = static_cast<char16_t>(code * 16 + d);
                }
                out += QChar(code);
                // Moves to the last digit; the step after the switch then passes it as it does for
                // the one-letter escapes.
                FPos += 4;
                break;
            }
            default: return Fail(QStringLiteral("Invalid escape in a string"));
            }
            ++FPos;
            runStart = FPos;
        }
    }

    // RFC 8259 numbers; without fraction and exponent they are exact 64-bit integers, and
    // integers beyond that range become doubles as any other JSON reader would read them.
    bool ReadNumber(TJsonValue &value)
    {
        const qsizetype start = FPos;
        // The grammar is checked while copying, and only ASCII characters get in, so the narrowing
        // to char loses nothing. std::from_chars needs char text and does not depend on the
        // locale.
        std::string digits;
        const auto take = [&] {
            digits += static_cast<char>(Peek());
            ++FPos;
        };
        const auto isDigit = [&] { return Peek() >= u'0' && Peek() <= u'9'; };
        if (Peek() == u'-')
            take();
        if (!isDigit())
            return Fail(QStringLiteral("Invalid number"));
        if (Peek() == u'0') {
            take();
            if (isDigit())
                return Fail(QStringLiteral("Invalid number (leading zero)"));
        } else {
            while (isDigit())
                take();
        }
        bool integral = true;
        if (Peek() == u'.') {
            integral = false;
            take();
            if (!isDigit())
                return Fail(QStringLiteral("Invalid number"));
            while (isDigit())
                take();
        }
        if (Peek() == u'e' || Peek() == u'E') {
            integral = false;
            take();
            if (Peek() == u'+' || Peek() == u'-')
                take();
            if (!isDigit())
                return Fail(QStringLiteral("Invalid number"));
            while (isDigit())
                take();
        }
        // Refuses "12abc" or "1_000" as a whole instead of reading 12 or 1 and complaining about
        // the rest.
        if (IsIdentifierPart(Peek())) {
            FPos = start;
            return Fail(QStringLiteral("Invalid number"));
        }
        const char *first = digits.data();
        const char *last = first + digits.size();
        // 9223372036854775807 fits and stays exact; 9223372036854775808 is out of range for
        // std::from_chars and falls through to the conversion to double below.
        if (integral) {
            std::int64_t exact = 0;
            const auto r = std::from_chars(first, last, exact);
            if (r.ec == std::errc() && r.ptr == last) {
                value = TJsonValue(exact);
                return true;
            }
        }
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        // Beyond the range of a double either way (1e400, 1e-400): no value stands for it.
        if (r.ec == std::errc::result_out_of_range)
            return Fail(QStringLiteral("Number out of range"));
        if (r.ec != std::errc() || r.ptr != last)
            return Fail(QStringLiteral("Invalid number"));
        value = TJsonValue(d);
        return true;
    }

    QStringView FText;
    const TJsonLimits &FLimits;
    qsizetype FPos = 0;
    // Compared with MaxValues over the whole text, not per container.
    qsizetype FValues = 0;
    QString FError;
    qsizetype FErrorPos = 0;
};

bool JsonParse(QStringView text, TJsonValue &result, TJsonError *error, const TJsonLimits &limits)
{
    TJsonReader reader(text, limits);
    return reader.Read(result, error);
}

// Limits and error offsets refer to the decoded UTF-16 text, not to the bytes: a two-byte "é"
// counts as one.
bool JsonParseUtf8(const QByteArray &utf8, TJsonValue &result, TJsonError *error, const TJsonLimits &limits)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(utf8);
    return JsonParse(text, result, error, limits);
}
