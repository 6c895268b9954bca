/*
 * Moves bytes between callers and a QIODevice. The base class reads, writes, seeks and copies
 * through Device(), so a file stream has little more to do than open its QFile in the constructor.
 * The memory stream keeps its bytes in FData with FBuffer open over that same array, while FBeyond
 * holds a position past the end that the buffer itself is not given. Code that replaces FData as a
 * whole ends in Reopen, which ties the buffer to it again at position 0.
 */
#include "Streams.h"

#include "Exceptions.h"
#include "TypInfo_Builder.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

const TClassInfo &TStream::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TStream, TPersistent>(QStringLiteral("TStream")).Take());
    return Info;
}

const TClassInfo &TFileStream::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TFileStream, TStream>(QStringLiteral("TFileStream")).Take());
    return Info;
}

const TClassInfo &TMemoryStream::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMemoryStream, TStream>(QStringLiteral("TMemoryStream")).Take());
    return Info;
}

std::int64_t TStream::Read(char *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    const qint64 Result = Device().read(Buffer, Count);
    // Qt reports a failed read as -1; here it becomes 0, so a caller cannot tell an error from the
    // end of the data.
    return Result < 0 ? 0 : Result;
}

std::int64_t TStream::Write(const char *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    const qint64 Result = Device().write(Buffer, Count);
    return Result < 0 ? 0 : Result;
}

void TStream::WriteBuffer(const char *Buffer, std::int64_t Count)
{
    // Write returns 0 for a negative Count, so the expected number is raised to 0 as well and such
    // a call passes as a write of nothing.
    if (Write(Buffer, Count) != std::max<std::int64_t>(Count, 0))
        throw EStreamError(QStringLiteral("Stream write error"));
}

std::int64_t TStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    QIODevice &D = Device();
    std::int64_t Base = 0;
    if (Origin == soCurrent)
        Base = D.pos();
    else if (Origin == soEnd)
        Base = D.size();
    // With 100 bytes, an Offset of -10 from soEnd gives 90; -101 gives -1 and is refused before
    // the device is touched.
    const std::int64_t Target = Base + Offset;
    if (Target < 0 || !D.seek(Target))
        throw EStreamError(QStringLiteral("Stream seek error"));
    return D.pos();
}

std::int64_t TStream::CopyFrom(TStream &Source, std::int64_t Count)
{
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    char Chunk[65536];
    std::int64_t Left = Count;
    while (Left > 0) {
        // 150000 bytes go as 65536, 65536 and 18928. When a read falls short, the chunks before it
        // have already been written.
        const std::int64_t Part = std::min<std::int64_t>(Left, sizeof Chunk);
        if (Source.Read(Chunk, Part) != Part)
            throw EReadError(QStringLiteral("Stream read error"));
        WriteBuffer(Chunk, Part);
        Left -= Part;
    }
    return Count;
}

TFileStream::TFileStream(const QString &FileName, std::uint16_t Mode)
    : FFileName(FileName)
    , FFile(FileName)
{
    // The second test lets share bits ride along: 0xFF00 with fmShareDenyWrite is 0xFF20, and the
    // mask brings it back to fmCreate.
    if (Mode == fmCreate || (Mode & 0xFF00) == fmCreate) {
        if (!FFile.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, FFile.errorString()));
        return;
    }
    // Opening must neither create nor empty the file, as the platform's open does not; Qt
    // empties a file opened for writing only, so that one is opened by its descriptor.
    if ((Mode & 0x0003) == fmOpenWrite) {
        const int Handle = ::open(QFile::encodeName(FileName).constData(), O_WRONLY | O_CLOEXEC);
        if (Handle < 0)
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, QString::fromLocal8Bit(std::strerror(errno))));
        // FFile owns the descriptor only once this open succeeds, so a failure has to close it by
        // hand.
        if (!FFile.open(Handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(Handle);
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, FFile.errorString()));
        }
        return;
    }
    // Only the low two bits choose the access: 0x0042 (fmOpenReadWrite with fmShareDenyNone) gives
    // 2.
    const QIODevice::OpenMode Open = (Mode & 0x0003) == fmOpenReadWrite ? QIODevice::ReadWrite : QIODevice::ReadOnly;
    if (!FFile.open(Open | QIODevice::ExistingOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, FFile.errorString()));
}

