// The prepared-pages store driven by hand as the engine drives it: source pages and aliases,
// objects written as differences, pages built back, edits, anchors and logical page numbers.
#include "qvxPreviewPages.h"

#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "RenderHelper.h"
#include "StubEngine.h"
#include "qvxPreviewPages_outline.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace {

// A report with one page: a title band with a fixed text and a data band with one text per row.
struct SmallReport
{
    SmallReport()
    {
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetName(QStringLiteral("Page1"));
        Title = NewComponent<TqvxReportTitle>(Page);
        Title->SetName(QStringLiteral("ReportTitle1"));
        Title->SetHeight(40);
        TitleMemo = NewComponent<TqvxMemoView>(Title);
        TitleMemo->SetName(QStringLiteral("Memo1"));
        TitleMemo->SetBounds(0, 0, 200, 20);
        TitleMemo->SetText(QStringLiteral("Names"));
        Data = NewComponent<TqvxDataBand>(Page);
        Data->SetName(QStringLiteral("MasterData1"));
        Data->SetHeight(20);
        RowMemo = NewComponent<TqvxMemoView>(Data);
        RowMemo->SetName(QStringLiteral("Memo2"));
        RowMemo->SetBounds(0, 0, 200, 20);
        Store = dynamic_cast<TqvxPreviewPages *>(Report.PreviewPages());
    }

    // What the engine does for a run over Rows.
    void Run(const QStringList &Rows)
    {
        Store->Clear();
        Store->Initialize();
        Store->AddSourcePage(Page);
        Store->BeginPass();
        Store->AddPage(Page);
        Title->SetTop(0);
        Store->AddObject(Title);
        Extended y = Title->Height();
        for (const QString &row : Rows) {
            Data->SetTop(y);
            RowMemo->SetText(row);
            Store->AddObject(Data);
            y += Data->Height();
        }
    }

    TqvxReport Report{nullptr};
    TqvxReportPage *Page;
    TqvxReportTitle *Title;
    TqvxMemoView *TitleMemo;
    TqvxDataBand *Data;
    TqvxMemoView *RowMemo;
    TqvxPreviewPages *Store;
};

// The store as a prepared report file.
QByteArray SavedBytes(TqvxPreviewPages *Store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Store->SaveToStream(&buffer);
    return bytes;
}

TEST(PreviewPages, IsTheReportsStoreAfterEngineStartup)
{
    TqvxReport report(nullptr);
    EXPECT_NE(dynamic_cast<TqvxPreviewPages *>(report.PreviewPages()), nullptr);
}

TEST(PreviewPages, TwoBandsThreeRowsGiveTheExpectedPageText)
{
    SmallReport r;
    ASSERT_NE(r.Store, nullptr);
    r.Run({QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("Carol")});
    const std::string expected = "<page0>"
                                 "<b1 t=\"0\"><m1 u=\"Names\"/></b1>"
                                 "<b2 t=\"40\"><m2 u=\"Alice\"/></b2>"
                                 "<b2 t=\"60\"><m2 u=\"Bob\"/></b2>"
                                 "<b2 t=\"80\"><m2 u=\"Carol\"/></b2>"
                                 "</page0>";
    EXPECT_EQ(r.Store->PageText(0).toStdString(), expected);
    r.Store->Finish();
    r.Store->FreezeFinishedPages();
    EXPECT_EQ(r.Store->PageText(0).toStdString(), expected);
}

TEST(PreviewPages, BuiltPageHasTheRowsTextsAndSourceNames)
{
    SmallReport r;
    r.Run({QStringLiteral("Alice"), QStringLiteral("Bob"), QStringLiteral("Carol")});
    r.Store->Finish();
    ASSERT_TRUE(r.Store->IsFrozen(0) || r.Store->Count() == 1);
    TqvxReportPage *page = r.Store->GetPage(0);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Objects().size(), 4);
    QStringList texts;
    for (TqvxComponent *band : page->Objects()) {
        ASSERT_EQ(band->Objects().size(), 1);
        auto *memo = dynamic_cast<TqvxMemoView *>(band->Objects()[0]);
        ASSERT_NE(memo, nullptr);
        texts << memo->Lines()->Text().trimmed() + QLatin1Char('@') + QString::number(double(band->Top())) + QLatin1Char(':') + memo->Name();
    }
    EXPECT_EQ(texts.join(QLatin1Char(' ')),
              QStringLiteral("Names@0:Memo1 Alice@40:Memo2 Bob@60:Memo2 Carol@80:Memo2"));
    // The same object comes back from the cache.
    EXPECT_EQ(r.Store->GetPage(0), page);
    EXPECT_EQ(r.Store->GetPageSize(0), QPoint(int(std::lround(r.Page->Width())), int(std::lround(r.Page->Height()))));
    EXPECT_EQ(r.Store->GetPageSize(1), QPoint(0, 0));
}

