/*
 * Plays a random but repeatable session on the designer window and checks after each step that
 * nothing has gone wrong. The seed drives the choices: Step draws a kind of step by weight, Take
 * carries it out, AfterStep updates what later checks compare with, and CheckInvariants returns a
 * description of the first broken rule. Run ends by undoing back to the last known start and
 * comparing the template with the one kept there. Dialogs, report progress and a polling timer
 * call back into the walk while a step is still under way, so nesting counters and flags guard
 * against running into itself.
 */
#include "ProgramWalk.h"

#include "AuthorWindow.h"
#include "QtUIService.h"
#include "TextBoxRoutes.h"
#include "Util.h"
#include "VyDesigner.h"
#include "VyTestSupport.h"

#include "code/qvxSynMemo.h"
#include "inspector/qvxDsgnIntf_props.h"
#include "inspector/qvxInsp.h"
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxDMPClass.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"
#include "surface/qvxDesgnCtrls_undo.h"
#include "surface/qvxDesgnWorkspace1.h"
#include "trees/qvxDataTree.h"
#include "trees/qvxReportTree.h"
#include "window/qvxDesgn.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vytest {

namespace {

// How often each kind of step comes up where it can (the order of TProgramWalk::TKind).
constexpr int Weights[] = {
    /* open */ 4, /* recent file */ 1, /* designer action */ 8, /* menu item */ 6, /* insert */ 8,
    /* click surface */ 8, /* inspector type */ 6, /* inspector list */ 4, /* inspector dialog */ 6,
    /* double click */ 5, /* code tab */ 4, /* report tree */ 4, /* data tree */ 3, /* page tab */ 5,
    /* main tab */ 3, /* preview window */ 3, /* clipboard */ 3, /* key */ 8, /* save */ 2, /* undo redo */ 6,
    /* tool bar */ 6};

// Commands the walk never gives: the window would go, the preview's own designer would run a
// modal loop of its own, or paper would be printed.
bool Excluded(const QString &Name)
{
    static const QStringList names = {QStringLiteral("ExitMI"), QStringLiteral("ExitCmd"), QStringLiteral("PrintB"),
                                      QStringLiteral("EmailB"), QStringLiteral("DesignerB")};
    // The whole object name is compared, so a command needs an entry for each name it goes by, as
    // the two Exit entries show.
    return names.contains(Name);
}

// Numbers stand beside text that is no number, an empty value, Chinese characters and an
// expression; 1e308 is near the top of a double's range, so even multiplying it by ten overflows.
const QStringList TypedValues = {QStringLiteral("0"),   QStringLiteral("12.5"),  QStringLiteral("-3"),
                                 QStringLiteral("abc"), QString(),               QStringLiteral("1e308"),
                                 QStringLiteral("名称"), QStringLiteral("[Date]"), QStringLiteral("Memo1")};

// The lone quote and the bare begin leave a script unfinished, and two of the texts hold Chinese
// characters, which TypeText sends by its other route.
const QStringList TypedTexts = {QStringLiteral("x := 1;"), QStringLiteral("[Page#] 第 页"), QStringLiteral("'"),
                                QStringLiteral("begin"), QStringLiteral("<b>粗</b>"), QStringLiteral("0123456789")};

void AllActionsOf(QMenu *Menu, QList<QAction *> &Into)
{
    for (QAction *action : Menu->actions()) {
        if (action->isSeparator())
            continue;
        // A submenu is replaced by its items, so the entry that merely opens it is not in the
        // list.
        if (QMenu *sub = action->menu())
            AllActionsOf(sub, Into);
        else
            Into << action;
    }
}

// Types Text as keys; QTest types only ASCII characters by their keys, the others come as text.
void TypeText(QWidget *Widget, const QString &Text)
{
    for (const QChar ch : Text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(Widget, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, Widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// A template as the walk compares it: without what the designer lays out itself whenever it
// shows a page (where a band stands and how wide it is, the size of a label that sizes itself to
// its caption) and without the time of the last save.
QByteArray Comparable(const QByteArray &Template)
{
    // The lazy match stops at the first of the three attributes in a tag and removes that one
    // only. For a band with Left, Top and Width in that order, the first pass drops Left, the
    // second Top and the third Width, which is why the replacement is repeated.
    static const QRegularExpression bandTop(
        QStringLiteral("(<Tqvx(?:ReportTitle|ReportSummary|PageHeader|PageFooter|Header|Footer|MasterData|DetailData|"
                       "SubdetailData|DataBand[456]?|GroupHeader|GroupFooter|Child|ColumnHeader|ColumnFooter|Overlay|"
                       "NullBand|Band)\\b[^>]*?) (?:Top|Left|Width)=\"[^\"]*\""));
    // The look-ahead leaves out labels with AutoSize="False": their size was set by hand, so a
    // change in it has to show up in the comparison.
    static const QRegularExpression labelSize(QStringLiteral("(<TqvxLabelControl\\b(?![^>]*AutoSize=\"False\")[^>]*?) (?:Width|Height)=\"[^\"]*\""));
    QString text = QString::fromUtf8(WithoutLastChange(Template));
    // Three times: a band has all three.
    for (int i = 0; i < 3; ++i)
        text.replace(bandTop, QStringLiteral("\\1"));
    // Twice: a label has both.
    text.replace(labelSize, QStringLiteral("\\1"));
    text.replace(labelSize, QStringLiteral("\\1"));
    return text.toUtf8();
}

// Where two templates part, with some text around it.
QString Difference(const QByteArray &There, const QByteArray &Now)
{
    // Stops at the first differing byte, or at the end of the shorter text when one begins with
    // the other. The excerpts start up to 80 bytes earlier and run for 200: a difference at 500
    // shows bytes 420 to 619, one at 30 starts from 0.
    qsizetype at = 0;
    while (at < Now.size() && at < There.size() && Now[at] == There[at])
        ++at;
    return QStringLiteral("first difference at %1:\n  there: %2\n  now:   %3")
        .arg(at)
        .arg(QString::fromUtf8(There.mid(std::max<qsizetype>(0, at - 80), 200)), QString::fromUtf8(Now.mid(std::max<qsizetype>(0, at - 80), 200)));
}

} // namespace

std::string &ProgramWalkSoFar()
{
    // One record for the whole process, outside the walk object, so it can still be read when the
    // walk itself is gone. Walks run in the same process add to it one after another.
    static std::string steps;
    return steps;
}

// Two generators are kept: FRandom for the main course of the walk and FVariants, seeded
// differently, for choices that must not shift that course. The environment is built from the
// outside in: settings folder, working folder and files, the dialog service, and then the window,
// which needs all of them.
TProgramWalk::TProgramWalk(unsigned Seed, bool Replay) : FRandom(Seed), FVariants(Seed ^ 0x9E3779B9u), FReplay(Replay)
{
    FSettings = std::make_unique<QTemporaryDir>();
    TReg::SetSettingsFolder(FSettings->path());
    FFolder = std::make_unique<TCurrentFolder>();
    MakeFiles();
    auto dialogs = std::make_unique<TWalkDialogs>();
    // The service is handed over below, so this plain pointer is the walk's way to reach it; it
    // holds good as long as the service stays installed.
    FDialogs = dialogs.get();
    FDialogs->OnForm = [this](QDialog &Form) { return PlayForm(Form); };
    FDialogs->OnFont = [this](QFont &Font, TColor &Color) { return PlayFontDialog(Font, Color); };
    FDialogs->OnFile = [this](TFileDialogRequest &Request) {
        // A save goes to a file of the walk's folder; an open takes a file of the kind asked for.
        const QString filter = Request.Filter.toLower() + QLatin1Char(' ') + Request.DefaultExt.toLower();
        if (Request.Save) {
            if (Chance(15))
                return false;
            // The extension is the first match of qp3, qv3, the request's own default, then "out".
            // A filter that names *.qv3 thus gives saved-1.qv3 for the first save, and the growing
            // number keeps one save from overwriting another.
            const QString ext = filter.contains(QLatin1String("qp3")) ? QStringLiteral("qp3")
                                : filter.contains(QLatin1String("qv3")) ? QStringLiteral("qv3")
                                : Request.DefaultExt.isEmpty() ? QStringLiteral("out")
                                                                : Request.DefaultExt;
            Request.FileName = FFolder->Path(QStringLiteral("saved-%1.%2").arg(++FSaved).arg(ext));
        } else if (!FDialogs->OpenFile.isEmpty()) {
            // A step that has chosen its file sets OpenFile, which wins over the filter; other
            // dialogs draw a file below.
            Request.FileName = FDialogs->OpenFile;
        } else if (filter.contains(QLatin1String("qp3")) && !FPrepared.isEmpty()) {
            Request.FileName = Pick(FPrepared);
        } else if (filter.contains(QLatin1String("qv3"))) {
            Request.FileName = Pick(Chance(30) ? FDamaged : FTemplates);
        } else {
            // For other kinds of file the walk has nothing to offer, so the dialog is cancelled.
            return false;
        }
        Request.Files = {Request.FileName};
        return true;
    };
    // The service that was in place is kept, so that the destructor can put it back.
    FScripted = SetUIService(std::move(dialogs));
    FWindow = std::make_unique<TFormDesigner>();
    FWindow->resize(1200, 800);
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    // The designer is taken from the report once the window exists; if there is none, Run ends at
    // once with a message.
    Designer = dynamic_cast<TqvxDesignerForm *>(VyReport()->Designer());
    // The walk holds every run of the report and acts while it goes on.
    VyReport()->OnProgress = [this](TqvxReport *Report, TqvxProgressType Type, int Progress) {
        if (Type == ptRunning)
            RunProgress(Report, Progress);
    };
    // PlayPreviewWindow compares this count before and after to learn that a run is over.
    VyReport()->OnProgressStop = [this](TqvxReport *, TqvxProgressType, int) { ++FRunStops; };
    // A preview window may be shown without coming through PlayForm, so it is looked for every 20
    // ms from whatever event loop is running. FPlayingPreview keeps a tick from starting a second
    // play of the same window, since playing it runs events and so this timer too.
    FPreviewPoll = std::make_unique<QTimer>();
    FPreviewPoll->setInterval(20);
    QObject::connect(FPreviewPoll.get(), &QTimer::timeout, [this] {
        QWidget *window = VyReport() ? VyReport()->PreviewForm() : nullptr;
        if (window && window->isVisible() && !FPlayingPreview)
            PlayPreviewWindow(window);
    });
    FPreviewPoll->start();
}

TProgramWalk::~TProgramWalk()
{
    // The order matters. The timer goes first, so that no tick finds a half-destroyed walk, and
    // the report's callbacks, which capture this, are cleared. The window then closes while the
    // walk's dialog service is still there to answer it, and the folders it may use go last.
    FPreviewPoll.reset();
    if (Designer)
        Designer->SetModified(false);
    if (VyReport()) {
        VyReport()->OnProgress = nullptr;
        VyReport()->OnProgressStop = nullptr;
    }
    FWindow.reset();
    if (FScripted)
        SetUIService(std::move(FScripted));
    TReg::SetSettingsFolder(QString());
    FFolder.reset();
}

// ---------------------------------------------------------------------------------------------
// Files

void TProgramWalk::MakeFiles()
{
    // Every template the tests keep, in the same folders relative to each other (parent
    // templates are found by relative names), and the samples.
    const auto copyTree = [this](const QString &From, const QString &To, const QStringList &Patterns, QStringList &Into) {
        QDirIterator it(From, Patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below From is kept below To: parents/base.qv3 in the test data ends up as
            // data/parents/base.qv3.
            const QString target = FFolder->Path(To + QLatin1Char('/') + QDir(From).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (QFile::copy(file, target))
                Into << target;
        }
    };
    copyTree(QStringLiteral(QVX_TEST_DATA_DIR), QStringLiteral("data"), {QStringLiteral("*.qv3")}, FTemplates);
    copyTree(QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/samples"), QStringLiteral("samples"),
             {QStringLiteral("*.qv3")}, FTemplates);
    copyTree(QStringLiteral(QVX_TEST_DATA_DIR "/qp3"), QStringLiteral("qp3"), {QStringLiteral("*.qp3")}, FPrepared);
    // The directory is listed in no fixed order, so the lists are sorted; without that, the same
    // seed would pick other files on another machine.
    FTemplates.sort();
    FPrepared.sort();

    // A report whose groups drill down, and objects under the report outside any page.
    const QByteArray grouped = ReadFile(FFolder->Path(QStringLiteral("samples/grouped_list.qv3")));
    QByteArray drill = grouped;
    // If the sample does not hold this exact text, the replacement does nothing and the copy stays
    // a plain grouped list.
    drill.replace("<TqvxGroupHeader Name=\"GroupHeader1\"", "<TqvxGroupHeader Name=\"GroupHeader1\" DrillDown=\"True\"");
    const QString drillFile = FFolder->Path(QStringLiteral("drilldown.qv3"));
    // Listed twice, so that it is drawn twice as often as another template.
    if (WriteFile(drillFile, drill))
        FTemplates << drillFile << drillFile;
    const QString outside = FFolder->Path(QStringLiteral("outside.qv3"));
    if (WriteFile(outside, "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n<TqvxReport><TqvxReportPage "
                           "Name=\"Page1\"/><TqvxShapeView Name=\"S1\" Left=\"10\" Top=\"20\" Width=\"30\" "
                           "Height=\"40\"/></TqvxReport>\n"))
        FTemplates << outside;

    // Damaged ones: cut short, cut before the end tags, a DataStruct that is no JSON, bytes
    // that are no text, nothing at all, and a prepared report cut short.
    const struct
    {
        const char *Name;
        // Each function returns a changed copy. For "junk", every 97th byte from offset 40 on is
        // overwritten with 0x80 plus the offset modulo 64: offset 40 gets 0xA8 and offset 137 gets
        // 0x89. These are UTF-8 continuation bytes, which mean nothing on their own.
        std::function<QByteArray(const QByteArray &)> Damage;
    } damages[] = {
        {"cut-half", [](const QByteArray &B) { return B.left(B.size() / 2); }},
        {"cut-end-tags",
         [](const QByteArray &B) {
             const qsizetype end = B.lastIndexOf("</TqvxReport>");
             // A template without the end tag is passed on unchanged.
             return end < 0 ? B : B.left(end);
         }},
        {"bad-json",
         [](const QByteArray &B) {
             QByteArray c = B;
             const qsizetype at = c.indexOf("<![CDATA[");
             // The nine characters skipped are "<![CDATA[" itself, so the broken JSON lands at the
             // start of the data; a template without such a section is left as it is.
             return at < 0 ? c : c.insert(at + 9, "{\"Tables\":[{\"Name\":");
         }},
        {"junk", [](const QByteArray &B) { QByteArray c = B; for (qsizetype i = 40; i < c.size(); i += 97) c[i] = char(0x80 + i % 64); return c; }},
        {"empty", [](const QByteArray &) { return QByteArray(); }},
    };
    // Three sources with five kinds of damage give up to fifteen files, with names such as
    // damaged-empty-invoice.qv3.
    for (const char *source : {"samples/invoice.qv3", "samples/grouped_list.qv3", "samples/labels.qv3"}) {
        const QByteArray bytes = ReadFile(FFolder->Path(QLatin1String(source)));
        for (const auto &damage : damages) {
            const QString file = FFolder->Path(QStringLiteral("damaged-%1-%2").arg(QLatin1String(damage.Name), QFileInfo(QLatin1String(source)).fileName()));
            if (WriteFile(file, damage.Damage(bytes)))
                FDamaged << file;
        }
    }
    // The cut report joins the whole ones in FPrepared, because that is the list a dialog asking
    // for qp3 draws from.
    if (!FPrepared.isEmpty()) {
        const QString cut = FFolder->Path(QStringLiteral("damaged-cut.qp3"));
        const QByteArray bytes = ReadFile(FPrepared.front());
        if (WriteFile(cut, bytes.left(bytes.size() / 2)))
            FPrepared << cut;
    }
}

// ---------------------------------------------------------------------------------------------
// Chance and the record of the walk

int TProgramWalk::Random(int Count)
{
    // Gives 0 to Count - 1: a draw of 17 with a Count of 5 gives 2. With one choice or none it
    // returns 0 and leaves the generator alone, so a caller that indexes a list has to rule out an
    // empty one first.
    return Count <= 1 ? 0 : int(FRandom() % unsigned(Count));
}

bool TProgramWalk::Chance(int Percent)
{
    // Uses up one draw whatever the percentage, so where it stands in a condition matters: before
    // an && it is drawn each time, after one only if the left side holds. Reordering such a
    // condition changes the rest of the walk for a given seed.
    return Random(100) < Percent;
}

int TProgramWalk::Variant(int Count)
{
    // Works like Random but on the second generator, so a choice made here leaves the sequence of
    // the main one as it was.
    return Count <= 1 ? 0 : int(FVariants() % unsigned(Count));
}

QString TProgramWalk::Pick(const QStringList &From)
{
    // An empty list gives an empty string and uses no draw.
    return From.isEmpty() ? QString() : From.at(Random(int(From.size())));
}

QString TProgramWalk::Announce(const QString &Line)
{
    // Two spaces for a step, two more for each form it is nested in and two more during a report
    // run: a line from one form inside a run is indented by six.
    const QString indent(2 * (1 + FFormDepth + (FInRun ? 1 : 0)), QLatin1Char(' '));
    if (FReplay)
        std::fprintf(stderr, "%s%s\n", qPrintable(indent), qPrintable(Line));
    // Recorded in a replay or not, and before the action it describes is carried out, so the last
    // line names what was going on if the program stops there.
    ProgramWalkSoFar() += (indent + Line).toStdString() + "\n";
    return Line;
}

void TProgramWalk::Note(const QString &Line)
{
    Announce(QStringLiteral("(") + Line + QStringLiteral(")"));
}

// ---------------------------------------------------------------------------------------------
// The window as the steps see it

bool TProgramWalk::OnDesignTab() const
{
    return FWindow->PageControl1()->currentWidget() == FWindow->DesignerSheet();
}

bool TProgramWalk::OnPage() const
{
    // The designer has no page while its code tab is in front, so both parts are needed before the
    // surface can be clicked.
    return OnDesignTab() && Designer->Page();
}

QWidget *TProgramWalk::Surface() const
{
    return Designer->Workspace();
}

QPoint TProgramWalk::RandomPointIn(QWidget *Widget)
{
    // Keeps off the outermost pixels: on a widget 100 wide, x runs from 1 to 97. A widget too
    // small for that gives the point (1, 1) rather than an empty range.
    const QRect area = Widget->rect().adjusted(1, 1, -2, -2);
    return QPoint(area.left() + Random(std::max(1, area.width())), area.top() + Random(std::max(1, area.height())));
}

void TProgramWalk::Click(QWidget *Widget, const QPoint &At, Qt::KeyboardModifiers Modifiers)
{
    QTest::mouseClick(Widget, Qt::LeftButton, Modifiers, At);
}

void TProgramWalk::Drag(const QPoint &From, const QPoint &To)
{
    // As the window system sends them: the mouse comes over the surface first, then the button
    // goes down, the mouse moves with it held and the button comes up.
    QWidget *surface = Surface();
    const auto send = [surface](QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
        // A move has no button of its own, so the held button is passed in Buttons alone; at the
        // release it is the other way round.
        QMouseEvent event(Type, QPointF(At), surface->mapToGlobal(QPointF(At)), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseMove, From, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
    // A stop halfway gives the surface two moves with the button held, as a real drag comes in
    // pieces rather than in one jump.
    send(QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
}

void TProgramWalk::Settle()
{
    // Queued calls and deferred deletes of the step, twice: a queued call may queue another.
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        // Deferred deletes are sent by type, because processEvents does not deliver those posted
        // at the current loop level; without this, forms closed by the step would still be found
        // by the next one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QByteArray TProgramWalk::Saved() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VyReport()->SaveToStream(&buffer);
    // Passed through Comparable, so two results can be compared byte for byte without layout or
    // save time getting in the way.
    return Comparable(buffer.data());
}

// Differs from Saved by the text of the code window. The check for unsaved changes needs that
// text, while the comparison after undoing uses Saved, which leaves it out.
QByteArray TProgramWalk::WouldSave() const
{
    // Save copies the code window into the report's script first.
    return Saved() + "\n-- code --\n" + Designer->Code().join(QLatin1Char('\n')).toUtf8();
}

// ---------------------------------------------------------------------------------------------
// The walk

QString TProgramWalk::Run(int Steps)
{
    if (!Designer)
        return QStringLiteral("the design tab has no designer");
    // It starts from a template opened as a user opens it.
    FDialogs->OpenFile = FFolder->Path(QStringLiteral("samples/invoice.qv3"));
    Announce(QStringLiteral("OpenMI samples/invoice.qv3"));
    FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    FDialogs->OpenFile.clear();
    Settle();
    if (VyReport()->FileName() != FFolder->Path(QStringLiteral("samples/invoice.qv3")))
        return QStringLiteral("the first template did not open");
    // Two records are started here: FBaseline is what an unmodified designer must still write, and
    // FStarts holds the points that undoing must lead back to, each with its undo count and its
    // template.
    FBaseline = WouldSave();
    FStarts = {{Designer->UndoBuffer()->UndoCount(), Saved(), QStringLiteral("the open of samples/invoice.qv3")}};
    NoteUnusablePapers();
    // Makes the next unit check accept the unit it finds as the one to hold on to, since there is
    // nothing yet to compare it with.
    FUnitsChosen = true;

    for (int i = 0; i < Steps; ++i) {
        Step();
        const QString broken = CheckInvariants();
        // The walk stops at the first broken rule, while the last announced step is still the one
        // that led to it.
        if (!broken.isEmpty())
            return broken;
    }
    return UndoToTheStart();
}

bool TProgramWalk::Can(TKind Kind) const
{
    // Names the kinds that need a page, inspector rows or the design tab; the others may come up
    // anywhere. Step leaves a refused kind out of the weights, and RunProgress does nothing when
    // its pick is refused.
    switch (Kind) {
    case skInsert:
    case skClickSurface:
    case skDoubleClick: return OnPage();
    case skInspectorType:
    case skInspectorList:
    case skInspectorDialog: return OnPage() && Designer->Inspector()->RowCount() > 0;
    case skCodeTab:
    case skReportTree:
    case skDataTree:
    case skPageTab: return OnDesignTab();
    default: return true;
    }
}

void TProgramWalk::Step()
{
    // A weighted draw over the kinds possible now. The roll is reduced by each weight it passes: a
    // roll of 6 passes open (4, leaving 2) and recent file (1, leaving 1) and stops at designer
    // action, whose weight is 8. The weights have to stay in the order of TKind.
    int total = 0;
    for (int k = 0; k < skKindCount; ++k)
        total += Can(TKind(k)) ? Weights[k] : 0;
    int roll = Random(total);
    int kind = 0;
    for (; kind < skKindCount; ++kind) {
        if (!Can(TKind(kind)))
            continue;
        if (roll < Weights[kind])
            break;
        roll -= Weights[kind];
    }
    // File name, write time and undo counts are taken before the step, because afterwards the
    // report may be a different one; AfterStep tells from the differences what has happened.
    const QString fileBefore = VyReport()->FileName();
    const QDateTime writtenBefore = QFileInfo(fileBefore).lastModified();
    const int undosBefore = Designer->UndoBuffer()->UndoCount();
    const int redosBefore = Designer->UndoBuffer()->RedoCount();
    // Cleared for each step, so that the note below lists the dialogs of this step alone.
    FDialogs->Met.clear();
    FDialogs->RunAnswer = Chance(50) ? QDialog::Accepted : QDialog::Rejected;
    // Settling follows at once, so that queued work and deletions of the step are over before its
    // results are read.
    Take(TKind(kind));
    Settle();
    if (!FDialogs->Met.isEmpty())
        Note(FDialogs->Met.join(QStringLiteral("; ")));
    if (FReplay)
        std::fprintf(stderr, "      [%d undo, %d redo%s]\n", Designer->UndoBuffer()->UndoCount(), Designer->UndoBuffer()->RedoCount(),
                     Designer->Modified() ? ", modified" : "");
    // Saved however it was asked for (a menu, a key, a question): the file was written.
    FJustSaved = FJustSaved || (!fileBefore.isEmpty() && QFileInfo(fileBefore).lastModified() != writtenBefore);
    AfterStep(TKind(kind), fileBefore, undosBefore, redosBefore);
}

void TProgramWalk::Take(TKind Kind)
{
    switch (Kind) {
    case skOpen: Open(); break;
    case skRecentFile: RecentFile(); break;
    case skDesignerAction: DesignerAction(); break;
    case skMenuItem: MenuItem(); break;
    case skInsert: Insert(); break;
    case skClickSurface: ClickSurface(); break;
    case skInspectorType: InspectorType(); break;
    case skInspectorList: InspectorList(); break;
    case skInspectorDialog: InspectorDialog(); break;
    case skDoubleClick: DoubleClick(); break;
    case skCodeTab: CodeTab(); break;
    case skReportTree: ReportTree(); break;
    case skDataTree: DataTree(); break;
    case skPageTab: PageTab(); break;
    case skMainTab: MainTab(); break;
    case skPreviewWindow: PreviewWindow(); break;
    case skClipboard: FillClipboard(); break;
    // The key goes where the focus is; with no focus widget, Key falls back on the window.
    case skKey: Key(QApplication::focusWidget()); break;
    case skSave: Save(); break;
    case skUndoRedo: UndoRedo(); break;
    case skToolBar: ToolBar(); break;
    case skKindCount: break;
    }
}

// Decides what the next checks compare with. A report read anew replaces both the starts and the
// baseline, a save or a new report replaces the baseline, and an ordinary edit changes neither, so
// that it can still be checked against them.
void TProgramWalk::AfterStep(TKind Kind, const QString &FileBefore, int UndosBefore, int RedosBefore)
{
    Q_UNUSED(Kind);
    TqvxUndoBuffer *undo = Designer->UndoBuffer();
    const int undos = undo->UndoCount();
    // Undo past a start goes back to the report before it.
    while (FStarts.size() > 1 && undos < FStarts.back().Undos)
        FStarts.pop_back();
    const QString file = VyReport()->FileName();
    // A template read anew: one undo point, none to redo; or another file, or a new report.
    // File › New... makes its report afresh (a wizard, a template), and a wizard cancelled puts
    // the report back as it was: either way the undo history begins again.
    const bool reloaded = undo->RedoCount() == 0
                          && ((undos == 1 && (UndosBefore != 1 || file != FileBefore || FMayOpen))
                              || (FNewItem && undos <= 2 && (undos != UndosBefore || RedosBefore != 0)));
    // Opening another template after five edits shows as one undo point, no redo and an earlier
    // count of 5. If the count was 1 before as well and the file is the same, the history looks
    // unchanged, and FMayOpen tells that an open was asked for.
    if (reloaded) {
        FStarts = {{undos, Saved(), QStringLiteral("the open of ") + QFileInfo(file).fileName()}};
        FBaseline = WouldSave();
        NoteUnusablePapers();
    } else if (!Designer->Modified() && (file != FileBefore || FJustSaved || FNewReport)) {
        // Saved, or a new report: what Save writes now is the template to compare with.
        FBaseline = WouldSave();
        // A new report is added on top instead of replacing the list, since undo can lead from it
        // back to the report before; the loop above then drops it again.
        if (FNewReport)
            FStarts.push_back({undos, Saved(), QStringLiteral("New Report")});
    }
    // A template opened from the preview window's designer or a wizard's comes with its pages.
    if (file != FileBefore || FNewItem || FMayOpen)
        NoteUnusablePapers();
    // These flags describe one step. They are cleared once used, or the next ordinary edit would
    // be taken for a save or an open.
    FJustSaved = false;
    FNewReport = false;
    FNewItem = false;
    FMayOpen = false;
}

QString TProgramWalk::CheckInvariants()
{
    // The checks go from the window inwards, because the later ones use the report and the
    // designer that the first ones have confirmed.
    if (!FWindow->isVisible())
        return QStringLiteral("the window went");
    if (!VyReport() || VyReport()->Designer() != Designer)
        return QStringLiteral("the window lost its report or its designer");
    if (QWidget *stray = StrayFocusChild(FWindow.get()))
        return QStringLiteral("%1 \"%2\" keeps a focus child that is not inside it")
            .arg(QLatin1String(stray->metaObject()->className()), stray->objectName());
    // Every step lets its buttons go: only pasted objects follow the mouse with none held.
    if (TDesignerWorkspace *surface = Designer->Workspace(); surface->IsMouseDown() && !surface->SimulatingMove())
        return QStringLiteral("the surface is left pressed with no button held");
    if (!FBeforeFontOk.isEmpty()) {
        // The kept template is taken out as it is read, so the comparison is made once, after the
        // step with the font dialog, and later edits are not held against it.
        const QByteArray before = std::exchange(FBeforeFontOk, QByteArray());
        if (const QByteArray now = WouldSave(); now != before)
            return QStringLiteral("the font dialog answered OK as it came changed the template; ") + Difference(before, now);
    }
    // The rule runs one way: an unmodified designer has to match the baseline, but a modified one
    // may match it too, as it does when an edit puts back the old value.
    if (const QByteArray now = WouldSave(); !Designer->Modified() && now != FBaseline)
        return QStringLiteral("the template Save would write differs from the one last opened or saved, and the designer "
                              "does not hold it as modified: closing would not ask; ")
               + Difference(FBaseline, now);
    return CheckPapersAndUnits();
}

namespace {

std::vector<double> PaperOf(const TqvxReportPage &Page)
{
    const TqvxPaperLengths l = TqvxPaperLengths::Of(Page);
    // The six lengths as a plain vector, so that whole sheets can be compared with ==. The
    // comparison is exact, which works because both sides come through this same conversion.
    return {double(l.Width), double(l.Height), double(l.Left), double(l.Top), double(l.Right), double(l.Bottom)};
}

} // namespace

// Remembers the sheets that already had no room between their margins when a template arrived, so
// that CheckPapersAndUnits objects only to those a step has made. Entries are added and not
// removed, so a sheet once noted stays accepted for the rest of the walk.
void TProgramWalk::NoteUnusablePapers()
{
    for (TqvxComponent *c : VyReport()->Objects())
        if (auto *page = dynamic_cast<TqvxReportPage *>(c); page && qvxUnusablePaperLength(TqvxPaperLengths::Of(*page)))
            FUnusablePapers.push_back(PaperOf(*page));
}

QString TProgramWalk::CheckPapersAndUnits()
{
    for (TqvxComponent *c : VyReport()->Objects()) {
        auto *page = dynamic_cast<TqvxReportPage *>(c);
        if (!page || !qvxUnusablePaperLength(TqvxPaperLengths::Of(*page)))
            continue;
        const std::vector<double> paper = PaperOf(*page);
        // Compared by measurements and not by page, so a noted sheet is still accepted after its
        // page is renamed or copied.
        if (std::find(FUnusablePapers.begin(), FUnusablePapers.end(), paper) == FUnusablePapers.end())
            return QStringLiteral("the page %1 was given a sheet with no room between its margins: paper %2 x %3 mm, "
                                  "margins %4, %5, %6, %7 mm")
                .arg(page->Name())
                .arg(paper[0])
                .arg(paper[1])
                .arg(paper[2])
                .arg(paper[3])
                .arg(paper[4])
                .arg(paper[5]);
    }
    auto *shown = OnPage() ? dynamic_cast<TqvxReportPage *>(Designer->Page()) : nullptr;
    // Without a report page in front there is nothing to compare, and a TqvxDMPPage is left out of
    // the unit check. FUnitsChosen is not touched by this return, so a newly chosen unit waits for
    // the next report page to show it.
    if (!shown || dynamic_cast<TqvxDMPPage *>(shown))
        return {};
    // After a choice of units the first report page sets the value; from then on each one shown
    // must have the same.
    if (std::exchange(FUnitsChosen, false))
        FReportUnits = int(Designer->Units());
    else if (int(Designer->Units()) != FReportUnits)
        return QStringLiteral("the report page %1 shows unit %2, not the unit %3 report pages are designed in")
            .arg(shown->Name())
            .arg(int(Designer->Units()))
            .arg(FReportUnits);
    return {};
}

QString TProgramWalk::UndoToTheStart()
{
    // The last start is the nearest one that undo can still reach, as AfterStep has dropped those
    // already undone past.
    const TStart &start = FStarts.back();
    Announce(QStringLiteral("Undo back to ") + start.By);
    // Undo acts on a page; the code tab's Undo is the editor's own.
    if (!OnDesignTab()) {
        QTabBar *bar = FWindow->PageControl1()->tabBar();
        Click(bar, bar->tabRect(0).center());
        Settle();
    }
    // No page means the code tab is in front; the last tab is taken, as tab 0 is the code.
    if (!Designer->Page() && Designer->Tabs()->count() > 1) {
        Click(Designer->Tabs(), Designer->Tabs()->tabRect(Designer->Tabs()->count() - 1).center());
        Settle();
    }
    // The number of undos is fixed beforehand: with 7 undo points and a start at 1, six are made.
    // An undo that does not lower the count therefore cannot keep the loop going.
    for (int left = Designer->UndoBuffer()->UndoCount(); left > start.Undos; --left) {
        FWindow->MenuItem(QStringLiteral("UndoMI"))->trigger();
        Settle();
    }
    const QByteArray undone = Saved();
    if (undone == start.Template)
        return {};
    return QStringLiteral("Undo back to %1 does not give the template as it was there; ").arg(start.By) + Difference(start.Template, undone);
}

// ---------------------------------------------------------------------------------------------
// Steps on the window

void TProgramWalk::Open()
{
    // The drill-down report now and then, so that its rebuilds come up in the preview window.
    const QString file = Chance(12) ? FFolder->Path(QStringLiteral("drilldown.qv3")) : Pick(Chance(25) ? FDamaged : FTemplates);
    // The chance stands first, so that a draw is used on either main tab.
    const bool byKey = Chance(30) && OnDesignTab();
    Announce(QStringLiteral("%1 %2").arg(byKey ? QStringLiteral("Ctrl+O") : QStringLiteral("OpenMI"),
                                          QDir(FFolder->Path(QString())).relativeFilePath(file)));
    FDialogs->OpenFile = file;
    // Tells AfterStep that an open was asked for, which matters when the same file is opened again
    // and neither its name nor the undo count changes.
    FMayOpen = true;
    if (byKey)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Designer, Qt::Key_O, Qt::ControlModifier);
    else
        FWindow->MenuItem(QStringLiteral("OpenMI"))->trigger();
    FDialogs->OpenFile.clear();
}

void TProgramWalk::RecentFile()
{
    QMenu *file = FWindow->findChild<QMenu *>(QStringLiteral("File1"));
    // The menu is not really opened, so the signal is sent by hand to let whatever prepares its
    // items run first.
    emit file->aboutToShow();
    QList<QAction *> recent;
    // The recent files are told apart from the other items by their text, which ends in the
    // template extension.
    for (QAction *item : file->actions())
        if (item->text().endsWith(QLatin1String(".qv3"), Qt::CaseInsensitive))
            recent << item;
    if (recent.isEmpty()) {
        Announce(QStringLiteral("no recent file"));
        return;
    }
    QAction *item = recent.at(Random(int(recent.size())));
    Announce(QStringLiteral("recent file ") + QFileInfo(item->text()).fileName());
    FMayOpen = true;
    item->trigger();
}

void TProgramWalk::NoteCommand(const QString &Name)
{
    // A command, its menu item and its tool-bar button start the same thing.
    const auto is = [&Name](std::initializer_list<const char *> Names) {
        return std::any_of(Names.begin(), Names.end(), [&Name](const char *N) { return Name == QLatin1String(N); });
    };
    // The flags are only ever raised here, so a second command given within the same step, for
    // example during a report run, does not wipe out what the first one set.
    FNewReport = FNewReport || is({"NewReportCmd", "NewReportMI", "NewB"});
    FNewItem = FNewItem || is({"NewItemCmd", "NewMI"}) || Name.startsWith(QLatin1String("WizardB"));
    FJustSaved = FJustSaved || Name.startsWith(QLatin1String("Save"));
    FMayOpen = FMayOpen || is({"OpenCmd", "OpenMI", "OpenB"});
}

void TProgramWalk::DesignerAction()
{
    QList<QAction *> actions;
    for (QAction *action : Designer->findChildren<QAction *>())
        if (action->objectName().endsWith(QLatin1String("Cmd")) && !Excluded(action->objectName()))
            actions << action;
    // Sorted by name, so that a draw leads to the same command whatever order the children are
    // found in.
    std::sort(actions.begin(), actions.end(), [](QAction *A, QAction *B) { return A->objectName() < B->objectName(); });
    if (actions.isEmpty())
        return;
    QAction *action = actions.at(Random(int(actions.size())));
    Announce(QStringLiteral("%1%2").arg(action->objectName(), action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    NoteCommand(action->objectName());
    if (action->isEnabled())
        action->trigger();
    // A real copy made by the designer, known by its marker, is kept so that FillClipboard can
    // offer it again later, even after another step has replaced the clipboard.
    if ((action->objectName() == QLatin1String("CopyCmd") || action->objectName() == QLatin1String("CutCmd"))
        && QGuiApplication::clipboard()->text().startsWith(QLatin1String("#QV3 clipboard#")))
        FOwnCopy = QGuiApplication::clipboard()->text();
}

void TProgramWalk::MenuItem()
{
    QList<QAction *> items;
    for (QAction *top : FWindow->menuBar()->actions())
        if (QMenu *menu = top->menu()) {
            // Sent before the items are gathered, so that items built or enabled as the menu opens
            // are seen in their current state.
            emit menu->aboutToShow();
            AllActionsOf(menu, items);
        }
    // Recent files are left to RecentFile, which also sets FMayOpen for them.
    items.removeIf([](QAction *A) { return Excluded(A->objectName()) || A->text().endsWith(QLatin1String(".qv3")); });
    if (items.isEmpty())
        return;
    QAction *item = items.at(Random(int(items.size())));
    // An item without an object name is announced by its text, so the record still says what was
    // chosen.
    const QString name = item->objectName().isEmpty() ? item->text() : item->objectName();
    Announce(QStringLiteral("menu %1%2").arg(name, item->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    NoteCommand(name);
    if (item->isEnabled())
        item->trigger();
}

void TProgramWalk::Insert()
{
    // An object of the palette, or one of a category's menu (barcodes, charts, shapes, ...).
    QList<QAction *> buttons, categories;
    for (QAction *button : Designer->ObjectsToolBar()->actions())
        if (button->isVisible() && button->isEnabled()) {
            if (button->objectName().startsWith(QLatin1String("ObjectB")))
                buttons << button;
            else if (button->objectName().startsWith(QLatin1String("CategoryB")))
                categories << button;
        }
    if (!categories.isEmpty() && Chance(45)) {
        QAction *category = categories.at(Random(int(categories.size())));
        category->trigger();
        Settle();
        if (auto *menu = Designer->findChild<QMenu *>(QStringLiteral("ObjectsPopup")); menu && !menu->actions().isEmpty()) {
            // One item of the pop-up replaces the list of buttons, so the draw below is bound to
            // take it. The pop-up is hidden without a choice; the item is triggered further down,
            // once the points of the drag are known.
            buttons = {menu->actions().at(Random(int(menu->actions().size())))};
            menu->hide();
        }
    }
    if (buttons.isEmpty())
        return;
    QAction *button = buttons.at(Random(int(buttons.size())));
    // Into a band of a report page, where an object can stand; anywhere on the other pages.
    std::vector<TqvxBand *> bands;
    for (const TTracked<TqvxComponent> &c : Designer->Objects())
        if (auto *band = dynamic_cast<TqvxBand *>(c.Get()); band && band->Height() >= 4)
            bands.push_back(band);
    // The free points are drawn even when a band replaces them below, so both courses use these
    // draws.
    QPoint from = RandomPointIn(Surface());
    QPoint to = from + QPoint(10 + Random(120), 5 + Random(60));
    if (!bands.empty() && Chance(85)) {
        const TqvxBand *band = bands.at(size_t(Random(int(bands.size()))));
        const qreal scale = qreal(Designer->Workspace()->Scale());
        const int top = int(band->AbsTop() * scale), height = std::max(2, int(band->Height() * scale));
        // Keeps the drag inside the band. With a scale of 1, a top of 100 and a height of 40, the
        // start lies between 101 and 120; from 110 the end is 1 to 29 lower, so at most 139, while
        // the band ends at 140. Across, the start stays in the left 70 percent of the band.
        from = QPoint(int(band->AbsLeft() * scale) + Random(std::max(1, int(band->Width() * scale * 0.7))), top + 1 + Random(height / 2));
        to = from + QPoint(10 + Random(120), 1 + Random(std::max(1, height - (from.y() - top) - 1)));
    }
    Announce(QStringLiteral("insert %1 (%2) from %3, %4 to %5, %6")
                 .arg(button->objectName(), button->toolTip().isEmpty() ? button->text() : button->toolTip())
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x())
                 .arg(to.y()));
    button->trigger();
    Settle();
    // The button may have opened a form or changed the tab; without a page there is no surface to
    // draw on.
    if (!OnPage())
        return;
    Drag(from, to);
    Settle();
    // The new object is the selection: its editor, as the author opens it at once.
    const std::vector<TTracked<TqvxComponent>> &selected = Designer->SelectedObjects();
    // The drag may have left nothing selected, or the page itself; neither is a new object to
    // open.
    if (OnPage() && Chance(50) && !selected.empty() && selected.front() && selected.front().Get() != static_cast<TqvxComponent *>(Designer->Page())) {
        const QPoint at = CentreOf(selected.front());
        Announce(QStringLiteral("double click %1 at %2, %3").arg(selected.front()->Name()).arg(at.x()).arg(at.y()));
        QTest::mouseDClick(Surface(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

void TProgramWalk::ClickSurface()
{
    const QPoint at = RandomPointIn(Surface());
    const bool shift = Chance(20);
    if (Chance(30)) {
        // Each way the drag goes by -30 to 30 pixels, so it may leave the surface or not move at
        // all.
        const QPoint to = at + QPoint(Random(61) - 30, Random(61) - 30);
        Announce(QStringLiteral("drag on the surface from %1, %2 by %3, %4").arg(at.x()).arg(at.y()).arg(to.x() - at.x()).arg(to.y() - at.y()));
        Drag(at, to);
        return;
    }
    Announce(QStringLiteral("%1click on the surface at %2, %3").arg(shift ? QStringLiteral("shift+") : QString()).arg(at.x()).arg(at.y()));
    Click(Surface(), at, shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void TProgramWalk::InspectorType()
{
    if (Chance(60))
        SelectObject();
    TqvxObjectInspector *inspector = Designer->Inspector();
    const int row = Random(inspector->RowCount());
    // One time in five the current value gets a "1" added, which changes it while staying close to
    // what the row accepts; otherwise one of the fixed values is typed.
    const QString value = Chance(20) ? inspector->RowValue(row) + QStringLiteral("1") : Pick(TypedValues);
    Announce(QStringLiteral("inspector row %1 (%2): type \"%3\", Enter").arg(row).arg(inspector->RowName(row), value));
    // Selecting the row is what brings up its edit box; a row that cannot be typed into leaves the
    // box hidden or read-only, and the step ends there.
    inspector->SetItemIndex(row);
    QLineEdit *edit = inspector->Edit1();
    if (!edit->isVisible() || edit->isReadOnly())
        return;
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, value);
    // Escape in 15 of 100 cases takes the way of giving up the typed value instead of entering it.
    QTest::keyClick(edit, Chance(85) ? Qt::Key_Return : Qt::Key_Escape);
}

void TProgramWalk::InspectorList()
{
    if (Chance(60))
        SelectObject();
    TqvxObjectInspector *inspector = Designer->Inspector();
    const int row = Random(inspector->RowCount());
    inspector->SetItemIndex(row);
    // The button is looked at after the row is selected, because its visibility depends on the
    // row.
    if (!inspector->ComboBtn()->isVisible()) {
        Announce(QStringLiteral("inspector row %1 (%2): no list").arg(row).arg(inspector->RowName(row)));
        return;
    }
    Announce(QStringLiteral("inspector row %1 (%2): its list").arg(row).arg(inspector->RowName(row)));
    QTest::mouseClick(inspector->ComboBtn(), Qt::LeftButton);
    Settle();
    QListWidget *list = inspector->PopupList();
    // The list may be missing or empty after the click, and then there is nothing to choose.
    if (!list || list->count() == 0)
        return;
    if (Chance(20)) {
        Announce(QStringLiteral("Esc"));
        QTest::keyClick(list, Qt::Key_Escape);
        return;
    }
    // Drawn from the second generator, as is the point below, so this course leaves the main
    // sequence as it was.
    if (Variant(5) == 0 && OnPage() && Surface()->isVisible()) {
        // The press that closes the list goes on to the page as a whole click.
        const QRect area = Surface()->visibleRegion().boundingRect().adjusted(1, 1, -2, -2);
        // The point is taken from the visible part of the surface, because it is clicked through
        // the window, where a part scrolled out of sight lies under other widgets.
        const QPoint at(area.left() + Variant(std::max(1, area.width())), area.top() + Variant(std::max(1, area.height())));
        Announce(QStringLiteral("a quick click on the surface at %1, %2 closes it").arg(at.x()).arg(at.y()));
        QuickClickIn(FWindow.get(), Surface()->mapTo(FWindow.get(), at));
        return;
    }
    const int item = Random(list->count());
    Announce(QStringLiteral("choose \"%1\"").arg(list->item(item)->text()));
    // Scrolled first, because visualItemRect gives the item's place at the current scroll
    // position.
    list->scrollToItem(list->item(item));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(item)).center());
}

void TProgramWalk::InspectorDialog()
{
    if (Chance(60))
        SelectObject();
    TqvxObjectInspector *inspector = Designer->Inspector();
    // Some rows with sub-rows are opened first, as the author looks into a font or a frame.
    if (Chance(40)) {
        const int row = Random(inspector->RowCount());
        Announce(QStringLiteral("inspector row %1 (%2): its box").arg(row).arg(inspector->RowName(row)));
        // The box is aimed at by the row's level and number: a row at level 1 with index 3 and a
        // height of 16 is clicked at x = 5 + 12 = 17 and y = 48 + 8 = 56.
        QTest::mouseClick(inspector->PaintBox(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5 + 12 * inspector->RowLevel(row), row * inspector->RowHeight() + inspector->RowHeight() / 2));
        Settle();
    }
    // Gathered after the click above, since opening or closing sub-rows renumbers the rows below
    // them.
    QList<int> rows;
    for (int i = 0; i < inspector->RowCount(); ++i)
        if (TqvxPropertyEditor *editor = inspector->RowEditor(i); editor && editor->GetAttributes().Contains(paDialog))
            rows << i;
    if (rows.isEmpty())
        return;
    int row = rows.at(Random(int(rows.size())));
    // The editors of a text object's looks come up more often than their share of the rows.
    if (Chance(40))
        for (int i : rows)
            if (const QString n = inspector->RowName(i); n == QLatin1String("Highlight") || n == QLatin1String("DisplayFormat")
                                                          || n == QLatin1String("Hyperlink"))
                if (Chance(50)) {
                    row = i;
                    break;
                }
    const QString name = inspector->RowName(row);
    Announce(QStringLiteral("inspector row %1 (%2): \"...\"").arg(row).arg(name));
    inspector->SetItemIndex(row);
    if (!inspector->EditBtn()->isVisible())
        return;
    QTest::mouseClick(inspector->EditBtn(), Qt::LeftButton);
    // The dialog may have changed the rows, so the row is looked for again below by its name at
    // the top level and not by its old number.
    Settle();
    // The author looks at what the editor made: the row's own sub-rows opened and drawn.
    if (Chance(50))
        for (int i = 0; i < inspector->RowCount(); ++i)
            if (inspector->RowLevel(i) == 0 && inspector->RowName(i) == name) {
                // Where a row with sub-rows has its box; on another row the click only selects it.
                Announce(QStringLiteral("inspector row %1 (%2): its box").arg(i).arg(name));
                QTest::mouseClick(inspector->PaintBox(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(5, i * inspector->RowHeight() + inspector->RowHeight() / 2));
                inspector->PaintBox()->repaint();
                break;
            }
}

QPoint TProgramWalk::CentreOf(TqvxComponent *Object) const
{
    const qreal scale = qreal(Designer->Workspace()->Scale());
    // Keeps the point on the surface: a centre at 500 on a surface 300 wide becomes 298. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    const auto inside = [](Extended Value, int Size) { return int(std::clamp<Extended>(Value, 1, std::max(1, Size - 2))); };
    return QPoint(inside((Object->AbsLeft() + Object->Width() / 2) * scale, Surface()->width()),
                  inside((Object->AbsTop() + Object->Height() / 2) * scale, Surface()->height()));
}

TqvxComponent *TProgramWalk::RandomObject()
{
    std::vector<TqvxComponent *> objects;
    // The list may hold the report and the page themselves, and entries whose object is gone; none
    // of these can be clicked as an object.
    for (const TTracked<TqvxComponent> &c : Designer->Objects())
        if (c && c.Get() != static_cast<TqvxComponent *>(VyReport()) && c.Get() != static_cast<TqvxComponent *>(Designer->Page()))
            objects.push_back(c);
    return objects.empty() ? nullptr : objects.at(size_t(Random(int(objects.size()))));
}

void TProgramWalk::SelectObject()
{
    if (TqvxComponent *object = RandomObject()) {
        // The click goes to the centre of the object, so an object lying over that spot may be the
        // one selected instead.
        const QPoint at = CentreOf(object);
        Announce(QStringLiteral("click %1 at %2, %3").arg(object->Name()).arg(at.x()).arg(at.y()));
        Click(Surface(), at);
        Settle();
    }
}

void TProgramWalk::DoubleClick()
{
    TqvxComponent *object = RandomObject();
    if (!object)
        return;
    const QPoint at = CentreOf(object);
    Announce(QStringLiteral("double click %1 at %2, %3").arg(object->Name()).arg(at.x()).arg(at.y()));
    QTest::mouseDClick(Surface(), Qt::LeftButton, Qt::NoModifier, at);
}

void TProgramWalk::CodeTab()
{
    QTabBar *tabs = Designer->Tabs();
    // Tab 0 holds the code, and having no page means it is already in front.
    if (Designer->Page()) {
        Announce(QStringLiteral("the code tab"));
        Click(tabs, tabs->tabRect(0).center());
        Settle();
    }
    // Still on a page, so the change of tab did not happen and the code window is not there to be
    // typed into.
    if (Designer->Page())
        return;
    TqvxSyntaxMemo *code = Designer->CodeWindow();
    const int what = Random(4);
    if (what == 0) {
        const QString text = Pick(TypedTexts);
        Announce(QStringLiteral("type \"%1\" in the code").arg(text));
        // The caret goes to the end and onto a new line first, so the text is added after the
        // script and does not split a line of it.
        QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(code, Qt::Key_Return);
        TypeText(code, text);
    } else if (what == 1) {
        // The clipboard is filled first, so that the paste has contents the walk has chosen and
        // recorded.
        FillClipboard();
        Announce(QStringLiteral("Ctrl+V in the code"));
        QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
    } else {
        Key(code);
    }
}

void TProgramWalk::ReportTree()
{
    auto *tree = Designer->findChild<TqvxReportTreeForm *>();
    if (!tree || !tree->Tree)
        return;
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree->Tree); *it; ++it)
        items << *it;
    if (items.isEmpty())
        return;
    QTreeWidgetItem *item = items.at(Random(int(items.size())));
    Announce(QStringLiteral("report tree: %1").arg(item->text(0)));
    // The item has to be scrolled into view before its rectangle is asked for, or the click would
    // land outside the visible part.
    tree->Tree->scrollToItem(item);
    const QPoint at = tree->Tree->visualItemRect(item).center();
    if (Chance(25))
        QTest::mouseDClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        Click(tree->Tree->viewport(), at);
    if (Chance(20)) {
        Announce(QStringLiteral("Delete"));
        // Sent to the tree and not to the surface, so it takes the tree's own way of deleting what
        // the click selected.
        QTest::keyClick(tree->Tree, Qt::Key_Delete);
    }
}

void TProgramWalk::DataTree()
{
    auto *form = Designer->findChild<TqvxDataTreeForm *>();
    if (!form)
        return;
    form->ShowTab(Random(form->Tabs()->count()));
    QList<QTreeWidget *> trees;
    // Only a tree that is visible on the chosen tab can be clicked; a tab without one of these
    // three ends the step.
    for (QTreeWidget *tree : {form->DataTree, form->VariablesTree, form->FunctionsTree})
        if (tree && tree->isVisible())
            trees << tree;
    if (trees.isEmpty())
        return;
    QTreeWidget *tree = trees.at(Random(int(trees.size())));
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items << *it;
    if (items.isEmpty())
        return;
    QTreeWidgetItem *item = items.at(Random(int(items.size())));
    const bool twice = Chance(40);
    Announce(QStringLiteral("data tree: %1%2").arg(twice ? QStringLiteral("double click ") : QString(), item->text(0)));
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else
        Click(tree->viewport(), at);
}

void TProgramWalk::PageTab()
{
    QTabBar *tabs = Designer->Tabs();
    // The code tab is among them, so this step may also leave the page.
    const int to = Random(tabs->count());
    Announce(QStringLiteral("page tab %1 (%2)").arg(to).arg(tabs->tabText(to)));
    Click(tabs, tabs->tabRect(to).center());
}

void TProgramWalk::MainTab()
{
    QTabBar *bar = FWindow->PageControl1()->tabBar();
    // Switches between the two main tabs: from the design tab to tab 1, from elsewhere back to tab
    // 0.
    const int to = OnDesignTab() ? 1 : 0;
    Announce(QStringLiteral("main tab %1").arg(bar->tabText(to)));
    Click(bar, bar->tabRect(to).center());
    Settle();
    // On the preview tab the author looks at the pages: a click, a key.
    if (to == 1 && Chance(60)) {
        TqvxPreview *preview = FWindow->qvxPreview1();
        // The preview or its workspace may not be there, and then the step ends with the change of
        // tab.
        QWidget *pages = preview && preview->Workspace() ? preview->Workspace()->viewport() : nullptr;
        if (pages && pages->isVisible()) {
            const QPoint at = RandomPointIn(pages);
            Announce(QStringLiteral("click the preview tab's pages at %1, %2").arg(at.x()).arg(at.y()));
            Click(pages, at);
            Settle();
            Key(QApplication::focusWidget());
        }
    }
}

void TProgramWalk::PreviewWindow()
{
    // The window this opens is played by PlayForm when it comes as a form, and otherwise by the
    // polling timer, so nothing more is done here.
    const bool byKey = Chance(50) && OnDesignTab();
    Announce(byKey ? QStringLiteral("Ctrl+P") : QStringLiteral("PreviewMI"));
    if (byKey)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Designer, Qt::Key_P, Qt::ControlModifier);
    else
        FWindow->MenuItem(QStringLiteral("PreviewMI"))->trigger();
}

void TProgramWalk::FillClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (Random(4)) {
    case 0:
        Announce(QStringLiteral("the clipboard holds data without any format"));
        // The clipboard takes ownership of the data object, so it is not deleted here.
        clipboard->setMimeData(new QMimeData);
        break;
    case 1:
        Announce(QStringLiteral("the clipboard is cleared"));
        clipboard->clear();
        break;
    case 2: {
        Announce(QStringLiteral("the clipboard holds another program's text"));
        auto *data = new QMimeData;
        // The length is given because these are raw bytes and not text; the same object also
        // offers HTML and plain text, so a paste has several formats to choose from.
        data->setData(QStringLiteral("application/x-another-program"), QByteArray("\x01\x02", 2));
        data->setHtml(QStringLiteral("<i>外来</i> text"));
        data->setText(QStringLiteral("外来 text"));
        clipboard->setMimeData(data);
        break;
    }
    default:
        // The second generator decides, so the marker without an object after it comes up at times
        // without a further draw from the main one.
        if (Variant(4) == 0) {
            Announce(QStringLiteral("the clipboard holds the designer's marker alone"));
            clipboard->setText(QStringLiteral("#QV3 clipboard#\n\r"));
            break;
        }
        Announce(QStringLiteral("the clipboard holds the designer's own copy"));
        // Until the designer has made a copy of its own, a small memo in the same form takes its
        // place.
        clipboard->setText(FOwnCopy.isEmpty() ? QStringLiteral("#QV3 clipboard#<TqvxMemoView Name=\"Pasted\" Left=\"10\" Top=\"10\" "
                                                               "Width=\"80\" Height=\"20\" Text=\"pasted\"/>")
                                              : FOwnCopy);
        break;
    }
}

void TProgramWalk::Key(QWidget *Target)
{
    static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Delete, Qt::NoModifier},   {Qt::Key_Left, Qt::NoModifier},      {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},  {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},   {Qt::Key_C, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier},   {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_Tab, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},   {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_Home, Qt::NoModifier},     {Qt::Key_F, Qt::ControlModifier},    {Qt::Key_S, Qt::ControlModifier},
        {Qt::Key_F9, Qt::NoModifier},       {Qt::Key_F5, Qt::NoModifier}};
    const auto &[key, modifiers] = keys[Random(int(std::size(keys)))];
    QWidget *target = Target ? Target : FWindow.get();
    // A paste gets fresh clipboard contents first, so it does not depend on what an earlier step
    // or another program left there.
    if (key == Qt::Key_V)
        FillClipboard();
    if (key == Qt::Key_O)
        FMayOpen = true;
    Announce(QStringLiteral("key %1 to %2 \"%3\"")
                 .arg(QKeySequence(key | modifiers).toString(), QLatin1String(target->metaObject()->className()), target->objectName()));
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void TProgramWalk::Save()
{
    const bool as = Chance(50);
    Announce(as ? QStringLiteral("SaveasMI") : QStringLiteral("SaveMI"));
    // Set although the dialog may be cancelled: AfterStep takes a new baseline only if the
    // designer is also unmodified, so a cancelled save of a changed template leaves the baseline
    // alone.
    FJustSaved = true;
    QAction *item = FWindow->MenuItem(as ? QStringLiteral("SaveasMI") : QStringLiteral("SaveMI"));
    if (item->isEnabled())
        item->trigger();
}

void TProgramWalk::ToolBar()
{
    // The buttons of the designer's tool bars: formatting, frames, alignment, the highlight
    // editor, the colour and line pop-ups. The palette and the code window's bar have steps
    // of their own.
    QList<QAction *> buttons;
    for (QToolBar *bar : Designer->findChildren<QToolBar *>())
        if (bar->isVisible() && bar != Designer->ObjectsToolBar() && bar->objectName() != QLatin1String("CodeTB"))
            for (QAction *action : bar->actions())
                if (!action->isSeparator() && !action->objectName().isEmpty() && action->isVisible())
                    buttons << action;
    std::sort(buttons.begin(), buttons.end(), [](QAction *A, QAction *B) { return A->objectName() < B->objectName(); });
    if (buttons.isEmpty())
        return;
    QAction *button = buttons.at(Random(int(buttons.size())));
    const QString name = button->objectName();
    Announce(QStringLiteral("tool bar %1%2").arg(name, button->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    NoteCommand(name);
    if (button->isEnabled())
        button->trigger();
    Settle();
    // A pop-up it opened (a colour, a line style) is left as the author leaves it.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TProgramWalk::UndoRedo()
{
    // Undo is drawn more often than redo, in 70 of 100 cases, but redo often enough that both
    // directions come up.
    const bool undo = Chance(70);
    QAction *item = FWindow->MenuItem(undo ? QStringLiteral("UndoMI") : QStringLiteral("RedoMI"));
    Announce(QStringLiteral("%1%2").arg(item->objectName(), item->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    if (item->isEnabled())
        item->trigger();
}

// ---------------------------------------------------------------------------------------------
// Forms and the preview window

bool TProgramWalk::PlayFontDialog(QFont &Font, TColor &Color)
{
    // Every other one is cancelled; counted, not drawn, so that the walk's draws stay those of
    // its seed.
    if (++FFontDialogs % 2 == 1) {
        FDialogs->Met << QStringLiteral("font dialog cancelled");
        return false;
    }
    // Where the dialog was opened on one object's font outside any editor (the inspector's Font
    // row, the tool bar's font button), the template must come out of the step as it went in.
    if (FFormDepth == 0 && Designer->SelectedObjects().size() == 1)
        FBeforeFontOk = WouldSave();
    // ExecuteFontDialog does not return until its dialog is closed, so a timer has to accept it
    // from inside that modal loop. It tries every 10 ms until a font dialog is the active one, and
    // stops before accepting so that it does not fire again.
    QTimer accept;
    QObject::connect(&accept, &QTimer::timeout, [&accept] {
        if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
            accept.stop();
            dialog->accept();
        }
    });
    accept.start(10);
    // The real Qt service is used here in place of the walk's own, which would only call this
    // method again.
    TQtUIService dialogs;
    const bool chosen = dialogs.ExecuteFontDialog(Font, Color);
    FDialogs->Met << QStringLiteral("font dialog OK as it came");
    return chosen;
}

int TProgramWalk::PlayForm(QDialog &Form)
{
    // Restored on each way out, including the early returns; the depth sets the indent of the
    // record and limits what RunProgress may start.
    const QScopedValueRollback<int> depth(FFormDepth, FFormDepth + 1);
    // The preview comes as a dialog too, but has pages and a run to wait for, so it is played as a
    // window, and its result is a plain rejection.
    if (Form.objectName() == QLatin1String("qvxPreviewForm")) {
        PlayPreviewWindow(&Form);
        return QDialog::Rejected;
    }
    // What is typed may close and delete the form, so it is watched through a pointer that turns
    // null.
    const QPointer<QDialog> form(&Form);
    Form.show();
    Settle();
    // The author types into the form, chooses in it, or leaves it as it came.
    if (form && Chance(60)) {
        QList<QWidget *> editable;
        for (QWidget *w : Form.findChildren<QWidget *>()) {
            // Gathered after the form has been shown, since nothing in it counts as visible
            // before.
            if (!w->isVisible() || !w->isEnabled())
                continue;
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w)
                || qobject_cast<TqvxSyntaxMemo *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)
                || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QListWidget *>(w))
                editable << w;
        }
        // One to three changes, ending early if the form goes away.
        for (int n = 1 + Random(3); n > 0 && !editable.isEmpty() && form; --n) {
            QWidget *w = editable.at(Random(int(editable.size())));
            if (auto *box = qobject_cast<QComboBox *>(w)) {
                if (box->count() > 0) {
                    const int index = Random(box->count());
                    Announce(QStringLiteral("%1: choose %2").arg(box->objectName()).arg(index));
                    box->setCurrentIndex(index);
                    // Setting the index from code does not send activated, which Qt keeps for a
                    // choice by the user, so it is sent by hand for the handlers that listen to
                    // it.
                    emit box->activated(index);
                }
            } else if (auto *list = qobject_cast<QListWidget *>(w)) {
                if (list->count() > 0) {
                    const int index = Random(list->count());
                    Announce(QStringLiteral("%1: row %2").arg(list->objectName()).arg(index));
                    list->setCurrentRow(index);
                }
            } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
                Announce(QStringLiteral("%1: click").arg(w->objectName()));
                // Clicked near the left edge, where the mark is, because the widget may be much
                // wider than its mark and caption.
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, w->height() / 2));
            } else {
                TypeInto(w);
            }
            Settle();
        }
    }
    // From here on Form may be touched only because the pointer shows that it still exists.
    if (!form)
        return QDialog::Rejected;
    const bool ok = Chance(55);
    Announce(QStringLiteral("form %1: %2").arg(Form.objectName(), ok ? QStringLiteral("OK") : QStringLiteral("Cancel")));
    // The designer's options may set the unit report pages are designed in.
    FUnitsChosen = FUnitsChosen || (ok && Form.objectName() == QLatin1String("qvxOptionsEditor"));
    // No modal loop runs here: the form was merely shown, so it is hidden again and the answer
    // goes back as the return value.
    Form.hide();
    return ok ? QDialog::Accepted : QDialog::Rejected;
}

void TProgramWalk::TypeInto(QWidget *Box)
{
    // The focus comes first, so that keys and pastes reach this box and its own handling of them.
    Box->setFocus();
    switch (Random(3)) {
    case 0: {
        const QString text = Pick(TypedTexts);
        Announce(QStringLiteral("%1: type \"%2\"").arg(Box->objectName(), text));
        TypeText(Box, text);
        break;
    }
    case 1:
        // The three ways of pasting are told apart by the second generator; each fills the
        // clipboard once, so they use the same draw from the main one.
        switch (Variant(3)) {
        case 0:
            FillClipboard();
            Announce(QStringLiteral("%1: Ctrl+V").arg(Box->objectName()));
            QTest::keyClick(Box, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1: {
            // The menu opens while another program holds text, and the clipboard changes
            // before 粘贴 is clicked, as when that program ends.
            QGuiApplication::clipboard()->setText(QStringLiteral("外来 text"));
            Announce(QStringLiteral("%1: its context menu").arg(Box->objectName()));
            bool filled = false;
            if (PasteByContextMenu(Box, [&] {
                    FillClipboard();
                    filled = true;
                }))
                Announce(QStringLiteral("粘贴"));
            // The callback does not run if the menu never gets as far as pasting; the clipboard is
            // then filled here, so that the same number of draws is used in both cases.
            if (!filled)
                FillClipboard();
            break;
        }
        default:
            FillClipboard();
            Announce(QStringLiteral("%1: the clipboard's data dropped on it").arg(Box->objectName()));
            // The clipboard may offer no data object, and then nothing is dropped.
            if (const QMimeData *data = QGuiApplication::clipboard()->mimeData())
                DropOn(Box, data);
            break;
        }
        break;
    default:
        Announce(QStringLiteral("%1: Ctrl+A, Backspace").arg(Box->objectName()));
        QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Box, Qt::Key_Backspace);
        break;
    }
}

void TProgramWalk::PlayPreviewWindow(QWidget *Window)
{
    // Holds off the polling timer, whose ticks arrive during the waits below and would otherwise
    // start to play the window a second time.
    const QScopedValueRollback<bool> playing(FPlayingPreview, true);
    const QPointer<QWidget> window(Window);
    Announce(QStringLiteral("the preview window"));
    Window->show();
    // The run starts from the report's timer inside the window; the walk holds it meanwhile
    // (RunProgress). It is over when the report reports its end, an error was shown, or the
    // window went.
    const int stopsBefore = FRunStops;
    // Both counts are taken before waiting, so the loop notices a change and not an end or a
    // message from an earlier run. It gives up after 500 waits of 10 ms, about five seconds.
    const qsizetype messagesBefore = FDialogs->Met.size();
    for (int i = 0; i < 500 && window && FRunStops == stopsBefore && FDialogs->Met.size() == messagesBefore; ++i)
        QTest::qWait(10);
    // One to six commands, checked each time, because a command such as Escape may close the
    // window.
    for (int n = 1 + Random(6); n > 0 && window; --n) {
        PreviewCommand(window);
        Settle();
    }
    if (window) {
        Announce(QStringLiteral("close the preview window"));
        // The window's own button is used in 70 of 100 cases when it is there and visible;
        // otherwise the window is closed directly.
        if (auto *close = window->findChild<QToolButton *>(QStringLiteral("CancelB")); close && close->isVisible() && Chance(70))
            QTest::mouseClick(close, Qt::LeftButton);
        else
            window->close();
        Settle();
    }
}

void TProgramWalk::PreviewCommand(QWidget *Window)
{
    static const char *const buttons[] = {"FirstB", "PriorB", "NextB", "LastB", "ZoomPlusB", "ZoomMinusB", "OutlineB",
                                          "ThumbB", "FindB", "PageSettingsB", "SaveB", "OpenB", "PdfB", "FullScreenBtn"};
    // Of ten equal draws, 0 to 4 press a button, 5 to 7 click on the pages and 8 and 9 send a key.
    const int what = Random(10);
    if (what < 5) {
        QToolButton *button = Window->findChild<QToolButton *>(QLatin1String(buttons[Random(int(std::size(buttons)))]));
        if (!button)
            return;
        Announce(QStringLiteral("%1%2").arg(button->objectName(), button->isEnabled() && button->isVisible() ? QString() : QStringLiteral(" (disabled)")));
        // A button that is disabled or hidden is recorded but not clicked, so the record still
        // shows what was drawn.
        if (button->isEnabled() && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
    } else if (what < 8) {
        // A click on the pages: on a drill-down group header it opens or closes the group and
        // the report is built again. Half the time the header is looked for as the author finds
        // it, by the hand the mouse becomes over it.
        auto *preview = Window->findChild<TqvxPreview *>(QStringLiteral("Preview"));
        auto *pages = preview ? preview->Workspace() : nullptr;
        if (!pages || !pages->isVisible())
            return;
        QWidget *view = pages->viewport();
        if (Chance(50)) {
            // Goes down one column at a third of the width in steps of 4 pixels (2, 6, 10, ...)
            // and clicks at the first spot where the cursor is a hand. If none is found, a random
            // point is clicked instead.
            for (int y = 2; y < view->height(); y += 4) {
                const QPoint at(view->width() / 3, y);
                QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                // The cursor is set in answer to a mouse move, so the move is sent, and handled,
                // before the shape is read.
                QApplication::sendEvent(view, &move);
                if (view->cursor().shape() == Qt::PointingHandCursor) {
                    Announce(QStringLiteral("click what the hand points at on the pages, %1, %2").arg(at.x()).arg(at.y()));
                    Click(view, at);
                    return;
                }
            }
        }
        const QPoint at = RandomPointIn(view);
        Announce(QStringLiteral("click the pages at %1, %2").arg(at.x()).arg(at.y()));
        Click(view, at);
    } else {
        static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Home, Qt::NoModifier},     {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_Escape, Qt::NoModifier},   {Qt::Key_S, Qt::ControlModifier},   {Qt::Key_O, Qt::ControlModifier},
            {Qt::Key_F, Qt::ControlModifier},   {Qt::Key_Plus, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier}};
        const auto &[key, modifiers] = keys[Random(int(std::size(keys)))];
        // The focus may be in another window; the key then goes to the preview window itself.
        QWidget *target = QApplication::focusWidget() && Window->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : Window;
        Announce(QStringLiteral("key %1 in the preview window").arg(QKeySequence(key | modifiers).toString()));
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
}

void TProgramWalk::RunProgress(TqvxReport *Report, int Progress)
{
    // Every run is bounded by the walk: some data sets never end by themselves.
    if (Progress > 30) {
        // Beyond a progress of 30 the report is asked to stop, and no further step is started in
        // that run.
        Report->SetTerminated(true);
        return;
    }
    // No step is started inside another one of a run, nor below more than two nested forms. The
    // chance comes last, so calls turned away by the first two conditions use no draw.
    if (FInRun || FFormDepth > 2 || !Chance(30))
        return;
    // Stays set while the step runs, as that step may process events and bring further progress
    // calls, and is restored on both ways out.
    const QScopedValueRollback<bool> inRun(FInRun, true);
    ++FRunActions;
    if (QWidget *window = Report->PreviewForm(); window && window->isVisible()) {
        Announce(QStringLiteral("while the report is built in the preview window:"));
        // With the preview window open, its own commands are given, including those that close it
        // or build the report again during the run.
        PreviewCommand(window);
        return;
    }
    Announce(QStringLiteral("while the report is built:"));
    static const TKind kinds[] = {skMainTab, skPageTab, skMenuItem, skDesignerAction, skReportTree, skKey, skOpen, skClickSurface};
    const TKind kind = kinds[Random(int(std::size(kinds)))];
    // The kind drawn may need a page or the design tab that is not in front now; then nothing is
    // done.
    if (Can(kind))
        Take(kind);
}

} // namespace vytest
