#pragma once
// The platform's string lists: TStrings, the abstract list of lines with attached objects and
// the text forms every part of the toolkit reads and writes (Text, CommaText, DelimitedText,
// name=value lines), and TStringList, the concrete list with sorting, duplicate control,
// change notification and optional ownership of the attached objects.
//
// Comparisons: CaseSensitive off compares without regard to case; on, letters that differ only
// in case order lower case first ("a" < "A" < "b"), as the platform's locale comparison does.
// Errors raise EStringListError with the platform's messages:
//   "List index out of bounds (N)", "String list does not allow duplicates",
//   "Operation not allowed on sorted list".
#include "CodePages.h"
#include "Components.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Persistent, so that scripts and Variants can hold a list like any other platform object.
class TStrings : public TPersistent
{
public:
    TStrings();
    ~TStrings() override;
    TStrings(const TStrings &) = delete;
    TStrings &operator=(const TStrings &) = delete;

    QVX_CLASS_INFO;
    // A list source copies its lines and objects; anything else as TPersistent says.
    void Assign(const TPersistent *Source) override;

    // Storage: what a concrete list provides.
    virtual int GetCount() const = 0;
    virtual QString Get(int Index) const = 0;
    virtual void Put(int Index, const QString &S);
    virtual TObject *GetObject(int Index) const;
    virtual void PutObject(int Index, TObject *AObject);
    virtual void Insert(int Index, const QString &S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    // Editing.
    virtual int Add(const QString &S);
    virtual int AddObject(const QString &S, TObject *AObject);
    void Append(const QString &S) { Add(S); }
    virtual void InsertObject(int Index, const QString &S, TObject *AObject);
    virtual void AddStrings(const TStrings &Strings);
    void AddStrings(const QStringList &Strings);
    // Replaces lines, objects and the text settings (delimiters, line break, encodings) with
    // those of the source. Assigning a list to itself changes nothing.
    virtual void Assign(const TStrings &Source);
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);

    // Search.
    virtual int IndexOf(const QString &S) const;
    virtual int IndexOfName(const QString &Name) const;
    virtual int IndexOfObject(const TObject *AObject) const;
    // Same lines in the same order, compared exactly.
    bool Equals(const TStrings &Strings) const;

    // Change bracket: notifications are held back until the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Indexed access (the platform's properties Strings, Objects, Names, Values, ValueFromIndex).
    int Count() const { return GetCount(); }
    QString Strings(int Index) const { return Get(Index); }
    void SetStrings(int Index, const QString &S) { Put(Index, S); }
    QString operator[](int Index) const { return Get(Index); }
    TObject *Objects(int Index) const { return GetObject(Index); }
    void SetObjects(int Index, TObject *AObject) { PutObject(Index, AObject); }
    // The part before the first name-value separator; empty when the line has none.
    QString Names(int Index) const;
    // The value of the first line named Name; empty when there is none.
    QString Values(const QString &Name) const;
    // Sets the value of the line named Name, adding a line when there is none; an empty value
    // deletes the line.
    void SetValues(const QString &Name, const QString &Value);
    // The part after the first separator; empty when the line has no separator.
    QString ValueFromIndex(int Index) const;
    void SetValueFromIndex(int Index, const QString &Value);

