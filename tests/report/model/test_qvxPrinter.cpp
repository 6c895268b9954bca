/*
 * Exercises the printer list and its printers against a fake backend that records opened printers,
 * applied device modes, jobs and raw documents. A test first describes the printers, then builds
 * the list, which takes over the backend and initialises the current printer, and then compares
 * the printer's own view with what reached the fake. Layout calls set the device mode, and a job
 * runs from BeginDoc through BeginPage and EndPage to EndDoc or Abort. When there is no printer at
 * all, a virtual one takes the same calls, which the tests check separately.
 */
#include "qvxPrinter.h"
#include "BuiltInTexts.h"

#include "Exceptions.h"
#include "FakePrinterBackend.h"
#include "ScriptedUIService.h"
#include "qvxUtils.h"

#include <QPainter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// A backend with the given printers (name, port text) and default printer name.
struct FakeSystem
{
    // Declared before B because members are initialised in this order and B binds to the object
    // held here.
    std::unique_ptr<TFakePrinterBackend> Backend = std::make_unique<TFakePrinterBackend>();
    // Still refers to the fake after List has moved the pointer away, so a test can change the
    // backend, such as its default name, while the list is in use. It is good only as long as the
    // new owner keeps the backend.
    TFakePrinterBackend &B = *Backend;

    // The returned pointer lets a test alter the printer before the list reads it and inspect the
    // recorded calls afterwards.
    std::shared_ptr<TFakePrinter> Add(const QString &name, const QString &port = QString())
    {
        return B.AddPrinter(name, port);
    }
    // Hands the backend over, so it can be called once per FakeSystem, and all printers must be
    // added before it. The error callback captures this, so the FakeSystem has to outlive the
    // list; the tests get that by declaring it first.
    std::unique_ptr<TqvxPrinters> List()
    {
        return std::make_unique<TqvxPrinters>(std::move(Backend),
                                              [this](const QString &text) { Errors.append(text); });
    }
    // Error texts land here instead of in a message box, so a test can compare them without a
    // scripted answer.
    QStringList Errors;
};

// The list gives out printers through the common TqvxCustomPrinter type. The cast reaches the
// device-backed class and fails the test if the entry is of another kind.
TqvxPrinter &RealPrinter(TqvxPrinters &list, int index)
{
    auto *printer = dynamic_cast<TqvxPrinter *>(list.Items(index));
    EXPECT_NE(printer, nullptr);
    return *printer;
}

} // namespace

TEST(qvxPrinters, DefaultPrinterBecomesCurrentAndOnlyItIsInitialised)
{
    const struct {
        const char *defaultName;
        int current;
    } cases[] = {
        {"Office", 1},
        {"OFFICE", 1}, // names compare without regard to case
        {"Gone", 0},   // a default that is not listed: the first printer
        {"", 0},       // no default at all
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.defaultName);
        FakeSystem system;
        system.Add(QStringLiteral("Label"));
        system.Add(QStringLiteral("Office"));
        system.B.DefaultName = QString::fromLatin1(c.defaultName);
        auto list = system.List();
        EXPECT_TRUE(list->HasPhysicalPrinters());
        EXPECT_EQ(list->Printers(), QStringList({QStringLiteral("Label"), QStringLiteral("Office")}));
        EXPECT_EQ(list->PrinterIndex(), c.current);
        EXPECT_EQ(list->Printer(), list->Items(c.current));
        EXPECT_TRUE(list->Items(c.current)->Initialized());
        // With two printers, 1 - current is the index of the other one: 1 gives 0 and 0 gives 1.
        // It must stay untouched until it is selected.
        EXPECT_FALSE(list->Items(1 - c.current)->Initialized());
        // One step outside either end of the list gives a null pointer, not an exception.
        EXPECT_EQ(list->Items(-1), nullptr);
        EXPECT_EQ(list->Items(2), nullptr);
    }
}

