/*
 * Keeps a list of text lines, each with an optional object pointer, and converts it to and from
 * plain text, files, byte streams and component properties. SetText is where the loaders from
 * files and streams meet: they turn bytes into one string and let it split the lines. GetText is
 * its counterpart, and SaveToStream writes what it returns. The property readers add lines one by
 * one instead. The free functions at the end translate font character sets to code pages and
 * locales, and text between ANSI bytes and Unicode with them.
 */
#include "qvxUnicodeUtils.h"

#include "ComponentStream.h"
#include "Exceptions.h"

#include <QFile>

TqvxWideStrings::TqvxWideStrings() = default;

// Frees the lines but not the objects attached to them: the list holds those as plain pointers and
// deletes none.
TqvxWideStrings::~TqvxWideStrings() = default;

QString TqvxWideStrings::Get(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        return {};
    return FItems[std::size_t(Index)]->S;
}

void TqvxWideStrings::Put(int Index, const QString &S)
{
    Insert(Index, S);
}

void TqvxWideStrings::Insert(int Index, const QString &S)
{
    if (Index >= 0 && Index < GetCount()) {
        // Only the text changes; the object attached to the line stays. With three lines, index 1
        // overwrites, 3 appends, and 4 or -1 raises.
        FItems[std::size_t(Index)]->S = S;
        return;
    }
    if (Index == GetCount()) {
        auto item = std::make_unique<Item>();
        item->S = S;
        FItems.push_back(std::move(item));
        return;
    }
    throw EStringListError(QStringLiteral("Wide String Out of Bounds"));
}

TObject *TqvxWideStrings::GetObject(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        return nullptr;
    return FItems[std::size_t(Index)]->Object;
}

void TqvxWideStrings::PutObject(int Index, TObject *AObject)
{
    // An index outside the list is ignored without an error, matching GetObject, which answers
    // null there.
    if (Index >= 0 && Index < GetCount())
        FItems[std::size_t(Index)]->Object = AObject;
}

int TqvxWideStrings::Add(const QString &S)
{
    Insert(GetCount(), S);
    return GetCount() - 1;
}

