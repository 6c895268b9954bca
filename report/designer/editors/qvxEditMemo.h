#pragma once
// The text editor of text objects: the full text on its first page, with buttons that insert an
// expression or an aggregate between the object's expression delimiters, and word wrap that the
// designer's settings remember with the dialog's place. Its format page hosts the object's
// display-format editor, its highlight page the highlight editor.
#include "editors/qvxEditDialog.h"
#include <QString>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TqvxCustomDesigner;
class TqvxCustomMemoView;
class TqvxFormatEditorForm;
class TqvxHighlightEditorForm;

// What the insert-expression button puts into the text: the answer between the opening and
// closing halves of Delimiters (split at the first ","), with the angle brackets of a single
// "<name>" dropped since the delimiters already mark it as an expression.
QString qvxDelimitedExpression(const QString &Answer, const QString &Delimiters);

class TqvxMemoEditorForm : public TqvxEditorDialog
{
public:
    TqvxMemoEditorForm(TqvxCustomMemoView *AMemoView, TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxMemoEditorForm() override;

    TqvxCustomMemoView *MemoView() const { return FMemoView; }
    // The memo's text: OK's result, which the caller gives the object.
    QString Text() const;
    void SetText(const QString &Value);
    bool WordWrap() const;
    void SetWordWrap(bool Value);

    // The insert-expression and insert-aggregate buttons.
    void InsertExpression();
    void InsertAggregate();

    // Word wrap goes to the designer's settings, for the next text edited.
    void SaveSettings();

    // Runs the editor on the object: True after OK with Text the new text.
    static bool Execute(QString &Text, TqvxCustomMemoView *MemoView, TqvxCustomDesigner *Designer);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TextTS = nullptr;
    QWidget *FormatTS = nullptr;
    QWidget *HighlightTS = nullptr;
    // The display-format editor whose controls fill FormatTS.
    TqvxFormatEditorForm *Format() const { return FFormat.get(); }
    // The highlight editor whose groups fill HighlightTS.
    TqvxHighlightEditorForm *Highlight() const { return FHighlight.get(); }
    QToolBar *ToolBar = nullptr;
    QToolButton *ExprB = nullptr;
    QToolButton *AggregateB = nullptr;
    QToolButton *WordWrapB = nullptr;
    QPlainTextEdit *Memo = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ReplaceSelection(const QString &Value);
    // The format page lists the expressions of the text as it is typed now.
    void PageChanged(int Index);

    TqvxCustomMemoView *FMemoView;
    TqvxCustomDesigner *FDesigner;
    std::unique_ptr<TqvxFormatEditorForm> FFormat;
    std::unique_ptr<TqvxHighlightEditorForm> FHighlight;
};
