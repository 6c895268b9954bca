// What the preview shows is what prints. One report holds every report object class the project
// registers, each in settings that change how it draws; its prepared pages are drawn as the
// preview draws them, printed to PDF through the printing path and through the export filter,
// and the PDF files are rasterised at the preview's scale. Object by object, the ink on paper is
// held to the ink on screen: its bounding box within two preview pixels, and its amount and
// place within a measured tolerance. The files pass qpdf's check and hold every text the
// preview shows. Failures leave the two pictures of the object side by side in the folder the
// failure message names.
#include "barcode/qvxBarcode.h"
#include "chart/qvxChart.h"
#include "chart/qvxChartComponent.h"
#include "chart/qvxChartSeries.h"
#include "chbox/qvxChBox.h"
#include "code2d/qvxBarcode2D.h"
#include "gradient/qvxGradient.h"
#include "richtext/qvxRich.h"

#include "Graphics_picture.h"
#include "RenderHelper.h"
#include "RxRichEdit.h"
#include "test_previewAgainstPrint_support.h"
#include "qvxClass_bands.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxPreviewPages.h"
#include "qvxPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// ---- the report --------------------------------------------------------------------------------

constexpr Extended kGap = 26;   // between objects, so that no object's ink reaches another's area
constexpr Extended kWidth = 718; // the printable width of an A4 page with 10 mm margins

// Lays objects out row by row on report pages, one title band per page.
class TSheetBuilder
{
public:
    explicit TSheetBuilder(TqvxReport &Report) : FReport(Report) {}

    TqvxReportPage *NewSheet()
    {
        FPage = NewComponent<TqvxReportPage>(&FReport);
        FPage->SetName(QStringLiteral("Sheet%1").arg(++FSheets));
        A4(*FPage);
        FBand = NewComponent<TqvxReportTitle>(FPage);
        FBand->SetName(QStringLiteral("Title%1").arg(FSheets));
        FBand->SetBounds(0, 0, kWidth, 1000);
        FX = 0;
        FY = 0;
        FRowHeight = 0;
        return FPage;
    }
    static void A4(TqvxReportPage &Page)
    {
        Page.SetSizeAndDimensions(9, 210, 297);
        Page.SetLeftMargin(10);
        Page.SetRightMargin(10);
        Page.SetTopMargin(10);
        Page.SetBottomMargin(10);
    }

    // A new object of class T, Width x Height, at the next free place.
    template <typename T>
    T *Add(const QString &Name, Extended Width, Extended Height)
    {
        if (!FBand || FX + Width > kWidth) {
            FX = 0;
            FY += FRowHeight + kGap;
            FRowHeight = 0;
        }
        if (!FBand || FY + Height > 1000)
            NewSheet();
        auto *obj = NewComponent<T>(FBand);
        obj->SetName(Name);
        obj->SetBounds(FX, FY, Width, Height);
        FX += Width + kGap;
        FRowHeight = std::max(FRowHeight, Height);
        return obj;
    }
    TqvxBand *Band() const { return FBand; }

private:
    TqvxReport &FReport;
    TqvxReportPage *FPage = nullptr;
    TqvxBand *FBand = nullptr;
    int FSheets = 0;
    Extended FX = 0, FY = 0, FRowHeight = 0;
};

TqvxFrameTypes AllSides()
{
    return TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom};
}

TqvxMemoView *Text(TSheetBuilder &B, const QString &Name, const QString &Text, Extended W = 150, Extended H = 60)
{
    auto *memo = B.Add<TqvxMemoView>(Name, W, H);
    memo->SetText(Text);
    memo->Font()->SetName(QStringLiteral("Arial"));
    memo->Font()->SetSize(10);
    return memo;
}

QString TestData(const QString &Relative)
{
    return qvxtest::TestDataPath(Relative);
}

