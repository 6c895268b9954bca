#pragma once
// The parsed form of an ini file, shared by the ini files and the registry stand-in (which keeps
// its keys in ini files). Not part of the platform's interface.
#include "CodePages.h"
#include "StringList.h"

#include <QFile>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace iniFiles {

inline bool SameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Names and values live on one line; a line break would start another line of the file.
inline QString OneLine(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

// How a file is written. A settings store of the program's own marks its file with a head line
// and an end line, so that a store cut short is told from a whole one (see CheckFile); an ini
// file as the platform has it holds nothing but its sections and comments.
enum class FileForm {
    Plain,
    Marked,
};

// The first and last lines of a marked file. A file that begins with the first line but lacks
// the last was cut short; files of earlier versions and plain files have neither.
inline QLatin1String HeadLine()
{
    return QLatin1String("; settings, complete when ending with the line below");
}
inline QLatin1String EndLine()
{
    return QLatin1String("; end of settings");
}

struct IniEntry
{
    QString Name;     // empty for a comment or a line that is no value
    QString Value;
    QString Raw;      // the line itself when it is no value
    bool IsValue() const { return Raw.isNull(); }
};

struct IniSection
{
    QString Name;
    QList<IniEntry> Entries;
};

// The parsed file: comment lines before the first section, then the sections in file order.
class IniDocument
{
public:
    void Parse(const QString &text)
    {
        Clear();
        IniSection *current = nullptr;
        const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        for (const QString &line : lines) {
            const QString s = line.trimmed();
            if (s.isEmpty() || s == HeadLine() || s == EndLine())
                continue;
            if (s.startsWith(QLatin1Char(';'))) {
                (current != nullptr ? current->Entries : FPreamble).append(IniEntry{{}, {}, s});
                continue;
            }
            if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'))) {
                current = &Section(s.mid(1, s.size() - 2).trimmed(), true);
                continue;
            }
            if (current == nullptr)
                continue; // a value outside any section has no address
            const qsizetype eq = s.indexOf(QLatin1Char('='));
            if (eq < 0)
                current->Entries.append(IniEntry{{}, {}, s});
            else
                current->Entries.append(IniEntry{s.left(eq).trimmed(), s.mid(eq + 1).trimmed(), QString()});
        }
    }

    void ToLines(QStringList &lines) const
    {
        for (const IniEntry &entry : FPreamble)
            lines.append(entry.Raw);
        for (const IniSection &section : FSections) {
            lines.append(QLatin1Char('[') + section.Name + QLatin1Char(']'));
            for (const IniEntry &entry : section.Entries)
                lines.append(entry.IsValue() ? entry.Name + QLatin1Char('=') + entry.Value : entry.Raw);
            lines.append(QString());
        }
    }

    // The bytes of a file whose lines (each ending in CR LF) are Body: between the head line and
    // the end line.
    static QByteArray WholeFile(const QByteArray &Body)
    {
        return QByteArray(HeadLine().data(), HeadLine().size()) + "\r\n" + Body + QByteArray(EndLine().data(), EndLine().size()) + "\r\n";
    }

    QByteArray ToBytes(FileForm form) const
    {
        QStringList lines;
        ToLines(lines);
        QString text;
        for (const QString &line : lines)
            text += line + QLatin1String("\r\n");
        return form == FileForm::Marked ? WholeFile(text.toUtf8()) : text.toUtf8();
    }

    void FromBytes(const QByteArray &bytes)
    {
        TEncoding encoding = TEncoding::UTF8();
        int preamble = 0;
        if (TEncoding::DetectPreamble(bytes, encoding, preamble)) {
            Parse(encoding.GetString(bytes.mid(preamble)));
            return;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder.decode(bytes);
        // Files written by older versions are in the ANSI code page.
        Parse(decoder.hasError() ? CodePageToUnicode(CP_ACP, bytes) : text);
    }

    // Reads the file; a missing or unreadable file is an empty document, and false.
    bool LoadFile(const QString &fileName)
    {
        Clear();
        // A store in memory only has no file name (opening one would only warn).
        if (fileName.isEmpty())
            return false;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        FromBytes(file.readAll());
        return true;
    }

    void Clear()
    {
        FPreamble.clear();
        FSections.clear();
    }

    const IniSection *FindSection(const QString &name) const
    {
        for (const IniSection &section : FSections)
            if (SameName(section.Name, name))
                return &section;
        return nullptr;
    }
    IniSection *FindSection(const QString &name)
    {
        return const_cast<IniSection *>(std::as_const(*this).FindSection(name));
    }

    // The section of that name; with create, a new one at the end when there is none.
    IniSection &Section(const QString &name, bool create)
    {
        if (IniSection *section = FindSection(name))
            return *section;
        Q_ASSERT(create);
        FSections.append(IniSection{name, {}});
        return FSections.last();
    }

    const IniEntry *FindEntry(const QString &section, const QString &name) const
    {
        const IniSection *s = FindSection(section);
        if (s == nullptr)
            return nullptr;
        for (const IniEntry &entry : s->Entries)
            if (entry.IsValue() && SameName(entry.Name, name))
                return &entry;
        return nullptr;
    }
    IniEntry *FindEntry(const QString &section, const QString &name)
    {
        return const_cast<IniEntry *>(std::as_const(*this).FindEntry(section, name));
    }

    void Write(const QString &section, const QString &name, const QString &value)
    {
        const QString key = OneLine(name).trimmed();
        if (IniEntry *entry = FindEntry(section, key)) {
            entry->Value = OneLine(value).trimmed();
            return;
        }
        Section(OneLine(section).trimmed(), true).Entries.append(IniEntry{key, OneLine(value).trimmed(), QString()});
    }

    bool DeleteKey(const QString &section, const QString &name)
    {
        IniSection *s = FindSection(section);
        if (s == nullptr)
            return false;
        const qsizetype removed = s->Entries.removeIf(
            [&](const IniEntry &entry) { return entry.IsValue() && SameName(entry.Name, name); });
        return removed > 0;
    }

    bool EraseSection(const QString &name)
    {
        return FSections.removeIf([&](const IniSection &section) { return SameName(section.Name, name); }) > 0;
    }

    void SectionNames(TStrings &strings) const
    {
        strings.BeginUpdate();
        strings.Clear();
        for (const IniSection &section : FSections)
            strings.Add(section.Name);
        strings.EndUpdate();
    }

    // The names, or the "Name=Value" lines, of the section's values.
    void EnsureSection(const QString &name) { Section(OneLine(name).trimmed(), true); }

    void ValueLines(const QString &section, TStrings &strings, bool names, bool unquote = false) const
    {
        strings.BeginUpdate();
        strings.Clear();
        if (const IniSection *s = FindSection(section))
            for (const IniEntry &entry : s->Entries)
                if (entry.IsValue())
                    strings.Add(names ? entry.Name : entry.Name + QLatin1Char('=') + (unquote ? Unquoted(entry.Value) : entry.Value));
        strings.EndUpdate();
    }

    // The profile functions read a value enclosed in double or single quotes without them.
    static QString Unquoted(const QString &value)
    {
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
            && value.back() == value.front())
            return value.mid(1, value.size() - 2);
        return value;
    }

private:
    QList<IniEntry> FPreamble;
    QList<IniSection> FSections;
};

