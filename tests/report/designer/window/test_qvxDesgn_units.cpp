// Units, zoom, status bar and rulers of the designer window, and the parts of the toolbars that
// work through the selectors: conversion tables, zoom texts and steps, the coordinates panel,
// guides dragged from the ruler and kept in the template, and keys on a dialog page.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ColorIdents.h"
#include "StringList.h"
#include "controls/qvxDesgnCtrls_ruler.h"
#include "controls/qvxDesgnCtrls_selectors.h"
#include "controls/qvxPopupForm.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialogpage.h"
#include "qvxDMPClass.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr Extended mm = 3.77953L;

// Every unit both ways; characters round to whole cells (half to even) in both directions.
TEST(DesignerUnits, ConversionsEveryUnitBothWays)
{
    struct Case
    {
        TqvxDesignerUnits Units;
        bool X;
        Extended Mm, Units_;
    };
    const Case toUnits[] = {
        {duCM, true, 10, 1},          {duCM, false, 25, 2.5L},       {duInches, true, 25.4L, 1},
        {duInches, false, 10, 0.393700787L}, {duPixels, true, 25.4L, 96}, {duPixels, false, 10, 37.795275591L},
        {duChars, true, 10, 4},       {duChars, false, 10, 2},       {duChars, true, 1, 0},
    };
    for (const Case &c : toUnits)
        EXPECT_NEAR(double(mmToUnits(c.Units, c.Mm, c.X)), double(c.Units_), 1e-6) << c.Units << c.X << double(c.Mm);
    const Case toMm[] = {
        {duCM, true, 10, 1},      {duInches, false, 25.4L, 1}, {duPixels, true, 25.4L, 96},
        {duChars, true, 4 * 9.6L / mm, 4}, {duChars, false, 2 * 17 / mm, 2},
        {duChars, true, 4 * 9.6L / mm, 3.6L}, {duChars, true, 2 * 9.6L / mm, 2.5L}, {duChars, true, 4 * 9.6L / mm, 3.5L},
    };
    for (const Case &c : toMm)
        EXPECT_NEAR(double(UnitsTomm(c.Units, c.Units_, c.X)), double(c.Mm), 1e-6) << c.Units << double(c.Units_);
    EXPECT_NEAR(double(UnitsTomm(duChars, 4, true)), 10.16, 1e-4);
}

// The zoom box's text: the first "%" and the blanks go, either decimal separator reads, and
// anything that is not a positive finite number is refused.
TEST(DesignerUnits, ZoomTextParsing)
{
    struct Case
    {
        const char *Text;
        bool Valid;
        Extended Percent;
    };
    const Case cases[] = {
        {"150 %", true, 150}, {" 75 % ", true, 75}, {"150", true, 150}, {"1,5%", true, 1.5L}, {"1.5%", true, 1.5L},
        {"1e9", true, 1e9},   {"", false, 0},       {"%", false, 0},    {"abc", false, 0},    {"0%", false, 0},
        {"-50", false, 0},    {"1e9999", false, 0}, {"50%%", false, 0}, {"nan", false, 0},
    };
    for (const Case &c : cases) {
        Extended percent = -1;
        EXPECT_EQ(ParseZoomText(QString::fromLatin1(c.Text), percent), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(percent, c.Percent) << c.Text;
        }
    }
}

class DesignerUnitsTest : public DesignerCommandsTest
{
protected:
    void Show()
    {
        Open();
        Designer->resize(1100, 800);
        Designer->show();
        QApplication::processEvents();
    }
    void Type(const QString &Text)
    {
        Designer->ScaleCB()->setEditText(Text);
        Designer->ScaleCBApply();
    }
    void Wheel(int Delta)
    {
        QWidget *viewport = Designer->ScrollBox()->viewport();
        const QPointF at(50, 50);
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    }
    // A press and the double click that the platform makes of the second press.
    static void DoubleClick(QWidget *W)
    {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, W->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, W->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(W, &release);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, W->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W, &dbl);
        QApplication::sendEvent(W, &release);
    }
    void TearDown() override
    {
        if (Designer)
            Designer->hide();
        QApplication::processEvents();
        DesignerCommandsTest::TearDown();
    }
};

