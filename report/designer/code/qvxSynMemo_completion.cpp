// The editor's code completion: the dotted name left of the caret, the pop-up list the
// designer fills through OnCodeCompletion, and the insertion of the chosen item.
#include "code/qvxSynMemo.h"

#include "QtGuard.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Turns the text left of the caret into a lookup name, offers the items a handler returns for it,
// and puts the chosen one into the text. ShowCompletion closes an open pop-up, builds a new one,
// reads the name, calls OnCodeCompletion and makes a list row of each answer, with its kind stored
// under Qt::UserRole for the delegate that paints it. Enter or a double click leads to Choose,
// which closes the pop-up before it calls InsertCompletion on the memo. The pop-up deletes itself
// when closed, so the item text has to be copied first.
const char *const kindWords[] = {"var", "property", "procedure", "function"};

// The leading identifier of an item text: its first character and the word characters after.
int LeadingWordLength(const QString &Text)
{
    if (Text.isEmpty())
        return 0;
    // The first character counts whatever it is, so a non-empty text gives at least 1.
    // "Create(AOwner)" gives 6, as the bracket stops the count.
    int n = 1;
    while (n < Text.size() && TqvxSyntaxMemo::IsWordChar(Text.at(n)))
        ++n;
    return n;
}

// Draws an item as the kind word, the identifier in bold and the rest of its declaration.
class TCompletionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const bool selected = Option.state.testFlag(QStyle::State_Selected);
        const QRect r = Option.rect;
        Painter->save();
        Painter->fillRect(r, selected ? Option.palette.highlight() : Option.palette.base());
        const QString text = Index.data(Qt::DisplayRole).toString();
        // Clamped because the value indexes kindWords: a 7 is drawn as "function", and a row with
        // no stored kind reads as 0 and is drawn as "var".
        const int kind = std::clamp(Index.data(Qt::UserRole).toInt(), 0, 3);
        // A constructor is recognised by the word in its text, not by its kind, and the match is
        // case-sensitive. It replaces the kind word and takes the colour of procedures and
        // functions.
        const bool constructor = text.contains(QLatin1String("Constructor"));
        QFont regular = Option.font;
        regular.setBold(false);
        QFont bold = regular;
        bold.setBold(true);
        const QFontMetrics rm(regular);
        const int baseline = r.top() + 2 + rm.ascent();
        Painter->setFont(regular);
        Painter->setPen(selected ? QColor(Qt::white) : (constructor || kind >= 2 ? QColor(255, 0, 255) : QColor(0, 0, 255)));
        Painter->drawText(QPoint(r.left() + 2, baseline), constructor ? QStringLiteral("constructor") : QString::fromLatin1(kindWords[kind]));
        const int identLength = LeadingWordLength(text);
        const QString ident = text.left(identLength);
        QString rest = text.mid(identLength, 255);
        if (const qsizetype cut = rest.indexOf(QLatin1String(": Constructor")); cut >= 0)
            rest.truncate(cut);
        // Identifiers start at one common column, set by the width of "constructor" whatever the
        // row's own kind word is.
        int x = r.left() + rm.horizontalAdvance(QStringLiteral("constructor")) + 6;
        Painter->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        Painter->setFont(bold);
        Painter->drawText(QPoint(x, baseline), ident);
        x += QFontMetrics(bold).horizontalAdvance(ident);
        Painter->setFont(regular);
        Painter->drawText(QPoint(x, baseline), rest);
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        // The height must not differ between rows, because the list is told that its item sizes
        // are uniform. The 2 extra pixels make room for the top margin that paint adds above the
        // baseline.
        size.setHeight(QFontMetrics(Option.font).height() + 2);
        return size;
    }
};

} // namespace

// The pop-up: a list filling a small window below the caret, closed when it loses the input.
class TqvxCompletionPopup : public QFrame
{
public:
    explicit TqvxCompletionPopup(TqvxSyntaxMemo *Memo) : QFrame(Memo, Qt::Popup), FMemo(Memo)
    {
        setObjectName(QStringLiteral("CompletionPopup"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        List = new QListWidget(this);
        List->setObjectName(QStringLiteral("CompletionLB"));
        List->setFrameShape(QFrame::NoFrame);
        // Rows are ordered by their text, so the handler's own order is lost and row 0, which
        // ShowCompletion preselects, is the first in text order.
        List->setSortingEnabled(true);
        List->setUniformItemSizes(true);
        List->setItemDelegate(new TCompletionDelegate(List));
        layout->addWidget(List);
        List->installEventFilter(this);
        connect(List, &QListWidget::itemDoubleClicked, this,
                Guarded("TqvxCompletionPopup", [this](QListWidgetItem *Item) { Choose(Item); }));
        resize(300, 100);
    }

    void Choose(QListWidgetItem *Item)
    {
        // A null item, as when Enter is pressed in an empty list, gives an empty text: nothing is
        // inserted, but the focus still returns to the memo.
        const QString text = Item ? Item->text() : QString();
        close();
        if (!text.isEmpty())
            FMemo->InsertCompletion(text);
        FMemo->setFocus();
    }

    QListWidget *List = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == List && Event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(Event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                GuardedCall("TqvxCompletionPopup", [this] { Choose(List->currentItem()); });
                return true;
            }
            if (key == Qt::Key_Escape) {
                close();
                FMemo->setFocus();
                return true;
            }
        }
        return QFrame::eventFilter(Watched, Event);
    }

private:
    TqvxSyntaxMemo *FMemo;
};

