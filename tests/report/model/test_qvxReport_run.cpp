// Running a report with a stand-in engine: the order of PrepareReport's steps, what stops a
// run, the pre-run snapshot restored however the run ends, re-entry, and the script handlers
// whose argument arrays come back changed.
#include "qvxReportTestUtil.h"

#include "BuiltInTexts.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"
#include "ScriptedDialogs.h"
#include "od_iinterpreter.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxDBSet.h"
#include "qvxClass_shapes.h"
#include "qvxProgress.h"
#include "qvxUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace qvxtest;

namespace {

// An engine whose run is the test's.
class ScriptedEngine : public FakeEngine
{
public:
    using FakeEngine::FakeEngine;
    // Logs the call, then hands over to OnRun; without one the run succeeds at once. Running is
    // true for exactly as long as OnRun works, which is what re-entry checks and event handlers
    // depend on.
    bool Run(bool ARunDialogs, bool AClearLast, TqvxPage *APage) override
    {
        // Only the arguments of a full run give the first text. Any other combination is logged as
        // "run(other)", so a comparison of Calls checks the arguments too.
        Calls.push_back(ARunDialogs && !AClearLast && APage == nullptr ? "run(true,false,nil)" : "run(other)");
        Running = true;
        // Clears Running on the way out, also when OnRun throws. Otherwise the report would still
        // seem to be running in the next pass of a test that goes on after a failed run. The
        // result of OnRun is computed before the flag falls.
        struct Stop
        {
            bool &Flag;
            ~Stop() { Flag = false; }
        } stop{Running};
        return OnRun ? OnRun() : true;
    }
    // The one log of a test: the engine, the report's events and the script's Mark calls all
    // append here, so its order is the order of the steps.
    std::vector<std::string> Calls;
    std::function<bool()> OnRun;
};

class ReportRunTest : public ::testing::Test
{
protected:
    // FOldEngine is declared before FFactories and so keeps the engine class as it was before
    // either the factories or this constructor touched it.
    ReportRunTest() : FOldEngine(EngineClass())
    {
        // Has to be replaced before the report is made; otherwise the cast below would find
        // another engine class and leave FEngine null.
        EngineClass() = [](TqvxReport *Report) { return std::make_unique<ScriptedEngine>(Report); };
        FReport = NewSilentReport();
        FEngine = dynamic_cast<ScriptedEngine *>(FReport->Engine());
        FReport->OnBeginDoc = [this](TObject *) { Step("begin doc"); };
        FReport->OnAfterScriptCompile = [this](TObject *) { Step("compiled"); };
        // Writes to the log directly and not through Step, so ThrowAt has no effect on this event.
        FReport->OnEndDoc = [this](TObject *) { FEngine->Calls.push_back("end doc"); };
        // Makes Mark known to the scripts. A call from a script arrives in OnUserFunction with its
        // arguments in Params, which is how a script leaves a trace in Calls.
        FReport->AddFunction(QStringLiteral("procedure Mark(Text: String)"));
        // The name is compared without regard to case. The text is logged first and only then
        // acted on: Mark('stop') appears in Calls and terminates the report as well.
        FReport->OnUserFunction = [this](const QString &Name, Variant &Params) {
            if (Name.compare(QLatin1String("Mark"), Qt::CaseInsensitive) == 0)
                Step(Params.GetElement({0}).AsString().toStdString());
            if (Params.GetElement({0}).AsString() == QLatin1String("stop"))
                FReport->SetTerminated(true);
            return Variant();
        };
    }
    // The report goes first, while the members its handlers use still exist and before the engine
    // class is put back. FEngine points into the report and is not valid after this.
    ~ReportRunTest() override
    {
        FReport.reset();
        EngineClass() = FOldEngine;
    }

    // Records a step; the step named by ThrowAt raises instead, a platform exception or another.
    void Step(const std::string &Name)
    {
        // Logged before anything is raised, so the step that failed is the last entry in Calls.
        // Tests that wait for a number of entries rely on this.
        FEngine->Calls.push_back(Name);
        if (Name == ThrowAt && PlatformException)
            throw Exception(QStringLiteral("failed at ") + QString::fromStdString(Name));
        if (Name == ThrowAt)
            throw std::runtime_error("failed at " + Name);
    }

    // While this is empty, no step of these tests matches and Step only records.
    std::string ThrowAt;
    // True raises the platform's Exception, which a run turns into an error line; false raises
    // std::runtime_error, which PrepareReport lets through after its cleanup.
    bool PlatformException = true;
    TqvxEngineFactory FOldEngine;
    ScopedReportFactories FFactories;
    std::unique_ptr<TqvxReport> FReport;
    // Owned by FReport; kept with its real type so that tests reach Calls, OnRun and Running.
    ScriptedEngine *FEngine = nullptr;
};

} // namespace

// "main" stands between "compiled" and the run: the script's main block is executed before the
// engine starts, not by the engine.
TEST_F(ReportRunTest, PrepareReportRunsItsStepsInOrder)
{
    FReport->SetScriptText({QStringLiteral("begin Mark('main'); end.")});
    EXPECT_TRUE(FReport->PrepareReport());
    EXPECT_EQ(FEngine->Calls, (std::vector<std::string>{"begin doc", "compiled", "main", "run(true,false,nil)", "end doc"}));
    EXPECT_FALSE(FReport->Preparing());
}

