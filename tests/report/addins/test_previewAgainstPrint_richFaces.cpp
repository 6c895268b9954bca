// A rich text whose RTF names a face that maps the Kangxi radicals onto the ideographs (the Noto
// CJK families an author may have installed) prints the characters typed: printed through the
// report's printing path and exported with the PDF filter, both files read back with poppler as
// the text stands in the RTF, while the RTF the object keeps still names the font it named.
#include "richtext/qvxRich.h"

#include "AddedFonts.h"
#include "Rtf.h"
#include "RxRichEdit.h"
#include "qvxDrawText_fonts.h"
#include "test_previewAgainstPrint_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Ideographs that each have a Kangxi radical of the same look, and some text around them:
// digits and an ellipsis after Latin letters, which the Chinese faces once drew in glyphs of
// their own that no character maps to.
const QString kTyped = QStringLiteral("小计金额一二三大山日月黑体文字 Abc 123 xyz… 合计 120 元");

// Text as RTF writes it: every character outside ASCII as "\uN?".
QByteArray RtfText(const QString &Text)
{
    QByteArray out;
    for (const QChar c : Text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
    }
    return out;
}

// The typed text in the font, regular and then bold.
QByteArray RtfIn(const QString &Family)
{
    return "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 " + Family.toLatin1() + ";}}\\f0\\fs20 "
           + RtfText(kTyped) + "\\par\\b " + RtfText(kTyped) + "\\b0\\par}";
}

} // namespace

TEST(PrintedFaces, ARichTextInAFaceThatMapsTheRadicalsPrintsTheCharactersTyped)
{
    const qvxtest::TAddedFonts fonts(qvxtest::NotoCjkFiles(), qvxClearFontFaces);
    ASSERT_TRUE(fonts.Missing.isEmpty()) << fonts.Missing.join(QLatin1Char(' ')).toStdString()
                                         << " missing (scripts/install-deps.sh installs fonts-noto-cjk)";
    const QStringList families{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};

    // One small page per family.
    TqvxReport report(nullptr);
    qvxtest::QuietReport(report);
    std::vector<TqvxRichView *> views;
    for (int i = 0; i < families.size(); ++i) {
        auto *rich = NewComponent<TqvxRichView>(qvxtest::AddCasePage(report, i, 80));
        rich->SetName(QStringLiteral("Rich%1").arg(i));
        rich->SetBounds(0, 0, 380, 70);
        rich->RichEdit()->LoadFromBytes(RtfIn(families[i]));
        views.push_back(rich);
    }
    ASSERT_TRUE(report.PrepareReport()) << report.Errors().join(QLatin1Char('\n')).toStdString();
    auto *pages = dynamic_cast<TqvxPreviewPages *>(report.PreviewPages());
    ASSERT_TRUE(pages);
    QTemporaryDir dir;
    std::map<QString, QString> files;
    const QString failed = qvxtest::PrintAndExport(report, *pages, dir.path(), files);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    QString typed = kTyped;
    typed.remove(QLatin1Char(' '));
    for (const auto &[way, file] : files) {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(file);
        ASSERT_TRUE(document) << way.toStdString();
        ASSERT_EQ(document->numPages(), families.size()) << way.toStdString();
        for (int i = 0; i < families.size(); ++i) {
            std::unique_ptr<Poppler::Page> page = document->page(i);
            ASSERT_TRUE(page);
            QString text = page->text(QRectF());
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_EQ(text, typed + typed) << families[i].toStdString() << " " << way.toStdString() << " prints \"" << text.toStdString() << "\"";
        }
    }
    // What the template keeps names the font as the RTF did.
    for (int i = 0; i < families.size(); ++i) {
        const QByteArray kept = WriteRtf(*views[std::size_t(i)]->RichEdit()->Document());
        EXPECT_TRUE(kept.contains(" " + families[i].toLatin1() + ";}")) << kept.toStdString();
        EXPECT_FALSE(kept.contains("QVX")) << kept.toStdString();
    }
}
