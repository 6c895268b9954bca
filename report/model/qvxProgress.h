#pragma once
// The borderless progress window a report shows while it builds, prints or exports. Its Cancel
// button is how the user stops printing and exporting: it sets Terminated, which the report
// reads at its next progress step, and calls OnCancel, through which a report can set its own
// terminated flag at once.
//
// Create it without a parent: it disables the window that was active when it was made (and
// enables it again when hidden or destroyed), which would disable it too if it were a child.
#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

class TqvxProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TqvxProgress(QWidget *AParent = nullptr);
    ~TqvxProgress() override;

    // Clears Terminated, shows Cancel only when ACanceled, shows the bar when AProgress, sets the
    // bar to 0 .. AMaxValue at 0 and the message, shows the window and lets the queue run.
    void Execute(int AMaxValue, const QString &AMsg, bool ACanceled, bool AProgress);
    void Reset();
    void Tick();

    QString Message() const;
    void SetMessage(const QString &Value);
    int Position() const;
    void SetPosition(int Value);
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool Value);
    bool Terminated() const { return FTerminated; }
    void SetTerminated(bool Value);

    // The window that was active when the progress window was made.
    QWidget *ActiveForm() const { return FActiveForm; }

    // Called when the user cancels (the Cancel button or Esc).
    std::function<void()> OnCancel;

    QFrame *Panel1 = nullptr;
    QLabel *LMessage = nullptr;
    QProgressBar *Bar = nullptr;
    QPushButton *CancelB = nullptr;

public slots:
    void reject() override;

protected:
    void hideEvent(QHideEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;

private:
    void CancelBClick();
    void EnableActiveForm();
    void FlipChildren();
    void MakeFullyVisible();
    void ProcessMessages();

    QPointer<QWidget> FActiveForm;
    bool FShowProgress = true;
    bool FTerminated = false;
    QPoint FDragOffset;
    bool FDragging = false;
};
