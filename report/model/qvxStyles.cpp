/*
 * Keeps named sets of formatting styles (font, frame and fill, each with a flag for applying it),
 * reads and writes them as XML, and hands each memo of a report the style it names. A set loads by
 * clearing itself, letting the serializer fill one new item per "item" element, and then running
 * Apply over the report's objects. A style sheet owns several sets that belong to no report, so
 * loading them touches no memo. Lookups ignore case, and the names within a set are kept distinct
 * by SetName.
 */
#include "qvxStyles.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "StringList.h"
#include "TypInfo_Builder.h"
#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QHash>
#include <QLocale>
#include <QSet>

namespace {

// Names compare as the user's locale lowers them; equal texts need no lowering.
QString styleKey(const QString &Name)
{
    return QLocale::system().toLower(Name);
}

bool styleNamesEqual(const QString &A, const QString &B)
{
    // This also decides some pairs the locale would keep apart: a Turkish locale lowers "TITLE"
    // with a dotless i, so its key differs from that of "title", yet the two are equal here.
    if (A.size() == B.size() && A.compare(B, Qt::CaseInsensitive) == 0)
        return true;
    return styleKey(A) == styleKey(B);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxStyleItem

TqvxStyleItem::TqvxStyleItem(TCollection *ACollection)
    : TqvxCollectionItem(ACollection)
    , FFont(std::make_unique<TFont>())
    , FFrame(std::make_unique<TqvxFrame>())
    , FFill(std::make_unique<TqvxBrushFill>())
{
    FFont->SetName(QStringLiteral("Arial"));
    FFont->SetSize(10);
    FFont->SetCharset(DEFAULT_CHARSET);
    FFont->SetPixelsPerInch(96);
}

TqvxStyleItem::~TqvxStyleItem() = default;

TqvxStyles *TqvxStyleItem::Styles() const
{
    // Null while the item is in no collection or in one of another class; SetName and
    // CreateUniqueName then have no names to compare with.
    return dynamic_cast<TqvxStyles *>(Collection());
}

void TqvxStyleItem::Assign(const TPersistent *Source)
{
    // A null source, or one of another class, leaves the item as it was.
    const auto *s = dynamic_cast<const TqvxStyleItem *>(Source);
    if (!s)
        return;
    // Written to the field, past the duplicate check of SetName: a copy made within one set shares
    // its source's name until one of them is renamed.
    FName = s->FName;
    qvxAssignFill(FFill, s->FFill.get());
    FFont->Assign(s->FFont.get());
    FFrame->Assign(s->FFrame.get());
    FApplyFont = s->FApplyFont;
    FApplyFill = s->FApplyFill;
    FApplyFrame = s->FApplyFrame;
    IsInherited = s->IsInherited;
}

// The item itself is left out of the comparison, so "Style1" can become "STYLE1". A clash raises
// before FName is touched, so the old name stays. Empty names count as equal too: a second item of
// the set cannot be given one.
void TqvxStyleItem::SetName(const QString &Value)
{
    if (TqvxStyles *styles = Styles()) {
        for (int i = 0; i < styles->Count(); ++i) {
            TqvxStyleItem *other = styles->Items(i);
            if (other != this && styleNamesEqual(other->FName, Value))
                throw Exception(qvxResourceText(QStringLiteral("clDupName")));
        }
    }
    FName = Value;
}

void TqvxStyleItem::CreateUniqueName()
{
    // Collects the keys of all names in the set, this item's own included, then counts up from 1
    // to the first free number: with Style1, style2 and Style4 present the result is Style3. The
    // set is finite, so at most Count() + 1 numbers are tried.
    TqvxStyles *styles = Styles();
    QSet<QString> taken;
    if (styles)
        for (int i = 0; i < styles->Count(); ++i)
            taken.insert(styleKey(styles->Items(i)->FName));
    int n = 1;
    while (taken.contains(styleKey(QStringLiteral("Style") + QString::number(n))))
        ++n;
    FName = QStringLiteral("Style") + QString::number(n);
}

QString TqvxStyleItem::InheritedName() const
{
    return FName.isEmpty() ? FInheritedName : FName;
}

TColor TqvxStyleItem::Color() const
{
    return qvxFillColor(FFill.get());
}

void TqvxStyleItem::SetColor(TColor Value)
{
    // Only a brush fill takes the colour; with a fill of another class the call changes nothing.
    if (auto *brush = dynamic_cast<TqvxBrushFill *>(FFill.get()))
        brush->SetBackColor(Value);
}

void TqvxStyleItem::SetFillType(TqvxFillType Value)
{
    qvxSetFillType(FFill, Value);
}

void TqvxStyleItem::SetFill(TqvxCustomFill *Value)
{
    qvxAssignFill(FFill, Value);
}

const TClassInfo &TqvxStyleItem::StaticClassInfo()
{
    // Built once, on the first call. Color is marked as not stored because it is only a view of
    // the fill, which has a property of its own. The default ftBrush agrees with the TqvxBrushFill
    // the constructor makes; change the two together.
    static const TClassInfo Info(
        TClassBuilder<TqvxStyleItem, TqvxCollectionItem>(QStringLiteral("TqvxStyleItem"))
            .Prop(QStringLiteral("Name"), &TqvxStyleItem::Name, &TqvxStyleItem::SetName)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TqvxStyleItem::Color, &TqvxStyleItem::SetColor)
            .Stored(false)
            .Prop(QStringLiteral("Font"), &TqvxStyleItem::Font, &TqvxStyleItem::SetFont)
            .Prop(QStringLiteral("Frame"), &TqvxStyleItem::Frame, &TqvxStyleItem::SetFrame)
            .Prop(QStringLiteral("ApplyFont"), &TqvxStyleItem::ApplyFont, &TqvxStyleItem::SetApplyFont)
            .Default(true)
            .Prop(QStringLiteral("ApplyFill"), &TqvxStyleItem::ApplyFill, &TqvxStyleItem::SetApplyFill)
            .Default(true)
            .Prop(QStringLiteral("ApplyFrame"), &TqvxStyleItem::ApplyFrame, &TqvxStyleItem::SetApplyFrame)
            .Default(true)
            .Prop(QStringLiteral("FillType"), &TqvxStyleItem::FillType, &TqvxStyleItem::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &TqvxStyleItem::Fill, &TqvxStyleItem::SetFill)
            .Take());
    return Info;
}

// ---------------------------------------------------------------------------------------------
// TqvxStyles

TqvxStyles::TqvxStyles(TqvxReport *AReport) : TqvxCollection(TqvxStyleItem::StaticClassInfo()), FReport(AReport)
{
}

const TClassInfo &TqvxStyles::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxStyles, TqvxCollection>(QStringLiteral("TqvxStyles")).Take());
    return Info;
}

