#pragma once
// What the designer's editor dialogs share: texts from the resource table, controls known by
// their names, the OK and Cancel row, and F1 for the dialog's help topic.
#include "PlatformTypes.h"

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QPushButton;

// A number typed by hand, "0,5" and "0.5" alike; Default for text that is no number.
Extended qvxTypedNumber(const QString &Text, Extended Default);
// The text of a resource key (the key itself when the table has none).
QString qvxEditorText(const char *Key);

template <class T>
T *qvxNamed(T *Widget, const char *Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

class TqvxEditorDialog : public QDialog
{
public:
    explicit TqvxEditorDialog(QWidget *AParent, Qt::WindowFlags AFlags = {}, bool AHelpKey = true);

protected:
    // OK (the default button, named OkName) and Cancel at the right end of a row.
    QHBoxLayout *OkCancelRow(QPushButton *&Ok, const char *OkName, QPushButton *&Cancel);
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    bool FHelpKey;
};

// The report menu's dialogs know the base by this name.
using TqvxEditDialog = TqvxEditorDialog;
