// The page setup dialog as the author meets it: File > Page settings and the page's double-click
// open it on the page being designed, OK writes the sheet back as one undo point (to the
// subreport pages on it too), Cancel and a box that is no number write nothing.
#include "editors/test_qvxEditDialogs_fixture.h"

#include "qvxClass_views.h"
#include "editors/qvxEditPage.h"
#include "inspector/qvxInsp.h"
#include "qvxPreviewPageSettings.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

using qvxtest::ScriptedDialogs;

namespace {

// Paper numbers as Windows defines them.
constexpr int DMPAPER_A5 = 11;
constexpr int DMPAPER_B5 = 13; // not among the fake printer's papers

// Splitting keeps empty parts, so an empty box counts as one line and not as none.
QStringList MemoLines(const QPlainTextEdit *Memo) { return Memo->toPlainText().split(QLatin1Char('\n')); }

} // namespace

// Each case opens the dialog in its own way and unit on the same page, checks what the boxes show
// and rejects the dialog. The page is set up once, because no case may change it.
TEST_F(EditDialogsTest, PageSetupOpensFromTheMenuAndThePageAndShowsThePageInTheDesignersUnit)
{
    struct Case
    {
        const char *Name;
        TqvxDesignerUnits Units;
        std::function<void(TqvxDesignerForm &)> Open;
        const char *UnitKey;
        // The page holds millimetres and the box shows the designer's unit with at most two
        // decimals: 210 / 25.4 gives 8.27 inches, and at 96 pixels to the inch 793.70 pixels. The
        // 10 mm margin becomes 0.39 and 37.80 in the same way.
        const char *Width; // A4: 210 mm
        const char *Left;  // 10 mm
    };
    const Case cases[] = {
        {"menu, centimetres", duCM, [](TqvxDesignerForm &D) { D.Action(QStringLiteral("PageSettingsCmd"))->trigger(); }, "uCm", "21", "1"},
        {"double-click, inches", duInches, [](TqvxDesignerForm &D) { D.EditFirstSelected(); }, "uInch", "8.27", "0.39"},
        {"menu, pixels", duPixels, [](TqvxDesignerForm &D) { D.Action(QStringLiteral("PageSettingsCmd"))->trigger(); }, "uPix", "793.70", "37.80"},
    };
    Page->SetLeftMargin(10);
    Page->SetColumns(2);
    // The first tray is one the printer has and is shown as "Lower". The second, 5, is not in its
    // list, so the box falls back to the automatic entry.
    Page->SetBin(2);
    Page->SetBinOtherPages(5);
    Page->SetDuplex(dmHorizontal);
    Page->SetMirrorMargins(true);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Designer->SetUnits(c.Units);
        // The double-click case edits the first selected object, so the page itself has to be
        // selected.
        Select({Page});
        ScriptedDialogs dialogs;
        // Set inside the dialog's steps. Without it the test would pass even if the dialog had not
        // opened, since the checks in the steps would simply not run.
        bool shown = false;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            shown = true;
            EXPECT_EQ(F.windowTitle(), GlobalResources().Get(QStringLiteral("2700")));
            EXPECT_EQ(F.findChild<QLabel *>(QStringLiteral("UnitL7"))->text(), GlobalResources().Get(QLatin1String(c.UnitKey)));
            EXPECT_EQ(F.SizeCB->currentText(), QStringLiteral("A4"));
            EXPECT_EQ(F.WidthE->text(), QLatin1String(c.Width));
            EXPECT_EQ(F.MarginLeftE->text(), QLatin1String(c.Left));
            EXPECT_TRUE(F.PortraitRB->isChecked());
            // isVisibleTo asks whether the picture would show if the dialog did, so the answer
            // does not depend on the dialog being on the screen.
            EXPECT_TRUE(F.PortraitImg->isVisibleTo(&F));
            EXPECT_FALSE(F.LandscapeImg->isVisibleTo(&F));
            EXPECT_EQ(F.Tray1CB->currentText(), QStringLiteral("Lower"));
            EXPECT_EQ(F.Tray2CB->currentText(), GlobalResources().Get(QStringLiteral("prDefault"))) << "a tray the printer lacks shows automatic";
            EXPECT_EQ(F.UpDown1->value(), 2);
            EXPECT_EQ(MemoLines(F.ColumnPositionsM).size(), 2);
            EXPECT_EQ(F.DuplexCB->currentIndex(), int(dmHorizontal));
            EXPECT_TRUE(F.MirrorMarginsCB->isChecked());
            EXPECT_FALSE(F.EndlessHeightCB->isChecked());
            return int(QDialog::Rejected);
        });
        c.Open(*Designer);
        EXPECT_TRUE(shown);
    }
    EXPECT_FALSE(Designer->Modified()) << "Cancel is no change";
}

