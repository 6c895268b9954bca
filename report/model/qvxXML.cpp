#include "qvxXML.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

constexpr std::int64_t xmlOffsetMask = (std::int64_t(1) << 40) - 1;

const QString &xmlInvalidFormat()
{
    static const QString text = QStringLiteral("Invalid file format");
    return text;
}

// Text converted straight into the buffer, without a temporary per element.
void xmlAppendUtf8(QByteArray &Buffer, QStringEncoder &Encoder, QStringView Text)
{
    const qsizetype start = Buffer.size();
    Buffer.resize(start + Encoder.requiredSpace(Text.size()));
    char *end = Encoder.appendToBuffer(Buffer.data() + start, Text);
    Buffer.resize(end - Buffer.constData());
}

void xmlAppendAnsi(QByteArray &Buffer, const QString &Text)
{
    for (const QChar c : Text) {
        if (c.unicode() >= 0x80) {
            Buffer.append(qvxXMLAnsiFromUnicode(Text));
            return;
        }
    }
    // Written in place: element names are written for every element of every frozen page.
    const qsizetype start = Buffer.size();
    Buffer.resize(start + Text.size());
    char *out = Buffer.data() + start;
    for (const QChar c : Text)
        *out++ = char(c.unicode());
}

// A start tag up to (not including) its closing ">" or "/>".
void xmlAppendStartTag(QByteArray &Buffer, QStringEncoder &Encoder, const QString &Name, QStringView Text,
                       bool Unloadable)
{
    Buffer.append('<');
    xmlAppendAnsi(Buffer, Name);
    if (!Text.isEmpty() || Unloadable) {
        if (!Text.startsWith(QLatin1Char(' ')))
            Buffer.append(' ');
        xmlAppendUtf8(Buffer, Encoder, Text);
        if (Unloadable)
            Buffer.append(" ld=\"0\"");
    }
}

// Takes the partial-loading mark out of an element's attribute text; whether it was there. The
// writer puts it after the attributes, so of an element without any it is the whole text: the
// reader has dropped the blank before it.
bool xmlDropLoadMark(QString &Text)
{
    static const QString marker = QStringLiteral(" ld=\"0\"");
    const QStringView bare = QStringView(marker).sliced(1);
    int at = -1;
    int length = int(marker.size());
    if (Text.startsWith(bare, Qt::CaseInsensitive)) {
        at = 0;
        length = int(bare.size());
    } else {
        at = int(Text.indexOf(marker, 0, Qt::CaseInsensitive));
    }
    if (at < 0)
        return false;
    Text.remove(at, length);
    // The blanks that separated the mark would now start or end the text, which the reader never
    // leaves there.
    while (Text.startsWith(QLatin1Char(' ')))
        Text.remove(0, 1);
    while (Text.endsWith(QLatin1Char(' ')))
        Text.chop(1);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TqvxXMLItem

TqvxXMLItem::TqvxXMLItem() = default;

TqvxXMLItem::~TqvxXMLItem() = default;

TqvxXMLItem *TqvxXMLItem::Items(int Index) const
{
    Q_ASSERT(FItems && Index >= 0 && Index < int(FItems->size()));
    return (*FItems)[Index].get();
}

void TqvxXMLItem::SetOffset(std::int64_t Value)
{
    FOffset = Value & xmlOffsetMask;
}

TqvxXMLItem *TqvxXMLItem::Add()
{
    return AddItem(std::make_unique<TqvxXMLItem>());
}

TqvxXMLItem *TqvxXMLItem::Add(const QString &AName)
{
    TqvxXMLItem *item = Add();
    item->FName = AName;
    return item;
}

TqvxXMLItem *TqvxXMLItem::AddItem(std::unique_ptr<TqvxXMLItem> Item)
{
    if (!FItems)
        FItems = std::make_unique<std::vector<std::unique_ptr<TqvxXMLItem>>>();
    Item->FParent = this;
    FItems->push_back(std::move(Item));
    return FItems->back().get();
}

TqvxXMLItem *TqvxXMLItem::AddItem(TqvxXMLItem *Item)
{
    if (Item->FParent)
        return AddItem(Item->FParent->Extract(Item));
    return AddItem(std::unique_ptr<TqvxXMLItem>(Item));
}

void TqvxXMLItem::InsertItem(int Index, TqvxXMLItem *Item)
{
    AddItem(Item);
    auto &items = *FItems;
    Index = std::clamp(Index, 0, int(items.size()) - 1);
    std::rotate(items.begin() + Index, items.end() - 1, items.end());
}

std::unique_ptr<TqvxXMLItem> TqvxXMLItem::Extract(TqvxXMLItem *Item)
{
    const int index = IndexOf(Item);
    if (index < 0)
        return {};
    std::unique_ptr<TqvxXMLItem> result = std::move((*FItems)[index]);
    FItems->erase(FItems->begin() + index);
    result->FParent = nullptr;
    return result;
}

void TqvxXMLItem::Delete(int Index)
{
    if (FItems && Index >= 0 && Index < int(FItems->size()))
        FItems->erase(FItems->begin() + Index);
}

int TqvxXMLItem::Find(const QString &AName) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*FItems)[i]->FName.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TqvxXMLItem *TqvxXMLItem::FindItem(const QString &AName)
{
    const int index = Find(AName);
    return index >= 0 ? Items(index) : Add(AName);
}

