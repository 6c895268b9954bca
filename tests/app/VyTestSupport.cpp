/*
 * Builds small report templates and table JSON in memory, cuts template files apart at their
 * DataStruct marker, and stands a fake designer in for the registered one. TemplateFile is the
 * base of the template builders: TemplateFileWith inserts bytes into its result and TemplateXml
 * keeps the part before the marker. The last fake made is reached through one shared pointer,
 * which the fake's constructor sets and the designer scope's destructor clears. Both scope classes
 * save a process-wide setting, the designer factory or the current folder, and put it back when
 * they end.
 */
#include "VyTestSupport.h"

#include "Components.h"
#include "DBJsonHelper.h"
#include "VySamples.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDBSet.h"
#include "qvxUtils.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

#include <mutex>

namespace vytest {
namespace {

// Handing out a reference to the static lets the constructor, the scope and Last share one
// pointer. It owns nothing and does not follow the fake's destruction, so it is good only while
// that fake lives.
TFakeDesigner *&LastFake()
{
    static TFakeDesigner *last = nullptr;
    return last;
}

// The constructor looks up OpenCmd, SaveCmd, ShowRulersCmd and UndoCmd without a null check, so
// these must stay in the list.
const char *const kActionNames[] = {
    "NewItemCmd", "NewReportCmd", "NewPageCmd", "NewDialogCmd", "OpenCmd", "SaveCmd", "SaveAsCmd", "PreviewCmd",
    "PageSettingsCmd", "UndoCmd", "RedoCmd", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "DeletePageCmd",
    "SelectAllCmd", "GroupCmd", "UngroupCmd", "EditCmd", "FindCmd", "ReplaceCmd", "FindNextCmd", "BringToFrontCmd",
    "SendToBackCmd", "ReportDataCmd", "VariablesCmd", "ReportStylesCmd", "ReportOptionsCmd", "ToolbarsCmd",
    "StandardTBCmd", "TextTBCmd", "FrameTBCmd", "AlignTBCmd", "InspectorTBCmd", "DataTreeTBCmd", "ReportTreeTBCmd",
    "ShowRulersCmd", "ShowGuidesCmd", "DeleteGuidesCmd", "OptionsCmd",
};

// Each object is nested by the parent given to NewComponent: pages in the report, bands in the
// page, memos in the bands. The name Memo1 is also what TemplateFileWith searches for.
void BuildTestReport(TqvxReport &Report, TCDSList &Tables, const QStringList &ScriptLines)
{
    NewComponent<TqvxDataPage>(&Report)->SetName(QStringLiteral("Data"));
    auto *page = NewComponent<TqvxReportPage>(&Report);
    page->SetName(QStringLiteral("Page1"));
    page->SetDefaults();
    auto *title = NewComponent<TqvxReportTitle>(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetHeight(30);
    auto *memo1 = NewComponent<TqvxMemoView>(title);
    memo1->SetName(QStringLiteral("Memo1"));
    memo1->SetLeft(10);
    memo1->SetWidth(200);
    memo1->SetHeight(20);
    memo1->SetText(QStringLiteral("Title"));
    auto *data = NewComponent<TqvxMasterData>(page);
    data->SetName(QStringLiteral("MasterData1"));
    data->SetTop(60);
    data->SetHeight(20);
    // JSON that yields no table has no wrapper 0 to bind, and the band then stays without a data
    // set.
    if (Tables.WrapperCount() > 0)
        data->SetDataSet(Tables.Wrappers(0));
    auto *memo2 = NewComponent<TqvxMemoView>(data);
    memo2->SetName(QStringLiteral("Memo2"));
    memo2->SetWidth(200);
    memo2->SetHeight(20);
    memo2->SetText(QStringLiteral("[T1.\"Name\"]"));
    if (!ScriptLines.isEmpty())
        Report.SetScriptText(ScriptLines);
}

QString DefaultJson()
{
    return TableJson(QStringLiteral("T1"), {QStringLiteral("Name")}, {{QStringLiteral("alpha")}, {QStringLiteral("beta")}});
}

} // namespace

// Names and values go in unescaped, so callers pass text without quotes or backslashes. Table T1
// with column Name and row alpha gives one Cols entry for Name and the Data entry
// {"Name":"alpha"}.
QString TableJson(const QString &Table, const QStringList &Columns, const QList<QStringList> &Rows)
{
    QStringList cols;
    for (const QString &c : Columns)
        cols << QStringLiteral("{\"FieldName\":\"%1\",\"FieldType\":\"str\",\"FieldSize\":40}").arg(c);
    QStringList rows;
    for (const QStringList &row : Rows) {
        QStringList members;
        // The shorter list ends the row: missing values leave their members out, and values beyond
        // the columns are dropped.
        for (int i = 0; i < row.size() && i < Columns.size(); ++i)
            members << QStringLiteral("\"%1\":\"%2\"").arg(Columns[i], row[i]);
        rows << QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    // One arg call with all three strings fills the places in a single pass, so a value that holds
    // %2 is not expanded in turn.
    return QStringLiteral("{\"Tables\":[{\"Name\":\"%1\",\"Cols\":[%2],\"Data\":[%3]}]}")
        .arg(Table, cols.join(QLatin1Char(',')), rows.join(QLatin1Char(',')));
}

QByteArray TemplateFile(const QString &Json, const QStringList &ScriptLines)
{
    return VySamples::MakeTemplateFile(Json, [&](TqvxReport &Report, TCDSList &Tables) {
        BuildTestReport(Report, Tables, ScriptLines);
    });
}

QByteArray TemplateFileWith(const QString &Json, const QByteArray &Elements)
{
    QByteArray bytes = TemplateFile(Json);
    const qsizetype at = bytes.indexOf("<TqvxMemoView Name=\"Memo1\"");
    // A failed EXPECT lets the function go on, so the check below keeps a negative position from
    // insert and the caller gets the file unchanged.
    EXPECT_GE(at, 0);
    if (at >= 0)
        bytes.insert(at, Elements);
    return bytes;
}

QByteArray TemplateXml(const QStringList &ScriptLines)
{
    return TemplateOf(TemplateFile(DefaultJson(), ScriptLines));
}

QString Sample(const char *Name)
{
    return QFileInfo(QStringLiteral(QVX_TEST_DATA_DIR "/../../resources/samples/") + QLatin1String(Name)).absoluteFilePath();
}

bool WriteFile(const QString &FileName, const QByteArray &Bytes)
{
    QFile file(FileName);
    // A short write counts as a failure, not only a file that cannot be opened.
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

QByteArray ReadFile(const QString &FileName)
{
    QFile file(FileName);
    // A file that cannot be opened and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cuts at the same first marker as TemplateOf, so the two results joined give the file again.
// Without a marker this one is empty and TemplateOf returns everything.
QByteArray SectionOf(const QByteArray &File)
{
    const qsizetype at = File.indexOf("<DataStruct>");
    return at < 0 ? QByteArray() : File.mid(at);
}

QByteArray TemplateOf(const QByteArray &File)
{
    const qsizetype at = File.indexOf("<DataStruct>");
    return at < 0 ? File : File.left(at);
}

QByteArray WithoutLastChange(QByteArray Template)
{
    // The optional blank before the attribute goes with it: <A ReportOptions.LastChange="1" B="2">
    // becomes <A B="2">.
    static const QRegularExpression lastChange(QStringLiteral(" ?(ReportOptions\\.)?LastChange=\"[^\"]*\""));
    return QString::fromUtf8(Template).remove(lastChange).toUtf8();
}

int RegisteredAs(const QString &UserName)
{
    TqvxGlobalDataSetList *list = GlobalDataSetList();
    // Held for the whole loop, so that Count and Items speak of the same list.
    std::lock_guard<TqvxGlobalDataSetList> guard(*list);
    int count = 0;
    for (int i = 0; i < list->Count(); ++i)
        count += list->Items(i)->UserName().compare(UserName, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return count;
}

QWidget *StrayFocusChild(QWidget *Root)
{
    if (!Root)
        return nullptr;
    // A focus child that has gone is never read: it is known as none of the tree's widgets.
    QList<QWidget *> tree = Root->findChildren<QWidget *>();
    // findChildren leaves out the widget it is called on.
    tree.prepend(Root);
    const QSet<const QWidget *> live(tree.cbegin(), tree.cend());
    for (QWidget *widget : tree) {
        const QWidget *focus = widget->focusWidget();
        // The set is asked first, so isAncestorOf gets only pointers to widgets in the tree. A
        // widget that is its own focus widget is let through explicitly, because isAncestorOf is
        // false for the widget itself.
        if (focus && (!live.contains(focus) || (focus != widget && !widget->isAncestorOf(focus))))
            return widget;
    }
    return nullptr;
}

TFakeDesigner::TFakeDesigner(TqvxReport *AReport, bool APreviewDesigner)
    : TqvxCustomDesigner(AReport, APreviewDesigner)
{
    setObjectName(QStringLiteral("qvxDesignerForm"));
    for (const char *name : kActionNames) {
        // As children of the form the actions are found by Action through their object names and
        // are deleted with it.
        auto *action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QString::fromLatin1(name));
    }
    Action("OpenCmd")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Action("SaveCmd")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Action("ShowRulersCmd")->setCheckable(true);
    Action("ShowRulersCmd")->setChecked(true);
    Action("UndoCmd")->setEnabled(false);
    // A control of the designer whose text also is a message id of the application's catalogue:
    // the window's language switch must leave it to the designer.
    Surface = new QLabel(QString::fromUtf8("文件"), this);
    Surface->setObjectName(QStringLiteral("Workspace"));
    Surface->setMinimumSize(200, 100);
    ToolkitText = qvxResourceText(QStringLiteral("dsSaveChangesTo"));
    LastFake() = this;
}

QAction *TFakeDesigner::Action(const char *Name) const
{
    return findChild<QAction *>(QString::fromLatin1(Name));
}

void TFakeDesigner::closeEvent(QCloseEvent *Event)
{
    // Counted whatever the answer; an event left unaccepted keeps the widget open.
    ++CloseQueries;
    Event->setAccepted(AllowClose);
}

// The initializer copies the registered factory before the body replaces it.
TFakeDesignerScope::TFakeDesignerScope() : FSaved(DesignerClass())
{
    DesignerClass() = [](TqvxReport *AReport, bool APreviewDesigner) -> std::unique_ptr<TqvxCustomDesigner> {
        return std::make_unique<TFakeDesigner>(AReport, APreviewDesigner);
    };
}

TFakeDesignerScope::~TFakeDesignerScope()
{
    DesignerClass() = FSaved;
    LastFake() = nullptr;
}

TFakeDesigner *TFakeDesignerScope::Last()
{
    return LastFake();
}

TCurrentFolder::TCurrentFolder() : FSaved(QDir::currentPath())
{
    QDir::setCurrent(FDir.path());
}

TCurrentFolder::~TCurrentFolder()
{
    // The body runs before the members are destroyed, so the process has left the folder when FDir
    // removes it.
    QDir::setCurrent(FSaved);
}

} // namespace vytest
