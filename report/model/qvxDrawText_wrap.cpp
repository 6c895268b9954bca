// Measuring on the 600-dpi reference device and wrapping source lines into lines that fit.
#include "qvxDrawText.h"
#include "qvxDrawText_fonts.h"

#include <algorithm>

namespace {

// The hyphenation classes. V: vowels (every part of a hyphenated word holds one); C: consonants;
// S: signs that may not start a new part after a consonant; X: letters that may not follow a vowel
// at a break. Latin with the usual accented letters, and Cyrillic; words are compared upper case.
const QString &wrapClassV()
{
    static const QString v = QStringLiteral("AEIOUYÀÁÂÃÄÅÆÈÉÊËÌÍÎÏÒÓÔÕÖØÙÚÛÜÝŒАЕЁИОУЫЭЮЯІЇЄ");
    return v;
}
const QString &wrapClassC()
{
    static const QString c = QStringLiteral("BCDFGHJKLMNPQRSTVWXZÇÐÑßŠŽБВГДЖЗКЛМНПРСТФХЦЧШЩҐ");
    return c;
}
const QString &wrapClassS()
{
    static const QString s = QStringLiteral("ЬЪ'’");
    return s;
}
const QString &wrapClassX()
{
    static const QString x = QStringLiteral("ЙЬЪ");
    return x;
}

bool wrapIn(const QString &Class, const QString &W, qsizetype Index1)
{
    return Index1 >= 1 && Index1 <= W.size() && Class.contains(W[Index1 - 1]);
}

// Both parts hold a vowel and at least two characters.
bool wrapContainsClassV(const QString &Piece)
{
    if (Piece.size() < 2)
        return false;
    return std::any_of(Piece.cbegin(), Piece.cend(), [](QChar c) { return wrapClassV().contains(c); });
}

bool wrapIsBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

} // namespace

std::vector<int> HyphenPositions(const QString &W)
{
    std::vector<int> positions;
    const qsizetype n = W.size();
    if (n <= 3)
        return positions;
    for (qsizetype j = 1; j <= n; ++j) {
        const bool last = j == n;
        bool candidate = false;
        if (wrapIn(wrapClassC(), W, j))
            candidate = last || (!wrapIn(wrapClassV(), W, j + 1) && !wrapIn(wrapClassS(), W, j + 1));
        else if (wrapIn(wrapClassV(), W, j)) {
            candidate = last || !wrapIn(wrapClassX(), W, j + 1);
            // Before a doubled consonant the break belongs between the two, unless a vowel follows.
            if (candidate && j <= n - 3 && wrapIn(wrapClassC(), W, j + 1) && W[j] == W[j + 1])
                candidate = !wrapIn(wrapClassV(), W, j + 3);
        }
        if (candidate && wrapContainsClassV(W.left(j)) && wrapContainsClassV(W.mid(j)))
            positions.push_back(int(j));
    }
    return positions;
}

namespace {

// The prefix of the word from Start (1-based) that may end a line with a hyphen, given that the
// characters Start .. I - 1 fit: the longest whose hyphenated form Fits; empty when the word has
// no break there. The hyphen may be wider than the character it stands for, so the fit is
// measured rather than counted.
template <typename FitsTest>
QString wrapFindHyphenPrefix(const QString &Text, int Start, int I, FitsTest Fits)
{
    const int length = int(Text.size());
    int end = std::max(I, Start);
    while (end <= length && !QStringLiteral(" .,-;").contains(Text[end - 1]))
        ++end;
    const QString word = Text.mid(Start - 1, std::max(end - Start, 0));
    const std::vector<int> positions = HyphenPositions(word.toUpper());
    for (auto p = positions.rbegin(); p != positions.rend(); ++p)
        if (*p < I - Start && Fits(Start - 1 + *p))
            return word.left(*p);
    return QString();
}

} // namespace

