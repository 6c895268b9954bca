#pragma once
// The chart object's component editor: the chart editor on double-click, and the 3D view and
// the axes switched for the whole selection from the context menu.
#include "editors/qvxCustomEditors.h"

class TqvxChartEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxChartEditor";
    using TqvxViewEditor::TqvxViewEditor;

    bool HasEditor() const override { return true; }
    // The chart editor on a copy of the object; the copy goes back on OK, which is the result.
    bool Edit() override;
    // "mvHyperlink" (50), a separator, "ch3D" (1), "chAxis" (2), then the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Start-up of the unit: the editor for the chart object, and the chart properties the object
// inspector leaves out.
void RegisterChartEditor();
void UnRegisterChartEditor();
