#pragma once
// Drops from the data tree onto a report page of the design surface: a field becomes a text
// object bound to it (with a caption object holding its name when the author asks), a data set
// dropped with its fields becomes a data band holding them, a variable or a function becomes a
// text object with the bracketed expression. While the drag is over the surface the insertion
// rectangle of the future object follows the mouse on the grid. The whole drop is one undo
// point.

#include "qvxUtils.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class QMimeData;
class TqvxDataTreeForm;
class TqvxDesignerServices;

class TqvxDataTreeDrop : public QObject
{
public:
    // Watches the designer's surface; the tree supplies what is dropped.
    TqvxDataTreeDrop(TqvxDesignerServices *ADesigner, TqvxDataTreeForm *ATree);

    // Whether a drag carrying Data from Source may end on the current page.
    bool Accepts(const QObject *Source, const QMimeData *Data) const;
    // Pos in surface pixels.
    void DragOver(const QPointF &Pos);
    void Drop();
    // Leaving the surface disarms what the drag armed.
    void DragLeave();

    // An object name made of the identifier characters of an expression text; "Memo" when
    // fewer than two thirds of the text survive.
    static QString NameOfExpression(const QString &Expr);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TqvxDesignerServices *FDesigner;
    TqvxDataTreeForm *FTree;
    // Compared with what the filter sees, also while the window is going.
    QPointer<QObject> FSurface;
    bool FArmed = false;
    // Where the drag last put the insertion: the surface parks it again when the pointer
    // leaves it, which the window system may report just before the drop.
    TqvxPoint FPlace;
};
