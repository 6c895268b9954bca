#pragma once
// Binding of the basic classes: objects, persistent objects, collections, lists, string lists,
// streams and components, with the file-mode and seek-origin constants. The second module of
// every script, so every later module may name these classes as ancestors.
#include "od_ibindingModule.h"

namespace od_iclassesrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

// The members of a string list, shared with the wide string lists of the report-class module.
enum TStringsMember : int {
    StrAdd = 100, StrAddObject, StrClear, StrDelete, StrIndexOf, StrIndexOfName, StrIndexOfObject, StrInsert,
    StrInsertObject, StrLoadFromFile, StrLoadFromStream, StrSaveToFile, StrMove, StrSaveToStream, StrCommaText,
    StrCount, StrNames, StrObjects, StrValues, StrStrings, StrText, StrLast = StrText
};
Variant PerformStrings(int Id, const TodBindingModule::TodCall &Call);

// The class every script registers for TObject: the root the platform's classes descend from
// in scripts (the reflection registry's own root is TPersistent).
const TClassInfo &TObjectClassInfo();

// Frees an object for a script: what the script made, or a template object while its report is
// not busy; anything else belongs to the host and raises a script error.
void FreeForScript(TodScriptObjects &Made, TPersistent &Object);

} // namespace od_iclassesrtti

