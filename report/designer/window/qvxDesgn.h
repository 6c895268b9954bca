#pragma once
// TqvxDesignerForm, the designer window: the one implementation of TqvxCustomDesigner. It holds
// the page tabs, the design surface of the current page, the code window, the tool windows, the
// actions, the undo buffer and the picture cache, and keeps them in step with the report. Every
// change an author makes ends in the Modified setter, the undo point: it stores a snapshot of
// the whole report and tells the other views.
//
// When a host embeds the designer (DesignReportInPanel) the window goes into the host's panel as
// a child widget with its own menu bar hidden: its recent-file entries would bypass the host's
// open handler.
#include "ColorIdents.h"
#include "qvxClass_services.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "base/qvxDesgnServices.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "window/qvxDesgn_arrange.h"
#include "qvxClass_frames.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QEventLoop;
class QToolButton;
class QLabel;
class QMenu;
class QMimeData;
class QScrollArea;
class QTabBar;
class QTimer;
class QToolBar;
class QDialog;
class TqvxBand;
class TqvxDialogControl;
class TqvxClipboard;
class TqvxControlBar;
class TqvxDataTreeForm;
class TqvxDockSite;
class TqvxFontComboBox;
class TqvxDialogForm;
class TqvxObjectInspector;
class TqvxPictureCache;
class TqvxReportPage;
class TqvxRuler;
class TqvxSyntaxMemo;
class TqvxWatchForm;
class TodScript;
class TStrings;
struct TqvxCompletionItem;

class TqvxDesignerForm : public QMainWindow, public TqvxDesignerServices, public TqvxEditorsHost
{
    Q_OBJECT

public:
    TqvxDesignerForm(TqvxReport *AReport, bool APreviewDesigner, QWidget *AParent = nullptr);
    ~TqvxDesignerForm() override;

    // --- TqvxCustomDesigner ---
    void SetModified(bool Value) override;
    void SetPage(TqvxPage *Value) override;
    QStringList Code() const override;
    QString InsertExpression(const QString &Expr) override;
    void Lock() override;
    void ReloadPages(int Index) override;
    void ReloadReport() override;
    void UpdateDataTree() override;
    void UpdatePage() override;
    void UpdateInspector() override;
    void DisableInspectorUpdate() override;
    void EnableInspectorUpdate() override;

    // The show sequence; runs once, from the first show or from a host that embeds the window
    // into a panel that is not visible yet.
    void FormShow();

    // --- TqvxEditorsHost: the inspector's lengths and event handlers ---
    TqvxDesignerUnits Units() const override { return FUnits; }
    void SetCode(const QStringList &Lines) override;
    void SwitchToCodeWindow() override { SetPage(nullptr); }
    void SetCodeCaretPos(int Column, int Line) override;

    void RebuildObjectLists();
    void FitPageToSurface();
    // --- TqvxDesignerServices: what the editors and the trees reach the window for ---
    QWidget *DesignerWindow() override { return this; }
    TqvxPoint GetDefaultObjectSize() const override;
    TSampleFormat *SampleFormat() const override { return FSampleFormat.get(); }

    // --- open and save ---
    void LoadFile(const QString &FileName, bool UseOnLoadEvent);
    // Whether the report was saved; a cancelled dialog or a host event answering False is not.
    bool SaveFile(bool SaveAs, bool UseOnSaveEvent);
    void SetReportDefaults();
    void GetTemplateList(TStrings *List) const override;
    void AddRecentFile(const QString &FileName);
    void RefreshCaption();
    // The close question; False keeps the window open. While a report of the preview command
    // runs or shows its window, the run is ended first (a report still being built only when the
    // author agrees) and the close is asked again once it is over.
    bool CloseQuery();
    // Before the report is replaced by a wizard or a template: a modified report is offered for
    // saving (through the host's save event). False when the author cancelled or the save failed.
    bool ConfirmReplaceReport();
    // A data page "Data" and a page "Page1" (a dot-matrix one for a dot-matrix report).
    TqvxReportPage *AddDefaultPages();

