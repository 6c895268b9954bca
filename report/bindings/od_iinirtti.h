#pragma once
// Binding of the ini files: the typed reads and writes of TCustomIniFile, the section and key
// operations of the memory-based and file-based ini files, string lists kept in a section
// ("Items" + index, then "Count") and whole files to and from streams. The seventh module.
#include "od_ibindingModule.h"

class TCustomIniFile;
class TStrings;

namespace od_iinirtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

// The string-list layout in a section. ReadTStrings reads no more lines than the section has
// keys, whatever its "Count" says.
void WriteTStrings(TCustomIniFile &Ini, const QString &Section, const TStrings &Value, bool IsClear);
void ReadTStrings(TCustomIniFile &Ini, const QString &Section, TStrings &Value, bool IsClear);

} // namespace od_iinirtti

