#include "qvxPreviewPages.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "qvxClass.h"
#include "qvxClassCast.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxPreviewPages_outline.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QDir>
#include <QStringView>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

#include <cmath>
#include <new>

#include <zlib.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

const QString PreviewPagesName = QStringLiteral("previewpages");
const QString AnchorsName = QStringLiteral("anchors");
const QString LogicalName = QStringLiteral("logicalpagenumbers");
const QString CuttedName = QStringLiteral("cutted");

bool IsWholePageName(const QString &Name)
{
    return Name == QLatin1String("TqvxReportPage") || Name == QLatin1String("TqvxDMPPage");
}

// An attribute read as a number, Default when the element has none. The attribute is found as
// the element's own look-up finds it (the first ` Name="` without regard to case, the text's
// start counting as a blank) and read as it reads it, in one scan: the engine reads the place
// of every band of every page.
Extended PropFloat(const TqvxXMLItem *Item, const QString &Name, Extended Default)
{
    const QString &text = Item->Text();
    const qsizetype n = Name.size();
    for (qsizetype at = 0; at + n + 2 <= text.size(); ++at) {
        if ((at > 0 && text.at(at - 1) != QLatin1Char(' ')) || text.at(at + n) != QLatin1Char('=')
            || text.at(at + n + 1) != QLatin1Char('"') || QStringView(text).mid(at, n).compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype valueStart = at + n + 2;
        const qsizetype valueEnd = text.indexOf(QLatin1Char('"'), valueStart);
        return ParseFloatText(valueEnd < 0 ? QString() : UnescapeXmlText(text.mid(valueStart, valueEnd - valueStart)));
    }
    return Default;
}

// Packed pages live in blocks of memory taken from the system as a whole and made present in
// one call, in large pages where the system offers them: written to for the first time one
// small page after another, every page would fault on its own, and on a virtual machine such a
// fault costs as much as packing several kilobytes.
constexpr qsizetype LargePageSize = qsizetype(2) * 1024 * 1024;

struct TBlockRelease {
    qsizetype Size = 0;
    void operator()(char *Bytes) const
    {
#if defined(__linux__)
        munmap(Bytes, size_t(Size));
#else
        delete[] Bytes;
#endif
    }
};
using TBlockBytes = std::unique_ptr<char[], TBlockRelease>;

// Size is a multiple of LargePageSize.
TBlockBytes NewBlockBytes(qsizetype Size)
{
#if defined(__linux__)
    // Mapped with room to spare, so that a large-page boundary can start the block.
    const size_t mapped = size_t(Size + LargePageSize);
    void *bytes = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED)
        throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    const auto start = (at + std::uintptr_t(LargePageSize) - 1) & ~std::uintptr_t(LargePageSize - 1);
    const size_t head = size_t(start - at);
    if (head > 0)
        munmap(bytes, head);
    if (mapped - head > size_t(Size))
        munmap(reinterpret_cast<char *>(start) + Size, mapped - head - size_t(Size));
    char *block = reinterpret_cast<char *>(start);
#if defined(MADV_HUGEPAGE)
    madvise(block, size_t(Size), MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    madvise(block, size_t(Size), MADV_POPULATE_WRITE);
#endif
    return TBlockBytes(block, TBlockRelease{Size});
#else
    return TBlockBytes(new char[size_t(Size)], TBlockRelease{Size});
#endif
}

} // namespace

// Frozen pages are held deflated at zlib's fastest level: rows repeat the same element names and
// attributes, so a long report's pages take well under half the memory of their text, for less
// time than writing that text took. A packed page is its text's length (4 bytes, little-endian)
// and the raw deflate stream; an empty text stays empty. One deflater and one inflater, made on
// first use, serve every page of the store.
// Packed pages are laid one after another in large blocks, and a page's bytes only refer to its
// place there: a block of its own for every page made one large request of the allocator per
// page, which each time merged every small piece the page had just freed, so that the next
// page's small objects were carved anew from merged space. A block is freed when no page
// refers to it any more; the block being filled stays for the next pages.
class TqvxPreviewPages::TFrozenPacker
{
public:
    TFrozenPacker() = default;
    TFrozenPacker(const TFrozenPacker &) = delete;
    TFrozenPacker &operator=(const TFrozenPacker &) = delete;
    ~TFrozenPacker()
    {
        if (FDeflating)
            deflateEnd(&FDeflate);
        if (FInflating)
            inflateEnd(&FInflate);
    }

    QByteArray Pack(const QByteArray &Plain)
    {
        if (Plain.isEmpty())
            return {};
        if (!FDeflating) {
            if (deflateInit2(&FDeflate, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                throw EWriteError(QStringLiteral("Cannot pack a prepared page"));
            FDeflating = true;
        } else {
            deflateReset(&FDeflate);
        }
        const qsizetype bound = qsizetype(deflateBound(&FDeflate, uLong(Plain.size())));
        if (FBuffer.size() < LengthSize + bound)
            FBuffer.resize(LengthSize + bound);
        qToLittleEndian(quint32(Plain.size()), FBuffer.data());
        FDeflate.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Plain.constData()));
        FDeflate.avail_in = uInt(Plain.size());
        FDeflate.next_out = reinterpret_cast<Bytef *>(FBuffer.data() + LengthSize);
        FDeflate.avail_out = uInt(bound);
        if (deflate(&FDeflate, Z_FINISH) != Z_STREAM_END)
            throw EWriteError(QStringLiteral("Cannot pack a prepared page"));
        // An exact copy into the blocks: the working buffer keeps its room for the next page.
        return Place(FBuffer.constData(), LengthSize + qsizetype(FDeflate.total_out));
    }

