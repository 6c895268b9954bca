// Units, zoom, status bar and rulers of the designer window, and the parts of the toolbars that
// work through the selectors: conversion tables, zoom texts and steps, the coordinates panel,
// guides dragged from the ruler and kept in the template, and keys on a dialog page.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ColorIdents.h"
#include "ScriptedDialogs.h"
#include "StringList.h"
#include "controls/qvxDesgnCtrls_ruler.h"
#include "controls/qvxDesgnCtrls_selectors.h"
#include "controls/qvxPopupForm.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialogpage.h"
#include "qvxDMPClass.h"
#include "trees/qvxReportTree.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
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
#include <QTreeWidget>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <vector>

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
        Designer->show();
        // Shown for the first time, the designer takes its stored placement (maximized, on the
        // small offscreen screen the right dock site covers the page at x 400): the size the
        // points below are chosen for is set afterwards.
        Designer->showNormal();
        Designer->resize(1100, 800);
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
        QString Shown;
    };
    // Beyond the cap the box shows the zoom that was applied; text that is no zoom leaves the
    // zoom and shows it again.
    const Case cases[] = {
        {"200%", 2, QStringLiteral("200%")},    {"50%", 0.5L, QStringLiteral("50%")},
        {"150 %", 1.5L, QStringLiteral("150%")}, {"2500%", 20, QStringLiteral("2000%")},
        {"1e9", 20, QStringLiteral("2000%")},   {"abc", 20, QStringLiteral("2000%")},
        {"", 20, QStringLiteral("2000%")},      {"0%", 20, QStringLiteral("2000%")},
        {"-50", 20, QStringLiteral("2000%")},   {"1,5%", 0.015L, FloatToStr(1.5L) + QLatin1Char('%')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        Type(QString::fromLatin1(c.Text));
        EXPECT_NEAR(double(Designer->Scale()), double(c.Scale), 1e-12);
        EXPECT_EQ(Designer->Workspace()->Scale(), Designer->Scale());
        EXPECT_EQ(Designer->ScaleCB()->currentText(), c.Shown);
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

// An object deleted from the report tree takes its figures out of the status bar: with the page
// selected only the position panel shows, whether the mouse moves or not; the panel's right half
// (the size's picture and text) is blank as drawn. The surface's own Delete key does the same.
TEST_F(DesignerUnitsTest, StatusAfterTreeDelete)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 37.7953L, 18.89765L, 75.5906L, 17);
    Add<TqvxMemoView>(band, QStringLiteral("Memo2"), 137.7953L, 18.89765L, 75.5906L, 17);
    Show();
    auto *tree = Designer->findChild<TqvxReportTreeForm *>();
    ASSERT_NE(tree, nullptr);
    auto *panel = Designer->findChild<QWidget *>(QStringLiteral("CoordPanel"));
    ASSERT_NE(panel, nullptr);
    // Whether the size half of the panel (from its picture on) shows anything.
    const auto sizeShown = [panel] {
        const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = image.pixel(image.width() - 1, image.height() / 2);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 108; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    const struct
    {
        const char *Memo;
        bool FromTree;
    } cases[] = {{"Memo1", true}, {"Memo2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Memo);
        TqvxComponent *memo = Report->FindObject(QLatin1String(c.Memo));
        ASSERT_NE(memo, nullptr);
        QTreeWidgetItem *node = tree->NodeOf(memo);
        ASSERT_NE(node, nullptr);
        const QRect at = tree->Tree->visualItemRect(node);
        QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
        ASSERT_EQ(Designer->SelectedObjects().front().Get(), memo);
        EXPECT_FALSE(Designer->Coord(2).isEmpty());
        EXPECT_TRUE(sizeShown());
        const int undo = UndoCount();
        if (c.FromTree)
            QTest::keyClick(tree->Tree, Qt::Key_Delete);
        else
            QTest::keyClick(Designer->Workspace(), Qt::Key_Delete);
        EXPECT_EQ(Report->FindObject(QLatin1String(c.Memo)), nullptr);
        EXPECT_EQ(UndoCount(), undo + 1);
        ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
        EXPECT_EQ(Designer->SelectedObjects().front().Get(), Page);
        EXPECT_EQ(Designer->Coord(1), QStringLiteral("0.00; 0.00"));
        EXPECT_TRUE(Designer->Coord(2).isEmpty()) << Designer->Coord(2).toStdString();
        EXPECT_TRUE(Designer->Coord(3).isEmpty());
        EXPECT_FALSE(sizeShown());
    }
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

// Keys on a dialog page and on the data page reach the surface through the window; the release
// is the undo point.
TEST_F(DesignerUnitsTest, KeysMoveObjectsOnADialogPage)
{
    auto *dialog = NewComponent<TqvxDialogPage>(Report.get());
    dialog->SetParent(Report.get());
    dialog->SetName(QStringLiteral("Dialog1"));
    auto *onDialog = Add<TqvxUserDataSet>(dialog, QStringLiteral("UserDataSet1"), 40, 40, 28, 28);
    auto *dataPage = dynamic_cast<TqvxDataPage *>(Report->FindObject(QStringLiteral("Data")));
    ASSERT_NE(dataPage, nullptr);
    auto *onData = Add<TqvxUserDataSet>(dataPage, QStringLiteral("UserDataSet2"), 80, 40, 28, 28);
    Show();
    struct Case
    {
        const char *Name;
        int PageIndex;
        TqvxPage *Page;
        TqvxComponent *Object;
    };
    const Case cases[] = {{"dialog page", 2, dialog, onDialog}, {"data page", 0, dataPage, onData}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Designer->ReloadPages(c.PageIndex);
        ASSERT_EQ(Designer->Page(), c.Page);
        Select({c.Object});
        const int undo = UndoCount();
        const Extended left = c.Object->Left();
        QWidget *target = Designer->Workspace();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
        QApplication::sendEvent(target, &release);
        EXPECT_EQ(c.Object->Left(), left + 1);
        EXPECT_EQ(UndoCount(), undo + 1);
        QKeyEvent shiftPress(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(target, &shiftPress);
        QApplication::sendEvent(target, &release);
        EXPECT_EQ(c.Object->Left(), left + 1 + Designer->GridSize4);
        EXPECT_EQ(UndoCount(), undo + 2);
    }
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

// The grid buttons and the rulers' menu item switch the surface and the rulers, and the setters
// bring the buttons along.
TEST_F(DesignerUnitsTest, ViewSwitchesFollowTheirButtons)
{
    Show();
    QAction *grid = nullptr, *align = nullptr;
    for (QAction *a : Designer->findChild<QToolBar *>(QStringLiteral("StandardTB"))->actions()) {
        if (a->objectName() == QLatin1String("ShowGridB"))
            grid = a;
        else if (a->objectName() == QLatin1String("AlignToGridB"))
            align = a;
    }
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(align, nullptr);
    QAction *rulers = Designer->Action(QStringLiteral("ShowRulersCmd"));
    ASSERT_NE(rulers, nullptr);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (grid->isChecked() == on)
            grid->trigger();
        grid->trigger();
        EXPECT_EQ(Designer->Workspace()->ShowGrid(), on);
        if (align->isChecked() == on)
            align->trigger();
        align->trigger();
        EXPECT_EQ(Designer->Workspace()->GridAlign, on);
        if (rulers->isChecked() == on)
            rulers->trigger();
        rulers->trigger();
        EXPECT_EQ(Designer->TopRuler()->isVisible(), on);
        EXPECT_EQ(Designer->LeftRuler()->isVisible(), on);

        Designer->SetShowGrid(!on);
        Designer->SetGridAlign(!on);
        Designer->SetShowRulers(!on);
        EXPECT_EQ(grid->isChecked(), !on);
        EXPECT_EQ(align->isChecked(), !on);
        EXPECT_EQ(rulers->isChecked(), !on);
        EXPECT_EQ(Designer->TopRuler()->isVisible(), !on);
    }
}

// Each colour button's selector starts from the first selected object's colour of its kind; a
// colour chosen there is applied once and becomes what a plain click on the button applies.
TEST_F(DesignerUnitsTest, ColourSelectorsStartFromTheFirstSelectedObject)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    auto *other = Add<TqvxMemoView>(band, QStringLiteral("Memo2"), 200, 10, 100, 20);
    memo->Font()->SetColor(0x0000FF);
    memo->Frame()->SetColor(0x00FF00);
    memo->SetFillType(ftBrush);
    memo->SetColor(0xFF0000);
    Show();
    struct Case
    {
        const char *Button;
        int Tag;
        TColor Start;
        std::function<TColor(TqvxMemoView *)> Read;
    };
    const Case cases[] = {
        {"FontColorB", 5, 0x0000FF, [](TqvxMemoView *m) { return m->Font()->Color(); }},
        {"FrameColorB", 27, 0x00FF00, [](TqvxMemoView *m) { return m->Frame()->Color(); }},
        {"FillColorB", 26, 0xFF0000, [](TqvxMemoView *m) { return m->Color(); }},
    };
    const TColor chosen = 0x000080; // the fourth cell of the first row
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Button);
        TqvxColorSelector::ResetColors();
        TqvxPopupForm::ResetLastDeactivated();
        Select({memo});
        auto *button = Designer->findChild<QToolButton *>(QLatin1String(c.Button));
        ASSERT_NE(button, nullptr);
        Designer->OpenColorSelector(button, c.Tag);
        TqvxColorSelector *selector = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *s = top->findChild<TqvxColorSelector *>(); s && top->isVisible())
                selector = s;
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->Color, c.Start);
        const int undo = UndoCount();
        QTest::mouseClick(selector, Qt::LeftButton, Qt::NoModifier, QPoint(5 + 3 * 18 + 9, 14));
        QApplication::processEvents();
        EXPECT_EQ(c.Read(memo), chosen);
        EXPECT_EQ(UndoCount(), undo + 1);
        EXPECT_NE(c.Read(other), chosen);
        Select({other});
        button->click();
        EXPECT_EQ(c.Read(other), chosen);
        EXPECT_EQ(UndoCount(), undo + 2);
    }
}

