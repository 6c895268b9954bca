/*
 * Lets the user pick one series kind from a list in a modal-style dialog with OK and Cancel. The
 * list row itself is the kind's number, so the constructor, SetSelectedKind and SelectedKind need
 * no mapping between them.
 */
#include "qvxChartGallery.h"

#include "qvxChartSeries.h"
#include "qvxUtils.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TqvxChartGalleryForm::TqvxChartGalleryForm(QWidget *AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("TeeGallery"));
    setWindowTitle(qvxResourceText(QStringLiteral("4101")).remove(QLatin1Char('&')));
    KindsLB = new QListWidget(this);
    KindsLB->setObjectName(QStringLiteral("KindsLB"));
    // Kinds are added in ascending order so that row n is kind n; sorting or filtering the list
    // would make SelectedKind return the wrong kind.
    for (int kind = 0; kind < ChartSeriesKindCount; ++kind)
        KindsLB->addItem(ChartSeriesKindDescription(kind));
    KindsLB->setCurrentRow(0);
    OkB = new QPushButton(qvxResourceText(QStringLiteral("1")), this);
    OkB->setObjectName(QStringLiteral("OkB"));
    OkB->setDefault(true);
    CancelB = new QPushButton(qvxResourceText(QStringLiteral("2")), this);
    CancelB->setObjectName(QStringLiteral("CancelB"));
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
    connect(KindsLB, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(KindsLB);
    layout->addLayout(buttons);
    resize(260, 320);
}

int TqvxChartGalleryForm::SelectedKind() const
{
    return KindsLB->currentRow();
}

void TqvxChartGalleryForm::SetSelectedKind(int Kind)
{
    // Passing -1 clears the current row, and SelectedKind then returns -1.
    KindsLB->setCurrentRow(Kind);
}
