// File > New...: the wizards and templates the dialog offers, and each way OK goes: a wizard, a
// copy of a template, a report inheriting from one, a template that fails, no choice at all.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ScriptedDialogs.h"
#include "StringList.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"
#include "qvxUtils.h"
#include "base/qvxDesgn_settings.h"
#include "window/qvxNewItem.h"
#include "wizards/qvxStdWizard.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>

namespace {

// A template with one band holding a text object of that text.
void WriteTemplate(const QString &FileName, const QString &Text)
{
    TqvxReport report(nullptr);
    // The report lives on the stack and does not come from NewComponent, so this step is called by
    // hand before anything is added.
    report.AfterConstruction();
    auto *page = NewComponent<TqvxReportPage>(&report);
    page->SetParent(&report);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    auto *band = NewComponent<TqvxReportTitle>(&report);
    band->SetParent(page);
    band->SetName(QStringLiteral("TemplateTitle"));
    band->SetBounds(0, 20, 600, 40);
    auto *memo = NewComponent<TqvxMemoView>(&report);
    memo->SetParent(band);
    // The names differ from those in the test's own report, so a lookup by name tells which of the
    // two reports the designer now holds.
    memo->SetName(QStringLiteral("TemplateMemo"));
    memo->SetBounds(0, 0, 200, 20);
    memo->SetText(Text);
    report.SaveToFile(FileName);
}

QStringList Captions(const QListWidget *List)
{
    // Kept in row order, because the tests compare the order as well as the contents.
    QStringList captions;
    for (int i = 0; i < List->count(); ++i)
        captions << List->item(i)->text();
    return captions;
}

// Exists only to be registered with a picture. Its test cancels the dialog, so Execute is not
// reached.
class TOwnPictureWizard : public TqvxCustomWizard
{
public:
    using TqvxCustomWizard::TqvxCustomWizard;
    bool Execute() override { return false; }
};

// Kept at namespace scope because the registry is given its address, and the same address is used
// to unregister it.
const TqvxWizardClassRef OwnPictureWizard{QStringLiteral("TOwnPictureWizard"), [] { return QStringLiteral("Own picture"); },
                                          [](TqvxCustomDesigner *D) -> std::unique_ptr<TqvxCustomWizard> {
                                              return std::make_unique<TOwnPictureWizard>(D);
                                          }};

} // namespace

// Opens the designer on a report holding MyMemo, with a temporary folder as the template path. If
// MyMemo is still there after the command, the report was not replaced; if TemplateMemo is there,
// a template came in. NewItem plays the dialog, and ChooseTemplate is the ready-made play for
// picking a template.
class NewItemTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        DesignerCommandsTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        auto *band = Add<TqvxReportTitle>(Page, QStringLiteral("Mine"), 0, 20, 600, 40);
        Add<TqvxMemoView>(band, QStringLiteral("MyMemo"), 0, 0, 100, 20);
        // Written in the order b, a, so a list that comes out as a, b was sorted and does not just
        // follow creation.
        WriteTemplate(Folder.filePath(QStringLiteral("b.qv3")), QStringLiteral("Template B"));
        WriteTemplate(Folder.filePath(QStringLiteral("a.qv3")), QStringLiteral("Template A"));
        // Opening for writing is enough to create the file. It lacks the template extension and
        // must not be offered.
        QFile other(Folder.filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        Open();
        // Set after Open, which is what creates the designer.
        Designer->TemplatePath = Folder.path();
    }

    // File > New... with Play choosing on the dialog; its answer is the dialog's result.
    // Messages answers the message boxes that follow the dialog.
    void NewItem(qvxtest::ScriptedDialogs &Dialogs, const std::function<int(TqvxNewItemForm &)> &Play,
                 std::initializer_list<TModalResult> Messages = {})
    {
        // The dialog and any message run inside trigger(), so their answers are queued first, in
        // the order they will appear. The lambda holds Play by reference, which is sound because
        // it is used before this method returns.
        Dialogs.Form([&](QDialog &Form) {
            auto *dialog = dynamic_cast<TqvxNewItemForm *>(&Form);
            EXPECT_TRUE(dialog);
            // An unexpected dialog is reported and cancelled, so the command still comes to an
            // end.
            return dialog ? Play(*dialog) : int(QDialog::Rejected);
        });
        for (TModalResult answer : Messages)
            Dialogs.Message(answer);
        Designer->Action(QStringLiteral("NewItemCmd"))->trigger();
    }

    static int ChooseTemplate(TqvxNewItemForm &Form, const QString &Name, bool Inherit)
    {
        Form.Pages->setCurrentWidget(Form.TemplateTab);
        const auto found = Form.TemplateLV->findItems(Name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        // The expectation above does not stop the test, so the missing name is handled here by
        // cancelling instead of reading front() of an empty list.
        if (found.isEmpty())
            return int(QDialog::Rejected);
        Form.TemplateLV->setCurrentItem(found.front());
        Form.InheritCB->setChecked(Inherit);
        return int(QDialog::Accepted);
    }

    // Removes the folder with everything in it when the test ends, including files a test adds
    // later.
    QTemporaryDir Folder;
};

