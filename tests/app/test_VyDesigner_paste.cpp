// A paste into every text box of the program, by every way into it: Ctrl+V, Shift+Insert, the
// box's own context menu and a drop. The boxes are the designer's own (the inspector's edit, the
// code window, the in-place editor on the surface), those of every dialog the designer opens
// (the text and rich text editors among them) and those of a running dialog form; the clipboard
// holds data without any format (as the X clipboard hands out when it is empty or its owner has
// gone), nothing at all, another program's data or the designer's own copy of an object. The
// context menu opens while another program holds text and the clipboard changes before 粘贴 is
// clicked, as when that program ends meanwhile. Nothing ends the program, and what can be pasted
// is.
#include "AuthorWindow.h"
#include "EveryDialog.h"
#include "LanguageWalk.h"
#include "TextBoxRoutes.h"

#include "code/qvxSynMemo.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_memo.h"
#include "qvxDialogForm.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "surface/qvxInplaceMemo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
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

// The ways into a box's paste. The code window has its own keys and no context menu or drop of
// Qt's.
enum TRoute { rtCtrlV, rtShiftInsert, rtContextMenu, rtDrop };

const struct
{
    TRoute Route;
    const char *Name;
    bool CodeWindowToo;
} Routes[] = {{rtCtrlV, "Ctrl+V", true},
              {rtShiftInsert, "Shift+Insert", true},
              {rtContextMenu, "its context menu", false},
              {rtDrop, "a drop", false}};

const TClipboardCase &AnotherProgramsText = ClipboardCases[2];

// Pastes into every text box of a window, by every route from each clipboard, and notes what it
// met.
class TPaster
{
public:
    QString OwnCopy;
    // The kinds of boxes pasted into, and the routes taken into plain and rich boxes.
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
            const QString kind = qobject_cast<TInplaceMemo *>(box) ? QStringLiteral("in-place editor")
                                 : code                           ? QStringLiteral("code window")
                                 : plain                          ? QStringLiteral("plain")
                                 : rich                           ? QStringLiteral("rich")
                                                                  : QStringLiteral("line");
            // The in-place editor is a plain box too.
            Kinds << kind;
            if (plain)
                Kinds << QStringLiteral("plain");
            if (dynamic_cast<TqvxDialogForm *>(TControl::FromWidget(box->window())))
                Kinds << QStringLiteral("running dialog form");
            const QString where = Where + QStringLiteral(" › ") + box->objectName() + QStringLiteral(" (")
                                  + QLatin1String(box->metaObject()->className()) + QStringLiteral("), ");
            for (const auto &route : Routes)
                for (const TClipboardCase &clip : ClipboardCases)
                    if (box && (route.CodeWindowToo || !code)
                        && PasteOne(box, clip, route.Route, where + QLatin1String(route.Name) + QStringLiteral(", ") + QLatin1String(clip.Name)))
                        Kinds << kind + QStringLiteral(" by ") + QLatin1String(route.Name);
        }
    }

private:
    // False when the route does not lead into the box (a menu of its own without Qt's paste).
    bool PasteOne(QWidget *Box, const TClipboardCase &Case, TRoute Route, const QString &What)
    {
        const QPointer<QWidget> box(Box);
        box->setFocus();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(Box))
            plain->clear();
        else if (auto *rich = qobject_cast<QTextEdit *>(Box))
            rich->clear();
        bool takes = true;
        switch (Route) {
        case rtCtrlV:
            Case.Fill(OwnCopy);
            QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
            break;
        case rtShiftInsert:
            Case.Fill(OwnCopy);
            QTest::keyClick(Box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case rtContextMenu:
            // The menu opens while another program holds text; that program ends, or the
            // clipboard changes, before 粘贴 is clicked.
            AnotherProgramsText.Fill(OwnCopy);
            if (!PasteByContextMenu(Box, [&] { Case.Fill(OwnCopy); }))
                return false;
            break;
        case rtDrop: {
            Case.Fill(OwnCopy);
            const QMimeData *held = QGuiApplication::clipboard()->mimeData();
            const QMimeData nothing;
            // Boxes that take only the data tree's items refuse the drag from the start.
            takes = DropOn(Box, held ? held : &nothing);
            break;
        }
        }
        QApplication::processEvents();
        if (!box) {
            Failures << What + QStringLiteral(": the box went");
            return true;
        }
        const QString expected = Case.Expected(OwnCopy);
        QString shown;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(Box))
            shown = plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(Box))
            shown = rich->toPlainText();
        else
            return true;
        if (takes && !expected.isEmpty() && !shown.contains(expected))
            Failures << What + QStringLiteral(": shows \"") + shown.left(60) + QStringLiteral("\"");
        return true;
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
    for (const char *kind : {"plain by its context menu", "plain by a drop", "rich by its context menu", "rich by a drop",
                             "in-place editor by its context menu", "line by its context menu", "code window by Shift+Insert"})
        EXPECT_TRUE(paster.Kinds.contains(QLatin1String(kind))) << "no " << kind;
}

