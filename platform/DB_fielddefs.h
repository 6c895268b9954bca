#pragma once
// Field definitions: what a data set's records hold. Part of DB.h; include that header.
#include <memory>
#include <vector>

class TFieldDef : public TPersistent
{
public:
    QVX_CLASS_INFO;

    TFieldDef(TFieldDefs *collection, const QString &name, TFieldType dataType, int size, bool required);

    const QString &Name() const { return FName; }
    // Refuses a name another definition of the collection has (without regard to case).
    void SetName(const QString &value);
    TFieldType DataType() const { return FDataType; }
    void SetDataType(TFieldType value);
    int Size() const { return FSize; }
    void SetSize(int value);
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }
    // Position in the collection, from 1.
    int FieldNo() const;
    TFieldDefs *Collection() const { return FCollection; }

    // A field object of the class for the type, added to the data set's fields.
    TField *CreateField(TDataSet *dataSet) const;

private:
    TFieldDefs *FCollection;
    QString FName;
    TFieldType FDataType;
    int FSize = 0;
    bool FRequired = false;
    int FPrecision = 0;
};

class TFieldDefs : public TPersistent
{
public:
    QVX_CLASS_INFO;

    explicit TFieldDefs(TDataSet *dataSet);
    TFieldDefs(const TFieldDefs &) = delete;
    TFieldDefs &operator=(const TFieldDefs &) = delete;
    ~TFieldDefs() override;

    TDataSet *DataSet() const { return FDataSet; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TFieldDef *Items(int index) const;
    TFieldDef *operator[](int index) const { return Items(index); }

    // Adds a definition; a name already defined raises "Duplicate name '<name>' in TFieldDefs".
    // The size of types without a size is taken as 0.
    void Add(const QString &name, TFieldType dataType, int size = 0, bool required = false);
    // Adds an unnamed definition of type ftUnknown to be filled in by the caller.
    TFieldDef *AddFieldDef();
    // The definition of a name (without regard to case); raises the field-not-found error.
    TFieldDef *Find(const QString &name) const;
    // Index of a name or -1.
    int IndexOf(const QString &name) const;
    void Clear();
    void Delete(int index);
    // Brings the definitions up to date with the data set; an in-memory data set's definitions
    // are always current.
    void Update();
    bool Updated() const { return FUpdated; }
    void SetUpdated(bool value) { FUpdated = value; }

private:
    friend class TFieldDef;
    void Changed() { FUpdated = false; }

    TDataSet *FDataSet;
    std::vector<std::unique_ptr<TFieldDef>> FItems;
    bool FUpdated = false;
};
