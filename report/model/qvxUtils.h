#pragma once
// Shared operations of the report toolkit: the expression bracket finder, page ranges, number
// texts, CRC-32 and hexadecimal streams, component lookup and reference names of the template
// format, temporary file names and the program folder. None keeps state.
#include "PlatformTypes.h"
#include "UIService.h"
#include "qvxClass_options.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPainter;
class QRect;
class TCollection;
class TComponent;
class TGraphic;
class TqvxComponent;
class TqvxXMLItem;
class TReader;
class TWriter;

struct TqvxRect
{
    Extended Left = 0;
    Extended Top = 0;
    Extended Right = 0;
    Extended Bottom = 0;
};

struct TqvxPoint
{
    Extended X = 0;
    Extended Y = 0;
};

TqvxRect MakeFloatRect(Extended Left, Extended Top, Extended Right, Extended Bottom);
TqvxPoint MakeFloatPoint(Extended X, Extended Y);

// Overlap tests of the engine: two spans overlap when they share more than 0.0001 pixels.
class TqvxRectArea
{
public:
    TqvxRectArea() = default;
    explicit TqvxRectArea(const TqvxComponent *c);
    TqvxRectArea(Extended Left, Extended Top, Extended Right, Extended Bottom);

    bool InterceptsX(const TqvxRectArea &a) const;
    bool InterceptsY(const TqvxRectArea &a) const;
    // The common span, or nothing when there is none.
    std::unique_ptr<TqvxRectArea> InterceptX(const TqvxRectArea &a) const;
    std::unique_ptr<TqvxRectArea> InterceptY(const TqvxRectArea &a) const;
    // The larger (smaller) value; the first on a tie.
    static Extended Max(Extended a, Extended b) { return b > a ? b : a; }
    static Extended Min(Extended a, Extended b) { return b < a ? b : a; }

    Extended X = 0;
    Extended Y = 0;
    Extended X1 = 0;
    Extended Y1 = 0;
};

// Every "," and "." stands for the decimal separator and blanks are ignored, so "1 234,5" and
// "1234.5" read alike; anything else raises EConvertError.
Extended ParseFloatText(const QString &Text);
bool IsFloatText(const QString &Text);
// Two decimals when the value has a fractional part ("2.50"), else the shortest form ("3").
QString FloatToDisplayText(Extended Value);

// Cuts at every separator; empty pieces are kept, a final separator adds no empty piece.
void SplitToStrings(const QString &Text, QStringList &List, QChar Separator);
// The ";"-separated lists of hyperlinks: a text without separator gives no pieces at all.
void SplitValues(QStringList &List, const QString &Text, QChar Separator);

// The expression finder of text objects and aggregates. Positions are 1-based as in the text's
// own script language: `i` is on the first character of an opening delimiter. Returns the text
// between the delimiters and leaves `j` on the last character of the closing one; `j` == `i`
// means no expression starts at `i`. Nested pairs are skipped whole and delimiters inside quoted
// strings are ignored. An opening delimiter that is never closed starts no expression: such text
// stays literal rather than swallowing the rest of the text.
QString ExtractBracketedText(const QString &Str, const QString &Open, const QString &Close, int &i, int &j);

// Page ranges of the print dialog ("1,3,5-7", "8-" to the last page). Ranges are clamped to the
// pages 1..LastPage that exist, so "1-2000000000" costs no more than the report has pages.
void ParsePageNumbers(const QString &Text, QStringList &List, int LastPage);

// CRC-32 (IEEE 802.3, as zlib computes it) over the whole stream; its position is kept.
std::uint32_t StreamCrc32(QIODevice &Stream);
// All bytes from position 0 as two upper-case hexadecimal digits each.
QString StreamToHex(QIODevice &Stream);
// Pairs of hexadecimal digits to bytes, up to the first pair that is not one, written at
// position 0 of the stream. The stream is truncated to what was written: stale bytes of a longer
// earlier content must never be read back as part of this value.
void HexToStream(const QString &Text, QIODevice &Stream);
QByteArray HexToBytes(const QString &Text);

// A reference as the template writes it: the plain name for a component of the report, else
// qualified by its form, data module or frame; empty when it cannot be written.
QString ComponentRefName(const TComponent *Owner, const TComponent *Obj);
// The inverse of ComponentRefName while a template is read; nil when nothing is found.
TComponent *FindComponentByPath(TComponent *Owner, const QString &Name);

// Adds Text to a list kept sorted without regard to case, ignoring duplicates: the form of every
// error list of the toolkit.
void AddSortedUnique(QStringList &List, const QString &Text);

// Message boxes with the toolkit's captions ("mbError", "mbConfirm", "mbInfo"); Confirm adds the
// question icon to the given MB_ buttons and returns the pressed button's ID.
void ErrorMessageBox(const QString &Text);
int ConfirmMessageBox(const QString &Text, unsigned Buttons);
void InfoMessageBox(const QString &Text);
// The toolkit's caption of a message box of that type, or empty where it has none (warnings):
// the captions the user-interface service gives boxes that come without one.
QString qvxMessageCaption(TMsgDlgType Type);
// The error report of the engine options' silent mode: a message box, nothing, or an exception
// carrying exactly the text. The report's own ShowErrorBySilentMode passes its mode here.
void ShowErrorBySilentMode(TqvxSilentMode Mode, const QString &Text);

// A user-visible text of the toolkit by resource key (the key itself when unknown).
QString qvxResourceText(const QString &Key);

// A collection as a child element Name of Parent (added even when empty) with one "item" per
// entry; against an ancestor collection, items matched by inherited name carry it first and
// only their differences.
void WriteCollectionXml(TCollection *Collection, const QString &Name, TqvxXMLItem *Parent,
                        TCollection *AncestorCollection, TqvxComponent *Component);
// The reverse: each child element adds an item, except that an object of a parent template
// fills the item of the same inherited name (and marks it inherited) instead.
void ReadCollectionXml(TCollection *Collection, TqvxXMLItem *Item, TqvxComponent *Component,
                       TCollection *AncestorCollection);

// A collection as an extra property of the component stream: while Component is written as
// template XML, a list with one list per item holding the item's attribute text; otherwise the
// platform's binary collection.
void WriteCollectionData(TCollection *Collection, TWriter &Writer, TqvxComponent *Component);
// The reverse of either form. Texts of the binary form are decoded by the old rule (the
// character 1 and c stand for c + 128); the list form is applied by the report's serializer
// while a template is read, so that references resolve with the rest of it.
void ReadCollectionData(TCollection *Collection, TReader &Reader, TqvxComponent *Component);

// A new empty file with the prefix "qv" in Folder (the system temporary folder when empty).
QString MakeTempFileName(const QString &Folder);
// Removes what killed saves of FileName left beside it: files named FileName, "." and six
// letters or digits (the temporary a save writes before it replaces the file), which belong to
// this user, were last written long enough ago that no save is still writing them, and begin
// as a template does. Anything else, another program's file included, stays.
void RemoveStaleSaveTemporaries(const QString &FileName);
QString ModuleFileName();
QString ModuleFolder();

// Draws a graphic stretched into Rect (device pixels): with Transparent, pixels of
// TransparentColor keep the canvas; high quality and printing scale smoothly.
void DrawGraphicStretched(QPainter &Canvas, const QRect &Rect, const TGraphic &Graphic, TColor TransparentColor,
                          bool Transparent, bool HighQuality, bool Printing);
