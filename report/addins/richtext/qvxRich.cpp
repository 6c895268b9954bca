#include "qvxRich.h"

#include "ClassRegistry.h"
#include "CodePages.h"
#include "ComponentStream.h"
#include "ControlTables.h"
#include "PlatformTypes.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "TypInfo_Builder.h"
#include "Variant.h"
#include "qvxClass_datasets.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <algorithm>

namespace {

// The rich-edit control measures in twips: 1440 per inch, 15 per pixel of the report's 96.
constexpr int TwipsPerPixel = 15;
// Layout coordinates come back as fractions; a line ending within this of the limit fits.
constexpr qreal FitTolerance = 0.5;

// Text that holds an RTF document, as the bytes the control reads: RTF is 7-bit text, so any
// wider character in it stands for itself in the ANSI code page.
QByteArray RtfBytesOf(const QString &Text)
{
    const bool latin1 = std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() < 0x100; });
    return latin1 ? Text.toLatin1() : UnicodeToCodePage(CP_ACP, Text);
}

bool IsRtfText(const QString &Text)
{
    return Text.startsWith(QLatin1String("{\\rtf")) || Text.startsWith(QLatin1String("{urtf"));
}

} // namespace

TqvxRichView::TqvxRichView(TComponent *AOwner)
    : TqvxStretcheable(AOwner)
    , FRichEdit(std::make_unique<TRxRichEdit>(nullptr, true))
{
}

TqvxRichView::~TqvxRichView() = default;

QString TqvxRichView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obRich"));
}

void TqvxRichView::SetFlowTo(TqvxRichView *Value)
{
    for (TqvxRichView *v = Value; v; v = v->FFlowTo)
        if (v == this)
            return;
    FFlowTo = Value;
}

int TqvxRichView::TextWidthTwips() const
{
    return int(Round((Width() - 2 * FGapX) * TwipsPerPixel));
}

int TqvxRichView::TextHeightTwips() const
{
    return int(Round((Height() - 2 * FGapY) * TwipsPerPixel));
}

void TqvxRichView::DefineProperties(TFiler &Filer)
{
    TqvxStretcheable::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        QStringLiteral("RichEdit"), [this](QIODevice &Stream) { FRichEdit->LoadFromStream(Stream); },
        [this](QIODevice &Stream) {
            const QByteArray rtf = WriteRtf(*FRichEdit->Document());
            Stream.write(rtf);
        },
        true);
}

QString TqvxRichView::PropDataUnreadable(const QString &Reason, const QStringList &Read)
{
    // The text was read whole before the error: nothing of it is lost.
    if (Read.contains(QStringLiteral("RichEdit"), Qt::CaseInsensitive))
        return {};
    FRichEdit->Clear();
    return QStringLiteral("%1 %2: %3").arg(GetDescription(), Name(), Reason);
}

// ---- drawing ---------------------------------------------------------------------------------

void TqvxRichView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    if (Height() < 0)
        SetHeight(-Height());
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    PaintFill();
    const int width = TextWidthTwips();
    const int height = TextHeightTwips();
    if (Canvas && width > 0 && height > 0) {
        // As a range formatting on the reference device: the whole lines that fit, from the top.
        // The zoom only scales the drawing: the layout kept for the text, width and height serves
        // every repaint.
        const qreal perTwipX = qreal(ScaleX) / TwipsPerPixel;
        const qreal perTwipY = qreal(ScaleY) / TwipsPerPixel;
        const qreal x = qreal(OffsetX + ScaleX * (AbsLeft() + FGapX));
        const qreal y = qreal(OffsetY + ScaleY * (AbsTop() + FGapY));
        FRichEdit->RenderTop(*Canvas, x, y, perTwipX, perTwipY, width, height + FitTolerance);
    }
    PaintFrameLines();
}

Extended TqvxRichView::CalcHeight()
{
    TRichDocument *doc = FRichEdit->Document();
    if (doc->isEmpty() && doc->rootFrame()->childFrames().isEmpty())
        return 0;
    FRichEdit->SetLayoutWidth(TextWidthTwips());
    return Extended(Round(FRichEdit->LayoutHeight() / TwipsPerPixel)) + 2 * FGapY + 2;
}

// ---- the print cycle -------------------------------------------------------------------------

void TqvxRichView::BeforePrint()
{
    TqvxStretcheable::BeforePrint();
    FSavedText = WriteRtf(*FRichEdit->Document());
    FTextSaved = true;
}

void TqvxRichView::AfterPrint()
{
    // Values filled in while printing never stay in the design.
    if (FTextSaved)
        FRichEdit->LoadFromBytes(FSavedText);
    FTextSaved = false;
    FSavedText.clear();
    FRest.reset();
    FRestLines.clear();
    FTakesFlow = false;
    TqvxStretcheable::AfterPrint();
}

