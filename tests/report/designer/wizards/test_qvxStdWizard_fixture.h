#pragma once
// The designer window on an empty template with tables to build reports from: each a client
// data set with its fields, rows and display widths, served under a user name by a report data
// set in the process-wide list.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "DBClient.h"
#include "Variant.h"
#include "qvxClass_memo.h"
#include "qvxDBSet.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

struct TWizardField
{
    const char *Name;
    int DisplayWidth; // 0: the field type's own
};

class WizardTest : public DesignerCommandsTest
{
protected:
    void TearDown() override
    {
        DesignerCommandsTest::TearDown();
        FAdapters.clear();
        FSources.clear();
    }

    // A table of wide-string fields; each row gives the fields' texts in order.
    TqvxDBDataset *AddTable(const QString &UserName, std::initializer_list<TWizardField> Fields,
                            std::initializer_list<std::initializer_list<const char *>> Rows = {})
    {
        auto source = std::make_unique<TClientDataSet>();
        for (const TWizardField &f : Fields)
            source->FieldDefs().Add(QString::fromUtf8(f.Name), ftWideString, 40);
        source->CreateDataSet();
        for (const TWizardField &f : Fields)
            if (f.DisplayWidth > 0)
                source->FieldByName(QString::fromUtf8(f.Name))->SetDisplayWidth(f.DisplayWidth);
        for (const auto &row : Rows) {
            std::vector<Variant> values;
            for (const char *text : row)
                values.emplace_back(QString::fromUtf8(text));
            source->AppendRecord(values);
        }
        source->First();
        std::unique_ptr<TqvxDBDataset> adapter(NewComponent<TqvxDBDataset>(nullptr));
        adapter->SetUserName(UserName);
        adapter->SetDataSet(source.get());
        FSources.push_back(std::move(source));
        FAdapters.push_back(std::move(adapter));
        return FAdapters.back().get();
    }

    // The text objects of a band, in creation order.
    static std::vector<TqvxCustomMemoView *> Memos(const TqvxComponent *Band)
    {
        std::vector<TqvxCustomMemoView *> memos;
        for (TqvxComponent *c : Band->Objects())
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(c))
                memos.push_back(memo);
        return memos;
    }

    // The page the wizard builds on.
    TqvxReportPage *BuiltPage() const { return dynamic_cast<TqvxReportPage *>(Report->Pages(1)); }

    // The bands of the built page as their class names, in creation order.
    QStringList BandClasses() const
    {
        QStringList names;
        for (TqvxComponent *c : BuiltPage()->Objects())
            names << c->ClassName();
        return names;
    }

    template <class T>
    T *Band(int Nth = 0) const
    {
        for (TqvxComponent *c : BuiltPage()->Objects())
            if (auto *band = dynamic_cast<T *>(c); band && Nth-- == 0)
                return band;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TClientDataSet>> FSources;
    std::vector<std::unique_ptr<TqvxDBDataset>> FAdapters;
};
