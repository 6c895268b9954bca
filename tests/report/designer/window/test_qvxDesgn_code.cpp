// The designer's code page: the code toolbar, the script language box, script files, typing
// and the undo point, drops from the data tree, and code completion.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ScriptedDialogs.h"
#include "code/qvxSynMemo.h"
#include "qvxClass_datasets.h"
#include "od_iinterpreter.h"
#include "qvxVariables.h"
#include "trees/qvxDataTree.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using qvxtest::ScriptedDialogs;

namespace {

// Every test starts on the code tab of an open designer, with a report that holds one band and a
// memo in it. The tests then act through the toolbar, the language box or the editor and check the
// editor, the report's copy of the script and the designer's state against each other.
class DesignerCodeTest : public DesignerCommandsTest
{
protected:
    // The objects are added before Open, so the designer starts with a finished report; switching
    // to the code tab needs the open designer and so comes last. Completion relies on the name
    // Memo1 given here.
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
        Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 0, 100, 20);
        Open();
        Designer->SwitchToCodeWindow();
    }
    TqvxSyntaxMemo *Code() const { return Designer->CodeWindow(); }
    QComboBox *LangCB() const { return Designer->findChild<QComboBox *>(QStringLiteral("LangCB")); }
    // The completion texts for a name, kinds as prefixes ("1 Name: String").
    QStringList Complete(const QString &Name)
    {
        QList<TqvxCompletionItem> list;
        Designer->CodeCompletion(Name, list);
        QStringList texts;
        for (const TqvxCompletionItem &item : list)
            texts << QString::number(item.Kind) + QLatin1Char(' ') + item.Text;
        return texts;
    }
    // Matches only the beginning, because an item's text goes on with a type or a parameter list.
    // The kind digit is part of the match.
    static bool Has(const QStringList &List, const QString &Start)
    {
        return std::any_of(List.begin(), List.end(), [&](const QString &s) { return s.startsWith(Start); });
    }
};

} // namespace

TEST_F(DesignerCodeTest, TheCodeToolbarCarriesTheScriptButtons)
{
    const std::pair<const char *, int> buttons[] = {{"OpenScriptB", 2300},  {"SaveScriptB", 2301}, {"RunScriptB", 2302},
                                                    {"RunToCursorB", 2477}, {"StepScriptB", 2303}, {"StopScriptB", 2304},
                                                    {"EvaluateB", 2305},    {"BreakPointB", 2476}};
    for (const auto &[name, hint] : buttons) {
        // The buttons are looked up by name and their tool tips compared with the numbered
        // resource texts, so a renamed button or a changed number fails here.
        QToolButton *button = Designer->CodeButton(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), GlobalResources().ResourceByNumber(hint)) << name;
    }
    EXPECT_NE(Designer->findChild<QWidget *>(QStringLiteral("LangL")), nullptr);
    EXPECT_GE(LangCB()->findText(QStringLiteral("JScript")), 0);
}

TEST_F(DesignerCodeTest, TheLanguageBoxAsksBeforeClearingTheScript)
{
    Code()->SetLines({QStringLiteral("begin"), QStringLiteral("  x := 1;"), QStringLiteral("end.")});
    // Taken after the script is set, so that the count at the end measures only the language
    // changes.
    const int undo = Designer->UndoBuffer()->UndoCount();
    {
        ScriptedDialogs dialogs;
        // The answer is queued before the box is used, because the question comes up while the
        // signal is being handled.
        dialogs.Message(mrNo);
        LangCB()->setCurrentIndex(LangCB()->findText(QStringLiteral("JScript")));
        // Setting the index from code does not emit activated, which QComboBox sends only for a
        // choice by the user, so the test emits it itself.
        emit LangCB()->activated(LangCB()->currentIndex());
        EXPECT_EQ(dialogs.Calls().last().Message.Text, GlobalResources().Get(QStringLiteral("dsClearScript")));
    }
    EXPECT_EQ(Report->ScriptLanguage(), QStringLiteral("RuvereRuvizu"));
    // After No, the box has to return to the report's language; otherwise it would show JScript
    // while the script is still in the old one.
    EXPECT_EQ(LangCB()->currentText(), QStringLiteral("RuvereRuvizu"));
    EXPECT_EQ(Code()->Lines().size(), 3) << "No keeps the script";
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrYes);
        LangCB()->setCurrentIndex(LangCB()->findText(QStringLiteral("Z++Uravev")));
        emit LangCB()->activated(LangCB()->currentIndex());
    }
    EXPECT_EQ(Report->ScriptLanguage(), QStringLiteral("Z++Uravev"));
    // Yes replaces the three old lines with the new language's empty skeleton.
    EXPECT_EQ(Code()->Lines(), QStringList({QStringLiteral("{"), QString(), QStringLiteral("}")}));
    EXPECT_EQ(Code()->Syntax(), QStringLiteral("Z++Uravev"));
    EXPECT_EQ(Designer->ScriptFilterIndex(), 2);
    EXPECT_EQ(Designer->ScriptDefaultExt(), QStringLiteral("cpp"));
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undo + 1) << "one undo point";
    EXPECT_TRUE(Designer->Modified());
}

