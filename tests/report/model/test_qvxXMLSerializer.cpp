/*
 * Builds reports of test components in memory, turns them into template XML or bare attribute
 * strings, and reads those back to check what survives. Whole documents travel through serSave and
 * serLoad, which run the component-level stream methods over a memory buffer, while finer checks
 * drive a TqvxXMLSerializer directly, often with a null stream and an Owner set by hand.
 * serSaveThroughTree makes the same document by way of a tree, so that both writing paths can be
 * compared byte for byte. The fixture registers the test classes before a test loads anything and
 * empties the shared list of loaded names.
 */
#include "qvxTestObjects.h"
#include "BuiltInTexts.h"
#include "qvxXMLSerializer.h"

#include "FormatSettings.h"

#include <QBuffer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SerializerTest : public ::testing::Test
{
protected:
    // Runs before each test, so a test may compare the loaded-order list as a whole and may load
    // elements by class name without preparing either itself.
    void SetUp() override
    {
        // Loading turns element names into objects through the class registry. Without this call
        // the TqvxTest elements would be met as unknown classes and skipped.
        qvxTestRegisterClasses();
        // The list outlives a test. Names left from an earlier load would stand before the three
        // that UnknownClassesReferencesAndLoadedOrder expects and make its exact comparison fail.
        qvxTestLoadedOrder().clear();
    }
};

namespace {

// The component load and save, without the report's own handling of templates (password,
// kept options, errors shown): the serializer is what these tests are about.
QByteArray serSave(TqvxComponent *c, bool defaults = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The qualified call switches off virtual dispatch, so a TqvxReport passed in is saved by the
    // base class method and not by its own.
    c->TqvxComponent::SaveToStream(&buffer, true, defaults);
    return buffer.data();
}

void serLoad(TqvxComponent *c, const QByteArray &xml)
{
    QBuffer buffer;
    // QBuffer refuses setData() while it is open, so the bytes go in before open().
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    c->TqvxComponent::LoadFromStream(&buffer);
}

// The new object belongs to the owner given and is not deleted by the tests. Names matter beyond
// lookup, because a Link is written as the name of its target.
template <typename T>
T *serNew(TComponent *owner, const QString &name)
{
    T *c = NewComponent<T>(owner);
    c->SetName(name);
    return c;
}

// The document as a tree first, then saved: what writing into a caller's element gives.
QByteArray serSaveThroughTree(TqvxComponent *c, const TqvxSaveCustomDataEvent &customData = {})
{
    // The null stream below means that nothing is written while the serializer runs. It fills
    // doc.Root(), and the bytes appear when the document is saved. Indentation is switched on
    // because the streamed output this is compared with is indented.
    TqvxXMLDocument doc;
    doc.AutoIndent = true;
    TqvxXMLSerializer serializer(nullptr);
    // The writers and readers of InheritedElementsAndCustomData set the same flag. Two outputs
    // compared byte by byte have to agree on it.
    serializer.HandleNestedProperties = true;
    serializer.Owner = c;
    serializer.OnSaveCustomDataEvent = customData;
    serializer.WriteRootComponent(c, true, doc.Root());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SaveToStream(&buffer);
    return buffer.data();
}

// Serves both as expected output and as the start of input documents. The encoding attribute
// matters on reading: with it attribute text is taken as UTF-8, while the bare declaration in
// OldFormatTextsAreDecodedFromUtf8 means ANSI.
const QByteArray serHeader = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n";

// A random tree using every property kind, reproducible from its seed.
void serBuildRandomTree(TqvxReport &report, quint32 seed, int count)
{
    // A fixed seed gives a fixed sequence, and the values below are drawn from it in turn. Adding,
    // removing or moving a draw therefore changes what follows it for the same seed.
    QRandomGenerator rnd(seed);
    // The report itself is the first entry, so there is a parent to choose from even before a band
    // exists.
    QList<TqvxComponent *> containers{&report};
    QList<TqvxTestView *> views;
    for (int i = 0; i < count; ++i) {
        TqvxComponent *parent = containers.at(rnd.bounded(int(containers.size())));
        TqvxTestView *v = nullptr;
        switch (rnd.bounded(3)) {
        case 0: v = NewComponent<TqvxTestView>(parent); break;
        case 1: {
            auto *memo = NewComponent<TqvxTestMemo>(parent);
            // Mixes line breaks, characters that need escaping, text that already looks like an
            // entity, non-Latin text and a tab. Half of the memos also end in three more line
            // breaks, which test that empty last lines are kept.
            memo->Memo.SetText(QStringLiteral("line %1\r\n[Expr] \"q\" <&> &quot;&amp; 你好\r\n\ttab").arg(i)
                               + (rnd.bounded(2) ? QStringLiteral("\r\n\r\n\r\n") : QString()));
            memo->AutoWidth = rnd.bounded(2);
            v = memo;
            break;
        }
        // Bands alone join the containers, so views and memos stay leaves while bands can nest to
        // some depth.
        default: {
            auto *band = NewComponent<TqvxTestBand>(parent);
            band->Notes = {QStringLiteral("n%1").arg(i), QStringLiteral("a&b")};
            containers.append(band);
            v = band;
            break;
        }
        }
        // Links are stored by name, so an object needs one before another object can refer to it
        // in the file.
        v->CreateUniqueName();
        // Sevenths and thirds have no finite decimal form, so the text is a rounded value. The
        // round trip shows that reading the rounded text and writing it again gives the same
        // digits.
        v->SetBounds(rnd.bounded(10000) / 7.0L, rnd.bounded(10000) / 3.0L, rnd.bounded(500) * 0.25L, 18.89765L);
        v->Flag = rnd.bounded(2);
        v->Count = int(rnd.generate()) - 1000000;
        v->Small = std::uint8_t(rnd.bounded(256));
        v->Shape = TqvxTestShape(rnd.bounded(4));
        // Four members give the bit patterns 0 to 15.
        // AttributeProblemsAreCollectedAndReadingGoesOn shows that 16 is refused.
        v->Shapes = TqvxTestShapes::FromInt(rnd.bounded(16));
        // The upper bound is exclusive. The range leaves out control characters below 0x20 and
        // ends well before the surrogates at 0xD800, so the value is a character of its own.
        v->Letter = QChar(char16_t(rnd.bounded(0x20, 0x9FFF)));
        // Shifting by two leaves 62 bits, which fit a qint64 without reaching the sign bit, yet
        // many values are beyond the 53 bits a double holds exactly.
        v->Big = qint64(rnd.generate64() >> 2);
        v->Ratio = rnd.generateDouble() * 1e6;
        v->Caption = rnd.bounded(3) == 0 ? QString() : QStringLiteral("cap \"%1\" & <x> &quot;&#34;\r\n").arg(i);
        v->WideCaption = QStringLiteral("宽 %1").arg(i);
        // The empty string in the middle checks that a blank line between others is not lost when
        // the list is joined into one attribute.
        v->Lines = rnd.bounded(2) ? QStringList{QStringLiteral("a"), QString(), QStringLiteral("c=%1").arg(i)} : QStringList{};
        v->Sub()->Caption = QStringLiteral("sub%1").arg(i);
        v->Sub()->Size = rnd.bounded(5);
        v->Sub()->Ratio = i / 3.0;
        v->Color = rnd.bounded(2) ? clNone : TColor(rnd.bounded(0xFFFFFF));
        v->Value = rnd.bounded(2) ? Variant(QStringLiteral("v\"%1").arg(i)) : Variant();
        v->SetRestrictions(TqvxRestrictions::FromInt(rnd.bounded(32)));
        v->SetGroupIndex(rnd.bounded(3));
        v->SetVisible(rnd.bounded(4) != 0);
        // An object whose font is touched writes its own Font attributes and ParentFont="False",
        // as ByteExactOutput shows. Doing so for about a third of the objects covers both forms.
        if (rnd.bounded(3) == 0) {
            v->Font()->SetName(QStringLiteral("宋体"));
            v->Font()->SetSize(9 + rnd.bounded(5));
            v->Font()->SetStyle(TFontStyles::FromInt(rnd.bounded(16)));
        }
        // Binary data is written as PropData. The repeat count is 1 to 3, as the upper bound is
        // exclusive, so lengths vary from object to object, and about half have none.
        if (rnd.bounded(2))
            v->Blob = QByteArray::number(rnd.generate64()).repeated(rnd.bounded(1, 4));
        v->OnBeforePrint = rnd.bounded(2) ? QStringLiteral("Handler%1").arg(i) : QString();
        // Links are set in a second pass once all the objects exist. A target can thus come
        // earlier or later in the document, or be the object itself.
        views.append(v);
    }
    // References, also to objects written after the one that refers to them.
    for (TqvxTestView *v : views)
        if (rnd.bounded(2))
            v->Link = views.at(rnd.bounded(int(views.size())));
}

} // namespace

