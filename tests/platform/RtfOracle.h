#pragma once
// What independent RTF readers make of a document, in a form our documents can be compared with:
// unrtf's HTML output as the sequence of visible characters with their character formats, the
// hyperlinks and the pictures; pandoc's JSON as the sizes of the tables. The outputs are committed
// under tests/data/rtf (tests/tools/rtf/make_goldens.sh makes them), so the tests need neither
// program.
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QStringList>

#include <string>
#include <vector>

class QTextDocument;

namespace qvxtest {

enum TOracleFlag : unsigned {
    ofBold = 1,
    ofItalic = 2,
    ofUnderline = 4,
    ofStrike = 8,
    ofSuper = 16,
    ofSub = 32,
};

struct TOracleChar
{
    char32_t Char = 0;
    unsigned Flags = 0;
    // 0 for the automatic colour (black counts as automatic: unrtf writes it for "\cf0").
    QRgb Fore = 0;
    QRgb Back = 0;
    // Text of a hyperlink (our documents only): readers show such text by the field's name, by
    // its result or not at all, so only the character is compared, where the reader shows it.
    bool Link = false;
    bool operator==(const TOracleChar &) const = default;
};

// The visible characters (white space left out), the hyperlink targets in order, and the number
// of pictures.
struct TOracleView
{
    std::vector<TOracleChar> Chars;
    QStringList Links;
    int Pictures = 0;
};

TOracleView UnrtfView(const QByteArray &Html);
// The same of our document; a list paragraph begins with its marker as the readers show it.
TOracleView DocumentView(const QTextDocument &Document);
// Empty when the two agree, else where and how they first differ. Links are compared when the
// expected view has any: a reader that reads no link at all says nothing about them.
std::string CompareViews(const TOracleView &Expected, const TOracleView &Actual);

// Columns x rows of each table, in order.
QList<QSize> PandocTables(const QByteArray &Json);
// The hyperlink targets pandoc read, a run of pieces of one link counted once.
QStringList PandocLinks(const QByteArray &Json);
QList<QSize> DocumentTables(const QTextDocument &Document);

} // namespace qvxtest
