// A bounded run of the chart fuzzer's harness over mutations of its seeds, so that every build
// reads cut and damaged chart streams and series data, writes them back and draws them.
#include "ChartFuzzHarness.h"
#include "FuzzMutation.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

bool RunHarness(const QByteArray &Input)
{
    return qvxFuzzChart(reinterpret_cast<const std::uint8_t *>(Input.constData()), std::size_t(Input.size()));
}

QByteArray ReadSeed(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(qvxChartFuzz, SeedsAndTheirMutationsLoadWriteBackAndDraw)
{
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/chart-fuzz"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 4);

    qvxtest::FuzzEdits edits;
    // The length bytes stay, so that the mutations fall on both parts.
    edits.Keep = 2;
    edits.MaxCopy = 48;
    edits.Tokens = {QByteArray(1, '\0'), "\x01", "\x02\xFF", "\x03\xFF\xFF", "\x06\x04NULL", "\x07\x06mbSide", "\x09", "\x0E",
                    "\x10", "\x13", "\x05\x00\x00\x00\x00\x00\x00\x00\x80\xFF\x7F", "\x0ATBarSeries", "\x0ATPieSeries",
                    "\x0DMarks.Visible", ";", ";abc;", "TPF0"};
    QRandomGenerator random(20261213);
    for (const QString &name : names) {
        const QByteArray seed = ReadSeed(dir.filePath(name));
        ASSERT_GT(seed.size(), 2) << name.toStdString();
        ASSERT_TRUE(RunHarness(seed)) << name.toStdString();
        for (int i = 0; i < 150; ++i) {
            const QByteArray input = qvxtest::FuzzMutate(seed, edits, random);
            ASSERT_TRUE(RunHarness(input)) << name.toStdString() << " mutation " << i << ": " << input.toHex().toStdString();
        }
    }
}

// The harness keeps its report from input to input: a process that ran it must still end
// cleanly, its static destructors included. A fresh process (the death test's own) is where the
// order of those destructors would show a fault.
TEST(qvxChartFuzzDeathTest, ProcessThatRanTheHarnessEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QDir dir(QStringLiteral(QVX_TEST_DATA_DIR "/chart-fuzz"));
    const QByteArray seed = ReadSeed(dir.filePath(QStringLiteral("every-kind")));
    ASSERT_GT(seed.size(), 2);
    EXPECT_EXIT(
        {
            RunHarness(seed);
            RunHarness(QByteArray());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
