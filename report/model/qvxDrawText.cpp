/*
 * Guards and configures the one text drawer that its users share. Callers take the lock, set font,
 * options, gaps and dimensions, and keep the lock while they use the results, since they all work
 * on the same fields. FText, FFlags and FHTMLTags hold one entry per wrapped line and have to stay
 * the same length; GetOutBoundsText cuts them and the plain text at the same line. Start-up
 * creates the instance, and shutdown destroys it before it clears the font faces.
 */
#include "qvxDrawText.h"
#include "qvxDrawText_fonts.h"

#include "qvxClass_frames.h"

#include <QColor>

#include <memory>
#include <mutex>

namespace {

// One lock for every instance: the reference device and the face cache are shared.
std::recursive_mutex &drawTextMutex()
{
    // Recursive, because SetFont and GetOutBoundsText lock again while a caller may already hold
    // the lock.
    static std::recursive_mutex mutex;
    return mutex;
}

// Locks this thread holds, so that an Unlock without a Lock cannot release another's.
thread_local int drawTextDepth = 0;

std::unique_ptr<TqvxDrawText> &drawTextInstance()
{
    static std::unique_ptr<TqvxDrawText> instance;
    return instance;
}

// A rectangle whose edges and sizes stay within the layout's bound.
QRect qvxBoundedRect(const QRect &R)
{
    // With edges and sizes held to 67108864 either way, a left edge plus a width stays within
    // 134217728 and cannot overflow an int.
    constexpr int limit = 1 << 26;
    const int left = std::clamp(R.left(), -limit, limit);
    const int top = std::clamp(R.top(), -limit, limit);
    const int width = std::clamp(int(std::clamp<long long>(R.width(), -limit, limit)), -limit, limit);
    const int height = std::clamp(int(std::clamp<long long>(R.height(), -limit, limit)), -limit, limit);
    return QRect(left, top, width, height);
}

} // namespace

TqvxDrawText::TqvxDrawText()
{
    FCanvas.Name = QStringLiteral("Arial");
    FCanvas.Height = -qvxMeasuringFontHeight(10);
}

TqvxDrawText::~TqvxDrawText() = default;

void TqvxDrawText::Lock()
{
    drawTextMutex().lock();
    ++drawTextDepth;
}

bool TqvxDrawText::TryLock()
{
    if (!drawTextMutex().try_lock())
        return false;
    ++drawTextDepth;
    return true;
}

void TqvxDrawText::Unlock()
{
    if (drawTextDepth <= 0)
        return;
    --drawTextDepth;
    drawTextMutex().unlock();
}

void TqvxDrawText::SetFont(const TFont &Font)
{
    TqvxDrawTextLock lock(*this);
    FFontSize = Font.Size();
    if (FCanvas.Name != Font.Name())
        FCanvas.Name = Font.Name();
    FCanvas.Height = -qvxMeasuringFontHeight(FFontSize);
    FCanvas.Style = Font.Style();
    FCanvas.Charset = Font.Charset();
    FCanvas.Color = FMonoFont ? clBlack : Font.Color();
}

void TqvxDrawText::SetOptions(bool WordWrap, bool HTMLTags, bool RTLReading, bool WordBreak, bool Clipped,
                              bool Wysiwyg, int Rotation)
{
    FWordWrap = WordWrap;
    FHTMLTags.SetAllowTags(HTMLTags);
    FRTLReading = RTLReading;
    FWordBreak = WordBreak;
    FWysiwyg = Wysiwyg;
    FOptions = (RTLReading ? 128 : 0) | (Clipped ? 4 : 0);
    // Brings the angle into 0 to 359, since % keeps the sign: -90 gives 270 and 450 gives 90.
    FRotation = ((Rotation % 360) + 360) % 360;
}

void TqvxDrawText::SetGaps(Extended ParagraphGap, Extended CharSpacing, Extended LineSpacing)
{
    FParagraphGap = ParagraphGap;
    FCharSpacing = CharSpacing;
    FLineSpacing = LineSpacing;
}

void TqvxDrawText::SetDimensions(Extended ScaleX, Extended ScaleY, Extended PrintScale, const QRect &OriginalRect,
                                 const QRect &ScaledRect)
{
    FScaleX = ScaleX;
    FScaleY = ScaleY;
    FPrintScale = PrintScale;
    FOriginalRect = qvxBoundedRect(OriginalRect);
    FScaledRect = qvxBoundedRect(ScaledRect);
}

