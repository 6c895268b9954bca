/*
 * Keeps lists of strings with an object beside each, and turns them into and out of line text,
 * delimited text and encoded bytes. TStrings builds its operations from basic steps such as Get,
 * Insert, Delete and Clear, which TStringList carries out on FItems, adding sorting, a rule for
 * duplicates and ownership of the objects. Loading runs from bytes through an encoding to SetText,
 * which splits lines; saving runs back through Text. Operations of several steps stand between
 * BeginUpdate and EndUpdate, so listeners hear of them once, and their catch blocks call EndUpdate
 * because a count left raised would silence the list from then on.
 */
#include "StringList.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace stringList {

const char *const kDuplicateString = "String list does not allow duplicates";
const char *const kSortedListError = "Operation not allowed on sorted list";

// Puts S in quotes and doubles the quotes inside it: a"b becomes "a""b". ExtractQuoted undoes
// this.
QString QuotedStr(const QString &S, QChar Quote)
{
    QString result;
    result.reserve(S.size() + 2);
    result += Quote;
    for (const QChar c : S) {
        result += c;
        if (c == Quote)
            result += Quote;
    }
    result += Quote;
    return result;
}

// Reads a quoted item starting at the opening quote; doubled quotes stand for one. Leaves pos
// after the closing quote, or at the end when the quote is not closed.
QString ExtractQuoted(const QString &Text, qsizetype &pos, QChar Quote)
{
    QString result;
    ++pos;
    while (pos < Text.size()) {
        const QChar c = Text.at(pos);
        if (c == Quote) {
            // Two quotes in a row are one quote of the item; a single one closes it. For "a""b",c
            // read from 0 the result is a"b and pos ends at 6, on the comma.
            if (pos + 1 < Text.size() && Text.at(pos + 1) == Quote) {
                result += Quote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        result += c;
        ++pos;
    }
    return result;
}

bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace stringList

// ---------------------------------------------------------------------------------------------
// TStrings

TStrings::TStrings() = default;
TStrings::~TStrings() = default;

const TClassInfo &TStrings::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TStrings, TPersistent>(QStringLiteral("TStrings")).Take());
    return Info;
}

const TClassInfo &TWideStrings::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TWideStrings, TStrings>(QStringLiteral("TWideStrings")).Take());
    return Info;
}

const TClassInfo &TStringList::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TStringList, TStrings>(QStringLiteral("TStringList")).Take());
    return Info;
}