int TqvxXMLItem::IndexOf(const TqvxXMLItem *Item) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*FItems)[i].get() == Item)
            return i;
    return -1;
}

TqvxXMLItem *TqvxXMLItem::Root()
{
    TqvxXMLItem *item = this;
    while (item->FParent)
        item = item->FParent;
    return item;
}

int TqvxXMLItem::PropStart(const QString &AName) const
{
    // The search does not parse: the pattern ` Name="` is found wherever it first stands in the
    // text, with one blank put in front of the text so that the first attribute matches too.
    // The pattern lives on the stack: the engine asks this for every element of a page.
    QVarLengthArray<QChar, 64> buffer;
    buffer.append(QLatin1Char(' '));
    buffer.append(AName.constData(), AName.size());
    buffer.append(QLatin1Char('='));
    buffer.append(QLatin1Char('"'));
    const QStringView pattern(buffer.constData(), buffer.size());
    if (FText.startsWith(pattern.mid(1), Qt::CaseInsensitive))
        return 0;
    const int at = int(FText.indexOf(pattern, 0, Qt::CaseInsensitive));
    return at < 0 ? -1 : at + 1;
}

QString TqvxXMLItem::Prop(const QString &AName) const
{
    const int start = PropStart(AName);
    if (start < 0)
        return {};
    const int valueStart = start + int(AName.size()) + 2;
    const int valueEnd = FText.indexOf(QLatin1Char('"'), valueStart);
    if (valueEnd < 0)
        return {};
    return UnescapeXmlText(FText.mid(valueStart, valueEnd - valueStart));
}

void TqvxXMLItem::SetProp(const QString &AName, const QString &AValue)
{
    const QString attribute = AName + QLatin1String("=\"") + EscapeXmlText(AValue) + QLatin1Char('"');
    int start = PropStart(AName);
    if (start >= 0) {
        int valueEnd = FText.indexOf(QLatin1Char('"'), start + int(AName.size()) + 2);
        const int end = valueEnd < 0 ? int(FText.size()) : valueEnd + 1;
        FText.remove(start, end - start);
    } else {
        start = int(FText.size());
    }
    QString inserted = attribute;
    if (start > 0 && FText.at(start - 1) != QLatin1Char(' '))
        inserted.prepend(QLatin1Char(' '));
    FText.insert(start, inserted);
}

bool TqvxXMLItem::PropExists(const QString &AName) const
{
    return PropStart(AName) >= 0;
}

void TqvxXMLItem::DeleteProp(const QString &AName)
{
    if (!PropExists(AName))
        return;
    SetProp(AName, QString());
    const int start = PropStart(AName);
    // The empty attribute and the one character after it (its separating blank) go.
    FText.remove(start, int(AName.size()) + 3 + 1);
}

void TqvxXMLItem::Clear()
{
    FItems.reset();
    if (FUnloadable)
        FLoaded = false;
}

// ---------------------------------------------------------------------------------------------
// TqvxXMLReader

TqvxXMLReader::TqvxXMLReader(QIODevice *Stream)
    : FStream(Stream), FSize(Stream->size()), FPosition(Stream->pos())
{
}

TqvxXMLReader::~TqvxXMLReader()
{
    // Whatever was buffered beyond the last consumed byte is given back to the stream.
    FStream->seek(FPosition);
}

