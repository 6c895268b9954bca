#pragma once
// What the tests of the inspector's help texts share: the rows without one, looked up as the
// inspector looks them up.
#include "inspector/qvxDsgnIntf_props.h"
#include "qvxRes.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace qvxtest {

// The rows of List and of the lists below it without a help text: first the row's name with the
// object's class is looked up, then the name alone.
inline void CollectRowsWithoutHelp(const TqvxPropertyList &List, QStringList &Missing)
{
    for (int i = 0; i < List.Count(); ++i) {
        const TqvxPropertyItem &row = *List.GetPropertyItem(i);
        const QString generic = QStringLiteral("prop") + row.Editor->GetName();
        const TPersistent *object = List.Component() ? List.Component() : row.Editor->Component();
        const QString specific = generic + QLatin1Char('.') + (object ? object->ClassInfo().ClassName() : QString());
        if (GlobalResources().Get(specific) == specific && GlobalResources().Get(generic) == generic)
            Missing << specific;
        // The elements of a set (a font's fsBold, ...) are no properties of their own.
        if (row.SubProperty && row.SubProperty->Component())
            CollectRowsWithoutHelp(*row.SubProperty, Missing);
    }
}

// A test that loads the languages' tables one after the other: Simplified Chinese again after it.
class LanguageTablesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GlobalResources().LoadFromFile(QStringLiteral(":/locale/zh_CN/LC_MESSAGES/vyres.mo"));
        GlobalResources().SetLanguage(QStringLiteral("zh_CN"));
    }
};

} // namespace qvxtest
