#include "Registry.h"

#include "Exceptions.h"
#include "IniDocument.h"
#include "SysPaths.h"

#include <QDir>
#include <QFileInfo>

namespace registryMap {

QStringList SplitKey(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A key name as a file or folder name.
QString FileComponent(const QString &name)
{
    if (name == QLatin1String("."))
        return QStringLiteral("%2E");
    if (name == QLatin1String(".."))
        return QStringLiteral("%2E%2E");
    QString result;
    for (const QChar c : name) {
        if (c == QLatin1Char('%'))
            result += QLatin1String("%25");
        else if (c == QLatin1Char('/'))
            result += QLatin1String("%2F");
        else if (c.unicode() == 0)
            result += QLatin1String("%00");
        else
            result += c;
    }
    return result;
}

QString KeyNameOfFile(const QString &fileName)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fileName.toUtf8()));
}

// The entry of the folder named like the key (without regard to case), as it is on disk, or
// the name as given when there is none yet.
QString Child(const QString &folder, const QString &keyName, const QString &suffix)
{
    const QString wanted = FileComponent(keyName) + suffix;
    const QDir dir(folder);
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &entry : entries)
            if (QString::compare(entry, wanted, Qt::CaseInsensitive) == 0)
                return folder + entry;
    }
    return folder + wanted;
}

struct Location
{
    bool Valid = false;
    QString ValuesFile;   // the file holding this key's section; empty for "\Software" itself
    QString Section;
    QString OwnFile;      // the file holding the sections of this key's subkeys
    QString OwnFolder;    // the folder of the files of deeper subkeys
    bool IsSoftware = false;
};

Location Locate(HKEY root, const QStringList &path)
{
    Location location;
    const QString rootFolder = TRegistry::RootFolder(root);
    if (rootFolder.isEmpty() || path.isEmpty() || QString::compare(path.first(), QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return location;
    location.Valid = true;
    const QString softwareFile = Child(rootFolder, QStringLiteral("Software"), QStringLiteral(".ini"));
    if (path.size() == 1) {
        location.IsSoftware = true;
        location.OwnFile = softwareFile;
        location.OwnFolder = rootFolder;
        return location;
    }
    // Walk the folders of the ancestors below "Software".
    QString parentFolder = rootFolder; // folder that holds file(parent)
    for (qsizetype i = 1; i < path.size() - 1; ++i)
        parentFolder = Child(parentFolder, path.at(i), QString()) + QLatin1Char('/');
    location.Section = path.last();
    if (path.size() == 2) {
        location.ValuesFile = softwareFile;
        location.OwnFile = Child(rootFolder, path.last(), QStringLiteral(".ini"));
        location.OwnFolder = Child(rootFolder, path.last(), QString()) + QLatin1Char('/');
        return location;
    }
    // parentFolder is now <root>/c1/.../c(n-1)/ ; file(parent) sits beside it.
    const QString grandFolder = QFileInfo(parentFolder.chopped(1)).path() + QLatin1Char('/');
    location.ValuesFile = Child(grandFolder, path.at(path.size() - 2), QStringLiteral(".ini"));
    location.OwnFile = Child(parentFolder, path.last(), QStringLiteral(".ini"));
    location.OwnFolder = Child(parentFolder, path.last(), QString()) + QLatin1Char('/');
    return location;
}

bool NeedsQuoting(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value != value.trimmed() || value.startsWith(QLatin1Char('"')))
        return true;
    for (const QChar c : value)
        if (c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() == 0)
            return true;
    return false;
}

QString EncodeValue(const QString &value)
{
    if (!NeedsQuoting(value))
        return value;
    QString result = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': result += QLatin1String("\\\\"); break;
        case '"': result += QLatin1String("\\\""); break;
        case '\r': result += QLatin1String("\\r"); break;
        case '\n': result += QLatin1String("\\n"); break;
        case '\t': result += QLatin1String("\\t"); break;
        case 0: result += QLatin1String("\\0"); break;
        default: result += c; break;
        }
    }
    return result + QLatin1Char('"');
}

QString DecodeValue(const QString &raw)
{
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return raw;
    QString result;
    const qsizetype end = raw.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= end) {
            result += c;
            continue;
        }
        const QChar next = raw.at(++i);
        switch (next.unicode()) {
        case 'r': result += QLatin1Char('\r'); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case '0': result += QChar(0); break;
        default: result += next; break;
        }
    }
    return result;
}

bool SaveDocument(const QString &fileName, const iniFiles::IniDocument &document)
{
    if (!QDir().mkpath(QFileInfo(fileName).path()))
        return false;
    return SaveFileAtomically(fileName, document.ToBytes());
}

