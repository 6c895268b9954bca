// Underline and strike-out, and the patterns of frames, lines and hatches, fall where the paper
// has them. A report of underlined and struck-out texts (Latin and Chinese, upright, bold and
// italic, a line of two fonts, style tags, a character-printer text, clipped and not), a dotted
// diamond, a dashed rectangle, a dotted line at an angle, a hatch and a barcode whose font is
// underlined is shown in the preview control, placed in a window as the program places it, so
// that its painter carries the window's translation as on the screen; each page is taken from
// the window's picture at 100 % and at 150 %, and printed to PDF at 600 dpi through the printing
// path and the export filter, read back at the same zoom. Object by object the long strokes
// (decorations, hatch lines) must lie on the same rows and span the same columns on both, and
// the patterned outlines must break into as many pieces.
#include "barcode/qvxBarcode.h"

#include "qvxClass_bands.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxPreview.h"
#include "qvxPreviewWorkspace.h"
#include "test_previewAgainstPrint_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// ---- the report --------------------------------------------------------------------------------

// How an object is compared.
enum TMeasure
{
    mStrokes,    // long horizontal strokes: decorations, the hatch's rows
    mCross,      // long strokes both ways: a cross hatch
    mPieces,     // pieces of ink: a dashed or dotted outline
};

struct TExpectation
{
    TMeasure Measure;
    int Count;      // strokes each way, or at least this many pieces
    Extended MinRun; // document units: a stroke is at least this long
    bool Spans = false; // the stroke spans the text's whole ink, in every font of the line
};

constexpr Extended kPaperWidth = 160; // mm; small pages keep the window and the files small
constexpr Extended kPaperHeight = 120;

void SmallPaper(TqvxReportPage &Page)
{
    Page.SetSizeAndDimensions(256, kPaperWidth, kPaperHeight);
    Page.SetLeftMargin(10);
    Page.SetRightMargin(10);
    Page.SetTopMargin(10);
    Page.SetBottomMargin(10);
}

TqvxReportTitle *Band(TqvxReportPage *Page, const QString &Name)
{
    auto *band = NewComponent<TqvxReportTitle>(Page);
    band->SetName(Name);
    band->SetBounds(0, 0, 529, 370);
    return band;
}

// A new object of class T named Name at Bounds, compared as Expect says.
template <typename T>
T *Add(TqvxComponent *Parent, const char *Name, const QRectF &Bounds, const TExpectation &Expect,
       std::map<QString, TExpectation> &Expected)
{
    auto *obj = NewComponent<T>(Parent);
    obj->SetName(QString::fromLatin1(Name));
    obj->SetBounds(Bounds.left(), Bounds.top(), Bounds.width(), Bounds.height());
    Expected[obj->Name()] = Expect;
    return obj;
}

