// BarProperties in the object inspector: a read-only node of the current set's settings, for one
// object at a time.
#include "Components.h"
#include "code2d/qvxBarcode2D.h"
#include "code2d/qvxBarcode2DEditor.h"
#include "qvxClass_report.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_props.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <typeinfo>

namespace {

// Keeps the list's own order, so comparing the result with a table checks the order of the rows as
// well as their names.
QStringList rowNames(const TqvxPropertyList &List)
{
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names << List.GetPropertyItem(i)->Editor->GetName();
    return names;
}

class BarPropertiesRowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The constructor alone does not finish the report; AfterConstruction follows as an
        // explicit call, before the first view is created on it.
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Code = NewComponent<TqvxBarcode2DView>(Report.get());
        Code->SetName(QStringLiteral("Code1"));
    }
    std::unique_ptr<TqvxReport> Report;
    TqvxBarcode2DView *Code = nullptr;
};

TEST_F(BarPropertiesRowTest, ReadOnlyNodeWithTheCurrentSetsProperties)
{
    // The QR set comes first and again last, so the final pass checks the return to a set after
    // two others have been current.
    const struct
    {
        TqvxBarcode2DType Type;
        QStringList Rows;
    } cases[] = {
        {bcCodeQR, {"CodePage", "Encoding", "ErrorLevels", "PixelSize", "QuietZone"}},
        {bcCodePDF417,
         {"AspectRatio", "CodePage", "Columns", "CompactionMode", "ErrorCorrection", "PixelHeight", "PixelWidth", "Rows"}},
        {bcCodeDataMatrix, {"CodePage", "Encoding", "PixelSize", "SymbolSize"}},
        {bcCodeQR, {"CodePage", "Encoding", "ErrorLevels", "PixelSize", "QuietZone"}},
    };
    for (const auto &c : cases) {
        Code->SetBarType(c.Type);
        // The list is built anew after each SetBarType, because the child rows are those of the
        // set that is current at that moment.
        const auto list = BuildSelectionPropertyList({Code}, nullptr);
        ASSERT_TRUE(list);
        TqvxPropertyItem *row = list->Find(QStringLiteral("BarProperties"));
        ASSERT_TRUE(row) << c.Type;
        // typeid of a reference to a polymorphic object gives its dynamic type, so this demands
        // exactly this editor class; a class derived from it would fail too.
        const TqvxPropertyEditor &rowEditor = *row->Editor;
        ASSERT_EQ(typeid(rowEditor), typeid(TqvxBarcode2DPropertiesProperty));
        const TqvxPropertyAttributes attributes = row->Editor->GetAttributes();
        EXPECT_TRUE(attributes.Contains(paSubProperties));
        EXPECT_TRUE(attributes.Contains(paReadOnly));
        EXPECT_FALSE(attributes.Contains(paMultiSelect));
        // The comparison with the whole set also fails when an attribute is added that the three
        // checks above do not name.
        EXPECT_EQ(attributes, (TqvxPropertyAttributes{paSubProperties, paReadOnly}));
        EXPECT_EQ(row->Editor->GetValue(), QStringLiteral("(TqvxBarcode2DProperties)"));
        ASSERT_TRUE(row->SubProperty) << c.Type;
        // Compares pointers: the child rows must edit the object the view itself returns, not a
        // copy of it.
        EXPECT_EQ(row->SubProperty->Component(), Code->BarProperties());
        EXPECT_EQ(rowNames(*row->SubProperty), c.Rows) << c.Type;
    }
}

TEST_F(BarPropertiesRowTest, ChildRowsWriteThroughToTheEncoder)
{
    Code->SetBarType(bcCodeQR);
    Code->SetText(QStringLiteral("HELLO WORLD 1234567890"));
    const auto list = BuildSelectionPropertyList({Code}, nullptr);
    TqvxPropertyList &set = *list->Find(QStringLiteral("BarProperties"))->SubProperty;
    TqvxPropertyEditor &level = *set.Find(QStringLiteral("ErrorLevels"))->Editor;
    // Level L gives the baseline. In QR alphanumeric mode these 22 characters fit version 1 at L,
    // which takes 25, but need version 3 at H, where version 2 takes 20.
    level.SetValue(QStringLiteral("ecL"));
    const int columnsAtL = Code->BarCode().ModuleColumns();
    level.SetValue(QStringLiteral("ecH"));
    EXPECT_EQ(level.GetValue(), QStringLiteral("ecH"));
    EXPECT_GT(Code->BarCode().ModuleColumns(), columnsAtL); // encoded again: a larger version
    TqvxPropertyEditor &pixel = *set.Find(QStringLiteral("PixelSize"))->Editor;
    pixel.SetValue(QStringLiteral("1"));
    EXPECT_EQ(pixel.GetValue(), QStringLiteral("2")); // below 2 becomes 2
}

TEST_F(BarPropertiesRowTest, SeveralObjectsSelectedHaveNoBarPropertiesRow)
{
    auto *other = NewComponent<TqvxBarcode2DView>(Report.get());
    other->SetName(QStringLiteral("Code2"));
    // Even two of the same symbology: each set belongs to its own encoder.
    Code->SetBarType(bcCodeQR);
    other->SetBarType(bcCodeQR);
    const auto list = BuildSelectionPropertyList({Code, other}, nullptr);
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->Find(QStringLiteral("BarProperties")));
    // The Text row shows that the list was filled for both objects and that BarProperties alone is
    // not missing because the list is empty.
    EXPECT_TRUE(list->Find(QStringLiteral("Text")));
}

TEST(Barcode2DStartUp, EditorIsRegisteredForThePropertySetType)
{
    // Walks the whole registry and counts, so both a missing and a doubled registration fail the
    // final check for 1.
    int found = 0;
    for (int i = 0; i < PropertyEditorRegistry().Count(); ++i) {
        const TqvxPropertyEditorItem *item = PropertyEditorRegistry().GetPropertyEditorItem(i);
        if (item->EditorClass != PropertyEditorClassOf<TqvxBarcode2DPropertiesProperty>())
            continue;
        ++found;
        EXPECT_EQ(item->PropertyType, &TqvxBarcode2DProperties::StaticClassInfo().TypeInfo());
        // No component class and no property name narrow the entry; it is tied to the property's
        // type alone.
        EXPECT_EQ(item->ComponentClass, nullptr);
        EXPECT_TRUE(item->PropertyName.isEmpty());
    }
    EXPECT_EQ(found, 1);
}

} // namespace
