/*
 * Stands in for the registry with ini files: a key path is mapped to files and a section, and
 * values are read and changed as entries of that section. TRegistry turns a key name into a full
 * path, has StoreCache locate it and keeps the resulting Location as the current one, which the
 * value methods then use without resolving again. Reads go through StoreCache::Load and edits
 * through StoreCache::Change, which writes at once or, while writes are held, queues the edit
 * until Flush. TRegistryIniFile puts the ini-file interface on top by opening a subkey for each
 * section it is asked about, and flushes its held writes in UpdateFile or its destructor.
 */
#include "Registry.h"

#include "Exceptions.h"
#include "IniDocument.h"
#include "SysPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace registryMap {

// Empty parts are dropped, so leading, trailing and doubled backslashes make no difference:
// "\Software\\A\" gives "Software", "A". An empty path gives an empty list, which LocateOnDisk
// turns into an invalid location.
QStringList SplitKey(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// A key name as a file or folder name.
QString FileComponent(const QString &name)
{
    // Left as they are, these two names would lead to the folder itself or to its parent.
    if (name == QLatin1String("."))
        return QStringLiteral("%2E");
    if (name == QLatin1String(".."))
        return QStringLiteral("%2E%2E");
    QString result;
    for (const QChar c : name) {
        // The percent sign is escaped too, or a key name that contains "%2F" would come back from
        // KeyNameOfFile as "/". For example "50%/a" becomes "50%25%2Fa" and decodes to "50%/a"
        // again.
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

// The inverse of FileComponent. It decodes UTF-8 bytes, so characters outside ASCII, which
// FileComponent leaves alone, come through unchanged.
QString KeyNameOfFile(const QString &fileName)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(fileName.toUtf8()));
}

struct Location
{
    // False for a root without a folder and for a path that does not begin with "Software"; the
    // other fields are then still at their defaults.
    bool Valid = false;
    QString ValuesFile;   // the file holding this key's section; empty for "\Software" itself
    QString Section;
    QString OwnFile;      // the file holding the sections of this key's subkeys
    QString OwnFolder;    // the folder of the files of deeper subkeys
    // Set for "\Software" itself, which has no section: it counts as existing without a look at
    // the disk, cannot be deleted and holds no values.
    bool IsSoftware = false;
};

using FolderStamps = QList<QPair<QString, iniFiles::FileStamp>>;

// What a registry object learned from the disk: the files its keys map to, the folders it
// looked into and the parsed files. Each is used again only while the folders or the file keep
// the stamps they had, so a change made by another store or process is seen at the next access.
class StoreCache
{
public:
    Location Locate(HKEY root, const QStringList &path);
    // Present: the key's section in its parent's file, or a file or folder of its own.
    bool KeyExists(const Location &location);
    const iniFiles::IniDocument &Load(const QString &fileName, bool *Readable = nullptr);
    // Edits the file's document and writes it, creating its folder, when Edit says it changed;
    // while writes are held, the change waits for Flush. False when the file could not be read
    // or written. Edit may be run again on a later state of the file, so it holds its values.
    bool Change(const QString &fileName, const iniFiles::PendingChanges::Edit &Edit);
    // Writes every held change, each file in one replacement. False when one could not be.
    bool Flush();

    // Switching this off writes nothing by itself: edits already queued in FPending stay there
    // until Flush, and Load goes on showing them.
    bool HoldWrites = false;

    // Where the open key lives, as resolved when it was opened: the values of one open key are
    // read without looking at its folders again.
    Location Current;

private:
    // Both functions add to consulted each folder they look into, with its stamp; Locate stores
    // that list to tell later whether the result still holds.
    Location LocateOnDisk(HKEY root, const QStringList &path, FolderStamps &consulted);
    QString Child(const QString &folder, const QString &keyName, const QString &suffix, FolderStamps &consulted);

    // The entry names of one folder. The stamp is taken before the listing is read, so a change in
    // between leaves an outdated stamp and leads to a new listing rather than to a stale one being
    // kept.
    struct Listing
    {
        iniFiles::FileStamp Stamp;
        QStringList Entries;
    };
    struct Located
    {
        Location Where;
        FolderStamps Folders; // the folders whose entries the names rest on
    };
    // Keyed by the folder's path with its trailing "/".
    QHash<QString, Listing> FListings;
    // Keyed by root folder and key path as the caller spelled it, so two spellings of one key have
    // an entry each, both leading to the same files.
    QHash<QString, Located> FLocations;
    // Node-based: a document handed out stays where it is while others are added.
    std::unordered_map<QString, iniFiles::CachedDocument> FDocuments;
    // Edits waiting for Flush, by file. As long as a file has an entry here, Load answers from the
    // pending view of it.
    std::unordered_map<QString, iniFiles::PendingChanges> FPending;
};

// Answers from FLocations while each folder consulted at the time still has its stamp, and
// otherwise resolves the path again and replaces the entry. The root folder is part of the lookup
// key, which keeps the same path under two roots apart.
Location StoreCache::Locate(HKEY root, const QStringList &path)
{
    const QString rootFolder = TRegistry::RootFolder(root);
    const QString key = rootFolder + QLatin1Char('\\') + path.join(QLatin1Char('\\'));
    const auto found = FLocations.constFind(key);
    // An invalid path consulted no folder. Its empty list passes this test, so the invalid answer
    // is reused as well.
    if (found != FLocations.cend()
        && std::all_of(found->Folders.cbegin(), found->Folders.cend(),
                       [](const auto &folder) { return iniFiles::FileStamp::Of(folder.first) == folder.second; }))
        return found->Where;
    Located located;
    located.Where = LocateOnDisk(root, path, located.Folders);
    FLocations.insert(key, located);
    return located.Where;
}

// The entry of the folder named like the key (without regard to case), as it is on disk, or
// the name as given when there is none yet. A folder is listed again only when its stamp
// changed, which adding, removing or renaming an entry does.
QString StoreCache::Child(const QString &folder, const QString &keyName, const QString &suffix, FolderStamps &consulted)
{
    const QString wanted = FileComponent(keyName) + suffix;
    const auto known = std::find_if(consulted.cbegin(), consulted.cend(), [&](const auto &f) { return f.first == folder; });
    // One walk may ask about the same folder several times. Reusing the stamp from the first time
    // makes all names of one location rest on a single recorded state of that folder.
    const iniFiles::FileStamp stamp = known != consulted.cend() ? known->second : iniFiles::FileStamp::Of(folder);
    if (known == consulted.cend())
        consulted.append({folder, stamp});
    auto listing = FListings.find(folder);
    if (listing == FListings.end() || !(listing->Stamp == stamp)) {
        // Hidden entries are included because a key name may begin with a dot. A folder that does
        // not exist yet counts as empty, and the name is then used as given.
        const QDir dir(folder);
        listing = FListings.insert(folder, Listing{stamp, dir.exists() ? dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) : QStringList()});
    }
    // The suffix takes part in the comparison, so "connections.INI" on disk is found for the key
    // "Connections". The result is a plain concatenation, so folder has to end in "/".
    for (const QString &entry : std::as_const(listing->Entries))
        if (QString::compare(entry, wanted, Qt::CaseInsensitive) == 0)
            return folder + entry;
    return folder + wanted;
}

