// The data band and group editors as a double-click opens them: OK binds the band or sets what
// the group breaks on as one undo point, Cancel writes nothing.
#include "editors/test_qvxEditDialogs_fixture.h"

#include "qvxClass_datasets.h"
#include "editors/qvxEditDataBand.h"
#include "editors/qvxEditGroup.h"
#include "controls/qvxCtrls_comboedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using qvxtest::ScriptedDialogs;

// Drives the data band and group editor forms with two data sets, Orders and Customers, added to
// the report. The table tests put the band or group into a known state, queue a script for the
// form, and let Designer->EditFirstSelected() open it. They then compare the undo count and the
// object's properties with the case's expectations. The state has to be set and the answer queued
// before the edit starts, since the script runs while the form is open. The two short tests build
// a form directly on the object and read its widgets or result.
class BandEditorsTest : public EditDialogsTest
{
protected:
    void SetUp() override
    {
        // Runs first, because AddDataSet works on Report.
        EditDialogsTest::SetUp();
        // Listed out of order: the data band editor sorts by name.
        Orders = AddDataSet("Orders", {"Amount", "Date"});
        Customers = AddDataSet("Customers", {"Company", "City"});
    }
    // Gives the data set two names: "Orders" becomes the component name OrdersData and the user
    // name Orders. The editors list the user name, conditions such as Orders."Date" are written
    // with it, and GetDataset is called with it below.
    TqvxUserDataSet *AddDataSet(const char *Name, std::initializer_list<const char *> Fields)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(Report.get());
        ds->SetName(QLatin1String(Name) + QStringLiteral("Data"));
        ds->SetUserName(QLatin1String(Name));
        for (const char *field : Fields)
            ds->Fields()->Add(QLatin1String(field));
        Report->DataSets()->Add(ds);
        return ds;
    }
    TqvxUserDataSet *Orders = nullptr;
    TqvxUserDataSet *Customers = nullptr;
};

TEST_F(BandEditorsTest, TheDataBandEditorBindsTheBandToADataSetOrARecordCount)
{
    // One scripted visit to the editor. Play changes the widgets, Ok tells whether the form is
    // accepted, and the remaining members are what the band must hold afterwards.
    struct Case
    {
        const char *Name;
        std::function<void(TqvxDataBandEditorForm &)> Play;
        bool Ok;
        const char *DataSet; // expected user name, nullptr for none
        int RowCount;
        const char *Filter;
    };
    const Case cases[] = {
        {"a data set chosen after typing a count resets the count",
         [](TqvxDataBandEditorForm &F) {
             // The form opens with 3, so 12 stands for a freshly typed count; the 0 checked below
             // can then only come from the click on the data set.
             F.RecordsUD->setValue(12);
             // Qt emits itemClicked for a mouse click but not for setCurrentRow, so the script
             // emits the signal itself and sets the row separately. Row 1 is Customers, after the
             // not-assigned entry.
             Q_EMIT F.DatasetsLB->itemClicked(F.DatasetsLB->item(1));
             F.DatasetsLB->setCurrentRow(1);
             EXPECT_EQ(F.RecordsUD->value(), 0);
             F.FilterE->setText(QStringLiteral("<Customers.\"City\"> = 'Oslo'"));
         },
         true, "Customers", 0, "<Customers.\"City\"> = 'Oslo'"},
        {"the not-assigned entry unbinds and keeps the typed count",
         [](TqvxDataBandEditorForm &F) {
             // Row 0 is the not-assigned entry. The count is typed after the click, so 5 is the
             // value the form holds when OK is pressed.
             F.DatasetsLB->setCurrentRow(0);
             Q_EMIT F.DatasetsLB->itemClicked(F.DatasetsLB->item(0));
             F.RecordsUD->setValue(5);
         },
         true, nullptr, 5, "old filter"},
        {"cancel", [](TqvxDataBandEditorForm &F) {
             // Data set, count and filter are all changed, so a write on Cancel would show in at
             // least one of the comparisons with Orders, 3 and "old filter".
             F.DatasetsLB->setCurrentRow(1);
             F.RecordsUD->setValue(9);
             F.FilterE->setText(QStringLiteral("x"));
         },
         false, "Orders", 3, "old filter"},
    };
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 100, 700, 20);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Fetched by name in each pass, so no pointer is carried over from before Open() or from
        // an earlier case. The checks after the edit read through this same pointer, so they also
        // need the editor to change the band in place.
        band = static_cast<TqvxMasterData *>(Report->FindObject(QStringLiteral("MasterData1")));
        // Undoes what the previous case left behind; the first one, for example, ends bound to
        // Customers with another filter.
        band->SetDataSet(Orders);
        band->SetRowCount(3);
        band->SetFilter(QStringLiteral("old filter"));
        ScriptedDialogs dialogs;
        Answer<TqvxDataBandEditorForm>(dialogs, [&](TqvxDataBandEditorForm &F) {
            EXPECT_EQ(F.windowTitle(), GlobalResources().Get(QStringLiteral("3100")));
            QStringList entries;
            for (int i = 0; i < F.DatasetsLB->count(); ++i)
                entries << F.DatasetsLB->item(i)->text();
            EXPECT_EQ(entries, (QStringList{GlobalResources().Get(QStringLiteral("dbNotAssigned")), QStringLiteral("Customers"),
                                            QStringLiteral("Orders")}));
            // The band is bound to Orders, which sorts after Customers and so sits in row 2.
            EXPECT_EQ(F.DatasetsLB->currentRow(), 2);
            EXPECT_EQ(F.RecordsUD->value(), 3);
            EXPECT_EQ(F.FilterE->text(), QStringLiteral("old filter"));
            c.Play(F);
            // PressOk goes through the form's own button and its handler, while Cancel is simply
            // the returned Rejected.
            return c.Ok ? PressOk(F, F.OkB) : int(QDialog::Rejected);
        });
        // Read after the direct setters, so only the edit itself can move the count.
        const int before = UndoCount();
        Select({band});
        Designer->EditFirstSelected();
        EXPECT_EQ(UndoCount(), before + (c.Ok ? 1 : 0));
        // A null DataSet in the case means the band must end unbound; otherwise the user name is
        // resolved through the report and the pointers are compared.
        EXPECT_EQ(band->DataSet(), c.DataSet ? Report->GetDataset(QLatin1String(c.DataSet)) : nullptr);
        EXPECT_EQ(band->RowCount(), c.RowCount);
        EXPECT_EQ(band->Filter(), QLatin1String(c.Filter));
    }
}

