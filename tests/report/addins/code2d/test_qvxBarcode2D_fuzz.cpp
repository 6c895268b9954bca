// A bounded run of the 2D code fuzzer's harness over mutations of its seeds, so that every build
// exercises odd grids, ratios, ordinals, code pages and texts in both symbologies.
#include "Code2DFuzzHarness.h"
#include "FuzzMutation.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

bool RunHarness(const QByteArray &Input)
{
    return qvxFuzz2DCodes(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
}

QByteArray ReadSeed(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Barcode2DFuzz, SeedsAndTheirMutationsKeepTheSymbolsWithinTheirLimits)
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/code2d-fuzz"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 8);

    qvxtest::FuzzEdits edits;
    edits.MaxCopy = 48;
    edits.Tokens = {"&1;", "&", ";", "1234567890123", "\xE9", "\xFF", QByteArray(1, '\0'), "\x80", "\x1D",
                    "ABCDEF", "abc", " ", "\r\n", "\t", ";<>@", "\xE4\xB8\xAD", "*>"};
    QRandomGenerator random(20261212);
    for (const QString &name : names) {
        const QByteArray seed = ReadSeed(dir.filePath(name));
        ASSERT_FALSE(seed.isEmpty()) << name.toStdString();
        ASSERT_TRUE(RunHarness(seed)) << name.toStdString();
        for (int i = 0; i < 150; ++i) {
            QByteArray input = qvxtest::FuzzMutate(seed, edits, random);
            // Settings change now and then as well.
            if (input.size() > 7 && random.bounded(3) == 0)
                input[random.bounded(7)] = char(random.bounded(256));
            ASSERT_TRUE(RunHarness(input)) << name.toStdString() << " mutation " << i << ": " << input.toHex().toStdString();
        }
    }
}
