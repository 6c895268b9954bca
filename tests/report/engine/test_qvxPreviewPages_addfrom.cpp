// Appending another report's prepared pages, and changing a source page's size afterwards.
#include "test_qvxPrintSupport.h"

#include "qvxPreviewPages_outline.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using qvxtest::TPrintReport;

namespace {

QString RowTexts(TqvxReportPage *Page)
{
    QStringList texts;
    for (TqvxComponent *band : Page->Objects())
        for (TqvxComponent *child : band->Objects())
            if (auto *memo = dynamic_cast<TqvxMemoView *>(child))
                texts << memo->Text();
    return texts.join(QLatin1Char('|'));
}

// Saves From as a prepared report file and loads it into Into.
void RoundTrip(TqvxPreviewPages &From, TqvxPreviewPages &Into)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        From.SaveToStream(&buffer);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Into.LoadFromStream(&buffer);
}

TEST(PreviewPagesAddFrom, AppendsPagesAnchorsAndOutlineBehindTheOwn)
{
    TPrintReport first;
    first.Build(2, 1);
    TPrintReport second;
    second.Page->SetSizeAndDimensions(11, 148, 210);
    second.Build(3, 1);
    second.Store->CurPage = 1;
    second.Store->AddAnchor(QStringLiteral("Totals"));
    TqvxOutline *outline = second.Store->OutlineItems();
    outline->AddItem(QStringLiteral("Chapter"), 12);
    outline->AddItem(QStringLiteral("Section"), 30);
    const QString lastOfSecond = RowTexts(second.Store->GetPage(2));
    const Extended lastY = second.Store->GetLastY(0);

    first.Store->AddFrom(second.Report.get());
    ASSERT_EQ(first.Store->Count(), 5);
    EXPECT_EQ(RowTexts(first.Store->GetPage(4)), lastOfSecond);
    EXPECT_EQ(RowTexts(first.Store->GetPage(0)), QStringLiteral("Header 1|Row 1.1|Page 1 of [TOTALPAGES#]"));
    // The appended pages keep their own paper.
    EXPECT_EQ(first.Store->GetPage(2)->PaperSize(), 11);
    EXPECT_EQ(first.Store->GetPage(1)->PaperSize(), 9);
    EXPECT_EQ(first.Store->GetAnchorPage(QStringLiteral("totals")), 4);
    EXPECT_EQ(second.Store->CurPage, -1);
    EXPECT_GT(lastY, 0);

    TqvxOutline *copied = first.Store->OutlineItems();
    copied->LevelRoot();
    ASSERT_EQ(copied->Count(), 1);
    QString text;
    int page = 0;
    int top = 0;
    copied->GetItem(0, text, page, top);
    EXPECT_EQ(text, QStringLiteral("Chapter"));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(top, 12);
    copied->LevelDown(0);
    ASSERT_EQ(copied->Count(), 1);
    copied->GetItem(0, text, page, top);
    EXPECT_EQ(text, QStringLiteral("Section"));
    EXPECT_EQ(page, 3);

    // Whole pages survive a prepared report file.
    TPrintReport reader;
    RoundTrip(*first.Store, *reader.Store);
    ASSERT_EQ(reader.Store->Count(), 5);
    EXPECT_EQ(RowTexts(reader.Store->GetPage(4)), lastOfSecond);
    EXPECT_EQ(reader.Store->GetPage(3)->PaperSize(), 11);
}

TEST(PreviewPagesAddFrom, NothingFromNoneOrItself)
{
    TPrintReport r;
    r.Build(2, 1);
    r.Store->AddFrom(nullptr);
    r.Store->AddFrom(r.Report.get());
    EXPECT_EQ(r.Store->Count(), 2);
}