    // Gives a packed page's place back: the page was thawed, unloaded or deleted.
    void Release(const QByteArray &Packed)
    {
        if (Packed.isEmpty())
            return;
        auto at = FBlocks.upper_bound(Packed.constData());
        if (at == FBlocks.begin())
            return;
        --at;
        TBlock &block = at->second;
        if (Packed.constData() >= at->first + block.Used)
            return;
        block.Live -= Packed.size();
        if (block.Live > 0)
            return;
        if (at->first == FCurrent) {
            block.Used = 0;
            return;
        }
        FBlocks.erase(at);
    }

    // Every packed page is gone (the store was cleared).
    void ReleaseAll()
    {
        FBlocks.clear();
        FCurrent = nullptr;
    }

    QByteArray Unpack(const QByteArray &Packed)
    {
        if (Packed.isEmpty())
            return {};
        if (!FInflating) {
            if (inflateInit2(&FInflate, -MAX_WBITS) != Z_OK)
                throw EReadError(QStringLiteral("Cannot read a prepared page"));
            FInflating = true;
        } else {
            inflateReset(&FInflate);
        }
        if (Packed.size() < LengthSize)
            throw EReadError(QStringLiteral("Cannot read a prepared page"));
        const quint32 length = qFromLittleEndian<quint32>(Packed.constData());
        QByteArray plain(qsizetype(length), Qt::Uninitialized);
        FInflate.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Packed.constData() + LengthSize));
        FInflate.avail_in = uInt(Packed.size() - LengthSize);
        FInflate.next_out = reinterpret_cast<Bytef *>(plain.data());
        FInflate.avail_out = uInt(length);
        if (inflate(&FInflate, Z_FINISH) != Z_STREAM_END || FInflate.total_out != length)
            throw EReadError(QStringLiteral("Cannot read a prepared page"));
        return plain;
    }

private:
    static constexpr qsizetype LengthSize = 4;
    static constexpr qsizetype BlockSize = LargePageSize;

    struct TBlock {
        TBlockBytes Data;
        qsizetype Size = 0;
        qsizetype Used = 0;
        // Bytes of the pages that still refer to the block.
        qsizetype Live = 0;
    };

    QByteArray Place(const char *Bytes, qsizetype Length)
    {
        TBlock *block = FCurrent ? &FBlocks[FCurrent] : nullptr;
        if (!block || block->Size - block->Used < Length) {
            // A page larger than a block gets a block of its own, of whole blocks.
            TBlock fresh;
            fresh.Size = (Length + BlockSize - 1) / BlockSize * BlockSize;
            fresh.Data = NewBlockBytes(fresh.Size);
            const char *start = fresh.Data.get();
            // The block left behind goes once its last page does.
            if (block && block->Live == 0)
                FBlocks.erase(FCurrent);
            block = &FBlocks.emplace(start, std::move(fresh)).first->second;
            FCurrent = start;
        }
        char *target = block->Data.get() + block->Used;
        std::memcpy(target, Bytes, size_t(Length));
        block->Used += Length;
        block->Live += Length;
        return QByteArray::fromRawData(target, Length);
    }

    // By the address of their first byte, so that a page's bytes find their block.
    std::map<const char *, TBlock> FBlocks;
    const char *FCurrent = nullptr;
    z_stream FDeflate{};
    z_stream FInflate{};
    bool FDeflating = false;
    bool FInflating = false;
    QByteArray FBuffer;
};

TqvxPreviewPages::TqvxPreviewPages(TqvxReport *AReport)
    : TqvxCustomPreviewPages(AReport), FDictionary(std::make_unique<TqvxDictionary>()),
      FXMLDoc(std::make_unique<TqvxXMLDocument>()), FPictureCache(std::make_unique<TqvxPictureCache>()),
      FPacker(std::make_unique<TFrozenPacker>())
{
    FXMLDoc->Root()->SetName(QStringLiteral("preparedreport"));
    SetOutline(std::make_unique<TqvxOutline>(this, FXMLDoc.get()));
    CurPage = -1;
}

TqvxPreviewPages::~TqvxPreviewPages()
{
    ClearPageCache();
}

TqvxOutline *TqvxPreviewPages::OutlineItems() const
{
    return static_cast<TqvxOutline *>(Outline());
}

TqvxXMLItem *TqvxPreviewPages::Root(const QString &Name) const
{
    return FXMLDoc->Root()->FindItem(Name);
}

TqvxXMLItem *TqvxPreviewPages::PagesItem() const
{
    return Root(PreviewPagesName);
}

TqvxReportPage *TqvxPreviewPages::SourcePage(int Index) const
{
    return Index >= 0 && Index < SourcePageCount() ? FSourcePages[size_t(Index)].get() : nullptr;
}

bool TqvxPreviewPages::EngineRunning() const
{
    return Engine() && Engine()->Running;
}

bool TqvxPreviewPages::FinalPass() const
{
    return !Engine() || !Engine()->DoublePass() || Engine()->FinalPass;
}

int TqvxPreviewPages::Count() const
{
    const int index = FXMLDoc->Root()->Find(PreviewPagesName);
    return index < 0 ? 0 : FXMLDoc->Root()->Items(index)->Count();
}

// --- frozen pages -----------------------------------------------------------------------------

