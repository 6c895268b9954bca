/*
 * Checks that an exception answers for its ancestors by name and keeps its class and message when
 * cloned and raised through a base pointer.
 */
#include "Exceptions.h"

#include <gtest/gtest.h>

TEST(Exceptions, ClassNamesHierarchyAndRaiseKeepTheDynamicType)
{
    const EZeroDivide error(QStringLiteral("Floating point division by zero"));
    EXPECT_EQ(error.ClassName(), QStringLiteral("EZeroDivide"));
    EXPECT_TRUE(error.InheritsFrom(QStringLiteral("EMathError")));
    // The class is spelled Exception, so the lookup has to ignore case.
    EXPECT_TRUE(error.InheritsFrom(QStringLiteral("exception")));
    EXPECT_FALSE(error.InheritsFrom(QStringLiteral("EIntError")));
    EXPECT_STREQ(error.what(), "Floating point division by zero");

    const std::unique_ptr<Exception> copy = error.Clone();
    try {
        // A plain throw of *copy would slice it to Exception and miss the handler below.
        copy->Raise();
        FAIL();
    } catch (const EMathError &e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EZeroDivide"));
        EXPECT_EQ(e.Message(), QStringLiteral("Floating point division by zero"));
    }
}
