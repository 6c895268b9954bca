#include "surface/qvxClipboard.h"

#include "ClassRegistry.h"
#include "Components.h"
#include "Graphics_picture.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "surface/qvxDesgnWorkspace.h"
#include "qvxPictureCache.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

TqvxObjectCategory clipPageKindOf(TqvxPage *Page)
{
    if (Page->IsDialogPage())
        return ctDialog;
    if (dynamic_cast<TqvxDataPage *>(Page))
        return ctData;
    if (dynamic_cast<TqvxDMPPage *>(Page))
        return ctDMP;
    return ctReport;
}

bool clipIsA(const TClassInfo &Class, const TClassInfo &Base) { return Class.InheritsFrom(Base); }

bool clipIsDMPObject(const TClassInfo &Class)
{
    return clipIsA(Class, TqvxDMPMemoView::StaticClassInfo()) || clipIsA(Class, TqvxDMPLineView::StaticClassInfo())
           || clipIsA(Class, TqvxDMPCommand::StaticClassInfo());
}

bool clipIsDialogObject(const TClassInfo &Class)
{
    return clipIsA(Class, TqvxDialogControl::StaticClassInfo())
           || clipIsA(Class, TqvxDialogComponent::StaticClassInfo());
}

// The kinds a page takes from the clipboard. The name is checked before anything is made from
// it: a constructor alone can have effects beyond the report (a data set joins the process-wide
// list), and a report or page made inside a page damages the tree. So only what the palette
// offers for the page kind passes, and bands on pages that print; then the page kind's own rules.
bool clipPageAccepts(const TClassInfo &Class, TqvxObjectCategory Kind)
{
    if (!clipIsA(Class, TqvxReportComponent::StaticClassInfo()) || clipIsA(Class, TqvxReport::StaticClassInfo())
        || clipIsA(Class, TqvxPage::StaticClassInfo()) || clipIsA(Class, TqvxDataSet::StaticClassInfo()))
        return false;
    const bool band = clipIsA(Class, TqvxBand::StaticClassInfo());
    bool offered = band && (Kind == ctReport || Kind == ctDMP);
    const TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; !offered && i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        offered = item->ClassRef == &Class && item->Category.Contains(Kind);
    }
    if (!offered)
        return false;
    switch (Kind) {
    case ctReport: return !clipIsA(Class, TqvxDialogControl::StaticClassInfo()) && !clipIsDMPObject(Class);
    case ctDialog: return clipIsDialogObject(Class);
    case ctDMP: return band || clipIsDMPObject(Class);
    case ctData:
        return !clipIsDMPObject(Class)
               && (clipIsA(Class, TqvxCustomLineView::StaticClassInfo())
                   || clipIsA(Class, TqvxCustomMemoView::StaticClassInfo())
                   || clipIsA(Class, TqvxShapeView::StaticClassInfo())
                   || clipIsA(Class, TqvxDialogComponent::StaticClassInfo()));
    }
    return false;
}

// Bands a page holds at most once.
bool clipIsUniqueBand(const TClassInfo &Class)
{
    for (const TClassInfo *unique :
         {&TqvxReportTitle::StaticClassInfo(), &TqvxReportSummary::StaticClassInfo(), &TqvxPageHeader::StaticClassInfo(),
          &TqvxPageFooter::StaticClassInfo(), &TqvxColumnHeader::StaticClassInfo(),
          &TqvxColumnFooter::StaticClassInfo()})
        if (clipIsA(Class, *unique))
            return true;
    return false;
}

// A name with a broken character reference is no name: it is renewed like an invalid one.
QString clipUnescapedName(const QString &Value)
{
    try {
        return UnescapeXmlText(Value);
    } catch (const Exception &) {
        return {};
    }
}

// One element of the clipboard text, read and checked before anything is made.
struct TClipPasteElement
{
    TqvxParsedComponent Parsed;
    QString Name;
};

