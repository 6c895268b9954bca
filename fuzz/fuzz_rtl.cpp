// libFuzzer target over the run-time library's parsers and formatters and the string-list and
// ini readers: every script and every template hands them outside text.
// Input: one selector byte, eight bytes of a double, then the text.
#include "CodePages.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "IniFiles.h"
#include "StringList.h"
#include "SysUtils.h"
#include "Variant.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The fuzzed bytes give any double; casting one that does not fit is not the library's fault.
long long FittingInteger(double Number)
{
    // NaN, the infinities and any magnitude from 9.0e18 up become 0. The bound lies just under the
    // 64-bit limit of about 9.22e18, so the cast is always defined; -2.7 gives -2.
    return std::isfinite(Number) && std::fabs(Number) < 9.0e18 ? static_cast<long long>(Number) : 0;
}

// Lists the sections, then asks for each value name through four typed getters, so the same stored
// text goes through each conversion. The results are dropped, and an exception from a getter ends
// the whole walk, as nothing here catches it.
void ReadWholeIni(TCustomIniFile &Ini)
{
    TStringList sections;
    Ini.ReadSections(sections);
    for (int i = 0; i < sections.Count(); ++i) {
        TStringList values;
        Ini.ReadSectionValues(sections[i], values);
        for (int k = 0; k < values.Count(); ++k) {
            const QString name = values.Names(k);
            Ini.ReadInteger(sections[i], name, 0);
            Ini.ReadFloat(sections[i], name, 0);
            Ini.ReadDateTime(sections[i], name, 0);
            Ini.ReadBool(sections[i], name, false);
        }
    }
}

void FuzzOne(std::uint8_t Selector, double Number, const QByteArray &Bytes)
{
    // Malformed UTF-8 turns into replacement characters here, so cases built on text never see
    // broken sequences; cases 9, 12 and 13 also use the raw Bytes.
    const QString text = QString::fromUtf8(Bytes);
    // The remainder picks the case, so selector 30 runs case 2. The quotient stays free for a
    // second choice, which case 12 uses.
    switch (Selector % 14) {
    case 0:
        FormatFloat(text, Number);
        break;
    case 1:
        FormatDateTime(text, Number);
        break;
    case 2: {
        // Byte 0x1F parts the mask from the value. value() returns an empty string for a missing
        // part, so text without the separator needs no check.
        const QStringList parts = text.split(QChar(0x1F));
        FormatMaskText(parts.value(0), parts.value(1));
        break;
    }
    case 3: {
        const long long whole = FittingInteger(Number);
        // One argument of each kind, so a format specifier can meet a type it does not expect. The
        // last runs from -97 (selector 3) to 155 (selector 255), small enough to be a plausible
        // width or precision.
        const std::vector<TVarRec> args{TVarRec(int(whole)), TVarRec(Number), TVarRec(text), TVarRec(whole),
                                        TVarRec(int(Selector) - 100)};
        Format(text, args);
        break;
    }
    case 4:
        StrToFloat(text);
        break;
    case 5:
        StrToDateTime(text);
        break;
    case 6:
        StrToDate(text);
        break;
    case 7:
        StrToTime(text);
        break;
    case 8: {
        TStringList list;
        list.SetCommaText(text);
        list.SetText(text);
        list.Text();
        list.CommaText();
        list.SetSorted(true);
        break;
    }
    case 9: {
        TStringList list;
        QByteArray copy = Bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        list.LoadFromStream(buffer);
        break;
    }
    case 10: {
        TStringList lines;
        lines.SetText(text);
        TMemIniFile ini{QString()};
        ini.SetStrings(lines);
        ReadWholeIni(ini);
        break;
    }
    case 11: {
        const Variant a(text);
        // An exception ends the case, so a later operation or conversion runs only when the
        // earlier ones accepted the input.
        const Variant b(Number);
        (void)(a + b);
        (void)(a == b);
        (void)(a < b);
        Variant(Number).AsString();
        Variant::FromDate(Number).AsString();
        a.AsType(varDate);
        a.AsType(varCurrency);
        a.AsType(varInt64);
        break;
    }
    case 12: {
        static const int pages[] = {936, 950, 932, 949, 42, 1252, 1251, 65001, 1200, 874};
        // Selectors reaching this case give quotients 0 to 17, so each of the ten pages can be
        // chosen; selector 26 gives 1, page 950.
        const int page = pages[(Selector / 14) % 10];
        UnicodeToCodePage(page, CodePageToUnicode(page, Bytes));
        UnicodeToCodePage(page, text);
        break;
    }
    case 13: {
        // Made once and shared by later inputs, which overwrite the one file in it.
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.ini"));
        {
            // WriteOnly truncates what the last input left, and the block's end closes the file,
            // so the readers below find all the bytes on disk.
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(Bytes);
        }
        TMemIniFile memIni(path);
        ReadWholeIni(memIni);
        TIniFile fileIni(path);
        TStringList sections;
        fileIni.ReadSections(sections);
        if (sections.Count())
            fileIni.WriteString(sections[0], QStringLiteral("k"), QStringLiteral("v"));
        TStringList lines;
        lines.LoadFromFile(path);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    // Nine bytes are the selector and the double, which leaves an empty text.
    if (Size < 9 || Size > 4096)
        return 0;
    static const bool settingsMade = [] {
        FormatSettings() = TFormatSettings::SimplifiedChinese();
        return true;
    }();
    (void)settingsMade;
    double number;
    // Data + 1 need not be aligned for a double, so the bytes are copied rather than read through
    // a cast pointer.
    std::memcpy(&number, Data + 1, sizeof number);
    try {
        FuzzOne(Data[0], number, QByteArray(reinterpret_cast<const char *>(Data + 9), int(Size - 9)));
    } catch (const Exception &) {
        // Refusing bad input with the platform's exceptions is the expected outcome.
    }
    return 0;
}
