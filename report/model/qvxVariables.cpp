/*
 * Keeps named values in ordered lists, finds them by a linear scan without regard to case, and
 * saves and loads them as XML. Categories are not nested: a header is an ordinary item whose name
 * starts with a space, and the items after it belong to it up to the next header, so the order of
 * the list carries meaning. The variables list and the array share the same lookup helpers, the
 * array turning its index into text first. One global list exists between its explicit creation
 * and its release.
 */
#include "qvxVariables.h"

#include "StringList.h"
#include "TypInfo_Builder.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QSet>

#include <memory>

namespace {

// User-visible names (variables, categories, array keys) compare without regard to case.
bool varsSameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// The leading space is what makes an item a header: " Orders" opens the category "Orders". An
// empty name is not a header.
bool varsIsHeader(const TqvxVariable *Item)
{
    return Item->Name().startsWith(QLatin1Char(' '));
}

// The lookups that TqvxVariables (by name) and TqvxArray (by the text of an index) share; every
// item of both lists is a TqvxVariable.
TqvxVariable *varsItem(const TCollection &List, int Index)
{
    return static_cast<TqvxVariable *>(List.Items(Index));
}

// The first match wins when names repeat, and -1 means none. The space of a header takes part in
// the comparison, so the category " Totals" and a variable "Totals" do not collide.
int varsIndexOf(const TCollection &List, const QString &Name)
{
    for (int i = 0; i < List.Count(); ++i)
        if (varsSameName(varsItem(List, i)->Name(), Name))
            return i;
    return -1;
}

// A missing name gives Null, which a caller cannot tell from a stored Null; IndexOf makes that
// difference.
Variant varsGet(const TCollection &List, const QString &Name)
{
    const int i = varsIndexOf(List, Name);
    return i < 0 ? Variant::Null() : varsItem(List, i)->Value();
}

// Changes the value of the item, or appends a new item with that name.
void varsSet(TCollection &List, const QString &Name, const Variant &Value)
{
    const int i = varsIndexOf(List, Name);
    // A new item goes to the end of the list, which in TqvxVariables places it in the last
    // category. AddVariable is the way to choose the category.
    auto *item = i < 0 ? static_cast<TqvxVariable *>(List.Add()) : varsItem(List, i);
    // An existing item keeps its name as first spelled, even when the caller writes it in another
    // case.
    if (i < 0)
        item->SetName(Name);
    item->SetValue(Value);
}

} // namespace

// --- TqvxVariable -----------------------------------------------------------------------------

TqvxVariable::TqvxVariable(TCollection *ACollection) : TqvxCollectionItem(ACollection) {}

// Built once, on the first call, and shared by all variables. Code that walks the properties, such
// as the decoding of old binary collections, gets Name and Value from here.
const TClassInfo &TqvxVariable::StaticClassInfo()
{
    using T = TqvxVariable;
    static const TClassInfo Info(TClassBuilder<T, TqvxCollectionItem>(QStringLiteral("TqvxVariable"))
                                     .Prop(QStringLiteral("Name"), &T::Name, &T::SetName)
                                     .Prop(QStringLiteral("Value"), &T::Value, &T::SetValue)
                                     .Take());
    return Info;
}

// The variable's own name takes precedence; the stored inherited name serves only while the
// variable is unnamed. LoadFromXMLItem depends on this when it records which names are in use.
QString TqvxVariable::InheritedName() const
{
    return FName.isEmpty() ? FInheritedName : FName;
}

// Copies the fields directly, without the setters. FInheritedName is not copied, so an unnamed
// target keeps its own. A source of another class is left to the base class.
void TqvxVariable::Assign(const TPersistent *Source)
{
    if (Source && Source->InheritsFrom(TqvxVariable::StaticClassInfo())) {
        const auto *source = static_cast<const TqvxVariable *>(Source);
        FName = source->FName;
        FValue = source->FValue;
        IsInherited = source->IsInherited;
        return;
    }
    TqvxCollectionItem::Assign(Source);
}

// --- TqvxVariables ----------------------------------------------------------------------------

TqvxVariables::TqvxVariables() : TqvxCollection(TqvxVariable::StaticClassInfo()) {}

const TClassInfo &TqvxVariables::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxVariables, TqvxCollection>(QStringLiteral("TqvxVariables")).Take());
    return Info;
}

TqvxVariable *TqvxVariables::Add()
{
    // The cast holds because the constructor gives the collection TqvxVariable as its item class.
    return static_cast<TqvxVariable *>(TqvxCollection::Add());
}

