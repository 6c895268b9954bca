// Collections as nested elements of template XML: the report's "Datasets", "Variables" and
// "Styles", the formats and highlights of text objects.
#include "qvxUtils.h"

#include "qvxClass.h"
#include "qvxClass_report.h"
#include "qvxCollections.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

namespace {

TqvxComponent *collReportOf(TqvxComponent *Component)
{
    for (TqvxComponent *c = Component; c; c = c->Parent())
        if (c->AsReport())
            return c;
    return Component;
}

} // namespace

void WriteCollectionXml(TCollection *Collection, const QString &Name, TqvxXMLItem *Parent,
                        TCollection *AncestorCollection, TqvxComponent *Component)
{
    TqvxXMLItem *list = Parent->Add(Name);
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = collReportOf(Component);
    auto *ancestor = dynamic_cast<TqvxCollection *>(AncestorCollection);
    const bool inheriting = ancestor && dynamic_cast<TqvxCollection *>(Collection);
    for (int i = 0; i < Collection->Count(); ++i) {
        TCollectionItem *item = Collection->Items(i);
        TqvxCollectionItem *ancItem = nullptr;
        if (inheriting)
            if (auto *own = dynamic_cast<TqvxCollectionItem *>(item))
                ancItem = ancestor->FindByName(own->InheritedName());
        QString text;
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
    const bool inheriting = Component && Component->IsAncestor() && own && AncestorCollection;
    for (int i = 0; i < Item->Count(); ++i) {
        TqvxXMLItem *child = Item->Items(i);
        if (inheriting) {
            const QString inheritedName = child->Prop(QStringLiteral("InheritedName"));
            if (!inheritedName.isEmpty()) {
                if (TqvxCollectionItem *existing = own->FindByName(inheritedName)) {
                    apply(existing, child->Text());
                    existing->IsInherited = true;
                }
                continue;
            }
        }
        apply(Collection->Add(), child->Text());
    }
}
