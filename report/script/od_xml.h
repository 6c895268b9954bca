#pragma once
// The script engine's own small XML tree: language grammars, the intermediate program the
// compiler writes and reads, and the designer's listing of script items. Elements keep their
// attribute part as raw text; text content is dropped. This is a dialect of its own and differs
// from the template XML in what it escapes and in how it saves.
#include "Components.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

// Elements and documents are persistent objects so that scripts can hold them: a script's
// reference to an element reads nil once the element is freed with its tree.
class TodXMLItem : public TPersistent
{
public:
    TodXMLItem() = default;
    ~TodXMLItem() override;
    QVX_CLASS_INFO;

    // A new child appended at the end.
    TodXMLItem *Add();
    // Moves an element that another element (or this one) owns to the end of this element's
    // children; adding the last child again leaves the list unchanged.
    void AddItem(TodXMLItem *Item);
    // Takes over an element that no element owns.
    TodXMLItem *AddItem(std::unique_ptr<TodXMLItem> Item);
    // As AddItem, then moved to Index.
    void InsertItem(int Index, TodXMLItem *Item);
    // Index of the first child named Name (without regard to case), or -1.
    int Find(const QString &Name) const;
    // That child; appended when missing.
    TodXMLItem *FindItem(const QString &Name);
    int IndexOf(const TodXMLItem *Item) const;
    TodXMLItem *Root();
    // Frees the children.
    void Clear();
    // Frees the child at Index.
    void Delete(int Index);
    // Releases the child at Index from this element.
    std::unique_ptr<TodXMLItem> Take(int Index);
    // Deep copy of Item (name, attribute text, data, children); nothing when Item is nil.
    void Assign(const TodXMLItem *Item);
    // Another element is copied as above; anything else as the base class says.
    void Assign(const TPersistent *Source) override;

    bool PropExists(const QString &Name) const;
    QString Prop(const QString &Name) const;
    void SetProp(const QString &Name, const QString &Value);

    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    // The raw attribute part, values escaped.
    const QString &Text() const { return FText; }
    void SetText(const QString &Value) { FText = Value; }
    void *Data() const { return FData; }
    void SetData(void *Value) { FData = Value; }
    TodXMLItem *Parent() const { return FParent; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TodXMLItem *Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }

private:
    // Start of the attribute Name in FText (at its name), or -1; ValueStart receives the index
    // just after its opening quote.
    int FindProp(const QString &Name, int *ValueStart) const;

    void *FData = nullptr;
    std::vector<std::unique_ptr<TodXMLItem>> FItems;
    QString FName;
    TodXMLItem *FParent = nullptr;
    QString FText;
};

class TodXMLDocument : public TPersistent
{
public:
    TodXMLDocument();
    ~TodXMLDocument() override;
    QVX_CLASS_INFO;

    TodXMLItem *Root() const { return FRoot.get(); }
    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool Value) { FAutoIndent = Value; }

    void Clear();
    // Raise Exception("Invalid file format") on malformed input; the tree read so far stays.
    void LoadFromStream(QIODevice &Stream);
    void SaveToStream(QIODevice &Stream) const;
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName) const;

private:
    std::unique_ptr<TodXMLItem> FRoot;
    bool FAutoIndent = false;
};

class TodXMLReader
{
public:
    explicit TodXMLReader(QIODevice &Stream);
    // Leaves the stream just after the last byte consumed.
    ~TodXMLReader();

    void ReadHeader();
    void ReadRootItem(TodXMLItem *Item);
    [[noreturn]] void RaiseException();

    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t Value);

private:
    bool ReadByte(char &Byte);
    // Reads the next tag; false when the stream ended outside a tag.
    void ReadTag(QString &Name, QString &Attributes);
    // Returns false when the element ended the parent's list (empty or closing tag).
    bool ReadItem(TodXMLItem *Item, QString &LastTag);

    QIODevice &FStream;
    std::int64_t FSize = 0;
    std::int64_t FPosition = 0;
    QByteArray FBuffer;
    int FBufPos = 0;
    int FBufEnd = 0;
    std::int64_t FBufStart = 0;
    int FDepth = 0;
};

class TodXMLWriter
{
public:
    explicit TodXMLWriter(QIODevice &Stream);
    ~TodXMLWriter();

    bool AutoIndent() const { return FAutoIndent; }
    void SetAutoIndent(bool Value) { FAutoIndent = Value; }
    void WriteHeader();
    void WriteRootItem(const TodXMLItem *RootItem);
    void Flush();

private:
    void WriteLine(const QByteArray &Line, int Depth);
    void WriteItem(const TodXMLItem *Item, int Depth);

    QIODevice &FStream;
    bool FAutoIndent = false;
    QByteArray FBuffer;
};

// The text to place between the quotes of an attribute: line feed, carriage return, double
// quote, "<", ">" and "&" become numeric references.
QString EscapeScriptXmlText(const QString &Text);
// Undoes EscapeScriptXmlText; also reads "&quot;". A malformed numeric reference raises
// EConvertError.
QString UnescapeScriptXmlText(const QString &Text);
