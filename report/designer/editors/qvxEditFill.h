#pragma once
// The fill editor: a brush, gradient or glass fill, one working copy of each kind; the page
// shown when OK is pressed decides which kind the object gets.
#include "editors/qvxEditDialog.h"
#include "qvxClass_frames.h"


#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QLineEdit;
class QTabWidget;
class QWidget;
class TqvxColorComboBox;

class TqvxFillEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxFillEditorForm(QWidget *AParent = nullptr);
    ~TqvxFillEditorForm() override;

    // The working fill of the active page.
    TqvxCustomFill *Fill() const;
    // Copies Value into the working fill of its kind and shows that page.
    void SetFill(const TqvxCustomFill *Value);
    bool IsSimpleFill() const { return FIsSimpleFill; }
    // Only the brush page: shapes take nothing else.
    void SetIsSimpleFill(bool Value);

    QTabWidget *PageControl = nullptr;
    QWidget *BrushTS = nullptr;
    QWidget *GradientTS = nullptr;
    QWidget *GlassTS = nullptr;
    QComboBox *BrushStyleCB = nullptr;
    TqvxColorComboBox *BrushBackColorCB = nullptr;
    TqvxColorComboBox *BrushForeColorCB = nullptr;
    QComboBox *GradientStyleCB = nullptr;
    TqvxColorComboBox *GradientStartColorCB = nullptr;
    TqvxColorComboBox *GradientEndColorCB = nullptr;
    QComboBox *GlassOrientationCB = nullptr;
    TqvxColorComboBox *GlassColorCB = nullptr;
    QLineEdit *GlassBlendE = nullptr;
    QCheckBox *GlassHatchCB = nullptr;
    QWidget *PaintBox1 = nullptr;
    QPushButton *OKB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void ShowFills();

    std::unique_ptr<TqvxBrushFill> FBrushFill;
    std::unique_ptr<TqvxGradientFill> FGradientFill;
    std::unique_ptr<TqvxGlassFill> FGlassFill;
    bool FIsSimpleFill = false;
    bool FUpdating = false;
};
