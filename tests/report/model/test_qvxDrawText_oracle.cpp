// The engine against tables written by an independent program that reads the test fonts with
// FreeType (tests/tools/drawtext_oracle.cpp): advances at the layout pixel sizes and the lines
// of a table of texts.
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"
#include "qvxDrawText_fonts.h"
#include "RenderHelper.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

using qvxtest::Layout;

namespace {

// Replays tables of precomputed results through the engine, so a difference points to a row of
// data rather than to a hand-written expectation. ReadTable splits each line at its tabs, skipping
// blank lines and those starting with #, and the tests turn the columns into a face or a Layout
// and compare the last columns with the result. A file that cannot be opened gives an empty list,
// which is why both tests assert a minimum row count before their loops: with no rows they would
// pass unchecked.
QList<QStringList> ReadTable(const QString &Name)
{
    QList<QStringList> rows;
    QFile file(qvxtest::TestDataPath(QStringLiteral("drawtext/") + Name));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows << line.split(QLatin1Char('\t'));
    }
    return rows;
}

} // namespace

TEST(qvxDrawTextOracle, AdvancesEqualFreeTypesAtTheLayoutSizes)
{
    const QList<QStringList> rows = ReadTable(QStringLiteral("advances.tsv"));
    ASSERT_GT(rows.size(), 1000);
    int checked = 0;
    for (const QStringList &row : rows) {
        ASSERT_EQ(row.size(), 4);
        // Any other word in this column selects the regular face; no row can ask for bold and
        // italic together.
        const bool bold = row[0] == QLatin1String("bold");
        const bool italic = row[0] == QLatin1String("italic");
        const int pixels = qvxMeasuringFontHeight(row[1].toInt());
        const char32_t code = row[2].toUInt();
        EXPECT_EQ(qvxFontFace(QStringLiteral("Arial"), bold, italic).Advance(code, pixels), row[3].toInt())
            << row.join(QLatin1Char(' ')).toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, rows.size());
}

TEST(qvxDrawTextOracle, WrappedLinesEqualTheOraclesLines)
{
    const QList<QStringList> rows = ReadTable(QStringLiteral("lines.tsv"));
    ASSERT_GE(rows.size(), 10);
    for (const QStringList &row : rows) {
        ASSERT_GE(row.size(), 6);
        SCOPED_TRACE(row[0].toStdString());
        Layout layout;
        layout.fontSize = row[1].toInt();
        layout.charSpacing = row[3].toDouble();
        QString source = row[4];
        // A bar in the source text switches word breaking on for the row and is then removed, so
        // it is never measured or expected in a line.
        layout.wordBreak = source.contains(QLatin1Char('|'));
        source.remove(QLatin1Char('|'));
        layout.Set(QStringList{source}, row[2].toInt());
        // Columns from the sixth on are the expected lines, as many as the row has.
        EXPECT_EQ(layout.dt.Text().join(QLatin1Char('\t')).toStdString(), row.mid(5).join(QLatin1Char('\t')).toStdString());
    }
}
