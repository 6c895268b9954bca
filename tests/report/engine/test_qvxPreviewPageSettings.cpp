/*
 * Checks a page settings dialog from the user's side: its edits, radio buttons and paper list are
 * driven as a user would, then the report page behind it is compared in millimetres. PageFixture
 * builds an A4 page with 10 mm margins and ties it to a form, and Show must run before the edits
 * are read. From there values travel from the page to text in centimetres or inches, and go back
 * to the page only through OK. The last test takes the other way in, the static Execute, where a
 * scripted dialog stands for the user.
 */
#include "qvxPreviewPageSettings.h"

#include "FakePrinterBackend.h"
#include "PaperSizes.h"
#include "ScriptedDialogs.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPrinter.h"
#include "qvxUtils.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// An A4 portrait page of a report whose designer settings name the units, on the virtual printer.
struct PageFixture
{
    // AUnitsLine is one raw ini line such as "Units=1". With nullptr no file is written, so the
    // report is given a path where nothing exists.
    explicit PageFixture(const char *AUnitsLine = nullptr)
    {
        ResetGlobalPrinters(std::make_unique<TFakePrinterBackend>());
        const QString ini = Dir.filePath(QStringLiteral("designer.ini"));
        if (AUnitsLine) {
            QFile file(ini);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // QFile closes when this block ends, so the text is on disk before SetIniFile is given
            // the path.
            file.write("[Form5.TqvxDesignerForm]\r\n");
            file.write(AUnitsLine);
            file.write("\r\n");
        }
        Report.SetIniFile(ini);
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetPaperSize(DMPAPER_A4);
        Page->SetLeftMargin(10);
        Page->SetTopMargin(10);
        Page->SetRightMargin(10);
        Page->SetBottomMargin(10);
        Form.SetPage(Page);
        Form.SetReport(&Report);
    }
    // The body runs before the members are destroyed, so the fake backend is dropped while Form
    // and Report still exist. Fixtures made in a loop install their own again.
    ~PageFixture() { ResetGlobalPrinters(nullptr); }

    // Page changes made between the constructor and this call still reach the edits; the 100 x 200
    // mm case relies on that.
    void Show() { Form.show(); }
    // The order is width, height, then left, top, right and bottom margin. Tests that care only
    // for the paper take mid(0, 2).
    QStringList Shown() const
    {
        return {Form.WidthE->text(),       Form.HeightE->text(),     Form.MarginLeftE->text(),
                Form.MarginTopE->text(),   Form.MarginRightE->text(), Form.MarginBottomE->text()};
    }

    // Members are destroyed from the last to the first: Form goes before the Report and page it
    // points to, and the directory with the ini file goes last.
    QTemporaryDir Dir;
    TqvxReport Report{nullptr};
    TqvxReportPage *Page = nullptr;
    TqvxPageSettingsForm Form;
};

double D(Extended AValue)
{
    return static_cast<double>(AValue);
}

} // namespace