    // --- layout and options persistence (qvxDesgn_layout.cpp) ---
    // Reads the view options, the recent files, the watches and the placements of the tool
    // windows and toolbars from the report's settings store. A store without settings of the
    // designer, or one that fails to read, is replaced by the built-in default layout; damaged
    // values take their defaults. RestoreMainForm: the designer window's own placement alone.
    // A store cut short is set aside as "<file>.damaged" and the author is told once that the
    // layout was reset.
    void RestoreState(bool RestoreDefault, bool RestoreMainForm) override;
    // Writes them all when the window closes; nothing for a preview designer, and nothing
    // (silently) when the store cannot be written.
    void StoreState();
    // The stored options of the designer's section, in the order they are written. A view made
    // elsewhere takes its row over with SetLayoutOption; until then the row keeps its value here.
    const std::vector<TqvxLayoutOption> &LayoutOptions() const override { return FLayoutOptions; }
    void SetLayoutOption(const QString &Key, std::function<QVariant()> Get, std::function<void(const QVariant &)> Set);
    QVariant LayoutOption(const QString &Key) const;
    // The recent files as the File menu lists them, oldest first (after a restore too).
    void SetRecentFiles(const QStringList &Files);
    // The dock sites by name: "LeftDockSite1", "LeftDockSite2", "RightDockSite", "CodeDockSite";
    // nil for any other name.
    TqvxDockSite *DockSite(const QString &Name) const;
    // The site a tool window is docked on, or nil while it floats.
    static TqvxDockSite *SiteOf(const QWidget *Window);
    // The first-run arrangement: the report tree above the inspector on the left, the data tree
    // on the right, the watch window under the code.
    void ArrangeToolWindows();
    // A tool window the author dragged out of its site and let go over another site docks
    // there.
    void ToolWindowDropped(QDockWidget *Window, const QPoint &GlobalPos);

    // --- texts and language (qvxDesgn_language.cpp) ---
    // Sets every text the window took from the resource table again: after another language
    // was loaded into the table, the whole window speaks it at once.
    void ApplyDesignerTexts();
    // The View menu's language items, one per ".qvc" file beside the program; nothing when
    // there is none.
    void BuildLanguageMenu();
    // Loads the language file of Name into the resource table and applies it.
    void SelectLanguage(const QString &Name);
    // The language chosen before (the caption of its item), empty when none was.
    static QString StoredLanguage();
    // Keeps the choice; without CanCreate only where a choice was kept before. False when the
    // store could not take it.
    static bool StoreLanguage(const QString &Name, bool CanCreate);
    // The ".qvc" file of a language beside the program, found without regard to case.
    static QString LanguageFile(const QString &Name);
    // The caption of the tab of the Index-th page (from 0, the data page counted).
    QString PageTabCaption(int Index) const;
    QMenu *LanguageMenu() const { return FLanguageMenu; }

    // --- commands (FromAction: the command came through its action, so the host's events apply)
    // The new-item dialog (File > New...) and the stand-alone designer's connections editor
    // (qvxDesgn_newitem.cpp).
    void NewItemCmdExecute();
    void ConnectionsCmdExecute();
    void OpenCmdExecute(bool FromAction);
    void SaveCmdExecute(bool FromAction);
    void SaveAsCmdExecute(bool FromAction);
    void NewReportCmdExecute();
    void UndoCmdExecute();
    void RedoCmdExecute();
    void DeleteCmdExecute();
    // Cut, Copy and Paste work on the code window on the code tab, else on the surface's
    // selection through the system clipboard; a paste is one undo point.
    void CutCmdExecute();
    void CopyCmdExecute();
    void PasteCmdExecute();
    // One button of the alignment palette over the selection; an effective one is an undo point.
    void AlignCmdExecute(TqvxAlignCommand Command);
    void SelectAllCmdExecute();
    // Every object below the selected one's parent (or the page) of exactly its class.
    void SelectAllOfTypeExecute(bool OnPage);
    void NewPageCmdExecute();
    void NewDialogCmdExecute();
    void DeletePageCmdExecute();
    void BringToFrontCmdExecute(bool ToFront);
    // Moves the current page's tab onto tab ATab (the drop of a tab drag).
    void TabsDragDrop(int ATab);
    // Attaches the form of the current dialog page (True) or detaches it (False): the surface
    // goes into the form, which sits in the work area as a report page's paper does and keeps
    // the page's size; a resize by the author is one undo point.
    void HostDialogForm(bool Host);
    TqvxDialogForm *DialogForm() const { return FDialogForm; }
    // The form a dialog page designs in. The unit that defines the dialog page sets it at
    // start-up, as the report model's designer class is set: the designer never names that class.
    static std::function<TqvxDialogForm *(TqvxPage *)> &DialogFormOfPage();
    // The window's key preview; True when the key was used.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    // On dialog and data pages the window hands keys to the surface itself; not while the
    // inspector's edit box has the focus.
    bool SurfaceTakesWindowKeys() const;
    // Re-evaluates which actions are enabled.
    void SyncControls();
    // Re-evaluates only whether Paste is possible (the clipboard's owner is another program).
    void SyncPaste();

