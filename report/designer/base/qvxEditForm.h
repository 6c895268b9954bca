#pragma once
// What the designer's editor dialogs share: the designer window as their owner, and F1 opening
// the help topic of the dialog's class.
#include "qvxClass_services.h"
#include "qvxRes.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

class TqvxEditForm : public QDialog
{
public:
    explicit TqvxEditForm(QWidget *Parent) : QDialog(Parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {}

    // The designer window when there is one, else whatever window is active.
    static QWidget *OwnerOf(TqvxCustomDesigner *Designer)
    {
        auto *owner = dynamic_cast<QWidget *>(Designer);
        return owner ? owner : QApplication::activeWindow();
    }

protected:
    // The OK (default) and Cancel buttons with their texts, right-aligned in a row for the
    // dialog's layout to take.
    QHBoxLayout *MakeButtons(QPushButton *&Ok, QPushButton *&Cancel, const char *OkName, const char *CancelName)
    {
        Ok = new QPushButton(GlobalResources().ResourceByNumber(1), this);
        Ok->setObjectName(QLatin1String(OkName));
        Ok->setDefault(true);
        connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
        Cancel = new QPushButton(GlobalResources().ResourceByNumber(2), this);
        Cancel->setObjectName(QLatin1String(CancelName));
        connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(Ok);
        row->addWidget(Cancel);
        return row;
    }

    void keyPressEvent(QKeyEvent *Event) override
    {
        if (Event->key() == Qt::Key_F1) {
            GlobalResources().Help(this);
            return;
        }
        QDialog::keyPressEvent(Event);
    }
};
