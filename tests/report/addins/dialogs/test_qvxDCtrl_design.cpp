// The dialog-page controls in the designer, handled like report objects: the dialog page's
// palette offers them (and nothing for report pages), a drag on the surface places one, a
// control placed inside a panel becomes the panel's and moves with it, the inspector lists its
// properties and events, and a double click opens its click handler in the code.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ControlTables.h"
#include "ExtCtrls.h"
#include "RenderHelper.h"
#include "dialogs/qvxDCtrl.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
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

    // The surface with the page Dialog designed on it, and the page's visible controls at any
    // depth.
    QImage DesignedSurface(std::vector<TqvxDialogControl *> &Controls)
    {
        if (Designer->Page() != Dialog)
            Designer->SetPage(Dialog);
        EXPECT_EQ(Designer->Page(), Dialog);
        QApplication::processEvents();
        Controls.clear();
        for (TqvxComponent *c : Dialog->AllObjects())
            if (auto *control = dynamic_cast<TqvxDialogControl *>(c); control && control->Visible())
                Controls.push_back(control);
        return Designer->Workspace()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // How many colours Image shows where the object is: a drawn control more than two.
    static int ColoursAt(const QImage &Image, const TqvxComponent *Object)
    {
        QSet<QRgb> colours;
        for (int y = int(Object->AbsTop()); y < int(Object->AbsTop() + Object->Height()); ++y)
            for (int x = int(Object->AbsLeft()); x < int(Object->AbsLeft() + Object->Width()); ++x)
                colours.insert(Image.pixel(x, y));
        return int(colours.size());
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
// pixels, whether its widget was made before or is made by the drawing itself; on the form and
// inside a coloured panel in a group box; a label with several settings at once; and all of it
// again as a template reads it back, its self-sizing labels without a size.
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
    Designer->resize(1400, 1000);
    TqvxDialogPage *dialog = Dialog;
    // Every class in rows of Columns from (Left, Top) inside Parent, at most Width x 30 pixels.
    int made = 0;
    const auto putEveryClass = [&](TqvxComponent *Parent, int Left, int Top, int Columns, int Width) {
        int slot = 0;
        for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
            auto *control = dynamic_cast<TqvxDialogControl *>(entry.Class->CreateOwned(dialog).release());
            ASSERT_NE(control, nullptr) << entry.Class->ClassName().toStdString();
            control->SetParent(Parent);
            control->CreateUniqueName();
            control->SetLeft(Left + (slot % Columns) * (Width + 10));
            control->SetTop(Top + (slot / Columns) * 34);
            control->SetWidth(std::min<Extended>(control->Width(), Width));
            control->SetHeight(std::min<Extended>(control->Height(), 30));
            // Captions, where a control shows one, in the interface's language.
            if (control->ClassInfo().FindProperty(QStringLiteral("Caption")))
                control->SetCaption(QStringLiteral("标签 %1").arg(made));
            // A long date names the day.
            if (auto *picker = dynamic_cast<TDateTimePicker *>(control->Control()))
                picker->SetDateFormat(dfLong);
            ++slot;
            ++made;
        }
    };
    putEveryClass(dialog, 8, 4, 2, 180);
    auto *group = NewComponent<TqvxGroupBoxControl>(dialog);
    group->SetParent(dialog);
    group->CreateUniqueName();
    group->SetCaption(QStringLiteral("分组"));
    group->SetBounds(400, 4, 400, 250);
    auto *panel = NewComponent<TqvxPanelControl>(dialog);
    panel->SetParent(group);
    panel->CreateUniqueName();
    panel->SetCaption(QString());
    panel->SetColor(TColor(0x80FFFF));
    panel->SetBounds(6, 20, 388, 224);
    putEveryClass(panel, 4, 4, 3, 118);
    // Each of these settings draws alone; all at once too.
    auto *label = NewComponent<TqvxLabelControl>(dialog);
    label->SetParent(dialog);
    label->CreateUniqueName();
    label->Font()->SetName(QStringLiteral("黑体"));
    label->Font()->SetCharset(134);
    label->Font()->SetHeight(-12);
    label->Font()->SetStyle(TFontStyles{fsBold});
    label->Font()->SetColor(TColor(0x0000FF));
    label->Wrapped()->SetAlignment(taRightJustify);
    label->Wrapped()->SetAutoSize(false);
    label->Wrapped()->SetWordWrap(true);
    label->SetBounds(400, 270, 64, 26);
    label->SetCaption(QStringLiteral("客户名称："));
    Dialog->SetClientWidth(820);
    Dialog->SetClientHeight(340);

    // On the surface and running, as made here and as a template reads it back.
    const auto compare = [this](const char *How) {
        SCOPED_TRACE(How);
        Designer->ReloadPages(2);
        std::vector<TqvxDialogControl *> controls;
        const QImage surface = DesignedSurface(controls);
        ASSERT_EQ(controls.size(), 2 * DialogControlEntries().size() + 3);
        const QImage running = RunningForm();
        ExpectTheSamePlaces(surface, running, controls);
        // A label shows its caption: its object has the size of what it shows, and that is not
        // one colour.
        for (TqvxDialogControl *c : controls)
            if (dynamic_cast<TqvxLabelControl *>(c)) {
                SCOPED_TRACE(c->Name().toStdString());
                ASSERT_GT(c->Width(), 4);
                ASSERT_GT(c->Height(), 4);
                EXPECT_GT(ColoursAt(running, c), 2);
            }
    };
    compare("as made");

    // Saved, and read back from a template whose self-sizing labels give no size.
    QBuffer saved;
    saved.open(QIODevice::ReadWrite);
    Report->SaveToStream(&saved);
    QString text = QString::fromUtf8(saved.data());
    static const QRegularExpression selfSizing(QStringLiteral("<TqvxLabelControl (?![^>]*AutoSize=\"False\")[^>]*>"));
    static const QRegularExpression size(QStringLiteral(" (Width|Height)=\"[^\"]*\""));
    int stripped = 0;
    for (qsizetype at = 0;;) {
        const QRegularExpressionMatch m = selfSizing.match(text, at);
        if (!m.hasMatch())
            break;
        QString element = m.captured(0);
        element.remove(size);
        text.replace(m.capturedStart(), m.capturedLength(), element);
        at = m.capturedStart() + element.size();
        ++stripped;
    }
    EXPECT_EQ(stripped, 2);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("labels.qv3"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    Designer->LoadFile(file, false);
    QApplication::processEvents();
    Dialog = dynamic_cast<TqvxDialogPage *>(Report->FindObject(QStringLiteral("DialogPage1")));
    ASSERT_NE(Dialog, nullptr);
    compare("read back");
}

// A template as authors make them: labels without a size, with a font, alignment and word wrap
// of their own, read from the file; a label, a check box and speed buttons on a coloured panel;
// flat and pressed speed buttons. The surface draws each as the running form shows it.
TEST_F(DialogDesignTest, ATemplatesControlsLookOnTheSurfaceAsOnTheRunningForm)
{
    Designer->LoadFile(qvxtest::TestDataPath(QStringLiteral("addins-xml/regress/dialog-page-drawing.qv3")), false);
    QApplication::processEvents();
    Dialog = dynamic_cast<TqvxDialogPage *>(Report->FindObject(QStringLiteral("DialogPage1")));
    ASSERT_NE(Dialog, nullptr);
    std::vector<TqvxDialogControl *> controls;
    const QImage surface = DesignedSurface(controls);
    ASSERT_EQ(controls.size(), 15u);
    const QImage running = RunningForm();
    ExpectTheSamePlaces(surface, running, controls);
    for (TqvxDialogControl *c : controls) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_GT(c->Width(), 4);
        EXPECT_GT(c->Height(), 1);
        if (dynamic_cast<TqvxBevelControl *>(c))
            continue;
        // Drawn: more than the colour of what holds it.
        EXPECT_GT(ColoursAt(surface, c), 2);
    }
    // The check box on the panel stands on the panel's colour.
    auto *check = Report->FindObject(QStringLiteral("ChkP"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(QColor(surface.pixel(int(check->AbsLeft() + check->Width()) - 2, int(check->AbsTop()) + 1)), ColorToQColor(TColor(8454143)));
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

// A control placed from the palette has no colour of its own: the template it is saved in
// writes none for it, also after an undo step read the page back, until the author gives it one.
TEST_F(DialogDesignTest, APlacedControlWritesAColourOnlyOnceOneIsSet)
{
    const auto startTag = [this](const QString &Name) {
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        Report->SaveToStream(&saved);
        const QRegularExpression tag(QStringLiteral("<Tqvx\\w+ Name=\"%1\"[^>]*>").arg(Name));
        return tag.match(QString::fromUtf8(saved.data())).captured(0);
    };
    TqvxComponent *label = Place(TqvxLabelControl::StaticClassInfo(), 20, 20, 100, 40);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(Place(TqvxCheckBoxControl::StaticClassInfo(), 20, 60, 140, 80), nullptr);
    for (const char *name : {"Label1", "CheckBox1"}) {
        const QString tag = startTag(QLatin1String(name));
        ASSERT_FALSE(tag.isEmpty()) << name;
        EXPECT_FALSE(tag.contains(QStringLiteral(" Color="))) << tag.toStdString();
    }
    Designer->UndoCmdExecute();
    QApplication::processEvents();
    EXPECT_TRUE(startTag(QStringLiteral("CheckBox1")).isEmpty());
    EXPECT_FALSE(startTag(QStringLiteral("Label1")).contains(QStringLiteral(" Color=")));
    auto *again = dynamic_cast<TqvxDialogControl *>(Report->FindObject(QStringLiteral("Label1")));
    ASSERT_NE(again, nullptr);
    again->SetColor(TColor(0xFFFFFF));
    EXPECT_TRUE(startTag(QStringLiteral("Label1")).contains(QStringLiteral(" Color=\"16777215\"")));
}
