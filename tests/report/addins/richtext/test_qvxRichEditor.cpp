// The rich-text editor: its component editor's menu and switches over the selection, and the
// dialog under the scripted UI service: OK and Cancel, typing and formatting, the ruler, an
// inserted expression, files opened and saved, a font size that is not a number.
#include "../AddinEditorFixture.h"
#include "AddedFonts.h"
#include "Components.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "RenderHelper.h"
#include "ScriptedDialogs.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_font.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"
#include "richtext/qvxRich.h"
#include "richtext/qvxRichEditor.h"
#include "richtext/qvxRichEditorForm.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Body goes straight after the header, so it may open with control words of its own. Sizes in RTF
// are half-points: \fs20 is 10 points, the size the font box is expected to show for such text.
QByteArray Rtf(const QByteArray &Body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\fs20 " + Body + "}";
}

class RichEditorTest : public qvxtest::AddinEditorTest<TqvxRichView>
{
protected:
    // The base class has to run first, because A is used right after it. Each test so starts with
    // "Hello world" in A unless it loads something else.
    void SetUp() override
    {
        AddinEditorTest::SetUp();
        A->RichEdit()->LoadFromBytes(Rtf("Hello world"));
    }

    // The cast to a reference throws std::bad_cast for a dialog of another class, so a script
    // never goes on with the wrong form. The form is shown and exposed before it is returned,
    // since the scripts send real mouse and key events to its controls.
    static TqvxRichEditorForm &Shown(QDialog &Dialog)
    {
        auto &form = dynamic_cast<TqvxRichEditorForm &>(Dialog);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }

    // The Qt widget behind RichEdit1, for moving the caret and typing as a user would. The result
    // is null if that widget is not a QTextEdit.
    static QTextEdit *EditOf(TqvxRichEditorForm &Form) { return qobject_cast<QTextEdit *>(Form.RichEdit1->Widget()); }
};

} // namespace

TEST_F(RichEditorTest, TheEditorOfTheObjectItsMenuAndItsSwitches)
{
    QMenu menu;
    // The menu is declared before the editor and so outlives it; GetMenuItems below adds its
    // actions to this menu.
    const auto editor = EditorOf(A, &menu);
    ASSERT_TRUE(editor);
    // typeid of a reference to a polymorphic object gives its dynamic type, so this holds for
    // exactly TqvxRichEditor and not for a class derived from it.
    const TqvxComponentEditor &objectEditor = *editor;
    EXPECT_EQ(typeid(objectEditor), typeid(TqvxRichEditor));
    EXPECT_TRUE(editor->HasEditor());
    // The mode is set before the items are made, because their ticks are read from the object:
    // with smMaxHeight the tick belongs on mvStretchToMax and not on mvStretch.
    A->SetStretchMode(smMaxHeight);
    editor->GetMenuItems();
    QStringList items;
    // Each action becomes one string, "-" for a separator and a trailing "*" for a ticked item, so
    // order, captions and ticks are compared in one go.
    for (QAction *a : menu.actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? QStringLiteral("*") : QString()));
    // Captions come from the resources by key, so the test does not depend on the wording of the
    // loaded language.
    const auto caption = [](const char *Key) { return GlobalResources().Get(QLatin1String(Key)); };
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items.mid(0, 5), (QStringList{caption("mvHyperlink"), QStringLiteral("-"), caption("mvExpr") + QStringLiteral("*"),
                                            caption("mvStretch"), caption("mvStretchToMax") + QStringLiteral("*")}));

    // The switches act on every selected rich-text object that may be changed.
    Designer->Select({A, B, Locked});
    // The numbers given to Execute are not positions in the list above, because the separator
    // takes up a place there: expressions stand at 2 and are command 1, mvStretch is command 2 and
    // mvStretchToMax command 3.
    EXPECT_TRUE(EditorOf(A)->Execute(3, true));
    EXPECT_EQ(A->StretchMode(), smMaxHeight);
    EXPECT_EQ(B->StretchMode(), smMaxHeight);
    // Locked is in the selection as well, yet keeps its mode: the command skips it without failing
    // for the others.
    EXPECT_EQ(Locked->StretchMode(), smDontStretch);
    // Unticked it is no stretching, not the other stretch mode.
    EXPECT_TRUE(EditorOf(A)->Execute(3, false));
    EXPECT_EQ(A->StretchMode(), smDontStretch);
    EXPECT_EQ(B->StretchMode(), smDontStretch);
    EXPECT_TRUE(EditorOf(A)->Execute(2, true));
    EXPECT_EQ(B->StretchMode(), smActualHeight);
    EXPECT_TRUE(EditorOf(A)->Execute(1, false));
    EXPECT_FALSE(A->AllowExpressions());
    EXPECT_FALSE(B->AllowExpressions());
    EXPECT_TRUE(Locked->AllowExpressions());
    // A view item is the view editor's.
    EXPECT_TRUE(EditorOf(A)->Execute(53, false));
    // The editor was made for A, but B changes too, so this command also reaches the whole
    // selection.
    EXPECT_FALSE(B->Visible());
}

