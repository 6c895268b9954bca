// The language switch: the catalogues of resources/locale compiled as the build compiles them,
// a widget tree translated to each language and back, message ids kept per widget.
#include "Util.h"
#include "VyDesigner.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
        ASSERT_FALSE(msgfmt.isEmpty()) << "the build needs msgfmt";
        const QDir sources(QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/locale"));
        for (const char *code : {"zh_TW", "en"}) {
            const QString po = sources.filePath(QStringLiteral("%1/LC_MESSAGES/vydesigner.po").arg(QLatin1String(code)));
            const QString folder = FDir.filePath(QStringLiteral("%1/LC_MESSAGES").arg(QLatin1String(code)));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(QProcess::execute(msgfmt, {QStringLiteral("-o"), folder + QStringLiteral("/vydesigner.mo"), po}), 0) << code;
        }
        TLanguage::SetLocaleFolder(FDir.path());
    }
    void TearDown() override
    {
        TLanguage::SetLanguage(0, nullptr, false);
        TLanguage::SetLocaleFolder(QString());
    }

    QTemporaryDir FDir;
};

struct TShown
{
    const char *Title, *DesignTab, *PreviewTab, *Open, *File, *Toolbars;
};

void ExpectShown(TFormDesigner &window, const TShown &t)
{
    EXPECT_EQ(window.windowTitle().toStdString(), t.Title);
    EXPECT_EQ(window.PageControl1()->tabText(0).toStdString(), t.DesignTab);
    EXPECT_EQ(window.PageControl1()->tabText(1).toStdString(), t.PreviewTab);
    EXPECT_EQ(window.MenuItem(QStringLiteral("OpenMI"))->text().toStdString(), t.Open);
    EXPECT_EQ(window.MenuItem(QStringLiteral("File1"))->text().toStdString(), t.File);
    EXPECT_EQ(window.MenuItem(QStringLiteral("ToolbarsMI"))->text().toStdString(), t.Toolbars);
}

const TShown Simplified = {"青梧云报表设计器", "设计", "预览", "打开...", "文件", "工具栏"};
const TShown Traditional = {"青梧雲報表設計器", "設計", "預覽", "開啟...", "檔案", "工具列"};
const TShown English = {"Quorvi Report Designer", "Design", "Preview", "Open...", "File", "Toolbars"};

TEST_F(LanguageTest, SwitchingBackAndForth)
{
    TFormDesigner window;
    EXPECT_FALSE(TLanguage::SetLanguage(0, &window, false));    // no catalogue: the message ids
    ExpectShown(window, Simplified);
    EXPECT_TRUE(TLanguage::SetLanguage(2, &window, true));
    ExpectShown(window, English);
    EXPECT_FALSE(TLanguage::SetLanguage(0, &window, true));
    ExpectShown(window, Simplified);
    EXPECT_TRUE(TLanguage::SetLanguage(1, &window, true));
    ExpectShown(window, Traditional);
    EXPECT_TRUE(TLanguage::SetLanguage(2, &window, false));    // a first translation keeps the ids too
    ExpectShown(window, English);
    EXPECT_FALSE(TLanguage::SetLanguage(5, &window, true));    // unknown numbers mean zh_CN
    ExpectShown(window, Simplified);
}

TEST_F(LanguageTest, RetranslationOnlyTouchesTranslatedWidgets)
{
    TFormDesigner window;
    TLanguage::SetLanguage(0, &window, false);
    auto *late = new QLabel(QStringLiteral("设计"), &window);    // made after the first translation
    auto *button = new QPushButton(QStringLiteral("未知文字"), &window);
    TLanguage::SetLanguage(2, &window, true);
    EXPECT_EQ(late->text(), QStringLiteral("设计"));
    TLanguage::SetLanguage(2, &window, false);
    EXPECT_EQ(late->text(), QStringLiteral("Design"));
    EXPECT_EQ(button->text(), QStringLiteral("未知文字"));    // not in the catalogue: the id
    EXPECT_EQ(TLanguage::Gettext(QStringLiteral("打开打印模板")), QStringLiteral("Open a print template"));
}

TEST_F(LanguageTest, CatalogueFiles)
{
    EXPECT_EQ(TLanguage::CatalogueFile(5), FDir.path() + QStringLiteral("/zh_CN/LC_MESSAGES/vydesigner.mo"));
    EXPECT_EQ(TLanguage::QuorviResourceFile(1), FDir.path() + QStringLiteral("/zh_TW/LC_MESSAGES/vyres.mo"));
    EXPECT_FALSE(TLanguage::LoadQuorviResource(2));    // no string table there: the built-in texts stay
}

} // namespace
