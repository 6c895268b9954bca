// A bounded run of the DataStruct fuzzer's harness over edits of the seed files, so that every
// build walks the hostile-input paths that the libFuzzer target explores at length.
#include "DataStructFuzzHarness.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// JSON-shaped edits: a token put in, a span dropped, doubled or cut off at a random place.
QByteArray EditJson(const QByteArray &seed, QRandomGenerator &rnd)
{
    static const char *const fragments[] = {"{", "}", "[", "]", ",", ":", "\"", "'", "//", "/*", "*/", "null", "TRUE",
                                         "-", "0", "1e999", "9223372036854775808", "\\u", "\"Cols\":", "\"Data\":[",
                                         "\"type\":\"DateTime\"", "\"base64/png:", "\"base64/pdf:JVBERi0=\"", "\xEF\xBB\xBF"};
    QByteArray text = seed;
    for (int round = rnd.bounded(1, 5); round > 0; --round) {
        const qsizetype place = rnd.bounded(static_cast<int>(text.size()) + 1);
        const int span = rnd.bounded(1, 24);
        const int kind = rnd.bounded(4);
        if (kind == 0)
            text.insert(place, fragments[rnd.bounded(static_cast<int>(std::size(fragments)))]);
        else if (kind == 1)
            text.remove(place, span);
        else if (kind == 2)
            text.insert(place, text.mid(rnd.bounded(static_cast<int>(text.size()) + 1), span));
        else
            text.truncate(place + span);
    }
    return text;
}

} // namespace

TEST(DataStructFuzz, EditedSeedsKeepTheInvariants)
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/json"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3);
    QRandomGenerator rnd(27031);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        ASSERT_FALSE(seed.isEmpty()) << name.toStdString();
        EXPECT_TRUE(FuzzDataStruct(reinterpret_cast<const std::uint8_t *>(seed.constData()), static_cast<std::size_t>(seed.size())))
            << name.toStdString();
        for (int i = 0; i < 1000; ++i) {
            const QByteArray input = EditJson(seed, rnd);
            ASSERT_TRUE(FuzzDataStruct(reinterpret_cast<const std::uint8_t *>(input.constData()), static_cast<std::size_t>(input.size())))
                << name.toStdString() << " edit " << i << ": " << input.toStdString();
        }
    }
}
