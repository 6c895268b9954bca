// The IL each front end writes: golden files pin the IL of a program per language (statements,
// declarations, expressions, units, data references), and the matcher's rules are checked
// directly on small texts: language lines, end markers, error recording and clearing, unit
// inclusion, positions.
#include "ILParserTestUtil.h"

#include "od_iconst.h"
#include "od_itools.h"

namespace iltest {

// Rewrites the golden files from the current output when QVX_UPDATE_GOLDEN is set; the diff
// is then reviewed like code.
bool UpdateGolden()
{
    return qEnvironmentVariableIsSet("QVX_UPDATE_GOLDEN");
}

QString GoldenIL(const QString &Language, const QString &Source)
{
    EnsureLanguages();
    TodScript Script;
    Script.SetSyntaxType(Language);
    Script.Lines() = SourceLines(ReadText(Source));
    Script.IncludePath() = QStringList{QFileInfo(Source).absolutePath()};
    return ILText(Script);
}

} // namespace iltest

TEST(od_iilparser_il, GoldenFilesPinEachFrontEnd)
{
    using namespace iltest;
    // Sources under tests/data/script; the golden files all live in script/il.
    const char *const Programs[] = {"il/statements", "corpus/routines", "corpus/varparams", "corpus/withblocks"};
    for (const LanguageInfo &Language : Languages) {
        for (const char *Program : Programs) {
            const QString Name = QLatin1String(Program) + QLatin1Char('.') + QLatin1String(Language.Extension);
            const QString Source = qvxtest::TestDataPath(QStringLiteral("script/") + Name);
            const QString Golden = qvxtest::TestDataPath(QStringLiteral("script/il/") + QFileInfo(Name).fileName() + QStringLiteral(".il"));
            SCOPED_TRACE(Source.toStdString());
            const QString Actual = GoldenIL(QString::fromLatin1(Language.Name), Source);
            EXPECT_FALSE(Actual.startsWith(QLatin1String("error"))) << Actual.toStdString();
            if (UpdateGolden()) {
                QFile File(Golden);
                ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
                File.write(Actual.toUtf8());
                continue;
            }
            EXPECT_EQ(Actual, ReadText(Golden));
        }
    }
}

