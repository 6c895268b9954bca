#pragma once
// A report whose expressions are answered from a table, for the text-object tests and the
// benchmark: an unknown expression answers its own text; every call is counted.
#include "qvxClass_report.h"

#include <QHash>
#include <QString>
#include <QStringList>

class MemoTestReport : public TqvxReport
{
public:
    explicit MemoTestReport(TComponent *AOwner = nullptr) : TqvxReport(AOwner) {}
    Variant Calc(const QString &Expr) override
    {
        if (LogCalls)
            Calls << Expr;
        const auto it = Values.constFind(Expr);
        return it != Values.constEnd() ? *it : Variant(Expr);
    }

    QHash<QString, Variant> Values;
    QStringList Calls;
    bool LogCalls = true;
};
