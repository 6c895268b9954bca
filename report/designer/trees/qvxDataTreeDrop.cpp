/*
 * Turns drags from the data tree into new report objects on the design surface. An event filter
 * takes the surface's drag events and passes those that qualify on: a move arms an insertion
 * rectangle once and then shifts it, and a drop builds the objects where the rectangle last stood.
 * The surface's insertion record carries size and position from the move to the drop, while the
 * armed flag tells whether the remembered place is valid. Leaving, a refused drop and the end of a
 * completed one all go through the same disarming step.
 */
#include "trees/qvxDataTreeDrop.h"

#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDMPClass.h"
#include "trees/qvxDataTree.h"
#include "QtGuard.h"
#include "base/qvxDesgnServices.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "surface/qvxDesgnWorkspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Only ASCII counts, so accented or Cyrillic letters never get into an object name.
bool IsIdentStart(QChar C) { return C.unicode() < 128 && (C.isLetter() || C == QLatin1Char('_')); }
bool IsIdentChar(QChar C) { return C.unicode() < 128 && (C.isLetterOrNumber() || C == QLatin1Char('_')); }

// The expression without its angle brackets, as the report splits it into data set and field.
void SplitExpression(TqvxReport *Report, const QString &Expr, TqvxDataSet *&DataSet, QString &Field)
{
    DataSet = nullptr;
    Field.clear();
    // Text shorter than two characters has no pair of brackets to cut, so the data set stays null
    // and the field empty.
    if (Expr.size() >= 2)
        Report->GetDatasetAndField(Expr.mid(1, Expr.size() - 2), DataSet, Field);
}

// A name taken in the report gets the first free number after it.
void NameObject(TqvxReport *Report, TqvxComponent *Object, const QString &Name)
{
    // "Memo" is the marker NameOfExpression returns for an unusable text, so it gets an ordinary
    // unique name even when "Memo" itself is free.
    if (Name == QLatin1String("Memo") || Report->FindObject(Name)) {
        if (Name == QLatin1String("Memo")) {
            Object->CreateUniqueName();
            return;
        }
        // With Total and Total1 taken, the object becomes Total2.
        for (int n = 1;; ++n)
            if (!Report->FindObject(Name + QString::number(n))) {
                Object->SetName(Name + QString::number(n));
                return;
            }
    }
    Object->SetName(Name);
}

} // namespace

TqvxDataTreeDrop::TqvxDataTreeDrop(TqvxDesignerServices *ADesigner, TqvxDataTreeForm *ATree)
    : QObject(ADesigner->DesignerWindow()), FDesigner(ADesigner), FTree(ATree), FSurface(ADesigner->Workspace())
{
    // Qt sends drag events only to widgets that accept drops, so the filter would see none without
    // this.
    ADesigner->Workspace()->setAcceptDrops(true);
    ADesigner->Workspace()->installEventFilter(this);
}

QString TqvxDataTreeDrop::NameOfExpression(const QString &Expr)
{
    QString name;
    for (const QChar c : Expr)
        if (name.isEmpty() ? IsIdentStart(c) : IsIdentChar(c))
            name += c;
    // Integer arithmetic sets the limit: the 18 characters of <Customers."Name"> need 12, and
    // CustomersName has 13, so it stays. <a."b"> needs 4 of its 7 and keeps 2, so it becomes Memo.
    if (name.size() < Expr.size() * 2 / 3)
        return QStringLiteral("Memo");
    return name;
}

// Checks run from the designer's restrictions over the drag's origin to the kind of page. Qt gives
// a source only for drags begun in this application; without one, the carried text must equal that
// of the tree's current item. Drags whose source is the classes tree are refused.
bool TqvxDataTreeDrop::Accepts(const QObject *Source, const QMimeData *Data) const
{
    if (!FDesigner->CheckOp(drDontInsertObject) || !Data || !Data->hasFormat(TqvxDataTreeForm::MimeType()))
        return false;
    // A drag that started in another program carries the same format but not our tree's item.
    const bool ours = Source ? (Source == FTree->DataTree || Source == FTree->VariablesTree || Source == FTree->FunctionsTree)
                             : QString::fromUtf8(Data->data(TqvxDataTreeForm::MimeType())) == FTree->GetFieldName(-1);
    if (!ours)
        return false;
    // A data set node has no expression text but does have a data set name, so it passes; an item
    // with neither is refused.
    if (FTree->GetFieldName(-1).isEmpty() && FTree->ActiveDS().isEmpty())
        return false;
    return dynamic_cast<TqvxReportPage *>(FDesigner->Page()) != nullptr;
}

