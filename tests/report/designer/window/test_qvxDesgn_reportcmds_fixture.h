#pragma once
// The designer window for the tests of the report menu's dialogs: data sets and variables to
// put into the template before the window opens.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "ScriptedDialogs.h"
#include "Variant.h"
#include "qvxClass_datasets.h"
#include "qvxVariables.h"

#include <QAction>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
    // The author in the list editor that Command opens: the tool bar's load button clicked on
    // File, which cannot be read, and its error box answered; then OK. Gives the texts of the
    // nodes of the editor's tree Tree after the load, in tree order, and the calls the
    // service saw.
    QList<TUICall> LoadUnreadable(const char *Command, const QString &File, const char *Tree, QStringList &Shown)
    {
        qvxtest::ScriptedDialogs dialogs;
        dialogs
            .Form([&](QDialog &Form) {
                Form.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form));
                auto *bar = Form.findChild<QToolBar *>(QStringLiteral("ToolBar"));
                const auto click = [&](const char *Name) {
                    QTest::mouseClick(bar->widgetForAction(Form.findChild<QAction *>(QLatin1String(Name))), Qt::LeftButton);
                };
                click("LoadB");
                auto *tree = Form.findChild<QTreeWidget *>(QLatin1String(Tree));
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    Shown << (*it)->text(0);
                click("OkB");
                return Form.result();
            })
            .OpenFiles({File})
            .Message(mrOk);
        Designer->Action(QLatin1String(Command))->trigger();
        return dialogs.Calls();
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
