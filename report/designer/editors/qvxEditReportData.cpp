/*
 * The dialog fills a check list from the report and writes the checks back once it is accepted.
 * Execute runs Load, the modal loop and Save in that order, and Report has to be set before it. A
 * mode fixed in the constructor decides whether a row is a connection name or a data set. In data
 * set mode row i of the list belongs to element i of FDataSets, so the two are filled together and
 * neither may be reordered alone.
 */
#include "editors/qvxEditReportData.h"

#include "QtGuard.h"
#include "StringList.h"
#include "UIService.h"
#include "editors/qvxConnEditor.h"
#include "qvxClass_datasets.h"
#include "qvxClass_options.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "base/qvxDesgn_settings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The size the dialog was last closed with, for the rest of the run; 0 until then.
int LastWidth = 0;
int LastHeight = 0;

// Text may carry an owner suffix, so the data set travels beside it and the sort reads the plain
// UserName from there.
struct TCandidate
{
    QString Text;
    TqvxDataSet *DataSet;
};

} // namespace

TqvxReportDataForm::TqvxReportDataForm(QWidget *AParent)
    : TqvxEditDialog(AParent)
{
    setObjectName(QStringLiteral("qvxReportDataForm"));
    // The mode is read once here; without a designer component the dialog works on data sets.
    FStandalone = DesignerComponent() && DesignerComponent()->Standalone;
    setWindowTitle(GlobalResources().ResourceByNumber(FStandalone ? 5800 : 2800));
    DatasetsLB = new QListWidget(this);
    DatasetsLB->setObjectName(QStringLiteral("DatasetsLB"));
    QHBoxLayout *buttons = OkCancelRow(OKB, "OKB", CancelB);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 4);
    main->addWidget(DatasetsLB);
    main->addLayout(buttons);
    resize(LastWidth > 0 ? QSize(LastWidth, LastHeight) : QSize(300, 350));
    connect(DatasetsLB, &QListWidget::itemChanged, this, Guarded("TqvxReportDataForm::DatasetsLB", [this](QListWidgetItem *Item) {
                EntryChanged(DatasetsLB->row(Item));
            }));
}

void TqvxReportDataForm::Load()
{
    // Setting flags and check states on a listed item emits itemChanged. The flag keeps
    // EntryChanged quiet while the list fills, and the rollback restores it on the early return
    // too.
    const QScopedValueRollback<bool> loading(FLoading, true);
    DatasetsLB->clear();
    FDataSets.clear();
    if (!Report)
        return;
    if (FStandalone)
        LoadConnections();
    else
        LoadDataSets();
}

void TqvxReportDataForm::LoadConnections()
{
    bool checked = false;
    for (const QString &name : qvxConnectionNames()) {
        auto *item = new QListWidgetItem(name, DatasetsLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A name both stores hold is checked once: a report has one connection.
        const bool current = !checked && name.compare(Report->ReportOptions()->ConnectionName(), Qt::CaseInsensitive) == 0;
        checked = checked || current;
        item->setCheckState(current ? Qt::Checked : Qt::Unchecked);
    }
}

void TqvxReportDataForm::EntryChanged(int Row)
{
    // Only a check is acted on. Unchecking the current row is let through, so the user can end
    // with no connection at all.
    if (FLoading || !FStandalone || Row < 0 || DatasetsLB->item(Row)->checkState() != Qt::Checked)
        return;
    // Unchecking the other rows emits itemChanged for them; the flag makes those nested calls
    // return at once.
    const QScopedValueRollback<bool> loading(FLoading, true);
    for (int i = 0; i < DatasetsLB->count(); ++i)
        if (i != Row)
            DatasetsLB->item(i)->setCheckState(Qt::Unchecked);
}

void TqvxReportDataForm::LoadDataSets()
{
    TStringList names;
    // A non-empty EnabledDataSets decides alone: entries without a data set are skipped, and the
    // active list is not asked even if nothing remains.
    if (Report->EnabledDataSets()->Count() > 0) {
        for (int i = 0; i < Report->EnabledDataSets()->Count(); ++i)
            if (TqvxDataSet *ds = Report->EnabledDataSets()->GetItem(i)->DataSet())
                names.AddObject(ds->UserName(), ds);
    } else {
        Report->GetActiveDataSetList(names);
    }

    std::vector<TCandidate> candidates;
    for (int i = 0; i < names.Count(); ++i) {
        auto *ds = dynamic_cast<TqvxDataSet *>(names.Objects(i));
        if (!ds)
            continue;
        TComponent *owner = ds->Owner();
        auto *ownerReport = dynamic_cast<TqvxReport *>(owner);
        // A data set owned by another report is left out; one with no owner, or with an owner that
        // is not a report, stays.
        if (ownerReport && ownerReport != Report)
            continue;
        // User name Orders, owner Form1 and name DS1 show as "Orders  (Form1.DS1)" while
        // designing, otherwise as "Orders".
        QString text = ds->UserName();
        // A host's own data sets are told apart by where they live, as the host names them.
        if (Report->IsDesigning() && owner && !ownerReport)
            text += QStringLiteral("  (") + owner->Name() + QLatin1Char('.') + ds->Name() + QLatin1Char(')');
        candidates.push_back({text, ds});
    }
    // Names that differ only in case compare equal, and the stable sort keeps those in the order
    // they were collected.
    std::stable_sort(candidates.begin(), candidates.end(), [](const TCandidate &A, const TCandidate &B) {
        return A.DataSet->UserName().compare(B.DataSet->UserName(), Qt::CaseInsensitive) < 0;
    });

    for (const TCandidate &c : candidates) {
        auto *item = new QListWidgetItem(c.Text, DatasetsLB);
        FDataSets.push_back(c.DataSet);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Report->DataSets()->Find(c.DataSet) ? Qt::Checked : Qt::Unchecked);
    }
}

void TqvxReportDataForm::Save()
{
    if (!Report)
        return;
    if (FStandalone) {
        // The name is cleared first, so a list with no checked row leaves the report without a
        // connection.
        Report->ReportOptions()->SetConnectionName(QString());
        for (int i = 0; i < DatasetsLB->count(); ++i)
            if (DatasetsLB->item(i)->checkState() == Qt::Checked)
                Report->ReportOptions()->SetConnectionName(DatasetsLB->item(i)->text());
        return;
    }
    // The set is rebuilt from the pointers the last Load stored, so those data sets must still
    // exist here.
    Report->DataSets()->Clear();
    for (int i = 0; i < DatasetsLB->count(); ++i) {
        if (DatasetsLB->item(i)->checkState() == Qt::Checked)
            Report->DataSets()->Add(FDataSets[std::size_t(i)]);
    }
}

bool TqvxReportDataForm::Execute()
{
    Load();
    const int result = UIService().ExecuteForm(*this);
    // The size is kept whatever the result.
    LastWidth = width();
    LastHeight = height();
    if (result != QDialog::Accepted)
        return false;
    Save();
    return true;
}