void TqvxXMLReader::SetPosition(std::int64_t Value)
{
    FPosition = Value;
    FStream->seek(Value);
    FBufferFill = 0;
    FBufferPos = 0;
}

void TqvxXMLReader::RaiseException(const QString &Reason) const
{
    if (Reason.isEmpty())
        throw TqvxInvalidXMLException(xmlInvalidFormat());
    throw TqvxInvalidXMLException(xmlInvalidFormat() + QLatin1String(": ") + Reason);
}

bool TqvxXMLReader::ReadByte(char &C)
{
    if (FPosition >= FSize)
        return false;
    if (FBufferPos >= FBufferFill) {
        const qint64 got = FStream->read(FBuffer, qint64(sizeof(FBuffer)));
        if (got <= 0)
            return false;
        FBufferFill = int(got);
        FBufferPos = 0;
    }
    C = FBuffer[FBufferPos++];
    ++FPosition;
    return true;
}

void TqvxXMLReader::ReadTag(QString &Name, QString &Text)
{
    enum class State { Outside, InTag, InComment };
    State state = State::Outside;
    int dashes = 0;
    FTag.clear();
    char c;
    bool complete = false;
    while (!complete) {
        // Runs without delimiters are taken from the buffer whole: outside a tag everything up
        // to '<' is skipped, inside one (once the comment test of the first three bytes is
        // behind) everything up to '<' or '>' is attribute text.
        if (state != State::InComment && FBufferPos < FBufferFill
            && (state == State::Outside || FTag.size() >= 3)) {
            const char *from = FBuffer + FBufferPos;
            const int avail = int(std::min<std::int64_t>(FBufferFill - FBufferPos, FSize - FPosition));
            int run = 0;
            if (state == State::Outside) {
                const void *at = std::memchr(from, '<', std::size_t(std::max(avail, 0)));
                run = at ? int(static_cast<const char *>(at) - from) : std::max(avail, 0);
            } else {
                while (run < avail && from[run] != '<' && from[run] != '>')
                    ++run;
                FTag.append(from, run);
            }
            FBufferPos += run;
            FPosition += run;
        }
        if (!ReadByte(c))
            break;
        switch (state) {
        case State::Outside:
            if (c == '<')
                state = State::InTag;
            break;
        case State::InTag:
            if (c == '>') {
                complete = true;
            } else if (c == '<') {
                RaiseException();
            } else {
                FTag.append(c);
                if (FTag.size() == 3 && FTag.startsWith("!--")) {
                    state = State::InComment;
                    dashes = 0;
                    FTag.clear();
                }
            }
            break;
        case State::InComment:
            if (dashes >= 2) {
                if (c == '>')
                    state = State::Outside;
                dashes = 0;
            } else if (c == '-') {
                ++dashes;
            } else {
                dashes = 0;
            }
            break;
        }
    }
    if (!complete) {
        if (state == State::InTag)
            RaiseException();
        FTag.clear();
    }
    // Blanks between the name and the attributes and before the tag's end (or its "/") carry
    // nothing, and the writer puts back exactly one separator: any other number of them is
    // dropped here, or an element would read back with other attribute text after a save.
    while (FTag.endsWith(' '))
        FTag.chop(1);
    if (FTag.endsWith('/')) {
        const qsizetype slash = FTag.size() - 1;
        qsizetype from = slash;
        while (from > 0 && FTag.at(from - 1) == ' ')
            --from;
        FTag.remove(from, slash - from);
    }
    const int blank = int(FTag.indexOf(' '));
    if (blank < 0) {
        Name = qvxXMLAnsiToUnicode(FTag);
        Text.clear();
        return;
    }
    const QByteArrayView tag(FTag);
    Name = qvxXMLAnsiToUnicode(tag.first(blank));
    QByteArrayView attributes = tag.sliced(blank + 1);
    while (attributes.startsWith(' '))
        attributes = attributes.sliced(1);
    Text = FOldFormat ? qvxXMLAnsiToUnicode(attributes) : QString::fromUtf8(attributes);
}

void TqvxXMLReader::ReadHeader()
{
    QString name;
    QString text;
    ReadTag(name, text);
    if (!name.startsWith(QLatin1String("?xml")))
        RaiseException();
    FOldFormat = false;
    const int version = int(text.indexOf(QLatin1String("version=")));
    if (version >= 0 && text.mid(version + 9, 3) == QLatin1String("1.0")
        && !text.contains(QLatin1String("standalone=")))
        FOldFormat = true;
}

