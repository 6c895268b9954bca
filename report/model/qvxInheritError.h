#pragma once
// The question a report asks when it inherits from a template whose objects have names that
// objects of the report already have: drop the report's duplicates, or rename them.
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TqvxInheritErrorForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxInheritErrorForm(QWidget *AParent = nullptr);

    // The modal result: 1 (OK) confirms, 2 (Cancel) does not.
    int ShowModal() { return exec(); }
    // Esc and the close button answer as Cancel does.
    void reject() override;

    // The warning picture beside the question.
    QWidget *PaintBox1 = nullptr;
    QLabel *MessageL = nullptr;
    // Checked (as the question starts): drop the duplicates; otherwise they are renamed.
    QRadioButton *DeleteRB = nullptr;
    QRadioButton *RenameRB = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    // Centred on the screen.
    void showEvent(QShowEvent *Event) override;
};

// Asks the question modally. True when the user confirmed; DeleteDuplicates then tells which
// choice was made.
bool ExecuteInheritErrorForm(bool &DeleteDuplicates, QWidget *AParent = nullptr);
