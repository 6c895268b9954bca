/*
 * Shows the designer's settings in a dialog and applies and stores them after OK. Execute sets the
 * order: Load copies the settings into the boxes, the dialog runs, Save applies the boxes to the
 * designer and its workspace, and StoreSettings writes the same options to the settings store.
 * ReadValues is the one place where typed numbers are parsed; CheckValues uses it to keep the
 * dialog open on a bad entry, and Save uses it again for the values. Colours are held in FWColor
 * and FTColor until Save, so Cancel drops them.
 */
#include "editors/qvxEditOptions.h"

#include "Exceptions.h"
#include "IniFiles.h"
#include "SysUtils.h"
#include "QtGuard.h"
#include "UIService.h"
#include "qvxClass_report.h"
#include "base/qvxDesgnServices.h"
#include "code/qvxSynMemo.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

namespace {

QString Res(int AKey)
{
    return GlobalResources().ResourceByNumber(AKey);
}

template <class T>
T *Named(T *AWidget, const char *AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

QLabel *Label(QWidget *AParent, const char *AName, int AKey)
{
    return Named(new QLabel(Res(AKey), AParent), AName);
}

// Lists the installed families, but being editable it can also show and return a name that is not
// among them, such as a stored font missing on this machine.
QComboBox *FontBox(QWidget *AParent, const char *AName)
{
    auto *box = Named(new QComboBox(AParent), AName);
    box->setEditable(true);
    box->setMaxVisibleItems(12);
    box->addItems(QFontDatabase::families());
    return box;
}

// Holds text, not numbers: ReadValues turns the current text into an integer, and refuses the
// dialog's OK if that fails.
QComboBox *SizeBox(QWidget *AParent, const char *AName)
{
    auto *box = Named(new QComboBox(AParent), AName);
    // A size that is not offered may still be typed.
    box->setEditable(true);
    box->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                   QStringLiteral("12"), QStringLiteral("14")});
    return box;
}

// A 161 x 21 rectangle of its colour with a grey outline.
class TColorSwatch : public QWidget
{
public:
    // Binds to the caller's variable instead of copying it, so that variable must outlive the
    // swatch. A new colour shows after a plain update(), which is all that Load and PickColor
    // call.
    TColorSwatch(QWidget *AParent, const TColor &AColor) : QWidget(AParent), FColor(AColor) { setFixedSize(161, 21); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorToQColor(FColor, palette()));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel pen draws its right and bottom lines at the rectangle's width and height.
        // For 161 x 21 the outline is therefore 160 x 20, or those two edges would fall outside
        // the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const TColor &FColor;
};

} // namespace

