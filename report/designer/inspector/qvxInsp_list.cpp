#include "inspector/qvxInsp.h"

#include "inspector/qvxDsgnIntf_props.h"
#include "QtGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int MaxListRows = 8;

} // namespace

// The value list is a pop-up of its own, as the platform's drop-down lists are: a press outside
// it or Esc closes it, and the press goes on to what lies under the mouse as a whole click, but
// for a press on the button that opened the list, which only closes it.
class TInspPopup : public QListWidget
{
public:
    explicit TInspPopup(TqvxObjectInspector *Inspector) : QListWidget(nullptr), FInspector(Inspector)
    {
        setWindowFlags(Qt::Popup);
        // The press that closes the list is handed on below, alike on every platform (Qt's own
        // replay of it does not reach the window under the mouse everywhere).
        setAttribute(Qt::WA_NoMouseReplay);
        setFrameShape(QFrame::Box);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    bool event(QEvent *Event) override
    {
        // A press outside the list reaches the pop-up itself, not its viewport; a scroll area
        // leaves such presses alone, so the list would stay open and swallow every one of them.
        if (Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(Event);
            if (!rect().contains(mouse->position().toPoint())) {
                Event->accept();
                const QPoint global = mouse->globalPosition().toPoint();
                const Qt::MouseButton button = mouse->button();
                const Qt::MouseButtons buttons = mouse->buttons();
                const Qt::KeyboardModifiers modifiers = mouse->modifiers();
                close();
                // On the list's own button the press only closes the list, as on a drop-down
                // list; handed on, it would open it again.
                if (QApplication::widgetAt(global) != static_cast<QWidget *>(FInspector->ComboBtn()))
                    PassOn(global, button, buttons, modifiers);
                return true;
            }
        }
        return QListWidget::event(Event);
    }
    void hideEvent(QHideEvent *Event) override
    {
        QListWidget::hideEvent(Event);
        GuardedCall("TqvxObjectInspector value list", [this] { FInspector->PopupClosed(); });
    }
    void keyPressEvent(QKeyEvent *Event) override
    {
        if (Event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
            GuardedCall("TqvxObjectInspector value list", [this] { FInspector->PopupChosen(currentRow()); });
            return;
        }
        QListWidget::keyPressEvent(Event);
    }

private:
    // The press goes to the window under the mouse once the list is gone, with its release
    // right after it: a click, whole. The window system's own release of that button never
    // gets there: it went to the list's window while the list held the pointer, or it comes
    // later to a window where nothing is pressed, and Qt hands such a release to nobody. So a
    // press sent alone would leave what it reached pressed (an object dragged with no button
    // held, a rubber band, a tool button down), and the state of the buttons cannot tell which
    // case this is: the press sent here sets it.
    static void PassOn(const QPoint &Global, Qt::MouseButton Button, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Modifiers)
    {
        QWidget *under = QApplication::widgetAt(Global);
        QWindow *target = under ? under->window()->windowHandle() : nullptr;
        // A modal window elsewhere takes no press meant for the windows it blocks.
        const QWidget *modal = QApplication::activeModalWidget();
        if (!target || (modal && modal != under->window()))
            return;
        const QPointer<QWindow> window(target);
        QTimer::singleShot(0, target, Guarded("TqvxObjectInspector value list", [window, Global, Button, Buttons, Modifiers] {
            if (!window)
                return;
            const QPointF local = window->mapFromGlobal(Global);
            QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(Global), Button, Buttons, Modifiers);
            QCoreApplication::sendEvent(window, &press);
            if (!window)
                return;
            QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(Global), Button, Buttons & ~Button, Modifiers);
            QCoreApplication::sendEvent(window, &release);
        }));
    }

    TqvxObjectInspector *FInspector;
};

namespace {

// List items of an owner-drawn editor are drawn by the editor.
class TOwnerDrawDelegate : public QStyledItemDelegate
{
public:
    TOwnerDrawDelegate(TqvxPropertyEditor *Editor, int ItemHeight, QObject *Parent)
        : QStyledItemDelegate(Parent), FEditor(Editor), FItemHeight(ItemHeight)
    {
    }
    void paint(QPainter *Canvas, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        Canvas->save();
        FEditor->OnDrawLBItem(Canvas, Index.row(), Option.rect, Option.state.testFlag(QStyle::State_Selected));
        Canvas->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {0, FItemHeight}; }

private:
    TqvxPropertyEditor *FEditor;
    int FItemHeight;
};

} // namespace

