/*
 * Reads walk settings from the environment and keeps the running walk's record for a report at
 * death. PrintWalkOnDeath stores two raw pointers that the sanitizer's callback reads later, so
 * the text printed is what the record holds at that moment.
 */
#include "WalkSupport.h"

#include <QtGlobal>

#include <cstdio>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QVX_WALK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature.
#define QVX_WALK_SANITIZED 1
#endif
#ifdef QVX_WALK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace vytest {

namespace {

// The sanitizer's callback takes no argument: the walk to report is kept here.
const char *DyingWalk = nullptr;
const std::string *DyingSteps = nullptr;

[[maybe_unused]] void PrintDyingWalk()
{
    if (DyingWalk && DyingSteps)
        std::fprintf(stderr, "\n%s died at its last step:\n%s\n", DyingWalk, DyingSteps->c_str());
}

} // namespace

int WalkFromEnvironment(const char *Name, int Default)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(Name, &ok);
    return ok ? value : Default;
}

std::vector<unsigned> WalkSeeds(const char *ReplayVariable, const std::vector<unsigned> &Defaults)
{
    // Being set is enough: 7 walks seed 7 alone, and a value that is no integer walks seed 1.
    if (qEnvironmentVariableIsSet(ReplayVariable))
        return {unsigned(WalkFromEnvironment(ReplayVariable, 1))};
    return Defaults;
}

void PrintWalkOnDeath(const char *What, const std::string *Steps)
{
    DyingWalk = What;
    DyingSteps = Steps;
#ifdef QVX_WALK_SANITIZED
    __sanitizer_set_death_callback(&PrintDyingWalk);
#endif
}

} // namespace vytest