// A text whose first highlight is switched on shows the highlight's look on the built page;
// texts without one, or with one switched off, keep their own. The switch reaches a page only
// through its element text (a file), so the file is edited by hand.
TEST(PreviewPages, BuiltTextsApplyOnlyAnActiveFirstHighlight)
{
    SmallReport r;
    r.Run({QStringLiteral("Alice"), QStringLiteral("Bob")});
    r.Store->Finish();
    const QByteArray bytes = SavedBytes(r.Store);
    struct Case
    {
        const char *Attributes;
        TColor FontColor;
        bool Visible;
    };
    const Case cases[] = {
        {"", 0, true},
        {" Highlight.Active=\"1\"", 255, true},
        {" Highlight.Active=\"1\" Highlight.Visible=\"0\"", 255, false},
        {" Highlight.Active=\"0\" Highlight.Condition=\"1 = 1\"", 0, true},
        {" Highlight.Active=\"1\" Highlight.ApplyFont=\"0\"", 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Attributes);
        QByteArray edited = bytes;
        const QByteArray row = "<m2 u=\"Bob\"";
        ASSERT_EQ(edited.count(row), 1);
        edited.replace(row, row + c.Attributes);
        TqvxReport report(nullptr);
        auto *store = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
        QBuffer buffer(&edited);
        buffer.open(QIODevice::ReadOnly);
        store->LoadFromStream(&buffer);
        TqvxReportPage *page = store->GetPage(0);
        ASSERT_EQ(page->Objects().size(), 3);
        auto *alice = dynamic_cast<TqvxMemoView *>(page->Objects()[1]->Objects()[0]);
        auto *bob = dynamic_cast<TqvxMemoView *>(page->Objects()[2]->Objects()[0]);
        ASSERT_NE(alice, nullptr);
        ASSERT_NE(bob, nullptr);
        EXPECT_EQ(alice->Font()->Color(), 0);
        EXPECT_TRUE(alice->Visible());
        EXPECT_EQ(bob->Font()->Color(), c.FontColor);
        EXPECT_EQ(bob->Visible(), c.Visible);
    }
}

// Adding a page freezes only what is not frozen yet; a page thawed by writing over it, inserted
// or moved by a deletion must still be frozen once a later page is added.
TEST(PreviewPages, EveryPageBehindANewOneIsFrozenAfterThawsInsertsAndDeletes)
{
    SmallReport r;
    r.Run({QStringLiteral("Alice")});
    const auto addPage = [&r] {
        r.Store->CurPage = r.Store->Count() - 1;
        r.Store->AddPageAction = apAdd;
        r.Store->AddPage(r.Page);
        r.Store->AddObject(r.Data);
    };
    const auto frozenPattern = [&r] {
        QString pattern;
        for (int i = 0; i < r.Store->Count(); ++i)
            pattern += r.Store->IsFrozen(i) ? QLatin1Char('F') : QLatin1Char('-');
        return pattern;
    };
    addPage();
    addPage();
    addPage();
    EXPECT_EQ(frozenPattern(), QStringLiteral("FFF-"));
    const QByteArray second = r.Store->PageText(1);

    // Written over: page 2 becomes a tree again, and the next added page freezes it.
    r.Store->CurPage = 0;
    r.Store->AddPageAction = apWriteOver;
    r.Store->AddPage(r.Page);
    EXPECT_EQ(frozenPattern(), QStringLiteral("F-F-"));
    addPage();
    EXPECT_EQ(frozenPattern(), QStringLiteral("FFFF-"));
    EXPECT_EQ(r.Store->PageText(1), second);

    r.Store->AddEmptyPage(1);
    EXPECT_EQ(frozenPattern(), QStringLiteral("F-FFF-"));
    addPage();
    EXPECT_EQ(frozenPattern(), QStringLiteral("FFFFFF-"));

    r.Store->CurPage = 2;
    r.Store->AddPageAction = apWriteOver;
    r.Store->AddPage(r.Page);
    EXPECT_EQ(frozenPattern(), QStringLiteral("FFF-FF-"));
    r.Store->DeletePage(0);
    EXPECT_EQ(frozenPattern(), QStringLiteral("FF-FF-"));
    addPage();
    EXPECT_EQ(frozenPattern(), QStringLiteral("FFFFFF-"));
    EXPECT_EQ(r.Store->PageText(1), second);
}