TqvxStyleItem *TqvxStyles::Find(const QString &Name) const
{
    // A match by plain case folding anywhere in the set wins over an earlier item that matches
    // only by the locale's rules.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return Items(i);
    // Only then the locale's rules: they cost more and rarely decide.
    const QString key = styleKey(Name);
    for (int i = 0; i < Count(); ++i)
        if (styleKey(Items(i)->Name()) == key)
            return Items(i);
    return nullptr;
}

void TqvxStyles::GetList(TStrings *List) const
{
    List->Clear();
    for (int i = 0; i < Count(); ++i)
        List->Add(Items(i)->Name());
}

void TqvxStyles::Apply()
{
    // The sets of a style sheet are made without a report and stop here.
    if (!FReport)
        return;
    // The names as the objects spell them, looked up once each: a report repeats few names over
    // many objects.
    QHash<QString, const TqvxStyleItem *> found;
    for (TqvxComponent *c : FReport->AllObjects()) {
        auto *memo = dynamic_cast<TqvxCustomMemoView *>(c);
        if (!memo)
            continue;
        const QString name = memo->Style();
        auto it = found.constFind(name);
        // Failed lookups are remembered as null too, so 300 memos using 4 spellings cost at most 4
        // calls of Find. An empty name never reaches Find, which could match an item whose name is
        // empty.
        if (it == found.constEnd())
            it = found.insert(name, name.isEmpty() ? nullptr : Find(name));
        // A memo naming a style the set lacks is passed an empty name with no item, not its old
        // name.
        if (*it)
            memo->SetStyleItem(name, *it);
        else
            memo->SetStyleItem(QString(), nullptr);
    }
}

void TqvxStyles::LoadFromXMLItem(TqvxXMLItem *Item, bool OldXMLFormat)
{
    Clear();
    TqvxXMLSerializer serializer(nullptr);
    serializer.OldFormat = OldXMLFormat;
    FName = Item->Prop(QStringLiteral("Name"));
    // The items carry their names; the inherited names of new items are not needed here and
    // naming each would scan the set once per item.
    FNamingDeferred = true;
    // Resets the flag on every way out, also when the serializer raises halfway through the items.
    struct Restore
    {
        bool &Flag;
        ~Restore() { Flag = false; }
    } restore{FNamingDeferred};
    for (int i = 0; i < Item->Count(); ++i) {
        TqvxXMLItem *child = Item->Items(i);
        if (child->Name().compare(QLatin1String("item"), Qt::CaseInsensitive) != 0)
            continue;
        serializer.XMLToObj(child->Text(), Add());
    }
    // Runs after the last item: applied earlier, memos whose styles were still unread would be
    // passed an empty name.
    Apply();
}

void TqvxStyles::SaveToXMLItem(TqvxXMLItem *Item) const
{
    // The element names written here are the ones the loaders compare with. Children already in
    // Item are not removed, so callers pass a fresh element.
    Item->SetName(QStringLiteral("style"));
    Item->SetProp(QStringLiteral("Name"), FName);
    TqvxXMLSerializer serializer(nullptr);
    for (int i = 0; i < Count(); ++i)
        Item->Add(QStringLiteral("item"))->SetText(serializer.ObjToXML(Items(i)));
}

