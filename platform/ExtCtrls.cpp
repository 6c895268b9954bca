#include "ExtCtrls.h"

#include "ClassRegistry.h"
#include "ControlTables.h"
#include "EditMask.h"
#include "QtGuard.h"
#include "TypInfo_Builder.h"
#include "UIService.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// A plain widget that hands its painting to a function.
class TPaintWidget : public QWidget
{
public:
    explicit TPaintWidget(std::function<void(QPainter &)> APaint = {})
        : FPaint(std::move(APaint))
    {
    }
    void SetPaint(std::function<void(QPainter &)> Value) { FPaint = std::move(Value); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!FPaint)
            return;
        QPainter painter(this);
        GuardedCall("control paint", [&] { FPaint(painter); });
    }

private:
    std::function<void(QPainter &)> FPaint;
};

// One bevel: the light edge on the top and left when raised, on the bottom and right when lowered.
void DrawBevelRect(QPainter &Painter, const QRect &Rect, bool Raised, int Width)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    QRect r = Rect;
    for (int i = 0; i < Width && r.width() > 1 && r.height() > 1; ++i) {
        Painter.setPen(Raised ? light : dark);
        Painter.drawLine(r.topLeft(), r.topRight());
        Painter.drawLine(r.topLeft(), r.bottomLeft());
        Painter.setPen(Raised ? dark : light);
        Painter.drawLine(r.bottomLeft(), r.bottomRight());
        Painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

QIcon IconOf(const TBitmap *Glyph)
{
    if (Glyph == nullptr || Glyph->Image().isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(Glyph->Image()));
}

// Days since 1899-12-30, the fraction the time of day. A value outside the years 1 to 9999 (a
// damaged template, a script's arithmetic) is taken at the nearest end of that range; one that is
// no number at all gives an invalid date, which the picker ignores.
QDateTime ToQDateTime(TDateTime Value)
{
    if (!std::isfinite(Value))
        return {};
    constexpr double FirstDay = -693593.0; // 0001-01-01
    constexpr double LastDay = 2958465.0;  // 9999-12-31
    const double whole = std::floor(Value);
    const double days = std::clamp(whole, FirstDay, LastDay);
    const double fraction = Value - whole;
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    return QDateTime(date, QTime(0, 0).addMSecs(int(std::llround(fraction * 86400000.0)) % 86400000));
}

TDateTime FromQDateTime(const QDateTime &Value)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(Value.date());
    return double(days) + Value.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

// Runs a function when the watched widget is about to show.
class TShowWatcher : public QObject
{
public:
    TShowWatcher(QObject *AParent, std::function<void()> AOnShow)
        : QObject(AParent)
        , FOnShow(std::move(AOnShow))
    {
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show)
            GuardedCall("calendar drop down", FOnShow);
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> FOnShow;
};

// ---- TPanel ----

TPanel::TPanel(TComponent *AOwner)
    : TWinControl(AOwner)
{
    FSetsCaption = true;
    FAcceptsControls = true;
    // A container is passed over by Tab unless the author made it a stop.
    SetTabStop(false);
    SetBounds(0, 0, 185, 41);
}

QWidget *TPanel::CreateWidget()
{
    return new TPaintWidget([this](QPainter &Painter) { PaintPanel(Painter); });
}

const TClassInfo &TPanel::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TPanel, TWinControl>(QStringLiteral("TPanel"))
                                     .Prop(QStringLiteral("Alignment"), &TPanel::Alignment, &TPanel::SetAlignment)
                                     .Default(taCenter)
                                     .Prop(QStringLiteral("BevelInner"), &TPanel::BevelInner, &TPanel::SetBevelInner)
                                     .Default(bvNone)
                                     .Prop(QStringLiteral("BevelOuter"), &TPanel::BevelOuter, &TPanel::SetBevelOuter)
                                     .Default(bvRaised)
                                     .Prop(QStringLiteral("BevelWidth"), &TPanel::BevelWidth, &TPanel::SetBevelWidth)
                                     .Default(1)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TPanel::Caption, &TPanel::SetCaption)
                                     .Republish(u"TabStop")
                                     .Default(false)
                                     .Take());
    return Info;
}

