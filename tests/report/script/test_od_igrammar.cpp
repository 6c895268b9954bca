// Grammar sources of the four languages: the XML made from their notation has the structure the
// compiler relies on (counts of keywords and error texts, every referenced rule and error entry
// defined, the order of the language element's children), and the notation reader refuses what
// it cannot read.
#include "od_igrammar.h"
#include "od_xml.h"

#include "ClassRegistry.h"
#include "od_ibasic.h"
#include "od_icpp.h"
#include "od_ijs.h"
#include "od_ipascal.h"
#include "od_itools.h"

#include "Exceptions.h"
#include "ScriptTestUtil.h"

#include <QBuffer>
#include <QSet>
#include <gtest/gtest.h>

namespace grammartest {

// The expected shape of one grammar. The lists are plain strings that the test either splits or
// compares with a joined string, so order and separators matter as much as the entries. A change
// to a grammar's rules, settings, types or number of keywords or errors must be repeated here.
struct LanguageCase
{
    const char *Resource;
    const char *Name;
    int Keywords;
    int Errors;
    // The rules in document order, after parser and types.
    const char *Rules;
    // Settings in document order, "key=value" separated by "|".
    const char *Settings;
    // Type map "name=type" separated by blanks.
    const char *Types;
};

// Adjacent literals are joined into one string, so the blank at the end of a part separates its
// last rule from the first rule of the next part. Without it the two names would merge into one.
// The settings that run over two literals need their "|" in the same place.
const LanguageCase Languages[] = {
    {":/grammars/RuvereRuvizu.grammar", "RuvereRuvizu", 40, 20,
     "empty program usesclause block declsection constsection constantdecl varsection varlist typeident array arraydim "
     "initvalue expression simpleexpression term factor setconstructor setnode relop addop mulop designator exprlist "
     "statement stmtlist simplestatement assignstmt callstmt structstmt compoundstmt conditionalstmt ifstmt casestmt "
     "caseselector loopstmt repeatstmt whilestmt forstmt trystmt withstmt proceduredeclsection proceduredecl "
     "procedureheading functiondecl functionheading formalparameters formalparam",
     "commentline1=//|commentblock1={,}|commentblock2=(*,*)|stringquotes='|hexsequence=$", ""},
    {":/grammars/ZppUravev.grammar", "Z++Uravev", 19, 18,
     "empty program usesclause declsection constsection constantdecl varstmt array arraydim initvalue expression "
     "simpleexpression term factor setconstructor setnode newoperator relop addop mulop designator exprlist statement "
     "emptystmt stmtlist simplestatement deletestmt assignstmt callstmt returnstmt structstmt compoundstmt "
     "conditionalstmt ifstmt casestmt caseselector loopstmt repeatstmt whilestmt forstmt forcompoundstmt forstmtitem "
     "trystmt functiondecl functionheading formalparameters formalparam",
     "commentline1=//|commentblock1=/*,*/|commentblock2=/*,*/|stringquotes=\"|hexsequence=0x|specstrchar=1|casesensitive=1",
     "int=integer long=integer void=integer bool=boolean float=extended"},
    {":/grammars/VirizIvizev.grammar", "VirizIvizev", 40, 28,
     "empty program statements statementlist importstmt dimstmt vardecl asclause array arraydim initvalue expression "
     "simpleexpression term factor setconstructor setnode newoperator relop addop mulop designator exprlist statement "
     "breakstmt continuestmt exitstmt deletestmt setstmt assignstmt callstmt returnstmt ifstmt thenstmt elseifstmt "
     "elsestmt casestmt caseselector dostmt whilestmt forstmt trystmt withstmt procstmt funcstmt formalparameters "
     "formalparam",
     "commentline1='|commentline2=rem|commentblock1=/\\,/\\|commentblock2=/\\,/\\|stringquotes=\"|hexsequence=0x|declarevars=0|"
     "skipeol=0|skipchar=_",
     "decimal=extended"},
    {":/grammars/JScript.grammar", "JScript", 22, 17,
     "empty program statements block importstmt varstmt vardecl array arraydim initvalue expression simpleexpression "
     "term factor setconstructor setnode newoperator relop addop mulop designator exprlist statement breakstmt "
     "continuestmt deletestmt assignstmt callstmt returnstmt ifstmt switchstmt caseselector dowhilestmt whilestmt "
     "forstmt forstmtitem trystmt functionstmt functionheading formalparameters formalparam withstmt",
     "commentline1=//|commentblock1=/*,*/|commentblock2=/*,*/|stringquotes=\"|hexsequence=0x|specstrchar=1|declarevars=0",
     ""},
};

// Parses the XML text into a document that the caller owns. Loading is finished before the
// function returns, so the local buffer need not outlive it.
std::unique_ptr<TodXMLDocument> LoadGrammar(const QString &Xml)
{
    auto Doc = std::make_unique<TodXMLDocument>();
    QBuffer Buffer;
    Buffer.setData(Xml.toUtf8());
    // The buffer has to be open before the document can read from it.
    Buffer.open(QIODevice::ReadOnly);
    Doc->LoadFromStream(Buffer);
    return Doc;
}

// Element kinds of rule bodies; every other name refers to a rule.
bool IsKind(const QString &Name)
{
    // A new element kind has to be added here too. Otherwise CheckReferences takes it for a
    // reference and reports a rule that is not defined.
    static const QSet<QString> Kinds = {
        QStringLiteral("sequence"), QStringLiteral("switch"),  QStringLiteral("optionalswitch"), QStringLiteral("optional"),
        QStringLiteral("loop"),     QStringLiteral("optionalloop"), QStringLiteral("char"),       QStringLiteral("keyword"),
        QStringLiteral("ident"),    QStringLiteral("number"),  QStringLiteral("string"),         QStringLiteral("frstring"),
        QStringLiteral("eol")};
    return Kinds.contains(Name);
}

// Walks the whole tree below Element. The name of the outermost rule is passed down unchanged, so
// a failure deep inside nested loops and switches still tells which rule to look at. Only
// expectations are used, so one run lists all the dangling names.
void CheckReferences(const TodXMLItem *Element, const QSet<QString> &Rules, const QSet<QString> &Errors, const QString &Rule)
{
    for (int i = 0; i < Element->Count(); ++i) {
        const TodXMLItem *Child = Element->Items(i);
        // Only the children are tested, never Element itself, so a caller can pass a rule's own
        // element.
        if (!IsKind(Child->Name())) {
            EXPECT_TRUE(Rules.contains(Child->Name())) << "rule " << Rule.toStdString() << " refers to " << Child->Name().toStdString();
        }
        // The err attribute is optional and may stand on a rule reference as well as on a basic
        // element, so it is checked apart from the name.
        if (Child->PropExists(QStringLiteral("err"))) {
            EXPECT_TRUE(Errors.contains(Child->Prop(QStringLiteral("err"))))
                << "rule " << Rule.toStdString() << " reports " << Child->Prop(QStringLiteral("err")).toStdString();
        }
        CheckReferences(Child, Rules, Errors, Rule);
    }
}

} // namespace grammartest

