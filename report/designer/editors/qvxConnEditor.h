#pragma once
// TqvxConnEditorForm, the stand-alone designer's named database connections: the connection
// strings under "\Software\Quorvi Works\Connections" of the machine ("System") and of the current
// user ("User"), which the report data dialog offers. Closing the dialog, in any way, writes
// the list back.
#include "editors/qvxEditDialog.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TqvxReport;

// The names of the stored connections, the machine's first, then the user's, in the order each
// store keeps them; a store without the key gives none.
QStringList qvxConnectionNames();

class TqvxConnEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxConnEditorForm(QWidget *AParent = nullptr);

    // Set by the caller; the item dialog edits connection strings through its OnEditConnection.
    TqvxReport *Report = nullptr;

    // Reads the list, runs the dialog, writes the list.
    void Execute();
    // The connections of the machine, then the user's.
    void Load();
    // Each store gets exactly the connections of its type: a store whose connections did not
    // change is left alone, and nothing else of the file the store lives in is touched. A store
    // that cannot be written is named in a message.
    void Save();

    void NewBClick();
    void EditBClick();
    void DeleteBClick();
    // Why Name cannot be a connection's name (empty when it can); Except is the item edited.
    QString NameProblem(const QString &Name, const QTreeWidgetItem *Except) const;

    QTreeWidget *ConnLV = nullptr;
    QPushButton *NewB = nullptr;
    QPushButton *EditB = nullptr;
    QPushButton *DeleteB = nullptr;
    QPushButton *TestB = nullptr;
    QPushButton *OKB = nullptr;

    // The item's texts: caption, type, kind; its connection string.
    static QString ConnectionString(const QTreeWidgetItem *Item);

protected:
    // Esc closes like the Close button: the list is written.
    void reject() override;

private:
    QTreeWidgetItem *AddItem(const QString &Name, const QString &Type, const QString &Connection);
    // The item dialog on Item (a new item when nil); True when it was written back.
    bool EditItem(QTreeWidgetItem *Item);
};
