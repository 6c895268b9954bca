#pragma once
// The platform's ini files. TCustomIniFile is the settings-store interface every caller uses;
// TMemIniFile keeps the file in memory and writes it on UpdateFile; TIniFile reads the file on
// every read and writes each change to it at once, as the platform's profile functions do, so
// every other reader (another ini object, a stream, a later run) sees it straight away.
//
// The program's own settings stores (OpenIniStore) are TIniFiles that hold their writes
// instead: a store written key by key replaces its file once, never leaving it half new and
// half old, and marks it with a head and an end line so that a store cut short is told from a
// whole one. Files the platform's ini files write hold nothing but their sections.
//
// Format: "[Section]" lines and "Name=Value" lines; sections and names compare without regard
// to case; names and values are trimmed; values are not escaped; Booleans are written "1" and
// "0"; lines starting with ";" are comments and are kept; duplicate sections read as one.
// Files are written in UTF-8 without a byte-order mark, lines ending in CR LF, with a blank line
// after each section; they are read as UTF-8 (or UTF-16 with a mark), falling back to the ANSI
// code page when the bytes are not UTF-8. A file is replaced only once completely written.
//
// Difference from the platform, on purpose: a line break inside a name or value cannot be stored
// in this format (the platform wrote it raw, which cut the value and let the rest of it be read
// as further keys or sections); it is written as a blank.
#include "StringList.h"

#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// Days since 1899-12-30, the fraction the time of day.
using TDateTime = double;

namespace iniFiles {
class IniDocument;
class CachedDocument;
class PendingChanges;
}

// Persistent, so that scripts can hold an ini file like any other platform object.
class TCustomIniFile : public TPersistent
{
public:
    explicit TCustomIniFile(const QString &FileName);
    ~TCustomIniFile() override;
    TCustomIniFile(const TCustomIniFile &) = delete;
    TCustomIniFile &operator=(const TCustomIniFile &) = delete;

    QVX_CLASS_INFO;

    const QString &FileName() const { return FFileName; }

    virtual QString ReadString(const QString &Section, const QString &Ident, const QString &Default) = 0;
    virtual void WriteString(const QString &Section, const QString &Ident, const QString &Value) = 0;
    // Names of the section's values, in file order.
    virtual void ReadSection(const QString &Section, TStrings &Strings) = 0;
    // Names of all sections, in file order (empty sections included).
    virtual void ReadSections(TStrings &Strings) = 0;
    // "Name=Value" lines of the section.
    virtual void ReadSectionValues(const QString &Section, TStrings &Strings) = 0;
    virtual void EraseSection(const QString &Section) = 0;
    virtual void DeleteKey(const QString &Section, const QString &Ident) = 0;
    // Writes pending changes (nothing to do for stores that write through).
    virtual void UpdateFile() = 0;
    // The file on disk that holds the store (an ini file's own name; for a registry key, the
    // file the key's values live in).
    virtual QString DiskFileName() const { return FFileName; }

    // Typed values are text underneath. Integers: decimal, or hexadecimal with "0x" or "$";
    // anything else reads as the default.
    virtual int ReadInteger(const QString &Section, const QString &Ident, int Default);
    virtual void WriteInteger(const QString &Section, const QString &Ident, int Value);
    // Any integer other than 0 is True; text that is no integer reads as the default.
    virtual bool ReadBool(const QString &Section, const QString &Ident, bool Default);
    virtual void WriteBool(const QString &Section, const QString &Ident, bool Value);
    // Floats with "." as decimal separator, 15 significant digits ("0.1", "1E20").
    virtual double ReadFloat(const QString &Section, const QString &Name, double Default);
    virtual void WriteFloat(const QString &Section, const QString &Name, double Value);
    // Dates "yyyy/m/d", times "h:nn:ss", date-times both separated by a blank (the date alone
    // when the time is midnight): the short formats of the Chinese locale.
    virtual TDateTime ReadDate(const QString &Section, const QString &Name, TDateTime Default);
    virtual void WriteDate(const QString &Section, const QString &Name, TDateTime Value);
    virtual TDateTime ReadDateTime(const QString &Section, const QString &Name, TDateTime Default);
    virtual void WriteDateTime(const QString &Section, const QString &Name, TDateTime Value);
    virtual TDateTime ReadTime(const QString &Section, const QString &Name, TDateTime Default);
    virtual void WriteTime(const QString &Section, const QString &Name, TDateTime Value);
    // Binary data as upper-case hexadecimal. Reading writes the bytes at the stream's position
    // and returns their number.
    virtual int ReadBinaryStream(const QString &Section, const QString &Name, QIODevice &Value);
    virtual void WriteBinaryStream(const QString &Section, const QString &Name, QIODevice &Value);

    // A section exists when it has at least one value.
    virtual bool SectionExists(const QString &Section);
    virtual bool ValueExists(const QString &Section, const QString &Ident);

protected:
    QString FFileName;
};

class TMemIniFile : public TCustomIniFile
{
public:
    // Reads the file when it exists; a missing file is an empty store.
    explicit TMemIniFile(const QString &FileName);
    ~TMemIniFile() override;

    QVX_CLASS_INFO;

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings &Strings) override;
    void ReadSections(TStrings &Strings) override;
    void ReadSectionValues(const QString &Section, TStrings &Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Writes the whole store to FileName. Raises EFCreateError when the file cannot be written;
    // the previous file is then untouched.
    void UpdateFile() override;

    void Clear();
    // The store as lines of an ini file, and back.
    void GetStrings(TStrings &List) const;
    void SetStrings(const TStrings &List);
    // Takes another file name, reading that file when Reload is set.
    void Rename(const QString &FileName, bool Reload);
    bool Modified() const { return FModified; }

private:
    std::unique_ptr<iniFiles::IniDocument> FDocument;
    bool FModified = false;
};

class TIniFile : public TCustomIniFile
{
public:
    explicit TIniFile(const QString &FileName);
    ~TIniFile() override;

    QVX_CLASS_INFO;

    // As the platform's profile functions: a value enclosed in double or single quotes is read
    // without them.
    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    // Written to the file at once (held, while writes are held). Raises EIniFileException
    // ("Unable to write to <file>") when the file cannot be written, or exists but cannot be
    // read, as writing it back would lose what it holds; the file is then untouched.
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings &Strings) override;
    void ReadSections(TStrings &Strings) override;
    void ReadSectionValues(const QString &Section, TStrings &Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Writes the held changes in one replacement of the file. Raises EIniFileException when
    // the file cannot be written; the previous file is then untouched and the changes stay held.
    void UpdateFile() override;

    // A settings store's way of writing: changes wait for UpdateFile or the store's end, reads
    // of this store see them at once, and the file is written marked. Off by default. Turning
    // it off writes what is held first (raising as UpdateFile does, and staying on then).
    void SetHoldWrites(bool Value);
    bool HoldWrites() const { return FHoldWrites; }

private:
    // The file as it is now, with this store's held changes; Readable false when it exists but
    // cannot be read.
    const iniFiles::IniDocument &Load(bool *Readable = nullptr) const;
    void Change(const std::function<bool(iniFiles::IniDocument &)> &Edit);

    // The parsed file is kept while the file stays the same one with the same size and
    // modification time, so reads see every change made outside and pay only a stat for those
    // they did not.
    mutable std::unique_ptr<iniFiles::CachedDocument> FCache;
    mutable std::unique_ptr<iniFiles::PendingChanges> FPending;
    bool FHoldWrites = false;
};
