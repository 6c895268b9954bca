/*
 * Keeps three process-wide lists that tell the designer which editor serves a component or a
 * property and which wizards it offers. Start-up code fills them, lookups answer from them while
 * the designer runs, and shutdown empties them. Entries sit in vectors in the order they were
 * added, and competing matches are settled by that order, so moving a registration can change the
 * editor chosen. Lookups hand out indexes or pointers into those vectors, which hold only until
 * the list is next changed.
 */
#include "inspector/qvxDsgnIntf.h"

#include "Components.h"
#include "Graphics.h"
#include "TypInfo.h"
#include "qvxClass.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxUtils.h"

#include <QStringList>

// --- component editors ------------------------------------------------------------------------

void TqvxComponentEditorCollection::Register(const TClassInfo *ComponentClass, TqvxComponentEditorClass ComponentEditor)
{
    FItems.push_back({ComponentClass, ComponentEditor});
}

void TqvxComponentEditorCollection::UnRegister(TqvxComponentEditorClass ComponentEditor)
{
    std::erase_if(FItems, [ComponentEditor](const TqvxComponentEditorItem &i) { return i.ComponentEditor == ComponentEditor; });
}

// An exact class match ends the search, so among several of those the oldest wins. Ancestor
// matches overwrite one another instead, so the newest wins even when an older entry is nearer to
// the component's class. Base classes therefore have to be registered before their descendants:
// for C derived from B derived from A, the entries A, B choose B's editor, while B, A choose A's.
std::unique_ptr<TqvxComponentEditor> TqvxComponentEditorCollection::GetComponentEditor(TqvxComponent *Component,
                                                                                      TqvxCustomDesigner *Designer,
                                                                                      QMenu *Menu) const
{
    if (!Component)
        return nullptr;
    const TClassInfo &cls = Component->ClassInfo();
    const TqvxComponentEditorItem *chosen = nullptr;
    for (const TqvxComponentEditorItem &item : FItems) {
        if (!item.ComponentClass || !item.ComponentEditor)
            continue;
        if (item.ComponentClass == &cls) {
            chosen = &item;
            break;
        }
        if (cls.InheritsFrom(*item.ComponentClass))
            chosen = &item;
    }
    if (!chosen)
        return nullptr;
    return chosen->ComponentEditor->Create(Component, Designer, Menu);
}

const TqvxComponentEditorItem *TqvxComponentEditorCollection::GetComponentEditorItem(int Index) const
{
    return Index >= 0 && Index < Count() ? &FItems[size_t(Index)] : nullptr;
}

// --- property editors -------------------------------------------------------------------------

void TqvxPropertyEditorCollection::Register(const TTypeInfo *PropertyType, const TClassInfo *ComponentClass,
                                            const QString &PropertyName, TqvxPropertyEditorClass EditorClass)
{
    FItems.push_back({PropertyType, ComponentClass, PropertyName, EditorClass});
}

// The entry has neither type nor class, so the ordinary search passes it over for a property that
// has a type; only the stored index leads to it. A second call moves the index to the newer entry
// and leaves the older one in the list.
void TqvxPropertyEditorCollection::RegisterEventEditor(TqvxPropertyEditorClass EditorClass)
{
    Register(nullptr, nullptr, QString(), EditorClass);
    FEventEditorItem = Count() - 1;
}

// Rebuilds the list so that the event index can be corrected in the same pass. With the event
// entry at 5 and two entries before it removed, it lands at 3, the size of the kept list at that
// moment. A null EditorClass removes the entries that hide properties.
void TqvxPropertyEditorCollection::UnRegister(TqvxPropertyEditorClass EditorClass)
{
    std::vector<TqvxPropertyEditorItem> kept;
    kept.reserve(FItems.size());
    int eventItem = -1;
    for (int i = 0; i < Count(); ++i) {
        if (FItems[size_t(i)].EditorClass == EditorClass)
            continue;
        if (i == FEventEditorItem)
            eventItem = int(kept.size());
        kept.push_back(std::move(FItems[size_t(i)]));
    }
    FItems = std::move(kept);
    FEventEditorItem = eventItem;
}

