/*
 * Runs a modal dialog that edits one report page's paper size, orientation and margins. Lengths
 * are held in millimetres and shown in centimetres or inches; loading copies the page into the
 * boxes, and accepting checks the boxes before writing them back. In between, a change of paper or
 * orientation goes through the shared printer object, whose resulting dimensions refill the size
 * boxes. The FUpdating flag keeps signals raised by the form's own changes from starting that step
 * again, and the remembered text of each length lets an untouched box give back its exact value.
 */
#include "qvxPreviewPageSettings.h"

#include "IniFiles.h"
#include "PaperSizes.h"
#include "UIService.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxPrinter.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

namespace {

// The value of FUnits, as read from the settings, that selects inches. LoadFromPage turns any
// other value into 0, which stands for centimetres.
constexpr int duInches = 1;

QLineEdit *NewEdit(QWidget *AParent, const char *AName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    edit->setMaximumWidth(80);
    return edit;
}

QLabel *NewLabel(QWidget *AParent, const char *AName, const QString &AText = QString())
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    return label;
}

} // namespace

// A sheet of paper with a folded corner, upright or lying, for the orientation group.
QPixmap qvxOrientationPicture(bool ALandscape)
{
    // The sheet is centred in a 42 by 42 square, so both pictures take the same room. Upright, it
    // starts at x = (42 - 28) / 2 = 7 and y = (42 - 40) / 2 = 1.
    const QSize sheet = ALandscape ? QSize(40, 28) : QSize(28, 40);
    QPixmap pixmap(42, 42);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // One is taken off each side because drawRect with a one-pixel pen covers one pixel more than
    // the rectangle's width and height.
    const QRect r((42 - sheet.width()) / 2, (42 - sheet.height()) / 2, sheet.width() - 1, sheet.height() - 1);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(r);
    painter.drawLine(r.right() - 8, r.top(), r.right(), r.top() + 8);
    painter.drawText(r, Qt::AlignCenter, QStringLiteral("A"));
    return pixmap;
}

