// Chinese text sits in its box as the author saw it on Windows. The faces that stand for 宋体,
// 黑体, 楷体, 仿宋 and 微软雅黑 carry the character cells of those faces, and text is drawn from
// the top of its cell: a text object exactly one line high holds its line, with the ink where
// the Windows face's ascent puts it, on the 600-dpi reference, in the preview and on paper; a
// rich text holds as many lines of a size as the height of that many ems; the design surface
// draws the text objects as the preview does. The oracle is the Windows faces' own metrics
// (ascent and descent of their em) and the outlines of the glyphs drawn; Arial, whose stand-in
// has Arial's metrics and was always right, is the control.
#include "richtext/qvxRich.h"

#include "FontSubstitution.h"
#include "RxRichEdit.h"
#include "qvxClass_memo.h"
#include "surface/qvxDesgnWorkspace.h"
#include "test_previewAgainstPrint_support.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

// A Windows face as a template names it, with its cell: ascent and descent in units of its em.
struct TWindowsFace
{
    const char *Name;
    int Ascent;
    int Descent;
    int Em;
    const char *Text;
};

const TWindowsFace kFaces[] = {
    {"宋体", 220, 36, 256, "汉字"},
    {"SimSun", 220, 36, 256, "汉字"},
    {"黑体", 220, 36, 256, "汉字"},
    {"SimHei", 220, 36, 256, "汉字"},
    {"楷体", 220, 36, 256, "汉字"},
    {"KaiTi", 220, 36, 256, "汉字"},
    {"仿宋", 220, 36, 256, "汉字"},
    {"FangSong", 220, 36, 256, "汉字"},
    {"微软雅黑", 2167, 536, 2048, "汉字"},
    {"Microsoft YaHei", 2167, 536, 2048, "汉字"},
    {"Arial", 1854, 434, 2048, "Hg"},
};

// Character heights (the em) in pixels at 96 per inch: 9 and 30 points.
const int kPixelSizes[] = {12, 40};

constexpr Extended kLeft = 10;

// The box of one case on its page, in document units from the page's corner.
struct TBox
{
    const TWindowsFace *Face;
    int Pixels;
    QRectF Area;
};

// Where the outlines of Text reach above and below the baseline, per em (negative above), in
// the face that draws Name.
std::pair<qreal, qreal> InkReach(const QString &Name, const QString &Text)
{
    QFont font(ResolveFontFamily(Name, Text));
    font.setPixelSize(1000);
    const QRawFont raw = QRawFont::fromFont(font);
    qreal top = 0, bottom = 0;
    for (const quint32 glyph : raw.glyphIndexesForString(Text)) {
        const QRectF box = raw.boundingRect(glyph);
        top = std::min(top, box.top() / 1000);
        bottom = std::max(bottom, box.bottom() / 1000);
    }
    return {top, bottom};
}

