/*
 * Shows a dialog that evaluates an expression in a script, or in watch mode just lets the
 * expression be edited. All widgets are built once and the mode decides which are visible, so it
 * can be switched on an existing dialog. Outside watch mode the event filter catches Enter in the
 * expression box and starts the evaluation, whose result or error text goes into the result box.
 * The caller has to set Script beforehand; without it the result is empty.
 */
#include "code/qvxEvaluateForm.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "SafeTextEdit.h"
#include "Variant.h"
#include "od_iinterpreter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TqvxEvaluateForm::TqvxEvaluateForm(QWidget *AOwner, bool AIsWatch) : TqvxEditForm(AOwner)
{
    setObjectName(QStringLiteral("TqvxEvaluateForm"));
    TqvxResources &res = GlobalResources();
    setWindowTitle(res.ResourceByNumber(5500));
    setLayoutDirection(QApplication::layoutDirection());
    Label1 = new QLabel(res.ResourceByNumber(5501), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ExpressionE = new QLineEdit(this);
    ExpressionE->setObjectName(QStringLiteral("ExpressionE"));
    ExpressionE->installEventFilter(this);
    Label2 = new QLabel(res.ResourceByNumber(5502), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ResultM = new TSafePlainTextEdit(this);
    ResultM->setObjectName(QStringLiteral("ResultM"));
    ResultM->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ExpressionE);
    layout->addWidget(Label2);
    layout->addWidget(ResultM, 1);
    layout->addLayout(MakeButtons(OkB, CancelB, "OkB", "CancelB"));
    // Enter belongs to the expression box: OK is the default only where it is shown.
    OkB->setAutoDefault(false);
    resize(360, 240);
    // Comes last because it shows and hides widgets that must already exist.
    SetIsWatch(AIsWatch);
}

void TqvxEvaluateForm::SetIsWatch(bool Value)
{
    FIsWatch = Value;
    OkB->setVisible(Value);
    CancelB->setVisible(Value);
    OkB->setDefault(Value);
    ResultM->setVisible(!Value);
    Label2->setVisible(!Value);
}

QString TqvxEvaluateForm::ValueText(TodScript *Script, const QString &Expression)
{
    if (!Script)
        return {};
    try {
        const Variant value = Script->Evaluate(Expression);
        // The special kinds are tested before the general conversion, so the text '12' can be told
        // from the number 12.
        if (value.IsBoolean())
            return value.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
        if (value.IsString())
            return QLatin1Char('\'') + value.AsString() + QLatin1Char('\'');
        if (value.IsNull())
            return QStringLiteral("Null");
        return value.AsString();
    } catch (const Exception &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
}

void TqvxEvaluateForm::Evaluate()
{
    ResultM->setPlainText(ValueText(Script, ExpressionE->text()));
    // Selected again so that typing the next expression replaces this one.
    ExpressionE->selectAll();
}

void TqvxEvaluateForm::showEvent(QShowEvent *Event)
{
    TqvxEditForm::showEvent(Event);
    ExpressionE->selectAll();
    ExpressionE->setFocus();
    // A dialog that is shown again must not display the result of an earlier expression.
    ResultM->clear();
    // The result box is hidden in watch mode, so the window shrinks to what remains.
    if (FIsWatch)
        adjustSize();
}

bool TqvxEvaluateForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ExpressionE && Event->type() == QEvent::KeyPress && !FIsWatch) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GuardedCall("TqvxEvaluateForm", [this] { Evaluate(); });
            // Returning true keeps the key from the line edit and the dialog. In watch mode the
            // filter lets Enter pass, and it reaches the default OK button.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return TqvxEditForm::eventFilter(Watched, Event);
}

void TqvxEvaluateForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TqvxEditForm::keyPressEvent(Event);
}
