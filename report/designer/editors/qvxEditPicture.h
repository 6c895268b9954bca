#pragma once
// The picture editor: loads, pastes, copies or clears one picture. The caller copies its picture
// in before the dialog runs and takes it back after OK.
#include "base/qvxEditForm.h"

#include <QImage>

#include <memory>

class QLabel;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;
class TGraphic;
class TPicture;

// The graphic drawn at its own size on a transparent image, as it is shown and copied.
QImage DrawnGraphic(const TGraphic &Graphic);

class TqvxPictureEditorForm : public TqvxEditForm
{
    Q_OBJECT

public:
    explicit TqvxPictureEditorForm(QWidget *Parent = nullptr);
    ~TqvxPictureEditorForm() override;

    // Runs the dialog on a copy of Picture; after OK Picture takes the copy. True on OK.
    static bool Execute(TPicture *Picture, TqvxCustomDesigner *Designer);

    // The edited picture.
    TPicture *Picture() const { return FPicture.get(); }
    // Shows the picture and its size after it changed.
    void UpdateImage();
    // The image control's size: a picture wider or taller than it is stretched into it.
    QSize ImageArea() const;

    void LoadClick();
    void CopyClick();
    void PasteClick();
    void ClearClick();

    QToolBar *ToolBar = nullptr;
    QToolButton *LoadB = nullptr;
    QToolButton *CopyB = nullptr;
    QToolButton *PasteB = nullptr;
    QToolButton *ClearB = nullptr;
    QToolButton *CancelB = nullptr;
    QToolButton *OkB = nullptr;
    QScrollArea *Box = nullptr;
    QLabel *Image = nullptr;
    QStatusBar *StatusBar = nullptr;
    QLabel *SizeL = nullptr;

private:
    std::unique_ptr<TPicture> FPicture;
};
