// The text-object dialogs as the author meets them: a double-click on a text or system text, the
// expression and aggregate buttons inside the text dialog, the expression editor behind the
// designer's InsertExpression, and the frame and fill dialogs behind the inspector's "..." rows.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "editors/test_qvxEditHelpers.h"

#include "ScriptedDialogs.h"
#include "qvxClass_datasets.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_shapes.h"
#include "controls/qvxCtrls_color.h"
#include "controls/qvxCtrls_comboedit.h"
#include "controls/qvxDesgnCtrls_frame.h"
#include "editors/qvxDesgnDialogs.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "editors/qvxEditExpr.h"
#include "editors/qvxEditFill.h"
#include "editors/qvxEditFrame.h"
#include "editors/qvxEditHighlight.h"
#include "editors/qvxEditHyperlink.h"
#include "editors/qvxEditMemo.h"
#include "editors/qvxEditSysMemo.h"
#include "qvxVariables.h"
#include "trees/qvxDataTree.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <iterator>

namespace {

// The designer with the text dialogs installed, a data set "Orders" with two fields and a data
// band on it.
class TextDialogsTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use Report and Page.
        DesignerCommandsTest::SetUp();
        // Other tests replace the hooks with their own and clear them afterwards.
        qvxTextDialogsStartup();
        // Everything here is built before a test calls Open(), so the designer opens a report that
        // already holds the data set, the band and the memo.
        Orders = qvxtest::AddOrders(*Report);
        Band = Add<TqvxMasterData>(Page, QStringLiteral("MasterData1"), 0, 100, 700, 20);
        Memo = Add<TqvxMemoView>(Band, QStringLiteral("Memo1"), 10, 0, 100, 20);
        Memo->SetText(QStringLiteral("Total"));
        // The text and the bound field are both set, so a test can tell an edit that changes the
        // text alone from one that also drops the field.
        Memo->SetDataField(QStringLiteral("Amount"));
    }

    // Double-clicks the object: its editor through the designer, as the surface does.
    void DoubleClick(TqvxComponent *Object)
    {
        // EditFirstSelected() takes no argument and works on the selection, so the object has to
        // be selected before the call.
        Select({Object});
        Designer->EditFirstSelected();
    }
    // Finds the memo by name in the report as it is now. Tests call it after Open() and again
    // after an edit instead of holding on to the pointer from SetUp. The result is null when no
    // object has that name or the object is not a TqvxMemoView, and most callers use it unchecked,
    // so the name must exist.
    TqvxMemoView *MemoNamed(const char *Name) const
    {
        return dynamic_cast<TqvxMemoView *>(Report->FindObject(QLatin1String(Name)));
    }

    TqvxUserDataSet *Orders = nullptr;
    TqvxMasterData *Band = nullptr;
    // Set in SetUp and replaced by the tests through MemoNamed(), so its value from before Open()
    // is not the one they check.
    TqvxMemoView *Memo = nullptr;
};

// Gives a script the dialog under the type it expects, as a reference that it can use at once
// without a null test.
template <class T>
T &As(QDialog &Form)
{
    return qvxtest::FormAs<T>(Form);
}

// The returned number is what a script hands back as its dialog's result, so a script ends with a
// Press() of the button that closes the form.
int Press(QPushButton *Button) { return qvxtest::PressButton(Button); }

} // namespace

// Both cases start from the text "Total" bound to "Amount", so each can be read alone whatever the
// one before it left in the memo.
TEST_F(TextDialogsTest, TheTextDialogWritesTheTextOnOkAndNothingOnCancel)
{
    const struct
    {
        const char *Name;
        bool Ok;
        // Typed with a plain \n; the first case expects the object to hold \r\n in its place, so
        // the two columns differ in their line ends.
        const char *Typed;
        const char *Text;
        const char *DataField;
        // OK changes both the text and the field and still costs one undo point; Cancel costs
        // none.
        int UndoPoints;
    } cases[] = {
        {"OK takes the typed lines and unbinds the field", true, "Sum: [SUM(<Orders.\"Amount\">)]\nend",
         "Sum: [SUM(<Orders.\"Amount\">)]\r\nend", "", 1},
        {"Cancel leaves text and field", false, "thrown away", "Total", "Amount", 0},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Memo = MemoNamed("Memo1");
        Memo->SetText(QStringLiteral("Total"));
        Memo->SetDataField(QStringLiteral("Amount"));
        // Counted after the direct setter calls above, so the difference measured below belongs to
        // the dialog alone.
        const int before = UndoCount();
        qvxtest::ScriptedDialogs dialogs;
        QString shown;
        // The script has to be queued before the double-click, because the dialog runs inside
        // DoubleClick(). Its captures by reference stay valid for the same reason: the locals
        // outlive that call.
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxMemoEditorForm>(Form);
            shown = form.Memo->toPlainText();
            form.Memo->setPlainText(QLatin1String(c.Typed));
            return Press(c.Ok ? form.OkB : form.CancelB);
        });
        DoubleClick(Memo);
        EXPECT_EQ(shown, QStringLiteral("Total"));
        // Looked up again, so the checks read the object the report holds after the edit.
        Memo = MemoNamed("Memo1");
        EXPECT_EQ(Memo->Text(), QLatin1String(c.Text));
        EXPECT_EQ(Memo->DataField(), QLatin1String(c.DataField));
        EXPECT_EQ(UndoCount() - before, c.UndoPoints);
    }
}

TEST_F(TextDialogsTest, WordWrapIsRememberedForTheNextText)
{
    Open();
    // Each run sees what the one before left, Cancel included; the last leaves it off again.
    const bool runs[] = {true, true, false, false};
    bool before = false;
    for (size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(i);
        qvxtest::ScriptedDialogs dialogs;
        // Both results start as the opposite of what is expected, so a script that does not run
        // fails the checks instead of passing them by chance.
        bool shown = !before;
        bool wraps = !runs[i];
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxMemoEditorForm>(Form);
            shown = form.WordWrapB->isChecked();
            // A click toggles the button, so it is pressed just when its state differs from the
            // wanted one.
            if (form.WordWrapB->isChecked() != runs[i])
                form.WordWrapB->click();
            wraps = form.Memo->lineWrapMode() != QPlainTextEdit::NoWrap;
            return Press(i % 2 ? form.CancelB : form.OkB);
        });
        DoubleClick(MemoNamed("Memo1"));
        EXPECT_EQ(shown, before);
        EXPECT_EQ(wraps, runs[i]);
        before = runs[i];
    }
}

