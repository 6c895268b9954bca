/*
 * Loads a gettext MO catalogue into a hash from message id to translation and looks texts up in
 * it. LoadFromFile hands the bytes to LoadFromData, which detects the byte order, checks the
 * header and reads both string tables through a bounds-checked reader. Messages become visible
 * only once the whole catalogue has been read.
 */
#include "MoFile.h"

#include <QFile>

#include <cstdint>

namespace {

constexpr std::uint32_t MoMagic = 0x950412de;
// Larger files are no message catalogue of this program.
constexpr qint64 MaxMoSize = 64 * 1024 * 1024;

class TMoReader
{
public:
    explicit TMoReader(const QByteArray &data) : FData(data) {}

    // Reads four bytes in the detected order, so apart from the probing in DetectOrder it must run
    // after that method. Assembling single bytes avoids any demand on alignment or on the
    // machine's own byte order.
    bool Word(qsizetype offset, std::uint32_t &value) const
    {
        if (offset < 0 || offset + 4 > FData.size())
            return false;
        const auto *p = reinterpret_cast<const unsigned char *>(FData.constData() + offset);
        value = FBigEndian ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                           : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        return true;
    }

    // Tries the magic number as little-endian first, then switches to big-endian and reads the
    // same bytes again.
    bool DetectOrder()
    {
        std::uint32_t magic = 0;
        if (!Word(0, magic))
            return false;
        if (magic == MoMagic)
            return true;
        FBigEndian = true;
        return Word(0, magic) && magic == MoMagic;
    }

    // The string of table entry index: its length and offset, then the bytes and a NUL.
    bool String(std::uint32_t table, std::uint32_t index, QString &text) const
    {
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        const qsizetype entry = qsizetype(table) + qsizetype(index) * 8;
        if (!Word(entry, length) || !Word(entry + 4, offset))
            return false;
        // The ">=" leaves room for the NUL: offset 100 with length 5 needs at least 106 bytes.
        if (qsizetype(offset) + qsizetype(length) >= FData.size())
            return false;
        QByteArray bytes = FData.mid(offset, length);
        // Plural entries hold their forms separated by NULs: the first is the singular.
        const qsizetype nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        text = QString::fromUtf8(bytes);
        return true;
    }

private:
    const QByteArray &FData;
    bool FBigEndian = false;
};

bool Refuse(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// If the file cannot be opened or is too large, the messages loaded earlier stay in place, since
// only LoadFromData clears them.
bool TMoFile::LoadFromFile(const QString &FileName, QString *Error)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(Error, QStringLiteral("Cannot open message catalogue %1").arg(FileName));
    if (file.size() > MaxMoSize)
        return Refuse(Error, QStringLiteral("Message catalogue %1 is too large").arg(FileName));
    return LoadFromData(file.readAll(), Error);
}

bool TMoFile::LoadFromData(const QByteArray &Data, QString *Error)
{
    // Cleared before any check, so refused data leaves an empty catalogue and Translate returns
    // the ids.
    FMessages.clear();
    TMoReader reader(Data);
    if (!reader.DetectOrder())
        return Refuse(Error, QStringLiteral("Not a message catalogue"));
    std::uint32_t revision = 0;
    std::uint32_t count = 0;
    std::uint32_t originals = 0;
    std::uint32_t translations = 0;
    if (!reader.Word(4, revision) || !reader.Word(8, count) || !reader.Word(12, originals) || !reader.Word(16, translations))
        return Refuse(Error, QStringLiteral("Message catalogue header cut short"));
    // Only the upper 16 bits, the major revision, decide; minor revisions are accepted.
    if ((revision >> 16) != 0)
        return Refuse(Error, QStringLiteral("Message catalogue revision %1 unknown").arg(revision >> 16));
    // Each entry takes 8 bytes in both tables: a count beyond the file cannot be true.
    if (qsizetype(count) * 8 > Data.size())
        return Refuse(Error, QStringLiteral("Message catalogue damaged"));
    // Collected locally, so an error in a later entry does not leave half a catalogue behind.
    QHash<QString, QString> messages;
    messages.reserve(qsizetype(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        QString id;
        QString text;
        if (!reader.String(originals, i, id) || !reader.String(translations, i, text))
            return Refuse(Error, QStringLiteral("Message catalogue damaged"));
        // The entry with the empty id is the catalogue's header, not a message.
        if (!id.isEmpty() && !text.isEmpty())
            messages.insert(id, text);
    }
    FMessages = std::move(messages);
    return true;
}

// Falls back to the id itself, also for entries with an empty translation, as those are not
// stored.
QString TMoFile::Translate(const QString &MsgId) const
{
    const auto it = FMessages.constFind(MsgId);
    return it == FMessages.constEnd() ? MsgId : it.value();
}
