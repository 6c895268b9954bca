/*
 * Small helpers for reading and writing report data: number parsing, list splitting, bracketed
 * expressions, page ranges, overlap of areas, checksums and hex text of streams, and temporary
 * files. Most functions stand alone and work on their arguments only; the one thing kept between
 * calls is the "C" locale that ParseFloatText converts with. StreamToHex and HexToStream are a
 * pair, the latter decoding through HexToBytes. The stream functions move the position to the
 * start themselves, so they need a device that can seek.
 */
#include "qvxUtils.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "qvxRes.h"

#include <QBuffer>
#include <QDateTime>
#include <QCoreApplication>
#include <QFile>
#include <QFileDevice>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// Delphi's StrToInt as the page-range parser needs it: decimal with an optional sign.
int utilsStrToInt(const QString &Text)
{
    // An empty text and a value outside the range of int fail here as well, so an empty part in a
    // page list raises.
    bool ok = false;
    const int value = Text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return value;
}

// Sign, digits with at most one point (at least one digit), and an optional exponent.
bool utilsIsFloatSyntax(std::string_view s)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Tests the bound itself, so it may be asked about the position just past the end.
    auto digit = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." does not.
    if (digits == 0)
        return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        // An exponent mark needs at least one digit after it: "1e" and "1e+" fail.
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    return i == n;
}

// The C library's conversion follows the process locale, which the application takes from the
// user's environment: a German or French locale would read "1.5" as 1. Templates never depend on
// it, so the conversion runs in the "C" locale.
locale_t utilsCLocale()
{
    // Made once at the first call and kept for the life of the process, so no caller may free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

TqvxRect MakeFloatRect(Extended Left, Extended Top, Extended Right, Extended Bottom)
{
    return TqvxRect{Left, Top, Right, Bottom};
}

TqvxPoint MakeFloatPoint(Extended X, Extended Y)
{
    return TqvxPoint{X, Y};
}

TqvxRectArea::TqvxRectArea(Extended Left, Extended Top, Extended Right, Extended Bottom)
    : X(Left), Y(Top), X1(Right), Y1(Bottom)
{
}

bool TqvxRectArea::InterceptsX(const TqvxRectArea &a) const
{
    // The tolerance keeps areas that merely touch, or overlap by a rounding error, from counting
    // as overlapping. For 0 to 10 against 10 to 20 the first test is 10 < 9.9999, which fails;
    // against 9.5 to 20 it holds.
    return a.X < X1 - 0.0001L && a.X1 > X + 0.0001L;
}

bool TqvxRectArea::InterceptsY(const TqvxRectArea &a) const
{
    return a.Y < Y1 - 0.0001L && a.Y1 > Y + 0.0001L;
}

std::unique_ptr<TqvxRectArea> TqvxRectArea::InterceptX(const TqvxRectArea &a) const
{
    if (!InterceptsX(a))
        return nullptr;
    // Only the horizontal span is meaningful, the Y values being zero: 0 to 10 and 6 to 20 give 6
    // to 10. The caller owns the result and must expect null when there is no overlap.
    return std::make_unique<TqvxRectArea>(Max(a.X, X), 0, Min(a.X1, X1), 0);
}

std::unique_ptr<TqvxRectArea> TqvxRectArea::InterceptY(const TqvxRectArea &a) const
{
    if (!InterceptsY(a))
        return nullptr;
    return std::make_unique<TqvxRectArea>(0, Max(a.Y, Y), 0, Min(a.Y1, Y1));
}

Extended ParseFloatText(const QString &Text)
{
    // Templates hold thousands of these: the text is gathered in a short byte string (no heap
    // for ordinary lengths) instead of a converted copy of the QString.
    std::string s;
    s.reserve(std::size_t(Text.size()));
    bool ascii = true;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        // Spaces are dropped wherever they stand and a comma counts as the point, so "1 234,5"
        // becomes "1234.5". A text with both, such as "1,234.5", ends up with two points and is
        // refused below.
        if (u == ' ')
            continue;
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        s += u == ',' ? '.' : char(u);
    }
    if (!ascii)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    // Positions and sizes are mostly written as whole numbers: up to 18 digits are exact in
    // the integer and in the 64-bit mantissa alike, so the value is the one strtold gives.
    {
        const bool negative = !s.empty() && s[0] == '-';
        const std::size_t first = negative ? 1 : 0;
        const std::size_t digits = s.size() - first;
        // "-120" has three digits after the sign, gathers 120 and returns -120. "1.5" stops at the
        // point and "+5" at the sign, so both go on to the full conversion, as does an empty text,
        // which then fails the syntax check.
        if (digits > 0 && digits <= 18) {
            long long whole = 0;
            std::size_t i = first;
            for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
                whole = whole * 10 + (s[i] - '0');
            if (i == s.size())
                return negative ? -Extended(whole) : Extended(whole);
        }
    }
    // strtold alone would accept "inf", "nan" and hexadecimal, and would stop without complaint at
    // trailing characters, so the whole text has to pass this check first.
    if (!utilsIsFloatSyntax(s))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    const Extended value = strtold_l(s.c_str(), nullptr, utilsCLocale());
    // A well-formed number may still be too large: "1e5000" becomes infinity and is refused.
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    return value;
}

