/*
 * Turns RTF into a document and a document into compact text that test cases can compare with.
 * DescribeDocument starts DescribeFrame at the root frame; that function walks blocks and child
 * frames in document order and hands paragraphs to BlockText, which puts the paragraph format
 * before the runs and their formats. Lengths pass through Twips with a scale taken from the
 * TRichDocument, or from the default resolution for a plain QTextDocument. Failures to read are
 * reported as nonfatal gtest expectations, so the helpers still return a result after one.
 */
#include "RtfTestSupport.h"

#include "Rtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>

namespace qvxtest {

namespace {

// Divides a length by the length of one twip and rounds to the nearest whole twip, so that
// fractions lost in pixel conversion do not show up as differences. With 96 pixels per inch a twip
// is 96/1440 of a pixel, and 48 pixels give 720.
QString Twips(qreal Value, qreal PerTwip)
{
    return QString::number(std::lround(Value / PerTwip));
}

QString ColourName(const QBrush &Brush)
{
    return Brush.color().name();
}

// Builds the text inside the braces of a run, with parts in a fixed order because the expected
// strings are compared literally. An empty result means that the run has nothing to show.
QString CharFormatText(const QTextCharFormat &f, qreal ScaledPerTwip)
{
    QStringList parts;
    // A picture is described by its size alone; the early return leaves out font, colour and link
    // properties that the same format may carry.
    if (f.isImageFormat()) {
        const QTextImageFormat im = f.toImageFormat();
        return QStringLiteral("img %1x%2").arg(Twips(im.width(), ScaledPerTwip), Twips(im.height(), ScaledPerTwip));
    }
    // Weights above Medium count as bold, so DemiBold gives "b" as well and Medium does not.
    if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() > QFont::Medium)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontUnderline())
        parts << QStringLiteral("u");
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    // Only the first family is shown; fallback families after it do not affect the comparison.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << QStringLiteral("f=") + families.first();
    // Size and colours are written only when the format sets them itself, which keeps an inherited
    // default apart from an explicit value that happens to equal it.
    if (f.hasProperty(QTextFormat::FontPointSize))
        parts << QString::number(f.fontPointSize());
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg=") + ColourName(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg=") + ColourName(f.background());
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << QStringLiteral("sup");
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << QStringLiteral("sub");
    if (f.isAnchor())
        parts << QStringLiteral("href=") + f.anchorHref();
    return parts.join(QLatin1Char(' '));
}