// Saves a random tree, loads it into a fresh report and saves that again. Equal bytes show that
// reading and writing agree with each other, but a loss in the first save would repeat in the
// second, which is why some values are also compared directly.
TEST_F(SerializerTest, GeneratedTreesRoundTripByteIdentically)
{
    QTemporaryDir dir;
    // QProcess::execute returns a negative value when the program cannot be started, so on a
    // machine without xmllint the outside check is left out and the test does not fail.
    const bool haveXmllint = QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--version")}) == 0;
    const quint32 seeds[] = {1, 7, 42, 2024, 99991};
    for (const quint32 seed : seeds) {
        TqvxReport report(nullptr);
        report.AfterConstruction();
        serBuildRandomTree(report, seed, 60);
        const QByteArray first = serSave(&report);

        TqvxReport copy(nullptr);
        copy.AfterConstruction();
        serLoad(&copy, first);
        EXPECT_TRUE(copy.Errors().isEmpty()) << copy.Errors().join(QLatin1Char('\n')).toStdString();
        const QByteArray second = serSave(&copy);
        EXPECT_EQ(first, second) << "seed " << seed;
        // A document is written as it is made; the tree of the same document saves alike.
        EXPECT_EQ(serSaveThroughTree(&report), first) << "seed " << seed;
        EXPECT_EQ(copy.AllObjects().size(), report.AllObjects().size());
        // Texts keep their empty last lines, and texts that look like references ("&quot;")
        // come back as they were: a byte-identical second save alone would not show either.
        const TqvxComponentList original = report.AllObjects();
        // Objects are paired by position, which relies on AllObjects() listing the original and
        // the loaded tree in the same order.
        const TqvxComponentList loaded = copy.AllObjects();
        for (int k = 0; k < original.size(); ++k) {
            if (auto *memo = dynamic_cast<TqvxTestMemo *>(original.at(k))) {
                EXPECT_EQ(dynamic_cast<TqvxTestMemo *>(loaded.at(k))->Memo.GetText(), memo->Memo.GetText());
            }
            // A memo is a TqvxTestView too, so it passes through both checks: its text above and
            // its Caption here.
            if (auto *view = dynamic_cast<TqvxTestView *>(original.at(k))) {
                EXPECT_EQ(dynamic_cast<TqvxTestView *>(loaded.at(k))->Caption, view->Caption);
            }
        }

        // The serializer reading its own output cannot show that the output is XML to others. An
        // independent parser can.
        if (haveXmllint) {
            const QString fileName = dir.filePath(QStringLiteral("t%1.qv3").arg(seed));
            QFile f(fileName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(first);
            // Closing flushes what QFile still buffers. The other process would otherwise read a
            // short or empty file.
            f.close();
            EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), fileName}), 0);
        }
    }
}

