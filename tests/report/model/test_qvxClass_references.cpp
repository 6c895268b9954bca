// References between objects of a report (a subreport's page, a view's data set, a data-set
// adapter's source, ...) must read nil once their target is gone and must never be read by a
// destructor after the target was freed, whatever the order of destruction. Run under
// AddressSanitizer, a dangling reference shows as a heap-use-after-free here.
#include "ClassRegistry.h"
#include "DB.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDBSet.h"
#include "qvxTestObjects.h"

#include <QBuffer>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

void refsRegisterClasses()
{
    qvxTestRegisterClasses();
    RegisterDBClasses();
}

void refsLoad(TqvxComponent *c, const QByteArray &xml)
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    c->LoadFromStream(&buffer);
}

QByteArray refsSave(TqvxComponent *c)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    c->SaveToStream(&buffer);
    return buffer.data();
}

std::unique_ptr<TqvxReport> refsNewReport()
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    return report;
}

// One published reference: the class that holds it, the property, and a class whose object
// it may point to.
struct RefCase
{
    const TClassInfo *Holder;
    const TPropInfo *Prop;
    const TClassInfo *Target;
    QString Label() const { return Holder->ClassName() + QLatin1Char('.') + Prop->Name + QLatin1String(" -> ") + Target->ClassName(); }
};

// A registered class that can be made with an owner and is (or descends from) Wanted: the class
// itself when it can be made, else the first such descendant in registration order.
const TClassInfo *refsCreatableOf(const TClassInfo &Wanted)
{
    if (Wanted.CanCreate())
        return &Wanted;
    for (const QString &name : RegisteredClassNames()) {
        const TClassInfo *c = GetClass(name);
        if (c && c->CanCreate() && c->InheritsFrom(Wanted) && c->InheritsFrom(TComponent::StaticClassInfo()))
            return c;
    }
    return nullptr;
}

// Every writable published property of component-reference kind of every registered component
// class (the model's test stand-ins included).
std::vector<RefCase> refsCases()
{
    std::vector<RefCase> cases;
    QSet<const TClassInfo *> seen;
    for (const QString &name : RegisteredClassNames()) {
        const TClassInfo *holder = GetClass(name);
        if (!holder || seen.contains(holder) || !holder->CanCreate() || !holder->InheritsFrom(TComponent::StaticClassInfo()))
            continue;
        seen.insert(holder);
        for (const TPropInfo *prop : holder->Properties()) {
            if (prop->ClassKind() != TClassPropKind::ComponentRef || !prop->SetObj || !prop->GetObj)
                continue;
            if (const TClassInfo *target = refsCreatableOf(*prop->PropType->ClassType))
                cases.push_back({holder, prop, target});
            else
                ADD_FAILURE() << "no registered class can be made for " << holder->ClassName().toStdString() << '.'
                              << prop->Name.toStdString();
        }
    }
    return cases;
}

TComponent *refsMake(const TClassInfo &Class, TqvxReport &Report)
{
    return static_cast<TComponent *>(Class.CreateInstance(&Report));
}

} // namespace

class QvxReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { refsRegisterClasses(); }
};

// The properties the reflection finds include the ones that were known to dangle: the loop
// below cannot silently cover nothing.
TEST_F(QvxReferencesTest, ReflectionFindsTheReferenceProperties)
{
    QStringList found;
    for (const RefCase &c : refsCases())
        found << c.Holder->ClassName() + QLatin1Char('.') + c.Prop->Name;
    for (const char *known : {"TqvxTestView.Link", "TqvxSubreport.Page", "TqvxReportTitle.Child", "TqvxMasterData.DataSet", "TqvxReportPage.DataSet", "TqvxPictureView.DataSet", "TqvxDBDataset.DataSet", "TqvxDBDataset.DataSource"})
        EXPECT_TRUE(found.contains(QLatin1String(known))) << known << " in " << found.join(QLatin1Char(' ')).toStdString();
}

