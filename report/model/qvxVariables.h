#pragma once
// A report's variables: an ordered list of named values, grouped into categories by header items
// whose names begin with a blank (" Totals" heads the category Totals; the variables after it, up
// to the next header, belong to it; those before the first header belong to none). Stored in
// templates as the element "Variables" and in variables files (".qd3") with the root
// "variables". TqvxArray is a separate keyed list of values used by scripts.
#include "qvxCollections.h"

#include "Variant.h"

#include <QString>

class QIODevice;
class TStrings;
class TqvxXMLDocument;
class TqvxXMLItem;

class TqvxVariable : public TqvxCollectionItem
{
public:
    explicit TqvxVariable(TCollection *ACollection);

    QVX_CLASS_INFO;

    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    // Null when created.
    const Variant &Value() const { return FValue; }
    void SetValue(const Variant &Value) { FValue = Value; }
    // Name, or the stored inherited name while the variable has no name.
    QString InheritedName() const override;
    // Copies Name, Value and IsInherited from another variable.
    void Assign(const TPersistent *Source) override;

private:
    QString FName;
    Variant FValue = Variant::Null();
};

class TqvxVariables : public TqvxCollection
{
public:
    TqvxVariables();

    QVX_CLASS_INFO;

    // A new item without a name and with the value Null, at the end or at Index.
    TqvxVariable *Add();
    TqvxVariable *Insert(int Index);
    TqvxVariable *Items(int Index) const;
    // Position of the first item (headers included) whose Name equals Name without regard to
    // case; -1 when none.
    int IndexOf(const QString &Name) const;
    // The value of the variable; Null when there is none.
    Variant GetVariable(const QString &Name) const;
    // Changes the value of the variable, or appends a new one (after every category).
    void SetVariable(const QString &Name, const Variant &Value);
    // Adds AName to the category ACategory, or changes its value wherever it already stands;
    // nothing when the category does not exist.
    void AddVariable(const QString &ACategory, const QString &AName, const Variant &AValue);
    // Frees the header and the variables of the category.
    void DeleteCategory(const QString &Name);
    void DeleteVariable(const QString &Name);
    // The category names (headers without their blank, at most 255 characters), in order.
    void GetCategoriesList(TStrings &List, bool ClearList = true) const;
    // The names of the category's variables; an empty Category gives the variables before the
    // first header.
    void GetVariablesList(const QString &Category, TStrings &List) const;

    // Variables files: a document with the root "variables" and one element "item" per variable.
    // Another root leaves the list empty without an error; XML and file errors propagate (the
    // list is then empty).
    void LoadFromFile(const QString &FileName);
    void LoadFromStream(QIODevice *Stream);
    void LoadFromXMLItem(TqvxXMLItem *Item, bool OldXMLFormat);
    // Replaces FileName only once the whole document is written.
    void SaveToFile(const QString &FileName);
    void SaveToStream(QIODevice *Stream);
    void SaveToXMLItem(TqvxXMLItem *Item) const;

private:
    void MakeDocument(TqvxXMLDocument &Doc) const;
    void LoadFromDocument(const TqvxXMLDocument &Doc);
    // Position of the header " " + Category (first match, without regard to case), or -1.
    int IndexOfCategory(const QString &Category) const;
    // Position after the last variable of the category whose header stands at Header.
    int CategoryEnd(int Header) const;
};

// Values keyed by the text form of a Variant index: 1 and '1' address the same item.
class TqvxArray : public TCollection
{
public:
    TqvxArray();

    QVX_CLASS_INFO;

    TqvxVariable *Items(int Index) const;
    int IndexOf(const Variant &Name) const;
    Variant GetVariable(const Variant &Index) const;
    void SetVariable(const Variant &Index, const Variant &Value);
};

// The process-wide global variables: made by the object model's start-up, freed at its
// shut-down; nil outside that time.
TqvxVariables *qvxGlobalVariables();
void CreateGlobalVariables();
void FreeGlobalVariables();
