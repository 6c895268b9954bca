#pragma once
// What the main window's tests share: templates with a DataStruct section built through the
// report model, a stand-in designer form with the designer's action names, and a test folder
// that is the current folder while a test runs.
#include "qvxClass_services.h"

#include <QAction>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

class TqvxReport;

namespace vytest {

// A template naming the data set "T1" in a master data band whose text object shows
// [T1."Name"], with Memo1 in a report title; ScriptLines become the report's script.
QByteArray TemplateXml(const QStringList &ScriptLines = {});
// The test template file with Elements (template XML of objects) put beside Memo1, before it.
QByteArray TemplateFileWith(const QString &Json, const QByteArray &Elements);
// The template followed by a well-formed section holding Json.
QByteArray TemplateFile(const QString &Json, const QStringList &ScriptLines = {});
// A DataStruct with one table T1 of the given columns (all strings) and one row per value list.
QString TableJson(const QString &Table, const QStringList &Columns, const QList<QStringList> &Rows);
// The absolute path of a sample template the program ships (resources/samples).
QString Sample(const char *Name);
bool WriteFile(const QString &FileName, const QByteArray &Bytes);
QByteArray ReadFile(const QString &FileName);
// The file's bytes from the first "<DataStruct>" on, and those before it.
QByteArray SectionOf(const QByteArray &File);
QByteArray TemplateOf(const QByteArray &File);
// The template without its LastChange attribute (the designer stamps it on every save).
QByteArray WithoutLastChange(QByteArray Template);
// How many data sets of the process answer to a user name.
int RegisteredAs(const QString &UserName);
// The first widget of Root's tree (Root included) whose remembered focus child is not inside
// it: the widget it would give the focus back to when shown again has left it, and may be gone.
QWidget *StrayFocusChild(QWidget *Root);

// The designer form as the application sees it: a widget whose children the embedding moves
// into the design tab, and the designer's commands as QActions found by name.
class TFakeDesigner : public QWidget, public TqvxCustomDesigner
{
public:
    TFakeDesigner(TqvxReport *AReport, bool APreviewDesigner);

    QStringList Code() const override { return CodeLines; }
    QString InsertExpression(const QString &Expr) override { return Expr; }
    void Lock() override { ++Locks; }
    void ReloadPages(int Index) override { Reloads << Index; }
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override {}
    void DisableInspectorUpdate() override {}
    void EnableInspectorUpdate() override {}

    QAction *Action(const char *Name) const;

    QStringList CodeLines = {QStringLiteral("begin"), QString(), QStringLiteral("end.")};
    int Locks = 0;
    QList<int> Reloads;
    // The answer of the close query (the save question's Cancel when false).
    bool AllowClose = true;
    int CloseQueries = 0;
    QWidget *Surface = nullptr;
    // A text of the toolkit's string table as the designer read it when it was made.
    QString ToolkitText;

protected:
    void closeEvent(QCloseEvent *Event) override;
};

// Puts the stand-in in place of the registered designer while it lives.
class TFakeDesignerScope
{
public:
    TFakeDesignerScope();
    ~TFakeDesignerScope();
    TFakeDesignerScope(const TFakeDesignerScope &) = delete;
    TFakeDesignerScope &operator=(const TFakeDesignerScope &) = delete;
    // The last stand-in made.
    static TFakeDesigner *Last();

private:
    TqvxDesignerFactory FSaved;
};

// A fresh folder that is the current folder until the end of the test.
class TCurrentFolder
{
public:
    TCurrentFolder();
    ~TCurrentFolder();
    QString Path(const QString &Name) const { return FDir.filePath(Name); }
    bool IsValid() const { return FDir.isValid(); }

private:
    QTemporaryDir FDir;
    QString FSaved;
};

} // namespace vytest
