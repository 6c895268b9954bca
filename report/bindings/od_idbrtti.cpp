/*
 * Exposes fields, field definitions, data sets and parameters to report scripts. The constructor
 * registers enumerations, classes, members and events with the script and tags each method and
 * property with an id from one shared enum. Perform receives that id with the call, finds the
 * native object and forwards to it, converting arguments and results through Variant. Events run
 * the other way: an adapter gives native code a bound callback, passes its arguments to the script
 * handler and copies var parameters back. Bookmarks and option sets cross the border as text and
 * integers, which small helper functions convert.
 */
#include "od_idbrtti.h"

#include "DB_params.h"
#include "Streams.h"
#include "StringList.h"

// ---------------------------------------------------------------------------------------------
// Event adapters

std::any TodDatasetNotifyEvent::GetMethod()
{
    // The bound call is wrapped in TDataSetNotifyEvent before it goes into std::any, because
    // std::any gives its content back only under the exact type it was stored with. Storing the
    // bare result of Bind could leave the receiver unable to extract it. The other two adapters
    // follow the same pattern with their own event types.
    return std::any(TDataSetNotifyEvent(Bind(&TodDatasetNotifyEvent::DoEvent)));
}

void TodDatasetNotifyEvent::DoEvent(TDataSet *Dataset)
{
    // A plain notification has no var parameter, so nothing is read back after the handler has
    // run.
    InvokeHandler({ObjectArg(Dataset)});
}

std::any TodFilterRecordEvent::GetMethod()
{
    return std::any(TFilterRecordEvent(Bind(&TodFilterRecordEvent::DoEvent)));
}

// Accept goes in with the caller's value and is replaced only if the handler's parameter can be
// read back. If Accept arrives as true and the handler sets it to false, the caller sees false; if
// HandlerParam answers false, Accept stays true.
void TodFilterRecordEvent::DoEvent(TDataSet *DataSet, bool &Accept)
{
    InvokeHandler({ObjectArg(DataSet), Variant(Accept)});
    // The value passed above is a copy, so an assignment in the script cannot reach the C++
    // reference by itself. It has to be fetched after InvokeHandler returns.
    Variant Value;
    // Parameters are counted from 0 in the order of the argument list: 0 is the data set, 1 is
    // Accept. A change to that list must be matched here.
    if (HandlerParam(1, Value))
        Accept = Value.AsBoolean();
}

std::any TodFieldGetTextEvent::GetMethod()
{
    return std::any(TFieldGetTextEvent(Bind(&TodFieldGetTextEvent::DoEvent)));
}

// Only Text, parameter 1, is copied back. DisplayText is passed by value, so a handler that
// assigns to it changes nothing for the caller. Without a readable parameter, Text keeps what the
// caller put in it.
void TodFieldGetTextEvent::DoEvent(TField *Sender, QString &Text, bool DisplayText)
{
    InvokeHandler({ObjectArg(Sender), Variant(Text), Variant(DisplayText)});
    Variant Value;
    if (HandlerParam(1, Value))
        Text = Value.AsString();
}

