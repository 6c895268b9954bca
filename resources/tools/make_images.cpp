// Paints the toolkit's button, object, preview and wizard images and packs each strip the way the
// program expects it: a 24-bit bitmap inside a gzip member whose modification-time field holds
// the Adler-32 of the bitmap (most significant byte first) and whose stored file name is "1".
//
// Build and run from the repository root (the output under resources/images/ is committed):
//   g++ -std=c++20 -fPIC resources/tools/make_images.cpp -o /tmp/make_images $(pkg-config --cflags --libs Qt6Gui) -lz
//   QT_QPA_PLATFORM=offscreen /tmp/make_images resources/images
// (with the system's own fonts, not the tests' font configuration, so that the letters stay as
// they are).
//
// The index tables below say what each tile shows; code that uses an image by index relies on them.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include <zlib.h>

namespace {

// Transparent colour of every tile: the bottom-left pixel is always left in it.
const QColor Ground(255, 0, 255);
// The palette shared by the painters: changing a colour here changes the tiles that use it across
// the strips. A visible part must not have the exact value of Ground, because pixels of that
// colour are the transparent ones.
const QColor Ink(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Blue(30, 90, 200);
const QColor Green(30, 150, 60);
const QColor Red(210, 40, 40);
const QColor Yellow(240, 200, 40);
const QColor Grey(150, 150, 150);
const QColor Band(250, 225, 150);

using Painter = std::function<void(QPainter &)>;

// The outline runs from (3, 1) to (13, 14) with the upper right corner cut between (10, 1) and
// (13, 4); the two lines afterwards draw the fold. Its fill covers what is below, so a painter
// calls page first and puts text lines or a badge on top. The pen is left on Ink.
void page(QPainter &p, QColor fill = Paper)
{
    p.setPen(Ink);
    p.setBrush(fill);
    QPolygon poly;
    poly << QPoint(3, 1) << QPoint(10, 1) << QPoint(13, 4) << QPoint(13, 14) << QPoint(3, 14);
    p.drawPolygon(poly);
    p.drawLine(10, 1, 10, 4);
    p.drawLine(10, 4, 13, 4);
}
// Draws n horizontal lines, step pixels apart: the report page picture passes y0 5, n 4 and step 2
// and gets lines at y 5, 7, 9 and 11. The pen is left in colour c, so a painter that goes on with
// outlines has to set its own.
void lines(QPainter &p, int x0, int x1, int y0, int n, int step = 2, QColor c = Grey)
{
    p.setPen(c);
    for (int i = 0; i < n; ++i)
        p.drawLine(x0, y0 + i * step, x1, y0 + i * step);
}
// The point (x, y) is the tip; the base lies five pixels to the right and is ten high. The painter
// is left without a pen, so lines drawn afterwards need a new setPen, as in the run and step
// pictures.
void arrowLeft(QPainter &p, int x, int y, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygon t;
    t << QPoint(x, y) << QPoint(x + 5, y - 5) << QPoint(x + 5, y + 5);
    p.drawPolygon(t);
}
// Mirror of arrowLeft: (x, y) is again the tip, and the base is at x - 5. The pen is switched off
// here too.
void arrowRight(QPainter &p, int x, int y, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPolygon t;
    t << QPoint(x, y) << QPoint(x - 5, y - 5) << QPoint(x - 5, y + 5);
    p.drawPolygon(t);
}
// Centres s in r, by default the whole small tile; a smaller r keeps the letter clear of a bar or
// a badge. The size is in pixels, so it does not depend on the resolution of the paint device.
// Font and pen stay changed and the brush is not touched: the underline picture draws its line
// with the pen left here.
void letter(QPainter &p, const QString &s, QColor c, int px = 11, bool bold = true, bool italic = false,
            QRect r = QRect(0, 0, 16, 16))
{
    // The look of the letters depends on this family being installed; otherwise Qt picks a
    // substitute and the tiles come out different.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, s);
}
// The strokes join the corners of the square from (a, a) to (b, b). The page deletion picture
// passes 6 and 13 to move the mark towards the lower right.
void cross(QPainter &p, QColor c, int a = 4, int b = 12)
{
    p.setPen(QPen(c, 2));
    p.drawLine(a, a, b, b);
    p.drawLine(b, a, a, b);
}
void check(QPainter &p, QColor c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(3, 8, 6, 12);
    p.drawLine(6, 12, 13, 4);
}
// With a one-pixel pen drawRect covers one pixel more than the given width and height: the body of
// 13 by 8 at (1, 5) reaches x 14 and y 13. The same holds for the outlined boxes of the other
// painters, so a box that starts at 1 may be at most 14 wide to stay inside a 16-pixel tile.
void folder(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Yellow);
    p.drawRect(1, 5, 13, 8);
    p.drawRect(1, 3, 5, 2);
}
void disk(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Blue);
    p.drawRect(2, 2, 12, 12);
    p.setBrush(Paper);
    p.drawRect(4, 2, 8, 5);
    p.setBrush(Grey);
    p.drawRect(5, 10, 6, 4);
}
// The order matters: the body goes over the lower edge of the upper sheet and the lower sheet over
// the body, which makes the paper seem to pass through.
void printer(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(Grey);
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Paper);
    p.drawRect(4, 10, 8, 4);
}
// The handle runs from the centre plus 3 to the centre plus 7 whatever r is. With the defaults the
// glass spans 2 to 10 and the handle ends at (13, 13). With the centre (9, 8) it runs to x 16, and
// what lies past column 15 is cut off.
void magnifier(QPainter &p, int cx = 6, int cy = 6, int r = 4)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPoint(cx, cy), r, r);
    p.setPen(QPen(Ink, 2));
    p.drawLine(cx + 3, cy + 3, cx + 7, cy + 7);
}
// The right form is the left one with x replaced by 16 - x: the start 12 becomes 4, the end 4
// becomes 12 and the tip 2 becomes 14. The head comes last because it changes pen and brush.
void curvedArrow(QPainter &p, bool left)
{
    p.setPen(QPen(Blue, 2));
    // An open path is still filled when a brush is set, so the brush is taken away before the
    // curve is drawn.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(left ? 12 : 4, 12);
    path.cubicTo(left ? 14 : 2, 4, left ? 6 : 10, 3, left ? 4 : 12, 6);
    p.drawPath(path);
    if (left)
        arrowLeft(p, 2, 6, Blue);
    else
        arrowRight(p, 14, 6, Blue);
}
// Draws a guide line and two bars of different length that touch it or are centred on it. Modes
// below 3 use a vertical guide, the others swap the axes with nearly the same numbers. For mode 2
// the guide is at x 13 and the bars start at 13 - 9 = 4 and 13 - 6 = 7, so both right edges fall
// on it; for mode 1 they start at 8 - 4 = 4 and 8 - 3 = 5.
void alignBars(QPainter &p, int mode)
{
    // 0 left, 1 h-centre, 2 right, 3 top, 4 v-centre, 5 bottom
    p.setPen(Red);
    p.setBrush(Blue);
    if (mode < 3) {
        const int x = mode == 0 ? 2 : mode == 1 ? 8 : 13;
        p.drawLine(x, 1, x, 14);
        // The guide has used the red pen; the bars get an Ink outline and come later, so in the
        // centred mode they cover parts of the guide.
        p.setPen(Ink);
        const int w1 = 9, w2 = 6;
        const int a = mode == 0 ? 3 : mode == 1 ? 8 - w1 / 2 : 13 - w1;
        const int b = mode == 0 ? 3 : mode == 1 ? 8 - w2 / 2 : 13 - w2;
        p.drawRect(a, 3, w1, 3);
        p.drawRect(b, 9, w2, 3);
    } else {
        const int y = mode == 3 ? 2 : mode == 4 ? 8 : 13;
        p.drawLine(1, y, 14, y);
        p.setPen(Ink);
        const int h1 = 9, h2 = 6;
        const int a = mode == 3 ? 3 : mode == 4 ? 8 - h1 / 2 : 13 - h1;
        const int b = mode == 3 ? 3 : mode == 4 ? 8 - h2 / 2 : 13 - h2;
        p.drawRect(3, a, 3, h1);
        p.drawRect(9, b, 3, h2);
    }
}
// Modes 0 to 3 draw four lines three pixels apart with the lengths in w, except that mode 3 makes
// them 12 long throughout. Mode 1 starts them at x 2, 4, 2 and 5, mode 2 at 2, 6, 2 and 8. Modes 4
// to 6 draw equal lines two pixels apart and shift the block down, starting at y 2, 5 or 8.
void textAlign(QPainter &p, int mode)
{
    // 0 left, 1 centre, 2 right, 3 block, 4 top, 5 middle, 6 bottom
    p.setPen(Ink);
    const int w[4] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int len = mode == 3 ? 12 : w[i];
        int x = 2;
        if (mode == 1)
            x = 8 - len / 2;
        else if (mode == 2)
            x = 14 - len;
        if (mode >= 4) {
            const int y = (mode == 4 ? 2 : mode == 5 ? 5 : 8) + i * 2;
            p.drawLine(2, y, 13, y);
        } else {
            p.drawLine(x, 3 + i * 3, x + len, 3 + i * 3);
        }
    }
    // The frame comes after the lines and must not hide them: it relies on the painter still
    // having no brush, as at the start of a tile.
    if (mode >= 4) {
        p.setPen(Grey);
        p.drawRect(1, 1, 13, 13);
    }
}
// The bits add up, so 15 shows the four sides and 0 leaves just the dotted square. That square is
// drawn first and the two-pixel sides go over it.
void frameLines(QPainter &p, int which)
{
    // bit 1 top, 2 bottom, 4 left, 8 right
    p.setPen(QPen(Grey, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(2, 2, 11, 11);
    p.setPen(QPen(Ink, 2));
    if (which & 1) p.drawLine(2, 2, 13, 2);
    if (which & 2) p.drawLine(2, 13, 13, 13);
    if (which & 4) p.drawLine(2, 2, 2, 13);
    if (which & 8) p.drawLine(13, 2, 13, 13);
}
// Without a pen the rectangle covers exactly 14 by 3 pixels, x 1 to 14 and y 12 to 14. What is
// drawn above it has to end at y 11; the font colour picture gives its letter a box of 12 rows for
// that.
void colourBar(QPainter &p, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(1, 12, 14, 3);
}
// Body and ellipses are first drawn with full outlines. The rectangle without a pen then wipes the
// inner parts of those outlines with the fill colour, and the arc puts back the front rim of the
// lid. The brush is left off.
void dbCylinder(QPainter &p, QColor c = QColor(120, 170, 230))
{
    p.setPen(Ink);
    p.setBrush(c);
    p.drawRect(3, 4, 10, 9);
    p.drawEllipse(3, 1, 10, 5);
    p.drawEllipse(3, 10, 10, 5);
    p.setPen(Qt::NoPen);
    p.drawRect(4, 5, 9, 7);
    p.setPen(Ink);
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock: a start of 180
    // degrees and a sweep of 180 give the lower half of the ellipse.
    p.drawArc(3, 1, 10, 5, 180 * 16, 180 * 16);
}
// Fills y 4 to 11 and leaves the rows above and below free, which the vertical band picture uses
// for its longer side lines. The pen ends up grey.
void bandStrip(QPainter &p, QColor c = Band)
{
    p.setPen(Ink);
    p.setBrush(c);
    p.drawRect(1, 4, 14, 7);
    p.setPen(Grey);
    p.drawLine(3, 7, 12, 7);
}
// Its signature fits Painter, so the object strip stores this function by name, while the new
// dialog picture calls it and puts a badge on top.
void dialogForm(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(1, 2, 14, 12);
    p.setBrush(Blue);
    p.drawRect(1, 2, 14, 3);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(9, 10, 4, 2);
}
// A plus centred on (12, 11), in the lower right of a small tile. It goes on last, over a finished
// base picture, and sets its own pen, so it does not depend on the state that picture leaves.
void plusBadge(QPainter &p, QColor c = Green)
{
    p.setPen(QPen(c, 2));
    p.drawLine(12, 8, 12, 14);
    p.drawLine(9, 11, 15, 11);
}
void minusBadge(QPainter &p)
{
    p.setPen(QPen(Red, 2));
    p.drawLine(9, 12, 15, 12);
}
// The point is at the lower left. The shape is filled and hides what is below it, so pictures that
// combine it with other content draw it last.
void pencil(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Yellow);
    QPolygon t;
    t << QPoint(3, 13) << QPoint(4, 10) << QPoint(12, 2) << QPoint(14, 4) << QPoint(6, 12);
    p.drawPolygon(t);
}
// A kind without a case draws nothing, and paintStrip does not notice it, since it checks just
// that a painter exists for the index. A new kind therefore needs its case here before a strip
// refers to it.
void control(QPainter &p, int kind)
{
    // dialog controls: 0 label 1 edit 2 memo 3 button 4 check 5 radio 6 list 7 combo 8 date 9 panel
    // 10 group box 11 bitbtn 12 speedbutton 13 mask edit 14 check list 15 bevel 16 image 17 lookup
    p.setPen(Ink);
    p.setBrush(Paper);
    // The cases start with an Ink pen and a Paper brush and set whatever else they need. Nothing
    // is restored afterwards, because the QPainter ends with the tile.
    switch (kind) {
    case 0: letter(p, QStringLiteral("Ab"), Ink, 10); break;
    case 1: p.drawRect(1, 4, 14, 8); p.drawLine(4, 6, 4, 10); break;
    case 2: p.drawRect(1, 1, 14, 14); lines(p, 3, 12, 4, 4, 3, Ink); break;
    case 3: p.setBrush(QColor(220, 220, 220)); p.drawRoundedRect(1, 4, 14, 8, 2, 2); lines(p, 5, 10, 8, 1); break;
    case 4: p.drawRect(3, 3, 10, 10); check(p, Green); break;
    case 5: p.drawEllipse(3, 3, 10, 10); p.setBrush(Ink); p.drawEllipse(6, 6, 4, 4); break;
    case 6: p.drawRect(1, 1, 14, 14); p.fillRect(2, 5, 13, 3, Blue); lines(p, 3, 12, 10, 2, 3, Ink); break;
    case 7: p.drawRect(1, 4, 14, 8); p.setBrush(QColor(220, 220, 220)); p.drawRect(10, 4, 5, 8); arrowRight(p, 12, 8, Ink); break;
    case 8: p.drawRect(2, 3, 12, 11); p.fillRect(3, 4, 11, 3, Red); lines(p, 4, 12, 9, 2, 3, Ink); break;
    case 9: p.setBrush(QColor(210, 210, 210)); p.drawRect(1, 2, 14, 12); break;
    // Filling with Ground cuts a transparent gap into the upper edge of the frame, and the caption
    // letter is then set into that gap.
    case 10: p.setBrush(Qt::NoBrush); p.drawRect(1, 4, 14, 10); p.fillRect(3, 2, 7, 4, Ground); letter(p, QStringLiteral("g"), Ink, 7, false, false, QRect(3, 0, 7, 7)); break;
    case 11: p.setBrush(QColor(220, 220, 220)); p.drawRoundedRect(1, 3, 14, 10, 2, 2); check(p, Green); break;
    case 12: p.setBrush(QColor(220, 220, 220)); p.drawRect(2, 2, 12, 12); letter(p, QStringLiteral("S"), Blue, 9); break;
    case 13: p.drawRect(1, 4, 14, 8); letter(p, QStringLiteral("##"), Ink, 7); break;
    // The text lines at y 4 and 10 stand beside the two boxes, whose outlines span y 3 to 6 and 9
    // to 12.
    case 14: p.drawRect(1, 1, 14, 14); p.drawRect(3, 3, 3, 3); p.drawRect(3, 9, 3, 3); lines(p, 8, 13, 4, 2, 6, Ink); break;
    // Two outlines shifted by one pixel, a light one and a grey one over it, give the edge its
    // depth.
    case 15: p.setPen(Paper); p.drawRect(2, 2, 11, 11); p.setPen(Grey); p.drawRect(3, 3, 11, 11); break;
    case 16: p.drawRect(1, 2, 14, 12); p.setBrush(Green); p.setPen(Qt::NoPen); p.drawPolygon(QPolygon({QPoint(2, 13), QPoint(7, 6), QPoint(12, 13)})); p.setBrush(Yellow); p.drawEllipse(10, 4, 3, 3); break;
    // The combo box comes from the same function with the cylinder laid over it, so a change to
    // kind 7 shows here too.
    case 17: control(p, 7); dbCylinder(p); break;
    }
}
// Unlike bandStrip it carries a mark, at 7 pixels so that pairs such as PH find room. The box uses
// column 0 but ends at y 12, clear of the bottom-left pixel that paintStrip overwrites.
void bandKind(QPainter &p, QColor c, const QString &mark)
{
    p.setPen(Ink);
    p.setBrush(c);
    p.drawRect(0, 3, 15, 9);
    letter(p, mark, Ink, 7, true, false, QRect(1, 4, 14, 8));
}
// Used at its own size in the designer and object strips and at double size in the wizard strip,
// so an edit has to look right at both sizes.
void dataTable(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(1, 2, 14, 12);
    p.drawLine(1, 6, 15, 6);
    p.drawLine(6, 2, 6, 14);
    p.drawLine(1, 10, 15, 10);
}
// The frame comes after the letters, so the brush is cleared first; a filled box would paint over
// them.
void sqlQuery(QPainter &p)
{
    letter(p, QStringLiteral("SQL"), Blue, 7);
    p.setPen(Ink);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 3, 15, 10);
}

