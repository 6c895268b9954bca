// The script code templates: what they read from the resource table, where a handler goes in
// each language, and a handler written from the inspector that compiles and runs.
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "code/qvxCodeUtils.h"
#include "inspector/qvxInspTestDesigner.h"
#include "qvxRes.h"
#include "ScriptedUIService.h"
#include "UIService.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(CodeTemplates, AttributesComeFromTheResourceTable)
{
    // Attribute names match in any case, as "OPENQUOTE" shows. An empty result is ambiguous: it
    // stands for an unknown language, an unknown attribute or a template that is really empty,
    // such as "begin" in VirizIvizev.
    const struct
    {
        const char *Language;
        const char *Attribute;
        const char *Value;
    } cases[] = {
        {"RuvereRuvizu", "proc", "procedure"},   {"RuvereRuvizu", "begin", "begin"},
        {"RuvereRuvizu", "end", "end;"},         {"RuvereRuvizu", "lastend", "end."},
        {"RuvereRuvizu", "openquote", "{"},      {"RuvereRuvizu", "closequote", "}"},
        {"Z++Uravev", "proc", "void"},           {"Z++Uravev", "end", "}"},
        {"Z++Uravev", "lastend", "}"},           {"Z++Uravev", "OPENQUOTE", "/*"},
        {"VirizIvizev", "begin", ""},            {"VirizIvizev", "end", "end sub"},
        {"VirizIvizev", "lastend", ""},          {"VirizIvizev", "openquote", "/\\"},
        {"JScript", "proc", "function"},         {"JScript", "lastend", ""},
        {"NoSuchLanguage", "proc", ""},          {"RuvereRuvizu", "nosuch", ""},
        // "quote" occurs only inside "openquote", not after a blank: nothing.
        {"RuvereRuvizu", "quote", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCodeTemplateValue(QString::fromLatin1(c.Language), QString::fromLatin1(c.Attribute)),
                  QString::fromLatin1(c.Value))
            << c.Language << " " << c.Attribute;
}

TEST(CodeTemplates, EventParameterListsPerLanguage)
{
    // The list is appended directly to the handler's name, so it brings its own brackets and, in
    // RuvereRuvizu, the closing semicolon. The language name matches in any case.
    const struct
    {
        const char *Event;
        const char *Language;
        const char *Params;
    } cases[] = {
        {"TqvxNotifyEvent", "RuvereRuvizu", "(Sender: TqvxComponent);"},
        {"TqvxNotifyEvent", "z++uravev", "(TqvxComponent Sender)"},
        {"TqvxCloseQueryEvent", "VirizIvizev", "(Sender, byref CanClose)"},
        {"TqvxKeyEvent", "JScript", "(Sender, &Key, Shift)"},
        {"TqvxMouseLeaveViewEvent", "RuvereRuvizu", "(Sender: TqvxView; var Modified: Boolean);"},
        {"TqvxRunDialogsEvent", "Z++Uravev", "(bool &Result)"},
        {"TqvxNotifyEvent", "NoSuchLanguage", ""},
        {"TqvxNoSuchEvent", "JScript", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetEventParams(QString::fromLatin1(c.Event), QString::fromLatin1(c.Language)), QString::fromLatin1(c.Params))
            << c.Event << " " << c.Language;
}

TEST(CodeTemplates, EmptyScriptHasAMainBlockOnlyWhereTheLanguageClosesOne)
{
    const struct
    {
        const char *Language;
        QStringList Lines;
    } cases[] = {
        {"RuvereRuvizu", {QStringLiteral("begin"), QString(), QStringLiteral("end.")}},
        {"Z++Uravev", {QStringLiteral("{"), QString(), QStringLiteral("}")}},
        {"VirizIvizev", {}},
        {"JScript", {}},
        {"NoSuchLanguage", {}},
    };
    for (const auto &c : cases) {
        // The old line has to disappear in each case, which shows that the script is replaced and
        // not added to, even where the new script is empty.
        QStringList lines{QStringLiteral("old")};
        MakeEmptyScript(lines, QString::fromLatin1(c.Language));
        EXPECT_EQ(lines, c.Lines) << c.Language;
    }
}

TEST(CodeTemplates, HandlerGoesAboveTheMainBlock)
{
    QStringList lines{QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    EXPECT_EQ(AddEventHandler(lines, QStringLiteral("RuvereRuvizu"), QStringLiteral("TqvxNotifyEvent"),
                              QStringLiteral("Memo1OnBeforePrint")),
              3);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("procedure Memo1OnBeforePrint(Sender: TqvxComponent);"),
                                  QStringLiteral("begin"), QString(), QStringLiteral("end;"), QString(),
                                  QStringLiteral("begin"), QString(), QStringLiteral("end.")}));
    // Unlike AddEventHandler this gives an index counted from 0, that of the header line, and it
    // ignores the case of the name.
    EXPECT_EQ(LocateProcedure(lines, QStringLiteral("RuvereRuvizu"), QStringLiteral("memo1onbeforeprint")), 0);
}

