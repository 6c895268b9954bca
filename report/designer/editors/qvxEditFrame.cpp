#include "editors/qvxEditFrame.h"

#include "controls/qvxCtrls_color.h"
#include "qvxRes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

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

QString widthText(Extended Width) { return QString::number(double(Width), 'g', 6); }

const char *const WidthItems[] = {"0,1", "0,5", "1", "1,5", "2", "3", "4", "5"};

// The style swatches of the line list: the pen pattern of each frame style.
QIcon styleIcon(TqvxFrameStyle Style)
{
    QPixmap pixmap(64, 10);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    static const Qt::PenStyle pens[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                        Qt::DashDotDotLine, Qt::SolidLine, Qt::DotLine, Qt::DotLine};
    QPen pen(Qt::black, Style == fsSquare ? 2 : 1, pens[Style]);
    painter.setPen(pen);
    if (Style == fsDouble) {
        painter.drawLine(2, 3, 61, 3);
        painter.drawLine(2, 6, 61, 6);
    } else {
        painter.drawLine(2, 5, 61, 5);
    }
    return QIcon(pixmap);
}

// The frame drawn around a sample box; a click near a side toggles that side.
class FrameSample : public QWidget
{
public:
    FrameSample(TqvxFrameEditorForm *AForm, QWidget *AParent) : QWidget(AParent), FForm(AForm)
    {
        setFixedSize(160, 94);
    }

protected:
    QRect Box() const { return rect().adjusted(20, 16, -20, -16); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QRect box = Box();
        FForm->Frame()->Draw(&painter, box.left(), box.top(), box.right() + 1, box.bottom() + 1, 1, 1);
    }
    void mousePressEvent(QMouseEvent *AEvent) override
    {
        const QPoint p = AEvent->position().toPoint();
        const QRect box = Box();
        const int distances[] = {std::abs(p.x() - box.left()), std::abs(p.x() - box.right()), std::abs(p.y() - box.top()),
                                 std::abs(p.y() - box.bottom())};
        int side = 0;
        for (int i = 1; i < 4; ++i)
            if (distances[i] < distances[side])
                side = i;
        if (distances[side] > 12)
            return;
        const auto type = TqvxFrameType(side);
        FForm->SideClicked(type, !FForm->Frame()->Typ().Contains(type));
    }

private:
    TqvxFrameEditorForm *FForm;
};

QToolButton *sideButton(QWidget *Parent, const char *Name, const char *Caption, int Image, bool Checkable)
{
    auto *button = qvxNamed(new QToolButton(Parent), Name);
    // The frame toolbar's hints for the same sides; the text stands in only where the image
    // list has no picture.
    button->setText(qvxEditorText(Caption));
    button->setToolTip(button->text());
    button->setIcon(qvxButtonIcon(Image));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
    SampleC = qvxNamed(new FrameSample(this, FrameGB), "SampleC");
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
    LineStyleC = qvxNamed(new QListWidget(LineGB), "LineStyleC");
    LineStyleC->setIconSize(QSize(64, 10));
    for (int s = fsSolid; s <= fsSquare; ++s)
        LineStyleC->addItem(new QListWidgetItem(styleIcon(TqvxFrameStyle(s)), QString()));
    LineStyleC->setFixedSize(98, 106);
    LineWidthL = qvxNamed(new QLabel(qvxEditorText("5215"), LineGB), "LineWidthL");
    LineWidthCB = qvxNamed(new QComboBox(LineGB), "LineWidthCB");
    LineColorL = qvxNamed(new QLabel(qvxEditorText("5214"), LineGB), "LineColorL");
    LineColorCB = qvxNamed(new TqvxColorComboBox(LineGB), "LineColorCB");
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

    const std::pair<QToolButton *, TqvxFrameType> sideButtons[] = {
        {FrameTopB, ftTop}, {FrameBottomB, ftBottom}, {FrameLeftB, ftLeft}, {FrameRightB, ftRight}};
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
    return TqvxFrameStyle(std::max(0, LineStyleC->currentRow()));
}

Extended TqvxFrameEditorForm::LineWidth() const { return qvxTypedNumber(LineWidthCB->currentText(), 1); }

void TqvxFrameEditorForm::ShowLine()
{
    FUpdating = true;
    LineWidthCB->setEditText(widthText(FFrame->Width()));
    LineColorCB->SetColor(FFrame->Color());
    LineStyleC->setCurrentRow(int(FFrame->Style()));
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
    if (qvxTypedNumber(ShadowWidthCB->currentText(), -1) != FFrame->ShadowWidth())
        ShadowWidthCB->setEditText(widthText(FFrame->ShadowWidth()));
    ShadowColorCB->SetColor(FFrame->ShadowColor());
    for (QWidget *w : std::initializer_list<QWidget *>{ShadowWidthL, ShadowWidthCB, ShadowColorL, ShadowColorCB})
        w->setEnabled(FFrame->DropShadow());
    FUpdating = false;
    SampleC->update();
}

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

void TqvxFrameEditorForm::SetAll()
{
    FFrame->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    FFrame->SetStyle(LineStyle());
    FFrame->SetWidth(LineWidth());
    FFrame->SetColor(LineColorCB->Color());
    UpdateControls();
}
