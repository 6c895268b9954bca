// The settings component: which one the designer reads, what it forbids, and the formatting
// sample new text objects take.
#include "ClassRegistry.h"
#include "base/qvxDesgn_settings.h"
#include "qvxDsgnTestObjects.h"

#include <gtest/gtest.h>

namespace {

// There is one current settings component, replaced by each newly created one. Destroying one does
// not fall back to another that is still alive.
TEST(DesignerSettings, TheLastCreatedIsReadAndDestroyingAnyClearsIt)
{
    EXPECT_EQ(DesignerComponent(), nullptr);
    auto first = std::make_unique<TqvxDesigner>();
    EXPECT_EQ(DesignerComponent(), first.get());
    auto second = std::make_unique<TqvxDesigner>();
    EXPECT_EQ(DesignerComponent(), second.get());
    second->Restrictions = {drDontSaveReport};
    EXPECT_FALSE(CheckOp(drDontSaveReport));
    // The older component goes while the second, with its restriction, still exists. The current
    // one is cleared all the same, so CheckOp finds no settings and allows the operation again.
    first.reset();
    EXPECT_EQ(DesignerComponent(), nullptr);
    EXPECT_TRUE(CheckOp(drDontSaveReport));
}

TEST(DesignerSettings, CheckOpWithoutAndWithRestrictions)
{
    // The loop steps through ordinals, so the restrictions between these two names have to stay
    // contiguous. Without a settings component each of them is allowed.
    for (int op = drDontInsertObject; op <= drDontEditInternalDatasets; ++op)
        EXPECT_TRUE(CheckOp(TqvxDesignerRestriction(op))) << op;
    TqvxDesigner settings;
    settings.Restrictions = {drDontDeletePage, drDontEditInternalDatasets};
    for (int op = drDontInsertObject; op <= drDontEditInternalDatasets; ++op)
        EXPECT_EQ(CheckOp(TqvxDesignerRestriction(op)), op != drDontDeletePage && op != drDontEditInternalDatasets) << op;
    // Bit n for ordinal n, in 16 bits.
    EXPECT_EQ(settings.Restrictions.ToInt(), (1u << 1) | (1u << 13));
    EXPECT_EQ(TypeInfoTqvxDesignerRestrictions().SetBits(), 16);
}

TEST(DesignerSettings, DefaultsAndPublishedProperties)
{
    TqvxDesigner s;
    EXPECT_TRUE(s.CloseQuery);
    EXPECT_EQ(s.DefaultScriptLanguage, QStringLiteral("RuvereRuvizu"));
    EXPECT_EQ(s.DefaultFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(s.DefaultFont()->Size(), 10);
    EXPECT_EQ(s.DefaultLeftMargin, 10);
    EXPECT_EQ(s.DefaultBottomMargin, 10);
    EXPECT_EQ(s.DefaultPaperSize, 9);
    EXPECT_EQ(s.DefaultOrientation, poPortrait);
    EXPECT_EQ(s.GradientEnd, 11982554);
    EXPECT_EQ(s.GradientStart, TColor(0xFF000005));
    EXPECT_EQ(s.TemplatesExt, QStringLiteral("qv3"));
    EXPECT_TRUE(s.Restrictions.IsEmpty());
    EXPECT_FALSE(s.OnLoadReport);

    TFont font;
    font.SetName(QStringLiteral("Tahoma"));
    font.SetSize(12);
    // The font is copied and not referenced: renaming the local one to Courier New afterwards
    // leaves the default at Tahoma.
    s.SetDefaultFont(&font);
    font.SetName(QStringLiteral("Courier New"));
    EXPECT_EQ(s.DefaultFont()->Name(), QStringLiteral("Tahoma"));

    // Form resources hold it by these names.
    SetPropValue(s, u"Restrictions", Variant(QStringLiteral("[drDontLoadReport,drDontPreviewReport]")));
    EXPECT_EQ(s.Restrictions, TqvxDesignerRestrictions({drDontLoadReport, drDontPreviewReport}));
    // The property keeps the text as given, leading dot included. Dropping the dot is left to
    // TemplatesExtension.
    SetPropValue(s, u"TemplatesExt", Variant(QStringLiteral(".abc")));
    EXPECT_EQ(s.TemplatesExt, QStringLiteral(".abc"));
    EXPECT_NE(GetClass(u"TqvxDesigner"), nullptr);
}

TEST(DesignerSettings, TemplatesExtensionDropsALeadingDotOfLongerExtensions)
{
    // At most one dot goes, and only if something follows it: "..x" becomes ".x", while "." alone
    // stays as it is.
    const std::pair<const char *, const char *> cases[] = {
        {".abc", "abc"}, {".", "."}, {"qv3", "qv3"}, {"", ""}, {"..x", ".x"}, {".q", "q"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TemplatesExtension(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

class SampleTest : public ::testing::Test
{
protected:
    std::unique_ptr<TqvxReport> Report = DsgnTestReport();
    // Sets the items that the apply test reads back from its targets, so an item added to the
    // sample belongs in both places.
    static void Format(TDsgnTestMemo *m)
    {
        m->SetFillType(ftGradient);
        m->Frame()->SetTyp({ftLeft, ftTop});
        m->HAlign = daCenter;
        m->VAlign = daRight;
        m->RTLReading = true;
        m->Font()->SetName(QStringLiteral("Tahoma"));
        m->Font()->SetSize(14);
        m->SetParentFont(false);
    }
};

TEST_F(SampleTest, TheSampleTakesTheSettingsComponentsFontAndFlags)
{
    TqvxDesigner settings;
    settings.DefaultFont()->SetName(QStringLiteral("Times New Roman"));
    settings.RTLLanguage = true;
    settings.MemoParentFont = true;
    // The settings are filled in before the sample is built, and the memo made by the sample
    // carries their font name and both flags.
    TSampleFormat sample(&TDsgnTestMemo::StaticClassInfo());
    auto *memo = dynamic_cast<TDsgnTestMemo *>(sample.Memo());
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->Font()->Name(), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(memo->RTLReading);
    EXPECT_TRUE(memo->ParentFont());
}

TEST_F(SampleTest, ApplyCopiesEveryItemAndSetAsSampleLeavesTheSourceAlone)
{
    TSampleFormat sample(&TDsgnTestMemo::StaticClassInfo());
    auto *source = DsgnMake<TDsgnTestMemo>(Report.get(), QStringLiteral("Source"));
    Format(source);
    const QString before = source->Font()->Name();
    // Formatting flows from the source into the sample here and from the sample into a target in
    // ApplySample. The source is checked afterwards to see that nothing flowed back.
    sample.SetAsSample(source);
    EXPECT_EQ(source->Font()->Name(), before);
    EXPECT_EQ(source->FillType(), ftGradient);

    struct Target
    {
        TDsgnTestMemo *Memo;
        // Set for the memo kind that takes the rest of the formatting but not the font.
        bool KeepsFont;
    };
    const Target targets[] = {
        {DsgnMake<TDsgnTestMemo>(Report.get(), QStringLiteral("Plain")), false},
        {DsgnMake<TDsgnTestDMPMemo>(Report.get(), QStringLiteral("Printer")), true},
    };
    for (const Target &t : targets) {
        // Both targets start from a font unlike the sample's, so a copied font can be told from a
        // kept one: "Plain" ends with Tahoma, "Printer" still has Courier New.
        t.Memo->Font()->SetName(QStringLiteral("Courier New"));
        sample.ApplySample(t.Memo);
        EXPECT_EQ(t.Memo->FillType(), ftGradient);
        EXPECT_EQ(t.Memo->Frame()->Typ(), (TqvxFrameTypes{ftLeft, ftTop}));
        EXPECT_EQ(t.Memo->HAlign, daCenter);
        EXPECT_EQ(t.Memo->VAlign, daRight);
        EXPECT_TRUE(t.Memo->RTLReading);
        EXPECT_FALSE(t.Memo->ParentFont());
        EXPECT_EQ(t.Memo->Font()->Name(), t.KeepsFont ? QStringLiteral("Courier New") : QStringLiteral("Tahoma"));
    }
}

TEST_F(SampleTest, WithoutATextObjectClassTheSampleDoesNothing)
{
    TSampleFormat sample(&TqvxReportComponent::StaticClassInfo()); // abstract: cannot be made
    EXPECT_EQ(sample.Memo(), nullptr);
    auto *memo = DsgnMake<TDsgnTestMemo>(Report.get(), QStringLiteral("M"));
    // With no sample memo to copy from or to, both directions have to return quietly. The memo
    // still has its left alignment afterwards.
    sample.ApplySample(memo);
    sample.SetAsSample(memo);
    EXPECT_EQ(memo->HAlign, daLeft);
}

} // namespace