int qvxMeasuringFontHeight(Extended Size)
{
    return std::clamp(qvxLayoutRound(Size * 600 / 72), -kFontPixelLimit, kFontPixelLimit);
}

int TqvxDrawText::FillCharWidths(const QString &Line, bool Running, int Spacing, int LineIndex,
                                 TqvxDrawTextFont &Font, std::vector<int> &Widths)
{
    const TqvxHTMLTags *tags =
        LineIndex >= 0 && LineIndex < FHTMLTags.Count() ? &FHTMLTags.Items(LineIndex) : nullptr;
    const int records = tags ? tags->Count() : 0;
    if (records > 0 && !tags->Items(0).Default)
        Font.Style = tags->Items(0).Style;
    const TqvxFontFace *face = &Face(Font);
    const int pixels = std::abs(Font.Height);
    const int length = int(Line.size());
    Widths.resize(size_t(length));
    long long sum = 0;
    for (int i = 0; i < length; ++i) {
        const TqvxHTMLTag *tag = i < records ? &tags->Items(i) : nullptr;
        if (i > 0 && tag && !tag->Default && tag->Style != Font.Style) {
            Font.Style = tag->Style;
            face = &Face(Font);
        }
        const QChar c = Line[i];
        int width = 0;
        // The second half of a surrogate pair is measured with the first.
        if (!(c.isLowSurrogate() && i > 0 && Line[i - 1].isHighSurrogate())) {
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < length && Line[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, Line[i + 1]);
            width = face->Advance(code, pixels) + Spacing;
            if (tag && tag->Small)
                width = qvxLayoutRound(width / 1.5L);
        }
        sum = qvxLayoutSum(sum + width);
        Widths[size_t(i)] = Running ? int(sum) : width;
    }
    return int(sum);
}

std::vector<int> TqvxDrawText::MeasuredWidths(int LineIndex, bool Running)
{
    TqvxDrawTextLock lock(*this);
    std::vector<int> widths;
    if (LineIndex < 0 || LineIndex >= FText.size())
        return widths;
    // The lines before carry their style into a line that starts without a change.
    TqvxDrawTextFont font = FCanvas;
    for (int line = 0; line <= LineIndex; ++line)
        FillCharWidths(FText[line], Running, qvxLayoutRound(FDefPPI * FCharSpacing / FScrPPI), line, font, widths);
    return widths;
}

const TqvxFontFace &TqvxDrawText::Face(const TqvxDrawTextFont &Font)
{
    const bool bold = Font.Style.Contains(fsBold);
    const bool italic = Font.Style.Contains(fsItalic);
    TFaceMemo &memo = FFaceMemo;
    if (!memo.Face || memo.Generation != qvxFontFacesGeneration() || memo.Bold != bold || memo.Italic != italic
        || memo.Name != Font.Name) {
        memo.Face = &qvxFontFace(Font.Name, bold, italic);
        memo.Name = Font.Name;
        memo.Bold = bold;
        memo.Italic = italic;
        memo.Generation = qvxFontFacesGeneration();
    }
    return *memo.Face;
}

void TqvxDrawText::SetText(const TStrings &Text, bool FirstParaBreak)
{
    TqvxDrawTextLock lock(*this);
    QStringList lines;
    lines.reserve(Text.Count());
    for (int i = 0; i < Text.Count(); ++i)
        lines.append(Text.Strings(i));
    SetLines(lines, FirstParaBreak);
}

void TqvxDrawText::SetText(const QStringList &Text, bool FirstParaBreak)
{
    SetLines(Text, FirstParaBreak);
}