// Creates and connects the widgets but puts no settings into them; Load does that. A new option
// needs a widget here and a line in both Load and Save, and its key in StoreSettings to be stored
// at once.
TqvxOptionsEditor::TqvxOptionsEditor(TqvxDesignerServices *ADesigner)
    : TqvxEditDialog(ADesigner ? ADesigner->DesignerWindow() : nullptr), FDesigner(ADesigner)
{
    setObjectName(QStringLiteral("qvxOptionsEditor"));
    setWindowTitle(Res(3000));

    auto *grid = Named(new QGroupBox(Res(3001), this), "Label1");
    CMRB = Named(new QRadioButton(Res(3018), grid), "CMRB");
    InchesRB = Named(new QRadioButton(Res(3019), grid), "InchesRB");
    PixelsRB = Named(new QRadioButton(Res(3020), grid), "PixelsRB");
    CME = Named(new QLineEdit(grid), "CME");
    InchesE = Named(new QLineEdit(grid), "InchesE");
    PixelsE = Named(new QLineEdit(grid), "PixelsE");
    DialogFormE = Named(new QLineEdit(grid), "DialogFormE");
    ShowGridCB = Named(new QCheckBox(Res(3021), grid), "ShowGridCB");
    AlignGridCB = Named(new QCheckBox(Res(3022), grid), "AlignGridCB");
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(Label(grid, "Label2", 3002), 0, 0);
    gridLayout->addWidget(Label(grid, "Label3", 3003), 0, 1);
    gridLayout->addWidget(CMRB, 1, 0);
    gridLayout->addWidget(CME, 1, 1);
    gridLayout->addWidget(Label(grid, "Label13", 3013), 1, 2);
    gridLayout->addWidget(InchesRB, 2, 0);
    gridLayout->addWidget(InchesE, 2, 1);
    gridLayout->addWidget(Label(grid, "Label14", 3014), 2, 2);
    gridLayout->addWidget(PixelsRB, 3, 0);
    gridLayout->addWidget(PixelsE, 3, 1);
    gridLayout->addWidget(Label(grid, "Label15", 3015), 3, 2);
    gridLayout->addWidget(Label(grid, "Label4", 3004), 4, 0);
    gridLayout->addWidget(DialogFormE, 4, 1);
    gridLayout->addWidget(Label(grid, "Label16", 3016), 4, 2);
    gridLayout->addWidget(ShowGridCB, 5, 0, 1, 3);
    gridLayout->addWidget(AlignGridCB, 6, 0, 1, 3);

    auto *fonts = Named(new QGroupBox(Res(3006), this), "Label6");
    CodeWindowFontCB = FontBox(fonts, "CodeWindowFontCB");
    CodeWindowSizeCB = SizeBox(fonts, "CodeWindowSizeCB");
    MemoEditorFontCB = FontBox(fonts, "MemoEditorFontCB");
    MemoEditorSizeCB = SizeBox(fonts, "MemoEditorSizeCB");
    ObjectFontCB = Named(new QCheckBox(Res(3024), fonts), "ObjectFontCB");
    auto *fontLayout = new QGridLayout(fonts);
    fontLayout->addWidget(Label(fonts, "Label7", 3007), 0, 0);
    fontLayout->addWidget(Label(fonts, "Label9", 3009), 0, 1);
    fontLayout->addWidget(CodeWindowFontCB, 1, 0);
    fontLayout->addWidget(CodeWindowSizeCB, 1, 1);
    fontLayout->addWidget(Label(fonts, "Label8", 3008), 2, 0);
    fontLayout->addWidget(Label(fonts, "Label10", 3010), 2, 1);
    fontLayout->addWidget(MemoEditorFontCB, 3, 0);
    fontLayout->addWidget(MemoEditorSizeCB, 3, 1);
    fontLayout->addWidget(ObjectFontCB, 4, 0, 1, 2);

    auto *colours = Named(new QGroupBox(Res(3011), this), "Label11");
    // The swatches take references to the two held colours, whose values Load sets before Execute
    // shows the dialog.
    WorkspacePB = Named(new TColorSwatch(colours, FWColor), "WorkspacePB");
    ToolPB = Named(new TColorSwatch(colours, FTColor), "ToolPB");
    WorkspaceB = Named(new QPushButton(Res(3025), colours), "WorkspaceB");
    ToolB = Named(new QPushButton(Res(3026), colours), "ToolB");
    LCDCB = Named(new QCheckBox(Res(3027), colours), "LCDCB");
    auto *colourLayout = new QGridLayout(colours);
    colourLayout->addWidget(WorkspacePB, 0, 0);
    colourLayout->addWidget(WorkspaceB, 0, 1);
    colourLayout->addWidget(ToolPB, 1, 0);
    colourLayout->addWidget(ToolB, 1, 1);
    colourLayout->addWidget(LCDCB, 2, 0, 1, 2);
    connect(WorkspaceB, &QPushButton::clicked, this,
            [this] { GuardedCall("TqvxOptionsEditor::WorkspaceB", [this] { PickColor(FWColor, WorkspacePB); }); });
    connect(ToolB, &QPushButton::clicked, this,
            [this] { GuardedCall("TqvxOptionsEditor::ToolB", [this] { PickColor(FTColor, ToolPB); }); });

    auto *other = Named(new QGroupBox(Res(3005), this), "Label5");
    EditAfterInsCB = Named(new QCheckBox(Res(3023), other), "EditAfterInsCB");
    FreeBandsCB = Named(new QCheckBox(Res(3028), other), "FreeBandsCB");
    GapE = Named(new QLineEdit(other), "GapE");
    BandsCaptionsCB = Named(new QCheckBox(Res(3032), other), "BandsCaptionsCB");
    DropFieldsCB = Named(new QCheckBox(Res(3029), other), "DropFieldsCB");
    StartupCB = Named(new QCheckBox(Res(3030), other), "StartupCB");
    // Only the stand-alone designer shows a start-up screen, and this program is none.
    StartupCB->setVisible(false);
    auto *gapRow = new QHBoxLayout;
    gapRow->addWidget(Label(other, "Label12", 3012));
    gapRow->addWidget(GapE);
    gapRow->addWidget(Label(other, "Label17", 3017));
    gapRow->addStretch();
    auto *otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(EditAfterInsCB);
    otherLayout->addWidget(FreeBandsCB);
    otherLayout->addLayout(gapRow);
    otherLayout->addWidget(BandsCaptionsCB);
    otherLayout->addWidget(DropFieldsCB);
    otherLayout->addWidget(StartupCB);

    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    RestoreDefaultsB = Named(new QPushButton(Res(3031), this), "RestoreDefaultsB");
    buttons->insertWidget(0, RestoreDefaultsB);
    connect(RestoreDefaultsB, &QPushButton::clicked, this, Guarded("TqvxOptionsEditor::RestoreDefaultsB", [this] {
        // The OK path then writes what the dialog still shows over the restored values: a box
        // that is no number keeps the dialog open before anything is restored.
        if (!CheckValues())
            return;
        FDesigner->RestoreState(true, false);
        accept();
    }));

    auto *main = new QVBoxLayout(this);
    main->addWidget(grid);
    main->addWidget(fonts);
    main->addWidget(colours);
    main->addWidget(other);
    main->addLayout(buttons);
}

