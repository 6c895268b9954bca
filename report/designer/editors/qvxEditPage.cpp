/*
 * Shows the paper, margins, trays, columns and print options of one report page in a two-tab
 * dialog and writes them back on OK. Lengths are millimetres in the page and the designer's unit
 * in the text boxes: ToUnits converts one way, ReadMm the other. The constructor builds and
 * connects the controls, then LoadFromPage fills them with FUpdating set, which keeps the
 * recalculating handlers quiet. The page stays untouched while the dialog is open. On OK, done
 * checks the input through ReadValues, then Execute calls Apply, which reads it again and hands it
 * to WriteTo.
 */
#include "editors/qvxEditPage.h"

#include "PaperSizes.h"
#include "SafeTextEdit.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "qvxPreviewPageSettings.h"
#include "qvxPrinter.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The character cell of the character unit: its width for horizontal lengths, its height for
// vertical ones.
constexpr Extended CharWidth = 9.6L;
constexpr Extended CharHeight = 17;

QString Res(const char *Key) { return qvxResourceText(QLatin1String(Key)); }

// Without a key the label starts empty. The unit labels and the two orientation pictures are made
// that way and get their text or pixmap later in the constructor.
QLabel *NewLabel(QWidget *Parent, const char *Name, const char *Key = nullptr)
{
    auto *label = new QLabel(Key ? Res(Key) : QString(), Parent);
    label->setObjectName(QLatin1String(Name));
    return label;
}

QLineEdit *NewEdit(QWidget *Parent, const char *Name)
{
    auto *edit = new QLineEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    edit->setMaximumWidth(70);
    return edit;
}

QGroupBox *NewGroup(QWidget *Parent, const char *Name, const char *Key)
{
    auto *group = new QGroupBox(Res(Key), Parent);
    group->setObjectName(QLatin1String(Name));
    return group;
}

QCheckBox *NewCheck(QWidget *Parent, const char *Name, const char *Key)
{
    auto *check = new QCheckBox(Res(Key), Parent);
    check->setObjectName(QLatin1String(Name));
    return check;
}

QComboBox *NewList(QWidget *Parent, const char *Name)
{
    auto *box = new QComboBox(Parent);
    box->setObjectName(QLatin1String(Name));
    box->setEditable(false);
    return box;
}

// The return after the switch serves a value outside the four enumerators, so the result is never
// null and can go straight to Res.
const char *UnitKey(TqvxDesignerUnits Units)
{
    switch (Units) {
    case duCM: return "uCm";
    case duInches: return "uInch";
    case duPixels: return "uPix";
    case duChars: return "uChar";
    }
    return "uCm";
}

} // namespace

// The typed lengths after conversion, all in millimetres. Positions holds each column position as
// display text, since the page keeps its positions as strings. ReadValues fills the struct, and
// its contents are fit for WriteTo only when that call returned true.
struct TqvxPageEditorForm::TValues
{
    TqvxPaperLengths Paper;
    Extended ColumnWidth = 0;
    QStringList Positions;
};

