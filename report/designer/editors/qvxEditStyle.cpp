/*
 * The editor keeps its own TqvxStyles set, and the tree, buttons and sample all work on that copy.
 * Execute copies the report's styles in, runs the form and assigns the set back only on OK. Tree
 * nodes hold indexes into the set, not pointers, so BuildList has to follow any change in its size
 * or order. UpdateControls brings the controls in line with the selected style, while two flags,
 * FBuilding and FIsLocked, keep signals raised by the code itself from being taken for user input.
 */
#include "editors/qvxEditStyle.h"

#include "Dialogs.h"
#include "Graphics.h"
#include "QtGuard.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "base/qvxDesgn_settings.h"
#include "qvxRes.h"
#include "qvxStyles.h"
#include "qvxUtils.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

QString Res(int AKey)
{
    return GlobalResources().ResourceByNumber(AKey);
}

// The style a node stands for, by its index in the working set.
constexpr int IndexRole = Qt::UserRole;

} // namespace

TqvxStyleEditorForm::TqvxStyleEditorForm(TqvxReport *AReport, TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : TqvxEditDialog(AParent), FReport(AReport), FDesigner(ADesigner), FStyles(std::make_unique<TqvxStyles>(AReport))
{
    setObjectName(QStringLiteral("qvxStyleEditorForm"));
    setWindowTitle(Res(5100));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar"));
    // The handlers run through Guarded, and the resource text serves as both caption and tool tip.
    auto addButton = [&](const char *AName, int AKey, int AImage, const std::function<void()> &AHandler) {
        QAction *action = toolBar->addAction(qvxButtonIcon(AImage), Res(AKey));
        action->setObjectName(QLatin1String(AName));
        action->setToolTip(action->text());
        connect(action, &QAction::triggered, this, Guarded("TqvxStyleEditorForm::ToolBar", AHandler));
        return action;
    };
    AddB = addButton("AddB", 5104, 89, [this] { AddStyle(); });
    DeleteB = addButton("DeleteB", 5105, 88, [this] { DeleteStyle(); });
    EditB = addButton("EditB", 5106, 68, [this] { EditStyle(); });
    toolBar->addSeparator();
    LoadB = addButton("LoadB", 5107, 1, [this] { LoadStyles(); });
    SaveB = addButton("SaveB", 5108, 2, [this] { SaveStyles(); });
    toolBar->addSeparator();
    CancelB = addButton("CancelB", 2, 55, [this] { reject(); });
    OkB = addButton("OkB", 1, 56, [this] { accept(); });

    StylesTV = new QTreeWidget(this);
    StylesTV->setObjectName(QStringLiteral("StylesTV"));
    StylesTV->setHeaderHidden(true);
    StylesTV->setRootIsDecorated(false);
    // The tree never starts an edit by itself; renaming begins in EditStyle, and F2 reaches it
    // through the event filter.
    StylesTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StylesTV->setFixedWidth(140);
    StylesTV->installEventFilter(this);

    auto styleButton = [&](const char *AName, int AKey, int ATag) {
        auto *button = new QPushButton(Res(AKey), this);
        button->setObjectName(QLatin1String(AName));
        connect(button, &QPushButton::clicked, this, [this, ATag] { StyleButtonClick(ATag); });
        return button;
    };
    ColorB = styleButton("ColorB", 5101, 2);
    FontB = styleButton("FontB", 5102, 3);
    FrameB = styleButton("FrameB", 5103, 4);
    auto applyBox = [&](const char *AName) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(AName));
        // The toggled signal also fires when code sets the box, which is why UpdateControls holds
        // FIsLocked while it does so.
        connect(box, &QCheckBox::toggled, this, [this] { ApplyChecked(); });
        return box;
    };
    ApplyFillCB = applyBox("ApplyFillCB");
    ApplyFontCB = applyBox("ApplyFontCB");
    ApplyFrameCB = applyBox("ApplyFrameCB");
    DefCB = new QCheckBox(qvxResourceText(QStringLiteral("dsStyleDefCharset")), this);
    DefCB->setObjectName(QStringLiteral("DefCB"));
    DefCB->setChecked(true);
    // The clicked signal comes from the user alone, so UpdateControls can set this box without a
    // lock. Unchecking it leaves the font's character set as it is.
    connect(DefCB, &QCheckBox::clicked, this, [this] {
        if (TqvxStyleItem *style = Selected(); style && DefCB->isChecked())
            style->Font()->SetCharset(DEFAULT_CHARSET);
    });
    PaintBox = new QWidget(this);
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setMinimumSize(200, 90);
    PaintBox->installEventFilter(this);

    auto *controls = new QGridLayout;
    controls->addWidget(ApplyFillCB, 0, 0);
    controls->addWidget(ColorB, 0, 1);
    controls->addWidget(ApplyFontCB, 1, 0);
    controls->addWidget(FontB, 1, 1);
    controls->addWidget(ApplyFrameCB, 2, 0);
    controls->addWidget(FrameB, 2, 1);
    controls->addWidget(DefCB, 3, 0, 1, 2);
    controls->addWidget(PaintBox, 4, 0, 1, 2);
    auto *body = new QHBoxLayout;
    body->addWidget(StylesTV);
    body->addLayout(controls);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 4);
    main->addWidget(toolBar);
    main->addLayout(body);
    resize(389, 251);

    // Clearing and refilling the tree moves the current item; BuildList updates the controls
    // itself once the rebuild is done.
    connect(StylesTV, &QTreeWidget::currentItemChanged, this, [this] {
        if (!FBuilding)
            UpdateControls();
    });
    connect(StylesTV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *ANode) { NodeRenamed(ANode); });
}

