#pragma once
// The designer's page setup dialog: paper, orientation, margins, trays, columns and the page
// options of the report page being designed, every length in the designer's unit. The paper list
// and the trays are those of the report's printer.
#include "PlatformTypes.h"
#include "PrinterBackend.h"
#include "base/qvxDesgnUnits.h"
#include "base/qvxEditForm.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TqvxCustomDesigner;
class TqvxReportPage;

class TqvxPageEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    TqvxPageEditorForm(TqvxReportPage *Page, TqvxCustomDesigner *Designer, QWidget *Parent = nullptr);

    // Runs the dialog on Page; after OK the page and every subreport page on it carry the
    // settings. True on OK.
    static bool Execute(TqvxReportPage *Page, TqvxCustomDesigner *Designer);

    // Fills the boxes from the page (done at construction).
    void LoadFromPage();
    // Reads every box first: a box that is not a number is reported, focused and nothing is
    // written. Then writes the settings into the page and its subreport pages.
    bool Apply();
    // The column count as the up-down gives it: equal columns over the printable width.
    void ColumnsChanged();

    void done(int Result) override;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QComboBox *SizeCB = nullptr;
    QLineEdit *WidthE = nullptr;
    QLineEdit *HeightE = nullptr;
    QRadioButton *PortraitRB = nullptr;
    QRadioButton *LandscapeRB = nullptr;
    QLabel *PortraitImg = nullptr;
    QLabel *LandscapeImg = nullptr;
    QLineEdit *MarginLeftE = nullptr;
    QLineEdit *MarginTopE = nullptr;
    QLineEdit *MarginRightE = nullptr;
    QLineEdit *MarginBottomE = nullptr;
    QComboBox *Tray1CB = nullptr;
    QComboBox *Tray2CB = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QLineEdit *ColumnWidthE = nullptr;
    QPlainTextEdit *ColumnPositionsM = nullptr;
    QComboBox *DuplexCB = nullptr;
    QCheckBox *PrintOnPrevCB = nullptr;
    QCheckBox *MirrorMarginsCB = nullptr;
    QCheckBox *LargeHeightCB = nullptr;
    QCheckBox *EndlessWidthCB = nullptr;
    QCheckBox *EndlessHeightCB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    QString ToUnits(Extended Millimetres, bool X) const;
    // The box's length in millimetres; false when its text is no number.
    bool ReadMm(const QLineEdit *Edit, bool X, Extended &Millimetres) const;
    void ShowOrientationPicture();
    void PaperChanged();
    void SizeTyped();
    struct TValues;
    bool ReadValues(TValues &Values);
    void WriteTo(TqvxReportPage *Page, const TValues &Values) const;

    TqvxReportPage *FPage;
    TqvxCustomDesigner *FDesigner;
    TqvxDesignerUnits FUnits = duCM;
    // The orientation the size boxes show.
    TPrinterOrientation FShownOrientation = poPortrait;
    bool FUpdating = false;
};
