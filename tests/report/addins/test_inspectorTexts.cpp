// The inspector's help texts: every row it shows for an object of the palette, for the report,
// its pages and its bands has a text under the row in each of the three languages.
#include "InspectorTextsSupport.h"

#include "ClassRegistry.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"

#include <gtest/gtest.h>

#include <memory>

using InspectorTextsTest = qvxtest::LanguageTablesTest;

// Builds the objects once, then checks the same set again under each language, gathering rows
// without help instead of stopping at the first.
TEST_F(InspectorTextsTest, EveryRowOfEveryObjectHasAHelpTextInEachLanguage)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    std::vector<TPersistent *> objects{&report};
    auto add = [&](const TClassInfo &Class, std::uint16_t Flags) {
        TqvxComponent *c = TqvxComponent::DesignCreate(Class, &report, Flags);
        // A class that yields no object is left out without failing here; only the count check
        // further down notices if too many are lost.
        if (c)
            objects.push_back(c);
    };
    for (const TClassInfo *page : {&TqvxReportPage::StaticClassInfo(), &TqvxDataPage::StaticClassInfo()})
        add(*page, 0);
    // Looked up by name, so the dialog page joins in only when its class is registered.
    if (const TClassInfo *dialogPage = GetClass(u"TqvxDialogPage"))
        add(*dialogPage, 0);
    for (const TClassInfo *band : qvxBandClasses())
        add(*band, 0);
    TqvxObjectCollection &registry = ObjectRegistry();
    // The entry's flags go along with its class, so entries that share a class but differ in flags
    // are each tried.
    for (int i = 0; i < registry.Count(); ++i)
        if (const TqvxObjectItem *item = registry.GetObjectItem(i); item->ClassRef)
            add(*item->ClassRef, item->Flags);
    // With too few objects the loops below would find nothing missing and pass; at least 31 are
    // needed, the report included.
    ASSERT_GT(objects.size(), 30u);

    for (const char *code : {"zh_TW", "en", "zh_CN"}) {
        SCOPED_TRACE(code);
        GlobalResources().LoadFromFile(QStringLiteral(":/locale/%1/LC_MESSAGES/vyres.mo").arg(QLatin1String(code)));
        GlobalResources().SetLanguage(QLatin1String(code));
        QStringList missing;
        for (TPersistent *object : objects) {
            TqvxPropertyList rows(nullptr);
            rows.SetComponent(object);
            qvxtest::CollectRowsWithoutHelp(rows, missing);
        }
        // Objects can share a row, so repeats are dropped before the size is reported.
        missing.removeDuplicates();
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " rows without help: " << missing.join(QLatin1Char(' ')).toStdString();
    }
}
