/*
 * Keeps settings as named text values in ini sections, and converts integers, floats, dates, times
 * and binary data to and from that text. The typed methods go through the virtual ReadString and
 * WriteString, so a concrete store supplies text access and inherits the rest. TMemIniFile works
 * on one document in memory, with FModified marking unsaved changes. TIniFile asks for a current
 * view on each read and passes each change as a function through Change, which writes or holds it
 * depending on FHoldWrites. Held changes go out through UpdateFile, which the destructor also
 * calls.
 */
#include "IniFiles.h"

#include "IniDocument.h"

#include "CodePages.h"
#include "Exceptions.h"
#include "SysPaths.h"
#include "TypInfo_Builder.h"

#include <QDate>
#include <QFile>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace iniFiles {

constexpr qint64 kDelphiEpochJulianDay = 2415019; // 1899-12-30

QString DateText(TDateTime value)
{
    // The whole part counts days from the epoch and the fraction is dropped: 36526.75 gives Julian
    // day 2451545, written 2000/1/1 without padding.
    const QDate date = QDate::fromJulianDay(kDelphiEpochJulianDay + static_cast<qint64>(std::floor(value)));
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString TimeText(TDateTime value)
{
    const double fraction = std::fabs(value - std::floor(value));
    qint64 seconds = static_cast<qint64>(std::llround(fraction * 86400.0));
    // Rounding can reach a full day: 0.999999 is 86399.91 seconds, which rounds to 86400 and would
    // print as 24:00:00, a time ParseTime refuses. The cap keeps it at 23:59:59.
    seconds = qMin<qint64>(seconds, 86399);
    // The hour is left unpadded, so 0.25 gives 6:00:00. WriteDateTime compares against 0:00:00 in
    // this same form.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Takes year, month and day in that order, with a slash, dot or hyphen between them. value is
// assigned only on success, so a failed attempt leaves it as it was.
bool ParseDate(const QString &text, TDateTime &value)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern lets through days that no month has, such as 2023/2/30; QDate's own check turns
    // them down.
    if (!date.isValid())
        return false;
    value = static_cast<double>(date.toJulianDay() - kDelphiEpochJulianDay);
    return true;
}

bool ParseTime(const QString &text, TDateTime &value)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    const int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    // Seconds are optional: 6:30 matches with an empty third group, counts as 6:30:00 and gives
    // 23400 / 86400, about 0.2708.
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    if (h > 23 || n > 59 || s > 59)
        return false;
    value = (h * 3600 + n * 60 + s) / 86400.0;
    return true;
}

bool ParseDateTime(const QString &text, TDateTime &value)
{
    const QString s = text.trimmed();
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    TDateTime date = 0;
    TDateTime time = 0;
    // Without a blank the text is one part only: a date at midnight, or a time on day 0.
    if (blank < 0)
        return ParseDate(s, value) || ParseTime(s, value);
    // Both parts must parse, and they go into locals first so that a good date with a bad time
    // leaves value alone. ParseTime trims its part, so several blanks in between do no harm.
    if (!ParseDate(s.left(blank), date) || !ParseTime(s.mid(blank + 1), time))
        return false;
    value = date < 0 ? date - time : date + time;
    return true;
}

} // namespace iniFiles

// ---------------------------------------------------------------------------------------------
// TCustomIniFile

const TClassInfo &TCustomIniFile::StaticClassInfo()
{
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid. The second template argument is the parent, the same class as the C++ base.
    static const TClassInfo Info(TClassBuilder<TCustomIniFile, TPersistent>(QStringLiteral("TCustomIniFile")).Take());
    return Info;
}

const TClassInfo &TMemIniFile::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMemIniFile, TCustomIniFile>(QStringLiteral("TMemIniFile")).Take());
    return Info;
}

const TClassInfo &TIniFile::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TIniFile, TCustomIniFile>(QStringLiteral("TIniFile")).Take());
    return Info;
}

TCustomIniFile::TCustomIniFile(const QString &FileName)
    : FFileName(FileName)
{
}

TCustomIniFile::~TCustomIniFile() = default;

int TCustomIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default)
{
    int value = Default;
    // The parsed number counts only when the conversion reports success; otherwise Default itself
    // is returned, whatever the helper left in value. The float, date and time readers follow the
    // same pattern.
    return iniFiles::TextToInteger(ReadString(Section, Ident, QString()), value) ? value : Default;
}

void TCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TCustomIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default)
{
    // The default travels as 1 or 0, so text that is no integer comes back as the caller's own
    // Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString &Section, const QString &Name, double Default)
{
    double value = Default;
    return iniFiles::TextToFloat(ReadString(Section, Name, QString()), value) ? value : Default;
}

void TCustomIniFile::WriteFloat(const QString &Section, const QString &Name, double Value)
{
    WriteString(Section, Name, iniFiles::FloatToText(Value));
}

TDateTime TCustomIniFile::ReadDate(const QString &Section, const QString &Name, TDateTime Default)
{
    TDateTime value = Default;
    return iniFiles::ParseDate(ReadString(Section, Name, QString()), value) ? value : Default;
}

void TCustomIniFile::WriteDate(const QString &Section, const QString &Name, TDateTime Value)
{
    WriteString(Section, Name, iniFiles::DateText(Value));
}

TDateTime TCustomIniFile::ReadDateTime(const QString &Section, const QString &Name, TDateTime Default)
{
    TDateTime value = Default;
    return iniFiles::ParseDateTime(ReadString(Section, Name, QString()), value) ? value : Default;
}

void TCustomIniFile::WriteDateTime(const QString &Section, const QString &Name, TDateTime Value)
{
    // Midnight is judged on the printed time, so a fraction that rounds to zero seconds counts
    // too: 0.000001 of a day is 0.09 seconds and leaves the date alone. ParseDateTime reads such a
    // text back with time 0.
    const bool midnight = iniFiles::TimeText(Value) == QLatin1String("0:00:00");
    WriteString(Section, Name, midnight ? iniFiles::DateText(Value) : iniFiles::DateText(Value) + QLatin1Char(' ') + iniFiles::TimeText(Value));
}

TDateTime TCustomIniFile::ReadTime(const QString &Section, const QString &Name, TDateTime Default)
{
    TDateTime value = Default;
    return iniFiles::ParseTime(ReadString(Section, Name, QString()), value) ? value : Default;
}

void TCustomIniFile::WriteTime(const QString &Section, const QString &Name, TDateTime Value)
{
    WriteString(Section, Name, iniFiles::TimeText(Value));
}

int TCustomIniFile::ReadBinaryStream(const QString &Section, const QString &Name, QIODevice &Value)
{
    const QByteArray hex = ReadString(Section, Name, QString()).toLatin1();
    // Only whole pairs of hexadecimal digits count; the data ends at the first that is not.
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        // For example, 0AFFZ1 yields the bytes 0A and FF and stops at Z1, returning 2. With an odd
        // length the last digit is ignored, so 0AF yields one byte.
        const int byte = hex.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            break;
        bytes.append(char(byte));
    }
    // An empty result does not touch the stream. A short write raises, since the returned count
    // would otherwise promise bytes the stream did not take.
    if (!bytes.isEmpty() && Value.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
    return static_cast<int>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString &Section, const QString &Name, QIODevice &Value)
{
    // Takes everything from the stream's current position to its end, so a caller who has just
    // filled the stream must seek back first.
    WriteString(Section, Name, QString::fromLatin1(Value.readAll().toHex().toUpper()));
}

bool TCustomIniFile::SectionExists(const QString &Section)
{
    TStringList names;
    // Going through the virtual ReadSection gives a store both existence checks without code of
    // its own.
    ReadSection(Section, names);
    return names.Count() > 0;
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    TStringList names;
    ReadSection(Section, names);
    return names.IndexOf(Ident) >= 0;
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const QString &FileName)
    : TCustomIniFile(FileName)
    , FDocument(std::make_unique<iniFiles::IniDocument>())
{
    // The document has to exist before this call, since Rename loads the file into it.
    Rename(FileName, true);
}

TMemIniFile::~TMemIniFile() = default;

QString TMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    const iniFiles::IniEntry *entry = FDocument->FindEntry(Section, Ident);
    // The value is returned as the document holds it, without the unquoting that TIniFile applies.
    return entry != nullptr ? entry->Value : Default;
}

void TMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    FDocument->Write(Section, Ident, Value);
    // Set even when the new value equals the old one; EraseSection and DeleteKey set it only when
    // the document reports a change.
    FModified = true;
}

void TMemIniFile::ReadSection(const QString &Section, TStrings &Strings)
{
    FDocument->ValueLines(Section, Strings, true);
}

void TMemIniFile::ReadSections(TStrings &Strings)
{
    FDocument->SectionNames(Strings);
}