// Fixes the order of attributes, the number format and the escaping. Round trips would still pass
// if writer and reader changed together, but existing templates would then no longer match.
TEST_F(SerializerTest, ByteExactOutput)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *band = serNew<TqvxTestBand>(&report, QStringLiteral("Band1"));
    band->SetBounds(0, 18.89765L, 718.1107L, 22.67718L);
    // A non-empty Notes list becomes a child element with one item per line, placed before the
    // child objects of the band.
    band->Notes = {QStringLiteral("x")};
    auto *memo = serNew<TqvxTestMemo>(band, QStringLiteral("Memo1"));
    // Floats are written with a point and no padding, and a very small one takes the exponent
    // form: 1.5 gives "1.5" and 1e-7 gives "1E-7".
    memo->SetBounds(1.5L, 0, 100, 1e-7L);
    memo->Flag = true;
    memo->Shape = tsRound;
    // A set is written as the number of its bits: tsBox is value 1 and tsStar value 3, so 2 + 8
    // gives "10". The single enum above is written by name instead.
    memo->Shapes = {tsBox, tsStar};
    memo->Letter = QLatin1Char('A');
    // These characters leave as decimal references. For the line break this is needed, since an
    // XML parser turns a raw one inside an attribute into a blank.
    memo->Caption = QStringLiteral("a\"b&c<d>\r\n");
    memo->Lines = {QStringLiteral("l1"), QStringLiteral("l2")};
    memo->Link = band;
    memo->Memo.SetText(QStringLiteral("[x]"));
    // Setting the name alone brings out the whole group of Font attributes. The band, whose font
    // is untouched, has none in the expected text.
    memo->Font()->SetName(QStringLiteral("Tahoma"));

    const QByteArray expected = serHeader
        + "<TqvxReport>\r\n"
          "  <TqvxTestBand Name=\"Band1\" Left=\"0\" Top=\"18.89765\" Width=\"718.1107\" Height=\"22.67718\" Ratio=\"0\" "
          "Lines.Text=\"\" Sub.Ratio=\"0\">\r\n"
          "    <Notes>\r\n"
          "      <item Text=\"x\"/>\r\n"
          "    </Notes>\r\n"
          "    <TqvxTestMemo Name=\"Memo1\" Left=\"1.5\" Top=\"0\" Width=\"100\" Height=\"1E-7\" "
          "Font.Charset=\"1\" Font.Color=\"0\" Font.Height=\"-13\" Font.Name=\"Tahoma\" Font.Style=\"0\" "
          "ParentFont=\"False\" Flag=\"True\" Shape=\"tsRound\" Shapes=\"10\" Letter=\"65\" Ratio=\"0\" "
          "Caption=\"a&#34;b&#38;c&#60;d&#62;&#13;&#10;\" Lines.Text=\"l1&#13;&#10;l2\" Sub.Ratio=\"0\" Link=\"Band1\" "
          "Text=\"[x]\"/>\r\n"
          "  </TqvxTestBand>\r\n"
          "</TqvxReport>\r\n";
    // The report's own attributes are the report's business.
    QByteArray actual = serSave(&report);
    // The blank after the class name makes the search depend on the root having attributes. If it
    // had none, rootStart would be -1 and the assertion below would stop the test.
    const qsizetype rootStart = actual.indexOf("<TqvxReport ");
    // A ">" inside a value is written as a reference, so the first one followed by a line break
    // closes the root tag. The length passed to replace() takes in that character, hence the + 1.
    const qsizetype rootEnd = actual.indexOf(">\r\n", rootStart);
    ASSERT_GE(rootStart, 0);
    actual.replace(rootStart, rootEnd - rootStart + 1, "<TqvxReport>");
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

TEST_F(SerializerTest, DefaultsAndEmptyValues)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    // The object has a name, but the text expected below goes from the class straight to Left:
    // WriteComponentStr leaves Name out.
    auto *memo = serNew<TqvxTestMemo>(&report, QStringLiteral("Memo1"));
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    // Floats and the text are always written; empty strings and values at their defaults are not.
    EXPECT_EQ(serializer.WriteComponentStr(memo),
              QStringLiteral("TqvxTestMemo Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Ratio=\"0\" "
                             "Lines.Text=\"\" Sub.Ratio=\"0\" Text=\"\""));
    // Adds properties that stand at their defaults, such as Visible="True". Empty strings and null
    // references still stay out, as the last two checks show.
    serializer.SerializeDefaultValues = true;
    const QString all = serializer.WriteComponentStr(memo);
    EXPECT_TRUE(all.contains(QStringLiteral(" Flag=\"False\"")));
    EXPECT_TRUE(all.contains(QStringLiteral(" Visible=\"True\"")));
    EXPECT_TRUE(all.contains(QStringLiteral(" Count=\"0\"")));
    EXPECT_FALSE(all.contains(QStringLiteral(" Caption=")));
    EXPECT_FALSE(all.contains(QStringLiteral(" Link=")));
}

TEST_F(SerializerTest, StringListTrailingLineBreaks)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *v = serNew<TqvxTestView>(&report, QStringLiteral("V"));
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    // One final line break is dropped in the file and put back on reading: empty last lines survive.
    struct Case {
        QString Text;
        QString Attribute;
        QStringList Back;
    } cases[] = {
        {QStringLiteral("a\r\n"), QStringLiteral(" Lines.Text=\"a\""), {QStringLiteral("a")}},
        {QStringLiteral("a\r\n\r\n"), QStringLiteral(" Lines.Text=\"a&#13;&#10;\""), {QStringLiteral("a"), QString()}},
        {QStringLiteral("a\r\n\r\n\r\n"), QStringLiteral(" Lines.Text=\"a&#13;&#10;&#13;&#10;\""), {QStringLiteral("a"), QString(), QString()}},
        {QStringLiteral("a\r\n\r\nb"), QStringLiteral(" Lines.Text=\"a&#13;&#10;&#13;&#10;b\""), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QString(), QStringLiteral(" Lines.Text=\"\""), {}},
    };
    for (const Case &c : cases) {
        // Traced for the second case: the text splits into "a" and an empty line, which joined
        // with their breaks give two line breaks. One is dropped, leaving "a&#13;&#10;", and
        // reading adds it again before splitting. The fourth case has no break at its end and
        // loses none of its lines either.
        v->Lines = SplitTextLines(c.Text);
        const QString text = serializer.ObjToXML(v);
        EXPECT_TRUE(text.contains(c.Attribute)) << text.toStdString();
        TqvxTestView back(nullptr);
        back.AfterConstruction();
        serializer.XMLToObj(text, &back);
        EXPECT_EQ(back.Lines, c.Back);
    }

    // Lines are escaped one by one, but a NUL follows the rule for the length of the whole text:
    // kept as a reference under 32 characters, a blank from 32 on.
    const QString nul(QChar(0));
    // The second case has exactly 32 characters: 2 for "a" and the NUL, 2 for the line break and
    // 28 for the b's. Its lines are 2 and 28 long, so a count taken line by line would wrongly
    // keep the reference. The first case has 5.
    struct NulCase {
        QStringList Lines;
        QString Attribute;
    } nulCases[] = {
        {{QStringLiteral("a") + nul, QStringLiteral("b")}, QStringLiteral(" Lines.Text=\"a&#0;&#13;&#10;b\"")},
        {{QStringLiteral("a") + nul, QString(28, QLatin1Char('b'))},
         QStringLiteral(" Lines.Text=\"a &#13;&#10;") + QString(28, QLatin1Char('b')) + QLatin1Char('"')},
    };
    for (const NulCase &c : nulCases) {
        v->Lines = c.Lines;
        EXPECT_TRUE(serializer.ObjToXML(v).contains(c.Attribute)) << c.Attribute.toStdString();
    }
}

