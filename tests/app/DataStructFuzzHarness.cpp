/*
 * Turns one input into a pass or a failure: the bytes are parsed under limits, printed in both
 * layouts and parsed again, and an object is then imported as tables whose written JSON must read
 * back with as many rows.
 */
#include "DataStructFuzzHarness.h"

#include "DBJsonHelper.h"
#include "Json.h"

#include <QByteArray>

bool FuzzDataStruct(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    // Tighter than the defaults, so one input stays within the fuzzer's memory and time.
    TJsonLimits limits;
    limits.MaxDepth = 200;
    limits.MaxValues = 200000;
    TJsonValue root;
    TJsonError error;
    // Refused input passes if the parser says why and where, with line and column counted from 1.
    if (!JsonParseUtf8(bytes, root, &error, limits))
        return !error.Message.isEmpty() && error.Line >= 1 && error.Column >= 1;
    for (const bool pretty : {false, true}) {
        const QString printed = root.ToJson(pretty);
        TJsonValue again;
        if (!JsonParse(printed, again, nullptr, limits) || again.ToJson() != root.ToJson())
            return false;
    }
    if (!root.IsObject())
        return true;
    TImportErrors errors;
    const std::unique_ptr<TCDSList> tables = TTableJSon::MultiCDSFromJson(root, QString(), QString(), &errors);
    for (int i = 0; i < tables->Count(); ++i) {
        TMyClientDataSet &table = *tables->ClientDataSets(i);
        // A table that is not open has no rows to write, so it is passed over.
        if (!table.Active())
            continue;
        const QString written = TTableJSon::JSonFromDataSet(table);
        TMyClientDataSet back;
        if (TTableJSon::CDSFromJson(back, written, QString(), QString()) != jrDone || back.RecordCount() != table.RecordCount())
            return false;
    }
    return true;
}
