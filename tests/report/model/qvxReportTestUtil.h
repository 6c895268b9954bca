#pragma once
// Support of the report tests: an engine and prepared-pages store standing in for the engine
// library's, registered while a test runs, and small file helpers.
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "StubEngine.h"
#include "StubPreviewPages.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace qvxtest {

// Stand-ins for the engine library's outline, prepared pages and engine: they do nothing, the
// engine records the bands it was asked to show.
class FakeOutline : public TqvxCustomOutline
{
public:
    using TqvxCustomOutline::TqvxCustomOutline;
    int Count() const override { return 0; }
    void AddItem(const QString &, int) override {}
    void LevelDown(int) override {}
    void LevelRoot() override {}
    void LevelUp() override {}
    void GetItem(int, QString &, int &, int &) override {}
    void ShiftItems(TqvxXMLItem *, int) override {}
    TqvxXMLItem *GetCurPosition() override { return nullptr; }
};

using FakePreviewPages = TStubPreviewPages<FakeOutline>;

class FakeEngine : public TStubEngine
{
public:
    using TStubEngine::TStubEngine;
    using TStubEngine::ShowBand;
    void ShowBand(TqvxBand *Band) override { Shown.push_back(Band); }

    std::vector<TqvxBand *> Shown;
};


// A designer that does nothing: the report sees it through TqvxCustomDesigner only.
class FakeDesigner : public TqvxCustomDesigner
{
public:
    using TqvxCustomDesigner::TqvxCustomDesigner;
    QStringList Code() const override { return {}; }
    QString InsertExpression(const QString &Expr) override { return Expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override {}
    void DisableInspectorUpdate() override {}
    void EnableInspectorUpdate() override {}
};

// A preview control that records what the report tells it ("init", "uninit") and takes the
// report and pages it is initialised with.
class RecordingPreview : public TqvxCustomPreview
{
public:
    bool Init(TqvxReport *aReport, TqvxCustomPreviewPages *aPrevPages) override
    {
        Calls.push_back("init");
        FReport = aReport;
        FPreviewPages = aPrevPages;
        return true;
    }
    void UnInit(TqvxCustomPreviewPages *aPreviewPages) override
    {
        Calls.push_back("uninit");
        if (aPreviewPages == FPreviewPages) {
            FReport = nullptr;
            FPreviewPages = nullptr;
        }
    }
    void Lock() override {}
    void Unlock() override {}
    void RefreshReport() override {}
    void InternalOnProgressStart(TqvxReport *, TqvxProgressType, int) override {}
    void InternalOnProgress(TqvxReport *, TqvxProgressType, int) override {}
    void InternalOnProgressStop(TqvxReport *, TqvxProgressType, int) override {}
    std::vector<std::string> Calls;
};

// Registers fake engine and prepared-pages factories for its lifetime (the engine library
// registers the real ones at start-up).
class ScopedReportFactories
{
public:
    ScopedReportFactories();
    ~ScopedReportFactories();
    ScopedReportFactories(const ScopedReportFactories &) = delete;
    ScopedReportFactories &operator=(const ScopedReportFactories &) = delete;

private:
    TqvxEngineFactory FOldEngine;
    TqvxPreviewPagesFactory FOldPages;
};

// A report that reports errors silently (a load's message box would stop the test).
std::unique_ptr<TqvxReport> NewSilentReport();

QByteArray ReadBytes(const QString &FileName);
void WriteBytes(const QString &FileName, const QByteArray &Bytes);
// The template the report writes, as SaveToFile writes it.
QByteArray SaveToBytes(TqvxReport &Report);
void LoadFromBytes(TqvxReport &Report, const QByteArray &Bytes);
// The template corpus folder (tests/data/templates).
QString TemplateDir();
// Empty when equal; otherwise the first line that differs, from both sides.
std::string FirstDifference(const QByteArray &Actual, const QByteArray &Expected);
// Whether xmllint accepts the file as well-formed XML; the message otherwise.
bool XmlLintAccepts(const QString &FileName, QString *Message = nullptr);

} // namespace qvxtest
