/*
 * Runs the report wizard's dialog from an emptied report to a finished or a restored one. Execute
 * keeps a copy of the report, empties the report, fills the pages and shows the dialog; Finish
 * gathers the controls into a TqvxStdWizardChoice and builds from that, and an end without Finish
 * loads the copy back. Field names flow one way through four lists: the data set's fields, the
 * selected ones, a copy of those on the groups page, and the groups taken out of that copy. Two
 * sample reports owned by the form serve the previews, apart from the designed report. Work on the
 * designed report is put between the designer's Lock and ReloadReport, and ReloadReport is also
 * called when that work raises.
 */
#include "wizards/qvxStdWizardForm.h"

#include "QtGuard.h"
#include "StringList.h"
#include "UIService.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "qvxStyles.h"
#include "window/qvxDesgn.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

QString Res(int Key)
{
    return GlobalResources().ResourceByNumber(Key);
}

QPushButton *Button(QWidget *Parent, const char *Name, const QString &Caption)
{
    return qvxNamed(new QPushButton(Caption, Parent), Name);
}

QLabel *Label(QWidget *Parent, const char *Name, int Key)
{
    return qvxNamed(new QLabel(Res(Key), Parent), Name);
}

QListWidget *List(QWidget *Parent, const char *Name, bool MultiSelect)
{
    auto *list = qvxNamed(new QListWidget(Parent), Name);
    list->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    return list;
}

QStringList Entries(const QListWidget *List)
{
    QStringList entries;
    for (int i = 0; i < List->count(); ++i)
        entries << List->item(i)->text();
    return entries;
}

// Carries over the texts alone: the old items are deleted, and with them the selection and the
// current row.
void SetEntries(QListWidget *List, const QStringList &Entries)
{
    List->clear();
    List->addItems(Entries);
}

// Selects the entry at Index, or the last one when Index is past the end.
void SelectAt(QListWidget *List, int Index)
{
    List->clearSelection();
    if (List->count() == 0)
        return;
    // An Index equal to the count is the usual case after the last entry was taken: with 3 entries
    // left and Index 3, row 2 is selected.
    List->setCurrentRow(std::min(Index, List->count() - 1));
}

// Moves the selected entries of From, in their order, to the end of To; then selects in From the
// entry now at the first moved one's place.
void MoveSelected(QListWidget *From, QListWidget *To)
{
    int first = -1;
    // The index advances only past entries that stay, because takeItem pulls the next one into the
    // same row. From A B C D with B and D selected, B goes at row 1, C is passed at row 1, D goes
    // at row 2; SelectAt(1) then selects C.
    for (int i = 0; i < From->count();) {
        if (!From->item(i)->isSelected()) {
            ++i;
            continue;
        }
        if (first < 0)
            first = i;
        // takeItem gives up the item's ownership and addItem hands it to To, so the item itself
        // moves and nothing is copied or deleted.
        To->addItem(From->takeItem(i));
    }
    if (first >= 0)
        SelectAt(From, first);
}

// Exchanges the current entry with its neighbour (Step -1 above, +1 below); the selection goes
// with the entry, so that pressing Up twice moves it up twice.
void MoveCurrent(QListWidget *List, int Step)
{
    const int row = List->currentRow();
    const int target = row + Step;
    // A row of -1 means no current entry; it needs its own test, since with Step 1 the target
    // would be 0 and look valid.
    if (row < 0 || target < 0 || target >= List->count())
        return;
    QListWidgetItem *item = List->takeItem(row);
    // The target is right in both directions although the list is one shorter here: B of A B C D
    // moved down leaves A C D, and inserting at 2 gives A C B D.
    List->insertItem(target, item);
    List->clearSelection();
    List->setCurrentRow(target);
}

