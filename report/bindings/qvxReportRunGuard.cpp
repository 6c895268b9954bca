#include "qvxReportRunGuard.h"

#include "qvxClass_report.h"

#include <QHash>

namespace {

// Reports being prepared, with their nesting depth. Everything runs on the user-interface
// thread, so the set needs no lock.
QHash<const TqvxReport *, int> &BusyReports()
{
    static QHash<const TqvxReport *, int> Reports;
    return Reports;
}

} // namespace

TqvxReportRunGuard::TqvxReportRunGuard(const TqvxReport *AReport)
    : FReport(AReport)
{
    ++BusyReports()[FReport];
}

TqvxReportRunGuard::~TqvxReportRunGuard()
{
    auto It = BusyReports().find(FReport);
    if (It != BusyReports().end() && --It.value() <= 0)
        BusyReports().erase(It);
}

bool TqvxReportRunGuard::IsBusy(const TqvxReport *AReport)
{
    // The report marks its own preparation: the model cannot reach this guard.
    return AReport != nullptr && (AReport->Preparing() || BusyReports().contains(AReport));
}
