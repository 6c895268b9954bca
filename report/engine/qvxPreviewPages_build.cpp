// Turning page elements back into page objects, and the cache of built pages.
#include "qvxPreviewPages.h"

#include "ClassRegistry.h"
#include "Components.h"
#include "Exceptions.h"
#include "qvxClass.h"
#include "qvxClassCast.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

namespace {

// Elements named after a class may only make bands and views: a loaded file must not make a
// report, a data set or a dialog inside a page.
bool IsPageObjectClass(const QString &Name)
{
    const TClassInfo *info = GetClass(Name);
    return info && (info->InheritsFrom(u"TqvxBand") || info->InheritsFrom(u"TqvxView"));
}

} // namespace

void TqvxPreviewPages::BuildObjects(TqvxXMLSerializer &Serializer, TqvxXMLItem *Item, TqvxComponent *Parent,
                                    TqvxReportPage *Page, bool Whole)
{
    for (int i = 0; i < Item->Count(); ++i) {
        TqvxXMLItem *child = Item->Items(i);
        TqvxComponent *source = Whole ? nullptr : FDictionary->GetObject(child->Name());
        TqvxComponent *obj = nullptr;
        try {
            if (source) {
                const TqvxParsedComponent &base = ParsedBase(source);
                // A blank base leaves the reader to name the class from the element's own text.
                obj = base.ClassName.isEmpty()
                    ? Serializer.ReadComponentStr(Page, source->FBaseName + QLatin1Char(' ') + child->Text())
                    : Serializer.ReadComponentParsed(Page, base, child->Text());
            } else if (IsPageObjectClass(child->Name())) {
                obj = Serializer.ReadComponentStr(Page, child->Name() + QLatin1Char(' ') + child->Text());
            }
        } catch (const Exception &e) {
            FLoadErrors << e.Message();
            obj = nullptr;
        }
        if (!obj)
            continue;
        obj->SetParent(Parent);
        if (source) {
            // Many objects of a page share their source's name; the name is what scripts and
            // hyperlinks of the preview look for.
            obj->ChangeName(source->Name());
        }
        if (auto *picture = ClassCast<TqvxPictureView>(obj))
            if (!picture->Picture()->Graphic())
                FPictureCache->GetPicture(picture);
        if (auto *memo = ClassCast<TqvxMemoView>(obj))
            memo->ApplyPreviewHighlight();
        BuildObjects(Serializer, child, obj, Page, Whole);
    }
}

const TqvxParsedComponent &TqvxPreviewPages::ParsedBase(const TqvxComponent *Source)
{
    TParsedBase &entry = FParsedBases[Source];
    if (entry.Text.isNull() || entry.Text.constData() != Source->FBaseName.constData()) {
        entry.Text = Source->FBaseName;
        entry.Parsed = TqvxXMLSerializer::ParseComponentStr(entry.Text);
    }
    return entry.Parsed;
}

TqvxReportPage *TqvxPreviewPages::BuildPage(int Index)
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    // The page element's own name and attributes stay in the tree when the page is frozen.
    TqvxXMLItem *item = PagesItem()->Items(Index);

    // One reader for the whole page: it keeps what it learnt of each class between objects.
    TqvxXMLSerializer serializer(nullptr);
    std::unique_ptr<TqvxReportPage> page;
    const int source = SourcePageIndexOf(item);
    const bool whole = source < 0;
    if (whole) {
        const TClassInfo *info = GetClass(item->Name());
        if (info && info->InheritsFrom(u"TqvxReportPage")) {
            auto made = info->CreateOwned(nullptr);
            page.reset(dynamic_cast<TqvxReportPage *>(made.get()));
            if (page)
                made.release();
        }
        if (!page)
            page.reset(NewComponent<TqvxReportPage>(nullptr));
        // Only the page's own attributes go through the template reader; its objects are
        // checked one by one like those of any page.
        serializer.Owner = page.get();
        serializer.XMLToObj(item->Text(), page.get());
        FLoadErrors << serializer.Errors();
    } else {
        TqvxReportPage *sourcePage = FSourcePages[size_t(source)].get();
        auto made = sourcePage->ClassInfo().CreateOwned(nullptr);
        page.reset(dynamic_cast<TqvxReportPage *>(made.get()));
        Q_ASSERT(page);
        made.release();
        page->Assign(sourcePage);
        page->SetName(sourcePage->Name());
    }
    if (IsFrozen(Index)) {
        // Read back from the bytes band by band: one band's elements are held at a time and
        // their memory serves the next, instead of a tree of the whole page.
        TqvxXMLItem holder;
        ForEachFrozenElement(FrozenOf(Index), [&](std::unique_ptr<TqvxXMLItem> Element) {
            holder.AddItem(std::move(Element));
            BuildObjects(serializer, &holder, page.get(), page.get(), whole);
            holder.Clear();
        });
    } else {
        BuildObjects(serializer, item, page.get(), page.get(), whole);
    }
    page->AlignChildren();
    return page.release();
}

TqvxReportPage *TqvxPreviewPages::GetPage(int Index)
{
    // No page there (a page number of 0 while a store is being rebuilt): no page object.
    if (Index < 0 || Index >= Count())
        return nullptr;
    if (!EngineRunning()) {
        for (size_t i = 0; i < FPageCache.size(); ++i)
            if (FPageCache[i].Index == Index) {
                std::rotate(FPageCache.begin(), FPageCache.begin() + std::ptrdiff_t(i), FPageCache.begin() + std::ptrdiff_t(i) + 1);
                return FPageCache.front().Page.get();
            }
    }
    std::unique_ptr<TqvxReportPage> page(BuildPage(Index));
    FPageCache.insert(FPageCache.begin(), TCachedPage{Index, std::move(page)});
    const int limit = Report() ? Report()->PreviewOptions()->PagesInCache() : 50;
    while (FPageCache.size() > size_t(std::max(limit, 1)) && FPageCache.size() > 1)
        FPageCache.pop_back();
    return FPageCache.front().Page.get();
}

QPoint TqvxPreviewPages::GetPageSize(int Index)
{
    if (Index < 0 || Index >= Count())
        return {0, 0};
    const int source = SourcePageIndexOf(PagesItem()->Items(Index));
    if (source >= 0) {
        const TqvxReportPage *page = FSourcePages[size_t(source)].get();
        return {int(std::lround(page->Width())), int(std::lround(page->Height()))};
    }
    TqvxReportPage *page = GetPage(Index);
    return {int(std::lround(page->Width())), int(std::lround(page->Height()))};
}

void TqvxPreviewPages::ClearPageCache()
{
    FPageCache.clear();
}