// The fields and the groups page: the step, a list to choose from, the buttons that move
// between both lists, the chosen list with Up and Down beside it.
void LayOutListPair(QWidget *Tab, QLabel *Step, QLabel *FromLabel, QListWidget *From,
                    std::initializer_list<QPushButton *> Moves, QLabel *ToLabel, QListWidget *To, QPushButton *Up,
                    QPushButton *Down)
{
    // Four columns: the source list, the move buttons, the chosen list, Up and Down. The step's
    // text spans all four, and the stretches keep the buttons at the top of their columns.
    auto *grid = new QGridLayout(Tab);
    grid->addWidget(Step, 0, 0, 1, 4);
    grid->addWidget(FromLabel, 1, 0);
    grid->addWidget(ToLabel, 1, 2);
    grid->addWidget(From, 2, 0);
    auto *middle = new QVBoxLayout;
    for (QPushButton *b : Moves)
        middle->addWidget(b);
    middle->addStretch();
    grid->addLayout(middle, 2, 1);
    grid->addWidget(To, 2, 2);
    auto *updown = new QVBoxLayout;
    updown->addWidget(Up);
    updown->addWidget(Down);
    updown->addStretch();
    grid->addLayout(updown, 2, 3);
}

// A sheet of paper in portrait or landscape, with a few lines of text on it.
QPixmap OrientationPicture(bool Landscape)
{
    QPixmap picture(64, 64);
    // A new QPixmap has undefined contents, so it is cleared before the sheet is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect sheet = Landscape ? QRect(4, 14, 56, 40) : QRect(14, 4, 36, 56);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    painter.setPen(Qt::gray);
    // The lines stay inside the sheet for both shapes. Portrait runs from top 4 to bottom 59 and
    // gets lines at y 10 to 50, nine of them; landscape runs from 14 to 53 and gets six, at 20 to
    // 45.
    for (int y = sheet.top() + 6; y < sheet.bottom() - 4; y += 5)
        painter.drawLine(sheet.left() + 5, y, sheet.right() - 5, y);
    return picture;
}

// The template as it stood before the wizard emptied it.
class TReportSnapshot
{
public:
    // Saves the report into memory at once, so it must be constructed before anything clears the
    // report. The file name and the dot-matrix flag are kept beside the stream and set again by
    // Restore.
    explicit TReportSnapshot(TqvxReport *Report)
        : FReport(Report), FFileName(Report->FileName()), FDotMatrix(Report->DotMatrixReport())
    {
        FBuffer.open(QIODevice::ReadWrite);
        Report->SaveToStream(&FBuffer, true, false);
    }

    // Loads the saved copy back into the same report object. An error from the load propagates,
    // with the reloading flag already taken back; the file name and the dot-matrix flag are then
    // not set.
    void Restore()
    {
        // Saving left the position at the end of the buffer, where a load would find nothing to
        // read.
        FBuffer.seek(0);
        FReport->SetReloading(true);
        try {
            FReport->LoadFromStream(&FBuffer);
        } catch (...) {
            FReport->SetReloading(false);
            throw;
        }
        FReport->SetReloading(false);
        // Set after the load, so that the kept values stand whatever the load did to them.
        FReport->SetFileName(FFileName);
        FReport->SetDotMatrixReport(FDotMatrix);
    }

private:
    TqvxReport *FReport;
    QBuffer FBuffer;
    QString FFileName;
    bool FDotMatrix;
};

} // namespace

// Takes the report from the designer but does not touch it yet; that begins in Execute. The sample
// reports have no owner other than the form's pointers, and they exist before the controls whose
// handlers and previews use them.
TqvxStdWizardForm::TqvxStdWizardForm(TqvxDesignerForm *ADesigner, bool ADotMatrix)
    : TqvxEditorDialog(ADesigner), FDesigner(ADesigner), FReport(ADesigner->Report()), FDotMatrix(ADotMatrix),
      FStyleSheet(std::make_unique<TqvxStyleSheet>())
{
    FStyleReport = std::make_unique<TqvxReport>(nullptr);
    FStyleReport->AfterConstruction();
    FLayoutReport = std::make_unique<TqvxReport>(nullptr);
    FLayoutReport->AfterConstruction();
    CreateControls();
}

// Defaulted here, where the report and style sheet types are complete, as deleting them requires.
TqvxStdWizardForm::~TqvxStdWizardForm() = default;

