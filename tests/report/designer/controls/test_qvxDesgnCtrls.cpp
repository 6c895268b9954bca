// The rulers, the scroll box that hands keys to the surface, the pop-up form's reopen guard and
// the colour and line selectors, driven with events and read back from their pixels.
#include "ColorIdents.h"
#include "ScriptedDialogs.h"
#include "controls/qvxCtrls_color.h"
#include "controls/qvxDesgnCtrls_frame.h"
#include "controls/qvxDesgnCtrls_ruler.h"
#include "controls/qvxDesgnCtrls_scrollbox.h"
#include "controls/qvxDesgnCtrls_selectors.h"
#include "controls/qvxPopupForm.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool IsBlack(QRgb P) { return qRed(P) < 80 && qGreen(P) < 80 && qBlue(P) < 80; }
// Smoothed text is grey at its edges.
bool IsInk(QRgb P) { return qGray(P) < 160; }

// Black pixels of one column (horizontal ruler) or one row (vertical ruler) across the ruler.
int BlackAcross(const QImage &Image, int At, bool Vertical)
{
    int n = 0;
    const int across = Vertical ? Image.width() : Image.height();
    for (int i = 0; i < across; ++i)
        n += IsBlack(Vertical ? Image.pixel(i, At) : Image.pixel(At, i));
    return n;
}

QImage Grab(QWidget &W) { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Ticks by unit and zoom: the length of the tick at a number of steps from the page's edge
// (0: none drawn). Centimetres at zoom 1 leave out the millimetres, which appear at zoom 2;
// inches show tenths at zoom 1; pixels show only tens of groups.
TEST(Ruler, TicksByUnitAndScale)
{
    struct Case
    {
        const char *Name;
        TqvxRulerUnits Units;
        Extended Scale;
        bool Vertical;
        int Steps;
        int Length;
    };
    const Case cases[] = {
        {"cm 1: millimetre", ruCM, 1, false, 1, 0},     {"cm 1: half centimetre", ruCM, 1, false, 5, 4},
        {"cm 2: millimetre", ruCM, 2, false, 1, 2},     {"cm 2: half centimetre", ruCM, 2, false, 15, 4},
        {"inch 1: tenth", ruInches, 1, false, 3, 2},    {"inch 1: half inch", ruInches, 1, false, 5, 4},
        {"inch 2: tenth", ruInches, 2, false, 1, 2},    {"pixels 1: a pixel", ruPixels, 1, false, 7, 0},
        {"pixels 1: fifty", ruPixels, 1, false, 50, 4}, {"cm 2 vertical: millimetre", ruCM, 2, true, 3, 2},
        {"inch 1 vertical: half inch", ruInches, 1, true, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxRuler ruler(c.Vertical);
        ruler.resize(c.Vertical ? QSize(21, 400) : QSize(400, 21));
        ruler.SetOffset(10);
        ruler.SetUnits(c.Units);
        ruler.SetScale(c.Scale);
        const QImage image = Grab(ruler);
        const int at = 10 + int(std::nearbyint(c.Steps * ruler.TickStep()));
        EXPECT_EQ(BlackAcross(image, at, c.Vertical), c.Length);
    }
}

// Numbers stand centred on their ticks; the marker is a 13-pixel line at its position; nothing
// is drawn before the page's start.
TEST(Ruler, LabelsMarkerAndOffset)
{
    TqvxRuler ruler(false);
    ruler.resize(500, 21);
    ruler.SetOffset(30);
    ruler.SetUnits(ruPixels);
    ruler.SetPosition(250);
    QImage image = Grab(ruler);
    // The label "100" has ink on both sides of its tick.
    int left = 0, right = 0;
    for (int x = 130 - 12; x < 130; ++x)
        for (int y = 0; y < image.height(); ++y)
            left += IsInk(image.pixel(x, y));
    for (int x = 131; x <= 130 + 12; ++x)
        for (int y = 0; y < image.height(); ++y)
            right += IsInk(image.pixel(x, y));
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(BlackAcross(image, 280, false), 13);
    for (int x = 0; x < 30 - 8; ++x)
        EXPECT_EQ(BlackAcross(image, x, false), 0) << x;
    // The window-coloured strip covers the page, not the part before it.
    EXPECT_NE(image.pixel(20, 10), image.pixel(40, 10));

    // Scrolled by 100 pixels: the tick of 150 (a half group) stands 50 pixels after the start.
    ruler.SetStart(100);
    ruler.SetPosition(0);
    image = Grab(ruler);
    EXPECT_EQ(BlackAcross(image, 30 + 50, false), 4);
    EXPECT_EQ(BlackAcross(image, 30 + 49, false), 0);
}

// A press on the ruler starts a drag that it follows by itself: every move asks the target,
// the release drops where the last answer accepted, and the end is told either way.
TEST(Ruler, DragAsksTheTargetAndDrops)
{
    TqvxRuler ruler(false);
    ruler.resize(300, 21);
    QStringList log;
    ruler.OnDragOver = [&](TqvxRuler *, const QPoint &Global) {
        log << QStringLiteral("over %1").arg(ruler.mapFromGlobal(Global).y());
        return ruler.mapFromGlobal(Global).y() > 40;
    };
    ruler.OnDragDrop = [&](TqvxRuler *, const QPoint &Global) { log << QStringLiteral("drop %1").arg(ruler.mapFromGlobal(Global).y()); };
    ruler.OnEndDrag = [&](TqvxRuler *) { log << QStringLiteral("end"); };
    QTest::mousePress(&ruler, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 60), ruler.mapToGlobal(QPointF(50, 60)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&ruler, &move);
    QTest::mouseRelease(&ruler, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
    EXPECT_EQ(log, QStringList({"over 60", "over 60", "drop 60", "end"}));
    log.clear();
    QTest::mousePress(&ruler, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseRelease(&ruler, Qt::LeftButton, Qt::NoModifier, QPoint(50, 12));
    EXPECT_EQ(log, QStringList({"over 12", "end"}));
}

// A widget that takes keys, held by the scroll box.
class KeyTaker : public QWidget
{
public:
    using QWidget::QWidget;
    QStringList Keys;

protected:
    void keyPressEvent(QKeyEvent *E) override
    {
        Keys << QKeySequence(E->key()).toString();
        E->accept();
    }
    void keyReleaseEvent(QKeyEvent *E) override
    {
        Keys << QStringLiteral("up");
        E->accept();
    }
};

// The scroll box neither moves the focus on Tab nor scrolls on arrows: the keys go to the
// controls that take them, once each.
TEST(ScrollBox, HandsTabAndArrowsToItsTakers)
{
    TqvxScrollBox box;
    auto *content = new QWidget;
    content->resize(2000, 2000);
    auto *taker = new KeyTaker(content);
    taker->setProperty(TqvxScrollBox::KeyTargetProperty, true);
    auto *other = new KeyTaker(content);
    box.setWidget(content);
    box.resize(200, 200);
    box.show();
    box.setFocus();
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Right), int(Qt::Key_Down)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);
    EXPECT_EQ(taker->Keys, QStringList({"Tab", "Right", "Down", "up"}));
    EXPECT_TRUE(other->Keys.isEmpty());
    EXPECT_EQ(box.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

class SelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TqvxColorSelector::ResetColors();
        TqvxPopupForm::ResetLastDeactivated();
        Owner.resize(40, 20);
        Owner.setProperty("qvxTag", 26);
        Owner.show();
    }
    void TearDown() override
    {
        QApplication::processEvents();
        TqvxColorSelector::ResetColors();
    }
    static void Click(QWidget *W, QPoint P)
    {
        QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, P);
        QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, P);
    }
    static QPoint Cell(int Index) { return QPoint((Index % 8) * 18 + 10, (Index / 8) * 18 + 10); }
    static QPoint Button() { return QPoint(70, 125); }

    QPushButton Owner;
};

