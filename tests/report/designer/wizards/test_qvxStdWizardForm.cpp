// The wizard's dialog as the author drives it: the field and group lists, the pages, the
// previews, Finish, and what Cancel and the save question leave of the report the author had.
#include "wizards/test_qvxStdWizard_fixture.h"

#include "ScriptedDialogs.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_datasets.h"
#include "qvxDMPClass.h"
#include "qvxStyles.h"
#include "wizards/qvxStdWizard.h"
#include "base/qvxDesgn_settings.h"
#include "wizards/qvxStdWizardForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Texts from top to bottom, regardless of selection, so a comparison covers the order as well as
// the content.
QStringList Entries(const QListWidget *List)
{
    QStringList entries;
    for (int i = 0; i < List->count(); ++i)
        entries << List->item(i)->text();
    return entries;
}

// Selects exactly the given rows and makes the first one given the current row, as a click
// followed by control clicks might leave the list.
void SelectRows(QListWidget *List, std::initializer_list<int> Rows)
{
    List->clearSelection();
    for (int row : Rows)
        List->item(row)->setSelected(true);
    // The Current flag without Select or Clear moves the current row and leaves the selection
    // alone; a plain setCurrentRow could drop the other selected rows. An empty list of rows has
    // no first entry to read, hence the check.
    if (Rows.size() > 0)
        List->setCurrentRow(*Rows.begin(), QItemSelectionModel::Current);
}

// Distinct colours in a picture: a drawn preview has more than its frame and background.
int Colours(const QImage &Image)
{
    // Reads the picture pixel by pixel and counts a colour once however often it occurs. An empty
    // preview yields a handful of colours, a drawn one with its text edges many more.
    QSet<QRgb> seen;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            seen.insert(Image.pixel(x, y));
    return int(seen.size());
}

} // namespace

// Adds one table with rows to the wizard fixture and runs the real wizards against scripted
// dialogs. SetUp does not open the designer: each test calls Open itself, after it has prepared
// the report and any further tables. RunWizard then hands the dialog to the test's function, whose
// return value becomes the dialog's answer.
class WizardFormTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        Orders = AddTable(QStringLiteral("Orders"), {{"No", 8}, {"Customer", 30}, {"City", 20}, {"Amount", 10}},
                          {{"1", "Ann", "Oslo", "10"}, {"2", "Bob", "Oslo", "20"}, {"3", "Cy", "Rome", "30"}});
    }

    // Runs the wizard with the designer open; Play drives the dialog and answers it.
    bool RunWizard(bool DotMatrix, const std::function<int(TqvxStdWizardForm &)> &Play)
    {
        // Has to exist while Execute runs, since it answers the dialogs the wizard opens.
        qvxtest::ScriptedDialogs dialogs;
        // A dialog of another class is recorded as a failure and then rejected, so Play never gets
        // a null form and the wizard still comes to an end.
        dialogs.Form([&](QDialog &Form) {
            auto *wizard = dynamic_cast<TqvxStdWizardForm *>(&Form);
            EXPECT_TRUE(wizard);
            return wizard ? Play(*wizard) : int(QDialog::Rejected);
        });
        if (DotMatrix)
            return TqvxDotMatrixWizard(Designer.get()).Execute();
        return TqvxStdWizard(Designer.get()).Execute();
    }

    static void ChooseDataSet(TqvxStdWizardForm &Form, const QString &Name)
    {
        // Qt sends activated only for a user's choice, not for an index set in code. Calling the
        // handler fills the field lists whichever signal the dialog listens to.
        Form.DatasetsCB->setCurrentIndex(Form.DatasetsCB->findText(Name));
        Form.DatasetsCBChange();
    }

    TqvxDBDataset *Orders = nullptr;
};