// Every object class, in the settings that change its drawing.
void BuildObjects(TqvxReport &Report)
{
    TSheetBuilder b(Report);
    b.NewSheet();

    // Text: wrapping, turned, tags, highlight, Chinese bold and italic.
    TqvxMemoView *wrap = Text(b, QStringLiteral("TextWrap"), QStringLiteral("Word wrap breaks this line of text between its words."));
    wrap->SetWordWrap(true);
    wrap->Frame()->SetTyp(AllSides());
    TqvxMemoView *turned = Text(b, QStringLiteral("TextTurned"), QStringLiteral("Turned"), 40, 100);
    turned->SetRotation(90);
    TqvxMemoView *tags = Text(b, QStringLiteral("TextTags"),
                              QStringLiteral("<b>Bold</b> <i>italic</i> <u>under</u> <font color=\"#FF0000\">red</font>"), 200, 40);
    tags->SetAllowHTMLTags(true);
    TqvxMemoView *highlight = Text(b, QStringLiteral("TextHighlight"), QStringLiteral("Total [2 * 21]"), 150, 30);
    highlight->Highlight()->SetCondition(QStringLiteral("1 = 1"));
    highlight->Highlight()->SetColor(0x00FFFF);
    highlight->Highlight()->Font()->SetColor(0x0000C0);
    highlight->Highlight()->SetApplyFont(true);
    highlight->Highlight()->SetApplyFill(true);
    TqvxMemoView *cjk = Text(b, QStringLiteral("TextChineseBold"),
                             QStringLiteral("<b>小计: 588,600.50 元 / 57 台</b> 3 单"), 330, 30);
    cjk->Font()->SetName(QStringLiteral("宋体"));
    cjk->Font()->SetSize(12);
    cjk->SetAllowHTMLTags(true);
    TqvxMemoView *hei = Text(b, QStringLiteral("TextChineseItalic"), QStringLiteral("黑体斜体 Italic"), 200, 30);
    hei->Font()->SetName(QStringLiteral("黑体"));
    hei->Font()->SetSize(12);
    hei->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
    auto *system = b.Add<TqvxSysMemoView>(QStringLiteral("SystemText"), 150, 30);
    system->SetText(QStringLiteral("Page [PAGE#]"));

    // Lines.
    auto *line = b.Add<TqvxLineView>(QStringLiteral("LineHorizontal"), 150, 0);
    line->Frame()->SetWidth(2);
    auto *diagonal = b.Add<TqvxLineView>(QStringLiteral("LineDiagonal"), 100, 60);
    diagonal->SetDiagonal(true);
    diagonal->SetArrowEnd(true);

    // Shapes, one hatched.
    const TqvxShapeKind shapes[] = {skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond};
    for (const TqvxShapeKind kind : shapes) {
        auto *shape = b.Add<TqvxShapeView>(QStringLiteral("Shape%1").arg(int(kind)), 90, 60);
        shape->SetShape(kind);
        shape->SetColor(0x80FF80);
        shape->Frame()->SetWidth(2);
    }
    auto *hatched = b.Add<TqvxShapeView>(QStringLiteral("ShapeHatched"), 90, 60);
    hatched->SetShape(skEllipse);
    hatched->SetBrushStyle(bsDiagCross);
    hatched->Frame()->SetColor(0xC00000);

    // Pictures: raster and metafile.
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.fillRect(5, 5, 20, 30, Qt::red);
        p.fillRect(35, 10, 20, 20, Qt::blue);
        p.end();
        static QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("picture.png"));
        image.save(png);
        auto *raster = b.Add<TqvxPictureView>(QStringLiteral("PictureRaster"), 120, 80);
        raster->Picture()->LoadFromFile(png);
        auto *metafile = b.Add<TqvxPictureView>(QStringLiteral("PictureMetafile"), 120, 80);
        metafile->Picture()->LoadFromFile(TestData(QStringLiteral("metafile/emf-shapes.emf")));
    }

    // Every frame line style, with a drop shadow; the dotted ones also wide.
    const TqvxFrameStyle styles[] = {fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble, fsAltDot, fsSquare};
    for (const TqvxFrameStyle style : styles)
        for (const int width : {1, 2}) {
            if (width == 2 && style != fsAltDot && style != fsSquare && style != fsDash)
                continue;
            auto *frame = Text(b, QStringLiteral("Frame%1w%2").arg(int(style)).arg(width), QString(), 100, 50);
            frame->Frame()->SetTyp(AllSides());
            frame->Frame()->SetStyle(style);
            frame->Frame()->SetWidth(width);
            frame->Frame()->SetDropShadow(true);
            frame->Frame()->SetShadowColor(0x808080);
        }

    // Every fill: the hatches, a solid colour, the glass with its hatch, each gradient style.
    for (int style = bsHorizontal; style <= bsDiagCross; ++style) {
        auto *memo = Text(b, QStringLiteral("Hatch%1").arg(style), QString(), 100, 50);
        auto *fill = static_cast<TqvxBrushFill *>(memo->Fill());
        fill->SetStyle(TBrushStyle(style));
        fill->SetForeColor(0x800000);
    }
    {
        auto *memo = Text(b, QStringLiteral("FillSolid"), QString(), 100, 50);
        static_cast<TqvxBrushFill *>(memo->Fill())->SetBackColor(0x40A0FF);
        auto *glass = Text(b, QStringLiteral("FillGlass"), QString(), 100, 50);
        glass->SetFillType(ftGlass);
        static_cast<TqvxGlassFill *>(glass->Fill())->SetColor(0x806040);
        static_cast<TqvxGlassFill *>(glass->Fill())->SetHatch(true);
    }
    for (int style = gsHorizontal; style <= gsHorizCenter; ++style) {
        auto *memo = Text(b, QStringLiteral("FillGradient%1").arg(style), QString(), 100, 50);
        memo->SetFillType(ftGradient);
        auto *fill = static_cast<TqvxGradientFill *>(memo->Fill());
        fill->SetGradientStyle(TqvxGradientStyle(style));
        fill->SetStartColor(0xFFFFFF);
        fill->SetEndColor(0x804000);
    }

    // The gradient object and check boxes.
    auto *gradient = b.Add<TqvxGradientView>(QStringLiteral("GradientObject"), 120, 60);
    gradient->SetStyle(gsElliptic);
    gradient->SetBeginColor(0x00C0FF);
    gradient->SetEndColor(0x400000);
    auto *checked = b.Add<TqvxCheckBoxView>(QStringLiteral("CheckBoxChecked"), 30, 30);
    checked->SetChecked(true);
    checked->SetCheckStyle(csCheck);
    auto *unchecked = b.Add<TqvxCheckBoxView>(QStringLiteral("CheckBoxCrossed"), 30, 30);
    unchecked->SetChecked(false);
    unchecked->SetUncheckStyle(usCross);

    // Linear barcodes with their text at every right angle; 2D codes.
    const struct
    {
        const char *Name;
        TqvxBarcodeType Type;
        const char *Text;
    } linear[] = {
        {"Code128", bcCode128, "QVX-128"},
        {"EAN13", bcCodeEAN13, "590123412345"},
        {"Code39", bcCode39, "CODE39"},
    };
    for (const auto &code : linear)
        for (const int rotation : {0, 90, 180, 270}) {
            const bool upright = rotation == 90 || rotation == 270;
            auto *barcode = b.Add<TqvxBarCodeView>(QStringLiteral("Barcode%1r%2").arg(QLatin1String(code.Name)).arg(rotation),
                                                   upright ? 60 : 130, upright ? 150 : 60);
            barcode->SetBarType(code.Type);
            barcode->SetText(QString::fromLatin1(code.Text));
            barcode->SetRotation(rotation);
            barcode->SetShowText(true);
        }
    const TqvxBarcode2DType codes[] = {bcCodeQR, bcCodePDF417, bcCodeDataMatrix};
    for (const TqvxBarcode2DType type : codes) {
        auto *code = b.Add<TqvxBarcode2DView>(QStringLiteral("Code2D%1").arg(int(type)), type == bcCodePDF417 ? 200 : 80,
                                              type == bcCodePDF417 ? 60 : 80);
        code->SetBarType(type);
        code->SetText(QStringLiteral("What the preview shows is what prints"));
    }

    // Charts: bars, a pie, lines over a dotted grid.
    const TqvxChartSeries kinds[] = {csBar, csPie, csLine};
    for (const TqvxChartSeries kind : kinds) {
        auto *chart = b.Add<TqvxChartView>(QStringLiteral("Chart%1").arg(int(kind)), 220, 160);
        chart->AddSeries(kind);
        TqvxSeriesItem *item = chart->SeriesData()->GetSeries(0);
        item->SetDataType(dtFixedData);
        item->SetSource(1, QStringLiteral(";a;b;c;d"));
        item->SetSource(2, QStringLiteral(";3;5;2;4"));
        chart->Chart()->View3D = false;
        chart->Chart()->Legend()->Visible = false;
    }

    // Rich text with a table whose header row alone has lines, under it.
    auto *rich = b.Add<TqvxRichView>(QStringLiteral("RichText"), 300, 90);
    rich->RichEdit()->LoadFromBytes(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs20 Rich {\\b text} with a table:\\par"
        "\\trowd\\trgaph60\\clbrdrb\\brdrs\\brdrw15\\cellx1800\\clbrdrb\\brdrs\\brdrw15\\cellx3600"
        "\\pard\\intbl Item\\cell Count\\cell\\row"
        "\\trowd\\trgaph60\\cellx1800\\cellx3600\\pard\\intbl Pears\\cell 12\\cell\\row\\pard}");

    // A subreport printing the rows of its own page.
    auto *subPage = NewComponent<TqvxReportPage>(&Report);
    subPage->SetName(QStringLiteral("SubPage"));
    TSheetBuilder::A4(*subPage);
    auto *subBand = NewComponent<TqvxMasterData>(subPage);
    subBand->SetName(QStringLiteral("SubData"));
    subBand->SetBounds(0, 0, 200, 24);
    subBand->SetRowCount(3);
    auto *subRow = NewComponent<TqvxMemoView>(subBand);
    subRow->SetName(QStringLiteral("SubRow"));
    subRow->SetBounds(0, 0, 200, 22);
    subRow->SetText(QStringLiteral("Subreport row [Line#]"));
    subRow->Frame()->SetTyp(AllSides());
    auto *sub = b.Add<TqvxSubreport>(QStringLiteral("Subreport"), 200, 30);
    sub->SetPage(subPage);

    // A band of two columns, after the sheets.
    TqvxReportPage *last = static_cast<TqvxReportPage *>(b.Band()->Parent());
    auto *columns = NewComponent<TqvxMasterData>(last);
    columns->SetName(QStringLiteral("ColumnsData"));
    columns->SetBounds(0, 1100, 718, 30);
    columns->SetRowCount(4);
    columns->SetColumns(2);
    columns->SetColumnWidth(300);
    columns->SetColumnGap(40);
    auto *cell = NewComponent<TqvxMemoView>(columns);
    cell->SetName(QStringLiteral("ColumnCell"));
    cell->SetBounds(0, 0, 260, 24);
    cell->SetText(QStringLiteral("Label [Line#]"));
    cell->Frame()->SetTyp(AllSides());

    // Character-printer objects on their own page.
    auto *dmp = NewComponent<TqvxDMPPage>(&Report);
    dmp->SetName(QStringLiteral("DMPPage"));
    auto *dmpBand = NewComponent<TqvxReportTitle>(dmp);
    dmpBand->SetName(QStringLiteral("DMPTitle"));
    dmpBand->SetBounds(0, 0, 700, 170);
    auto *dmpText = NewComponent<TqvxDMPMemoView>(dmpBand);
    dmpText->SetName(QStringLiteral("DMPText"));
    dmpText->SetBounds(0, 0, 300, 34);
    dmpText->SetText(QStringLiteral("Dot matrix text"));
    auto *dmpLine = NewComponent<TqvxDMPLineView>(dmpBand);
    dmpLine->SetName(QStringLiteral("DMPLine"));
    dmpLine->SetBounds(0, 85, 300, 0);
    auto *dmpCommand = NewComponent<TqvxDMPCommand>(dmpBand);
    dmpCommand->SetName(QStringLiteral("DMPCommand"));
    dmpCommand->SetBounds(400, 0, 20, 17);
}

