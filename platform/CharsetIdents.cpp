/*
 * Translates between font character-set numbers and their identifiers by handing one constant
 * table to the generic lookups of IdentMap, so both directions and the enumeration work from the
 * same pairs.
 */
#include "CharsetIdents.h"

#include "CodePages.h"
#include "IdentMap.h"

namespace {

// A character-set constant added to CodePages.h needs a row here as well, because the three
// functions below know only this table.
const TIdentMapEntry charsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

} // namespace

bool CharsetToIdent(int Charset, QString &Ident)
{
    return IntToIdent(Charset, Ident, charsetIdents);
}

bool IdentToCharset(QStringView Ident, int &Charset)
{
    return IdentToInt(Ident, Charset, charsetIdents);
}

void GetCharsetValues(const std::function<void(const QString &)> &Proc)
{
    GetIdentValues(Proc, charsetIdents);
}
