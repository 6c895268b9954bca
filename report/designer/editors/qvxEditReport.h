#pragma once
// TqvxReportEditorForm, the report options dialog: printer, copies and two-pass building, the
// password, the description and version of the report, and inheritance from a base template.
#include "editors/qvxEditDialog.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPicture;
class TStringList;
class TqvxDesignerServices;
class TqvxReport;

class TqvxReportEditorForm : public TqvxEditDialog
{
public:
    explicit TqvxReportEditorForm(TqvxDesignerServices *ADesigner);
    ~TqvxReportEditorForm() override;

    // Fills the controls from the report.
    void Load();
    // Writes the controls back (the OK path); an inheritance change reloads the designer. A
    // copies box that is no integer raises the conversion error after the options before it
    // are written.
    void Save();
    // Load, run modally, Save on OK; True on OK.
    bool Execute();
    // Lists the templates of the folder in PathE.
    void FillTemplates();

    QTabWidget *PageControl = nullptr;
    QWidget *GeneralTS = nullptr;
    QWidget *DescriptionTS = nullptr;
    QWidget *InheritTS = nullptr;
    QListWidget *PrintersLB = nullptr;
    QLineEdit *CopiesE = nullptr;
    QCheckBox *CollateCB = nullptr;
    QLineEdit *PasswordE = nullptr;
    QCheckBox *DoublePassCB = nullptr;
    QCheckBox *PrintIfEmptyCB = nullptr;
    QLineEdit *NameE = nullptr;
    QPlainTextEdit *DescriptionE = nullptr;
    QLineEdit *AuthorE = nullptr;
    QLineEdit *MajorE = nullptr;
    QLineEdit *MinorE = nullptr;
    QLineEdit *ReleaseE = nullptr;
    QLineEdit *BuildE = nullptr;
    // The report's picture, centred, shrunk to the control when larger; PictureB edits it.
    QLabel *PictureImg = nullptr;
    QPushButton *PictureB = nullptr;
    QLabel *Created1L = nullptr;
    QLabel *Modified1L = nullptr;
    QLabel *InheritStateL = nullptr;
    QRadioButton *DontChangeRB = nullptr;
    QRadioButton *DetachRB = nullptr;
    QRadioButton *InheritRB = nullptr;
    QListWidget *InheritLV = nullptr;
    QLineEdit *PathE = nullptr;
    QPushButton *BrowseB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    // Inherits from Template; the text that tells the author why it was refused, empty when it
    // was done or the author cancelled it.
    QString Inherit(const QString &Template);
    void PathEntered();
    void BrowseClick();
    void PageChanged(int Index);
    void PictureClick();
    void ShowPicture();

    TqvxDesignerServices *FDesigner;
    TqvxReport *FReport;
    // Full paths of the templates InheritLV shows, by row.
    std::unique_ptr<TStringList> FTemplates;
    // The picture being edited; the report takes it on OK.
    std::unique_ptr<TPicture> FPicture;
};
