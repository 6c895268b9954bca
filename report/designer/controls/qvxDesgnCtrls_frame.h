#pragma once
// Two controls of the frame editor and the other editor dialogs: a sample box that draws a
// frame and turns a click near one of its sides into a request to switch that side, and the
// six frame line styles in place, one of them chosen.
#include "qvxClass_frames.h"

#include <QWidget>

#include <functional>

using TqvxFrameLineClickedEvent = std::function<void(TqvxFrameType Line, bool State)>;

class TqvxFrameSampleControl : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxFrameSampleControl(QWidget *AParent = nullptr);
    // The frame shown; not owned.
    TqvxFrame *Frame = nullptr;
    TqvxFrameLineClickedEvent OnFrameLineClicked;
    // The side a press at (X, Y) picks; False where no side is.
    bool LineAt(int X, int Y, TqvxFrameType &Line) const;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
};

class TqvxLineStyleControl : public QWidget
{
    Q_OBJECT

public:
    explicit TqvxLineStyleControl(QWidget *AParent = nullptr);
    TqvxFrameStyle Style() const { return FStyle; }
    void SetStyle(TqvxFrameStyle Value);
    std::function<void(TqvxLineStyleControl *)> OnStyleChanged;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    TqvxFrameStyle FStyle = fsSolid;
};