int TqvxWideStrings::AddObject(const QString &S, TObject *AObject)
{
    // Add appends at the end, so the index it returns is that of the new line, and PutObject
    // cannot miss it.
    const int index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TqvxWideStrings::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

void TqvxWideStrings::Clear()
{
    FItems.clear();
}

int TqvxWideStrings::IndexOf(const QString &S) const
{
    // With duplicate lines the lowest index is returned.
    for (int i = 0; i < GetCount(); ++i)
        if (FItems[std::size_t(i)]->S == S)
            return i;
    return -1;
}

void TqvxWideStrings::AddStrings(const TStrings &Strings)
{
    // The count is taken before the loop: adding a list to itself doubles it once, where a live
    // count would grow with each line and never end.
    const int n = Strings.Count();
    for (int i = 0; i < n; ++i)
        AddObject(Strings.Get(i), Strings.GetObject(i));
}

void TqvxWideStrings::Assign(const TStrings &Source)
{
    // Without this check Clear would empty the source before it is copied.
    if (&Source == this)
        return;
    Clear();
    AddStrings(Source);
}

void TqvxWideStrings::AssignTo(TStrings &Dest) const
{
    if (&Dest == this)
        return;
    Dest.BeginUpdate();
    try {
        Dest.Clear();
        for (int i = 0; i < GetCount(); ++i)
            Dest.AddObject(Get(i), GetObject(i));
    } catch (...) {
        // EndUpdate has to match BeginUpdate on the failing path too, or Dest would stay in its
        // updating state; the error then goes on to the caller.
        Dest.EndUpdate();
        throw;
    }
    Dest.EndUpdate();
}

QString TqvxWideStrings::GetText() const
{
    // The exact length is summed first, two characters per line for CR LF, so the string is
    // allocated once.
    qsizetype length = 0;
    for (const auto &item : FItems)
        length += item->S.size() + 2;
    QString result;
    result.reserve(length);
    for (const auto &item : FItems) {
        result += item->S;
        result += QLatin1String("\r\n");
    }
    return result;
}

void TqvxWideStrings::SetText(const QString &Text)
{
    // The lines already there are written over, not freed and made again: a text object of a
    // data band gets its one line in every row.
    std::size_t used = 0;
    auto addLine = [&](const QString &Line) {
        if (used < FItems.size()) {
            Item &item = *FItems[used];
            item.S = Line;
            // A reused line must not keep the object of the text it held before.
            item.Object = nullptr;
        } else {
            FItems.push_back(std::make_unique<Item>(Item{Line, nullptr}));
        }
        ++used;
    };
    const int n = int(Text.size());
    int p = 0;
    while (p < n) {
        const int start = p;
        while (p < n) {
            const char16_t c = Text.at(p).unicode();
            if (c == 0 || c == 13 || c == 10 || c == 0x2028)
                break;
            ++p;
        }
        addLine(Text.mid(start, p - start));
        if (p < n && Text.at(p).unicode() == 0)
            break;
        // The three tests run in this order so that CR LF counts as one break: "a", CR LF, CR LF,
        // "b" gives "a", an empty line and "b". A break at the very end adds no line, so the text
        // from GetText gives the same lines back as long as none holds a break or NUL itself.
        if (p < n && Text.at(p).unicode() == 13)
            ++p;
        if (p < n && Text.at(p).unicode() == 10)
            ++p;
        if (p < n && Text.at(p).unicode() == 0x2028)
            ++p;
    }
    // Drops the lines left over from a longer earlier text; an empty text removes them all. It
    // never grows the list, since addLine has already appended what was lacking.
    FItems.resize(used);
}

void TqvxWideStrings::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    // The file is opened before any line is touched, so a failure here leaves the old list as it
    // was.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromStream(file);
}

void TqvxWideStrings::LoadFromStream(QIODevice &Stream)
{
    const qint64 start = Stream.pos();
    const qint64 remaining = Stream.size() - start;
    if (remaining > 2) {
        const QByteArray mark = Stream.read(2);
        if (mark.size() == 2 && quint8(mark[0]) == 0xFF && quint8(mark[1]) == 0xFE) {
            LoadFromWStream(Stream);
            return;
        }
        // The two bytes read as a possible mark belong to the text and must be read again.
        Stream.seek(start);
    }
    SetText(CodePageToUnicode(CP_ACP, Stream.readAll()));
}

void TqvxWideStrings::LoadFromWStream(QIODevice &Stream)
{
    QByteArray bytes = Stream.readAll();
    // An odd last byte is half a UTF-16 unit and is dropped: five bytes give two characters.
    if (bytes.size() % 2)
        bytes.chop(1);
    SetText(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2));
}

void TqvxWideStrings::SaveToFile(const QString &FileName) const
{
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
    SaveToStream(file);
}