bool IsEventTypeName(const QString &TypeName)
{
    // Asked for every property of every selected object: no copies of the name.
    const QLatin1String event("event");
    if (!TypeName.startsWith(QLatin1String("tqvx"), Qt::CaseInsensitive))
        return false;
    // Only the first "event" counts, and it must end the name. "TqvxNotifyEvent" has it at 10, and
    // 10 + 5 is its length of 15, so it passes; "TqvxEventListEvent" has it at 4, and 9 is not 18,
    // so it fails.
    const qsizetype at = TypeName.indexOf(event, 0, Qt::CaseInsensitive);
    return at >= 0 && at + event.size() == TypeName.size();
}

int TqvxPropertyEditorCollection::GetPropertyEditor(const TTypeInfo *PropertyType, const TPersistent *Component,
                                                    const QString &PropertyName) const
{
    // Event types are settled before the search, so entries by name, hiding ones included, do not
    // affect them. With no event editor registered this gives -1.
    if (PropertyType && IsEventTypeName(PropertyType->Name))
        return FEventEditorItem;
    const TClassInfo *cls = Component ? &Component->ClassInfo() : nullptr;
    int result = -1;
    // Walking from newest to oldest lets a name match return immediately, while a type-only match
    // is overwritten by each older one. With type-only entries at 1 and 4 and no name match, the
    // result is 1.
    for (int i = Count() - 1; i >= 0; --i) {
        const TqvxPropertyEditorItem &item = FItems[size_t(i)];
        if (item.ComponentClass == nullptr && item.PropertyType == PropertyType) {
            if (item.PropertyName.isEmpty())
                result = i;
            else if (item.PropertyName.compare(PropertyName, Qt::CaseInsensitive) == 0)
                return i;
        } else if (item.ComponentClass && cls && cls->InheritsFrom(*item.ComponentClass)
                   && item.PropertyName.compare(PropertyName, Qt::CaseInsensitive) == 0) {
            // The entry's type is not compared here: owning class and property name alone decide.
            return i;
        }
    }
    return result;
}

const TqvxPropertyEditorItem *TqvxPropertyEditorCollection::GetPropertyEditorItem(int Index) const
{
    return Index >= 0 && Index < Count() ? &FItems[size_t(Index)] : nullptr;
}

void TqvxPropertyEditorCollection::Clear()
{
    FItems.clear();
    FEventEditorItem = -1;
}

// CreatePropertyEditor takes a null editor class as an order to give the property no row. As the
// newest name entry wins, registering a real editor later for the same class and name brings the
// property back.
void HideProperties(const TClassInfo *ComponentClass, const QString &Names)
{
    QStringList pieces;
    SplitToStrings(Names, pieces, QLatin1Char(';'));
    for (const QString &name : pieces)
        PropertyEditorRegistry().Register(nullptr, ComponentClass, name, nullptr);
}

// --- wizards ----------------------------------------------------------------------------------

void TqvxWizardCollection::Register(TqvxWizardClass ClassRef, const QImage &ButtonBmp, bool IsToolbarWizard,
                                    const QImage &Bmp32x32)
{
    for (const TqvxWizardItem &item : FItems)
        if (item.ClassRef == ClassRef)
            return;
    TqvxWizardItem item;
    item.ClassRef = ClassRef;
    item.ButtonBmp = ButtonBmp;
    item.WizardButtonBmp = Bmp32x32;
    item.ButtonImageIndex = -1;
    item.ToolBarButtonImageIndex = -1;
    item.IsToolbarWizard = IsToolbarWizard;
    FItems.push_back(std::move(item));
}