bool IsFloatText(const QString &Text)
{
    // Runs the real parser, so the answer cannot differ from what ParseFloatText accepts; errors
    // of other types pass through.
    try {
        ParseFloatText(Text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

QString FloatToDisplayText(Extended Value)
{
    // Whole values are shown without decimals, others with two.
    if (std::truncl(Value) != Value)
        return Format(QStringLiteral("%2.2f"), {Value});
    return FloatToStr(Value);
}

void SplitToStrings(const QString &Text, QStringList &List, QChar Separator)
{
    List.clear();
    if (Text.isEmpty())
        return;
    List = Text.split(Separator);
    // A closing separator ends the last piece and does not start another: "a;b;" gives "a" and
    // "b". Empty pieces in between are kept, so "a;;b" gives three.
    if (Text.endsWith(Separator))
        List.removeLast();
}

void SplitValues(QStringList &List, const QString &Text, QChar Separator)
{
    List.clear();
    const int n = int(Text.size());
    if (n == 0 || Text == QString(Separator))
        return;
    int s = 0; // 0-based start of the current piece
    for (int p = 0; p < n; ++p) {
        const bool last = p == n - 1;
        if (Text.at(p) == Separator && p > s) {
            // The last piece always runs to the end, a final separator included ("a;" gives "a;").
            List.append(last ? Text.mid(s) : Text.mid(s, p - s));
            s = p + 1;
        } else if (last && !List.isEmpty()) {
            // Reached only when an earlier piece was found: "a;b" gives "a" and "b", while a text
            // without a separator leaves the list empty.
            List.append(Text.mid(s));
            s = p + 1;
        }
    }
}

QString ExtractBracketedText(const QString &Str, const QString &Open, const QString &Close, int &i, int &j)
{
    // Positions count from 1. Until a closed pair is found, i stays as passed and j equals it,
    // which is what the caller sees after either early return.
    j = i;
    const int n = int(Str.size());
    if (Str.isEmpty() || n < i || i < 1)
        return {};
    const QStringView text(Str);
    int depth = 0;
    bool inDouble = false;
    bool inSingle = false;
    int start = i;
    int p = i;
    for (;; ++p) {
        // Delimiters inside quotes do not count, so the quoted bracket in "[a + ']']" does not
        // close the expression. A quote of one kind is plain text inside the other.
        if (!inDouble && !inSingle) {
            if (text.mid(p - 1).startsWith(Open)) {
                if (depth == 0)
                    start = p;
                ++depth;
            } else if (text.mid(p - 1).startsWith(Close)) {
                --depth;
            }
        }
        const QChar c = text.at(p - 1);
        if (c == QLatin1Char('"') && !inSingle)
            inDouble = !inDouble;
        else if (c == QLatin1Char('\'') && !inDouble)
            inSingle = !inSingle;
        // Depth is still zero after the first character when no opening delimiter stands at i, so
        // the scan ends there without searching further on. Nested pairs raise the depth and keep
        // it going to the matching close.
        if (depth == 0 || p == n)
            break;
    }
    if (depth != 0)
        return {}; // never closed (or not an opening delimiter at all): literal text
    i = start;
    j = p;
    // At this point j is where the closing delimiter begins. For "x[ab]y" with i = 2, j is 5, the
    // length 5 - 2 - 1 = 2 and the result "ab".
    const int length = j - i - int(Open.size());
    const QString result = length > 0 ? Str.mid(i - 1 + Open.size(), length) : QString();
    if (j != i)
        j += int(Close.size()) - 1;
    return result;
}

void ParsePageNumbers(const QString &Text, QStringList &List, int LastPage)
{
    List.clear();
    QString s = Text;
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return;
    // An open range runs to the last page: "5-" with eight pages becomes "5-8". This works only at
    // the end of the text; in "5-,7" the missing number raises.
    if (s.endsWith(QLatin1Char('-')))
        s += QString::number(LastPage);
    // The added comma closes the last part, so the loop needs no separate step after it.
    s += QLatin1Char(',');
    int partStart = 0;
    bool inRange = false;
    int rangeStart = 0;
    for (int p = 0; p < s.size(); ++p) {
        const QChar c = s.at(p);
        if (c == QLatin1Char('-')) {
            rangeStart = utilsStrToInt(s.mid(partStart, p - partStart));
            inRange = true;
            partStart = p + 1;
        } else if (c == QLatin1Char(',')) {
            const int number = utilsStrToInt(s.mid(partStart, p - partStart));
            if (inRange) {
                // Ranges are held within 1 and LastPage, and a backward one such as "5-3" adds
                // nothing. Single numbers are added as written. The list keeps the order of the
                // text and any duplicates: "7,1-3" gives 7, 1, 2, 3.
                const int first = std::max(rangeStart, 1);
                const int last = std::min(number, LastPage);
                for (int page = first; page <= last; ++page)
                    List.append(QString::number(page));
            } else {
                List.append(QString::number(number));
            }
            inRange = false;
            partStart = p + 1;
        }
    }
}

std::uint32_t StreamCrc32(QIODevice &Stream)
{
    const qint64 saved = Stream.pos();
    Stream.seek(0);
    uLong crc = crc32(0L, Z_NULL, 0);
    char buffer[8192];
    // Reading in blocks keeps memory use fixed however long the stream is. A read error ends the
    // loop just as the end of the data does.
    for (;;) {
        const qint64 got = Stream.read(buffer, sizeof(buffer));
        if (got <= 0)
            break;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer), uInt(got));
    }
    Stream.seek(saved);
    return std::uint32_t(crc);
}

QString StreamToHex(QIODevice &Stream)
{
    const qint64 saved = Stream.pos();
    Stream.seek(0);
    const QByteArray bytes = Stream.readAll();
    // The caller's position is put back, so taking the hex text does not disturb a reading in
    // progress.
    Stream.seek(saved);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray HexToBytes(const QString &Text)
{
    QByteArray bytes;
    bytes.reserve(Text.size() / 2);
    auto digit = [](char16_t c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Takes two digits at a time and stops at the first pair that is not hexadecimal, keeping the
    // bytes before it: "4A4Z" gives the single byte 74 (4 * 16 + 10). An odd last digit is
    // ignored.
    for (int k = 0; k + 1 < Text.size(); k += 2) {
        const int high = digit(Text.at(k).unicode());
        const int low = digit(Text.at(k + 1).unicode());
        if (high < 0 || low < 0)
            break;
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

void HexToStream(const QString &Text, QIODevice &Stream)
{
    const QByteArray bytes = HexToBytes(Text);
    Stream.seek(0);
    Stream.write(bytes);
    // Truncate what a longer earlier value left behind.
    if (auto *file = qobject_cast<QFileDevice *>(&Stream))
        file->resize(bytes.size());
    else if (auto *buffer = qobject_cast<QBuffer *>(&Stream))
        buffer->buffer().truncate(bytes.size());
    Stream.seek(0);
}

void AddSortedUnique(QStringList &List, const QString &Text)
{
    auto less = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // The search relies on List being already in this same order, without regard to case. An equal
    // entry can then only be at the position found, and the spelling that came first stays.
    const auto at = std::lower_bound(List.begin(), List.end(), Text, less);
    if (at != List.end() && at->compare(Text, Qt::CaseInsensitive) == 0)
        return;
    List.insert(at, Text);
}

QString qvxResourceText(const QString &Key)
{
    return GlobalResources().Get(Key);
}

QString MakeTempFileName(const QString &Folder)
{
    QString folder = Folder.isEmpty() ? QDir::tempPath() : Folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QTemporaryFile file(folder + QLatin1String("qvXXXXXX"));
    // The empty file has to outlive this object, as it holds the name against other users of the
    // folder; removing it is left to the caller.
    file.setAutoRemove(false);
    if (!file.open())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileTemplate(), file.errorString()));
    return file.fileName();
}

void RemoveStaleSaveTemporaries(const QString &FileName)
{
    // A save writes its temporary in one go and renames it within seconds.
    constexpr qint64 staleAfterSeconds = 15 * 60;
    const QFileInfo target(FileName);
    const QDir folder = target.absoluteDir();
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Hidden files are listed too, because the temporary of a target whose name starts with a dot
    // is itself hidden.
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : candidates) {
        // The name must be the target's, a dot and exactly six ASCII letters or digits: for "a.x",
        // "a.x.aB3dE9" goes on to the next checks and "a.x.bak" does not.
        if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
            continue;
        const QStringView tail = QStringView(name).mid(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }))
            continue;
        // Links, other users' files and files changed within the last 15 minutes stay, since a
        // recent one may belong to a save still running. A time in the future gives a negative age
        // and is kept as well.
        const QFileInfo info(folder.filePath(name));
        if (info.isSymLink() || !info.isFile() || info.ownerId() != ::getuid()
            || info.lastModified().toUTC().secsTo(now) < staleAfterSeconds)
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Five bytes are enough for the longest beginnings compared below.
        const QByteArray head = file.read(5);
        file.close();
        // A template's XML, a packed template, or nothing written yet.
        if (!head.isEmpty() && !head.startsWith("<?xml") && !head.startsWith("\xEF\xBB\xBF<?") && !head.startsWith("\x1F\x8B"))
            continue;
        QFile::remove(info.filePath());
    }
}

QString ModuleFileName()
{
    // On Linux this is a link to the running program; resolving it gives the real path, whatever
    // the current folder or the command line was.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ModuleFolder()
{
    QString folder = QFileInfo(ModuleFileName()).absolutePath();
    // Callers can append a file name directly. The root folder already ends in a slash and gets no
    // second one.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
