// What data sets ask of the report that runs them. Kept in one place: the data-set units name
// the report only through these functions.
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"

TqvxDataSet *qvxReportFindDataSet(TqvxReport *Report, TqvxDataSet *Current, const QString &Name)
{
    // Reports resolve names in the process-wide list (their UseGlobalDataSetList default).
    return FindGlobalDataSet(Current, Name, Report);
}

void qvxReportAddError(TqvxReport *Report, const QString &Text)
{
    if (Report)
        Report->AddError(Report->CurObject() + QStringLiteral(": ") + Text);
}

void qvxReportBeforeConnect(TqvxReport *, TqvxCustomDatabase *, bool &)
{
    // The report has no connection events of its own yet: connecting goes ahead unchanged.
}

void qvxReportAfterDisconnect(TqvxReport *, TqvxCustomDatabase *)
{
}
