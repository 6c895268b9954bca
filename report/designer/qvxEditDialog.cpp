/*
 * Gives dialogs a help key and a ready pair of closing buttons; a subclass calls OkCancelRow while
 * it builds its layout.
 */
#include "qvxEditDialog.h"

#include "qvxRes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

void TqvxEditDialog::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->key() == Qt::Key_F1) {
        GlobalResources().Help(this);
        // F1 stops here; other keys, Escape and Enter among them, keep their QDialog meaning.
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

QHBoxLayout *TqvxEditDialog::OkCancelRow(QPushButton *&Ok, const char *OkName, QPushButton *&Cancel)
{
    Ok = new QPushButton(GlobalResources().ResourceByNumber(1), this);
    Ok->setObjectName(QLatin1String(OkName));
    Ok->setDefault(true);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    Cancel = new QPushButton(GlobalResources().ResourceByNumber(2), this);
    Cancel->setObjectName(QStringLiteral("CancelB"));
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The row has no parent until the caller adds it to a layout.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}
