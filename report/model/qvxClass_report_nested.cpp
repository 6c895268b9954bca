// The report's own child elements in a template ("Datasets", "Variables", "Styles") and the data
// page every loaded report gets.
#include "qvxClass_report.h"

#include "qvxClass_datasets.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_pages.h"
#include "qvxStyles.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"


void TqvxReport::WriteNestedProperties(TqvxXMLItem *Item)
{
    // Written before the pages: the reader must know the data sets, variables and styles of the
    // template before any object refers to them.
    TqvxReport *parent = FParentReportObject.get();
    if (FDataSets->Count() > 0)
        WriteCollectionXml(FDataSets.get(), QStringLiteral("Datasets"), Item, nullptr, this);
    if (FVariables->Count() > 0)
        WriteCollectionXml(FVariables.get(), QStringLiteral("Variables"), Item,
                           parent ? parent->FVariables.get() : nullptr, this);
    if (FStyles->Count() > 0)
        WriteCollectionXml(FStyles.get(), QStringLiteral("Styles"), Item,
                           parent ? parent->FStyles.get() : nullptr, this);
}

bool TqvxReport::ReadNestedProperty(TqvxXMLItem *Item)
{
    const QString &name = Item->Name();
    TqvxReport *parent = FParentReportObject.get();
    if (name.compare(QLatin1String("Datasets"), Qt::CaseInsensitive) == 0) {
        // A child lists every data set it uses; the parent's list would only add duplicates.
        if (parent)
            FDataSets->Clear();
        ReadCollectionXml(FDataSets.get(), Item, this, nullptr);
        return true;
    }
    if (name.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) {
        ReadCollectionXml(FVariables.get(), Item, this, parent ? parent->FVariables.get() : nullptr);
        return true;
    }
    if (name.compare(QLatin1String("Styles"), Qt::CaseInsensitive) == 0) {
        ReadCollectionXml(FStyles.get(), Item, this, parent ? parent->FStyles.get() : nullptr);
        return true;
    }
    return false;
}

QString qvxReportDataPageName(const TqvxReport *Report)
{
    if (!Report->FindObject(QStringLiteral("Data")))
        return QStringLiteral("Data");
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("DataPage") + QString::number(n);
        if (!Report->FindObject(candidate))
            return candidate;
    }
}

void TqvxReport::CheckDataPage()
{
    TqvxComponent *dataPage = nullptr;
    for (TqvxComponent *c : Objects())
        if (dynamic_cast<TqvxDataPage *>(c)) {
            dataPage = c;
            break;
        }
    if (!dataPage) {
        dataPage = NewComponent<TqvxDataPage>(this);
        dataPage->SetName(qvxReportDataPageName(this));
        Objects().removeOne(dataPage);
        Objects().prepend(dataPage);
    }
    // Non-visual components elsewhere in the report join the data page, side by side.
    TqvxComponentList moving;
    for (TqvxComponent *c : AllObjects())
        if (dynamic_cast<TqvxDialogComponent *>(c) && c->Parent() != dataPage)
            moving.append(c);
    Extended left = 60;
    for (TqvxComponent *c : moving) {
        c->SetParent(dataPage);
        c->SetTop(20);
        c->SetLeft(left);
        left += 64;
    }
}