TEST_F(QvxReferencesTest, EveryReferenceClearsItselfWhateverTheOrderOfFreeing)
{
    for (const RefCase &c : refsCases()) {
        SCOPED_TRACE(c.Label().toStdString());
        enum Order { TargetFirst, HolderFirst, ReportHolderMadeFirst, ReportTargetMadeFirst };
        for (Order order : {TargetFirst, HolderFirst, ReportHolderMadeFirst, ReportTargetMadeFirst}) {
            SCOPED_TRACE(int(order));
            std::unique_ptr<TqvxReport> report = refsNewReport();
            TComponent *holder = nullptr;
            TComponent *target = nullptr;
            if (order == ReportTargetMadeFirst) {
                target = refsMake(*c.Target, *report);
                holder = refsMake(*c.Holder, *report);
            } else {
                holder = refsMake(*c.Holder, *report);
                target = refsMake(*c.Target, *report);
            }
            target->SetName(QStringLiteral("Target"));
            SetObjectProp(*holder, *c.Prop, target);
            ASSERT_EQ(GetObjectProp(*holder, *c.Prop), target);

            switch (order) {
            case TargetFirst:
                delete target;
                EXPECT_EQ(GetObjectProp(*holder, *c.Prop), nullptr);
                EXPECT_EQ(GetPropValue(*holder, *c.Prop).AsObjectOf<TPersistent>(), nullptr);
                // Writing the template reads every reference by name.
                EXPECT_FALSE(refsSave(report.get()).contains((c.Prop->Name + QLatin1String("=\"Target\"")).toUtf8()));
                break;
            case HolderFirst:
                delete holder;
                EXPECT_EQ(target->Name(), QStringLiteral("Target"));
                refsSave(report.get());
                break;
            case ReportHolderMadeFirst:
            case ReportTargetMadeFirst:
                break;
            }
            report.reset();
        }
    }
}

// Collection items that refer to components (a report's list of its data sets, which is not
// in the class registry: the report makes its items itself).
TEST_F(QvxReferencesTest, ItemReferencesClearThemselves)
{
    int covered = 0;
    QList<const TClassInfo *> holders{&TqvxDataSetItem::StaticClassInfo()};
    for (const QString &name : RegisteredClassNames())
        if (const TClassInfo *c = GetClass(name); c && c->CanCreateItem() && !holders.contains(c))
            holders.append(c);
    for (const TClassInfo *holder : holders) {
        for (const TPropInfo *prop : holder->Properties()) {
            if (prop->ClassKind() != TClassPropKind::ComponentRef || !prop->SetObj)
                continue;
            const TClassInfo *targetClass = refsCreatableOf(*prop->PropType->ClassType);
            ASSERT_NE(targetClass, nullptr) << prop->Name.toStdString();
            SCOPED_TRACE((holder->ClassName() + QLatin1Char('.') + prop->Name).toStdString());
            for (bool targetFirst : {true, false}) {
                TCollection collection(*holder);
                std::unique_ptr<TqvxReport> report = refsNewReport();
                TCollectionItem *item = holder->CreateItem(&collection);
                TComponent *target = refsMake(*targetClass, *report);
                SetObjectProp(*item, *prop, target);
                ASSERT_EQ(GetObjectProp(*item, *prop), target);
                if (targetFirst) {
                    report.reset();
                    EXPECT_EQ(GetObjectProp(*item, *prop), nullptr);
                } else {
                    delete item;
                }
            }
            ++covered;
        }
    }
    EXPECT_GE(covered, 1);
}

// A reference kept in a Variant or any other holder outside the report reads nil once the
// report that owned its target has been freed.
TEST_F(QvxReferencesTest, TrackedReferenceOutlivesItsTarget)
{
    std::unique_ptr<TqvxReport> report = refsNewReport();
    auto *shape = NewComponent<TqvxShapeView>(report.get());
    TTracked<TqvxComponent> ref = shape;
    TTracked<TqvxComponent> copy = ref;
    EXPECT_EQ(ref.Get(), shape);
    EXPECT_EQ(copy->Name(), shape->Name());
    report.reset();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    ref = nullptr;
    EXPECT_EQ(ref.Get(), nullptr);
}

