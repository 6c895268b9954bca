#pragma once
// TqvxReportDataForm, the report data dialog: which of the data sets the report may reach it
// really uses (its DataSets). Only the data-set mode exists here: the stand-alone designer's
// connection mode needs a settings component with Standalone set, which this program never makes.
#include "editors/qvxEditDialog.h"

#include <vector>

class QListWidget;
class QPushButton;
class TqvxDataSet;
class TqvxReport;

class TqvxReportDataForm : public TqvxEditDialog
{
public:
    explicit TqvxReportDataForm(QWidget *AParent = nullptr);

    // Set by the caller before Load.
    TqvxReport *Report = nullptr;

    // Lists the candidates and checks the ones the report uses.
    void Load();
    // DataSets becomes the checked entries, in list order.
    void Save();
    // Load, run modally, Save on OK; True on OK.
    bool Execute();

    QListWidget *DatasetsLB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    // The data set of each row of DatasetsLB; the list is not sorted by the user.
    std::vector<TqvxDataSet *> FDataSets;
};
