/*
 * Checks frames, fills and hyperlinks, first as text and then as pixels. The text tests compare
 * published property lists, serialized attributes and the output of Diff, where an empty text
 * means equal. The drawing tests paint into an image through RenderCanvas and probe pixels on both
 * sides of an edge, or count ink. Draw takes its rectangle as edges in device pixels; the scales
 * apply to line widths and patterns and not to that rectangle. Most objects stand alone on the
 * stack, and a report is built where variables or a shape need one.
 */
#include "RenderHelper.h"
#include "qvxClass_frames.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxTestObjects.h"
#include "qvxVariables.h"
#include "qvxXMLSerializer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A TColor keeps red in its lowest byte and blue in its third, the reverse of QRgb: 255 is red and
// 0xFF0000 is blue. Bits above the third byte are dropped.
QRgb framesRgb(TColor c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Forces the alpha byte to opaque, so the result can be compared with qRgb values whatever alpha
// the canvas stores.
QRgb framesPixel(const QImage &Image, int x, int y)
{
    return Image.pixel(x, y) | 0xFF000000u;
}

const QRgb framesWhite = qRgb(255, 255, 255);
const QRgb framesBlack = qRgb(0, 0, 0);

} // namespace

// Names and order of the published properties are the template's attribute names; the values
// after construction are those the template leaves out.
TEST(FramesTest, PublishedPropertiesAndDefaults)
{
    qvxTestRegisterClasses();
    struct Case
    {
        const TClassInfo *Info;
        const char *Names;
    };
    // In TqvxFrame the four lines come after the frame-wide values. Attributes applied in this
    // order let a side's own value win, since a frame-wide value is copied to all sides.
    const Case cases[] = {
        {&TqvxFrameLine::StaticClassInfo(), "Color:TColor,Style:TqvxFrameStyle,Width:Extended"},
        {&TqvxFrame::StaticClassInfo(),
         "Color:TColor,DropShadow:Boolean,ShadowColor:TColor,ShadowWidth:Extended,Style:TqvxFrameStyle,"
         "Typ:TqvxFrameTypes,Width:Extended,LeftLine:TqvxFrameLine,TopLine:TqvxFrameLine,RightLine:TqvxFrameLine,"
         "BottomLine:TqvxFrameLine"},
        {&TqvxBrushFill::StaticClassInfo(), "BackColor:TColor,ForeColor:TColor,Style:TBrushStyle"},
        {&TqvxGradientFill::StaticClassInfo(), "StartColor:TColor,EndColor:TColor,GradientStyle:TqvxGradientStyle"},
        {&TqvxGlassFill::StaticClassInfo(), "Color:TColor,Blend:Extended,Hatch:Boolean,Orientation:TqvxGlassFillOrientation"},
        {&TqvxHyperlink::StaticClassInfo(),
         "Kind:TqvxHyperlinkKind,DetailReport:string,DetailPage:string,Expression:string,ReportVariable:string,"
         "TabCaption:string,Value:string,ValuesSeparator:string"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qvxTestPublished(*c.Info), QLatin1String(c.Names)) << qPrintable(c.Info->ClassName());

    // A fresh object of each class writes nothing at all: its values are the defaults.
    TqvxFrame frame;
    TqvxBrushFill brush;
    TqvxGradientFill gradient;
    TqvxGlassFill glass;
    TqvxHyperlink link;
    // Needs no report, because these objects hold plain values and no references to components.
    TqvxXMLSerializer serializer(nullptr);
    for (TPersistent *o : std::initializer_list<TPersistent *>{&frame, &brush, &link})
        EXPECT_EQ(serializer.ObjToXML(o), QString()) << qPrintable(o->ClassName());
    // The gradient's style and the glass's blend have no default and are always written.
    EXPECT_EQ(serializer.ObjToXML(&gradient), QStringLiteral(" GradientStyle=\"gsHorizontal\""));
    EXPECT_EQ(serializer.ObjToXML(&glass), QStringLiteral(" Blend=\"0.5\""));
    EXPECT_EQ(brush.BackColor(), clNone);
    // 8421504 is 0x808080, the middle grey that the glass tests below set explicitly.
    EXPECT_EQ(glass.Color(), 8421504);
    EXPECT_EQ(link.ValuesSeparator(), QStringLiteral(";"));
    // The serializer writes enumerations by name, as with gsHorizontal above, so these spellings
    // belong to the template format.
    EXPECT_EQ(TypeInfoTqvxFrameStyle().EnumName(fsSquare), QStringLiteral("fsSquare"));
    EXPECT_EQ(TypeInfoTqvxHyperlinkKind().EnumName(hkCustom), QStringLiteral("hkCustom"));
    EXPECT_EQ(TypeInfoTqvxGlassFillOrientation().EnumName(foHorizontalMirror), QStringLiteral("foHorizontalMirror"));
}

// Frame-wide values go to all four sides; only sides that deviate are written, and what is
// written reads back to the same frame.
TEST(FramesTest, FrameAttributesRoundTrip)
{
    TqvxFrame frame;
    // Typ is written as a bit set: left counts 1 and bottom 8, which gives the 9 in the expected
    // text.
    frame.SetTyp(TqvxFrameTypes{ftLeft, ftBottom});
    frame.SetColor(255);
    frame.SetWidth(2);
    frame.SetStyle(fsDash);
    // Has to follow SetColor, which writes its value to all four sides and would wipe out this
    // one.
    frame.BottomLine()->SetColor(65280);
    frame.SetShadowWidth(6);
    TqvxXMLSerializer serializer(nullptr);
    const QString text = serializer.ObjToXML(&frame, QStringLiteral("Frame."));
    EXPECT_EQ(text, QStringLiteral(" Frame.Color=\"255\" Frame.ShadowWidth=\"6\" Frame.Style=\"fsDash\" Frame.Typ=\"9\""
                                   " Frame.Width=\"2\" Frame.BottomLine.Color=\"65280\""));
    // Neither side was set directly; both took the frame-wide value through the setters.
    EXPECT_EQ(frame.LeftLine()->Width(), 2);
    EXPECT_EQ(frame.TopLine()->Style(), fsDash);

    TqvxFrame copy;
    TqvxXMLSerializer reader(nullptr);
    // Written without a prefix this time, because the reader matches the attributes against the
    // frame's own properties.
    reader.XMLToObj(serializer.ObjToXML(&frame), &copy);
    EXPECT_EQ(reader.Errors(), QStringList());
    EXPECT_EQ(copy.Diff(&frame), QString());
    // The bottom side read its own colour back, while the right side, which has no attribute, got
    // the frame's.
    EXPECT_EQ(copy.BottomLine()->Color(), 65280);
    EXPECT_EQ(copy.RightLine()->Color(), 255);

    TqvxFrame assigned;
    // Assign has to carry the four sides along too, or the bottom line's colour would show up as a
    // difference.
    assigned.Assign(&frame);
    EXPECT_EQ(assigned.Diff(&frame), QString());
}

TEST(FramesTest, FrameDifferenceTexts)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqvxFrame &)> Change;
        const char *Expected;
    };
    // Diff writes ordinals and 1 where the serializer writes names and True. Widths are compared
    // with a tolerance: 1.00005 counts as equal to 1 and yields no text, 1.5 is written.
    const Case cases[] = {
        {"unchanged", [](TqvxFrame &) {}, ""},
        {"left and bottom", [](TqvxFrame &f) { f.SetTyp(TqvxFrameTypes{ftLeft, ftBottom}); }, " Frame.Typ=\"9\""},
        {"colour of the frame: no side deviates", [](TqvxFrame &f) { f.SetColor(255); }, " Frame.Color=\"255\""},
        {"colour then one side back",
         [](TqvxFrame &f) {
             // The frame-wide setter turns all sides to 255, then the top goes back to 0. That
             // equals the source's top side, but a side is compared with its own frame, so 0
             // against 255 has to be written.
             f.SetColor(255);
             f.TopLine()->SetColor(0);
         },
         " Frame.Color=\"255\" Frame.TopLine.Color=\"0\""},
        {"one side only", [](TqvxFrame &f) { f.RightLine()->SetStyle(fsDot); }, " Frame.RightLine.Style=\"2\""},
        {"one side's colour", [](TqvxFrame &f) { f.BottomLine()->SetColor(255); }, " Frame.BottomLine.Color=\"255\""},
        {"one side's width", [](TqvxFrame &f) { f.LeftLine()->SetWidth(2); }, " Frame.LeftLine.Width=\"2\""},
        {"one side's width within the tolerance", [](TqvxFrame &f) { f.TopLine()->SetWidth(1.00005L); }, ""},
        {"width within the tolerance", [](TqvxFrame &f) { f.SetWidth(1.00005L); }, ""},
        {"width", [](TqvxFrame &f) { f.SetWidth(1.5L); }, " Frame.Width=\"1.5\""},
        {"shadow",
         [](TqvxFrame &f) {
             f.SetDropShadow(true);
             f.SetShadowColor(8421504);
             f.SetShadowWidth(3);
         },
         " Frame.DropShadow=\"1\" Frame.ShadowColor=\"8421504\" Frame.ShadowWidth=\"3\""},
        {"style ordinal", [](TqvxFrame &f) { f.SetStyle(fsDouble); }, " Frame.Style=\"5\""},
    };
    for (const Case &c : cases) {
        // The source stays at its defaults, so the text holds exactly what Change altered. Diff is
        // called without a name and uses the prefix "Frame." by itself.
        TqvxFrame source;
        TqvxFrame frame;
        c.Change(frame);
        EXPECT_EQ(frame.Diff(&source), QLatin1String(c.Expected)) << c.Name;
    }
}

