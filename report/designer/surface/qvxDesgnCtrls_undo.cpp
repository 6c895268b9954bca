/*
 * Keeps undo and redo as two stacks of full report snapshots. A snapshot goes from the component
 * through the picture cache into XML, and reading goes the other way: load the XML, put the
 * options back, then fetch the pictures by index. Both directions use the same cache, so it must
 * keep its entries as long as a snapshot refers to them. Two scope guards hold the temporary flags
 * on pictures and report, so an exception while writing or loading cannot leave them set.
 */
#include "surface/qvxDesgnCtrls_undo.h"

#include "qvxClass.h"
#include "qvxClass_options.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxPictureCache.h"

#include <QBuffer>

#include <utility>

namespace {

// Root is tested on its own because AllObjects lists only what lies below it. Root must not be
// null.
QList<TqvxPictureView *> PicturesOf(TqvxComponent *Root)
{
    QList<TqvxPictureView *> result;
    if (auto *self = dynamic_cast<TqvxPictureView *>(Root))
        result.append(self);
    for (TqvxComponent *c : Root->AllObjects())
        if (auto *picture = dynamic_cast<TqvxPictureView *>(c))
            result.append(picture);
    return result;
}

// Index-only writing of every picture for as long as it lives, restored also when writing raises.
class TIndexOnlyPictures
{
public:
    explicit TIndexOnlyPictures(QList<TqvxPictureView *> Pictures) : FPictures(std::move(Pictures))
    {
        for (TqvxPictureView *p : FPictures) {
            p->IsPictureStored = false;
            p->IsImageIndexStored = true;
        }
    }
    // Writes fixed values, not remembered ones: after a snapshot each picture is again stored with
    // its data and without its index. The guard holds plain pointers, so the pictures must outlive
    // it.
    ~TIndexOnlyPictures()
    {
        for (TqvxPictureView *p : FPictures) {
            p->IsPictureStored = true;
            p->IsImageIndexStored = false;
        }
    }
    // A copy would reset the flags when it is destroyed, while the original still needs them.
    TIndexOnlyPictures(const TIndexOnlyPictures &) = delete;
    TIndexOnlyPictures &operator=(const TIndexOnlyPictures &) = delete;

private:
    QList<TqvxPictureView *> FPictures;
};

// The report's Reloading flag for the duration of a read, restored on every way out.
class TReloadingScope
{
public:
    // For a component that is not a report, such as a prepared page, the cast gives null and the
    // scope does nothing.
    explicit TReloadingScope(TqvxComponent *Component) : FReport(dynamic_cast<TqvxReport *>(Component))
    {
        if (FReport) {
            FOld = FReport->Reloading();
            FReport->SetReloading(true);
        }
    }
    ~TReloadingScope()
    {
        if (FReport)
            FReport->SetReloading(FOld);
    }
    TReloadingScope(const TReloadingScope &) = delete;
    TReloadingScope &operator=(const TReloadingScope &) = delete;

private:
    TqvxReport *FReport;
    bool FOld = false;
};

} // namespace

TqvxUndoBuffer::TqvxUndoBuffer() = default;
TqvxUndoBuffer::~TqvxUndoBuffer() = default;

namespace {

// The changed mark is cleared only after AddPicture returns, so a picture whose caching raises is
// still cached by the next snapshot.
void CacheEach(const QList<TqvxPictureView *> &Pictures, TqvxPictureCache *Cache, bool OnlyChanged)
{
    for (TqvxPictureView *p : Pictures) {
        if (OnlyChanged && !p->PictureChanged())
            continue;
        Cache->AddPicture(p);
        p->ClearPictureChanged();
    }
}

} // namespace

void TqvxUndoBuffer::CachePictures(TqvxComponent *Root, TqvxPictureCache *Cache, bool OnlyChanged)
{
    if (Root && Cache)
        CacheEach(PicturesOf(Root), Cache, OnlyChanged);
}

