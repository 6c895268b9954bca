// Prepared report files read as a stream: the pages go straight into their frozen form, and
// must come out exactly as reading the whole file into a tree would give them, whatever the
// layout of the file.
#include "qvxPreviewPages.h"

#include "Exceptions.h"
#include "RenderHelper.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A run of three pages of a data band with two texts per row.
struct ThreePageRun
{
    ThreePageRun()
    {
        Page = NewComponent<TqvxReportPage>(&Report);
        Page->SetName(QStringLiteral("Page1"));
        Data = NewComponent<TqvxDataBand>(Page);
        Data->SetName(QStringLiteral("MasterData1"));
        Data->SetHeight(20);
        for (int i = 0; i < 2; ++i) {
            auto *memo = NewComponent<TqvxMemoView>(Data);
            memo->SetName(QStringLiteral("Memo%1").arg(i + 1));
            memo->SetBounds(i * 100, 0, 90, 20);
            Memos << memo;
        }
        Store = dynamic_cast<TqvxPreviewPages *>(Report.PreviewPages());
        Store->Initialize();
        Store->AddSourcePage(Page);
        Store->BeginPass();
        for (int p = 0; p < 3; ++p) {
            Store->AddPage(Page);
            for (int row = 0; row < 4; ++row) {
                Data->SetTop(row * 20);
                Memos[0]->SetText(QStringLiteral("row <%1> & \"%2\"").arg(p).arg(row));
                Memos[1]->SetText(QString::number(p * 100 + row));
                Store->AddObject(Data);
            }
        }
        Store->Finish();
    }

    TqvxReport Report{nullptr};
    TqvxReportPage *Page;
    TqvxDataBand *Data;
    QList<TqvxMemoView *> Memos;
    TqvxPreviewPages *Store;
};

QByteArray SavedBytes(TqvxPreviewPages *Store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Store->SaveToStream(&buffer);
    return bytes;
}

void LoadBytes(TqvxPreviewPages *Store, QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    Store->LoadFromStream(&buffer);
}

QList<QByteArray> PageTexts(TqvxPreviewPages *Store)
{
    QList<QByteArray> texts;
    for (int i = 0; i < Store->Count(); ++i)
        texts << Store->PageText(i);
    return texts;
}

// The page texts as the whole file read into a tree gives them.
QList<QByteArray> TreePageTexts(QByteArray Bytes)
{
    QBuffer buffer(&Bytes);
    buffer.open(QIODevice::ReadOnly);
    TqvxXMLDocument doc;
    doc.LoadFromStream(&buffer);
    QList<QByteArray> texts;
    const int index = doc.Root()->Find(QStringLiteral("previewpages"));
    if (index < 0)
        return texts;
    TqvxXMLItem *pages = doc.Root()->Items(index);
    for (int i = 0; i < pages->Count(); ++i) {
        QByteArray text;
        QBuffer out(&text);
        out.open(QIODevice::WriteOnly);
        TqvxXMLWriter writer(&out);
        writer.WriteItem(pages->Items(i), 0);
        writer.Flush();
        texts << text;
    }
    return texts;
}

QByteArray Replaced(QByteArray Bytes, const char *Pattern, const QString &With)
{
    return QString::fromUtf8(Bytes).replace(QRegularExpression(QString::fromUtf8(Pattern)), With).toUtf8();
}

} // namespace

