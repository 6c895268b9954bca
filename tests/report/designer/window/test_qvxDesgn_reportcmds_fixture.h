#pragma once
// The designer window for the tests of the report menu's dialogs: data sets and variables to
// put into the template before the window opens.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "Variant.h"
#include "qvxClass_datasets.h"
#include "qvxVariables.h"

#include <initializer_list>
#include <utility>

class ReportCommandsTest : public DesignerCommandsTest
{
protected:
    TqvxUserDataSet *AddDataSet(TComponent *Owner, const QString &UserName)
    {
        auto *ds = NewComponent<TqvxUserDataSet>(Owner);
        ds->SetUserName(UserName);
        return ds;
    }
    void AddVariables(std::initializer_list<std::pair<const char *, const char *>> Items)
    {
        for (const auto &[name, value] : Items) {
            TqvxVariable *v = Report->Variables()->Add();
            v->SetName(QLatin1String(name));
            v->SetValue(Variant(QString::fromLatin1(value)));
        }
    }
};