void TPanel::SetText(const QString &Value)
{
    FCaption = Value;
    Invalidate();
}

void TPanel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Invalidate();
}

void TPanel::SetBevelWidth(int Value)
{
    FBevelWidth = std::max(Value, 1);
    Invalidate();
}

void TPanel::PaintPanel(QPainter &Painter)
{
    const QWidget *w = Widget();
    QRect r = w->rect();
    Painter.fillRect(r, ColorToQColor(Color()));
    for (const TBevelCut cut : {FBevelOuter, FBevelInner}) {
        if (cut == bvLowered || cut == bvRaised)
            DrawBevelRect(Painter, r, cut == bvRaised, FBevelWidth);
        if (cut != bvNone)
            r.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
    }
    Painter.setPen(ColorToQColor(Font()->Color()));
    Painter.setFont(w->font());
    const Qt::Alignment horizontal = FAlignment == taLeftJustify ? Qt::AlignLeft : FAlignment == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter;
    Painter.drawText(r, int(horizontal | Qt::AlignVCenter), FCaption);
}

// ---- TBevel ----

TBevel::TBevel(TComponent *AOwner)
    : TGraphicControl(AOwner)
{
    SetColor(clNone);
    SetBounds(0, 0, 50, 50);
}

QWidget *TBevel::CreateWidget()
{
    return new TPaintWidget([this](QPainter &Painter) { PaintBevel(Painter); });
}

const TClassInfo &TBevel::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TBevel, TGraphicControl>(QStringLiteral("TBevel"))
                                     .Prop(QStringLiteral("Shape"), &TBevel::Shape, &TBevel::SetShape)
                                     .Default(bsBox)
                                     .Prop(QStringLiteral("Style"), &TBevel::Style, &TBevel::SetStyle)
                                     .Default(bsLowered)
                                     .Take());
    return Info;
}

void TBevel::SetShape(TBevelShape Value)
{
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
    FStyle = Value;
    Invalidate();
}

void TBevel::PaintBevel(QPainter &Painter)
{
    const QRect r = Widget()->rect();
    const bool raised = FStyle == bsRaised;
    const QPalette palette = QGuiApplication::palette();
    const QColor first = raised ? palette.color(QPalette::Light) : palette.color(QPalette::Dark);
    const QColor second = raised ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
    // A line is a dark and a light line side by side (light first when raised).
    const auto line = [&](QPoint a, QPoint b, QPoint step) {
        Painter.setPen(first);
        Painter.drawLine(a, b);
        Painter.setPen(second);
        Painter.drawLine(a + step, b + step);
    };
    switch (FShape) {
    case bsBox: DrawBevelRect(Painter, r, raised, 1); break;
    case bsFrame:
        DrawBevelRect(Painter, r, raised, 1);
        DrawBevelRect(Painter, r.adjusted(1, 1, -1, -1), !raised, 1);
        break;
    case bsTopLine: line(r.topLeft(), r.topRight(), QPoint(0, 1)); break;
    case bsBottomLine: line(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1), QPoint(0, 1)); break;
    case bsLeftLine: line(r.topLeft(), r.bottomLeft(), QPoint(1, 0)); break;
    case bsRightLine: line(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0), QPoint(1, 0)); break;
    case bsSpacer: break;
    }
}

// ---- TImage ----

TImage::TImage(TComponent *AOwner)
    : TGraphicControl(AOwner)
    , FPicture(std::make_unique<TPicture>())
{
    FPicture->OnChange = [this](TPersistent *) { PictureChanged(); };
    SetColor(clNone);
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    FPicture->OnChange = nullptr;
}

QWidget *TImage::CreateWidget()
{
    return new TPaintWidget([this](QPainter &Painter) { PaintImage(Painter); });
}

