// The application's window walked at random, as an author works on a template with a dialog
// page: the form and its controls clicked, the main tabs and the page tabs switched, the run's
// dialog answered, controls placed, moved, deleted, cut and pasted, Undo and Redo, the tab
// order editor, Delete Page, New Report, the template opened again. After every step the
// window lives and no widget of it keeps, as the focus it gives back, a widget that left it;
// at the end, Undo back to the last open or New Report gives the template as it was there.
//
// Each walk follows its seed. A walk that fails prints its steps (also when the process dies
// under the address sanitizer); QVX_DIALOG_WALK_SEED=<seed> runs that walk alone and prints
// each step before it is taken, QVX_DIALOG_WALK_STEPS=<n> sets its length.
#include "VyDesigner.h"
#include "VyDialogPageWindow.h"
#include "VyTestSupport.h"
#include "WalkDialogs.h"
#include "WalkSupport.h"

#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxDialogForm.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "surface/qvxDesgnWorkspace.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vytest;

const char *const kTemplate = QVX_TEST_DATA_DIR "/app/dialog-page-preview-then-design.qv3";
const std::vector<unsigned> kSeeds = {1, 2, 3, 4};
constexpr int kSteps = 200;

// The walk being taken, for the report of a process that dies in it.
std::string &WalkSoFar()
{
    static std::string steps;
    return steps;
}

class VyDialogPageWalkTest : public ::testing::TestWithParam<unsigned>, protected TDialogPageWindow
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        if (!EngineClass())
            GTEST_SKIP() << "no report engine is registered";
        auto dialogs = std::make_unique<TWalkDialogs>();
        FDialogs = dialogs.get();
        FScripted = SetUIService(std::move(dialogs));
        ShowWindow();
        ASSERT_TRUE(Designer);
        FReplay = qEnvironmentVariableIsSet("QVX_DIALOG_WALK_SEED");
        PrintWalkOnDeath("The dialog page walk", &WalkSoFar());
    }
    void TearDown() override
    {
        CloseWindow();
        if (FScripted)
            SetUIService(std::move(FScripted));
        FDialogs = nullptr;
        WalkSoFar().clear();
    }

    int Pick(int Count) { return Count <= 1 ? 0 : int(FRandom() % unsigned(Count)); }
    bool Chance(int Percent) { return Pick(100) < Percent; }

    bool OnDesignTab() const { return FWindow->PageControl1()->currentWidget() == FWindow->DesignerSheet(); }
    // The dialog page in the design tab with its form, or nil.
    TqvxDialogPage *ShownDialogPage() const
    {
        return OnDesignTab() && Designer->DialogForm() ? dynamic_cast<TqvxDialogPage *>(Designer->Page()) : nullptr;
    }
    std::vector<TqvxDialogControl *> ControlsOf(TqvxDialogPage *Page) const
    {
        std::vector<TqvxDialogControl *> controls;
        for (TqvxComponent *c : Page->AllObjects())
            if (auto *control = dynamic_cast<TqvxDialogControl *>(c))
                controls.push_back(control);
        return controls;
    }
    QPoint InSurface(QPoint At) const
    {
        const QRect area = Surface()->rect().adjusted(1, 1, -2, -2);
        return QPoint(std::clamp(At.x(), area.left(), area.right()), std::clamp(At.y(), area.top(), area.bottom()));
    }
    QPoint RandomPoint()
    {
        const QRect area = Surface()->rect();
        return InSurface(QPoint(Pick(std::max(1, area.width())), Pick(std::max(1, area.height()))));
    }
    static QPoint CentreOf(TqvxDialogControl *Control)
    {
        return QPoint(int(Control->AbsLeft() + Control->Width() / 2), int(Control->AbsTop() + Control->Height() / 2));
    }
    // A click from the window system: the widget under it takes the focus as for a user.
    static void Click(QWidget *Widget, QPoint At) { QTest::mouseClick(Widget, Qt::LeftButton, Qt::NoModifier, At); }
    void Menu(const char *Item) { FWindow->MenuItem(QLatin1String(Item))->trigger(); }
    void AnswerTheRun() { FDialogs->RunAnswer = Chance(50) ? QDialog::Accepted : QDialog::Rejected; }

    // One step chosen among those the window offers now; returns what was done.
    QString Step();
    // The end of a walk: Undo back to the last open or New Report, which left Undos undo
    // points.
    void UndoToTheStart(int Undos);

    std::unique_ptr<TUIService> FScripted;
    TWalkDialogs *FDialogs = nullptr;
    std::mt19937 FRandom;
    bool FReplay = false;
    // Where the walk may be undone back to: the last open, and each New Report after it that
    // Undo has not gone back past (Undo goes on to the report before it), with the number of
    // undo points each left and the template as it was there.
    struct TStart
    {
        int Undos = 0;
        QByteArray Template;
        QString By;
    };
    std::vector<TStart> FStarts;
};

