// The window with the real designer and engine, as the user drives it: menu items that run the
// designer's commands, which call the window's open and save handlers. Each test skips while the
// designer or the engine it needs is not registered, and runs by itself once they are.
#include "PreviewRun.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "VyTestSupport.h"

#include "qvxClass_report.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxDMPClass.h"
#include "qvxClass_services.h"
#include "qvxPreview.h"
#include "qvxPreviewForm.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

namespace {

using namespace vytest;

#define VY_NEEDS_DESIGNER()                                                                                        \
    if (!DesignerClass())                                                                                          \
    GTEST_SKIP() << "no designer is registered yet: the design tab has nothing to show"
#define VY_NEEDS_ENGINE()                                                                                          \
    if (!EngineClass())                                                                                            \
    GTEST_SKIP() << "no report engine is registered yet: the preview tab has nothing to show"

// Whether a widget shows more than an empty background: a few colours, and a share of pixels
// that differ from the most common one.
bool ShowsSomething(QWidget *widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return false;
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    int most = 0;
    for (int n : counts)
        most = std::max(most, n);
    const int total = image.width() * image.height();
    return counts.size() >= 3 && total - most > total / 100;
}

class VyRealTest : public ::testing::Test
{
protected:
    void Show()
    {
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
    }
    // Open through the menu, as the user does: the designer's command calls the handler.
    void OpenThroughTheMenu(const QString &file)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file});
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    void TearDown() override { FWindow.reset(); }

    TCurrentFolder FFolder;
    std::unique_ptr<TFormDesigner> FWindow;
};

TEST_F(VyRealTest, TheDesignTabShowsTheOpenedTemplate)
{
    VY_NEEDS_DESIGNER();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    EXPECT_EQ(VyReport()->FileName(), Sample("invoice.qv3"));
    EXPECT_TRUE(ShowsSomething(FWindow->DesignerSheet()));
}

// The designer's own File menu is hidden in the window: the window's lists the templates opened
// last, newest first, above Exit, and choosing one opens it with its data.
TEST_F(VyRealTest, TheFileMenuListsTheRecentTemplates)
{
    VY_NEEDS_DESIGNER();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    OpenThroughTheMenu(Sample("labels.qv3"));
    QMenu *file = FWindow->findChild<QMenu *>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    emit file->aboutToShow();
    QStringList listed;
    QAction *first = nullptr;
    const QList<QAction *> items = file->actions();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text().endsWith(QLatin1String(".qv3"))) {
            listed << items[i]->text();
            first = first ? first : items[i];
            EXPECT_LT(i, items.indexOf(FWindow->MenuItem(QStringLiteral("ExitMI"))));
        }
    EXPECT_EQ(listed, QStringList({Sample("labels.qv3"), Sample("invoice.qv3")}));
    // Shown again, the list is not doubled.
    emit file->aboutToShow();
    int count = 0;
    for (const QAction *a : file->actions())
        count += a->text().endsWith(QLatin1String(".qv3")) ? 1 : 0;
    EXPECT_EQ(count, 2);
    // The older one opens again from the list.
    for (QAction *a : file->actions())
        if (a->text() == Sample("invoice.qv3"))
            a->trigger();
    EXPECT_EQ(VyReport()->FileName(), Sample("invoice.qv3"));
}

TEST_F(VyRealTest, ThePreviewTabShowsPageOneWithTheSampleValues)
{
    VY_NEEDS_DESIGNER();
    VY_NEEDS_ENGINE();
    Show();
    OpenThroughTheMenu(Sample("grouped_list.qv3"));
    FWindow->PageControl1()->setCurrentIndex(1);
    ASSERT_NE(VyReport()->PreviewPages(), nullptr);
    EXPECT_GT(VyReport()->PreviewPages()->Count(), 0);
    EXPECT_TRUE(ShowsSomething(FWindow->qvxPreview1()));
}

TEST_F(VyRealTest, SaveAsWritesTheSectionByteForByte)
{
    VY_NEEDS_DESIGNER();
    Show();
    OpenThroughTheMenu(Sample("labels.qv3"));
    const QString copy = FFolder.Path(QStringLiteral("copy.qv3"));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(copy);
        FWindow->MenuItem(QStringLiteral("SaveasMI"))->trigger();
    }
    const QByteArray original = ReadFile(Sample("labels.qv3"));
    const QByteArray saved = ReadFile(copy);
    EXPECT_TRUE(SectionOf(saved) == SectionOf(original));
    EXPECT_EQ(WithoutLastChange(TemplateOf(saved)).toStdString(), WithoutLastChange(TemplateOf(original)).toStdString());
}