// ---------------------------------------------------------------------------------------------
// Objects pasted on the page, in the window with the focus: Ctrl+C and Ctrl+V, the pasted
// objects follow the pointer (no button held) until a click puts them down.

// The selection of the window's designer.
std::vector<TqvxComponent *> Selection(const TAuthorWindow &Window)
{
    std::vector<TqvxComponent *> selected;
    for (TqvxComponent *c : Window.Designer()->SelectedObjects())
        selected.push_back(c);
    return selected;
}

// Where an object is drawn, in the window: a point inside it, or on a band's caption strip.
QPoint PointOn(const TAuthorWindow &Window, TqvxComponent *Object)
{
    if (TqvxBand *band = Object->AsBand())
        return Window.AtPage(band->Width() / 2, band->AbsTop() - Window.Surface()->BandHeader() / 2);
    return Window.AtPage(Object->AbsLeft() + Object->Width() / 2, Object->AbsTop() + Object->Height() / 2);
}

// Copies the object with Ctrl+C after a click on it, pastes it with Ctrl+V, moves the pointer
// by Travel in Steps and clicks there; the pasted object comes back.
TqvxComponent *CopyPasteAndPutDown(TAuthorWindow &Window, TqvxComponent *Object, QPoint Travel, int Steps)
{
    const QPoint from = PointOn(Window, Object);
    Window.Click(from);
    if (Selection(Window) != std::vector<TqvxComponent *>{Object})
        return nullptr;
    Window.Key(Qt::Key_C, Qt::ControlModifier);
    Window.Key(Qt::Key_V, Qt::ControlModifier);
    const std::vector<TqvxComponent *> pasted = Selection(Window);
    if (pasted.size() != 1 || pasted.front() == Object || !Window.Surface()->SimulatingMove())
        return nullptr;
    QPoint at = from;
    for (int i = 1; i <= Steps; ++i) {
        at = from + Travel * i / Steps;
        Window.MoveTo(at);
    }
    // The click lands on the page.
    if (Window.Window()->childAt(at) != Window.Surface())
        return nullptr;
    Window.Click(at);
    return pasted.front();
}

TEST(PasteTest, PastedBandMoves)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    // Left and down, right and down, straight down: the band lands on its new place with the
    // page's width and its text objects on it, where they were on the band copied.
    const struct
    {
        const char *Name;
        QPoint Travel;
    } cases[] = {{"left and down", {-300, 200}}, {"right and down", {200, 200}}, {"straight down", {0, 180}}};
    for (const auto &travel : cases) {
        SCOPED_TRACE(travel.Name);
        TAuthorWindow window("invoice.qv3");
        ASSERT_TRUE(window.Ready());
        auto *band = dynamic_cast<TqvxBand *>(window.Report()->FindObject(QStringLiteral("MasterData1")));
        ASSERT_TRUE(band);
        std::vector<std::pair<Extended, Extended>> columns;
        for (TqvxComponent *c : band->Objects())
            columns.emplace_back(c->Left(), c->Width());
        auto *pasted = dynamic_cast<TqvxBand *>(CopyPasteAndPutDown(window, band, travel.Travel, 12));
        ASSERT_TRUE(pasted);
        EXPECT_FALSE(window.Surface()->IsMouseDown());
        EXPECT_FALSE(window.Surface()->SimulatingMove());
        EXPECT_EQ(pasted->Left(), 0);
        EXPECT_NEAR(double(pasted->Width()), double(band->Width()), 1e-6);
        std::vector<std::pair<Extended, Extended>> pastedColumns;
        for (TqvxComponent *c : pasted->Objects())
            pastedColumns.emplace_back(c->Left(), c->Width());
        EXPECT_EQ(pastedColumns, columns);
        // No text object of the page lies outside a band.
        for (TqvxComponent *c : window.Designer()->Page()->Objects())
            EXPECT_TRUE(c->AsBand()) << c->Name().toStdString() << " lies on the page, out of any band";
        // As saved.
        window.Key(Qt::Key_S, Qt::ControlModifier);
        const QString saved = QString::fromUtf8(ReadFile(window.File()));
        const QRegularExpression element(QStringLiteral("<TqvxMasterData Name=\"%1\"[^>]* Width=\"([^\"]+)\"").arg(pasted->Name()));
        const QRegularExpressionMatch match = element.match(saved);
        ASSERT_TRUE(match.hasMatch()) << "no " << pasted->Name().toStdString() << " saved";
        EXPECT_NEAR(match.captured(1).toDouble(), double(band->Width()), 1e-4);
    }
}

