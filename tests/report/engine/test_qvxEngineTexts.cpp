// A program that links the engine and nothing above it shows the texts of every window it
// opens: the string tables load with the model, not with the designer.
#include "ScriptedDialogs.h"
#include "qvxPDFExport.h"
#include "qvxPassw.h"
#include "qvxUtils.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace qvxtest;

TEST(EngineTexts, ThePasswordWindowAndThePdfDialogShowTheirTexts)
{
    TqvxPasswordForm password;
    EXPECT_EQ(password.windowTitle(), QString::fromUtf8("密码"));
    EXPECT_EQ(password.PasswordL->text(), QString::fromUtf8("输入密码:"));

    ScriptedDialogs dialogs;
    dialogs.CancelFileDialog();
    TqvxPDFExport pdf;
    EXPECT_NE(pdf.ShowModal(), mrOk);
    ASSERT_EQ(dialogs.Calls().size(), 1);
    EXPECT_EQ(dialogs.Calls()[0].FileDialog.Title, QString::fromUtf8("导出到 PDF"));
    EXPECT_EQ(dialogs.Calls()[0].FileDialog.Filter, QString::fromUtf8("PDF 文件 (*.pdf)|*.pdf"));
    // The tables of all four units are there, in their order: the third replaces two texts of
    // the first.
    for (const char *key : {"clErrors", "propAlign", "2378", "PDFexport"})
        EXPECT_NE(qvxResourceText(QLatin1String(key)), QLatin1String(key)) << key;
    EXPECT_EQ(qvxResourceText(QStringLiteral("crFillMx")), QString::fromUtf8("填充交叉表..."));
}
