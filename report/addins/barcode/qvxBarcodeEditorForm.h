#pragma once
// The linear barcode's editor dialog: expression, symbology, zoom, check digit, text and
// rotation, with a live sample of the chosen settings. It reads the object when it is shown and
// writes it back only when it closes with OK.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QToolButton;
class TqvxBarCodeView;
class TqvxComboEdit;
class TqvxCustomDesigner;

class TqvxBarcodeEditorForm : public QDialog
{
    Q_OBJECT

public:
    // The designer runs the expression editor behind CodeE's button; it may be nil.
    TqvxBarcodeEditorForm(TqvxBarCodeView *Barcode, TqvxCustomDesigner *Designer, QWidget *AParent = nullptr);

    // OK writes the settings back first; a zoom that is not a number raises the conversion
    // error, and the dialog stays open with the object unchanged.
    void done(int Result) override;

    QLabel *CodeLbl = nullptr;
    TqvxComboEdit *CodeE = nullptr;
    QLabel *TypeLbl = nullptr;
    QComboBox *TypeCB = nullptr;
    QGroupBox *OptionsLbl = nullptr;
    QLabel *ZoomLbl = nullptr;
    QLineEdit *ZoomE = nullptr;
    // The up-down beside ZoomE: whole steps of the zoom, not below 0.
    QWidget *UpDown1 = nullptr;
    QToolButton *UpDown1Up = nullptr;
    QToolButton *UpDown1Down = nullptr;
    QCheckBox *CalcCheckSumCB = nullptr;
    QCheckBox *ViewTextCB = nullptr;
    QGroupBox *RotationLbl = nullptr;
    QRadioButton *Rotation0RB = nullptr;
    QRadioButton *Rotation90RB = nullptr;
    QRadioButton *Rotation180RB = nullptr;
    QRadioButton *Rotation270RB = nullptr;
    QFrame *ExampleBvl = nullptr;
    QWidget *ExamplePB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void LoadFromObject();
    void WriteToObject();
    void StepZoom(int Delta);
    int CheckedRotation() const;
    // The sample: "12345678" in the chosen symbology, rotation and options on white.
    void PaintSample(QPainter &Painter);

    TqvxBarCodeView *FBarcode;
    TqvxCustomDesigner *FDesigner;
};
