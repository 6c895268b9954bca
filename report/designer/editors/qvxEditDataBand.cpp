/*
 * Lets the user bind a data band to a data set or a record count and edit its filter. The
 * constructor builds the controls and ends with LoadFromBand, which copies the band's state into
 * them. The band is not touched while the dialog is open; Execute calls Apply after OK to write
 * all three values back. Row 0 of the list is the entry for no data set, and both the click
 * handler and Apply rely on that position.
 */
#include "editors/qvxEditDataBand.h"

#include "StringList.h"
#include "UIService.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_comboedit.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString Res(const char *Key) { return qvxResourceText(QLatin1String(Key)); }

constexpr int DataSetImage = 53;

// The data set an entry stands for; the not-assigned entry carries none.
TqvxDataSet *EntryDataSet(const QListWidgetItem *Item)
{
    // The pointer was stored as void* from a TqvxDataSet*, so it must be cast back to exactly that
    // type. An entry without data yields an empty variant, which gives null.
    return Item ? static_cast<TqvxDataSet *>(Item->data(Qt::UserRole).value<void *>()) : nullptr;
}

} // namespace

TqvxDataBandEditorForm::TqvxDataBandEditorForm(TqvxDataBand *DataBand, TqvxCustomDesigner *Designer, QWidget *Parent)
    : TqvxEditForm(Parent), FDataBand(DataBand), FDesigner(Designer)
{
    Q_ASSERT(DataBand);
    setObjectName(QStringLiteral("TqvxDataBandEditorForm"));
    setWindowTitle(Res("3100"));

    DatasetGB = new QGroupBox(Res("3102"), this);
    DatasetGB->setObjectName(QStringLiteral("DatasetGB"));
    DatasetsLB = new QListWidget(DatasetGB);
    DatasetsLB->setObjectName(QStringLiteral("DatasetsLB"));
    DatasetsLB->setIconSize(QSize(16, 16));
    RecordsL = new QLabel(Res("3101"), DatasetGB);
    RecordsL->setObjectName(QStringLiteral("RecordsL"));
    RecordsUD = new QSpinBox(DatasetGB);
    RecordsUD->setObjectName(QStringLiteral("RecordsUD"));
    RecordsUD->setRange(0, 32767);
    auto *datasetGrid = new QGridLayout(DatasetGB);
    datasetGrid->addWidget(DatasetsLB, 0, 0, 1, 2);
    datasetGrid->addWidget(RecordsL, 1, 0);
    datasetGrid->addWidget(RecordsUD, 1, 1);

    FilterGB = new QGroupBox(Res("3103"), this);
    FilterGB->setObjectName(QStringLiteral("FilterGB"));
    FilterE = new TqvxComboEdit(FilterGB);
    FilterE->setObjectName(QStringLiteral("FilterE"));
    auto *filterBox = new QVBoxLayout(FilterGB);
    filterBox->addWidget(FilterE);
    FilterE->OnButtonClick = [this](TObject *) {
        // Without a designer there is no expression editor to call, so the button does nothing. An
        // empty answer below keeps the filter as typed.
        if (!FDesigner)
            return;
        const QString expression = FDesigner->InsertExpression(FilterE->text());
        if (!expression.isEmpty())
            FilterE->setText(expression);
    };

    QHBoxLayout *buttons = MakeButtons(OkB, CancelB, "OkB", "CancelB");
    auto *main = new QVBoxLayout(this);
    main->addWidget(DatasetGB);
    main->addWidget(FilterGB);
    main->addLayout(buttons);

    // A data set counts its own records: a fixed count stays only without one.
    connect(DatasetsLB, &QListWidget::itemClicked, this, [this](QListWidgetItem *Item) {
        // Clicking a data set in row 2 turns a count of 5 into 0, while clicking row 0 leaves the
        // 5 in place.
        if (DatasetsLB->row(Item) > 0)
            RecordsUD->setValue(0);
    });
    // A double-click selects the entry and confirms the dialog in one step, ending as OK does.
    connect(DatasetsLB, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    LoadFromBand();
}

void TqvxDataBandEditorForm::LoadFromBand()
{
    DatasetsLB->clear();
    std::vector<std::pair<QString, TqvxDataSet *>> sets;
    // A band without a report leaves the list with the not-assigned entry alone.
    if (TqvxReport *report = FDataBand->Report()) {
        TStringList list;
        report->GetDataSetList(list);
        for (int i = 0; i < list.Count(); ++i)
            sets.emplace_back(list.Strings(i), dynamic_cast<TqvxDataSet *>(list.Objects(i)));
    }
    // Sorting ignores case, and names that differ only in case keep the report's order: "Orders",
    // "customers", "Customers" becomes "customers", "Customers", "Orders".
    std::stable_sort(sets.begin(), sets.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });

    // Added before the sorted names so that it takes row 0 whatever the data sets are called.
    DatasetsLB->addItem(Res("dbNotAssigned"));
    const QImage image = GlobalResources().MainButtonImages().Image(DataSetImage);
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    int selected = 0;
    for (const auto &[name, dataSet] : sets) {
        auto *item = new QListWidgetItem(icon, name, DatasetsLB);
        item->setData(Qt::UserRole, QVariant::fromValue<void *>(dataSet));
        // The item was appended by its constructor, so its row is the count less one: the third
        // data set makes the count 4 and sits in row 3. Without a match the selection stays on row
        // 0.
        if (dataSet && dataSet == FDataBand->DataSet())
            selected = DatasetsLB->count() - 1;
    }
    DatasetsLB->setCurrentRow(selected);
    RecordsUD->setValue(FDataBand->RowCount());
    FilterE->setText(FDataBand->Filter());
}

void TqvxDataBandEditorForm::Apply()
{
    // Row 0, or no current row at all, clears the band's data set.
    FDataBand->SetDataSet(DatasetsLB->currentRow() > 0 ? EntryDataSet(DatasetsLB->currentItem()) : nullptr);
    FDataBand->SetRowCount(RecordsUD->value());
    FDataBand->SetFilter(FilterE->text());
}

bool TqvxDataBandEditorForm::Execute(TqvxDataBand *DataBand, TqvxCustomDesigner *Designer)
{
    // A null band is refused here, before the constructor's assertion; this also covers a hook
    // caller whose object was no data band.
    if (!DataBand)
        return false;
    TqvxDataBandEditorForm form(DataBand, Designer, OwnerOf(Designer));
    // Cancelling skips Apply, so the band keeps its data set, count and filter.
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    form.Apply();
    return true;
}
