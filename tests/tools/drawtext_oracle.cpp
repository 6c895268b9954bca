// Oracle for the text engine's measuring and wrapping.
//
// Reads the pinned test fonts with FreeType directly (no Qt, no fontconfig) and writes
//   advances.tsv  style, point size, code point, whole-pixel advance on the 600-dpi device
//   lines.tsv     a table of texts with the lines a greedy wrapper of its own breaks them into
// The output is committed under tests/data/drawtext/ and compared by
// tests/report/model/test_qvxDrawText_oracle.cpp, so the tests need no FreeType headers.
//
// Build and run (from the repository root):
//   g++ -std=c++17 -O1 -o build/drawtext_oracle tests/tools/drawtext_oracle.cpp $(pkg-config --cflags --libs freetype2)
//   build/drawtext_oracle tests/data/drawtext
//
// Advances are the fonts' design advances (hmtx, read unscaled) times the pixel size over the
// em size, rounded to whole pixels with halves to even; the pixel size of a point size is
// Round(size * 600 / 72), halves to even. Characters the Latin face lacks come from the Chinese
// face. In lines.tsv a "|" in a source text marks where a word may be hyphenated (the wrapper
// then hyphenates, the test lays the text out with hyphenation on and the marks removed).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char *const kFontDir = "/usr/share/fonts/truetype/";
const char *const kStyleNames[] = {"regular", "bold", "italic"};
const char *const kStyleFiles[] = {"liberation2/LiberationSans-Regular.ttf", "liberation2/LiberationSans-Bold.ttf",
                                   "liberation2/LiberationSans-Italic.ttf"};
const int kSizes[] = {8, 9, 10, 12, 20};

FT_Library library;
FT_Face faces[3];
FT_Face chinese;

FT_Face Open(const std::string &file)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, (std::string(kFontDir) + file).c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        std::exit(1);
    }
    return face;
}

// a * b / c rounded to the nearest integer, halves to even (all positive).
long RoundDiv(long a, long b, long c)
{
    const long q = a * b / c;
    const long r = a * b % c;
    if (2 * r > c || (2 * r == c && q % 2 == 1))
        return q + 1;
    return q;
}

int PixelSize(int points)
{
    return int(RoundDiv(points, 600, 72));
}

int Advance(int style, unsigned codePoint, int pixels)
{
    FT_Face face = faces[style];
    FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
    if (glyph == 0 && codePoint >= 32) {
        const FT_UInt other = FT_Get_Char_Index(chinese, codePoint);
        if (other != 0) {
            face = chinese;
            glyph = other;
        }
    }
    FT_Fixed units = 0;
    FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units);
    return int(RoundDiv(long(units), pixels, face->units_per_EM));
}