// The matcher's rules on small texts: each case gives the language, the text, and either the
// error ("error line:col: message") or pieces the IL must hold, in order.
TEST(od_iilparser_il, MatcherRules)
{
    struct Case
    {
        const char *Language;
        const char *Text;
        std::vector<const char *> Expected;
    };
    const Case Cases[] = {
        // A language line selects the language whatever the script's own; matching starts on
        // the next line.
        {"RuvereRuvizu", "#language VirizIvizev\nx = 1\n", {"<assignstmt pos=\"2:1\">", "<decimal type=\"extended\"/>"}},
        {"JScript", "#LANGUAGE   RuvereRuvizu  \nbegin x := 1 end.\n", {"<assignstmt pos=\"2:7\">", "<types/>"}},
        // Any other first line starting with "#" is ordinary text.
        {"Z++Uravev", "#define N 1\n{ x = N; }\n", {"<const pos=\"1:9\">", "<ident text=\"N\" pos=\"1:10\"/>"}},
        // The rest of a RuvereRuvizu program after "end." is not read.
        {"RuvereRuvizu", "begin end. }}} not read", {"<compoundstmt pos=\"1:1\"/>"}},
        {"RuvereRuvizu", "begin end", {"error 2:1: '.' expected"}},
        // Z++Uravev keywords are lower case: IF is an identifier, the start of a call.
        {"Z++Uravev", "{ if (x) y(); }", {"<ifstmt pos=\"1:3\">"}},
        {"Z++Uravev", "{ IF (x) y(); }", {"error 1:10: ';' expected"}},
        // A failed switch with err reports at the unexpected token; without err it records nothing.
        {"RuvereRuvizu", "begin for i := 1 too 9 do; end.", {"error 1:18: 'TO' or 'DOWNTO' expected"}},
        // The third iteration of the declaration loop fails on "begin" with the term flag set;
        // the loop clears the error.
        {"RuvereRuvizu", "const a = 1; b = 'x'; begin end.", {"<const pos=\"1:7\">", "<const pos=\"1:14\">"}},
        {"RuvereRuvizu", "var a: Integer; b, c: String; begin end.", {"<ident text=\"c\" pos=\"1:21\"/>"}},
        // Positions: an add line is just after its token, a node at its first token.
        {"RuvereRuvizu", "begin\n  Foo  (  12 ) ;\nend.", {"<callstmt pos=\"2:3\">", "<node text=\"Foo\" pos=\"2:6\"/>",
                                                           "<expr pos=\"2:11\" pos1=\"2:13\">", "<number text=\"12\" pos=\"2:13\"/>"}},
        // Data references: quotes hide brackets, nested pairs balance, the whole text is Get's.
        {"JScript", "x = <a.\"b>c\"[<d>]>;", {"<node text=\"Get\" pos=\"1:18\"/>", "<string text=\"'a.&#34;b&#62;c&#34;[&#60;d&#62;]'\""}},
        // An if condition whose second comparison lacks its right side ends before "then" with
        // the dangling operator as its last item; a single comparison cut short is an error.
        {"RuvereRuvizu", "begin if a = b > then c; end.", {"<op text=\"&#62;\" pos=\"1:17\"/>\n      </expr>\n      <thenstmt"}},
        {"RuvereRuvizu", "begin if a > then c; end.", {"error 1:12: 'THEN' expected"}},
        // "<" and "=" form one operator only when written together.
        {"RuvereRuvizu", "begin if a <= b then; end.", {"<op text=\"&#60;=\""}},
        {"RuvereRuvizu", "begin if a < = b then; end.", {"error 1:12: 'THEN' expected"}},
        // Two VirizIvizev statements on one line need ":".
        {"VirizIvizev", "a = 1 : b = 2\n", {"<assignstmt pos=\"1:1\">", "<assignstmt pos=\"1:9\">"}},
        {"VirizIvizev", "a = 1 b = 2\n", {"error 1:7: End of line expected"}},
        {"VirizIvizev", "If a Then\nb = 1\n", {"error 3:1: 'END' expected"}},
        // A line holding only a comment yields no line end; the text may be only comments.
        {"VirizIvizev", "' one\nrem two\n", {"<program>\n  <types>"}},
        {"VirizIvizev", "", {"<program>\n  <types>"}},
        // VirizIvizev marks the parentheses of a designator (they may index an indexed
        // property); the other languages' golden files show theirs unmarked.
        {"VirizIvizev", "x = a.Items(1).b\n", {"<node text=\"Items\" pos=\"1:12\"/>", "<args text=\"(\" pos=\"1:13\"/>",
                                                  "<number text=\"1\" pos=\"1:14\"/>", "<node text=\"b\" pos=\"1:17\"/>"}},
        // JScript statements need no ";".
        {"JScript", "a = 1\nb = 2", {"<assignstmt pos=\"1:1\">", "<assignstmt pos=\"2:1\">"}},
    };
    for (const Case &C : Cases) {
        const QString Actual = iltest::ILText(QString::fromLatin1(C.Language), QString::fromLatin1(C.Text));
        qsizetype From = 0;
        for (const char *Piece : C.Expected) {
            const qsizetype At = Actual.indexOf(QString::fromLatin1(Piece), From);
            EXPECT_GE(At, 0) << C.Language << ": " << C.Text << "\nmissing: " << Piece << "\nin:\n" << Actual.toStdString();
            if (At >= 0)
                From = At;
        }
    }
}