TEST(PreviewPages, UpdatePageDimensionsResizesEveryPageOfTheSource)
{
    TPrintReport r;
    // The engine resizes a page of endless height while the run is open.
    r.Build(3, 1, false);
    const Extended width = 100 * 3.77953L;
    const Extended height = 50 * 3.77953L;
    // A page built before the change: what its build kept of the source must not outlive it.
    ASSERT_NE(r.Store->GetPage(0)->PaperSize(), 256);
    r.Store->UpdatePageDimensions(r.Page, width, height);
    r.Store->Finish();
    for (int i = 0; i < 3; ++i) {
        TqvxReportPage *page = r.Store->GetPage(i);
        EXPECT_EQ(page->PaperSize(), 256);
        EXPECT_NEAR(double(page->PaperWidth()), 100, 1e-6);
        EXPECT_NEAR(double(page->PaperHeight()), 50, 1e-6);
    }
    EXPECT_EQ(r.Store->GetPageSize(1), QPoint(int(std::lround(double(width))), int(std::lround(double(height)))));
    TPrintReport reader;
    RoundTrip(*r.Store, *reader.Store);
    ASSERT_EQ(reader.Store->Count(), 3);
    EXPECT_NEAR(double(reader.Store->GetPage(2)->PaperWidth()), 100, 1e-6);
}

} // namespace

namespace {

TEST(PreviewPagesFileCache, FrozenPagesBeyondTheBudgetMoveToATemporaryFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TPrintReport plain;
    plain.Build(6, 20);
    TPrintReport cached;
    cached.Report->EngineOptions()->SetUseFileCache(true);
    cached.Report->EngineOptions()->SetMaxMemSize(0);
    cached.Report->EngineOptions()->SetTempDir(folder.path());
    cached.Build(6, 20);

    // The first two pages and the last (current) one stay in memory.
    EXPECT_FALSE(cached.Store->IsUnloaded(0));
    EXPECT_FALSE(cached.Store->IsUnloaded(1));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(cached.Store->IsUnloaded(i)) << i;
    EXPECT_FALSE(cached.Store->IsUnloaded(5));
    EXPECT_LT(cached.Store->FrozenBytes() * 2, plain.Store->FrozenBytes());
    EXPECT_TRUE(QFileInfo(cached.Store->FileCacheName()).absolutePath() == QFileInfo(folder.path()).absoluteFilePath());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cached.Store->PageText(i), plain.Store->PageText(i)) << i;
        EXPECT_EQ(RowTexts(cached.Store->GetPage(i)), RowTexts(plain.Store->GetPage(i))) << i;
    }
    // Saving reads the unloaded pages back.
    TPrintReport reader;
    RoundTrip(*cached.Store, *reader.Store);
    ASSERT_EQ(reader.Store->Count(), 6);
    EXPECT_EQ(reader.Store->PageText(5), plain.Store->PageText(5));

    cached.Store->Clear();
    EXPECT_TRUE(cached.Store->FileCacheName().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

} // namespace

