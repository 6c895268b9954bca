#pragma once
// The text layout and drawing engine of text objects. Text is measured on one fixed 600-dpi
// reference device, so screen, printer and PDF break lines in the same places; it is wrapped with
// style tags, nowrap runs and hyphens, cut where a height ends, and drawn as positioned glyphs
// whose advances keep the proportions of the 600-dpi layout on every device.
//
// A layout is the call sequence Lock, SetFont, SetOptions, SetGaps, SetDimensions, SetText,
// optionally SetParaBreaks, then any of DrawText, CalcHeight, CalcWidth, LineHeight, UnusedSpace,
// GetOutBoundsText, GetInBoundsText, WrappedText, and Unlock. DrawText and CalcWidth use up the
// Default marks of the style records, so a layout is drawn or measured once per SetText.
#include "Graphics.h"
#include "PlatformTypes.h"
#include "StringList.h"
#include "TypInfo.h"
#include "qvxDrawText_fonts.h"

#include <QColor>
#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// Horizontal and vertical alignment of a text in its rectangle; published by text objects and
// by the objects that keep an edge in place as their width follows their content.
enum TqvxHAlign { haLeft, haRight, haCenter, haBlock };
QVX_ENUM_TYPE(TqvxHAlign, haLeft, haRight, haCenter, haBlock)
enum TqvxVAlign { vaTop, vaBottom, vaCenter };
QVX_ENUM_TYPE(TqvxVAlign, vaTop, vaBottom, vaCenter)
enum TSubStyle { ssNormal, ssSubscript, ssSuperscript };

// The style of one visible character of a wrapped line.
struct TqvxHTMLTag
{
    int Position = 0;   // 1-based index of the character in the source text, tags and CR LF counted
    int Size = 0;       // points
    int AddY = 0;       // 1 for subscript: the run is moved down by its size
    TFontStyles Style;
    TColor Color = clBlack;
    bool Default = false; // no font change against the record before
    bool Small = false;   // Size differs from the default size
    bool DontWRAP = false;
    TSubStyle SubType = ssNormal;

    // Everything but DontWRAP.
    void Assign(const TqvxHTMLTag &Source);
};

// The records of one wrapped line.
class TqvxHTMLTags
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TqvxHTMLTag &Items(int Index) { return FItems[static_cast<size_t>(Index)]; }
    const TqvxHTMLTag &Items(int Index) const { return FItems[static_cast<size_t>(Index)]; }
    void Add(const TqvxHTMLTag &Tag) { FItems.push_back(Tag); }
    void Clear() { FItems.clear(); }

private:
    friend class TqvxHTMLTagsList;
    std::vector<TqvxHTMLTag> FItems;
};

// One TqvxHTMLTags per wrapped line, and the tag parser with its running state.
class TqvxHTMLTagsList
{
public:
    int Count() const { return static_cast<int>(FLines.size()); }
    TqvxHTMLTags &Items(int Index) { return FLines[static_cast<size_t>(Index)]; }
    const TqvxHTMLTags &Items(int Index) const { return FLines[static_cast<size_t>(Index)]; }
    void Clear() { FLines.clear(); }
    // Starts a new (empty) line of records.
    void NewLine() { FLines.emplace_back(); }
    // Moves the records behind the first Count of the last line to a new line. With Hyphen a copy
    // of the last kept record is appended for the added "-"; without it a Default first moved
    // record takes over the attributes of the last kept one.
    void SplitLine(int Count, bool Hyphen);
    // Splits of the last line one after another (count kept, hyphen), in one pass over it.
    void SplitLastLine(const std::vector<std::pair<int, bool>> &Splits);
    // Removes the lines from Index on.
    void DeleteFrom(int Index);

    // Defaults and current state to them: no subscript, no nowrap, Position 1, no lines.
    void SetDefaults(TColor DefColor, int DefSize, TFontStyles DefStyle);
    // Removes the recognised tags from S and records one style per remaining character in the last
    // line (created when there is none). A line left empty becomes one blank with one record.
    void ExpandHTMLTags(QString &S);

    bool AllowTags() const { return FAllowTags; }
    void SetAllowTags(bool Value) { FAllowTags = Value; }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { FPosition = Value; }

private:
    void AddRecord();