void TqvxRichView::GetData()
{
    TqvxStretcheable::GetData();
    if (IsDataField()) {
        TqvxDataSet *dataSet = DataSet();
        if (dataSet->IsBlobField(DataField())) {
            QBuffer blob;
            blob.open(QIODevice::ReadWrite);
            dataSet->AssignBlobTo(DataField(), blob);
            FRichEdit->LoadFromBytes(blob.data());
        } else {
            const Variant value = dataSet->GetValue(DataField());
            FRichEdit->LoadFromText(value.IsEmptyOrNull() ? QString() : value.AsString());
        }
    }
    // Text handed on by another object is evaluated already.
    if (FAllowExpressions && !FTakesFlow)
        ReplaceExpressions();
    FTakesFlow = false;
    if (FFlowTo) {
        InitPart();
        DrawPart();
        TRichDocument *rest = FRest->Document();
        FFlowTo->FRichEdit->LoadFromBytes(WriteRtf(*rest, FRestStart, -1));
        if (FRestInParagraph) {
            // The continued paragraph goes on where its lines stood, as the next part of a split.
            QTextCursor c(FFlowTo->FRichEdit->Document());
            QTextBlockFormat f = c.blockFormat();
            f.setTextIndent(0);
            f.setTopMargin(0);
            c.setBlockFormat(f);
        }
        FFlowTo->FTakesFlow = true;
    }
}

void TqvxRichView::ReplaceExpressions()
{
    TqvxReport *report = Report();
    if (!report)
        return;
    const qsizetype comma = FExpressionDelimiters.indexOf(QLatin1Char(','));
    const QString open = comma < 0 ? FExpressionDelimiters : FExpressionDelimiters.left(comma);
    const QString close = comma < 0 ? QString() : FExpressionDelimiters.mid(comma + 1);
    if (open.isEmpty() || close.isEmpty())
        return;
    TRichDocument *doc = FRichEdit->Document();
    // The raw text has one character per position of the document, paragraph marks included.
    QString raw = doc->toRawText();
    qsizetype p = raw.indexOf(open);
    while (p >= 0) {
        int i = int(p) + 1;
        int j = 0;
        const QString expression = ExtractBracketedText(raw, open, close, i, j);
        if (i == j) {
            p = raw.indexOf(open, p + 1);
            continue;
        }
        const int start = i - 1;
        const int length = j - start;
        FRichEdit->Select(start, length);
        const Variant value = report->Calc(expression);
        const QString text = value.IsEmptyOrNull() ? QString() : value.AsString();
        int inserted = 0;
        if (IsRtfText(text)) {
            inserted = FRichEdit->SetSelRtf(RtfBytesOf(text));
            raw = doc->toRawText();
        } else {
            // The value takes the format of the text around it; its line breaks make paragraphs.
            FRichEdit->SetSelText(text);
            QString added = text;
            added.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            added.replace(QLatin1Char('\r'), QChar(QChar::ParagraphSeparator));
            added.replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator));
            inserted = int(added.size());
            raw.replace(start, length, added);
        }
        // The value is never searched again, even when it holds a delimiter.
        p = raw.indexOf(open, start + inserted);
    }
}

QString TqvxRichView::GetComponentText()
{
    if (PlainText)
        return FRichEdit->PlainTextOf();
    return QString::fromLatin1(WriteRtf(*FRichEdit->Document()));
}

// ---- the split over pages --------------------------------------------------------------------

void TqvxRichView::InitPart()
{
    if (!FRest)
        FRest = std::make_unique<TRxRichEdit>(nullptr, true);
    FRest->LoadFromBytes(WriteRtf(*FRichEdit->Document()));
    FRestLines.clear();
    FRestWidth = -1;
    FRestStart = 0;
    FRestInParagraph = false;
    FParaBreak = false;
    FHasNextData = true;
}

bool TqvxRichView::HasNextDataPart(Extended)
{
    return FHasNextData && StretchMode() != smDontStretch;
}

std::size_t TqvxRichView::LineAt(const std::vector<TRichLine> &Lines, int Position)
{
    return std::size_t(std::lower_bound(Lines.begin(), Lines.end(), Position,
                                        [](const TRichLine &Line, int P) { return Line.Position < P; })
                       - Lines.begin());
}

void TqvxRichView::LoadPart(int From, int To, bool StartsInParagraph, bool EndsInParagraph)
{
    FRichEdit->LoadFromBytes(WriteRtf(*FRest->Document(), From, To));
    TRichDocument *doc = FRichEdit->Document();
    doc->setUndoRedoEnabled(false);
    if (From > 0) {
        // The part begins at the top of its lines: no space before; a paragraph continued from
        // the part before keeps its lines where they were, without first-line indent or marker.
        QTextBlock first = doc->begin();
        QTextBlockFormat f = first.blockFormat();
        f.setTopMargin(0);
        if (StartsInParagraph) {
            f.setTextIndent(0);
            if (QTextList *list = first.textList())
                list->remove(first);
            f.clearProperty(QTextFormat::ObjectIndex);
        }
        QTextCursor(first).setBlockFormat(f);
    }
    if (EndsInParagraph) {
        QTextBlock last = doc->lastBlock();
        QTextBlockFormat f = last.blockFormat();
        f.setBottomMargin(0);
        QTextCursor(last).setBlockFormat(f);
    }
    doc->setUndoRedoEnabled(true);
}