bool TqvxPreviewPages::IsFrozen(int Index) const
{
    return Index >= 0 && size_t(Index) < FIsFrozen.size() && FIsFrozen[size_t(Index)];
}

void TqvxPreviewPages::InsertPageSlot(int Index)
{
    FFrozen.insert(FFrozen.begin() + Index, QByteArray());
    FIsFrozen.insert(FIsFrozen.begin() + Index, false);
    FFrozenPrefix = std::min(FFrozenPrefix, Index);
    FSpans.insert(FSpans.begin() + Index, TFileSpan());
    ShiftUnloadQueue(Index, 1);
}

void TqvxPreviewPages::RemovePageSlot(int Index)
{
    FMemFrozen -= FFrozen[size_t(Index)].size();
    FPacker->Release(FFrozen[size_t(Index)]);
    FFrozen.erase(FFrozen.begin() + Index);
    FIsFrozen.erase(FIsFrozen.begin() + Index);
    FSpans.erase(FSpans.begin() + Index);
    if (Index < FFrozenPrefix)
        FFrozenPrefix -= 1;
    FUnloadQueue.erase(Index);
    ShiftUnloadQueue(Index, -1);
}

void TqvxPreviewPages::ShiftUnloadQueue(int From, int By)
{
    // Pages are inserted and deleted by hand, one at a time: rebuilding the queue then is cheap.
    if (FUnloadQueue.empty() || *FUnloadQueue.rbegin() < From)
        return;
    std::set<int> shifted;
    for (const int index : FUnloadQueue)
        shifted.insert(shifted.end(), index >= From ? index + By : index);
    FUnloadQueue = std::move(shifted);
}

void TqvxPreviewPages::Freeze(int Index)
{
    if (Index < 0 || Index >= Count() || IsFrozen(Index))
        return;
    TqvxXMLItem *page = PagesItem()->Items(Index);
    // The children's element text as the file writer makes it: reading it back gives the same
    // elements, so the page's text is the same after thawing.
    FFreezeBuffer.resize(0);
    {
        QBuffer buffer(&FFreezeBuffer);
        buffer.open(QIODevice::WriteOnly);
        TqvxXMLWriter writer(&buffer);
        for (int i = 0; i < page->Count(); ++i)
            writer.WriteItem(page->Items(i), 0);
        writer.Flush();
    }
    page->Clear();
    StoreFrozen(Index, FFreezeBuffer);
    while (IsFrozen(FFrozenPrefix))
        FFrozenPrefix += 1;
    UnloadFrozenPages();
}

void TqvxPreviewPages::StoreFrozen(int Index, const QByteArray &Text)
{
    FPacker->Release(FFrozen[size_t(Index)]);
    FMemFrozen -= FFrozen[size_t(Index)].size();
    QByteArray bytes = FPacker->Pack(Text);
    FMemFrozen += bytes.size();
    // Unloadable pages wait for the file cache.
    if (PagesItem()->Items(Index)->Unloadable() && !bytes.isEmpty())
        FUnloadQueue.insert(Index);
    FFrozen[size_t(Index)] = std::move(bytes);
    FIsFrozen[size_t(Index)] = true;
}

void TqvxPreviewPages::UnloadFrozenPages(bool Always)
{
    const TqvxReport *report = Report();
    if (!report)
        return;
    if (!Always
        && (!report->EngineOptions()->UseFileCache()
            || FMemFrozen <= std::int64_t(report->EngineOptions()->MaxMemSize()) * 1048576))
        return;
    if (!FFileCache) {
        const QString folder = report->EngineOptions()->TempDir().isEmpty() ? QDir::tempPath()
                                                                            : report->EngineOptions()->TempDir();
        auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("qvXXXXXX")));
        // Without a writable cache the pages simply stay in memory.
        if (!file->open())
            return;
        FFileCache = std::move(file);
    }
    // Pages 1 and 2 are never unloadable: a preview opens on them. Last pages first.
    TqvxXMLItem *pages = PagesItem();
    while (!FUnloadQueue.empty() && *FUnloadQueue.rbegin() >= 2) {
        const int i = *FUnloadQueue.rbegin();
        QByteArray &bytes = FFrozen[size_t(i)];
        if (!FIsFrozen[size_t(i)] || bytes.isEmpty() || !pages->Items(i)->Unloadable()) {
            FUnloadQueue.erase(i);
            continue;
        }
        const qint64 offset = FFileCache->size();
        if (!FFileCache->seek(offset) || FFileCache->write(bytes) != bytes.size())
            return;
        FSpans[size_t(i)] = {offset, bytes.size()};
        FMemFrozen -= bytes.size();
        FPacker->Release(bytes);
        bytes = QByteArray();
        FUnloadQueue.erase(i);
    }
}

QByteArray TqvxPreviewPages::FrozenOf(int Index) const
{
    const TFileSpan &span = FSpans[size_t(Index)];
    if (span.Offset < 0 || !FFileCache)
        return FPacker->Unpack(FFrozen[size_t(Index)]);
    QByteArray bytes;
    if (FFileCache->seek(span.Offset))
        bytes = FFileCache->read(span.Length);
    if (bytes.size() != span.Length)
        throw EReadError(QStringLiteral("Cannot read the prepared pages' file cache"));
    return FPacker->Unpack(bytes);
}

bool TqvxPreviewPages::IsUnloaded(int Index) const
{
    return Index >= 0 && Index < int(FSpans.size()) && FSpans[size_t(Index)].Offset >= 0;
}

QString TqvxPreviewPages::FileCacheName() const
{
    return FFileCache ? FFileCache->fileName() : QString();
}

