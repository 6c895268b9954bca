// The registry stand-in: where keys live on disk, values that come back exactly, key
// enumeration and deletion, read-only access, the ini interface over a key, the helper that
// opens the store a name stands for, and open stores (registry keys and ini files alike) seeing
// every change made to their file on disk.
#include "Exceptions.h"
#include "IniDocument.h"
#include "IniFiles.h"
#include "Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

// The fixture and its tests share the anonymous namespace: a test class outside it deriving
// from a fixture inside it would have a base of internal linkage.
namespace {

// Points the user's and the machine's configuration folders at folders of its own.
class RegistryTest : public ::testing::Test
{
protected:
    // Both old values are saved before anything can fail. A failed ASSERT leaves SetUp early, yet
    // TearDown still runs and then puts back what was saved here. The folders are made before the
    // variables point at them.
    void SetUp() override
    {
        FOldHome = qgetenv("XDG_CONFIG_HOME");
        FOldDirs = qgetenv("XDG_CONFIG_DIRS");
        ASSERT_TRUE(QDir().mkpath(User()));
        ASSERT_TRUE(QDir().mkpath(Machine()));
        qputenv("XDG_CONFIG_HOME", User().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", Machine().toLocal8Bit());
    }
    // The variables belong to the whole process, so without this a later test would look into a
    // temporary folder that is already gone.
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", FOldHome);
        qputenv("XDG_CONFIG_DIRS", FOldDirs);
    }

    // User and machine folders lie side by side in the temporary folder, so a test can list that
    // folder and see whether anything was written beside them.
    QString User() const { return FDir.filePath(QStringLiteral("user")); }
    QString Machine() const { return FDir.filePath(QStringLiteral("machine")); }

    // A path that cannot be opened, whether nothing is there or a folder stands there, gives the
    // text "(missing)". An empty file gives an empty array, so the two stay distinct in a
    // comparison.
    QByteArray ReadFile(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    // GoogleTest builds a new fixture for each test, so each one starts with empty folders,
    // removed again when the fixture is destroyed.
    QTemporaryDir FDir;
    QByteArray FOldHome;
    QByteArray FOldDirs;
};

// Turns the list into a QStringList, so that one comparison checks count, order and text and a
// failure prints both lists.
QStringList RegLines(const TStrings &list)
{
    return list.ToStringList();
}

// The last part of a key is the section, the part before it names the ini file, and earlier parts
// become folders, with the leading Software dropped. So \Software\Quorvi Works\Designer\Recent is
// section Recent in Quorvi Works/Designer.ini. A key directly below Software has no other parent,
// so it goes into Software.ini.
TEST_F(RegistryTest, KeysMapToSectionsOfTheParentsFile)
{
    struct Case
    {
        const char *key;
        const char *file;      // relative to the user's configuration folder
        const char *section;
    };
    // The last two rows are the edge cases. A name without a leading backslash is accepted when no
    // key is open. A slash inside a name is written as %2F, so it cannot split the path, and a
    // final ".." is just a section name that never reaches the file system as a parent folder.
    const Case cases[] = {
        {"\\Software\\Quorvi Works\\Connections", "Quorvi Works.ini", "Connections"},
        {"\\Software\\Quorvi Works\\Resources", "Quorvi Works.ini", "Resources"},
        {"\\Software\\Quorvi Works", "Software.ini", "Quorvi Works"},
        {"\\Software\\Quorvi Works\\Designer\\Recent", "Quorvi Works/Designer.ini", "Recent"},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Microsoft/Windows/CurrentVersion.ini", "Run"},
        {"\\Software\\Odd/Vendor\\..", "Odd%2FVendor.ini", ".."},
    };
    for (const Case &c : cases) {
        // A new object for each row: with a key still open, the row without a leading backslash
        // would be taken as relative to it.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromUtf8(c.key), true)) << c.key;
        registry.WriteString(QStringLiteral("Value"), QStringLiteral("x"));
        // The file is read while the registry object is still open, so this also checks that
        // WriteString reaches the disk without a CloseKey.
        const QByteArray content = ReadFile(User() + QLatin1Char('/') + QString::fromUtf8(c.file));
        // Only a part of the file is compared, because rows can share a file: Connections and
        // Resources are both sections of Quorvi Works.ini.
        EXPECT_TRUE(content.contains(QByteArray("[") + c.section + "]\r\nValue=x\r\n")) << c.key << ": " << content.constData();
    }
    // Nothing was written outside the user's folder.
    EXPECT_TRUE(QDir(Machine()).isEmpty());
    // entryList sorts by name, hence machine before user. A third entry would mean that a key such
    // as the one ending in ".." had left its folder.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"machine", "user"}));
}

TEST_F(RegistryTest, OpeningCreatingAndRelativeKeys)
{
    TRegistry registry;
    // With false as the second argument a missing key is not created, which the KeyExists check on
    // its parent confirms.
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works\\Connections"), false));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Quorvi Works")));
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("\\Control Panel\\Desktop"), true)); // only keys below Software
    EXPECT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works"), true));
    // The path is reported without the leading backslash, and a relative OpenKey appends to it.
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software\\Quorvi Works"));
    EXPECT_TRUE(registry.OpenKey(QStringLiteral("Connections"), true)); // relative to the open key
    EXPECT_EQ(registry.CurrentPath(), QStringLiteral("Software\\Quorvi Works\\Connections"));
    registry.CloseKey();
    // Names compare without regard to case.
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\SOFTWARE\\quorvi works\\CONNECTIONS")));
    // The key must be found, not made, since creation is off. The value written under this
    // spelling is read below through the original one.
    EXPECT_TRUE(registry.OpenKey(QStringLiteral("\\software\\QUORVI WORKS\\connections"), false));
    registry.WriteString(QStringLiteral("Sales"), QStringLiteral("dsn=1"));
    TRegistry other;
    ASSERT_TRUE(other.OpenKeyReadOnly(QStringLiteral("\\Software\\Quorvi Works\\Connections")));
    EXPECT_EQ(other.ReadString(QStringLiteral("SALES")), QStringLiteral("dsn=1"));
    EXPECT_EQ(QDir(User()).entryList(QDir::Files), QStringList({"Quorvi Works.ini", "Software.ini"}));
}

