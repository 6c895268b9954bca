/*
 * Reduces formatted text to a list of visible characters with flags and colours, plus links and a
 * count of pictures, so that two readers of one document can be compared. UnrtfView builds such a
 * view from HTML and DocumentView from a QTextDocument; both pass their text through AddChars,
 * which drops blanks, so spacing and line breaks never count as differences. CompareViews then
 * describes the first mismatch. Tables, and links from Pandoc's JSON, are extracted by separate
 * functions that return plain lists.
 */
#include "RtfOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <sstream>

namespace qvxtest {

namespace {

bool IsBlank(char32_t C)
{
    // Covers the no-break space, the line and paragraph separators and the ideographic space.
    // Other wide spaces, such as the em space U+2003, are not in the list and are compared as
    // characters.
    return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == 0xA0 || C == 0x2028 || C == 0x2029 || C == 0x3000;
}

QRgb Colour(const QString &Text)
{
    // The mask removes the alpha byte that rgb() puts on top: "#FF0000" becomes 0xFF0000, and
    // black becomes 0 instead of 0xFF000000.
    const QRgb rgb = QColor::fromString(Text).rgb() & 0xFFFFFF;
    return rgb; // black is 0: the automatic colour
}

// An open HTML element and the formatting it adds. Separate booleans tell whether a colour was
// given, since 0 is also black: black text inside a red element must still replace the red.
struct TTag
{
    QString Name;
    unsigned Flags = 0;
    bool HasFore = false;
    bool HasBack = false;
    QRgb Fore = 0;
    QRgb Back = 0;
};

// Named entities, matched with their case. A name that is not listed yields no text.
const std::pair<const char *, char32_t> kEntities[] = {
    {"amp", '&'},        {"lt", '<'},          {"gt", '>'},         {"quot", '"'},       {"apos", '\''},
    {"nbsp", 0xA0},      {"bull", 0x2022},     {"middot", 0xB7},    {"ldquo", 0x201C},   {"rdquo", 0x201D},
    {"lsquo", 0x2018},   {"rsquo", 0x2019},    {"mdash", 0x2014},   {"ndash", 0x2013},   {"hellip", 0x2026},
    {"yen", 0xA5},       {"euro", 0x20AC},     {"copy", 0xA9},      {"reg", 0xAE},       {"emsp", 0x2003},
    {"ensp", 0x2002},    {"thinsp", 0x2009},   {"shy", 0xAD},
};

void AddChars(TOracleView &View, const QString &Text, unsigned Flags, QRgb Fore, QRgb Back, bool Link = false)
{
    // Converted to whole code points, so a character stored as a surrogate pair counts once.
    const QList<uint> codes = Text.toUcs4();
    for (const uint c : codes) {
        // U+FFFC is the placeholder for an embedded object and U+00AD the soft hyphen; neither is
        // visible text to compare.
        if (IsBlank(c) || c == 0xFFFC || c == 0xAD)
            continue;
        View.Chars.push_back(TOracleChar{c, Flags, Fore, Back, Link});
    }
}

void ViewOfFrame(TOracleView &View, QTextFrame *Frame);

void ViewOfBlock(TOracleView &View, const QTextBlock &Block)
{
    // Qt keeps a list marker outside the block's fragments, so it is added here as characters
    // without format: a bullet for the three unnumbered styles, otherwise the item's own text,
    // such as "1.".
    if (const QTextList *list = Block.textList()) {
        const QTextListFormat::Style style = list->format().style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
        AddChars(View, bullet ? QString(QChar(0x2022)) : list->itemText(Block), 0, 0, 0);
    }
    // Holds the address of the preceding fragment's link. A link with one bold word in the middle
    // comes as three fragments but is listed once; plain text in between resets this, and the same
    // address is then listed again.
    QString link;
    for (auto it = Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat format = f.charFormat();
        if (format.isImageFormat()) {
            // Equal neighbouring images share one fragment with one placeholder character each, so
            // its length is the number of pictures.
            View.Pictures += f.length();
            continue;
        }
        const bool isLink = format.isAnchor() && !format.anchorHref().isEmpty();
        if (isLink && format.anchorHref() != link)
            View.Links << format.anchorHref();
        link = isLink ? format.anchorHref() : QString();
        unsigned flags = 0;
        // Weights above Medium (500) count as bold, so DemiBold (600) does and Medium does not.
        if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() > QFont::Medium)
            flags |= ofBold;
        if (format.fontItalic())
            flags |= ofItalic;
        if (format.fontUnderline())
            flags |= ofUnderline;
        if (format.fontStrikeOut())
            flags |= ofStrike;
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            flags |= ofSuper;
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            flags |= ofSub;
        // A missing brush gives 0, the same value as black, in line with Colour.
        const QRgb fore = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().rgb() & 0xFFFFFF : 0;
        const QRgb back = format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color().rgb() & 0xFFFFFF : 0;
        AddChars(View, f.text(), flags, fore, back, isLink);
    }
}

void ViewOfFrame(TOracleView &View, QTextFrame *Frame)
{
    for (auto it = Frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(child)) {
                for (int r = 0; r < table->rows(); ++r)
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        // cellAt returns a merged cell for every position it covers. Only its top
                        // left position is used: for a cell over columns 0 and 1, the visit to
                        // column 1 finds column() == 0 and skips it, so the text is not added
                        // twice.
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                            if (ci.currentFrame() == nullptr)
                                ViewOfBlock(View, ci.currentBlock());
                    }
            } else {
                ViewOfFrame(View, child);
            }
            continue;
        }
        ViewOfBlock(View, it.currentBlock());
    }
}

