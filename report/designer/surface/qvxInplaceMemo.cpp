/*
 * Lets the text of a memo object be typed right on the design surface. Edit loads the object's
 * text, font, colours and scaled rectangle into the widget, Grow enlarges it as lines are added or
 * widened, and EditDone writes the result back and hides it. FEditing is true only between the end
 * of Edit and the start of EditDone, so text changes made by the code itself resize nothing.
 */
#include "surface/qvxInplaceMemo.h"

#include "ColorIdents.h"
#include "ControlTables.h"
#include "Graphics.h"
#include "PlatformTypes.h"
#include "qvxClass_memo.h"
#include "surface/qvxDesgnWorkspace.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QTextBlock>

#include <algorithm>
#include <cstdlib>

TInplaceMemo::TInplaceMemo(TqvxDesignerWorkspace *ADesigner) : TSafePlainTextEdit(ADesigner), FDesigner(ADesigner)
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(0);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, &TInplaceMemo::Grow);
}

int TInplaceMemo::FontHeight() const { return FFontHeight; }

void TInplaceMemo::Edit(TqvxCustomMemoView *c)
{
    FObject = c;
    if (!c)
        return;
    // setPlainText below emits textChanged; with the flag off Grow ignores it, and the editor
    // opens at exactly the object's size.
    FEditing = false;
    QString text = c->Text();
    // A trailing line break would show as an empty last line; it is kept unless typed over.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    const Extended s = FDesigner->Scale();
    const int w = int(Round(c->Width() * s + 1)), h = int(Round(c->Height() * s + 1));
    setGeometry(int(Round(c->AbsLeft() * s)), int(Round(c->AbsTop() * s)), w, h);
    FOriginalSize = QSize(w, h);
    TFont font;
    font.Assign(c->Font());
    FFontHeight = int(Round(c->Font()->Height() * s));
    font.SetHeight(FFontHeight);
    setFont(FontToQFont(font));
    QPalette pal = palette();
    const TColor fill = c->Color();
    pal.setColor(QPalette::Base, fill == clNone ? QColor(Qt::white) : ColorToQColor(fill));
    pal.setColor(QPalette::Text, ColorToQColor(c->Font()->Color()));
    setPalette(pal);
    setPlainText(text);
    document()->setModified(false);
    FEditing = true;
    show();
    raise();
    setFocus();
    selectAll();
}

void TInplaceMemo::Grow()
{
    if (!FEditing)
        return;
    // With a font height of 16 and 3 lines the need is (3 + 16) * 3 + 4 = 61, and the editor is
    // resized only when it is lower than 45.
    const int fh = std::abs(FontHeight());
    const int lines = std::max(1, document()->blockCount());
    const int neededHeight = (3 + fh) * lines + 4;
    if (height() + fh < neededHeight)
        resize(width(), neededHeight);
    const QFontMetrics fm(font());
    int widest = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        widest = std::max(widest, fm.horizontalAdvance(b.text()));
    if (width() < widest + 6)
        resize(widest + 6, height());
}

void TInplaceMemo::EditDone()
{
    const bool wasEditing = FEditing;
    FEditing = false;
    TqvxCustomMemoView *c = FObject;
    if (wasEditing && c && document()->isModified()) {
        c->SetText(toPlainText());
        const Extended s = FDesigner->Scale();
        // Each dimension is compared with the opening size, so an object that did not grow keeps
        // its exact value instead of one rounded through pixels.
        if (width() != FOriginalSize.width())
            c->SetWidth((width() + 5) / s);
        if (height() != FOriginalSize.height())
            c->SetHeight((height() + 5) / s);
        FDesigner->Modify();
    }
    document()->setModified(false);
    hide();
    FObject = nullptr;
    FDesigner->update();
    FDesigner->unsetCursor();
}

void TInplaceMemo::keyPressEvent(QKeyEvent *Event)
{
    // Clearing the modified flag first makes EditDone skip the write-back, which discards the
    // typing.
    if (Event->key() == Qt::Key_Escape) {
        document()->setModified(false);
        EditDone();
        return;
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TInplaceMemo::mousePressEvent(QMouseEvent *Event)
{
    // A click inside the editor ends editing too; it is not passed to the base class, so the caret
    // does not move.
    Event->accept();
    EditDone();
}