// Builds the pages and buttons first and connects the signals last, so the initial settings made
// while building run no handler that would meet a control not yet created.
void TqvxStdWizardForm::CreateControls()
{
    setObjectName(QStringLiteral("qvxStdWizardForm"));
    setWindowTitle(Res(5600));
    Pages = qvxNamed(new QTabWidget(this), "Pages");
    Pages->addTab(CreateDataTab(), Res(5601));
    Pages->addTab(CreateFieldsTab(), Res(5602));
    Pages->addTab(CreateGroupsTab(), Res(5603));
    Pages->addTab(CreateLayoutTab(), Res(5604));
    Pages->addTab(CreateStyleTab(), Res(5605));

    BackB = Button(this, "BackB", Res(5627));
    NextB = Button(this, "NextB", Res(5628));
    FinishB = Button(this, "FinishB", Res(5629));
    CancelB = Button(this, "CancelB", Res(2));
    // PagesChange switches only Back and Next, so Finish can be pressed from an early page; the
    // later pages then count with their initial settings.
    FinishB->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BackB, NextB, FinishB, CancelB})
        buttons->addWidget(b);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Pages);
    main->addLayout(buttons);
    // Room for the previews: the style sample's title is 440 pixels wide.
    resize(660, 440);

    // Takes a member function pointer, so one lambda connects each button that has a handler of
    // this form. Cancel goes straight to reject, and Execute does the restoring.
    auto on = [this](QPushButton *B, void (TqvxStdWizardForm::*Handler)()) {
        connect(B, &QPushButton::clicked, this, Guarded("TqvxStdWizardForm", [this, Handler] { (this->*Handler)(); }));
    };
    on(BackB, &TqvxStdWizardForm::BackClick);
    on(NextB, &TqvxStdWizardForm::NextClick);
    on(FinishB, &TqvxStdWizardForm::FinishClick);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
    on(AddFieldB, &TqvxStdWizardForm::AddFieldsClick);
    on(AddAllFieldsB, &TqvxStdWizardForm::AddAllFieldsClick);
    on(RemoveFieldB, &TqvxStdWizardForm::RemoveFieldsClick);
    on(RemoveAllFieldsB, &TqvxStdWizardForm::RemoveAllFieldsClick);
    on(FieldUpB, &TqvxStdWizardForm::FieldUpClick);
    on(FieldDownB, &TqvxStdWizardForm::FieldDownClick);
    on(AddGroupB, &TqvxStdWizardForm::AddGroupClick);
    on(RemoveGroupB, &TqvxStdWizardForm::RemoveGroupClick);
    on(GroupUpB, &TqvxStdWizardForm::GroupUpClick);
    on(GroupDownB, &TqvxStdWizardForm::GroupDownClick);
    on(NewTableB, &TqvxStdWizardForm::NewTableClick);
    on(NewQueryB, &TqvxStdWizardForm::NewQueryClick);
    connect(FieldsLB, &QListWidget::itemDoubleClicked, this, Guarded("TqvxStdWizardForm", [this] { AddFieldsClick(); }));
    connect(SelectedFieldsLB, &QListWidget::itemDoubleClicked, this,
            Guarded("TqvxStdWizardForm", [this] { RemoveFieldsClick(); }));
    // activated comes only from the user's choice, not from setCurrentIndex; code that sets the
    // index must call DatasetsCBChange itself, as FillDatasets and RunDataWizard do.
    connect(DatasetsCB, &QComboBox::activated, this, Guarded("TqvxStdWizardForm", [this] { DatasetsCBChange(); }));
    connect(Pages, &QTabWidget::currentChanged, this, Guarded("TqvxStdWizardForm", [this] { PagesChange(); }));
    // A switch toggles both buttons, so the handler runs twice; it only redraws the picture from
    // the current state.
    for (QRadioButton *b : {PortraitRB, LandscapeRB})
        connect(b, &QRadioButton::toggled, this, Guarded("TqvxStdWizardForm", [this] { OrientationChange(); }));
    // Only the button that goes on reloads the sample, which would otherwise be loaded twice for
    // one switch.
    for (QRadioButton *b : {TabularRB, ColumnarRB})
        connect(b, &QRadioButton::toggled, this, Guarded("TqvxStdWizardForm", [this](bool On) {
                    if (On)
                        LayoutChange();
                }));
    connect(StyleLB, &QListWidget::currentRowChanged, this, Guarded("TqvxStdWizardForm", [this] { StyleChange(); }));
    // The states set before the connections were made are applied by hand. LayoutChange waits for
    // Execute, as it wants the loaded style sheet.
    PagesChange();
    OrientationChange();
}

