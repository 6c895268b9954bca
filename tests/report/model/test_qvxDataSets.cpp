// Data sets: ranges and navigation events, user names, the global list and its lookups, the
// report's data-set list, database aliases and the dialog-component icon.
#include "qvxClass_datasets.h"

#include "BuiltInTexts.h"

#include "ComponentStream.h"
#include "StringList.h"
#include "qvxUtils.h"

#include <QImage>
#include <QPainter>
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts with a fresh process-wide list, as the report model's start-up makes it.
class DataSetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreeGlobalDataSetList();
        CreateGlobalDataSetList();
    }
    // Leave the process-wide list as start-up made it: other tests rely on it.
    void TearDown() override
    {
        FreeGlobalDataSetList();
        CreateGlobalDataSetList();
    }

    BuiltInTexts Texts;

    static std::vector<TqvxDataSet *> Listed()
    {
        std::vector<TqvxDataSet *> result;
        for (int i = 0; i < GlobalDataSetList()->Count(); ++i)
            result.push_back(GlobalDataSetList()->Items(i));
        return result;
    }
};

TEST_F(DataSetsTest, CountedRange)
{
    TqvxDataSet ds(nullptr);
    int nexts = 0;
    ds.OnNext = [&nexts](TObject *) { ++nexts; };
    ds.SetRangeEnd(reCount);
    ds.SetRangeEndCount(3);
    ds.First();
    EXPECT_FALSE(ds.Eof());
    struct Step { int recNo; bool eof; int nexts; };
    const Step steps[] = {{1, false, 1}, {2, false, 2}, {2, true, 2}, {2, true, 2}};
    for (const Step &s : steps) {
        ds.Next();
        EXPECT_EQ(ds.RecNo(), s.recNo);
        EXPECT_EQ(ds.Eof(), s.eof) << s.recNo;
        EXPECT_EQ(nexts, s.nexts) << "the step past the range fires no OnNext";
    }
    EXPECT_EQ(ds.RecordCount(), 3);
    ds.SetRangeBegin(rbCurrent);
    EXPECT_EQ(ds.RecordCount(), 0);

    ds.SetRangeEndCount(0);
    ds.First();
    EXPECT_TRUE(ds.Eof()) << "an empty counted range ends at once";
}

TEST_F(DataSetsTest, CheckEOFOverrulesTheRange)
{
    struct Case { TqvxRangeEnd rangeEnd; int count; bool handlerSays; bool expected; };
    const Case cases[] = {{reLast, 0, true, true}, {reCount, 0, false, false}, {reCount, 5, true, true}, {reLast, 0, false, false}};
    for (const Case &c : cases) {
        TqvxDataSet ds(nullptr);
        ds.SetRangeEnd(c.rangeEnd);
        ds.SetRangeEndCount(c.count);
        ds.OnCheckEOF = [&c](TObject *, bool &eof) { eof = c.handlerSays; };
        ds.First();
        EXPECT_EQ(ds.Eof(), c.expected) << c.rangeEnd << " " << c.handlerSays;
    }
}

// A page or band bound to a data set that cannot end would be built for ever: a data set placed
// on the data page is the plain kind, and it has no end of its own either.
TEST_F(DataSetsTest, DataSetWithoutEndRaisesInsteadOfLoopingForEver)
{
    std::unique_ptr<TqvxDataSet> sets[] = {std::make_unique<TqvxUserDataSet>(nullptr), std::make_unique<TqvxDataSet>(nullptr)};
    for (const std::unique_ptr<TqvxDataSet> &owned : sets) {
        TqvxDataSet &ds = *owned;
        SCOPED_TRACE(ds.ClassName().toStdString());
        ds.SetName(QStringLiteral("Items"));
        ds.First();
        try {
            ds.Eof();
            FAIL() << "a reLast data set without OnCheckEOF never ends";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("Items")));
        }
        // Either way of ending makes it usable.
        ds.OnCheckEOF = [&ds](TObject *, bool &eof) { eof = ds.RecNo() >= 2; };
        int rows = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            ++rows;
        EXPECT_EQ(rows, 2);
        ds.OnCheckEOF = nullptr;
        ds.SetRangeEnd(reCount);
        ds.SetRangeEndCount(4);
        rows = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            ++rows;
        EXPECT_EQ(rows, 4);
    }
}

