#include "qvxClass_dialogpage.h"

#include "ClassRegistry.h"
#include "TypInfo_Builder.h"
#include "qvxClass_report.h"
#include "qvxSerializerLock.h"

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// A length in whole pixels; beyond what a window can be, or no number at all, the nearest that is.
int Rounded(Extended Value)
{
    constexpr Extended Largest = 16777215; // Qt's largest widget size
    if (std::isnan(Value))
        return 0;
    return int(Round(std::clamp(Value, -Largest, Largest)));
}

// The size a form that was never shown takes for a requested size: no frame, nothing negative.
Extended FormLength(Extended Value)
{
    return Extended(std::max(Rounded(Value), 0));
}

// The size of a new form (the control layer's default).
constexpr int newFormWidth = 320;
constexpr int newFormHeight = 240;

// The report a new page will belong to: AOwner itself or the report of AOwner's tree.
TqvxComponent *ReportOfOwner(TComponent *AOwner)
{
    auto *owner = dynamic_cast<TqvxComponent *>(AOwner);
    if (owner == nullptr)
        return nullptr;
    if (TqvxReport *report = owner->AsReport())
        return report;
    return owner->Report();
}

} // namespace

TqvxDialogPage::TqvxDialogPage(TComponent *AOwner)
    : TqvxPage(AOwner)
{
    const TqvxComponent *report = ReportOfOwner(AOwner);
    FThreadSafe = report && report->EnableThreadSafe();
    TqvxPage::SetWidth(newFormWidth);
    TqvxPage::SetHeight(newFormHeight);
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
}

TqvxDialogForm *TqvxDialogPage::DialogForm() const
{
    if (!FForm)
        const_cast<TqvxDialogPage *>(this)->MakeForm();
    return FForm.get();
}

void TqvxDialogPage::MakeForm()
{
    // The form tells a thread-safe run by its owner's tag while it is made.
    const int oldTag = Tag();
    if (FThreadSafe)
        SetTag(318);
    FForm.reset(NewComponent<TqvxDialogForm>(this));
    SetTag(oldTag);
    FForm->SetKeyPreview(true);
    FForm->SetShowHint(true);
    FForm->SetColor(FColor);
    FForm->SetCaption(FCaption);
    FForm->Font()->Assign(Font());
    FForm->SetBounds(Rounded(Left()), Rounded(Top()), Rounded(Width()), Rounded(Height()));
    FForm->SetModalResult(FModalResult);
}

TqvxDialogPage::~TqvxDialogPage()
{
    // The controls live on the form: they go first, then the form, under the serializer lock so
    // that no template being read in another thread meets half of them.
    const std::lock_guard<std::recursive_mutex> guard(ComponentSerializerLock());
    // Their widgets go with the form's all at once: freed one by one, each would be searched
    // for among all the others still there.
    if (FForm)
        FForm->FreeControlWidgets();
    while (!Objects().isEmpty())
        delete Objects().last();
    if (FForm) {
        FForm->OnModify = nullptr;
        FForm.reset();
    }
}

const TClassInfo &TqvxDialogPage::StaticClassInfo()
{
    using P = TqvxDialogPage;
    static const TClassInfo Info(
        TClassBuilder<P, TqvxPage>(QStringLiteral("TqvxDialogPage"))
            .Prop(QStringLiteral("BorderStyle"), &P::BorderStyle, &P::SetBorderStyle)
            .Default(bsSizeable)
            .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &P::Caption, &P::SetCaption)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &P::Color, &P::SetColor)
            .Default(int(clBtnFace))
            .Prop(QStringLiteral("Height"), &P::Height, &P::SetHeight)
            .Prop(QStringLiteral("ClientHeight"), &P::ClientHeight, &P::SetClientHeight)
            .Prop(QStringLiteral("Left"), &P::Left, &P::SetLeft)
            .Prop(QStringLiteral("Position"), &P::Position, &P::SetPosition)
            .Default(poScreenCenter)
            .Prop(QStringLiteral("Top"), &P::Top, &P::SetTop)
            .Prop(QStringLiteral("Width"), &P::Width, &P::SetWidth)
            .Prop(QStringLiteral("ClientWidth"), &P::ClientWidth, &P::SetClientWidth)
            .Prop(QStringLiteral("WindowState"), &P::WindowState, &P::SetWindowState)
            .Default(wsNormal)
            .Prop(QStringLiteral("OnActivate"), TypeInfoTqvxNotifyEvent(), &P::OnActivate, &P::OnActivate)
            .Prop(QStringLiteral("OnClick"), TypeInfoTqvxNotifyEvent(), &P::OnClick, &P::OnClick)
            .Prop(QStringLiteral("OnCloseQuery"), TypeInfoTqvxCloseQueryEvent(), &P::OnCloseQuery, &P::OnCloseQuery)
            .Prop(QStringLiteral("OnDeactivate"), TypeInfoTqvxNotifyEvent(), &P::OnDeactivate, &P::OnDeactivate)
            .Prop(QStringLiteral("OnHide"), TypeInfoTqvxNotifyEvent(), &P::OnHide, &P::OnHide)
            .Prop(QStringLiteral("OnKeyDown"), TypeInfoTqvxKeyEvent(), &P::OnKeyDown, &P::OnKeyDown)
            .Prop(QStringLiteral("OnKeyPress"), TypeInfoTqvxKeyPressEvent(), &P::OnKeyPress, &P::OnKeyPress)
            .Prop(QStringLiteral("OnKeyUp"), TypeInfoTqvxKeyEvent(), &P::OnKeyUp, &P::OnKeyUp)
            .Prop(QStringLiteral("OnShow"), TypeInfoTqvxNotifyEvent(), &P::OnShow, &P::OnShow)
            .Prop(QStringLiteral("OnResize"), TypeInfoTqvxNotifyEvent(), &P::OnResize, &P::OnResize)
            .Take());
    return Info;
}

