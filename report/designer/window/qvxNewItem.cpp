#include "window/qvxNewItem.h"

#include "StringList.h"
#include "UIService.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "window/qvxDesgn.h"
#include "base/qvxDesgn_settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Res(int Key)
{
    return GlobalResources().ResourceByNumber(Key);
}

QListWidget *IconList(QWidget *Parent, const char *Name)
{
    auto *list = qvxNamed(new QListWidget(Parent), Name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setGridSize(QSize(96, 72));
    list->setWordWrap(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QIcon WizardIcon(int Index)
{
    return QIcon(QPixmap::fromImage(GlobalResources().WizardImages().Image(Index)));
}

// The template's folder picture of the wizard images.
constexpr int TemplateImage = 5;

} // namespace

TqvxNewItemForm::TqvxNewItemForm(TqvxDesignerForm *ADesigner)
    : TqvxEditorDialog(ADesigner), FDesigner(ADesigner), FTemplates(std::make_unique<TStringList>())
{
    setObjectName(QStringLiteral("qvxNewItemForm"));
    setWindowTitle(Res(5300));
    Pages = qvxNamed(new QTabWidget(this), "Pages");
    ItemsTab = qvxNamed(new QWidget, "ItemsTab");
    ItemsLV = IconList(ItemsTab, "ItemsLV");
    (new QVBoxLayout(ItemsTab))->addWidget(ItemsLV);
    TemplateTab = qvxNamed(new QWidget, "TemplateTab");
    TemplateLV = IconList(TemplateTab, "TemplateLV");
    InheritCB = qvxNamed(new QCheckBox(Res(5303), TemplateTab), "InheritCB");
    auto *templateBox = new QVBoxLayout(TemplateTab);
    templateBox->addWidget(TemplateLV);
    templateBox->addWidget(InheritCB);
    Pages->addTab(ItemsTab, Res(5301));
    Pages->addTab(TemplateTab, Res(5302));
    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    auto *main = new QVBoxLayout(this);
    main->addWidget(Pages);
    main->addLayout(buttons);
    resize(420, 340);
    for (QListWidget *list : {ItemsLV, TemplateLV})
        connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

TqvxNewItemForm::~TqvxNewItemForm() = default;

void TqvxNewItemForm::FillItems()
{
    ItemsLV->clear();
    TqvxWizardCollection &registry = WizardRegistry();
    TqvxImageList &images = GlobalResources().WizardImages();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxWizardItem *item = registry.GetWizardItem(i);
        if (!item->ClassRef)
            continue;
        // A wizard's own picture joins the wizard images once a run, the first time it shows.
        if (item->ButtonImageIndex == -1 && (!item->WizardButtonBmp.isNull() || !item->ButtonBmp.isNull())) {
            const QImage &picture = item->WizardButtonBmp.isNull() ? item->ButtonBmp : item->WizardButtonBmp;
            images.AddMasked(picture, picture.pixel(0, picture.height() - 1));
            registry.SetButtonImageIndex(i, images.Count() - 1);
        }
        const QString caption = item->ClassRef->GetDescription ? item->ClassRef->GetDescription() : QString();
        auto *entry = new QListWidgetItem(WizardIcon(item->ButtonImageIndex), caption, ItemsLV);
        entry->setData(Qt::UserRole, i);
    }
}

void TqvxNewItemForm::FillTemplates()
{
    TemplateLV->clear();
    FDesigner->GetTemplateList(FTemplates.get());
    FTemplates->Sort();
    for (int i = 0; i < FTemplates->Count(); ++i) {
        auto *entry = new QListWidgetItem(WizardIcon(TemplateImage), QFileInfo(FTemplates->Strings(i)).fileName(), TemplateLV);
        entry->setData(Qt::UserRole, i);
    }
}

void TqvxNewItemForm::Execute()
{
    FillItems();
    FillTemplates();
    if (UIService().ExecuteForm(*this) == QDialog::Accepted)
        CloseWithOK();
}

void TqvxNewItemForm::CloseWithOK()
{
    if (Pages->currentWidget() == ItemsTab) {
        if (QListWidgetItem *item = ItemsLV->currentItem(); item && item->isSelected())
            FDesigner->RunWizard(item->data(Qt::UserRole).toInt());
    } else if (Pages->currentWidget() == TemplateTab) {
        if (QListWidgetItem *item = TemplateLV->currentItem(); item && item->isSelected())
            UseTemplate(FTemplates->Strings(item->data(Qt::UserRole).toInt()));
    }
}

void TqvxNewItemForm::UseTemplate(const QString &FileName)
{
    // Unsaved edits are offered for saving before the template replaces them.
    if (!FDesigner->ConfirmReplaceReport())
        return;
    TqvxReport *report = FDesigner->Report();
    // The host opens a named template as it opens one from its own dialog, with its data.
    TqvxDesigner *settings = DesignerComponent();
    const TqvxLoadRecentReportEvent hostLoad = settings ? settings->OnLoadRecentReport : nullptr;
    FDesigner->Lock();
    try {
        report->Clear();
        if (InheritCB->isChecked()) {
            if (hostLoad && !report->OnLoadTemplate) {
                // The host opens the template for its data; the report then starts empty and
                // unnamed, or the parent would be refused as the very file being designed.
                hostLoad(report, FileName);
                report->Clear();
                report->SetFileName(QString());
            }
            report->ClearErrors();
            report->SetParentReport(QDir(report->GetApplicationFolder()).relativeFilePath(FileName));
            // A parent that could not be read says why, and the empty report does not claim it.
            if (!report->ParentReportObject()) {
                report->ShowErrors();
                report->SetParentReport(QString());
            }
        } else if (report->OnLoadTemplate) {
            report->OnLoadTemplate(report, FileName);
        } else if (hostLoad) {
            hostLoad(report, FileName);
        } else {
            report->LoadFromFile(FileName, false);
        }
    } catch (...) {
        report->SetFileName(QString());
        FDesigner->ReloadReport();
        throw;
    }
    // A copy of a template is a new report: the next Save asks for its name.
    report->SetFileName(QString());
    FDesigner->ReloadReport();
}