QWidget *TqvxStdWizardForm::CreateDataTab()
{
    DataTab = qvxNamed(new QWidget, "DataTab");
    DatasetsCB = qvxNamed(new QComboBox(DataTab), "DatasetsCB");
    NewTableB = Button(DataTab, "NewTableB", Res(5630));
    NewQueryB = Button(DataTab, "NewQueryB", Res(5631));
    auto *box = new QVBoxLayout(DataTab);
    box->addWidget(Label(DataTab, "Step1L", 5606));
    box->addWidget(DatasetsCB);
    auto *row = new QHBoxLayout;
    row->addWidget(NewTableB);
    row->addWidget(NewQueryB);
    row->addStretch();
    // The buttons start a data-access add-in's wizard; without one they could do nothing.
    NewTableB->setVisible(DataWizardIndex("TqvxDBTableWizard") >= 0);
    NewQueryB->setVisible(DataWizardIndex("TqvxDBQueryWizard") >= 0);
    box->addLayout(row);
    box->addStretch();
    return DataTab;
}

// Both lists allow several selected entries, which MoveSelected moves together; Up and Down move
// the current one alone.
QWidget *TqvxStdWizardForm::CreateFieldsTab()
{
    FieldsTab = qvxNamed(new QWidget, "FieldsTab");
    FieldsLB = List(FieldsTab, "FieldsLB", true);
    SelectedFieldsLB = List(FieldsTab, "SelectedFieldsLB", true);
    AddFieldB = Button(FieldsTab, "AddFieldB", Res(5611));
    AddAllFieldsB = Button(FieldsTab, "AddAllFieldsB", Res(5612));
    RemoveFieldB = Button(FieldsTab, "RemoveFieldB", Res(5613));
    RemoveAllFieldsB = Button(FieldsTab, "RemoveAllFieldsB", Res(5614));
    FieldUpB = Button(FieldsTab, "FieldUpB", QStringLiteral("\u25B2"));
    FieldDownB = Button(FieldsTab, "FieldDownB", QStringLiteral("\u25BC"));
    LayOutListPair(FieldsTab, Label(FieldsTab, "Step2L", 5607), Label(FieldsTab, "AvailableFieldsL", 5618), FieldsLB,
                   {AddFieldB, AddAllFieldsB, RemoveFieldB, RemoveAllFieldsB}, Label(FieldsTab, "SelectedFieldsL", 5617),
                   SelectedFieldsLB, FieldUpB, FieldDownB);
    return FieldsTab;
}

// Single selection, because the group handlers work on the current row.
QWidget *TqvxStdWizardForm::CreateGroupsTab()
{
    GroupsTab = qvxNamed(new QWidget, "GroupsTab");
    AvailableFieldsLB = List(GroupsTab, "AvailableFieldsLB", false);
    GroupsLB = List(GroupsTab, "GroupsLB", false);
    AddGroupB = Button(GroupsTab, "AddGroupB", Res(5615));
    RemoveGroupB = Button(GroupsTab, "RemoveGroupB", Res(5616));
    GroupUpB = Button(GroupsTab, "GroupUpB", QStringLiteral("\u25B2"));
    GroupDownB = Button(GroupsTab, "GroupDownB", QStringLiteral("\u25BC"));
    LayOutListPair(GroupsTab, Label(GroupsTab, "Step3L", 5608), Label(GroupsTab, "AvailableFieldsL1", 5618),
                   AvailableFieldsLB, {AddGroupB, RemoveGroupB}, Label(GroupsTab, "GroupsL", 5619), GroupsLB, GroupUpB,
                   GroupDownB);
    return GroupsTab;
}