TEST_F(NewItemTest, OffersTheWizardsAndTheTemplatesOfTheFolder)
{
    qvxtest::ScriptedDialogs dialogs;
    QStringList wizards, templates;
    NewItem(dialogs, [&](TqvxNewItemForm &Form) {
        EXPECT_EQ(Form.windowTitle(), GlobalResources().ResourceByNumber(5300));
        // Copied out while the dialog is open, as the form is not available after the command
        // returns.
        wizards = Captions(Form.ItemsLV);
        templates = Captions(Form.TemplateLV);
        // The list shows bare file names, while Templates() holds the full path at the same index.
        EXPECT_EQ(Form.Templates().Strings(0), Folder.filePath(QStringLiteral("a.qv3")));
        return int(QDialog::Rejected);
    });
    // The order matters beyond this test: the one that runs a wizard picks it by row.
    EXPECT_EQ(wizards, (QStringList{TqvxStdWizard::ClassDescription(), TqvxStdEmptyWizard::ClassDescription(),
                                    TqvxDotMatrixWizard::ClassDescription(), TqvxDMPEmptyWizard::ClassDescription()}));
    EXPECT_EQ(templates, (QStringList{"a.qv3", "b.qv3"}));
    EXPECT_TRUE(Report->FindObject(QStringLiteral("MyMemo")));
}

TEST_F(NewItemTest, OKWithoutAChoiceChangesNothing)
{
    const int undo = UndoCount();
    // Both tabs are tried, each accepted with nothing picked on it.
    for (const bool templates : {false, true}) {
        qvxtest::ScriptedDialogs dialogs;
        NewItem(dialogs, [&](TqvxNewItemForm &Form) {
            Form.Pages->setCurrentWidget(templates ? Form.TemplateTab : Form.ItemsTab);
            return int(QDialog::Accepted);
        });
    }
    EXPECT_TRUE(Report->FindObject(QStringLiteral("MyMemo")));
    EXPECT_EQ(UndoCount(), undo);
}

TEST_F(NewItemTest, AWizardRunsAndIsOneUndoPoint)
{
    const int undo = UndoCount();
    qvxtest::ScriptedDialogs dialogs;
    NewItem(dialogs, [&](TqvxNewItemForm &Form) {
        // Rows count from 0, so 3 is the fourth wizard, TqvxDMPEmptyWizard, in the order checked
        // above.
        Form.ItemsLV->setCurrentRow(3); // the empty dot-matrix report
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Report->FindObject(QStringLiteral("MyMemo")), nullptr);
    EXPECT_EQ(Report->Pages(1)->ClassName(), QStringLiteral("TqvxDMPPage"));
    // A wizard's result counts as a change to the open report and can be undone, whereas a copied
    // template starts unmodified.
    EXPECT_TRUE(Designer->Modified());
    EXPECT_EQ(UndoCount(), undo + 1);
}

TEST_F(NewItemTest, ATemplateIsCopiedAsAReportWithoutName)
{
    // Named first, so that the empty name expected below shows it was cleared and not merely never
    // set.
    Report->SetFileName(QStringLiteral("/tmp/mine.qv3"));
    qvxtest::ScriptedDialogs dialogs;
    NewItem(dialogs, [&](TqvxNewItemForm &Form) { return ChooseTemplate(Form, QStringLiteral("b.qv3"), false); });
    auto *memo = dynamic_cast<TqvxMemoView *>(Report->FindObject(QStringLiteral("TemplateMemo")));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Text(), QStringLiteral("Template B"));
    EXPECT_EQ(Report->FindObject(QStringLiteral("MyMemo")), nullptr);
    EXPECT_TRUE(Report->FileName().isEmpty());
    EXPECT_FALSE(Designer->Modified());
    // An empty parent is what tells a plain copy from an inherited report.
    EXPECT_TRUE(Report->ParentReport().isEmpty());
}