QString VyDialogPageWalkTest::Step()
{
    enum TKind {
        ClickForm, ClickControl, MainTab, PageTab, Insert, Move, Delete, Cut, Copy, Paste, Undo, Redo,
        TabOrder, DeletePage, NewReport, NewDialog, Open, Key, KindCount
    };
    // How often each comes up where it can.
    static const int weights[KindCount] = {10, 10, 8, 6, 6, 6, 3, 3, 2, 3, 4, 2, 3, 1, 1, 2, 2, 5};
    TqvxDialogPage *page = ShownDialogPage();
    const std::vector<TqvxDialogControl *> controls = page ? ControlsOf(page) : std::vector<TqvxDialogControl *>();
    const auto can = [&](int Kind) {
        switch (Kind) {
        case ClickForm:
        case Insert:
        case TabOrder: return page != nullptr;
        case ClickControl:
        case Move:
        case Delete:
        case Cut:
        case Copy: return page != nullptr && !controls.empty();
        case PageTab: return OnDesignTab();
        case Key: return OnDesignTab() && Designer->Page() != nullptr;
        default: return true;
        }
    };
    int total = 0;
    for (int k = 0; k < KindCount; ++k)
        total += can(k) ? weights[k] : 0;
    int roll = Pick(total);
    int kind = 0;
    for (; kind < KindCount; ++kind) {
        if (!can(kind))
            continue;
        if (roll < weights[kind])
            break;
        roll -= weights[kind];
    }
    // A control chosen now, so that its name is in the step's line before anything changes.
    TqvxDialogControl *control = controls.empty() ? nullptr : controls[size_t(Pick(int(controls.size())))];
    const QString name = control ? control->Name() : QString();
    const auto announce = [this](const QString &Line) {
        if (FReplay)
            std::fprintf(stderr, "  %s\n", Line.toUtf8().constData());
        WalkSoFar() += "  " + Line.toStdString() + "\n";
        return Line;
    };
    switch (kind) {
    case ClickForm: {
        const QPoint at = RandomPoint();
        announce(QStringLiteral("click the form at %1, %2").arg(at.x()).arg(at.y()));
        Click(Surface(), at);
        return {};
    }
    case ClickControl: {
        const QPoint at = InSurface(CentreOf(control));
        announce(QStringLiteral("click %1").arg(name));
        Click(Surface(), at);
        return {};
    }
    case MainTab: {
        QTabBar *bar = FWindow->PageControl1()->tabBar();
        const int to = OnDesignTab() ? 1 : 0;
        AnswerTheRun();
        announce(QStringLiteral("main tab %1%2")
                     .arg(bar->tabText(to))
                     .arg(to == 1 ? QStringLiteral(", the run's dialog %1").arg(FDialogs->RunAnswer == QDialog::Accepted ? "OK" : "Cancel")
                                  : QString()));
        Click(bar, bar->tabRect(to).center());
        return {};
    }
    case PageTab: {
        QTabBar *tabs = Designer->Tabs();
        const int to = Pick(tabs->count());
        announce(QStringLiteral("page tab %1 (%2)").arg(to).arg(tabs->tabText(to)));
        Click(tabs, tabs->tabRect(to).center());
        return {};
    }
    case Insert: {
        static const char *const classes[] = {"TqvxButtonControl",  "TqvxEditControl",     "TqvxCheckBoxControl",
                                              "TqvxLabelControl",   "TqvxPanelControl",    "TqvxGroupBoxControl",
                                              "TqvxListBoxControl", "TqvxComboBoxControl", "TqvxRadioButtonControl",
                                              "TqvxMemoControl"};
        const QString cls = QLatin1String(classes[Pick(int(std::size(classes)))]);
        const QPoint from = RandomPoint();
        const QPoint to = InSurface(from + QPoint(20 + Pick(100), 10 + Pick(40)));
        announce(QStringLiteral("insert %1 from %2, %3 to %4, %5").arg(cls).arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
        if (QAction *button = PaletteButton(cls))
            button->trigger();
        Drag(from, to);
        return {};
    }
    case Move: {
        const QPoint from = InSurface(CentreOf(control));
        const QPoint by(Pick(81) - 40, Pick(81) - 40);
        announce(QStringLiteral("move %1 by %2, %3").arg(name).arg(by.x()).arg(by.y()));
        Drag(from, InSurface(from + by));
        return {};
    }
    case Delete:
    case Cut:
    case Copy: {
        static const char *const items[] = {"DeleteMI", "CutMI", "CopyMI"};
        const char *item = items[kind - Delete];
        announce(QStringLiteral("click %1, %2").arg(name, QLatin1String(item)));
        Click(Surface(), InSurface(CentreOf(control)));
        QApplication::processEvents();
        Menu(item);
        return {};
    }
    case Paste: announce(QStringLiteral("PasteMI")); Menu("PasteMI"); return {};
    case Undo: announce(QStringLiteral("UndoMI")); Menu("UndoMI"); return {};
    case Redo: announce(QStringLiteral("RedoMI")); Menu("RedoMI"); return {};
    case TabOrder: {
        // Some entries moved up or down, then OK or Cancel.
        std::vector<std::pair<int, bool>> moves(size_t(Pick(4)));
        for (auto &[row, up] : moves) {
            row = Pick(8);
            up = Chance(50);
        }
        const bool ok = Chance(50);
        QString line = QStringLiteral("tab order editor:");
        for (const auto &[row, up] : moves)
            line += QStringLiteral(" %1 %2").arg(row).arg(up ? "up" : "down");
        announce(line + (ok ? QStringLiteral(", OK") : QStringLiteral(", Cancel")));
        FDialogs->OnForm = [moves, ok](QDialog &Form) {
            if (Form.objectName() != QLatin1String("TqvxTabOrderEditorForm"))
                return int(QDialog::Rejected);
            Form.show();
            auto *list = Form.findChild<QListWidget *>(QStringLiteral("ControlsLB"));
            for (const auto &[row, up] : moves) {
                if (!list || list->count() == 0)
                    break;
                list->setCurrentRow(row % list->count());
                QTest::mouseClick(Form.findChild<QPushButton *>(up ? QStringLiteral("UpB") : QStringLiteral("DownB")), Qt::LeftButton);
            }
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        Designer->PagePopupShow();
        Designer->PagePopup()->findChild<QAction *>(QStringLiteral("TabOrderMI"))->trigger();
        FDialogs->OnForm = nullptr;
        return {};
    }
    case DeletePage: announce(QStringLiteral("DeletePageMI")); Menu("DeletePageMI"); return {};
    case NewReport:
        announce(QStringLiteral("NewReportMI, No"));
        Menu("NewReportMI");
        return QStringLiteral("New Report");
    case NewDialog: announce(QStringLiteral("NewDialogMI")); Menu("NewDialogMI"); return {};
    case Open: {
        AnswerTheRun();
        announce(QStringLiteral("OpenMI the template, No, the run's dialog %1").arg(FDialogs->RunAnswer == QDialog::Accepted ? "OK" : "Cancel"));
        FDialogs->OpenFile = QString::fromUtf8(kTemplate);
        Menu("OpenMI");
        FDialogs->OpenFile.clear();
        return QStringLiteral("the open");
    }
    case Key: {
        static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Tab, Qt::NoModifier},      {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},   {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Escape, Qt::NoModifier}};
        const auto &[key, modifiers] = keys[Pick(int(std::size(keys)))];
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow.get();
        announce(QStringLiteral("key %1 to %2").arg(QKeySequence(key | modifiers).toString(), target->objectName()));
        QTest::keyClick(target, Qt::Key(key), modifiers);
        return {};
    }
    default: return {};
    }
}

