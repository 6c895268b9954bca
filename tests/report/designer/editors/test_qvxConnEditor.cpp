// The named database connections: listed from the machine's and the user's store, added,
// edited and deleted, written back on close into exactly the section they live in; names the
// store could not keep refused; the stand-alone designer's menu item.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "IniFiles.h"
#include "ScriptedDialogs.h"
#include "editors/qvxConnEditor.h"
#include "editors/qvxConnItemEdit.h"
#include "qvxClass_options.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "base/qvxDesgn_settings.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

namespace {

// The configuration folders of the two roots, for one test.
class TConfigFolders
{
public:
    // Saves both variables in the initialiser list, before the body overwrites them, then points
    // each root at its own folder inside Dir. Construct it before anything that reads the stores,
    // or the real configuration of the account running the tests would be used.
    TConfigFolders()
        : FUser(qgetenv("XDG_CONFIG_HOME")), FMachine(qgetenv("XDG_CONFIG_DIRS"))
    {
        QDir().mkpath(Dir.filePath(QStringLiteral("user")));
        QDir().mkpath(Dir.filePath(QStringLiteral("machine")));
        qputenv("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", Dir.filePath(QStringLiteral("machine")).toLocal8Bit());
    }
    // The variables are put back first; Dir is a member, so its folder is deleted only after this
    // body has finished.
    ~TConfigFolders()
    {
        qputenv("XDG_CONFIG_HOME", FUser);
        qputenv("XDG_CONFIG_DIRS", FMachine);
    }
    // A machine folder nobody can write, root included: it would sit below a file.
    void LockMachine()
    {
        // A path cannot continue below a plain file, so creating the folder fails whatever rights
        // the process has. Permission bits alone would not stop root.
        QFile blocker(Dir.filePath(QStringLiteral("blocker")));
        blocker.open(QIODevice::WriteOnly);
        // Only the variable moves. File("machine") goes on naming the former folder, so it does
        // not show where the program looks after this call.
        qputenv("XDG_CONFIG_DIRS", Dir.filePath(QStringLiteral("blocker/machine")).toLocal8Bit());
    }
    // Root is the name of the subfolder, "user" or "machine". The file name has to match the one
    // the connection store opens, or the forms would not see what a test has written.
    QString File(const char *Root) const { return Dir.filePath(QLatin1String(Root) + QStringLiteral("/Quorvi Works.ini")); }
    QString Read(const char *Root) const
    {
        QFile file(File(Root));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Opening for writing empties the file first, so Text becomes the entire content and sections
    // from an earlier call are lost.
    void Write(const char *Root, const char *Text) const
    {
        QFile file(File(Root));
        file.open(QIODevice::WriteOnly);
        file.write(Text);
    }

    // Deletes the folder and everything in it when the object is destroyed.
    QTemporaryDir Dir;

private:
    QByteArray FUser;
    QByteArray FMachine;
};

// The list as "name|type|kind|connection" lines.
QStringList Rows(const TqvxConnEditorForm &Form)
{
    QStringList rows;
    for (int i = 0; i < Form.ConnLV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = Form.ConnLV->topLevelItem(i);
        // The connection string is not one of the three visible columns, so it is taken from the
        // item through the form's own helper. One row then reads "Old|User|ADO Database|x".
        rows << QStringList{item->text(0), item->text(1), item->text(2), TqvxConnEditorForm::ConnectionString(item)}.join(
                    QLatin1Char('|'));
    }
    return rows;
}

// Opens the file anew on each call, so it sees what has reached the disk and not what a form still
// holds in memory. A line is "name=value", and the value may itself contain equals signs, as in
// "Mine=Provider=Jet;Data Source=a.mdb".
QStringList Values(const QString &File, const char *Section)
{
    TMemIniFile ini(File);
    TStringList values;
    ini.ReadSectionValues(QLatin1String(Section), values);
    QStringList lines;
    for (int i = 0; i < values.Count(); ++i)
        lines << values.Strings(i);
    return lines;
}

// The item dialog filled as Fill says and closed with OK.
std::function<int(QDialog &)> ItemDialog(const std::function<void(TqvxConnectionItemEdit &)> &Fill)
{
    // Captures Fill by value, because the handler is stored in the script and runs long after the
    // caller's temporary has gone.
    return [Fill](QDialog &Form) {
        auto *dialog = dynamic_cast<TqvxConnectionItemEdit *>(&Form);
        EXPECT_TRUE(dialog);
        // EXPECT_TRUE only records the failure and goes on, so an unexpected form is rejected here
        // before the pointer is used.
        if (!dialog)
            return int(QDialog::Rejected);
        Fill(*dialog);
        return int(QDialog::Accepted);
    };
}

// Each store has a second section beside the connections, to prove that writing the connections
// back leaves the rest of the file alone.
const char MachineIni[] = "[Resources]\nLanguage=English\n[Connections]\nWarehouse=Provider=SQLOLEDB;Data Source=wh\n";
const char UserIni[] = "[MRUFont]\nFont1=Arial\n[Connections]\nMine=Provider=Jet;Data Source=a.mdb\nOld=x\n";

} // namespace

// Plays one session with the list: add Sales to the user's store, move Mine to the machine's,
// delete Old. It then reads both files and finally lets a report look the names up.
TEST(ConnEditor, ListsAddsEditsAndDeletesKeepingTheNeighbouringSections)
{
    TConfigFolders folders;
    folders.Write("machine", MachineIni);
    folders.Write("user", UserIni);
    TqvxConnEditorForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("连接"));
    EXPECT_EQ(form.OKB->text(), QStringLiteral("关闭(&X)"));