// ---- pictures and measures ---------------------------------------------------------------------

struct TInk
{
    QRect Box;                 // of the pixels clearly inked; null for none
    double Sum = 0;            // darkness of all pixels, each channel counted
    std::vector<double> Cells; // the darkness in squares of kCell pixels, row by row
};

constexpr int kCell = 4;
constexpr int kClear = 200; // darkness (of 765) above which a pixel is clearly inked

int Darkness(QRgb Pixel)
{
    return 765 - qRed(Pixel) - qGreen(Pixel) - qBlue(Pixel);
}

TInk InkOf(const QImage &Image, const QRect &Area)
{
    TInk ink;
    const QRect area = Area.intersected(Image.rect());
    const int across = (area.width() + kCell - 1) / kCell;
    ink.Cells.assign(std::size_t(across * ((area.height() + kCell - 1) / kCell)), 0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(Image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int d = Darkness(line[x]);
            ink.Sum += d;
            ink.Cells[std::size_t(((y - area.top()) / kCell) * across + (x - area.left()) / kCell)] += d;
            if (d > kClear)
                ink.Box = ink.Box.isNull() ? QRect(x, y, 1, 1) : ink.Box.united(QRect(x, y, 1, 1));
        }
    }
    return ink;
}

// How far the ink of two pictures differs in amount, and in where it lies: the sum of the cells'
// differences over the sum of both inks (0 the same, 1 nothing in common).
double AmountDifference(const TInk &A, const TInk &B)
{
    const double most = std::max(A.Sum, B.Sum);
    return most <= 0 ? 0 : std::abs(A.Sum - B.Sum) / most;
}

