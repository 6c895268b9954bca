// What data sets ask of the report that runs them. Kept in one place: the data-set units name
// the report only through these functions.
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"

TqvxDataSet *qvxReportFindDataSet(TqvxReport *Report, TqvxDataSet *Current, const QString &Name)
{
    if (!Report || Report->EngineOptions()->UseGlobalDataSetList())
        return FindGlobalDataSet(Current, Name, Report);
    // A report that keeps to its own list sees only the data sets it names there; a name it
    // does not list binds nothing, whatever the process holds under that name.
    const TqvxDataSetItem *item = Report->DataSets()->Find(Name);
    return item ? item->DataSet() : nullptr;
}

void qvxReportAddError(TqvxReport *Report, const QString &Text)
{
    if (Report)
        Report->AddError(Report->CurObject() + QStringLiteral(": ") + Text);
}

void qvxReportBeforeConnect(TqvxReport *Report, TqvxCustomDatabase *Sender, bool &Connected)
{
    // The host may refuse the connection by clearing the flag; the database keeps its answer.
    if (Report && Report->OnBeforeConnect)
        Report->OnBeforeConnect(Sender, Connected);
}

void qvxReportAfterDisconnect(TqvxReport *Report, TqvxCustomDatabase *Sender)
{
    if (Report && Report->OnAfterDisconnect)
        Report->OnAfterDisconnect(Sender);
}