// The rows stop at ever earlier or different points, and Calls shows how far each came. A
// termination in the main block comes after "compiled", a compile error before it, and a missing
// data set before the first event.
TEST_F(ReportRunTest, WhatStopsARun)
{
    const struct
    {
        const char *Name;
        QStringList Script;
        bool RemoveDataSet;
        std::vector<std::string> Calls;
    } cases[] = {
        {"terminated in the main block", {QStringLiteral("begin Mark('stop'); end.")}, false,
         {"begin doc", "compiled", "stop"}},
        {"a script that does not compile", {QStringLiteral("begin x := ; end.")}, false, {"begin doc"}},
        {"a destroyed data set", {QStringLiteral("begin end.")}, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // All rows share one report, so the log and the error lines of the row before have to go
        // first.
        FEngine->Calls.clear();
        FReport->ClearErrors();
        FReport->SetScriptText(c.Script);
        if (c.RemoveDataSet) {
            // The data set lives only until the end of this block, while its item stays listed in
            // the report under the name "Gone"; the run then finds an entry without a data set.
            // Nothing here takes the item out again, so this row has to stay the last one.
            auto ds = std::make_unique<TqvxUserDataSet>(nullptr);
            ds->SetUserName(QStringLiteral("Gone"));
            FReport->DataSets()->Add(ds.get());
            FReport->DataSets()->GetItem(FReport->DataSets()->Count() - 1)->SetDataSetName(QStringLiteral("Gone"));
        }
        EXPECT_FALSE(FReport->PrepareReport());
        EXPECT_EQ(FEngine->Calls, c.Calls);
        if (c.RemoveDataSet) {
            EXPECT_EQ(FReport->Errors().size(), 1);
            // The name can be looked for only if the resource text has a place for it.
            if (qvxResourceText(QStringLiteral("clDSNotExist")).contains(QLatin1String("%s"))) {
                EXPECT_TRUE(FReport->Errors().first().contains(QStringLiteral("Gone")));
            }
        }
    }
}

TEST_F(ReportRunTest, ReentryRaisesAndShowReportWaits)
{
    // Both flags start with the value that fails, so the test also notices when OnRun was never
    // reached.
    bool reentryRaised = false;
    bool timerArmed = true;
    FEngine->OnRun = [&] {
        // The exception is caught inside the run, which lets the outer PrepareReport finish
        // normally and shows that the refused inner call did it no harm.
        try {
            FReport->PrepareReport();
        } catch (const Exception &) {
            reentryRaised = true;
        }
        FReport->ShowReport();
        timerArmed = FReport->Timer()->isActive();
        return true;
    };
    EXPECT_TRUE(FReport->PrepareReport());
    EXPECT_TRUE(reentryRaised);
    EXPECT_FALSE(timerArmed) << "ShowReport does nothing while the report prepares";
    // The four are "begin doc", "compiled", the run and "end doc" of the outer call. A second run
    // would have added its own.
    EXPECT_EQ(FEngine->Calls.size(), 4u) << "the inner call ran nothing";
}

TEST_F(ReportRunTest, SnapshotIsRestoredAndItsFileDeletedHoweverTheRunEnds)
{
    QTemporaryDir temp;
    // Together these options make the run keep its snapshot as a file in a folder that belongs to
    // this test alone, so counting the files there is enough to see it come and go.
    FReport->EngineOptions()->SetDestroyForms(true);
    FReport->EngineOptions()->SetUseFileCache(true);
    FReport->EngineOptions()->SetTempDir(temp.path());
    // The splicing line, the password and the shape's name are the values checked after each run;
    // all of them are set before the first one.
    FReport->PrintOptions()->SetSplicingLine(7);
    auto *shape = NewComponent<TqvxShapeView>(FReport.get());
    shape->SetName(QStringLiteral("Shape1"));
    FReport->ReportOptions()->SetPassword(QStringLiteral("secret"));
    FReport->SetScriptText({QStringLiteral("begin Mark('main'); end.")});
    // The fixture's engine does not call Step by itself. This lets ThrowAt = "run" raise from
    // within the engine's run.
    FEngine->OnRun = [this] {
        Step("run");
        return true;
    };

    // Five places times two kinds of exception make ten runs on the same report. The empty step
    // matches no name, so those two runs raise nothing.
    for (const char *step : {"", "begin doc", "compiled", "main", "run"}) {
        for (const bool platform : {true, false}) {
            SCOPED_TRACE(std::string(step) + (platform ? ", platform exception" : ", other exception"));
            ThrowAt = step;
            PlatformException = platform;
            // Runs after the snapshot was taken: the new name has to be undone by the restore,
            // while the error line has to outlive it. The shape is looked up by name in each pass,
            // so a pass that failed to restore "Shape1" would leave the next one without it.
            FReport->OnBeginDoc = [this](TObject *) {
                FReport->FindObject(QStringLiteral("Shape1"))->SetName(QStringLiteral("Renamed"));
                FReport->AddError(QStringLiteral("kept line"));
                EXPECT_EQ(FReport->ReportOptions()->Password(), QStringLiteral("secret"));
                Step("begin doc");
            };
            FReport->OnAfterScriptCompile = [&](TObject *) {
                EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files).size(), 1) << "the snapshot is a file meanwhile";
                Step("compiled");
            };
            // *step is zero only for the empty string. A step with another exception lets it out
            // of PrepareReport; a step with a platform exception ends in a false result and an
            // error line; with no exception the result is still false, because of the line added
            // in OnBeginDoc.
            if (*step && !platform)
                EXPECT_THROW(FReport->PrepareReport(), std::runtime_error) << "goes on after the restore";
            else
                EXPECT_FALSE(FReport->PrepareReport()) << "the kept line makes the run fail";
            if (*step && platform) {
                EXPECT_TRUE(FReport->Errors().contains(QStringLiteral("failed at ") + QString::fromUtf8(step)));
            }
            EXPECT_NE(FReport->FindObject(QStringLiteral("Shape1")), nullptr);
            EXPECT_EQ(FReport->FindObject(QStringLiteral("Renamed")), nullptr);
            // Checked after each kind of ending, because the file must go even when an exception
            // leaves PrepareReport.
            EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
            EXPECT_TRUE(FReport->Errors().contains(QStringLiteral("kept line")));
            EXPECT_EQ(FReport->ReportOptions()->Password(), QStringLiteral("secret"));
            EXPECT_EQ(FReport->PrintOptions()->SplicingLine(), 7);
            // A flag left set would make the report refuse or skip later work, so both must be
            // down again before the next pass.
            EXPECT_FALSE(FReport->Reloading());
            EXPECT_FALSE(FReport->Preparing());
        }
    }
}