TEST_F(WizardFormTest, FieldAndGroupListsMoveAsTheAuthorChooses)
{
    Open();
    // The function returns an int, so the checks in it are EXPECT ones: the ASSERT macros return
    // without a value and would not compile here. The same holds for the other dialog functions.
    RunWizard(false, [&](TqvxStdWizardForm &Form) {
        ChooseDataSet(Form, QStringLiteral("Orders"));
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"No", "Customer", "City", "Amount"}));
        EXPECT_EQ(Form.FieldsLB->currentRow(), 0);

        // Add moves the selected entries in order; the entry now at the first one's place is
        // selected.
        SelectRows(Form.FieldsLB, {1, 3});
        // Customer and Amount leave rows 1 and 3. City then stands at row 1, where the first of
        // them was, and becomes the selected entry, so further clicks on Add work without a new
        // selection.
        Form.AddFieldB->click();
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"No", "City"}));
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Customer", "Amount"}));
        EXPECT_EQ(Form.FieldsLB->currentRow(), 1);
        EXPECT_TRUE(Form.FieldsLB->item(1)->isSelected());
        // Past the end: the last entry.
        SelectRows(Form.FieldsLB, {1});
        // City was the last row. Row 1 no longer exists, so the selection falls back to No at row
        // 0.
        Form.AddFieldB->click();
        EXPECT_EQ(Form.FieldsLB->currentRow(), 0);
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Customer", "Amount", "City"}));

        // Up twice moves an entry up twice; Down moves it back.
        SelectRows(Form.SelectedFieldsLB, {2});
        Form.FieldUpB->click();
        // Works without selecting again because the moved entry stays selected: City goes from row
        // 2 to 1 and then to 0.
        Form.FieldUpB->click();
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"City", "Customer", "Amount"}));
        Form.FieldDownB->click();
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Customer", "City", "Amount"}));
        EXPECT_EQ(Form.SelectedFieldsLB->currentRow(), 1);

        // Groups come from the selected fields; a field chosen as group leaves the data fields.
        EXPECT_EQ(Entries(Form.AvailableFieldsLB), Entries(Form.SelectedFieldsLB));
        Form.AvailableFieldsLB->setCurrentRow(1);
        // City at row 1 becomes a group, and Amount moves up into its row and is the current one.
        Form.AddGroupB->click();
        EXPECT_EQ(Entries(Form.GroupsLB), (QStringList{"City"}));
        EXPECT_EQ(Entries(Form.AvailableFieldsLB), (QStringList{"Customer", "Amount"}));
        EXPECT_EQ(Form.AvailableFieldsLB->currentRow(), 1);
        // The selected list still shows three fields, but the choice takes its data fields from
        // those not used as groups, so City is not printed twice.
        EXPECT_EQ(Form.Choice().Fields, (QStringList{"Customer", "Amount"}));
        EXPECT_EQ(Form.Choice().Groups, (QStringList{"City"}));
        Form.GroupsLB->setCurrentRow(0);
        Form.RemoveGroupB->click();
        // A removed group joins the end of the list and does not go back to its former place
        // between Customer and Amount.
        EXPECT_EQ(Entries(Form.AvailableFieldsLB), (QStringList{"Customer", "Amount", "City"}));
        EXPECT_TRUE(Entries(Form.GroupsLB).isEmpty());

        // Any change of the selected fields empties the groups.
        Form.AvailableFieldsLB->setCurrentRow(0);
        Form.AddGroupB->click();
        SelectRows(Form.SelectedFieldsLB, {0});
        // Customer is both the group and the field removed here. The groups are emptied, and the
        // field goes to the end of the unselected ones.
        Form.RemoveFieldB->click();
        EXPECT_TRUE(Entries(Form.GroupsLB).isEmpty());
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"No", "Customer"}));

        Form.AddAllFieldsB->click();
        EXPECT_TRUE(Entries(Form.FieldsLB).isEmpty());
        // Adding all restores the table's own order. Before the click City and Amount were
        // selected; appending the rest would have given City, Amount, No, Customer.
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"No", "Customer", "City", "Amount"}));
        Form.RemoveAllFieldsB->click();
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"No", "Customer", "City", "Amount"}));
        // After removing all there is no entry whose place could be taken, so nothing is selected.
        EXPECT_TRUE(Form.FieldsLB->selectedItems().isEmpty());
        EXPECT_TRUE(Entries(Form.AvailableFieldsLB).isEmpty());
        return int(QDialog::Rejected);
    });
}