// The header only forward-declares TqvxStyles, and the unique_ptr needs the full type to delete
// it, so the destructor is defined here.
TqvxStyleEditorForm::~TqvxStyleEditorForm() = default;

bool TqvxStyleEditorForm::Execute()
{
    if (FReport)
        FStyles->Assign(FReport->Styles());
    // The list is built after the copy, since its nodes index the set as it stands now.
    BuildList(0);
    if (UIService().ExecuteForm(*this) != QDialog::Accepted)
        return false;
    if (FReport)
        FReport->Styles()->Assign(FStyles.get());
    return true;
}

TqvxStyleItem *TqvxStyleEditorForm::Selected() const
{
    QTreeWidgetItem *node = StylesTV->currentItem();
    if (!node)
        return nullptr;
    const int index = node->data(0, IndexRole).toInt();
    // The index is checked against the current set, so a node without a matching style gives null
    // rather than a read past the end.
    return index >= 0 && index < FStyles->Count() ? FStyles->Items(index) : nullptr;
}

void TqvxStyleEditorForm::BuildList(int Wanted)
{
    // The flag covers the whole rebuild, as clear, setFlags and setCurrentItem all raise signals.
    // The single UpdateControls at the end replaces the calls held back.
    FBuilding = true;
    StylesTV->clear();
    for (int i = 0; i < FStyles->Count(); ++i) {
        auto *node = new QTreeWidgetItem(StylesTV, QStringList(FStyles->Items(i)->Name()));
        node->setData(0, IndexRole, i);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    // After the last of three styles is deleted, Wanted is 2 and Count is 2, so row 1 is selected.
    // With an empty set Wanted becomes -1 and nothing is selected.
    if (Wanted >= FStyles->Count())
        Wanted = FStyles->Count() - 1;
    if (Wanted >= 0)
        StylesTV->setCurrentItem(StylesTV->topLevelItem(Wanted));
    FBuilding = false;
    UpdateControls();
}

void TqvxStyleEditorForm::UpdateControls()
{
    // Loading is off while the report names a parent report, and stays on when the form has no
    // report.
    LoadB->setEnabled(!FReport || FReport->ParentReport().isEmpty());
    TqvxStyleItem *style = Selected();
    for (QWidget *w : std::initializer_list<QWidget *>{ColorB, FontB, FrameB, ApplyFillCB, ApplyFontCB, ApplyFrameCB})
        w->setEnabled(style != nullptr);
    // An inherited style can be neither deleted nor renamed, though its fill, font and frame
    // controls remain available.
    DeleteB->setEnabled(style && !style->IsInherited);
    EditB->setEnabled(style && !style->IsInherited);
    if (style) {
        // Each setChecked may fire ApplyChecked, which writes all three boxes to the style.
        // Without the lock, changing the first box would store the other two while they still show
        // the previously selected style.
        FIsLocked = true;
        ApplyFillCB->setChecked(style->ApplyFill());
        ApplyFrameCB->setChecked(style->ApplyFrame());
        ApplyFontCB->setChecked(style->ApplyFont());
        FIsLocked = false;
        // A part can be edited only while the style applies it, which narrows the general enabling
        // done above.
        ColorB->setEnabled(style->ApplyFill());
        FontB->setEnabled(style->ApplyFont());
        FrameB->setEnabled(style->ApplyFrame());
        DefCB->setChecked(style->Font()->Charset() == DEFAULT_CHARSET);
    }
    PaintBox->update();
}

void TqvxStyleEditorForm::ApplyChecked()
{
    TqvxStyleItem *style = Selected();
    if (FIsLocked || !style)
        return;
    style->SetApplyFill(ApplyFillCB->isChecked());
    style->SetApplyFont(ApplyFontCB->isChecked());
    style->SetApplyFrame(ApplyFrameCB->isChecked());
    // Refreshes the edit buttons for the new choice; the lock taken inside keeps this from calling
    // back here.
    UpdateControls();
}

void TqvxStyleEditorForm::StyleButtonClick(int Tag)
{
    TqvxStyleItem *style = Selected();
    if (!style)
        return;
    switch (Tag) {
    case 2:
        // The fill editor is a hook that may be unset, in which case the button changes nothing.
        // An empty result, or one that is not a fill, leaves the style alone too.
        if (FillEditorDialog())
            if (std::unique_ptr<TPersistent> result = FillEditorDialog()(style->Fill(), false, FDesigner))
                if (auto *fill = dynamic_cast<TqvxCustomFill *>(result.get())) {
                    // The returned fill can be of another kind than the one passed in, so the
                    // style's fill type is taken from the result before the fill is set.
                    style->SetFillType(GetFillTypeOf(fill));
                    style->SetFill(fill);
                }
        break;
    case 3: {
        TFontDialog dialog(nullptr);
        dialog.SetFont(style->Font());
        if (dialog.Execute())
            style->SetFont(dialog.Font());
        // Confirmed or not: the box speaks for the character set.
        if (DefCB->isChecked())
            style->Font()->SetCharset(DEFAULT_CHARSET);
        break;
    }
    case 4:
        // The frame editor follows the same pattern as the fill, but there is no type to switch
        // first.
        if (FrameEditorDialog())
            if (std::unique_ptr<TPersistent> result = FrameEditorDialog()(style->Frame(), false, FDesigner))
                if (auto *frame = dynamic_cast<TqvxFrame *>(result.get()))
                    style->SetFrame(frame);
        break;
    default:
        break;
    }
    PaintBox->update();
}

void TqvxStyleEditorForm::AddStyle()
{
    TqvxStyleItem *style = FStyles->Add();
    // The name is given before the list is built, because the new node takes its text from the
    // style.
    style->CreateUniqueName();
    BuildList(FStyles->Count() - 1);
    // Opens the in-place editor on the new node; if the user leaves the name unchanged, the
    // generated one stays.
    EditStyle();
}

void TqvxStyleEditorForm::DeleteStyle()
{
    TqvxStyleItem *style = Selected();
    // Delete relies on the button state for the inherited check, so a direct call obeys the same
    // rule as a click.
    if (!style || !DeleteB->isEnabled())
        return;
    // Top-level rows are added in set order, so the row number is also the style's index. Passing
    // it to BuildList selects the style that moved up into the gap.
    const int index = StylesTV->indexOfTopLevelItem(StylesTV->currentItem());
    FStyles->Delete(index);
    BuildList(index);
}

void TqvxStyleEditorForm::EditStyle()
{
    // Only opens the editor; the typed text arrives later in NodeRenamed through itemChanged.
    if (QTreeWidgetItem *node = StylesTV->currentItem())
        StylesTV->editItem(node);
}

void TqvxStyleEditorForm::NodeRenamed(QTreeWidgetItem *Node)
{
    if (FBuilding)
        return;
    const int index = Node->data(0, IndexRole).toInt();
    if (index < 0 || index >= FStyles->Count())
        return;
    TqvxStyleItem *style = FStyles->Items(index);
    // Blanks around the typed name are dropped before it is compared or stored.
    const QString name = Node->text(0).trimmed();
    if (name == style->Name())
        return;
    bool renamed = false;
    // F2 opens the editor for inherited styles as well. EditB is off for them, so their new text
    // is refused here and the old name goes back, as it does for an empty name.
    if (EditB->isEnabled() && !name.isEmpty()) {
        try {
            // SetName can refuse a name by throwing; the message is shown and the node falls back
            // to the old name below.
            style->SetName(name);
            renamed = true;
        } catch (const std::exception &E) {
            ErrorMessageBox(QString::fromUtf8(E.what()));
        }
    }
    if (!renamed) {
        // Restoring the text emits itemChanged again, and the flag stops that from re-entering
        // this method.
        FBuilding = true;
        Node->setText(0, style->Name());
        FBuilding = false;
    }
}

QString TqvxStyleEditorForm::FileFilter() const
{
    return GlobalResources().Get(QStringLiteral("dsStyleFile")) + QStringLiteral(" (*.od3)|*.od3");
}

void TqvxStyleEditorForm::LoadStyles()
{
    TFileDialogRequest request;
    request.Filter = FileFilter();
    if (TqvxDesigner *settings = DesignerComponent())
        request.InitialDir = settings->OpenDir;
    if (!UIService().ExecuteFileDialog(request))
        return;
    // Read aside first: a file that cannot be read leaves the author's set as it was.
    auto loaded = std::make_unique<TqvxStyles>(FReport);
    try {
        loaded->LoadFromFile(request.FileName);
    } catch (const std::exception &E) {
        ErrorMessageBox(QString::fromUtf8(E.what()));
        return;
    }
    // The old set is destroyed here, so style pointers taken from it earlier are no longer valid.
    // BuildList follows at once to make the nodes index the new set.
    FStyles = std::move(loaded);
    BuildList(0);
}

void TqvxStyleEditorForm::SaveStyles()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = FileFilter();
    if (TqvxDesigner *settings = DesignerComponent())
        request.InitialDir = settings->SaveDir;
    if (!UIService().ExecuteFileDialog(request))
        return;
    const QFileInfo chosen(request.FileName);
    // The last suffix is replaced, or one is added: "blue.txt" and "blue" both become "blue.od3",
    // while "blue.v2.txt" becomes "blue.v2.od3".
    const QString path = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".od3"));
    try {
        FStyles->SaveToFile(path);
    } catch (const std::exception &E) {
        ErrorMessageBox(QString::fromUtf8(E.what()));
    }
}