TEST_F(DataSetsTest, UserDataSetValuesAndFields)
{
    TqvxUserDataSet ds(nullptr);
    ds.Fields()->SetText(QStringLiteral("A\r\nB"));
    ds.OnGetValue = [](const QString &name, Variant &value) {
        EXPECT_TRUE(value.IsNull());
        value = Variant(name + QStringLiteral("1"));
    };
    EXPECT_EQ(ds.GetValue(QStringLiteral("A")).AsString(), QStringLiteral("A1"));
    ds.OnNewGetValue = [](TObject *, const QString &, Variant &value) { value = Variant(value.IsNull() ? 0 : value.AsString().size()); };
    EXPECT_EQ(ds.GetValue(QStringLiteral("A")).AsInteger(), 2) << "the second handler sees the first one's value";
    EXPECT_EQ(ds.GetDisplayText(QStringLiteral("A")), QStringLiteral("0")) << "the display text asks each handler afresh";
    EXPECT_EQ(ds.FieldsCount(), 2);
    EXPECT_TRUE(ds.HasField(QStringLiteral("b")));
    EXPECT_FALSE(ds.HasField(QStringLiteral("C")));
}

TEST_F(DataSetsTest, UserNames)
{
    TqvxDataSet named(nullptr);
    named.SetName(QStringLiteral("ds1"));
    EXPECT_EQ(named.UserName(), QStringLiteral("ds1"));
    named.SetUserName(QStringLiteral("Customers"));
    named.SetName(QStringLiteral("ds2"));
    EXPECT_EQ(named.UserName(), QStringLiteral("Customers"));
    const QString blanks[] = {QString(), QStringLiteral("   ")};
    for (const QString &blank : blanks) {
        try {
            named.SetUserName(blank);
            FAIL() << "blank user name accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("无效属性值"));
        }
        EXPECT_EQ(named.UserName(), QStringLiteral("Customers"));
    }
    named.SetUserName(QStringLiteral(" Padded "));
    EXPECT_EQ(named.UserName(), QStringLiteral(" Padded ")) << "stored untrimmed";
}

TEST_F(DataSetsTest, LookupByUserNameAcrossReports)
{
    TqvxReport reportA(nullptr), reportB(nullptr);
    TComponent form(nullptr);
    auto *formOrders = NewComponent<TqvxDataSet>(&form);
    formOrders->SetUserName(QStringLiteral("Orders"));
    auto *ordersA = NewComponent<TqvxDataSet>(&reportA);
    ordersA->SetUserName(QStringLiteral("Orders"));
    auto *ordersB = NewComponent<TqvxDataSet>(&reportB);
    ordersB->SetUserName(QStringLiteral("ORDERS"));
    auto *customersA = NewComponent<TqvxDataSet>(&reportA);
    customersA->SetUserName(QStringLiteral("Customers"));
    TqvxDataSet loose(nullptr);
    loose.SetUserName(QStringLiteral("Customers"));
    TqvxDataSet fallback(nullptr);
    fallback.SetUserName(QStringLiteral("Fallback"));

    struct Case { const char *name; TComponent *report; TqvxDataSet *expected; };
    const Case cases[] = {
        {"orders", &reportB, formOrders},    // created first and eligible for every report
        {"Customers", &reportB, &loose},     // report A's own is not B's
        {"customers", &reportA, customersA}, // A's own comes before the loose one
        {"Nothing", &reportA, &fallback},    // no match: the caller's data set stays
        {"", &reportA, nullptr},             // no name: nothing
        {"Orders", nullptr, &fallback},      // no report: no search
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindGlobalDataSet(&fallback, QString::fromUtf8(c.name), c.report), c.expected) << c.name;

    // Without the form's data set, each report finds its own.
    delete formOrders;
    EXPECT_EQ(FindGlobalDataSet(nullptr, QStringLiteral("orders"), &reportB), ordersB);
    EXPECT_EQ(FindGlobalDataSet(nullptr, QStringLiteral("orders"), &reportA), ordersA);

    TStringList names;
    fallback.SetEnabled(false);
    GetGlobalDataSetNames(names);
    EXPECT_EQ(names.Text(), QStringLiteral("Orders\r\nORDERS\r\nCustomers\r\nCustomers\r\n"));
    EXPECT_EQ(names.Objects(0), ordersA);
}

