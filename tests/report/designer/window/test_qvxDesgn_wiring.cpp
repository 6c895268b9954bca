// The designer window's commands that go through the separate units: clipboard, arrange and
// alignment, select same type, the dialog control's click handler and the inspector's units.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ScriptedUIService.h"
#include "qvxClass_dialog.h"
#include "surface/qvxClipboard.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxInsp.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include "code/qvxSynMemo.h"
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Gives the tests a band with two texts that differ in left edge, top and width, so that aligning,
// ordering and pasting leave a visible trace. SetUp only builds the report; every test calls Open
// itself, after adding objects or setting the script. Commands are then driven through their
// actions, keys or the component editor, and the tests compare the report, the selection and the
// undo count before and after.
class DesignerWiringTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        Band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 60);
        // Memo1 spans 10 to 110 and Memo2 130 to 190 inside the band; the numbers expected by the
        // alignment test are worked out from these.
        MemoA = Add<TqvxMemoView>(Band, QStringLiteral("Memo1"), 10, 0, 100, 20);
        MemoB = Add<TqvxMemoView>(Band, QStringLiteral("Memo2"), 130, 10, 60, 20);
        // The clipboard is shared by the whole process, so text without the marker replaces
        // whatever an earlier test copied and Paste starts disabled.
        QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    }
    QAction *Act(const char *Name) const { return Designer->Action(QString::fromLatin1(Name)); }
    // The surface with the keyboard, as when the author clicked into it.
    void FocusSurface()
    {
        Designer->show();
        Designer->activateWindow();
        (void)QTest::qWaitForWindowActive(Designer.get(), 1000);
        // A widget gets the keyboard focus only in an active window, hence the wait before this.
        // Its result is dropped on purpose: a platform that never activates the window does not
        // fail here.
        Designer->Workspace()->setFocus();
        QCoreApplication::processEvents();
    }
    // Counts by dynamic_cast, so a class derived from TqvxMemoView would count too. It needs a
    // page on show, because Page() is null on the code tab.
    int MemoCount() const
    {
        int count = 0;
        for (TqvxComponent *c : Designer->Page()->AllObjects())
            count += dynamic_cast<TqvxMemoView *>(c) != nullptr;
        return count;
    }

    // Plain pointers that are not cleared when a command removes the object. After a cut, look the
    // object up by name instead of using them.
    TqvxMasterData *Band = nullptr;
    TqvxMemoView *MemoA = nullptr;
    TqvxMemoView *MemoB = nullptr;
};

} // namespace