bool TqvxXMLReader::ReadRootItem(TqvxXMLItem *Item, bool ReadChildren)
{
    return ReadItem(Item, ReadChildren, 0);
}

TqvxXMLReader::TTag TqvxXMLReader::ReadStartTag(TqvxXMLItem *Item, int Depth)
{
    QString name;
    QString text;
    ReadTag(name, text);
    const bool fresh = Item->FName.isEmpty();
    if (fresh) {
        Item->FName = name;
        Item->FText = text;
    }
    FLastName = name;
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return TTag::End;
    if (Depth > MaxDepth)
        RaiseException(QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth));
    bool closed = false;
    if (name.endsWith(QLatin1Char('/'))) {
        if (Item->FName == name)
            Item->FName.chop(1);
        closed = true;
    } else if (text.endsWith(QLatin1Char('/'))) {
        if (Item->FText == text)
            Item->FText.chop(1);
        closed = true;
    }
    if (!closed)
        return TTag::Open;
    // The writer marks an element without children too; there is nothing of it to load later,
    // and a mark kept in its text would be written again beside the writer's own.
    if (fresh)
        xmlDropLoadMark(Item->FText);
    return TTag::Closed;
}

void TqvxXMLReader::CheckEndTag(const QString &Name) const
{
    if (!FLastName.isEmpty() && FLastName.compare(QLatin1Char('/') + Name, Qt::CaseInsensitive) != 0)
        RaiseException();
}

void TqvxXMLReader::ReadContent(TqvxXMLItem *Item, int Depth)
{
    for (;;) {
        auto child = std::make_unique<TqvxXMLItem>();
        if (!ReadItem(child.get(), true, Depth + 1))
            break;
        Item->AddItem(std::move(child));
    }
    ReadEndTag(Item);
}

void TqvxXMLReader::ReadEndTag(TqvxXMLItem *Item, bool Required)
{
    if (Required && FLastName.isEmpty())
        RaiseException(QStringLiteral("the document ends early"));
    CheckEndTag(Item->FName);
    xmlDropLoadMark(Item->FText);
}

bool TqvxXMLReader::ReadItem(TqvxXMLItem *Item, bool ReadChildren, int Depth)
{
    const std::int64_t offset = FPosition;
    switch (ReadStartTag(Item, Depth)) {
    case TTag::End:
        return false;
    case TTag::Closed:
        return true;
    case TTag::Open:
        break;
    }

    for (;;) {
        auto child = std::make_unique<TqvxXMLItem>();
        if (!ReadItem(child.get(), ReadChildren, Depth + 1))
            break;
        Item->AddItem(std::move(child));
    }
    CheckEndTag(Item->FName);
    if (xmlDropLoadMark(Item->FText) && !ReadChildren) {
        Item->FItems.reset();
        Item->SetOffset(offset);
        Item->FUnloadable = true;
        Item->FLoaded = false;
        Item->FInUnloadFile = false;
    }
    return true;
}

