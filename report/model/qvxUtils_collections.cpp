// Collections as nested elements of template XML (the report's "Datasets", "Variables" and
// "Styles", the formats and highlights of text objects) and as extra properties of the
// component stream.
#include "qvxUtils.h"

#include "ComponentStream.h"

#include "qvxClass.h"
#include "qvxClass_report.h"
#include "qvxCollections.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

namespace {

// Walks up the Parent chain, starting with Component itself, to the first one whose AsReport is
// set. Without a report on the way Component comes back unchanged, and null gives null, so callers
// still test the result.
TqvxComponent *collReportOf(TqvxComponent *Component)
{
    for (TqvxComponent *c = Component; c; c = c->Parent())
        if (c->AsReport())
            return c;
    return Component;
}

// Texts of old binary collections: the character 1 followed by c stands for c + 128.
QString collDecodeLegacy(const QString &Text)
{
    // Text without the marker character is returned as it stands.
    if (!Text.contains(QChar(1)))
        return Text;
    QString result;
    result.reserve(Text.size());
    for (qsizetype i = 0; i < Text.size(); ++i) {
        // The marker and the character after it become one: 1 followed by "A" (65) gives 193, and
        // the extra step of i keeps the "A" from being copied too. A marker at the very end has
        // nothing to combine with and is copied unchanged.
        if (Text[i] == QChar(1) && i + 1 < Text.size()) {
            result.append(QChar(char16_t(Text[i + 1].unicode() + 128)));
            ++i;
        } else {
            result.append(Text[i]);
        }
    }
    return result;
}

// Goes through the item's registered properties and decodes string ones and variants that hold a
// string. The setter runs only where the marker is found, so other values are not written back.
void collDecodeItem(TPersistent &Item)
{
    for (const TPropInfo *prop : Item.ClassInfo().Properties()) {
        switch (prop->Kind()) {
        case tkString:
        case tkLString:
        case tkWString:
            // A property lacking either accessor is passed over, since it could not be read or
            // stored.
            if (prop->GetStr && prop->SetStr)
                if (const QString text = prop->GetStr(Item); text.contains(QChar(1)))
                    prop->SetStr(Item, collDecodeLegacy(text));
            break;
        case tkVariant:
            if (prop->GetVariant && prop->SetVariant) {
                const Variant value = prop->GetVariant(Item);
                if (value.IsString())
                    if (const QString text = value.AsString(); text.contains(QChar(1)))
                        prop->SetVariant(Item, Variant(collDecodeLegacy(text)));
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

// IsWriting of the component chooses the form. ReadCollectionData needs no such flag, because the
// first value in the stream tells the two forms apart.
void WriteCollectionData(TCollection *Collection, TWriter &Writer, TqvxComponent *Component)
{
    if (!Component || !Component->IsWriting()) {
        Writer.WriteCollection(Collection);
        return;
    }
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = collReportOf(Component);
    Writer.WriteListBegin();
    for (int i = 0; i < Collection->Count(); ++i) {
        // Every item has an inner list of its own, matching the reader's nested ReadListBegin and
        // ReadListEnd. Dropping either level would put the reader out of step with the stream.
        Writer.WriteListBegin();
        Writer.WriteString(serializer.ObjToXML(Collection->Items(i)));
        Writer.WriteListEnd();
    }
    Writer.WriteListEnd();
}

void ReadCollectionData(TCollection *Collection, TReader &Reader, TqvxComponent *Component)
{
    // NextValue only peeks, so ReadValue must consume the marker before ReadCollection reads the
    // items.
    if (Reader.NextValue() == vaCollection) {
        Reader.ReadValue();
        Reader.ReadCollection(*Collection);
        // Decoding has to wait until the items are filled, as it works on their property values.
        for (int i = 0; i < Collection->Count(); ++i)
            collDecodeItem(*Collection->Items(i));
        return;
    }
    TqvxComponent *report = collReportOf(Component);
    TqvxReport *asReport = report ? report->AsReport() : nullptr;
    TqvxXMLSerializer *running = asReport ? asReport->XMLSerializer() : nullptr;
    Reader.ReadListBegin();
    // The list form replaces the content: items present before the read are removed, not merged.
    Collection->Clear();
    while (!Reader.EndOfList()) {
        Reader.ReadListBegin();
        QString text;
        // One string per entry; anything after it is read past.
        if (!Reader.EndOfList())
            text = Reader.ReadString();
        while (!Reader.EndOfList())
            Reader.SkipValue();
        Reader.ReadListEnd();
        // An entry without a string still adds an item, with an empty text applied to it, so the
        // item count matches the number of entries.
        TCollectionItem *item = Collection->Add();
        if (running) {
            running->XMLToObj(text, item);
        } else {
            TqvxXMLSerializer serializer(nullptr);
            serializer.ReadPersistentStr(report, item, text);
        }
    }
    Reader.ReadListEnd();
}

void WriteCollectionXml(TCollection *Collection, const QString &Name, TqvxXMLItem *Parent,
                        TCollection *AncestorCollection, TqvxComponent *Component)
{
    TqvxXMLItem *list = Parent->Add(Name);
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = collReportOf(Component);
    auto *ancestor = dynamic_cast<TqvxCollection *>(AncestorCollection);
    // Differences are written only when both collections are TqvxCollection, since matching needs
    // FindByName. Otherwise every item is written in full.
    const bool inheriting = ancestor && dynamic_cast<TqvxCollection *>(Collection);
    for (int i = 0; i < Collection->Count(); ++i) {
        TCollectionItem *item = Collection->Items(i);
        // Stays null when the item is not a TqvxCollectionItem or the ancestor has no item of that
        // name. Such an item is then written whole, without the InheritedName attribute, and
        // ReadCollectionXml appends it as a new one.
        TqvxCollectionItem *ancItem = nullptr;
        if (inheriting)
            if (auto *own = dynamic_cast<TqvxCollectionItem *>(item))
                ancItem = ancestor->FindByName(own->InheritedName());
        QString text;
        // InheritedName is put in front by hand because ReadCollectionXml finds the item to fill
        // by it. For an ancestor item "Style1" the text starts with InheritedName="Style1",
        // followed by what ObjToXML gives against that ancestor. The name is escaped since it
        // stands inside a quoted attribute.
        if (ancItem)
            text = QLatin1String(" InheritedName=\"") + EscapeXmlText(ancItem->InheritedName()) + QLatin1Char('"')
                   + serializer.ObjToXML(item, QString(), ancItem);
        else
            text = serializer.ObjToXML(item);
        list->Add(QStringLiteral("item"))->SetText(text);
    }
}

void ReadCollectionXml(TCollection *Collection, TqvxXMLItem *Item, TqvxComponent *Component,
                       TCollection *AncestorCollection)
{
    TqvxComponent *report = collReportOf(Component);
    TqvxReport *asReport = report ? report->AsReport() : nullptr;
    // During a template read the report's serializer applies the attributes, so that references
    // resolve with the rest of the template; otherwise a serializer of its own does.
    TqvxXMLSerializer *running = asReport ? asReport->XMLSerializer() : nullptr;
    auto apply = [&](TPersistent *Target, const QString &Text) {
        if (running) {
            running->XMLToObj(Text, Target);
        } else {
            TqvxXMLSerializer serializer(nullptr);
            serializer.ReadPersistentStr(report, Target, Text);
        }
    };
    auto *own = dynamic_cast<TqvxCollection *>(Collection);
    // AncestorCollection is only tested for presence here. The item to fill is looked up in
    // Collection itself, not in the ancestor.
    const bool inheriting = Component && Component->IsAncestor() && own && AncestorCollection;
    // Collection is not cleared first: items it already holds are the ones an inherited entry
    // fills, and the rest are added behind them.
    for (int i = 0; i < Item->Count(); ++i) {
        TqvxXMLItem *child = Item->Items(i);
        if (inheriting) {
            const QString inheritedName = child->Prop(QStringLiteral("InheritedName"));
            if (!inheritedName.isEmpty()) {
                if (TqvxCollectionItem *existing = own->FindByName(inheritedName)) {
                    apply(existing, child->Text());
                    existing->IsInherited = true;
                }
                // An entry whose inherited name matches nothing is skipped, not added as a new
                // item. Only entries without the attribute fall through to Add.
                continue;
            }
        }
        apply(Collection->Add(), child->Text());
    }
}
