// The data tree and the report tree, each in its tool window, and the drops from the data tree
// onto the surface.
#include "window/qvxDesgn.h"

#include "qvxClass_pages.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxDataTreeDrop.h"
#include "trees/qvxReportTree.h"

#include "QtGuard.h"

#include <QDockWidget>
#include <QEvent>

#include <functional>

#include <algorithm>

namespace {

// Runs once, when the window is first shown and laid out: the docks take their first sizes
// then. Before, the inspector's dock would open as narrow as its narrowest row.
class TFirstShow : public QObject
{
public:
    TFirstShow(QWidget *AWindow, std::function<void()> AAction) : QObject(AWindow), FWindow(AWindow), FAction(std::move(AAction))
    {
        AWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FWindow && Event->type() == QEvent::Show) {
            FWindow->removeEventFilter(this);
            FAction();
            deleteLater();
        }
        return false;
    }

private:
    QWidget *FWindow;
    std::function<void()> FAction;
};

} // namespace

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

    // The report tree above the inspector on the left, a third of the height; the data tree right.
    splitDockWidget(FReportTree, FInspectorDock, Qt::Vertical);
    new TFirstShow(this, [this] {
        resizeDocks({FInspectorDock, FReportTree, FDataTree}, {240, 240, 200}, Qt::Horizontal);
        const int height = qMax(300, FInspectorDock->height() + FReportTree->height());
        resizeDocks({FReportTree, FInspectorDock}, {height / 3, height - height / 3}, Qt::Vertical);
    });
}

void TqvxDesignerForm::UpdateDataTree()
{
    if (auto *dataTree = qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()))
        dataTree->UpdateItems();
    if (auto *reportTree = qobject_cast<TqvxReportTreeForm *>(FReportTree->widget()))
        reportTree->UpdateItems();
}

void TqvxDesignerForm::TreesModified()
{
    if (auto *reportTree = qobject_cast<TqvxReportTreeForm *>(FReportTree->widget()))
        reportTree->UpdateItems();
}

void TqvxDesignerForm::TreesSelectionChanged(QObject *Sender)
{
    auto *reportTree = qobject_cast<TqvxReportTreeForm *>(FReportTree->widget());
    if (reportTree && Sender != reportTree)
        reportTree->UpdateSelection();
    if (auto *dataTree = qobject_cast<TqvxDataTreeForm *>(FDataTree->widget()))
        dataTree->UpdateSelection();
}
