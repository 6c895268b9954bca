// A bounded run of the template-XML fuzzer's harness over mutations of the seed files, so that
// every build exercises the hostile-input paths the libFuzzer target explores at length.
#include "qvxXMLFuzzHarness.h"

#include "RenderHelper.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray fuzzMutate(QByteArray bytes, QRandomGenerator &rnd)
{
    static const char *const tokens[] = {"<", ">", "/>", "</", "\"", "=", " ", "&#", ";", "&quot;", "<!--", "-->",
                                         " ld=\"0\"", "<TqvxTestView Name=\"Z\">", "</TqvxReport>", "&#0;", "\r\n",
                                         "Font.", "Sub.", ".Text", "PropData=\"FF", "<?xml version=\"1.0\"?>"};
    const int edits = rnd.bounded(1, 6);
    for (int e = 0; e < edits; ++e) {
        const int at = bytes.isEmpty() ? 0 : rnd.bounded(int(bytes.size()));
        switch (rnd.bounded(5)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = char(rnd.bounded(256));
            break;
        case 1:
            bytes.remove(at, rnd.bounded(1, 16));
            break;
        case 2:
            bytes.insert(at, tokens[rnd.bounded(int(std::size(tokens)))]);
            break;
        case 3: {
            const int from = bytes.isEmpty() ? 0 : rnd.bounded(int(bytes.size()));
            bytes.insert(at, bytes.mid(from, rnd.bounded(1, 64)));
            break;
        }
        default:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(qvxXMLFuzz, MutatedSeedsNeitherCrashNorLoseRoundTrips)
{
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("xml")));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QRandomGenerator rnd(20240601);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        EXPECT_TRUE(qvxFuzzTemplateXml(reinterpret_cast<const std::uint8_t *>(seed.constData()), std::size_t(seed.size())))
            << name.toStdString();
        for (int i = 0; i < 400; ++i) {
            const QByteArray input = fuzzMutate(seed, rnd);
            ASSERT_TRUE(qvxFuzzTemplateXml(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())))
                << name.toStdString() << " mutation " << i << ": " << input.toStdString();
        }
    }
}
