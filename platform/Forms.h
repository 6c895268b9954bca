#pragma once
// Scrolling controls, forms, data modules and the application object of the control layer.
//
// A form stands on a QDialog, so that showing it modally goes through the UI service
// (UIService().ExecuteForm) and tests answer it like any other modal form. An MDI child is a
// normal top-level window. A form's Canvas draws only while the form paints (OnPaint); outside
// a paint it has no device and refuses drawing.
#include "Canvas.h"
#include "Controls.h"

#include <QDialog>

class QScrollArea;
class QScrollBar;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Stored by name like the other form enumerations; scripts keep their integer bs constants.
QVX_ENUM_TYPE(TFormBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
QVX_ENUM_TYPE(TWindowState, wsNormal, wsMinimized, wsMaximized)
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
QVX_ENUM_TYPE(TFormStyle, fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop)
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
QVX_ENUM_TYPE(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter)
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
QVX_ENUM_TYPE(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
using TBorderIcons = TSet<TBorderIcon>;
QVX_SET_TYPE(TBorderIcons, TBorderIcon)

// A scroll bar of a scrolling control.
class TControlScrollBar : public TPersistent
{
public:
    TControlScrollBar(TPersistent *AOwner, Qt::Orientation AKind)
        : FOwner(AOwner)
        , FKind(AKind)
    {
    }
    QVX_CLASS_INFO;
    TPersistent *GetOwner() const override { return FOwner; }
    Qt::Orientation Kind() const { return FKind; }
    int Position() const;
    void SetPosition(int Value);
    int Range() const { return FRange; }
    void SetRange(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    // The Qt scroll bar the values go to (nil: the values are only kept).
    void SetBar(QScrollBar *Bar);

private:
    TPersistent *FOwner;
    Qt::Orientation FKind;
    QScrollBar *FBar = nullptr;
    int FPosition = 0;
    int FRange = 0;
    bool FVisible = true;
    int FIncrement = 8;
};

class TScrollingWinControl : public TWinControl
{
public:
    TScrollingWinControl(TComponent *AOwner, QWidget *AWidget);
    ~TScrollingWinControl() override;
    QVX_CLASS_INFO;
    TControlScrollBar *HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar *Value);
    TControlScrollBar *VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar *Value);

private:
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
};

class TScrollBox : public TScrollingWinControl
{
public:
    explicit TScrollBox(TComponent *AOwner);
    QVX_CLASS_INFO;
    QWidget *ClientWidget() const override;

private:
    QScrollArea *Area() const;
};

class TFormWidget;

class TCustomForm : public TScrollingWinControl
{
public:
    explicit TCustomForm(TComponent *AOwner);
    ~TCustomForm() override;
    QVX_CLASS_INFO;
    void AfterConstruction() override;

    QDialog *Dialog() const;
    TCanvas *Canvas() const { return FCanvas.get(); }

    int ModalResult() const { return FModalResult; }
    // A result other than mrNone closes a form that is shown modally, as soon as the event that
    // set it is handled and when the close question agrees; a refusal sets mrNone again.
    void SetModalResult(int Value);
    // Shows the form modally through the UI service; the form's ModalResult, or what the
    // service answered (Accepted mrOk, Rejected mrCancel).
    int ShowModal();
    bool Modal() const { return FModal; }
    void Show();
    void Hide();
    // Asks OnCloseQuery, runs OnClose and then hides (or, modally, sets mrCancel).
    void Close();
    // What closing asks: OnCloseQuery's answer.
    bool CloseQuery();

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    // poScreenCenter and poDesktopCenter centre the form the first time it shows (after the
    // position was set to them); later it opens where it was left, as the others do.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value)
    {
        FPlaced = FPlaced && Value == FPosition;
        FPosition = Value;
    }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    // The windowed control that has the focus within the form, or nil.
    TWinControl *ActiveControl() const;
    void SetActiveControl(TWinControl *Value);
    void SetVisible(bool Value) override;

    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    TNotifyEvent OnShow;

    bool DispatchEvent(QEvent *Event) override;

protected:
    QString GetText() const override;
    void SetText(const QString &Value) override;
    // The window is asked to close (its close button, Close, Esc does not): whether it may.
    // The platform's way: OnCloseQuery, OnClose, then a modal form ends with its result.
    virtual bool HandleClose();
    // The user (the window system) moved or sized the window.
    virtual void WindowMovedOrSized() {}
    // A click on the form's empty part, or on a control without a window of its own on it,
    // leaves the focus where it was.
    bool TakesFocusOnClick() const override { return false; }
    // The close question a modal result asks (OnCloseQuery); a form that reports the errors of
    // its handlers itself answers no when one raised.
    virtual bool ModalCloseQuery();

private:
    friend class TFormWidget;
    void PlaceByPosition();
    // The widget's own handler.
    void Paint(QPainter &Painter);
    void ApplyWindowFlags();
    // Ends a modal showing with the modal result, when the close question agrees.
    void CloseModal();

    std::unique_ptr<TCanvas> FCanvas;
    int FModalResult = 0;
    bool FModal = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    bool FPlaced = false;
    bool FKeyPreview = false;
    bool FClosing = false;
    bool FCloseModalPending = false;
};

class TForm : public TCustomForm
{
public:
    explicit TForm(TComponent *AOwner)
        : TCustomForm(AOwner)
    {
    }
    QVX_CLASS_INFO;
};

class TDataModule : public TComponent
{
public:
    explicit TDataModule(TComponent *AOwner);
    ~TDataModule() override;
    QVX_CLASS_INFO;
};

// A panel of controls made once and placed on forms: a form's template names a component of
// it through the form and the frame ("Form1.Frame1.Table1").
class TCustomFrame : public TScrollingWinControl
{
public:
    explicit TCustomFrame(TComponent *AOwner);
    QVX_CLASS_INFO;
};

class TFrame : public TCustomFrame
{
public:
    explicit TFrame(TComponent *AOwner)
        : TCustomFrame(AOwner)
    {
    }
    QVX_CLASS_INFO;
};

// The platform's global component lookup: the live form, then the live data module, of that
// name (without regard to case), each searched in creation order; nil when there is none.
TComponent *FindGlobalComponent(QStringView Name);

// The process's application object: belongs to the host, never to a script.
class TApplication : public TComponent
{
public:
    explicit TApplication(TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    QVX_CLASS_INFO;
    QString ExeName() const;
    QString Title() const;
    void SetTitle(const QString &Value);
    // Lets queued events run (timers, repaints, posted calls).
    void ProcessMessages();
    // The application minimised is every window of it minimised; Restore brings back each
    // minimised window as it was before (a maximised one maximised).
    void Minimize();
    void Restore();
    // From Minimize until Restore.
    bool Minimized() const { return FMinimized; }
    // Whether a window of the application is on the screen, not minimised.
    bool WindowShown() const;

private:
    bool FMinimized = false;
};

// The one application object (made on first use, freed at shut-down).
TApplication *Application();

void RegisterFormsClasses();
void UnRegisterFormsClasses();