// --- designer buttons (110) --------------------------------------------------------------------
// The pictures the report tree, the palette's tools and the main button images share.
void reportPicture(QPainter &p) { page(p, QColor(255, 250, 220)); letter(p, QStringLiteral("R"), Blue, 8); }
void reportPagePicture(QPainter &p) { page(p); lines(p, 5, 11, 5, 4, 2, Blue); }
void dataPagePicture(QPainter &p) { dbCylinder(p); }
void selectTool(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(3, 13), QPoint(6, 10), QPoint(9, 15), QPoint(11, 14), QPoint(8, 9), QPoint(12, 9)}));
}
void handTool(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(QColor(250, 220, 180));
    p.drawRoundedRect(3, 6, 10, 8, 3, 3);
    // Fingers at x 4, 6, 8 and 10, each two wide, so that neighbours share an outline. They come
    // after the palm and cover part of its top edge.
    for (int x = 4; x <= 10; x += 2)
        p.drawRect(x, 1, 2, 6);
    p.drawRect(1, 7, 2, 4);
}
// The brush is not set here and letter leaves it alone, so on a fresh painter the blue box is a
// mere outline and does not cover the letter.
void textTool(QPainter &p) { letter(p, QStringLiteral("T"), Ink, 10); p.setPen(Blue); p.drawRect(1, 1, 13, 13); }
void formatPainter(QPainter &p)
{
    p.setPen(Ink);
    p.setBrush(Yellow);
    p.drawRect(2, 2, 11, 5);
    p.setBrush(Grey);
    p.drawRect(7, 7, 2, 3);
    p.setBrush(QColor(170, 120, 60));
    p.drawRect(6, 10, 4, 5);
}
// Box and mark use the same rectangle, written twice; both have to change together to keep the
// mark centred.
void fieldBox(QPainter &p, const QString &mark, QColor c)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(1, 3, 14, 10);
    letter(p, mark, c, 7, true, false, QRect(1, 3, 14, 10));
}
// Points at 2, 6, 10 and 14 in both directions, 16 in total. This is a backdrop: the callers set a
// new pen for what they draw over it.
void gridDots(QPainter &p)
{
    p.setPen(Grey);
    for (int x = 2; x < 16; x += 4)
        for (int y = 2; y < 16; y += 4)
            p.drawPoint(x, y);
}

