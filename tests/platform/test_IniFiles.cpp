// Ini files: the format as written and read, typed values, write-through against update-on-
// demand, the section operations, a second reader (Python's configparser) agreeing with what is
// written, and the settings store that holds its writes and marks its file.
#include "Exceptions.h"
#include "IniDocument.h"
#include "IniFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The fixture and its tests share the anonymous namespace: a test class outside it deriving
// from a fixture inside it would have a base of internal linkage.
namespace {

// Each test gets a fresh temporary folder, and the helpers turn plain file names into paths inside
// it, so tests cannot see one another's files. Stores created in a test body are destroyed before
// the fixture, so one that writes in its destructor still finds the folder there.
class IniFileTest : public ::testing::Test
{
protected:
    // The name may include a subfolder. The helper creates nothing, so "missing/folder.ini" gives
    // a path that cannot be written.
    QString Path(const QString &name = QStringLiteral("settings.ini")) const { return FDir.filePath(name); }

    // Replaces the whole file with exactly these bytes: without the Text flag, line ends and
    // byte-order marks reach the disk as given. The function returns void because ASSERT_TRUE
    // needs that, and a failed open leaves only this helper, not the calling test.
    void WriteFile(const QByteArray &bytes, const QString &name = QStringLiteral("settings.ini")) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Returns "(missing)" when the file cannot be opened, so a test can tell a file not yet
    // written from one that is empty.
    QByteArray ReadFile(const QString &name = QStringLiteral("settings.ini")) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir FDir;
};

// Gives a list that EXPECT_EQ can compare as a whole, order and duplicates included, and print
// when it differs.
QStringList IniLines(const TStrings &list)
{
    return list.ToStringList();
}

TEST_F(IniFileTest, ReadsTheFormatAsThePlatformDoes)
{
    // One file mixes CRLF, LF and lone CR line ends. General comes back later as [general] with a
    // second Name, and orphan stands before any section header.
    WriteFile("; leading comment\r\n"
              "orphan=lost\r\n"
              "[General]\r\n"
              "  Name =  Quorvi  \r\n"
              "Empty=\r\n"
              "; comment=not a value\r\n"
              "no equals sign\r\n"
              "Path=C:\\Temp\\a b\r\n"
              "Quoted=\"a,b\"\r\n"
              "eq=a=b\r\n"
              "[ Spaced ]\n"
              "x=1\n"
              "[general]\r"
              "Second=2\r"
              "Name=shadowed\r"
              "[中文]\r\n"
              "键=值\r\n");
    // One lookup with the answer expected from each of the two readers. They differ only for the
    // quoted value.
    struct Case
    {
        const char *section;
        const char *ident;
        const char *memValue;   // TMemIniFile
        const char *fileValue;  // TIniFile (quotes removed)
    };
    const Case cases[] = {
        {"General", "Name", "Quorvi", "Quorvi"},
        {"GENERAL", "name", "Quorvi", "Quorvi"},       // sections and names without regard to case
        {"General", "Empty", "", ""},                  // present but empty: not the default
        {"General", "; comment", "(default)", "(default)"},
        {"General", "Path", "C:\\Temp\\a b", "C:\\Temp\\a b"},   // no escapes
        {"General", "Quoted", "\"a,b\"", "a,b"},
        {"General", "eq", "a=b", "a=b"},
        {"General", "Second", "2", "2"},               // a repeated section reads as one
        {"Spaced", "x", "1", "1"},
        {"中文", "键", "值", "值"},
        {"", "orphan", "(default)", "(default)"},
        {"Missing", "x", "(default)", "(default)"},
    };
    // Both stores open the same file and nothing is written here, so a difference between them
    // comes from reading alone.
    TMemIniFile memIni(Path());
    TIniFile ini(Path());
    for (const Case &c : cases) {
        const QString section = QString::fromUtf8(c.section);
        const QString ident = QString::fromUtf8(c.ident);
        EXPECT_EQ(memIni.ReadString(section, ident, QStringLiteral("(default)")), QString::fromUtf8(c.memValue)) << c.section << "/" << c.ident;
        EXPECT_EQ(ini.ReadString(section, ident, QStringLiteral("(default)")), QString::fromUtf8(c.fileValue)) << c.section << "/" << c.ident;
    }
    // The repeated section is listed once, under its first spelling, and the orphan line adds no
    // section.
    TStringList names;
    memIni.ReadSections(names);
    EXPECT_EQ(IniLines(names), QStringList({"General", "Spaced", "中文"}));
    // The names of both General parts come in file order, so Name appears twice although
    // ReadString answers with the first one, Quorvi. The comment and the line without an equals
    // sign are not listed. The list still held section names, so the call has to replace its
    // contents.
    memIni.ReadSection(QStringLiteral("general"), names);
    EXPECT_EQ(IniLines(names), QStringList({"Name", "Empty", "Path", "Quoted", "eq", "Second", "Name"}));
}

TEST_F(IniFileTest, WritesTheExpectedBytes)
{
    TMemIniFile ini(Path());
    ini.WriteString(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Scale"), QStringLiteral("1"));
    ini.WriteBool(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("ShowGrid"), true);
    ini.WriteBool(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("GridLCD"), false);
    ini.WriteInteger(QStringLiteral("general"), QStringLiteral("language"), 2);
    ini.WriteFloat(QStringLiteral("general"), QStringLiteral("grid"), 0.1);
    // Section and name match the earlier Scale without regard to case. The value becomes 1.5 in
    // place, keeping the first spelling and position instead of adding a second line.
    ini.WriteString(QStringLiteral("FORM5.TqvxDesignerForm"), QStringLiteral("SCALE"), QStringLiteral("1.5"));
    ini.WriteString(QStringLiteral("general"), QStringLiteral("watch"), QStringLiteral("a\r\nb"));
    // The missing file shows that seven writes to a memory store leave the disk alone.
    EXPECT_EQ(ReadFile(), QByteArray("(missing)")); // nothing written before UpdateFile
    EXPECT_TRUE(ini.Modified());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Modified());
    // Sections and names keep the order in which they were first written, and a blank line follows
    // each section, the last included. Booleans are stored as 1 and 0, and the CRLF inside
    // "a\r\nb" becomes a single space.
    EXPECT_EQ(ReadFile(), QByteArray("[Form5.TqvxDesignerForm]\r\n"
                                     "Scale=1.5\r\n"
                                     "ShowGrid=1\r\n"
                                     "GridLCD=0\r\n"
                                     "\r\n"
                                     "[general]\r\n"
                                     "language=2\r\n"
                                     "grid=0.1\r\n"
                                     "watch=a b\r\n"   // a line break cannot be stored in a line
                                     "\r\n"));
}

// Each raw text is read as an integer, a Boolean and a float, with defaults (7, true, -1) that
// show when a text was not accepted as that type.
TEST_F(IniFileTest, TypedValuesReadAsThePlatformReadsThem)
{
    struct Case
    {
        const char *raw;
        int integer;     // default 7
        bool boolean;    // default true
        double real;     // default -1
    };
    // Integers may be decimal or hexadecimal with 0x or $, and must fit 32 bits: $FFFFFFFF wraps
    // to -1, while 99999999999 is too large and yields 7. A Boolean is true for a nonzero integer,
    // so text that is no integer gives the default, true. Floats take decimal and exponent forms
    // but not hexadecimal, so $FF reads as -1.
    const Case cases[] = {
        {"42", 42, true, 42},
        {"-3", -3, true, -3},
        {"0", 0, false, 0},
        {"1", 1, true, 1},
        {"0x1F", 31, true, -1},
        {"$FF", 255, true, -1},
        {"$FFFFFFFF", -1, true, -1},
        {"true", 7, true, -1},          // Booleans are numbers: text reads as the default
        {"2.5", 7, true, 2.5},
        {"1E20", 7, true, 1e20},
        {"abc", 7, true, -1},
        {"", 7, true, -1},
        {"99999999999", 7, true, 99999999999.0},
    };
    TMemIniFile ini(Path());
    for (const Case &c : cases) {
        // The same key is overwritten in each round, so no case depends on the one before it.
        ini.WriteString(QStringLiteral("s"), QStringLiteral("v"), QString::fromLatin1(c.raw));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("s"), QStringLiteral("v"), 7), c.integer) << c.raw;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("s"), QStringLiteral("v"), true), c.boolean) << c.raw;
        EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("s"), QStringLiteral("v"), -1), c.real) << c.raw;
    }
    struct FloatCase
    {
        double value;
        const char *text;
    };
    // The text is short and reads back to the same double. Large and very small values use an E
    // without a plus sign or padding: 1e20 gives 1E20 and 1.5e-5 gives 1.5E-5, while 0.0001 stays
    // in plain notation.
    const FloatCase floats[] = {{0.1, "0.1"}, {4, "4"}, {1e20, "1E20"}, {1.5e-5, "1.5E-5"}, {-2.25, "-2.25"}, {0.0001, "0.0001"}};
    for (const FloatCase &f : floats) {
        ini.WriteFloat(QStringLiteral("s"), QStringLiteral("f"), f.value);
        EXPECT_EQ(ini.ReadString(QStringLiteral("s"), QStringLiteral("f"), QString()), QString::fromLatin1(f.text));
        EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("s"), QStringLiteral("f"), 0), f.value);
    }
}

