#pragma once
// What the designer's editor dialogs share: texts from the resource table, controls known by
// their names, the OK and Cancel row, and F1 for the dialog's help topic.
#include "PlatformTypes.h"

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QIcon;
class QPushButton;
class TqvxReport;

// A number typed by hand, "0,5" and "0.5" alike; Default for text that is no number.
Extended qvxTypedNumber(const QString &Text, Extended Default);
// The text of a resource key (the key itself when the table has none).
QString qvxEditorText(const char *Key);
// Image Index of the designer's button images; an empty icon where the list has none.
QIcon qvxButtonIcon(int Index);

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
    // The dialog keeps its place (position, size, maximized) in the report's settings store,
    // section "Form5." + Class: "Visible" is written and the place restored as it shows, the
    // place stored as it hides, whatever button closed it. Class names the section after the
    // dialog's class, so a derived dialog keeps its place apart.
    void RememberPlace(TqvxReport *Report, const QString &Class);
    const QString &PlaceSection() const { return FPlaceSection; }
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    bool FHelpKey;
    TqvxReport *FPlaceReport = nullptr;
    QString FPlaceSection;
};

// The report menu's dialogs know the base by this name.
using TqvxEditDialog = TqvxEditorDialog;
