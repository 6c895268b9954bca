// The BarProperties sets of PDF417 and Data Matrix: published in the inspector's order, written
// through to the encoder they are bound to (by name as templates and scripts do), and copied
// without changing which encoder each set shows.
#include "code2d/qvxBarcodeDataMatrix.h"
#include "code2d/qvxBarcodePDF417.h"

#include "Exceptions.h"
#include "TypInfo.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Keeps the order in which the class info lists its properties, so comparing the result with a
// literal list catches a reordered property as well as a missing or extra one.
QStringList PublishedNames(const TPersistent &Set)
{
    QStringList names;
    for (const TPropInfo *p : Set.ClassInfo().Properties())
        names << p->Name;
    return names;
}

TEST(BarcodePropertySets, PublishedInOrder)
{
    TqvxPDF417Properties pdf;
    // The parentheses around the expected list are needed: the preprocessor splits macro arguments
    // at commas inside braces, so without them EXPECT_EQ would see too many arguments.
    EXPECT_EQ(PublishedNames(pdf), (QStringList{"AspectRatio", "Columns", "Rows", "ErrorCorrection", "CodePage",
                                                "CompactionMode", "PixelWidth", "PixelHeight"}));
    EXPECT_TRUE(pdf.InheritsFrom(QStringLiteral("TqvxBarcode2DProperties")));
    TqvxDataMatrixProperties dm;
    EXPECT_EQ(PublishedNames(dm), (QStringList{"CodePage", "PixelSize", "SymbolSize", "Encoding"}));
    EXPECT_TRUE(dm.InheritsFrom(QStringLiteral("TqvxBarcode2DProperties")));
}