TEST_F(IniFileTest, DatesTimesAndBinary)
{
    TMemIniFile ini(Path());
    // Value counts days from 1899/12/30, with the time of day as the fraction. For example, 2.25
    // is two days later plus a quarter of a day: 1900/1/1 6:00:00.
    struct Case
    {
        double value;
        const char *date;
        const char *time;
        const char *dateTime;
    };
    // A combined value at midnight is written as the date alone, so 45356.0 gives "2024/3/5" while
    // 45356.5 adds "12:00:00". Month, day and hour are not padded with zeros.
    const Case cases[] = {
        {45356.0, "2024/3/5", "0:00:00", "2024/3/5"},
        {45356.5, "2024/3/5", "12:00:00", "2024/3/5 12:00:00"},
        {2.25, "1900/1/1", "6:00:00", "1900/1/1 6:00:00"},
        {0.0, "1899/12/30", "0:00:00", "1899/12/30"},
    };
    for (const Case &c : cases) {
        ini.WriteDate(QStringLiteral("d"), QStringLiteral("date"), c.value);
        ini.WriteTime(QStringLiteral("d"), QStringLiteral("time"), c.value);
        ini.WriteDateTime(QStringLiteral("d"), QStringLiteral("both"), c.value);
        EXPECT_EQ(ini.ReadString(QStringLiteral("d"), QStringLiteral("date"), QString()), QString::fromLatin1(c.date));
        EXPECT_EQ(ini.ReadString(QStringLiteral("d"), QStringLiteral("time"), QString()), QString::fromLatin1(c.time));
        EXPECT_EQ(ini.ReadString(QStringLiteral("d"), QStringLiteral("both"), QString()), QString::fromLatin1(c.dateTime));
        EXPECT_DOUBLE_EQ(ini.ReadDateTime(QStringLiteral("d"), QStringLiteral("both"), -1), c.value);
        // WriteDate drops the time of day, so 45356.5 comes back as 45356. The default, -1, cannot
        // be mistaken for a result, since no case is negative.
        EXPECT_DOUBLE_EQ(ini.ReadDate(QStringLiteral("d"), QStringLiteral("date"), -1), std::floor(c.value));
    }
    // The text has the shape of a date but names a day that does not exist, so the default is
    // returned, not a date moved into March.
    ini.WriteString(QStringLiteral("d"), QStringLiteral("bad"), QStringLiteral("2024/2/30"));
    EXPECT_DOUBLE_EQ(ini.ReadDate(QStringLiteral("d"), QStringLiteral("bad"), -1), -1);

    // The length is given explicitly because the first byte is zero; without it the array would be
    // empty.
    QByteArray data("\x00\x01\xAB\xFF", 4);
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    // Each byte is stored as two upper-case hexadecimal digits, so four bytes become the eight
    // characters 0001ABFF.
    ini.WriteBinaryStream(QStringLiteral("b"), QStringLiteral("blob"), in);
    EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QStringLiteral("blob"), QString()), QStringLiteral("0001ABFF"));
    QByteArray back;
    QBuffer out(&back);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("b"), QStringLiteral("blob"), out), 4);
    EXPECT_EQ(back, data);
    ini.WriteString(QStringLiteral("b"), QStringLiteral("odd"), QStringLiteral("0A1G"));
    // The first read left the buffer's position at 4. It is put back to the start so that the next
    // bytes do not land after a gap.
    back.clear();
    out.seek(0);
    // Decoding stops at the first pair that is not hexadecimal: 0A gives one byte, 1G ends the
    // read. The result counts the bytes decoded.
    EXPECT_EQ(ini.ReadBinaryStream(QStringLiteral("b"), QStringLiteral("odd"), out), 1);
}

