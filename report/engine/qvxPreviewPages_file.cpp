// Prepared report files (".qp3"): the prepared-pages document with the source pages, the alias
// dictionary, the pictures and four report settings. A file is untrusted input: it is read into
// a state of its own and checked before it replaces the pages shown.
#include "qvxPreviewPages.h"

#include "ClassRegistry.h"
#include "Components.h"
#include "Exceptions.h"
#include "qvxClass.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "qvxPreviewPages_outline.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace {

const QStringList ReportAttributes = {QStringLiteral("DotMatrixReport"), QStringLiteral("PreviewOptions.OutlineVisible"),
                                      QStringLiteral("PreviewOptions.OutlineWidth"), QStringLiteral("ReportOptions.Name")};

QString BoolText(bool Value)
{
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

struct TqvxPreviewPages::TLoadedState
{
    // Every element of the file but the pages' content, which is in PageBytes.
    std::unique_ptr<TqvxXMLDocument> Doc = std::make_unique<TqvxXMLDocument>();
    TqvxXMLItem *Pages = nullptr;
    // Per page element: its children as a frozen page holds them.
    std::vector<QByteArray> PageBytes;
    std::vector<std::unique_ptr<TqvxReportPage>> SourcePages;
    TqvxDictionary Dictionary;
    TqvxPictureCache Pictures;
    QStringList Errors;
};

namespace {

// The page elements with their children, read straight into the frozen form: a large report's
// pages are never a tree all at once (some 250 bytes an object, against some 17 frozen).
void ReadPageElements(TqvxXMLReader &Reader, TqvxXMLItem *Pages, std::vector<QByteArray> &PageBytes)
{
    for (;;) {
        auto page = std::make_unique<TqvxXMLItem>();
        const TqvxXMLReader::TTag tag = Reader.ReadStartTag(page.get(), 2);
        if (tag == TqvxXMLReader::TTag::End)
            break;
        QByteArray bytes;
        if (tag == TqvxXMLReader::TTag::Open) {
            while (Reader.CopyItem(bytes, 3)) {
            }
            Reader.ReadEndTag(page.get());
        }
        bytes.squeeze();
        PageBytes.push_back(std::move(bytes));
        Pages->AddItem(std::move(page));
    }
    Reader.ReadEndTag(Pages);
}

} // namespace

void TqvxPreviewPages::SaveToStream(QIODevice *Stream)
{
    TqvxXMLItem *root = FXMLDoc->Root();
    PagesItem();
    if (TqvxReport *report = Report()) {
        TqvxXMLItem *reportItem = Root(QStringLiteral("report"));
        reportItem->Clear();
        reportItem->Add(report->ClassName())
            ->SetText(QStringLiteral("DotMatrixReport=\"%1\" PreviewOptions.OutlineVisible=\"%2\" PreviewOptions.OutlineWidth=\"%3\" ReportOptions.Name=\"%4\"")
                          .arg(BoolText(report->DotMatrixReport()), BoolText(report->PreviewOptions()->OutlineVisible()),
                               QString::number(report->PreviewOptions()->OutlineWidth()),
                               EscapeXmlText(report->ReportOptions()->Name())));
    }
    TqvxXMLItem *sources = Root(QStringLiteral("sourcepages"));
    sources->Clear();
    for (auto &page : FSourcePages) {
        TqvxXMLSerializer serializer(nullptr);
        serializer.WriteRootComponent(page.get(), true, sources->Add());
    }
    TqvxXMLItem *dictionary = Root(QStringLiteral("dictionary"));
    dictionary->Clear();
    FDictionary->ForEach([&](const QString &Alias, const QString &SourceName) {
        // Raw on purpose: readers take the name as the text between name=" and the last quote.
        dictionary->Add(Alias)->SetText(QStringLiteral("name=\"") + SourceName + QLatin1Char('"'));
    });
    FPictureCache->SaveToXML(Root(QStringLiteral("picturecache")));

    // The document is written element by element so that frozen pages are written from their
    // bytes, one at a time, without rebuilding every page's tree at once.
    TqvxXMLWriter writer(Stream);
    writer.WriteHeader();
    writer.WriteStartTag(root->Name(), root->Text(), 0, root->Count() > 0);
    for (int i = 0; i < root->Count(); ++i) {
        TqvxXMLItem *child = root->Items(i);
        // The pages element is the one the store found, whatever the case of its name.
        if (child != PagesItem() || child->Count() == 0) {
            writer.WriteItem(child, 1);
            continue;
        }
        writer.WriteStartTag(child->Name(), child->Text(), 1, true);
        for (int p = 0; p < child->Count(); ++p) {
            TqvxXMLItem scratch;
            writer.WriteItem(PageTree(p, scratch), 2);
        }
        writer.WriteEndTag(child->Name(), 1);
    }
    if (root->Count() > 0)
        writer.WriteEndTag(root->Name(), 0);
    writer.Flush();
}

void TqvxPreviewPages::SaveToFile(const QString &FileName)
{
    // The old file stays until the new one is complete.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
    SaveToStream(&file);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, file.errorString()));
}

