// The whole program walked at random (ProgramWalk.h says what a walk does and checks). Each
// walk follows its seed. A walk that fails prints its steps, also when the process dies under
// the address sanitizer; QVX_PROGRAM_WALK_SEED=<seed> runs that walk alone and prints each step
// before it is taken, QVX_PROGRAM_WALK_STEPS=<n> sets its length.
#include "ProgramWalk.h"
#include "WalkSupport.h"

#include "qvxClass_report.h"
#include "qvxClass_services.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace vytest;

// Walked on the code before the walk existed, these found its faults: 1 the crash on opening a
// template with an object outside any page, 3 the inspector drawing a display format the editor
// had replaced, 8 and 21 the paste from an empty clipboard, 11 and 19 a line typed on the code
// tab lost without a question. Later: 93 a character-printer page made by New Page that came
// back wider and in another font, 4 a template whose parents name each other, saved elsewhere
// and previewed, that then wrote an object of its own as inherited, 23 a language chosen on a
// dialog page that left report pages in pixels, 37 a margin typed into the inspector below
// nothing.
const std::vector<unsigned> kSeeds = {1, 3, 4, 8, 11, 19, 21, 23, 37, 93};
constexpr int kSteps = 300;

class VyProgramWalkTest : public ::testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        if (!DesignerClass())
            GTEST_SKIP() << "no designer is registered";
        if (!EngineClass())
            GTEST_SKIP() << "no report engine is registered";
        PrintWalkOnDeath("The program walk", &ProgramWalkSoFar());
    }
    void TearDown() override { ProgramWalkSoFar().clear(); }
};

TEST_P(VyProgramWalkTest, ProgramWalk)
{
    const unsigned seed = GetParam();
    const bool replay = qEnvironmentVariableIsSet("QVX_PROGRAM_WALK_SEED");
    const int steps = std::max(1, WalkFromEnvironment("QVX_PROGRAM_WALK_STEPS", kSteps));
    ProgramWalkSoFar() = "seed " + std::to_string(seed) + " (QVX_PROGRAM_WALK_SEED=" + std::to_string(seed) + " replays it):\n";
    if (replay)
        std::fprintf(stderr, "%s", ProgramWalkSoFar().c_str());
    QString broken;
    {
        TProgramWalk walk(seed, replay);
        broken = walk.Run(steps);
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.toStdString() << "\n" << ProgramWalkSoFar();
}

INSTANTIATE_TEST_SUITE_P(Seeds, VyProgramWalkTest, ::testing::ValuesIn(WalkSeeds("QVX_PROGRAM_WALK_SEED", kSeeds)),
                         [](const ::testing::TestParamInfo<unsigned> &Info) { return "Seed" + std::to_string(Info.param); });

} // namespace
