/*
 * Holds the script engine's XML dialect as a tree of elements that own their children, and
 * converts it to and from bytes. Loading runs a recursive reader over a buffered stream and fills
 * the document's one root element; saving walks the tree with a writer that passes its bytes on in
 * blocks. Attributes stay one raw string per element, which the property methods search and patch
 * in place, so escaping belongs to property access and not to the reader or writer. The header has
 * to be read or written before the root element.
 */
#include "od_xml.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"

#include <QFile>
#include <QIODevice>

namespace od_xml {

// Element names travel in the system's ANSI code page; the engine's own names (grammar rules,
// IL elements, listing nodes) are ASCII, and Latin-1 keeps every other byte as it was.
QString NameFromBytes(const QByteArray &Bytes)
{
    return QString::fromLatin1(Bytes);
}

// Characters up to 255 go out as the byte they came from; a character above that has no Latin-1
// form, so such a name does not survive a save.
QByteArray NameToBytes(const QString &Name)
{
    return Name.toLatin1();
}

// Upper-casing character by character keeps indexes aligned with the original text, which
// the attribute search relies on (a full-case mapping such as "ß" -> "SS" would shift them).
QString UpperSameLength(const QString &Text)
{
    QString Result = Text;
    for (QChar &Ch : Result)
        Ch = Ch.toUpper();
    return Result;
}

// Deepest element nesting the reader accepts: keeps hostile input from exhausting the stack.
constexpr int MaxDepth = 4000;

} // namespace od_xml

// ---------------------------------------------------------------------------------------------
// TodXMLItem

TodXMLItem::~TodXMLItem()
{
    // The children go before this element's own members: a reference to this one reads nil
    // while they are freed.
    EndLife();
}

const TClassInfo &TodXMLItem::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodXMLItem, TPersistent>(QStringLiteral("TodXMLItem")).Take());
    return Info;
}

TodXMLItem *TodXMLItem::Add()
{
    return AddItem(std::make_unique<TodXMLItem>());
}

TodXMLItem *TodXMLItem::AddItem(std::unique_ptr<TodXMLItem> Item)
{
    // The element's address does not change when the list grows, so pointers held by callers stay
    // good. Item is empty after the move, hence the result is read from the list.
    Item->FParent = this;
    FItems.push_back(std::move(Item));
    return FItems.back().get();
}

void TodXMLItem::AddItem(TodXMLItem *Item)
{
    if (Item == nullptr)
        return;
    TodXMLItem *Former = Item->FParent;
    Q_ASSERT(Former != nullptr); // a parentless element is owned by a document or a unique_ptr
    if (Former == nullptr)
        return;
    // Taking the element out first keeps it in one list at a time; when the former parent is this
    // element, it leaves its old place and comes back at the end.
    const int Index = Former->IndexOf(Item);
    std::unique_ptr<TodXMLItem> Owned = Former->Take(Index);
    AddItem(std::move(Owned));
}

// Index counts positions in the list without the item: with children A, B, C, inserting A at 2
// gives B, C, A. A negative Index means the front, one that is too large the end, and a nil Item
// changes nothing.
void TodXMLItem::InsertItem(int Index, TodXMLItem *Item)
{
    AddItem(Item);
    const int From = IndexOf(Item);
    if (From < 0)
        return;
    Index = std::clamp(Index, 0, From);
    std::unique_ptr<TodXMLItem> Owned = std::move(FItems[static_cast<size_t>(From)]);
    FItems.erase(FItems.begin() + From);
    FItems.insert(FItems.begin() + Index, std::move(Owned));
}

int TodXMLItem::Find(const QString &Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->FName.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A lookup with a side effect: a missing name adds an empty child, so use Find when the tree must
// stay as it is.
TodXMLItem *TodXMLItem::FindItem(const QString &Name)
{
    const int Index = Find(Name);
    if (Index >= 0)
        return Items(Index);
    TodXMLItem *Item = Add();
    Item->FName = Name;
    return Item;
}

int TodXMLItem::IndexOf(const TodXMLItem *Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Item)
            return i;
    return -1;
}

