// Ctrl+V in every text box of the program: the designer's own (the inspector's edit, the code
// window, the in-place editor on the surface), those of every dialog the designer opens (the
// text and rich text editors among them) and those of a running dialog form, from a clipboard
// that holds data without any format (as the X clipboard hands out when it is empty or its owner
// has gone), one that holds nothing at all, one filled by another program and one holding the
// designer's own copy of an object. Nothing ends the program, and what can be pasted is.
#include "EveryDialog.h"
#include "LanguageWalk.h"

#include "code/qvxSynMemo.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_memo.h"
#include "qvxDialogForm.h"
#include "surface/qvxDesgnWorkspace.h"
#include "surface/qvxInplaceMemo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vytest;

struct TClipboardCase
{
    const char *Name;
    // Fills the clipboard; OwnCopy is the designer's own copy of an object.
    std::function<void(const QString &OwnCopy)> Fill;
    // What a multi-line box shows afterwards, when anything.
    std::function<QString(const QString &OwnCopy)> Expected;
};

const QString ForeignText = QStringLiteral("外来的文字 from another program");

const TClipboardCase ClipboardCases[] = {
    {"without formats", [](const QString &) { QGuiApplication::clipboard()->setMimeData(new QMimeData); },
     [](const QString &) { return QString(); }},
    {"cleared", [](const QString &) { QGuiApplication::clipboard()->clear(); }, [](const QString &) { return QString(); }},
    {"another program's",
     [](const QString &) {
         // A format of its own first, as programs offer theirs before the plain text.
         auto *data = new QMimeData;
         data->setData(QStringLiteral("application/x-another-program"), QByteArray("\x01\x02\x03", 3));
         data->setHtml(QStringLiteral("<b>") + ForeignText + QStringLiteral("</b>"));
         data->setText(ForeignText);
         QGuiApplication::clipboard()->setMimeData(data);
     },
     [](const QString &) { return ForeignText; }},
    {"the designer's own", [](const QString &OwnCopy) { QGuiApplication::clipboard()->setText(OwnCopy); },
     [](const QString &) { return QStringLiteral("#QV3 clipboard#"); }},
};

// Pastes into every text box of a window, from each clipboard, and notes what it met.
class TPaster
{
public:
    QString OwnCopy;
    // The kinds of boxes pasted into.
    QSet<QString> Kinds;
    QStringList Failures;

    void PasteInto(QWidget &Root, const QString &Where)
    {
        QList<QWidget *> widgets = Root.findChildren<QWidget *>();
        widgets.prepend(&Root);
        for (QWidget *box : widgets) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const auto *plain = qobject_cast<QPlainTextEdit *>(box);
            const auto *rich = qobject_cast<QTextEdit *>(box);
            const auto *line = qobject_cast<QLineEdit *>(box);
            const auto *code = qobject_cast<TqvxSyntaxMemo *>(box);
            if (!plain && !rich && !line && !code)
                continue;
            if ((plain && plain->isReadOnly()) || (rich && rich->isReadOnly()) || (line && line->isReadOnly()))
                continue;
            Kinds << (code ? QStringLiteral("code window") : plain ? QStringLiteral("plain") : rich ? QStringLiteral("rich") : QStringLiteral("line"));
            if (qobject_cast<TInplaceMemo *>(box))
                Kinds << QStringLiteral("in-place editor");
            if (dynamic_cast<TqvxDialogForm *>(TControl::FromWidget(box->window())))
                Kinds << QStringLiteral("running dialog form");
            for (const TClipboardCase &clip : ClipboardCases)
                PasteOne(box, clip, Where);
        }
    }

private:
    void PasteOne(QWidget *Box, const TClipboardCase &Clip, const QString &Where)
    {
        const QPointer<QWidget> box(Box);
        Clip.Fill(OwnCopy);
        box->setFocus();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(Box))
            plain->clear();
        else if (auto *rich = qobject_cast<QTextEdit *>(Box))
            rich->clear();
        QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const QString what = Where + QStringLiteral(" › ") + Box->objectName() + QStringLiteral(" (")
                             + QLatin1String(Box->metaObject()->className()) + QStringLiteral("), ") + QLatin1String(Clip.Name);
        if (!box) {
            Failures << what + QStringLiteral(": the box went");
            return;
        }
        const QString expected = Clip.Expected(OwnCopy);
        QString shown;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(Box))
            shown = plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(Box))
            shown = rich->toPlainText();
        else
            return;
        if (!expected.isEmpty() && !shown.contains(expected))
            Failures << what + QStringLiteral(": shows \"") + shown.left(60) + QStringLiteral("\"");
    }
};