// A caption as a message names it: without its accelerator mark and trailing colon.
QString qvxPlainCaption(const QString &ACaption)
{
    QString text = ACaption;
    text.remove(QLatin1Char('&'));
    // Captions may end in the ASCII colon or the full-width one (U+FF1A) used in East Asian text.
    // "&Width:" becomes "Width", to which ApplyToPage adds its own colon.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

// Builds the controls and wires them last, so that checking the default radio buttons here runs no
// handler. The values and unit names stay empty until LoadFromPage fills them.
TqvxPageSettingsForm::TqvxPageSettingsForm(QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxPageSettingsForm"));
    setWindowTitle(qvxResourceText(QStringLiteral("400")));

    SizeL = new QGroupBox(qvxResourceText(QStringLiteral("403")), this);
    SizeL->setObjectName(QStringLiteral("SizeL"));
    SizeCB = new QComboBox(SizeL);
    SizeCB->setObjectName(QStringLiteral("SizeCB"));
    SizeCB->setMinimumWidth(200);
    WidthL = NewLabel(SizeL, "WidthL", qvxResourceText(QStringLiteral("401")));
    WidthE = NewEdit(SizeL, "WidthE");
    HeightL = NewLabel(SizeL, "HeightL", qvxResourceText(QStringLiteral("402")));
    HeightE = NewEdit(SizeL, "HeightE");
    UnitL1 = NewLabel(SizeL, "UnitL1");
    UnitL2 = NewLabel(SizeL, "UnitL2");
    auto *sizeGrid = new QGridLayout(SizeL);
    sizeGrid->addWidget(SizeCB, 0, 0, 1, 3);
    sizeGrid->addWidget(WidthL, 1, 0);
    sizeGrid->addWidget(WidthE, 1, 1);
    sizeGrid->addWidget(UnitL1, 1, 2);
    sizeGrid->addWidget(HeightL, 2, 0);
    sizeGrid->addWidget(HeightE, 2, 1);
    sizeGrid->addWidget(UnitL2, 2, 2);

    OrientationL = new QGroupBox(qvxResourceText(QStringLiteral("404")), this);
    OrientationL->setObjectName(QStringLiteral("OrientationL"));
    PortraitRB = new QRadioButton(qvxResourceText(QStringLiteral("410")), OrientationL);
    PortraitRB->setObjectName(QStringLiteral("PortraitRB"));
    PortraitRB->setChecked(true);
    LandscapeRB = new QRadioButton(qvxResourceText(QStringLiteral("411")), OrientationL);
    LandscapeRB->setObjectName(QStringLiteral("LandscapeRB"));
    PortraitImg = NewLabel(OrientationL, "PortraitImg");
    PortraitImg->setPixmap(qvxOrientationPicture(false));
    LandscapeImg = NewLabel(OrientationL, "LandscapeImg");
    LandscapeImg->setPixmap(qvxOrientationPicture(true));
    auto *orientationGrid = new QGridLayout(OrientationL);
    orientationGrid->addWidget(PortraitRB, 0, 0);
    orientationGrid->addWidget(LandscapeRB, 1, 0);
    // Both pictures share one grid cell, spanning the two radio button rows;
    // ShowOrientationPicture keeps one of them visible at a time.
    orientationGrid->addWidget(PortraitImg, 0, 1, 2, 1);
    orientationGrid->addWidget(LandscapeImg, 0, 1, 2, 1);

    MarginsL = new QGroupBox(qvxResourceText(QStringLiteral("409")), this);
    MarginsL->setObjectName(QStringLiteral("MarginsL"));
    LeftL = NewLabel(MarginsL, "LeftL", qvxResourceText(QStringLiteral("405")));
    TopL = NewLabel(MarginsL, "TopL", qvxResourceText(QStringLiteral("406")));
    RightL = NewLabel(MarginsL, "RightL", qvxResourceText(QStringLiteral("407")));
    BottomL = NewLabel(MarginsL, "BottomL", qvxResourceText(QStringLiteral("408")));
    MarginLeftE = NewEdit(MarginsL, "MarginLeftE");
    MarginTopE = NewEdit(MarginsL, "MarginTopE");
    MarginRightE = NewEdit(MarginsL, "MarginRightE");
    MarginBottomE = NewEdit(MarginsL, "MarginBottomE");
    UnitL3 = NewLabel(MarginsL, "UnitL3");
    UnitL4 = NewLabel(MarginsL, "UnitL4");
    UnitL5 = NewLabel(MarginsL, "UnitL5");
    UnitL6 = NewLabel(MarginsL, "UnitL6");
    auto *marginGrid = new QGridLayout(MarginsL);
    marginGrid->addWidget(LeftL, 0, 0);
    marginGrid->addWidget(MarginLeftE, 0, 1);
    marginGrid->addWidget(UnitL3, 0, 2);
    marginGrid->addWidget(TopL, 1, 0);
    marginGrid->addWidget(MarginTopE, 1, 1);
    marginGrid->addWidget(UnitL4, 1, 2);
    marginGrid->addWidget(RightL, 0, 3);
    marginGrid->addWidget(MarginRightE, 0, 4);
    marginGrid->addWidget(UnitL5, 0, 5);
    marginGrid->addWidget(BottomL, 1, 3);
    marginGrid->addWidget(MarginBottomE, 1, 4);
    marginGrid->addWidget(UnitL6, 1, 5);

    OtherL = new QGroupBox(qvxResourceText(QStringLiteral("412")), this);
    OtherL->setObjectName(QStringLiteral("OtherL"));
    ApplyToCurRB = new QRadioButton(qvxResourceText(QStringLiteral("413")), OtherL);
    ApplyToCurRB->setObjectName(QStringLiteral("ApplyToCurRB"));
    ApplyToCurRB->setChecked(true);
    ApplyToAllRB = new QRadioButton(qvxResourceText(QStringLiteral("414")), OtherL);
    ApplyToAllRB->setObjectName(QStringLiteral("ApplyToAllRB"));
    auto *otherBox = new QVBoxLayout(OtherL);
    otherBox->addWidget(ApplyToCurRB);
    otherBox->addWidget(ApplyToAllRB);

    OKB = new QPushButton(qvxResourceText(QStringLiteral("1")), this);
    OKB->setObjectName(QStringLiteral("OKB"));
    OKB->setDefault(true);
    connect(OKB, &QPushButton::clicked, this, &QDialog::accept);
    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), this);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKB);
    buttons->addWidget(CancelB);
    auto *main = new QGridLayout(this);
    main->addWidget(SizeL, 0, 0);
    main->addWidget(OrientationL, 0, 1);
    main->addWidget(MarginsL, 1, 0, 1, 2);
    main->addWidget(OtherL, 2, 0, 1, 2);
    main->addLayout(buttons, 3, 0, 1, 2);
    // The dialog follows its layout's size hint and can't be resized by the user, so longer
    // translated captions widen it instead of being cut off.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires for a choice made by the user, not for setCurrentIndex. LoadFromPage and
    // SizeTyped can therefore move the selection without having the size boxes refilled.
    connect(SizeCB, &QComboBox::activated, this, [this] { SizeOrOrientationChanged(); });
    // Only the button that becomes checked reports, so one change of orientation turns once.
    connect(PortraitRB, &QRadioButton::toggled, this, [this](bool AChecked) {
        if (AChecked)
            OrientationClicked();
    });
    connect(LandscapeRB, &QRadioButton::toggled, this, [this](bool AChecked) {
        if (AChecked)
            OrientationClicked();
    });
    // textEdited, unlike textChanged, stays silent on setText, so lengths filled in by ShowLength
    // don't count as typed and leave the chosen paper alone.
    connect(WidthE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    connect(HeightE, &QLineEdit::textEdited, this, [this] { SizeTyped(); });
    // Needed here because PortraitRB was checked before its signal was connected.
    ShowOrientationPicture();
}

