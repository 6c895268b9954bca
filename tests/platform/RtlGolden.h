#pragma once
// Reading the golden tables of tests/data/rtl (written by tests/tools/rtl_oracle.pas): one case
// per line, tab-separated fields, values in the oracle's encoding.
#include "Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rtlgolden {

struct TGoldenLine
{
    int LineNo = 0;
    QStringList Fields;    // unescaped
};

// The non-comment lines of a table; fails the calling test when the file is missing.
std::vector<TGoldenLine> ReadTable(const QString &name);

// "Integer 42", "Double 3FF8000000000000", "String abc", "Null", ... as a Variant. Strings are
// Unicode strings.
Variant DecodeValue(const QString &encoded);
// The oracle's encoding of a Variant (all string kinds as "String").
QString EncodeValue(const Variant &v);
double DoubleFromBits(const QString &hex);
QString BitsOfDouble(double value);

// Whether an oracle result ("! EClassName" or an encoded value) matches what we computed:
// exceptions match when ours is of the oracle's class or descends from it.
struct TOutcome
{
    bool Raised = false;
    QString ClassName;         // when raised
    QStringList Ancestry;      // class names the raised exception inherits from
    Variant Value;
};

TOutcome Outcome(const std::function<Variant()> &fn);

bool Matches(const TOutcome &ours, const QString &expected);
QString Describe(const TOutcome &ours);

// Collects mismatches of one table and reports them once, so one run shows every difference.
class TMismatches
{
public:
    explicit TMismatches(QString table) : FTable(std::move(table)) {}
    void Add(const TGoldenLine &line, const QString &ours);
    void Count() { ++FCases; }
    // Fails the test when there were mismatches, listing the first ones.
    void Report() const;

private:
    QString FTable;
    int FCases = 0;
    QStringList FLines;
};

} // namespace rtlgolden