TodXMLItem *TodXMLItem::Root()
{
    TodXMLItem *Result = this;
    while (Result->FParent != nullptr)
        Result = Result->FParent;
    return Result;
}

void TodXMLItem::Clear()
{
    FItems.clear();
    FItems.shrink_to_fit();
}

void TodXMLItem::Delete(int Index)
{
    // The returned owner is dropped at once, which frees the child with its subtree; an index
    // outside the list does nothing.
    Take(Index);
}

std::unique_ptr<TodXMLItem> TodXMLItem::Take(int Index)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    std::unique_ptr<TodXMLItem> Result = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    // A released element must not point at its former parent, since Root and the moving form of
    // AddItem follow that link.
    Result->FParent = nullptr;
    return Result;
}

void TodXMLItem::Assign(const TPersistent *Source)
{
    if (const auto *Item = dynamic_cast<const TodXMLItem *>(Source)) {
        Assign(Item);
        return;
    }
    TPersistent::Assign(Source);
}

// Replaces the content but not the place in the tree: FParent stays. FData is copied as a bare
// pointer, so both elements then refer to the same data.
void TodXMLItem::Assign(const TodXMLItem *Item)
{
    if (Item == nullptr || Item == this)
        return;
    // A descendant of this element goes with Clear below: it is copied first.
    for (const TodXMLItem *Up = Item->FParent; Up != nullptr; Up = Up->FParent)
        if (Up == this) {
            // The copy has no parent, so the second Assign does not enter this branch again and
            // its Clear cannot touch the source.
            TodXMLItem Copy;
            Copy.Assign(Item);
            Assign(&Copy);
            return;
        }
    Clear();
    FName = Item->FName;
    FText = Item->FText;
    FData = Item->FData;
    for (const auto &Child : Item->FItems)
        Add()->Assign(Child.get());
}

// Text and pattern both begin with a blank, so Name does not match the tail of a longer name. For
// the text a="1" b="2" and the name b the match is at 6, where b starts in FText, and the pattern
// of four characters gives a value start of 9.
int TodXMLItem::FindProp(const QString &Name, int *ValueStart) const
{
    const QString Haystack = od_xml::UpperSameLength(QLatin1Char(' ') + FText);
    const QString Pattern = od_xml::UpperSameLength(QLatin1Char(' ') + Name + QLatin1String("=\""));
    const int At = Haystack.indexOf(Pattern);
    if (At < 0)
        return -1;
    // Haystack has one blank in front: At is the blank before the name, so the name starts at
    // At in FText.
    if (ValueStart != nullptr)
        *ValueStart = At + static_cast<int>(Pattern.size()) - 1;
    return At;
}

bool TodXMLItem::PropExists(const QString &Name) const
{
    return FindProp(Name, nullptr) >= 0;
}

// A missing attribute and an empty one both read as an empty string; PropExists tells them apart.
// Without a closing quote the value runs to the end of the text.
QString TodXMLItem::Prop(const QString &Name) const
{
    int ValueStart = 0;
    if (FindProp(Name, &ValueStart) < 0)
        return {};
    int ValueEnd = static_cast<int>(FText.indexOf(QLatin1Char('"'), ValueStart));
    if (ValueEnd < 0)
        ValueEnd = static_cast<int>(FText.size());
    return UnescapeScriptXmlText(FText.mid(ValueStart, ValueEnd - ValueStart));
}

