// The program's help viewer: help opens through the UI service at the asking window's page, and
// a missing help file is reported with its name instead of doing nothing; without the help file
// the pages shipped beside the program open in the browser, in the interface's language.
#include "qvxChm.h"

#include "ScriptedDialogs.h"
#include "BuiltInTexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

// gtest makes a new fixture object for each test, so each one starts with an empty temporary
// folder as the program folder. Which help is found depends solely on the files the test puts
// there.
class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Read before qvxChmStartup, so that TearDown puts back the viewer that was in force
        // before the test.
        FPrevious = HelpViewer();
        qvxChmStartup();
        // QTemporaryDir gives its path without a closing slash, which is added here because the
        // folder is used as a prefix.
        GlobalResources().ProgramFolder = Dir.path() + QLatin1Char('/');
    }
    void TearDown() override { SetHelpViewer(FPrevious); }
    const BuiltInTexts Texts;
    QTemporaryDir Dir;
    TqvxHelpViewer FPrevious = nullptr;
};

// The folder holds neither the help file nor shipped pages, so the request has to end in exactly
// one error message: the text, a line break, then the full path that was looked for.
TEST_F(HelpTest, MissingHelpFileIsReported)
{
    qvxtest::ScriptedDialogs dialogs;
    // The answer is queued before the request, since the dialog is answered while HelpForClass
    // runs.
    dialogs.Message(mrOk);
    GlobalResources().HelpForClass(QStringLiteral("TqvxDesignerForm"));
    // This stops the test when nothing was recorded; first() on an empty list would not be valid.
    ASSERT_EQ(dialogs.Calls().size(), 1);
    const TUICall &call = dialogs.Calls().first();
    EXPECT_EQ(call.Kind, TUICallKind::Message);
    EXPECT_EQ(call.Message.Type, mtError);
    EXPECT_EQ(call.Message.Text, QStringLiteral("无法载入文件\n") + Dir.filePath(QStringLiteral("QVUser.chm")));
}

// The class name is matched without regard to case, as the lower-case designer form shows. An
// unknown or empty name still opens the help file, with an empty topic.
TEST_F(HelpTest, HelpFileOpensAtTheTopicOfTheAskingWindow)
{
    // An empty file is enough, because the call to show it is recorded by the scripted dialogs and
    // its content is not read here.
    QFile help(Dir.filePath(QStringLiteral("QVUser.chm")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    const struct { const char *ClassName, *Topic; } cases[] = {
        {"TqvxVarEditorForm", "Variables.htm"},
        {"tqvxdesignerform", "Designer.htm"},
        {"TSomethingElse", ""},
        {"", ""},
    };
    // One recorder takes the calls of all four cases, so the call at index i belongs to cases[i].
    // The count of four also proves that no message came in between.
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

// The shipped pages of one language folder, each holding its name.
void WritePages(const QDir &Folder, const QString &Language, std::initializer_list<const char *> Pages)
{
    // A failed ASSERT leaves this helper but not the test that called it. mkpath makes the help
    // folder along with the language folder and succeeds when they exist already.
    ASSERT_TRUE(Folder.mkpath(QStringLiteral("help/") + Language));
    for (const char *page : Pages) {
        QFile file(Folder.filePath(QStringLiteral("help/%1/%2").arg(Language, QLatin1String(page))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page);
    }
}

// With no QVUser.chm in the folder the request falls through to the pages. They are tried in
// order: the topic in the interface's language, the topic in Simplified Chinese, the start page. A
// class without a topic goes to the start page of its own language, so "en" with TSomethingElse
// stays in help/en. English lacks Variables.htm here, and zh_TW has no folder.
TEST_F(HelpTest, ShippedPagesOpenAtTheSendersTopicInTheInterfacesLanguage)
{
    const QDir folder(Dir.path());
    WritePages(folder, QStringLiteral("zh_CN"), {"index.htm", "Designer.htm", "Variables.htm"});
    WritePages(folder, QStringLiteral("en"), {"index.htm", "Designer.htm"});
    const struct
    {
        const char *Language, *ClassName, *Page;
    } cases[] = {
        {"zh_CN", "TqvxDesignerForm", "help/zh_CN/Designer.htm"},
        {"zh_CN", "TqvxVarEditorForm", "help/zh_CN/Variables.htm"},
        {"zh_CN", "TqvxPreviewForm", "help/zh_CN/index.htm"},
        {"zh_CN", "", "help/zh_CN/index.htm"},
        {"en", "TqvxDesignerForm", "help/en/Designer.htm"},
        {"en", "TSomethingElse", "help/en/index.htm"},
        // A page the language lacks comes in Simplified Chinese.
        {"en", "TqvxVarEditorForm", "help/zh_CN/Variables.htm"},
        {"zh_TW", "TqvxDesignerForm", "help/zh_CN/Designer.htm"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Language) + " " + c.ClassName);
        // The language belongs to the global resources and outlasts the test, which is why it is
        // set back to zh_CN after the loop.
        GlobalResources().SetLanguage(QLatin1String(c.Language));
        // A recorder for each case keeps the expected count at one.
        qvxtest::ScriptedDialogs dialogs;
        GlobalResources().HelpForClass(QLatin1String(c.ClassName));
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls().at(0).Kind, TUICallKind::ShowHelp);
        EXPECT_EQ(dialogs.Calls().at(0).HelpFile, folder.filePath(QLatin1String(c.Page)));
    }
    GlobalResources().SetLanguage(QStringLiteral("zh_CN"));
    // A page the shipped set lacks in every language: the start page.
    qvxtest::ScriptedDialogs dialogs;
    // This class does have a topic, but neither folder was given its page, so the search runs down
    // to the start page.
    GlobalResources().HelpForClass(QStringLiteral("TqvxChartEditorForm"));
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().at(0).HelpFile, folder.filePath(QStringLiteral("help/zh_CN/index.htm")));
}

// The page exists but showing it fails, so a second call has to follow: an error that tells where
// the page lies.
TEST_F(HelpTest, WithoutABrowserTheAuthorLearnsWhereThePageIs)
{
    const QDir folder(Dir.path());
    WritePages(folder, QStringLiteral("zh_CN"), {"index.htm", "Designer.htm"});
    qvxtest::ScriptedDialogs dialogs;
    // Cancelling ShowHelp plays the missing browser; the second answer closes the message that
    // comes after it.
    dialogs.Cancel(TUICallKind::ShowHelp).Message(mrOk);
    GlobalResources().HelpForClass(QStringLiteral("TqvxDesignerForm"));
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls().at(0).Kind, TUICallKind::ShowHelp);
    const TUICall &message = dialogs.Calls().at(1);
    EXPECT_EQ(message.Kind, TUICallKind::Message);
    EXPECT_EQ(message.Message.Type, mtError);
    // Just the two ends of the text are checked, the path after the last line break and the
    // resource text at the start, so wording between them may change.
    EXPECT_TRUE(message.Message.Text.endsWith(QLatin1Char('\n') + folder.filePath(QStringLiteral("help/zh_CN/Designer.htm"))))
        << message.Message.Text.toStdString();
    EXPECT_TRUE(message.Message.Text.startsWith(GlobalResources().Get(QStringLiteral("clNoHelpBrowser"))));
}