TEST_F(RegistryTest, ValuesComeBackExactly)
{
    // Each value holds something that an ini file read naively would lose or misread: line breaks,
    // blanks at the ends, quotes, a leading semicolon or bracket, further equals signs, a
    // backslash followed by n.
    const QString values[] = {
        QStringLiteral("plain"),
        QStringLiteral("简体中文"),
        QStringLiteral("C:\\Program Files\\Quorvi\\a.qv3"),
        QStringLiteral("  blanks at both ends  "),
        QStringLiteral("line 1\r\nline 2\nline 3"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("tab\tand \\n literal"),
        QStringLiteral("[Section]"),
        QStringLiteral("; not a comment"),
        QStringLiteral("a=b=c"),
        QString(),
    };
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works\\Values"), true));
    int i = 0;
    for (const QString &value : values)
        registry.WriteString(QStringLiteral("v%1").arg(i++), value);
    // A second object reads the values, so they have to come through the store and not from what
    // the writer remembers.
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(QStringLiteral("\\Software\\Quorvi Works\\Values")));
    // The value names are built from this counter, so it must start again at 0 for v0 to meet the
    // first value.
    i = 0;
    for (const QString &value : values)
        EXPECT_EQ(reader.ReadString(QStringLiteral("v%1").arg(i++)), value);
    TStringList names;
    reader.GetValueNames(names);
    // The eleven values must give eleven names. The null string counts too: it is stored as an
    // empty value, whereas reading it as text could not tell it from a value that was never
    // written.
    EXPECT_EQ(names.Count(), static_cast<int>(std::size(values)));
    // Plain values stay plain in the file.
    EXPECT_TRUE(ReadFile(User() + QStringLiteral("/Quorvi Works.ini")).contains("v0=plain\r\n"));
}

