#pragma once
// Record storage of the in-memory data set: one typed column per field, so a record costs a few
// bytes per numeric field and one shared string per text field, and a value is stored once
// (strings and byte arrays are moved in, never deep-copied).
//
// Rows are numbered by a physical id that never moves; freed ids are reused, and a generation
// counter per id tells a bookmark of a deleted row from the row that took its place. Columns
// grow in chunks of a few thousand rows: no cell is ever moved, and the chunks come from the
// ordinary heap, so reloading a large table reuses the memory of the previous one.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

enum class TCellKind : std::uint8_t { Int64, Float, String, Bytes };

class TRecordStore
{
public:
    explicit TRecordStore(std::vector<TCellKind> kinds);

    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    TCellKind Kind(int column) const { return FColumns[column].Kind; }

    // A new row with every cell null; reuses a freed id when there is one.
    std::uint32_t Alloc();
    void Free(std::uint32_t row);
    // Generation of an id: bumped every time the id is freed.
    std::uint32_t Generation(std::uint32_t row) const { return FGeneration[row]; }
    bool IsLive(std::uint32_t row) const { return row < FLive.size() && FLive[row]; }
    // Rows ever allocated (live or free).
    std::size_t Capacity() const { return FLive.size(); }
    void Reserve(std::size_t rows);
    // Copies every cell of one row into another.
    void CopyRow(std::uint32_t from, std::uint32_t to);

    bool IsNull(std::uint32_t row, int column) const { return FColumns[column].Null[row]; }
    void SetNull(std::uint32_t row, int column);

    std::int64_t Int64(std::uint32_t row, int column) const { return Cell(FColumns[column].Ints, row); }
    double Float(std::uint32_t row, int column) const { return Cell(FColumns[column].Floats, row); }
    const QString &String(std::uint32_t row, int column) const { return Cell(FColumns[column].Strings, row); }
    const QByteArray &Bytes(std::uint32_t row, int column) const { return Cell(FColumns[column].Blobs, row); }

    void SetInt64(std::uint32_t row, int column, std::int64_t value);
    void SetFloat(std::uint32_t row, int column, double value);
    void SetString(std::uint32_t row, int column, QString value);
    void SetBytes(std::uint32_t row, int column, QByteArray value);

private:
    static constexpr unsigned ChunkBits = 11;    // 2048 rows: chunks stay below the mmap threshold
    static constexpr std::uint32_t ChunkMask = (1u << ChunkBits) - 1;
    template <typename T>
    using TChunks = std::vector<std::unique_ptr<T[]>>;
    template <typename T>
    static T &Cell(const TChunks<T> &chunks, std::uint32_t row)
    {
        return chunks[row >> ChunkBits][row & ChunkMask];
    }

    // Only the chunks of the column's kind are used.
    struct TColumn
    {
        TCellKind Kind;
        std::vector<bool> Null;
        TChunks<std::int64_t> Ints;
        TChunks<double> Floats;
        TChunks<QString> Strings;
        TChunks<QByteArray> Blobs;
    };
    void AddChunk();
    void ClearCell(std::uint32_t row, int column);

    std::vector<TColumn> FColumns;
    std::vector<bool> FLive;
    std::vector<std::uint32_t> FGeneration;
    std::vector<std::uint32_t> FFree;
    std::size_t FChunkRows = 0;    // rows the chunks have room for
};