TEST(CodeTemplates, InsertLinePerLanguage)
{
    // Line is the index from 0 that the handler is inserted at, or -1 if there is no place. In the
    // first case the final "end." at 7 belongs to the "begin" at 5, so the procedure's own "begin"
    // at 1 is not taken. Languages without a main block use the last line's index, which keeps
    // that line below the handler.
    const struct
    {
        const char *Case;
        const char *Language;
        QStringList Lines;
        int Line;
    } cases[] = {
        {"main block after procedures", "RuvereRuvizu",
         {"procedure A;", "begin", "  x := 1;", "end;", "", "begin", "  A;", "end."}, 5},
        {"a commented-out main end is skipped", "RuvereRuvizu",
         {"begin", "end.", "{", "end.", "}"}, 0},
        {"the final end on the first line", "RuvereRuvizu", {"end."}, -1},
        {"no final end", "RuvereRuvizu", {"begin", "end;"}, -1},
        {"empty script", "RuvereRuvizu", {}, -1},
        {"the brace matching the final one", "Z++Uravev",
         {"void A()", "{", "  if (x) {", "    y = 1;", "  }", "}", "", "{", "  A();", "}"}, 7},
        {"main block only", "Z++Uravev", {"{", "", "}"}, 0},
        {"before the last line", "JScript", {"var x;", "x = 1;"}, 1},
        {"an empty JScript script", "JScript", {}, -1},
        {"before the last line", "VirizIvizev", {"Dim x", "x = 1", "x = 2"}, 2},
        {"no template: the last line", "NoSuchLanguage", {"a", "b"}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindProcedureInsertLine(c.Lines, QString::fromLatin1(c.Language)), c.Line) << c.Language << ": " << c.Case;

    QStringList empty;
    // Without an insert line nothing is written: the caller gets -1 and an unchanged list, so it
    // can still cancel the event.
    EXPECT_EQ(AddEventHandler(empty, QStringLiteral("JScript"), QStringLiteral("TqvxNotifyEvent"), QStringLiteral("A")), -1);
    EXPECT_TRUE(empty.isEmpty());
    QStringList two{QStringLiteral("var x;"), QStringLiteral("x = 1;")};
    EXPECT_EQ(AddEventHandler(two, QStringLiteral("JScript"), QStringLiteral("TqvxNotifyEvent"), QStringLiteral("A")), 4);
    EXPECT_EQ(two, (QStringList{"var x;", "function A(Sender)", "{", "", "}", "", "x = 1;"}));
}

TEST(CodeTemplates, OnlyHeadersInTheTemplatesFormAreOffered)
{
    // A header counts if the whole line has the template's form. " procedure Indented" fails by
    // its leading blank, "OtherParams" by its longer list and "Trailing" by the note after it.
    // "Commented" lies in a block opened two lines before the one that closes it, so the scan has
    // to remember comments across lines.
    const QStringList lines{
        "procedure Fits(Sender: TqvxComponent);",
        "PROCEDURE Upper( sender: tqvxcomponent); ",
        " procedure Indented(Sender: TqvxComponent);",
        "procedure OtherParams(Sender: TqvxComponent; var Key: Char);",
        "{ a comment block",
        "procedure Commented(Sender: TqvxComponent);",
        "}",
        "procedure Trailing(Sender: TqvxComponent); // note",
        "procedure AfterComment(Sender: TqvxComponent);",
        "begin",
        "end.",
    };
    // The stale entry shows that the list is emptied before the names are filled in.
    QStringList names{QStringLiteral("stale")};
    ListEventHandlers(lines, QStringLiteral("RuvereRuvizu"), QStringLiteral("TqvxNotifyEvent"), names);
    EXPECT_EQ(names, (QStringList{"Fits", "AfterComment"}));
    // "( sender" differs from the template by a blank inside the list: only case and surrounding
    // blanks are forgiven.
    const QStringList located{"Fits", "Commented", "Indented", "AfterComment", "Missing"};
    // Paired by position with the names above. "AfterComment" is found at index 8, which shows
    // that the search resumes once the comment block has closed.
    const int expected[] = {0, -1, -1, 8, -1};
    for (int i = 0; i < located.size(); ++i)
        EXPECT_EQ(LocateProcedure(lines, QStringLiteral("RuvereRuvizu"), located[i]), expected[i]) << located[i].toStdString();
}

// --- a handler written from the inspector in each language ------------------------------------

// Runs the memo's print handler the way a run does: the engine shows the object while running.
class PrintingEngine : public TqvxCustomEngine
{
public:
    using TqvxCustomEngine::TqvxCustomEngine;
    // These overrides do nothing or return zero: no page or band is laid out in these tests, and
    // Run calls the print event directly.
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TqvxBand *) override {}
    void ShowBand(const TClassInfo *) override {}
    Extended HeaderHeight() override { return 0; }
    Extended FooterHeight() override { return 0; }
    Extended FreeSpace() override { return 0; }
    Variant GetAggregateValue(const QString &, const QString &, TqvxBand *, int) override { return {}; }
    bool Run(bool, bool, TqvxPage *) override
    {
        // Running has to be on while DoBeforePrint is called and is switched off again before
        // returning, so the event happens inside a run.
        Running = true;
        if (Printed)
            Report()->DoBeforePrint(Printed);
        Running = false;
        return true;
    }
    // Static because the engine is made by the factory and the fixture never holds it. Null means
    // that a run prints nothing, and the pointer has to follow the memo whenever the report
    // replaces it.
    static inline TqvxReportComponent *Printed = nullptr;
};