namespace od_idbrtti {

namespace {

// One numbering for the members of all classes, since Perform has a single switch and sees only
// the id. The values follow position, from FldAsBoolean = 0 to FldValue = 8 and onwards.
// Registration and dispatch both use the names, so entries can be moved or inserted, but a new
// member needs an entry here, a registration in the constructor and a case in Perform.
enum : int {
    FldAsBoolean, FldAsCurrency, FldAsDateTime, FldAsFloat, FldAsInteger, FldAsString, FldAsVariant, FldSize, FldValue,
    FldDataType, FldDisplayName, FldDisplayText, FldIsNull, FldOldValue,
    FieldsItems,
    BlobLoadFromFile, BlobLoadFromStream, BlobSaveToFile, BlobSaveToStream,
    DefsAddFieldDef, DefsFind, DefsAdd, DefsClear, DefsUpdate, DefsItems,
    DsOpen, DsClose, DsFirst, DsLast, DsNext, DsPrior, DsCancel, DsDelete, DsPost, DsAppend, DsInsert, DsEdit,
    DsFieldByName, DsGetFieldNames, DsFindFirst, DsFindLast, DsFindNext, DsFindPrior, DsFreeBookmark, DsGetBookmark,
    DsGotoBookmark, DsLocate, DsIsEmpty, DsEnableControls, DsDisableControls, DsBof, DsEof, DsFieldCount, DsFieldDefs,
    DsFields, DsFilter, DsFiltered, DsFilterOptions, DsActive,
    PrmClear, PrmAsBoolean, PrmAsCurrency, PrmAsDateTime, PrmAsFloat, PrmAsInteger, PrmAsDate, PrmAsTime, PrmAsString,
    PrmBound, PrmText, PrmIsNull,
    PrmsParamByName, PrmsFindParam, PrmsItems,
};

// Bookmarks are marked so that a text that merely looks like one is still refused.
const QLatin1String BookmarkPrefix("bm:");

} // namespace

// Writes the bytes as hexadecimal digits behind the prefix, so that arbitrary bytes, zero
// included, survive as script text. The two bytes 01 AF become "bm:01af".
Variant BookmarkValue(const TBookmark &Bookmark)
{
    // An empty bookmark becomes an empty text without the prefix. BookmarkOf turns that back into
    // an empty bookmark, so the round trip holds for this case too.
    if (Bookmark.isEmpty())
        return Variant(QString());
    return Variant(BookmarkPrefix + QString::fromLatin1(Bookmark.toHex()));
}

// The reverse of BookmarkValue: "bm:01af" loses its three-character prefix and the rest is decoded
// to the bytes 01 AF. Unsuitable values do not raise an error here; they give an empty bookmark,
// and the data set decides what to do with it.
TBookmark BookmarkOf(const Variant &Value)
{
    // The argument may be a reference to a script variable, so it is resolved first and the type
    // test applies to the value itself.
    const Variant Plain = Value.Deref();
    if (!Plain.IsString())
        return {};
    const QString Text = Plain.AsString();
    // The comparison is case-sensitive, so "BM:01af" is refused just like a text with no prefix.
    if (!Text.startsWith(BookmarkPrefix))
        return {};
    return QByteArray::fromHex(Text.mid(BookmarkPrefix.size()).toLatin1());
}

// The options arrive as an integer with one bit per option, and the mask drops bits outside the
// two known ones before Locate sees them. An argument of 6 (binary 110) is cut to 2, leaving only
// the partial-key option. The key values are handed on unconverted.
bool LocateFor(TDataSet &DataSet, const QString &KeyFields, const Variant &KeyValues, const Variant &Options)
{
    const TLocateOptions Flags = static_cast<TLocateOptions>(Options.AsInteger()) & (loCaseInsensitive | loPartialKey);
    return DataSet.Locate(KeyFields, KeyValues, Flags);
}

bool IsEmptyFor(const TDataSet &DataSet)
{
    return DataSet.IsEmpty();
}

// The order of registration matters: a class comes after the ancestor it names, and types come
// before the signatures and properties that use them. TNumericField therefore precedes
// TIntegerField, which precedes TSmallintField. The base names used here, such as TComponent,
// TPersistent and TStream, have to be registered by an earlier module.
TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = AScript;
    // The names must stay in the order of the native TFieldType, because ordinals cross as plain
    // integers: DataType is returned as an int, and the type given to TFieldDefs.Add is cast
    // straight back. Counted from 0, ftInteger is 3; a name inserted before it would shift it and
    // each later one.
    S->AddEnum(QStringLiteral("TFieldType"),
               QStringLiteral("ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, "
                              "ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, "
                              "ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, "
                              "ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, "
                              "ftTimeStamp, ftFMTBcd"));
    S->AddEnum(QStringLiteral("TBlobStreamMode"), QStringLiteral("bmRead, bmWrite, bmReadWrite"));
    // Set members stand for bits in the order listed, the first being bit 0. The masks in
    // LocateFor and in the FilterOptions case rely on the same order.
    S->AddEnumSet(QStringLiteral("TLocateOptions"), QStringLiteral("loCaseInsensitive, loPartialKey"));
    S->AddEnumSet(QStringLiteral("TFilterOptions"), QStringLiteral("foCaseInsensitive, foNoPartialCompare"));
    S->AddEnum(QStringLiteral("TParamType"), QStringLiteral("ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult"));

