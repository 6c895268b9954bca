#pragma once
// The system-text editor: the one-line text of a system-text object, made of a system variable,
// an aggregate over a data band, or free text. In its aggregate-only mode it serves the text
// editor's insert-aggregate button.
#include "editors/qvxEditDialog.h"
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TqvxComboEdit;
class TqvxCustomDesigner;
class TqvxReport;

// The parts of an aggregate call.
struct TqvxAggregateParts
{
    QString Function;
    QString Expression;
    QString DataSet;
    QString DataField;
    QString DataBand;
    bool CountInvisible = false;
    bool RunningTotal = false;
};

// "SUM(<DS."F">,Band,2)": the expression or else the field, then the band and the flags (1 to
// count invisible bands, 2 for a running total) when there are any; COUNT takes the band only.
QString qvxAggregateText(const TqvxAggregateParts &Parts);

class TqvxSysMemoEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxSysMemoEditorForm(TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);

    // The object's text on entry (a trailing line break is dropped).
    QString Text() const { return FText; }
    void SetText(const QString &Value);
    // The text the chosen option composes: what OK gives the object.
    QString ResultText() const;
    bool AggregateOnly() const { return FAggregateOnly; }
    void SetAggregateOnly(bool Value);

    // The aggregate the controls make now.
    QString AggregateText() const;

    QRadioButton *SysVariableRB = nullptr;
    QRadioButton *AggregateRB = nullptr;
    QRadioButton *TextRB = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *SysVariableCB = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLineEdit *TextE = nullptr;
    QGroupBox *AggregatePanel = nullptr;
    QComboBox *DataBandCB = nullptr;
    QComboBox *DataSetCB = nullptr;
    QComboBox *DataFieldCB = nullptr;
    QComboBox *FunctionCB = nullptr;
    TqvxComboEdit *ExpressionE = nullptr;
    QCheckBox *CountInvisibleCB = nullptr;
    QCheckBox *RunningTotalCB = nullptr;
    QLabel *SampleL = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void DataBandChanged();
    void DataSetChanged();
    void UpdateSample();

    TqvxCustomDesigner *FDesigner;
    TqvxReport *FReport;
    QString FText;
    bool FAggregateOnly = false;
    bool FFilling = false;
};