// Both kinds of store go through the same steps by way of their common base class and must end
// with identical files.
TEST_F(IniFileTest, SectionOperations)
{
    WriteFile("[a]\r\nx=1\r\ny=2\r\n[empty]\r\n[b]\r\nz=3\r\n");
    std::unique_ptr<TCustomIniFile> stores[] = {std::make_unique<TMemIniFile>(Path()), std::make_unique<TIniFile>(Path(QStringLiteral("copy.ini")))};
    // The copy is made after the TIniFile on it was constructed, so that store has to consult its
    // file when it is used, not only when it is created.
    QFile::copy(Path(), Path(QStringLiteral("copy.ini")));
    for (auto &ini : stores) {
        SCOPED_TRACE(ini->FileName().toStdString());
        TStringList list;
        ini->ReadSections(list);
        EXPECT_EQ(IniLines(list), QStringList({"a", "empty", "b"}));
        // The section is asked for as A but stored as a. Whole name=value lines come back, where
        // ReadSection gives names only.
        ini->ReadSectionValues(QStringLiteral("A"), list);
        EXPECT_EQ(IniLines(list), QStringList({"x=1", "y=2"}));
        EXPECT_TRUE(ini->SectionExists(QStringLiteral("a")));
        // The empty section is still listed by ReadSections above, so the two calls answer
        // different questions.
        EXPECT_FALSE(ini->SectionExists(QStringLiteral("empty"))); // a section exists when it has values
        EXPECT_TRUE(ini->ValueExists(QStringLiteral("b"), QStringLiteral("Z")));
        EXPECT_FALSE(ini->ValueExists(QStringLiteral("b"), QStringLiteral("x")));
        ini->DeleteKey(QStringLiteral("a"), QStringLiteral("X"));
        ini->EraseSection(QStringLiteral("B"));
        // Erasing B removes its header along with its values, while a stays listed after losing
        // one of its keys.
        ini->ReadSections(list);
        EXPECT_EQ(IniLines(list), QStringList({"a", "empty"}));
        ini->ReadSection(QStringLiteral("a"), list);
        EXPECT_EQ(IniLines(list), QStringList({"y"}));
        // This is where the memory store's changes reach the disk, which the byte comparison after
        // the loop needs.
        ini->UpdateFile();
    }
    EXPECT_EQ(ReadFile(), ReadFile(QStringLiteral("copy.ini")));
}

