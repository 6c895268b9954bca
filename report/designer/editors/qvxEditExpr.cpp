/*
 * Edits one expression as plain text, typed into a memo or picked from a data tree above it.
 * Execute is the whole round trip: it builds a form on the stack, loads the text, runs the form
 * through UIService and reads the memo back only when the form was accepted. Insertions and drop
 * checks go to FInsertion, which links the tree to the memo. The tree's position lives outside the
 * form, read on show and written on hide, because each form dies with its call.
 */
#include "editors/qvxEditExpr.h"

#include "QtGuard.h"
#include "SafeTextEdit.h"
#include "UIService.h"
#include "editors/qvxEditDataTree.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "trees/qvxDataTree.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Where the data tree was left (tab, scroll position): every expression editor of the run opens
// there again.
QPoint &lastTreePosition()
{
    // Starts at (0, 0); handed out by reference so that hideEvent can assign to it.
    static QPoint position;
    return position;
}

} // namespace

TqvxExprEditorDialog &ExpressionEditorDialog()
{
    // Empty until someone assigns it, and calling an empty std::function throws, so test it before
    // the call.
    static TqvxExprEditorDialog dialog;
    return dialog;
}

TqvxExprEditorForm::TqvxExprEditorForm(TqvxReport *AReport, QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), FReport(AReport)
{
    setObjectName(QStringLiteral("qvxExprEditorForm"));
    setWindowTitle(qvxEditorText("4400"));
    resize(640, 546);
    RememberPlace(FReport, QStringLiteral("TqvxExprEditorForm"));

    Panel = qvxNamed(new QWidget(this), "Panel");
    FDataTree = qvxEmbedDataTree(Panel, FReport, 60);

    auto *exprPanel = qvxNamed(new QWidget(this), "ExprPanel");
    ExprL = qvxNamed(new QLabel(qvxEditorText("4401"), exprPanel), "ExprL");
    ExprMemo = qvxNamed(new TSafePlainTextEdit(exprPanel), "ExprMemo");
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    ExprMemo->setFont(font);
    ExprMemo->setFrameShape(QFrame::NoFrame);
    ExprMemo->setMinimumHeight(30);
    // An expression is one line: Enter confirms instead of breaking it; long text still wraps.
    ExprMemo->installEventFilter(this);
    FInsertion = new TqvxDataTreeInsertion(FDataTree, ExprMemo);
    auto *exprLayout = new QVBoxLayout(exprPanel);
    exprLayout->setContentsMargins(0, 0, 0, 0);
    exprLayout->setSpacing(0);
    ExprL->setFixedHeight(19);
    exprLayout->addWidget(ExprL);
    exprLayout->addWidget(ExprMemo, 1);

    Splitter = qvxNamed(new QSplitter(Qt::Vertical, this), "Splitter");
    Splitter->setHandleWidth(3);
    Splitter->addWidget(Panel);
    Splitter->addWidget(exprPanel);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The tree asks for more height than there is; 19 is the label's fixed height, which leaves 56
    // for the memo.
    Splitter->setSizes({10000, 19 + 56});
    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 4);
    layout->addWidget(Splitter, 1);
    layout->addLayout(buttons);
}

void TqvxExprEditorForm::InsertCurrentItem() { FInsertion->InsertCurrentItem(); }

bool TqvxExprEditorForm::AcceptsDrop(const QObject *Source) const { return FInsertion->AcceptsDrop(Source); }

void TqvxExprEditorForm::showEvent(QShowEvent *AEvent)
{
    TqvxEditorDialog::showEvent(AEvent);
    // Set after the base handler, so the dialog already has its restored size.
    FDataTree->SetLastPosition(lastTreePosition());
}

void TqvxExprEditorForm::hideEvent(QHideEvent *AEvent)
{
    // Runs on every hide, so a cancelled editor passes its position on too.
    lastTreePosition() = FDataTree->GetLastPosition();
    TqvxEditorDialog::hideEvent(AEvent);
}

QString TqvxExprEditorForm::Expression() const { return ExprMemo->toPlainText(); }

void TqvxExprEditorForm::SetExpression(const QString &Value)
{
    ExprMemo->setPlainText(Value);
    // setPlainText leaves the caret at the start; at the end, typed or inserted text continues the
    // expression.
    ExprMemo->moveCursor(QTextCursor::End);
}

bool TqvxExprEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ExprMemo && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // Main and keypad Enter both count, and modifiers are not looked at. Returning true keeps
        // the key from the memo, so no line break is typed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GuardedCall("TqvxExprEditorForm::eventFilter", [this] { accept(); });
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

QString TqvxExprEditorForm::Execute(TqvxCustomDesigner *Designer, const QString &Expr)
{
    // Without a designer the form gets a null report. The result is copied out before the form is
    // destroyed.
    TqvxExprEditorForm form(Designer ? Designer->Report() : nullptr, QApplication::activeWindow());
    form.SetExpression(Expr);
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return QString();
    return form.Expression();
}