TEST_F(DesignerCodeTest, ScriptFileDialogsFollowTheLanguage)
{
    // The lower-case z++uravev shows that the name is matched without regard to case. An unknown
    // language falls to filter 5 with no default extension.
    const struct
    {
        const char *Language;
        int Filter;
        const char *Ext;
    } cases[] = {{"RuvereRuvizu", 1, "pas"}, {"z++uravev", 2, "cpp"}, {"JScript", 3, "js"},
                 {"VirizIvizev", 4, "vb"},   {"Klingon", 5, ""}};
    for (const auto &c : cases) {
        Report->SetScriptLanguage(QString::fromLatin1(c.Language));
        // The language is set on the report directly, so the designer is reloaded before its
        // filter and extension are read.
        Designer->ReloadReport();
        EXPECT_EQ(Designer->ScriptFilterIndex(), c.Filter) << c.Language;
        EXPECT_EQ(Designer->ScriptDefaultExt(), QString::fromLatin1(c.Ext)) << c.Language;
    }
}

TEST_F(DesignerCodeTest, OpenAndSaveScriptFiles)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.pas"));
    {
        // The file object lives in its own block, so the data is flushed and the file closed
        // before the designer opens it.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The three escaped bytes are the UTF-8 form of one Chinese character, and the lines end
        // in CR LF. The check on the second line thus covers both the decoding and the removal of
        // the line ends.
        f.write("begin\r\n  ShowMessage('\xE4\xB8\xAD');\r\nend.");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.OpenFiles({good});
        Designer->CodeButton(QStringLiteral("OpenScriptB"))->click();
        EXPECT_EQ(dialogs.Calls().first().FileDialog.Filter, GlobalResources().ResourceByNumber(2472));
        EXPECT_EQ(dialogs.Calls().first().FileDialog.FilterIndex, 1);
    }
    EXPECT_EQ(Code()->Lines().at(1), QStringLiteral("  ShowMessage('中');"));
    EXPECT_EQ(Report->ScriptText(), Code()->Lines()) << "Modified copied the code into the report";

    const QString binary = dir.filePath(QStringLiteral("binary.pas"));
    {
        QFile f(binary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The length is passed explicitly because the data begins with a zero byte; taken as a C
        // string it would be empty.
        f.write(QByteArray("\x00\x01\x02", 3));
    }
    {
        ScriptedDialogs dialogs;
        // Opening this file brings up a message, which needs its own answer after the file name.
        dialogs.OpenFiles({binary}).Message(mrOk);
        Designer->CodeButton(QStringLiteral("OpenScriptB"))->click();
    }
    EXPECT_EQ(Code()->Lines().at(1), QStringLiteral("  ShowMessage('中');")) << "the editor is unchanged";

    const QString saved = dir.filePath(QStringLiteral("saved.pas"));
    {
        ScriptedDialogs dialogs;
        dialogs.SaveFile(saved);
        Designer->CodeButton(QStringLiteral("SaveScriptB"))->click();
    }
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoding the saved bytes as UTF-8 has to give back the editor's full text, the Chinese
    // character included.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), Code()->Text());
}

