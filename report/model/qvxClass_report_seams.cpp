// What the report needs of the style unit (TqvxStyles) and of the page unit (TqvxDataPage,
// TqvxReportPage). Until the page unit is part of the build a report gets no data page; each
// page function says in one line what it becomes with it.
#include "qvxClass_report_seams.h"

#include "qvxClass.h"
#include "qvxStyles.h"

TqvxStyles *qvxReportNewStyles(TqvxReport *Report) { return new TqvxStyles(Report); }
void qvxReportFreeStyles(TqvxStyles *Styles) { delete Styles; }
void qvxReportClearStyles(TqvxStyles *Styles)
{
    if (Styles)
        Styles->Clear();
}
void qvxReportAssignStyles(TqvxReport *Report, TqvxStyles *Dest, TqvxStyles *Source)
{
    Q_UNUSED(Report);
    if (!Dest || !Source)
        return;
    Dest->Assign(Source);
    Dest->SetName(Source->Name());
    Dest->Apply();
}
TCollection *qvxReportStylesCollection(TqvxStyles *Styles) { return Styles; }
// dynamic_cast<const TqvxDataPage *>(Component) != nullptr
bool qvxReportIsDataPage(const TqvxComponent *Component) { Q_UNUSED(Component); return false; }
// new TqvxDataPage(Report)
TqvxComponent *qvxReportNewDataPage(TqvxReport *Report) { Q_UNUSED(Report); return nullptr; }
// a TqvxReportPage gets PaperSize 256, keeping its width and height
void qvxReportKeepPaperSize(TqvxComponent *Page) { Q_UNUSED(Page); }
