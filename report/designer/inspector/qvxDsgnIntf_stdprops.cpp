/*
 * Turns property values into the text of an inspector row and typed or picked text back into
 * values. Reading goes through the base editor's ReadOrdinal, ReadFloat or ReadObject. SetValue
 * parses first and only then calls the matching Write method, which stores the result in every
 * selected object, so text that fails to parse changes nothing. Editors with a drop-down fill it
 * in GetValues, calling the base first because it empties the list. Editors for named values share
 * one pattern: show a name when there is one, else the number, and accept both on input.
 */
#include "inspector/qvxDsgnIntf_stdprops.h"

#include "CharsetIdents.h"
#include "ColorIdents.h"
#include "CursorIdents.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Graphics.h"
#include "ShortCuts.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass.h"
#include "qvxClass_report.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

namespace {

// The property kind picks the parser: tkInt64 takes the full 64-bit range, while other kinds, or a
// missing Prop, go through the 32-bit StrToInt. 3000000000 therefore fits only a tkInt64 property.
std::int64_t parseInteger(const QString &Text, const TPropInfo *Prop)
{
    return Prop && Prop->Kind() == tkInt64 ? StrToInt64(Text) : std::int64_t(StrToInt(Text));
}

} // namespace

// --- kinds ------------------------------------------------------------------------------------

QString TqvxIntegerProperty::GetValue() const
{
    return QString::number(ReadOrdinal());
}

void TqvxIntegerProperty::SetValue(const QString &Value)
{
    WriteOrdinal(parseInteger(Value, PropInfo()));
}

QString TqvxFloatProperty::GetValue() const
{
    return FloatToStr(ReadFloat());
}

Extended StrToFloatEitherSeparator(const QString &Text)
{
    // Both characters are mapped to the current separator before parsing. With "," as separator, "
    // 1.5 " becomes "1,5" and is read as one and a half. Grouped digits do not work: "1,234.5"
    // ends up with two separators and is refused.
    QString text = Text;
    const QChar separator = FormatSettings().DecimalSeparator;
    text.replace(QLatin1Char('.'), separator).replace(QLatin1Char(','), separator);
    return StrToFloat(text.trimmed());
}

void TqvxFloatProperty::SetValue(const QString &Value)
{
    WriteFloat(StrToFloatEitherSeparator(Value));
}

QString TqvxCharProperty::GetValue() const
{
    const std::int64_t code = ReadOrdinal();
    // Control codes and the space would be invisible in the cell, so they take the numeric form:
    // 32 shows as "#32", 65 as "A".
    if (code >= 33 && code <= 255)
        return QString(QChar(char16_t(code)));
    return QStringLiteral("#%1").arg(code);
}

void TqvxCharProperty::SetValue(const QString &Value)
{
    // Empty text stands for code 0.
    if (Value.isEmpty()) {
        WriteOrdinal(0);
        return;
    }
    // This test comes before the "#" form, so a lone "#" is stored as the character itself, code
    // 35.
    if (Value.size() == 1) {
        WriteOrdinal(Value.at(0).unicode());
        return;
    }
    if (Value.at(0) == QLatin1Char('#')) {
        const QString digits = Value.mid(1);
        // The digits are checked by hand because toLongLong would also take a sign or blanks.
        // "#13" gives 13, while "#", "#-1" and "#1x" fall through to InvalidProperty, as does a
        // number too large for 64 bits, since toLongLong then clears ok.
        bool ok = !digits.isEmpty();
        for (QChar c : digits)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const std::int64_t code = ok ? digits.toLongLong(&ok) : 0;
        const TTypeInfo *type = PropInfo()->PropType;
        // The code must also lie in the range of the property's own type, so a code that suits a
        // wide character type can be refused for a narrow one.
        if (ok && code >= type->MinValue && code <= type->MaxValue) {
            WriteOrdinal(code);
            return;
        }
    }
    InvalidProperty();
}

QString TqvxEnumProperty::GetValue() const
{
    return PropInfo()->PropType->EnumName(ReadOrdinal());
}

void TqvxEnumProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    for (const QString &name : PropInfo()->PropType->EnumNames)
        AddValue(name);
}

void TqvxEnumProperty::SetValue(const QString &Value)
{
    const std::int64_t v = PropInfo()->PropType->EnumValue(Value);
    // A negative result means the name is not a member of the type. InvalidProperty does not
    // return, so the write below sees only valid ordinals.
    if (v < 0)
        InvalidProperty();
    WriteOrdinal(v);
}