// As the platform's: an ini file writes each change at once, and its file holds only what was
// written; a memory ini file writes on UpdateFile.
TEST_F(IniFileTest, IniFileWritesThroughMemIniFileOnUpdate)
{
    TIniFile ini(Path());
    // Created while the file does not exist yet, so this store starts empty and stays so until it
    // is told to load again.
    TMemIniFile mem(Path());
    ini.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v1"));
    EXPECT_EQ(ReadFile(), QByteArray("[s]\r\nk=v1\r\n\r\n"));
    // Every reader made afterwards sees it; the memory store read the file before.
    EXPECT_EQ(TIniFile(Path()).ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v1"));
    EXPECT_EQ(TMemIniFile(Path()).ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v1"));
    EXPECT_EQ(mem.ReadString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("none")), QStringLiteral("none"));
    // The second argument makes the store load the file, replacing what it held in memory. That is
    // why k is found afterwards.
    mem.Rename(Path(), true);
    EXPECT_EQ(mem.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v1"));

    // The write-through store keeps comments and lines it does not understand; deleting and
    // erasing go through as well.
    WriteFile("; keep me\r\n[s]\r\n; and me\r\nk=old\r\njunk line\r\n[t]\r\nx=1\r\n");
    // S and K match the existing s and k, whose spelling stays in the file. Rewriting also puts a
    // blank line after each section, even though the original had none.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new"));
    EXPECT_EQ(ReadFile(), QByteArray("; keep me\r\n[s]\r\n; and me\r\nk=new\r\njunk line\r\n\r\n[t]\r\nx=1\r\n\r\n"));
    ini.DeleteKey(QStringLiteral("s"), QStringLiteral("k"));
    ini.EraseSection(QStringLiteral("T"));
    EXPECT_EQ(ReadFile(), QByteArray("; keep me\r\n[s]\r\n; and me\r\njunk line\r\n\r\n"));

    // A file that cannot be written is an error at the write, and nothing half-written is left.
    TIniFile nowhere(Path(QStringLiteral("missing/folder.ini")));
    // The exception is caught by hand because its message is checked too. ADD_FAILURE covers the
    // case where the write returns without an error.
    try {
        nowhere.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
        ADD_FAILURE() << "no error";
    } catch (const EIniFileException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to write to %1").arg(Path(QStringLiteral("missing/folder.ini"))));
    }
    TMemIniFile memNowhere(Path(QStringLiteral("missing/folder.ini")));
    // Writing to the memory store succeeds, since no file is touched. The error comes only from
    // UpdateFile, and its type differs from the one the write-through store throws.
    memNowhere.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(memNowhere.UpdateFile(), EFCreateError);
    // The listing shows that the failed writes created neither the missing folder nor a leftover
    // file beside settings.ini.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"settings.ini"}));
}

TEST_F(IniFileTest, EncodingsOfExistingFiles)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const QString value = QStringLiteral("宋体");
    // Each entry holds the same two characters in another encoding. The UTF-16 text is nine units
    // long, seven for "[s]\r\nk=" and two for the value, hence 2 * 9 bytes. Its units come in the
    // machine's byte order, which agrees with the mark on a little-endian machine.
    const Case cases[] = {
        {"UTF-8", QByteArray("[s]\r\nk=") + value.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF[s]\r\nk=") + value.toUtf8()},
        {"ANSI code page", QByteArray("[s]\r\nk=\xCB\xCE\xCC\xE5")},
        {"UTF-16LE with mark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(QStringLiteral("[s]\r\nk=宋体").utf16()), 2 * 9)},
    };
    for (const Case &c : cases) {
        WriteFile(c.bytes);
        // A new store is made for each case because a memory store reads its file when it is
        // constructed.
        EXPECT_EQ(TMemIniFile(Path()).ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), value) << c.what;
    }
    // Saving writes UTF-8 without a mark.
    TMemIniFile ini(Path());
    // The file on disk is still the UTF-16 one from the last case. Nothing was changed after
    // loading, yet UpdateFile writes it anew, so the encoding changes and the closing blank line
    // is added.
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(), QByteArray("[s]\r\nk=") + value.toUtf8() + "\r\n\r\n");
}

TEST_F(IniFileTest, GetAndSetStrings)
{
    TMemIniFile ini(Path());
    TStringList lines;
    // The spaces around the equals sign are dropped on loading: "x = 1" reads as 1 and is given
    // back as "x=1".
    lines.SetText(QStringLiteral("[a]\r\nx = 1\r\n[b]\r\ny=2"));
    ini.SetStrings(lines);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("x"), QString()), QStringLiteral("1"));
    ini.GetStrings(lines);
    // The blank line that ends each section in a file appears here as an empty string, also after
    // the last section.
    EXPECT_EQ(IniLines(lines), QStringList({"[a]", "x=1", "", "[b]", "y=2", ""}));
    ini.Clear();
    ini.GetStrings(lines);
    EXPECT_EQ(lines.Count(), 0);
}

