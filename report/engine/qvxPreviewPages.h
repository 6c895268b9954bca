#pragma once
// The prepared report of a run. Every prepared object is stored as its differences from a copy
// of its template object (a source object, known by a short alias), so a page is mostly short
// elements like <m2 u="Alice"/>. Finished pages are frozen into the bytes of their elements and
// turned back into objects on demand through a small cache of built pages.
#include "qvxClass_services.h"
#include "qvxPictureCache.h"
#include "qvxPreviewPages_dictionary.h"
#include "qvxXMLSerializer.h"

#include "TrackedObject.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class TqvxBand;
class TqvxOutline;
class TqvxHyperlink;
class TqvxPreview;
class TqvxReportPage;
class TqvxView;
class TqvxXMLDocument;
class TqvxXMLItem;

// Raised to abandon an export once the report is terminated. Deliberately no Exception: it is
// not an error, and handlers of errors must let it pass.
class EExportTerminated
{
};

class TqvxPreviewPages : public TqvxCustomPreviewPages
{
public:
    explicit TqvxPreviewPages(TqvxReport *AReport);
    ~TqvxPreviewPages() override;

    int Count() const override;
    TqvxReportPage *GetPage(int Index) override;
    QPoint GetPageSize(int Index) override;
    void Clear() override;
    void Initialize() override;
    void AddObject(TqvxComponent *Obj) override;
    void AddPage(TqvxReportPage *Page) override;
    void AddSourcePage(TqvxReportPage *Page) override;
    void AddToSourcePage(TqvxComponent *Obj) override;
    void BeginPass() override;
    void ClearFirstPassPages() override;
    void CutObjects(int APosition) override;
    void Finish() override;
    void IncLogicalPageNumber() override;
    void ResetLogicalPageNumber() override;
    void PasteObjects(Extended X, Extended Y) override;
    void ShiftAnchors(int From, int NewTop) override;
    void AddPicture(TqvxPictureView *Picture) override;
    bool BandExists(TqvxBand *Band) override;
    int GetCurPosition() override;
    int GetAnchorCurPosition() override;
    Extended GetLastY(Extended ColumnPosition = 0) override;
    int GetLogicalPageNo() override;
    int GetLogicalTotalPages() override;
    void AddEmptyPage(int Index) override;
    void DeletePage(int Index) override;
    void ModifyPage(int Index, TqvxReportPage *Page) override;
    void DrawPage(int Index, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                  Extended OffsetY) override;
    // One object of a page as a page's drawing draws it, Printing on a printer's canvas (a PDF
    // file's too), so that an object draws alike whether its whole page or only it is drawn.
    static void DrawObject(TqvxView &View, QPainter *Canvas, bool Printing, Extended ScaleX, Extended ScaleY,
                           Extended OffsetX, Extended OffsetY);
    void ObjectOver(int Index, int X, int Y, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, Extended Scale,
                    Extended OffsetX, Extended OffsetY, Qt::CursorShape &Cursor, TqvxMouseIntEvents MouseEvent) override;
    void AddFrom(TqvxReport *AReport) override;
    void LoadFromStream(QIODevice *Stream, bool AllowPartialLoading = false) override;
    void SaveToStream(QIODevice *Stream) override;
    bool LoadFromFile(const QString &FileName, bool ExceptionIfNotFound = false) override;
    void SaveToFile(const QString &FileName) override;
    bool Print() override;
    bool Export(TqvxCustomExportFilter *Filter) override;

    void AddAnchor(const QString &Text) override;
    // The index of the last anchor named Text (without regard to case), or -1.
    int FindAnchor(const QString &Text);
    // The 1-based page of that anchor; 1 when there is none.
    int GetAnchorPage(const QString &Text) override;
    void UpdatePageDimensions(TqvxReportPage *Page, Extended Width, Extended Height);
    void UpdatePageLastColumn(int aColumn, Extended aColumnPos, bool aReset);
    void GetLastColumnPos(int &aColumn, Extended &ColumnPos);

    TqvxOutline *OutlineItems() const;
    TqvxPictureCache *PictureCache() const { return FPictureCache.get(); }
    TqvxDictionary *Dictionary() const { return FDictionary.get(); }
    TqvxXMLDocument *XMLDoc() const { return FXMLDoc.get(); }
    int SourcePageCount() const { return int(FSourcePages.size()); }
    TqvxReportPage *SourcePage(int Index) const;

    // The page element's text as a prepared report file holds it (the element and its subtree,
    // without the partial-loading mark), whether the page is frozen or not.
    QByteArray PageText(int Index);
    // Whether the page is kept in its compact form.
    bool IsFrozen(int Index) const;
    // Freezes every finished page (all but the current one).
    void FreezeFinishedPages();
    // Bytes held in memory by the frozen pages (the compact form only).
    std::int64_t FrozenBytes() const;
    // Whether a frozen page's bytes were moved to the file cache (EngineOptions.UseFileCache).
    bool IsUnloaded(int Index) const;
    // The file cache's path; empty while nothing was unloaded.
    QString FileCacheName() const;
    // Problems met while loading a prepared report file (also added to the report's errors).
    const QStringList &LoadErrors() const { return FLoadErrors; }

    Extended PrintScale = 1;
    int CopyNo = 0;
    // The view last found under the mouse (qvxPreviewPages_draw.cpp); reads nil once the page
    // that held it is rebuilt or dropped from the cache.
    TTracked<TqvxView> FLastObjectOver;

private:
    struct TLoadedState;
    // One print job and one export run over the pages (qvxPreviewPages_print.cpp,
    // qvxPreviewPages_export.cpp); both empty the page cache as they go.
    friend class TqvxPrintJob;
    friend class TqvxExportRun;