QString TqvxSetProperty::GetValue() const
{
    const TTypeInfo *element = PropInfo()->PropType->CompType;
    const std::int64_t bits = ReadOrdinal();
    QStringList names;
    // Member e is present when bit e of the ordinal is set: with members numbered from 0, bits = 5
    // (binary 101) lists members 0 and 2. The e < 64 test keeps the shift within the width of the
    // integer.
    for (std::int64_t e = element->MinValue; e <= element->MaxValue; ++e)
        if (e < 64 && (bits >> e) & 1)
            names << element->EnumName(e);
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString TqvxSetElementProperty::GetName() const
{
    // FElement is both the member's ordinal in the element type and its bit position in the set,
    // so whoever creates the editor must set it before the row is used.
    return PropInfo()->PropType->CompType->EnumName(FElement);
}

QString TqvxSetElementProperty::GetValue() const
{
    return (ReadOrdinal() >> FElement) & 1 ? QStringLiteral("True") : QStringLiteral("False");
}

void TqvxSetElementProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    AddValue(QStringLiteral("False"));
    AddValue(QStringLiteral("True"));
}

void TqvxSetElementProperty::SetValue(const QString &Value)
{
    // The 1 is widened before the shift so that members beyond bit 30 work too. For a set holding
    // 5, "True" on member 1 writes 5 | 2 = 7, and "False" on member 2 writes 5 & ~4 = 1.
    const std::int64_t bit = std::int64_t(1) << FElement;
    if (Value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteOrdinal(ReadOrdinal() | bit);
    else if (Value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteOrdinal(ReadOrdinal() & ~bit);
    else
        InvalidProperty();
}

QString TqvxClassProperty::GetValue() const
{
    return QLatin1Char('(') + PropInfo()->TypeName() + QLatin1Char(')');
}

// --- references -------------------------------------------------------------------------------

QString TqvxComponentProperty::GetValue() const
{
    // A nil reference, or an object that is not a TComponent, shows as empty text, the same text
    // that SetValue turns back into nil.
    const auto *c = dynamic_cast<const TComponent *>(ReadObject());
    return c ? c->Name() : QString();
}

namespace {

// The objects a reference of a report object may point at: those of its page for a printable
// object, else its own descendants.
TqvxComponentList referenceCandidates(TqvxComponent *Edited)
{
    // Climbs the parents, starting with the object itself, until one is a page. A printable object
    // that sits on no page gets an empty list.
    if (dynamic_cast<TqvxReportComponent *>(Edited)) {
        TqvxComponent *page = Edited;
        while (page && !page->AsPage())
            page = page->Parent();
        return page ? page->AllObjects() : TqvxComponentList();
    }
    return Edited->AllObjects();
}

// Returns null when the property has no type information. GetValues then offers nothing and
// SetValue refuses every name.
const TClassInfo *referenceClass(const TPropInfo *Prop)
{
    return Prop->PropType ? Prop->PropType->ClassType : nullptr;
}

} // namespace

void TqvxComponentProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    TqvxComponent *edited = qvComponent();
    const TClassInfo *cls = referenceClass(PropInfo());
    if (!edited || !cls)
        return;
    // The edited object is left out so the list never offers a reference to itself, and the class
    // test hides objects the property could not hold.
    for (TqvxComponent *c : referenceCandidates(edited))
        if (c != edited && c->ClassInfo().InheritsFrom(*cls))
            AddValue(c->Name());
}

void TqvxComponentProperty::SetValue(const QString &Value)
{
    if (Value.isEmpty()) {
        WriteObject(nullptr);
        return;
    }
    // The name is looked up from the report, or from the designer's report when the object has
    // none. This search is wider than the drop-down list, so a typed name may refer to an object
    // on another page.
    TqvxComponent *edited = qvComponent();
    TqvxComponent *root = edited ? edited->Report() : nullptr;
    if (!root && Designer())
        root = Designer()->Report();
    TqvxComponent *found = root ? root->FindObject(Value) : nullptr;
    const TClassInfo *cls = referenceClass(PropInfo());
    if (!found || !cls || !found->ClassInfo().InheritsFrom(*cls))
        InvalidProperty();
    WriteObject(found);
}

// --- named values -----------------------------------------------------------------------------

QString TqvxColorProperty::GetValue() const
{
    return ColorToString(TColor(ReadOrdinal()));
}

void TqvxColorProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    GetColorValues([this](const QString &s) { AddValue(s); });
}

void TqvxColorProperty::SetValue(const QString &Value)
{
    WriteOrdinal(StringToColor(Value));
}

