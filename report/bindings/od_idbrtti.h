#pragma once
// Binding of the data-access classes: fields and their typed classes, field lists and
// definitions, data sources, data sets, parameters, the field-type enumeration and the option
// sets, with the event adapters of data-set notifications, record filtering and field display
// text. The thirteenth module.
//
// Bookmarks travel in scripts as the platform's own bookmark value (a text holding its bytes):
// a stale or forged one makes GotoBookmark raise "Record not found"; FreeBookmark has nothing
// to release and may be called any number of times.
#include "DB.h"
#include "od_ibindingModule.h"
#include "od_ievents.h"

// DataSet.
class TodDatasetNotifyEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TDataSet *Dataset);
};

// DataSet, var Accept.
class TodFilterRecordEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TDataSet *DataSet, bool &Accept);
};

// Sender, var Text, DisplayText.
class TodFieldGetTextEvent : public TodCustomEvent
{
public:
    using TodCustomEvent::TodCustomEvent;
    std::any GetMethod() override;
    void DoEvent(TField *Sender, QString &Text, bool DisplayText);
};

namespace od_idbrtti {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);

protected:
    Variant Perform(int Id, const TodCall &Call) override;
};

// The platform bookmark as a script value, and back (an empty bookmark for anything else).
Variant BookmarkValue(const TBookmark &Bookmark);
TBookmark BookmarkOf(const Variant &Value);
// Locate with the options as the script passes them (bit 0 case-insensitive, bit 1 partial).
bool LocateFor(TDataSet &DataSet, const QString &KeyFields, const Variant &KeyValues, const Variant &Options);
// Whether the data set holds no record.
bool IsEmptyFor(const TDataSet &DataSet);

} // namespace od_idbrtti