TEST(qvxPrinters, PrinterIndexMinusOneSelectsTheDefaultOrNothing)
{
    FakeSystem system;
    system.Add(QStringLiteral("A"));
    system.Add(QStringLiteral("B"));
    system.B.DefaultName = QStringLiteral("b");
    auto list = system.List();
    list->SetPrinterIndex(0);
    EXPECT_EQ(list->PrinterIndex(), 0);
    // Here -1 is a request for the default printer, not an index: the name "b" matches "B" without
    // regard to case, so index 1 becomes current.
    list->SetPrinterIndex(-1);
    EXPECT_EQ(list->PrinterIndex(), 1);
    list->SetPrinterIndex(7); // not a printer: ignored
    EXPECT_EQ(list->PrinterIndex(), 1);
    system.B.DefaultName = QStringLiteral("elsewhere");
    // The default name is looked up again on each such request. One that is not listed leaves no
    // current printer, unlike the building of the list, which falls back to index 0.
    list->SetPrinterIndex(-1);
    EXPECT_EQ(list->PrinterIndex(), -1);
    EXPECT_EQ(list->Printer(), nullptr);
    EXPECT_EQ(list->IndexOf(QStringLiteral("a")), 0);
    EXPECT_EQ(list->IndexOf(QStringLiteral("C")), -1);
}

TEST(qvxPrinters, PerPortSystemsListAPrinterOncePerPort)
{
    FakeSystem system;
    system.B.PerPort = true;
    // The port text is split at commas. Two ports give two entries, the trailing comma of
    // "USB001," adds no empty one, and a printer without a port is left out, so 2 + 1 + 0 makes 3
    // entries.
    system.Add(QStringLiteral("Dot"), QStringLiteral("LPT1:,LPT2:"));
    system.Add(QStringLiteral("Laser"), QStringLiteral("USB001,"));
    system.Add(QStringLiteral("Nowhere"), QString());
    auto list = system.List();
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Printers(), QStringList({QStringLiteral("Dot"), QStringLiteral("Dot"), QStringLiteral("Laser")}));
    EXPECT_EQ(list->Items(0)->Port(), QStringLiteral("LPT1:"));
    EXPECT_EQ(list->Items(1)->Port(), QStringLiteral("LPT2:"));
    EXPECT_EQ(list->Items(2)->Port(), QStringLiteral("USB001"));
}

TEST(qvxPrinters, WithoutPrintersTheVirtualPrinterStandsIn)
{
    FakeSystem system;
    auto list = system.List();
    EXPECT_FALSE(list->HasPhysicalPrinters());
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->PrinterIndex(), 0);
    TqvxCustomPrinter &printer = *list->Printer();
    EXPECT_NE(dynamic_cast<TqvxVirtualPrinter *>(&printer), nullptr);
    EXPECT_EQ(printer.Name(), qvxResourceText(QStringLiteral("prVirtual")));
    EXPECT_EQ(printer.Port(), QString());
    EXPECT_TRUE(printer.Initialized());
    EXPECT_EQ(printer.DPI(), QPoint(600, 600));
    EXPECT_EQ(printer.DefPaper(), 9);
    EXPECT_EQ(printer.DefOrientation(), poPortrait);
    EXPECT_EQ(printer.DefPaperWidth(), 210);
    EXPECT_EQ(printer.DefPaperHeight(), 297);
    EXPECT_EQ(printer.Paper(), 9);
    EXPECT_EQ(printer.PaperWidth(), 210);
    EXPECT_EQ(printer.PaperHeight(), 297);
    EXPECT_EQ(printer.LeftMargin(), 5);
    EXPECT_EQ(printer.BottomMargin(), 5);
    // For bin and duplex, -1 means that nothing has been chosen, which is distinct from any number
    // of a listed bin.
    EXPECT_EQ(printer.Bin(), -1);
    EXPECT_EQ(printer.Duplex(), -1);

    // The custom entry first, then the 66 papers of the table, each with its name and number.
    ASSERT_EQ(printer.Papers().Count(), 67);
    EXPECT_EQ(printer.Papers().Numbers(0), 256);
    EXPECT_EQ(printer.Papers().Strings(0), qvxResourceText(QStringLiteral("prCustom")));
    for (int i = 1; i < printer.Papers().Count(); ++i) {
        EXPECT_FALSE(printer.Papers().Strings(i).isEmpty());
        // Entry 0 is the custom paper, so entry i of the list belongs to entry i - 1 of the table.
        EXPECT_EQ(printer.Papers().Numbers(i), PaperTable()[static_cast<size_t>(i - 1)].Typ);
    }
    ASSERT_EQ(printer.Bins().Count(), 1);
    EXPECT_EQ(printer.Bins().Numbers(0), 7);
}

