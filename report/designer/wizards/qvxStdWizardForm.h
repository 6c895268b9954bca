#pragma once
// TqvxStdWizardForm, the five pages of the standard and the dot-matrix report wizard: the data
// set and its fields, the groups, orientation and layout, the style set (not for a dot-matrix
// report), and Finish, which builds the report.
//
// While the dialog shows, the designer shows an empty report of the wizard's kind; Cancel puts
// back the report the author had, modified mark included.
#include "editors/qvxEditDialog.h"
#include "wizards/qvxStdWizard.h"

#include <QByteArray>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TqvxDesignerForm;
class TqvxReport;
class TqvxStyleSheet;

class TqvxStdWizardForm : public TqvxEditorDialog
{
public:
    TqvxStdWizardForm(TqvxDesignerForm *ADesigner, bool ADotMatrix);
    ~TqvxStdWizardForm() override;

    // Replaces the report with an empty one, shows the pages and waits; True when Finish built
    // the report.
    bool Execute();

    // Where the style sets come from; the built-in ones stand in when there is no such file.
    QString StyleSheetFile = qvxWizardStyleSheetFile();

    // The choices as Finish builds from them.
    TqvxStdWizardChoice Choice() const;
    TqvxStyleSheet *StyleSheet() const { return FStyleSheet.get(); }
    TqvxReport *StyleReport() const { return FStyleReport.get(); }
    TqvxReport *LayoutReport() const { return FLayoutReport.get(); }

    // The pages' commands, as their buttons run them.
    void DatasetsCBChange();
    void AddFieldsClick();
    void AddAllFieldsClick();
    void RemoveFieldsClick();
    void RemoveAllFieldsClick();
    void FieldUpClick();
    void FieldDownClick();
    void AddGroupClick();
    void RemoveGroupClick();
    void GroupUpClick();
    void GroupDownClick();
    void NextClick();
    void BackClick();
    void FinishClick();
    void NewTableClick();
    void NewQueryClick();

    QTabWidget *Pages = nullptr;
    QWidget *DataTab = nullptr;
    QWidget *FieldsTab = nullptr;
    QWidget *GroupsTab = nullptr;
    QWidget *LayoutTab = nullptr;
    QWidget *StyleTab = nullptr;
    QComboBox *DatasetsCB = nullptr;
    QListWidget *FieldsLB = nullptr;
    QListWidget *SelectedFieldsLB = nullptr;
    QListWidget *AvailableFieldsLB = nullptr;
    QListWidget *GroupsLB = nullptr;
    QRadioButton *PortraitRB = nullptr;
    QRadioButton *LandscapeRB = nullptr;
    QRadioButton *TabularRB = nullptr;
    QRadioButton *ColumnarRB = nullptr;
    QCheckBox *FitWidthCB = nullptr;
    QListWidget *StyleLB = nullptr;
    QWidget *StylePB = nullptr;
    QWidget *LayoutPB = nullptr;
    QLabel *OrientationImage = nullptr;
    QPushButton *AddFieldB = nullptr;
    QPushButton *AddAllFieldsB = nullptr;
    QPushButton *RemoveFieldB = nullptr;
    QPushButton *RemoveAllFieldsB = nullptr;
    QPushButton *FieldUpB = nullptr;
    QPushButton *FieldDownB = nullptr;
    QPushButton *AddGroupB = nullptr;
    QPushButton *RemoveGroupB = nullptr;
    QPushButton *GroupUpB = nullptr;
    QPushButton *GroupDownB = nullptr;
    QPushButton *NewTableB = nullptr;
    QPushButton *NewQueryB = nullptr;
    QPushButton *BackB = nullptr;
    QPushButton *NextB = nullptr;
    QPushButton *FinishB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreateControls();
    QWidget *CreateDataTab();
    QWidget *CreateFieldsTab();
    QWidget *CreateGroupsTab();
    QWidget *CreateLayoutTab();
    QWidget *CreateStyleTab();
    // The report cleared to an empty one of the wizard's kind, with the designer's defaults.
    void PrepareReport();
    void FillDatasets();
    TqvxDataSet *CurrentDataSet() const;
    void FillFields(bool AllSelected);
    void SelectedFieldsChanged();
    void PagesChange();
    void OrientationChange();
    void LayoutChange();
    void StyleChange();
    void LoadSample(TqvxReport *Report, TqvxWizardSample Sample);
    void PaintPreview(QWidget *Box, TqvxReport *Sample);
    // The data-access wizard of that class name, when an add-in registered one.
    void RunDataWizard(const char *ClassName);
    // The registry index of the data-access wizard of that class, -1 when none is registered.
    static int DataWizardIndex(const char *ClassName);

    TqvxDesignerForm *FDesigner;
    TqvxReport *FReport;
    bool FDotMatrix;
    bool FFinished = false;
    std::unique_ptr<TqvxStyleSheet> FStyleSheet;
    std::unique_ptr<TqvxReport> FStyleReport;
    std::unique_ptr<TqvxReport> FLayoutReport;
};
