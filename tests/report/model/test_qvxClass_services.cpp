// Service bases the report model names: export filters register themselves for their life,
// compressors make their work stream and clean up their temporary file, the designer's Modified
// setter reaches the report.
#include "qvxClass_services.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ServicesTestFilter : public TqvxCustomExportFilter
{
public:
    using TqvxCustomExportFilter::TqvxCustomExportFilter;
    void ExportObject(TqvxComponent *) override {}
};

class ServicesTestCompressor : public TqvxCustomCompressor
{
public:
    bool Decompress(QIODevice *) override { return false; }
    void Compress(QIODevice *) override {}
};

class ServicesTestDesigner : public TqvxCustomDesigner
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

} // namespace

TEST(ServicesTest, ExportFiltersRegisterForTheirLife)
{
    const int before = ExportFilterRegistry().Count();
    {
        ServicesTestFilter a;
        ServicesTestFilter hidden{TqvxCustomExportFilter::NoRegister{}};
        EXPECT_EQ(ExportFilterRegistry().Count(), before + 1);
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
    EXPECT_EQ(ExportFilterRegistry().Count(), before);
}

TEST(ServicesTest, CompressorStreams)
{
    QTemporaryDir dir;
    const struct { bool IsTemplate, UseFileCache, ExpectFile; } cases[] = {
        {true, true, false}, {false, false, false}, {false, true, true}};
    for (const auto &c : cases) {
        QString fileName;
        {
            ServicesTestCompressor comp;
            comp.IsQV3File = c.IsTemplate;
            comp.CreateStream(c.UseFileCache, dir.path());
            ASSERT_TRUE(comp.Stream());
            EXPECT_EQ(comp.Stream()->write("abc"), 3);
            if (auto *f = qobject_cast<QFile *>(comp.Stream()))
                fileName = f->fileName();
        }
        EXPECT_EQ(!fileName.isEmpty(), c.ExpectFile);
        if (!fileName.isEmpty()) {
            EXPECT_FALSE(QFile::exists(fileName)); // deleted with the compressor
        }
    }
    EXPECT_FALSE(CompressorClass());
    EXPECT_FALSE(CrypterClass());
}

TEST(ServicesTest, DesignerModifiedMarksTheReport)
{
    TqvxReport *marked = nullptr;
    auto *report = reinterpret_cast<TqvxReport *>(0x1000);
    TqvxCustomDesigner::MarkReportModified = [&marked](TqvxReport *r) { marked = r; };
    ServicesTestDesigner d(report, false);
    d.SetModified(false);
    EXPECT_EQ(marked, nullptr);
    d.SetModified(true);
    EXPECT_EQ(marked, report);
    EXPECT_TRUE(d.Modified());
    TqvxCustomDesigner::MarkReportModified = nullptr;
}