// Runs the same changes twice, first ended with Cancel and then with OK. A subreport lies on the
// page, so OK has a second page to write to.
TEST_F(EditDialogsTest, PageSetupOkWritesTheSheetAsOneUndoPointAndCancelWritesNothing)
{
    auto *subreport = Add<TqvxSubreport>(Page, QStringLiteral("Subreport1"), 10, 10, 100, 50);
    auto *inner = NewComponent<TqvxReportPage>(Report.get());
    inner->SetParent(Report.get());
    inner->SetName(QStringLiteral("Page2"));
    inner->SetDefaults();
    // Ties the inner page to the subreport on the designed page, which is what makes it take over
    // the same sheet on OK.
    subreport->SetPage(inner);
    Open();
    Designer->SetUnits(duCM);
    // Shared by both runs, so that Cancel is tested against exactly the changes that OK is shown
    // to write.
    const auto fill = [](TqvxPageEditorForm &F) {
        F.SizeCB->setCurrentText(QStringLiteral("A5"));
        // Setting the text in code does not emit activated, which Qt sends for a user's choice
        // only, so it is sent by hand to make the dialog load the A5 measures.
        Q_EMIT F.SizeCB->activated(F.SizeCB->currentIndex());
        F.LandscapeRB->setChecked(true);
        F.MarginLeftE->setText(QStringLiteral("2"));
        // Typed with a comma on purpose: it has to be read as a decimal separator and give 15 mm.
        F.MarginTopE->setText(QStringLiteral("1,5"));
        F.Tray1CB->setCurrentText(QStringLiteral("Upper"));
        F.Tray2CB->setCurrentText(QStringLiteral("Lower"));
        F.DuplexCB->setCurrentIndex(int(dmVertical));
        for (QCheckBox *check : {F.PrintOnPrevCB, F.LargeHeightCB, F.EndlessWidthCB, F.EndlessHeightCB})
            check->setChecked(true);
        // Comes after the size and the margins, because the columns are computed from them: 21 - 2
        // - 1 leaves 18 cm, so two columns of 9 cm.
        F.UpDown1->setValue(2);
    };

    // Cancel after changing every box.
    {
        ScriptedDialogs dialogs;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            fill(F);
            return int(QDialog::Rejected);
        });
        // Taken just before the dialog opens, so that only steps recorded by the dialog count.
        const int before = UndoCount();
        Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
        EXPECT_EQ(UndoCount(), before);
        EXPECT_EQ(Page->PaperSize(), DMPAPER_A4);
        EXPECT_EQ(Page->Orientation(), poPortrait);
        EXPECT_EQ(Page->Columns(), 0);
        EXPECT_FALSE(Designer->Modified());
    }

    ScriptedDialogs dialogs;
    Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
        fill(F);
        // A5 turned to landscape by the printer; two columns between margins of 2 and 1 cm.
        EXPECT_EQ(F.WidthE->text(), QStringLiteral("21"));
        // A5 is 148 by 210 mm, so turned it is 21 cm wide and 14.80 cm high. Whole numbers are
        // shown without decimals, others with two.
        EXPECT_EQ(F.HeightE->text(), QStringLiteral("14.80"));
        EXPECT_TRUE(F.LandscapeImg->isVisibleTo(&F));
        EXPECT_EQ(MemoLines(F.ColumnPositionsM), (QStringList{QStringLiteral("0"), QStringLiteral("9")}));
        return PressOk(F, F.OKB);
    });
    const int before = UndoCount();
    Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
    // One step for the whole edit, although two pages were written, so that a single undo takes
    // both back.
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_TRUE(Designer->Modified());
    // The subreport's page must end up with the same values as the designed page. Lengths are
    // millimetres here, ten times what the boxes showed.
    for (TqvxReportPage *page : {Page, inner}) {
        SCOPED_TRACE(page->Name().toStdString());
        EXPECT_EQ(page->PaperSize(), DMPAPER_A5);
        EXPECT_EQ(page->Orientation(), poLandscape);
        EXPECT_DOUBLE_EQ(double(page->PaperWidth()), 210);
        EXPECT_DOUBLE_EQ(double(page->PaperHeight()), 148);
        EXPECT_DOUBLE_EQ(double(page->LeftMargin()), 20);
        EXPECT_DOUBLE_EQ(double(page->TopMargin()), 15);
        // The chosen tray names come back as the printer's numbers: "Upper" is 1 and "Lower" is 2.
        EXPECT_EQ(page->Bin(), 1);
        EXPECT_EQ(page->BinOtherPages(), 2);
        EXPECT_EQ(page->Duplex(), dmVertical);
        EXPECT_TRUE(page->PrintOnPreviousPage());
        EXPECT_TRUE(page->LargeDesignHeight());
        EXPECT_TRUE(page->EndlessWidth());
        EXPECT_TRUE(page->EndlessHeight());
        EXPECT_FALSE(page->MirrorMargins());
        EXPECT_EQ(page->Columns(), 2);
        // (210 - 20 - 10) / 2 = 90 mm, which is also where the second column starts.
        EXPECT_DOUBLE_EQ(double(page->ColumnWidth()), 90);
        ASSERT_EQ(page->ColumnPositions()->Count(), 2);
        EXPECT_EQ(page->ColumnPositions()->Strings(1), QStringLiteral("90"));
    }
}

