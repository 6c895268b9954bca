#pragma once
// The string-list editor: any list of lines, in a memo without word wrap. The caller fills the
// memo's lines before the dialog runs and takes them after OK.
#include "base/qvxEditForm.h"

#include <QStringList>

class QPlainTextEdit;
class QToolBar;
class QToolButton;

class TqvxStringsEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    explicit TqvxStringsEditorForm(QWidget *Parent = nullptr);

    // Runs the dialog on Lines; True on OK, Lines then holds the memo's lines.
    static bool Execute(QStringList &Lines, TqvxCustomDesigner *Designer);

    QStringList Lines() const;
    void SetLines(const QStringList &Value);

    QToolBar *ToolBar = nullptr;
    QToolButton *CancelB = nullptr;
    QToolButton *OkB = nullptr;
    QPlainTextEdit *Memo = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};
