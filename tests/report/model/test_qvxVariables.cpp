// Report variables: categories by header items, lookup without regard to case, the variables
// file (root "variables") and its round trip, unique inherited names of collection items, and
// the keyed array of scripts.
#include "qvxVariables.h"

#include "StringList.h"
#include "qvxXML.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Names come back in item order, headers with their leading blank, so comparing with the result
// checks both the place of an item and whether it is a header.
QStringList varsTestNames(const TqvxVariables &Vars)
{
    QStringList names;
    for (int i = 0; i < Vars.Count(); ++i)
        names.append(Vars.Items(i)->Name());
    return names;
}

QStringList varsTestList(const TStringList &List)
{
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names.append(List.Strings(i));
    return names;
}

// Saves into memory, so two saves can be compared byte for byte without a file.
QByteArray varsTestSave(TqvxVariables &Vars)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Vars.SaveToStream(&buffer);
    return buffer.data();
}

// Loading replaces what Vars held. A test may therefore load over the items of the fixture and
// read Count() as the number that came from Data.
void varsTestLoad(TqvxVariables &Vars, const QByteArray &Data)
{
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    Vars.LoadFromStream(&buffer);
}

} // namespace

// (blank)Sales, Total, Tax, (blank)Misc, Note
class VariablesTest : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so a test can change Vars freely and the next one
    // starts from the same five items.
    void SetUp() override
    {
        // The order matters, because a category is only a run of items: a name with a leading
        // blank opens it and it lasts until the next such name. Total and Tax at 1 and 2 thus
        // belong to Sales, and Note at 4 belongs to Misc.
        for (const char *name : {" Sales", "Total", "Tax", " Misc", "Note"})
            Vars.SetVariable(QLatin1String(name), Variant::Null());
        // The name is already there, so only its value changes and the item stays at index 1. The
        // headers and Note keep Null, which the round trip test relies on.
        Vars.SetVariable(QStringLiteral("Total"), Variant(10));
        Vars.SetVariable(QStringLiteral("Tax"), Variant(QStringLiteral("7%")));
    }
    TqvxVariables Vars;
    TStringList List;
};

TEST_F(VariablesTest, CategoriesAndTheirVariables)
{
    Vars.GetCategoriesList(List);
    // Categories are listed without the blank that marks them in the collection.
    EXPECT_EQ(varsTestList(List), (QStringList{QStringLiteral("Sales"), QStringLiteral("Misc")}));
    Vars.GetCategoriesList(List, false);  // appends without clearing
    EXPECT_EQ(List.Count(), 4);

    const struct { const char *Category; QStringList Expected; } cases[] = {
        {"sales", {QStringLiteral("Total"), QStringLiteral("Tax")}},
        {"Misc", {QStringLiteral("Note")}},
        {"", {}},       // no variable stands before the first header
        {"Unknown", {}},
    };
    for (const auto &c : cases) {
        // The stale entry proves that GetVariablesList clears the list first, also where nothing
        // is found and the expected list is empty.
        List.Add(QStringLiteral("stale"));
        Vars.GetVariablesList(QLatin1String(c.Category), List);
        EXPECT_EQ(varsTestList(List), c.Expected) << c.Category;
    }
}

TEST_F(VariablesTest, UncategorisedVariablesStandBeforeTheFirstHeader)
{
    // The three items go before " Sales", so the collection starts with Free, a nameless item and
    // Hidden. The empty category reads from index 0 and stops at index 1, so Hidden is not
    // reached.
    Vars.Insert(0)->SetName(QStringLiteral("Free"));
    Vars.Insert(1)->SetName(QString());  // a nameless item ends the run
    Vars.Insert(2)->SetName(QStringLiteral("Hidden"));
    Vars.GetVariablesList(QString(), List);
    EXPECT_EQ(varsTestList(List), QStringList{QStringLiteral("Free")});
}

TEST_F(VariablesTest, AddVariablePlacesOrChangesByCategory)
{
    // The cases run in order on one collection, so each expected list builds on the one before. A
    // new variable goes to the end of its category: Discount lands at index 3, in front of "
    // Misc". An unknown category adds nothing.
    const struct { const char *Category, *Name; int Value; QStringList Expected; } cases[] = {
        {"Sales", "Discount", 5, {" Sales", "Total", "Tax", "Discount", " Misc", "Note"}},
        {"Misc", "Extra", 6, {" Sales", "Total", "Tax", "Discount", " Misc", "Note", "Extra"}},
        {"Nowhere", "X", 7, {" Sales", "Total", "Tax", "Discount", " Misc", "Note", "Extra"}},
        // An existing variable keeps its place, also in another category.
        {"Misc", "total", 8, {" Sales", "Total", "Tax", "Discount", " Misc", "Note", "Extra"}},
    };
    for (const auto &c : cases) {
        Vars.AddVariable(QLatin1String(c.Category), QLatin1String(c.Name), Variant(c.Value));
        EXPECT_EQ(varsTestNames(Vars), c.Expected) << c.Category << " " << c.Name;
    }
    EXPECT_EQ(Vars.GetVariable(QStringLiteral("Discount")).AsInteger(), 5);
    // The case "total" under Misc changed the value from 10 to 8 although the variable stands
    // under Sales, so the name decides and not the category.
    EXPECT_EQ(Vars.GetVariable(QStringLiteral("Total")).AsInteger(), 8);
    EXPECT_TRUE(Vars.GetVariable(QStringLiteral("X")).IsNull());
}

