/*
 * Lets the report engine read records from a platform data set. SetDataSet and SetDataSource
 * choose the source, UpdateActive caches it in FActive, and Initialize hooks the source's open and
 * close events. The first move or value read then opens the source through OpenIfNeeded, and
 * AfterOpenHook builds the field map in which values, texts and BLOBs are looked up. That map
 * holds pointers to the source's fields, so it is cleared when the source closes or dies. Finalize
 * puts the cursor back if a bookmark was taken, closes the source if asked and takes the hooks
 * out.
 */
#include "qvxDBSet.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "qvxUnicodeUtils.h"
#include "qvxUtils.h"

#include <QBuffer>

namespace {

// "dbNotConn" with the adapter's name in its one placeholder.
QString dbsetNotConnectedText(const QString &name)
{
    QString text = qvxResourceText(QStringLiteral("dbNotConn"));
    // Only the first placeholder is replaced, by position, so a name that itself contains %s stays
    // as it is. A text with Qt's %1 is served too, and one with neither is returned unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        return text.replace(at, 2, name);
    return text.contains(QLatin1String("%1")) ? text.arg(name) : text;
}

bool dbsetIsWideStringField(const TField *field)
{
    return field->DataType() == ftWideString || field->DataType() == ftFixedWideChar;
}

} // namespace

TqvxDBDataset::TqvxDBDataset(TComponent *AOwner) : TqvxCustomDBDataSet(AOwner)
{
}

TqvxDBDataset::~TqvxDBDataset()
{
    // The source must not keep hooks that point at a dead adapter.
    RemoveHooks();
}

const TClassInfo &TqvxDBDataset::StaticClassInfo()
{
    // DataSet and DataSource name components outside the template: written only for an adapter
    // that belongs to no report.
    auto outsideReport = [](const TqvxDBDataset &d) { return d.Report() == nullptr; };
    static const TClassInfo Info(TClassBuilder<TqvxDBDataset, TqvxCustomDBDataSet>(QStringLiteral("TqvxDBDataset"))
                                     .Prop(QStringLiteral("DataSet"), &TqvxDBDataset::DataSet, &TqvxDBDataset::SetDataSet)
                                     .Stored(outsideReport)
                                     .Prop(QStringLiteral("DataSource"), &TqvxDBDataset::DataSource, &TqvxDBDataset::SetDataSource)
                                     .Stored(outsideReport)
                                     .Prop(QStringLiteral("BCDToCurrency"), &TqvxDBDataset::BCDToCurrency, &TqvxDBDataset::SetBCDToCurrency)
                                     .Default(false)
                                     .Take());
    return Info;
}

void qvxDBSetStartup()
{
    RegisterClass(TqvxDBDataset::StaticClassInfo());
}

void qvxDBSetShutdown()
{
    UnRegisterClass(TqvxDBDataset::StaticClassInfo());
}

// ---- sources --------------------------------------------------------------------------------

void TqvxDBDataset::SetDataSet(TDataSet *Value)
{
    // Setting the same source again keeps its notification; only a source that is really replaced
    // is released.
    if (FDataSet && FDataSet != Value)
        FDataSet->RemoveFreeNotification(this);
    FDataSet = Value;
    if (Value) {
        Value->FreeNotification(this);
        // This does not come back here: SetDataSource touches FDataSet only for a non-null value.
        // For the same reason, setting either source to null leaves the other one in use.
        SetDataSource(nullptr);
    }
    UpdateActive();
}

void TqvxDBDataset::SetDataSource(TDataSource *Value)
{
    if (FDataSource && FDataSource != Value)
        FDataSource->RemoveFreeNotification(this);
    FDataSource = Value;
    if (Value) {
        Value->FreeNotification(this);
        if (FDataSet) {
            FDataSet->RemoveFreeNotification(this);
            FDataSet = nullptr;
        }
    }
    UpdateActive();
}

void TqvxDBDataset::UpdateActive()
{
    // FActive is only a cached choice. A data source can be pointed at another data set later, so
    // Initialize, Open and GetDisplayText work it out again before they rely on it.
    if (FDataSet)
        FActive = FDataSet;
    else if (FDataSource)
        FActive = FDataSource->DataSet();
    else
        FActive = nullptr;
}

void TqvxDBDataset::Notification(TComponent *AComponent, TOperation Operation)
{
    TqvxCustomDBDataSet::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The dying source is dropped without writing its old handlers back. This is tested separately
    // from FDataSet because the setters may have chosen another source since the hooks were
    // placed.
    if (AComponent == FHookedSource)
        DropHookedSource();
    if (AComponent == FDataSet)
        FDataSet = nullptr;
    if (AComponent == FDataSource)
        FDataSource = nullptr;
    UpdateActive();
}

// ---- run ------------------------------------------------------------------------------------