void TqvxPreviewPages::ResetFrozen()
{
    FFrozen.clear();
    FPacker->ReleaseAll();
    FIsFrozen.clear();
    FFrozenPrefix = 0;
    FSpans.clear();
    FUnloadQueue.clear();
    FMemFrozen = 0;
    FFileCache.reset();
}

void TqvxPreviewPages::ForEachFrozenElement(const QByteArray &Bytes,
                                            const std::function<void(std::unique_ptr<TqvxXMLItem> Element)> &Visit) const
{
    QByteArray bytes = Bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TqvxXMLReader reader(&buffer);
    while (reader.Position() < reader.Size()) {
        auto item = std::make_unique<TqvxXMLItem>();
        if (!reader.ReadRootItem(item.get()))
            break;
        Visit(std::move(item));
    }
}

void TqvxPreviewPages::ReadFrozen(const QByteArray &Bytes, TqvxXMLItem *Into) const
{
    ForEachFrozenElement(Bytes, [&](std::unique_ptr<TqvxXMLItem> Element) {
        // Elements of one alias share its name text instead of holding a copy each.
        Element->SetName(FDictionary->SharedName(Element->Name()));
        Into->AddItem(std::move(Element));
    });
}

TqvxXMLItem *TqvxPreviewPages::PageTree(int Index, TqvxXMLItem &Scratch)
{
    TqvxXMLItem *page = PagesItem()->Items(Index);
    if (!IsFrozen(Index))
        return page;
    Scratch.SetName(page->Name());
    Scratch.SetText(page->Text());
    Scratch.SetUnloadable(page->Unloadable());
    ReadFrozen(FrozenOf(Index), &Scratch);
    return &Scratch;
}

void TqvxPreviewPages::Thaw(int Index)
{
    if (!IsFrozen(Index))
        return;
    ForgetSummary();
    const QByteArray bytes = FrozenOf(Index);
    FMemFrozen -= FFrozen[size_t(Index)].size();
    FPacker->Release(FFrozen[size_t(Index)]);
    FFrozen[size_t(Index)] = QByteArray();
    FIsFrozen[size_t(Index)] = false;
    FFrozenPrefix = std::min(FFrozenPrefix, Index);
    FUnloadQueue.erase(Index);
    // What the page held in the file cache is left there: the cache only grows during a run.
    FSpans[size_t(Index)] = TFileSpan();
    ReadFrozen(bytes, PagesItem()->Items(Index));
}

void TqvxPreviewPages::FreezeFinishedPages()
{
    for (int i = 0; i < Count(); ++i)
        if (i != CurPage)
            Freeze(i);
}

std::int64_t TqvxPreviewPages::FrozenBytes() const
{
    std::int64_t result = 0;
    for (const QByteArray &bytes : FFrozen)
        result += bytes.size();
    return result;
}

TqvxXMLItem *TqvxPreviewPages::PageItem(int Index)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    Thaw(Index);
    return PagesItem()->Items(Index);
}

TqvxXMLItem *TqvxPreviewPages::CurPageItem()
{
    return PageItem(CurPage);
}

QByteArray TqvxPreviewPages::PageText(int Index)
{
    if (Index < 0 || Index >= Count())
        return {};
    TqvxXMLItem scratch;
    TqvxXMLItem *page = PageTree(Index, scratch);
    // Without the partial-loading mark, which depends on the page's place, not its content.
    const bool unloadable = page->Unloadable();
    page->SetUnloadable(false);
    QByteArray result;
    {
        QBuffer buffer(&result);
        buffer.open(QIODevice::WriteOnly);
        TqvxXMLWriter writer(&buffer);
        writer.WriteItem(page, 0);
        writer.Flush();
    }
    page->SetUnloadable(unloadable);
    return result;
}

// --- source pages -----------------------------------------------------------------------------

QString TqvxPreviewPages::SerializedBase(TqvxComponent *Obj) const
{
    if (Obj->qvComponentStyle().Contains(csDefaultDiff))
        return Obj->ClassName();
    TqvxXMLSerializer serializer(nullptr);
    return serializer.WriteComponentStr(Obj);
}

void TqvxPreviewPages::AddSourcePage(TqvxReportPage *Page)
{
    const int pageIndex = SourcePageCount();
    auto made = Page->ClassInfo().CreateOwned(nullptr);
    std::unique_ptr<TqvxReportPage> copy(dynamic_cast<TqvxReportPage *>(made.get()));
    Q_ASSERT(copy);
    made.release();
    copy->Assign(Page);
    copy->SetName(Page->Name());
    copy->FOriginalComponent = Page;

    // Copies depth first; an object hidden from previews is left out with its children.
    std::function<void(TqvxComponent *, TqvxComponent *)> copyChildren = [&](TqvxComponent *From, TqvxComponent *To) {
        for (TqvxComponent *child : From->Objects()) {
            if (!child->qvComponentStyle().Contains(csPreviewVisible)) {
                child->AddSourceObjects();
                continue;
            }
            auto madeChild = child->ClassInfo().CreateOwned(copy.get());
            auto *c = dynamic_cast<TqvxComponent *>(madeChild.get());
            Q_ASSERT(c);
            madeChild.release();
            auto *picture = dynamic_cast<TqvxPictureView *>(child);
            const bool stored = picture ? picture->IsPictureStored : false;
            if (picture)
                picture->IsPictureStored = false;
            c->Assign(child);
            if (picture)
                picture->IsPictureStored = stored;
            c->SetParent(To);
            c->SetName(child->Name());
            c->FOriginalComponent = child;
            child->FOriginalComponent = c;
            if (c->InheritsFrom(u"TqvxCustomMemoView")) {
                auto *view = static_cast<TqvxView *>(c);
                view->SetDataSet(nullptr);
                view->SetDataField(QString());
            }
            // The alias comes from the naming base ("Memo" gives "m") before it is replaced.
            const QString base = c->AsBand() ? QStringLiteral("b") : c->FBaseName.left(1).toLower();
            c->FBaseName = SerializedBase(c);
            const QString alias = FDictionary->AddUnique(base, QStringLiteral("Page%1.%2").arg(pageIndex).arg(c->Name()), c);
            c->FAliasName = alias;
            child->FAliasName = alias;
            copyChildren(child, c);
        }
    };
    copyChildren(Page, copy.get());
    FSourcePages.push_back(std::move(copy));
}

