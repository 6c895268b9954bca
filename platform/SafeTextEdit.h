#pragma once
// Multi-line text boxes that read only data they hold a copy of. Every way into a paste or a
// drop of Qt's text boxes ends in insertFromMimeData: the keys, the middle button, the box's
// own context menu, an Edit menu's paste and a drop alike. The X clipboard hands out data with
// no formats when it is empty or when its owner has gone (a program that copied and then
// ended, even while the box's context menu was open), and asks the owner anew on every look;
// the boxes of Qt 6.4 read the first of those formats unchecked and end the program. The
// program's boxes are of these kinds, so the check sits where the data is read, whatever route
// led there.
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

class QMimeData;

// Whether the data holds anything at all: at least one format.
bool HoldsData(const QMimeData *Data);

// The text formats of the data (plain, HTML, Markdown, Qt's rich text) with their contents,
// in the data's order, read once; none when the data has no text format or has gone.
std::unique_ptr<QMimeData> TextCopy(const QMimeData *Source);

class TSafeTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

protected:
    void insertFromMimeData(const QMimeData *Source) override;
};

class TSafePlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *Source) override;
};
