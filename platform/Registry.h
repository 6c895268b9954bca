#pragma once
// The platform's registry, stood in for by ini files, and the settings-store helper that opens a
// registry key or an ini file by name.
//
// Mapping of keys to files (one rule for every caller):
//   * A root key is a folder: HKEY_CURRENT_USER the user's configuration folder
//     (UserConfigFolder: $XDG_CONFIG_HOME or ~/.config), HKEY_LOCAL_MACHINE the machine's
//     (MachineConfigFolder: first of $XDG_CONFIG_DIRS or /etc/xdg). Other roots have no keys.
//   * Only keys below "Software" exist. Key names compare without regard to case.
//   * The values of a key P\N are the entries of section [N] of the file of its parent P:
//       file(\Software\V\K1\...\Km) = <root>/V/K1/.../Km.ini   (m >= 0)
//       file(\Software)             = <root>/Software.ini
//     so "\Software\Quorvi Works\Connections" is section [Connections] of
//     "<root>/Quorvi Works.ini", "\Software\Quorvi Works\Resources" section [Resources] of the
//     same file, and a TRegistryIniFile on "\Software\Quorvi Works" reads and writes that file
//     as ordinary ini sections. A key's subkeys are the sections of its own file and the files
//     and folders of its folder <root>/V/K1/.../Km/.
//   * Values are text. A value that an ini line cannot hold as it is (line breaks, a backslash,
//     blanks at either end, a leading quote) is written in double quotes with backslash escapes
//     (\\ \" \r \n \t), so every string comes back exactly.
//   * Characters a file name cannot hold ("/", and the names "." and "..") are written as %XX.
// Every write goes to disk at once, replacing the file only when completely written; a
// TRegistryIniFile holds its writes until it is flushed or ends.
#include "IniFiles.h"
#include "StringList.h"
#include "TObject.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace registryMap {
struct Location;
class StoreCache;
} // namespace registryMap

using HKEY = std::uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

constexpr unsigned KEY_QUERY_VALUE = 0x0001;
constexpr unsigned KEY_SET_VALUE = 0x0002;
constexpr unsigned KEY_CREATE_SUB_KEY = 0x0004;
constexpr unsigned KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_WRITE = 0x20006;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

class TRegistry : public TObject
{
public:
    explicit TRegistry(unsigned AAccess = KEY_ALL_ACCESS);
    ~TRegistry() override;

    HKEY RootKey() const { return FRootKey; }
    // Closes the open key.
    void SetRootKey(HKEY Value);
    unsigned Access() const { return FAccess; }
    void SetAccess(unsigned Value) { FAccess = Value; }
    // The open key's path below the root, without a leading "\"; empty when none is open.
    QString CurrentPath() const { return FCurrentPath; }
    bool HasCurrentKey() const { return FOpen; }

    // A key beginning with "\" is taken from the root, any other from the open key (or the root
    // when none is open). Returns false when the key does not exist and CanCreate is false, or
    // when it cannot be created.
    bool OpenKey(const QString &Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString &Key);
    void CloseKey();
    bool CreateKey(const QString &Key);
    // Deletes the key with its values and all its subkeys.
    bool DeleteKey(const QString &Key);
    bool KeyExists(const QString &Key) const;

    // Values of the open key.
    bool ValueExists(const QString &Name) const;
    bool DeleteValue(const QString &Name);
    void GetValueNames(TStrings &Strings) const;
    void GetKeyNames(TStrings &Strings) const;
    bool HasSubKeys() const;

    // A missing value reads as an empty text.
    QString ReadString(const QString &Name) const;
    // A missing value raises ERegistryException "Failed to get data for 'Name'", text that is
    // no integer "Invalid data type for 'Name'".
    int ReadInteger(const QString &Name) const;
    bool ReadBool(const QString &Name) const { return ReadInteger(Name) != 0; }
    double ReadFloat(const QString &Name) const;
    // Writing without write access or when the file cannot be written raises
    // ERegistryException "Failed to set data for 'Name'".
    void WriteString(const QString &Name, const QString &Value);
    void WriteInteger(const QString &Name, int Value);
    void WriteBool(const QString &Name, bool Value) { WriteInteger(Name, Value ? 1 : 0); }
    void WriteFloat(const QString &Name, double Value);

    // Held writes wait for FlushWrites and then replace each file they change once; reads of
    // this object see them at once. Off by default: every write goes to disk at once.
    void SetHoldWrites(bool Value);
    // Writes what is held; false when a file could not be written (its changes stay held).
    bool FlushWrites();
    // The file that holds the values of the key's subkeys.
    QString FileOfKey(const QString &Key) const;

    // The folder that stands for a root key (with a trailing "/"); empty for roots without keys.
    static QString RootFolder(HKEY Root);

private:
    QString FullPath(const QString &Key) const;
    registryMap::Location Locate(const QString &Path) const;
    bool CanWrite() const { return (FAccess & KEY_SET_VALUE) != 0; }
    template <typename T>
    T ReadTyped(const QString &Name, bool (*Parse)(const QString &, T &)) const;

    HKEY FRootKey = HKEY_CURRENT_USER;
    unsigned FAccess;
    QString FCurrentPath;
    bool FOpen = false;
    // The key-to-file mapping and the parsed files, checked against the disk on each use: an
    // open store reads its file once, not once per value.
    std::unique_ptr<registryMap::StoreCache> FCache;
};

// An ini-file interface over a registry key of the current user: sections are its subkeys,
// names their values.
class TRegistryIniFile : public TCustomIniFile
{
public:
    explicit TRegistryIniFile(const QString &FileName, unsigned AAccess = KEY_ALL_ACCESS);
    ~TRegistryIniFile() override;

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings &Strings) override;
    void ReadSections(TStrings &Strings) override;
    void ReadSectionValues(const QString &Section, TStrings &Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    // Writes are held until UpdateFile or the store's end, and then replace each file once.
    void UpdateFile() override;
    QString DiskFileName() const override;

    TRegistry &RegIniFile() { return FRegistry; }

private:
    bool OpenSection(const QString &Section, bool CanCreate);

    TRegistry FRegistry;
};

// The settings store a name stands for: a name beginning with "\Software\" (in any case) is a
// registry key under the current user, anything else an ini file of that name. Either holds
// its writes until UpdateFile or its end and writes each file it changes once, marked (see
// IniFiles.h); an ini file a script or other caller makes itself writes through. The caller
// owns the store.
std::unique_ptr<TCustomIniFile> OpenIniStore(const QString &Name);