// The zoom box: its items, typed texts with the limits of the scale, and text that is no zoom.
TEST_F(DesignerUnitsTest, ZoomBoxEntriesAndLimits)
{
    Show();
    struct Case
    {
        const char *Text;
        Extended Scale;
        const char *Shown;
    };
    const Case cases[] = {
        {"200%", 2, "200%"},   {"50%", 0.5L, "50%"},    {"150 %", 1.5L, "150%"}, {"2500%", 20, "2500%"},
        {"1e9", 20, "1000000000%"}, {"abc", 20, "2000%"}, {"", 20, "2000%"},   {"0%", 20, "2000%"},
        {"-50", 20, "2000%"},  {"1,5%", 0.015L, "1,5%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        Type(QString::fromLatin1(c.Text));
        EXPECT_NEAR(double(Designer->Scale()), double(c.Scale), 1e-12);
        EXPECT_EQ(Designer->Workspace()->Scale(), Designer->Scale());
    }
    // The items: a percentage, the page's width, the whole page.
    Designer->ScaleCB()->setCurrentIndex(5);
    Designer->ScaleCBApply();
    EXPECT_EQ(Designer->Scale(), 2);
    const Extended paperW = Page->PaperWidth() * 96 / 25.4L, paperH = Page->PaperHeight() * 96 / 25.4L;
    Designer->ScaleCB()->setCurrentIndex(6);
    Designer->ScaleCBApply();
    EXPECT_EQ(Designer->Scale(), std::nearbyint((Designer->ScrollBox()->width() - 40) / paperW * 100) / 100);
    Designer->ScaleCB()->setCurrentIndex(7);
    Designer->ScaleCBApply();
    const Extended whole = std::min((Designer->ScrollBox()->height() - 20) / std::nearbyint(paperH),
                                    (Designer->ScrollBox()->width() - 20) / std::nearbyint(paperW));
    EXPECT_EQ(Designer->Scale(), std::nearbyint(whole * 100) / 100);
    EXPECT_EQ(Designer->TopRuler()->Scale(), Designer->Scale());
}

// Ctrl and the wheel: a twentieth per message, not below 0.3 and not above 20; the box shows
// the whole percentage.
TEST_F(DesignerUnitsTest, CtrlWheelStepsWithFloorAndCap)
{
    Show();
    struct Case
    {
        Extended From;
        int Delta;
        Extended To;
        const char *Shown;
    };
    const Case cases[] = {{1, 120, 1.05L, "105%"},  {1, -120, 0.95L, "95%"}, {0.35L, -120, 0.3L, "30%"},
                          {0.3L, -120, 0.3L, "30%"}, {19.98L, 120, 20, "2000%"}, {0.5L, 120, 0.55L, "55%"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.From));
        Designer->SetScale(c.From);
        Wheel(c.Delta);
        EXPECT_NEAR(double(Designer->Scale()), double(c.To), 1e-12);
        EXPECT_EQ(Designer->ScaleCB()->currentText(), QLatin1String(c.Shown));
    }
    // Without Ctrl the wheel scrolls.
    Designer->SetScale(2);
    QWidget *viewport = Designer->ScrollBox()->viewport();
    QWheelEvent plain(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &plain);
    EXPECT_EQ(Designer->Scale(), 2);
    EXPECT_EQ(Designer->ScrollBox()->verticalScrollBar()->value(), 16);
}