void TqvxDBDataset::Initialize()
{
    UpdateActive();
    if (!FActive)
        throw Exception(dbsetNotConnectedText(Name()));
    // Old hooks must go before the handlers are saved. Otherwise a second Initialize on the same
    // source would save our own hook as the handler to pass on to, and the hook would call itself
    // without end.
    RemoveHooks();
    FHookedSource = FActive;
    FSavedAfterOpen = FActive->AfterOpen;
    FSavedBeforeClose = FActive->BeforeClose;
    // Both hooks capture this adapter, so they must not outlive it; Finalize and the destructor
    // take them out.
    FActive->AfterOpen = [this](TDataSet *) { AfterOpenHook(true); };
    FActive->BeforeClose = [this](TDataSet *) { BeforeCloseHook(true); };
    FHooked = true;
    FEofFlag = false;
    // Even a source that is already open goes through Open on the next access, which builds the
    // field map and takes the bookmark.
    FInitialized = false;
}

void TqvxDBDataset::DropHookedSource()
{
    FHooked = false;
    FHookedSource = nullptr;
    FSavedAfterOpen = nullptr;
    FSavedBeforeClose = nullptr;
    // The next access has to choose and open a source again instead of using the dead one.
    FInitialized = false;
    ClearFieldMap();
}

void TqvxDBDataset::RemoveHooks()
{
    // The flag makes repeated calls harmless: after Finalize has removed the hooks, the destructor
    // finds nothing to do.
    if (!FHooked)
        return;
    // The handlers go back to the source they were taken from, not to FActive, which may have
    // changed since. A tracked source that has died reads null and is skipped.
    if (FHookedSource) {
        FHookedSource->AfterOpen = FSavedAfterOpen;
        FHookedSource->BeforeClose = FSavedBeforeClose;
    }
    FSavedAfterOpen = nullptr;
    FSavedBeforeClose = nullptr;
    FHookedSource = nullptr;
    FHooked = false;
}

void TqvxDBDataset::Finalize()
{
    if (FActive) {
        // A bookmark is held only when a range bound is the current record, so only then does the
        // cursor return to where it stood at opening. It is checked first because the record may
        // no longer be there.
        if (!FBookmark.isEmpty()) {
            if (FActive->Active() && FActive->BookmarkValid(FBookmark))
                FActive->GotoBookmark(FBookmark);
            FActive->FreeBookmark(FBookmark);
        }
        // The hooks are still in place here, so the closing reaches BeforeCloseHook, which passes
        // the event on to the source's own handler.
        if (CloseDataSource())
            Close();
    }
    RemoveHooks();
    FInitialized = false;
}

void TqvxDBDataset::Open()
{
    if (FInitialized)
        return;
    UpdateActive();
    if (!FActive)
        throw Exception(dbsetNotConnectedText(Name()));
    // Set before the source opens: opening fires AfterOpen, and a handler that reads a value
    // through this adapter would otherwise enter Open again. A failed opening resets the flag, so
    // a later access can try once more.
    FInitialized = true;
    try {
        FActive->Open();
    } catch (...) {
        FInitialized = false;
        throw;
    }
    // A source that was already open fires no event, so the map is built here as well. Passing
    // false keeps the source's own handler from being called for an opening it has already seen.
    AfterOpenHook(false);
    // The record current at opening marks the bound of the range. Without such a bound the
    // bookmark is emptied, so that none is left from an earlier run.
    if (RangeBegin() == rbCurrent || RangeEnd() == reCurrent)
        FBookmark = FActive->GetBookmark();
    else
        FBookmark.clear();
    TqvxCustomDBDataSet::Open();
}

void TqvxDBDataset::OpenIfNeeded()
{
    // FInitialized is still set from before the source died, so Open would be skipped without this
    // step.
    if (HookedSourceDied())
        DropHookedSource();
    if (!FInitialized)
        Open();
}

void TqvxDBDataset::AfterOpenHook(bool FromSource)
{
    ClearFieldMap();
    TStringList list;
    GetFieldList(list);
    // A name whose field the source lacks still gets an entry, with a null field. Lookups
    // therefore tell an unknown name (negative index) from a known name without a field.
    for (int i = 0; i < list.Count(); ++i)
        AddToFieldMap(list[i], FActive ? FActive->FindField(ConvertAlias(list[i])) : nullptr);
    // The source's own handler runs after the map is rebuilt, so it can already read values
    // through this adapter.
    if (FromSource && FSavedAfterOpen)
        FSavedAfterOpen(FActive);
}

void TqvxDBDataset::BeforeCloseHook(bool FromSource)
{
    // The source's own handler runs first, while the bookmark and the field map can still be used.
    if (FromSource && FSavedBeforeClose)
        FSavedBeforeClose(FHookedSource);
    FBookmark.clear();
    FInitialized = false;
    // The fields die with the closing: the map is rebuilt on the next open.
    ClearFieldMap();
}