void TqvxDataTreeDrop::DragOver(const QPointF &Pos)
{
    TqvxDesignerWorkspace *surface = FDesigner->Workspace();
    const bool wanted = FTree->InsFieldCB->isChecked() || FTree->InsCaptionCB->isChecked() || !FTree->IsDataField();
    // The insertion is set up once per drag; later moves only shift it. On the data tab with both
    // boxes off nothing is armed.
    if (!FArmed && wanted) {
        TqvxDataSet *ds = nullptr;
        QString field;
        SplitExpression(FDesigner->Report(), FTree->GetFieldName(-1), ds, field);
        int width = 10;
        if (ds && !field.isEmpty()) {
            try {
                width = ds->GetDisplayWidth(field);
            } catch (...) {
                // A field whose width can't be determined must not stop the drag, so the default
                // of 10 characters stands.
                width = 10;
            }
        }
        const Extended gridX = surface->GridX > 0 ? surface->GridX : 1;
        // Eight pixels per character, at most 50 characters, rounded to whole grid steps: 12
        // characters on a grid of 10 give 96 / 10, rounded to 10 steps, so 100 pixels.
        const Extended n = std::nearbyint(Extended(std::min(width, 50)) * 8 / gridX);
        surface->SetInsertion(&TqvxMemoView::StaticClassInfo(), n * gridX, FDesigner->GetDefaultObjectSize().Y, 0);
        FArmed = true;
    }
    // Offset so that the mouse holds the object near its top-left corner, as a placed one.
    surface->DoMouseMove(QApplication::keyboardModifiers(), Pos.x() - 8, Pos.y() - 8);
    FPlace = {surface->Insertion().Left, surface->Insertion().Top};
}

void TqvxDataTreeDrop::DragLeave()
{
    if (FArmed)
        FDesigner->Workspace()->SetInsertion(nullptr, 0, 0, 0);
    FArmed = false;
}

