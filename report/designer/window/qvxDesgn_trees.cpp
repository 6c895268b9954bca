// The data tree and the report tree, each in its tool window, and the drops from the data tree
// onto the surface.
#include "window/qvxDesgn.h"

#include "qvxClass_pages.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxDataTreeDrop.h"
#include "trees/qvxReportTree.h"

#include "QtGuard.h"

#include <QDockWidget>

#include <algorithm>

void TqvxDesignerForm::MakeTrees()
{
    auto *dataTree = new TqvxDataTreeForm(FDataTree);
    dataTree->SetReport(Report());
    dataTree->OwnedByDesigner = true;
    dataTree->SetMultiSelectAllowed(true);
    dataTree->CBPanel->show();
    FDataTree->setWidget(dataTree);
    FDataTree->setWindowTitle(dataTree->windowTitle());
    new TqvxDataTreeDrop(this, dataTree);
    dataTree->OnDblClick = [this] { GuardedCall("TqvxDataTreeForm", [this] { DataTreeDblClick(); }); };

    auto *reportTree = new TqvxReportTreeForm(this, FReportTree);
    FReportTree->setWidget(reportTree);
    FReportTree->setWindowTitle(reportTree->windowTitle());
    reportTree->PopupMenu = FPagePopup;
    reportTree->OnSelectionChanged = [this, reportTree] {
        GuardedCall("TqvxReportTreeForm", [&] { HandleSelectionChanged(reportTree); });
    };
    reportTree->OnDelete = [this] { GuardedCall("TqvxReportTreeForm", [&] { DeleteCmdExecute(); }); };
    reportTree->OnModify = [this, reportTree] {
        GuardedCall("TqvxReportTreeForm", [&] {
            // Objects may have gone to another page: the surface's lists are made again, and the
            // selection kept where it still stands on the page.
            const std::vector<TTracked<TqvxComponent>> keep = SelectedObjects();
            FLockSelectionChanged = true;
            RebuildObjectLists();
            FLockSelectionChanged = false;
            SelectedObjects().clear();
            for (const TTracked<TqvxComponent> &c : keep)
                if (c && std::find(Objects().cbegin(), Objects().cend(), c) != Objects().cend())
                    SelectedObjects().push_back(c);
            if (SelectedObjects().empty() && Page())
                SelectedObjects().emplace_back(Page());
            FModifiedBy = reportTree;
            SetModified(true);
            HandleSelectionChanged(reportTree);
        });
    };

}

void TqvxDesignerForm::UpdateDataTree()
{
    // The report is being replaced (a load, an undo, a run read back): the data sets go one by
    // one and each would have the tree built again, asking the rest for their fields. The
    // reload that ends the lock builds it once.
    if (FLocked)
        return;
    if (auto *dataTree = qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()))
        dataTree->UpdateItems();
}

void TqvxDesignerForm::UpdateReportTree()
{
    if (auto *reportTree = qobject_cast<TqvxReportTreeForm *>(FReportTree->widget()))
        reportTree->UpdateItems();
}

void TqvxDesignerForm::TreesModified()
{
    if (!FJustReloaded)
        UpdateReportTree();
}

void TqvxDesignerForm::TreesSelectionChanged(QObject *Sender, bool Narrowed)
{
    // The tree that made the selection shows it already, unless the window had to take
    // objects of other pages out of it.
    auto *reportTree = qobject_cast<TqvxReportTreeForm *>(FReportTree->widget());
    if (reportTree && (Sender != reportTree || Narrowed))
        reportTree->UpdateSelection();
    if (auto *dataTree = qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()))
        dataTree->UpdateSelection();
}
