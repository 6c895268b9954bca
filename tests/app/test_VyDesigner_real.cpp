// The window with the real designer and engine, as the user drives it: menu items that run the
// designer's commands, which call the window's open and save handlers. Each test skips while the
// designer or the engine it needs is not registered, and runs by itself once they are.
#include "PreviewRun.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VySamples.h"
#include "VyTestSupport.h"

#include "qvxClass_report.h"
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

} // namespace