// Drops a partial name when the scan fails, so a failed scan and an empty name look alike here;
// ReadCompletionName tells them apart.
QString TqvxSyntaxMemo::CompletionName() const
{
    QString name;
    return ReadCompletionName(name) ? name : QString();
}

// Scans backwards from the caret, skipping string literals and bracket contents, and stops at the
// first character that can't belong to a dotted name. With "x := Foo(a).Bar[1]." left of the
// caret, [1] and (a) are skipped and Name becomes " Foo.Bar.", the blank after "=" included. On
// false, Name may hold a partial result.
bool TqvxSyntaxMemo::ReadCompletionName(QString &Name) const
{
    Name.clear();
    const QString line = LineAt(FPos.y()).left(FPos.x() - 1).trimmed();
    // A caret inside a string literal completes nothing.
    bool single = false;
    bool dbl = false;
    for (QChar ch : line) {
        // A quote of one kind is ignored inside the other, so the apostrophe in "it's" opens
        // nothing. Both flags are false once the check below has passed, so the backward scan
        // starts outside a string.
        if (ch == QLatin1Char('\'') && !dbl)
            single = !single;
        else if (ch == QLatin1Char('"') && !single)
            dbl = !dbl;
    }
    if (single || dbl)
        return false;
    QString &name = Name;
    int parens = 0;
    int brackets = 0;
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        const QChar ch = line.at(i);
        if (ch == QLatin1Char('\'') && !dbl) {
            single = !single;
            continue;
        }
        if (ch == QLatin1Char('"') && !single) {
            dbl = !dbl;
            continue;
        }
        if (single || dbl)
            continue;
        if (ch == QLatin1Char(')')) {
            ++parens;
            continue;
        }
        // An opening bracket with no closing one to its right ends the name, as the caret is then
        // inside the argument list: "Foo(Bar." gives "Bar.".
        if (ch == QLatin1Char('(') && parens > 0) {
            --parens;
            continue;
        }
        if (ch == QLatin1Char(']')) {
            ++brackets;
            continue;
        }
        if (ch == QLatin1Char('[') && brackets > 0) {
            --brackets;
            continue;
        }
        if (parens > 0 || brackets > 0)
            continue;
        if (IsWordChar(ch) || ch == QLatin1Char('.') || ch == QLatin1Char(' '))
            name.prepend(ch);
        else
            break;
    }
    // A closing bracket without its opening one names nothing.
    return parens == 0 && brackets == 0;
}

void TqvxSyntaxMemo::ShowCompletion()
{
    if (!OnCodeCompletion || FReadOnly)
        return;
    if (FCompletion)
        FCompletion->close();
    auto *popup = new TqvxCompletionPopup(this);
    FCompletion = popup;
    // Nothing to look up (inside a string, after an unbalanced bracket): the list stays empty.
    QString name;
    if (ReadCompletionName(name)) {
        TqvxCompletionList items;
        // An empty line reads as an empty name, and the handler is still asked.
        OnCodeCompletion(name, items);
        for (const TqvxCompletionItem &item : std::as_const(items)) {
            auto *entry = new QListWidgetItem(item.Text);
            entry->setData(Qt::UserRole, item.Kind);
            popup->List->addItem(entry);
        }
    }
    if (popup->List->count() > 0)
        popup->List->setCurrentRow(0);
    const int cell = CellOf(FPos.y(), FPos.x());
    const QPoint local((cell - FOffset.x() - 1) * FCharWidth + FGutterWidth, (FPos.y() - FOffset.y()) * FCharHeight);
    popup->move(viewport()->mapToGlobal(local));
    popup->resize(300, 100);
    popup->show();
    popup->List->setFocus();
}

// Null unless the pop-up is showing, so the result must be tested.
QListWidget *TqvxSyntaxMemo::CompletionList() const { return FCompletion && FCompletion->isVisible() ? FCompletion->List : nullptr; }

// Inserts the identifier without its declaration: "Create(AOwner: TComponent)" becomes "Create()"
// with the caret between the brackets, and "Name: string" becomes "Name". The bracket must follow
// the identifier directly to count as a call.
void TqvxSyntaxMemo::InsertCompletion(const QString &ItemText)
{
    const int length = LeadingWordLength(ItemText);
    if (length == 0)
        return;
    const bool call = length < ItemText.size() && ItemText.at(length) == QLatin1Char('(');
    ReplaceSelection(ItemText.left(length) + (call ? QStringLiteral("()") : QString()));
    // Relies on ReplaceSelection leaving the caret behind the inserted text.
    if (call)
        SetPos(FPos.x() - 1, FPos.y());
}
