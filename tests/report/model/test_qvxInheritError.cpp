// The question of inheriting from a template with clashing names: its texts come from the
// resource table, OK confirms with the chosen action, Cancel and Esc do not.
#include "qvxInheritError.h"

#include "UIService.h"
#include "BuiltInTexts.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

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

// The question starts on deleting the duplicates, so OK at once deletes them; beside it stands a
// warning picture, and the controls keep the places and the tab order of the form's layout.
TEST_F(InheritErrorTest, InheritanceQuestionDefaultsToDeletingBesideAWarningPicture)
{
    {
        TqvxInheritErrorForm form;
        EXPECT_TRUE(form.DeleteRB->isChecked());
        EXPECT_FALSE(form.RenameRB->isChecked());
        EXPECT_EQ(form.size(), QSize(256, 152));
        const struct
        {
            QWidget *Control;
            QRect Place;
        } places[] = {{form.PaintBox1, QRect(12, 16, 32, 32)},  {form.MessageL, QRect(60, 16, 185, 41)},
                      {form.DeleteRB, QRect(12, 68, 229, 17)},  {form.RenameRB, QRect(12, 88, 229, 17)},
                      {form.OKB, QRect(48, 120, 75, 25)},       {form.CancelB, QRect(128, 120, 75, 25)}};
        for (const auto &p : places)
            EXPECT_EQ(p.Control->geometry(), p.Place) << p.Control->objectName().toStdString();
        // Tab order: the buttons, then the choices.
        QStringList order;
        for (QWidget *w = form.OKB; order.size() < 4; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        EXPECT_EQ(order, (QStringList{QStringLiteral("OkB"), QStringLiteral("CancelB"), QStringLiteral("DeleteRB"),
                                      QStringLiteral("RenameRB")}));
        EXPECT_TRUE(form.OKB->isDefault());
        // The picture is drawn: the paint box shows more than its background.
        const QImage picture = form.PaintBox1->grab().toImage();
        const QRgb background = form.PaintBox1->palette().color(form.PaintBox1->backgroundRole()).rgb();
        int drawn = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                drawn += picture.pixel(x, y) != background;
        EXPECT_GT(drawn, 100);
    }
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([](QDialog &dialog) {
        auto *form = qobject_cast<TqvxInheritErrorForm *>(&dialog);
        if (!form)
            return int(QDialog::Rejected);
        form->show();
        // Centred on the screen.
        const QRect screen = form->screen()->availableGeometry();
        EXPECT_LE(std::abs(form->frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(form->frameGeometry().center().y() - screen.center().y()), 1);
        form->OKB->click();
        return form->result();
    });
    bool deleteDuplicates = false;
    EXPECT_TRUE(ExecuteInheritErrorForm(deleteDuplicates));
    EXPECT_TRUE(deleteDuplicates) << "OK with the default choice deletes the duplicates";
}