TEST_F(TextDialogsTest, TheExpressionButtonPutsTheAnswerBetweenTheObjectsDelimiters)
{
    const struct
    {
        const char *Name;
        // The opening and closing delimiter in one string, split by the comma: "{{,}}" puts {{
        // before the expression and }} after it.
        const char *Delimiters;
        // An empty answer also tells the second script to press Cancel. "<Date>" is one bracketed
        // name and is inserted as [Date], whereas "<A> + <B>" also begins with < and ends with >
        // but keeps its brackets, because they belong to two names.
        const char *Answer;
        const char *Result;
    } cases[] = {
        {"one name loses its brackets", "[,]", "<Date>", "Due [Date]"},
        {"two names keep theirs", "[,]", "<A> + <B>", "Due [<A> + <B>]"},
        {"the object's own delimiters", "{{,}}", "<Orders.\"Amount\">", "Due {{Orders.\"Amount\"}}"},
        {"a cancelled editor inserts nothing", "[,]", "", "Due "},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Memo = MemoNamed("Memo1");
        Memo->SetExpressionDelimiters(QLatin1String(c.Delimiters));
        qvxtest::ScriptedDialogs dialogs;
        // A marker that differs from the empty text expected below, so an expression editor that
        // was not opened is told apart from one that opened empty.
        QString asked = QStringLiteral("not asked");
        dialogs
            .Form([&](QDialog &Form) {
                auto &form = As<TqvxMemoEditorForm>(Form);
                form.Memo->setPlainText(QStringLiteral("Due "));
                // After setPlainText() the cursor stands at the start, and the expression would
                // land before "Due " without this move.
                form.Memo->moveCursor(QTextCursor::End);
                // The click opens the expression editor and returns after it has closed, so the
                // second script has run and its answer is in the text before OK is pressed on the
                // next line.
                form.ExprB->click();
                return Press(form.OkB);
            })
            .Form([&](QDialog &Form) {
                auto &form = As<TqvxExprEditorForm>(Form);
                asked = form.ExprMemo->toPlainText();
                form.ExprMemo->setPlainText(QLatin1String(c.Answer));
                return Press(*c.Answer ? form.OkB : form.CancelB);
            });
        DoubleClick(Memo);
        // A null QString compares equal to an empty one, so this holds for an editor whose text is
        // empty.
        EXPECT_EQ(asked, QString()) << "the editor starts empty";
        EXPECT_EQ(MemoNamed("Memo1")->Text(), QLatin1String(c.Result));
    }
}

// Three dialogs are nested here: the text dialog opens the aggregate dialog, which opens the
// expression editor. The scripts are queued in the order in which the dialogs open, while the
// dialogs close in the reverse order.
TEST_F(TextDialogsTest, TheAggregateButtonInsertsTheComposedCall)
{
    Open();
    qvxtest::ScriptedDialogs dialogs;
    // Starts false and is set inside the second script, so the check at the end also fails if the
    // aggregate dialog did not open.
    bool onlyAggregate = false;
    dialogs
        .Form([&](QDialog &Form) {
            auto &form = As<TqvxMemoEditorForm>(Form);
            form.Memo->setPlainText(QStringLiteral("Sum: "));
            form.Memo->moveCursor(QTextCursor::End);
            form.AggregateB->click();
            return Press(form.OkB);
        })
        .Form([&](QDialog &Form) {
            auto &form = As<TqvxSysMemoEditorForm>(Form);
            // isVisibleTo() asks whether a control would show if the form did, so the answer does
            // not depend on the form being on screen. Opened from the text dialog, the form offers
            // the aggregate part without the system variable choice or the free text.
            onlyAggregate = form.AggregateRB->isChecked() && !form.SysVariableRB->isVisibleTo(&form) &&
                            !form.TextE->isVisibleTo(&form) && form.AggregatePanel->isVisibleTo(&form);
            EXPECT_EQ(form.windowTitle(), GlobalResources().Get(QStringLiteral("agAggregate")));
            // Choosing the band brings its data set and that set's fields.
            form.DataBandCB->setCurrentIndex(form.DataBandCB->findText(QStringLiteral("MasterData1")));
            // The field list is filled from the chosen data set, so this comes before the count
            // and the choice of the field; "Orders" has two fields.
            form.DataSetCB->setCurrentIndex(form.DataSetCB->findText(QStringLiteral("Orders")));
            EXPECT_EQ(form.DataFieldCB->count(), 2);
            form.DataFieldCB->setCurrentIndex(form.DataFieldCB->findText(QStringLiteral("Amount")));
            // The running total appears as the 2 in the third argument of the call.
            form.RunningTotalCB->setChecked(true);
            EXPECT_EQ(form.SampleL->text(), QStringLiteral("SUM(<Orders.\"Amount\">,MasterData1,2)"));
            // An expression from the expression editor replaces the field.
            form.ExpressionE->Button()->click();
            // The band and the flag stay while the first argument changes from the field to the
            // expression, so the sample is composed afresh from the current state of the controls.
            EXPECT_EQ(form.SampleL->text(), QStringLiteral("SUM(<Orders.\"Amount\"> * 2,MasterData1,2)"));
            return Press(form.OKB);
        })
        .Form([](QDialog &Form) {
            auto &form = As<TqvxExprEditorForm>(Form);
            form.ExprMemo->setPlainText(QStringLiteral("<Orders.\"Amount\"> * 2"));
            return Press(form.OkB);
        });
    DoubleClick(Memo);
    EXPECT_TRUE(onlyAggregate);
    // The call sits in [ and ], the memo's expression delimiters, after the "Sum: " where the
    // cursor was left.
    EXPECT_EQ(MemoNamed("Memo1")->Text(), QStringLiteral("Sum: [SUM(<Orders.\"Amount\"> * 2,MasterData1,2)]"));
}

