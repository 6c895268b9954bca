#pragma once
// TqvxGradientView, the gradient report object: its rectangle filled with a gradient between
// two colours in one of six patterns, under its frame.
#include "TypInfo.h"
#include "qvxClass_views.h"

class QPainter;

class TqvxGradientView : public TqvxView
{
public:
    explicit TqvxGradientView(TComponent *AOwner);

    QVX_CLASS_INFO;

    // The view's drawing area, the gradient in place of the fill, then the frame.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;
    QString GetDescription() const override;

    TColor BeginColor() const { return FBeginColor; }
    void SetBeginColor(TColor Value) { FBeginColor = Value; }
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value) { FEndColor = Value; }
    // The gradient fill's six patterns.
    TqvxGradientStyle Style() const { return FStyle; }
    void SetStyle(TqvxGradientStyle Value) { FStyle = Value; }
    // The colour halfway from BeginColor to EndColor; writing sets the view's own colour and
    // leaves the two colours alone.
    TColor GradientColor() const;

private:
    TColor FBeginColor = 0xFFFFFF;
    TColor FEndColor = 0x808080;
    TqvxGradientStyle FStyle = gsHorizontal;
};

// The class for the template reader and its palette entry.
void RegisterGradientClasses();
void UnRegisterGradientClasses();