TEST_F(RichEditorTest, OkCopiesTheEditedTextBackAndCancelKeepsTheObjectsText)
{
    // The text is loaded afresh in each round, so what one round leaves in A cannot decide the
    // outcome of the next.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        A->RichEdit()->LoadFromBytes(Rtf("Hello world"));
        qvxtest::ScriptedDialogs dialogs;
        // The script does not run here but inside Edit() below, while the form is open. What it
        // returns is the dialog's result, so the button clicked last decides what Edit() gives
        // back.
        dialogs.Form([ok](QDialog &d) {
            TqvxRichEditorForm &f = Shown(d);
            EXPECT_EQ(f.RichEdit1->Document()->toPlainText(), QStringLiteral("Hello world"));
            QTextEdit *edit = EditOf(f);
            // Select "Hello", make it bold, type at the end.
            f.RichEdit1->Select(0, 5);
            QTest::mouseClick(f.BoldB, Qt::LeftButton);
            // textCursor() returns a copy, which has to be set back to take effect. Moving it to
            // the end also drops the selection; otherwise the typed text would replace "Hello".
            QTextCursor c = edit->textCursor();
            c.movePosition(QTextCursor::End);
            edit->setTextCursor(c);
            QTest::keyClicks(edit, QStringLiteral(" again"));
            // The cast gives both branches of the conditional one common type, QWidget pointer.
            QTest::mouseClick(ok ? static_cast<QWidget *>(f.OkB) : f.CancelB, Qt::LeftButton);
            return f.result();
        });
        EXPECT_EQ(EditorOf(A)->Edit(), ok);
        const TRichDocument *doc = A->RichEdit()->Document();
        EXPECT_EQ(doc->toPlainText(), ok ? QStringLiteral("Hello world again") : QStringLiteral("Hello world"));
        // QTextCursor takes only a non-const document. The cursor is used for reading alone, so
        // the document is not changed.
        QTextCursor c(const_cast<TRichDocument *>(doc));
        // charFormat() describes the character before the cursor, here the "e" of "Hello", which
        // is bold only when the edit was accepted.
        c.setPosition(2);
        EXPECT_EQ(c.charFormat().fontWeight() == QFont::Bold, ok);
    }
}

TEST_F(RichEditorTest, CancelKeepsTheTextAfterAFileWasOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.rtf"));
    {
        // The inner block closes the file, and so flushes it, before the dialog opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Rtf("\\b From the file"));
    }
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        QTest::mouseClick(f.OpenB, Qt::LeftButton);
        // Opening a file replaces the text in the form only; the object still holds its own text,
        // as the check after Cancel shows.
        EXPECT_EQ(f.RichEdit1->Document()->toPlainText(), QStringLiteral("From the file"));
        EXPECT_TRUE(f.BoldB->isChecked() || f.RichEdit1->SelStyle().Contains(fsBold));
        QTest::mouseClick(f.CancelB, Qt::LeftButton);
        return f.result();
    });
    // The answer for the file dialog must be in place before Edit(), since the dialog comes up
    // while the form's script is running.
    dialogs.OpenFiles({file});
    EXPECT_FALSE(EditorOf(A)->Edit());
    EXPECT_EQ(A->RichEdit()->Document()->toPlainText(), QStringLiteral("Hello world"));
    // Calls are recorded in the order the dialogs open: 0 is the form, 1 the file dialog opened
    // from it. The size check guards the index below.
    ASSERT_GE(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls()[1].FileDialog.Filter, GlobalResources().Get(QStringLiteral("ftRichFile")) + QStringLiteral(" (*.rtf)|*.rtf"));
}