TEST(qvxPrinters, PaperAndBinNamesTurnIntoNumbers)
{
    // On a machine without printers every paper choice used to become Letter: the names were
    // empty. Now each name gives its own number.
    FakeSystem system;
    auto list = system.List();
    const TqvxCustomPrinter &printer = *list->Printer();
    const struct {
        const char *name;
        int number;
    } papers[] = {
        {"A4", 9}, {"a5", 11}, {"Letter", 1}, {"Envelope DL", 27}, {"A3 Extra Transverse", 68},
        {"自定", 256}, {"no such paper", 256}, {"", 256},
    };
    // Names match without regard to case, and a name that is unknown or empty falls back to 256,
    // the custom paper, so the lookup never reports failure.
    for (const auto &c : papers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printer.PaperNameToNumber(QString::fromUtf8(c.name)), c.number);
    }
    EXPECT_EQ(printer.PaperIndex(9), 9);
    // The table's numbers have gaps, so a number is not an index in general: 9 happens to sit at
    // index 9, while 48 is not in the table and gives -1.
    EXPECT_EQ(printer.PaperIndex(48), -1);
    // An unknown bin name gives 7, the same number as the default bin, so a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(printer.BinNameToNumber(QStringLiteral("no such bin")), 7);
    EXPECT_EQ(printer.BinNameToNumber(qvxResourceText(QStringLiteral("prDefault"))), 7);
    EXPECT_EQ(printer.BinIndex(7), 0);
    EXPECT_EQ(printer.BinIndex(1), -1);
}

TEST(qvxPrinters, VirtualPrinterLaysOutTablePapersAndKeepsOtherSizes)
{
    // For a paper in the table the passed size is ignored, as the 1 by 2 given for paper 11 shows,
    // and landscape swaps the table's sides: 210 by 297 becomes 297 by 210. A custom size is kept
    // as passed, even in landscape. Numbers not in the table, such as 48 and -1, turn into 256
    // with the passed size.
    const struct {
        int paper;
        Extended width, height;
        TPrinterOrientation orientation;
        int expectedPaper;
        Extended expectedWidth, expectedHeight;
    } cases[] = {
        {9, 0, 0, poLandscape, 9, 297, 210},
        {9, 0, 0, poPortrait, 9, 210, 297},
        {11, 1, 2, poPortrait, 11, 148, 210},
        {4, 0, 0, poLandscape, 4, 279.4L, 431.8L},
        {256, 100, 200, poLandscape, 256, 100, 200},
        {48, 50, 60, poPortrait, 256, 50, 60},
        {-1, 70, 80, poPortrait, 256, 70, 80},
    };
    FakeSystem system;
    auto list = system.List();
    TqvxCustomPrinter &printer = *list->Printer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper);
        printer.SetViewParams(c.paper, c.width, c.height, c.orientation);
        EXPECT_EQ(printer.Paper(), c.expectedPaper);
        EXPECT_NEAR(static_cast<double>(printer.PaperWidth()), static_cast<double>(c.expectedWidth), 1e-9);
        EXPECT_NEAR(static_cast<double>(printer.PaperHeight()), static_cast<double>(c.expectedHeight), 1e-9);
        EXPECT_EQ(printer.Orientation(), c.orientation);
        EXPECT_EQ(printer.LeftMargin(), 5);
        EXPECT_EQ(printer.TopMargin(), 5);
        EXPECT_EQ(printer.RightMargin(), 5);
        EXPECT_EQ(printer.BottomMargin(), 5);
    }
    // The bin is stored as given: 3 is accepted although the virtual printer lists only bin 7.
    printer.SetPrintParams(9, 0, 0, poPortrait, 3, 0, 1);
    EXPECT_EQ(printer.Bin(), 3);
    // Jobs on the virtual printer do nothing, and never crash.
    printer.BeginDoc();
    printer.BeginPage();
    // Even inside a page there is no painter here, so drawing code has to check for null before it
    // uses the canvas.
    EXPECT_EQ(printer.Canvas().Painter(), nullptr);
    printer.EndPage();
    printer.EndDoc();
}