QListWidget *TqvxObjectInspector::PopupList() const
{
    return FPopupLB && FPopupLB->isVisible() ? FPopupLB.get() : nullptr;
}

void TqvxObjectInspector::ComboBtnClick()
{
    GuardedCall("TqvxObjectInspector::ComboBtnClick", [this] { OpenValueList(); });
}

void TqvxObjectInspector::OpenValueList()
{
    if (FPopupClosed.isValid() && FPopupClosed.elapsed() < 100) {
        FEdit1->setFocus();
        return;
    }
    if (!RowsAlive())
        return;
    TqvxPropertyEditor *editor = RowEditor(FItemIndex);
    if (!editor)
        return;
    const bool ownerDraw = editor->GetAttributes().Contains(paOwnerDraw);
    editor->SetItemHeight(FRowHeight);
    editor->GetValues();
    const TStringList &values = editor->Values();

    FPopupLB = std::make_unique<TInspPopup>(this);
    FPopupLB->setObjectName(QStringLiteral("PopupLB"));
    if (ownerDraw)
        FPopupLB->setItemDelegate(new TOwnerDrawDelegate(editor, FRowHeight, FPopupLB.get()));
    const QFontMetrics metrics(FPopupLB->font());
    int widest = 0;
    for (int i = 0; i < values.Count(); ++i) {
        auto *item = new QListWidgetItem(values.Strings(i), FPopupLB.get());
        item->setSizeHint(QSize(0, FRowHeight));
        widest = std::max(widest, metrics.horizontalAdvance(values.Strings(i)));
    }
    const int current = values.IndexOf(FEdit1->text());
    FPopupLB->setCurrentRow(current);
    connect(FPopupLB.get(), &QListWidget::itemClicked, this,
            Guarded("TqvxObjectInspector value list", [this](QListWidgetItem *Item) { PopupChosen(FPopupLB->row(Item)); }));
    if (values.Count() == 0) {
        FPopupLB.reset();
        return;
    }
    // The text with the margins the list draws around it, and the list's frame; a list of up to
    // eight entries shows them all and has no scroll bar to take room from them.
    const int frame = 2 * FPopupLB->frameWidth();
    const int textMargins = 2 * (FPopupLB->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FPopupLB.get()) + 1);
    int listWidth = widest + 8 + textMargins + frame + (ownerDraw ? editor->GetExtraLBSize() : 0);
    const int rows = std::min(values.Count(), MaxListRows);
    if (values.Count() > MaxListRows)
        listWidth += FPopupLB->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    else
        FPopupLB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int column = FPB->width() - FSplitterPos;
    QPoint topLeft = FEdit1->mapToGlobal(QPoint(0, FEdit1->height()));
    const int columnRight = FPB->mapToGlobal(QPoint(FPB->width(), 0)).x();
    if (listWidth < column) {
        topLeft.rx() -= 3;
        listWidth = column + 1;
    } else {
        topLeft.setX(columnRight - listWidth);
    }
    const int listHeight = rows * FRowHeight + frame;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        topLeft.setX(std::max(0, topLeft.x()));
        if (topLeft.y() + listHeight > area.bottom())
            topLeft.setY(std::max(0, area.bottom() - listHeight));
    }
    FPopupLB->setGeometry(QRect(topLeft, QSize(listWidth, listHeight)));
    FDisableUpdate = true;
    FPopupLB->show();
    FPopupLB->setFocus();
}

void TqvxObjectInspector::PopupClosed()
{
    FPopupClosed.start();
    FDisableUpdate = false;
}

void TqvxObjectInspector::PopupChosen(int Row)
{
    if (!FPopupLB)
        return;
    const QString text = Row >= 0 && Row < FPopupLB->count() ? FPopupLB->item(Row)->text() : QString();
    FPopupLB->hide();
    FDisableUpdate = false;
    if (Row < 0)
        return;
    FEdit1->setText(text);
    FEdit1->setFocus();
    FEdit1->selectAll();
    FEdit1->setModified(false);
    ApplyText(FItemIndex, text);
}