TEST_F(RichEditorTest, SavingWithTheTextFilterStillWritesRtfUnderTheRtfExtension)
{
    QTemporaryDir dir;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        QTest::mouseClick(f.SaveB, Qt::LeftButton);
        QTest::mouseClick(f.CancelB, Qt::LeftButton);
        return f.result();
    });
    // The answer names out.txt, and the file expected on disk is out.rtf: the extension is
    // replaced, not appended.
    dialogs.SaveFile(dir.filePath(QStringLiteral("out.txt")), 2);
    // The result does not matter here. The file is written when the save button is clicked, so the
    // Cancel that follows does not undo it.
    EditorOf(A)->Edit();
    QFile saved(dir.filePath(QStringLiteral("out.rtf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.txt"))));
    EXPECT_TRUE(dialogs.Calls()[1].FileDialog.Filter.endsWith(QStringLiteral("(*.txt)|*.txt")));
}

TEST_F(RichEditorTest, AnInsertedExpressionGetsTheObjectsDelimitersAndStaysSelected)
{
    // One pair of angle brackets around the whole answer gives way to the object's delimiters:
    // <Date> becomes [Date]. An answer with a further "<" inside, or one that does not begin with
    // a bracket, is kept whole and the delimiters are put around it, as in [<a<b>].
    const struct
    {
        const char *Answer;
        // The opening and the closing delimiter, separated by a comma.
        const char *Delimiters;
        const char *Expected;
    } cases[] = {
        {"<Date>", "[,]", "[Date]"},
        {"<a<b>", "[,]", "[<a<b>]"},
        {"Sum(<Data.\"v\">)", "[,]", "[Sum(<Data.\"v\">)]"},
        {"<Date>", "<%,%>", "<%Date%>"},
        {"", "[,]", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Answer);
        A->RichEdit()->LoadFromBytes(Rtf("ab"));
        A->SetExpressionDelimiters(QString::fromLatin1(c.Delimiters));
        Designer->Answer = QString::fromLatin1(c.Answer);
        // The designer is shared by all rounds, so its record of questions is emptied before each
        // one.
        Designer->Asked.clear();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&c](QDialog &d) {
            TqvxRichEditorForm &f = Shown(d);
            // A length of 0 only places the caret, here between "a" and "b", so the first case
            // must end as a[Date]b.
            f.RichEdit1->Select(1, 0);
            QTest::mouseClick(f.ExprB, Qt::LeftButton);
            EXPECT_EQ(f.RichEdit1->SelText(), QString::fromLatin1(c.Expected));
            QTest::mouseClick(f.OkB, Qt::LeftButton);
            return f.result();
        });
        EXPECT_TRUE(EditorOf(A)->Edit());
        // A list of exactly one entry: one click on the button asks the designer once.
        EXPECT_EQ(Designer->Asked, QStringList{QString()});
        EXPECT_EQ(A->RichEdit()->Document()->toPlainText(), QStringLiteral("a") + QString::fromLatin1(c.Expected) + QStringLiteral("b"));
    }
}