double PlaceDifference(const TInk &A, const TInk &B)
{
    const double total = A.Sum + B.Sum;
    if (total <= 0)
        return 0;
    double diff = 0;
    const std::size_t n = std::min(A.Cells.size(), B.Cells.size());
    for (std::size_t i = 0; i < n; ++i)
        diff += std::abs(A.Cells[i] - B.Cells[i]);
    return diff / total;
}

// Tolerances, set from the measures of this report's objects on both printing paths (run with
// QVX_PREVIEW_PRINT_MEASURES set to see them): text and thin lines differ by antialiasing at
// their edges, up to 0.16 in amount (a wide alternate-dot frame) and 0.31 in place (a double
// frame). A symbol scaled by the device's resolution or a hatch of device pixels measures 0.3 to
// 1 in both. A dash pattern of device pixels, a sixth as long, averages to the grey of the right
// one at this scale; FramesDrawTest holds its length at 600 dpi.
constexpr int kBoxTolerance = 2;
constexpr double kAmountTolerance = 0.25;
constexpr double kPlaceTolerance = 0.35;

// An object of a prepared page as the preview places it, in preview pixels of the page.
struct TPlacedObject
{
    QString Name;
    QString ClassName;
    QRect Area;
};

QString FailureFolder()
{
    const QString folder = QDir::current().filePath(QStringLiteral("preview-against-print"));
    QDir().mkpath(folder);
    return folder;
}