TEST_F(ReportRunTest, ShowReportPreparesFromTheTimer)
{
    int previews = 0;
    // Counts the previews only; the test shows no window of its own.
    FReport->OnPreview = [&](TObject *) { ++previews; };
    FReport->ShowReport();
    EXPECT_TRUE(FReport->Timer()->isActive()) << "armed before the preview shows";
    EXPECT_EQ(previews, 1);
    // ShowReport itself runs nothing: the whole preparation waits for the timer and so for the
    // event loop.
    EXPECT_TRUE(FEngine->Calls.empty());
    QElapsedTimer clock;
    clock.start();
    // Gives the timer a chance to fire, in slices of up to 20 ms, until the four steps are logged.
    // The limit of two seconds turns a run that never comes into a failed comparison and not into
    // a test that hangs.
    while (FEngine->Calls.size() < 4 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(FEngine->Calls, (std::vector<std::string>{"begin doc", "compiled", "run(true,false,nil)", "end doc"}));

    // Nothing leaves the timer's slot: the error goes to Errors.
    FEngine->Calls.clear();
    ThrowAt = "compiled";
    PlatformException = false;
    FReport->ShowReport();
    clock.restart();
    // Two entries are enough here: "begin doc", and "compiled", which is logged just before it
    // raises. The error is handled inside the same timer event, so it is in Errors by the time the
    // loop looks again.
    while (FEngine->Calls.size() < 2 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(FReport->Errors().contains(QStringLiteral("failed at compiled")));
}

TEST_F(ReportRunTest, ExpressionsInTagsAreExpandedAndRestored)
{
    auto *shape = NewComponent<TqvxShapeView>(FReport.get());
    shape->SetTagStr(QStringLiteral("Total: [1+2]"));
    // The expression in the tag is evaluated through the report's script, which therefore has to
    // be prepared before GetData.
    ASSERT_TRUE(FReport->PrepareScript());
    // The three calls belong together in this order, as in a printed object: GetData replaces
    // "[1+2]" with 3, and AfterPrint brings the template's text back so that the next printing
    // evaluates it afresh.
    shape->BeforePrint();
    shape->GetData();
    EXPECT_EQ(shape->TagStr(), QStringLiteral("Total: 3"));
    shape->AfterPrint();
    EXPECT_EQ(shape->TagStr(), QStringLiteral("Total: [1+2]"));
}

// Only the first language marks Refresh as a var parameter. In the others it is declared like a
// plain one, and yet the changed value has to come back in the argument array.
TEST_F(ReportRunTest, HandlerArraysComeBackFromEveryLanguage)
{
    const struct
    {
        const char *Language;
        QStringList Script;
    } cases[] = {
        {"RuvereRuvizu",
         {QStringLiteral("procedure Ev(Sender: Variant; var Refresh: Boolean);"), QStringLiteral("begin Refresh := True; end;"),
          QStringLiteral("begin end.")}},
        {"Z++Uravev", {QStringLiteral("void Ev(Variant Sender, bool Refresh) { Refresh = true; }"), QStringLiteral("{}")}},
        {"VirizIvizev", {QStringLiteral("Sub Ev(Sender, Refresh)"), QStringLiteral("Refresh = True"), QStringLiteral("End Sub")}},
        {"JScript", {QStringLiteral("function Ev(Sender, Refresh) { Refresh = true; }")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        FReport->SetScriptLanguage(QString::fromUtf8(c.Language));
        FReport->SetScriptText(c.Script);
        ASSERT_TRUE(FReport->PrepareScript()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
        // Element 0 is the sender and element 1 the flag the handler sets. It starts as false, so
        // true can only come from the script.
        Variant params = VarArrayOf({Variant::FromObject(FReport.get()), Variant(false)});
        // The last argument decides whether the handler may run without a running engine. With
        // false the call leaves the array as it was; with true the handler runs.
        FReport->DoParamEvent(QStringLiteral("Ev"), params, false);
        EXPECT_FALSE(params.GetElement({1}).AsBoolean()) << "not while the engine is idle";
        FReport->DoParamEvent(QStringLiteral("Ev"), params, true);
        EXPECT_TRUE(params.GetElement({1}).AsBoolean());
    }
}

// Three calls, two of which reach the script: the first finds the engine idle and does nothing,
// the second finds it running, and the third is forced by its last argument although the engine is
// idle again.
TEST_F(ReportRunTest, NotifyEventRunsWhileTheEngineRuns)
{
    FReport->SetScriptText({QStringLiteral("procedure Ev(Sender: Variant); begin Mark('notified'); end;"), QStringLiteral("begin end.")});
    ASSERT_TRUE(FReport->PrepareScript());
    FReport->DoNotifyEvent(FReport.get(), QStringLiteral("Ev"));
    EXPECT_TRUE(FEngine->Calls.empty());
    // Set by hand because no run is under way; no guard resets it here, so the test has to do it
    // itself.
    FEngine->Running = true;
    FReport->DoNotifyEvent(FReport.get(), QStringLiteral("Ev"));
    FEngine->Running = false;
    FReport->DoNotifyEvent(FReport.get(), QStringLiteral("Ev"), true);
    EXPECT_EQ(FEngine->Calls, (std::vector<std::string>{"notified", "notified"}));
}

// The first call reports 3 and pumps messages once. After thread safety is switched on, the second
// neither reaches OnProgress nor pumps, so 4 is missing and the pump count stays at 1.
TEST_F(ReportRunTest, ProgressIsSilentUnderThreadSafety)
{
    int pumped = 0;
    std::vector<int> seen;
    FReport->MessagePump = [&] { ++pumped; };
    FReport->OnProgress = [&](TqvxReport *, TqvxProgressType, int Progress) { seen.push_back(Progress); };
    FReport->InternalOnProgress(ptRunning, 3);
    FReport->EngineOptions()->SetEnableThreadSafe(true);
    FReport->InternalOnProgress(ptRunning, 4);
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(pumped, 1);
}

TEST_F(ReportRunTest, MouseHandlersAnswerRefresh)
{
    auto *shape = NewComponent<TqvxShapeView>(FReport.get());
    shape->SetName(QStringLiteral("Shape1"));
    shape->OnMouseUp = QStringLiteral("Up");
    shape->OnMouseEnter = QStringLiteral("Enter");
    // The handler asks for Button = 1 while the test passes Qt::RightButton, whose value in Qt is
    // 2. The answer is true only if the button is translated to the script's numbering first.
    FReport->SetScriptText({QStringLiteral("procedure Up(Sender: Variant; X, Y, Button, Shift: Integer; var Modified: Boolean);"),
                            QStringLiteral("begin Modified := (X = 3) and (Y = 4) and (Button = 1); end;"),
                            QStringLiteral("procedure Enter(Sender: Variant; var Refresh: Boolean);"),
                            QStringLiteral("begin Refresh := Sender = Shape1; end;"), QStringLiteral("begin end.")});
    ASSERT_TRUE(FReport->PrepareScript()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
    bool refresh = false;
    FReport->DoMouseUp(shape, 3, 4, Qt::RightButton, Qt::NoModifier, refresh);
    EXPECT_TRUE(refresh);
    // refresh is still true from the call before, so a false here shows that the handler's answer
    // is written back even when it is no. With Y = 5 the condition fails.
    FReport->DoMouseUp(shape, 3, 5, Qt::RightButton, Qt::NoModifier, refresh);
    EXPECT_FALSE(refresh);
    int hostCalls = 0;
    // The host's own handler and the script's handler are both called for the same event; neither
    // replaces the other.
    FReport->OnMouseEnter = [&](TqvxView *) { ++hostCalls; };
    FReport->DoMouseEnter(shape, refresh);
    EXPECT_TRUE(refresh);
    EXPECT_EQ(hostCalls, 1);
}

namespace {

// A designer that is a window, with one control of its own.
class WindowDesigner : public QWidget, public FakeDesigner
{
public:
    // The child widget is owned by the window. It is there so that DesignReportInPanel has a
    // control to move.
    explicit WindowDesigner(TqvxReport *AReport) : FakeDesigner(AReport, false) { new QWidget(this); }
};

} // namespace

TEST_F(ReportRunTest, DesignEntryPointsNeedARegisteredDesigner)
{
    // The designer class is a global setting that the fixture does not keep, so the test puts it
    // back at its end.
    const TqvxDesignerFactory old = DesignerClass();
    // With no designer registered the call must simply return, leaving the report without a
    // designer.
    DesignerClass() = nullptr;
    FReport->DesignReport(false);
    EXPECT_EQ(FReport->Designer(), nullptr);

    DesignerClass() = [](TqvxReport *Report, bool) { return std::make_unique<WindowDesigner>(Report); };
    FReport->SetModified(true);
    // The second argument asks for an MDI child. Opening the designer also clears the modified
    // flag that was set just before.
    FReport->DesignReport(false, true);
    // The designer's interface is not a widget itself; the dynamic cast crosses over to the
    // QWidget side of WindowDesigner.
    auto *form = dynamic_cast<QWidget *>(FReport->Designer());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(FReport->Modified());
    EXPECT_TRUE(form->isWindow()) << "an MDI child is a top-level window";
    FReport->DesignReport(false);
    EXPECT_EQ(dynamic_cast<QWidget *>(FReport->Designer()), form) << "one designer at a time";
    form->close();
    // A closed designer is deleted through a deferred event, which would otherwise wait for an
    // event loop. Sending these events here destroys it now, so the next line can see that the
    // report has let go of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FReport->Designer(), nullptr);

    QWidget panel;
    FReport->DesignReportInPanel(&panel);
    ASSERT_NE(FReport->Designer(), nullptr);
    EXPECT_EQ(panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 1) << "the designer's controls moved";
    DesignerClass() = old;
}

namespace {

// A database data set that counts the designer's preparations.
class CountingDBDataSet : public TqvxDBDataset
{
public:
    using TqvxDBDataset::TqvxDBDataset;
    // Takes the place of the inherited preparation, so the call is only counted and the test needs
    // no database.
    void BeforeStartReport() override { ++Prepared; }
    int Prepared = 0;
};

} // namespace

// Every database data set of the template is prepared for the designer, whether the report
// lists it or not.
TEST_F(ReportRunTest, DesignReportPreparesEveryDatabaseDataSetOfTheReport)
{
    const TqvxDesignerFactory old = DesignerClass();
    DesignerClass() = [](TqvxReport *Report, bool) { return std::make_unique<WindowDesigner>(Report); };
    // Both data sets belong to the report, but only the first is added to DataSets(). Expecting
    // exactly 1 for it also rules out that it is prepared twice, once as listed and once as owned.
    auto *listed = NewComponent<CountingDBDataSet>(FReport.get());
    listed->SetName(QStringLiteral("Listed"));
    auto *unlisted = NewComponent<CountingDBDataSet>(FReport.get());
    unlisted->SetName(QStringLiteral("Unlisted"));
    FReport->DataSets()->Add(listed);
    FReport->DesignReport(false);
    EXPECT_EQ(listed->Prepared, 1);
    EXPECT_EQ(unlisted->Prepared, 1);
    if (auto *form = dynamic_cast<QWidget *>(FReport->Designer()))
        form->close();
    // Has to happen before the old factory returns, so that the designer is gone when the test
    // leaves the report.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DesignerClass() = old;
}

namespace {

// A development environment's form designer: counts what it is told.
class RecordingEnvironment : public IDesigner
{
public:
    void Modified() override { ++Changes; }
    int Changes = 0;
};

// The environment's component editor of reports, and one of something else: Edit opens the
// designer on the report as the environment's editors do.
class TqvxReportEditor : public TPersistent
{
public:
    // Both pointers are borrowed: the report and the environment must outlive the editor.
    TqvxReportEditor(TqvxReport *AReport, IDesigner *AEnvironment) : FReport(AReport), FEnvironment(AEnvironment) {}
    QVX_CLASS_INFO;
    // The editor passes itself along, so that the report can tell by its class whether to open the
    // designer.
    void Edit() { FReport->DesignReport(FEnvironment, this); }

private:
    TqvxReport *FReport;
    IDesigner *FEnvironment;
};

// Derived from the report editor and with the same Edit, yet refused in the test below. Descending
// from TqvxReportEditor is not enough to open the designer.
class TqvxPictureEditor : public TqvxReportEditor
{
public:
    using TqvxReportEditor::TqvxReportEditor;
    QVX_CLASS_INFO;
};

// Built at the first call and kept from then on, so the reference handed out stays valid and is
// the same each time. The registered name is what sets this class apart from TqvxPictureEditor.
const TClassInfo &TqvxReportEditor::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxReportEditor, TPersistent>(QStringLiteral("TqvxReportEditor")).Take());
    return Info;
}

// Names TqvxReportEditor as its parent class, so the type information mirrors the C++ inheritance.
const TClassInfo &TqvxPictureEditor::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxPictureEditor, TqvxReportEditor>(QStringLiteral("TqvxPictureEditor")).Take());
    return Info;
}

} // namespace

// The designer opened from a development environment's component editor: only the report
// editor with the environment's designer opens it, modally, with the data sets prepared; the
// environment hears of a change; an open designer comes to the front instead of a second one.
TEST_F(ReportRunTest, DesignReportForEditorOfTheEnvironment)
{
    const TqvxDesignerFactory old = DesignerClass();
    int made = 0;
    // Refers to the local counter, so the old factory has to be back in place before the test
    // returns.
    DesignerClass() = [&made](TqvxReport *Report, bool) {
        ++made;
        return std::make_unique<WindowDesigner>(Report);
    };
    auto *data = NewComponent<CountingDBDataSet>(FReport.get());
    data->SetName(QStringLiteral("Customers"));
    RecordingEnvironment environment;
    TqvxReportEditor editor(FReport.get(), &environment);
    TqvxPictureEditor other(FReport.get(), &environment);

    // Three calls that must do nothing: no environment, an editor of the wrong class, and no
    // editor. Neither a designer is made nor a data set prepared.
    FReport->DesignReport(nullptr, &editor);
    FReport->DesignReport(&environment, &other);
    FReport->DesignReport(&environment, nullptr);
    EXPECT_EQ(made, 0) << "no environment, or not the report editor";
    EXPECT_EQ(data->Prepared, 0);

    // The author works in the designer and closes it; the call returns only then. The answer
    // goes with a context that ends with the test, so a designer that never shows leaves
    // nothing behind to fire later.
    struct Case
    {
        const char *Name;
        bool Changes;
        // A running total, since the environment is not reset between the cases: the first case
        // raises it to 1, and the second, closed without a change, leaves it at 1.
        int Told;
    };
    for (const Case c : {Case{"changed", true, 1}, Case{"unchanged", false, 1}}) {
        SCOPED_TRACE(c.Name);
        QObject context;
        bool modal = false;
        // Queued before Edit, because Edit blocks in the modal window's event loop; the timer
        // fires inside that loop and plays the author. Without a designer it does nothing.
        QTimer::singleShot(0, &context, [&] {
            auto *form = dynamic_cast<QWidget *>(FReport->Designer());
            if (!form)
                return;
            modal = form->isVisible() && form->isModal();
            // Set right before closing, so the state at the moment of closing decides whether the
            // environment is told.
            FReport->SetModified(c.Changes);
            form->close();
        });
        editor.Edit();
        EXPECT_TRUE(modal);
        EXPECT_EQ(FReport->Designer(), nullptr) << "the modal designer is gone when the call returns";
        EXPECT_EQ(environment.Changes, c.Told);
    }
    // One designer and one preparation for each of the two cases; the refused calls added nothing.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(data->Prepared, 2);

    // Open already (minimised, behind): the editor brings it back rather than making another.
    FReport->DesignReport(false);
    auto *form = dynamic_cast<QWidget *>(FReport->Designer());
    ASSERT_NE(form, nullptr);
    form->setWindowState(Qt::WindowMinimized);
    // No timer closes the window this time, so the call must return by itself once it has brought
    // the open designer to the front.
    editor.Edit();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(dynamic_cast<QWidget *>(FReport->Designer()), form);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FReport->Designer(), nullptr);
    DesignerClass() = old;
}

// Setting a preview control binds it to the report and its prepared pages; setting none lets
// the control that was set forget them.
TEST_F(ReportRunTest, SettingThePreviewBindsTheControl)
{
    RecordingPreview first, second;
    FReport->SetPreview(&first);
    EXPECT_EQ(first.Calls, std::vector<std::string>{"init"});
    EXPECT_EQ(first.Report(), FReport.get());
    EXPECT_EQ(first.PreviewPages(), FReport->PreviewPages());
    FReport->SetPreview(&second);
    EXPECT_EQ(second.Calls, std::vector<std::string>{"init"});
    EXPECT_EQ(FReport->Preview(), &second);
    // Also needed for the end of the test: the controls are locals and go before the fixture's
    // report, which must not keep pointing to one of them.
    FReport->SetPreview(nullptr);
    EXPECT_EQ(second.Calls, (std::vector<std::string>{"init", "uninit"}));
    EXPECT_EQ(second.Report(), nullptr);
    EXPECT_EQ(FReport->Preview(), nullptr);
    EXPECT_EQ(FReport->PreviewForm(), nullptr);
    FReport->SetPreview(nullptr);
    EXPECT_EQ(second.Calls.size(), 2u) << "nothing to unbind";
}

// A control that sits in a preview window brings the window along: the report's status
// messages and its closing reach the window through PreviewForm.
TEST_F(ReportRunTest, SettingThePreviewTakesTheControlsWindow)
{
    QWidget window;
    RecordingPreview inWindow, alone;
    // Only this control is given a window; "alone" keeps none, so setting it must also drop the
    // window remembered from the control before it.
    inWindow.PreviewForm = &window;
    FReport->SetPreview(&inWindow);
    EXPECT_EQ(FReport->PreviewForm(), &window);
    FReport->SetPreview(&alone);
    EXPECT_EQ(FReport->PreviewForm(), nullptr);
    FReport->SetPreview(&inWindow);
    FReport->SetPreview(nullptr);
    EXPECT_EQ(FReport->PreviewForm(), nullptr);
}

TEST_F(ReportRunTest, OldStyleProgressShowsItsWindow)
{
    // An empty pump keeps the progress calls from running the message queue, so nothing but this
    // test's own calls acts on the window.
    FReport->MessagePump = [] {};
    FReport->SetOldStyleProgress(true);
    FReport->InternalOnProgressStart(ptRunning);
    ASSERT_NE(FReport->ProgressForm(), nullptr);
    // The text depends on the pass: with FinalPass false the message for the first pass is
    // expected, with "%d" replaced by 2.
    FEngine->FinalPass = false;
    FReport->InternalOnProgress(ptRunning, 2);
    if (qvxResourceText(QStringLiteral("prRunningFirst")).contains(QLatin1String("%d"))) {
        EXPECT_EQ(FReport->ProgressForm()->Message(),
                  qvxResourceText(QStringLiteral("prRunningFirst")).replace(QLatin1String("%d"), QLatin1String("2")));
    }
    // Puts the window in the state Cancel leaves it in. The report notices only at its next
    // progress call, which is why one more follows before Terminated() is checked.
    FReport->ProgressForm()->SetTerminated(true);
    FReport->InternalOnProgress(ptRunning, 3);
    EXPECT_TRUE(FReport->Terminated()) << "Cancel stops the run";
    FReport->InternalOnProgressStop(ptRunning);
    EXPECT_EQ(FReport->ProgressForm(), nullptr);
}

namespace {

// A loop without end in each language, once with an empty body and once counting: as the main
// block (Main) and as a handler the engine calls (procedure Spin(Sender)). JScript has no empty
// statement: its empty body is an empty block.
struct EndlessLoop
{
    const char *Language;
    // A short label for the failure trace; the tests do not run it.
    const char *Body;
    QStringList Main;
    QStringList Handler;
};

// Gives eight entries: four languages, each with the empty and the counting body. The counting one
// ensures that a loop with work in its body can be interrupted like one without.
std::vector<EndlessLoop> EndlessLoops()
{
    std::vector<EndlessLoop> loops;
    for (const bool empty : {true, false}) {
        const QString pas = empty ? QStringLiteral("while True do ;") : QStringLiteral("while True do i := i + 1;");
        const QString cpp = empty ? QStringLiteral("while (true) ;") : QStringLiteral("while (true) i = i + 1;");
        const QString js = empty ? QStringLiteral("while (true) {}") : QStringLiteral("while (true) i = i + 1;");
        // A list and not one string as for the others, because the loop of this language spans
        // several script lines.
        const QStringList vb = empty ? QStringList{QStringLiteral("While True"), QStringLiteral("Wend")}
                                     : QStringList{QStringLiteral("While True"), QStringLiteral("i = i + 1"), QStringLiteral("Wend")};
        const char *body = empty ? "empty" : "i := i + 1";
        // The handler's script ends with an empty main block "begin end.", so that preparing it
        // runs through at once and only the engine's call enters the loop. The entry after it does
        // the same with "{}"; the other two need nothing after the handler.
        loops.push_back({"RuvereRuvizu", body,
                         {QStringLiteral("var i: Integer;"), QStringLiteral("begin"), QStringLiteral("i := 0;"), pas, QStringLiteral("end.")},
                         {QStringLiteral("procedure Spin(Sender: Variant);"), QStringLiteral("var i: Integer;"), QStringLiteral("begin"),
                          QStringLiteral("i := 0;"), pas, QStringLiteral("end;"), QStringLiteral("begin end.")}});
        loops.push_back({"Z++Uravev", body, {QStringLiteral("int i;"), QStringLiteral("{"), QStringLiteral("i = 0;"), cpp, QStringLiteral("}")},
                         {QStringLiteral("void Spin(Variant Sender)"), QStringLiteral("{"), QStringLiteral("int i = 0;"), cpp,
                          QStringLiteral("}"), QStringLiteral("{}")}});
        loops.push_back({"JScript", body, {QStringLiteral("var i = 0;"), js},
                         {QStringLiteral("function Spin(Sender)"), QStringLiteral("{"), QStringLiteral("var i = 0;"), js,
                          QStringLiteral("}")}});
        loops.push_back({"VirizIvizev", body, QStringList{QStringLiteral("Dim i = 0")} + vb,
                         QStringList{QStringLiteral("Sub Spin(Sender)"), QStringLiteral("Dim i = 0")} + vb
                             + QStringList{QStringLiteral("End Sub")}});
    }
    return loops;
}

} // namespace

// Cancel of the progress window ends a handler that loops without end, whatever the language
// and whatever the loop's body: the loop lets the message queue run, the click terminates the
// script, and the run ends as a terminated run.
TEST_F(ReportRunTest, ProgressWindowsCancelStopsAnEndlessLoop)
{
    // The message pump is left alone here, unlike in the test of the window itself: the click can
    // only arrive if the looping script lets the queue run.
    FReport->SetOldStyleProgress(true);
    for (const EndlessLoop &loop : EndlessLoops()) {
        SCOPED_TRACE(std::string(loop.Language) + ", " + loop.Body);
        FReport->SetScriptLanguage(QString::fromUtf8(loop.Language));
        FReport->SetScriptText(loop.Handler);
        bool clicked = false;
        bool stopped = false;
        FEngine->OnRun = [&] {
            FReport->InternalOnProgressStart(ptRunning);
            TqvxProgress *progress = FReport->ProgressForm();
            EXPECT_NE(progress, nullptr);
            if (!progress)
                return false;
            // Due 20 ms later, when the script is already looping. With the progress window as its
            // context, the timer is dropped if the window goes first.
            QTimer::singleShot(20, progress, [&clicked, progress] {
                clicked = true;
                progress->CancelB->click();
            });
            // Does not return until the click has ended the script. The engine counts as running
            // inside OnRun, so the handler is called without being forced.
            FReport->DoNotifyEvent(FReport.get(), QStringLiteral("Spin"));
            stopped = true;
            FReport->InternalOnProgressStop(ptRunning);
            return true;
        };
        // True although the report is terminated: the main block had finished and the engine's run
        // returned true. A termination in the main block gives false instead, see
        // StopEndsAnEndlessMainBlock.
        EXPECT_TRUE(FReport->PrepareReport()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(stopped);
        EXPECT_TRUE(FReport->Terminated());
        EXPECT_EQ(FReport->ProgressForm(), nullptr);
    }
    // The last lambda refers to variables of the loop that no longer exist, so it must not stay
    // behind.
    FEngine->OnRun = nullptr;
}

// The main block loops before the engine starts: a Stop from outside (the designer's, a
// host's: SetTerminated) ends it, and the engine never runs. So does StopReport from the loop.
TEST_F(ReportRunTest, StopEndsAnEndlessMainBlock)
{
    for (const EndlessLoop &loop : EndlessLoops()) {
        SCOPED_TRACE(std::string(loop.Language) + ", " + loop.Body);
        FEngine->Calls.clear();
        FReport->SetScriptLanguage(QString::fromUtf8(loop.Language));
        FReport->SetScriptText(loop.Main);
        // Made anew for each loop and started before PrepareReport, which blocks in the script.
        // Leaving the pass destroys it, so no late timeout can terminate the next one.
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [this] { FReport->SetTerminated(true); });
        stop.start(20);
        EXPECT_FALSE(FReport->PrepareReport()) << FReport->Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(FReport->Terminated());
        // Being stopped is no error: the result is false, but no line is added. Calls ends with
        // "compiled", so neither the engine's run nor "end doc" followed.
        EXPECT_TRUE(FReport->Errors().isEmpty());
        EXPECT_EQ(FEngine->Calls, (std::vector<std::string>{"begin doc", "compiled"}));
    }
    // The engine's StopReport, called by the looping script itself.
    FReport->SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    FReport->SetScriptText({QStringLiteral("begin while True do Mark('stop report'); end.")});
    // Takes the place of the fixture's handler, so the endless Mark calls are not logged and each
    // one asks the engine to stop.
    FReport->OnUserFunction = [this](const QString &, Variant &) {
        FReport->Engine()->StopReport();
        return Variant();
    };
    EXPECT_FALSE(FReport->PrepareReport());
    EXPECT_TRUE(FReport->Terminated());
}

TEST_F(ReportRunTest, ErrorsOfARunAreShownOnce)
{
    FReport->EngineOptions()->SetNewSilentMode(simMessageBoxes);
    // Brings the restore of the pre-run state into play, which must neither lose the error nor
    // show it a second time.
    FReport->EngineOptions()->SetDestroyForms(true);
    FReport->SetScriptText({QStringLiteral("begin Mark('main'); end.")});
    ThrowAt = "main";
    ScriptedDialogs dialogs;
    // Prepares the answer to one message box; it has to be there before the run that shows it.
    dialogs.Message(mrOk);
    EXPECT_FALSE(FReport->PrepareReport());
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.startsWith(qvxResourceText(QStringLiteral("clErrors")) + QStringLiteral("\r\n")));
    EXPECT_TRUE(dialogs.Calls().at(0).Message.Text.contains(QStringLiteral("failed at main")));
}

