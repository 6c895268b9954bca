// The report menu's dialogs (data sets, variables, styles, report options) and the designer's
// own options and about box. Each dialog is made for one run and freed after it; OK is one undo
// point.
#include "window/qvxDesgn.h"

#include "UIService.h"
#include "editors/qvxAbout.h"
#include "qvxClass_report.h"
#include "editors/qvxEditOptions.h"
#include "editors/qvxEditReport.h"
#include "editors/qvxEditReportData.h"
#include "editors/qvxEditStyle.h"
#include "editors/qvxEditVar.h"
#include "qvxStyles.h"

#include "code/qvxSynMemo.h"

void TqvxDesignerForm::ReportDataCmdExecute()
{
    if (!CheckOp(drDontEditReportData))
        return;
    TqvxReportDataForm form(this);
    form.Report = Report();
    if (!form.Execute())
        return;
    SetModified(true);
    UpdateDataTree();
}

void TqvxDesignerForm::VariablesCmdExecute()
{
    if (!CheckOp(drDontEditVariables))
        return;
    TqvxVarEditorForm form(Report(), this);
    if (!form.Execute())
        return;
    SetModified(true);
    UpdateDataTree();
}

void TqvxDesignerForm::ReportStylesCmdExecute()
{
    if (!CheckOp(drDontChangeReportOptions))
        return;
    TqvxStyleEditorForm form(Report(), this, this);
    if (!form.Execute())
        return;
    // The objects that name a style take its look again before the undo point records them.
    Report()->Styles()->Apply();
    SetModified(true);
    UpdatePage();
}

void TqvxDesignerForm::ReportOptionsCmdExecute()
{
    if (!CheckOp(drDontChangeReportOptions))
        return;
    TqvxReportEditorForm form(this);
    if (!form.Execute())
        return;
    SetModified(true);
    UpdateInspector();
}

void TqvxDesignerForm::OptionsCmdExecute()
{
    TqvxOptionsEditor form(this);
    if (!form.Execute())
        return;
    // A dialog page keeps its own grid, which the dialog may have changed.
    if (FWorkspace->GridType() == gtDialog)
        FWorkspace->GridX = FWorkspace->GridY = GridSize4;
    FWorkspace->UpdateView();
    FCodeWindow->UpdateView();
}

void TqvxDesignerForm::AboutCmdExecute()
{
    TqvxAboutForm form(this);
    UIService().ExecuteForm(form);
}