QString TqvxDialogPage::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obDlgPage"));
}

TWinControl *TqvxDialogPage::DialogParentControl() const
{
    // A control asking for its parent has a window of its own: the form may be made.
    return DialogForm();
}

// ---- properties ----

void TqvxDialogPage::SetLeft(Extended Value)
{
    TqvxPage::SetLeft(Value);
    if (FForm)
        FForm->SetLeft(Rounded(Value));
}

void TqvxDialogPage::SetTop(Extended Value)
{
    TqvxPage::SetTop(Value);
    if (FForm)
        FForm->SetTop(Rounded(Value));
}

// The page's outer size is always its form's, so that a saved page reads back as it was saved,
// whatever size a template asked for.
void TqvxDialogPage::SetWidth(Extended Value)
{
    // A template's client size wins over its outer size, whatever order they are read in.
    if (IsLoading() && FClientWidth != 0)
        return;
    if (!FForm) {
        TqvxPage::SetWidth(FormLength(Value));
        return;
    }
    FForm->SetWidth(Rounded(Value));
    TqvxPage::SetWidth(FForm->Width());
}

void TqvxDialogPage::SetHeight(Extended Value)
{
    if (IsLoading() && FClientHeight != 0)
        return;
    if (!FForm) {
        TqvxPage::SetHeight(FormLength(Value));
        return;
    }
    FForm->SetHeight(Rounded(Value));
    TqvxPage::SetHeight(FForm->Height());
}

Extended TqvxDialogPage::ClientWidth() const
{
    return FForm ? Extended(FForm->ClientWidth()) : Width();
}

void TqvxDialogPage::SetClientWidth(Extended Value)
{
    FClientWidth = Value;
    if (!FForm) {
        TqvxPage::SetWidth(FormLength(Value));
        return;
    }
    FForm->SetClientWidth(Rounded(Value));
    TqvxPage::SetWidth(FForm->Width());
}

Extended TqvxDialogPage::ClientHeight() const
{
    return FForm ? Extended(FForm->ClientHeight()) : Height();
}

void TqvxDialogPage::SetClientHeight(Extended Value)
{
    FClientHeight = Value;
    if (!FForm) {
        TqvxPage::SetHeight(FormLength(Value));
        return;
    }
    FForm->SetClientHeight(Rounded(Value));
    TqvxPage::SetHeight(FForm->Height());
}

void TqvxDialogPage::SetCaption(const QString &Value)
{
    FCaption = Value;
    if (FForm)
        FForm->SetCaption(Value);
}

void TqvxDialogPage::SetColor(TColor Value)
{
    FColor = Value;
    if (FForm)
        FForm->SetColor(Value);
}

void TqvxDialogPage::FontChanged()
{
    TqvxPage::FontChanged();
    if (FForm)
        FForm->Font()->Assign(Font());
}

int TqvxDialogPage::ModalResult() const
{
    return FForm ? FForm->ModalResult() : FModalResult;
}

void TqvxDialogPage::SetModalResult(int Value)
{
    FModalResult = Value;
    if (FForm)
        FForm->SetModalResult(Value);
}

void TqvxDialogPage::TakeFormBounds()
{
    TqvxPage::SetLeft(FForm->Left());
    TqvxPage::SetTop(FForm->Top());
    TqvxPage::SetWidth(FForm->Width());
    TqvxPage::SetHeight(FForm->Height());
}

// ---- showing ----

