/*
 * Gives an automation member its parameter list but refuses each read and write with an EOleError,
 * whose text OleErrorText puts together.
 */
#include "od_idisp.h"

#include "Exceptions.h"

// A zero ArgCount leaves the member without parameters.
TodOLEHelper::TodOLEHelper(const QString &AName, int ArgCount)
    : TodCustomHelper(AName, fvtVariant, QString())
{
    for (int i = 0; i < ArgCount; ++i)
        AddParam(std::make_unique<TodParamItem>(QString(), fvtVariant, QString(), false, false));
}

Variant TodOLEHelper::ReadValue()
{
    throw EOleError(OleErrorText(odOleNotImplemented, FName, QStringLiteral("Not implemented")));
}

void TodOLEHelper::WriteValue(const Variant &)
{
    throw EOleError(OleErrorText(odOleNotImplemented, FName, QStringLiteral("Not implemented")));
}

// The code is padded to eight upper-case digits, so 5 gives 00000005. For a member Foo, ReadValue
// raises "OLE error 80004001: Foo: Not implemented". Empty details add no line.
QString OleErrorText(std::uint32_t Code, const QString &Member, const QString &SysMessage, const QString &Source,
                     const QString &Description, const QString &HelpFile)
{
    QString Result = QStringLiteral("OLE error ") + QString::number(Code, 16).toUpper().rightJustified(8, QLatin1Char('0'))
                     + QStringLiteral(": ") + Member + QStringLiteral(": ") + SysMessage;
    if (!Source.isEmpty())
        Result += QStringLiteral("\r\nSource        ::  ") + Source;
    if (!Description.isEmpty())
        Result += QStringLiteral("\r\nDescription ::  ") + Description;
    if (!HelpFile.isEmpty())
        Result += QStringLiteral("\r\nHelp File     ::  ") + HelpFile;
    return Result;
}