TEST(od_igrammar, FourGrammarsHaveTheirStructure)
{
    using namespace grammartest;
    for (const LanguageCase &Case : Languages) {
        // Adds the language name to each failure, since all four grammars pass through the same
        // checks.
        SCOPED_TRACE(Case.Name);
        const QString Xml = GrammarResourceToXml(QString::fromLatin1(Case.Resource));
        // One header and one element, without line breaks.
        EXPECT_TRUE(Xml.startsWith(QLatin1String("<?xml version=\"1.0\"?><language text=\"")));
        EXPECT_FALSE(Xml.contains(QLatin1Char('\n')));
        // Any character outside ASCII must already have been written as a character reference.
        for (QChar Ch : Xml)
            EXPECT_LT(Ch.unicode(), 128);
        auto Doc = LoadGrammar(Xml);
        const TodXMLItem *Root = Doc->Root();
        ASSERT_EQ(Root->Name(), QStringLiteral("language"));
        EXPECT_EQ(Root->Prop(QStringLiteral("text")), QString::fromLatin1(Case.Name));

        // Children: parser, types, then the rules in their order.
        QStringList Children;
        for (int i = 0; i < Root->Count(); ++i)
            Children << Root->Items(i)->Name();
        const QStringList Rules = QString::fromLatin1(Case.Rules).split(QLatin1Char(' '));
        // Comparing the full list catches a missing, additional or moved rule, and it fixes parser
        // and types as the first two children. The later checks that use index 0 and 1 rely on
        // this.
        EXPECT_EQ(Children, QStringList({QStringLiteral("parser"), QStringLiteral("types")}) + Rules);
        // The rule named empty must have no content of its own.
        EXPECT_EQ(Root->Items(Root->Find(QStringLiteral("empty")))->Count(), 0);

        // Parser: the settings, then keywords, then errors.
        const TodXMLItem *Parser = Root->Items(0);
        QStringList Settings;
        // The bound leaves out the last two children, which are keywords and errors. With three
        // children, only index 0 is read as a setting.
        for (int i = 0; i + 2 < Parser->Count(); ++i)
            Settings << Parser->Items(i)->Name() + QLatin1Char('=') + Parser->Items(i)->Prop(QStringLiteral("text"));
        EXPECT_EQ(Settings.join(QLatin1Char('|')), QString::fromLatin1(Case.Settings));
        // Stops here when there are fewer than two children, because Count() - 2 would then be a
        // negative index.
        ASSERT_GE(Parser->Count(), 2);
        const TodXMLItem *Keywords = Parser->Items(Parser->Count() - 2);
        const TodXMLItem *Errors = Parser->Items(Parser->Count() - 1);
        EXPECT_EQ(Keywords->Name(), QStringLiteral("keywords"));
        EXPECT_EQ(Errors->Name(), QStringLiteral("errors"));
        EXPECT_EQ(Keywords->Count(), Case.Keywords);
        EXPECT_EQ(Errors->Count(), Case.Errors);
        QSet<QString> ErrorNames;
        for (int i = 0; i < Errors->Count(); ++i) {
            ErrorNames << Errors->Items(i)->Name();
            // An error entry without text would leave the user with an empty message.
            EXPECT_FALSE(Errors->Items(i)->Prop(QStringLiteral("text")).isEmpty());
        }

        // Types.
        const TodXMLItem *Types = Root->Items(1);
        QStringList TypeMap;
        for (int i = 0; i < Types->Count(); ++i)
            TypeMap << Types->Items(i)->Name() + QLatin1Char('=') + Types->Items(i)->Prop(QStringLiteral("type"));
        // A grammar without type names gives an empty list, which joins to the empty string in its
        // table row.
        EXPECT_EQ(TypeMap.join(QLatin1Char(' ')), QString::fromLatin1(Case.Types));

        // Every reference names a rule and every err names an entry.
        const QSet<QString> RuleNames(Rules.begin(), Rules.end());
        // Starts at 2 to skip parser and types, whose children are settings and type names and
        // would be reported as undefined rules.
        for (int i = 2; i < Root->Count(); ++i)
            grammartest::CheckReferences(Root->Items(i), RuleNames, ErrorNames, Root->Items(i)->Name());
    }
}

