// Properties of wrapping and cutting over random texts, widths and settings.
#include "qvxDrawText.h"
#include "qvxDrawTextTestUtil.h"
#include "qvxUnicodeUtils.h"

#include <gtest/gtest.h>

#include <random>

using qvxtest::Layout;

namespace {

// Random paragraphs of words, blanks, style tags and Chinese; nowrap only when asked, since a cut
// does not re-open it.
class TextMaker
{
public:
    explicit TextMaker(unsigned Seed)
        : FRandom(Seed)
    {
    }

    int Pick(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(FRandom); }

    QString Paragraph(bool NoWrap)
    {
        static const char *const kWords[] = {"a", "to", "the", "paper", "butterfly", "hyphenation",
                                             "WWWWWWWWWWWW", "iiiii", "content", "x-ray", "end.", "re;do"};
        static const char *const kTags[] = {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<sub>", "</sub>",
                                            "<sup>", "</sup>", "<font color=red>", "</font>", "<strike>",
                                            "</strike>"};
        QString text;
        const int words = Pick(0, 14);
        bool inNoWrap = false;
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += Pick(0, 5) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            if (Pick(0, 3) == 0)
                text += QString::fromUtf8(kTags[Pick(0, int(std::size(kTags)) - 1)]);
            if (NoWrap && Pick(0, 6) == 0) {
                text += inNoWrap ? QStringLiteral("</nowrap>") : QStringLiteral("<nowrap>");
                inNoWrap = !inNoWrap;
            }
            if (Pick(0, 6) == 0)
                text += QString::fromUtf8("汉字排版");
            else
                text += QString::fromUtf8(kWords[Pick(0, int(std::size(kWords)) - 1)]);
        }
        return text;
    }

    QStringList Text(bool NoWrap)
    {
        QStringList lines;
        const int n = Pick(1, 4);
        for (int i = 0; i < n; ++i)
            lines << Paragraph(NoWrap);
        return lines;
    }

    void Settings(Layout &L)
    {
        L.fontName = Pick(0, 2) == 0 ? QStringLiteral("Times New Roman") : QStringLiteral("Arial");
        L.fontSize = Pick(6, 20);
        L.wordBreak = Pick(0, 1) == 1;
        L.paragraphGap = Pick(0, 3) == 0 ? Pick(0, 30) : 0;
        L.charSpacing = Pick(0, 3) == 0 ? Pick(-1, 3) : 0;
        L.lineSpacing = Pick(-2, 4);
    }

private:
    std::mt19937 FRandom;
};

// The wrapped lines joined back: a line broken at a blank keeps that blank's record, a hyphen the
// wrapper added has a copy of the record before it.
QString Rejoin(const TqvxDrawText &dt)
{
    QString joined;
    for (int i = 0; i < dt.Text().size(); ++i) {
        const QString &line = dt.Text()[i];
        const TqvxHTMLTags &tags = dt.HTMLTags().Items(i);
        if (tags.Count() == line.size() + 1)
            joined += line + QLatin1Char(' ');
        else if (line.size() >= 2 && tags.Count() == line.size()
                 && tags.Items(line.size() - 1).Position == tags.Items(line.size() - 2).Position)
            joined += line.left(line.size() - 1);
        else
            joined += line;
        if (dt.LineFlags(i) & 2)
            joined += QLatin1Char('\n');
    }
    return joined;
}

QStringList Lines(const QString &Text)
{
    TqvxWideStrings lines;
    lines.SetText(Text);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines.Strings(i);
    return result;
}

// Lines as one readable text for failure messages.
std::string Show(const QStringList &Lines)
{
    return ("[" + Lines.join(QStringLiteral("|")) + "]").toStdString();
}

// The in-bounds text ends with the blank the last kept line was broken at, and with the tags in
// front of the first character that did not fit; laid out again, the blank stays on the line and
// the tags make a blank line.
QStringList WithoutTrailingBlanks(QStringList Lines)
{
    while (!Lines.isEmpty() && Lines.last() == QLatin1String(" "))
        Lines.removeLast();
    if (!Lines.isEmpty())
        while (Lines.last().size() > 1 && Lines.last().endsWith(QLatin1Char(' ')))
            Lines.last().chop(1);
    return Lines;
}

// A rest cut inside a paragraph loses one leading blank.
QStringList WithoutLeadingBlank(QStringList Lines, bool ParaBreak)
{
    if (ParaBreak && !Lines.isEmpty() && Lines.first().size() > 1 && Lines.first().startsWith(QLatin1Char(' ')))
        Lines.first().remove(0, 1);
    return Lines;
}

} // namespace