void TqvxDrawText::SetParaBreaks(bool FirstParaBreak, bool LastParaBreak)
{
    if (FFlags.empty())
        return;
    // Bit 2 says that a paragraph ends at the line, as GetOutBoundsText reads it; clearing it on
    // the last line marks text that goes on elsewhere, and bit 1 does the same for the start.
    if (FirstParaBreak)
        FFlags.front() &= ~1;
    if (LastParaBreak)
        FFlags.back() &= ~2;
}

QString TqvxDrawText::WrappedText() const
{
    return FText.join(QStringLiteral("\r\n"));
}

QString TqvxDrawText::DeleteTags(const QString &Txt)
{
    TqvxHTMLTagsList list;
    list.SetDefaults(clBlack, 10, TFontStyles());
    // A closing character that no tag can take keeps the parser from turning an emptied text
    // into the blank it gives an emptied line.
    QString text = Txt + QChar(1);
    list.ExpandHTMLTags(text);
    text.chop(1);
    return text;
}

QString TqvxDrawText::GetOutBoundsText(bool &ParaBreak)
{
    ParaBreak = false;
    if (FText.isEmpty())
        return QString();
    TqvxDrawTextLock lock(*this);
    const int n = LinesThatFit();
    if (n >= FHTMLTags.Count())
        return QString();
    // The first record of the first line that does not fit marks where the rest begins.
    const TqvxHTMLTags &rest = FHTMLTags.Items(n);
    if (rest.Count() == 0)
        return QString();
    // A copy, because DeleteFrom(n) below removes the record it comes from.
    const TqvxHTMLTag first = rest.Items(0);
    while (FText.size() > n)
        FText.removeLast();
    FFlags.resize(size_t(FText.size()));
    FHTMLTags.DeleteFrom(n);
    if (n > 0 && (FFlags[size_t(n - 1)] & 2) == 0)
        ParaBreak = true;
    // Position counts from 1. In "AAAA BBBB" with a rest beginning at 6, mid(5) returns "BBBB" and
    // truncate(5) keeps "AAAA "; the upper bound, size + 1, gives an empty rest.
    const int p = std::clamp(first.Position, 1, int(FPlainText.size()) + 1);
    QString result = FPlainText.mid(p - 1);
    if (ParaBreak && result.startsWith(QLatin1Char(' ')))
        result.remove(0, 1);
    FPlainText.truncate(p - 1);
    if (FWordBreak && n > 0) {
        const QString kept = FText.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // The text ends in CR LF, so size - 3 is the last kept character; the size test guards
        // against a single empty line, where the index would be -1.
        if (kept.size() > 2 && kept[kept.size() - 3] == QLatin1Char('-'))
            FPlainText += QLatin1Char('-');
    }
    if (FHTMLTags.AllowTags()) {
        // The rest has lost the tags opened before the split, so the state of its first character
        // is written out again. Each piece goes in front of the earlier ones: the font color ends
        // outermost, bold nearest the text.
        QString prefix;
        if (first.Style.Contains(fsBold))
            prefix = QStringLiteral("<b>");
        if (first.Style.Contains(fsItalic))
            prefix = QStringLiteral("<i>") + prefix;
        if (first.Style.Contains(fsUnderline))
            prefix = QStringLiteral("<u>") + prefix;
        if (first.SubType == ssSubscript)
            prefix = QStringLiteral("<sub>") + prefix;
        else if (first.SubType == ssSuperscript)
            prefix = QStringLiteral("<sup>") + prefix;
        const QColor color = qvxColor(first.Color);
        const QString rgb = QStringLiteral("%1%2%3")
                                .arg(color.red(), 2, 16, QLatin1Char('0'))
                                .arg(color.green(), 2, 16, QLatin1Char('0'))
                                .arg(color.blue(), 2, 16, QLatin1Char('0'))
                                .toUpper();
        prefix = QStringLiteral("<font color=\"#") + rgb + QStringLiteral("\">") + prefix;
        result = prefix + result;
    }
    return result;
}

TqvxDrawText &GlobalDrawText()
{
    std::unique_ptr<TqvxDrawText> &instance = drawTextInstance();
    Q_ASSERT(instance);
    if (!instance)
        instance = std::make_unique<TqvxDrawText>();
    return *instance;
}

void qvxDrawTextStartup()
{
    std::lock_guard<std::recursive_mutex> guard(drawTextMutex());
    if (!drawTextInstance())
        drawTextInstance() = std::make_unique<TqvxDrawText>();
}

void qvxDrawTextShutdown()
{
    std::lock_guard<std::recursive_mutex> guard(drawTextMutex());
    // References from GlobalDrawText are invalid from here on, so their users must have finished.
    drawTextInstance().reset();
    qvxClearFontFaces();
}
