// The text editor's format page and remembered place: the display-format editor's controls on
// the "Format" page list the expressions as they are typed, a format chosen there reaches the
// object on OK only, and the dialog opens where it was left.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "editors/test_qvxEditHelpers.h"

#include "ScriptedDialogs.h"
#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "editors/qvxDesgnDialogs.h"
#include "editors/qvxEditFormat.h"
#include "editors/qvxEditMemo.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Puts a text object on a band and opens its editor the way a double-click does. The static
// helpers then drive the dialog's widgets with mouse clicks, so that the signals a user would
// cause are sent by Qt itself.
class MemoFormatTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        qvxTextDialogsStartup();
        auto *band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 100, 700, 20);
        Memo = Add<TqvxMemoView>(band, QStringLiteral("Memo1"), 10, 0, 100, 20);
        // The text has no brackets, so any expression listed later comes from typing, and finding
        // "Total" again shows that Cancel wrote nothing.
        Memo->SetText(QStringLiteral("Total"));
    }
    // Answers null when no object has the name or when it is of another class.
    TqvxMemoView *MemoNamed(const char *Name) const { return dynamic_cast<TqvxMemoView *>(Report->FindObject(QLatin1String(Name))); }
    // Makes the text object the whole selection, tells the designer about it and opens its editor.
    // The list is cleared first because EditFirstSelected takes the first entry, which could
    // otherwise be an object selected earlier.
    void DoubleClickMemo()
    {
        Designer->SelectedObjects().clear();
        Designer->SelectedObjects().emplace_back(MemoNamed("Memo1"));
        Designer->HandleSelectionChanged(Designer.get());
        Designer->EditFirstSelected();
    }
    static TqvxMemoEditorForm &Editor(QDialog &Form) { return qvxtest::FormAs<TqvxMemoEditorForm>(Form); }
    static int Press(QPushButton *Button) { return qvxtest::PressButton(Button); }
    // The click goes to the middle of the page's tab, so the page changes through the tab bar and
    // not by a direct call. The tab's rectangle comes from the laid out bar, which is why the form
    // is shown before this is used.
    static void ClickPage(TqvxMemoEditorForm &Form, QWidget *Page)
    {
        QTabBar *bar = Form.PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Form.PageControl1->indexOf(Page)).center());
    }
    static void ClickRow(QListWidget *List, const QString &Text)
    {
        const QList<QListWidgetItem *> found = List->findItems(Text, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper; the calling steps go on and fail at their own
        // checks.
        ASSERT_FALSE(found.isEmpty()) << Text.toStdString();
        // visualItemRect is in the coordinates of the viewport, so the click has to go there and
        // not to the list itself.
        QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(found.first()).center());
    }
    static QStringList Expressions(const TqvxFormatEditorForm *Format)
    {
        QStringList items;
        for (int i = 0; i < Format->ComboBox1->count(); ++i)
            items << Format->ComboBox1->itemText(i);
        return items;
    }

    TqvxMemoView *Memo = nullptr;
};

} // namespace

