// Settings file (defaults, delete-on-write, one key per call), language codes, base64 with line
// breaks, SHA-1 of text as the product hashes it, GUIDs and the processor signature.
#include "CryptUtil.h"
#include "Graphics_picture.h"
#include "ImageUtil.h"
#include "IniDocument.h"
#include "Util.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Points the static TReg at a temporary folder for the length of one test. googletest builds a new
// fixture object for each test, so no test sees a settings file left by another.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { TReg::SetSettingsFolder(FDir.path()); }
    // The folder is set through a static call and so outlives this object. It is reset here,
    // before the destructor of FDir removes the directory.
    void TearDown() override { TReg::SetSettingsFolder(QString()); }

    // The marker for a file that cannot be opened holds no equals sign, so a check for a deleted
    // key passes whether the file is gone or merely has no key left.
    QByteArray File() const
    {
        QFile file(TReg::SettingsFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void WriteFile(const QByteArray &bytes) const
    {
        QFile file(TReg::SettingsFileName());
        // A failed ASSERT returns from this helper only; the calling test goes on. Opening with
        // WriteOnly also drops whatever the file held before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir FDir;
};

TEST_F(SettingsTest, FileBesideTheGivenFolder)
{
    EXPECT_EQ(TReg::SettingsFileName(), FDir.path() + QStringLiteral("/userdata.ini"));
}

TEST_F(SettingsTest, DefaultsWithoutFile)
{
    EXPECT_EQ(TReg::GetLanguage(), 0);
    // The default is 1, not 0. As writing 0 deletes the key, a server mode set to 0 reads back as
    // 1.
    EXPECT_EQ(TReg::GetServerMode(), 1);
    EXPECT_EQ(TReg::GetTemplatePath(), QString());
    EXPECT_FALSE(TReg::IsMiniToTrayIcon());
    EXPECT_FALSE(TReg::IsExport(QStringLiteral("pdf")));
    EXPECT_EQ(TReg::GetExportPath(), QString());
    EXPECT_EQ(TReg::GetDesignerPwd(), QString());
    EXPECT_FALSE(QFile::exists(TReg::SettingsFileName()));    // reading creates nothing
}

// Each key: a value written and read back, and what writing its "nothing" leaves in the file.
TEST_F(SettingsTest, WriteReadAndDelete)
{
    struct TCase
    {
        const char *Name;
        std::function<void()> WriteValue;
        const char *Line;    // the line the value gives in the file
        std::function<bool()> ReadsBack;
        std::function<void()> WriteNothing;
        bool Deleted;    // the nothing deletes the key (else it is written)
    };
    // Language -3 counts as nothing just as 0 does. The export row writes xlsx and asks for XLSX,
    // so the lookup must ignore case. The two switches are the rows whose false is stored instead
    // of deleted.
    const TCase cases[] = {
        {"language", [] { TReg::SetLanguage(2); }, "[general]\r\nlanguage=2\r\n", [] { return TReg::GetLanguage() == 2; },
         [] { TReg::SetLanguage(0); }, true},
        {"negative language", [] { TReg::SetLanguage(1); }, "[general]\r\nlanguage=1\r\n", [] { return TReg::GetLanguage() == 1; },
         [] { TReg::SetLanguage(-3); }, true},
        {"templatepath", [] { TReg::SetTemplatePath(QStringLiteral("/t")); }, "[general]\r\ntemplatepath=/t\r\n",
         [] { return TReg::GetTemplatePath() == QStringLiteral("/t"); }, [] { TReg::SetTemplatePath(QString()); }, true},
        {"servermode", [] { TReg::SetServerMode(3); }, "[general]\r\nservermode=3\r\n", [] { return TReg::GetServerMode() == 3; },
         [] { TReg::SetServerMode(0); }, true},
        {"MiniToTrayIcon", [] { TReg::SetMiniToTrayIcon(true); }, "[general]\r\nMiniToTrayIcon=1\r\n",
         [] { return TReg::IsMiniToTrayIcon(); }, [] { TReg::SetMiniToTrayIcon(false); }, false},
        {"export", [] { TReg::SetExport(QStringLiteral("xlsx"), true); }, "[export]\r\nxlsx=1\r\n",
         [] { return TReg::IsExport(QStringLiteral("XLSX")); }, [] { TReg::SetExport(QStringLiteral("xlsx"), false); }, false},
        {"exportpath", [] { TReg::SetExportPath(QStringLiteral("/e")); }, "[export]\r\nexportpath=/e\r\n",
         [] { return TReg::GetExportPath() == QStringLiteral("/e"); }, [] { TReg::SetExportPath(QString()); }, true},
        {"password", [] { TReg::SetDesignerPwd(QStringLiteral("pw")); },
         "[designer]\r\npassword=", [] { return TReg::GetDesignerPwd() == TCryptUtil::SimpleHash(QStringLiteral("pw")); },
         [] { TReg::SetDesignerPwd(QString()); }, true},
    };
    for (const TCase &c : cases) {
        // Each case starts without a file, so that any key found later can only be its own.
        QFile::remove(TReg::SettingsFileName());
        c.WriteValue();
        // The head line every written settings file begins with, then the value's section.
        EXPECT_TRUE(File().startsWith(iniFiles::IniDocument::WholeFile(c.Line).chopped(iniFiles::EndLine().size() + 2)))
            << c.Name << ": " << File().toStdString();
        EXPECT_TRUE(c.ReadsBack()) << c.Name;
        c.WriteNothing();
        // An equals sign anywhere means the key is still there, which works only while the head
        // line has none. Switching MiniToTrayIcon off keeps its line; an empty template path
        // removes it.
        EXPECT_EQ(File().contains('='), !c.Deleted) << c.Name << ": " << File().toStdString();
    }
}

TEST_F(SettingsTest, ReadsWhatOthersWrote)
{
    // Section and key names differ in case from those the setters write, and there is no head
    // line. The reader has to accept both.
    WriteFile("[GENERAL]\r\nLanguage=1\r\nservermode=abc\r\n[Designer]\r\npassword=ABC\r\n[other]\r\nkeep=1\r\n");
    EXPECT_EQ(TReg::GetLanguage(), 1);
    EXPECT_EQ(TReg::GetServerMode(), 1);    // not a number: the default
    // The stored text comes back as it stands: hashing happens when the password is set, not when
    // it is read.
    EXPECT_EQ(TReg::GetDesignerPwd(), QStringLiteral("ABC"));
    // The deletion has to find the key under its foreign spelling, Language, or the old value
    // would survive beside the setter's own language key.
    TReg::SetLanguage(0);
    EXPECT_FALSE(File().contains("Language"));
    EXPECT_TRUE(File().contains("keep=1"));    // keys of the rest of the product stay
}

TEST(Language, Codes)
{
    // Numbers outside 0 to 2, negative ones included, fall back to the code of 0. The resource
    // path below follows the same rule, so 5 leads to the zh_CN folder.
    const std::pair<int, const char *> cases[] = {{0, "zh_CN"}, {1, "zh_TW"}, {2, "en"}, {3, "zh_CN"}, {5, "zh_CN"}, {-1, "zh_CN"}};
    for (const auto &[number, code] : cases)
        EXPECT_EQ(TLanguage::LanguageCode(number).toStdString(), code) << number;
    EXPECT_TRUE(TLanguage::QuorviResourceFile(5).endsWith(QStringLiteral("/locale/zh_CN/LC_MESSAGES/vyres.mo")));
    EXPECT_FALSE(TLanguage::QuorviResourceFile(2).contains(QStringLiteral("//")));
}

TEST(Base64, LineBreaksEvery76Characters)
{
    struct TCase
    {
        int Bytes;
        int Lines;    // full lines of 76 characters, each followed by CR LF
        int Rest;    // characters after the last CR LF
    };
    // Each group of up to 3 bytes gives 4 characters. 54 bytes make 18 groups, 72 characters and
    // no break; 55 make 19 groups, exactly 76, and a full line gets its break even when nothing
    // follows. 58 make 20 groups, 80 characters, so 76 and a rest of 4.
    const TCase cases[] = {{0, 0, 0}, {1, 0, 4}, {54, 0, 72}, {55, 1, 0}, {56, 1, 0}, {57, 1, 0}, {58, 1, 4}, {114, 2, 0}, {115, 2, 4}};
    for (const TCase &c : cases) {
        QByteArray bytes;
        for (int i = 0; i < c.Bytes; ++i)
            bytes += static_cast<char>(i * 7);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(bytes.size());    // read from position 0 whatever the position
        const QString text = TVyBase64::StreamToBase64(buffer);
        // Splitting gives one part more than there are breaks. Text that ends in a break therefore
        // has an empty last part, which is the rest of 0 in the table; empty text gives a single
        // empty part.
        const QStringList parts = text.split(QStringLiteral("\r\n"));
        EXPECT_EQ(parts.size(), c.Lines + 1) << c.Bytes;
        for (int i = 0; i < c.Lines; ++i)
            EXPECT_EQ(parts[i].size(), 76) << c.Bytes;
        EXPECT_EQ(parts.last().size(), c.Rest) << c.Bytes;
        QByteArray decoded;
        QBuffer out(&decoded);
        out.open(QIODevice::WriteOnly);
        TVyBase64::Base64ToStream(text, out);
        EXPECT_EQ(decoded, bytes) << c.Bytes;
    }
}

TEST(CryptUtil, Base64OfText)
{
    // The Chinese characters must survive the round trip, and the length would force a break in
    // the stream form tested above. B64Encode puts everything on one line.
    const QString text = QStringLiteral("青梧云 report, long enough to pass seventy-six characters of base64 output easily");
    const QString encoded = TCryptUtil::B64Encode(text);
    EXPECT_GT(encoded.size(), 76);
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')));
    EXPECT_EQ(TCryptUtil::B64Decode(encoded), text);
    EXPECT_EQ(TCryptUtil::B64Encode(QStringLiteral("abc")), QStringLiteral("YWJj"));
}

TEST(CryptUtil, Sha1OfText)
{
    struct TCase
    {
        const char *Text;
        const char *Hash;
    };
    // Reference values of SHA-1 over the bytes (FIPS 180-4 test vectors and sha1sum).
    const TCase cases[] = {
        {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        {"??", "16C8F8AC7B57BD5B58B41327228E3FA21201DB68"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TCryptUtil::SHA1FromString(QString::fromUtf8(c.Text)).toStdString(), c.Hash) << c.Text;
    // Each of these two characters is hashed as a single question mark, so the result equals that
    // of the two-character text in the table.
    EXPECT_EQ(TCryptUtil::SHA1FromString(QStringLiteral("密码")), TCryptUtil::SHA1FromString(QStringLiteral("??")));
    // SimpleHash appends a fixed text before hashing. The settings file stores its result for the
    // designer password, so changing that text would make saved passwords stop matching.
    EXPECT_EQ(TCryptUtil::SimpleHash(QStringLiteral("x")), TCryptUtil::SHA1FromString(QStringLiteral("xWELKIN GARDEN ZZ:814735920")));
}

TEST(CryptUtil, GuidsAndProcessor)
{
    // Upper-case digits without braces: 32 digits and 4 hyphens make the 36 characters checked
    // below.
    const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const QString &g : {TCryptUtil::GUID(), TGUIDUtil::GetGUIDStr()}) {
        EXPECT_EQ(g.size(), 36);
        EXPECT_TRUE(guid.match(g).hasMatch()) << g.toStdString();
    }
    EXPECT_NE(TCryptUtil::GUID(), TCryptUtil::GUID());
    // The signature depends on the machine that runs the test, so only its shape can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{8}-[0-9A-F]{8}$")).match(TCryptUtil::GetCPUID()).hasMatch());
}

} // namespace

namespace {

// The registry stands on the configuration folders: the test gives it folders of its own.
class AutoRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment belongs to the whole process, so the old values are kept for TearDown to
        // put back.
        FOldHome = qgetenv("XDG_CONFIG_HOME");
        FOldDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("user")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", FDir.filePath(QStringLiteral("machine")).toUtf8());
    }
    void TearDown() override
    {
        Restore("XDG_CONFIG_HOME", FOldHome);
        Restore("XDG_CONFIG_DIRS", FOldDirs);
    }
    static void Restore(const char *name, const QByteArray &value)
    {
        // qgetenv gives a null array for a variable that was not set. Such a variable is removed
        // again, since writing an empty value would leave it defined for later tests.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // A file that cannot be opened counts as holding no value, so a false result does not tell a
    // missing file from one without the entry.
    bool RunValueIn(const QString &folder) const
    {
        QFile file(FDir.filePath(folder + QStringLiteral("/Microsoft/Windows/CurrentVersion.ini")));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Ordvale=");
    }

    QTemporaryDir FDir;
    QByteArray FOldHome, FOldDirs;
};

TEST_F(AutoRunTest, MachineFirst)
{
    EXPECT_FALSE(TReg::IsAutoRun());
    TReg::SetAutoRun(true);
    EXPECT_TRUE(RunValueIn(QStringLiteral("machine")));
    // The user's folder is a fallback: once the machine's has taken the value, nothing is written
    // here.
    EXPECT_FALSE(RunValueIn(QStringLiteral("user")));
    EXPECT_TRUE(TReg::IsAutoRun());
    TReg::SetAutoRun(false);
    EXPECT_FALSE(RunValueIn(QStringLiteral("machine")));
    EXPECT_FALSE(TReg::IsAutoRun());
}

TEST_F(AutoRunTest, UserWhenTheMachineCannotBeWritten)
{
    // A machine folder below a plain file can never be made.
    QFile blocker(FDir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the folder chosen in SetUp. TearDown still restores the right value, because the
    // original was saved before either change.
    qputenv("XDG_CONFIG_DIRS", FDir.filePath(QStringLiteral("file/machine")).toUtf8());
    TReg::SetAutoRun(true);
    EXPECT_TRUE(RunValueIn(QStringLiteral("user")));
    EXPECT_TRUE(TReg::IsAutoRun());
    // Switching off tries the machine only: a deletion that finds nothing there is no error, so
    // the user's value stays.
    TReg::SetAutoRun(false);
    EXPECT_TRUE(RunValueIn(QStringLiteral("user")));
}

} // namespace

namespace {

TEST(Base64, Pictures)
{
    TBitmap bitmap;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    // Three different channel values make a swap of red and blue visible, and one odd pixel shows
    // that more than the fill colour is carried over.
    image.setPixelColor(3, 2, QColor(200, 100, 50));
    bitmap.SetImage(image);
    const QString text = TVyBase64::BitmapToBase64(bitmap);
    // The picture is large enough to give broken lines, so reading it back also shows that the
    // decoder skips the breaks.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    const std::unique_ptr<TBitmap> back = TVyBase64::BitmapFromBase64(text);
    ASSERT_EQ(back->Image().size(), QSize(7, 5));
    EXPECT_EQ(back->Image().pixelColor(3, 2), QColor(200, 100, 50));
    // Input that decodes to something other than a picture is reported by an exception, which
    // callers have to expect.
    EXPECT_THROW(TVyBase64::BitmapFromBase64(QStringLiteral("bm90IGEgcGljdHVyZQ==")), EInvalidGraphic);

    // The break falls inside a group of four characters, so it has to be dropped before the groups
    // are decoded. The stream comes back open and at position 0, ready to be read without a seek,
    // and the caller owns it.
    const std::unique_ptr<QBuffer> stream = TImageUtil::Base64ToStream(QStringLiteral("YW\r\nJj"));
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(stream->readAll(), QByteArray("abc"));
}

} // namespace