// Pins down the composed call without any dialog. The first argument is the expression if there is
// one, else the field as <DataSet."Field">; then come the band and the flags, where the first flag
// counts 1 and the second 2, so both give 3. Without a band the flags are dropped as well, as in
// "SUM(<DS.\"F\">)". COUNT takes neither expression nor field and puts the band first.
TEST(AggregateText, FunctionExpressionOrFieldBandAndFlags)
{
    const struct
    {
        const char *Name;
        // The values stand in this order: function, expression, data set, field, band, and the two
        // flags worth 1 and 2.
        TqvxAggregateParts Parts;
        const char *Text;
    } cases[] = {
        {"running total over a field", {"SUM", "", "Orders", "Amount", "MasterData1", false, true},
         "SUM(<Orders.\"Amount\">,MasterData1,2)"},
        {"no band, no flags", {"SUM", "", "DS", "F", "", true, true}, "SUM(<DS.\"F\">)"},
        {"an expression wins over the field", {"MAX", "<A>*2", "DS", "F", "B", true, false}, "MAX(<A>*2,B,1)"},
        {"both flags", {"AVG", "", "DS", "F", "B", true, true}, "AVG(<DS.\"F\">,B,3)"},
        {"COUNT takes the band", {"COUNT", "<X>", "DS", "F", "MasterData1", true, false}, "COUNT(MasterData1,1)"},
        {"COUNT without a band", {"COUNT", "", "", "", "", false, false}, "COUNT()"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(qvxAggregateText(c.Parts), QLatin1String(c.Text));
    }
}

// Covers both directions: how the dialog chooses its option from the text it finds, and what text
// it composes from the option that is checked on OK.
TEST_F(TextDialogsTest, TheSystemTextOpensOnItsOptionAndComposesOnOk)
{
    const struct
    {
        const char *Name;
        const char *Start;
        // The object name of the radio button expected to be checked on opening. "[PAGE#]" matches
        // a listed variable as a whole, "Page [PAGE#]" has words around it and opens as free text,
        // and an empty text opens on the variables.
        const char *Option;
        // Runs after the opening option has been noted, so it may switch to another option freely.
        std::function<void(TqvxSysMemoEditorForm &)> Play;
        bool Ok;
        const char *Result;
    } cases[] = {
        {"a listed variable", "[PAGE#]", "SysVariableRB", [](TqvxSysMemoEditorForm &) {}, true, "[PAGE#]"},
        {"free text", "Page [PAGE#]", "TextRB", [](TqvxSysMemoEditorForm &f) { f.TextE->setText(QStringLiteral("P. [PAGE#]")); },
         true, "P. [PAGE#]"},
        {"empty picks a variable", "", "SysVariableRB",
         [](TqvxSysMemoEditorForm &f) { f.SysVariableCB->setCurrentIndex(1); }, true, "[TIME]"},
        {"an aggregate", "[DATE]", "SysVariableRB",
         [](TqvxSysMemoEditorForm &f) {
             // The option is switched first, since the text on OK follows the checked radio
             // button; the start text "[DATE]" would otherwise be composed again.
             f.AggregateRB->setChecked(true);
             f.FunctionCB->setCurrentIndex(f.FunctionCB->findText(QStringLiteral("COUNT")));
             // The fixture's page has one data band, so index 0 is MasterData1.
             f.DataBandCB->setCurrentIndex(0);
             // This box adds 1 to the flags. COUNT needs no data set or field, so the result is
             // "[COUNT(MasterData1,1)]".
             f.CountInvisibleCB->setChecked(true);
         },
         true, "[COUNT(MasterData1,1)]"},
        {"Cancel", "[DATE]", "SysVariableRB", [](TqvxSysMemoEditorForm &f) { f.TextRB->setChecked(true); }, false,
         "[DATE]"},
    };
    // Added before Open(), like the fixture's own objects, and found again by name in each case.
    auto *sys = Add<TqvxSysMemoView>(Band, QStringLiteral("SysMemo1"), 200, 0, 100, 20);
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        sys = dynamic_cast<TqvxSysMemoView *>(Report->FindObject(QStringLiteral("SysMemo1")));
        // A fatal check, because the lines below use the pointer and a null would end the whole
        // test program.
        ASSERT_NE(sys, nullptr);
        sys->SetText(QLatin1String(c.Start));
        const int before = UndoCount();
        qvxtest::ScriptedDialogs dialogs;
        QString option;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxSysMemoEditorForm>(Form);
            // Notes which of the three options the dialog opened on; this has to come before Play,
            // which may check another one.
            for (QRadioButton *rb : {form.SysVariableRB, form.AggregateRB, form.TextRB})
                if (rb->isChecked())
                    option = rb->objectName();
            c.Play(form);
            return Press(c.Ok ? form.OKB : form.CancelB);
        });
        DoubleClick(sys);
        sys = dynamic_cast<TqvxSysMemoView *>(Report->FindObject(QStringLiteral("SysMemo1")));
        EXPECT_EQ(option, QLatin1String(c.Option));
        EXPECT_EQ(sys->Text(), QLatin1String(c.Result));
        // OK costs one undo point even when the text ends up the same, as in the first case, where
        // "[PAGE#]" stays "[PAGE#]".
        EXPECT_EQ(UndoCount() - before, c.Ok ? 1 : 0);
    }
}

TEST_F(TextDialogsTest, ABandOnAUserDataSetLeavesTheDataSetBox)
{
    // Binds the band before the designer opens, so the dialog meets a band that already has a user
    // data set.
    Band->SetDataSet(Orders);
    Open();
    TqvxSysMemoEditorForm form(Designer.get());
    // Clears the box first. Had it stood on "Orders" from the start, a box left alone could not be
    // told from one set by choosing the band.
    form.DataSetCB->setCurrentIndex(-1);
    form.DataBandCB->setCurrentIndex(form.DataBandCB->findText(QStringLiteral("MasterData1")));
    EXPECT_EQ(form.DataSetCB->currentIndex(), -1);
    // The one entry is the fixture's MasterData1.
    EXPECT_EQ(form.DataBandCB->count(), 1) << "the page's data bands";
}

// The script reads the name each listed item would insert, then inserts one of them. The starting
// text "1 + " becomes "1 + <Orders.\"Amount\">", with the addition behind the existing text
// although the script does not move the cursor.
TEST_F(TextDialogsTest, TheExpressionEditorListsTheReportAndInsertsThePickedItem)
{
    // Added before the dialog opens, so that the variable is there when the editor fills its list.
    auto *variable = Report->Variables()->Add();
    variable->SetName(QStringLiteral("Rate"));
    Open();
    qvxtest::ScriptedDialogs dialogs;
    QStringList inserted;
    dialogs.Form([&](QDialog &Form) {
        auto &form = As<TqvxExprEditorForm>(Form);
        EXPECT_EQ(form.ExprMemo->toPlainText(), QStringLiteral("1 + "));
        // Tab 0 lists the data fields and tab 1 the variables, where the report's own "Rate" and
        // the system's "Page#" are both found.
        const struct
        {
            int Tab;
            QString Caption;
        } items[] = {{0, QStringLiteral("Amount")}, {1, QStringLiteral("Rate")}, {1, QStringLiteral("Page#")}};
        for (const auto &item : items) {
            form.DataTree()->ShowTab(item.Tab);
            QTreeWidget *tree = form.DataTree()->ActiveTree();
            // The search is recursive because the wanted items sit below headings and not at the
            // top level.
            const QList<QTreeWidgetItem *> found = tree->findItems(item.Caption, Qt::MatchExactly | Qt::MatchRecursive);
            if (found.isEmpty()) {
                // ADD_FAILURE is used because the ASSERT macros return without a value, which does
                // not compile in a lambda that returns int. The loop goes on, so the dialog still
                // gets closed.
                ADD_FAILURE() << "not listed: " << item.Caption.toStdString();
                continue;
            }
            tree->setCurrentItem(found.first());
            // The name is taken from the current item of the active tree, so the tab and the item
            // have to be set first.
            inserted << form.DataTree()->GetFieldName(-1);
        }
        form.DataTree()->ShowTab(0);
        const QList<QTreeWidgetItem *> amount =
            form.DataTree()->DataTree->findItems(QStringLiteral("Amount"), Qt::MatchExactly | Qt::MatchRecursive);
        // first() must not be called on an empty list. If the field is missing, nothing is
        // inserted and the check of the returned expression fails.
        if (!amount.isEmpty()) {
            form.DataTree()->DataTree->setCurrentItem(amount.first());
            form.InsertCurrentItem();
        }
        return Press(form.OkB);
    });
    // The dialog runs inside this call, so the names gathered by the script can be checked after
    // it and not before.
    EXPECT_EQ(Designer->InsertExpression(QStringLiteral("1 + ")), QStringLiteral("1 + <Orders.\"Amount\">"));
    EXPECT_EQ(inserted, (QStringList{QStringLiteral("<Orders.\"Amount\">"), QStringLiteral("<Rate>"),
                                     QStringLiteral("<Page#>")}));

    qvxtest::ScriptedDialogs cancelled;
    cancelled.Form([](QDialog &Form) { return Press(As<TqvxExprEditorForm>(Form).CancelB); });
    EXPECT_EQ(Designer->InsertExpression(QStringLiteral("<Date>")), QString()) << "Cancel answers empty";
}

