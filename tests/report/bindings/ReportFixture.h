/*
 * Gives every test a fresh report with its engine and prepared pages, and lets a script drive them
 * while the stubs record what arrives. Setup goes from the report outwards: shapes, engine and
 * pages are built on it, then engine and pages are linked to each other. The last step stores a
 * callback that the script host runs in each compile, right after clearing the script, so the
 * objects are registered anew for each program. A test runs a script through the host and then
 * reads the counters, the outline or the shapes directly.
 */
#pragma once
// A small report for the binding tests: two shapes on the report, an engine and prepared pages
// whose outline records what it is given, all registered in the script as the report does
// ("Report", "Engine", "Outline", the objects by name).
#include "BindingTestUtil.h"

#include "Components.h"
#include "StubPreviewPages.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_shapes.h"

namespace bindtest {

class TTestOutline : public TqvxCustomOutline
{
public:
    using TqvxCustomOutline::TqvxCustomOutline;
    int Count() const override { return static_cast<int>(Items.size()); }
    // Items stay in call order with their text and top, so a test can compare the whole list.
    void AddItem(const QString &Text, int Top) override { Items.push_back({Text, Top}); }
    void LevelDown(int) override {}
    void LevelRoot() override { ++Roots; }
    void LevelUp() override { ++Ups; }
    void GetItem(int, QString &, int &, int &) override {}
    void ShiftItems(TqvxXMLItem *, int) override {}
    TqvxXMLItem *GetCurPosition() override { return nullptr; }

    std::vector<std::pair<QString, int>> Items;
    int Roots = 0;
    int Ups = 0;
};

using TTestPages = TStubPreviewPages<TTestOutline>;

class TTestEngine : public TqvxCustomEngine
{
public:
    using TqvxCustomEngine::TqvxCustomEngine;
    void EndPage() override {}
    void NewColumn() override { ++Columns; }
    void NewPage() override { ++Pages; }
    void ShowBand(TqvxBand *) override {}
    void ShowBand(const TClassInfo *) override {}
    Extended HeaderHeight() override { return 0; }
    Extended FooterHeight() override { return 0; }
    Extended FreeSpace() override { return 123.5; }
    Variant GetAggregateValue(const QString &, const QString &, TqvxBand *, int) override { return {}; }
    bool Run(bool, bool, TqvxPage *) override { return true; }
    int Pages = 0;
    int Columns = 0;
};

class ReportScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Report->SetName(QStringLiteral("Report1"));
        Shape1 = NewComponent<TqvxShapeView>(Report.get());
        Shape1->SetName(QStringLiteral("Shape1"));
        Shape1->SetParent(Report.get());
        Shape2 = NewComponent<TqvxShapeView>(Report.get());
        Shape2->SetName(QStringLiteral("Shape2"));
        // Shape2 sits inside Shape1, not directly under the report, so a count of the report's
        // direct objects leaves it out.
        Shape2->SetParent(Shape1);
        Engine = std::make_unique<TTestEngine>(Report.get());
        Pages = std::make_unique<TTestPages>(Report.get());
        Engine->SetPreviewPages(Pages.get());
        Pages->SetEngine(Engine.get());
        Host.OnPrepare = [this](TodScript &S) {
            S.AddObject(QStringLiteral("Report"), Report.get());
            S.AddObject(QStringLiteral("Engine"), Engine.get());
            S.AddObject(QStringLiteral("Outline"), Pages->Outline());
            S.AddObject(QStringLiteral("Shape1"), Shape1);
            S.AddObject(QStringLiteral("Shape2"), Shape2);
        };
    }
    TTestOutline &Outline() { return static_cast<TTestOutline &>(*Pages->Outline()); }

    std::unique_ptr<TqvxReport> Report;
    TqvxShapeView *Shape1 = nullptr;
    TqvxShapeView *Shape2 = nullptr;
    std::unique_ptr<TTestEngine> Engine;
    std::unique_ptr<TTestPages> Pages;
    // Declared last and so destroyed first: the script is gone before the pages, engine and report
    // that it refers to.
    BoundScript Host;
};

} // namespace bindtest
