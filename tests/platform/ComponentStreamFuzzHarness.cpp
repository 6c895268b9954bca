// The fuzzer's component classes: one of every value kind the reader dispatches on.
//
// tests/data/stream/fuzz_seed.bin is a stream of these classes with a value of every kind
// (extended, set, 64-bit, sub-object, collection with an order, string list, binary, a child with
// a reference): starting from it the fuzzer reaches the value readers at once, where the Free
// Pascal fixtures stop at their unknown class names.
#include "ComponentStreamFuzzHarness.h"

#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "Graphics.h"
#include "TypInfo_Builder.h"

#include <QBuffer>

#include <memory>

namespace {

enum TFuzzKind { fkOne, fkTwo, fkThree };

QVX_ENUM_TYPE(TFuzzKind, fkOne, fkTwo, fkThree)
using TFuzzKinds = TSet<TFuzzKind>;
QVX_SET_TYPE(TFuzzKinds, TFuzzKind)

class TFuzzItem : public TCollectionItem
{
public:
    explicit TFuzzItem(TCollection *c) : TCollectionItem(c) {}
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TFuzzItem, TCollectionItem>(QStringLiteral("TFuzzItem"))
                                         .Prop(QStringLiteral("Title"), &TFuzzItem::FTitle, &TFuzzItem::FTitle)
                                         .Prop(QStringLiteral("Node"), &TFuzzItem::Node, &TFuzzItem::SetNode)
                                         .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    // An item's reference waits for the fixups like a component's; reading the collection again
    // frees the item first.
    TComponent *Node() const { return FNode; }
    void SetNode(TComponent *v) { FNode = v; }
    QString FTitle;

private:
    TTracked<TComponent> FNode;
};

// Every kind the reader dispatches on, children owned and parented by the component.
class TFuzzNode : public TComponent
{
public:
    explicit TFuzzNode(TComponent *AOwner) : TComponent(AOwner) {}
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TFuzzNode, TComponent>(QStringLiteral("TFuzzNode"))
                                         .Prop(QStringLiteral("Left"), &TFuzzNode::FLeft, &TFuzzNode::FLeft)
                                         .Prop(QStringLiteral("Visible"), &TFuzzNode::FVisible, &TFuzzNode::FVisible).Default(true)
                                         .Prop(QStringLiteral("Caption"), &TFuzzNode::FCaption, &TFuzzNode::FCaption)
                                         .Prop(QStringLiteral("Kind"), &TFuzzNode::FKind, &TFuzzNode::FKind)
                                         .Prop(QStringLiteral("Kinds"), &TFuzzNode::FKinds, &TFuzzNode::FKinds)
                                         .Prop(QStringLiteral("Big"), &TFuzzNode::FBig, &TFuzzNode::FBig)
                                         .Prop(QStringLiteral("Ch"), &TFuzzNode::FCh, &TFuzzNode::FCh)
                                         .Prop(QStringLiteral("Font"), &TFuzzNode::Font, &TFuzzNode::SetFont)
                                         .Prop(QStringLiteral("Items"), &TFuzzNode::Items, &TFuzzNode::SetItems)
                                         .Prop(QStringLiteral("Ref"), &TFuzzNode::FRef, &TFuzzNode::FRef)
                                         .StringList(QStringLiteral("Lines"), &TFuzzNode::FLines, &TFuzzNode::FLines)
                                         .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *) override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            Proc(Components(i));
    }
    TComponent *GetChildOwner() override { return this; }
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == FRef)
            FRef = nullptr;
    }
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *v) { FFont->Assign(v); }
    TCollection *Items() const { return FItems.get(); }
    void SetItems(TCollection *v) { FItems->Assign(v); }

protected:
    void DefineProperties(TFiler &Filer) override
    {
        Filer.DefineBinaryProperty(QStringLiteral("Blob"), [this](QIODevice &s) { FBlob = s.readAll(); }, [this](QIODevice &s) { s.write(FBlob); }, !FBlob.isEmpty());
        Filer.DefineProperty(QStringLiteral("Marks"), [](TReader &r) { r.SkipValue(); }, nullptr, false);
    }

private:
    Extended FLeft = 0;
    bool FVisible = true;
    QString FCaption;
    TFuzzKind FKind = fkOne;
    TFuzzKinds FKinds;
    std::int64_t FBig = 0;
    QChar FCh;
    TFuzzNode *FRef = nullptr;
    QStringList FLines;
    QByteArray FBlob;
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>(this);
    std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TFuzzItem::StaticClassInfo());
};

} // namespace

void csFuzzRegisterClasses()
{
    RegisterComponentsClasses();
    RegisterGraphicsClasses();
    RegisterClasses({&TFuzzNode::StaticClassInfo(), &TFuzzItem::StaticClassInfo()});
}

void csFuzzUnRegisterClasses()
{
    UnRegisterClasses({&TFuzzNode::StaticClassInfo(), &TFuzzItem::StaticClassInfo()});
    UnRegisterGraphicsClasses();
    UnRegisterComponentsClasses();
}

void csFuzzComponentStream(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    try {
        std::unique_ptr<TComponent> root(ReadComponentFromBytes(bytes, nullptr));
        // What was read must write again.
        WriteComponentToBytes(root.get());
    } catch (const Exception &) {
    }
    // The same bytes as the extra-property data of one object, property after property.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TFuzzNode node(nullptr);
    TReader reader(buffer);
    reader.OnError = [](const QString &) { return true; };
    try {
        while (!reader.AtEnd())
            reader.ReadProperty(node);
    } catch (const Exception &) {
    }
}