void TqvxPreviewPages::AddToSourcePage(TqvxComponent *Obj)
{
    if (FSourcePages.empty())
        return;
    TqvxReportPage *page = FSourcePages.back().get();
    auto made = Obj->ClassInfo().CreateOwned(page);
    auto *c = dynamic_cast<TqvxComponent *>(made.get());
    Q_ASSERT(c);
    made.release();
    c->Assign(Obj);
    c->SetParent(page);
    c->CreateUniqueName();
    const QString base = c->FBaseName.left(1).toLower();
    c->FBaseName = SerializedBase(c);
    const QString alias = FDictionary->AddUnique(base,
                                                 QStringLiteral("Page%1.%2").arg(SourcePageCount() - 1).arg(c->Name()), c);
    c->FAliasName = alias;
    Obj->FAliasName = alias;
    Obj->FOriginalComponent = c;
}

// --- writing pages ----------------------------------------------------------------------------

int TqvxPreviewPages::SourcePageIndexOf(const TqvxXMLItem *PageItem) const
{
    const QString &name = PageItem->Name();
    if (!name.startsWith(QLatin1String("page")))
        return -1;
    bool ok = false;
    const int index = name.mid(4).toInt(&ok);
    return ok && index >= 0 && index < SourcePageCount() ? index : -1;
}

void TqvxPreviewPages::AddPage(TqvxReportPage *Page)
{
    TqvxXMLItem *pages = PagesItem();
    CurPage += 1;
    if (CurPage >= 0 && CurPage < Count() && AddPageAction != apAdd) {
        // Written over: the page becomes the current tree again.
        Thaw(CurPage);
        return;
    }
    int source = -1;
    for (int i = 0; i < SourcePageCount(); ++i)
        if (FSourcePages[size_t(i)]->FOriginalComponent == Page) {
            source = i;
            break;
        }
    // A page without a source page is stored whole, named after its class, so that building it
    // never looks for a source page that does not exist.
    const QString wholeName = dynamic_cast<TqvxDMPPage *>(Page) ? QStringLiteral("TqvxDMPPage") : QStringLiteral("TqvxReportPage");
    TqvxXMLItem *item = pages->Add(source >= 0 ? QStringLiteral("page%1").arg(source) : wholeName);
    InsertPageSlot(Count() - 1);
    if (Count() > 2)
        item->SetUnloadable(true);
    AddPageAction = apWriteOver;
    CurPage = Count() - 1;
    // Pages before the new one are finished unless the engine comes back to them; those are
    // thawed again by AddPage (write-over) or by whatever reaches the current page.
    const int count = Count();
    for (int i = FFrozenPrefix; i + 1 < count; ++i)
        Freeze(i);
    IncLogicalPageNumber();
    // Last, so that whatever paints while messages run sees a consistent store.
    if (TqvxReport *report = Report())
        report->InternalOnProgress(ptRunning, CurPage + 1);
}

void TqvxPreviewPages::WriteObject(TqvxXMLItem *Parent, TqvxComponent *Obj, bool WholePage)
{
    if (!Obj->Visible() || !Obj->qvComponentStyle().Contains(csPreviewVisible))
        return;
    TqvxXMLItem *item = nullptr;
    TqvxComponent *source = Obj->FOriginalComponent.Get();
    if (!source || WholePage) {
        item = Parent->Add(Obj->ClassName());
        item->SetText(Obj->AllDiff(nullptr));
    } else {
        // The alias text is shared as it is: every element of the object holds the same text.
        item = Parent->Add(Obj->FAliasName);
        if (!FinalPass())
            item->SetText(Obj->TqvxComponent::Diff(source));
        else if (Obj->qvComponentStyle().Contains(csDefaultDiff))
            item->SetText(Obj->AllDiff(source));
        else
            item->SetText(Obj->Diff(source));
    }
    for (TqvxComponent *child : Obj->Objects())
        WriteObject(item, child, WholePage);
}

void TqvxPreviewPages::AddObject(TqvxComponent *Obj)
{
    TqvxXMLItem *page = CurPageItem();
    if (!page || !Obj)
        return;
    WriteObject(page, Obj, IsWholePageName(page->Name()));
}

void TqvxPreviewPages::CutObjects(int APosition)
{
    ForgetSummary();
    TqvxXMLItem *page = CurPageItem();
    if (!page)
        return;
    TqvxXMLItem *cutted = Root(CuttedName);
    while (page->Count() > APosition && APosition >= 0)
        cutted->AddItem(page->Extract(page->Items(APosition)));
}