TEST_F(SerializerTest, AttributeProblemsAreCollectedAndReadingGoesOn)
{
    // Each row is read into a new object, so an expected 0 means that the property was left as
    // created. Rows with a second attribute after the bad one show that reading goes on.
    struct Case {
        const char *Attributes;
        // True where Errors() must hold something. Unknown property names are not errors, but
        // values outside the range of the type are: Small="300" leaves 0 and is not cut down to
        // 44, and Shapes="16" needs a fifth bit that the set lacks.
        bool Error;
        const char *Check; // property whose value is checked, "name=value"
    } cases[] = {
        {"Left=\"abc\" Count=\"5\"", true, "Count=5"},
        {"Left=\"1,5\" Top=\"2.25\"", false, "Left=1.5"},
        {"l=\"3\" t=\"4\" w=\"5\" h=\"6\"", false, "Height=6"},
        {"Nosuch.Name=\"x\" Font.Nosuch=\"x\" Sub.Nosuch=\"1\" Count=\"2\"", false, "Count=2"},
        {"Shape=\"tsbox\"", false, "Shape=1"},
        {"Shape=\"3\"", false, "Shape=3"},
        {"Shape=\"7\" Count=\"1\"", true, "Shape=0"},
        {"Shape=\"-1\"", true, "Shape=0"},
        {"Shape=\"tsNothing\"", true, "Shape=0"}, // a name the type does not have
        {"Shapes=\"15\"", false, "Shapes=15"},
        {"Shapes=\"16\"", true, "Shapes=0"},
        {"Small=\"300\"", true, "Small=0"},
        {"Small=\"255\"", false, "Small=255"},
        {"Count=\"99999999999\"", true, "Count=0"},
        {"Restrictions=\"64\"", true, "Restrictions=0"},
        {"Flag=\"True\" Visible=\"false\"", false, "Visible=0"},
        {"Big=\"9007199254740993\"", false, "Big=9007199254740993"},
        {"Letter=\"20320\"", false, "Letter=20320"},
        {"Caption=\"&#1x;\" Count=\"3\"", true, "Count=3"},
        {"Sub.Caption=\"a&amp;b\" Sub.Size=\"3\"", false, "Sub.Size=3"},
        {"Text=\"1\"", false, "Count=0"}, // an ordinary property name on a view: ignored
        {"Count=\"7", false, "Count=7"},   // value without closing quote runs to the end
        {"Count \"7\"", false, "Count=0"},
    };
    // The Big row holds 2^53 + 1, which a double cannot represent, so it passes only if the digits
    // are read as an integer.
    for (const Case &c : cases) {
        TqvxReport report(nullptr);
        report.AfterConstruction();
        auto *v = serNew<TqvxTestView>(&report, QStringLiteral("V"));
        TqvxXMLSerializer serializer(nullptr);
        serializer.Owner = &report;
        serializer.XMLToObj(QString::fromUtf8(c.Attributes), v);
        EXPECT_EQ(!serializer.Errors().isEmpty(), c.Error) << c.Attributes << " " << serializer.Errors().join(';').toStdString();
        const QStringList check = QString::fromLatin1(c.Check).split(QLatin1Char('='));
        const QString name = check.at(0);
        TPersistent *target = v;
        QString propName = name;
        // Property lookup works on one object and does not follow dots. For "Sub.Size" the target
        // becomes the sub-object and the four characters of the prefix are cut off.
        if (name.startsWith(QLatin1String("Sub."))) {
            target = v->Sub();
            propName = name.mid(4);
        }
        const TPropInfo &prop = GetPropInfoOrRaise(*target, propName);
        // Enums, sets, booleans, characters and integers are compared as ordinals, so
        // Visible="false" is checked as 0 and a set as its bits. Floats need their own getter, and
        // the values in the table are exact in a double.
        if (prop.Kind() == tkFloat)
            EXPECT_EQ(double(GetFloatProp(*target, prop)), check.at(1).toDouble()) << c.Attributes;
        else
            EXPECT_EQ(GetOrdProp(*target, prop), check.at(1).toLongLong()) << c.Attributes;
    }
}

TEST_F(SerializerTest, FloatsFollowTheSystemDecimalSeparator)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *v = serNew<TqvxTestView>(&report, QStringLiteral("V"));
    v->SetLeft(2.5L);
    // The format settings are shared by the whole process, so the old separator is kept to be put
    // back.
    const QChar saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    const QString text = serializer.ObjToXML(v);
    // Restored before the first check, so a failing one cannot leave the comma to later tests. It
    // also means that "2,5" is read back below under the saved separator.
    FormatSettings().DecimalSeparator = saved;
    EXPECT_TRUE(text.contains(QStringLiteral(" Left=\"2,5\""))) << text.toStdString();
    TqvxTestView back(nullptr);
    back.AfterConstruction();
    serializer.XMLToObj(text, &back);
    // 2.5 is exact in binary, so the values can be compared without a tolerance.
    EXPECT_EQ(back.Left(), 2.5L);
}