    // The answers in the order the dialogs come: the editor, the new item, the edited item,
    // the confirmation of the delete.
    qvxtest::ScriptedDialogs dialogs;
    // Runs while the editor is open. The clicks inside it open further dialogs, which take the
    // next answers from the script, so the order of the queue must follow the order of the clicks.
    dialogs.Form([&](QDialog &) {
        EXPECT_EQ(Rows(form), (QStringList{"Warehouse|System|ADO Database|Provider=SQLOLEDB;Data Source=wh",
                                           "Mine|User|ADO Database|Provider=Jet;Data Source=a.mdb", "Old|User|ADO Database|x"}));
        form.NewB->click();
        EXPECT_EQ(form.ConnLV->currentItem()->text(0), QStringLiteral("Sales"));
        // Index 1 is Mine and index 2 below is Old, as in the rows checked above; adding Sales and
        // editing Mine must not shift them.
        form.ConnLV->setCurrentItem(form.ConnLV->topLevelItem(1));
        form.EditB->click();
        form.ConnLV->setCurrentItem(form.ConnLV->topLevelItem(2));
        form.DeleteB->click();
        // The changes are expected in the files even so: they are written on closing, whichever
        // way the editor is closed.
        return int(QDialog::Rejected); // Esc
    });
    dialogs.Form(ItemDialog([](TqvxConnectionItemEdit &D) {
        // A new connection starts as a system one, so the user's store has to be chosen
        // explicitly.
        EXPECT_TRUE(D.SystemRB->isChecked());
        D.NameE->setText(QStringLiteral("Sales"));
        D.UserRB->setChecked(true);
        D.ConnE->setText(QStringLiteral("Provider=PG;Host=db"));
    }));
    dialogs.Form(ItemDialog([](TqvxConnectionItemEdit &D) {
        EXPECT_EQ(D.NameE->text(), QStringLiteral("Mine"));
        EXPECT_TRUE(D.UserRB->isChecked());
        // Changing the store is a move: the entry has to appear in the machine's file and vanish
        // from the user's.
        D.SystemRB->setChecked(true);
    }));
    dialogs.Message(mrYes);
    form.Execute();

    EXPECT_EQ(Values(folders.File("machine"), "Connections"),
              (QStringList{"Warehouse=Provider=SQLOLEDB;Data Source=wh", "Mine=Provider=Jet;Data Source=a.mdb"}));
    // Of the two earlier entries Mine has moved and Old is deleted, so only the new one remains.
    EXPECT_EQ(Values(folders.File("user"), "Connections"), (QStringList{"Sales=Provider=PG;Host=db"}));
    EXPECT_EQ(Values(folders.File("machine"), "Resources"), (QStringList{"Language=English"}));
    EXPECT_EQ(Values(folders.File("user"), "MRUFont"), (QStringList{"Font1=Arial"}));
    // Calls are numbered from 0: the editor, the new item, the edited item, then this question.
    EXPECT_EQ(dialogs.Calls()[3].Message.Text, QStringLiteral("Delete connection Old?"));

    // A report naming a connection gets the string the editor wrote, from either store.
    TqvxReport report(nullptr);
    report.AfterConstruction();
    QStringList received;
    report.OnSetConnection = [&](const QString &Connection) { received << Connection; };
    for (const char *name : {"Sales", "Mine", "Old"})
        report.ReportOptions()->SetConnectionName(QLatin1String(name));
    // Three names were set but only two strings arrive, because the callback is not run for Old,
    // which neither store has any more.
    EXPECT_EQ(received, (QStringList{"Provider=PG;Host=db", "Provider=Jet;Data Source=a.mdb"}));
}

