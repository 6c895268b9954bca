/*
 * Gives scripts fonts, pens, brushes, canvases, images and the named colours. The constructor
 * declares them on the script and ties each member to an id; Perform receives the id with the
 * arguments and acts on the object. Objects that a script constructs are created in Perform and
 * passed to Adopt, while the canvas of a bitmap is handed out as a reference to an existing
 * object. Startup registers the classes before the module, and shutdown removes them in the
 * opposite order.
 */
#include "od_igraphicsrtti.h"

#include "od_ibindingsStartup.h"

#include "Canvas.h"
#include "ClassRegistry.h"
#include "ControlTables.h"
#include "Graphics.h"
#include "Graphics_picture.h"

namespace od_igraphicsrtti {

namespace {

// Several ids carry the names of canvas methods. In Perform a bare Draw is the id, and the same
// word after a dot is the method. Class members are looked up before these names, so an id must
// not share its name with a member of TodBindingModule.
enum : int {
    FontCreate, PenCreate, BrushCreate,
    CanvasCreate, Draw, Ellipse, LineTo, MoveTo, Rectangle, RoundRect, StretchDraw, TextHeight, TextOut, TextWidth, Pixels,
    GraphicCreate, GraphicLoadFromFile, GraphicSaveToFile, GraphicHeight, GraphicWidth,
    PictureLoadFromFile, PictureSaveToFile, PictureHeight, PictureWidth,
    MetafileCanvasCreate, BitmapCanvas,
};

int IntArg(const TodBindingModule::TodCall &Call, int Index)
{
    return Call.Arg(Index).AsInteger();
}

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    // The platform's colour table, in its order, each name with the value it converts to.
    GetColorValues([S](const QString &Name) {
        TColor Value = 0;
        IdentToColor(Name, Value);
        // Colours live in the script as plain integers; a write to Pixels turns the integer back
        // into a TColor.
        S->AddConst(Name, QStringLiteral("Integer"), Variant(int(Value)));
    });

    S->AddEnumSet(QStringLiteral("TFontStyles"), QStringLiteral("fsBold, fsItalic, fsUnderline, fsStrikeout"));
    S->AddEnum(QStringLiteral("TFontPitch"), QStringLiteral("fpDefault, fpVariable, fpFixed"));
    S->AddEnum(QStringLiteral("TPenStyle"), QStringLiteral("psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame"));
    S->AddEnum(QStringLiteral("TPenMode"),
               QStringLiteral("pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen, "
                              "pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor"));
    // These names share the bs prefix with the border styles of the forms module, though no name
    // is in both lists. A new one should keep them distinct.
    S->AddEnum(QStringLiteral("TBrushStyle"),
               QStringLiteral("bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross"));

    Ctor(Class(TFont::StaticClassInfo(), QStringLiteral("TPersistent")), QStringLiteral("constructor Create"), FontCreate);
    Ctor(Class(TPen::StaticClassInfo(), QStringLiteral("TPersistent")), QStringLiteral("constructor Create"), PenCreate);
    Ctor(Class(TBrush::StaticClassInfo(), QStringLiteral("TPersistent")), QStringLiteral("constructor Create"), BrushCreate);

    TodClassVariable *C = Class(TCanvas::StaticClassInfo(), QStringLiteral("TPersistent"));
    Ctor(C, QStringLiteral("constructor Create"), CanvasCreate);
    Method(C, QStringLiteral("procedure Draw(X, Y: Integer; Graphic: TGraphic)"), Draw);
    Method(C, QStringLiteral("procedure Ellipse(X1, Y1, X2, Y2: Integer)"), Ellipse);
    Method(C, QStringLiteral("procedure LineTo(X, Y: Integer)"), LineTo);
    Method(C, QStringLiteral("procedure MoveTo(X, Y: Integer)"), MoveTo);
    Method(C, QStringLiteral("procedure Rectangle(X1, Y1, X2, Y2: Integer)"), Rectangle);
    Method(C, QStringLiteral("procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)"), RoundRect);
    Method(C, QStringLiteral("procedure StretchDraw(X1, Y1, X2, Y2: Integer; Graphic: TGraphic)"), StretchDraw);
    Method(C, QStringLiteral("function TextHeight(const Text: string): Integer"), TextHeight);
    Method(C, QStringLiteral("procedure TextOut(X, Y: Integer; const Text: string)"), TextOut);
    Method(C, QStringLiteral("function TextWidth(const Text: string): Integer"), TextWidth);
    IndexProp(C, QStringLiteral("Pixels"), QStringLiteral("Integer, Integer"), QStringLiteral("TColor"), Pixels, false);