    const QString Bool = QStringLiteral("Boolean");
    const QString Int = QStringLiteral("Integer");
    const QString Str = QStringLiteral("String");
    const QString Var = QStringLiteral("Variant");
    // C holds the class that the following Prop, Method and Event lines add to, and it is
    // reassigned at the next class with members. A line moved past such an assignment would attach
    // its member to a different class.
    TodClassVariable *C = Class(TField::StaticClassInfo(), QStringLiteral("TComponent"));
    Prop(C, QStringLiteral("AsBoolean"), Bool, FldAsBoolean, true);
    Prop(C, QStringLiteral("AsCurrency"), QStringLiteral("Currency"), FldAsCurrency, true);
    Prop(C, QStringLiteral("AsDateTime"), QStringLiteral("TDateTime"), FldAsDateTime, true);
    Prop(C, QStringLiteral("AsFloat"), QStringLiteral("Double"), FldAsFloat, true);
    Prop(C, QStringLiteral("AsInteger"), Int, FldAsInteger, true);
    Prop(C, QStringLiteral("AsString"), Str, FldAsString, true);
    Prop(C, QStringLiteral("AsVariant"), Var, FldAsVariant, true);
    Prop(C, QStringLiteral("Size"), Int, FldSize, true);
    Prop(C, QStringLiteral("Value"), Var, FldValue, true);
    // The last argument says whether scripts may assign the property. It is false for this and the
    // next four, whose cases in Perform do not look at IsSet: if it were changed to true without
    // adding a write branch, an assignment would be answered as a read and the value lost.
    Prop(C, QStringLiteral("DataType"), QStringLiteral("TFieldType"), FldDataType, false);
    Prop(C, QStringLiteral("DisplayName"), Str, FldDisplayName, false);
    Prop(C, QStringLiteral("DisplayText"), Str, FldDisplayText, false);
    Prop(C, QStringLiteral("IsNull"), Bool, FldIsNull, false);
    Prop(C, QStringLiteral("OldValue"), Var, FldOldValue, false);
    // Events carry an adapter factory in place of an id, so they do not pass through Perform. The
    // adapter type has to match the signature of the native event.
    Event(C, QStringLiteral("OnGetText"), &CreateEventAdapter<TodFieldGetTextEvent>);

    C = Class(TFields::StaticClassInfo(), QStringLiteral("TObject"));
    IndexProp(C, QStringLiteral("Fields"), Int, QStringLiteral("TField"), FieldsItems, true, true);

