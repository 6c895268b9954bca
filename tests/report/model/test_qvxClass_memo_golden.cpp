// The text object's display formats against the golden table written by Free Pascal
// (tests/tools/rtl_oracle.pas, FormatDataGrid) under the same Simplified Chinese settings.
#include "RtlGolden.h"
#include "VariantTestSupport.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"

#include <gtest/gtest.h>

using namespace rtlgolden;

namespace {

class MemoFormatGolden : public qvxtest::RtlTest
{
};

TEST_F(MemoFormatGolden, FormatDataMatchesTheOracle)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *memo = NewComponent<TqvxMemoView>(&report);
    TqvxFormat format(nullptr);
    TMismatches mismatches(QStringLiteral("format_data"));
    const std::vector<TGoldenLine> lines = ReadTable(QStringLiteral("format_data.txt"));
    ASSERT_GT(lines.size(), 1000u);
    for (const TGoldenLine &line : lines) {
        ASSERT_EQ(line.Fields.size(), 6) << line.LineNo;
        const int kind = TypeInfoTqvxFormatKind().EnumValue(line.Fields[0]);
        ASSERT_GE(kind, 0) << line.LineNo;
        format.SetKind(TqvxFormatKind(kind));
        format.SetFormatStr(line.Fields[1]);
        format.SetDecimalSeparator(line.Fields[2]);
        format.SetThousandSeparator(line.Fields[3]);
        const Variant value = DecodeValue(line.Fields[4]);
        mismatches.Count();
        const QString ours = memo->FormatData(value, &format);
        if (QStringLiteral("String ") + ours != line.Fields[5])
            mismatches.Add(line, QStringLiteral("String ") + ours);
    }
    mismatches.Report();
}

// The cases the oracle leaves out, and patterns that must never reach a C formatter: a missing
// argument, a string conversion and a float beyond the Integer range print the plain text.
TEST_F(MemoFormatGolden, CasesOutsideTheOracle)
{
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *memo = NewComponent<TqvxMemoView>(&report);
    struct Case
    {
        TqvxFormatKind Kind;
        const char *FormatStr;
        Variant Value;
        const char *Expected;
    };
    const Case cases[] = {
        {fkNumeric, "%d", Variant(1e10), "10000000000"},
        {fkNumeric, "%u", Variant(-1e10), "-10000000000"},
        {fkNumeric, "%d%d", Variant(5), "5"},
        {fkNumeric, "%s %n %p", Variant(1.5), "1.5"},
        {fkNumeric, "%*d", Variant(3), "3"},
        {fkBoolean, "No,Yes", Variant(0.0), "No"},
        {fkBoolean, "No,Yes", Variant(Currency::FromScaled(0)), "No"},
        {fkBoolean, "No,Yes", Variant::Null(), ""},
        {fkDateTime, "yyyy", Variant(QStringLiteral("not a date")), "not a date"},
    };
    TqvxFormat format(nullptr);
    for (const Case &c : cases) {
        format.SetKind(c.Kind);
        format.SetFormatStr(QString::fromLatin1(c.FormatStr));
        EXPECT_EQ(memo->FormatData(c.Value, &format), QString::fromLatin1(c.Expected)) << c.FormatStr;
    }
}

} // namespace
