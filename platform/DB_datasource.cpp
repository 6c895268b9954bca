/*
 * Passes a data set's events on to its followers. DataEvent first runs the source's own handlers
 * and then the virtual methods of the links in FLinks. Link and source point at each other, so
 * SetDataSource and both destructors keep the two sides in step. State() combines the enabled flag
 * with the data set's state, and a link's Active() is derived from it.
 */
#include "DB.h"

#include <algorithm>

// ---- TDataLink ------------------------------------------------------------------------------

TDataLink::~TDataLink()
{
    // Virtual calls made during a base destructor stay in the base, so the ActiveChanged call this
    // leads to does not reach an override in a derived link.
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource *value)
{
    if (FDataSource == value)
        return;
    if (FDataSource) {
        auto &links = FDataSource->FLinks;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    FDataSource = value;
    if (FDataSource)
        FDataSource->FLinks.push_back(this);
    ActiveChanged();
}

TDataSet *TDataLink::DataSet() const
{
    return FDataSource ? FDataSource->DataSet() : nullptr;
}

bool TDataLink::Active() const
{
    return FDataSource && FDataSource->State() != dsInactive;
}

// ---- TDataSource ----------------------------------------------------------------------------

TDataSource::~TDataSource()
{
    // Links outlive their source only as unlinked links.
    const std::vector<TDataLink *> links = FLinks;
    for (TDataLink *link : links)
        link->FDataSource = nullptr;
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
}

void TDataSource::SetDataSet(TDataSet *value)
{
    if (FDataSet == value)
        return;
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = value;
    if (FDataSet)
        FDataSet->AddDataSource(this);
    DataEvent(deUpdateState, nullptr);
}

void TDataSource::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    DataEvent(deUpdateState, nullptr);
}

TDataSetState TDataSource::State() const
{
    return FEnabled && FDataSet ? FDataSet->State() : dsInactive;
}

void TDataSource::DataEvent(TDataEvent event, TField *field)
{
    // deUpdateState gets through even when disabled: SetEnabled(false) sends it, and links must
    // learn that State() is now dsInactive.
    if (!FEnabled && event != deUpdateState)
        return;
    switch (event) {
    case deUpdateState:
        if (OnStateChange)
            OnStateChange(this);
        break;
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, event == deFieldChange ? field : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
    // Handlers may link or unlink while the loop runs, so it walks a copy. The search in FLinks
    // skips links removed meanwhile, which may already be destroyed; links added meanwhile wait
    // for the next event.
    const std::vector<TDataLink *> links = FLinks;
    for (TDataLink *link : links) {
        if (std::find(FLinks.begin(), FLinks.end(), link) == FLinks.end())
            continue;
        switch (event) {
        case deUpdateState: link->ActiveChanged(); link->EditingChanged(); break;
        case deDataSetScroll: link->DataSetScrolled(); break;
        case deDataSetChange: case deLayoutChange: link->DataSetChanged(); break;
        case deFieldChange: link->RecordChanged(field); break;
        case deRecordChange: link->RecordChanged(nullptr); break;
        default: break;
        }
    }
}