TEST_F(SerializerTest, UnknownClassesReferencesAndLoadedOrder)
{
    const BuiltInTexts texts;  // the messages come from the resource table
    // Covers several cases in one document: a link to an object that comes later, a "nil" link, a
    // link to nothing, an unknown class with a child, a class that is not a component, and text
    // after the root element that is not read.
    const QByteArray xml = serHeader
        + "<TqvxReport Name=\"Ignored\">"
          "<TqvxTestBand Name=\"Band1\" Link=\"Memo2\">"
          "<TNoSuchClass Name=\"X\"><TqvxTestView Name=\"Lost\"/></TNoSuchClass>"
          "<TqvxTestMemo Name=\"Memo2\" Link=\"nil\" Text=\"a&#13;&#10;b\"/>"
          "<TqvxTestView Name=\"View3\" Link=\"nosuch\"/>"
          "</TqvxTestBand>"
          "<TPersistent Name=\"NotAComponent\"/>"
          "</TqvxReport>"
          "<DataStruct><![CDATA[not xml <]]></DataStruct>";
    TqvxReport report(nullptr);
    report.AfterConstruction();
    serLoad(&report, xml);
    // One line per refused element. The child of TNoSuchClass goes with its parent and adds none,
    // and neither does the link to "nosuch".
    EXPECT_EQ(report.Errors(), QStringList({QStringLiteral("不明的类别 TNoSuchClass"), QStringLiteral("不明的类别 TPersistent")}));
    // The Name on the root element is not applied to the report being loaded.
    EXPECT_EQ(report.Name(), QString());
    // Found although the document writes "Band1": names are compared without regard to case.
    auto *band = dynamic_cast<TqvxTestBand *>(report.FindObject(QStringLiteral("band1")));
    ASSERT_TRUE(band);
    EXPECT_EQ(band->Objects().size(), 2);
    EXPECT_EQ(report.FindObject(QStringLiteral("Lost")), nullptr);
    auto *memo = dynamic_cast<TqvxTestMemo *>(report.FindObject(QStringLiteral("Memo2")));
    ASSERT_TRUE(memo);
    // Memo2 did not exist when the band's attributes were read, so the link can be set only after
    // the later element has been made.
    EXPECT_EQ(band->Link, memo);
    EXPECT_EQ(memo->Link, nullptr);
    // The attribute holds no final line break. The one dropped on writing is put back, so "a", "b"
    // becomes a text with two complete lines.
    EXPECT_EQ(memo->Memo.GetText(), QStringLiteral("a\r\nb\r\n"));
    EXPECT_FALSE(memo->IsLoading());
    // Document order, with a parent before its children. The refused elements leave no entry.
    EXPECT_EQ(qvxTestLoadedOrder(), QStringList({QStringLiteral("Band1"), QStringLiteral("Memo2"), QStringLiteral("View3")}));
}

TEST_F(SerializerTest, InheritedElementsAndCustomData)
{
    // Writing: an object of a parent template is an "inherited" element unless streaming, and
    // the custom-data element comes last.
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *band = serNew<TqvxTestBand>(&report, QStringLiteral("Band1"));
    // Marks the band as coming from a parent template. The view added next is not marked, so it
    // keeps its class name as the element name in both modes.
    band->SetAncestor(true);
    serNew<TqvxTestView>(band, QStringLiteral("Own"));
    for (const bool streaming : {false, true}) {
        TqvxXMLItem root;
        TqvxXMLSerializer writer(nullptr);
        writer.HandleNestedProperties = true;
        writer.OnSaveCustomDataEvent = [](TqvxXMLItem *item) { item->SetProp(QStringLiteral("a"), QStringLiteral("1")); };
        writer.WriteRootComponent(&report, true, &root, streaming);
        // The band and the custom data. An assertion, because the items are then reached by index.
        ASSERT_EQ(root.Count(), 2);
        EXPECT_EQ(root.Items(0)->Name(), streaming ? QStringLiteral("TqvxTestBand") : QStringLiteral("inherited"));
        EXPECT_EQ(root.Items(0)->Items(1)->Name(), QStringLiteral("TqvxTestView")); // after "Notes"
        EXPECT_EQ(root.Items(1)->Name(), QStringLiteral("QvxCustomData"));
        EXPECT_EQ(root.Items(1)->Text(), QStringLiteral("a=\"1\""));
    }

    // Written as it is made, the document has the same bytes as its tree saved.
    const TqvxSaveCustomDataEvent fillCustomData = [](TqvxXMLItem *item) {
        item->SetProp(QStringLiteral("a"), QStringLiteral("1"));
        // Adding a child as well as an attribute makes both writing paths handle a nested element
        // inside the custom data.
        item->Add(QStringLiteral("x"))->SetValue(QStringLiteral("v"));
    };
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    TqvxXMLSerializer streamWriter(&streamed);
    streamWriter.HandleNestedProperties = true;
    streamWriter.OnSaveCustomDataEvent = fillCustomData;
    // Without an item to fill, the document goes straight to the buffer given to the constructor,
    // header included.
    streamWriter.WriteRootComponent(&report);
    EXPECT_EQ(streamed.data(), serSaveThroughTree(&report, fillCustomData));
    // Equal output alone would not show where the element stands. This fixes it as the last child
    // of the root, indented by two blanks per level.
    EXPECT_TRUE(streamed.data().contains("  <QvxCustomData a=\"1\">\r\n    <x>v</x>\r\n  </QvxCustomData>\r\n</TqvxReport>\r\n"));

    // Reading: an "inherited" element fills the existing object and reads its children under
    // it; one whose object is missing is skipped with its subtree, without an error line. The
    // custom-data element goes to the event and its children are not read as objects.
    const QByteArray xml = serHeader
        + "<TqvxReport>"
          "<inherited Name=\"band1\" Count=\"4\"><TqvxTestView Name=\"New1\" Count=\"5\"/></inherited>"
          "<INHERITED Name=\"Gone\" Count=\"1\"><TqvxTestView Name=\"Lost\"/></INHERITED>"
          "<qvxcustomdata a=\"1\"><TqvxTestView Name=\"NotAnObject\"/></qvxcustomdata>"
          "</TqvxReport>";
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    TqvxXMLSerializer reader(&buffer);
    reader.HandleNestedProperties = true;
    QString customData;
    reader.OnGetCustomDataEvent = [&](TqvxXMLItem *item) { customData = item->Prop(QStringLiteral("a")); };
    // Loads into the report that already holds Band1, which is what an "inherited" element needs.
    // The element names and the object name are spelled in other cases on purpose and still match.
    reader.ReadRootComponent(&report);
    EXPECT_TRUE(reader.Errors().isEmpty()) << reader.Errors().join(';').toStdString();
    // The pointer dates from before the load, so the new value shows that the existing object was
    // filled and not replaced.
    EXPECT_EQ(band->Count, 4);
    auto *added = dynamic_cast<TqvxTestView *>(report.FindObject(QStringLiteral("New1")));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Parent(), band);
    EXPECT_EQ(added->Count, 5);
    EXPECT_EQ(report.FindObject(QStringLiteral("Lost")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("NotAnObject")), nullptr);
    EXPECT_EQ(customData, QStringLiteral("1"));
}

