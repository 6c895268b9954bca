// Scripts see the barcode object's published properties and the symbologies by name.
#include "barcode/qvxBarcode.h"
#include "Components.h"
#include "od_iinterpreter.h"
#include "qvxClass_report.h"

#include <gtest/gtest.h>

namespace {

// Runs a small script against a live barcode object, then reads the properties back through the
// C++ getters.
TEST(BarcodeScriptBinding, AScriptSetsBarTypeByName)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *view = NewComponent<TqvxBarCodeView>(&report);
    TodScript script;
    script.AddRTTI();
    script.AddObject(QStringLiteral("BarCode1"), view);
    script.SetSyntaxType(QStringLiteral("RuvereRuvizu"));
    // In this syntax := assigns and = compares. CalcCheckSum therefore becomes true only if
    // BarType was written by name and also reads back equal to that name.
    script.Lines() = QStringList{QStringLiteral("begin"),
                                 QStringLiteral("  BarCode1.BarType := bcCodeEAN128C;"),
                                 QStringLiteral("  BarCode1.CalcCheckSum := BarCode1.BarType = bcCodeEAN128C;"),
                                 QStringLiteral("  BarCode1.Zoom := 2.5;"),
                                 QStringLiteral("end.")};
    // Stops before Execute if the script does not compile, and prints the position and text of the
    // error.
    ASSERT_TRUE(script.Compile()) << script.ErrorPos().toStdString() << ": " << script.ErrorMsg().toStdString();
    script.Execute();
    EXPECT_EQ(view->BarType(), bcCodeEAN128C);
    EXPECT_TRUE(view->CalcCheckSum());
    EXPECT_EQ(view->Zoom(), 2.5L);
    TodClassVariable *barcodeClass = script.FindClass(QStringLiteral("TqvxBarCodeView"));
    // The class must be found before its ancestor can be asked for through the pointer.
    ASSERT_NE(barcodeClass, nullptr);
    EXPECT_EQ(barcodeClass->Ancestor(), QStringLiteral("TqvxView"));
}

} // namespace