// The preview is a real memo object that takes the selected style and draws itself, so it shows
// fill, font and frame as a memo would. It must run inside a paint event, since the painter opens
// directly on the widget.
void TqvxStyleEditorForm::PaintSample()
{
    QPainter painter(PaintBox);
    painter.fillRect(PaintBox->rect(), PaintBox->palette().color(QPalette::Base));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // A one-pixel outline is drawn one past the rectangle's width and height. Shrinking by 1 keeps
    // it visible: in a 200 pixel box the right edge falls on pixel 199.
    painter.drawRect(PaintBox->rect().adjusted(0, 0, -1, -1));
    TqvxStyleItem *style = Selected();
    if (!style)
        return;
    std::unique_ptr<TqvxMemoView> sample(NewComponent<TqvxMemoView>(nullptr));
    // The style goes in before any measuring, because its font decides the size of the text.
    sample->ApplyStyle(style);
    sample->SetText(GlobalResources().Get(QStringLiteral("dsStyleSample")));
    sample->SetGapX(20);
    sample->SetGapY(10);
    // The height is that of the text broken at the object's width: the width goes first.
    const Extended width = sample->CalcWidth();
    sample->SetWidth(width);
    const Extended height = sample->CalcHeight();
    // Centres the sample: a width of 120 in a 200 pixel box starts at 40. A sample larger than the
    // box gets a negative start and is cut equally on both sides.
    sample->SetBounds((PaintBox->width() - width) / 2, (PaintBox->height() - height) / 2, width, height);
    sample->Draw(&painter, 1, 1, 0, 0);
}

bool TqvxStyleEditorForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == PaintBox && Event->type() == QEvent::Paint) {
        PaintSample();
        // Returning true ends the event here, so the plain widget does not paint over the sample.
        return true;
    }
    if (Watched == StylesTV && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(Event)->key() == Qt::Key_F2) {
        EditStyle();
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}
