/*
 * Edits the break condition and the options of one group header in a modal dialog. The constructor
 * builds the controls, connects them and then loads them from the header; nothing is written back
 * until Apply, which Execute calls only after OK. The condition has two forms, a data set with a
 * field or a free expression, and the radio buttons decide which of them is enabled and stored.
 * The field list depends on the chosen data set and is refilled whenever that changes.
 */
#include "editors/qvxEditGroup.h"

#include "StringList.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_comboedit.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Res(const char *Key) { return qvxResourceText(QLatin1String(Key)); }

// Copies the strings in order into the list type that QComboBox::addItems takes.
QStringList Lines(const TStrings &List)
{
    QStringList lines;
    for (int i = 0; i < List.Count(); ++i)
        lines << List.Strings(i);
    return lines;
}

} // namespace

TqvxGroupEditorForm::TqvxGroupEditorForm(TqvxGroupHeader *GroupHeader, TqvxCustomDesigner *Designer, QWidget *Parent)
    : TqvxEditForm(Parent), FGroupHeader(GroupHeader), FDesigner(Designer),
      FReport(GroupHeader ? GroupHeader->Report() : nullptr)
{
    Q_ASSERT(GroupHeader);
    setObjectName(QStringLiteral("TqvxGroupEditorForm"));
    setWindowTitle(Res("3200"));

    BreakOnL = new QGroupBox(Res("3201"), this);
    BreakOnL->setObjectName(QStringLiteral("BreakOnL"));
    DataFieldRB = new QRadioButton(Res("3203"), BreakOnL);
    DataFieldRB->setObjectName(QStringLiteral("DataFieldRB"));
    // Radio buttons with the same parent exclude each other, so checking ExpressionRB later clears
    // this one. The toggled handler on this button alone therefore covers both directions.
    DataFieldRB->setChecked(true);
    ExpressionRB = new QRadioButton(Res("3204"), BreakOnL);
    ExpressionRB->setObjectName(QStringLiteral("ExpressionRB"));
    DataSetCB = new QComboBox(BreakOnL);
    DataSetCB->setObjectName(QStringLiteral("DataSetCB"));
    DataFieldCB = new QComboBox(BreakOnL);
    DataFieldCB->setObjectName(QStringLiteral("DataFieldCB"));
    DataFieldCB->setEditable(true);
    ExpressionE = new TqvxComboEdit(BreakOnL);
    ExpressionE->setObjectName(QStringLiteral("ExpressionE"));
    auto *breakGrid = new QGridLayout(BreakOnL);
    breakGrid->addWidget(DataFieldRB, 0, 0, 1, 2);
    breakGrid->addWidget(DataSetCB, 1, 0);
    breakGrid->addWidget(DataFieldCB, 1, 1);
    breakGrid->addWidget(ExpressionRB, 2, 0, 1, 2);
    breakGrid->addWidget(ExpressionE, 3, 0, 1, 2);

    OptionsL = new QGroupBox(Res("3202"), this);
    OptionsL->setObjectName(QStringLiteral("OptionsL"));
    const auto check = [this](const char *Name, const char *Key) {
        auto *box = new QCheckBox(Res(Key), OptionsL);
        box->setObjectName(QLatin1String(Name));
        return box;
    };
    KeepGroupTogetherCB = check("KeepGroupTogetherCB", "3205");
    StartNewPageCB = check("StartNewPageCB", "3206");
    OutlineCB = check("OutlineCB", "3207");
    DrillCB = check("DrillCB", "bvDrillDown");
    ResetCB = check("ResetCB", "bvResetPageNo");
    auto *optionsBox = new QVBoxLayout(OptionsL);
    for (QCheckBox *box : {KeepGroupTogetherCB, StartNewPageCB, OutlineCB, DrillCB, ResetCB})
        optionsBox->addWidget(box);

    QHBoxLayout *buttons = MakeButtons(OKB, CancelB, "OKB", "CancelB");
    auto *main = new QVBoxLayout(this);
    main->addWidget(BreakOnL);
    main->addWidget(OptionsL);
    main->addLayout(buttons);

    connect(DataSetCB, &QComboBox::currentTextChanged, this, [this] { FillFields(); });
    connect(DataFieldRB, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    // Passes the present text to the designer's expression dialog. An empty result leaves the text
    // as it was, and without a designer the button does nothing.
    ExpressionE->OnButtonClick = [this](TObject *) {
        if (!FDesigner)
            return;
        const QString expression = FDesigner->InsertExpression(ExpressionE->text());
        if (!expression.isEmpty())
            ExpressionE->setText(expression);
    };

    // Comes last because loading uses the controls created above and sets values that the
    // connected handlers react to.
    LoadFromHeader();
}

// Clears first, so a name with no data set behind it, or a missing report, leaves an empty list.
// Filling selects the first field, which is why LoadFromHeader sets the field text only after this
// call.
void TqvxGroupEditorForm::FillFields()
{
    DataFieldCB->clear();
    TqvxDataSet *dataSet = FReport ? FReport->GetDataset(DataSetCB->currentText()) : nullptr;
    if (!dataSet)
        return;
    TStringList fields;
    dataSet->GetFieldList(fields);
    DataFieldCB->addItems(Lines(fields));
}

void TqvxGroupEditorForm::UpdateEnabled()
{
    const bool field = DataFieldRB->isChecked();
    DataSetCB->setEnabled(field);
    DataFieldCB->setEnabled(field);
    ExpressionE->setEnabled(!field);
}

// Chooses between three cases: an empty condition offers the first data set with a blank field, a
// condition that resolves to a data set and field selects both, and anything else is shown as an
// expression.
void TqvxGroupEditorForm::LoadFromHeader()
{
    DataSetCB->clear();
    if (FReport) {
        TStringList sets;
        FReport->GetDataSetList(sets);
        DataSetCB->addItems(Lines(sets));
    }
    const QString condition = FGroupHeader->Condition();
    TqvxDataSet *dataSet = nullptr;
    QString field;
    if (FReport)
        FReport->GetDatasetAndField(condition, dataSet, field);
    if (condition.isEmpty()) {
        DataSetCB->setCurrentIndex(DataSetCB->count() > 0 ? 0 : -1);
        // An explicit call is needed: addItems has already made the first entry current, so
        // setting index 0 again emits no signal.
        FillFields();
        DataFieldCB->setCurrentText(QString());
        DataFieldCB->setFocus();
    } else if (dataSet && !field.isEmpty()) {
        // The list isn't editable, so this selects the entry equal to the alias and changes
        // nothing if there is none. The fields must be filled before the field text is set, since
        // filling clears it.
        DataSetCB->setCurrentText(FReport->GetAlias(dataSet));
        FillFields();
        DataFieldCB->setCurrentText(field);
        DataFieldCB->setFocus();
    } else {
        ExpressionE->setText(condition);
        ExpressionRB->setChecked(true);
        ExpressionE->setFocus();
    }
    UpdateEnabled();
    KeepGroupTogetherCB->setChecked(FGroupHeader->KeepTogether());
    StartNewPageCB->setChecked(FGroupHeader->StartNewPage());
    // Only the presence of an outline text is shown; one made of blanks counts as none.
    OutlineCB->setChecked(!FGroupHeader->OutlineText().trimmed().isEmpty());
    DrillCB->setChecked(FGroupHeader->DrillDown());
    ResetCB->setChecked(FGroupHeader->ResetPageNumbers());
}

// Writes straight to the header, replacing its condition, options and outline text.
void TqvxGroupEditorForm::Apply()
{
    // The field name is put in double quotes after the data set name and a point: data set Orders
    // and field City give Orders."City". An expression is stored exactly as typed.
    const QString condition = DataFieldRB->isChecked()
                                  ? DataSetCB->currentText() + QStringLiteral(".\"") + DataFieldCB->currentText() + QLatin1Char('"')
                                  : ExpressionE->text();
    FGroupHeader->SetCondition(condition);
    FGroupHeader->SetKeepTogether(KeepGroupTogetherCB->isChecked());
    FGroupHeader->SetStartNewPage(StartNewPageCB->isChecked());
    FGroupHeader->SetDrillDown(DrillCB->isChecked());
    FGroupHeader->SetResetPageNumbers(ResetCB->isChecked());
    // The outline shows what the group breaks on.
    FGroupHeader->SetOutlineText(OutlineCB->isChecked() ? condition : QString());
}

// Without a header it returns False before the form is built, as the constructor requires one.
// Cancel leaves the header untouched, because only Apply writes to it.
bool TqvxGroupEditorForm::Execute(TqvxGroupHeader *GroupHeader, TqvxCustomDesigner *Designer)
{
    if (!GroupHeader)
        return false;
    TqvxGroupEditorForm form(GroupHeader, Designer, OwnerOf(Designer));
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    form.Apply();
    return true;
}
