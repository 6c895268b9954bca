// Service bases the report model names: export filters register themselves for their life,
// compressors make their work stream and clean up their temporary file, the designer's Modified
// setter reaches the report.
#include "qvxReportTestUtil.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_shapes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Overrides only what a filter needs to be created and inherits the constructors, among them the
// one with the NoRegister tag.
class ServicesTestFilter : public TqvxCustomExportFilter
{
public:
    using TqvxCustomExportFilter::TqvxCustomExportFilter;
    void ExportObject(TqvxComponent *) override {}
};

// Neither method does any work: the test looks only at the stream the base class makes and at its
// removal.
class ServicesTestCompressor : public TqvxCustomCompressor
{
public:
    bool Decompress(QIODevice *) override { return false; }
    void Compress(QIODevice *) override {}
};

using ServicesTestDesigner = qvxtest::FakeDesigner;

} // namespace

TEST(ServicesTest, ExportFiltersRegisterForTheirLife)
{
    // The registry is shared by the process and may already hold filters, so the counts are
    // compared with this starting value.
    const int before = ExportFilterRegistry().Count();
    {
        ServicesTestFilter a;
        // The tag keeps this filter out of the registry: two filters are made here, but the count
        // rises by one.
        ServicesTestFilter hidden{TqvxCustomExportFilter::NoRegister{}};
        EXPECT_EQ(ExportFilterRegistry().Count(), before + 1);
        // New filters are appended, so the old count is the index of the first one added.
        EXPECT_EQ(ExportFilterRegistry().GetExportFilterItem(before)->Filter, &a);
        ExportFilterRegistry().Register(&a);       // already there
        ExportFilterRegistry().Register(nullptr);  // ignored
        EXPECT_EQ(ExportFilterRegistry().Count(), before + 1);
        EXPECT_EQ(ExportFilterRegistry().GetExportFilterItem(before + 1), nullptr);
        EXPECT_EQ(a.ShowModal(), 1);
        EXPECT_TRUE(a.Start());
        EXPECT_TRUE(a.ShowDialog);
        EXPECT_TRUE(a.UseFileCache);
        EXPECT_FALSE(a.Files);
    }
    // Both filters are destroyed by now. The registered one has removed itself, and the end of the
    // one that never registered took no other entry away.
    EXPECT_EQ(ExportFilterRegistry().Count(), before);
}

TEST(ServicesTest, CompressorStreams)
{
    QTemporaryDir dir;
    // A file is made only when the cache is wanted and IsQV3File is false. The first and third
    // rows differ in that flag alone, so it overrides the request for a cache.
    const struct { bool IsTemplate, UseFileCache, ExpectFile; } cases[] = {
        {true, true, false}, {false, false, false}, {false, true, true}};
    for (const auto &c : cases) {
        // Declared outside the inner block because the name is needed after the compressor is
        // destroyed; it stays empty when the stream is not a file.
        QString fileName;
        {
            ServicesTestCompressor comp;
            // Must be set before the stream is made, since it decides the kind of stream.
            comp.IsQV3File = c.IsTemplate;
            comp.CreateStream(c.UseFileCache, dir.path());
            ASSERT_TRUE(comp.Stream());
            EXPECT_EQ(comp.Stream()->write("abc"), 3);
            // The cast gives null for a stream in memory, which is how the two kinds are told
            // apart.
            if (auto *f = qobject_cast<QFile *>(comp.Stream()))
                fileName = f->fileName();
        }
        EXPECT_EQ(!fileName.isEmpty(), c.ExpectFile);
        if (!fileName.isEmpty()) {
            EXPECT_FALSE(QFile::exists(fileName)); // deleted with the compressor
        }
    }
    // Making and using a compressor does not install its class: both settings are still empty.
    EXPECT_FALSE(CompressorClass());
    EXPECT_FALSE(CrypterClass());
}

TEST(ServicesTest, DesignerModifiedMarksTheReport)
{
    TqvxReport *marked = nullptr;
    auto *report = reinterpret_cast<TqvxReport *>(0x1000);
    // The hook is static and holds a reference to a local variable, so it has to be cleared before
    // the test returns; a later designer would otherwise write to a dead variable.
    TqvxCustomDesigner::MarkReportModified = [&marked](TqvxReport *r) { marked = r; };
    ServicesTestDesigner d(report, false);
    // Clearing the flag must not reach the report; only setting it calls the hook.
    d.SetModified(false);
    EXPECT_EQ(marked, nullptr);
    d.SetModified(true);
    EXPECT_EQ(marked, report);
    EXPECT_TRUE(d.Modified());
    TqvxCustomDesigner::MarkReportModified = nullptr;
}

namespace {

using ServicesTestPages = qvxtest::FakePreviewPages;
using ServicesTestEngine = qvxtest::FakeEngine;

// Stands in for a band until the band classes exist: the engine gets its identity only, never
// dereferenced here.
class ServicesTestBand : public TqvxShapeView
{
public:
    using TqvxShapeView::TqvxShapeView;
    TqvxBand *AsBand() override { return reinterpret_cast<TqvxBand *>(this); }
};

} // namespace

