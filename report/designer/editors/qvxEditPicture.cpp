/*
 * Edits one picture on a private copy held in FPicture. Execute copies the caller's picture in,
 * runs the form modally and copies the result back only after OK. Loading, pasting and clearing
 * change FPicture and then call UpdateImage, which redraws the label and the size text; copying
 * just reads it. DrawnGraphic, which renders a graphic into an image for the clipboard, also
 * serves the report options dialog.
 */
#include "editors/qvxEditPicture.h"

#include "Exceptions.h"
#include "Graphics_picture.h"
#include "UIService.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Res(const char *Key) { return qvxResourceText(QLatin1String(Key)); }

// The dialog's client: the tool bar, the image control filling the rest, the status bar.
constexpr int ClientWidth = 336;
constexpr int ClientHeight = 307;

} // namespace

// Needs a graphic with a positive width and height: a QImage of size 0 is null and cannot be
// painted on. The callers test for an empty graphic first.
QImage DrawnGraphic(const TGraphic &Graphic)
{
    QImage image(Graphic.Width(), Graphic.Height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so parts the graphic does not cover would show
    // garbage without this fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Graphic.Draw(painter, image.rect());
    // Ended by hand, because the return may move the image out while the painter is still alive.
    painter.end();
    return image;
}

TqvxPictureEditorForm::TqvxPictureEditorForm(QWidget *Parent) : TqvxEditForm(Parent), FPicture(std::make_unique<TPicture>())
{
    setObjectName(QStringLiteral("TqvxPictureEditorForm"));
    setWindowTitle(Res("4000"));

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    const auto button = [this](const char *Name, int ImageIndex, const char *HintKey) {
        auto *b = new QToolButton(ToolBar);
        b->setObjectName(QLatin1String(Name));
        const QImage image = GlobalResources().MainButtonImages().Image(ImageIndex);
        if (!image.isNull())
            b->setIcon(QIcon(QPixmap::fromImage(image)));
        b->setToolTip(Res(HintKey));
        ToolBar->addWidget(b);
        return b;
    };
    LoadB = button("LoadB", 1, "4001");
    CopyB = button("CopyB", 6, "4002");
    PasteB = button("PasteB", 7, "4003");
    ClearB = button("ClearB", 82, "4004");
    ToolBar->addSeparator();
    CancelB = button("CancelB", 55, "2");
    OkB = button("OkB", 56, "1");

    Box = new QScrollArea(this);
    Box->setObjectName(QStringLiteral("Box"));
    Box->setFrameShape(QFrame::NoFrame);
    Box->setAlignment(Qt::AlignCenter);
    Image = new QLabel;
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Box->setWidget(Image);
    // Lets the label fill the viewport, so a pixmap smaller than the area is centred by the
    // label's own alignment.
    Box->setWidgetResizable(true);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    SizeL = new QLabel(StatusBar);
    SizeL->setObjectName(QStringLiteral("SizeL"));
    StatusBar->addWidget(SizeL);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(ToolBar);
    main->addWidget(Box, 1);
    main->addWidget(StatusBar);

    connect(LoadB, &QToolButton::clicked, this, [this] { LoadClick(); });
    connect(CopyB, &QToolButton::clicked, this, [this] { CopyClick(); });
    connect(PasteB, &QToolButton::clicked, this, [this] { PasteClick(); });
    connect(ClearB, &QToolButton::clicked, this, [this] { ClearClick(); });
    connect(OkB, &QToolButton::clicked, this, &QDialog::accept);
    connect(CancelB, &QToolButton::clicked, this, &QDialog::reject);
    // A dialog border: the client keeps its size.
    setFixedSize(ClientWidth, ClientHeight);
    UpdateImage();
}

QSize TqvxPictureEditorForm::ImageArea() const
{
    // Laid out before it is first shown, so that a picture given at once is measured against
    // the control it will be shown in.
    if (layout())
        layout()->activate();
    // The viewport as it would be without scroll bars, so the result does not depend on what is
    // shown at the moment.
    return Box->maximumViewportSize();
}

// Defined here because the header only forward declares TPicture, and unique_ptr needs the
// complete type to delete it.
TqvxPictureEditorForm::~TqvxPictureEditorForm() = default;

void TqvxPictureEditorForm::UpdateImage()
{
    const TGraphic *graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) {
        SizeL->setText(Res("piEmpty"));
        Image->setPixmap(QPixmap());
        return;
    }
    const int width = graphic->Width(), height = graphic->Height();
    // The text gives the picture's own size, also when it is drawn smaller below.
    SizeL->setText(QStringLiteral("%1 x %2").arg(width).arg(height));
    // Stretched exactly when the picture is wider or taller than the image control; one that
    // fits is shown at its own size, centred.
    QRect target(0, 0, width, height);
    const QSize area = ImageArea();
    // In an area of 300 by 200, a picture of 600 by 200 is drawn at 300 by 100.
    if (width > area.width() || height > area.height())
        target.setSize(QSize(width, height).scaled(area, Qt::KeepAspectRatio));
    // Scaling can round a side down to 0: 1000 by 1 in an area of 300 by 200 gives 300 by 0. The
    // pixmap keeps at least one pixel each way, since a painter cannot open a null one.
    QPixmap pixmap(target.size().expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    graphic->Draw(painter, target);
    painter.end();
    Image->setPixmap(pixmap);
}

void TqvxPictureEditorForm::LoadClick()
{
    TFileDialogRequest request;
    // Pairs of description and pattern list, separated by bars: the picture formats first, then
    // all files.
    request.Filter = Res("ftPictures") + QStringLiteral(" (*.bmp *.jpg *.png *.ico *.wmf *.emf)|*.bmp;*.jpg;*.png;*.ico;*.wmf;*.emf|") +
                     Res("ftAllFiles") + QStringLiteral("|*.*");
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    // An unreadable file is the user's to hear about; the dialog stays open with the old picture.
    try {
        // Read into a local picture first, so an exception from LoadFromFile comes before FPicture
        // is touched.
        TPicture loaded;
        loaded.LoadFromFile(request.FileName);
        FPicture->Assign(&loaded);
    } catch (const Exception &e) {
        UIService().MessageDlg(e.Message(), mtError, MsgDlgButton(mbOK));
    }
    UpdateImage();
}

void TqvxPictureEditorForm::CopyClick()
{
    const TGraphic *graphic = FPicture->Graphic();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!graphic || graphic->Empty() || !clipboard)
        return;
    // Rendered anew at full size; the label's pixmap may be a shrunk version.
    clipboard->setImage(DrawnGraphic(*graphic));
}

void TqvxPictureEditorForm::PasteClick()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasImage()) {
        UIService().MessageDlg(Res("erInvalidImg"), mtError, MsgDlgButton(mbOK));
        return;
    }
    // The clipboard image is wrapped in a bitmap graphic, so what was pasted is held as a TBitmap
    // whatever its source format.
    TBitmap bitmap;
    bitmap.SetImage(qvariant_cast<QImage>(data->imageData()));
    FPicture->Assign(&bitmap);
    UpdateImage();
}

void TqvxPictureEditorForm::ClearClick()
{
    FPicture->Assign(nullptr);
    UpdateImage();
}

bool TqvxPictureEditorForm::Execute(TPicture *Picture, TqvxCustomDesigner *Designer)
{
    if (!Picture)
        return false;
    TqvxPictureEditorForm form(OwnerOf(Designer));
    form.Picture()->Assign(Picture);
    // The constructor drew the form before the caller's picture was in, so it has to be drawn
    // again.
    form.UpdateImage();
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    // Reached only on OK; after Cancel the caller's picture has not been touched.
    Picture->Assign(form.Picture());
    return true;
}