TEST_F(DesignerCodeTest, TypingEnablesUndoAndLeavingTheTabMakesTheUndoPoint)
{
    // Clears the modified state first, so that the enabled Save command below is due to the
    // typing.
    Designer->SetModified(false);
    const int undo = Designer->UndoBuffer()->UndoCount();
    // SetPos takes the column first and then the line, both counted from 1, so this is the start
    // of the line that Lines() holds at index 1.
    Code()->SetPos(1, 2);
    QTest::keyClicks(Code(), QStringLiteral("x := 1;"));
    EXPECT_TRUE(Designer->Action(QStringLiteral("UndoCmd"))->isEnabled());
    EXPECT_TRUE(Designer->Action(QStringLiteral("SaveCmd"))->isEnabled());
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undo) << "no undo point while typing";
    // Moving to a report page is what closes the edit: the typing becomes one undo point, and the
    // text is in the report's script.
    Designer->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), undo + 1);
    EXPECT_EQ(Report->ScriptText().at(1), QStringLiteral("x := 1;  "));
    // The same Undo command depends on the tab: it has to be triggered on the code tab to take
    // back the typing in the editor.
    Designer->Tabs()->setCurrentIndex(0);
    Designer->Action(QStringLiteral("UndoCmd"))->trigger();
    EXPECT_TRUE(Code()->Lines().at(1).isEmpty()) << "Undo on the code tab undoes the typing";
}

// The status bar's coordinates panel shows the caret's line and column while the code tab is
// shown: as the caret moves, as the author types, and at once when the tab is chosen again.
TEST_F(DesignerCodeTest, TheStatusBarFollowsTheCaret)
{
    Code()->SetLines({QStringLiteral("begin"), QStringLiteral("  x := 1;"), QStringLiteral("end.")});
    Code()->SetPos(3, 2);
    EXPECT_EQ(Designer->StatusPanelText(1), QStringLiteral("2; 3||"));
    QTest::keyClicks(Code(), QStringLiteral("ab"));
    EXPECT_EQ(Designer->StatusPanelText(1), QStringLiteral("2; 5||"));
    QTest::keyClick(Code(), Qt::Key_Down);
    // Column 5 is kept because the last line, "end.", has four characters and the caret may stand
    // just behind them.
    EXPECT_EQ(Designer->StatusPanelText(1), QStringLiteral("3; 5||"));
    QTest::keyClick(Code(), Qt::Key_Home);
    EXPECT_EQ(Designer->StatusPanelText(1), QStringLiteral("3; 1||"));
    // A report page shows lengths; the code tab shows the caret again when it comes back.
    Designer->Tabs()->setCurrentIndex(2);
    EXPECT_FALSE(Designer->StatusPanelText(1).startsWith(QStringLiteral("3; 1|")));
    Designer->Tabs()->setCurrentIndex(0);
    // No key is pressed between choosing the tab and this check, so the panel must be refreshed by
    // the tab change itself.
    EXPECT_EQ(Designer->StatusPanelText(1), QStringLiteral("3; 1||"));
}