// A second, independent reader agrees with what the store writes: Python's configparser, with
// names kept as written and no interpolation.
TEST_F(IniFileTest, PythonConfigParserReadsWhatIsWritten)
{
    struct Value
    {
        const char *section;
        const char *name;
        const char *value;
    };
    // The values cover what two readers could treat differently: quotes, a percent sign, an equals
    // sign inside a value, mixed-case names, and sections, names and values outside ASCII.
    const Value values[] = {
        {"general", "language", "2"},
        {"general", "templatepath", "/home/user/模板 文件"},
        {"general", "MiniToTrayIcon", "0"},
        {"Form5.TqvxDesignerForm", "RecentFiles", "\"a.qv3,b c.qv3\""},
        {"Form5.TqvxDesignerForm", "Scale", "1.25"},
        {"export", "percent", "100%"},
        {"中文", "键", "值=等号"},
    };
    TMemIniFile mem(Path());
    TIniFile ini(Path(QStringLiteral("through.ini")));
    QJsonObject expected;
    for (const Value &v : values) {
        const QString section = QString::fromUtf8(v.section);
        mem.WriteString(section, QString::fromUtf8(v.name), QString::fromUtf8(v.value));
        ini.WriteString(section, QString::fromUtf8(v.name), QString::fromUtf8(v.value));
        // QJsonObject::value returns a copy, so the section's object is fetched, extended and put
        // back. For a section not seen before, toObject gives an empty object to start from.
        QJsonObject object = expected.value(section).toObject();
        object.insert(QString::fromUtf8(v.name), QString::fromUtf8(v.value));
        expected.insert(section, object);
    }
    mem.UpdateFile();
    ini.UpdateFile();
    // By default configparser lower-cases names, which would lose MiniToTrayIcon, and its
    // interpolation would reject 100%. json.dumps escapes characters outside ASCII, so the output
    // does not depend on the console's encoding.
    const char *script = "import configparser, json, sys\n"
                         "p = configparser.ConfigParser(interpolation=None)\n"
                         "p.optionxform = str\n"
                         "p.read(sys.argv[1], encoding='utf-8')\n"
                         "print(json.dumps({s: dict(p[s]) for s in p.sections()}))\n";
    for (const QString &file : {Path(), Path(QStringLiteral("through.ini"))}) {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
        // This also fails when python3 cannot be started, so the test needs it on the search path.
        ASSERT_TRUE(python.waitForFinished(60000)) << "python3 did not run";
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        // JSON objects compare by key, so the order of sections and names plays no part here.
        EXPECT_EQ(read, expected) << QJsonDocument(read).toJson().toStdString();
    }
}

