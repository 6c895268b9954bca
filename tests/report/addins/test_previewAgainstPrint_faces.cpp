// Every Chinese, Japanese or Korean face the designer's font box offers prints the characters
// typed: a text in each is printed to PDF through the report's printing path and read back with
// poppler. The Noto CJK faces the program installs map the Kangxi radicals onto the ideographs
// they look like, and a PDF file's text would give the radicals back ("⼩" for "小"); such a
// family must print through a face without those mappings.
#include "AddedFonts.h"
#include "FontSubstitution.h"
#include "QtPrinterBackend.h"
#include "controls/qvxCtrls_font.h"
#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxDrawText_fonts.h"
#include "qvxPreviewPages.h"
#include "qvxPrinter.h"
#include "test_previewAgainstPrint_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ideographs that each have a Kangxi radical of the same look, and some text around them.
const QString kTyped = QStringLiteral("小计金额一二三大山日月黑体文字 Abc 123");

bool WritesChinese(const QString &Family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(Family);
    return systems.contains(QFontDatabase::SimplifiedChinese) || systems.contains(QFontDatabase::TraditionalChinese)
           || systems.contains(QFontDatabase::Japanese) || systems.contains(QFontDatabase::Korean);
}

} // namespace

TEST(PrintedFaces, EveryChineseFaceTheFontBoxOffersPrintsTheCharactersTyped)
{
    const qvxtest::TAddedFonts fonts(qvxtest::NotoCjkFiles(), qvxClearFontFaces);
    ASSERT_TRUE(fonts.Missing.isEmpty()) << fonts.Missing.join(QLatin1Char(' ')).toStdString()
                                         << " missing (scripts/install-deps.sh installs fonts-noto-cjk)";
    ResetGlobalPrinters(std::make_unique<TPdfPrinterBackend>());

    // The families as the font box lists them: installed ones and the Windows names the
    // substitution table stands for; those that write Chinese, Japanese or Korean themselves, or
    // whose substitute does.
    QStringList names;
    {
        TqvxFontComboBox box;
        box.ShowMRU = false;
        box.PopulateList();
        for (int i = 0; i < box.count(); ++i) {
            const QString name = box.itemText(i);
            if (WritesChinese(name) || WritesChinese(ResolveFontFamily(name)))
                names << name;
        }
    }
    ASSERT_TRUE(names.contains(QStringLiteral("Noto Sans CJK SC"))) << names.join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(names.contains(QStringLiteral("Noto Serif CJK TC")));
    ASSERT_TRUE(names.contains(QStringLiteral("宋体")));

    // One small page per family, in the family's regular and bold.
    TqvxReport report(nullptr);
    qvxtest::QuietReport(report);
    for (int i = 0; i < names.size(); ++i) {
        TqvxReportTitle *band = qvxtest::AddCasePage(report, i, 50);
        for (const bool bold : {false, true}) {
            auto *memo = NewComponent<TqvxMemoView>(band);
            memo->SetName(QStringLiteral("Text%1%2").arg(i).arg(bold ? QStringLiteral("b") : QString()));
            memo->SetBounds(0, bold ? 24 : 0, 380, 22);
            memo->SetText(kTyped);
            memo->Font()->SetName(names[i]);
            memo->Font()->SetSize(10);
            memo->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
        }
    }
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(QLatin1Char('\n')).toStdString();
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    ASSERT_TRUE(pages);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("faces.pdf"));
    report.PrintOptions()->SetPrnOutFileName(file);
    ASSERT_TRUE(pages->Print());
    ResetGlobalPrinters(nullptr);

    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->numPages(), names.size());
    QString typed = kTyped;
    typed.remove(QLatin1Char(' '));
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        ASSERT_TRUE(page);
        QString text = page->text(QRectF());
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        EXPECT_EQ(text, typed + typed) << names[i].toStdString() << " prints \"" << text.toStdString() << "\"";
    }
}
