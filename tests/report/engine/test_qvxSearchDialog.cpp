/*
 * Drives the search dialog as a user would and checks its texts, its start state and what one
 * dialog passes on to the next. The last search text is static state of the dialog class, so it
 * outlives each dialog and is shared by the tests; each of them first creates a guard that clears
 * it. Where the modal Execute is tested, ScriptedDialogs is given a callback that hands the open
 * dialog to Answer, and the test then compares the filled request with what was typed.
 */
#include "qvxSearchDialog.h"

#include "ScriptedDialogs.h"
#include "qvxUtils.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Plays the user of one search dialog: types, ticks and closes it.
int Answer(QDialog &ADialog, const QString &AText, bool AMatchCase, bool AFromTop, bool AConfirm)
{
    // The script passes a plain QDialog, so the type is checked here. EXPECT is used because
    // gtest's ASSERT macros need a function returning void; the null case is then left by hand.
    auto *dialog = qobject_cast<TqvxSearchDialog *>(&ADialog);
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return QDialog::Rejected;
    dialog->TextE->setText(AText);
    dialog->CaseCB->setChecked(AMatchCase);
    dialog->TopCB->setChecked(AFromTop);
    (AConfirm ? dialog->OkB : dialog->CancelB)->click();
    // click() runs the button's handlers before it returns, so the result is read after the dialog
    // has dealt with the click.
    return dialog->result();
}

// Clears the shared text on entry and on exit, so a test neither starts with another's text nor
// leaves its own behind.
struct ForgetLastSearch
{
    ForgetLastSearch() { TqvxSearchDialog::SetLastSearchText(QString()); }
    ~ForgetLastSearch() { TqvxSearchDialog::SetLastSearchText(QString()); }
};

} // namespace

TEST(qvxSearchDialog, ControlsTextsAndStartState)
{
    const ForgetLastSearch forget;
    TqvxSearchDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), qvxResourceText(QStringLiteral("300")));
    // Pins the literal caption too: the comparison above would also pass if both sides held the
    // same wrong text.
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("寻找文本"));
    const struct {
        const char *name;
        const char *key;
    } texts[] = {{"TextL", "301"}, {"SearchL", "302"}, {"ReplaceL", "303"}, {"TopCB", "304"},
                 {"CaseCB", "305"}, {"OkB", "1"},      {"CancelB", "2"}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.name);
        QWidget *widget = dialog.findChild<QWidget *>(QLatin1String(t.name));
        ASSERT_NE(widget, nullptr);
        // Stays empty for a widget that is neither label, button nor group box, so such a widget
        // fails against a non-empty resource text.
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        EXPECT_EQ(text, qvxResourceText(QLatin1String(t.key)));
    }
    for (const char *name : {"ReplacePanel", "ReplaceE", "Panel2", "TextE", "Panel3"})
        EXPECT_NE(dialog.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    EXPECT_FALSE(dialog.TopCB->isChecked());
    EXPECT_FALSE(dialog.CaseCB->isChecked());
    EXPECT_TRUE(dialog.OkB->isDefault());
    EXPECT_TRUE(dialog.TextE->text().isEmpty());

    // isVisible() is false for every child until the dialog itself is shown, so without this the
    // hidden-panel check would prove nothing.
    dialog.show();
    EXPECT_FALSE(dialog.ReplacePanel->isVisible());
    EXPECT_TRUE(dialog.TextE->isVisible());
}

TEST(qvxSearchDialog, OnlyConfirmedTextIsOfferedAgainInTheNextDialog)
{
    const ForgetLastSearch forget;
    // The order matters: the guard sits outside the loop, so each step starts with the text the
    // one before it left.
    const struct {
        const char *typed;
        bool matchCase, fromTop, confirm;
        const char *offeredNext;
    } steps[] = {
        {"Total", true, false, true, "Total"},
        {"ignored", false, true, false, "Total"}, // cancelled: the last confirmed text stays
        {"Sum of 平均", false, true, true, "Sum of 平均"},
        {"", false, false, true, ""},              // an empty search is remembered as well
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.typed);
        qvxtest::ScriptedDialogs dialogs;
        const QString typed = QString::fromUtf8(s.typed);
        dialogs.Form([&](QDialog &dialog) { return Answer(dialog, typed, s.matchCase, s.fromTop, s.confirm); });
        TqvxSearchRequest request;
        // A marker value, so that a write to the request by a cancelled dialog shows up.
        request.Text = QStringLiteral("untouched");
        EXPECT_EQ(TqvxSearchDialog::Execute(request), s.confirm);
        if (s.confirm) {
            EXPECT_EQ(request.Text, typed);
            EXPECT_EQ(request.MatchCase, s.matchCase);
            EXPECT_EQ(request.FromTop, s.fromTop);
        } else {
            EXPECT_EQ(request.Text, QStringLiteral("untouched"));
        }
        // Another preview opens its own dialog: the text comes with it, the options do not.
        TqvxSearchDialog next;
        EXPECT_EQ(next.TextE->text(), QString::fromUtf8(s.offeredNext));
        EXPECT_FALSE(next.CaseCB->isChecked());
        EXPECT_FALSE(next.TopCB->isChecked());
    }
}

TEST(qvxSearchDialog, ShownDialogSelectsTheOfferedText)
{
    const ForgetLastSearch forget;
    TqvxSearchDialog::SetLastSearchText(QStringLiteral("Invoice"));
    TqvxSearchDialog dialog;
    dialog.show();
    // Typing replaces the offered text at once.
    EXPECT_EQ(dialog.TextE->selectedText(), QStringLiteral("Invoice"));
}