TqvxUndoBuffer::TSnapshot TqvxUndoBuffer::Snapshot(TqvxComponent *ReportComponent) const
{
    TSnapshot snapshot;
    if (auto *report = dynamic_cast<TqvxReport *>(ReportComponent)) {
        auto engine = std::make_shared<TqvxEngineOptions>();
        engine->Assign(report->EngineOptions());
        snapshot.EngineOptions = std::move(engine);
        auto preview = std::make_shared<TqvxPreviewOptions>();
        preview->Assign(report->PreviewOptions());
        snapshot.PreviewOptions = std::move(preview);
    }
    QBuffer stream(&snapshot.Data);
    stream.open(QIODevice::WriteOnly);
    if (!PictureCache) {
        ReportComponent->SaveToStream(&stream, true, false);
        return snapshot;
    }
    // One walk over the report finds the pictures for both.
    QList<TqvxPictureView *> pictures = PicturesOf(ReportComponent);
    // Caching comes before writing because the XML carries the index: a changed picture written
    // first would refer to its old entry.
    CacheEach(pictures, PictureCache, true);
    TIndexOnlyPictures indexOnly(std::move(pictures));
    ReportComponent->SaveToStream(&stream, true, false);
    return snapshot;
}

void TqvxUndoBuffer::Read(const TSnapshot &Data, TqvxComponent *ReportComponent) const
{
    // QBuffer needs a non-const array. The copy shares its bytes with the snapshot, and reading
    // does not detach it.
    QByteArray copy = Data.Data;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    {
        TReloadingScope reloading(ReportComponent);
        ReportComponent->LoadFromStream(&stream);
    }
    // The options follow the load, so that the kept copies win over whatever the template has just
    // set.
    if (auto *report = dynamic_cast<TqvxReport *>(ReportComponent)) {
        if (Data.EngineOptions)
            report->EngineOptions()->Assign(Data.EngineOptions.get());
        if (Data.PreviewOptions)
            report->PreviewOptions()->Assign(Data.PreviewOptions.get());
    }
    if (!PictureCache)
        return;
    // The pictures are collected after the load, from the objects the report holds now.
    for (TqvxPictureView *p : PicturesOf(ReportComponent)) {
        PictureCache->GetPicture(p);
        // The picture is now the cache's own entry: the next snapshot need not cache it again.
        p->ClearPictureChanged();
    }
}

// The snapshot is complete before it is pushed, so a write that raises leaves the list unchanged.
void TqvxUndoBuffer::AddUndo(TqvxComponent *ReportComponent) { FUndo.push_back(Snapshot(ReportComponent)); }

void TqvxUndoBuffer::AddRedo(TqvxComponent *ReportComponent) { FRedo.push_back(Snapshot(ReportComponent)); }

void TqvxUndoBuffer::GetUndo(TqvxComponent *ReportComponent)
{
    // A key that bypasses the actions' enabling must not read before the list.
    if (FUndo.size() < 2)
        return;
    // With snapshots A, B and C the size is 3: index 1 (B) is read, then C is dropped, and B is
    // last and equal to the report again.
    Read(FUndo[FUndo.size() - 2], ReportComponent);
    FUndo.pop_back();
}

void TqvxUndoBuffer::GetRedo(TqvxComponent *ReportComponent)
{
    if (FRedo.empty())
        return;
    // Dropped only after the read, as in GetUndo, so a read that raises keeps the redo step.
    Read(FRedo.back(), ReportComponent);
    FRedo.pop_back();
}

void TqvxUndoBuffer::RestoreCurrent(TqvxComponent *ReportComponent)
{
    if (!FUndo.empty())
        Read(FUndo.back(), ReportComponent);
}

void TqvxUndoBuffer::DropLastRedo()
{
    if (!FRedo.empty())
        FRedo.pop_back();
}

void TqvxUndoBuffer::DropLastUndo()
{
    if (!FUndo.empty())
        FUndo.pop_back();
}

void TqvxUndoBuffer::ClearUndo() { FUndo.clear(); }
void TqvxUndoBuffer::ClearRedo() { FRedo.clear(); }

// Counts the XML only; the option copies and the pictures in the cache are not part of the sum.
qsizetype TqvxUndoBuffer::Size() const
{
    qsizetype size = 0;
    for (const TSnapshot &b : FUndo)
        size += b.Data.size();
    for (const TSnapshot &b : FRedo)
        size += b.Data.size();
    return size;
}
