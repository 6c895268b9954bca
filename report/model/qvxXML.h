#pragma once
// The report toolkit's own XML dialect: templates, prepared reports, style sets, variables files,
// string tables and the designer's undo snapshots are all documents of it. It is not a general
// XML parser: it knows elements, attributes kept as one raw text per element, comments and one
// declaration line; text content between tags is dropped on reading; and parts of a large
// document can be kept out of memory (partial loading, unloading to a temporary file).
#include "Exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringEncoder>

#include <cstdint>
#include <memory>
#include <vector>

class QTemporaryFile;
class Variant;

// Raised by the reader for every syntax fault; the message is "Invalid file format" (with a
// reason appended only where the reader guards against hostile input, such as deep nesting).
QVX_DECLARE_EXCEPTION(TqvxInvalidXMLException, Exception)

// One element. Attributes are not split: `Text` holds them as written between the name and the
// end of the start tag, less the blanks after the name and before the closing ">" or "/>",
// values already escaped; `Prop` finds one on demand.
class TqvxXMLItem
{
public:
    TqvxXMLItem();
    ~TqvxXMLItem();
    TqvxXMLItem(const TqvxXMLItem &) = delete;
    TqvxXMLItem &operator=(const TqvxXMLItem &) = delete;

    const QString &Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    const QString &Text() const { return FText; }
    void SetText(const QString &Value) { FText = Value; }
    const QString &Value() const { return FValue; }
    void SetValue(const QString &Value) { FValue = Value; }
    void *Data() const { return FData; }
    void SetData(void *Value) { FData = Value; }
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    TqvxXMLItem *Parent() const { return FParent; }
    int Count() const { return FItems ? int(FItems->size()) : 0; }
    TqvxXMLItem *Items(int Index) const;
    TqvxXMLItem *operator[](int Index) const { return Items(Index); }
    bool Loaded() const { return FLoaded; }
    bool Unloadable() const { return FUnloadable; }
    void SetUnloadable(bool Value) { FUnloadable = Value; }
    // Kept in 40 bits (an 8-bit high part and a 32-bit low part), as stored by the format.
    std::int64_t Offset() const { return FOffset; }
    void SetOffset(std::int64_t Value);

    TqvxXMLItem *Add();
    TqvxXMLItem *Add(const QString &AName);
    // Appends an element; an element that already has a parent is moved (to the end when it is
    // a child of this element already). A parentless element passes its ownership here.
    TqvxXMLItem *AddItem(TqvxXMLItem *Item);
    TqvxXMLItem *AddItem(std::unique_ptr<TqvxXMLItem> Item);
    void InsertItem(int Index, TqvxXMLItem *Item);
    // Takes a child out of the list and hands it to the caller.
    std::unique_ptr<TqvxXMLItem> Extract(TqvxXMLItem *Item);
    // Frees a child and its subtree.
    void Delete(int Index);
    int Find(const QString &AName) const;
    TqvxXMLItem *FindItem(const QString &AName);
    int IndexOf(const TqvxXMLItem *Item) const;
    TqvxXMLItem *Root();

    QString Prop(const QString &AName) const;
    void SetProp(const QString &AName, const QString &AValue);
    bool PropExists(const QString &AName) const;
    void DeleteProp(const QString &AName);

    void Clear();

private:
    friend class TqvxXMLDocument;
    friend class TqvxXMLReader;
    friend class TqvxXMLWriter;

    // Start of ` Name="` in the attribute text (index into FText), or -1.
    int PropStart(const QString &AName) const;

    QString FName;
    QString FText;
    QString FValue;
    void *FData = nullptr;
    bool FModified = false;
    bool FLoaded = true;
    bool FUnloadable = false;
    // Where the element's subtree lies when it is not in memory: the partially loaded source, or
    // the document's own unload file. The two streams are kept apart so that both stay readable.
    bool FInUnloadFile = false;
    std::int64_t FOffset = 0;
    TqvxXMLItem *FParent = nullptr;
    std::unique_ptr<std::vector<std::unique_ptr<TqvxXMLItem>>> FItems;
};

// Buffered tag scanner over a stream; leaves the stream just after the last byte it consumed.
class TqvxXMLReader
{
public:
    // Deeper element nesting than this is refused: the reader, the serializer and the component
    // tree recurse once per level.
    static constexpr int MaxDepth = 256;

    explicit TqvxXMLReader(QIODevice *Stream);
    ~TqvxXMLReader();

    // What a start tag leaves to read.
    enum class TTag
    {
        End,    // an end tag or nothing: the enclosing element ends, the caller discards Item
        Closed, // an element without content
        Open,   // children and the end tag follow
    };

    void ReadHeader();
    // Reads an element with its subtree; False when the tag read was an end tag (or nothing),
    // in which case the caller discards the element.
    bool ReadRootItem(TqvxXMLItem *Item, bool ReadChildren = true);