TEST(FramesTest, FillAndHyperlinkDifferenceTexts)
{
    TqvxBrushFill brush;
    TqvxBrushFill brushSource;
    brush.SetBackColor(255);
    brush.SetStyle(bsCross);
    // Both changed values appear, the style as its ordinal 6, while the untouched ForeColor stays
    // out.
    EXPECT_EQ(brush.Diff(&brushSource, QStringLiteral("Fill")), QStringLiteral(" Fill.BackColor=\"255\" Fill.Style=\"6\""));

    // Against a fill of another class every value is written.
    TqvxGlassFill glass;
    EXPECT_EQ(glass.Diff(&brushSource, QStringLiteral("Fill")),
              QStringLiteral(" Fill.Color=\"8421504\" Fill.Blend=\"0.5\" Fill.Hatch=\"0\" Fill.Orientation=\"1\""));
    TqvxGradientFill gradient;
    TqvxGradientFill gradientSource;
    gradient.SetGradientStyle(gsElliptic);
    EXPECT_EQ(gradient.Diff(&gradientSource, QStringLiteral("Fill")), QStringLiteral(" Fill.GradientStyle=\"2\""));
    // The same gradient gave one attribute against its own class. A glass fill has no values to
    // compare with, so the default colours, white and black, are written as well.
    EXPECT_EQ(gradient.Diff(&glass, QStringLiteral("Fill")),
              QStringLiteral(" Fill.StartColor=\"16777215\" Fill.EndColor=\"0\" Fill.GradientStyle=\"2\""));

    // Copies ignore a source of another class.
    TqvxBrushFill copy;
    copy.Assign(&glass);
    EXPECT_EQ(copy.Diff(&brushSource, QStringLiteral("Fill")), QString());

    TqvxHyperlink link;
    TqvxHyperlink linkSource;
    link.SetKind(hkDetailPage);
    link.SetDetailPage(QStringLiteral("Page2"));
    // This value differs from the source too, yet the expected text has no entry for it.
    link.SetExpression(QStringLiteral("<Customer>"));
    // A quote or an ampersand would break the attribute, so Diff writes them as the character
    // references &#34; and &#38;.
    link.SetValue(QStringLiteral("a\"b&c"));
    link.SetValuesSeparator(QStringLiteral(","));
    EXPECT_EQ(link.Diff(&linkSource, QStringLiteral("Hyperlink")),
              QStringLiteral(" Hyperlink.Kind=\"4\" Hyperlink.DetailPage=\"Page2\" Hyperlink.Value=\"a&#34;b&#38;c\""
                             " Hyperlink.ValuesSeparator=\",\""));
}