// Indices follow the designer's own numbering: the commands, the toolbars, the trees, the status
// bar, the editors and the debugger each use them by number, so an index never changes meaning.
std::map<int, Painter> designerImages()
{
    // The painters are stored here and run later by paintStrip, each with a fresh QPainter that
    // has a black one-pixel pen, no brush and no scaling. A painter that does not set a brush
    // therefore draws hollow boxes. A second assignment to an index silently replaces the first.
    std::map<int, Painter> m;
    m[0] = [](QPainter &p) { page(p); plusBadge(p); };                 // new report
    m[1] = [](QPainter &p) { folder(p); };                             // open
    m[2] = [](QPainter &p) { disk(p); };                               // save
    m[3] = [](QPainter &p) { page(p); magnifier(p, 9, 8, 3); };        // preview
    m[4] = [](QPainter &p) { printer(p); };                            // print
    m[5] = [](QPainter &p) { p.setPen(Ink); p.drawLine(4, 1, 10, 10); p.drawLine(12, 1, 6, 10); p.setBrush(Red); p.drawEllipse(2, 10, 4, 4); p.drawEllipse(10, 10, 4, 4); }; // cut
    m[6] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(2, 1, 8, 10); p.drawRect(6, 5, 8, 10); lines(p, 8, 12, 8, 3); }; // copy
    m[7] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(170, 120, 60)); p.drawRect(2, 2, 10, 12); p.setBrush(Paper); p.drawRect(7, 6, 8, 9); lines(p, 9, 13, 9, 3); }; // paste
    m[8] = [](QPainter &p) { curvedArrow(p, true); };                  // undo
    m[9] = [](QPainter &p) { curvedArrow(p, false); };                 // redo
    m[10] = [](QPainter &p) { page(p); lines(p, 5, 11, 6, 4); plusBadge(p); }; // new page
    m[11] = [](QPainter &p) { dialogForm(p); plusBadge(p); };          // new dialog
    m[12] = [](QPainter &p) { page(p); cross(p, Red, 6, 13); };        // delete page
    m[13] = [](QPainter &p) { page(p); p.setPen(QPen(Blue, 1, Qt::DotLine)); p.drawRect(5, 4, 6, 8); }; // page settings
    // The same two squares in the same places as in the next entry; the drawing order alone
    // decides which is in front, here the blue one.
    m[14] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Grey); p.drawRect(1, 1, 9, 9); p.setBrush(Blue); p.drawRect(5, 5, 9, 9); }; // bring to front
    m[15] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Blue); p.drawRect(5, 5, 9, 9); p.setBrush(Grey); p.drawRect(1, 1, 9, 9); }; // send to back
    m[16] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 1, 6, 6); p.drawRect(9, 9, 6, 6); }; // ungroup
    // The variable i is captured by value because the painters run after the loop has ended. Modes
    // 0 to 2 of alignBars go to these indexes; modes 3 to 5 follow at 41 to 43.
    for (int i = 0; i < 3; ++i)
        m[17 + i] = [i](QPainter &p) { alignBars(p, i); };           // 17..19 align lefts, horizontal centres, rights
    m[20] = [](QPainter &p) { letter(p, QStringLiteral("B"), Ink, 12); };                     // bold
    m[21] = [](QPainter &p) { letter(p, QStringLiteral("I"), Ink, 12, true, true); };          // italic
    // The box of 13 rows lifts the letter off the line at y 14, which is drawn with the pen that
    // letter has left.
    m[22] = [](QPainter &p) { letter(p, QStringLiteral("U"), Ink, 11, true, false, QRect(0, 0, 16, 13)); p.drawLine(4, 14, 12, 14); }; // underline
    m[23] = [](QPainter &p) { letter(p, QStringLiteral("A"), Ink, 11, true, false, QRect(0, 0, 16, 12)); colourBar(p, Red); }; // font colour
    // The yellow field has to come first, as it would cover the letter.
    m[24] = [](QPainter &p) { p.fillRect(1, 2, 14, 11, Yellow); letter(p, QStringLiteral("A"), Red, 11, true, false, QRect(0, 1, 16, 12)); }; // highlight
    for (int i = 0; i < 7; ++i)
        m[25 + i] = [i](QPainter &p) { textAlign(p, i); };           // 25..31 text left, centre, right, block, top, middle, bottom
    // The first four entries pass a single bit, 1 << i, which gives 1, 2, 4 and 8; the fifth
    // passes 15, the sum of the bits, and the last passes 0.
    for (int i = 0; i < 6; ++i)                                      // 32..37 frame top, bottom, left, right, all, none
        m[32 + i] = [i](QPainter &p) { frameLines(p, i < 4 ? (1 << i) : i == 4 ? 15 : 0); };
    m[38] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Grey); p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(8, 1), QPoint(13, 6), QPoint(8, 11)})); colourBar(p, Yellow); }; // fill colour
    m[39] = [](QPainter &p) { p.setPen(QPen(Ink, 1)); p.setBrush(Qt::NoBrush); p.drawRect(2, 1, 11, 9); colourBar(p, Blue); }; // frame colour
    m[40] = [](QPainter &p) { p.setPen(QPen(Ink, 1, Qt::DashLine)); p.drawLine(1, 4, 15, 4); p.setPen(QPen(Ink, 1, Qt::DotLine)); p.drawLine(1, 8, 15, 8); p.setPen(QPen(Ink, 1)); p.drawLine(1, 12, 15, 12); }; // frame style
    for (int i = 0; i < 3; ++i)
        m[41 + i] = [i](QPainter &p) { alignBars(p, 3 + i); };       // 41..43 align tops, vertical centres, bottoms
    m[44] = [](QPainter &p) { p.setPen(Ink); p.drawRect(1, 5, 4, 6); p.drawRect(11, 5, 4, 6); p.setPen(Red); p.drawLine(6, 8, 10, 8); }; // space horizontally
    m[45] = [](QPainter &p) { p.setPen(Ink); p.drawRect(5, 1, 6, 4); p.drawRect(5, 11, 6, 4); p.setPen(Red); p.drawLine(8, 6, 8, 10); }; // space vertically
    m[46] = [](QPainter &p) { p.setPen(Grey); p.drawRect(1, 1, 14, 14); p.setPen(Ink); p.drawRect(5, 6, 6, 4); p.setPen(Red); p.drawLine(8, 1, 8, 14); }; // centre horizontally in window
    m[47] = [](QPainter &p) { p.setPen(Grey); p.drawRect(1, 1, 14, 14); p.setPen(Ink); p.drawRect(6, 5, 4, 6); p.setPen(Red); p.drawLine(1, 8, 14, 8); }; // centre vertically in window
    // This tile and the next are single characters, so they depend on the font having these
    // arrows.
    m[48] = [](QPainter &p) { letter(p, QStringLiteral("\u2194"), Ink, 12); };                     // same width
    m[49] = [](QPainter &p) { letter(p, QStringLiteral("\u2195"), Ink, 12); };                     // same height
    m[50] = [](QPainter &p) { gridDots(p); p.setPen(QPen(Grey, 1)); p.drawRect(1, 1, 13, 13); };  // show grid
    m[51] = [](QPainter &p) { cross(p, Red, 3, 13); };                                            // delete
    m[52] = [](QPainter &p) { letter(p, QStringLiteral("x="), Green, 9); };                        // variables, functions
    m[53] = [](QPainter &p) { dbCylinder(p); };                                                   // data, data band
    m[54] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(2, 4, 12, 8); p.fillRect(3, 5, 5, 7, QColor(150, 200, 255)); }; // field
    m[55] = [](QPainter &p) { cross(p, Red); };                                                   // cancel
    m[56] = [](QPainter &p) { check(p, Green); };                                                 // OK
    m[57] = [](QPainter &p) { gridDots(p); p.setPen(Blue); p.drawRect(2, 2, 8, 8); };              // fit to grid
    m[58] = [](QPainter &p) { gridDots(p); p.setPen(QPen(Red, 2)); p.drawLine(6, 6, 6, 12); p.drawLine(6, 6, 12, 6); }; // align to grid
    m[59] = [](QPainter &p) { letter(p, QStringLiteral("Aa"), Ink, 9); };                          // font
    m[60] = [](QPainter &p) { frameLines(p, 15); pencil(p); };                                     // frame editor
    m[61] = [](QPainter &p) { bandStrip(p, QColor(180, 220, 180)); letter(p, QStringLiteral("G"), Ink, 7, true, false, QRect(2, 4, 8, 8)); }; // group header
    m[62] = [](QPainter &p) { p.setPen(Blue); p.drawLine(8, 1, 8, 15); p.drawLine(1, 8, 15, 8); p.setPen(Red); p.drawRect(6, 6, 4, 4); }; // coordinates
    m[63] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Qt::NoBrush); p.drawRect(2, 2, 11, 11); p.setPen(Red); p.drawLine(4, 11, 11, 4); }; // size
    // The arc starts at three o'clock and turns 120 degrees counter-clockwise round the letter.
    m[64] = [](QPainter &p) { letter(p, QStringLiteral("A"), Ink, 10); p.setPen(Blue); p.drawArc(2, 2, 12, 12, 0, 120 * 16); }; // rotation
    m[65] = [](QPainter &p) { folder(p); plusBadge(p); };                                          // new category
    m[66] = [](QPainter &p) { folder(p); lines(p, 4, 11, 8, 2, 3, Ink); };                         // category
    m[67] = [](QPainter &p) { letter(p, QStringLiteral("x"), Green, 10, true, false, QRect(0, 0, 12, 14)); plusBadge(p); }; // new variable
    m[68] = [](QPainter &p) { pencil(p); };                                                        // edit
    m[69] = [](QPainter &p) { lines(p, 2, 9, 3, 5, 2, Ink); pencil(p); };                          // edit list
    m[70] = [](QPainter &p) { letter(p, QStringLiteral("fx"), Blue, 10, true, true); };            // expression
    // Tick marks at the odd x from 1 to 15: those with remainder 1 when divided by 4, at 1, 5, 9
    // and 13, end at y 9, the others at y 6.
    m[71] = [](QPainter &p) { p.setPen(Ink); p.drawLine(1, 4, 15, 4); for (int x = 1; x < 16; x += 2) p.drawLine(x, 4, x, x % 4 == 1 ? 9 : 6); }; // rulers
    m[72] = [](QPainter &p) { dataTable(p); };                                                     // data set
    m[73] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(120, 170, 230)); p.drawRect(2, 4, 5, 5); lines(p, 9, 14, 5, 2, 3, Ink); }; // property
    m[74] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(190, 120, 220)); p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 8), QPoint(8, 14), QPoint(2, 8)})); }; // method
    m[75] = [](QPainter &p) { p.setPen(Ink); p.drawLine(3, 2, 3, 13); p.drawLine(3, 5, 7, 5); p.drawLine(3, 10, 7, 10); p.setBrush(Blue); p.drawRect(8, 3, 5, 4); p.drawRect(8, 8, 5, 4); }; // tree
    m[76] = [](QPainter &p) { letter(p, QStringLiteral("?"), Blue, 13); };                         // help
    m[77] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Qt::NoBrush); p.drawRect(1, 3, 14, 10); p.drawRect(6, 7, 4, 2); }; // tab order
    m[78] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(250, 235, 170)); p.drawRect(2, 1, 12, 14); p.drawLine(2, 5, 14, 5); p.drawLine(2, 10, 14, 10); }; // class
    m[79] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Yellow); p.drawPolygon(QPolygon({QPoint(9, 1), QPoint(3, 9), QPoint(7, 9), QPoint(5, 15), QPoint(13, 6), QPoint(9, 6)})); }; // event
    m[80] = [](QPainter &p) { letter(p, QStringLiteral("x"), Green, 12, true, true); };             // variable
    m[81] = [](QPainter &p) { cross(p, Red, 3, 13); };                                              // delete (list)
    m[82] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(250, 150, 160)); p.drawPolygon(QPolygon({QPoint(2, 10), QPoint(8, 4), QPoint(13, 9), QPoint(8, 14)})); }; // clear
    m[83] = [](QPainter &p) { p.setPen(Red); p.setBrush(Red); p.drawEllipse(4, 4, 8, 8); };        // breakpoint
    // arrowRight takes the pen away, so the shaft sets a new one after it.
    m[84] = [](QPainter &p) { arrowRight(p, 13, 8, Green); p.setPen(QPen(Green, 2)); p.drawLine(3, 8, 9, 8); }; // run
    m[85] = [](QPainter &p) { letter(p, QStringLiteral("\u03A3"), Blue, 13); };                    // aggregate
    m[86] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Red); p.drawRect(4, 4, 8, 8); };           // stop
    m[87] = [](QPainter &p) { letter(p, QStringLiteral("A"), Blue, 10, true, false, QRect(0, 0, 9, 12)); letter(p, QStringLiteral("a"), Red, 9, false, true, QRect(6, 4, 10, 12)); }; // styles
    m[88] = [](QPainter &p) { letter(p, QStringLiteral("A"), Blue, 10, true, false, QRect(0, 0, 9, 12)); minusBadge(p); }; // delete style
    m[89] = [](QPainter &p) { letter(p, QStringLiteral("A"), Blue, 10, true, false, QRect(0, 0, 9, 12)); plusBadge(p); }; // add style
    m[90] = [](QPainter &p) { letter(p, QStringLiteral("{}"), Ink, 10); };                          // script
    m[91] = [](QPainter &p) { arrowRight(p, 12, 8, Blue); p.setPen(Ink); p.drawLine(13, 3, 13, 13); }; // step / trace into
    m[92] = [](QPainter &p) { letter(p, QStringLiteral("="), Blue, 13); };                          // evaluate
    m[93] = [](QPainter &p) { p.setPen(Ink); p.drawLine(2, 8, 13, 8); arrowRight(p, 15, 8, Ink); p.drawLine(7, 2, 7, 14); }; // run to cursor
    m[94] = [](QPainter &p) { p.setPen(QPen(Blue, 1, Qt::DotLine)); p.setBrush(Qt::NoBrush); p.drawRect(0, 0, 15, 14); p.setPen(Ink); p.setBrush(Paper); p.drawRect(2, 2, 5, 5); p.drawRect(8, 7, 5, 5); }; // group
    m[95] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(2, 2, 12, 12); p.fillRect(3, 3, 11, 3, Blue); lines(p, 4, 12, 8, 3, 2, Ink); }; // new item
    m[96] = [](QPainter &p) { letter(p, QStringLiteral("\u2605"), Yellow.darker(130), 13); };       // wizard
    m[97] = [](QPainter &p) { letter(p, QStringLiteral("w"), Blue, 9, true, false, QRect(0, 0, 12, 14)); plusBadge(p); }; // add watch
    m[98] = [](QPainter &p) { letter(p, QStringLiteral("w"), Blue, 9, true, false, QRect(0, 0, 12, 14)); minusBadge(p); }; // delete watch
    // The arc is the upper half of an ellipse from y 2 to 12, so its ends meet the top of the body
    // at y 7.
    m[99] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Yellow); p.drawRect(4, 7, 8, 7); p.setBrush(Qt::NoBrush); p.drawArc(5, 2, 6, 10, 0, 180 * 16); }; // inherited (lock)
    m[100] = [](QPainter &p) { p.setPen(QPen(Red, 2)); p.drawLine(2, 8, 12, 8); arrowRight(p, 15, 8, Red); p.setPen(Ink); p.drawLine(1, 2, 1, 14); }; // exit
    m[101] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 3, 14, 10); letter(p, QStringLiteral("..."), Ink, 8); }; // connections
    m[102] = [](QPainter &p) { fieldBox(p, QStringLiteral("ab"), Blue); };                          // text field
    m[103] = [](QPainter &p) { formatPainter(p); };                                                 // copy format
    m[104] = [](QPainter &p) { fieldBox(p, QStringLiteral("12"), Green); };                         // number field
    m[105] = [](QPainter &p) { handTool(p); };                                                      // hand
    m[106] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(2, 3, 12, 11); p.fillRect(3, 4, 11, 3, Red); lines(p, 4, 12, 9, 2, 3, Ink); }; // date-time field
    m[107] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(3, 3, 10, 10); check(p, Green); }; // Boolean field
    m[108] = [](QPainter &p) { magnifier(p); };                                                     // zoom
    m[109] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Grey); p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(8, 1), QPoint(13, 6), QPoint(8, 11)})); pencil(p); }; // fill editor
    return m;
}

