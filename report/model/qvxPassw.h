#pragma once
// The window that asks for a template's password when a protected template is loaded. The
// caller shows it modally and reads PasswordE after OK.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TqvxPasswordForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxPasswordForm(QWidget *AParent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *PasswordL = nullptr;
    QLineEdit *PasswordE = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;
};

// Shows the password window modally; true with the entered text when the user confirms.
bool ExecutePasswordForm(QString &APassword, QWidget *AParent = nullptr);
