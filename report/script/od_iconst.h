#pragma once
// The script engine's seventeen message texts, named by their keys in the report's resource
// table. They start as the built-in Simplified-Chinese texts of that table. The script core
// cannot see the resource table: the model's UpdateODResources (resource table unit) calls
// SetScriptMessageText for every key in ScriptMessageKeys() whenever a string table is loaded.
#include <QString>
#include <QStringList>

struct TodMessageTexts
{
    QString SLangNotFound;      // formatted with the language name
    QString SInvalidLanguage;
    QString SIdRedeclared;      // followed by the name in single quotes
    QString SUnknownType;
    QString SIncompatibleTypes;
    QString SIdUndeclared;
    QString SClassRequired;
    QString SIndexRequired;
    QString SStringError;
    QString SClassError;        // formatted with the class name
    QString SArrayRequired;
    QString SVarRequired;
    QString SNotEnoughParams;
    QString STooManyParams;
    QString SLeftCantAssigned;
    QString SForError;
    QString SEventError;
};

// The current texts (process-wide, used from the user-interface thread only).
const TodMessageTexts &odMessages();
// The seventeen keys, in the order the resource table updates them.
QStringList ScriptMessageKeys();
// Replaces the text of one key; false for a key that is not one of the seventeen.
bool SetScriptMessageText(const QString &Key, const QString &Text);
// Back to the built-in texts.
void ResetScriptMessageTexts();
// "%s" (the only placeholder the texts use) filled with Arg.
QString FormatScriptMessage(const QString &Text, const QString &Arg);