bool KeyExists(const Location &location)
{
    if (!location.Valid)
        return false;
    if (location.IsSoftware)
        return true;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    return document.FindSection(location.Section) != nullptr || QFileInfo(location.OwnFile).isFile()
        || QFileInfo(location.OwnFolder).isDir();
}

[[noreturn]] void RaiseSetFailed(const QString &name)
{
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

} // namespace registryMap

// ---------------------------------------------------------------------------------------------
// TRegistry

TRegistry::TRegistry(unsigned AAccess)
    : FAccess(AAccess)
{
}

TRegistry::~TRegistry() = default;

QString TRegistry::RootFolder(HKEY Root)
{
    if (Root == HKEY_CURRENT_USER)
        return UserConfigFolder();
    if (Root == HKEY_LOCAL_MACHINE)
        return MachineConfigFolder();
    return QString();
}

void TRegistry::SetRootKey(HKEY Value)
{
    CloseKey();
    FRootKey = Value;
}

QString TRegistry::FullPath(const QString &Key) const
{
    if (Key.startsWith(QLatin1Char('\\')) || !FOpen)
        return registryMap::SplitKey(Key).join(QLatin1Char('\\'));
    return (registryMap::SplitKey(FCurrentPath) + registryMap::SplitKey(Key)).join(QLatin1Char('\\'));
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    const QString path = FullPath(Key);
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(path));
    if (!location.Valid)
        return false;
    if (!registryMap::KeyExists(location) && !(CanCreate && CreateKey(QLatin1Char('\\') + path)))
        return false;
    FCurrentPath = path;
    FOpen = true;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &Key)
{
    FAccess = KEY_READ;
    return OpenKey(Key, false);
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FOpen = false;
}

bool TRegistry::CreateKey(const QString &Key)
{
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FullPath(Key)));
    if (!location.Valid)
        return false;
    if (registryMap::KeyExists(location))
        return true;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    document.EnsureSection(location.Section);
    return registryMap::SaveDocument(location.ValuesFile, document);
}

bool TRegistry::DeleteKey(const QString &Key)
{
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FullPath(Key)));
    if (!location.Valid || location.IsSoftware || !registryMap::KeyExists(location))
        return false;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    bool ok = true;
    if (document.EraseSection(location.Section))
        ok = registryMap::SaveDocument(location.ValuesFile, document);
    if (QFileInfo(location.OwnFile).isFile())
        ok = QFile::remove(location.OwnFile) && ok;
    if (QFileInfo(location.OwnFolder).isDir())
        ok = QDir(location.OwnFolder).removeRecursively() && ok;
    return ok;
}

bool TRegistry::KeyExists(const QString &Key) const
{
    return registryMap::KeyExists(registryMap::Locate(FRootKey, registryMap::SplitKey(FullPath(Key))));
}

bool TRegistry::ValueExists(const QString &Name) const
{
    if (!FOpen)
        return false;
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FCurrentPath));
    if (location.ValuesFile.isEmpty())
        return false;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    return document.FindEntry(location.Section, Name) != nullptr;
}

bool TRegistry::DeleteValue(const QString &Name)
{
    if (!FOpen || !CanWrite())
        return false;
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FCurrentPath));
    if (location.ValuesFile.isEmpty())
        return false;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    return document.DeleteKey(location.Section, Name) && registryMap::SaveDocument(location.ValuesFile, document);
}

void TRegistry::GetValueNames(TStrings &Strings) const
{
    Strings.Clear();
    if (!FOpen)
        return;
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FCurrentPath));
    if (location.ValuesFile.isEmpty())
        return;
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    document.ValueLines(location.Section, Strings, true);
}

void TRegistry::GetKeyNames(TStrings &Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FOpen ? FCurrentPath : QString()));
    if (location.Valid) {
        TStringList names;
        iniFiles::IniDocument document;
        document.LoadFile(location.OwnFile);
        document.SectionNames(names);
        const QDir folder(location.OwnFolder);
        const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (entry.isFile() && entry.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0) {
                if (!location.IsSoftware || entry.completeBaseName().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
                    names.Add(registryMap::KeyNameOfFile(entry.completeBaseName()));
            } else if (entry.isDir() && !location.IsSoftware) {
                names.Add(registryMap::KeyNameOfFile(entry.fileName()));
            }
        }
        for (int i = 0; i < names.Count(); ++i)
            if (Strings.IndexOf(names[i]) < 0)
                Strings.Add(names[i]);
    }
    Strings.EndUpdate();
}

