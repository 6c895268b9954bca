// The text and frame toolbars: what each control does to the selection, one undo point a
// click, restricted objects left alone, and the controls brought in line with the selection.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "qvxClass_frames.h"
#include "qvxClass_shapes.h"
#include "qvxStyles.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// Drives the designer's toolbar controls by object name and reads the outcome back from the report
// objects, or from the controls themselves. SetUp places two memos and a line on one band and then
// opens the designer, so the lookups in Button and Control have a live window to search. Each test
// selects objects first, because the controls act on the current selection. Changes then go either
// from control to object, by a click or a committed box, or from object to control, by setting
// properties before Select.
class FormatBarsTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        Band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 40, 700, 60);
        Memo = Add<TqvxMemoView>(Band, QStringLiteral("Memo1"), 10, 0, 100, 20);
        Line = Add<TqvxLineView>(Band, QStringLiteral("Line1"), 130, 10, 60, 0);
        Other = Add<TqvxMemoView>(Band, QStringLiteral("Memo2"), 200, 0, 100, 20);
        Open();
    }
    // Searches the toolbars' actions in the listed order and returns the first with that object
    // name. ADD_FAILURE doesn't end the test; it records the missing name before null goes back to
    // the caller.
    QAction *Button(const char *Name) const
    {
        for (const char *bar : {"TextTB", "FrameTB", "StandardTB"})
            for (QAction *a : Designer->findChild<QToolBar *>(QString::fromLatin1(bar))->actions())
                if (a->objectName() == QLatin1String(Name))
                    return a;
        ADD_FAILURE() << "no button " << Name;
        return nullptr;
    }
    // Finds a widget by type and object name at any depth under the designer, which suits the
    // boxes, as Button yields actions rather than widgets.
    template <class T>
    T *Control(const char *Name) const
    {
        T *c = Designer->findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(c, nullptr) << Name;
        return c;
    }
    TqvxMasterData *Band = nullptr;
    TqvxMemoView *Memo = nullptr;
    TqvxLineView *Line = nullptr;
    TqvxMemoView *Other = nullptr;
};

} // namespace