// Lengths go from millimetres to the boxes and back through the text in them, so the page receives
// the rounded value that was shown and not the exact one.
TEST_F(EditDialogsTest, PageSetupConvertsLengthsBothWays)
{
    struct Case
    {
        const char *Name;
        TqvxDesignerUnits Units;
        // Play runs inside the open dialog; Check looks at the page after OK has written it.
        std::function<void(TqvxPageEditorForm &)> Play;
        std::function<void(const TqvxReportPage &)> Check;
    };
    // In the first case 10 mm is 0.3937 inches, shown as 0.39. OK reads that text back, and 0.39 *
    // 25.4 = 9.906 mm is stored.
    const Case cases[] = {
        {"a margin of 10 mm in inches comes back at two decimals", duInches,
         [](TqvxPageEditorForm &F) { EXPECT_EQ(F.MarginLeftE->text(), QStringLiteral("0.39")); },
         [](const TqvxReportPage &P) { EXPECT_NEAR(double(P.LeftMargin()), 9.906, 1e-9); }},
        {"three columns on 21 cm with 1 cm margins", duCM,
         [](TqvxPageEditorForm &F) {
             F.UpDown1->setValue(3);
             EXPECT_EQ(F.ColumnWidthE->text(), QStringLiteral("6.33"));
             // The 19 cm between the margins make columns of 6.3333 cm. The third position is
             // computed from the unrounded width, hence 12.67 and not 2 * 6.33 = 12.66.
             EXPECT_EQ(MemoLines(F.ColumnPositionsM),
                       (QStringList{QStringLiteral("0"), QStringLiteral("6.33"), QStringLiteral("12.67")}));
         },
         [](const TqvxReportPage &P) {
             EXPECT_EQ(P.Columns(), 3);
             // The stored width is read from the box, so it is 63.3 mm and not 63.333.
             EXPECT_NEAR(double(P.ColumnWidth()), 63.3, 1e-9);
             ASSERT_EQ(P.ColumnPositions()->Count(), 3);
             EXPECT_EQ(P.ColumnPositions()->Strings(2), QStringLiteral("126.70"));
         }},
        {"a column count of 0 computes one column", duCM,
         [](TqvxPageEditorForm &F) {
             F.UpDown1->setValue(3);
             // Going to 3 first makes the 0 a real change of the value. The boxes then show one
             // column over the full 19 cm, while the page itself keeps the count 0.
             F.UpDown1->setValue(0);
             EXPECT_EQ(F.ColumnWidthE->text(), QStringLiteral("19"));
             EXPECT_EQ(MemoLines(F.ColumnPositionsM), QStringList{QStringLiteral("0")});
         },
         [](const TqvxReportPage &P) { EXPECT_EQ(P.Columns(), 0); }},
        {"typing a width picks the first paper, the custom size, which turns with the page", duCM,
         [](TqvxPageEditorForm &F) {
             F.WidthE->setText(QStringLiteral("10"));
             // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent
             // by hand. It is what moves the paper list to its first entry.
             Q_EMIT F.WidthE->textEdited(F.WidthE->text());
             EXPECT_EQ(F.SizeCB->currentIndex(), 0);
             F.SizeCB->setCurrentIndex(F.SizeCB->findText(GlobalResources().Get(QStringLiteral("prCustom"))));
             Q_EMIT F.SizeCB->activated(F.SizeCB->currentIndex());
             EXPECT_EQ(F.WidthE->text(), QStringLiteral("10")) << "choosing the custom size keeps the boxes";
             // Turning swaps the two boxes: 10 by 29.70 cm becomes 29.70 by 10.
             F.LandscapeRB->setChecked(true);
             EXPECT_EQ(F.WidthE->text(), QStringLiteral("29.70"));
             EXPECT_EQ(F.HeightE->text(), QStringLiteral("10"));
         },
         [](const TqvxReportPage &P) {
             EXPECT_EQ(P.PaperSize(), DMPAPER_USER);
             EXPECT_DOUBLE_EQ(double(P.PaperWidth()), 297);
             EXPECT_DOUBLE_EQ(double(P.PaperHeight()), 100);
         }},
    };
    Page->SetLeftMargin(10);
    Page->SetRightMargin(10);
    Open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case ended with OK and changed the page, so each pass starts again from the
        // default sheet, upright, with the 10 mm side margins the sums above rely on.
        Page->SetDefaults();
        Page->SetOrientation(poPortrait);
        Page->SetLeftMargin(10);
        Page->SetRightMargin(10);
        Designer->SetUnits(c.Units);
        ScriptedDialogs dialogs;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            c.Play(F);
            return PressOk(F, F.OKB);
        });
        Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
        c.Check(*Page);
    }
}