// Replaces the attribute where it stands, or appends it. In a="1" b="2" setting b removes
// positions 6 to 10 and inserts the new text at 6. Escaping happens here, so Value has to be plain
// text.
void TodXMLItem::SetProp(const QString &Name, const QString &Value)
{
    QString Attribute = Name + QLatin1String("=\"") + EscapeScriptXmlText(Value) + QLatin1Char('"');
    int ValueStart = 0;
    int At = FindProp(Name, &ValueStart);
    if (At >= 0) {
        int ValueEnd = static_cast<int>(FText.indexOf(QLatin1Char('"'), ValueStart));
        ValueEnd = ValueEnd < 0 ? static_cast<int>(FText.size()) : ValueEnd + 1;
        FText.remove(At, ValueEnd - At);
    } else {
        At = static_cast<int>(FText.size());
    }
    // FindProp looks for a blank before the name; at the front of the text it supplies its own.
    if (At > 0 && FText.at(At - 1) != QLatin1Char(' '))
        Attribute.prepend(QLatin1Char(' '));
    FText.insert(At, Attribute);
}

// ---------------------------------------------------------------------------------------------
// TodXMLDocument

TodXMLDocument::TodXMLDocument()
    : FRoot(std::make_unique<TodXMLItem>())
{
}

TodXMLDocument::~TodXMLDocument()
{
    EndLife();
}

const TClassInfo &TodXMLDocument::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TodXMLDocument, TPersistent>(QStringLiteral("TodXMLDocument")).Take());
    return Info;
}

void TodXMLDocument::Clear()
{
    FRoot->Clear();
}

// The root object itself is kept, so a pointer from Root() stays valid across loads; its name and
// text are overwritten once the root tag has been read.
void TodXMLDocument::LoadFromStream(QIODevice &Stream)
{
    Clear();
    TodXMLReader Reader(Stream);
    Reader.ReadHeader();
    Reader.ReadRootItem(FRoot.get());
}

void TodXMLDocument::SaveToStream(QIODevice &Stream) const
{
    TodXMLWriter Writer(Stream);
    Writer.SetAutoIndent(FAutoIndent);
    Writer.WriteHeader();
    Writer.WriteRootItem(FRoot.get());
}

void TodXMLDocument::LoadFromFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
    LoadFromStream(File);
}

void TodXMLDocument::SaveToFile(const QString &FileName) const
{
    QFile File(FileName);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, File.errorString()));
    SaveToStream(File);
}

// ---------------------------------------------------------------------------------------------
// TodXMLReader

TodXMLReader::TodXMLReader(QIODevice &Stream)
    : FStream(Stream)
    , FSize(Stream.size())
    , FPosition(Stream.pos())
    , FBufStart(Stream.pos())
{
}

// ReadByte fetches up to 4096 bytes ahead, so the device may stand past the last byte used. A
// sequential device cannot seek and is left where it is.
TodXMLReader::~TodXMLReader()
{
    if (!FStream.isSequential())
        FStream.seek(FPosition);
}

void TodXMLReader::SetPosition(std::int64_t Value)
{
    FPosition = Value;
    FStream.seek(Value);
    FBufStart = Value;
    FBufPos = FBufEnd = 0;
}

void TodXMLReader::RaiseException()
{
    throw Exception(QStringLiteral("Invalid file format"));
}

// FPosition counts bytes handed out, not bytes fetched; the two agree when the buffer is used up,
// so the next block starts there. With 5000 bytes the blocks are 4096 and 904.
bool TodXMLReader::ReadByte(char &Byte)
{
    if (FBufPos >= FBufEnd) {
        if (FPosition >= FSize)
            return false;
        if (FBuffer.size() != 4096)
            FBuffer.resize(4096);
        const std::int64_t Wanted = std::min<std::int64_t>(4096, FSize - FPosition);
        const std::int64_t Got = FStream.read(FBuffer.data(), Wanted);
        if (Got <= 0)
            return false;
        FBufStart = FPosition;
        FBufPos = 0;
        FBufEnd = static_cast<int>(Got);
    }
    Byte = FBuffer[FBufPos++];
    ++FPosition;
    return true;
}

