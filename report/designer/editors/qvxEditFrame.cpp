/*
 * Edits the sides, line look and drop shadow of one frame through a private TqvxFrame that the
 * form owns. The line controls only hold the current settings: changing them leaves the frame
 * alone until a side or the all-sides button is clicked, while a shadow control writes to the
 * frame at once. After a change to the frame UpdateControls copies its state back into the buttons
 * and shadow controls and repaints the sample, which draws from the same object. FUpdating marks
 * that copying, so the shadow handlers ignore signals caused by the form itself.
 */
#include "editors/qvxEditFrame.h"

#include "controls/qvxCtrls_color.h"
#include "controls/qvxDesgnCtrls_frame.h"
#include "qvxRes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Maps a side to its line inside Frame, which keeps ownership. SideClicked uses the result
// unchecked, so Side must be one of the four named here; another value gives nullptr.
TqvxFrameLine *lineOf(const TqvxFrame *Frame, TqvxFrameType Side)
{
    switch (Side) {
    case ftLeft: return Frame->LeftLine();
    case ftRight: return Frame->RightLine();
    case ftTop: return Frame->TopLine();
    case ftBottom: return Frame->BottomLine();
    }
    return nullptr;
}

// Six significant digits without trailing zeros: 2 becomes "2" and 1.5 becomes "1.5".
// QString::number ignores the locale, so the result has a point, while the list items below are
// spelled with a comma.
QString widthText(Extended Width) { return QString::number(double(Width), 'g', 6); }

const char *const WidthItems[] = {"0,1", "0,5", "1", "1,5", "2", "3", "4", "5"};

QToolButton *sideButton(QWidget *Parent, const char *Name, const char *Caption, int Image, bool Checkable)
{
    auto *button = qvxNamed(new QToolButton(Parent), Name);
    // The frame toolbar's hints for the same sides; the text stands in only where the image
    // list has no picture.
    button->setText(qvxEditorText(Caption));
    button->setToolTip(button->text());
    button->setIcon(qvxButtonIcon(Image));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The four sides are checkable and show whether they are drawn; the all and none buttons are
    // plain commands with no state to show.
    button->setCheckable(Checkable);
    return button;
}

} // namespace