class HandlerFromInspector : public ::testing::Test
{
protected:
    // EngineClass() gives access to a factory shared by the whole program, so the former one is
    // remembered before it is overwritten and put back in the destructor.
    HandlerFromInspector() : FOldEngine(EngineClass())
    {
        // Set before the report is made, so that whatever engine the report asks for comes from
        // this factory.
        EngineClass() = [](TqvxReport *R) { return std::make_unique<PrintingEngine>(R); };
        Report = std::make_unique<TqvxReport>(nullptr);
        // make_unique runs the constructor and nothing else, so this second step is called by
        // hand.
        Report->AfterConstruction();
        Report->EngineOptions()->SetNewSilentMode(simSilent);
        Report->AddFunction(QStringLiteral("procedure Mark(Text: String)"));
        // Calls of the declared function arrive here by name with their arguments in an array.
        // Element 0 is the text, and collecting the texts in order shows which parts of a script
        // ran and when.
        Report->OnUserFunction = [this](const QString &Name, Variant &Params) {
            if (Name.compare(QLatin1String("Mark"), Qt::CaseInsensitive) == 0)
                Marks << Params.GetElement({0}).AsString();
            return Variant();
        };
        Page = NewComponent<TqvxReportPage>(Report.get());
        Memo = NewComponent<TqvxMemoView>(Page);
        Memo->SetName(QStringLiteral("Memo1"));
        PrintingEngine::Printed = Memo;
        Designer = std::make_unique<TInspTestDesigner>(Report.get());
        Designer->MakeInspector();
    }
    ~HandlerFromInspector() override
    {
        // The static pointer is cleared before its memo is destroyed. The designer was built on
        // the report and goes before it, and the factory is restored last.
        PrintingEngine::Printed = nullptr;
        Designer.reset();
        Report.reset();
        EngineClass() = FOldEngine;
    }