    // --- preview (qvxDesgn_preview.cpp) ---
    // Runs the current design, as the author sees it, in the preview window and waits until
    // that window closes; the template is read back afterwards as it was before the run. The
    // window is not modal: the designer stays reachable while the report runs, with its own
    // commands disabled.
    void PreviewCmdExecute();
    // A report started by the preview command is running or its window is open: pages cannot
    // be changed and the designer cannot be closed.
    bool ReportRunning() const { return FReportRunning || FScriptRunning; }
    // The host runs the report itself (its own preview of it, which reads the template back
    // afterwards): while Value is set the window is disabled as for a run of the preview
    // command, and its script commands too, which would start or stop a run of their own.
    void SetHostRunning(bool Value);
    bool HostRunning() const { return FHostRunning; }
    // After the host read the template back: a change that the preview made meanwhile (its page
    // settings given to all pages) is made again on it as one undo point, at once or, while the
    // window waits for its reload, once that is done.
    void KeepHostRunChange();
    // Whether the action stays enabled while a report runs (the commands that drive the run).
    static bool AvailableWhileReportRuns(const QString &ActionName);

    // --- palette, band menu and insertion (qvxDesgn_palette.cpp) ---
    // Once, when the window is first shown: the fixed tools, one button per object without a
    // category, one per category that has objects, in registration order.
    void BuildPalette();
    // Shows the buttons that fit the current page's kind and returns to the select tool.
    void FilterPalette();
    QToolBar *ObjectsToolBar() const { return FObjectsTB1; }
    QMenu *BandsPopup() const { return FBandsPopup; }
    QMenu *ObjectsPopup() const { return FObjectsPopup; }
    TqvxDesignTool Tool() const { return FTool; }
    // Presses the fixed button of the tool and disarms any insertion.
    void SelectTool(TqvxDesignTool ATool);
    // A palette button or category item with the registry index Index: arms the insertion of
    // an object entry, or fills and opens the category's menu.
    void ObjectButtonClick(int Index);
    // Fills ObjectsPopup with the objects of the category entry Index.
    void FillCategoryMenu(int Index);
    // Disables the unique bands the page holds already; run as the menu opens.
    void UpdateBandsMenu();
    // The band of the menu item Tag (mod 100 into the band-class table; 100 and up vertical).
    // BeforeModify sees the new band before the undo point is taken.
    void InsertBand(int Tag, const std::function<void(TqvxBand *)> &BeforeModify = nullptr);
    // Below the lowest horizontal band by the caption height and 4, on the vertical grid.
    Extended NewBandTop() const;
    // The surface's OnInsert: creates the armed object where the author placed it.
    void HandleInsert(QObject *Sender);
    // A new dialog control placed wholly inside a panel or group box becomes its child.
    void PlaceInDialogContainer(TqvxDialogControl *Control);
    // One button per toolbar wizard at the end of the Extra Tools toolbar; once, at first show.
    void BuildWizardButtons();
    // The wizard of registry index Index, made and freed around its Execute; True sets Modified.
    void RunWizard(int Index);
    QToolBar *ExtraToolsToolBar() const { return FExtraToolsTB; }

    // --- object pop-up and band commands (qvxDesgn_commands.cpp) ---
    QMenu *PagePopup() const { return FPagePopup; }
    // The page tabs' pop-up: new page, new dialog, delete page, page settings.
    QMenu *TabPopup() const { return FTabPopup; }
    // Rebuilds the component editor's part of the pop-up for the first selected object.
    void PagePopupShow();
    // Runs the copied editor item: Execute(Tag, not checked); True is an undo point.
    void PagePopupItemClick(QAction *Item);
    // The tab order editor of a dialog page, set by its unit at start-up; True on OK.
    static std::function<bool(TqvxDesignerForm *Designer)> &TabOrderEditor();
    void TabOrderExecute();
    // A child band between the first selected band and its current child.
    void AddChildBandExecute();
    // The help page of what the author works on: the script, a dialog page, a data-access
    // component or the designer.
    void HelpContentsExecute();
    // Reads every selected inherited object back from its base template's values.
    void RevertInheritedExecute(bool WithChildren);