void VyDialogPageWalkTest::UndoToTheStart(int Undos)
{
    // Undo acts on a page; the code tab's Undo is the editor's own.
    if (!OnDesignTab()) {
        QTabBar *bar = FWindow->PageControl1()->tabBar();
        Click(bar, bar->tabRect(0).center());
        QApplication::processEvents();
    }
    if (!Designer->Page() && Designer->Tabs()->count() > 1) {
        Click(Designer->Tabs(), Designer->Tabs()->tabRect(Designer->Tabs()->count() - 1).center());
        QApplication::processEvents();
    }
    for (int left = Designer->UndoBuffer()->UndoCount(); left > Undos; --left) {
        Menu("UndoMI");
        QApplication::processEvents();
    }
}

TEST_P(VyDialogPageWalkTest, DialogPageWalk)
{
    const unsigned seed = GetParam();
    const int steps = std::max(1, WalkFromEnvironment("QVX_DIALOG_WALK_STEPS", kSteps));
    FRandom.seed(seed);
    WalkSoFar() = "seed " + std::to_string(seed) + " (QVX_DIALOG_WALK_SEED=" + std::to_string(seed) + " replays it):\n";
    if (FReplay)
        std::fprintf(stderr, "%s", WalkSoFar().c_str());
    // The walk starts from the template opened as a user opens it.
    FDialogs->RunAnswer = QDialog::Rejected;
    FDialogs->OpenFile = QString::fromUtf8(kTemplate);
    Menu("OpenMI");
    FDialogs->OpenFile.clear();
    QApplication::processEvents();
    ASSERT_TRUE(VyReport()->FindObject(QStringLiteral("DialogPage1"))) << "the template opened";
    WalkSoFar() += "  OpenMI the template, the run's dialog Cancel\n";
    FStarts = {{Designer->UndoBuffer()->UndoCount(), Saved(), QStringLiteral("the open")}};

    for (int i = 0; i < steps; ++i) {
        FDialogs->Met.clear();
        const QString started = Step();
        QApplication::processEvents();
        if (!FDialogs->Met.isEmpty())
            WalkSoFar() += "    (" + FDialogs->Met.join(QStringLiteral("; ")).toStdString() + ")\n";
        // The window lives on and shows the designer.
        ASSERT_TRUE(FWindow->isVisible()) << WalkSoFar();
        ASSERT_TRUE(VyReport()) << WalkSoFar();
        ASSERT_EQ(VyReport()->Designer(), Designer) << WalkSoFar();
        if (QWidget *stray = StrayFocusChild(FWindow.get()))
            FAIL() << stray->metaObject()->className() << " \"" << stray->objectName().toStdString()
                   << "\" keeps a focus child that is not inside it\n"
                   << WalkSoFar();
        const int undos = Designer->UndoBuffer()->UndoCount();
        while (FStarts.size() > 1 && undos < FStarts.back().Undos)
            FStarts.pop_back();
        if (started == QLatin1String("the open"))
            FStarts.clear();
        if (!started.isEmpty())
            FStarts.push_back({undos, Saved(), started});
    }
    const TStart &start = FStarts.back();
    UndoToTheStart(start.Undos);
    const QByteArray undone = Saved();
    const QByteArray &there = start.Template;
    if (undone != there) {
        qsizetype at = 0;
        while (at < undone.size() && at < there.size() && undone[at] == there[at])
            ++at;
        FAIL() << "Undo back to " << start.By.toStdString() << " does not give the template as it was there; first difference at "
               << at << ":\n  there: " << there.mid(std::max<qsizetype>(0, at - 80), 200).toStdString()
               << "\n  now:   " << undone.mid(std::max<qsizetype>(0, at - 80), 200).toStdString() << "\n"
               << WalkSoFar();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, VyDialogPageWalkTest, ::testing::ValuesIn(WalkSeeds("QVX_DIALOG_WALK_SEED", kSeeds)),
                         [](const ::testing::TestParamInfo<unsigned> &Info) { return "Seed" + std::to_string(Info.param); });

} // namespace
