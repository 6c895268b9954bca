#pragma once
// TqvxRichView, the rich-text report object: formatted text (RTF) in a hidden rich-edit control,
// bracketed expressions replaced by their values when the report is built, the whole content
// from a data field if one is bound, growing with its text, split over pages, and the text that
// does not fit handed to another rich-text object (FlowTo). Text is laid out on the 600-dpi
// reference device, so that designer, preview, printer and PDF break lines alike.
//
// The split over pages is one pass over the laid-out lines: InitPart keeps the whole text laid
// out once; each DrawPart takes the lines that fit from where the last part ended and leaves
// only those in the control. A text of 100 pages therefore costs twice one of 50.
#include "TypInfo.h"
#include "qvxClass_views.h"

#include <QByteArray>

#include <memory>
#include <vector>

class QPainter;
class TFiler;
class TRxRichEdit;
struct TRichLine;

class TqvxRichView : public TqvxStretcheable
{
public:
    explicit TqvxRichView(TComponent *AOwner);
    ~TqvxRichView() override;

    QVX_CLASS_INFO;

    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    void BeforePrint() override;
    void GetData() override;
    void AfterPrint() override;
    QString GetComponentText() override;
    QString GetDescription() const override;
    QString PropDataUnreadable(const QString &Reason, const QStringList &Read) override;

    // The height the text needs: its laid-out height plus the gaps, 0 for no text.
    Extended CalcHeight() override;
    // Leaves in the control the lines of the remaining text that fit into Height; the height not
    // used.
    Extended DrawPart() override;
    void InitPart() override;
    bool HasNextDataPart(Extended aFreeSpace) override;

    // The control that holds the text; scripts reach it as "RichEdit".
    TRxRichEdit *RichEdit() const { return FRichEdit.get(); }

    bool AllowExpressions() const { return FAllowExpressions; }
    void SetAllowExpressions(bool Value) { FAllowExpressions = Value; }
    const QString &ExpressionDelimiters() const { return FExpressionDelimiters; }
    void SetExpressionDelimiters(const QString &Value) { FExpressionDelimiters = Value; }
    TqvxRichView *FlowTo() const { return FFlowTo; }
    // A chain that comes back to this object is refused: the rest would go round for ever.
    void SetFlowTo(TqvxRichView *Value);
    Extended GapX() const { return FGapX; }
    void SetGapX(Extended Value) { FGapX = Value; }
    Extended GapY() const { return FGapY; }
    void SetGapY(Extended Value) { FGapY = Value; }
    // Stored and read; text is laid out on the reference device whatever it says.
    bool Wysiwyg() const { return FWysiwyg; }
    void SetWysiwyg(bool Value) { FWysiwyg = Value; }

    // GetComponentText gives the plain text rather than the RTF source.
    bool PlainText = false;

    // The split's state (the engine's cycle and the tests read it).
    bool HasNextData() const { return FHasNextData; }
    bool ParaBreak() const { return FParaBreak; }
    int LastChar() const { return FLastChar; }

protected:
    void DefineProperties(TFiler &Filer) override;

private:
    // The laid-out width and the height in twips that the text has in this object.
    int TextWidthTwips() const;
    int TextHeightTwips() const;
    void ReplaceExpressions();
    // The index in Lines of the first line at or after Position.
    static std::size_t LineAt(const std::vector<TRichLine> &Lines, int Position);
    // Puts the characters [From, To) of the remaining text into the control as one part.
    void LoadPart(int From, int To, bool StartsInParagraph, bool EndsInParagraph);

    std::unique_ptr<TRxRichEdit> FRichEdit;
    QByteArray FSavedText;
    bool FTextSaved = false;
    // The remaining text of a split: the whole text as InitPart found it, laid out once.
    std::unique_ptr<TRxRichEdit> FRest;
    std::vector<TRichLine> FRestLines;
    int FRestWidth = -1;
    int FRestStart = 0;
    bool FRestInParagraph = false;

    // This object's text came from the object it is FlowTo of: evaluated already.
    bool FTakesFlow = false;
    bool FHasNextData = true;
    int FLastChar = 0;
    bool FParaBreak = false;

    bool FAllowExpressions = true;
    QString FExpressionDelimiters = QStringLiteral("[,]");
    TTracked<TqvxRichView> FFlowTo;
    Extended FGapX = 2;
    Extended FGapY = 1;
    bool FWysiwyg = true;
};

// The class for the template reader, its palette entry and the control class scripts see.
void RegisterRichTextClasses();
void UnRegisterRichTextClasses();
