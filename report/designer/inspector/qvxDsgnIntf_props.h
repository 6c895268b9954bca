#pragma once
// The property-editor framework behind the object inspector: an editor serves one row (one
// property of one or several objects), a property list turns the published properties of an
// object into a tree of rows, and BuildSelectionPropertyList merges the lists of a selection
// into the rows every selected object shares.
#include "inspector/qvxDsgnIntf.h"

#include "StringList.h"
#include "TypInfo.h"

#include <QHash>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TPersistent;
class TPropInfo;
class TqvxComponent;
class TqvxCustomDesigner;
class TqvxPropertyList;

enum TqvxPropertyAttribute { paValueList, paSortList, paDialog, paMultiSelect, paSubProperties, paReadOnly, paOwnerDraw };
using TqvxPropertyAttributes = TSet<TqvxPropertyAttribute>;

class TqvxPropertyEditor
{
public:
    static constexpr const char *EditorName = "TqvxPropertyEditor";

    explicit TqvxPropertyEditor(TqvxCustomDesigner *Designer);
    virtual ~TqvxPropertyEditor();
    TqvxPropertyEditor(const TqvxPropertyEditor &) = delete;
    TqvxPropertyEditor &operator=(const TqvxPropertyEditor &) = delete;

    // The edit button or a double-click; the base cycles through Values.
    virtual bool Edit();
    virtual TqvxPropertyAttributes GetAttributes() const { return {paMultiSelect}; }
    virtual QString GetName() const;
    virtual int GetExtraLBSize() const { return FItemHeight + 2; }
    virtual QString GetValue() const { return QStringLiteral("(Unknown)"); }
    // Clears Values and sorts it when the attributes ask; overrides call it, then fill.
    virtual void GetValues();
    virtual void SetValue(const QString &Value) { Q_UNUSED(Value); }
    // An item of the drop-down list and the value cell; the painter's pen is grey afterwards.
    virtual void OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected);
    virtual void OnDrawItem(QPainter *Canvas, const QRect &ARect);

    TPersistent *Component() const { return FCompList.empty() ? nullptr : FCompList.front(); }
    TqvxComponent *qvComponent() const;
    TqvxCustomDesigner *Designer() const { return FDesigner; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }
    const TPropInfo *PropInfo() const { return FPropList.empty() ? nullptr : FPropList.front(); }
    QString Value() const { return GetValue(); }
    TStringList &Values();
    // The edited objects, one per selected object, and their properties (parallel lists).
    const std::vector<TPersistent *> &CompList() const { return FCompList; }
    const std::vector<const TPropInfo *> &PropList() const { return FPropList; }
    void AddEdited(TPersistent *Object, const TPropInfo *Prop);

protected:
    Extended ReadFloat() const;
    std::int64_t ReadOrdinal() const;
    QString ReadText() const;
    TPersistent *ReadObject() const;
    // Each writes every edited object whose property can be written; read-only ones are skipped.
    void WriteFloat(Extended Value);
    // The designer's inspector updates are off while all but the last object are written, so
    // only the last write refreshes the inspector; they are on again whatever a setter raises.
    void WriteOrdinal(std::int64_t Value);
    void WriteText(const QString &Value);
    void WriteObject(TPersistent *Value);
    void AddValue(const QString &S) { Values().Add(S); }
    // Raises the inspector's "invalid property value" error.
    [[noreturn]] static void InvalidProperty();

private:
    TqvxCustomDesigner *FDesigner;
    std::vector<TPersistent *> FCompList;
    std::vector<const TPropInfo *> FPropList;
    int FItemHeight = 0;
    // Made on first use: most rows never open their list.
    std::unique_ptr<TStringList> FValues;
};

class TqvxPropertyItem
{
public:
    std::unique_ptr<TqvxPropertyEditor> Editor;
    bool Expanded = false;
    std::unique_ptr<TqvxPropertyList> SubProperty;
    // The last intersection round that found the row in another list.
    int SharedMark = 0;
};

class TqvxPropertyList
{
public:
    explicit TqvxPropertyList(TqvxCustomDesigner *Designer, TqvxPropertyList *Parent = nullptr);
    ~TqvxPropertyList();
    TqvxPropertyList(const TqvxPropertyList &) = delete;
    TqvxPropertyList &operator=(const TqvxPropertyList &) = delete;

    TPersistent *Component() const { return FComponent; }
    // Clears the list and fills it with the object's rows.
    void SetComponent(TPersistent *Value);
    TqvxCustomDesigner *Designer() const { return FDesigner; }
    TqvxPropertyList *Parent() const { return FParent; }
    TqvxPropertyItem *Add();
    int Count() const { return int(FItems.size()); }
    TqvxPropertyItem *GetPropertyItem(int Index) const;
    void Delete(int Index);
    // The row of a property name (compared exactly); nil when absent.
    TqvxPropertyItem *Find(const QString &Name) const;

    // Keeps the rows that Other has too (same kind, type name and property name, sub-objects of
    // one class) and whose editors serve several objects.
    void IntersectWith(const TqvxPropertyList &Other);
    // Rows by property name, so that a selection is intersected through one index of the
    // first list rather than one per selected object.
    using TRowIndex = QHash<QString, TqvxPropertyItem *>;
    TRowIndex RowIndex() const;
    void IntersectWith(const TRowIndex &Other);
    // Marks the rows of Mine (this list's index) that Other shares; then drops the rows the
    // round did not mark, returning whether any went.
    static void MarkShared(const TRowIndex &Mine, const TqvxPropertyList &Other, int Round);
    bool RemoveUnshared(int Round);
    // Other holds the same rows in the same order: its objects join this list's editors.
    void MergeSelection(const TqvxPropertyList &Other);
    // Whether every sub-list still shows the sub-objects its owners hold now. An editor dialog,
    // Undo or a script may replace an object's font, frame or formats with new objects; the
    // rows of the old ones must then go before they read freed memory. The owners of this
    // list's rows must be alive: the caller checks the top-level objects, this walks down.
    bool SubObjectsCurrent() const;

private:
    void FillProperties();

    TqvxCustomDesigner *FDesigner;
    TqvxPropertyList *FParent;
    TPersistent *FComponent = nullptr;
    // The object of each selected object whose rows this list shows (FComponent first), with
    // its class as it was when the rows were made: a new object may come to the same address.
    std::vector<std::pair<TPersistent *, const TClassInfo *>> FComponents;
    std::vector<std::unique_ptr<TqvxPropertyItem>> FItems;
};

// The editor of one property of Component, registered or else of DefaultClass; nil when the
// property is hidden.
std::unique_ptr<TqvxPropertyEditor> CreatePropertyEditor(TqvxPropertyEditorClass DefaultClass, TPersistent *Component,
                                                         const TPropInfo *PropInfo, const TqvxPropertyList &List);

// The rows every object of a selection shares (nil for an empty selection); each editor reads
// the first object and writes all of them.
std::unique_ptr<TqvxPropertyList> BuildSelectionPropertyList(const std::vector<TPersistent *> &Objects,
                                                             TqvxCustomDesigner *Designer);
