/*
 * Keeps a list of named database connections in step with two registry-style stores, one for the
 * machine and one for the current user. Execute loads both stores into the rows of a tree, runs
 * the dialog and then saves. The buttons change rows alone, so nothing reaches a store before
 * Save. A row carries all its state: name, type, kind and, hidden in its item data, the connection
 * string. Save sorts the rows by type and hands each store its full wanted set, from which
 * WriteStore works out what to delete and what to write.
 */
#include "editors/qvxConnEditor.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "Registry.h"
#include "StringList.h"
#include "UIService.h"
#include "editors/qvxConnItemEdit.h"
#include "qvxRes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

const QString ConnectionsKey = QStringLiteral("\\Software\\Quorvi Works\\Connections");
// Shown in the third column and also tested there: Save and EditBClick pass over rows whose kind
// differs from this text.
const QString AdoKind = QStringLiteral("ADO Database");

struct TStore
{
    HKEY Root;
    // Doubles as the text of a row's second column. Load writes it and Save compares against it,
    // so it has to match the "System" and "User" literals in EditItem.
    const char *Type;
};
// The machine's connections are listed before the user's.
const TStore Stores[] = {{HKEY_LOCAL_MACHINE, "System"}, {HKEY_CURRENT_USER, "User"}};

// Connection strings by name, names compared as the store compares them (without regard to case).
using TConnections = std::map<QString, std::pair<QString, QString>>;

// The folded name is the key and the spelling is kept beside it, so "Sales" and "SALES" share one
// entry and the later call wins.
void Put(TConnections &Map, const QString &Name, const QString &Connection)
{
    Map[Name.toCaseFolded()] = {Name, Connection};
}

// Calls Take with each value name of the store's connections key and the key opened.
template <class TTake>
void EachStored(HKEY Root, TTake Take)
{
    // Opened for reading, so listing needs no write access; a store without the key yields no
    // calls to Take.
    TRegistry registry(KEY_READ);
    registry.SetRootKey(Root);
    if (!registry.OpenKeyReadOnly(ConnectionsKey))
        return;
    TStringList names;
    registry.GetValueNames(names);
    for (int i = 0; i < names.Count(); ++i)
        Take(registry, names.Strings(i));
}

TConnections ReadStore(HKEY Root)
{
    TConnections result;
    EachStored(Root, [&](const TRegistry &Registry, const QString &Name) { Put(result, Name, Registry.ReadString(Name)); });
    return result;
}

