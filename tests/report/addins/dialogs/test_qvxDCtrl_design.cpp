// The dialog-page controls in the designer, handled like report objects: the dialog page's
// palette offers them (and nothing for report pages), a drag on the surface places one, a
// control placed inside a panel becomes the panel's and moves with it, the inspector lists its
// properties and events, and a double click opens its click handler in the code.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ControlTables.h"
#include "ExtCtrls.h"
#include "dialogs/qvxDCtrl.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

int RegistryIndex(const TClassInfo &Class)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetObjectItem(i)->ClassRef == &Class)
            return i;
    return -1;
}

class DialogDesignTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        Dialog = Add<TqvxDialogPage>(Report.get(), QStringLiteral("DialogPage1"));
        Dialog->SetClientWidth(400);
        Dialog->SetClientHeight(300);
        Open();
        Designer->resize(1000, 800);
        Designer->show();
        Designer->ReloadPages(2);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        Designer->hide();
        DesignerCommandsTest::TearDown();
    }
    QAction *ObjectButton(const TClassInfo &Class) const
    {
        return Designer->ObjectsToolBar()->findChild<QAction *>(QStringLiteral("ObjectB%1").arg(RegistryIndex(Class)),
                                                                Qt::FindDirectChildrenOnly);
    }
    QPoint At(Extended X, Extended Y) const
    {
        const Extended scale = Designer->Workspace()->Scale();
        return {int(std::lround(double(X * scale))), int(std::lround(double(Y * scale)))};
    }
    // Mouse events straight to the surface: its window is a tool window of the designer.
    void Mouse(QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons)
    {
        TqvxDesignerWorkspace *w = Designer->Workspace();
        QMouseEvent e(Type, QPointF(P), w->mapToGlobal(QPointF(P)), Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void Drag(QPoint From, QPoint To)
    {
        Mouse(QEvent::MouseMove, From, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, From, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (From + To) / 2, Qt::LeftButton);
        Mouse(QEvent::MouseMove, To, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, To, Qt::NoButton);
    }
    // The palette button of Class, then a drag over the surface from (X, Y) to (X1, Y1).
    TqvxComponent *Place(const TClassInfo &Class, Extended X, Extended Y, Extended X1, Extended Y1)
    {
        ObjectButton(Class)->trigger();
        Drag(At(X, Y), At(X1, Y1));
        return Designer->SelectedObjects().empty() ? nullptr : Designer->SelectedObjects().front().Get();
    }

    // The page's form as it runs, without what the surface does not show: the focus and the
    // default button Qt gives the form's first controls as it shows. Leaves the design tab.
    QImage RunningForm()
    {
        Designer->Tabs()->setCurrentIndex(1);
        EXPECT_EQ(Designer->DialogForm(), nullptr);
        QDialog *form = Dialog->DialogForm()->Dialog();
        form->show();
        QApplication::processEvents();
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        for (QPushButton *button : form->findChildren<QPushButton *>())
            button->setDefault(false);
        QApplication::processEvents();
        const QImage running = Dialog->DialogForm()->ClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        form->hide();
        return running;
    }
    // Every control's place is the same on the surface as on the running form.
    static void ExpectTheSamePlaces(const QImage &Surface, const QImage &Running, const std::vector<TqvxDialogControl *> &Controls)
    {
        for (TqvxDialogControl *c : Controls) {
            const QRect place(int(c->AbsLeft()), int(c->AbsTop()), int(c->Width()), int(c->Height()));
            int differ = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    differ += Surface.pixel(x, y) != Running.pixel(x, y);
            EXPECT_EQ(differ, 0) << c->ClassName().toStdString() << " at " << place.x() << "," << place.y();
        }
    }

    TqvxDialogPage *Dialog = nullptr;
};

} // namespace

TEST_F(DialogDesignTest, TheDialogPaletteOffersTheControlsAndNothingOfReportPages)
{
    ASSERT_EQ(Designer->Page(), Dialog);
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        QAction *button = ObjectButton(*entry.Class);
        ASSERT_NE(button, nullptr) << entry.Class->ClassName().toStdString();
        EXPECT_TRUE(button->isVisible()) << entry.Class->ClassName().toStdString();
    }
    EXPECT_FALSE(ObjectButton(TqvxMemoView::StaticClassInfo())->isVisible());
    Designer->SetPage(Page);
    QApplication::processEvents();
    EXPECT_FALSE(ObjectButton(TqvxEditControl::StaticClassInfo())->isVisible());
    EXPECT_TRUE(ObjectButton(TqvxMemoView::StaticClassInfo())->isVisible());
}

