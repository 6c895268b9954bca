// A bounded run of the template-XML fuzzer's harness over mutations of the seed files, so that
// every build exercises the hostile-input paths the libFuzzer target explores at length.
#include "qvxXMLFuzzHarness.h"
#include "qvxXMLFuzzSeeds.h"

#include "ClassRegistry.h"
#include "FuzzMutation.h"
#include "RenderHelper.h"
#include "qvxClass_report.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Registered report classes that a template can hold, the model's test stand-ins left out.
QList<const TClassInfo *> fuzzRealClasses()
{
    qvxFuzzRegisterClasses();
    QList<const TClassInfo *> classes;
    for (const QString &name : RegisteredClassNames()) {
        const TClassInfo *c = GetClass(name);
        if (c && c->CanCreate() && c->InheritsFrom(TqvxComponent::StaticClassInfo()) && !c->InheritsFrom(TqvxReport::StaticClassInfo())
            && !c->ClassName().startsWith(QLatin1String("TqvxTest")) && !classes.contains(c))
            classes.append(c);
    }
    return classes;
}

// Pieces of templates: markup, and an element of every registered report class and an attribute
// of every published property, so that mutations name what the serializer really dispatches on.
const qvxtest::FuzzEdits &fuzzEdits()
{
    static const qvxtest::FuzzEdits edits = [] {
        qvxtest::FuzzEdits e;
        e.Tokens = {"<", ">", "/>", "</", "\"", "=", " ", "&#", ";", "&quot;", "<!--", "-->", " ld=\"0\"", "<TqvxTestView Name=\"Z\">",
                    "</TqvxReport>", "&#0;", "\r\n", "Font.", "Sub.", ".Text", "PropData=\"FF", "<?xml version=\"1.0\"?>", "=\"nil\"",
                    "=\"Report\"", "<inherited Name=\""};
        qvxtest::AddClassTokens(e, fuzzRealClasses(), true);
        return e;
    }();
    return edits;
}

} // namespace

TEST(qvxXMLFuzz, MutatedSeedsNeitherCrashNorLoseRoundTrips)
{
    qvxtest::RunMutatedSeeds(QStringLiteral("xml"), fuzzEdits(), 20240601, 400);
}

// Findings of the template fuzzer read back as they were written.
TEST(qvxXMLFuzz, SavedFindingsKeepTheirRoundTrip)
{
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("xml/regress")));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        EXPECT_TRUE(qvxFuzzTemplateXml(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()))) << name.toStdString();
    }
}

// A report element inside the template is refused like an unknown class.
TEST(qvxXMLFuzz, AReportInsideATemplateIsRefused)
{
    qvxFuzzRegisterClasses();
    TqvxReport report(nullptr);
    report.AfterConstruction();
    report.EngineOptions()->SetNewSilentMode(simSilent);
    QBuffer in;
    in.setData("<?xml version=\"1.0\"?><TqvxReport><TqvxShapeView Name=\"S\"><TqvxReport Name=\"R\"><TqvxShapeView Name=\"T\"/>"
               "</TqvxReport></TqvxShapeView></TqvxReport>");
    in.open(QIODevice::ReadOnly);
    report.LoadFromStream(&in);
    EXPECT_NE(report.FindObject(QStringLiteral("S")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("R")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("T")), nullptr);
    EXPECT_EQ(report.Errors().size(), 1) << report.Errors().join(QLatin1Char('\n')).toStdString();
}

// The seeds hold an element of every registered report class and every reference property of
// each, so that a class added to the model without a seed fails here (run
// DISABLED_WritesTheRealClassSeed again).
TEST(qvxXMLFuzz, SeedsHoldEveryRegisteredClassAndReference)
{
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("xml")));
    QByteArray all;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        all += file.readAll();
    }
    const QList<const TClassInfo *> classes = fuzzRealClasses();
    ASSERT_GE(classes.size(), 8);
    for (const TClassInfo *c : classes) {
        EXPECT_TRUE(all.contains("<" + c->ClassName().toUtf8() + " ")) << c->ClassName().toStdString();
        for (const TPropInfo *prop : c->Properties()) {
            if (prop->ClassKind() == TClassPropKind::ComponentRef && prop->SetObj) {
                EXPECT_TRUE(all.contains(" " + prop->Name.toUtf8() + "=\"")) << c->ClassName().toStdString() << '.' << prop->Name.toStdString();
            }
        }
    }
}

// Not a test: writes tests/data/xml/real-classes.qv3, one object of every registered report class
// with every reference set, each to an object made after it where there is one (a forward
// reference, the order that left references dangling when a report was freed).
//   test_model --gtest_also_run_disabled_tests --gtest_filter=qvxXMLFuzz.DISABLED_WritesTheRealClassSeed
TEST(qvxXMLFuzz, DISABLED_WritesTheRealClassSeed)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    std::vector<TComponent *> made;
    for (const TClassInfo *c : fuzzRealClasses()) {
        auto *object = static_cast<TComponent *>(c->CreateInstance(&report));
        object->SetName(c->ClassName().mid(4) + QLatin1Char('1'));
        made.push_back(object);
    }
    for (std::size_t i = 0; i < made.size(); ++i) {
        for (const TPropInfo *prop : made[i]->ClassInfo().Properties()) {
            if (prop->ClassKind() != TClassPropKind::ComponentRef || !prop->SetObj)
                continue;
            TComponent *target = nullptr;
            for (std::size_t k = 1; k <= made.size() && target == nullptr; ++k) {
                TComponent *candidate = made[(i + k) % made.size()];
                if (candidate != made[i] && candidate->InheritsFrom(*prop->PropType->ClassType))
                    target = candidate;
            }
            // A reference out of the template (a platform data set): an object of the report's
            // owner tree that the template names but does not hold.
            for (const QString &name : RegisteredClassNames()) {
                const TClassInfo *c = GetClass(name);
                if (target == nullptr && c && c->CanCreate() && c->InheritsFrom(*prop->PropType->ClassType)) {
                    target = static_cast<TComponent *>(c->CreateInstance(&report));
                    target->SetName(QStringLiteral("Outer") + c->ClassName().mid(1));
                }
            }
            ASSERT_NE(target, nullptr) << prop->Name.toStdString();
            SetObjectProp(*made[i], *prop, target);
        }
    }
    QFile file(qvxtest::TestDataPath(QStringLiteral("xml/real-classes.qv3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    report.SaveToStream(&file);
}
