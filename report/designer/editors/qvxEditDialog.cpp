#include "editors/qvxEditDialog.h"

#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxRes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <exception>

Extended qvxTypedNumber(const QString &Text, Extended Default)
{
    try {
        return StrToFloatEitherSeparator(Text);
    } catch (const std::exception &) {
        // Half-typed text keeps the last good value.
        return Default;
    }
}

QString qvxEditorText(const char *Key) { return GlobalResources().Get(QLatin1String(Key)); }

TqvxEditorDialog::TqvxEditorDialog(QWidget *AParent, Qt::WindowFlags AFlags, bool AHelpKey)
    : QDialog(AParent, AFlags), FHelpKey(AHelpKey)
{
}

QHBoxLayout *TqvxEditorDialog::OkCancelRow(QPushButton *&Ok, const char *OkName, QPushButton *&Cancel)
{
    Ok = qvxNamed(new QPushButton(qvxEditorText("1"), this), OkName);
    Ok->setDefault(true);
    Cancel = qvxNamed(new QPushButton(qvxEditorText("2"), this), "CancelB");
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}

void TqvxEditorDialog::keyPressEvent(QKeyEvent *AEvent)
{
    if (FHelpKey && AEvent->key() == Qt::Key_F1) {
        GlobalResources().Help(this);
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