// Spot checks of the element shapes the notation stands for.
TEST(od_igrammar, NotationBecomesElements)
{
    struct Case
    {
        const char *Rule;
        const char *Xml;
    };
    // Brackets after an element become its attributes: [add op, err2] gives add="op" err="err2",
    // and a bare term becomes term="1". Round brackets make a switch when they contain bars and a
    // sequence when they do not. The separator of a loop turns into its text attribute, and loop*
    // into optionalloop. A quoted sign becomes a char, an upper-case word a keyword, and anyword a
    // keyword without text. The signs > and < come out as numeric references.
    const Case Cases[] = {
        {"a := \"x\" [add op, err2]", "<a><char text=\"x\" add=\"op\" err=\"err2\"/></a>"},
        {"a [node uses] := USES loop( string [add file, err1] ; sep \",\" ) \";\" [err5]",
         "<a node=\"uses\"><keyword text=\"USES\"/><loop text=\",\"><string add=\"file\" err=\"err1\"/></loop>"
         "<char text=\";\" err=\"err5\"/></a>"},
        {"a := ( b | anyword [add node] ) [err15] opt( eol ident ) optsw( c | d ) loop*( number ) [skip 1]",
         "<a><switch err=\"err15\"><b/><keyword add=\"node\"/></switch><optional><eol/><ident/></optional>"
         "<optionalswitch><c/><d/></optionalswitch><optionalloop skip=\"1\"><number/></optionalloop></a>"},
        {"a := ( \">\" \"=\" [add op \">=\", skip 0] ) \"<\" frstring empty [add inverse, term, opt 1]",
         "<a><sequence><char text=\"&#62;\"/><char text=\"=\" add=\"op\" addtext=\"&#62;=\" skip=\"0\"/></sequence>"
         "<char text=\"&#60;\"/><frstring/><empty add=\"inverse\" term=\"1\" opt=\"1\"/></a>"},
        {"empty :=", "<empty/>"},
    };
    for (const Case &C : Cases) {
        // All six section lines are present although most sections are empty, and the rule follows
        // the line "rules". The expected XML then differs between the cases only in the rule's own
        // element.
        const QString Notation = QStringLiteral("language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\n") + QString::fromLatin1(C.Rule);
        const QString Xml = GrammarNotationToXml(Notation);
        const QString Expected = QStringLiteral("<?xml version=\"1.0\"?><language text=\"L\"><parser><keywords/><errors/></parser><types/>")
                                 + QString::fromLatin1(C.Xml) + QStringLiteral("</language>");
        EXPECT_EQ(Xml, Expected) << C.Rule;
    }
}