// Packed pages share large blocks; a page whose packed text outgrows a block gets one of its
// own. Small pages packed before and after such a page, and the page itself, read back whole,
// also after pages around them are deleted and their room is given back.
TEST(PreviewPages, PagesPackedLargerThanTheirBlocksReadBackWhole)
{
    SmallReport r;
    r.Run({QStringLiteral("first")});
    // Letters drawn at random hardly compress: some 4.7 bits a letter, 2.8 MB packed.
    std::uint64_t state = 7;
    const auto randomRow = [&state] {
        QString row(40000, Qt::Uninitialized);
        for (QChar &c : row) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            c = QChar(char16_t(u'a' + (state >> 33) % 26));
        }
        return row;
    };
    const auto addPage = [&r](const QStringList &Rows) {
        r.Store->CurPage = r.Store->Count() - 1;
        r.Store->AddPageAction = apAdd;
        r.Store->AddPage(r.Page);
        for (const QString &row : Rows) {
            r.RowMemo->SetText(row);
            r.Store->AddObject(r.Data);
        }
    };
    QStringList large;
    for (int i = 0; i < 120; ++i)
        large << randomRow();
    addPage({QStringLiteral("second")});
    addPage(large);
    addPage({QStringLiteral("fourth")});
    addPage({QStringLiteral("fifth")});
    QList<QByteArray> before;
    for (int i = 0; i < r.Store->Count(); ++i)
        before << r.Store->PageText(i);
    r.Store->Finish();
    for (int i = 0; i < r.Store->Count(); ++i) {
        EXPECT_TRUE(r.Store->IsFrozen(i) || i == r.Store->CurPage) << "page " << i;
        EXPECT_EQ(r.Store->PageText(i), before[i]) << "page " << i;
    }
    r.Store->DeletePage(1);
    before.removeAt(1);
    r.Store->DeletePage(2);
    before.removeAt(2);
    for (int i = 0; i < r.Store->Count(); ++i)
        EXPECT_EQ(r.Store->PageText(i), before[i]) << "after deleting, page " << i;
    TqvxReportPage *page = r.Store->GetPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Objects().size(), 120);
    EXPECT_EQ(static_cast<TqvxMemoView *>(page->Objects()[119]->Objects()[0])->Lines()->Text().trimmed(), large.last());
}

TEST(PreviewPages, AliasesCountUpPerBaseAndHalvingOnlyShortensTheSearch)
{
    TqvxDictionary dictionary;
    struct Case { const char *Base; int Existing; const char *Expected; };
    const Case cases[] = {{"b", 0, "b1"}, {"m", 0, "m1"}, {"m", 1, "m2"}, {"m", 699, "m700"}, {"x", 1250, "x1251"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Expected);
        dictionary.Clear();
        for (int i = 0; i < c.Existing; ++i)
            dictionary.AddUnique(QString::fromLatin1(c.Base), QString(), nullptr);
        EXPECT_EQ(dictionary.CreateUniqueName(QString::fromLatin1(c.Base)), QString::fromLatin1(c.Expected));
    }
}

TEST(PreviewPages, SameNamedObjectsOnTwoPagesHaveTheirOwnSourceNames)
{
    SmallReport r;
    auto *second = NewComponent<TqvxReportPage>(&r.Report);
    second->SetName(QStringLiteral("Page2"));
    auto *band = NewComponent<TqvxReportTitle>(second);
    band->SetName(QStringLiteral("ReportTitle2"));
    auto *memo = NewComponent<TqvxMemoView>(band);
    // Names are unique within the report, so the second page's copy meets the first's name in
    // the store only through an object added during the run.
    memo->SetName(QStringLiteral("Memo3"));
    r.Store->AddSourcePage(r.Page);
    r.Store->AddSourcePage(second);
    TqvxDictionary *d = r.Store->Dictionary();
    EXPECT_EQ(d->GetSourceName(QStringLiteral("m1")), QStringLiteral("Page0.Memo1"));
    EXPECT_EQ(d->GetSourceName(QStringLiteral("m3")), QStringLiteral("Page1.Memo3"));
    EXPECT_EQ(d->GetSourceName(QStringLiteral("b3")), QStringLiteral("Page1.ReportTitle2"));
    EXPECT_EQ(d->GetObject(QStringLiteral("m3"))->Name(), QStringLiteral("Memo3"));
    EXPECT_NE(d->GetObject(QStringLiteral("m1"))->Page(), d->GetObject(QStringLiteral("m3"))->Page());
}