// The names in ReportVariable and the pieces of Value are split at the separator, a semicolon by
// default, and paired by position. A value of one piece goes to every name.
TEST(FramesTest, HyperlinkAssignsReportVariables)
{
    struct Case
    {
        const char *ReportVariable;
        const char *Value;
        const char *A;
        const char *B;
    };
    // The third row shows that names ignore case and that an unknown name is passed over. In the
    // last row a single name takes the whole text "7;8", separator included, and leaves the other
    // variable alone.
    const Case cases[] = {
        {"a;b", "1;2", "1", "2"},
        {"a;b", "1", "1", "1"},
        {"A;b;missing", "x;y;z", "x", "y"},
        {"a;b", "1;", "1;", "1;"}, // one piece, running to the end
        {"b", "7;8", "old", "7;8"},
    };
    for (const Case &c : cases) {
        TqvxReport report(nullptr);
        // Both start from a text that no row assigns, so a variable that was left alone can be
        // told from one that was set.
        report.Variables()->SetVariable(QStringLiteral("a"), Variant(QStringLiteral("old")));
        report.Variables()->SetVariable(QStringLiteral("b"), Variant(QStringLiteral("old")));
        TqvxHyperlink link;
        link.SetReportVariable(QLatin1String(c.ReportVariable));
        link.SetValue(QLatin1String(c.Value));
        link.AssignVariables(&report);
        EXPECT_EQ(report.Variables()->GetVariable(QStringLiteral("a")).AsString(), QLatin1String(c.A)) << c.ReportVariable << c.Value;
        EXPECT_EQ(report.Variables()->GetVariable(QStringLiteral("b")).AsString(), QLatin1String(c.B)) << c.ReportVariable << c.Value;
        // Still two: a name the report does not know must not create a variable.
        EXPECT_EQ(report.Variables()->Count(), 2);
    }
}

