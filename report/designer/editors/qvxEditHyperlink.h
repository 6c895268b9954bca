#pragma once
// The hyperlink editor: what clicking an object in the preview does (open a URL, go to a page or
// an anchor, build another report or page of this one with a variable set, or run a handler).
// OK writes the object's hyperlink and, when asked, makes the object look like a link.
#include "editors/qvxEditDialog.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TqvxComboEdit;
class TqvxCustomDesigner;
class TqvxReport;
class TqvxView;

// The report's variable names, categories and unnamed entries left out.
QStringList qvxReportVariableNames(const TqvxReport *Report);
// The variables of the template file; empty when it cannot be read.
QStringList qvxTemplateVariableNames(const QString &FileName);

class TqvxHyperlinkEditorForm : public TqvxEditorDialog
{
public:
    TqvxHyperlinkEditorForm(TqvxView *AView, TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);

    // Writes the checked kind's boxes into the object's hyperlink; a chosen report page is no
    // longer printed with the main report.
    void ApplyToView();

    // Runs the editor on the object: True after OK.
    static bool Execute(TqvxView *View, TqvxCustomDesigner *Designer);

    QGroupBox *KindGB = nullptr;
    QRadioButton *UrlRB = nullptr;
    QRadioButton *PageNumberRB = nullptr;
    QRadioButton *AnchorRB = nullptr;
    QRadioButton *ReportRB = nullptr;
    QRadioButton *ReportPageRB = nullptr;
    QRadioButton *CustomRB = nullptr;
    QGroupBox *PropertiesGB = nullptr;
    QLabel *Hint1L = nullptr;
    QLabel *Hint2L = nullptr;
    QWidget *UrlP = nullptr;
    QLineEdit *UrlE = nullptr;
    TqvxComboEdit *UrlExprE = nullptr;
    QWidget *PageNumberP = nullptr;
    QLineEdit *PageNumberE = nullptr;
    TqvxComboEdit *PageNumberExprE = nullptr;
    QWidget *AnchorP = nullptr;
    QLineEdit *AnchorE = nullptr;
    TqvxComboEdit *AnchorExprE = nullptr;
    QWidget *ReportP = nullptr;
    TqvxComboEdit *ReportNameE = nullptr;
    QComboBox *ReportParamCB = nullptr;
    QLineEdit *ReportValueE = nullptr;
    TqvxComboEdit *ReportExprE = nullptr;
    QWidget *ReportPageP = nullptr;
    QComboBox *ReportPageCB = nullptr;
    QComboBox *ReportPageParamCB = nullptr;
    QLineEdit *ReportPageValueE = nullptr;
    TqvxComboEdit *ReportPageExprE = nullptr;
    QWidget *CustomP = nullptr;
    QLineEdit *CustomE = nullptr;
    TqvxComboEdit *CustomExprE = nullptr;
    QCheckBox *ModifyAppearanceCB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void ShowKind();
    void Browse();
    int CheckedKind() const;

    TqvxView *FView;
    TqvxCustomDesigner *FDesigner;
};