TEST(PreviewPages, PastedBandsLandWithTheFirstAtTheGivenPoint)
{
    SmallReport r;
    r.Run({QStringLiteral("a"), QStringLiteral("b")});
    r.Store->CutObjects(1); // both data bands
    EXPECT_EQ(r.Store->GetCurPosition(), 1);
    r.Store->PasteObjects(5, 100);
    EXPECT_EQ(r.Store->PageText(0).toStdString(),
              "<page0><b1 t=\"0\"><m1 u=\"Names\"/></b1>"
              "<b2 t=\"100\" l=\"5\"><m2 u=\"a\"/></b2><b2 t=\"120\" l=\"5\"><m2 u=\"b\"/></b2></page0>");
    EXPECT_EQ(r.Store->GetLastY(0), 140);
    EXPECT_EQ(r.Store->GetLastY(5), 140);
    EXPECT_EQ(r.Store->GetLastY(300), 40); // only the title counts in another column
}

TEST(PreviewPages, AnchorsAreSearchedFromTheLastAndClampedToExistingPages)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    EXPECT_EQ(r.Store->GetAnchorPage(QStringLiteral("never")), 1);
    r.Store->AddAnchor(QStringLiteral("Here"));
    r.Store->AddPage(r.Page);
    r.Store->AddPage(r.Page);
    r.Store->AddAnchor(QStringLiteral("HERE"));
    EXPECT_EQ(r.Store->GetAnchorPage(QStringLiteral("here")), 3);
    r.Store->DeletePage(2);
    EXPECT_EQ(r.Store->Count(), 2);
    EXPECT_EQ(r.Store->GetAnchorPage(QStringLiteral("here")), 2);
}

TEST(PreviewPages, PageWithoutSourceIsStoredWholeAndBuilds)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    auto *other = NewComponent<TqvxReportPage>(&r.Report);
    other->SetName(QStringLiteral("Loose"));
    r.Store->AddPage(other);
    r.Store->AddObject(r.Title);
    ASSERT_EQ(r.Store->Count(), 2);
    const std::string text = r.Store->PageText(1).toStdString();
    EXPECT_EQ(text.rfind("<TqvxReportPage><TqvxReportTitle", 0), 0u) << text;
    TqvxReportPage *page = r.Store->GetPage(1);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Objects().size(), 1);
    EXPECT_NE(dynamic_cast<TqvxReportTitle *>(page->Objects()[0]), nullptr);
}

TEST(PreviewPages, DeletingTheOnlyPageDoesNothing)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    r.Store->DeletePage(0);
    EXPECT_EQ(r.Store->Count(), 1);
    r.Store->AddEmptyPage(0);
    EXPECT_EQ(r.Store->Count(), 2);
    EXPECT_EQ(r.Store->PageText(0).toStdString(), "<page0/>");
}

// A page number outside the store (0 while a store is being rebuilt) names no page: no page
// object and no error, so the preview's commands on it do nothing.
TEST(PreviewPages, APageOutsideTheStoreIsNoPage)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    ASSERT_EQ(r.Store->Count(), 1);
    for (const int index : {-1, 1, 7})
        EXPECT_EQ(r.Store->GetPage(index), nullptr) << index;
    EXPECT_NE(r.Store->GetPage(0), nullptr);
}

