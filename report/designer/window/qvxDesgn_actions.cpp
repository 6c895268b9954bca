// The designer window's actions: their names (the host binds its menu to them by name), texts,
// short cuts and enabling rules, and the edit, page, view and toolbar commands.
#include "window/qvxDesgn.h"

#include "ClassRegistry.h"
#include "Exceptions.h"
#include "QtGuard.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "surface/qvxClipboard.h"
#include "qvxDMPClass.h"
#include "inspector/qvxInsp.h"
#include "qvxRes.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include "code/qvxSynMemo.h"
#include "code/qvxWatchForm.h"
#include "controls/qvxDock.h"
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace {

// Runs a grouping command of the surface, which reports nothing itself: a group number that
// changed is an edit of the template, saved with it and undone like any other.
template <class TCommand>
void RunGrouping(TqvxDesignerWorkspace *Workspace, TCommand Command)
{
    // Taken before the command runs, one number per selected object in selection order, with 0 for
    // an entry that reads nil. The second loop compares by position, so {0, 0} turning into {3, 3}
    // is seen at the first object, while a command that leaves the numbers as they were adds no
    // undo step.
    std::vector<int> before;
    for (TqvxComponent *c : Workspace->SelectedObjects())
        before.push_back(c ? c->GroupIndex() : 0);
    Command();
    std::size_t i = 0;
    for (TqvxComponent *c : Workspace->SelectedObjects())
        if (i >= before.size() || (c ? c->GroupIndex() : 0) != before[i++]) {
            // One call covers the whole command: returning at the first difference keeps a group
            // of several objects to a single edit.
            Workspace->Modify();
            return;
        }
}

} // namespace

// Gives nullptr for a name that was not added. Many callers in the form use the result without a
// check, so a name in a menu, toolbar or enabling table has to match an AddAction call exactly,
// letter case included.
QAction *TqvxDesignerForm::Action(const QString &Name) const
{
    const auto it = FActions.find(Name);
    return it == FActions.end() ? nullptr : it->second;
}

// Makes an action, enters it in FActions under its name and returns it for further setup. A
// TextKey of 0 leaves it without text, an empty ShortCut leaves it without keys, and a null
// Handler leaves the connecting to the caller. Adding a name twice would make the map point to the
// newer action while the older one lives on as a child of the form.
QAction *TqvxDesignerForm::AddAction(const QString &Name, int TextKey, const QKeySequence &ShortCut,
                                     void (TqvxDesignerForm::*Handler)())
{
    auto *action = new QAction(this);
    action->setObjectName(Name);
    if (TextKey > 0) {
        action->setText(GlobalResources().ResourceByNumber(TextKey));
        // The text key is handed on together with the action, as the menus and toolbars made here
        // do too, so the text stays tied to its resource number and not just to the string read
        // now.
        KeepTextKey(action, TextKey);
    }
    if (!ShortCut.isEmpty())
        action->setShortcut(ShortCut);
    if (Handler)
        QObject::connect(action, &QAction::triggered, this,
                         [this, Handler] { GuardedCall("TqvxDesignerForm action", [&] { (this->*Handler)(); }); });
    // Belonging to the form as a widget action is what makes the short cut work throughout the
    // window, whether or not a menu also holds the action.
    addAction(action);
    FActions[Name] = action;
    return action;
}

