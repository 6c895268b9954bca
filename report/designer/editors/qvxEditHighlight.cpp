/*
 * Edits the ordered highlights of a text object on a working copy, FHighlights, and writes them to
 * the object only in ApplyToMemo. Row n of the list box stands for item n of the collection, so
 * adding, deleting and moving must change both alike. FCurHighlight points into the collection at
 * the selected row; SelectionChanged refreshes it and UpdateControls shows its state. FUpdating
 * silences the handlers while list and collection are out of step or controls are set from code.
 * The two groups either stay in this dialog under Execute or are lent out between HostControls and
 * UnhostControls.
 */
#include "editors/qvxEditHighlight.h"

#include "ControlTables.h"
#include "Graphics.h"
#include "UIService.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_services.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "editors/qvxEditFill.h"
#include "editors/qvxEditFrame.h"
#include "qvxRes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "Sample" as the current highlight makes a text look; the cleared box alone without one.
class HighlightSample : public QWidget
{
public:
    // Keeps only the form and asks it for the current highlight on each paint, so after a change
    // the form just calls update().
    HighlightSample(TqvxHighlightEditorForm *AForm, QWidget *AParent) : QWidget(AParent), FForm(AForm)
    {
        setMinimumSize(120, 50);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect().adjusted(0, 0, -1, -1), palette().color(QPalette::Window));
        const TqvxHighlight *h = FForm->CurHighlight();
        if (!h || !h->Visible())
            return;
        // QRect::right() and bottom() name the last pixel inside, hence the + 1 in the Draw calls.
        // At 120 by 50 the box runs from 2,2 to 116,46, and Draw receives 117 and 47 as its far
        // edges.
        const QRect box = rect().adjusted(2, 2, -3, -3);
        if (h->ApplyFill() && h->Fill())
            h->Fill()->Draw(&painter, box.left(), box.top(), box.right() + 1, box.bottom() + 1, 1, 1);
        if (h->ApplyFrame())
            h->Frame()->Draw(&painter, box.left(), box.top(), box.right() + 1, box.bottom() + 1, 1, 1);
        // With the font switched off, the text keeps the font and pen the painter started with.
        if (h->ApplyFont()) {
            painter.setFont(FontToQFont(*h->Font()));
            painter.setPen(ColorToQColor(h->Font()->Color()));
        }
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("Sample"));
    }

private:
    TqvxHighlightEditorForm *FForm;
};

} // namespace