// The third panel describes one selected object: a bound one by its field, a text by its
// first characters, a data band by its data set, a group header by its condition; several
// objects, none.
TEST_F(DesignerUnitsTest, TheThirdPanelDescribesTheSelection)
{
    auto *data = NewComponent<TqvxUserDataSet>(Report.get());
    data->SetName(QStringLiteral("Customers"));
    data->SetUserName(QStringLiteral("Customers"));
    Report->DataSets()->Add(data);
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    band->SetDataSet(data);
    auto *bound = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    bound->SetDataSet(data);
    bound->SetDataField(QStringLiteral("Name"));
    auto *text = Add<TqvxMemoView>(band, QStringLiteral("Memo2"), 200, 10, 100, 20);
    text->SetText(QString(200, QLatin1Char('x')));
    auto *group = Add<TqvxGroupHeader>(Page, QStringLiteral("GroupHeader1"), 0, 200, 700, 20);
    group->SetCondition(QStringLiteral("[Customers.\"City\"]"));
    Show();
    struct Case
    {
        const char *Name;
        std::vector<TqvxComponent *> Selection;
        QString Text;
    };
    const Case cases[] = {
        {"bound text", {bound}, QStringLiteral("Memo1: Customers.\"Name\"")},
        {"plain text", {text}, QStringLiteral("Memo2: ") + QString(128, QLatin1Char('x'))},
        {"data band", {band}, QStringLiteral("MasterData1: Customers")},
        {"group header", {group}, QStringLiteral("GroupHeader1: [Customers.\"City\"]")},
        {"two objects", {bound, text}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Designer->SelectedObjects().clear();
        for (TqvxComponent *o : c.Selection)
            Designer->SelectedObjects().emplace_back(o);
        Designer->HandleSelectionChanged(Designer.get());
        EXPECT_EQ(Designer->StatusPanelText(2), c.Text);
    }
}

// The highlight button edits the first selected text's highlights and gives them to the other
// selected texts, as one undo point; a cancelled editor changes nothing.
TEST_F(DesignerUnitsTest, HighlightButtonSharesTheFirstTextsHighlights)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *first = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    auto *second = Add<TqvxMemoView>(band, QStringLiteral("Memo2"), 200, 10, 100, 20);
    first->Highlight()->SetCondition(QStringLiteral("<Value> > 100"));
    Show();
    Select({first, second});
    QAction *highlight = nullptr;
    for (QAction *a : Designer->findChild<QToolBar *>(QStringLiteral("TextTB"))->actions())
        if (a->objectName() == QLatin1String("HighlightB"))
            highlight = a;
    ASSERT_NE(highlight, nullptr);
    ASSERT_TRUE(highlight->isEnabled());
    const int undo = UndoCount();
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Cancel(TUICallKind::Form);
        highlight->trigger();
    }
    EXPECT_TRUE(second->Highlight()->Condition().isEmpty());
    EXPECT_EQ(UndoCount(), undo);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.AcceptForm();
        highlight->trigger();
    }
    ASSERT_EQ(second->Highlights()->Count(), 1);
    EXPECT_EQ(second->Highlights()->Items(0)->Condition(), QStringLiteral("<Value> > 100"));
    EXPECT_EQ(UndoCount(), undo + 1);
}