Extended TqvxRichView::DrawPart()
{
    if (Round(Height() - 2 * FGapY) <= 0) {
        FHasNextData = true;
        return Height();
    }
    if (!FRest)
        InitPart();
    const int width = TextWidthTwips();
    const int height = TextHeightTwips();
    if (width != FRestWidth) {
        FRest->SetLayoutWidth(width);
        FRestLines = FRest->LayoutLines();
        FRestWidth = width;
    }
    TRichDocument *rest = FRest->Document();
    const int end = rest->characterCount() - 1;
    const std::vector<TRichLine> &lines = FRestLines;
    const std::size_t first = LineAt(lines, FRestStart);
    // The part starts at the top of its first line; the first part at the top of the text.
    const qreal top = FRestStart == 0 || first >= lines.size() ? 0 : lines[first].Top;
    std::size_t after = first;
    while (after < lines.size() && lines[after].Bottom - top <= height + FitTolerance)
        ++after;

    for (;;) {
        const int p = after < lines.size() ? lines[after].Position : end;
        const qreal used = after > first ? lines[after - 1].Bottom - top : 0;
        if (after == first && first < lines.size()) {
            // Not even one line fits. The same text tried at the same place twice never will:
            // it is given up, so the split ends.
            if (p == FLastChar) {
                FHasNextData = false;
                // Given up: the object shows what remains, cut where it ends.
                LoadPart(FRestStart, -1, FRestInParagraph, false);
            }
            FLastChar = p;
            return Height();
        }
        FLastChar = p;
        FParaBreak = p > 0 && p < end && rest->findBlock(p).position() != p;
        LoadPart(FRestStart, p, FRestInParagraph, FParaBreak);
        // What the control lays out of the part must fit as the lines did in the whole text;
        // where it does not (a table's first row brings a line of its own), the part gives up
        // its last line.
        FRichEdit->SetLayoutWidth(width);
        const std::vector<TRichLine> partLines = FRichEdit->LayoutLines();
        if (after > first + 1 && !partLines.empty() && partLines.back().Bottom > height + FitTolerance) {
            --after;
            continue;
        }
        Extended result = Extended(Round((height - used) / TwipsPerPixel)) + 2 * FGapY + 2;
        FRestStart = p;
        FRestInParagraph = FParaBreak;
        if (end - p >= 1) {
            FHasNextData = true;
        } else {
            result = 0;
            FHasNextData = false;
        }
        return result;
    }
}

const TClassInfo &TqvxRichView::StaticClassInfo()
{
    using V = TqvxRichView;
    static const TClassInfo Info(
        TClassBuilder<V, TqvxStretcheable>(QStringLiteral("TqvxRichView"))
            .Prop(QStringLiteral("AllowExpressions"), &V::AllowExpressions, &V::SetAllowExpressions)
            .Default(true)
            .Prop(QStringLiteral("BrushStyle"), &V::BrushStyle, &V::SetBrushStyle)
            .Stored(false)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::Color, &V::SetColor)
            .Stored(false)
            .Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &V::Cursor, &V::SetCursor)
            .Default(0)
            .Prop(QStringLiteral("DataField"), &V::DataField, &V::SetDataField)
            .Prop(QStringLiteral("DataSet"), &V::DataSet, &V::SetDataSet)
            .Prop(QStringLiteral("DataSetName"), &V::DataSetName, &V::SetDataSetName)
            .Prop(QStringLiteral("ExpressionDelimiters"), &V::ExpressionDelimiters, &V::SetExpressionDelimiters)
            .Stored([](const V &v) { return v.ExpressionDelimiters() != QLatin1String("[,]"); })
            .Prop(QStringLiteral("FillType"), &V::FillType, &V::SetFillType)
            .Default(ftBrush)
            .Prop(QStringLiteral("Fill"), &V::Fill, &V::SetFill)
            .Prop(QStringLiteral("FlowTo"), &V::FlowTo, &V::SetFlowTo)
            .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
            .Prop(QStringLiteral("GapX"), &V::GapX, &V::SetGapX)
            .Prop(QStringLiteral("GapY"), &V::GapY, &V::SetGapY)
            .Prop(QStringLiteral("TagStr"), &V::TagStr, &V::SetTagStr)
            .Prop(QStringLiteral("URL"), &V::URL, &V::SetURL)
            .Stored(false)
            .Prop(QStringLiteral("Wysiwyg"), &V::Wysiwyg, &V::SetWysiwyg)
            .Default(true)
            .Take());
    return Info;
}

void RegisterRichTextClasses()
{
    RegisterClasses({&TqvxRichView::StaticClassInfo(), &TRxRichEdit::StaticClassInfo()});
    ObjectRegistry().RegisterObject1(&TqvxRichView::StaticClassInfo(), QImage(), QString(), QString(), 0, 26);
}

void UnRegisterRichTextClasses()
{
    ObjectRegistry().Unregister(&TqvxRichView::StaticClassInfo());
    UnRegisterClasses({&TqvxRichView::StaticClassInfo(), &TRxRichEdit::StaticClassInfo()});
}
