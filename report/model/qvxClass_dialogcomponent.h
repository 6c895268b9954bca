#pragma once
// The base of a report's non-visual objects (data sets, dialog-page components): shown as a
// 28 x 28 icon with its name on the design surface, never printed.
#include "qvxClass.h"

#include <memory>

class TqvxDialogComponent : public TqvxReportComponent
{
public:
    explicit TqvxDialogComponent(TComponent *AOwner);
    ~TqvxDialogComponent() override;

    QVX_CLASS_INFO;

    // The platform component the object wraps; owned, freed with the object.
    TComponent *Component() const { return FComponent.get(); }
    void SetComponent(std::unique_ptr<TComponent> Value) { FComponent = std::move(Value); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value) { FImageIndex = Value; }

    // The icon: a raised button face, the object's palette image, the name below. Scale and
    // offset do not apply: the icon keeps its size at every zoom.
    void Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY) override;

protected:
    // "pLeft" and "pTop" in component streams, for objects that belong to a report.
    void DefineProperties(TFiler &Filer) override;

private:
    std::unique_ptr<TComponent> FComponent;
    int FImageIndex = -1;
};