bool TqvxColorProperty::Edit()
{
    // The dialog starts from the current colour and works on this local copy, so cancelling writes
    // nothing.
    TColor color = TColor(ReadOrdinal());
    if (!UIService().ExecuteColorDialog(color))
        return false;
    WriteOrdinal(color);
    return true;
}

void TqvxColorProperty::OnDrawLBItem(QPainter *Canvas, int Index, const QRect &ARect, bool Selected)
{
    TqvxPropertyEditor::OnDrawLBItem(Canvas, Index, ARect, Selected);
    if (Index < 0 || Index >= Values().Count())
        return;
    // Entries that do not name a colour keep just the text drawn by the base.
    TColor color;
    if (!IdentToColor(Values().Strings(Index), color))
        return;
    // The swatch is a square inside the row. For a row at 0,0 with height 16 it runs from (2,2) to
    // (14,14). QRect::bottom() is the last row inside the rectangle, hence the + 1.
    const QRect swatch(QPoint(ARect.left() + 2, ARect.top() + 2),
                       QPoint(ARect.left() + ARect.height() - 2, ARect.bottom() + 1 - 2));
    Canvas->fillRect(swatch.adjusted(0, 0, -1, -1), ColorToQColor(color, QPalette()));
    // With a one-pixel pen drawRect paints one pixel past the rectangle's right and bottom, so the
    // rectangle is shrunk by 1 to make the outline end exactly on the swatch's edge. The pen is
    // the one the base call left behind.
    Canvas->drawRect(swatch.adjusted(0, 0, -1, -1));
}

void TqvxColorProperty::OnDrawItem(QPainter *Canvas, const QRect &ARect)
{
    TqvxPropertyEditor::OnDrawItem(Canvas, ARect);
    // Same construction with tighter margins: a cell at 0,0 with height 16 gives a swatch from
    // (0,1) to (11,12).
    const QRect swatch(QPoint(ARect.left(), ARect.top() + 1),
                       QPoint(ARect.left() + ARect.height() - 5, ARect.bottom() + 1 - 4));
    Canvas->fillRect(swatch.adjusted(0, 0, -1, -1), ColorToQColor(TColor(ReadOrdinal()), QPalette()));
    Canvas->drawRect(swatch.adjusted(0, 0, -1, -1));
}

bool qvxChooseFont(TFont &Font)
{
    // At the font's own resolution, so that its height goes to the dialog and back unchanged.
    TFontDialog dialog(nullptr);
    dialog.Font()->SetPixelsPerInch(Font.PixelsPerInch());
    dialog.SetFont(&Font);
    if (!dialog.Execute())
        return false;
    Font.Assign(dialog.Font());
    return true;
}

bool TqvxFontProperty::Edit()
{
    auto *font = dynamic_cast<TFont *>(ReadObject());
    if (!font)
        return false;
    // The dialog edits a copy of the first object's font, so cancelling leaves every object as it
    // was. The choice is then assigned into each object's existing font object, which stays in
    // place.
    TFont chosen;
    chosen.Assign(font);
    if (!qvxChooseFont(chosen))
        return false;
    // A font that already is the chosen one is left alone: assigning it would still count as a
    // change of the font, and an object whose font follows its parent's would stop following.
    for (size_t i = 0; i < CompList().size(); ++i)
        if (auto *target = dynamic_cast<TFont *>(GetObjectProp(*CompList()[i], *PropList()[i])); target && !target->Equals(chosen))
            target->Assign(&chosen);
    return true;
}

void TqvxFontNameProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    for (const QString &family : QFontDatabase::families())
        AddValue(family);
}

QString TqvxFontCharsetProperty::GetValue() const
{
    QString ident;
    // Charsets without an identifier show as their number, which SetValue accepts through the
    // integer editor.
    return CharsetToIdent(int(ReadOrdinal()), ident) ? ident : QString::number(ReadOrdinal());
}

void TqvxFontCharsetProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    GetCharsetValues([this](const QString &s) { AddValue(s); });
}

void TqvxFontCharsetProperty::SetValue(const QString &Value)
{
    int charset;
    // The variable is used only when the lookup succeeds. Other text is parsed as an integer, and
    // the conversion raises if it is not one.
    if (IdentToCharset(Value, charset))
        WriteOrdinal(charset);
    else
        TqvxIntegerProperty::SetValue(Value);
}

