// The prepared pages of a 1,000-row list, byte for byte: every page's element text, as the store
// keeps it frozen and as files and printing read it, hashed and compared with the hash of the
// pages the engine made before any of its faster paths existed. Rows cover what a row writes:
// field values with numeric, date and text formats, texts that need escaping, an expression,
// a framed and filled text, a highlight that switches on for some rows, a stretched text,
// group headers and footers with sums, and "Page [Page#] of [TotalPages#]" over two passes.
#include "EngineFixture.h"

#include "SysUtils.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

namespace {

struct TPageTextCase
{
    const char *Name;
    bool DoublePass;
    // SHA-256 of the page count and every page's text.
    const char *Hash;
};

QByteArray PagesHash(TqvxPreviewPages &Store)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(Store.Count()));
    for (int i = 0; i < Store.Count(); ++i) {
        hash.addData(QByteArrayView("\n"));
        hash.addData(Store.PageText(i));
    }
    return hash.result().toHex();
}

void BuildRows(TEngineReport &R, int Rows)
{
    auto *ds = NewComponent<TqvxUserDataSet>(&R.Report);
    ds->SetName(QStringLiteral("Data"));
    ds->SetUserName(QStringLiteral("Data"));
    ds->SetRangeEnd(reCount);
    ds->SetRangeEndCount(Rows);
    for (const char *field : {"id", "amount", "date", "name"})
        ds->Fields()->Add(QString::fromLatin1(field));
    const double base = EncodeDate(2000, 1, 1);
    ds->OnGetValue = [ds, base](const QString &Field, Variant &Value) {
        const int i = ds->RecNo() + 1;
        if (Field == QLatin1String("id"))
            Value = Variant(i);
        else if (Field == QLatin1String("amount"))
            Value = Variant(double((i * 7919) % 100000) / 100 - 50);
        else if (Field == QLatin1String("date"))
            Value = Variant::FromDate(base + double((i * 37) % 9000));
        else
            Value = Variant(i % 13 == 0 ? QStringLiteral("<%1> & \"q\" %1").arg(i)
                                        : QStringLiteral("name %1 ").repeated(1 + i % 4).arg(i));
    };
    R.Report.DataSets()->Add(ds);

    R.PageHeader = R.AddBand<TqvxPageHeader>(QStringLiteral("PageHeader1"), 10, 20);
    R.AddMemo(R.PageHeader, QStringLiteral("Title"), QStringLiteral("Rows & <amounts>"));
    R.PageFooter = R.AddBand<TqvxPageFooter>(QStringLiteral("PageFooter1"), 400, 20);
    R.AddMemo(R.PageFooter, QStringLiteral("PageNo"), QStringLiteral("Page [Page#] of [TotalPages#]"), 500);
    auto *group = R.AddBand<TqvxGroupHeader>(QStringLiteral("GroupHeader1"), 40, 20);
    group->SetCondition(QStringLiteral("<Data.\"id\"> div 100"));
    R.AddMemo(group, QStringLiteral("GroupTitle"), QStringLiteral("From [<Data.\"id\">]"));
    auto *footer = R.AddBand<TqvxGroupFooter>(QStringLiteral("GroupFooter1"), 300, 20);
    R.AddMemo(footer, QStringLiteral("GroupSum"), QStringLiteral("[SUM(<Data.\"amount\">)]"));

    R.Master = R.AddBand<TqvxMasterData>(QStringLiteral("MasterData1"), 100, 20);
    R.Master->SetDataSet(ds);
    R.Master->SetStretched(true);
    Extended x = 0;
    for (const char *field : {"id", "amount", "date", "name"}) {
        TqvxMemoView *cell = R.AddMemo(R.Master, QStringLiteral("Cell_%1").arg(QLatin1String(field)), QString(), x, 120);
        cell->SetDataSet(ds);
        cell->SetDataField(QString::fromLatin1(field));
        x += 120;
        if (qstrcmp(field, "amount") == 0) {
            cell->DisplayFormat()->SetKind(fkNumeric);
            cell->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
            cell->SetHAlign(haRight);
            cell->Highlight()->SetCondition(QStringLiteral("Value < 0"));
            cell->Highlight()->SetColor(TColor(0x0000FF));
        } else if (qstrcmp(field, "date") == 0) {
            cell->DisplayFormat()->SetKind(fkDateTime);
            cell->DisplayFormat()->SetFormatStr(QStringLiteral("yyyy-mm-dd"));
        } else if (qstrcmp(field, "name") == 0) {
            cell->SetWidth(60);
            cell->SetWordWrap(true);
            cell->SetStretchMode(smActualHeight);
        }
    }
    TqvxMemoView *framed = R.AddMemo(R.Master, QStringLiteral("Product"), QStringLiteral("[<Data.\"id\"> * 3] x"), x, 100);
    framed->Frame()->SetTyp(TqvxFrameTypes{ftLeft, ftBottom});
    framed->Frame()->SetWidth(1.5);
    framed->SetFillType(ftGlass);

    auto *summary = R.AddBand<TqvxReportSummary>(QStringLiteral("ReportSummary1"), 350, 20);
    R.AddMemo(summary, QStringLiteral("Total"), QStringLiteral("[SUM(<Data.\"amount\">)]"));
}

TEST(EnginePageText, ThousandRowsGiveTheSamePagesByteForByte)
{
    const TPageTextCase cases[] = {
        {"one pass", false, "cdc931ff93a17cfb139bf61a560c576a3df6d7e0c0a3b2420740cd6640350a09"},
        {"two passes", true, "cdc931ff93a17cfb139bf61a560c576a3df6d7e0c0a3b2420740cd6640350a09"},
    };
    for (const TPageTextCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TEngineReport r;
        BuildRows(r, 1000);
        r.Report.EngineOptions()->SetDoublePass(c.DoublePass);
        ASSERT_TRUE(r.Prepare()) << r.Report.Errors().join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(r.Store->Count(), 20);
        EXPECT_EQ(PagesHash(*r.Store).toStdString(), c.Hash);
    }
}

} // namespace
