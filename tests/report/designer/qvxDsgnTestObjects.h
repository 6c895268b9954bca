#pragma once
// Objects for the designer tests: a fake designer that records what the editors ask of it, and
// report objects that publish a property of every kind the inspector knows.
#include "ComponentStream.h"
#include "Components.h"
#include "TypInfo_Builder.h"
#include "qvxClass.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

enum TDsgnShape { tsNone, tsBox, tsRound, tsStar };
QVX_ENUM_TYPE(TDsgnShape, tsNone, tsBox, tsRound, tsStar)
using TDsgnShapes = TSet<TDsgnShape>;
QVX_SET_TYPE(TDsgnShapes, TDsgnShape)

enum TDsgnAlign { daLeft, daRight, daCenter };
QVX_ENUM_TYPE(TDsgnAlign, daLeft, daRight, daCenter)

// Records the inspector's switches and refreshes.
class TDsgnFakeDesigner : public TqvxCustomDesigner
{
public:
    explicit TDsgnFakeDesigner(TqvxReport *AReport = nullptr) : TqvxCustomDesigner(AReport, false) {}
    QStringList Code() const override { return {}; }
    QString InsertExpression(const QString &Expr) override { return Expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override { Log << QStringLiteral("update"); }
    void DisableInspectorUpdate() override
    {
        Log << QStringLiteral("disable");
        InspectorEnabled = false;
    }
    void EnableInspectorUpdate() override
    {
        Log << QStringLiteral("enable");
        InspectorEnabled = true;
    }
    void Select(std::initializer_list<TqvxComponent *> Objects)
    {
        SelectedObjects().clear();
        for (TqvxComponent *c : Objects)
            SelectedObjects().emplace_back(c);
    }

    QStringList Log;
    bool InspectorEnabled = true;
};

class TDsgnTestSub : public TPersistent
{
public:
    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;
    QString Caption;
    int Size = 0;
};

// Publishes nothing.
class TDsgnTestEmpty : public TPersistent
{
public:
    QVX_CLASS_INFO;
};

// Another class of report object, the target class of TDsgnTestObject's typed reference.
class TDsgnTestOther : public TqvxReportComponent
{
public:
    explicit TDsgnTestOther(TComponent *AOwner) : TqvxReportComponent(AOwner) {}
    QVX_CLASS_INFO;
    void Draw(QPainter *, Extended, Extended, Extended, Extended) override {}
    int Count = 0;
    // The same name as TDsgnTestObject's string property, with another type.
    int Caption = 0;
    TDsgnShapes Shapes;
};

class TDsgnTestObject : public TqvxReportComponent
{
public:
    explicit TDsgnTestObject(TComponent *AOwner);
    QVX_CLASS_INFO;
    void Draw(QPainter *, Extended, Extended, Extended, Extended) override {}

    int Count = 0;
    int ReadOnlyCount = 7;
    QChar Letter;
    Extended Ratio = 0;
    QString Caption;
    TDsgnShape Shape = tsNone;
    TDsgnShapes Shapes;
    TColor Color = clNone;
    int Modal = 0;
    std::uint16_t Key = 0;
    std::int16_t Cur = 0;
    double When = 0;
    double Day = 0;
    double Clock = 0;
    int Charset = 1;
    TTracked<TqvxComponent> Link;
    TTracked<TDsgnTestOther> Other;
    QString OnThing;
    // Its setter refuses negative values.
    int Fragile = 0;
    TDsgnTestSub *Sub() const { return FSub.get(); }
    TDsgnTestEmpty *Empty() const { return FEmpty.get(); }
    TDsgnTestSub *NilSub() const { return nullptr; }

private:
    std::unique_ptr<TDsgnTestSub> FSub;
    std::unique_ptr<TDsgnTestEmpty> FEmpty;
};

class TDsgnTestChild : public TDsgnTestObject
{
public:
    using TDsgnTestObject::TDsgnTestObject;
    QVX_CLASS_INFO;
};

class TDsgnTestNote : public TCollectionItem
{
public:
    explicit TDsgnTestNote(TCollection *ACollection) : TCollectionItem(ACollection) {}
    QVX_CLASS_INFO;
    QString Text;
};

// A text-like view with the formatting items of the sample, and display formats kept as a
// defined (not published) collection.
class TDsgnTestMemo : public TqvxView
{
public:
    explicit TDsgnTestMemo(TComponent *AOwner)
        : TqvxView(AOwner), Formats(std::make_unique<TCollection>(TDsgnTestNote::StaticClassInfo()))
    {
    }
    QVX_CLASS_INFO;
    TDsgnAlign HAlign = daLeft;
    TDsgnAlign VAlign = daLeft;
    bool RTLReading = false;
    std::unique_ptr<TCollection> Formats;

protected:
    void DefineProperties(TFiler &Filer) override;
};

// Named like the character-printer text object, which keeps its own font.
class TDsgnTestDMPMemo : public TDsgnTestMemo
{
public:
    using TDsgnTestMemo::TDsgnTestMemo;
    QVX_CLASS_INFO;
};

// A report that owns the test objects.
std::unique_ptr<TqvxReport> DsgnTestReport();

template <class T>
T *DsgnMake(TqvxReport *Report, const QString &Name)
{
    T *c = NewComponent<T>(Report);
    c->SetName(Name);
    return c;
}
