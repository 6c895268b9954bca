#pragma once
// The linear barcode generator: turns a text into the bars of one of 25 symbologies and paints
// them, rotated and with the human-readable text, into any rectangle of a painter.
//
// Encoding rewrites Text (trimmed, zero-padded, check digit added) and clamps Ratio, keeping both;
// callers set every input again before each use. Errors are raised as the platform's Exception
// with the texts templates and peers know, before anything is painted.
#include "PlatformTypes.h"
#include "TypInfo.h"

#include <QByteArray>
#include <QFont>
#include <QRect>

#include <cstdint>

class QPainter;
class QPicture;

// The order is the palette flag of each symbology and the ordinal stored in templates.
enum TqvxBarcodeType {
    bcCode_2_5_interleaved,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C
};
QVX_ENUM_TYPE(TqvxBarcodeType,
    bcCode_2_5_interleaved, bcCode_2_5_industrial, bcCode_2_5_matrix, bcCode39, bcCode39Extended,
    bcCode128, bcCode128A, bcCode128B, bcCode128C, bcCode93, bcCode93Extended, bcCodeMSI,
    bcCodePostNet, bcCodeCodabar, bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0, bcCodeUPC_E1,
    bcCodeUPC_Supp2, bcCodeUPC_Supp5, bcCodeEAN128, bcCodeEAN128A, bcCodeEAN128B, bcCodeEAN128C)
constexpr int BarcodeTypeCount = 25;

enum TqvxCheckSumMethod { csmNone, csmModulo10 };

// One row of the symbology table: display name (also the resource key of the editor's list) and
// whether only digits are accepted.
struct TBCdata {
    const char *Name;
    bool Num;
};
extern const TBCdata BCdata[BarcodeTypeCount];

class TqvxBarcode
{
public:
    TqvxBarcode();

    // Copies the settings of another generator; the font stays.
    void Assign(const TqvxBarcode &Source);

    QByteArray Text;
    int Modul = 1;
    double Ratio = 2.0;
    // Kept as an int so that an ordinal read from outside can be refused with the known message.
    int Typ = bcCodeEAN13;
    bool Checksum = false;
    TqvxCheckSumMethod CheckSumMethod = csmModulo10;
    double Angle = 0;
    int Height = 0;
    TColor Color = clWhite;
    TColor ColorBar = clBlack;
    QFont Font;
    // Colour of the human-readable text: the font's colour, which a QFont does not carry.
    TColor FontColor = clBlack;
    // Origin of the bars inside the symbol's frame, set by DrawBarcode.
    int Left = 0;
    int Top = 0;

    // Total width of the encoded pattern in units; encodes on every call.
    int Width();

    // Encodes and paints the symbol so that its frame fills ARect exactly (no quiet zone).
    void DrawBarcode(QPainter &Canvas, const QRect &ARect, bool ShowText);
    // The recording step of DrawBarcode: the symbol in its own frame of FrameSize units.
    void RecordBarcode(QPicture &Picture, QSize &FrameSize, const QSize &Target, bool ShowText);

    // Validation, completion and encoding: the element string of the symbol.
    QByteArray BuildPattern();

    // Module widths of the last encoding (M0..M3), for callers that measure.
    int ModuleWidth(int Index) const { return FModules[Index]; }

    // Shared operations of the encoders.
    static QByteArray AppendMod10CheckDigit(const QByteArray &Digits);
    QByteArray ApplyCheckSumMethod(const QByteArray &Digits) const;
    QByteArray PadWithZeros(int N) const;
    static QByteArray ModuleCountsToPattern(const QByteArray &Counts);
    static int DigitSum(std::int64_t N);
    // The text as shown under Code 128 symbols and as checked for the numeric Code 128 types.
    static QByteArray StripCode128Escapes(const QByteArray &S, bool AlsoFunctions);

    // Width of one element character; raises the internal error for a character outside the
    // element alphabet.
    int ElementWidth(char Element) const;

private:
    void ComputeModuleWidths();
    // Encodes and sizes the frame of units the symbol is laid out in for a target of Target
    // pixels (empty when there is nothing to paint); W is the pattern's width in units.
    QByteArray LayoutBarcode(QSize &FrameSize, int &W, const QSize &Target, bool ShowText);
    void PaintSymbol(QPainter &P, const QByteArray &Pattern, int W, const QSize &Frame, bool ShowText);
    void PaintBars(QPainter &P, const QByteArray &Pattern, int W);
    void PaintText(QPainter &P, int W, int MW, int MH, int TH);

    QByteArray EncodeTwoOfFiveInterleaved();
    QByteArray EncodeTwoOfFiveIndustrial();
    QByteArray EncodeTwoOfFiveMatrix();
    QByteArray EncodeCode39();
    QByteArray EncodeCode39Extended();
    QByteArray EncodeCode93();
    QByteArray EncodeCode93Extended();
    QByteArray EncodeFullAscii(const char *Shifts, QByteArray (TqvxBarcode::*Plain)());
    QByteArray EncodeMSI();
    QByteArray EncodePostNet();
    QByteArray EncodeCodabar();
    QByteArray EncodeEAN8();
    QByteArray EncodeEAN13();
    QByteArray EncodeUPC_A();
    QByteArray EncodeUPC_E();
    QByteArray EncodeUPC_Supp5();
    QByteArray EncodeUPC_Supp2();
    QByteArray EncodeCode128();

    // Widths M0..M3 in units; bounded so that a symbol never overflows what the painter takes.
    int FModules[4] = {1, 2, 3, 4};
};

// Largest module width accepted: the generator's widths were 8-bit signed values.
constexpr int MaxModuleWidth = 127;