TEST_F(SerializerTest, OldFormatTextsAreDecodedFromUtf8)
{
    // Files with the old declaration carry ANSI attribute text, except the object text, whose
    // bytes are UTF-8 all the same.
    const QString caption = QStringLiteral("报表");
    const QString text = QStringLiteral("你好");
    struct Case {
        // The document is put together from raw bytes because the first two cases mix encodings:
        // ANSI in Caption and UTF-8 in the text attribute. A single QString could not carry that.
        QByteArray Declaration;
        QByteArray CaptionBytes;
        QByteArray TextAttribute;
    } cases[] = {
        {"<?xml version=\"1.0\"?>", qvxXMLAnsiFromUnicode(caption), "Text=\"" + text.toUtf8() + "\""},
        {"<?xml version=\"1.0\"?>", qvxXMLAnsiFromUnicode(caption), "u=\"" + text.toUtf8() + "\""},
        {serHeader, caption.toUtf8(), "Text=\"" + text.toUtf8() + "\""},
        {serHeader, caption.toUtf8(), "u=\"" + text.toUtf8() + "\""},
    };
    for (const Case &c : cases) {
        TqvxReport report(nullptr);
        report.AfterConstruction();
        serLoad(&report, c.Declaration + "<TqvxReport><TqvxTestMemo Name=\"M\" Caption=\"" + c.CaptionBytes + "\" "
                             + c.TextAttribute + "/></TqvxReport>");
        auto *memo = dynamic_cast<TqvxTestMemo *>(report.FindObject(QStringLiteral("M")));
        ASSERT_TRUE(memo) << c.TextAttribute.constData();
        EXPECT_EQ(memo->Caption, caption) << c.TextAttribute.constData();
        // "Text" and "u" name the same object text. Decoding it by the declaration would garble
        // the first two cases, while Caption does have to follow the declaration.
        EXPECT_EQ(memo->Memo.GetText(), text + QLatin1String("\r\n")) << c.TextAttribute.constData();
    }
}

TEST_F(SerializerTest, PredefinedEntitiesOfOtherToolsAreDecoded)
{
    // A template written by another XML tool: the five predefined entities in attribute values
    // read as the characters they stand for, in plain properties, sub-objects, string lists and
    // the object text alike; written again, they come out as character references.
    const QString plain = QStringLiteral("say \"hi\" & 'bye' <now>");
    // The "&" is itself escaped, so decoding has to pass over the value once. A second pass could
    // take the decoded character for the start of another entity.
    const QByteArray escaped = "say &quot;hi&quot; &amp; &apos;bye&apos; &lt;now&gt;";
    TqvxReport report(nullptr);
    report.AfterConstruction();
    // The same value is given to four kinds of attribute, since a plain string, a sub-object, a
    // string list and the object text could each be decoded in a place of its own.
    serLoad(&report, serHeader + "<TqvxReport><TqvxTestMemo Name=\"M\" Caption=\"" + escaped + "\" Sub.Caption=\"" +
                         escaped + "\" Lines.Text=\"" + escaped + "\" Text=\"" + escaped + "\"/></TqvxReport>");
    auto *memo = dynamic_cast<TqvxTestMemo *>(report.FindObject(QStringLiteral("M")));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Caption, plain);
    EXPECT_EQ(memo->Sub()->Caption, plain);
    EXPECT_EQ(memo->Lines, QStringList{plain});
    EXPECT_EQ(memo->Memo.GetText(), plain + QLatin1String("\r\n"));

    const QByteArray saved = serSave(&report);
    // The apostrophe comes back unescaped. Values are enclosed in double quotes, where it may
    // stand as it is.
    EXPECT_TRUE(saved.contains("Caption=\"say &#34;hi&#34; &#38; 'bye' &#60;now&#62;\"")) << saved.constData();
    TqvxReport again(nullptr);
    again.AfterConstruction();
    // Loading the saved form shows that the numeric references read back to the same text as the
    // named entities did.
    serLoad(&again, saved);
    auto *copy = dynamic_cast<TqvxTestMemo *>(again.FindObject(QStringLiteral("M")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Caption, plain);
}

TEST_F(SerializerTest, PropDataIsReadWithoutStaleBytes)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *a = serNew<TqvxTestView>(&report, QStringLiteral("A"));
    auto *b = serNew<TqvxTestView>(&report, QStringLiteral("B"));
    // The long value comes before the short one in the document. If bytes of the first read stayed
    // in a buffer, the two bytes of B would come back with some of A's behind them.
    a->Blob = QByteArray(300, 'x');
    b->Blob = QByteArrayLiteral("yz");
    const QByteArray xml = serSave(&report);
    EXPECT_TRUE(xml.contains(" PropData=\""));
    TqvxReport copy(nullptr);
    copy.AfterConstruction();
    serLoad(&copy, xml);
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(copy.FindObject(QStringLiteral("A")))->Blob, a->Blob);
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(copy.FindObject(QStringLiteral("B")))->Blob, b->Blob);

    // Garbage in PropData is dropped without an error line or a hang.
    TqvxTestView v(nullptr);
    v.AfterConstruction();
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = &report;
    serializer.XMLToObj(QStringLiteral("PropData=\"FFFFFFFF0102\" Count=\"4\""), &v);
    // The attribute after the bad one is still applied, so what is dropped ends with PropData.
    EXPECT_EQ(v.Count, 4);
}

