#pragma once
// The designer's undo and redo: whole snapshots of the report (or of one prepared page) as
// template XML in memory. The last undo snapshot always equals the current state, so Undo reads
// the one before it and drops the last only once that read succeeded; Redo reads the newest redo
// snapshot and the caller pushes the restored state onto the undo list again.
//
// Pictures never enter a snapshot: each picture object is written with its index in the
// designer's picture cache, and its picture is taken back from the cache after a read. A picture
// that changed since it was last cached (the setter, a script, the inspector) is cached first.
#include <QByteArray>

#include <memory>
#include <vector>

class TqvxComponent;
class TqvxEngineOptions;
class TqvxPictureCache;
class TqvxPreviewOptions;

class TqvxUndoBuffer
{
public:
    TqvxUndoBuffer();
    ~TqvxUndoBuffer();
    TqvxUndoBuffer(const TqvxUndoBuffer &) = delete;
    TqvxUndoBuffer &operator=(const TqvxUndoBuffer &) = delete;

    // Shared with the clipboard; set by the designer window. Without one pictures are written
    // with their data.
    TqvxPictureCache *PictureCache = nullptr;

    void AddUndo(TqvxComponent *ReportComponent);
    void AddRedo(TqvxComponent *ReportComponent);
    // Reads the snapshot before the current one into ReportComponent. Nothing happens with fewer
    // than two snapshots; a read that raises leaves both lists as they were.
    void GetUndo(TqvxComponent *ReportComponent);
    // Reads the newest redo snapshot and drops it; nothing with an empty redo list.
    void GetRedo(TqvxComponent *ReportComponent);
    // Reads the current state (the last undo snapshot) again: the way back after a failed read.
    void RestoreCurrent(TqvxComponent *ReportComponent);
    // Drops the newest redo snapshot (a redo pushed for an undo that did not happen).
    void DropLastRedo();
    // Drops the newest undo snapshot, for a change that the next snapshot completes.
    void DropLastUndo();
    void ClearUndo();
    void ClearRedo();

    int UndoCount() const { return int(FUndo.size()); }
    int RedoCount() const { return int(FRedo.size()); }
    // Bytes held by all snapshots, for the figures of the benchmarks.
    qsizetype Size() const;

    // Hands every picture of Root that changed since it was cached to Cache (its ImageIndex
    // becomes the new entry). All pictures when OnlyChanged is false (a template just loaded).
    static void CachePictures(TqvxComponent *Root, TqvxPictureCache *Cache, bool OnlyChanged);

private:
    // A report reads back only some of its engine and preview options from a template (the
    // others are its host's); those the author changed in the designer are taken back from
    // copies kept with the snapshot.
    struct TSnapshot
    {
        QByteArray Data;
        std::shared_ptr<const TqvxEngineOptions> EngineOptions;
        std::shared_ptr<const TqvxPreviewOptions> PreviewOptions;
    };
    TSnapshot Snapshot(TqvxComponent *ReportComponent) const;
    void Read(const TSnapshot &Data, TqvxComponent *ReportComponent) const;

    std::vector<TSnapshot> FUndo;
    std::vector<TSnapshot> FRedo;
};