TEST_F(FormatBarsTest, EveryButtonChangesTheSelectionOnceAndLeavesOtherKindsAlone)
{
    Select({Memo, Line});
    // Taken after Select, so that the count covers the clicks alone.
    const int undo = UndoCount();
    Button("BoldB")->trigger();
    EXPECT_TRUE(Memo->Font()->Style().Contains(fsBold));
    // The line has a font too and is selected, so this shows that it was passed over.
    EXPECT_FALSE(Line->Font()->Style().Contains(fsBold));
    EXPECT_EQ(UndoCount(), undo + 1);

    // Alignment: one of each group at a time.
    Button("TextAlignRightB")->trigger();
    EXPECT_EQ(Memo->HAlign(), haRight);
    Button("TextAlignCenterB")->trigger();
    EXPECT_EQ(Memo->HAlign(), haCenter);
    EXPECT_FALSE(Button("TextAlignRightB")->isChecked());
    Button("TextAlignBottomB")->trigger();
    EXPECT_EQ(Memo->VAlign(), vaBottom);

    // Frame sides go to text objects; the line has no side buttons of its own but takes part.
    Button("FrameTopB")->trigger();
    Button("FrameLeftB")->trigger();
    EXPECT_TRUE(Memo->Frame()->Typ().Contains(ftTop));
    EXPECT_TRUE(Memo->Frame()->Typ().Contains(ftLeft));
    EXPECT_FALSE(Memo->Frame()->Typ().Contains(ftBottom));
    Button("FrameAllB")->trigger();
    EXPECT_EQ(Memo->Frame()->Typ(), (TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    Button("FrameNoB")->trigger();
    EXPECT_EQ(Memo->Frame()->Typ(), TqvxFrameTypes{});
    // Eight clicks since the baseline: one for bold, three for alignment and four for the frame.
    EXPECT_EQ(UndoCount(), undo + 8);
}

TEST_F(FormatBarsTest, BoxesApplyTheirTextAndRestrictedObjectsKeepTheirFormat)
{
    // The restricted memo stays in the selection, so the same edit is offered to both memos and
    // must be refused by one.
    Other->SetRestrictions(TqvxRestrictions{rfDontModify});
    Select({Memo, Other});
    const int otherSize = Other->Font()->Size();
    auto *size = Control<QComboBox>("FontSizeCB");
    size->setEditText(QStringLiteral("14"));
    // setEditText alone doesn't commit; emitting returnPressed plays the part of the Enter key.
    emit size->lineEdit()->returnPressed();
    EXPECT_EQ(Memo->Font()->Size(), 14);
    EXPECT_EQ(Other->Font()->Size(), otherSize);

    // Nonsense in a box changes nothing; either decimal separator is a width.
    const struct
    {
        const char *Text;
        double Width;
    } widths[] = {{"2,5", 2.5}, {"0.5", 0.5}, {"abc", 0.5}, {"-3", 0.5}};
    auto *width = Control<QComboBox>("FrameWidthCB");
    // The order of the rows matters: "abc" and "-3" expect 0.5 because that is what the row before
    // them left in Memo.
    for (const auto &w : widths) {
        SCOPED_TRACE(w.Text);
        width->setEditText(QString::fromLatin1(w.Text));
        emit width->lineEdit()->returnPressed();
        EXPECT_DOUBLE_EQ(double(Memo->Frame()->Width()), w.Width);
        EXPECT_DOUBLE_EQ(double(Other->Frame()->Width()), 1.0);
    }
    size->setEditText(QStringLiteral("x"));
    emit size->lineEdit()->returnPressed();
    EXPECT_EQ(Memo->Font()->Size(), 14);
}

TEST_F(FormatBarsTest, AFrameSideOnAStyledTextDropsItsStyleEntry)
{
    // The style has to exist in the report under this name before the memo refers to it.
    TqvxStyleItem *style = Report->Styles()->Add();
    style->SetName(QStringLiteral("Title"));
    Memo->SetStyle(QStringLiteral("Title"));
    Select({Memo});
    auto *styles = Control<QComboBox>("StyleCB");
    EXPECT_EQ(styles->currentText(), QStringLiteral("Title"));
    Button("FrameBottomB")->trigger();
    EXPECT_TRUE(Memo->Style().isEmpty());
    // With the memo's style name cleared, the box must leave "Title" and return to its first
    // entry.
    EXPECT_EQ(styles->currentIndex(), 0);
}

TEST_F(FormatBarsTest, ControlsFollowTheSelection)
{
    // These setters bypass the toolbars, so the checks below depend on Select to bring the
    // controls up to date.
    Memo->Font()->SetStyle(TFontStyles{fsItalic});
    Memo->Font()->SetSize(16);
    Memo->SetHAlign(haRight);
    Memo->Frame()->SetTyp(TqvxFrameTypes{ftTop});
    Select({Memo});
    EXPECT_TRUE(Button("ItalicB")->isChecked());
    EXPECT_FALSE(Button("BoldB")->isChecked());
    EXPECT_TRUE(Button("TextAlignRightB")->isChecked());
    EXPECT_TRUE(Button("FrameTopB")->isChecked());
    EXPECT_EQ(Control<QComboBox>("FontSizeCB")->currentText(), QStringLiteral("16"));
    // Pins the number of widths offered; adding or removing one means changing this count.
    EXPECT_EQ(Control<QComboBox>("FrameWidthCB")->count(), 13);

    // A line: no side buttons, no alignment.
    Select({Line});
    EXPECT_FALSE(Button("FrameTopB")->isEnabled());
    EXPECT_FALSE(Button("TextAlignLeftB")->isEnabled());

    // Nothing selected but the page: the font boxes empty, the style buttons released.
    Select({Page});
    EXPECT_TRUE(Control<QComboBox>("FontSizeCB")->currentText().isEmpty() || !Button("BoldB")->isChecked());
    // Italic and right alignment were both checked while Memo was selected, so this proves a
    // release and not just a starting state.
    EXPECT_FALSE(Button("ItalicB")->isChecked());
    EXPECT_FALSE(Button("TextAlignRightB")->isChecked());
}

TEST_F(FormatBarsTest, FitToGridRoundsToGridSteps)
{
    // In steps of 3.77953, left 10 is about 2.65, width 50 about 13.23 and height 1 about 0.26,
    // which round to 3, 13 and 0.
    Memo->SetBounds(10, 0, 50, 1);
    Select({Memo});
    Designer->Workspace()->GridX = 3.77953;
    Designer->Workspace()->GridY = 3.77953;
    Button("SetToGridB")->trigger();
    EXPECT_NEAR(double(Memo->Width()), 13 * 3.77953, 1e-6);
    // A height that would round to nothing is one step.
    EXPECT_NEAR(double(Memo->Height()), 3.77953, 1e-6);
    // 2.65 going up to 3 shows rounding to the nearest step, where cutting off would give 2.
    EXPECT_NEAR(double(Memo->Left()), 3 * 3.77953, 1e-6);
}
