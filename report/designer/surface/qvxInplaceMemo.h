#pragma once
// The in-place text editor of the design surface: a borderless multi-line editor laid exactly
// over a text object at the current zoom, growing while the author types; the text (and a
// changed size) goes back into the object as one undo point when editing ends.
#include "SafeTextEdit.h"
#include "TrackedObject.h"

#include <QSize>

class TqvxCustomMemoView;
class TqvxDesignerWorkspace;

class TInplaceMemo : public TSafePlainTextEdit
{
    Q_OBJECT

public:
    explicit TInplaceMemo(TqvxDesignerWorkspace *ADesigner);

    void Edit(TqvxCustomMemoView *c);
    // Writes back when the text was changed; hides the editor in every case.
    void EditDone();
    TqvxCustomMemoView *EditedObject() const { return FObject; }

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    void Grow();
    int FontHeight() const;

    TqvxDesignerWorkspace *FDesigner;
    TTracked<TqvxCustomMemoView> FObject;
    QSize FOriginalSize;
    // Pixel height of the object's font at the current zoom (the font's Height, negative for
    // character heights).
    int FFontHeight = 0;
    bool FEditing = false;
};
