/*
 * Keeps a list of watch expressions and shows each with its value in a checkable list. FWatches is
 * the master copy and row n of the widget stands for its entry n, so the commands change FWatches
 * first and then let UpdateWatches rebuild the rows. The buttons and a double click lead to
 * adding, deleting and editing, while a tick set by the user arrives through ItemChanged. Values
 * are read only during a rebuild, with Script set and ScriptRunning true, so changing either of
 * these has no visible effect until UpdateWatches is called.
 */
#include "code/qvxWatchForm.h"

#include "QtGuard.h"
#include "UIService.h"
#include "code/qvxEvaluateForm.h"
#include "qvxRes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TqvxWatchForm::TqvxWatchForm(QWidget *AOwner) : QDockWidget(AOwner)
{
    setObjectName(QStringLiteral("qvxWatchForm"));
    TqvxResources &res = GlobalResources();
    setWindowTitle(res.ResourceByNumber(5900));
    setLayoutDirection(QApplication::layoutDirection());
    // Movable and floatable, never closable by the user.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(body);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    // Reads the ToolBar member, so the toolbar must exist before the first button is made.
    auto button = [this](const char *Name, int HintKey) {
        auto *b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(Name));
        b->setToolTip(GlobalResources().ResourceByNumber(HintKey));
        b->setAutoRaise(true);
        ToolBar->addWidget(b);
        return b;
    };
    AddB = button("AddB", 5901);
    DeleteB = button("DeleteB", 5902);
    EditB = button("EditB", 5903);
    WatchLB = new QListWidget(body);
    WatchLB->setObjectName(QStringLiteral("WatchLB"));
    // Two lines are enough to work with: the site under the code stays low.
    WatchLB->setMinimumHeight(2 * WatchLB->fontMetrics().height() + 2 * WatchLB->frameWidth());
    layout->addWidget(ToolBar);
    layout->addWidget(WatchLB, 1);
    setWidget(body);
    connect(AddB, &QToolButton::clicked, this, Guarded("TqvxWatchForm", [this] { AddWatch(); }));
    connect(DeleteB, &QToolButton::clicked, this, Guarded("TqvxWatchForm", [this] { DeleteWatch(); }));
    connect(EditB, &QToolButton::clicked, this, Guarded("TqvxWatchForm", [this] { EditWatch(); }));
    connect(WatchLB, &QListWidget::itemDoubleClicked, this, Guarded("TqvxWatchForm", [this] { EditWatch(); }));
    // This signal also fires for changes made by the program, which ItemChanged has to tell from
    // the user's.
    connect(WatchLB, &QListWidget::itemChanged, this, Guarded("TqvxWatchForm", [this](QListWidgetItem *Item) { ItemChanged(Item); }));
}

void TqvxWatchForm::showEvent(QShowEvent *Event)
{
    QDockWidget::showEvent(Event);
    // The buttons take the designer's images when the window shows.
    const std::pair<QToolButton *, int> images[] = {{AddB, 97}, {DeleteB, 98}, {EditB, 68}};
    for (const auto &[b, index] : images) {
        const QImage image = GlobalResources().MainButtonImages().Image(index);
        // Without an image the button shows its hint as text, so that it is not left blank.
        if (!image.isNull())
            b->setIcon(QIcon(QPixmap::fromImage(image)));
        else
            b->setText(b->toolTip());
    }
}

// Removing the close button is not enough, since a close request can also come from the keyboard
// or from close(). Ignoring the event keeps the window open, while hide() still works.
void TqvxWatchForm::closeEvent(QCloseEvent *Event) { Event->ignore(); }

QStringList TqvxWatchForm::WatchTexts() const
{
    QStringList texts;
    for (const TqvxWatch &w : FWatches)
        texts << w.Expression;
    return texts;
}