TEST(FramesTest, FillColours)
{
    TqvxGlassFill glass;
    glass.SetColor(0x808080);
    glass.SetBlend(0.5);
    // The blend moves each channel towards white: halfway from 128 to 255 is 191.5, which comes
    // out as 192, 0xC0.
    EXPECT_EQ(glass.LightColor(), 0xC0C0C0);
    TqvxGradientFill gradient;
    EXPECT_EQ(gradient.GetColor(), 0x808080);
    gradient.SetStartColor(0x0000FF);
    gradient.SetEndColor(0xFF0000);
    // The middle colour goes 127 steps from the start, half of 255 rounded down: red falls from
    // 255 to 128 (0x80) and blue rises from 0 to 127 (0x7F). White to black gives 128 above in the
    // same way.
    EXPECT_EQ(gradient.GetColor(), 0x7F0080);
    EXPECT_EQ(GetFillTypeOf(CreateFill(ftGlass).get()), ftGlass);
    EXPECT_EQ(GetFillTypeOf(CreateFill(ftGradient).get()), ftGradient);
    // No fill at all counts as a brush, while a type outside the enumeration creates nothing
    // instead of falling back on one.
    EXPECT_EQ(GetFillTypeOf(nullptr), ftBrush);
    EXPECT_EQ(CreateFill(TqvxFillType(3)), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(FramesDrawTest, SolidSidesPullInWhereNoSideJoins)
{
    TqvxFrame frame;
    frame.SetTyp(TqvxFrameTypes{ftLeft, ftTop});
    frame.SetWidth(3);
    // 50 and 30 are the right and bottom edges, not a width and a height. The line is centred on
    // the edge, so a width of 3 at column 10 covers 9 to 11.
    const QImage image = qvxtest::RenderCanvas(QSize(60, 40), [&](QPainter &p) { frame.Draw(&p, 10, 10, 50, 30, 1, 1); });
    // Left side: columns 9..11; its top reaches row 9 (the top side joins), its bottom end is
    // pulled in by 1 and with the pen's cap ends at row 30.
    for (int x = 9; x <= 11; ++x) {
        EXPECT_EQ(framesPixel(image, x, 9), framesBlack) << x;
        EXPECT_EQ(framesPixel(image, x, 30), framesBlack) << x;
        EXPECT_EQ(framesPixel(image, x, 31), framesWhite) << x;
    }
    // The columns just outside the line on either side, so a line that is too thick or shifted by
    // one pixel fails.
    EXPECT_EQ(framesPixel(image, 8, 20), framesWhite);
    EXPECT_EQ(framesPixel(image, 12, 20), framesWhite);
    // Top side: rows 9..11, its right end (no right side) pulled in: up to column 50.
    EXPECT_EQ(framesPixel(image, 50, 10), framesBlack);
    EXPECT_EQ(framesPixel(image, 51, 10), framesWhite);
    EXPECT_EQ(framesPixel(image, 9, 9), framesBlack);
}

TEST(FramesDrawTest, StylesAndScales)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqvxFrame &)> Setup;
        Extended Scale;
        // The points to probe. An empty list means that the whole picture has to stay white.
        std::vector<std::pair<QPoint, QRgb>> Pixels;
    };
    const QRgb red = qRgb(255, 0, 0);
    const Case cases[] = {
        {"double width 1: two lines 2 apart, outer ones meet",
         [](TqvxFrame &f) {
             // Of three columns, 9 and 11 are inked and 10 stays blank. The probes at (9, 9) and
             // (51, 31) check that the outer lines meet in the corners.
             f.SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
             f.SetStyle(fsDouble);
         },
         1,
         {{{9, 20}, framesBlack}, {{10, 20}, framesWhite}, {{11, 20}, framesBlack}, {{9, 9}, framesBlack},
          {{51, 31}, framesBlack}, {{30, 9}, framesBlack}, {{30, 11}, framesBlack}, {{30, 10}, framesWhite}}},
        {"clNone draws nothing",
         [](TqvxFrame &f) {
             f.SetTyp(TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom});
             f.SetColor(clNone);
         },
         1,
         {}},
        {"width 0 draws nothing",
         [](TqvxFrame &f) {
             f.SetTyp(TqvxFrameTypes{ftLeft});
             f.SetWidth(0);
         },
         1,
         {}},
        {"line colour of one side",
         [](TqvxFrame &f) {
             // One side's own colour is used for that side. The left side is not in Typ, so column
             // 10 stays white.
             f.SetTyp(TqvxFrameTypes{ftRight});
             f.RightLine()->SetColor(255);
         },
         1,
         {{{50, 20}, qRgb(255, 0, 0)}, {{10, 20}, framesWhite}}},
        {"width scales: 2 at scale 2 covers 4 columns",
         [](TqvxFrame &f) {
             // 2 units at scale 2 make 4 pixels around column 10: 8 to 11. The rectangle itself
             // does not grow with the scale.
             f.SetTyp(TqvxFrameTypes{ftLeft});
             f.SetWidth(2);
         },
         2,
         {{{7, 20}, framesWhite}, {{8, 20}, framesBlack}, {{11, 20}, framesBlack}, {{12, 20}, framesWhite}}},
        {"dashes: 18 on, 6 off",
         [](TqvxFrame &f) {
             // The dash starts at the left edge: ink from 10 to 27, a gap from 28 to 33, and the
             // next dash at 34.
             f.SetTyp(TqvxFrameTypes{ftTop});
             f.SetStyle(fsDash);
             f.SetColor(255);
         },
         1,
         {{{10, 10}, red}, {{27, 10}, red}, {{28, 10}, framesWhite}, {{33, 10}, framesWhite}, {{34, 10}, red}}},
        {"square dots of 2 every 4 pixels",
         [](TqvxFrame &f) {
             // The first square takes columns 9 and 10, the gap 11 and 12, and the next square
             // begins at 13.
             f.SetTyp(TqvxFrameTypes{ftTop});
             f.SetStyle(fsSquare);
             f.SetWidth(2);
         },
         1,
         {{{9, 9}, framesBlack}, {{10, 10}, framesBlack}, {{11, 10}, framesWhite}, {{13, 10}, framesBlack}}},
    };
    for (const Case &c : cases) {
        TqvxFrame frame;
        c.Setup(frame);
        const QImage image = qvxtest::RenderCanvas(QSize(70, 50), [&](QPainter &p) {
            frame.Draw(&p, 10, 10, 50, 30, c.Scale, c.Scale);
        });
        // Without this check a case with an empty list would pass whatever was painted, since the
        // loop below has nothing to visit.
        if (c.Pixels.empty()) {
            EXPECT_EQ(qvxtest::CountPixelsNot(image, framesWhite), 0) << c.Name;
        }
        for (const auto &[point, colour] : c.Pixels)
            EXPECT_EQ(framesPixel(image, point.x(), point.y()), colour) << c.Name << " at " << point.x() << "," << point.y();
    }
}

