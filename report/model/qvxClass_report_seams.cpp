// What the report needs of the style unit (TqvxStyles) and of the page unit (TqvxDataPage,
// TqvxReportPage). Until those units are part of the build, a report has no styles and gets no
// data page; each function says in one line what it becomes with them.
#include "qvxClass_report_seams.h"

#include "qvxClass.h"

// new TqvxStyles(Report)
TqvxStyles *qvxReportNewStyles(TqvxReport *Report) { Q_UNUSED(Report); return nullptr; }
// delete Styles
void qvxReportFreeStyles(TqvxStyles *Styles) { Q_UNUSED(Styles); }
// Styles->Clear()
void qvxReportClearStyles(TqvxStyles *Styles) { Q_UNUSED(Styles); }
// Dest->Assign(Source); Dest->Apply()
void qvxReportAssignStyles(TqvxReport *Report, TqvxStyles *Dest, TqvxStyles *Source) { Q_UNUSED(Report); Q_UNUSED(Dest); Q_UNUSED(Source); }
// the styles as the collection written under "Styles" (Styles itself)
TCollection *qvxReportStylesCollection(TqvxStyles *Styles) { Q_UNUSED(Styles); return nullptr; }
// dynamic_cast<const TqvxDataPage *>(Component) != nullptr
bool qvxReportIsDataPage(const TqvxComponent *Component) { Q_UNUSED(Component); return false; }
// new TqvxDataPage(Report)
TqvxComponent *qvxReportNewDataPage(TqvxReport *Report) { Q_UNUSED(Report); return nullptr; }
// a TqvxReportPage gets PaperSize 256, keeping its width and height
void qvxReportKeepPaperSize(TqvxComponent *Page) { Q_UNUSED(Page); }