TEST(qvxPreviewPageSettings, ControlsAndTexts)
{
    PageFixture f;
    EXPECT_EQ(f.Form.windowTitle(), qvxResourceText(QStringLiteral("400")));
    const struct {
        const char *name;
        const char *key;
    } texts[] = {{"WidthL", "401"},     {"HeightL", "402"},      {"LeftL", "405"},        {"TopL", "406"},
                 {"RightL", "407"},     {"BottomL", "408"},      {"PortraitRB", "410"},   {"LandscapeRB", "411"},
                 {"ApplyToCurRB", "413"}, {"ApplyToAllRB", "414"}, {"OKB", "1"},          {"CancelB", "2"}};
    for (const auto &t : texts) {
        SCOPED_TRACE(t.name);
        QWidget *widget = f.Form.findChild<QWidget *>(QLatin1String(t.name));
        ASSERT_NE(widget, nullptr);
        // Entries in the table must be labels or buttons. The two classes share no base with a
        // text() method, hence the two branches.
        if (auto *label = qobject_cast<QLabel *>(widget))
            EXPECT_EQ(label->text(), qvxResourceText(QLatin1String(t.key)));
        else
            EXPECT_EQ(qobject_cast<QAbstractButton *>(widget)->text(), qvxResourceText(QLatin1String(t.key)));
    }
    for (const char *name : {"SizeL", "SizeCB", "OrientationL", "PortraitImg", "LandscapeImg", "MarginsL", "OtherL",
                             "MarginLeftE", "MarginTopE", "MarginRightE", "MarginBottomE", "UnitL1", "UnitL6"})
        EXPECT_NE(f.Form.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(f.Form.PortraitRB->isChecked());
    EXPECT_TRUE(f.Form.ApplyToCurRB->isChecked());
    EXPECT_FALSE(f.Form.NeedRebuild());
    f.Form.ApplyToAllRB->setChecked(true);
    EXPECT_TRUE(f.Form.NeedRebuild());
}

TEST(qvxPreviewPageSettings, LengthsShowInTheDesignersUnits)
{
    // Expected texts follow from 210 x 297 mm with 10 mm margins: 297 / 10 gives 29.70, 210 / 25.4
    // = 8.268 gives 8.27 and 10 / 25.4 = 0.394 gives 0.39. Whole numbers show no decimals.
    const struct {
        const char *setting; // nullptr: no settings at all
        const char *unitKey;
        const char *width, *height, *margin;
    } cases[] = {
        {nullptr, "uCm", "21", "29.70", "1"},
        {"Units=0", "uCm", "21", "29.70", "1"},
        {"Units=1", "uInch", "8.27", "11.69", "0.39"},
        {"Units=2", "uCm", "21", "29.70", "1"}, // pixels have no paper of their own
        {"Units=3", "uCm", "21", "29.70", "1"},
        // Unknown units used to show 0 everywhere and store a page of size 0.
        {"Units=7", "uCm", "21", "29.70", "1"},
        {"Units=-1", "uCm", "21", "29.70", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        PageFixture f(c.setting);
        f.Show();
        const QString m = QLatin1String(c.margin);
        EXPECT_EQ(f.Shown(), QStringList({QLatin1String(c.width), QLatin1String(c.height), m, m, m, m}));
        for (QLabel *unit : {f.Form.UnitL1, f.Form.UnitL2, f.Form.UnitL3, f.Form.UnitL4, f.Form.UnitL5, f.Form.UnitL6})
            EXPECT_EQ(unit->text(), qvxResourceText(QLatin1String(c.unitKey)));
        EXPECT_EQ(f.Form.SizeCB->currentText(), QStringLiteral("A4"));

        // OK without a change keeps the page as it was: untouched edits give back their exact
        // millimetres, not the rounded display (0.39 in would be 9.906 mm).
        f.Form.OKB->click();
        EXPECT_EQ(f.Form.result(), QDialog::Accepted);
        EXPECT_EQ(f.Page->PaperSize(), DMPAPER_A4);
        // The tight tolerance is what tells the exact size from the displayed one: reading 8.27 in
        // back would give 210.058 mm.
        EXPECT_NEAR(D(f.Page->PaperWidth()), 210, 1e-9);
        EXPECT_NEAR(D(f.Page->PaperHeight()), 297, 1e-9);
        EXPECT_NEAR(D(f.Page->LeftMargin()), 10, 1e-9);
        EXPECT_NEAR(D(f.Page->BottomMargin()), 10, 1e-9);
    }
    // Pins the real word once, since the comparisons above take both sides from the same
    // resources.
    EXPECT_EQ(qvxResourceText(QStringLiteral("uCm")), QStringLiteral("cm"));
}

TEST(qvxPreviewPageSettings, TypedInchesAreStoredAsMillimetresOfACustomPaper)
{
    PageFixture f("Units=1");
    f.Show();
    f.Form.WidthE->setFocus();
    // With the old text selected, the typed keys replace it instead of being added to it. Key
    // events also make QLineEdit emit textEdited, which setText does not.
    f.Form.WidthE->selectAll();
    QTest::keyClicks(f.Form.WidthE, QStringLiteral("8.5"));
    f.Form.MarginLeftE->setText(QStringLiteral("0.5"));
    // Typing a size leaves the listed paper for the custom entry.
    EXPECT_EQ(f.Form.SizeCB->currentIndex(), 0);
    EXPECT_EQ(f.Form.SizeCB->currentText(), qvxResourceText(QStringLiteral("prCustom")));
    f.Form.OKB->click();
    ASSERT_EQ(f.Form.result(), QDialog::Accepted);
    // 8.5 in x 25.4 = 215.9 mm; in the same way the left margin of 0.5 in becomes 12.7 mm below.
    EXPECT_NEAR(D(f.Page->PaperWidth()), 215.9, 1e-6);
    EXPECT_NEAR(D(f.Page->PaperHeight()), 297, 1e-9); // untouched

    EXPECT_EQ(f.Page->PaperSize(), DMPAPER_USER);
    EXPECT_NEAR(D(f.Page->LeftMargin()), 12.7, 1e-9);
    EXPECT_NEAR(D(f.Page->TopMargin()), 10, 1e-9);
    // The page's own width follows the new paper: 215.9 x 3.77953 is about 816, and a difference
    // of 1 is allowed for rounding.
    EXPECT_NEAR(D(f.Page->Width()), std::round(215.9 * 3.77953), 1.0);
}

TEST(qvxPreviewPageSettings, OrientationTurnsListedAndCustomPapers)
{
    // A listed paper takes its size from the printer; a custom one turns with the orientation.
    {
        PageFixture f;
        f.Show();
        f.Form.LandscapeRB->click();
        EXPECT_EQ(f.Form.WidthE->text(), QStringLiteral("29.70"));
        EXPECT_EQ(f.Form.HeightE->text(), QStringLiteral("21"));
        // isVisibleTo asks whether the picture would show if the form did, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_FALSE(f.Form.PortraitImg->isVisibleTo(&f.Form));
        EXPECT_TRUE(f.Form.LandscapeImg->isVisibleTo(&f.Form));
        f.Form.OKB->click();
        EXPECT_EQ(f.Page->Orientation(), poLandscape);
        EXPECT_EQ(f.Page->PaperSize(), DMPAPER_A4);
        EXPECT_NEAR(D(f.Page->PaperWidth()), 297, 1e-9);
        EXPECT_NEAR(D(f.Page->PaperHeight()), 210, 1e-9);
    }
    {
        PageFixture f;
        // Setting the sizes directly moves the page off A4, so the form opens on the custom entry
        // with 100 x 200 mm shown as 10 and 20.
        f.Page->SetPaperWidth(100);
        f.Page->SetPaperHeight(200);
        f.Show();
        EXPECT_EQ(f.Form.SizeCB->currentText(), qvxResourceText(QStringLiteral("prCustom")));
        EXPECT_EQ(f.Shown().mid(0, 2), QStringList({QStringLiteral("10"), QStringLiteral("20")}));
        f.Form.LandscapeRB->click();
        EXPECT_EQ(f.Shown().mid(0, 2), QStringList({QStringLiteral("20"), QStringLiteral("10")}));
        // Clicking the checked button again is no change of orientation.
        f.Form.LandscapeRB->click();
        EXPECT_EQ(f.Shown().mid(0, 2), QStringList({QStringLiteral("20"), QStringLiteral("10")}));
        // Choosing the custom entry again keeps the size.
        f.Form.SizeCB->activated(0);
        EXPECT_EQ(f.Shown().mid(0, 2), QStringList({QStringLiteral("20"), QStringLiteral("10")}));
        f.Form.OKB->click();
        EXPECT_EQ(f.Page->Orientation(), poLandscape);
        EXPECT_EQ(f.Page->PaperSize(), DMPAPER_USER);
        EXPECT_NEAR(D(f.Page->PaperWidth()), 200, 1e-9);
        EXPECT_NEAR(D(f.Page->PaperHeight()), 100, 1e-9);
    }
}

TEST(qvxPreviewPageSettings, ChoosingAListedPaperTakesThePrintersSize)
{
    PageFixture f;
    f.Show();
    const int a5 = f.Form.SizeCB->findText(QStringLiteral("A5"));
    // findText gives -1 for a missing entry, so the test stops here rather than select nothing.
    ASSERT_GE(a5, 0);
    f.Form.SizeCB->setCurrentIndex(a5);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice by the user, so
    // the test sends it as well.
    f.Form.SizeCB->activated(a5);
    EXPECT_EQ(f.Shown().mid(0, 2), QStringList({QStringLiteral("14.80"), QStringLiteral("21")}));
    f.Form.OKB->click();
    EXPECT_EQ(f.Page->PaperSize(), 11);
    EXPECT_NEAR(D(f.Page->PaperWidth()), 148, 1e-9);
}

TEST(qvxPreviewPageSettings, CancelLeavesThePageAlone)
{
    PageFixture f;
    f.Show();
    f.Form.LandscapeRB->click();
    // An orientation and a margin are both changed first, so a form that wrote to the page before
    // OK would be caught by either check.
    f.Form.MarginLeftE->setText(QStringLiteral("3"));
    f.Form.CancelB->click();
    EXPECT_EQ(f.Form.result(), QDialog::Rejected);
    EXPECT_EQ(f.Page->Orientation(), poPortrait);
    EXPECT_NEAR(D(f.Page->PaperWidth()), 210, 1e-9);
    EXPECT_NEAR(D(f.Page->LeftMargin()), 10, 1e-9);
}

TEST(qvxPreviewPageSettings, InvalidInputIsRefusedWithAMessage)
{
    // Sizes must be numbers above zero and margins numbers not below zero. Margins that use up the
    // paper exactly are refused too: 21 - 1 - 20 = 0.
    const struct {
        const char *edit;
        const char *text;
    } cases[] = {
        {"WidthE", "abc"}, {"WidthE", ""},        {"WidthE", "0"},         {"HeightE", "-5"},
        {"HeightE", "2x"}, {"MarginLeftE", "-1"}, {"MarginTopE", "one"},
        {"MarginRightE", "20"},  // left 1 cm + right 20 cm cover the 21 cm width
        {"MarginBottomE", "28.7"}, // top 1 cm + bottom 28.7 cm leave no height
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + "=" + c.text);
        PageFixture f;
        f.Show();
        auto *edit = f.Form.findChild<QLineEdit *>(QLatin1String(c.edit));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromUtf8(c.text));
        // A size or orientation change with the bad text in place raises nothing either.
        f.Form.LandscapeRB->click();
        f.Form.PortraitRB->click();
        // Changing the orientation can rewrite the size edits, so the bad text is put back before
        // OK is pressed.
        edit->setText(QString::fromUtf8(c.text));
        qvxtest::ScriptedDialogs dialogs;
        // The reply is queued before the click because the message comes up while OK is being
        // handled. The script starts after the orientation clicks, so the single call counted
        // below belongs to OK.
        dialogs.Message(mrOk);
        f.Form.OKB->click();
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Type, mtError);
        EXPECT_TRUE(dialogs.Calls()[0].Message.Text.contains(qvxResourceText(QStringLiteral("prInvProp"))));
        EXPECT_TRUE(f.Form.isVisible()) << "the dialog stays open for the user to mend the value";
        EXPECT_EQ(f.Page->Orientation(), poPortrait);
        EXPECT_NEAR(D(f.Page->PaperWidth()), 210, 1e-9);
        EXPECT_NEAR(D(f.Page->PaperHeight()), 297, 1e-9);
        EXPECT_NEAR(D(f.Page->LeftMargin()), 10, 1e-9);
        EXPECT_NEAR(D(f.Page->BottomMargin()), 10, 1e-9);
        f.Form.CancelB->click();
    }
}