    std::vector<TqvxHTMLTags> FLines;
    bool FAllowTags = true;
    int FAddY = 0;
    TColor FColor = clBlack;
    int FSize = 10;
    TFontStyles FStyle;
    bool FDontWRAP = false;
    TSubStyle FSubStyle = ssNormal;
    TColor FDefColor = clBlack;
    int FDefSize = 10;
    TFontStyles FDefStyle;
    int FPosition = 1;
};

// The font state of a canvas as the engine drives it: name, pixel height (negative: em height),
// style, colour. Measuring and drawing read advances for it from the reference-device cache.
struct TqvxDrawTextFont
{
    QString Name;
    int Height = -83;
    TFontStyles Style;
    TColor Color = clBlack;
    int Charset = DEFAULT_CHARSET;
};

class TqvxDrawText
{
public:
    TqvxDrawText();
    ~TqvxDrawText();
    TqvxDrawText(const TqvxDrawText &) = delete;
    TqvxDrawText &operator=(const TqvxDrawText &) = delete;

    // The one process-wide re-entrant lock shared by every instance; nests within a thread. An
    // Unlock without a matching Lock of the same thread is ignored.
    void Lock();
    void Unlock();
    // Lock without waiting; false when another thread holds it.
    bool TryLock();

    void SetFont(const TFont &Font);
    void SetOptions(bool WordWrap, bool HTMLTags, bool RTLReading, bool WordBreak, bool Clipped, bool Wysiwyg,
                    int Rotation);
    void SetGaps(Extended ParagraphGap, Extended CharSpacing, Extended LineSpacing);
    void SetDimensions(Extended ScaleX, Extended ScaleY, Extended PrintScale, const QRect &OriginalRect,
                       const QRect &ScaledRect);
    void SetText(const TStrings &Text, bool FirstParaBreak = false);
    void SetText(const QStringList &Text, bool FirstParaBreak = false);
    void SetParaBreaks(bool FirstParaBreak, bool LastParaBreak);
    void DrawText(QPainter &C, TqvxHAlign HAlign, TqvxVAlign VAlign);

    Extended CalcHeight() const;
    Extended CalcWidth();
    Extended LineHeight() const;
    Extended TextHeight() const;
    Extended UnusedSpace() const;
    QString GetOutBoundsText(bool &ParaBreak);
    QString GetInBoundsText() const { return FPlainText; }
    static QString DeleteTags(const QString &Txt);
    QString WrappedText() const;

    // The wrapped lines and their paragraph flags (1 first line, 2 last line of a paragraph).
    const QStringList &Text() const { return FText; }
    int LineFlags(int Index) const { return FFlags[static_cast<size_t>(Index)]; }
    const TqvxHTMLTagsList &HTMLTags() const { return FHTMLTags; }
    const TqvxDrawTextFont &Canvas() const { return FCanvas; }
    int DefPPI() const { return FDefPPI; }
    int ScrPPI() const { return FScrPPI; }
    bool UseMonoFont() const { return FMonoFont; }
    void SetUseMonoFont(bool Value) { FMonoFont = Value; }
    bool UseDefaultCharset() const { return FUseDefaultCharset; }
    void SetUseDefaultCharset(bool Value) { FUseDefaultCharset = Value; }

    // Per-character widths in layout units of a wrapped line as measuring gives them (spacing
    // included, running sums when asked): the hook the layout tests compare with.
    std::vector<int> MeasuredWidths(int LineIndex, bool Running);

private:
    void WrapParagraph(QString Text, int MaxWidth, int FirstLineWidth, int CharSpacing);
    int FillCharWidths(const QString &Line, bool Running, int Spacing, int LineIndex, TqvxDrawTextFont &Font,
                       std::vector<int> &Widths);
    // Lines that fit the rectangle's height, within [0, number of lines].
    int LinesThatFit() const;
    void PlaceText(int H, TqvxVAlign VAlign, int &X, int &Y, int &W) const;
    // Lays out one line's style runs for PaintRuns.
    void DrawTextLine(QPainter &C, TqvxDrawTextFont &Target, int Line, TqvxHAlign Align, int W, int Y, int X,
                      bool Printer);
    void LayoutRun(const TqvxDrawTextFont &Font, const QString &Text, int From, int To,
                   const std::vector<int> &Advances, int X, int Y);
    // True when every glyph laid out lies inside the text rectangle, a device pixel or two to
    // spare, so that clipping to it would change nothing.
    bool InkInsideRect(const QPainter &C) const;
    void PaintRuns(QPainter &C);
    int TargetFontHeight(QPainter &C, bool Printer, int Size, bool Horizontal) const;
    void SetLines(const QStringList &Text, bool FirstParaBreak);
    // The face of a font, remembered for the next line in the same font.
    const TqvxFontFace &Face(const TqvxDrawTextFont &Font);

