#pragma once
// The scripts of the graphics, forms and dialogs tests. The classes these modules name as
// ancestors (TPersistent, TComponent) and Free come from the basic-classes module; where that
// module is not in the list, a stand-in registers just those members with the same rule for
// Free: a script frees only what it made.
#include "BindingTestUtil.h"

#include "Components.h"
#include "od_ibindingModule.h"

#include <QTest>

namespace ctltest {

class TBasicsStandIn : public TodBindingModule
{
public:
    explicit TBasicsStandIn(TodScript *AScript)
        : TodBindingModule(AScript)
    {
        TodClassVariable *C = Class(TPersistent::StaticClassInfo(), QString());
        Method(C, QStringLiteral("procedure Free"), 0);
        Method(C, QStringLiteral("function ClassName: String"), 1);
        C = Class(TComponent::StaticClassInfo(), QStringLiteral("TPersistent"));
        Ctor(C, QStringLiteral("constructor Create(AOwner: TComponent)"), 2);
    }

protected:
    Variant Perform(int Id, const TodCall &Call) override
    {
        switch (Id) {
        case 0:
            if (!Made().Release(&Self<TPersistent>(Call)))
                throw EodBindingError(QStringLiteral("Free: the %1 belongs to the host and cannot be freed by a script")
                                          .arg(Self<TPersistent>(Call).ClassName()));
            return Variant::Null();
        case 1: return Variant(Self<TPersistent>(Call).ClassName());
        case 2: {
            const TClassInfo *Named = Call.Caller->ConstructedClass();
            if (Named == nullptr || !Named->CanCreate())
                throw EodBindingError(QStringLiteral("Cannot create an instance of an abstract class"));
            TComponent *Owner = ObjArg<TComponent>(Call, 0, true);
            std::unique_ptr<TPersistent> Made = Named->CreateOwned(Owner);
            if (Owner != nullptr)
                return Variant::FromObject(Made.release());
            return Adopt(std::move(Made));
        }
        default: return Variant::Null();
        }
    }
};

// A bound script with the stand-in in the module list.
class ControlScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (ScriptRttiModules() != nullptr && BasicsMissing())
            RegisterRTTIModule(&CreateRTTIModule<TBasicsStandIn>);
        Host = std::make_unique<bindtest::BoundScript>();
    }
    void TearDown() override
    {
        Host.reset();
        UnregisterRTTIModule(&CreateRTTIModule<TBasicsStandIn>);
    }
    static bool BasicsMissing()
    {
        TodScript Probe;
        Probe.AddRTTI();
        return Probe.FindClass(QStringLiteral("TComponent")) == nullptr;
    }

    // Runs the same program in each language; the first mismatch fails with its language.
    void ExpectInEachLanguage(const std::vector<std::pair<const char *, QString>> &Programs, const QStringList &Expected,
                              const std::function<void()> &Before = {})
    {
        for (const auto &[Language, Text] : Programs) {
            SCOPED_TRACE(Language);
            if (Before)
                Before();
            EXPECT_EQ(Host->Run(Text, QLatin1String(Language)), Expected);
        }
    }

    std::unique_ptr<bindtest::BoundScript> Host;
};

} // namespace ctltest