TEST(qvxPreviewPageSettings, ExecuteAppliesAndTellsWhetherToRebuild)
{
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all);
        PageFixture f;
        qvxtest::ScriptedDialogs dialogs;
        // Runs in place of the user once Execute opens its dialog. That dialog is not f.Form, so
        // the controls are reached through the argument.
        dialogs.Form([all](QDialog &dialog) {
            auto *form = qobject_cast<TqvxPageSettingsForm *>(&dialog);
            EXPECT_NE(form, nullptr);
            // A plain return is needed because gtest's ASSERT macros return void and cannot be
            // used in a lambda that returns int.
            if (!form)
                return int(QDialog::Rejected);
            form->MarginTopE->setText(QStringLiteral("2.5"));
            (all ? form->ApplyToAllRB : form->ApplyToCurRB)->setChecked(true);
            form->OKB->click();
            return form->result();
        });
        // Starts as the opposite of the expected answer, so the check fails if Execute leaves the
        // variable untouched.
        bool rebuild = !all;
        EXPECT_TRUE(TqvxPageSettingsForm::Execute(*f.Page, &f.Report, rebuild));
        EXPECT_EQ(rebuild, all);
        // No ini file means centimetres, so the typed 2.5 is stored as 25 mm.
        EXPECT_NEAR(D(f.Page->TopMargin()), 25, 1e-9);
    }
}
