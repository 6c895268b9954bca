/*
 * Implements a rich text control around a single text document: it loads and saves RTF or plain
 * text, edits and formats a selection, exposes paragraphs as a list of strings, and paints bands
 * of the laid-out text. It works in two modes: with an editing widget, whose cursor is the
 * authoritative one, or in reference layout over a bare widget, where FCursor takes that role.
 * Methods fetch the cursor through WorkCursor, act on it, and give it back with SyncCursor when
 * the selection must reach the widget. Content changes raise FRevision, which RenderTop compares
 * to decide whether its cached layout of the text's beginning can be reused.
 */
#include "RxRichEdit.h"

#include "ClassRegistry.h"
#include "CodePages.h"
#include "Exceptions.h"
#include "Rtf.h"
#include "SafeTextEdit.h"
#include "TypInfo_Builder.h"

#include <QAbstractTextDocumentLayout>
#include <QIODevice>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Points per document unit of a block margin, and of every other length.
qreal PointsPerMargin(const TRichDocument &Document)
{
    // A point is 20 twips, so at 0.05 units per twip the result is 1 / (0.05 * 20) = 1 point per
    // unit.
    return 1 / (Document.MarginPerTwip() * 20);
}

QString WithCrLf(QString Text)
{
    // QTextCursor::selectedText separates paragraphs with U+2029 instead of a newline. U+2028, a
    // line break inside a paragraph, passes through unchanged.
    Text.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    return Text;
}

// The editing widget, with the margins of its text area reachable.
class TRichTextEdit : public TSafeTextEdit
{
public:
    using TSafeTextEdit::TSafeTextEdit;
    using QTextEdit::setViewportMargins;
};

} // namespace

// ---- Lines ---------------------------------------------------------------------------------------

const TClassInfo &TRichEditStrings::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TRichEditStrings, TStrings>(QStringLiteral("TRichEditStrings")).Take());
    return Info;
}

int TRichEditStrings::GetCount() const
{
    // An empty QTextDocument still has one block, so without this test a list with no lines would
    // report one.
    const QTextDocument &d = *FOwner.Document();
    return d.isEmpty() ? 0 : d.blockCount();
}

QString TRichEditStrings::Get(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
    return FOwner.Document()->findBlockByNumber(Index).text();
}

void TRichEditStrings::Put(int Index, const QString &S)
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
    // A line index is a block number, so paragraphs inside table cells count as lines as well.
    const QTextBlock block = FOwner.Document()->findBlockByNumber(Index);
    QTextCursor c(block);
    // The selection stops before the paragraph separator, which keeps the number of lines
    // unchanged.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // At the start of a non-empty block charFormat describes the first character, so the new text
    // takes the look the line began with.
    const QTextCharFormat format = QTextCursor(block).charFormat();
    // A newline would split the block and shift later indexes. "a\r\nb" therefore stays one line,
    // with U+2028 between a and b.
    c.insertText(QString(S).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QChar(QChar::LineSeparator)), format);
}

void TRichEditStrings::Insert(int Index, const QString &S)
{
    const int count = GetCount();
    if (Index < 0 || Index > count)
        ErrorIndex(Index);
    const QString text = QString(S).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    QTextDocument &d = *FOwner.Document();
    // The block of an empty document is filled in place; adding another would leave a blank line
    // beside the new one.
    if (count == 0) {
        QTextCursor(&d).insertText(text);
        return;
    }
    // No block has the index count, so appending opens a new block behind the last one.
    if (Index == count) {
        QTextCursor c(&d);
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        c.insertText(text);
        return;
    }
    // The text goes in front of the existing line, and the break after it pushes that line down to
    // Index + 1.
    QTextCursor c(d.findBlockByNumber(Index));
    c.insertText(text);
    c.insertBlock();
}