// Resolves a path to its files without creating anything. For "\Software\V\A\B" the loop ends with
// parentFolder at <root>/V/A/, so the values are section [B] of <root>/V/A.ini, and the key's own
// file and folder are <root>/V/A/B.ini and <root>/V/A/B/.
Location StoreCache::LocateOnDisk(HKEY root, const QStringList &path, FolderStamps &consulted)
{
    Location location;
    const QString rootFolder = TRegistry::RootFolder(root);
    if (rootFolder.isEmpty() || path.isEmpty() || QString::compare(path.first(), QLatin1String("Software"), Qt::CaseInsensitive) != 0)
        return location;
    location.Valid = true;
    const QString softwareFile = Child(rootFolder, QStringLiteral("Software"), QStringLiteral(".ini"), consulted);
    if (path.size() == 1) {
        // ValuesFile and Section stay empty here, which is how the value methods recognise that
        // this key has no values. The own folder is the root folder, because the files of the keys
        // directly below lie beside Software.ini.
        location.IsSoftware = true;
        location.OwnFile = softwareFile;
        location.OwnFolder = rootFolder;
        return location;
    }
    // Walk the folders of the ancestors below "Software".
    QString parentFolder = rootFolder; // folder that holds file(parent)
    // Starts after "Software" and stops before the last name, so it does not run at all for a path
    // of two names, where parentFolder remains the root folder.
    for (qsizetype i = 1; i < path.size() - 1; ++i)
        parentFolder = Child(parentFolder, path.at(i), QString(), consulted) + QLatin1Char('/');
    location.Section = path.last();
    if (path.size() == 2) {
        location.ValuesFile = softwareFile;
        location.OwnFile = Child(rootFolder, path.last(), QStringLiteral(".ini"), consulted);
        location.OwnFolder = Child(rootFolder, path.last(), QString(), consulted) + QLatin1Char('/');
        return location;
    }
    // parentFolder is now <root>/c1/.../c(n-1)/ ; file(parent) sits beside it.
    const QString grandFolder = QFileInfo(parentFolder.chopped(1)).path() + QLatin1Char('/');
    location.ValuesFile = Child(grandFolder, path.at(path.size() - 2), QStringLiteral(".ini"), consulted);
    location.OwnFile = Child(parentFolder, path.last(), QStringLiteral(".ini"), consulted);
    location.OwnFolder = Child(parentFolder, path.last(), QString(), consulted) + QLatin1Char('/');
    return location;
}

