#pragma once
// The group editor: what a group header breaks on (a data field or an expression) and its group
// options.
#include "base/qvxEditForm.h"


class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TqvxComboEdit;
class TqvxCustomDesigner;
class TqvxGroupHeader;
class TqvxReport;

class TqvxGroupEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    TqvxGroupEditorForm(TqvxGroupHeader *GroupHeader, TqvxCustomDesigner *Designer, QWidget *Parent = nullptr);

    // Runs the dialog on the header; True on OK, the header then carries the choice.
    static bool Execute(TqvxGroupHeader *GroupHeader, TqvxCustomDesigner *Designer);

    TqvxGroupHeader *GroupHeader() const { return FGroupHeader; }
    void Apply();

    QGroupBox *BreakOnL = nullptr;
    QRadioButton *DataFieldRB = nullptr;
    QRadioButton *ExpressionRB = nullptr;
    QComboBox *DataSetCB = nullptr;
    QComboBox *DataFieldCB = nullptr;
    TqvxComboEdit *ExpressionE = nullptr;
    QGroupBox *OptionsL = nullptr;
    QCheckBox *KeepGroupTogetherCB = nullptr;
    QCheckBox *StartNewPageCB = nullptr;
    QCheckBox *OutlineCB = nullptr;
    QCheckBox *DrillCB = nullptr;
    QCheckBox *ResetCB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void LoadFromHeader();
    void FillFields();
    void UpdateEnabled();

    TqvxGroupHeader *FGroupHeader;
    TqvxCustomDesigner *FDesigner;
    TqvxReport *FReport;
};
