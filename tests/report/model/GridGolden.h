#pragma once
// The golden table of tests/data/dmp/grid.txt, written by tests/tools/dmp_oracle.pas: the grid
// and paper arithmetic of Free Pascal's 80-bit Extended. One case per line, tab-separated:
// function, arguments, results; an Extended as the hex of its ten bytes, most significant
// first, then "=" and a readable value.
#include "PlatformTypes.h"
#include "RenderHelper.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace gridgolden {

struct TLine
{
    QString Function;
    QStringList Fields; // arguments and results
};

// The lines of one function; fails the calling test when the table or the function is missing.
inline std::vector<TLine> Lines(const QString &Function)
{
    std::vector<TLine> result;
    QFile file(qvxtest::TestDataPath(QStringLiteral("dmp/grid.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden table dmp/grid.txt";
        return result;
    }
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.takeFirst() == Function)
            result.push_back(TLine{Function, fields});
    }
    if (result.empty())
        ADD_FAILURE() << "no golden lines for " << Function.toStdString();
    return result;
}

inline Extended Value(const QString &Field)
{
    const QString hex = Field.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(hex.size(), 20) << Field.toStdString();
    unsigned char bytes[16] = {};
    for (int i = 0; i < 10; ++i)
        bytes[9 - i] = static_cast<unsigned char>(hex.mid(i * 2, 2).toUInt(nullptr, 16));
    Extended v = 0;
    std::memcpy(&v, bytes, 10);
    return v;
}

inline QString Bits(Extended V)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &V, 10);
    QString hex;
    for (int i = 9; i >= 0; --i)
        hex += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// The expected field's bits against ours, with the readable value in the message.
inline void ExpectBits(const QString &Expected, Extended Ours, const QString &What)
{
    EXPECT_EQ(Bits(Ours), Expected.section(QLatin1Char('='), 0, 0))
        << What.toStdString() << ": expected " << Expected.toStdString() << ", got " << double(Ours);
}

} // namespace gridgolden