// One bad box must hold back the whole sheet, so two good changes are made beside it and neither
// may reach the page.
TEST_F(EditDialogsTest, PageSetupRefusesABoxThatIsNoNumberAndWritesNothing)
{
    Open();
    Designer->SetUnits(duCM);
    ScriptedDialogs dialogs;
    Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
        F.LandscapeRB->setChecked(true);
        F.MarginLeftE->setText(QStringLiteral("3"));
        F.MarginBottomE->setText(QStringLiteral("abc"));
        // OK brings up the message, and the dialog is still open when PressOk comes back. The
        // answered code then ends the scripted run.
        const int result = PressOk(F, F.OKB);
        EXPECT_NE(result, int(QDialog::Accepted)) << "the dialog stays open";
        return result;
    });
    // Answers the message box that OK opens from inside the page setup. Answers are used in the
    // order they were added, so this one has to follow the dialog's own.
    dialogs.Message(mrOk);
    Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
    EXPECT_EQ(Page->Orientation(), poPortrait);
    EXPECT_DOUBLE_EQ(double(Page->LeftMargin()), 10);
    EXPECT_FALSE(Designer->Modified());
    // Two windows came up, the page setup and then the message. The count is asserted because the
    // next line reads the second entry.
    ASSERT_EQ(dialogs.Calls().size(), 2);
    // The message has to name the box that could not be read, here the bottom margin with its
    // label 2709.
    EXPECT_TRUE(dialogs.Calls()[1].Message.Text.contains(GlobalResources().Get(QStringLiteral("2709"))));
}

