// A bounded run of the style-file fuzzer's harness over mutations of its seeds, so that every
// build exercises the hostile-input paths the libFuzzer target explores at length.
#include "qvxStylesFuzzHarness.h"

#include "FuzzMutation.h"
#include "RenderHelper.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

TEST(qvxStylesFuzz, MutatedSeedsNeitherCrashNorLoseRoundTrips)
{
    const QDir dir(qvxtest::TestDataPath(QStringLiteral("styles")));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    qvxtest::FuzzEdits edits;
    edits.Keep = 1;
    edits.Tokens = {"<", ">", "/>", "</", "\"", "=", " ", "&#", ";", "<item", "<style", "</style>", "<stylesheet>",
                    " Name=\"", " Name=\"Title\"", " FillType=\"ftGlass\"", " FillType=\"ftGradient\"", " FillType=\"9\"",
                    " Fill.", " Font.", " Frame.", " Color=\"", " ApplyFont=\"", " InheritedName=\"", "\r\n", "&#0;"};
    QRandomGenerator rnd(20261212);
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray seed = file.readAll();
        EXPECT_TRUE(qvxFuzzStyles(reinterpret_cast<const std::uint8_t *>(seed.constData()), std::size_t(seed.size())))
            << name.toStdString();
        for (int i = 0; i < 400; ++i) {
            QByteArray input = qvxtest::FuzzMutate(seed, edits, rnd);
            // The same mutation also read as the other kind of file.
            for (const char selector : {'0', '1'}) {
                if (!input.isEmpty())
                    input[0] = selector;
                ASSERT_TRUE(qvxFuzzStyles(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())))
                    << name.toStdString() << " mutation " << i << ": " << input.toStdString();
            }
        }
    }
}