// --- object images (70) ------------------------------------------------------------------------
std::map<int, Painter> objectImages()
{
    // Entries may be plain functions or lambdas, as both fit Painter. To extend the strip, add the
    // next index and raise its count in main: paintStrip does not draw an index at or above the
    // count, and it stops at a gap below it.
    std::map<int, Painter> m;
    m[0] = selectTool;                                                                            // select
    m[1] = [](QPainter &p) { bandStrip(p); plusBadge(p); };                                       // insert band
    m[2] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 2, 14, 12); letter(p, QStringLiteral("A"), Blue, 10); }; // text
    m[3] = [](QPainter &p) { control(p, 16); };                                                   // picture
    m[4] = [](QPainter &p) { page(p); p.setPen(Blue); p.setBrush(Qt::NoBrush); p.drawRect(5, 6, 6, 6); }; // subreport
    m[5] = [](QPainter &p) { p.setPen(QPen(Ink, 2)); p.drawLine(1, 8, 15, 8); };                // line
    m[6] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Blue); p.drawRect(1, 1, 8, 8); p.setBrush(Yellow); p.drawEllipse(6, 6, 9, 9); }; // draw category
    m[7] = [](QPainter &p) { p.setPen(QPen(Ink, 2)); p.drawLine(2, 14, 14, 2); };               // diagonal line
    m[8] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 3, 14, 10); };     // rectangle
    m[9] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRoundedRect(1, 3, 14, 10, 4, 4); }; // rounded rectangle
    m[10] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawEllipse(1, 3, 14, 10); }; // ellipse
    m[11] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)})); }; // triangle
    // Tile 12 + i shows the control kind in entry i, so a tile can get another control without a
    // change to the loop. The loop bound of 9 has to match the length of this array.
    const int controls[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};                                            // 12..20 label..date edit
    for (int i = 0; i < 9; ++i)
        m[12 + i] = [k = controls[i]](QPainter &p) { control(p, k); };
    m[21] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(230, 230, 230)); p.drawRect(1, 3, 14, 10); letter(p, QStringLiteral("ESC"), Ink, 6); }; // dot-matrix command
    m[22] = [](QPainter &p) { letter(p, QStringLiteral("\u2261"), Ink, 13); };                   // dot-matrix text
    // x * 7 leaves the same remainder as x when divided by 3, so columns 3, 6, 9 and 12 stay
    // empty: a single bar at 2, then double ones at 4, 7, 10 and 13.
    m[23] = [](QPainter &p) { p.setPen(Ink); for (int x = 2; x < 15; ++x) if ((x * 7) % 3 != 0) p.drawLine(x, 2, x, 13); }; // barcode
    m[24] = [](QPainter &p) { control(p, 4); };                                                   // check box object
    // The bars differ in start and height but end alike: 8 + 6, 4 + 10 and 10 + 4 give 14, the row
    // of the axis, and they stop just above it.
    m[25] = [](QPainter &p) { p.setPen(Ink); p.drawLine(1, 14, 15, 14); p.drawLine(1, 1, 1, 14); p.fillRect(3, 8, 3, 6, Blue); p.fillRect(7, 4, 3, 10, Red); p.fillRect(11, 10, 3, 4, Green); }; // chart
    m[26] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 1, 14, 14); letter(p, QStringLiteral("R"), Red, 9, true, true, QRect(1, 1, 8, 8)); lines(p, 3, 12, 10, 2, 2, Blue); }; // rich text
    m[27] = handTool;                                                                             // hand tool
    m[28] = [](QPainter &p) { magnifier(p); };                                                    // zoom tool
    m[29] = textTool;                                                                             // text tool
    m[30] = formatPainter;                                                                        // format painter
    m[31] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 8), QPoint(8, 15), QPoint(1, 8)})); }; // diamond
    m[32] = [](QPainter &p) { p.setPen(Ink); p.setBrush(QColor(230, 240, 255)); p.drawRect(1, 2, 14, 12); letter(p, QStringLiteral("[ ]"), Blue, 8); }; // system text
    m[33] = [](QPainter &p) { control(p, 15); };                                                  // bevel
    // 34..37 and 40 are the report tree's: the report, its report, dialog and data pages, a band.
    m[34] = reportPicture;                                                                        // report
    m[35] = reportPagePicture;                                                                    // report page
    m[36] = dialogForm;                                                                           // dialog page
    m[37] = dataPagePicture;                                                                      // data page
    m[38] = [](QPainter &p) { page(p, QColor(235, 235, 235)); lines(p, 5, 11, 5, 5, 2, Ink); };  // dot-matrix page
    m[39] = [](QPainter &p) { bandStrip(p); p.setPen(QPen(Ink, 1)); p.drawLine(1, 1, 1, 14); p.drawLine(15, 1, 15, 14); }; // vertical band
    m[40] = [](QPainter &p) { bandStrip(p); };                                                                 // band
    m[41] = [](QPainter &p) { bandKind(p, QColor(160, 200, 250), QStringLiteral("D")); };         // data band
    m[42] = [](QPainter &p) { bandKind(p, QColor(180, 220, 180), QStringLiteral("G")); };         // group band
    m[43] = [](QPainter &p) { control(p, 10); };                                                  // group box
    m[44] = [](QPainter &p) { control(p, 9); };                                                   // panel
    m[45] = [](QPainter &p) { control(p, 11); };                                                  // bitmap button
    m[46] = [](QPainter &p) { control(p, 12); };                                                  // speed button
    m[47] = [](QPainter &p) { control(p, 13); };                                                  // masked edit
    m[48] = [](QPainter &p) { control(p, 14); };                                                  // check list box
    m[49] = [](QPainter &p) { control(p, 17); };                                                  // lookup combo box
    // The gradient is laid over the full tile width, 0 to 16, so it runs from blue at the left to
    // white at the right.
    m[50] = [](QPainter &p) { QLinearGradient g(0, 0, 16, 0); g.setColorAt(0, Blue); g.setColorAt(1, Paper); p.setPen(Ink); p.setBrush(g); p.drawRect(1, 2, 14, 12); }; // gradient
    // 51..62: the band kinds one by one, in the order of the report model's band table.
    const struct
    {
        int Index;
        QColor Colour;
        // Kept as bytes and read back as UTF-8 when the tile is painted, so the sigma can stand
        // beside the ASCII marks.
        const char *Mark;
    } bands[] = {{51, QColor(250, 200, 160), "T"}, {52, QColor(250, 200, 160), "\u03A3"},
                 {53, QColor(230, 230, 150), "PH"}, {54, QColor(230, 230, 150), "PF"},
                 {55, QColor(220, 200, 240), "H"}, {56, QColor(220, 200, 240), "F"},
                 {57, QColor(160, 200, 250), "1"}, {58, QColor(160, 200, 250), "2"},
                 {59, QColor(160, 200, 250), "3"}, {60, QColor(180, 220, 180), "GH"},
                 {61, QColor(180, 220, 180), "GF"}, {62, QColor(235, 235, 235), "C"}};
    // Each painter gets its own copy of the entry, since the table goes out of scope with this
    // function. The copied Mark pointer stays valid because string literals live as long as the
    // program.
    for (const auto &b : bands)
        m[b.Index] = [b](QPainter &p) { bandKind(p, b.Colour, QString::fromUtf8(b.Mark)); };
    // The base of the head spans y -4 to 6; the rows above 0 are cut off at the edge of the tile.
    m[63] = [](QPainter &p) { p.setPen(QPen(Ink, 2)); p.drawLine(2, 14, 12, 4); arrowRight(p, 15, 1, Ink); }; // line, arrow at the end
    m[64] = [](QPainter &p) { p.setPen(QPen(Ink, 2)); p.drawLine(4, 12, 14, 2); arrowLeft(p, 1, 15, Ink); }; // line, arrow at the start
    m[65] = [](QPainter &p) { p.setPen(QPen(Ink, 2)); p.drawLine(4, 12, 12, 4); arrowLeft(p, 1, 15, Ink); arrowRight(p, 15, 1, Ink); }; // line, arrows at both ends
    m[66] = [](QPainter &p) { letter(p, QStringLiteral("\u2026"), Ink, 14); p.setPen(Grey); p.setBrush(Qt::NoBrush); p.drawRoundedRect(1, 1, 14, 14, 3, 3); }; // other objects
    // 67..69: the data-access add-ins' database, table and query.
    m[67] = [](QPainter &p) { dbCylinder(p); plusBadge(p); };                                     // database
    m[68] = [](QPainter &p) { dataTable(p); };                                                    // table
    m[69] = [](QPainter &p) { sqlQuery(p); };                                                     // query
    return m;
}