    struct TFaceMemo
    {
        QString Name;
        bool Bold = false;
        bool Italic = false;
        int Generation = -1;
        const TqvxFontFace *Face = nullptr;
    };
    TFaceMemo FFaceMemo;

    // A style run laid out for painting: every line of a text is laid out before anything is
    // painted, so that the ink is known before the clip is decided.
    struct TPaintRun
    {
        QColor Color;
        QPointF Origin; // the run's start point; turned text turns about it
        std::vector<TqvxFaceRun> Glyphs; // one per face the run's characters need
        // Underline and strike-out, relative to the origin: painted as the run's own
        // rectangles, one stroke across all of its faces, upright under a slant.
        std::vector<QRect> Strokes;
        QString Text;   // for a recording canvas only
        QRectF TextRect;
    };
    std::vector<TPaintRun> FRuns;
    bool FNoteText = false;
    // The ink of the runs laid out, in the canvas's coordinates; unknown for turned text,
    // underlined or struck-out runs and faces without outlines.
    bool FInkKnown = false;
    bool FInkEmpty = true;
    qreal FInkLeft = 0, FInkTop = 0, FInkRight = 0, FInkBottom = 0;

    TqvxDrawTextFont FCanvas; // the measuring canvas's font (600 dpi)
    const int FDefPPI = 600;
    const int FScrPPI = 96;
    std::vector<int> FTempArray;
    int FFontSize = 10;
    TqvxHTMLTagsList FHTMLTags;
    Extended FCharSpacing = 0;
    Extended FLineSpacing = 0;
    Extended FParagraphGap = 0;
    int FOptions = 0;
    QRect FOriginalRect;
    QRect FScaledRect;
    QString FPlainText;
    Extended FPrintScale = 1;
    int FRotation = 0;
    bool FRTLReading = false;
    Extended FScaleX = 1;
    Extended FScaleY = 1;
    QStringList FText;
    std::vector<int> FFlags;
    bool FWordBreak = false;
    bool FWordWrap = true;
    bool FWysiwyg = true;
    bool FMonoFont = false;
    bool FUseDefaultCharset = false;
};

// Holds the process-wide text-layout lock for a scope, also when an exception passes.
class TqvxDrawTextLock
{
public:
    explicit TqvxDrawTextLock(TqvxDrawText &DrawText)
        : FDrawText(DrawText)
    {
        FDrawText.Lock();
    }
    ~TqvxDrawTextLock() { FDrawText.Unlock(); }
    TqvxDrawTextLock(const TqvxDrawTextLock &) = delete;
    TqvxDrawTextLock &operator=(const TqvxDrawTextLock &) = delete;

private:
    TqvxDrawText &FDrawText;
};

// The font pixel height of a point size on the 600-dpi reference device: Round(Size * 600 / 72),
// halves to even (10 pt gives 83, 7.5 pt gives 62).
int qvxMeasuringFontHeight(Extended Size);
// Hyphenation positions of an upper-case word (1-based: the break falls after that character).
std::vector<int> HyphenPositions(const QString &W);
// Adds Unit to N elements of A[First..Last], spread evenly by halving the range.
void SpreadIncrements(std::vector<int> &A, int First, int Last, int Unit, int N);
// The platform colour constant named "cl" + Name (without regard to case).
bool qvxIdentToColor(const QString &Name, TColor &Color);

// The process-wide instance; exists between qvxDrawTextStartup and qvxDrawTextShutdown.
TqvxDrawText &GlobalDrawText();
void qvxDrawTextStartup();
void qvxDrawTextShutdown();
