// Groups: headers printed when a group starts, footers when it ends (innermost first, on the
// last record of the ending group), group and row numbering, and drill-down, which collapses a
// group to its header according to the report's drill state.
#include "qvxEngine.h"

#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "StringList.h"

#include <algorithm>

void TqvxEngine::ClearLastValues(TqvxBand *Band)
{
    for (TqvxComponent *obj : Band->Objects())
        if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(obj))
            memo->ResetSuppress();
}

void TqvxEngine::SetRunVisible(TqvxBand *Band, bool Value)
{
    const auto known = std::find_if(FDrillVisibility.begin(), FDrillVisibility.end(),
                                    [Band](const auto &Entry) { return Entry.first == Band; });
    if (known == FDrillVisibility.end())
        FDrillVisibility.emplace_back(Band, Band->Visible());
    Band->SetVisible(Value);
}

void TqvxEngine::InitGroups(TqvxDataBand *Band, TqvxBand *Group, bool First, int Index)
{
    TqvxReport *report = Report();
    const QList<TqvxBand *> &headers = Group->SubBands();
    for (int i = Index; i < headers.size(); ++i) {
        TqvxBand *header = headers[i];
        if (First) {
            header->FLineN = 1;
            header->FLineThrough = 1;
            ClearLastValues(header);
        } else {
            // The level that broke counts on; every inner level restarts while its running
            // number goes on.
            ++header->FLineN;
            ++header->FLineThrough;
            if (i + 1 < headers.size())
                headers[i + 1]->FLineN = 0;
        }
    }
    // A data band's columns place it across the page: a vertical band stays where it stands.
    if (!Band->Vertical())
        Band->SetCurColumn(1);
    ApplyDrillDown(Band, Group);
    for (int i = Index; i < headers.size(); ++i) {
        auto *header = static_cast<TqvxGroupHeader *>(headers[i]);
        CurLine = header->FLineN;
        CurLineThrough = header->FLineThrough;
        report->SetCurObject(header->Name());
        header->FLastValue = report->Calc(header->Condition());
        // Vertical groups are not kept together: their columns continue where the page ends.
        const bool vertical = header->Vertical();
        if (header->KeepTogether() && !vertical)
            OpenKeepBlock(header);
        ShowBand(header);
        AddBandOutline(header);
        // Printed before it joins the list: a header that breaks the page itself is not
        // printed twice.
        if (vertical)
            AddToVHeaderList(header);
        else
            AddToHeaderList(header);
    }
}

void TqvxEngine::CheckGroups(TqvxDataBand *Band, TqvxBand *Group, Extended RowStartY, int ColumnPosition)
{
    TqvxReport *report = Report();
    ApplyDrillDown(Band, Group);
    const QList<TqvxBand *> &headers = Group->SubBands();
    int level = -1;
    for (int i = 0; i < headers.size(); ++i) {
        auto *header = static_cast<TqvxGroupHeader *>(headers[i]);
        report->SetCurObject(header->Name());
        const Variant v = report->Calc(header->Condition());
        if (!(v == header->FLastValue)) {
            level = i;
            break;
        }
    }
    if (level < 0)
        return;
    // A vertical band's columns are not the page's.
    if (!Band->Vertical()) {
        Band->SetCurColumn(Band->Columns());
        NextBandColumn(Band, ColumnPosition, RowStartY);
    }
    TqvxDataSet *ds = BandDataSet(Band);
    // The footers show the last record of the group that ends; a data set that cannot go
    // back shows them the current one.
    bool movedBack = true;
    try {
        ds->Prior();
    } catch (const Exception &) {
        movedBack = false;
    }
    ShowGroupFooters(Group, level, Band);
    if (movedBack)
        ds->Next();
    InitGroups(Band, Group, false, level);
    Band->FLineN = 1;
    ClearLastValues(Band);
}

void TqvxEngine::ShowGroupFooters(TqvxBand *Group, int Index, TqvxDataBand *Band)
{
    const QList<TqvxBand *> &headers = Group->SubBands();
    for (int i = int(headers.size()) - 1; i >= Index; --i) {
        auto *header = static_cast<TqvxGroupHeader *>(headers[i]);
        if (auto *footer = static_cast<TqvxGroupFooter *>(header->FFooter.Get())) {
            if (footer->HideIfSingleDataRecord() && Band->FLineN <= 2)
                FAggregates->Reset(footer);
            else
                ShowBand(footer);
        }
        OutlineUp(header);
        if (header->Vertical()) {
            RemoveFromVHeaderList(header);
        } else {
            RemoveFromHeaderList(header);
            if (header->KeepTogether())
                CloseKeepBlock(header);
        }
    }
}

void TqvxEngine::ApplyDrillDown(TqvxDataBand *Band, TqvxBand *Group)
{
    const QList<TqvxBand *> &headers = Group->SubBands();
    const auto *first = static_cast<TqvxGroupHeader *>(headers.isEmpty() ? nullptr : headers.first());
    for (int i = 0; i < headers.size(); ++i) {
        auto *header = static_cast<TqvxGroupHeader *>(headers[i]);
        if (!header->DrillDown())
            continue;
        QString name;
        for (const auto &entry : FHBandNamesTree)
            name += entry.first + QLatin1Char('.') + QString::number(entry.second) + QLatin1Char('.');
        name += header->Name() + QLatin1Char('.') + QString::number(header->FLineThrough);
        header->SetDrillName(name);
        const bool expanded = FDrillState.contains(name.toUpper()) != header->ExpandDrillDown();
        if (TqvxBand *child = header->Child(); child && !(first && first->ShowChildIfDrillDown()))
            SetRunVisible(child, expanded);
        for (int k = i + 1; k < headers.size(); ++k) {
            SetRunVisible(headers[k], expanded);
            if (TqvxBand *footer = headers[k]->FFooter)
                SetRunVisible(footer, expanded);
        }
        SetRunVisible(Band, expanded);
        if (TqvxBand *footer = header->FFooter; footer && !header->ShowFooterIfDrillDown())
            SetRunVisible(footer, expanded);
        if (!expanded)
            break;
    }
}
