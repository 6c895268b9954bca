#pragma once
// The expression editor: one expression typed or picked from a list of what the report offers
// (its data sets and their fields, its variables, the system variables and the functions). It
// only edits text; the designer's InsertExpression runs it and every editor with an expression
// box reaches it through that.
#include "editors/qvxEditDialog.h"
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TqvxCustomDesigner;
class TqvxReport;

class TqvxExprEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxExprEditorForm(TqvxReport *AReport, QWidget *AParent = nullptr);

    // The whole text of the memo; OK's result.
    QString Expression() const;
    void SetExpression(const QString &Value);
    // The text an item of the list inserts; empty for a heading.
    static QString InsertText(const QTreeWidgetItem *Item);
    // Replaces the memo's selection (or inserts at the caret) with the current item's text.
    void InsertCurrentItem();
    // A drop on the memo: only an insertable item dragged from this dialog's own list.
    bool AcceptsDrop(const QObject *Source) const;

    // Runs the dialog on Expr: the memo's text after OK, the empty string after Cancel.
    static QString Execute(TqvxCustomDesigner *Designer, const QString &Expr);

    QTreeWidget *DataTree = nullptr;
    QLabel *ExprL = nullptr;
    QPlainTextEdit *ExprMemo = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    // The list opens where the last expression editor of the run left it.
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    // The settings section's name after the dialog's class.
    virtual const char *IniName() const { return "TqvxExprEditorForm"; }

private:
    void FillTree();

    TqvxReport *FReport;
};

// What the designer's InsertExpression runs; set at start-up, unset it answers with the start.
using TqvxExprEditorDialog = std::function<QString(TqvxCustomDesigner *Designer, const QString &Expr)>;
TqvxExprEditorDialog &ExpressionEditorDialog();