// Sends real mouse events to the widgets, so the connections of lists, tabs and buttons are
// covered too, which calls to click() on the buttons alone would not show.
TEST_F(WizardFormTest, TheListsOfTheFieldsAndGroupsPagesAnswerTheMouse)
{
    Open();
    RunWizard(false, [&](TqvxStdWizardForm &Form) {
        // Clicks are aimed at the rectangles of items and tabs, which are reliable once the window
        // is shown and laid out.
        Form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
        ChooseDataSet(Form, QStringLiteral("Orders"));
        auto click = [](QListWidget *List, int Row, Qt::KeyboardModifiers Keys = {}) {
            // Mouse events of a list go to its viewport, and visualItemRect gives coordinates of
            // that viewport.
            QTest::mouseClick(List->viewport(), Qt::LeftButton, Keys, List->visualItemRect(List->item(Row)).center());
        };
        // As the window system delivers a double click: press, release, double click, release.
        auto doubleClick = [](QListWidget *List, int Row) {
            // The point is taken once, before the first event: the double click moves the entry
            // away, and the row may then hold another entry or none when the last release arrives.
            const QPoint at = List->visualItemRect(List->item(Row)).center();
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(List->viewport(), Qt::LeftButton, {}, at);
        };
        QTest::mouseClick(Form.NextB, Qt::LeftButton);
        EXPECT_EQ(Form.Pages->currentWidget(), Form.FieldsTab);

        // Control adds to the selection; Add takes both, in the list's order.
        click(Form.FieldsLB, 3);
        // The rows are clicked as 3 and then 1, yet Customer from row 1 comes first in the result:
        // the order of the list counts, not that of the clicks.
        click(Form.FieldsLB, 1, Qt::ControlModifier);
        QTest::mouseClick(Form.AddFieldB, Qt::LeftButton);
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Customer", "Amount"}));
        // A double click moves a field to the other list.
        doubleClick(Form.FieldsLB, 0);
        // One double click must move one field. No is added once and City stays behind, although
        // the sequence contains a single click as well.
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Customer", "Amount", "No"}));
        doubleClick(Form.SelectedFieldsLB, 0);
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Amount", "No"}));
        // A field sent back goes to the end of the list, so Customer now follows City.
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"City", "Customer"}));
        doubleClick(Form.FieldsLB, 0);
        EXPECT_EQ(Entries(Form.SelectedFieldsLB), (QStringList{"Amount", "No", "City"}));

        // The groups page, reached by its tab, starts on the first field it offers.
        QTest::mouseClick(Form.Pages->tabBar(), Qt::LeftButton, {},
                          Form.Pages->tabBar()->tabRect(Form.Pages->indexOf(Form.GroupsTab)).center());
        EXPECT_EQ(Form.Pages->currentWidget(), Form.GroupsTab);
        // The groups page is neither the first nor the last one, so both directions are open, even
        // though it was reached by its tab and not by Next.
        EXPECT_TRUE(Form.BackB->isEnabled());
        EXPECT_TRUE(Form.NextB->isEnabled());
        EXPECT_EQ(Form.AvailableFieldsLB->currentRow(), 0);
        QTest::mouseClick(Form.AddGroupB, Qt::LeftButton);
        // The second click needs no new selection: once Amount has left, No has moved up to row 0
        // and is current.
        QTest::mouseClick(Form.AddGroupB, Qt::LeftButton);
        EXPECT_EQ(Entries(Form.GroupsLB), (QStringList{"Amount", "No"}));
        // Up and Down reorder the groups, the chosen one moving with its entry.
        click(Form.GroupsLB, 1);
        QTest::mouseClick(Form.GroupUpB, Qt::LeftButton);
        EXPECT_EQ(Entries(Form.GroupsLB), (QStringList{"No", "Amount"}));
        EXPECT_EQ(Form.GroupsLB->currentRow(), 0);
        // The group is already on top, so another Up changes nothing and does not wrap round to
        // the end.
        QTest::mouseClick(Form.GroupUpB, Qt::LeftButton);
        EXPECT_EQ(Entries(Form.GroupsLB), (QStringList{"No", "Amount"}));
        QTest::mouseClick(Form.GroupDownB, Qt::LeftButton);
        EXPECT_EQ(Entries(Form.GroupsLB), (QStringList{"Amount", "No"}));
        EXPECT_EQ(Form.GroupsLB->currentRow(), 1);
        EXPECT_EQ(Form.Choice().Groups, (QStringList{"Amount", "No"}));
        EXPECT_EQ(Form.Choice().Fields, (QStringList{"City"}));
        return int(QDialog::Rejected);
    });
}