// ---- the shared run -------------------------------------------------------------------------

struct TPrintedReport
{
    TqvxReport Report{nullptr};
    QTemporaryDir Dir;
    std::vector<QImage> Preview;
    std::vector<std::vector<TPlacedObject>> Objects;
    std::vector<QStringList> ShownTexts;
    std::map<QString, QString> Files;                    // path name -> PDF file
    std::map<QString, std::vector<QImage>> Printed;      // path name -> pages rasterised
    std::map<QString, std::vector<QString>> PrintedText; // path name -> text of each page
    QString Error;
};

std::unique_ptr<TPrintedReport> RunReport()
{
    auto run = std::make_unique<TPrintedReport>();
    TqvxReport &report = run->Report;
    qvxtest::QuietReport(report);
    BuildObjects(report);
    if (!report.PrepareReport()) {
        run->Error = report.Errors().join(QLatin1Char('\n'));
        return run;
    }
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    if (!pages) {
        run->Error = QStringLiteral("no prepared pages");
        return run;
    }
    for (int i = 0; i < pages->Count(); ++i) {
        TqvxReportPage *page = pages->GetPage(i);
        const QSize size(int(Round(page->PaperWidth() * qvx1mm)), int(Round(page->PaperHeight() * qvx1mm)));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            pages->DrawPage(i, &painter, 1, 1, 0, 0);
        }
        run->Preview.push_back(image);
        // Where the objects stand, as DrawPage placed them; the texts the preview drew.
        page = pages->GetPage(i);
        std::vector<TPlacedObject> placed;
        QStringList texts;
        for (TqvxComponent *c : page->AllObjects()) {
            auto *view = dynamic_cast<TqvxView *>(c);
            if (!view || dynamic_cast<TqvxBand *>(c) || view->Name().isEmpty())
                continue;
            const QRectF area((view->AbsLeft() + page->LeftMargin() * qvx1mm), (view->AbsTop() + page->TopMargin() * qvx1mm),
                              view->Width(), view->Height());
            placed.push_back({view->Name(), view->ClassName(), area.toAlignedRect()});
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(view); memo && !memo->AllowHTMLTags())
                for (const QString &word : memo->Text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    texts << word;
        }
        run->Objects.push_back(placed);
        run->ShownTexts.push_back(texts);
    }

    // The printing path, the report's own print to a PDF printer, and the export filter.
    run->Error = qvxtest::PrintAndExport(report, *pages, run->Dir.path(), run->Files);
    if (!run->Error.isEmpty())
        return run;
    for (const auto &[path, file] : run->Files) {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
        if (!document) {
            run->Error = QStringLiteral("poppler cannot read %1").arg(file);
            return run;
        }
        // At the preview's 96 pixels per inch.
        run->Printed[path] = qvxtest::Rasterise(*document, 96, &run->PrintedText[path]);
    }
    return run;
}