// A page size no paper has (1e308, typed into the page setup or into the inspector's row) is
// refused with a clear message before any conversion of it overflows: the page keeps its
// paper, the designer its surface, and nothing is recorded.
TEST_F(EditDialogsTest, PageSizeOutOfRangeIsRefusedInThePageSetupAndTheInspector)
{
    Open();
    Designer->SetUnits(duCM);
    const int undo = UndoCount();
    // One box is filled per pass, so a width, a margin and a column width are each shown to be
    // checked on their own.
    for (const char *box : {"WidthE", "MarginTopE", "ColumnWidthE"}) {
        SCOPED_TRACE(box);
        ScriptedDialogs dialogs;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            // The number still fits a double, but converting centimetres to millimetres would make
            // it 1e309, past the largest double of about 1.8e308.
            F.findChild<QLineEdit *>(QLatin1String(box))->setText(QStringLiteral("1e308"));
            const int result = PressOk(F, F.OKB);
            EXPECT_NE(result, int(QDialog::Accepted)) << "the dialog stays open";
            return result;
        });
        dialogs.Message(mrOk);
        Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
        ASSERT_EQ(dialogs.Calls().size(), 2);
        EXPECT_TRUE(dialogs.Calls()[1].Message.Text.contains(GlobalResources().Get(QStringLiteral("prInvProp"))));
        EXPECT_DOUBLE_EQ(double(Page->PaperWidth()), 210);
        EXPECT_DOUBLE_EQ(double(Page->TopMargin()), 10);
    }

    Select({Page});
    TqvxObjectInspector *inspector = Designer->Inspector();
    // The row is searched by name, so the test does not depend on the order of the inspector's
    // rows; -1 means that it was not found.
    int row = -1;
    for (int i = 0; i < inspector->RowCount(); ++i)
        if (inspector->RowName(i) == QLatin1String("PaperWidth"))
            row = i;
    ASSERT_GE(row, 0);
    // The first two can be read as a double and are far out of range on either side of zero; 1e400
    // is already too large for a double when it is read.
    for (const char *typed : {"1e308", "-1e308", "1e400"}) {
        SCOPED_TRACE(typed);
        ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        inspector->SetItemIndex(row);
        inspector->Edit1()->setText(QLatin1String(typed));
        // setText clears the edit box's modified flag, so it is set by hand to make the text count
        // as typed when Return is pressed.
        inspector->Edit1()->setModified(true);
        QTest::keyClick(inspector->Edit1(), Qt::Key_Return);
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Type, mtError);
        EXPECT_DOUBLE_EQ(double(Page->PaperWidth()), 210);
        // After the refusal the box goes back to the kept width, 210 mm shown as 21 cm.
        EXPECT_EQ(inspector->Edit1()->text(), QStringLiteral("21"));
    }
    // Compared with the count from before the first dialog, so it covers the page setup passes and
    // the inspector passes together.
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_FALSE(Designer->Modified());
}

