// The program's help viewer: help opens through the UI service at the asking window's page, and
// a missing help file is reported with its name instead of doing nothing.
#include "qvxChm.h"

#include "ScriptedDialogs.h"
#include "BuiltInTexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPrevious = HelpViewer();
        qvxChmStartup();
        GlobalResources().ProgramFolder = Dir.path() + QLatin1Char('/');
    }
    void TearDown() override { SetHelpViewer(FPrevious); }
    const BuiltInTexts Texts;
    QTemporaryDir Dir;
    TqvxHelpViewer FPrevious = nullptr;
};

TEST_F(HelpTest, MissingHelpFileIsReported)
{
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    GlobalResources().HelpForClass(QStringLiteral("TqvxDesignerForm"));
    ASSERT_EQ(dialogs.Calls().size(), 1);
    const TUICall &call = dialogs.Calls().first();
    EXPECT_EQ(call.Kind, TUICallKind::Message);
    EXPECT_EQ(call.Message.Type, mtError);
    EXPECT_EQ(call.Message.Text, QStringLiteral("无法载入文件\n") + Dir.filePath(QStringLiteral("QVUser.chm")));
}

TEST_F(HelpTest, HelpFileOpensAtTheTopicOfTheAskingWindow)
{
    QFile help(Dir.filePath(QStringLiteral("QVUser.chm")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    const struct { const char *ClassName, *Topic; } cases[] = {
        {"TqvxVarEditorForm", "Variables.htm"},
        {"tqvxdesignerform", "Designer.htm"},
        {"TSomethingElse", ""},
        {"", ""},
    };
    qvxtest::ScriptedDialogs dialogs;
    for (const auto &c : cases)
        GlobalResources().HelpForClass(QLatin1String(c.ClassName));
    ASSERT_EQ(dialogs.Calls().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const TUICall &call = dialogs.Calls().at(i);
        EXPECT_EQ(call.Kind, TUICallKind::ShowHelp);
        EXPECT_EQ(call.HelpFile, help.fileName());
        EXPECT_EQ(call.Topic, QLatin1String(cases[i].Topic)) << cases[i].ClassName;
    }
}
