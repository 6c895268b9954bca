#pragma once
// The component editors shared by the report objects: TqvxViewEditor, registered for every view
// (shift mode, visibility and printability in the context menu), and TqvxCustomMemoEditor, the
// base of the text-object editors (display format, hyperlink, clearing, and the text flags).
// Both act on every fitting object of the designer's selection and leave objects alone whose
// Restrictions hold rfDontModify.
#include "inspector/qvxDsgnIntf_compeditor.h"

#include <functional>
#include <vector>

class TqvxComponent;
class TqvxCustomDesigner;

// A modal editor dialog on one object: True when it was confirmed and changed the object. The
// units of the hyperlink and display-format dialogs set these at start-up; unset, the item that
// needs the dialog changes nothing.
using TqvxObjectEditorDialog = std::function<bool(TqvxComponent *Object, TqvxCustomDesigner *Designer)>;
TqvxObjectEditorDialog &HyperlinkEditorDialog();
TqvxObjectEditorDialog &FormatEditorDialog();

class TqvxViewEditor : public TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxViewEditor";
    using TqvxComponentEditor::TqvxComponentEditor;

    // "mvShift" (51), "mvShiftOver" (52), "mvVisible" (53), "mvPrintable" (54).
    void GetMenuItems() override;
    // Tags 50 (hyperlink) to 54.
    bool Execute(int Tag, bool Checked) override;

protected:
    // The objects an action applies to: the designer's selection (the editor's own object
    // without a designer), in selection order, less those that must not be modified.
    std::vector<TqvxComponent *> ModifiableSelection() const;
};

class TqvxCustomMemoEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxCustomMemoEditor";
    using TqvxViewEditor::TqvxViewEditor;

    // "mvFormat" (1), "mvHyperlink" (50), "mvClear" (2), separator, the text flags (3 to 8;
    // "mvHTML" not for dot-matrix text), separator, "mvStretch" (40), "mvStretchToMax" (41),
    // then the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Start-up of the unit: the view editor for every TqvxView.
void qvxCustomEditorsStartup();
void qvxCustomEditorsShutdown();