    // A double-click on the row: the first click selects it, the second lands in the edit.
    void DoubleClickEvent(const QString &Name)
    {
        TqvxObjectInspector &insp = *Designer->Inspector;
        insp.ShowEvents(true);
        int row = -1;
        // The row is looked up by name because its position depends on the object's events. No
        // match leaves -1, and the assertion then ends this helper but not the calling test.
        for (int i = 0; i < insp.RowCount(); ++i)
            if (insp.RowName(i) == Name)
                row = i;
        ASSERT_GE(row, 0) << Name.toStdString();
        // The point lies 3 pixels below the row's top edge, so row 4, for instance, is clicked at
        // four row heights plus 3.
        QTest::mouseClick(insp.PaintBox(), Qt::LeftButton, {}, QPoint(20, row * insp.RowHeight() + 3));
        QTest::mouseClick(insp.Edit1(), Qt::LeftButton, {}, QPoint(3, 3));
    }

    TqvxEngineFactory FOldEngine;
    std::unique_ptr<TqvxReport> Report;
    TqvxReportPage *Page = nullptr;
    // Owned through the report and not by the fixture. Preparing the report reloads it, after
    // which this pointer has to be fetched again.
    TqvxMemoView *Memo = nullptr;
    std::unique_ptr<TInspTestDesigner> Designer;
    QStringList Marks;
};