void TRichEditStrings::Delete(int Index)
{
    if (Index < 0 || Index >= GetCount())
        ErrorIndex(Index);
    const QTextBlock block = FOwner.Document()->findBlockByNumber(Index);
    QTextCursor c(block);
    if (block.next().isValid()) {
        // Selecting up to the start of the next block takes the line together with its separator.
        c.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else if (block.previous().isValid()) {
        c.setPosition(block.previous().position() + block.previous().length() - 1);
        c.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    } else {
        // A sole block cannot be removed, only emptied, after which GetCount returns 0.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

void TRichEditStrings::Clear()
{
    FOwner.Clear();
}

void TRichEditStrings::LoadFromStream(QIODevice &Stream)
{
    FOwner.LoadFromStream(Stream);
}

void TRichEditStrings::SaveToStream(QIODevice &Stream) const
{
    FOwner.SaveToStream(Stream);
}

// ---- the control -----------------------------------------------------------------------------

TRxRichEdit::TRxRichEdit(TComponent *AOwner, bool ReferenceLayout)
    : TWinControl(AOwner, ReferenceLayout ? new QWidget : static_cast<QWidget *>(new TRichTextEdit))
    , FDocument(std::make_unique<TRichDocument>(ReferenceLayout))
    , FLines(std::make_unique<TRichEditStrings>(*this))
    , FCursor(FDocument.get())
{
    if (QTextEdit *edit = Editor()) {
        // The editor only borrows the document; FDocument keeps ownership, which is why the
        // destructor has to detach it.
        edit->setDocument(FDocument.get());
        edit->setAcceptRichText(true);
        edit->setAutoFormatting(QTextEdit::AutoNone);
        QObject::connect(edit, &QTextEdit::cursorPositionChanged, edit, [this] {
            if (OnSelectionChange)
                Guard("TRxRichEdit selection change", [this] { OnSelectionChange(this); });
        });
    }
    // Formatting changes emit contentsChange too, so they also outdate the layout cached by
    // LayOutTop.
    QObject::connect(FDocument.get(), &QTextDocument::contentsChange, FDocument.get(), [this](int, int, int) { ++FRevision; });
    SetBounds(0, 0, 185, 89);
    ApplyFont();
}

TRxRichEdit::~TRxRichEdit()
{
    // The editor lets go of the document before it goes, and its last signals reach nobody.
    if (QTextEdit *edit = Editor()) {
        // The selection handler was connected with the editor as its context, so this call removes
        // it before setDocument can move the cursor. The detaching has to happen here because
        // members, FDocument among them, are destroyed before the base class that was given the
        // widget.
        QObject::disconnect(edit, nullptr, edit, nullptr);
        edit->setDocument(nullptr);
    }
}

void TRxRichEdit::SetTextMargins(int Left, int Right)
{
    // The cast relies on the constructor creating a TRichTextEdit whenever there is an editor. In
    // reference layout it yields null and the margins are ignored.
    if (auto *edit = static_cast<TRichTextEdit *>(Editor()))
        edit->setViewportMargins(Left, 0, Right, 0);
}

const TClassInfo &TRxRichEdit::StaticClassInfo()
{
    using V = TRxRichEdit;
    static const TClassInfo Info(TClassBuilder<V, TWinControl>(QStringLiteral("TRxRichEdit"))
                                     .Prop(QStringLiteral("Lines"), &V::Lines, &V::SetLines)
                                     .Prop(QStringLiteral("PlainText"), &V::PlainText, &V::SetPlainText)
                                     .Default(false)
                                     .Prop(QStringLiteral("ReadOnly"), &V::ReadOnly, &V::SetReadOnly)
                                     .Default(false)
                                     .Take());
    return Info;
}

QTextEdit *TRxRichEdit::Editor() const
{
    // Null means reference layout, and callers branch on that.
    return ReferenceLayout() ? nullptr : qobject_cast<QTextEdit *>(Widget());
}

void TRxRichEdit::SetLines(TStrings *Value)
{
    if (Value != nullptr && Value != FLines.get())
        FLines->Assign(*Value);
}

void TRxRichEdit::SetReadOnly(bool Value)
{
    // The value is kept even without an editor to receive it. It restrains the user's typing only:
    // the editing methods here do not consult it.
    FReadOnly = Value;
    if (QTextEdit *edit = Editor())
        edit->setReadOnly(Value);
}

QString TRxRichEdit::GetText() const
{
    return PlainTextOf();
}

void TRxRichEdit::SetText(const QString &Value)
{
    Clear();
    // The string is inserted literally, so RTF source given here appears as text, unlike in
    // LoadFromText.
    QTextCursor(FDocument.get()).insertText(QString(Value).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void TRxRichEdit::ApplyFont()
{
    TWinControl::ApplyFont();
    if (!FDocument)
        return;
    QFont font(Font()->Name());
    // A name drawn in another face keeps the name after it, for the writer.
    const QStringList families = RichFontFamilies(Font()->Name());
    if (families.size() > 1)
        font.setFamilies(families);
    // QFont needs a positive point size, so zero or a negative size becomes 8 points.
    font.setPointSizeF(Font()->Size() > 0 ? Font()->Size() : 8);
    FDocument->setDefaultFont(font);
}

QTextCursor &TRxRichEdit::WorkCursor() const
{
    // textCursor returns a copy, so FCursor is refreshed from the widget on each call. Text edits
    // made through it act on the document at once, but a moved position or selection is lost at
    // the next call unless SyncCursor has passed it to the editor.
    if (QTextEdit *edit = Editor())
        FCursor = edit->textCursor();
    return FCursor;
}

void TRxRichEdit::SyncCursor() const
{
    if (QTextEdit *edit = Editor())
        edit->setTextCursor(FCursor);
}

QTextCursor TRxRichEdit::Cursor() const
{
    return WorkCursor();
}

void TRxRichEdit::SetCursor(const QTextCursor &Value)
{
    // Positions in a cursor of another document mean nothing here, so such a cursor is ignored.
    if (Value.document() != FDocument.get())
        return;
    FCursor = Value;
    SyncCursor();
}

// ---- content ---------------------------------------------------------------------------------

void TRxRichEdit::Clear()
{
    FDocument->Reset();
    // A fresh cursor starts at position 0 with no selection.
    FCursor = QTextCursor(FDocument.get());
    SyncCursor();
}

void TRxRichEdit::LoadFromBytes(const QByteArray &Data)
{
    FDocument->Reset();
    // Turning undo off also empties the undo stack, so a load cannot be undone and earlier steps
    // cannot be replayed on the new text.
    FDocument->setUndoRedoEnabled(false);
    QTextCursor c(FDocument.get());
    // The content decides the format: what ReadRtf rejects is taken as plain text.
    if (!ReadRtf(Data, c)) {
        QByteArray bytes = Data;
        QString text;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            text = QString::fromUtf8(bytes.mid(3));
        } else {
            // Without a byte order mark UTF-8 is tried first, and one invalid sequence sends the
            // whole input to the ANSI code page. A byte E9 followed by a space, for example, is
            // not valid UTF-8. Stateless makes a sequence cut off at the end count as an error
            // instead of waiting for more input.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = utf8.decode(bytes);
            if (utf8.hasError())
                text = CodePageToUnicode(CP_ACP, bytes);
        }
        // Pairs have to be folded before single carriage returns, or "a\r\nb" would become two
        // breaks.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // What a document would take for structure is not text.
        for (QChar &ch : text)
            if ((ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t')) || ch.unicode() == 0xFFFC
                || ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1)
                ch = QChar::ReplacementCharacter;
        // The replaced U+FFFC stands for an embedded object, and U+FDD0 and U+FDD1 mark where Qt's
        // frames begin and end.
        c.insertText(text);
    }
    FDocument->setUndoRedoEnabled(true);
    FCursor = QTextCursor(FDocument.get());
    SyncCursor();
}

QByteArray TRxRichEdit::SaveToBytes() const
{
    // FPlainText governs saving only; LoadFromBytes does not look at it.
    if (FPlainText)
        return UnicodeToCodePage(CP_ACP, PlainTextOf());
    return WriteRtf(*FDocument);
}

void TRxRichEdit::LoadFromStream(QIODevice &Stream)
{
    LoadFromBytes(Stream.readAll());
}

void TRxRichEdit::SaveToStream(QIODevice &Stream) const
{
    // The bytes are complete before the first write, so a conversion that throws leaves the stream
    // untouched. A short write and the -1 of a failed one both raise the error.
    const QByteArray bytes = SaveToBytes();
    if (Stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TRxRichEdit::LoadFromText(const QString &Text)
{
    // The prefix must stand at the very start and match in case.
    if (Text.startsWith(QLatin1String("{\\rtf")) || Text.startsWith(QLatin1String("{urtf"))) {
        // RTF is 7-bit text; anything wider in it stands for itself in the ANSI code page.
        LoadFromBytes(UnicodeToCodePage(CP_ACP, Text));
        return;
    }
    // The output of toUtf8 is valid UTF-8, so the code page fallback in LoadFromBytes is not
    // reached.
    LoadFromBytes(Text.toUtf8());
}

int TRxRichEdit::GetTextLen() const
{
    // The count includes the final paragraph separator, so an empty text gives 0. A paragraph
    // break counts as one here but as two in PlainTextOf: "a" and "b" on two lines are 3 long here
    // and 4 there. Selection positions follow this count, not offsets into GetText.
    return FDocument->characterCount() - 1;
}

QString TRxRichEdit::PlainTextOf() const
{
    if (FDocument->isEmpty())
        return {};
    QString text = FDocument->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

// ---- selection -------------------------------------------------------------------------------

int TRxRichEdit::SelStart() const
{
    return WorkCursor().selectionStart();
}

void TRxRichEdit::SetSelStart(int Value)
{
    QTextCursor &c = WorkCursor();
    // Moving without KeepAnchor also drops the selection.
    c.setPosition(std::clamp(Value, 0, GetTextLen()));
    SyncCursor();
}

int TRxRichEdit::SelLength() const
{
    const QTextCursor &c = WorkCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TRxRichEdit::SetSelLength(int Value)
{
    const int start = SelStart();
    // A negative Value extends the selection to the end of the text, as Select defines it.
    Select(start, Value);
}

void TRxRichEdit::Select(int Start, int Length)
{
    QTextCursor &c = WorkCursor();
    const int last = GetTextLen();
    const int start = std::clamp(Start, 0, last);
    c.setPosition(start);
    // The anchor stays at the start and the caret goes to the end. In a text of length 10,
    // Select(4, 20) ends at 10, and so does Select(4, -1).
    c.setPosition(std::clamp(Length < 0 ? last : start + Length, 0, last), QTextCursor::KeepAnchor);
    SyncCursor();
}

void TRxRichEdit::SelectAll()
{
    Select(0, -1);
}

QString TRxRichEdit::SelText() const
{
    return WithCrLf(WorkCursor().selectedText());
}

void TRxRichEdit::SetSelText(const QString &Value)
{
    QTextCursor &c = WorkCursor();
    // The text takes the format of the selection's first character.
    QTextCursor probe(c);
    // charFormat describes the character before the position, so the probe stands one past the
    // start: for a selection from 3 to 7 it stands at 4 and reads the character at 3.
    probe.setPosition(std::min(c.selectionStart() + 1, GetTextLen()));
    QTextCharFormat format = c.hasSelection() ? probe.charFormat() : c.charFormat();
    // If the first selected character is an image, its object properties must not pass to the text
    // that replaces it.
    format.clearProperty(QTextFormat::ObjectType);
    format.clearProperty(QTextFormat::ImageName);
    QString text = Value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The edit block makes removal and insertion a single undo step.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    c.insertText(text, format);
    c.endEditBlock();
    SyncCursor();
}

QByteArray TRxRichEdit::SelRtf() const
{
    const QTextCursor &c = WorkCursor();
    return WriteRtf(*FDocument, c.selectionStart(), c.selectionEnd());
}

int TRxRichEdit::SetSelRtf(const QByteArray &Value)
{
    QTextCursor &c = WorkCursor();
    const int start = c.selectionStart();
    // This counts the characters outside the selection, so the difference at the end is what was
    // inserted. With 11 characters and 3 selected it is 8; a count of 13 afterwards returns 5.
    const int before = FDocument->characterCount() - (c.selectionEnd() - start);
    if (!ReadRtf(Value, c)) {
        // Bytes that are not RTF go in as text, one Latin-1 character per byte.
        SetSelText(QString::fromLatin1(Value));
        return int(Value.size());
    }
    SyncCursor();
    return FDocument->characterCount() - before;
}

// ---- formatting ------------------------------------------------------------------------------

void TRxRichEdit::ApplyCharFormat(const QTextCharFormat &Format)
{
    if (QTextEdit *edit = Editor()) {
        // Merging changes only the properties set in Format, so setting a size leaves colour and
        // style alone. Without a selection the widget keeps the format for the text typed next.
        edit->mergeCurrentCharFormat(Format);
        return;
    }
    QTextCursor &c = WorkCursor();
    c.mergeCharFormat(Format);
}

QString TRxRichEdit::SelFontName() const
{
    // The format is that of the character before the caret. After Select the caret is at the end,
    // so for a mixed selection the last character is reported.
    const QTextCharFormat f = WorkCursor().charFormat();
    const QString name = RichFontName(f.fontFamilies().toStringList());
    return name.isEmpty() ? RichFontName(FDocument->defaultFont()) : name;
}

void TRxRichEdit::SetSelFontName(const QString &Value)
{
    QTextCharFormat f;
    f.setFontFamilies(RichFontFamilies(Value));
    // A font chosen by name takes the character set its name calls for.
    f.setProperty(rfpCharset, std::any_of(Value.cbegin(), Value.cend(), [](QChar c) { return c.unicode() >= 0x80; })
                                  ? GB2312_CHARSET
                                  : ANSI_CHARSET);
    ApplyCharFormat(f);
}

qreal TRxRichEdit::SelFontSize() const
{
    const QTextCharFormat f = WorkCursor().charFormat();
    // An unset size would read as 0, so the document's default size answers for it.
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : FDocument->defaultFont().pointSizeF();
}

void TRxRichEdit::SetSelFontSize(qreal Value)
{
    QTextCharFormat f;
    // Sizes outside 1 to 1638 are pulled to the nearer bound, so 0 becomes 1.
    f.setFontPointSize(std::clamp<qreal>(Value, 1, 1638));
    ApplyCharFormat(f);
}

TFontStyles TRxRichEdit::SelStyle() const
{
    const QTextCharFormat f = WorkCursor().charFormat();
    TFontStyles s;
    // Weights above Medium read as bold, semi-bold included, while SetSelStyle writes only Normal
    // or Bold.
    if (f.fontWeight() > QFont::Medium)
        s.Include(fsBold);
    if (f.fontItalic())
        s.Include(fsItalic);
    if (f.fontUnderline())
        s.Include(fsUnderline);
    if (f.fontStrikeOut())
        s.Include(fsStrikeOut);
    return s;
}

void TRxRichEdit::SetSelStyle(TFontStyles Value)
{
    // All four properties are set, because a merge would leave an omitted style switched on.
    QTextCharFormat f;
    f.setFontWeight(Value.Contains(fsBold) ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Value.Contains(fsItalic));
    f.setFontUnderline(Value.Contains(fsUnderline));
    f.setFontStrikeOut(Value.Contains(fsStrikeOut));
    ApplyCharFormat(f);
}

QColor TRxRichEdit::SelColor() const
{
    const QTextCharFormat f = WorkCursor().charFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(Qt::black);
}

void TRxRichEdit::SetSelColor(const QColor &Value)
{
    QTextCharFormat f;
    f.setForeground(Value);
    ApplyCharFormat(f);
}

void TRxRichEdit::SetSelFont(const QFont &Value)
{
    QTextCharFormat f;
    f.setFontFamilies(RichFontFamilies(Value.family()));
    // A font sized in pixels reports -1 points; the text then keeps its present size.
    if (Value.pointSizeF() > 0)
        f.setFontPointSize(Value.pointSizeF());
    f.setFontWeight(Value.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Value.italic());
    f.setFontUnderline(Value.underline());
    f.setFontStrikeOut(Value.strikeOut());
    ApplyCharFormat(f);
}

void TRxRichEdit::ApplyBlockFormat(const std::function<void(QTextBlockFormat &)> &Change)
{
    QTextCursor &c = WorkCursor();
    c.beginEditBlock();
    const int end = c.selectionEnd();
    // Whole paragraphs change even when only partly selected. A block starting exactly at the
    // selection's end is included, and with no selection just the caret's block is.
    for (QTextBlock b = FDocument->findBlock(c.selectionStart()); b.isValid() && b.position() <= end; b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        Change(f);
        // setBlockFormat replaces the whole format, so Change works on a copy of the present one
        // and what it leaves alone survives.
        QTextCursor(b).setBlockFormat(f);
    }
    c.endEditBlock();
    SyncCursor();
}

TRichParaAlignment TRxRichEdit::ParaAlignment() const
{
    const Qt::Alignment a = WorkCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return paCenter;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return paRightJustify;
    if (a & Qt::AlignJustify)
        return paJustify;
    return paLeftJustify;
}

void TRxRichEdit::SetParaAlignment(TRichParaAlignment Value)
{
    // Value indexes this table, so its order must match TRichParaAlignment: left, right, centre,
    // justified.
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    ApplyBlockFormat([Value](QTextBlockFormat &f) { f.setAlignment(alignments[Value]); });
}

qreal TRxRichEdit::FirstIndent() const
{
    const QTextBlockFormat f = WorkCursor().blockFormat();
    // The margin places the lines after the first, and the text indent shifts the first line from
    // there, so their sum is where the first line starts.
    return (f.leftMargin() + f.textIndent()) * PointsPerMargin(*FDocument);
}

qreal TRxRichEdit::LeftIndent() const
{
    // Left is measured from the first line to the following ones, the reverse of Qt's text indent,
    // hence the sign.
    return -WorkCursor().blockFormat().textIndent() * PointsPerMargin(*FDocument);
}

qreal TRxRichEdit::RightIndent() const
{
    return WorkCursor().blockFormat().rightMargin() * PointsPerMargin(*FDocument);
}

void TRxRichEdit::SetIndents(qreal First, qreal Left, qreal Right)
{
    // k is document units per point. SetIndents(10, 20, 0) gives a margin of 30 points and an
    // indent of -20: the first line starts at 10, the others at 30, and the getters return 10 and
    // 20. If First + Left is negative the margin stops at 0, and FirstIndent then returns -Left.
    const qreal k = 1 / PointsPerMargin(*FDocument);
    ApplyBlockFormat([=](QTextBlockFormat &f) {
        f.setLeftMargin(std::max<qreal>(0, First + Left) * k);
        f.setTextIndent(-Left * k);
        f.setRightMargin(std::max<qreal>(0, Right) * k);
    });
}

bool TRxRichEdit::ParaBullets() const
{
    const QTextList *list = WorkCursor().currentList();
    return list != nullptr;
}

void TRxRichEdit::SetParaBullets(bool Value)
{
    QTextCursor &c = WorkCursor();
    c.beginEditBlock();
    if (Value) {
        // A caret already in a list leaves everything as it is, so no second list is created.
        if (!c.currentList()) {
            QTextListFormat f;
            f.setStyle(QTextListFormat::ListDisc);
            // With no list indent, the block margin alone decides where the text starts.
            f.setIndent(0);
            QTextList *list = c.createList(f);
            // The marker needs room in front of the text.
            for (int i = 0; i < list->count(); ++i) {
                QTextBlock b = list->item(i);
                QTextBlockFormat bf = b.blockFormat();
                if (bf.leftMargin() <= 0) {
                    // 360 twips are 18 points. Paragraphs that already have a left margin keep it.
                    bf.setLeftMargin(360 * FDocument->MarginPerTwip());
                    QTextCursor(b).setBlockFormat(bf);
                }
            }
        }
    } else {
        // Only list membership is removed; a left margin added when bullets were turned on stays.
        const int end = c.selectionEnd();
        for (QTextBlock b = FDocument->findBlock(c.selectionStart()); b.isValid() && b.position() <= end; b = b.next())
            if (QTextList *list = b.textList())
                list->remove(b);
    }
    c.endEditBlock();
    SyncCursor();
}

bool TRxRichEdit::CanUndo() const
{
    return FDocument->isUndoAvailable();
}

void TRxRichEdit::Undo()
{
    if (QTextEdit *edit = Editor()) {
        edit->undo();
        return;
    }
    // Passing FCursor lets the undo place it where the change was reverted; the editor does this
    // for its own cursor.
    FDocument->undo(&FCursor);
}

// ---- layout ----------------------------------------------------------------------------------

void TRxRichEdit::SetLayoutWidth(qreal Width)
{
    // Qt reads a negative text width as no wrapping, so the width is held to at least one unit.
    const qreal width = std::max<qreal>(1, Width * FDocument->LayoutPerTwip());
    // Setting the width lays the text out again, so an unchanged width is skipped.
    if (FDocument->textWidth() != width)
        FDocument->setTextWidth(width);
}

qreal TRxRichEdit::LayoutHeight() const
{
    // An empty document would still be laid out with the height of one blank line.
    if (FDocument->isEmpty() && FDocument->rootFrame()->childFrames().isEmpty())
        return 0;
    return FDocument->Layout()->documentSize().height() / FDocument->LayoutPerTwip();
}

namespace {

// Returns the vertical bands at which the text can be divided, in document order and in twips from
// the top: one per text line, one per table row, and one for any other frame as a whole. Only
// direct children of the root frame are visited, so content nested in a cell is not divided.
std::vector<TRichLine> LinesOf(TRichDocument &Document)
{
    std::vector<TRichLine> result;
    QAbstractTextDocumentLayout *layout = Document.Layout();
    const qreal k = 1 / Document.LayoutPerTwip();
    // Forces the layout of the whole text.
    const qreal height = layout->documentSize().height();
    QTextFrame *root = Document.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            const QRectF frameRect = layout->frameBoundingRect(frame);
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table) {
                result.push_back(TRichLine{frame->firstPosition(), frameRect.top() * k, frameRect.bottom() * k});
                continue;
            }
            // Whole rows: a row begins where the highest of its cells begins.
            std::vector<TRichLine> rows;
            for (int r = 0; r < table->rows(); ++r) {
                // The frame's bottom is the starting value from which the minimum over the cells
                // is taken.
                qreal top = frameRect.bottom();
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // cellAt returns a spanning cell for each row it covers; it counts only in the
                    // row where it begins.
                    if (cell.row() != r)
                        continue;
                    const QTextBlock first = Document.findBlock(cell.firstPosition());
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    // The block's rectangle starts at the text, so padding and border are
                    // subtracted to reach the cell's edge.
                    top = std::min(top, layout->blockBoundingRect(first).top() - cf.topPadding() - table->format().border());
                }
                rows.push_back(TRichLine{table->cellAt(r, 0).firstPosition(), std::max(top, frameRect.top()) * k, 0});
            }
            // A row lasts until the next begins and the last until the frame ends, so the bands
            // leave no gaps.
            for (std::size_t r = 0; r < rows.size(); ++r)
                rows[r].Bottom = r + 1 < rows.size() ? rows[r + 1].Top : frameRect.bottom() * k;
            if (!rows.empty())
                rows.front().Top = frameRect.top() * k;
            result.insert(result.end(), rows.begin(), rows.end());
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QTextLayout *tl = block.layout();
        if (!tl)
            continue;
        const QRectF rect = layout->blockBoundingRect(block);
        const qreal y0 = tl->position().y();
        const int lines = tl->lineCount();
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = tl->lineAt(i);
            const qreal top = y0 + line.y();
            // A line extends to the top of the next, so spacing belongs to the upper line: tops at
            // 0 and 14 with a height of 12 give a bottom of 14. The last line reaches the block's
            // end less its bottom margin, or its own height if that is lower down.
            const qreal bottom = i + 1 < lines ? y0 + tl->lineAt(i + 1).y() : std::max(top + line.height(), rect.bottom() - block.blockFormat().bottomMargin());
            result.push_back(TRichLine{block.position() + line.textStart(), top * k, bottom * k});
        }
    }
    (void)height;
    return result;
}

// Paints the band from Top to Bottom, given in twips, so that its upper left corner lands on X, Y.
void RenderDocument(TRichDocument &Document, QPainter &Painter, qreal X, qreal Y, qreal ScaleX, qreal ScaleY, qreal Top, qreal Bottom)
{
    if (Bottom <= Top)
        return;
    const qreal k = Document.LayoutPerTwip();
    QAbstractTextDocumentLayout *layout = Document.Layout();
    Painter.save();
    Painter.translate(X, Y);
    // The scales are painter units per twip, and dividing by k makes them per document unit: 0.1
    // with k = 0.05 gives 2. The shift by Top follows the scaling and so is in document units.
    Painter.scale(ScaleX / k, ScaleY / k);
    Painter.translate(0, -Top * k);
    // Content such as a wide table can exceed the text width, so the larger extent is used.
    // Intersecting keeps any clip the caller has set.
    const QRectF clip(0, Top * k, std::max<qreal>(Document.textWidth(), layout->documentSize().width()), (Bottom - Top) * k);
    Painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    // Lines that only touch the band's edges are not in it: the layout draws what meets its clip.
    context.clip = clip.adjusted(0, 0.5, 0, -0.5);
    // A cursor position of -1 draws no caret.
    context.cursorPosition = -1;
    // Fixed colours keep the output independent of the application's palette, which may have light
    // text.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.palette.setColor(QPalette::WindowText, Qt::black);
    context.palette.setColor(QPalette::Link, Qt::blue);
    layout->draw(&Painter, context);
    Painter.restore();
}

// The bottom of the last of Lines that ends within Limit, with the index of the first that does
// not.
std::pair<qreal, std::size_t> FittingBottom(const std::vector<TRichLine> &Lines, qreal Limit)
{
    qreal bottom = 0;
    std::size_t i = 0;
    // The scan stops at the first line past Limit. Bottoms of 200, 400 and 600 with a limit of 500
    // give {400, 2}; if even the first is too low, the result is {0, 0}.
    for (; i < Lines.size() && Lines[i].Bottom <= Limit; ++i)
        bottom = Lines[i].Bottom;
    return {bottom, i};
}

// The first block after the table or frame that holds Block, or Block when it is in none.
QTextBlock OutsideFrames(const QTextDocument &Document, QTextBlock Block)
{
    QTextFrame *root = Document.rootFrame();
    QTextFrame *frame = Document.frameAt(Block.position());
    if (!frame || frame == root)
        return Block;
    // Climbing to the outermost frame below the root keeps the cut in LayOutTop from falling
    // inside a nested table.
    while (frame->parentFrame() && frame->parentFrame() != root)
        frame = frame->parentFrame();
    return Document.findBlock(frame->lastPosition() + 1);
}

} // namespace

std::vector<TRichLine> TRxRichEdit::LayoutLines() const
{
    // The lines depend on the width last set, which LayOutTop and RenderTop change as well, so
    // SetLayoutWidth should come first.
    return LinesOf(*FDocument);
}

void TRxRichEdit::Render(QPainter &Painter, qreal X, qreal Y, qreal ScaleX, qreal ScaleY, qreal Top, qreal Bottom) const
{
    RenderDocument(*FDocument, Painter, X, Y, ScaleX, ScaleY, Top, Bottom);
}

void TRxRichEdit::LayOutTop(qreal Width, qreal Limit)
{
    // This records the key RenderTop compares and drops the previous copy.
    FTop = TTopLayout{FRevision, Width, Limit, FDocument->defaultFont(), nullptr, 0};
    const int end = FDocument->characterCount() - 1;
    // Text is laid out from the top down and never looks back, so the lines of a copy of the
    // text's beginning are the text's own lines; only the copy's last paragraph, where the copy
    // ends, may differ. A copy is taken four times as long until a line past the limit comes
    // before that paragraph. A text shorter than the first copy (a page printed, a part of a
    // split) is laid out whole at once.
    constexpr int firstCopy = 16384;
    // With end at 100000 the tries are 16384 and 65536, after which chars becomes end and the loop
    // stops. Comparing with end / 4 also keeps the multiplication from overflowing.
    for (int chars = firstCopy; chars < end; chars = chars > end / 4 ? end : chars * 4) {
        const QTextBlock cut = OutsideFrames(*FDocument, FDocument->findBlock(chars));
        // A cut at or past the end would copy the whole text, so its own layout is used instead.
        if (!cut.isValid() || cut.position() >= end)
            break;
        auto top = std::make_unique<TRichDocument>(true);
        top->setDefaultFont(FDocument->defaultFont());
        top->setDefaultTextOption(FDocument->defaultTextOption());
        top->setUndoRedoEnabled(false);
        QTextCursor c(top.get());
        // The beginning is copied through RTF, which carries its formatting; the default font and
        // text option were set separately above.
        ReadRtf(WriteRtf(*FDocument, 0, cut.position()), c);
        top->setTextWidth(std::max<qreal>(1, Width * top->LayoutPerTwip()));
        const std::vector<TRichLine> lines = LinesOf(*top);
        const auto [bottom, past] = FittingBottom(lines, Limit);
        const QTextBlock last = top->lastBlock();
        // When the copy has more than one block, the last two are both treated as doubtful.
        const int lastParagraph = last.previous().isValid() ? last.previous().position() : last.position();
        // The first line that does not fit must exist and lie in the dependable part; the lines
        // before it are then dependable too, and so is bottom.
        if (past < lines.size() && lines[past].Position < lastParagraph) {
            FTop.Top = std::move(top);
            FTop.Bottom = bottom;
            return;
        }
    }
    // The whole text is needed: it is drawn from its own layout.
    SetLayoutWidth(Width);
    // FTop.Top stays null, which tells RenderTop to draw from FDocument.
    FTop.Bottom = FittingBottom(LinesOf(*FDocument), Limit).first;
}

void TRxRichEdit::RenderTop(QPainter &Painter, qreal X, qreal Y, qreal ScaleX, qreal ScaleY, qreal Width, qreal Limit)
{
    // The default font is compared separately, since changing it is not an edit of the content
    // that FRevision counts.
    if (FTop.Revision != FRevision || FTop.Width != Width || FTop.Limit != Limit || FTop.DefaultFont != FDocument->defaultFont())
        LayOutTop(Width, Limit);
    if (FTop.Top) {
        RenderDocument(*FTop.Top, Painter, X, Y, ScaleX, ScaleY, 0, FTop.Bottom);
        return;
    }
    // Drawn from the text's own layout, which other callers may have laid out at other widths.
    SetLayoutWidth(Width);
    RenderDocument(*FDocument, Painter, X, Y, ScaleX, ScaleY, 0, FTop.Bottom);
}

void RegisterRichEditClasses()
{
    RegisterClasses({&TRxRichEdit::StaticClassInfo()});
}

void UnRegisterRichEditClasses()
{
    UnRegisterClasses({&TRxRichEdit::StaticClassInfo()});
}
