#include "DB_records.h"

#include <utility>

TRecordStore::TRecordStore(std::vector<TCellKind> kinds)
{
    FColumns.reserve(kinds.size());
    for (TCellKind kind : kinds)
        FColumns.push_back(TColumn{kind, {}, {}, {}, {}, {}});
}

void TRecordStore::Reserve(std::size_t rows)
{
    FLive.reserve(rows);
    FGeneration.reserve(rows);
    for (TColumn &c : FColumns) {
        c.Null.reserve(rows);
        switch (c.Kind) {
        case TCellKind::Int64: c.Ints.reserve(rows); break;
        case TCellKind::Float: c.Floats.reserve(rows); break;
        case TCellKind::String: c.Strings.reserve(rows); break;
        case TCellKind::Bytes: c.Blobs.reserve(rows); break;
        }
    }
}

std::uint32_t TRecordStore::Alloc()
{
    if (!FFree.empty()) {
        const std::uint32_t row = FFree.back();
        FFree.pop_back();
        FLive[row] = true;
        return row;
    }
    const auto row = static_cast<std::uint32_t>(FLive.size());
    FLive.push_back(true);
    FGeneration.push_back(0);
    for (TColumn &c : FColumns) {
        c.Null.push_back(true);
        switch (c.Kind) {
        case TCellKind::Int64: c.Ints.push_back(0); break;
        case TCellKind::Float: c.Floats.push_back(0); break;
        case TCellKind::String: c.Strings.emplace_back(); break;
        case TCellKind::Bytes: c.Blobs.emplace_back(); break;
        }
    }
    return row;
}

void TRecordStore::Free(std::uint32_t row)
{
    if (!IsLive(row))
        return;
    for (int column = 0; column < ColumnCount(); ++column)
        ClearCell(row, column);
    FLive[row] = false;
    ++FGeneration[row];
    FFree.push_back(row);
}

void TRecordStore::ClearCell(std::uint32_t row, int column)
{
    TColumn &c = FColumns[column];
    c.Null[row] = true;
    switch (c.Kind) {
    case TCellKind::Int64: c.Ints[row] = 0; break;
    case TCellKind::Float: c.Floats[row] = 0; break;
    case TCellKind::String: c.Strings[row] = QString(); break;
    case TCellKind::Bytes: c.Blobs[row] = QByteArray(); break;
    }
}

void TRecordStore::CopyRow(std::uint32_t from, std::uint32_t to)
{
    if (from == to)
        return;
    for (TColumn &c : FColumns) {
        c.Null[to] = c.Null[from];
        switch (c.Kind) {
        case TCellKind::Int64: c.Ints[to] = c.Ints[from]; break;
        case TCellKind::Float: c.Floats[to] = c.Floats[from]; break;
        case TCellKind::String: c.Strings[to] = c.Strings[from]; break;
        case TCellKind::Bytes: c.Blobs[to] = c.Blobs[from]; break;
        }
    }
}

void TRecordStore::SetNull(std::uint32_t row, int column)
{
    ClearCell(row, column);
}

void TRecordStore::SetInt64(std::uint32_t row, int column, std::int64_t value)
{
    TColumn &c = FColumns[column];
    c.Ints[row] = value;
    c.Null[row] = false;
}

void TRecordStore::SetFloat(std::uint32_t row, int column, double value)
{
    TColumn &c = FColumns[column];
    c.Floats[row] = value;
    c.Null[row] = false;
}

void TRecordStore::SetString(std::uint32_t row, int column, QString value)
{
    TColumn &c = FColumns[column];
    c.Strings[row] = std::move(value);
    c.Null[row] = false;
}

void TRecordStore::SetBytes(std::uint32_t row, int column, QByteArray value)
{
    TColumn &c = FColumns[column];
    c.Blobs[row] = std::move(value);
    c.Null[row] = false;
}