TEST_F(VyRealTest, CancelAtExitKeepsTheWindow)
{
    VY_NEEDS_DESIGNER();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    ASSERT_NE(VyReport()->Designer(), nullptr);
    VyReport()->Designer()->SetModified(true);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        FWindow->MenuItem(QStringLiteral("ExitMI"))->trigger();
    }
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_TRUE(VyReport()->Designer()->Modified());
}

// The designer's Exit (Alt+X) in the window closes the window with the usual question, not the
// embedded designer alone, which would leave an empty design tab behind a running program.
TEST_F(VyRealTest, TheDesignersExitClosesTheWindow)
{
    VY_NEEDS_DESIGNER();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    auto *designer = dynamic_cast<QWidget *>(VyReport()->Designer());
    ASSERT_NE(designer, nullptr);
    QAction *exit = designer->findChild<QAction *>(QStringLiteral("ExitCmd"));
    ASSERT_NE(exit, nullptr);
    VyReport()->Designer()->SetModified(true);
    {
        // Cancel keeps both the window and the designer in it.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        exit->trigger();
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
    EXPECT_TRUE(FWindow->isVisible());
    EXPECT_TRUE(designer->isVisible());
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrNo);
        exit->trigger();
    }
    EXPECT_FALSE(FWindow->isVisible());
}