// Files other writers may have made of the same report: layout, comments, element forms, the
// case of names and the order of the sections differ; the pages must not.
TEST(PreviewPagesFile, StreamedPagesEqualThoseOfTheWholeTreeWhateverTheLayout)
{
    ThreePageRun run;
    const QByteArray saved = SavedBytes(run.Store);
    const QList<QByteArray> original = PageTexts(run.Store);
    const qsizetype pagesFrom = saved.indexOf("<previewpages>");
    const QByteArray pagesEnd = "</previewpages>";
    const qsizetype pagesTo = saved.indexOf(pagesEnd) + pagesEnd.size();
    ASSERT_GT(pagesFrom, 0);
    const QByteArray pagesPart = saved.mid(pagesFrom, pagesTo - pagesFrom);
    QByteArray pagesLast = saved;
    pagesLast.remove(pagesFrom, pagesTo - pagesFrom);
    pagesLast.insert(pagesLast.lastIndexOf("</preparedreport>"), pagesPart);
    // A change made to the page elements only: the dictionary's raw text must stay as it is.
    auto inPages = [&](const QByteArray &Pages) {
        return QByteArray(saved).replace(pagesFrom, pagesTo - pagesFrom, Pages);
    };

    struct Case {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"as saved", saved},
        {"indented", QByteArray(saved).replace("><", ">\r\n  <")},
        {"comments", QByteArray(saved).replace("<b1", "<!-- <b9/> --><b1")},
        {"empty elements with end tags", inPages(Replaced(pagesPart, R"(<(m\d+)([^>]*)/>)", QStringLiteral("<\\1\\2></\\1>")))},
        {"blank before />", inPages(QByteArray(pagesPart).replace("/>", " />"))},
        {"end tags in another case", QByteArray(saved).replace("</b1>", "</B1>").replace("</page0>", "</PAGE0>")},
        {"marks inside pages", inPages(QByteArray(pagesPart).replace("<b1 ", "<b1 ld=\"0\" ").replace("<m2 ", "<m2 LD=\"0\" "))},
        {"pages after the dictionary", pagesLast},
        {"pages element in capitals", QByteArray(saved).replace("previewpages>", "PreviewPages>")},
        {"old declaration", QByteArray(saved).replace("encoding=\"utf-8\" standalone=\"no\"", "")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QList<QByteArray> expected = TreePageTexts(c.Bytes);
        ASSERT_EQ(expected.size(), 3);
        ThreePageRun loaded;
        LoadBytes(loaded.Store, c.Bytes);
        EXPECT_TRUE(loaded.Store->LoadErrors().isEmpty())
            << loaded.Store->LoadErrors().join(QLatin1Char('\n')).toStdString();
        const QList<QByteArray> texts = PageTexts(loaded.Store);
        ASSERT_EQ(texts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(loaded.Store->IsFrozen(i));
            EXPECT_EQ(texts[i].toStdString(), expected[i].toStdString()) << "page " << i;
        }
        ASSERT_EQ(loaded.Store->GetPage(1)->Objects().size(), 4);

        // Saved again, the file holds the same pages, and saving what it loads changes nothing.
        const QByteArray resaved = SavedBytes(loaded.Store);
        ThreePageRun reloaded;
        LoadBytes(reloaded.Store, resaved);
        EXPECT_EQ(PageTexts(reloaded.Store), texts);
        EXPECT_EQ(SavedBytes(reloaded.Store), resaved);
    }
    // The file as saved is the store's own pages, byte for byte.
    ThreePageRun loaded;
    LoadBytes(loaded.Store, saved);
    EXPECT_EQ(PageTexts(loaded.Store), original);
    EXPECT_EQ(SavedBytes(loaded.Store), saved);
    // Held as compactly as the run's pages once all of them are frozen (a run leaves its last
    // page current).
    run.Store->CurPage = -1;
    run.Store->FreezeFinishedPages();
    EXPECT_EQ(loaded.Store->FrozenBytes(), run.Store->FrozenBytes());
}

// The store shows the first pages element only; a second one is left out with an error line
// instead of being kept unchecked and written out again.
TEST(PreviewPagesFile, SecondPagesElementIsLeftOut)
{
    ThreePageRun run;
    QByteArray bytes = SavedBytes(run.Store);
    bytes.replace("</previewpages>", "</previewpages><PREVIEWPAGES><page0/><page7><b1/></page7><page0/><page0/></PREVIEWPAGES>");
    ThreePageRun loaded;
    LoadBytes(loaded.Store, bytes);
    EXPECT_EQ(loaded.Store->Count(), 3);
    EXPECT_TRUE(loaded.Store->LoadErrors().contains(QStringLiteral("Invalid page element PREVIEWPAGES")))
        << loaded.Store->LoadErrors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PageTexts(loaded.Store), PageTexts(run.Store));
    EXPECT_EQ(SavedBytes(loaded.Store).toStdString(), SavedBytes(run.Store).toStdString());
}

// However a file is cut short it is refused, and the pages shown stay: a cut between two
// elements once loaded as a report with pages missing.
TEST(PreviewPagesFile, EveryTruncatedFileKeepsTheOldPages)
{
    ThreePageRun run;
    const QByteArray saved = SavedBytes(run.Store);
    const QList<QByteArray> shown = PageTexts(run.Store);
    for (qsizetype size = 0; size < saved.size(); ++size) {
        try {
            LoadBytes(run.Store, saved.left(size));
            ADD_FAILURE() << "a file cut after " << size << " of " << saved.size() << " bytes was loaded";
        } catch (const TqvxInvalidXMLException &) {
        }
        ASSERT_EQ(PageTexts(run.Store), shown) << "cut after " << size;
    }
    LoadBytes(run.Store, saved);
    EXPECT_EQ(PageTexts(run.Store), shown);
}