// --- preview buttons (25) ----------------------------------------------------------------------
std::map<int, Painter> previewImages()
{
    // The designer map is built again to borrow six of its painters, so an edit to one of those
    // designer tiles changes the preview strip as well.
    auto d = designerImages();
    std::map<int, Painter> m;
    m[0] = d[1];                                                                                  // open
    m[1] = d[2];                                                                                  // save
    m[2] = d[4];                                                                                  // print
    m[3] = [](QPainter &p) { page(p); arrowRight(p, 15, 10, Green); };                            // export
    m[4] = [](QPainter &p) { magnifier(p); };                                                     // find
    // i % 2 picks the column and i / 2 the row, so the four sheets start at 1 or 9 in both
    // directions.
    m[5] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); for (int i = 0; i < 4; ++i) p.drawRect(1 + (i % 2) * 8, 1 + (i / 2) * 8, 5, 6); }; // thumbnails
    m[6] = [](QPainter &p) { page(p); letter(p, QStringLiteral("1:1"), Blue, 6); };              // actual size
    m[7] = d[13];                                                                                 // page settings
    // The bar comes before the arrows, as arrowLeft removes the pen. Tips at 5 and 10 put two
    // heads of five pixels side by side; the tile for the last page mirrors this with tips at 11
    // and 6.
    m[8] = [](QPainter &p) { p.setPen(QPen(Blue, 2)); p.drawLine(3, 3, 3, 13); arrowLeft(p, 5, 8, Blue); arrowLeft(p, 10, 8, Blue); }; // first
    m[9] = [](QPainter &p) { arrowLeft(p, 5, 8, Blue); };                                         // prior
    m[10] = [](QPainter &p) { arrowRight(p, 11, 8, Blue); };                                      // next
    m[11] = [](QPainter &p) { p.setPen(QPen(Blue, 2)); p.drawLine(13, 3, 13, 13); arrowRight(p, 11, 8, Blue); arrowRight(p, 6, 8, Blue); }; // last
    m[12] = d[75];                                                                                // outline
    m[13] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(3, 3, 10, 10); p.drawLine(5, 8, 11, 8); }; // collapse all
    m[14] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(3, 3, 10, 10); p.drawLine(5, 8, 11, 8); p.drawLine(8, 5, 8, 11); }; // expand all
    // The plus is centred on the middle of the default glass, (6, 6), so it has to move if the
    // defaults of magnifier change. Zoom out draws just the horizontal stroke.
    m[15] = [](QPainter &p) { magnifier(p); p.setPen(Ink); p.drawLine(4, 6, 8, 6); p.drawLine(6, 4, 6, 8); }; // zoom in
    m[16] = [](QPainter &p) { magnifier(p); p.setPen(Ink); p.drawLine(4, 6, 8, 6); };             // zoom out
    m[17] = [](QPainter &p) { p.setPen(QPen(Grey, 2)); p.drawLine(5, 5, 11, 11); p.drawLine(11, 5, 5, 11); }; // close mark of the report tabs
    m[18] = [](QPainter &p) { page(p); p.setPen(Blue); p.drawLine(0, 8, 15, 8); arrowLeft(p, 0, 8, Blue); arrowRight(p, 15, 8, Blue); }; // page width
    m[19] = [](QPainter &p) { letter(p, QStringLiteral("%"), Blue, 12); };                        // zoom
    m[20] = d[55];                                                                                // close
    m[21] = [](QPainter &p) { page(p); pencil(p); };                                              // edit page
    m[22] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Qt::NoBrush); p.drawRect(1, 2, 14, 11); arrowLeft(p, 2, 4, Blue); arrowRight(p, 14, 11, Blue); }; // full screen
    m[23] = [](QPainter &p) { p.setPen(Ink); p.setBrush(Paper); p.drawRect(1, 3, 14, 10); p.drawLine(1, 3, 8, 9); p.drawLine(15, 3, 8, 9); }; // e-mail
    // The letters get the same rectangle as the red field, which keeps them centred on it.
    m[24] = [](QPainter &p) { page(p); p.fillRect(3, 8, 10, 5, Red); letter(p, QStringLiteral("PDF"), Paper, 5, true, false, QRect(3, 8, 10, 5)); }; // PDF
    return m;
}