// FUnits must be set before the unit labels are filled and LoadFromPage runs, because both depend
// on it. It is read once, so the dialog keeps one unit for its whole life.
TqvxPageEditorForm::TqvxPageEditorForm(TqvxReportPage *Page, TqvxCustomDesigner *Designer, QWidget *Parent)
    : TqvxEditForm(Parent), FPage(Page), FDesigner(Designer)
{
    Q_ASSERT(Page);
    setObjectName(QStringLiteral("TqvxPageEditorForm"));
    setWindowTitle(Res("2700"));
    FUnits = DesignerUnits(Designer);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab sheets are created without a parent; addTab hands them to the tab widget, which then
    // deletes them with the dialog.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, Res("2701"));
    PageControl1->addTab(TabSheet3, Res("2716"));

    // Paper.
    QGroupBox *sizeG = NewGroup(TabSheet1, "Label11", "2704");
    SizeCB = NewList(sizeG, "SizeCB");
    WidthE = NewEdit(sizeG, "WidthE");
    HeightE = NewEdit(sizeG, "HeightE");
    auto *sizeGrid = new QGridLayout(sizeG);
    sizeGrid->addWidget(SizeCB, 0, 0, 1, 3);
    sizeGrid->addWidget(NewLabel(sizeG, "Label1", "2702"), 1, 0);
    sizeGrid->addWidget(WidthE, 1, 1);
    sizeGrid->addWidget(NewLabel(sizeG, "UnitL1"), 1, 2);
    sizeGrid->addWidget(NewLabel(sizeG, "Label2", "2703"), 2, 0);
    sizeGrid->addWidget(HeightE, 2, 1);
    sizeGrid->addWidget(NewLabel(sizeG, "UnitL2"), 2, 2);

    QGroupBox *orientG = NewGroup(TabSheet1, "Label12", "2705");
    PortraitRB = new QRadioButton(Res("2714"), orientG);
    PortraitRB->setObjectName(QStringLiteral("PortraitRB"));
    PortraitRB->setChecked(true);
    LandscapeRB = new QRadioButton(Res("2715"), orientG);
    LandscapeRB->setObjectName(QStringLiteral("LandscapeRB"));
    PortraitImg = NewLabel(orientG, "PortraitImg");
    PortraitImg->setPixmap(qvxOrientationPicture(false));
    LandscapeImg = NewLabel(orientG, "LandscapeImg");
    LandscapeImg->setPixmap(qvxOrientationPicture(true));
    // Both pictures share one grid cell, spanning the two button rows. ShowOrientationPicture
    // keeps one of them visible at a time, so the layout doesn't shift when the orientation
    // changes.
    auto *orientGrid = new QGridLayout(orientG);
    orientGrid->addWidget(PortraitRB, 0, 0);
    orientGrid->addWidget(LandscapeRB, 1, 0);
    orientGrid->addWidget(PortraitImg, 0, 1, 2, 1);
    orientGrid->addWidget(LandscapeImg, 0, 1, 2, 1);

    QGroupBox *marginG = NewGroup(TabSheet1, "Label13", "2710");
    MarginLeftE = NewEdit(marginG, "MarginLeftE");
    MarginTopE = NewEdit(marginG, "MarginTopE");
    MarginRightE = NewEdit(marginG, "MarginRightE");
    MarginBottomE = NewEdit(marginG, "MarginBottomE");
    auto *marginGrid = new QGridLayout(marginG);
    // Each margin takes three neighbouring grid columns: caption, box, unit. Left and top start at
    // column 0, right and bottom at column 3, so the right margin's box lands in column 4 and its
    // unit in column 5.
    const struct
    {
        const char *Label, *Key, *Unit;
        QLineEdit *Edit;
        int Row, Column;
    } margins[] = {{"Label3", "2706", "UnitL3", MarginLeftE, 0, 0},
                   {"Label4", "2707", "UnitL4", MarginTopE, 1, 0},
                   {"Label5", "2708", "UnitL5", MarginRightE, 0, 3},
                   {"Label6", "2709", "UnitL6", MarginBottomE, 1, 3}};
    for (const auto &m : margins) {
        marginGrid->addWidget(NewLabel(marginG, m.Label, m.Key), m.Row, m.Column);
        marginGrid->addWidget(m.Edit, m.Row, m.Column + 1);
        marginGrid->addWidget(NewLabel(marginG, m.Unit), m.Row, m.Column + 2);
    }

    QGroupBox *trayG = NewGroup(TabSheet1, "Label14", "2711");
    Tray1CB = NewList(trayG, "Tray1CB");
    Tray2CB = NewList(trayG, "Tray2CB");
    auto *trayGrid = new QGridLayout(trayG);
    trayGrid->addWidget(NewLabel(trayG, "Label9", "2712"), 0, 0);
    trayGrid->addWidget(Tray1CB, 0, 1);
    trayGrid->addWidget(NewLabel(trayG, "Label10", "2713"), 1, 0);
    trayGrid->addWidget(Tray2CB, 1, 1);

    auto *paperGrid = new QGridLayout(TabSheet1);
    paperGrid->addWidget(sizeG, 0, 0);
    paperGrid->addWidget(orientG, 0, 1);
    paperGrid->addWidget(marginG, 1, 0, 1, 2);
    paperGrid->addWidget(trayG, 2, 0, 1, 2);

    // Other options.
    QGroupBox *columnG = NewGroup(TabSheet3, "Label7", "2717");
    UpDown1 = new QSpinBox(columnG);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(0, qvxMaxPageColumns);
    // The count changes by the arrows only, as the read-only box of an up-down control would.
    if (auto *number = UpDown1->findChild<QLineEdit *>()) {
        number->setObjectName(QStringLiteral("ColumnsNumberE"));
        number->setReadOnly(true);
    }
    ColumnWidthE = NewEdit(columnG, "ColumnWidthE");
    ColumnPositionsM = new TSafePlainTextEdit(columnG);
    ColumnPositionsM->setObjectName(QStringLiteral("ColumnPositionsM"));
    // Each line is one column position, as ReadValues splits the text at line breaks. Without
    // wrapping, what looks like a line is one.
    ColumnPositionsM->setLineWrapMode(QPlainTextEdit::NoWrap);
    ColumnPositionsM->setMaximumWidth(90);
    auto *columnGrid = new QGridLayout(columnG);
    columnGrid->addWidget(NewLabel(columnG, "Label8", "2718"), 0, 0);
    columnGrid->addWidget(UpDown1, 0, 1);
    columnGrid->addWidget(NewLabel(columnG, "Label15", "2719"), 1, 0);
    columnGrid->addWidget(ColumnWidthE, 1, 1);
    columnGrid->addWidget(NewLabel(columnG, "UnitL7"), 1, 2);
    columnGrid->addWidget(NewLabel(columnG, "Label16", "2720"), 0, 3);
    columnGrid->addWidget(ColumnPositionsM, 1, 3, 3, 1);

    QGroupBox *otherG = NewGroup(TabSheet3, "Label17", "2721");
    DuplexCB = NewList(otherG, "DuplexCB");
    // The position in this list is the stored value: LoadFromPage casts the duplex mode to an
    // index and WriteTo casts the index back. The order must therefore stay that of
    // TqvxDuplexMode.
    DuplexCB->addItems({Res("dupDefault"), Res("dupVert"), Res("dupHorz"), Res("dupSimpl")});
    PrintOnPrevCB = NewCheck(otherG, "PrintOnPrevCB", "2723");
    MirrorMarginsCB = NewCheck(otherG, "MirrorMarginsCB", "2724");
    LargeHeightCB = NewCheck(otherG, "LargeHeightCB", "2725");
    EndlessWidthCB = NewCheck(otherG, "EndlessWidthCB", "2726");
    EndlessHeightCB = NewCheck(otherG, "EndlessHeightCB", "2727");
    auto *otherBox = new QVBoxLayout(otherG);
    auto *duplexRow = new QHBoxLayout;
    duplexRow->addWidget(NewLabel(otherG, "Label18", "2722"));
    duplexRow->addWidget(DuplexCB);
    otherBox->addLayout(duplexRow);
    for (QCheckBox *check : {PrintOnPrevCB, MirrorMarginsCB, LargeHeightCB, EndlessWidthCB, EndlessHeightCB})
        otherBox->addWidget(check);

    auto *optionsBox = new QVBoxLayout(TabSheet3);
    optionsBox->addWidget(columnG);
    optionsBox->addWidget(otherG);
    optionsBox->addStretch();

    QHBoxLayout *buttons = MakeButtons(OKB, CancelB, "OKB", "CancelB");
    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);

    // The unit labels are found by object name, UnitL and exactly one digit. A further label such
    // as UnitL8 would be filled without more code, but UnitL10 would not match and would stay
    // empty.
    const QString unit = Res(UnitKey(FUnits));
    for (QLabel *label : findChildren<QLabel *>(QRegularExpression(QStringLiteral("^UnitL\\d$"))))
        label->setText(unit);

    // The activated signal comes from a user's choice only, so the setCurrentIndex calls in
    // LoadFromPage and SizeTyped don't start PaperChanged.
    connect(SizeCB, &QComboBox::activated, this, [this] { PaperChanged(); });
    // Only the button that becomes checked reports, so one change of orientation turns once.
    for (QRadioButton *button : {PortraitRB, LandscapeRB})
        connect(button, &QRadioButton::toggled, this, [this](bool Checked) {
            if (!Checked)
                return;
            ShowOrientationPicture();
            PaperChanged();
        });
    // textEdited, unlike textChanged, is not sent for setText. PaperChanged can thus rewrite both
    // boxes without SizeTyped moving the paper list away from the chosen entry.
    connect(WidthE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(HeightE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    // valueChanged is also sent when code sets the value, so ColumnsChanged relies on FUpdating to
    // ignore the loading.
    connect(UpDown1, &QSpinBox::valueChanged, this, [this] { ColumnsChanged(); });

    LoadFromPage();
}

// X tells a horizontal length from a vertical one. It picks the side of the character cell, 9.6 or
// 17, so a wrong flag would give wrong numbers in the character unit.
QString TqvxPageEditorForm::ToUnits(Extended Millimetres, bool X) const
{
    return FloatToDisplayText(MillimetresToUnits(Millimetres, FUnits, X ? CharWidth : CharHeight));
}

// Returns false for text that is no number, leaving Millimetres as it was, and for a length beyond
// the limit, in which case Millimetres has already been overwritten. The limit applies to the
// absolute value, so a negative length passes and callers that need a positive one must check for
// themselves.
bool TqvxPageEditorForm::ReadMm(const QLineEdit *Edit, bool X, Extended &Millimetres) const
{
    if (!IsFloatText(Edit->text()))
        return false;
    Millimetres = UnitsToMillimetres(ParseFloatText(Edit->text()), FUnits, X ? CharWidth : CharHeight);
    // A length no paper has is refused here, before any conversion of it could overflow.
    return std::isfinite(Millimetres) && std::fabs(Millimetres) <= qvxMaxPaperLength;
}

void TqvxPageEditorForm::ShowOrientationPicture()
{
    PortraitImg->setVisible(PortraitRB->isChecked());
    LandscapeImg->setVisible(!PortraitRB->isChecked());
}

// Fills the controls from the page. Without a current printer the paper and tray lists stay empty,
// which SizeTyped and WriteTo allow for, while the boxes and check marks are still filled.
void TqvxPageEditorForm::LoadFromPage()
{
    // The rollback restores FUpdating on every way out. Without the flag, setting the column count
    // below would make ColumnsChanged compute evenly split columns in place of the page's own.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    if (TqvxReport *report = FPage->Report())
        report->SelectPrinter();
    // Fetched only after the report has selected its printer, so that the names and indexes below
    // come from the printer in force after that call.
    const TqvxCustomPrinter *printer = GlobalPrinters().Printer();

    SizeCB->clear();
    Tray1CB->clear();
    Tray2CB->clear();
    if (printer) {
        SizeCB->addItems(printer->Papers().Names());
        int index = printer->PaperIndex(FPage->PaperSize());
        // A paper the printer doesn't list is shown as the custom size. The page's own width and
        // height go into the boxes further down either way.
        SizeCB->setCurrentIndex(index >= 0 ? index : printer->PaperIndex(DMPAPER_USER));
        const QStringList bins = printer->Bins().Names();
        Tray1CB->addItems(bins);
        Tray2CB->addItems(bins);
        // A tray the printer doesn't have falls back to the automatic one, for the first page and
        // the other pages alike.
        const auto binIndex = [printer](int Bin) {
            const int i = printer->BinIndex(Bin);
            return i >= 0 ? i : printer->BinIndex(DMBIN_AUTO);
        };
        Tray1CB->setCurrentIndex(binIndex(FPage->Bin()));
        Tray2CB->setCurrentIndex(binIndex(FPage->BinOtherPages()));
    }

    WidthE->setText(ToUnits(FPage->PaperWidth(), true));
    HeightE->setText(ToUnits(FPage->PaperHeight(), false));
    MarginLeftE->setText(ToUnits(FPage->LeftMargin(), true));
    MarginRightE->setText(ToUnits(FPage->RightMargin(), true));
    MarginTopE->setText(ToUnits(FPage->TopMargin(), false));
    MarginBottomE->setText(ToUnits(FPage->BottomMargin(), false));
    (FPage->Orientation() == poLandscape ? LandscapeRB : PortraitRB)->setChecked(true);
    // Remembers which orientation the shown sizes belong to. PaperChanged compares against it to
    // decide whether a custom size has to be turned.
    FShownOrientation = FPage->Orientation();

    UpDown1->setValue(FPage->Columns());
    ColumnWidthE->setText(ToUnits(FPage->ColumnWidth(), true));
    QStringList positions;
    for (int i = 0; i < FPage->ColumnPositions()->Count(); ++i) {
        const QString entry = FPage->ColumnPositions()->Strings(i);
        // An entry that is no number is shown as it stands rather than as a made-up 0.
        positions << (IsFloatText(entry) ? ToUnits(ParseFloatText(entry), true) : entry);
    }
    ColumnPositionsM->setPlainText(positions.join(QLatin1Char('\n')));

    PrintOnPrevCB->setChecked(FPage->PrintOnPreviousPage());
    MirrorMarginsCB->setChecked(FPage->MirrorMargins());
    EndlessHeightCB->setChecked(FPage->EndlessHeight());
    EndlessWidthCB->setChecked(FPage->EndlessWidth());
    LargeHeightCB->setChecked(FPage->LargeDesignHeight());
    DuplexCB->setCurrentIndex(static_cast<int>(FPage->Duplex()));
    // Needed even though the radio buttons call it too: a portrait page finds PortraitRB already
    // checked, so no toggled signal comes and both pictures would remain visible.
    ShowOrientationPicture();
}

// Runs after a choice of paper or orientation. The typed sizes, the paper and the orientation go
// to the printer, and the boxes then show the size the printer reports back.
void TqvxPageEditorForm::PaperChanged()
{
    TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    if (FUpdating || !printer)
        return;
    const QScopedValueRollback<bool> updating(FUpdating, true);
    Extended width = 0, height = 0;
    // A box that is no number yet, or no size, is left for the user to mend; OK reports it.
    if (!ReadMm(WidthE, true, width) || !ReadMm(HeightE, false, height) || !(width > 0) || !(height > 0))
        return;
    const int paper = printer->PaperNameToNumber(SizeCB->currentText());
    const TPrinterOrientation orientation = PortraitRB->isChecked() ? poPortrait : poLandscape;
    // A custom size has no orientation of its own: it turns with the orientation, but picking
    // it from the list keeps the typed sizes as they are.
    if (paper == DMPAPER_USER && orientation != FShownOrientation)
        std::swap(width, height);
    printer->SetViewParams(paper, width, height, orientation);
    // Updated only once the sizes have been handled. If a box was unreadable and the method
    // returned early, the turn stays pending for the next call. For a custom 100 by 200 going from
    // portrait to landscape, the swap gives 200 by 100, and a further call in landscape leaves it
    // so.
    FShownOrientation = orientation;
    WidthE->setText(ToUnits(printer->PaperWidth(), true));
    HeightE->setText(ToUnits(printer->PaperHeight(), false));
}

// A size typed by hand no longer belongs to the named paper, so the list goes to its first entry.
// The count check skips this when the list was left empty for want of a printer.
void TqvxPageEditorForm::SizeTyped()
{
    if (!FUpdating && SizeCB->count() > 0)
        SizeCB->setCurrentIndex(0);
}

// Splits the width between the left and right margins evenly, replacing both the column width and
// all positions. If one of the three boxes can't be read, the old column values stay.
void TqvxPageEditorForm::ColumnsChanged()
{
    if (FUpdating)
        return;
    // A count of 0 is laid out like one column, which also avoids a division by zero; WriteTo
    // still stores the 0.
    const int n = UpDown1->value() > 0 ? UpDown1->value() : 1;
    Extended width = 0, left = 0, right = 0;
    if (!ReadMm(WidthE, true, width) || !ReadMm(MarginLeftE, true, left) || !ReadMm(MarginRightE, true, right))
        return;
    // With a width of 210, margins of 10 and two columns, each column is (210 - 10 - 10) / 2 = 95
    // and the positions are 0 and 95. Positions thus count from the left margin, not from the
    // paper's edge.
    const Extended column = (width - left - right) / n;
    ColumnWidthE->setText(ToUnits(column, true));
    QStringList positions;
    for (int i = 0; i < n; ++i)
        positions << ToUnits(i * column, true);
    ColumnPositionsM->setPlainText(positions.join(QLatin1Char('\n')));
}

// Reads every box first and checks the paper as a whole afterwards, since that check needs all six
// lengths. The check returns a pointer into Values.Paper, and comparing addresses with the table
// finds the box to blame. The first problem ends the reading with a message.
bool TqvxPageEditorForm::ReadValues(TValues &Values)
{
    const struct
    {
        QLineEdit *Edit;
        const char *Label;
        bool X;
        Extended *Value;
    } boxes[] = {{WidthE, "2702", true, &Values.Paper.Width},       {HeightE, "2703", false, &Values.Paper.Height},
                 {MarginLeftE, "2706", true, &Values.Paper.Left},   {MarginTopE, "2707", false, &Values.Paper.Top},
                 {MarginRightE, "2708", true, &Values.Paper.Right}, {MarginBottomE, "2709", false, &Values.Paper.Bottom},
                 {ColumnWidthE, "2719", true, &Values.ColumnWidth}};
    // Opens the tab that holds the bad input before focusing it, because a box on a hidden tab
    // can't show the focus. A null Edit stands for the position list, which gets its tab and a
    // message but no focus. It returns false so that callers can return its result directly.
    const auto refuse = [this](QLineEdit *Edit, const QString &Caption) {
        PageControl1->setCurrentWidget(Edit == ColumnWidthE || !Edit ? TabSheet3 : TabSheet1);
        if (Edit) {
            Edit->setFocus();
            Edit->selectAll();
        }
        UIService().MessageDlg(qvxPlainCaption(Caption) + QStringLiteral(": ") + Res("prInvProp"), mtError,
                               MsgDlgButton(mbOK));
        return false;
    };
    for (const auto &box : boxes)
        if (!ReadMm(box.Edit, box.X, *box.Value))
            return refuse(box.Edit, Res(box.Label));
    // A paper of no size, a margin below nothing or margins that meet would leave the bands no
    // width, or a negative one: refused like a box that is no number.
    if (const Extended *unusable = qvxUnusablePaperLength(Values.Paper))
        for (const auto &box : boxes)
            if (box.Value == unusable)
                return refuse(box.Edit, Res(box.Label));
    Values.Positions.clear();
    const QStringList lines = ColumnPositionsM->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Blank lines are what an editor leaves at the end, not columns.
        if (line.trimmed().isEmpty())
            continue;
        // The text is tested before it is parsed. The 0 given for a line that is no number is
        // never stored, because the next condition refuses that line.
        const Extended position = IsFloatText(line) ? UnitsToMillimetres(ParseFloatText(line), FUnits, CharWidth) : 0;
        if (!IsFloatText(line) || !std::isfinite(position) || std::fabs(position) > qvxMaxPaperLength)
            return refuse(nullptr, Res("2720"));
        Values.Positions << FloatToDisplayText(position);
    }
    return true;
}

