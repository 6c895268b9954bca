/*
 * Draws a report object whose rectangle is filled with a two-colour gradient, and publishes that
 * object to the toolkit. The property table, built once in StaticClassInfo, ties the streamed
 * names to the view's getters and setters, and it is also the key under which the class and its
 * palette entry are registered and removed. The midway colour is computed on each read and not
 * stored.
 */
#include "qvxGradient.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "qvxClass_frames.h"
#include "qvxClass_registry.h"
#include "qvxUtils.h"

#include <QImage>

TqvxGradientView::TqvxGradientView(TComponent *AOwner)
    : TqvxView(AOwner)
{
}

const TClassInfo &TqvxGradientView::StaticClassInfo()
{
    using V = TqvxGradientView;
    // The two colour defaults repeat the initialisers of FBeginColor and FEndColor. Change both
    // together, or a default left out of a stream reads back as another colour.
    static const TClassInfo Info(TClassBuilder<V, TqvxView>(QStringLiteral("TqvxGradientView"))
                                     .Prop(QStringLiteral("BeginColor"), TypeInfoTColor(), &V::BeginColor, &V::SetBeginColor)
                                     .Default(0xFFFFFF)
                                     .Prop(QStringLiteral("EndColor"), TypeInfoTColor(), &V::EndColor, &V::SetEndColor)
                                     .Default(0x808080)
                                     // Always written, whatever the style.
                                     .Prop(QStringLiteral("Style"), &V::Style, &V::SetStyle)
                                     .Prop(QStringLiteral("Frame"), &V::Frame, &V::SetFrame)
                                     .Prop(QStringLiteral("Color"), TypeInfoTColor(), &V::GradientColor, &V::SetColor)
                                     .Take());
    return Info;
}

QString TqvxGradientView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obGrad"));
}

TColor TqvxGradientView::GradientColor() const
{
    return qvxGradientColor(FBeginColor, FEndColor);
}

void TqvxGradientView::Draw(QPainter *Canvas, Extended ScaleX, Extended ScaleY, Extended OffsetX, Extended OffsetY)
{
    SetupDrawArea(Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
    // The gradient in place of the view's fill.
    qvxDrawGradient(Canvas, FX, FY, FX1, FY1, FBeginColor, FEndColor, FStyle);
    PaintFrameLines();
}

void RegisterGradientClasses()
{
    RegisterClasses({&TqvxGradientView::StaticClassInfo()});
    ObjectRegistry().RegisterObject1(&TqvxGradientView::StaticClassInfo(), QImage(), QString(), QString(), 0, 50);
}

void UnRegisterGradientClasses()
{
    // Taken down in reverse order: the palette entry goes before the class it refers to.
    ObjectRegistry().Unregister(&TqvxGradientView::StaticClassInfo());
    UnRegisterClasses({&TqvxGradientView::StaticClassInfo()});
}