TqvxFrameEditorForm::TqvxFrameEditorForm(QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), FFrame(std::make_unique<TqvxFrame>())
{
    setObjectName(QStringLiteral("qvxFrameEditorForm"));
    setWindowTitle(qvxEditorText("5200"));

    FrameGB = qvxNamed(new QGroupBox(qvxEditorText("5201"), this), "FrameGB");
    FrameTopB = sideButton(FrameGB, "FrameTopB", "2338", 32, true);
    FrameBottomB = sideButton(FrameGB, "FrameBottomB", "2339", 33, true);
    FrameLeftB = sideButton(FrameGB, "FrameLeftB", "2340", 34, true);
    FrameRightB = sideButton(FrameGB, "FrameRightB", "2341", 35, true);
    FrameAllB = sideButton(FrameGB, "FrameAllB", "2342", 36, false);
    FrameNoB = sideButton(FrameGB, "FrameNoB", "2343", 37, false);
    SampleC = qvxNamed(new TqvxFrameSampleControl(FrameGB), "SampleC");
    SampleC->setFixedSize(160, 94);
    // The sample holds a bare pointer to the form's frame. It stays valid because SetFrame assigns
    // into this object and never replaces it.
    SampleC->Frame = FFrame.get();
    SampleC->OnFrameLineClicked = [this](TqvxFrameType Line, bool State) { SideClicked(Line, State); };
    ShadowCB = qvxNamed(new QCheckBox(qvxEditorText("5203"), FrameGB), "ShadowCB");
    ShadowWidthL = qvxNamed(new QLabel(qvxEditorText("5215"), FrameGB), "ShadowWidthL");
    ShadowWidthCB = qvxNamed(new QComboBox(FrameGB), "ShadowWidthCB");
    ShadowColorL = qvxNamed(new QLabel(qvxEditorText("5214"), FrameGB), "ShadowColorL");
    ShadowColorCB = qvxNamed(new TqvxColorComboBox(FrameGB), "ShadowColorCB");
    auto *sides = new QHBoxLayout;
    for (QToolButton *b : {FrameTopB, FrameBottomB, FrameLeftB, FrameRightB, FrameAllB, FrameNoB})
        sides->addWidget(b);
    auto *frameGrid = new QGridLayout(FrameGB);
    frameGrid->addLayout(sides, 0, 0, 1, 2);
    frameGrid->addWidget(SampleC, 1, 0, 1, 2);
    frameGrid->addWidget(ShadowCB, 2, 0, 1, 2);
    frameGrid->addWidget(ShadowWidthL, 3, 0);
    frameGrid->addWidget(ShadowWidthCB, 3, 1);
    frameGrid->addWidget(ShadowColorL, 4, 0);
    frameGrid->addWidget(ShadowColorCB, 4, 1);

    LineGB = qvxNamed(new QGroupBox(qvxEditorText("5202"), this), "LineGB");
    LineStyleL = qvxNamed(new QLabel(qvxEditorText("5211"), LineGB), "LineStyleL");
    // The six styles a frame editor offers, all in view.
    LineStyleC = qvxNamed(new TqvxLineStyleControl(LineGB), "LineStyleC");
    LineStyleC->setFixedSize(98, 106);
    LineWidthL = qvxNamed(new QLabel(qvxEditorText("5215"), LineGB), "LineWidthL");
    LineWidthCB = qvxNamed(new QComboBox(LineGB), "LineWidthCB");
    LineColorL = qvxNamed(new QLabel(qvxEditorText("5214"), LineGB), "LineColorL");
    LineColorCB = qvxNamed(new TqvxColorComboBox(LineGB), "LineColorCB");
    // The lists are filled before any handler is connected. The first item added to an empty combo
    // box becomes current and changes its text, which would otherwise set the shadow width.
    for (QComboBox *box : {ShadowWidthCB, LineWidthCB}) {
        box->setEditable(true);
        for (const char *item : WidthItems)
            box->addItem(QLatin1String(item));
    }
    auto *lineBox = new QVBoxLayout(LineGB);
    for (QWidget *w : std::initializer_list<QWidget *>{LineStyleL, LineStyleC, LineWidthL, LineWidthCB, LineColorL,
                                                       LineColorCB})
        lineBox->addWidget(w);

    HintL = qvxNamed(new QLabel(qvxEditorText("5216"), this), "HintL");
    HintL->setWordWrap(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(FrameGB);
    groups->addWidget(LineGB);
    QHBoxLayout *buttons = OkCancelRow(OkB, "OkB", CancelB);
    buttons->insertWidget(0, HintL, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // clicked is used here, not toggled: setChecked in UpdateControls emits only toggled, so these
    // handlers need no FUpdating test. Down is the button's state after the click.
    const std::pair<QToolButton *, TqvxFrameType> sideButtons[] = {
        {FrameTopB, ftTop}, {FrameBottomB, ftBottom}, {FrameLeftB, ftLeft}, {FrameRightB, ftRight}};
    // The init capture gives the lambda its own copy of the side; before C++20 a structured
    // binding can't be captured directly.
    for (const auto &[button, side] : sideButtons)
        connect(button, &QToolButton::clicked, this, [this, side = side](bool Down) { SideClicked(side, Down); });
    connect(FrameAllB, &QToolButton::clicked, this, [this] { SetAll(); });
    connect(FrameNoB, &QToolButton::clicked, this, [this] {
        FFrame->SetTyp({});
        UpdateControls();
    });
    connect(ShadowCB, &QCheckBox::toggled, this, [this](bool On) {
        if (FUpdating)
            return;
        FFrame->SetDropShadow(On);
        UpdateControls();
    });
    // Runs on each keystroke as well as on a choice from the list. The present width is passed
    // along as the value for text that isn't a number.
    connect(ShadowWidthCB, &QComboBox::currentTextChanged, this, [this](const QString &Text) {
        if (FUpdating)
            return;
        FFrame->SetShadowWidth(qvxTypedNumber(Text, FFrame->ShadowWidth()));
        UpdateControls();
    });
    connect(ShadowColorCB, &QComboBox::currentIndexChanged, this, [this] {
        if (FUpdating)
            return;
        FFrame->SetShadowColor(ShadowColorCB->Color());
        UpdateControls();
    });
    ShowLine();
}

TqvxFrameEditorForm::~TqvxFrameEditorForm() = default;

void TqvxFrameEditorForm::SetFrame(const TqvxFrame *Value)
{
    FFrame->Assign(Value);
    ShowLine();
}

TqvxFrameStyle TqvxFrameEditorForm::LineStyle() const
{
    return LineStyleC->Style();
}

Extended TqvxFrameEditorForm::LineWidth() const { return qvxTypedNumber(LineWidthCB->currentText(), 1); }

// Loads the line settings from the frame as a whole, not from one side. FUpdating is cleared
// before the call to UpdateControls because that method sets and clears the same plain flag; it
// doesn't count nesting.
void TqvxFrameEditorForm::ShowLine()
{
    FUpdating = true;
    LineWidthCB->setEditText(widthText(FFrame->Width()));
    LineColorCB->SetColor(FFrame->Color());
    LineStyleC->SetStyle(FFrame->Style());
    FUpdating = false;
    UpdateControls();
}

void TqvxFrameEditorForm::UpdateControls()
{
    FUpdating = true;
    const TqvxFrameTypes typ = FFrame->Typ();
    FrameTopB->setChecked(typ.Contains(ftTop));
    FrameBottomB->setChecked(typ.Contains(ftBottom));
    FrameLeftB->setChecked(typ.Contains(ftLeft));
    FrameRightB->setChecked(typ.Contains(ftRight));
    ShadowCB->setChecked(FFrame->DropShadow());
    // The text is rewritten only when its number differs from the frame's width, so typing "2.0"
    // isn't turned into "2" under the cursor. The -1 makes text without a number differ from any
    // width of zero or more, and so be replaced.
    if (qvxTypedNumber(ShadowWidthCB->currentText(), -1) != FFrame->ShadowWidth())
        ShadowWidthCB->setEditText(widthText(FFrame->ShadowWidth()));
    ShadowColorCB->SetColor(FFrame->ShadowColor());
    for (QWidget *w : std::initializer_list<QWidget *>{ShadowWidthL, ShadowWidthCB, ShadowColorL, ShadowColorCB})
        w->setEnabled(FFrame->DropShadow());
    FUpdating = false;
    SampleC->update();
}

// The clicked button has already flipped itself, so UpdateControls must run in both branches to
// show the real state. Example: the top line is drawn with width 1 and the current width is 2. The
// first click arrives with On false, but the look differs, so the side stays, gets width 2 and its
// button is checked again. A second click finds the same look and removes the side.
void TqvxFrameEditorForm::SideClicked(TqvxFrameType Side, bool On)
{
    TqvxFrameLine *line = lineOf(FFrame.get(), Side);
    const bool sameLook = line->Style() == LineStyle() && line->Width() == LineWidth() && line->Color() == LineColorCB->Color();
    TqvxFrameTypes typ = FFrame->Typ();
    if (!On && sameLook) {
        typ.Exclude(Side);
    } else {
        typ.Include(Side);
        line->SetStyle(LineStyle());
        line->SetWidth(LineWidth());
        line->SetColor(LineColorCB->Color());
    }
    FFrame->SetTyp(typ);
    UpdateControls();
}

// Unlike SideClicked this never removes a side: a repeated click just applies the current settings
// to all four again.
void TqvxFrameEditorForm::SetAll()
{
    FFrame->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    FFrame->SetStyle(LineStyle());
    FFrame->SetWidth(LineWidth());
    FFrame->SetColor(LineColorCB->Color());
    UpdateControls();
}