// Tells the caller whether the settings are meant for all pages. The dialog itself writes to the
// one page it was given; anything further is up to the caller.
bool TqvxPageSettingsForm::NeedRebuild() const
{
    return ApplyToAllRB->isChecked();
}

// Converts by 25.4 mm to the inch or 10 mm to the centimetre: 210 mm is shown as 21 in
// centimetres.
QString TqvxPageSettingsForm::ToDisplay(Extended AMillimetres) const
{
    return FloatToDisplayText(AMillimetres / (FUnits == duInches ? Extended(25.4) : Extended(10)));
}

// The reverse of ToDisplay: 21 typed in centimetres gives 210 mm. Text that is no number returns
// false and leaves AMillimetres untouched. Sign and range are not checked here but in ApplyToPage.
bool TqvxPageSettingsForm::FromDisplay(const QString &AText, Extended &AMillimetres) const
{
    if (!IsFloatText(AText))
        return false;
    AMillimetres = ParseFloatText(AText) * (FUnits == duInches ? Extended(25.4) : Extended(10));
    return true;
}

void TqvxPageSettingsForm::ShowLength(QLineEdit *AEdit, Extended AMillimetres)
{
    const QString text = ToDisplay(AMillimetres);
    AEdit->setText(text);
    // Keeps the exact millimetres beside the text that stands for them, replacing the box's
    // earlier entry. ReadLength depends on this pair, so lengths should be put in the boxes
    // through this method.
    FShownLengths.insert(AEdit, {text, AMillimetres});
}

// While the text is still what ShowLength wrote, the stored millimetres are returned instead of
// parsing it. Otherwise, opening the dialog and pressing OK could shift a length by the rounding
// of its displayed text. Edited text is parsed in the current unit.
bool TqvxPageSettingsForm::ReadLength(const QLineEdit *AEdit, Extended &AMillimetres) const
{
    const auto shown = FShownLengths.constFind(AEdit);
    if (shown != FShownLengths.constEnd() && shown->first == AEdit->text()) {
        AMillimetres = shown->second;
        return true;
    }
    return FromDisplay(AEdit->text(), AMillimetres);
}

void TqvxPageSettingsForm::ShowOrientationPicture()
{
    PortraitImg->setVisible(PortraitRB->isChecked());
    LandscapeImg->setVisible(!PortraitRB->isChecked());
}

