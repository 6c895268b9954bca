#pragma once
// The companions of text objects that are kept in collections: display formats (one per
// bracketed expression, in order) and highlights (conditional looks, the first whose condition
// holds wins). A text object writes the first item of each as a nested attribute
// ("DisplayFormat.FormatStr", "Highlight.Condition") and more than one as a child element.
#include "Components.h"
#include "Graphics.h"
#include "qvxClass_frames.h"

#include <QString>

#include <memory>

enum TqvxFormatKind { fkText, fkNumeric, fkDateTime, fkBoolean };
QVX_ENUM_TYPE(TqvxFormatKind, fkText, fkNumeric, fkDateTime, fkBoolean)

class TqvxFormat : public TCollectionItem
{
public:
    explicit TqvxFormat(TCollection *ACollection = nullptr);

    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    const QString &DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(const QString &Value) { FDecimalSeparator = Value; }
    const QString &ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(const QString &Value) { FThousandSeparator = Value; }
    const QString &FormatStr() const { return FFormatStr; }
    void SetFormatStr(const QString &Value) { FFormatStr = Value; }
    TqvxFormatKind Kind() const { return FKind; }
    void SetKind(TqvxFormatKind Value) { FKind = Value; }

private:
    QString FDecimalSeparator;
    QString FThousandSeparator;
    QString FFormatStr;
    TqvxFormatKind FKind = fkText;
};

class TqvxFormatCollection : public TCollection
{
public:
    TqvxFormatCollection();

    QVX_CLASS_INFO;

    TqvxFormat *Add() { return static_cast<TqvxFormat *>(TCollection::Add()); }
    TqvxFormat *Items(int Index) const { return static_cast<TqvxFormat *>(TCollection::Items(Index)); }
};
using TqvxFormats = TqvxFormatCollection;

class TqvxHighlight : public TCollectionItem
{
public:
    explicit TqvxHighlight(TCollection *ACollection = nullptr);
    ~TqvxHighlight() override;

    QVX_CLASS_INFO;
    void Assign(const TPersistent *Source) override;

    // The preview's switch (ApplyPreviewHighlight); never written.
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }
    bool ApplyFont() const { return FApplyFont; }
    void SetApplyFont(bool Value) { FApplyFont = Value; }
    bool ApplyFill() const { return FApplyFill; }
    void SetApplyFill(bool Value) { FApplyFill = Value; }
    bool ApplyFrame() const { return FApplyFrame; }
    void SetApplyFrame(bool Value) { FApplyFrame = Value; }
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    // The background of a brush fill; clNone for the other fills, whose colour it cannot set.
    TColor Color() const;
    void SetColor(TColor Value);
    const QString &Condition() const { return FCondition; }
    void SetCondition(const QString &Value) { FCondition = Value; }
    TqvxFillType FillType() const { return GetFillTypeOf(FFill.get()); }
    void SetFillType(TqvxFillType Value);
    TqvxCustomFill *Fill() const { return FFill.get(); }
    void SetFill(TqvxCustomFill *Value);
    TqvxFrame *Frame() const { return FFrame.get(); }
    void SetFrame(TqvxFrame *Value) { FFrame->Assign(Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }

private:
    bool FActive = false;
    bool FApplyFont = true;
    bool FApplyFill = true;
    bool FApplyFrame = false;
    std::unique_ptr<TFont> FFont;
    QString FCondition;
    std::unique_ptr<TqvxCustomFill> FFill;
    std::unique_ptr<TqvxFrame> FFrame;
    bool FVisible = true;
};

class TqvxHighlightCollection : public TCollection
{
public:
    TqvxHighlightCollection();

    QVX_CLASS_INFO;

    TqvxHighlight *Add() { return static_cast<TqvxHighlight *>(TCollection::Add()); }
    TqvxHighlight *Items(int Index) const { return static_cast<TqvxHighlight *>(TCollection::Items(Index)); }
};
using TqvxHighlights = TqvxHighlightCollection;

// The fill of Source's kind copied into Fill, replacing Fill when the kinds differ: the rule of
// every owner of a fill that can change its kind (views, highlights, styles).
void qvxAssignFill(std::unique_ptr<TqvxCustomFill> &Fill, const TqvxCustomFill *Source);
// A new default fill of kind Value unless Fill already is one.
void qvxSetFillType(std::unique_ptr<TqvxCustomFill> &Fill, TqvxFillType Value);
// The colour a fill shows as one value: a brush's background, a gradient's middle, none for glass.
TColor qvxFillColor(const TqvxCustomFill *Fill);