    // TBitmap and TMetafile have no constructor line of their own. They name TGraphic as parent,
    // so creating either of them arrives at GraphicCreate.
    C = Class(TGraphic::StaticClassInfo(), QStringLiteral("TPersistent"));
    Ctor(C, QStringLiteral("constructor Create"), GraphicCreate);
    Method(C, QStringLiteral("procedure LoadFromFile(const Filename: string)"), GraphicLoadFromFile);
    Method(C, QStringLiteral("procedure SaveToFile(const Filename: string)"), GraphicSaveToFile);
    Prop(C, QStringLiteral("Height"), QStringLiteral("Integer"), GraphicHeight, true);
    Prop(C, QStringLiteral("Width"), QStringLiteral("Integer"), GraphicWidth, true);

    // A picture has no constructor here, and its size can be read but not set, unlike that of a
    // graphic.
    C = Class(TPicture::StaticClassInfo(), QStringLiteral("TPersistent"));
    Method(C, QStringLiteral("procedure LoadFromFile(const Filename: string)"), PictureLoadFromFile);
    Method(C, QStringLiteral("procedure SaveToFile(const Filename: string)"), PictureSaveToFile);
    Prop(C, QStringLiteral("Height"), QStringLiteral("Integer"), PictureHeight, false);
    Prop(C, QStringLiteral("Width"), QStringLiteral("Integer"), PictureWidth, false);