// Save, load into another report, compare page by page, save again.
TEST(PreviewPages, FileRoundTripKeepsEveryPageAndIsByteIdentical)
{
    SmallReport r;
    QStringList rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringLiteral("row <%1> & \"q\"").arg(i);
    r.Run(rows.mid(0, 40));
    for (int p = 1; p < 3; ++p) {
        r.Store->AddPage(r.Page);
        for (const QString &row : rows.mid(p * 40, 40)) {
            r.RowMemo->SetText(row);
            r.Store->AddObject(r.Data);
        }
    }
    r.Store->AddAnchor(QStringLiteral("end"));
    r.Store->OutlineItems()->AddItem(QStringLiteral("Top"), 3);
    r.Report.PreviewOptions()->SetOutlineWidth(222);
    QList<QByteArray> before;
    for (int i = 0; i < r.Store->Count(); ++i)
        before << r.Store->PageText(i);
    r.Store->Finish();
    for (int i = 0; i < r.Store->Count(); ++i)
        EXPECT_EQ(r.Store->PageText(i), before[i]) << "after freezing, page " << i;
    // Rows repeat their element names and attributes: frozen pages hold far less than their text.
    qsizetype textBytes = 0;
    for (const QByteArray &text : before)
        textBytes += text.size();
    EXPECT_LT(r.Store->FrozenBytes() * 3, textBytes);

    QByteArray first = SavedBytes(r.Store);
    EXPECT_EQ(first.count("ld=\"0\""), 1); // the third page only
    EXPECT_NE(first.indexOf("name=\"Page0.Memo2\""), -1);

    SmallReport other;
    QBuffer in(&first);
    in.open(QIODevice::ReadOnly);
    other.Store->LoadFromStream(&in);
    EXPECT_TRUE(other.Store->LoadErrors().isEmpty()) << other.Store->LoadErrors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(other.Store->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(other.Store->PageText(i), before[i]) << "after loading, page " << i;
    EXPECT_LT(other.Store->FrozenBytes() * 3, textBytes);
    EXPECT_EQ(other.Report.PreviewOptions()->OutlineWidth(), 222);
    EXPECT_EQ(other.Store->GetAnchorPage(QStringLiteral("END")), 3);
    TqvxReportPage *page = other.Store->GetPage(2);
    ASSERT_EQ(page->Objects().size(), 40);

    QByteArray second = SavedBytes(other.Store);
    EXPECT_EQ(second, first);

}

TEST(PreviewPages, BadFilesKeepTheOldPages)
{
    SmallReport r;
    r.Run({QStringLiteral("a"), QStringLiteral("b")});
    r.Store->Finish();
    QByteArray good = SavedBytes(r.Store);
    const std::string pageText = r.Store->PageText(0).toStdString();
    const QByteArray bad[] = {good.left(good.size() / 2), QByteArray("<?xml version=\"1.0\"?><other/>"),
                              QByteArray("garbage"), QByteArray()};
    for (const QByteArray &bytes : bad) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(r.Store->LoadFromStream(&in), TqvxInvalidXMLException);
        ASSERT_EQ(r.Store->Count(), 1);
        EXPECT_EQ(r.Store->PageText(0).toStdString(), pageText);
    }
}

TEST(PreviewPages, UntrustedEntriesAreSkippedWithAnErrorLine)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    r.Store->Finish();
    QByteArray bytes = SavedBytes(r.Store);
    bytes.replace("<m2 name=\"Page0.Memo2\"/>", "<m2 name=\"Page7.Memo2\"/>");
    bytes.replace("</previewpages>", "<page9/><TqvxReport/></previewpages>");
    bytes.replace("<b2 t=\"40\">", "<b2 t=\"40\"><TqvxReport Name=\"x\"/>");
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    SmallReport other;
    other.Store->LoadFromStream(&in);
    EXPECT_EQ(other.Store->Count(), 1);
    EXPECT_GE(other.Store->LoadErrors().size(), 3) << other.Store->LoadErrors().join(QLatin1Char('\n')).toStdString();
    TqvxReportPage *page = other.Store->GetPage(0);
    ASSERT_EQ(page->Objects().size(), 2);
    EXPECT_EQ(page->Objects()[1]->Objects().size(), 0); // the unknown alias and the report are left out
}

