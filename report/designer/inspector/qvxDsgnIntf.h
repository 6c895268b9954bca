#pragma once
// The designer's registries: what the designer can insert and how it edits. The object and
// export-filter registries live with the report model (qvxClass_registry.h,
// qvxClass_services.h), which fills them itself; the component-editor, property-editor and
// wizard registries live here. Every registry keeps its items in registration order, and that
// order decides the lookups: registration happens only from explicit start-up functions, in the
// order the designer's start-up calls them.
//
// Editor and wizard classes are referenced the way the platform references classes: one
// immutable record per class (name and virtual constructor), compared by identity.
#include "qvxClass_registry.h"
#include "qvxClass_services.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class TClassInfo;
class TPersistent;
class TTypeInfo;
class TqvxComponent;
class TqvxComponentEditor;
class TqvxCustomDesigner;
class TqvxPropertyEditor;

struct TqvxPropertyEditorClassRef
{
    QString ClassName;
    std::function<std::unique_ptr<TqvxPropertyEditor>(TqvxCustomDesigner *Designer)> Create;
};
using TqvxPropertyEditorClass = const TqvxPropertyEditorClassRef *;

struct TqvxComponentEditorClassRef
{
    QString ClassName;
    std::function<std::unique_ptr<TqvxComponentEditor>(TqvxComponent *Component, TqvxCustomDesigner *Designer,
                                                       QMenu *Menu)>
        Create;
};
using TqvxComponentEditorClass = const TqvxComponentEditorClassRef *;

struct TqvxWizardClassRef
{
    QString ClassName;
    std::function<QString()> GetDescription;
    std::function<std::unique_ptr<TqvxCustomWizard>(TqvxCustomDesigner *Designer)> Create;
};
using TqvxWizardClass = const TqvxWizardClassRef *;

// The class record of an editor class T, which names itself in `static constexpr const char
// *EditorName`. One record per class for the whole process.
template <class T>
TqvxPropertyEditorClass PropertyEditorClassOf()
{
    static const TqvxPropertyEditorClassRef ref{
        QString::fromLatin1(T::EditorName),
        [](TqvxCustomDesigner *Designer) -> std::unique_ptr<TqvxPropertyEditor> { return std::make_unique<T>(Designer); }};
    return &ref;
}

template <class T>
TqvxComponentEditorClass ComponentEditorClassOf()
{
    static const TqvxComponentEditorClassRef ref{
        QString::fromLatin1(T::EditorName),
        [](TqvxComponent *Component, TqvxCustomDesigner *Designer, QMenu *Menu) -> std::unique_ptr<TqvxComponentEditor> {
            return std::make_unique<T>(Component, Designer, Menu);
        }};
    return &ref;
}

// --- component editors ------------------------------------------------------------------------

struct TqvxComponentEditorItem
{
    const TClassInfo *ComponentClass;
    TqvxComponentEditorClass ComponentEditor;
};

class TqvxComponentEditorCollection
{
public:
    // Appends; no duplicate check.
    void Register(const TClassInfo *ComponentClass, TqvxComponentEditorClass ComponentEditor);
    // Removes every item of that editor class.
    void UnRegister(TqvxComponentEditorClass ComponentEditor);
    // The editor of Component's exact class, else of its last registered ancestor; nil when none.
    std::unique_ptr<TqvxComponentEditor> GetComponentEditor(TqvxComponent *Component, TqvxCustomDesigner *Designer,
                                                            QMenu *Menu) const;
    int Count() const { return int(FItems.size()); }
    const TqvxComponentEditorItem *GetComponentEditorItem(int Index) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<TqvxComponentEditorItem> FItems;
};

// --- property editors -------------------------------------------------------------------------

// PropertyType nil: any type; ComponentClass nil: any owner; PropertyName empty: any name;
// EditorClass nil: the property is hidden.
struct TqvxPropertyEditorItem
{
    const TTypeInfo *PropertyType;
    const TClassInfo *ComponentClass;
    QString PropertyName;
    TqvxPropertyEditorClass EditorClass;
};

class TqvxPropertyEditorCollection
{
public:
    // Appends; no duplicate check.
    void Register(const TTypeInfo *PropertyType, const TClassInfo *ComponentClass, const QString &PropertyName,
                  TqvxPropertyEditorClass EditorClass);
    // Appends an entry for every event property and remembers its position.
    void RegisterEventEditor(TqvxPropertyEditorClass EditorClass);
    // Removes every item of that editor class. The event editor's position follows the items
    // that remain (-1 once its own entry is gone), so a later lookup never lands on another
    // entry or past the end.
    void UnRegister(TqvxPropertyEditorClass EditorClass);
    // The index of the entry that edits the property, or -1. Event types (name beginning
    // "Tqvx" and ending at its first "Event") get the event editor's entry. Otherwise the
    // newest entry naming the property (by type, or by owning class and its descendants) wins
    // at once; among entries by type only, the earliest.
    int GetPropertyEditor(const TTypeInfo *PropertyType, const TPersistent *Component,
                          const QString &PropertyName) const;
    int Count() const { return int(FItems.size()); }
    const TqvxPropertyEditorItem *GetPropertyEditorItem(int Index) const;
    int EventEditorItem() const { return FEventEditorItem; }
    void Clear();

private:
    std::vector<TqvxPropertyEditorItem> FItems;
    int FEventEditorItem = -1;
};

// Whether a type name is that of an event property ("TqvxNotifyEvent", ...).
bool IsEventTypeName(const QString &TypeName);

// Hides the properties named in Names (split at every ";") for ComponentClass and its
// descendants.
void HideProperties(const TClassInfo *ComponentClass, const QString &Names);

// --- wizards ----------------------------------------------------------------------------------

struct TqvxWizardItem
{
    TqvxWizardClass ClassRef = nullptr;
    QImage ButtonBmp;
    QImage WizardButtonBmp;
    int ButtonImageIndex = -1;
    int ToolBarButtonImageIndex = 0;
    bool IsToolbarWizard = false;
};

class TqvxWizardCollection
{
public:
    // Each ignored when the class is listed already.
    void Register(TqvxWizardClass ClassRef, const QImage &ButtonBmp, bool IsToolbarWizard = false,
                  const QImage &Bmp32x32 = QImage());
    // A toolbar wizard registered this way has no picture among the button images: its button
    // shows its picture of the wizard images.
    void Register1(TqvxWizardClass ClassRef, int ImageIndex, bool IsToolbarWizard = false);
    void Unregister(TqvxWizardClass ClassRef);
    int Count() const { return int(FItems.size()); }
    const TqvxWizardItem *GetWizardItem(int Index) const;
    // The new-item dialog gives a wizard that brought its own picture the index it added it at.
    void SetButtonImageIndex(int Index, int ImageIndex);
    void Clear() { FItems.clear(); }

private:
    std::vector<TqvxWizardItem> FItems;
};

// The process-wide registries, each made on first use.
TqvxComponentEditorCollection &ComponentEditorRegistry();
TqvxPropertyEditorCollection &PropertyEditorRegistry();
TqvxWizardCollection &WizardRegistry();

// Start-up of the unit: registers the standard property editors, in their order; the shutdown
// empties the three registries of this unit.
void qvxDsgnIntfStartup();
void qvxDsgnIntfShutdown();