namespace {

// A mock in place of ScriptedEngine, for tests that state the expected arguments beforehand
// instead of reading a log afterwards.
class MockEngine : public FakeEngine
{
public:
    using FakeEngine::FakeEngine;
    MOCK_METHOD(bool, Run, (bool ARunDialogs, bool AClearLast, TqvxPage *APage), (override));
};

} // namespace

TEST(ReportRunMock, PrepareReportCallsInOrderWithTheRunsArguments)
{
    // The factories restore the engine class when the test ends.
    ScopedReportFactories factories;
    // StrictMock fails the test on a call to Run that was not expected, so a second run or one
    // with other arguments cannot pass unnoticed.
    EngineClass() = [](TqvxReport *Report) { return std::make_unique<::testing::StrictMock<MockEngine>>(Report); };
    std::unique_ptr<TqvxReport> report = NewSilentReport();
    auto *engine = dynamic_cast<MockEngine *>(report->Engine());
    ASSERT_NE(engine, nullptr);

    ::testing::MockFunction<void(const char *)> step;
    report->OnBeginDoc = [&](TObject *) { step.Call("begin doc"); };
    report->OnAfterScriptCompile = [&](TObject *) { step.Call("compiled"); };
    report->OnEndDoc = [&](TObject *) { step.Call("end doc"); };
    {
        ::testing::InSequence order;
        // The sequence covers the expectations in this block, so they must be met in the order
        // written. "end doc" has none: a call with that text matches no expectation and fails the
        // test.
        EXPECT_CALL(step, Call(::testing::StrEq("begin doc")));
        EXPECT_CALL(step, Call(::testing::StrEq("compiled")));
        EXPECT_CALL(*engine, Run(true, false, nullptr)).WillOnce(::testing::Return(false));
    }
    EXPECT_FALSE(report->PrepareReport()) << "an engine that does not finish: no OnEndDoc";
}

