// The streams and the object list: what the file modes open and refuse, copying, positions
// beyond the end of a memory stream, and list entries that read nil once their object is gone.
#include "Exceptions.h"
#include "List.h"
#include "Streams.h"
#include "StringList.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Streams, FileModesOpenWhatExistsAndCreateOnlyWithfmCreate)
{
    QTemporaryDir Dir;
    const QString Path = Dir.filePath(QStringLiteral("f.bin"));
    struct Case
    {
        std::uint16_t Mode;
        bool Exists;       // the file is there before
        const char *Error; // exception class, or nullptr
        QByteArray After;  // the file afterwards, having written "xy" when writable
    };
    const Case Cases[] = {
        {fmOpenRead, false, "EFOpenError", "<missing>"},
        {fmOpenWrite, false, "EFOpenError", "<missing>"},
        {fmOpenReadWrite | fmShareExclusive, false, "EFOpenError", "<missing>"},
        {fmCreate, false, nullptr, "xy"},
        {fmCreate | fmShareDenyWrite, true, nullptr, "xy"},
        {fmOpenWrite | fmShareDenyNone, true, nullptr, "xyold"},
        {fmOpenReadWrite, true, nullptr, "xyold"},
        {fmOpenRead | fmShareDenyWrite, true, nullptr, "abold"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Mode);
        QFile::remove(Path);
        if (C.Exists) {
            QFile File(Path);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write("abold");
        }
        try {
            TFileStream Stream(Path, C.Mode);
            EXPECT_EQ(C.Error, nullptr);
            if ((C.Mode & 0x0003) != fmOpenRead || C.Mode == fmCreate || (C.Mode & 0xFF00) == fmCreate)
                Stream.WriteBuffer("xy", 2);
        } catch (const Exception &E) {
            ASSERT_NE(C.Error, nullptr) << E.Message().toStdString();
            EXPECT_EQ(E.ClassName(), QLatin1String(C.Error));
        }
        EXPECT_EQ(FileBytes(Path), C.After);
    }
}

TEST(Streams, CopyFromAndPositionsBeyondTheEnd)
{
    TMemoryStream Source;
    Source.WriteBuffer("abcdef", 6);
    TMemoryStream Target;
    EXPECT_EQ(Target.CopyFrom(Source, 0), 6);
    EXPECT_EQ(Target.Memory(), QByteArray("abcdef"));
    Source.SetPosition(4);
    EXPECT_THROW(Target.CopyFrom(Source, 3), EReadError);

    // A position past the end takes no memory until something is written there.
    EXPECT_EQ(Target.Seek(100, soBeginning), 100);
    EXPECT_EQ(Target.Size(), 6); // the short read failed before anything was written
    char Buffer[4];
    EXPECT_EQ(Target.Read(Buffer, 4), 0);
    EXPECT_EQ(Target.Seek(-90, soCurrent), 10);
    Target.WriteBuffer("z", 1);
    EXPECT_EQ(Target.Size(), 11);
    EXPECT_EQ(Target.Memory().mid(6), QByteArray("\0\0\0\0z", 5));
    EXPECT_THROW(Target.Seek(-1, soBeginning), EStreamError);
    // Seeking far is free; writing there is refused.
    EXPECT_EQ(Target.Seek(TMemoryStream::MaxSize, soBeginning), TMemoryStream::MaxSize);
    EXPECT_THROW(Target.WriteBuffer("z", 1), EStreamError);
    EXPECT_EQ(Target.Size(), 11);
}

TEST(Lists, EntriesReadNilOnceTheirObjectIsFreed)
{
    TList List;
    auto First = std::make_unique<TStringList>();
    TStringList Second;
    EXPECT_EQ(List.Add(First.get()), 0);
    List.Add(&Second);
    List.Insert(1, nullptr);
    EXPECT_EQ(List.Count(), 3);
    First.reset();
    EXPECT_EQ(List.Items(0), nullptr);
    EXPECT_EQ(List.IndexOf(&Second), 2);
    EXPECT_EQ(List.Remove(&Second), 2);
    EXPECT_EQ(List.Remove(&Second), -1);
    EXPECT_THROW(List.Items(2), EListError);
    EXPECT_THROW(List.Insert(3, nullptr), EListError);
}