QString BlockFormatText(const QTextBlock &Block, const TRichDocument *Rich)
{
    // Margins and the first-line indent use one scale, while spacing, line heights and tab
    // positions use the other. A TRichDocument supplies the two separately, so a length must be
    // divided by the scale it belongs to. Without one, both fall back to pixels per inch over the
    // 1440 twips of an inch.
    const qreal margin = Rich ? Rich->MarginPerTwip() : TRichDocument::DefaultDpi() / 1440;
    const qreal scaled = Rich ? Rich->ScaledPerTwip() : TRichDocument::DefaultDpi() / 1440;
    const QTextBlockFormat f = Block.blockFormat();
    QStringList parts;
    // The mask drops vertical alignment flags. Left alignment adds no part, as it is the ordinary
    // case.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        parts << QStringLiteral("qc");
    else if (a & (Qt::AlignRight | Qt::AlignTrailing))
        parts << QStringLiteral("qr");
    else if (a & Qt::AlignJustify)
        parts << QStringLiteral("qj");
    // The test is made on the rounded text, so a length that rounds to zero twips is left out just
    // like an unset one.
    const auto length = [&parts](const char *Name, const QString &Value) {
        if (Value != QLatin1String("0"))
            parts << QLatin1String(Name) + Value;
    };
    length("li", Twips(f.leftMargin(), margin));
    length("ri", Twips(f.rightMargin(), margin));
    length("fi", Twips(f.textIndent(), margin));
    length("sb", Twips(f.topMargin(), scaled));
    length("sa", Twips(f.bottomMargin(), scaled));
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: parts << QStringLiteral("lh%1%").arg(f.lineHeight()); break;
    case QTextBlockFormat::MinimumHeight: parts << QStringLiteral("lh>=") + Twips(f.lineHeight(), scaled); break;
    case QTextBlockFormat::FixedHeight: parts << QStringLiteral("lh=") + Twips(f.lineHeight(), scaled); break;
    default: break;
    }
    for (const QTextOption::Tab &t : f.tabPositions()) {
        // A left tab has no letter: at 2880 twips it reads "tab2880", and a right tab there reads
        // "tabr2880".
        const char *kind = t.type == QTextOption::RightTab ? "r" : t.type == QTextOption::CenterTab ? "c" : t.type == QTextOption::DelimiterTab ? "d" : "";
        parts << QStringLiteral("tab%1").arg(QLatin1String(kind)) + Twips(t.position, scaled);
    }
    if (const QTextList *list = Block.textList()) {
        static const char *styles[] = {"", "disc", "circle", "square", "decimal", "alpha", "ALPHA", "roman", "ROMAN"};
        // Qt numbers its list styles downwards from -1 for a disc, so the negated value indexes
        // the names: ListDecimal is -4 and gives "decimal". Values outside 1 to 8 are shown as
        // "?".
        const int style = -int(list->format().style());
        // itemNumber counts from zero, hence the added one: the third item of a decimal list reads
        // "list=decimal#3".
        parts << QStringLiteral("list=%1#%2").arg(QLatin1String(style > 0 && style <= 8 ? styles[style] : "?")).arg(list->itemNumber(Block) + 1);
        // The stored integer is printed as it is, without the conversion to twips the other
        // lengths go through.
        if (f.hasProperty(rfpListFirstIndent))
            parts << QStringLiteral("lfi%1").arg(f.intProperty(rfpListFirstIndent));
    }
    return parts.join(QLatin1Char(' '));
}

// Writes "P", the bracketed paragraph format if there is one, then the fragments in order. An
// empty paragraph without a format is just "P".
QString BlockText(const QTextBlock &Block, const TRichDocument *Rich)
{
    const qreal scaled = Rich ? Rich->ScaledPerTwip() : TRichDocument::DefaultDpi() / 1440;
    QString result = QStringLiteral("P");
    const QString format = BlockFormatText(Block, Rich);
    if (!format.isEmpty())
        result += QLatin1Char('[') + format + QLatin1Char(']');
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QString fmt = CharFormatText(f.charFormat(), scaled);
        if (!fmt.isEmpty())
            result += QLatin1Char('{') + fmt + QLatin1Char('}');
        QString text = f.text();
        // Line breaks within a paragraph and the placeholder of an embedded object are single
        // special characters; naming them makes them readable and keeps one paragraph on one line
        // of the description.
        text.replace(QChar(QChar::LineSeparator), QLatin1String("<br>"));
        text.replace(QChar(QChar::ObjectReplacementCharacter), QLatin1String("<obj>"));
        result += text;
    }
    return result;
}