void TqvxWizardCollection::Register1(TqvxWizardClass ClassRef, int ImageIndex, bool IsToolbarWizard)
{
    for (const TqvxWizardItem &item : FItems)
        if (item.ClassRef == ClassRef)
            return;
    TqvxWizardItem item;
    item.ClassRef = ClassRef;
    item.ButtonImageIndex = ImageIndex;
    // Only a toolbar wizard gets -1 here; for others the field keeps its default of 0, whereas
    // Register stores -1 for both kinds.
    if (IsToolbarWizard) {
        item.IsToolbarWizard = true;
        item.ToolBarButtonImageIndex = -1;
    }
    FItems.push_back(std::move(item));
}

void TqvxWizardCollection::SetButtonImageIndex(int Index, int ImageIndex)
{
    if (Index >= 0 && Index < Count())
        FItems[size_t(Index)].ButtonImageIndex = ImageIndex;
}

void TqvxWizardCollection::Unregister(TqvxWizardClass ClassRef)
{
    std::erase_if(FItems, [ClassRef](const TqvxWizardItem &i) { return i.ClassRef == ClassRef; });
}

const TqvxWizardItem *TqvxWizardCollection::GetWizardItem(int Index) const
{
    return Index >= 0 && Index < Count() ? &FItems[size_t(Index)] : nullptr;
}

// --- accessors and start-up -------------------------------------------------------------------

TqvxComponentEditorCollection &ComponentEditorRegistry()
{
    // A function-local static is built on the first call, so callers in other units do not depend
    // on the order in which globals are initialised.
    static TqvxComponentEditorCollection registry;
    return registry;
}

TqvxPropertyEditorCollection &PropertyEditorRegistry()
{
    static TqvxPropertyEditorCollection registry;
    return registry;
}

TqvxWizardCollection &WizardRegistry()
{
    static TqvxWizardCollection registry;
    return registry;
}

// Appends without looking for duplicates, so a second run with no shutdown between would list
// every entry twice.
void qvxDsgnIntfStartup()
{
    TqvxPropertyEditorCollection &r = PropertyEditorRegistry();
    // The order is part of the lookup: later name entries win over earlier ones.
    r.Register(&TypeInfoTComponentName(), nullptr, QStringLiteral("Name"), PropertyEditorClassOf<TqvxNameProperty>());
    r.Register(&TypeInfoTColor(), nullptr, QString(), PropertyEditorClassOf<TqvxColorProperty>());
    r.Register(&TFont::StaticClassInfo().TypeInfo(), nullptr, QString(), PropertyEditorClassOf<TqvxFontProperty>());
    // With a class given, the lookup goes by owner and name, so this entry serves the Name of
    // TFont and its descendants, while the component Name entry above is matched by its type.
    r.Register(&TypeInfoTFontName(), &TFont::StaticClassInfo(), QStringLiteral("Name"),
               PropertyEditorClassOf<TqvxFontNameProperty>());
    r.Register(&TypeInfoTFontCharset(), &TFont::StaticClassInfo(), QStringLiteral("Charset"),
               PropertyEditorClassOf<TqvxFontCharsetProperty>());
    r.Register(&TypeInfoTModalResult(), nullptr, QString(), PropertyEditorClassOf<TqvxModalResultProperty>());
    r.Register(&TypeInfoTShortCut(), nullptr, QString(), PropertyEditorClassOf<TqvxShortCutProperty>());
    r.Register(&TypeInfoTCursor(), nullptr, QString(), PropertyEditorClassOf<TqvxCursorProperty>());
    r.Register(&TypeInfoDateTime(), nullptr, QString(), PropertyEditorClassOf<TqvxDateTimeProperty>());
    r.Register(&TypeInfoDate(), nullptr, QString(), PropertyEditorClassOf<TqvxDateProperty>());
    r.Register(&TypeInfoTime(), nullptr, QString(), PropertyEditorClassOf<TqvxTimeProperty>());
}

// Clearing the property registry also resets its event index, so start-up can run again from an
// empty state.
void qvxDsgnIntfShutdown()
{
    WizardRegistry().Clear();
    PropertyEditorRegistry().Clear();
    ComponentEditorRegistry().Clear();
}
