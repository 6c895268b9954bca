#pragma once
// The preview control: the prepared pages of a report drawn, laid out, scrolled, searched and
// clicked, shown while the report is still being built.
//
// Rebuilding the pages (a drill-down toggle, a detail tab) never happens inside a mouse handler
// of the pages: the click only queues it, so no page, view or store is freed under the hit test
// that asked for it.
#include "qvxClass_options.h"
#include "qvxClass_services.h"

#include "ColorIdents.h"
#include "Components.h"
#include "Forms.h"
#include "PlatformTypes.h"
#include "SysUtils.h"
#include "TrackedObject.h"

#include <QIODevice>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIcon;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TqvxHyperlink;
class TqvxPreviewWorkspace;

// The largest zoom: page offsets and scroll positions stay far inside their ranges.
constexpr Extended qvxMaxPreviewZoom = 10;
constexpr Extended qvxMinPreviewZoom = 0.25;
constexpr Extended qvxMinWheelZoom = 0.3;
constexpr int qvxTabStripHeight = 22;
// The splitter between the outline or thumbnail pane and the pages, and the least width it
// leaves either side.
constexpr int qvxSplitterWidth = 4;
constexpr int qvxMinPaneWidth = 30;

// A control's border: bsNone or bsSingle of the form border styles, as the platform's subrange.
using TBorderStyle = TFormBorderStyle;

// Image Index of the preview buttons' strip as an icon; none when the strip has no such image.
QIcon qvxPreviewButtonIcon(int Index);

class TqvxPreview : public TqvxCustomPreview
{
    Q_OBJECT

public:
    explicit TqvxPreview(QWidget *AParent = nullptr);
    ~TqvxPreview() override;

