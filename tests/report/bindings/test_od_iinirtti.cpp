// Ini files in scripts: the string-list layout of a section, section values without names,
// whole files to and from streams (the file replaced by a complete new one), a Count that
// claims more lines than the section holds, and a value written reaching every later reader at
// once, also the next run of the report.
#include "BindingTestUtil.h"
#include "ReportFixture.h"

#include "IniFiles.h"
#include "StringList.h"

#include <QScopeGuard>

#include <sys/stat.h>

using bindtest::BoundScript;

namespace {

// Each test has its own temporary directory with one file, test.ini, whose path the script knows
// as the variable IniName. Write prepares the file from outside the ini classes, Host runs the
// script on it, and FileLines reads back what is really on disk.
class IniScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here makes googletest skip the test body, so no test runs with a path outside
        // a valid directory.
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("test.ini"));
        // IniName is declared anew for each script that is run. It is a string variable, so the
        // programs need no quoting or escaping of the path.
        Host.OnPrepare = [this](TodScript &S) { S.AddVariable(QStringLiteral("IniName"), QStringLiteral("String"), Variant(Path)); };
    }
    // Replaces the whole file. The bytes are written as given, without translation of line ends,
    // so the callers spell out \r\n. The file is closed when the function returns, before a script
    // opens it.
    void Write(const QByteArray &Text)
    {
        QFile File(Path);
        // In a helper, ASSERT_TRUE leaves only the helper; the test would go on with the failure
        // recorded.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(Text);
    }
    // Reads the file itself rather than asking an ini object, so values that an object merely
    // holds in memory do not show up here.
    QStringList FileLines() { return bindtest::SourceLines(bindtest::ReadText(Path)); }

    // The order of the members counts: they are destroyed from last to first, so Host goes while
    // Path and the directory still exist.
    QTemporaryDir Dir;
    QString Path;
    BoundScript Host;
};

} // namespace