    // What a click on an object with this link does (qvxPreviewPages_draw.cpp).
    void FollowHyperlink(const TqvxHyperlink &Link, TqvxPreview *Preview);

    TqvxXMLItem *Root(const QString &Name) const;
    TqvxXMLItem *PagesItem() const;
    // The page element of Index, thawed when it was frozen (the current page is always a tree).
    TqvxXMLItem *PageItem(int Index);
    TqvxXMLItem *CurPageItem();
    void Freeze(int Index);
    // Keeps Text (a page's children as the file writer makes them) as page Index's frozen form.
    void StoreFrozen(int Index, const QByteArray &Text);
    // Reads frozen bytes back into elements under Into.
    void ReadFrozen(const QByteArray &Bytes, TqvxXMLItem *Into) const;
    // Reads frozen bytes back one top-level element (with its subtree) at a time.
    void ForEachFrozenElement(const QByteArray &Bytes,
                              const std::function<void(std::unique_ptr<TqvxXMLItem> Element)> &Visit) const;
    // The frozen bytes of a page, from memory or from the file cache.
    QByteArray FrozenOf(int Index) const;
    // With the file cache on and more frozen bytes in memory than MaxMemSize megabytes (or
    // Always), moves the frozen unloadable pages (a run's pages from the third on) to the file
    // cache.
    void UnloadFrozenPages(bool Always = false);
    // Forgets every frozen page and the file cache.
    void ResetFrozen();
    // The page element with its children, as a scratch tree when the page is frozen.
    TqvxXMLItem *PageTree(int Index, TqvxXMLItem &Scratch);
    void Thaw(int Index);
    void WriteObject(TqvxXMLItem *Parent, TqvxComponent *Obj, bool WholePage);
    TqvxReportPage *BuildPage(int Index);
    void BuildObjects(TqvxXMLSerializer &Serializer, TqvxXMLItem *Item, TqvxComponent *Parent, TqvxReportPage *Page,
                      bool Whole);
    void ClearPageCache();
    void InsertPageSlot(int Index);
    void RemovePageSlot(int Index);
    // Moves the queued pages from From on by By places.
    void ShiftUnloadQueue(int From, int By);
    int SourcePageIndexOf(const TqvxXMLItem *PageItem) const;
    bool EngineRunning() const;
    bool FinalPass() const;
    std::unique_ptr<TLoadedState> ReadFile(QIODevice *Stream);
    void Adopt(TLoadedState &State);
    QString SerializedBase(TqvxComponent *Obj) const;
    // The base text of Source split into its class and attributes.
    const TqvxParsedComponent &ParsedBase(const TqvxComponent *Source);

    std::unique_ptr<TqvxDictionary> FDictionary;
    std::vector<std::unique_ptr<TqvxReportPage>> FSourcePages;
    std::unique_ptr<TqvxXMLDocument> FXMLDoc;
    // Most recently used first.
    struct TCachedPage
    {
        int Index;
        std::unique_ptr<TqvxReportPage> Page;
    };
    std::vector<TCachedPage> FPageCache;
    // Every object of a page is read as its source's base text plus its own differences; the
    // base is split once per source instead of once per object. Text keeps the split text's
    // buffer alive, so a base assigned anew (or a new source at a freed address) never matches it.
    struct TParsedBase
    {
        QString Text;
        TqvxParsedComponent Parsed;
    };
    std::unordered_map<const TqvxComponent *, TParsedBase> FParsedBases;
    std::unique_ptr<TqvxPictureCache> FPictureCache;
    // One entry per page element: its children's bytes while frozen (packed by FPacker), empty
    // while a tree.
    std::vector<QByteArray> FFrozen;
    class TFrozenPacker;
    std::unique_ptr<TFrozenPacker> FPacker;
    // Freezing writes into this buffer, which keeps its capacity from page to page, and stores
    // its packed copy: no page's text grows by reallocation.
    QByteArray FFreezeBuffer;
    std::vector<bool> FIsFrozen;
    // Every page before this one is frozen: adding a page freezes only those after it, so a run
    // of many pages does not look at every earlier page again for each new one.
    int FFrozenPrefix = 0;
    // Where an unloaded page's bytes lie in the file cache; Offset -1 while in memory.
    struct TFileSpan
    {
        qint64 Offset = -1;
        qint64 Length = 0;
    };
    std::vector<TFileSpan> FSpans;
    // The frozen pages whose bytes are still in memory and may move to the file cache
    // (unloadable, not empty), so that unloading looks at those only and not at every page of
    // the run each time a page is frozen. Indexes follow pages inserted and deleted.
    std::set<int> FUnloadQueue;
    // The current page's top-level elements as the engine asks about them (GetLastY,
    // BandExists), read once per element: appended elements are read as they come, and every
    // edit of elements already there forgets the summary. A band's place is read only when it
    // is first asked for: the engine asks whether a band is on the page more often than where
    // the page ends.
    struct TBandEntry
    {
        TqvxComponent *Source;
        TqvxBand *Band;
        bool Placed = false;
        Extended Left = 0;
        Extended Bottom = 0;
    };
    std::vector<TBandEntry> &CurPageSummary(TqvxXMLItem *Page);
    void ForgetSummary() { FSummaryPage = nullptr; FSummary.clear(); }
    const TqvxXMLItem *FSummaryPage = nullptr;
    std::vector<TBandEntry> FSummary;
    std::unique_ptr<QTemporaryFile> FFileCache;
    std::int64_t FMemFrozen = 0;
    int FFirstObjectIndex = 0;
    int FFirstPageIndex = -1;
    int FFirstOutlineIndex = 0;
    int FLogicalPageN = 0;
    Extended FLastY = 0;
    QStringList FLoadErrors;
};
