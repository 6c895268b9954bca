/*
 * Declares components that keep their state in plain fields behind getters and setters, which the
 * property tables in the source file refer to by member pointer. Each level inherits the
 * properties of the one above and adds its own, and TTestLeaf also holds a collection of
 * TTestItem. Sub-objects are owned and assigned by content, while the reference to another
 * component is not owned. Public counters and lists let a test look at what streaming and
 * construction did.
 */
#pragma once
// A three-level class hierarchy with every property kind, shared by the reflection, component
// and component-stream tests. The Free Pascal oracle (tests/tools/streamoracle.pas) declares
// the same classes with the same published properties, so streams compare byte for byte.
#include "Components.h"
#include "Graphics.h"
#include "TypInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace refltest {

enum TTestAlign { taNone, taLeft, taRight, taClient };
// Repeats the enumeration's members in their order of declaration; a member added above has to be
// added here too.
QVX_ENUM_TYPE(TTestAlign, taNone, taLeft, taRight, taClient)
enum TTestOption { toOne, toTwo, toThree, toFour, toFive, toSix, toSeven, toEight, toNine };
// Nine members have the ordinals 0 to 8, so one bit for each no longer fits in a single byte.
QVX_ENUM_TYPE(TTestOption, toOne, toTwo, toThree, toFour, toFive, toSix, toSeven, toEight, toNine)
using TTestOptions = TSet<TTestOption>;
QVX_SET_TYPE(TTestOptions, TTestOption)


// Level 1: geometry, flags, an enumeration and a set.
class TTestBase : public TComponent
{
public:
    explicit TTestBase(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    // StaticClassInfo, which goes with this macro, is defined in the source file for each class
    // that uses it.
    QVX_CLASS_INFO;

    Extended Left() const { return FLeft; }
    // Virtual, and a call through a member pointer still dispatches: the table's
    // &TTestBase::SetLeft reaches the override in TTestMid when the object is one.
    virtual void SetLeft(Extended v) { FLeft = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &v) { FCaption = v; }
    TTestAlign Align() const { return FAlign; }
    void SetAlign(TTestAlign v) { FAlign = v; }
    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions v) { FOptions = v; }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }

    // Children in the component stream: the components this one owns.
    void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root) override;
    // Children read from a stream become owned by this object, which is where GetChildren looks
    // for them when writing.
    TComponent *GetChildOwner() override { return this; }

    // Counts the calls of Loaded, so that a test can tell a missing call from a repeated one.
    int LoadedCount = 0;
    void Loaded() override
    {
        TComponent::Loaded();
        ++LoadedCount;
    }

private:
    Extended FLeft = 0;
    bool FVisible = true;
    QString FCaption;
    TTestAlign FAlign = taNone;
    TTestOptions FOptions{toOne};
    TColor FColor = clWhite;
};

// The item class that TTestLeaf gives to its collection. Assign copies the title and the width,
// and hands any source that is not a TTestItem to the base class.
class TTestItem : public TCollectionItem
{
public:
    explicit TTestItem(TCollection *ACollection)
        : TCollectionItem(ACollection)
    {
    }
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &v) { FTitle = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }

private:
    QString FTitle;
    int FWidth = 0;
};

// Level 2: a font sub-object stored only when ParentFont is off, a read-only property,
// a re-published Visible with another default, and a virtual setter run at construction.
class TTestMid : public TTestBase
{
public:
    explicit TTestMid(TComponent *AOwner);
    QVX_CLASS_INFO;
    void AfterConstruction() override;

    TFont *Font() const { return FFont.get(); }
    // Copies into the font made by the constructor; the pointer returned by Font stays the same,
    // and the argument remains the caller's.
    void SetFont(TFont *v) { FFont->Assign(v); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v) { FParentFont = v; }
    bool IsFontStored() const { return !FParentFont; }
    int Count() const { return FCount; }
    void SetCount(int v) { FCount = v; }
    // A fixed text with no field behind it, which is why the property has no setter.
    QString BaseName() const { return QStringLiteral("Mid"); }
    std::int16_t Small() const { return FSmall; }
    // The narrow parameter types bound these two properties: Small holds -32768 to 32767, Tiny 0
    // to 255.
    void SetSmall(std::int16_t v) { FSmall = v; }
    std::uint8_t Tiny() const { return FTiny; }
    void SetTiny(std::uint8_t v) { FTiny = v; }

    // Includes the call made by AfterConstruction, so a test that counts later calls should
    // compare with the value it saw before.
    int LeftSetterCalls = 0;
    void SetLeft(Extended v) override
    {
        ++LeftSetterCalls;
        TTestBase::SetLeft(v);
    }

private:
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    int FCount = 0;
    std::int16_t FSmall = 0;
    std::uint8_t FTiny = 0;
};

// Level 3: everything else.
class TTestLeaf : public TTestMid
{
public:
    explicit TTestLeaf(TComponent *AOwner);
    QVX_CLASS_INFO;
    void Notification(TComponent *AComponent, TOperation Operation) override;

    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &v) { FLines = v; }
    TTestBase *Ref() const { return FRef; }
    void SetRef(TTestBase *v);
    std::int64_t Big() const { return FBig; }
    void SetBig(std::int64_t v) { FBig = v; }
    // Price and When are both plain Extended here; the property table is what marks them as
    // currency and date-time.
    Extended Price() const { return FPrice; }
    void SetPrice(Extended v) { FPrice = v; }
    Extended When() const { return FWhen; }
    void SetWhen(Extended v) { FWhen = v; }
    float Ratio() const { return FRatio; }
    void SetRatio(float v) { FRatio = v; }
    double Scale() const { return FScale; }
    void SetScale(double v) { FScale = v; }
    int Ch() const { return FCh; }
    void SetCh(int v) { FCh = v; }
    QChar WCh() const { return FWCh; }
    void SetWCh(QChar v) { FWCh = v; }
    const QString &Wide() const { return FWide; }
    void SetWide(const QString &v) { FWide = v; }
    TOwnedCollection *Items() const { return FItems.get(); }
    // Copies the items of the argument into the owned collection, which itself is never replaced.
    void SetItems(TOwnedCollection *v) { FItems->Assign(v); }
    unsigned Flags() const { return FFlags; }
    void SetFlags(unsigned v) { FFlags = v; }
    // Returned by value, so the caller gets a copy of the handler, empty if none was set.
    std::function<void(TPersistent *)> OnClick() const { return FOnClick; }
    void SetOnClick(std::function<void(TPersistent *)> v) { FOnClick = std::move(v); }
    // Extra properties: "Blob" (binary) and "Marks" (a list of integers).
    QByteArray Blob;
    QList<int> Marks;

protected:
    void DefineProperties(TFiler &Filer) override;

private:
    QStringList FLines;
    // Not owned. SetRef asks for a notice of the target's removal, and Notification then sets this
    // to null.
    TTestBase *FRef = nullptr;
    std::int64_t FBig = 0;
    Extended FPrice = 0;
    Extended FWhen = 0;
    float FRatio = 0;
    double FScale = 0;
    int FCh = 0;
    QChar FWCh;
    QString FWide;
    std::unique_ptr<TOwnedCollection> FItems;
    unsigned FFlags = 0;
    std::function<void(TPersistent *)> FOnClick;
};

void RegisterTestClasses();
// Undoes RegisterTestClasses. A test that does not use the fixture below has to pair the two calls
// itself.
void UnRegisterTestClasses();

// Registers the platform classes and the test classes for one test.
struct ReflRegistered : ::testing::Test
{
    void SetUp() override;
    void TearDown() override;
};

} // namespace refltest
