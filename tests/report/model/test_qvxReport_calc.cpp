// Report expressions: names resolved without compiling, the expression cache, errors, the
// functions the prepared script is given, and variables that lead back to themselves.
#include "qvxReportTestUtil.h"

#include "Exceptions.h"
#include "VariantTestSupport.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxUtils.h"
#include "qvxVariables.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace qvxtest;

namespace {

// A data set of one record with typed fields; a field missing from Values reads Null.
class TypedDataSet : public TqvxUserDataSet
{
public:
    using TqvxUserDataSet::TqvxUserDataSet;
    Variant GetValue(const QString &Index) override { return Values.value(Index, Variant::Null()); }
    // A field absent from Types counts as numeric. "Qty" and "Missing Number" rely on this
    // default, so neither is listed in the fixture.
    TqvxFieldType GetFieldType(const QString &Index) override { return Types.value(Index, fftNumeric); }

    QMap<QString, Variant> Values;
    QMap<QString, TqvxFieldType> Types;
};

class ReportCalcTest : public ::testing::Test
{
protected:
    // Registers one data set under the user name "Items", the prefix that expressions such as
    // Items."Qty" use. The "Missing" fields get a type but no value, so they read Null while the
    // report still knows what kind of field they are.
    ReportCalcTest()
    {
        FData.SetUserName(QStringLiteral("Items"));
        FData.Values = {{QStringLiteral("Qty"), Variant(4)}, {QStringLiteral("Name"), Variant(QStringLiteral("Bolt"))}};
        FData.Types = {{QStringLiteral("Name"), fftString}, {QStringLiteral("Missing Text"), fftString},
                       {QStringLiteral("Missing Flag"), fftBoolean}, {QStringLiteral("Missing Date"), fftDateTime}};
        FReport->DataSets()->Add(&FData);
    }