// --- wizards (6, 32 x 32) ----------------------------------------------------------------------
void bigPage(QPainter &p)
{
    // The counterpart of page for 32-pixel tiles, x 6 to 26 and y 2 to 29, with a cut corner of
    // six pixels. It is drawn at its true size and not scaled up, so the outline stays one pixel
    // wide.
    p.setPen(QPen(Ink, 1));
    p.setBrush(Paper);
    p.drawPolygon(QPolygon({QPoint(6, 2), QPoint(20, 2), QPoint(26, 8), QPoint(26, 29), QPoint(6, 29)}));
    p.drawLine(20, 2, 20, 8);
    p.drawLine(20, 8, 26, 8);
}
std::map<int, Painter> wizardImages()
{
    std::map<int, Painter> m;
    m[0] = [](QPainter &p) { bigPage(p); };                                                       // empty report
    m[1] = [](QPainter &p) { bigPage(p); lines(p, 9, 22, 12, 6, 3, Blue); p.setPen(QPen(Ink, 2)); p.drawLine(14, 26, 28, 12); letter(p, QStringLiteral("\u2605"), Yellow.darker(120), 12, true, false, QRect(22, 2, 10, 12)); }; // report wizard
    // Dots at x 9 to 23 in steps of 2 and y 11 to 26 in steps of 3, eight by six, below the fold
    // that ends at y 8.
    m[2] = [](QPainter &p) { bigPage(p); p.setPen(Ink); for (int y = 11; y < 27; y += 3) for (int x = 9; x < 24; x += 2) p.drawPoint(x, y); }; // dot-matrix report
    // The 16-pixel picture is doubled to fill the tile, and the pen width grows with it, so these
    // outlines are two pixels wide. The scaling ends with the painter of this tile.
    m[3] = [](QPainter &p) { p.scale(2, 2); dbCylinder(p); };                                      // database connection
    m[4] = [](QPainter &p) { p.scale(2, 2); dataTable(p); };                              // table
    m[5] = [](QPainter &p) { p.scale(2, 2); sqlQuery(p); };                              // query
    return m;
}