void TqvxWideStrings::SaveToStream(QIODevice &Stream) const
{
    const QString text = GetText();
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        // The low byte goes first whatever the machine's own byte order: U+20AC is written as AC
        // 20. LoadFromWStream reads this form back.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (Stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TqvxWideStrings::DefineProperties(TFiler &Filer, const QString &Prefix, const TqvxWideStrings *Ancestor)
{
    Filer.DefineProperty(Prefix + QLatin1String("Strings"), [this](TReader &R) { ReadStringsForm(R); }, nullptr, false);
    Filer.DefineProperty(Prefix + QLatin1String("UTF8"), [this](TReader &R) { ReadUTF8Form(R); }, nullptr, false);
    Filer.DefineProperty(
        Prefix + QLatin1String("UTF8W"), [this](TReader &R) { ReadUTF8WForm(R); },
        [this](TWriter &W) { WriteUTF8WForm(W); }, HasUTF8WData(Ancestor));
}

void TqvxWideStrings::ReadStringsForm(TReader &Reader)
{
    // The property replaces the lines instead of adding to them. The end of the list must be read
    // as well, so that the reader stands at the next property.
    Clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        Add(Reader.ReadString());
    Reader.ReadListEnd();
}

void TqvxWideStrings::ReadUTF8Form(TReader &Reader)
{
    Clear();
    Reader.ReadListBegin();
    while (!Reader.EndOfList())
        Add(QString::fromUtf8(Reader.ReadStringBytes()));
    Reader.ReadListEnd();
}

void TqvxWideStrings::ReadUTF8WForm(TReader &Reader)
{
    ReadStringsForm(Reader);
}

void TqvxWideStrings::WriteUTF8WForm(TWriter &Writer) const
{
    Writer.WriteListBegin();
    for (const auto &item : FItems)
        Writer.WriteWideString(item->S);
    Writer.WriteListEnd();
}

bool TqvxWideStrings::HasUTF8WData(const TqvxWideStrings *Ancestor) const
{
    // Without an ancestor an empty list is not written. With one, a differing count is enough, so
    // a list emptied after inheriting lines is still stored. Attached objects are not compared.
    if (!Ancestor)
        return GetCount() > 0;
    if (Ancestor->GetCount() != GetCount())
        return true;
    for (int i = 0; i < GetCount(); ++i)
        if (Ancestor->Get(i) != Get(i))
            return true;
    return false;
}

int CodePageOfCharset(int Charset)
{
    // These three depend on the system's settings and are answered before the fixed table is
    // asked; a character set the table lacks raises.
    switch (Charset) {
    case DEFAULT_CHARSET: return GetACP();
    case MAC_CHARSET: return CP_MACCP;
    case OEM_CHARSET: return CP_OEMCP;
    default: break;
    }
    int codePage = 0;
    if (!TranslateCharsetToCodePage(Charset, codePage))
        throw EOSError(QStringLiteral("System Error.  Code: 87.\nThe parameter is incorrect"));
    return codePage;
}

QString AnsiToWideText(const QByteArray &Text, int Charset, int CodePage)
{
    // Empty text returns before the character set is looked up, so an unknown one raises only when
    // there is something to convert.
    if (Text.isEmpty())
        return {};
    return CodePageToUnicode(CodePage == 0 ? CodePageOfCharset(Charset) : CodePage, Text);
}

QByteArray WideToAnsiText(const QString &Text, int Charset, int CodePage)
{
    if (Text.isEmpty())
        return {};
    return UnicodeToCodePage(CodePage == 0 ? CodePageOfCharset(Charset) : CodePage, Text);
}

int CharsetToLocale(int Charset)
{
    // Unlike CodePageOfCharset, an unlisted character set raises no error but falls through to the
    // system's code page: DEFAULT_CHARSET under code page 932 gives 1041, the same as
    // SHIFTJIS_CHARSET.
    switch (Charset) {
    case SHIFTJIS_CHARSET: return 1041;
    case HANGEUL_CHARSET: return 1042;
    case JOHAB_CHARSET: return 2066;
    case GB2312_CHARSET: return 2052;
    case CHINESEBIG5_CHARSET: return 3076;
    case GREEK_CHARSET: return 1032;
    case TURKISH_CHARSET: return 1055;
    case VIETNAMESE_CHARSET: return 1066;
    case HEBREW_CHARSET: return 1037;
    case ARABIC_CHARSET: return 13313;
    case BALTIC_CHARSET: return 1061;
    case RUSSIAN_CHARSET: return 1049;
    case THAI_CHARSET: return 1054;
    case EASTEUROPE_CHARSET: return 1029;
    default: break;
    }
    // The thread's locale: that of the system's ANSI code page.
    switch (GetACP()) {
    case 936: return 2052;
    case 950: return 1028;
    case 932: return 1041;
    case 949: return 1042;
    default: return 1033;
    }
}