TEST_F(DataSetsTest, DestroyedDataSetsLeaveTheListConsistent)
{
    TqvxReport report(nullptr);
    std::vector<TqvxDataSet *> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(NewComponent<TqvxDataSet>(&report));
        made.back()->SetUserName(QStringLiteral("D%1").arg(i));
    }
    EXPECT_EQ(Listed(), made);
    delete made[1];
    made.erase(made.begin() + 1);
    EXPECT_EQ(Listed(), made);
    EXPECT_EQ(FindGlobalDataSet(nullptr, QStringLiteral("D1"), &report), nullptr);

    // A data set that owns data sets: they die while its destruction holds the lock.
    auto *outer = NewComponent<TqvxUserDataSet>(nullptr);
    auto *inner = NewComponent<TqvxUserDataSet>(outer);
    inner->SetUserName(QStringLiteral("Inner"));
    EXPECT_EQ(GlobalDataSetList()->Count(), 5);
    delete outer;
    EXPECT_EQ(Listed(), made);
    EXPECT_EQ(FindGlobalDataSet(nullptr, QStringLiteral("Inner"), &report), nullptr);

    // Data sets that outlive the list (after shut-down) die quietly.
    auto survivor = std::make_unique<TqvxDataSet>(nullptr);
    FreeGlobalDataSetList();
    LockGlobalDataSetList();
    UnlockGlobalDataSetList();
    survivor.reset();
    CreateGlobalDataSetList();
}

TEST_F(DataSetsTest, ReportDataSetList)
{
    TqvxReport report(nullptr);
    TqvxReportDataSets list(&report);
    TqvxUserDataSet a(nullptr), b(nullptr);
    a.SetUserName(QStringLiteral("Ärger"));
    b.SetUserName(QStringLiteral("Beta"));
    int initialised = 0;
    a.OnFirst = [&](TObject *) { ++initialised; };
    TqvxDataSetItem *itemA = list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(itemA->DataSetName(), QStringLiteral("Ärger"));
    EXPECT_EQ(list.Find(&b), list[1]);
    EXPECT_EQ(list.Find(QStringLiteral("BETA")), list[1]);
    EXPECT_EQ(list.Find(QStringLiteral("ärger")), nullptr) << "only ASCII letters ignore case here";
    EXPECT_EQ(list.Find(QStringLiteral("Ärger")), itemA);
    list.Initialize();
    EXPECT_EQ(a.ReportRef(), &report);
    EXPECT_EQ(b.ReportRef(), &report);
    list.Delete(QStringLiteral("beta"));
    EXPECT_EQ(list.Count(), 1);
    list.Delete(QStringLiteral("none"));
    EXPECT_EQ(list.Count(), 1);

    // Names resolve through the report; an unknown name keeps the current data set.
    itemA->SetDataSetName(QStringLiteral("Beta"));
    EXPECT_EQ(itemA->DataSet(), &b);
    itemA->SetDataSetName(QStringLiteral("Unknown"));
    EXPECT_EQ(itemA->DataSet(), &b);
    EXPECT_EQ(itemA->DataSetName(), QStringLiteral("Beta")) << "the data set's name while one is set";
    itemA->SetDataSetName(QString());
    EXPECT_EQ(itemA->DataSet(), nullptr);
    itemA->SetDataSet(nullptr);
    EXPECT_EQ(itemA->DataSetName(), QString());
}

