#pragma once
// Unicode text utilities: TqvxWideStrings, the wide-character line list of text objects and of
// the resource table, with its own item storage and UTF-16 streams, and the conversions between
// ANSI text and Unicode by font character set or code page.
#include "CodePages.h"
#include "StringList.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class TFiler;
class TReader;
class TWriter;

class TqvxWideStrings : public TWideStrings
{
public:
    TqvxWideStrings();
    ~TqvxWideStrings() override;

    int GetCount() const override { return int(FItems.size()); }
    // Out-of-range indexes give an empty line, not an error.
    QString Get(int Index) const override;
    // Overwrites through Insert.
    void Put(int Index, const QString &S) override;
    // Below Count: overwrites the line (nothing is inserted); at Count: appends; otherwise
    // EStringListError "Wide String Out of Bounds".
    void Insert(int Index, const QString &S) override;
    TObject *GetObject(int Index) const override;
    void PutObject(int Index, TObject *AObject) override;
    int Add(const QString &S) override;
    int AddObject(const QString &S, TObject *AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    // Exact, case-sensitive.
    int IndexOf(const QString &S) const override;
    void AddStrings(const TStrings &Strings) override;
    using TStrings::AddStrings;
    void Assign(const TStrings &Source) override;
    using TStrings::AssignTo;
    void AssignTo(TStrings &Dest) const;

    // Every line followed by CR LF; empty list, empty text.
    QString GetText() const;
    // Lines end at CR, LF, CR LF or U+2028; a NUL ends the text.
    void SetText(const QString &Text);

    void LoadFromFile(const QString &FileName);
    // UTF-16LE after an FF FE mark, else the system ANSI code page.
    void LoadFromStream(QIODevice &Stream) override;
    // The rest of the stream as UTF-16LE without a mark.
    void LoadFromWStream(QIODevice &Stream);
    void SaveToFile(const QString &FileName) const;
    // UTF-16LE without a mark.
    void SaveToStream(QIODevice &Stream) const override;

    // Legacy property forms of the component streams (form resources, "PropData"), declared by
    // the owning object's DefineProperties under Prefix (such as "Memo."): "Strings" (single-byte
    // or wide values) and "UTF8" (UTF-8 bytes in single-byte values) are read only; "UTF8W" (one
    // value per line) is the form written, when the list has lines or differs from Ancestor's.
    using TStrings::DefineProperties;
    void DefineProperties(TFiler &Filer, const QString &Prefix, const TqvxWideStrings *Ancestor);
    void ReadStringsForm(TReader &Reader);
    void ReadUTF8Form(TReader &Reader);
    void ReadUTF8WForm(TReader &Reader);
    void WriteUTF8WForm(TWriter &Writer) const;
    bool HasUTF8WData(const TqvxWideStrings *Ancestor) const;

private:
    struct Item
    {
        QString S;
        TObject *Object = nullptr;
    };
    std::vector<std::unique_ptr<Item>> FItems;
};

int CodePageOfCharset(int Charset);
QString AnsiToWideText(const QByteArray &Text, int Charset, int CodePage);
QByteArray WideToAnsiText(const QString &Text, int Charset, int CodePage);
int CharsetToLocale(int Charset);