TEST_F(SerializerTest, AncestorDifferences)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    // Stands for the object of the same name in a parent template. Writing obj against it should
    // give the differences alone.
    auto *anc = serNew<TqvxTestView>(&report, QStringLiteral("V"));
    anc->Caption = QStringLiteral("abc");
    // Any non-null target would do. It makes the null Link of obj a difference that has to be
    // written, as an absent attribute would mean that the ancestor's link is kept.
    anc->Link = anc;
    anc->SetLeft(10);
    anc->Lines = {QStringLiteral("x")};
    TqvxReport other(nullptr);
    other.AfterConstruction();
    auto *obj = serNew<TqvxTestView>(&other, QStringLiteral("V"));
    // Differs from the ancestor's 10 by 1e-7, which is inside the tolerance of 1e-6 and so counts
    // as equal.
    obj->SetLeft(10.0000001L);
    obj->Lines = {QStringLiteral("x")};
    TqvxXMLSerializer serializer(nullptr);
    serializer.Owner = &other;
    // The serializer asks by object name, and the answer goes back through the reference
    // parameter. For other names it is left as it came.
    serializer.OnGetAncestor = [&](const QString &name, TPersistent *&ancestor) {
        if (name == QLatin1String("V"))
            ancestor = anc;
    };
    const QString text = serializer.ObjToXML(obj);
    // Cleared string: absent (the ancestor's returns); cleared reference: "nil"; equal list and
    // float within 1e-6: absent.
    EXPECT_EQ(text, QStringLiteral(" Link=\"nil\"")) << text.toStdString();
    obj->Link = anc;
    serializer.XMLToObj(QStringLiteral("Link=\"nil\""), obj);
    EXPECT_EQ(obj->Link, anc); // pending until resolved
    // Unlike XMLToObj, this call also gets the root in which names are looked up, and it resolves
    // the references before it returns.
    serializer.ReadPersistentStr(&other, obj, QStringLiteral("Link=\"nil\""));
    EXPECT_EQ(obj->Link, nullptr);
}

TEST_F(SerializerTest, HostileDocuments)
{
    const BuiltInTexts texts; // the messages come from the resource table
    // Opens 5000 nested elements and closes none. Loading must end in the XML exception and not in
    // an exhausted stack; the check does not tell whether the depth or the missing end tags caused
    // it.
    QByteArray deep = serHeader + "<TqvxReport>";
    for (int i = 0; i < 5000; ++i)
        deep += "<TqvxTestBand>";
    TqvxReport report(nullptr);
    report.AfterConstruction();
    EXPECT_THROW(serLoad(&report, deep), TqvxInvalidXMLException);
    EXPECT_THROW(serLoad(&report, QByteArray("garbage")), TqvxInvalidXMLException);
    // Duplicate names: the second object is made all the same, keeps no name, and loading goes on;
    // it does not take over the first object.
    serLoad(&report, serHeader + "<TqvxReport><TqvxTestView Name=\"A\"/><TqvxTestMemo/><TqvxTestView Name=\"a\" Count=\"1\"/></TqvxReport>");
    // The same report went through two failed loads before. Exactly three objects, and one error
    // line below, show that neither left anything behind.
    ASSERT_EQ(report.Objects().size(), 3);
    // "a" and "A" are the same name, so the Count of the third element could have landed on the
    // first object. It must stay 0 here and be 1 on the third.
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(report.Objects().at(0))->Count, 0);
    EXPECT_EQ(report.Objects().at(2)->Name(), QString());
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(report.Objects().at(2))->Count, 1);
    EXPECT_EQ(report.Errors(), QStringList({QStringLiteral("重复的名称")}));
}

TEST_F(SerializerTest, ComponentStrings)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    TqvxXMLSerializer serializer(nullptr);
    // The string is an element without its brackets: the class name, then attributes. The link
    // names the very object being read, so it can be resolved only once the name is set.
    TqvxComponent *c = serializer.ReadComponentStr(&report, QStringLiteral("TqvxTestView Name=\"X\" Count=\"3\" Link=\"X\""));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Parent(), &report);
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(c)->Link, c);
    // Blank text is not an error and gives no object.
    EXPECT_EQ(serializer.ReadComponentStr(&report, QStringLiteral("   ")), nullptr);
    // A single component string with an unknown class throws, whereas loading a document notes the
    // class in Errors() and goes on.
    EXPECT_THROW(serializer.ReadComponentStr(&report, QStringLiteral("TNoSuch A=\"1\"")), EClassNotFound);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TqvxXMLSerializer writer(&buffer);
    writer.Owner = &report;
    writer.WriteComponent(c);
    // A lone component is written without the XML header and without its Name, so reading it into
    // the same report below brings no duplicate name.
    EXPECT_EQ(buffer.data(), "<TqvxTestView Left=\"0\" Top=\"0\" Width=\"0\" Height=\"0\" Count=\"3\" Ratio=\"0\" Lines.Text=\"\" Sub.Ratio=\"0\" Link=\"X\"/>");
    // Writing left the position at the end of the buffer, where the reader would find nothing.
    buffer.seek(0);
    TqvxXMLSerializer reader(&buffer);
    TqvxComponent *d = reader.ReadComponent(&report);
    EXPECT_EQ(dynamic_cast<TqvxTestView *>(d)->Count, 3);
}