TEST_F(DesignerWiringTest, CopyAndPasteKeysOnTheSurfaceAddOneObjectAsOneUndoPoint)
{
    Open();
    FocusSurface();
    Select({MemoA});
    EXPECT_FALSE(Act("PasteCmd")->isEnabled()) << "plain text on the clipboard";
    QTest::keyClick(Designer->Workspace(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(TqvxClipboard::IsClipboardText(QGuiApplication::clipboard()->text()));
    EXPECT_TRUE(Act("PasteCmd")->isEnabled()) << "the copy enables Paste";

    // Read after the copy, so the one extra undo point below belongs to the paste alone.
    const int undo = UndoCount();
    QTest::keyClick(Designer->Workspace(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(MemoCount(), 3);
    EXPECT_EQ(UndoCount(), undo + 1);
    // Fatal, because front() on an empty selection would be undefined.
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
    TqvxComponent *pasted = Designer->SelectedObjects().front();
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(pasted, MemoA);
    // Memo1 was copied while Memo1 and Memo2 both exist, so the next free name is Memo3.
    EXPECT_EQ(pasted->Name(), QStringLiteral("Memo3")) << "a taken name is renewed";
    EXPECT_NE(std::find(Designer->Objects().begin(), Designer->Objects().end(), pasted), Designer->Objects().end())
        << "the window lists the pasted object";
    EXPECT_TRUE(Designer->Modified());

    // One undo takes the paste back whole.
    Designer->UndoCmdExecute();
    EXPECT_EQ(MemoCount(), 2);
}

TEST_F(DesignerWiringTest, CutRemovesTheSelectionAndLeavesItOnTheClipboard)
{
    Open();
    Select({MemoB});
    const int undo = UndoCount();
    Act("CutCmd")->trigger();
    EXPECT_EQ(MemoCount(), 1);
    // Looked up by name, since MemoB may point to a freed object by now.
    EXPECT_EQ(Report->FindObject(QStringLiteral("Memo2")), nullptr);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("Name=\"Memo2\"")));
    // A tracked pointer tests false once its object is gone, so an entry left behind by the cut
    // would show up here.
    for (const TTracked<TqvxComponent> &c : Designer->Objects())
        EXPECT_TRUE(c) << "no freed object stays listed";

    // Unlike the copy, the cut freed the name Memo2, so the pasted object can keep it.
    Act("PasteCmd")->trigger();
    EXPECT_EQ(MemoCount(), 2);
    EXPECT_NE(Report->FindObject(QStringLiteral("Memo2")), nullptr) << "the free name is kept";
}

TEST_F(DesignerWiringTest, PasteFollowsTheMarkerAndShowsWhatCannotBePasted)
{
    Open();
    // The marker has to open the text: one leading space is enough to disable Paste, while the
    // bare marker with nothing after it enables it.
    const struct
    {
        QString Text;
        bool Enabled;
    } cases[] = {
        {QStringLiteral("plain words"), false},
        {QStringLiteral(" #QV3 clipboard#\n\r"), false},
        {QStringLiteral("#QV3 clipboard#\n\r"), true},
    };
    for (const auto &c : cases) {
        QGuiApplication::clipboard()->setText(c.Text);
        // Read straight after setText with no turn of the event loop, so the command must already
        // know the new clipboard text.
        EXPECT_EQ(Act("PasteCmd")->isEnabled(), c.Enabled) << c.Text.toStdString();
    }

    // Broken text pastes nothing: its message goes to the author, the report stays.
    auto owned = std::make_unique<TScriptedUIService>();
    // Ownership moves into SetUIService on the next line; this pointer keeps the service reachable
    // for queueing the answer and reading the calls.
    TScriptedUIService *scripted = owned.get();
    std::unique_ptr<TUIService> old = SetUIService(std::move(owned));
    // The answer must be queued before the command runs, because the message is shown inside
    // trigger().
    scripted->Queue(TUIAnswer{});
    // The marker is right, so Paste is enabled and really runs; the tag after it is never closed,
    // which makes the reading fail.
    QGuiApplication::clipboard()->setText(QStringLiteral("#QV3 clipboard#\n\r<TqvxMemoView Name=\"X\""));
    const int undo = UndoCount();
    Act("PasteCmd")->trigger();
    // Copied out before the old service returns: the call below hands back the scripted one as a
    // temporary, which is destroyed at once and leaves the pointer dangling. Restoring comes
    // before the assertions so that a fatal one cannot leave the scripted service installed.
    const QList<TUICall> calls = scripted->Calls();
    SetUIService(std::move(old));
    EXPECT_EQ(MemoCount(), 2);
    EXPECT_EQ(UndoCount(), undo);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.front().Kind, TUICallKind::Message);
}

TEST_F(DesignerWiringTest, BringToFrontAndSendToBackReorderTheBandAsOneUndoPoint)
{
    Open();
    Select({MemoA});
    int undo = UndoCount();
    Act("BringToFrontCmd")->trigger();
    // The order of Objects() is the stacking order: the last entry is in front, the first at the
    // back.
    EXPECT_EQ(Band->Objects().last(), MemoA);
    EXPECT_EQ(UndoCount(), ++undo);
    ASSERT_EQ(Designer->SelectedObjects().size(), 1u);
    EXPECT_EQ(Designer->SelectedObjects().front(), MemoA) << "the selection stays";

    Act("SendToBackCmd")->trigger();
    EXPECT_EQ(Band->Objects().first(), MemoA);
    EXPECT_EQ(UndoCount(), ++undo);

    // Memo1 is at the back after the step above, so a move to the front would take it out of first
    // place.
    MemoA->SetRestrictions(TqvxRestrictions{rfDontMove});
    Select({MemoA});
    Act("BringToFrontCmd")->trigger();
    EXPECT_EQ(Band->Objects().first(), MemoA) << "an object that may not move keeps its place";
}

TEST_F(DesignerWiringTest, AlignmentButtonsWorkOnTheSelection)
{
    Open();
    auto *bar = Designer->findChild<QToolBar *>(QStringLiteral("AlignTB"));
    ASSERT_NE(bar, nullptr);
    // The rows build on each other, with Memo1 (left 10, width 100) as the model. Lefts: Memo2
    // goes from 130 to 10. Rights: Memo1 ends at 110, and 110 - 60 gives left 50. Same width:
    // Memo2 grows to 100 and keeps left 50. Reordering the rows changes the expected numbers.
    const struct
    {
        const char *Button;
        Extended Left;
        Extended Width;
    } cases[] = {
        {"AlignLeftsB", 10, 60},
        {"AlignRightsB", 50, 60},
        {"SameWidthB", 50, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Button);
        QAction *button = bar->findChild<QAction *>(QString::fromLatin1(c.Button));
        // findChild sees only actions owned by the bar or its children; an action owned elsewhere
        // and merely added to the bar is found through actions().
        if (!button)
            for (QAction *a : bar->actions())
                if (a->objectName() == QLatin1String(c.Button))
                    button = a;
        ASSERT_NE(button, nullptr);
        Select({MemoA, MemoB});
        const int undo = UndoCount();
        button->trigger();
        EXPECT_DOUBLE_EQ(double(MemoB->Left()), double(c.Left));
        EXPECT_DOUBLE_EQ(double(MemoB->Width()), double(c.Width));
        EXPECT_EQ(UndoCount(), undo + 1);
    }

    // One selected object aligns to nothing: no undo point.
    Select({MemoA});
    const int undo = UndoCount();
    for (QAction *a : bar->actions())
        if (a->objectName() == QLatin1String("AlignLeftsB"))
            a->trigger();
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(DesignerWiringTest, SelectSameTypeTakesExactlyTheClass)
{
    auto *other = Add<TqvxMasterData>(Page, QStringLiteral("MasterData2"), 0, 140, 700, 40);
    // Same class but in another band, so it separates the two commands: the first stops at Memo1's
    // band, the second takes the whole page.
    auto *far = Add<TqvxMemoView>(other, QStringLiteral("Memo3"), 0, 0, 50, 20);
    // A text object of another class in the same band, which neither command may take.
    auto *system = Add<TqvxSysMemoView>(Band, QStringLiteral("SysMemo1"), 300, 0, 50, 20);
    Open();
    const struct
    {
        const char *Item;
        std::vector<TqvxComponent *> Expected;
    } cases[] = {
        {"SelectAllOfTypeMI", {MemoA, MemoB}},
        {"SelectAllOfTypeOnPageMI", {MemoA, MemoB, far}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        // Selected anew in each round, as the previous command widened the selection.
        Select({MemoA});
        auto *item = Designer->PagePopup()->findChild<QAction *>(QString::fromLatin1(c.Item));
        if (!item)
            for (QAction *a : Designer->PagePopup()->actions())
                if (a->objectName() == QLatin1String(c.Item))
                    item = a;
        ASSERT_NE(item, nullptr);
        item->trigger();
        std::vector<TqvxComponent *> selected;
        for (const TTracked<TqvxComponent> &s : Designer->SelectedObjects())
            selected.push_back(s);
        // The order of the selection is not part of the check, so both lists are sorted by address
        // and compared as sets.
        std::sort(selected.begin(), selected.end());
        std::vector<TqvxComponent *> expected = c.Expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selected, expected);
        EXPECT_EQ(std::count(selected.begin(), selected.end(), system), 0);
        // The surface keeps a selection list of its own, so it is compared separately from the
        // window's.
        std::vector<TqvxComponent *> onSurface;
        for (const TTracked<TqvxComponent> &s : Designer->Workspace()->SelectedObjects())
            onSurface.push_back(s);
        std::sort(onSurface.begin(), onSurface.end());
        EXPECT_EQ(onSurface, expected) << "the surface shows the same selection";
    }
}

TEST_F(DesignerWiringTest, SelectSameTypeItemsFollowTheCommandsRule)
{
    Open();
    QAction *items[2] = {};
    for (QAction *a : Designer->PagePopup()->actions()) {
        if (a->objectName() == QLatin1String("SelectAllOfTypeMI"))
            items[0] = a;
        if (a->objectName() == QLatin1String("SelectAllOfTypeOnPageMI"))
            items[1] = a;
    }
    ASSERT_NE(items[0], nullptr);
    ASSERT_NE(items[1], nullptr);
    // The items are enabled for exactly one selected object that is not the page; a second text is
    // already too many, although both are of one class.
    const struct
    {
        const char *Selected;
        std::vector<TqvxComponent *> Selection;
        bool Enabled;
    } cases[] = {
        {"the page", {Page}, false},
        {"one text", {MemoA}, true},
        {"two texts", {MemoA, MemoB}, false},
        {"a band", {Band}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Selected);
        // The list is filled directly, so the change has to be announced by hand before the
        // command states are read. PagePopupShow then stands in for opening the menu.
        Designer->SelectedObjects().clear();
        for (TqvxComponent *s : c.Selection)
            Designer->SelectedObjects().emplace_back(s);
        Designer->HandleSelectionChanged(Designer.get());
        Designer->PagePopupShow();
        EXPECT_EQ(Act("SelectAllOfTypeCmd")->isEnabled(), c.Enabled);
        for (QAction *item : items) {
            SCOPED_TRACE(item->objectName().toStdString());
            EXPECT_EQ(item->isEnabled(), c.Enabled);
            // An enabled item is not triggered, since it would change the selection for the next
            // one: from Memo1 alone it would select Memo2 as well.
            if (c.Enabled)
                continue;
            // A disabled item leaves the selection as it was, whoever triggers it.
            item->trigger();
            EXPECT_EQ(Designer->SelectedObjects().size(), c.Selection.size());
        }
    }
}

TEST_F(DesignerWiringTest, ADialogControlsClickHandlerCompilesInEveryLanguage)
{
    auto *control = Add<TqvxDialogControl>(Page, QStringLiteral("Button1"));
    const struct
    {
        const char *Language;
        QStringList Script;
        const char *Header;
    } cases[] = {
        {"RuvereRuvizu", {"begin", "end."}, "procedure Button1OnClick(Sender: TqvxComponent);"},
        {"Z++Uravev", {"{", "}"}, "void Button1OnClick(TqvxComponent Sender)"},
        {"VirizIvizev", {"Dim x", "x = 1"}, "sub Button1OnClick(Sender)"},
        {"JScript", {"var x;", "x = 1;"}, "function Button1OnClick(Sender)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Language);
        // A name left from the previous language would make the button look as if it already had a
        // handler.
        control->OnClick.clear();
        Report->SetScriptLanguage(QString::fromLatin1(c.Language));
        Report->SetScriptText(c.Script);
        if (Designer) {
            // The report lets go of the designer before it is destroyed. The new one is opened
            // after the language and the script are set, so it starts from this round's code.
            Report->SetDesigner(nullptr);
            Designer.reset();
        }
        Open();
        Select({control});
        std::unique_ptr<TqvxComponentEditor> editor =
            ComponentEditorRegistry().GetComponentEditor(control, Designer.get(), nullptr);
        ASSERT_NE(editor, nullptr);
        // Edit returns true when it wrote a new handler and false when it found one, as the second
        // call below shows.
        EXPECT_TRUE(editor->Edit());
        EXPECT_EQ(control->OnClick, QStringLiteral("Button1OnClick"));
        EXPECT_EQ(Designer->Page(), nullptr) << "the code tab";
        const QStringList code = Designer->Code();
        // indexOf on a string list compares whole lines, so the header must stand alone on its
        // line, spaces and semicolon included.
        const int heading = int(code.indexOf(QString::fromLatin1(c.Header)));
        ASSERT_GE(heading, 0) << code.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Designer->CodeWindow()->GetPos().y() - 1, heading + 2) << "in the handler's body";

        // The designer's code is handed to the report so that the generated handler is really
        // compiled, not just compared as text.
        Report->SetScriptText(code);
        EXPECT_TRUE(Report->PrepareScript()) << Report->Errors().join(QLatin1Char('\n')).toStdString();

        // Again: the handler is found, not written twice.
        editor = ComponentEditorRegistry().GetComponentEditor(control, Designer.get(), nullptr);
        EXPECT_FALSE(editor->Edit());
        EXPECT_EQ(Designer->Code(), code);
    }
}

TEST_F(DesignerWiringTest, TheInspectorShowsLengthsInTheDesignersUnit)
{
    // 96 / 2.54 pixels make one centimetre, so the width is 5 cm or about 188.976 pixels. That
    // shows as 5, as 5 / 2.54 = 1.97 inches and as 188.98 pixels: two decimals at most, with no
    // trailing zeros.
    MemoA->SetWidth(96 / 2.54L * 5);
    Open();
    const struct
    {
        TqvxDesignerUnits Units;
        const char *Shown;
    } cases[] = {{duCM, "5"}, {duInches, "1.97"}, {duPixels, "188.98"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown);
        Designer->SetUnits(c.Units);
        Select({MemoA});
        TqvxObjectInspector *inspector = Designer->Inspector();
        // Stays empty if there is no Width row, so a missing row fails the comparison.
        QString width;
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowName(i) == QLatin1String("Width"))
                width = inspector->RowValue(i);
        EXPECT_EQ(width, QString::fromLatin1(c.Shown));
    }
}