std::unique_ptr<TqvxPreviewPages::TLoadedState> TqvxPreviewPages::ReadFile(QIODevice *Stream)
{
    auto state = std::make_unique<TLoadedState>();
    TqvxXMLItem *root = state->Doc->Root();
    {
        TqvxXMLReader reader(Stream);
        reader.ReadHeader();
        const TqvxXMLReader::TTag tag = reader.ReadStartTag(root, 0);
        if (tag == TqvxXMLReader::TTag::End
            || root->Name().compare(QLatin1String("preparedreport"), Qt::CaseInsensitive) != 0)
            throw TqvxInvalidXMLException(QStringLiteral("Invalid file format"));
        // Children in any order: only the pages need more than a small tree.
        while (tag == TqvxXMLReader::TTag::Open) {
            auto child = std::make_unique<TqvxXMLItem>();
            const TqvxXMLReader::TTag childTag = reader.ReadStartTag(child.get(), 1);
            if (childTag == TqvxXMLReader::TTag::End)
                break;
            const bool pages = child->Name().compare(QLatin1String("previewpages"), Qt::CaseInsensitive) == 0;
            if (pages && state->Pages) {
                // The store shows the first only; the pages of another would never be checked.
                state->Errors << QStringLiteral("Invalid page element %1").arg(child->Name());
                if (childTag == TqvxXMLReader::TTag::Open) {
                    QByteArray skipped;
                    while (reader.CopyItem(skipped, 2))
                        skipped.clear();
                    reader.ReadEndTag(child.get());
                }
                continue;
            }
            if (pages) {
                state->Pages = child.get();
                if (childTag == TqvxXMLReader::TTag::Open)
                    ReadPageElements(reader, child.get(), state->PageBytes);
            } else if (childTag == TqvxXMLReader::TTag::Open) {
                reader.ReadContent(child.get(), 1);
            }
            root->AddItem(std::move(child));
        }
        // A file cut short (a full disk, a broken copy) would otherwise load as fewer pages.
        if (tag == TqvxXMLReader::TTag::Open)
            reader.ReadEndTag(root, true);
    }

    // Source pages: a report page read on its own; nothing else of the live report is touched.
    if (const int index = root->Find(QStringLiteral("sourcepages")); index >= 0) {
        TqvxXMLItem *sources = root->Items(index);
        for (int i = 0; i < sources->Count(); ++i) {
            TqvxXMLItem *item = sources->Items(i);
            std::unique_ptr<TqvxReportPage> page;
            if (item->Name().compare(QLatin1String("TqvxDMPPage"), Qt::CaseInsensitive) == 0)
                page.reset(NewComponent<TqvxDMPPage>(nullptr));
            else
                page.reset(NewComponent<TqvxReportPage>(nullptr));
            TqvxXMLSerializer serializer(nullptr);
            serializer.Owner = page.get();
            serializer.ReadRootComponent(page.get(), item);
            state->Errors << serializer.Errors();
            for (TqvxComponent *c : page->AllObjects()) {
                if (c->qvComponentStyle().Contains(csDefaultDiff)) {
                    c->FBaseName = c->ClassName();
                } else {
                    TqvxXMLSerializer writer(nullptr);
                    c->FBaseName = writer.WriteComponentStr(c);
                }
            }
            state->SourcePages.push_back(std::move(page));
        }
        sources->Clear();
    }

    if (const int index = root->Find(QStringLiteral("dictionary")); index >= 0) {
        TqvxXMLItem *dictionary = root->Items(index);
        for (int i = 0; i < dictionary->Count(); ++i) {
            const TqvxXMLItem *item = dictionary->Items(i);
            const QString &text = item->Text();
            TqvxComponent *obj = nullptr;
            QString source;
            if (text.startsWith(QLatin1String("name=\"")) && text.endsWith(QLatin1Char('"')) && text.size() > 7) {
                source = text.mid(6, text.size() - 7);
                const int dot = int(source.indexOf(QLatin1Char('.')));
                bool ok = false;
                const int page = source.startsWith(QLatin1String("Page")) && dot > 4 ? source.mid(4, dot - 4).toInt(&ok) : -1;
                if (ok && page >= 0 && size_t(page) < state->SourcePages.size())
                    obj = state->SourcePages[size_t(page)]->FindObject(source.mid(dot + 1));
            }
            if (!obj || item->Name().isEmpty()) {
                state->Errors << QStringLiteral("Invalid dictionary entry %1").arg(item->Name());
                continue;
            }
            state->Dictionary.Add(item->Name(), source, obj);
        }
    }

    if (const int index = root->Find(QStringLiteral("picturecache")); index >= 0)
        state->Pictures.LoadFromXML(root->Items(index));

    // Page elements name a source page that exists or a page class; others are dropped.
    if (TqvxXMLItem *pages = state->Pages) {
        for (int i = pages->Count() - 1; i >= 0; --i) {
            const QString &name = pages->Items(i)->Name();
            bool ok = name == QLatin1String("TqvxReportPage") || name == QLatin1String("TqvxDMPPage");
            if (!ok && name.startsWith(QLatin1String("page"))) {
                bool number = false;
                const int source = name.mid(4).toInt(&number);
                ok = number && source >= 0 && size_t(source) < state->SourcePages.size();
            }
            if (!ok) {
                state->Errors << QStringLiteral("Invalid page element %1").arg(name);
                pages->Delete(i);
                state->PageBytes.erase(state->PageBytes.begin() + i);
            }
        }
    }
    return state;
}