void TqvxPreviewPages::PasteObjects(Extended X, Extended Y)
{
    ForgetSummary();
    const int index = FXMLDoc->Root()->Find(CuttedName);
    if (index < 0)
        return;
    TqvxXMLItem *cutted = FXMLDoc->Root()->Items(index);
    TqvxXMLItem *page = CurPageItem();
    if (cutted->Count() > 0 && page) {
        const Extended l0 = PropFloat(cutted->Items(0), QStringLiteral("l"), 0);
        const Extended t0 = PropFloat(cutted->Items(0), QStringLiteral("t"), 0);
        while (cutted->Count() > 0) {
            TqvxXMLItem *item = cutted->Items(0);
            item->SetProp(QStringLiteral("l"), FloatToStr(PropFloat(item, QStringLiteral("l"), 0) + X - l0));
            item->SetProp(QStringLiteral("t"), FloatToStr(PropFloat(item, QStringLiteral("t"), 0) + Y - t0));
            page->AddItem(cutted->Extract(item));
        }
    }
    FXMLDoc->Root()->Delete(FXMLDoc->Root()->Find(CuttedName));
}

std::vector<TqvxPreviewPages::TBandEntry> &TqvxPreviewPages::CurPageSummary(TqvxXMLItem *Page)
{
    if (Page != FSummaryPage || size_t(Page->Count()) < FSummary.size()) {
        FSummary.clear();
        FSummaryPage = Page;
    }
    for (int i = int(FSummary.size()); i < Page->Count(); ++i) {
        TqvxComponent *source = FDictionary->GetObject(Page->Items(i)->Name());
        FSummary.push_back(TBandEntry{source, source ? source->AsBand() : nullptr});
    }
    return FSummary;
}

Extended TqvxPreviewPages::GetLastY(Extended ColumnPosition)
{
    Extended result = 0;
    if (TqvxXMLItem *page = CurPageItem()) {
        std::vector<TBandEntry> &summary = CurPageSummary(page);
        for (std::size_t i = 0; i < summary.size(); ++i) {
            TBandEntry &entry = summary[i];
            TqvxBand *band = entry.Band;
            if (!band || ClassCast<TqvxPageFooter>(band) || ClassCast<TqvxOverlay>(band))
                continue;
            if (!entry.Placed) {
                const TqvxXMLItem *item = page->Items(int(i));
                entry.Left = PropFloat(item, QStringLiteral("l"), band->Left());
                entry.Bottom = PropFloat(item, QStringLiteral("t"), band->Top()) + PropFloat(item, QStringLiteral("h"), band->Height());
                entry.Placed = true;
            }
            if (ColumnPosition == 0 || std::abs(ColumnPosition - entry.Left) < 0.001 || ClassCast<TqvxPageHeader>(band)
                || ClassCast<TqvxReportTitle>(band))
                result = std::max(result, entry.Bottom);
        }
    }
    if (result == 0 && FLastY != 0)
        result = FLastY;
    return result;
}

bool TqvxPreviewPages::BandExists(TqvxBand *Band)
{
    TqvxXMLItem *page = CurPageItem();
    if (!page || !Band)
        return false;
    const bool pageFooter = ClassCast<TqvxPageFooter>(Band) != nullptr;
    const bool columnFooter = ClassCast<TqvxColumnFooter>(Band) != nullptr;
    for (const TBandEntry &entry : CurPageSummary(page)) {
        TqvxComponent *source = entry.Source;
        if (!source)
            continue;
        if (source->FOriginalComponent == Band)
            return true;
        if (pageFooter && ClassCast<TqvxPageFooter>(source))
            return true;
        if (columnFooter && ClassCast<TqvxColumnFooter>(source))
            return true;
    }
    return false;
}

int TqvxPreviewPages::GetCurPosition()
{
    TqvxXMLItem *page = CurPageItem();
    return page ? page->Count() : 0;
}

void TqvxPreviewPages::AddPicture(TqvxPictureView *Picture)
{
    FPictureCache->AddPicture(Picture);
}

// --- anchors ----------------------------------------------------------------------------------

void TqvxPreviewPages::AddAnchor(const QString &Text)
{
    const int top = Engine() ? int(std::lround(Engine()->CurY)) : 0;
    Root(AnchorsName)->Add(QStringLiteral("item"))->SetText(
        QStringLiteral("text=\"%1\" page=\"%2\" top=\"%3\"").arg(EscapeXmlText(Text)).arg(CurPage).arg(top));
}

int TqvxPreviewPages::FindAnchor(const QString &Text)
{
    TqvxXMLItem *anchors = Root(AnchorsName);
    for (int i = anchors->Count() - 1; i >= 0; --i)
        if (QString::localeAwareCompare(anchors->Items(i)->Prop(QStringLiteral("text")).toLower(), Text.toLower()) == 0)
            return i;
    return -1;
}

int TqvxPreviewPages::GetAnchorPage(const QString &Text)
{
    const int index = FindAnchor(Text);
    if (index < 0)
        return 1;
    // Pages deleted since keep the jump inside the report.
    const int page = Root(AnchorsName)->Items(index)->Prop(QStringLiteral("page")).toInt();
    return std::clamp(page, 0, std::max(Count() - 1, 0)) + 1;
}

int TqvxPreviewPages::GetAnchorCurPosition()
{
    return Root(AnchorsName)->Count() - 1;
}