TEST(FramesDrawTest, DropShadowBandAtScale)
{
    TqvxFrame frame;
    // No sides are switched on, so all the ink comes from the shadow. Its width is left at the
    // default, which at scale 2 gives 8 pixels: columns 50 to 57, starting 8 pixels below the top
    // at row 18.
    frame.SetDropShadow(true);
    frame.SetShadowColor(0x808080);
    const QImage image = qvxtest::RenderCanvas(QSize(80, 60), [&](QPainter &p) { frame.Draw(&p, 10, 10, 50, 30, 2, 2); });
    const QRgb grey = qRgb(128, 128, 128);
    // Right band: columns 50..57 from row 18 down; bottom band: rows 30..37 from column 18.
    EXPECT_EQ(framesPixel(image, 50, 20), grey);
    EXPECT_EQ(framesPixel(image, 57, 20), grey);
    EXPECT_EQ(framesPixel(image, 58, 20), framesWhite);
    EXPECT_EQ(framesPixel(image, 54, 17), framesWhite);
    EXPECT_EQ(framesPixel(image, 30, 30), grey);
    EXPECT_EQ(framesPixel(image, 30, 37), grey);
    EXPECT_EQ(framesPixel(image, 30, 38), framesWhite);
    EXPECT_EQ(framesPixel(image, 17, 34), framesWhite);
    EXPECT_EQ(framesPixel(image, 57, 37), grey);
}

