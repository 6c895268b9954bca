#pragma once
// Marks a report as busy while it prepares or its engine runs. What a script may do to a report
// at other times (free template objects, clear or reload the report, show it again) would free
// the objects the engine walks or re-enter the preparation while a run is under way; the
// bindings refuse those calls with a script error while the report is marked.
//
// The preparation holds one guard for the length of the run; guards nest.
class TqvxReport;

class TqvxReportRunGuard
{
public:
    explicit TqvxReportRunGuard(const TqvxReport *AReport);
    ~TqvxReportRunGuard();
    TqvxReportRunGuard(const TqvxReportRunGuard &) = delete;
    TqvxReportRunGuard &operator=(const TqvxReportRunGuard &) = delete;

    static bool IsBusy(const TqvxReport *AReport);

private:
    const TqvxReport *FReport;
};
