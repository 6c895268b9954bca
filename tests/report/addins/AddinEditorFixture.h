#pragma once
// What the tests of the add-ins' component editors share: a report whose objects the test makes
// by name, three of them of the view under test (A, B and Locked, which may not be modified), a
// designer that records what the expression editor was asked and answers what the test set,
// and the component editor the registry gives for an object.
#include "Components.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_report.h"
#include "qvxReportTestUtil.h"

#include <QMenu>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace qvxtest {

class EditorTestDesigner : public FakeDesigner
{
public:
    explicit EditorTestDesigner(TqvxReport *AReport) : FakeDesigner(AReport, false) {}
    // The expression editor: what the user builds from the text it was given.
    QString InsertExpression(const QString &Expr) override
    {
        Asked << Expr;
        return Answer;
    }
    void Select(std::initializer_list<TqvxComponent *> Objects)
    {
        SelectedObjects().clear();
        for (TqvxComponent *c : Objects)
            SelectedObjects().emplace_back(c);
    }
    QStringList Asked;
    QString Answer;
};

template <class TView>
class AddinEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Report = std::make_unique<TqvxReport>(nullptr);
        Report->AfterConstruction();
        Designer = std::make_unique<EditorTestDesigner>(Report.get());
        A = Make("A");
        B = Make("B");
        Locked = Make("Locked");
        Locked->SetRestrictions({rfDontModify});
    }

    template <class T = TView>
    T *Make(const char *Name)
    {
        T *c = NewComponent<T>(Report.get());
        c->SetName(QString::fromLatin1(Name));
        return c;
    }

    std::unique_ptr<TqvxComponentEditor> EditorOf(TqvxComponent *Object, QMenu *Menu = nullptr)
    {
        return ComponentEditorRegistry().GetComponentEditor(Object, Designer.get(), Menu);
    }

    std::unique_ptr<TqvxReport> Report;
    std::unique_ptr<EditorTestDesigner> Designer;
    TView *A = nullptr;
    TView *B = nullptr;
    TView *Locked = nullptr;
};

} // namespace qvxtest
