/*
 * Builds the property tables of the test hierarchy and implements the members that take part in
 * streaming. Each table names its parent class and pairs property names with getters and setters,
 * while DefineProperties adds stream data that has no property of its own, or whose properties are
 * marked as not stored. The fixture at the end registers the platform's classes before the test
 * classes and takes them back in reverse order, so the tables are known while a test runs.
 */
#include "ReflectionTestClasses.h"

#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "TypInfo_Builder.h"

namespace refltest {

const TClassInfo &TTestBase::StaticClassInfo()
{
    // Built on the first call and kept until the program ends, so the address handed to
    // RegisterClasses stays valid. A Default applies to the property named just before it; here
    // each one equals the initial value of its field in the header, so change the two together.
    static const TClassInfo Info(TClassBuilder<TTestBase, TComponent>(QStringLiteral("TTestBase"))
                                     .Prop(QStringLiteral("Left"), &TTestBase::Left, &TTestBase::SetLeft)
                                     .Prop(QStringLiteral("Visible"), &TTestBase::Visible, &TTestBase::SetVisible)
                                     .Default(true)
                                     .Prop(QStringLiteral("Caption"), &TTestBase::Caption, &TTestBase::SetCaption)
                                     .Prop(QStringLiteral("Align"), &TTestBase::Align, &TTestBase::SetAlign)
                                     .Default(taNone)
                                     .Prop(QStringLiteral("Options"), &TTestBase::Options, &TTestBase::SetOptions)
                                     .Default(TTestOptions{toOne})
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &TTestBase::Color, &TTestBase::SetColor)
                                     .Default(clWhite)
                                     .Take());
    return Info;
}

void TTestBase::GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *)
{
    // The root argument is ignored: every owned component is passed on, in the order of ownership.
    for (int i = 0; i < ComponentCount(); ++i)
        Proc(Components(i));
}

const TClassInfo &TTestItem::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TTestItem, TCollectionItem>(QStringLiteral("TTestItem"))
                                     .Prop(QStringLiteral("Title"), &TTestItem::Title, &TTestItem::SetTitle)
                                     .Prop(QStringLiteral("Width"), &TTestItem::Width, &TTestItem::SetWidth)
                                     .Default(0)
                                     .Take());
    return Info;
}

void TTestItem::Assign(const TPersistent *Source)
{
    // Null is tested first because InheritsFrom is called through the pointer. The class test is
    // what permits the static_cast below; a source of another class, or none, is left to the
    // inherited Assign.
    if (Source != nullptr && Source->InheritsFrom(TTestItem::StaticClassInfo())) {
        const auto *item = static_cast<const TTestItem *>(Source);
        FTitle = item->FTitle;
        FWidth = item->FWidth;
        return;
    }
    TCollectionItem::Assign(Source);
}

TTestMid::TTestMid(TComponent *AOwner)
    : TTestBase(AOwner)
    , FFont(std::make_unique<TFont>(this))
{
}

void TTestMid::AfterConstruction()
{
    // The inherited step runs first. The call after it goes through the counting override in
    // TTestMid, so LeftSetterCalls is already above zero once construction is complete.
    TTestBase::AfterConstruction();
    SetLeft(8); // reaches the most derived SetLeft: the reason for two-phase construction
}

const TClassInfo &TTestMid::StaticClassInfo()
{
    // Font is stored only while IsFontStored returns true, and BaseName has no setter. Republish
    // gives Visible the default false from this level down, although the field still starts as
    // true: a fresh TTestMid therefore differs from its default, where a fresh TTestBase matches
    // it.
    static const TClassInfo Info(TClassBuilder<TTestMid, TTestBase>(QStringLiteral("TTestMid"))
                                     .Prop(QStringLiteral("Font"), &TTestMid::Font, &TTestMid::SetFont)
                                     .Stored(&TTestMid::IsFontStored)
                                     .Prop(QStringLiteral("ParentFont"), &TTestMid::ParentFont, &TTestMid::SetParentFont)
                                     .Default(true)
                                     .Prop(QStringLiteral("Count"), &TTestMid::Count, &TTestMid::SetCount)
                                     .Prop(QStringLiteral("BaseName"), &TTestMid::BaseName, nullptr)
                                     .Republish(u"visible")
                                     .Default(false)
                                     .Prop(QStringLiteral("Small"), &TTestMid::Small, &TTestMid::SetSmall)
                                     .Default(0)
                                     .Prop(QStringLiteral("Tiny"), &TTestMid::Tiny, &TTestMid::SetTiny)
                                     .Default(0)
                                     .Take());
    return Info;
}

TTestLeaf::TTestLeaf(TComponent *AOwner)
    : TTestMid(AOwner)
    , FItems(std::make_unique<TOwnedCollection>(this, TTestItem::StaticClassInfo()))
{
}