    // Element by element, for documents too large to hold as one tree. Depth is the element's
    // nesting level (0 for the root). The elements read are those ReadRootItem would read.
    TTag ReadStartTag(TqvxXMLItem *Item, int Depth);
    // The rest of an element whose start tag was Open: its children as elements, its end tag.
    void ReadContent(TqvxXMLItem *Item, int Depth);
    // The end of an element whose start tag was Open and whose children the caller took. The
    // input may end before the end tag (every open element then ends) unless Required.
    void ReadEndTag(TqvxXMLItem *Item, bool Required = false);
    // Reads an element with its subtree without building it: appends to Out exactly what
    // TqvxXMLWriter::WriteItem (level 0, no indenting) writes of the element ReadRootItem reads.
    // False as ReadRootItem, with nothing appended.
    bool CopyItem(QByteArray &Out, int Depth);
    [[noreturn]] void RaiseException(const QString &Reason = {}) const;

    std::int64_t Position() const { return FPosition; }
    void SetPosition(std::int64_t Value);
    std::int64_t Size() const { return FSize; }
    bool OldFormat() const { return FOldFormat; }
    void SetOldFormat(bool Value) { FOldFormat = Value; }

private:
    bool ReadByte(char &C);
    void ReadTag(QString &Name, QString &Text);
    bool ReadItem(TqvxXMLItem *Item, bool ReadChildren, int Depth);
    // Raises unless the end tag last read closes the element named Name (or the input ended).
    void CheckEndTag(const QString &Name) const;

    QIODevice *FStream;
    std::int64_t FSize;
    std::int64_t FPosition;
    char FBuffer[4096];
    int FBufferFill = 0;
    int FBufferPos = 0;
    bool FOldFormat = false;
    QString FLastName;
    QByteArray FTag;
    QStringEncoder FUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// Buffered writer; flushes above 4096 bytes and at the end of each root item.
class TqvxXMLWriter
{
public:
    explicit TqvxXMLWriter(QIODevice *Stream);
    ~TqvxXMLWriter();

    void WriteHeader();
    void WriteRootItem(TqvxXMLItem *RootItem);

    // Element by element, for writers that produce a document as they go instead of building
    // its tree first (the template serializer). The layout is that of WriteRootItem: an element
    // without children ends its start tag with "/>" and has no end tag.
    void WriteStartTag(const QString &Name, QStringView Text, int Level, bool HasChildren);
    void WriteEndTag(const QString &Name, int Level);
    // An element with its subtree, at the given depth.
    void WriteItem(TqvxXMLItem *Item, int Level);
    void Flush();

    bool AutoIndent = false;
    // Where unloaded elements are read back from while writing: the partially loaded source and
    // the unload file of the document (either may be nil).
    QIODevice *TempStream = nullptr;
    QIODevice *UnloadStream = nullptr;

private:
    void WriteLn(const QByteArray &Line);
    void EndLine(const char *Tail);
    void StartTag(const QString &Name, QStringView Text, bool Unloadable, int Level);

    QIODevice *FStream;
    std::int64_t FWritePos;
    QByteArray FBuffer;
    QStringEncoder FUtf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

class TqvxXMLDocument
{
public:
    TqvxXMLDocument();
    ~TqvxXMLDocument();
    TqvxXMLDocument(const TqvxXMLDocument &) = delete;
    TqvxXMLDocument &operator=(const TqvxXMLDocument &) = delete;

    TqvxXMLItem *Root() const { return FRoot.get(); }
    bool AutoIndent = false;
    QString TempDir;
    bool OldVersion() const { return FOldVersion; }

    // Reads the declaration and the root element; the stream is left just after the root's
    // closing '>' so that whatever follows (a DataStruct section) is never read as XML.
    void LoadFromStream(QIODevice *Stream);
    // With AllowPartialLoading the document keeps the stream to fetch unloadable elements later.
    void LoadFromStream(std::unique_ptr<QIODevice> Stream, bool AllowPartialLoading);
    void SaveToStream(QIODevice *Stream);
    void LoadFromFile(const QString &FileName);
    // Writes FileName + ".tmp" and renames it over FileName only once it is complete: a failure
    // at any point leaves the previous file as it was.
    void SaveToFile(const QString &FileName);
    void UnloadItem(TqvxXMLItem *Item);
    void LoadItem(TqvxXMLItem *Item);
    void Clear();

private:
    void FreeTempStreams();
    QIODevice *StreamOf(const TqvxXMLItem *Item) const;

    std::unique_ptr<TqvxXMLItem> FRoot;
    bool FOldVersion = false;
    std::unique_ptr<QIODevice> FTempStream;
    std::unique_ptr<QTemporaryFile> FUnloadFile;
};

QString EscapeXmlText(const QString &Text);
// Appends the escaped form of Text to Out. ValueLength is the length of the whole value Text is
// part of (a string list's text is escaped line by line); it decides how a NUL is written.
void AppendEscapedXmlText(QString &Out, QStringView Text, qsizetype ValueLength);
QString UnescapeXmlText(const QString &Text);
// A Variant as attribute text: integers in decimal, floats in the general format (15 digits, the
// system's decimal separator), dates by the short date format without the time, strings escaped,
// Booleans "1"/"0"; every other kind (Empty, Null, 64-bit and unsigned integers...) empty.
QString ValueToXmlText(const Variant &Value);

// Element names travel in the system's ANSI code page.
QByteArray qvxXMLAnsiFromUnicode(const QString &Text);
QString qvxXMLAnsiToUnicode(QByteArrayView Bytes);