bool NeedsQuoting(const QString &value)
{
    if (value.isEmpty())
        return false;
    // A leading quote forces quoting even if nothing else does: written plainly, the text "a" with
    // its quotes would be read back by DecodeValue as a without them.
    if (value != value.trimmed() || value.startsWith(QLatin1Char('"')))
        return true;
    for (const QChar c : value)
        if (c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() == 0)
            return true;
    return false;
}

// Writes the form DecodeValue reverses. C:\x becomes "C:\\x" in quotes, while an ordinary text, or
// an empty one, is written unchanged.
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

// Undoes EncodeValue. Text that does not both begin and end with a quote is returned untouched, so
// plain values and a lone quote character survive.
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
        // The default branch covers the escaped backslash and quote, and lets an unknown escape
        // stand for its second character.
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

bool StoreCache::KeyExists(const Location &location)
{
    if (!location.Valid)
        return false;
    if (location.IsSoftware)
        return true;
    // The section alone is not enough: creating "\Software\V\A" writes [A] to V.ini but no [V] to
    // Software.ini, and V then exists through its file. The section is looked up through Load, so
    // a key whose creation is still held is found too.
    return Load(location.ValuesFile).FindSection(location.Section) != nullptr || QFileInfo(location.OwnFile).isFile()
        || QFileInfo(location.OwnFolder).isDir();
}

const iniFiles::IniDocument &StoreCache::Load(const QString &fileName, bool *Readable)
{
    const auto pending = FPending.find(fileName);
    if (pending != FPending.end())
        return pending->second.View(FDocuments[fileName], fileName, Readable);
    return FDocuments[fileName].Load(fileName, Readable);
}

bool StoreCache::Change(const QString &fileName, const iniFiles::PendingChanges::Edit &Edit)
{
    if (HoldWrites)
        return FPending[fileName].Add(FDocuments[fileName], fileName, Edit);
    // The keys' files are the program's settings: marked like every settings store's.
    return FDocuments[fileName].Change(fileName, Edit, iniFiles::FileForm::Marked, true);
}

bool StoreCache::Flush()
{
    bool ok = true;
    // Flush stands before "&& ok" so that one failed file does not keep the remaining ones from
    // being written.
    for (auto &[fileName, pending] : FPending)
        ok = pending.Flush(FDocuments[fileName], fileName, true) && ok;
    // Entries that still hold edits after a failure stay for the next Flush. Removal waits until
    // the loop is over because erasing inside it would invalidate its iterator.
    std::erase_if(FPending, [](const auto &entry) { return entry.second.Empty(); });
    return ok;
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
    , FCache(std::make_unique<registryMap::StoreCache>())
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
    // The current path and location belong to the former root and would mean another key under the
    // new one.
    CloseKey();
    FRootKey = Value;
}

// Returns the path without a leading backslash. With "Software\V" open, "A" gives "Software\V\A",
// while "\Software\W" gives "Software\W".
QString TRegistry::FullPath(const QString &Key) const
{
    if (Key.startsWith(QLatin1Char('\\')) || !FOpen)
        return registryMap::SplitKey(Key).join(QLatin1Char('\\'));
    return (registryMap::SplitKey(FCurrentPath) + registryMap::SplitKey(Key)).join(QLatin1Char('\\'));
}

registryMap::Location TRegistry::Locate(const QString &Path) const
{
    return FCache->Locate(FRootKey, registryMap::SplitKey(Path));
}

