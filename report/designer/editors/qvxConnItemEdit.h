#pragma once
// TqvxConnectionItemEdit, one named database connection: its name, whether it is the machine's
// ("System") or the current user's ("User"), and its connection string.
#include "editors/qvxEditDialog.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TqvxReport;

class TqvxConnectionItemEdit : public TqvxEditorDialog
{
public:
    explicit TqvxConnectionItemEdit(QWidget *AParent = nullptr);

    // Set by the caller: its OnEditConnection edits the connection string ("...").
    TqvxReport *Report = nullptr;
    // Set by the caller: the message why a name cannot be taken, empty when it can. OK keeps the
    // dialog open while it answers a message.
    std::function<QString(const QString &Name)> CheckName;

    void ConnBClick();
    // OK: closes the dialog unless CheckName refuses the name.
    void OkBClick();

    QLineEdit *NameE = nullptr;
    QRadioButton *SystemRB = nullptr;
    QRadioButton *UserRB = nullptr;
    QLineEdit *ConnE = nullptr;
    QPushButton *ConnB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;
};
