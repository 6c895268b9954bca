/*
 * Connects the chart object to the designer: a dialog that edits a copy of it, two context menu
 * switches, and the start-up registration. The dialog works on one object and writes back on OK,
 * whereas the switches act directly on each chart object in the modifiable selection. The menu
 * tags 1 and 2 tie the building of the menu to its execution and must agree in both.
 */
#include "qvxChartEditor.h"

#include "UIService.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxChart.h"
#include "qvxChartComponent.h"
#include "qvxChartEditorForm.h"
#include "qvxChartSeries.h"
#include "qvxChartTexts.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"

#include <QApplication>

bool TqvxChartEditor::Edit()
{
    auto *view = dynamic_cast<TqvxChartView *>(Component());
    if (!view)
        return false;
    // An object that belongs to no report falls back on the designer's, so that data sets and
    // bands can still be found by name.
    TqvxReport *report = view->Report();
    if (!report && Designer())
        report = Designer()->Report();
    TqvxChartEditorForm form(report, Designer(), QApplication::activeWindow());
    // The copy has to be filled before the form is shown, because the form builds its tree and
    // lists from it on showing.
    form.Chart()->Assign(view);
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    view->Assign(form.Chart());
    return true;
}

void TqvxChartEditor::GetMenuItems()
{
    AddMenuItem(GlobalResources().Get(QStringLiteral("mvHyperlink")), 50, false);
    AddMenuItem(QStringLiteral("-"), -1, false);
    // The check marks show the state of the edited object alone, though choosing an item sets the
    // whole selection.
    if (auto *view = dynamic_cast<TqvxChartView *>(Component())) {
        AddMenuItem(GlobalResources().Get(QStringLiteral("ch3D")), 1, view->Chart()->View3D);
        AddMenuItem(GlobalResources().Get(QStringLiteral("chAxis")), 2, view->Chart()->AxisVisible);
    }
    TqvxViewEditor::GetMenuItems();
}

bool TqvxChartEditor::Execute(int Tag, bool Checked)
{
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // Only the two chart items change charts here.
    if (Tag != 1 && Tag != 2)
        return result;
    // Every chart object gets the same new state instead of being toggled by itself, so a mixed
    // selection ends up uniform. The result turns true as soon as one chart was changed.
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *view = dynamic_cast<TqvxChartView *>(c);
        if (!view)
            continue;
        if (Tag == 1)
            view->Chart()->View3D = Checked;
        else
            view->Chart()->AxisVisible = Checked;
        result = true;
    }
    return result;
}

void RegisterChartEditor()
{
    // The editor is tied to the view's class, while the hidden names apply to three classes: the
    // chart, its series and the view.
    ComponentEditorRegistry().Register(&TqvxChartView::StaticClassInfo(), ComponentEditorClassOf<TqvxChartEditor>());
    HideProperties(&TChart::StaticClassInfo(),
                   QStringLiteral("Align;AllowPanning;AllowZoom;Anchors;AnimatedZoom;AnimatedZoomSteps;AutoSize;BackImage;"
                                  "BackImageInside;BackImageMode;BevelInner;BevelOuter;BevelWidth;BorderStyle;BorderWidth;"
                                  "ClipPoints;Color;Constraints;Cursor;DragCursor;DragKind;DragMode;DockSite;Enabled;Foot;"
                                  "Frame;Height;HelpContext;HelpType;HelpKeyword;Hint;Left;Locked;MarginBottom;MarginLeft;"
                                  "MarginRight;MarginTop;MaxPointsPerPage;Name;Page;ParentColor;ParentShowHint;PopupMenu;"
                                  "PrintProportional;ScaleLastPage;ScrollMouseButton;SeriesList;ShowHint;TabOrder;TabStop;"
                                  "Tag;Top;UseDockManager;Visible;Width"));
    HideProperties(&TChartSeries::StaticClassInfo(),
                   QStringLiteral("ColorSource;Cursor;DataSource;Name;ParentChart;Tag;XLabelsSource"));
    HideProperties(&TqvxChartView::StaticClassInfo(), QStringLiteral("SeriesData;BrushStyle"));
    RegisterChartTexts();
}

void UnRegisterChartEditor()
{
    // Goes in the reverse order of the registration, texts first.
    UnRegisterChartTexts();
    ComponentEditorRegistry().UnRegister(ComponentEditorClassOf<TqvxChartEditor>());
}
