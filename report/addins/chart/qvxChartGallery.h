#pragma once
// The series gallery of the chart editor: the kinds of series the chart object makes, one of
// which the author picks for a new series.
#include <QDialog>

class QListWidget;
class QPushButton;

class TqvxChartGalleryForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxChartGalleryForm(QWidget *AParent = nullptr);

    // The kind picked (an ordinal of TqvxChartSeries), -1 for none.
    int SelectedKind() const;
    void SetSelectedKind(int Kind);

    QListWidget *KindsLB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;
};