    const QString Field = QStringLiteral("TField");
    // The typed fields add no members here and are registered for their name and ancestor. A
    // script holding a TSmallintField reaches AsInteger through TIntegerField, TNumericField and
    // TField, and the call then arrives in Perform under the TField id.
    Class(TStringField::StaticClassInfo(), Field);
    Class(TNumericField::StaticClassInfo(), Field);
    Class(TIntegerField::StaticClassInfo(), QStringLiteral("TNumericField"));
    Class(TSmallintField::StaticClassInfo(), QStringLiteral("TIntegerField"));
    Class(TWordField::StaticClassInfo(), QStringLiteral("TIntegerField"));
    Class(TAutoIncField::StaticClassInfo(), QStringLiteral("TIntegerField"));
    Class(TFloatField::StaticClassInfo(), QStringLiteral("TNumericField"));
    Class(TCurrencyField::StaticClassInfo(), QStringLiteral("TFloatField"));
    Class(TBooleanField::StaticClassInfo(), Field);
    Class(TDateTimeField::StaticClassInfo(), Field);
    Class(TDateField::StaticClassInfo(), QStringLiteral("TDateTimeField"));
    Class(TTimeField::StaticClassInfo(), QStringLiteral("TDateTimeField"));
    Class(TBinaryField::StaticClassInfo(), Field);
    Class(TBytesField::StaticClassInfo(), QStringLiteral("TBinaryField"));
    Class(TVarBytesField::StaticClassInfo(), QStringLiteral("TBinaryField"));
    Class(TBCDField::StaticClassInfo(), QStringLiteral("TNumericField"));
    // The result is kept this time because blob fields have methods of their own. TMemoField and
    // TGraphicField, registered below with TBlobField as ancestor, share them.
    C = Class(TBlobField::StaticClassInfo(), Field);
    Method(C, QStringLiteral("procedure LoadFromFile(const FileName: String)"), BlobLoadFromFile);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), BlobLoadFromStream);
    Method(C, QStringLiteral("procedure SaveToFile(const FileName: String)"), BlobSaveToFile);
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), BlobSaveToStream);
    Class(TMemoField::StaticClassInfo(), QStringLiteral("TBlobField"));
    Class(TGraphicField::StaticClassInfo(), QStringLiteral("TBlobField"));
    // Registered ahead of TFieldDefs, whose functions and Items property name it as their result
    // type.
    Class(TFieldDef::StaticClassInfo(), QStringLiteral("TPersistent"));
    C = Class(TFieldDefs::StaticClassInfo(), QStringLiteral("TObject"));
    Method(C, QStringLiteral("function AddFieldDef: TFieldDef"), DefsAddFieldDef);
    Method(C, QStringLiteral("function Find(const Name: string): TFieldDef"), DefsFind);
    Method(C, QStringLiteral("procedure Add(const Name: string; DataType: TFieldType; Size: Word; Required: Boolean)"), DefsAdd);
    Method(C, QStringLiteral("procedure Clear"), DefsClear);
    Method(C, QStringLiteral("procedure Update"), DefsUpdate);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TFieldDef"), DefsItems, true, true);
    Class(TDataSource::StaticClassInfo(), QStringLiteral("TComponent"));
    // A script bookmark is an ordinary variant, which lets the text made by BookmarkValue pass
    // through unchanged. The name must exist before the three bookmark methods below mention it.
    S->AddType(QStringLiteral("TBookmark"), fvtVariant);

    C = Class(TDataSet::StaticClassInfo(), QStringLiteral("TComponent"));
    Method(C, QStringLiteral("procedure Open"), DsOpen);
    Method(C, QStringLiteral("procedure Close"), DsClose);
    Method(C, QStringLiteral("procedure First"), DsFirst);
    Method(C, QStringLiteral("procedure Last"), DsLast);
    Method(C, QStringLiteral("procedure Next"), DsNext);
    Method(C, QStringLiteral("procedure Prior"), DsPrior);
    Method(C, QStringLiteral("procedure Cancel"), DsCancel);
    Method(C, QStringLiteral("procedure Delete"), DsDelete);
    Method(C, QStringLiteral("procedure Post"), DsPost);
    Method(C, QStringLiteral("procedure Append"), DsAppend);
    Method(C, QStringLiteral("procedure Insert"), DsInsert);
    Method(C, QStringLiteral("procedure Edit"), DsEdit);
    Method(C, QStringLiteral("function FieldByName(const FieldName: string): TField"), DsFieldByName);
    Method(C, QStringLiteral("procedure GetFieldNames(List: TStrings)"), DsGetFieldNames);
    Method(C, QStringLiteral("function FindFirst: Boolean"), DsFindFirst);
    Method(C, QStringLiteral("function FindLast: Boolean"), DsFindLast);
    Method(C, QStringLiteral("function FindNext: Boolean"), DsFindNext);
    Method(C, QStringLiteral("function FindPrior: Boolean"), DsFindPrior);
    Method(C, QStringLiteral("procedure FreeBookmark(Bookmark: TBookmark)"), DsFreeBookmark);
    Method(C, QStringLiteral("function GetBookmark: TBookmark"), DsGetBookmark);
    Method(C, QStringLiteral("procedure GotoBookmark(Bookmark: TBookmark)"), DsGotoBookmark);
    // Perform fetches arguments by position, so the order in this text is binding: 0 is KeyFields,
    // 1 is KeyValues, 2 is Options. The same holds for each signature registered here.
    Method(C, QStringLiteral("function Locate(const KeyFields: string; const KeyValues: Variant;Options: TLocateOptions): Boolean"),
           DsLocate);
    Method(C, QStringLiteral("function IsEmpty: Boolean"), DsIsEmpty);
    Method(C, QStringLiteral("procedure EnableControls"), DsEnableControls);
    Method(C, QStringLiteral("procedure DisableControls"), DsDisableControls);
    Prop(C, QStringLiteral("Bof"), Bool, DsBof, false);
    Prop(C, QStringLiteral("Eof"), Bool, DsEof, false);
    Prop(C, QStringLiteral("FieldCount"), Int, DsFieldCount, false);
    Prop(C, QStringLiteral("FieldDefs"), QStringLiteral("TFieldDefs"), DsFieldDefs, false);
    Prop(C, QStringLiteral("Fields"), QStringLiteral("TFields"), DsFields, false);
    Prop(C, QStringLiteral("Filter"), QStringLiteral("string"), DsFilter, true);
    Prop(C, QStringLiteral("Filtered"), Bool, DsFiltered, true);
    Prop(C, QStringLiteral("FilterOptions"), QStringLiteral("TFilterOptions"), DsFilterOptions, true);
    Prop(C, QStringLiteral("Active"), Bool, DsActive, true);
    // The events that pass nothing but the data set share one adapter type. A name belongs in this
    // list only if its native event has that signature; OnFilterRecord also has the var parameter
    // Accept and therefore gets its own adapter.
    static const char *const NotifyEvents[] = {"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose", "BeforeInsert",
                                               "AfterInsert", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                                               "BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete", "BeforeScroll",
                                               "AfterScroll", "OnCalcFields"};
    for (const char *Name : NotifyEvents)
        Event(C, QString::fromLatin1(Name), &CreateEventAdapter<TodDatasetNotifyEvent>);
    Event(C, QStringLiteral("OnFilterRecord"), &CreateEventAdapter<TodFilterRecordEvent>);
    Event(C, QStringLiteral("OnNewRecord"), &CreateEventAdapter<TodDatasetNotifyEvent>);

    C = Class(TParam::StaticClassInfo(), QStringLiteral("TPersistent"));
    Method(C, QStringLiteral("procedure Clear"), PrmClear);
    Prop(C, QStringLiteral("AsBoolean"), Bool, PrmAsBoolean, true);
    Prop(C, QStringLiteral("AsCurrency"), QStringLiteral("Currency"), PrmAsCurrency, true);
    Prop(C, QStringLiteral("AsDateTime"), QStringLiteral("TDateTime"), PrmAsDateTime, true);
    Prop(C, QStringLiteral("AsFloat"), QStringLiteral("Double"), PrmAsFloat, true);
    Prop(C, QStringLiteral("AsInteger"), Int, PrmAsInteger, true);
    // AsDate and AsTime have ids of their own because writing them calls different setters;
    // reading them gives the same result as AsDateTime.
    Prop(C, QStringLiteral("AsDate"), QStringLiteral("TDate"), PrmAsDate, true);
    Prop(C, QStringLiteral("AsTime"), QStringLiteral("TTime"), PrmAsTime, true);
    Prop(C, QStringLiteral("AsString"), Str, PrmAsString, true);
    Prop(C, QStringLiteral("Bound"), Bool, PrmBound, true);
    Prop(C, QStringLiteral("Text"), Str, PrmText, true);
    Prop(C, QStringLiteral("IsNull"), Bool, PrmIsNull, false);
    C = Class(TParams::StaticClassInfo(), QStringLiteral("TPersistent"));
    Method(C, QStringLiteral("function ParamByName(const Value: string): TParam"), PrmsParamByName);
    Method(C, QStringLiteral("function FindParam(const Value: string): TParam"), PrmsFindParam);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TParam"), PrmsItems, true, true);
}

