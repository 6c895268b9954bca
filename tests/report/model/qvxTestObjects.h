#pragma once
// Template objects for the model tests: one class with a published property of every kind the
// serializer knows, a text object, a container that writes its own child elements, and a sub-object.
#include "ComponentStream.h"
#include "Graphics.h"
#include "TypInfo_Builder.h"
#include "qvxClass.h"
#include "qvxClass_report.h"
#include "qvxCollections.h"
#include "qvxUnicodeUtils.h"
#include "qvxXML.h"

#include <QStringList>

enum TqvxTestShape { tsNone, tsBox, tsRound, tsStar };
const TTypeInfo &TypeInfoTqvxTestShape();
const TTypeInfo &TypeInfoTqvxTestShapes();
using TqvxTestShapes = TSet<TqvxTestShape>;

class TqvxTestSub : public TPersistent
{
public:
    TqvxTestSub() = default;
    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    void Assign(const TPersistent *Source) override;

    QString Caption;
    int Size = 0;
    Extended Ratio = 0;
};

// A view with every property kind; its Align makes AlignChildren place it.
class TqvxTestView : public TqvxReportComponent
{
public:
    explicit TqvxTestView(TComponent *AOwner) : TqvxReportComponent(AOwner) {}
    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    void Draw(QPainter *, Extended, Extended, Extended, Extended) override {}

    TqvxAlign Align = baNone;
    bool Flag = false;
    int Count = 0;
    std::uint8_t Small = 0;
    TqvxTestShape Shape = tsNone;
    TqvxTestShapes Shapes;
    QChar Letter;
    std::int64_t Big = 0;
    double Ratio = 0;
    QString Caption;
    QString WideCaption;
    QStringList Lines;
    TqvxTestSub *Sub() const { return FSub.get(); }
    void SetSub(TqvxTestSub *Value) { FSub->Assign(Value); }
    TTracked<TqvxComponent> Link;
    TColor Color = clNone;
    Variant Value;
    QByteArray Blob;
    int LoadedCalls = 0;

    void Loaded() override;

protected:
    void DefineProperties(TFiler &Filer) override;

private:
    std::unique_ptr<TqvxTestSub> FSub = std::make_unique<TqvxTestSub>();
};

class TqvxTestMemo : public TqvxTestView
{
public:
    explicit TqvxTestMemo(TComponent *AOwner) : TqvxTestView(AOwner) {}
    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    bool HasTemplateText() const override { return true; }
    QString TemplateText() const override { return Memo.GetText(); }
    void SetTemplateText(const QString &Value) override { Memo.SetText(Value); }
    TqvxWideStrings Memo;
    bool AutoWidth = false;
};

// A container that writes a nested "Notes" element of its own.
class TqvxTestBand : public TqvxTestView
{
public:
    explicit TqvxTestBand(TComponent *AOwner) : TqvxTestView(AOwner)
    {
        SetqvComponentStyle(qvComponentStyle() + TqvxComponentStyle{csHandlesNestedProperties, csContainer});
    }
    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    void WriteNestedProperties(TqvxXMLItem *Item) override;
    bool ReadNestedProperty(TqvxXMLItem *Item) override;
    QStringList Notes;
};

// An entry of a collection written as nested "item" elements.
class TqvxTestItem : public TqvxCollectionItem
{
public:
    explicit TqvxTestItem(TCollection *ACollection) : TqvxCollectionItem(ACollection) {}
    static const TClassInfo &StaticClassInfo();
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
    QString Caption;
    int Count = 0;
};

// Names of the objects whose Loaded ran, in order.
QStringList &qvxTestLoadedOrder();

// Registers the test classes once per test program.
void qvxTestRegisterClasses();
