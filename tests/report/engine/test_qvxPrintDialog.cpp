// The print dialog on fake printers: printer changes, sheets, page range, duplex from the driver,
// printing to a file and the copies text.
#include "qvxPrintDialog.h"

#include "test_qvxPrintSupport.h"

#include "ScriptedDialogs.h"
#include "qvxChm.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

using qvxtest::TFakePrinters;
using qvxtest::TPrintReport;

namespace {

// Printer 1 has the default papers (Letter, A4, A5, A3, Legal); printer 2 only Letter and A4.
TFakePrinters TwoPrinters()
{
    // Index counts from 0, so printer 2 of the comment above is Index 1. The setup leaves Index 0
    // untouched, which is how the first printer keeps its default papers.
    return TFakePrinters(2, [](TFakePrinter &P, int Index) {
        if (Index == 1)
            P.Papers = {{QStringLiteral("Letter"), 1, 215.9L, 279.4L}, {QStringLiteral("A4"), 9, 210, 297}};
    });
}

// Qt emits activated only when a user picks an item, not for setCurrentIndex, so the signal is
// emitted by hand after the index is set. With the index alone the dialog would see no pick by the
// user.
void ChoosePrinter(TqvxPrintDialog &Dialog, int Index)
{
    Dialog.PrintersCB->setCurrentIndex(Index);
    emit Dialog.PrintersCB->activated(Index);
}

// The mode's enum value serves as the row in the list, so the rows of PrintModeCB have to stay in
// the order of TqvxPrintMode. As with the printers, activated has to be emitted by hand.
void ChooseMode(TqvxPrintDialog &Dialog, TqvxPrintMode Mode)
{
    Dialog.PrintModeCB->setCurrentIndex(int(Mode));
    emit Dialog.PrintModeCB->activated(int(Mode));
}

TEST(PrintDialog, EveryControlHasItsName)
{
    TFakePrinters printers;
    TqvxPrintDialog dialog;
    // findChild searches by object name through the whole widget tree, so a control may move into
    // another group box but may not lose its name. The failing name is printed with the message.
    for (const char *name : {"Label12", "NameL", "WhereL", "WhereL1", "PrintersCB", "PropButton", "FileCB", "Label1",
                             "DescrL", "AllRB", "CurPageRB", "PageNumbersRB", "PageNumbersE", "Label2", "CopiesL",
                             "CopiesE", "UpDown1", "CollateCB", "CopiesPB", "ScaleGB", "PrintModeCB", "PagSizeL",
                             "PagPageSizeCB", "OtherGB", "PrintL", "PrintPagesCB", "DuplexL", "DuplexCB", "OrderL",
                             "OrderCB", "OkB", "CancelB"})
        EXPECT_NE(dialog.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("qvxPrintDialog"));
    EXPECT_EQ(dialog.windowTitle(), qvxResourceText(QStringLiteral("200")));
    EXPECT_EQ(dialog.WhereL1->text(), GlobalPrinters().Printer()->Port());
    EXPECT_EQ(dialog.PagPageSizeCB->itemText(0), qvxResourceText(QStringLiteral("pgDefault")));
    EXPECT_EQ(dialog.DuplexCB->count(), 4);
    EXPECT_TRUE(dialog.AllRB->isChecked());
    EXPECT_TRUE(dialog.CollateCB->isChecked());

    // F1 asks for the help file.
    static QStringList requests;
    // The list is static so that the lambda below can use it without a capture. It outlives the
    // test body, so it is emptied first in case the test runs again in the same process.
    requests.clear();
    const TqvxHelpViewer before = HelpViewer();
    SetHelpViewer([](QWidget *, const QString &HelpFile, const QString &) {
        requests << QFileInfo(HelpFile).fileName();
        return true;
    });
    QTest::keyClick(&dialog, Qt::Key_F1);
    // The viewer is shared by the whole process; putting the old one back keeps later tests from
    // being recorded here.
    SetHelpViewer(before);
    EXPECT_EQ(requests, QStringList{QStringLiteral("QVUser.chm")});
}

TEST(PrintDialog, CancelAfterAPrinterChangeKeepsTheOldPrinter)
{
    TFakePrinters printers = TwoPrinters();
    ASSERT_EQ(GlobalPrinters().PrinterIndex(), 0);
    TqvxPrintDialog dialog;
    // The pick takes effect on the shared printer list at once, before OK. That is why reject has
    // to bring index 0 back, which the end of the test checks.
    ChoosePrinter(dialog, 1);
    EXPECT_EQ(GlobalPrinters().PrinterIndex(), 1);
    EXPECT_EQ(dialog.WhereL1->text(), GlobalPrinters().Printer()->Port());
    dialog.reject();
    EXPECT_EQ(GlobalPrinters().PrinterIndex(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(PrintDialog, TheSheetSurvivesAPrinterChangeOnlyWhenThatPrinterHasIt)
{
    TFakePrinters printers = TwoPrinters();
    TqvxPrintDialog dialog;
    ChooseMode(dialog, pmSplit);
    EXPECT_TRUE(dialog.PagPageSizeCB->isEnabled());
    // Another mode than the default picks A4.
    EXPECT_EQ(dialog.PagPageSizeCB->currentText(), QStringLiteral("A4"));
    // A3 is on the first printer only. After the change to the second printer the list falls back
    // to row 0, the default sheet, and has 3 rows: the default, Letter and A4.
    dialog.PagPageSizeCB->setCurrentIndex(dialog.PagPageSizeCB->findText(QStringLiteral("A3")));
    ChoosePrinter(dialog, 1);
    EXPECT_EQ(dialog.PagPageSizeCB->currentIndex(), 0);
    EXPECT_EQ(dialog.PagPageSizeCB->count(), 3);
    // A4 is on both printers, so going back to the first one keeps it selected, although the list
    // then holds other papers.
    dialog.PagPageSizeCB->setCurrentIndex(dialog.PagPageSizeCB->findText(QStringLiteral("A4")));
    ChoosePrinter(dialog, 0);
    EXPECT_EQ(dialog.PagPageSizeCB->currentText(), QStringLiteral("A4"));
    // The default mode takes no sheet of its own: the list is disabled and the A4 chosen before
    // gives way to row 0.
    ChooseMode(dialog, pmDefault);
    EXPECT_FALSE(dialog.PagPageSizeCB->isEnabled());
    EXPECT_EQ(dialog.PagPageSizeCB->currentIndex(), 0);
}

TEST(PrintDialog, OkWritesTheOptions)
{
    TFakePrinters printers;
    TPrintReport r;
    r.Build(9, 1);
    // Page 7 of the 9 built is current, so the current-page choice must end up in the options as
    // the text "7".
    r.Store->CurPreviewPage = 7;
    TqvxPrintDialog dialog;
    // The report has to be set before FormShow, which fills the controls from its options.
    // FormShow is called directly because the dialog is never shown in this test.
    dialog.AReport = r.Report.get();
    dialog.FormShow();
    dialog.CurPageRB->setChecked(true);
    dialog.CopiesE->setText(QStringLiteral("3"));
    dialog.CollateCB->setChecked(false);
    dialog.PrintPagesCB->setCurrentIndex(int(ppOdd));
    dialog.OrderCB->setCurrentIndex(1);
    dialog.DuplexCB->setCurrentIndex(int(dmSimplex));
    ChooseMode(dialog, pmScale);
    dialog.PagPageSizeCB->setCurrentIndex(dialog.PagPageSizeCB->findText(QStringLiteral("A5")));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // This reference stays on the report's own options, so the checks at the end of the test see
    // what the second dialog writes.
    const TqvxPrintOptions &options = *r.Report->PrintOptions();
    EXPECT_EQ(options.PageNumbers(), QStringLiteral("7"));
    EXPECT_EQ(options.Copies(), 3);
    EXPECT_FALSE(options.Collate());
    EXPECT_EQ(options.PrintPages(), ppOdd);
    EXPECT_TRUE(options.Reverse());
    // The duplex choice is read from the dialog itself, unlike its neighbours, which are read from
    // the report's options.
    EXPECT_EQ(dialog.ADuplexMode, dmSimplex);
    EXPECT_EQ(options.PrintMode(), pmScale);
    // The option holds the paper's number, 11 for A5, and not its row in the list. The row would
    // not do, since it depends on the papers of the chosen printer.
    EXPECT_EQ(options.PrintOnSheet(), 11);
    EXPECT_TRUE(GlobalPrinters().Printer()->FileName().isEmpty());

    // The default sheet is no paper name: the custom number.
    TqvxPrintDialog again;
    again.AReport = r.Report.get();
    again.FormShow();
    // The options hold the page choice as text, so the current page chosen before comes back as
    // the page number "7" and not as the current-page button.
    EXPECT_TRUE(again.PageNumbersRB->isChecked());
    EXPECT_EQ(again.PageNumbersE->text(), QStringLiteral("7"));
    EXPECT_EQ(again.PagPageSizeCB->currentText(), QStringLiteral("A5"));
    ChooseMode(again, pmDefault);
    again.AllRB->setChecked(true);
    again.accept();
    EXPECT_EQ(options.PrintOnSheet(), 256);
    // All pages are stored as an empty text, which replaces the "7" left by the first dialog.
    EXPECT_TRUE(options.PageNumbers().isEmpty());
}

TEST(PrintDialog, TheDriversDuplexChoiceShowsInTheList)
{
    TFakePrinters printers(1, [](TFakePrinter &P, int) {
        // This callback plays the driver's properties dialog: it changes the device mode in place
        // and returns true for a confirmed dialog. The click below must carry DMDUP_VERTICAL over
        // to both ADuplexMode and the list.
        P.OnPropertiesDialog = [](TPrinterDeviceMode &Mode) {
            Mode.Duplex = DMDUP_VERTICAL;
            return true;
        };
    });
    TqvxPrintDialog dialog;
    dialog.PropButton->click();
    EXPECT_EQ(dialog.ADuplexMode, dmVertical);
    EXPECT_EQ(dialog.DuplexCB->currentText(), QString::fromUtf8("垂直"));
    EXPECT_EQ(printers.First().PropertiesDialogCount, 1);
}

TEST(PrintDialog, PrintToFileNamesAPrnFile)
{
    {
        TFakePrinters printers;
        TqvxPrintDialog dialog;
        dialog.FileCB->setChecked(true);
        qvxtest::ScriptedDialogs dialogs;
        // The answer has to be queued before accept, which asks for the file while it runs. The
        // folder and base name are kept and the extension is replaced: invoice.pdf becomes
        // invoice.prn.
        dialogs.SaveFile(QStringLiteral("/tmp/jobs/invoice.pdf"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(GlobalPrinters().Printer()->FileName(), QStringLiteral("/tmp/jobs/invoice.prn"));
        EXPECT_EQ(dialogs.Calls().at(0).FileDialog.Title, qvxResourceText(QStringLiteral("507")));
    }
    {
        // No file chosen: the whole dialog is cancelled and the first printer is back.
        TFakePrinters printers = TwoPrinters();
        TqvxPrintDialog dialog;
        ChoosePrinter(dialog, 1);
        dialog.FileCB->setChecked(true);
        qvxtest::ScriptedDialogs dialogs;
        dialogs.CancelFileDialog();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(GlobalPrinters().PrinterIndex(), 0);
    }
}

TEST(PrintDialog, CopiesTextIsCheckedAndClamped)
{
    struct Case
    {
        const char *Text;
        bool Accepted;
        int Copies;
    };
    // Copies are kept within 1 to 1000, so "0" gives 1 and "5000" gives 1000, while the blanks
    // around "12" are ignored. Text that is no number leaves the option at its starting value.
    const Case cases[] = {{"", false, 4}, {"abc", false, 4}, {"0", true, 1}, {"5000", true, 1000}, {" 12 ", true, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        TFakePrinters printers;
        TPrintReport r;
        // No accepted case gives 4, so a 4 afterwards shows that the option was not written.
        r.Report->PrintOptions()->SetCopies(4);
        TqvxPrintDialog dialog;
        dialog.AReport = r.Report.get();
        dialog.FormShow();
        // setText does not pass through the filter for typed keys, so letters can reach the check
        // made on OK.
        dialog.CopiesE->setText(QString::fromLatin1(c.Text));
        qvxtest::ScriptedDialogs dialogs;
        if (!c.Accepted)
            dialogs.Message(mrOk);
        dialog.setResult(-1);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.Accepted);
        EXPECT_EQ(r.Report->PrintOptions()->Copies(), c.Copies);
        // A refused text shows exactly one message; a clamped one is corrected without any.
        EXPECT_EQ(dialogs.Calls().size(), c.Accepted ? 0 : 1);
    }
}

} // namespace

namespace {

// The copies edit takes digits only, as a numbers-only edit does: typed or pasted letters are not
// taken. An empty text is refused on OK with the platform's conversion error in the interface's
// language, and the dialog stays.
TEST(PrintDialog, PrintDialogCopiesNumbersOnly)
{
    TFakePrinters printers;
    TPrintReport r;
    TqvxPrintDialog dialog;
    dialog.AReport = r.Report.get();
    dialog.FormShow();
    dialog.show();
    dialog.CopiesE->clear();
    // Keys are judged one by one: the letters, the minus and the blank drop out and "12" remains.
    QTest::keyClicks(dialog.CopiesE, QStringLiteral("a1b-2 c"));
    EXPECT_EQ(dialog.CopiesE->text(), QStringLiteral("12"));
    // A paste is judged as a whole: "x7" adds nothing, not even its digit.
    QApplication::clipboard()->setText(QStringLiteral("x7"));
    dialog.CopiesE->paste();
    EXPECT_EQ(dialog.CopiesE->text(), QStringLiteral("12"));

    dialog.CopiesE->clear();
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    // -1 is neither Accepted nor Rejected, so finding it again after accept shows that the dialog
    // was not closed with either result.
    dialog.setResult(-1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), -1);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialogs.Calls().size(), 1);
    const QString text = dialogs.Calls().at(0).Message.Text;
    // The refused text was empty, so the message's placeholder is filled with an empty string.
    EXPECT_EQ(text, qvxResourceText(QStringLiteral("sysInvalidInteger")).arg(QString()));
    EXPECT_FALSE(text.contains(QLatin1String("valid"))) << text.toStdString();
}

// The printer and print-mode lists are drawn by the dialog: a printer item 16 pixels high (at 96
// dpi) with preview button image 2 at its left + 2 and the name from left + 24; a print-mode item
// 34 pixels high with its picture from left + 2 and its text from left + 74. The port line shows
// the port of a printer listed per port.
TEST(PrintDialog, PrintDialogListsAreOwnerDrawnWithTheirPictures)
{
    // Listed per port, as the print system of some platforms lists them.
    auto backend = std::make_unique<TFakePrinterBackend>();
    // The backend has to be set up completely here, because the pointer is empty once it is moved
    // into ResetGlobalPrinters.
    backend->PerPort = true;
    backend->AddPrinter(QStringLiteral("Laser"), QStringLiteral("LPT1:"));
    backend->AddPrinter(QStringLiteral("Ink"), QStringLiteral("usb://Ink/1"));
    ResetGlobalPrinters(std::move(backend));
    // The destructor restores the printers even when an ASSERT leaves the test early. It is
    // declared before the dialog, so the dialog is destroyed first, while its printers still
    // exist.
    struct TReset
    {
        ~TReset() { ResetGlobalPrinters(nullptr); }
    } reset;
    TqvxPrintDialog dialog;
    EXPECT_EQ(dialog.WhereL1->text(), QStringLiteral("LPT1:"));
    ChoosePrinter(dialog, 1);
    EXPECT_EQ(dialog.WhereL1->text(), QStringLiteral("usb://Ink/1"));

    struct Case
    {
        QComboBox *Box;
        int Height;
        int PictureLeft;
        int TextLeft;
    };
    for (const Case &c : {Case{dialog.PrintersCB, 16, 2, 24}, Case{dialog.PrintModeCB, 34, 2, 74}}) {
        SCOPED_TRACE(c.Box->objectName().toStdString());
        QAbstractItemView *view = c.Box->view();
        ASSERT_GT(c.Box->count(), 0);
        const QModelIndex index = c.Box->model()->index(0, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        // The delegate is called directly, without a laid-out view, so the item's rectangle is
        // given by hand and starts at 0, 0. Pixel positions in the image are then offsets within
        // the item.
        option.rect = QRect(0, 0, 300, c.Height);
        EXPECT_EQ(view->itemDelegate()->sizeHint(option, index).height(), c.Height);
        QImage item(300, c.Height, QImage::Format_RGB32);
        item.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&item);
            view->itemDelegate()->paint(&painter, option, index);
        }
        // Something drawn in the picture's place and in the text's, nothing between them.
        const auto inked = [&](int From, int To) {
            // From is included and To is not; any pixel that is not pure white counts as drawn.
            for (int y = 0; y < item.height(); ++y)
                for (int x = From; x < To; ++x)
                    if (item.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        // For a printer item the picture must leave ink in columns 2 to 19, and columns 0 to 1 and
        // 20 to 23 stay white. For a print-mode item the picture's columns are 2 to 69 and the gap
        // is 70 to 73.
        EXPECT_TRUE(inked(c.PictureLeft, c.TextLeft - 4));
        EXPECT_FALSE(inked(0, c.PictureLeft));
        EXPECT_TRUE(inked(c.TextLeft, 300));
        EXPECT_FALSE(inked(c.TextLeft - 4, c.TextLeft));
        if (c.Box == dialog.PrintersCB) {
            const QImage image = GlobalResources().PreviewButtonImages().Image(2);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) == 255)
                        ASSERT_EQ(item.pixel(c.PictureLeft + x, y), image.pixel(x, y) | 0xFF000000u) << x << "," << y;
        }
        // The closed box is as high as a whole item.
        EXPECT_GE(c.Box->sizeHint().height(), c.Height + 6);
    }
}

} // namespace