namespace {

// The pages waiting for the file cache are followed through edits of the page list: once the
// cache is switched on, the next frozen page moves exactly the run's frozen pages from the third
// on (never the inserted empty page or appended whole pages), each with its own bytes.
TEST(PreviewPagesFileCache, PagesMovedByEditsReachTheFileCacheWithTheirOwnBytes)
{
    struct Case
    {
        const char *Name;
        std::function<void(TPrintReport &)> Edit;
        std::vector<int> Unloaded;
    };
    const auto addPage = [](TPrintReport &r) {
        r.Store->CurPage = r.Store->Count() - 1;
        r.Store->AddPageAction = apAdd;
        r.Store->AddPage(r.Page);
        r.Store->AddObject(r.Data);
    };
    const Case cases[] = {
        {"no edit", [](TPrintReport &) {}, {2, 3, 4, 5, 6, 7}},
        {"page deleted", [](TPrintReport &r) { r.Store->DeletePage(3); }, {2, 3, 4, 5, 6}},
        {"empty page inserted", [](TPrintReport &r) { r.Store->AddEmptyPage(1); }, {3, 4, 5, 6, 7, 8}},
        {"page written over",
         [](TPrintReport &r) {
             r.Store->CurPage = 3;
             r.Store->AddPageAction = apWriteOver;
             r.Store->AddPage(r.Page);
             r.Store->AddObject(r.Data);
         },
         {2, 3, 4, 5, 6, 7}},
        {"second pass pages cleared",
         [&](TPrintReport &r) {
             r.Store->BeginPass();
             addPage(r);
             addPage(r);
             r.Store->ClearFirstPassPages();
         },
         {2, 3, 4, 5, 6, 7}},
        {"pages appended from another report",
         [](TPrintReport &r) {
             TPrintReport other;
             other.Build(2, 1);
             r.Store->AddFrom(other.Report.get());
         },
         {2, 3, 4, 5, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        TPrintReport plain;
        TPrintReport cached;
        for (TPrintReport *r : {&plain, &cached}) {
            // Pages 0 to 6 frozen, page 7 current; the file cache is off while the edits run.
            r->Build(8, 20, false);
            c.Edit(*r);
        }
        cached.Report->EngineOptions()->SetUseFileCache(true);
        cached.Report->EngineOptions()->SetMaxMemSize(0);
        cached.Report->EngineOptions()->SetTempDir(folder.path());
        addPage(plain);
        addPage(cached);
        ASSERT_EQ(cached.Store->Count(), plain.Store->Count());
        std::vector<int> unloaded;
        for (int i = 0; i < cached.Store->Count(); ++i) {
            if (cached.Store->IsUnloaded(i))
                unloaded.push_back(i);
            EXPECT_EQ(cached.Store->PageText(i), plain.Store->PageText(i)) << i;
        }
        EXPECT_EQ(unloaded, c.Unloaded);
    }
}

} // namespace

namespace {

// The engine asks for the lowest band and for bands already on the page between every edit;
// each answer must follow the edits.
TEST(PreviewPagesCurrentPage, LastYAndBandsFollowAppendsCutsPastesAndRewrites)
{
    TPrintReport r;
    r.Build(1, 2, false); // header 0-40, rows 40-60 and 60-80, footer at 100
    EXPECT_EQ(r.Store->GetLastY(0), 80);
    EXPECT_TRUE(r.Store->BandExists(r.Data));
    EXPECT_TRUE(r.Store->BandExists(r.Footer));

    r.Data->SetTop(80);
    r.Store->AddObject(r.Data);
    EXPECT_EQ(r.Store->GetLastY(0), 100);

    r.Store->CutObjects(1);
    EXPECT_EQ(r.Store->GetLastY(0), 40);
    EXPECT_FALSE(r.Store->BandExists(r.Data));
    EXPECT_FALSE(r.Store->BandExists(r.Footer));
    r.Store->PasteObjects(0, 200);
    EXPECT_EQ(r.Store->GetLastY(0), 260);
    EXPECT_TRUE(r.Store->BandExists(r.Data));
    // Cut and pasted back lower with no question in between: the same elements, moved.
    r.Store->CutObjects(1);
    r.Store->PasteObjects(0, 300);
    EXPECT_EQ(r.Store->GetLastY(0), 360);
    r.Store->CutObjects(1);
    r.Store->PasteObjects(0, 200);

    // A second page, then the engine writes over the first again.
    r.Store->AddPage(r.Page);
    EXPECT_EQ(r.Store->GetLastY(0), 0);
    EXPECT_FALSE(r.Store->BandExists(r.Data));
    r.Store->CurPage = -1;
    r.Store->AddPageAction = apWriteOver;
    r.Store->AddPage(r.Page);
    ASSERT_EQ(r.Store->CurPage, 0);
    EXPECT_EQ(r.Store->GetLastY(0), 260);
    EXPECT_TRUE(r.Store->BandExists(r.Data));
}

} // namespace

namespace {

TEST(PreviewPagesFileCache, PartialLoadingKeepsTheMarkedPagesOutOfMemory)
{
    TPrintReport source;
    source.Build(6, 20);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        source.Store->SaveToStream(&buffer);
    }
    struct Case
    {
        bool Partial;
        int Unloaded;
    };
    for (const Case &c : {Case{false, 0}, Case{true, 4}}) {
        SCOPED_TRACE(c.Partial);
        TPrintReport reader;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.Store->LoadFromStream(&buffer, c.Partial);
        ASSERT_EQ(reader.Store->Count(), 6);
        int unloaded = 0;
        for (int i = 0; i < 6; ++i) {
            unloaded += reader.Store->IsUnloaded(i) ? 1 : 0;
            EXPECT_EQ(reader.Store->PageText(i), source.Store->PageText(i)) << i;
            EXPECT_EQ(RowTexts(reader.Store->GetPage(i)), RowTexts(source.Store->GetPage(i))) << i;
        }
        EXPECT_EQ(unloaded, c.Unloaded);
        EXPECT_FALSE(reader.Store->IsUnloaded(0));
        EXPECT_FALSE(reader.Store->IsUnloaded(1));
    }
}

} // namespace
