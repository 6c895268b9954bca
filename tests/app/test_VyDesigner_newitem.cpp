// File > New... in the application: a template chosen there opens as File > Open opens it, with
// its DataStruct and data sets; the standard wizard builds a report over the opened template's
// data that previews, saves with that DataStruct and opens again. Whatever new report File > New...
// or File > New report makes has no file: the title stops naming the template opened before and
// Save asks for a name.
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "DBJsonHelper.h"
#include "Variant.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPreviewPages.h"
#include "qvxVariables.h"
#include "window/qvxDesgn.h"
#include "window/qvxNewItem.h"
#include "wizards/qvxStdWizardForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace {

using namespace vytest;

// Each test drives a real designer window through its menu items, with the answers to the dialogs
// scripted beforehand, and then checks the report, the window title and the bytes of the saved
// files. SetUp shows the window and finds the report's designer; NewItem, Open and SaveAs are the
// steps the tests are put together from. Files written by a test go into FFolder, which is also
// where the templates page looks, so what a test puts there decides what that page offers.
class VyNewItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        FWindow = std::make_unique<TFormDesigner>();
        FWindow->resize(1200, 800);
        FWindow->show();
        // A borrowed pointer, taken once the window exists and of no use after TearDown. When the
        // cast gives null, the assertion keeps the test body from running.
        Designer = dynamic_cast<TqvxDesignerForm *>(VyReport()->Designer());
        ASSERT_TRUE(Designer);
        // The file "x" need not exist: absolutePath() drops the last part of the path and leaves
        // the folder itself.
        Designer->TemplatePath = QFileInfo(FFolder.Path(QStringLiteral("x"))).absolutePath();
    }
    // This runs after a skipped SetUp too; FWindow is empty then and reset() does nothing.
    // Otherwise the window goes while FFolder still exists.
    void TearDown() override { FWindow.reset(); }

    // File > New... with Play choosing on the dialog; Then answers what comes after it.
    void NewItem(const std::function<int(TqvxNewItemForm &)> &Play, const std::function<void(qvxtest::ScriptedDialogs &)> &Then = {})
    {
        // The answers have to be queued before the trigger, in the order the dialogs will appear.
        // The queue and the references to Play end with this method, so the dialogs must have run
        // by the time trigger() returns.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) { return Play(dynamic_cast<TqvxNewItemForm &>(Form)); });
        if (Then)
            Then(dialogs);
        FWindow->MenuItem(QStringLiteral("NewMI"))->trigger();
    }
    void Open(const QString &File)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({File});
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    void SaveAs(const QString &File)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.SaveFile(File);
        FWindow->MenuItem(QStringLiteral("SaveasMI"))->trigger();
    }

    TCurrentFolder FFolder;
    std::unique_ptr<TFormDesigner> FWindow;
    TqvxDesignerForm *Designer = nullptr;
};