// Takes the lengths from Values and everything else straight from the controls. The target page is
// a parameter because Apply uses the same settings for subreport pages too.
void TqvxPageEditorForm::WriteTo(TqvxReportPage *Page, const TValues &Values) const
{
    Page->SetOrientation(PortraitRB->isChecked() ? poPortrait : poLandscape);
    const TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    // Without a printer the paper list has no names to look up, so each page keeps its own paper
    // number; the trays below are left alone for the same reason.
    const int paper = printer ? printer->PaperNameToNumber(SizeCB->currentText()) : Page->PaperSize();
    Page->SetSizeAndDimensions(paper, Values.Paper.Width, Values.Paper.Height);
    Page->SetLeftMargin(Values.Paper.Left);
    Page->SetRightMargin(Values.Paper.Right);
    Page->SetTopMargin(Values.Paper.Top);
    Page->SetBottomMargin(Values.Paper.Bottom);
    if (printer) {
        Page->SetBin(printer->BinNameToNumber(Tray1CB->currentText()));
        Page->SetBinOtherPages(printer->BinNameToNumber(Tray2CB->currentText()));
    }
    Page->SetColumns(UpDown1->value());
    Page->SetColumnWidth(Values.ColumnWidth);
    Page->ColumnPositions()->Clear();
    for (const QString &position : Values.Positions)
        Page->ColumnPositions()->Add(position);
    Page->SetPrintOnPreviousPage(PrintOnPrevCB->isChecked());
    Page->SetMirrorMargins(MirrorMarginsCB->isChecked());
    Page->SetEndlessWidth(EndlessWidthCB->isChecked());
    Page->SetEndlessHeight(EndlessHeightCB->isChecked());
    Page->SetLargeDesignHeight(LargeHeightCB->isChecked());
    // An index of -1, meaning no selection, is stored as the first mode, so a negative value is
    // never cast to the enumeration.
    Page->SetDuplex(static_cast<TqvxDuplexMode>(DuplexCB->currentIndex() < 0 ? 0 : DuplexCB->currentIndex()));
}