void TMemIniFile::ReadSectionValues(const QString &Section, TStrings &Strings)
{
    FDocument->ValueLines(Section, Strings, false);
}

void TMemIniFile::EraseSection(const QString &Section)
{
    if (FDocument->EraseSection(Section))
        FModified = true;
}

void TMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    if (FDocument->DeleteKey(Section, Ident))
        FModified = true;
}

void TMemIniFile::UpdateFile()
{
    QString error;
    // Saves whether or not FModified is set. The flag is cleared only after success, so after an
    // exception the store still counts as changed and the call can be repeated.
    if (!SaveFileAtomically(FFileName, FDocument->ToBytes(iniFiles::FileForm::Plain), &error))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, error));
    FModified = false;
}

void TMemIniFile::Clear()
{
    FDocument->Clear();
    FModified = true;
}

void TMemIniFile::GetStrings(TStrings &List) const
{
    QStringList lines;
    FDocument->ToLines(lines);
    List.BeginUpdate();
    List.Clear();
    List.AddStrings(lines);
    List.EndUpdate();
}

void TMemIniFile::SetStrings(const TStrings &List)
{
    FDocument->Parse(List.Text());
    FModified = true;
}

void TMemIniFile::Rename(const QString &FileName, bool Reload)
{
    // Without Reload the contents and FModified stay as they are, so the next UpdateFile saves the
    // present store under the new name.
    FFileName = FileName;
    if (!Reload)
        return;
    FDocument->LoadFile(FileName);
    FModified = false;
}

// ---------------------------------------------------------------------------------------------
// TIniFile

TIniFile::TIniFile(const QString &FileName)
    : TCustomIniFile(FileName)
    , FCache(std::make_unique<iniFiles::CachedDocument>())
    , FPending(std::make_unique<iniFiles::PendingChanges>())
{
}

TIniFile::~TIniFile()
{
    // What a settings store cannot write now is lost with it; the file stays whole either way.
    try {
        // An exception leaving a destructor would end the program, hence the catch. Virtual calls
        // made here stop at this class, so an override of UpdateFile in a derived class would not
        // run.
        UpdateFile();
    } catch (const std::exception &) {
    }
}

const iniFiles::IniDocument &TIniFile::Load(bool *Readable) const
{
    // Readers in this class use the returned document within their own call and keep no reference
    // to it, since a later read or change may alter it.
    return FPending->View(*FCache, FFileName, Readable);
}

void TIniFile::Change(const iniFiles::DocumentEdit &Edit)
{
    // An edit is a function on a document, so one form serves both ways: applied to the file now,
    // or added to the held changes.
    const bool done = FHoldWrites ? FPending->Add(*FCache, FFileName, Edit)
                                  : FCache->Change(FFileName, Edit, iniFiles::FileForm::Plain);
    if (!done)
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    const iniFiles::IniEntry *entry = Load().FindEntry(Section, Ident);
    return entry != nullptr ? iniFiles::IniDocument::Unquoted(entry->Value) : Default;
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    // The strings are captured by value because a held edit can outlive this call and the caller's
    // arguments.
    Change([Section, Ident, Value](iniFiles::IniDocument &Document) {
        Document.Write(Section, Ident, Value);
        return true;
    });
}

void TIniFile::ReadSection(const QString &Section, TStrings &Strings)
{
    Load().ValueLines(Section, Strings, true);
}

void TIniFile::ReadSections(TStrings &Strings)
{
    Load().SectionNames(Strings);
}

void TIniFile::ReadSectionValues(const QString &Section, TStrings &Strings)
{
    Load().ValueLines(Section, Strings, false, true);
}

void TIniFile::EraseSection(const QString &Section)
{
    // Hands on the document's answer whether anything was erased, where the edit in WriteString
    // reports true regardless.
    Change([Section](iniFiles::IniDocument &Document) { return Document.EraseSection(Section); });
}

void TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    Change([Section, Ident](iniFiles::IniDocument &Document) { return Document.DeleteKey(Section, Ident); });
}

void TIniFile::UpdateFile()
{
    if (!FPending->Flush(*FCache, FFileName))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
}

void TIniFile::SetHoldWrites(bool Value)
{
    // Flushing comes before the flag changes. Switching first would, if the flush raised, leave
    // old changes held while new ones went straight to the file.
    if (!Value)
        UpdateFile();
    FHoldWrites = Value;
}