// Switches a picture object to writing its cache index instead of its data, and back.
class TClipIndexOnlyWriting
{
public:
    explicit TClipIndexOnlyWriting(TqvxComponent *c) : FPicture(dynamic_cast<TqvxPictureView *>(c))
    {
        if (!FPicture)
            return;
        FPictureStored = FPicture->IsPictureStored;
        FIndexStored = FPicture->IsImageIndexStored;
        FPicture->IsPictureStored = false;
        FPicture->IsImageIndexStored = true;
    }
    ~TClipIndexOnlyWriting()
    {
        if (!FPicture)
            return;
        FPicture->IsPictureStored = FPictureStored;
        FPicture->IsImageIndexStored = FIndexStored;
    }
    TClipIndexOnlyWriting(const TClipIndexOnlyWriting &) = delete;
    TClipIndexOnlyWriting &operator=(const TClipIndexOnlyWriting &) = delete;

private:
    TqvxPictureView *FPicture;
    bool FPictureStored = true;
    bool FIndexStored = false;
};

// Names of the report's objects handed out during one paste. Names only come into use while it
// runs, so the smallest free number of a stem never lies below the last one handed out.
class TClipUniqueNames
{
public:
    explicit TClipUniqueNames(TqvxComponent *Scope) : FScope(Scope) {}

    bool Taken(const QString &Name) const { return FScope->FindObject(Name) != nullptr; }

    void Give(TqvxComponent *c, const QString &Wanted)
    {
        if (!Wanted.isEmpty() && IsValidIdent(Wanted) && !Taken(Wanted)) {
            try {
                c->SetName(Wanted);
                return;
            } catch (const Exception &) {
                // Refused by the name rules after all: renewed like a taken name.
            }
        }
        int &next = FNext[c->BaseName()];
        for (next = std::max(next, 1);; ++next) {
            const QString candidate = c->BaseName() + QString::number(next);
            if (!Taken(candidate)) {
                c->SetName(candidate);
                ++next;
                return;
            }
        }
    }

private:
    TqvxComponent *FScope;
    std::unordered_map<QString, int> FNext;
};

} // namespace

TqvxClipboard::TqvxClipboard(TqvxDesignerWorkspace *AWorkspace, QObject *AParent)
    : QObject(AParent), FWorkspace(AWorkspace)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, &TqvxClipboard::ClipboardChanged);
        ClipboardChanged();
    }
}

TqvxClipboard::~TqvxClipboard() = default;

void TqvxClipboard::SetPasteAvailable(bool Value)
{
    if (FPasteAvailable == Value)
        return;
    FPasteAvailable = Value;
    Q_EMIT PasteAvailableChanged(Value);
}

void TqvxClipboard::ClipboardChanged()
{
    // Runs from the clipboard's signal: nothing may escape into the event loop.
    bool available = false;
    try {
        if (QClipboard *clipboard = QGuiApplication::clipboard()) {
            const QMimeData *data = clipboard->mimeData();
            available = data && data->hasText() && IsClipboardText(data->text());
        }
    } catch (...) {
        available = false;
    }
    SetPasteAvailable(available);
}