TEST_F(SelectorTest, CellsAndTheButtonByPosition)
{
    const struct
    {
        int X, Y, Cell;
    } cases[] = {{5, 5, 0}, {22, 5, 0}, {23, 5, 1}, {150, 5, 7}, {5, 23, 8}, {140, 100, 47}, {70, 113, 48}, {2, 50, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(TqvxColorSelector::CellAt(c.X, c.Y), c.Cell) << c.X << "," << c.Y;
    const struct
    {
        int Y, Row;
    } rows[] = {{0, 0}, {4, 0}, {5, 0}, {21, 1}, {85, 5}, {104, 5}, {200, 5}};
    for (const auto &r : rows)
        EXPECT_EQ(TqvxLineSelector::RowAt(r.Y), r.Row) << r.Y;
}

// A cell gives its colour, the first one "none", with one event; the pop-up goes and the
// selector takes the opener's tag.
TEST_F(SelectorTest, ACellChoosesItsColour)
{
    const struct
    {
        int Cell;
        TColor Color;
    } cases[] = {{0, clNone}, {2, 0x000000}, {11, 0x0000FF}, {32, clBtnFace}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cell);
        auto *selector = new TqvxColorSelector(&Owner);
        EXPECT_EQ(selector->Tag, 26);
        QPointer<TqvxPopupForm> form = selector->PopupForm();
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_EQ(form->pos(), Owner.mapToGlobal(QPoint(0, Owner.height() + 2)));
        int events = 0;
        TColor chosen = 0xABCDEF;
        selector->OnColorChanged = [&](TqvxColorSelector *S) {
            ++events;
            chosen = S->Color;
        };
        Click(selector, Cell(c.Cell));
        EXPECT_EQ(events, 1);
        EXPECT_EQ(chosen, c.Color);
        QApplication::processEvents();
        EXPECT_TRUE(!form || !form->isVisible());
        TqvxPopupForm::ResetLastDeactivated();
    }
}

// "Other..." with the dialog cancelled changes nothing and raises nothing; nine new colours
// fill the eight free places and push the first out.
TEST_F(SelectorTest, OtherColoursFillTheCustomRow)
{
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Cancel(TUICallKind::ColorDialog);
        auto *selector = new TqvxColorSelector(&Owner);
        int events = 0;
        selector->OnColorChanged = [&](TqvxColorSelector *) { ++events; };
        Click(selector, Button());
        EXPECT_EQ(events, 0);
    }
    QApplication::processEvents();
    for (int i = 1; i <= 9; ++i) {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Color(TColor(0x010101 * i));
        TqvxPopupForm::ResetLastDeactivated();
        auto *selector = new TqvxColorSelector(&Owner);
        TColor chosen = 0;
        selector->OnColorChanged = [&](TqvxColorSelector *S) { chosen = S->Color; };
        Click(selector, Button());
        EXPECT_EQ(chosen, TColor(0x010101 * i));
        QApplication::processEvents();
    }
    const auto &table = TqvxColorSelector::Colors();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(table[size_t(40 + i)], TColor(0x010101 * (i + 2))) << i;
    // A colour already in the table takes no place.
    TqvxColorSelector::AddCustomColor(0x0000FF);
    EXPECT_EQ(table[47], TColor(0x090909));
}