void TqvxPreviewPages::Adopt(TLoadedState &State)
{
    Clear();
    TqvxXMLItem *root = FXMLDoc->Root();
    TqvxXMLItem *loaded = State.Doc->Root();
    // Children keep their names as written; the store finds them without regard to case.
    while (loaded->Count() > 0)
        root->AddItem(loaded->Extract(loaded->Items(0)));
    FSourcePages = std::move(State.SourcePages);
    State.Dictionary.ForEach([&](const QString &Alias, const QString &SourceName) {
        FDictionary->Add(Alias, SourceName, State.Dictionary.GetObject(Alias));
    });
    FPictureCache->Swap(State.Pictures);
    // Loaded pages are finished pages: they come frozen.
    for (int i = 0; i < Count(); ++i) {
        InsertPageSlot(i);
        // The reader drops the partial-loading mark; pages a run added keep it from the third on.
        TqvxXMLItem *page = PagesItem()->Items(i);
        page->SetUnloadable(i >= 2 && SourcePageIndexOf(page) >= 0);
        StoreFrozen(i, State.PageBytes[size_t(i)]);
        State.PageBytes[size_t(i)] = QByteArray();
    }
    FFrozenPrefix = Count();
    FLoadErrors = State.Errors;
    // Without an outline in the file none is made: saving again must give the same file.
    if (root->Find(QStringLiteral("outline")) >= 0)
        OutlineItems()->LevelRoot();
    CurPage = -1;
    UnloadFrozenPages();
}

void TqvxPreviewPages::LoadFromStream(QIODevice *Stream, bool AllowPartialLoading)
{
    std::unique_ptr<TLoadedState> state;
    try {
        state = ReadFile(Stream);
    } catch (const Exception &) {
        // The pages shown stay as they were.
        throw TqvxInvalidXMLException(QStringLiteral("Invalid file format"));
    }
    Adopt(*state);
    // Partial loading: the marked pages wait in the file cache until a page is built.
    if (AllowPartialLoading && !CompressorClass())
        UnloadFrozenPages(true);
    if (TqvxReport *report = Report()) {
        const int index = FXMLDoc->Root()->Find(QStringLiteral("report"));
        if (index >= 0 && FXMLDoc->Root()->Items(index)->Count() > 0) {
            const TqvxXMLItem *item = FXMLDoc->Root()->Items(index)->Items(0);
            // Only these four settings are taken from a file.
            if (item->PropExists(ReportAttributes[0]))
                report->SetDotMatrixReport(item->Prop(ReportAttributes[0]) == QLatin1String("1"));
            if (item->PropExists(ReportAttributes[1]))
                report->PreviewOptions()->SetOutlineVisible(item->Prop(ReportAttributes[1]) == QLatin1String("1"));
            if (item->PropExists(ReportAttributes[2]))
                report->PreviewOptions()->SetOutlineWidth(item->Prop(ReportAttributes[2]).toInt());
            if (item->PropExists(ReportAttributes[3]))
                report->ReportOptions()->SetName(item->Prop(ReportAttributes[3]));
        }
    }
}

bool TqvxPreviewPages::LoadFromFile(const QString &FileName, bool ExceptionIfNotFound)
{
    QFile file(FileName);
    if (!file.exists() && !ExceptionIfNotFound)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromStream(&file, false);
    return true;
}