// Every tile of a strip stands for something: an index without a painter stops the tool, so no
// placeholder ever reaches the program.
QImage paintStrip(const char *name, int count, int tile, int columns, const std::map<int, Painter> &images)
{
    // Rounds up, so a partly filled last row still gets its space: 110 tiles in 10 columns give
    // 119 / 10 = 11 rows and, with 16-pixel tiles, a strip of 160 by 176 pixels.
    const int rows = (count + columns - 1) / columns;
    // Three bytes per pixel and no alpha channel; transparency is expressed by Ground alone, which
    // also fills cells left without a tile.
    QImage strip(columns * tile, rows * tile, QImage::Format_RGB888);
    strip.fill(Ground);
    for (int i = 0; i < count; ++i) {
        // Each tile has an image of its own, so what a painter draws past the edge is cut off
        // there and cannot reach a neighbour.
        QImage t(tile, tile, QImage::Format_RGB32);
        t.fill(Ground);
        {
            // The block ends this painter before setPixelColor changes the image, which must not
            // be altered directly while a painter is active on it.
            QPainter p(&t);
            // Smoothed edges would be mixed with Ground, and the mixed pixels, no longer equal to
            // it, would show as a coloured fringe.
            p.setRenderHint(QPainter::Antialiasing, false);
            auto it = images.find(i);
            // Ends the program before this strip is written; strips that come earlier in the table
            // in main have been saved by then.
            if (it == images.end()) {
                std::fprintf(stderr, "%s: no picture for index %d\n", name, i);
                std::exit(1);
            }
            it->second(p);
        }
        // The bottom-left pixel is the tile's transparent colour.
        t.setPixelColor(0, tile - 1, Ground);
        QPainter s(&strip);
        // Tiles run from left to right, then down: with 10 columns of 16 pixels, index 23 goes to
        // x 48, y 32.
        s.drawImage((i % columns) * tile, (i / columns) * tile, t);
    }
    return strip;
}


} // namespace

