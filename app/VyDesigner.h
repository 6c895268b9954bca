#pragma once
// The designer application's one top-level window: the designer in the first tab, the
// preview in the second, and a main menu that drives the designer's commands.
//
// The window is split by concern:
//   VyDesigner.cpp        the window, its first show, the menu, the preview tab, exit
//   VyDesigner_file.cpp   template open and save with the DataStruct section
//   VyActionLink.cpp      a menu item mirroring and running a designer action
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QMenu;
class QTabWidget;
class QWidget;
class TCDSList;
class TqvxDesigner;
class TqvxPDFExport;
class TqvxPreview;
class TqvxReport;

// The report of the whole run: the one the designer, the preview and the open and save
// handlers work on. Nil before the window's first show.
TqvxReport *VyReport();

class TFormDesigner : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormDesigner(QWidget *parent = nullptr);
    // Frees the designer, then the report, then the data sets of the last open: nothing that
    // refers to a data set outlives it, and all of it is gone before the toolkit shuts down.
    ~TFormDesigner() override;

    QTabWidget *PageControl1() const { return FPageControl1; }
    QWidget *DesignerSheet() const { return FDesignerSheet; }
    QWidget *PreviewSheet() const { return FPreviewSheet; }
    TqvxPreview *qvxPreview1() const { return FPreview; }
    TqvxDesigner *qvxDesigner1() const { return FDesigner.get(); }
    // The PDF export the preview windows offer (their quick button and export menu).
    TqvxPDFExport *qvxPDFExport1() const { return FPDFExport.get(); }
    // The embedded designer's form (hidden; its controls live in the design tab), or nil.
    QWidget *DesignerForm() const { return FDesignerForm; }

    // Finds a menu item by its field name (the objectName of its action).
    QAction *MenuItem(const QString &name) const;

    // The DataStruct JSON of the last template opened; written by every save.
    const QString &DataStruct() const { return FDataStruct; }
    // The tables of the last open that built any, with the report data sets made over them.
    const TCDSList *CDSList() const { return FCDSList.get(); }

    // The designer's open and save events. Open: True when a template was loaded, or when a
    // failed load had to put the previous template back (the designer reloads in both cases);
    // False when the user cancelled. Save: True when the file was written.
    bool qvxDesigner1LoadReport(TqvxReport *Report);
    bool qvxDesigner1SaveReport(TqvxReport *Report, bool SaveAs);
    // The open of a named template (the designer's new-item dialog, its recent files): what
    // open does after its dialog, with the template's DataStruct and data sets. The result is
    // that of qvxDesigner1LoadReport.
    bool OpenTemplateFile(TqvxReport *Report, const QString &fileName);

    // The tab change: the preview tab prepares the current design afresh.
    void PageControl1Change(int Index);
    // Prepares the report into the preview and leaves the template as it was before;
    // FromDesigner first takes the designer's unsaved state (code window, inspector edit).
    void PreviewReport(bool FromDesigner);
    // A build on the report the designer edits: the designer is held and the template read
    // back afterwards as it was, whatever the run changed on it.
    void RunOnTemplate(bool FromDesigner, const std::function<void()> &Build);

    // Makes myReport the report (a new one when nil) and shows the window modally.
    void ShowDesigner(TqvxReport *myReport);

    void ExitMIClick();
    void HelpContentsMIClick();
    void AboutQuorviMIClick();

    // The online manual page the help item opens.
    static QString ManualUrl();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // On the preview tab, Ctrl with P, S, F or O belongs to the preview control (print, save,
    // find, load), not to the menu items of the designer with the same keys.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool PreviewTakesKey(const QKeyEvent *event) const;
    void FormCreate();
    void FormShow();
    bool FormClose();
    void BuildMenu();
    QAction *AddItem(QMenu *menu, const char *name, const QString &caption);
    void EmbedDesigner();
    void BindMenu();
    void ReleaseDesigner();
    // The View menu's languages: the program's three and every language file beside it; the
    // choice switches the window, the designer and the toolkit's texts at once and is kept.
    void BuildLanguageMenu();
    void SwitchLanguage(int Language, const QString &File);
    // The language file chosen before, when it is still there.
    static QString ChosenLanguageFile();
    // The File menu lists the designer's recent files above Exit, newest first.
    void UpdateRecentItems(QMenu *File);
    QMenu *FLanguageMenu = nullptr;
    // Open, step by step (VyDesigner_file.cpp).
    bool ConfirmBeforeOpen(TqvxReport *Report);
    void RetireDataSets(std::unique_ptr<TCDSList> Old);
    void FreeRetiredDataSets();
    bool WriteTemplateFile(TqvxReport *Report, const QString &FileName);
    // The title names the report's file; a report without one (new, from a wizard or a copy of
    // a template) shows the program's name alone.
    void RefreshTitle();
    // Where Open and Save As start: the folder of the report's template, else the folder last
    // chosen in either, else the working folder.
    QString DialogFolder(const TqvxReport *Report) const;
    QString FLastDialogFolder;

    QTabWidget *FPageControl1 = nullptr;
    QWidget *FDesignerSheet = nullptr;
    QWidget *FPreviewSheet = nullptr;
    TqvxPreview *FPreview = nullptr;
    std::unique_ptr<TqvxDesigner> FDesigner;
    std::unique_ptr<TqvxPDFExport> FPDFExport;
    QPointer<QWidget> FDesignerForm;
    // The designer's controls that the embedding moved into the design tab: handed back to the
    // designer's form before it is freed, so it goes with everything it made.
    std::vector<QPointer<QWidget>> FDesignerWidgets;
    bool FShown = false;
    // The preview tab's run is going on; the author asked meanwhile to close the window and
    // agreed to stop the run: the window closes once the run has ended.
    bool FPreviewing = false;
    bool FCloseAfterRun = false;

    QString FDataStruct;
    // The section as the file had it when it could not be read (empty otherwise): written back
    // unchanged, so a save never replaces the user's data description by an empty one.
    QString FRawDataStruct;
    std::unique_ptr<TCDSList> FCDSList;
    // Data sets of earlier opens, out of the process-wide list already and freed once the
    // designer has let go of them.
    std::vector<std::unique_ptr<TCDSList>> FRetired;
};