TqvxVariable *TqvxVariables::Insert(int Index)
{
    return static_cast<TqvxVariable *>(TqvxCollection::Insert(Index));
}

TqvxVariable *TqvxVariables::Items(int Index) const
{
    return varsItem(*this, Index);
}

int TqvxVariables::IndexOf(const QString &Name) const
{
    return varsIndexOf(*this, Name);
}

Variant TqvxVariables::GetVariable(const QString &Name) const
{
    return varsGet(*this, Name);
}

void TqvxVariables::SetVariable(const QString &Name, const Variant &Value)
{
    varsSet(*this, Name, Value);
}

// Category is passed without the marker space, which is added here.
int TqvxVariables::IndexOfCategory(const QString &Category) const
{
    return IndexOf(QLatin1Char(' ') + Category);
}

// Returns the index just past the category's last item, or Count() for the last category. With "
// A", "x", "", " B" the end for header 0 is 3.
int TqvxVariables::CategoryEnd(int Header) const
{
    // Only the next header ends a category here: a variable without a name still belongs to it,
    // so deleting a category leaves nothing of it behind.
    int i = Header + 1;
    while (i < Count() && !varsIsHeader(Items(i)))
        ++i;
    return i;
}

void TqvxVariables::AddVariable(const QString &ACategory, const QString &AName, const Variant &AValue)
{
    const int header = IndexOfCategory(ACategory);
    // An unknown category is not created; the call then changes nothing.
    if (header < 0)
        return;
    const int end = CategoryEnd(header);
    // The name is sought in the whole list, not just in this category. A variable found under
    // another category gets the new value and stays where it is.
    const int existing = IndexOf(AName);
    if (existing >= 0) {
        Items(existing)->SetValue(AValue);
        return;
    }
    // Inserting at end puts the item just before the next header. With " A", "x", " B" a variable
    // added to A goes to index 2 and " B" moves to 3.
    TqvxVariable *item = end >= Count() ? Add() : Insert(end);
    item->SetName(AName);
    item->SetValue(AValue);
}

void TqvxVariables::DeleteCategory(const QString &Name)
{
    const int header = IndexOfCategory(Name);
    if (header < 0)
        return;
    const int end = CategoryEnd(header);
    // Running backwards keeps the remaining indexes valid while items are deleted; the header goes
    // last.
    for (int i = end - 1; i >= header; --i)
        Delete(i);
}

void TqvxVariables::DeleteVariable(const QString &Name)
{
    const int i = IndexOf(Name);
    if (i >= 0)
        Delete(i);
}

void TqvxVariables::GetCategoriesList(TStrings &List, bool ClearList) const
{
    if (ClearList)
        List.Clear();
    // The category is listed without its marker space and cut to 255 characters.
    for (int i = 0; i < Count(); ++i)
        if (varsIsHeader(Items(i)))
            List.Add(Items(i)->Name().mid(1, 255));
}

// An empty Category lists the variables in front of the first header, and an unknown one leaves
// the list empty. Unlike CategoryEnd, the scan also stops at an item without a name.
void TqvxVariables::GetVariablesList(const QString &Category, TStrings &List) const
{
    List.Clear();
    int i = 0;
    if (!Category.isEmpty()) {
        i = IndexOfCategory(Category);
        if (i < 0)
            return;
        ++i;
    }
    for (; i < Count(); ++i) {
        const QString &name = Items(i)->Name();
        if (name.isEmpty() || name.startsWith(QLatin1Char(' ')))
            break;
        List.Add(name);
    }
}

// --- variables files --------------------------------------------------------------------------

void TqvxVariables::SaveToXMLItem(TqvxXMLItem *Item) const
{
    // Each item carries what the template serializer writes for a variable without an ancestor:
    // Name when not empty, Value as its text when that is not empty; the inherited name never.
    TqvxXMLSerializer serializer(nullptr);
    for (int i = 0; i < Count(); ++i)
        Item->Add(QStringLiteral("item"))->SetText(serializer.ObjToXML(Items(i)));
}

// Shared by the stream and file savers. LoadFromDocument accepts a document by this root name, so
// the two must agree.
void TqvxVariables::MakeDocument(TqvxXMLDocument &Doc) const
{
    Doc.AutoIndent = true;
    Doc.Root()->SetName(QStringLiteral("variables"));
    SaveToXMLItem(Doc.Root());
}

void TqvxVariables::SaveToStream(QIODevice *Stream)
{
    TqvxXMLDocument doc;
    MakeDocument(doc);
    doc.SaveToStream(Stream);
}