QWidget *TqvxStdWizardForm::CreateLayoutTab()
{
    LayoutTab = qvxNamed(new QWidget, "LayoutTab");
    // Radio buttons exclude each other within one parent, so each pair has a group box of its own;
    // in a shared parent, choosing Landscape would switch off Tabular.
    auto *orientation = qvxNamed(new QGroupBox(Res(5620), LayoutTab), "OrientationL");
    PortraitRB = qvxNamed(new QRadioButton(Res(5622), orientation), "PortraitRB");
    LandscapeRB = qvxNamed(new QRadioButton(Res(5623), orientation), "LandscapeRB");
    OrientationImage = qvxNamed(new QLabel(orientation), "OrientationImage");
    PortraitRB->setChecked(true);
    auto *orientationBox = new QGridLayout(orientation);
    orientationBox->addWidget(PortraitRB, 0, 0);
    orientationBox->addWidget(LandscapeRB, 1, 0);
    orientationBox->addWidget(OrientationImage, 0, 1, 2, 1);
    auto *layout = qvxNamed(new QGroupBox(Res(5621), LayoutTab), "LayoutL");
    TabularRB = qvxNamed(new QRadioButton(Res(5624), layout), "TabularRB");
    ColumnarRB = qvxNamed(new QRadioButton(Res(5625), layout), "ColumnarRB");
    TabularRB->setChecked(true);
    auto *layoutBox = new QVBoxLayout(layout);
    layoutBox->addWidget(TabularRB);
    layoutBox->addWidget(ColumnarRB);
    FitWidthCB = qvxNamed(new QCheckBox(Res(5626), LayoutTab), "FitWidthCB");
    FitWidthCB->setChecked(true);
    LayoutPB = qvxNamed(new QWidget(LayoutTab), "LayoutPB");
    LayoutPB->setMinimumSize(320, 200);
    // The box is a plain QWidget without a paint method; eventFilter draws the sample when the box
    // gets its paint event.
    LayoutPB->installEventFilter(this);
    auto *grid = new QGridLayout(LayoutTab);
    grid->addWidget(Label(LayoutTab, "Step4L", 5609), 0, 0, 1, 2);
    grid->addWidget(orientation, 1, 0);
    grid->addWidget(layout, 2, 0);
    grid->addWidget(FitWidthCB, 3, 0);
    // The preview spans rows 1 to 4. Row 4 is empty on the left and takes the spare height, which
    // keeps the options together at the top.
    grid->addWidget(LayoutPB, 1, 1, 4, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    return LayoutTab;
}

QWidget *TqvxStdWizardForm::CreateStyleTab()
{
    StyleTab = qvxNamed(new QWidget, "StyleTab");
    StyleLB = List(StyleTab, "StyleLB", false);
    StyleLB->setMaximumWidth(150);
    StylePB = qvxNamed(new QWidget(StyleTab), "StylePB");
    StylePB->setMinimumSize(320, 200);
    StylePB->installEventFilter(this);
    auto *grid = new QGridLayout(StyleTab);
    grid->addWidget(Label(StyleTab, "Step5L", 5610), 0, 0, 1, 2);
    grid->addWidget(StyleLB, 1, 0);
    grid->addWidget(StylePB, 1, 1);
    grid->setColumnStretch(1, 1);
    return StyleTab;
}

// ---------------------------------------------------------------------------------------------
// The run

bool TqvxStdWizardForm::Execute()
{
    // Returns true only after Finish. The modified flag and the snapshot are taken before
    // PrepareReport, which empties the report; taken later, they would describe the empty one.
    const bool wasModified = FDesigner->Modified();
    TReportSnapshot previous(FReport);
    PrepareReport();
    FillDatasets();
    QString problem;
    qvxLoadWizardStyleSheet(*FStyleSheet, StyleSheetFile, problem);
    // A problem with the style sheet file is only a warning: the built-in sets are loaded by then
    // and the wizard goes on.
    if (!problem.isEmpty())
        UIService().MessageDlg(problem, mtWarning, mbOKOnly);
    TStringList names;
    FStyleSheet->GetList(&names);
    // A row of StyleLB serves as the index into the style sheet in StyleChange and Choice, so the
    // list must keep the sheet's order.
    for (int i = 0; i < names.Count(); ++i)
        StyleLB->addItem(names.Strings(i));
    // Loaded before a row is selected, since selecting row 0 runs StyleChange, which puts the
    // first set on this sample.
    LoadSample(FStyleReport.get(), wsStyle);
    if (StyleLB->count() > 0)
        StyleLB->setCurrentRow(0);
    LayoutChange();
    // removeTab takes the page out without deleting it, so StyleLB can still be read afterwards.
    // Removing a page that is not current sends no currentChanged, hence the PagesChange below:
    // Next must now stop at index 3 instead of 4.
    if (FDotMatrix)
        Pages->removeTab(Pages->indexOf(StyleTab));
    PagesChange();

    // Both conditions are needed: a dialog accepted by any way other than FinishClick has built
    // nothing and is treated as cancelled.
    if (UIService().ExecuteForm(*this) == QDialog::Accepted && FFinished)
        return true;
    // Cancelled: the author gets back what he had.
    FDesigner->Lock();
    try {
        previous.Restore();
    } catch (...) {
        FDesigner->ReloadReport();
        throw;
    }
    FDesigner->ReloadReport();
    // Set last, after the reload, so that a report with unsaved edits is still marked as such.
    if (wasModified)
        FDesigner->SetModified(true);
    return false;
}

// Gives the wizard an empty report with default pages. The dot-matrix flag is set before the pages
// are added, so that it already holds when they are made.
void TqvxStdWizardForm::PrepareReport()
{
    FDesigner->Lock();
    try {
        FReport->Clear();
        FReport->SetDotMatrixReport(FDotMatrix);
        FDesigner->AddDefaultPages();
        FDesigner->SetReportDefaults();
    } catch (...) {
        FDesigner->ReloadReport();
        throw;
    }
    FDesigner->ReloadReport();
}

// Offers only data sets that are TqvxCustomDBDataSet, sorted by the list. Without one the box
// stays empty, CurrentDataSet returns null and the field lists are emptied.
void TqvxStdWizardForm::FillDatasets()
{
    DatasetsCB->clear();
    TStringList list;
    FReport->GetActiveDataSetList(list);
    list.Sort();
    // The pointer is cast to TqvxDataSet before it becomes a number, because CurrentDataSet turns
    // the number back into exactly that type; another base's address could differ.
    for (int i = 0; i < list.Count(); ++i)
        if (auto *ds = dynamic_cast<TqvxCustomDBDataSet *>(list.Objects(i)))
            DatasetsCB->addItem(ds->UserName(), QVariant::fromValue(quintptr(static_cast<TqvxDataSet *>(ds))));
    if (DatasetsCB->count() > 0)
        DatasetsCB->setCurrentIndex(0);
    DatasetsCBChange();
}

TqvxDataSet *TqvxStdWizardForm::CurrentDataSet() const
{
    if (DatasetsCB->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<TqvxDataSet *>(DatasetsCB->currentData().value<quintptr>());
}

// Rebuilds both lists from the data set, with all fields on one side. Add All and Remove All use
// it too, so they bring back the data set's own order and drop the author's.
void TqvxStdWizardForm::FillFields(bool AllSelected)
{
    FieldsLB->clear();
    SelectedFieldsLB->clear();
    if (TqvxDataSet *ds = CurrentDataSet()) {
        TStringList fields;
        ds->GetFieldList(fields);
        for (int i = 0; i < fields.Count(); ++i)
            (AllSelected ? SelectedFieldsLB : FieldsLB)->addItem(fields.Strings(i));
    }
    SelectedFieldsChanged();
}

// Must follow each change of the selected fields, a mere reordering included. The groups start
// over, as one could name a field no longer selected: with A B C selected and B grouped, moving C
// up gives A C B available and no group.
void TqvxStdWizardForm::SelectedFieldsChanged()
{
    SetEntries(AvailableFieldsLB, Entries(SelectedFieldsLB));
    GroupsLB->clear();
}

void TqvxStdWizardForm::DatasetsCBChange()
{
    FillFields(false);
    if (FieldsLB->count() > 0)
        FieldsLB->setCurrentRow(0);
}

void TqvxStdWizardForm::AddFieldsClick()
{
    MoveSelected(FieldsLB, SelectedFieldsLB);
    SelectedFieldsChanged();
}

void TqvxStdWizardForm::RemoveFieldsClick()
{
    MoveSelected(SelectedFieldsLB, FieldsLB);
    SelectedFieldsChanged();
}

void TqvxStdWizardForm::AddAllFieldsClick()
{
    FillFields(true);
}

void TqvxStdWizardForm::RemoveAllFieldsClick()
{
    FillFields(false);
}

void TqvxStdWizardForm::FieldUpClick()
{
    MoveCurrent(SelectedFieldsLB, -1);
    SelectedFieldsChanged();
}

void TqvxStdWizardForm::FieldDownClick()
{
    MoveCurrent(SelectedFieldsLB, 1);
    SelectedFieldsChanged();
}

void TqvxStdWizardForm::AddGroupClick()
{
    const int row = AvailableFieldsLB->currentRow();
    if (row < 0)
        return;
    // The field moves rather than being copied, so the available list holds just the fields
    // without a group, which Choice takes as the data fields.
    GroupsLB->addItem(AvailableFieldsLB->takeItem(row));
    SelectAt(AvailableFieldsLB, row);
}

void TqvxStdWizardForm::RemoveGroupClick()
{
    const int row = GroupsLB->currentRow();
    if (row < 0)
        return;
    // A removed group goes to the end, not to its old place: grouping A of A B C and removing it
    // again leaves B C A, and that is the order Choice passes on.
    AvailableFieldsLB->addItem(GroupsLB->takeItem(row));
    SelectAt(GroupsLB, row);
}

// Changes the groups' order alone. SelectedFieldsChanged is not called here, since it would clear
// the groups.
void TqvxStdWizardForm::GroupUpClick()
{
    MoveCurrent(GroupsLB, -1);
}

void TqvxStdWizardForm::GroupDownClick()
{
    MoveCurrent(GroupsLB, 1);
}

void TqvxStdWizardForm::NextClick()
{
    // The page change itself sends currentChanged, and PagesChange then updates the buttons.
    if (Pages->currentIndex() < Pages->count() - 1)
        Pages->setCurrentIndex(Pages->currentIndex() + 1);
}

void TqvxStdWizardForm::BackClick()
{
    if (Pages->currentIndex() > 0)
        Pages->setCurrentIndex(Pages->currentIndex() - 1);
}

void TqvxStdWizardForm::PagesChange()
{
    BackB->setEnabled(Pages->currentIndex() > 0);
    NextB->setEnabled(Pages->currentIndex() < Pages->count() - 1);
    // Gives Add a current row at once; without one AddGroupClick does nothing.
    if (Pages->currentWidget() == GroupsTab && AvailableFieldsLB->count() > 0)
        AvailableFieldsLB->setCurrentRow(0);
}

void TqvxStdWizardForm::OrientationChange()
{
    OrientationImage->setPixmap(OrientationPicture(LandscapeRB->isChecked()));
}

void TqvxStdWizardForm::LayoutChange()
{
    // The sample is loaded anew for each layout, so the styles are put on after it. The first set
    // is used whatever the style page has selected.
    LoadSample(FLayoutReport.get(), ColumnarRB->isChecked() ? wsColumnar : wsTabular);
    if (FStyleSheet->Count() > 0)
        FLayoutReport->SetStyles(FStyleSheet->GetItems(0));
    LayoutPB->update();
}

void TqvxStdWizardForm::StyleChange()
{
    // The row is -1 when nothing is selected; the sample then keeps its styles.
    const int row = StyleLB->currentRow();
    if (row >= 0 && row < FStyleSheet->Count())
        FStyleReport->SetStyles(FStyleSheet->GetItems(row));
    StylePB->update();
}

void TqvxStdWizardForm::LoadSample(TqvxReport *Report, TqvxWizardSample Sample)
{
    QByteArray xml = qvxWizardSampleLayout(Sample);
    // The buffer reads from xml without copying it, so xml has to live until the load is done.
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    Report->SetReloading(true);
    Report->LoadFromStream(&stream);
    Report->SetReloading(false);
}

void TqvxStdWizardForm::PaintPreview(QWidget *Box, TqvxReport *Sample)
{
    QPainter painter(Box);
    painter.fillRect(Box->rect(), Box->palette().color(QPalette::Base));
    painter.setPen(Qt::black);
    // A one-pixel outline is drawn on the right and bottom edges just outside its rectangle; a box
    // 320 wide needs 319 here for the line to fall within it.
    painter.drawRect(Box->rect().adjusted(0, 0, -1, -1));
    // Only the text objects are drawn; other objects of the sample are passed over.
    for (TqvxComponent *c : Sample->AllObjects())
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
            memo->Draw(&painter, 1, 1, 10, 10);
}

bool TqvxStdWizardForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Paint && (Watched == StylePB || Watched == LayoutPB)) {
        GuardedCall("TqvxStdWizardForm paint", [&] {
            PaintPreview(static_cast<QWidget *>(Watched), Watched == StylePB ? FStyleReport.get() : FLayoutReport.get());
        });
        // The paint event ends here. Passed on, it would reach the box's own handler after the
        // preview was drawn.
        return true;
    }
    return TqvxEditorDialog::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------------------------
// The data-access wizards of add-ins and Finish

int TqvxStdWizardForm::DataWizardIndex(const char *ClassName)
{
    // Finds an add-in's wizard by its class name, so the dialog needs no link to the add-in. An
    // entry that cannot create a wizard counts as absent, and -1 means none was found.
    TqvxWizardCollection &registry = WizardRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxWizardItem *item = registry.GetWizardItem(i);
        if (item->ClassRef && item->ClassRef->ClassName == QLatin1String(ClassName) && item->ClassRef->Create)
            return i;
    }
    return -1;
}