TEST_F(RichEditorTest, AFontSizeThatIsNotANumberIsRefused)
{
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        f.RichEdit1->SelectAll();
        // A number is the selection's size.
        f.FontSizeCB->lineEdit()->selectAll();
        // The line edit's old text was selected just before, so the typed digits replace it
        // instead of being added to it.
        QTest::keyClicks(f.FontSizeCB->lineEdit(), QStringLiteral("18"));
        QTest::keyClick(f.FontSizeCB->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(f.RichEdit1->SelFontSize(), 18);
        // Anything else is the conversion error, and the size stays.
        f.FontSizeCB->lineEdit()->selectAll();
        QTest::keyClicks(f.FontSizeCB->lineEdit(), QStringLiteral("abc"));
        QTest::keyClick(f.FontSizeCB->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(f.RichEdit1->SelFontSize(), 18);
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    // Answers the message box that "abc" brings up. It is queued after the form because it opens
    // second.
    dialogs.Message(mrOk);
    EXPECT_TRUE(EditorOf(A)->Edit());
    // Exactly two calls, the form and one message, so the valid 18 brought up no message.
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_TRUE(dialogs.Calls()[1].Message.Text.contains(QStringLiteral("abc"))) << dialogs.Calls()[1].Message.Text.toStdString();
    QTextCursor c(A->RichEdit()->Document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontPointSize(), 18);
}

TEST_F(RichEditorTest, ButtonsFormatTheSelectionAndFollowIt)
{
    // Two paragraphs: "one" at positions 0 to 2, left-aligned and upright, the break at 3, and
    // "two" from 4, centred and italic. Select(5, 1) below is therefore the "w".
    A->RichEdit()->LoadFromBytes(Rtf("one\\par\\qc\\i two"));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        // The controls show the selection's format.
        f.RichEdit1->Select(5, 1);
        EXPECT_TRUE(f.CenterAlignB->isChecked());
        EXPECT_TRUE(f.ItalicB->isChecked());
        EXPECT_FALSE(f.BoldB->isChecked());
        EXPECT_EQ(f.FontNameCB->currentText(), QStringLiteral("Arial"));
        EXPECT_EQ(f.FontSizeCB->currentText(), QStringLiteral("10"));
        f.RichEdit1->Select(1, 0);
        EXPECT_TRUE(f.LeftAlignB->isChecked());
        EXPECT_FALSE(f.ItalicB->isChecked());
        // The buttons change the paragraph and the selection.
        QTest::mouseClick(f.RightAlignB, Qt::LeftButton);
        // Alignment and bullets act on the paragraph that holds the caret and need no selection.
        // Underlining is a character format, which is why "one" is selected before it.
        QTest::mouseClick(f.BulletsB, Qt::LeftButton);
        f.RichEdit1->Select(0, 3);
        QTest::mouseClick(f.UnderlineB, Qt::LeftButton);
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    ASSERT_TRUE(EditorOf(A)->Edit());
    TRichDocument *doc = A->RichEdit()->Document();
    EXPECT_EQ(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_NE(doc->begin().textList(), nullptr);
    // The second paragraph must stay out of the list, as the caret was in the first one.
    EXPECT_EQ(doc->begin().next().textList(), nullptr);
    QTextCursor c(doc);
    c.setPosition(1);
    EXPECT_TRUE(c.charFormat().fontUnderline());
}

TEST_F(RichEditorTest, TheRulerMarkersSetTheIndents)
{
    // RTF indents are in twips, 20 to a point: \li720 is 36 points, \fi360 adds 18 for the first
    // line, which gives 54, and \ri1440 is 72.
    A->RichEdit()->LoadFromBytes(Rtf("\\li720\\fi360\\ri1440 text"));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        f.RichEdit1->Select(1, 0);
        // Indents in points at 4/3 pixels: first line 54 points, the others 36, right 72.
        EXPECT_EQ(f.RichEdit1->FirstIndent(), 54);
        // LeftIndent is relative to the first line, not to the margin: 36 - 54 = -18.
        EXPECT_EQ(f.RichEdit1->LeftIndent(), -18);
        // 54 points at 4/3 are 72 pixels, and the 36 points of the other lines are 48; both
        // markers stand 2 pixels further right.
        EXPECT_EQ(f.FirstInd->x(), 72 + 2);
        EXPECT_EQ(f.LeftInd->x(), 48 + 2);
        // The right marker is measured back from the ruler's right edge, so its place depends on
        // the ruler's width.
        EXPECT_EQ(f.RightInd->x(), f.Ruler->width() - 104 - 6);
        // The first-line marker dragged to 150 pixels: the first line starts at Trunc((150 - 6) * 3 / 4).
        const QPoint grip(f.FirstInd->width() / 2, f.FirstInd->height() / 2);
        QTest::mousePress(f.FirstInd, Qt::LeftButton, {}, grip);
        // Event positions are in the marker's own coordinates, so its x is subtracted to bring the
        // pointer to 150 on the ruler. A move has no button of its own; the held left button is
        // passed separately and makes it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(150 - f.FirstInd->x(), grip.y()), f.FirstInd->mapToGlobal(QPointF(150 - f.FirstInd->x(), grip.y())),
                         Qt::NoButton, Qt::LeftButton, {});
        // sendEvent delivers at once, so the move has been handled before the release is sent.
        QApplication::sendEvent(f.FirstInd, &move);
        QTest::mouseRelease(f.FirstInd, Qt::LeftButton, {}, QPoint(f.FirstInd->width() / 2, grip.y()));
        // 144 * 3 / 4 is 108 points. As LeftIndent counts from the first line, it has to shrink by
        // as much as the first line grows: for the other lines to stay at 36 it goes from -18 to
        // -72.
        EXPECT_EQ(f.RichEdit1->FirstIndent(), std::trunc((150 - 6) * 3.0 / 4));
        // The other lines stay where they were.
        EXPECT_EQ(f.RichEdit1->FirstIndent() + f.RichEdit1->LeftIndent(), std::trunc((50 + f.LeftInd->width() / 2 - 6) * 3.0 / 4));
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    ASSERT_TRUE(EditorOf(A)->Edit());
}

TEST_F(RichEditorTest, TheRulerTicksEveryTabStopAndTheBarFitsItsButtons)
{
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        EXPECT_EQ(f.width(), 625);
        // Every button of the bar is on it: none went to the bar's overflow menu.
        const QList<QToolButton *> buttons = f.SpeedBar->findChildren<QToolButton *>();
        // qt_toolbar_ext_button is the name QToolBar gives its own overflow button, which must be
        // hidden. Buttons without a name are passed over.
        for (QToolButton *b : buttons) {
            if (b->objectName() == QLatin1String("qt_toolbar_ext_button"))
                EXPECT_FALSE(b->isVisible()) << "the overflow button";
            else if (!b->objectName().isEmpty())
                EXPECT_TRUE(b->isVisible() && f.SpeedBar->rect().contains(b->geometry())) << b->objectName().toStdString();
        }
        EXPECT_TRUE(f.FontNameCB->isVisible());
        EXPECT_TRUE(f.FontSizeCB->isVisible());

        // The caption of the ruler: 100 alternating tabs and ticks.
        EXPECT_EQ(f.Ruler->Caption().size(), 100);
        EXPECT_EQ(f.Ruler->Caption().count(QLatin1Char('|')), 50);
        // A dark column at each tab stop from the left margin, none half-way between.
        const QImage ruler = f.Ruler->grab().toImage();
        const int stop = f.Ruler->TabStop();
        // Looks for a dark pixel in the columns X to X + 3, so a tick may be drawn a little to the
        // right of its stop. The middle row and its two neighbours are left out, so that something
        // drawn along the middle does not count as a tick.
        const auto darkColumn = [&](int X) {
            for (int y = 0; y < ruler.height(); ++y)
                for (int dx = 0; dx <= 3 && X + dx < ruler.width(); ++dx)
                    if (qGray(ruler.pixel(X + dx, y)) < 96 && std::abs(y - ruler.height() / 2) > 1)
                        return true;
            return false;
        };
        int ticks = 0;
        // The first stop lies one step after the 6-pixel margin. The condition keeps the half-way
        // point within the picture: with a step of 24 the stops are 30, 54 and so on, and the gaps
        // are tested at 42 and 66.
        for (int x = 6 + stop; x + stop / 2 < ruler.width(); x += stop) {
            ticks += darkColumn(x) ? 1 : 0;
            EXPECT_FALSE(darkColumn(x + stop / 2)) << "between two stops at " << x + stop / 2;
        }
        EXPECT_GE(ticks, 5);
        // No button is clicked; the script hands back Rejected itself, and Edit() must treat that
        // as Cancel.
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditorOf(A)->Edit());
}

TEST_F(RichEditorTest, TheBoxesTakeElevenPixelsAboveNinetySixDotsAndTheFormTheDesignersIcon)
{
    TqvxRichEditorForm form(A, Designer.get());
    const QFont before = form.FontNameCB->font();
    // 96 is the limit itself and must leave the font as it was; only the higher 120 switches both
    // boxes to 11 pixels.
    form.FitBoxesToScreen(96);
    EXPECT_EQ(form.FontNameCB->font(), before);
    form.FitBoxesToScreen(120);
    EXPECT_EQ(form.FontNameCB->font().pixelSize(), 11);
    EXPECT_EQ(form.FontSizeCB->font().pixelSize(), 11);

    // A designer that is a widget too, so it has a window icon the form can take over.
    class WindowDesigner : public QWidget, public qvxtest::EditorTestDesigner
    {
    public:
        explicit WindowDesigner(TqvxReport *AReport) : EditorTestDesigner(AReport) {}
    };
    WindowDesigner designer(Report.get());
    QPixmap picture(16, 16);
    picture.fill(Qt::darkCyan);
    // The icon is set before the form is built, because the form is checked right after its
    // construction.
    designer.setWindowIcon(QIcon(picture));
    TqvxRichEditorForm owned(A, &designer);
    ASSERT_FALSE(owned.windowIcon().isNull());
    EXPECT_EQ(owned.windowIcon().pixmap(16, 16).toImage(), picture.toImage());
}

// Each formatting button shows the picture of the designer's text toolbar for the same command.
TEST_F(RichEditorTest, TheButtonsShowTheDesignersPicturesOfTheSameCommands)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    TqvxDesignerForm designer(&report, false);
    // The form works with the fixture's designer; the designer window above only supplies the
    // pictures to compare with.
    TqvxRichEditorForm form(A, Designer.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct
    {
        QToolButton *Button;
        const char *Command;
    } pairs[] = {
        {form.BoldB, "BoldB"},
        {form.ItalicB, "ItalicB"},
        {form.UnderlineB, "UnderlineB"},
        {form.LeftAlignB, "TextAlignLeftB"},
        {form.CenterAlignB, "TextAlignCenterB"},
        {form.RightAlignB, "TextAlignRightB"},
        {form.BlockAlignB, "TextAlignBlockB"},
        {form.TTB, "FontB"},
    };
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.Command);
        // findChild gives null when no action has that name, and the assertion then stops the test
        // before the icon is read.
        auto *command = designer.findChild<QAction *>(QLatin1String(p.Command));
        ASSERT_NE(command, nullptr);
        const QImage picture = command->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(picture.isNull());
        // Released, as the designer's button stands until it is pressed.
        p.Button->setChecked(false);
        // The button is larger than its icon, so the picture is searched for inside the grab
        // instead of being compared with all of it.
        EXPECT_TRUE(qvxtest::ContainsPicture(p.Button->grab().toImage(), picture));
    }
}