// The position in the list is the stored value, so the order must not change: index 2, "mrCancel",
// reads and writes as 2.
const QStringList &ModalResultNames()
{
    static const QStringList names{
        QStringLiteral("mrNone"), QStringLiteral("mrOk"), QStringLiteral("mrCancel"), QStringLiteral("mrAbort"),
        QStringLiteral("mrRetry"), QStringLiteral("mrIgnore"), QStringLiteral("mrYes"), QStringLiteral("mrNo"),
        QStringLiteral("mrClose"), QStringLiteral("mrHelp"), QStringLiteral("mrTryAgain"), QStringLiteral("mrContinue"),
        QStringLiteral("mrAll"), QStringLiteral("mrNoToAll"), QStringLiteral("mrYesToAll")};
    return names;
}

QString TqvxModalResultProperty::GetValue() const
{
    const std::int64_t v = ReadOrdinal();
    // Values outside the list, such as 100, are shown as digits and can be typed back the same
    // way.
    return v >= 0 && v < ModalResultNames().size() ? ModalResultNames().at(int(v)) : QString::number(v);
}

void TqvxModalResultProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    for (const QString &name : ModalResultNames())
        AddValue(name);
}

void TqvxModalResultProperty::SetValue(const QString &Value)
{
    if (Value.isEmpty()) {
        WriteOrdinal(0);
        return;
    }
    // Names match in any letter case; text that matches none is handed to the integer editor.
    for (int i = 0; i < ModalResultNames().size(); ++i)
        if (Value.compare(ModalResultNames().at(i), Qt::CaseInsensitive) == 0) {
            WriteOrdinal(i);
            return;
        }
    TqvxIntegerProperty::SetValue(Value);
}

namespace {

// Shared by the three methods below, so the text shown for 0 is also the one offered in the list
// and recognised on input.
const QString &noShortCutText()
{
    static const QString text = QStringLiteral("(None)");
    return text;
}

} // namespace

QString TqvxShortCutProperty::GetValue() const
{
    const auto v = TShortCut(ReadOrdinal());
    return v == 0 ? noShortCutText() : ShortCutToText(v);
}

void TqvxShortCutProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    AddValue(noShortCutText());
    for (TShortCut s : StandardShortCuts())
        AddValue(ShortCutToText(s));
}

void TqvxShortCutProperty::SetValue(const QString &Value)
{
    if (Value.isEmpty() || Value.compare(noShortCutText(), Qt::CaseInsensitive) == 0)
        WriteOrdinal(0);
    else
        WriteOrdinal(TextToShortCut(Value));
}

QString TqvxCursorProperty::GetValue() const
{
    QString ident;
    return CursorToIdent(int(ReadOrdinal()), ident) ? ident : QString::number(ReadOrdinal());
}

void TqvxCursorProperty::GetValues()
{
    TqvxPropertyEditor::GetValues();
    GetCursorValues([this](const QString &s) { AddValue(s); });
}

void TqvxCursorProperty::SetValue(const QString &Value)
{
    int cursor;
    // Identifiers are tried first, then plain numbers, mirroring what GetValue can show.
    if (IdentToCursor(Value, cursor))
        WriteOrdinal(cursor);
    else
        TqvxIntegerProperty::SetValue(Value);
}

// --- dates ------------------------------------------------------------------------------------

namespace {

// The date, time and date-time editors differ just in the conversion function they pass here and
// to parseDate. Zero counts as "not set", so a time of exactly midnight, which is 0, also shows as
// empty.
QString dateText(Extended Value, QString (*Format)(TDateTime))
{
    return Value == 0 ? QString() : Format(TDateTime(Value));
}

// The counterpart of dateText: empty text gives 0 without calling Parse, so clearing the cell
// resets the value instead of raising a conversion error.
Extended parseDate(const QString &Text, TDateTime (*Parse)(const QString &))
{
    return Text.isEmpty() ? 0 : Extended(Parse(Text));
}

} // namespace

QString TqvxDateTimeProperty::GetValue() const
{
    return dateText(ReadFloat(), &DateTimeToStr);
}

void TqvxDateTimeProperty::SetValue(const QString &Value)
{
    WriteFloat(parseDate(Value, &StrToDateTime));
}

QString TqvxDateProperty::GetValue() const
{
    return dateText(ReadFloat(), &DateToStr);
}

void TqvxDateProperty::SetValue(const QString &Value)
{
    WriteFloat(parseDate(Value, &StrToDate));
}

QString TqvxTimeProperty::GetValue() const
{
    return dateText(ReadFloat(), &TimeToStr);
}

void TqvxTimeProperty::SetValue(const QString &Value)
{
    WriteFloat(parseDate(Value, &StrToTime));
}
