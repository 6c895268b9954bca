// The language switch: the catalogues of resources/locale compiled as the build compiles them,
// a widget tree translated to each language and back, message ids kept per widget.
#include "DBClient.h"
#include "Exceptions.h"
#include "IniFiles.h"
#include "Registry.h"
#include "QtUIService.h"
#include "SysMessages.h"
#include "UIService.h"
#include "Util.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"
#include "LanguageWalk.h"
#include "qvxRes.h"
#include "qvxUtils.h"
#include "ScriptedDialogs.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <initializer_list>
#include <memory>

namespace {

using namespace vytest;

class LanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
        ASSERT_FALSE(msgfmt.isEmpty()) << "the build needs msgfmt";
        const QDir sources = Sources();
        for (const char *code : {"zh_TW", "en"}) {
            const QString po = sources.filePath(QStringLiteral("%1/LC_MESSAGES/vydesigner.po").arg(QLatin1String(code)));
            const QString folder = FDir.filePath(QStringLiteral("%1/LC_MESSAGES").arg(QLatin1String(code)));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(QProcess::execute(msgfmt, {QStringLiteral("-o"), folder + QStringLiteral("/vydesigner.mo"), po}), 0) << code;
        }
        TLanguage::SetLocaleFolder(FDir.path());
    }
    // The toolkit's string tables of resources/locale in the test's language folder.
    void CopyStringTables(std::initializer_list<const char *> Codes = {"zh_CN", "zh_TW"})
    {
        for (const char *code : Codes) {
            const QString relative = QStringLiteral("%1/LC_MESSAGES/vyres.mo").arg(QLatin1String(code));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(FDir.filePath(relative)).path()));
            QFile::remove(FDir.filePath(relative));
            ASSERT_TRUE(QFile::copy(Sources().filePath(relative), FDir.filePath(relative))) << code;
        }
    }
    static QDir Sources() { return QDir(QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/locale")); }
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

// Language 1 in the settings: the window's own texts in Traditional Chinese, and the toolkit's
// string table loaded before the designer was made, so the designer reads its texts in that
// language too; the designer's controls are not run through the application's catalogue.
TEST_F(LanguageTest, TheWindowAndTheDesignerStartInTheChosenLanguage)
{
    CopyStringTables();
    QTemporaryDir settings;
    TReg::SetSettingsFolder(settings.path());
    TReg::SetLanguage(1);
    {
        vytest::TFakeDesignerScope scope;
        TFormDesigner window;
        window.show();
        vytest::TFakeDesigner *designer = vytest::TFakeDesignerScope::Last();
        ASSERT_NE(designer, nullptr);
        EXPECT_EQ(window.PageControl1()->tabText(0).toStdString(), "設計");
        EXPECT_EQ(window.MenuItem(QStringLiteral("File1"))->text().toStdString(), "檔案");
        EXPECT_EQ(window.MenuItem(QStringLiteral("ExitMI"))->text().toStdString(), "結束");
        EXPECT_EQ(designer->ToolkitText.toStdString(), "儲存修改至 ");
        EXPECT_EQ(static_cast<QLabel *>(designer->Surface)->text().toStdString(), "文件");
        EXPECT_EQ(window.MenuItem(QStringLiteral("OpenMI"))->text(), designer->Action("OpenCmd")->text());
    }
    TReg::SetLanguage(0);
    TReg::SetSettingsFolder(QString());
    TLanguage::LoadQuorviResource(0);
    EXPECT_EQ(qvxResourceText(QStringLiteral("dsSaveChangesTo")).toStdString(), "保存修改至 ");
}

// The tool windows of the real designer are captioned from the start in the language of the
// settings, the object inspector's as the two trees', before any language is picked in the menu.
TEST_F(LanguageTest, InspectorCaptionAtStart)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    const struct
    {
        int Language;
        const char *Inspector;
    } cases[] = {{0, "对象查看器"}, {1, "物件檢視器"}, {2, "Object Inspector"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        QTemporaryDir settings;
        TReg::SetSettingsFolder(settings.path());
        TReg::SetLanguage(c.Language);
        {
            TCurrentFolder folder;
            TFormDesigner window;
            window.resize(1200, 800);
            window.show();
            ASSERT_NE(dynamic_cast<TqvxDesignerForm *>(window.DesignerForm()), nullptr);
            const auto caption = [&window](const char *Name) {
                auto *dock = window.findChild<QDockWidget *>(QLatin1String(Name));
                EXPECT_NE(dock, nullptr) << Name;
                return dock ? dock->windowTitle().toStdString() : std::string();
            };
            EXPECT_EQ(caption("qvxObjectInspector"), c.Inspector);
            EXPECT_EQ(caption("qvxDataTreeForm"), GlobalResources().Get(QStringLiteral("2100")).toStdString());
            EXPECT_FALSE(caption("qvxReportTreeForm").empty());
        }
    }
    TReg::SetLanguage(0);
    TReg::SetSettingsFolder(QString());
    TLanguage::LoadQuorviResource(0);
}

// The window's own texts; the items bound to a (fake) designer's commands show its texts.
void ExpectOwnTexts(TFormDesigner &window, const TShown &t)
{
    EXPECT_EQ(window.PageControl1()->tabText(0).toStdString(), t.DesignTab);
    EXPECT_EQ(window.PageControl1()->tabText(1).toStdString(), t.PreviewTab);
    EXPECT_EQ(window.MenuItem(QStringLiteral("File1"))->text().toStdString(), t.File);
    vytest::TFakeDesigner *designer = vytest::TFakeDesignerScope::Last();
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(window.MenuItem(QStringLiteral("ToolbarsMI"))->text(), designer->Action("ToolbarsCmd")->text());
}

// The View menu lists the program's languages; choosing one switches the window and the
// toolkit's texts at once, and the next start comes up in it.
TEST_F(LanguageTest, TheViewMenuSwitchesTheLanguageAtOnceAndKeepsIt)
{
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    QTemporaryDir settings;
    TReg::SetSettingsFolder(settings.path());
    auto item = [](TFormDesigner &Window, const char *Name) {
        QAction *action = Window.findChild<QAction *>(QLatin1String(Name));
        EXPECT_NE(action, nullptr) << Name;
        return action;
    };
    {
        vytest::TFakeDesignerScope scope;
        TFormDesigner window;
        window.show();
        QStringList captions;
        for (const QAction *a : window.findChild<QMenu *>(QStringLiteral("LanguageMI"))->actions())
            captions << a->text();
        EXPECT_EQ(captions.mid(0, 3), QStringList({QString::fromUtf8("简体中文"), QString::fromUtf8("繁體中文"), QStringLiteral("English")}));
        ASSERT_TRUE(item(window, "SimplifiedChineseMI") && item(window, "EnglishMI"));
        EXPECT_TRUE(item(window, "SimplifiedChineseMI")->isChecked());
        item(window, "EnglishMI")->trigger();
        ExpectOwnTexts(window, English);
        EXPECT_EQ(window.findChild<QMenu *>(QStringLiteral("LanguageMI"))->title(), QStringLiteral("Language"));
        EXPECT_EQ(qvxResourceText(QStringLiteral("dsSaveChangesTo")), QStringLiteral("Save changes to "));
        EXPECT_TRUE(item(window, "EnglishMI")->isChecked());
        EXPECT_EQ(TReg::GetLanguage(), 2);
    }
    {
        vytest::TFakeDesignerScope scope;
        TFormDesigner window;
        window.show();
        ExpectOwnTexts(window, English);
        EXPECT_TRUE(item(window, "EnglishMI")->isChecked());
        // And back, in the same window.
        item(window, "SimplifiedChineseMI")->trigger();
        ExpectOwnTexts(window, Simplified);
        EXPECT_EQ(qvxResourceText(QStringLiteral("dsSaveChangesTo")).toStdString(), "保存修改至 ");
    }
    TReg::SetLanguage(0);
    TReg::SetSettingsFolder(QString());
    TLanguage::LoadQuorviResource(0);
}

QStringList ChineseTexts(QWidget *Root)
{
    return TextsOfWindow(Root, HasChinese);
}

// The real designer in the window: switched to English at run time, every caption, hint, tree
// item and description follows at once, the title keeps the template's name; back in Chinese,
// the toolbar hints are the Chinese ones again.
TEST_F(LanguageTest, SwitchingTheLanguageReachesEveryTextOfTheDesigner)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    TLiveDesigner live;
    {
        TFormDesigner &window = live.Window;
        ASSERT_TRUE(live.Open());
        TqvxDesignerForm *designer = live.Designer();
        const QString file = live.File;
        // A row of the inspector selected: its description shows under the grid.
        TqvxComponent *memo = VyReport()->FindObject(QStringLiteral("Memo1"));
        ASSERT_NE(memo, nullptr);
        designer->SelectedObjects().clear();
        designer->SelectedObjects().emplace_back(memo);
        designer->HandleSelectionChanged(designer);
        TqvxObjectInspector *inspector = designer->Inspector();
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowName(i) == QLatin1String("Width"))
                inspector->SetItemIndex(i);
        const QString chineseDescription = inspector->DescrL()->text();
        EXPECT_TRUE(HasChinese(chineseDescription)) << chineseDescription.toStdString();
        const QString title = window.windowTitle();
        EXPECT_TRUE(title.endsWith(file)) << title.toStdString();

        window.findChild<QAction *>(QStringLiteral("EnglishMI"))->trigger();
        const QStringList left = ChineseTexts(&window);
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(inspector->DescrL()->text(), GlobalResources().Get(QStringLiteral("propWidth")));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Quorvi Report Designer-") + file);
        auto hint = [designer](const char *Name) {
            for (QToolBar *bar : designer->findChildren<QToolBar *>())
                for (QAction *a : bar->actions())
                    if (a->objectName() == QLatin1String(Name))
                        return a->toolTip();
            QWidget *w = designer->findChild<QWidget *>(QLatin1String(Name));
            return w ? w->toolTip() : QString();
        };
        EXPECT_EQ(hint("BoldB"), QStringLiteral("Bold"));

        window.findChild<QAction *>(QStringLiteral("SimplifiedChineseMI"))->trigger();
        EXPECT_EQ(hint("BoldB").toStdString(), "粗体");
        EXPECT_EQ(hint("ShowGridB").toStdString(), "显示珊格");
        EXPECT_EQ(inspector->DescrL()->text(), chineseDescription);
        EXPECT_EQ(window.windowTitle(), title);
    }
    TReg::SetLanguage(0);
    TLanguage::LoadQuorviResource(0);
}