const TClassInfo &TTestLeaf::StaticClassInfo()
{
    // Ch is held as an int, so its accessors alone do not mark it as a character; this type does,
    // with the range 0 to 255 in an unsigned byte.
    static const TTypeInfo charType = TTypeInfo::Ordinal(QStringLiteral("AnsiChar"), tkChar, TOrdType::UByte, 0, 255);
    // Price, When, Ratio and Wide are all marked as not stored, because DefineProperties writes
    // the four as one list.
    static const TClassInfo Info(TClassBuilder<TTestLeaf, TTestMid>(QStringLiteral("TTestLeaf"))
                                     .StringList(QStringLiteral("Lines"), &TTestLeaf::Lines, &TTestLeaf::SetLines)
                                     .Prop(QStringLiteral("Ref"), &TTestLeaf::Ref, &TTestLeaf::SetRef)
                                     .Prop(QStringLiteral("Big"), &TTestLeaf::Big, &TTestLeaf::SetBig)
                                     .Prop(QStringLiteral("Price"), TypeInfoCurrency(), &TTestLeaf::Price, &TTestLeaf::SetPrice)
                                     .Stored(false) // streamed through "Money", as the oracle does
                                     .Prop(QStringLiteral("When"), TypeInfoDateTime(), &TTestLeaf::When, &TTestLeaf::SetWhen)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Ratio"), &TTestLeaf::Ratio, &TTestLeaf::SetRatio)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Scale"), &TTestLeaf::Scale, &TTestLeaf::SetScale)
                                     .Prop(QStringLiteral("Ch"), charType, &TTestLeaf::Ch, &TTestLeaf::SetCh)
                                     .Default(0)
                                     .Prop(QStringLiteral("WCh"), &TTestLeaf::WCh, &TTestLeaf::SetWCh)
                                     .Default(0)
                                     .Prop(QStringLiteral("Wide"), TypeInfoWideString(), &TTestLeaf::Wide, &TTestLeaf::SetWide)
                                     .Stored(false)
                                     .Prop(QStringLiteral("Items"), &TTestLeaf::Items, &TTestLeaf::SetItems)
                                     .Prop(QStringLiteral("Flags"), &TTestLeaf::Flags, &TTestLeaf::SetFlags)
                                     .Default(0)
                                     .Event(QStringLiteral("OnClick"), TypeInfoTNotifyEvent(), &TTestLeaf::OnClick, &TTestLeaf::SetOnClick)
                                     .Take());
    return Info;
}

void TTestLeaf::SetRef(TTestBase *v)
{
    // FreeNotification asks the target to announce its end to this object, which Notification uses
    // to clear FRef. A former target may still announce itself later; it no longer equals FRef by
    // then, so nothing changes.
    FRef = v;
    if (v != nullptr)
        v->FreeNotification(this);
}

void TTestLeaf::Notification(TComponent *AComponent, TOperation Operation)
{
    TTestMid::Notification(AComponent, Operation);
    // FRef is not owned, so it would dangle if it were kept after its target is removed.
    if (Operation == opRemove && AComponent == FRef)
        FRef = nullptr;
}

void TTestLeaf::DefineProperties(TFiler &Filer)
{
    // The inherited properties come first. The last argument of each definition below tells
    // whether there is something to write, so an object with empty or zero values adds none of the
    // three.
    TTestMid::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        QStringLiteral("Blob"), [this](QIODevice &s) { Blob = s.readAll(); }, [this](QIODevice &s) { s.write(Blob); }, !Blob.isEmpty());
    Filer.DefineProperty(
        QStringLiteral("Marks"),
        [this](TReader &r) {
            // Emptied first, so that reading into an object that already has marks replaces them
            // instead of appending.
            Marks.clear();
            r.ReadListBegin();
            // The list carries no count; its end marker stops the loop. Marks of 3 and 5 are
            // written as list begin, 3, 5, list end.
            while (!r.EndOfList())
                Marks.append(r.ReadInteger());
            r.ReadListEnd();
        },
        [this](TWriter &w) {
            w.WriteListBegin();
            for (int m : Marks)
                w.WriteInteger(m);
            w.WriteListEnd();
        },
        !Marks.isEmpty());
    Filer.DefineProperty(
        QStringLiteral("Money"),
        [this](TReader &r) {
            // The values have no names inside the list, so this order must match the writer's:
            // currency, date, single, wide string.
            r.ReadListBegin();
            FPrice = r.ReadCurrency();
            FWhen = r.ReadDate();
            FRatio = r.ReadSingle();
            FWide = r.ReadWideString();
            r.ReadListEnd();
        },
        [this](TWriter &w) {
            // Once one of the four differs from zero or empty, all are written. A Ratio of 0.5
            // alone gives 0, 0, 0.5 and an empty string.
            w.WriteListBegin();
            w.WriteCurrency(FPrice);
            w.WriteDate(double(FWhen));
            w.WriteSingle(FRatio);
            w.WriteWideString(FWide);
            w.WriteListEnd();
        },
        FPrice != 0 || FWhen != 0 || FRatio != 0 || !FWide.isEmpty());
}

void RegisterTestClasses()
{
    RegisterClasses({&TTestBase::StaticClassInfo(), &TTestMid::StaticClassInfo(), &TTestLeaf::StaticClassInfo(), &TTestItem::StaticClassInfo()});
}

void UnRegisterTestClasses()
{
    // Must name the same classes as RegisterTestClasses, or a class would stay registered after
    // the test.
    UnRegisterClasses({&TTestBase::StaticClassInfo(), &TTestMid::StaticClassInfo(), &TTestLeaf::StaticClassInfo(), &TTestItem::StaticClassInfo()});
}

void ReflRegistered::SetUp()
{
    RegisterComponentsClasses();
    RegisterGraphicsClasses();
    RegisterTestClasses();
}

void ReflRegistered::TearDown()
{
    // The reverse of SetUp: the test classes go before the platform classes they descend from.
    UnRegisterTestClasses();
    UnRegisterGraphicsClasses();
    UnRegisterComponentsClasses();
}

} // namespace refltest
