#pragma once
// The application's window walked at random as an author works in it: templates of every shape
// the tests keep opened (damaged ones too), every command of the designer and of the main menu,
// objects of the palette inserted, the inspector's rows typed into, chosen from their lists and
// edited in their dialogs, objects' editors opened by a double click, typing and pasting from
// every kind of clipboard in the editors, the code tab typed into, the report and data trees,
// the page tabs, the main tab 预览 and the preview window with its commands, also while a report
// builds or rebuilds in it (the walk holds the run and acts meanwhile). Every dialog is played:
// typed into or left as it came, then OK or Cancel; the font dialog is the program's own, and
// answered OK as it came it leaves the font it was opened on as it was.
//
// After every step the window lives, no widget keeps a focus that left it, and whenever the
// template Save would write differs from the one last opened or saved, the designer holds it as
// modified; no report page has lost the room between its margins (a template may come so), and a
// report page shows the unit report pages are designed in, which only the designer's options
// change (not a dialog page shown in pixels, not a language chosen meanwhile). At the end Undo
// goes back to the last open (or New Report) and must give the template as it was there.
//
// Each walk follows its seed; its steps are kept as text, printed when it fails and also when
// the process dies under the address sanitizer.
#include "WalkDialogs.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QDialog;
class QFont;
class QPoint;
class QTimer;
class QWidget;
class TFormDesigner;
class TqvxComponent;
class TqvxDesignerForm;
class TqvxReport;

namespace vytest {

class TCurrentFolder;

// The steps of the walk being taken, for the report of a process that dies in it.
std::string &ProgramWalkSoFar();

class TProgramWalk
{
public:
    // Replay: each step is printed before it is taken.
    TProgramWalk(unsigned Seed, bool Replay);
    ~TProgramWalk();
    TProgramWalk(const TProgramWalk &) = delete;
    TProgramWalk &operator=(const TProgramWalk &) = delete;

    // Runs the walk; an empty text when it held, else what went wrong (the steps follow in
    // ProgramWalkSoFar()).
    QString Run(int Steps);

private:
    enum TKind {
        skOpen, skRecentFile, skDesignerAction, skMenuItem, skInsert, skClickSurface, skInspectorType,
        skInspectorList, skInspectorDialog, skDoubleClick, skCodeTab, skReportTree, skDataTree, skPageTab,
        skMainTab, skPreviewWindow, skClipboard, skKey, skSave, skUndoRedo, skToolBar, skKindCount
    };

    // Setting up: the templates copied into the walk's folder, damaged ones made beside them.
    void MakeFiles();
    QString Pick(const QStringList &From);
    int Random(int Count);
    bool Chance(int Percent);
    // Choices added to the steps after the seeds were chosen draw from a stream of their own:
    // each seed walks where it walked before and takes the new ways on the way.
    int Variant(int Count);
    QString Announce(const QString &Line);
    void Note(const QString &Line);

    // One step chosen among those the window offers now.
    void Step();
    bool Can(TKind Kind) const;
    void Take(TKind Kind);
    // What the step left: a new start of the undo history, a new template to compare with.
    void AfterStep(TKind Kind, const QString &FileBefore, int UndosBefore, int RedosBefore);
    QString CheckInvariants();
    QString UndoToTheStart();

    // The steps.
    void Open();
    void RecentFile();
    // What a command about to be started means for the checks after the step (a new report,
    // a save, an open), whichever of its action, menu item or button starts it.
    void NoteCommand(const QString &Name);
    void DesignerAction();
    void MenuItem();
    void Insert();
    void ClickSurface();
    void InspectorType();
    void InspectorList();
    void InspectorDialog();
    void DoubleClick();
    void CodeTab();
    void ReportTree();
    void DataTree();
    void PageTab();
    void MainTab();
    void PreviewWindow();
    void FillClipboard();
    void Key(QWidget *Target);
    void Save();
    void UndoRedo();
    void ToolBar();

    // The forms the steps open, played as the author would; the preview window's own steps.
    int PlayForm(QDialog &Form);
    bool PlayFontDialog(QFont &Font, TColor &Color);
    void PlayPreviewWindow(QWidget *Window);
    void PreviewCommand(QWidget *Window);
    void TypeInto(QWidget *Box);
    // An object of the page shown, and where it is on the surface.
    TqvxComponent *RandomObject();
    QPoint CentreOf(TqvxComponent *Object) const;
    // A click on an object of the page, as the author chooses one for the inspector.
    void SelectObject();
    bool OnDesignTab() const;
    bool OnPage() const;
    QWidget *Surface() const;
    QPoint RandomPointIn(QWidget *Widget);
    void Click(QWidget *Widget, const QPoint &At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier);
    void Settle();
    // A drag on the design surface with the left button.
    void Drag(const QPoint &From, const QPoint &To);

    // The report's progress: the walk holds a run and acts while it goes on.
    void RunProgress(TqvxReport *Report, int Progress);

    // The template Save would write: the report and the code window's lines.
    QByteArray WouldSave() const;
    QByteArray Saved() const;
    // The paper of every report page the template came with that leaves no room between its
    // margins (a damaged template may), so that only a step that makes one is taken to task.
    void NoteUnusablePapers();
    QString CheckPapersAndUnits();

    std::mt19937 FRandom;
    std::mt19937 FVariants;
    bool FReplay;
    std::unique_ptr<QTemporaryDir> FSettings;
    std::unique_ptr<TCurrentFolder> FFolder;
    std::unique_ptr<TUIService> FScripted;
    TWalkDialogs *FDialogs = nullptr;
    std::unique_ptr<TFormDesigner> FWindow;
    TqvxDesignerForm *Designer = nullptr;

    QStringList FTemplates;
    QStringList FDamaged;
    QStringList FPrepared;
    QString FOwnCopy;
    int FSaved = 0;
    // Nested forms and runs: a form opened from a form is played too, but not without end.
    int FFormDepth = 0;
    bool FInRun = false;
    int FRunActions = 0;
    // Runs of the report that ended.
    int FRunStops = 0;
    // A preview window shown without a modal loop of the UI service is found by this timer.
    std::unique_ptr<QTimer> FPreviewPoll;
    bool FPlayingPreview = false;
    // The step saved, or made a new report.
    bool FJustSaved = false;
    bool FNewReport = false;
    // The step went through File › New...
    bool FNewItem = false;
    // Font dialogs met, every other one answered OK as it came; what Save would write before
    // such an answer on one object's font, which it must leave as it was.
    int FFontDialogs = 0;
    QByteArray FBeforeFontOk;
    // The step may have opened a template (the same one again, too).
    bool FMayOpen = false;

    // What Save would write as it was at the last open, New Report or save, and the undo
    // history's starts as in the dialog page walk.
    QByteArray FBaseline;
    struct TStart
    {
        int Undos = 0;
        QByteArray Template;
        QString By;
    };
    std::vector<TStart> FStarts;
    // Paper and margins (width, height, left, top, right, bottom) of the pages noted above.
    std::vector<std::vector<double>> FUnusablePapers;
    // The unit report pages are designed in; after the options were accepted, whatever a
    // report page shows next.
    int FReportUnits = -1;
    bool FUnitsChosen = false;
};

} // namespace vytest