void TqvxOptionsEditor::Load()
{
    TqvxDesignerWorkspace *surface = FDesigner->Workspace();
    // A dialog page or a character page has a grid of its own: the page unit stays as it is.
    const bool pageUnits = surface->GridType() != gtDialog && surface->GridType() != gtChar;
    // The enabled state also serves as a flag: ReadValues and Save ask CMRB->isEnabled() whether
    // the page unit and its three grid sizes may change.
    for (QWidget *w : std::initializer_list<QWidget *>{CMRB, InchesRB, PixelsRB, CME, InchesE, PixelsE})
        w->setEnabled(pageUnits);
    // Centimetres are the fallback for a unit other than inches or pixels, and Save reads the
    // buttons back with the same fallback.
    switch (FDesigner->Units()) {
    case duInches: InchesRB->setChecked(true); break;
    case duPixels: PixelsRB->setChecked(true); break;
    default: CMRB->setChecked(true); break;
    }
    CME->setText(FloatToStr(FDesigner->GridSize1));
    InchesE->setText(FloatToStr(FDesigner->GridSize2));
    PixelsE->setText(FloatToStr(FDesigner->GridSize3));
    DialogFormE->setText(FloatToStr(FDesigner->GridSize4));
    ShowGridCB->setChecked(surface->ShowGrid());
    AlignGridCB->setChecked(surface->GridAlign);
    EditAfterInsCB->setChecked(FDesigner->EditAfterInsert);
    BandsCaptionsCB->setChecked(surface->ShowBandCaptions());
    FreeBandsCB->setChecked(surface->FreeBandsPlacement);
    GapE->setText(QString::number(surface->GapBetweenBands));
    LCDCB->setChecked(surface->GridLCD);
    StartupCB->setChecked(FDesigner->ShowStartup);
    DropFieldsCB->setChecked(FDesigner->DropFields);
    // Copies, so that picking a colour changes just the dialog until Save. The swatches must be
    // told to repaint, since they cannot notice that the variables changed.
    FWColor = FDesigner->WorkspaceColor();
    FTColor = FDesigner->ToolsColor();
    WorkspacePB->update();
    ToolPB->update();
    const QFont codeFont = FDesigner->CodeWindow()->font();
    CodeWindowFontCB->setCurrentText(codeFont.family());
    // A font set by pixels has no point size of its own; the one it shows in counts then.
    CodeWindowSizeCB->setCurrentText(QString::number(QFontInfo(codeFont).pointSize()));
    MemoEditorFontCB->setCurrentText(FDesigner->MemoFontName);
    MemoEditorSizeCB->setCurrentText(QString::number(FDesigner->MemoFontSize));
    ObjectFontCB->setChecked(FDesigner->UseObjectFont);
}