void TqvxPageSettingsForm::LoadFromPage()
{
    Q_ASSERT(FPage);
    // Checking a radio button below emits toggled, which would reach SizeOrOrientationChanged and
    // replace the page's own size with the printer's. The flag blocks that and is restored on
    // leaving the method.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    // Stops showEvent from loading a second time and overwriting what is already in the boxes.
    FLoaded = true;

    FUnits = 0;
    if (FReport)
        FUnits = FReport->GetIniFile()->ReadInteger(QStringLiteral("Form5.TqvxDesignerForm"), QStringLiteral("Units"), 0);
    // Pixels and characters have no paper size of their own; any unknown setting is shown as
    // centimetres too, rather than as lengths of nothing that would store a page of size 0.
    if (FUnits != duInches)
        FUnits = 0;
    const QString unitName = qvxResourceText(FUnits == duInches ? QStringLiteral("uInch") : QStringLiteral("uCm"));
    for (QLabel *label : {UnitL1, UnitL2, UnitL3, UnitL4, UnitL5, UnitL6})
        label->setText(unitName);

    SizeCB->clear();
    // Without a printer the paper list stays empty, and the page's lengths are still shown for
    // editing.
    if (const TqvxCustomPrinter *printer = GlobalPrinters().Printer()) {
        SizeCB->addItems(printer->Papers().Names());
        int index = printer->PaperIndex(FPage->PaperSize());
        // A paper the printer doesn't list is shown as the custom size, or as the first entry if
        // there is no custom one either.
        if (index < 0)
            index = printer->PaperIndex(DMPAPER_USER);
        SizeCB->setCurrentIndex(index < 0 ? 0 : index);
    }

    ShowLength(WidthE, FPage->PaperWidth());
    ShowLength(HeightE, FPage->PaperHeight());
    ShowLength(MarginLeftE, FPage->LeftMargin());
    ShowLength(MarginTopE, FPage->TopMargin());
    ShowLength(MarginRightE, FPage->RightMargin());
    ShowLength(MarginBottomE, FPage->BottomMargin());
    (FPage->Orientation() == poLandscape ? LandscapeRB : PortraitRB)->setChecked(true);
    // Records which way round the lengths in the boxes are, so that a later change of orientation
    // knows whether to swap them.
    FShownOrientation = FPage->Orientation();
    // Called explicitly because toggled isn't emitted when the right button was already checked.
    ShowOrientationPicture();
}

void TqvxPageSettingsForm::OrientationClicked()
{
    ShowOrientationPicture();
    SizeOrOrientationChanged();
}

// Passes the chosen paper and orientation to the printer object and shows the dimensions it then
// reports. The page itself is not touched until the dialog is accepted.
void TqvxPageSettingsForm::SizeOrOrientationChanged()
{
    if (FUpdating)
        return;
    TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    if (!printer)
        return;
    const QScopedValueRollback<bool> updating(FUpdating, true);
    const int paper = printer->PaperNameToNumber(SizeCB->currentText());
    const TPrinterOrientation orientation = PortraitRB->isChecked() ? poPortrait : poLandscape;
    Extended width = 0, height = 0;
    // True when both boxes hold numbers. A named paper can do without them and is then given
    // zeros; a custom one can't.
    const bool typed = ReadLength(WidthE, width) && ReadLength(HeightE, height);
    if (paper == DMPAPER_USER) {
        // A custom size has no orientation of its own: it turns with the orientation. What is
        // not a number yet stays as typed; OK refuses it.
        if (!typed)
            return;
        // Swaps only on a real turn: a custom 100 by 150 mm sheet becomes 150 by 100 when switched
        // to landscape, while choosing the custom entry again in the same orientation leaves it as
        // it is.
        if (orientation != FShownOrientation)
            std::swap(width, height);
        printer->SetViewParams(paper, width, height, orientation);
    } else {
        printer->SetViewParams(paper, typed ? width : 0, typed ? height : 0, orientation);
    }
    FShownOrientation = orientation;
    ShowLength(WidthE, printer->PaperWidth());
    ShowLength(HeightE, printer->PaperHeight());
}

// A size typed by hand no longer matches a named paper, so the list moves to its first entry. This
// relies on that entry being the custom size, since ApplyToPage stores the number of whichever
// paper is selected.
void TqvxPageSettingsForm::SizeTyped()
{
    if (!FUpdating && SizeCB->count() > 0)
        SizeCB->setCurrentIndex(0);
}