// A file that begins with the writer's head line is whole only when it ends with its end line.
// One without the head line (an earlier version's, or one another program or a person wrote into
// the shared file) tells nothing of where it should end: it is never set aside as cut.
TEST_F(IniFileTest, AFileCutShortIsToldFromAWholeOne)
{
    TIniFile writer(Path(QStringLiteral("whole.ini")));
    // Holding writes is what makes this store put head and end lines around the file. The memory
    // store used below writes neither.
    writer.SetHoldWrites(true);
    writer.WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"));
    writer.WriteString(QStringLiteral("b"), QStringLiteral("y"), QStringLiteral("2"));
    writer.UpdateFile();
    const QByteArray whole = ReadFile(QStringLiteral("whole.ini"));
    // Cutting here leaves section a complete with its blank line, so only the absent end line can
    // reveal the cut.
    const qsizetype sectionEnd = whole.indexOf("[b]");
    struct Case
    {
        const char *what;
        QByteArray bytes; // null: no file
        iniFiles::FileState state;
    };
    // The first entry is a null array and stands for no file at all, while "" is empty but not
    // null and produces a file of zero bytes. The UTF-16 entry needs its length of 8 because it
    // contains zero bytes.
    const Case cases[] = {
        {"no file", QByteArray(), iniFiles::FileState::Missing},
        {"as written", whole, iniFiles::FileState::Intact},
        {"with a byte-order mark", "\xEF\xBB\xBF" + whole, iniFiles::FileState::Intact},
        {"cut inside a value", whole.left(whole.indexOf("y=") + 1), iniFiles::FileState::CutShort},
        {"cut after a section", whole.left(sectionEnd), iniFiles::FileState::CutShort},
        {"cut inside the end line", whole.chopped(5), iniFiles::FileState::CutShort},
        {"only the head line", whole.left(whole.indexOf('\n') + 1), iniFiles::FileState::CutShort},
        {"an earlier version's file", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n\r\n", iniFiles::FileState::Intact},
        {"an earlier version's file ending inside a value", "[a]\r\nx=1\r\n\r\n[b]\r\ny=", iniFiles::FileState::Intact},
        {"written by hand, ending after a value", "[a]\nx=1\n[b]\ny=2\n", iniFiles::FileState::Intact},
        {"empty", "", iniFiles::FileState::Intact},
        {"UTF-16 from elsewhere", QByteArray("\xFF\xFE[\0s\0]\0", 8), iniFiles::FileState::Intact},
    };
    for (const Case &c : cases) {
        // The file from the previous case has to go first, or the case without a file would find
        // it.
        QFile::remove(Path());
        if (!c.bytes.isNull())
            WriteFile(c.bytes);
        EXPECT_EQ(iniFiles::CheckFile(Path()), c.state) << c.what;
    }
    // The lines that mark a whole file are not values or comments of the store: a settings
    // store writing the file again marks it once, a memory ini file writes only its sections.
    WriteFile(whole);
    // Loaded before the block below rewrites the file, and used again at the end to write the same
    // sections without the marks.
    TMemIniFile reader(Path());
    TStringList lines;
    reader.GetStrings(lines);
    EXPECT_EQ(IniLines(lines), QStringList({"[a]", "x=1", "", "[b]", "y=2", ""}));
    {
        // The store lives in its own block because its destructor writes what is held. The value
        // written equals the one already there, so the file must come out byte for byte as before.
        TIniFile store(Path());
        store.SetHoldWrites(true);
        store.WriteString(QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("1"));
    }
    EXPECT_EQ(ReadFile(), whole);
    reader.UpdateFile();
    EXPECT_EQ(ReadFile(), QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n\r\n"));
}

// The program's settings stores hold their writes: the file is replaced once, when the store is
// flushed or ends, and is marked whole; reads of the store see its writes at once, other readers
// only once they are written. Turning holding off writes what is held.
TEST_F(IniFileTest, ASettingsStoreHoldsItsWritesAndMarksItsFile)
{
    // Makes a new TIniFile for each call, so the answer comes from the file on disk and not from
    // what the store under test holds in memory.
    const auto read = [this](const char *key) {
        return TIniFile(Path()).ReadString(QStringLiteral("s"), QString::fromLatin1(key), QStringLiteral("none"));
    };
    {
        TIniFile store(Path());
        store.SetHoldWrites(true);
        store.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v1"));
        store.WriteString(QStringLiteral("s"), QStringLiteral("j"), QStringLiteral("v2"));
        EXPECT_EQ(store.ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("v1"));
        // The store already answers v1 from memory, while the disk has no file yet.
        EXPECT_EQ(ReadFile(), QByteArray("(missing)"));
        EXPECT_EQ(read("k"), QStringLiteral("none"));
        store.UpdateFile();
        // WholeFile puts the marking lines around the given body, so the tests need not spell them
        // out.
        EXPECT_EQ(ReadFile(), iniFiles::IniDocument::WholeFile("[s]\r\nk=v1\r\nj=v2\r\n\r\n"));
        // Left unflushed on purpose: leaving the block destroys the store, and the check after it
        // expects v3 in the file.
        store.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v3"));
        EXPECT_EQ(read("k"), QStringLiteral("v1"));
    }
    EXPECT_EQ(ReadFile(), iniFiles::IniDocument::WholeFile("[s]\r\nk=v3\r\nj=v2\r\n\r\n"));

    TIniFile store(Path());
    store.SetHoldWrites(true);
    // Deletions are held like writes, so another reader still finds j until holding is turned off.
    store.DeleteKey(QStringLiteral("s"), QStringLiteral("j"));
    EXPECT_EQ(read("j"), QStringLiteral("v2"));
    store.SetHoldWrites(false);
    EXPECT_EQ(read("j"), QStringLiteral("none"));
    // The file written when holding is switched off still carries the marks.
    EXPECT_EQ(ReadFile(), iniFiles::IniDocument::WholeFile("[s]\r\nk=v3\r\n\r\n"));

    // A store that cannot be written says so when flushed; nothing half-written is left.
    TIniFile nowhere(Path(QStringLiteral("missing/folder.ini")));
    nowhere.SetHoldWrites(true);
    nowhere.WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(nowhere.UpdateFile(), EIniFileException);
    // Turning holding off has to write first. When that fails the error is passed on and the store
    // goes on holding, so the unwritten value is still pending when the store is destroyed at the
    // end of the test, and its destructor must not throw.
    EXPECT_THROW(nowhere.SetHoldWrites(false), EIniFileException);
    EXPECT_TRUE(nowhere.HoldWrites());
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"settings.ini"}));
}

} // namespace