// A drop is judged by two things: the source must be the tree of this very form, and its current
// item must be one that inserts something.
TEST_F(TextDialogsTest, OnlyAnItemOfTheEditorsOwnListDropsOnTheExpression)
{
    TqvxExprEditorForm form(Report.get());
    // A second editor on the same report has a tree with the same content, so refusing it shows
    // that the widget counts and not what it lists.
    TqvxExprEditorForm other(Report.get());
    QTreeWidget *tree = form.DataTree()->DataTree;
    const QList<QTreeWidgetItem *> amount = tree->findItems(QStringLiteral("Amount"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(amount.isEmpty());
    // Makes a field current, so that the two refusals after the first check come from the source
    // widget.
    tree->setCurrentItem(amount.first());
    EXPECT_TRUE(form.AcceptsDrop(tree));
    EXPECT_FALSE(form.AcceptsDrop(other.DataTree()->DataTree)) << "another editor's list";
    EXPECT_FALSE(form.AcceptsDrop(form.ExprMemo));
    // Same tree, other item: now the source is right and the current item alone decides.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(form.AcceptsDrop(tree)) << "a heading inserts nothing";
}

// Drives the frame form without a designer or a report. A side button draws a missing side with
// the current line settings, removes a side whose line already has them, and restyles a side whose
// line differs.
TEST(FrameEditor, SideClicksDrawRemoveOrRestyle)
{
    TqvxFrameEditorForm form;
    TqvxFrame start;
    form.SetFrame(&start);
    form.FrameLeftB->click();
    EXPECT_TRUE(form.Frame()->Typ().Contains(ftLeft));
    form.FrameLeftB->click();
    EXPECT_FALSE(form.Frame()->Typ().Contains(ftLeft)) << "unchanged settings: the second click removes it";

    // A drawn side with another width is restyled by the click that would remove it.
    form.FrameLeftB->click();
    // Changes the setting alone; the side drawn just before keeps its old width until its button
    // is clicked.
    form.LineWidthCB->setEditText(QStringLiteral("2"));
    form.FrameLeftB->click();
    EXPECT_TRUE(form.Frame()->Typ().Contains(ftLeft));
    // The side is still there and its line now has the new width, so this click restyled it.
    EXPECT_EQ(double(form.Frame()->LeftLine()->Width()), 2.0);
    // The click by itself would have unchecked the button, so the form has to set it again to
    // match the side that stayed.
    EXPECT_TRUE(form.FrameLeftB->isChecked());

    // Numbers with a comma read as with a point.
    form.LineWidthCB->setEditText(QStringLiteral("1,5"));
    form.FrameAllB->click();
    // Typ holds one bit for each side, so all four together give 15 and none gives 0.
    EXPECT_EQ(form.Frame()->Typ().ToInt(), 15u);
    EXPECT_EQ(double(form.Frame()->BottomLine()->Width()), 1.5);
    form.FrameNoB->click();
    EXPECT_EQ(form.Frame()->Typ().ToInt(), 0u);

    EXPECT_FALSE(form.ShadowWidthCB->isEnabled());
    form.ShadowCB->click();
    EXPECT_TRUE(form.Frame()->DropShadow());
    EXPECT_TRUE(form.ShadowWidthCB->isEnabled());
    form.ShadowWidthCB->setEditText(QStringLiteral("0,5"));
    // The new width is in the frame right after the edit text changed; no button or Enter is
    // needed.
    EXPECT_EQ(double(form.Frame()->ShadowWidth()), 0.5);
}

// The dialog hands back a new object that the caller owns, or null on Cancel, and does not touch
// the frame passed in.
TEST_F(TextDialogsTest, TheFrameRowsDialogChangesTheFrameOnOkOnly)
{
    Open();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TqvxFrame start;
        start.SetTyp({ftTop});
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxFrameEditorForm>(Form);
            EXPECT_TRUE(form.FrameTopB->isChecked()) << "shows the frame it was started with";
            // The colour is chosen before the side is drawn, because a new side takes the settings
            // current at the click.
            form.LineColorCB->SetColor(0x0000FF);
            form.FrameBottomB->click();
            return Press(ok ? form.OkB : form.CancelB);
        });
        const std::unique_ptr<TPersistent> result = FrameEditorDialog()(&start, false, Designer.get());
        EXPECT_EQ(start.Typ().ToInt(), TqvxFrameTypes({ftTop}).ToInt()) << "the caller's frame stays as it was";
        if (!ok) {
            EXPECT_EQ(result, nullptr);
            // On Cancel there is no result, so the checks below apply to the OK run alone.
            continue;
        }
        auto *frame = dynamic_cast<TqvxFrame *>(result.get());
        ASSERT_NE(frame, nullptr);
        // The top side was there at the start and the bottom one was added, so the result has
        // both.
        EXPECT_EQ(frame->Typ().ToInt(), TqvxFrameTypes({ftTop, ftBottom}).ToInt());
        EXPECT_EQ(frame->BottomLine()->Color(), TColor(0x0000FF));
    }
}