// Types expressions, gives the second one a number format, goes back to add a third and then
// closes the dialog, once with Cancel and once with OK. What the steps see is kept in outer
// variables and checked after the dialog is gone.
TEST_F(MemoFormatTest, TheFormatPageSetsTheFormatOfTheChosenExpression)
{
    Open();
    // Cancel comes first, so that the object still has its starting text and formats when they are
    // checked. After an OK they would already be changed.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        qvxtest::ScriptedDialogs dialogs;
        QStringList listed;
        QStringList relisted;
        QString kept;
        dialogs.Form([&](QDialog &Form) {
            auto &form = Editor(Form);
            form.show();
            EXPECT_NE(form.FormatTS, nullptr);
            // The steps must answer a result code, so an ASSERT, which returns nothing, cannot be
            // used here. Pressing Cancel ends the dialog without touching the null page.
            if (!form.FormatTS)
                return Press(form.CancelB);
            EXPECT_EQ(form.PageControl1->tabText(form.PageControl1->indexOf(form.FormatTS)),
                      GlobalResources().ResourceByNumber(3906));
            // The text typed on the first page decides what the format page lists.
            form.Memo->selectAll();
            // The keys replace the selected "Total", and nothing is written to the object yet.
            QTest::keyClicks(form.Memo, QStringLiteral("[A] and [B]"));
            ClickPage(form, form.FormatTS);
            TqvxFormatEditorForm *format = form.Format();
            EXPECT_TRUE(format->ComboBox1->isVisible()) << "the format editor's controls are on the page";
            listed = Expressions(format);
            // The second expression is chosen rather than the first, which shows that the format
            // goes to the chosen position.
            format->ComboBox1->setCurrentIndex(1);
            ClickRow(format->CategoryLB, GlobalResources().Get(QStringLiteral("fkNumber")));
            ClickRow(format->FormatLB, QStringLiteral("1,234.50"));
            EXPECT_EQ(format->FormatE->text(), QStringLiteral("%2.2n"));
            // Back to the text, one more expression, and the format page again: the chosen
            // format stays with [B].
            ClickPage(form, form.TextTS);
            // The cursor goes to the end so that the text becomes "[A] and [B] [C]", with [A] and
            // [B] keeping their positions.
            form.Memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(form.Memo, QStringLiteral(" [C]"));
            ClickPage(form, form.FormatTS);
            relisted = Expressions(format);
            // The format box shows the chosen expression's format, so [B] is chosen again before
            // the box is read.
            format->ComboBox1->setCurrentIndex(1);
            kept = format->FormatE->text();
            return Press(ok ? form.OkB : form.CancelB);
        });
        DoubleClickMemo();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("[A]"), QStringLiteral("[B]")}));
        EXPECT_EQ(relisted, (QStringList{QStringLiteral("[A]"), QStringLiteral("[B]"), QStringLiteral("[C]")}));
        EXPECT_EQ(kept, QStringLiteral("%2.2n"));
        TqvxMemoView *memo = MemoNamed("Memo1");
        if (!ok) {
            EXPECT_EQ(memo->Text(), QStringLiteral("Total"));
            // One format may be there from the start; the three expressions listed in the dialog
            // would have left three.
            EXPECT_LE(memo->Formats()->Count(), 1) << "Cancel writes no formats";
            continue;
        }
        // Stops here if the count is wrong, since the next lines read the positions 0 to 2. [A]
        // and [C] were given no format and come out as text.
        ASSERT_EQ(memo->Formats()->Count(), 3);
        EXPECT_EQ(memo->Formats()->Items(0)->Kind(), fkText);
        EXPECT_EQ(memo->Formats()->Items(1)->Kind(), fkNumeric);
        EXPECT_EQ(memo->Formats()->Items(1)->FormatStr(), QStringLiteral("%2.2n"));
        EXPECT_EQ(memo->Formats()->Items(2)->Kind(), fkText);
    }
}

// The first run checks the buttons, moves the dialog and cancels it; the second run only reads
// where the dialog comes up.
TEST_F(MemoFormatTest, TheTextEditorShowsItsPicturesAndOpensWhereItWasLeft)
{
    // Has to outlive both runs: the place saved by the first is read by the second from a file in
    // this object's folder, which is deleted with it.
    qvxtest::PlaceStore store(*Report);
    Open();
    const QRect place = qvxtest::MovedPlace(560, 430);
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = Editor(Form);
            const TqvxImageList &images = GlobalResources().MainButtonImages();
            const std::pair<QToolButton *, int> buttons[] = {{form.ExprB, 70}, {form.AggregateB, 85}, {form.WordWrapB, 25}};
            for (const auto &[button, image] : buttons) {
                EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
                // Both sides are brought to one pixel format, because images stored in different
                // formats do not compare as equal.
                EXPECT_EQ(button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                          images.Image(image).convertToFormat(QImage::Format_ARGB32));
            }
            // Closed with Cancel on purpose: the place has to be kept even when the edit is thrown
            // away.
            return qvxtest::MoveAndClose(form, place, [&] { return Press(form.CancelB); });
        });
        DoubleClickMemo();
    }
    qvxtest::ScriptedDialogs again;
    QRect opened;
    again.Form([&](QDialog &Form) {
        auto &form = Editor(Form);
        int result = 0;
        // The place is read before the button is pressed. The closing code comes back through the
        // last argument, because the steps still have to answer it.
        opened = qvxtest::OpenedPlace(form, [&] { return Press(form.OkB); }, result);
        return result;
    });
    DoubleClickMemo();
    // Compares the whole rectangle, position as well as size.
    EXPECT_EQ(opened, place);
}