std::string CharText(const TOracleChar &C)
{
    std::ostringstream s;
    // The stream keeps its number base, so each hexadecimal value is followed by a return to
    // decimal. Colours have no leading zeros: 0x0000FF shows as #ff.
    s << QString::fromUcs4(&C.Char, 1).toStdString() << " (U+" << std::hex << unsigned(C.Char) << std::dec << ", flags " << C.Flags;
    if (C.Fore)
        s << ", fg #" << std::hex << C.Fore << std::dec;
    if (C.Back)
        s << ", bg #" << std::hex << C.Back << std::dec;
    s << ")";
    return s.str();
}

void TablesOf(const QJsonArray &Blocks, QList<QSize> &Tables)
{
    for (const QJsonValue &value : Blocks) {
        const QJsonObject block = value.toObject();
        const QString type = block.value(QLatin1String("t")).toString();
        const QJsonValue content = block.value(QLatin1String("c"));
        if (type == QLatin1String("Table")) {
            const QJsonArray c = content.toArray();
            // Adds up the rows of the head, of each body (its own head rows and its plain rows)
            // and of the foot. One head row and three body rows over two columns give QSize(2, 4),
            // the width being the columns.
            int rows = c.at(3).toArray().at(1).toArray().size();
            for (const QJsonValue &body : c.at(4).toArray())
                rows += body.toArray().at(2).toArray().size() + body.toArray().at(3).toArray().size();
            rows += c.at(5).toArray().at(1).toArray().size();
            Tables << QSize(c.at(2).toArray().size(), rows);
            continue;
        }
        // Blocks inside lists, quotes and divisions.
        if (content.isArray()) {
            // A bullet list holds one array of blocks for each item, a quote holds its blocks
            // directly; the loop serves the first and the call after it the second. An array taken
            // as a block converts to an empty object, so no table is counted by both.
            const QJsonArray inner = content.toArray();
            for (const QJsonValue &item : inner)
                if (item.isArray())
                    TablesOf(item.toArray(), Tables);
            TablesOf(inner, Tables);
        }
    }
}

} // namespace