TEST(FramesDrawTest, Fills)
{
    struct Case
    {
        const char *Name;
        // Makes a new fill for each case, since the fill classes differ and a unique_ptr cannot be
        // copied out of the table.
        std::function<std::unique_ptr<TqvxCustomFill>()> Make;
        std::vector<std::pair<QPoint, QRgb>> Pixels;
    };
    const Case cases[] = {
        {"brush background",
         [] {
             auto f = std::make_unique<TqvxBrushFill>();
             // The right and bottom edges are exclusive: a rectangle from 10 to 266 fills columns
             // 10 to 265, and one from 10 to 30 fills rows 10 to 29.
             f->SetBackColor(0x00FF00);
             return f;
         },
         {{{10, 10}, qRgb(0, 255, 0)}, {{265, 29}, qRgb(0, 255, 0)}, {{266, 20}, framesWhite}, {{20, 30}, framesWhite}}},
        {"brush clNone paints nothing", [] { return std::make_unique<TqvxBrushFill>(); }, {}},
        {"gradient white to black over 256 pixels: one pixel per step",
         [] { return std::make_unique<TqvxGradientFill>(); },
         {{{10, 15}, qRgb(255, 255, 255)}, {{11, 15}, qRgb(254, 254, 254)}, {{137, 15}, qRgb(128, 128, 128)},
          {{265, 15}, qRgb(0, 0, 0)}}},
        {"vertical centre: start at the edges, end in the middle",
         [] {
             auto f = std::make_unique<TqvxGradientFill>();
             // Start colour at both outer rows, 10 and 29, and end colour at row 20. 0x0000FF is
             // red and 0xFF0000 blue, so swapped ends would show.
             f->SetGradientStyle(gsVertCenter);
             f->SetStartColor(0x0000FF);
             f->SetEndColor(0xFF0000);
             return f;
         },
         {{{50, 10}, qRgb(255, 0, 0)}, {{50, 29}, qRgb(255, 0, 0)}, {{50, 20}, qRgb(0, 0, 255)}}},
        {"glass: light top half",
         [] {
             auto f = std::make_unique<TqvxGlassFill>();
             // Rows 10 to 19 get the light colour, 192 after the default blend of 0.5, and from
             // row 20 down the colour itself.
             f->SetColor(0x808080);
             return f;
         },
         {{{20, 10}, qRgb(192, 192, 192)}, {{20, 19}, qRgb(192, 192, 192)}, {{20, 20}, qRgb(128, 128, 128)}}},
        {"glass clNone paints nothing",
         [] {
             auto f = std::make_unique<TqvxGlassFill>();
             f->SetColor(clNone);
             // The hatch is switched on as well, so clNone has to suppress the pattern along with
             // the two halves.
             f->SetHatch(true);
             return f;
         },
         {}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TqvxCustomFill> fill = c.Make();
        // 256 pixels wide, so the white to black gradient loses one level per column: column 137
        // is 127 steps in, 255 - 127 = 128.
        const QImage image = qvxtest::RenderCanvas(QSize(300, 40), [&](QPainter &p) { fill->Draw(&p, 10, 10, 266, 30, 1, 1); });
        if (c.Pixels.empty()) {
            EXPECT_EQ(qvxtest::CountPixelsNot(image, framesWhite), 0) << c.Name;
        }
        for (const auto &[point, colour] : c.Pixels)
            EXPECT_EQ(framesPixel(image, point.x(), point.y()), colour) << c.Name << " at " << point.x() << "," << point.y();
    }
}

TEST(FramesDrawTest, HatchesPaintOnlyTheirPattern)
{
    TqvxBrushFill fill;
    fill.SetStyle(bsCross);
    fill.SetForeColor(255);
    const QImage image = qvxtest::RenderCanvas(QSize(40, 40), [&](QPainter &p) { fill.Draw(&p, 4, 4, 36, 36, 1, 1); });
    // CountPixelsNot counts the pixels of other colours, so the red ones are the 32 by 32 area
    // less that count.
    const int red = 32 * 32 - qvxtest::CountPixelsNot(image.copy(4, 4, 32, 32), framesRgb(255));
    EXPECT_GT(red, 100);      // lines of the pattern
    EXPECT_LT(red, 32 * 32 / 2); // and the background between them left alone
    // The strip above the rectangle stays white, so the pattern is kept within its edges.
    EXPECT_EQ(qvxtest::CountPixelsNot(image.copy(0, 0, 40, 4), framesWhite), 0);

    // A gradient in the centre styles over less than two pixels paints nothing.
    TqvxGradientFill thin;
    thin.SetGradientStyle(gsHorizCenter);
    // The rectangle runs from 5 to 6, a single column, which is too narrow for two halves.
    const QImage none = qvxtest::RenderCanvas(QSize(20, 20), [&](QPainter &p) { thin.Draw(&p, 5, 5, 6, 15, 1, 1); });
    EXPECT_EQ(qvxtest::CountPixelsNot(none, framesWhite), 0);
}

// A pattern has its length on paper: drawn at scale 6.25 (a 600-dpi page) a dash, a hatch's
// spacing and a dotted line's dots are 6.25 times their screen size, so each inks the same share
// of its area as on the screen.
TEST(FramesDrawTest, PatternsKeepTheirSizeOnPaper)
{
    // The share of Area's pixels that are not white.
    const auto share = [](const QImage &Image, const QRect &Area) {
        // Dividing by the area makes pictures of different scales comparable; raw counts would
        // grow with the square of the scale.
        return double(qvxtest::CountPixelsNot(Image.copy(Area), framesWhite)) / (Area.width() * Area.height());
    };
    // The length of the first run of inked pixels along row y from x.
    const auto firstRun = [](const QImage &Image, int x, int y) {
        // Skips the blank start of the row. A row without ink returns 0, so a line that was not
        // drawn fails the comparison.
        while (x < Image.width() && framesPixel(Image, x, y) == framesWhite)
            ++x;
        int n = 0;
        while (x < Image.width() && framesPixel(Image, x, y) != framesWhite) {
            ++x;
            ++n;
        }
        return n;
    };
    const struct
    {
        const char *Name;
        // Scales the rectangle itself before passing it on, because the objects' own Draw expects
        // device pixels.
        std::function<void(QPainter &, Extended Scale)> Draw;
        QRectF Measured; // document units
        double PaperShare = 1; // of the screen's: a round dot inks a quarter circle's worth less
    } cases[] = {
        {"bsCross hatch",
         [](QPainter &P, Extended S) {
             TqvxBrushFill fill;
             fill.SetStyle(bsCross);
             fill.SetForeColor(0);
             fill.Draw(&P, 0, 0, int(160 * S), int(80 * S), S, S);
         },
         QRectF(0, 0, 160, 80)},
        {"bsDiagCross hatch",
         [](QPainter &P, Extended S) {
             TqvxBrushFill fill;
             fill.SetStyle(bsDiagCross);
             fill.SetForeColor(0);
             fill.Draw(&P, 0, 0, int(160 * S), int(80 * S), S, S);
         },
         QRectF(0, 0, 160, 80)},
        {"fsDot top line",
         [](QPainter &P, Extended S) {
             TqvxFrame frame;
             frame.SetTyp(TqvxFrameTypes{ftTop});
             frame.SetStyle(fsDot);
             frame.Draw(&P, 0, int(4 * S), int(160 * S), int(40 * S), S, S);
         },
         QRectF(0, 0, 160, 8)},
        {"fsAltDot top line",
         [](QPainter &P, Extended S) {
             TqvxFrame frame;
             frame.SetTyp(TqvxFrameTypes{ftTop});
             frame.SetStyle(fsAltDot);
             frame.Draw(&P, 0, int(4 * S), int(160 * S), int(40 * S), S, S);
         },
         QRectF(0, 0, 160, 8), 3.14159265 / 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        double shares[2] = {};
        int i = 0;
        for (const Extended scale : {1.0L, 6.25L}) {
            const QImage image = qvxtest::RenderCanvas(QSize(int(170 * scale), int(90 * scale)), [&](QPainter &p) { c.Draw(p, scale); });
            const QRectF m = c.Measured;
            // The measured area is in document units and has to be scaled along with the drawing:
            // 160 by 80 becomes 1000 by 500 pixels at 6.25.
            shares[i++] = share(image, QRectF(m.topLeft() * double(scale), m.size() * double(scale)).toAlignedRect());
        }
        // Without this, two empty pictures would have equal shares and pass.
        EXPECT_GT(shares[0], 0);
        // The allowance is a fifth of the screen's share, enough for dots and gaps that are
        // rounded to whole pixels.
        EXPECT_NEAR(shares[1], shares[0] * c.PaperShare, shares[0] * 0.2) << "screen " << shares[0] << " paper " << shares[1];
    }

    // A dash of 18 screen pixels is 112 or 113 at 600 dpi.
    TqvxFrame frame;
    frame.SetTyp(TqvxFrameTypes{ftTop});
    frame.SetStyle(fsDash);
    const QImage screen = qvxtest::RenderCanvas(QSize(200, 20), [&](QPainter &p) { frame.Draw(&p, 0, 4, 160, 18, 1, 1); });
    // The row is the line's own, y = 4, and the dash begins at the left edge, so the first run of
    // ink is one complete dash.
    EXPECT_EQ(firstRun(screen, 0, 4), 18);
    const QImage paper = qvxtest::RenderCanvas(QSize(1100, 60), [&](QPainter &p) { frame.Draw(&p, 0, 25, 1000, 50, 6.25L, 6.25L); });
    EXPECT_NEAR(firstRun(paper, 0, 25), 112.5, 1);
}

// Alternate dots are round once they are more than a device pixel wide, and a dot covers its
// whole cell: w pixels along the side and w across it, no row left out.
TEST(FramesDrawTest, AlternateDotsAreRoundWholeCells)
{
    // The rectangle stays the same for all cases; width and scale change just the size of the
    // dots.
    const auto dotAt = [](int Width, Extended Scale) {
        TqvxFrame frame;
        frame.SetTyp(TqvxFrameTypes{ftTop});
        frame.SetStyle(fsAltDot);
        frame.SetWidth(Width);
        return qvxtest::RenderCanvas(QSize(120, 60), [&](QPainter &p) { frame.Draw(&p, 20, 20, 100, 50, Scale, Scale); });
    };
    // The first dot's box: its ink from (20 - w div 2, 20 - w div 2), w x w; the next dot
    // begins 2w after it.
    const auto inkBox = [](const QImage &Image, int w) {
        // Starts as a null rectangle, and uniting that with the first inked pixel gives the pixel
        // itself, so the blank area around the dot does not enlarge the box.
        QRect box;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20 - w / 2 + 2 * w; ++x)
                if (framesPixel(Image, x, y) != framesWhite)
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    };
    struct Case
    {
        int Width;
        Extended Scale;
        int Device; // the line's width in device pixels
        bool BlankCorners;
    };
    // In the last case 6.25 pixels are cut to 6. At 2 pixels a dot still fills its corners, while
    // from 4 pixels on the round shape leaves them blank.
    for (const Case &c : {Case{2, 1, 2, false}, Case{1, 4, 4, true}, Case{6, 1, 6, true}, Case{1, 6.25L, 6, true}}) {
        SCOPED_TRACE(testing::Message() << "width " << c.Width << " scale " << double(c.Scale));
        const QImage image = dotAt(c.Width, c.Scale);
        const int w = c.Device;
        // For 6 pixels the box runs from 20 - 3 = 17 to 22, in both directions.
        EXPECT_EQ(inkBox(image, w), QRect(20 - w / 2, 20 - w / 2, w, w));
        // A round dot leaves its box's corners blank.
        EXPECT_EQ(framesPixel(image, 20 - w / 2, 20 - w / 2) == framesWhite, c.BlankCorners);
        // The next dot 2w further on.
        EXPECT_NE(framesPixel(image, 20 - w / 2 + 2 * w + w / 2, 20), framesWhite);
        // The middle of the gap: for 6 pixels that is column 17 + 6 + 3 = 26, between the first
        // dot, ending at 22, and the next, starting at 29.
        EXPECT_EQ(framesPixel(image, 20 - w / 2 + w + w / 2, 20), framesWhite);
    }
}

// A shape's dashed or dotted frame is a pattern on paper too: drawn at a printer's scale, where
// the frame's one unit is several device pixels, it keeps its gaps, as long as on the screen.
TEST(FramesDrawTest, AShapesPatternedFrameKeepsItsPatternAtAPrintersScale)
{
    qvxTestRegisterClasses();
    TqvxReport report(nullptr);
    report.AfterConstruction();
    auto *shape = NewComponent<TqvxShapeView>(&report);
    shape->SetBounds(10, 10, 100, 60);
    // Sets the style on the one shared shape and leaves it there, so each picture has to name its
    // style again. Unlike a frame, the shape gets its bounds in document units and scales them
    // itself.
    const auto draw = [&](TqvxFrameStyle Style, Extended Scale) {
        shape->Frame()->SetStyle(Style);
        return qvxtest::RenderCanvas(QSize(int(130 * Scale), int(90 * Scale)), [&](QPainter &p) { shape->Draw(&p, Scale, Scale, 0, 0); });
    };
    // The ink of the shape's outline in a style, against the same outline solid.
    const auto inkShare = [&](TqvxShapeKind Kind, TqvxFrameStyle Style, Extended Scale) {
        shape->SetShape(Kind);
        const double solid = qvxtest::CountPixelsNot(draw(fsSolid, Scale), framesWhite);
        // With no ink in the solid outline the share is 0, so the comparison fails instead of
        // dividing by zero.
        return solid > 0 ? qvxtest::CountPixelsNot(draw(Style, Scale), framesWhite) / solid : 0.0;
    };
    struct Case
    {
        TqvxShapeKind Kind;
        TqvxFrameStyle Style;
        double Share; // of the solid frame's ink: 18 of 24 for dashes, half for dots
    };
    for (const Case &c : {Case{skRectangle, fsDash, 0.75}, Case{skDiamond, fsDot, 0.5}, Case{skEllipse, fsDot, 0.5}})
        for (const Extended scale : {1.0L, 2.0L, 6.25L}) {
            SCOPED_TRACE(testing::Message() << "shape " << int(c.Kind) << " style " << int(c.Style) << " scale " << double(scale));
            EXPECT_NEAR(inkShare(c.Kind, c.Style, scale), c.Share, 0.1);
        }

    // The dashes of a rectangle's top side at 600 dpi: 112.5 pixels on, 37.5 off (the first
    // dash also holds the left side's width).
    shape->SetShape(skRectangle);
    const QImage paper = draw(fsDash, 6.25L);
    // The top side lies at 10 * 6.25 = 62.5 pixels. The line is about six pixels thick, so the
    // rounded row falls on it either way.
    const int row = int(Round(10 * 6.25L));
    std::vector<int> runs; // lengths of ink and gap one after the other, from the first ink
    bool ink = false;
    for (int x = 0; x < paper.width(); ++x) {
        const bool here = framesPixel(paper, x, row) != framesWhite;
        // A change between ink and blank opens a new run. The blank start of the row is skipped,
        // so even entries are dashes and odd ones gaps.
        if (here != ink || runs.empty()) {
            if (!here && runs.empty())
                continue;
            runs.push_back(0);
            ink = here;
        }
        ++runs.back();
    }
    // Guards the fixed indexes below; a solid line, for instance, would give far fewer runs.
    ASSERT_GE(runs.size(), 4u);
    // The screen's gap of 6 and dash of 18 at 6.25 times their size. The check begins at the first
    // gap because the first dash is longer than the others.
    EXPECT_NEAR(runs[1], 37.5, 2);
    EXPECT_NEAR(runs[2], 112.5, 2);
    EXPECT_NEAR(runs[3], 37.5, 2);
}
