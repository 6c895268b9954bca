// The evaluate dialog and the watch window of the script debugger.
#include "code/qvxEvaluateForm.h"
#include "code/qvxWatchForm.h"

#include "ScriptedDialogs.h"
#include "od_iinterpreter.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "qvxRes.h"

#include <gtest/gtest.h>

namespace {

// The words the window writes after a watch that has no value, in the interface's language.
QString NotAccessible() { return GlobalResources().Get(QStringLiteral("wtNotAccessible")); }
QString Disabled() { return GlobalResources().Get(QStringLiteral("wtDisabled")); }

// A compiled Pascal script with a few variables, as a stopped script offers them.
std::unique_ptr<TodScript> MakeScript()
{
    // The caller owns the script and the forms get a plain pointer to it. The variables keep their
    // values after Execute() returns, so the tests can read s as 'abc' and n as 5.
    auto script = std::make_unique<TodScript>();
    script->AddRTTI();
    script->SetSyntaxType(QStringLiteral("RuvereRuvizu"));
    script->SetLines({QStringLiteral("var s: String; n: Integer;"), QStringLiteral("begin"), QStringLiteral("  s := 'abc';"),
                      QStringLiteral("  n := 5;"), QStringLiteral("end.")});
    // EXPECT and not ASSERT, because the fatal kind returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_TRUE(script->Compile()) << script->ErrorMsg().toStdString();
    script->Execute();
    return script;
}

TEST(EvaluateForm, ValueTexts)
{
    std::unique_ptr<TodScript> script = MakeScript();
    // Strings come back in quotes and comparisons as True or False. The doubled quote of the
    // source is one character in the value and is shown as such: 'it's'.
    const std::pair<const char *, const char *> cases[] = {
        {"s", "'abc'"}, {"n", "5"}, {"n > 1", "True"}, {"n < 1", "False"}, {"Null", "Null"}, {"'it''s'", "'it's'"}};
    for (const auto &[expression, text] : cases)
        EXPECT_EQ(TqvxEvaluateForm::ValueText(script.get(), QString::fromLatin1(expression)), QString::fromLatin1(text)) << expression;
    // An expression that does not compile yields a text instead of an exception, and without a
    // script the text is empty.
    EXPECT_FALSE(TqvxEvaluateForm::ValueText(script.get(), QStringLiteral("n +")).isEmpty()) << "the compiler's message";
    EXPECT_TRUE(TqvxEvaluateForm::ValueText(nullptr, QStringLiteral("n")).isEmpty());
}

TEST(EvaluateForm, EnterEvaluatesAndEscCloses)
{
    std::unique_ptr<TodScript> script = MakeScript();
    TqvxEvaluateForm form(nullptr);
    // The script is declared before the form, so it is destroyed after it and the pointer stays
    // valid for the form's whole life.
    form.Script = script.get();
    form.show();
    EXPECT_TRUE(form.ResultM->isVisible());
    EXPECT_FALSE(form.OkB->isVisible());
    form.ExpressionE->setText(QStringLiteral("n * 2"));
    QTest::keyClick(form.ExpressionE, Qt::Key_Return);
    EXPECT_EQ(form.ResultM->toPlainText(), QStringLiteral("10"));
    // The expression is left selected, so the next one typed replaces it.
    EXPECT_EQ(form.ExpressionE->selectedText(), QStringLiteral("n * 2"));
    EXPECT_TRUE(form.isVisible()) << "Enter evaluates, it does not close";
    QTest::keyClick(form.ExpressionE, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Rejected));

    // With true as the second argument the same class serves as the watch dialog: it offers OK and
    // hides the result, as it only asks for an expression.
    TqvxEvaluateForm watch(nullptr, true);
    watch.show();
    EXPECT_TRUE(watch.OkB->isVisible());
    EXPECT_FALSE(watch.ResultM->isVisible());
    EXPECT_EQ(watch.windowTitle(), GlobalResources().ResourceByNumber(5500));
}

class WatchFormTest : public ::testing::Test
{
protected:
    // Reads the rows as the user sees them, expression and value in one text; WatchTexts() gives
    // the bare expressions.
    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 0; i < Form.WatchLB->count(); ++i)
            texts << Form.WatchLB->item(i)->text();
        return texts;
    }
    TqvxWatchForm Form{nullptr};
};