    // --- the code page (qvxDesgn_code.cpp) ---
    TqvxWatchForm *WatchForm() const { return FWatchList; }
    // A button of the code toolbar by name ("RunScriptB", ...).
    QToolButton *CodeButton(const QString &Name) const;
    // The language box's choice: after the "dsClearScript" question the script becomes the new
    // language's empty program; No puts the box back.
    void LangCBChange();
    void OpenScriptExecute();
    void SaveScriptExecute();
    // The code window's OnCodeCompletion: Text is the dotted name left of the caret; the
    // members of the class it leads to, narrowed to those beginning with a part typed after
    // its last dot.
    void CodeCompletion(const QString &Text, QList<TqvxCompletionItem> &List);
    // After a script that did not compile: the code tab, the caret at the error's position and
    // the compiler's message in the code window's message bar.
    void ShowScriptError();
    // The data tree's double click: on the code tab its expression goes in at the caret.
    void DataTreeDblClick();
    // The filter entry and default extension of the script file dialogs for the language.
    int ScriptFilterIndex() const { return FScriptFilterIndex; }
    const QString &ScriptDefaultExt() const { return FScriptDefaultExt; }

    // --- the script debugger (qvxDesgn_debug.cpp) ---
    // Run (F9) and Step (F7, F8): continue a stopped script, or start a debugging run.
    void RunScriptExecute();
    void StepScriptExecute();
    // F4: a temporary breakpoint on the caret's line, then Run.
    void RunToCursorExecute();
    // Ctrl+F2: the run ends, also from a script in an endless loop.
    void StopScriptExecute();
    // Ctrl+F7: the evaluate dialog in the stopped script, starting with the selected text.
    void EvaluateExecute();
    // F5: toggles a breakpoint on the caret's line.
    void BreakPointExecute();
    // The script's run-line event: stops at breakpoints (every line while stepping) and runs
    // the window's messages until Run, Step or Stop.
    void ScriptRunLine(TodScript *Sender, const QString &UnitName, const QString &SourcePos);
    // The watch window reads its expressions again; errors that added to the report go.
    void UpdateWatchList();
    bool ScriptStopped() const { return FScriptStopped; }
    // The debugger's keys (F4, F5, F7, F8, F9, Ctrl+F2, Ctrl+F7); True when the key was used.
    bool DebugKeyDown(int Key, Qt::KeyboardModifiers Shift);

    // Handlers of the views' events.
    void HandleModify(QObject *Sender);
    void HandleSelectionChanged(QObject *Sender);
    void EditFirstSelected();

    QAction *Action(const QString &Name) const;
    const QStringList &RecentFiles() const { return FRecentFiles; }
    TqvxUndoBuffer *UndoBuffer() const { return FUndoBuffer.get(); }
    TqvxPictureCache *PictureCache() const override { return FPictureCache.get(); }
    TqvxClipboard *Clipboard() const { return FClipboard.get(); }
    TDesignerWorkspace *Workspace() const override { return FWorkspace; }
    TqvxObjectInspector *Inspector() const { return FInspector; }
    QTabBar *Tabs() const { return FTabs; }
    TqvxSyntaxMemo *CodeWindow() const override { return FCodeWindow; }
    QScrollArea *ScrollBox() const { return FScrollBox; }
    QWidget *ParentForm() const;
    void SetUnits(TqvxDesignerUnits Value) override;
    Extended Scale() const { return FScale; }
    void SetScale(Extended Value);
    QString TemplateExt() const { return FTemplateExt; }