// Every form the designer runs: its boxes pasted into, then cancelled.
class TPastingUIService : public TFormVisitingUIService
{
public:
    explicit TPastingUIService(TPaster &Paster) : FPaster(Paster) {}

protected:
    int Visit(QDialog &Form) override
    {
        Form.show();
        QApplication::processEvents();
        FPaster.PasteInto(Form, Step());
        Form.hide();
        return QDialog::Rejected;
    }

private:
    TPaster &FPaster;
};

TEST(PasteTest, PasteIntoEveryTextEdit)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    TLiveDesigner live;
    ASSERT_TRUE(live.Open());
    TqvxDesignerForm *designer = live.Designer();
    TPaster paster;
    TVisitingScope<TPastingUIService> pasting(paster);

    // The designer's own copy of a text object.
    auto *memo = dynamic_cast<TqvxMemoView *>(VyReport()->FindObject(QStringLiteral("Memo1")));
    ASSERT_TRUE(memo);
    designer->SetPage(PageOf(memo));
    designer->SelectedObjects().clear();
    designer->SelectedObjects().emplace_back(memo);
    designer->HandleSelectionChanged(designer);
    designer->Action(QStringLiteral("CopyCmd"))->trigger();
    paster.OwnCopy = QGuiApplication::clipboard()->text();
    ASSERT_TRUE(paster.OwnCopy.startsWith(QLatin1String("#QV3 clipboard#"))) << paster.OwnCopy.left(80).toStdString();

    // A dialog page with every control, as its form runs before the report (cancelled there:
    // no report is built); then it goes, and the template gets one object of each kind.
    {
        auto *dialog = NewComponent<TqvxDialogPage>(VyReport());
        dialog->SetName(QStringLiteral("RunningDialog"));
        for (int i = 0; i < ObjectRegistry().Count(); ++i)
            if (const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(i); item->ClassRef && item->Category.Contains(ctDialog))
                if (TqvxComponent *control = TqvxComponent::DesignCreate(*item->ClassRef, dialog, item->Flags))
                    control->CreateUniqueName();
        designer->ReloadReport();
        designer->SetPage(PageOf(VyReport()->FindObject(QStringLiteral("MasterData1"))));
        pasting->SetStep(QStringLiteral("the running dialog"));
        designer->Action(QStringLiteral("PreviewCmd"))->trigger();
        QApplication::processEvents();
        delete VyReport()->FindObject(QStringLiteral("RunningDialog"));
    }
    QStringList names;
    for (TqvxComponent *object : OneOfEachKind(VyReport()))
        names << object->Name();
    designer->ReloadReport();

    // The window: the inspector's edit, the in-place editor on the text object, the code. The
    // run read the template back: the object is found anew.
    paster.PasteInto(*designer->Inspector(), QStringLiteral("inspector"));
    memo = dynamic_cast<TqvxMemoView *>(VyReport()->FindObject(QStringLiteral("Memo1")));
    ASSERT_TRUE(memo);
    designer->SetPage(PageOf(memo));
    designer->Workspace()->InplaceMemo()->Edit(memo);
    paster.PasteInto(*designer->Workspace(), QStringLiteral("surface"));
    designer->Workspace()->InplaceMemo()->EditDone();
    designer->SetPage(nullptr);
    paster.PasteInto(*designer->CodeWindow(), QStringLiteral("code tab"));
    designer->CodeWindow()->SetLines({QStringLiteral("begin"), QStringLiteral("end.")});

    for (const QString &name : names)
        if (!name.isEmpty())
            OpenEveryDialogOf(designer, name, *pasting);
    OpenEveryReportDialog(designer, QStringLiteral("DialogPage1"), QStringLiteral("MasterData1"), *pasting);

    EXPECT_TRUE(paster.Failures.isEmpty()) << paster.Failures.join(QLatin1Char('\n')).toStdString();
    for (const char *kind : {"plain", "rich", "line", "code window", "in-place editor", "running dialog form"})
        EXPECT_TRUE(paster.Kinds.contains(QLatin1String(kind))) << "no " << kind << " box was pasted into";
}

} // namespace