namespace iltest {

// A script whose units come from a table of texts.
struct UnitScript : HostScript
{
    explicit UnitScript(std::map<QString, QString> Units)
        : FUnits(std::move(Units))
    {
        Script.SetOnGetUnit([this](TodScript *, const QString &Name, QString &Text) {
            ++Requests[Name];
            const auto It = FUnits.find(Name);
            if (It != FUnits.end())
                Text = It->second;
        });
    }
    std::map<QString, QString> FUnits;
    std::map<QString, int> Requests;
};

QStringList UsesOrder(const QString &IL)
{
    QStringList Result;
    const QRegularExpression Pattern(QStringLiteral("<uses unit=\"([^\"]*)\""));
    for (auto It = Pattern.globalMatch(IL); It.hasNext();)
        Result << It.next().captured(1);
    return Result;
}

} // namespace iltest

TEST(od_iilparser_il, UnitsAreIncludedOncePerCompilation)
{
    using iltest::UnitScript;
    // a and b include each other and themselves; each is read once, b (named last) first.
    UnitScript Cycle({{QStringLiteral("a"), QStringLiteral("uses 'b', 'a'; var x: Integer; begin x := 1; end.")},
                      {QStringLiteral("b"), QStringLiteral("uses 'a'; var y: Integer; begin y := 2; end.")}});
    Cycle.Script.SetSyntaxType(QStringLiteral("RuvereRuvizu"));
    Cycle.Script.Lines() = QStringList{QStringLiteral("uses 'a', 'b';"), QStringLiteral("begin WriteLn(x + y) end.")};
    EXPECT_EQ(iltest::UsesOrder(iltest::ILText(Cycle.Script)), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(Cycle.Requests, (std::map<QString, int>{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}}));
    // The units' declarations and statements join the program, ahead of its own statements.
    EXPECT_EQ(Cycle.Run(QStringLiteral("RuvereRuvizu"), Cycle.Script.Lines().join(QLatin1Char('\n'))), QStringList{QStringLiteral("3")});

    // Units of one clause appear in the reverse order of the clause.
    UnitScript Two({{QStringLiteral("c.js"), QStringLiteral("var c = 1;")}, {QStringLiteral("d.js"), QStringLiteral("var d = 2;")}});
    Two.Script.SetSyntaxType(QStringLiteral("JScript"));
    Two.Script.Lines() = QStringList{QStringLiteral("import \"c.js\", \"d.js\"")};
    EXPECT_EQ(iltest::UsesOrder(iltest::ILText(Two.Script)), QStringList({QStringLiteral("d.js"), QStringLiteral("c.js")}));
}

