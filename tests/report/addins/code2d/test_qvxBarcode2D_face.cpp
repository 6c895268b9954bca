// The 2D code's text band in the faces a text object of the same font and text draws in: both
// drawn into PDF files, whose fonts and text poppler reads back.
#include "../PdfDrawingSupport.h"
#include "Components.h"
#include "code2d/qvxBarcode2D.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <functional>
#include <memory>

namespace {

constexpr int Dpi = 600;

struct TPdfFonts
{
    QStringList Fonts; // the embedded faces by name, without their subset tags, sorted
    QString Text;
};

TPdfFonts DrawnFonts(const QString &FileName, const std::function<void(QPainter &)> &Draw)
{
    TPdfFonts result;
    if (!qvxtest::DrawIntoPdf(FileName, Dpi, Draw))
        return result;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(FileName);
    if (!document || document->numPages() != 1)
        return result;
    for (const Poppler::FontInfo &font : document->fonts()) {
        QString name = font.name();
        // "ABCDEF+Face": the tag names the subset only.
        if (name.size() > 7 && name[6] == QLatin1Char('+'))
            name = name.mid(7);
        if (!result.Fonts.contains(name))
            result.Fonts << name;
    }
    result.Fonts.sort();
    result.Text = document->page(0)->text(QRectF());
    return result;
}

} // namespace

// A QR code showing its text and a text object, each in the font and with the text of a case,
// in PDF files: the code's text band is drawn in the faces of the text object (for Arial with
// Chinese text, the project's Chinese face for the ideographs, not a face the paint engine
// falls back to), and reads back as typed.
TEST(Barcode2DFace, CodeTextFace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *Font;
        bool Bold;
        const char *Text;
    } cases[] = {
        {"Arial", false, "装订胶圈"},
        {"Arial", false, "合计 2024"},
        {"Arial", true, "装订胶圈"},
        {"宋体", false, "装订 No.7"},
        {"Courier New", false, "12345"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        SCOPED_TRACE(std::string(c.Font) + (c.Bold ? " bold: " : ": ") + c.Text);
        TqvxReport report(nullptr);
        report.AfterConstruction();
        auto *code = NewComponent<TqvxBarcode2DView>(&report);
        code->SetName(QStringLiteral("Code1"));
        code->SetBarType(bcCodeQR);
        code->SetText(text);
        code->SetShowText(true);
        code->SetBounds(10, 10, 0, 0);
        auto *memo = NewComponent<TqvxMemoView>(&report);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(10, 10, 300, 40);
        memo->SetText(text);
        for (TFont *font : {code->Font(), memo->Font()}) {
            font->SetName(QString::fromUtf8(c.Font));
            font->SetSize(12);
            font->SetStyle(c.Bold ? TFontStyles{fsBold} : TFontStyles{});
        }
        const TPdfFonts drawnCode = DrawnFonts(dir.filePath(QStringLiteral("code.pdf")), [&](QPainter &P) {
            code->Draw(&P, Dpi / 96.0, Dpi / 96.0, 0, 0);
        });
        const TPdfFonts drawnMemo = DrawnFonts(dir.filePath(QStringLiteral("memo.pdf")), [&](QPainter &P) {
            memo->Draw(&P, Dpi / 96.0, Dpi / 96.0, 0, 0);
        });
        ASSERT_FALSE(drawnMemo.Fonts.isEmpty());
        EXPECT_EQ(drawnCode.Fonts, drawnMemo.Fonts);
        EXPECT_FALSE(drawnCode.Fonts.join(u',').contains(QStringLiteral("WenQuanYi"))) << drawnCode.Fonts.join(u',').toStdString();
        EXPECT_EQ(drawnCode.Text.simplified(), text) << drawnCode.Text.toStdString();
    }
}