const TClassInfo &TImage::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TImage, TGraphicControl>(QStringLiteral("TImage"))
                                     .Prop(QStringLiteral("AutoSize"), &TImage::AutoSize, &TImage::SetAutoSize)
                                     .Default(false)
                                     .Prop(QStringLiteral("Center"), &TImage::Center, &TImage::SetCenter)
                                     .Default(false)
                                     .Prop(QStringLiteral("Picture"), &TImage::Picture, &TImage::SetPicture)
                                     .Prop(QStringLiteral("Stretch"), &TImage::Stretch, &TImage::SetStretch)
                                     .Default(false)
                                     .Take());
    return Info;
}

void TImage::SetPicture(TPicture *Value)
{
    FPicture->Assign(Value);
}

void TImage::PictureChanged()
{
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

void TImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    PictureChanged();
}

void TImage::SetCenter(bool Value)
{
    FCenter = Value;
    Invalidate();
}

void TImage::SetStretch(bool Value)
{
    FStretch = Value;
    Invalidate();
}

void TImage::PaintImage(QPainter &Painter)
{
    const TGraphic *graphic = FPicture->Graphic();
    if (graphic == nullptr || graphic->Empty())
        return;
    const QRect area = Widget()->rect();
    QRect target(0, 0, graphic->Width(), graphic->Height());
    if (FStretch)
        target = area;
    else if (FCenter)
        target.moveCenter(area.center());
    graphic->Draw(Painter, target);
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(TComponent *AOwner)
    : TButton(AOwner)
    , FGlyph(std::make_unique<TBitmap>())
{
    FGlyph->OnChange = [this](TPersistent *) { GlyphChanged(); };
}

TBitBtn::~TBitBtn()
{
    FGlyph->OnChange = nullptr;
}

QWidget *TBitBtn::CreateWidget()
{
    auto *button = static_cast<QPushButton *>(TButton::CreateWidget());
    button->setIcon(IconOf(FGlyph.get()));
    return button;
}

const TClassInfo &TBitBtn::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TBitBtn, TButton>(QStringLiteral("TBitBtn"))
                                     .Prop(QStringLiteral("Glyph"), &TBitBtn::Glyph, &TBitBtn::SetGlyph)
                                     .Prop(QStringLiteral("Kind"), &TBitBtn::Kind, &TBitBtn::SetKind)
                                     .Default(bkCustom)
                                     .Prop(QStringLiteral("Layout"), &TBitBtn::Layout, &TBitBtn::SetLayout)
                                     .Default(blGlyphLeft)
                                     .Prop(QStringLiteral("Margin"), &TBitBtn::Margin, &TBitBtn::SetMargin)
                                     .Default(-1)
                                     .Prop(QStringLiteral("NumGlyphs"), &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
                                     .Default(1)
                                     .Prop(QStringLiteral("Spacing"), &TBitBtn::Spacing, &TBitBtn::SetSpacing)
                                     .Default(4)
                                     .Take());
    return Info;
}

void TBitBtn::SetGlyph(TBitmap *Value)
{
    FGlyph->Assign(Value);
}

void TBitBtn::GlyphChanged()
{
    if (auto *button = static_cast<QPushButton *>(MadeWidget()))
        button->setIcon(IconOf(FGlyph.get()));
}