TEST_F(DataSetsTest, WithoutTheGlobalListNamesBindInTheReportsOwnList)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    TComponent form(nullptr);
    auto *formCustomers = NewComponent<TqvxDataSet>(&form);
    formCustomers->SetUserName(QStringLiteral("Customers"));
    auto *orders = NewComponent<TqvxDataSet>(&report);
    orders->SetUserName(QStringLiteral("Orders"));
    auto *unlisted = NewComponent<TqvxDataSet>(&report);
    unlisted->SetUserName(QStringLiteral("Unlisted"));
    report.DataSets()->Add(orders);
    TqvxDataSet current(nullptr);
    current.SetUserName(QStringLiteral("Current"));

    struct Case { const char *Name; TqvxDataSet *Global; TqvxDataSet *Own; };
    const Case cases[] = {
        {"Customers", formCustomers, nullptr}, // the form's data set is not the report's
        {"orders", orders, orders},            // listed: found either way
        {"Unlisted", unlisted, nullptr},       // owned, but not in the report's list
        {"Nothing", &current, nullptr},        // the global rule keeps the caller's data set
    };
    for (const Case &c : cases) {
        report.EngineOptions()->SetUseGlobalDataSetList(true);
        EXPECT_EQ(report.FindDataSet(&current, QString::fromLatin1(c.Name)), c.Global) << c.Name;
        report.EngineOptions()->SetUseGlobalDataSetList(false);
        EXPECT_EQ(report.FindDataSet(&current, QString::fromLatin1(c.Name)), c.Own) << c.Name;
    }

    // A data band of the report binds by the same rule.
    auto *page = NewComponent<TqvxReportPage>(&report);
    auto *band = NewComponent<TqvxDataBand>(page);
    band->SetDataSetName(QStringLiteral("Customers"));
    EXPECT_EQ(band->DataSet(), nullptr);
    band->SetDataSetName(QStringLiteral("ORDERS"));
    EXPECT_EQ(band->DataSet(), orders);
    report.EngineOptions()->SetUseGlobalDataSetList(true);
    band->SetDataSetName(QStringLiteral("Customers"));
    EXPECT_EQ(band->DataSet(), formCustomers);
}

namespace {

// A connection as the database add-ins make one: it asks the report before connecting and
// tells it after disconnecting.
class dsTestDatabase : public TqvxCustomDatabase
{
public:
    using TqvxCustomDatabase::TqvxCustomDatabase;
    void SetConnected(bool Value) override
    {
        if (Value && !FConnected) {
            bool connect = true;
            BeforeConnect(connect);
            FConnected = connect;
        } else if (!Value && FConnected) {
            FConnected = false;
            AfterDisconnect();
        }
    }
    bool GetConnected() override { return FConnected; }

private:
    bool FConnected = false;
};

} // namespace