// Each case starts from a brush fill. The class of the result follows the page that is open on OK,
// not the class of the fill passed in: page 0 gives a brush, page 1 a gradient and page 2 glass.
TEST_F(TextDialogsTest, TheFillDialogGivesTheKindOfTheConfirmedPage)
{
    const struct
    {
        const char *Name;
        // Passed on to the dialog; when true, the gradient and glass pages are hidden and the
        // brush remains.
        bool Simple;
        std::function<void(TqvxFillEditorForm &)> Play;
        const char *ClassName;
        // Receives the result under its base type, so each check casts it first; a wrong class
        // gives null and the check fails.
        std::function<bool(const TPersistent *)> Check;
    } cases[] = {
        {"brush colours", false,
         [](TqvxFillEditorForm &f) {
             // The style enum value serves as the row number, so the rows of the box must stay in
             // the order of the enum.
             f.BrushStyleCB->setCurrentIndex(bsCross);
             f.BrushBackColorCB->SetColor(0x00FF00);
         },
         "TqvxBrushFill",
         [](const TPersistent *p) {
             auto *fill = dynamic_cast<const TqvxBrushFill *>(p);
             return fill && fill->Style() == bsCross && fill->BackColor() == TColor(0x00FF00);
         }},
        {"the gradient page turns a brush into a gradient", false,
         [](TqvxFillEditorForm &f) {
             f.PageControl->setCurrentIndex(1);
             // As with the brush styles, the row number is the enum value.
             f.GradientStyleCB->setCurrentIndex(gsElliptic);
             f.GradientEndColorCB->SetColor(0xFF0000);
         },
         "TqvxGradientFill",
         [](const TPersistent *p) {
             auto *fill = dynamic_cast<const TqvxGradientFill *>(p);
             return fill && fill->GradientStyle() == gsElliptic && fill->EndColor() == TColor(0xFF0000);
         }},
        {"glass", false,
         [](TqvxFillEditorForm &f) {
             f.PageControl->setCurrentIndex(2);
             f.GlassHatchCB->setChecked(true);
             f.GlassBlendE->setText(QStringLiteral("0,25"));
             // setText() does not emit editingFinished, which a user's Enter or leaving the field
             // would, so the script emits it to make the form take the value.
             emit f.GlassBlendE->editingFinished();
         },
         "TqvxGlassFill",
         [](const TPersistent *p) {
             auto *fill = dynamic_cast<const TqvxGlassFill *>(p);
             return fill && fill->Hatch() && double(fill->Blend()) == 0.25;
         }},
        {"a shape offers the brush only", true,
         [](TqvxFillEditorForm &f) {
             EXPECT_FALSE(f.PageControl->isTabVisible(1));
             EXPECT_FALSE(f.PageControl->isTabVisible(2));
         },
         "TqvxBrushFill", [](const TPersistent *p) { return dynamic_cast<const TqvxBrushFill *>(p) != nullptr; }},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxBrushFill start;
        start.SetBackColor(0x0000FF);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxFillEditorForm>(Form);
            // The dialog shows the colour it was started with, which is read before Play changes
            // the controls.
            EXPECT_EQ(form.BrushBackColorCB->Color(), TColor(0x0000FF));
            c.Play(form);
            return Press(form.OKB);
        });
        const std::unique_ptr<TPersistent> result = FillEditorDialog()(&start, c.Simple, Designer.get());
        // Fatal, since the checks below use the result.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ClassInfo().ClassName(), QLatin1String(c.ClassName));
        EXPECT_TRUE(c.Check(result.get()));
        EXPECT_EQ(start.BackColor(), TColor(0x0000FF)) << "the dialog worked on a copy";
    }
    qvxtest::ScriptedDialogs cancelled;
    cancelled.Form([](QDialog &Form) { return Press(As<TqvxFillEditorForm>(Form).CancelB); });
    TqvxBrushFill start;
    // Null stands for Cancel, as with the frame dialog.
    EXPECT_EQ(FillEditorDialog()(&start, false, Designer.get()), nullptr);
}

// The highlights are edited on a page of the text dialog and written by that dialog's OK. An
// object without conditions still has one highlight with an empty condition, which the page shows
// as an empty list and writes back as one empty highlight.
TEST_F(TextDialogsTest, TheHighlightPageKeepsTheConditionsInOrderAndAtLeastOne)
{
    const struct
    {
        const char *Name;
        QStringList Start;
        // Also receives the scripted dialogs, so that a case can queue the answer for a dialog
        // which its own click opens while the text dialog is still up.
        std::function<void(TqvxHighlightEditorForm &, qvxtest::ScriptedDialogs &)> Play;
        bool Ok;
        QStringList Result;
    } cases[] = {
        {"an unconditioned highlight opens empty and stays one", {""},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &) { EXPECT_EQ(h.HighlightsLB->count(), 0); }, true,
         {""}},
        {"Add takes the expression editor's answer", {""},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &d) {
             // Queued before the click on Add, because the expression editor runs inside that
             // click.
             d.Form([](QDialog &Form) {
                 auto &expr = As<TqvxExprEditorForm>(Form);
                 EXPECT_EQ(expr.ExprMemo->toPlainText(), QStringLiteral("Value = 0"));
                 expr.ExprMemo->setPlainText(QStringLiteral("<Value> > 100"));
                 return Press(expr.OkB);
             });
             // The start list held one highlight with an empty condition. The new one takes its
             // place, so the result has one entry and not two.
             h.AddB->click();
         },
         true, {"<Value> > 100"}},
        {"a cancelled Add adds nothing", {"A", "B"},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &d) {
             d.Form([](QDialog &Form) { return Press(As<TqvxExprEditorForm>(Form).CancelB); });
             h.AddB->click();
         },
         true, {"A", "B"}},
        {"deleting every condition leaves one empty highlight", {"A", "B"},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &) {
             h.DeleteB->click();
             // Deleting A moves B up to row 0 and keeps it selected, so the second click can
             // delete it without a new selection.
             EXPECT_EQ(h.HighlightsLB->currentRow(), 0) << "the next one is selected";
             h.DeleteB->click();
             // With the list empty there is no condition to work on, so the buttons that need one
             // are off.
             EXPECT_FALSE(h.DeleteB->isEnabled());
             EXPECT_FALSE(h.FrameB->isEnabled());
         },
         true, {""}},
        {"up and down move the condition", {"A", "B", "C"},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &) {
             EXPECT_FALSE(h.UpB->isEnabled()) << "the first one";
             h.HighlightsLB->setCurrentRow(1);
             EXPECT_TRUE(h.UpB->isEnabled());
             // Moves B above A: A, B, C becomes B, A, C.
             h.UpB->click();
             h.HighlightsLB->setCurrentRow(2);
             EXPECT_FALSE(h.DownB->isEnabled()) << "the last one";
             // Row 1 is now A; moving it down gives B, C, A, and the selection goes along to row
             // 2.
             h.HighlightsLB->setCurrentRow(1);
             h.DownB->click();
             EXPECT_EQ(h.HighlightsLB->currentRow(), 2);
         },
         true, {"B", "C", "A"}},
        {"Cancel keeps the object's list", {"A", "B"},
         [](TqvxHighlightEditorForm &h, qvxtest::ScriptedDialogs &) { h.DeleteB->click(); }, false, {"A", "B"}},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Memo = MemoNamed("Memo1");
        // Removes what the case before left, so the list holds exactly the conditions in Start; a
        // Start of one empty string gives the single unconditioned highlight.
        Memo->Highlights()->Clear();
        for (const QString &condition : c.Start)
            Memo->Highlights()->Add()->SetCondition(condition);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxMemoEditorForm>(Form);
            // The page may be absent, and going on would use a null pointer. Returning Rejected
            // closes the dialog as Cancel does, so the test ends with a failure instead of a
            // crash.
            if (!form.Highlight()) {
                ADD_FAILURE() << "no highlight page";
                return int(QDialog::Rejected);
            }
            // The group of conditions has to sit directly on the text dialog's highlight page.
            EXPECT_EQ(form.Highlight()->ConditionsGB->parentWidget(), form.HighlightTS);
            c.Play(*form.Highlight(), dialogs);
            return Press(c.Ok ? form.OkB : form.CancelB);
        });
        DoubleClick(Memo);
        QStringList conditions;
        Memo = MemoNamed("Memo1");
        for (int i = 0; i < Memo->Highlights()->Count(); ++i)
            conditions << Memo->Highlights()->Items(i)->Condition();
        // Compares the conditions as a list, so both their number and their order count.
        EXPECT_EQ(conditions, c.Result);
    }
}

