#pragma once
// Errors caught where Qt calls into a report's objects (see QtGuard.h) go to that report's
// Errors, shown with the report's other problems, instead of a message box of their own.
#include "QtGuard.h"

class TqvxReport;

// A sink that adds the text to Report's Errors while the report lives; once it is freed the
// error goes to the UI service.
TGuardSink qvxReportErrorSink(const TqvxReport &Report);