// Self yields the native object of the call as the class a case names, and Call.Arg yields the
// arguments by position. Cases for procedures answer Variant(0) as a placeholder, since there is
// no result to give. Nothing is caught here, so an exception from a field, data set or parameter
// passes on to the caller.
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    // A read answers the property; a write passes the value on and answers 0.
#define QVX_RW(Class, Getter, Setter, Conv)                                                        \
    if (Call.IsSet) {                                                                              \
        Self<Class>(Call).Setter(Call.Value().Conv());                                             \
        return Variant(0);                                                                         \
    }                                                                                              \
    return Variant(Self<Class>(Call).Getter())

    switch (Id) {
    // ---- TField
    case FldAsBoolean:
        // The macro returns on both its paths, so these cases need no break and cannot fall
        // through into the next one.
        QVX_RW(TField, AsBoolean, SetAsBoolean, AsBoolean);
    case FldAsCurrency:
        QVX_RW(TField, AsCurrency, SetAsCurrency, AsCurrency);
    case FldAsDateTime:
        // Written out instead of using the macro, because the read must go through FromDate. The
        // plain Variant constructor would give the script a number instead of a date.
        if (Call.IsSet) {
            Self<TField>(Call).SetAsDateTime(Call.Value().AsDateTime());
            return Variant(0);
        }
        return Variant::FromDate(Self<TField>(Call).AsDateTime());
    case FldAsFloat:
        // The last macro argument names the conversion on the incoming Variant, not a method of
        // the field: the value is read with AsDouble and then passed to SetAsFloat.
        QVX_RW(TField, AsFloat, SetAsFloat, AsDouble);
    case FldAsInteger:
        QVX_RW(TField, AsInteger, SetAsInteger, AsInteger);
    case FldAsString:
        QVX_RW(TField, AsString, SetAsString, AsString);
    case FldAsVariant:
    // Value and AsVariant are two script names for the same access. The Variant goes in and out as
    // it is, without conversion to a fixed type.
    case FldValue:
        if (Call.IsSet) {
            Self<TField>(Call).SetAsVariant(Call.Value());
            return Variant(0);
        }
        return Self<TField>(Call).AsVariant();
    case FldSize:
        QVX_RW(TField, Size, SetSize, AsInteger);
    case FldDataType:
        return Variant(static_cast<int>(Self<TField>(Call).DataType()));
    case FldDisplayName:
        return Variant(Self<TField>(Call).DisplayName());
    case FldDisplayText:
        return Variant(Self<TField>(Call).DisplayText());
    case FldIsNull:
        return Variant(Self<TField>(Call).IsNull());
    case FldOldValue:
        return Self<TField>(Call).OldValue();
    case FieldsItems: {
        auto &Fields = Self<TFields>(Call);
        const int Index = Call.Arg(0).AsInteger();
        // The index is checked before the list is touched. With three fields, 0 to 2 pass, while
        // -1 and 3 raise EListError; with no fields, each index is refused.
        if (Index < 0 || Index >= Fields.Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return Variant::FromObject(Fields.Fields(Index));
    }
    case BlobLoadFromFile:
        Self<TBlobField>(Call).LoadFromFile(Call.Arg(0).AsString());
        return Variant(0);
    case BlobLoadFromStream:
        // The argument must be a script stream object. The field itself works on the device inside
        // it, so reading starts from the state that device is in.
        Self<TBlobField>(Call).LoadFromStream(RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case BlobSaveToFile:
        Self<TBlobField>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);
    case BlobSaveToStream:
        Self<TBlobField>(Call).SaveToStream(RefArg<TStream>(Call, 0).Device());
        return Variant(0);

    // ---- field definitions
    case DefsAddFieldDef:
        return Variant::FromObject(Self<TFieldDefs>(Call).AddFieldDef());
    case DefsFind:
        return Variant::FromObject(Self<TFieldDefs>(Call).Find(Call.Arg(0).AsString()));
    case DefsAdd:
        Self<TFieldDefs>(Call).Add(Call.Arg(0).AsString(), static_cast<TFieldType>(Call.Arg(1).AsInteger()), Call.Arg(2).AsInteger(),
                                   Call.Arg(3).AsBoolean());
        return Variant(0);
    case DefsClear:
        Self<TFieldDefs>(Call).Clear();
        return Variant(0);
    case DefsUpdate:
        Self<TFieldDefs>(Call).Update();
        return Variant(0);
    case DefsItems: {
        auto &Defs = Self<TFieldDefs>(Call);
        const int Index = Call.Arg(0).AsInteger();
        // Same rule as for field lists: with five definitions, 0 to 4 are valid and 5 raises the
        // error with that number in its text.
        if (Index < 0 || Index >= Defs.Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return Variant::FromObject(Defs.Items(Index));
    }

    // ---- TDataSet
    case DsOpen:
        Self<TDataSet>(Call).Open();
        return Variant(0);
    case DsClose:
        Self<TDataSet>(Call).Close();
        return Variant(0);
    case DsFirst:
        Self<TDataSet>(Call).First();
        return Variant(0);
    case DsLast:
        Self<TDataSet>(Call).Last();
        return Variant(0);
    case DsNext:
        Self<TDataSet>(Call).Next();
        return Variant(0);
    case DsPrior:
        Self<TDataSet>(Call).Prior();
        return Variant(0);
    case DsCancel:
        Self<TDataSet>(Call).Cancel();
        return Variant(0);
    case DsDelete:
        Self<TDataSet>(Call).Delete();
        return Variant(0);
    case DsPost:
        Self<TDataSet>(Call).Post();
        return Variant(0);
    case DsAppend:
        Self<TDataSet>(Call).Append();
        return Variant(0);
    case DsInsert:
        Self<TDataSet>(Call).Insert();
        return Variant(0);
    case DsEdit:
        Self<TDataSet>(Call).Edit();
        return Variant(0);
    case DsFieldByName:
        return Variant::FromObject(Self<TDataSet>(Call).FieldByName(Call.Arg(0).AsString()));
    case DsGetFieldNames:
        // The list is passed by reference, so the names go to the script's own TStrings object and
        // there is no result to return.
        Self<TDataSet>(Call).GetFieldNames(RefArg<TStrings>(Call, 0));
        return Variant(0);
    case DsFindFirst:
        return Variant(Self<TDataSet>(Call).FindFirst());
    case DsFindLast:
        return Variant(Self<TDataSet>(Call).FindLast());
    case DsFindNext:
        return Variant(Self<TDataSet>(Call).FindNext());
    case DsFindPrior:
        return Variant(Self<TDataSet>(Call).FindPrior());
    // Self is still called although its result is unused, so the target of the call goes through
    // the same conversion to TDataSet as in the neighbouring cases.
    case DsFreeBookmark:
        // The bookmark is a value: nothing to release, however often it is freed.
        Self<TDataSet>(Call);
        return Variant(0);
    case DsGetBookmark:
        return BookmarkValue(Self<TDataSet>(Call).GetBookmark());
    case DsGotoBookmark:
        // BookmarkOf answers an empty bookmark for a value without the prefix, so refusing it is
        // left to GotoBookmark.
        Self<TDataSet>(Call).GotoBookmark(BookmarkOf(Call.Arg(0)));
        return Variant(0);
    case DsLocate:
        return Variant(LocateFor(Self<TDataSet>(Call), Call.Arg(0).AsString(), Call.Arg(1), Call.Arg(2)));
    case DsIsEmpty:
        return Variant(IsEmptyFor(Self<TDataSet>(Call)));
    case DsEnableControls:
        Self<TDataSet>(Call).EnableControls();
        return Variant(0);
    case DsDisableControls:
        Self<TDataSet>(Call).DisableControls();
        return Variant(0);
    case DsBof:
        return Variant(Self<TDataSet>(Call).Bof());
    case DsEof:
        return Variant(Self<TDataSet>(Call).Eof());
    case DsFieldCount:
        return Variant(Self<TDataSet>(Call).FieldCount());
    case DsFieldDefs:
        // The data set returns a reference, and its address is wrapped, so the script works on
        // that very object and not on a copy: Clear or Add called on it changes the definitions
        // the data set handed out. Fields below works the same way.
        return Variant::FromObject(&Self<TDataSet>(Call).FieldDefs());
    case DsFields:
        return Variant::FromObject(&Self<TDataSet>(Call).Fields());
    case DsFilter:
        QVX_RW(TDataSet, Filter, SetFilter, AsString);
    case DsFiltered:
        QVX_RW(TDataSet, Filtered, SetFiltered, AsBoolean);
    case DsFilterOptions:
        // The option set needs casts in both directions, so the macro does not fit. Bits other
        // than the two known options are dropped on writing: with those at bits 0 and 1, a value
        // of 5 is stored as 1.
        if (Call.IsSet) {
            Self<TDataSet>(Call).SetFilterOptions(static_cast<TFilterOptions>(Call.Value().AsInteger())
                                                 & (foCaseInsensitive | foNoPartialCompare));
            return Variant(0);
        }
        return Variant(static_cast<int>(Self<TDataSet>(Call).FilterOptions()));
    case DsActive:
        QVX_RW(TDataSet, Active, SetActive, AsBoolean);

    // ---- parameters
    case PrmClear:
        Self<TParam>(Call).Clear();
        return Variant(0);
    case PrmAsBoolean:
        QVX_RW(TParam, AsBoolean, SetAsBoolean, AsBoolean);
    case PrmAsCurrency:
        QVX_RW(TParam, AsCurrency, SetAsCurrency, AsCurrency);
    // Three ids share this block. A read gives the full AsDateTime whichever name the script used,
    // so AsDate does not cut off the time part here; only a write tells the three apart.
    case PrmAsDateTime:
    case PrmAsDate:
    case PrmAsTime: {
        auto &Param = Self<TParam>(Call);
        if (!Call.IsSet)
            return Variant::FromDate(Param.AsDateTime());
        // Converted once as a date and time for all three names; the chosen setter then decides
        // how the number is taken.
        const double Value = Call.Value().AsDateTime();
        if (Id == PrmAsDate)
            Param.SetAsDate(Value);
        else if (Id == PrmAsTime)
            Param.SetAsTime(Value);
        else
            Param.SetAsDateTime(Value);
        return Variant(0);
    }
    case PrmAsFloat:
        QVX_RW(TParam, AsFloat, SetAsFloat, AsDouble);
    case PrmAsInteger:
        QVX_RW(TParam, AsInteger, SetAsInteger, AsInteger);
    case PrmAsString:
        QVX_RW(TParam, AsString, SetAsString, AsString);
    case PrmBound:
        QVX_RW(TParam, Bound, SetBound, AsBoolean);
    case PrmText:
        QVX_RW(TParam, Text, SetText, AsString);
    case PrmIsNull:
        return Variant(Self<TParam>(Call).IsNull());
    case PrmsParamByName:
        return Variant::FromObject(Self<TParams>(Call).ParamByName(Call.Arg(0).AsString()));
    case PrmsFindParam:
        return Variant::FromObject(Self<TParams>(Call).FindParam(Call.Arg(0).AsString()));
    case PrmsItems: {
        auto &Params = Self<TParams>(Call);
        const int Index = Call.Arg(0).AsInteger();
        // The upper bound is exclusive, so a parameter list with one entry accepts index 0 alone.
        if (Index < 0 || Index >= Params.Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return Variant::FromObject(Params.Items(Index));
    }
    // Reached only by an id without a case. A member registered in the constructor but forgotten
    // here would quietly answer 0 instead of raising an error.
    default:
        return Variant(0);
    }
#undef QVX_RW
}

} // namespace od_idbrtti

