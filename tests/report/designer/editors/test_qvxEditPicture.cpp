// The picture editor on a picture object's double-click: a picture loaded from a file comes back
// on OK, Cancel leaves the object's picture alone, and what cannot be a picture is refused with
// a message while the dialog stays open.
#include "editors/test_qvxEditDialogs_fixture.h"

#include "Graphics_picture.h"
#include "qvxClass_picture.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "editors/qvxEditPicture.h"
#include "qvxPictureCache.h"
#include "RenderHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QPainter>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <vector>

using qvxtest::ScriptedDialogs;

namespace {

QString SavedImage(const QTemporaryDir &Dir, const char *Name, int Width, int Height)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = Dir.filePath(QLatin1String(Name));
    EXPECT_TRUE(image.save(path));
    return path;
}

// Whether Shot shows Picture's opaque pixels somewhere, all but one in two hundred of them as
// they are (a few edge pixels of a shape may blend another way on another device).
bool ShowsPicture(const QImage &Shot, const QImage &Picture)
{
    const QImage shot = Shot.convertToFormat(QImage::Format_RGB32);
    const QImage picture = Picture.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> opaque;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255)
                opaque.emplace_back(x, y);
    const size_t allowed = opaque.size() / 200;
    const auto near = [](QRgb A, QRgb B) {
        return std::abs(qRed(A) - qRed(B)) <= 24 && std::abs(qGreen(A) - qGreen(B)) <= 24 && std::abs(qBlue(A) - qBlue(B)) <= 24;
    };
    for (int dy = 0; dy + picture.height() <= shot.height(); ++dy)
        for (int dx = 0; dx + picture.width() <= shot.width(); ++dx) {
            size_t missed = 0;
            for (const QPoint &p : opaque)
                if (!near(shot.pixel(dx + p.x(), dy + p.y()), picture.pixel(p)) && ++missed > allowed)
                    break;
            if (!opaque.empty() && missed <= allowed)
                return true;
        }
    return false;
}

} // namespace

TEST_F(EditDialogsTest, ThePictureEditorLoadsAFileAndOkHandsItToThePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = SavedImage(dir, "big.png", 1000, 800);
    const QString icon = SavedImage(dir, "small.bmp", 16, 16);
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    struct Case
    {
        const char *Name;
        QString File;
        bool Ok;
        int Width; // of the object's picture afterwards; 0 for none
        QString Status;
        bool Shrunk;
    };
    const QString empty = GlobalResources().Get(QStringLiteral("piEmpty"));
    const Case cases[] = {
        {"a large picture shows its size and is shrunk into the view", big, true, 1000, QStringLiteral("1000 x 800"), true},
        {"a small one shows at its own size", icon, true, 16, QStringLiteral("16 x 16"), false},
        {"cancel", big, false, 0, QStringLiteral("1000 x 800"), true},
        {"a file that is no picture", broken, true, 0, empty, false},
    };
    auto *view = Add<TqvxPictureView>(Page, QStringLiteral("Picture1"), 10, 10, 50, 50);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        view = static_cast<TqvxPictureView *>(Report->FindObject(QStringLiteral("Picture1")));
        TPicture none;
        view->SetPicture(&none);
        ScriptedDialogs dialogs;
        Answer<TqvxPictureEditorForm>(dialogs, [&](TqvxPictureEditorForm &F) {
            EXPECT_EQ(F.windowTitle(), GlobalResources().Get(QStringLiteral("4000")));
            EXPECT_EQ(F.SizeL->text(), empty);
            F.LoadB->click();
            EXPECT_EQ(F.SizeL->text(), c.Status);
            const QPixmap shown = F.Image->pixmap();
            if (c.Width > 0 || !c.Ok) {
                EXPECT_EQ(shown.width() < 1000 && shown.width() > 16, c.Shrunk) << shown.width();
                if (!c.Shrunk) {
                    EXPECT_EQ(shown.size(), QSize(16, 16));
                }
            }
            return c.Ok ? PressOk(F, F.OkB) : int(QDialog::Rejected);
        });
        dialogs.OpenFiles({c.File});
        if (c.File == broken)
            dialogs.Message(mrOk);
        const int before = UndoCount();
        Select({view});
        Designer->EditFirstSelected();
        view = static_cast<TqvxPictureView *>(Report->FindObject(QStringLiteral("Picture1")));
        EXPECT_EQ(view->Picture()->Width(), c.Width);
        // OK with the picture still empty is still the author's OK: an undo point either way.
        EXPECT_EQ(UndoCount(), before + (c.Ok ? 1 : 0));
        const TFileDialogRequest &request = dialogs.Calls()[1].FileDialog;
        EXPECT_TRUE(request.Filter.contains(QStringLiteral("|*.bmp;*.jpg;*.png;*.ico;*.wmf;*.emf|")));
    }
}

