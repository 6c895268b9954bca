#pragma once
// The component editors of the built-in report objects: what a double-click opens and which
// items the object's context menu carries. Band menus depend on the band's kind, taken from the
// band-class table. The editor dialogs themselves live in their own units, which set the hooks
// below at start-up; while a hook is unset the editor has nothing to open and changes nothing.
#include "editors/qvxCustomEditors.h"
#include "inspector/qvxDesgnEditors_props.h"

#include <QString>

#include <functional>

class TqvxBand;
class TqvxComponent;
class TqvxCustomDesigner;

// The text and picture dialogs that the object inspector opens too (MemoEditorDialog,
// PictureEditorDialog) are declared with the inspector's property editors.
TqvxObjectEditorDialog &PageSetupEditorDialog();
TqvxObjectEditorDialog &DataBandEditorDialog();
TqvxObjectEditorDialog &GroupEditorDialog();
TqvxTextEditorDialog &SysMemoEditorDialog();

// The position of the band's class in the band-class table, the last class it belongs to
// counting; -1 for no band.
int BandKind(const TqvxBand *Band);

class TqvxPageEditor : public TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxPageEditor";
    using TqvxComponentEditor::TqvxComponentEditor;
    bool HasEditor() const override { return true; }
    // The page setup of a report page; a subreport's page has none of its own.
    bool Edit() override;
};

class TqvxMemoEditor : public TqvxCustomMemoEditor
{
public:
    static constexpr const char *EditorName = "TqvxMemoEditor";
    using TqvxCustomMemoEditor::TqvxCustomMemoEditor;
    bool HasEditor() const override { return true; }
    // The text dialog; OK replaces the text and unbinds the data field.
    bool Edit() override;
};

class TqvxSysMemoEditor : public TqvxCustomMemoEditor
{
public:
    static constexpr const char *EditorName = "TqvxSysMemoEditor";
    using TqvxCustomMemoEditor::TqvxCustomMemoEditor;
    bool HasEditor() const override { return true; }
    bool Edit() override;
};

class TqvxLineEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxLineEditor";
    using TqvxViewEditor::TqvxViewEditor;
    // "lvDiagonal" (0, not for character-printer lines), "mvStretch" (1), the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

class TqvxPictureEditor : public TqvxViewEditor
{
public:
    static constexpr const char *EditorName = "TqvxPictureEditor";
    using TqvxViewEditor::TqvxViewEditor;
    bool HasEditor() const override { return true; }
    // The picture dialog; OK copies the picture back and hands it to the designer's cache.
    bool Edit() override;
    // "pvAutoSize" (0), "mvStretch" (1), "pvCenter" (2), "pvAspect" (3), the view items.
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

class TqvxBandEditor : public TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxBandEditor";
    using TqvxComponentEditor::TqvxComponentEditor;
    // Tags 10 to 14, by band kind; none with more than one object selected.
    void GetMenuItems() override;
    // Acts on the first selected object; True for any tag unless it must not be modified.
    bool Execute(int Tag, bool Checked) override;

protected:
    // The first selected object (the editor's own without a designer).
    TqvxComponent *FirstSelected() const;
    // At most one object selected: the band menus offer their items.
    bool SingleSelection() const;
    // The first selected band when it may be modified, else nil.
    TqvxBand *ModifiableBand() const;
};

class TqvxDataBandEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxDataBandEditor";
    using TqvxBandEditor::TqvxBandEditor;
    bool HasEditor() const override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

class TqvxHeaderEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxHeaderEditor";
    using TqvxBandEditor::TqvxBandEditor;
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

class TqvxPageHeaderEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxPageHeaderEditor";
    using TqvxBandEditor::TqvxBandEditor;
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Not a band editor: a page footer's menu has its two items only.
class TqvxPageFooterEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxPageFooterEditor";
    using TqvxBandEditor::TqvxBandEditor;
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

class TqvxGroupHeaderEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxGroupHeaderEditor";
    using TqvxBandEditor::TqvxBandEditor;
    bool HasEditor() const override { return true; }
    bool Edit() override;
    void GetMenuItems() override;
    // "bvResetPageNo" checked also starts a new page: numbering restarts on a fresh sheet.
    bool Execute(int Tag, bool Checked) override;
};

class TqvxColumnHeaderEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxColumnHeaderEditor";
    using TqvxBandEditor::TqvxBandEditor;
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Column footers and overlays: no items.
class TqvxColumnFooterEditor : public TqvxBandEditor
{
public:
    static constexpr const char *EditorName = "TqvxColumnFooterEditor";
    using TqvxBandEditor::TqvxBandEditor;
    void GetMenuItems() override {}
    bool Execute(int, bool) override { return false; }
};

class TqvxOverlayEditor : public TqvxColumnFooterEditor
{
public:
    static constexpr const char *EditorName = "TqvxOverlayEditor";
    using TqvxColumnFooterEditor::TqvxColumnFooterEditor;
};

class TqvxDialogControlEditor : public TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxDialogControlEditor";
    using TqvxComponentEditor::TqvxComponentEditor;
    bool HasEditor() const override { return true; }
    // Opens the script at the control's click handler, made "<Name>OnClick" when it has none;
    // True when the handler was named (a change of the template).
    bool Edit() override;
};

class TqvxSubreportEditor : public TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxSubreportEditor";
    using TqvxComponentEditor::TqvxComponentEditor;
    bool HasEditor() const override { return true; }
    // Shows the subreport's page; changes nothing.
    bool Edit() override;
    // "srParent" (0).
    void GetMenuItems() override;
    bool Execute(int Tag, bool Checked) override;
};

// Start-up of the unit: the component editors of the built-in objects.
void qvxCompEditorsStartup();
void qvxCompEditorsShutdown();