TEST_F(BandEditorsTest, ADoubleClickOnADataSetClosesTheDataBandEditorWithOk)
{
    // The form is never executed, and a new QDialog has the result 0, which is Rejected. Accepted
    // can therefore only come from the double-click signal.
    TqvxDataBandEditorForm form(Add<TqvxMasterData>(Page, QStringLiteral("MasterData1")), nullptr);
    form.DatasetsLB->setCurrentRow(2);
    Q_EMIT form.DatasetsLB->itemDoubleClicked(form.DatasetsLB->item(2));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(BandEditorsTest, TheGroupEditorSetsWhatTheGroupBreaksOn)
{
    struct Case
    {
        const char *Name;
        const char *Condition; // before
        const char *Outline;   // before
        std::function<void(TqvxGroupEditorForm &)> Play;
        bool Ok;
        const char *NewCondition;
        const char *NewOutline;
    };
    const Case cases[] = {
        {"a data field opens on the field and shows in the outline", "Orders.\"Date\"", "", [](TqvxGroupEditorForm &F) {
             // Orders."Date" is taken apart into the data set Orders and the field Date, each
             // preselected in its own box.
             EXPECT_TRUE(F.DataFieldRB->isChecked());
             EXPECT_EQ(F.DataSetCB->currentText(), QStringLiteral("Orders"));
             EXPECT_EQ(F.DataFieldCB->count(), 2);
             EXPECT_EQ(F.DataFieldCB->currentText(), QStringLiteral("Date"));
             EXPECT_FALSE(F.ExpressionE->isEnabled());
             F.DataSetCB->setCurrentText(QStringLiteral("Customers"));
             // Company was added before City, so finding it at index 0 also shows that the fields
             // keep their order and are not sorted by name.
             EXPECT_EQ(F.DataFieldCB->itemText(0), QStringLiteral("Company")) << "the fields follow the data set";
             F.DataFieldCB->setCurrentText(QStringLiteral("Company"));
             // Checking the outline box writes the new condition into the outline text, which was
             // empty before.
             F.OutlineCB->setChecked(true);
             F.KeepGroupTogetherCB->setChecked(true);
             F.ResetCB->setChecked(true);
         },
         true, "Customers.\"Company\"", "Customers.\"Company\""},
        {"an expression opens on the expression; the outline expression is overwritten", "Year(<Orders.\"Date\">)",
         "'Year ' + Str(1)",
         [](TqvxGroupEditorForm &F) {
             EXPECT_TRUE(F.ExpressionRB->isChecked());
             EXPECT_TRUE(F.ExpressionE->isEnabled());
             EXPECT_FALSE(F.DataSetCB->isEnabled());
             EXPECT_EQ(F.ExpressionE->text(), QStringLiteral("Year(<Orders.\"Date\">)"));
             // The box starts checked because the group has an outline text. It stays checked, so
             // OK replaces 'Year ' + Str(1) with the condition.
             EXPECT_TRUE(F.OutlineCB->isChecked());
             F.StartNewPageCB->setChecked(true);
             F.DrillCB->setChecked(true);
         },
         true, "Year(<Orders.\"Date\">)", "Year(<Orders.\"Date\">)"},
        {"the data field option with nothing chosen", "Year(<Orders.\"Date\">)", "", [](TqvxGroupEditorForm &F) {
             F.DataFieldRB->setChecked(true);
             // With neither a data set nor a field, the condition still gets its dot and quotes,
             // giving ."" as the expected text.
             F.DataSetCB->setCurrentIndex(-1);
             F.DataFieldCB->setCurrentText(QString());
         },
         true, ".\"\"", ""},
        {"cancel", "Orders.\"Date\"", "x", [](TqvxGroupEditorForm &F) {
             F.ExpressionRB->setChecked(true);
             F.ExpressionE->setText(QStringLiteral("1"));
             F.OutlineCB->setChecked(false);
         },
         false, "Orders.\"Date\"", "x"},
    };
    Add<TqvxGroupHeader>(Page, QStringLiteral("GroupHeader1"), 0, 60, 700, 20);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *group = static_cast<TqvxGroupHeader *>(Report->FindObject(QStringLiteral("GroupHeader1")));
        group->SetCondition(QString::fromUtf8(c.Condition));
        group->SetOutlineText(QString::fromUtf8(c.Outline));
        // The four flags are cleared for every case; otherwise KeepTogether, set by the first
        // case, would still be on when the second is checked.
        group->SetKeepTogether(false);
        group->SetStartNewPage(false);
        group->SetDrillDown(false);
        group->SetResetPageNumbers(false);
        ScriptedDialogs dialogs;
        Answer<TqvxGroupEditorForm>(dialogs, [&](TqvxGroupEditorForm &F) {
            EXPECT_EQ(F.windowTitle(), GlobalResources().Get(QStringLiteral("3200")));
            c.Play(F);
            return c.Ok ? PressOk(F, F.OKB) : int(QDialog::Rejected);
        });
        const int before = UndoCount();
        Select({group});
        Designer->EditFirstSelected();
        EXPECT_EQ(UndoCount(), before + (c.Ok ? 1 : 0));
        EXPECT_EQ(group->Condition(), QString::fromUtf8(c.NewCondition));
        EXPECT_EQ(group->OutlineText(), QString::fromUtf8(c.NewOutline));
        // Compares addresses to tell which case is running, so c must stay a reference and the
        // first two cases must keep their positions. The other two cases expect all four flags
        // off.
        EXPECT_EQ(group->KeepTogether(), &c == &cases[0]);
        EXPECT_EQ(group->ResetPageNumbers(), &c == &cases[0]);
        EXPECT_EQ(group->StartNewPage(), &c == &cases[1]);
        EXPECT_EQ(group->DrillDown(), &c == &cases[1]);
    }
}

TEST_F(BandEditorsTest, AnEmptyGroupConditionOpensOnTheFirstDataSet)
{
    auto *group = Add<TqvxGroupHeader>(Page, QStringLiteral("GroupHeader1"));
    TqvxGroupEditorForm form(group, nullptr);
    EXPECT_TRUE(form.DataFieldRB->isChecked());
    EXPECT_EQ(form.DataSetCB->currentIndex(), 0);
    // Either data set has two fields, so this shows that the field list is filled although no
    // field is chosen yet.
    EXPECT_EQ(form.DataFieldCB->count(), 2);
    EXPECT_TRUE(form.DataFieldCB->currentText().isEmpty());
}