TEST(qvxPrinter, InitReadsDefaultsPapersBinsAndMargins)
{
    FakeSystem system;
    auto fake = system.Add(QStringLiteral("Office"));
    fake->DpiX = 300;
    fake->DpiY = 600;
    // Sizes and margins are whole millimetres of device pixels: 4.2 mm is 50 pixels at 300 dpi,
    // which is 4 mm again, while the right margin is what the paper less the printable width
    // less the left margin leaves, each rounded on its own.
    fake->LeftMargin = 4.2L;
    // At 600 dpi, 6.6 mm is 156 pixels, which is 6.604 mm and rounds to 7.
    fake->TopMargin = 6.6L;
    fake->RightMargin = 3.4L;
    // The bottom margin is also a remainder: the turned A5 sheet is 148 mm high, and taking off
    // 129 mm of printable height and the top margin of 7 leaves 12, where 12.7 rounded by itself
    // would give 13.
    fake->BottomMargin = 12.7L;
    fake->Papers.push_back({QStringLiteral("Custom"), 256, 0, 0}); // the custom paper is listed once only
    fake->Papers.push_back({QStringLiteral("Photo 4x6"), 300, 101.6L, 152.4L});
    // Bin 7 is always the first entry, under the resource name, so the device's own "Auto" with
    // that number is not listed a second time.
    fake->Bins = {{QStringLiteral("Auto"), 7}, {QStringLiteral("Tray 1"), 1}, {QStringLiteral("Manual"), 4}};
    fake->DefaultMode.PaperSize = 11;
    fake->DefaultMode.Orientation = poLandscape;
    fake->DefaultMode.DefaultSource = 4;
    fake->DefaultMode.Duplex = 2;
    auto list = system.List();
    TqvxPrinter &printer = RealPrinter(*list, 0);

    ASSERT_TRUE(printer.Initialized());
    EXPECT_EQ(printer.DPI(), QPoint(300, 600));
    EXPECT_EQ(printer.DefPaper(), 11);
    EXPECT_EQ(printer.Paper(), 11);
    EXPECT_EQ(printer.DefOrientation(), poLandscape);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    EXPECT_EQ(printer.DefPaperWidth(), 210); // A5 turned, as the device measures it
    EXPECT_EQ(printer.DefPaperHeight(), 148);
    EXPECT_EQ(printer.DefBin(), 4);
    EXPECT_EQ(printer.DefDuplex(), 2);
    EXPECT_EQ(printer.LeftMargin(), 4);
    EXPECT_EQ(printer.TopMargin(), 7);
    EXPECT_EQ(printer.RightMargin(), 4);
    EXPECT_EQ(printer.BottomMargin(), 12);
    // The device's defaults are kept apart from the choice: DefBin is 4 and DefDuplex is 2, yet
    // nothing counts as chosen.
    EXPECT_EQ(printer.Bin(), -1);
    EXPECT_EQ(printer.Duplex(), -1);
    // After the custom entry the papers keep the order in which the device reports them, not the
    // order of the paper table.
    EXPECT_EQ(printer.Papers().Names(), QStringList({qvxResourceText(QStringLiteral("prCustom")), QStringLiteral("Letter"),
                                                     QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"),
                                                     QStringLiteral("Legal"), QStringLiteral("Photo 4x6")}));
    EXPECT_EQ(printer.PaperNameToNumber(QStringLiteral("photo 4X6")), 300);
    EXPECT_EQ(printer.Bins().Names(), QStringList({qvxResourceText(QStringLiteral("prDefault")), QStringLiteral("Tray 1"),
                                                   QStringLiteral("Manual")}));
    EXPECT_EQ(printer.BinNameToNumber(QStringLiteral("manual")), 4);

    // The list has already initialised this printer. A second call must neither open the device
    // again nor add the papers twice.
    printer.Init(); // once only
    EXPECT_EQ(fake->OpenCount, 1);
    EXPECT_EQ(printer.Papers().Count(), 7);
}