void TqvxStdWizardForm::RunDataWizard(const char *ClassName)
{
    TqvxWizardCollection &registry = WizardRegistry();
    if (const int i = DataWizardIndex(ClassName); i >= 0) {
        const TqvxWizardItem *item = registry.GetWizardItem(i);
        std::unique_ptr<TqvxCustomWizard> wizard = item->ClassRef->Create(FDesigner);
        // Emptied before the wizard runs, so that the entry at index 0 afterwards is one the
        // wizard added.
        FReport->DataSets()->Clear();
        if (wizard && wizard->Execute()) {
            // Read before the list is cleared again below; it is null when the wizard succeeded
            // without listing a data set.
            TqvxDataSet *added = FReport->DataSets()->Count() > 0 ? FReport->DataSets()->GetItem(0)->DataSet() : nullptr;
            FillDatasets();
            if (added) {
                // findText gives -1 for a name that is not offered, and the first entry is then
                // taken. FillDatasets had already chosen the first one, so the fields are filled
                // again for the new choice.
                DatasetsCB->setCurrentIndex(std::max(0, DatasetsCB->findText(added->UserName())));
                DatasetsCBChange();
            }
            FReport->DataSets()->Clear();
            FDesigner->ReloadReport();
        }
    }
}

void TqvxStdWizardForm::NewTableClick()
{
    RunDataWizard("TqvxDBTableWizard");
}

