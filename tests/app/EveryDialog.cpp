/*
 * Opens the designer's dialogs one after another while a visiting UI service meets each form and
 * supplies its result. OneOfEachKind fills a report with uniquely named objects, OpenEveryDialogOf
 * works through one of them by name, and OpenEveryReportDialog takes the dialogs that belong to no
 * single object. SetStep names what is about to be opened and sets the form count back to zero, so
 * it has to come before the action whose forms are to be counted. Objects are looked up again
 * between dialogs, because a dialog may replace or free them.
 */
#include "EveryDialog.h"

#include "ClassRegistry.h"
#include "VyDesigner.h"
#include "chart/qvxChart.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "window/qvxDesgn.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <gtest/gtest.h>

namespace vytest {

TModalResult TFormVisitingUIService::ShowMessage(const TMessageRequest &Request)
{
    Message(Request);
    return mrCancel;
}

int TFormVisitingUIService::ExecuteForm(QDialog &Form)
{
    // Counted before the visit, so Visit already finds this form included in Forms().
    ++FForms;
    return Visit(Form);
}

TqvxPage *PageOf(TqvxComponent *Object)
{
    // The search starts at the object itself, so a page is its own answer; a null object, or one
    // under no page, gives null.
    for (TqvxComponent *c = Object; c; c = c->Parent())
        if (TqvxPage *page = c->AsPage())
            return page;
    return nullptr;
}

std::vector<TqvxComponent *> OneOfEachKind(TqvxReport *Report)
{
    // The report has to hold MasterData1 and Data already: both serve as parents below and are not
    // checked for null.
    auto *band = dynamic_cast<TqvxComponent *>(Report->FindObject(QStringLiteral("MasterData1")));
    auto *data = dynamic_cast<TqvxComponent *>(Report->FindObject(QStringLiteral("Data")));
    auto *dialog = NewComponent<TqvxDialogPage>(Report);
    dialog->SetName(QStringLiteral("DialogPage1"));
    auto *reportPage = PageOf(band);
    std::vector<TqvxComponent *> made{reportPage, dialog, data};
    for (int i = 0; i < ObjectRegistry().Count(); ++i) {
        const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i);
        // An entry without a class has nothing to create.
        if (!item->ClassRef)
            continue;
        // The categories are tried in order: a kind listed as both dialog and data goes on the
        // dialog page, and one that is neither goes on the band.
        TqvxComponent *parent = item->Category.Contains(ctDialog) ? dialog : item->Category.Contains(ctData) ? data : band;
        if (TqvxComponent *obj = TqvxComponent::DesignCreate(*item->ClassRef, parent, item->Flags)) {
            // The name must be unique because OpenEveryDialogOf finds the object again by name
            // alone.
            obj->CreateUniqueName();
            made.push_back(obj);
        }
    }
    for (const char *name : {"TqvxReportTitle", "TqvxReportSummary", "TqvxPageHeader", "TqvxPageFooter", "TqvxHeader",
                             "TqvxFooter", "TqvxDetailData", "TqvxSubdetailData", "TqvxGroupHeader", "TqvxGroupFooter",
                             "TqvxChild", "TqvxColumnHeader", "TqvxColumnFooter", "TqvxOverlay"})
        if (const TClassInfo *cls = GetClass(QString::fromLatin1(name)))
            if (TqvxComponent *obj = TqvxComponent::DesignCreate(*cls, reportPage, 0)) {
                obj->CreateUniqueName();
                made.push_back(obj);
            }
    // A chart with a series of each kind of values, so that its editor shows their value rows.
    for (TqvxComponent *obj : made)
        if (auto *chart = dynamic_cast<TqvxChartView *>(obj))
            for (TqvxChartSeries kind : {csBar, csPie, csGantt, csArrow, csBubble})
                chart->AddSeries(kind);
    return made;
}

