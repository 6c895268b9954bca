// The panes of the preview control: the outline tree with its pop-up, the thumbnail strip, the
// splitter between them and the pages, the control's border and how they are laid out.
#include "qvxPreview.h"

#include "qvxPreviewWorkspace.h"

#include "ColorIdents.h"
#include "QtGuard.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTreeWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>

namespace {

// The sunken edge of a bsSingle border, on each side.
constexpr int borderWidth = 2;

// The bar between the left pane and the pages. A drag reports how far the mouse has moved since
// the press; the control decides what the pane makes of it.
class TqvxPaneSplitter : public QWidget
{
public:
    explicit TqvxPaneSplitter(QWidget *AParent) : QWidget(AParent)
    {
        setObjectName(QStringLiteral("Splitter"));
        setCursor(Qt::SplitHCursor);
    }

    std::function<void()> OnPress;
    std::function<void(int Delta)> OnMove;

protected:
    void mousePressEvent(QMouseEvent *Event) override
    {
        if (Event->button() != Qt::LeftButton)
            return;
        GuardedCall("TqvxPreview splitter press", [&] {
            FPressX = Event->globalPosition().toPoint().x();
            FDragging = true;
            if (OnPress)
                OnPress();
        });
    }
    void mouseMoveEvent(QMouseEvent *Event) override
    {
        if (!FDragging)
            return;
        GuardedCall("TqvxPreview splitter move", [&] {
            if (OnMove)
                OnMove(Event->globalPosition().toPoint().x() - FPressX);
        });
    }
    void mouseReleaseEvent(QMouseEvent *Event) override
    {
        if (Event->button() == Qt::LeftButton)
            FDragging = false;
    }

private:
    int FPressX = 0;
    bool FDragging = false;
};

} // namespace

QIcon qvxPreviewButtonIcon(int Index)
{
    TqvxImageList &images = GlobalResources().PreviewButtonImages();
    if (Index < 0 || Index >= images.Count())
        return {};
    return QIcon(QPixmap::fromImage(images.Image(Index)));
}

void TqvxPreview::CreatePanes()
{
    auto *splitter = new TqvxPaneSplitter(this);
    splitter->OnPress = [this] { FSplitterStart = FOutlineWidth; };
    splitter->OnMove = [this](int Delta) { SplitterMoved(FSplitterStart, Delta); };
    splitter->hide();
    FSplitter = splitter;

    // The tree's own pop-up: a right click on the outline folds or unfolds the outline, never
    // the report's drill-down groups (the preview window's menu does that).
    FOutlinePopup = new QMenu(FOutlineTree);
    FOutlinePopup->setObjectName(QStringLiteral("OutlinePopup"));
    QAction *collapse = FOutlinePopup->addAction(qvxPreviewButtonIcon(13), QString());
    collapse->setObjectName(QStringLiteral("CollapseAll"));
    QAction *expand = FOutlinePopup->addAction(qvxPreviewButtonIcon(14), QString());
    expand->setObjectName(QStringLiteral("ExpandAll"));
    ApplyPaneTexts();
    connect(collapse, &QAction::triggered, this, Guarded("TqvxPreview outline collapse", [this] {
                FOutlineTree->collapseAll();
                FWorkspace->setFocus();
            }));
    connect(expand, &QAction::triggered, this, Guarded("TqvxPreview outline expand", [this] {
                FOutlineTree->expandAll();
                if (FOutlineTree->topLevelItemCount() > 0)
                    FOutlineTree->scrollToItem(FOutlineTree->topLevelItem(0));
                FWorkspace->setFocus();
            }));
    FOutlineTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FOutlineTree, &QWidget::customContextMenuRequested, this,
            Guarded("TqvxPreview outline menu", [this](const QPoint &At) {
                FOutlinePopup->popup(FOutlineTree->viewport()->mapToGlobal(At));
            }));
    SetOutlineColor(FOutlineColor);
    SetBorderStyle(FBorderStyle);
}

void TqvxPreview::ApplyPaneTexts()
{
    if (!FOutlinePopup)
        return;
    for (QAction *action : FOutlinePopup->actions()) {
        if (action->objectName() == QLatin1String("CollapseAll"))
            action->setText(qvxResourceText(QStringLiteral("601")));
        else if (action->objectName() == QLatin1String("ExpandAll"))
            action->setText(qvxResourceText(QStringLiteral("600")));
    }
}

void TqvxPreview::changeEvent(QEvent *Event)
{
    TqvxCustomPreview::changeEvent(Event);
    if (Event->type() == QEvent::LanguageChange)
        GuardedCall("TqvxPreview::changeEvent", [this] { ApplyPaneTexts(); });
}

void TqvxPreview::SetBorderStyle(TBorderStyle Value)
{
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    const int edge = FBorderStyle == bsSingle ? borderWidth : 0;
    setContentsMargins(edge, edge, edge, edge);
    LayoutPanes();
    update();
}

void TqvxPreview::SetOutlineColor(TColor Value)
{
    FOutlineColor = Value;
    QPalette palette = FOutlineTree->palette();
    palette.setColor(QPalette::Base, ColorToQColor(Value, palette));
    FOutlineTree->setPalette(palette);
}

void TqvxPreview::paintEvent(QPaintEvent *)
{
    if (FBorderStyle != bsSingle)
        return;
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), true);
}

void TqvxPreview::SplitterMoved(int Start, int Delta)
{
    // The pane grows towards the pages: to the right, or to the left when it sits at the right.
    const int wanted = layoutDirection() == Qt::RightToLeft ? Start - Delta : Start + Delta;
    const int room = contentsRect().width() - qvxSplitterWidth - qvxMinPaneWidth;
    const int value = std::max(std::min(wanted, room), qvxMinPaneWidth);
    if (value == FOutlineWidth)
        return;
    FOutlineWidth = value;
    LayoutPanes();
    UpdatePages();
}

void TqvxPreview::LayoutPanes()
{
    const QRect area = contentsRect();
    const bool left = FOutlineShown || FThumbnailShown;
    const int paneWidth = left ? std::min(FOutlineWidth, area.width()) : 0;
    FOutlineTree->setVisible(FOutlineShown);
    FThumbnail->setVisible(FThumbnailShown);
    FSplitter->setVisible(left);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The tab strip, when shown, sits above everything else.
    const int top = area.top() + (HasVisibleTabs() ? qvxTabStripHeight : 0);
    FTabStrip->setGeometry(area.left(), area.top(), area.width(), qvxTabStripHeight);
    const int h = std::max(area.bottom() + 1 - top, 0);
    const int paneX = rtl ? area.right() + 1 - paneWidth : area.left();
    FOutlineTree->setGeometry(paneX, top, paneWidth, h);
    FThumbnail->setGeometry(paneX, top, paneWidth, h);
    const int splitterX = rtl ? paneX - qvxSplitterWidth : paneX + paneWidth;
    FSplitter->setGeometry(splitterX, top, qvxSplitterWidth, h);
    const int used = left ? paneWidth + qvxSplitterWidth : 0;
    FWorkspace->setGeometry(rtl ? area.left() : area.left() + used, top, std::max(area.width() - used, 0), h);
}