// A change to a document; it answers whether it changed it. It may be run again on a later
// state of the file, so it holds its values.
using DocumentEdit = std::function<bool(IniDocument &)>;

// What tells one state of a file from another without reading it: a file replaced (a new
// inode), rewritten (size, modification time) or removed has another stamp.
struct FileStamp
{
    bool Exists = false;
    std::int64_t Device = 0, Inode = 0, Size = 0, ModifiedSec = 0, ModifiedNsec = 0;
    bool operator==(const FileStamp &) const = default;
    static FileStamp Of(const QString &fileName);
};

// What a file's bytes say about its completeness.
enum class FileState {
    Missing,  // no file
    Intact,   // complete, or written without the head line, so not known to be cut
    CutShort, // begins as this writer begins its files but lacks their last line
};
// A file without the head line (an earlier version's, or one written by hand or by another
// program sharing the file) tells nothing of where it should end and is taken as complete.
FileState CheckFile(const QString &fileName);

// The parsed form of one file, kept while the file keeps its stamp: reading a store again costs
// a stat, and every change made on disk by another store or process is still seen.
class CachedDocument
{
public:
    // The document the file holds now. A file that exists but cannot be read is an empty
    // document and Readable false; it is not kept, so it is tried again on the next read.
    const IniDocument &Load(const QString &fileName, bool *Readable = nullptr);
    // Writes the document in place of the file, whole or not at all (creating the file's
    // folder first when MakeFolder); on success it is what the file holds from then on.
    bool Save(const QString &fileName, const IniDocument &document, FileForm form, bool MakeFolder = false);
    // Makes the change to the file as it is now and writes it at once when the change says it
    // changed something. False when the file exists but cannot be read (written back, what it
    // holds would be lost) or cannot be written.
    bool Change(const QString &fileName, const DocumentEdit &edit, FileForm form, bool MakeFolder = false);

    const FileStamp &Stamp() const { return FStamp; }

private:
    IniDocument FDocument;
    FileStamp FStamp;
    bool FKept = false; // FDocument is what the file with FStamp holds
};

// Changes to one file held back until Flush writes them all in one replacement of the file. A
// store killed before then leaves the file as it was; it is never half-written. The changes
// are replayed on the file as it is when flushed, so what another store wrote meanwhile stays.
// Only the program's settings stores hold their writes, so Flush writes the file marked.
class PendingChanges
{
public:
    using Edit = DocumentEdit;

    bool Empty() const { return FEdits.empty(); }
    // The file's document with the held changes made to it.
    const IniDocument &View(CachedDocument &cache, const QString &fileName, bool *Readable = nullptr);
    // Makes the change to the view and holds it. False (nothing held) when the file exists but
    // cannot be read: written back, what it holds would be lost.
    bool Add(CachedDocument &cache, const QString &fileName, const Edit &edit);
    // Writes the held changes, creating the file's folder first when MakeFolder. True when
    // there was nothing to write or all was written; on failure the changes stay held.
    bool Flush(CachedDocument &cache, const QString &fileName, bool MakeFolder = false);

private:
    std::vector<Edit> FEdits;
    IniDocument FView;
    FileStamp FBase;  // the stamp of the file the view was made from
    bool FViewValid = false;
};

// The platform's FloatToStr: 15 significant digits, exponent written "E-5", "E20".
inline QString FloatToText(double value)
{
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0)
        return text;
    const QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

inline bool TextToFloat(const QString &text, double &value)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

inline bool TextToInteger(const QString &text, int &value)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    if (s.isEmpty() || s.front().isSpace())
        return false;
    bool ok = false;
    const qlonglong magnitude = s.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong v = negative ? -magnitude : magnitude;
    // Hexadecimal texts name the bit pattern: $FFFFFFFF is -1.
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFLL) {
        value = static_cast<int>(static_cast<quint32>(magnitude));
        return true;
    }
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace iniFiles