    // ---- the report's interface ----
    bool Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages) override;
    void UnInit(TqvxCustomPreviewPages *aPreviewPages) override;
    void Lock() override;
    void Unlock() override;
    void RefreshReport() override;
    void InternalOnProgressStart(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;
    void InternalOnProgress(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;
    void InternalOnProgressStop(TqvxReport *Sender, TqvxProgressType ProgressType, int Progress) override;

    // ---- published ----
    TColor ActiveFrameColor() const;
    void SetActiveFrameColor(TColor Value);
    TColor BackColor() const;
    void SetBackColor(TColor Value);
    TColor FrameColor() const;
    void SetFrameColor(TColor Value);
    bool EachReportInTab = false;
    // bsSingle: a sunken edge around the control, inside which its panes lie.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value);
    bool OutlineVisible() const;
    void SetOutlineVisible(bool Value);
    int OutlineWidth() const { return FOutlineWidth; }
    void SetOutlineWidth(int Value);
    bool ThumbnailVisible() const;
    void SetThumbnailVisible(bool Value);
    std::function<void(TqvxPreview *Sender, int PageNo)> OnPageChanged;
    std::function<void(TqvxPreview *Sender)> OnClick;
    std::function<void(TqvxPreview *Sender)> OnDblClick;
    std::function<void(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseDown;
    // What the preview window hears from the control: the zoom changed (its zoom text), and a
    // run started or stopped or a pane was toggled (its button states).
    std::function<void()> OnZoomChanged;
    std::function<void()> OnStateChanged;
    // A host whose report is also its template runs the rebuild a click asks for (a drill-down
    // group, a page setting) inside its own steps, as it runs the first build: it reads the
    // template back afterwards. Unset, the rebuild runs as is.
    std::function<void(const std::function<void()> &Build)> OnRunBuild;

    // ---- public ----
    int PageCount() const;
    int PageNo() const { return FPageNo; }
    void SetPageNo(int Value);
    Extended Zoom() const { return FZoom; }
    void SetZoom(Extended Value);
    TqvxZoomMode ZoomMode() const { return FZoomMode; }
    void SetZoomMode(TqvxZoomMode Value);
    bool Locked() const { return FLocked; }
    // The engine is building pages into the control.
    bool Running() const { return FRunning; }
    // A run of the report is in progress: the engine's, or the main block of the script that
    // runs before it.
    bool ReportRunning() const;
    bool Refreshing() const { return FRefreshing; }
    // Pages are being built into the control: a run, or a rebuild after a drill-down click. The
    // control then holds its commands out (file, print, edit, page settings, search, tabs), and
    // a rebuild holds the view still as well.
    bool Building() const { return FRunning || FRefreshing; }
    // The control is in the middle of something that its window closing would pull away from
    // under it: locked, rebuilding, or running a command (whose dialogs run the message loop).
    // A close asked for meanwhile waits; OnStateChanged tells when the control is free again.
    bool InUse() const { return FLocked || FRefreshing || FCommandDepth > 0; }
    // Held while a command of the control or of its window runs: see InUse.
    class TCommand
    {
    public:
        explicit TCommand(TqvxPreview &APreview);
        ~TCommand();
        TCommand(const TCommand &) = delete;
        TCommand &operator=(const TCommand &) = delete;

    private:
        QPointer<TqvxPreview> FPreview;
    };
    QTreeWidget *OutlineTree() const { return FOutlineTree; }
    // The outline tree's own pop-up: collapse all and expand all.
    QMenu *OutlinePopup() const { return FOutlinePopup; }
    // Dragged, it sets the width of the pane beside the pages.
    QWidget *Splitter() const { return FSplitter; }
    TqvxPreviewWorkspace *Thumbnail() const { return FThumbnail; }
    TqvxPreviewWorkspace *Workspace() const { return FWorkspace; }
    // The page kept while the zoom changes; -1 when none.
    int SavedPageNo() const { return FSavedPageNo; }

    void First() { SetPageNo(1); }
    void Prior() { SetPageNo(FPageNo - 1); }
    void Next() { SetPageNo(FPageNo + 1); }
    void Last() { SetPageNo(PageCount()); }
    void SetPosition(int PageN, int Top);
    int GetTopPosition() const;
    void MouseWheelScroll(int Delta, bool Horz, bool Zoom);
    void UpdatePages();
    void UpdateOutline();

    // Text search: the dialog's values, or given ones.
    void Find();
    void FindNext();
    bool FindText(const QString &SearchString, bool FromTop, bool IsCaseSensitive);
    bool FindTextFound() const;
    void FindTextClear();

    // File and output commands: refused while a report is being built. Each leaves the control
    // unlocked whatever happens; an error is reported, never passed to the event loop.
    void Print();
    void Export(TqvxCustomExportFilter *Filter);
    void SaveToFile();
    void SaveToFile(const QString &FileName);
    void LoadFromFile();
    void LoadFromFile(const QString &FileName);
    void LoadFromStream(QIODevice *Stream);
    void AddPage();
    void DeletePage();
    void Clear();
    // Stops a run in progress (its script too); nothing otherwise.
    void Cancel();
    // The page settings of the current page: applied to the template and rebuilt, or to the
    // prepared page alone.
    void PageSetupDlg();
    // The current prepared page in the designer, flattened onto one page without bands or data;
    // a change replaces the prepared page.
    void Edit();
    void ShowMessage(const QString &s);
    void HideMessage();

    // ---- tabs: several reports, or drill-down results of one, under a strip ----
    void AddPreviewTab(TqvxReport *AReport, const QString &TabName, const QString &TabCaption, bool FreeObjects,
                       const QString &aDetailPage);
    void AddPreviewTabOrSwitch(TqvxReport *AReport, const QString &TabName, const QString &TabCaption,
                               bool FreeObjects, const QString &aDetailPage);
    bool HasTab(const QString &TabName) const;
    bool HasTab(TqvxReport *aReport) const;
    bool HasVisibleTabs() const { return FTabs.size() > 1; }
    void SwitchToTab(const QString &TabName);
    void SwitchToTab(TqvxReport *aReport);
    int TabCount() const { return int(FTabs.size()); }
    int CurrentTab() const { return FCurrentTab; }
    QString TabName(int Index) const;
    void RemoveTab(int TabIndex);
    void ClearAllTabs();
    // The strip above the pages; shown only with more than one tab.
    QTabBar *TabStrip() const { return FTabStrip; }
    // A mouse-up on the strip: the close mark of the selected tab (not the first) closes it.
    void TabStripMouseUp(Qt::MouseButton Button, int X, int Y);
    // The store the tab shows, and the one it owns (nil when it owns none).
    TqvxCustomPreviewPages *TabPreviewPages(int Index) const;
    TqvxReport *TabReport(int Index) const;
    int TabPageNo(int Index) const;
    int TabTop(int Index) const;

    // ---- what the hit test of the pages asks for ----
    // The short hint at a screen point, or none.
    void ShowObjectHint(const QString &Hint, QPoint GlobalPos);
    void HideObjectHint();
    bool HintsEnabled() const { return FHintsEnabled; }
    void SetHintsEnabled(bool Value) { FHintsEnabled = Value; }
    void RepaintPages();
    // Held while the pages' hit test runs: it runs the message queue (the window's status
    // text), and the rebuild or detail that a click queued must not free the pages under it.
    class TPageEvent
    {
    public:
        explicit TPageEvent(TqvxPreview *APreview);
        ~TPageEvent();
        TPageEvent(const TPageEvent &) = delete;
        TPageEvent &operator=(const TPageEvent &) = delete;

    private:
        QPointer<TqvxPreview> FPreview;
    };
    // RefreshReport once the event that asked for it has returned (and no hit test of the
    // pages is running).
    void QueueRefreshReport();
    // The report or page a detail link names, built in a tab of its own once the event that
    // asked for it has returned.
    void QueueDetail(const TqvxHyperlink &Link);

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    // A change of the interface's language gives the control's own texts anew.
    void changeEvent(QEvent *Event) override;

private:
    void ClearView();
    // Commands that change or walk the pages wait for a build, and for a hit test of the pages
    // that runs the message queue (a key or a click reaching a command from there).
    bool CommandsHeldOut() const { return Building() || FPageEventDepth > 0; }
    // Tells the window that the run, the rebuild, the lock or a command changed; the tab strip
    // takes no choice while pages are built.
    void NotifyState();
    // PageNo clamped to the pages there are, without scrolling to the page.
    void ClampPageNo();
    struct TTab
    {
        QString Name;
        int Top = 0;
        int Left = 0;
        int PageNo = 1;
        // Reads nil once the report is gone, whoever freed it.
        TTracked<TqvxReport> Report;
        TqvxCustomPreviewPages *PreviewPages = nullptr;
        QString DetailPage;
        Extended Zoom = 1;
        TqvxZoomMode ZoomMode = zmDefault;
        bool FreeObjects = false;
        // What the tab made and frees with it.
        std::unique_ptr<TqvxReport> OwnReport;
        std::unique_ptr<TqvxCustomPreviewPages> OwnPages;
        // The store the report showed before this tab's own pages took its place.
        TqvxCustomPreviewPages *RestorePages = nullptr;
    };

    void SetCurrentTab(int Index);
    void DeleteTab(int Index);
    void CreateTabStrip();
    void ShowTabStrip();
    void AddStripEntry(const QString &Caption);
    // Links the report to Pages both ways (engine and store) without the control re-initialising.
    void LinkReport(TqvxReport *Report, TqvxCustomPreviewPages *Pages);
    void AttachPages(TqvxCustomPreviewPages *Pages);
    // A copy of the current prepared page, of its own kind, owned by Scratch; nil when there is
    // no page to edit (or a run goes on).
    TqvxReportPage *CopyCurrentPage(TqvxReport &Scratch);
    void OpenDetail(const TqvxHyperlink &Link);
    TqvxPreviewButtons Buttons() const;
    // Runs Body with the control locked; unlocked whatever happens, an error reported.
    void RunLocked(const char *Context, const QString &Message, const std::function<void()> &Body,
                const std::function<void()> &After = {});
    int ScrollBarExtent() const;
    void LayoutPanes();
    void ShowLeftPane(bool &Shown, bool &Other, bool Value);
    void CreatePanes();
    void ApplyPaneTexts();
    // The splitter dragged by Delta pixels from where the drag began (Start: the pane's width
    // then): the pane takes the new width, at least qvxMinPaneWidth either side, and the pages
    // are laid out again.
    void SplitterMoved(int Start, int Delta);

    TqvxPreviewWorkspace *FWorkspace;
    TqvxPreviewWorkspace *FThumbnail;
    QTreeWidget *FOutlineTree;
    QMenu *FOutlinePopup = nullptr;
    QWidget *FSplitter = nullptr;
    // The pane's width when the splitter was pressed.
    int FSplitterStart = 0;
    TBorderStyle FBorderStyle = bsSingle;
    TColor FOutlineColor = clWindow;
    QWidget *FMessagePanel;
    QLabel *FMessageLabel;
    QPushButton *FCancelButton;
    int FOutlineWidth = 120;
    bool FOutlineShown = false;
    bool FThumbnailShown = false;
    int FPageNo = 1;
    Extended FZoom = 1.0;
    TqvxZoomMode FZoomMode = zmDefault;
    bool FLocked = false;
    bool FInitialized = false;
    bool FReentry = false;
    bool FRunning = false;
    bool FRefreshing = false;
    bool FAllowF3 = false;
    bool FHintsEnabled = true;
    int FSavedPageNo = -1;
    std::int64_t FTick = 0;
    int FRefreshInterval = 5;
    std::vector<std::unique_ptr<TTab>> FTabs;
    int FCurrentTab = 0;
    bool FRefreshQueued = false;
    int FCommandDepth = 0;
    int FPageEventDepth = 0;
    QTabBar *FTabStrip;
    // Set while the control itself moves the strip's selection.
    bool FStripSync = false;
};
