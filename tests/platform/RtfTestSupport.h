#pragma once
// Helpers of the RTF and rich-edit tests: reading RTF into a document, and a compact description
// of a document (paragraphs with their formats, runs with theirs, tables, pictures) that tables
// of cases compare against and that shows what a round trip changed.
#include "RichDocument.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace qvxtest {

// A document of RTF, laid out for the screen unless Reference is set.
std::unique_ptr<TRichDocument> ReadRtfDocument(const QByteArray &Rtf, bool Reference = false);

// One line per paragraph: "P" with the paragraph's format in brackets when it has any, then its
// runs as "{format}text" (the format left out when the run has none); a table as "T[rows x
// columns ...]" with its cells' paragraphs indented by "|". Lengths in twips.
//   P[qc li720]{b f=Arial 12}Hello{f=Arial 12} world
QString DescribeDocument(const QTextDocument &Document);

// The description of the first paragraph only.
QString DescribeFirstParagraph(const QTextDocument &Document);

// Reads a file of the test data ("rtf/x.rtf"); fails the test when it is missing or empty.
QByteArray TestDataFile(const QString &RelativePath);

} // namespace qvxtest
