// Find, Replace and Find Next of the designer window on a page and on the code tab.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ScriptedDialogs.h"
#include "code/qvxSynMemo.h"
#include "qvxSearchDialog.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Drives the Find, Replace and Find Next actions of the designer and checks the selection, the
// texts and the undo count they leave. SetUp builds four texts in one band before the window
// opens. Answers are queued first, the search form through Answer and the message boxes through
// Message, and only then is an action triggered, because the dialogs come up inside the trigger.
// The code tab tests replace the page with script lines and compare those instead.
class DesignerSearchTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
        const char *const texts[] = {"abc", "no match", "xABCx", "abc and abc"};
        for (int i = 0; i < 4; ++i) {
            // Tops 0, 20, 40 and 60 follow the order of creation, so position and creation order
            // agree on which match comes next.
            Memos[i] = Add<TqvxMemoView>(band, QStringLiteral("Memo%1").arg(i + 1), 10, 20 * i, 100, 20);
            Memos[i]->SetText(QString::fromLatin1(texts[i]));
        }
        Open();
    }
    // The search dialog filled as the author fills it, then OK.
    void Answer(qvxtest::ScriptedDialogs &Dialogs, const QString &Text, const QString &Replacement = QString(),
                bool MatchCase = false)
    {
        Dialogs.Form([this, Text, Replacement, MatchCase](QDialog &Form) {
            auto &dialog = dynamic_cast<TqvxSearchDialog &>(Form);
            // The box may be enabled only when no page is current, so on a page this demands that
            // it is disabled.
            EXPECT_FALSE(dialog.TopCB->isEnabled() && Designer->Page());
            dialog.TextE->setText(Text);
            dialog.ReplaceE->setText(Replacement);
            dialog.CaseCB->setChecked(MatchCase);
            return int(QDialog::Accepted);
        });
    }
    TqvxComponent *Selected() const
    {
        // Null for an empty or a multiple selection, so comparing with a memo also proves that
        // nothing else is selected.
        return Designer->SelectedObjects().size() == 1 ? Designer->SelectedObjects().front().Get() : nullptr;
    }

    TqvxMemoView *Memos[4] = {};
};

} // namespace

TEST_F(DesignerSearchTest, FindAndFindNextWalkThePageWithoutWrapping)
{
    qvxtest::ScriptedDialogs dialogs;
    Answer(dialogs, QStringLiteral("abc"));
    Designer->Action(QStringLiteral("FindCmd"))->trigger();
    EXPECT_EQ(Selected(), Memos[0]);
    EXPECT_TRUE(Designer->Action(QStringLiteral("FindNextCmd"))->isEnabled());
    // Upper case matches a search that ignores case.
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    EXPECT_EQ(Selected(), Memos[2]);
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    EXPECT_EQ(Selected(), Memos[3]);
    // Past the last match: the message, and again on the next try.
    dialogs.Message(mrOk).Message(mrOk);
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    EXPECT_EQ(Selected(), Memos[3]);
    // One form and two messages: Find Next reuses the stored search and does not open the form
    // again.
    EXPECT_EQ(dialogs.Calls().size(), 3);
}

TEST_F(DesignerSearchTest, MatchCaseSkipsOtherCases)
{
    qvxtest::ScriptedDialogs dialogs;
    Answer(dialogs, QStringLiteral("ABC"), QString(), true);
    Designer->Action(QStringLiteral("FindCmd"))->trigger();
    // "abc" in the first memo differs in case, and "xABCx" shows that a match inside a word
    // counts.
    EXPECT_EQ(Selected(), Memos[2]);
}

TEST_F(DesignerSearchTest, ReplaceAsksAndAllReplacesTheRestOnce)
{
    qvxtest::ScriptedDialogs dialogs;
    Answer(dialogs, QStringLiteral("abc"), QStringLiteral("Z"));
    // The first match is kept (No ends the run), then a new run replaces all from the start.
    dialogs.Message(mrNo);
    // Taken before both runs, so the refused replacement must add nothing to it.
    const int undo = UndoCount();
    Designer->Action(QStringLiteral("ReplaceCmd"))->trigger();
    EXPECT_EQ(Memos[0]->Text(), QStringLiteral("abc"));
    EXPECT_EQ(UndoCount(), undo);

    Answer(dialogs, QStringLiteral("abc"), QStringLiteral("Z"));
    dialogs.Message(mrAll);
    Designer->Action(QStringLiteral("ReplaceCmd"))->trigger();
    EXPECT_EQ(Memos[0]->Text(), QStringLiteral("Z"));
    EXPECT_EQ(Memos[1]->Text(), QStringLiteral("no match"));
    EXPECT_EQ(Memos[2]->Text(), QStringLiteral("xZx"));
    EXPECT_EQ(Memos[3]->Text(), QStringLiteral("Z and Z"));
    // One undo point for each changed memo, not for each match: memos 0, 2 and 3 changed, and the
    // two matches in "abc and abc" count once.
    EXPECT_EQ(UndoCount(), undo + 3);
}

TEST_F(DesignerSearchTest, TheCodeTabSearchesTheScriptFromTheCaret)
{
    Designer->SwitchToCodeWindow();
    TqvxSyntaxMemo *code = Designer->CodeWindow();
    code->SetLines({QStringLiteral("begin"), QStringLiteral("  x := 1;"), QStringLiteral("  x := 2;"), QStringLiteral("end.")});
    qvxtest::ScriptedDialogs dialogs;
    Answer(dialogs, QStringLiteral("x :="), QStringLiteral("y :="));
    // The second Yes is used by Find Next, which carries on the replacement rather than just
    // finding; the OK closes the message at the end.
    dialogs.Message(mrYes).Message(mrYes).Message(mrOk);
    Designer->Action(QStringLiteral("ReplaceCmd"))->trigger();
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    // Nothing further: the message.
    Designer->Action(QStringLiteral("FindNextCmd"))->trigger();
    EXPECT_EQ(code->Lines(), QStringList({QStringLiteral("begin"), QStringLiteral("  y := 1;"), QStringLiteral("  y := 2;"), QStringLiteral("end.")}));
    // The replacements must reach the report's script too, not only the editor.
    EXPECT_EQ(Report->ScriptText(), code->Lines());
}

TEST_F(DesignerSearchTest, ReplacingAllInTheCodeEndsWhenTheReplacementHoldsTheText)
{
    Designer->SwitchToCodeWindow();
    TqvxSyntaxMemo *code = Designer->CodeWindow();
    code->SetLines({QStringLiteral("begin"), QStringLiteral("  a := a + a;"), QStringLiteral("end.")});
    qvxtest::ScriptedDialogs dialogs;
    Answer(dialogs, QStringLiteral("a"), QStringLiteral("aa"));
    dialogs.Message(mrAll);
    Designer->Action(QStringLiteral("ReplaceCmd"))->trigger();
    // Three matches give three replacements. A search that resumed inside the inserted "aa" would
    // find "a" again and never finish.
    EXPECT_EQ(code->Lines().at(1), QStringLiteral("  aa := aa + aa;"));
    EXPECT_EQ(code->Lines().size(), 3);
}