// Tries each bad name through the list's own New button, then checks the item dialog with the same
// rule connected to its OK button.
TEST(ConnEditor, NamesTheStoreCannotKeepAreRefused)
{
    TConfigFolders folders;
    folders.Write("user", UserIni);
    // An empty name, blanks only, an equals sign that would end the name early, the form of a
    // section heading, Mine in another case, an exact duplicate, a line break that would split the
    // entry, and a leading blank.
    const char *const refused[] = {"", "  ", "a=b", "[x]", "mine", "Old", "two\nlines", " padded"};
    for (const char *name : refused) {
        SCOPED_TRACE(name);
        TqvxConnEditorForm form;
        qvxtest::ScriptedDialogs dialogs;
        dialogs.Form([&](QDialog &) {
            form.NewB->click();
            // The two entries of the user's file are the whole list, since no machine file was
            // written. A refused name must not add a third.
            EXPECT_EQ(form.ConnLV->topLevelItemCount(), 2);
            return int(QDialog::Accepted);
        });
        dialogs.Form(ItemDialog([&](TqvxConnectionItemEdit &D) {
            D.NameE->setText(QString::fromUtf8(name));
            D.UserRB->setChecked(true);
        }));
        dialogs.Message(mrOk);
        form.Execute();
        // Call 0 is the editor and call 1 the item dialog, so call 2 has to be the error message.
        EXPECT_EQ(dialogs.Calls()[2].Kind, TUICallKind::Message);
        EXPECT_EQ(dialogs.Calls()[2].Message.Type, mtError);
    }
    // The item dialog itself keeps its name until it is one the list can take.
    TqvxConnEditorForm form;
    // Fills the list without showing the form, which is all that the name check needs.
    form.Load();
    TqvxConnectionItemEdit dialog;
    // The null item means a new connection, so the name is compared with every entry in the list.
    dialog.CheckName = [&](const QString &Name) { return form.NameProblem(Name, nullptr); };
    dialog.NameE->setText(QStringLiteral("Mine"));
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Message(mrOk);
    dialog.OkB->click();
    // Rejected is also the result a dialog starts with, so this shows that OK did not accept the
    // form.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    dialog.NameE->setText(QStringLiteral("Other"));
    dialog.OkB->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Renaming an item to its own name is no duplicate.
    EXPECT_TRUE(form.NameProblem(QStringLiteral("MINE"), form.ConnLV->topLevelItem(0)).isEmpty());
}

// Adds one connection to each store in a single session while the machine's cannot be written. The
// failure must be reported, yet must not keep the other store from being saved.
TEST(ConnEditor, AMachineStoreThatCannotBeWrittenStillLetsTheUsersBeWritten)
{
    TConfigFolders folders;
    folders.LockMachine();
    TqvxConnEditorForm form;
    qvxtest::ScriptedDialogs dialogs;
    dialogs.Form([&](QDialog &) {
        form.NewB->click();
        form.NewB->click();
        return int(QDialog::Accepted);
    });
    // Queues two answers, first for the system connection and then for the user's, to match the
    // two New clicks. The flag is captured by value because the loop variable no longer exists
    // when the handlers run.
    for (const bool system : {true, false})
        dialogs.Form(ItemDialog([system](TqvxConnectionItemEdit &D) {
            D.NameE->setText(system ? QStringLiteral("Sys") : QStringLiteral("Usr"));
            (system ? D.SystemRB : D.UserRB)->setChecked(true);
            D.ConnE->setText(QStringLiteral("c"));
        }));
    dialogs.Message(mrOk);
    form.Execute();
    EXPECT_EQ(Values(folders.File("user"), "Connections"), (QStringList{"Usr=c"}));
    // The editor, two item dialogs and one message. Asserted, because the checks below read the
    // call at index 3.
    ASSERT_EQ(dialogs.Calls().size(), 4);
    EXPECT_TRUE(dialogs.Calls()[3].Message.Text.contains(QStringLiteral("System")));
    // The message may name only the store that failed, since the user's entry was saved.
    EXPECT_FALSE(dialogs.Calls()[3].Message.Text.contains(QStringLiteral("User")));
}