// The units panel names the unit; a double click on it cycles centimetres, inches, pixels,
// but not on a dialog page. Positions read in the unit, characters as whole cells.
TEST_F(DesignerUnitsTest, StatusPanelsShowUnitAndCoordinates)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 37.7953L, 18.89765L, 75.5906L, 17);
    memo->SetText(QStringLiteral("Hello"));
    Show();
    auto *units = Designer->statusBar()->findChild<QLabel *>(QStringLiteral("UnitsPanel"));
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->text(), GlobalResources().Get(QStringLiteral("dsCm")));
    const char *cycle[] = {"dsInch", "dsPix", "dsCm"};
    for (const char *key : cycle) {
        DoubleClick(units);
        EXPECT_EQ(units->text(), GlobalResources().Get(QLatin1String(key)));
    }
    Select({memo});
    Designer->HandleNotifyPosition({memo->Left(), memo->Top(), memo->Width(), memo->Height()});
    EXPECT_EQ(Designer->Coord(1), QStringLiteral("1.00; 0.50"));
    EXPECT_EQ(Designer->Coord(2), QStringLiteral("2.00; 0.45"));
    EXPECT_EQ(Designer->StatusPanelText(2), QStringLiteral("Memo1: Hello"));
    EXPECT_NEAR(double(Designer->TopRuler()->Position()), 1.0, 1e-6);
    Designer->SetUnits(duChars);
    Designer->HandleNotifyPosition({memo->Left(), memo->Top(), memo->Width(), memo->Height()});
    EXPECT_EQ(Designer->Coord(1), QStringLiteral("3.00; 1.00"));
    EXPECT_EQ(Designer->Coord(2), QStringLiteral("7.00; 1.00"));
    Designer->SetUnits(duCM);

    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    Designer->ReloadPages(2);
    DoubleClick(units);
    EXPECT_EQ(Designer->Units(), duPixels);
    Designer->ReloadPages(1);
    EXPECT_EQ(Designer->Units(), duCM);
}

// A guide dragged out of the top ruler appears on the page where it was dropped, stays in the
// template through save and reopen, and goes when it is dragged back to the page's edge.
TEST_F(DesignerUnitsTest, GuideFromTheRulerIsDrawnKeptAndRemoved)
{
    QTemporaryDir dir;
    Show();
    Designer->SetGridAlign(false);
    TqvxRuler *ruler = Designer->TopRuler();
    TqvxDesignerWorkspace *w = Designer->Workspace();
    const int undo = UndoCount();
    const QPoint drop(200, 150);
    const QPoint global = w->mapToGlobal(drop);
    QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    for (const QPoint &p : {QPoint(100, 25), ruler->mapFromGlobal(global)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), ruler->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(ruler, &move);
    }
    // While dragging, a black line shows where the guide will go.
    QImage image = w->grab().toImage();
    EXPECT_EQ(image.pixel(400, 150) & 0xFFFFFF, 0u);
    QTest::mouseRelease(ruler, Qt::LeftButton, Qt::NoModifier, ruler->mapFromGlobal(global));
    ASSERT_EQ(Page->HGuides()->Count(), 1);
    EXPECT_EQ(Page->HGuides()->Strings(0), QStringLiteral("150"));
    EXPECT_EQ(UndoCount(), undo + 1);
    image = w->grab().toImage();
    EXPECT_EQ(image.pixel(400, 150) & 0xFFFFFF, qRgb(0x00, 0xCC, 0xFF) & 0xFFFFFF);

    const QString file = dir.filePath(QStringLiteral("guides.qv3"));
    Report->SaveToFile(file);
    auto reopened = std::make_unique<TqvxReport>(nullptr);
    reopened->AfterConstruction();
    ASSERT_TRUE(reopened->LoadFromFile(file));
    auto *page = dynamic_cast<TqvxReportPage *>(reopened->FindObject(QStringLiteral("Page1")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->HGuides()->Text().trimmed(), QStringLiteral("150"));

    // Back to the edge: hover, press, drag above the page, release.
    QTest::mouseMove(w, QPoint(400, 150));
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 150));
    QMouseEvent up(QEvent::MouseMove, QPointF(400, 1), w->mapToGlobal(QPointF(400, 1)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(400, 1));
    EXPECT_EQ(Page->HGuides()->Count(), 0);
    image = w->grab().toImage();
    EXPECT_NE(image.pixel(400, 150) & 0xFFFFFF, qRgb(0x00, 0xCC, 0xFF) & 0xFFFFFF);
}