// A file written by hand: a picture from the cache, a class-named object, a page stored whole,
// outline numbers beyond the pages and the four report settings.
TEST(PreviewPages, HandWrittenFileLoadsPicturesWholePagesAndClampsJumps)
{
    TqvxReport report(nullptr);
    auto *store = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    ASSERT_TRUE(store->LoadFromFile(qvxtest::TestDataPath(QStringLiteral("qp3/whole-page-picture.qp3"))));
    EXPECT_TRUE(store->LoadErrors().isEmpty()) << store->LoadErrors().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(store->Count(), 2);
    EXPECT_TRUE(report.PreviewOptions()->OutlineVisible());
    EXPECT_EQ(report.PreviewOptions()->OutlineWidth(), 150);
    EXPECT_EQ(report.ReportOptions()->Name(), QStringLiteral("Seed & co"));

    TqvxReportPage *first = store->GetPage(0);
    ASSERT_EQ(first->Objects().size(), 1);
    TqvxComponent *band = first->Objects()[0];
    ASSERT_EQ(band->Objects().size(), 2);
    auto *picture = dynamic_cast<TqvxPictureView *>(band->Objects()[0]);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->Picture()->Graphic(), nullptr);
    EXPECT_EQ(picture->Picture()->Width(), 1);
    EXPECT_EQ(band->Objects()[1]->Name(), QStringLiteral("Extra"));

    TqvxReportPage *second = store->GetPage(1);
    EXPECT_EQ(store->GetPageSize(1).x(), int(std::lround(second->Width())));
    ASSERT_EQ(second->Objects().size(), 1);
    EXPECT_NE(dynamic_cast<TqvxPageHeader *>(second->Objects()[0]), nullptr);

    TqvxOutline *outline = store->OutlineItems();
    outline->LevelRoot();
    outline->LevelDown(0);
    QString text;
    int page = -1, top = -1;
    outline->GetItem(0, text, page, top);
    EXPECT_EQ(text, QStringLiteral("A.1"));
    EXPECT_EQ(page, 1); // 5 in the file, but there are two pages

    EXPECT_FALSE(store->LoadFromFile(QStringLiteral("/nonexistent/file.qp3")));
    EXPECT_EQ(store->Count(), 2);
}

TEST(PreviewPages, SaveToFileReplacesTheOldFileOnlyWhenComplete)
{
    SmallReport r;
    r.Run({QStringLiteral("a")});
    r.Store->Finish();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("out.qp3"));
    r.Store->SaveToFile(name);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_TRUE(saved.startsWith("<?xml"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.qp3")});

    // A save that cannot even start raises and leaves the old file alone.
    EXPECT_THROW(r.Store->SaveToFile(dir.filePath(QStringLiteral("missing/out.qp3"))), Exception);
    r.Store->SaveToFile(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.qp3")});
}

// Only what the store reads from the engine: the pass, the running flag and the position.
class PassEngine : public TStubEngine
{
public:
    using TStubEngine::TStubEngine;
};

// Two groups, the second restarting the page numbers: the first pass counts, the second reads
// the counts, and the first pass's pages hold only positions.
TEST(PreviewPages, DoublePassKeepsLogicalNumbersOfResetGroups)
{
    SmallReport r;
    r.Report.EngineOptions()->SetDoublePass(true);
    PassEngine engine(&r.Report);
    r.Store->SetEngine(&engine);
    auto pass = [&](bool final) {
        engine.FinalPass = final;
        r.Store->BeginPass();
        for (int group = 0; group < 2; ++group) {
            for (int p = 0; p < 2 + group; ++p) {
                r.Store->AddPage(r.Page);
                r.RowMemo->SetText(QStringLiteral("x"));
                r.Data->SetTop(40);
                r.Store->AddObject(r.Data);
            }
            r.Store->ResetLogicalPageNumber();
        }
    };
    r.Store->AddSourcePage(r.Page);
    pass(false);
    EXPECT_EQ(r.Store->PageText(0).toStdString(), "<page0><b2 t=\"40\"><m2/></b2></page0>");
    // The engine enters the final pass before it drops the first pass's pages.
    engine.FinalPass = true;
    r.Store->ClearFirstPassPages();
    EXPECT_EQ(r.Store->Count(), 0);
    pass(true);
    ASSERT_EQ(r.Store->Count(), 5);
    EXPECT_EQ(r.Store->PageText(4).toStdString(), "<page0><b2 t=\"40\"><m2 u=\"x\"/></b2></page0>");
    const char *expected[] = {"1/2", "2/2", "1/3", "2/3", "3/3"};
    for (int i = 0; i < 5; ++i) {
        r.Store->CurPage = i;
        EXPECT_EQ(QStringLiteral("%1/%2").arg(r.Store->GetLogicalPageNo()).arg(r.Store->GetLogicalTotalPages()).toStdString(),
                  expected[i]) << i;
    }
    r.Store->SetEngine(nullptr);
}

} // namespace
