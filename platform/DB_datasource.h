#pragma once
// Data sources and data links: how controls and detail data sets hear of a data set's scrolling,
// changes and state. Part of DB.h; include that header.
#include <vector>

class TDataSource;

// Something that follows a data source: a data-aware control or a detail data set.
class TDataLink
{
public:
    TDataLink() = default;
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;
    virtual ~TDataLink();

    TDataSource *DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource *value);
    TDataSet *DataSet() const;
    bool Active() const;

protected:
    friend class TDataSource;
    // The data set opened or closed.
    virtual void ActiveChanged() {}
    // Another record became current.
    virtual void DataSetScrolled() {}
    // Records were added, changed or deleted, or the view was rebuilt.
    virtual void DataSetChanged() {}
    // A field of the current record changed (nil: the whole record).
    virtual void RecordChanged(TField * /*field*/) {}
    virtual void EditingChanged() {}

private:
    TDataSource *FDataSource = nullptr;
};

using TDataChangeEvent = std::function<void(TObject *Sender, TField *Field)>;

class TDataSource : public TComponent
{
public:
    explicit TDataSource(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    ~TDataSource() override;

    QVX_CLASS_INFO;
    TDataSet *DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet *value);
    // A disabled source passes nothing on and reports the state dsInactive.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TDataSetState State() const;

    // The current record or a field of it changed (Field nil: scrolled or whole record).
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    // Before a record is posted: controls write their pending edits.
    TNotifyEvent OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField *field);
    void DataSetDestroyed() { FDataSet = nullptr; }

    TDataSet *FDataSet = nullptr;
    bool FEnabled = true;
    std::vector<TDataLink *> FLinks;
};