// Runs the hyperlink dialog through the component editor, once for each kind and once with Cancel.
// The value is read from the fields of the checked kind, and a link to a report page also hides
// the page it leads to.
TEST_F(TextDialogsTest, TheHyperlinkDialogWritesTheCheckedKindOnOk)
{
    // A second page for the link to lead to. The list of pages leaves out the one being designed,
    // so this is its single entry.
    auto *detail = NewComponent<TqvxReportPage>(Report.get());
    detail->SetParent(Report.get());
    detail->SetName(QStringLiteral("DetailPage1"));
    // The leading space marks a category heading in the variable list. The parameter box skips it
    // and offers CustomerNo alone.
    Report->Variables()->Add()->SetName(QStringLiteral(" Category"));
    Report->Variables()->Add()->SetName(QStringLiteral("CustomerNo"));
    const struct
    {
        const char *Name;
        std::function<void(TqvxHyperlinkEditorForm &)> Play;
        bool Ok;
        TqvxHyperlinkKind Kind;
        const char *Value;
        const char *DetailPage;
        // Whether the second page is still visible afterwards; false just for the case that links
        // to it.
        bool DetailVisible;
    } cases[] = {
        {"a URL", [](TqvxHyperlinkEditorForm &f) { f.UrlE->setText(QStringLiteral("https://example.org")); }, true, hkURL,
         "https://example.org", "", true},
        {"a page number", [](TqvxHyperlinkEditorForm &f) {
             f.PageNumberRB->setChecked(true);
             // Each kind has its own panel, and checking its radio button shows that panel and
             // hides the others.
             EXPECT_TRUE(f.PageNumberP->isVisibleTo(&f));
             EXPECT_FALSE(f.UrlP->isVisibleTo(&f));
             f.PageNumberE->setText(QStringLiteral("3"));
         },
         true, hkPageNumber, "3", "", true},
        {"a report page hides that page", [](TqvxHyperlinkEditorForm &f) {
             f.ReportPageRB->setChecked(true);
             EXPECT_EQ(f.ReportPageCB->count(), 1) << "the pages but the one designed";
             EXPECT_EQ(f.ReportPageParamCB->count(), 1) << "no category entries";
             f.ReportPageCB->setCurrentIndex(0);
             f.ReportPageParamCB->setEditText(QStringLiteral("CustomerNo"));
             f.ReportPageValueE->setText(QStringLiteral("42"));
         },
         true, hkDetailPage, "42", "DetailPage1", false},
        {"Cancel", [](TqvxHyperlinkEditorForm &f) {
             // Changes both the kind and the appearance option, so Cancel has something of each to
             // discard.
             f.CustomRB->setChecked(true);
             f.ModifyAppearanceCB->setChecked(true);
         },
         false, hkURL, "", "", true},
    };
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Memo = MemoNamed("Memo1");
        // A new link is of kind hkURL with empty texts, which is what the Cancel case expects to
        // find unchanged.
        const TqvxHyperlink blank;
        Memo->Hyperlink()->Assign(&blank);
        // The report page case hides this page, so it is shown again before each case.
        detail->SetVisible(true);
        // Noted before the dialog, so that a changed text colour shows up in the last check.
        const TColor color = Memo->Font()->Color();
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxHyperlinkEditorForm>(Form);
            c.Play(form);
            return Press(c.Ok ? form.OKB : form.CancelB);
        });
        Select({Memo});
        // Asks the registry for the editor that belongs to the memo's class, so the test also
        // covers the registration.
        std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(Memo, Designer.get(), nullptr);
        ASSERT_NE(editor, nullptr);
        // Execute() answers true when the dialog was confirmed and false when it was cancelled.
        EXPECT_EQ(editor->Execute(50, false), c.Ok);
        EXPECT_EQ(Memo->Hyperlink()->Kind(), c.Kind);
        EXPECT_EQ(Memo->Hyperlink()->Value(), QLatin1String(c.Value));
        EXPECT_EQ(Memo->Hyperlink()->DetailPage(), QLatin1String(c.DetailPage));
        EXPECT_EQ(detail->Visible(), c.DetailVisible);
        EXPECT_EQ(Memo->Font()->Color(), color) << "appearance untouched unless asked on OK";
    }
}

TEST(HyperlinkVariables, AnUnreadableTemplateOffersNone)
{
    // A file that does not exist gives an empty list and raises no error to the caller.
    EXPECT_TRUE(qvxTemplateVariableNames(QStringLiteral("/nonexistent/none.qv3")).isEmpty());
}

TEST_F(TextDialogsTest, TheMemoRowOpensTheTextDialog)
{
    Open();
    Memo = MemoNamed("Memo1");
    // Cancel goes first because it expects the text to be "Total" still; after the OK run it would
    // be "Changed".
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // The row is the single object's: a selection of several has none.
        std::unique_ptr<TqvxPropertyList> list = BuildSelectionPropertyList({Memo}, Designer.get());
        TqvxPropertyItem *row = list->Find(QStringLiteral("Memo"));
        // Fatal, since the row is used below; the inspector has to list the memo's text under the
        // name "Memo".
        ASSERT_NE(row, nullptr);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxMemoEditorForm>(Form);
            form.Memo->setPlainText(QStringLiteral("Changed"));
            return Press(ok ? form.OkB : form.CancelB);
        });
        // Edit() tells whether the value was changed, which here is the same as whether OK was
        // pressed.
        EXPECT_EQ(row->Editor->Edit(), ok);
        EXPECT_EQ(Memo->Text(), ok ? QStringLiteral("Changed") : QStringLiteral("Total"));
    }
}

