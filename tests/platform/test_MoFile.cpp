// Message catalogues: what msgfmt writes reads back, both byte orders, plural and context
// entries, and damaged files refused whole.
#include "MoFile.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A catalogue laid out as msgfmt lays it out (header, both tables, then the strings).
QByteArray MakeMo(const std::vector<std::pair<QByteArray, QByteArray>> &entries, bool bigEndian = false,
                  std::uint32_t revision = 0)
{
    QByteArray out;
    // Writes one 32-bit number byte by byte, so the result does not depend on the machine:
    // 0x950412de becomes de 12 04 95, or 95 04 12 de in big-endian order.
    const auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>(bigEndian ? (v >> (24 - 8 * i)) & 0xFF : (v >> (8 * i)) & 0xFF);
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    // The header is seven words of 4 bytes. Each table row is a length and an offset, 8 bytes, so
    // with two entries the tables start at 28 and 44 and the strings at 60.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * n;
    std::uint32_t strings = translations + 8 * n;
    word(0x950412de);
    word(revision);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    QByteArray pool;
    std::vector<std::uint32_t> places;
    // First the originals, then the translations: places thus has the order of the two tables,
    // with original i at index i and its translation at n + i.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &e : entries) {
            const QByteArray &s = pass == 0 ? e.first : e.second;
            // Taken before the string is appended; offsets count from the start of the file, not
            // of the pool.
            places.push_back(strings + static_cast<std::uint32_t>(pool.size()));
            pool += s;
            pool += '\0';
        }
    }
    for (std::uint32_t i = 0; i < 2 * n; ++i) {
        const auto &e = entries[i % n];
        word(static_cast<std::uint32_t>((i < n ? e.first : e.second).size()));
        word(places[i]);
    }
    return out + pool;
}

TEST(MoFile, ReadsEntriesInBothByteOrders)
{
    const std::vector<std::pair<QByteArray, QByteArray>> entries = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"设计", "Design"},
        {"预览", "Preview"},
        {"空", ""},    // untranslated
        {QByteArray("文件\0文件们", 13), QByteArray("File\0Files", 10)},
        {"menu\x04" "打开", "Open"},
    };
    for (const bool big : {false, true}) {
        TMoFile mo;
        QString error;
        ASSERT_TRUE(mo.LoadFromData(MakeMo(entries, big), &error)) << error.toStdString();
        // Six entries went in; the header under the empty name and the untranslated one are not
        // counted.
        EXPECT_EQ(mo.Count(), 4);
        EXPECT_EQ(mo.Translate(QStringLiteral("设计")), QStringLiteral("Design"));
        EXPECT_EQ(mo.Translate(QStringLiteral("预览")), QStringLiteral("Preview"));
        EXPECT_EQ(mo.Translate(QStringLiteral("空")), QStringLiteral("空"));
        // A plural entry is found by its singular, the part before the NUL, and gives the first
        // form.
        EXPECT_EQ(mo.Translate(QStringLiteral("文件")), QStringLiteral("File"));
        EXPECT_EQ(mo.Translate(QStringLiteral("menu\x04打开")), QStringLiteral("Open"));
        EXPECT_EQ(mo.Translate(QStringLiteral("未知")), QStringLiteral("未知"));
        EXPECT_FALSE(mo.Contains(QString()));
    }
}

TEST(MoFile, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = MakeMo({{"a", "b"}, {"c", "d"}});
    struct TCase
    {
        const char *Name;
        QByteArray Data;
        const char *Error;
    };
    QByteArray badOffset = good;
    // Byte 40 is the low byte of that offset: 62 becomes 127 in a file of 68 bytes.
    badOffset[28 + 8 + 4] = '\x7f';    // second original's offset far beyond the end
    QByteArray hugeCount = good;
    // With bytes 8 to 10 set, the count reads 16777215, so the tables alone would run past the
    // end.
    hugeCount[8] = '\xff';
    hugeCount[9] = '\xff';
    hugeCount[10] = '\xff';
    QByteArray noNul = good;
    noNul.chop(1);    // the last string's NUL is missing
    // The data is cut or altered to reach different checks: ten bytes still hold the right magic
    // number, and 40 bytes hold the header but not the whole first table. Revision 0x10000 is
    // refused as 1, its upper 16 bits.
    const TCase cases[] = {
        {"empty", QByteArray(), "Not a message catalogue"},
        {"magic", QByteArray("\x95\x04\x12\xdf", 4) + good.mid(4), "Not a message catalogue"},
        {"header", good.left(10), "Message catalogue header cut short"},
        {"revision", MakeMo({{"a", "b"}}, false, 0x10000), "Message catalogue revision 1 unknown"},
        {"offset", badOffset, "Message catalogue damaged"},
        {"count", hugeCount, "Message catalogue damaged"},
        {"nul", noNul, "Message catalogue damaged"},
        {"tables", good.left(40), "Message catalogue damaged"},
    };
    for (const TCase &c : cases) {
        TMoFile mo;
        // Loaded with good data first, so the count of 0 below shows that a failed load also drops
        // the earlier entries.
        ASSERT_TRUE(mo.LoadFromData(good));
        QString error;
        EXPECT_FALSE(mo.LoadFromData(c.Data, &error)) << c.Name;
        EXPECT_EQ(error.toStdString(), c.Error) << c.Name;
        EXPECT_EQ(mo.Count(), 0) << c.Name;
    }
    TMoFile mo;
    QString error;
    EXPECT_FALSE(mo.LoadFromFile(QStringLiteral("/nonexistent/x.mo"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open message catalogue"))) << error.toStdString();
}

// What the gettext tools write is what the reader reads.
TEST(MoFile, ReadsWhatMsgfmtWrites)
{
    const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
    if (msgfmt.isEmpty())
        GTEST_SKIP() << "msgfmt not installed";
    QTemporaryDir dir;
    QFile po(dir.filePath(QStringLiteral("t.po")));
    ASSERT_TRUE(po.open(QIODevice::WriteOnly));
    po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
             "msgid \"打开打印模板\"\nmsgstr \"Open a print template\"\n\n"
             "msgctxt \"menu\"\nmsgid \"保存\"\nmsgstr \"Save\"\n\n"
             "msgid \"一个\"\nmsgid_plural \"多个\"\nmsgstr[0] \"one\"\nmsgstr[1] \"many\"\n\n"
             "msgid \"引号\\n\"\nmsgstr \"\\\"quoted\\\"\\n\"\n");
    // Closing flushes the text to disk before msgfmt, a separate process, reads it.
    po.close();
    const QString out = dir.filePath(QStringLiteral("t.mo"));
    // Waits for the tool to end; a tool that cannot start or crashes gives a negative result, so
    // that fails here too.
    ASSERT_EQ(QProcess::execute(msgfmt, {QStringLiteral("-o"), out, po.fileName()}), 0);
    TMoFile mo;
    QString error;
    ASSERT_TRUE(mo.LoadFromFile(out, &error)) << error.toStdString();
    EXPECT_EQ(mo.Translate(QStringLiteral("打开打印模板")), QStringLiteral("Open a print template"));
    EXPECT_EQ(mo.Translate(QStringLiteral("menu\x04保存")), QStringLiteral("Save"));
    EXPECT_EQ(mo.Translate(QStringLiteral("一个")), QStringLiteral("one"));
    EXPECT_EQ(mo.Translate(QStringLiteral("引号\n")), QStringLiteral("\"quoted\"\n"));
}

} // namespace
