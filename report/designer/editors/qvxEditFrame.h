#pragma once
// The frame editor: which sides of an object's frame are drawn, the style, width and colour of
// each, and the drop shadow. It works on its own copy; the caller takes Frame after OK.
#include "editors/qvxEditDialog.h"
#include "qvxClass_frames.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TqvxColorComboBox;
class TqvxFrameSampleControl;
class TqvxLineStyleControl;

class TqvxFrameEditorForm : public TqvxEditorDialog
{
public:
    explicit TqvxFrameEditorForm(QWidget *AParent = nullptr);
    ~TqvxFrameEditorForm() override;

    TqvxFrame *Frame() const { return FFrame.get(); }
    // Copies Value into the editor's frame and shows it.
    void SetFrame(const TqvxFrame *Value);

    // A side asked on or off, from its button or from the sample: turning off a side whose line
    // already has the current style, width and colour removes it; anything else draws the side
    // in the current settings, so a click on a side drawn differently restyles it.
    void SideClicked(TqvxFrameType Side, bool On);
    // The current line settings.
    TqvxFrameStyle LineStyle() const;
    Extended LineWidth() const;

    QGroupBox *FrameGB = nullptr;
    TqvxFrameSampleControl *SampleC = nullptr;
    QToolButton *FrameTopB = nullptr;
    QToolButton *FrameBottomB = nullptr;
    QToolButton *FrameLeftB = nullptr;
    QToolButton *FrameRightB = nullptr;
    QToolButton *FrameAllB = nullptr;
    QToolButton *FrameNoB = nullptr;
    QCheckBox *ShadowCB = nullptr;
    QLabel *ShadowWidthL = nullptr;
    QComboBox *ShadowWidthCB = nullptr;
    QLabel *ShadowColorL = nullptr;
    TqvxColorComboBox *ShadowColorCB = nullptr;
    QGroupBox *LineGB = nullptr;
    QLabel *LineStyleL = nullptr;
    TqvxLineStyleControl *LineStyleC = nullptr;
    QLabel *LineWidthL = nullptr;
    QComboBox *LineWidthCB = nullptr;
    QLabel *LineColorL = nullptr;
    TqvxColorComboBox *LineColorCB = nullptr;
    QLabel *HintL = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void ShowLine();
    void UpdateControls();
    void SetAll();

    std::unique_ptr<TqvxFrame> FFrame;
    bool FUpdating = false;
};