TEST(qvxPrinter, PrinterThatCannotBeOpenedOrMeasuredStaysUninitialised)
{
    // The first two failures are silent, and only a missing resolution is reported. In each case
    // the printer stays in the list as a physical one and is not replaced by the virtual printer.
    const struct {
        const char *what;
        bool canOpen, hasMode;
        int dpi;
        bool errorShown;
    } cases[] = {
        {"cannot open", false, true, 600, false},
        {"no device mode", true, false, 600, false},
        {"no resolution", true, true, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem system;
        auto fake = system.Add(QStringLiteral("Broken"));
        fake->CanOpen = c.canOpen;
        fake->HasDefaultMode = c.hasMode;
        fake->DpiX = c.dpi;
        auto list = system.List();
        TqvxCustomPrinter &printer = *list->Printer();
        EXPECT_TRUE(list->HasPhysicalPrinters());
        EXPECT_FALSE(printer.Initialized());
        // Both lists keep their one built-in entry, so code that shows or indexes them still finds
        // something.
        EXPECT_EQ(printer.Papers().Count(), 1);
        EXPECT_EQ(printer.Bins().Count(), 1);
        EXPECT_EQ(system.Errors, c.errorShown ? QStringList{QStringLiteral("Printer selected is not valid")}
                                              : QStringList());
        // Layout and jobs on it neither crash nor pretend to work.
        printer.SetViewParams(9, 0, 0, poPortrait);
        printer.SetPrintParams(9, 0, 0, poPortrait, 7, 0, 1);
        // Setting parameters on an uninitialised printer passes quietly; starting a job is the
        // point where the caller gets an exception.
        EXPECT_THROW(printer.BeginDoc(), EPrinter);
    }
}

TEST(qvxPrinter, SetViewParamsSetsListedPapersAndSubstitutesForOthers)
{
    const struct {
        const char *what;
        bool hasA4;
        int paper;
        Extended width, height;
        TPrinterOrientation orientation;
        // The device and the printer object may disagree on purpose. For a size the device does
        // not list, the device is set to A4, or to Letter (1) if A4 is missing too, while the
        // printer reports 256 with the requested size.
        int devicePaper; // paper the device was set to
        int paperAfter;
        Extended widthAfter, heightAfter;
    } cases[] = {
        {"listed paper", true, 11, 0, 0, poLandscape, 11, 11, 210, 148},
        {"custom size on A4", true, 256, 100, 200, poPortrait, 9, 256, 100, 200},
        {"paper the printer lacks", true, 66, 420, 594, poPortrait, 9, 256, 420, 594},
        {"custom size without A4", false, 256, 100, 50, poLandscape, 1, 256, 100, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem system;
        auto fake = system.Add(QStringLiteral("P"));
        fake->LeftMargin = 6;
        if (!c.hasA4) {
            // The second paper of the fake's list is A4. The default moves to 5, so the expected
            // substitute 1 cannot simply be the default paper.
            fake->Papers.erase(fake->Papers.begin() + 1);
            fake->DefaultMode.PaperSize = 5;
        }
        auto list = system.List();
        TqvxPrinter &printer = RealPrinter(*list, 0);
        // Forgets the modes applied while the list was built, so the check below sees only what
        // SetViewParams sends.
        fake->AppliedModes.clear();
        printer.SetViewParams(c.paper, c.width, c.height, c.orientation);
        ASSERT_FALSE(fake->AppliedModes.empty());
        const TPrinterDeviceMode &mode = fake->AppliedModes.back();
        // Layout touches orientation and paper only; bin, copies and duplex are left to
        // SetPrintParams.
        EXPECT_EQ(mode.Fields, unsigned(dmfOrientation | dmfPaperSize));
        EXPECT_EQ(mode.PaperSize, c.devicePaper);
        EXPECT_EQ(mode.Orientation, c.orientation);
        EXPECT_EQ(printer.Paper(), c.paperAfter);
        EXPECT_NEAR(static_cast<double>(printer.PaperWidth()), static_cast<double>(c.widthAfter), 1e-9);
        EXPECT_NEAR(static_cast<double>(printer.PaperHeight()), static_cast<double>(c.heightAfter), 1e-9);
        EXPECT_EQ(printer.Orientation(), c.orientation);
        EXPECT_EQ(printer.LeftMargin(), 6); // margins come from the device (or the substitute)
    }
}

TEST(qvxPrinter, SetPrintParamsBuildsTheDeviceMode)
{
    // Custom sizes go to the device in tenths of a millimetre, rounded: 200.06 mm becomes 2001 and
    // 100.04 mm becomes 1000. In landscape the sides are exchanged, so 100 by 200 is sent as
    // length 1000 and width 2000, because the device mode describes the unturned sheet.
    const struct {
        const char *what;
        int paper;
        Extended width, height;
        TPrinterOrientation orientation;
        // Bin 7 stands for automatic and resolves to the dialog's bin, or else to the device's
        // default source. Duplex 1, 2 and 3 become the device values 2, 3 and 1, and 0 leaves the
        // device value at 1 here.
        int bin, duplex, copies;
        int dialogBin, dialogDuplex; // chosen in the properties dialog, -1 = not
        int paperSize, paperLength, paperWidth, source, deviceDuplex;
        // Tells whether the duplex field is flagged as valid: in these cases it is for the device
        // values 2 and 3 but not for 1.
        bool duplexField;
    } cases[] = {
        {"custom landscape", 256, 100, 200, poLandscape, 1, 0, 1, -1, -1, 256, 1000, 2000, 1, 1, false},
        {"custom portrait", 256, 100.04L, 200.06L, poPortrait, 1, 0, 1, -1, -1, 256, 2001, 1000, 1, 1, false},
        {"unlisted paper is custom", 66, 420, 594, poPortrait, 1, 0, 1, -1, -1, 256, 5940, 4200, 1, 1, false},
        {"listed paper", 9, 210, 297, poPortrait, 1, 0, 2, -1, -1, 9, 0, 0, 1, 1, false},
        {"auto bin takes the default", 9, 0, 0, poPortrait, 7, 0, 1, -1, -1, 9, 0, 0, 4, 1, false},
        {"auto bin takes the dialog's", 9, 0, 0, poPortrait, 7, 0, 1, 2, -1, 9, 0, 0, 2, 1, false},
        {"vertical", 9, 0, 0, poPortrait, 1, 1, 1, -1, -1, 9, 0, 0, 1, 2, true},
        {"horizontal", 9, 0, 0, poPortrait, 1, 2, 1, -1, -1, 9, 0, 0, 1, 3, true},
        {"simplex", 9, 0, 0, poPortrait, 1, 3, 1, -1, -1, 9, 0, 0, 1, 1, false},
        {"dialog's duplex wins", 9, 0, 0, poPortrait, 1, 3, 1, -1, 3, 9, 0, 0, 1, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem system;
        auto fake = system.Add(QStringLiteral("P"));
        fake->Bins = {{QStringLiteral("Upper"), 1}, {QStringLiteral("Lower"), 2}, {QStringLiteral("Manual"), 4}};
        fake->DefaultMode.DefaultSource = 4;
        if (c.dialogBin != -1 || c.dialogDuplex != -1)
            fake->OnPropertiesDialog = [&c](TPrinterDeviceMode &mode) {
                if (c.dialogBin != -1)
                    mode.DefaultSource = c.dialogBin;
                if (c.dialogDuplex != -1)
                    mode.Duplex = c.dialogDuplex;
                return true;
            };
        auto list = system.List();
        TqvxPrinter &printer = RealPrinter(*list, 0);
        // The dialog has to come before SetPrintParams, which merges its choice into the mode.
        // Cases without a choice skip it.
        if (fake->OnPropertiesDialog)
            printer.PropertiesDlg();
        printer.SetPrintParams(c.paper, c.width, c.height, c.orientation, c.bin, c.duplex, c.copies);
        const TPrinterDeviceMode &mode = fake->AppliedModes.back();
        EXPECT_EQ(mode.PaperSize, c.paperSize);
        EXPECT_EQ(mode.PaperLength, c.paperLength);
        EXPECT_EQ(mode.PaperWidth, c.paperWidth);
        EXPECT_EQ(mode.DefaultSource, c.source);
        EXPECT_EQ(mode.Duplex, c.deviceDuplex);
        EXPECT_EQ(mode.Copies, c.copies);
        EXPECT_FALSE(mode.Collate);
        EXPECT_EQ(mode.Orientation, c.orientation);
        const unsigned always = dmfOrientation | dmfPaperSize | dmfCopies | dmfDefaultSource | dmfCollate;
        EXPECT_EQ(mode.Fields & always, always);
        // Length and width are flagged only for the custom paper; with a listed one the paper
        // number alone decides the size.
        EXPECT_EQ((mode.Fields & (dmfPaperLength | dmfPaperWidth)) != 0, c.paperSize == 256);
        EXPECT_EQ((mode.Fields & dmfDuplex) != 0, c.duplexField);
        EXPECT_EQ(printer.Paper(), c.paperSize);
        EXPECT_EQ(printer.Orientation(), c.orientation);
    }
}

TEST(qvxPrinter, PropertiesDialogChoiceLastsUntilTheEndOfTheNextJob)
{
    FakeSystem system;
    auto fake = system.Add(QStringLiteral("P"));
    fake->DefaultMode.DefaultSource = 4;
    fake->DefaultMode.Duplex = 1;
    // The handler reads this through a reference, so changing it later turns the same dialog from
    // cancelled to confirmed.
    bool confirm = false;
    fake->OnPropertiesDialog = [&confirm](TPrinterDeviceMode &mode) {
        mode.DefaultSource = 2;
        mode.Duplex = 2;
        return confirm;
    };
    auto list = system.List();
    TqvxPrinter &printer = RealPrinter(*list, 0);

    // The handler changes the mode even when it returns false, so the printer must drop those
    // changes: the source stays 4, not 2.
    printer.PropertiesDlg(); // cancelled: nothing changes
    EXPECT_EQ(printer.Bin(), -1);
    EXPECT_EQ(printer.Duplex(), -1);
    EXPECT_EQ(printer.DeviceMode().DefaultSource, 4);

    confirm = true;
    printer.PropertiesDlg();
    EXPECT_EQ(printer.Bin(), 2);
    EXPECT_EQ(printer.Duplex(), 2);

    // Bin 7 leaves the choice to the dialog, so this job runs with its bin 2 and duplex 2.
    printer.SetPrintParams(9, 0, 0, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    printer.BeginPage();
    printer.EndPage();
    printer.EndDoc();
    // EndDoc forgets the dialog's choice and applies the device's defaults again, so the next job
    // does not inherit it.
    EXPECT_EQ(printer.Bin(), -1);
    EXPECT_EQ(printer.Duplex(), -1);
    EXPECT_EQ(fake->AppliedModes.back().DefaultSource, 4);
    EXPECT_EQ(fake->AppliedModes.back().Duplex, 1);
    // The flag matters here although the value is 1: it makes the device take the default back
    // after a job with duplex 2.
    EXPECT_TRUE(fake->AppliedModes.back().Fields & dmfDuplex);
    EXPECT_EQ(fake->PropertiesDialogCount, 2);
}

TEST(qvxPrinter, JobsReachTheDeviceWithTitleFileAndDrawing)
{
    FakeSystem system;
    auto fake = system.Add(QStringLiteral("P"));
    // Passes the backend straight to the global list without using List, so the Errors list of
    // this FakeSystem is not connected.
    ResetGlobalPrinters(std::move(system.Backend));
    TqvxPrinters &list = GlobalPrinters();
    TqvxPrinter &printer = RealPrinter(list, 0);

    printer.SetPrintParams(9, 0, 0, poPortrait, 7, 0, 1);
    printer.BeginDoc();
    EXPECT_TRUE(printer.Printing());
    // The canvas has a painter only between BeginPage and EndPage; an open job alone is not
    // enough.
    EXPECT_EQ(printer.Canvas().Painter(), nullptr);
    printer.BeginPage();
    QPainter *painter = printer.Canvas().Painter();
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(IsPrinterCanvas(*painter));
    painter->drawRect(10, 10, 100, 100);
    printer.EndPage();
    // Parameters changed between two pages take effect from the next page on, so one job can mix
    // papers and orientations.
    printer.SetPrintParams(11, 0, 0, poLandscape, 7, 0, 1);
    printer.BeginPage();
    printer.Canvas().Painter()->drawLine(0, 0, 50, 50);
    printer.EndPage();
    printer.EndDoc();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.Canvas().Painter(), nullptr);

    printer.SetTitle(QStringLiteral("Invoice 7"));
    printer.SetFileName(QStringLiteral("/tmp/out.prn"));
    printer.BeginDoc();
    printer.BeginPage();
    // Aborting with a page still open ends both the page and the job. That page was never
    // finished, so the fake's second job holds no pages.
    printer.Abort();

    ASSERT_EQ(fake->Jobs.size(), 2u);
    const TFakePrintJob &first = fake->Jobs[0];
    // No title was set before the first job, so the default one is used.
    EXPECT_EQ(first.Title, QStringLiteral("Quorvi Document"));
    EXPECT_EQ(first.FileName, QString());
    EXPECT_TRUE(first.Ended);
    ASSERT_EQ(first.Pages.size(), 2u);
    EXPECT_EQ(first.Pages[0].Mode.PaperSize, 9);
    EXPECT_EQ(first.Pages[0].Caps.PhysicalWidth, 4961); // 210 mm at 600 dpi
    EXPECT_EQ(first.Pages[0].Caps.PhysicalHeight, 7016);
    EXPECT_EQ(first.Pages[1].Mode.PaperSize, 11);
    EXPECT_EQ(first.Pages[1].Mode.Orientation, poLandscape);
    // A5 in landscape is 210 mm wide, which gives the same 4961 pixels as upright A4; its 148 mm
    // of height give 3496.
    EXPECT_EQ(first.Pages[1].Caps.PhysicalWidth, 4961);
    EXPECT_EQ(first.Pages[1].Caps.PhysicalHeight, 3496);
    EXPECT_GT(first.Pages[0].Picture.size(), 0u);
    const TFakePrintJob &second = fake->Jobs[1];
    EXPECT_EQ(second.Title, QStringLiteral("Invoice 7"));
    EXPECT_EQ(second.FileName, QStringLiteral("/tmp/out.prn"));
    EXPECT_TRUE(second.Aborted);
    EXPECT_TRUE(second.Pages.empty());

    // A painter on a plain QPicture did not come from a printer's canvas, so it must not be taken
    // for one.
    QPicture screen;
    QPainter other(&screen);
    EXPECT_FALSE(IsPrinterCanvas(other));
    other.end();
    // The global list would outlive this test, so the fake printers are taken out of it here.
    ResetGlobalPrinters(nullptr);
}

TEST(qvxPrinter, RefusedPageAndRawDocuments)
{
    FakeSystem system;
    auto fake = system.Add(QStringLiteral("Dot"));
    auto list = system.List();
    TqvxPrinter &printer = RealPrinter(*list, 0);

    fake->FailBeginPage = true;
    printer.BeginDoc();
    // The job itself has started; only the page is refused. The exception does not close the job,
    // so the caller has to abort it.
    EXPECT_THROW(printer.BeginPage(), EPrinter);
    printer.Abort();
    EXPECT_FALSE(printer.Printing());

    printer.SetTitle(QStringLiteral("Labels"));
    // Raw documents bypass pages and painters: FailBeginPage has not been cleared, and the bytes
    // still get through.
    printer.BeginRAWDoc();
    printer.WriteRAWDoc(QByteArray("\x1b@", 2));
    printer.WriteRAWDoc(QByteArray("HELLO\r\n\f"));
    printer.EndRAWDoc();
    ASSERT_EQ(fake->RawDocs.size(), 1u);
    EXPECT_EQ(fake->RawDocs[0].Title, QStringLiteral("Labels"));
    // The two writes are joined unchanged, 2 bytes and then 8, with nothing added between them.
    EXPECT_EQ(fake->RawDocs[0].Data, QByteArray("\x1b@HELLO\r\n\f", 10));
    EXPECT_TRUE(fake->RawDocs[0].Ended);
    EXPECT_THROW(printer.EndRAWDoc(), EPrinter); // no raw document open
}

TEST(qvxPrinter, InvalidPrinterIsReportedInAnErrorMessageBox)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    // The cast to a reference throws if another UI service is installed, which ends the test
    // before a real box could open.
    auto &ui = dynamic_cast<TScriptedUIService &>(UIService());
    TUIAnswer ok;
    ok.Kind = TUICallKind::Message;
    ok.Result = mrOk;
    // The answer has to be queued before the list exists, because building it initialises the
    // printer and so opens the box.
    ui.Queue(ok);
    auto backend = std::make_unique<TFakePrinterBackend>();
    // A zero in the vertical resolution alone is enough to make the printer invalid, just as in
    // the horizontal one.
    backend->AddPrinter(QStringLiteral("No resolution"))->DpiY = 0;
    // Without an error callback the list reports through the UI service.
    TqvxPrinters list(std::move(backend));
    EXPECT_FALSE(list.Printer()->Initialized());
    ASSERT_EQ(ui.Calls().size(), 1);
    const TMessageRequest &message = ui.Calls()[0].Message;
    EXPECT_EQ(message.Caption, QString::fromUtf8("错误"));
    EXPECT_EQ(message.Text, QStringLiteral("Printer selected is not valid"));
    EXPECT_EQ(message.Type, mtError);
    EXPECT_EQ(message.Buttons, mbOKOnly);
}

TEST(qvxPrinters, SystemBackendWithoutPrintersGivesTheVirtualPrinter)
{
    // The real backend depends on the machine, so the check applies only where Qt finds no
    // printers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    TqvxPrinters list(CreateSystemPrinterBackend());
    EXPECT_FALSE(list.HasPhysicalPrinters());
    ASSERT_NE(list.Printer(), nullptr);
    EXPECT_TRUE(list.Printer()->Initialized());
    // Paper names resolve from the built-in table, so a layout can be made without any device.
    EXPECT_EQ(list.Printer()->PaperNameToNumber(QStringLiteral("A5")), 11);
}