// Clicks the button first without a report, where the text must stay, then with one, where the
// callback turns "old" into "old;edited".
TEST(ConnEditor, TheConnectionStringButtonAsksTheReport)
{
    TqvxReport report(nullptr);
    TqvxConnectionItemEdit dialog;
    dialog.ConnE->setText(QStringLiteral("old"));
    dialog.ConnB->click();
    EXPECT_EQ(dialog.ConnE->text(), QStringLiteral("old"));
    dialog.Report = &report;
    report.OnEditConnection = [](const QString &Text) { return Text + QStringLiteral(";edited"); };
    dialog.ConnB->click();
    EXPECT_EQ(dialog.ConnE->text(), QStringLiteral("old;edited"));
}

TEST_F(DesignerCommandsTest, TheConnectionsItemIsOnlyForAStandAloneDesigner)
{
    for (const bool standalone : {false, true}) {
        SCOPED_TRACE(standalone);
        // The settings have to be in place before the designer is opened. Being local to the loop,
        // they also end with each pass, after the designer has been reset.
        TqvxDesigner settings;
        settings.Standalone = standalone;
        Open();
        QAction *item = Designer->findChild<QAction *>(QStringLiteral("ConnectionsMI"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->isVisible(), standalone);
        EXPECT_EQ(item->text(), GlobalResources().ResourceByNumber(2474));
        if (standalone) {
            // Needed only in the pass that really opens the editor, to keep it away from the real
            // stores.
            TConfigFolders folders;
            qvxtest::ScriptedDialogs dialogs;
            dialogs.Form([](QDialog &Form) {
                EXPECT_EQ(Form.objectName(), QStringLiteral("qvxConnEditorForm"));
                return int(QDialog::Accepted);
            });
            item->trigger();
            EXPECT_EQ(dialogs.Calls().size(), 1);
        }
        // The report's pointer to the designer is cleared before the designer is destroyed, so it
        // never points at a freed object.
        Report->SetDesigner(nullptr);
        Designer.reset();
    }
}

// Opens the data dialog twice on the same report, first cancelled and then confirmed, each time
// ticking Warehouse in place of the report's own connection.
TEST_F(DesignerCommandsTest, AStandAloneDesignersDataDialogChoosesOneConnection)
{
    TConfigFolders folders;
    folders.Write("machine", MachineIni);
    folders.Write("user", UserIni);
    TqvxDesigner settings;
    settings.Standalone = true;
    // Written in lower case on purpose: the dialog still has to tick Mine, and a cancel has to
    // leave the report's own spelling as it was.
    Report->ReportOptions()->SetConnectionName(QStringLiteral("mine"));
    Open();
    // Cancel comes first and must leave the report untouched, so the second pass starts from the
    // same connection.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        qvxtest::ScriptedDialogs dialogs;
        QStringList listed;
        QStringList checkedAtShow;
        QStringList checkedAfterClicks;
        dialogs.Form([&](QDialog &Form) {
            EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(5800));
            auto *list = Form.findChild<QListWidget *>(QStringLiteral("DatasetsLB"));
            EXPECT_NE(list, nullptr);
            if (!list)
                return int(QDialog::Rejected);
            // Collects every ticked name instead of just the first, so that two ticks at once
            // would show up in the comparison.
            const auto checked = [list] {
                QStringList names;
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->checkState() == Qt::Checked)
                        names << list->item(i)->text();
                return names;
            };
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // Read before any click, so it shows what the dialog took from the report.
            checkedAtShow = checked();
            // Ticking another connection unticks the one the report had.
            Form.show();
            QListWidgetItem *warehouse = list->item(0);
            const QRect row = list->visualItemRect(warehouse);
            // Aims at the tick box near the left edge of the row: half the row height plus 2. In a
            // row 20 high that is 12 pixels in, at mid height.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + row.height() / 2 + 2, row.center().y()));
            // Styles draw the box in different places. If the click missed it, the tick is set
            // directly, and the rule of a single choice is still tested.
            if (warehouse->checkState() != Qt::Checked)
                warehouse->setCheckState(Qt::Checked);
            checkedAfterClicks = checked();
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
        Designer->Action(QStringLiteral("ReportDataCmd"))->trigger();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("Warehouse"), QStringLiteral("Mine"), QStringLiteral("Old")}));
        EXPECT_EQ(checkedAtShow, QStringList{QStringLiteral("Mine")});
        EXPECT_EQ(checkedAfterClicks, QStringList{QStringLiteral("Warehouse")});
        // After OK the name is taken as the list shows it; after Cancel the lower-case original is
        // still there.
        EXPECT_EQ(Report->ReportOptions()->ConnectionName(), QLatin1String(ok ? "Warehouse" : "mine"));
        if (ok)
            break;
    }
    Report->SetDesigner(nullptr);
    Designer.reset();
}
