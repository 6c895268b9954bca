#pragma once
// The chart editor: the series of a chart object as a tree (add, delete, move, rename), the
// object inspector on the chart or the selected series, and the data binding of the selected
// series' item. It works on a copy of the object; the caller copies it back on OK.
#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TChartSeries;
class TqvxChartView;
class TqvxCustomDesigner;
class TqvxObjectInspector;
class TqvxReport;
class TqvxSeriesItem;

class TqvxChartEditorForm : public QDialog
{
    Q_OBJECT

public:
    // Report: whose data sets and bands the series may use. The inspector needs the designer;
    // without one the form has none.
    TqvxChartEditorForm(TqvxReport *Report, TqvxCustomDesigner *Designer, QWidget *AParent = nullptr);
    ~TqvxChartEditorForm() override;

    // The working copy: the edited object is assigned to it before the form is shown.
    TqvxChartView *Chart() const { return FChart.get(); }
    TqvxSeriesItem *CurrentItem() const { return FCurrent; }
    TqvxObjectInspector *Inspector() const { return FInspector; }
    // Makes Item (nil: the chart) current; the controls go into the item that was current first.
    void SelectSeries(TqvxSeriesItem *Item);
    // The series of a node of the tree; nil for the root.
    TChartSeries *SeriesOfNode(const QTreeWidgetItem *Node) const;
    // After the series of a node was renamed: its caption.
    void RenameSeries(QTreeWidgetItem *Node, const QString &Name);

    // OK stores the controls first; a TopN that is not a number keeps the form open.
    void done(int Result) override;

    QTreeWidget *ChartTree = nullptr;
    QToolButton *AddB = nullptr;
    QToolButton *DeleteB = nullptr;
    QToolButton *EditB = nullptr;
    QToolButton *UPB = nullptr;
    QToolButton *DownB = nullptr;
    QWidget *InspSite = nullptr;
    QWidget *SourcePanel = nullptr;
    QLabel *HintL = nullptr;
    QGroupBox *DataSourceGB = nullptr;
    QRadioButton *DBSourceRB = nullptr;
    QComboBox *DatasetsCB = nullptr;
    QRadioButton *BandSourceRB = nullptr;
    QComboBox *DatabandsCB = nullptr;
    QRadioButton *FixedDataRB = nullptr;
    QGroupBox *ValuesGB = nullptr;
    std::array<QLabel *, 6> ValuesL{};
    std::array<QComboBox *, 6> ValuesCB{};
    QGroupBox *OptionsGB = nullptr;
    QLabel *SortLbl = nullptr;
    QComboBox *SortCB = nullptr;
    QLabel *ShowTopLbl = nullptr;
    QLineEdit *TopNE = nullptr;
    // The up-down beside TopNE: whole steps, not below 0.
    QWidget *UpDown1 = nullptr;
    QToolButton *UpDown1Up = nullptr;
    QToolButton *UpDown1Down = nullptr;
    QLabel *CaptionLbl = nullptr;
    QLineEdit *TopNCaptionE = nullptr;
    QLabel *XLbl = nullptr;
    QComboBox *XTypeCB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

    // The values group's height with all six rows.
    static constexpr int ValuesDesignedHeight = 176;

protected:
    void showEvent(QShowEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;

private:
    void BuildTree();
    QTreeWidgetItem *AddNode(TChartSeries *Series);
    void LoadControls();
    void StoreControls();
    void FillValueLists(const QString &DataSetName);
    void SetModified();
    void TreeChanged();
    void AddSeriesClick();
    void DeleteSeriesClick();
    void MoveSeries(int Delta);
    void SourceChanged(QRadioButton *Button);
    void StepTopN(int Delta);
    void PlaceGroups(int VisibleRows);

    TqvxReport *FReport;
    TqvxCustomDesigner *FDesigner;
    std::unique_ptr<TqvxChartView> FChart;
    TqvxObjectInspector *FInspector = nullptr;
    TqvxSeriesItem *FCurrent = nullptr;
    bool FModified = false;
    bool FUpdating = false;
};