// The first and last rows from FromRow to before ToRow that hold ink of at least half a pixel's
// coverage in the columns from FromColumn to before ToColumn; -1 for none.
std::pair<int, int> InkRows(const QImage &Image, int FromRow, int ToRow, int FromColumn, int ToColumn)
{
    int first = -1, last = -1;
    for (int y = std::max(0, FromRow); y < std::min(Image.height(), ToRow); ++y)
        for (int x = std::max(0, FromColumn); x < std::min(Image.width(), ToColumn); ++x)
            if (qGray(Image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

double InkSum(const QImage &Image, const QRect &Area)
{
    double sum = 0;
    const QRect area = Area.intersected(Image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += 255 - qGray(Image.pixel(x, y));
    return sum;
}

// A rich text of two paragraphs in 宋体 at 9 points, the same characters in each.
QByteArray TwoParagraphsInSong()
{
    // 宋体 in the font table in its code page (936); 汉字 as Unicode escapes.
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
           "\\f0\\fs18 \\u27721?\\u23383?\\u27721?\\u23383?\\par \\u27721?\\u23383?\\u27721?\\u23383?}";
}

// One page per face with a text object per size, each exactly one character cell high, and one
// page with the rich text two ems and its gaps high; prepared, drawn as the preview draws it at
// 96 per inch and on the 600-dpi reference, and printed through the printing path.
struct TInBoxRun
{
    TqvxReport Report{nullptr};
    QTemporaryDir Dir;
    std::vector<std::vector<TBox>> Boxes; // per page
    QRectF RichArea;                      // on the last page
    Extended RichGapX = 0, RichGapY = 0;
    std::map<QString, std::vector<QImage>> Pictures; // canvas -> pages
    std::vector<QImage> Surface;                     // the design surface, on the paper at 96 dpi
    std::map<QString, double> Scales;                // canvas -> pixels per document unit
    QString Error;
};

std::unique_ptr<TInBoxRun> RunInBox()
{
    auto run = std::make_unique<TInBoxRun>();
    TqvxReport &report = run->Report;
    qvxtest::QuietReport(report);
    int index = 0;
    for (const TWindowsFace &face : kFaces) {
        TqvxReportTitle *band = qvxtest::AddCasePage(report, index, 130, 60, 40);
        // Below the caption the design surface draws at the band's top, and at whole pixels,
        // where every canvas rounds alike.
        Extended top = 24;
        for (const int pixels : kPixelSizes) {
            auto *memo = NewComponent<TqvxMemoView>(band);
            memo->SetName(QStringLiteral("Text%1_%2").arg(index).arg(pixels));
            const Extended cell = Extended(pixels) * (face.Ascent + face.Descent) / face.Em;
            memo->SetBounds(kLeft, top, 3 * pixels, cell);
            memo->SetGapX(0);
            memo->SetGapY(0);
            memo->SetText(QString::fromUtf8(face.Text));
            memo->Font()->SetName(QString::fromUtf8(face.Name));
            memo->Font()->SetSize(pixels * 3 / 4);
            top += std::ceil(double(cell)) + 2 * pixels;
        }
        ++index;
    }
    TqvxReportTitle *band = qvxtest::AddCasePage(report, index, 130, 60, 40);
    auto *rich = NewComponent<TqvxRichView>(band);
    rich->SetName(QStringLiteral("Rich"));
    rich->RichEdit()->LoadFromBytes(TwoParagraphsInSong());
    run->RichGapX = rich->GapX();
    run->RichGapY = rich->GapY();
    rich->SetBounds(kLeft, 10, 120, 2 * 12 + 2 * rich->GapY());

    if (!report.PrepareReport()) {
        run->Error = report.Errors().join(QLatin1Char('\n'));
        return run;
    }
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    if (!pages || pages->Count() != int(std::size(kFaces)) + 1) {
        run->Error = QStringLiteral("the report did not make one page per case");
        return run;
    }
    run->Scales = {{QStringLiteral("preview"), 1.0}, {QStringLiteral("600 dpi"), 6.25}, {QStringLiteral("print"), 1.0}};
    for (int i = 0; i < pages->Count(); ++i) {
        TqvxReportPage *page = pages->GetPage(i);
        const QPointF origin(page->LeftMargin() * qvx1mm, page->TopMargin() * qvx1mm);
        std::vector<TBox> boxes;
        for (TqvxComponent *c : page->AllObjects()) {
            auto *view = dynamic_cast<TqvxView *>(c);
            if (!view || view->Name().isEmpty() || dynamic_cast<TqvxBand *>(c))
                continue;
            const QRectF area(origin + QPointF(view->AbsLeft(), view->AbsTop()), QSizeF(view->Width(), view->Height()));
            if (view->Name() == QLatin1String("Rich")) {
                run->RichArea = area;
                continue;
            }
            if (i < int(std::size(kFaces)))
                boxes.push_back({&kFaces[i], view->Name().section(QLatin1Char('_'), 1).toInt(), area});
        }
        run->Boxes.push_back(boxes);
        const QSizeF paper(page->PaperWidth() * qvx1mm, page->PaperHeight() * qvx1mm);
        for (const char *canvas : {"preview", "600 dpi"}) {
            const double scale = run->Scales[QString::fromLatin1(canvas)];
            QImage image((paper * scale).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            const int dotsPerMeter = int(std::lround(96 * scale / 0.0254));
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            {
                QPainter painter(&image);
                pages->DrawPage(i, &painter, scale, scale, 0, 0);
            }
            run->Pictures[QString::fromLatin1(canvas)].push_back(image);
        }
    }
    // The design surface at 100 %, as the designer window sets it up for a page (here without
    // the grid and the page's edges), put on the paper at the page's margins.
    for (int i = 0; i < int(std::size(kFaces)); ++i) {
        auto *page = dynamic_cast<TqvxReportPage *>(report.FindObject(QStringLiteral("Face%1").arg(i)));
        if (!page) {
            run->Error = QStringLiteral("no design page %1").arg(i);
            return run;
        }
        const auto pixels = [](Extended Mm) { return int(std::lround(double(Mm * 96 / 25.4L))); };
        TqvxDesignerWorkspace surface;
        surface.SetPage(page);
        surface.SetShowGrid(false);
        surface.SetShowEdges(false);
        surface.SetPageDimensions(pixels(page->PaperWidth()), pixels(page->PaperHeight()),
                                  QRect(QPoint(pixels(page->LeftMargin()), pixels(page->TopMargin())),
                                        QPoint(pixels(page->RightMargin()), pixels(page->BottomMargin()))));
        for (TqvxComponent *c : page->AllObjects())
            if (c->AsBand())
                surface.Objects().emplace_back(c);
        for (TqvxComponent *c : page->AllObjects())
            if (!c->AsBand())
                surface.Objects().emplace_back(c);
        surface.resize(pixels(page->PaperWidth()), pixels(page->PaperHeight()));
        const QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage paper(run->Pictures[QStringLiteral("preview")][std::size_t(i)].size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            // At the whole pixel where the preview puts the page's corner.
            painter.drawImage(QPoint(int(Round(page->LeftMargin() * qvx1mm)), int(Round(page->TopMargin() * qvx1mm))), shot);
        }
        run->Surface.push_back(paper);
    }

    std::map<QString, QString> files;
    run->Error = qvxtest::PrintAndExport(report, *pages, run->Dir.path(), files);
    if (!run->Error.isEmpty())
        return run;
    std::unique_ptr<Poppler::Document> printed = Poppler::Document::load(files[QStringLiteral("print")]);
    if (!printed) {
        run->Error = QStringLiteral("poppler cannot read the printed file");
        return run;
    }
    run->Pictures[QStringLiteral("print")] = qvxtest::Rasterise(*printed, 96);
    return run;
}

class ChineseTextSitsInItsBox : public qvxtest::TSharedRunTest<TInBoxRun, RunInBox>
{
};

// Each text in each face and size, on each canvas: the ink starts below the box's top by the
// Windows face's ascent less the glyphs' reach above the baseline (within a pixel at 96 per
// inch), and none of it leaves the box.
TEST_F(ChineseTextSitsInItsBox, TextObjectsOneCellHighHoldTheirLineWhereWindowsPutsIt)
{
    for (const auto &[canvas, pictures] : FRun->Pictures) {
        const double scale = FRun->Scales[canvas];
        ASSERT_EQ(pictures.size(), FRun->Boxes.size()) << canvas.toStdString();
        for (std::size_t page = 0; page + 1 < FRun->Boxes.size(); ++page) {
            ASSERT_EQ(FRun->Boxes[page].size(), std::size(kPixelSizes)) << "page " << page + 1;
            for (const TBox &box : FRun->Boxes[page]) {
                SCOPED_TRACE(std::string(box.Face->Name) + " at " + std::to_string(box.Pixels) + " px on the "
                             + canvas.toStdString());
                const QString text = QString::fromUtf8(box.Face->Text);
                const auto [reachUp, reachDown] = InkReach(QString::fromUtf8(box.Face->Name), text);
                const double em = box.Pixels * scale;
                const double top = box.Area.top() * scale;
                const double bottom = box.Area.bottom() * scale;
                const double ascent = double(box.Face->Ascent) / box.Face->Em;
                // The rows around the box, half an em above and below it, in its columns.
                const auto [first, last] = InkRows(pictures[page], int(top - em / 2), int(bottom + em / 2),
                                                   int(box.Area.left() * scale), int(box.Area.right() * scale));
                ASSERT_GE(first, 0) << "no ink";
                const double expectedTop = top + (ascent + reachUp) * em;
                const double expectedBottom = top + (ascent + reachDown) * em;
                EXPECT_NEAR(first, expectedTop, scale + 0.5)
                    << "ink from row " << first << " to " << last << " in the box from " << top << " to " << bottom;
                EXPECT_NEAR(last + 1, expectedBottom, scale + 0.5)
                    << "ink from row " << first << " to " << last << " in the box from " << top << " to " << bottom;
                EXPECT_GE(first, std::floor(top)) << "ink above the box";
                EXPECT_LE(last + 1, std::ceil(bottom)) << "ink below the box";
            }
        }
    }
}

// The design surface draws each text where the preview does: the same rows of ink. The
// surface marks the corners of a text object without a frame, so only the columns between the
// marks are looked at.
TEST_F(ChineseTextSitsInItsBox, TheDesignSurfaceDrawsThemAsThePreviewDoes)
{
    ASSERT_EQ(FRun->Surface.size() + 1, FRun->Boxes.size());
    for (std::size_t page = 0; page < FRun->Surface.size(); ++page)
        for (const TBox &box : FRun->Boxes[page]) {
            SCOPED_TRACE(std::string(box.Face->Name) + " at " + std::to_string(box.Pixels) + " px");
            const QRect rows = box.Area.adjusted(6, -box.Pixels / 2.0, -6, box.Pixels / 2.0).toRect();
            const auto preview = InkRows(FRun->Pictures[QStringLiteral("preview")][page], rows.top(), rows.bottom(), rows.left(), rows.right());
            const auto surface = InkRows(FRun->Surface[page], rows.top(), rows.bottom(), rows.left(), rows.right());
            ASSERT_GE(preview.first, 0) << "no ink in the preview";
            EXPECT_EQ(surface, preview) << "rows " << surface.first << " to " << surface.second << " on the surface, "
                                        << preview.first << " to " << preview.second << " in the preview";
        }
}

// Two paragraphs of 9-point 宋体 in a rich text two ems and its gaps high: both lines show in
// full, the second with as much ink as the first, and nothing of either leaves the box.
TEST_F(ChineseTextSitsInItsBox, ARichTextTwoEmsHighShowsBothLines)
{
    for (const auto &[canvas, pictures] : FRun->Pictures) {
        SCOPED_TRACE(canvas.toStdString());
        const double scale = FRun->Scales[canvas];
        const QImage &image = pictures.back();
        const QRectF text = FRun->RichArea.adjusted(FRun->RichGapX, FRun->RichGapY, -FRun->RichGapX, -FRun->RichGapY);
        const auto area = [&](double From, double To) {
            return QRect(QPoint(int(text.left() * scale), int(From * scale)), QPoint(int(text.right() * scale), int(To * scale) - 1));
        };
        const double middle = text.top() + 12;
        const double firstLine = InkSum(image, area(text.top(), middle));
        const double secondLine = InkSum(image, area(middle, text.bottom()));
        ASSERT_GT(firstLine, 0) << "the first line shows no ink";
        EXPECT_NEAR(secondLine / firstLine, 1.0, 0.1) << "ink of the first line " << firstLine << ", of the second " << secondLine;
        const auto [first, last] = InkRows(image, int((FRun->RichArea.top() - 12) * scale), int((FRun->RichArea.bottom() + 12) * scale),
                                           int(text.left() * scale), int(text.right() * scale));
        EXPECT_GE(first, std::floor(FRun->RichArea.top() * scale)) << "ink above the box";
        EXPECT_LE(last + 1, std::ceil(FRun->RichArea.bottom() * scale)) << "ink below the box";
    }
}

} // namespace
