// New reports from wizards and templates (File > New...), the question before the report is
// replaced, and the stand-alone designer's database connections.
#include "window/qvxDesgn.h"

#include "QtGuard.h"
#include "editors/qvxConnEditor.h"
#include "qvxRes.h"
#include "window/qvxNewItem.h"

#include <QAction>
#include <QMenu>

bool TqvxDesignerForm::ConfirmReplaceReport()
{
    // The same question as before a template is opened: the host saves, with its data.
    return !RefuseWhileReportRuns() && ConfirmBeforeLoad(true);
}

void TqvxDesignerForm::NewItemCmdExecute()
{
    if (!CheckOp(drDontCreateReport) || RefuseWhileReportRuns())
        return;
    TqvxNewItemForm form(this);
    form.Execute();
}

void TqvxDesignerForm::CreateConnectionsItem(QMenu *ReportMenu)
{
    FConnectionsMI = new QAction(GlobalResources().ResourceByNumber(2474), ReportMenu);
    KeepTextKey(FConnectionsMI, 2474);
    FConnectionsMI->setObjectName(QStringLiteral("ConnectionsMI"));
    FConnectionsMI->setVisible(false);
    ReportMenu->addAction(FConnectionsMI);
    QObject::connect(FConnectionsMI, &QAction::triggered, this,
                     [this] { GuardedCall("ConnectionsMI", [this] { ConnectionsCmdExecute(); }); });
}

void TqvxDesignerForm::ShowConnectionsItem()
{
    const TqvxDesigner *settings = DesignerComponent();
    FConnectionsMI->setVisible(settings && settings->Standalone);
}

void TqvxDesignerForm::ConnectionsCmdExecute()
{
    TqvxConnEditorForm form;
    form.Report = Report();
    form.Execute();
}