TEST_F(EditDialogsTest, ThePictureEditorPastesOnlyPicturesAndClears)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    TPicture picture;
    TqvxPictureEditorForm form;

    clipboard->setText(QStringLiteral("plain text"));
    {
        ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        form.PasteB->click();
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Text, GlobalResources().Get(QStringLiteral("erInvalidImg")));
    }
    EXPECT_EQ(form.Picture()->Graphic(), nullptr);

    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    clipboard->setImage(image);
    form.PasteB->click();
    EXPECT_EQ(form.SizeL->text(), QStringLiteral("30 x 20"));
    EXPECT_EQ(form.Picture()->Width(), 30);

    clipboard->clear();
    form.CopyB->click();
    EXPECT_EQ(clipboard->image().size(), QSize(30, 20));

    form.ClearB->click();
    EXPECT_EQ(form.SizeL->text(), GlobalResources().Get(QStringLiteral("piEmpty")));
    EXPECT_EQ(form.Picture()->Width(), 0);
}

// The client is 336 x 307 and the image control fills what the tool bar and the status bar
// leave of it. A picture is stretched (its proportions kept) exactly when it is wider or taller
// than the image control: one that fits shows at its own size, even wider than 320 pixels.
TEST_F(EditDialogsTest, PictureEditorStretchesOnlyWhatDoesNotFit)
{
    TqvxPictureEditorForm form;
    EXPECT_EQ(form.size(), QSize(336, 307));
    const QSize area = form.ImageArea();
    EXPECT_EQ(area.width(), 336);
    EXPECT_GT(area.height(), 200);
    EXPECT_LT(area.height(), 307);
    const struct
    {
        QSize Picture;
        QSize Shown;
    } cases[] = {
        {QSize(330, 100), QSize(330, 100)},
        {area, area},
        {QSize(area.width() + 1, 100), QSize(area.width(), 100 * area.width() / (area.width() + 1))},
        {QSize(100, area.height() + 100), QSize(100 * area.height() / (area.height() + 100), area.height())},
        {QSize(16, 16), QSize(16, 16)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.Picture.width()).arg(c.Picture.height()).toStdString());
        QImage image(c.Picture, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        TBitmap bitmap;
        bitmap.SetImage(image);
        form.Picture()->Assign(&bitmap);
        form.UpdateImage();
        const QSize shown = form.Image->pixmap().size();
        EXPECT_LE(std::abs(shown.width() - c.Shown.width()), 1) << shown.width();
        EXPECT_LE(std::abs(shown.height() - c.Shown.height()), 1) << shown.height();
    }
}

TEST_F(EditDialogsTest, ThePictureRowsButtonOpensThePictureEditor)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = SavedImage(dir, "logo.png", 40, 30);
    auto *view = Add<TqvxPictureView>(Page, QStringLiteral("Picture1"), 10, 10, 50, 50);
    Open();
    const int cached = Designer->PictureCache()->Count();
    std::unique_ptr<TqvxPropertyList> rows = BuildSelectionPropertyList({view}, Designer.get());
    TqvxPropertyItem *row = rows->Find(QStringLiteral("Picture"));
    ASSERT_NE(row, nullptr);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ScriptedDialogs dialogs;
        Answer<TqvxPictureEditorForm>(dialogs, [ok](TqvxPictureEditorForm &F) {
            F.LoadB->click();
            return ok ? PressOk(F, F.OkB) : int(QDialog::Rejected);
        });
        dialogs.OpenFiles({file});
        EXPECT_EQ(row->Editor->Edit(), ok);
        EXPECT_EQ(view->Picture()->Width(), ok ? 40 : 0);
    }
    EXPECT_GT(Designer->PictureCache()->Count(), cached) << "the picture object's picture is cached";
}

