#pragma once
// Shared pieces of the barcode tests: the symbologies by name, our symbol as a module string,
// and zint's symbol in the same form.
#include "barcode/qvxBarcod.h"

#include <QByteArray>
#include <QString>

namespace qvxtest {

// TqvxBarcodeType from its enumeration name ("bcCode39"), or -1.
int BarcodeTypeByName(const QByteArray &Name);

// The encoded symbol as one character per module: "1" bar, "0" space, "s" short bar (the lower
// two fifths only). Raises what the generator raises.
QByteArray OurModules(TqvxBarcode &Barcode);

// zint's symbol in the same form, or an empty string with the reason in Error. Symbology by
// zint's name ("CODE39", "UPCE", ...). The rows of a multi-row symbol such as POSTNET give "s"
// where only the lowest row has the bar.
QByteArray ZintModules(const QByteArray &Symbology, const QByteArray &Input, int Option2, QString &Error);

// Runs of ZintWide modules (zint's wide elements) become runs of OurWide modules.
QByteArray MapWideRuns(const QByteArray &Modules, int ZintWide, int OurWide);

// The modules without trailing spaces: zint ends some symbols on a space, ours on a bar or a
// space, and both are followed by the quiet zone.
QByteArray WithoutTrailingSpace(QByteArray Modules);

} // namespace qvxtest
