// A bounded run of the text-engine fuzzer's harness over mutations of a few seeds, so that every
// build exercises odd tags, widths of 0, negative spacings and any rotation.
#include "qvxDrawTextFuzzHarness.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Each setting becomes one byte ahead of the text; 255 goes in as 0xFF even where char is signed.
// The text ends at its first NUL.
QByteArray Seed(std::initializer_list<int> Settings, const char *Text)
{
    QByteArray bytes;
    for (int b : Settings)
        bytes.append(char(b));
    return bytes + QByteArray(Text);
}

// Takes the bytes by value, so the caller's seed stays unchanged.
QByteArray DrawTextMutate(QByteArray bytes, QRandomGenerator &rnd)
{
    static const char *const tokens[] = {"<b>", "</b>", "<i>", "<u>", "</u>", "<sub>", "</sup>", "<sup>",
                                         "<nowrap>", "</nowrap>", "<strike>", "</font>", "<font color=",
                                         "\"#FF00", "\"", "red>", "<", ">", " ", "  ", "\n", "-", "汉字",
                                         "\xF0\x9F\x98\x80", "\r\n", "WWWWWWWW", "\xC2\xA0"};
    // The upper bound is exclusive: one to five edits.
    const int edits = rnd.bounded(1, 6);
    for (int e = 0; e < edits; ++e) {
        // Offsets count bytes over settings and text alike, so an edit may change or shift the
        // settings or split a UTF-8 character.
        const int at = bytes.isEmpty() ? 0 : rnd.bounded(int(bytes.size()));
        switch (rnd.bounded(4)) {
        case 0:
            if (!bytes.isEmpty())
                bytes[at] = char(rnd.bounded(256));
            break;
        case 1:
            // Removes one to seven bytes, fewer when the end comes first.
            bytes.remove(at, rnd.bounded(1, 8));
            break;
        // Takes draws 2 and 3, so about half the edits insert; on empty bytes only this case has
        // an effect.
        default:
            bytes.insert(at, tokens[rnd.bounded(int(std::size(tokens)))]);
            break;
        }
    }
    return bytes;
}

} // namespace

TEST(qvxDrawTextFuzz, MutatedSeedsKeepTheLayoutInStep)
{
    const QByteArray seeds[] = {
        Seed({255, 45, 0, 60, 40, 10, 4, 2, 8, 3, 1, 64}, "<b>bold</b> and <i>italic</i> words\nsecond <sub>2</sub> line"),
        Seed({63, 90, 0, 0, 0, 9, 252, 200, 0, 1, 2, 10}, "<nowrap>no wrap here</nowrap> <font color=\"#00FF00\">green"),
        Seed({27, 14, 1, 30, 255, 20, 0, 248, 250, 2, 0, 200}, "hyphenation butterfly papers content\n\n汉字排版"),
    };
    // The fixed seed repeats the same mutations every run; all seeds share the generator, so
    // changing one loop shifts later inputs.
    QRandomGenerator rnd(20261212);
    for (const QByteArray &seed : seeds) {
        ASSERT_TRUE(qvxFuzzDrawText(reinterpret_cast<const std::uint8_t *>(seed.constData()), std::size_t(seed.size())));
        for (int i = 0; i < 300; ++i) {
            // Mutates the original seed each time, so edits don't pile up.
            const QByteArray input = DrawTextMutate(seed, rnd);
            ASSERT_TRUE(qvxFuzzDrawText(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size())))
                << "mutation " << i << ": " << input.toHex().toStdString();
        }
    }
}
