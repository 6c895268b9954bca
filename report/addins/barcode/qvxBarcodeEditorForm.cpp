/*
 * Builds the barcode dialog in code and carries the settings between its widgets and the barcode
 * object. The constructor creates and wires the widgets but leaves them without values; showEvent
 * fills them through LoadFromObject. From then on the edits live in the widgets alone, where
 * PaintSample reads them for the sample. When the dialog is accepted, done calls WriteToObject,
 * and a failure there keeps the dialog open.
 */
#include "qvxBarcodeEditorForm.h"

#include "Exceptions.h"
#include "QtGuard.h"
#include "SysUtils.h"
#include "qvxBarcod.h"
#include "qvxBarcode.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_comboedit.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

// The sample's paint box: the form paints it.
class TSamplePaintBox : public QWidget
{
public:
    explicit TSamplePaintBox(QWidget *AParent) : QWidget(AParent) {}
    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Qt does not support exceptions that leave an event handler, so the painting runs inside
        // the guard.
        GuardedCall("TqvxBarcodeEditorForm::ExamplePB.paintEvent", [this] {
            QPainter painter(this);
            if (OnPaint)
                OnPaint(painter);
        });
    }
};

QString text(int Number)
{
    // The resource key is the number in decimal digits: text(3500) looks up "3500".
    return qvxResourceText(QString::number(Number));
}

// Returns the widget with its concrete type, so that creating, naming and storing it fit in one
// expression.
template <class T>
T *named(T *Widget, const char *Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// The up-down's range, as the platform's control has it by default.
constexpr int ZoomStepMax = 100;

} // namespace