    // Text forms.
    // Every line followed by LineBreak (CR LF), the last one too.
    QString Text() const;
    // Lines end at CR LF, a lone CR or a lone LF (or at LineBreak when it was changed); a break
    // at the very end adds no empty line.
    void SetText(const QString &Value);
    QString CommaText() const;
    void SetCommaText(const QString &Value);
    QString DelimitedText() const;
    void SetDelimitedText(const QString &Value);
    QStringList ToStringList() const;

    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar Value) { FDelimiter = Value; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar Value) { FQuoteChar = Value; }
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar Value) { FNameValueSeparator = Value; }
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }
    QString LineBreak() const { return FLineBreak; }
    void SetLineBreak(const QString &Value) { FLineBreak = Value; }

    // Files and streams. Loading reads from the device's position to its end; a byte-order mark
    // (UTF-8, UTF-16LE, UTF-16BE) chooses the encoding, otherwise the given encoding or
    // DefaultEncoding (the ANSI code page) is used. Saving writes the encoding's byte-order mark
    // when WriteBOM is set, then the Text. Without an encoding, saving uses the encoding found by
    // the last load, else DefaultEncoding. Files are replaced only once completely written.
    void LoadFromFile(const QString &FileName);
    void LoadFromFile(const QString &FileName, const TEncoding &Encoding);
    virtual void LoadFromStream(QIODevice &Stream);
    virtual void LoadFromStream(QIODevice &Stream, const TEncoding &Encoding);
    void SaveToFile(const QString &FileName) const;
    void SaveToFile(const QString &FileName, const TEncoding &Encoding) const;
    virtual void SaveToStream(QIODevice &Stream) const;
    virtual void SaveToStream(QIODevice &Stream, const TEncoding &Encoding) const;

    TEncoding DefaultEncoding() const { return FDefaultEncoding; }
    void SetDefaultEncoding(const TEncoding &Value) { FDefaultEncoding = Value; }
    // The encoding found by the last load; DefaultEncoding before any load.
    TEncoding Encoding() const { return FHasEncoding ? FEncoding : FDefaultEncoding; }
    bool WriteBOM() const { return FWriteBOM; }
    void SetWriteBOM(bool Value) { FWriteBOM = Value; }

protected:
    // Called with true when the first BeginUpdate opens the bracket, false when it closes.
    virtual void SetUpdateState(bool Updating);
    // Order and equality of two lines; without regard to case in the base class.
    virtual int CompareStrings(const QString &S1, const QString &S2) const;
    [[noreturn]] static void ErrorIndex(int Index);
    void LoadFromBytes(const QByteArray &Buffer, const TEncoding *Encoding);

private:
    QString DelimitedTextWith(QChar Delimiter, QChar Quote, bool Strict) const;
    void SetDelimitedTextWith(const QString &Value, QChar Delimiter, QChar Quote, bool Strict);

private:
    int FUpdateCount = 0;
    QChar FDelimiter = QLatin1Char(',');
    QChar FQuoteChar = QLatin1Char('"');
    QChar FNameValueSeparator = QLatin1Char('=');
    bool FStrictDelimiter = false;
    QString FLineBreak = QStringLiteral("\r\n");
    TEncoding FDefaultEncoding = TEncoding::Default();
    TEncoding FEncoding = TEncoding::Default();
    bool FHasEncoding = false;
    bool FWriteBOM = true;
};

// A list of wide-character lines. Strings are UTF-16 throughout on this platform, so the wide
// list is the ordinary one under its own name; lists that keep their own storage derive here.
class TWideStrings : public TStrings
{
public:
    QVX_CLASS_INFO;
};

class TStringList;
// Order of the lines at Index1 and Index2: negative, zero or positive.
using TStringListSortCompare = std::function<int(TStringList &List, int Index1, int Index2)>;

class TStringList : public TStrings
{
public:
    // With OwnsObjects the list frees the attached objects when their lines are deleted, the list
    // is cleared or freed, or an object is replaced by another.
    explicit TStringList(bool OwnsObjects = false);
    TStringList(TDuplicates Duplicates, bool Sorted, bool CaseSensitive);
    ~TStringList() override;

    QVX_CLASS_INFO;

    int GetCount() const override { return static_cast<int>(FItems.size()); }
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    void Insert(int Index, const QString &S) override;
    void InsertObject(int Index, const QString &S, TObject *AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    int Add(const QString &S) override;
    int AddObject(const QString &S, TObject *AObject) override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    int IndexOf(const QString &S) const override;

    // Binary search of a sorted list: true when S is there; Index receives the match (the
    // first one when duplicates are accepted) or the position where S would be inserted.
    virtual bool Find(const QString &S, int &Index) const;
    // Sorts an unsorted list (a sorted list is already in order and is left as it is).
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare &Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    // Raised before and after every change outside an update bracket.
    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TNotifyEvent &OnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

    // The platform's comparison of two lines under this list's CaseSensitive setting.
    int CompareStrings(const QString &S1, const QString &S2) const override;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool Updating) override;
    virtual void InsertItem(int Index, const QString &S, TObject *AObject);

private:
    struct TStringItem
    {
        QString FString;
        TObject *FObject = nullptr;
    };

    void CheckIndex(int Index) const;
    void CheckNotSorted() const;
    void FreeObjects(const QList<TStringItem> &Items) const;

    QList<TStringItem> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};
