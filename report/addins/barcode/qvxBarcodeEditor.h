#pragma once
// The linear barcode's component editor: the dialog on double-click, and the check digit and
// the human-readable text switched for the whole selection from the context menu.
#include "editors/qvxCustomEditors.h"

class TqvxBarcodeEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxBarcodeEditor";
    using TqvxViewEditor::TqvxViewEditor;

    bool HasEditor() const override { return true; }
    // TqvxBarcodeEditorForm on the editor's object; True when it was confirmed.
    bool Edit() override;
    // "bcCalcChecksum" (1), "bcShowText" (2), then the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Start-up of the unit: the editor for the linear barcode object.
void RegisterBarcodeEditor();
void UnRegisterBarcodeEditor();
