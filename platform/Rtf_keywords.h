#pragma once
// The control words the RTF reader knows: what each one does and, for the special characters,
// which character it stands for. Internal to the reader (Rtf_reader.cpp).
#include <cstdint>
#include <string_view>

// What a control word does; TRtfKw::Char words stand for one character.
enum class TRtfKw : std::uint8_t {
    // destinations
    Rtf, FontTbl, ColorTbl, Pict, Field, FldInst, FldRslt, ListTable, ListOverrideTable, List, ListLevel,
    ListOverride, Pn, Upr, Ud, ShpPict, Transparent, SkipDest,
    // document
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, Uc, U, Bin,
    // special characters and breaks
    Par, Line, Tab, Page, Sect, Cell, Row, NestCell, NestRow, Char,
    // tables
    InTbl, Itap, TRowD, CellX, TrGaph, TrLeft, TrQl, TrQc, TrQr, CellBorder, RowBorder, BorderStyle, BorderNone, BrdrW,
    // paragraph
    Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, Tx, Tqr, Tqc, Tqdec, Ls, Ilvl,
    // character
    Plain, B, I, Ul, Af, Afs, Ab, Ai, DbCh, LoCh, UlNone, Strike, F, Fs, Cf, Cb, Highlight, Super, Sub, NoSuperSub, Up, Dn, V,
    // tables of the header
    FCharset, Cpg, Red, Green, Blue, ListId, LevelNfc,
    // numbering
    PnLvlBlt, PnLvlBody, PnLvlCont, PnDec, PnUcRm, PnLcRm, PnUcLtr, PnLcLtr,
    // pictures
    PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY, PngBlip, JpegBlip, EmfBlip, WMetafile, DiBitmap,
    OtherBlip,
};

struct TRtfKeyword
{
    std::string_view Name;
    TRtfKw Kw;
    // The character of a TRtfKw::Char word; the side of a border word ('t', 'l', 'b', 'r', and
    // 'h', 'v' for a row's inner lines).
    char16_t Char = 0;
};

// The control word of that name, or nullptr for one the reader does not know.
const TRtfKeyword *FindRtfKeyword(std::string_view Name);