// A language chosen while a dialog page is designed (in pixels) renews the name of the unit
// only: back on a report page the designer shows, and at exit stores, the unit report pages
// had, so report pages do not open in pixels from then on.
TEST_F(LanguageTest, LanguageSwitchKeepsUnits)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    const QString store = QStringLiteral("\\Software\\Quorvi Works");
    const QString section = QStringLiteral("Form5.TqvxDesignerForm");
    {
        // Fresh settings: the designer starts in centimetres.
        std::unique_ptr<TCustomIniFile> ini = OpenIniStore(store);
        ini->EraseSection(section);
        ini->UpdateFile();
    }
    {
        TLiveDesigner live;
        ASSERT_TRUE(live.Open());
        TqvxDesignerForm *designer = live.Designer();
        ASSERT_EQ(designer->Units(), duCM);
        live.Window.MenuItem(QStringLiteral("NewDialogMI"))->trigger();
        ASSERT_TRUE(designer->Page() && designer->Page()->IsDialogPage());
        EXPECT_EQ(designer->StatusPanelText(0), GlobalResources().Get(QStringLiteral("dsPix")));

        live.Window.findChild<QAction *>(QStringLiteral("EnglishMI"))->trigger();
        EXPECT_EQ(designer->StatusPanelText(0), QStringLiteral("Pixels")) << "the dialog page's unit, renamed";
        QTabBar *tabs = designer->Tabs();
        int pageTab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Page1"))
                pageTab = i;
        ASSERT_GE(pageTab, 0);
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(pageTab).center());
        ASSERT_TRUE(designer->Page() && !designer->Page()->IsDialogPage());
        EXPECT_EQ(designer->Units(), duCM);
        EXPECT_EQ(designer->StatusPanelText(0), GlobalResources().Get(QStringLiteral("dsCm")));
        EXPECT_NE(designer->StatusPanelText(0), QStringLiteral("Pixels"));

        // Exit, the new dialog page not saved.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        live.Window.close();
        QApplication::processEvents();
    }
    EXPECT_EQ(OpenIniStore(store)->ReadInteger(section, QStringLiteral("Units"), -1), int(duCM));
    TReg::SetLanguage(0);
    TLanguage::LoadQuorviResource(0);
}

