#pragma once
// The print dialog: printer, page range, copies and collation, print mode with its sheet, odd or
// even pages, duplex and page order. It edits the printer list's current printer and the
// report's print options directly; printing puts the options back after the job.
#include "qvxClass_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TqvxReport;

class TqvxPrintDialog : public QDialog
{
public:
    explicit TqvxPrintDialog(QWidget *AParent = nullptr);
    ~TqvxPrintDialog() override;

    // Set by the caller before the dialog is shown; ADuplexMode is read back after it closed.
    TqvxReport *AReport = nullptr;
    TqvxDuplexMode ADuplexMode = dmNone;

    // Fills the controls from AReport's print options; the caller runs it before showing.
    void FormShow();
    // The largest number of copies the dialog takes.
    static constexpr int MaxCopies = 1000;

    // OK writes the options (after asking for the output file when printing to a file); any
    // other close puts the starting printer back. An unusable copies text keeps the dialog open.
    void done(int Result) override;

    QGroupBox *Label12;
    QLabel *NameL;
    QLabel *WhereL;
    QLabel *WhereL1;
    QComboBox *PrintersCB;
    QPushButton *PropButton;
    QCheckBox *FileCB;
    QGroupBox *Label1;
    QLabel *DescrL;
    QRadioButton *AllRB;
    QRadioButton *CurPageRB;
    QRadioButton *PageNumbersRB;
    QLineEdit *PageNumbersE;
    QGroupBox *Label2;
    QLabel *CopiesL;
    QLineEdit *CopiesE;
    QSpinBox *UpDown1;
    QCheckBox *CollateCB;
    QWidget *CopiesPB;
    QGroupBox *ScaleGB;
    QComboBox *PrintModeCB;
    QLabel *PagSizeL;
    QComboBox *PagPageSizeCB;
    QGroupBox *OtherGB;
    QLabel *PrintL;
    QComboBox *PrintPagesCB;
    QLabel *DuplexL;
    QComboBox *DuplexCB;
    QLabel *OrderL;
    QComboBox *OrderCB;
    QPushButton *OkB;
    QPushButton *CancelB;

protected:
    // F1 opens the help.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void PrintersCBClick();
    void PropButtonClick();
    void PrintModeCBClick();
    // The sheet list's position of a paper of the current printer, or 0 (the default item).
    int SheetItemOf(int Paper) const;
    // The number in the copies text, clamped to 1 .. MaxCopies; false when there is none.
    bool ReadCopies(int &Copies) const;
    // OK pressed: writes the choices, or keeps the dialog open (Refused), or cancels it when the
    // output file was not chosen.
    enum class TChoice { Accepted, Refused, Cancelled };
    TChoice AcceptChoices();

    int FOldPrinterIndex = -1;
};