TEST_F(DialogDesignTest, PlacedDraggedInspectedAndEditedLikeReportObjects)
{
    const int before = UndoCount();
    auto *panel = dynamic_cast<TqvxPanelControl *>(Place(TqvxPanelControl::StaticClassInfo(), 40, 40, 240, 200));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), QStringLiteral("Panel1"));
    EXPECT_EQ(panel->Parent(), Dialog);
    // An edit drawn inside the panel is the panel's, at its place on the page.
    auto *edit = dynamic_cast<TqvxEditControl *>(Place(TqvxEditControl::StaticClassInfo(), 60, 80, 180, 100));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Parent(), panel);
    EXPECT_EQ(edit->Control()->Parent(), panel->Control());
    EXPECT_NEAR(double(edit->AbsLeft()), 60, 8);
    EXPECT_NEAR(double(edit->Left()), 20, 8);
    // One drawn outside it stays the page's.
    auto *button = dynamic_cast<TqvxButtonControl *>(Place(TqvxButtonControl::StaticClassInfo(), 260, 40, 340, 70));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Parent(), Dialog);
    EXPECT_EQ(UndoCount(), before + 3);

    // Dragging the panel by its empty part takes the edit along, with its own position kept.
    const Extended editLeft = edit->Left(), editAbs = edit->AbsLeft();
    const Extended panelLeft = panel->Left();
    Drag(At(panelLeft + 150, panel->Top() + 140), At(panelLeft + 190, panel->Top() + 140));
    EXPECT_GT(panel->Left(), panelLeft + 20);
    EXPECT_EQ(edit->Left(), editLeft);
    EXPECT_NEAR(double(edit->AbsLeft() - editAbs), double(panel->Left() - panelLeft), 0.001);

    // The inspector lists the selected control's properties and its events by their types.
    Select({edit});
    QStringList names;
    for (const TPropInfo *prop : edit->ClassInfo().Properties())
        names << prop->Name;
    for (const char *name : {"MaxLength", "PasswordChar", "Text", "OnChange", "OnKeyPress"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    // A double click opens the click handler in the code, made when there is none.
    const QPoint inside = At(edit->AbsLeft() + 10, edit->AbsTop() + 5);
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, inside, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, inside, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(edit->OnClick, QStringLiteral("Edit1OnClick"));
    EXPECT_TRUE(Designer->Code().join(QLatin1Char('\n')).contains(QStringLiteral("Edit1OnClick")));
}

// While a dialog page is designed its controls are not windows under the surface (a page of
// many thousands took Qt seconds to show and to paint each time): the surface draws them as one
// picture of the form, each as it looks alone, an invisible one too. Run, the form shows them.
TEST_F(DialogDesignTest, ItsControlsAreDrawnByTheSurfaceAndShownByTheRunningForm)
{
    TqvxDialogPage *dialog = Dialog;
    const auto put = [](auto *Control, TqvxComponent *Parent, int X, int Y, int W, int H) {
        Control->SetParent(Parent);
        Control->CreateUniqueName();
        Control->SetBounds(X, Y, W, H);
        return Control;
    };
    auto *button = put(NewComponent<TqvxButtonControl>(dialog), dialog, 24, 20, 90, 30);
    auto *panel = put(NewComponent<TqvxPanelControl>(dialog), dialog, 150, 20, 160, 90);
    auto *check = put(NewComponent<TqvxCheckBoxControl>(dialog), panel, 10, 40, 120, 20);
    auto *hidden = put(NewComponent<TqvxEditControl>(dialog), dialog, 24, 80, 90, 24);
    hidden->SetVisible(false);
    Designer->ReloadPages(2);
    ASSERT_EQ(Designer->Page(), dialog);
    // Hosting the page makes no widget: a control makes its own when the surface first draws it.
    for (TqvxDialogControl *c : {static_cast<TqvxDialogControl *>(button), static_cast<TqvxDialogControl *>(panel),
                                 static_cast<TqvxDialogControl *>(check), static_cast<TqvxDialogControl *>(hidden)})
        EXPECT_FALSE(c->Control()->HandleAllocated()) << c->Name().toStdString();
    QWidget *buttonWidget = button->Control()->Widget();
    ASSERT_NE(buttonWidget, nullptr);
    EXPECT_FALSE(buttonWidget->isVisible()) << "no window under the surface";
    QApplication::processEvents();
    const QImage surface = Designer->Workspace()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // A control on a panel looks as the panel drawn alone shows it.
    const std::pair<TqvxDialogControl *, TqvxDialogControl *> looks[] = {
        {button, button}, {panel, panel}, {check, panel}, {hidden, hidden}};
    for (const auto &[c, drawn] : looks) {
        const QRect place(int(c->AbsLeft()), int(c->AbsTop()), int(c->Width()), int(c->Height()));
        QImage alone(surface.size(), QImage::Format_ARGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            drawn->Draw(&painter, 1, 1, 0, 0);
        }
        int differ = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                differ += surface.pixel(x, y) != alone.pixel(x, y);
        EXPECT_EQ(differ, 0) << c->Name().toStdString() << " looks as it does alone";
    }

    Designer->Tabs()->setCurrentIndex(2);
    ASSERT_EQ(Designer->DialogForm(), nullptr);
    QDialog *form = dialog->DialogForm()->Dialog();
    form->show();
    EXPECT_TRUE(buttonWidget->isVisible()) << "the running form shows its controls";
    EXPECT_FALSE(hidden->Control()->Widget()->isVisible());
    form->hide();
}

// Every control class looks on the design surface as it does on the running form: the same
// pixels, whether its widget was made before or is made by the drawing itself.
TEST_F(DialogDesignTest, EveryControlLooksOnTheSurfaceAsOnTheRunningForm)
{
    // The interface speaks Chinese; the designer's window was made before it was chosen.
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    Designer->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(kept);
        Designer->unsetLocale();
    });
    TqvxDialogPage *dialog = Dialog;
    std::vector<TqvxDialogControl *> controls;
    int top = 4;
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        auto *control = dynamic_cast<TqvxDialogControl *>(entry.Class->CreateOwned(dialog).release());
        ASSERT_NE(control, nullptr) << entry.Class->ClassName().toStdString();
        control->SetParent(dialog);
        control->CreateUniqueName();
        control->SetLeft(8 + (controls.size() % 2) * 190);
        control->SetTop(top);
        control->SetWidth(std::min<Extended>(control->Width(), 180));
        control->SetHeight(std::min<Extended>(control->Height(), 30));
        if (controls.size() % 2 == 1)
            top += 34;
        // Captions, where a control shows one, in the interface's language.
        if (control->ClassInfo().FindProperty(QStringLiteral("Caption")))
            control->SetCaption(QStringLiteral("标签 %1").arg(controls.size()));
        // A long date names the day.
        if (auto *picker = dynamic_cast<TDateTimePicker *>(control->Control()))
            picker->SetDateFormat(dfLong);
        controls.push_back(control);
    }
    Dialog->SetClientHeight(top + 40);
    Designer->ReloadPages(2);
    ASSERT_EQ(Designer->Page(), dialog);
    QApplication::processEvents();
    const QImage surface = Designer->Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    ExpectTheSamePlaces(surface, RunningForm(), controls);
}