void TqvxDrawText::SetLines(const QStringList &Text, bool FirstParaBreak)
{
    TqvxDrawTextLock lock(*this);
    FPlainText.clear();
    FText.clear();
    FFlags.clear();
    FHTMLTags.Clear();
    if (Text.isEmpty())
        return;
    const TFontStyles style = FCanvas.Style;
    FHTMLTags.SetDefaults(FCanvas.Color, FFontSize, FCanvas.Style);
    const Extended k = Extended(FDefPPI) / FScrPPI;
    int w = FOriginalRect.width();
    if ((FRotation >= 90 && FRotation <= 179) || (FRotation >= 270 && FRotation <= 359))
        w = FOriginalRect.height();
    const int maxWidth = qvxLayoutRound(k * w);
    const int charSpacing = qvxLayoutRound(k * FCharSpacing);
    for (int i = 0; i < Text.size(); ++i) {
        QString line = Text[i];
        if (line.isEmpty())
            line = QStringLiteral(" ");
        FPlainText += line;
        FPlainText += QLatin1StringView("\r\n");
        const int firstWidth = i == 0 && FirstParaBreak ? maxWidth : qvxLayoutRound(k * (w - FParagraphGap));
        const int before = int(FText.size());
        WrapParagraph(line, maxWidth, firstWidth, charSpacing);
        if (int(FText.size()) > before) {
            FFlags[size_t(before)] |= 1;
            FFlags.back() |= 2;
        }
    }
    FCanvas.Style = style;
}

void TqvxDrawText::WrapParagraph(QString Text, int MaxWidth, int FirstLineWidth, int CharSpacing)
{
    auto addLine = [this](const QString &Line) {
        FText.append(Line);
        FFlags.push_back(0);
    };
    FHTMLTags.NewLine();
    FHTMLTags.ExpandHTMLTags(Text);
    FHTMLTags.SetPosition(FHTMLTags.Position() + 2);
    const int lineIndex = FHTMLTags.Count() - 1;
    const int length = int(Text.size());
    if (length <= 1 || !FWordWrap) {
        const TqvxHTMLTags &tags = FHTMLTags.Items(lineIndex);
        if (tags.Count() > 0 && !tags.Items(0).Default)
            FCanvas.Style = tags.Items(0).Style;
        addLine(Text);
        return;
    }
    std::vector<int> &run = FTempArray;
    const int total = FillCharWidths(Text, true, CharSpacing, lineIndex, FCanvas, run);
    if (total < FirstLineWidth) {
        addLine(Text);
        return;
    }
    // The tag records of the line, copied: splitting moves them while the scan reads DontWRAP.
    const TqvxHTMLTags records = FHTMLTags.Items(lineIndex);
    auto runAt = [&run](int i1) { return i1 >= 1 ? run[size_t(i1 - 1)] : 0; };
    // The style runs follow the lines once the breaks are known: a long paragraph is not moved
    // record by record at every break.
    std::vector<std::pair<int, bool>> splits;
    int index = 1;
    int e = index;
    int d = 0;
    int c = FirstLineWidth;
    // A line ending in the hyphen after character Last (1-based) fits.
    auto hyphenFits = [&](int Last) {
        const TqvxHTMLTag *tag = Last >= 1 && Last <= records.Count() ? &records.Items(Last - 1) : nullptr;
        const TFontStyles style = tag ? tag->Style : FCanvas.Style;
        int hyphen = qvxFontFace(FCanvas.Name, style.Contains(fsBold), style.Contains(fsItalic))
                         .Advance(U'-', std::abs(FCanvas.Height))
                     + CharSpacing;
        if (tag && tag->Small)
            hyphen = qvxLayoutRound(hyphen / 1.5L);
        return runAt(Last) - d + hyphen <= c;
    };
    for (int i = 1; i <= length; ++i) {
        if (wrapIsBlank(Text[i - 1]) && !(FHTMLTags.AllowTags() && i - 1 < records.Count() && records.Items(i - 1).DontWRAP))
            e = i;
        if (runAt(i) - d <= c)
            continue;
        if (e != index) {
            QString prefix;
            if (FWordBreak)
                prefix = wrapFindHyphenPrefix(Text, e + 1, i, hyphenFits);
            if (!prefix.isEmpty()) {
                addLine(Text.mid(index - 1, e - index + 1) + prefix + QLatin1Char('-'));
                splits.emplace_back(e - index + 1 + int(prefix.size()), true);
                e += int(prefix.size());
            } else {
                addLine(Text.mid(index - 1, e - index));
                splits.emplace_back(e - index + 1, false);
            }
        } else if (i == index) {
            // One character wider than the box is a line of its own.
            addLine(Text.mid(index - 1, 1));
            splits.emplace_back(1, false);
            e = index;
        } else {
            QString prefix;
            if (FWordBreak)
                prefix = wrapFindHyphenPrefix(Text, index, i, hyphenFits);
            if (!prefix.isEmpty()) {
                addLine(prefix + QLatin1Char('-'));
                splits.emplace_back(int(prefix.size()), true);
                e = index + int(prefix.size()) - 1;
            } else {
                addLine(Text.mid(index - 1, i - index));
                splits.emplace_back(i - index, false);
                e = i - 1;
            }
        }
        index = e + 1;
        i = e;
        d = runAt(e);
        c = MaxWidth;
        // The new line has no break candidate yet.
        e = index;
    }
    FHTMLTags.SplitLastLine(splits);
    if (index <= length)
        addLine(Text.mid(index - 1));
    else
        FHTMLTags.DeleteFrom(FHTMLTags.Count() - 1);
}

