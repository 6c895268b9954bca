// The font dialog answered OK without a change changes nothing, on each route the author opens it
// by: the inspector's Font row, the tool bar's font button and the rich-text editor's font
// button, each in the designer window through the program's own (Qt) font dialog. The dialog
// starts on the font as the template names it (the family that draws the name, its style and
// size, in the program's language), and the template keeps the name, style, size and character set it had, also where a
// stand-in draws the family.
#include "richtext/qvxRich.h"
#include "richtext/qvxRichEditor.h"
#include "richtext/qvxRichEditorForm.h"
#include "window/test_qvxDesgn_commands_fixture.h"

#include "CodePages.h"
#include "FontSubstitution.h"
#include "QtUIService.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxInsp.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A font as a template gives it.
struct TTemplateFont
{
    const char *Name;
    int Size;
    TFontStyles Style;
    int Charset;
};

// A colour of its own, which the dialog (it has no colour) must leave as it is.
constexpr TColor kMaroon = 0x000080;

const TTemplateFont kFonts[] = {
    {"Arial", 10, TFontStyles{fsBold}, ANSI_CHARSET},
    {"宋体", 12, TFontStyles{fsItalic, fsUnderline}, GB2312_CHARSET},
    {"Liberation Serif", 9, TFontStyles{}, DEFAULT_CHARSET},
};

// Plays the modal windows that come while Act runs: Play gets each modal widget as it comes and
// says whether the play is over. A play that does not end within a minute fails the test and
// closes what is open.
void PlayModal(const std::function<void()> &Act, const std::function<bool(QWidget &)> &Play)
{
    QObject context;
    bool over = false;
    int ticks = 0;
    QWidget *last = nullptr;
    auto *poll = new QTimer(&context);
    QObject::connect(poll, &QTimer::timeout, &context, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (++ticks > 6000) {
            poll->stop();
            ADD_FAILURE() << "the dialogs did not end";
            while (QWidget *open = QApplication::activeModalWidget())
                open->close();
            return;
        }
        // Each window once per time it comes to the top.
        if (!modal || modal == last || over)
            return;
        last = modal;
        over = Play(*modal);
    });
    poll->start(10);
    Act();
    poll->stop();
    EXPECT_TRUE(over) << "the dialogs were not played to their end";
}

QByteArray TemplateOf(TqvxReport &Report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Report.SaveToStream(&buffer, true, false);
    return buffer.data();
}

class FontDialogOkChangesNothing : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        FScripted = SetUIService(std::make_unique<TQtUIService>());
        // Qt's texts in the program's own language, as the program installs them: the dialog's
        // names of weights and slants are then Chinese.
        ASSERT_TRUE(FQtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            << "Qt's Chinese translations are missing (scripts/install-deps.sh installs them)";
        QCoreApplication::installTranslator(&FQtTexts);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&FQtTexts);
        SetUIService(std::move(FScripted));
        DesignerCommandsTest::TearDown();
    }
    // The designer window on the screen with the focus, as the author has it.
    void OpenShown()
    {
        Open();
        Designer->resize(1200, 800);
        Designer->show();
        QApplication::setActiveWindow(Designer.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Designer.get()));
    }
    // The dialog as it came up, then OK.
    std::function<bool(QWidget &)> AcceptFontDialog()
    {
        return [this](QWidget &Modal) {
            auto *dialog = qobject_cast<QFontDialog *>(&Modal);
            if (!dialog)
                return false;
            Started = dialog->currentFont();
            dialog->accept();
            return true;
        };
    }
    // The dialog showed the family that draws the font's name, in the font's size and style as
    // far as the family has it (the Chinese faces have no italic of their own).
    void ExpectStartedOn(const TTemplateFont &Font)
    {
        const QString family = ResolveFontFamily(QString::fromUtf8(Font.Name));
        EXPECT_EQ(Started.family().toStdString(), family.toStdString());
        const QStringList styles = QFontDatabase::styles(family);
        const bool slants = std::any_of(styles.cbegin(), styles.cend(), [&](const QString &S) { return QFontDatabase::italic(family, S); });
        EXPECT_EQ(Started.bold(), Font.Style.Contains(fsBold));
        EXPECT_EQ(Started.italic(), Font.Style.Contains(fsItalic) && slants);
        EXPECT_EQ(Started.underline(), Font.Style.Contains(fsUnderline));
        EXPECT_EQ(Started.pointSize(), Font.Size);
    }

    QFont Started;