// "None" in the fill colour selector takes the fill away, as one undo point; the button then
// applies that colour on a plain click.
TEST_F(DesignerUnitsTest, NoneInTheFillSelectorRemovesTheFill)
{
    TqvxColorSelector::ResetColors();
    TqvxPopupForm::ResetLastDeactivated();
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    memo->SetFillType(ftBrush);
    memo->SetColor(0x00FFFF);
    Show();
    Select({memo});
    const int undo = UndoCount();
    auto *fill = Designer->findChild<QToolButton *>(QStringLiteral("FillColorB"));
    ASSERT_NE(fill, nullptr);
    Designer->OpenColorSelector(fill, 26);
    TqvxColorSelector *selector = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *s = top->findChild<TqvxColorSelector *>(); s && top->isVisible())
            selector = s;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->Color, TColor(0x00FFFF));
    QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(memo->Color(), clNone);
    EXPECT_EQ(UndoCount(), undo + 1);
    QApplication::processEvents();
}

// Keys on a dialog page reach the surface through the window; the release is the undo point.
TEST_F(DesignerUnitsTest, KeysMoveObjectsOnADialogPage)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    auto *data = Add<TqvxUserDataSet>(dialog, QStringLiteral("UserDataSet1"), 40, 40, 28, 28);
    Show();
    Designer->ReloadPages(2);
    ASSERT_EQ(Designer->Page(), dialog);
    Select({data});
    const int undo = UndoCount();
    const Extended left = data->Left();
    QWidget *target = Designer->Workspace();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(target, &release);
    EXPECT_EQ(data->Left(), left + 1);
    EXPECT_EQ(UndoCount(), undo + 1);
    QKeyEvent shiftPress(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(target, &shiftPress);
    QApplication::sendEvent(target, &release);
    EXPECT_EQ(data->Left(), left + 1 + Designer->GridSize4);
}

// On a report page the keys go through the scroll box, which hands them to the surface.
TEST_F(DesignerUnitsTest, KeysOnAReportPageGoThroughTheScrollBox)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    Show();
    Select({memo});
    const int undo = UndoCount();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(Designer->ScrollBox(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(Designer->ScrollBox(), &release);
    EXPECT_NEAR(double(memo->Width()), double(100 + Designer->Workspace()->GridX), 1e-9);
    EXPECT_EQ(UndoCount(), undo + 1);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    Select({band});
    QApplication::sendEvent(Designer->ScrollBox(), &tab);
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
    EXPECT_EQ(Designer->SelectedObjects().front().Get(), memo);
}

// In a dot-matrix report the font button opens the printer styles; an item switches its bit.
TEST_F(DesignerUnitsTest, DotMatrixStylesFromTheFontButton)
{
    Report->SetDotMatrixReport(true);
    auto *dmp = NewComponent<TqvxDMPPage>(Report.get());
    dmp->SetParent(Report.get());
    dmp->SetName(QStringLiteral("DMP1"));
    auto *memo = Add<TqvxDMPMemoView>(dmp, QStringLiteral("DMPMemo1"), 0, 0, 96, 17);
    Show();
    Designer->ReloadPages(2);
    Select({memo});
    auto *menu = Designer->findChild<QMenu *>(QStringLiteral("DMPPopup"));
    ASSERT_NE(menu, nullptr);
    QAction *fontB = nullptr;
    for (QToolBar *bar : Designer->findChildren<QToolBar *>())
        for (QAction *a : bar->actions())
            if (a->objectName() == QLatin1String("FontB"))
                fontB = a;
    ASSERT_NE(fontB, nullptr);
    EXPECT_TRUE(fontB->isEnabled());
    auto *bold = menu->findChild<QAction *>(QStringLiteral("BoldMI"));
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(bold->isChecked());
    bold->trigger();
    EXPECT_TRUE(memo->FontStyle().Contains(fsxBold));
    EXPECT_TRUE(bold->isChecked());
    bold->trigger();
    EXPECT_FALSE(memo->FontStyle().Contains(fsxBold));
}

} // namespace
