#pragma once
// The platform's own error texts. The platform raises them in English, as its run-time library
// words them; the user reads them in the language of the program's string tables. Each text has
// a resource key; the arguments of a text ("'abc' is not a valid floating point value") carry
// over into the translation, which names them %1, %2, ... in its own order.
#include <QString>

#include <functional>

// The text of a resource key in the current language, or an empty text when the tables have none.
using TSysTextLookup = std::function<QString(const QString &Key)>;

// Installed once by whoever owns the string tables; the language is process-wide, as the tables.
void SetSysTextLookup(TSysTextLookup Lookup);

// Message in the current language when it is one of the platform's texts and the tables
// translate it; otherwise Message unchanged. A message that only begins with such a text (a
// reader adds where it failed) is translated in its first part; one that names what failed
// first and the text after a colon ("Memo1: Stream read error") is translated after the colon;
// each line of a message of several lines (a list of errors) is translated by itself.
QString LocalizeSysMessage(const QString &Message);

// The resource keys of the platform's texts, for the tests that check the tables hold them all.
QStringList SysMessageKeys();