TEST_F(NewItemTest, AnInheritedReportNamesItsParentRelativeToTheProgram)
{
    // The folder must lie under the application folder for a relative parent path to exist.
    // QTemporaryDir replaces the XXXXXX with random characters, so the expected path reads the
    // name back with dirName(), giving something like templatesAb12Cd/base.qv3.
    QTemporaryDir inApp(QDir(Report->GetApplicationFolder()).filePath(QStringLiteral("templatesXXXXXX")));
    ASSERT_TRUE(inApp.isValid());
    WriteTemplate(inApp.filePath(QStringLiteral("base.qv3")), QStringLiteral("Base"));
    Designer->TemplatePath = inApp.path();
    qvxtest::ScriptedDialogs dialogs;
    NewItem(dialogs, [&](TqvxNewItemForm &Form) { return ChooseTemplate(Form, QStringLiteral("base.qv3"), true); });
    EXPECT_EQ(Report->ParentReport(), QDir(inApp.path()).dirName() + QStringLiteral("/base.qv3"));
    TqvxComponent *memo = Report->FindObject(QStringLiteral("TemplateMemo"));
    ASSERT_TRUE(memo);
    // Objects that came from the parent report are marked as such; a plain copy would have the
    // memo without the mark.
    EXPECT_TRUE(memo->IsAncestor());
    EXPECT_EQ(Report->FindObject(QStringLiteral("MyMemo")), nullptr);
    EXPECT_TRUE(Report->FileName().isEmpty());
}

