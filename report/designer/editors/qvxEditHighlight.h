#pragma once
// The highlight editor: the ordered conditions of a text object, each with the frame, fill and
// font it applies and whether the object stays visible. It runs on its own or lends its two
// groups to the text editor's highlight page.

#include "editors/qvxEditDialog.h"
#include <memory>

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;
class TqvxCustomDesigner;
class TqvxCustomMemoView;
class TqvxHighlight;
class TqvxHighlightCollection;

class TqvxHighlightEditorForm : public TqvxEditorDialog
{
public:
    TqvxHighlightEditorForm(TqvxCustomMemoView *AMemoView, TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxHighlightEditorForm() override;

    TqvxHighlightCollection *Highlights() const { return FHighlights.get(); }
    TqvxHighlight *CurHighlight() const { return FCurHighlight; }

    // Moves the two groups into Host (the text editor's page); the working list is read then.
    void HostControls(QWidget *Host);
    // Takes the groups back; with OK the object gets the working list.
    void UnhostControls(int AModalResult);
    // The object's highlights become the working list, never fewer than one: a text object
    // without conditions keeps a single unconditioned highlight.
    void ApplyToMemo();

    // The commands of the buttons.
    void AddHighlight();
    void DeleteHighlight();
    void EditHighlight();
    void MoveHighlight(int Delta);

    // Runs the editor on the object: True after OK.
    static bool Execute(TqvxCustomMemoView *MemoView, TqvxCustomDesigner *Designer);

    QGroupBox *ConditionsGB = nullptr;
    QListWidget *HighlightsLB = nullptr;
    QPushButton *AddB = nullptr;
    QPushButton *DeleteB = nullptr;
    QPushButton *EditB = nullptr;
    QToolButton *UpB = nullptr;
    QToolButton *DownB = nullptr;
    QGroupBox *StyleGB = nullptr;
    QCheckBox *FrameCB = nullptr;
    QCheckBox *FillCB = nullptr;
    QCheckBox *FontCB = nullptr;
    QToolButton *FrameB = nullptr;
    QToolButton *FillB = nullptr;
    QToolButton *FontB = nullptr;
    QCheckBox *VisibleCB = nullptr;
    QWidget *PaintBox1 = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void ReadHighlights();
    void SelectionChanged();
    void UpdateControls();
    void EditFrame();
    void EditFill();
    void EditFont();

    TqvxCustomMemoView *FMemoView;
    TqvxCustomDesigner *FDesigner;
    std::unique_ptr<TqvxHighlightCollection> FHighlights;
    TqvxHighlight *FCurHighlight = nullptr;
    bool FUpdating = false;
};