void TqvxStyles::LoadFromStream(QIODevice *Stream)
{
    // Emptied before reading, so a document that fails to load or has another root leaves no
    // styles behind.
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromStream(Stream);
    if (doc.Root()->Name().compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        LoadFromXMLItem(doc.Root(), doc.OldVersion());
}

void TqvxStyles::LoadFromFile(const QString &FileName)
{
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromFile(FileName);
    if (doc.Root()->Name().compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        LoadFromXMLItem(doc.Root(), doc.OldVersion());
}

void TqvxStyles::SaveToStream(QIODevice *Stream) const
{
    TqvxXMLDocument doc;
    doc.AutoIndent = true;
    SaveToXMLItem(doc.Root());
    doc.SaveToStream(Stream);
}

void TqvxStyles::SaveToFile(const QString &FileName) const
{
    TqvxXMLDocument doc;
    doc.AutoIndent = true;
    SaveToXMLItem(doc.Root());
    // The document goes to a temporary file that replaces the old one once complete.
    doc.SaveToFile(FileName);
}

// ---------------------------------------------------------------------------------------------
// TqvxStyleSheet

TqvxStyleSheet::TqvxStyleSheet() = default;
TqvxStyleSheet::~TqvxStyleSheet() = default;

TqvxStyles *TqvxStyleSheet::Add()
{
    // The sheet keeps ownership. The returned pointer survives further calls of Add, since the
    // vector moves only its owning pointers, but ends with Delete, Clear or a new load.
    FItems.push_back(std::make_unique<TqvxStyles>(nullptr));
    return FItems.back().get();
}

void TqvxStyleSheet::Clear()
{
    FItems.clear();
}

void TqvxStyleSheet::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FItems.erase(FItems.begin() + Index);
}

TqvxStyles *TqvxStyleSheet::GetItems(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[std::size_t(Index)].get();
}

int TqvxStyleSheet::IndexOf(const QString &Name) const
{
    // Nothing in Add keeps set names distinct; with duplicates the first one is found, and Find
    // follows it.
    for (int i = 0; i < Count(); ++i)
        if (styleNamesEqual(FItems[std::size_t(i)]->Name(), Name))
            return i;
    return -1;
}

TqvxStyles *TqvxStyleSheet::Find(const QString &Name) const
{
    const int i = IndexOf(Name);
    return i < 0 ? nullptr : FItems[std::size_t(i)].get();
}

void TqvxStyleSheet::GetList(TStrings *List) const
{
    List->Clear();
    for (const auto &styles : FItems)
        List->Add(styles->Name());
}

namespace {

// Appends to Sheet, so the callers clear it first. A document with another root adds nothing, and
// children that are not "style" elements are skipped.
void sheetLoad(TqvxStyleSheet &Sheet, TqvxXMLDocument &Doc)
{
    if (Doc.Root()->Name().compare(QLatin1String("stylesheet"), Qt::CaseInsensitive) != 0)
        return;
    for (int i = 0; i < Doc.Root()->Count(); ++i) {
        TqvxXMLItem *child = Doc.Root()->Items(i);
        if (child->Name().compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
            Sheet.Add()->LoadFromXMLItem(child, Doc.OldVersion());
    }
}

void sheetMake(const TqvxStyleSheet &Sheet, TqvxXMLDocument &Doc)
{
    Doc.AutoIndent = true;
    Doc.Root()->SetName(QStringLiteral("stylesheet"));
    for (int i = 0; i < Sheet.Count(); ++i)
        Sheet.GetItems(i)->SaveToXMLItem(Doc.Root()->Add());
}

} // namespace

void TqvxStyleSheet::LoadFromStream(QIODevice *Stream)
{
    // Destroys the sets, so pointers from Add, Find or GetItems must not be used after a load,
    // even one that fails.
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromStream(Stream);
    sheetLoad(*this, doc);
}

void TqvxStyleSheet::LoadFromFile(const QString &FileName)
{
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromFile(FileName);
    sheetLoad(*this, doc);
}

void TqvxStyleSheet::SaveToStream(QIODevice *Stream) const
{
    TqvxXMLDocument doc;
    sheetMake(*this, doc);
    doc.SaveToStream(Stream);
}

void TqvxStyleSheet::SaveToFile(const QString &FileName) const
{
    TqvxXMLDocument doc;
    sheetMake(*this, doc);
    doc.SaveToFile(FileName);
}

void RegisterStyleClasses()
{
    RegisterClasses({&TqvxStyleItem::StaticClassInfo(), &TqvxStyles::StaticClassInfo()});
}

void UnRegisterStyleClasses()
{
    // The class descriptions are function-local statics, so these are the same two addresses
    // RegisterStyleClasses passed.
    UnRegisterClasses({&TqvxStyleItem::StaticClassInfo(), &TqvxStyles::StaticClassInfo()});
}