void TqvxDBDataset::Close()
{
    TqvxCustomDBDataSet::Close();
    // Passing false leaves the source's own handler out, since closing the source below fires its
    // BeforeClose event and calls the handler then.
    BeforeCloseHook(false);
    if (FActive)
        FActive->Close();
}

// ---- navigation -----------------------------------------------------------------------------

void TqvxDBDataset::First()
{
    OpenIfNeeded();
    // With rbCurrent the range starts at the record that was current at opening, not at the first
    // record of the source.
    if (RangeBegin() == rbCurrent && !FBookmark.isEmpty())
        FActive->GotoBookmark(FBookmark);
    else
        FActive->First();
    FEofFlag = false;
    TqvxCustomDBDataSet::First();
}

void TqvxDBDataset::Next()
{
    OpenIfNeeded();
    FEofFlag = false;
    // The bookmarked record is the last of the range. If it is record 5, Next on record 5 leaves
    // the cursor there and only sets FEofFlag, so Eof turns true after record 5 has been read.
    // First clears the flag again.
    if (RangeEnd() == reCurrent && FActive->CompareBookmarks(FActive->GetBookmark(), FBookmark) == 0) {
        FEofFlag = true;
        return;
    }
    FActive->Next();
    TqvxCustomDBDataSet::Next();
}

void TqvxDBDataset::Prior()
{
    OpenIfNeeded();
    FActive->Prior();
    TqvxCustomDBDataSet::Prior();
}

bool TqvxDBDataset::Eof()
{
    OpenIfNeeded();
    const bool baseEof = TqvxCustomDBDataSet::Eof();
    return baseEof || FActive->Eof() || FEofFlag;
}

int TqvxDBDataset::RecordCount()
{
    OpenIfNeeded();
    return FActive->RecordCount();
}

bool TqvxDBDataset::IsHasMaster()
{
    return FActive && FActive->MasterDataSource() != nullptr;
}

// ---- fields ---------------------------------------------------------------------------------

void TqvxDBDataset::GetFieldList(TStrings &List)
{
    List.Clear();
    // Aliases, when there are any, replace the source's own names. An entry CustNo=Number lists
    // Number, while -Addr=Address is hidden by its leading minus. ConvertAlias later leads from
    // the listed alias back to the field.
    if (FieldAliases()->Count() > 0) {
        for (int i = 0; i < FieldAliases()->Count(); ++i)
            if (!FieldAliases()->Names(i).startsWith(QLatin1Char('-')))
                List.Add(FieldAliases()->ValueFromIndex(i));
        return;
    }
    if (!FActive)
        return;
    try {
        for (const QString &name : FActive->GetFieldNames())
            List.Add(name);
        for (const auto &field : FActive->AggFields())
            List.Add(field->FieldName());
    } catch (const Exception &) {
        // What was listed stays listed.
    }
}

QString TqvxDBDataset::FieldReference(const QString &Index) const
{
    return UserName() + QLatin1Char('.') + QLatin1Char('"') + Index + QLatin1Char('"');
}

TField *TqvxDBDataset::MappedField(const QString &Index) const
{
    // After the source's death the map still holds pointers to its fields, so it must not be read.
    if (HookedSourceDied())
        return nullptr;
    const int i = FindInFieldMap(Index);
    return i < 0 ? nullptr : FieldMap()[std::size_t(i)].Field;
}

Variant TqvxDBDataset::GetValue(const QString &Index)
{
    OpenIfNeeded();
    TField *field = MappedField(Index);
    if (!field) {
        // An alias outside the list, or one whose field the source lacks: Null and one error line.
        if (ReportRef())
            qvxReportAddError(ReportRef(), qvxResourceText(QStringLiteral("dbFldNotFound")) + QLatin1Char(' ') + FieldReference(Index));
        return Variant::Null();
    }
    switch (field->DataType()) {
    case ftFMTBcd:
        // Null is tested before the conversion, so that an empty field does not turn into a zero.
        if (field->IsNull())
            return Variant::Null();
        return FBCDToCurrency ? Variant(field->AsCurrency()) : Variant(field->AsFloat());
    case ftLargeint:
        return field->IsNull() ? Variant::Null() : Variant(static_cast<long long>(field->AsLargeInt()));
    case ftTimeStamp:
        return field->IsNull() ? Variant::Null() : Variant::FromDate(field->AsDateTime());
    default:
        break;
    }
    if (field->IsBlob()) {
        // A null BLOB gives an empty string, whereas the types handled above give Null.
        if (field->IsNull())
            return Variant(QString());
        return Variant(field->AsString());
    }
    return field->AsVariant();
}

