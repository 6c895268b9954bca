// Ini files in scripts: the string-list layout of a section, section values without names,
// whole files to and from streams (the file replaced by a complete new one), and a Count that
// claims more lines than the section holds.
#include "BindingTestUtil.h"

#include "IniFiles.h"
#include "StringList.h"

#include <sys/stat.h>

using bindtest::BoundScript;

namespace {

class IniScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("test.ini"));
        Host.OnPrepare = [this](TodScript &S) { S.AddVariable(QStringLiteral("IniName"), QStringLiteral("String"), Variant(Path)); };
    }
    void Write(const QByteArray &Text)
    {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Text);
    }
    QStringList FileLines() { return bindtest::SourceLines(bindtest::ReadText(Path)); }

    QTemporaryDir Dir;
    QString Path;
    BoundScript Host;
};

} // namespace

TEST_F(IniScript, StringListLayoutInASectionForBothKindsOfFile)
{
    for (const char *Kind : {"TIniFile", "TMemIniFile"}) {
        Write("[S]\r\nOther=1\r\n");
        const QString Text = QStringLiteral(
                                 "var F: %1; L, M: TStringList;\n"
                                 "begin\n"
                                 "  F := %1.Create(IniName); L := TStringList.Create; M := TStringList.Create;\n"
                                 "  L.Add('a'); L.Add('b');\n"
                                 "  F.WriteTStrings('S', L);\n"
                                 "  F.ReadSection('S', M); WriteLn(M.CommaText);\n"
                                 "  WriteLn(F.ReadString('S', 'Items1', '')); WriteLn(F.ReadInteger('S', 'Count', -1));\n"
                                 "  M.Clear; WriteLn(F.ReadTStrings('S', M)); WriteLn(M.CommaText);\n"
                                 "  M.Clear; M.Add('kept'); F.ReadTStrings('S', M, False); WriteLn(M.CommaText);\n"
                                 "  F.WriteString('T', 'Keep', 'k'); F.WriteTStrings('T', L, False);\n"
                                 "  M.Clear; F.ReadSection('T', M); WriteLn(M.CommaText);\n"
                                 "  F.Free;\n"
                                 "end.")
                                 .arg(QLatin1String(Kind));
        EXPECT_EQ(Host.Run(Text), (QStringList{"Items0,Items1,Count", "b", "2", "0", "a,b", "kept,a,b", "Keep,Items0,Items1,Count"}))
            << Kind;
    }
}

TEST_F(IniScript, SectionValuesWithoutNames)
{
    Write("[S]\r\nx=1\r\ny=2\r\n[D]\r\nx=1\r\nx=2\r\n");
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var F: TMemIniFile; M: TStringList;\n"
                  "begin\n"
                  "  F := TMemIniFile.Create(IniName); M := TStringList.Create;\n"
                  "  F.ReadSectionValuesEx('S', M); WriteLn(M.CommaText);\n"
                  "  F.ReadSectionValuesEx('D', M); WriteLn(M.CommaText);\n"
                  "end.")),
              (QStringList{"1,2", "1,1"}));
}

TEST_F(IniScript, AHostileCountReadsNoMoreLinesThanTheSectionHolds)
{
    struct Case
    {
        const char *Count;
        const char *Lines;
    };
    const Case Cases[] = {{"2000000000", "a,b"}, {"2", "a,b"}, {"1", "a"}, {"-5", ""}, {"x", ""}};
    for (const Case &C : Cases) {
        Write(QByteArray("[S]\r\nItems0=a\r\nItems1=b\r\nCount=") + C.Count + "\r\n");
        EXPECT_EQ(Host.Run(QStringLiteral(
                      "var F: TIniFile; M: TStringList;\n"
                      "begin\n"
                      "  F := TIniFile.Create(IniName); M := TStringList.Create;\n"
                      "  F.ReadTStrings('S', M); WriteLn(M.CommaText);\n"
                      "end.")),
                  QStringList{QString::fromLatin1(C.Lines)})
            << C.Count;
    }
}

TEST_F(IniScript, CreateOnlyRecordsTheNameForTheFileKindAndReadsItForTheMemoryKind)
{
    Write("[S]\r\nx=1\r\n");
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var F: TIniFile; C: TCustomIniFile; G: TMemIniFile;\n"
                  "begin\n"
                  "  F := TIniFile.Create(IniName); G := TMemIniFile.Create(IniName);\n"
                  "  WriteLn(F.ClassName); WriteLn(F.FileName = IniName); WriteLn(G.ReadString('S', 'x', '?'));\n"
                  "  F.WriteString('S', 'x', '2');\n"
                  "  WriteLn(G.ReadString('S', 'x', '?')); WriteLn(F.ReadString('S', 'x', '?'));\n"
                  "  C := TCustomIniFile.Create(IniName); WriteLn(C.ClassName);\n"
                  "end.")),
              (QStringList{"TIniFile", "True", "1", "1", "2",
                           "EodBindingError: Cannot create an instance of the abstract class TCustomIniFile"}));
}

TEST_F(IniScript, WholeFilesToAndFromStreams)
{
    Write("[S]\r\nx=1\r\n");
    // A second name for the old file: replacing the file in place would change what it shows.
    const QString Link = Dir.filePath(QStringLiteral("old.ini"));
    ASSERT_EQ(::link(QFile::encodeName(Path).constData(), QFile::encodeName(Link).constData()), 0);
    EXPECT_EQ(Host.Run(QStringLiteral(
                  "var F: TIniFile; G: TMemIniFile; S: TMemoryStream;\n"
                  "begin\n"
                  "  F := TIniFile.Create(IniName); S := TMemoryStream.Create;\n"
                  "  F.SaveIniFileToStream(S); WriteLn(S.Size > 0);\n"
                  "  F.SaveIniFileToStream(nil); F.LoadIniFileFromStream(nil);\n"
                  "  G := TMemIniFile.Create(''); S.Position := 0; G.LoadIniFileFromStream(S);\n"
                  "  WriteLn(G.ReadString('S', 'x', '?'));\n"
                  "  G.WriteString('S', 'x', 'new'); S.Clear; G.SaveIniFileToStream(S);\n"
                  "  S.Position := 0; F.LoadIniFileFromStream(S);\n"
                  "  WriteLn(F.ReadString('S', 'x', '?'));\n"
                  "end.")),
              (QStringList{"True", "1", "new"}));
    EXPECT_EQ(bindtest::SourceLines(bindtest::ReadText(Link)), (QStringList{"[S]", "x=1"}));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}
