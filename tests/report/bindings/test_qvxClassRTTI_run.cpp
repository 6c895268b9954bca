// What a report's script reaches of the run: anchors through the engine's prepared pages, the
// concrete engine and outline classes by name, dialog pages shown modally, and ShowReport, which
// is refused while the report runs.
#include "ReportFixture.h"

#include "ScriptedDialogs.h"
#include "TypInfo_Builder.h"
#include "qvxClass_dialogpage.h"
#include "qvxReportRunGuard.h"

#include <QMap>

#include <functional>
#include <memory>

namespace {

// Prepared pages that keep anchors: each is recorded on the page the engine is on.
class TAnchorPages : public bindtest::TTestPages
{
public:
    using bindtest::TTestPages::TTestPages;
    // The key is in upper case, so anchors are found whatever their case, and adding the same text
    // again replaces the earlier page. Without a CurrentPage callback the page is 1, as calling an
    // empty std::function would throw.
    void AddAnchor(const QString &Text) override { Anchors.insert(Text.toUpper(), CurrentPage ? CurrentPage() : 1); }
    // An unknown anchor answers 1, which a caller cannot tell from an anchor on the first page.
    int GetAnchorPage(const QString &Text) override { return Anchors.value(Text.toUpper(), 1); }

    std::function<int()> CurrentPage;
    QMap<QString, int> Anchors;
};

// The engine and outline as the engine library names them.
class TqvxEngine : public bindtest::TTestEngine
{
public:
    using bindtest::TTestEngine::TTestEngine;
    QVX_CLASS_INFO;
};

const TClassInfo &TqvxEngine::StaticClassInfo()
{
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. The parent named here is TqvxCustomEngine, although the C++ base is the test
    // engine, and the string is what ClassName prints in scripts.
    static const TClassInfo Info(TClassBuilder<TqvxEngine, TqvxCustomEngine>(QStringLiteral("TqvxEngine")).Take());
    return Info;
}

class TqvxOutline : public bindtest::TTestOutline
{
public:
    using bindtest::TTestOutline::TTestOutline;
    QVX_CLASS_INFO;
};

const TClassInfo &TqvxOutline::StaticClassInfo()
{
    // The same arrangement as for the engine, with TqvxCustomOutline as the parent class.
    static const TClassInfo Info(TClassBuilder<TqvxOutline, TqvxCustomOutline>(QStringLiteral("TqvxOutline")).Take());
    return Info;
}

class RunScript : public bindtest::ReportScript
{
protected:
    void SetUp() override
    {
        ReportScript::SetUp();
        NamedEngine = std::make_unique<TqvxEngine>(Report.get());
        Anchored = std::make_unique<TAnchorPages>(Report.get());
        NamedOutline = std::make_unique<TqvxOutline>(Anchored.get());
        // Pages counts the NewPage calls from 0, so one is added to get a page number that starts
        // at 1. The callback reads the counter at the time of each AddAnchor.
        Anchored->CurrentPage = [this] { return NamedEngine->Pages + 1; };
        // The link is made in both directions. The engine needs the pages to pass on the anchor
        // calls of a script, and the pages are told which engine they belong to.
        NamedEngine->SetPreviewPages(Anchored.get());
        Anchored->SetEngine(NamedEngine.get());
        Dialog = NewComponent<TqvxDialogPage>(Report.get());
        Dialog->SetName(QStringLiteral("DialogPage1"));
        // This replaces the base handler without calling it, so scripts of this fixture see just
        // these five names. Engine and Outline now mean the named classes, and the base fixture's
        // engine stays reachable as BareEngine.
        Host.OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Report"), Report.get());
            S.AddObject(QStringLiteral("Engine"), NamedEngine.get());
            S.AddObject(QStringLiteral("Outline"), NamedOutline.get());
            S.AddObject(QStringLiteral("BareEngine"), Engine.get());
            S.AddObject(QStringLiteral("DialogPage1"), Dialog);
        };
    }

    std::unique_ptr<TqvxEngine> NamedEngine;
    std::unique_ptr<TqvxOutline> NamedOutline;
    std::unique_ptr<TAnchorPages> Anchored;
    TqvxDialogPage *Dialog = nullptr;
};

} // namespace

