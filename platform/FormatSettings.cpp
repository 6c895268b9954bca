/*
 * Builds two complete sets of locale values in code, one Simplified Chinese and one English,
 * without asking the operating system, so the values do not depend on how the machine is set up.
 * FormatSettings() takes the Chinese set into a function-local static on its first call and hands
 * out a reference, so a change made through it is seen by later callers. The two builders return
 * fresh values, and changing one of those leaves the shared instance alone.
 */
#include "FormatSettings.h"

TFormatSettings TFormatSettings::SimplifiedChinese()
{
    TFormatSettings s;
    s.CurrencyString = QStringLiteral("¥");
    s.CurrencyFormat = 0;
    // Number 2 in the platform's list puts the minus sign between symbol and amount: minus five is
    // "¥-5.00" with the two decimals set below.
    s.NegCurrFormat = 2;
    s.ThousandSeparator = QLatin1Char(',');
    s.DecimalSeparator = QLatin1Char('.');
    s.CurrencyDecimals = 2;
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.ListSeparator = QLatin1Char(',');
    s.ShortDateFormat = QStringLiteral("yyyy/M/d");
    // The quotes keep the ideographs as literal text, so that 5 March 2024 gives "2024年3月5日".
    s.LongDateFormat = QStringLiteral("yyyy'年'M'月'd'日'");
    s.TimeAMString = QStringLiteral("上午");
    s.TimePMString = QStringLiteral("下午");
    s.ShortTimeFormat = QStringLiteral("H:mm");
    s.LongTimeFormat = QStringLiteral("H:mm:ss");
    // The index is the month number less one: March is at index 2.
    s.ShortMonthNames = {QStringLiteral("1月"), QStringLiteral("2月"), QStringLiteral("3月"), QStringLiteral("4月"),
                         QStringLiteral("5月"), QStringLiteral("6月"), QStringLiteral("7月"), QStringLiteral("8月"),
                         QStringLiteral("9月"), QStringLiteral("10月"), QStringLiteral("11月"), QStringLiteral("12月")};
    s.LongMonthNames = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
                        QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
                        QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    // Sunday is at index 0, so Wednesday is at 3; starting the list on Monday would shift each
    // name by a day.
    s.ShortDayNames = {QStringLiteral("周日"), QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"),
                       QStringLiteral("周四"), QStringLiteral("周五"), QStringLiteral("周六")};
    s.LongDayNames = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                      QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings TFormatSettings::English()
{
    TFormatSettings s;
    s.CurrencyString = QStringLiteral("$");
    s.CurrencyFormat = 0;
    // Number 0 puts a negative amount in parentheses: minus five is "($5.00)".
    s.NegCurrFormat = 0;
    s.ThousandSeparator = QLatin1Char(',');
    s.DecimalSeparator = QLatin1Char('.');
    s.CurrencyDecimals = 2;
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.ListSeparator = QLatin1Char(',');
    s.ShortDateFormat = QStringLiteral("M/d/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    s.TimeAMString = QStringLiteral("AM");
    s.TimePMString = QStringLiteral("PM");
    // AMPM switches to the twelve-hour clock and adds the matching text from above: 15:07 gives
    // "3:07 PM".
    s.ShortTimeFormat = QStringLiteral("h:mm AMPM");
    s.LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
    s.ShortMonthNames = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                         QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                         QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    s.LongMonthNames = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
                        QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
                        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    s.ShortDayNames = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                       QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    s.LongDayNames = {QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                      QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                      QStringLiteral("Saturday")};
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings &FormatSettings()
{
    // C++ runs this initialisation once even when threads race for it, but later writes through
    // the reference have no lock.
    static TFormatSettings settings = TFormatSettings::SimplifiedChinese();
    return settings;
}