TEST_F(WatchFormTest, WatchesShowValuesOnlyWhileAScriptRuns)
{
    std::unique_ptr<TodScript> script = MakeScript();
    // Watches() hands out the list itself, so an assignment changes the watches but not the rows
    // on screen. UpdateWatches() has to follow before the texts are read.
    Form.Watches() = {{QStringLiteral("s"), true}, {QStringLiteral("n"), false}};
    Form.UpdateWatches();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("s: ") + NotAccessible(), QStringLiteral("n: ") + Disabled()}));
    // A script alone is not enough: values appear once ScriptRunning is set as well. The
    // switched-off watch keeps its word in both states.
    Form.Script = script.get();
    Form.UpdateWatches();
    EXPECT_EQ(Texts().first(), QStringLiteral("s: ") + NotAccessible()) << "no script runs";
    Form.ScriptRunning = true;
    Form.UpdateWatches();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("s: 'abc'"), QStringLiteral("n: ") + Disabled()}));
    EXPECT_EQ(Form.WatchLB->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Form.WatchLB->item(1)->checkState(), Qt::Unchecked);

    Form.WatchLB->item(1)->setCheckState(Qt::Checked);
    // Events are handled before the row is read, so that a refresh posted by the tick has run by
    // then.
    QApplication::processEvents();
    EXPECT_EQ(Texts().at(1), QStringLiteral("n: 5")) << "ticking a watch switches it on";
    Form.WatchLB->item(0)->setCheckState(Qt::Unchecked);
    QApplication::processEvents();
    EXPECT_EQ(Texts().at(0), QStringLiteral("s: ") + Disabled());
}

TEST_F(WatchFormTest, AddEditAndDeleteThroughTheWatchDialog)
{
    // Builds the handler that plays the user in one dialog. Text is captured by value because the
    // handler runs later, when the button is clicked. The cast to a reference throws if some other
    // dialog opens.
    auto answer = [](const QString &Text) {
        return [Text](QDialog &Dialog) {
            auto &form = dynamic_cast<TqvxEvaluateForm &>(Dialog);
            EXPECT_TRUE(form.IsWatch());
            form.ExpressionE->setText(Text);
            return int(QDialog::Accepted);
        };
    };
    qvxtest::ScriptedDialogs dialogs;
    // The answers are used up in order: two for the clicks on Add and the third for Edit, which
    // turns "a + 1" into "c" in row 0 and leaves row 1 alone.
    dialogs.Form(answer(QStringLiteral("a + 1"))).Form(answer(QStringLiteral("b"))).Form(answer(QStringLiteral("c")));
    Form.AddB->click();
    Form.AddB->click();
    EXPECT_EQ(Form.WatchTexts(), QStringList({QStringLiteral("a + 1"), QStringLiteral("b")}));
    Form.WatchLB->setCurrentRow(0);
    Form.EditB->click();
    EXPECT_EQ(Form.WatchTexts(), QStringList({QStringLiteral("c"), QStringLiteral("b")}));
    EXPECT_TRUE(Form.Watches().first().Enabled) << "editing keeps the flag";
    Form.WatchLB->setCurrentRow(1);
    Form.DeleteB->click();
    EXPECT_EQ(Form.WatchTexts(), QStringList{QStringLiteral("c")});

    // The size is still 1 afterwards, the "c" left by the deletion.
    dialogs.Cancel(TUICallKind::Form);
    Form.AddB->click();
    EXPECT_EQ(Form.Watches().size(), 1) << "a cancelled dialog adds nothing";
}

TEST_F(WatchFormTest, RestoredWatchesStartSwitchedOffAndTheWindowStaysOpen)
{
    // The empty entry is dropped, so three texts give two rows. Neither is evaluated before the
    // user ticks it.
    Form.SetWatchTexts({QStringLiteral("x"), QString(), QStringLiteral("y")});
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("x: ") + Disabled(), QStringLiteral("y: ") + Disabled()}));
    Form.show();
    // close() returns false when the widget refuses the close event, so the window is still
    // visible without being shown again.
    EXPECT_FALSE(Form.close());
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Form.features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(5900));
}

} // namespace