TEST_F(RegistryTest, TypedValuesAndErrors)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works\\Typed"), true));
    registry.WriteInteger(QStringLiteral("i"), -42);
    registry.WriteBool(QStringLiteral("b"), true);
    registry.WriteFloat(QStringLiteral("f"), 0.5);
    registry.WriteString(QStringLiteral("s"), QStringLiteral("text"));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("i")), -42);
    EXPECT_TRUE(registry.ReadBool(QStringLiteral("b")));
    EXPECT_DOUBLE_EQ(registry.ReadFloat(QStringLiteral("f")), 0.5);
    // A missing string reads as empty without an error, unlike the numeric read below, which
    // raises.
    EXPECT_EQ(registry.ReadString(QStringLiteral("missing")), QString());
    struct Case
    {
        const char *name;
        const char *message;
    };
    // Two different failures of ReadInteger: no value under that name, and a value that is there
    // but is no number, since s holds "text".
    const Case cases[] = {{"missing", "Failed to get data for 'missing'"}, {"s", "Invalid data type for 's'"}};
    for (const Case &c : cases) {
        try {
            registry.ReadInteger(QString::fromLatin1(c.name));
            // Reached only when ReadInteger returns instead of raising; without it a missing
            // exception would pass unnoticed.
            ADD_FAILURE() << c.name;
        } catch (const ERegistryException &e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
    EXPECT_TRUE(registry.DeleteValue(QStringLiteral("s")));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("s")));
    // The second deletion finds nothing and says so by its result, not by an exception.
    EXPECT_FALSE(registry.DeleteValue(QStringLiteral("s")));

    // Read-only access refuses writes; so does a closed key.
    TRegistry reader(KEY_READ);
    // The key exists from the writes above, so read access is enough to open it without creating
    // it.
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("\\Software\\Quorvi Works\\Typed"), false));
    EXPECT_THROW(reader.WriteString(QStringLiteral("s"), QStringLiteral("x")), ERegistryException);
    // The value i still exists, so false here comes from the access mode and not from a missing
    // value. A refused deletion returns false, where a refused write raises.
    EXPECT_FALSE(reader.DeleteValue(QStringLiteral("i")));
    TRegistry closed;
    EXPECT_THROW(closed.WriteString(QStringLiteral("s"), QStringLiteral("x")), ERegistryException);
}

