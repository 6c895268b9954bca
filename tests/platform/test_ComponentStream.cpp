/*
 * Writes component trees to bytes and reads them back, checking the bytes as well as the values. A
 * sample tree supplies the good stream, and a stored fixture of the same tree is compared with it,
 * cut short and mutated. Broken streams come from byte edits, forged headers or StreamText, and
 * reading them has to end in an exception, in a message to OnError or in a usable object.
 * FuzzClassesRegistered adds the fuzzer's classes around a test, because a stream names its
 * classes as text and the reader must be able to look them up.
 */
#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "ComponentStreamFuzzHarness.h"
#include "ReflectionTestClasses.h"

#include "RenderHelper.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <random>

#include <gtest/gtest.h>

namespace refltest {

namespace {

// A root with two children that use every value kind between them.
std::unique_ptr<TTestLeaf> streamSampleTree()
{
    // The caller owns just the root. Both children are created with it as their owner and are
    // freed with it, so the raw pointers below must not be deleted.
    auto root = std::make_unique<TTestLeaf>(nullptr);
    root->SetName(QStringLiteral("Root"));
    root->SetCaption(QStringLiteral("Report"));
    root->SetLeft(1.5L);
    auto *child = NewComponent<TTestLeaf>(root.get());
    child->SetName(QStringLiteral("Child1"));
    // A third has no exact binary form, so it fills the whole mantissa, and a detour through
    // double would change it.
    child->SetLeft(1.0L / 3.0L);
    child->SetVisible(true);
    child->SetAlign(taClient);
    child->SetOptions({toTwo, toNine});
    child->SetColor(clNone);
    child->SetParentFont(false);
    child->Font()->SetName(QStringLiteral("Arial"));
    child->Font()->SetStyle({fsBold, fsUnderline});
    // The three integers need different widths: -100000 does not fit 16 bits, -300 does not fit 8
    // bits, and 200 fits 8 bits only without a sign.
    child->SetCount(-100000);
    child->SetSmall(-300);
    child->SetTiny(200);
    child->SetLines({QStringLiteral("one"), QString(), QStringLiteral("three")});
    // Bit 40 is lost if the value passes through a 32-bit integer on the way.
    child->SetBig(INT64_C(1) << 40);
    child->SetPrice(12.3456L);
    child->SetWhen(45000.5L);
    child->SetRatio(0.25f);
    child->SetScale(-2.5);
    child->SetCh('Z');
    child->SetWCh(QChar(0x4E2D));
    child->SetWide(QStringLiteral("宽字符 wide"));
    // Read as a signed 32-bit number this would come back as -1.
    child->SetFlags(0xFFFFFFFFu);
    for (int i = 0; i < 2; ++i) {
        auto *item = static_cast<TTestItem *>(child->Items()->Add());
        item->SetTitle(QStringLiteral("col%1").arg(i));
        item->SetWidth(i * 300);
    }
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end.
    child->Blob = QByteArray("\x00\x01\x02\xFF", 4);
    // The marks step through the integer sizes: 1 fits one byte, 200 is beyond a signed byte, and
    // 70000 is beyond 16 bits.
    child->Marks = {1, 200, 70000};
    auto *second = NewComponent<TTestBase>(root.get());
    second->SetName(QStringLiteral("Second"));
    // A single length byte counts to 255, so 300 characters can't use the short form.
    second->SetCaption(QString(300, QLatin1Char('x'))); // long string form
    // Second is created after Child1, so with children streamed in owner order its name is read
    // before the component exists, and the reference has to wait.
    child->SetRef(second);
    return root;
}

QByteArray streamFixture(const char *name)
{
    QFile file(qvxtest::TestDataPath(QStringLiteral("stream/") + QLatin1String(name)));
    // A file that can't be opened gives an empty array. Callers assert that the result isn't
    // empty, because a loop over the prefixes of nothing would pass without testing anything.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One to four byte edits: overwrite, flip a bit, remove a run, insert.
QByteArray streamMutation(QByteArray bytes, std::mt19937 &random)
{
    // The remainder is 0 to 3, so there are one to four edits. The generator's raw output is used
    // and not a library distribution, whose results may differ between standard libraries, so a
    // seed repeats the same edits everywhere.
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        // The position is drawn from the current size, which earlier edits may have changed. The
        // loop stops on an empty array, where this remainder would divide by zero.
        const qsizetype at = qsizetype(random() % std::uint32_t(bytes.size()));
        switch (random() % 4) {
        case 0: bytes[at] = char(random()); break;
        case 1: bytes[at] = char(bytes[at] ^ (1 << (random() % 8))); break;
        // A run that reaches past the end is cut there: removing 8 bytes at position 98 of 100
        // leaves 98.
        case 2: bytes.remove(at, 1 + qsizetype(random() % 8)); break;
        default: bytes.insert(at, char(random())); break;
        }
    }
    return bytes;
}

} // namespace

// The fixtures were written by Free Pascal's TWriter (tests/tools/streamoracle.pas) from the same
// classes: our writer must make the same bytes, and our reader must read them.
TEST_F(ReflRegistered, FreePascalFixturesMatchByteForByte)
{
    struct Case
    {
        const char *file;
        std::function<std::unique_ptr<TComponent>()> build;
    };
    const Case cases[] = {
        {"defaults.bin",
         [] {
             // Just the name is set, so the other properties still have the values of a new object
             // and the fixture shows how the writer treats those.
             std::unique_ptr<TComponent> root(RunAfterConstruction(new TTestLeaf(nullptr)));
             root->SetName(QStringLiteral("Defaults"));
             return root;
         }},
        {"tree.bin", [] { return std::unique_ptr<TComponent>(streamSampleTree()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray fixture = streamFixture(c.file);
        ASSERT_FALSE(fixture.isEmpty());
        const auto built = c.build();
        EXPECT_EQ(WriteComponentToBytes(built.get()).toHex(' ').toStdString(), fixture.toHex(' ').toStdString());
        // The second comparison goes from fixture to object to bytes. It is held against the
        // fixture and not against the built tree, so a value the reader drops or alters shows up
        // if it is part of the stream.
        std::unique_ptr<TComponent> read(ReadComponentFromBytes(fixture, nullptr));
        EXPECT_EQ(WriteComponentToBytes(read.get()).toHex(' ').toStdString(), fixture.toHex(' ').toStdString());
    }
}

TEST_F(ReflRegistered, WholeComponentStreamRoundTripsByteForByte)
{
    const auto root = streamSampleTree();
    const QByteArray bytes = WriteComponentToBytes(root.get());
    ASSERT_TRUE(bytes.startsWith("TPF0"));

    std::unique_ptr<TComponent> copy(ReadComponentFromBytes(bytes, nullptr));
    ASSERT_NE(copy, nullptr);
    // The class is asserted before the casts to TTestLeaf below, which are static and check
    // nothing themselves.
    ASSERT_EQ(copy->ClassName(), QStringLiteral("TTestLeaf"));
    EXPECT_EQ(copy->Name(), QStringLiteral("Root"));
    ASSERT_EQ(copy->ComponentCount(), 2);
    auto *child = static_cast<TTestLeaf *>(copy->FindComponent(u"Child1"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Align(), taClient);
    EXPECT_EQ(child->Options(), (TTestOptions{toTwo, toNine}));
    EXPECT_EQ(child->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(child->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(child->Lines(), (QStringList{"one", "", "three"}));
    EXPECT_EQ(child->Big(), INT64_C(1) << 40);
    // The exact comparison works because the value is stored as an integer of ten-thousandths:
    // 12.3456 becomes 123456, with nothing rounded off.
    EXPECT_EQ(child->Price(), 12.3456L);
    EXPECT_EQ(child->Left(), 1.0L / 3.0L); // all 80 bits survive
    EXPECT_EQ(child->WCh(), QChar(0x4E2D));
    EXPECT_EQ(child->Wide(), QStringLiteral("宽字符 wide"));
    EXPECT_EQ(child->Flags(), 0xFFFFFFFFu);
    ASSERT_EQ(child->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TTestItem *>(child->Items()->Items(1))->Width(), 300);
    EXPECT_EQ(child->Blob, QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(child->Marks, (QList<int>{1, 200, 70000}));
    // The reference must lead to the copy's own Second. A pointer to the component of the source
    // tree would fail here.
    EXPECT_EQ(child->Ref(), copy->FindComponent(u"Second"));
    // Loaded has to run once for the root and once for the child, and the loading flag must be
    // gone afterwards.
    EXPECT_EQ(static_cast<TTestLeaf *>(copy.get())->LoadedCount, 1);
    EXPECT_EQ(child->LoadedCount, 1);
    EXPECT_FALSE(child->IsState(csLoading));

    // Writing the copy again covers the properties that have no check of their own above.
    EXPECT_EQ(WriteComponentToBytes(copy.get()), bytes);
}

} // namespace refltest

namespace refltest {

// The platform's own tags for float kinds and wide strings, where Free Pascal writes others.
TEST_F(ReflRegistered, PublishedFloatKindsUseThePlatformTags)
{
    struct Case
    {
        const char *prop;
        std::function<void(TTestLeaf &)> set;
        QByteArray expected; // property name, then the value
    };
    // Each value starts with a length byte and the property name, then a tag and little-endian
    // data. Price 1.5 is stored times 10000 as 15000, which is 0x3A98 and so appears as 983a
    // followed by six zero bytes. Wide counts characters and not bytes: its length is 2, though
    // four bytes of text follow.
    const Case cases[] = {
        {"Ratio", [](TTestLeaf &l) { l.SetRatio(0.25f); }, QByteArray::fromHex("05526174696f0f0000803e")},
        {"Price", [](TTestLeaf &l) { l.SetPrice(1.5L); }, QByteArray::fromHex("05507269636510983a000000000000")},
        {"When", [](TTestLeaf &l) { l.SetWhen(2.0L); }, QByteArray::fromHex("045768656e110000000000000040")},
        {"Wide", [](TTestLeaf &l) { l.SetWide(QStringLiteral("ab")); }, QByteArray::fromHex("0457696465120200000061006200")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prop);
        TTestLeaf leaf(nullptr);
        c.set(leaf);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(buffer);
        // A lone property is written, with no signature or class name before it, so the bytes can
        // be compared from the start. They are compared while the writer still exists, so it may
        // not hold any output back.
        writer.WriteProperty(leaf, GetPropInfoOrRaise(leaf, QString::fromLatin1(c.prop)));
        EXPECT_EQ(bytes.toHex().toStdString(), c.expected.toHex().toStdString());

        TTestLeaf back(nullptr);
        // Closing and opening again puts the buffer back to position 0, where the property name
        // starts.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        TReader reader(buffer);
        reader.ReadProperty(back);
        // Comparing as text lets one line serve the float kinds and the wide string alike.
        EXPECT_EQ(GetPropValue(back, QString::fromLatin1(c.prop)).AsString(), GetPropValue(leaf, QString::fromLatin1(c.prop)).AsString());
    }
}

TEST_F(ReflRegistered, TruncatedOrForgedStreamsRaiseReadErrors)
{
    const QByteArray fixture = streamFixture("tree.bin");
    ASSERT_FALSE(fixture.isEmpty());
    // The loop takes every proper prefix, from no bytes to all but the last one. None may pass as
    // a complete stream, and running out of data must raise EReadError wherever it happens.
    for (qsizetype n = 0; n < fixture.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromBytes(fixture.left(n), nullptr)), EReadError);
    }

    // Ends just where the first property name is expected: signature, length 9 and the class name,
    // length 1 and the name R. A case can add one broken property without building the rest.
    const QByteArray header = QByteArray("TPF0") + char(9) + "TTestLeaf" + char(1) + "R";
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The long string claims 0x7FFFFFFF bytes and brings three, the wide string has a length of
    // -1, and the binary value claims 0x10000000 bytes and brings one. The 100000 nested lists
    // would exhaust the stack if the reader followed them without a limit. The set goes on for
    // 2000 one-letter names with no empty name to end it. The last three rows are well formed up
    // to their closing zero bytes, so it is their content that must be refused.
    const Case cases[] = {
        {"bad signature", QByteArray("TPF1") + header.mid(4)},
        {"unknown tag", header + char(4) + "Left" + char(0x40)},
        {"huge long string", header + char(7) + "Caption" + QByteArray::fromHex("0cffffff7f") + "abc"},
        {"negative wide string", header + char(7) + "Caption" + QByteArray::fromHex("12ffffffff")},
        {"huge binary", header + char(4) + "Blob" + QByteArray::fromHex("0a00000010") + "x"},
        {"deep lists", header + char(5) + "Marks" + QByteArray(100000, char(vaList))},
        {"endless set", header + char(7) + "Options" + char(vaSet) + QByteArray(2000, 'a').replace("a", QByteArray(1, char(1)) + "z")},
        {"not a component class", QByteArray("TPF0") + char(5) + "TFont" + char(1) + "F" + char(0) + char(0)},
        {"wrong value for enumeration", header + char(5) + "Align" + char(vaInt8) + char(1) + char(0) + char(0)},
        {"unknown property", header + char(5) + "Nosuch" + char(vaInt8) + char(1) + char(0) + char(0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromBytes(c.bytes, nullptr)), EReadError);
    }
}

TEST_F(ReflRegistered, ErrorHandlerSkipsBadPropertiesAndReadingGoesOn)
{
    TTestLeaf leaf(nullptr);
    QByteArray bytes;
    {
        // The block ends the writer and its buffer before the same bytes are opened for reading.
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        TWriter w(out);
        w.WritePropName(QStringLiteral("Nosuch"));
        w.WriteInteger(5);
        w.WritePropName(QStringLiteral("Align"));
        w.WriteIdent(QStringLiteral("taNowhere"));
        w.WritePropName(QStringLiteral("Caption"));
        w.WriteString(QStringLiteral("after"));
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader reader(in);
    QStringList errors;
    // Returning true asks the reader to carry on. It must then have passed over the whole bad
    // value, or the next property name would be read from the middle of it.
    reader.OnError = [&](const QString &message) {
        errors.append(message);
        return true;
    };
    // The stream is a bare run of properties without a list end, so the end of the data is what
    // stops the loop.
    while (!reader.AtEnd())
        reader.ReadProperty(leaf);
    EXPECT_EQ(errors, (QStringList{"Property Nosuch does not exist", "Invalid property value: taNowhere"}));
    EXPECT_EQ(leaf.Caption(), QStringLiteral("after"));
}

TEST_F(ReflRegistered, PropertyNamesLongerThanTheValueTagsAreRead)
{
    // A name's length byte stands where the end of a list would: 23 and more are no value tags.
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        TWriter w(out);
        w.WriteSignature();
        w.WriteStr(QStringLiteral("TTestLeaf"));
        w.WriteStr(QStringLiteral("Root"));
        // This name has 31 letters, so its length byte is 31 and must be taken as the start of a
        // name.
        w.WritePropName(QStringLiteral("APropertyNameOfThirtyOneLetters"));
        w.WriteInteger(1);
        w.WritePropName(QStringLiteral("Caption"));
        w.WriteString(QStringLiteral("read"));
        // The first end closes the root's properties and the second its list of children, which is
        // empty.
        w.WriteListEnd();
        w.WriteListEnd();
    }
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    TReader reader(in);
    QStringList errors;
    reader.OnError = [&](const QString &message) {
        errors.append(message);
        return true;
    };
    TTestLeaf leaf(nullptr);
    // Fills the object passed in and creates no new root, so the leaf can live on the stack.
    reader.ReadRootComponent(&leaf);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Property APropertyNameOfThirtyOneLetters does not exist")});
    EXPECT_EQ(leaf.Caption(), QStringLiteral("read"));
}

// Bounded random mutation of a real stream: every outcome is an object or a platform exception,
// never a crash (the sanitizers watch the memory accesses).
TEST_F(ReflRegistered, RandomMutationsNeverCrashTheReader)
{
    const QByteArray fixture = streamFixture("tree.bin");
    ASSERT_FALSE(fixture.isEmpty());
    // The fixed seed makes a failing iteration fail again in the next run.
    std::mt19937 random(20240611);
    int parsed = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const QByteArray bytes = streamMutation(fixture, random);
        try {
            std::unique_ptr<TComponent> root(ReadComponentFromBytes(bytes, nullptr));
            ++parsed;
        } catch (const Exception &) {
        }
    }
    // At least one mutated stream must still be readable. Otherwise the loop would have tested
    // nothing but the error paths.
    EXPECT_GT(parsed, 0);
}

} // namespace refltest

namespace refltest {

// The fuzzer's classes (a node with every value kind, an item with a reference) and the test
// classes, for one test.
struct FuzzClassesRegistered : ReflRegistered
{
    void SetUp() override
    {
        // The base classes are registered first and, in TearDown, removed last.
        ReflRegistered::SetUp();
        csFuzzRegisterClasses();
    }
    void TearDown() override
    {
        csFuzzUnRegisterClasses();
        ReflRegistered::TearDown();
    }
};

namespace {

// Writes component streams of the fuzzer's classes by hand, so a test can break one anywhere.
class StreamText
{
public:
    StreamText()
    {
        // The buffer must be open before the signature is written through it, and every stream
        // built here starts with that signature.
        FBuffer.open(QIODevice::WriteOnly);
        FWriter.WriteSignature();
    }
    // Leaves the stream inside the property list of the new component. It takes two calls of End
    // to finish it: one for the properties and one for the children, which are begun between the
    // two.
    StreamText &Begin(const char *name)
    {
        FWriter.WriteStr(QStringLiteral("TFuzzNode"));
        FWriter.WriteStr(QString::fromLatin1(name));
        return *this;
    }
    StreamText &Ref(const char *prop, const char *target)
    {
        // The target is written as a name and need not exist yet, or at all, so a test can point
        // forwards, backwards or at a component that is about to fail.
        FWriter.WritePropName(QString::fromLatin1(prop));
        FWriter.WriteIdent(QString::fromLatin1(target));
        return *this;
    }
    // A collection of one item that refers to Target.
    StreamText &Items(const char *target)
    {
        FWriter.WritePropName(QStringLiteral("Items"));
        FWriter.WriteValue(vaCollection);
        // Opens the single item. Of the two ends below, the first closes the item's properties and
        // the second the collection.
        FWriter.WriteListBegin();
        Ref("Node", target);
        FWriter.WriteListEnd();
        FWriter.WriteListEnd();
        return *this;
    }
    StreamText &End()
    {
        FWriter.WriteListEnd();
        return *this;
    }
    StreamText &Raw(const QByteArray &bytes)
    {
        // Goes to the buffer directly and lands behind what the writer has written, as both share
        // one position and the writer holds nothing back.
        FBuffer.write(bytes);
        return *this;
    }
    // The reference is valid as long as the builder lives. The tests use a temporary builder, so
    // they copy the bytes within the same expression.
    const QByteArray &Bytes() const { return FBytes; }

private:
    // The order of these members matters: the buffer is built on the bytes and the writer on the
    // buffer, and they are destroyed in reverse.
    QByteArray FBytes;
    QBuffer FBuffer{&FBytes};
    TWriter FWriter{FBuffer};
};

} // namespace

// A child that fails after its own children were read is freed with them, while the reader still
// lists them as loaded and their references as waiting: the saved fuzzer finding and streams
// built to fail at the same place, read into a new root and into an existing one.
TEST_F(FuzzClassesRegistered, AChildFailingAfterItsChildrenLeavesNothingFreedBehind)
{
    const QByteArray finding = streamFixture("failed-child-with-children.bin");
    ASSERT_FALSE(finding.isEmpty());
    EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromBytes(finding, nullptr)), EReadError);
    csFuzzComponentStream(reinterpret_cast<const std::uint8_t *>(finding.constData()), std::size_t(finding.size()));

    // Stands where C expects another child or the end of its list. G is complete by then, so C
    // fails with a finished child of its own.
    const QByteArray badTag(1, char(0x40));
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // In the first row Root and C have closed their properties and G has closed both of its lists,
    // so G's reference to Root is already waiting when C fails. In the second the waiting object
    // is not a component but an item, and it points at C, which is itself freed. In the third H
    // waits for its parent G, so target and waiter go together. In the last row A was read
    // completely before C fails.
    const Case cases[] = {
        {"grandchild waits for a reference",
         StreamText().Begin("Root").End().Begin("C").End().Begin("G").Ref("Ref", "Root").End().End().Raw(badTag).Bytes()},
        {"grandchild's item waits for a reference",
         StreamText().Begin("Root").End().Begin("C").End().Begin("G").Items("C").End().End().Raw(badTag).Bytes()},
        {"two levels of children, the middle one fails",
         StreamText().Begin("Root").End().Begin("C").End().Begin("G").End().Begin("H").Ref("Ref", "G").End().End().End().Raw(badTag).Bytes()},
        {"second child fails after the first was read",
         StreamText().Begin("Root").End().Begin("A").Ref("Ref", "Root").End().End().Begin("C").End().Begin("G").End().End().Raw(badTag).Bytes()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentFromBytes(c.bytes, nullptr)), EReadError);

        // CreateOwned returns an owning pointer of another type, so ownership is released and
        // taken up again as a TComponent.
        std::unique_ptr<TComponent> root(static_cast<TComponent *>(FindClass(u"TFuzzNode").CreateOwned().release()));
        // The root belongs to the caller here and has to survive the failure, without C and with
        // no loading flag left on it or its remaining children.
        EXPECT_THROW(ReadComponentFromBytes(c.bytes, root.get()), EReadError);
        EXPECT_EQ(root->FindComponent(u"C"), nullptr);
        EXPECT_FALSE(root->IsState(csLoading));
        for (int i = 0; i < root->ComponentCount(); ++i)
            EXPECT_FALSE(root->Components(i)->IsState(csLoading)) << root->Components(i)->Name().toStdString();
    }
}

// A collection read a second time frees the items of the first, one of which waits for a
// reference: only the living item's reference is resolved.
TEST_F(FuzzClassesRegistered, ReferencesOfItemsFreedByALaterValueAreDropped)
{
    // Root gets the property Items twice: the item of the first value refers to Root, that of the
    // second to C. C follows later, so both references are still waiting when the second value
    // replaces the first.
    const QByteArray bytes = StreamText().Begin("Root").Items("Root").Items("C").End().Begin("C").End().End().End().Bytes();
    std::unique_ptr<TComponent> root(ReadComponentFromBytes(bytes, nullptr));
    auto *items = static_cast<TCollection *>(GetObjectProp(*root, u"Items"));
    // One item and not two: the second value replaces the list and does not add to it.
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ(GetObjectProp(*items->Items(0), u"Node"), root->FindComponent(u"C"));
    EXPECT_NE(root->FindComponent(u"C"), nullptr);
}

// The fuzzer's own harness over bounded mutations of every seed it starts from (the fixtures of
// both class sets, the seed of every value kind, saved findings), so that each build walks the
// paths the fuzzer found faults on.
TEST_F(FuzzClassesRegistered, MutatedFuzzSeedsNeverCrashTheReader)
{
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("stream")));
    // Sorting by name fixes the order in which the files draw from the shared generator. A new
    // file changes the mutations of those that sort after it.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 4);
    std::mt19937 random(20261212);
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray seed = streamFixture(name.toLatin1().constData());
        ASSERT_FALSE(seed.isEmpty());
        for (int iteration = 0; iteration < 800; ++iteration) {
            const QByteArray bytes = streamMutation(seed, random);
            // There is no expectation here: the harness just has to return, and an exception that
            // escapes it fails the test.
            csFuzzComponentStream(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
        }
    }
}

} // namespace refltest