void TqvxPreviewPages::ShiftAnchors(int From, int NewTop)
{
    TqvxXMLItem *anchors = Root(AnchorsName);
    if (From + 1 < 0 || From + 1 >= anchors->Count())
        return;
    const int top0 = anchors->Items(From + 1)->Prop(QStringLiteral("top")).toInt();
    for (int i = From + 1; i < anchors->Count(); ++i) {
        TqvxXMLItem *item = anchors->Items(i);
        // On the current page: the next one after a page break, the same after a column break.
        item->SetProp(QStringLiteral("page"), QString::number(CurPage));
        item->SetProp(QStringLiteral("top"), QString::number(NewTop + item->Prop(QStringLiteral("top")).toInt() - top0));
    }
}

// --- logical page numbers and passes ----------------------------------------------------------

void TqvxPreviewPages::IncLogicalPageNumber()
{
    if (Engine() && Engine()->DoublePass() && Engine()->FinalPass)
        return;
    FLogicalPageN += 1;
    Root(LogicalName)->Add(QStringLiteral("page"))->SetText(QStringLiteral("n=\"%1\"").arg(FLogicalPageN));
}

void TqvxPreviewPages::ResetLogicalPageNumber()
{
    if (Engine() && Engine()->DoublePass() && Engine()->FinalPass)
        return;
    // Nothing counted since the last reset: the pages before already have their totals.
    if (FLogicalPageN == 0)
        return;
    TqvxXMLItem *numbers = Root(LogicalName);
    for (int i = CurPage; i > FFirstPageIndex; --i) {
        if (i < 0 || i >= numbers->Count())
            continue;
        TqvxXMLItem *item = numbers->Items(i);
        item->SetProp(QStringLiteral("t"), QString::number(FLogicalPageN));
        if (item->Prop(QStringLiteral("n")) == QLatin1String("1"))
            break;
    }
    FLogicalPageN = 0;
}

int TqvxPreviewPages::GetLogicalPageNo()
{
    TqvxXMLItem *numbers = Root(LogicalName);
    if (CurPage < 0 || CurPage >= numbers->Count())
        return CurPage - FirstPage + 1;
    return numbers->Items(CurPage)->Prop(QStringLiteral("n")).toInt();
}

int TqvxPreviewPages::GetLogicalTotalPages()
{
    TqvxXMLItem *numbers = Root(LogicalName);
    if (CurPage < 0 || CurPage >= numbers->Count())
        return (Engine() ? Engine()->TotalPages : 0) - FirstPage;
    return numbers->Items(CurPage)->Prop(QStringLiteral("t")).toInt();
}

void TqvxPreviewPages::BeginPass()
{
    FFirstPageIndex = Count() - 1;
    if (Count() > 0) {
        FFirstObjectIndex = PageItem(FFirstPageIndex)->Count();
        FFirstOutlineIndex = OutlineItems()->Root()->Count();
    }
    ResetLogicalPageNumber();
}

void TqvxPreviewPages::ClearFirstPassPages()
{
    ForgetSummary();
    ClearPageCache();
    if (FFirstPageIndex == -1) {
        TqvxXMLItem *root = FXMLDoc->Root();
        for (int i = 0; i < root->Count(); ++i) {
            TqvxXMLItem *child = root->Items(i);
            if (child->Name() != AnchorsName && child->Name() != LogicalName)
                child->Clear();
        }
        ResetFrozen();
        OutlineItems()->CurItem = nullptr;
    } else {
        TqvxXMLItem *page = PageItem(FFirstPageIndex);
        while (page->Count() > FFirstObjectIndex)
            page->Delete(page->Count() - 1);
        TqvxXMLItem *pages = PagesItem();
        while (pages->Count() > FFirstPageIndex + 1) {
            RemovePageSlot(pages->Count() - 1);
            pages->Delete(pages->Count() - 1);
        }
        TqvxXMLItem *outline = OutlineItems()->Root();
        while (outline->Count() > FFirstOutlineIndex)
            outline->Delete(outline->Count() - 1);
        OutlineItems()->LevelRoot();
    }
    ResetLogicalPageNumber();
    CurPage = FFirstPageIndex;
}

// --- lifecycle --------------------------------------------------------------------------------

void TqvxPreviewPages::Initialize()
{
    if (TqvxReport *report = Report()) {
        FPictureCache->SetUseFileCache(report->PreviewOptions()->PictureCacheInFile());
        FPictureCache->SetTempDir(report->EngineOptions()->TempDir());
        FXMLDoc->TempDir = report->EngineOptions()->TempDir();
        report->InternalOnProgressStart(ptRunning);
    }
}

void TqvxPreviewPages::Finish()
{
    FLastY = 0;
    ClearPageCache();
    for (auto &page : FSourcePages)
        page->FOriginalComponent = nullptr;
    FreezeFinishedPages();
    if (TqvxReport *report = Report())
        report->InternalOnProgressStop(ptRunning);
}

void TqvxPreviewPages::Clear()
{
    ForgetSummary();
    ClearPageCache();
    FParsedBases.clear();
    FSourcePages.clear();
    FXMLDoc->Clear();
    FXMLDoc->Root()->SetName(QStringLiteral("preparedreport"));
    FDictionary->Clear();
    FPictureCache->Clear();
    ResetFrozen();
    OutlineItems()->CurItem = nullptr;
    CurPage = -1;
    FLastY = 0;
    FLogicalPageN = 0;
    FFirstPageIndex = -1;
}

// --- editing ----------------------------------------------------------------------------------

