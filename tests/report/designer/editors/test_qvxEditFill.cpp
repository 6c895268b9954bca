// The fill editor's sample and the pictures of the frame and style editors' buttons, read from
// the dialogs as they are drawn on the screen.
#include "qvxClass_frames.h"
#include "qvxRes.h"
#include "editors/qvxEditFill.h"
#include "editors/qvxEditFrame.h"
#include "editors/qvxEditStyle.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The share of the sample's inner pixels (inside its one-pixel outline) that are not white.
double InkShare(const QImage &Image, const QRect &Box)
{
    const QRect inner = Box.adjusted(2, 2, -2, -2);
    int ink = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255))
                ++ink;
    return double(ink) / double(inner.width() * inner.height());
}

// Whether two icons show the same picture at the button size.
bool SamePicture(const QIcon &A, const QImage &B)
{
    return !A.isNull() && A.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
                              B.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(FillEditorSample, EveryGradientStyleShowsInkInTheDialog)
{
    const TqvxGradientStyle styles[] = {gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter};
    for (TqvxGradientStyle style : styles) {
        SCOPED_TRACE(int(style));
        TqvxFillEditorForm form;
        TqvxGradientFill start;
        start.SetStartColor(0x0000FF);
        start.SetEndColor(0xFF0000);
        form.SetFill(&start);
        form.GradientStyleCB->setCurrentIndex(int(style));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The whole dialog, as the screen shows it: the sample lies well below its top.
        const QImage shot = form.grab().toImage();
        const QRect box(form.PaintBox1->mapTo(&form, QPoint(0, 0)), form.PaintBox1->size());
        ASSERT_GT(box.top(), box.height()) << "the sample sits below the pages";
        EXPECT_GT(InkShare(shot, box), 0.9);
        // Drawn on its own it shows the same.
        const QImage own = form.PaintBox1->grab().toImage();
        EXPECT_GT(InkShare(own, own.rect()), 0.9);
        form.hide();
    }
}

TEST(FrameAndStyleEditors, TheButtonsShowTheirPictures)
{
    const TqvxImageList &images = GlobalResources().MainButtonImages();
    TqvxFrameEditorForm frame;
    const std::pair<QToolButton *, int> sides[] = {{frame.FrameTopB, 32},  {frame.FrameBottomB, 33}, {frame.FrameLeftB, 34},
                                                   {frame.FrameRightB, 35}, {frame.FrameAllB, 36},    {frame.FrameNoB, 37}};
    for (const auto &[button, image] : sides) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(images.Image(image).isNull());
        EXPECT_TRUE(SamePicture(button->icon(), images.Image(image)));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
    TqvxStyleEditorForm style(nullptr, nullptr);
    const std::pair<QAction *, int> tools[] = {{style.AddB, 89},  {style.DeleteB, 88}, {style.EditB, 68},
                                               {style.LoadB, 1},  {style.SaveB, 2},    {style.CancelB, 55},
                                               {style.OkB, 56}};
    for (const auto &[action, image] : tools) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(SamePicture(action->icon(), images.Image(image)));
    }
}
