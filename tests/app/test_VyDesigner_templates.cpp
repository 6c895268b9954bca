// Every template the tests keep, opened in the application's window as the author opens one
// (the menu, the file dialog, the notice of a missing DataStruct answered): the window lives,
// the designer shows a tab for each page, and an object that stands under the report outside
// any page gets no tab but stays in the template, so that Save writes it back.
#include "VyDesigner.h"
#include "VyTestSupport.h"
#include "WalkDialogs.h"

#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// The templates under the tests' data and the samples, sorted.
QStringList TemplatesOfTheTests()
{
    QStringList files;
    for (const char *root : {QVX_TEST_DATA_DIR, QVX_TEST_DATA_DIR "/../../resources/samples"}) {
        QDirIterator it(QString::fromUtf8(root), {QStringLiteral("*.qv3")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QFileInfo(it.next()).absoluteFilePath();
    }
    files.sort();
    return files;
}

QByteArray Saved()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VyReport()->SaveToStream(&buffer);
    return buffer.data();
}

TEST(VyTemplatesTest, ObjectOutsideAnyPageOpens)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    TCurrentFolder folder;
    // The smallest such template, without a DataStruct section.
    const QString outside = folder.Path(QStringLiteral("outside.qv3"));
    ASSERT_TRUE(WriteFile(outside, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
                                   "<TqvxReport><TqvxReportPage Name=\"Page1\"/><TqvxShapeView Name=\"S1\" Left=\"10\" "
                                   "Top=\"20\" Width=\"30\" Height=\"40\"/></TqvxReport>\n"));
    QStringList files = TemplatesOfTheTests();
    ASSERT_GT(files.size(), 40);
    files.prepend(outside);

    auto dialogs = std::make_unique<TWalkDialogs>();
    TWalkDialogs *answers = dialogs.get();
    std::unique_ptr<TUIService> scripted = SetUIService(std::move(dialogs));
    {
        TFormDesigner window;
        window.resize(1200, 800);
        window.show();
        auto *designer = dynamic_cast<TqvxDesignerForm *>(VyReport()->Designer());
        ASSERT_TRUE(designer);
        int outsideObjects = 0;
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            answers->OpenFile = file;
            // Opening builds the report into the preview tab; some data sets never end (one
            // without a rule of its own): the test ends each build after a few pages.
            VyReport()->OnProgress = [](TqvxReport *Report, TqvxProgressType, int Progress) {
                if (Progress > 20)
                    Report->SetTerminated(true);
            };
            window.MenuItem(QStringLiteral("OpenMI"))->trigger();
            QApplication::processEvents();
            ASSERT_TRUE(window.isVisible());
            ASSERT_EQ(VyReport()->Designer(), designer);
            if (VyReport()->FileName() != file)
                continue; // refused with a message: the template before it stays
            QStringList pages;
            QStringList others;
            for (TqvxComponent *child : VyReport()->Objects())
                (child->AsPage() ? pages : others) << child->Name();
            QTabBar *tabs = designer->Tabs();
            ASSERT_EQ(tabs->count(), pages.size() + 1);
            // Every tab shows its page.
            for (int i = 0; i < tabs->count(); ++i) {
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
                ASSERT_EQ(designer->Page() ? designer->Page()->Name() : QString(), i == 0 ? QString() : pages[i - 1]);
            }
            const QByteArray saved = Saved();
            for (const QString &name : others) {
                ++outsideObjects;
                EXPECT_TRUE(saved.contains("Name=\"" + name.toUtf8() + "\"")) << name.toStdString() << " was lost";
            }
        }
        // The walk met such objects, not only the first file's.
        EXPECT_GT(outsideObjects, 5);
    }
    SetUIService(std::move(scripted));
}

} // namespace