    // --- units, grid, zoom, status bar and rulers (qvxDesgn_units.cpp) ---
    Extended mmToUnits(Extended mm, bool X = true) const { return ::mmToUnits(FUnits, mm, X); }
    Extended UnitsTomm(Extended Value, bool X = true) const { return ::UnitsTomm(FUnits, Value, X); }
    bool ShowGrid() const;
    void SetShowGrid(bool Value) override;
    bool GridAlign() const;
    void SetGridAlign(bool Value) override;
    bool ShowRulers() const { return FShowRulers; }
    void SetShowRulers(bool Value);
    bool ShowGuides() const;
    void SetShowGuides(bool Value);
    TColor WorkspaceColor() const override { return FWorkspaceColor; }
    void SetWorkspaceColor(TColor Value) override;
    TColor ToolsColor() const override { return FToolsColor; }
    void SetToolsColor(TColor Value) override;
    TqvxRuler *TopRuler() const { return FTopRuler; }
    TqvxRuler *LeftRuler() const { return FLeftRuler; }
    QComboBox *ScaleCB() const { return FScaleCB; }
    // The zoom box chose an item or took Enter.
    void ScaleCBApply();
    // Ctrl and the wheel: a twentieth up or down per message, not below 0.3.
    void WheelZoom(int Delta);
    // The surface's position report: the coordinates panel and the rulers' markers.
    void HandleNotifyPosition(const TqvxRect &ARect);
    // The code window's caret in place of the coordinates.
    void ShowCaretPosition(int Line, int Column);
    // The rulers follow the surface when it scrolls or the scroll box is resized.
    void ScrollBoxResize();
    // A double click on the status bar; only after a press on the units panel.
    void StatusBarDblClick();
    // The status bar's name of the unit shown, in the language of the resource table.
    void ShowUnitName();
    // The inspector and the tool bars show the selection anew (its lengths in the unit, its
    // texts in the language), when there is one.
    void ShowSelectionAgain();
    const QString &Coord(int Index) const { return Index == 1 ? FCoord1 : Index == 2 ? FCoord2 : FCoord3; }
    QString StatusPanelText(int Index) const;
    // The colour selector below a colour button of the toolbars (Tag: the button's, which the
    // choice is applied with), and the line-style selector below the frame style button.
    void OpenColorSelector(QToolButton *Button, int Tag);
    void OpenLineSelector(QToolButton *Button);

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateControls();
    void ReleaseWindow();
    void CloseAfterRun();
    // A first run's inspector: its name column fits the common rows' names, its site leaves
    // room for their values.
    void FitInspectorToCommonRows();
    // A first run's data tree is as wide as its tabs, check boxes and names need.
    void FitDataTreeToContent();
    // The window closes once the preview command's run is over.
    bool FCloseAfterRun = false;
    // The rulers around the scroll box, the zoom box, the grid buttons and the status panels
    // (qvxDesgn_units.cpp).
    void CreateRulers(QWidget *Panel);
    void CreateZoomAndStatus();
    void UpdateRulers();
    // The description of the selection for the status bar.
    QString SelectionDescription();

