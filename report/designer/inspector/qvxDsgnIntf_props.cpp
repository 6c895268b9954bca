/*
 * Builds the rows of the property inspector and carries edits back to the selected objects. Each
 * object first gets its own list of rows, with editors chosen through the property-editor registry
 * and nested lists for sets and sub-objects. For a selection of several objects the lists are cut
 * down to the rows they share and merged into the first. After that a row's editor reads from one
 * object but writes to all it was given. A write can lead the designer to refresh the inspector
 * and free the editor, so the writing code works on copies of the editor's lists.
 */
#include "inspector/qvxDsgnIntf_props.h"

#include "Components.h"
#include "Exceptions.h"
#include "qvxClass.h"
#include "qvxClass_services.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxRes.h"

#include <QHash>
#include <QPainter>

// --- TqvxPropertyEditor -----------------------------------------------------------------------

TqvxPropertyEditor::TqvxPropertyEditor(TqvxCustomDesigner *Designer) : FDesigner(Designer) {}

TqvxPropertyEditor::~TqvxPropertyEditor() = default;

// Null when the edited object is not a TqvxComponent, as with a sub-object such as a font.
TqvxComponent *TqvxPropertyEditor::qvComponent() const
{
    return dynamic_cast<TqvxComponent *>(Component());
}

// The two lists run in parallel: the entry at an index in one belongs to the same index in the
// other, and writeAll relies on that.
void TqvxPropertyEditor::AddEdited(TPersistent *Object, const TPropInfo *Prop)
{
    FCompList.push_back(Object);
    FPropList.push_back(Prop);
}

QString TqvxPropertyEditor::GetName() const
{
    return PropInfo() ? PropInfo()->Name : QString();
}

TStringList &TqvxPropertyEditor::Values()
{
    if (!FValues)
        FValues = std::make_unique<TStringList>();
    return *FValues;
}

// Sorting is set while the list is still empty, so it already applies to values added afterwards.
// Nothing is added here, and with an empty list Edit changes nothing and returns false.
void TqvxPropertyEditor::GetValues()
{
    Values().Clear();
    Values().SetSorted(GetAttributes().Contains(paSortList));
}

bool TqvxPropertyEditor::Edit()
{
    GetValues();
    TStringList &values = Values();
    if (values.Count() == 0)
        return false;
    const int i = values.IndexOf(GetValue());
    // Steps to the next value and wraps round: of three values, index 2 leads to 0. A current
    // value that is not in the list gives -1 and also leads to 0.
    const int next = i < 0 || i + 1 >= values.Count() ? 0 : i + 1;
    // The write may free this editor, so no member is used after it.
    SetValue(values.Strings(next));
    return true;
}

