/*
 * Reads, caches and rewrites ini files, using a stat stamp to decide whether a parsed document
 * still matches the disk. Loading goes through the cache, which parses again only when the stamp
 * differs. Edits either go to disk at once or are queued, shown through a patched copy of the
 * document, and replayed on the current file when flushed. Both routes refuse to write over a file
 * that exists but cannot be read.
 */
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
    // A failed stat gives the default stamp, and two of those compare equal, so a missing file is
    // cached like any other.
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
        // LoadFile also answers false for a missing file, so the stamp is asked first: no file
        // counts as a readable, empty document that may be kept.
        readable = !stamp.Exists || FDocument.LoadFile(fileName);
        FStamp = stamp;
        FKept = readable;
    }
    if (Readable != nullptr)
        *Readable = readable;
    return FDocument;
}

bool CachedDocument::Save(const QString &fileName, const IniDocument &document, FileForm form, bool MakeFolder)
{
    if ((MakeFolder && !QDir().mkpath(QFileInfo(fileName).path())) || !SaveFileAtomically(fileName, document.ToBytes(form))) {
        // Drops the cached document, so the next Load parses the file again whatever its stamp.
        FKept = false;
        return false;
    }
    FDocument = document;
    FStamp = FileStamp::Of(fileName);
    FKept = true;
    return true;
}

bool CachedDocument::Change(const QString &fileName, const DocumentEdit &edit, FileForm form, bool MakeFolder)
{
    bool readable = true;
    // Works on a copy: an edit whose save fails must not show up in the cached document.
    IniDocument document = Load(fileName, &readable);
    if (!readable)
        return false;
    return !edit(document) || Save(fileName, document, form, MakeFolder);
}

FileState CheckFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Intact; // unreadable is not cut short; the store says so itself
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // UTF-16 files come from elsewhere: nothing is known of how they end.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return FileState::Intact;
    const QByteArray head = QByteArray(HeadLine().data(), HeadLine().size());
    const QByteArray end = QByteArray(EndLine().data(), EndLine().size());
    if (bytes.startsWith(head)) {
        const QByteArray tail = bytes.trimmed();
        // The end line must stand on a line of its own: a file ending in "Name=; end of settings"
        // has '=' before it and counts as cut short. Trimming allows for the closing CR LF.
        return tail.endsWith(end) && (tail.size() == end.size() || tail.at(tail.size() - end.size() - 1) == '\n')
                   ? FileState::Intact
                   : FileState::CutShort;
    }
    return FileState::Intact;
}

const IniDocument &PendingChanges::View(CachedDocument &cache, const QString &fileName, bool *Readable)
{
    bool readable = true;
    const IniDocument &onDisk = cache.Load(fileName, &readable);
    if (Readable != nullptr)
        *Readable = readable;
    if (FEdits.empty())
        return onDisk;
    // A changed stamp means the view rests on old content, so all held edits are replayed in order
    // on the new document.
    if (!FViewValid || !(cache.Stamp() == FBase)) {
        FView = onDisk;
        for (const Edit &edit : FEdits)
            edit(FView);
        FBase = cache.Stamp();
        FViewValid = true;
    }
    return FView;
}

bool PendingChanges::Add(CachedDocument &cache, const QString &fileName, const Edit &edit)
{
    bool readable = true;
    const IniDocument &current = View(cache, fileName, &readable);
    if (!readable)
        return false;
    // With nothing held, View returned the cache's document and left FView alone, so the edit
    // needs a fresh copy to start from. Otherwise current is FView itself, already up to date.
    if (FEdits.empty()) {
        FView = current;
        FBase = cache.Stamp();
        FViewValid = true;
    }
    // An edit that changes nothing is not held, yet the result is still true.
    if (edit(FView))
        FEdits.push_back(edit);
    return true;
}

bool PendingChanges::Flush(CachedDocument &cache, const QString &fileName, bool MakeFolder)
{
    if (FEdits.empty())
        return true;
    bool readable = true;
    IniDocument document = cache.Load(fileName, &readable);
    if (!readable)
        return false;
    for (const Edit &edit : FEdits)
        edit(document);
    // Returning before the clear keeps the edits for another Flush.
    if (!cache.Save(fileName, document, FileForm::Marked, MakeFolder))
        return false;
    FEdits.clear();
    FViewValid = false;
    return true;
}

} // namespace iniFiles