QString TqvxClipboard::CopyText()
{
    QString text = Marker.toString();
    text += QLatin1Char('\n');
    text += QLatin1Char('\r');
    TqvxPage *page = FWorkspace ? FWorkspace->Page() : nullptr;
    if (!page)
        return text;

    std::set<TqvxComponent *> selected;
    Extended minLeft = 100000;
    Extended minTop = 100000;
    for (TqvxComponent *c : FWorkspace->SelectedObjects()) {
        if (!c || c->AsPage() || c->AsReport())
            continue;
        selected.insert(c);
        minLeft = std::min(minLeft, c->AbsLeft());
        minTop = std::min(minTop, c->AbsTop());
    }
    if (selected.empty())
        return text;

    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = page->Report();
    auto write = [&](TqvxComponent *o) {
        auto *picture = dynamic_cast<TqvxPictureView *>(o);
        // A picture not yet in the cache (or changed since) goes there now: the text carries
        // only its index.
        if (picture && FPictureCache) {
            const TGraphic *graphic = picture->Picture()->Graphic();
            const bool hasPicture = graphic && !graphic->Empty();
            if (hasPicture && (picture->ImageIndex() <= 0 || picture->ImageIndex() > FPictureCache->Count()))
                FPictureCache->AddPicture(picture);
        }
        // The temporary reads the subreport's page link like any reference and so takes over the
        // page's link back; the page is given back to the original below.
        auto *subreport = dynamic_cast<TqvxSubreport *>(o);
        TqvxReportPage *printed = subreport ? subreport->Page() : nullptr;
        std::unique_ptr<TPersistent> made = o->ClassInfo().CreateOwned(page);
        auto *temp = dynamic_cast<TqvxComponent *>(made.get());
        if (!temp)
            return;
        {
            const TClipIndexOnlyWriting indexOnly(o);
            temp->Assign(o);
        }
        if (auto *tempPicture = dynamic_cast<TqvxPictureView *>(temp)) {
            tempPicture->IsPictureStored = false;
            tempPicture->IsImageIndexStored = true;
        }
        temp->SetLeft(temp->Left() - minLeft);
        temp->SetTop(o->AbsTop() - minTop);
        text += QLatin1Char('<');
        text += o->ClassName();
        text += QLatin1String(" Name=\"");
        text += o->Name();
        text += QLatin1Char('"');
        text += serializer.ObjToXML(temp);
        text += QLatin1String("/>");
        made.reset();
        if (subreport)
            subreport->SetPage(printed);
    };

    const TqvxComponentList all = page->AllObjects();
    for (TqvxComponent *c : all) {
        if (!selected.count(c))
            continue;
        write(c);
        if (!c->AsBand())
            continue;
        const TqvxComponentList &children = c->Objects();
        if (std::none_of(children.begin(), children.end(), [&](TqvxComponent *child) { return selected.count(child) > 0; }))
            for (TqvxComponent *child : children)
                write(child);
    }
    return text;
}

void TqvxClipboard::Copy()
{
    const QString text = CopyText();
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    SetPasteAvailable(true);
}

int TqvxClipboard::Paste()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText())
        return 0;
    return PasteText(data->text());
}