TEST(od_iilparser_il, UnitErrorsNameTheUnit)
{
    iltest::UnitScript Bad(std::map<QString, QString>{{QStringLiteral("bad.vb"), QStringLiteral("x = 1\nIf x Then\n")}});
    EXPECT_EQ(Bad.Compile(QStringLiteral("VirizIvizev"), QStringLiteral("Imports \"bad.vb\"\ny = 2\n")), QStringLiteral("error 3:1: 'END' expected"));
    EXPECT_EQ(Bad.Script.ErrorUnit(), QStringLiteral("bad.vb"));
    // A later compilation of the main text alone reports no unit.
    EXPECT_EQ(Bad.Compile(QStringLiteral("VirizIvizev"), QStringLiteral("y = \n")), QStringLiteral("error 1:5: Expression expected"));
    EXPECT_EQ(Bad.Script.ErrorUnit(), QString());

    // Errors found while a unit is built are reported within the unit as well.
    iltest::UnitScript Undeclared(std::map<QString, QString>{{QStringLiteral("u.pas"), QStringLiteral("begin\n  y := 1;\nend.")}});
    EXPECT_EQ(Undeclared.Compile(QStringLiteral("RuvereRuvizu"), QStringLiteral("uses 'u.pas';\nbegin end.")),
              QStringLiteral("error 2:4: ") + odMessages().SIdUndeclared + QStringLiteral("'y'"));
    EXPECT_EQ(Undeclared.Script.ErrorUnit(), QStringLiteral("u.pas"));

    // Units are read from the include path; a missing one is reported, not raised.
    iltest::HostScript Files;
    Files.Script.IncludePath() = QStringList{qvxtest::TestDataPath(QStringLiteral("script/il"))};
    EXPECT_EQ(Files.Compile(QStringLiteral("Z++Uravev"), QStringLiteral("#include \"lib1.zpp\"\n{ u1 = Unit1; }")), QString());
    const QString Missing = Files.Compile(QStringLiteral("Z++Uravev"), QStringLiteral("#include \"missing.zpp\"\n{ }"));
    EXPECT_TRUE(Missing.startsWith(QLatin1String("error 1:23: ")) && Missing.contains(QLatin1String("missing.zpp"))) << Missing.toStdString();
    // A unit that names a missing unit: the error stands in the naming unit.
    iltest::HostScript Chain;
    Chain.Script.SetOnGetUnit([](TodScript *, const QString &Name, QString &Text) {
        if (Name != QLatin1String("a.pas"))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(Name));
        Text = QStringLiteral("uses 'gone.pas';\nbegin end.");
    });
    EXPECT_EQ(Chain.Compile(QStringLiteral("RuvereRuvizu"), QStringLiteral("uses 'a.pas';\nbegin end.")),
              QStringLiteral("error 1:16: Cannot open file \"gone.pas\""));
    EXPECT_EQ(Chain.Script.ErrorUnit(), QStringLiteral("a.pas"));
}

// The compiler knows no language of its own: any registered grammar drives it. A reference to a
// rule the grammar lacks is reported as an invalid language definition, a grammar without a
// start rule accepts any text, an err naming no entry reports nothing, and languages whose
// name begins with "@" are usable without being listed.
TEST(od_iilparser_il, AnyRegisteredGrammarDrivesTheCompiler)
{
    iltest::EnsureLanguages();
    const QString Head = QStringLiteral("<?xml version=\"1.0\"?><language text=\"X\"><parser><keywords><go/></keywords>"
                                        "<errors><err1 text=\"Go expected\"/></errors></parser><types/>");
    RegisterScriptLanguage(QStringLiteral("@Go"), Head + QStringLiteral("<program><keyword text=\"go\" err=\"err1\"/><ident add=\"name\"/></program></language>"));
    RegisterScriptLanguage(QStringLiteral("@Broken"), Head + QStringLiteral("<program><nosuchrule/></program></language>"));
    RegisterScriptLanguage(QStringLiteral("@Anything"), Head + QStringLiteral("</language>"));
    RegisterScriptLanguage(QStringLiteral("@Silent"), Head + QStringLiteral("<program><keyword text=\"go\" err=\"err9\"/></program></language>"));
    QStringList Listed;
    ScriptLanguageList(Listed);
    EXPECT_FALSE(Listed.contains(QStringLiteral("@Go")));

    EXPECT_TRUE(iltest::ILText(QStringLiteral("@Go"), QStringLiteral("go home")).contains(QLatin1String("<name text=\"home\" pos=\"1:8\"/>")));
    EXPECT_EQ(iltest::ILText(QStringLiteral("@Go"), QStringLiteral("stop")), QStringLiteral("error 1:1: Go expected"));
    EXPECT_TRUE(iltest::ILText(QStringLiteral("@Anything"), QStringLiteral("}}} whatever (")).startsWith(QLatin1String("<?xml")));
    // Without an error entry the failed start rule is a syntax error all the same.
    EXPECT_EQ(iltest::ILText(QStringLiteral("@Silent"), QStringLiteral("stop")), QStringLiteral("error 1:1: Syntax error"));
    iltest::HostScript Host;
    EXPECT_EQ(Host.Compile(QStringLiteral("@Broken"), QStringLiteral("x")), QStringLiteral("error 1:1: ") + odMessages().SInvalidLanguage);
}