TEST_F(DesignerCodeTest, DataTreeExpressionsGoInAtTheCaret)
{
    Report->Variables()->SetVariable(QStringLiteral("Total"), 1);
    // The variable was added after the designer opened, so the tree is updated before it is
    // searched.
    Designer->UpdateDataTree();
    auto *tree = Designer->findChild<TqvxDataTreeForm *>();
    ASSERT_NE(tree, nullptr);
    tree->ShowTab(1);
    // The search goes below the top level, and value(0) gives null when nothing is found, which
    // the assertion after it catches.
    QTreeWidgetItem *item = tree->VariablesTree->findItems(QStringLiteral("Total"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(item, nullptr);
    // GetFieldName is read for the current item, so the item has to be chosen first.
    tree->VariablesTree->setCurrentItem(item);
    const QString expr = tree->GetFieldName();
    ASSERT_FALSE(expr.isEmpty());
    Code()->SetPos(3, 2);
    emit tree->VariablesTree->itemDoubleClicked(item, 0);
    EXPECT_TRUE(Code()->Lines().at(1).contains(expr));
    // The caret ends up right behind the inserted text, so that typing can go on from there:
    // column 3 plus the length of the expression, on the same line.
    EXPECT_EQ(Code()->GetPos(), QPoint(3 + int(expr.size()), 2));
}

TEST_F(DesignerCodeTest, CompletionListsWhatTheScriptEngineDescribes)
{
    // The data set is placed on the report's page 0, and its name is what completion has to offer.
    auto *data = dynamic_cast<TqvxComponent *>(Report->Pages(0));
    auto *ds = NewComponent<TqvxUserDataSet>(Report.get());
    ds->SetParent(data);
    ds->SetName(QStringLiteral("Orders"));
    Code()->SetLines({QStringLiteral("var"), QStringLiteral("  List: TStringList;"), QStringLiteral("begin"),
                      QStringLiteral("  List."), QStringLiteral("end.")});
    // The fourth line is two spaces and "List.", seven characters, so column 8 is just behind the
    // dot. The script is unfinished at this point, yet the declared type of List must still be
    // found.
    Code()->SetPos(8, 4);

    // An empty name asks for the objects of the report rather than for the members of one.
    const QStringList objects = Complete(QString());
    EXPECT_TRUE(objects.contains(QStringLiteral("0 Memo1 : TqvxMemoView")));
    EXPECT_TRUE(objects.contains(QStringLiteral("0 Orders : TqvxUserDataSet")));

    // The part before the last dot picks the object and the rest filters its members by their
    // beginning: memo1.Fo keeps Font and drops Text, in any letter case. Memo1.Font. goes one
    // level deeper, and the blank before Report must not matter. A null Absent means there is
    // nothing to exclude.
    const struct
    {
        const char *Name;
        const char *Present;
        const char *Absent;
    } cases[] = {
        {" Report.", "1 Name: String", nullptr},
        {"Memo1.", "1 Text:", nullptr},
        {"memo1.Fo", "1 Font:", "1 Text:"},
        {"Memo1.Font.", "1 Size:", "1 Text:"},
        {"Orders.", "3 Eof", nullptr},
        {"List.", "2 Clear", nullptr},
        {"List.Ad", "3 Add(", "2 Clear"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList list = Complete(QString::fromLatin1(c.Name));
        EXPECT_TRUE(Has(list, QString::fromLatin1(c.Present))) << list.join(QLatin1Char('|')).toStdString();
        if (c.Absent) {
            EXPECT_FALSE(Has(list, QString::fromLatin1(c.Absent)));
        }
        // mid(2) cuts off the kind digit and the space, so the order is checked by name alone,
        // ignoring case and kind.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const QString &a, const QString &b) {
            return a.mid(2).compare(b.mid(2), Qt::CaseInsensitive) < 0;
        }));
    }
    // An unknown object, an unknown member and a member asked of a plain string each give an empty
    // list, not the general list of objects.
    for (const char *unknown : {"Nothing.", "Memo1.NoSuchMember.", "Report.Name.Nothing."})
        EXPECT_TRUE(Complete(QString::fromLatin1(unknown)).isEmpty()) << unknown;
}

TEST_F(DesignerCodeTest, AScriptErrorShowsAtItsPlace)
{
    Code()->SetLines({QStringLiteral("begin"), QStringLiteral("  x := ;"), QStringLiteral("end.")});
    // PrepareScript works on the report's copy of the script, so the editor's text is handed over
    // first.
    Report->SetScriptText(Designer->Code());
    ASSERT_FALSE(Report->PrepareScript());
    Designer->ReloadPages(1);
    Designer->ShowScriptError();
    EXPECT_EQ(Designer->Page(), nullptr) << "the code tab";
    // The error is in the second line, behind the assignment. The exact column is left open; it
    // only has to be past the line's start.
    EXPECT_EQ(Code()->GetPos().y(), 2);
    EXPECT_GT(Code()->GetPos().x(), 1);
    EXPECT_EQ(Code()->Message(), Report->Script()->ErrorMsg());
    // Without this check, two empty messages would pass the comparison above.
    EXPECT_FALSE(Code()->Message().isEmpty());
}
