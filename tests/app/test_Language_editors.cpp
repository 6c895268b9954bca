// The Chinese interface of every dialog the designer opens: the report commands' dialogs, the
// expression editor, the wizards, each object's and band's editor, its context menu and the
// dialogs of its inspector rows, and the pages' editors. None shows a text in Latin letters
// alone but the template's names and what is no language (sizes, codes, product names).
#include "LanguageWalk.h"

#include "ClassRegistry.h"
#include "UIService.h"
#include "chart/qvxChart.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxPrinter.h"
#include "qvxRes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vytest;

// Reads every form instead of letting a user answer it: the form is shown, each tab, each
// item of its trees and each row of its lists is chosen in turn (what a form shows follows the
// choice: a chart series' value rows), the texts the Wanted test picks are noted with the step
// that opened the form, and the form closes as cancelled. Questions are cancelled and their
// texts read too; file, font and colour dialogs are cancelled.
class TReadingUIService : public TUIService
{
public:
    explicit TReadingUIService(std::function<bool(const QString &)> Wanted) : FWanted(std::move(Wanted)) {}

    TModalResult ShowMessage(const TMessageRequest &Request) override
    {
        if (FWanted(Request.Text))
            Note(QStringLiteral("message: ") + Request.Text);
        return mrCancel;
    }
    bool ExecuteFileDialog(TFileDialogRequest &) override { return false; }
    bool ExecuteFontDialog(QFont &, TColor &) override { return false; }
    bool ExecuteColorDialog(TColor &) override { return false; }
    bool ExecutePrinterSetupDialog(QPrinter *) override { return false; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    bool OpenUrl(const QUrl &) override { return false; }
    bool ShowHelp(const QString &, const QString &) override { return false; }
    int ExecuteForm(QDialog &Form) override
    {
        ++FForms;
        Form.show();
        QCoreApplication::processEvents();
        Read(Form);
        for (QTabWidget *tabs : Form.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Read(Form);
            }
        for (QTreeWidget *tree : Form.findChildren<QTreeWidget *>())
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                tree->setCurrentItem(*it);
                Read(Form);
            }
        for (QListWidget *list : Form.findChildren<QListWidget *>())
            for (int i = 0; i < list->count() && i < 60; ++i) {
                list->setCurrentRow(i);
                Read(Form);
            }
        Form.hide();
        return QDialog::Rejected;
    }

    void SetStep(const QString &Step)
    {
        FStep = Step;
        FForms = 0;
    }
    int Forms() const { return FForms; }
    QStringList Found() const { return FFound; }
    void Read(QWidget &Form)
    {
        for (const QString &text : TextsOfWindow(&Form, FWanted))
            // The property of an embedded inspector's row is named as scripts name it.
            if (!text.startsWith(QLatin1String("PropL ")))
                Note(text);
    }

private:
    void Note(const QString &Text)
    {
        const QString line = FStep + QStringLiteral(" › ") + Text;
        if (!FFound.contains(line))
            FFound << line;
    }

    std::function<bool(const QString &)> FWanted;
    QString FStep;
    int FForms = 0;
    QStringList FFound;
};

// The reading service in place of the scripted one while it lives.
class TReadingScope
{
public:
    explicit TReadingScope(std::function<bool(const QString &)> Wanted)
    {
        auto service = std::make_unique<TReadingUIService>(std::move(Wanted));
        FService = service.get();
        FPrevious = SetUIService(std::move(service));
    }
    ~TReadingScope() { SetUIService(std::move(FPrevious)); }
    TReadingScope(const TReadingScope &) = delete;
    TReadingScope &operator=(const TReadingScope &) = delete;
    TReadingUIService *operator->() const { return FService; }

private:
    TReadingUIService *FService;
    std::unique_ptr<TUIService> FPrevious;
};

TqvxPage *PageOf(TqvxComponent *Object)
{
    for (TqvxComponent *c = Object; c; c = c->Parent())
        if (TqvxPage *page = c->AsPage())
            return page;
    return nullptr;
}

