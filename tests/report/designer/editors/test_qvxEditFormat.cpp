// The display-format editor from a text object's context menu: one format per bracketed
// expression, OK writes the working copy back as one undo point, Cancel writes nothing.
#include "editors/test_qvxEditDialogs_fixture.h"

#include "qvxClass_formats.h"
#include "qvxClass_memo.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "editors/qvxEditFormat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using qvxtest::ScriptedDialogs;

namespace {

// One starting format as plain literals, so that a test can write its list inline. SetFormats
// turns each entry into a TqvxFormat, and Describe reads the result back as text.
struct FormatValue
{
    TqvxFormatKind Kind;
    const char *FormatStr;
    const char *Decimal;
};

// Replaces the object's formats rather than adding to them. The tests reuse one object, and a
// format left over from an earlier pass would shift the position that ties a format to its
// expression.
void SetFormats(TqvxCustomMemoView *Memo, std::initializer_list<FormatValue> Values)
{
    Memo->Formats()->Clear();
    for (const FormatValue &v : Values) {
        TqvxFormat *f = Memo->Formats()->Add();
        f->SetKind(v.Kind);
        f->SetFormatStr(QLatin1String(v.FormatStr));
        f->SetDecimalSeparator(QLatin1String(v.Decimal));
    }
}

// Flattens the formats to "kind:format:decimal" strings, so that comparing one list checks count,
// order and content together. A numeric "%g" with a point gives "1:%g:.", and a text format with
// empty strings gives "0::".
QStringList Describe(const TqvxCustomMemoView *Memo)
{
    QStringList list;
    for (int i = 0; i < Memo->Formats()->Count(); ++i) {
        const TqvxFormat *f = Memo->Formats()->Items(i);
        // The two strings go in through one arg call, which fills both remaining markers at once.
        // Chained calls would read the "%2" of an inserted "%2.2f" as a marker and put the
        // separator there.
        list << QStringLiteral("%1:%2:%3").arg(int(f->Kind())).arg(f->FormatStr(), f->DecimalSeparator());
    }
    return list;
}

} // namespace

// Each case sets the text and the formats, opens the editor through the object's component editor,
// plays its steps inside the dialog and compares what the object holds afterwards. Formats belong
// to expressions by position: the first format goes with the first bracketed expression.
TEST_F(EditDialogsTest, TheFormatEditorGivesEachExpressionItsOwnFormat)
{
    struct Case
    {
        const char *Name;
        const char *Text;
        std::initializer_list<FormatValue> Before;
        std::function<void(TqvxFormatEditorForm &)> Play;
        // Decides how the dialog is ended and is also the answer expected from Execute, which is
        // true only when the working copy was written back.
        bool Ok;
        QStringList After;
    };
    const Case cases[] = {
        {"no expression edits the one display format", "plain", {{fkNumeric, "%g", "."}},
         [](TqvxFormatEditorForm &F) {
             // Text without brackets has no expression to choose, so the list and its label are
             // off and the object's single format is edited directly.
             EXPECT_FALSE(F.ComboBox1->isEnabled());
             EXPECT_FALSE(F.ExpressionL->isEnabled());
             EXPECT_EQ(F.CategoryLB->currentRow(), int(fkNumeric));
             EXPECT_EQ(F.FormatE->text(), QStringLiteral("%g"));
             EXPECT_EQ(F.FormatLB->currentItem()->text(), QStringLiteral("1234.5"));
             F.FormatLB->setCurrentRow(1);
             // setCurrentRow does not emit itemClicked, which comes from a mouse click, so the
             // signal is sent by hand to make the dialog take over the row's format.
             Q_EMIT F.FormatLB->itemClicked(F.FormatLB->item(1));
             // Three points go in and one is expected back ("1:%2.2f:."), because the separator is
             // kept to a single character.
             F.SeparatorE->setText(QStringLiteral("..."));
         },
         true, {QStringLiteral("1:%2.2f:.")}},
        {"a second expression gets a new format", "[A] and [B]", {{fkNumeric, "%g", ","}},
         [](TqvxFormatEditorForm &F) {
             EXPECT_EQ(F.ComboBox1->count(), 2);
             EXPECT_EQ(F.ComboBox1->itemText(1), QStringLiteral("[B]"));
             F.ComboBox1->setCurrentIndex(1);
             // The object has one format for two expressions, so [B] starts as text, a category in
             // which the format box is off.
             EXPECT_EQ(F.CategoryLB->currentRow(), int(fkText));
             EXPECT_FALSE(F.FormatE->isEnabled());
             F.CategoryLB->setCurrentRow(int(fkDateTime));
             EXPECT_EQ(F.FormatLB->count(), 7);
             EXPECT_FALSE(F.SeparatorE->isEnabled());
             F.FormatE->setText(QStringLiteral("dd.mm.yyyy"));
             // Returning to [A] must show its "%g" again; the date format typed a moment ago
             // belongs to [B] alone.
             F.ComboBox1->setCurrentIndex(0);
             EXPECT_EQ(F.FormatE->text(), QStringLiteral("%g")) << "the first expression's own format";
         },
         true, {QStringLiteral("1:%g:,"), QStringLiteral("2:dd.mm.yyyy:")}},
        {"formats beyond the expressions go; the text category empties its strings", "[A] [B] [C]",
         {{fkNumeric, "1", ","}, {fkNumeric, "2", ","}, {fkNumeric, "3", ","}, {fkNumeric, "4", ","}, {fkNumeric, "5", ","}},
         [](TqvxFormatEditorForm &F) {
             // Five formats meet three expressions: the fourth and fifth are dropped on OK, the
             // second and third stay as they were, and the first turns from "1:1:," into "0::"
             // once its category is text.
             EXPECT_EQ(F.ComboBox1->count(), 3);
             F.CategoryLB->setCurrentRow(int(fkText));
             EXPECT_EQ(F.FormatLB->count(), 0);
         },
         true, {QStringLiteral("0::"), QStringLiteral("1:2:,"), QStringLiteral("1:3:,")}},
        {"cancel", "[A] [B]", {{fkBoolean, "No,Yes", ""}},
         [](TqvxFormatEditorForm &F) { F.CategoryLB->setCurrentRow(int(fkNumeric)); }, false,
         {QStringLiteral("3:No,Yes:")}},
    };
    auto *memo = Add<TqvxMemoView>(Page, QStringLiteral("Memo1"), 10, 10, 100, 20);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Looked up by name on each pass, so that the loop does not depend on the pointer of the
        // pass before.
        memo = static_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("Memo1")));
        memo->SetText(QLatin1String(c.Text));
        SetFormats(memo, c.Before);
        ScriptedDialogs dialogs;
        // The steps are handed over before Execute opens the dialog, because they run while
        // Execute is still waiting for it to close.
        Answer<TqvxFormatEditorForm>(dialogs, [&](TqvxFormatEditorForm &F) {
            EXPECT_EQ(F.windowTitle(), GlobalResources().Get(QStringLiteral("4500")));
            c.Play(F);
            return c.Ok ? PressOk(F, F.OkB) : int(QDialog::Rejected);
        });
        Select({memo});
        std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(memo, Designer.get(), nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Execute(1, true), c.Ok);
        EXPECT_EQ(Describe(memo), c.After);
    }
}