// The Chinese interface of the real designer on a template: no caption, hint, tab, menu or tree
// item in Latin letters alone, but for the names of the template's objects and data and the
// texts the Parts themselves give in Latin letters.
TEST_F(LanguageTest, TheChineseInterfaceHasNoLatinOnlyText)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    TLiveDesigner live;
    {
        TFormDesigner &window = live.Window;
        ASSERT_TRUE(live.Open());
        const QSet<QString> allowed = LatinTextsOfTheTemplate(live);
        const QStringList left = TextsOfWindow(&window, [&allowed](const QString &Text) { return LatinAndNotAllowed(Text, allowed); });
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
    }
}

// A message box of the program shows the platform's error texts in the tables' language.
TEST_F(LanguageTest, MessageBoxesShowThePlatformsTextsInTheTablesLanguage)
{
    TLanguage::LoadQuorviResource(0);
    QMessageBox box;
    TMessageRequest error;
    error.Text = QStringLiteral("'abc' is not a valid floating point value");
    error.Type = mtError;
    error.Buttons = mbOKOnly;
    TQtUIService::SetUpMessageBox(box, error);
    EXPECT_EQ(box.text().toStdString(), "'abc' 不是有效的浮点数");
}

// What the author reads about a template that could not be read whole is in the interface's
// language wherever it is put together: the load's errors (a number that is none, a rich text
// whose data break off after the model's name of the object), the DataStruct's values that could
// not be taken, and the question before a save that would drop what the load could not read,
// which lists the load's errors again. In Chinese no platform text stays in English; in English
// no Chinese is left.
TEST_F(LanguageTest, MessagesInTheInterfacesLanguage)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    const QString json = QStringLiteral(
        "{\"Tables\":[{\"Name\":\"T1\",\"Cols\":[{\"FieldName\":\"Name\",\"FieldType\":\"str\",\"FieldSize\":40},"
        "{\"FieldName\":\"When\",\"FieldType\":\"DateTime\"}],\"Data\":[{\"Name\":\"alpha\",\"When\":999999999999999999}]}]}");
    // The binary value of the rich text announces more bytes than it holds; of two pictures one
    // holds no PNG where its data say so, the other's bitmap announces more bytes than it holds.
    const auto pictureData = [](const QByteArray &Graphic) {
        QByteArray data = QByteArray("\x04" "Data" "\x0A", 6);
        const quint32 size = quint32(Graphic.size());
        for (int i = 0; i < 4; ++i)
            data += char((size >> (8 * i)) & 0xFF);
        return (data + Graphic).toHex().toUpper();
    };
    const QByteArray bytes = TemplateFileWith(
        json, "<TqvxRichView Name=\"RichCut\" Left=\"300\" Top=\"0\" Width=\"100\" Height=\"20\" "
              "PropData=\"0852696368456469740AFFFFFF0F7B5C72\"/>"
              "<TqvxMemoView Name=\"Bad\" Left=\"abc\" Top=\"0\" Width=\"50\" Height=\"20\"/>"
              "<TqvxPictureView Name=\"PicPng\" Left=\"420\" Top=\"0\" Width=\"20\" Height=\"20\" Picture.PropData=\""
              + pictureData(QByteArray("\x09" "TPngImage" "not a png at all", 26)) + "\"/>"
              + "<TqvxPictureView Name=\"PicBmp\" Left=\"450\" Top=\"0\" Width=\"20\" Height=\"20\" Picture.PropData=\""
              + pictureData(QByteArray("\x07" "TBitmap" "\xE8\x03\x00\x00" "BM", 14)) + "\"/>");
    const struct
    {
        int Language;
        const char *Float, *Rich, *Import, *Png, *Bitmap, *Warning, *Clipboard, *Name;
    } cases[] = {
        {0, "'abc' 不是有效的浮点数", "富文本对象 RichCut: 数据流读取错误", "表“T1”第 1 行“When”列：日期时间超出范围：",
         "图片对象 PicPng: 无效的 TPngImage 图片数据", "图片对象 PicBmp: 数据流读取错误", "警告", "剪贴板中的文本无效：无效的文件格式",
         "'1 a' 不是有效的组件名称"},
        {2, "'abc' is not a valid floating point value", "Rich text object RichCut: Stream read error",
         "Table \"T1\", row 1, column \"When\": Date-time out of range: ", "Picture object PicPng: Invalid TPngImage data",
         "Picture object PicBmp: Stream read error", "Warning", "The clipboard text is not valid: Invalid file format",
         "'1 a' is not a valid component name"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        TLiveDesigner live;
        if (c.Language == 2)
            live.Window.findChild<QAction *>(QStringLiteral("EnglishMI"))->trigger();
        ASSERT_TRUE(WriteFile(live.File, bytes));
        // The texts as the author reads them: the messages as their boxes show them, the
        // question's labels.
        QStringList messages;
        QStringList captions;
        QString question;
        const auto shownAsBoxes = [&messages, &captions](const qvxtest::ScriptedDialogs &Dialogs) {
            for (const TUICall &call : Dialogs.Calls())
                if (call.Kind == TUICallKind::Message) {
                    QMessageBox box;
                    TQtUIService::SetUpMessageBox(box, call.Message);
                    messages << box.text();
                    captions << box.windowTitle();
                }
        };
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({live.File}).Message(mrOk).Message(mrOk);
            ASSERT_TRUE(live.Window.qvxDesigner1LoadReport(VyReport()));
            shownAsBoxes(dialogs);
        }
        {
            // A paste of a clipboard text that is no template XML.
            QGuiApplication::clipboard()->setText(QStringLiteral("#QV3 clipboard#\n<TqvxMemoView Name=\"A\" <"));
            qvxtest::ScriptedDialogs dialogs;
            dialogs.Message(mrOk);
            // On the report's page, as the designer shows it after the open.
            live.Designer()->ReloadReport();
            live.Designer()->ReloadPages(2);
            // As the designer's poll of the clipboard enables it.
            QAction *paste = live.Designer()->Action(QStringLiteral("PasteCmd"));
            paste->setEnabled(true);
            paste->trigger();
            shownAsBoxes(dialogs);
        }
        {
            // A name that is none, as the inspector's error box shows it.
            TMessageRequest request;
            request.Type = mtError;
            request.Buttons = mbOKOnly;
            try {
                VyReport()->FindObject(QStringLiteral("Memo1"))->SetName(QStringLiteral("1 a"));
            } catch (const Exception &e) {
                request.Text = e.Message();
            }
            QMessageBox box;
            TQtUIService::SetUpMessageBox(box, request);
            messages << box.text();
        }
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.Form([&question](QDialog &Form) {
                for (const QLabel *label : Form.findChildren<QLabel *>())
                    question += label->text();
                Form.findChild<QPushButton *>(QStringLiteral("CancelB"))->click();
                return Form.result();
            });
            VyReport()->Designer()->SetModified(true);
            live.Window.MenuItem(QStringLiteral("SaveMI"))->trigger();
            ASSERT_EQ(dialogs.Calls().size(), 1);
        }
        const QString shown = messages.join(QLatin1Char('\n'));
        // The load's errors, the value the import could not take, and the load's errors again
        // in the question.
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Rich))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Import))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Float))) << shown.toStdString();
        // The damaged pictures are named, as the rich text is.
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Png))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Bitmap))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Clipboard))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.Name))) << shown.toStdString();
        // The import's warning box is titled in the interface's language.
        for (int i = 0; i < messages.size() && i < captions.size(); ++i)
            if (messages.at(i).contains(QString::fromUtf8(c.Import)))
                EXPECT_EQ(captions.at(i).toStdString(), c.Warning);
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.Float))) << question.toStdString();
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.Rich))) << question.toStdString();
        const QStringList all = messages + captions + QStringList{question};
        for (const QString &text : all)
            if (c.Language == 0) {
                for (const char *english : {"is not a valid", "Stream read error", "Table \"", "Rich text", "Picture object",
                                            "Invalid", "Warning", "clipboard"})
                    EXPECT_FALSE(text.contains(QLatin1String(english))) << english << "\n" << text.toStdString();
            } else {
                EXPECT_FALSE(HasChinese(text)) << text.toStdString();
            }
        live.Window.findChild<QAction *>(QStringLiteral("SimplifiedChineseMI"))->trigger();
    }
    TReg::SetLanguage(0);
    TLanguage::LoadQuorviResource(0);
}