void TqvxPropertyEditor::OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected)
{
    const QPalette palette;
    Canvas->fillRect(ARect, palette.color(Selected ? QPalette::Highlight : QPalette::Base));
    Canvas->setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    // An index outside the list still gets its background painted, only no text.
    if (Index >= 0 && Index < Values().Count())
        Canvas->drawText(QRect(ARect.left() + FItemHeight + 4, ARect.top() + 1, ARect.width(), ARect.height()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Values().Strings(Index));
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

void TqvxPropertyEditor::OnDrawItem(QPainter *Canvas, const QRect &ARect)
{
    Canvas->drawText(QRect(ARect.left() + FItemHeight - 2, ARect.top(), ARect.width(), ARect.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetValue());
    Canvas->setPen(QColor(0x80, 0x80, 0x80));
}

// The Read methods take their value from Component() alone and dereference it and PropInfo()
// unchecked, so AddEdited has to come first.
Extended TqvxPropertyEditor::ReadFloat() const
{
    return GetFloatProp(*Component(), *PropInfo());
}

std::int64_t TqvxPropertyEditor::ReadOrdinal() const
{
    return GetOrdProp(*Component(), *PropInfo());
}

QString TqvxPropertyEditor::ReadText() const
{
    return GetStrProp(*Component(), *PropInfo());
}

TPersistent *TqvxPropertyEditor::ReadObject() const
{
    return GetObjectProp(*Component(), *PropInfo());
}

namespace {

// Turns the designer's inspector updates off for a series of writes and on again before the
// last one, or on the way out when a setter raised first.
class InspectorUpdatePause
{
public:
    InspectorUpdatePause(TqvxCustomDesigner *Designer, bool Active) : FDesigner(Active ? Designer : nullptr)
    {
        if (FDesigner)
            FDesigner->DisableInspectorUpdate();
    }
    ~InspectorUpdatePause() { Resume(); }
    InspectorUpdatePause(const InspectorUpdatePause &) = delete;
    InspectorUpdatePause &operator=(const InspectorUpdatePause &) = delete;
    void Resume()
    {
        // The pointer is cleared before the call, so updates are switched on once for the one time
        // they were switched off, even though the destructor calls Resume again.
        if (FDesigner)
            std::exchange(FDesigner, nullptr)->EnableInspectorUpdate();
    }

private:
    TqvxCustomDesigner *FDesigner;
};

// Writes every edited object whose property has a setter. The lists are copies: the last write
// may have the designer refresh the inspector, which frees the editor that holds them.
template <class F>
void writeAll(const std::vector<TPersistent *> Objects, const std::vector<const TPropInfo *> Props,
              TqvxCustomDesigner *Designer, bool PauseInspector, F &&Write)
{
    InspectorUpdatePause pause(Designer, PauseInspector && !Objects.empty());
    for (size_t i = 0; i < Objects.size(); ++i) {
        // Of three objects, the first two are written with updates off and the third with them on,
        // so the inspector can refresh once for the whole series. A single object is written with
        // updates on.
        if (i + 1 == Objects.size())
            pause.Resume();
        // Each object is judged by its own property record: a read-only one is passed over and the
        // rest are still written.
        if (Props[i]->IsWritable())
            Write(*Objects[i], *Props[i]);
    }
}

} // namespace

void TqvxPropertyEditor::WriteFloat(Extended Value)
{
    writeAll(FCompList, FPropList, FDesigner, false,
             [Value](TPersistent &o, const TPropInfo &p) { SetFloatProp(o, p, Value); });
}

// The one writer that asks for the pause; the float, text and object writers leave inspector
// updates on throughout.
void TqvxPropertyEditor::WriteOrdinal(std::int64_t Value)
{
    writeAll(FCompList, FPropList, FDesigner, true,
             [Value](TPersistent &o, const TPropInfo &p) { SetOrdProp(o, p, Value); });
}

void TqvxPropertyEditor::WriteText(const QString &Value)
{
    writeAll(FCompList, FPropList, FDesigner, false,
             [&Value](TPersistent &o, const TPropInfo &p) { SetStrProp(o, p, Value); });
}

void TqvxPropertyEditor::WriteObject(TPersistent *Value)
{
    writeAll(FCompList, FPropList, FDesigner, false,
             [Value](TPersistent &o, const TPropInfo &p) { SetObjectProp(o, p, Value); });
}

// Does not return: it raises EPropertyError with the localised message.
void TqvxPropertyEditor::InvalidProperty()
{
    throw EPropertyError(GlobalResources().Get(QStringLiteral("prInvProp")));
}

// --- TqvxPropertyList -------------------------------------------------------------------------

TqvxPropertyList::TqvxPropertyList(TqvxCustomDesigner *Designer, TqvxPropertyList *Parent)
    : FDesigner(Designer), FParent(Parent)
{
}

TqvxPropertyList::~TqvxPropertyList() = default;

// Rebuilds all rows for the new object; null leaves the list empty. The class is stored beside the
// pointer so that SubObjectsCurrent can later notice a replaced object. FComponent must be set
// before FillProperties, which reads it.
void TqvxPropertyList::SetComponent(TPersistent *Value)
{
    FComponent = Value;
    FComponents.clear();
    if (Value)
        FComponents.emplace_back(Value, &Value->ClassInfo());
    FItems.clear();
    FillProperties();
}

// The new item has no editor yet, and the other methods dereference it unchecked, so the caller
// must set one or remove the item. The returned pointer survives growth of the list, because the
// vector holds owning pointers and not the items themselves.
TqvxPropertyItem *TqvxPropertyList::Add()
{
    FItems.push_back(std::make_unique<TqvxPropertyItem>());
    return FItems.back().get();
}

TqvxPropertyItem *TqvxPropertyList::GetPropertyItem(int Index) const
{
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

void TqvxPropertyList::Delete(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

// Compares names with regard to case, unlike the registry lookup, and does not descend into nested
// lists.
TqvxPropertyItem *TqvxPropertyList::Find(const QString &Name) const
{
    for (const auto &item : FItems)
        if (item->Editor->PropInfo()->Name == Name)
            return item.get();
    return nullptr;
}

std::unique_ptr<TqvxPropertyEditor> CreatePropertyEditor(TqvxPropertyEditorClass DefaultClass, TPersistent *Component,
                                                         const TPropInfo *PropInfo, const TqvxPropertyList &List)
{
    const TqvxPropertyEditorCollection &registry = PropertyEditorRegistry();
    TqvxPropertyEditorClass editorClass = DefaultClass;
    const int i = registry.GetPropertyEditor(PropInfo->PropType, Component, PropInfo->Name);
    // A registry entry overrides the default class, and one with a null class suppresses the row.
    // With no entry the default is used, which may itself be null and then gives no row either.
    if (i >= 0) {
        editorClass = registry.GetPropertyEditorItem(i)->EditorClass;
        if (!editorClass)
            return nullptr;
    }
    if (!editorClass)
        return nullptr;
    std::unique_ptr<TqvxPropertyEditor> editor = editorClass->Create(List.Designer());
    editor->AddEdited(Component, PropInfo);
    return editor;
}

namespace {

TqvxPropertyEditorClass defaultEditorOf(TTypeKind Kind)
{
    switch (Kind) {
    case tkInteger:
    case tkInt64:
        return PropertyEditorClassOf<TqvxIntegerProperty>();
    case tkChar:
    case tkWChar:
        return PropertyEditorClassOf<TqvxCharProperty>();
    case tkEnumeration:
        return PropertyEditorClassOf<TqvxEnumProperty>();
    case tkFloat:
        return PropertyEditorClassOf<TqvxFloatProperty>();
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return PropertyEditorClassOf<TqvxStringProperty>();
    // Other kinds have no default here, so such a property gets a row only if the registry names
    // an editor for it. Sets and classes do not come this way; FillProperties gives them their own
    // defaults.
    default:
        return nullptr;
    }
}

} // namespace

void TqvxPropertyList::FillProperties()
{
    if (!FComponent)
        return;
    for (const TPropInfo *prop : FComponent->ClassInfo().SortedProperties()) {
        const TTypeKind kind = prop->Kind();
        if (kind == tkMethod || kind == tkUnknown)
            continue;
        TqvxPropertyItem *item = Add();
        if (kind == tkSet) {
            item->Editor = CreatePropertyEditor(PropertyEditorClassOf<TqvxSetProperty>(), FComponent, prop, *this);
            if (item->Editor) {
                // SetComponent is not called on this list: its rows, one for each value from
                // MinValue to MaxValue inclusive, edit the same set property of the same owner and
                // differ only in FElement.
                item->SubProperty = std::make_unique<TqvxPropertyList>(FDesigner, this);
                const TTypeInfo *element = prop->PropType->CompType;
                for (std::int64_t e = element->MinValue; e <= element->MaxValue; ++e) {
                    auto elementEditor = CreatePropertyEditor(PropertyEditorClassOf<TqvxSetElementProperty>(),
                                                              FComponent, prop, *item->SubProperty);
                    if (!elementEditor)
                        continue;
                    // The registry may have supplied another editor class, which has no FElement
                    // to set.
                    if (auto *setElement = dynamic_cast<TqvxSetElementProperty *>(elementEditor.get()))
                        setElement->FElement = int(e);
                    item->SubProperty->Add()->Editor = std::move(elementEditor);
                }
            }
        } else if (kind == tkClass) {
            // A reference to another component is edited as a link and not expanded, so the
            // recursion does not follow links from component to component.
            if (prop->ClassKind() == TClassPropKind::ComponentRef) {
                item->Editor = CreatePropertyEditor(PropertyEditorClassOf<TqvxComponentProperty>(), FComponent, prop, *this);
            } else {
                item->Editor = CreatePropertyEditor(PropertyEditorClassOf<TqvxClassProperty>(), FComponent, prop, *this);
                TPersistent *sub = item->Editor && prop->GetObj ? prop->GetObj(*FComponent) : nullptr;
                if (sub) {
                    item->SubProperty = std::make_unique<TqvxPropertyList>(FDesigner, this);
                    item->SubProperty->SetComponent(sub);
                    // An object with no visible properties would otherwise leave a row that opens
                    // onto nothing.
                    if (item->SubProperty->Count() == 0)
                        item->SubProperty.reset();
                }
            }
        } else {
            item->Editor = CreatePropertyEditor(defaultEditorOf(kind), FComponent, prop, *this);
        }
        // Takes back the item added above. It is still the last one, because nested rows go into
        // their own lists.
        if (!item->Editor)
            FItems.pop_back();
    }
}

namespace {

// Expects rows already paired by name and compares kind and type name. Where both have a
// sub-object, its class must be identical, since MergeSelection pairs the nested rows by position.
bool sameRow(const TqvxPropertyItem &A, const TqvxPropertyItem &B)
{
    const TPropInfo *pa = A.Editor->PropInfo();
    const TPropInfo *pb = B.Editor->PropInfo();
    if (pa->Kind() != pb->Kind() || pa->TypeName() != pb->TypeName())
        return false;
    if (A.SubProperty && B.SubProperty && A.SubProperty->Component() && B.SubProperty->Component()
        && &A.SubProperty->Component()->ClassInfo() != &B.SubProperty->Component()->ClassInfo())
        return false;
    return true;
}

} // namespace

// Spares a scan of the whole list for each name looked up. It holds plain pointers to the rows, so
// it must be rebuilt once rows have been removed.
TqvxPropertyList::TRowIndex TqvxPropertyList::RowIndex() const
{
    TRowIndex index;
    index.reserve(Count());
    for (const auto &item : FItems)
        index.insert(item->Editor->PropInfo()->Name, item.get());
    return index;
}

// Stamps the round number on each row of Mine that Other also has. Marks from earlier rounds need
// no clearing as long as each round uses a new number.
void TqvxPropertyList::MarkShared(const TRowIndex &Mine, const TqvxPropertyList &Other, int Round)
{
    for (const auto &theirs : Other.FItems) {
        TqvxPropertyItem *mine = Mine.value(theirs->Editor->PropInfo()->Name);
        if (mine && sameRow(*mine, *theirs))
            mine->SharedMark = Round;
    }
}

// A row stays only if it was marked in this very round and its editor allows multiple selection.
// The result tells the caller whether a row index made earlier is now stale.
bool TqvxPropertyList::RemoveUnshared(int Round)
{
    return std::erase_if(FItems, [Round](const std::unique_ptr<TqvxPropertyItem> &item) {
               return item->SharedMark != Round || !item->Editor->GetAttributes().Contains(paMultiSelect);
           }) > 0;
}

void TqvxPropertyList::IntersectWith(const TqvxPropertyList &Other)
{
    // Clears marks left by earlier rounds, since this call uses the number 1 again.
    for (auto &item : FItems)
        item->SharedMark = 0;
    MarkShared(RowIndex(), Other, 1);
    RemoveUnshared(1);
}

void TqvxPropertyList::IntersectWith(const TRowIndex &Others)
{
    std::erase_if(FItems, [&Others](const std::unique_ptr<TqvxPropertyItem> &item) {
        if (!item->Editor->GetAttributes().Contains(paMultiSelect))
            return true;
        const TqvxPropertyItem *other = Others.value(item->Editor->PropInfo()->Name);
        return !other || !sameRow(*item, *other);
    });
}

// Pairs rows by position, so both lists must already hold the same rows in the same order. Taking
// the smaller count only prevents running off the end; it does not correct rows that are out of
// step.
void TqvxPropertyList::MergeSelection(const TqvxPropertyList &Other)
{
    const int n = std::min(Count(), Other.Count());
    for (int i = 0; i < n; ++i) {
        TqvxPropertyItem &mine = *FItems[size_t(i)];
        const TqvxPropertyItem &theirs = *Other.FItems[size_t(i)];
        mine.Editor->AddEdited(theirs.Editor->Component(), theirs.Editor->PropInfo());
        if (mine.SubProperty && theirs.SubProperty) {
            // Appended in the same order as AddEdited above, so each sub-object keeps the index of
            // its owner, as SubObjectsCurrent expects.
            mine.SubProperty->FComponents.insert(mine.SubProperty->FComponents.end(),
                                                 theirs.SubProperty->FComponents.begin(),
                                                 theirs.SubProperty->FComponents.end());
            mine.SubProperty->MergeSelection(*theirs.SubProperty);
        }
    }
}

bool TqvxPropertyList::SubObjectsCurrent() const
{
    for (const auto &item : FItems) {
        const TqvxPropertyList *sub = item->SubProperty.get();
        // A set's elements are rows of the owner itself.
        if (!sub || !sub->FComponent)
            continue;
        const std::vector<TPersistent *> &owners = item->Editor->CompList();
        const std::vector<const TPropInfo *> &props = item->Editor->PropList();
        if (owners.size() != sub->FComponents.size())
            return false;
        for (size_t i = 0; i < owners.size(); ++i) {
            TPersistent *now = props[i]->GetObj ? props[i]->GetObj(*owners[i]) : nullptr;
            // The stored pointer is only compared, never dereferenced, as the old object may be
            // gone. Comparing the class as well catches an object of another class created at the
            // same address.
            if (!now || now != sub->FComponents[i].first || &now->ClassInfo() != sub->FComponents[i].second)
                return false;
        }
        // Goes deeper only after this level has matched: the sub-objects checked above are the
        // owners whose getters the nested call uses.
        if (!sub->SubObjectsCurrent())
            return false;
    }
    return true;
}

// Works in two passes, because rows can be merged by position only when the final set is known. If
// A has Color, Left and Name, B has Color and Left, and C has Left and Name, all open to multiple
// selection, round 1 drops Name and round 2 drops Color; B and C are then cut to Left, and that
// row edits all three. For a single object neither pass runs, so rows barred from multiple
// selection stay.
std::unique_ptr<TqvxPropertyList> BuildSelectionPropertyList(const std::vector<TPersistent *> &Objects,
                                                             TqvxCustomDesigner *Designer)
{
    if (Objects.empty())
        return nullptr;
    std::vector<std::unique_ptr<TqvxPropertyList>> lists;
    lists.reserve(Objects.size());
    for (TPersistent *object : Objects) {
        lists.push_back(std::make_unique<TqvxPropertyList>(Designer));
        lists.back()->SetComponent(object);
    }
    TqvxPropertyList &first = *lists.front();
    TqvxPropertyList::TRowIndex firstRows = first.RowIndex();
    for (size_t i = 1; i < lists.size(); ++i) {
        TqvxPropertyList::MarkShared(firstRows, *lists[i], int(i));
        // Removed rows are freed, so the index must be renewed before the next round or the second
        // pass looks through it.
        if (first.RemoveUnshared(int(i)))
            firstRows = first.RowIndex();
    }
    for (size_t i = 1; i < lists.size(); ++i) {
        lists[i]->IntersectWith(firstRows);
        first.MergeSelection(*lists[i]);
        lists[i].reset();
    }
    return std::move(lists.front());
}