TEST_F(VyNewItemTest, ATemplateComesWithItsDataStruct)
{
    const QByteArray invoice = ReadFile(Sample("invoice.qv3"));
    // The one template in the folder, which is why row 0 of the list is enough to choose it below.
    ASSERT_TRUE(WriteFile(FFolder.Path(QStringLiteral("invoice.qv3")), invoice));
    NewItem([](TqvxNewItemForm &Form) {
        Form.Pages->setCurrentWidget(Form.TemplateTab);
        Form.TemplateLV->setCurrentRow(0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Designer->Report()->FindObject(QStringLiteral("LineMemo1")) != nullptr, true);
    // The template is the source of the report, not its file, so the report must not take over its
    // name.
    EXPECT_TRUE(VyReport()->FileName().isEmpty());
    ASSERT_NE(FWindow->CDSList(), nullptr);
    EXPECT_FALSE(FWindow->DataStruct().isEmpty());
    // Saved under a new name, the template and its section are the sample's.
    const QString copy = FFolder.Path(QStringLiteral("copy.qv3"));
    SaveAs(copy);
    const QByteArray saved = ReadFile(copy);
    // Compared inside EXPECT_TRUE, so a failure does not print the whole section; the templates
    // below are compared as strings, so a failure there shows the text. What WithoutLastChange
    // takes out is the one difference allowed.
    EXPECT_TRUE(SectionOf(saved) == SectionOf(invoice));
    EXPECT_EQ(WithoutLastChange(TemplateOf(saved)).toStdString(), WithoutLastChange(TemplateOf(invoice)).toStdString());
}

TEST_F(VyNewItemTest, TheWizardBuildsAGroupedReportOverTheOpenedData)
{
    // The preview further down has to build pages, which needs an engine as well as the designer.
    if (!EngineClass())
        GTEST_SKIP() << "no report engine is registered";
    // Opened first, because the wizard offers the data sets of the template that is open.
    Open(Sample("invoice.qv3"));
    NewItem(
        [](TqvxNewItemForm &Form) {
            // Row 0 has to be the standard wizard: the next scripted dialog is cast by reference
            // to its form, and the cast throws on any other.
            Form.ItemsLV->setCurrentRow(0);
            return int(QDialog::Accepted);
        },
        [](qvxtest::ScriptedDialogs &Dialogs) {
            Dialogs.Form([](QDialog &Dialog) {
                auto &form = dynamic_cast<TqvxStdWizardForm &>(Dialog);
                form.DatasetsCB->setCurrentIndex(form.DatasetsCB->findText(QStringLiteral("Lines")));
                // Called directly, so that the test does not depend on which signal of the box
                // leads to the handler. The field lists used next belong to the data set chosen
                // here.
                form.DatasetsCBChange();
                for (const char *field : {"Item", "Amount"}) {
                    // Each pass leaves one field selected, so Item and Amount are added one by
                    // one, in that order.
                    form.FieldsLB->clearSelection();
                    form.FieldsLB->findItems(QLatin1String(field), Qt::MatchExactly).front()->setSelected(true);
                    form.AddFieldB->click();
                }
                // The first available field is Item, so the group's condition is expected to be
                // Lines."Item": the data set, a dot and the field in quotes.
                form.AvailableFieldsLB->setCurrentRow(0);
                form.AddGroupB->click();
                form.FinishB->click();
                // The click on Finish has already set the form's result, and the script hands that
                // on as the dialog's answer.
                return form.result();
            });
        });
    TqvxReport *report = VyReport();
    auto *group = dynamic_cast<TqvxGroupHeader *>(report->FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Condition(), QStringLiteral("Lines.\"Item\""));
    EXPECT_TRUE(Designer->Modified());

    // Tab 1 is the preview and switching to it builds the pages; tab 0, the design, is brought
    // back before saving.
    FWindow->PageControl1()->setCurrentIndex(1);
    ASSERT_GT(report->PreviewPages()->Count(), 0);
    QStringList texts;
    for (TqvxComponent *c : report->PreviewPages()->GetPage(0)->AllObjects())
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
            texts << memo->Text();
    // A group header with each item, its amount below it.
    for (const char *item : {"打印机", "墨盒", "打印纸"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(item))) << item;
    // indexOf gives -1 for a missing text, which would pass here as the smaller number; the loop
    // above has already checked that both are there.
    EXPECT_LT(texts.indexOf(QStringLiteral("打印机")), texts.indexOf(QStringLiteral("墨盒")));
    FWindow->PageControl1()->setCurrentIndex(0);

    const QString file = FFolder.Path(QStringLiteral("grouped.qv3"));
    SaveAs(file);
    // The report is new, but the section saved with it must still be the one of the template
    // opened before the wizard ran.
    EXPECT_TRUE(SectionOf(ReadFile(file)) == SectionOf(ReadFile(Sample("invoice.qv3"))));
    Open(file);
    // Looked up again, since the earlier pointer belongs to the report as it was before the file
    // was opened.
    group = dynamic_cast<TqvxGroupHeader *>(VyReport()->FindObject(QStringLiteral("GroupHeader1")));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Condition(), QStringLiteral("Lines.\"Item\""));
    ASSERT_EQ(VyReport()->DataSets()->Count(), 1);
    EXPECT_EQ(VyReport()->DataSets()->GetItem(0)->DataSet()->UserName(), QStringLiteral("Lines"));
}

TEST_F(VyNewItemTest, ANewReportHasNoFileUntilSaved)
{
    const QString program = QString::fromUtf8("青梧云报表设计器");
    const QByteArray invoice = ReadFile(Sample("invoice.qv3"));
    // Made absolute because the title and FileName() are compared with the full path.
    const QString opened = QFileInfo(FFolder.Path(QStringLiteral("opened.qv3"))).absoluteFilePath();
    ASSERT_TRUE(WriteFile(opened, invoice));
    ASSERT_TRUE(WriteFile(FFolder.Path(QStringLiteral("template.qv3")), invoice));

    // Chooses a wizard by class name, so the order of the list does not matter. Form answers the
    // dialog the wizard itself opens; left empty, as for the empty report wizard, no second answer
    // is queued.
    const auto wizard = [this](const char *ClassName, std::function<int(QDialog &)> Form = {}) {
        NewItem(
            [ClassName](TqvxNewItemForm &Dialog) {
                for (int row = 0; row < Dialog.ItemsLV->count(); ++row) {
                    // A row keeps its wizard's index in the registry as user data, so the row
                    // number itself is not used for the lookup.
                    const TqvxWizardItem *item = WizardRegistry().GetWizardItem(Dialog.ItemsLV->item(row)->data(Qt::UserRole).toInt());
                    if (item->ClassRef->ClassName == QLatin1String(ClassName))
                        Dialog.ItemsLV->setCurrentRow(row);
                }
                EXPECT_NE(Dialog.ItemsLV->currentItem(), nullptr) << ClassName;
                return int(QDialog::Accepted);
            },
            [&Form](qvxtest::ScriptedDialogs &Dialogs) {
                if (Form)
                    Dialogs.Form(Form);
            });
    };
    // The folder holds opened.qv3 as well as template.qv3, so the template is found by name and
    // not by row. The check box is set either way, whatever state the dialog starts it in.
    const auto copyOfTemplate = [this](bool Inherit) {
        NewItem([Inherit](TqvxNewItemForm &Dialog) {
            Dialog.Pages->setCurrentWidget(Dialog.TemplateTab);
            const QList<QListWidgetItem *> items = Dialog.TemplateLV->findItems(QStringLiteral("template.qv3"), Qt::MatchExactly);
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
            // returning int cannot do. The check for an empty list below then guards front().
            EXPECT_EQ(items.size(), 1);
            if (!items.isEmpty())
                Dialog.TemplateLV->setCurrentItem(items.front());
            Dialog.InheritCB->setChecked(Inherit);
            return int(QDialog::Accepted);
        });
    };
    const auto newReport = [this] { FWindow->MenuItem(QStringLiteral("NewReportMI"))->trigger(); };

    struct TCase
    {
        const char *Name;
        std::function<void()> Make;
    };
    const TCase cases[] = {
        {"empty report wizard", [&] { wizard("TqvxStdEmptyWizard"); }},
        {"standard wizard",
         [&] {
             wizard("TqvxStdWizard", [](QDialog &Dialog) {
                 auto &form = dynamic_cast<TqvxStdWizardForm &>(Dialog);
                 form.FinishB->click();
                 return form.result();
             });
         }},
        {"copy of a template", [&] { copyOfTemplate(false); }},
        {"report inheriting a template", [&] { copyOfTemplate(true); }},
        // The designer's own title does not change here: it named no file before either.
        {"copy of a template into a new report",
         [&] {
             newReport();
             copyOfTemplate(false);
         }},
        {"New report", [&] { newReport(); }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TCase &c = cases[i];
        SCOPED_TRACE(c.Name);
        Open(opened);
        // Fatal, because the later check that the title has lost the file name proves nothing
        // unless the name was there first.
        ASSERT_EQ(FWindow->windowTitle(), program + QLatin1Char('-') + opened);
        c.Make();
        QCoreApplication::processEvents();
        EXPECT_TRUE(VyReport()->FileName().isEmpty());
        EXPECT_EQ(FWindow->windowTitle(), program);

        // After an edit (Save is offered for modified reports only), Save asks for a name and
        // leaves the template opened before as it was.
        Designer->SetModified(true);
        // A file of its own for each case: the first case, i = 0, saves to new0.qv3 and the sixth
        // to new5.qv3. One name for all would let a file left by an earlier case satisfy the check
        // that it exists.
        const QString saved = QFileInfo(FFolder.Path(QStringLiteral("new%1.qv3").arg(i))).absoluteFilePath();
        {
            qvxtest::ScriptedDialogs dialogs;
            dialogs.SaveFile(saved);
            FWindow->MenuItem(QStringLiteral("SaveMI"))->trigger();
        }
        EXPECT_TRUE(ReadFile(opened) == invoice);
        EXPECT_TRUE(QFileInfo::exists(saved));
        EXPECT_EQ(VyReport()->FileName(), saved);
        EXPECT_EQ(FWindow->windowTitle(), program + QLatin1Char('-') + saved);
        // An unmodified report also matters to the next pass, whose Open has an answer scripted
        // for the file name and nothing else.
        EXPECT_FALSE(Designer->Modified());
    }
}

} // namespace

namespace {

// File > New... on the templates page with "Inherit the report": the new report holds the
// parent's pages, objects and variables as inherited ones and names its parent; saved and opened
// again it is the same report, with no error on the way.
TEST_F(VyNewItemTest, AReportInheritingATemplateHoldsTheParentAndOpensAgain)
{
    const QByteArray invoice = ReadFile(Sample("invoice.qv3"));
    TqvxReport parent(nullptr);
    // The parent is built directly on the stack, apart from the program's own report, so this step
    // is called by hand before anything is loaded.
    parent.AfterConstruction();
    {
        // QBuffer takes a pointer to non-const bytes. Opened for reading only, it leaves invoice
        // unchanged, and its section is used again below.
        QBuffer source(const_cast<QByteArray *>(&invoice));
        source.open(QIODevice::ReadOnly);
        parent.LoadFromStream(&source);
    }
    ASSERT_TRUE(parent.Errors().isEmpty());
    // A category is an entry in the same list as the variables. Its name is set with a leading
    // space, while AddVariable is given the category without it.
    TqvxVariable *category = parent.Variables()->Add();
    category->SetName(QStringLiteral(" Totals"));
    parent.Variables()->AddVariable(QStringLiteral("Totals"), QStringLiteral("Net"), Variant(QStringLiteral("1 + 1")));
    QBuffer written;
    written.open(QIODevice::ReadWrite);
    parent.SaveToStream(&written, true, false);
    const QString base = QFileInfo(FFolder.Path(QStringLiteral("base.qv3"))).absoluteFilePath();
    // The stream holds the template alone; the sample's section is put after it to make a whole
    // file. This is the only file in the folder, so row 0 below is the parent.
    ASSERT_TRUE(WriteFile(base, written.data() + SectionOf(invoice)));

    NewItem([](TqvxNewItemForm &Dialog) {
        Dialog.Pages->setCurrentWidget(Dialog.TemplateTab);
        Dialog.TemplateLV->setCurrentRow(0);
        Dialog.InheritCB->setChecked(true);
        return int(QDialog::Accepted);
    });
    QCoreApplication::processEvents();
    // This pointer is used again after the child is opened, so the test relies on the program
    // loading a file into the same report object.
    TqvxReport *report = VyReport();
    EXPECT_FALSE(report->ParentReport().isEmpty());
    EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(QLatin1Char('\n')).toStdString();
    // Run on the new report and again on the reopened one, finding the objects by name each time.
    // The page count is compared with the parent in memory, so a page added by inheriting would
    // fail. A fatal assertion in here leaves this lambda only, and the test goes on.
    const auto holdsTheParent = [&](const char *When) {
        SCOPED_TRACE(When);
        TqvxComponent *memo = report->FindObject(QStringLiteral("LineMemo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_TRUE(memo->IsAncestor());
        EXPECT_NE(report->FindObject(QStringLiteral("MasterData1")), nullptr);
        EXPECT_EQ(report->PagesCount(), parent.PagesCount());
        const int net = report->Variables()->IndexOf(QStringLiteral("Net"));
        ASSERT_GE(net, 0);
        EXPECT_TRUE(report->Variables()->Items(net)->IsInherited);
    };
    holdsTheParent("new");

    const QString child = QFileInfo(FFolder.Path(QStringLiteral("child.qv3"))).absoluteFilePath();
    SaveAs(child);
    // The saved file has to name its parent; a plain copy of the parent's objects would not.
    EXPECT_TRUE(ReadFile(child).contains("ParentReport="));
    Open(child);
    QCoreApplication::processEvents();
    EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(QLatin1Char('\n')).toStdString();
    holdsTheParent("opened again");
}

} // namespace