TEST_F(RegistryTest, KeyNamesAndDeletion)
{
    TRegistry registry;
    // All four names start at the root, so each OpenKey leaves the key opened before it. Designer
    // and Fonts are never opened themselves; they exist only as parents of Recent and MRU.
    for (const char *key : {"\\Software\\Quorvi Works\\Connections", "\\Software\\Quorvi Works\\Resources",
                            "\\Software\\Quorvi Works\\Designer\\Recent", "\\Software\\Quorvi Works\\Designer\\Fonts\\MRU"}) {
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(key), true)) << key;
        registry.WriteString(QStringLiteral("x"), QStringLiteral("1"));
    }
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works"), false));
    TStringList names;
    registry.GetKeyNames(names);
    // Subkeys that are sections of Quorvi Works.ini come first, in the order they were written.
    // Designer follows because it shows only through its own file, Quorvi Works/Designer.ini. The
    // same rule puts Recent before Fonts below.
    EXPECT_EQ(RegLines(names), QStringList({"Connections", "Resources", "Designer"}));
    EXPECT_TRUE(registry.HasSubKeys());
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Designer"), false));
    // The list is used again without clearing: GetKeyNames replaces its content, as the comparison
    // of the whole list shows.
    registry.GetKeyNames(names);
    EXPECT_EQ(RegLines(names), QStringList({"Recent", "Fonts"}));

    registry.CloseKey();
    // Deletion takes the whole tree below the key, here the section Recent and the deeper
    // Fonts\MRU kept in another file, and leaves its sibling Resources alone.
    EXPECT_TRUE(registry.DeleteKey(QStringLiteral("\\Software\\Quorvi Works\\Designer")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Quorvi Works\\Designer\\Fonts\\MRU")));
    EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\Software\\Quorvi Works\\Designer")));
    EXPECT_TRUE(registry.KeyExists(QStringLiteral("\\Software\\Quorvi Works\\Resources")));
    EXPECT_FALSE(registry.DeleteKey(QStringLiteral("\\Software\\Quorvi Works\\Designer")));
    // Software itself is refused, although keys below it still exist.
    EXPECT_FALSE(registry.DeleteKey(QStringLiteral("\\Software")));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Quorvi Works"), false));
    registry.GetKeyNames(names);
    EXPECT_EQ(RegLines(names), QStringList({"Connections", "Resources"}));
}

TEST_F(RegistryTest, LocalMachineIsItsOwnFolder)
{
    TRegistry machine;
    // The root key is set before OpenKey, because it decides which configuration folder the path
    // is looked up in.
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\Quorvi Works\\Connections"), true));
    machine.WriteString(QStringLiteral("Shared"), QStringLiteral("m"));
    TRegistry user;
    // The user's root does not fall back to the machine's folder: the key exists there, yet this
    // open fails.
    EXPECT_FALSE(user.OpenKeyReadOnly(QStringLiteral("\\Software\\Quorvi Works\\Connections")));
    EXPECT_TRUE(QFile::exists(Machine() + QStringLiteral("/Quorvi Works.ini")));
    TRegistry other;
    other.SetRootKey(HKEY_USERS);
    // A root other than the user's and the machine's cannot be opened, even when creation is
    // allowed.
    EXPECT_FALSE(other.OpenKey(QStringLiteral("\\Software\\x"), true));
}

TEST_F(RegistryTest, RegistryIniFileReadsLikeAnIniFile)
{
    {
        TRegistryIniFile ini(QStringLiteral("\\Software\\Quorvi Works"));
        ini.WriteFloat(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Scale"), 1.5);
        ini.WriteBool(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("ShowGrid"), false);
        ini.WriteString(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("WatchList"), QStringLiteral("a\r\nb\r\n"));
        ini.WriteInteger(QStringLiteral("Form5.TqvxObjectInspector"), QStringLiteral("SplitPos"), 75);
    }
    // A new object on the same key, made after the writer has been destroyed, so the reads do not
    // depend on the writer's own state.
    TRegistryIniFile ini(QStringLiteral("\\Software\\Quorvi Works"));
    // Section and value names are given in lower case on purpose. The defaults here and in the
    // next reads differ from the stored values, so a lookup that fails cannot pass as a success.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("form5.tqvxdesignerform"), QStringLiteral("scale"), 1), 1.5);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("ShowGrid"), true));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("WatchList"), QString()), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Form5.TqvxObjectInspector"), QStringLiteral("SplitPos"), 0), 75);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Missing"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    TStringList list;
    ini.ReadSections(list);
    // The sections are the direct subkeys of the key the object was opened on, in the order in
    // which they were first written.
    EXPECT_EQ(RegLines(list), QStringList({"Form5.TqvxDesignerForm", "Form5.TqvxObjectInspector"}));
    ini.ReadSectionValues(QStringLiteral("Form5.TqvxObjectInspector"), list);
    EXPECT_EQ(RegLines(list), QStringList({"SplitPos=75"}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Scale")));
    // The same settings are an ordinary ini file on disk.
    TMemIniFile file(User() + QStringLiteral("/Quorvi Works.ini"));
    EXPECT_EQ(file.ReadString(QStringLiteral("Form5.TqvxObjectInspector"), QStringLiteral("SplitPos"), QString()), QStringLiteral("75"));
    // Only Scale goes; ShowGrid and WatchList stay in the section, which is why ReadSections still
    // lists it, while the erased section disappears from the list.
    ini.DeleteKey(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Scale"));
    ini.EraseSection(QStringLiteral("Form5.TqvxObjectInspector"));
    ini.ReadSections(list);
    EXPECT_EQ(RegLines(list), QStringList({"Form5.TqvxDesignerForm"}));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Scale")));
}

TEST_F(RegistryTest, OpenIniStoreChoosesByName)
{
    struct Case
    {
        QString name;
        bool registry;
    };
    // Only a name that begins with a backslash and Software, in any case, stands for a registry
    // key. Everything else is taken as a file name, even when it looks like a key without its
    // leading backslash.
    const Case cases[] = {
        {QStringLiteral("\\Software\\Quorvi Works"), true},
        {QStringLiteral("\\Software\\Quorvi Works\\Designer"), true},
        {QStringLiteral("\\SOFTWARE\\Quorvi Works"), true},   // key names without regard to case
        {FDir.filePath(QStringLiteral("designer.ini")), false},
        {QStringLiteral("Software\\Quorvi Works"), false},   // not from the root: a file name
    };
    for (const Case &c : cases) {
        std::unique_ptr<TCustomIniFile> store = OpenIniStore(c.name);
        ASSERT_NE(store, nullptr);
        // Both casts are checked, so each name must give exactly one of the two classes and not
        // merely some TCustomIniFile.
        EXPECT_EQ(dynamic_cast<TRegistryIniFile *>(store.get()) != nullptr, c.registry) << c.name.toStdString();
        EXPECT_EQ(dynamic_cast<TIniFile *>(store.get()) != nullptr, !c.registry) << c.name.toStdString();
        // The store reports the name just as it was passed in, with its original case and
        // backslashes.
        EXPECT_EQ(store->FileName(), c.name);
    }
    std::unique_ptr<TCustomIniFile> store = OpenIniStore(FDir.filePath(QStringLiteral("designer.ini")));
    store->WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    // The write is only held until this call; reading the file before it would not show the value.
    store->UpdateFile();
    EXPECT_EQ(ReadFile(FDir.filePath(QStringLiteral("designer.ini"))), iniFiles::IniDocument::WholeFile("[s]\r\nk=v\r\n\r\n"));
}

// An open store keeps what it parsed; these steps change the file behind its back, from a second
// store and from outside, and check that every read sees the file as it is and every write keeps
// what another writer put there. A store holds its writes until flushed: the file and the other
// store see them only then.
TEST_F(RegistryTest, OpenStoresSeeTheirFileAsItIsOnDisk)
{
    enum class Act
    {
        Read,       // store reads key: text (or "(default)")
        Write,      // store writes key=text and flushes it
        Hold,       // store writes key=text and holds it
        WriteFails, // the write raises, and the file stays as it was
        Reopen,     // the store is made anew
        Replace,    // another program replaces the file (a new file in its place) with text
        Rewrite,    // another program rewrites the file in place with text
        Remove,     // the file is deleted
        Block,      // a folder stands where the file was: it cannot be read or written
        FileIs,     // the bytes of the file
    };
    // One row of a scenario, run in order against two stores on the same file. The fields an act
    // does not use are nullptr.
    struct Step
    {
        Act act;
        int store;        // 0 or 1
        const char *key;
        // For Read and FileIs this is the expected result; for the writing acts it is what gets
        // written.
        const char *text;
        const char *file; // for the outside acts: the file name, when not the store's own
    };
    struct Case
    {
        const char *what;
        // Set where the scenario relies on finding the file without regard to case, which applies
        // to a key but not to a file name given outright.
        bool registryOnly;
        std::vector<Step> steps;
    };
    // A flush merges into the file as it is now. In the held scenario store 0 holds k=1 and j=2,
    // then store 1 writes m=3. When store 0 writes j=4 and flushes, the file becomes m=3, k=1,
    // j=4: the foreign value keeps its place and the held ones follow, j with its last value. An
    // existing value is changed where it stands, so two stores end with j=5 before k=2. Replacing
    // k=2 by k=3 keeps the size, so size alone cannot reveal that change.
    const Case cases[] = {
        {"a write is read back by the writer and by a store opened afterwards", false,
         {{Act::Write, 0, "k", "1", nullptr}, {Act::Read, 0, "k", "1", nullptr}, {Act::Read, 1, "k", "1", nullptr},
          {Act::Reopen, 0, nullptr, nullptr, nullptr}, {Act::Read, 0, "K", "1", nullptr},
          {Act::FileIs, 0, nullptr, "[Designer]\r\nk=1\r\n\r\n", nullptr}}},
        {"a file replaced behind the store's back, once with another size and once with the same", false,
         {{Act::Read, 0, "k", "(default)", nullptr}, {Act::Replace, 0, nullptr, "[Designer]\r\nk=2\r\n", nullptr},
          {Act::Read, 0, "k", "2", nullptr}, {Act::Replace, 0, nullptr, "[Designer]\r\nk=3\r\n", nullptr},
          {Act::Read, 0, "k", "3", nullptr}}},
        {"a file rewritten in place", false,
         {{Act::Write, 0, "k", "1", nullptr}, {Act::Read, 0, "k", "1", nullptr},
          {Act::Rewrite, 0, nullptr, "[Designer]\r\nk=22\r\n", nullptr}, {Act::Read, 0, "k", "22", nullptr},
          {Act::Rewrite, 0, nullptr, "[designer]\r\nk=333\r\nj=4\r\n", nullptr}, {Act::Read, 0, "k", "333", nullptr},
          {Act::Read, 0, "j", "4", nullptr}}},
        {"two stores on one file: each sees the other's writes and keeps them when it writes", false,
         {{Act::Read, 0, "k", "(default)", nullptr}, {Act::Read, 1, "k", "(default)", nullptr},
          {Act::Write, 1, "j", "1", nullptr}, {Act::Read, 0, "j", "1", nullptr}, {Act::Write, 0, "k", "2", nullptr},
          {Act::Read, 1, "k", "2", nullptr}, {Act::Write, 1, "j", "5", nullptr}, {Act::Read, 0, "j", "5", nullptr},
          {Act::FileIs, 0, nullptr, "[Designer]\r\nj=5\r\nk=2\r\n\r\n", nullptr}}},
        {"a missing file, and a file removed after it was read", false,
         {{Act::Read, 0, "k", "(default)", nullptr}, {Act::Write, 0, "k", "1", nullptr}, {Act::Read, 1, "k", "1", nullptr},
          {Act::Remove, 0, nullptr, nullptr, nullptr}, {Act::Read, 0, "k", "(default)", nullptr},
          {Act::Read, 1, "k", "(default)", nullptr}, {Act::Write, 1, "m", "2", nullptr},
          {Act::FileIs, 0, nullptr, "[Designer]\r\nm=2\r\n\r\n", nullptr}}},
        {"held writes reach the file and the other store when flushed, and keep what was written meanwhile", false,
         {{Act::Hold, 0, "k", "1", nullptr}, {Act::Hold, 0, "j", "2", nullptr}, {Act::Read, 0, "k", "1", nullptr},
          {Act::Read, 1, "k", "(default)", nullptr}, {Act::FileIs, 0, nullptr, "(missing)", nullptr},
          {Act::Write, 1, "m", "3", nullptr}, {Act::Read, 0, "m", "3", nullptr}, {Act::Read, 0, "j", "2", nullptr},
          {Act::Write, 0, "j", "4", nullptr}, {Act::Read, 1, "k", "1", nullptr},
          {Act::FileIs, 0, nullptr, "[Designer]\r\nm=3\r\nk=1\r\nj=4\r\n\r\n", nullptr}}},
        {"an unreadable file reads as defaults, refuses writes, and is read once it is a file again", false,
         {{Act::Write, 0, "k", "1", nullptr}, {Act::Read, 0, "k", "1", nullptr}, {Act::Block, 0, nullptr, nullptr, nullptr},
          {Act::Read, 0, "k", "(default)", nullptr}, {Act::WriteFails, 0, "k", "2", nullptr},
          {Act::WriteFails, 1, "j", "3", nullptr}, {Act::Remove, 0, nullptr, nullptr, nullptr},
          {Act::Replace, 0, nullptr, "[Designer]\r\nk=4\r\n", nullptr}, {Act::Read, 0, "k", "4", nullptr},
          {Act::Read, 1, "k", "4", nullptr}}},
        // The key's file is found without regard to case: one that appears in another case after
        // the store looked for it is the key's file from then on.
        {"the key's file appearing under another case", true,
         {{Act::Read, 0, "k", "(default)", nullptr}, {Act::Replace, 0, nullptr, "[DESIGNER]\r\nk=7\r\n", "QUORVI WORKS.INI"},
          {Act::Read, 0, "k", "7", nullptr}, {Act::Write, 0, "j", "8", nullptr},
          {Act::FileIs, 0, nullptr, "[DESIGNER]\r\nk=7\r\nj=8\r\n\r\n", "QUORVI WORKS.INI"}}},
    };
    const QString section = QStringLiteral("Designer");
    // The same steps run on both kinds of store: section Designer of the key \Software\Quorvi
    // Works and of the ini file both lie in Quorvi Works.ini, so the expected bytes are the same.
    for (const bool registry : {true, false}) {
        for (const Case &c : cases) {
            if (c.registryOnly && !registry)
                continue;
            const std::string label = std::string(registry ? "registry key: " : "ini file: ") + c.what;
            // Every scenario starts from an empty folder. removeRecursively deletes the folder
            // itself as well, so it has to be made again.
            ASSERT_TRUE(QDir(User()).removeRecursively() && QDir().mkpath(User()));
            // The folder was last changed long before, as a configuration folder is when the
            // program starts: a change made now gives it another time even where file times
            // are coarser than the steps of a test.
            const struct timespec past[2] = {{QDateTime::currentSecsSinceEpoch() - 3600, 0}, {QDateTime::currentSecsSinceEpoch() - 3600, 0}};
            // Sets access and modification time one hour back. It must come after the folder is
            // made, which would renew the time, and before the stores are opened.
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(User()).constData(), past, 0), 0);
            const QString ownFile = User() + QStringLiteral("/Quorvi Works.ini");
            const auto open = [&] {
                return registry ? OpenIniStore(QStringLiteral("\\Software\\Quorvi Works")) : OpenIniStore(ownFile);
            };
            // Both stores are opened before the first step, when their file does not exist yet.
            // Opening must not create it: the held scenario still finds "(missing)" after its
            // first reads.
            std::unique_ptr<TCustomIniFile> stores[] = {open(), open()};
            int n = 0;
            for (const Step &step : c.steps) {
                SCOPED_TRACE(label + ", step " + std::to_string(++n));
                // Fetched anew for each step, because Reopen destroys the object this refers to.
                // Nothing may use the reference after that assignment.
                TCustomIniFile &store = *stores[step.store];
                const QString path = step.file ? User() + QLatin1Char('/') + QString::fromUtf8(step.file) : ownFile;
                // A nullptr in the table becomes an empty text here, so the acts below need no
                // checks of their own.
                const QString key = QString::fromUtf8(step.key ? step.key : "");
                const QByteArray text(step.text ? step.text : "");
                switch (step.act) {
                case Act::Read:
                    // The default is a text that no step writes, so a missing value cannot be
                    // mistaken for an empty or stored one.
                    EXPECT_EQ(store.ReadString(section, key, QStringLiteral("(default)")), QString::fromUtf8(text));
                    break;
                case Act::Write:
                    EXPECT_NO_THROW(store.WriteString(section, key, QString::fromUtf8(text)));
                    // Together with the write above this is a full write. Held values from earlier
                    // steps go to the file in the same flush.
                    EXPECT_NO_THROW(store.UpdateFile());
                    break;
                case Act::Hold:
                    EXPECT_NO_THROW(store.WriteString(section, key, QString::fromUtf8(text)));
                    break;
                case Act::WriteFails: {
                    // ReadFile gives "(missing)" both for a folder and for nothing at all, so
                    // comparing contents would not notice if the failed write had removed the
                    // folder. This check does.
                    const bool wasDir = QFileInfo(path).isDir();
                    const QByteArray before = ReadFile(path);
                    // The refusal must come from WriteString itself, without waiting for
                    // UpdateFile, so a caller learns of it before any value is held.
                    EXPECT_THROW(store.WriteString(section, key, QString::fromUtf8(text)), Exception);
                    EXPECT_EQ(QFileInfo(path).isDir(), wasDir);
                    EXPECT_EQ(ReadFile(path), before);
                    break;
                }
                case Act::Reopen:
                    // The new store is opened before the old one is destroyed, since the right
                    // side is evaluated first.
                    stores[step.store] = open();
                    break;
                case Act::Replace: {
                    // QSaveFile writes to a temporary file and commit renames it over the path, so
                    // the path then leads to a different file, not to the old one with new
                    // content.
                    QSaveFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write(text);
                    ASSERT_TRUE(file.commit());
                    break;
                }
                case Act::Rewrite: {
                    // The same file is truncated and filled again, so unlike a replacement it adds
                    // no entry to the folder. Leaving the block closes the file, which flushes it
                    // before the next step reads.
                    QFile file(path);
                    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(file.write(text), text.size());
                    break;
                }
                case Act::Remove:
                    // After Block the path is a folder, which QFile::remove cannot delete, hence
                    // the two ways.
                    ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
                    break;
                case Act::Block:
                    // The file has to exist at this point, so a Block step must follow one that
                    // wrote it.
                    ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path));
                    break;
                case Act::FileIs:
                    // "(missing)" is the marker from ReadFile and not content, so it is compared
                    // as it stands; real content goes through WholeFile first to get the bytes a
                    // complete file has.
                    EXPECT_EQ(ReadFile(path), text == "(missing)" ? text : iniFiles::IniDocument::WholeFile(text));
                    break;
                }
            }
        }
    }
}

} // namespace