TEST(BarcodePropertySets, EnumerationsCarryTheirNamesInOrder)
{
    const struct {
        const TTypeInfo &Type;
        const char *Name;
        QStringList Values;
    } cases[] = {
        {TypeInfoPDF417ErrorCorrection(), "PDF417ErrorCorrection",
         {"AutoCorr", "Level0", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7", "Level8"}},
        {TypeInfoPDF417CompactionMode(), "PDF417CompactionMode", {"AutoCompaction", "TextComp", "Numeric", "Binary"}},
        {TypeInfoDatamatrixEncoding(), "DatamatrixEncoding", {"Auto", "Ascii", "C40", "Txt", "Base256", "X12", "Edifact"}},
    };
    // Whole lists are compared, so a renamed, missing or moved value fails.
    for (const auto &c : cases) {
        EXPECT_EQ(c.Type.Name, QString::fromLatin1(c.Name));
        EXPECT_EQ(c.Type.EnumNames, c.Values);
    }
    const QStringList sizes = TypeInfoDatamatrixSymbolSize().EnumNames;
    // An assertion rather than an expectation, because the indexed access below would run past the
    // end of a shorter list. The 31 entries are AutoSize and 30 fixed sizes.
    ASSERT_EQ(sizes.size(), 31);
    EXPECT_EQ(sizes.first(), QStringLiteral("AutoSize"));
    EXPECT_EQ(sizes[3], QStringLiteral("Size8x18"));
    EXPECT_EQ(sizes.last(), QStringLiteral("Size144x144"));
}

TEST(BarcodePropertySets, PDF417SetWritesThroughToItsEncoder)
{
    TqvxBarcodePDF417 encoder;
    TqvxPDF417Properties set;
    // Binding has to come before the writes, since a set without an encoder drops them. The
    // handler is attached after it, so the count starts with the property writes.
    set.SetWhose(&encoder);
    int changes = 0;
    set.SetOnChange([&changes](TObject *) { ++changes; });

    SetOrdProp(set, u"Columns", 4);
    SetOrdProp(set, u"Rows", 6);
    // The enumeration accessors take the property's TPropInfo instead of its name, hence the
    // lookup; the value itself is still given by name.
    SetEnumProp(set, *set.ClassInfo().FindProperty(QStringLiteral("ErrorCorrection")), u"Level1");
    SetEnumProp(set, *set.ClassInfo().FindProperty(QStringLiteral("CompactionMode")), u"TextComp");
    SetFloatProp(set, u"AspectRatio", 2.5);
    SetOrdProp(set, u"CodePage", 65001);
    SetOrdProp(set, u"PixelWidth", 3);
    SetOrdProp(set, u"PixelHeight", 9);
    // Eight properties were written above, one notification for each.
    EXPECT_EQ(changes, 8);

    EXPECT_EQ(encoder.Columns(), 4);
    EXPECT_EQ(encoder.Rows(), 6);
    EXPECT_EQ(encoder.CodeColumns(), 4); // encoded again with the fixed grid
    EXPECT_EQ(encoder.CodeRows(), 6);
    EXPECT_EQ(encoder.ErrorCorrection(), qvxpdf417::Level1);
    EXPECT_EQ(encoder.CompactionMode(), qvxpdf417::TextComp);
    // The segment type shows that the new mode was used to encode the text and was not merely
    // stored.
    EXPECT_EQ(encoder.Segments().front().Type, 'T');
    EXPECT_DOUBLE_EQ(double(encoder.AspectRatio()), 2.5);
    EXPECT_EQ(encoder.CodePage(), 65001);
    EXPECT_EQ(encoder.PixelWidth(), 3);
    EXPECT_EQ(encoder.PixelHeight(), 9);
    EXPECT_EQ(GetOrdProp(set, u"Rows"), 6);
    EXPECT_EQ(GetEnumProp(set, *set.ClassInfo().FindProperty(QStringLiteral("ErrorCorrection"))), QStringLiteral("Level1"));

    // The encoder's exception reaches whoever wrote the property.
    encoder.SetText(QString(1200, QLatin1Char('a')));
    // Caught by hand so that the message can be checked too. Text compaction packs two letters
    // into a codeword, about 600 for this text, while byte compaction turns 6 bytes into 5
    // codewords: 1200 / 6 * 5 = 1000, above the 928 a PDF417 symbol can hold.
    try {
        SetEnumProp(set, *set.ClassInfo().FindProperty(QStringLiteral("CompactionMode")), u"Binary");
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The text is too big."));
    }
}

TEST(BarcodePropertySets, AssignCopiesValuesAndKeepsBindings)
{
    // Two encoders, each with its own set, let the test tell copied values from a copied binding.
    TqvxBarcodePDF417 a;
    TqvxBarcodePDF417 b;
    TqvxPDF417Properties setA;
    TqvxPDF417Properties setB;
    setA.SetWhose(&a);
    setB.SetWhose(&b);
    setA.SetAspectRatio(3);
    setA.SetColumns(5);
    setA.SetRows(7);
    setA.SetErrorCorrection(qvxpdf417::Level4);
    setA.SetCodePage(936);
    setA.SetCompactionMode(qvxpdf417::Binary);
    setA.SetPixelWidth(4);
    setA.SetPixelHeight(12);
    setB.Assign(&setA);
    // Had Assign copied the binding as well, setB would now show a, and b would have kept its old
    // values.
    EXPECT_EQ(setB.Whose(), &b);
    EXPECT_EQ(setA.Whose(), &a);
    EXPECT_DOUBLE_EQ(double(b.AspectRatio()), 3.0);
    EXPECT_EQ(b.Columns(), 5);
    EXPECT_EQ(b.Rows(), 7);
    EXPECT_EQ(b.ErrorCorrection(), qvxpdf417::Level4);
    EXPECT_EQ(b.CodePage(), 936);
    EXPECT_EQ(b.CompactionMode(), qvxpdf417::Binary);
    EXPECT_EQ(b.PixelWidth(), 4);
    EXPECT_EQ(b.PixelHeight(), 12);
    // Neither encoder was given a text, so both hold the same initial one; equal codewords then
    // mean that b was encoded again with the copied settings.
    EXPECT_EQ(b.Codewords(), a.Codewords());

    TqvxBarcodeDataMatrix c;
    TqvxBarcodeDataMatrix d;
    TqvxDataMatrixProperties setC;
    TqvxDataMatrixProperties setD;
    setC.SetWhose(&c);
    setD.SetWhose(&d);
    setC.SetCodePage(65001);
    setC.SetPixelSize(6);
    setC.SetSymbolSize(qvxdatamatrix::Size32x32);
    setC.SetEncoding(qvxdatamatrix::C40);
    // Same check for Data Matrix: the values pass through setD into d, and setD stays bound to d.
    setD.Assign(&setC);
    EXPECT_EQ(setD.Whose(), &d);
    EXPECT_EQ(d.CodePage(), 65001);
    EXPECT_EQ(d.PixelSize(), 6);
    EXPECT_EQ(d.SymbolSize(), qvxdatamatrix::Size32x32);
    EXPECT_EQ(d.Encoding(), qvxdatamatrix::C40);
    EXPECT_EQ(d.Codewords(), c.Codewords());

    // Sets of different symbologies do not assign into each other.
    EXPECT_THROW(setA.Assign(&setC), Exception);
}

TEST(BarcodePropertySets, DataMatrixPixelSizeHasAFloorOfTwo)
{
    // Values below 2 are raised to 2 without an error, so -5 and 1 both store 2, while 3 stays 3.
    const struct {
        int Written, Stored;
    } cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 3}, {10, 10}};
    for (const auto &c : cases) {
        // A fresh encoder for each case, so a stored 2 cannot be left over from the case before.
        TqvxBarcodeDataMatrix encoder;
        TqvxDataMatrixProperties set;
        set.SetWhose(&encoder);
        SetOrdProp(set, u"PixelSize", c.Written);
        // The single PixelSize property sets both the width and the height of the encoder's
        // module.
        EXPECT_EQ(encoder.PixelWidth(), c.Stored) << c.Written;
        EXPECT_EQ(encoder.PixelHeight(), c.Stored) << c.Written;
        EXPECT_EQ(GetOrdProp(set, u"PixelSize"), c.Stored);
    }
}

TEST(BarcodePropertySets, UnboundOrForeignSetsReadDefaultsAndIgnoreWrites)
{
    TqvxPDF417Properties pdf;
    // With no encoder bound the 9 has nowhere to go: the write raises nothing, and Columns still
    // reads as its default 0.
    pdf.SetColumns(9);
    EXPECT_EQ(pdf.Columns(), 0);
    EXPECT_DOUBLE_EQ(double(pdf.AspectRatio()), 0.5);
    EXPECT_EQ(pdf.PixelHeight(), 8);
    TqvxBarcodeDataMatrix dm;
    pdf.SetWhose(&dm); // a set left on the other symbology's encoder
    // Binding to the wrong kind of encoder acts like no binding: the write is ignored and Rows
    // reads 0.
    pdf.SetRows(9);
    EXPECT_EQ(pdf.Rows(), 0);
    TqvxDataMatrixProperties dmSet;
    EXPECT_EQ(dmSet.PixelSize(), 4);
    EXPECT_EQ(dmSet.SymbolSize(), qvxdatamatrix::AutoSize);
}

} // namespace