// A font whose face maps the Kangxi radicals onto the ideographs is drawn in another face; the
// editor's font box still shows the name the text gives, and a name chosen there is what the
// object keeps.
TEST_F(RichEditorTest, TheFontBoxShowsAndKeepsTheNameOfAFontDrawnInAnotherFace)
{
    const qvxtest::TAddedFonts fonts;
    ASSERT_TRUE(fonts.Missing.isEmpty()) << fonts.Missing.join(QLatin1Char(' ')).toStdString();
    A->RichEdit()->LoadFromBytes("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 Noto Sans CJK SC;}}\\fs20 \\u23567?\\u-29791? two}");
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &d) {
        TqvxRichEditorForm &f = Shown(d);
        f.RichEdit1->Select(0, 2);
        EXPECT_EQ(f.FontNameCB->currentText().toStdString(), "Noto Sans CJK SC");
        // QFontInfo tells which face is really used, while the box shows the family asked for; the
        // two are meant to differ here.
        EXPECT_EQ(QFontInfo(f.RichEdit1->Cursor().charFormat().font()).family().toStdString(), "QVX Sans CJK SC");
        f.RichEdit1->Select(3, 3);
        const int serif = f.FontNameCB->findText(QStringLiteral("Noto Serif CJK SC"));
        EXPECT_GE(serif, 0);
        f.FontNameCB->setCurrentIndex(serif);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand.
        emit f.FontNameCB->activated(serif);
        // The caret is moved so that the box is filled again from the text, not just left at the
        // entry chosen above.
        f.RichEdit1->Select(4, 0);
        EXPECT_EQ(f.FontNameCB->currentText().toStdString(), "Noto Serif CJK SC");
        QTest::mouseClick(f.OkB, Qt::LeftButton);
        return f.result();
    });
    ASSERT_TRUE(EditorOf(A)->Edit());
    // Both requested names must reach the written font table, and no name of a face used for
    // drawing may get into it.
    const QByteArray kept = WriteRtf(*A->RichEdit()->Document());
    EXPECT_TRUE(kept.contains(" Noto Sans CJK SC;}")) << kept.toStdString();
    EXPECT_TRUE(kept.contains(" Noto Serif CJK SC;}")) << kept.toStdString();
    EXPECT_FALSE(kept.contains("QVX")) << kept.toStdString();
    QTextCursor c(A->RichEdit()->Document());
    c.setPosition(4);
    // The character before position 4 is the "t" of "two", which was given the serif font.
    EXPECT_EQ(QFontInfo(c.charFormat().font()).family().toStdString(), "QVX Serif CJK SC");
}