// Children freed by a parent that is itself being freed find it already dead, not half-destroyed.
TEST_F(QvxReferencesTest, ReferenceToAnObjectBeingFreedReadsNil)
{
    std::unique_ptr<TqvxReport> report = refsNewReport();
    auto *page = NewComponent<TqvxReportPage>(report.get());
    auto *sub = NewComponent<TqvxSubreport>(page);
    sub->SetPage(page);
    ASSERT_EQ(sub->Parent(), page);
    ASSERT_EQ(page->SubReport(), sub);
    struct Watch : TqvxShapeView
    {
        using TqvxShapeView::TqvxShapeView;
        TqvxSubreport *Sub = nullptr;
        TqvxComponent **Seen = nullptr;
        ~Watch() override { *Seen = Sub->Page(); }
    };
    TqvxComponent *seen = page;
    auto *watch = NewComponent<Watch>(page);
    watch->Sub = sub;
    watch->Seen = &seen;
    // The page frees its children last first: the watch goes while the subreport still lives.
    delete page;
    EXPECT_EQ(seen, nullptr);
}

// Templates as users write them: a reference to an object that comes later in the template, so
// that freeing the report (children last first) frees the target before the holder.
TEST_F(QvxReferencesTest, TemplatesWithForwardReferencesFreeCleanly)
{
    const char *header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    struct Case
    {
        const char *Name;
        QByteArray Body;
        const char *Holder;
        const char *Property;
        const char *Target;
    };
    const Case cases[] = {
        {"subreport on a page after it, in a band",
         "<TqvxReportPage Name=\"Page1\"><TqvxMasterData Name=\"MasterData1\"><TqvxSubreport Name=\"S\" Page=\"Page2\"/>"
         "</TqvxMasterData></TqvxReportPage><TqvxReportPage Name=\"Page2\"/>",
         "S", "Page", "Page2"},
        {"subreport on a page after it, at the top",
         "<TqvxSubreport Name=\"S\" Page=\"Page2\"/><TqvxReportPage Name=\"Page2\"/>", "S", "Page", "Page2"},
        {"band whose child comes after it",
         "<TqvxReportPage Name=\"Page1\"><TqvxReportTitle Name=\"T\" Child=\"C\"/><TqvxChild Name=\"C\"/></TqvxReportPage>",
         "T", "Child", "C"},
        {"picture bound to a data set made after it",
         "<TqvxTestBand Name=\"Page1\"><TqvxPictureView Name=\"Picture1\" DataSet=\"UserDS1\" DataField=\"Pic\"/></TqvxTestBand>"
         "<TqvxUserDataSet Name=\"UserDS1\"/>",
         "Picture1", "DataSet", "UserDS1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool freeTargetFirst : {false, true}) {
            std::unique_ptr<TqvxReport> report = refsNewReport();
            refsLoad(report.get(), QByteArray(header) + "<TqvxReport>" + c.Body + "</TqvxReport>");
            TqvxComponent *holder = report->FindObject(QLatin1String(c.Holder));
            TqvxComponent *target = report->FindObject(QLatin1String(c.Target));
            ASSERT_NE(holder, nullptr);
            ASSERT_NE(target, nullptr);
            const TPropInfo &prop = GetPropInfoOrRaise(*holder, QString::fromLatin1(c.Property));
            ASSERT_EQ(GetObjectProp(*holder, prop), target) << report->Errors().join(QLatin1Char('\n')).toStdString();
            if (freeTargetFirst) {
                delete target;
                EXPECT_EQ(GetObjectProp(*holder, prop), nullptr);
            }
            report.reset();
        }
    }
}