void BuildReport(TqvxReport &Report, std::map<QString, TExpectation> &Expected)
{
    auto *page = NewComponent<TqvxReportPage>(&Report);
    page->SetName(QStringLiteral("Sheet1"));
    SmallPaper(*page);
    TqvxReportTitle *band = Band(page, QStringLiteral("Title1"));

    const TFontStyles both{fsUnderline, fsStrikeOut};
    const struct
    {
        const char *Name;
        const char *Font;
        TFontStyles Style;
        const char *Text;
        bool Clipped;
        bool Tags;
        TExpectation Expect;
    } texts[] = {
        {"TextLatin", "Arial", both, "Underlined and struck out", false, false, {mStrokes, 2, 60}},
        {"TextLatinBold", "Arial", both + TFontStyles{fsBold}, "Underlined and struck out", true, false, {mStrokes, 2, 60}},
        {"TextLatinItalic", "Times New Roman", both + TFontStyles{fsItalic}, "Underlined and struck out", true, false,
         {mStrokes, 2, 60}},
        {"TextChinese", "宋体", both, "中文下划线和删除线", false, false, {mStrokes, 2, 60}},
        {"TextChineseBold", "黑体", both + TFontStyles{fsBold}, "中文下划线和删除线", true, false, {mStrokes, 2, 60}},
        // No Chinese face here has an italic of its own: the text engine slants the regular one.
        {"TextChineseItalic", "宋体", both + TFontStyles{fsItalic}, "中文下划线和删除线", false, false, {mStrokes, 2, 60}},
        {"TextChineseBoldItalic", "黑体", both + TFontStyles{fsBold, fsItalic}, "中文下划线和删除线", true, false,
         {mStrokes, 2, 60}},
        // The Chinese characters come from another face than the Latin ones.
        {"TextTwoFonts", "Arial", TFontStyles{fsUnderline}, "Abc 中文字 xyz", false, false, {mStrokes, 1, 60, true}},
        {"TextTags", "Arial", TFontStyles{}, "<u>underlined</u> and <strike>struck out text</strike>", true, true,
         {mStrokes, 2, 50}},
    };
    Extended y = 0;
    for (const auto &t : texts) {
        auto *memo = Add<TqvxMemoView>(band, t.Name, QRectF(0, y, 280, 28), t.Expect, Expected);
        memo->SetText(QString::fromUtf8(t.Text));
        memo->Font()->SetName(QString::fromUtf8(t.Font));
        memo->Font()->SetSize(12);
        memo->Font()->SetStyle(t.Style);
        memo->SetClipped(t.Clipped);
        memo->SetAllowHTMLTags(t.Tags);
        y += 40;
    }

    auto *diamond = Add<TqvxShapeView>(band, "ShapeDiamondDotted", QRectF(320, 0, 110, 60), {mPieces, 20, 0}, Expected);
    diamond->SetShape(skDiamond);
    diamond->Frame()->SetStyle(fsDot);
    auto *rectangle = Add<TqvxShapeView>(band, "ShapeRectangleDashed", QRectF(320, 75, 110, 60), {mPieces, 10, 0}, Expected);
    rectangle->Frame()->SetStyle(fsDash);
    auto *line = Add<TqvxLineView>(band, "LineDottedAngle", QRectF(320, 150, 110, 60), {mPieces, 15, 0}, Expected);
    line->SetDiagonal(true);
    line->Frame()->SetStyle(fsDot);
    // Rows and columns every 8 units across the whole area.
    auto *hatch = Add<TqvxMemoView>(band, "HatchCross", QRectF(320, 225, 110, 60), {mCross, 0, 50}, Expected);
    auto *fill = static_cast<TqvxBrushFill *>(hatch->Fill());
    fill->SetStyle(bsCross);
    fill->SetForeColor(0);
    auto *barcode = Add<TqvxBarCodeView>(band, "BarcodeUnderlined", QRectF(300, 300, 200, 60), {mStrokes, 1, 30}, Expected);
    barcode->SetBarType(bcCode128);
    barcode->SetText(QStringLiteral("QVX-128"));
    barcode->SetZoom(2); // gaps between bars wide enough to stay white on paper at 100 %
    barcode->Font()->SetStyle(TFontStyles{fsUnderline});

    // A character-printer text, on its own page.
    auto *dmp = NewComponent<TqvxDMPPage>(&Report);
    dmp->SetName(QStringLiteral("DMPPage"));
    SmallPaper(*dmp);
    auto *dmpBand = NewComponent<TqvxReportTitle>(dmp);
    dmpBand->SetName(QStringLiteral("DMPTitle"));
    dmpBand->SetBounds(0, 0, 480, 170);
    auto *dmpText = Add<TqvxDMPMemoView>(dmpBand, "DMPTextUnderlined", QRectF(0, 17, 288, 34), {mStrokes, 1, 60}, Expected);
    dmpText->SetFontStyle(TqvxDMPFontStyles{fsxUnderline});
    dmpText->SetText(QStringLiteral("Dot matrix text"));
}

// ---- measures ----------------------------------------------------------------------------------

constexpr int kInk = 200; // darkness (of 765) from which a pixel counts as ink

bool IsInk(const QImage &Image, int X, int Y)
{
    const QRgb p = Image.pixel(X, Y);
    return 765 - qRed(p) - qGreen(p) - qBlue(p) >= kInk;
}

// A stroke: neighbouring rows whose longest run of ink is at least the minimum, as the mean row
// and the columns the runs span.
struct TStroke
{
    double Y;
    int X0, X1;
};

std::vector<TStroke> Strokes(const QImage &Image, int MinRun)
{
    std::vector<TStroke> strokes;
    int rows = 0, lastRow = -2;
    double sum = 0;
    for (int y = 0; y < Image.height(); ++y) {
        int best = 0, bestEnd = 0, run = 0;
        for (int x = 0; x < Image.width(); ++x) {
            run = IsInk(Image, x, y) ? run + 1 : 0;
            if (run > best) {
                best = run;
                bestEnd = x;
            }
        }
        if (best < MinRun)
            continue;
        if (y != lastRow + 1 || strokes.empty()) {
            strokes.push_back({double(y), bestEnd - best + 1, bestEnd});
            rows = 0;
            sum = 0;
        }
        TStroke &s = strokes.back();
        sum += y;
        ++rows;
        s.Y = sum / rows;
        s.X0 = std::min(s.X0, bestEnd - best + 1);
        s.X1 = std::max(s.X1, bestEnd);
        lastRow = y;
    }
    return strokes;
}

