/*
 * Brings the symbols of two independent encoders into one text form, a character per module, so
 * that tests can compare them as strings. One side expands the generator's pattern element by
 * element, the other reads the module bitmap zint leaves after encoding. The last two helpers even
 * out harmless differences, the width of wide elements and spaces at the end, before the
 * comparison.
 */
#include "BarcodeTestSupport.h"

#include <zint.h>

#include <map>
#include <memory>
#include <string>

namespace qvxtest {

int BarcodeTypeByName(const QByteArray &Name)
{
    // Order of TqvxBarcodeType.
    static const char *const Names[BarcodeTypeCount] = {
        "bcCode_2_5_interleaved", "bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39",
        "bcCode39Extended", "bcCode128", "bcCode128A", "bcCode128B", "bcCode128C", "bcCode93",
        "bcCode93Extended", "bcCodeMSI", "bcCodePostNet", "bcCodeCodabar", "bcCodeEAN8",
        "bcCodeEAN13", "bcCodeUPC_A", "bcCodeUPC_E0", "bcCodeUPC_E1", "bcCodeUPC_Supp2",
        "bcCodeUPC_Supp5", "bcCodeEAN128", "bcCodeEAN128A", "bcCodeEAN128B", "bcCodeEAN128C"};
    for (int i = 0; i < BarcodeTypeCount; ++i)
        if (Name == Names[i])
            return i;
    return -1;
}

QByteArray OurModules(TqvxBarcode &Barcode)
{
    // The generator is taken by reference because encoding writes its Text and Ratio back, and
    // callers check both afterwards.
    const QByteArray pattern = Barcode.BuildPattern();
    QByteArray out;
    for (char c : pattern) {
        const int w = Barcode.ElementWidth(c);
        // Digits up to '3' are spaces, '5' to '8' bars, letters short bars. With ratio 2 the
        // pattern "5173" becomes "1001110000".
        const char m = c <= '3' ? '0' : c <= '8' ? '1' : 's';
        out += QByteArray(w, m);
    }
    return out;
}

QByteArray ZintModules(const QByteArray &Symbology, const QByteArray &Input, int Option2, QString &Error)
{
    static const std::map<std::string, int> Symbologies = {
        {"C25INTER", BARCODE_C25INTER}, {"C25IND", BARCODE_C25IND},
        {"C25STANDARD", BARCODE_C25STANDARD}, {"CODE39", BARCODE_CODE39},
        {"EXCODE39", BARCODE_EXCODE39}, {"CODE93", BARCODE_CODE93},
        {"MSI", BARCODE_MSI_PLESSEY}, {"POSTNET", BARCODE_POSTNET},
        {"CODABAR", BARCODE_CODABAR}, {"EANX", BARCODE_EANX}, {"EANX_CHK", BARCODE_EANX_CHK},
        {"UPCA", BARCODE_UPCA}, {"UPCA_CHK", BARCODE_UPCA_CHK}, {"UPCE", BARCODE_UPCE},
        {"UPCE_CHK", BARCODE_UPCE_CHK}, {"CODE128", BARCODE_CODE128},
        {"CODE128B", BARCODE_CODE128B}, {"GS1_128", BARCODE_GS1_128}};
    const auto found = Symbologies.find(Symbology.toStdString());
    if (found == Symbologies.end()) {
        Error = QStringLiteral("unknown zint symbology ") + QString::fromLatin1(Symbology);
        return {};
    }
    // The deleter frees zint's symbol on the early returns too.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = found->second;
    symbol->option_2 = Option2;
    symbol->show_hrt = 0;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(Input.constData()),
                                   static_cast<int>(Input.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still usable.
    if (rc >= ZINT_ERROR) {
        Error = QString::fromLatin1(symbol->errtxt);
        return {};
    }
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    auto isSet = [&](int row, int col) { return (symbol->encoded_data[row][col >> 3] >> (col & 7)) & 1; };
    QByteArray out;
    const int last = symbol->rows - 1;
    for (int col = 0; col < symbol->width; ++col) {
        // The top row decides first, as a full bar is set in the lowest row as well.
        if (isSet(0, col))
            out += '1';
        else if (last > 0 && isSet(last, col))
            out += 's';
        else
            out += '0';
    }
    return out;
}

QByteArray MapWideRuns(const QByteArray &Modules, int ZintWide, int OurWide)
{
    QByteArray out;
    for (qsizetype i = 0; i < Modules.size();) {
        qsizetype n = 1;
        while (i + n < Modules.size() && Modules[i + n] == Modules[i])
            ++n;
        // Only runs of exactly ZintWide change: with 3 and 2, "1110" becomes "110".
        out += QByteArray(n == ZintWide ? OurWide : n, Modules[i]);
        i += n;
    }
    return out;
}

QByteArray WithoutTrailingSpace(QByteArray Modules)
{
    while (Modules.endsWith('0'))
        Modules.chop(1);
    return Modules;
}

} // namespace qvxtest