// Parses every numeric box or raises at the first one that is no number. Failed is set before each
// parse, so after an exception it names the box at fault: with "4x" in GapE it points to GapE. It
// is null after success. The order of the calls decides which of several bad boxes is reported.
TqvxOptionsEditor::TValues TqvxOptionsEditor::ReadValues(QWidget *&Failed) const
{
    TValues values;
    // Grid sizes as numbers are typed anywhere: "." and "," both stand for the decimal point.
    const auto number = [&Failed](QLineEdit *Box) {
        Failed = Box;
        return ParseFloatText(Box->text());
    };
    const auto integer = [&Failed](QWidget *Box, const QString &Text) {
        Failed = Box;
        return StrToInt(Text);
    };
    values.Grid4 = number(DialogFormE);
    const bool pageUnits = CMRB->isEnabled();
    // Disabled boxes are not parsed, as the user could not correct them. The designer's present
    // sizes stand in, so the result is complete on a dialog or character page too.
    values.Grid1 = pageUnits ? number(CME) : FDesigner->GridSize1;
    values.Grid2 = pageUnits ? number(InchesE) : FDesigner->GridSize2;
    values.Grid3 = pageUnits ? number(PixelsE) : FDesigner->GridSize3;
    values.Gap = integer(GapE, GapE->text());
    values.CodeSize = integer(CodeWindowSizeCB, CodeWindowSizeCB->currentText());
    values.MemoSize = integer(MemoEditorSizeCB, MemoEditorSizeCB->currentText());
    Failed = nullptr;
    return values;
}

// A trial run of ReadValues whose values are thrown away. On failure the user gets the message
// with the focus already on the box at fault.
bool TqvxOptionsEditor::CheckValues()
{
    QWidget *failed = nullptr;
    try {
        (void)ReadValues(failed);
        return true;
    } catch (const Exception &E) {
        if (failed) {
            failed->setFocus();
            // A line edit has its text selected, so typing replaces it. The size boxes are combo
            // boxes, for which the cast gives null, and they only get the focus.
            if (auto *edit = qobject_cast<QLineEdit *>(failed))
                edit->selectAll();
        }
        UIService().MessageDlg(E.Message(), mtError, MsgDlgButton(mbOK));
        return false;
    }
}

// Both accept and reject of a QDialog end here, so one check covers the OK button and the restore
// button's accept. Returning without calling the base keeps the dialog open. A cancel skips the
// check and closes even with bad text in a box.
void TqvxOptionsEditor::done(int Result)
{
    if (Result == QDialog::Accepted && !CheckValues())
        return;
    TqvxEditDialog::done(Result);
}

