/*
 * The form builds the text of a system memo from one of three sources: a listed system variable,
 * an aggregate call put together from its parts, or free text. The radio buttons decide which
 * source ResultText reads. Changes in the aggregate fields lead to UpdateSample, which shows the
 * call as it would be written. Choosing a band can select its data set, and choosing a data set
 * refills the fields. SetAggregateOnly reduces the form to the aggregate part alone.
 */
#include "editors/qvxEditSysMemo.h"

#include "StringList.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_comboedit.h"
#include "qvxRes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox *newList(QWidget *Parent, const char *Name)
{
    auto *box = qvxNamed(new QComboBox(Parent), Name);
    // The minimum length keeps a list usable in width even while it has no entries.
    box->setMinimumContentsLength(16);
    return box;
}

} // namespace

// SUM over field Total of Orders on band B1 with both options gives SUM(<Orders."Total">,B1,3).
// COUNT on B1 with only the running total gives COUNT(B1,2), as COUNT ignores the expression and
// the field.
QString qvxAggregateText(const TqvxAggregateParts &Parts)
{
    QString text = Parts.Function + QLatin1Char('(');
    // The two options add up to one number: 1 for counting invisible bands, 2 for a running total,
    // 3 for both. With neither, the argument is left out altogether.
    const int flags = (Parts.CountInvisible ? 1 : 0) + (Parts.RunningTotal ? 2 : 0);
    const QString flagText = flags != 0 ? QLatin1Char(',') + QString::number(flags) : QString();
    if (Parts.Function != QLatin1String("COUNT")) {
        // A typed expression wins over the chosen field, so the field counts only while the
        // expression is empty.
        if (!Parts.Expression.isEmpty())
            text += Parts.Expression;
        else
            text += QStringLiteral("<%1.\"%2\">").arg(Parts.DataSet, Parts.DataField);
        // The flags follow the band as a later argument, so without a band they are dropped along
        // with it.
        if (!Parts.DataBand.isEmpty())
            text += QLatin1Char(',') + Parts.DataBand + flagText;
    } else {
        text += Parts.DataBand + flagText;
    }
    return text + QLatin1Char(')');
}

