#pragma once
// The text object: text bound to a data-set field or holding bracketed expressions, each shown
// through its display format; zeros hidden, repeated values suppressed, conditional looks
// (highlights), overflow passed on to another text object, growth with the text and splitting
// over pages. Layout and drawing go through the shared text engine (qvxDrawText), always under
// its lock. TqvxMemoView is the text object of bands, TqvxSysMemoView the designer's system text
// (same behaviour, fewer published properties).
//
// The print cycle per printed copy: BeforePrint, GetData, then CalcHeight/InitPart/DrawPart as
// the engine needs, Diff, AfterPrint. Only sizing and drawing lay text out.
#include "Variant.h"
#include "qvxClass_formats.h"
#include "qvxClass_views.h"
#include "qvxDrawText.h"
#include "qvxUnicodeUtils.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPainter;
class TqvxStyleItem;

class TqvxCustomMemoView : public TqvxStretcheable
{
public:
    explicit TqvxCustomMemoView(TComponent *AOwner);
    ~TqvxCustomMemoView() override;

    QVX_CLASS_INFO;

    QString GetDescription() const override;
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    // Adds the text rectangle (FTextRect) inside gaps and frame lines.
    void SetupDrawArea(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;

    // ---- sizing and splitting ----
    Extended CalcHeight() override;
    virtual Extended CalcWidth();
    void InitPart() override;
    Extended DrawPart() override;

    // ---- print cycle ----
    void BeforePrint() override;
    void GetData() override;
    void AfterPrint() override;
    QString Diff(TqvxComponent *AComponent) override;
    QString GetComponentText() override;

    // ---- nested elements: "Formats" and "Highlights" with more than one item ----
    void WriteNestedProperties(TqvxXMLItem *Item) override;
    bool ReadNestedProperty(TqvxXMLItem *Item) override;
    bool HasTemplateText() const override { return true; }
    QString TemplateText() const override { return FMemo->GetText(); }
    void SetTemplateText(const QString &Value) override { SetText(Value); }

    // The text of Value in AFormat (the DisplayFormat when nil); a conversion that fails gives
    // the plain text.
    QString FormatData(const Variant &Value, TqvxFormat *AFormat = nullptr);
    // With WrapWords the text as the engine wraps it, otherwise without its tags.
    QString WrapText(bool WrapWords);
    void ApplyStyle(const TqvxStyleItem *Style);
    void ApplyHighlight(const TqvxHighlight *AHighlight);
    void ApplyPreviewHighlight();
    // Page-count and copy-name macros, the second pass before a prepared object is drawn.
    void ExtractMacros();
    void ResetSuppress() { FLastValue = Variant(QString()); }

    // ---- text ----
    TqvxWideStrings *Memo() const { return FMemo.get(); }
    void SetMemo(TqvxWideStrings *Value);
    TqvxWideStrings *Lines() const { return FMemo.get(); }
    // The lines joined by CR LF, without a final break.
    QString Text() const;
    void SetText(const QString &Value);
    // The text through the 8-bit code page of the font's character set.
    QString AnsiText() const;
    void SetAnsiText(const QString &Value);
    const Variant &Value() const { return FValue; }
    void SetValue(const Variant &Value) { FValue = Value; }

    TqvxFormatCollection *Formats() const { return FFormats.get(); }
    TqvxHighlightCollection *Highlights() const { return FHighlights.get(); }
    // The first item; created when the collection is empty (so the stored tests never call them).
    TqvxFormat *DisplayFormat() const;
    void SetDisplayFormat(TqvxFormat *Value);
    TqvxHighlight *Highlight() const;
    void SetHighlight(TqvxHighlight *Value);
    bool IsDisplayFormatStored() const { return FFormats->Count() == 1; }
    bool IsHighlightStored() const;

    // ---- switches ----
    bool AllowExpressions() const { return FAllowExpressions; }
    void SetAllowExpressions(bool Value) { FAllowExpressions = Value; }
    bool AllowHTMLTags() const { return FAllowHTMLTags; }
    void SetAllowHTMLTags(bool Value) { FAllowHTMLTags = Value; }
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool Value) { FAutoWidth = Value; }
    Extended CharSpacing() const { return FCharSpacing; }
    void SetCharSpacing(Extended Value) { FCharSpacing = Value; }
    bool Clipped() const { return FClipped; }
    void SetClipped(bool Value) { FClipped = Value; }
    const QString &ExpressionDelimiters() const { return FExpressionDelimiters; }
    void SetExpressionDelimiters(const QString &Value) { FExpressionDelimiters = Value; }
    TqvxCustomMemoView *FlowTo() const { return FFlowTo; }
    void SetFlowTo(TqvxCustomMemoView *Value);
    bool FirstParaBreak() const { return FFirstParaBreak; }
    void SetFirstParaBreak(bool Value) { FFirstParaBreak = Value; }
    bool LastParaBreak() const { return FLastParaBreak; }
    void SetLastParaBreak(bool Value) { FLastParaBreak = Value; }
    Extended GapX() const { return FGapX; }
    void SetGapX(Extended Value) { FGapX = Value; }
    Extended GapY() const { return FGapY; }
    void SetGapY(Extended Value) { FGapY = Value; }
    TqvxHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TqvxHAlign Value) { FHAlign = Value; }
    bool HideZeros() const { return FHideZeros; }
    void SetHideZeros(bool Value) { FHideZeros = Value; }
    Extended LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(Extended Value) { FLineSpacing = Value; }
    Extended ParagraphGap() const { return FParagraphGap; }
    void SetParagraphGap(Extended Value) { FParagraphGap = Value; }
    int Rotation() const { return FRotation; }
    void SetRotation(int Value) { FRotation = Value % 360; }
    bool RTLReading() const { return FRTLReading; }
    void SetRTLReading(bool Value) { FRTLReading = Value; }
    const QString &Style() const { return FStyle; }
    // Stores the name and, in a report, takes the look of the report's style of that name.
    void SetStyle(const QString &Value);
    // The name with its style already found (the style set's Apply).
    void SetStyleItem(const QString &Value, const TqvxStyleItem *Item);
    bool SuppressRepeated() const { return FSuppressRepeated; }
    void SetSuppressRepeated(bool Value) { FSuppressRepeated = Value; }
    bool Underlines() const { return FUnderlines; }
    void SetUnderlines(bool Value) { FUnderlines = Value; }
    TqvxVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TqvxVAlign Value) { FVAlign = Value; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool Value) { FWordBreak = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }
    bool Wysiwyg() const { return FWysiwyg; }
    void SetWysiwyg(bool Value) { FWysiwyg = Value; }
    bool UseDefaultCharset() const { return FUseDefaultCharset; }
    void SetUseDefaultCharset(bool Value) { FUseDefaultCharset = Value; }

    // Given by the prepared pages before drawing, and by the printer.
    int FTotalPages = 0;
    int FCopyNo = 0;
    Extended FPrintScale = 1;
    // Device rectangle of the text of the last SetupDrawArea (unscaled after a layout).
    QRect FTextRect;
    // The last printed text, for SuppressRepeated.
    Variant FLastValue;
    // The text still to print while the object is split over pages.
    QString FPartMemo;