// What the data-access layer and the DataStruct's JSON reader say reaches the author in the
// interface's language. Opening templates whose DataStruct has two columns of one name and a
// value out of its column's range, or is no JSON at all, gives the warning box in Chinese
// throughout, or in English throughout; and every text the layer raises, provoked for real,
// comes out in each language's words.
TEST_F(LanguageTest, DataAccessMessagesTranslated)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    CopyStringTables({"zh_CN", "zh_TW", "en"});
    // The test template shows T1's column Name.
    const QString valid = TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("A1")}});
    const QString duplicate = QStringLiteral(
        R"({"Tables":[{"Name":"T1","Cols":[{"FieldName":"Name","FieldType":"str","FieldSize":10},)"
        R"({"FieldName":"Name","FieldType":"int"},{"FieldName":"Qty","FieldType":"Smallint"}],)"
        R"("Data":[{"Name":"A1","Qty":100000}]}]})");
    const QString broken = QStringLiteral(R"({"Tables":[{"Name":"T1","Cols":[?]}]})");
    const QString column = QString::number(broken.indexOf(QLatin1Char('?')) + 1);
    QByteArray plain = TemplateFile(valid);
    ASSERT_TRUE(plain.contains(valid.toUtf8())) << "the section holds the JSON as written";
    const QByteArray withDuplicate = QByteArray(plain).replace(valid.toUtf8(), duplicate.toUtf8());
    const QByteArray withBroken = QByteArray(plain).replace(valid.toUtf8(), broken.toUtf8());

    const struct
    {
        int Language;
        const char *Duplicate, *Range, *Json;
    } cases[] = {
        {0, "表“T1”的“Name”列：字段名 'Name' 重复",
         "表“T1”第 1 行“Qty”列：100000 不是字段 'Qty' 的有效值，允许的范围是 -32768 到 32767",
         "数据结构第 1 行第 %1 列：意外的字符 \"?\""},
        {2, "Table \"T1\", column \"Name\": Duplicate field name 'Name'",
         "Table \"T1\", row 1, column \"Qty\": 100000 is not a valid value for field 'Qty'. The allowed range is "
         "-32768 to 32767",
         "DataStruct, line 1, column %1: Unexpected character \"?\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        TLiveDesigner live;
        if (c.Language == 2)
            live.Window.findChild<QAction *>(QStringLiteral("EnglishMI"))->trigger();
        QStringList shown;
        // The second template makes no data set, and the report says so as well.
        for (const auto &[bytes, boxes] : {std::pair{withDuplicate, 1}, std::pair{withBroken, 2}}) {
            ASSERT_TRUE(WriteFile(live.File, bytes));
            qvxtest::ScriptedDialogs dialogs;
            dialogs.OpenFiles({live.File});
            for (int i = 0; i < boxes; ++i)
                dialogs.Message(mrOk);
            ASSERT_TRUE(live.Window.qvxDesigner1LoadReport(VyReport()));
            for (const TUICall &call : dialogs.Calls())
                if (call.Kind == TUICallKind::Message) {
                    // As the warning box shows it.
                    QMessageBox box;
                    TQtUIService::SetUpMessageBox(box, call.Message);
                    shown << box.windowTitle() + QLatin1Char('\n') + box.text();
                }
        }
        const QString all = shown.join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.Duplicate))) << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.Range))) << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.Json).arg(column))) << all.toStdString();
        if (c.Language == 0) {
            for (const char *english : {"Duplicate", "TFieldDefs", "is not a valid", "Unexpected", "line", "column"})
                EXPECT_FALSE(all.contains(QLatin1String(english))) << english << "\n" << all.toStdString();
        } else {
            EXPECT_FALSE(HasChinese(all)) << all.toStdString();
        }
        live.Window.findChild<QAction *>(QStringLiteral("SimplifiedChineseMI"))->trigger();
    }
    TReg::SetLanguage(0);

    // Every text of the layer, raised by the layer itself. Names of fields and data sets are
    // kept to three letters, so that any longer Latin word shown is an untranslated text.
    TClientDataSet ds;
    ds.SetName(QStringLiteral("ds"));
    const auto withData = [&ds] {
        ds.Close();
        ds.FieldDefs().Clear();
        ds.FieldDefs().Add(QStringLiteral("A"), ftString, 10);
        ds.FieldDefs().Add(QStringLiteral("S"), ftSmallint);
        ds.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("R"), ftString, 10, true);
        ds.CreateDataSet();
    };
    const std::vector<std::pair<const char *, std::function<void()>>> provocations = {
        {"duplicate field name", [&] {
             ds.FieldDefs().Clear();
             ds.FieldDefs().Add(QStringLiteral("A"), ftString, 10);
             ds.FieldDefs().Add(QStringLiteral("A"), ftInteger);
         }},
        {"field name missing", [&] { ds.FieldDefs().Add(QString(), ftString, 10); }},
        {"no field definitions", [&] {
             ds.Close();
             ds.FieldDefs().Clear();
             ds.CreateDataSet();
         }},
        {"field not found", [&] {
             withData();
             ds.FieldByName(QStringLiteral("Z"));
         }},
        {"closed", [&] {
             withData();
             ds.Close();
             ds.Edit();
         }},
        {"not editing", [&] {
             withData();
             ds.Post();
         }},
        {"empty", [&] {
             withData();
             ds.Delete();
         }},
        {"range", [&] {
             withData();
             ds.Append();
             ds.FieldByName(QStringLiteral("S"))->SetAsInteger(100000);
         }},
        {"boolean", [&] {
             withData();
             ds.Append();
             ds.FieldByName(QStringLiteral("B"))->SetAsString(QStringLiteral("xyz"));
         }},
        {"required", [&] {
             withData();
             ds.Append();
             ds.Post();
         }},
        {"filter", [&] {
             withData();
             ds.SetFilter(QStringLiteral("A = ("));
             ds.SetFiltered(true);
             ds.First();
         }},
    };
    QStringList raised;
    for (const auto &[name, provoke] : provocations) {
        try {
            provoke();
            ADD_FAILURE() << name << ": nothing raised";
        } catch (const Exception &e) {
            raised << e.Message();
        }
        ds.Close();
        ds.SetFiltered(false);
        ds.SetFilter(QString());
    }
    const QRegularExpression word(QStringLiteral("[A-Za-z]{4,}"));
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        TLanguage::LoadQuorviResource(language);
        for (const QString &text : raised) {
            const QString local = LocalizeSysMessage(text);
            if (language == 2) {
                EXPECT_FALSE(HasChinese(local)) << local.toStdString();
            } else {
                EXPECT_TRUE(HasChinese(local)) << text.toStdString();
                EXPECT_FALSE(word.match(local).hasMatch()) << text.toStdString() << " -> " << local.toStdString();
            }
        }
    }
    TLanguage::LoadQuorviResource(0);
}

