// The keyboard on the offscreen design surface: arrows with and without modifiers, Tab, the
// held key that makes one change, and restricted objects that keys cannot move or size.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "qvxClass_frames.h"
#include "qvxDMPClass.h"
#include "surface/qvxInplaceMemo.h"

#include <QApplication>
#include <QKeyEvent>

#include <vector>

namespace {

constexpr Extended mm = 3.77953L;

class KeysTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        Band1 = Band<TqvxMasterData>(QStringLiteral("MasterData1"), 20, 300);
        M1 = View(Band1, QStringLiteral("Memo1"), 40, 40, 100, 20);
        M2 = View(Band1, QStringLiteral("Memo2"), 400, 40, 50, 20);
        M3 = View(Band1, QStringLiteral("Memo3"), 60, 200, 50, 20);
        W->GridX = W->GridY = mm;
    }
    void Key(int K, Qt::KeyboardModifiers Mods = Qt::NoModifier, bool Repeat = false, bool Release = true)
    {
        QKeyEvent press(QEvent::KeyPress, K, Mods, QString(), Repeat);
        QApplication::sendEvent(W.get(), &press);
        if (!Release)
            return;
        QKeyEvent release(QEvent::KeyRelease, K, Mods, QString(), Repeat);
        QApplication::sendEvent(W.get(), &release);
    }
    TqvxComponent *Selected() const
    {
        return W->SelectedObjects().size() == 1 ? W->SelectedObjects().front().Get() : nullptr;
    }

    TqvxMasterData *Band1 = nullptr;
    TqvxMemoView *M1 = nullptr;
    TqvxMemoView *M2 = nullptr;
    TqvxMemoView *M3 = nullptr;
};

struct TBounds
{
    Extended L, T, W, H;
};

