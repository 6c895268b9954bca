#pragma once
// The run-time library's locale settings: separators, date and time formats, month and day
// names. One process-wide instance, FormatSettings(), is used by every formatting and parsing
// function that is not given settings explicitly; it starts with the values of a Simplified
// Chinese system.
#include <QChar>
#include <QString>

#include <array>

struct TFormatSettings
{
    QString CurrencyString;
    int CurrencyFormat = 0;     // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;      // 0 .. 15 as the platform numbers them
    QChar ThousandSeparator;
    QChar DecimalSeparator;
    int CurrencyDecimals = 2;
    QChar DateSeparator;
    QChar TimeSeparator;
    QChar ListSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;     // Sunday first
    std::array<QString, 7> LongDayNames;      // Sunday first
    int TwoDigitYearCenturyWindow = 50;

    // A Simplified Chinese system: "." and ",", "yyyy/M/d", "H:mm:ss", "上午"/"下午", month
    // names "一月" .. "十二月", day names "星期日" .. "星期六".
    static TFormatSettings SimplifiedChinese();
    // The neutral settings of an English system ("M/d/yyyy", "h:mm:ss AMPM", English names).
    static TFormatSettings English();
};

// The process-wide settings (created on first use).
TFormatSettings &FormatSettings();