bool TqvxXMLReader::CopyItem(QByteArray &Out, int Depth)
{
    // The steps of ReadItem and of the writer in one: the element never exists as a tree.
    QString name;
    QString text;
    ReadTag(name, text);
    FLastName = name;
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    if (Depth > MaxDepth)
        RaiseException(QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth));
    bool closed = false;
    if (name.endsWith(QLatin1Char('/'))) {
        name.chop(1);
        closed = true;
    } else if (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
        closed = true;
    }
    xmlDropLoadMark(text);
    if (closed) {
        xmlAppendStartTag(Out, FUtf8, name, text, false);
        Out.append("/>");
        return true;
    }
    xmlAppendStartTag(Out, FUtf8, name, text, false);
    Out.append('>');
    const qsizetype childrenStart = Out.size();
    while (CopyItem(Out, Depth + 1)) {
    }
    CheckEndTag(name);
    if (Out.size() == childrenStart) {
        // No children after all: written as an empty element, as the writer writes it.
        Out.chop(1);
        Out.append("/>");
    } else {
        Out.append("</");
        xmlAppendAnsi(Out, name);
        Out.append('>');
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// TqvxXMLWriter

namespace {

// The buffer of the thread's last writer, kept for its next one: the prepared pages store makes
// a writer for every page it freezes, and a fresh buffer each time cost more than the writing.
struct TXmlSpareBuffer {
    QByteArray Bytes;
    bool Alive = true;
    ~TXmlSpareBuffer() { Alive = false; }
};

TXmlSpareBuffer &xmlSpareBuffer()
{
    thread_local TXmlSpareBuffer spare;
    return spare;
}

} // namespace

TqvxXMLWriter::TqvxXMLWriter(QIODevice *Stream) : FStream(Stream), FWritePos(Stream->pos())
{
    // One allocation for the writer's life at most: the buffer is emptied, not freed, on each
    // flush, and taken over from the thread's previous writer when there was one.
    TXmlSpareBuffer &spare = xmlSpareBuffer();
    if (spare.Alive)
        FBuffer.swap(spare.Bytes);
    FBuffer.resize(0);
    FBuffer.reserve(8192);
}

TqvxXMLWriter::~TqvxXMLWriter()
{
    TXmlSpareBuffer &spare = xmlSpareBuffer();
    if (spare.Alive && spare.Bytes.capacity() < FBuffer.capacity()) {
        FBuffer.resize(0);
        spare.Bytes.swap(FBuffer);
    }
}

void TqvxXMLWriter::Flush()
{
    if (FBuffer.isEmpty())
        return;
    // Fetching an unloaded element may have moved the stream when it is also the target.
    if (FStream->pos() != FWritePos && !FStream->seek(FWritePos))
        throw EWriteError(QStringLiteral("Stream write error"));
    if (FStream->write(FBuffer) != FBuffer.size())
        throw EWriteError(QStringLiteral("Stream write error"));
    FWritePos += FBuffer.size();
    FBuffer.resize(0);
}

void TqvxXMLWriter::WriteLn(const QByteArray &Line)
{
    FBuffer.append(Line);
    EndLine("");
}

void TqvxXMLWriter::EndLine(const char *Tail)
{
    FBuffer.append(Tail);
    if (AutoIndent)
        FBuffer.append("\r\n");
    if (FBuffer.size() > 4096)
        Flush();
}

void TqvxXMLWriter::WriteHeader()
{
    WriteLn(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"));
}

void TqvxXMLWriter::WriteRootItem(TqvxXMLItem *RootItem)
{
    WriteItem(RootItem, 0);
    Flush();
}

void TqvxXMLWriter::StartTag(const QString &Name, QStringView Text, bool Unloadable, int Level)
{
    // The line is built straight into the output buffer.
    if (AutoIndent)
        FBuffer.append(Level * 2, ' ');
    xmlAppendStartTag(FBuffer, FUtf8, Name, Text, Unloadable);
}

void TqvxXMLWriter::WriteStartTag(const QString &Name, QStringView Text, int Level, bool HasChildren)
{
    StartTag(Name, Text, false, Level);
    EndLine(HasChildren ? ">" : "/>");
}

void TqvxXMLWriter::WriteEndTag(const QString &Name, int Level)
{
    if (AutoIndent)
        FBuffer.append(Level * 2, ' ');
    FBuffer.append("</");
    xmlAppendAnsi(FBuffer, Name);
    EndLine(">");
}

void TqvxXMLWriter::WriteItem(TqvxXMLItem *Item, int Level)
{
    bool fetched = false;
    if (Item->FUnloadable && !Item->FLoaded) {
        QIODevice *source = Item->FInUnloadFile ? UnloadStream : TempStream;
        if (source) {
            TqvxXMLReader reader(source);
            reader.SetPosition(Item->FOffset);
            reader.ReadRootItem(Item, true);
            fetched = true;
        }
    }

    if (Item->Count() > 0) {
        StartTag(Item->FName, Item->FText, Item->FUnloadable, Level);
        EndLine(">");
        for (int i = 0; i < Item->Count(); ++i)
            WriteItem(Item->Items(i), Level + 1);
        WriteEndTag(Item->FName, Level);
    } else if (!Item->FValue.isEmpty()) {
        StartTag(Item->FName, Item->FText, Item->FUnloadable, Level);
        FBuffer.append('>');
        xmlAppendUtf8(FBuffer, FUtf8, Item->FValue);
        WriteEndTag(Item->FName, 0); // on the same line, so not indented
    } else {
        StartTag(Item->FName, Item->FText, Item->FUnloadable, Level);
        EndLine("/>");
    }

    if (fetched)
        Item->Clear();
}

// ---------------------------------------------------------------------------------------------
// TqvxXMLDocument

TqvxXMLDocument::TqvxXMLDocument() : FRoot(std::make_unique<TqvxXMLItem>())
{
}

TqvxXMLDocument::~TqvxXMLDocument() = default;

void TqvxXMLDocument::FreeTempStreams()
{
    FTempStream.reset();
    FUnloadFile.reset();
}

QIODevice *TqvxXMLDocument::StreamOf(const TqvxXMLItem *Item) const
{
    if (Item->FInUnloadFile)
        return FUnloadFile.get();
    return FTempStream.get();
}

void TqvxXMLDocument::Clear()
{
    FRoot->Clear();
    FreeTempStreams();
}

void TqvxXMLDocument::LoadFromStream(QIODevice *Stream)
{
    FreeTempStreams();
    FRoot->Clear();
    FRoot->SetOffset(0);
    TqvxXMLReader reader(Stream);
    reader.ReadHeader();
    FOldVersion = reader.OldFormat();
    reader.ReadRootItem(FRoot.get(), true);
}

void TqvxXMLDocument::LoadFromStream(std::unique_ptr<QIODevice> Stream, bool AllowPartialLoading)
{
    FreeTempStreams();
    FRoot->Clear();
    FRoot->SetOffset(0);
    {
        TqvxXMLReader reader(Stream.get());
        reader.ReadHeader();
        FOldVersion = reader.OldFormat();
        reader.ReadRootItem(FRoot.get(), !AllowPartialLoading);
    }
    if (AllowPartialLoading)
        FTempStream = std::move(Stream);
}

void TqvxXMLDocument::SaveToStream(QIODevice *Stream)
{
    TqvxXMLWriter writer(Stream);
    writer.TempStream = FTempStream.get();
    writer.UnloadStream = FUnloadFile.get();
    writer.AutoIndent = AutoIndent;
    writer.WriteHeader();
    writer.WriteRootItem(FRoot.get());
}

void TqvxXMLDocument::LoadFromFile(const QString &FileName)
{
    auto file = std::make_unique<QFile>(FileName);
    if (!file->open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file->errorString()));
    LoadFromStream(std::move(file), true);
}

void TqvxXMLDocument::SaveToFile(const QString &FileName)
{
    const QString tempName = FileName + QLatin1String(".tmp");
    {
        QFile temp(tempName);
        if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(tempName, temp.errorString()));
        try {
            SaveToStream(&temp);
            // On disk before the rename: after a crash the name holds the old file or the
            // complete new one, never an empty one.
            if (!temp.flush() || ::fsync(temp.handle()) != 0)
                throw EWriteError(QStringLiteral("Stream write error"));
        } catch (...) {
            temp.close();
            QFile::remove(tempName);
            throw;
        }
    }
    // rename() replaces the target in one step; until it succeeds the old file is untouched and
    // the document still reads its unloaded elements from it.
    const QByteArray from = QFile::encodeName(tempName);
    const QByteArray to = QFile::encodeName(FileName);
    if (std::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(tempName);
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(FileName));
    }
    FreeTempStreams();
    LoadFromFile(FileName);
}

void TqvxXMLDocument::UnloadItem(TqvxXMLItem *Item)
{
    if (!Item->FLoaded || !Item->FUnloadable)
        return;
    if (!FUnloadFile) {
        QString folder = TempDir;
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::tempPath();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        auto file = std::make_unique<QTemporaryFile>(folder + QLatin1String("qvXXXXXX"));
        if (!file->open())
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(file->fileTemplate(), file->errorString()));
        FUnloadFile = std::move(file);
    }
    FUnloadFile->seek(FUnloadFile->size());
    const std::int64_t offset = FUnloadFile->pos();
    TqvxXMLWriter writer(FUnloadFile.get());
    writer.TempStream = FTempStream.get();
    writer.UnloadStream = FUnloadFile.get();
    writer.WriteRootItem(Item);
    Item->SetOffset(offset);
    Item->FInUnloadFile = true;
    Item->Clear();
}

void TqvxXMLDocument::LoadItem(TqvxXMLItem *Item)
{
    QIODevice *source = StreamOf(Item);
    if (!source || !Item->FUnloadable || Item->FLoaded)
        return;
    TqvxXMLReader reader(source);
    reader.SetPosition(Item->FOffset);
    reader.ReadRootItem(Item, true);
    Item->FLoaded = true;
}
