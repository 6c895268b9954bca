/*
 * Builds a small fixed-size dialog entirely in code, with child labels placed by pixel coordinates
 * and owned by the dialog as their Qt parent. The layout is set once in the constructor, while the
 * language is applied on every show event. A click on the link label runs a stored callback, which
 * leads to Label6Click and hands the web address to the UI service.
 */
#include "DesignerAbout.h"

#include "QtGuard.h"
#include "UIService.h"
#include "Util.h"
#include "editors/qvxAbout.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QMouseEvent>
#include <QShowEvent>

#include <functional>

namespace {

QLabel *AddLabel(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QFont AboutFont(const char *family, int pixelHeight, bool bold)
{
    QFont font(QString::fromUtf8(family));
    // A size in pixels, not points, keeps the text in step with the pixel geometry of the labels
    // on any screen resolution.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// A label that runs a handler when clicked.
class TLinkLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Calling an empty std::function throws, so a label without a handler stays a plain label.
        if (OnClick)
            GuardedCall("TfrmDesignerAbout::Label6Click", OnClick);
    }
};

} // namespace

TfrmDesignerAbout::TfrmDesignerAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDesignerAbout"));
    setWindowTitle(QString::fromUtf8("关于青梧云报表设计器"));
    setFixedSize(340, 200);
    setFont(AboutFont("Tahoma", 11, false));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(8, 8, 80, 80);
    // The pixmap is stretched to the label's 80 by 80 area, whatever size it arrives in.
    picture->setScaledContents(true);
    picture->setPixmap(qvxAboutLogo(80));

    QLabel *brand = AddLabel(this, "Label1", QString::fromUtf8("青梧云报表"), QRect(100, 10, 230, 28));
    brand->setFont(AboutFont("华文新魏", 21, true));
    QPalette hot = brand->palette();
    hot.setColor(QPalette::WindowText, QColor(0x00, 0x66, 0xCC));
    brand->setPalette(hot);

    // The title twice: the frame-coloured copy one pixel right and below gives the shadow.
    const QString title = QString::fromUtf8("模板设计器");
    // Siblings paint in creation order, so the shadow must be created before the title or it would
    // cover it.
    QLabel *shadow = AddLabel(this, "Label2", title, QRect(101, 41, 230, 28));
    shadow->setFont(AboutFont("微软雅黑", 21, true));
    QPalette frame = shadow->palette();
    frame.setColor(QPalette::WindowText, palette().color(QPalette::Mid));
    shadow->setPalette(frame);
    QLabel *titleLabel = AddLabel(this, "Label3", title, QRect(100, 40, 230, 28));
    titleLabel->setFont(AboutFont("微软雅黑", 21, true));

    AddLabel(this, "Label4", QStringLiteral("Ver: 1.2"), QRect(100, 74, 230, 16));
    AddLabel(this, "Label5", QString::fromUtf8("青梧云工作室  Quorvi Works"), QRect(16, 112, 310, 16));
    AddLabel(this, "Label7", QStringLiteral("service@quorvi.com"), QRect(16, 132, 310, 16));

    auto *link = new TLinkLabel(WebSite(), this);
    link->setObjectName(QStringLiteral("Label6"));
    link->setGeometry(16, 156, 310, 16);
    link->setCursor(Qt::PointingHandCursor);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    link->OnClick = [this] { Label6Click(); };
    // The dialog owns the label as its parent; this pointer only gives access to it and must not
    // be deleted.
    FLabel6 = link;

    // There may be no screen at all, and then the position is left to the system. The size is
    // already fixed here, so the centre of rect() is (169, 99); on an available area of 1920 by
    // 1040 at the origin, centred on (959, 519), the dialog moves to (790, 420).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TfrmDesignerAbout::WebSite()
{
    return QStringLiteral("https://www.quorvi.com");
}

void TfrmDesignerAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmDesignerAbout::FormShow()
{
    TLanguage::SetLanguage(TReg::GetLanguage(), this, false);
}

void TfrmDesignerAbout::Label6Click()
{
    UIService().ShellOpen(WebSite());
}