// File › 预览 reaches the designer's preview: the invoice runs into the preview window, whose
// PDF button writes the invoice's lines to a file; closing the window leaves the template as it
// was.
TEST_F(VyRealTest, PreviewFromTheMenuExportsTheInvoiceToPdf)
{
    VY_NEEDS_DESIGNER();
    VY_NEEDS_ENGINE();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    TqvxReport *report = VyReport();
    const auto bytes = [report] {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        report->SaveToStream(&stream, true, false);
        return stream.data();
    };
    const QByteArray before = bytes();
    const QString pdf = FFolder.Path(QStringLiteral("invoice.pdf"));
    qvxtest::ScriptedDialogs dialogs;
    int pages = 0;
    bool quickButton = false;
    qvxtest::WhenPreviewReady(FWindow.get(), report, [&](TqvxCustomPreviewForm &Form) {
        auto *form = dynamic_cast<TqvxPreviewForm *>(&Form);
        ASSERT_NE(form, nullptr);
        pages = form->Preview()->PageCount();
        quickButton = form->ItemShown(form->PdfB) && form->PdfB->isEnabled();
        form->PdfB->click();
    });
    dialogs.SaveFile(pdf);
    FWindow->MenuItem(QStringLiteral("PreviewMI"))->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(quickButton);
    // The modal window, then the file dialog of the export.
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_TRUE(dialogs.Calls().at(1).FileDialog.Save);
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), 1);
    const QString text = document->page(0)->text(QRectF());
    for (const char *line : {"打印机", "墨盒", "打印纸", "FP-2026-0001"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << text.toStdString();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(report->Preview(), FWindow->qvxPreview1());
    EXPECT_TRUE(FWindow->MenuItem(QStringLiteral("PreviewMI"))->isEnabled());
}

// Closing the window while the preview command's window is open closes that window first; once
// the run is over the window closes as usual, with the save question of a changed template.
TEST_F(VyRealTest, ClosingWithThePreviewOpenClosesItThenAsksToSave)
{
    VY_NEEDS_DESIGNER();
    VY_NEEDS_ENGINE();
    Show();
    OpenThroughTheMenu(Sample("invoice.qv3"));
    TqvxReport *report = VyReport();
    report->Designer()->SetModified(true);
    qvxtest::ScriptedDialogs dialogs;
    bool closedAtOnce = true;
    bool previewOpen = false;
    qvxtest::WhenPreviewReady(FWindow.get(), report, [&](TqvxCustomPreviewForm &Form) {
        closedAtOnce = FWindow->close();
        // The preview window goes from the loop, not from under this call.
        previewOpen = Form.isVisible();
        QCoreApplication::processEvents();
    });
    dialogs.Message(mrNo);
    FWindow->MenuItem(QStringLiteral("PreviewMI"))->trigger();
    EXPECT_FALSE(closedAtOnce);
    EXPECT_TRUE(previewOpen);
    EXPECT_EQ(report->PreviewForm(), nullptr);
    // Only the modal window so far.
    EXPECT_EQ(dialogs.Calls().size(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(FWindow->isVisible());
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls().at(1).Kind, TUICallKind::Message);
}

// A page made by New Page on a character-printer report is cut to whole cells inside its paper
// (82 of A4's 83); saved and opened again it has the cells, the width and the font it had, and
// its paper number.
TEST_F(VyRealTest, CharacterPageKeepsItsCells)
{
    VY_NEEDS_DESIGNER();
    Show();
    QByteArray bytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    const qsizetype root = bytes.indexOf("<TqvxReport ");
    ASSERT_GE(root, 0);
    bytes.insert(root + qsizetype(qstrlen("<TqvxReport ")), "DotMatrixReport=\"True\" ");
    const QString file = FFolder.Path(QStringLiteral("dots.qv3"));
    ASSERT_TRUE(WriteFile(file, bytes));
    OpenThroughTheMenu(file);
    ASSERT_TRUE(VyReport()->DotMatrixReport());

    FWindow->MenuItem(QStringLiteral("NewPageMI"))->trigger();
    auto *made = dynamic_cast<TqvxDMPPage *>(VyReport()->Designer()->Page());
    ASSERT_NE(made, nullptr);
    struct TSheet
    {
        QString Name;
        int PaperSize;
        Extended PaperWidth, PaperHeight, Width, Height;
        QString FontName;
        int FontSize;
        long long Cells;
    };
    const auto sheetOf = [](const TqvxDMPPage &Page) {
        return TSheet{Page.Name(),        Page.PaperSize(),     Page.PaperWidth(),     Page.PaperHeight(),
                      Page.Width(),       Page.Height(),        Page.Font()->Name(),   Page.Font()->Size(),
                      Round(Page.PaperWidth() * qv01cm / qv1CharX)};
    };
    const TSheet before = sheetOf(*made);
    EXPECT_EQ(before.Cells, 82);
    EXPECT_EQ(before.PaperSize, 9);
    {
        qvxtest::ScriptedDialogs dialogs;
        FWindow->MenuItem(QStringLiteral("SaveMI"))->trigger();
    }
    OpenThroughTheMenu(file);
    auto *read = dynamic_cast<TqvxDMPPage *>(VyReport()->FindObject(before.Name));
    ASSERT_NE(read, nullptr) << before.Name.toStdString();
    const TSheet after = sheetOf(*read);
    EXPECT_EQ(after.Cells, before.Cells);
    EXPECT_EQ(after.PaperSize, before.PaperSize);
    EXPECT_EQ(double(after.PaperWidth), double(before.PaperWidth));
    EXPECT_EQ(double(after.PaperHeight), double(before.PaperHeight));
    EXPECT_EQ(double(after.Width), double(before.Width));
    EXPECT_EQ(double(after.Height), double(before.Height));
    EXPECT_EQ(after.FontName, before.FontName);
    EXPECT_EQ(after.FontSize, before.FontSize);
    EXPECT_EQ(after.FontName, QStringLiteral("Courier New"));
}

// Two templates that name each other as parent: A, opened, inherits B (B's own parent, A, is
// refused there). Saved elsewhere with Save As and previewed, the report is still that: its own
// objects stay its own and are written whole; opened again from there they stay whole too.
TEST_F(VyRealTest, PreviewKeepsWhatIsInherited)
{
    VY_NEEDS_DESIGNER();
    VY_NEEDS_ENGINE();
    Show();
    ASSERT_TRUE(QDir().mkpath(FFolder.Path(QStringLiteral("first"))));
    ASSERT_TRUE(QDir().mkpath(FFolder.Path(QStringLiteral("second"))));
    const QString parentFile = FFolder.Path(QStringLiteral("first/B.qv3"));
    const QString childFile = FFolder.Path(QStringLiteral("first/A.qv3"));
    const QByteArray parentBytes = TemplateFile(TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}}));
    ASSERT_TRUE(WriteFile(parentFile, parentBytes));
    {
        // A: B's objects and a page of its own, written as the designer writes a child.
        TqvxReport child(nullptr);
        child.SetFileName(childFile);
        child.SetParentReport(QStringLiteral("B.qv3"));
        ASSERT_NE(child.FindObject(QStringLiteral("Memo1")), nullptr);
        auto *page = NewComponent<TqvxReportPage>(&child);
        page->SetName(QStringLiteral("OwnPage"));
        page->SetDefaults();
        auto *band = NewComponent<TqvxReportTitle>(page);
        band->SetName(QStringLiteral("OwnTitle"));
        band->SetBounds(0, 20, 700, 40);
        auto *own = NewComponent<TqvxMemoView>(band);
        own->SetName(QStringLiteral("OwnMemo"));
        own->SetBounds(0, 0, 200, 20);
        own->SetText(QStringLiteral("Of the child"));
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        child.SaveToStream(&stream);
        ASSERT_TRUE(stream.data().contains("<TqvxMemoView Name=\"OwnMemo\""));
        ASSERT_TRUE(WriteFile(childFile, stream.data() + SectionOf(parentBytes)));
    }
    // And B names A: a loop.
    QByteArray looped = parentBytes;
    looped.insert(looped.indexOf("<TqvxReport ") + qsizetype(qstrlen("<TqvxReport ")), "ParentReport=\"A.qv3\" ");
    ASSERT_TRUE(WriteFile(parentFile, looped));

    // Each open says where the loop was cut; a save over the file so opened asks first.
    const auto openLooped = [this](const QString &File) {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({File});
        dialogs.Message(mrOk);
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    };
    const auto save = [this](bool OverTheFileOpened) {
        qvxtest::ScriptedDialogs dialogs;
        if (OverTheFileOpened)
            dialogs.Form([](QDialog &Form) {
                EXPECT_EQ(Form.objectName(), QStringLiteral("DropOnSaveForm"));
                return 1; // save all the same
            });
        FWindow->MenuItem(QStringLiteral("SaveMI"))->trigger();
    };
    openLooped(childFile);
    TqvxReport *report = VyReport();
    ASSERT_NE(report->ParentReportObject(), nullptr);
    const auto own = [report] {
        for (const char *name : {"OwnPage", "OwnTitle", "OwnMemo"}) {
            const TqvxComponent *object = report->FindObject(QLatin1String(name));
            if (!object || object->IsAncestor())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(own());
    EXPECT_EQ(report->ParentReportObject()->FindObject(QStringLiteral("OwnPage")), nullptr);

    const QString copy = FFolder.Path(QStringLiteral("second/A.qv3"));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(copy);
        FWindow->MenuItem(QStringLiteral("SaveasMI"))->trigger();
    }
    ASSERT_EQ(report->FileName(), copy);
    const auto written = [report] {
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        report->SaveToStream(&stream);
        return stream.data();
    };
    const QByteArray before = written();

    QTabBar *tabs = FWindow->PageControl1()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    ASSERT_EQ(FWindow->PageControl1()->currentIndex(), 1);
    EXPECT_GT(FWindow->qvxPreview1()->PageCount(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());

    EXPECT_TRUE(own()) << "the child's own object seems to come from a parent";
    EXPECT_EQ(report->ParentReportObject()->FindObject(QStringLiteral("OwnPage")), nullptr);
    EXPECT_EQ(written().toStdString(), before.toStdString());
    save(false);
    QByteArray saved = ReadFile(copy);
    EXPECT_TRUE(saved.contains("<TqvxReportPage Name=\"OwnPage\"")) << TemplateOf(saved).toStdString();
    EXPECT_TRUE(saved.contains("<TqvxMemoView Name=\"OwnMemo\"")) << TemplateOf(saved).toStdString();
    EXPECT_TRUE(saved.contains("Of the child"));

    // Opened from there the loop is cut at another place, so that the parent has an object of
    // that name too: the child's definition still stays in the child's file.
    openLooped(copy);
    ASSERT_TRUE(own());
    report->Designer()->SetModified(true);
    save(true);
    saved = ReadFile(copy);
    EXPECT_TRUE(saved.contains("<TqvxReportPage Name=\"OwnPage\"")) << TemplateOf(saved).toStdString();
    EXPECT_TRUE(saved.contains("<TqvxMemoView Name=\"OwnMemo\"")) << TemplateOf(saved).toStdString();
    EXPECT_TRUE(saved.contains("Of the child"));
}

} // namespace