void TqvxOptionsEditor::Save()
{
    TqvxDesignerWorkspace *surface = FDesigner->Workspace();
    // Every box is read before anything is applied: a bad one raises here and leaves the
    // designer as it was, never half of the new settings.
    QWidget *failed = nullptr;
    const TValues values = ReadValues(failed);
    const bool pageUnits = CMRB->isEnabled();
    // Outside the test below because DialogFormE stays enabled on every kind of page.
    FDesigner->GridSize4 = values.Grid4;
    if (pageUnits) {
        FDesigner->GridSize1 = values.Grid1;
        FDesigner->GridSize2 = values.Grid2;
        FDesigner->GridSize3 = values.Grid3;
        // Through the setter, which also turns the new grid sizes into the surface's steps.
        FDesigner->SetUnits(InchesRB->isChecked() ? duInches : PixelsRB->isChecked() ? duPixels : duCM);
    }
    // Through the window, whose grid buttons show the switches.
    FDesigner->SetShowGrid(ShowGridCB->isChecked());
    FDesigner->SetGridAlign(AlignGridCB->isChecked());
    FDesigner->EditAfterInsert = EditAfterInsCB->isChecked();
    surface->SetShowBandCaptions(BandsCaptionsCB->isChecked());
    surface->FreeBandsPlacement = FreeBandsCB->isChecked();
    surface->GapBetweenBands = values.Gap;
    surface->GridLCD = LCDCB->isChecked();
    FDesigner->ShowStartup = StartupCB->isChecked();
    FDesigner->DropFields = DropFieldsCB->isChecked();
    // Through the setters, so that the surface and the tool windows repaint at once.
    FDesigner->SetWorkspaceColor(FWColor);
    FDesigner->SetToolsColor(FTColor);
    // Starts from the window's present font, so bold, italic and the like survive; just the family
    // and the size are replaced.
    QFont codeFont = FDesigner->CodeWindow()->font();
    codeFont.setFamily(CodeWindowFontCB->currentText());
    // QFont takes only point sizes above 0, so for 0 or less the font keeps the size it had.
    if (values.CodeSize > 0)
        codeFont.setPointSize(values.CodeSize);
    FDesigner->CodeWindow()->setFont(codeFont);
    FDesigner->MemoFontName = MemoEditorFontCB->currentText();
    FDesigner->MemoFontSize = values.MemoSize;
    FDesigner->UseObjectFont = ObjectFontCB->isChecked();
}

// Goes through the designer's own option list and writes the entries whose key is named here, so
// rows such as window places are left to the designer. Execute calls it after Save, when the
// designer already holds the new values. It needs a report, whose settings store it writes to.
void TqvxOptionsEditor::StoreSettings() const
{
    // The rows of the designer's stored options that the dialog edits, written as the window
    // writes them when it closes.
    static const char *const keys[] = {"ShowGrid", "GridAlign", "Grid1", "Grid2", "Grid3", "Grid4", "Units",
                                       "ScriptFontName", "ScriptFontSize", "MemoFontName", "MemoFontSize",
                                       "UseObjectFont", "WorkspaceColor", "ToolsColor", "GridLCD", "EditAfterInsert",
                                       "FreeBands", "BandsGap", "ShowBandCaptions", "DropFields", "ShowStartup"};
    std::unique_ptr<TCustomIniFile> ini = FDesigner->Report()->GetIniFile();
    // The outer loop sets the order of writing, and a key that the designer does not list is
    // passed over. The keys are distinct, so an option is written at most once.
    for (const TqvxLayoutOption &option : FDesigner->LayoutOptions())
        for (const char *key : keys)
            if (option.Key == QLatin1String(key))
                WriteLayoutOption(*ini, DesignerSection(), option);
    // A settings store may buffer its writes; this puts them out before the object is destroyed.
    ini->UpdateFile();
}

void TqvxOptionsEditor::PickColor(TColor &Held, QWidget *Swatch)
{
    // Offers the button colour of the dialog's palette in the first custom slot, next to the basic
    // colours.
    QColorDialog::setCustomColor(0, palette().color(QPalette::Button));
    // The colour dialog works on a copy that starts at the held colour, so cancelling it leaves
    // Held and the swatch alone.
    TColor color = Held;
    if (!UIService().ExecuteColorDialog(color))
        return;
    Held = color;
    Swatch->update();
}

// Load comes first because the constructor leaves the boxes without settings, and it reads them
// anew on each run. After Cancel neither Save nor StoreSettings runs, and the held colours are
// simply overwritten by the next Load.
bool TqvxOptionsEditor::Execute()
{
    Load();
    if (UIService().ExecuteForm(*this) != QDialog::Accepted)
        return false;
    Save();
    StoreSettings();
    return true;
}
