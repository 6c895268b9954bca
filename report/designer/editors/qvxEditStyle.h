#pragma once
// TqvxStyleEditorForm, the style editor: the report's named styles (fill, font and frame, and
// which of the three a style applies). It works on a copy of the set that OK copies back.
#include "editors/qvxEditDialog.h"

#include <memory>

class QAction;
class QCheckBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TqvxCustomDesigner;
class TqvxReport;
class TqvxStyleItem;
class TqvxStyles;

class TqvxStyleEditorForm : public TqvxEditDialog
{
public:
    TqvxStyleEditorForm(TqvxReport *AReport, TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxStyleEditorForm() override;

    // Runs modally; on OK the report's styles become the edited set. True on OK.
    bool Execute();

    TqvxStyles *Styles() const { return FStyles.get(); }
    // The style of the selected node; nil when nothing is selected.
    TqvxStyleItem *Selected() const;
    // Rebuilds the list; an index past the end selects the last style.
    void BuildList(int Wanted);

    void AddStyle();
    void DeleteStyle();
    void EditStyle();
    void LoadStyles();
    void SaveStyles();
    // The fill (2), font (3) and frame (4) buttons.
    void StyleButtonClick(int Tag);
    void UpdateControls();

    QTreeWidget *StylesTV = nullptr;
    QAction *AddB = nullptr;
    QAction *DeleteB = nullptr;
    QAction *EditB = nullptr;
    QAction *LoadB = nullptr;
    QAction *SaveB = nullptr;
    QAction *CancelB = nullptr;
    QAction *OkB = nullptr;
    QPushButton *ColorB = nullptr;
    QPushButton *FontB = nullptr;
    QPushButton *FrameB = nullptr;
    QCheckBox *ApplyFillCB = nullptr;
    QCheckBox *ApplyFontCB = nullptr;
    QCheckBox *ApplyFrameCB = nullptr;
    QCheckBox *DefCB = nullptr;
    QWidget *PaintBox = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ApplyChecked();
    void NodeRenamed(QTreeWidgetItem *Node);
    void PaintSample();
    QString FileFilter() const;

    TqvxReport *FReport;
    TqvxCustomDesigner *FDesigner;
    std::unique_ptr<TqvxStyles> FStyles;
    bool FIsLocked = false;
    bool FBuilding = false;
};
