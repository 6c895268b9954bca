// The window's preview tab takes the preview control's keys: with Ctrl, P prints, S saves the
// prepared report, F finds and O loads a prepared report, wherever the focus is on the tab; the
// design tab keeps the designer's commands on the same keys.
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "FakePrinterBackend.h"
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"
#include "qvxPrinter.h"

#include <QAction>
#include <QBuffer>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace vytest;

class VyPreviewTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass() || !EngineClass())
            GTEST_SKIP() << "the designer or the engine is not registered yet";
        auto backend = std::make_unique<TFakePrinterBackend>();
        backend->AddPrinter(QStringLiteral("Laser"));
        ResetGlobalPrinters(std::move(backend));
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({Sample("invoice.qv3")});
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    void TearDown() override
    {
        FWindow.reset();
        ResetGlobalPrinters(nullptr);
    }

    TCurrentFolder FFolder;
    std::unique_ptr<TFormDesigner> FWindow;
};

// What a key is to ask, and how the test answers it.
struct TKeyCase
{
    const char *Name;
    Qt::Key Key;
    TUICallKind Kind;
    // The call asked is the preview control's.
    std::function<bool(const TUICall &)> IsPreviews;
};

bool AsksForAPreparedReport(const TUICall &Call, bool Save)
{
    return Call.FileDialog.Save == Save && Call.FileDialog.Filter.contains(QLatin1String("*.qp3"));
}

} // namespace

TEST_F(VyPreviewTabTest, PreviewTabKeys)
{
    const TKeyCase keys[] = {
        {"Ctrl+P prints", Qt::Key_P, TUICallKind::Form,
         [](const TUICall &C) { return C.FormName == QLatin1String("qvxPrintDialog"); }},
        {"Ctrl+S saves the prepared report", Qt::Key_S, TUICallKind::FileDialog,
         [](const TUICall &C) { return AsksForAPreparedReport(C, true); }},
        {"Ctrl+F finds", Qt::Key_F, TUICallKind::Form,
         [](const TUICall &C) { return C.FormName == QLatin1String("qvxSearchDialog"); }},
        {"Ctrl+O loads a prepared report", Qt::Key_O, TUICallKind::FileDialog,
         [](const TUICall &C) { return AsksForAPreparedReport(C, false); }},
    };
    FWindow->PageControl1()->setCurrentIndex(1);
    TqvxPreview *preview = FWindow->qvxPreview1();
    ASSERT_GT(preview->PageCount(), 0);
    const std::pair<const char *, QWidget *> focuses[] = {
        {"the pages", preview->Workspace()->viewport()},
        {"the window's tabs", FWindow->PageControl1()->tabBar()},
    };
    for (const auto &[where, focus] : focuses) {
        for (const TKeyCase &k : keys) {
            SCOPED_TRACE(testing::Message() << k.Name << ", focus on " << where);
            focus->setFocus();
            qvxtest::ScriptedDialogs dialogs;
            if (k.Kind == TUICallKind::Form)
                dialogs.Form([](QDialog &) { return int(QDialog::Rejected); });
            else
                dialogs.CancelFileDialog();
            QTest::keyClick(focus, k.Key, Qt::ControlModifier);
            ASSERT_EQ(dialogs.Calls().size(), 1);
            EXPECT_TRUE(k.IsPreviews(dialogs.Calls().at(0))) << "the key went to the designer's command";
            EXPECT_EQ(VyReport()->PreviewForm(), nullptr) << "the designer's preview window opened";
            EXPECT_EQ(FWindow->PageControl1()->currentIndex(), 1);
        }
    }

    // The design tab keeps the designer's keys: Ctrl+O opens a template.
    FWindow->PageControl1()->setCurrentIndex(0);
    FWindow->PageControl1()->tabBar()->setFocus();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.CancelFileDialog();
    QTest::keyClick(FWindow->PageControl1()->tabBar(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_FALSE(AsksForAPreparedReport(dialogs.Calls().at(0), false));
    EXPECT_TRUE(dialogs.Calls().at(0).FileDialog.Filter.contains(QLatin1String("qv3")));
}

// A click on a drill-down group in the tab rebuilds the report, and the run writes on the
// objects it runs (the group's drill name, whatever the script sets): the tab shows the
// designer's own template, which is read back after the rebuild as after the first build.
TEST_F(VyPreviewTabTest, RebuildLeavesTheTemplate)
{
    QByteArray drill = ReadFile(Sample("grouped_list.qv3"));
    ASSERT_TRUE(drill.contains("<TqvxGroupHeader Name=\"GroupHeader1\""));
    drill.replace("<TqvxGroupHeader Name=\"GroupHeader1\"", "<TqvxGroupHeader Name=\"GroupHeader1\" DrillDown=\"True\"");
    const QString file = FFolder.Path(QStringLiteral("drill.qv3"));
    ASSERT_TRUE(WriteFile(file, drill));
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({file});
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    ASSERT_EQ(VyReport()->FileName(), file);
    const auto templateText = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VyReport()->SaveToStream(&buffer);
        return buffer.data();
    };
    FWindow->PageControl1()->setCurrentIndex(1);
    TqvxPreview *preview = FWindow->qvxPreview1();
    ASSERT_GT(preview->PageCount(), 0);
    const QByteArray before = templateText();
    ASSERT_FALSE(VyReport()->Designer()->Modified());

    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        preview->RefreshReport();
        ASSERT_GT(preview->PageCount(), 0);
        EXPECT_EQ(templateText().toStdString(), before.toStdString()) << "after rebuild " << rebuild + 1;
        EXPECT_FALSE(VyReport()->Designer()->Modified());
    }
    // The designer shows the objects read back, not the ones the rebuild ran on.
    FWindow->PageControl1()->setCurrentIndex(0);
    TqvxCustomDesigner *designer = VyReport()->Designer();
    ASSERT_NE(designer->Page(), nullptr);
    EXPECT_EQ(designer->Page()->Report(), VyReport());
    auto *header = dynamic_cast<TqvxGroupHeader *>(VyReport()->FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->DrillName().isEmpty());
}
