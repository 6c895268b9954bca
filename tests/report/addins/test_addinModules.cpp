// The add-ins' binding modules take their places in every script's module list: the gradient,
// rich text, check box and the two chart modules among the program's own, before the data
// modules; the dialog controls after them, the linear barcode at its place and the 2D code after
// it, whatever order the units started in.
#include "barcode/qvxBarcodeRTTI.h"
#include "code2d/qvxBarcode2DRTTI.h"
#include "od_ibindingsStartup.h"
#include "od_iinterpreter.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> Places()
{
    std::vector<int> Result;
    for (TodRTTIModuleClass Module : *ScriptRttiModules())
        Result.push_back(BindingModulePosition(Module));
    return Result;
}

} // namespace

TEST(addinModules, TheBarcodeModulesSitAtTheirPlacesAfterTheProgramsOwn)
{
    ASSERT_NE(ScriptRttiModules(), nullptr);
    const std::vector<TodRTTIModuleClass> &List = *ScriptRttiModules();
    ASSERT_GE(List.size(), 2u);
    EXPECT_EQ(List[List.size() - 2], &CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
    EXPECT_EQ(List.back(), &CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<qvxBarcodeRTTI::TFunctions>), mpBarcode);
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>), mpBarcode2D);
    // Every module has a place, and the places rise along the list.
    const std::vector<int> Got = Places();
    EXPECT_EQ(std::count(Got.begin(), Got.end(), 0), 0);
    EXPECT_TRUE(std::is_sorted(Got.begin(), Got.end()));
    EXPECT_EQ(Got, (std::vector<int>{mpSystem, mpClasses, mpGraphics, mpForms, mpReport, mpDialogs, mpIni, mpGradient, mpRichText, mpCheckBox, mpChartPack, mpChart,
                                     mpData, mpReportData, mpDialogControls, mpBarcode, mpBarcode2D}));
}

TEST(addinModules, AModuleRestartedLateReturnsToItsPlace)
{
    // The linear barcode unit ends and starts again after the 2D code: it still lands before it.
    UnRegisterBarcodeRTTI();
    EXPECT_EQ(std::count(ScriptRttiModules()->begin(), ScriptRttiModules()->end(), &CreateRTTIModule<qvxBarcodeRTTI::TFunctions>), 0);
    EXPECT_EQ(BindingModulePosition(&CreateRTTIModule<qvxBarcodeRTTI::TFunctions>), 0);
    RegisterBarcodeRTTI();
    const std::vector<TodRTTIModuleClass> &List = *ScriptRttiModules();
    ASSERT_GE(List.size(), 2u);
    EXPECT_EQ(List[List.size() - 2], &CreateRTTIModule<qvxBarcodeRTTI::TFunctions>);
    EXPECT_EQ(List.back(), &CreateRTTIModule<qvxBarcode2DRTTI::TFunctions>);
}
