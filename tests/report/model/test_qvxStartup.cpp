// The model's start-up leaves the process as the program needs it: the script core below it
// started (the four languages), the help viewer, the classes the template reader creates and the
// process-wide data-set list. A start-up and shutdown pair inside the test program's own leaves
// everything registered.
#include "qvxStartup.h"

#include "ClassRegistry.h"
#include "od_itools.h"
#include "qvxChm.h"
#include "qvxClass_datasets.h"

#include <gtest/gtest.h>

namespace {

void ExpectModelStarted()
{
    EXPECT_EQ(HelpViewer(), &DefaultHelpViewer);
    EXPECT_NE(GlobalDataSetList(), nullptr);
    for (const char *name : {"TqvxReport", "TqvxComponent", "TqvxDBDataset", "TodPascal", "TodCPP", "TodBasic", "TodJScript"})
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
    QStringList languages;
    ScriptLanguageList(languages);
    for (const char *name : {"RuvereRuvizu", "Z++Uravev", "VirizIvizev", "JScript"})
        EXPECT_TRUE(languages.contains(QString::fromLatin1(name))) << name;
}

} // namespace

TEST(ModelStartup, RegistersWhatTheProgramNeedsAndNestsWithTheTestMain)
{
    ExpectModelStarted();
    qvxModelStartup();
    ExpectModelStarted();
    qvxModelShutdown();
    // The test program's own start-up still holds the model.
    ExpectModelStarted();
}