TMemoryStream::TMemoryStream()
{
    Reopen();
}

std::int64_t TMemoryStream::Read(char *Buffer, std::int64_t Count)
{
    if (FBeyond >= 0)
        return 0;
    return TStream::Read(Buffer, Count);
}

std::int64_t TMemoryStream::Write(const char *Buffer, std::int64_t Count)
{
    if (Count <= 0)
        return 0;
    const std::int64_t At = Position();
    // Checked before the gap is filled, so a refused write leaves contents and position as they
    // were.
    if (At + Count > MaxSize)
        throw EStreamError(QStringLiteral("Out of memory while expanding memory stream"));
    if (FBeyond >= 0) {
        // With 10 bytes and a position of 15, five zero bytes go in first; a write of 3 then
        // starts at 15 and the size becomes 18.
        FBuffer.seek(FData.size());
        FBuffer.write(QByteArray(FBeyond - FData.size(), '\0'));
        FBeyond = -1;
    }
    return TStream::Write(Buffer, Count);
}

std::int64_t TMemoryStream::Seek(std::int64_t Offset, TSeekOrigin Origin)
{
    std::int64_t Base = 0;
    if (Origin == soCurrent)
        Base = Position();
    else if (Origin == soEnd)
        Base = FData.size();
    const std::int64_t Target = Base + Offset;
    if (Target < 0)
        throw EStreamError(QStringLiteral("Stream seek error"));
    // A target equal to the size is an ordinary position for the buffer. Past it, the buffer waits
    // at the end and FBeyond alone carries the position.
    if (Target > FData.size()) {
        FBuffer.seek(FData.size());
        FBeyond = Target;
        return Target;
    }
    FBeyond = -1;
    FBuffer.seek(Target);
    return Target;
}

void TMemoryStream::Reopen()
{
    FBeyond = -1;
    // QBuffer refuses setBuffer while it is open, so the close has to come first.
    FBuffer.close();
    FBuffer.setBuffer(&FData);
    FBuffer.open(QIODevice::ReadWrite);
}

void TMemoryStream::Clear()
{
    FData.clear();
    Reopen();
}

void TMemoryStream::LoadFromStream(TStream &Stream)
{
    LoadFromStream(Stream.Device());
}

void TMemoryStream::LoadFromStream(QIODevice &Stream)
{
    // Loading the stream from its own buffer would bring back the same bytes, so only the position
    // changes.
    if (&Stream == &FBuffer) {
        FBuffer.seek(0);
        return;
    }
    Stream.seek(0);
    // The source is read in full before the old contents are dropped.
    QByteArray Data = Stream.readAll();
    FBuffer.close();
    FData = std::move(Data);
    Reopen();
}

void TMemoryStream::LoadFromFile(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
    LoadFromStream(File);
}

void TMemoryStream::SaveToStream(TStream &Stream)
{
    SaveToStream(Stream.Device());
}

void TMemoryStream::SaveToStream(QIODevice &Stream)
{
    if (&Stream == &FBuffer)
        return;
    if (Stream.write(FData) != FData.size())
        throw EStreamError(QStringLiteral("Stream write error"));
}

void TMemoryStream::SaveToFile(const QString &FileName)
{
    // The old file stays whole until the new one is complete.
    QSaveFile File(FileName);
    // The tests run in order, so commit is reached only after every byte was written; without it
    // QSaveFile discards the new file.
    if (!File.open(QIODevice::WriteOnly) || File.write(FData) != FData.size() || !File.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, File.errorString()));
}