// The open key is replaced only at the end, so a failed call leaves the previously open key in
// place; a caller that does not want that closes it first, as OpenSection does.
bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    const QString path = FullPath(Key);
    const registryMap::Location location = Locate(path);
    if (!location.Valid)
        return false;
    // The path is complete already. Without the backslash in front, CreateKey would append it to
    // the key that is open now.
    if (!FCache->KeyExists(location) && !(CanCreate && CreateKey(QLatin1Char('\\') + path)))
        return false;
    FCurrentPath = path;
    FOpen = true;
    FCache->Current = location;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &Key)
{
    // The reduced access outlasts this key: writes through this object raise, and DeleteValue
    // returns false, until SetAccess grants KEY_SET_VALUE again.
    FAccess = KEY_READ;
    return OpenKey(Key, false);
}

// Held edits are not touched: closing a key neither writes nor drops them.
void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FOpen = false;
    FCache->Current = registryMap::Location();
}

bool TRegistry::CreateKey(const QString &Key)
{
    const registryMap::Location location = Locate(FullPath(Key));
    if (!location.Valid)
        return false;
    if (FCache->KeyExists(location))
        return true;
    // Adds just the key's own section. Ancestors need no sections, as KeyExists recognises them by
    // their files and folders.
    return FCache->Change(location.ValuesFile, [section = location.Section](iniFiles::IniDocument &document) {
        document.EnsureSection(section);
        return true;
    });
}

bool TRegistry::DeleteKey(const QString &Key)
{
    const registryMap::Location location = Locate(FullPath(Key));
    if (!location.Valid || location.IsSoftware || !FCache->KeyExists(location))
        return false;
    // A key that exists merely as a file or folder has no section to erase; the result of
    // EraseSection tells Change whether there is anything to write.
    bool ok = FCache->Change(location.ValuesFile, [section = location.Section](iniFiles::IniDocument &document) {
        return document.EraseSection(section);
    });
    // As in Flush, each removal is tried even if an earlier step failed, and the result is true
    // when all of them succeeded.
    if (QFileInfo(location.OwnFile).isFile())
        ok = QFile::remove(location.OwnFile) && ok;
    if (QFileInfo(location.OwnFolder).isDir())
        ok = QDir(location.OwnFolder).removeRecursively() && ok;
    return ok;
}

bool TRegistry::KeyExists(const QString &Key) const
{
    return FCache->KeyExists(Locate(FullPath(Key)));
}

// Tells a missing value from an empty one, which ReadString returns alike.
bool TRegistry::ValueExists(const QString &Name) const
{
    if (!FOpen)
        return false;
    const registryMap::Location &location = FCache->Current;
    if (location.ValuesFile.isEmpty())
        return false;
    return FCache->Load(location.ValuesFile).FindEntry(location.Section, Name) != nullptr;
}

bool TRegistry::DeleteValue(const QString &Name)
{
    if (!FOpen || !CanWrite())
        return false;
    const registryMap::Location &location = FCache->Current;
    if (location.ValuesFile.isEmpty())
        return false;
    // Checked beforehand so that a missing value gives false and no edit is made or queued for it.
    if (FCache->Load(location.ValuesFile).FindEntry(location.Section, Name) == nullptr)
        return false;
    return FCache->Change(location.ValuesFile, [section = location.Section, Name](iniFiles::IniDocument &document) {
        return document.DeleteKey(section, Name);
    });
}

void TRegistry::GetValueNames(TStrings &Strings) const
{
    // Cleared before the checks, so the caller gets an empty list when no key is open or the key
    // has no values.
    Strings.Clear();
    if (!FOpen)
        return;
    const registryMap::Location &location = FCache->Current;
    if (location.ValuesFile.isEmpty())
        return;
    FCache->Load(location.ValuesFile).ValueLines(location.Section, Strings, true);
}