void TqvxDialogPage::Initialize()
{
    DialogForm();
    if (FForm->Visible())
        FForm->Hide();
    // The page's place is where the form shows, wherever the form stood since (the designer
    // hosts it in its work area while the page is designed).
    FForm->SetBounds(Rounded(Left()), Rounded(Top()), FForm->Width(), FForm->Height());
    FForm->SetPosition(FPosition);
    FForm->SetWindowState(FWindowState);
    FForm->OnActivate = [this](TObject *) { DoActivate(); };
    FForm->OnClick = [this](TObject *) { Notify(OnClick); };
    FForm->OnCloseQuery = [this](TObject *, bool &CanClose) { DoCloseQuery(CanClose); };
    FForm->OnDeactivate = [this](TObject *) { Notify(OnDeactivate); };
    FForm->OnHide = [this](TObject *) { Notify(OnHide); };
    FForm->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState Shift) { DoKey(OnKeyDown, Key, Shift); };
    FForm->OnKeyPress = [this](TObject *, QChar &Key) { DoKeyPress(Key); };
    FForm->OnKeyUp = [this](TObject *, std::uint16_t &Key, TShiftState Shift) { DoKey(OnKeyUp, Key, Shift); };
    FForm->OnShow = [this](TObject *) { DoShow(); };
    FForm->OnResize = [this](TObject *) { Notify(OnResize); };
    FForm->OnMouseMove = [this](TObject *, TShiftState, int, int) {
        if (TqvxDialogEventSink *sink = Sink())
            sink->SetProgressMessage(QString(), true);
    };
}

int TqvxDialogPage::ShowModal()
{
    Initialize();
    FForm->SetBorderStyle(FBorderStyle);
    FForm->SetFormStyle(fsNormal);
    // Where the user left the window is where it opens next time.
    FForm->OnModify = [this](TObject *) { TakeFormBounds(); };
    if (TqvxReport *report = Report())
        FForm->ErrorSink = [report](const QString &Message) {
            report->ShowErrorBySilentMode(Message);
            return true;
        };
    try {
        FForm->ShowModal();
    } catch (...) {
        FForm->SetFormStyle(fsStayOnTop);
        throw;
    }
    FForm->SetFormStyle(fsStayOnTop);
    return FForm->ModalResult();
}

// ---- form events ----

TqvxDialogEventSink *TqvxDialogPage::Sink() const
{
    return dynamic_cast<TqvxDialogEventSink *>(Report());
}

void TqvxDialogPage::Notify(const QString &EventName)
{
    if (TqvxDialogEventSink *sink = Sink())
        sink->DoNotifyEvent(FForm.get(), EventName, true);
}

void TqvxDialogPage::DoActivate()
{
    TakeFormBounds();
    Notify(OnActivate);
    for (TqvxComponent *object : AllObjects())
        if (auto *control = dynamic_cast<TqvxDialogControl *>(object); control && control->OnActivate)
            control->OnActivate(this);
}

void TqvxDialogPage::DoShow()
{
    // The control that had the focus gets it again as the window appears.
    if (TWinControl *active = FForm->ActiveControl())
        FForm->SetActiveControl(active);
    Notify(OnShow);
}

void TqvxDialogPage::DoCloseQuery(bool &CanClose)
{
    TqvxDialogEventSink *sink = Sink();
    if (sink == nullptr)
        return;
    Variant params = VarArrayOf({Variant::FromObject(FForm.get()), Variant(CanClose)});
    sink->DoParamEvent(OnCloseQuery, params, true);
    CanClose = params.GetElement({1}).AsBoolean();
}

void TqvxDialogPage::DoKey(const QString &EventName, std::uint16_t &Key, TShiftState Shift)
{
    TqvxDialogEventSink *sink = Sink();
    Variant params = VarArrayOf({Variant::FromObject(FForm.get()), Variant(int(Key)), Variant(ShiftStateToByte(Shift.ToInt()))});
    if (sink)
        sink->DoParamEvent(EventName, params, true);
    Key = std::uint16_t(params.GetElement({1}).AsInteger());
}

void TqvxDialogPage::DoKeyPress(QChar &Key)
{
    TqvxDialogEventSink *sink = Sink();
    Variant params = VarArrayOf({Variant::FromObject(FForm.get()), Variant(QString(Key))});
    if (sink)
        sink->DoParamEvent(OnKeyPress, params, true);
    // An emptied key is character 0, which suppresses it.
    const QString text = params.GetElement({1}).AsString();
    Key = text.isEmpty() ? QChar() : text.at(0);
}

void RegisterDialogPageClasses()
{
    RegisterClasses({&TqvxDialogPage::StaticClassInfo()});
}

void UnRegisterDialogPageClasses()
{
    UnRegisterClasses({&TqvxDialogPage::StaticClassInfo()});
}
