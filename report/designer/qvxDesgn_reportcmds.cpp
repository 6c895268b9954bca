// The report menu's dialogs (data sets, variables, styles, report options) and the designer's
// own options and about box.
#include "qvxDesgn.h"

void TqvxDesignerForm::ReportDataCmdExecute()
{
}

void TqvxDesignerForm::VariablesCmdExecute()
{
}

void TqvxDesignerForm::ReportStylesCmdExecute()
{
}

void TqvxDesignerForm::ReportOptionsCmdExecute()
{
}

void TqvxDesignerForm::OptionsCmdExecute()
{
}

void TqvxDesignerForm::AboutCmdExecute()
{
}