// Both pointers are kept without ownership and either may be null: the methods that use them test
// first. The widgets belong to the dialog through their Qt parents and need no delete.
TqvxBarcodeEditorForm::TqvxBarcodeEditorForm(TqvxBarCodeView *Barcode, TqvxCustomDesigner *Designer, QWidget *AParent)
    : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , FBarcode(Barcode)
    , FDesigner(Designer)
{
    setObjectName(QStringLiteral("qvxBarcodeEditorForm"));
    setWindowTitle(text(3500));

    CodeLbl = named(new QLabel(text(3501), this), "CodeLbl");
    CodeE = named(new TqvxComboEdit(this), "CodeE");
    CodeLbl->setBuddy(CodeE);
    CodeE->OnButtonClick = [this](TObject *) {
        if (!FDesigner)
            return;
        // The expression editor starts from the current text. An empty answer leaves the field as
        // it is, so this button cannot clear it.
        const QString expression = FDesigner->InsertExpression(CodeE->text());
        if (!expression.isEmpty())
            CodeE->setText(expression);
    };
    TypeLbl = named(new QLabel(text(3502), this), "TypeLbl");
    TypeCB = named(new QComboBox(this), "TypeCB");
    TypeLbl->setBuddy(TypeCB);

    OptionsLbl = named(new QGroupBox(text(3504), this), "OptionsLbl");
    ZoomLbl = named(new QLabel(text(3503), OptionsLbl), "ZoomLbl");
    ZoomE = named(new QLineEdit(OptionsLbl), "ZoomE");
    ZoomLbl->setBuddy(ZoomE);
    UpDown1 = named(new QWidget(OptionsLbl), "UpDown1");
    UpDown1Up = named(new QToolButton(UpDown1), "UpDown1Up");
    UpDown1Down = named(new QToolButton(UpDown1), "UpDown1Down");
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {UpDown1Up, UpDown1Down}) {
        // A button held down repeats its clicked signal, so StepZoom runs again for each
        // repetition.
        b->setAutoRepeat(true);
        b->setFixedSize(17, 11);
    }
    auto *upDown = new QVBoxLayout(UpDown1);
    upDown->setContentsMargins(0, 0, 0, 0);
    upDown->setSpacing(0);
    upDown->addWidget(UpDown1Up);
    upDown->addWidget(UpDown1Down);
    connect(UpDown1Up, &QToolButton::clicked, this, Guarded("TqvxBarcodeEditorForm::UpDown1", [this] { StepZoom(1); }));
    connect(UpDown1Down, &QToolButton::clicked, this, Guarded("TqvxBarcodeEditorForm::UpDown1", [this] { StepZoom(-1); }));
    CalcCheckSumCB = named(new QCheckBox(text(3506), OptionsLbl), "CalcCheckSumCB");
    ViewTextCB = named(new QCheckBox(text(3507), OptionsLbl), "ViewTextCB");
    auto *options = new QGridLayout(OptionsLbl);
    options->addWidget(ZoomLbl, 0, 0);
    auto *zoom = new QHBoxLayout;
    zoom->setSpacing(0);
    zoom->addWidget(ZoomE);
    zoom->addWidget(UpDown1);
    options->addLayout(zoom, 0, 1);
    options->addWidget(CalcCheckSumCB, 1, 0, 1, 2);
    options->addWidget(ViewTextCB, 2, 0, 1, 2);

    RotationLbl = named(new QGroupBox(text(3505), this), "RotationLbl");
    // Radio buttons with the same parent exclude one another. Keeping the four under RotationLbl
    // is what lets CheckedRotation stop at the first checked one.
    Rotation0RB = named(new QRadioButton(text(3508), RotationLbl), "Rotation0RB");
    Rotation90RB = named(new QRadioButton(text(3509), RotationLbl), "Rotation90RB");
    Rotation180RB = named(new QRadioButton(text(3510), RotationLbl), "Rotation180RB");
    Rotation270RB = named(new QRadioButton(text(3511), RotationLbl), "Rotation270RB");
    auto *rotation = new QGridLayout(RotationLbl);
    rotation->addWidget(Rotation0RB, 0, 0);
    rotation->addWidget(Rotation90RB, 0, 1);
    rotation->addWidget(Rotation180RB, 1, 0);
    rotation->addWidget(Rotation270RB, 1, 1);

    ExampleBvl = named(new QFrame(this), "ExampleBvl");
    ExampleBvl->setFrameShape(QFrame::Box);
    ExampleBvl->setFrameShadow(QFrame::Sunken);
    auto *sample = new TSamplePaintBox(ExampleBvl);
    sample->setObjectName(QStringLiteral("ExamplePB"));
    sample->setFixedSize(253, 233);
    sample->OnPaint = [this](QPainter &p) { PaintSample(p); };
    ExamplePB = sample;
    auto *bevel = new QVBoxLayout(ExampleBvl);
    bevel->setContentsMargins(2, 2, 2, 2);
    bevel->addWidget(ExamplePB);

    OkB = named(new QPushButton(text(1), this), "OkB");
    OkB->setDefault(true);
    // accept and reject both end in the virtual done, so OK needs no separate call to
    // WriteToObject.
    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    CancelB = named(new QPushButton(text(2), this), "CancelB");
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);

    // Any change of what the sample shows repaints it.
    const auto repaint = [this] { ExamplePB->update(); };
    // The expression and the zoom are not connected because PaintSample reads neither. A change of
    // rotation toggles two buttons and asks for two repaints, which update() merges into one paint
    // event.
    connect(TypeCB, &QComboBox::currentIndexChanged, ExamplePB, repaint);
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{CalcCheckSumCB, ViewTextCB, Rotation0RB, Rotation90RB,
                                                                      Rotation180RB, Rotation270RB})
        connect(b, &QAbstractButton::toggled, ExamplePB, repaint);

    // Layouts mirror themselves in a right-to-left program.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    auto *left = new QVBoxLayout;
    left->addWidget(CodeLbl);
    left->addWidget(CodeE);
    left->addWidget(TypeLbl);
    left->addWidget(TypeCB);
    auto *groups = new QHBoxLayout;
    groups->addWidget(OptionsLbl);
    groups->addWidget(RotationLbl);
    left->addLayout(groups);
    left->addStretch();
    left->addLayout(buttons);
    auto *form = new QHBoxLayout(this);
    form->setContentsMargins(8, 8, 8, 8);
    form->addLayout(left, 1);
    form->addWidget(ExampleBvl, 0, Qt::AlignTop);
    setFixedSize(539, 255);
}

void TqvxBarcodeEditorForm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Loading again at that point would overwrite what the user has typed.
    if (!Event->spontaneous())
        GuardedCall("TqvxBarcodeEditorForm::showEvent", [this] { LoadFromObject(); });
}