class PreviewAgainstPrint : public qvxtest::TSharedRunTest<TPrintedReport, RunReport>
{
};

// The preview's and the paper's pictures of an object side by side, with a gap, for a look; the
// PDF file beside them.
QString SaveFailure(const QString &Path, const QString &File, int Page, const TPlacedObject &Obj, const QImage &Preview,
                    const QImage &Printed, const QRect &Area)
{
    const QString pdf = QDir(FailureFolder()).filePath(Path + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    QFile::copy(File, pdf);
    const QRect area = Area.intersected(Preview.rect());
    QImage both(area.width() * 2 + 10, area.height(), QImage::Format_RGB32);
    both.fill(Qt::magenta);
    QPainter p(&both);
    p.drawImage(0, 0, Preview.copy(area));
    p.drawImage(area.width() + 10, 0, Printed.copy(area));
    p.end();
    const QString file = QDir(FailureFolder()).filePath(QStringLiteral("%1-p%2-%3.png").arg(Path).arg(Page + 1).arg(Obj.Name));
    both.save(file);
    return file;
}

TEST_F(PreviewAgainstPrint, EveryRegisteredReportClassIsInTheReport)
{
    // The template's objects: a subreport is not on the prepared pages itself, its rows are.
    std::set<QString> shown;
    for (TqvxComponent *obj : FRun->Report.AllObjects())
        shown.insert(obj->ClassName());
    const TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        if (!item || !item->ClassRef)
            continue;
        if (!item->Category.Contains(ctReport) && !item->Category.Contains(ctDMP))
            continue;
        EXPECT_TRUE(shown.count(item->ClassRef->ClassName())) << item->ClassRef->ClassName().toStdString() << " is not in the report";
    }
}

