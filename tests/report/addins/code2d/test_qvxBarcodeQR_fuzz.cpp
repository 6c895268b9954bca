// A bounded run of the QR fuzzer's harness over mutations of its seeds, so that every build
// exercises odd settings, ECI escapes, code pages and texts near the size limits.
#include "FuzzMutation.h"
#include "QRFuzzHarness.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

bool RunHarness(const QByteArray &Input)
{
    return qvxFuzzQR(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
}

TEST(qvxBarcodeQRFuzz, SeedsAndTheirMutationsKeepTheSymbolsShape)
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/qr-fuzz"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 6);
    qvxtest::FuzzEdits edits;
    edits.MaxCopy = 64;
    edits.Tokens = {"&ECI", "&ECI26;", "&ECI25;", "&ECI99;", "&ECI-1;", "&ECIxx;", ";", "0123456789", "HELLO",
                    "\xC3\xA4", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", QByteArray(1, '\0'), "\xff", " "};
    QRandomGenerator random(20261212);
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        ASSERT_TRUE(RunHarness(seed)) << name.toStdString();
        for (int i = 0; i < 40; ++i) {
            QByteArray input = qvxtest::FuzzMutate(seed, edits, random);
            if (input.size() > int(QRFuzzSettings) && random.bounded(3) == 0)
                input[random.bounded(int(QRFuzzSettings))] = char(random.bounded(256));
            ASSERT_TRUE(RunHarness(input)) << name.toStdString() << " mutation " << i << ": " << input.toHex().toStdString();
        }
    }
}

} // namespace