TEST_F(RunScript, AnchorsGiveThePageTheyWereRecordedOnInEachLanguage)
{
    // Intro is added with Pages at 0 and gets page 1. Two NewPage calls make it 2, so Total gets
    // page 3 and is found as TOTAL. Never was not added and answers 1.
    const std::vector<std::pair<const char *, QString>> Programs = {
        {"RuvereRuvizu", QStringLiteral("begin\n  Engine.AddAnchor('Intro'); Engine.NewPage; Engine.NewPage; Engine.AddAnchor('Total');\n"
                                        "  WriteLn(Engine.GetAnchorPage('Intro')); WriteLn(Engine.GetAnchorPage('TOTAL'));\n"
                                        "  WriteLn(Engine.GetAnchorPage('Never'));\nend.")},
        {"Z++Uravev", QStringLiteral("{ Engine.AddAnchor(\"Intro\"); Engine.NewPage; Engine.NewPage; Engine.AddAnchor(\"Total\");\n"
                                     "  WriteLn(Engine.GetAnchorPage(\"Intro\")); WriteLn(Engine.GetAnchorPage(\"TOTAL\"));\n"
                                     "  WriteLn(Engine.GetAnchorPage(\"Never\")); }")},
        {"VirizIvizev", QStringLiteral("Engine.AddAnchor(\"Intro\")\nEngine.NewPage\nEngine.NewPage\nEngine.AddAnchor(\"Total\")\n"
                                       "WriteLn(Engine.GetAnchorPage(\"Intro\"))\nWriteLn(Engine.GetAnchorPage(\"TOTAL\"))\n"
                                       "WriteLn(Engine.GetAnchorPage(\"Never\"))\n")},
        {"JScript", QStringLiteral("Engine.AddAnchor(\"Intro\"); Engine.NewPage(); Engine.NewPage(); Engine.AddAnchor(\"Total\");\n"
                                   "WriteLn(Engine.GetAnchorPage(\"Intro\")); WriteLn(Engine.GetAnchorPage(\"TOTAL\"));\n"
                                   "WriteLn(Engine.GetAnchorPage(\"Never\"));\n")},
    };
    for (const auto &[Language, Text] : Programs) {
        SCOPED_TRACE(Language);
        // The engine is shared by all four programs. Without the reset the second one would record
        // Intro on page 3.
        NamedEngine->Pages = 0;
        Anchored->Anchors.clear();
        EXPECT_EQ(Host.Run(Text, QLatin1String(Language)), (QStringList{"1", "3", "1"}));
    }
}

TEST_F(RunScript, TheEngineLibrarysClassesAreKnownByName)
{
    NamedEngine->CurY = 7.5;
    // The variables are declared with the concrete class names, so the program compiles only if
    // scripts know all three. TqvxPreview is just checked to hold nil.
    EXPECT_EQ(Host.Run(QStringLiteral("var E: TqvxEngine; O: TqvxOutline; P: TqvxPreview;\n"
                                      "begin\n"
                                      "  E := Engine; O := Outline; P := nil;\n"
                                      "  WriteLn(E.ClassName); WriteLn(E.FreeSpace); E.NewColumn;\n"
                                      "  O.AddItem('Part'); WriteLn(O.ClassName);\n"
                                      "  WriteLn(P = nil);\n"
                                      "end.")),
              (QStringList{"TqvxEngine", "123.5", "TqvxOutline", "True"}));
    EXPECT_EQ(NamedEngine->Columns, 1);
    ASSERT_EQ(NamedOutline->Items.size(), 1u);
    // The outline entry takes the engine's CurY rounded to a whole number, 7.5 to 8.
    EXPECT_EQ(NamedOutline->Items[0], std::make_pair(QStringLiteral("Part"), 8));
}

TEST_F(RunScript, AnchorsWithoutPreparedPagesAreAScriptError)
{
    // BareEngine in the script is this engine, and it now has no pages to pass the anchor to.
    Engine->SetPreviewPages(nullptr);
    const QStringList Out = Host.Run(QStringLiteral("begin BareEngine.AddAnchor('A'); WriteLn('after'); end."));
    // One line means that the error ended the script before it could write 'after'. The assertion
    // also protects the access to Out[0] below.
    ASSERT_EQ(Out.size(), 1);
    EXPECT_TRUE(Out[0].contains(QLatin1String("the engine has no prepared pages"))) << Out[0].toStdString();
}

TEST_F(RunScript, ADialogPageShowsModallyFromTheScript)
{
    qvxtest::ScriptedDialogs dialogs;
    // The handler stands in for the user, so ShowModal returns without waiting for input. It
    // checks that the form shown is the one that belongs to the dialog page.
    dialogs.Form([this](QDialog &Form) {
        EXPECT_EQ(&Form, Dialog->DialogForm()->Dialog());
        // The result is stored on the form as well as returned, because the script reads
        // ModalResult again after the call.
        Dialog->DialogForm()->SetModalResult(mrOk);
        return int(mrOk);
    });
    // The 2 is written before the dialog is shown, so the two 1 values, mrOk, can only come from
    // showing it: the first is the return value, the second the property.
    EXPECT_EQ(Host.Run(QStringLiteral("begin\n"
                                      "  DialogPage1.ModalResult := 2; WriteLn(DialogPage1.ModalResult);\n"
                                      "  WriteLn(DialogPage1.ShowModal); WriteLn(DialogPage1.ModalResult);\n"
                                      "end.")),
              (QStringList{"2", "1", "1"}));
}

TEST_F(RunScript, ShowReportIsRefusedWhileTheReportRuns)
{
    int previews = 0;
    Report->OnPreview = [&previews](TObject *) { ++previews; };
    {
        // The report counts as running as long as this guard exists. The inner block ends its life
        // before the second script runs.
        const TqvxReportRunGuard Running(Report.get());
        const QStringList Out = Host.Run(QStringLiteral("begin Report.ShowReport; WriteLn('after'); end."));
        ASSERT_EQ(Out.size(), 1);
        EXPECT_TRUE(Out[0].contains(QLatin1String("not allowed while the report runs"))) << Out[0].toStdString();
    }
    // The refusal has to come before the preview is opened, so the handler was not called.
    EXPECT_EQ(previews, 0);
    // The same script passes once the guard is gone, which shows that the guard caused the refusal
    // and that the refused call left nothing blocked.
    EXPECT_EQ(Host.Run(QStringLiteral("begin Report.ShowReport; WriteLn('after'); end.")), (QStringList{"after"}));
    EXPECT_EQ(previews, 1);
}
