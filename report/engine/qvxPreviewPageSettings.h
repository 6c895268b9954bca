#pragma once
// The preview's page-settings dialog: paper size, orientation and margins of one page, applied to
// that page alone or, through a rebuild the caller runs, to every page of the report. Lengths are
// held in millimetres and shown in the designer's units.
#include "PlatformTypes.h"
#include "PrinterBackend.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QString>

#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TqvxReport;
class TqvxReportPage;

// A sheet of paper with a folded corner, upright or lying: the orientation group's picture of the
// page-settings dialogs.
QPixmap qvxOrientationPicture(bool ALandscape);
// A caption as a message names it: without its accelerator mark and trailing colon.
QString qvxPlainCaption(const QString &ACaption);

class TqvxPageSettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxPageSettingsForm(QWidget *AParent = nullptr);

    // Shows the dialog for APage modally (through the UI service) and, after OK, writes the
    // settings into APage. ANeedRebuild tells whether they are meant for all pages.
    static bool Execute(TqvxReportPage &APage, TqvxReport *AReport, bool &ANeedRebuild, QWidget *AParent = nullptr);

    TqvxReportPage *Page() const { return FPage; }
    void SetPage(TqvxReportPage *Value) { FPage = Value; }
    TqvxReport *Report() const { return FReport; }
    void SetReport(TqvxReport *Value) { FReport = Value; }
    bool NeedRebuild() const;

    // Fills the controls from Page and the report's settings (done when the dialog is shown).
    void LoadFromPage();
    // Checks every edit; on a bad value tells the user and leaves the page alone. Otherwise
    // writes the settings into Page. The OK button goes through here.
    bool ApplyToPage();
    // The designer's units the lengths are shown in (0 cm, 1 inches, 2 pixels, 3 characters).
    int Units() const { return FUnits; }

    void done(int AResult) override;

    QGroupBox *SizeL = nullptr;
    QComboBox *SizeCB = nullptr;
    QLabel *WidthL = nullptr;
    QLineEdit *WidthE = nullptr;
    QLabel *HeightL = nullptr;
    QLineEdit *HeightE = nullptr;
    QGroupBox *OrientationL = nullptr;
    QRadioButton *PortraitRB = nullptr;
    QRadioButton *LandscapeRB = nullptr;
    QLabel *PortraitImg = nullptr;
    QLabel *LandscapeImg = nullptr;
    QGroupBox *MarginsL = nullptr;
    QLabel *LeftL = nullptr;
    QLabel *TopL = nullptr;
    QLabel *RightL = nullptr;
    QLabel *BottomL = nullptr;
    QLineEdit *MarginLeftE = nullptr;
    QLineEdit *MarginTopE = nullptr;
    QLineEdit *MarginRightE = nullptr;
    QLineEdit *MarginBottomE = nullptr;
    QLabel *UnitL1 = nullptr;
    QLabel *UnitL2 = nullptr;
    QLabel *UnitL3 = nullptr;
    QLabel *UnitL4 = nullptr;
    QLabel *UnitL5 = nullptr;
    QLabel *UnitL6 = nullptr;
    QGroupBox *OtherL = nullptr;
    QRadioButton *ApplyToCurRB = nullptr;
    QRadioButton *ApplyToAllRB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void SizeOrOrientationChanged();
    void OrientationClicked();
    void SizeTyped();
    void ShowOrientationPicture();
    QString ToDisplay(Extended AMillimetres) const;
    // The millimetres of a display text; false when the text is not a number.
    bool FromDisplay(const QString &AText, Extended &AMillimetres) const;
    // Shows a length and keeps its exact value, so that OK on an untouched edit gives back the
    // millimetres it was filled with instead of the rounded display value.
    void ShowLength(QLineEdit *AEdit, Extended AMillimetres);
    bool ReadLength(const QLineEdit *AEdit, Extended &AMillimetres) const;

    TqvxReportPage *FPage = nullptr;
    TqvxReport *FReport = nullptr;
    int FUnits = 0;
    // The orientation the size edits show, so that a custom size turns only when it changes.
    TPrinterOrientation FShownOrientation = poPortrait;
    QHash<const QLineEdit *, std::pair<QString, Extended>> FShownLengths;
    bool FUpdating = false;
    bool FLoaded = false;
};