private:
    std::unique_ptr<TUIService> FScripted;
    QTranslator FQtTexts;
};

TqvxMemoView *MemoIn(TqvxMemoView *Memo, const TTemplateFont &Font)
{
    Memo->SetText(QStringLiteral("合计 Total"));
    Memo->Font()->SetName(QString::fromUtf8(Font.Name));
    Memo->Font()->SetSize(Font.Size);
    Memo->Font()->SetStyle(Font.Style);
    Memo->Font()->SetCharset(Font.Charset);
    Memo->Font()->SetColor(kMaroon);
    return Memo;
}

// The inspector's Font row and its "..." button, and the tool bar's font button: the memo's
// font and the template Save writes stay as they were. The last memo's font follows the page's
// (黑体), and goes on following it.
TEST_F(FontDialogOkChangesNothing, OnATextObjectFromTheInspectorAndTheToolBar)
{
    const TTemplateFont pageFont{"黑体", 11, TFontStyles{fsBold}, GB2312_CHARSET};
    Page->Font()->SetName(QString::fromUtf8(pageFont.Name));
    Page->Font()->SetSize(pageFont.Size);
    Page->Font()->SetStyle(pageFont.Style);
    Page->Font()->SetCharset(pageFont.Charset);
    Page->Font()->SetColor(kMaroon);
    auto *band = Add<TqvxReportTitle>(Page, QStringLiteral("Title"), 0, 0, 700, 150);
    struct TCase
    {
        TqvxMemoView *Memo;
        TTemplateFont Font;
    };
    std::vector<TCase> cases;
    for (std::size_t i = 0; i < std::size(kFonts); ++i)
        cases.push_back({MemoIn(Add<TqvxMemoView>(band, QStringLiteral("Memo%1").arg(i), 10, 10 + 30 * Extended(i), 200, 24), kFonts[i]),
                         kFonts[i]});
    auto *inherited = Add<TqvxMemoView>(band, QStringLiteral("Inherited"), 10, 100, 200, 24);
    inherited->SetText(QStringLiteral("合计"));
    ASSERT_TRUE(inherited->ParentFont());
    cases.push_back({inherited, pageFont});
    OpenShown();
    const struct
    {
        const char *Name;
        std::function<void()> Open;
    } routes[] = {
        {"inspector",
         [this] {
             TqvxObjectInspector *inspector = Designer->Inspector();
             int row = -1;
             for (int i = 0; i < inspector->RowCount(); ++i)
                 if (inspector->RowLevel(i) == 0 && inspector->RowName(i) == QLatin1String("Font"))
                     row = i;
             ASSERT_GE(row, 0);
             inspector->SetItemIndex(row);
             ASSERT_TRUE(inspector->EditBtn()->isVisible());
             QTest::mouseClick(inspector->EditBtn(), Qt::LeftButton);
         }},
        {"tool bar",
         [this] {
             auto *button = Designer->findChild<QAction *>(QStringLiteral("FontB"));
             ASSERT_TRUE(button);
             ASSERT_TRUE(button->isEnabled());
             button->trigger();
         }},
    };
    for (const auto &route : routes) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(std::string(route.Name) + ", " + c.Memo->Name().toStdString() + " in " + c.Font.Name);
            Select({c.Memo});
            const bool parentFont = c.Memo->ParentFont();
            const QByteArray before = TemplateOf(*Report);
            Started = QFont();
            PlayModal(route.Open, AcceptFontDialog());
            ExpectStartedOn(c.Font);
            const TFont *font = c.Memo->Font();
            EXPECT_EQ(font->Name().toStdString(), c.Font.Name);
            EXPECT_EQ(font->Size(), c.Font.Size);
            EXPECT_EQ(font->Style(), c.Font.Style);
            EXPECT_EQ(font->Charset(), c.Font.Charset);
            EXPECT_EQ(font->Color(), kMaroon);
            EXPECT_EQ(c.Memo->ParentFont(), parentFont);
            const QByteArray after = TemplateOf(*Report);
            EXPECT_EQ(after.toStdString(), before.toStdString()) << "Save writes another template";
        }
    }
}