bool TRegistry::HasSubKeys() const
{
    TStringList names;
    GetKeyNames(names);
    return names.Count() > 0;
}

QString TRegistry::ReadString(const QString &Name) const
{
    if (!FOpen)
        return QString();
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FCurrentPath));
    if (location.ValuesFile.isEmpty())
        return QString();
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    const iniFiles::IniEntry *entry = document.FindEntry(location.Section, Name);
    return entry != nullptr ? registryMap::DecodeValue(entry->Value) : QString();
}

int TRegistry::ReadInteger(const QString &Name) const
{
    return ReadTyped<int>(Name, iniFiles::TextToInteger);
}

double TRegistry::ReadFloat(const QString &Name) const
{
    return ReadTyped<double>(Name, iniFiles::TextToFloat);
}

template <typename T>
T TRegistry::ReadTyped(const QString &Name, bool (*Parse)(const QString &, T &)) const
{
    if (!ValueExists(Name))
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(Name));
    T value{};
    if (!Parse(ReadString(Name), value))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return value;
}

void TRegistry::WriteString(const QString &Name, const QString &Value)
{
    if (!FOpen || !CanWrite())
        registryMap::RaiseSetFailed(Name);
    const registryMap::Location location = registryMap::Locate(FRootKey, registryMap::SplitKey(FCurrentPath));
    if (location.ValuesFile.isEmpty())
        registryMap::RaiseSetFailed(Name);
    iniFiles::IniDocument document;
    document.LoadFile(location.ValuesFile);
    document.Write(location.Section, Name, registryMap::EncodeValue(Value));
    if (!registryMap::SaveDocument(location.ValuesFile, document))
        registryMap::RaiseSetFailed(Name);
}

void TRegistry::WriteInteger(const QString &Name, int Value)
{
    WriteString(Name, QString::number(Value));
}

void TRegistry::WriteFloat(const QString &Name, double Value)
{
    WriteString(Name, iniFiles::FloatToText(Value));
}

// ---------------------------------------------------------------------------------------------
// TRegistryIniFile

TRegistryIniFile::TRegistryIniFile(const QString &FileName, unsigned AAccess)
    : TCustomIniFile(FileName)
    , FRegistry(AAccess)
{
    FRegistry.SetRootKey(HKEY_CURRENT_USER);
}

TRegistryIniFile::~TRegistryIniFile() = default;

bool TRegistryIniFile::OpenSection(const QString &Section, bool CanCreate)
{
    FRegistry.CloseKey();
    return FRegistry.OpenKey(QLatin1Char('\\') + FFileName + QLatin1Char('\\') + Section, CanCreate);
}

QString TRegistryIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    if (!OpenSection(Section, false) || !FRegistry.ValueExists(Ident))
        return Default;
    return FRegistry.ReadString(Ident);
}

void TRegistryIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    if (!OpenSection(Section, true))
        registryMap::RaiseSetFailed(Ident);
    FRegistry.WriteString(Ident, Value);
}

void TRegistryIniFile::ReadSection(const QString &Section, TStrings &Strings)
{
    if (OpenSection(Section, false))
        FRegistry.GetValueNames(Strings);
    else
        Strings.Clear();
}

void TRegistryIniFile::ReadSections(TStrings &Strings)
{
    FRegistry.CloseKey();
    if (FRegistry.OpenKey(QLatin1Char('\\') + FFileName, false))
        FRegistry.GetKeyNames(Strings);
    else
        Strings.Clear();
}

void TRegistryIniFile::ReadSectionValues(const QString &Section, TStrings &Strings)
{
    TStringList names;
    ReadSection(Section, names);
    Strings.BeginUpdate();
    Strings.Clear();
    for (int i = 0; i < names.Count(); ++i)
        Strings.Add(names[i] + QLatin1Char('=') + FRegistry.ReadString(names[i]));
    Strings.EndUpdate();
}

void TRegistryIniFile::EraseSection(const QString &Section)
{
    FRegistry.CloseKey();
    FRegistry.DeleteKey(QLatin1Char('\\') + FFileName + QLatin1Char('\\') + Section);
}

void TRegistryIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    if (OpenSection(Section, false))
        FRegistry.DeleteValue(Ident);
}

void TRegistryIniFile::UpdateFile()
{
}

std::unique_ptr<TCustomIniFile> OpenIniStore(const QString &Name)
{
    if (Name.startsWith(QLatin1String("\\Software\\")))
        return std::make_unique<TRegistryIniFile>(Name);
    return std::make_unique<TIniFile>(Name);
}