// The form is designed in its own colour, and a control with no colour of its own stands on
// the colour of what holds it (the form or a panel), as on the running form, not on the grid.
TEST_F(DialogDesignTest, TheFormIsDesignedInItsColourAndItsControlsStandOnWhatHoldsThem)
{
    const struct
    {
        const char *Name;
        TColor Color;
    } pages[] = {{"button face", TColor(0xFF00000F)}, {"white", TColor(0xFFFFFF)}, {"light yellow", TColor(0xC0FFFF)}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.Name);
        Designer->Tabs()->setCurrentIndex(1);
        const TqvxComponentList old = Dialog->Objects();
        for (TqvxComponent *o : old)
            delete o;
        Dialog->SetColor(p.Color);
        auto add = [&](const TClassInfo &Class, TqvxComponent *Parent, int X, int Y) {
            auto *control = dynamic_cast<TqvxDialogControl *>(Class.CreateOwned(Dialog).release());
            control->SetParent(Parent);
            control->CreateUniqueName();
            control->SetLeft(X);
            control->SetTop(Y);
            return control;
        };
        std::vector<TqvxDialogControl *> plain = {add(TqvxCheckBoxControl::StaticClassInfo(), Dialog, 8, 8),
                                                  add(TqvxRadioButtonControl::StaticClassInfo(), Dialog, 8, 40),
                                                  add(TqvxLabelControl::StaticClassInfo(), Dialog, 8, 72)};
        TqvxDialogControl *panel = add(TqvxPanelControl::StaticClassInfo(), Dialog, 200, 8);
        panel->SetWidth(180);
        panel->SetHeight(100);
        panel->SetColor(TColor(0xFFC0C0));
        plain.push_back(add(TqvxCheckBoxControl::StaticClassInfo(), panel, 10, 10));
        Designer->ReloadPages(2);
        ASSERT_EQ(Designer->Page(), Dialog);
        QApplication::processEvents();
        const QImage surface = Designer->Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The empty part of the form: its colour, with the grid's dots on it.
        std::map<QRgb, int> seen;
        for (int y = 150; y < 250; ++y)
            for (int x = 20; x < 380; ++x)
                ++seen[surface.pixel(x, y)];
        const auto most = std::max_element(seen.begin(), seen.end(), [](auto &a, auto &b) { return a.second < b.second; });
        EXPECT_EQ(QColor(most->first), ColorToQColor(p.Color));

        ExpectTheSamePlaces(surface, RunningForm(), plain);
    }
}
