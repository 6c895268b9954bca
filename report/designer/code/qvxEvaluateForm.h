#pragma once
// TqvxEvaluateForm, the evaluate dialog of the script debugger: Enter in the expression box
// evaluates it in the running script and shows the value. In watch mode the same dialog only
// edits an expression, with OK and Cancel.
#include "base/qvxEditForm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TodScript;

class TqvxEvaluateForm : public TqvxEditForm
{
    Q_OBJECT

public:
    explicit TqvxEvaluateForm(QWidget *AOwner, bool AIsWatch = false);

    // The script the expression is evaluated in (the stopped one while debugging).
    TodScript *Script = nullptr;
    bool IsWatch() const { return FIsWatch; }
    void SetIsWatch(bool Value);
    // Evaluates the expression box into the result box and selects the expression again.
    void Evaluate();

    // The text a value is shown as: True or False, a text between single quotes, Null, or the
    // value's ordinary text; an error raised while evaluating shows its message.
    static QString ValueText(TodScript *Script, const QString &Expression);

    QLineEdit *ExpressionE = nullptr;
    QPlainTextEdit *ResultM = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;

private:
    bool FIsWatch = false;
};