void TBitBtn::SetKind(TBitBtnKind Value)
{
    FKind = Value;
    // The platform's kinds close a modal form with their result.
    static constexpr int Results[] = {mrNone, mrOk, mrCancel, mrNone, mrYes, mrNo, mrNone, mrAbort, mrRetry, mrIgnore, mrAll};
    if (Value != bkCustom)
        SetModalResult(Results[Value]);
    SetCancel(Value == bkCancel || Value == bkNo);
}

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent *AOwner)
    : TGraphicControl(AOwner, new QToolButton)
    , FGlyph(std::make_unique<TBitmap>())
{
    auto *button = static_cast<QToolButton *>(Widget());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FGlyph->OnChange = [this](TPersistent *) { GlyphChanged(); };
    QObject::connect(button, &QToolButton::clicked, button, [this] { Guard("TSpeedButton click", [&] { Click(); }); });
    SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton()
{
    FGlyph->OnChange = nullptr;
}

const TClassInfo &TSpeedButton::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TSpeedButton, TGraphicControl>(QStringLiteral("TSpeedButton"))
                                     .Prop(QStringLiteral("AllowAllUp"), &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp)
                                     .Default(false)
                                     .Prop(QStringLiteral("Caption"), TypeInfoTCaption(), &TSpeedButton::Caption, &TSpeedButton::SetCaption)
                                     .Prop(QStringLiteral("Down"), &TSpeedButton::Down, &TSpeedButton::SetDown)
                                     .Default(false)
                                     .Prop(QStringLiteral("Flat"), &TSpeedButton::Flat, &TSpeedButton::SetFlat)
                                     .Default(false)
                                     .Prop(QStringLiteral("Glyph"), &TSpeedButton::Glyph, &TSpeedButton::SetGlyph)
                                     .Prop(QStringLiteral("GroupIndex"), &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex)
                                     .Default(0)
                                     .Prop(QStringLiteral("Layout"), &TSpeedButton::Layout, &TSpeedButton::SetLayout)
                                     .Default(blGlyphLeft)
                                     .Prop(QStringLiteral("Margin"), &TSpeedButton::Margin, &TSpeedButton::SetMargin)
                                     .Default(-1)
                                     .Prop(QStringLiteral("Spacing"), &TSpeedButton::Spacing, &TSpeedButton::SetSpacing)
                                     .Default(4)
                                     .Take());
    return Info;
}

QString TSpeedButton::GetText() const
{
    const auto *button = static_cast<const QToolButton *>(Widget());
    return button ? button->text() : QString();
}

void TSpeedButton::SetText(const QString &Value)
{
    if (auto *button = static_cast<QToolButton *>(Widget()))
        button->setText(Value);
}

bool TSpeedButton::Down() const
{
    const auto *button = static_cast<const QToolButton *>(Widget());
    return button && button->isChecked();
}

void TSpeedButton::SetDown(bool Value)
{
    auto *button = static_cast<QToolButton *>(Widget());
    if (button == nullptr || FGroupIndex == 0)
        return;
    button->setChecked(Value);
    // One button of a group is down at a time.
    if (Value && Parent() != nullptr)
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto *other = dynamic_cast<TSpeedButton *>(Parent()->Controls(i)); other != nullptr && other != this &&
                                                                                   other->FGroupIndex == FGroupIndex)
                if (auto *w = static_cast<QToolButton *>(other->Widget()))
                    w->setChecked(false);
}

bool TSpeedButton::Flat() const
{
    const auto *button = static_cast<const QToolButton *>(Widget());
    return button && button->autoRaise();
}

void TSpeedButton::SetFlat(bool Value)
{
    if (auto *button = static_cast<QToolButton *>(Widget()))
        button->setAutoRaise(Value);
}

void TSpeedButton::SetGlyph(TBitmap *Value)
{
    FGlyph->Assign(Value);
}

void TSpeedButton::GlyphChanged()
{
    if (auto *button = static_cast<QToolButton *>(Widget()))
        button->setIcon(IconOf(FGlyph.get()));
}

void TSpeedButton::SetGroupIndex(int Value)
{
    FGroupIndex = Value;
    if (auto *button = static_cast<QToolButton *>(Widget()))
        button->setCheckable(Value != 0);
}

void TSpeedButton::Click()
{
    // Qt toggled the button already; a group button stays down unless all may be up.
    if (FGroupIndex != 0) {
        auto *button = static_cast<QToolButton *>(Widget());
        if (button != nullptr && !button->isChecked() && !FAllowAllUp)
            button->setChecked(true);
        if (button != nullptr && button->isChecked())
            SetDown(true);
    }
    TGraphicControl::Click();
}

// ---- TMaskEdit ----

TMaskEdit::TMaskEdit(TComponent *AOwner)
    : TEdit(AOwner)
{
}

const TClassInfo &TMaskEdit::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TMaskEdit, TEdit>(QStringLiteral("TMaskEdit"))
                                     .Prop(QStringLiteral("EditMask"), &TMaskEdit::EditMask, &TMaskEdit::SetEditMask)
                                     .Take());
    return Info;
}