void TqvxStdWizardForm::NewQueryClick()
{
    RunDataWizard("TqvxDBQueryWizard");
}

TqvxStdWizardChoice TqvxStdWizardForm::Choice() const
{
    TqvxStdWizardChoice choice;
    choice.DataSet = CurrentDataSet();
    // Read from the groups page, not from the selected fields: with A B C selected and B grouped,
    // Fields is A C and Groups is B, so no field appears in both.
    choice.Fields = Entries(AvailableFieldsLB);
    choice.Groups = Entries(GroupsLB);
    choice.Landscape = LandscapeRB->isChecked();
    choice.Columnar = ColumnarRB->isChecked();
    choice.FitWidth = FitWidthCB->isChecked();
    choice.DotMatrix = FDotMatrix;
    const int style = StyleLB->currentRow();
    // The dot-matrix test is needed because StyleLB keeps its selected row although its page was
    // removed. The set belongs to the form's style sheet, so the choice is for use while the form
    // exists.
    if (!FDotMatrix && style >= 0 && style < FStyleSheet->Count())
        choice.StyleSet = FStyleSheet->GetItems(style);
    return choice;
}

void TqvxStdWizardForm::FinishClick()
{
    // The controls are read once, before the report changes; the build works from this copy alone.
    const TqvxStdWizardChoice choice = Choice();
    FDesigner->Lock();
    // Execute asks for this flag besides the accepted result, so it is set before the build: an
    // error there must not lead to the old report being restored.
    FFinished = true;
    // The report is the new one now, also when the build broke off: the dialog closes either way.
    accept();
    try {
        // accept does not leave this method, so the build still runs here, before Execute goes on
        // with the dialog's result.
        qvxBuildWizardReport(FReport, choice);
    } catch (...) {
        FDesigner->ReloadReport();
        throw;
    }
    FDesigner->ReloadReport();
}
