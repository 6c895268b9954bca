/*
 * Edits a chart object through a working copy: a tree of its series, an object inspector for the
 * chart or the chosen series, and controls for that series' data source. Tree nodes, chart series
 * and series items are matched by position alone, so adding, deleting and moving must keep all
 * three in the same order. Choosing a node leads to SelectSeries, which stores pending control
 * changes in the old item before it loads the new one. FUpdating marks the form's own writes to
 * the controls, and FModified records that the user changed something. Accepting stores the last
 * changes into the copy, and the caller takes them from there.
 */
#include "qvxChartEditorForm.h"

#include "Exceptions.h"
#include "ItemEditing.h"
#include "QtGuard.h"
#include "StringList.h"
#include "SysUtils.h"
#include "UIService.h"
#include "inspector/qvxInsp.h"
#include "qvxChart.h"
#include "qvxChartComponent.h"
#include "qvxChartGallery.h"
#include "qvxChartHelpers.h"
#include "qvxChartSeries.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

QString text(int Number)
{
    // The form's texts are stored under plain numbers, so 4100 is looked up as the key "4100".
    return qvxResourceText(QString::number(Number));
}

template <class T>
T *named(T *Widget, const char *Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// A value row's label: the series helper's parameter name in the interface's language. The
// helpers name their parameters in English (scripts and stored charts read those names); the
// single-letter axes stay as they are.
QString ParamCaption(const QString &Name)
{
    static const QString optional = QStringLiteral(" (optional)");
    // "Color (optional)" has 16 characters; without the 11 of the suffix, "Color" is left, is
    // translated by the inner call and gets the translated suffix. The recursion ends because each
    // call shortens the name.
    if (Name.endsWith(optional))
        return ParamCaption(Name.chopped(optional.size())) + qvxResourceText(QStringLiteral("chpnOptional"));
    // Looked up again on each call instead of being kept in a static, so the captions are those
    // the resources give at that moment.
    const std::pair<QLatin1String, QString> captions[] = {
        {QLatin1String("Label"), qvxResourceText(QStringLiteral("chpnLabel"))},
        {QLatin1String("Pie"), qvxResourceText(QStringLiteral("chpnPie"))},
        {QLatin1String("Start"), qvxResourceText(QStringLiteral("chpnStart"))},
        {QLatin1String("End"), qvxResourceText(QStringLiteral("chpnEnd"))},
        {QLatin1String("Next task"), qvxResourceText(QStringLiteral("chpnNextTask"))},
        {QLatin1String("Radius"), qvxResourceText(QStringLiteral("chpnRadius"))},
        {QLatin1String("Color"), qvxResourceText(QStringLiteral("chpnColor"))},
    };
    for (const auto &[name, caption] : captions)
        if (Name == name)
            return caption;
    return Name;
}

// Row height of the value boxes: a combo box's height and 4.
constexpr int ValueRowHeight = 25;

QString NodeCaption(const TChartSeries &Series)
{
    // The caption is derived from the series and stored nowhere else, so whoever changes a series'
    // name has to set the node's text again.
    return Series.KindDescription() + QStringLiteral(" - ") + Series.Name();
}

// Editing a node starts from the series' name alone and renames the series.
class TNodeDelegate : public QStyledItemDelegate
{
public:
    // The form is also the delegate's parent, so Qt deletes the delegate with the form and FForm
    // stays valid for as long as it is used.
    explicit TNodeDelegate(TqvxChartEditorForm *Form) : QStyledItemDelegate(Form), FForm(Form) {}

    void setEditorData(QWidget *Editor, const QModelIndex &Index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(Editor);
        TChartSeries *series = FForm->SeriesOfNode(FForm->ChartTree->itemFromIndex(Index));
        // A node without a series shows its text unchanged through the default handling.
        if (edit && series)
            edit->setText(series->Name());
        else
            QStyledItemDelegate::setEditorData(Editor, Index);
    }
    void setModelData(QWidget *Editor, QAbstractItemModel *, const QModelIndex &Index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(Editor);
        if (!edit)
            return;
        const QString name = edit->text();
        // Nothing is written to the model here, because RenameSeries sets the full caption itself.
        // A refused name raises an exception, which is caught at this point since Qt does not
        // support exceptions passing through its event handling.
        GuardedCall("TqvxChartEditorForm::ChartTree.Edited", [&] { FForm->RenameSeries(FForm->ChartTree->itemFromIndex(Index), name); });
    }

private:
    TqvxChartEditorForm *FForm;
};

// The chart's palette image, drawn into the tree's 24 x 24 icon.
QIcon ChartNodeIcon()
{
    QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill, whatever lies around the drawn picture
    // would be random.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    GlobalResources().ObjectImages().Draw(p, 4, 4, 25);
    p.end();
    return QIcon(QPixmap::fromImage(icon));
}

} // namespace