TEST_F(VariablesTest, ValuesByNameWithoutRegardToCase)
{
    EXPECT_EQ(Vars.GetVariable(QStringLiteral("TAX")).AsString(), QStringLiteral("7%"));
    EXPECT_TRUE(Vars.GetVariable(QStringLiteral("Nothing")).IsNull());
    // A header is found by its stored name, leading blank included. The items before it are "
    // Sales", Total and Tax, hence 3.
    EXPECT_EQ(Vars.IndexOf(QStringLiteral(" misc")), 3);  // headers are found too
    EXPECT_EQ(Vars.IndexOf(QStringLiteral("none")), -1);

    Vars.SetVariable(QStringLiteral("New"), Variant(1));
    // The fixture fills the indexes 0 to 4, so the appended item gets 5.
    EXPECT_EQ(Vars.IndexOf(QStringLiteral("New")), 5);  // at the end: in the Misc category
    Vars.GetVariablesList(QStringLiteral("Misc"), List);
    EXPECT_EQ(varsTestList(List), (QStringList{QStringLiteral("Note"), QStringLiteral("New")}));
}

TEST_F(VariablesTest, DeletingCategoriesAndVariables)
{
    // The header goes together with the variables under it: " Misc" and Note leave, and 5 items
    // become 3.
    Vars.DeleteCategory(QStringLiteral("misc"));
    EXPECT_EQ(varsTestNames(Vars), (QStringList{QStringLiteral(" Sales"), QStringLiteral("Total"), QStringLiteral("Tax")}));
    // Names that match nothing leave the collection as it is, without an exception.
    Vars.DeleteCategory(QStringLiteral("Unknown"));
    Vars.DeleteVariable(QStringLiteral("unknown"));
    EXPECT_EQ(Vars.Count(), 3);
    Vars.DeleteVariable(QStringLiteral("TOTAL"));
    EXPECT_EQ(varsTestNames(Vars), (QStringList{QStringLiteral(" Sales"), QStringLiteral("Tax")}));
}

TEST_F(VariablesTest, FilesRoundTrip)
{
    // The name and the value are both stored as attributes, so quotes, angle brackets, the
    // ampersand and the line break have to survive the escaping.
    Vars.SetVariable(QStringLiteral("Quote & <tag>"), Variant(QStringLiteral("say \"hi\"\r\nnext line")));
    Vars.SetVariable(QStringLiteral("Amount"), Variant(2.5));
    Vars.SetVariable(QStringLiteral("中文"), Variant(QStringLiteral("值")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vars.qd3"));
    Vars.SaveToFile(path);
    TqvxVariables loaded;
    loaded.LoadFromFile(path);
    // The assertion ends the test on a difference, since the loop below uses the indexes of Vars
    // on loaded as well.
    ASSERT_EQ(varsTestNames(loaded), varsTestNames(Vars));
    for (int i = 0; i < Vars.Count(); ++i) {
        // Values come back as their texts; Null comes back as Null.
        const Variant &original = Vars.Items(i)->Value();
        const Variant &read = loaded.Items(i)->Value();
        EXPECT_EQ(read.IsNull(), original.IsNull()) << i;
        if (!original.IsNull()) {
            // Texts are compared because the type is lost in the file: the number 10 comes back
            // with the text "10".
            EXPECT_EQ(read.AsString(), original.AsString()) << i;
        }
    }
    // Saving what was read gives the same bytes, so nothing drifts through repeated saves.
    EXPECT_EQ(varsTestSave(loaded), varsTestSave(Vars));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("<variables>")) << text.constData();
    // The header keeps its blank in the file, without which it would load as a plain variable. Its
    // Null value writes no Value attribute.
    EXPECT_TRUE(text.contains("<item Name=\" Sales\"/>")) << text.constData();
    EXPECT_FALSE(text.contains("InheritedName")) << text.constData();
}

TEST_F(VariablesTest, ForeignOrBrokenDocuments)
{
    // A foreign root gives an empty collection without raising. Element names match in any case
    // and other elements are skipped. The cut-off document follows one that left 1 item, so its
    // count of 0 shows that the collection is emptied even when loading raises.
    const struct { QByteArray Document; bool Raises; int Count; } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><style><item Name=\"a\"/></style>", false, 0},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><VARIABLES><ITEM Name=\"a\" Value=\"1\"/><other Name=\"b\"/></VARIABLES>", false, 1},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><variables><item Name=\"a\"", true, 0},
        {"", true, 0},
    };
    for (const auto &c : cases) {
        bool raised = false;
        try {
            varsTestLoad(Vars, c.Document);
        } catch (const Exception &) {
            raised = true;
        }
        EXPECT_EQ(raised, c.Raises) << c.Document.constData();
        EXPECT_EQ(Vars.Count(), c.Count) << c.Document.constData();
    }
}