// A list is stored as Items0, Items1 and so on, followed by Count. By default writing clears the
// section first, which is why Other is gone from S, and reading replaces the list; with False as
// last argument Keep and 'kept' stay in front of what is added.
TEST_F(IniScript, StringListLayoutInASectionForBothKindsOfFile)
{
    for (const char *Kind : {"TIniFile", "TMemIniFile"}) {
        // Written again for each class, because the first round leaves its own sections T and S in
        // the file.
        Write("[S]\r\nOther=1\r\n");
        // %1 stands in both the declaration and the constructor call, and arg() replaces both with
        // the class under test.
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

// Only the values are listed, in the order of the names. In section D the name x occurs twice and
// its first value is given both times, so the result is 1,1 and not 1,2. The list is not cleared
// between the two calls, so the second one must replace its content.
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

// The number of lines read is bounded by Count and by the items that exist. With two items stored,
// Count 2000000000 gives both, 1 gives only a, and a negative or non-numeric Count gives an empty
// list. Reading must therefore stop at the items and not loop up to Count.
TEST_F(IniScript, AHostileCountReadsNoMoreLinesThanTheSectionHolds)
{
    struct Case
    {
        const char *Count;
        const char *Lines;
    };
    // Count is kept as text so that values which are not numbers can be put into the file as well.
    const Case Cases[] = {{"2000000000", "a,b"}, {"2", "a,b"}, {"1", "a"}, {"-5", ""}, {"x", ""}};
    for (const Case &C : Cases) {
        Write(QByteArray("[S]\r\nItems0=a\r\nItems1=b\r\nCount=") + C.Count + "\r\n");
        // An empty list still prints one line, an empty one, so each case expects exactly one
        // string.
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

// G has to be created before F writes. It took its content from the file at that moment, so it
// still answers 1 after F has stored 2, while F reads 2. The abstract class comes last because its
// error ends the script.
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

// The content goes from F through the stream into G, is changed there, and returns through the
// stream into the file of F. The calls with nil in between must neither raise an error nor print
// anything, as the three expected lines show.
TEST_F(IniScript, WholeFilesToAndFromStreams)
{
    Write("[S]\r\nx=1\r\n");
    // A second name for the old file: replacing the file in place would change what it shows.
    const QString Link = Dir.filePath(QStringLiteral("old.ini"));
    // A hard link, so both names lead to the same file data. The check below would mean nothing
    // without it, hence the assertion.
    ASSERT_EQ(::link(QFile::encodeName(Path).constData(), QFile::encodeName(Link).constData()), 0);
    // The stream has to be set back to position 0 before each load, since saving leaves it at the
    // end, and it is cleared before the second save so that nothing of the first content remains.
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
    // The old name still shows x=1 although F now reads new: the load put a new file under the
    // name and did not write into the existing one.
    EXPECT_EQ(bindtest::SourceLines(bindtest::ReadText(Link)), (QStringList{"[S]", "x=1"}));
    // The two files are test.ini and old.ini.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left
}

// A value a script writes is in the file at once, as the platform's ini file has it: another ini
// object made afterwards reads it, the file handed to a stream holds it and nothing else, and a
// file loaded from a stream is not overwritten by the write when the writer goes.
TEST_F(IniScript, AValueWrittenReachesEveryLaterReaderAtOnceInEachLanguage)
{
    // The same steps in each syntax: F writes, then G and M are created and must both see the
    // value. M changes it in its own copy and passes that through the stream to F. G, which
    // existed before the load, reads last, after F has been freed.
    const std::pair<const char *, QString> Programs[] = {
        {"RuvereRuvizu", QStringLiteral("var F, G: TIniFile; M: TMemIniFile; S: TMemoryStream; L: TStringList;\n"
                                        "begin\n"
                                        "  F := TIniFile.Create(IniName);\n"
                                        "  F.WriteString('S', 'k', 'written');\n"
                                        "  G := TIniFile.Create(IniName); WriteLn(G.ReadString('S', 'k', '?'));\n"
                                        "  M := TMemIniFile.Create(IniName); WriteLn(M.ReadString('S', 'k', '?'));\n"
                                        "  S := TMemoryStream.Create; F.SaveIniFileToStream(S);\n"
                                        "  L := TStringList.Create; S.Position := 0; L.LoadFromStream(S); WriteLn(L.CommaText);\n"
                                        "  M.WriteString('S', 'k', 'loaded'); S.Clear; M.SaveIniFileToStream(S);\n"
                                        "  S.Position := 0; F.LoadIniFileFromStream(S); F.Free;\n"
                                        "  WriteLn(G.ReadString('S', 'k', '?'));\n"
                                        "end.")},
        {"Z++Uravev", QStringLiteral("TIniFile F, G; TMemIniFile M; TMemoryStream S; TStringList L;\n"
                                     "{\n"
                                     "  F = TIniFile.Create(IniName);\n"
                                     "  F.WriteString(\"S\", \"k\", \"written\");\n"
                                     "  G = TIniFile.Create(IniName); WriteLn(G.ReadString(\"S\", \"k\", \"?\"));\n"
                                     "  M = TMemIniFile.Create(IniName); WriteLn(M.ReadString(\"S\", \"k\", \"?\"));\n"
                                     "  S = TMemoryStream.Create(); F.SaveIniFileToStream(S);\n"
                                     "  L = TStringList.Create(); S.Position = 0; L.LoadFromStream(S); WriteLn(L.CommaText);\n"
                                     "  M.WriteString(\"S\", \"k\", \"loaded\"); S.Clear(); M.SaveIniFileToStream(S);\n"
                                     "  S.Position = 0; F.LoadIniFileFromStream(S); F.Free();\n"
                                     "  WriteLn(G.ReadString(\"S\", \"k\", \"?\"));\n"
                                     "}")},
        {"VirizIvizev", QStringLiteral("Dim F, G, M, S, L\n"
                                       "F = TIniFile.Create(IniName)\n"
                                       "F.WriteString(\"S\", \"k\", \"written\")\n"
                                       "G = TIniFile.Create(IniName)\n"
                                       "WriteLn(G.ReadString(\"S\", \"k\", \"?\"))\n"
                                       "M = TMemIniFile.Create(IniName)\n"
                                       "WriteLn(M.ReadString(\"S\", \"k\", \"?\"))\n"
                                       "S = TMemoryStream.Create\n"
                                       "F.SaveIniFileToStream(S)\n"
                                       "L = TStringList.Create\n"
                                       "S.Position = 0\n"
                                       "L.LoadFromStream(S)\n"
                                       "WriteLn(L.CommaText)\n"
                                       "M.WriteString(\"S\", \"k\", \"loaded\")\n"
                                       "S.Clear\n"
                                       "M.SaveIniFileToStream(S)\n"
                                       "S.Position = 0\n"
                                       "F.LoadIniFileFromStream(S)\n"
                                       "F.Free\n"
                                       "WriteLn(G.ReadString(\"S\", \"k\", \"?\"))")},
        {"JScript", QStringLiteral("var F, G, M, S, L;\n"
                                   "F = TIniFile.Create(IniName);\n"
                                   "F.WriteString(\"S\", \"k\", \"written\");\n"
                                   "G = TIniFile.Create(IniName); WriteLn(G.ReadString(\"S\", \"k\", \"?\"));\n"
                                   "M = TMemIniFile.Create(IniName); WriteLn(M.ReadString(\"S\", \"k\", \"?\"));\n"
                                   "S = TMemoryStream.Create(); F.SaveIniFileToStream(S);\n"
                                   "L = TStringList.Create(); S.Position = 0; L.LoadFromStream(S); WriteLn(L.CommaText);\n"
                                   "M.WriteString(\"S\", \"k\", \"loaded\"); S.Clear(); M.SaveIniFileToStream(S);\n"
                                   "S.Position = 0; F.LoadIniFileFromStream(S); F.Free();\n"
                                   "WriteLn(G.ReadString(\"S\", \"k\", \"?\"));")},
    };
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        // Each language starts without a file. Otherwise the value loaded in the round before
        // would still be there, and the line count would not show what this script wrote.
        QFile::remove(Path);
        // The third string is the saved text as a comma list: the section line, the entry and an
        // empty line after the section, which gives the final comma. The fourth shows that freeing
        // F did not put its earlier value back over the loaded one.
        EXPECT_EQ(Host.Run(Text, QLatin1String(Language)), (QStringList{"written", "written", "[S],k=written,", "loaded"}));
        // Only what the script wrote: the file carries no lines of the program's own.
        EXPECT_EQ(FileLines(), (QStringList{"[S]", "k=loaded", ""}));
    }
}

// Each run of a report compiles its script anew; what one run wrote, the next one reads, also
// while the ini objects of the first run are still the script's.
TEST_F(IniScript, WhatOneRunOfTheReportWritesTheNextRunReads)
{
    // EngineClass() gives access to a setting that all reports share, so the present factory is
    // kept and put back at the end.
    const TqvxEngineFactory Before = EngineClass();
    // Reports created from here on prepare with the test engine.
    EngineClass() = [](TqvxReport *AReport) { return std::make_unique<bindtest::TTestEngine>(AReport); };
    // The guard also restores the factory when the test is left early. Before is declared ahead of
    // it and so outlives it, as the capture by reference requires.
    const auto Restore = qScopeGuard([&Before] { EngineClass() = Before; });
    // %1 is the quote character, which differs between the languages. For the first one the line
    // becomes Seen(F.ReadString('Run', 'Count', 'none')), so a missing entry is reported as none.
    const QString Run = QStringLiteral("Seen(F.ReadString(%1Run%1, %1Count%1, %1none%1))");
    // Adds one to the stored number, starting from 0 when there is none: the first run stores 1,
    // the second 2.
    const QString Next = QStringLiteral("F.WriteInteger(%1Run%1, %1Count%1, F.ReadInteger(%1Run%1, %1Count%1, 0) + 1)");
    // Here the path is put into the program as a literal, because these scripts run in a report
    // and not in Host, which would supply IniName.
    const QString Quoted = QLatin1Char('\'') + Path + QLatin1Char('\'');
    const QString Double = QLatin1Char('"') + Path + QLatin1Char('"');
    // Each program reports the old count before it stores the new one. The three texts are
    // inserted by a single arg() call, so a percent sign in the path is not taken for another
    // placeholder.
    const std::pair<const char *, QString> Programs[] = {
        {"RuvereRuvizu", QStringLiteral("var F: TIniFile;\nbegin\n  F := TIniFile.Create(%1);\n  %2;\n  %3;\nend.")
                             .arg(Quoted, Run.arg(QLatin1Char('\'')), Next.arg(QLatin1Char('\'')))},
        {"Z++Uravev", QStringLiteral("TIniFile F;\n{\n  F = TIniFile.Create(%1);\n  %2;\n  %3;\n}")
                          .arg(Double, Run.arg(QLatin1Char('"')), Next.arg(QLatin1Char('"')))},
        {"VirizIvizev", QStringLiteral("Dim F\nF = TIniFile.Create(%1)\n%2\n%3").arg(Double, Run.arg(QLatin1Char('"')), Next.arg(QLatin1Char('"')))},
        {"JScript", QStringLiteral("var F = TIniFile.Create(%1);\n%2;\n%3;").arg(Double, Run.arg(QLatin1Char('"')), Next.arg(QLatin1Char('"')))},
    };
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        // The report must find no entry in its first run, or it would report a number instead of
        // none.
        QFile::remove(Path);
        TqvxReport Report(nullptr);
        // C++ does not call this by itself after the constructor, so it is done by hand before the
        // report is used.
        Report.AfterConstruction();
        QStringList Seen;
        // Declares Seen to the script; the call itself arrives in OnUserFunction. It has to be
        // known before the script is compiled in PrepareReport.
        Report.AddFunction(QStringLiteral("procedure Seen(Text: String)"));
        // Seen is the only function added, so the name in the first parameter is not looked at.
        // The arguments come as an array, of which element 0 is the text, and an empty Variant is
        // returned because Seen is a procedure.
        Report.OnUserFunction = [&Seen](const QString &, Variant &Params) {
            Seen << Params.GetElement({0}).AsString();
            return Variant();
        };
        Report.SetScriptLanguage(QLatin1String(Language));
        Report.SetScriptText(bindtest::SourceLines(Text));
        // The same report is prepared twice, with nothing reset in between.
        EXPECT_TRUE(Report.PrepareReport());
        EXPECT_TRUE(Report.PrepareReport());
        // The first run reported none and then stored 1; the second reported that 1.
        EXPECT_EQ(Seen, (QStringList{"none", "1"}));
        // Two runs, each adding one, leave 2 in the file. The empty string at the end is the blank
        // line written after the section.
        EXPECT_EQ(FileLines(), (QStringList{"[Run]", "Count=2", ""}));
    }
}
