#pragma once
// The filter expressions of data sets: comparisons of fields with literals joined by and, or,
// not. Compiled once when the filter is set; a text that does not parse raises EDatabaseError.
#include "DB.h"

#include <memory>

class TDataSetFilter
{
public:
    TDataSetFilter(TDataSet *dataSet, const QString &text, TFilterOptions options);
    ~TDataSetFilter();
    TDataSetFilter(const TDataSetFilter &) = delete;
    TDataSetFilter &operator=(const TDataSetFilter &) = delete;

    // True when the record the data set currently examines passes the filter.
    bool Matches(std::uint32_t row) const;

    struct TNode;

private:
    std::unique_ptr<TNode> FRoot;
    TFilterOptions FOptions;
};
