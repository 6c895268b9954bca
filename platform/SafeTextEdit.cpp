/*
 * Both text boxes insert from a private QMimeData that TextCopy fills with the source's text
 * formats, and insert nothing when it yields none.
 */
#include "SafeTextEdit.h"

#include <QMimeData>

namespace {

bool IsTextFormat(const QString &Format)
{
    // The prefix test lets in plain text with a parameter, such as text/plain;charset=utf-8; the
    // other formats must match in full.
    return Format.startsWith(QLatin1String("text/plain")) || Format == QLatin1String("text/html")
           || Format == QLatin1String("text/markdown") || Format == QLatin1String("application/x-qrichtext")
           || Format == QLatin1String("application/x-qt-richtext");
}

} // namespace

bool HoldsData(const QMimeData *Data) { return Data && !Data->formats().isEmpty(); }

std::unique_ptr<QMimeData> TextCopy(const QMimeData *Source)
{
    if (!Source)
        return nullptr;
    auto copy = std::make_unique<QMimeData>();
    for (const QString &format : Source->formats())
        if (IsTextFormat(format))
            copy->setData(format, Source->data(format));
    // Reached too by data without any text format, such as a bare image: null makes the callers
    // skip the base class.
    if (copy->formats().isEmpty())
        return nullptr;
    return copy;
}

void TSafeTextEdit::insertFromMimeData(const QMimeData *Source)
{
    if (const std::unique_ptr<QMimeData> copy = TextCopy(Source))
        QTextEdit::insertFromMimeData(copy.get());
}

void TSafePlainTextEdit::insertFromMimeData(const QMimeData *Source)
{
    if (const std::unique_ptr<QMimeData> copy = TextCopy(Source))
        QPlainTextEdit::insertFromMimeData(copy.get());
}
