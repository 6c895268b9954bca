#include "od_ibindingsStartup.h"

#include "PlatformStartup.h"
#include "od_iclassesrtti.h"
#include "od_idbrtti.h"
#include "od_idialogsrtti.h"
#include "od_iformsrtti.h"
#include "od_igraphicsrtti.h"
#include "od_iinirtti.h"
#include "od_isysrtti.h"
#include "qvxClassRTTI.h"
#include "qvxCustomDBRTTI.h"
#include "qvxStartup.h"

#include <algorithm>
#include <vector>

namespace {

constinit TLibraryStartup Lifetime;

// The module list is process-wide by design; so is the place of each entry.
std::vector<std::pair<TodRTTIModuleClass, int>> &Positions()
{
    static std::vector<std::pair<TodRTTIModuleClass, int>> List;
    return List;
}

// The units of this library, in the order of their places. The units of the other libraries
// (graphics, forms, dialogs, add-ins) register themselves at their own places.
struct TodBindingUnit
{
    TodModulePosition Position;
    TodRTTIModuleClass Module;
};

const TodBindingUnit Units[] = {
    {mpClasses, &CreateRTTIModule<od_iclassesrtti::TFunctions>},
    {mpReport, &CreateRTTIModule<qvxClassRTTI::TFunctions>},
    {mpIni, &CreateRTTIModule<od_iinirtti::TFunctions>},
    {mpData, &CreateRTTIModule<od_idbrtti::TFunctions>},
    {mpReportData, &CreateRTTIModule<qvxCustomDBRTTI::TFunctions>},
};

} // namespace

int BindingModulePosition(TodRTTIModuleClass Module)
{
    if (Module == &CreateRTTIModule<TodSysFunctions>)
        return mpSystem;
    for (const auto &[Class, Position] : Positions())
        if (Class == Module)
            return Position;
    return 0;
}

void RegisterBindingModule(TodModulePosition Position, TodRTTIModuleClass Module)
{
    std::vector<TodRTTIModuleClass> *List = ScriptRttiModules();
    if (List == nullptr)
        return;
    Positions().emplace_back(Module, Position);
    const auto Later = std::find_if(List->begin(), List->end(), [Position](TodRTTIModuleClass Entry) {
        return BindingModulePosition(Entry) > Position;
    });
    List->insert(Later, Module);
}

void UnregisterBindingModule(TodRTTIModuleClass Module)
{
    auto &Known = Positions();
    const auto It = std::find_if(Known.begin(), Known.end(), [Module](const auto &Entry) { return Entry.first == Module; });
    if (It != Known.end())
        Known.erase(It);
    UnregisterRTTIModule(Module);
}

void odBindingsStartup()
{
    Lifetime.Start([] {
        qvxModelStartup();
        for (const TodBindingUnit &Unit : Units)
            RegisterBindingModule(Unit.Position, Unit.Module);
        // These units also register the platform classes they bind; each takes its own place.
        od_igraphicsrttiStartup();
        od_iformsrttiStartup();
        od_idialogsrttiStartup();
    });
}

void odBindingsShutdown()
{
    Lifetime.Stop([] {
        od_idialogsrttiShutdown();
        od_iformsrttiShutdown();
        od_igraphicsrttiShutdown();
        for (auto It = std::rbegin(Units); It != std::rend(Units); ++It)
            UnregisterBindingModule(It->Module);
        qvxModelShutdown();
    });
}
