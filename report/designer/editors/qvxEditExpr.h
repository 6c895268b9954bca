#pragma once
// The expression editor: one expression typed or picked from the data tree beside it (the
// report's data sets and their fields, its variables with the system variables, the script's
// functions by category with their descriptions, its classes). It only edits text; the
// designer's InsertExpression runs it and every editor with an expression box reaches it
// through that.
#include "editors/qvxEditDialog.h"
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TqvxCustomDesigner;
class TqvxDataTreeForm;
class TqvxDataTreeInsertion;
class TqvxReport;

class TqvxExprEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxExprEditorForm(TqvxReport *AReport, QWidget *AParent = nullptr);

    // The whole text of the memo; OK's result.
    QString Expression() const;
    void SetExpression(const QString &Value);
    // Replaces the memo's selection (or inserts at the caret) with the text of the data tree's
    // current item, then focuses the memo; an item that stands for no expression inserts nothing.
    void InsertCurrentItem();
    // A drop on the memo: only an insertable item dragged from one of this dialog's own trees.
    bool AcceptsDrop(const QObject *Source) const;

    // Runs the dialog on Expr: the memo's text after OK, the empty string after Cancel.
    static QString Execute(TqvxCustomDesigner *Designer, const QString &Expr);

    // The data tree whose controls fill Panel; owned by the dialog.
    TqvxDataTreeForm *DataTree() const { return FDataTree; }
    QWidget *Panel = nullptr;
    QLabel *ExprL = nullptr;
    QPlainTextEdit *ExprMemo = nullptr;
    QSplitter *Splitter = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    // The data tree opens where the last expression editor of the run left it.
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    TqvxReport *FReport;
    TqvxDataTreeForm *FDataTree = nullptr;
    TqvxDataTreeInsertion *FInsertion = nullptr;
};

// What the designer's InsertExpression runs; set at start-up, unset it answers with the start.
using TqvxExprEditorDialog = std::function<QString(TqvxCustomDesigner *Designer, const QString &Expr)>;
TqvxExprEditorDialog &ExpressionEditorDialog();
