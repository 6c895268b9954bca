#pragma once
// What the seeded random walks over the application's window share: the seeds to walk (or the
// one an environment variable names, to replay it), a length from the environment, and the
// record of the walk being taken, printed when the process dies under the address sanitizer.
#include <string>
#include <vector>

namespace vytest {

// The value of an integer environment variable, or Default when it is unset or no integer.
int WalkFromEnvironment(const char *Name, int Default);

// Defaults, or only the seed that ReplayVariable names when it is set.
std::vector<unsigned> WalkSeeds(const char *ReplayVariable, const std::vector<unsigned> &Defaults);

// Has the sanitizer print What and the text of Steps (a walk's record) when the process dies;
// nothing without the address sanitizer. Steps must outlive the process's last test.
void PrintWalkOnDeath(const char *What, const std::string *Steps);

} // namespace vytest