TqvxHighlightEditorForm::TqvxHighlightEditorForm(TqvxCustomMemoView *AMemoView, TqvxCustomDesigner *ADesigner,
                                                 QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      FMemoView(AMemoView),
      FDesigner(ADesigner),
      FHighlights(std::make_unique<TqvxHighlightCollection>())
{
    setObjectName(QStringLiteral("qvxHighlightEditorForm"));
    setWindowTitle(qvxEditorText("4600"));

    ConditionsGB = qvxNamed(new QGroupBox(qvxEditorText("4601"), this), "ConditionsGB");
    HighlightsLB = qvxNamed(new QListWidget(ConditionsGB), "HighlightsLB");
    AddB = qvxNamed(new QPushButton(qvxEditorText("4602"), ConditionsGB), "AddB");
    DeleteB = qvxNamed(new QPushButton(qvxEditorText("4603"), ConditionsGB), "DeleteB");
    EditB = qvxNamed(new QPushButton(qvxEditorText("4604"), ConditionsGB), "EditB");
    UpB = qvxNamed(new QToolButton(ConditionsGB), "UpB");
    UpB->setArrowType(Qt::UpArrow);
    DownB = qvxNamed(new QToolButton(ConditionsGB), "DownB");
    DownB->setArrowType(Qt::DownArrow);
    auto *conditions = new QGridLayout(ConditionsGB);
    conditions->addWidget(HighlightsLB, 0, 0, 5, 1);
    conditions->addWidget(AddB, 0, 1);
    conditions->addWidget(DeleteB, 1, 1);
    conditions->addWidget(EditB, 2, 1);
    auto *moves = new QHBoxLayout;
    moves->addWidget(UpB);
    moves->addWidget(DownB);
    conditions->addLayout(moves, 3, 1);

    StyleGB = qvxNamed(new QGroupBox(qvxEditorText("4605"), this), "StyleGB");
    FrameCB = qvxNamed(new QCheckBox(StyleGB), "FrameCB");
    FillCB = qvxNamed(new QCheckBox(StyleGB), "FillCB");
    FontCB = qvxNamed(new QCheckBox(StyleGB), "FontCB");
    FrameB = qvxNamed(new QToolButton(StyleGB), "FrameB");
    FrameB->setText(qvxEditorText("4606"));
    FillB = qvxNamed(new QToolButton(StyleGB), "FillB");
    FillB->setText(qvxEditorText("4607"));
    FontB = qvxNamed(new QToolButton(StyleGB), "FontB");
    FontB->setText(qvxEditorText("4608"));
    VisibleCB = qvxNamed(new QCheckBox(qvxEditorText("4609"), StyleGB), "VisibleCB");
    PaintBox1 = qvxNamed(new HighlightSample(this, StyleGB), "PaintBox1");
    auto *style = new QGridLayout(StyleGB);
    const std::pair<QCheckBox *, QToolButton *> rows[] = {{FrameCB, FrameB}, {FillCB, FillB}, {FontCB, FontB}};
    for (int i = 0; i < 3; ++i) {
        style->addWidget(rows[i].first, i, 0);
        style->addWidget(rows[i].second, i, 1);
    }
    style->addWidget(VisibleCB, 3, 0, 1, 2);
    style->addWidget(PaintBox1, 0, 2, 4, 1);

    QHBoxLayout *buttons = OkCancelRow(OKB, "OKB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ConditionsGB);
    layout->addWidget(StyleGB);
    layout->addLayout(buttons);

    // Code that changes the rows sets FUpdating and calls the refresh itself once the collection
    // matches again.
    connect(HighlightsLB, &QListWidget::currentRowChanged, this, [this] {
        if (!FUpdating)
            SelectionChanged();
    });
    connect(AddB, &QPushButton::clicked, this, [this] { AddHighlight(); });
    connect(DeleteB, &QPushButton::clicked, this, [this] { DeleteHighlight(); });
    connect(EditB, &QPushButton::clicked, this, [this] { EditHighlight(); });
    connect(UpB, &QToolButton::clicked, this, [this] { MoveHighlight(-1); });
    connect(DownB, &QToolButton::clicked, this, [this] { MoveHighlight(1); });
    // Ties a check box to one setter of the current highlight. UpdateControls afterwards enables
    // or disables the matching edit button; the setChecked calls it makes come back here and are
    // stopped by FUpdating.
    const auto flag = [this](QCheckBox *Box, void (TqvxHighlight::*Set)(bool)) {
        connect(Box, &QCheckBox::toggled, this, [this, Set](bool On) {
            if (FUpdating || !FCurHighlight)
                return;
            (FCurHighlight->*Set)(On);
            UpdateControls();
        });
    };
    flag(FrameCB, &TqvxHighlight::SetApplyFrame);
    flag(FillCB, &TqvxHighlight::SetApplyFill);
    flag(FontCB, &TqvxHighlight::SetApplyFont);
    flag(VisibleCB, &TqvxHighlight::SetVisible);
    connect(FrameB, &QToolButton::clicked, this, [this] { EditFrame(); });
    connect(FillB, &QToolButton::clicked, this, [this] { EditFill(); });
    connect(FontB, &QToolButton::clicked, this, [this] { EditFont(); });
    ReadHighlights();
}

// Deleting a widget detaches it from its parent, so neither a host page nor the dialog deletes the
// groups a second time. The sample in StyleGB also keeps a pointer to this form and mustn't
// outlive it. The body has to stay where TqvxHighlightCollection is complete, as the header only
// declares it.
TqvxHighlightEditorForm::~TqvxHighlightEditorForm()
{
    // The groups may still sit on a host page that outlives the editor.
    delete ConditionsGB;
    delete StyleGB;
}

// Reloads the working list from the object and drops edits not yet applied. Without a text object
// the list is empty.
void TqvxHighlightEditorForm::ReadHighlights()
{
    FHighlights->Clear();
    if (FMemoView)
        FHighlights->Assign(FMemoView->Highlights());
    // A single unconditioned highlight is how a text object without highlights is stored.
    if (FHighlights->Count() == 1 && FHighlights->Items(0)->Condition().isEmpty())
        FHighlights->Clear();
    FUpdating = true;
    HighlightsLB->clear();
    for (int i = 0; i < FHighlights->Count(); ++i)
        HighlightsLB->addItem(FHighlights->Items(i)->Condition());
    HighlightsLB->setCurrentRow(FHighlights->Count() > 0 ? 0 : -1);
    FUpdating = false;
    // The row signal was suppressed, so this call is what replaces FCurHighlight, which still
    // refers to an item from before the Clear.
    SelectionChanged();
}

// Without a valid row, as in an empty list where the row is -1, there is no current highlight and
// the style controls are disabled.
void TqvxHighlightEditorForm::SelectionChanged()
{
    const int row = HighlightsLB->currentRow();
    FCurHighlight = row >= 0 && row < FHighlights->Count() ? FHighlights->Items(row) : nullptr;
    UpdateControls();
}

// Each test of current comes before the use of FCurHighlight, so a null pointer just gives
// unchecked, disabled controls.
void TqvxHighlightEditorForm::UpdateControls()
{
    FUpdating = true;
    const bool current = FCurHighlight != nullptr;
    const int row = HighlightsLB->currentRow();
    for (QWidget *w : std::initializer_list<QWidget *>{DeleteB, EditB, FrameCB, FillCB, FontCB, VisibleCB})
        w->setEnabled(current);
    // With three rows, row 0 can only move down, row 1 both ways and row 2 only up.
    UpB->setEnabled(current && row > 0);
    DownB->setEnabled(current && row < HighlightsLB->count() - 1);
    FrameCB->setChecked(current && FCurHighlight->ApplyFrame());
    FillCB->setChecked(current && FCurHighlight->ApplyFill());
    FontCB->setChecked(current && FCurHighlight->ApplyFont());
    VisibleCB->setChecked(current && FCurHighlight->Visible());
    FrameB->setEnabled(current && FCurHighlight->ApplyFrame());
    FillB->setEnabled(current && FCurHighlight->ApplyFill());
    FontB->setEnabled(current && FCurHighlight->ApplyFont());
    FUpdating = false;
    PaintBox1->update();
}

// The designer's expression dialog starts with a sample condition. With no designer or an empty
// answer nothing is added, so no highlight with an empty condition enters the list this way.
void TqvxHighlightEditorForm::AddHighlight()
{
    const QString condition = FDesigner ? FDesigner->InsertExpression(QStringLiteral("Value = 0")) : QString();
    if (condition.isEmpty())
        return;
    // Both the collection and the list box append, so the new last row matches the new last item.
    FHighlights->Add()->SetCondition(condition);
    FUpdating = true;
    HighlightsLB->addItem(condition);
    HighlightsLB->setCurrentRow(HighlightsLB->count() - 1);
    FUpdating = false;
    SelectionChanged();
}

void TqvxHighlightEditorForm::DeleteHighlight()
{
    const int row = HighlightsLB->currentRow();
    if (row < 0 || row >= FHighlights->Count())
        return;
    // From the Delete call until SelectionChanged, FCurHighlight may point to the item just
    // removed. The guard keeps the row change caused by takeItem from reaching it.
    FUpdating = true;
    FHighlights->Delete(row);
    // takeItem gives up ownership of the list item, so it has to be deleted here.
    delete HighlightsLB->takeItem(row);
    // Selects the row that moved up into the gap, or the new last one. Deleting row 2 of three
    // selects row 1; deleting the only row gives -1, which means no selection.
    HighlightsLB->setCurrentRow(std::min(row, HighlightsLB->count() - 1));
    FUpdating = false;
    SelectionChanged();
}

// An empty answer keeps the old condition. The list text is changed together with the condition
// because the row shows it.
void TqvxHighlightEditorForm::EditHighlight()
{
    if (!FCurHighlight || !FDesigner)
        return;
    const QString condition = FDesigner->InsertExpression(FCurHighlight->Condition());
    if (condition.isEmpty())
        return;
    FCurHighlight->SetCondition(condition);
    // A current highlight implies a valid current row, so currentItem() isn't null here.
    HighlightsLB->currentItem()->setText(condition);
}

// Moves the current highlight by Delta rows and ignores a step past either end.
void TqvxHighlightEditorForm::MoveHighlight(int Delta)
{
    const int row = HighlightsLB->currentRow();
    const int target = row + Delta;
    if (!FCurHighlight || target < 0 || target >= HighlightsLB->count())
        return;
    FUpdating = true;
    FCurHighlight->SetIndex(target);
    // The item is taken out before insertItem runs, so target counts in the shortened list. Moving
    // A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    HighlightsLB->insertItem(target, HighlightsLB->takeItem(row));
    HighlightsLB->setCurrentRow(target);
    FUpdating = false;
    // The same highlight stays current and only its position changed, so refreshing the controls
    // is enough.
    UpdateControls();
}

// The frame form edits its own copy, so Cancel leaves the highlight as it was. form.Frame() points
// into the local form and is valid only until this method returns.
void TqvxHighlightEditorForm::EditFrame()
{
    if (!FCurHighlight)
        return;
    TqvxFrameEditorForm form;
    form.SetFrame(FCurHighlight->Frame());
    if (UIService().ExecuteForm(form) == QDialog::Accepted)
        FCurHighlight->SetFrame(form.Frame());
    PaintBox1->update();
}

void TqvxHighlightEditorForm::EditFill()
{
    if (!FCurHighlight)
        return;
    TqvxFillEditorForm form;
    form.SetFill(FCurHighlight->Fill());
    if (UIService().ExecuteForm(form) == QDialog::Accepted)
        FCurHighlight->SetFill(form.Fill());
    PaintBox1->update();
}

void TqvxHighlightEditorForm::EditFont()
{
    if (!FCurHighlight)
        return;
    // The dialog works on a local copy, and the highlight is given the font only if the choice is
    // confirmed.
    TFont font;
    font.Assign(FCurHighlight->Font());
    if (qvxChooseFont(font))
        FCurHighlight->SetFont(&font);
    PaintBox1->update();
}

// Adding the groups to a layout on Host makes them children of Host, which must not have a layout
// yet. The list is read again here, so it reflects the object at the time of hosting.
// UnhostControls is the matching call.
void TqvxHighlightEditorForm::HostControls(QWidget *Host)
{
    auto *layout = new QVBoxLayout(Host);
    layout->addWidget(ConditionsGB);
    layout->addWidget(StyleGB);
    ReadHighlights();
}

// Results other than Accepted leave the object alone. Adding the groups to the dialog's layout
// makes them its children again, so they no longer depend on the host page.
void TqvxHighlightEditorForm::UnhostControls(int AModalResult)
{
    if (AModalResult == QDialog::Accepted)
        ApplyToMemo();
    layout()->addWidget(ConditionsGB);
    layout()->addWidget(StyleGB);
}

void TqvxHighlightEditorForm::ApplyToMemo()
{
    if (!FMemoView)
        return;
    // The placeholder goes into a local copy, so the working list stays empty. ReadHighlights does
    // the reverse and turns a single highlight without a condition back into an empty list.
    TqvxHighlightCollection result;
    result.Assign(FHighlights.get());
    if (result.Count() == 0)
        result.Add();
    FMemoView->Highlights()->Assign(&result);
}

// The form is local and its edits vanish with it unless OK was pressed, when ApplyToMemo copies
// them to the object first.
bool TqvxHighlightEditorForm::Execute(TqvxCustomMemoView *MemoView, TqvxCustomDesigner *Designer)
{
    TqvxHighlightEditorForm form(MemoView, Designer, QApplication::activeWindow());
    if (UIService().ExecuteForm(form) != QDialog::Accepted)
        return false;
    form.ApplyToMemo();
    return true;
}
