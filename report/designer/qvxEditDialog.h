#pragma once
// What the report menu's dialogs share: F1 opens the help topic of the dialog's class, and the
// OK and Cancel buttons sit at the bottom right.
#include <QDialog>

class QHBoxLayout;
class QPushButton;

class TqvxEditDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    // The two buttons with their objectNames and the texts of keys 1 and 2, OK the default; a
    // row to put at the bottom of the dialog's layout.
    QHBoxLayout *OkCancelRow(QPushButton *&Ok, const char *OkName, QPushButton *&Cancel);
};