    // The report menu's dialogs and the designer's own (qvxDesgn_reportcmds.cpp).
    void ReportDataCmdExecute();
    void VariablesCmdExecute();
    void ReportStylesCmdExecute();
    void ReportOptionsCmdExecute();
    void OptionsCmdExecute();
    void AboutCmdExecute();
    // The data tree and the report tree in their tool windows (qvxDesgn_trees.cpp).
    void MakeTrees();
    // Find and replace (qvxDesgn_search.cpp).
    void FindCmdExecute();
    void ReplaceCmdExecute();
    void FindNextCmdExecute();
    void ShowSearchDialog(bool Replace);
    void SearchNext();
    // Yes, No or Cancel; All answers Yes from then on.
    int ConfirmReplace(bool &ReplaceAll);
    QString FSearchText;
    QString FSearchReplaceText;
    bool FSearchCase = false;
    bool FSearchReplace = false;
    int FSearchIndex = 0;
    // The trees follow every undo point and every selection change of another view; the tree
    // that made a selection follows too when the window Narrowed it.
    void TreesModified();
    void TreesSelectionChanged(QObject *Sender, bool Narrowed);
    void UpdateReportTree();
    // A selection made outside the surface (the report tree, a search): the page of its first
    // object is shown first, and only objects of the shown page (and the report) stay selected,
    // so that no command reaches an object the author cannot see. True when objects were taken
    // out of the selection.
    bool ShowPageOfSelection();
    // Lock was called and no page has been shown since: the report's objects may be going.
    bool FLocked = false;
    // A page shown for a selection keeps the report tree as it is: nothing in it changed.
    bool FKeepReportTree = false;
    // The Page setter runs.
    bool FSettingPage = false;
    void CreateActions();
    void CreateMenus();
    // The Report menu's Connections item, shown only for a stand-alone designer.
    void CreateConnectionsItem(QMenu *ReportMenu);
    void ShowConnectionsItem();
    void CreateSurfaceAndCode();
    // The code page (qvxDesgn_code.cpp).
    void CreateCodeWindow();
    void CreateCodeToolBar(QToolBar *CodeTB);
    void MakeWatchWindow();
    void CodeWindowChanged();
    TqvxDataTreeForm *DataTreeForm() const;
    bool CodeDragOver(const QMimeData *Data) const;
    void InsertDataTreeText();
    // The script class of the first name of a completion: Report, Engine, Outline, an object
    // of the report, or a variable the script declares.
    QString CompletionClassOf(const QString &Name) const;
    QString DeclaredClassOf(const QString &Name) const;
    // The debugger (qvxDesgn_debug.cpp): a run started by Run, Step or Run to Cursor.
    void StartDebugRun(bool Step, bool ToCursor);
    // After a debugging run, however it ended: no stop, no temporary breakpoint, no active line.
    void EndDebugRun();
    // The script reports its lines to the designer (True) for the length of a preview run.
    void ListenToScriptLines(bool Value);
    // A line the script does not stop at: the window's events run when the clock says so.
    void PumpWhileRunning();
    // The script waiting at a line goes on.
    void ContinueScript();
    // Lines may stop the script (the run-line event of a debugging run); False lets it run on.
    bool FStopAtLines = false;
    QElapsedTimer FPumpClock;
    // The loop that runs the window while the script waits at a line.
    QEventLoop *FStopLoop = nullptr;
    int FScriptFilterIndex = 5;
    QString FScriptDefaultExt;
    void MakeToolWindows();
    void PrepareWindow();
    void PreviewKeys(QWidget *Widget);
    QAction *AddAction(const QString &Name, int TextKey, const QKeySequence &ShortCut, void (TqvxDesignerForm::*Handler)());
    void ApplyScriptLanguage();
    // The steps of the preview command (qvxDesgn_preview.cpp).
    struct TPreviewRun;
    bool CompileForPreview();
    void SavePreviewState(TPreviewRun &Run);
    void RunPreview();
    // The script of a debugging run stopped at a line: the modal preview window lets the
    // designer take input from now until the run ends.
    void ReleasePreviewModality();
    void RestoreAfterPreview(TPreviewRun &Run);
    void ReloadAfterPreview(const TPreviewRun &Run);
    // A change of the template reported while the preview command's report runs (the preview's
    // page settings applied to all pages): the template is read back after the run as it was
    // before, so the change is kept aside and made again on it.
    struct TPageSettings
    {
        int Index;
        TPrinterOrientation Orientation;
        int PaperSize;
        Extended PaperWidth, PaperHeight, LeftMargin, TopMargin, RightMargin, BottomMargin;
    };
    void KeepPreviewChange();
    // True when a change was kept aside and is now made again.
    bool MakePreviewChangeAgain();
    bool FPreviewChanged = false;
    std::vector<TPageSettings> FPreviewPageSettings;
    // Disables the window's commands and views for a run and puts them back after it.
    void SetReportRunning(bool Value);
    void TabsChange(int Index);
    void RememberScrollPosition(int Tab);
    void RecallScrollPosition(int Tab);
    // Tab 0 is the code; tab n shows the n-th page among the report's children, which may hold
    // objects that are no page (a template can put any object under the report): those get no
    // tab and are passed over.
    int PageTab(TqvxPage *APage) const;
    TqvxPage *TabPage(int Tab) const;
    bool ConfirmBeforeLoad(bool UseOnLoadEvent);
    // While a report runs (the preview command's, the host's preview or any other) nothing may
    // replace the report: the author is told so and True comes back.
    bool RefuseWhileReportRuns();
    int SaveQuestion();
    void ShowError(const QString &Text);
    // Lock, the change, then the reload in every case; an error of the change is shown.
    void GuardedReload(const std::function<void()> &Change, const std::function<void()> &Reload);
    void ClearEmptyReport();
    void UpdateRecentMenu();
    void SelectSelectedOnSurface();
    // The surface deletes its selection; the window's lists and the inspector follow.
    void DeleteSelectedOnSurface();
    void CreateAlignButtons();
    // The standard toolbar's buttons: each runs its command, takes its picture and follows its
    // enabling, with a hint of its own.
    void CreateStandardButtons();
    // The button images of the resource table on the actions and the alignment palette.
    void AssignImages();
    // The text and frame toolbars (qvxDesgn_format.cpp).
    void CreateFormatBars();
    QToolButton *AddColorButton(QToolBar *Bar, const char *Name, int Tag, int HintKey, int Image);
    void RepaintColorButtons();
    QAction *FormatButton(const char *Name) const;
    void SyncFormatControls();
    // Applies the formatting control with Tag to every selected object.
    void ToolButtonClick(int Tag);
    void SyncListsFromSurface();
    void DialogFormMoved();
    // The author let go of the hosted form's size grip: its size becomes the page's, one undo
    // point.
    void DialogFormResized();
    void PlaceDialogGrip();
    QPointer<QWidget> FDialogGrip;
    static constexpr QPoint DialogFormOrigin{10, 10};
    void FitSurfaceToDialogForm();
    void ToggleToolBar(const QString &ActionName, QToolBar *Bar);
    void ToggleToolWindow(const QString &ActionName, QDockWidget *Window);
    void UpdateToolbarChecks();
    void CreatePopups();
    QAction *PaletteButton(const QString &ObjectName) const;
    void AddPaletteButton(const QString &ObjectName, int Tag, int ImageIndex, const QString &Hint, bool First);