void TqvxBarcodeEditorForm::keyPressEvent(QKeyEvent *Event)
{
    // F1 without a modifier is used up here. Other keys go on to QDialog, which gives Escape and
    // Enter their usual meaning.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        GuardedCall("TqvxBarcodeEditorForm::keyPressEvent", [this] { GlobalResources().Help(this); });
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TqvxBarcodeEditorForm::done(int Result)
{
    // The write comes before QDialog::done, because after that call the dialog is closed and a bad
    // zoom could no longer be corrected. Any other result skips the write.
    if (Result == QDialog::Accepted && !GuardedCall("TqvxBarcodeEditorForm::done", [this] { WriteToObject(); }))
        return;
    QDialog::done(Result);
}

void TqvxBarcodeEditorForm::LoadFromObject()
{
    {
        // Clearing and filling the list would emit currentIndexChanged for a half-built list. The
        // inner block ends the silence before the real index is set below.
        const QSignalBlocker quiet(TypeCB);
        TypeCB->clear();
        // The rows keep the order of BCdata because the combo index doubles as the barcode type:
        // loading, writing and the sample convert between them without a lookup. Sorting or
        // filtering this list would select wrong types.
        for (const TBCdata &row : BCdata)
            TypeCB->addItem(GlobalResources().Get(QString::fromLatin1(row.Name)));
    }
    // Without an object the type list is still filled, and the other fields stay as the
    // constructor left them.
    if (!FBarcode)
        return;
    CodeE->setText(FBarcode->Expression());
    TypeCB->setCurrentIndex(FBarcode->BarType());
    CalcCheckSumCB->setChecked(FBarcode->CalcCheckSum());
    ViewTextCB->setChecked(FBarcode->ShowText());
    ZoomE->setText(FloatToStr(FBarcode->Zoom()));
    switch (FBarcode->Rotation()) {
    case 90: Rotation90RB->setChecked(true); break;
    case 180: Rotation180RB->setChecked(true); break;
    case 270: Rotation270RB->setChecked(true); break;
    // An angle other than 90, 180 or 270 is shown as 0, so confirming the dialog then stores 0.
    default: Rotation0RB->setChecked(true); break;
    }
    ExamplePB->update();
}

void TqvxBarcodeEditorForm::WriteToObject()
{
    if (!FBarcode)
        return;
    // Converted before anything is written, so a bad zoom leaves the object as it was.
    const Extended zoom = StrToFloatEitherSeparator(ZoomE->text());
    FBarcode->SetExpression(CodeE->text());
    // The index is -1 when no type is selected; the object then keeps the type it has.
    if (TypeCB->currentIndex() >= 0)
        FBarcode->SetBarType(static_cast<TqvxBarcodeType>(TypeCB->currentIndex()));
    FBarcode->SetCalcCheckSum(CalcCheckSumCB->isChecked());
    FBarcode->SetShowText(ViewTextCB->isChecked());
    FBarcode->SetZoom(zoom);
    FBarcode->SetRotation(CheckedRotation());
}

void TqvxBarcodeEditorForm::StepZoom(int Delta)
{
    // The platform's up-down counts from its own position when its partner holds no number.
    Extended value = 0;
    try {
        value = StrToFloatEitherSeparator(ZoomE->text());
    } catch (const Exception &) {
        value = 0;
    }
    // NaN and infinity can come out of a successful conversion and have no place among the whole
    // steps, so they count as 0.
    if (!std::isfinite(value))
        value = 0;
    // The inner clamp brings the value into 0 to 100 before the cast, since casting a number too
    // large for int is undefined. The outer one holds the result there: "2.7" becomes 3 going up
    // and 1 going down, "150" becomes 100 going up and 99 going down, and 0 stays 0 going down.
    const int position = std::clamp(int(std::clamp<Extended>(std::floor(value), 0, ZoomStepMax)) + Delta, 0, ZoomStepMax);
    // The range binds the arrows alone: a typed 150 or 1.5 is passed on by WriteToObject as it
    // stands.
    ZoomE->setText(QString::number(position));
}

int TqvxBarcodeEditorForm::CheckedRotation() const
{
    if (Rotation90RB->isChecked())
        return 90;
    if (Rotation180RB->isChecked())
        return 180;
    if (Rotation270RB->isChecked())
        return 270;
    // Also the answer when no button is checked, as before the first load.
    return 0;
}

void TqvxBarcodeEditorForm::PaintSample(QPainter &Painter)
{
    Painter.fillRect(ExamplePB->rect(), Qt::white);
    if (TypeCB->currentIndex() < 0)
        return;
    // A temporary barcode takes the widget states, so trying out settings leaves the edited object
    // untouched.
    TqvxBarcode barcode;
    barcode.Typ = TypeCB->currentIndex();
    barcode.Text = "12345678";
    barcode.Angle = CheckedRotation();
    barcode.Checksum = CalcCheckSumCB->isChecked();
    // QRect built from two points includes both corners, hence the two -1. With the box 253 wide
    // the target runs from x 40 to 212 and y 20 to 199, which is 173 by 180 pixels.
    const QRect target(QPoint(40, 20), QPoint(ExamplePB->width() - 40 - 1, 200 - 1));
    try {
        barcode.DrawBarcode(Painter, target, ViewTextCB->isChecked());
    } catch (const Exception &e) {
        // Not every symbology takes the sample text: say why instead of showing nothing.
        qvxDrawBarcodeError(Painter, target, 1, e.Message());
    }
}