TEST_F(TextDialogsTest, TheNextExpressionEditorShowsTheListWhereTheLastWasLeft)
{
    // Forty names are more than a form of 300 by 300 can show, so the list gets a scroll bar with
    // room to move.
    for (int i = 0; i < 40; ++i)
        Report->Variables()->Add()->SetName(QStringLiteral("Var%1").arg(i));
    int left = -1;
    {
        // The first editor lives in its own scope and is gone before the second is created, so the
        // second must take the tab and the scroll position from what was kept outside the forms.
        TqvxExprEditorForm first(Report.get());
        first.resize(300, 300);
        first.show();
        first.DataTree()->ShowTab(1);
        QTreeWidget *tree = first.DataTree()->VariablesTree;
        // Lets the pending layout work finish; before that, the scroll bar may not have its range
        // yet.
        QCoreApplication::sendPostedEvents();
        QScrollBar *bar = tree->verticalScrollBar();
        // With a range this large, half of it is well above 0, so the position cannot be mistaken
        // for that of a fresh list.
        ASSERT_GT(bar->maximum(), 10);
        bar->setValue(bar->maximum() / 2);
        left = bar->value();
        first.hide();
    }
    TqvxExprEditorForm second(Report.get());
    second.resize(300, 300);
    second.show();
    EXPECT_EQ(second.DataTree()->GetActivePage(), 1);
    EXPECT_EQ(second.DataTree()->VariablesTree->verticalScrollBar()->value(), left);
    // The tab and position are remembered for later editors, so the test puts both back to the
    // start before hiding the form.
    second.DataTree()->VariablesTree->verticalScrollBar()->setValue(0);
    second.DataTree()->ShowTab(0);
    second.hide();
}

// Clicks go to the sample itself and not to the side buttons. A click near an edge adds that side,
// a second click on the same spot removes it, and the button follows.
TEST(FrameEditor, ClicksOnTheSampleToggleTheSideUnderThem)
{
    TqvxFrameEditorForm form;
    const QRect area = form.SampleC->rect();
    // Ten pixels from the left edge and half way down, which is inside the left band and clear of
    // the corners.
    const QPoint left(10, area.height() / 2);
    QTest::mouseClick(form.SampleC, Qt::LeftButton, {}, left);
    EXPECT_EQ(form.Frame()->Typ().ToInt(), TqvxFrameTypes({ftLeft}).ToInt());
    EXPECT_TRUE(form.FrameLeftB->isChecked());
    QTest::mouseClick(form.SampleC, Qt::LeftButton, {}, left);
    EXPECT_EQ(form.Frame()->Typ().ToInt(), 0u);
    // In a sample of 160 by 94 this is the point (80, 78), inside the band along the bottom.
    QTest::mouseClick(form.SampleC, Qt::LeftButton, {}, QPoint(area.width() / 2, area.height() - 16));
    EXPECT_EQ(form.Frame()->Typ().ToInt(), TqvxFrameTypes({ftBottom}).ToInt());
    // The bottom side stays from the click before, so this also shows that a miss does not clear
    // the frame.
    QTest::mouseClick(form.SampleC, Qt::LeftButton, {}, QPoint(area.width() / 2, area.height() / 2));
    EXPECT_EQ(form.Frame()->Typ().ToInt(), TqvxFrameTypes({ftBottom}).ToInt()) << "the middle is no side";
}

// The sample and the style list are the designer's own controls: the sample with its word,
// its corner ticks and the bands along its sides that a click hits, the six styles all in view.
TEST(FrameEditor, TheSampleAndTheStylesAreTheDesignersControls)
{
    TqvxFrameEditorForm form;
    // Searches by type and object name together, so a control of another class under the same name
    // gives null and fails below.
    auto *sample = form.findChild<TqvxFrameSampleControl *>(QStringLiteral("SampleC"));
    auto *styles = form.findChild<TqvxLineStyleControl *>(QStringLiteral("LineStyleC"));
    ASSERT_NE(sample, nullptr);
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(sample->size(), QSize(160, 94));
    EXPECT_EQ(styles->size(), QSize(98, 106));

    TqvxFrame frame;
    // Two sides and a width of 2 give the sample something to draw, so the picture comparison is
    // not made on a bare frame.
    frame.SetTyp({ftLeft, ftTop});
    frame.SetWidth(2);
    form.SetFrame(&frame);
    // Compares two controls pixel by pixel. Font, palette and size all affect the drawing, so the
    // reference takes them from the shown control first; both pictures are then brought to one
    // format, since images of different formats do not compare equal.
    const auto sameAs = [](QWidget *Shown, QWidget &Reference) {
        Reference.setFont(Shown->font());
        Reference.setPalette(Shown->palette());
        Reference.resize(Shown->size());
        return Shown->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
               Reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    TqvxFrameSampleControl sampleAlone;
    // The control keeps a pointer to the frame, so the frame has to stay alive as long as the
    // control draws.
    sampleAlone.Frame = &frame;
    EXPECT_TRUE(sameAs(sample, sampleAlone)) << "the sample draws as the control does";
    // Left at its default style, which has to be the one the form starts with.
    TqvxLineStyleControl stylesAlone;
    EXPECT_TRUE(sameAs(styles, stylesAlone)) << "six rows, the solid one chosen";

    // A click picks a side only inside the band along it.
    const struct
    {
        // In the sample of 160 by 94, x = 8 lies in the left band, while x = 3 is too near the
        // edge and x = 25 too far in. The point (8, 8) is in the corner and belongs to no side.
        QPoint At;
        TqvxFrameTypes Sides;
    } clicks[] = {
        {{8, 47}, {ftLeft}},   {{152, 47}, {ftRight}}, {{80, 10}, {ftTop}}, {{80, 85}, {ftBottom}},
        {{25, 47}, {}},        {{3, 47}, {}},          {{80, 30}, {}},      {{8, 8}, {}},
    };
    const TqvxFrame empty;
    for (const auto &c : clicks) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.At.x()).arg(c.At.y()).toStdString());
        // A click toggles, so every click starts from a frame without sides; the expected set is
        // then exactly the side that was hit.
        form.SetFrame(&empty);
        QTest::mouseClick(sample, Qt::LeftButton, {}, c.At);
        EXPECT_EQ(form.Frame()->Typ().ToInt(), c.Sides.ToInt());
    }

    // A row of the styles is the style the next side takes.
    form.SetFrame(&empty);
    // The click is at y = 3 * 16 + 13 = 61, which falls on the row of index 3, counted from 0 with
    // rows 16 pixels apart.
    QTest::mouseClick(styles, Qt::LeftButton, {}, QPoint(40, 3 * 16 + 13));
    EXPECT_EQ(form.LineStyle(), fsDashDot);
    QTest::mouseClick(sample, Qt::LeftButton, {}, QPoint(8, 47));
    EXPECT_EQ(form.Frame()->LeftLine()->Style(), fsDashDot);
    // The reference has to be set to the same style, because the chosen row is drawn differently
    // from the rest.
    stylesAlone.SetStyle(fsDashDot);
    EXPECT_TRUE(sameAs(styles, stylesAlone));
}

