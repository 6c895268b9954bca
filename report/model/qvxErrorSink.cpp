#include "qvxErrorSink.h"

#include "qvxClass_report.h"

TGuardSink qvxReportErrorSink(const TqvxReport &Report)
{
    // The sink may outlive the report (a form or timer that holds it): it keeps the report's
    // life record, not the report.
    return [Life = Report.Life()](const QString &Message) {
        auto *Target = dynamic_cast<TqvxReport *>(Life->Object);
        if (!Target)
            return false;
        Target->AddError(Message);
        return true;
    };
}