// Brings the store to Wanted: values of other names go, the others are written. False when the
// store could not be written.
bool WriteStore(HKEY Root, const TConnections &Wanted)
{
    // The comparison covers spelling and connection string as well as the key. An unchanged store
    // returns here before it is opened for writing, so a user without rights to the machine's
    // store gets no error for leaving it alone.
    const TConnections stored = ReadStore(Root);
    if (stored == Wanted)
        return true;
    try {
        TRegistry registry(KEY_ALL_ACCESS);
        registry.SetRootKey(Root);
        if (!registry.OpenKey(ConnectionsKey, true))
            return false;
        bool ok = true;
        // Deleting comes before writing because of changes in case. With "Sales" stored and
        // "sales" wanted, the keys match but the spellings differ: the old value is removed first,
        // then the new one written. In the other order, the delete could hit the value just
        // written.
        for (const auto &[key, entry] : stored)
            if (!Wanted.contains(key) || Wanted.at(key).first != entry.first)
                ok = registry.DeleteValue(entry.first) && ok;
        for (const auto &[key, entry] : Wanted)
            registry.WriteString(entry.first, entry.second);
        return ok;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

// A name held by both stores appears twice.
QStringList qvxConnectionNames()
{
    QStringList names;
    for (const TStore &store : Stores)
        EachStored(store.Root, [&](const TRegistry &, const QString &Name) { names << Name; });
    return names;
}

TqvxConnEditorForm::TqvxConnEditorForm(QWidget *AParent)
    : TqvxEditorDialog(AParent)
{
    setObjectName(QStringLiteral("qvxConnEditorForm"));
    setWindowTitle(GlobalResources().ResourceByNumber(5800));
    ConnLV = qvxNamed(new QTreeWidget(this), "ConnLV");
    ConnLV->setColumnCount(3);
    ConnLV->setHeaderLabels({qvxEditorText("cpName"), QStringLiteral("Type"), QStringLiteral("Database")});
    ConnLV->setColumnWidth(0, 300);
    ConnLV->setColumnWidth(2, 150);
    ConnLV->setRootIsDecorated(false);
    ConnLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Names change through the item dialog, where NameProblem checks them, and not in place.
    ConnLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ConnLV->setMouseTracking(true);
    NewB = qvxNamed(new QPushButton(GlobalResources().ResourceByNumber(5801), this), "NewB");
    EditB = qvxNamed(new QPushButton(GlobalResources().ResourceByNumber(132), this), "EditB");
    DeleteB = qvxNamed(new QPushButton(GlobalResources().ResourceByNumber(5802), this), "DeleteB");
    TestB = qvxNamed(new QPushButton(QStringLiteral("Test"), this), "TestB");
    OKB = qvxNamed(new QPushButton(qvxEditorText("clClose"), this), "OKB");
    OKB->setDefault(true);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {NewB, EditB, DeleteB, TestB})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(OKB);
    auto *main = new QHBoxLayout(this);
    main->addWidget(ConnLV, 1);
    main->addLayout(buttons);
    resize(640, 300);

    connect(NewB, &QPushButton::clicked, this, Guarded("TqvxConnEditorForm", [this] { NewBClick(); }));
    connect(EditB, &QPushButton::clicked, this, Guarded("TqvxConnEditorForm", [this] { EditBClick(); }));
    connect(DeleteB, &QPushButton::clicked, this, Guarded("TqvxConnEditorForm", [this] { DeleteBClick(); }));
    connect(ConnLV, &QTreeWidget::itemDoubleClicked, this, Guarded("TqvxConnEditorForm", [this] { EditBClick(); }));
    connect(OKB, &QPushButton::clicked, this, &QDialog::accept);
}

QString TqvxConnEditorForm::ConnectionString(const QTreeWidgetItem *Item)
{
    return Item->data(0, Qt::UserRole).toString();
}

QTreeWidgetItem *TqvxConnEditorForm::AddItem(const QString &Name, const QString &Type, const QString &Connection)
{
    // Passing ConnLV as parent appends the row and gives the tree ownership of it.
    auto *item = new QTreeWidgetItem(ConnLV, {Name, Type, AdoKind});
    item->setData(0, Qt::UserRole, Connection);
    return item;
}

void TqvxConnEditorForm::Load()
{
    ConnLV->clear();
    for (const TStore &store : Stores) {
        TRegistry registry(KEY_READ);
        registry.SetRootKey(store.Root);
        // A missing key skips this store alone; the other one is still listed.
        if (!registry.OpenKeyReadOnly(ConnectionsKey))
            continue;
        TStringList names;
        registry.GetValueNames(names);
        for (int i = 0; i < names.Count(); ++i)
            AddItem(names.Strings(i), QString::fromLatin1(store.Type), registry.ReadString(names.Strings(i)));
    }
}

void TqvxConnEditorForm::Save()
{
    QStringList failed;
    for (const TStore &store : Stores) {
        const QString where = QString::fromLatin1(store.Type) + QStringLiteral(": ") + TRegistry::RootFolder(store.Root) +
                              QStringLiteral("Quorvi Works.ini");
        // Built afresh from the rows for each store, which is how a change of type moves a
        // connection. If "Sales" goes from User to System, the System set gains it and the User
        // set lacks it, so WriteStore adds it to one and deletes it from the other.
        TConnections wanted;
        for (int i = 0; i < ConnLV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = ConnLV->topLevelItem(i);
            if (item->text(2) == AdoKind && item->text(1) == QLatin1String(store.Type))
                Put(wanted, item->text(0), ConnectionString(item));
        }
        if (!WriteStore(store.Root, wanted))
            failed << where;
    }
    // A store left as it was loses what the author just entered: he must know.
    if (!failed.isEmpty())
        UIService().MessageDlg(GlobalResources().ResourceByNumber(5800) + QLatin1Char('\n') + failed.join(QLatin1Char('\n')),
                               mtError, mbOKOnly);
}

void TqvxConnEditorForm::Execute()
{
    Load();
    // The dialog's result is ignored on purpose of the close-always-saves rule: Save follows
    // whichever way it ended.
    UIService().ExecuteForm(*this);
    ConnLV->clearSelection();
    Save();
}

// QDialog sends Esc through reject, so turning it into accept gives the dialog a single way to
// end.
void TqvxConnEditorForm::reject()
{
    accept();
}

QString TqvxConnEditorForm::NameProblem(const QString &Name, const QTreeWidgetItem *Except) const
{
    // The store keeps its names as ini keys: "=" ends a name there, "[" begins a section, a line
    // break ends the entry, and blanks at either end are lost.
    if (Name.trimmed().isEmpty() || Name.contains(QLatin1Char('=')) || Name.contains(QLatin1Char('[')) ||
        Name.contains(QLatin1Char('\n')) || Name.contains(QLatin1Char('\r')) || Name != Name.trimmed())
        return qvxEditorText("prInvProp") + QStringLiteral(": \"") + Name + QLatin1Char('"');
    // Rows of both types are compared, so a User connection cannot take a System one's name, even
    // in other case. Except lets an edited row keep its own name; for a new connection it is null
    // and excludes nothing.
    for (int i = 0; i < ConnLV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = ConnLV->topLevelItem(i);
        if (item != Except && item->text(0).compare(Name, Qt::CaseInsensitive) == 0)
            return qvxEditorText("clDupName") + QStringLiteral(": \"") + Name + QLatin1Char('"');
    }
    return {};
}

bool TqvxConnEditorForm::EditItem(QTreeWidgetItem *Item)
{
    TqvxConnectionItemEdit dialog(this);
    dialog.Report = Report;
    // The dialog can check a name while it is open; the same check is repeated below on the name
    // finally accepted, before any row is touched.
    dialog.CheckName = [this, Item](const QString &Name) { return NameProblem(Name, Item); };
    if (Item) {
        dialog.NameE->setText(Item->text(0));
        dialog.SystemRB->setChecked(Item->text(1) == QLatin1String("System"));
        dialog.UserRB->setChecked(Item->text(1) == QLatin1String("User"));
        dialog.ConnE->setText(ConnectionString(Item));
    }
    if (UIService().ExecuteForm(dialog) != QDialog::Accepted)
        return false;
    const QString name = dialog.NameE->text();
    if (const QString problem = NameProblem(name, Item); !problem.isEmpty()) {
        UIService().MessageDlg(problem, mtError, mbOKOnly);
        return false;
    }
    const QString type = QLatin1String(dialog.SystemRB->isChecked() ? "System" : "User");
    // A new row is created this late so that a cancelled dialog or a refused name leaves the list
    // as it was. The assignments below then serve new and edited rows alike.
    if (!Item)
        Item = AddItem(name, type, dialog.ConnE->text());
    Item->setText(0, name);
    Item->setText(1, type);
    Item->setData(0, Qt::UserRole, dialog.ConnE->text());
    ConnLV->setCurrentItem(Item);
    return true;
}

void TqvxConnEditorForm::NewBClick()
{
    EditItem(nullptr);
}

void TqvxConnEditorForm::EditBClick()
{
    // A tree can have a current item that is not selected, hence the test of both.
    QTreeWidgetItem *item = ConnLV->currentItem();
    if (item && item->isSelected() && item->text(2) == AdoKind)
        EditItem(item);
}

void TqvxConnEditorForm::DeleteBClick()
{
    QTreeWidgetItem *item = ConnLV->currentItem();
    if (!item || !item->isSelected())
        return;
    TMessageRequest request;
    request.Text = QStringLiteral("Delete connection ") + item->text(0) + QLatin1Char('?');
    request.Type = mtConfirmation;
    request.Buttons = mbYesNo;
    // Destroying the item also takes it out of the tree. The stored value goes when Save finds the
    // name missing from the wanted set.
    if (UIService().ShowMessage(request) == mrYes)
        delete item;
}