// The lines a cell has of its own, as " [t=15 b=15]" (top, left, bottom, right; twips); empty
// for none.
QString CellBorders(const QTextTableCellFormat &Cell, qreal Scaled)
{
    // A side is listed only when it has both a positive width and a style other than none, so a
    // width alone does not count as a line.
    const struct
    {
        const char *Name;
        QTextFormat::Property Width;
        QTextFormat::Property Style;
    } sides[] = {
        {"t", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle},
        {"l", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle},
        {"b", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle},
        {"r", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle},
    };
    QStringList lines;
    for (const auto &side : sides)
        if (Cell.doubleProperty(side.Width) > 0 && Cell.intProperty(side.Style) != QTextFrameFormat::BorderStyle_None)
            lines << QStringLiteral("%1=%2").arg(QLatin1String(side.Name), Twips(Cell.doubleProperty(side.Width), Scaled));
    return lines.isEmpty() ? QString() : QStringLiteral(" [") + lines.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// Appends the description of a frame to Lines, in document order. Table cells are walked by row
// and column here rather than by recursion.
void DescribeFrame(QStringList &Lines, QTextFrame *Frame, const TRichDocument *Rich, const QString &Indent)
{
    const qreal scaled = Rich ? Rich->ScaledPerTwip() : TRichDocument::DefaultDpi() / 1440;
    for (auto it = Frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(child);
            // A frame that is not a table gets no line of its own; its content appears as if it
            // stood directly in the parent.
            if (!table) {
                DescribeFrame(Lines, child, Rich, Indent);
                continue;
            }
            const QTextTableFormat tf = table->format();
            QStringList widths;
            // Only fixed widths have a length to convert. Variable and percentage columns are both
            // shown as "*".
            for (const QTextLength &l : tf.columnWidthConstraints())
                widths << (l.type() == QTextLength::FixedLength ? Twips(l.rawValue(), scaled) : QStringLiteral("*"));
            Lines << Indent + QStringLiteral("T[%1x%2 w=%3 border=%4 gap=%5]")
                                  .arg(table->rows())
                                  .arg(table->columns())
                                  .arg(widths.join(QLatin1Char(',')))
                                  .arg(Twips(tf.border(), scaled))
                                  .arg(Twips(table->cellAt(0, 0).format().toTableCellFormat().leftPadding(), scaled));
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    // For merged cells cellAt returns the same cell at every grid position it
                    // covers, so its text is repeated there and the number of cell lines stays
                    // rows times columns.
                    const QTextTableCell cell = table->cellAt(r, c);
                    Lines << Indent + QStringLiteral("| cell %1,%2").arg(r).arg(c) + CellBorders(cell.format().toTableCellFormat(), scaled);
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (ci.currentFrame() == nullptr)
                            Lines << Indent + QStringLiteral("| ") + BlockText(ci.currentBlock(), Rich);
                }
            continue;
        }
        Lines << Indent + BlockText(it.currentBlock(), Rich);
    }
}

} // namespace

// The expectation does not stop the test, so the caller gets the document even when the reader
// rejects the input. The message quotes the first 40 bytes to identify the case.
std::unique_ptr<TRichDocument> ReadRtfDocument(const QByteArray &Rtf, bool Reference)
{
    auto document = std::make_unique<TRichDocument>(Reference);
    QTextCursor cursor(document.get());
    EXPECT_TRUE(ReadRtf(Rtf, cursor)) << "not RTF: " << Rtf.left(40).toStdString();
    return document;
}

QString DescribeDocument(const QTextDocument &Document)
{
    QStringList lines;
    // The cast gives null for a plain QTextDocument, which selects the default scale throughout
    // the walk.
    DescribeFrame(lines, Document.rootFrame(), dynamic_cast<const TRichDocument *>(&Document), QString());
    return lines.join(QLatin1Char('\n'));
}

// Describes the first block directly, without walking frames, so the result never has table or
// cell lines.
QString DescribeFirstParagraph(const QTextDocument &Document)
{
    return BlockText(Document.begin(), dynamic_cast<const TRichDocument *>(&Document));
}

// The path is relative to the data directory fixed at compile time. A file that cannot be opened
// fails both expectations and yields an empty array.
QByteArray TestDataFile(const QString &RelativePath)
{
    QFile file(QStringLiteral(QVX_TEST_DATA_DIR "/") + RelativePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "missing test data: " << RelativePath.toStdString();
    const QByteArray data = file.readAll();
    EXPECT_FALSE(data.isEmpty()) << "empty test data: " << RelativePath.toStdString();
    return data;
}

} // namespace qvxtest
