#pragma once
// TqvxOptionsEditor, the designer options dialog: the designer's own settings (units and grid,
// the fonts of the code window and the text editor, band display and insertion), not the
// report's. OK applies them to the designer window and its surface at once and keeps them in the
// designer's settings store.
#include "editors/qvxEditDialog.h"

#include "ColorIdents.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TqvxDesignerServices;

class TqvxOptionsEditor : public TqvxEditDialog
{
public:
    explicit TqvxOptionsEditor(TqvxDesignerServices *ADesigner);

    // Shows the designer's settings.
    void Load();
    // Writes the controls back (the OK path). A grid size that is no number, or a gap or font
    // size that is no integer, raises the conversion error before any setting changes.
    void Save();
    // OK with a box that is no number keeps the dialog open on that box and says why: nothing
    // is written, and nothing the author typed elsewhere is lost.
    void done(int Result) override;
    // The settings as the designer's layout store keeps them (section "Form5.TqvxDesignerForm").
    void StoreSettings() const;
    // Load, run modally, Save on OK; True on OK.
    bool Execute();

    QRadioButton *CMRB = nullptr;
    QRadioButton *InchesRB = nullptr;
    QRadioButton *PixelsRB = nullptr;
    QLineEdit *CME = nullptr;
    QLineEdit *InchesE = nullptr;
    QLineEdit *PixelsE = nullptr;
    QLineEdit *DialogFormE = nullptr;
    QCheckBox *ShowGridCB = nullptr;
    QCheckBox *AlignGridCB = nullptr;
    QComboBox *CodeWindowFontCB = nullptr;
    QComboBox *CodeWindowSizeCB = nullptr;
    QComboBox *MemoEditorFontCB = nullptr;
    QComboBox *MemoEditorSizeCB = nullptr;
    QCheckBox *ObjectFontCB = nullptr;
    QCheckBox *LCDCB = nullptr;
    // The colour group: a swatch and a button each for the surface and the tool windows.
    QWidget *WorkspacePB = nullptr;
    QWidget *ToolPB = nullptr;
    QPushButton *WorkspaceB = nullptr;
    QPushButton *ToolB = nullptr;
    // The colours while the dialog is open; OK applies them.
    TColor FWColor = 0;
    TColor FTColor = 0;
    // The colour dialog from the held colour; a confirmed choice replaces it. Its first custom
    // colour ("ColorA") is the button face, the colour the tool windows start with.
    void PickColor(TColor &Held, QWidget *Swatch);
    QCheckBox *DropFieldsCB = nullptr;
    QCheckBox *EditAfterInsCB = nullptr;
    QCheckBox *FreeBandsCB = nullptr;
    QLineEdit *GapE = nullptr;
    QCheckBox *BandsCaptionsCB = nullptr;
    QCheckBox *StartupCB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;
    // The designer's default options and layout, then OK with what the dialog shows.
    QPushButton *RestoreDefaultsB = nullptr;

private:
    // The number boxes as read; the grid sizes of the page units are the designer's own while
    // those boxes are disabled.
    struct TValues
    {
        Extended Grid1 = 0, Grid2 = 0, Grid3 = 0, Grid4 = 0;
        int Gap = 0, CodeSize = 0, MemoSize = 0;
    };
    // Reads every number box; raises the conversion error of the first that is none, with
    // Failed set to that box.
    TValues ReadValues(QWidget *&Failed) const;
    // Whether every number box reads; otherwise the box is focused and the error shown.
    bool CheckValues();

    TqvxDesignerServices *FDesigner;
};