TEST_F(SelectorTest, ARowChoosesItsLineStyle)
{
    for (int row = 0; row < 6; ++row) {
        auto *selector = new TqvxLineSelector(&Owner);
        int events = 0;
        selector->OnStyleChanged = [&](TqvxLineSelector *) { ++events; };
        Click(selector, QPoint(40, row * 16 + 12));
        EXPECT_EQ(selector->Style, row);
        EXPECT_EQ(events, 1);
        QApplication::processEvents();
        TqvxPopupForm::ResetLastDeactivated();
    }
}

// The click that closes a pop-up is the one that would open it again: within 50 ms of the
// closing the guard says so, later it does not.
TEST_F(SelectorTest, TheClosingClickDoesNotReopen)
{
    EXPECT_FALSE(TqvxPopupForm::JustClosed());
    auto *selector = new TqvxColorSelector(&Owner);
    selector->PopupForm()->close();
    EXPECT_TRUE(TqvxPopupForm::JustClosed());
    QTest::qWait(70);
    EXPECT_FALSE(TqvxPopupForm::JustClosed());
}

// A press near a side of the frame sample asks for that side to be switched: on when the frame
// lacks it, off when it has it; elsewhere nothing.
TEST(FrameSample, APressNearASideSwitchesIt)
{
    TqvxFrame frame;
    frame.SetTyp({ftLeft});
    TqvxFrameSampleControl sample;
    sample.resize(160, 100);
    sample.Frame = &frame;
    QStringList log;
    sample.OnFrameLineClicked = [&](TqvxFrameType Line, bool State) {
        log << QStringLiteral("%1 %2").arg(int(Line)).arg(State ? "on" : "off");
    };
    const QPoint presses[] = {{80, 10}, {80, 90}, {10, 50}, {150, 50}, {80, 50}, {8, 8}};
    for (const QPoint &p : presses)
        QTest::mousePress(&sample, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(log, QStringList({"2 on", "3 on", "0 off", "1 on"}));
    const QImage image = Grab(sample);
    EXPECT_TRUE(IsBlack(image.pixel(10, 50))) << "the left line is drawn";
}

TEST(LineStyleControl, AReleaseChoosesTheRow)
{
    TqvxLineStyleControl control;
    control.resize(98, 106);
    int events = 0;
    control.OnStyleChanged = [&](TqvxLineStyleControl *) { ++events; };
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(40, 5 * 16 + 12));
    EXPECT_EQ(control.Style(), fsDouble);
    EXPECT_EQ(events, 1);
    const QImage image = Grab(control);
    EXPECT_EQ(image.pixel(6, 5 * 16 + 8), control.palette().highlight().color().rgb());
}

// The colour combo box opens the selector; a cell sets its colour; the click that closes the
// selector does not open it again.
TEST_F(SelectorTest, ColorComboBoxOpensTheSelectorOnce)
{
    TqvxColorComboBox box;
    box.resize(120, 22);
    box.show();
    box.SetColor(0x000000);
    int changes = 0;
    box.OnColorChanged = [&](TqvxColorComboBox *) { ++changes; };
    box.showPopup();
    TqvxColorSelector *selector = box.findChild<TqvxColorSelector *>();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *s = top->findChild<TqvxColorSelector *>(); s && top->isVisible())
            selector = s;
    ASSERT_NE(selector, nullptr);
    Click(selector, Cell(11));
    EXPECT_EQ(box.Color(), TColor(0x0000FF));
    EXPECT_EQ(changes, 1);
    QApplication::processEvents();
    // Straight after the selector went, a press on the box opens nothing.
    int before = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        before += top->isVisible() && top->findChild<TqvxColorSelector *>() != nullptr;
    TqvxPopupForm::ResetLastDeactivated();
    auto *second = new TqvxColorSelector(&Owner);
    second->PopupForm()->close();
    box.showPopup();
    int after = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        after += top->isVisible() && top->findChild<TqvxColorSelector *>() != nullptr;
    EXPECT_EQ(after, before);
}

} // namespace
