#pragma once
// The rich-text object's component editor: the rich-text editor dialog on double-click, and the
// object's switches (expressions, stretching) for the whole selection in the context menu.
#include "editors/qvxCustomEditors.h"

class TqvxRichEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxRichEditor";
    using TqvxViewEditor::TqvxViewEditor;

    bool HasEditor() const override { return true; }
    // TqvxRichEditorForm on the editor's object; True when it was confirmed.
    bool Edit() override;
    // "mvHyperlink" (50), a separator, "mvExpr" (1), "mvStretch" (2), "mvStretchToMax" (3), then
    // the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Start-up of the unit: the editor for the rich-text object.
void RegisterRichEditor();
void UnRegisterRichEditor();
