// The string-list editor behind the "..." of every list-of-lines row in the inspector.
#include "editors/test_qvxEditDialogs_fixture.h"

#include "qvxClass_datasets.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "editors/qvxEditStrings.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using qvxtest::ScriptedDialogs;

// Drives the editor through the Fields row of the inspector, with a scripted user who replaces the
// two stored lines by three and then closes the dialog either way.
TEST_F(EditDialogsTest, TheStringListEditorEditsAListOfLines)
{
    auto *data = NewComponent<TqvxUserDataSet>(Report.get());
    data->SetName(QStringLiteral("OrdersData"));
    data->Fields()->Add(QStringLiteral("0"));
    data->Fields()->Add(QStringLiteral("50"));
    Open();
    std::unique_ptr<TqvxPropertyList> rows = BuildSelectionPropertyList({data}, Designer.get());
    TqvxPropertyItem *row = rows->Find(QStringLiteral("Fields"));
    ASSERT_NE(row, nullptr);
    // Cancel runs first because the OK pass again expects the memo to open with "0\n50", which
    // holds only if the rejected edit left the list untouched.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ScriptedDialogs dialogs;
        Answer<TqvxStringsEditorForm>(dialogs, [ok](TqvxStringsEditorForm &F) {
            EXPECT_EQ(F.windowTitle(), GlobalResources().ResourceByNumber(4800));
            EXPECT_EQ(F.Memo->toPlainText(), QStringLiteral("0\n50"));
            F.Memo->setPlainText(QStringLiteral("0\n40\n80"));
            return ok ? PressOk(F, F.OkB) : int(QDialog::Rejected);
        });
        EXPECT_EQ(row->Editor->Edit(), ok);
        EXPECT_EQ(data->Fields()->Count(), ok ? 3 : 2);
    }
    // Indexes start at zero, so the last of "0", "40", "80" is at 2.
    EXPECT_EQ(data->Fields()->Strings(2), QStringLiteral("80"));
}

TEST_F(EditDialogsTest, TheStringListEditorClosesOnCtrlEnterAndEscOnly)
{
    const struct
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Result; // -1: still open
    } cases[] = {
        {"Enter breaks the line", Qt::Key_Return, Qt::NoModifier, -1},
        {"Ctrl+Enter is OK", Qt::Key_Return, Qt::ControlModifier, QDialog::Accepted},
        {"Esc cancels", Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxStringsEditorForm form;
        form.SetLines({QStringLiteral("a")});
        // Rejected is 0, also the result of a dialog nobody has closed, so without -1 the Esc case
        // would pass even if the key did nothing.
        form.setResult(-1);
        QTest::keyClick(form.Memo, c.Key, c.Modifiers);
        EXPECT_EQ(form.result(), c.Result);
        // Enter must also have reached the text: "a" is split in two, and the empty piece counts
        // as a line.
        if (c.Result < 0) {
            EXPECT_EQ(form.Lines().size(), 2);
        }
    }
}

// The open editor takes what is typed into its list, blanks too; its buttons are clicked, never
// focused.
TEST_F(EditDialogsTest, TheStringListEditorTypesIntoItsListAsItOpens)
{
    TqvxStringsEditorForm form;
    form.SetLines({QStringLiteral("Totals")});
    form.setResult(-1);
    form.show();
    QApplication::setActiveWindow(&form);
    // Activation is asynchronous, and QApplication::focusWidget() is null until a window of the
    // application has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.focusWidget(), form.Memo);
    // Moves the caret behind "Totals" so that the typed text is appended.
    QTest::keyClick(form.Memo, Qt::Key_End, Qt::ControlModifier);
    // Keys go to whatever holds the focus, not to Memo directly: on a focused button the leading
    // blank would press it instead of being typed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Net"));
    EXPECT_EQ(form.result(), -1) << "still open";
    EXPECT_EQ(form.Lines(), QStringList{QStringLiteral("Totals Net")});
}