void TMaskEdit::SetEditMask(const QString &Value)
{
    FEditMask = Value;
    TQtEditMask mask = QtEditMask(Value);
    FSlots = std::move(mask.Slots);
    FSaveLiterals = mask.SaveLiterals;
    FBlank = mask.Blank;
    // The widget alone knows what a mask makes of the text: a masked edit makes it.
    if (auto *edit = static_cast<QLineEdit *>(Value.isEmpty() ? MadeWidget() : Widget()))
        edit->setInputMask(mask.InputMask);
}

QString TMaskEdit::GetText() const
{
    const QLineEdit *edit = LineEdit();
    if (edit == nullptr || FEditMask.isEmpty() || FSaveLiterals)
        return TEdit::GetText();
    // The characters typed into the slots; slots still blank give nothing.
    const QString shown = edit->displayText();
    QString text;
    for (qsizetype i = 0; i < shown.size() && size_t(i) < FSlots.size(); ++i)
        if (FSlots[size_t(i)] && shown[i] != FBlank)
            text += shown[i];
    return text;
}

QString TMaskEdit::EditText() const
{
    return FEditMask.isEmpty() ? GetText() : FormatMaskText(FEditMask, GetText());
}

// ---- TCheckListBox ----

TCheckListBox::TCheckListBox(TComponent *AOwner)
    : TCustomListBox(AOwner)
{
    // Each line's check box lives in the widget alone.
    MadeList();
    QObject::connect(List(), &QListWidget::itemChanged, List(), [this](QListWidgetItem *) {
        if (OnClickCheck)
            Guard("TCheckListBox click check", [&] { OnClickCheck(this); });
    });
}

const TClassInfo &TCheckListBox::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TCheckListBox, TCustomListBox>(QStringLiteral("TCheckListBox"))
                                     .Prop(QStringLiteral("AllowGrayed"), &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed)
                                     .Default(false)
                                     .Event(QStringLiteral("OnClickCheck"), TypeInfoTNotifyEvent(), &TCheckListBox::OnClickCheck,
                                            &TCheckListBox::OnClickCheck)
                                     .Take());
    return Info;
}

void TCheckListBox::ItemsChanged()
{
    TCustomListBox::ItemsChanged();
    ApplyItemFlags(true);
}

void TCheckListBox::SetAllowGrayed(bool Value)
{
    FAllowGrayed = Value;
    ApplyItemFlags(false);
}

void TCheckListBox::ApplyItemFlags(bool Unchecked)
{
    QListWidget *list = List();
    if (list == nullptr)
        return;
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setFlags(FAllowGrayed ? item->flags() | Qt::ItemIsUserTristate : item->flags() & ~Qt::ItemIsUserTristate);
        if (Unchecked)
            item->setCheckState(Qt::Unchecked);
    }
}