TOracleView UnrtfView(const QByteArray &Html)
{
    TOracleView view;
    const QString html = QString::fromUtf8(Html);
    qsizetype i = html.indexOf(QLatin1String("<body"));
    if (i < 0)
        return view;
    i = html.indexOf(QLatin1Char('>'), i) + 1;
    std::vector<TTag> stack;
    // Works out the format at the current position from the open tags, outermost first: flags add
    // up, while a later colour replaces an earlier one. Blue inside red gives blue, and italic
    // inside bold gives both.
    const auto current = [&stack](unsigned &Flags, QRgb &Fore, QRgb &Back, bool &InLink) {
        Flags = 0;
        Fore = 0;
        Back = 0;
        InLink = false;
        for (const TTag &t : stack) {
            Flags |= t.Flags;
            if (t.HasFore)
                Fore = t.Fore;
            if (t.HasBack)
                Back = t.Back;
            if (t.Name == QLatin1String("a"))
                InLink = true;
        }
    };
    static const QRegularExpression colourAttribute(QStringLiteral("color=\"(#[0-9a-fA-F]{6})\""));
    static const QRegularExpression backAttribute(QStringLiteral("background:(#[0-9a-fA-F]{6})"));
    // Accepts repeated quotes around the address, so href=""x"" still gives x.
    static const QRegularExpression hrefAttribute(QStringLiteral("href=\"+([^\"]*)\"+"));
    while (i < html.size()) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            // Tested before ordinary tags because a comment may contain '>' itself. A comment
            // without an end takes the rest of the text.
            if (html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype end = html.indexOf(QLatin1String("-->"), i);
                i = end < 0 ? html.size() : end + 3;
                continue;
            }
            const qsizetype end = html.indexOf(QLatin1Char('>'), i);
            const QString tag = html.mid(i + 1, (end < 0 ? html.size() : end) - i - 1);
            i = end < 0 ? html.size() : end + 1;
            if (tag.startsWith(QLatin1Char('/'))) {
                const QString name = tag.mid(1).trimmed().toLower();
                for (auto it = stack.rbegin(); it != stack.rend(); ++it)
                    if (it->Name == name) {
                        // Removes the innermost open tag of that name even if others were opened
                        // after it; those stay in force. A reverse iterator's base() lies one
                        // element further on, so std::next(it).base() is the element found. A
                        // closing tag without a partner changes nothing.
                        stack.erase(std::next(it).base());
                        break;
                    }
                continue;
            }
            const QString name = tag.section(QLatin1Char(' '), 0, 0).toLower();
            // The first body tag was passed before the loop, so another opening one ends the scan.
            if (name == QLatin1String("body"))
                break;
            if (name == QLatin1String("img")) {
                ++view.Pictures;
                continue;
            }
            // These elements have no closing tag and would otherwise stay on the stack to the end.
            if (name == QLatin1String("br") || name == QLatin1String("hr") || name == QLatin1String("meta"))
                continue;
            TTag t;
            t.Name = name;
            if (name == QLatin1String("b"))
                t.Flags = ofBold;
            else if (name == QLatin1String("i"))
                t.Flags = ofItalic;
            else if (name == QLatin1String("u"))
                t.Flags = ofUnderline;
            else if (name == QLatin1String("s") || name == QLatin1String("strike"))
                t.Flags = ofStrike;
            else if (name == QLatin1String("sup"))
                t.Flags = ofSuper;
            else if (name == QLatin1String("sub"))
                t.Flags = ofSub;
            if (const auto m = colourAttribute.match(tag); m.hasMatch() && name == QLatin1String("font")) {
                t.HasFore = true;
                t.Fore = Colour(m.captured(1));
            }
            if (const auto m = backAttribute.match(tag); m.hasMatch()) {
                t.HasBack = true;
                t.Back = Colour(m.captured(1));
            }
            if (name == QLatin1String("a")) {
                // The address is kept here, but the text inside the link is left out of the
                // characters below; CompareViews allows for that.
                if (const auto m = hrefAttribute.match(tag); m.hasMatch())
                    view.Links << m.captured(1);
            }
            stack.push_back(t);
            continue;
        }
        // Text and entities.
        QString text;
        if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i);
            const QString entity = html.mid(i + 1, end - i - 1);
            i = end + 1;
            if (entity.startsWith(QLatin1Char('#'))) {
                // Both notations give the code point: "#x2022" is read as hexadecimal and "#8226"
                // as decimal, each a bullet.
                const char32_t code = entity.startsWith(QLatin1String("#x")) ? entity.mid(2).toUInt(nullptr, 16) : entity.mid(1).toUInt();
                text = QString::fromUcs4(&code, 1);
            } else {
                for (const auto &[entityName, code] : kEntities)
                    if (entity == QLatin1String(entityName))
                        text = QString::fromUcs4(&code, 1);
            }
        } else {
            // The run ends before the next tag or entity. It has at least one character, since the
            // current one is neither '<' nor '&', so the loop moves on.
            const qsizetype next = html.indexOf(QRegularExpression(QStringLiteral("[<&]")), i);
            const qsizetype end = next < 0 ? html.size() : next;
            text = html.mid(i, end - i);
            i = end;
        }
        unsigned flags;
        QRgb fore;
        QRgb back;
        bool inLink;
        current(flags, fore, back, inLink);
        if (!inLink)
            AddChars(view, text, flags, fore, back);
    }
    return view;
}

TOracleView DocumentView(const QTextDocument &Document)
{
    TOracleView view;
    ViewOfFrame(view, Document.rootFrame());
    return view;
}