TEST_F(NewItemTest, ATemplateThatFailsShowsItsErrorAndTheDesignerReloads)
{
    QFile broken(Folder.filePath(QStringLiteral("broken.qv3")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Starts as a proper report and breaks off inside a tag, so loading begins and then fails part
    // of the way through.
    broken.write("<?xml version=\"1.0\" encoding=\"utf-8\"?><TqvxReport><TqvxReportPage Name=\"P\"><TqvxMemoView");
    // Closed here so that the text is on disk before the designer reads the file.
    broken.close();
    qvxtest::ScriptedDialogs dialogs;
    NewItem(dialogs, [&](TqvxNewItemForm &Form) { return ChooseTemplate(Form, QStringLiteral("broken.qv3"), false); },
            {mrOk});
    // The message came after the dialog; the designer shows what the report now is.
    ASSERT_EQ(dialogs.Calls().size(), 2);
    EXPECT_EQ(dialogs.Calls()[1].Kind, TUICallKind::Message);
    // The old report does not come back after a failed load: its objects are already gone.
    EXPECT_EQ(Report->FindObject(QStringLiteral("MyMemo")), nullptr);
    EXPECT_TRUE(Report->FileName().isEmpty());
    // An absolute count, unlike the other tests: the undo buffer starts over with a single point.
    EXPECT_EQ(Designer->UndoBuffer()->UndoCount(), 1);
}

TEST_F(NewItemTest, UnsavedChangesAreOfferedForSavingFirst)
{
    // Only the flag is set, which is enough to bring up the question about saving. It comes after
    // the dialog, so Cancel keeps the report even though a template was already chosen.
    Designer->SetModified(true);
    {
        qvxtest::ScriptedDialogs dialogs;
        NewItem(dialogs, [&](TqvxNewItemForm &Form) { return ChooseTemplate(Form, QStringLiteral("a.qv3"), false); },
                {mrCancel});
    }
    EXPECT_TRUE(Report->FindObject(QStringLiteral("MyMemo")));
    EXPECT_TRUE(Designer->Modified());

    // The host's open of a named file brings a template in, as it does from its own dialog.
    TqvxDesigner settings;
    QStringList opened;
    // The settings object is not passed to the designer; its existence is enough for the handler
    // to be used. The flag is still set from the first part, so the question comes again and is
    // answered with No this time.
    settings.OnLoadRecentReport = [&](TqvxReport *R, const QString &FileName) {
        opened << FileName;
        return R->LoadFromFile(FileName);
    };
    {
        qvxtest::ScriptedDialogs dialogs;
        NewItem(dialogs, [&](TqvxNewItemForm &Form) { return ChooseTemplate(Form, QStringLiteral("a.qv3"), false); },
                {mrNo});
    }
    // Called exactly once, with the full path and not the caption from the list.
    EXPECT_EQ(opened, (QStringList{Folder.filePath(QStringLiteral("a.qv3"))}));
    EXPECT_TRUE(Report->FindObject(QStringLiteral("TemplateMemo")));
    // The handler loads by file name, yet the report must end up unnamed, or a later save would go
    // over the template.
    EXPECT_TRUE(Report->FileName().isEmpty());
}

TEST_F(NewItemTest, AWizardsOwnPictureJoinsTheWizardImagesOnce)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The bottom left pixel is the picture's transparent colour.
    picture.setPixel(0, 31, qRgb(255, 255, 255));
    WizardRegistry().Register(&OwnPictureWizard, QImage(), false, picture);
    // Unregisters on any way out of the test. A wizard left behind would break the test that
    // expects exactly four.
    struct Unregister
    {
        ~Unregister() { WizardRegistry().Unregister(&OwnPictureWizard); }
    } unregister;
    // Taken after registering, so the picture is shown to join the images when the dialog first
    // opens. The count is before + 1 in both rounds; adding it again would give before + 2 in the
    // second.
    const int before = GlobalResources().WizardImages().Count();
    for (int run = 0; run < 2; ++run) {
        qvxtest::ScriptedDialogs dialogs;
        NewItem(dialogs, [&](TqvxNewItemForm &Form) {
            const auto found = Form.ItemsLV->findItems(QStringLiteral("Own picture"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(GlobalResources().WizardImages().Count(), before + 1);
    }
    // The last registered wizard is the one from this test, and its picture was appended, so its
    // index equals the old count.
    const int index = WizardRegistry().GetWizardItem(WizardRegistry().Count() - 1)->ButtonImageIndex;
    EXPECT_EQ(index, before);
    EXPECT_EQ(GlobalResources().WizardImages().Image(index).pixel(5, 5), QColor(Qt::red).rgb());
}

TEST_F(NewItemTest, AOneLetterTemplateFolderIsAFolder)
{
    const QString previous = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back before the first
    // assertion that could end the test early.
    ASSERT_TRUE(QDir::setCurrent(Folder.path()));
    QDir().mkdir(QStringLiteral("x"));
    WriteTemplate(Folder.filePath(QStringLiteral("x/c.qv3")), QStringLiteral("C"));
    // A relative path, resolved against the current folder. The two templates directly in that
    // folder must not be listed, hence the count of 1.
    Designer->TemplatePath = QStringLiteral("x");
    TStringList list;
    Designer->GetTemplateList(&list);
    QDir::setCurrent(previous);
    ASSERT_EQ(list.Count(), 1);
    // By now the current folder is the old one again, so the entry resolves only if it was stored
    // as a full path. Canonical paths also even out a temporary folder reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(list.Strings(0)).canonicalFilePath(), QFileInfo(Folder.filePath(QStringLiteral("x/c.qv3"))).canonicalFilePath());
}