void TqvxPreviewPages::AddEmptyPage(int Index)
{
    ForgetSummary();
    if (Count() == 0 || Index < 0 || Index >= Count())
        return;
    ClearPageCache();
    TqvxXMLItem *pages = PagesItem();
    auto item = std::make_unique<TqvxXMLItem>();
    item->SetName(pages->Items(Index)->Name());
    pages->InsertItem(Index, item.release());
    InsertPageSlot(Index);
    // The inserted page counts in the numbering of the page it was inserted before.
    TqvxXMLItem *numbers = Root(LogicalName);
    if (Index < numbers->Count()) {
        auto number = std::make_unique<TqvxXMLItem>();
        number->SetName(numbers->Items(Index)->Name());
        number->SetText(numbers->Items(Index)->Text());
        numbers->InsertItem(Index, number.release());
    }
}

void TqvxPreviewPages::DeletePage(int Index)
{
    ForgetSummary();
    if (Count() < 2 || Index < 0 || Index >= Count())
        return;
    ClearPageCache();
    RemovePageSlot(Index);
    PagesItem()->Delete(Index);
    // Logical numbers stay one per page, so later pages keep their own.
    TqvxXMLItem *numbers = Root(LogicalName);
    if (Index < numbers->Count())
        numbers->Delete(Index);
    CurPage = std::min(CurPage, Count() - 1);
}

void TqvxPreviewPages::ModifyPage(int Index, TqvxReportPage *Page)
{
    ForgetSummary();
    if (Index < 0 || Index >= Count() || !Page)
        return;
    TqvxXMLItem *item = PageItem(Index);
    item->Clear();
    item->SetText(QString());
    TqvxXMLSerializer serializer(nullptr);
    serializer.WriteRootComponent(Page, true, item);
    item->SetUnloadable(false);
    // Only now: the page written may be one of the cache's own (the preview's clicked page).
    ClearPageCache();
}

void TqvxPreviewPages::UpdatePageDimensions(TqvxReportPage *Page, Extended Width, Extended Height)
{
    for (auto &source : FSourcePages) {
        if (source->FOriginalComponent != Page)
            continue;
        source->SetPaperSize(256);
        source->SetPaperWidth(Width / 3.77953);
        source->SetPaperHeight(Height / 3.77953);
        ClearPageCache();
    }
}

void TqvxPreviewPages::UpdatePageLastColumn(int aColumn, Extended aColumnPos, bool aReset)
{
    TqvxXMLItem *page = CurPageItem();
    if (!page)
        return;
    if (aReset || aColumn > 0)
        page->SetProp(QStringLiteral("c"), QString::number(aColumn));
    if (aReset || aColumnPos != 0)
        page->SetProp(QStringLiteral("cp"), FloatToStr(aColumnPos));
}

void TqvxPreviewPages::GetLastColumnPos(int &aColumn, Extended &ColumnPos)
{
    TqvxXMLItem *page = CurPageItem();
    if (!page)
        return;
    if (page->PropExists(QStringLiteral("c")))
        aColumn = page->Prop(QStringLiteral("c")).toInt();
    if (page->PropExists(QStringLiteral("cp")))
        ColumnPos = ParseFloatText(page->Prop(QStringLiteral("cp")));
}

namespace {

// Copies outline items under Into, their pages moved on by Shift, nesting kept.
void CopyOutlineItems(const TqvxXMLItem *From, TqvxXMLItem *Into, int Shift)
{
    for (int i = 0; i < From->Count(); ++i) {
        const TqvxXMLItem *item = From->Items(i);
        TqvxXMLItem *copy = Into->Add(QStringLiteral("item"));
        copy->SetText(QStringLiteral("text=\"%1\" page=\"%2\" top=\"%3\"")
                          .arg(EscapeXmlText(item->Prop(QStringLiteral("text"))))
                          .arg(item->Prop(QStringLiteral("page")).toInt() + Shift)
                          .arg(item->Prop(QStringLiteral("top"))));
        CopyOutlineItems(item, copy, Shift);
    }
}

} // namespace

void TqvxPreviewPages::AddFrom(TqvxReport *AReport)
{
    auto *other = AReport ? dynamic_cast<TqvxPreviewPages *>(AReport->PreviewPages()) : nullptr;
    if (!other || other == this)
        return;
    ClearPageCache();
    const int former = Count();
    TqvxXMLItem *pages = PagesItem();
    for (int i = 0; i < other->Count(); ++i) {
        TqvxReportPage *page = other->GetPage(i);
        if (!page)
            continue;
        // Stored whole: the other report's source pages are not ours.
        TqvxXMLItem *item = pages->Add();
        TqvxXMLSerializer serializer(nullptr);
        serializer.WriteRootComponent(page, true, item);
        item->SetUnloadable(false);
        InsertPageSlot(Count() - 1);
    }
    TqvxXMLItem *anchors = other->Root(AnchorsName);
    for (int i = 0; i < anchors->Count(); ++i) {
        const TqvxXMLItem *anchor = anchors->Items(i);
        Root(AnchorsName)->Add(QStringLiteral("item"))->SetText(
            QStringLiteral("text=\"%1\" page=\"%2\" top=\"%3\"")
                .arg(EscapeXmlText(anchor->Prop(QStringLiteral("text"))))
                .arg(anchor->Prop(QStringLiteral("page")).toInt() + former)
                .arg(anchor->Prop(QStringLiteral("top"))));
    }
    CopyOutlineItems(other->Root(QStringLiteral("outline")), Root(QStringLiteral("outline")), former);
    if (other->Count() > 0) {
        FLastY = other->GetLastY(0);
        other->CurPage = -1;
    }
    ClearPageCache();
}