TEST(qvxDrawTextInvariants, EveryLineFitsAndTheLinesRejoinToTheSource)
{
    TextMaker maker(20261212);
    for (int round = 0; round < 300; ++round) {
        Layout layout;
        maker.Settings(layout);
        const QStringList text = maker.Text(true);
        const int width = maker.Pick(1, 300);
        const bool firstParaBreak = maker.Pick(0, 1) == 1;
        layout.Set(text, width, firstParaBreak);
        SCOPED_TRACE(testing::Message() << "round " << round << " width " << width << " text "
                                        << text.join(QLatin1Char('|')).toStdString());
        TqvxDrawText &dt = layout.dt;
        ASSERT_EQ(dt.HTMLTags().Count(), dt.Text().size());
        for (int i = 0; i < dt.Text().size(); ++i) {
            const QString &line = dt.Text()[i];
            // A paragraph's first line is narrower by the gap, unless the text opens with a break.
            const bool narrowed = (dt.LineFlags(i) & 1) && !(i == 0 && firstParaBreak);
            const int limit = int(Round(6.25L * (narrowed ? width - layout.paragraphGap : width)));
            const std::vector<int> running = dt.MeasuredWidths(i, true);
            const bool lone = line.size() == 1 || (line.size() == 2 && line[0].isHighSurrogate());
            if (!lone) {
                EXPECT_LE(running.back(), limit) << "line " << i << " \"" << line.toStdString() << "\"";
            }
            // Every visible character stands where its record says in the source text.
            const TqvxHTMLTags &tags = dt.HTMLTags().Items(i);
            for (int c = 0; c < std::min<int>(line.size(), tags.Count()); ++c) {
                const int position = tags.Items(c).Position;
                const bool addedHyphen = c == line.size() - 1 && c > 0 && line[c] == QLatin1Char('-')
                                         && tags.Items(c - 1).Position == position;
                if (!addedHyphen && dt.GetInBoundsText()[position - 1] != line[c] && line != QLatin1String(" ")) {
                    ADD_FAILURE() << "line " << i << " char " << c;
                }
            }
        }
        QString expected;
        for (const QString &paragraph : text) {
            const QString visible = TqvxDrawText::DeleteTags(paragraph);
            expected += (visible.isEmpty() ? QStringLiteral(" ") : visible) + QLatin1Char('\n');
        }
        EXPECT_EQ(Rejoin(dt), expected);
    }
}

TEST(qvxDrawTextInvariants, TheCutPartsLaidOutAgainGiveTheSameLines)
{
    TextMaker maker(4242);
    for (int round = 0; round < 300; ++round) {
        Layout layout;
        maker.Settings(layout);
        layout.lineSpacing = std::max<Extended>(layout.lineSpacing, 0);
        const QStringList text = maker.Text(false);
        const int width = maker.Pick(20, 300);
        layout.height = maker.Pick(0, 80);
        layout.Set(text, width);
        SCOPED_TRACE(testing::Message() << "round " << round << " width " << width << " height " << layout.height
                                        << " text " << text.join(QLatin1Char('|')).toStdString());
        const QStringList before = layout.dt.Text();
        bool paraBreak = false;
        const QString rest = layout.dt.GetOutBoundsText(paraBreak);
        const QStringList kept = layout.dt.Text();
        const QString in = layout.dt.GetInBoundsText();
        ASSERT_LE(kept.size(), before.size());
        EXPECT_EQ(Show(kept), Show(before.mid(0, kept.size())));

        Layout again;
        maker.Settings(again); // keeps the random sequence in step; the settings are copied below
        again.fontName = layout.fontName;
        again.fontSize = layout.fontSize;
        again.wordBreak = layout.wordBreak;
        again.paragraphGap = layout.paragraphGap;
        again.charSpacing = layout.charSpacing;
        again.lineSpacing = layout.lineSpacing;
        again.height = 100000;
        if (!kept.isEmpty()) {
            again.Set(Lines(in), width);
            EXPECT_EQ(Show(WithoutTrailingBlanks(again.dt.Text())), Show(WithoutTrailingBlanks(kept)))
                << "in: " << in.toStdString();
        }
        if (!rest.isEmpty()) {
            again.Set(Lines(rest), width, paraBreak);
            EXPECT_EQ(Show(again.dt.Text()), Show(WithoutLeadingBlank(before.mid(kept.size()), paraBreak)))
                << "rest: " << rest.toStdString();
        }
    }
}
