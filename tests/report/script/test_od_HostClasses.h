#pragma once
// Host classes of the script-binding tests: a control with published properties of every kind
// and events of every adapter, a button descending from it, a form class of the program's own
// over the control layer's TForm, a list reached only through registered members, and the
// binding module that registers them the way the binding units do.
#include "ControlEvents.h"
#include "Forms.h"
#include "TypInfo_Builder.h"
#include "od_ievents.h"
#include "od_iinterpreter.h"
#include "test_od_ScriptHost.h"

namespace odtest {

enum TOdAlign { odalNone, odalTop, odalClient };
QVX_ENUM_TYPE(TOdAlign, odalNone, odalTop, odalClient)
enum TOdAnchor { odakLeft, odakTop, odakRight };
QVX_ENUM_TYPE(TOdAnchor, odakLeft, odakTop, odakRight)
using TOdAnchors = TSet<TOdAnchor>;
QVX_SET_TYPE(TOdAnchors, TOdAnchor)

class TOdTestControl : public TComponent
{
public:
    explicit TOdTestControl(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(
            TClassBuilder<TOdTestControl, TComponent>(QStringLiteral("TOdTestControl"))
                .Prop(QStringLiteral("Caption"), &TOdTestControl::FCaption, &TOdTestControl::FCaption)
                .Prop(QStringLiteral("Enabled"), &TOdTestControl::FEnabled, &TOdTestControl::FEnabled)
                .Prop(QStringLiteral("Width"), &TOdTestControl::FWidth, &TOdTestControl::FWidth)
                .Prop(QStringLiteral("Align"), &TOdTestControl::FAlign, &TOdTestControl::FAlign)
                .Prop(QStringLiteral("Anchors"), &TOdTestControl::FAnchors, &TOdTestControl::FAnchors)
                .Prop(QStringLiteral("Ratio"), &TOdTestControl::FRatio, &TOdTestControl::FRatio)
                .Prop(QStringLiteral("Ch"), &TOdTestControl::FCh, &TOdTestControl::FCh)
                .Prop(QStringLiteral("Big"), &TOdTestControl::FBig, &TOdTestControl::FBig)
                .Prop(QStringLiteral("Data"), &TOdTestControl::FData, &TOdTestControl::FData)
                .Prop(QStringLiteral("Buddy"), &TOdTestControl::FBuddy, &TOdTestControl::FBuddy)
                .Prop(QStringLiteral("When"), TypeInfoDateTime(), &TOdTestControl::FWhen, &TOdTestControl::FWhen)
                .Prop(QStringLiteral("Hint"), &TOdTestControl::FHint, nullptr)
                .Event(QStringLiteral("OnClick"), TypeInfoTNotifyEvent(), &TOdTestControl::FOnClick, &TOdTestControl::FOnClick)
                .Event(QStringLiteral("OnMouseDown"), TypeInfoTMouseEvent(), &TOdTestControl::FOnMouseDown, &TOdTestControl::FOnMouseDown)
                .Event(QStringLiteral("OnMouseMove"), TypeInfoTMouseMoveEvent(), &TOdTestControl::FOnMouseMove, &TOdTestControl::FOnMouseMove)
                .Event(QStringLiteral("OnKeyDown"), TypeInfoTKeyEvent(), &TOdTestControl::FOnKeyDown, &TOdTestControl::FOnKeyDown)
                .Event(QStringLiteral("OnKeyPress"), TypeInfoTKeyPressEvent(), &TOdTestControl::FOnKeyPress, &TOdTestControl::FOnKeyPress)
                .Event(QStringLiteral("OnCanResize"), TypeInfoTCanResizeEvent(), &TOdTestControl::FOnCanResize, &TOdTestControl::FOnCanResize)
                .Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    // The host fires its events through a copy: a handler may rebind the event it serves.
    void Click()
    {
        if (TNotifyEvent Handler = FOnClick)
            Handler(this);
    }

    QString FCaption;
    bool FEnabled = false;
    int FWidth = 0;
    TOdAlign FAlign = odalNone;
    TOdAnchors FAnchors;
    double FRatio = 0;
    QChar FCh;
    std::int64_t FBig = 0;
    Variant FData;
    TOdTestControl *FBuddy = nullptr;
    double FWhen = 0;
    QString FHint = QStringLiteral("read only");
    TNotifyEvent FOnClick;
    TMouseEvent FOnMouseDown;
    TMouseMoveEvent FOnMouseMove;
    TKeyEvent FOnKeyDown;
    TKeyPressEvent FOnKeyPress;
    TCanResizeEvent FOnCanResize;
};

class TOdTestButton : public TOdTestControl
{
public:
    using TOdTestControl::TOdTestControl;
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TOdTestButton, TOdTestControl>(QStringLiteral("TOdTestButton")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
};

// A form class of the program's own: AddForm registers it with the ancestor "TForm".
class TOdTestForm : public TForm
{
public:
    using TForm::TForm;
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TOdTestForm, TForm>(QStringLiteral("TOdTestForm")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }
};

// A list that publishes nothing: scripts reach it only through registered members.
class TOdTestList : public TPersistent
{
public:
    static const TClassInfo &StaticClassInfo()
    {
        static const TClassInfo Info(TClassBuilder<TOdTestList, TPersistent>(QStringLiteral("TOdTestList")).Take());
        return Info;
    }
    const TClassInfo &ClassInfo() const override { return StaticClassInfo(); }

    QStringList Items;
};

// One call that reached the module's handlers.
struct TOdCall
{
    const TTrackedObject *Instance;
    QString ClassName; // of the class the member was registered on; empty for global functions
    QString Name;
};

// The test binding module: registers the classes above and serves their members in the way of
// the binding units (class first, then the upper-cased name).
class TOdTestFunctions : public TodRTTIModule
{
public:
    explicit TOdTestFunctions(TodScript *AScript);

    Variant HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                             TodMethodHelper *Caller) override;
    Variant HandlePropertyGet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName) override;
    void HandlePropertySet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName, const Variant &Value) override;

    // Every call, for the tests to look at; objects made by constructors, freed with the module.
    static std::vector<TOdCall> &Calls();
    std::vector<std::unique_ptr<TPersistent>> FMade;

private:
    Variant CallOld(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, Variant &Params);
};

// A script whose bindings include the test module.
class BindingFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterRTTIModule(&CreateRTTIModule<TOdTestFunctions>);
        Host = std::make_unique<BoundScript>();
        TOdTestFunctions::Calls().clear();
    }
    void TearDown() override
    {
        Host.reset();
        UnregisterRTTIModule(&CreateRTTIModule<TOdTestFunctions>);
    }

    std::unique_ptr<BoundScript> Host;
};

} // namespace odtest
