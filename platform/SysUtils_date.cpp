// Dates and times: encoding, decoding, FormatDateTime and parsing.
#include "Exceptions.h"
#include "SysUtils.h"

#include <QDateTime>

#include <cmath>

namespace {

// Indexed by leap year (0 or 1), then by month minus 1.
constexpr int dateDaysPerMonth[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                         {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr std::int64_t dateDelta = 693594;
constexpr std::int64_t dateMSecsPerDay = 86400000;

// Day number (1 = 0001-01-01) and milliseconds of a date-time; the time of a negative date-time
// counts forward from its midnight like the platform's (-1.25 is 1899-12-29 06:00).
struct TDateTimeStamp
{
    std::int64_t Date = 0;
    std::int64_t Time = 0;
};

// Serial numbers beyond this have no day in the platform's 32-bit day count.
constexpr long double dateMaxSerial = 2147483647.0L - dateDelta;

// Every decoder below goes through this function, so date and time agree on rounding.
// 45292.9999999999 is less than a hundredth of a millisecond short of midnight: DecodeTime gives
// 0:00 and DecodeDate gives the day of 45293, not of 45292.
TDateTimeStamp dateToStamp(TDateTime value)
{
    TDateTimeStamp stamp;
    const long double v = value;
    // NaN, the infinities and serials beyond the day count are no date; the platform's time-stamp
    // conversion raises for them (decoding them would give garbage or take years of loops).
    if (!(std::fabs(v) <= dateMaxSerial))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    // Rounded, not cut, because most times have no exact binary fraction: 01:00 is 1/24 of a day
    // and could come out a millisecond short. The absolute value keeps the time positive for dates
    // before 1899-12-30.
    stamp.Time = static_cast<std::int64_t>(std::nearbyintl(std::fabs(v - std::truncl(v)) * dateMSecsPerDay));
    stamp.Date = dateDelta + static_cast<std::int64_t>(std::truncl(v));
    // A time that rounds up to midnight belongs to the next day.
    if (stamp.Time >= dateMSecsPerDay) {
        stamp.Time -= dateMSecsPerDay;
        ++stamp.Date;
    }
    return stamp;
}

// Peels off blocks of 400, 100, 4 and 1 years, then months. Day 738945 becomes offset 738944: five
// 400-year blocks leave 8459 (year 2001), five 4-year blocks leave 1154 (2021), three years leave
// 59 (2024), and January leaves 28, which is 29 February 2024.
void dateDecodeDays(std::int64_t t, int &year, int &month, int &day)
{
    // Days before 0001-01-01 have no calendar date here and come out as 0/0/0, which callers must
    // be ready for; MonthName tests for month 0.
    if (t <= 0) {
        year = month = day = 0;
        return;
    }
    --t;
    std::int64_t y = 1;
    // The range test in dateToStamp bounds this loop to fewer than 15,000 rounds.
    while (t >= 146097) {
        t -= 146097;
        y += 400;
    }
    std::int64_t i = t / 36524;
    std::int64_t d = t % 36524;
    // The 400th year is a leap year, so the last century of a block is one day longer than 36524.
    // On its last day the division gives 4; the day is handed back to the fourth century, or it
    // would land in the next block.
    if (i == 4) {
        --i;
        d += 36524;
    }
    y += i * 100;
    i = d / 1461;
    d = d % 1461;
    y += i * 4;
    i = d / 365;
    d = d % 365;
    // The same correction for 31 December of a leap year: offset 1460 in a 4-year block divides to
    // 4 remainder 0, and becomes year 3 with offset 365.
    if (i == 4) {
        --i;
        d += 365;
    }
    y += i;
    year = static_cast<int>(y);
    const int *months = dateDaysPerMonth[IsLeapYear(year) ? 1 : 0];
    int m = 0;
    // Ends within December, because d is below the length of the chosen year and the table row
    // matches that year.
    while (d >= months[m]) {
        d -= months[m];
        ++m;
    }
    month = m + 1;
    day = static_cast<int>(d) + 1;
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    // Checked before the table is indexed. The 0 also tells a caller that no day number fits this
    // month.
    if (month < 1 || month > 12)
        return 0;
    return dateDaysPerMonth[IsLeapYear(year) ? 1 : 0][month - 1];
}

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        throw ERangeError(QStringLiteral("Range check error"));
    return DaysInAMonth(year, month);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &date)
{
    // On failure date is left as it was. The year range keeps the result to four-digit years,
    // although decoding accepts far later serials.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
        return false;
    const int *months = dateDaysPerMonth[IsLeapYear(year) ? 1 : 0];
    std::int64_t days = day;
    for (int m = 0; m < month - 1; ++m)
        days += months[m];
    // Full years before this one, with their leap days by the Gregorian rule. For 1900-01-01 y is
    // 1899: 693135 + 474 - 18 + 4 + 1 - 693594 gives 2, two days after 1899-12-30.
    const std::int64_t y = year - 1;
    date = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + days - dateDelta);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return d;
}

bool TryEncodeTime(int hour, int minute, int second, int milliSecond, TDateTime &time)
{
    // 24:00 and a 60th second are refused, so the result stays below 1 and can be added to a date
    // without changing the day.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 || milliSecond < 0
        || milliSecond >= 1000)
        return false;
    // 18:00 is 64800000 milliseconds of 86400000, which gives 0.75.
    time = static_cast<double>((hour * 3600000LL + minute * 60000LL + second * 1000LL + milliSecond)) / dateMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond)
{
    TDateTime t = 0;
    if (!TryEncodeTime(hour, minute, second, milliSecond, t))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return t;
}

