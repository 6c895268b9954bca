// The report data dialog in the program: the tables of a template's DataStruct are the data sets
// the author chooses from, and the choice is an undo point of the designer.
#include "DBJsonHelper.h"
#include "ScriptedDialogs.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "editors/qvxEditReportData.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// Gives the UserName of each item in the list's own order. An item whose DataSet() is null is
// skipped, so the result can be shorter than Count().
QStringList UserNames(const TqvxReportDataSets *List)
{
    QStringList names;
    for (int i = 0; i < List->Count(); ++i)
        if (TqvxDataSet *ds = List->GetItem(i)->DataSet())
            names << ds->UserName();
    return names;
}

TEST(VyReportData, TheDataStructTablesAreOfferedAndTheUncheckedOneLeavesTheReport)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    TCurrentFolder folder;
    auto window = std::make_unique<TFormDesigner>();
    window->show();
    {
        // The answer is queued before trigger(), because the menu command asks for its file while
        // trigger() is still running.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.OpenFiles({Sample("invoice.qv3")});
        window->MenuItem(QStringLiteral("OpenMI"))->trigger();
    }
    ASSERT_NE(window->CDSList(), nullptr);
    ASSERT_GT(window->CDSList()->Count(), 0);
    QStringList tables;
    for (int i = 0; i < window->CDSList()->Count(); ++i)
        tables << window->CDSList()->GetCDS(i)->TableName();
    // The dialog's list is later compared in order, so this sort also demands that it shows the
    // tables sorted without regard to case.
    tables.sort(Qt::CaseInsensitive);
    const QString dropped = tables.front();
    ASSERT_NE(VyReport()->Designer(), nullptr);
    // Cleared here so that the Modified() check at the end can only be met by something that
    // happens after loading.
    VyReport()->Designer()->SetModified(false);

    QStringList shown, checked;
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto *list = Form.findChild<QListWidget *>(QStringLiteral("DatasetsLB"));
            // EXPECT and a plain return, since ASSERT_NE returns no value and would not compile in
            // a lambda that returns int.
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(QDialog::Rejected);
            for (int i = 0; i < list->count(); ++i) {
                shown << list->item(i)->text();
                // Read before the item is unchecked below, so the dropped table still counts as
                // checked on opening.
                if (list->item(i)->checkState() == Qt::Checked)
                    checked << list->item(i)->text();
                if (list->item(i)->text() == dropped)
                    list->item(i)->setCheckState(Qt::Unchecked);
            }
            return int(QDialog::Accepted);
        });
        window->MenuItem(QStringLiteral("DataMI"))->trigger();
    }
    EXPECT_EQ(shown, tables) << "each table as the data set \"ds\" + its name, under the table's name";
    EXPECT_EQ(checked, tables) << "the program binds every table to the report";
    QStringList expected = tables;
    // With tables A, B and C, A is dropped and B and C must remain in the report.
    expected.removeAll(dropped);
    QStringList used = UserNames(VyReport()->DataSets());
    // Sorted like the table names, so the order in which the report holds its data sets does not
    // matter.
    used.sort(Qt::CaseInsensitive);
    EXPECT_EQ(used, expected);
    EXPECT_EQ(UserNames(VyReport()->EnabledDataSets()).size(), tables.size()) << "the others stay available";
    EXPECT_TRUE(VyReport()->Designer()->Modified());
    window.reset();
}

} // namespace