TEST_F(DataSetsTest, ConnectionEventsOfTheReport)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *db = NewComponent<dsTestDatabase>(&report);
    ASSERT_EQ(db->Report(), &report);
    QStringList heard;
    bool allow = false;
    report.OnBeforeConnect = [&](TqvxCustomDatabase *Sender, bool &Connected) {
        heard << QStringLiteral("before %1").arg(Connected);
        EXPECT_EQ(Sender, db);
        Connected = allow;
    };
    report.OnAfterDisconnect = [&](TqvxCustomDatabase *Sender) {
        heard << QStringLiteral("after");
        EXPECT_EQ(Sender, db);
    };

    // The handler refuses: the database stays unconnected, and no disconnection is reported.
    db->SetConnected(true);
    EXPECT_FALSE(db->Connected());
    db->SetConnected(false);
    allow = true;
    db->SetConnected(true);
    EXPECT_TRUE(db->Connected());
    db->SetConnected(false);
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(heard, (QStringList{"before 1", "before 1", "after"}));

    // Without handlers, and without a report, connecting goes ahead.
    report.OnBeforeConnect = nullptr;
    report.OnAfterDisconnect = nullptr;
    db->SetConnected(true);
    EXPECT_TRUE(db->Connected());
    db->SetConnected(false);
    dsTestDatabase alone(nullptr);
    alone.SetConnected(true);
    EXPECT_TRUE(alone.Connected());
    alone.SetConnected(false);
    EXPECT_EQ(heard.size(), 3);
}

TEST_F(DataSetsTest, FieldAliases)
{
    TqvxCustomDBDataSet ds(nullptr);
    ds.FieldAliases()->SetText(QStringLiteral("CUST_NAME=Name\r\nID=Code\r\nOTHER=Name"));
    struct Case { const char *input; const char *alias; const char *field; };
    const Case cases[] = {{"name", "name", "CUST_NAME"}, {"cust_name", "Name", "cust_name"}, {"id", "Code", "id"},
                          {"code", "code", "ID"}, {"unknown", "unknown", "unknown"}};
    for (const Case &c : cases) {
        EXPECT_EQ(ds.GetAlias(QString::fromLatin1(c.input)), QString::fromLatin1(c.alias)) << c.input;
        EXPECT_EQ(ds.ConvertAlias(QString::fromLatin1(c.input)), QString::fromLatin1(c.field)) << c.input;
    }
}

TEST_F(DataSetsTest, DialogComponentIcon)
{
    TqvxReport report(nullptr);
    auto *ds = NewComponent<TqvxUserDataSet>(&report);
    ds->SetName(QStringLiteral("Users"));
    EXPECT_EQ(ds->Width(), 28);
    EXPECT_FALSE(ds->qvComponentStyle().Contains(csPreviewVisible));
    ds->SetWidth(100);
    ds->SetHeight(5);
    ds->SetLeft(10.4);
    ds->SetTop(20.6);
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ds->Draw(&painter, 2, 2, 50, 50);
    }
    EXPECT_EQ(ds->Width(), 28);
    EXPECT_EQ(ds->Height(), 28);
    // Unscaled, unshifted: the face is at (10, 21), 28 pixels wide.
    EXPECT_EQ(image.pixelColor(24, 35), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(image.pixelColor(10, 21), QColor(Qt::white)) << "raised edge: light top-left corner";
    EXPECT_NE(image.pixelColor(37, 48), QColor(0xF0, 0xF0, 0xF0)) << "dark bottom-right edge";
    EXPECT_EQ(image.pixelColor(60, 35), QColor(Qt::white));

    // The stream carries the rounded position for objects of a report.
    const QByteArray bytes = WriteComponentToBytes(ds);
    EXPECT_TRUE(bytes.contains("pLeft"));
    EXPECT_TRUE(bytes.contains("pTop"));
    TqvxUserDataSet loose(nullptr);
    EXPECT_FALSE(WriteComponentToBytes(&loose).contains("pLeft"));

    // Reading them back places the object (in another report: the name is taken in this one).
    TqvxReport other(nullptr);
    auto *copy = NewComponent<TqvxUserDataSet>(&other);
    ReadComponentFromBytes(bytes, copy);
    EXPECT_EQ(copy->Left(), 10);
    EXPECT_EQ(copy->Top(), 21);
    EXPECT_EQ(copy->UserName(), QStringLiteral("Users"));
    // The list guard takes no room: the data set and its component part share one address.
    EXPECT_EQ(static_cast<void *>(static_cast<TObject *>(copy)), static_cast<void *>(copy));
}

} // namespace