// Merges the sections of the key's own file with the files and folders in its own folder. The path
// is located anew instead of using the location from OpenKey, because files for subkeys may have
// appeared since. With no key open the path is empty and so is the result.
void TRegistry::GetKeyNames(TStrings &Strings) const
{
    Strings.BeginUpdate();
    Strings.Clear();
    const registryMap::Location location = Locate(FOpen ? FCurrentPath : QString());
    if (location.Valid) {
        TStringList names;
        // Section names are key names as they stand; the names taken from the disk below have to
        // be decoded first.
        FCache->Load(location.OwnFile).SectionNames(names);
        const QDir folder(location.OwnFolder);
        const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo &entry : entries) {
            // completeBaseName cuts off just the last suffix, so "a.b.ini" is the key "a.b".
            if (entry.isFile() && entry.suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0) {
                // In the root folder Software.ini belongs to the key being listed and is not one
                // of its subkeys. Folders there are passed over as well.
                if (!location.IsSoftware || entry.completeBaseName().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
                    names.Add(registryMap::KeyNameOfFile(entry.completeBaseName()));
            } else if (entry.isDir() && !location.IsSoftware) {
                names.Add(registryMap::KeyNameOfFile(entry.fileName()));
            }
        }
        // A subkey can turn up three times, as a section, a file and a folder; it is listed once.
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
    const registryMap::Location &location = FCache->Current;
    if (location.ValuesFile.isEmpty())
        return QString();
    const iniFiles::IniEntry *entry = FCache->Load(location.ValuesFile).FindEntry(location.Section, Name);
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

// Existence is tested first because ReadString gives an empty text for a missing value, which
// would then be reported as a wrong type. With no key open the first exception is raised too.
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
    const registryMap::Location &location = FCache->Current;
    if (location.ValuesFile.isEmpty())
        registryMap::RaiseSetFailed(Name);
    // The value is encoded once, here, and captured as a copy, so a held edit does not depend on
    // the caller's strings. While writes are held, a failure to write the file shows in
    // FlushWrites and not here.
    const bool saved = FCache->Change(location.ValuesFile, [section = location.Section, Name,
                                                            value = registryMap::EncodeValue(Value)](iniFiles::IniDocument &document) {
        document.Write(section, Name, value);
        return true;
    });
    if (!saved)
        registryMap::RaiseSetFailed(Name);
}

void TRegistry::SetHoldWrites(bool Value)
{
    FCache->HoldWrites = Value;
}

bool TRegistry::FlushWrites()
{
    return FCache->Flush();
}

QString TRegistry::FileOfKey(const QString &Key) const
{
    // The name is given whether or not the file exists, and is empty for a path that maps to no
    // key.
    return Locate(FullPath(Key)).OwnFile;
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
    FRegistry.SetHoldWrites(true);
}

TRegistryIniFile::~TRegistryIniFile()
{
    // What cannot be written now is lost with the store; the files stay whole either way.
    try {
        // An exception leaving a destructor would end the program, so the one UpdateFile raises
        // stops here. A caller that needs to know about the failure calls UpdateFile itself
        // beforehand.
        UpdateFile();
    } catch (const std::exception &) {
    }
}

QString TRegistryIniFile::DiskFileName() const
{
    // FFileName may begin with a backslash already; the doubled one disappears in SplitKey.
    return FRegistry.FileOfKey(QLatin1Char('\\') + FFileName);
}

// Closing first means that after a failure no key is open, so a later read cannot answer from the
// section used before. A backslash inside Section leads to a deeper key.
bool TRegistryIniFile::OpenSection(const QString &Section, bool CanCreate)
{
    FRegistry.CloseKey();
    return FRegistry.OpenKey(QLatin1Char('\\') + FFileName + QLatin1Char('\\') + Section, CanCreate);
}

QString TRegistryIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    // The default stands in for a missing section or value; a value that exists but is empty is
    // returned as empty.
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
    // Relies on ReadSection having left the section's key open. If it could not be opened, names
    // is empty and nothing is read.
    for (int i = 0; i < names.Count(); ++i)
        Strings.Add(names[i] + QLatin1Char('=') + FRegistry.ReadString(names[i]));
    Strings.EndUpdate();
}

void TRegistryIniFile::EraseSection(const QString &Section)
{
    // Closed first so that the key about to be deleted does not remain the open one.
    FRegistry.CloseKey();
    FRegistry.DeleteKey(QLatin1Char('\\') + FFileName + QLatin1Char('\\') + Section);
}

void TRegistryIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    // Opened without CanCreate, so deleting from a section that does not exist does not bring it
    // into being.
    if (OpenSection(Section, false))
        FRegistry.DeleteValue(Ident);
}

void TRegistryIniFile::UpdateFile()
{
    // What could not be written stays held, so a later call tries it again.
    if (!FRegistry.FlushWrites())
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(DiskFileName()));
}

std::unique_ptr<TCustomIniFile> OpenIniStore(const QString &Name)
{
    // Key names compare without regard to case, "Software" too.
    if (Name.startsWith(QLatin1String("\\Software\\"), Qt::CaseInsensitive))
        return std::make_unique<TRegistryIniFile>(Name);
    auto store = std::make_unique<TIniFile>(Name);
    store->SetHoldWrites(true);
    return store;
}