void TqvxDataTreeDrop::Drop()
{
    TqvxDesignerWorkspace *surface = FDesigner->Workspace();
    TqvxReport *report = FDesigner->Report();
    auto *page = dynamic_cast<TqvxReportPage *>(FDesigner->Page());
    const bool dataTab = FTree->IsDataField();
    const bool withField = FTree->InsFieldCB->isChecked();
    const bool withCaption = dataTab && FTree->InsCaptionCB->isChecked();
    if (page && surface->DesignMode() == dmInsert && (withField || withCaption || !dataTab)) {
        const bool dmp = dynamic_cast<TqvxDMPPage *>(page) != nullptr;
        TqvxInsertion &ins = surface->Insertion();
        if (FArmed) {
            ins.Left = FPlace.X;
            ins.Top = FPlace.Y;
        }
        surface->SelectedObjects().clear();
        // With nothing selected the loops still run once, and the index outside the selection then
        // means the current item.
        const int count = std::max(1, FTree->GetSelectionCount());
        // One band per data set dropped whole, under the data set's user name.
        std::map<QString, TqvxDataBand *> bands;
        std::vector<TqvxDataBand *> made;
        // Bands are made in a pass of their own, before any field, so a field finds its band
        // whatever the order of the selection.
        for (int i = 0; i < count; ++i) {
            TqvxDataSet *ds = FTree->GetDataSet(i);
            if (!FTree->GetFieldName(i).isEmpty() || !ds || bands.count(ds->UserName()))
                continue;
            const TClassInfo &bandClass = ds->IsHasMaster() ? TqvxDetailData::StaticClassInfo() : TqvxMasterData::StaticClassInfo();
            auto *band = static_cast<TqvxDataBand *>(TqvxComponent::DesignCreate(bandClass, page, 0));
            band->CreateUniqueName();
            band->SetDataSet(ds);
            bands[ds->UserName()] = band;
            made.push_back(band);
        }
        std::map<TqvxDataBand *, bool> filled;
        const Extended firstLeft = ins.Left;
        TqvxComponent *last = nullptr;
        // Uses the insertion's left edge and size as they are at the time of the call, so the loop
        // must advance them only after placing.
        auto place = [&](TqvxComponent *c, Extended Top) {
            c->SetBounds(RoundFloat8(ins.Left), RoundFloat8(Top), RoundFloat8(ins.Width), RoundFloat8(ins.Height));
            FDesigner->SampleFormat()->ApplySample(c);
            surface->Objects().emplace_back(c);
            surface->SelectedObjects().emplace_back(c);
            last = c;
        };
        for (int i = 0; i < count; ++i) {
            const QString expr = FTree->GetFieldName(i);
            if (expr.isEmpty())
                continue;
            const TClassInfo &memoClass = dmp ? TqvxDMPMemoView::StaticClassInfo() : TqvxMemoView::StaticClassInfo();
            auto *memo = static_cast<TqvxCustomMemoView *>(TqvxComponent::DesignCreate(memoClass, page, 0));
            NameObject(report, memo, NameOfExpression(expr));
            TqvxDataSet *ds = nullptr;
            QString field;
            SplitExpression(report, expr, ds, field);
            // An object that would cross the page's right edge starts a new row at the first left
            // position. On a page 718 wide, objects of 160 starting at 16 stand at 16, 176, 336
            // and 496; the fifth would end at 816 and wraps. With captions a row is two heights
            // tall.
            if (page->Width() < ins.Left + ins.Width) {
                ins.Left = firstLeft;
                ins.Top += withCaption ? ins.Height * 2 : ins.Height;
            }
            // Only the caption is wanted here, but the field name split off above is still needed
            // for its text.
            if (dataTab && !withField) {
                delete memo;
                memo = nullptr;
            } else {
                memo->SetDataSet(ds);
                memo->SetDataField(field);
                // An expression that names no data set or field becomes plain text in square
                // brackets: <Total> turns into [Total].
                if (!ds && field.isEmpty())
                    memo->SetText(QLatin1Char('[') + (expr.startsWith(QLatin1Char('<')) ? expr.mid(1, expr.size() - 2) : expr) + QLatin1Char(']'));
                const auto band = ds ? bands.find(ds->UserName()) : bands.end();
                if (band != bands.end()) {
                    band->second->SetBounds(0, RoundFloat8(ins.Top), page->Width(), RoundFloat8(ins.Height));
                    memo->SetParent(band->second);
                    memo->SetAlign(baLeft);
                    // The left edge starts at the page width, to the right of the fields already
                    // in the band, so left alignment can add it after them.
                    memo->SetBounds(page->Width(), 0, RoundFloat8(ins.Width), RoundFloat8(ins.Height));
                    FDesigner->SampleFormat()->ApplySample(memo);
                    surface->Objects().emplace_back(memo);
                    surface->SelectedObjects().emplace_back(memo);
                    last = memo;
                    filled[band->second] = true;
                } else {
                    place(memo, withCaption ? ins.Top + ins.Height : ins.Top);
                }
            }
            if (withCaption) {
                // The caption takes the upper row, which is why the field was placed one height
                // lower.
                auto *caption = static_cast<TqvxCustomMemoView *>(TqvxComponent::DesignCreate(memoClass, page, 0));
                caption->CreateUniqueName();
                caption->SetText(field);
                place(caption, ins.Top);
            }
            ins.Left += ins.Width;
            // Called once per item with the object placed last, so with both boxes on it receives
            // the caption, not the field.
            if (TqvxDesigner *settings = DesignerComponent(); settings && settings->OnInsertObject && last)
                settings->OnInsertObject(last);
        }
        // Bands wait until all fields are handled, since only then is it known which were filled.
        // Filled ones go to the front of the surface's list, before their objects; a band that got
        // no field is deleted, so a data set dropped alone leaves none.
        for (TqvxDataBand *band : made) {
            if (filled.count(band)) {
                surface->Objects().insert(surface->Objects().begin(), TTracked<TqvxComponent>(band));
                surface->FitBandToObjects(band);
            } else {
                delete band;
            }
        }
    }
    DragLeave();
    // As a release of the button at the drop point: the bands stack, the objects go into the band
    // under them and the window takes its one undo point.
    surface->AdjustBands(true);
    surface->Modify();
    surface->SelectionChanged();
}

bool TqvxDataTreeDrop::eventFilter(QObject *Watched, QEvent *Event)
{
    // The tracked pointer turns null once the surface is destroyed, so late events aren't matched
    // against a dead object.
    if (!FSurface || Watched != FSurface.data())
        return false;
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Valid for both cases, because Qt derives the enter event from the move event.
        auto *drag = static_cast<QDragMoveEvent *>(Event);
        bool accepted = false;
        GuardedCall("TqvxDataTreeDrop", [&] {
            if (Accepts(drag->source(), drag->mimeData())) {
                DragOver(drag->position());
                // Set last, so a call that breaks off early leaves the drag refused.
                accepted = true;
            }
        });
        // A copy, whatever the drag proposes: a move would take the item out of the tree.
        drag->setDropAction(Qt::CopyAction);
        if (accepted)
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(Event);
        bool accepted = false;
        GuardedCall("TqvxDataTreeDrop", [&] {
            if (Accepts(drop->source(), drop->mimeData())) {
                Drop();
                accepted = true;
            }
        });
        drop->setDropAction(Qt::CopyAction);
        // Drop disarms at its own end; a refused one must do it here, or the insertion would stay
        // armed.
        if (accepted)
            drop->accept();
        else
            DragLeave();
        return true;
    }
    default:
        return false;
    }
}