TEST_F(TextDialogsTest, BrowsingForADetailReportOffersItsVariables)
{
    // The folder and its file are removed when this object goes, so it is declared first and
    // outlives both dialogs, which read the file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("detail.qv3"));
    {
        TqvxReport detail(nullptr);
        // Called by hand because the report is made directly on the stack here; it comes before
        // the variables are used.
        detail.AfterConstruction();
        // A category heading, known by its leading space; it is saved with the report but must not
        // be offered as a parameter.
        detail.Variables()->Add()->SetName(QStringLiteral(" Orders"));
        detail.Variables()->Add()->SetName(QStringLiteral("OrderNo"));
        detail.Variables()->Add()->SetName(QStringLiteral("Customer"));
        detail.SaveToFile(file);
    }
    Open();
    Memo = MemoNamed("Memo1");
    qvxtest::ScriptedDialogs dialogs;
    // Queues the answer for the file dialog, which opens when the browse button is clicked.
    dialogs.OpenFiles({file});
    // The form is used directly without being run as a dialog, so there is no OK button press;
    // ApplyToView() below writes the link instead.
    TqvxHyperlinkEditorForm form(Memo, Designer.get());
    form.ReportRB->setChecked(true);
    form.ReportNameE->Button()->click();
    // The browse button fills in the path and also loads the variables of the chosen report into
    // the parameter box.
    EXPECT_EQ(form.ReportNameE->text(), file);
    QStringList offered;
    for (int i = 0; i < form.ReportParamCB->count(); ++i)
        offered << form.ReportParamCB->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("OrderNo"), QStringLiteral("Customer")}));
    form.ReportParamCB->setEditText(QStringLiteral("OrderNo"));
    form.ReportExprE->setText(QStringLiteral("<Orders.\"No\">"));
    form.ApplyToView();
    EXPECT_EQ(Memo->Hyperlink()->Kind(), hkDetailReport);
    EXPECT_EQ(Memo->Hyperlink()->DetailReport(), file);
    EXPECT_EQ(Memo->Hyperlink()->ReportVariable(), QStringLiteral("OrderNo"));
    EXPECT_EQ(Memo->Hyperlink()->Expression(), QStringLiteral("<Orders.\"No\">"));

    // Opened again, the link shows its report and that report's variables.
    TqvxHyperlinkEditorForm again(Memo, Designer.get());
    EXPECT_TRUE(again.ReportRB->isChecked());
    EXPECT_EQ(again.ReportParamCB->count(), 2);
    EXPECT_EQ(again.ReportParamCB->currentText(), QStringLiteral("OrderNo"));
}

// A detail report that cannot be read offers no variables and says nothing, whether it is
// picked with the browse button or named by the link the dialog opens on.
TEST_F(TextDialogsTest, UnreadableDetailReportSilent)
{
    // The file exists but its content is no template, so it is the reading that fails and not the
    // opening.
    const qvxtest::FileWith file("broken.qv3", "this is no template <");
    const QString &broken = file.Path();
    Open();
    for (const bool browse : {true, false}) {
        SCOPED_TRACE(browse ? "picked with the browse button" : "named by the link");
        Memo = MemoNamed("Memo1");
        TqvxHyperlink link;
        if (!browse) {
            // The link names the broken file before the dialog opens, so the reading happens on
            // opening; the other run starts from a blank link.
            link.SetKind(hkDetailReport);
            link.SetDetailReport(broken);
        }
        Memo->Hyperlink()->Assign(&link);
        // Starts at -1 because 0 is the expected result, so a script that did not run is noticed.
        int offered = -1;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &Form) {
            auto &form = As<TqvxHyperlinkEditorForm>(Form);
            // The clicks below are sent as real mouse events, so the form is shown first and the
            // script waits until it is on screen.
            form.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
            if (browse) {
                QTest::mouseClick(form.ReportRB, Qt::LeftButton);
                QTest::mouseClick(form.ReportNameE->Button(), Qt::LeftButton);
            }
            // Checked in both runs: by the click in one, and from the link's kind in the other.
            EXPECT_TRUE(form.ReportRB->isChecked());
            EXPECT_EQ(form.ReportNameE->text(), broken);
            offered = form.ReportParamCB->count();
            return Press(form.OKB);
        });
        // Just the browse run opens a file dialog, so the answer is queued for that run alone.
        if (browse)
            dialogs.OpenFiles({broken});
        Select({Memo});
        std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(Memo, Designer.get(), nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->Execute(50, false));
        // The scripted dialogs keep a record of the calls made to them; a message box among them
        // fails the test and prints its text.
        for (const TUICall &call : dialogs.Calls())
            EXPECT_NE(call.Kind, TUICallKind::Message) << call.Message.Text.toStdString();
        EXPECT_EQ(offered, 0);
        // The link is written although the report could not be read, so its name is kept.
        EXPECT_EQ(Memo->Hyperlink()->Kind(), hkDetailReport);
        EXPECT_EQ(Memo->Hyperlink()->DetailReport(), broken);
    }
}

// Both rows come from one property list, and each Edit() opens its own dialog and writes the
// confirmed value to the memo.
TEST_F(TextDialogsTest, TheInspectorsFrameAndFillRowsOpenTheirDialogs)
{
    Open();
    Memo = MemoNamed("Memo1");
    std::unique_ptr<TqvxPropertyList> list = BuildSelectionPropertyList({Memo}, Designer.get());
    TqvxPropertyItem *frame = list->Find(QStringLiteral("Frame"));
    TqvxPropertyItem *fill = list->Find(QStringLiteral("Fill"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(fill, nullptr);
    qvxtest::ScriptedDialogs dialogs;
    // The scripts are answered in the order they were queued, so the frame row has to be edited
    // before the fill row.
    dialogs
        .Form([](QDialog &Form) {
            auto &form = As<TqvxFrameEditorForm>(Form);
            form.FrameAllB->click();
            return Press(form.OkB);
        })
        .Form([](QDialog &Form) {
            auto &form = As<TqvxFillEditorForm>(Form);
            // Page 2 is the glass page; opening it and pressing OK is enough to change the class
            // of the fill.
            form.PageControl->setCurrentIndex(2);
            return Press(form.OKB);
        });
    EXPECT_TRUE(frame->Editor->Edit());
    EXPECT_TRUE(fill->Editor->Edit());
    EXPECT_EQ(Memo->Frame()->Typ().ToInt(), 15u);
    // The memo now holds an object of another class, so the fill is fetched again and cast instead
    // of being kept from before the edit.
    EXPECT_NE(dynamic_cast<TqvxGlassFill *>(Memo->Fill()), nullptr) << "the brush became glass";
}
