/*
 * Hands out row ids and keeps their cells in per-column chunks. Alloc takes a freed id or appends
 * one, and Free clears the cells before giving the id back, so either way a new row starts all
 * null. The null flag decides whether a cell holds a value: setters write the cell and lower the
 * flag, ClearCell raises it.
 */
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
    for (TColumn &c : FColumns)
        c.Null.reserve(rows);
}

// Every column gets its chunk in the same call, so the one FChunkRows counter holds for all of
// them.
void TRecordStore::AddChunk()
{
    constexpr std::size_t size = std::size_t(1) << ChunkBits;
    for (TColumn &c : FColumns) {
        switch (c.Kind) {
        // Numeric cells are written before they are read (a null cell is never read): no zeroing.
        case TCellKind::Int64: c.Ints.push_back(std::make_unique_for_overwrite<std::int64_t[]>(size)); break;
        case TCellKind::Float: c.Floats.push_back(std::make_unique_for_overwrite<double[]>(size)); break;
        case TCellKind::String: c.Strings.push_back(std::make_unique<QString[]>(size)); break;
        case TCellKind::Bytes: c.Blobs.push_back(std::make_unique<QByteArray[]>(size)); break;
        }
    }
    FChunkRows += size;
}

std::uint32_t TRecordStore::Alloc()
{
    // The last id freed is reused first. Its cells are already null from Free, and its generation
    // stays as Free left it.
    if (!FFree.empty()) {
        const std::uint32_t row = FFree.back();
        FFree.pop_back();
        FLive[row] = true;
        return row;
    }
    const auto row = static_cast<std::uint32_t>(FLive.size());
    // With one chunk, row 2047 still fits; row 2048 adds a second, where Cell finds it at chunk 1,
    // slot 0.
    if (row >= FChunkRows)
        AddChunk();
    FLive.push_back(true);
    FGeneration.push_back(0);
    // New chunks hold null strings and unwritten numbers: only the null flags need setting.
    for (TColumn &c : FColumns)
        c.Null.push_back(true);
    return row;
}

void TRecordStore::Free(std::uint32_t row)
{
    // A second Free would put the id in FFree twice, and two later Alloc calls would return the
    // same row.
    if (!IsLive(row))
        return;
    for (int column = 0; column < ColumnCount(); ++column)
        ClearCell(row, column);
    FLive[row] = false;
    // A bookmark taken at generation 0 stops matching from here on, even before the id is reused.
    ++FGeneration[row];
    FFree.push_back(row);
}

void TRecordStore::ClearCell(std::uint32_t row, int column)
{
    TColumn &c = FColumns[column];
    c.Null[row] = true;
    switch (c.Kind) {
    case TCellKind::Int64: Cell(c.Ints, row) = 0; break;
    case TCellKind::Float: Cell(c.Floats, row) = 0; break;
    case TCellKind::String: Cell(c.Strings, row) = QString(); break;
    case TCellKind::Bytes: Cell(c.Blobs, row) = QByteArray(); break;
    }
}

void TRecordStore::CopyRow(std::uint32_t from, std::uint32_t to)
{
    if (from == to)
        return;
    for (int column = 0; column < ColumnCount(); ++column) {
        TColumn &c = FColumns[column];
        // A null numeric cell may be unwritten, so the target is cleared and the source cell is
        // not read.
        if (c.Null[from]) {
            ClearCell(to, column);
            continue;
        }
        c.Null[to] = false;
        switch (c.Kind) {
        case TCellKind::Int64: Cell(c.Ints, to) = Cell(c.Ints, from); break;
        case TCellKind::Float: Cell(c.Floats, to) = Cell(c.Floats, from); break;
        case TCellKind::String: Cell(c.Strings, to) = Cell(c.Strings, from); break;
        case TCellKind::Bytes: Cell(c.Blobs, to) = Cell(c.Blobs, from); break;
        }
    }
}

void TRecordStore::SetNull(std::uint32_t row, int column)
{
    ClearCell(row, column);
}

// The column must be of kind Int64, as the other kinds have no Ints chunks; the same holds for
// each setter and its own kind. The row must come from Alloc.
void TRecordStore::SetInt64(std::uint32_t row, int column, std::int64_t value)
{
    TColumn &c = FColumns[column];
    Cell(c.Ints, row) = value;
    c.Null[row] = false;
}

void TRecordStore::SetFloat(std::uint32_t row, int column, double value)
{
    TColumn &c = FColumns[column];
    Cell(c.Floats, row) = value;
    c.Null[row] = false;
}

void TRecordStore::SetString(std::uint32_t row, int column, QString value)
{
    TColumn &c = FColumns[column];
    Cell(c.Strings, row) = std::move(value);
    c.Null[row] = false;
}

void TRecordStore::SetBytes(std::uint32_t row, int column, QByteArray value)
{
    TColumn &c = FColumns[column];
    Cell(c.Blobs, row) = std::move(value);
    c.Null[row] = false;
}