TEST(CollectionNamesTest, NewItemsGetTheSmallestFreeInheritedName)
{
    TqvxVariables vars;
    TqvxVariable *first = vars.Add();
    EXPECT_EQ(first->InheritedName(), QStringLiteral("TqvxVariable1"));
    TqvxVariable *second = vars.Add();
    EXPECT_EQ(second->InheritedName(), QStringLiteral("TqvxVariable2"));
    second->SetName(QStringLiteral("Price"));
    EXPECT_EQ(second->InheritedName(), QStringLiteral("Price"));
    // A variable named like a generated name takes that number, whatever the case.
    first->SetName(QStringLiteral("tqvxVARIABLE2"));
    // The names in use are "tqvxVARIABLE2" and "Price", so number 1 is free again and is the
    // smallest.
    EXPECT_EQ(vars.Add()->InheritedName(), QStringLiteral("TqvxVariable1"));
    EXPECT_EQ(vars.FindByName(QStringLiteral("Price")), second);
    EXPECT_EQ(vars.FindByName(QStringLiteral("price")), nullptr);  // exact case only

    // An item that moves in from elsewhere is named anew.
    TqvxVariables other;
    TqvxVariable *moved = other.Add();
    // The item was TqvxVariable1 in its old collection. In vars the numbers 1 and 2 are taken, so
    // it becomes 3.
    moved->SetCollection(&vars);
    EXPECT_EQ(moved->InheritedName(), QStringLiteral("TqvxVariable3"));
}

TEST(CollectionNamesTest, LoadingNamesItemsAsAddingThemOneByOne)
{
    // Nameless items each hold a number; named ones leave the smallest number free again.
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?><variables>"
                     "<item/><item Name=\"TqvxVariable3\"/><item/><item Name=\"x\"/><item/>";
    const int many = 20000;  // the per-item scan of the list would make this cubic
    for (int i = 0; i < many; ++i)
        doc += "<item/>";
    doc += "</variables>";
    TqvxVariables vars;
    varsTestLoad(vars, doc);
    ASSERT_EQ(vars.Count(), 5 + many);
    // The second item takes 2 until its name is set, which frees 2 for the third. The fourth takes
    // 4, since 3 is now in use, and frees it again on becoming "x", so the fifth gets 4. The rest
    // run from 5 to many + 4.
    const QStringList expected{QStringLiteral("TqvxVariable1"), QStringLiteral("TqvxVariable3"),
                               QStringLiteral("TqvxVariable2"), QStringLiteral("x"), QStringLiteral("TqvxVariable4")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vars.Items(i)->InheritedName(), expected[i]) << i;
    EXPECT_EQ(vars.Items(vars.Count() - 1)->InheritedName(), QStringLiteral("TqvxVariable%1").arg(many + 4));
    // Adding after a load follows the same rule.
    EXPECT_EQ(vars.Add()->InheritedName(), QStringLiteral("TqvxVariable%1").arg(many + 5));
}

TEST(CollectionNamesTest, AssignCopiesNameValueAndInheritance)
{
    TqvxVariables vars;
    TqvxVariable *a = vars.Add();
    a->SetName(QStringLiteral("A"));
    a->SetValue(Variant(3));
    a->IsInherited = true;
    TqvxVariable *b = vars.Add();
    b->Assign(a);
    EXPECT_EQ(b->Name(), QStringLiteral("A"));
    EXPECT_EQ(b->Value().AsInteger(), 3);
    EXPECT_TRUE(b->IsInherited);
    // The inherited name is published for the collection XML of inherited reports but never
    // stored as an attribute.
    const TPropInfo *prop = TqvxVariable::StaticClassInfo().FindProperty(QStringLiteral("inheritedname"));
    // The pointer is used in the next check, so a missing property has to end the test here.
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->IsStored(*b));
}

TEST(ArrayTest, NumberAndTextIndexAddressTheSameItem)
{
    TqvxArray array;
    array.SetVariable(Variant(1), Variant(QStringLiteral("one")));
    // The text "1" finds the entry stored under the number 1 and overwrites it, so three calls
    // leave two entries.
    array.SetVariable(Variant(QStringLiteral("1")), Variant(QStringLiteral("uno")));
    array.SetVariable(Variant(QStringLiteral("Key")), Variant(2));
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array.GetVariable(Variant(1)).AsString(), QStringLiteral("uno"));
    EXPECT_EQ(array.GetVariable(Variant(QStringLiteral("KEY"))).AsInteger(), 2);
    EXPECT_TRUE(array.GetVariable(Variant(9)).IsNull());
    // Keys ignore case, and the entry is the second one added, hence index 1.
    EXPECT_EQ(array.IndexOf(Variant(QStringLiteral("key"))), 1);
}
