#pragma once
// The data band editor: binds a data band to one of the report's data sets or to a fixed number
// of records, and sets the band's filter.
#include "base/qvxEditForm.h"


class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TqvxComboEdit;
class TqvxCustomDesigner;
class TqvxDataBand;

class TqvxDataBandEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    TqvxDataBandEditorForm(TqvxDataBand *DataBand, TqvxCustomDesigner *Designer, QWidget *Parent = nullptr);

    // Runs the dialog on the band; True on OK, the band then carries the choice.
    static bool Execute(TqvxDataBand *DataBand, TqvxCustomDesigner *Designer);

    TqvxDataBand *DataBand() const { return FDataBand; }
    // The choice into the band: data set (none for the first entry), record count, filter.
    void Apply();

    QGroupBox *DatasetGB = nullptr;
    QListWidget *DatasetsLB = nullptr;
    QLabel *RecordsL = nullptr;
    QSpinBox *RecordsUD = nullptr;
    QGroupBox *FilterGB = nullptr;
    TqvxComboEdit *FilterE = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void LoadFromBand();

    TqvxDataBand *FDataBand;
    TqvxCustomDesigner *FDesigner;
};