#include <QBuffer>

// Puts the gzip member together by hand: ten fixed header bytes, the stored name with its zero
// byte, the deflate data from offset 12, then the CRC-32 and the length. zlib supplies the
// compressed data and the checksums.
static QByteArray gzipWithAdler(const QByteArray &data)
{
    z_stream z{};
    // A negative window size asks for raw deflate data without the header and checksum of the zlib
    // format, which do not belong inside a gzip member.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray body;
    // deflateBound depends on the settings chosen above, so it comes after deflateInit2. With a
    // buffer of that size a single deflate call with Z_FINISH takes in the whole input.
    body.resize(int(deflateBound(&z, uLong(data.size()))));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(body.data());
    z.avail_out = uInt(body.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes produced, because the trailer has to follow them directly.
    body.resize(int(z.total_out));
    deflateEnd(&z);
    // The inner calls with a null pointer return the start values, 1 for Adler-32 and 0 for
    // CRC-32. Both checksums cover the uncompressed bitmap.
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    QByteArray out;
    // The gzip signature 1F 8B, method 8 for deflate and flag 8, which announces a stored file
    // name. While the flag is set, the name and its closing zero must follow the header, or a
    // reader would take compressed data for the name.
    out.append(char(0x1F)).append(char(0x8B)).append(char(8)).append(char(8));
    // Modification time: the Adler-32, most significant byte first.
    out.append(char(adler >> 24)).append(char(adler >> 16)).append(char(adler >> 8)).append(char(adler));
    out.append(char(0)).append(char(0)); // extra flags, system
    out.append("1", 1).append(char(0));
    out.append(body);
    for (int i = 0; i < 4; ++i)
        out.append(char(crc >> (8 * i)));
    // The trailer goes out least significant byte first, unlike the time field: a length of 84534,
    // hexadecimal 14A36, is stored as 36 4A 01 00.
    const quint32 size = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        out.append(char(size >> (8 * i)));
    return out;
}

// Paints and writes the strips one after another. It returns 1 as soon as an output file cannot be
// opened, which leaves the earlier files rewritten and the later ones as they were. Without an
// argument the output path is relative to the current directory.
int main(int argc, char **argv)
{
    // Drawing text needs the application object for its fonts, so it is created before a painter
    // runs.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    struct Strip
    {
        const char *Name;
        // Images must hold a painter for each index from 0 to Count - 1. Tile is the edge length
        // in pixels and Columns the number of tiles in a row.
        int Count, Tile, Columns;
        std::map<int, Painter> Images;
    } strips[] = {
        {"DesgnButtons", 110, 16, 10, designerImages()},
        {"ObjectButtons", 70, 16, 10, objectImages()},
        {"PreviewButtons", 25, 16, 25, previewImages()},
        {"WizardButtons", 6, 32, 6, wizardImages()},
    };
    for (const auto &s : strips) {
        const QImage strip = paintStrip(s.Name, s.Count, s.Tile, s.Columns, s.Images);
        // The bitmap is written to memory first, because the checksums in the header and trailer
        // need the whole of it.
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        strip.save(&buffer, "BMP");
        // A copy to look at, stored outside the output directory. The run goes on when it cannot
        // be written.
        strip.save(folder + QLatin1String("/../tools/preview/") + QLatin1String(s.Name) + QLatin1String(".png"), "PNG");
        QFile out(folder + QLatin1String("/") + QLatin1String(s.Name));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(gzipWithAdler(bmp));
        std::printf("%s: %dx%d, %d tiles\n", s.Name, strip.width(), strip.height(), s.Count);
    }
    return 0;
}