TEST(PasteTest, PasteIsOneUndoStep)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    // A text object and a band with its objects; put down after a move, or where they came.
    const struct
    {
        const char *Object;
        QPoint Travel;
    } cases[] = {{"Title", {120, 160}}, {"Title", {0, 0}}, {"MasterData1", {0, 150}}, {"MasterData1", {0, 0}}};
    for (const auto &paste : cases) {
        SCOPED_TRACE(std::string(paste.Object) + (paste.Travel.isNull() ? ", put down where it came" : ", moved"));
        TAuthorWindow window("invoice.qv3");
        ASSERT_TRUE(window.Ready());
        TqvxUndoBuffer *undo = window.Designer()->UndoBuffer();
        const QByteArray before = window.Template();
        const int undos = undo->UndoCount();
        TqvxComponent *pasted = CopyPasteAndPutDown(window, window.Report()->FindObject(QLatin1String(paste.Object)), paste.Travel, 6);
        ASSERT_TRUE(pasted);
        const QString name = pasted->Name();
        EXPECT_EQ(undo->UndoCount(), undos + 1);
        EXPECT_TRUE(window.Designer()->Modified());
        // The one Ctrl+Z takes the copy away, and the template is as it was.
        window.Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_FALSE(window.Report()->FindObject(name)) << name.toStdString() << " is still there";
        EXPECT_EQ(window.Template().toStdString(), before.toStdString());
    }
    // Ctrl+Z while the copy still follows the mouse takes it away; the click after it brings
    // nothing back.
    {
        SCOPED_TRACE("Ctrl+Z before the copy is put down");
        TAuthorWindow window("invoice.qv3");
        ASSERT_TRUE(window.Ready());
        const QByteArray before = window.Template();
        TqvxComponent *title = window.Report()->FindObject(QStringLiteral("Title"));
        const QPoint from = PointOn(window, title);
        window.Click(from);
        window.Key(Qt::Key_C, Qt::ControlModifier);
        window.Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(window.Surface()->SimulatingMove());
        window.MoveTo(from + QPoint(60, 80));
        window.Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(window.Template().toStdString(), before.toStdString());
        window.MoveTo(from + QPoint(90, 120));
        window.Click(from + QPoint(90, 120));
        EXPECT_EQ(window.Template().toStdString(), before.toStdString());
        EXPECT_FALSE(window.Surface()->IsMouseDown());
    }
}

TEST(PasteTest, MarkerOnlyClipboard)
{
    if (!DesignerClass())
        GTEST_SKIP() << "no designer is registered";
    for (const char *lineEnd : {"\n\r", "\r\n", "\n"}) {
        SCOPED_TRACE(QString::fromLatin1(lineEnd).toUtf8().toHex().toStdString());
        TAuthorWindow window("invoice.qv3");
        ASSERT_TRUE(window.Ready());
        TqvxComponent *memo = window.Report()->FindObject(QStringLiteral("NoMemo"));
        ASSERT_TRUE(memo);
        window.Click(PointOn(window, memo));
        ASSERT_EQ(Selection(window), std::vector<TqvxComponent *>{memo});
        const QByteArray before = window.Template();
        const int undos = window.Designer()->UndoBuffer()->UndoCount();
        QGuiApplication::clipboard()->setText(QStringLiteral("#QV3 clipboard#") + QLatin1String(lineEnd));
        window.Key(Qt::Key_V, Qt::ControlModifier);
        // Nothing pasted, the page selected, and every view says so.
        TqvxComponent *page = window.Designer()->Page();
        EXPECT_EQ(window.Template().toStdString(), before.toStdString());
        EXPECT_EQ(window.Designer()->UndoBuffer()->UndoCount(), undos);
        EXPECT_EQ(Selection(window), std::vector<TqvxComponent *>{page});
        std::vector<TqvxComponent *> onSurface;
        for (TqvxComponent *c : window.Surface()->SelectedObjects())
            onSurface.push_back(c);
        EXPECT_EQ(onSurface, std::vector<TqvxComponent *>{page});
        EXPECT_EQ(window.Designer()->Inspector()->ObjectsCB()->currentText(), page->Name() + QStringLiteral(": ") + page->ClassName());
        EXPECT_FALSE(window.Designer()->StatusPanelText(2).contains(memo->Name()));
        EXPECT_FALSE(window.Surface()->SimulatingMove());
        // Ctrl+Right moves what is selected: nothing.
        window.Key(Qt::Key_Right, Qt::ControlModifier);
        EXPECT_EQ(window.Template().toStdString(), before.toStdString());
    }
}

} // namespace