TEST_F(PreviewAgainstPrint, FilesPassQpdfsCheckAndHoldThePreviewsTexts)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    ASSERT_FALSE(qpdf.isEmpty()) << "qpdf is missing (scripts/install-deps.sh installs it)";
    for (const auto &[path, file] : FRun->Files) {
        SCOPED_TRACE(path.toStdString());
        QProcess check;
        check.start(qpdf, {QStringLiteral("--check"), file});
        ASSERT_TRUE(check.waitForFinished(60000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString() << check.readAllStandardError().toStdString();
        const std::vector<QString> &texts = FRun->PrintedText[path];
        ASSERT_EQ(texts.size(), FRun->ShownTexts.size());
        for (std::size_t page = 0; page < texts.size(); ++page) {
            QString printed = texts[page];
            printed.remove(QRegularExpression(QStringLiteral("\\s")));
            for (const QString &word : FRun->ShownTexts[page])
                EXPECT_TRUE(printed.contains(word)) << "page " << page + 1 << ": \"" << word.toStdString() << "\" not in the file's text "
                                                    << texts[page].toStdString();
        }
    }
}

TEST_F(PreviewAgainstPrint, EveryObjectPrintsAsThePreviewShowsIt)
{
    constexpr int kPad = 10; // digits and shadows may stand a little outside an object's rectangle
    for (const auto &[path, printed] : FRun->Printed) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(printed.size(), FRun->Preview.size());
        for (std::size_t page = 0; page < printed.size(); ++page) {
            const QImage &preview = FRun->Preview[page];
            const QImage &paper = printed[page];
            // The same paper within a millimetre: a page's size in pixels rounds its own way on
            // each side, and a character-printer page, a whole number of character cells wide,
            // prints on the standard paper its paper number names.
            EXPECT_LE(std::abs(paper.width() - preview.width()), 4) << "page " << page + 1;
            EXPECT_LE(std::abs(paper.height() - preview.height()), 4) << "page " << page + 1;
            for (const TPlacedObject &obj : FRun->Objects[page]) {
                const QRect area = obj.Area.adjusted(-kPad, -kPad, kPad, kPad);
                const TInk a = InkOf(preview, area);
                const TInk b = InkOf(paper, area);
                const double amount = AmountDifference(a, b);
                const double place = PlaceDifference(a, b);
                const auto edge = [](const QRect &A, const QRect &B) {
                    return std::max({std::abs(A.left() - B.left()), std::abs(A.top() - B.top()), std::abs(A.right() - B.right()),
                                     std::abs(A.bottom() - B.bottom())});
                };
                const bool boxesAgree = a.Box.isNull() == b.Box.isNull() && (a.Box.isNull() || edge(a.Box, b.Box) <= kBoxTolerance);
                const bool ok = boxesAgree && amount <= kAmountTolerance && place <= kPlaceTolerance;
                if (qEnvironmentVariableIsSet("QVX_PREVIEW_PRINT_MEASURES"))
                    std::printf("%s p%d %-24s box %d,%d %dx%d / %d,%d %dx%d amount %.3f place %.3f\n", qPrintable(path), int(page) + 1,
                                qPrintable(obj.Name), a.Box.x(), a.Box.y(), a.Box.width(), a.Box.height(), b.Box.x(), b.Box.y(),
                                b.Box.width(), b.Box.height(), amount, place);
                if (ok)
                    continue;
                const QString shot = SaveFailure(path, FRun->Files[path], int(page), obj, preview, paper, area);
                ADD_FAILURE() << path.toStdString() << " page " << page + 1 << " " << obj.Name.toStdString() << " ("
                              << obj.ClassName.toStdString() << "): ink box preview " << a.Box.x() << "," << a.Box.y() << " "
                              << a.Box.width() << "x" << a.Box.height() << ", paper " << b.Box.x() << "," << b.Box.y() << " "
                              << b.Box.width() << "x" << b.Box.height() << "; amount " << amount << ", place " << place
                              << "; both pictures in " << shot.toStdString();
            }
        }
    }
}

} // namespace
