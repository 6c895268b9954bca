#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "ReflectionTestClasses.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace refltest {

namespace {

// A root with two children that use every value kind between them.
std::unique_ptr<TTestLeaf> streamSampleTree()
{
    auto root = std::make_unique<TTestLeaf>(nullptr);
    root->SetName(QStringLiteral("Root"));
    root->SetCaption(QStringLiteral("Report"));
    root->SetLeft(1.5L);
    auto *child = NewComponent<TTestLeaf>(root.get());
    child->SetName(QStringLiteral("Child1"));
    child->SetLeft(0.1L);
    child->SetVisible(true);
    child->SetAlign(taClient);
    child->SetOptions({toTwo, toNine});
    child->SetColor(clNone);
    child->SetParentFont(false);
    child->Font()->SetName(QStringLiteral("Arial"));
    child->Font()->SetStyle({fsBold, fsUnderline});
    child->SetCount(-100000);
    child->SetSmall(-300);
    child->SetTiny(200);
    child->SetLines({QStringLiteral("one"), QString(), QStringLiteral("three")});
    child->SetBig(INT64_C(1) << 40);
    child->SetPrice(12.3456L);
    child->SetWhen(45000.5L);
    child->SetRatio(0.25f);
    child->SetScale(-2.5);
    child->SetCh('Z');
    child->SetWCh(QChar(0x4E2D));
    child->SetWide(QStringLiteral("宽字符 wide"));
    child->SetFlags(0xFFFFFFFFu);
    for (int i = 0; i < 2; ++i) {
        auto *item = static_cast<TTestItem *>(child->Items()->Add());
        item->SetTitle(QStringLiteral("col%1").arg(i));
        item->SetWidth(i * 300);
    }
    child->Blob = QByteArray("\x00\x01\x02\xFF", 4);
    child->Marks = {1, 200, 70000};
    auto *second = NewComponent<TTestBase>(root.get());
    second->SetName(QStringLiteral("Second"));
    second->SetCaption(QString(300, QLatin1Char('x'))); // long string form
    child->SetRef(second);
    return root;
}

} // namespace

TEST_F(ReflRegistered, WholeComponentStreamRoundTripsByteForByte)
{
    const auto root = streamSampleTree();
    const QByteArray bytes = WriteComponentToBytes(root.get());
    ASSERT_TRUE(bytes.startsWith("TPF0"));

    std::unique_ptr<TComponent> copy(ReadComponentFromBytes(bytes, nullptr));
    ASSERT_NE(copy, nullptr);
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
    EXPECT_EQ(child->Price(), 12.3456L);
    EXPECT_EQ(child->Left(), 0.1L); // all 80 bits survive
    EXPECT_EQ(child->WCh(), QChar(0x4E2D));
    EXPECT_EQ(child->Wide(), QStringLiteral("宽字符 wide"));
    EXPECT_EQ(child->Flags(), 0xFFFFFFFFu);
    ASSERT_EQ(child->Items()->Count(), 2);
    EXPECT_EQ(static_cast<TTestItem *>(child->Items()->Items(1))->Width(), 300);
    EXPECT_EQ(child->Blob, QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(child->Marks, (QList<int>{1, 200, 70000}));
    EXPECT_EQ(child->Ref(), copy->FindComponent(u"Second"));
    EXPECT_EQ(static_cast<TTestLeaf *>(copy.get())->LoadedCount, 1);
    EXPECT_EQ(child->LoadedCount, 1);
    EXPECT_FALSE(child->IsState(csLoading));

    EXPECT_EQ(WriteComponentToBytes(copy.get()), bytes);
}

} // namespace refltest
