// The text object's print cycle around GetData: the template's text and look kept and put back,
// and the difference text of prepared pages.
#include "qvxClass_memo.h"

#include "SysUtils.h"
#include "qvxClassCast.h"
#include "qvxXML.h"

void TqvxCustomMemoView::SetLinesFast(const QStringList &Lines)
{
    FMemo->BeginUpdate();
    FMemo->Clear();
    for (const QString &line : Lines)
        FMemo->Add(line);
    FMemo->EndUpdate();
}

void TqvxCustomMemoView::BeforePrint()
{
    TqvxView::BeforePrint();
    FTempMemoKept = !IsDataField();
    if (FTempMemoKept) {
        FTempMemo.clear();
        for (int i = 0; i < FMemo->Count(); ++i)
            FTempMemo.append(FMemo->Strings(i));
    }
}

void TqvxCustomMemoView::AfterPrint()
{
    if (FTempMemoKept && !IsDataField())
        SetLinesFast(FTempMemo);
    FTempMemoKept = false;
    if (FHighlightActivated) {
        SetFill(FTempFill.get());
        SetFont(FTempFont.get());
        SetParentFont(FTempParentFont);
        SetFrame(FTempFrame.get());
        SetVisible(FTempVisible);
        FTempFill.reset();
        FTempFont.reset();
        FTempFrame.reset();
        FHighlightActivated = false;
    }
    TqvxView::AfterPrint();
}

namespace {

QString memoFloat(Extended Value)
{
    return FloatToStr(Value);
}

// Appends ` u="Text"`, Text escaped as EscapeXmlText escapes it. A text with nothing to escape,
// nearly every one, is copied straight into the room made for it, in one pass.
void appendTextItem(QString &Result, const QString &Text)
{
    const qsizetype start = Result.size();
    const qsizetype n = Text.size();
    Result.resize(start + n + 5);
    QChar *out = Result.data() + start;
    *out++ = QLatin1Char(' ');
    *out++ = QLatin1Char('u');
    *out++ = QLatin1Char('=');
    *out++ = QLatin1Char('"');
    const QChar *in = Text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (u == 0 || u == 10 || u == 13 || u == '"' || u == '&' || u == '<' || u == '>') {
            Result.resize(start + 4);
            AppendEscapedXmlText(Result, Text, n);
            Result += QLatin1Char('"');
            return;
        }
        *out++ = in[i];
    }
    *out = QLatin1Char('"');
}

} // namespace

QString TqvxCustomMemoView::Diff(TqvxComponent *AComponent)
{
    QString result = TqvxView::Diff(AComponent);
    auto *source = ClassCast<TqvxCustomMemoView>(AComponent);
    if (!source)
        return result;

    if (FAutoWidth != source->FAutoWidth)
        result += DiffItem("AutoWidth", DiffBool(FAutoWidth));
    if (FloatsDiffer(FCharSpacing, source->FCharSpacing))
        result += DiffItem("CharSpacing", memoFloat(FCharSpacing));
    if (FloatsDiffer(FGapX, source->FGapX))
        result += DiffItem("GapX", memoFloat(FGapX));
    if (FloatsDiffer(FGapY, source->FGapY))
        result += DiffItem("GapY", memoFloat(FGapY));
    if (FHAlign != source->FHAlign)
        result += DiffItem("HAlign", QString::number(int(FHAlign)));
    if (FloatsDiffer(FLineSpacing, source->FLineSpacing))
        result += DiffItem("LineSpacing", memoFloat(FLineSpacing));
    if (FUseDefaultCharset != source->FUseDefaultCharset)
        result += DiffItem("UseDefaultCharset", DiffBool(FUseDefaultCharset));

    // The text always, also when empty: a prepared object must not fall back to the template's.
    // Written in place (as DiffItem writes it): it is the one item of most rows.
    appendTextItem(result, FMemo->Count() == 0 ? QString() : Text());

    if (FloatsDiffer(FParagraphGap, source->FParagraphGap))
        result += DiffItem("ParagraphGap", memoFloat(FParagraphGap));
    if (FRotation != source->FRotation)
        result += DiffItem("Rotation", QString::number(FRotation));
    if (FRTLReading != source->FRTLReading)
        result += DiffItem("RTLReading", DiffBool(FRTLReading));
    if (FUnderlines != source->FUnderlines)
        result += DiffItem("Underlines", DiffBool(FUnderlines));
    if (FVAlign != source->FVAlign)
        result += DiffItem("VAlign", QString::number(int(FVAlign)));
    if (FWordWrap != source->FWordWrap)
        result += DiffItem("WordWrap", DiffBool(FWordWrap));

    if (FFormats->Count() == 1) {
        // The reference's first format, without creating one in it; a reference without one
        // compares as a blank format (a text kind and empty texts), which is not made either:
        // making one costs more than the whole comparison.
        const TqvxFormat &own = *FFormats->Items(0);
        const TqvxFormat *ref = source->FFormats->Count() > 0 ? source->FFormats->Items(0) : nullptr;
        const QString blank;
        if (own.Kind() != (ref ? ref->Kind() : fkText))
            result += DiffItem("DisplayFormat.Kind", QString::number(int(own.Kind())));
        if (own.DecimalSeparator() != (ref ? ref->DecimalSeparator() : blank))
            result += DiffItem("DisplayFormat.DecimalSeparator", EscapeXmlText(own.DecimalSeparator()));
        if (own.ThousandSeparator() != (ref ? ref->ThousandSeparator() : blank))
            result += DiffItem("DisplayFormat.ThousandSeparator", EscapeXmlText(own.ThousandSeparator()));
        if (own.FormatStr() != (ref ? ref->FormatStr() : blank))
            result += DiffItem("DisplayFormat.FormatStr", EscapeXmlText(own.FormatStr()));
    }

    if (FFirstParaBreak)
        result += DiffItem("FirstParaBreak", DiffBool(true));
    if (FLastParaBreak)
        result += DiffItem("LastParaBreak", DiffBool(true));
    // The next part of a split text begins where this one was cut.
    FFirstParaBreak = FLastParaBreak;
    FLastParaBreak = false;
    return result;
}