// An object of each registered kind: report objects on the master data band, dialog controls
// on a dialog page, data components on the data page, and the bands the band menu inserts.
std::vector<TqvxComponent *> OneOfEachKind(TqvxReport *Report)
{
    auto *band = dynamic_cast<TqvxComponent *>(Report->FindObject(QStringLiteral("MasterData1")));
    auto *data = dynamic_cast<TqvxComponent *>(Report->FindObject(QStringLiteral("Data")));
    auto *dialog = NewComponent<TqvxDialogPage>(Report);
    dialog->SetName(QStringLiteral("DialogPage1"));
    auto *reportPage = PageOf(band);
    std::vector<TqvxComponent *> made{reportPage, dialog, data};
    for (int i = 0; i < ObjectRegistry().Count(); ++i) {
        const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i);
        if (!item->ClassRef)
            continue;
        TqvxComponent *parent = item->Category.Contains(ctDialog) ? dialog : item->Category.Contains(ctData) ? data : band;
        if (TqvxComponent *obj = TqvxComponent::DesignCreate(*item->ClassRef, parent, item->Flags)) {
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

// Opens, through the designer's own ways, every dialog of an object: its editor, its context
// menu's items and the dialog rows of its inspector (but for the events, which go to the code).
void OpenEveryDialogOf(TqvxDesignerForm *Designer, const QString &Name, TReadingScope &Reading)
{
    // Found again after each dialog: a dialog may replace the object or free it.
    auto object = [&Name] { return VyReport()->FindObject(Name); };
    TqvxComponent *Object = object();
    if (!Object)
        return;
    const QString name = Object->ClassName();
    Designer->SetPage(PageOf(Object));
    Designer->SelectedObjects().clear();
    Designer->SelectedObjects().emplace_back(Object);
    Designer->HandleSelectionChanged(Designer);
    Reading->SetStep(name + QStringLiteral(" editor"));
    const auto editor = ComponentEditorRegistry().GetComponentEditor(Object, Designer, nullptr);
    const bool hasEditor = editor && editor->HasEditor() && !Object->Restrictions().Contains(rfDontEdit);
    Designer->EditFirstSelected();
    // A dialog control edits in place and a subreport opens its page; the others' editors are
    // forms.
    if (hasEditor && !PageOf(Object)->IsDialogPage() && name != QLatin1String("TqvxSubreport"))
        EXPECT_GT(Reading->Forms(), 0) << name.toStdString() << " showed no editor";

    QMenu menu;
    if (!(Object = object()))
        return;
    if (auto items = ComponentEditorRegistry().GetComponentEditor(Object, Designer, &menu)) {
        items->GetMenuItems();
        Reading->SetStep(name + QStringLiteral(" menu"));
        Reading->Read(menu);
        for (QAction *item : menu.actions()) {
            const int tag = item->data().toInt();
            if (item->isSeparator() || tag < 0 || !item->isEnabled())
                continue;
            Reading->SetStep(name + QStringLiteral(" menu ") + item->text());
            if (!(Object = object()))
                return;
            if (auto run = ComponentEditorRegistry().GetComponentEditor(Object, Designer, nullptr))
                run->Execute(tag, !item->isChecked());
        }
    }

    if (!(Object = object()))
        return;
    TqvxPropertyList rows(Designer);
    rows.SetComponent(Object);
    for (int i = 0; i < rows.Count(); ++i) {
        TqvxPropertyEditor *row = rows.GetPropertyItem(i)->Editor.get();
        if (!row || row->GetName().startsWith(QLatin1String("On")) || !row->GetAttributes().Contains(paDialog))
            continue;
        Reading->SetStep(name + QStringLiteral(".") + row->GetName());
        row->Edit();
    }
}

TEST(LanguageEditors, EveryDialogOfTheChineseDesignerSpeaksChinese)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    TLiveDesigner live;
    ASSERT_TRUE(live.Open());
    TqvxDesignerForm *designer = live.Designer();
    QStringList names;
    for (TqvxComponent *object : OneOfEachKind(VyReport()))
        names << object->Name();
    designer->ReloadReport();
    QSet<QString> allowed = LatinTextsOfTheTemplate(live);
    for (TqvxComponent *c : VyReport()->AllObjects())
        allowed << c->Name();
    // Texts that are no language: the symbologies' names, the aggregate functions and the
    // chart's own names as scripts know them, the colour selectors' names of the platform's
    // colours, the pack's name and the about box's addresses, and the address the hyperlink
    // editor gives as an example in its table's words.
    for (const char *text : {"Code128", "EAN128", "SUM", "MIN", "MAX", "AVG", "COUNT", "Chart", "None", "Black", "Maroon",
                             "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red", "Lime", "Yellow", "Blue",
                             "Fuchsia", "Aqua", "White", "Quorvi", "Version 5.4.6", "https://www.quorvi.example",
                             "sales@quorvi.example", "support@quorvi.example"})
        allowed << QLatin1String(text);
    allowed << GlobalResources().ResourceByNumber(6209);
    // The papers are named as the printer names them, like the fonts.
    if (const TqvxCustomPrinter *printer = GlobalPrinters().Printer())
        for (const QString &paper : printer->Papers().Names())
            allowed << paper;
    TReadingScope reading([&allowed](const QString &Text) { return LatinAndNotAllowed(Text, allowed); });

    for (const QString &name : names)
        if (!name.isEmpty())
            OpenEveryDialogOf(designer, name, reading);
    reading->SetStep(QStringLiteral("tab order"));
    designer->SetPage(PageOf(VyReport()->FindObject(QStringLiteral("DialogPage1"))));
    designer->TabOrderExecute();
    reading->SetStep(QStringLiteral("report"));
    TqvxPropertyList rows(designer);
    rows.SetComponent(VyReport());
    for (int i = 0; i < rows.Count(); ++i)
        if (TqvxPropertyEditor *row = rows.GetPropertyItem(i)->Editor.get())
            if (!row->GetName().startsWith(QLatin1String("On")) && row->GetAttributes().Contains(paDialog))
                row->Edit();
    // Last, the commands that may make a new report.
    for (const char *command : {"ReportDataCmd", "VariablesCmd", "ReportStylesCmd", "ReportOptionsCmd", "OptionsCmd",
                                "FindCmd", "ReplaceCmd", "AboutCmd", "NewItemCmd"}) {
        designer->SetPage(PageOf(VyReport()->FindObject(QStringLiteral("MasterData1"))));
        reading->SetStep(QLatin1String(command));
        designer->Action(QLatin1String(command))->trigger();
        EXPECT_GT(reading->Forms(), 0) << command;
    }
    reading->SetStep(QStringLiteral("page settings"));
    designer->Action(QStringLiteral("PageSettingsCmd"))->trigger();
    reading->SetStep(QStringLiteral("expression"));
    designer->InsertExpression(QString());
    EXPECT_GT(reading->Forms(), 0);
    for (int i = 0; i < WizardRegistry().Count(); ++i) {
        const TqvxWizardItem *item = WizardRegistry().GetWizardItem(i);
        reading->SetStep(item->ClassRef->ClassName);
        item->ClassRef->Create(designer)->Execute();
    }

    const QStringList left = reading->Found();
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

} // namespace
