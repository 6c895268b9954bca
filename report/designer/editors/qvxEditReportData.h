#pragma once
// TqvxReportDataForm, the report data dialog: which of the data sets the report may reach it
// really uses (its DataSets). A stand-alone designer (its settings component has Standalone set,
// which this program never does) chooses instead the report's one named database connection
// (ReportOptions.ConnectionName) among the stored connections.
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
    // Whether the dialog chooses the connection rather than the data sets.
    bool Standalone() const { return FStandalone; }

    QListWidget *DatasetsLB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void LoadDataSets();
    void LoadConnections();
    // In connection mode a checked entry unchecks every other: a report has one connection.
    void EntryChanged(int Row);

    bool FStandalone = false;
    bool FLoading = false;
    // The data set of each row of DatasetsLB; the list is not sorted by the user.
    std::vector<TqvxDataSet *> FDataSets;
};