TEST_F(EditDialogsTest, PageSetupTakesAPaperThePrinterLacksAsTheCustomSize)
{
    // A paper number that is not in the printer's list, with its measures in millimetres; the
    // dialog then has to show the custom entry.
    Page->SetSizeAndDimensions(DMPAPER_B5, 182, 257);
    Open();
    ScriptedDialogs dialogs;
    Answer<TqvxPageEditorForm>(dialogs, [](TqvxPageEditorForm &F) {
        EXPECT_EQ(F.SizeCB->currentText(), GlobalResources().Get(QStringLiteral("prCustom")));
        return int(QDialog::Rejected);
    });
    Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
}

// A paper of no size, a margin below nothing, or margins that meet leave the bands no width or a
// negative one (the page went from the surface, every band came out of it). The page setup
// refuses them as it refuses a box that is no number: it names the box, keeps the dialog open and
// writes nothing; the inspector's rows refuse them too.
TEST_F(EditDialogsTest, PageSizeRefusedAtZero)
{
    Page->SetLeftMargin(10);
    Page->SetRightMargin(10);
    Page->SetTopMargin(10);
    Page->SetBottomMargin(10);
    Open();
    Designer->SetUnits(duCM);
    const int undo = UndoCount();
    // Run after each refusal below, so that a value that slips through is reported at the input
    // that caused it.
    const auto expectPageAsItWas = [this] {
        EXPECT_DOUBLE_EQ(double(Page->PaperWidth()), 210);
        EXPECT_DOUBLE_EQ(double(Page->PaperHeight()), 297);
        for (const Extended margin : {Page->LeftMargin(), Page->TopMargin(), Page->RightMargin(), Page->BottomMargin()})
            EXPECT_DOUBLE_EQ(double(margin), 10);
    };

    // The page is A4 with margins of 1 cm.
    const struct
    {
        const char *Name;
        // Pairs of box and text, typed in order. Most cases need one, but margins that overlap
        // need two: 15 + 15 cm is more than the 29.70 cm of height.
        std::vector<std::pair<const char *, const char *>> Typed;
        // The box that must have the focus after the refusal, which need not be the one typed
        // into. A width of 2 cm is valid alone but leaves 2 - 1 - 1 = 0 between the margins, and
        // then the left margin is named.
        const char *Blamed;
        const char *Label;
    } typed[] = {
        {"a width of -5", {{"WidthE", "-5"}}, "WidthE", "2702"},
        {"a width of 0", {{"WidthE", "0"}}, "WidthE", "2702"},
        {"a height of -5", {{"HeightE", "-5"}}, "HeightE", "2703"},
        {"a left margin of -5", {{"MarginLeftE", "-5"}}, "MarginLeftE", "2706"},
        {"a bottom margin just below nothing", {{"MarginBottomE", "-0,01"}}, "MarginBottomE", "2709"},
        {"margins across that meet", {{"MarginLeftE", "20"}}, "MarginLeftE", "2706"},
        {"a width no wider than its margins", {{"WidthE", "2"}}, "MarginLeftE", "2706"},
        {"margins down that overlap", {{"MarginTopE", "15"}, {"MarginBottomE", "15"}}, "MarginTopE", "2707"},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.Name);
        ScriptedDialogs dialogs;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            for (const auto &[box, text] : c.Typed) {
                auto *edit = F.findChild<QLineEdit *>(QLatin1String(box));
                // Selecting the old text first makes the keys replace it; otherwise "-5" would be
                // added to the number already there.
                edit->selectAll();
                QTest::keyClicks(edit, QLatin1String(text));
            }
            const int result = PressOk(F, F.OKB);
            EXPECT_NE(result, int(QDialog::Accepted)) << "the dialog stays open";
            // focusWidget gives the form's own focused child, which is set even if the window is
            // not the active one.
            EXPECT_EQ(F.focusWidget(), F.findChild<QLineEdit *>(QLatin1String(c.Blamed)));
            // The refused dialog is still open here, so the run is ended as a Cancel would end it.
            return int(QDialog::Rejected);
        });
        dialogs.Message(mrOk);
        Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
        ASSERT_EQ(dialogs.Calls().size(), 2);
        // The exact text is compared: the label's plain caption, a colon and the general message
        // for an invalid value, so naming the wrong box fails the case.
        EXPECT_EQ(dialogs.Calls()[1].Message.Text,
                  qvxPlainCaption(GlobalResources().Get(QLatin1String(c.Label))) + QStringLiteral(": ")
                      + GlobalResources().Get(QStringLiteral("prInvProp")));
        EXPECT_EQ(dialogs.Calls()[1].Message.Type, mtError);
        expectPageAsItWas();
    }
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_FALSE(Designer->Modified());

    // The same lengths typed into the inspector's rows of the page.
    Select({Page});
    TqvxObjectInspector *inspector = Designer->Inspector();
    // Finds a row by its property name and answers -1 if there is none, which the loop below
    // checks before using it.
    const auto rowOf = [inspector](const char *Name) {
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowName(i) == QLatin1String(Name))
                return i;
        return -1;
    };
    const struct
    {
        const char *Row;
        const char *Typed;
        // What the box must show after the refusal: the value the page kept, in centimetres.
        const char *Shown;
    } rows[] = {
        {"PaperWidth", "-5", "21"}, {"PaperWidth", "0", "21"},   {"PaperHeight", "-5", "29.70"},
        {"LeftMargin", "-5", "1"},  {"RightMargin", "20", "1"},  {"PaperWidth", "2", "21"},
        {"TopMargin", "28.7", "1"}, {"BottomMargin", "-0.1", "1"},
    };
    // Limits that depend on other properties are checked here too: a right margin of 20 and the
    // left one of 1 use up the 21 cm of width, and a top margin of 28.7 with the bottom one of 1
    // uses up the 29.70 cm of height.
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.Row) + " " + r.Typed);
        const int row = rowOf(r.Row);
        ASSERT_GE(row, 0);
        ScriptedDialogs dialogs;
        dialogs.Message(mrOk);
        inspector->SetItemIndex(row);
        inspector->Edit1()->selectAll();
        QTest::keyClicks(inspector->Edit1(), QLatin1String(r.Typed));
        QTest::keyClick(inspector->Edit1(), Qt::Key_Return);
        ASSERT_EQ(dialogs.Calls().size(), 1);
        EXPECT_EQ(dialogs.Calls()[0].Message.Type, mtError);
        // Unlike the page setup, the inspector gives the bare message without naming a box, since
        // the row being edited is the one refused.
        EXPECT_EQ(dialogs.Calls()[0].Message.Text, GlobalResources().Get(QStringLiteral("prInvProp")));
        EXPECT_EQ(inspector->Edit1()->text(), QLatin1String(r.Shown));
        expectPageAsItWas();
    }
    // The sixteen refusals of both tables together must have recorded nothing.
    EXPECT_EQ(UndoCount(), undo);
    EXPECT_FALSE(Designer->Modified());

    // Margins of nothing leave the whole sheet: taken.
    {
        // Zero is the lowest margin allowed, which marks the limit against the "-0,01" refused
        // above.
        ScriptedDialogs dialogs;
        Answer<TqvxPageEditorForm>(dialogs, [&](TqvxPageEditorForm &F) {
            for (QLineEdit *edit : {F.MarginLeftE, F.MarginTopE, F.MarginRightE, F.MarginBottomE})
                edit->setText(QStringLiteral("0"));
            return PressOk(F, F.OKB);
        });
        Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
        // Only the page setup itself was opened; a second call would be a refusal message.
        EXPECT_EQ(dialogs.Calls().size(), 1);
        EXPECT_DOUBLE_EQ(double(Page->LeftMargin()), 0);
        EXPECT_DOUBLE_EQ(double(Page->BottomMargin()), 0);
    }
}