// Scans in three states: text outside tags is skipped, a tag is collected, and a comment is passed
// over before the search for a tag goes on. The end of the stream inside a tag is an error;
// elsewhere it gives an empty Name, which ReadItem takes as the end of the list.
void TodXMLReader::ReadTag(QString &Name, QString &Attributes)
{
    enum { Outside, InTag, InComment } State = Outside;
    QByteArray Tag;
    int Dashes = 0;
    char Ch = 0;
    Name.clear();
    Attributes.clear();
    for (;;) {
        if (!ReadByte(Ch)) {
            if (State == InTag)
                RaiseException();
            return; // an empty tag
        }
        if (State == Outside) {
            if (Ch == '<')
                State = InTag;
        } else if (State == InTag) {
            // Quotes are not tracked, so a raw angle bracket inside a value would end the tag or
            // raise; the escaping done by SetProp keeps both out of values.
            if (Ch == '>')
                break;
            if (Ch == '<')
                RaiseException();
            Tag.append(Ch);
            if (Tag.size() == 3 && Tag.startsWith("!--")) {
                State = InComment;
                Tag.clear();
                Dashes = 0;
            }
        } else {
            if (Dashes >= 2) {
                if (Ch == '>')
                    State = Outside;
                Dashes = 0;
            } else if (Ch == '-') {
                ++Dashes;
            } else {
                Dashes = 0;
            }
        }
    }
    if (Tag.endsWith(' '))
        Tag.chop(1);
    const int Blank = static_cast<int>(Tag.indexOf(' '));
    if (Blank < 0) {
        Name = od_xml::NameFromBytes(Tag);
    } else {
        Name = od_xml::NameFromBytes(Tag.left(Blank));
        Attributes = QString::fromUtf8(Tag.mid(Blank + 1));
    }
}

void TodXMLReader::ReadHeader()
{
    QString Name;
    QString Attributes;
    ReadTag(Name, Attributes);
    if (!Name.startsWith(QLatin1String("?xml")))
        RaiseException();
}

void TodXMLReader::ReadRootItem(TodXMLItem *Item)
{
    QString LastTag;
    FDepth = 0;
    ReadItem(Item, LastTag);
}

// LastTag tells the caller which tag ended a list. For the tag text a/ the slash is at the end of
// Name, for a x="1"/ at the end of Attributes; both are complete elements without children.
bool TodXMLReader::ReadItem(TodXMLItem *Item, QString &LastTag)
{
    QString Name;
    QString Attributes;
    ReadTag(Name, Attributes);
    LastTag = Name;
    if (Name.isEmpty() || Name.startsWith(QLatin1Char('/')))
        return false;
    if (Name.endsWith(QLatin1Char('/'))) {
        Name.chop(1);
        Item->SetName(Name);
        Item->SetText(Attributes);
        return true;
    }
    if (Attributes.endsWith(QLatin1Char('/'))) {
        Attributes.chop(1);
        Item->SetName(Name);
        Item->SetText(Attributes);
        return true;
    }
    Item->SetName(Name);
    Item->SetText(Attributes);
    // Counts open elements that wait for an end tag; the 4001st level raises. A raise skips the
    // decrement below, hence the reset in ReadRootItem.
    if (++FDepth > od_xml::MaxDepth)
        RaiseException();
    for (;;) {
        // The child is added before it is known whether one follows; at an end tag or the end of
        // the stream this spare element is removed again.
        TodXMLItem *Child = Item->Add();
        if (!ReadItem(Child, LastTag)) {
            Item->Delete(Item->Count() - 1);
            break;
        }
    }
    --FDepth;
    // An empty LastTag means the stream ended, which closes the open elements without an error.
    if (!LastTag.isEmpty() && LastTag.compare(QLatin1Char('/') + Name, Qt::CaseInsensitive) != 0)
        RaiseException();
    // The end tag belongs to this element; the parent must not take it for its own.
    LastTag = QStringLiteral("/") + Name;
    return true;
}

// ---------------------------------------------------------------------------------------------
// TodXMLWriter

TodXMLWriter::TodXMLWriter(QIODevice &Stream)
    : FStream(Stream)
{
}

// The device has to outlive the writer, since bytes still in the buffer are written here.
TodXMLWriter::~TodXMLWriter()
{
    Flush();
}