TEST_F(HandlerFromInspector, DoubleClickWritesAHandlerThatCompilesAndRuns)
{
    // The scripts with a main block get the handler at index 0, above it. The other two have three
    // lines, and the handler goes before the last one, at index 2.
    const struct
    {
        const char *Language;
        QStringList Script;
        // The handler's header line and index, the body line written into it.
        const char *Header;
        int HeaderIndex;
        const char *Body;
    } cases[] = {
        {"RuvereRuvizu", {"begin", "  Mark('main');", "end."}, "procedure Memo1OnBeforePrint(Sender: TqvxComponent);", 0,
         "  Mark('printed');"},
        {"Z++Uravev", {"{", "  Mark(\"main\");", "}"}, "void Memo1OnBeforePrint(TqvxComponent Sender)", 0,
         "  Mark(\"printed\");"},
        {"VirizIvizev", {"Dim x", "x = 1", "Mark(\"main\")"}, "sub Memo1OnBeforePrint(Sender)", 2, "  Mark(\"printed\")"},
        {"JScript", {"var x;", "x = 1;", "Mark(\"main\");"}, "function Memo1OnBeforePrint(Sender)", 2,
         "  Mark(\"printed\");"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        // A handler name left from the previous language would turn the first double-click into a
        // jump, and old marks would spoil the comparison of the whole list.
        Memo->OnBeforePrint.clear();
        Marks.clear();
        Report->SetScriptLanguage(QString::fromLatin1(c.Language));
        Designer->Lines = c.Script;
        Designer->UndoCount = 0;
        Designer->Select({Memo});

        DoubleClickEvent(QStringLiteral("OnBeforePrint"));
        EXPECT_EQ(Memo->OnBeforePrint, QStringLiteral("Memo1OnBeforePrint"));
        EXPECT_EQ(Designer->UndoCount, 1);
        // The handler takes five lines with its separating blank line. This makes sure they exist
        // before the checks below index into them.
        ASSERT_GT(Designer->Lines.size(), c.HeaderIndex + 4);
        EXPECT_EQ(Designer->Lines[c.HeaderIndex], QString::fromLatin1(c.Header));
        const int body = c.HeaderIndex + 3;
        EXPECT_EQ(Designer->CaretLine, body);
        EXPECT_EQ(Designer->CaretColumn, 3);
        EXPECT_TRUE(Designer->Lines[body - 1].isEmpty());

        // The script compiles as written, and the body goes where the caret is.
        Report->SetScriptText(Designer->Lines);
        EXPECT_TRUE(Report->PrepareScript()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        Designer->Lines[body - 1] = QString::fromLatin1(c.Body);

        // A second double-click only jumps there.
        const QStringList written = Designer->Lines;
        // The caret is moved away first, so that finding it on the body line again proves the
        // jump. The text and the undo count must stay as they were.
        Designer->CaretLine = 0;
        DoubleClickEvent(QStringLiteral("OnBeforePrint"));
        EXPECT_EQ(Designer->Lines, written);
        EXPECT_EQ(Designer->UndoCount, 1);
        EXPECT_EQ(Designer->CaretLine, c.HeaderIndex + 3);
        EXPECT_EQ(Designer->CaretColumn, 1);

        // The window drops the rows before a run: the run reloads the report afterwards.
        Designer->Lock();
        Report->SetScriptText(Designer->Lines);
        EXPECT_TRUE(Report->PrepareReport()) << Report->Errors().join(QLatin1Char('\n')).toStdString();
        // The main part runs before the memo is printed. Comparing the complete list also shows
        // that PrepareScript above compiled the script without running it, or "main" would appear
        // twice.
        EXPECT_EQ(Marks, (QStringList{"main", "printed"}));
        // The reload made new objects, so the memo is found again by name, both for the engine and
        // for the selection in the next round.
        Memo = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")));
        ASSERT_TRUE(Memo);
        PrintingEngine::Printed = Memo;
    }
}

TEST_F(HandlerFromInspector, NoPlaceForAHandlerClearsTheEventAndSaysSo)
{
    // A cast to a reference throws if another service is installed, so the test cannot go on with
    // the wrong one.
    auto &ui = dynamic_cast<TScriptedUIService &>(UIService());
    ui.Reset();
    // Queues one reply for the single message expected below.
    ui.Queue({});
    Report->SetScriptLanguage(QStringLiteral("JScript"));
    // An empty JScript script has no insert line, so AddEventHandler gives -1. The inspector then
    // has to take the name back out of the event and record no undo step.
    Designer->Lines.clear();
    Designer->Select({Memo});
    DoubleClickEvent(QStringLiteral("OnBeforePrint"));
    EXPECT_TRUE(Memo->OnBeforePrint.isEmpty());
    EXPECT_EQ(Designer->UndoCount, 0);
    ASSERT_EQ(ui.Calls().size(), 1);
    EXPECT_EQ(ui.Calls()[0].Message.Text, GlobalResources().Get(QStringLiteral("dsCantFindProc")));
    // Checks the text itself as well, because the comparison above would also hold if the resource
    // were missing and both sides came out the same.
    EXPECT_EQ(GlobalResources().Get(QStringLiteral("dsCantFindProc")), QStringLiteral("找不到主过程"));
}

TEST_F(HandlerFromInspector, InheritedObjectsGetTheirOwnHandlerName)
{
    Report->SetScriptLanguage(QStringLiteral("RuvereRuvizu"));
    Designer->Lines = QStringList{"begin", "", "end."};
    // The ancestor state marks the memo as inherited. The suffix keeps its handler apart from a
    // Memo1OnBeforePrint that the ancestor may already have.
    Memo->IncludeState(csAncestor);
    Designer->Select({Memo});
    DoubleClickEvent(QStringLiteral("OnBeforePrint"));
    EXPECT_EQ(Memo->OnBeforePrint, QStringLiteral("Memo1OnBeforePrint_inherited"));
    // The event and the header must carry the same name, since the event finds its procedure by
    // name. The header is at index 0 because the main block began there.
    EXPECT_EQ(Designer->Lines[0], QStringLiteral("procedure Memo1OnBeforePrint_inherited(Sender: TqvxComponent);"));
}

} // namespace
