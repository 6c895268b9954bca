#pragma once
// A dialog page: a form the report shows before it is built, so that the user can enter
// parameters. The page owns its run-time form, mirrors its own properties onto it, routes the
// form's events to the script procedures named in the template and gives the dialog controls on
// it their platform parent.
//
// The form is a window, and a window needs a GUI application: a program that only reads or
// writes templates has none. So the form is made the first time it is needed (shown, designed,
// asked for as a control's parent); until then the page keeps every value itself, as a form
// never shown has them: its outer size is its client size, in whole pixels.
#include "qvxClass_dialog.h"
#include "qvxClass_pages.h"
#include "qvxDialogForm.h"

#include "ColorIdents.h"
#include "ControlEvents.h"
#include "Forms.h"

#include <cstdint>
#include <memory>

class TqvxDialogPage : public TqvxPage, public TqvxDialogParent
{
public:
    explicit TqvxDialogPage(TComponent *AOwner);
    ~TqvxDialogPage() override;
    QVX_CLASS_INFO;

    QString GetDescription() const override;
    bool IsDialogPage() const override { return true; }
    TWinControl *DialogParentControl() const override;

    // Hides the form, gives it the page's position and window state and connects its events.
    void Initialize();
    // Shows the form modally (through the UI service) and returns its modal result. The form is
    // left in stay-on-top style afterwards, also when showing it raised.
    int ShowModal();

    // The form, made now when the page has none yet.
    TqvxDialogForm *DialogForm() const;
    // Whether the form has been made.
    bool HasDialogForm() const { return FForm != nullptr; }
    int ModalResult() const;
    void SetModalResult(int Value);

    void SetLeft(Extended Value) override;
    void SetTop(Extended Value) override;
    void SetWidth(Extended Value) override;
    void SetHeight(Extended Value) override;
    // Reading gives the form's client size; writing sizes the form and takes its outer size.
    Extended ClientWidth() const;
    void SetClientWidth(Extended Value);
    Extended ClientHeight() const;
    void SetClientHeight(Extended Value);

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState Value) { FWindowState = Value; }

    QString OnActivate;
    QString OnClick;
    QString OnDeactivate;
    QString OnHide;
    QString OnKeyDown;
    QString OnKeyPress;
    QString OnKeyUp;
    QString OnResize;
    QString OnShow;
    QString OnCloseQuery;

protected:
    void FontChanged() override;

private:
    TqvxDialogEventSink *Sink() const;
    // Makes the form from the page's values.
    void MakeForm();
    // The form's bounds become the page's, without sizing the form again.
    void TakeFormBounds();
    void Notify(const QString &EventName);
    void DoActivate();
    void DoShow();
    void DoCloseQuery(bool &CanClose);
    void DoKey(const QString &EventName, std::uint16_t &Key, TShiftState Shift);
    void DoKeyPress(QChar &Key);

    std::unique_ptr<TqvxDialogForm> FForm;
    // The report was in thread-safe mode when the page was made: the form is told when made.
    bool FThreadSafe = false;
    int FModalResult = 0;
    TFormBorderStyle FBorderStyle = bsSizeable;
    QString FCaption;
    TColor FColor = clBtnFace;
    TPosition FPosition = poScreenCenter;
    TWindowState FWindowState = wsNormal;
    Extended FClientWidth = 0;
    Extended FClientHeight = 0;
};

// Start-up and shut-down: the dialog page becomes known to the template reader.
void RegisterDialogPageClasses();
void UnRegisterDialogPageClasses();