// The working copy has no owner and belongs to no report. Its AfterConstruction is virtual and so
// has to run after the constructor, when the object is complete.
TqvxChartEditorForm::TqvxChartEditorForm(TqvxReport *Report, TqvxCustomDesigner *Designer, QWidget *AParent)
    : QDialog(AParent)
    , FReport(Report)
    , FDesigner(Designer)
    , FChart(RunAfterConstruction(new TqvxChartView(nullptr)))
{
    setObjectName(QStringLiteral("qvxChartEditorForm"));
    setWindowTitle(text(4100));
    // Names of data sets are looked up through this report, which the ownerless copy could not
    // find by itself.
    FChart->SeriesData()->SetReport(Report);

    ChartTree = named(new QTreeWidget(this), "ChartTree");
    ChartTree->setHeaderHidden(true);
    ChartTree->setIconSize(QSize(24, 24));
    ChartTree->setItemDelegate(new TNodeDelegate(this));
    ChartTree->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(ChartTree, &QTreeWidget::currentItemChanged, this, Guarded("TqvxChartEditorForm::ChartTree", [this] { TreeChanged(); }));

    const auto button = [this](const char *Name, const char *Caption, int Hint) {
        auto *b = named(new QToolButton(this), Name);
        b->setText(QString::fromLatin1(Caption));
        // In a tool tip an accelerator's "&" would appear as a plain character, so it is taken
        // out.
        b->setToolTip(text(Hint).remove(QLatin1Char('&')));
        b->setFixedSize(25, 25);
        return b;
    };
    AddB = button("AddB", "+", 4101);
    DeleteB = button("DeleteB", "-", 4102);
    EditB = button("EditB", "...", 4103);
    EditB->hide();
    // The arrow buttons have no hint of their own; the number passed just satisfies the helper,
    // and the tip is emptied right after.
    UPB = button("UPB", "^", 4101);
    UPB->setToolTip(QString());
    UPB->setArrowType(Qt::UpArrow);
    DownB = button("DownB", "v", 4101);
    DownB->setToolTip(QString());
    DownB->setArrowType(Qt::DownArrow);
    connect(AddB, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::AddB", [this] { AddSeriesClick(); }));
    connect(DeleteB, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::DeleteB", [this] { DeleteSeriesClick(); }));
    connect(UPB, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::UPB", [this] { MoveSeries(-1); }));
    connect(DownB, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::DownB", [this] { MoveSeries(1); }));

    InspSite = named(new QWidget(this), "InspSite");
    // Without a designer there is no inspector, so code that uses FInspector has to test it first.
    if (Designer) {
        FInspector = new TqvxObjectInspector(Designer, InspSite);
        FInspector->SetGridOnly(true);
        auto *site = new QVBoxLayout(InspSite);
        site->setContentsMargins(0, 0, 0, 0);
        site->addWidget(FInspector);
        // A change in the inspector may rename a series: the tree follows.
        FInspector->OnModify = [this](QObject *) {
            // The callback ignores which object changed and renews all captions. It needs the root
            // node, which exists once BuildTree has run. Setting a text does not change the
            // current node, so no series is reloaded.
            for (int i = 0; i < ChartTree->topLevelItem(0)->childCount(); ++i) {
                QTreeWidgetItem *node = ChartTree->topLevelItem(0)->child(i);
                if (TChartSeries *series = SeriesOfNode(node))
                    node->setText(0, NodeCaption(*series));
            }
        };
    }

    HintL = named(new QLabel(text(4109).remove(QLatin1Char('&')), this), "HintL");
    HintL->setWordWrap(true);
    HintL->setAlignment(Qt::AlignCenter);
    SourcePanel = named(new QWidget(this), "SourcePanel");

    DataSourceGB = named(new QGroupBox(text(4107).remove(QLatin1Char('&')), SourcePanel), "DataSourceGB");
    DBSourceRB = named(new QRadioButton(text(4106), DataSourceGB), "DBSourceRB");
    DatasetsCB = named(new QComboBox(DataSourceGB), "DatasetsCB");
    BandSourceRB = named(new QRadioButton(text(4104), DataSourceGB), "BandSourceRB");
    DatabandsCB = named(new QComboBox(DataSourceGB), "DatabandsCB");
    FixedDataRB = named(new QRadioButton(text(4105).remove(QLatin1Char('&')), DataSourceGB), "FixedDataRB");
    DBSourceRB->setGeometry(8, 18, 110, 20);
    DatasetsCB->setGeometry(120, 18, 128, 21);
    BandSourceRB->setGeometry(8, 44, 110, 20);
    DatabandsCB->setGeometry(120, 44, 128, 21);
    FixedDataRB->setGeometry(8, 70, 200, 20);
    // Uses clicked, which a setChecked call does not emit. With toggled, loading an item would run
    // SourceChanged and empty the boxes just being filled.
    for (QRadioButton *b : {DBSourceRB, BandSourceRB, FixedDataRB})
        connect(b, &QRadioButton::clicked, this, Guarded("TqvxChartEditorForm::SourceRB", [this, b] { SourceChanged(b); }));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so loading
    // an item does not get here.
    connect(DatasetsCB, &QComboBox::activated, this, Guarded("TqvxChartEditorForm::DatasetsCB", [this] {
        FillValueLists(DatasetsCB->currentText());
        SetModified();
    }));
    connect(DatabandsCB, &QComboBox::activated, this, Guarded("TqvxChartEditorForm::DatabandsCB", [this] {
        // A band offers the fields of its data set. No report, an unknown name or a band without a
        // data set leads to empty lists.
        auto *band = FReport ? dynamic_cast<TqvxDataBand *>(FReport->FindObject(DatabandsCB->currentText())) : nullptr;
        FillValueLists(band && band->DataSet() ? band->DataSet()->UserName() : QString());
        SetModified();
    }));

    ValuesGB = named(new QGroupBox(text(4108), SourcePanel), "ValuesGB");
    // Row k serves slot k + 1 of the item, so the widgets are named Values1CB to Values6CB.
    for (int k = 0; k < 6; ++k) {
        ValuesL[std::size_t(k)] = new QLabel(ValuesGB);
        ValuesL[std::size_t(k)]->setObjectName(QStringLiteral("Values%1L").arg(k + 1));
        ValuesCB[std::size_t(k)] = new QComboBox(ValuesGB);
        ValuesCB[std::size_t(k)]->setObjectName(QStringLiteral("Values%1CB").arg(k + 1));
        // The lists only suggest fields; free typing must stay possible, as a source can be any
        // text.
        ValuesCB[std::size_t(k)]->setEditable(true);
        ValuesL[std::size_t(k)]->setGeometry(8, 20 + k * ValueRowHeight, 90, 21);
        ValuesCB[std::size_t(k)]->setGeometry(100, 20 + k * ValueRowHeight, 148, 21);
        // This signal also comes when the program sets the text, and SetModified filters those
        // cases out through FUpdating.
        connect(ValuesCB[std::size_t(k)], &QComboBox::editTextChanged, this, [this] { SetModified(); });
    }

    OptionsGB = named(new QGroupBox(text(4114), SourcePanel), "OptionsGB");
    SortLbl = named(new QLabel(text(4117), OptionsGB), "SortLbl");
    SortCB = named(new QComboBox(OptionsGB), "SortCB");
    // The order must follow TqvxSeriesSortOrder, because the box index is cast to and from that
    // type.
    for (const char *key : {"chsoNone", "chsoAscending", "chsoDescending"})
        SortCB->addItem(GlobalResources().Get(QString::fromLatin1(key)).remove(QLatin1Char('&')));
    ShowTopLbl = named(new QLabel(text(4115), OptionsGB), "ShowTopLbl");
    TopNE = named(new QLineEdit(OptionsGB), "TopNE");
    UpDown1 = named(new QWidget(OptionsGB), "UpDown1");
    UpDown1Up = named(new QToolButton(UpDown1), "UpDown1Up");
    UpDown1Down = named(new QToolButton(UpDown1), "UpDown1Down");
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down->setArrowType(Qt::DownArrow);
    UpDown1Up->setGeometry(0, 0, 17, 11);
    UpDown1Down->setGeometry(0, 11, 17, 11);
    CaptionLbl = named(new QLabel(text(4116), OptionsGB), "CaptionLbl");
    TopNCaptionE = named(new QLineEdit(OptionsGB), "TopNCaptionE");
    XLbl = named(new QLabel(text(4126), OptionsGB), "XLbl");
    XTypeCB = named(new QComboBox(OptionsGB), "XTypeCB");
    // The position stands for the TqvxSeriesXType value here too, so the entries cannot be
    // reordered on their own.
    for (const char *key : {"chxtText", "chxtNumber", "chxtDate"})
        XTypeCB->addItem(GlobalResources().Get(QString::fromLatin1(key)).remove(QLatin1Char('&')));
    SortLbl->setGeometry(8, 20, 90, 21);
    SortCB->setGeometry(100, 20, 148, 21);
    ShowTopLbl->setGeometry(8, 46, 90, 21);
    TopNE->setGeometry(100, 46, 131, 21);
    UpDown1->setGeometry(231, 46, 17, 22);
    CaptionLbl->setGeometry(8, 72, 90, 21);
    TopNCaptionE->setGeometry(100, 72, 148, 21);
    XLbl->setGeometry(8, 98, 90, 21);
    XTypeCB->setGeometry(100, 98, 148, 21);
    connect(SortCB, &QComboBox::activated, this, [this] { SetModified(); });
    connect(XTypeCB, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });
    connect(TopNE, &QLineEdit::textChanged, this, [this] { SetModified(); });
    connect(TopNCaptionE, &QLineEdit::textChanged, this, [this] { SetModified(); });
    connect(UpDown1Up, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::UpDown1", [this] { StepTopN(1); }));
    connect(UpDown1Down, &QToolButton::clicked, this, Guarded("TqvxChartEditorForm::UpDown1", [this] { StepTopN(-1); }));

    OkB = named(new QPushButton(text(1), this), "OkB");
    OkB->setDefault(true);
    CancelB = named(new QPushButton(text(2), this), "CancelB");
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);

    // The form's own layout, mirrored in a right-to-left program.
    resize(527, 444);
    const bool rtl = QApplication::isRightToLeft();
    const auto place = [&](QWidget *W, int X, int Y, int Wd, int H) {
        // Mirrored, the tree at 8 with width 200 goes to 527 - 8 - 200 = 319 and keeps its
        // distance of 8, now from the right edge. The 527 must match the width set in resize.
        W->setGeometry(rtl ? 527 - X - Wd : X, Y, Wd, H);
    };
    place(ChartTree, 8, 8, 200, 168);
    place(AddB, 212, 8, 25, 25);
    place(DeleteB, 212, 37, 25, 25);
    place(EditB, 212, 66, 25, 25);
    place(UPB, 212, 95, 25, 25);
    place(DownB, 212, 124, 25, 25);
    place(InspSite, 8, 184, 229, 252);
    place(SourcePanel, 245, 0, 274, 404);
    place(HintL, 253, 150, 258, 80);
    place(OkB, 361, 412, 75, 25);
    place(CancelB, 444, 412, 75, 25);
    DataSourceGB->setGeometry(8, 8, 258, 98);
    // Starts with all six rows; loading an item shrinks the group to the rows its series uses.
    PlaceGroups(6);
    if (FInspector)
        FInspector->SetSplitterPos(InspSite->width() / 2);
    SourcePanel->hide();
}

TqvxChartEditorForm::~TqvxChartEditorForm()
{
    // The inspector's rows point into the working copy, which goes with the form.
    if (FInspector)
        FInspector->SetSelectedObjects(std::vector<TTracked<TPersistent>>());
}

void TqvxChartEditorForm::PlaceGroups(int VisibleRows)
{
    // The designed height is for six rows. With four rows shown it is 2 * 25 = 50 less, and the
    // options group below moves up by the same 50, keeping a gap of 8.
    const int height = ValuesDesignedHeight - (6 - VisibleRows) * ValueRowHeight;
    ValuesGB->setGeometry(8, 112, 258, height);
    OptionsGB->setGeometry(8, 112 + height + 8, 258, 128);
}

void TqvxChartEditorForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Loading again then would rebuild the tree and lose the selection and unstored
    // changes.
    if (Event->spontaneous())
        return;
    GuardedCall("TqvxChartEditorForm::showEvent", [this] {
        {
            const QSignalBlocker quiet(DatasetsCB);
            DatasetsCB->clear();
            if (FReport) {
                TStringList names;
                FReport->GetDataSetList(names);
                for (int i = 0; i < names.Count(); ++i)
                    DatasetsCB->addItem(names.Strings(i));
            }
            // QComboBox selects the first entry when an empty box is filled; -1 takes that back,
            // so no data set looks chosen.
            DatasetsCB->setCurrentIndex(-1);
        }
        {
            const QSignalBlocker quiet(DatabandsCB);
            DatabandsCB->clear();
            std::vector<TqvxComponent *> objects;
            // The bands come from the designer's objects if there is a designer and otherwise from
            // the report. The data set names above need a report.
            if (FDesigner) {
                for (const TTracked<TqvxComponent> &c : FDesigner->Objects())
                    if (c)
                        objects.push_back(c.Get());
            } else if (FReport) {
                for (TqvxComponent *c : FReport->AllObjects())
                    objects.push_back(c);
            }
            // The name is all the box keeps; StoreControls finds the band in the report again by
            // it.
            for (TqvxComponent *c : objects)
                if (dynamic_cast<TqvxDataBand *>(c))
                    DatabandsCB->addItem(c->Name());
            DatabandsCB->setCurrentIndex(-1);
        }
        BuildTree();
        // The current size becomes the minimum and its height the maximum too, so the dialog can
        // grow in width only.
        setMinimumSize(size());
        setMaximumHeight(height());
    });
}

void TqvxChartEditorForm::keyPressEvent(QKeyEvent *Event)
{
    // Just the plain key opens the help. Other keys go on to QDialog, which handles Enter and
    // Escape.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        GuardedCall("TqvxChartEditorForm::keyPressEvent", [this] { GlobalResources().Help(this); });
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TqvxChartEditorForm::wheelEvent(QWheelEvent *Event)
{
    if (FInspector && FInspector->PaintBox()) {
        // The event carries a position relative to its receiver, so the copy needs it converted
        // for the paint box. sendEvent delivers at once and does not take ownership, which is why
        // the copy can live on the stack.
        QWheelEvent copy(FInspector->PaintBox()->mapFromGlobal(Event->globalPosition()), Event->globalPosition(), Event->pixelDelta(),
                         Event->angleDelta(), Event->buttons(), Event->modifiers(), Event->phase(), Event->inverted());
        QApplication::sendEvent(FInspector->PaintBox(), &copy);
        return;
    }
    QDialog::wheelEvent(Event);
}

void TqvxChartEditorForm::done(int Result)
{
    if (Result == QDialog::Accepted) {
        // The inspector finishes its pending edit first, then SelectSeries stores the controls. If
        // either raises, for example on a TopN that is no number, the dialog stays open with the
        // same item loaded. Cancelling skips all this, as the working copy is dropped.
        const bool stored = GuardedCall("TqvxChartEditorForm::done", [this] {
            if (FInspector)
                FInspector->FormDeactivate();
            SelectSeries(nullptr);
        });
        if (!stored)
            return;
    }
    QDialog::done(Result);
}

// ---- the tree -----------------------------------------------------------------------------------

TChartSeries *TqvxChartEditorForm::SeriesOfNode(const QTreeWidgetItem *Node) const
{
    // The root node stands for the chart itself and has no series.
    if (!Node || !Node->parent())
        return nullptr;
    const int index = Node->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(Node));
    const TCustomChart *chart = FChart->Chart();
    // The node's position is the series' index; a node beyond the chart's series gives null.
    return index >= 0 && index < chart->SeriesCount() ? chart->Series(index) : nullptr;
}

QTreeWidgetItem *TqvxChartEditorForm::AddNode(TChartSeries *Series)
{
    QTreeWidgetItem *root = ChartTree->topLevelItem(0);
    // Appends below the root, so BuildTree must have made the root, and the call order must be the
    // series order. Without the editable flag the node could not be renamed in place.
    auto *node = new QTreeWidgetItem(root, QStringList{NodeCaption(*Series)});
    node->setIcon(0, root->icon(0));
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void TqvxChartEditorForm::BuildTree()
{
    // Keeps the tree from reporting selection changes while it is half built; the selection is
    // made once, at the end.
    const QSignalBlocker quiet(ChartTree);
    ChartTree->clear();
    auto *root = new QTreeWidgetItem(ChartTree, QStringList{QStringLiteral("Chart")});
    root->setIcon(0, ChartNodeIcon());
    root->setFlags(root->flags() & ~Qt::ItemIsEditable);
    TCustomChart &chart = *FChart->Chart();
    for (TChartSeries *series : chart.SeriesList())
        AddNode(series);
    ChartTree->expandAll();
    ChartTree->setCurrentItem(root);
    // Both are reset before SelectSeries, which would otherwise store the controls into the item
    // chosen before the rebuild.
    FCurrent = nullptr;
    FModified = false;
    SelectSeries(nullptr);
}

void TqvxChartEditorForm::TreeChanged()
{
    QTreeWidgetItem *node = ChartTree->currentItem();
    TqvxSeriesItem *item = nullptr;
    // Only nodes below the root lead to an item. The root, no node at all or a position without an
    // item gives null, which selects the chart.
    if (node && node->parent()) {
        const int index = node->parent()->indexOfChild(node);
        if (index >= 0 && index < FChart->SeriesData()->Count())
            item = FChart->SeriesData()->GetSeries(index);
    }
    SelectSeries(item);
}

void TqvxChartEditorForm::RenameSeries(QTreeWidgetItem *Node, const QString &Name)
{
    TChartSeries *series = SeriesOfNode(Node);
    if (!series)
        return;
    // A name the chart refuses leaves the node as it was.
    const QString old = series->Name();
    // The caption is restored and the exception passed on, so the guarded caller learns of the
    // refusal.
    try {
        series->SetName(Name);
    } catch (...) {
        Node->setText(0, NodeCaption(*series));
        throw;
    }
    if (old != Name)
        Node->setText(0, NodeCaption(*series));
    if (FInspector)
        FInspector->UpdateProperties();
}

void TqvxChartEditorForm::SelectSeries(TqvxSeriesItem *Item)
{
    // Must come before FCurrent changes, since StoreControls writes into FCurrent. If it raises,
    // the old item is still current and its changes still count as unstored.
    if (FModified && FCurrent)
        StoreControls();
    FModified = false;
    FCurrent = Item;
    TCustomChart &chart = *FChart->Chart();
    const int index = Item ? Item->Index() : -1;
    // An item without a matching series shows the chart in the inspector, as does having no item.
    TPersistent *inspected = &chart;
    if (index >= 0 && index < chart.SeriesCount())
        inspected = chart.Series(index);
    if (FInspector)
        FInspector->Inspect({inspected});
    const int count = FChart->SeriesData()->Count();
    // Of three items, index 0 cannot go up and index 2 cannot go down.
    UPB->setEnabled(Item && index > 0);
    DownB->setEnabled(Item && index < count - 1);
    SourcePanel->setVisible(Item != nullptr);
    DeleteB->setVisible(Item != nullptr);
    UPB->setVisible(Item != nullptr);
    DownB->setVisible(Item != nullptr);
    HintL->setVisible(Item == nullptr);
    LoadControls();
}

// ---- the binding of the current item --------------------------------------------------------------

void TqvxChartEditorForm::SetModified()
{
    // Loading an item sets the same controls the user does and fires the same signals; without
    // this test every load would count as a change.
    if (!FUpdating)
        FModified = true;
}

void TqvxChartEditorForm::FillValueLists(const QString &DataSetName)
{
    QStringList fields;
    // Without a report, a name or a matching data set, the field list stays empty and the boxes
    // are just cleared of suggestions.
    if (TqvxDataSet *ds = FReport && !DataSetName.isEmpty() ? FReport->GetDataset(DataSetName) : nullptr) {
        TStringList names;
        ds->GetFieldList(names);
        // A field Amount of the data set Sales is offered as Sales."Amount", the quotes marking
        // off the field name.
        for (int i = 0; i < names.Count(); ++i)
            fields << ds->UserName() + QStringLiteral(".\"") + names.Strings(i) + QLatin1Char('"');
    }
    // LoadControls calls in here with the flag already set. Putting back the former value instead
    // of false keeps the rest of that load from counting as a change by the user.
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    for (QComboBox *box : ValuesCB) {
        // The texts stay; only the lists change.
        const QString kept = box->currentText();
        // Clearing a box wipes its edit text and filling it selects the first entry, so the text
        // is saved before and written back last.
        box->clear();
        box->addItems(fields);
        box->setEditText(kept);
    }
    FUpdating = wasUpdating;
}

void TqvxChartEditorForm::LoadControls()
{
    if (!FCurrent)
        return;
    // Stays set until all controls are filled, so that none of the writes below marks the item as
    // modified.
    FUpdating = true;
    DBSourceRB->setChecked(FCurrent->DataType() == dtDBData);
    BandSourceRB->setChecked(FCurrent->DataType() == dtBandData);
    FixedDataRB->setChecked(FCurrent->DataType() == dtFixedData);
    for (int k = 0; k < 6; ++k)
        ValuesCB[std::size_t(k)]->setEditText(FCurrent->Source(k + 1));
    QStringList names;
    const int index = FCurrent->Index();
    // The series' kind decides which values it takes; its helper lists their names separated by
    // ";". An item without a series gets no names and shows the first row without a label.
    if (index < FChart->Chart()->SeriesCount())
        SplitToStrings(CreateSeriesHelper(*FChart->Chart()->Series(index))->GetParamNames(), names, QLatin1Char(';'));
    // The first row is always visible and counted beforehand. With two names, rows 0 and 1 show,
    // rows becomes 2 and the group loses 4 * 25 = 100 in height.
    int rows = 1;
    for (int k = 0; k < 6; ++k) {
        const bool visible = k == 0 || names.size() > k;
        ValuesL[std::size_t(k)]->setVisible(visible);
        ValuesCB[std::size_t(k)]->setVisible(visible);
        ValuesL[std::size_t(k)]->setText(k < names.size() ? ParamCaption(names[k]) : QString());
        if (visible && k > 0)
            ++rows;
    }
    PlaceGroups(rows);
    // If the item names both a data set and a band, the band's fields win because they are filled
    // in last. An object missing from its box gives -1, which shows no choice.
    if (TqvxDataSet *ds = FCurrent->DataSet()) {
        DatasetsCB->setCurrentIndex(DatasetsCB->findText(ds->UserName()));
        FillValueLists(ds->UserName());
    } else {
        DatasetsCB->setCurrentIndex(-1);
    }
    if (TqvxDataBand *band = FCurrent->DataBand()) {
        DatabandsCB->setCurrentIndex(DatabandsCB->findText(band->Name()));
        FillValueLists(band->DataSet() ? band->DataSet()->UserName() : QString());
    } else {
        DatabandsCB->setCurrentIndex(-1);
    }
    if (!FCurrent->DataSet() && !FCurrent->DataBand())
        FillValueLists(QString());
    TopNE->setText(QString::number(FCurrent->TopN()));
    TopNCaptionE->setText(FCurrent->TopNCaption());
    SortCB->setCurrentIndex(int(FCurrent->SortOrder()));
    XTypeCB->setCurrentIndex(int(FCurrent->XType()));
    FUpdating = false;
    FModified = false;
}

void TqvxChartEditorForm::StoreControls()
{
    if (!FCurrent)
        return;
    // Converted first: a TopN that is not a number leaves the item as it was.
    const int topN = StrToInt(TopNE->text());
    // Anything other than the first two buttons counts as fixed data.
    FCurrent->SetDataType(DBSourceRB->isChecked() ? dtDBData : BandSourceRB->isChecked() ? dtBandData : dtFixedData);
    // An empty choice or a missing report clears the band, and the data set likewise. The cast
    // gives null if the name now belongs to another kind of object.
    FCurrent->SetDataBand(FReport && DatabandsCB->currentIndex() >= 0
                              ? dynamic_cast<TqvxDataBand *>(FReport->FindObject(DatabandsCB->currentText()))
                              : nullptr);
    FCurrent->SetDataSet(FReport && DatasetsCB->currentIndex() >= 0 ? FReport->GetDataset(DatasetsCB->currentText()) : nullptr);
    for (int k = 0; k < 6; ++k)
        FCurrent->SetSource(k + 1, ValuesCB[std::size_t(k)]->currentText());
    // A box without a choice has index -1, which is no enum value; it is stored as the first one,
    // here soNone.
    FCurrent->SetSortOrder(TqvxSeriesSortOrder(std::max(0, SortCB->currentIndex())));
    FCurrent->SetTopN(topN);
    FCurrent->SetTopNCaption(TopNCaptionE->text());
    FCurrent->SetXType(TqvxSeriesXType(std::max(0, XTypeCB->currentIndex())));
    FModified = false;
}

void TqvxChartEditorForm::SourceChanged(QRadioButton *Button)
{
    Q_UNUSED(Button);
    // Whichever button was clicked, both choices are emptied, so one made for the former source is
    // not stored with the new one. The typed sources stay, because FillValueLists preserves them.
    DatasetsCB->setCurrentIndex(-1);
    DatabandsCB->setCurrentIndex(-1);
    FillValueLists(QString());
    SetModified();
}

void TqvxChartEditorForm::StepTopN(int Delta)
{
    bool ok = false;
    const int value = TopNE->text().toInt(&ok);
    // Text that is no number counts as 0, so stepping up from it gives 1. The lower bound is 0:
    // stepping down from 0 stays there.
    TopNE->setText(QString::number(std::max(0, (ok ? value : 0) + Delta)));
    SetModified();
}

// ---- adding, deleting, moving series ----------------------------------------------------------------

void TqvxChartEditorForm::AddSeriesClick()
{
    // The new series and its item both go to the end, and so does the node, which keeps the
    // positions matched.
    TqvxChartGalleryForm gallery(this);
    if (UIService().ExecuteForm(gallery) != QDialog::Accepted || gallery.SelectedKind() < 0)
        return;
    FChart->AddSeries(TqvxChartSeries(gallery.SelectedKind()));
    TCustomChart &chart = *FChart->Chart();
    // Covers a kind that produced no series in an empty chart, where the index below would be -1.
    if (chart.SeriesCount() == 0)
        return;
    QTreeWidgetItem *node = AddNode(chart.Series(chart.SeriesCount() - 1));
    // Making the node current runs TreeChanged, which stores the item edited before and loads the
    // new one.
    ChartTree->setCurrentItem(node);
}

void TqvxChartEditorForm::DeleteSeriesClick()
{
    // A caption being typed goes with its series.
    EndItemEdit(ChartTree, false);
    if (!FCurrent)
        return;
    // Read while the item still exists; the series, the item and the node are all found by this
    // one index.
    const int index = FCurrent->Index();
    // Changes not yet stored go with the item.
    FModified = false;
    TqvxSeriesItem *item = FCurrent;
    // Cleared before anything is deleted, so that no later SelectSeries writes into the freed
    // item.
    FCurrent = nullptr;
    // The inspector may be showing the series about to be deleted and has to let go of it first.
    if (FInspector)
        FInspector->SetSelectedObjects(std::vector<TTracked<TPersistent>>());
    TCustomChart &chart = *FChart->Chart();
    // Deleting the series also takes it out of the chart's list, so the following series move up
    // by one, as the nodes do below.
    if (index < chart.SeriesCount())
        delete chart.Series(index);
    delete item;
    QTreeWidgetItem *root = ChartTree->topLevelItem(0);
    {
        // Deleting the current node makes Qt choose another one; unblocked, that would start a
        // selection in the middle of the deletion.
        const QSignalBlocker quiet(ChartTree);
        delete root->child(index);
    }
    ChartTree->setCurrentItem(root);
    // Called directly because the root may already be current after the deletion, and then
    // setCurrentItem sends no signal.
    SelectSeries(nullptr);
}

void TqvxChartEditorForm::MoveSeries(int Delta)
{
    // A caption being typed belongs to the series it was typed on: it is taken before the
    // nodes move, not given to whichever series then stands at the edited row.
    EndItemEdit(ChartTree, true);
    if (!FCurrent)
        return;
    const int from = FCurrent->Index();
    const int to = from + Delta;
    TCustomChart &chart = *FChart->Chart();
    // The target must exist among the items and among the series, since both are moved.
    if (to < 0 || to >= FChart->SeriesData()->Count() || to >= chart.SeriesCount())
        return;
    // Comes before the first move: if storing raises, series, items and nodes are all still in
    // their old order.
    if (FModified)
        StoreControls();
    // Series, item and node each go to the same index, which is what keeps the matching by
    // position intact.
    chart.MoveSeries(from, to);
    TqvxSeriesItem *item = FCurrent;
    item->SetIndex(to);
    QTreeWidgetItem *root = ChartTree->topLevelItem(0);
    {
        // Taking out the node changes the current one for a moment; without the block, TreeChanged
        // would load a neighbouring series.
        const QSignalBlocker quiet(ChartTree);
        QTreeWidgetItem *node = root->takeChild(from);
        root->insertChild(to, node);
        ChartTree->setCurrentItem(node);
    }
    // With nothing current there is nothing to store back; selecting the item again sets the up
    // and down buttons for its new position.
    FCurrent = nullptr;
    SelectSeries(item);
}
