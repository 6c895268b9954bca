#pragma once
// TRxRichEdit, the rich-edit control: formatted text in a TRichDocument, loaded and saved as RTF
// (plain text when the input is not RTF), with the platform control's selection, its undoable
// replacement by text or by an RTF fragment, selection streaming, character and paragraph
// formatting of the selection, and the measuring and drawing of the laid-out text that a range
// formatting operation gives on a device.
//
// An editing control stands on a QTextEdit that shows its document. A report object's control
// is never shown: it stands on a bare widget and lays its document out on the 600-dpi reference
// device, so that what it measures is what screen, printer and PDF draw.
//
// Positions count characters as the document does: one for each paragraph mark.
#include "Controls.h"
#include "RichDocument.h"
#include "StringList.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QTextCursor>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QTextEdit;
class TRxRichEdit;

// The control's Lines: one line per paragraph, read and written in the document.
class TRichEditStrings : public TStrings
{
public:
    explicit TRichEditStrings(TRxRichEdit &Owner) : FOwner(Owner) {}
    QVX_CLASS_INFO;

    int GetCount() const override;
    QString Get(int Index) const override;
    void Put(int Index, const QString &S) override;
    void Insert(int Index, const QString &S) override;
    void Delete(int Index) override;
    void Clear() override;
    // RTF or plain text, as the bytes are; RTF unless the control is in plain-text mode.
    void LoadFromStream(QIODevice &Stream) override;
    void SaveToStream(QIODevice &Stream) const override;

private:
    TRxRichEdit &FOwner;
};

// A place where laid-out text may be cut between pages: a line of a paragraph or a whole table
// row. Twips from the top of the text; Position is the first character after the cut.
struct TRichLine
{
    int Position = 0;
    qreal Top = 0;
    qreal Bottom = 0;
};

enum TRichParaAlignment { paLeftJustify, paRightJustify, paCenter, paJustify };

class TRxRichEdit : public TWinControl
{
public:
    explicit TRxRichEdit(TComponent *AOwner, bool ReferenceLayout = false);
    ~TRxRichEdit() override;
    QVX_CLASS_INFO;

    TRichDocument *Document() const { return FDocument.get(); }
    QTextEdit *Editor() const;
    bool ReferenceLayout() const { return FDocument->ReferenceLayout(); }

    TStrings *Lines() const { return FLines.get(); }
    void SetLines(TStrings *Value);
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool Value) { FPlainText = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    // ---- content
    void Clear();
    // RTF when Data is RTF, else plain text (UTF-8 when it decodes as such, else the ANSI code
    // page). Clears the undo history.
    void LoadFromBytes(const QByteArray &Data);
    // RTF, or the text in the ANSI code page in plain-text mode.
    QByteArray SaveToBytes() const;
    void LoadFromStream(QIODevice &Stream);
    void SaveToStream(QIODevice &Stream) const;
    // A data value as text: RTF when it begins as RTF does, else plain text.
    void LoadFromText(const QString &Text);
    int GetTextLen() const;
    // The text with CR LF at each paragraph mark.
    QString PlainTextOf() const;

    // ---- selection
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    void Select(int Start, int Length);
    void SelectAll();
    QString SelText() const;
    // Replaces the selection (undoably) with text in the format of the selection's first
    // character; CR LF or LF make paragraphs. The selection ends empty after the text.
    void SetSelText(const QString &Value);
    // The selection as an RTF document.
    QByteArray SelRtf() const;
    // Replaces the selection with an RTF fragment; returns how many characters went in.
    int SetSelRtf(const QByteArray &Value);
    QTextCursor Cursor() const;
    void SetCursor(const QTextCursor &Value);

    // ---- formatting of the selection (sizes in points)
    QString SelFontName() const;
    void SetSelFontName(const QString &Value);
    qreal SelFontSize() const;
    void SetSelFontSize(qreal Value);
    TFontStyles SelStyle() const;
    void SetSelStyle(TFontStyles Value);
    QColor SelColor() const;
    void SetSelColor(const QColor &Value);
    void SetSelFont(const QFont &Value);
    TRichParaAlignment ParaAlignment() const;
    void SetParaAlignment(TRichParaAlignment Value);
    // The paragraph's indents as the platform gives them: FirstIndent where the first line
    // starts, LeftIndent where the other lines start relative to it, RightIndent from the right.
    qreal FirstIndent() const;
    qreal LeftIndent() const;
    qreal RightIndent() const;
    void SetIndents(qreal First, qreal Left, qreal Right);
    bool ParaBullets() const;
    void SetParaBullets(bool Value);

    bool CanUndo() const;
    void Undo();

    // An editing control's text keeps these margins (pixels) from its left and right edges.
    void SetTextMargins(int Left, int Right);
    // The selection or the cursor moved (editing controls).
    TNotifyEvent OnSelectionChange;

    // ---- layout
    // Lays the text out Width twips wide.
    void SetLayoutWidth(qreal Width);
    // The height of the laid-out text in twips.
    qreal LayoutHeight() const;
    // The places where the laid-out text may be cut, in order.
    std::vector<TRichLine> LayoutLines() const;
    // Draws the laid-out text between Top and Bottom (twips from its top) with that band's top
    // left at (X, Y) of the painter; ScaleX and ScaleY are painter units per twip.
    void Render(QPainter &Painter, qreal X, qreal Y, qreal ScaleX, qreal ScaleY, qreal Top, qreal Bottom) const;
    // Draws the text laid out Width twips wide from its top to the bottom of the last whole line
    // (or table row) that ends within Limit twips, as Render does. Only the beginning of a long
    // text is laid out for it, in a copy kept until the text, the width or the limit changes, so
    // neither the first drawing nor the next waits for the lines that are never shown.
    void RenderTop(QPainter &Painter, qreal X, qreal Y, qreal ScaleX, qreal ScaleY, qreal Width, qreal Limit);

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    void ApplyFont() override;

private:
    QTextCursor &WorkCursor() const;
    void SyncCursor() const;
    void ApplyCharFormat(const QTextCharFormat &Format);
    void ApplyBlockFormat(const std::function<void(QTextBlockFormat &)> &Change);

    // The layout RenderTop draws from: the document itself, or a copy of its beginning (FTop)
    // when that holds every line it draws.
    struct TTopLayout
    {
        quint64 Revision = 0;
        qreal Width = -1;
        qreal Limit = -1;
        QFont DefaultFont;
        std::unique_ptr<TRichDocument> Top;
        qreal Bottom = 0;
    };
    void LayOutTop(qreal Width, qreal Limit);

    std::unique_ptr<TRichDocument> FDocument;
    // Counts the changes of the document's content and formats.
    quint64 FRevision = 1;
    TTopLayout FTop;
    std::unique_ptr<TRichEditStrings> FLines;
    mutable QTextCursor FCursor;
    bool FPlainText = false;
    bool FReadOnly = false;
};

// The class for the template reader and for scripts.
void RegisterRichEditClasses();
void UnRegisterRichEditClasses();