// Every arrow key with each modifier, with snapping on and off and on a character grid: the
// bounds of the selected object afterwards, the object selected, and the changes raised.
TEST_F(KeysTest, ArrowsMoveResizePushOrSelectByTheirModifiers)
{
    struct Case
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Mods;
        bool CharGrid;
        bool GridAlign;
        TBounds After;
        int Selected; // 1, 2 or 3: Memo1..3
        int Changes;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const Case cases[] = {
        {"ctrl+right: one page unit", Qt::Key_Right, ctrl, false, true, {41, 40, 100, 20}, 1, 1},
        {"ctrl+right, snapping off", Qt::Key_Right, ctrl, false, false, {41, 40, 100, 20}, 1, 1},
        {"ctrl+up", Qt::Key_Up, ctrl, false, true, {40, 39, 100, 20}, 1, 1},
        {"ctrl+shift+right: one grid step", Qt::Key_Right, ctrl | shift, false, true, {40 + mm, 40, 100, 20}, 1, 1},
        {"ctrl+shift+left, snapping off", Qt::Key_Left, ctrl | shift, false, false, {40 - mm, 40, 100, 20}, 1, 1},
        {"ctrl+right on characters: one cell", Qt::Key_Right, ctrl, true, true, {49.6L, 40, 100, 20}, 1, 1},
        {"ctrl+down on characters: one row", Qt::Key_Down, ctrl, true, true, {40, 57, 100, 20}, 1, 1},
        {"shift+right widens", Qt::Key_Right, shift, false, true, {40, 40, 100 + mm, 20}, 1, 1},
        {"shift+down heightens", Qt::Key_Down, shift, false, false, {40, 40, 100, 20 + mm}, 1, 1},
        {"shift+left narrows", Qt::Key_Left, shift, false, true, {40, 40, 100 - mm, 20}, 1, 1},
        {"shift+right on characters", Qt::Key_Right, shift, true, true, {40, 40, 109.6L, 20}, 1, 1},
        {"alt+right pushes against the neighbour", Qt::Key_Right, alt, false, true, {300, 40, 100, 20}, 1, 1},
        {"alt+down pushes against the one below", Qt::Key_Down, alt, false, true, {40, 180, 100, 20}, 1, 1},
        {"alt+left: nothing there", Qt::Key_Left, alt, false, true, {40, 40, 100, 20}, 1, 0},
        {"right selects the neighbour", Qt::Key_Right, {}, false, true, {40, 40, 100, 20}, 2, 0},
        {"down selects the one below", Qt::Key_Down, {}, false, false, {40, 40, 100, 20}, 3, 0},
        {"up: nothing above keeps the selection", Qt::Key_Up, {}, false, true, {40, 40, 100, 20}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        M1->SetBounds(40, 40, 100, 20);
        W->SetGridType(c.CharGrid ? gtChar : gt1cm);
        W->GridX = c.CharGrid ? 9.6L : mm;
        W->GridY = c.CharGrid ? 17 : mm;
        W->GridAlign = c.GridAlign;
        Select({M1});
        Modified = 0;
        Key(c.Key, c.Mods);
        EXPECT_NEAR(double(M1->Left()), double(c.After.L), 1e-9);
        EXPECT_NEAR(double(M1->Top()), double(c.After.T), 1e-9);
        EXPECT_NEAR(double(M1->Width()), double(c.After.W), 1e-9);
        EXPECT_NEAR(double(M1->Height()), double(c.After.H), 1e-9);
        TqvxComponent *expected[] = {nullptr, M1, M2, M3};
        EXPECT_EQ(Selected(), expected[c.Selected]);
        EXPECT_EQ(Modified, c.Changes);
    }
}

// Objects that may not move or size, and sizes that would fall below zero: nothing changes and
// no change is raised.
TEST_F(KeysTest, RestrictedObjectsAndNegativeSizesStayAsTheyAre)
{
    struct Case
    {
        const char *Name;
        TqvxRestrictions Restrictions;
        Extended Width;
        int Key;
        Qt::KeyboardModifiers Mods;
    };
    const Case cases[] = {
        {"may not move: ctrl+right", {rfDontMove}, 100, Qt::Key_Right, Qt::ControlModifier},
        {"may not move: alt+right", {rfDontMove}, 100, Qt::Key_Right, Qt::AltModifier},
        {"may not size: shift+right", {rfDontSize}, 100, Qt::Key_Right, Qt::ShiftModifier},
        {"narrower than a step: shift+left", {}, 2, Qt::Key_Left, Qt::ShiftModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        M1->SetRestrictions(c.Restrictions);
        M1->SetBounds(40, 40, c.Width, 20);
        Select({M1});
        Modified = 0;
        Key(c.Key, c.Mods);
        EXPECT_EQ(M1->Left(), 40);
        EXPECT_EQ(M1->Width(), c.Width);
        EXPECT_EQ(Modified, 0);
    }
    M1->SetRestrictions({});
}

// The platform repeats a held key as presses and releases marked as repeats: twenty steps, one
// change, raised when the key is let go.
TEST_F(KeysTest, AHeldKeyMakesOneChangeOnItsRelease)
{
    Select({M1});
    for (int i = 0; i < 20; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier, QString(), i > 0);
        QApplication::sendEvent(W.get(), &press);
        if (i < 19) {
            QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier, QString(), true);
            QApplication::sendEvent(W.get(), &repeatRelease);
        }
    }
    EXPECT_EQ(M1->Top(), 60);
    EXPECT_EQ(Modified, 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::ControlModifier);
    QApplication::sendEvent(W.get(), &release);
    EXPECT_EQ(Modified, 1);
}

// Tab goes from a band into its first object and from object to object of the same parent,
// back to the first after the last; an empty band keeps the selection.
TEST_F(KeysTest, TabWalksTheBandsObjectsAndWraps)
{
    Select({Band1});
    std::vector<TqvxComponent *> walk;
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Tab);
        walk.push_back(Selected());
    }
    EXPECT_EQ(walk, (std::vector<TqvxComponent *>{M1, M2, M3, M1}));
    auto *empty = Band<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 40);
    Select({empty});
    Key(Qt::Key_Tab);
    EXPECT_EQ(Selected(), empty);
    EXPECT_EQ(Modified, 0);
}