void OpenEveryDialogOf(TqvxDesignerForm *Designer, const QString &Name, TFormVisitingUIService &Visiting)
{
    // Found again after each dialog: a dialog may replace the object or free it.
    auto object = [&Name] { return VyReport()->FindObject(Name); };
    TqvxComponent *Object = object();
    if (!Object)
        return;
    const QString name = Object->ClassName();
    Designer->SetPage(PageOf(Object));
    // The selection is replaced by this one object and then announced, so that EditFirstSelected
    // and the inspector rows work on it.
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(Object);
    Designer->HandleSelectionChanged(Designer);
    Visiting.SetStep(name + QStringLiteral(" editor"));
    const auto editor = ComponentEditorRegistry().GetComponentEditor(Object, Designer, nullptr);
    // Worked out before the editor is opened, since the object may be gone afterwards; the check
    // below relies on this value and the saved class name.
    const bool hasEditor = editor && editor->HasEditor() && !Object->Restrictions().Contains(rfDontEdit);
    Designer->EditFirstSelected();
    // A dialog control edits in place and a subreport opens its page; the others' editors are
    // forms.
    if (hasEditor && !PageOf(Object)->IsDialogPage() && name != QLatin1String("TqvxSubreport"))
        EXPECT_GT(Visiting.Forms(), 0) << name.toStdString() << " showed no editor";

    QMenu menu;
    if (!(Object = object()))
        return;
    if (auto items = ComponentEditorRegistry().GetComponentEditor(Object, Designer, &menu)) {
        items->GetMenuItems();
        Visiting.SetStep(name + QStringLiteral(" menu"));
        Visiting.VisitMenu(menu);
        for (QAction *item : menu.actions()) {
            // The item's data holds the number Execute expects; separators, negative numbers and
            // disabled items are not run.
            const int tag = item->data().toInt();
            if (item->isSeparator() || tag < 0 || !item->isEnabled())
                continue;
            Visiting.SetStep(name + QStringLiteral(" menu ") + item->text());
            if (!(Object = object()))
                return;
            // A new editor is made for each item, as the one that filled the menu may belong to an
            // object that an earlier item replaced. The second argument is the check state a click
            // would give: an unchecked item is run with true.
            if (auto run = ComponentEditorRegistry().GetComponentEditor(Object, Designer, nullptr))
                run->Execute(tag, !item->isChecked());
        }
    }

    if (!(Object = object()))
        return;
    TqvxPropertyList rows(Designer);
    rows.SetComponent(Object);
    for (int i = 0; i < rows.Count(); ++i) {
        // A row may come without an editor, so the pointer is tested before its name is read.
        TqvxPropertyEditor *row = rows.GetPropertyItem(i)->Editor.get();
        if (!row || row->GetName().startsWith(QLatin1String("On")) || !row->GetAttributes().Contains(paDialog))
            continue;
        Visiting.SetStep(name + QStringLiteral(".") + row->GetName());
        row->Edit();
    }
}

void OpenEveryReportDialog(TqvxDesignerForm *Designer, const QString &DialogPage, const QString &ReportObject,
                           TFormVisitingUIService &Visiting)
{
    Visiting.SetStep(QStringLiteral("tab order"));
    Designer->SetPage(PageOf(VyReport()->FindObject(DialogPage)));
    Designer->TabOrderExecute();
    Visiting.SetStep(QStringLiteral("report"));
    TqvxPropertyList rows(Designer);
    rows.SetComponent(VyReport());
    for (int i = 0; i < rows.Count(); ++i)
        if (TqvxPropertyEditor *row = rows.GetPropertyItem(i)->Editor.get())
            if (!row->GetName().startsWith(QLatin1String("On")) && row->GetAttributes().Contains(paDialog))
                row->Edit();
    // Last, the commands that may make a new report.
    for (const char *command : {"ReportDataCmd", "VariablesCmd", "ReportStylesCmd", "ReportOptionsCmd", "OptionsCmd",
                                "FindCmd", "ReplaceCmd", "AboutCmd", "NewItemCmd"}) {
        // The page is set anew for each command, because the one before may have changed the page
        // or the report itself.
        Designer->SetPage(PageOf(VyReport()->FindObject(ReportObject)));
        Visiting.SetStep(QLatin1String(command));
        Designer->Action(QLatin1String(command))->trigger();
        // SetStep cleared the count for this command, so a form of an earlier command cannot
        // satisfy the check.
        EXPECT_GT(Visiting.Forms(), 0) << command;
    }
    Visiting.SetStep(QStringLiteral("page settings"));
    Designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
    Visiting.SetStep(QStringLiteral("expression"));
    Designer->InsertExpression(QString());
    EXPECT_GT(Visiting.Forms(), 0);
    for (int i = 0; i < WizardRegistry().Count(); ++i) {
        const TqvxWizardItem *item = WizardRegistry().GetWizardItem(i);
        Visiting.SetStep(item->ClassRef->ClassName);
        // The wizard is made for this one run.
        item->ClassRef->Create(Designer)->Execute();
    }
}

} // namespace vytest