    Class(TMetafile::StaticClassInfo(), QStringLiteral("TGraphic"));
    C = Class(TMetafileCanvas::StaticClassInfo(), QStringLiteral("TCanvas"));
    Ctor(C, QStringLiteral("constructor Create(AMetafile: TMetafile; ReferenceDevice: Integer)"), MetafileCanvasCreate);
    C = Class(TBitmap::StaticClassInfo(), QStringLiteral("TGraphic"));
    Prop(C, QStringLiteral("Canvas"), QStringLiteral("TCanvas"), BitmapCanvas, false);
}

// Carries out the member that the id stands for. A new object goes into Adopt as a unique_ptr, so
// ownership leaves this function with it. Drawing calls and property writes break out of the
// switch and return Null.
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    case FontCreate: return Adopt(std::make_unique<TFont>());
    case PenCreate: return Adopt(std::make_unique<TPen>());
    case BrushCreate: return Adopt(std::make_unique<TBrush>());
    case CanvasCreate: return Adopt(std::make_unique<TCanvas>());
    case Draw: Self<TCanvas>(Call).Draw(IntArg(Call, 0), IntArg(Call, 1), ObjArg<TGraphic>(Call, 2)); break;
    // The four numbers are two corners of the bounding box, not a centre and radii: 0, 0, 10, 20
    // fits the ellipse into a box 10 wide and 20 high.
    case Ellipse: Self<TCanvas>(Call).Ellipse(IntArg(Call, 0), IntArg(Call, 1), IntArg(Call, 2), IntArg(Call, 3)); break;
    case LineTo: Self<TCanvas>(Call).LineTo(IntArg(Call, 0), IntArg(Call, 1)); break;
    case MoveTo: Self<TCanvas>(Call).MoveTo(IntArg(Call, 0), IntArg(Call, 1)); break;
    case Rectangle: Self<TCanvas>(Call).Rectangle(IntArg(Call, 0), IntArg(Call, 1), IntArg(Call, 2), IntArg(Call, 3)); break;
    case RoundRect:
        // As in the platform's own call, the last two numbers are the width and height of the
        // ellipse that rounds the corners, not a third point.
        Self<TCanvas>(Call).RoundRect(IntArg(Call, 0), IntArg(Call, 1), IntArg(Call, 2), IntArg(Call, 3), IntArg(Call, 4),
                                      IntArg(Call, 5));
        break;
    case StretchDraw:
        // The graphic follows the four corner numbers, so it is argument 4 here and argument 2 in
        // Draw.
        Self<TCanvas>(Call).StretchDraw(IntArg(Call, 0), IntArg(Call, 1), IntArg(Call, 2), IntArg(Call, 3), ObjArg<TGraphic>(Call, 4));
        break;
    case TextHeight: return Variant(Self<TCanvas>(Call).TextHeight(Call.Arg(0).AsString()));
    case TextOut: Self<TCanvas>(Call).TextOut(IntArg(Call, 0), IntArg(Call, 1), Call.Arg(2).AsString()); break;
    case TextWidth: return Variant(Self<TCanvas>(Call).TextWidth(Call.Arg(0).AsString()));
    case Pixels: {
        TCanvas &Canvas = Self<TCanvas>(Call);
        // X first, then Y; a write brings the colour after them.
        if (Call.IsSet) {
            Canvas.SetPixel(IntArg(Call, 0), IntArg(Call, 1), TColor(Call.Value().AsInteger()));
            break;
        }
        return Variant(int(Canvas.Pixel(IntArg(Call, 0), IntArg(Call, 1))));
    }
    case GraphicCreate: {
        // The class the script named (TBitmap.Create); the abstract TGraphic itself has none.
        const TClassInfo *Named = Call.Caller != nullptr ? Call.Caller->ConstructedClass() : nullptr;
        // Named is null when there is no caller or the caller has no constructed class, and the
        // message then falls back to TGraphic. CanCreate has to be asked before CreateOwned, so
        // that a class without instances gives the script a readable error.
        if (Named == nullptr || !Named->CanCreate())
            throw EodBindingError(QStringLiteral("%1: %2 is abstract").arg(Call.Member, Named ? Named->ClassName() : QStringLiteral("TGraphic")));
        return Adopt(Named->CreateOwned(nullptr));
    }
    case GraphicLoadFromFile: Self<TGraphic>(Call).LoadFromFile(Call.Arg(0).AsString()); break;
    case GraphicSaveToFile: Self<TGraphic>(Call).SaveToFile(Call.Arg(0).AsString()); break;
    case GraphicHeight:
        if (Call.IsSet) {
            Self<TGraphic>(Call).SetHeight(Call.Value().AsInteger());
            break;
        }
        return Variant(Self<TGraphic>(Call).Height());
    case GraphicWidth:
        if (Call.IsSet) {
            Self<TGraphic>(Call).SetWidth(Call.Value().AsInteger());
            break;
        }
        return Variant(Self<TGraphic>(Call).Width());
    case PictureLoadFromFile: Self<TPicture>(Call).LoadFromFile(Call.Arg(0).AsString()); break;
    case PictureSaveToFile: Self<TPicture>(Call).SaveToFile(Call.Arg(0).AsString()); break;
    case PictureHeight: return Variant(Self<TPicture>(Call).Height());
    case PictureWidth: return Variant(Self<TPicture>(Call).Width());
    // RefArg gives a reference, so the address handed to the canvas is that of an actual metafile
    // and not null.
    case MetafileCanvasCreate: return Adopt(std::make_unique<TMetafileCanvas>(&RefArg<TMetafile>(Call, 0), IntArg(Call, 1)));
    // The canvas stays with its bitmap: it is wrapped by FromObject and not passed to Adopt, so no
    // ownership moves to the script.
    case BitmapCanvas: return Variant::FromObject(Self<TBitmap>(Call).Canvas());
    default: break;
    }
    return Variant::Null();
}

} // namespace od_igraphicsrtti

// The canvas classes go into the registry first, so they are present when the module joins the
// list at mpGraphics.
void od_igraphicsrttiStartup()
{
    RegisterCanvasClasses();
    RegisterBindingModule(mpGraphics, &CreateRTTIModule<od_igraphicsrtti::TFunctions>);
}

// The module goes before its classes and is found by the same factory address that startup passed.
void od_igraphicsrttiShutdown()
{
    UnregisterBindingModule(&CreateRTTIModule<od_igraphicsrtti::TFunctions>);
    UnRegisterCanvasClasses();
}
