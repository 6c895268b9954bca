// A masked edit refuses, while the user types, what its edit mask does not allow: letters in digit
// slots, digits in letter slots; it applies the mask's case directives, keeps its literals in
// place, and gives its text with or without the literals as the mask says.
#include "EditMask.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "SysUtils.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

TEST(MaskEdit, TypingFollowsTheMask)
{
    const struct {
        const char *mask;
        const char *typed;
        const char *text;  // Text afterwards
        const char *shown; // what the edit shows
    } cases[] = {
        {"000-000;1;_", "12ab3456", "123-456", "123-456"},
        {"000-000;0;_", "12ab3456", "123456", "123-456"},
        {"000-000;1;_", "12", "12-", "12_-___"},
        {"000-000;0;*", "12", "12", "12*-***"},
        {">LL 0;1;_", "ab12", "AB 1", "AB 1"},  // upper-cased; nothing past the last slot
        {"<LLL;1;_", "XyZ", "xyz", "xyz"},
        {"<>LL;1;_", "Ab", "Ab", "Ab"},          // case as typed
        {"\\N-99;1;_", "7", "N-7", "N-7_"},      // an escaped letter stays a literal
        {"LL;1;_", "1a", "a", "a_"},               // a digit finds no letter slot
        {"aa;1;_", "a1", "a1", "a1"},            // letter or digit, optional
        {"CCC;1;_", "#x ", "#x ", "#x "},        // any character
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
        auto *edit = NewComponent<TMaskEdit>(form.get());
        edit->SetParent(form.get());
        edit->SetEditMask(QString::fromLatin1(c.mask));
        edit->SetCaption(QString());
        form->Show();
        auto *line = qobject_cast<QLineEdit *>(edit->Widget());
        ASSERT_NE(line, nullptr);
        line->setFocus();
        line->home(false);
        QTest::keyClicks(line, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->Caption(), QString::fromLatin1(c.text));
        EXPECT_EQ(line->displayText(), QString::fromLatin1(c.shown));
        form->Hide();
    }
}

TEST(MaskEdit, TextSetByTheProgramKeepsTheEditTextOfTheMask)
{
    auto form = std::unique_ptr<TForm>(NewComponent<TForm>(nullptr));
    auto *edit = NewComponent<TMaskEdit>(form.get());
    edit->SetParent(form.get());
    for (const char *mask : {"000-000;1;_", "000-000;0;_"}) {
        SCOPED_TRACE(mask);
        edit->SetEditMask(QString::fromLatin1(mask));
        edit->SetCaption(QStringLiteral("123456"));
        EXPECT_EQ(edit->EditText(), QStringLiteral("123-456"));
        EXPECT_EQ(edit->EditText(), FormatMaskText(QString::fromLatin1(mask), edit->Caption()));
    }
    // Without a mask the edit takes anything again.
    edit->SetEditMask(QString());
    edit->SetCaption(QStringLiteral("free text"));
    EXPECT_EQ(edit->Caption(), QStringLiteral("free text"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("free text"));
}

TEST(MaskEdit, MasksInQtSyntax)
{
    const struct {
        const char *mask;
        const char *qt;
        bool save;
        char blank;
    } cases[] = {
        {"", "", true, '_'},
        {"000-000;1;_", "999\\-999;_", true, '_'},
        {"!99;0;*", "00;*", false, '*'},
        {"L_l", "A\\ a;_", true, '_'},
        {"<>A\\;a;1;#", "!N\\;n;#", true, '#'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mask);
        const TQtEditMask mask = QtEditMask(QString::fromLatin1(c.mask));
        EXPECT_EQ(mask.InputMask, QString::fromLatin1(c.qt));
        EXPECT_EQ(mask.SaveLiterals, c.save);
        EXPECT_EQ(mask.Blank, QLatin1Char(c.blank));
    }
}
