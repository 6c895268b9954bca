#pragma once
// The rich-text editor: a small word processor over a visible rich-edit control, with a tool bar
// (open, save, undo, font, insert expression, cancel, OK, font name and size, bold, italic,
// underline, four alignments, bullets) and a ruler whose three markers set the paragraph's
// indents. It edits a copy of the object's text and copies it back on OK only.
#include "base/qvxEditForm.h"

#include <QLabel>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QToolBar;
class QToolButton;
class TqvxCustomDesigner;
class TqvxFontComboBox;
class TqvxRichView;
class TRxRichEdit;

// A marker of the ruler: a glyph the user drags along it. While dragging it follows the mouse,
// held at half its width; letting go hands it to the form.
class TRulerMarker : public QLabel
{
public:
    TRulerMarker(const QString &Glyph, QWidget *Parent);
    // Where the mouse holds the marker, from its left edge.
    int DragOffset() const { return FDragOffset; }
    bool Dragging() const { return FDragging; }
    std::function<void(TRulerMarker *)> OnReleased;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    bool FDragging = false;
    int FDragOffset = 0;
};

// The ruler's panel: its caption, 100 alternating tabs and "|", draws a tick at every tab stop
// (eight average characters of its font apart), from its left margin on.
class TRulerPanel : public QWidget
{
public:
    explicit TRulerPanel(QWidget *Parent);
    const QString &Caption() const { return FCaption; }
    // The distance of two tab stops, in pixels.
    int TabStop() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    QString FCaption;
};

class TqvxRichEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    // The designer runs the expression editor; it may be nil.
    TqvxRichEditorForm(TqvxRichView *RichView, TqvxCustomDesigner *Designer, QWidget *AParent = nullptr);
    ~TqvxRichEditorForm() override;

    // OK copies the edited text back into the object; any other result leaves it.
    void done(int Result) override;
    // The font name and size boxes of a screen of DpiY pixels per inch: above 96 their font is
    // 11 pixels high, so they keep their height beside the buttons.
    void FitBoxesToScreen(int DpiY);

    TqvxRichView *RichView() const { return FRichView; }
    TRxRichEdit *RichEdit1 = nullptr;

    QToolBar *SpeedBar = nullptr;
    QToolButton *OpenB = nullptr;
    QToolButton *SaveB = nullptr;
    QToolButton *UndoB = nullptr;
    QToolButton *TTB = nullptr;
    QToolButton *ExprB = nullptr;
    QToolButton *CancelB = nullptr;
    QToolButton *OkB = nullptr;
    TqvxFontComboBox *FontNameCB = nullptr;
    QComboBox *FontSizeCB = nullptr;
    QToolButton *BoldB = nullptr;
    QToolButton *ItalicB = nullptr;
    QToolButton *UnderlineB = nullptr;
    QToolButton *LeftAlignB = nullptr;
    QToolButton *CenterAlignB = nullptr;
    QToolButton *RightAlignB = nullptr;
    QToolButton *BlockAlignB = nullptr;
    QToolButton *BulletsB = nullptr;
    TRulerPanel *Ruler = nullptr;
    QFrame *RulerLine = nullptr;
    TRulerMarker *FirstInd = nullptr;
    TRulerMarker *LeftInd = nullptr;
    TRulerMarker *RightInd = nullptr;

    // The controls follow the selection: markers, style and alignment buttons, font boxes.
    void SelectionChange();
    void OpenFile();
    void SaveFile();
    void InsertExpression();
    // The size box's text as the selection's size; text that is not a number raises the
    // platform's conversion error.
    void ApplyFontSize();

protected:
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void ApplyStyle();
    void ApplyAlignment(int Tag);
    void ApplyFontName();
    void ChooseFont();
    // A marker was let go: the indents it stands for.
    void MarkerReleased(TRulerMarker *Marker);
    void PlaceRulerLine();

    TqvxRichView *FRichView;
    TqvxCustomDesigner *FDesigner;
    bool FUpdating = false;
    bool FSizeTaken = false;
};