void TodXMLWriter::Flush()
{
    if (!FBuffer.isEmpty()) {
        FStream.write(FBuffer);
        FBuffer.clear();
    }
}

// Indentation and line ends fall outside the tags, where the reader skips them, so both forms load
// alike.
void TodXMLWriter::WriteLine(const QByteArray &Line, int Depth)
{
    if (FAutoIndent)
        FBuffer.append(QByteArray(Depth * 2, ' '));
    FBuffer.append(Line);
    if (FAutoIndent)
        FBuffer.append("\r\n");
    if (FBuffer.size() > 4096)
        Flush();
}

void TodXMLWriter::WriteHeader()
{
    WriteLine(QByteArrayLiteral("<?xml version=\"1.0\"?>"), 0);
}

// Names go out as Latin-1 and attributes as UTF-8, matching the split in ReadTag, which also drops
// the blank that is put back here.
void TodXMLWriter::WriteItem(const TodXMLItem *Item, int Depth)
{
    QByteArray Line = "<" + od_xml::NameToBytes(Item->Name());
    if (!Item->Text().isEmpty()) {
        if (!Item->Text().startsWith(QLatin1Char(' ')))
            Line.append(' ');
        Line.append(Item->Text().toUtf8());
    }
    Line.append(Item->Count() > 0 ? ">" : "/>");
    WriteLine(Line, Depth);
    if (Item->Count() > 0) {
        for (int i = 0; i < Item->Count(); ++i)
            WriteItem(Item->Items(i), Depth + 1);
        WriteLine("</" + od_xml::NameToBytes(Item->Name()) + ">", Depth);
    }
}

void TodXMLWriter::WriteRootItem(const TodXMLItem *RootItem)
{
    WriteItem(RootItem, 0);
    Flush();
}

// ---------------------------------------------------------------------------------------------
// Escaping

QString EscapeScriptXmlText(const QString &Text)
{
    QString Result;
    Result.reserve(Text.size());
    for (QChar Ch : Text) {
        const char16_t Code = Ch.unicode();
        // Every ampersand is escaped: a literal "&#65;" or "&quot;" must read back unchanged.
        if (Code == u'\n' || Code == u'\r' || Code == u'"' || Code == u'<' || Code == u'>' || Code == u'&')
            Result += QStringLiteral("&#%1;").arg(static_cast<int>(Code));
        else
            Result += Ch;
    }
    return Result;
}

// Goes from left to right once and does not look again at its own output, so the escaped form
// &#38;#65; reads back as the literal text &#65; and not as A. Other named references, such as
// &amp;, stay as they are.
QString UnescapeScriptXmlText(const QString &Text)
{
    const qsizetype Size = Text.size();
    QString Result;
    Result.reserve(Size);
    qsizetype i = 0;
    // The last character is never the start of a reference.
    while (i < Size) {
        const QChar Ch = Text.at(i);
        if (Ch == QLatin1Char('&') && i < Size - 1) {
            // The shortest reference, such as &#9;, has four characters, so i + 3 must still lie
            // inside the text.
            if (Text.at(i + 1) == QLatin1Char('#') && i + 3 < Size) {
                const qsizetype Semicolon = Text.indexOf(QLatin1Char(';'), i + 2);
                if (Semicolon > 0) {
                    const QString Digits = Text.mid(i + 2, Semicolon - i - 2);
                    bool Ok = false;
                    const qlonglong Code = Digits.toLongLong(&Ok);
                    // toLongLong ignores blanks around a number, so they are refused separately.
                    if (!Ok || Digits.contains(QLatin1Char(' ')))
                        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Digits));
                    // Keeps the low 16 bits: 65601 gives 65, the letter A.
                    Result += QChar(static_cast<char16_t>(static_cast<quint64>(Code) & 0xFFFF));
                    i = Semicolon + 1;
                    continue;
                }
            } else if (Text.mid(i, 6) == QLatin1String("&quot;")) {
                Result += QLatin1Char('"');
                i += 6;
                continue;
            }
        }
        Result += Ch;
        ++i;
    }
    return Result;
}