TCheckBoxState TCheckListBox::State(int Index) const
{
    CheckIndex(Index);
    const QListWidgetItem *item = List() ? List()->item(Index) : nullptr;
    if (item == nullptr)
        return cbUnchecked;
    switch (item->checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckListBox::SetState(int Index, TCheckBoxState Value)
{
    CheckIndex(Index);
    if (QListWidgetItem *item = List() ? List()->item(Index) : nullptr)
        item->setCheckState(Value == cbChecked ? Qt::Checked : Value == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// ---- TDateTimePicker ----

TDateTimePicker::TDateTimePicker(TComponent *AOwner)
    : TWinControl(AOwner, new QDateTimeEdit)
{
    Editor()->setCalendarPopup(true);
    SetColor(TColor(0xFF000005));
    SetBounds(0, 0, 186, 21);
    SetDateTime(Now());
    ApplyFormat();
    QObject::connect(Editor(), &QDateTimeEdit::dateTimeChanged, Editor(), [this](const QDateTime &) {
        if (OnChange)
            Guard("TDateTimePicker change", [&] { OnChange(this); });
    });
    WatchCalendar();
}

QCalendarWidget *TDateTimePicker::CalendarWidget() const
{
    QDateTimeEdit *editor = Editor();
    return editor && editor->calendarPopup() ? editor->calendarWidget() : nullptr;
}

void TDateTimePicker::WatchCalendar()
{
    QCalendarWidget *calendar = CalendarWidget();
    if (calendar == nullptr || calendar->property("qvxWatched").toBool())
        return;
    calendar->setProperty("qvxWatched", true);
    // The calendar shows with its pop-up window: the calendar's own show comes first.
    calendar->installEventFilter(new TShowWatcher(calendar, [this] {
        if (OnDropDown)
            OnDropDown(this);
    }));
}

const TClassInfo &TDateTimePicker::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDateTimePicker, TWinControl>(QStringLiteral("TDateTimePicker"))
                                     .Prop(QStringLiteral("Date"), TypeInfoDate(), &TDateTimePicker::Date, &TDateTimePicker::SetDate)
                                     .Prop(QStringLiteral("DateFormat"), &TDateTimePicker::DateFormat, &TDateTimePicker::SetDateFormat)
                                     .Default(dfShort)
                                     .Prop(QStringLiteral("Kind"), &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
                                     .Default(dtkDate)
                                     .Prop(QStringLiteral("Time"), TypeInfoTime(), &TDateTimePicker::Time, &TDateTimePicker::SetTime)
                                     .Event(QStringLiteral("OnChange"), TypeInfoTNotifyEvent(), &TDateTimePicker::OnChange,
                                            &TDateTimePicker::OnChange)
                                     .Take());
    return Info;
}

QDateTimeEdit *TDateTimePicker::Editor() const
{
    return static_cast<QDateTimeEdit *>(Widget());
}

TDateTime TDateTimePicker::DateTime() const
{
    return Editor() ? FromQDateTime(Editor()->dateTime()) : 0;
}

void TDateTimePicker::SetDateTime(TDateTime Value)
{
    const QDateTime value = ToQDateTime(Value);
    if (Editor() && value.isValid())
        Editor()->setDateTime(value);
}

TDateTime TDateTimePicker::Date() const
{
    return std::floor(DateTime());
}

void TDateTimePicker::SetDate(TDateTime Value)
{
    SetDateTime(std::floor(Value) + (DateTime() - std::floor(DateTime())));
}

TDateTime TDateTimePicker::Time() const
{
    return DateTime() - Date();
}

void TDateTimePicker::SetTime(TDateTime Value)
{
    SetDateTime(Date() + (Value - std::floor(Value)));
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    FDateFormat = Value;
    ApplyFormat();
}

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    FKind = Value;
    ApplyFormat();
}

void TDateTimePicker::ApplyFormat()
{
    QDateTimeEdit *editor = Editor();
    if (editor == nullptr)
        return;
    // Its month and day names in the language its format comes from, wherever it stands: a
    // window made before the language was chosen would give it the one of that time.
    const QLocale locale;
    editor->setLocale(locale);
    if (FKind == dtkTime)
        editor->setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
    else
        editor->setDisplayFormat(locale.dateFormat(FDateFormat == dfLong ? QLocale::LongFormat : QLocale::ShortFormat));
    editor->setCalendarPopup(FKind == dtkDate);
    WatchCalendar();
}

void RegisterExtCtrlsClasses()
{
    RegisterClasses({&TPanel::StaticClassInfo(), &TBevel::StaticClassInfo(), &TImage::StaticClassInfo(), &TBitBtn::StaticClassInfo(),
                     &TSpeedButton::StaticClassInfo(), &TMaskEdit::StaticClassInfo(), &TCheckListBox::StaticClassInfo(),
                     &TDateTimePicker::StaticClassInfo()});
}

void UnRegisterExtCtrlsClasses()
{
    UnRegisterClasses({&TPanel::StaticClassInfo(), &TBevel::StaticClassInfo(), &TImage::StaticClassInfo(), &TBitBtn::StaticClassInfo(),
                       &TSpeedButton::StaticClassInfo(), &TMaskEdit::StaticClassInfo(), &TCheckListBox::StaticClassInfo(),
                       &TDateTimePicker::StaticClassInfo()});
}