// The dialog works on the first object of the selection, and its result is copied to the others,
// except to one whose restrictions forbid changes.
TEST_F(EditDialogsTest, TheDisplayFormatRowsButtonGivesTheSelectionTheFirstObjectsFormats)
{
    auto *first = Add<TqvxMemoView>(Page, QStringLiteral("Memo1"), 10, 10, 100, 20);
    auto *second = Add<TqvxMemoView>(Page, QStringLiteral("Memo2"), 10, 40, 100, 20);
    auto *locked = Add<TqvxMemoView>(Page, QStringLiteral("Memo3"), 10, 70, 100, 20);
    locked->SetRestrictions({rfDontModify});
    first->SetText(QStringLiteral("[A]"));
    // The second object starts with a different format, so that being equal to the first at the
    // end can only come from the copy.
    SetFormats(second, {{fkBoolean, "No,Yes", ""}});
    Open();
    Select({first, second, locked});
    std::unique_ptr<TqvxPropertyList> rows = BuildSelectionPropertyList({first, second, locked}, Designer.get());
    TqvxPropertyItem *row = rows->Find(QStringLiteral("DisplayFormat"));
    ASSERT_NE(row, nullptr);
    // Taken before the edit and compared with itself afterwards, so the test need not know which
    // formats a new object starts with.
    const QStringList lockedBefore = Describe(locked);
    ScriptedDialogs dialogs;
    Answer<TqvxFormatEditorForm>(dialogs, [](TqvxFormatEditorForm &F) {
        F.CategoryLB->setCurrentRow(int(fkNumeric));
        F.FormatE->setText(QStringLiteral("%2.2f"));
        return PressOk(F, F.OkB);
    });
    EXPECT_TRUE(row->Editor->Edit());
    EXPECT_EQ(Describe(first), QStringList{QStringLiteral("1:%2.2f:")});
    EXPECT_EQ(Describe(second), Describe(first));
    EXPECT_EQ(Describe(locked), lockedBefore);
}

// HostControls moves the editor's controls into another widget, and UnhostControls brings them
// back and writes the formats only when the result it is given is Accepted.
TEST_F(EditDialogsTest, TheFormatControlsLentToAnotherPageWriteBackOnlyOnOk)
{
    auto *memo = Add<TqvxMemoView>(Page, QStringLiteral("Memo1"), 10, 10, 100, 20);
    for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(result);
        memo->SetText(QStringLiteral("[A]"));
        SetFormats(memo, {{fkText, "", ""}});
        TqvxFormatEditorForm form;
        form.SetMemo(memo);
        // The text being typed in the host dialog, not the object's, is what is searched.
        form.SetMemoText(QStringLiteral("[A] [B]"));
        // Declared after the form and so destroyed before it. A widget deletes its children, so
        // the controls must be back on the form before this scope ends, or the form would be left
        // with pointers to deleted widgets.
        QWidget host;
        form.HostControls(&host);
        EXPECT_EQ(form.CategoryLB->parentWidget(), &host);
        EXPECT_EQ(form.ComboBox1->count(), 2);
        form.CategoryLB->setCurrentRow(int(fkBoolean));
        form.FormatE->setText(QStringLiteral("No,Yes"));
        form.UnhostControls(result);
        EXPECT_EQ(form.CategoryLB->parentWidget(), &form);
        EXPECT_EQ(host.layout(), nullptr) << "the host can take the controls again";
        // Accepted gives two formats although the object's own text has one expression, because
        // the typed "[A] [B]" counts. The boolean format went to [A], the expression chosen at the
        // start, and [B] gets a plain text format. Rejected leaves the single text format set
        // above.
        EXPECT_EQ(Describe(memo), result == QDialog::Accepted
                                      ? (QStringList{QStringLiteral("3:No,Yes:"), QStringLiteral("0::")})
                                      : QStringList{QStringLiteral("0::")});
    }
}
