// Registration of the built-in view classes and their palette entries.
#include "qvxClass_views.h"

#include "ClassRegistry.h"
#include "Graphics_picture.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_shapes.h"

// Registers the picture and frame classes first and the views after them. UnRegisterViewClasses
// repeats the same view list and runs in the opposite order, so a new view class has to be added
// to both.
void RegisterViewClasses()
{
    RegisterPictureClasses();
    RegisterFrameClasses();
    RegisterClasses({&TqvxView::StaticClassInfo(), &TqvxStretcheable::StaticClassInfo(),
                     &TqvxShapeView::StaticClassInfo(), &TqvxCustomLineView::StaticClassInfo(),
                     &TqvxLineView::StaticClassInfo(), &TqvxPictureView::StaticClassInfo(),
                     &TqvxSubreport::StaticClassInfo()});
}

void UnRegisterViewClasses()
{
    UnRegisterClasses({&TqvxView::StaticClassInfo(), &TqvxStretcheable::StaticClassInfo(),
                       &TqvxShapeView::StaticClassInfo(), &TqvxCustomLineView::StaticClassInfo(),
                       &TqvxLineView::StaticClassInfo(), &TqvxPictureView::StaticClassInfo(),
                       &TqvxSubreport::StaticClassInfo()});
    UnRegisterFrameClasses();
    UnRegisterPictureClasses();
}

void RegisterViewPaletteEntries()
{
    TqvxObjectCollection &registry = ObjectRegistry();
    // The entries share this null image; their pictures are chosen by the index passed along with
    // it.
    const QImage none;
    const QString draw = QStringLiteral("Draw");
    registry.RegisterObject1(&TqvxPictureView::StaticClassInfo(), none, QString(), QString(), 0, 3);
    registry.RegisterObject1(&TqvxSubreport::StaticClassInfo(), none, QString(), QString(), 0, 4,
                             TqvxObjectCategories{ctReport, ctDMP});
    // Registered ahead of the line and shape entries that name it as their category.
    registry.RegisterCategory(draw, none, QStringLiteral("obCatDraw"), 6);
    registry.RegisterCategory(QStringLiteral("Other"), none, QStringLiteral("obCatOther"), 66);
    // Table order matters: the palette shows the entries as registered.
    registry.RegisterObject1(&TqvxLineView::StaticClassInfo(), none, QString(), draw, 0, 5,
                             TqvxObjectCategories{ctData, ctReport});
    // Flags reach the new object's DesignCreated. For a line, 1 is diagonal and 2 to 4 choose the
    // arrows, the plain line with 0 being registered above; for a shape they are the TqvxShapeKind
    // itself, so skEllipse gives an ellipse. The two diagonal shape kinds have no entry here.
    const struct
    {
        const TClassInfo *Class;
        int Flags;
        int Image;
        const char *Hint;
    } entries[] = {
        {&TqvxLineView::StaticClassInfo(), 1, 7, "obDiagLine"},
        {&TqvxLineView::StaticClassInfo(), 2, 63, "obDiagLine"},
        {&TqvxLineView::StaticClassInfo(), 3, 64, "obDiagLine"},
        {&TqvxLineView::StaticClassInfo(), 4, 65, "obDiagLine"},
        {&TqvxShapeView::StaticClassInfo(), skRectangle, 8, "obRect"},
        {&TqvxShapeView::StaticClassInfo(), skRoundRectangle, 9, "obRoundRect"},
        {&TqvxShapeView::StaticClassInfo(), skEllipse, 10, "obEllipse"},
        {&TqvxShapeView::StaticClassInfo(), skTriangle, 11, "obTrian"},
        {&TqvxShapeView::StaticClassInfo(), skDiamond, 31, "obDiamond"},
    };
    // The category set is left to the parameter's default, unlike the plain line, which asks for
    // ctData and ctReport.
    for (const auto &e : entries)
        registry.RegisterObject1(e.Class, none, QString::fromLatin1(e.Hint), draw, e.Flags, e.Image);
}