// A file of no bytes is bad data, as a PNG cut short is: the picture error reaches the user in
// the same words and the picture being edited stays as it was, whatever the extension.
TEST_F(EditDialogsTest, ThePictureEditorRefusesAnEmptyPictureFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = SavedImage(dir, "good.png", 30, 20);
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray png = source.readAll();
    const auto written = [&](const char *Name, const QByteArray &Bytes) {
        const QString path = dir.filePath(QLatin1String(Name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
        return path;
    };
    const QString truncated = written("truncated.png", png.left(png.size() / 2));

    TqvxPictureEditorForm form;
    const auto load = [&](const QString &File, bool Refused) {
        ScriptedDialogs dialogs;
        dialogs.OpenFiles({File});
        if (Refused)
            dialogs.Message(mrOk);
        form.LoadB->click();
        EXPECT_EQ(dialogs.Calls().size(), Refused ? 2u : 1u);
        return dialogs.Calls().size() == 2 ? dialogs.Calls()[1].Message.Text : QString();
    };
    load(good, false);
    ASSERT_EQ(form.SizeL->text(), QStringLiteral("30 x 20"));
    const QString pngError = load(truncated, true);
    EXPECT_FALSE(pngError.isEmpty());
    EXPECT_EQ(form.SizeL->text(), QStringLiteral("30 x 20"));

    const struct
    {
        const char *Name;
        const char *Class;
    } cases[] = {{"empty.png", "TPngImage"}, {"empty.bmp", "TBitmap"}, {"empty.jpg", "TJPEGImage"},
                 {"empty.ico", "TIcon"},     {"empty.wmf", "TMetafile"}, {"empty.emf", "TMetafile"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString message = load(written(c.Name, QByteArray()), true);
        // The truncated PNG's words, for this file's class.
        EXPECT_EQ(message, QString(pngError).replace(QStringLiteral("TPngImage"), QLatin1String(c.Class)));
        EXPECT_EQ(form.SizeL->text(), QStringLiteral("30 x 20"));
        EXPECT_EQ(form.Picture()->Width(), 30);
    }
    // A graphic read from a stream of no bytes is still an empty graphic (a stored empty picture).
    TPngImage empty;
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    EXPECT_NO_THROW(empty.LoadFromStream(none));
    EXPECT_TRUE(empty.Empty());
}

// A metafile loaded in the picture editor keeps its size through OK and draws on the design
// surface as it draws itself, without a save and reopen in between.
TEST_F(EditDialogsTest, AMetafileThroughPictureEditorDrawsOnTheSurface)
{
    const char *names[] = {"wmf-shapes.wmf", "emf-shapes.emf"};
    TqvxPictureView *views[] = {Add<TqvxPictureView>(Page, QStringLiteral("Picture1"), 20, 20, 200, 150),
                                Add<TqvxPictureView>(Page, QStringLiteral("Picture2"), 260, 20, 200, 150)};
    Open();
    Designer->SetShowGrid(false);
    Designer->show();
    Designer->showNormal();
    Designer->resize(1100, 800);
    QApplication::processEvents();
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        const QString file = qvxtest::TestDataPath(QStringLiteral("metafile/") + QLatin1String(names[i]));
        TMetafile metafile;
        metafile.LoadFromFile(file);
        ASSERT_EQ(metafile.Width(), 200);
        ASSERT_EQ(metafile.Height(), 150);
        // The picture as it draws itself, with nothing behind it.
        pictures[i] = QImage(200, 150, QImage::Format_ARGB32_Premultiplied);
        pictures[i].fill(Qt::transparent);
        {
            QPainter painter(&pictures[i]);
            metafile.Draw(painter, QRect(0, 0, 200, 150));
        }
        ScriptedDialogs dialogs;
        Answer<TqvxPictureEditorForm>(dialogs, [&](TqvxPictureEditorForm &F) {
            F.LoadB->click();
            EXPECT_EQ(F.SizeL->text(), QStringLiteral("200 x 150"));
            return PressOk(F, F.OkB);
        });
        dialogs.OpenFiles({file});
        const QString viewName = QStringLiteral("Picture%1").arg(i + 1);
        Select({static_cast<TqvxComponent *>(Report->FindObject(viewName))});
        Designer->EditFirstSelected();
        views[i] = static_cast<TqvxPictureView *>(Report->FindObject(viewName));
        ASSERT_NE(views[i], nullptr);
        EXPECT_EQ(views[i]->Picture()->Width(), 200);
        EXPECT_EQ(views[i]->Picture()->Height(), 150);
    }
    Select({});
    QApplication::processEvents();
    const QImage surface = Designer->Workspace()->grab().toImage();
    // The surface marks an object's corners over it: the picture is looked for within them.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(ShowsPicture(surface, pictures[i].copy(8, 8, 184, 134))) << names[i];
}