int TqvxClipboard::PasteText(const QString &Text)
{
    TqvxPage *page = FWorkspace ? FWorkspace->Page() : nullptr;
    if (!page || !IsClipboardText(Text))
        return 0;
    if (Text.size() > MaxTextLength)
        throw EqvxClipboardError(
            qvxResourceText(QStringLiteral("dsClipTooLarge")).arg(Text.size()).arg(MaxTextLength));
    TqvxComponent *report = page->Report();
    TqvxComponent *root = report ? report : page;

    // 1. Read every element and decide what becomes of it; nothing is made yet.
    qsizetype start = Marker.size();
    while (start < Text.size() && Text.at(start) != QLatin1Char('\n') && Text.at(start) != QLatin1Char('\r'))
        ++start;
    QBuffer buffer;
    buffer.setData(QStringView(Text).mid(start).toUtf8());
    buffer.open(QIODevice::ReadOnly);
    const TqvxObjectCategory kind = clipPageKindOf(page);
    std::vector<const TClassInfo *> uniquePresent;
    for (TqvxComponent *c : page->Objects())
        if (c && clipIsUniqueBand(c->ClassInfo()))
            uniquePresent.push_back(&c->ClassInfo());
    std::vector<TClipPasteElement> elements;
    int count = 0;
    bool stopped = false;
    try {
        TqvxXMLReader reader(&buffer);
        while (reader.Position() < reader.Size()) {
            TqvxXMLItem item;
            if (!reader.ReadRootItem(&item, false)) {
                if (item.Name().isEmpty())
                    break;
                reader.RaiseException(QStringLiteral("an end tag without its element"));
            }
            if (++count > MaxElements)
                throw EqvxClipboardError(qvxResourceText(QStringLiteral("dsClipTooMany")).arg(MaxElements));
            if (stopped)
                continue;
            TqvxParsedComponent parsed = TqvxXMLSerializer::ParseComponentStr(item.Name() + QLatin1Char(' ') + item.Text());
            // An element the template reader cannot make a component of ends the paste; what
            // came before it is pasted. The rest is still read: a text that is no XML pastes
            // nothing at all.
            if (!parsed.Class || !clipIsA(*parsed.Class, TqvxComponent::StaticClassInfo())) {
                stopped = true;
                continue;
            }
            if (!clipPageAccepts(*parsed.Class, kind))
                continue;
            if (clipIsUniqueBand(*parsed.Class)) {
                if (std::any_of(uniquePresent.begin(), uniquePresent.end(),
                                [&](const TClassInfo *present) { return present->InheritsFrom(*parsed.Class); }))
                    continue;
                uniquePresent.push_back(parsed.Class);
            }
            TClipPasteElement element;
            // The name is given once the object is in place, by the naming rules below; a
            // pasted subreport comes without the page of the one copied, which would otherwise
            // leave its original and print under the copy.
            const bool subreport = clipIsA(*parsed.Class, TqvxSubreport::StaticClassInfo());
            auto &attributes = parsed.Attributes;
            for (const auto &[name, value] : attributes)
                if (element.Name.isEmpty() && name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                    element.Name = clipUnescapedName(value);
            attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                            [subreport](const std::pair<QString, QString> &a) {
                                                return a.first.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0
                                                       || (subreport
                                                           && a.first.compare(QLatin1String("Page"),
                                                                              Qt::CaseInsensitive) == 0);
                                            }),
                             attributes.end());
            element.Parsed = std::move(parsed);
            elements.push_back(std::move(element));
        }
    } catch (const TqvxInvalidXMLException &e) {
        throw EqvxClipboardError(qvxResourceText(QStringLiteral("dsClipInvalid")) + e.Message());
    }

    // 2. Make them all, or none.
    std::vector<TqvxComponent *> made;
    made.reserve(elements.size());
    {
        TqvxXMLSerializer serializer(&buffer);
        try {
            for (const TClipPasteElement &element : elements) {
                TqvxComponent *c = serializer.ReadComponentParsed(root, element.Parsed, QString());
                if (!c)
                    break;
                made.push_back(c);
            }
        } catch (...) {
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                delete *it;
            throw;
        }
    }

    // 3. Put them in place. From here on nothing raises.
    auto &objects = FWorkspace->Objects();
    auto &selection = FWorkspace->SelectedObjects();
    selection.clear();
    for (TqvxComponent *c : made)
        if (!c->Name().isEmpty())
            c->SetName(QString());
    TClipUniqueNames names(root);
    std::vector<TqvxBand *> bands;
    for (std::size_t i = 0; i < made.size(); ++i) {
        TqvxComponent *c = made[i];
        if (auto *picture = dynamic_cast<TqvxPictureView *>(c); picture && FPictureCache)
            FPictureCache->GetPicture(picture);
        TqvxComponent *parent = page;
        if (TqvxBand *band = c->AsBand()) {
            bands.push_back(band);
        } else {
            for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
                TqvxBand *b = *it;
                if (b->Top() <= c->Top() && c->Top() < b->Top() + b->Height()) {
                    parent = b;
                    const TqvxRestrictions saved = c->Restrictions();
                    c->SetRestrictions({});
                    c->SetTop(c->Top() - b->Top());
                    c->SetRestrictions(saved);
                    break;
                }
            }
        }
        c->SetParent(parent);
        names.Give(c, elements[i].Name);
        c->SetGroupIndex(0);
        objects.emplace_back(c);
        if (parent == page)
            selection.emplace_back(c);
        c->OnPaste();
    }
    if (selection.empty())
        selection.emplace_back(page);
    return int(made.size());
}
