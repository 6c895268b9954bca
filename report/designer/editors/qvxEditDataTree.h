#pragma once
// The data tree beside an expression box, as the expression and variables editors embed it: a
// double-click on an item, or a drop of an item on the box, puts the item's expression text at
// the box's caret. Only an item of the dialog's own data tree drops there, and only one that
// stands for an expression.
#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QWidget;
class TqvxDataTreeForm;
class TqvxReport;

// A data tree of the report filling Panel (which has no layout yet), its items listed and its
// function hint HintHeight pixels high.
TqvxDataTreeForm *qvxEmbedDataTree(QWidget *Panel, TqvxReport *Report, int HintHeight);

class TqvxDataTreeInsertion : public QObject
{
    Q_OBJECT

public:
    // Links Tree to Memo; the link belongs to Memo and goes with it.
    TqvxDataTreeInsertion(TqvxDataTreeForm *Tree, QPlainTextEdit *Memo);

    // Replaces the memo's selection (or inserts at the caret) with the text of the tree's current
    // item and focuses the memo; an item that stands for no expression inserts nothing.
    void InsertCurrentItem();
    // Whether a drag from Source may drop on the memo.
    bool AcceptsDrop(const QObject *Source) const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TqvxDataTreeForm *FTree;
    QPlainTextEdit *FMemo;
    // Kept apart from the memo: the viewport still sends events while the memo is destroyed.
    QPointer<QWidget> FViewport;
};