// Reads everything before writing anything, so a refused value leaves both the page and its
// subreports unchanged.
bool TqvxPageEditorForm::Apply()
{
    TValues values;
    if (!ReadValues(values))
        return false;
    WriteTo(FPage, values);
    // The pages of subreports print on the paper of the page that holds them.
    for (TqvxComponent *object : FPage->AllObjects())
        if (auto *subreport = dynamic_cast<TqvxSubreport *>(object); subreport && subreport->Page())
            WriteTo(subreport->Page(), values);
    return true;
}

// Only acceptance is checked; Cancel closes the dialog whatever the boxes hold. The values read
// here are dropped, as Apply reads the controls again after the dialog has closed.
void TqvxPageEditorForm::done(int Result)
{
    // A box that is no number keeps the dialog open for the user to mend it.
    if (Result == QDialog::Accepted) {
        TValues values;
        if (!ReadValues(values))
            return;
    }
    QDialog::done(Result);
}

// Returns true only if the user confirmed and the values were written. The form is a local object
// that outlives its modal run, so Apply can still read its controls; on Cancel the && skips Apply
// and the page stays as it was.
bool TqvxPageEditorForm::Execute(TqvxReportPage *Page, TqvxCustomDesigner *Designer)
{
    if (!Page)
        return false;
    TqvxPageEditorForm form(Page, Designer, OwnerOf(Designer));
    return UIService().ExecuteForm(form) == QDialog::Accepted && form.Apply();
}
