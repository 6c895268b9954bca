// Display formats of the text object: a value as text by the kind and pattern of a format.
#include "qvxClass_memo.h"

#include "Exceptions.h"
#include "FormatSettings.h"
#include "SysUtils.h"

namespace {

// Numbers: "#" or a leading "0" is a picture for FormatFloat, "d" or "u" an integer format, any
// other text a float format. Both formats go to the platform's Format, never to printf: the
// pattern comes from a template.
QString memoFormatNumber(const QString &Pattern, const Variant &Value)
{
    if (Pattern.contains(QLatin1Char('#')) || Pattern.startsWith(QLatin1Char('0')))
        return FormatFloat(Pattern, Value.AsExtended());
    if (Pattern.contains(QLatin1Char('d')) || Pattern.contains(QLatin1Char('u')))
        return Format(Pattern, {TVarRec(Value.AsInteger())});
    return Format(Pattern, {TVarRec(Value.AsExtended())});
}

// The format's own separators in place of the system's: the last system decimal separator
// becomes DecimalSeparator, every system thousands separator ThousandSeparator.
void memoReplaceSeparators(QString &Text, const TqvxFormat &Format)
{
    const TFormatSettings &settings = FormatSettings();
    qsizetype decimalAt = -1;
    if (Format.DecimalSeparator().size() == 1 && Format.DecimalSeparator().at(0) != settings.DecimalSeparator)
        decimalAt = Text.lastIndexOf(settings.DecimalSeparator);
    if (Format.ThousandSeparator().size() == 1 && Format.ThousandSeparator().at(0) != settings.ThousandSeparator)
        Text.replace(settings.ThousandSeparator, Format.ThousandSeparator().at(0));
    if (decimalAt >= 0)
        Text[decimalAt] = Format.DecimalSeparator().at(0);
}

} // namespace

QString TqvxCustomMemoView::FormatData(const Variant &Value, TqvxFormat *AFormat)
{
    if (!AFormat)
        AFormat = DisplayFormat();
    if (Value.IsNull())
        return {};
    try {
        switch (AFormat->Kind()) {
        case fkNumeric: {
            QString text = memoFormatNumber(AFormat->FormatStr(), Value);
            memoReplaceSeparators(text, *AFormat);
            return text;
        }
        case fkDateTime:
            return FormatDateTime(AFormat->FormatStr(), Value.AsDateTime());
        case fkBoolean: {
            const QString &f = AFormat->FormatStr();
            const qsizetype comma = f.indexOf(QLatin1Char(','));
            if (Value == Variant(true))
                return f.mid(comma + 1, 255);
            return comma < 0 ? QString() : f.left(comma);
        }
        case fkText:
        default:
            return PlainText(Value);
        }
    } catch (const Exception &) {
        // A value the format cannot take prints as it is.
        return PlainText(Value);
    }
}
