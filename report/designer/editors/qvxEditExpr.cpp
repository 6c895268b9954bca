#include "editors/qvxEditExpr.h"

#include "IniFiles.h"
#include "StringList.h"
#include "UIService.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "qvxVariables.h"

#include <QApplication>
#include <QDropEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int InsertRole = Qt::UserRole + 1;

// Where the list was left: every expression editor of the run opens there again.
QPoint &lastTreePosition()
{
    static QPoint position;
    return position;
}

// The variables every report knows before its own; the engine fills them while it runs.
const char *const SystemVariables[] = {"Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#",
                                       "CopyName#"};

// The aggregates the engine computes over a band, and the functions authors reach for most.
const char *const Functions[] = {"SUM()", "MIN()", "MAX()", "AVG()", "COUNT()", "IIF(, , )", "FormatFloat(, )",
                                 "FormatDateTime(, )", "Copy(, , )", "UpperCase()", "LowerCase()", "Trim()",
                                 "IntToStr()", "StrToInt()", "Length()", "Round()"};

QTreeWidgetItem *heading(QTreeWidget *Tree, const QString &Caption, const char *Name)
{
    auto *item = new QTreeWidgetItem(Tree, {Caption});
    item->setData(0, Qt::UserRole, QLatin1String(Name));
    return item;
}

void leaf(QTreeWidgetItem *Parent, const QString &Caption, const QString &Text)
{
    auto *item = new QTreeWidgetItem(Parent, {Caption});
    item->setData(0, InsertRole, Text);
}

} // namespace

TqvxExprEditorDialog &ExpressionEditorDialog()
{
    static TqvxExprEditorDialog dialog;
    return dialog;
}

TqvxExprEditorForm::TqvxExprEditorForm(TqvxReport *AReport, QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), FReport(AReport)
{
    setObjectName(QStringLiteral("qvxExprEditorForm"));
    setWindowTitle(qvxEditorText("4400"));
    resize(640, 546);

    DataTree = new QTreeWidget(this);
    DataTree->setObjectName(QStringLiteral("DataTree"));
    DataTree->setHeaderHidden(true);
    ExprL = new QLabel(qvxEditorText("4401"), this);
    ExprL->setObjectName(QStringLiteral("ExprL"));
    ExprMemo = new QPlainTextEdit(this);
    ExprMemo->setObjectName(QStringLiteral("ExprMemo"));
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    ExprMemo->setFont(font);
    ExprMemo->setMinimumHeight(56);
    // An expression is one line: Enter confirms instead of breaking it.
    ExprMemo->installEventFilter(this);
    // Items are dragged from the list into the expression; nothing else may be dropped there.
    DataTree->setDragEnabled(true);
    DataTree->setDragDropMode(QAbstractItemView::DragOnly);
    ExprMemo->viewport()->installEventFilter(this);
    connect(DataTree, &QTreeWidget::itemDoubleClicked, this, [this] { InsertCurrentItem(); });

    auto *bottom = new QWidget(this);
    auto *memoBox = new QVBoxLayout(bottom);
    memoBox->setContentsMargins(0, 0, 0, 0);
    memoBox->addWidget(ExprL);
    memoBox->addWidget(ExprMemo);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DataTree);
    splitter->addWidget(bottom);
    splitter->setStretchFactor(0, 1);
    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    FillTree();
}

void TqvxExprEditorForm::FillTree()
{
    DataTree->clear();
    if (FReport) {
        QTreeWidgetItem *data = heading(DataTree, qvxEditorText("dtData"), "DataSets");
        TStringList sets;
        FReport->GetDataSetList(sets);
        for (int i = 0; i < sets.Count(); ++i) {
            const QString alias = sets.Strings(i);
            auto *set = new QTreeWidgetItem(data, {alias});
            if (auto *ds = dynamic_cast<TqvxDataSet *>(sets.Objects(i))) {
                TStringList fields;
                ds->GetFieldList(fields);
                for (int f = 0; f < fields.Count(); ++f)
                    leaf(set, fields.Strings(f), QStringLiteral("<%1.\"%2\">").arg(alias, fields.Strings(f)));
            }
        }
        QTreeWidgetItem *vars = heading(DataTree, qvxEditorText("dtVar"), "Variables");
        const TqvxVariables *variables = FReport->Variables();
        QTreeWidgetItem *category = vars;
        for (int i = 0; variables && i < variables->Count(); ++i) {
            const QString name = variables->Items(i)->Name();
            // A category's heading is its name after a blank.
            if (name.startsWith(QLatin1Char(' ')))
                category = new QTreeWidgetItem(vars, {name.mid(1)});
            else
                leaf(category, name, QLatin1Char('<') + name + QLatin1Char('>'));
        }
    }
    QTreeWidgetItem *system = heading(DataTree, qvxEditorText("dtSysVar"), "SystemVariables");
    for (const char *name : SystemVariables)
        leaf(system, QLatin1String(name), QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>'));
    QTreeWidgetItem *functions = heading(DataTree, qvxEditorText("dtFunc"), "Functions");
    for (const char *call : Functions) {
        const QString text = QLatin1String(call);
        leaf(functions, text.left(text.indexOf(QLatin1Char('('))), text);
    }
    DataTree->expandToDepth(0);
}

QString TqvxExprEditorForm::InsertText(const QTreeWidgetItem *Item)
{
    return Item ? Item->data(0, InsertRole).toString() : QString();
}

void TqvxExprEditorForm::InsertCurrentItem()
{
    const QString text = InsertText(DataTree->currentItem());
    if (text.isEmpty())
        return;
    ExprMemo->textCursor().insertText(text);
    ExprMemo->setFocus();
}

bool TqvxExprEditorForm::AcceptsDrop(const QObject *Source) const
{
    return Source == DataTree && !InsertText(DataTree->currentItem()).isEmpty();
}

void TqvxExprEditorForm::showEvent(QShowEvent *AEvent)
{
    if (FReport)
        FReport->GetIniFile()->WriteBool(QStringLiteral("Form5.") + QLatin1String(IniName()), QStringLiteral("Visible"),
                                         true);
    TqvxEditorDialog::showEvent(AEvent);
    DataTree->horizontalScrollBar()->setValue(lastTreePosition().x());
    DataTree->verticalScrollBar()->setValue(lastTreePosition().y());
}

void TqvxExprEditorForm::hideEvent(QHideEvent *AEvent)
{
    lastTreePosition() = QPoint(DataTree->horizontalScrollBar()->value(), DataTree->verticalScrollBar()->value());
    TqvxEditorDialog::hideEvent(AEvent);
}

QString TqvxExprEditorForm::Expression() const { return ExprMemo->toPlainText(); }

void TqvxExprEditorForm::SetExpression(const QString &Value)
{
    ExprMemo->setPlainText(Value);
    ExprMemo->moveCursor(QTextCursor::End);
}

bool TqvxExprEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ExprMemo->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(Event);
            if (AcceptsDrop(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(Event);
            if (AcceptsDrop(drop->source())) {
                ExprMemo->setTextCursor(ExprMemo->cursorForPosition(drop->position().toPoint()));
                InsertCurrentItem();
                drop->acceptProposedAction();
            }
            return true;
        }
        default:
            break;
        }
    }
    if (Watched == ExprMemo && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

QString TqvxExprEditorForm::Execute(TqvxCustomDesigner *Designer, const QString &Expr)
{
    TqvxExprEditorForm form(Designer ? Designer->Report() : nullptr, QApplication::activeWindow());
    form.SetExpression(Expr);
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return QString();
    return form.Expression();
}