    TDesignerWorkspace *FWorkspace = nullptr;
    TqvxObjectInspector *FInspector = nullptr;
    TqvxSyntaxMemo *FCodeWindow = nullptr;
    QTabBar *FTabs = nullptr;
    QScrollArea *FScrollBox = nullptr;
    QWidget *FScrollContent = nullptr;
    QWidget *FScrollBoxPanel = nullptr;
    QWidget *FCodePanel = nullptr;
    QComboBox *FLangCB = nullptr;
    TqvxDockSite *FLeftDockSite1 = nullptr;
    TqvxDockSite *FLeftDockSite2 = nullptr;
    TqvxDockSite *FRightDockSite = nullptr;
    TqvxDockSite *FCodeDockSite = nullptr;
    TqvxControlBar *FDockTop = nullptr;
    TqvxControlBar *FDockBottom = nullptr;
    void WatchToolWindowDrag(QDockWidget *Window);
    // A text of the resource table on a menu, an action or a window, set again by
    // ApplyDesignerTexts.
    static void KeepTextKey(QObject *Object, int Key);
    static void KeepTextKey(QObject *Object, const QString &Key);
    // The same for a hint (a tool tip).
    static void KeepHintKey(QObject *Object, int Key);
    static void KeepHintKey(QObject *Object, const QString &Key);
    // An item that shows a command's text keeps showing it when the text changes.
    static void FollowText(QAction *Command, QAction *Item);
    // The hints of the palette's object and category buttons and of the wizard buttons, which
    // come from the registries, again in the language of the resource table.
    void RefreshRegisteredHints();
    QMenu *FLanguageMenu = nullptr;
    QDockWidget *FInspectorDock = nullptr;
    QDockWidget *FDataTree = nullptr;
    QDockWidget *FReportTree = nullptr;
    TqvxWatchForm *FWatchList = nullptr;
    QToolBar *FStandardTB = nullptr;
    QComboBox *FStyleCB = nullptr;
    TqvxFontComboBox *FFontNameCB = nullptr;
    QComboBox *FFontSizeCB = nullptr;
    QComboBox *FFrameWidthCB = nullptr;
    QToolButton *FFontColorB = nullptr;
    QToolButton *FFillColorB = nullptr;
    QToolButton *FFrameColorB = nullptr;
    bool FUpdatingControls = false;
    TColor FColor = 0;
    TColor FFontColor = 0;
    TColor FFillColor = 0;
    TColor FFrameColor = 0;
    TqvxFrameStyle FLineStyle = fsSolid;
    int FRotation = 0;
    QToolBar *FTextTB = nullptr;
    QToolBar *FFrameTB = nullptr;
    QToolBar *FAlignTB = nullptr;
    QToolBar *FExtraToolsTB = nullptr;
    QToolBar *FObjectsTB1 = nullptr;
    QMenu *FFileMenu = nullptr;
    QAction *FSepMI11 = nullptr;
    QAction *FSepMI4 = nullptr;
    QAction *FConnectionsMI = nullptr;
    QTimer *FTimer = nullptr;
    TqvxDialogForm *FDialogForm = nullptr;
    QPointer<QWidget> FDialogWidget;
    std::map<QString, QAction *> FActions;
    QActionGroup *FPaletteGroup = nullptr;
    QMenu *FBandsPopup = nullptr;
    QMenu *FObjectsPopup = nullptr;
    QMenu *FPagePopup = nullptr;
    QMenu *FTabPopup = nullptr;
    QAction *FEditMI = nullptr;
    QAction *FAddChildMI = nullptr;
    QAction *FSepMI12 = nullptr;
    QAction *FSepMI8 = nullptr;
    QAction *FTabOrderMI = nullptr;
    QAction *FRevertInheritedMI = nullptr;
    QAction *FRevertInheritedChildMI = nullptr;
    std::vector<QAction *> FEditorItems;
    TqvxDesignTool FTool = dtSelect;
    bool FPaletteBuilt = false;