// Has to run before CreateMenus and CreateStandardButtons, which fetch the actions by name.
// Commands that are plain form methods without arguments go in as member pointers; those that need
// an argument or belong to the surface are added with nullptr and connected by a lambda just
// below.
void TqvxDesignerForm::CreateActions()
{
    using F = TqvxDesignerForm;
    AddAction(QStringLiteral("UndoCmd"), 2405, QKeySequence(Qt::CTRL | Qt::Key_Z), &F::UndoCmdExecute);
    // Has no short cut of its own: Ctrl+Y is turned into this command by FormKeyDown.
    AddAction(QStringLiteral("RedoCmd"), 2406, {}, &F::RedoCmdExecute);
    AddAction(QStringLiteral("CutCmd"), 2407, QKeySequence(Qt::CTRL | Qt::Key_X), &F::CutCmdExecute);
    AddAction(QStringLiteral("CopyCmd"), 2408, QKeySequence(Qt::CTRL | Qt::Key_C), &F::CopyCmdExecute);
    // Starts disabled, until SyncPaste finds the code tab open or something to paste.
    AddAction(QStringLiteral("PasteCmd"), 2409, QKeySequence(Qt::CTRL | Qt::Key_V), &F::PasteCmdExecute)->setEnabled(false);
    AddAction(QStringLiteral("DeleteCmd"), 2412, {}, &F::DeleteCmdExecute);
    AddAction(QStringLiteral("DeletePageCmd"), 2413, {}, &F::DeletePageCmdExecute);
    AddAction(QStringLiteral("SelectAllCmd"), 2414, QKeySequence(Qt::CTRL | Qt::Key_A), &F::SelectAllCmdExecute);
    AddAction(QStringLiteral("EditCmd"), 2415, {}, nullptr);
    QObject::connect(Action(QStringLiteral("EditCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("EditCmd", [this] { FWorkspace->EditObject(); }); });
    AddAction(QStringLiteral("BringToFrontCmd"), 2416, {}, nullptr);
    QObject::connect(Action(QStringLiteral("BringToFrontCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("BringToFrontCmd", [this] { BringToFrontCmdExecute(true); }); });
    AddAction(QStringLiteral("SendToBackCmd"), 2417, {}, nullptr);
    QObject::connect(Action(QStringLiteral("SendToBackCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("SendToBackCmd", [this] { BringToFrontCmdExecute(false); }); });
    AddAction(QStringLiteral("NewItemCmd"), 2418, {}, &F::NewItemCmdExecute);
    AddAction(QStringLiteral("NewReportCmd"), 2419, {}, &F::NewReportCmdExecute);
    AddAction(QStringLiteral("NewPageCmd"), 2420, {}, &F::NewPageCmdExecute);
    AddAction(QStringLiteral("NewDialogCmd"), 2421, {}, &F::NewDialogCmdExecute);
    AddAction(QStringLiteral("OpenCmd"), 2422, QKeySequence(Qt::CTRL | Qt::Key_O), nullptr);
    QObject::connect(Action(QStringLiteral("OpenCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("OpenCmd", [this] { OpenCmdExecute(true); }); });
    AddAction(QStringLiteral("SaveCmd"), 2423, QKeySequence(Qt::CTRL | Qt::Key_S), nullptr);
    QObject::connect(Action(QStringLiteral("SaveCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("SaveCmd", [this] { SaveCmdExecute(true); }); });
    AddAction(QStringLiteral("SaveAsCmd"), 2424, {}, nullptr);
    QObject::connect(Action(QStringLiteral("SaveAsCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("SaveAsCmd", [this] { SaveAsCmdExecute(true); }); });
    AddAction(QStringLiteral("PageSettingsCmd"), 2426, {}, nullptr);
    QObject::connect(Action(QStringLiteral("PageSettingsCmd")), &QAction::triggered, this, [this] {
        GuardedCall("PageSettingsCmd", [this] {
            // The restriction is tested again besides the enabling done in SyncControls, and a
            // page that belongs to a subreport is turned away here, which the enabling rule does
            // not do.
            auto *page = dynamic_cast<TqvxReportPage *>(Page());
            if (!CheckOp(drDontChangePageOptions) || !page || page->SubReport())
                return;
            // EditFirstSelected works from the selection, so the page itself has to become the one
            // selected object first, whatever was selected before.
            SelectedObjects().clear();
            SelectedObjects().emplace_back(page);
            EditFirstSelected();
        });
    });
    AddAction(QStringLiteral("PreviewCmd"), 2427, QKeySequence(Qt::CTRL | Qt::Key_P), &F::PreviewCmdExecute);
    AddAction(QStringLiteral("ExitCmd"), 2428, QKeySequence(Qt::ALT | Qt::Key_X), nullptr);
    // Embedded in a host's panel the designer is no window of its own: closing it would leave the
    // host with an empty panel. Exit then closes the host's window, whose close asks the designer.
    QObject::connect(Action(QStringLiteral("ExitCmd")), &QAction::triggered, this,
                     Guarded("TqvxDesignerForm::ExitCmd", [this] { (isWindow() ? this : window())->close(); }));
    AddAction(QStringLiteral("GroupCmd"), 2410, {}, nullptr);
    QObject::connect(Action(QStringLiteral("GroupCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("GroupCmd", [this] { RunGrouping(FWorkspace, [this] { FWorkspace->GroupObjects(); }); }); });
    AddAction(QStringLiteral("UngroupCmd"), 2411, {}, nullptr);
    QObject::connect(Action(QStringLiteral("UngroupCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("UngroupCmd", [this] { RunGrouping(FWorkspace, [this] { FWorkspace->UngroupObjects(); }); }); });
    AddAction(QStringLiteral("FindCmd"), 2380, QKeySequence(Qt::CTRL | Qt::Key_F), &F::FindCmdExecute);
    AddAction(QStringLiteral("ReplaceCmd"), 2382, QKeySequence(Qt::CTRL | Qt::Key_R), &F::ReplaceCmdExecute);
    AddAction(QStringLiteral("FindNextCmd"), 2381, QKeySequence(Qt::Key_F3), &F::FindNextCmdExecute)->setEnabled(false);
    AddAction(QStringLiteral("ReportDataCmd"), 2384, {}, &F::ReportDataCmdExecute);
    AddAction(QStringLiteral("VariablesCmd"), 2425, {}, &F::VariablesCmdExecute);
    AddAction(QStringLiteral("ReportStylesCmd"), 2386, {}, &F::ReportStylesCmdExecute);
    AddAction(QStringLiteral("ReportOptionsCmd"), 2385, {}, &F::ReportOptionsCmdExecute);
    QAction *rulers = AddAction(QStringLiteral("ShowRulersCmd"), 2397, {}, nullptr);
    rulers->setCheckable(true);
    rulers->setChecked(true);
    QAction *guides = AddAction(QStringLiteral("ShowGuidesCmd"), 2398, {}, nullptr);
    guides->setCheckable(true);
    guides->setChecked(true);
    AddAction(QStringLiteral("DeleteGuidesCmd"), 2399, {}, nullptr);
    QObject::connect(Action(QStringLiteral("DeleteGuidesCmd")), &QAction::triggered, this, [this] {
        GuardedCall("DeleteGuidesCmd", [this] {
            // Guides exist on report pages, so on the code tab, the data page or a dialog page the
            // cast gives null and the command does nothing. They are cleared directly on the page,
            // hence the repaint and the modified mark set by hand.
            if (auto *page = dynamic_cast<TqvxReportPage *>(Page())) {
                page->ClearGuides();
                FWorkspace->update();
                SetModified(true);
            }
        });
    });
    AddAction(QStringLiteral("OptionsCmd"), 2400, {}, &F::OptionsCmdExecute);
    AddAction(QStringLiteral("HelpContentsCmd"), 2402, QKeySequence(Qt::Key_F1), nullptr);
    AddAction(QStringLiteral("AboutCmd"), 2403, {}, &F::AboutCmdExecute);
    const struct
    {
        const char *Name;
        int Key;
        QKeySequence ShortCut;
    } toggles[] = {{"StandardTBCmd", 2389, {}},         {"TextTBCmd", 2390, {}},       {"FrameTBCmd", 2391, {}},
                   {"AlignTBCmd", 2392, {}},            {"ExtraTBCmd", 2393, {}},      {"InspectorTBCmd", 2394, QKeySequence(Qt::Key_F11)},
                   {"DataTreeTBCmd", 2395, {}},         {"ReportTreeTBCmd", 2396, {}}};
    for (const auto &t : toggles)
        AddAction(QString::fromLatin1(t.Name), t.Key, t.ShortCut, nullptr)->setCheckable(true);
    // Triggering it changes no bar: it brings the check marks of the toggles in line with what is
    // shown.
    AddAction(QStringLiteral("ToolbarsCmd"), 2388, {}, &F::UpdateToolbarChecks);
    AddAction(QStringLiteral("SelectAllOfTypeCmd"), 0, {}, nullptr);
    QObject::connect(Action(QStringLiteral("SelectAllOfTypeCmd")), &QAction::triggered, this,
                     [this] { GuardedCall("SelectAllOfTypeCmd", [this] { SelectAllOfTypeExecute(false); }); });

    // The toggles act on their bars and windows, made after the actions.
    auto bindBar = [this](const char *action, QToolBar *TqvxDesignerForm::*bar) {
        // The bar is captured as a member pointer and read when the action fires, so it may still
        // be null at this point. The name may be captured as a bare pointer because the callers
        // pass string literals, which live as long as the program.
        QObject::connect(Action(QString::fromLatin1(action)), &QAction::triggered, this, [this, action, bar] {
            ToggleToolBar(QString::fromLatin1(action), this->*bar);
        });
    };
    bindBar("StandardTBCmd", &F::FStandardTB);
    bindBar("TextTBCmd", &F::FTextTB);
    bindBar("FrameTBCmd", &F::FFrameTB);
    bindBar("AlignTBCmd", &F::FAlignTB);
    bindBar("ExtraTBCmd", &F::FExtraToolsTB);
    auto bindWindow = [this](const char *action, QDockWidget *TqvxDesignerForm::*window) {
        QObject::connect(Action(QString::fromLatin1(action)), &QAction::triggered, this, [this, action, window] {
            ToggleToolWindow(QString::fromLatin1(action), this->*window);
        });
    };
    bindWindow("InspectorTBCmd", &F::FInspectorDock);
    bindWindow("DataTreeTBCmd", &F::FDataTree);
    bindWindow("ReportTreeTBCmd", &F::FReportTree);
}

// Builds the menu bar from the actions made by CreateActions, which has to have run. The order of
// the names in each list is the order in the menu, and an empty name stands for a separator.
void TqvxDesignerForm::CreateMenus()
{
    auto addMenu = [this](const char *name, int key) {
        QMenu *menu = menuBar()->addMenu(GlobalResources().ResourceByNumber(key));
        menu->setObjectName(QString::fromLatin1(name));
        KeepTextKey(menu, key);
        return menu;
    };
    auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (!*name)
                menu->addSeparator();
            else
                menu->addAction(Action(QString::fromLatin1(name)));
    };
    FFileMenu = addMenu("FileMenu", 2378);
    add(FFileMenu, {"NewItemCmd", "NewReportCmd", "NewPageCmd", "NewDialogCmd", "", "OpenCmd", "SaveCmd", "SaveAsCmd", "",
                    "PageSettingsCmd", "PreviewCmd"});
    // Two separators are kept in fields and given names. The first starts hidden, so at the start
    // a single line stands between the file commands and Exit.
    FSepMI11 = FFileMenu->addSeparator();
    FSepMI11->setObjectName(QStringLiteral("SepMI11"));
    FSepMI11->setVisible(false);
    FSepMI4 = FFileMenu->addSeparator();
    FSepMI4->setObjectName(QStringLiteral("SepMI4"));
    FFileMenu->addAction(Action(QStringLiteral("ExitCmd")));
    QMenu *edit = addMenu("EditMenu", 2379);
    add(edit, {"UndoCmd", "RedoCmd", "", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "DeletePageCmd", "SelectAllCmd",
               "", "GroupCmd", "UngroupCmd", "", "EditCmd", "BringToFrontCmd", "SendToBackCmd", "", "FindCmd",
               "ReplaceCmd", "FindNextCmd"});
    QMenu *report = addMenu("ReportMenu", 2383);
    add(report, {"ReportDataCmd", "VariablesCmd", "ReportStylesCmd", "ReportOptionsCmd"});
    CreateConnectionsItem(report);
    QMenu *view = addMenu("ViewMenu", 2387);
    add(view, {"StandardTBCmd", "TextTBCmd", "FrameTBCmd", "AlignTBCmd", "ExtraTBCmd", "InspectorTBCmd", "DataTreeTBCmd",
               "ReportTreeTBCmd", "", "ShowRulersCmd", "ShowGuidesCmd", "DeleteGuidesCmd", "", "OptionsCmd"});
    QMenu *help = addMenu("HelpMenu", 2401);
    add(help, {"HelpContentsCmd", "AboutCmd"});
}

// Qt flips a checkable action before it emits triggered, so isChecked already gives the state
// asked for, not the one before the click. A bar that does not exist is passed over.
void TqvxDesignerForm::ToggleToolBar(const QString &ActionName, QToolBar *Bar)
{
    if (Bar)
        Bar->setVisible(Action(ActionName)->isChecked());
}

void TqvxDesignerForm::ToggleToolWindow(const QString &ActionName, QDockWidget *Window)
{
    if (!Window)
        return;
    const bool show = Action(ActionName)->isChecked();
    // In a site the window comes back as wide as it went.
    TqvxDockSite *site = SiteOf(Window);
    // The size is noted before the window is hidden and applied after it is shown again. In a
    // vertical site a window 240 wide sets SavedSize to 240, and showing it calls
    // SetSiteSize(240); in a horizontal site the height counts. A size of 0 is not stored, so the
    // last usable one survives. A window outside a site is just shown or hidden.
    if (site && !show) {
        const int extent = site->Vertical() ? Window->width() : Window->height();
        if (extent > 0)
            site->SavedSize = extent;
    }
    Window->setVisible(show);
    if (site && show)
        site->SetSiteSize(site->SavedSize);
}

// Reads the state from the widgets, which can be shown or hidden by other ways than these actions.
// setChecked does not emit triggered, so setting a mark does not toggle the bar in turn. The bars
// and windows listed must all exist by the time this runs.
void TqvxDesignerForm::UpdateToolbarChecks()
{
    const std::pair<const char *, QWidget *> items[] = {
        {"StandardTBCmd", FStandardTB}, {"TextTBCmd", FTextTB},       {"FrameTBCmd", FFrameTB},
        {"AlignTBCmd", FAlignTB},       {"ExtraTBCmd", FExtraToolsTB}, {"InspectorTBCmd", FInspectorDock},
        {"DataTreeTBCmd", FDataTree},   {"ReportTreeTBCmd", FReportTree}};
    // isHidden and not isVisible: a bar inside a designer that is not on screen yet is not
    // visible, but it is not hidden either and should keep its check mark.
    for (const auto &[name, widget] : items)
        Action(QString::fromLatin1(name))->setChecked(!widget->isHidden());
}

// ---------------------------------------------------------------------------------------------
// Enabling

void TqvxDesignerForm::SyncControls()
{
    // A running report keeps what SetReportRunning disabled until it ends.
    if (ReportRunning())
        return;
    // A null page means that the code tab is open; the rules below and the edit commands rely on
    // that.
    TqvxPage *page = Page();
    const auto &selection = SelectedObjects();
    // The first entry can read nil even when the selection is not empty, because the list tracks
    // its objects and an object may have been freed. The rules below therefore test the pointer as
    // well as the size.
    TqvxComponent *first = selection.empty() ? nullptr : static_cast<TqvxComponent *>(selection.front());
    const bool codeTab = !page;
    // With nothing else selected the page itself is the selection. That does not count as an
    // object, so Cut, Delete or grouping stay off for the page.
    const bool objectsSelected = page && first && first != page;
    auto enable = [this](const char *name, bool value) { Action(QString::fromLatin1(name))->setEnabled(value); };
    // A single entry in the undo buffer leaves nothing to go back to, so two are needed;
    // UndoCmdExecute holds to the same limit. On the code tab edited code is enough.
    enable("UndoCmd", FUndoBuffer->UndoCount() > 1 || (codeTab && FCodeModified));
    enable("RedoCmd", FUndoBuffer->RedoCount() > 0 && page);
    enable("CutCmd", codeTab || objectsSelected);
    enable("CopyCmd", codeTab || objectsSelected);
    enable("DeleteCmd", objectsSelected);
    enable("BringToFrontCmd", objectsSelected);
    enable("SendToBackCmd", objectsSelected);
    enable("GroupCmd", objectsSelected && first != Report());
    enable("UngroupCmd", objectsSelected && first != Report());
    // FTabPages starts with the data page and leaves out the code tab. Three entries thus mean two
    // pages besides the data page, and deleting one leaves another: with the data page and one
    // report page the size is 2 and the command is off. The data page and inherited pages cannot
    // be deleted at all.
    enable("DeletePageCmd", FTabPages.size() >= 3 && page && !dynamic_cast<TqvxDataPage *>(page) &&
                                !page->IsAncestor() && CheckOp(drDontDeletePage));
    enable("SelectAllCmd", codeTab || Objects().size() > 2);
    enable("EditCmd", selection.size() == 1 && page);
    enable("SaveCmd", Modified() && CheckOp(drDontSaveReport));
    enable("PageSettingsCmd", dynamic_cast<TqvxReportPage *>(page) && CheckOp(drDontChangePageOptions));
    // Needs exactly one selected object that is not a page, since its type decides what else is
    // selected.
    enable("SelectAllOfTypeCmd", selection.size() == 1 && first && !first->AsPage());
    SyncPaste();
    SyncFormatControls();
}

void TqvxDesignerForm::SyncPaste()
{
    if (ReportRunning())
        return;
    // On the code tab Paste stays on whatever the component clipboard holds, as the code window
    // does its own pasting. On a page the clipboard object has to exist and report something to
    // paste.
    Action(QStringLiteral("PasteCmd"))->setEnabled(!Page() || (FClipboard && FClipboard->PasteAvailable()));
}

// ---------------------------------------------------------------------------------------------
// Edit commands

void TqvxDesignerForm::UndoCmdExecute()
{
    // The code window has its own undo history, so on the code tab the report and its undo buffer
    // are not touched.
    if (!Page()) {
        FCodeWindow->Undo();
        return;
    }
    // The hosted form's keys reach here without the action's enabling.
    if (FUndoBuffer->UndoCount() < 2)
        return;
    TqvxReport *report = Report();
    // The script is brought over from the code window first, so that the redo entry stored below
    // holds the code as it stands now.
    report->SetScriptText(Code());
    // The place to return to is kept as a scroll position, a tab number and the page's position
    // among the report's children, and not as a page pointer, which need not outlive the reloading
    // of the report.
    RememberScrollPosition(FCurrentTab);
    const int tab = FCurrentTab;
    const int index = int(report->Objects().indexOf(Page()));
    GuardedReload(
        [&] {
            // The current state has to be stored before GetUndo writes the earlier one over the
            // report; afterwards there would be nothing left to redo.
            FUndoBuffer->AddRedo(report);
            try {
                FUndoBuffer->GetUndo(report);
            } catch (...) {
                // Nothing was undone: the redo entry goes, the report is the current state again.
                FUndoBuffer->DropLastRedo();
                FUndoBuffer->RestoreCurrent(report);
                throw;
            }
        },
        [&] {
            // Runs as the second step, after the report has changed: the code window gets the
            // restored script, then the pages are rebuilt and the one at the remembered position
            // is opened.
            FCodeWindow->SetLines(report->ScriptText());
            ReloadPages(index);
        });
    // Comes after the pages are back, because a scroll bar cuts a value down to the range it has
    // at that moment.
    RecallScrollPosition(tab);
    // What Undo brought back is not the template last saved (it may even be the report before a
    // New Report): unsaved work, asked for before the report is dropped, without an undo point.
    MarkModified();
    Action(QStringLiteral("SaveCmd"))->setEnabled(CheckOp(drDontSaveReport));
    SyncControls();
}

void TqvxDesignerForm::RedoCmdExecute()
{
    // Repeats the rule of SyncControls, as Ctrl+Y from the hosted form may come when there is
    // nothing to redo. The code tab has no redo here.
    if (FUndoBuffer->RedoCount() == 0 || !Page())
        return;
    TqvxReport *report = Report();
    RememberScrollPosition(FCurrentTab);
    const int tab = FCurrentTab;
    const int index = int(report->Objects().indexOf(Page()));
    GuardedReload(
        [&] {
            // The reverse order of Undo: the report is loaded first and the loaded state then goes
            // to the undo buffer. A load that fails throws past AddUndo, so no entry is added for
            // a state that never came about, and the report is put back to the current one.
            try {
                FUndoBuffer->GetRedo(report);
            } catch (...) {
                FUndoBuffer->RestoreCurrent(report);
                throw;
            }
            FUndoBuffer->AddUndo(report);
        },
        [&] {
            FCodeWindow->SetLines(report->ScriptText());
            ReloadPages(index);
        });
    RecallScrollPosition(tab);
    SyncControls();
}

void TqvxDesignerForm::DeleteCmdExecute()
{
    if (!Action(QStringLiteral("DeleteCmd"))->isEnabled())
        return;
    DeleteSelectedOnSurface();
}

void TqvxDesignerForm::DeleteSelectedOnSurface()
{
    // The form and the surface each keep a selection, and the surface's commands act on their own.
    // The form's is handed over first, as the other surface commands here do too; otherwise the
    // wrong objects could be deleted.
    SelectSelectedOnSurface();
    // Raises the surface's OnModify: the undo point.
    FWorkspace->DeleteObjects();
    // Whatever the surface freed (children and their children with their parents) reads nil now.
    SyncListsFromSurface();
    // The inspector gets the new object list before the selection. Both were refreshed from the
    // surface just above, so neither still names a deleted object.
    FInspector->SetObjects(Objects());
    FInspector->SetSelectedObjects(SelectedObjects());
    SyncControls();
}

void TqvxDesignerForm::CopyCmdExecute()
{
    if (!Page()) {
        FCodeWindow->CopyToClipboard();
        return;
    }
    if (!Action(QStringLiteral("CopyCmd"))->isEnabled())
        return;
    SelectSelectedOnSurface();
    FClipboard->Copy();
    SyncControls();
}

void TqvxDesignerForm::CutCmdExecute()
{
    if (!Page()) {
        FCodeWindow->CutToClipboard();
        return;
    }
    if (!Action(QStringLiteral("CutCmd"))->isEnabled())
        return;
    SelectSelectedOnSurface();
    // Copying has to come first, since the deletion frees the objects. The deletion then gives the
    // cut its single undo step.
    FClipboard->Copy();
    DeleteSelectedOnSurface();
}

void TqvxDesignerForm::PasteCmdExecute()
{
    if (!Page()) {
        FCodeWindow->PasteFromClipboard();
        return;
    }
    // The keys of the hosted form reach here without the action's enabling.
    if (!FClipboard->PasteAvailable())
        return;
    int added = 0;
    try {
        added = FClipboard->Paste();
    } catch (const EqvxClipboardError &e) {
        // A clipboard error is shown and ends the command before the report is marked modified;
        // other exceptions pass on to the guard around the action.
        ShowError(e.Message());
        return;
    }
    if (added == 0) {
        // A clipboard that holds nothing to paste still empties the selection, which falls
        // back to the page: every view shows that, as after a click on the page.
        if (FWorkspace->SelectedObjects() != SelectedObjects())
            HandleSelectionChanged(FWorkspace);
        return;
    }
    // Pasted bands take their places among the page's bands.
    FWorkspace->AdjustBands(true);
    // The pasted objects follow the mouse until a click puts them down; dialog controls stay
    // where the form's layout puts them.
    bool onlyDialog = true;
    // One pasted object that is neither a dialog component nor a dialog control is enough to make
    // the paste follow the mouse.
    for (const TTracked<TqvxComponent> &c : FWorkspace->SelectedObjects())
        if (c && !dynamic_cast<TqvxDialogComponent *>(c.Get()) && !dynamic_cast<TqvxDialogControl *>(c.Get()))
            onlyDialog = false;
    if (!onlyDialog)
        FWorkspace->SimulateMove();
    FWorkspace->raise();
    SyncListsFromSurface();
    FInspector->SetObjects(Objects());
    FInspector->SetSelectedObjects(SelectedObjects());
    FWorkspace->update();
    // The paste is unsaved work at once and one step of the undo history, whatever the author
    // does next; the click that puts the objects down completes that step (HandleModify).
    SetModified(true);
    // Read after SetModified, so the count includes the step made for the paste. HandleModify can
    // tell by it that the click putting the objects down belongs to the same step. Dialog controls
    // need no such click and leave the field alone.
    if (!onlyDialog)
        FPasteUndoCount = FUndoBuffer->UndoCount();
}

void TqvxDesignerForm::SelectAllCmdExecute()
{
    if (!Page()) {
        FCodeWindow->SelectAll();
        return;
    }
    // The selection decides how far Select All reaches. With one band selected it takes the band's
    // objects, with one object inside a band it takes the objects of that band, and otherwise the
    // objects directly on the page. For one memo in a band of three objects, those three are
    // selected; with two objects selected beforehand it is the page's children.
    TqvxComponent *container = Page();
    if (SelectedObjects().size() == 1 && SelectedObjects().front()) {
        TqvxComponent *only = SelectedObjects().front();
        if (dynamic_cast<TqvxBand *>(only))
            container = only;
        else if (dynamic_cast<TqvxBand *>(only->Parent()))
            container = only->Parent();
    }
    // An empty container leaves the selection as it is, so selecting all in an empty band keeps
    // the band selected.
    if (!container->Objects().isEmpty()) {
        SelectedObjects().clear();
        for (TqvxComponent *c : container->Objects())
            SelectedObjects().emplace_back(c);
    }
    HandleSelectionChanged(this);
}

void TqvxDesignerForm::SelectAllOfTypeExecute(bool OnPage)
{
    if (!Page())
        return;
    SelectSelectedOnSurface();
    // False means that nothing was selected anew, so the lists and views need no refresh.
    // Selecting is no edit: there is no modified mark here, unlike in the arranging commands
    // below.
    if (!qvxSelectSameType(FWorkspace, OnPage))
        return;
    SyncListsFromSurface();
    HandleSelectionChanged(this);
}

void TqvxDesignerForm::BringToFrontCmdExecute(bool ToFront)
{
    if (!Page())
        return;
    SelectSelectedOnSurface();
    // False ends the command before the modified mark, so an arrangement that did nothing makes no
    // undo step.
    if (!qvxArrangeZOrder(FWorkspace, ToFront))
        return;
    // The lists follow the new order; the selection stays what it was.
    const std::vector<TTracked<TqvxComponent>> selection = SelectedObjects();
    RebuildObjectLists();
    // Put back from a copy, since SelectedObjects gives the live list, which does not have to
    // survive the rebuilding.
    SelectedObjects() = selection;
    HandleSelectionChanged(this);
    SetModified(true);
}

void TqvxDesignerForm::AlignCmdExecute(TqvxAlignCommand Command)
{
    if (!Page())
        return;
    SelectSelectedOnSurface();
    // As with the stacking order, a command that did nothing leaves no undo step. When it did
    // something, the selection is the same but positions or sizes differ, so the inspector is
    // given the selection again to show the new values.
    if (!qvxAlignSelection(FWorkspace, Command))
        return;
    FWorkspace->update();
    FInspector->SetSelectedObjects(SelectedObjects());
    SetModified(true);
}

// Fills the alignment bar. Its actions belong to the bar and are not entered in FActions, so
// Action does not find them by name, and SyncControls does not enable or disable them.
void TqvxDesignerForm::CreateAlignButtons()
{
    // Name, command, hint key and image of the main button images.
    const struct
    {
        const char *Name;
        TqvxAlignCommand Command;
        int HintKey;
        int Image;
    } buttons[] = {{"AlignLeftsB", acAlignLefts, 2308, 17},     {"AlignHorzCentersB", acAlignHorzCenters, 2309, 18},
                   {"CenterHorzB", acCenterHorz, 2316, 46},    {"AlignRightsB", acAlignRights, 2310, 19},
                   {"SpaceHorzB", acSpaceHorz, 2314, 44},      {"AlignTopsB", acAlignTops, 2311, 41},
                   {"AlignVertCentersB", acAlignVertCenters, 2312, 42}, {"CenterVertB", acCenterVert, 2317, 47},
                   {"AlignBottomsB", acAlignBottoms, 2313, 43}, {"SpaceVertB", acSpaceVert, 2315, 45},
                   {"SameWidthB", acSameWidth, 2318, 48},      {"SameHeightB", acSameHeight, 2319, 49}};
    TqvxResources &res = GlobalResources();
    FAlignTB->setWindowTitle(res.ResourceByNumber(2307));
    KeepTextKey(FAlignTB, 2307);
    for (const auto &button : buttons) {
        // Copied out of the table because the lambda runs long after this method, and its table,
        // are gone.
        const TqvxAlignCommand command = button.Command;
        QAction *action = FAlignTB->addAction(res.ResourceByNumber(button.HintKey));
        KeepTextKey(action, button.HintKey);
        action->setObjectName(QString::fromLatin1(button.Name));
        // The image number travels with the action, and AssignImages reads it back from there. The
        // buttons therefore have to exist before AssignImages runs if they are to get their
        // pictures.
        action->setProperty("qvxImageIndex", button.Image);
        QObject::connect(action, &QAction::triggered, this,
                         [this, command] { GuardedCall("AlignTB", [this, command] { AlignCmdExecute(command); }); });
    }
}

// Each button is an action of its own that mirrors a command: it can carry its own name and hint
// while the command does the work. CreateActions must have run, as the commands are used without a
// check.
void TqvxDesignerForm::CreateStandardButtons()
{
    // Button, command and hint key; an empty name is a separator.
    const struct
    {
        const char *Name;
        const char *Command;
        int HintKey;
    } buttons[] = {{"NewB", "NewReportCmd", 2350},       {"OpenB", "OpenCmd", 2351},
                   {"SaveB", "SaveCmd", 2352},           {"PreviewB", "PreviewCmd", 2353},
                   {"", "", 0},                          {"NewPageB", "NewPageCmd", 2354},
                   {"NewDialogB", "NewDialogCmd", 2355}, {"DeletePageB", "DeletePageCmd", 2356},
                   {"PageSettingsB", "PageSettingsCmd", 2357}, {"", "", 0},
                   {"CutB", "CutCmd", 2359},             {"CopyB", "CopyCmd", 2360},
                   {"PasteB", "PasteCmd", 2361},         {"DeleteB", "DeleteCmd", 2412},
                   {"", "", 0},                          {"UndoB", "UndoCmd", 2363},
                   {"RedoB", "RedoCmd", 2364},           {"", "", 0},
                   {"GroupB", "GroupCmd", 2365},         {"UngroupB", "UngroupCmd", 2366}};
    TqvxResources &res = GlobalResources();
    for (const auto &b : buttons) {
        if (!*b.Name) {
            FStandardTB->addSeparator();
            continue;
        }
        QAction *command = Action(QString::fromLatin1(b.Command));
        // The icon is copied as it is now. AssignImages sets icons on the commands and on the
        // alignment bar, not on these buttons.
        QAction *button = FStandardTB->addAction(command->icon(), command->text());
        FollowText(command, button);
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setToolTip(res.ResourceByNumber(b.HintKey));
        KeepHintKey(button, b.HintKey);
        // enabledChanged reports changes alone, so the present state has to be copied once before
        // the button can follow the command.
        button->setEnabled(command->isEnabled());
        QObject::connect(command, &QAction::enabledChanged, button, &QAction::setEnabled);
        // The click is passed on to the command, so the button, the menu item and the short cut
        // run the same handler. The command is also the context of the connection, which ends with
        // it.
        QObject::connect(button, &QAction::triggered, command, [command] {
            if (command->isEnabled())
                command->trigger();
        });
    }
}

// Gives icons to the commands and to the alignment buttons; both must have been made before. A
// picture that is missing from the image list is skipped, so the action keeps its text and does
// not get an empty icon.
void TqvxDesignerForm::AssignImages()
{
    // The images of the action table; an action without one shows its text.
    static const std::pair<const char *, int> actionImages[] = {
        {"UndoCmd", 8},          {"RedoCmd", 9},          {"CutCmd", 5},          {"CopyCmd", 6},
        {"PasteCmd", 7},         {"DeleteCmd", 51},       {"DeletePageCmd", 12},  {"BringToFrontCmd", 14},
        {"SendToBackCmd", 15},   {"NewReportCmd", 0},     {"NewPageCmd", 10},     {"NewDialogCmd", 11},
        {"OpenCmd", 1},          {"SaveCmd", 2},          {"PageSettingsCmd", 13}, {"PreviewCmd", 3},
        {"GroupCmd", 94},        {"UngroupCmd", 16},      {"ReportDataCmd", 53},  {"VariablesCmd", 52},
        {"ReportStylesCmd", 87}};
    TqvxResources &res = GlobalResources();
    const TqvxImageList &images = res.MainButtonImages();
    const TqvxImageList &disabled = res.DisabledButtonImages();
    const auto iconOf = [&](int Index) {
        QIcon icon(QPixmap::fromImage(images.Image(Index)));
        const QImage grey = disabled.Image(Index);
        // Without a grey picture of its own the icon still works: Qt then derives the disabled
        // look from the normal one.
        if (!grey.isNull())
            icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
        return icon;
    };
    for (const auto &[name, index] : actionImages)
        if (QAction *action = Action(QString::fromLatin1(name)); action && !images.Image(index).isNull())
            action->setIcon(iconOf(index));
    for (QAction *action : FAlignTB->actions()) {
        const int index = action->property("qvxImageIndex").toInt();
        if (!images.Image(index).isNull())
            action->setIcon(iconOf(index));
    }
}

// ---------------------------------------------------------------------------------------------
// Page commands

void TqvxDesignerForm::NewPageCmdExecute()
{
    if (!CheckOp(drDontCreatePage))
        return;
    TqvxReport *report = Report();
    Lock();
    // The page class follows the report: a dot matrix report gets a TqvxDMPPage, other reports a
    // TqvxReportPage.
    TqvxReportPage *page = report->DotMatrixReport() ? NewComponent<TqvxDMPPage>(report) : NewComponent<TqvxReportPage>(report);
    page->SetParent(report);
    page->CreateUniqueName();
    page->SetDefaults();
    // The page just added is the last one, so with four pages after the addition position 3 is
    // opened.
    ReloadPages(report->PagesCount() - 1);
    SetModified(true);
}

void TqvxDesignerForm::NewDialogCmdExecute()
{
    // The dialog page class is looked up by name in the class registry. If it is not registered,
    // the command ends before the report is touched.
    const TClassInfo *dialogClass = GetClass(u"TqvxDialogPage");
    if (!CheckOp(drDontCreatePage) || !dialogClass)
        return;
    TqvxReport *report = Report();
    Lock();
    auto *page = dynamic_cast<TqvxComponent *>(TqvxComponent::DesignCreate(*dialogClass, report, 0));
    if (page) {
        page->SetParent(report);
        page->CreateUniqueName();
        // Starting place and size of the form, set here in code; the font comes from the designer
        // component's settings when there is such a component.
        page->SetLeft(265);
        page->SetTop(150);
        page->SetWidth(300);
        page->SetHeight(200);
        if (TqvxDesigner *settings = DesignerComponent())
            page->Font()->Assign(settings->DefaultFont());
    }
    ReloadPages(report->PagesCount() - 1);
    SetModified(true);
}

void TqvxDesignerForm::DeletePageCmdExecute()
{
    TqvxPage *page = Page();
    // The enabling is asked as well as the restriction, because it also carries the rules on the
    // number of pages, the data page and inherited pages.
    if (!CheckOp(drDontDeletePage) || !page || !Action(QStringLiteral("DeletePageCmd"))->isEnabled())
        return;
    Lock();
    auto *reportPage = dynamic_cast<TqvxReportPage *>(page);
    // A page that belongs to a subreport takes the subreport object with it, which would otherwise
    // stay behind and refer to a deleted page. The object goes first, while it can still be
    // reached through the page.
    if (reportPage && reportPage->SubReport())
        delete static_cast<TqvxComponent *>(reportPage->SubReport());
    delete page;
    // The page pointer is dangling from the delete on, so no position is worked out from it; the
    // reload gets -2 in place of a page position.
    ReloadPages(-2);
    SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TqvxDesignerForm::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // The debugger's keys drive a running report; the others act on the report, which a
    // running preview works on.
    if (DebugKeyDown(Key, Shift))
        return true;
    // Returning false leaves the key to whoever would get it next; true means it is used up here.
    if (ReportRunning())
        return false;
    // Drops modifiers that do not matter to the comparisons. Shift with Insert on the numeric
    // keypad also carries Qt's keypad modifier and would not equal plain Shift without this mask.
    const Qt::KeyboardModifiers mods = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_E && mods == Qt::ControlModifier) {
        SwitchToCodeWindow();
        return true;
    }
    // On the code tab none of the keys below are taken, so the code window gets them itself.
    if (Page()) {
        // The short cuts also reach here from the hosted dialog form; they go through the
        // actions, so their enabling holds.
        const std::pair<int, const char *> ctrlKeys[] = {{Qt::Key_Z, "UndoCmd"}, {Qt::Key_Y, "RedoCmd"},
                                                         {Qt::Key_C, "CopyCmd"}, {Qt::Key_V, "PasteCmd"},
                                                         {Qt::Key_X, "CutCmd"},  {Qt::Key_A, "SelectAllCmd"},
                                                         {Qt::Key_S, "SaveCmd"}};
        for (const auto &[key, name] : ctrlKeys)
            // Undo and Redo from anywhere on a page; the others only for the hosted form, whose
            // window the actions' own short cuts do not reach.
            if (Key == key && mods == Qt::ControlModifier && (key == Qt::Key_Z || key == Qt::Key_Y || FDialogForm)) {
                // Triggering a disabled action does nothing, but the key still counts as used:
                // Ctrl+Z with nothing to undo goes no further.
                Action(QString::fromLatin1(name))->trigger();
                return true;
            }
        // The inspector's edit box keeps its own clipboard keys.
        const QWidget *focus = QApplication::focusWidget();
        if (focus && FInspector && FInspector->isAncestorOf(focus) && qobject_cast<const QLineEdit *>(focus))
            return false;
        if (SurfaceTakesWindowKeys()) {
            // No scroll box hands these pages' keys to the surface: the window does, and the key
            // ends there.
            FWorkspace->KeyDown(Key, Shift);
            return true;
        }
        if (Key == Qt::Key_Insert && mods == Qt::ShiftModifier) {
            Action(QStringLiteral("PasteCmd"))->trigger();
            return true;
        }
        if (Key == Qt::Key_Insert && mods == Qt::ControlModifier) {
            Action(QStringLiteral("CopyCmd"))->trigger();
            return true;
        }
        if (Key == Qt::Key_Delete && mods == Qt::ShiftModifier) {
            Action(QStringLiteral("CutCmd"))->trigger();
            return true;
        }
    }
    return false;
}

bool TqvxDesignerForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Set inside the guarded lambda and read after it. A return in there leaves the lambda, not
    // the filter, so the last line still decides whether the event goes on to QMainWindow.
    bool used = false;
    GuardedCall("TqvxDesignerForm::eventFilter", [&] {
        if (Watched == FDialogWidget && Event->type() == QEvent::Resize) {
            FitSurfaceToDialogForm();
            PlaceDialogGrip();
            return;
        }
        if (Watched == FDialogGrip && Event->type() == QEvent::MouseButtonRelease) {
            // After the grip's own handling of the release, which ends the sizing.
            QTimer::singleShot(0, this, Guarded("TqvxDesignerForm::DialogFormResized", [this] { DialogFormResized(); }));
            return;
        }
        // A tool window let go after a drag out of its site docks on the site below the mouse.
        if (auto *window = qobject_cast<QDockWidget *>(Watched);
            window && (window == FInspectorDock || window == FDataTree || window == FReportTree || window == FWatchList)) {
            // Just a window that is floating when the button is let go can have been dragged out;
            // a click on a docked one changes nothing.
            if (Event->type() == QEvent::MouseButtonRelease && window->isFloating()) {
                const QPoint pos = static_cast<QMouseEvent *>(Event)->globalPosition().toPoint();
                // After the window's own release handling, which ends its drag.
                QTimer::singleShot(0, this, [this, dropped = QPointer<QDockWidget>(window), pos] {
                    GuardedCall("TqvxDesignerForm::ToolWindowDropped", [&] { ToolWindowDropped(dropped, pos); });
                });
            }
            return;
        }
        if (Event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(Event);
            used = FormKeyDown(key->key(), key->modifiers());
            return;
        }
        if (Event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(Event);
            // A key held down sends repeated releases as well. They are dropped, so the surface
            // sees one release, when the key is really let go.
            if (!key->isAutoRepeat() && SurfaceTakesWindowKeys())
                FWorkspace->KeyUp(key->key(), key->modifiers());
            return;
        }
        // A disabled tab bar still shows its presses here: while a report runs, no pop-up and no
        // tab dragged (which would move the pages the run reads back).
        if (Watched != FTabs || ReportRunning())
            return;
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (auto *mouse = static_cast<QMouseEvent *>(Event); mouse->button() == Qt::LeftButton) {
                FMouseDown = true;
                // Remembers the tab the press fell on, or -1 beside the tabs, which the release
                // handler takes as no drag.
                FDragTab = FTabs->tabAt(mouse->position().toPoint());
            } else if (mouse->button() == Qt::RightButton) {
                // The page commands at the cursor; the tab under it stays as it was.
                SyncControls();
                // The enabling is refreshed just before, so the menu opens with the commands that
                // apply now.
                FTabPopup->popup(mouse->globalPosition().toPoint());
                used = true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (auto *mouse = static_cast<QMouseEvent *>(Event); mouse->button() == Qt::LeftButton && FMouseDown) {
                FMouseDown = false;
                const int target = FTabs->tabAt(mouse->position().toPoint());
                // A press and release on one tab is a click; the tab bar selects it itself.
                if (FDragTab >= 0 && target >= 0 && target != FDragTab && FDragTab == FCurrentTab) {
                    TabsDragDrop(target);
                    used = true;
                }
                FDragTab = -1;
            }
            break;
        default:
            break;
        }
    });
    return used || QMainWindow::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------------------------
// Tabs

void TqvxDesignerForm::TabsChange(int Index)
{
    // FCurrentTab still names the tab being left; the tab bar has already moved on to Index.
    const int old = FCurrentTab;
    if (IsPreviewDesigner() || ReportRunning()) {
        // The tab bar is set back with its signals blocked, as the change would otherwise call for
        // another tab change.
        const QSignalBlocker block(FTabs);
        FTabs->setCurrentIndex(old);
        return;
    }
    // Code edits become an edit of the report when the code tab is left, and not with each key
    // typed.
    if (old == 0 && FCodeModified)
        SetModified(true);
    RememberScrollPosition(old);
    int tab = Index;
    // A tab that may not be opened passes the choice to the next one. With both restrictions on, a
    // click on tab 0 goes to 1 and then to 2. If there is no tab 2, the old tab is kept.
    if (tab == 0 && !CheckOp(drDontEditReportScript))
        tab = 1;
    if (tab == 1 && !CheckOp(drDontEditInternalDatasets))
        tab = 2;
    if (tab >= FTabs->count())
        tab = old;
    if (tab == 0)
        SetPage(nullptr);
    else if (TqvxPage *page = TabPage(tab))
        SetPage(page);
}

void TqvxDesignerForm::RememberScrollPosition(int Tab)
{
    // Tab 0 is the code tab, which does not use the scroll box. Numbers above 254 are ignored,
    // here and when recalling.
    if (Tab < 1 || Tab > 254)
        return;
    // Stored as horizontal and vertical value with a colon between, such as 120:40.
    FPagePositions[Tab] = QStringLiteral("%1:%2").arg(FScrollBox->horizontalScrollBar()->value())
                              .arg(FScrollBox->verticalScrollBar()->value());
}

void TqvxDesignerForm::RecallScrollPosition(int Tab)
{
    if (Tab < 1 || Tab > 254)
        return;
    const QString &position = FPagePositions[Tab];
    const qsizetype colon = position.indexOf(QLatin1Char(':'));
    // No colon means that nothing was stored for this tab, and the scroll bars stay where they
    // are. From 120:40 the part before the colon gives 120 and the part after it 40.
    if (colon < 0)
        return;
    FScrollBox->horizontalScrollBar()->setValue(position.left(colon).toInt());
    FScrollBox->verticalScrollBar()->setValue(position.mid(colon + 1).toInt());
}

void TqvxDesignerForm::TabsDragDrop(int ATab)
{
    TqvxPage *page = Page();
    const int b = PageTab(page);
    const int a = ATab;
    // The code tab and the data page stay where they are.
    if (!page || a < 2 || b < 2 || a >= FTabs->count() || a == b)
        return;
    // The report's children may hold objects that are no page: the page moves to where the
    // target tab's page stands among them.
    TqvxComponentList &children = Report()->Objects();
    // Looked up through TabPage while FTabPages still has the old order; after the erase and
    // insert below, tab a would give another page.
    children.move(children.indexOf(page), children.indexOf(TabPage(a)));
    // FTabPages lacks the code tab, so tab n is entry n - 1. Moving tab 2 to tab 4 in [D, P, Q, R]
    // takes P out of entry 1, which leaves [D, Q, R], and inserts it at 3, giving [D, Q, R, P].
    // The entry is copied before the erase removes it.
    const TTracked<TqvxPage> moved = FTabPages[size_t(b - 1)];
    FTabPages.erase(FTabPages.begin() + (b - 1));
    FTabPages.insert(FTabPages.begin() + (a - 1), moved);
    {
        // With signals blocked TabsChange does not run for a move that keeps the same page open,
        // which is why FCurrentTab is set by hand below. The report's children, FTabPages, the tab
        // bar and the scroll positions must all make the same move, or tabs and pages no longer
        // match.
        const QSignalBlocker block(FTabs);
        FTabs->moveTab(b, a);
        FTabs->setCurrentIndex(a);
    }
    // The positions remembered per tab follow their pages.
    FPagePositions.move(b, a);
    FCurrentTab = a;
    SetModified(true);
}