// Checks all six values before the first setter runs, so a refusal leaves the page unchanged.
// Returns false after telling the user which value was refused.
bool TqvxPageSettingsForm::ApplyToPage()
{
    Q_ASSERT(FPage);
    struct TField
    {
        QLineEdit *Edit;
        QLabel *Label;
        Extended Value;
    };
    // The order matters: the checks below use positions, with 0 and 1 for width and height, then 2
    // left, 3 top, 4 right and 5 bottom.
    TField fields[] = {{WidthE, WidthL, 0},          {HeightE, HeightL, 0},        {MarginLeftE, LeftL, 0},
                       {MarginTopE, TopL, 0},        {MarginRightE, RightL, 0},    {MarginBottomE, BottomL, 0}};
    // Selects the offending text, so that typing replaces it, and names the field by its caption.
    // It returns false so that callers can return its result directly.
    const auto refuse = [](TField &AField) {
        AField.Edit->setFocus();
        AField.Edit->selectAll();
        UIService().MessageDlg(qvxPlainCaption(AField.Label->text()) + QStringLiteral(": ") +
                                   qvxResourceText(QStringLiteral("prInvProp")),
                               mtError, mbOKOnly);
        return false;
    };
    for (size_t i = 0; i < std::size(fields); ++i) {
        TField &field = fields[i];
        const bool isSize = i < 2;
        // Sizes must be positive; margins may be zero.
        if (!ReadLength(field.Edit, field.Value) || field.Value < 0 || (isSize && field.Value <= 0))
            return refuse(field);
    }
    const Extended width = fields[0].Value, height = fields[1].Value;
    // Margins that meet or cross leave nothing to print on.
    if (fields[2].Value + fields[4].Value >= width)
        return refuse(fields[4]);
    if (fields[3].Value + fields[5].Value >= height)
        return refuse(fields[5]);

    FPage->SetOrientation(PortraitRB->isChecked() ? poPortrait : poLandscape);
    FPage->SetPaperWidth(width);
    FPage->SetPaperHeight(height);
    // With no printer there is no paper list to look the name up in, so the page keeps its paper
    // number.
    if (const TqvxCustomPrinter *printer = GlobalPrinters().Printer())
        FPage->SetPaperSize(printer->PaperNameToNumber(SizeCB->currentText()));
    FPage->SetLeftMargin(fields[2].Value);
    FPage->SetTopMargin(fields[3].Value);
    FPage->SetRightMargin(fields[4].Value);
    FPage->SetBottomMargin(fields[5].Value);
    // Runs after the setters, so the page's children are aligned to the final size and margins.
    FPage->AlignChildren();
    return true;
}

// Loads the page when the form is shown without LoadFromPage having been called first, as Execute
// does. Later showings keep what the user has entered.
void TqvxPageSettingsForm::showEvent(QShowEvent *AEvent)
{
    if (!FLoaded && FPage)
        LoadFromPage();
    QDialog::showEvent(AEvent);
}

// QDialog's accept and reject both end here, which makes it the one place where the values are
// stored. Cancelling skips ApplyToPage, and without a page the dialog simply closes.
void TqvxPageSettingsForm::done(int AResult)
{
    // A refused value keeps the dialog open for the user to mend it.
    if (AResult == QDialog::Accepted && FPage && !ApplyToPage())
        return;
    QDialog::done(AResult);
}

void TqvxPageSettingsForm::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_F1) {
        GlobalResources().Help(this);
        return;
    }
    // Other keys must reach QDialog, which handles Enter for the default button and Escape for
    // cancelling.
    QDialog::keyPressEvent(AEvent);
}

// Returns true if the user accepted, by which time done has already written the settings to APage.
// ANeedRebuild is set only in that case and keeps the caller's value on cancel. AReport may be
// null, which means centimetres.
bool TqvxPageSettingsForm::Execute(TqvxReportPage &APage, TqvxReport *AReport, bool &ANeedRebuild, QWidget *AParent)
{
    TqvxPageSettingsForm form(AParent ? AParent : QApplication::activeWindow());
    form.SetPage(&APage);
    form.SetReport(AReport);
    form.LoadFromPage();
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    ANeedRebuild = form.NeedRebuild();
    return true;
}
