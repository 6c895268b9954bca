// A bounded run of the barcode fuzzer's harness over mutations of its seeds, so that every build
// exercises odd ratios, angles, checksum switches and broken Code 128 escapes in every symbology.
#include "BarcodeFuzzHarness.h"
#include "FuzzMutation.h"
#include "barcode/qvxBarcod.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

bool RunHarness(const QByteArray &Input)
{
    return qvxFuzzBarcode(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
}

QByteArray ReadSeed(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(qvxBarcodFuzz, SeedsAndTheirMutationsKeepPatternAndWidthInStep)
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/barcode-fuzz"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), BarcodeTypeCount) << "one seed per symbology at least";

    qvxtest::FuzzEdits edits;
    // The first byte picks the symbology and stays, so that every one is mutated.
    edits.Keep = 1;
    edits.MaxCopy = 24;
    edits.Tokens = {"&A;", "&b;", "&C;", "&S;", "&1;", "&fnc1;", "&2;", "&3;", "&4;", "&", ";", "&FNC1",
                    "0", "12345", "1234", " ", "\x7f", QByteArray(1, '\0'), "\x01", "\xff", "a", "Z"};
    QRandomGenerator random(20261212);
    for (const QString &name : names) {
        const QByteArray seed = ReadSeed(dir.filePath(name));
        ASSERT_FALSE(seed.isEmpty()) << name.toStdString();
        ASSERT_TRUE(RunHarness(seed)) << name.toStdString();
        for (int i = 0; i < 200; ++i) {
            QByteArray input = qvxtest::FuzzMutate(seed, edits, random);
            // The setting bytes are fair game too: now and then a new ratio, flags or angle.
            if (input.size() > 4 && random.bounded(4) == 0)
                input[1 + random.bounded(4)] = char(random.bounded(256));
            ASSERT_TRUE(RunHarness(input)) << name.toStdString() << " mutation " << i << ": " << input.toHex().toStdString();
        }
    }
}