TEST(od_igrammar, MalformedNotationIsRefusedWithItsLine)
{
    struct Case
    {
        const char *Text;
        const char *Line;
    };
    const Case Cases[] = {
        {"rules\n", "line 1"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\na := ( b c | d )", "line 7"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\na := opt( b", "line 7"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\na := b [bogus]", "line 7"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\na := b\na := c", "line 8"},
        {"language \"L\"\nkeywords\nsettings\n", "line 3"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\n", "incomplete"},
        {"language \"L\"\nsettings\nkeywords\ntypes\nerrors\nrules\na := \"x", "line 7"},
    };
    for (const Case &C : Cases) {
        try {
            GrammarNotationToXml(QString::fromLatin1(C.Text));
            // Reached only when the reader accepted the text. The failure is recorded without
            // stopping, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << C.Text;
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message().contains(QLatin1String(C.Line))) << E.Message().toStdString();
        }
    }
}

// The language units register their grammars under the language names, in order, and the
// components forms hold to show a language.
TEST(od_igrammar, LanguageUnitsRegisterGrammarsAndComponents)
{
    // The order of these four calls is the order in which the languages are expected in the list.
    od_ipascalStartup();
    od_icppStartup();
    od_ibasicStartup();
    od_ijsStartup();
    QStringList Names;
    ScriptLanguageList(Names);
    // Other tests in the same program may have registered languages of their own, so the check
    // starts at the first of the four names and not at the start of the list. The four must still
    // be next to each other.
    EXPECT_EQ(Names.mid(Names.indexOf(QStringLiteral("RuvereRuvizu")), 4),
              QStringList({QStringLiteral("RuvereRuvizu"), QStringLiteral("Z++Uravev"), QStringLiteral("VirizIvizev"), QStringLiteral("JScript")}));
    // The name is given in lower case on purpose, as the lookup ignores case. The registered
    // grammar must equal the XML made directly from the resource.
    EXPECT_EQ(ScriptLanguageGrammar(QStringLiteral("jscript")), GrammarResourceToXml(QStringLiteral(":/grammars/JScript.grammar")));
    for (const char *Name : {"TodPascal", "TodCPP", "TodBasic", "TodJScript"}) {
        const TClassInfo *Class = GetClass(QString::fromLatin1(Name));
        // Stops before an object is requested for a class that is not registered.
        ASSERT_NE(Class, nullptr) << Name;
        // The created object belongs to the test, and the unique_ptr deletes it at the end of each
        // round.
        std::unique_ptr<TPersistent> Object(CreateObjectByClassName(QString::fromLatin1(Name), nullptr));
        EXPECT_EQ(Object->ClassName(), QString::fromLatin1(Name));
    }
}
