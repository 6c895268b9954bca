#pragma once
// TqvxDesignerServices: the designer window as its editor dialogs and trees see it. They open
// on the window, insert through its surface, keep pictures in its cache and edit its options;
// through this class they do so without knowing the window's class, which implements it
// (TqvxDesignerForm). The options live here because the options dialog edits them as fields.
#include "Graphics.h"
#include "PlatformTypes.h"
#include "base/qvxDesgnUnits.h"
#include "base/qvxDesgn_layout.h"
#include "base/qvxDesgn_settings.h"
#include "qvxClass_services.h"
#include "qvxUtils.h"

#include <QString>

#include <vector>

class QWidget;
class TDesignerWorkspace;
class TqvxPictureCache;
class TqvxSyntaxMemo;
class TStrings;

class TqvxDesignerServices : public TqvxCustomDesigner
{
public:
    using TqvxCustomDesigner::TqvxCustomDesigner;

    // The window the dialogs opened for the designer belong to.
    virtual QWidget *DesignerWindow() = 0;
    bool CheckOp(TqvxDesignerRestriction Op) const { return ::CheckOp(Op); }

    // --- the surface and what is inserted on it ---
    virtual TDesignerWorkspace *Workspace() const = 0;
    // The size of a new object without one of its own (X width, Y height) in the current unit.
    virtual TqvxPoint GetDefaultObjectSize() const = 0;
    virtual TSampleFormat *SampleFormat() const = 0;
    // The undo snapshots keep pictures by their index here; nil while there is none.
    virtual TqvxPictureCache *PictureCache() const = 0;
    virtual TqvxSyntaxMemo *CodeWindow() const = 0;

    // --- the templates a report may inherit from ---
    virtual void GetTemplateList(TStrings *List) const = 0;
    QString TemplatePath;

    // --- options ---
    virtual TqvxDesignerUnits Units() const = 0;
    // Also turns the grid sizes into the surface's steps.
    virtual void SetUnits(TqvxDesignerUnits Value) = 0;
    virtual void SetShowGrid(bool Value) = 0;
    virtual void SetGridAlign(bool Value) = 0;
    virtual TColor WorkspaceColor() const = 0;
    virtual void SetWorkspaceColor(TColor Value) = 0;
    virtual TColor ToolsColor() const = 0;
    virtual void SetToolsColor(TColor Value) = 0;
    // Reads the options and the placements again from the settings store (or the built-in
    // defaults); RestoreMainForm: the window's own placement alone.
    virtual void RestoreState(bool RestoreDefault, bool RestoreMainForm) = 0;
    // The stored options of the designer's section, in the order they are written.
    virtual const std::vector<TqvxLayoutOption> &LayoutOptions() const = 0;

    // A grid step in centimetres, inches, pixels and pixels of dialog pages. Assigning a value
    // not greater than 0 (or not a number) keeps the step there was: a step of 0 would leave
    // the surface nothing to snap to and the move-by-grid keys nothing to move by.
    class TGridStep
    {
    public:
        explicit constexpr TGridStep(Extended Value) : FValue(Value) {}
        TGridStep &operator=(Extended Value)
        {
            if (Value > 0)
                FValue = Value;
            return *this;
        }
        operator Extended() const { return FValue; }

    private:
        Extended FValue;
    };
    TGridStep GridSize1{0.1L};
    TGridStep GridSize2{0.1L};
    TGridStep GridSize3{4.0L};
    TGridStep GridSize4{4.0L};
    // Opens the editor of a newly inserted object or band.
    bool EditAfterInsert = false;
    bool ShowStartup = false;
    // Text objects of data bands offer their data set's fields.
    bool DropFields = true;
};