Extended TqvxDrawText::TextHeight() const
{
    return Extended(std::abs(FCanvas.Height)) * FScrPPI / FDefPPI;
}

Extended TqvxDrawText::LineHeight() const
{
    return TextHeight() + FLineSpacing;
}

Extended TqvxDrawText::CalcHeight() const
{
    if (FText.isEmpty())
        return 0;
    Extended height = LineHeight() * FText.size();
    if (FLineSpacing < 0)
        height -= FLineSpacing;
    return height;
}

int TqvxDrawText::LinesThatFit() const
{
    const Extended pitch = LineHeight();
    const int lines = int(FText.size());
    // A pitch of zero or less stacks every line in no height: they all fit.
    if (pitch <= 0)
        return lines;
    const Extended n = std::truncl((FOriginalRect.height() + 1) / pitch);
    return n >= lines ? lines : std::max(0, int(n));
}

Extended TqvxDrawText::UnusedSpace() const
{
    const int n = LinesThatFit();
    if (n == 0)
        return 0;
    const Extended r = (FOriginalRect.height() + 1) - LineHeight() * n;
    return r == 0 ? Extended(0.0001L) : r;
}

Extended TqvxDrawText::CalcWidth()
{
    TqvxDrawTextLock lock(*this);
    const Extended k = Extended(FDefPPI) / FScrPPI;
    long long widest = 0;
    for (int line = 0; line < FText.size(); ++line) {
        const QString &text = FText[line];
        TqvxHTMLTags *tags = line < FHTMLTags.Count() ? &FHTMLTags.Items(line) : nullptr;
        const TqvxFontFace *face = nullptr;
        const int pixels = std::abs(FCanvas.Height);
        long long width = 0;
        for (int i = 0; i < text.size(); ++i) {
            TqvxHTMLTag *tag = tags && i < tags->Count() ? &tags->Items(i) : nullptr;
            // A run starts at the line's first record and at every record that changes the font.
            if (tag && (i == 0 || !tag->Default)) {
                FCanvas.Style = tag->Style;
                tag->Default = true;
                face = nullptr;
            }
            if (!face)
                face = &qvxFontFace(FCanvas.Name, FCanvas.Style.Contains(fsBold), FCanvas.Style.Contains(fsItalic));
            const QChar c = text[i];
            if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
                continue;
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(c, text[i + 1]);
            width += face->Advance(code, pixels);
        }
        width += qvxLayoutRound(k * text.size() * FCharSpacing);
        if (FFlags[size_t(line)] & 1)
            width += qvxLayoutRound(k * FParagraphGap);
        widest = std::max(widest, width);
    }
    return Extended(widest) / k;
}