// The fuzzing seeds are files of every kind the store writes (a run's pages, a page stored whole,
// pictures): each loads without an error and survives being saved and loaded again.
TEST(PreviewPagesFile, SeedFilesLoadAndSurviveSavingAndLoadingAgain)
{
    const QDir seeds(qvxtest::TestDataPath(QStringLiteral("qp3")));
    const QStringList names = seeds.entryList({QStringLiteral("*.qp3")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TqvxReport report(nullptr);
        auto *store = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
        LoadBytes(store, bytes);
        EXPECT_TRUE(store->LoadErrors().isEmpty()) << store->LoadErrors().join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(store->Count(), 0);
        EXPECT_EQ(PageTexts(store), TreePageTexts(bytes));
        const QByteArray saved = SavedBytes(store);
        TqvxReport again(nullptr);
        auto *reloaded = dynamic_cast<TqvxPreviewPages *>(again.PreviewPages());
        LoadBytes(reloaded, saved);
        EXPECT_EQ(PageTexts(reloaded), PageTexts(store));
        EXPECT_EQ(SavedBytes(reloaded), saved);
    }
}

// Blanks after an element's name or before the end of its tag, and the partial-loading mark on an
// element without children or without attributes, are not part of the element's attributes: a
// page reads without them, and what is saved of it reads back the same. A page once lost one of
// two blanks, or kept the mark as an attribute, at each save, so that it changed after loading
// what had been saved.
TEST(PreviewPagesFile, BlanksAndMarksInTagsReadBackAsSaved)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><preparedreport><previewpages>";
    const QByteArray tail = "</previewpages><sourcepages><TqvxReportPage Name=\"Page1\">"
                            "<TqvxDataBand Name=\"MasterData1\" Height=\"20\"><TqvxMemoView Name=\"Memo1\" Width=\"20\" "
                            "Height=\"20\"/></TqvxDataBand></TqvxReportPage></sourcepages><dictionary>"
                            "<b1 name=\"Page0.MasterData1\"/><m1 name=\"Page0.Memo1\"/></dictionary></preparedreport>";
    struct Case {
        const char *Name;
        QByteArray Pages;
        QList<QByteArray> Texts;
    } cases[] = {
        {"blanks around attributes",
         "<page0  c=\"1\" ><b1   t=\"0\"  ><m1  u=\"a\"/></b1><b1  t=\"20\"   /></page0>",
         {"<page0 c=\"1\"><b1 t=\"0\"><m1 u=\"a\"/></b1><b1 t=\"20\"/></page0>"}},
        {"blanks only", "<page0    ><b1   ><m1    /></b1><b1  /></page0>", {"<page0><b1><m1/></b1><b1/></page0>"}},
        {"mark as the only attribute", "<page0  ld=\"0\"><b1 ld=\"0\"><m1 LD=\"0\"/></b1></page0>",
         {"<page0><b1><m1/></b1></page0>"}},
        {"mark after attributes", "<page0 c=\"1\"  ld=\"0\"><b1 t=\"0\" ld=\"0\"/><b1 t=\"20\"  ld=\"0\"><m1/></b1></page0>",
         {"<page0 c=\"1\"><b1 t=\"0\"/><b1 t=\"20\"><m1/></b1></page0>"}},
        // The third page is saved with the mark, and without attributes the mark is all its text.
        {"empty pages", "<page0/><page0 c=\"2\" ld=\"0\"/><page0/>", {"<page0/>", "<page0 c=\"2\"/>", "<page0/>"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TqvxReport report(nullptr);
        auto *store = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
        LoadBytes(store, head + c.Pages + tail);
        EXPECT_TRUE(store->LoadErrors().isEmpty()) << store->LoadErrors().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(PageTexts(store), c.Texts);
        EXPECT_EQ(PageTexts(store), TreePageTexts(head + c.Pages + tail));

        const QByteArray saved = SavedBytes(store);
        TqvxReport again(nullptr);
        auto *reloaded = dynamic_cast<TqvxPreviewPages *>(again.PreviewPages());
        LoadBytes(reloaded, saved);
        EXPECT_EQ(PageTexts(reloaded), c.Texts);
        EXPECT_EQ(SavedBytes(reloaded).toStdString(), saved.toStdString());
        ASSERT_EQ(reloaded->GetPage(0)->Objects().size(), store->GetPage(0)->Objects().size());
    }
}
