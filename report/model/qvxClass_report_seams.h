#pragma once
// What the report needs of the style unit (TqvxStyles) and of the page unit (TqvxDataPage,
// TqvxReportPage), reached through these functions only (defined in qvxClass_report_seams.cpp).
class TCollection;
class TqvxComponent;
class TqvxReport;
class TqvxStyles;

TqvxStyles *qvxReportNewStyles(TqvxReport *Report);
void qvxReportFreeStyles(TqvxStyles *Styles);
void qvxReportClearStyles(TqvxStyles *Styles);
// Copies Source into Dest and applies the styles to the report's objects.
void qvxReportAssignStyles(TqvxReport *Report, TqvxStyles *Dest, TqvxStyles *Source);
// The styles as a collection of named items (nil without styles).
TCollection *qvxReportStylesCollection(TqvxStyles *Styles);
bool qvxReportIsDataPage(const TqvxComponent *Component);
// A new data page of the report, not yet named.
TqvxComponent *qvxReportNewDataPage(TqvxReport *Report);
// A report page of a parent-template copy keeps its loaded width and height (custom paper).
void qvxReportKeepPaperSize(TqvxComponent *Page);