QString TqvxDBDataset::GetDisplayText(const QString &Index)
{
    // Without a source (a template opened without its data) the text shows the reference.
    UpdateActive();
    // This must come before OpenIfNeeded, which throws when there is no source.
    if (!FActive)
        return FieldReference(Index);
    OpenIfNeeded();
    if (!FActive->Active())
        return FieldReference(Index);
    // With no map to look in, the source is asked directly, and Index is taken as the field name
    // without alias conversion.
    if (FieldMap().empty())
        return FActive->FieldByName(Index)->DisplayText();
    TField *field = MappedField(Index);
    // Unlike GetValue, which returns Null here, the message itself becomes the text, so it shows
    // up in the output as well as in the report's errors.
    if (!field) {
        const QString text = qvxResourceText(QStringLiteral("dbFldNotFound")) + QLatin1Char(' ') + FieldReference(Index);
        if (ReportRef())
            qvxReportAddError(ReportRef(), text);
        return text;
    }
    // Wide string fields give their plain content, past whatever formatting DisplayText applies.
    return dbsetIsWideStringField(field) ? field->AsString() : field->DisplayText();
}

int TqvxDBDataset::GetDisplayWidth(const QString &Index)
{
    if (!FActive)
        return TqvxCustomDBDataSet::GetDisplayWidth(Index);
    const QString fieldName = ConvertAlias(Index);
    // The source is not opened for a width. A field object is used if there is one, otherwise the
    // field definitions, which are brought up to date first.
    if (TField *field = FActive->FindField(fieldName))
        return field->DisplayWidth();
    TFieldDefs &defs = FActive->FieldDefs();
    if (!defs.Updated()) {
        try {
            defs.Update();
        } catch (const Exception &) {
        }
    }
    const TFieldDef *def = defs.Find(fieldName);
    switch (def->DataType()) {
    // Widths count characters: a string defined with size 40 gives 40, and types without a length
    // get a fixed estimate.
    case ftString: case ftWideString: return def->Size();
    case ftDateTime: return 20;
    case ftLargeint: return 15;
    default: return 10;
    }
}

TqvxFieldType TqvxDBDataset::GetFieldType(const QString &Index)
{
    if (!FActive)
        return fftNumeric;
    // As with the width, nothing is opened: a field object is asked first, then the definitions.
    const QString fieldName = ConvertAlias(Index);
    TFieldType type = ftInteger;
    if (TField *field = FActive->FindField(fieldName)) {
        type = field->DataType();
    } else {
        // Any failure, a missing definition included, counts as an integer field.
        try {
            TFieldDefs &defs = FActive->FieldDefs();
            if (!defs.Updated())
                defs.Update();
            type = defs.Find(fieldName)->DataType();
        } catch (const Exception &) {
            type = ftInteger;
        }
    }
    switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar: case ftMemo: case ftFmtMemo: case ftWideMemo:
        return fftString;
    case ftBoolean:
        return fftBoolean;
    case ftDate: case ftTime: case ftDateTime:
        return fftDateTime;
    default:
        return fftNumeric;
    }
}

bool TqvxDBDataset::IsBlobField(const QString &fName)
{
    OpenIfNeeded();
    TField *field = MappedField(fName);
    return field && field->IsBlob();
}

TBlobField *TqvxDBDataset::BlobFieldFor(const QString &fName)
{
    OpenIfNeeded();
    // The map's list index, as the platform's string list reports a miss.
    const int index = FindInFieldMap(fName);
    // An unmapped name raises an error, while a mapped name whose field is missing or no BLOB
    // gives null, and both AssignBlobTo methods then leave their target untouched.
    if (index < 0)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return dynamic_cast<TBlobField *>(FieldMap()[std::size_t(index)].Field);
}

void TqvxDBDataset::AssignBlobTo(const QString &fName, TObject *Obj)
{
    TBlobField *field = BlobFieldFor(fName);
    if (!field)
        return;
    // Only a TqvxWideStrings target is filled; an object of another class is left as it is.
    if (auto *lines = dynamic_cast<TqvxWideStrings *>(Obj)) {
        QBuffer memory;
        memory.open(QIODevice::ReadWrite);
        field->SaveToStream(memory);
        // Writing leaves the position at the end of the buffer, so without the rewind the loading
        // below would find nothing.
        memory.seek(0);
        if (field->DataType() == ftWideMemo) {
            lines->LoadFromWStream(memory);
        } else {
            // The string list detects the encoding (byte-order marks, else the ANSI code page).
            TStringList list;
            list.LoadFromStream(memory);
            lines->Assign(list);
        }
    }
}

void TqvxDBDataset::AssignBlobTo(const QString &fName, QIODevice &Stream)
{
    TBlobField *field = BlobFieldFor(fName);
    if (!field)
        return;
    field->SaveToStream(Stream);
    // The caller gets the stream at position 0, ready for reading, not at the place where the BLOB
    // data began.
    Stream.seek(0);
}