// A base split once and read with each object's own differences must give the object the joined
// text gives: later attributes win, references resolve, an unknown class still fails.
TEST_F(SerializerTest, ParsedBaseReadsAsJoinedText)
{
    struct Case
    {
        // The shared part, beginning with the class name. The rows include blanks around it and a
        // base without attributes.
        const char *Base;
        // The object's own attributes, read after those of the base. In the first row Count="3" is
        // followed by Count="7", and 7 has to win.
        const char *Own;
    };
    const Case cases[] = {
        {"TqvxTestView Count=\"3\" Ratio=\"1.5\"", "Count=\"7\""},
        {"TqvxTestView", "Left=\"2\" Lines.Text=\"a&#13;&#10;b\""},
        {"  TqvxTestView Sub.Ratio=\"2\" Link=\"nil\"  ", ""},
        {"TqvxTestView Name=\"Y\" Count=\"1\"", " Link=\"Y\" Count=\"4\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Base);
        TqvxReport joinedReport(nullptr);
        joinedReport.AfterConstruction();
        // Two reports, because the last row names its object "Y" and a second "Y" in the same
        // report would count as a duplicate.
        TqvxReport parsedReport(nullptr);
        parsedReport.AfterConstruction();
        TqvxXMLSerializer joinedReader(nullptr);
        TqvxComponent *joined = joinedReader.ReadComponentStr(
            &joinedReport, QString::fromUtf8(c.Base) + QLatin1Char(' ') + QString::fromUtf8(c.Own));
        // Splitting needs no serializer and creates no object. The result is const here, so
        // reading from it leaves it as it was.
        const TqvxParsedComponent base = TqvxXMLSerializer::ParseComponentStr(QString::fromUtf8(c.Base));
        TqvxXMLSerializer parsedReader(nullptr);
        TqvxComponent *parsed = parsedReader.ReadComponentParsed(&parsedReport, base, QString::fromUtf8(c.Own));
        ASSERT_TRUE(joined);
        ASSERT_TRUE(parsed);
        TqvxXMLSerializer writer(nullptr);
        writer.Owner = &joinedReport;
        const QString joinedText = writer.WriteComponentStr(joined);
        writer.Owner = &parsedReport;
        // Comparing the written form covers the published properties at once. The name is not in
        // it, but in the last row the link to "Y" is, and it resolves only if the name was set.
        EXPECT_EQ(writer.WriteComponentStr(parsed), joinedText);
        EXPECT_EQ(parsedReader.Errors(), joinedReader.Errors());
    }
    TqvxReport report(nullptr);
    report.AfterConstruction();
    TqvxXMLSerializer reader(nullptr);
    const TqvxParsedComponent unknown = TqvxXMLSerializer::ParseComponentStr(QStringLiteral("TNoSuch A=\"1\""));
    // Splitting accepts an unknown class name without complaint. The exception comes when an
    // object is to be made from it.
    EXPECT_THROW(reader.ReadComponentParsed(&report, unknown, QString()), EClassNotFound);
    EXPECT_EQ(reader.ReadComponentParsed(&report, TqvxXMLSerializer::ParseComponentStr(QStringLiteral(" ")), QString()),
              nullptr);
}

TEST_F(SerializerTest, CollectionsAsNestedElements)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *band = serNew<TqvxTestBand>(&report, QStringLiteral("Band1"));
    TqvxCollection own(TqvxTestItem::StaticClassInfo());
    auto *a = static_cast<TqvxTestItem *>(own.Add());
    a->Caption = QStringLiteral("a\"1");
    a->Count = 5;
    auto *b = static_cast<TqvxTestItem *>(own.Add());
    b->Caption = QStringLiteral("b");
    TqvxCollection ancestor(TqvxTestItem::StaticClassInfo());
    auto *ancA = static_cast<TqvxTestItem *>(ancestor.Add());
    // Gives the ancestor's item the same Caption as a but no Count, so a is matched and Count is
    // what differs. Item b has no counterpart.
    ancA->Caption = a->Caption;

    TqvxXMLItem parent;
    // With a null ancestor the items are written in full. The next call passes one and writes
    // differences where an item matches.
    WriteCollectionXml(&own, QStringLiteral("Variables"), &parent, nullptr, band);
    WriteCollectionXml(&own, QStringLiteral("Styles"), &parent, &ancestor, band);
    TqvxCollection none(TqvxTestItem::StaticClassInfo());
    // An empty collection still gets its element, with no children, which is why three are
    // expected.
    WriteCollectionXml(&none, QStringLiteral("Datasets"), &parent, nullptr, band);
    ASSERT_EQ(parent.Count(), 3);
    EXPECT_EQ(parent.Items(0)->Count(), 2);
    EXPECT_EQ(parent.Items(0)->Items(0)->Text(), QStringLiteral(" Caption=\"a&#34;1\" Count=\"5\""));
    // Matched by inherited name: the name first, then only what differs from the ancestor's item.
    EXPECT_EQ(parent.Items(1)->Items(0)->Text(),
              QStringLiteral(" InheritedName=\"%1\" Count=\"5\"").arg(a->InheritedName()));
    // An item without a match in the ancestor carries no InheritedName and is written in full.
    EXPECT_EQ(parent.Items(1)->Items(1)->Text(), QStringLiteral(" Caption=\"b\""));
    EXPECT_EQ(parent.Items(2)->Count(), 0);

    TqvxCollection read(TqvxTestItem::StaticClassInfo());
    // The band is not marked as an ancestor yet, so reading adds a new item for each element.
    // SetAncestor(true) further down has to stay after this call.
    ReadCollectionXml(&read, parent.Items(0), band, nullptr);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(static_cast<TqvxTestItem *>(read.Items(0))->Caption, a->Caption);
    EXPECT_EQ(static_cast<TqvxTestItem *>(read.Items(0))->Count, 5);

    // An object of a parent template fills its inherited items instead of adding new ones.
    TqvxCollection inherited(TqvxTestItem::StaticClassInfo());
    // Puts in the item that the object already has from its parent template before its own
    // differences are read.
    inherited.Add();
    band->SetAncestor(true);
    // Added by hand to test an InheritedName that matches nothing. The element is passed over: the
    // count below is 2, one filled and one new item, and not 3.
    TqvxXMLItem *unknown = parent.Items(1)->Add(QStringLiteral("item"));
    unknown->SetText(QStringLiteral(" InheritedName=\"Nobody\" Count=\"9\""));
    ReadCollectionXml(&inherited, parent.Items(1), band, &ancestor);
    ASSERT_EQ(inherited.Count(), 2);
    auto *first = static_cast<TqvxTestItem *>(inherited.Items(0));
    EXPECT_TRUE(first->IsInherited);
    EXPECT_EQ(first->Count, 5);
    EXPECT_EQ(static_cast<TqvxTestItem *>(inherited.Items(1))->Caption, QStringLiteral("b"));
}