// What the program ships: a start page and a page for every help topic in each language, each
// in its language and linking back to the start page, which links every topic.
TEST(ShippedHelpPages, EveryTopicHasAPageInEachLanguage)
{
    // The pages are read from the source tree, two levels above the test data, and not from a
    // temporary folder.
    const QDir help(QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/help"));
    // A new help topic needs its class added here, or its pages go unchecked.
    const char *const classes[] = {
        "TqvxDesignerForm",       "TqvxOptionsEditor",       "TqvxReportEditorForm",   "TqvxPageEditorForm",
        "TqvxCrossEditorForm",    "TqvxChartEditorForm",     "TqvxSyntaxMemo",         "TqvxDialogPage",
        "TqvxDialogComponent",    "TqvxVarEditorForm",       "TqvxHighlightEditorForm", "TqvxSysMemoEditorForm",
        "TqvxFormatEditorForm",   "TqvxGroupEditorForm",     "TqvxPictureEditorForm",  "TqvxMemoEditorForm",
        "TqvxSQLEditorForm"};
    // The range is the block of CJK unified ideographs, which Simplified and Traditional Chinese
    // share, so the check tells Chinese from English but not the two Chinese forms from each
    // other.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const char *language : {"zh_CN", "zh_TW", "en"}) {
        SCOPED_TRACE(language);
        const QDir folder(help.filePath(QLatin1String(language)));
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value. An
        // unreadable page gives empty text, and the title and link checks then fail as well.
        auto read = [&](const QString &Page) {
            QFile file(folder.filePath(Page));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Page.toStdString();
            return QString::fromUtf8(file.readAll());
        };
        const QString index = read(QStringLiteral("index.htm"));
        for (const char *name : classes) {
            const QString page = TqvxResources::HelpTopicOf(QLatin1String(name));
            ASSERT_FALSE(page.isEmpty()) << name;
            const QString text = read(page);
            EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"index.htm\""))) << page.toStdString();
            EXPECT_TRUE(index.contains(QStringLiteral("href=\"%1\"").arg(page))) << page.toStdString();
            // Both sides are truth values: a Chinese page must hold at least one ideograph, and a
            // single one in an English page fails.
            EXPECT_EQ(text.contains(chinese), QLatin1String(language) != QLatin1String("en")) << page.toStdString();
        }
    }
}