TEST_F(WizardFormTest, PagesOffersAndPreviews)
{
    // A data set of another kind is not offered.
    std::unique_ptr<TqvxUserDataSet> user(NewComponent<TqvxUserDataSet>(nullptr));
    user->SetUserName(QStringLiteral("AUser"));
    // Added after Orders and written in lower case, so the order in which the dialog offers the
    // two tells how it sorts.
    AddTable(QStringLiteral("customers"), {{"Id", 0}});
    Open();
    for (const bool dotMatrix : {false, true}) {
        SCOPED_TRACE(dotMatrix ? "dot-matrix" : "standard");
        RunWizard(dotMatrix, [&](TqvxStdWizardForm &Form) {
            // The names are sorted without regard to case: by character codes "Orders" would come
            // before "customers".
            EXPECT_EQ(Form.DatasetsCB->itemText(0), QStringLiteral("customers"));
            EXPECT_EQ(Form.DatasetsCB->findText(QStringLiteral("AUser")), -1);
            EXPECT_EQ(Form.DatasetsCB->findText(QStringLiteral("Orders")), 1);
            // The dot-matrix wizard has no page for styles, since its report has none. The layout
            // page is then the last one.
            EXPECT_EQ(Form.Pages->count(), dotMatrix ? 4 : 5);
            EXPECT_EQ(Form.Pages->indexOf(Form.StyleTab) >= 0, !dotMatrix);
            EXPECT_FALSE(Form.BackB->isEnabled());
            EXPECT_TRUE(Form.NextB->isEnabled());
            // Ends because Next is disabled on the last page: four clicks with five pages, three
            // with four. If Next stayed enabled there, this loop would not end.
            while (Form.NextB->isEnabled())
                Form.NextB->click();
            EXPECT_EQ(Form.Pages->currentWidget(), dotMatrix ? Form.LayoutTab : Form.StyleTab);
            EXPECT_TRUE(Form.BackB->isEnabled());
            Form.BackB->click();
            EXPECT_TRUE(Form.NextB->isEnabled());
            // The designer shows an empty report of the wizard's kind meanwhile.
            EXPECT_EQ(Report->PagesCount(), 2);
            EXPECT_EQ(Report->DotMatrixReport(), dotMatrix);
            return int(QDialog::Rejected);
        });
    }

    RunWizard(false, [&](TqvxStdWizardForm &Form) {
        // A fixed size, so that two pictures of the same preview can be compared.
        Form.resize(700, 500);
        Form.Pages->setCurrentWidget(Form.StyleTab);
        EXPECT_EQ(Entries(Form.StyleLB), (QStringList{"Quorvi", "Standard", "Soft gray", "Corporate"}));
        const QImage quorvi = Form.StylePB->grab().toImage();
        EXPECT_GT(Colours(quorvi), 8);
        Form.StyleLB->setCurrentRow(3);
        // Choosing a row applies the set to the sample report at once, and the picture taken next
        // has to differ from that of the first set.
        EXPECT_EQ(Form.StyleReport()->Styles()->Name(), QStringLiteral("Corporate"));
        EXPECT_NE(Form.StylePB->grab().toImage(), quorvi);
        Form.Pages->setCurrentWidget(Form.LayoutTab);
        const QImage tabular = Form.LayoutPB->grab().toImage();
        EXPECT_GT(Colours(tabular), 8);
        // The preview follows the radio button at once, without leaving the page.
        Form.ColumnarRB->setChecked(true);
        EXPECT_NE(Form.LayoutPB->grab().toImage(), tabular);
        EXPECT_TRUE(Form.Choice().Columnar);
        return int(QDialog::Rejected);
    });
}