// A template whose guide lines were edited by hand into things that are not numbers loads whole:
// its objects are there, the numbers among the lines are guides on the page, the rest are not.
TEST_F(DesignerUnitsTest, GuidesThatAreNotNumbersDoNotStopATemplate)
{
    QTemporaryDir dir;
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 10, 100, 20);
    for (const char *line : {"abc", "150", "1e400", "", "-", "12x"})
        Page->HGuides()->Add(QLatin1String(line));
    Page->VGuides()->Add(QStringLiteral("not a guide"));
    const QString file = dir.filePath(QStringLiteral("edited.qv3"));
    Report->SaveToFile(file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_TRUE(saved.readAll().contains("abc"));
    saved.close();

    ASSERT_TRUE(Report->LoadFromFile(file));
    Page = dynamic_cast<TqvxReportPage *>(Report->FindObject(QStringLiteral("Page1")));
    ASSERT_NE(Page, nullptr);
    ASSERT_NE(Report->FindObject(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(Page->HGuides()->Count(), 6);
    Show();
    Designer->SetGridAlign(false);
    TqvxDesignerWorkspace *w = Designer->Workspace();
    const QImage image = w->grab().toImage();
    const QRgb guide = qRgb(0x00, 0xCC, 0xFF) & 0xFFFFFF;
    EXPECT_EQ(image.pixel(400, 150) & 0xFFFFFF, guide);
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += (image.pixel(400, y) & 0xFFFFFF) == guide && (image.pixel(420, y) & 0xFFFFFF) == guide;
    EXPECT_EQ(rows, 1);
    // The mouse finds the one guide.
    QTest::mouseMove(w, QPoint(400, 151));
    EXPECT_EQ(w->Mode(), TqvxDesignMode1::dmMoveGuide);
}

} // namespace

// A unit changed while something is selected shows in the inspector at once: the length row and
// the edit over it give the length in the new unit, whether the status bar's panel or the
// options' setter changed it; for an object as for the page alone, whose paper and margins
// are lengths too.
TEST_F(DesignerUnitsTest, InspectorFollowsUnitsAtOnce)
{
    auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 100);
    auto *memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 0, 0, 96, 17);
    Page->SetPaperWidth(254);
    Show();
    TqvxObjectInspector *inspector = Designer->Inspector();
    auto *units = Designer->statusBar()->findChild<QLabel *>(QStringLiteral("UnitsPanel"));
    ASSERT_NE(units, nullptr);
    const struct
    {
        TqvxComponent *Selected;
        const char *Row;
        const char *Values[5];
    } cases[] = {{memo, "Width", {"2.54", "1", "96", "2.54", "1"}}, {Page, "PaperWidth", {"25.40", "10", "960", "25.40", "10"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Row);
        Designer->SetUnits(duCM);
        Select({c.Selected});
        const auto row = [inspector, &c] {
            for (int i = 0; i < inspector->RowCount(); ++i)
                if (inspector->RowName(i) == QLatin1String(c.Row))
                    return i;
            return -1;
        };
        ASSERT_GE(row(), 0);
        inspector->SetItemIndex(row());
        EXPECT_EQ(inspector->RowValue(row()).toStdString(), c.Values[0]);
        const std::function<void()> changes[] = {
            [&] { DoubleClick(units); },
            [&] { DoubleClick(units); },
            [&] { Designer->SetUnits(duCM); },
            [&] { Designer->SetUnits(duInches); },
        };
        for (int i = 0; i < 4; ++i) {
            changes[i]();
            SCOPED_TRACE(Designer->Units());
            ASSERT_GE(row(), 0);
            EXPECT_EQ(inspector->RowValue(row()).toStdString(), c.Values[i + 1]);
            EXPECT_EQ(inspector->ItemIndex(), row()) << "the row stays selected";
            EXPECT_EQ(inspector->Edit1()->text().toStdString(), c.Values[i + 1]);
        }
    }
}
