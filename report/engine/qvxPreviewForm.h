#pragma once
// The window a report shows its prepared pages in when it has no preview control of its own:
// one preview control under a tool bar whose buttons the report's PreviewOptions choose, and a
// status bar. The control tells the window when pages, zoom or the run change; the window drives
// the control's commands.
#include "qvxClass_report.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;
class QWindow;
class TqvxCustomExportFilter;
class TqvxPreview;

class TqvxPreviewForm : public TqvxCustomPreviewForm
{
    Q_OBJECT

public:
    explicit TqvxPreviewForm(QWidget *AParent = nullptr);
    ~TqvxPreviewForm() override;

    TqvxPreview *Preview() const { return FPreview; }
    TqvxCustomPreview *PreviewControl() const override;
    TqvxReport *Report() const;
    // The window frees itself when closed.
    bool FreeOnClose() const { return FFreeOnClose; }
    void SetFreeOnClose(bool Value);

    void Init() override;
    void SetMessageText(const QString &Value, bool IsHint) override;

    // What the control calls.
    void PageChanged(int PageNo);
    void UpdateZoomText();
    void UpdateControls();

    // The commands of the tool bar, as its buttons and keys run them.
    void ZoomChoice();
    void CancelClick();
    void SetFullScreen(bool Value);
    bool FullScreen() const { return FFullScreen; }
    void CollapseAll();
    void ExpandAll();
    void ShowTemplate();
    void ExportWith(TqvxCustomExportFilter *Filter);

    // Controls, named as their objectName.
    QToolBar *ToolBar = nullptr;
    QToolButton *PrintB = nullptr;
    QToolButton *OpenB = nullptr;
    QToolButton *SaveB = nullptr;
    QToolButton *PdfB = nullptr;
    QToolButton *EmailB = nullptr;
    QToolButton *FindB = nullptr;
    QAction *Sep1 = nullptr;
    QToolButton *ZoomPlusB = nullptr;
    QWidget *Sep3 = nullptr;
    QComboBox *ZoomCB = nullptr;
    QToolButton *ZoomMinusB = nullptr;
    QToolButton *FullScreenBtn = nullptr;
    QAction *Sep2 = nullptr;
    QToolButton *OutlineB = nullptr;
    QToolButton *ThumbB = nullptr;
    QToolButton *PageSettingsB = nullptr;
    QToolButton *DesignerB = nullptr;
    QAction *Sep5 = nullptr;
    QToolButton *FirstB = nullptr;
    QToolButton *PriorB = nullptr;
    QWidget *Sep4 = nullptr;
    QLineEdit *PageE = nullptr;
    QLabel *OfNL = nullptr;
    QToolButton *NextB = nullptr;
    QToolButton *LastB = nullptr;
    QWidget *qvTBPanel1 = nullptr;
    QToolButton *CancelB = nullptr;
    QStatusBar *StatusBar = nullptr;
    QMenu *RightMenu = nullptr;
    QAction *CollapseMI = nullptr;
    QAction *ExpandMI = nullptr;
    QAction *N1 = nullptr;
    QMenu *ExportPopup = nullptr;
    QMenu *HiddenMenu = nullptr;
    QAction *Showtemplate1 = nullptr;

    // The text of status panel 0, 1 or 2.
    QString StatusText(int Panel) const;
    int StatusWidth(int Panel) const;
    // Whether a tool-bar item is shown (its action's visibility).
    bool ItemShown(QWidget *Item) const;
    // The RightMenu item mirroring a tool-bar button, or nil.
    QAction *MirrorOf(QToolButton *Button) const;
    TqvxCustomExportFilter *PdfFilter() const { return FPdfFilter; }
    TqvxCustomExportFilter *EmailFilter() const { return FEmailFilter; }

    // The application was activated (one of its windows brought back by the window system)
    // while it was minimised: the application comes back and this window comes first.
    void ApplicationActivated();
    // A modal window that is no MDI child stands for the application: minimising it minimises
    // the application.
    bool MinimisesApplication() const;

protected:
    void changeEvent(QEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

public:
    void reject() override;

private:
    QToolButton *AddButton(const char *Name, const QString &TextKey, const QString &HintKey, int Image);
    void SetItemVisible(QWidget *Item, bool Value);
    // Captions below the buttons' pictures, or the pictures alone.
    void ShowButtonCaptions(bool Value);
    void BuildExportMenu(const TqvxPreviewButtons &Buttons);
    void BuildRightMenu();
    void LayOutPanels();
    void SetDrillDown(bool Expand);
    bool HasDrillDown() const;
    bool FilterAlive(TqvxCustomExportFilter *Filter) const;
    // Whether a close asked for now may close the window; otherwise it is refused or waits.
    bool CloseNow();
    // The window system took a window off the screen, or brought one back from minimised.
    void WindowLeftScreen(QWindow *Window);
    void WindowBroughtBack(QWidget *Window);

    TqvxPreview *FPreview = nullptr;
    QLabel *FPanels[3] = {nullptr, nullptr, nullptr};
    QHash<QWidget *, QAction *> FItemActions;
    QHash<QToolButton *, QAction *> FMirrors;
    std::vector<QToolButton *> FButtonOrder;
    TqvxCustomExportFilter *FPdfFilter = nullptr;
    TqvxCustomExportFilter *FEmailFilter = nullptr;
    bool FFreeOnClose = false;
    bool FFullScreen = false;
    Qt::WindowStates FOldState;
    bool FZoomRefreshQueued = false;
    // A close asked for while the control prints, exports, loads, rebuilds or runs a command's
    // dialog: the window goes once that work is over, never from under it.
    bool FCloseWhenUnlocked = false;
    // The windows asked to minimise with the application that the window system has yet to
    // take off the screen.
    QList<QPointer<QWidget>> FMinimizing;
};