void TqvxVariables::SaveToFile(const QString &FileName)
{
    TqvxXMLDocument doc;
    MakeDocument(doc);
    doc.SaveToFile(FileName);
}

void TqvxVariables::LoadFromXMLItem(TqvxXMLItem *Item, bool OldXMLFormat)
{
    Clear();
    TqvxXMLSerializer serializer(nullptr);
    serializer.OldFormat = OldXMLFormat;
    // Each new item would be given the smallest free "TqvxVariable<n>" by scanning the list,
    // which makes a long file quadratic. Loading starts from an empty list and only ever adds
    // names, so the smallest free number never decreases: one running counter names every item
    // exactly as one-by-one adding would.
    FNamingDeferred = true;
    // The destructor resets the flag even when reading an item raises, so that later additions are
    // named in the usual way again.
    struct Restore
    {
        bool &Flag;
        ~Restore() { Flag = false; }
    } restore{FNamingDeferred};
    // Holds case-folded names, since they compare without regard to case. If the first item is
    // named "TqvxVariable2", number 1 stays free for the next; should that one be unnamed, it
    // keeps 1, and the item after it skips 2 and gets 3.
    QSet<QString> taken;
    const QString base = TqvxVariable::StaticClassInfo().ClassName();
    int next = 1;
    for (int i = 0; i < Item->Count(); ++i) {
        const TqvxXMLItem *child = Item->Items(i);
        if (child->Name().compare(QLatin1String("item"), Qt::CaseInsensitive) != 0)
            continue;
        TqvxVariable *variable = Add();
        while (taken.contains((base + QString::number(next)).toCaseFolded()))
            ++next;
        variable->SetInheritedName(base + QString::number(next));
        serializer.XMLToObj(child->Text(), variable);
        // The name can be recorded only after the text is applied, because a Name read from it
        // replaces the provisional one and leaves that number free.
        taken.insert(variable->InheritedName().toCaseFolded());
    }
}

// A document with another root element is ignored without an error. Both callers have cleared the
// list before, so it then stays empty.
void TqvxVariables::LoadFromDocument(const TqvxXMLDocument &Doc)
{
    if (Doc.Root()->Name().compare(QLatin1String("variables"), Qt::CaseInsensitive) == 0)
        LoadFromXMLItem(Doc.Root(), Doc.OldVersion());
}

void TqvxVariables::LoadFromStream(QIODevice *Stream)
{
    // Clearing before the document is read means that a load that raises leaves an empty list, not
    // the previous variables.
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromStream(Stream);
    LoadFromDocument(doc);
}

void TqvxVariables::LoadFromFile(const QString &FileName)
{
    Clear();
    TqvxXMLDocument doc;
    doc.LoadFromFile(FileName);
    LoadFromDocument(doc);
}

// --- TqvxArray --------------------------------------------------------------------------------

TqvxArray::TqvxArray() : TCollection(TqvxVariable::StaticClassInfo()) {}

const TClassInfo &TqvxArray::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxArray, TCollection>(QStringLiteral("TqvxArray")).Take());
    return Info;
}

TqvxVariable *TqvxArray::Items(int Index) const
{
    return varsItem(*this, Index);
}

// The index is compared as text, so the number 1 and the string "1" reach the same item.
int TqvxArray::IndexOf(const Variant &Name) const
{
    return varsIndexOf(*this, VarToStr(Name));
}

Variant TqvxArray::GetVariable(const Variant &Index) const
{
    return varsGet(*this, VarToStr(Index));
}

void TqvxArray::SetVariable(const Variant &Index, const Variant &Value)
{
    varsSet(*this, VarToStr(Index), Value);
}

// --- global variables -------------------------------------------------------------------------

namespace {

// The owner is a static inside the function, constructed on first use, so it does not depend on
// the initialization order of other globals.
std::unique_ptr<TqvxVariables> &varsGlobalInstance()
{
    static std::unique_ptr<TqvxVariables> instance;
    return instance;
}

} // namespace

// Null before CreateGlobalVariables and after FreeGlobalVariables. The caller does not own the
// list.
TqvxVariables *qvxGlobalVariables()
{
    return varsGlobalInstance().get();
}

// Calling it again keeps the existing list and its values.
void CreateGlobalVariables()
{
    if (!varsGlobalInstance())
        varsGlobalInstance() = std::make_unique<TqvxVariables>();
}

// Pointers obtained from qvxGlobalVariables earlier are invalid after this. Calling it with no
// list does nothing, and a new, empty list can be created later.
void FreeGlobalVariables()
{
    varsGlobalInstance().reset();
}