// Pieces of ink, eight pixels touching counting as one; specks of a pixel left out.
int Pieces(const QImage &Image)
{
    const int w = Image.width(), h = Image.height();
    std::vector<char> seen(std::size_t(w) * std::size_t(h), 0);
    int pieces = 0;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[std::size_t(y) * w + x] || !IsInk(Image, x, y))
                continue;
            int size = 0;
            stack.push_back({x, y});
            seen[std::size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[std::size_t(ny) * w + nx] || !IsInk(Image, nx, ny))
                            continue;
                        seen[std::size_t(ny) * w + nx] = 1;
                        stack.push_back({nx, ny});
                    }
            }
            pieces += size > 1 ? 1 : 0;
        }
    return pieces;
}

QImage Transposed(const QImage &Image)
{
    return Image.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

// The ink's leftmost and rightmost columns.
std::pair<int, int> InkColumns(const QImage &Image)
{
    int left = Image.width(), right = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (IsInk(Image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// ---- the shared run ---------------------------------------------------------------------------

// Where an object stands on its page, in document units.
struct TPlaced
{
    QString Name;
    int Page;
    QRectF Area;
};

struct TRun
{
    TqvxReport Report{nullptr};
    QTemporaryDir Dir;
    std::map<QString, TExpectation> Expected;
    std::vector<TPlaced> Objects;
    std::map<Extended, std::vector<QImage>> Preview;                     // zoom -> pages
    std::map<QString, std::map<Extended, std::vector<QImage>>> Printed; // path -> zoom -> pages
    QString Error;
};

const Extended kZooms[] = {1.0L, 1.5L};
const QPoint kPlace(37, 53); // the preview's place in its window

// The pages as the preview control shows them in a window: the window's picture, each page cut
// out where the control placed it.
bool TakePreview(TRun &Run, TqvxPreview &Preview, QWidget &Window, Extended Zoom)
{
    Preview.SetZoom(Zoom);
    QApplication::processEvents();
    TqvxPreviewWorkspace *workspace = Preview.Workspace();
    std::vector<QImage> &pages = Run.Preview[Zoom];
    for (int i = 0; i < Preview.PageCount(); ++i) {
        Preview.SetPageNo(i + 1);
        QApplication::processEvents();
        const TqvxPageItem &item = workspace->PageList().Items(i);
        const QRect onViewport(int(item.OffsetX) - workspace->HorzPosition(), int(item.OffsetY) - workspace->VertPosition(),
                               int(item.Width), int(item.Height));
        if (!workspace->viewport()->rect().contains(onViewport)) {
            Run.Error = QStringLiteral("page %1 does not fit the preview at zoom %2").arg(i + 1).arg(double(Zoom));
            return false;
        }
        const QImage window = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        pages.push_back(window.copy(onViewport.translated(workspace->viewport()->mapTo(&Window, QPoint(0, 0)))));
    }
    return true;
}

std::unique_ptr<TRun> RunReport()
{
    auto run = std::make_unique<TRun>();
    TqvxReport &report = run->Report;
    qvxtest::QuietReport(report);
    BuildReport(report, run->Expected);

    QWidget window;
    auto *preview = new TqvxPreview(&window);
    preview->move(kPlace);
    preview->resize(1100, 900);
    window.resize(kPlace.x() + 1100 + 20, kPlace.y() + 900 + 20);
    window.show();
    report.SetPreview(preview);
    const bool prepared = report.PrepareReport();
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    if (!prepared || !pages) {
        report.SetPreview(nullptr);
        run->Error = report.Errors().join(QLatin1Char('\n'));
        return run;
    }
    for (const Extended zoom : kZooms)
        if (!TakePreview(*run, *preview, window, zoom)) {
            report.SetPreview(nullptr);
            return run;
        }
    report.SetPreview(nullptr);

    for (int i = 0; i < pages->Count(); ++i) {
        TqvxReportPage *page = pages->GetPage(i);
        for (TqvxComponent *c : page->AllObjects()) {
            auto *view = dynamic_cast<TqvxView *>(c);
            if (!view || dynamic_cast<TqvxBand *>(c) || !run->Expected.count(view->Name()))
                continue;
            run->Objects.push_back({view->Name(), i,
                                    QRectF(view->AbsLeft() + page->LeftMargin() * qvx1mm, view->AbsTop() + page->TopMargin() * qvx1mm,
                                           view->Width(), view->Height())});
        }
    }

    // The paper: the report's own print and the export filter, both to PDF, read back at each
    // zoom of the preview.
    std::map<QString, QString> files;
    run->Error = qvxtest::PrintAndExport(report, *pages, run->Dir.path(), files);
    for (const auto &[path, file] : files) {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
        if (!document) {
            run->Error = QStringLiteral("poppler cannot read %1").arg(file);
            break;
        }
        for (const Extended zoom : kZooms)
            run->Printed[path][zoom] = qvxtest::Rasterise(*document, 96 * double(zoom));
    }
    return run;
}

class PreviewAgainstPrintDecorations : public qvxtest::TSharedRunTest<TRun, RunReport>
{
};

// Both pictures of a failing object, side by side, for a look.
QString SaveBoth(const QString &Name, const QImage &Preview, const QImage &Paper)
{
    const QString folder = QDir::current().filePath(QStringLiteral("preview-against-print"));
    QDir().mkpath(folder);
    QImage both(Preview.width() + Paper.width() + 10, std::max(Preview.height(), Paper.height()), QImage::Format_RGB32);
    both.fill(Qt::magenta);
    QPainter p(&both);
    p.drawImage(0, 0, Preview);
    p.drawImage(Preview.width() + 10, 0, Paper);
    p.end();
    const QString file = QDir(folder).filePath(Name + QStringLiteral(".png"));
    both.save(file);
    return file;
}

std::string Describe(const std::vector<TStroke> &Strokes)
{
    std::string text;
    for (const TStroke &s : Strokes)
        text += " row " + std::to_string(s.Y) + " columns " + std::to_string(s.X0) + ".." + std::to_string(s.X1) + ";";
    return text.empty() ? " none" : text;
}

// Strokes of the two pictures, one for one: on the same row within a pixel and a half, over the
// same columns within three.
bool SameStrokes(const std::vector<TStroke> &A, const std::vector<TStroke> &B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (std::abs(A[i].Y - B[i].Y) > 1.5 || std::abs(A[i].X0 - B[i].X0) > 3 || std::abs(A[i].X1 - B[i].X1) > 3)
            return false;
    return true;
}

// What differs between the preview's and the paper's pictures of an object, or nothing.
std::string Compare(const QImage &Preview, const QImage &Paper, const TExpectation &Expect, Extended Zoom)
{
    std::string faults;
    if (Expect.Measure == mPieces) {
        const int a = Pieces(Preview), b = Pieces(Paper);
        if (a < Expect.Count || b < Expect.Count || std::abs(a - b) > std::max(2, std::max(a, b) / 5))
            faults += "pieces: preview " + std::to_string(a) + ", paper " + std::to_string(b) + ", at least "
                      + std::to_string(Expect.Count) + " each\n";
        return faults;
    }
    const int minRun = int(Round(Expect.MinRun * Zoom));
    std::vector<std::pair<QImage, QImage>> ways{{Preview, Paper}};
    if (Expect.Measure == mCross)
        ways.emplace_back(Transposed(Preview), Transposed(Paper));
    for (const auto &[a, b] : ways) {
        const std::vector<TStroke> sa = Strokes(a, minRun);
        const std::vector<TStroke> sb = Strokes(b, minRun);
        const std::size_t wanted = Expect.Measure == mStrokes ? std::size_t(Expect.Count) : std::max<std::size_t>(sb.size(), 5);
        if (!SameStrokes(sa, sb) || sa.size() != wanted)
            faults += "strokes: preview" + Describe(sa) + "\n paper" + Describe(sb) + "\n";
        if (Expect.Spans)
            for (const auto &[image, strokes] : {std::pair{&a, &sa}, std::pair{&b, &sb}}) {
                const auto [left, right] = InkColumns(*image);
                for (const TStroke &s : *strokes)
                    if ((s.X1 - s.X0 + 1) * 10 < (right - left + 1) * 9)
                        faults += "a stroke across part of the line only\n";
            }
    }
    return faults;
}

TEST_F(PreviewAgainstPrintDecorations, StrokesAndPatternsFallWhereThePaperHasThem)
{
    ASSERT_EQ(FRun->Objects.size(), FRun->Expected.size());
    constexpr int kPad = 6;
    for (const auto &[path, zooms] : FRun->Printed)
        for (const Extended zoom : kZooms) {
            const std::vector<QImage> &paper = zooms.at(zoom);
            const std::vector<QImage> &preview = FRun->Preview.at(zoom);
            ASSERT_EQ(paper.size(), preview.size());
            for (const TPlaced &obj : FRun->Objects) {
                const QRectF r(obj.Area.topLeft() * double(zoom), obj.Area.size() * double(zoom));
                const QRect area = r.toAlignedRect().adjusted(-kPad, -kPad, kPad, kPad);
                const QImage a = preview[std::size_t(obj.Page)].copy(area);
                const QImage b = paper[std::size_t(obj.Page)].copy(area);
                const std::string faults = Compare(a, b, FRun->Expected.at(obj.Name), zoom);
                if (faults.empty())
                    continue;
                const QString name = QStringLiteral("%1-%2-%3").arg(path).arg(int(Round(zoom * 100))).arg(obj.Name);
                ADD_FAILURE() << path.toStdString() << " at " << int(Round(zoom * 100)) << " %, " << obj.Name.toStdString() << ":\n"
                              << faults << "both pictures in " << SaveBoth(name, a, b).toStdString();
            }
        }
}

} // namespace
