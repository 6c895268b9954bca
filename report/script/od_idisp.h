#pragma once
// Members of automation objects, bound by name when the script runs. This platform has no
// automation (no late-bound component model), so no script value ever holds an automation
// object; a member made anyway (from the intermediate code of another system) raises the
// automation error of an unsupported call on every use.
#include "od_iinterpreter_helpers.h"

#include <cstdint>

// The result code of a call that the object does not support.
constexpr std::uint32_t odOleNotImplemented = 0x80004001u;

class TodOLEHelper : public TodCustomHelper
{
public:
    // One Variant parameter per argument of the call.
    TodOLEHelper(const QString &AName, int ArgCount);

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;
};

// The text of a failed automation call: "OLE error " + the code as 8 hexadecimal digits + ": "
// + the member + ": " + the system's message, then each detail the object supplied, on a line
// of its own: "Source        ::  ", "Description ::  ", "Help File     ::  ".
QString OleErrorText(std::uint32_t Code, const QString &Member, const QString &SysMessage, const QString &Source = QString(),
                     const QString &Description = QString(), const QString &HelpFile = QString());
