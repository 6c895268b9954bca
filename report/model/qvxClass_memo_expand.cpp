// The text object's data: field values, bracketed expressions with their formats, the script
// variable "Value", highlights, suppressed repeats and the overflow handed to FlowTo.
#include "qvxClass_memo.h"

#include "CodePages.h"
#include "Exceptions.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <QBuffer>

namespace {

// "Equals 0" as the platform compares Variants; a value that cannot be compared is not 0.
bool memoIsZero(const Variant &Value)
{
    // Strings are left out before comparing, so a text value "0" is not hidden as a zero.
    if (Value.IsEmptyOrNull() || Value.IsString())
        return false;
    try {
        return Value == Variant(0);
    } catch (const Exception &) {
        return false;
    }
}

bool memoIsTrue(const Variant &Value)
{
    // A condition without a usable answer counts as not met. Only a failing comparison is caught;
    // an error raised while calculating the condition still passes to the caller.
    if (Value.IsEmptyOrNull())
        return false;
    try {
        return Value == Variant(true);
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

bool TqvxCustomMemoView::ConvertsCharset(int &CodePage) const
{
    // CodePage may be used only when the result is true.
    const int charset = Font()->Charset();
    if (charset == DEFAULT_CHARSET || FUseDefaultCharset)
        return false;
    // A character set the platform does not know has no code page to go through.
    return TranslateCharsetToCodePage(charset, CodePage) && IsCodePageSupported(CodePage);
}

QString TqvxCustomMemoView::ThroughCodePage(const QString &Text, int EncodeCodePage, int DecodeCodePage)
{
    if (Text.isEmpty())
        return Text;
    // The text is written as bytes in one code page and the same bytes are read in another: "é"
    // written in 1252 is byte E9, which 1251 reads as "й".
    const QByteArray bytes = UnicodeToCodePage(EncodeCodePage, Text);
    // The code page writes "?" for what it cannot hold: as many "?" as the text had means all of
    // it went through.
    if (bytes.count('?') == Text.count(QLatin1Char('?')))
        return CodePageToUnicode(DecodeCodePage, bytes);
    // Otherwise runs that the code page holds go through it; every other character stays.
    QString result;
    result.reserve(Text.size());
    // Characters are gathered into runs because, in a multi-byte decoding page, the bytes of
    // neighbours can form one character together.
    QString run;
    auto flush = [&] {
        if (!run.isEmpty())
            result += CodePageToUnicode(DecodeCodePage, UnicodeToCodePage(EncodeCodePage, run));
        run.clear();
    };
    for (qsizetype i = 0; i < Text.size();) {
        // A surrogate pair is kept whole, as half of it cannot be encoded.
        const qsizetype width = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        const QString ch = Text.mid(i, width);
        i += width;
        // A "?" that stands in the text itself is no loss and stays in the run.
        if (ch != QLatin1String("?") && UnicodeToCodePage(EncodeCodePage, ch) == "?") {
            // The pending run must go out first to keep the characters in order.
            flush();
            result += ch;
        } else {
            run += ch;
        }
    }
    flush();
    return result;
}

QString TqvxCustomMemoView::PlainText(const Variant &Value)
{
    QString text;
    try {
        text = VarToStr(Value);
    } catch (const Exception &) {
        // FormatData falls back to this method from its own error handler, so a value that cannot
        // become text gives an empty one instead of a second error.
        text.clear();
    }
    int codePage = 0;
    if (ConvertsCharset(codePage))
        text = ThroughCodePage(text, CP_ACP, codePage);
    return text;
}

// ---- the scan of bracketed expressions ----

const TqvxCustomMemoView::TParsedText &TqvxCustomMemoView::ParsedText(const QString &Text)
{
    // The last scan is reused while both text and delimiters are unchanged. The returned reference
    // points into the object and is overwritten by the next scan of another text.
    if (FParsed.Valid && FParsed.Text == Text && FParsed.Delimiters == FExpressionDelimiters)
        return FParsed;
    FParsed.Text = Text;
    FParsed.Delimiters = FExpressionDelimiters;
    FParsed.Valid = true;
    FParsed.Items.clear();

    // "[,]" gives "[" and "]". Without a comma the opening delimiter stays empty, which the test
    // below treats as no expressions.
    const qsizetype comma = FExpressionDelimiters.indexOf(QLatin1Char(','));
    const QString open = comma < 0 ? QString() : FExpressionDelimiters.left(comma);
    const QString close = FExpressionDelimiters.mid(comma + 1, 255);
    // An empty delimiter would match everywhere: such a text has no expressions.
    if (open.isEmpty() || close.isEmpty() || !Text.contains(open))
        return FParsed;

    const int n = int(Text.size());
    // i and j count from 1. In "A[b]C" the expression spans 2 to 4, so Start becomes 1 and End 4,
    // which counted from 0 is the place just after the bracket.
    int i = 1;
    int j = 0;
    for (;;) {
        while (i < n && !QStringView(Text).mid(i - 1).startsWith(open))
            ++i;
        const QString expression = ExtractBracketedText(Text, open, close, i, j);
        if (i == j)
            break;
        TParsedExpression item;
        item.Start = i - 1;
        item.End = j;
        item.Expression = expression;
        // For "Sum #n%2,2f" the expression becomes "Sum", the kind numeric, InlineDecimal "," and
        // InlineFormat "%2.2f". The pattern needs a point for Format; the comma is put back after
        // formatting.
        const qsizetype hash = expression.indexOf(QLatin1String(" #"));
        if (hash >= 0) {
            QString f = expression.mid(hash + 2);
            // A ")" after " #" belongs to the expression: "f(1) #x" is no format.
            if (!f.contains(QLatin1Char(')'))) {
                item.Expression = expression.left(hash);
                const QChar first = f.isEmpty() ? QChar() : f.at(0).toUpper();
                if (first == QLatin1Char('N')) {
                    item.InlineKind = fkNumeric;
                    for (qsizetype k = 0; k < f.size(); ++k) {
                        const QChar c = f.at(k);
                        if (c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
                            // With several such characters the last one wins, and each is turned
                            // into a point.
                            item.InlineDecimal = c;
                            f[k] = QLatin1Char('.');
                        }
                    }
                } else if (first == QLatin1Char('D') || first == QLatin1Char('T')) {
                    item.InlineKind = fkDateTime;
                } else if (first == QLatin1Char('B')) {
                    item.InlineKind = fkBoolean;
                } else {
                    item.InlineKind = fkText;
                }
                // The first character only selects the kind and is dropped, also for the text
                // kind.
                item.InlineFormat = f.mid(1, 255);
            }
        }
        if (item.Expression.compare(QLatin1String("TOTALPAGES#"), Qt::CaseInsensitive) == 0)
            item.Macro = 1;
        else if (item.Expression.compare(QLatin1String("COPYNAME#"), Qt::CaseInsensitive) == 0)
            item.Macro = 2;
        FParsed.Items.push_back(std::move(item));
        i = j + 1;
        j = 0;
        if (i > n)
            break;
    }
    return FParsed;
}

QString TqvxCustomMemoView::EvaluateExpression(const TParsedExpression &Item, TqvxFormat *Format)
{
    TqvxFormat inlineFormat(nullptr);
    // An inline format takes precedence over the one passed in. It lives on the stack, so Format
    // must not be kept past this call.
    if (Item.InlineKind >= 0) {
        inlineFormat.SetKind(TqvxFormatKind(Item.InlineKind));
        inlineFormat.SetFormatStr(Item.InlineFormat);
        inlineFormat.SetDecimalSeparator(Item.InlineDecimal);
        Format = &inlineFormat;
    }
    // Macros are not calculated here: they return to the text in square brackets, whatever the
    // delimiters are, and leave FValue alone.
    if (Item.Macro == 1)
        return QStringLiteral("[TotalPages#]");
    if (Item.Macro == 2)
        return QStringLiteral("[CopyName#]");
    QString expression = Item.Expression;
    int codePage = 0;
    // This is the reverse of the conversion in PlainText, so names and literals reach the
    // calculation in the system's code page.
    if (ConvertsCharset(codePage))
        expression = ThroughCodePage(expression, codePage, CP_ACP);
    TqvxReport *report = Report();
    // FValue keeps the raw result, even when a hidden zero prints as nothing; after several
    // expressions GetData passes on the last one calculated.
    FValue = report ? report->Calc(expression) : Variant::Null();
    if (FHideZeros && memoIsZero(FValue))
        return {};
    return FormatData(FValue, Format);
}

void TqvxCustomMemoView::ExpandText()
{
    const QString text = Text();
    const TParsedText &parsed = ParsedText(text);
    if (parsed.Items.empty())
        return;
    QString result;
    result.reserve(text.size() + 16);
    int previous = 0;
    int k = 0;
    // Expressions take formats in order and the last format serves the rest: three expressions
    // with two formats use 0, 1, 1.
    const int last = FFormats->Count() - 1;
    // The parsed list may be rebuilt by a script that changes this object's text while an
    // expression is evaluated: work on a copy of the positions.
    const std::vector<TParsedExpression> items = parsed.Items;
    for (const TParsedExpression &item : items) {
        result += QStringView(text).mid(previous, item.Start - previous);
        result += EvaluateExpression(item, FFormats->Items(k));
        previous = item.End;
        if (k < last)
            ++k;
    }
    result += QStringView(text).mid(previous);
    SetText(result);
}

// ---- GetData ----

void TqvxCustomMemoView::GetData()
{
    TqvxView::GetData();
    // ExpandText reads a format for each expression, so at least one must exist.
    if (FFormats->Count() == 0)
        FFormats->Add();
    int codePage = 0;
    const bool convert = ConvertsCharset(codePage);

    if (IsDataField()) {
        TqvxDataSet *dataSet = DataSet();
        const QString &field = DataField();
        if (dataSet->IsBlobField(field)) {
            if (convert) {
                // The blob's bytes decoded with the font's code page, explicitly: switching the
                // thread's locale would change every other conversion running meanwhile.
                QBuffer buffer;
                buffer.open(QIODevice::ReadWrite);
                dataSet->AssignBlobTo(field, buffer);
                const QByteArray bytes = buffer.data();
                // A UTF-16 byte order mark overrides the font's code page and is cut off before
                // decoding.
                if (bytes.startsWith("\xFF\xFE"))
                    SetText(CodePageToUnicode(CP_UTF16LE, bytes.mid(2)));
                else
                    SetText(CodePageToUnicode(codePage, bytes));
            } else {
                FMemo->Clear();
                dataSet->AssignBlobTo(field, FMemo.get());
            }
        } else {
            FValue = dataSet->GetValue(field);
            // A text-kind format leaves the wording to the data set's own display text; other
            // kinds format the raw value.
            if (DisplayFormat()->Kind() != fkText) {
                SetText(FormatData(FValue, nullptr));
            } else {
                QString text = dataSet->GetDisplayText(field);
                if (convert)
                    text = ThroughCodePage(text, CP_ACP, codePage);
                SetText(text);
            }
            // The raw value is tested, so a zero shown as "0.00" is cleared too.
            if (FHideZeros && memoIsZero(FValue))
                FMemo->Clear();
        }
    } else if (FAllowExpressions) {
        ExpandText();
    }

    TqvxReport *report = Report();
    // The value must be set before the loop below, whose conditions may refer to it.
    if (report)
        report->SetLocalValue(FValue);

    for (int i = 0; i < FHighlights->Count(); ++i) {
        TqvxHighlight *highlight = FHighlights->Items(i);
        if (highlight->Condition().trimmed().isEmpty())
            continue;
        if (!memoIsTrue(report ? report->Calc(highlight->Condition()) : Variant::Null()))
            continue;
        // The look is saved only once until AfterPrint restores it. Saving again on a second
        // GetData would record the highlighted look as the original.
        if (!FHighlightActivated) {
            FTempFill = CreateFill(FillType());
            FTempFill->Assign(Fill());
            FTempFont = std::make_unique<TFont>();
            FTempFont->Assign(Font());
            FTempParentFont = ParentFont();
            FTempFrame = std::make_unique<TqvxFrame>();
            FTempFrame->Assign(Frame());
            FTempVisible = Visible();
            FHighlightActivated = true;
        }
        ApplyHighlight(highlight);
        // The first condition that holds wins; later highlights are not evaluated.
        break;
    }

    if (FSuppressRepeated) {
        // The finished text is compared, not the raw value: A, A, B prints A, nothing, B.
        // FLastValue keeps the A while repeats are blanked.
        const QString text = Text();
        if (FLastValue.IsNull() || VarToStrDef(FLastValue, QString()) != text)
            FLastValue = Variant(text);
        else
            FMemo->Clear();
    }

    // This comes last so that the final text is split. The target receives text already expanded,
    // and turning its expressions off keeps brackets in the data from being calculated.
    if (TqvxCustomMemoView *target = FFlowTo) {
        InitPart();
        DrawPart();
        target->SetText(FPartMemo);
        target->SetAllowExpressions(false);
    }
}
