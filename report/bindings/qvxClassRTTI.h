#pragma once
// Binding of the report classes: the page measures, the report's enumerations and sets, the
// classes of the report object model with the members their published properties do not
// cover, the engine and the outline, and the report-level functions. The fifth module.
#include "od_ibindingModule.h"

#include "TrackedObject.h"

#include <memory>
#include <unordered_map>

class TList;
class TqvxComponent;

namespace qvxClassRTTI {

class TFunctions : public TodBindingModule
{
public:
    explicit TFunctions(TodScript *AScript);
    ~TFunctions() override;

protected:
    Variant Perform(int Id, const TodCall &Call) override;

private:
    // The list handed out for Objects or AllObjects of a component: one per component and
    // property, filled afresh on every read, so what a script changes in it never reaches the
    // component tree.
    TList &ListFor(int Id, TqvxComponent &Component);

    struct TodHandedList
    {
        TTracked<TqvxComponent> Component;
        std::unique_ptr<TList> List;
    };
    std::unordered_map<const void *, TodHandedList> FLists[2];
};

} // namespace qvxClassRTTI