// The rich-text editor's font button on a selection in one font: the text keeps its font, and
// the text the object keeps is what it was.
TEST_F(FontDialogOkChangesNothing, OnARichTextFromItsEditor)
{
    auto *band = Add<TqvxReportTitle>(Page, QStringLiteral("Title"), 0, 0, 700, 100);
    auto *rich = Add<TqvxRichView>(band, QStringLiteral("Rich1"), 10, 10, 300, 60);
    OpenShown();
    for (const TTemplateFont &font : kFonts) {
        SCOPED_TRACE(font.Name);
        // The font's name in the font table as RTF writes it: outside ASCII as "\'hh" bytes of
        // the character set's code page.
        const QByteArray name = font.Charset == GB2312_CHARSET ? QByteArray("\\'cb\\'ce\\'cc\\'e5") : QByteArray(font.Name);
        QByteArray style;
        if (font.Style.Contains(fsBold))
            style += "\\b";
        if (font.Style.Contains(fsItalic))
            style += "\\i";
        if (font.Style.Contains(fsUnderline))
            style += "\\ul";
        rich->RichEdit()->LoadFromBytes("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset" + QByteArray::number(font.Charset)
                                        + " " + name + ";}}\\f0\\fs" + QByteArray::number(2 * font.Size) + style
                                        + " \\u21512?\\u35745? Total\\par}");
        const QByteArray before = WriteRtf(*rich->RichEdit()->Document());
        ASSERT_TRUE(before.contains(name + ";}")) << before.toStdString();
        Select({rich});
        int step = 0;
        Started = QFont();
        PlayModal(
            [&] {
                std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(rich, Designer.get(), nullptr);
                ASSERT_TRUE(editor);
                editor->Edit();
            },
            [&](QWidget &Modal) {
                if (auto *form = dynamic_cast<TqvxRichEditorForm *>(&Modal)) {
                    // First the font button on the whole text, then, back from the font dialog, OK.
                    if (step == 0) {
                        form->RichEdit1->SelectAll();
                        QMetaObject::invokeMethod(form->TTB, &QToolButton::click, Qt::QueuedConnection);
                        step = 1;
                    } else if (step == 2) {
                        QMetaObject::invokeMethod(form->OkB, &QToolButton::click, Qt::QueuedConnection);
                        return true;
                    }
                    return false;
                }
                if (step == 1 && AcceptFontDialog()(Modal))
                    step = 2;
                return false;
            });
        ExpectStartedOn(font);
        const QByteArray after = WriteRtf(*rich->RichEdit()->Document());
        EXPECT_EQ(after.toStdString(), before.toStdString());
        QTextCursor first(rich->RichEdit()->Document());
        first.setPosition(1);
        EXPECT_EQ(RichFontName(first.charFormat().fontFamilies().toStringList()).toStdString(), font.Name);
        EXPECT_EQ(first.charFormat().fontPointSize(), font.Size);
        EXPECT_EQ(first.charFormat().fontWeight() > QFont::Medium, font.Style.Contains(fsBold));
    }
}

} // namespace