TqvxSysMemoEditorForm::TqvxSysMemoEditorForm(TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      FDesigner(ADesigner),
      FReport(ADesigner ? ADesigner->Report() : nullptr)
{
    setObjectName(QStringLiteral("qvxSysMemoEditorForm"));
    setWindowTitle(qvxEditorText("3300"));

    SysVariableRB = qvxNamed(new QRadioButton(qvxEditorText("3307"), this), "SysVariableRB");
    SysVariableRB->setChecked(true);
    AggregateRB = qvxNamed(new QRadioButton(qvxEditorText("3306"), this), "AggregateRB");
    TextRB = qvxNamed(new QRadioButton(qvxEditorText("3309"), this), "TextRB");

    GroupBox1 = qvxNamed(new QGroupBox(this), "GroupBox1");
    SysVariableCB = newList(GroupBox1, "SysVariableCB");
    SysVariableCB->setEditable(false);
    // The captions are the values themselves: ResultText returns the chosen one, and SetText looks
    // for its text among them.
    for (const char *key : {"vt1", "vt2", "vt3", "vt4", "vt5", "vt6"})
        SysVariableCB->addItem(qvxEditorText(key));
    (new QVBoxLayout(GroupBox1))->addWidget(SysVariableCB);

    AggregatePanel = qvxNamed(new QGroupBox(this), "AggregatePanel");
    DataBandCB = newList(AggregatePanel, "DataBandCB");
    DataSetCB = newList(AggregatePanel, "DataSetCB");
    DataFieldCB = newList(AggregatePanel, "DataFieldCB");
    FunctionCB = newList(AggregatePanel, "FunctionCB");
    FunctionCB->addItems({QStringLiteral("SUM"), QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("AVG"),
                          QStringLiteral("COUNT")});
    ExpressionE = qvxNamed(new TqvxComboEdit(AggregatePanel), "ExpressionE");
    CountInvisibleCB = qvxNamed(new QCheckBox(qvxEditorText("3308"), AggregatePanel), "CountInvisibleCB");
    RunningTotalCB = qvxNamed(new QCheckBox(qvxEditorText("3310"), AggregatePanel), "RunningTotalCB");
    SampleL = qvxNamed(new QLabel(AggregatePanel), "SampleL");
    auto *grid = new QGridLayout(AggregatePanel);
    const std::pair<const char *, const char *> labels[] = {
        {"DataBandL", "3301"}, {"DataSetL", "3302"}, {"DataFieldL", "3303"}, {"FunctionL", "3304"}, {"ExpressionL", "3305"}};
    // This array runs parallel to labels above: entry i of both goes into grid row i, so the two
    // must keep the same order and length.
    QWidget *fields[] = {DataBandCB, DataSetCB, DataFieldCB, FunctionCB, ExpressionE};
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(qvxNamed(new QLabel(qvxEditorText(labels[i].second), AggregatePanel), labels[i].first), i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    grid->addWidget(CountInvisibleCB, 5, 0, 1, 2);
    grid->addWidget(RunningTotalCB, 6, 0, 1, 2);
    grid->addWidget(SampleL, 7, 0, 1, 2);

    GroupBox2 = qvxNamed(new QGroupBox(this), "GroupBox2");
    TextE = qvxNamed(new QLineEdit(GroupBox2), "TextE");
    (new QVBoxLayout(GroupBox2))->addWidget(TextE);


    QHBoxLayout *buttons = OkCancelRow(OKB, "OKB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SysVariableRB);
    layout->addWidget(GroupBox1);
    layout->addWidget(AggregateRB);
    layout->addWidget(AggregatePanel);
    layout->addWidget(TextRB);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);

    // The bands of the page being designed and every data set of the report.
    if (FDesigner)
        for (const TTracked<TqvxComponent> &object : FDesigner->Objects())
            if (auto *band = dynamic_cast<TqvxDataBand *>(object.Get()))
                DataBandCB->addItem(band->Name());
    if (FReport) {
        TStringList sets;
        FReport->GetDataSetList(sets);
        for (int i = 0; i < sets.Count(); ++i)
            DataSetCB->addItem(sets.Strings(i));
    }
    // A combo box selects its first entry as it is filled; -1 takes that choice back. The handlers
    // are connected only afterwards, so no change made here reaches them.
    DataBandCB->setCurrentIndex(-1);
    DataSetCB->setCurrentIndex(-1);

    connect(DataBandCB, &QComboBox::currentIndexChanged, this, [this] { DataBandChanged(); });
    connect(DataSetCB, &QComboBox::currentIndexChanged, this, [this] { DataSetChanged(); });
    connect(DataFieldCB, &QComboBox::currentIndexChanged, this, [this] {
        // While DataSetChanged refills the list, the index changes come from code, and that method
        // does the clearing and the update itself.
        if (FFilling)
            return;
        // An expression would override the field just picked, so it is emptied for the field to
        // take effect.
        ExpressionE->clear();
        UpdateSample();
    });
    connect(ExpressionE, &QLineEdit::textChanged, this, [this] { UpdateSample(); });
    ExpressionE->OnButtonClick = [this](TObject *) {
        const QString answer = FDesigner ? FDesigner->InsertExpression(ExpressionE->text()) : QString();
        // An empty answer keeps the present expression; a new one updates the sample through
        // textChanged.
        if (!answer.isEmpty())
            ExpressionE->setText(answer);
    };
    connect(FunctionCB, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    connect(CountInvisibleCB, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(RunningTotalCB, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(AggregateRB, &QRadioButton::toggled, this, [this] { UpdateSample(); });
    UpdateSample();
}

// Chooses the radio button that suits the text. An unlisted text, such as a finished aggregate in
// brackets, is not taken apart into the aggregate fields but goes into the free text box.
void TqvxSysMemoEditorForm::SetText(const QString &Value)
{
    FText = Value;
    // A text object's text ends with its line break, which is no part of the system text.
    if (FText.endsWith(QLatin1String("\r\n")))
        FText.chop(2);
    else if (FText.endsWith(QLatin1Char('\n')))
        FText.chop(1);
    // In aggregate mode the text is only stored, so that the aggregate button stays checked.
    if (FAggregateOnly)
        return;
    const bool listed = SysVariableCB->findText(FText) >= 0;
    if (!FText.isEmpty() && !listed) {
        TextRB->setChecked(true);
        TextE->setText(FText);
        TextE->setFocus();
    } else {
        SysVariableRB->setChecked(true);
        // An unlisted empty text gives index -1, which leaves the variable list without a choice.
        SysVariableCB->setCurrentIndex(SysVariableCB->findText(FText));
    }
    UpdateSample();
}

void TqvxSysMemoEditorForm::SetAggregateOnly(bool Value)
{
    FAggregateOnly = Value;
    // Passing false only resets the flag; widgets hidden by an earlier true stay hidden.
    if (!Value)
        return;
    setWindowTitle(qvxEditorText("agAggregate"));
    // The button is checked even though it is hidden next, because UpdateSample and ResultText
    // both go by its state.
    AggregateRB->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(SysVariableRB), static_cast<QWidget *>(AggregateRB),
                       static_cast<QWidget *>(TextRB), static_cast<QWidget *>(GroupBox1),
                       static_cast<QWidget *>(GroupBox2)})
        w->hide();
    UpdateSample();
}

QString TqvxSysMemoEditorForm::AggregateText() const
{
    TqvxAggregateParts parts;
    parts.Function = FunctionCB->currentText();
    parts.Expression = ExpressionE->text();
    parts.DataSet = DataSetCB->currentText();
    parts.DataField = DataFieldCB->currentText();
    parts.DataBand = DataBandCB->currentText();
    parts.CountInvisible = CountInvisibleCB->isChecked();
    parts.RunningTotal = RunningTotalCB->isChecked();
    return qvxAggregateText(parts);
}

void TqvxSysMemoEditorForm::UpdateSample()
{
    // The sample is blank while another source is chosen.
    SampleL->setText(AggregateRB->isChecked() ? AggregateText() : QString());
}

void TqvxSysMemoEditorForm::DataBandChanged()
{
    // The band is looked up by name on the designer's page, so without a page there is nothing to
    // follow.
    if (!FDesigner || !FDesigner->Page())
        return;
    auto *band = dynamic_cast<TqvxDataBand *>(FDesigner->Page()->FindObject(DataBandCB->currentText()));
    // A band on a user data set names no data set the list offers.
    if (!band || !band->DataSet() || dynamic_cast<TqvxUserDataSet *>(band->DataSet()) || !FReport)
        return;
    // The list is searched by the alias the report gives the data set; if it is not there, the
    // present choice stays.
    const int index = DataSetCB->findText(FReport->GetAlias(band->DataSet()));
    if (index >= 0)
        DataSetCB->setCurrentIndex(index);
    // Selecting the index that is already current raises no signal, so the sample is updated here
    // to show the new band in that case too.
    UpdateSample();
}

void TqvxSysMemoEditorForm::DataSetChanged()
{
    {
        // Clearing, adding the first field and setting the index each change the current field.
        // With the flag up, the expression is cleared and the sample built just once, after the
        // refill.
        FFilling = true;
        DataFieldCB->clear();
        TqvxDataSet *set = FReport ? FReport->GetDataset(DataSetCB->currentText()) : nullptr;
        if (set) {
            TStringList fields;
            set->GetFieldList(fields);
            for (int i = 0; i < fields.Count(); ++i)
                DataFieldCB->addItem(fields.Strings(i));
        }
        // The first field is chosen by default; an unknown data set or one without fields leaves
        // no choice.
        DataFieldCB->setCurrentIndex(DataFieldCB->count() > 0 ? 0 : -1);
        FFilling = false;
    }
    ExpressionE->clear();
    UpdateSample();
}

QString TqvxSysMemoEditorForm::ResultText() const
{
    if (SysVariableRB->isChecked())
        return SysVariableCB->currentText();
    // The square brackets belong to the result only; the sample shows the bare call.
    if (AggregateRB->isChecked())
        return QLatin1Char('[') + AggregateText() + QLatin1Char(']');
    return TextE->text();
}
