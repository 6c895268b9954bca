#pragma once
// The report data set over a platform data set (TDataSet, given directly or through a
// TDataSource): field map by alias, range bookmarks, values, display texts and BLOB transfer.
#include "DB.h"
#include "qvxClass_datasets.h"

class TqvxDBDataset : public TqvxCustomDBDataSet
{
public:
    explicit TqvxDBDataset(TComponent *AOwner);
    ~TqvxDBDataset() override;

    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    TDataSet *DataSet() const { return FDataSet; }
    // A source given directly clears the data source, and the other way round.
    void SetDataSet(TDataSet *Value);
    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *Value);
    bool BCDToCurrency() const { return FBCDToCurrency; }
    void SetBCDToCurrency(bool Value) { FBCDToCurrency = Value; }
    // The data set served: DataSet, else DataSource's, else nullptr.
    TDataSet *GetDataSet() const { return FActive; }

    void Initialize() override;
    void Finalize() override;
    void Open() override;
    void Close() override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() override;
    Variant GetValue(const QString &Index) override;
    QString GetDisplayText(const QString &Index) override;
    int GetDisplayWidth(const QString &Index) override;
    TqvxFieldType GetFieldType(const QString &Index) override;
    bool IsBlobField(const QString &fName) override;
    void AssignBlobTo(const QString &fName, TObject *Obj) override;
    void AssignBlobTo(const QString &fName, QIODevice &Stream) override;
    void GetFieldList(TStrings &List) override;
    bool IsHasMaster() override;
    int RecordCount() override;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void UpdateActive();
    void OpenIfNeeded();
    // The source's AfterOpen and BeforeClose while the adapter is initialised; FromSource is
    // false when the adapter calls them itself.
    void AfterOpenHook(bool FromSource);
    void BeforeCloseHook(bool FromSource);
    void RemoveHooks();
    // The hooked source died with our hooks in it: nothing to restore, and the field map
    // points into it.
    void DropHookedSource();
    bool HookedSourceDied() const { return FHooked && FHookedSource == nullptr; }
    // The data set's reference to a field, as the error texts show it: UserName."name".
    QString FieldReference(const QString &Index) const;
    TField *MappedField(const QString &Index) const;
    // The BLOB field of a mapped name (nullptr for other fields); EListError for unmapped names.
    TBlobField *BlobFieldFor(const QString &fName);

    TBookmark FBookmark;
    // The sources are tracked: they may be freed before the adapter in any order (siblings of
    // one owner are not told of each other), and then read nil.
    TTracked<TDataSet> FDataSet;
    TTracked<TDataSource> FDataSource;
    TTracked<TDataSet> FActive;
    bool FEofFlag = false;
    bool FBCDToCurrency = false;
    bool FHooked = false;
    TTracked<TDataSet> FHookedSource;
    TDataSetNotifyEvent FSavedAfterOpen;
    TDataSetNotifyEvent FSavedBeforeClose;
};

// Start-up and shut-down of the unit: the adapter class in the class registry.
void qvxDBSetStartup();
void qvxDBSetShutdown();