    // The designer of a prepared page works under a settings component of its own, with the
    // page-level restrictions, and puts the old one back when it goes.
    std::unique_ptr<TqvxDesigner> FPreviewSettings;
    TTracked<TqvxDesigner> FOldDesignerComp;
    std::unique_ptr<TqvxPictureCache> FPictureCache;
    std::unique_ptr<TqvxUndoBuffer> FUndoBuffer;
    std::unique_ptr<TqvxClipboard> FClipboard;
    std::unique_ptr<TSampleFormat> FSampleFormat;
    QStringList FRecentFiles;
    std::vector<TqvxLayoutOption> FLayoutOptions;
    std::map<QString, QVariant> FHeldOptions;
    void CreateLayoutOptions();
    void ReadLayout(TCustomIniFile &Ini, bool RestoreMainForm);
    void ReadPlacements(TCustomIniFile &Ini);
    void ArrangeToolBarRows(TCustomIniFile &Ini);
    // Shows the floating tool windows and toolbars again once the window that holds the
    // designer is shown, when they were shown before it (see the definition).
    void KeepFloatingWindowsAboveHost();
    void ShowFloatingWindowsAgain();
    void StorePlacements(TCustomIniFile &Ini);
    // True when the store was cut short: its file is then set aside and the author told.
    bool SetAsideDamagedStore(const TCustomIniFile &Ini);
    bool FToldLayoutReset = false;
    QStringList FPagePositions;
    QObject *FModifiedBy = nullptr;
    // The undo points there were right after a paste whose objects follow the mouse (0: none):
    // the click that puts them down completes that step instead of adding one.
    int FPasteUndoCount = 0;
    bool FLockSelectionChanged = false;
    bool FMouseDown = false;
    int FDragTab = -1;
    bool FShown = false;
    bool FCodeModified = false;
    // The surface was just laid out and the report tree built from the report as it is (a
    // reload): the first undo point after it need not do either again.
    bool FJustReloaded = false;
    // Debugger state: a preview started by Run or Step is in progress; the script waits at a
    // line; stop at every line; no stop yet in this run.
    bool FScriptRunning = false;
    bool FScriptStopped = false;
    bool FScriptStep = false;
    bool FScriptFirstTime = false;
    // A preview command's report runs or its window is open.
    bool FReportRunning = false;
    // The run is the host's, not the preview command's.
    bool FHostRunning = false;
    // What the run disabled, put back as it was when the run ends.
    std::vector<std::pair<QPointer<QObject>, bool>> FEnabledBeforeRun;
    int FCurrentTab = -1;
    // The page of each tab after the code tab, in the report's order.
    std::vector<TTracked<TqvxPage>> FTabPages;
    Extended FScale = 1;
    TqvxDesignerUnits FUnits = duCM;
    TqvxDesignerUnits FOldUnits = duCM;
    TqvxRuler *FTopRuler = nullptr;
    TqvxRuler *FLeftRuler = nullptr;
    QComboBox *FScaleCB = nullptr;
    QLabel *FUnitsPanel = nullptr;
    QWidget *FCoordPanel = nullptr;
    QLabel *FDescriptionPanel = nullptr;
    QMenu *FDMPPopup = nullptr;
    bool FDMPItemWasChecked = false;
    QString FCoord1;
    QString FCoord2;
    QString FCoord3;
    bool FShowRulers = true;
    bool FUnitsDblClicked = false;
    TColor FWorkspaceColor = 0xFFFFFF;
    TColor FToolsColor = clWindow;
    QString FTemplateExt = QStringLiteral("qv3");
};

// The registrations of the built-in report objects' palette entries, palette categories and
// hidden properties; part of the designer's start-up.
void qvxDesgnEditorsStartup();
// The hidden-property part of it alone (the registry's hidden entries can only be dropped all at
// once, so whoever drops them puts these back).
void qvxDesgnHideProperties();
// The designer designs a dialog page in the page's own form.
void qvxDesgnDialogPageStartup();
void qvxDesgnDialogPageShutdown();
// The report model's designer class becomes TqvxDesignerForm.
void qvxDesgnStartup();
void qvxDesgnShutdown();