// Goes through the dialog to the finished report, first with the standard wizard and then with the
// dot-matrix one, which replaces the report the first run has built.
TEST_F(WizardFormTest, FinishBuildsTheReportTheAuthorChose)
{
    Open();
    const bool finished = RunWizard(false, [&](TqvxStdWizardForm &Form) {
        ChooseDataSet(Form, QStringLiteral("Orders"));
        SelectRows(Form.FieldsLB, {1, 2, 3});
        Form.AddFieldB->click();
        // Customer, City and Amount are selected, so row 1 is City. As a group it leaves two data
        // fields, and the data band below has two cells.
        Form.AvailableFieldsLB->setCurrentRow(1);
        Form.AddGroupB->click();
        Form.LandscapeRB->setChecked(true);
        Form.StyleLB->setCurrentRow(2);
        Form.FinishB->click();
        EXPECT_EQ(Form.result(), int(QDialog::Accepted));
        // Passes on the result that Finish has set, so the wizard sees the answer the dialog
        // itself gave.
        return Form.result();
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(BandClasses(), (QStringList{"TqvxReportTitle", "TqvxPageHeader", "TqvxGroupHeader", "TqvxMasterData",
                                          "TqvxGroupFooter", "TqvxPageFooter"}));
    EXPECT_EQ(Band<TqvxGroupHeader>()->Condition(), QStringLiteral("Orders.\"City\""));
    EXPECT_EQ(BuiltPage()->Orientation(), poLandscape);
    EXPECT_EQ(Report->Styles()->Name(), QStringLiteral("Soft gray"));
    EXPECT_EQ(Memos(Band<TqvxMasterData>()).size(), 2u);
    // The designer shows the new report.
    EXPECT_EQ(Designer->Page(), BuiltPage());
    EXPECT_TRUE(Report->FileName().isEmpty());

    // The dot-matrix wizard over the same choices: a character-printer report without styles.
    EXPECT_TRUE(RunWizard(true, [&](TqvxStdWizardForm &Form) {
        ChooseDataSet(Form, QStringLiteral("Orders"));
        SelectRows(Form.FieldsLB, {1, 2});
        Form.AddFieldB->click();
        Form.FinishB->click();
        return Form.result();
    }));
    EXPECT_TRUE(Report->DotMatrixReport());
    EXPECT_EQ(BuiltPage()->ClassName(), QStringLiteral("TqvxDMPPage"));
    EXPECT_EQ(Report->Styles()->Count(), 0);
    const auto captions = Memos(Band<TqvxPageHeader>());
    // No line object stands before the captions in a dot-matrix report, so there are as many
    // objects as fields.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0]->Text(), QStringLiteral("Customer"));
    for (TqvxComponent *c : BuiltPage()->AllObjects()) {
        if (dynamic_cast<TqvxCustomMemoView *>(c)) {
            EXPECT_TRUE(dynamic_cast<TqvxDMPMemoView *>(c)) << c->Name().toStdString();
        }
    }
    EXPECT_EQ(Designer->Page(), BuiltPage());
}

// Saves the report as text before the first wizard and compares it after each way of backing out,
// so a lost or changed object shows up without naming each property.
TEST_F(WizardFormTest, CancelAndTheSaveQuestionLeaveTheReportAsItWas)
{
    auto *title = Add<TqvxReportTitle>(Page, QStringLiteral("Mine"), 0, 20, 600, 40);
    Add<TqvxMemoView>(title, QStringLiteral("MyMemo"), 0, 0, 100, 20);
    Report->SetFileName(QStringLiteral("/tmp/mine.qv3"));
    Open();
    // A modified report is what makes the wizards ask about saving. It is set after Open so that
    // opening the designer cannot change it again.
    Designer->SetModified(true);
    const QString before = [&] {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        Report->SaveToStream(&b);
        return QString::fromUtf8(b.data());
    }();
    // Saves the report afresh at each call, in the same way as the text kept in before.
    auto current = [&] {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        Report->SaveToStream(&b);
        return QString::fromUtf8(b.data());
    };

    {
        // Cancel at the question: no dialog, nothing changes.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        EXPECT_FALSE(TqvxStdWizard(Designer.get()).Execute());
        // A single dialog call means the question was asked and the wizard's own form never came
        // up.
        EXPECT_EQ(dialogs.Calls().size(), 1);
    }
    EXPECT_EQ(current(), before);
    EXPECT_TRUE(Designer->Modified());

    {
        // No at the question, then Cancel in the wizard: the report comes back, still modified.
        qvxtest::ScriptedDialogs dialogs;
        // The answers are given in the order the dialogs appear: first the question, then the
        // form. By the time the form runs, the author's objects are already gone from the report,
        // so what comes back afterwards really was restored.
        dialogs.Message(mrNo).Form([&](QDialog &) {
            EXPECT_EQ(Report->FindObject(QStringLiteral("MyMemo")), nullptr);
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(TqvxStdWizard(Designer.get()).Execute());
    }
    EXPECT_EQ(current(), before);
    // The modified state is checked apart from the saved text. If it were lost, the author could
    // later close the restored report without being asked to save.
    EXPECT_TRUE(Designer->Modified());
    EXPECT_EQ(Report->FileName(), QStringLiteral("/tmp/mine.qv3"));
    EXPECT_TRUE(Report->FindObject(QStringLiteral("MyMemo")));

    {
        // The empty-report wizards ask the same.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Message(mrCancel);
        EXPECT_FALSE(TqvxDMPEmptyWizard(Designer.get()).Execute());
    }
    EXPECT_EQ(current(), before);
}

TEST_F(WizardFormTest, EmptyWizardsReplaceTheReportWithAnEmptyOne)
{
    Add<TqvxReportTitle>(Page, QStringLiteral("Mine"), 0, 20, 600, 40);
    Report->SetFileName(QStringLiteral("/tmp/mine.qv3"));
    Open();
    {
        // A designer that refuses new reports keeps its report.
        TqvxDesigner settings;
        // The restriction holds while the settings object exists. The block ends its life before
        // the loop below, where new reports have to be allowed again.
        settings.Restrictions = TqvxDesignerRestrictions{drDontCreateReport};
        EXPECT_FALSE(TqvxStdEmptyWizard(Designer.get()).Execute());
        EXPECT_FALSE(TqvxStdWizard(Designer.get()).Execute());
        EXPECT_TRUE(Report->FindObject(QStringLiteral("Mine")));
    }
    // Dot-matrix comes first, so the standard run also has to take back the dot-matrix setting
    // left by the run before it.
    for (const bool dotMatrix : {true, false}) {
        SCOPED_TRACE(dotMatrix ? "dot-matrix" : "standard");
        const bool done = dotMatrix ? TqvxDMPEmptyWizard(Designer.get()).Execute() : TqvxStdEmptyWizard(Designer.get()).Execute();
        EXPECT_TRUE(done);
        // Both pages are read by index below, so a wrong count has to stop the test here.
        ASSERT_EQ(Report->PagesCount(), 2);
        EXPECT_EQ(Report->Pages(0)->Name(), QStringLiteral("Data"));
        EXPECT_EQ(Report->Pages(1)->Name(), QStringLiteral("Page1"));
        EXPECT_EQ(Report->Pages(1)->ClassName(), dotMatrix ? QStringLiteral("TqvxDMPPage") : QStringLiteral("TqvxReportPage"));
        EXPECT_EQ(Report->DotMatrixReport(), dotMatrix);
        EXPECT_TRUE(Report->FileName().isEmpty());
        EXPECT_EQ(Report->Pages(1)->Objects().size(), 0);
    }
}

// Points the dialog at a damaged style sheet and expects one message, after which the dialog opens
// as usual with the built-in sets.
TEST_F(WizardFormTest, ABrokenStyleSheetFallsBackWithAMessage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("wizstyle.xml"));
    {
        // The inner block closes the file, so its content is complete on disk before the dialog
        // reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<?xml version=\"1.0\"?><stylesheet><style");
    }
    Open();
    qvxtest::ScriptedDialogs dialogs;
    QStringList sets;
    // The message is scripted ahead of the form because the sheet is loaded before the dialog is
    // shown. The set names are copied out while the form is open.
    dialogs.Message(mrOk).Form([&](QDialog &Form) {
        sets = Entries(static_cast<TqvxStdWizardForm &>(Form).StyleLB);
        return int(QDialog::Rejected);
    });
    // The form is made directly and not through its wizard class, because StyleSheetFile has to be
    // set between construction and Execute.
    TqvxStdWizardForm form(Designer.get(), false);
    form.StyleSheetFile = file;
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sets, (QStringList{"Quorvi", "Standard", "Soft gray", "Corporate"}));
    // The first call is read below, so there has to be one. The author is told the path of the
    // file that could not be used.
    ASSERT_GE(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls().front().Kind, TUICallKind::Message);
    EXPECT_TRUE(dialogs.Calls().front().Message.Text.contains(file));
}

// A data-access wizard of an add-in: Execute plays it on the wizard's report.
class TDataWizard : public TqvxCustomWizard
{
public:
    TDataWizard(TqvxCustomDesigner *ADesigner, std::function<bool(TqvxReport *)> APlay)
        : TqvxCustomWizard(ADesigner), FPlay(std::move(APlay))
    {
    }
    // Hands over the report the base class holds for this wizard and returns the function's answer
    // as the result of the wizard.
    bool Execute() override { return FPlay(Report()); }

private:
    std::function<bool(TqvxReport *)> FPlay;
};

TEST_F(WizardFormTest, NewTableRunsTheDataWizardOfAnAddIn)
{
    Open();
    int runs = 0;
    // Starts at -1, so a wizard that never ran can be told from one that found an empty list.
    int listedBefore = -1;
    const TqvxWizardClassRef tableWizard{QStringLiteral("TqvxDBTableWizard"), [] { return QStringLiteral("Table"); },
                                         [&](TqvxCustomDesigner *D) -> std::unique_ptr<TqvxCustomWizard> {
                                             return std::make_unique<TDataWizard>(D, [&](TqvxReport *R) {
                                                 ++runs;
                                                 listedBefore = R->DataSets()->Count();
                                                 // Listing the new table in the report it was given
                                                 // is how the data wizard passes its result to the
                                                 // dialog.
                                                 R->DataSets()->Add(AddTable(QStringLiteral("Stock"), {{"Sku", 6}, {"Qty", 4}}));
                                                 return true;
                                             });
                                         }};
    // The registry is given the address of tableWizard, so the object must not go away while it is
    // registered.
    WizardRegistry().Register(&tableWizard, QImage());
    struct Unregister
    {
        const TqvxWizardClassRef *Ref;
        // Takes the wizard out again however the test ends. It is declared after tableWizard and
        // therefore destroyed before it. The registry is shared by the whole program, and another
        // test expects exactly four classes in it.
        ~Unregister() { WizardRegistry().Unregister(Ref); }
    } unregister{&tableWizard};

    RunWizard(false, [&](TqvxStdWizardForm &Form) {
        ChooseDataSet(Form, QStringLiteral("Orders"));
        // Only the button of a registered data wizard is offered; the other could do nothing.
        EXPECT_FALSE(Form.NewTableB->isHidden());
        EXPECT_TRUE(Form.NewQueryB->isHidden());
        // No query wizard is registered: nothing happens.
        Form.NewQueryB->click();
        EXPECT_EQ(Form.DatasetsCB->currentText(), QStringLiteral("Orders"));
        EXPECT_EQ(runs, 0);

        Form.NewTableB->click();
        EXPECT_EQ(runs, 1);
        // Although Orders is chosen in the dialog, it is not yet listed in the report the data
        // wizard gets.
        EXPECT_EQ(listedBefore, 0);
        // The new data set becomes the chosen one by itself, so the fields of Orders give way to
        // its own and nothing is left selected from before.
        EXPECT_EQ(Form.DatasetsCB->currentText(), QStringLiteral("Stock"));
        EXPECT_EQ(Entries(Form.FieldsLB), (QStringList{"Sku", "Qty"}));
        EXPECT_TRUE(Entries(Form.SelectedFieldsLB).isEmpty());
        EXPECT_NE(Form.DatasetsCB->findText(QStringLiteral("Orders")), -1);
        // The report names its data sets at Finish, not before.
        EXPECT_EQ(Report->DataSets()->Count(), 0);
        return int(QDialog::Rejected);
    });
}

// Walks the registry in its own order, which is the order of the toolbar buttons. Items without a
// class are passed over and are not counted as wizards.
TEST(WizardRegistration, FourWizardsInTheirOrderOnTheToolbar)
{
    QStringList names;
    QList<int> images;
    TqvxWizardCollection &registry = WizardRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (const TqvxWizardItem *item = registry.GetWizardItem(i); item->ClassRef) {
            names << item->ClassRef->ClassName;
            images << item->ButtonImageIndex;
            EXPECT_TRUE(item->IsToolbarWizard);
        }
    EXPECT_EQ(names, (QStringList{"TqvxStdWizard", "TqvxStdEmptyWizard", "TqvxDotMatrixWizard", "TqvxDMPEmptyWizard"}));
    // The two wizards with a dialog share image 1 and the two that make an empty report share
    // image 0, so the pictures show the kind of wizard and not the kind of report.
    EXPECT_EQ(images, (QList<int>{1, 0, 1, 0}));
    // The descriptions come from the string tables, so they are compared with the resource texts
    // and not with fixed words, which would depend on the language loaded.
    EXPECT_EQ(TqvxStdWizard::ClassDescription(), GlobalResources().Get(QStringLiteral("wzStd")));
    EXPECT_EQ(TqvxDMPEmptyWizard::ClassDescription(), GlobalResources().Get(QStringLiteral("wzDMPEmpty")));
}