std::vector<unsigned> Decode(const std::string &s)
{
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if (c < 0xE0) { cp = c & 0x1F; extra = 1; }
        else if (c < 0xF0) { cp = c & 0x0F; extra = 2; }
        else { cp = c & 0x07; extra = 3; }
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

std::string Encode(const std::vector<unsigned> &cps)
{
    std::string s;
    for (unsigned cp : cps) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            s += char(0xC0 | (cp >> 6));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xE0 | (cp >> 12));
            s += char(0x80 | ((cp >> 6) & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

struct Char
{
    unsigned cp;
    int style;      // 0 regular, 1 bold, 2 italic
    bool noWrap;    // a blank that is no break point
    bool hyphenAfter; // a marked hyphenation point follows
};

// Visible characters of a source text: the tags <b> <i> <nowrap> and their closing forms are
// taken out, "|" marks hyphenation points.
std::vector<Char> Parse(const std::string &source)
{
    std::vector<Char> out;
    const std::vector<unsigned> cps = Decode(source);
    bool bold = false, italic = false, noWrap = false;
    auto startsWith = [&](size_t i, const char *tag) {
        for (size_t k = 0; tag[k]; ++k)
            if (i + k >= cps.size() || cps[i + k] != static_cast<unsigned char>(tag[k]))
                return false;
        return true;
    };
    for (size_t i = 0; i < cps.size();) {
        struct { const char *tag; bool *flag; bool value; } tags[] = {
            {"<b>", &bold, true}, {"</b>", &bold, false}, {"<i>", &italic, true}, {"</i>", &italic, false},
            {"<nowrap>", &noWrap, true}, {"</nowrap>", &noWrap, false}};
        bool taken = false;
        for (auto &t : tags)
            if (startsWith(i, t.tag)) {
                *t.flag = t.value;
                i += std::string(t.tag).size();
                taken = true;
                break;
            }
        if (taken)
            continue;
        if (cps[i] == '|') {
            if (!out.empty())
                out.back().hyphenAfter = true;
            ++i;
            continue;
        }
        out.push_back({cps[i], bold ? 1 : italic ? 2 : 0, noWrap && cps[i] == ' ', false});
        ++i;
    }
    return out;
}

struct Case
{
    const char *name;
    int points;
    int width;       // document units
    double spacing;  // document units
    const char *source;
};

const Case kCases[] = {
    {"latin", 10, 200, 0, "The quick brown fox jumps over the lazy dog"},
    {"latin narrow", 10, 60, 0, "The quick brown fox jumps over the lazy dog"},
    {"latin small", 8, 90, 0, "Reports break lines in the same places on every device"},
    {"tags", 12, 120, 0, "Some <b>bold words</b> and <i>italic ones</i> in one paragraph"},
    {"italic", 12, 150, 0, "<i>The whole line in italic and then some more words</i>"},
    {"chinese", 10, 80, 0, "汉字排版测试报表设计器中文换行规则"},
    {"mixed", 9, 100, 0, "报表 report 设计 designer 中文 text 混排"},
    {"nowrap", 10, 90, 0, "<nowrap>keep these words</nowrap> together or not at all"},
    {"hyphenation", 10, 70, 0, "ab pa|pers and co|n|tent of pa|pers"},
    {"hyphenation narrow", 10, 45, 0, "ab pa|pers and co|n|tent of pa|pers"},
    {"hyphenation narrower", 10, 32, 0, "ab pa|pers and co|n|tent of pa|pers"},
    {"hyphenation without blanks", 20, 60, 0, "but|te|r|f|ly"},
    {"spacing", 10, 100, 2, "spaced out letters here and there"},
    {"negative spacing", 8, 100, -0.5, "tight letters are narrower than usual"},
    {"wide letters", 20, 5, 0, "Wide"},
    {"large", 20, 150, 0, "Large type wraps sooner"},
};

long RoundHalfEven(double v)
{
    const double f = std::floor(v);
    const double d = v - f;
    long r = long(f);
    if (d > 0.5 || (d == 0.5 && (r % 2 != 0)))
        ++r;
    return r;
}

// The greedy wrapper: a line takes characters while their widths fit; it breaks at the last
// blank (which is dropped), or at the last marked hyphenation point after it whose prefix and
// hyphen fit, or, without a blank, at such a point or after the last character that fits; a
// character wider than the box stands alone.
std::vector<std::string> Wrap(const Case &c)
{
    const std::vector<Char> chars = Parse(c.source);
    const int pixels = PixelSize(c.points);
    const long spacing = RoundHalfEven(6.25 * c.spacing);
    const long limit = RoundHalfEven(6.25 * c.width);
    std::vector<long> width(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        width[i] = Advance(chars[i].style, chars[i].cp, pixels) + spacing;
    auto hyphen = [&](size_t last) { return Advance(chars[last].style, '-', pixels) + spacing; };
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < chars.size()) {
        long used = 0;
        size_t end = start; // first character that does not fit
        while (end < chars.size() && used + width[end] <= limit)
            used += width[end++];
        if (end == chars.size()) {
            std::vector<unsigned> cps;
            for (size_t k = start; k < end; ++k)
                cps.push_back(chars[k].cp);
            lines.push_back(Encode(cps));
            break;
        }
        if (end == start) { // one character wider than the box
            lines.push_back(Encode({chars[start].cp}));
            start += 1;
            continue;
        }
        size_t blank = SIZE_MAX;
        for (size_t k = start + 1; k <= end && k < chars.size(); ++k)
            if (chars[k].cp == ' ' && !chars[k].noWrap)
                blank = k;
        // A hyphenation point after `from` whose prefix (up to `end` - 1 characters) and hyphen fit.
        auto hyphenPoint = [&](size_t from) -> size_t {
            size_t best = SIZE_MAX;
            long run = 0;
            for (size_t k = start; k + 1 < end; ++k) {
                run += width[k];
                if (k >= from && chars[k].hyphenAfter && run + hyphen(k) <= limit)
                    best = k;
            }
            return best;
        };
        std::vector<unsigned> cps;
        if (blank != SIZE_MAX) {
            const size_t point = hyphenPoint(blank + 1);
            if (point != SIZE_MAX) {
                for (size_t k = start; k <= point; ++k)
                    cps.push_back(chars[k].cp);
                cps.push_back('-');
                start = point + 1;
            } else {
                for (size_t k = start; k < blank; ++k)
                    cps.push_back(chars[k].cp);
                start = blank + 1;
            }
        } else {
            const size_t point = hyphenPoint(start);
            const size_t stop = point != SIZE_MAX ? point + 1 : end;
            for (size_t k = start; k < stop; ++k)
                cps.push_back(chars[k].cp);
            if (point != SIZE_MAX)
                cps.push_back('-');
            start = stop;
        }
        lines.push_back(Encode(cps));
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    FT_Init_FreeType(&library);
    for (int s = 0; s < 3; ++s)
        faces[s] = Open(kStyleFiles[s]);
    chinese = Open("wqy/wqy-microhei.ttc");

    FILE *advances = std::fopen((dir + "/advances.tsv").c_str(), "w");
    std::fprintf(advances, "# style\tpoints\tcode point\tadvance at 600 dpi\n");
    std::vector<unsigned> sample;
    for (unsigned cp = 32; cp < 127; ++cp)
        sample.push_back(cp);
    for (unsigned cp : Decode("äöüßéÅ€—汉字排版报表"))
        sample.push_back(cp);
    for (int s = 0; s < 3; ++s)
        for (int points : kSizes)
            for (unsigned cp : sample)
                std::fprintf(advances, "%s\t%d\t%u\t%d\n", kStyleNames[s], points, cp, Advance(s, cp, PixelSize(points)));
    std::fclose(advances);

    FILE *lines = std::fopen((dir + "/lines.tsv").c_str(), "w");
    std::fprintf(lines, "# name\tpoints\twidth\tspacing\tsource\tlines...\n");
    for (const Case &c : kCases) {
        std::fprintf(lines, "%s\t%d\t%d\t%g\t%s", c.name, c.points, c.width, c.spacing, c.source);
        for (const std::string &line : Wrap(c))
            std::fprintf(lines, "\t%s", line.c_str());
        std::fprintf(lines, "\n");
    }
    std::fclose(lines);
    FT_Done_FreeType(library);
    return 0;
}
