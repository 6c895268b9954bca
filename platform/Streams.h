#pragma once
// The platform's streams as objects scripts can hold: TStream over a QIODevice, TFileStream on a
// file and TMemoryStream in memory. Positions, sizes and counts are 64-bit. Every reader and
// writer of the toolkit takes the QIODevice itself (Device()).
#include "Components.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// File modes, named as the platform names them. The share bits are accepted and ignored: files
// are not locked on this platform.
constexpr std::uint16_t fmCreate = 0xFF00;
constexpr std::uint16_t fmOpenRead = 0x0000;
constexpr std::uint16_t fmOpenWrite = 0x0001;
constexpr std::uint16_t fmOpenReadWrite = 0x0002;
constexpr std::uint16_t fmShareExclusive = 0x0010;
constexpr std::uint16_t fmShareDenyWrite = 0x0020;
constexpr std::uint16_t fmShareDenyNone = 0x0040;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TPersistent
{
public:
    QVX_CLASS_INFO;

    virtual QIODevice &Device() = 0;

    // Reads or writes up to Count bytes; the number moved. A write that moves fewer bytes
    // than asked is not an error here (WriteBuffer raises).
    virtual std::int64_t Read(char *Buffer, std::int64_t Count);
    virtual std::int64_t Write(const char *Buffer, std::int64_t Count);
    void WriteBuffer(const char *Buffer, std::int64_t Count);
    // The new position; a position before the start is refused with EStreamError. A position
    // beyond the end is allowed: reading there reads nothing, writing there extends the stream.
    virtual std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin);
    virtual std::int64_t Position() { return Device().pos(); }
    void SetPosition(std::int64_t Value) { Seek(Value, soBeginning); }
    std::int64_t Size() { return Device().size(); }
    // Copies Count bytes from Source's position; a Count of 0 copies the whole of Source from
    // its start. The number copied; EReadError when Source holds fewer bytes.
    std::int64_t CopyFrom(TStream &Source, std::int64_t Count);
};

class TFileStream : public TStream
{
public:
    // Opens FileName (fmCreate: creates or empties it). EFOpenError or EFCreateError when the
    // file cannot be opened.
    TFileStream(const QString &FileName, std::uint16_t Mode);

    QVX_CLASS_INFO;

    QIODevice &Device() override { return FFile; }
    const QString &FileName() const { return FFileName; }

private:
    QString FFileName;
    QFile FFile;
};

class TMemoryStream : public TStream
{
public:
    TMemoryStream();

    QVX_CLASS_INFO;

    QIODevice &Device() override { return FBuffer; }
    const QByteArray &Memory() const { return FData; }

    // A position beyond the end is only remembered: memory is taken when something is written
    // there, and never more than MaxSize in all (EStreamError).
    std::int64_t Read(char *Buffer, std::int64_t Count) override;
    std::int64_t Write(const char *Buffer, std::int64_t Count) override;
    std::int64_t Seek(std::int64_t Offset, TSeekOrigin Origin) override;
    std::int64_t Position() override { return FBeyond >= 0 ? FBeyond : FBuffer.pos(); }
    static constexpr std::int64_t MaxSize = std::int64_t(1) << 31;
    void Clear();
    // The whole of Stream (from its start) or the file replaces the contents; position 0.
    void LoadFromStream(TStream &Stream);
    void LoadFromStream(QIODevice &Stream);
    void LoadFromFile(const QString &FileName);
    // Writes the whole contents to Stream at its position, or to the file.
    void SaveToStream(TStream &Stream);
    void SaveToStream(QIODevice &Stream);
    void SaveToFile(const QString &FileName);

private:
    void Reopen();

    QByteArray FData;
    QBuffer FBuffer;
    std::int64_t FBeyond = -1; // the position when it lies beyond the end, else -1
};