    // The value, or the exception's message prefixed by "!".
    QString Eval(const QString &Expr)
    {
        try {
            return FReport->Calc(Expr).AsString();
        } catch (const Exception &E) {
            return QStringLiteral("!") + E.Message();
        }
    }
    // Must return void because it uses ASSERT_TRUE. A failed assertion leaves this helper but not
    // the calling test, which carries on with an unprepared script.
    void UseLanguage(const QString &Language, const QStringList &Script)
    {
        FReport->SetScriptLanguage(Language);
        FReport->SetScriptText(Script);
        ASSERT_TRUE(FReport->PrepareScript()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    }

    // Declared before FReport so that it is constructed first and destroyed after the report.
    ScopedReportFactories FFactories;
    std::unique_ptr<TqvxReport> FReport = NewSilentReport();
    TypedDataSet FData{nullptr};
};

// Expected messages are built from the resource text, so rewording that resource doesn't break the
// tests.
QString ExprError()
{
    return qvxResourceText(QStringLiteral("clExprError"));
}

} // namespace

TEST_F(ReportCalcTest, PlainNamesResolveWithoutCompiling)
{
    // CurPage counts from zero while Page# counts from one, so 2 is expected to read as "3".
    // CurLine is passed on unchanged: 7 reads as "7".
    FReport->PreviewPages()->CurPage = 2;
    FReport->Engine()->CurLine = 7;
    FReport->Variables()->SetVariable(QStringLiteral("Lines"), Variant(QStringLiteral("a\r\nb")));
    FReport->Variables()->SetVariable(QStringLiteral("Count"), Variant(12));
    // The global list outlives this test's report, which is why the two names added here are
    // deleted at the end. The checks in between are EXPECTs, so a failed one still reaches that
    // cleanup.
    CreateGlobalVariables();
    // "CopyName#" is expected to find this entry: the "#" stands for a number, which is 0 here.
    qvxGlobalVariables()->SetVariable(QStringLiteral("CopyName0"), Variant(QStringLiteral("Original")));
    qvxGlobalVariables()->SetVariable(QStringLiteral("Shop"), Variant(QStringLiteral("North")));
    // The handler leaves Value alone for other names, so it can't mask a name that should have
    // been found elsewhere.
    FReport->OnGetValue = [](const QString &Name, Variant &Value) {
        if (Name == QLatin1String("HostName"))
            Value = Variant(QStringLiteral("from host"));
    };
    // Covers data fields, system names, report variables, global variables and the host's handler.
    // "page#", "LINE" and "count" are spelled in another case than their counterparts, so the
    // lookup has to ignore case.
    const struct
    {
        const char *Expr;
        const char *Expected;
    } cases[] = {
        {"Items.\"Qty\"", "4"},   {"Items.\"Name\"", "Bolt"}, {"Page#", "3"},         {"page#", "3"},
        {"LINE", "7"},            {"CopyName#", "Original"},  {"Lines", "a\r\nb"},    {"count", "12"},
        {"Shop", "North"},        {"HostName", "from host"},
    };
    for (const auto &c : cases) {
        Variant value;
        EXPECT_TRUE(FReport->ResolveVariable(QString::fromUtf8(c.Expr), value)) << c.Expr;
        EXPECT_EQ(value.AsString(), QString::fromUtf8(c.Expected)) << c.Expr;
    }
    Variant value;
    // An expression isn't a name: the call reports failure and leaves the value Null, which tells
    // the caller that compiling is needed.
    EXPECT_FALSE(FReport->ResolveVariable(QStringLiteral("1 + 1"), value));
    EXPECT_TRUE(value.IsNull());
    // The script was never prepared here, so the cache may not exist yet; a null pointer counts as
    // zero entries.
    EXPECT_EQ(FReport->ExpressionCache() ? FReport->ExpressionCache()->Count() : 0, 0) << "nothing was compiled";
    qvxGlobalVariables()->DeleteVariable(QStringLiteral("CopyName0"));
    qvxGlobalVariables()->DeleteVariable(QStringLiteral("Shop"));
}

TEST_F(ReportCalcTest, DataFieldNameSplitsAtFirstDotQuote)
{
    TqvxDataSet *ds = nullptr;
    QString field;
    // The data set name ends at the first dot followed by a quote and the closing quote is
    // dropped. Items."Unit."Price" therefore gives Items and Unit."Price, with the inner quote
    // kept as part of the field name.
    FReport->GetDatasetAndField(QStringLiteral("Items.\"Unit.\"Price\""), ds, field);
    EXPECT_EQ(ds, &FData);
    EXPECT_EQ(field, QStringLiteral("Unit.\"Price"));
    // ds and field still hold the previous answer. A name without the dot and quote must reset
    // both, otherwise a caller would go on with a stale data set.
    FReport->GetDatasetAndField(QStringLiteral("Items.Qty"), ds, field);
    EXPECT_EQ(ds, nullptr);
    EXPECT_TRUE(field.isEmpty());
}

TEST_F(ReportCalcTest, ConvertNullsByFieldType)
{
    const struct
    {
        const char *Field;
        // Both type and text are compared below, since text alone doesn't show the type. A missing
        // date becomes a plain numeric 0, with the same type as a missing number.
        Variant Converted;
    } cases[] = {
        {"Items.\"Missing Number\"", Variant(0)},
        {"Items.\"Missing Text\"", Variant(QString())},
        {"Items.\"Missing Flag\"", Variant(false)},
        {"Items.\"Missing Date\"", Variant(0)},
    };
    for (const auto &c : cases) {
        // The option is switched between two calculations without preparing the script again, so
        // it has to take effect at calculation time.
        FReport->EngineOptions()->SetConvertNulls(false);
        EXPECT_TRUE(FReport->Calc(QString::fromUtf8(c.Field)).IsNull()) << c.Field;
        FReport->EngineOptions()->SetConvertNulls(true);
        const Variant v = FReport->Calc(QString::fromUtf8(c.Field));
        EXPECT_EQ(v.VarType(), c.Converted.VarType()) << c.Field;
        EXPECT_EQ(v.AsString(), c.Converted.AsString()) << c.Field;
    }
}

TEST_F(ReportCalcTest, ExpressionsGiveTheSameResultsInFourLanguages)
{
    const struct
    {
        const char *Language;
        QStringList Script;
        const char *Concat;
    } languages[] = {
        {"RuvereRuvizu", {QStringLiteral("var Base: Integer;"), QStringLiteral("begin Base := 10; end.")}, "'ab' + 'c'"},
        {"Z++Uravev", {QStringLiteral("int Base;"), QStringLiteral("{ Base = 10; }")}, "\"ab\" + \"c\""},
        {"VirizIvizev", {QStringLiteral("dim Base"), QStringLiteral("Base = 10")}, "\"ab\" + \"c\""},
        {"JScript", {QStringLiteral("var Base = 10;"), QStringLiteral("Base = 10;")}, "\"ab\" + \"c\""},
    };
    FReport->Variables()->SetVariable(QStringLiteral("Count"), Variant(4));
    for (const auto &l : languages) {
        SCOPED_TRACE(l.Language);
        UseLanguage(QString::fromUtf8(l.Language), l.Script);
        // Running the main program is what gives Base its 10 in the languages that declare it
        // without a value; "Base * 2" can then read 20.
        FReport->Script()->Execute();
        EXPECT_EQ(Eval(QStringLiteral("2 * 3 + 1")), QStringLiteral("7"));
        EXPECT_EQ(Eval(QStringLiteral("Base * 2")), QStringLiteral("20")) << "the function sees the report's script";
        EXPECT_EQ(Eval(QString::fromUtf8(l.Concat)), QStringLiteral("abc"));
        // The quote character follows the language: the one starting with "R" keeps single quotes,
        // the others get double quotes. Count is 4, so the result is 5.
        EXPECT_EQ(Eval(QStringLiteral("Get('Count') + 1").replace(QLatin1Char('\''), l.Language[0] == 'R' ? QLatin1Char('\'') : QLatin1Char('"'))),
                  QStringLiteral("5"));
        // Four different texts were evaluated, hence four functions. The count doesn't grow to 8
        // in the second round because preparing the script empties the cache.
        EXPECT_EQ(FReport->ExpressionCache()->Count(), 4);
        EXPECT_TRUE(FReport->Errors().isEmpty()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    }
}

// "<Name>" alone is asked of Get without compiling; its value, the value's type and the errors
// are those of the compiled "(<Name>)", in each language. Names a compiled Get would read
// differently ("(" may start an aggregate) are compiled as before.
TEST_F(ReportCalcTest, DataReferenceAloneGivesWhatItsCompiledExpressionGives)
{
    const struct
    {
        const char *Language;
        QStringList Script;
    } languages[] = {
        {"RuvereRuvizu", {QStringLiteral("begin end.")}},
        {"Z++Uravev", {QStringLiteral("{ }")}},
        {"VirizIvizev", {QString()}},
        {"JScript", {QString()}},
    };
    // Mixes filled fields, Null fields of two types, a system name, a variable and an unknown
    // name, so that values, Null conversion and error reporting are all compared between the two
    // routes.
    const char *names[] = {"Items.\"Qty\"", "Items.\"Name\"", "Items.\"Missing Text\"", "Items.\"Missing Number\"",
                           "Page#", "Count", "Nowhere"};
    FReport->Variables()->SetVariable(QStringLiteral("Count"), Variant(4));
    FReport->PreviewPages()->CurPage = 1;
    for (const bool convertNulls : {false, true}) {
        FReport->EngineOptions()->SetConvertNulls(convertNulls);
        for (const auto &l : languages) {
            SCOPED_TRACE(std::string(l.Language) + (convertNulls ? " converting Nulls" : ""));
            UseLanguage(QString::fromUtf8(l.Language), l.Script);
            int compiled = 0;
            for (const char *name : names) {
                const QString reference = QLatin1Char('<') + QString::fromUtf8(name) + QLatin1Char('>');
                // Errors accumulate over calculations. Clearing before both routes makes each list
                // hold the errors of one calculation, and the direct list is copied before the
                // second clear.
                FReport->ClearErrors();
                const Variant direct = FReport->Calc(reference);
                const QStringList directErrors = FReport->Errors();
                FReport->ClearErrors();
                const Variant viaScript = FReport->Calc(QLatin1Char('(') + reference + QLatin1Char(')'));
                ++compiled;
                EXPECT_EQ(direct.VarType(), viaScript.VarType()) << name;
                EXPECT_EQ(direct.AsString(), viaScript.AsString()) << name;
                EXPECT_EQ(directErrors, FReport->Errors()) << name;
            }
            // Seven names give seven functions, all from the parenthesised form. Had a bare
            // reference been compiled too, the count would be higher.
            EXPECT_EQ(FReport->ExpressionCache()->Count(), compiled) << "only the texts in parentheses were compiled";
            FReport->ClearErrors();
            // A reference inside a larger expression does go through the compiler: 4 + 1 gives 5
            // and adds one more function to the cache.
            EXPECT_EQ(FReport->Calc(QStringLiteral("<Items.\"Qty\"> + 1")).AsInteger(), 5);
            EXPECT_EQ(FReport->ExpressionCache()->Count(), compiled + 1);
        }
    }
    // An aggregate's name goes to the compiler, which hands it to Get as a whole; a quote left
    // open hides the closing bracket from the compiler, which says so.
    UseLanguage(QStringLiteral("RuvereRuvizu"), {QStringLiteral("begin end.")});
    FReport->ClearErrors();
    FReport->Calc(QStringLiteral("<Odd(1)>"));
    EXPECT_EQ(FReport->ExpressionCache()->Count(), 1);
    EXPECT_EQ(FReport->Errors(), QStringList{qvxResourceText(QStringLiteral("clUnknownVar")) + QStringLiteral(" Odd(1)")});
    const QString open = Eval(QStringLiteral("<Items.\"Qty\"\">"));
    EXPECT_TRUE(open.startsWith(QStringLiteral("!") + ExprError())) << open.toStdString();
}

TEST_F(ReportCalcTest, FunctionTextPerLanguage)
{
    // The number becomes part of the function's name, qv3f0 for 0 and qv3f12 for 12, so functions
    // compiled into the same script don't collide. Two of the languages also get an empty main
    // block after the function.
    EXPECT_EQ(TqvxExpressionCache::FunctionText(QStringLiteral("RuvereRuvizu"), 0, QStringLiteral("1+2")),
              QStringLiteral("function qv3f0: Variant; begin Result := 1+2 end; begin end."));
    EXPECT_EQ(TqvxExpressionCache::FunctionText(QStringLiteral("Z++Uravev"), 12, QStringLiteral("x")),
              QStringLiteral("Variant qv3f12() { return x; } {}"));
    EXPECT_EQ(TqvxExpressionCache::FunctionText(QStringLiteral("VirizIvizev"), 3, QStringLiteral("x")),
              QStringLiteral("function qv3f3\r\nreturn x\r\nend function"));
    EXPECT_EQ(TqvxExpressionCache::FunctionText(QStringLiteral("JScript"), 1, QStringLiteral("x")),
              QStringLiteral("function qv3f1() { return x; }"));
    // An unknown language yields empty text rather than an exception at this level.
    EXPECT_TRUE(TqvxExpressionCache::FunctionText(QStringLiteral("Lua"), 0, QStringLiteral("x")).isEmpty());
}

TEST_F(ReportCalcTest, CacheCompilesEachTextOncePerPreparation)
{
    ASSERT_TRUE(FReport->PrepareScript());
    TqvxExpressionCache *cache = FReport->ExpressionCache();
    EXPECT_EQ(Eval(QStringLiteral("1 + 2")), QStringLiteral("3"));
    EXPECT_NE(cache->Script()->FindLocal(QStringLiteral("qv3f0")), nullptr);
    EXPECT_EQ(Eval(QStringLiteral("1 + 2")), QStringLiteral("3"));
    EXPECT_EQ(Eval(QStringLiteral("1+2")), QStringLiteral("3")) << "other spacing is another text";
    // Three evaluations but two texts: the repeated "1 + 2" reuses qv3f0, while "1+2" gets a
    // function of its own.
    EXPECT_EQ(cache->Count(), 2);
    EXPECT_EQ(Eval(QStringLiteral("UpperCase('a')")), QStringLiteral("A"));
    EXPECT_EQ(Eval(QStringLiteral("uppercase('a')")), QStringLiteral("A"));
    EXPECT_EQ(cache->Count(), 3) << "texts differing in case share a function";
    // Takes effect without preparing again. The function shared so far is no longer matched by the
    // lower-case text, so the count goes from 3 to 4.
    FReport->SetCaseSensitiveExpressions(true);
    EXPECT_EQ(Eval(QStringLiteral("uppercase('a')")), QStringLiteral("A"));
    EXPECT_EQ(cache->Count(), 4);

    ASSERT_TRUE(FReport->PrepareScript());
    // The cache pointer taken before is still used after the second preparation: the cache object
    // stays and is emptied, not replaced.
    EXPECT_EQ(cache->Count(), 0);
    EXPECT_EQ(Eval(QStringLiteral("5 - 1")), QStringLiteral("4"));
    EXPECT_NE(cache->Script()->FindLocal(QStringLiteral("qv3f0")), nullptr) << "numbering starts again";
    EXPECT_EQ(cache->Script()->FindLocal(QStringLiteral("qv3f1")), nullptr);
    EXPECT_TRUE(FReport->Script()->MainProg()) << "restored after the function ran";
}

TEST_F(ReportCalcTest, ErrorsAreCollectedAndRaised)
{
    ASSERT_TRUE(FReport->PrepareScript());
    // The current object's name becomes the "Memo1: " prefix of the messages below.
    FReport->SetCurObject(QStringLiteral("Memo1"));

    const QString first = Eval(QStringLiteral("1 +* 2"));
    // The message is built as object name, resource text, the expression in quotes, then the
    // compiler's detail. ASSERT is used because the repeated evaluation is compared with this
    // text.
    ASSERT_TRUE(first.startsWith(QStringLiteral("!Memo1: ") + ExprError() + QStringLiteral(" '1 +* 2': "))) << first.toStdString();
    EXPECT_EQ(FReport->Errors().size(), 1);
    EXPECT_EQ(FReport->ExpressionCache()->Count(), 0) << "a failed compile is not cached";
    EXPECT_EQ(Eval(QStringLiteral("1 +* 2")), first) << "compiled again, with the same error";
    EXPECT_EQ(Eval(QStringLiteral("2 + 2")), QStringLiteral("4"));
    EXPECT_NE(FReport->ExpressionCache()->Script()->FindLocal(QStringLiteral("qv3f0")), nullptr)
        << "the broken function gave its number back";

    FReport->ClearErrors();
    FReport->EngineOptions()->SetIgnoreDevByZero(false);
    EXPECT_EQ(Eval(QStringLiteral("1 / 0")), QStringLiteral("!Memo1: Floating point division by zero"));
    EXPECT_EQ(FReport->Errors(), QStringList{QStringLiteral("Memo1: Floating point division by zero")});
    FReport->ClearErrors();
    FReport->EngineOptions()->SetIgnoreDevByZero(true);
    // Checks just that nothing is raised or collected; the value given for a division by zero is
    // left open.
    EXPECT_FALSE(Eval(QStringLiteral("1 / 0")).startsWith(QLatin1Char('!')));
    EXPECT_TRUE(FReport->Errors().isEmpty());

    // A script's Report.Calc gets the error to handle, and Errors stays as it is.
    try {
        FReport->CalcFromScript(QStringLiteral("1 +* 3"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception &E) {
        EXPECT_TRUE(E.Message().startsWith(qvxResourceText(QStringLiteral("clErrorInExp")) + ExprError()));
    }
    EXPECT_TRUE(FReport->Errors().isEmpty());
}

TEST_F(ReportCalcTest, UnknownLanguageEvaluatesNothing)
{
    FReport->SetScriptLanguage(QStringLiteral("Cobol"));
    // The script isn't prepared here, so the failure comes from the calculation itself: one
    // exception and one collected error.
    const QString result = Eval(QStringLiteral("1 + 1"));
    EXPECT_TRUE(result.startsWith(QLatin1Char('!'))) << result.toStdString();
    EXPECT_EQ(FReport->Errors().size(), 1);
}

TEST_F(ReportCalcTest, ScriptFunctionsGetSetIifAndUserFunctions)
{
    // The declaration is added before preparation, so the prepared script knows the function.
    // Calls arrive in OnUserFunction with the arguments as an array, where element 0 is X: 21
    // gives 42.
    FReport->AddFunction(QStringLiteral("function Twice(X: Integer): Integer"));
    FReport->OnUserFunction = [](const QString &Name, Variant &Params) {
        EXPECT_EQ(Name.toUpper(), QStringLiteral("TWICE"));
        return Variant(Params.GetElement({0}).AsInteger() * 2);
    };
    ASSERT_TRUE(FReport->PrepareScript());
    EXPECT_EQ(Eval(QStringLiteral("Twice(21)")), QStringLiteral("42"));
    // Qty is 4, so the condition holds. The division by zero in the other branch would show up as
    // an error if both branches were evaluated up front.
    const QString iif = Eval(QStringLiteral("IIF(Get('Items.\"Qty\"') > 3, 'many', 1 / 0)"));
    EXPECT_EQ(iif, QStringLiteral("many")) << "only the chosen branch is evaluated: " << iif.toStdString();
    EXPECT_EQ(Eval(QStringLiteral("IIF(1 > 3, 'many', 'few')")), QStringLiteral("few"));

    // Set, called from the running script, writes to the report's own variable list, where Total
    // is then read back as 7.
    FReport->Script()->SetLines({QStringLiteral("begin Set('Total', 7); end.")});
    ASSERT_TRUE(FReport->PrepareScript());
    FReport->Script()->Execute();
    EXPECT_EQ(FReport->Variables()->GetVariable(QStringLiteral("Total")).AsInteger(), 7);

    FReport->ClearErrors();
    // An unknown name isn't raised as an exception: the result is Null and the error is collected.
    // Calc is called directly because Eval would turn the Null into text.
    EXPECT_TRUE(FReport->Calc(QStringLiteral("Get('Nowhere')")).IsNull());
    EXPECT_EQ(FReport->Errors(), QStringList{qvxResourceText(QStringLiteral("clUnknownVar")) + QStringLiteral(" Nowhere")});
}

TEST_F(ReportCalcTest, LocalAndSelfValuesAreTheScriptsVariables)
{
    FReport->SetLocalValue(Variant(3));
    ASSERT_TRUE(FReport->PrepareScript());
    // Changed after preparation on purpose: reading 3 instead of 5 would mean that the value was
    // fixed when the script was prepared.
    FReport->SetLocalValue(Variant(5));
    EXPECT_EQ(Eval(QStringLiteral("Value")), QStringLiteral("5"));
    EXPECT_EQ(Eval(QStringLiteral("Value * 2")), QStringLiteral("10"));
    EXPECT_EQ(FReport->LocalValue().AsInteger(), 5);
    FReport->SetSelfValue(FReport.get());
    EXPECT_EQ(FReport->SelfValue().AsObject(), FReport.get());
}

TEST_F(ReportCalcTest, ReportVariableTextsAreExpressions)
{
    ASSERT_TRUE(FReport->PrepareScript());
    // The text "2+3" is evaluated in its turn, so Sum gives 5 and not the text. Through Get it is
    // a number as well, which makes the product 10.
    FReport->Variables()->SetVariable(QStringLiteral("Sum"), Variant(QStringLiteral("2+3")));
    EXPECT_EQ(Eval(QStringLiteral("Sum")), QStringLiteral("5"));
    EXPECT_EQ(Eval(QStringLiteral("Get('Sum') * 2")), QStringLiteral("10")) << "a variable inside an expression, through Get";
}

TEST_F(ReportCalcTest, CircularVariablesGiveOneLineAndNull)
{
    ASSERT_TRUE(FReport->PrepareScript());
    // The three loops are a variable naming itself, two naming each other, and one reaching itself
    // through a compiled Get call. The line names the variable first asked for, so A to B and back
    // reports A.
    const struct
    {
        QMap<QString, QString> Variables;
        const char *Name;
        const char *Line;
    } cases[] = {
        {{{QStringLiteral("X"), QStringLiteral("X")}}, "X", "circular variable reference: X"},
        {{{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("B"), QStringLiteral("A")}}, "A", "circular variable reference: A"},
        {{{QStringLiteral("X"), QStringLiteral("Get('X')")}}, "X", "circular variable reference: X"},
    };
    for (const auto &c : cases) {
        // Variables and errors of the previous case are removed, so the single expected line can
        // come from the current loop alone.
        FReport->Variables()->Clear();
        FReport->ClearErrors();
        for (auto it = c.Variables.begin(); it != c.Variables.end(); ++it)
            FReport->Variables()->SetVariable(it.key(), Variant(it.value()));
        EXPECT_TRUE(FReport->Calc(QString::fromUtf8(c.Name)).IsNull()) << c.Name;
        EXPECT_EQ(FReport->Errors(), QStringList{QString::fromUtf8(c.Line)}) << c.Name;
    }
}

TEST_F(ReportCalcTest, ScriptThatDoesNotCompileGivesOneLine)
{
    FReport->SetScriptText({QStringLiteral("begin x := ; end.")});
    EXPECT_FALSE(FReport->PrepareScript());
    ASSERT_EQ(FReport->Errors().size(), 1);
    // The resource text may lack a "%s" placeholder. The error position is looked for only when
    // there is a place for it in the message.
    if (qvxResourceText(QStringLiteral("clScrError")).contains(QLatin1String("%s"))) {
        EXPECT_TRUE(FReport->Errors().first().contains(FReport->Script()->ErrorPos()));
    }
}