// PreparePage builds the one page into the prepared pages as they stand, through the engine
// alone: no dialogs, nothing cleared, no document events; the answer is the engine's.
TEST(ReportRunMock, PreparePageRunsTheEngineOnThatPageAlone)
{
    ScopedReportFactories factories;
    EngineClass() = [](TqvxReport *Report) { return std::make_unique<::testing::StrictMock<MockEngine>>(Report); };
    std::unique_ptr<TqvxReport> report = NewSilentReport();
    auto *engine = dynamic_cast<MockEngine *>(report->Engine());
    ASSERT_NE(engine, nullptr);
    auto *page = NewComponent<TqvxReportPage>(report.get());
    bool documentEvents = false;
    report->OnBeginDoc = [&](TObject *) { documentEvents = true; };
    report->OnEndDoc = [&](TObject *) { documentEvents = true; };
    {
        ::testing::InSequence order;
        // Two equal calls with different answers. The sequence makes the first call use up the
        // first expectation, so true and then false must come back through PreparePage unchanged.
        EXPECT_CALL(*engine, Run(false, false, page)).WillOnce(::testing::Return(true));
        EXPECT_CALL(*engine, Run(false, false, page)).WillOnce(::testing::Return(false));
    }
    EXPECT_TRUE(report->PreparePage(page));
    EXPECT_FALSE(report->PreparePage(page));
    EXPECT_FALSE(documentEvents);
}

// A command that would clear or load the report mid-run is refused in the interface's language.
TEST_F(ReportRunTest, ARunningReportRefusesToBeClearedInTheInterfacesLanguage)
{
    const BuiltInTexts texts;
    // Enough for the report to count as running; no real run is needed.
    FEngine->Running = true;
    try {
        FReport->Clear();
        // Reached only when Clear returns without raising, which is itself the failure.
        ADD_FAILURE() << "a running report was cleared";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("报表正在运行，现在不能清除或载入。"));
    }
    // Lowered again before the fixture destroys the report, so that its destruction does not meet
    // an engine that seems to be running.
    FEngine->Running = false;
}
