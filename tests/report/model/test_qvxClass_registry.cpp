// The registry of report object classes: one entry per class and flags, page kinds derived from
// the class when none is given, removal of every variant of a class.
#include "qvxClass_registry.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins named after the model's base classes: the registry knows them by name only. The
// bases are never registered, so they cannot clash with the real classes.
#define REGISTRY_TEST_CLASS(Cpp, Name, Parent)                                                           \
    class Cpp : public Parent                                                                              \
    {                                                                                                      \
    public:                                                                                                \
        using Parent::Parent;                                                                              \
        static const TClassInfo &StaticClassInfo()                                                         \
        {                                                                                                  \
            static const TClassInfo Info(TClassBuilder<Cpp, Parent>(QStringLiteral(Name)).Take());       \
            return Info;                                                                                   \
        }                                                                                                  \
        const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }                        \
    };

// Each derived class sits below a base that carries a model name, so its page kind can only be
// found by walking up the ancestors. RegistryTestView has TComponent directly above it and no such
// ancestor, which makes it the case for the default kind, ctReport.
REGISTRY_TEST_CLASS(RegistryTestDataSetBase, "TqvxDataSet", TComponent)
REGISTRY_TEST_CLASS(RegistryTestDataSet, "TRegistryTestDataSet", RegistryTestDataSetBase)
REGISTRY_TEST_CLASS(RegistryTestDatabaseBase, "TqvxCustomDatabase", TComponent)
REGISTRY_TEST_CLASS(RegistryTestDatabase, "TRegistryTestDatabase", RegistryTestDatabaseBase)
REGISTRY_TEST_CLASS(RegistryTestControlBase, "TqvxDialogControl", TComponent)
REGISTRY_TEST_CLASS(RegistryTestControl, "TRegistryTestControl", RegistryTestControlBase)
REGISTRY_TEST_CLASS(RegistryTestDialogComponentBase, "TqvxDialogComponent", TComponent)
REGISTRY_TEST_CLASS(RegistryTestDialogComponent, "TRegistryTestDialogComponent", RegistryTestDialogComponentBase)
REGISTRY_TEST_CLASS(RegistryTestView, "TRegistryTestView", TComponent)
#undef REGISTRY_TEST_CLASS

const TClassInfo *const registryTestClasses[] = {
    &RegistryTestDataSet::StaticClassInfo(),     &RegistryTestDatabase::StaticClassInfo(),
    &RegistryTestControl::StaticClassInfo(),     &RegistryTestDialogComponent::StaticClassInfo(),
    &RegistryTestView::StaticClassInfo(),
};

} // namespace

// Every test gets an empty collection of its own, apart from the one ObjectRegistry() returns.
// Registering also enters the class in a table outside the collection, the one GetClass reads, and
// that entry would outlast the test.
class ObjectRegistryTest : public ::testing::Test
{
protected:
    // Runs over all five classes whatever the test registered, so both calls must accept a class
    // that was never entered or is already gone.
    void TearDown() override
    {
        for (const TClassInfo *c : registryTestClasses) {
            Registry.Unregister(c);
            UnRegisterClass(*c);
        }
    }
    TqvxObjectCollection Registry;
};

TEST_F(ObjectRegistryTest, PageKindsComeFromTheClassWhenNoneIsGiven)
{
    // RegistryTestView and RegistryTestDataSet come twice, first with an empty set, where the kind
    // is derived, then with a given set, which must be kept as it is and not merged with the
    // derived kind.
    const struct { const TClassInfo *Class; TqvxObjectCategories Given, Expected; } cases[] = {
        {&RegistryTestView::StaticClassInfo(), {}, {ctReport}},
        {&RegistryTestDataSet::StaticClassInfo(), {}, {ctData}},
        {&RegistryTestDatabase::StaticClassInfo(), {}, {ctData}},
        {&RegistryTestControl::StaticClassInfo(), {}, {ctDialog}},
        {&RegistryTestDialogComponent::StaticClassInfo(), {}, {ctDialog}},
        {&RegistryTestView::StaticClassInfo(), {ctDMP}, {ctDMP}},
        {&RegistryTestDataSet::StaticClassInfo(), {ctData, ctReport}, {ctData, ctReport}},
    };
    // Gives each row its own flags. With equal flags the second row of a class would be dropped as
    // a duplicate, and the lookup of the last entry would find that of the row before.
    int flags = 0;
    for (const auto &c : cases) {
        Registry.RegisterObject1(c.Class, QImage(), QString(), QString(), flags, 7, c.Given);
        // New entries go to the end, so the last index is the one just registered.
        const TqvxObjectItem *item = Registry.GetObjectItem(Registry.Count() - 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ClassRef, c.Class);
        EXPECT_EQ(item->Category, c.Expected) << c.Class->ClassName().toStdString();
        EXPECT_EQ(item->ButtonImageIndex, 7);
        // Registering an object makes its class known by name.
        EXPECT_EQ(GetClass(c.Class->ClassName()), c.Class);
        ++flags;
    }
    EXPECT_EQ(Registry.Count(), 7);
}

TEST_F(ObjectRegistryTest, OneEntryPerClassAndFlags)
{
    const TClassInfo *view = &RegistryTestView::StaticClassInfo();
    Registry.RegisterObject1(view, QImage(), QStringLiteral("hint"), QStringLiteral("cat"), 0, 1);
    // Hint, category and image index are no part of the key: class and flags match the first
    // entry, so the first one wins and "hint" stays.
    Registry.RegisterObject1(view, QImage(), QStringLiteral("other"), QString(), 0, 2);  // ignored
    Registry.RegisterObject1(view, QImage(), QString(), QString(), 1, 3);
    Registry.RegisterObject(view, QImage(), QStringLiteral("cat"));                    // flags 0 again
    Registry.RegisterCategory(QStringLiteral("cat"), QImage(), QStringLiteral("catHint"), 4);
    Registry.RegisterCategory(QStringLiteral("cat"), QImage(), QStringLiteral("catHint"), 4);  // categories repeat
    // The four are the view with flags 0, the view with flags 1 and the two category entries, in
    // the order they were registered.
    ASSERT_EQ(Registry.Count(), 4);
    EXPECT_EQ(Registry.GetObjectItem(0)->ButtonHint, QStringLiteral("hint"));
    EXPECT_EQ(Registry.GetObjectItem(1)->Flags, 1);
    // A null ClassRef marks a category entry; code that walks the registry has to test for it
    // before it uses the class.
    EXPECT_EQ(Registry.GetObjectItem(2)->ClassRef, nullptr);
    EXPECT_EQ(Registry.GetObjectItem(2)->Category, TqvxObjectCategories{});
    // An index past the end or below zero gives null, so a loop can run until the first null.
    EXPECT_EQ(Registry.GetObjectItem(4), nullptr);
    EXPECT_EQ(Registry.GetObjectItem(-1), nullptr);

    // The fifth entry, behind the categories. Unregister must therefore remove entries that are
    // not adjacent: indexes 0, 1 and 4 go, 2 and 3 stay.
    Registry.RegisterObject1(view, QImage(), QString(), QString(), 2, -1);
    Registry.Unregister(view);  // every flag variant goes
    EXPECT_EQ(Registry.Count(), 2);
    Registry.Unregister(view);
    // Category entries hold a null class too, so a plain comparison with the argument would remove
    // them.
    Registry.Unregister(nullptr);  // category entries stay
    EXPECT_EQ(Registry.Count(), 2);
}

TEST(ObjectRegistryAccessTest, OneRegistryForTheProcess)
{
    EXPECT_EQ(&ObjectRegistry(), &ObjectRegistry());
}