// The calendars of the date pickers (dialog pages, editors) name months and days in the chosen
// language, not in the system's.
TEST_F(LanguageTest, DatePickersNameTheMonthsInTheChosenLanguage)
{
    const struct
    {
        int Language;
        const char *January, *Monday;
    } cases[] = {{0, "一月", "星期一"}, {2, "January", "Monday"}, {0, "一月", "星期一"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        TLanguage::SetLanguage(c.Language, nullptr, false);
        QCalendarWidget calendar;
        EXPECT_EQ(calendar.locale().monthName(1).toStdString(), c.January);
        EXPECT_EQ(calendar.locale().dayName(1).toStdString(), c.Monday);
    }
}

// Qt's own dialogs speak the chosen language: the standard buttons of a question and Qt's file
// dialog (the one the program shows, not the desktop's) come from Qt's translations; a message
// box without a caption of its own takes the toolkit's.
TEST_F(LanguageTest, QtsButtonsAndFileDialogSpeakTheChosenLanguage)
{
    struct Case
    {
        int Language;
        const char *Yes, *No, *Cancel, *Open, *LookIn;
    };
    const Case cases[] = {
        {0, "是(&Y)", "否(&N)", "取消", "打开(&O)", "查找范围："},
        {2, "&Yes", "&No", "Cancel", "&Open", "Look in:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Language);
        TLanguage::SetLanguage(c.Language, nullptr, false);
        QMessageBox box;
        TMessageRequest question;
        question.Text = QStringLiteral("?");
        question.Type = mtConfirmation;
        question.Buttons = mbYesNoCancel;
        const auto buttons = TQtUIService::SetUpMessageBox(box, question);
        ASSERT_EQ(buttons.size(), 3);
        EXPECT_EQ(buttons[0].first->text().toStdString(), c.Yes);
        EXPECT_EQ(buttons[0].second, mrYes);
        EXPECT_EQ(buttons[1].first->text().toStdString(), c.No);
        EXPECT_EQ(buttons[2].first->text().toStdString(), c.Cancel);

        QFileDialog dialog;
        TFileDialogRequest open;
        open.Title = QStringLiteral("Open");
        open.Filter = QStringLiteral("Templates (*.qv3)|*.qv3");
        TQtUIService::SetUpFileDialog(dialog, open);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QStringList texts;
        for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            texts << button->text();
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.Open))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.Cancel))) << texts.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.LookIn))) << texts.join(QLatin1Char('|')).toStdString();
    }
    // The toolkit's captions, whatever the platform calls them.
    EXPECT_EQ(TUIService::DefaultCaption(mtError), qvxResourceText(QStringLiteral("mbError")));
    EXPECT_EQ(TUIService::DefaultCaption(mtConfirmation).toStdString(), "确认");
    EXPECT_EQ(TUIService::DefaultCaption(mtInformation).toStdString(), "资讯");
    EXPECT_EQ(TUIService::DefaultCaption(mtWarning).toStdString(), "警告");
}

} // namespace