void DecodeDate(TDateTime date, int &year, int &month, int &day)
{
    dateDecodeDays(dateToStamp(date).Date, year, month, day);
}

void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &milliSecond)
{
    std::int64_t ms = dateToStamp(time).Time;
    hour = static_cast<int>(ms / 3600000);
    ms %= 3600000;
    minute = static_cast<int>(ms / 60000);
    ms %= 60000;
    second = static_cast<int>(ms / 1000);
    milliSecond = static_cast<int>(ms % 1000);
}

// Each call works out its own stamp from the same value, so the parts belong to one moment. A
// value out of range raises in the first call, before parts is changed.
void DecodeDateTime(TDateTime dateTime, TSystemTime &parts)
{
    DecodeDate(dateTime, parts.Year, parts.Month, parts.Day);
    DecodeTime(dateTime, parts.Hour, parts.Minute, parts.Second, parts.MilliSecond);
    parts.DayOfWeek = DayOfWeek(dateTime);
}

int DayOfWeek(TDateTime date)
{
    const std::int64_t days = dateToStamp(date).Date;
    // Day 1, 0001-01-01, is a Monday and gives 2. The second modulo is for days before year 1,
    // where % yields a negative remainder. 1899-12-30 is day 693594, remainder 6, so 7 for
    // Saturday.
    return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

TDateTime Now()
{
    // The clock is read once; separate readings of date and time could fall on either side of
    // midnight and be a day apart.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    // Kept in a local so that the whole days subtracted come from the same reading.
    const TDateTime n = Now();
    return n - std::trunc(n);
}

// ---- FormatDateTime -------------------------------------------------------------------------

namespace {

// Writes one date-time by walking a format. The constructor decodes the value once; Append then
// adds to Result, and calls itself for tokens that stand for another format of the settings.
class TDateFormatter
{
public:
    TDateFormatter(TDateTime value, const TFormatSettings &settings)
        : FValue(value)
        , S(settings)
    {
        // Raises EInvalidOp for a value that is no date, before any text is produced.
        DecodeDate(value, FYear, FMonth, FDay);
        DecodeTime(value, FHour, FMinute, FSecond, FMSec);
    }

    QString Result;

    // level is 0 for the caller's format and rises by one for each format named inside another.
    // Without a limit, a ShortDateFormat containing "ddddd" would call itself forever.
    void Append(const QString &format, int level)
    {
        if (level >= 3)
            return;    // formats naming formats: stop at the platform's nesting depth
        const int n = format.size();
        int i = 0;
        QChar lastToken = QLatin1Char(' ');
        // Hours are on the 12-hour clock when an am/pm marker appears anywhere in the format.
        const bool use12Hour = HasAmPm(format);
        while (i < n) {
            const QChar starter = format[i];
            QChar token = starter.toUpper();
            // "m" right after an hour (blanks in between break the link, ":" does not) is minutes.
            if ((token >= QLatin1Char('A') && token <= QLatin1Char('Z')) || token == QLatin1Char(' ')) {
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            ++i;
            switch (token.unicode()) {
            case 'Y': {
                const int count = CountRun(format, i, starter);
                // Up to two letters give the last two digits of the year, 2005 as "05"; three or
                // more give at least four digits.
                if (count <= 2)
                    AppendNumber(FYear % 100, 2);
                else
                    AppendNumber(FYear, 4);
                break;
            }
            case 'M': {
                const int count = CountRun(format, i, starter);
                if (count <= 2)
                    AppendNumber(FMonth, count);
                else if (count == 3)
                    Result += MonthName(S.ShortMonthNames);
                else
                    Result += MonthName(S.LongMonthNames);
                break;
            }
            case 'D': {
                const int count = CountRun(format, i, starter);
                if (count <= 2)
                    AppendNumber(FDay, count);
                else if (count == 3)
                    Result += S.ShortDayNames[DayOfWeek(FValue) - 1];
                else if (count == 4)
                    Result += S.LongDayNames[DayOfWeek(FValue) - 1];
                else if (count == 5)
                    Append(S.ShortDateFormat, level + 1);
                else
                    Append(S.LongDateFormat, level + 1);
                break;
            }
            case 'H': {
                const int count = CountRun(format, i, starter);
                int h = FHour;
                if (use12Hour) {
                    // Hours 0 and 12 both leave 0 here and are shown as 12; 13 becomes 1.
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                AppendNumber(h, count > 2 ? 2 : count);
                break;
            }
            case 'N': {
                const int count = CountRun(format, i, starter);
                AppendNumber(FMinute, count > 2 ? 2 : count);
                break;
            }
            case 'S': {
                const int count = CountRun(format, i, starter);
                AppendNumber(FSecond, count > 2 ? 2 : count);
                break;
            }
            case 'T': {
                const int count = CountRun(format, i, starter);
                Append(count == 1 ? S.ShortTimeFormat : S.LongTimeFormat, level + 1);
                break;
            }
            case 'Z': {
                const int count = CountRun(format, i, starter);
                // "z" writes 7 milliseconds as "7" and "zzz" writes "007"; "zz" counts as "z".
                AppendNumber(FMSec, count > 2 ? 3 : 1);
                break;
            }
            case 'A': {
                // i is already past the "A", hence the step back. "AM/PM" and "A/P" copy their
                // letters from the format, so "am/pm" prints in lower case, while "AMPM" prints
                // the texts of the settings. A letter "a" that starts none of them is copied as it
                // stands.
                const int start = i - 1;
                if (format.mid(start, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
                    Result += FHour >= 12 ? format.mid(start + 3, 2) : format.mid(start, 2);
                    i = start + 5;
                } else if (format.mid(start, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
                    Result += FHour >= 12 ? format.mid(start + 2, 1) : format.mid(start, 1);
                    i = start + 3;
                } else if (format.mid(start, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0) {
                    Result += FHour < 12 ? S.TimeAMString : S.TimePMString;
                    i = start + 4;
                } else {
                    Result += starter;
                }
                break;
            }
            case 'C': {
                // Moves i past a run such as "cc", which then prints once.
                CountRun(format, i, starter);
                Append(S.ShortDateFormat, level + 1);
                // Milliseconds are not looked at: a time of 0:00:00.500 prints as the date alone.
                if (FHour != 0 || FMinute != 0 || FSecond != 0) {
                    Result += QLatin1Char(' ');
                    Append(S.LongTimeFormat, level + 1);
                }
                break;
            }
            case '/':
                // A null separator means that none is wanted; appending it would put a NUL
                // character into the text.
                if (!S.DateSeparator.isNull())
                    Result += S.DateSeparator;
                break;
            case ':':
                if (!S.TimeSeparator.isNull())
                    Result += S.TimeSeparator;
                break;
            case '\'':
            case '"': {
                // Quoted text is copied without looking for tokens, and a quote of the other kind
                // inside it is plain text. Without a closing quote the rest of the format is
                // literal.
                const int close = format.indexOf(starter, i);
                if (close < 0) {
                    Result += format.mid(i);
                    i = n;
                } else {
                    Result += format.mid(i, close - i);
                    i = close + 1;
                }
                break;
            }
            default:
                Result += starter;
                break;
            }
        }
    }

private:
    // Expects i just past the first letter, which is why the count starts at 1, and leaves i after
    // the run. Case is ignored, so "Mm" is a run of two.
    static int CountRun(const QString &format, int &i, QChar starter)
    {
        int count = 1;
        while (i < format.size() && format[i].toUpper() == starter.toUpper()) {
            ++count;
            ++i;
        }
        return count;
    }

    // Steps over quoted parts, so an "am/pm" within quotes does not switch the clock. An unclosed
    // quote makes the rest literal, which ends the search.
    static bool HasAmPm(const QString &format)
    {
        int i = 0;
        while (i < format.size()) {
            const QChar c = format[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const int close = format.indexOf(c, i + 1);
                if (close < 0)
                    return false;
                i = close + 1;
                continue;
            }
            if (c.toUpper() == QLatin1Char('A')) {
                if (format.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0
                    || format.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0
                    || format.mid(i, 4).compare(QLatin1String("AMPM"), Qt::CaseInsensitive) == 0)
                    return true;
            }
            ++i;
        }
        return false;
    }

    QString MonthName(const std::array<QString, 12> &names) const
    {
        // Month 0, from a date before year 1, gives an empty text instead of an index of -1.
        return FMonth >= 1 && FMonth <= 12 ? names[FMonth - 1] : QString();
    }

    void AppendNumber(int value, int digits)
    {
        if (value < 0) {
            // The zeros go before the sign, as the platform pads the number's text.
            QString text = QString::number(value);
            while (text.size() < digits)
                text.prepend(QLatin1Char('0'));
            Result += text;
            return;
        }
        // Straight into the result: a date column formats every row.
        char16_t buffer[12];
        int length = 0;
        // The digits come out last first and are added in reverse below. Running at least once
        // gives "0" for zero. digits is a minimum: 5 with 2 gives "05", 2024 with 2 stays "2024".
        do {
            buffer[length++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value != 0);
        for (int k = length; k < digits; ++k)
            Result += QLatin1Char('0');
        while (length > 0)
            Result += QChar(buffer[--length]);
    }

    TDateTime FValue;
    // A reference: the settings must outlive the formatter, as they do in FormatDateTime.
    const TFormatSettings &S;
    int FYear = 0, FMonth = 0, FDay = 0, FHour = 0, FMinute = 0, FSecond = 0, FMSec = 0;
};

} // namespace

QString FormatDateTime(const QString &format, TDateTime dateTime, const TFormatSettings &settings)
{
    TDateFormatter formatter(dateTime, settings);
    formatter.Result.reserve(format.size() + 16);
    // An empty format is treated as "c", the short date with the time when there is one.
    formatter.Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return formatter.Result;
}

QString FormatDateTime(const QString &format, TDateTime dateTime)
{
    return FormatDateTime(format, dateTime, FormatSettings());
}

QString DateToStr(TDateTime date, const TFormatSettings &settings)
{
    return FormatDateTime(QStringLiteral("ddddd"), date, settings);
}

QString TimeToStr(TDateTime time, const TFormatSettings &settings)
{
    return FormatDateTime(QStringLiteral("tt"), time, settings);
}

QString DateTimeToStr(TDateTime dateTime, const TFormatSettings &settings)
{
    return FormatDateTime(QStringLiteral("c"), dateTime, settings);
}

QString DateToStr(TDateTime date)
{
    return DateToStr(date, FormatSettings());
}

QString TimeToStr(TDateTime time)
{
    return TimeToStr(time, FormatSettings());
}

QString DateTimeToStr(TDateTime dateTime)
{
    return DateTimeToStr(dateTime, FormatSettings());
}

// ---- parsing --------------------------------------------------------------------------------

namespace {

// Reads a text from left to right with one position, Pos. The small readers move Pos past what
// they accept, and ScanDate and ScanTime combine them. Neither looks at what follows, so the
// caller has to ask AtEnd. Text and settings are held by reference and must outlive the scanner.
class TDateScanner
{
public:
    TDateScanner(const QString &text, const TFormatSettings &settings)
        : T(text)
        , S(settings)
    {
    }

    const QString &T;
    const TFormatSettings &S;
    int Pos = 0;

    void SkipBlanks()
    {
        while (Pos < T.size() && T[Pos] == QLatin1Char(' '))
            ++Pos;
    }

    bool Number(int &value, int &length)
    {
        SkipBlanks();
        const int start = Pos;
        std::int64_t v = 0;
        // Nine digits at most, so the value fits an int. A tenth digit stays unread and makes the
        // next step or the AtEnd test fail. length lets ScanDate tell "24" from "0024".
        while (Pos < T.size() && T[Pos] >= QLatin1Char('0') && T[Pos] <= QLatin1Char('9') && Pos - start < 9) {
            v = v * 10 + (T[Pos].unicode() - '0');
            ++Pos;
        }
        length = Pos - start;
        if (length == 0)
            return false;
        value = static_cast<int>(v);
        return true;
    }

    // Takes c when it is next and otherwise leaves it for another reader, so optional parts can be
    // tried. Blanks before it are skipped either way, which is why "1 / 2 / 2024" is accepted.
    bool Char(QChar c)
    {
        SkipBlanks();
        if (Pos < T.size() && T[Pos] == c) {
            ++Pos;
            return true;
        }
        return false;
    }

    bool Text(const QString &word)
    {
        SkipBlanks();
        // The test for an empty word matters: an empty text in the settings would match everywhere
        // and be taken for a marker.
        if (!word.isEmpty() && T.mid(Pos, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            Pos += word.size();
            return true;
        }
        return false;
    }

    bool AtEnd()
    {
        SkipBlanks();
        return Pos >= T.size();
    }

    bool ScanDate(TDateTime &date)
    {
        // The order of day, month and year follows the short date format.
        enum { mdy, dmy, ymd } order = mdy;
        // The first of these letters decides, so "dd/mm/yyyy" gives day, month, year. A format
        // without them leaves month, day, year.
        for (const QChar c : S.ShortDateFormat) {
            const QChar u = c.toUpper();
            if (u == QLatin1Char('E') || u == QLatin1Char('Y')) {
                order = ymd;
                break;
            }
            if (u == QLatin1Char('M')) {
                order = mdy;
                break;
            }
            if (u == QLatin1Char('D')) {
                order = dmy;
                break;
            }
        }
        int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
        if (!Number(n1, l1) || !Char(S.DateSeparator) || !Number(n2, l2))
            return false;
        int year = 0, month = 0, day = 0, yearLength = 0;
        if (Char(S.DateSeparator)) {
            if (!Number(n3, l3))
                return false;
            switch (order) {
            case mdy: year = n3; yearLength = l3; month = n1; day = n2; break;
            case dmy: year = n3; yearLength = l3; month = n2; day = n1; break;
            case ymd: year = n1; yearLength = l1; month = n2; day = n3; break;
            }
        } else {
            // Two numbers mean a date in the current year; with the year-first order they are
            // month and day. Setting yearLength to 4 keeps the century rule below away from this
            // year.
            int y = 0, m = 0, d = 0;
            DecodeDate(::Date(), y, m, d);
            year = y;
            yearLength = 4;
            if (order == dmy) {
                day = n1;
                month = n2;
            } else {
                month = n1;
                day = n2;
            }
        }
        if (yearLength <= 2) {
            int cy = 0, cm = 0, cd = 0;
            DecodeDate(::Date(), cy, cm, cd);
            // The window starts this many years before the current one. In 2024 with a window of
            // 50 it starts at 1974: "80" becomes 1980, while "24" becomes 1924, lies before the
            // start and moves to 2024. With a window of 0 the year goes into the current century.
            int century = cy - S.TwoDigitYearCenturyWindow;
            year += century / 100 * 100;
            if (S.TwoDigitYearCenturyWindow > 0 && year < century)
                year += 100;
        }
        // A date separator may close the date ("2024/1/2/").
        if (Pos < T.size() && T[Pos] == S.DateSeparator)
            ++Pos;
        return TryEncodeDate(year, month, day, date);
    }

    bool ScanTime(TDateTime &time)
    {
        // -1 means that no marker was found yet. The marker may stand before or after the time,
        // and the plain "AM" and "PM" are accepted beside the texts of the settings.
        int baseHour = -1;
        if (Text(S.TimeAMString) || Text(QStringLiteral("AM")))
            baseHour = 0;
        else if (Text(S.TimePMString) || Text(QStringLiteral("PM")))
            baseHour = 12;
        int hour = 0, minute = 0, second = 0, msec = 0, length = 0;
        if (!Number(hour, length))
            return false;
        // Minutes, seconds and milliseconds are optional, so "10" is 10:00. Once a separator has
        // been read, though, a number must follow: "10:" is refused.
        if (Char(S.TimeSeparator)) {
            if (!Number(minute, length))
                return false;
            if (Char(S.TimeSeparator)) {
                if (!Number(second, length))
                    return false;
                if (Char(S.DecimalSeparator)) {
                    if (!Number(msec, length))
                        return false;
                }
            }
        }
        if (baseHour < 0) {
            if (Text(S.TimeAMString) || Text(QStringLiteral("AM")))
                baseHour = 0;
            else if (Text(S.TimePMString) || Text(QStringLiteral("PM")))
                baseHour = 12;
        }
        if (baseHour >= 0) {
            // With a marker the hour runs from 1 to 12. 12 counts as 0 before the offset is added,
            // so 12 AM is 0:00, 12 PM is 12:00 and 1 PM is 13:00.
            if (hour == 0 || hour > 12)
                return false;
            if (hour == 12)
                hour = 0;
            hour += baseHour;
        }
        return TryEncodeTime(hour, minute, second, msec, time);
    }
};

} // namespace

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    TDateScanner scanner(text, settings);
    TDateTime d = 0;
    // AtEnd refuses a date followed by other text, such as "1/2/2024 x". value is set after both
    // tests, so a refused text leaves it unchanged.
    if (!scanner.ScanDate(d) || !scanner.AtEnd())
        return false;
    value = d;
    return true;
}

bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    TDateScanner scanner(text, settings);
    TDateTime t = 0;
    if (!scanner.ScanTime(t) || !scanner.AtEnd())
        return false;
    value = t;
    return true;
}

bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    TDateScanner scanner(text, settings);
    TDateTime d = 0;
    TDateTime t = 0;
    if (scanner.ScanDate(d)) {
        if (scanner.AtEnd() || (scanner.ScanTime(t) && scanner.AtEnd())) {
            // The time of a negative date counts away from zero, as dateToStamp reads it:
            // 1899-12-29 06:00 has d = -1 and t = 0.25 and must become -1.25. Adding would give
            // -0.75, which decodes as 1899-12-30 18:00.
            value = d + (d < 0 ? -t : t);
            return true;
        }
    }
    // Reached when no date starts the text or something unreadable follows it. A new scan from the
    // beginning takes the text as a time alone, so "10:30" gives a value without a day part.
    return TryStrToTime(text, value, settings);
}

bool TryStrToDate(const QString &text, TDateTime &value)
{
    return TryStrToDate(text, value, FormatSettings());
}

bool TryStrToTime(const QString &text, TDateTime &value)
{
    return TryStrToTime(text, value, FormatSettings());
}

bool TryStrToDateTime(const QString &text, TDateTime &value)
{
    return TryStrToDateTime(text, value, FormatSettings());
}

// Raises with the text as it was given, untrimmed, in the message; the same holds for the two
// functions below.
TDateTime StrToDate(const QString &text)
{
    TDateTime v = 0;
    if (!TryStrToDate(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

TDateTime StrToTime(const QString &text)
{
    TDateTime v = 0;
    if (!TryStrToTime(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return v;
}

TDateTime StrToDateTime(const QString &text)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return v;
}
