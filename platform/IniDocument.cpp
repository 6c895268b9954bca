#include "IniDocument.h"

#include "SysPaths.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace iniFiles {

FileStamp FileStamp::Of(const QString &fileName)
{
    struct stat info {};
    FileStamp stamp;
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<std::int64_t>(info.st_dev);
    stamp.Inode = static_cast<std::int64_t>(info.st_ino);
    stamp.Size = static_cast<std::int64_t>(info.st_size);
    stamp.ModifiedSec = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.ModifiedNsec = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

const IniDocument &CachedDocument::Load(const QString &fileName, bool *Readable)
{
    // Stamp first, then content: a file replaced in between is parsed new under the old stamp,
    // which only costs one more parse on the next read.
    const FileStamp stamp = FileStamp::Of(fileName);
    bool readable = true;
    if (!FKept || !(stamp == FStamp)) {
        FDocument.Clear();
        readable = !stamp.Exists || FDocument.LoadFile(fileName);
        FStamp = stamp;
        FKept = readable;
    }
    if (Readable != nullptr)
        *Readable = readable;
    return FDocument;
}

bool CachedDocument::Save(const QString &fileName, const IniDocument &document, bool MakeFolder)
{
    if ((MakeFolder && !QDir().mkpath(QFileInfo(fileName).path())) || !SaveFileAtomically(fileName, document.ToBytes())) {
        FKept = false;
        return false;
    }
    FDocument = document;
    FStamp = FileStamp::Of(fileName);
    FKept = true;
    return true;
}

} // namespace iniFiles