TEST(ServicesTest, PreviewPagesOwnTheOutlineAndKnowTheEngine)
{
    auto *report = reinterpret_cast<TqvxReport *>(0x1000);
    ServicesTestEngine engine(report);
    ServicesTestPages pages(report);
    // The report pairs its engine with its prepared pages.
    engine.SetPreviewPages(&pages);
    // The link is needed in both directions: the outline gets its engine through the pages, so
    // without this call it could not name one.
    pages.SetEngine(&engine);
    ASSERT_NE(pages.Outline(), nullptr);
    EXPECT_EQ(pages.Outline()->PreviewPages(), &pages);
    EXPECT_EQ(pages.Outline()->Engine(), &engine);
    EXPECT_EQ(engine.Report(), report);
    EXPECT_EQ(pages.AddPageAction, apAdd);

    // Scripts read and write the engine's state through its published properties.
    const TClassInfo &info = engine.ClassInfo();
    // The lookup goes by name in the class info, the way a script finds a property; a property
    // that has accessors but is not published would give null.
    for (const char *name : {"CurX", "CurY", "CurLine", "FinalPass", "PageHeight", "TotalPages"})
        EXPECT_NE(info.FindProperty(QString::fromLatin1(name)), nullptr) << name;
    engine.SetPageHeight(1000);
    EXPECT_EQ(engine.PageHeight(), 1000);
}

// Scripts show a band by its name and stop the run through the engine.
TEST(ServicesTest, EngineShowsBandsByNameAndStopsTheReport)
{
    // A real report is needed here, because names are looked up among its objects and Terminated
    // is its state.
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *band = NewComponent<ServicesTestBand>(&report);
    band->SetName(QStringLiteral("Band1"));
    // An object that exists under the band but is not a band itself, for the case where the name
    // is found and still nothing may be shown.
    NewComponent<TqvxShapeView>(band)->SetName(QStringLiteral("Shape1"));
    ServicesTestEngine engine(&report);

    struct Case
    {
        const char *Name;
        bool Shown;
    };
    // The name is matched without regard to case, so "BAND1" finds Band1. "Shape1" is found but is
    // no band, and an unknown or empty name shows nothing and raises no error.
    const Case cases[] = {{"Band1", true}, {"BAND1", true}, {"Shape1", false}, {"Nosuch", false}, {"", false}};
    for (const Case &c : cases) {
        // The list grows with each band shown, so it is emptied to see the effect of one call.
        engine.Shown.clear();
        engine.ShowBandByName(QString::fromLatin1(c.Name));
        const std::vector<TqvxBand *> expected = c.Shown ? std::vector<TqvxBand *>{band->AsBand()} : std::vector<TqvxBand *>{};
        EXPECT_EQ(engine.Shown, expected) << c.Name;
    }

    EXPECT_FALSE(report.Terminated());
    engine.StopReport();
    EXPECT_TRUE(report.Terminated());

    // An engine without a report has nothing to show or stop.
    ServicesTestEngine alone(nullptr);
    alone.ShowBandByName(QStringLiteral("Band1"));
    alone.StopReport();
    EXPECT_TRUE(alone.Shown.empty());
}

// What the engine and the designer keep of a report's objects forgets an object freed meanwhile.
TEST(ServicesTest, EngineAndDesignerListsReadNilForFreedObjects)
{
    // Held by a pointer so that it can be destroyed in mid-test while the engine and the designer
    // live on.
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    auto *kept = NewComponent<TqvxShapeView>(report.get());
    auto *freed = NewComponent<TqvxShapeView>(report.get());
    ServicesTestEngine engine(report.get());
    ServicesTestDesigner designer(report.get(), false);
    for (std::vector<TTracked<TqvxComponent>> *list : {&engine.NotifyList(), &designer.Objects(), &designer.SelectedObjects()}) {
        list->push_back(kept);
        list->push_back(freed);
    }
    // The entries are not removed: each list keeps its length and positions, and the slot of the
    // freed object reads null. Loops over these lists have to test each entry.
    delete freed;
    for (std::vector<TTracked<TqvxComponent>> *list : {&engine.NotifyList(), &designer.Objects(), &designer.SelectedObjects()}) {
        EXPECT_EQ(list->at(0).Get(), kept);
        EXPECT_EQ(list->at(1).Get(), nullptr);
    }
    // The report owns the remaining object and frees it too, so the engine's first slot turns null
    // although the engine outlives its report.
    report.reset();
    EXPECT_EQ(engine.NotifyList().at(0).Get(), nullptr);
}

TEST(ServicesTest, ExportFilterDefaultsArePublished)
{
    ServicesTestFilter filter{TqvxCustomExportFilter::NoRegister{}};
    const TClassInfo &info = filter.ClassInfo();
    const struct { const char *Name; bool Default; } cases[] = {
        {"ShowDialog", true}, {"UseFileCache", true}, {"ShowProgress", true},
        {"OverwritePrompt", false}, {"ExportNotPrintable", false}, {"DataOnly", false}};
    // Values are read from the object through the property info, so a row fails if the property is
    // not published or if the constructor leaves another value. A Boolean reads as 1 or 0.
    for (const auto &c : cases) {
        const TPropInfo *prop = info.FindProperty(QString::fromLatin1(c.Name));
        ASSERT_NE(prop, nullptr) << c.Name;
        EXPECT_EQ(GetOrdProp(filter, *prop), c.Default ? 1 : 0) << c.Name;
    }
    EXPECT_NE(info.FindProperty(QStringLiteral("OnBeginExport")), nullptr);
    EXPECT_FALSE(filter.CurPage);
}