// Replaces the whole list and skips empty texts: "a", "", "b" gives two watches. As they start
// switched off, the rebuild evaluates none of them.
void TqvxWatchForm::SetWatchTexts(const QStringList &Value)
{
    FWatches.clear();
    for (const QString &text : Value)
        if (!text.isEmpty())
            FWatches.append(TqvxWatch{text, false});
    UpdateWatches();
}

void TqvxWatchForm::UpdateWatches()
{
    // Creating and ticking rows emits itemChanged; the flag makes ItemChanged ignore these signals
    // until the rebuild is over.
    FUpdating = true;
    // Clearing the list loses the current row, so it is remembered by number. After the last of
    // three watches is deleted, row 2 no longer exists and is not restored.
    const int current = WatchLB->currentRow();
    WatchLB->setUpdatesEnabled(false);
    WatchLB->clear();
    for (const TqvxWatch &w : std::as_const(FWatches)) {
        QString text = w.Expression + QStringLiteral(": ");
        // Tested first, so that a switched-off watch never reaches the evaluation, even while a
        // script runs.
        if (!w.Enabled)
            text += GlobalResources().Get(QStringLiteral("wtDisabled"));
        else if (Script && ScriptRunning)
            text += TqvxEvaluateForm::ValueText(Script, w.Expression);
        else
            text += GlobalResources().Get(QStringLiteral("wtNotAccessible"));
        auto *item = new QListWidgetItem(text, WatchLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(w.Enabled ? Qt::Checked : Qt::Unchecked);
    }
    if (current >= 0 && current < WatchLB->count())
        WatchLB->setCurrentRow(current);
    WatchLB->setUpdatesEnabled(true);
    FUpdating = false;
}

void TqvxWatchForm::ItemChanged(QListWidgetItem *Item)
{
    if (FUpdating)
        return;
    const int row = WatchLB->row(Item);
    if (row < 0 || row >= FWatches.size())
        return;
    const bool checked = Item->checkState() == Qt::Checked;
    // The signal reports other changes of an item too; if the tick agrees with the watch, there is
    // nothing to do.
    if (FWatches[row].Enabled == checked)
        return;
    FWatches[row].Enabled = checked;
    // The list is rebuilt after the signal has returned: the item is still in use.
    QMetaObject::invokeMethod(this, Guarded("TqvxWatchForm", [this] { UpdateWatches(); }), Qt::QueuedConnection);
}

// Expression supplies the dialog's initial text and receives the result; on cancel it is left
// untouched.
bool TqvxWatchForm::EditExpression(QString &Expression)
{
    // The dialog belongs to the window that owns the watch window.
    TqvxEvaluateForm dialog(parentWidget() ? parentWidget()->window() : this, true);
    dialog.ExpressionE->setText(Expression);
    if (UIService().ExecuteForm(dialog) != QDialog::Accepted)
        return false;
    Expression = dialog.ExpressionE->text();
    return true;
}

void TqvxWatchForm::AddWatch()
{
    QString expression;
    if (!EditExpression(expression) || expression.isEmpty())
        return;
    // A new watch starts switched on, unlike a restored one, so the rebuild shows its value at
    // once if a script is running.
    FWatches.append(TqvxWatch{expression, true});
    UpdateWatches();
}

void TqvxWatchForm::DeleteWatch()
{
    const int row = WatchLB->currentRow();
    // The current row is -1 when no row is chosen, and the command then does nothing.
    if (row < 0 || row >= FWatches.size())
        return;
    FWatches.removeAt(row);
    UpdateWatches();
}

void TqvxWatchForm::EditWatch()
{
    const int row = WatchLB->currentRow();
    if (row < 0 || row >= FWatches.size())
        return;
    // The dialog works on a copy, so cancelling leaves the watch as it was. On acceptance only the
    // expression is replaced, and the watch stays switched on or off as before.
    QString expression = FWatches[row].Expression;
    if (!EditExpression(expression))
        return;
    FWatches[row].Expression = expression;
    UpdateWatches();
}
