/*
 * Builds a small frameless about dialog entirely in code and opens the links shown in it. The
 * constructor puts labels, a rule and one button on a framed panel and lays them out in a grid;
 * three of the labels are links, each carrying a tag that says how to open it. The dialog filters
 * the events of those labels and passes a left click on one to OpenLink, which hands the address
 * to the UI service. The logo is painted by a free function that other boxes can call as well.
 */
#include "editors/qvxAbout.h"

#include "UIService.h"
#include "qvxRes.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Which way a link label opens; kept on the label as the platform kept its tag.
const char *const TagProperty = "qvxTag";

// The alignment passed in is only the horizontal half; vertical centring is added to it here. The
// label belongs to AParent, which frees it.
QLabel *NewLabel(QWidget *AParent, const char *AName, const QString &AText, Qt::Alignment AAlign = Qt::AlignLeft)
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    label->setAlignment(AAlign | Qt::AlignVCenter);
    return label;
}

} // namespace

// A Size of 0 makes a null image, and the pixmap returned is then null too.
QPixmap qvxAboutLogo(int Size)
{
    // Drawn from its outline at the size asked for, so it is sharp in both boxes.
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the logo is painted over
    // it.
    image.fill(Qt::transparent);
    QSvgRenderer logo(QStringLiteral(":/images/Logo.svg"));
    QPainter painter(&image);
    logo.render(&painter, QRectF(0, 0, Size, Size));
    // Painting has to end before the image is converted, while image is no longer in use by the
    // painter.
    painter.end();
    return QPixmap::fromImage(image);
}

TqvxAboutForm::TqvxAboutForm(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("qvxAboutForm"));
    setWindowTitle(GlobalResources().ResourceByNumber(2600));
    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel2"));
    bevel->setFrameShape(QFrame::Box);

    auto *image = NewLabel(bevel, "Image1", QString());
    image->setFixedSize(62, 62);
    image->setPixmap(qvxAboutLogo(62));
    Label1 = NewLabel(bevel, "Label1", QStringLiteral("Quorvi"), Qt::AlignRight);
    QFont big = Label1->font();
    // Twice the default size of the label, so 9 points become 18.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = NewLabel(bevel, "Label2", QStringLiteral("Version 5.4.6"), Qt::AlignRight);
    // The year comes from the computer's clock when the box is created and is appended directly to
    // the resource text.
    Label3 = NewLabel(bevel, "Label3", GlobalResources().Get(QStringLiteral("dsAboutNotice")) + QDate::currentDate().toString(QStringLiteral("yyyy")),
                      Qt::AlignHCenter);
    Label3->setWordWrap(true);
    auto *shape = new QFrame(bevel);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setFrameShape(QFrame::HLine);
    shape->setFixedWidth(229);
    auto *label4 = NewLabel(bevel, "Label4", GlobalResources().ResourceByNumber(2601), Qt::AlignHCenter);
    Label5 = NewLabel(bevel, "Label5", QStringLiteral("https://www.quorvi.example"), Qt::AlignHCenter);
    Label5->setProperty(TagProperty, 1);
    auto *label6 = NewLabel(bevel, "Label6", GlobalResources().ResourceByNumber(2602));
    Label7 = NewLabel(bevel, "Label7", QStringLiteral("sales@quorvi.example"));
    Label7->setProperty(TagProperty, 2);
    auto *label8 = NewLabel(bevel, "Label8", GlobalResources().ResourceByNumber(2603));
    Label9 = NewLabel(bevel, "Label9", QStringLiteral("support@quorvi.example"));
    Label9->setProperty(TagProperty, 2);
    auto *label10 = NewLabel(bevel, "Label10", QStringLiteral("?"), Qt::AlignHCenter);
    // The links are plain text labels, which give no signal when clicked; the event filter
    // installed here is what makes them work. A new link needs both a tag and a place in this
    // list.
    for (QLabel *link : {Label5, Label7, Label9}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        link->setStyleSheet(QStringLiteral("color: blue"));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    Button1 = new QPushButton(GlobalResources().ResourceByNumber(1), bevel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // The window has no title bar to close it by; this button accepts the dialog, and Escape
    // rejects it as in any QDialog.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(bevel);
    // The logo spans two rows, so the name and the version stand one above the other beside it.
    grid->addWidget(image, 0, 0, 2, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Label3, 2, 0, 1, 2);
    grid->addWidget(shape, 3, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(label4, 4, 0, 1, 2);
    grid->addWidget(Label5, 5, 0, 1, 2);
    grid->addWidget(label6, 6, 0);
    grid->addWidget(Label7, 6, 1);
    grid->addWidget(label8, 7, 0);
    grid->addWidget(Label9, 7, 1);
    grid->addWidget(label10, 8, 0, 1, 2);
    grid->addWidget(Button1, 9, 0, 1, 2, Qt::AlignHCenter);
    auto *main = new QVBoxLayout(this);
    // Without margins the box frame of the bevel runs along the very edge of the window and serves
    // as its border.
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(bevel);
    setFixedSize(261, 265);
}

// Static, so it needs no open box. A tag other than 1 or 2 opens nothing.
void TqvxAboutForm::OpenLink(const QString &Text, int Tag)
{
    if (Tag == 1)
        UIService().ShellOpen(Text);
    else if (Tag == 2)
        UIService().ShellOpen(QStringLiteral("mailto:") + Text);
}

bool TqvxAboutForm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The type is tested first because the cast to QMouseEvent is valid only for a mouse event.
    // Returning true ends the handling of the release; everything else, including a click with
    // another button, goes on to QDialog.
    if (Event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton)
        if (auto *label = qobject_cast<QLabel *>(Watched); label && label->property(TagProperty).isValid()) {
            OpenLink(label->text(), label->property(TagProperty).toInt());
            return true;
        }
    return QDialog::eventFilter(Watched, Event);
}
