// In-place text editing on the design surface: the editor over the object, its growth, and what
// goes back into the object when editing ends.
#include "surface/test_qvxDesgnWorkspace_fixture.h"

#include "surface/qvxInplaceMemo.h"

#include <QFontInfo>

namespace {

// Opens the surface's one in-place editor on a memo and checks what comes back. Set-up makes a
// memo 60 by 20 with the text "abc". A test calls Edit, changes the editor by key events or a
// resize, and ends with EditDone, which may write back, or with Escape, which drops the typing.
// The outcome is read from the memo's text and bounds and from the Modified counter.
class InplaceTest : public WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        Memo = View(nullptr, QStringLiteral("Memo1"), 40, 30, 60, 20);
        Memo->Font()->SetHeight(-13);
        Memo->SetText(QStringLiteral("abc"));
    }
    TInplaceMemo *Editor() const { return W->InplaceMemo(); }
    TqvxMemoView *Memo = nullptr;
};

TEST_F(InplaceTest, EditorLiesOverTheObjectAtTheZoom)
{
    struct Case
    {
        Extended Scale;
        QRect Geometry;
        int PixelHeight;
    };
    // Bounds are multiplied by the scale, then one pixel is added to width and height: at 2, 60
    // gives 121 and 20 gives 41. The font height scales too, and 13 * 0.5 = 6.5 is expected as 6.
    const Case cases[] = {{1, {40, 30, 61, 21}, 13}, {2, {80, 60, 121, 41}, 26}, {0.5L, {20, 15, 31, 11}, 6}};
    for (const Case &c : cases) {
        W->SetScale(c.Scale);
        Editor()->Edit(Memo);
        EXPECT_EQ(Editor()->geometry(), c.Geometry) << double(c.Scale);
        EXPECT_EQ(QFontInfo(Editor()->font()).pixelSize(), c.PixelHeight) << double(c.Scale);
        EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("abc"));
        Editor()->EditDone();
    }
    EXPECT_EQ(Modified, 0);
}

TEST_F(InplaceTest, EscapeWritesNothing)
{
    Editor()->Edit(Memo);
    QTest::keyClicks(Editor(), QStringLiteral("a much longer line of text than before"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Memo->Text(), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(double(Memo->Width()), 60);
    EXPECT_EQ(Modified, 0);
}

TEST_F(InplaceTest, TypingALongLineWidensTheObjectAsOneChange)
{
    Editor()->Edit(Memo);
    QTest::keyClicks(Editor(), QStringLiteral("a much longer line of text than before"));
    const int grown = Editor()->width();
    EXPECT_GT(grown, 61);
    EXPECT_EQ(Editor()->height(), 21);   // one line still fits
    Editor()->EditDone();
    EXPECT_EQ(Memo->Text(), QStringLiteral("a much longer line of text than before"));
    // The object takes the editor's width plus 5, while its height stays 20 because the editor did
    // not grow downwards.
    EXPECT_DOUBLE_EQ(double(Memo->Width()), grown + 5);
    EXPECT_DOUBLE_EQ(double(Memo->Height()), 20);
    EXPECT_EQ(Modified, 1);
}

TEST_F(InplaceTest, NewLinesGrowTheEditorDownwards)
{
    Editor()->Edit(Memo);
    // Edit leaves the whole text selected, so End must drop the selection first or the first
    // Return would replace "abc".
    QTest::keyClick(Editor(), Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(Editor(), Qt::Key_Return);
        QTest::keyClicks(Editor(), QStringLiteral("x"));
    }
    // Four lines of a 13-pixel font: (3 + 13) * 4 + 4.
    EXPECT_EQ(Editor()->height(), 68);
    Editor()->EditDone();
    // The editor's 68 pixels plus the same margin of 5.
    EXPECT_DOUBLE_EQ(double(Memo->Height()), 73);
    EXPECT_EQ(Memo->Lines()->Count(), 4);
}

TEST_F(InplaceTest, UnchangedTextIgnoresAResizedEditor)
{
    Editor()->Edit(Memo);
    Editor()->resize(200, 100);
    Editor()->EditDone();
    EXPECT_DOUBLE_EQ(double(Memo->Width()), 60);
    EXPECT_DOUBLE_EQ(double(Memo->Height()), 20);
    EXPECT_EQ(Modified, 0);
}

TEST_F(InplaceTest, TrailingLineBreakIsHiddenAndKeptUnlessTyped)
{
    Memo->Lines()->Clear();
    Memo->Lines()->Add(QStringLiteral("abc"));
    Memo->Lines()->Add(QString());
    ASSERT_TRUE(Memo->Text().endsWith(QLatin1Char('\n')));
    Editor()->Edit(Memo);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("abc"));
    Editor()->EditDone();
    EXPECT_TRUE(Memo->Text().endsWith(QLatin1Char('\n')));
    EXPECT_EQ(Modified, 0);

    Editor()->Edit(Memo);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("d"));
    Editor()->EditDone();
    // Changed text is written as the editor shows it, so the hidden line break is lost here.
    EXPECT_EQ(Memo->Text(), QStringLiteral("abcd"));
    EXPECT_EQ(Modified, 1);
}

TEST_F(InplaceTest, ObjectFreedWhileEditingIsNotWrittenTo)
{
    Editor()->Edit(Memo);
    QTest::keyClicks(Editor(), QStringLiteral("zzz"));
    // DeleteObjects works on the selection, so the memo being edited has to be selected first.
    Select({Memo});
    W->DeleteObjects();
    EXPECT_FALSE(Editor()->isVisible());
    Editor()->EditDone();   // the tracked object reads nil: nothing to write
    EXPECT_EQ(Modified, 1); // the deletion only
}

} // namespace
