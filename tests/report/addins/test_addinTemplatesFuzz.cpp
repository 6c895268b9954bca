// A bounded run of the add-in template fuzzer's harness over mutations of its seeds, so that
// every build reads hostile templates of dialog-page controls and gradients: odd sizes, unknown
// names, damaged pictures, controls inside controls.
#include "qvxXMLFuzzSeeds.h"

#include "FuzzMutation.h"
#include "dialogs/qvxDCtrl.h"
#include "gradient/qvxGradient.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const qvxtest::FuzzEdits &addinEdits()
{
    static const qvxtest::FuzzEdits edits = [] {
        qvxtest::FuzzEdits e;
        e.Tokens = {"<", ">", "/>", "</", "\"", "=", " ", "&#", ";", "\r\n", "Font.", ".Text", "PropData=\"04", "=\"1E30\"",
                    "=\"-1\"", "=\"NaN\"", "</TqvxPanelControl>", "</TqvxDialogPage>", "<TqvxDialogPage Name=\"D9\">"};
        std::vector<const TClassInfo *> classes{&TqvxGradientView::StaticClassInfo()};
        for (const TqvxDialogControlEntry &entry : DialogControlEntries())
            classes.push_back(entry.Class);
        qvxtest::AddClassTokens(e, classes, false);
        return e;
    }();
    return edits;
}

} // namespace

TEST(addinTemplatesFuzz, MutatedSeedsNeitherCrashNorLoseRoundTrips)
{
    qvxtest::RunMutatedSeeds(QStringLiteral("addins-xml"), addinEdits(), 20240817, 150);
}

// Not a test: writes tests/data/addins-xml/dialog-and-gradients.qv3, a dialog page with one
// control of each class (an edit inside the panel) and a report page with a gradient of each
// style.
//   test_addins --gtest_also_run_disabled_tests --gtest_filter=addinTemplatesFuzz.DISABLED_WritesTheSeed
TEST(addinTemplatesFuzz, DISABLED_WritesTheSeed)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    NewComponent<TqvxDataPage>(&report)->SetName(QStringLiteral("Data"));
    auto *dialog = NewComponent<TqvxDialogPage>(&report);
    dialog->SetName(QStringLiteral("DialogPage1"));
    dialog->SetBorderStyle(bsDialog);
    int row = 0;
    TqvxComponent *panel = nullptr;
    for (const TqvxDialogControlEntry &entry : DialogControlEntries()) {
        auto *control = dynamic_cast<TqvxComponent *>(entry.Class->CreateInstance(dialog));
        control->CreateUniqueName();
        control->SetBounds(8, 8 + 30 * row++, 120, 24);
        if (entry.Class == &TqvxPanelControl::StaticClassInfo())
            panel = control;
    }
    auto *inner = NewComponent<TqvxEditControl>(panel);
    inner->CreateUniqueName();
    inner->SetBounds(4, 4, 60, 20);
    auto *page = NewComponent<TqvxReportPage>(&report);
    page->SetName(QStringLiteral("Page1"));
    auto *title = NewComponent<TqvxReportTitle>(page);
    title->SetName(QStringLiteral("ReportTitle1"));
    title->SetBounds(0, 0, 700, 80);
    for (int style = gsHorizontal; style <= gsHorizCenter; ++style) {
        auto *gradient = NewComponent<TqvxGradientView>(title);
        gradient->CreateUniqueName();
        gradient->SetBounds(style * 110, 0, 100, 60);
        gradient->SetStyle(TqvxGradientStyle(style));
    }
    QFile out(QStringLiteral(QVX_TEST_DATA_DIR "/addins-xml/dialog-and-gradients.qv3"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    report.SaveToStream(&out);
}