// A data set named by its user name before the template declares it (a page, a band or a view
// above the data page, the report itself, the report's list of data sets) is found once the
// whole template is read: bound on the first load, written as a reference by the first save,
// and the second save is the first one byte for byte.
TEST_F(QvxReferencesTest, NamesOfObjectsLaterInTheTemplateBindOnTheFirstLoad)
{
    const char *header = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>";
    const QByteArray dataPage = "<TqvxDataPage Name=\"Data2\"><TqvxUserDataSet Name=\"UserDS1\" UserName=\"Users\"/></TqvxDataPage>";
    struct Case
    {
        const char *Name;
        QByteArray Root;
        QByteArray Body;
        const char *Holder; // "Report": the report itself; empty: the report's list of data sets
    };
    const Case cases[] = {
        {"report page", "", "<TqvxReportPage Name=\"Page1\" DataSetName=\"Users\"/>", "Page1"},
        {"data band", "",
         "<TqvxReportPage Name=\"Page1\"><TqvxMasterData Name=\"MasterData1\" DataSetName=\"Users\"/></TqvxReportPage>",
         "MasterData1"},
        {"text object", "",
         "<TqvxReportPage Name=\"Page1\"><TqvxMasterData Name=\"MasterData1\">"
         "<TqvxMemoView Name=\"Memo1\" DataSetName=\"Users\" DataField=\"Name\"/></TqvxMasterData></TqvxReportPage>",
         "Memo1"},
        {"picture", "",
         "<TqvxTestBand Name=\"Band1\"><TqvxPictureView Name=\"Picture1\" DataSetName=\"Users\"/></TqvxTestBand>",
         "Picture1"},
        {"report", " DataSetName=\"Users\"", "<TqvxReportPage Name=\"Page1\"/>", "Report"},
        {"report's data set list", "", "<Datasets><item DataSetName=\"Users\"/></Datasets>", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TqvxReport> report = refsNewReport();
        report->EngineOptions()->SetNewSilentMode(simSilent);
        refsLoad(report.get(), QByteArray(header) + "<TqvxReport" + c.Root + ">" + c.Body + dataPage + "</TqvxReport>");
        EXPECT_TRUE(report->Errors().isEmpty()) << report->Errors().join(QLatin1Char('\n')).toStdString();
        TqvxComponent *target = report->FindObject(QStringLiteral("UserDS1"));
        ASSERT_NE(target, nullptr);
        if (*c.Holder) {
            TqvxComponent *holder = QLatin1String(c.Holder) == QLatin1String("Report") ? report.get()
                                                                                       : report->FindObject(QLatin1String(c.Holder));
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(GetObjectProp(*holder, GetPropInfoOrRaise(*holder, u"DataSet")), target);
        } else {
            ASSERT_EQ(report->DataSets()->Count(), 1);
            EXPECT_EQ(report->DataSets()->GetItem(0)->DataSet(), target);
        }
        const QByteArray first = refsSave(report.get());
        EXPECT_TRUE(first.contains("DataSet=\"UserDS1\"")) << first.toStdString();
        std::unique_ptr<TqvxReport> again = refsNewReport();
        again->EngineOptions()->SetNewSilentMode(simSilent);
        refsLoad(again.get(), first);
        EXPECT_EQ(refsSave(again.get()).toStdString(), first.toStdString());
    }
}

// Every published name of a data set is set again once the template is read: a class that
// publishes one without saying so would bind only to data sets declared before it.
TEST_F(QvxReferencesTest, EveryDataSetNameIsANameReference)
{
    int seen = 0;
    for (const QString &name : RegisteredClassNames())
        if (const TClassInfo *c = GetClass(name))
            if (const TPropInfo *prop = c->FindProperty(u"DataSetName")) {
                EXPECT_TRUE(prop->IsNameReference) << name.toStdString();
                ++seen;
            }
    EXPECT_TRUE(TqvxDataSetItem::StaticClassInfo().FindProperty(u"DataSetName")->IsNameReference);
    EXPECT_GE(seen, 5);
}