protected:
    // Component streams: "Formats" and "Highlights" with more than one item.
    void DefineProperties(TFiler &Filer) override;

private:
    // One bracketed expression of the text, as found by the scan of ExpandText.
    struct TParsedExpression
    {
        int Start = 0;          // 0-based position of the opening delimiter
        int End = 0;            // 0-based position after the closing delimiter
        QString Expression;     // text between the delimiters, the inline format cut off
        int InlineKind = -1;    // TqvxFormatKind of the inline format, -1 for none
        QString InlineFormat;   // its FormatStr
        QString InlineDecimal;  // its DecimalSeparator
        int Macro = 0;          // 1 "TOTALPAGES#", 2 "COPYNAME#"
    };
    // The scanned expressions of a text under a pair of delimiters; rebuilt when either changes.
    struct TParsedText
    {
        QString Text;
        QString Delimiters;
        bool Valid = false;
        std::vector<TParsedExpression> Items;
    };

    TqvxDrawText &TextEngine() const;
    // The charset conversion of field, expression and value texts applies; CodePage is then the
    // code page of the font's character set.
    bool ConvertsCharset(int &CodePage) const;
    // Text encoded in EncodeCodePage and decoded with DecodeCodePage. A character the encoding
    // code page cannot hold stays as it was instead of turning into "?".
    static QString ThroughCodePage(const QString &Text, int EncodeCodePage, int DecodeCodePage);
    // The plain text of a value (through the code pages when converting).
    QString PlainText(const Variant &Value);
    void ExpandText();
    const TParsedText &ParsedText(const QString &Text);
    QString EvaluateExpression(const TParsedExpression &Item, TqvxFormat *Format);
    // Horizontal and vertical room taken by gaps, frame lines and shadow, document units.
    Extended HorizontalExtras() const;
    Extended VerticalExtras() const;
    void PrepareDrawText(TqvxDrawText &Engine, QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX,
                         Extended OffsetY);
    // Font, options, gaps and text at scale 1 in Box: the layout that measuring needs.
    void SetEngineLayout(TqvxDrawText &Engine, const QRect &Box);
    void DrawUnderlines(TqvxDrawText &Engine);
    void SetLinesFast(const QStringList &Lines);

    bool FAllowExpressions = true;
    bool FAllowHTMLTags = false;
    bool FAutoWidth = false;
    Extended FCharSpacing = 0;
    bool FClipped = true;
    std::unique_ptr<TqvxFormatCollection> FFormats;
    QString FExpressionDelimiters = QStringLiteral("[,]");
    TTracked<TqvxCustomMemoView> FFlowTo;
    bool FFirstParaBreak = false;
    bool FLastParaBreak = false;
    Extended FGapX = 2;
    Extended FGapY = 1;
    TqvxHAlign FHAlign = haLeft;
    bool FHideZeros = false;
    std::unique_ptr<TqvxHighlightCollection> FHighlights;
    Extended FLineSpacing = 2;
    std::unique_ptr<TqvxWideStrings> FMemo;
    Extended FParagraphGap = 0;
    int FRotation = 0;
    bool FRTLReading = false;
    QString FStyle;
    bool FSuppressRepeated = false;
    QStringList FTempMemo;
    bool FTempMemoKept = false;
    bool FUnderlines = false;
    TqvxVAlign FVAlign = vaTop;
    Variant FValue;
    bool FWordBreak = false;
    bool FWordWrap = true;
    bool FWysiwyg = true;
    bool FUseDefaultCharset = false;
    bool FHighlightActivated = false;
    std::unique_ptr<TqvxCustomFill> FTempFill;
    std::unique_ptr<TFont> FTempFont;
    std::unique_ptr<TqvxFrame> FTempFrame;
    bool FTempParentFont = true;
    bool FTempVisible = true;
    TParsedText FParsed;
};

class TqvxMemoView : public TqvxCustomMemoView
{
public:
    explicit TqvxMemoView(TComponent *AOwner);
    QVX_CLASS_INFO;
};

class TqvxSysMemoView : public TqvxCustomMemoView
{
public:
    explicit TqvxSysMemoView(TComponent *AOwner);
    QVX_CLASS_INFO;
    QString GetDescription() const override;
};

// Start-up of the text object classes, their companions and the styles: known to the template
// reader by name.
void RegisterMemoClasses();
void UnRegisterMemoClasses();
