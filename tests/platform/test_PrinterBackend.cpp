/*
 * Checks that the type information of the printer orientation carries its kind, its name and its
 * value names in order.
 */
#include "PrinterBackend.h"

#include <gtest/gtest.h>

TEST(PrinterBackend, OrientationIsPublishedByItsValueNames)
{
    const TTypeInfo &type = TypeInfoTPrinterOrientation();
    EXPECT_EQ(type.Kind, tkEnumeration);
    EXPECT_EQ(type.Name, QStringLiteral("TPrinterOrientation"));
    EXPECT_EQ(type.EnumNames, QStringList({QStringLiteral("poPortrait"), QStringLiteral("poLandscape")}));
}