// The nearest object: one in the selected object's rows wins however far; off the rows, one
// more to the right than below can be chosen, one more below than to the right cannot.
TEST_F(KeysTest, RightPrefersTheRowsThenTheDirection)
{
    auto *nearDiagonal = View(Band1, QStringLiteral("Near"), 150, 70, 20, 20);   // 10 right, 10 below
    Select({M1});
    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(), M2);

    M2->SetTop(150);            // M2 leaves the rows: 260 right, 90 below
    nearDiagonal->SetTop(120);  // 10 right, 60 below: more below than right
    Select({M1});
    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(), M2);

    M2->SetLeft(145);           // 5 right, 90 below: no candidate is left
    Select({M1});
    Key(Qt::Key_Right);
    EXPECT_EQ(Selected(), M1);
}

// Two dot-matrix texts with a frame line between them keep one character cell apart.
TEST_F(KeysTest, AltRightLeavesACellBeforeAFramedDotMatrixText)
{
    auto *a = View<TqvxDMPMemoView>(Band1, QStringLiteral("DMP1"), 0, 250, 48, 17);
    auto *b = View<TqvxDMPMemoView>(Band1, QStringLiteral("DMP2"), 192, 250, 48, 17);
    b->Frame()->SetTyp({ftLeft});
    Select({a});
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_NEAR(double(a->Left()), 192 - 48 - 9.6, 1e-9);
    b->Frame()->SetTyp({});
    a->SetLeft(0);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_NEAR(double(a->Left()), 192 - 48, 1e-9);
}

// Enter edits the one selected object, Delete deletes it as one change.
TEST_F(KeysTest, EnterEditsAndDeleteDeletes)
{
    int edits = 0;
    W->OnEdit = [&](QObject *) { ++edits; };
    Select({M3});
    Key(Qt::Key_Return);
    EXPECT_EQ(edits, 1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Modified, 1);
    EXPECT_EQ(Band1->Objects().size(), 2);
}

// While the in-place editor is open the keys are its own: the surface neither moves, nor
// selects, nor deletes, and the editor's caret and text take them.
TEST_F(KeysTest, KeysGoToTheOpenInplaceEditor)
{
    M1->SetText(QStringLiteral("abc"));
    Select({M1});
    W->InplaceMemo()->Edit(M1);
    ASSERT_TRUE(W->InplaceMemo()->isVisible());
    struct Case
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Mods;
    };
    const Case cases[] = {{"ctrl+right", Qt::Key_Right, Qt::ControlModifier},
                          {"shift+right", Qt::Key_Right, Qt::ShiftModifier},
                          {"alt+right", Qt::Key_Right, Qt::AltModifier},
                          {"right", Qt::Key_Right, {}},
                          {"tab", Qt::Key_Tab, {}},
                          {"delete", Qt::Key_Delete, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // As the scroll box hands it on.
        Key(c.Key, c.Mods);
        EXPECT_EQ(M1->Left(), 40);
        EXPECT_EQ(M1->Width(), 100);
        EXPECT_EQ(Selected(), M1);
        EXPECT_EQ(Band1->Objects().size(), 3);
        EXPECT_EQ(Modified, 0);
    }
    // The editor itself: Home, Right and Delete work on the text.
    QTest::keyClick(W->InplaceMemo(), Qt::Key_Home);
    QTest::keyClick(W->InplaceMemo(), Qt::Key_Right);
    QTest::keyClick(W->InplaceMemo(), Qt::Key_Delete);
    W->InplaceMemo()->EditDone();
    EXPECT_EQ(M1->Text(), QStringLiteral("ac"));
    EXPECT_EQ(M1->Left(), 40);
    EXPECT_EQ(Band1->Objects().size(), 3);
}

} // namespace