void TStrings::Assign(const TPersistent *Source)
{
    // A null Source or one that is no string list fails the cast and is left to
    // TPersistent::Assign.
    if (const auto *Strings = dynamic_cast<const TStrings *>(Source)) {
        Assign(*Strings);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Put(int Index, const QString &S)
{
    // Read before Delete takes the line away, so the new string keeps the old line's object.
    TObject *const object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

// By default a list holds no objects: this gives null and PutObject drops what it is given.
TObject *TStrings::GetObject(int) const
{
    return nullptr;
}

void TStrings::PutObject(int, TObject *)
{
}

int TStrings::Add(const QString &S)
{
    // The count before the insertion is the index of the new last line.
    const int result = GetCount();
    Insert(result, S);
    return result;
}

int TStrings::AddObject(const QString &S, TObject *AObject)
{
    // The object goes to the index Add reports, which need not be the end of the list.
    const int result = Add(S);
    PutObject(result, AObject);
    return result;
}

void TStrings::InsertObject(int Index, const QString &S, TObject *AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings &Strings)
{
    // The count is taken once, so adding a list to itself doubles it.
    const int count = Strings.GetCount();
    BeginUpdate();
    try {
        for (int i = 0; i < count; ++i)
            AddObject(Strings.Get(i), Strings.GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::AddStrings(const QStringList &Strings)
{
    BeginUpdate();
    try {
        for (const QString &s : Strings)
            Add(s);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Assign(const TStrings &Source)
{
    // Assigning a list to itself would clear the lines before they could be copied.
    if (&Source == this)
        return;
    BeginUpdate();
    try {
        // The text settings come along with the lines, so the copy reads and writes its text as
        // the source does. The update pair inside AddStrings nests in this one and notifies
        // nobody.
        FDelimiter = Source.FDelimiter;
        FQuoteChar = Source.FQuoteChar;
        FNameValueSeparator = Source.FNameValueSeparator;
        FStrictDelimiter = Source.FStrictDelimiter;
        FLineBreak = Source.FLineBreak;
        FDefaultEncoding = Source.FDefaultEncoding;
        FEncoding = Source.FEncoding;
        FHasEncoding = Source.FHasEncoding;
        FWriteBOM = Source.FWriteBOM;
        Clear();
        AddStrings(Source);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2)
{
    BeginUpdate();
    try {
        // The first line is kept aside because the next Put overwrites it before the second line
        // has received it.
        const QString tempString = Get(Index1);
        TObject *const tempObject = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, tempString);
        PutObject(Index2, tempObject);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // NewIndex is checked before the line is taken out, as a failure in InsertObject would lose
    // it; CurIndex is checked by Get. NewIndex counts in the list without the line: moving 0 to 2
    // in A B C D gives B C A D.
    if (NewIndex < 0 || NewIndex >= GetCount())
        ErrorIndex(NewIndex);
    BeginUpdate();
    try {
        const QString tempString = Get(CurIndex);
        TObject *const tempObject = GetObject(CurIndex);
        Delete(CurIndex);
        InsertObject(NewIndex, tempString, tempObject);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::IndexOf(const QString &S) const
{
    const int count = GetCount();
    // The first match wins. Equality is that of CompareStrings, so it follows the list's own idea
    // of case.
    for (int i = 0; i < count; ++i)
        if (CompareStrings(Get(i), S) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const QString &Name) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const QString s = Get(i);
        // The name ends at the first separator, and a line without one has no name and is passed
        // over. With = as the separator, "=x" has an empty name and is found by an empty Name.
        const qsizetype p = s.indexOf(FNameValueSeparator);
        if (p >= 0 && CompareStrings(s.left(p), Name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject *AObject) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetObject(i) == AObject)
            return i;
    return -1;
}

// Compares the strings exactly, case included, unlike IndexOf; objects and settings play no part.
bool TStrings::Equals(const TStrings &Strings) const
{
    const int count = GetCount();
    if (count != Strings.GetCount())
        return false;
    for (int i = 0; i < count; ++i)
        if (Get(i) != Strings.Get(i))
            return false;
    return true;
}

void TStrings::BeginUpdate()
{
    // Called while the count is still 0, because TStringList::Changing stays silent once an update
    // is under way. EndUpdate lowers the count first for the same reason, so that Changed is
    // heard.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without its BeginUpdate is ignored, which keeps the count from going below 0.
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool)
{
}

// The base comparison ignores case; TStringList replaces it with one that can take case into
// account.
int TStrings::CompareStrings(const QString &S1, const QString &S2) const
{
    return QString::compare(S1, S2, Qt::CaseInsensitive);
}

void TStrings::ErrorIndex(int Index)
{
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

QString TStrings::Names(int Index) const
{
    const QString s = Get(Index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    // A line without a separator has no name here and no value in ValueFromIndex, though Get still
    // returns it whole.
    return p >= 0 ? s.left(p) : QString();
}

QString TStrings::Values(const QString &Name) const
{
    const int i = IndexOfName(Name);
    // A missing name and a name with nothing after its separator both give an empty string;
    // IndexOfName tells them apart.
    return i >= 0 ? ValueFromIndex(i) : QString();
}

void TStrings::SetValues(const QString &Name, const QString &Value)
{
    const int i = IndexOfName(Name);
    // Setting an empty value removes the line, and does nothing when the name is absent.
    if (Value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = Name + FNameValueSeparator + Value;
    if (i < 0) {
        Add(line);
        return;
    }
    // A sorted list cannot take a line in place; the changed line goes where it sorts.
    const auto *list = dynamic_cast<const TStringList *>(this);
    if (list != nullptr && list->Sorted()) {
        BeginUpdate();
        try {
            TObject *const object = GetObject(i);
            Delete(i);
            AddObject(line, object);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    Put(i, line);
}

QString TStrings::ValueFromIndex(int Index) const
{
    // A negative index, as a failed search returns, reads as empty; one past the end still raises
    // in Get.
    if (Index < 0)
        return QString();
    const QString s = Get(Index);
    const qsizetype p = s.indexOf(FNameValueSeparator);
    // Only the first separator splits the line: with = as the separator, a=b=c has the value b=c.
    return p >= 0 ? s.mid(p + 1) : QString();
}

void TStrings::SetValueFromIndex(int Index, const QString &Value)
{
    if (Value.isEmpty()) {
        if (Index >= 0)
            Delete(Index);
        return;
    }
    // A negative index adds a line with an empty name, such as =Red for the value Red.
    if (Index < 0) {
        Add(FNameValueSeparator + Value);
        return;
    }
    Put(Index, Names(Index) + FNameValueSeparator + Value);
}

QString TStrings::Text() const
{
    QString result;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        result += Get(i);
        // The last line gets its break too, so one empty line (a lone break) differs from an empty
        // list (no text). SetText takes the final break as the end of a line and adds no empty one
        // after it.
        result += FLineBreak;
    }
    return result;
}

void TStrings::SetText(const QString &Value)
{
    BeginUpdate();
    try {
        Clear();
        const qsizetype size = Value.size();
        qsizetype pos = 0;
        // With the CR LF break, a lone CR, a lone LF and the pair each end a line, so text from
        // other systems splits as well. CR is skipped before LF so that a pair counts once: a CR b
        // LF LF c gives a, b, an empty line and c.
        if (FLineBreak == QLatin1String("\r\n")) {
            while (pos < size) {
                const qsizetype start = pos;
                while (pos < size && Value.at(pos) != QLatin1Char('\r') && Value.at(pos) != QLatin1Char('\n'))
                    ++pos;
                Add(Value.mid(start, pos - start));
                if (pos < size && Value.at(pos) == QLatin1Char('\r'))
                    ++pos;
                if (pos < size && Value.at(pos) == QLatin1Char('\n'))
                    ++pos;
            }
        } else if (!FLineBreak.isEmpty()) {
            while (pos < size) {
                qsizetype next = Value.indexOf(FLineBreak, pos);
                // Without a further break the rest is the last line; pos then lands on size and
                // the loop ends.
                if (next < 0)
                    next = size;
                Add(Value.mid(pos, next - pos));
                pos = next + (next < size ? FLineBreak.size() : 0);
            }
        } else if (size > 0) {
            // With no line break set, there is nothing to split at and the text becomes a single
            // line.
            Add(Value);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QString TStrings::CommaText() const
{
    // The comma text is the delimited text with the standard delimiter and quote, not strict.
    return DelimitedTextWith(QLatin1Char(','), QLatin1Char('"'), false);
}

void TStrings::SetCommaText(const QString &Value)
{
    SetDelimitedTextWith(Value, QLatin1Char(','), QLatin1Char('"'), false);
}

QString TStrings::DelimitedText() const
{
    return DelimitedTextWith(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const QString &Value)
{
    SetDelimitedTextWith(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

QString TStrings::DelimitedTextWith(QChar Delimiter, QChar Quote, bool Strict) const
{
    const int count = GetCount();
    // One empty item is written as a pair of quotes, since empty text would read back as no items
    // at all.
    if (count == 1 && Get(0).isEmpty())
        return QString(Quote) + Quote;
    QString result;
    for (int i = 0; i < count; ++i) {
        const QString s = Get(i);
        // An item is quoted when reading it back bare would split or change it. With a comma and
        // double quotes, the items a b and c give "a b",c in loose mode and a b,c in strict mode,
        // where blanks are plain characters.
        const bool quote = std::any_of(s.cbegin(), s.cend(), [&](QChar c) {
            return c == Quote || c == Delimiter || c.unicode() == 0 || (!Strict && c.unicode() <= 32);
        });
        if (i > 0)
            result += Delimiter;
        result += quote ? stringList::QuotedStr(s, Quote) : s;
    }
    return result;
}

void TStrings::SetDelimitedTextWith(const QString &Value, QChar Delimiter, QChar Quote, bool Strict)
{
    BeginUpdate();
    try {
        Clear();
        const qsizetype size = Value.size();
        qsizetype pos = 0;
        // Loose reading: every character up to the blank ends an item and is skipped between
        // items, NUL included (an item stops at NUL, so a NUL left unskipped would make the loop
        // add empty items without end). A NUL inside an item travels quoted.
        auto skipBlanks = [&] {
            if (!Strict)
                while (pos < size && Value.at(pos).unicode() <= 32)
                    ++pos;
        };
        skipBlanks();
        while (pos < size) {
            if (Value.at(pos) == Quote) {
                Add(stringList::ExtractQuoted(Value, pos, Quote));
            } else {
                const qsizetype start = pos;
                // In loose mode a blank ends an item just as the delimiter does, so a b reads as
                // two items. With a comma, the text a, "b c", gives three: a, b c and an empty one
                // for the comma at the end.
                while (pos < size && Value.at(pos) != Delimiter && (Strict || Value.at(pos).unicode() > 32))
                    ++pos;
                Add(Value.mid(start, pos - start));
            }
            skipBlanks();
            if (pos < size && Value.at(pos) == Delimiter) {
                // A delimiter at the very end stands before one more, empty item.
                if (pos + 1 == size)
                    Add(QString());
                ++pos;
                skipBlanks();
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

QStringList TStrings::ToStringList() const
{
    QStringList result;
    const int count = GetCount();
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(Get(i));
    return result;
}

void TStrings::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromBytes(file.readAll(), nullptr);
}

void TStrings::LoadFromFile(const QString &FileName, const TEncoding &Encoding)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromBytes(file.readAll(), &Encoding);
}

void TStrings::LoadFromStream(QIODevice &Stream)
{
    // Reads from the stream's present position, without rewinding it.
    LoadFromBytes(Stream.readAll(), nullptr);
}

void TStrings::LoadFromStream(QIODevice &Stream, const TEncoding &Encoding)
{
    LoadFromBytes(Stream.readAll(), &Encoding);
}

void TStrings::LoadFromBytes(const QByteArray &Buffer, const TEncoding *Encoding)
{
    TEncoding encoding = FDefaultEncoding;
    int preambleLength = 0;
    // A null Encoding asks for detection by the byte-order mark, starting from the default
    // encoding.
    if (Encoding == nullptr) {
        TEncoding::DetectPreamble(Buffer, encoding, preambleLength);
    } else {
        // A given encoding still skips its own byte-order mark.
        encoding = *Encoding;
        const QByteArray preamble = encoding.GetPreamble();
        // With UTF-8 the mark is EF BB BF, so the text starts at byte 3; left in, it would become
        // part of the first line.
        if (!preamble.isEmpty() && Buffer.startsWith(preamble))
            preambleLength = static_cast<int>(preamble.size());
    }
    const QString text = encoding.GetString(Buffer.mid(preambleLength));
    // The encoding is recorded before SetText, whose notification may already lead a handler to
    // ask for it.
    FEncoding = encoding;
    FHasEncoding = true;
    SetText(text);
}

void TStrings::SaveToFile(const QString &FileName) const
{
    SaveToFile(FileName, Encoding());
}

void TStrings::SaveToFile(const QString &FileName, const TEncoding &Encoding) const
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
    // If this raises, commit is not reached and QSaveFile leaves the old file as it was.
    SaveToStream(file, Encoding);
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
}

void TStrings::SaveToStream(QIODevice &Stream) const
{
    SaveToStream(Stream, Encoding());
}

void TStrings::SaveToStream(QIODevice &Stream, const TEncoding &Encoding) const
{
    // Mark and text go out in one write, so a single count shows whether everything was taken.
    QByteArray bytes = FWriteBOM ? Encoding.GetPreamble() : QByteArray();
    bytes += Encoding.GetBytes(Text());
    if (Stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::TStringList(bool OwnsObjects)
    : FOwnsObjects(OwnsObjects)
{
}

// The flag can be set without sorting because the list is still empty.
TStringList::TStringList(TDuplicates Duplicates, bool Sorted, bool CaseSensitive)
    : FSorted(Sorted)
    , FDuplicates(Duplicates)
    , FCaseSensitive(CaseSensitive)
{
}

TStringList::~TStringList()
{
    // No notifications while the list goes away.
    FOnChange = nullptr;
    FOnChanging = nullptr;
    // The items leave the list before their objects are freed, so a destructor that looks back at
    // the list finds it empty.
    const QList<TStringItem> items = std::move(FItems);
    FItems.clear();
    FreeObjects(items);
}

// Frees the objects of items already taken out of the list, and only when the list owns them;
// deleting a null object is harmless.
void TStringList::FreeObjects(const QList<TStringItem> &Items) const
{
    if (!FOwnsObjects)
        return;
    for (const TStringItem &item : Items)
        delete item.FObject;
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
}

void TStringList::CheckNotSorted() const
{
    // On a sorted list the order decides where a line stands. A line put at a place of the
    // caller's choosing would break the binary search in Find.
    if (FSorted)
        throw EStringListError(QString::fromLatin1(stringList::kSortedListError));
}

QString TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FItems.at(Index).FString;
}

void TStringList::Put(int Index, const QString &S)
{
    CheckNotSorted();
    CheckIndex(Index);
    Changing();
    // Only the string changes; the line keeps its object.
    FItems[Index].FString = S;
    Changed();
}

TObject *TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FItems.at(Index).FObject;
}

void TStringList::PutObject(int Index, TObject *AObject)
{
    CheckIndex(Index);
    Changing();
    // Allowed on a sorted list too, since the order depends on the strings alone. The new pointer
    // is stored before the old object is freed, and putting the same object again frees nothing.
    TObject *const old = FItems.at(Index).FObject;
    FItems[Index].FObject = AObject;
    // An owning list would otherwise lose the replaced object.
    if (FOwnsObjects && old != AObject)
        delete old;
    Changed();
}

void TStringList::Insert(int Index, const QString &S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const QString &S, TObject *AObject)
{
    CheckNotSorted();
    // An index equal to the count is valid here and appends, which CheckIndex would refuse.
    if (Index < 0 || Index > GetCount())
        ErrorIndex(Index);
    InsertItem(Index, S, AObject);
}

// Makes no check of its own: InsertObject has checked the index, and AddObject brings the place
// found for a sorted list, where InsertObject would refuse.
void TStringList::InsertItem(int Index, const QString &S, TObject *AObject)
{
    Changing();
    FItems.insert(Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    // Taken out first, so the list no longer holds the line while its object is freed.
    const TStringItem item = FItems.takeAt(Index);
    FreeObjects({item});
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list notifies nobody.
    if (FItems.isEmpty())
        return;
    Changing();
    const QList<TStringItem> items = std::move(FItems);
    FItems.clear();
    FreeObjects(items);
    Changed();
}

int TStringList::Add(const QString &S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const QString &S, TObject *AObject)
{
    int index = GetCount();
    // An unsorted list appends at the count and does not look for duplicates. On a sorted one,
    // Find replaces index with the place of an equal line or the place where the new line belongs.
    if (FSorted && Find(S, index)) {
        switch (FDuplicates) {
        case dupIgnore:
            // The line already there stays as it is, and AObject is not attached to it.
            return index;
        case dupError:
            throw EStringListError(QString::fromLatin1(stringList::kDuplicateString));
        case dupAccept:
            break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    // Strings and objects swap together within the list, so an owning list frees nothing.
    FItems.swapItemsAt(Index1, Index2);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // Checked before anything changes, so a refused move loses no line and frees no object.
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    CheckNotSorted();
    Changing();
    // The item is moved rather than deleted and inserted again, so an owned object survives.
    FItems.move(CurIndex, NewIndex);
    Changed();
}

int TStringList::IndexOf(const QString &S) const
{
    // A sorted list is searched by halves instead of line by line.
    if (!FSorted)
        return TStrings::IndexOf(S);
    int index = -1;
    return Find(S, index) ? index : -1;
}

// Binary search that needs the list ordered by CompareStrings. Index receives the match or, when
// there is none, the place to insert: bb in a, c gives false and 1.
bool TStringList::Find(const QString &S, int &Index) const
{
    bool result = false;
    int low = 0;
    int high = GetCount() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = CompareStrings(FItems.at(middle).FString, S);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                result = true;
                // Without accepted duplicates one match is enough, and low = middle ends the loop.
                // With them the search goes on to the left for the first equal line: b in a, b, b,
                // c matches at 1, then sees a at 0 and ends with Index 1.
                if (FDuplicates != dupAccept)
                    low = middle;
            }
        }
    }
    Index = low;
    return result;
}

void TStringList::Sort()
{
    CustomSort([](TStringList &list, int index1, int index2) {
        return list.CompareStrings(list.FItems.at(index1).FString, list.FItems.at(index2).FString);
    });
}

void TStringList::CustomSort(const TStringListSortCompare &Compare)
{
    // A sorted list is left alone, because another order would break Find; SetSorted and
    // SetCaseSensitive therefore sort while FSorted is false.
    if (FSorted || GetCount() <= 1)
        return;
    Changing();
    // The comparison sees the list unchanged while the order is worked out; equal lines keep
    // their order.
    std::vector<int> order(static_cast<size_t>(GetCount()));
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of the items: c, a, b gives the order 1, 2, 0, from which the
    // new list is built.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
    QList<TStringItem> sorted;
    sorted.reserve(FItems.size());
    for (const int i : order)
        sorted.append(FItems.at(i));
    FItems = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // Sorting comes before the flag is set, as CustomSort does nothing once FSorted is true.
    // Turning the flag off leaves the lines in their order.
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    // The new setting can change the order of lines that differ only in case, so a sorted list is
    // sorted again, with the flag down meanwhile to let CustomSort work.
    if (FSorted) {
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

int TStringList::CompareStrings(const QString &S1, const QString &S2) const
{
    // Letters decide first, whatever their case, so a stands before B under both settings. Without
    // case sensitivity a and A are equal; with it a comes first.
    const int folded = QString::compare(S1, S2, Qt::CaseInsensitive);
    if (!FCaseSensitive || folded != 0)
        return folded;
    // Same letters: lower case sorts before upper case.
    return -QString::compare(S1, S2, Qt::CaseSensitive);
}

void TStringList::Changed()
{
    // Silent while an update runs; the outermost EndUpdate then reports once, even if no line has
    // changed.
    if (UpdateCount() == 0 && FOnChange)
        FOnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && FOnChanging)
        FOnChanging(this);
}

void TStringList::SetUpdateState(bool Updating)
{
    // The start of an update counts as the one Changing for all its steps, and its end as the one
    // Changed.
    if (Updating)
        Changing();
    else
        Changed();
}