// Returns an empty string when the views agree, else a description of the first difference. The
// arguments are not interchangeable: only link text in Actual may be passed over.
std::string CompareViews(const TOracleView &Expected, const TOracleView &Actual)
{
    std::ostringstream s;
    const auto context = [&Expected](std::size_t At) {
        QString text;
        // Shows up to ten characters before the position and ten from it on. The test for At >= 10
        // keeps the unsigned subtraction from wrapping near the start.
        for (std::size_t j = At >= 10 ? At - 10 : 0; j < std::min(Expected.Chars.size(), At + 10); ++j)
            text += QString::fromUcs4(&Expected.Chars[j].Char, 1);
        return text.toStdString();
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < Expected.Chars.size() && j < Actual.Chars.size()) {
        const TOracleChar &e = Expected.Chars[i];
        const TOracleChar &a = Actual.Chars[j];
        if (a.Link) {
            // A link's text counts where the reader shows it, else the whole run is passed over.
            std::size_t end = j;
            while (end < Actual.Chars.size() && Actual.Chars[end].Link)
                ++end;
            // The length is checked first so that the loop cannot read past the expected text.
            // Only the characters are compared, not their format. With "see" and "now" around a
            // link "here", an expected "seenow" leaves i at the "n" while j skips four characters.
            bool shown = i + (end - j) <= Expected.Chars.size();
            for (std::size_t k = 0; shown && k < end - j; ++k)
                shown = Expected.Chars[i + k].Char == Actual.Chars[j + k].Char;
            if (shown)
                i += end - j;
            j = end;
            continue;
        }
        if (!(e == a)) {
            s << "character " << i << " differs: expected " << CharText(e) << ", got " << CharText(a) << " near \"" << context(i) << "\"";
            return s.str();
        }
        ++i;
        ++j;
    }
    // The loop above stops when the expected text is used up, so a link at the very end has still
    // to be passed over.
    while (j < Actual.Chars.size() && Actual.Chars[j].Link)
        ++j;
    if (i < Expected.Chars.size() || j < Actual.Chars.size()) {
        s << "the texts end differently: " << Expected.Chars.size() - i << " characters expected and " << Actual.Chars.size() - j
          << " got after character " << i << " near \"" << context(i) << "\"";
        return s.str();
    }
    // Links are compared only if the expected side has some; then their number and order must
    // match too.
    if (!Expected.Links.isEmpty() && Expected.Links != Actual.Links) {
        s << "links differ: expected " << Expected.Links.join(QLatin1Char(' ')).toStdString() << ", got "
          << Actual.Links.join(QLatin1Char(' ')).toStdString();
        return s.str();
    }
    if (Expected.Pictures != Actual.Pictures) {
        s << "expected " << Expected.Pictures << " pictures, got " << Actual.Pictures;
        return s.str();
    }
    return {};
}

QList<QSize> PandocTables(const QByteArray &Json)
{
    QList<QSize> tables;
    // Input that is not valid JSON ends up as an empty array here, and so as an empty list.
    TablesOf(QJsonDocument::fromJson(Json).object().value(QLatin1String("blocks")).toArray(), tables);
    return tables;
}

QStringList PandocLinks(const QByteArray &Json)
{
    QStringList links;
    const std::function<void(const QJsonValue &)> walk = [&](const QJsonValue &Value) {
        if (Value.isArray()) {
            for (const QJsonValue &v : Value.toArray())
                walk(v);
            return;
        }
        if (!Value.isObject())
            return;
        const QJsonObject o = Value.toObject();
        if (o.value(QLatin1String("t")).toString() == QLatin1String("Link")) {
            const QString url = o.value(QLatin1String("c")).toArray().at(2).toArray().at(0).toString();
            // Equal addresses in a row are listed once: a, a, b, a gives a, b, a.
            if (links.isEmpty() || links.last() != url)
                links << url;
            return;
        }
        walk(o.value(QLatin1String("c")));
    };
    walk(QJsonDocument::fromJson(Json).object().value(QLatin1String("blocks")));
    return links;
}

QList<QSize> DocumentTables(const QTextDocument &Document)
{
    QList<QSize> tables;
    // Looks only at the direct children of the root frame. A plain block has a null currentFrame,
    // which the cast passes on as null. Sizes are columns by rows, as in TablesOf.
    for (auto it = Document.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables << QSize(table->columns(), table->rows());
    return tables;
}

} // namespace qvxtest
