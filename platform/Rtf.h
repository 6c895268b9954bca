#pragma once
// Our RTF reader and writer over QTextDocument, the format half of the rich-edit control.
//
// Reading takes what the rich-edit controls, word processors and converters of the platform
// write: the header (code page, default font, Unicode skip count), font and colour tables,
// character formats (bold, italic, underline, strike-out, font, size, colours, highlight,
// super- and subscript), paragraphs (alignment, indents, spacing, line spacing, tab stops),
// bullets and numbering (both the old paragraph numbering and list tables), tables, hyperlink
// fields and pictures. "\uN" is read with its fallback skipped; "\'hh" bytes are decoded in the
// code page of the font they stand in, so double-byte pairs join. Anything else is skipped,
// unknown destinations with their groups.
//
// The input is untrusted: a truncated or unbalanced document, absurd parameters, deep nesting,
// huge tables and pictures give a best-effort document in time and memory bounded by the input.
//
// Writing produces RTF 1.9 that other readers read: every character outside ASCII as "\uN" with
// a "?" fallback, font names in their character set's code page, bullets and numbering as list
// tables with list text for older readers. Reading what was written and writing again gives the
// same bytes.
#include <QByteArray>

class QTextCursor;
class QTextDocument;

// The longest length, in twips, the reader takes (twice the widest page): anything longer is
// read as this. The writer keeps within it, so that what it writes reads back as it was.
constexpr int RtfMaxLength = 31680 * 2;

// True when Data is RTF: it begins with "{\rtf" (or "{urtf", which some writers put out).
bool IsRtf(const QByteArray &Data);

// Inserts an RTF document at the cursor, replacing its selection; the cursor ends after the
// inserted text. With a TRichDocument the lengths follow its units and pictures are kept in it.
// The insertion is one undo step; into an empty document with no undo history it is a load
// and records none. Returns false (and inserts nothing) when Data is not RTF.
bool ReadRtf(const QByteArray &Data, QTextCursor &Cursor);

// The document, or the characters [From, To) of it, as an RTF document. A range begins and ends
// with whole table rows where it crosses a table.
QByteArray WriteRtf(const QTextDocument &Document, int From = 0, int To = -1);
