// The question of inheriting from a template with clashing names: its texts come from the
// resource table, OK confirms with the chosen action, Cancel and Esc do not.
#include "qvxInheritError.h"

#include "UIService.h"
#include "BuiltInTexts.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

class InheritErrorTest : public ::testing::Test
{
protected:
    const BuiltInTexts texts;
};

TEST_F(InheritErrorTest, TextsFromTheResourceTable)
{
    TqvxInheritErrorForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("继承错误"));
    EXPECT_EQ(form.MessageL->text(), QStringLiteral("基本和继承的报表有重复的对象。该怎么办?"));
    EXPECT_EQ(form.DeleteRB->text(), QStringLiteral("删除重复对象"));
    EXPECT_EQ(form.RenameRB->text(), QStringLiteral("重命名重复对象"));
    EXPECT_EQ(form.OKB->text(), QStringLiteral("确定"));
    EXPECT_EQ(form.CancelB->text(), QStringLiteral("取消"));
    EXPECT_TRUE(form.RenameRB->isChecked());
}

TEST_F(InheritErrorTest, AnswersOfTheQuestion)
{
    enum Answer { OkDelete, OkRename, Cancel, Escape };
    const struct { Answer Given; bool Confirmed, Delete; } cases[] = {
        {OkDelete, true, true}, {OkRename, true, false}, {Cancel, false, false}, {Escape, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Given));
        // The UI service hands the form to the test, which plays the user.
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&c](QDialog &dialog) {
            auto *form = qobject_cast<TqvxInheritErrorForm *>(&dialog);
            EXPECT_NE(form, nullptr);
            if (!form)
                return int(QDialog::Rejected);
            (c.Given == OkDelete ? form->DeleteRB : form->RenameRB)->setChecked(true);
            if (c.Given == OkDelete || c.Given == OkRename)
                form->OKB->click();
            else if (c.Given == Cancel)
                form->CancelB->click();
            else
                form->reject();
            return form->result();
        });
        bool deleteDuplicates = false;
        EXPECT_EQ(ExecuteInheritErrorForm(deleteDuplicates), c.Confirmed);
        EXPECT_EQ(deleteDuplicates, c.Delete);
    }
    TqvxInheritErrorForm form;
    QTimer::singleShot(0, &form, [&form] { form.OKB->click(); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}
