/*
 * Edits a fill through three working copies, one per kind, that the form owns. Each control writes
 * into its copy at once and the sample repaints from Fill(), which picks the copy by page index.
 * SetFill goes the other way: it copies a fill in, selects its page and lets ShowFills load the
 * controls, with FUpdating set so that their signals do not write back. List rows are cast
 * straight to enum values, so the order of the keys must match the enums, and the tab order must
 * match the indexes used in Fill and SetFill.
 */
#include "editors/qvxEditFill.h"

#include "controls/qvxCtrls_color.h"
#include "qvxRes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A swatch of the brush style before its name: white for the clear style, black otherwise.
QIcon brushIcon(TBrushStyle Style)
{
    // Indexed by the style's number, in the same order as the keys of BrushStyleCB: row 4 is
    // bsFDiagonal there and FDiagPattern here. A new style needs an entry in both places.
    static const Qt::BrushStyle patterns[] = {Qt::SolidPattern,    Qt::NoBrush,        Qt::HorPattern,
                                              Qt::VerPattern,      Qt::FDiagPattern,   Qt::BDiagPattern,
                                              Qt::CrossPattern,    Qt::DiagCrossPattern};
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // NoBrush paints nothing, so the clear swatch keeps the white of the pixmap; the hatches are
    // black lines on that white.
    painter.fillRect(pixmap.rect(), QBrush(Style == bsClear ? Qt::white : Qt::black, patterns[Style]));
    painter.setPen(Qt::gray);
    // An outline drawn with a one-pixel pen covers one pixel more than the given size, so 19 by 11
    // lands on the edge of the 20 by 12 pixmap.
    painter.drawRect(0, 0, 19, 11);
    return QIcon(pixmap);
}

// The sample: the fill of the active page over the whole box, outlined.
class FillSample : public QWidget
{
public:
    // The form is also the parent of the sample, so the plain pointer stays valid as long as the
    // sample can paint.
    FillSample(TqvxFillEditorForm *AForm, QWidget *AParent) : QWidget(AParent), FForm(AForm) { setMinimumHeight(60); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // White goes down first, so whatever the fill leaves unpainted shows as white and not as
        // the dialog's background.
        painter.fillRect(rect(), Qt::white);
        // Draws the working fill itself and not the state of the controls, so the sample shows
        // what a caller of Fill() gets.
        FForm->Fill()->Draw(&painter, 0, 0, width(), height(), 1, 1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TqvxFillEditorForm *FForm;
};

// Adds the items in the order of Keys, so an item's row is its position in that list; callers rely
// on this when they cast the row to an enum.
QComboBox *enumList(QWidget *Parent, const char *Name, std::initializer_list<const char *> Keys)
{
    auto *box = qvxNamed(new QComboBox(Parent), Name);
    for (const char *key : Keys)
        box->addItem(qvxEditorText(key));
    return box;
}

} // namespace

TqvxFillEditorForm::TqvxFillEditorForm(QWidget *AParent)
    : TqvxEditorDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint, false),
      FBrushFill(std::make_unique<TqvxBrushFill>()),
      FGradientFill(std::make_unique<TqvxGradientFill>()),
      FGlassFill(std::make_unique<TqvxGlassFill>())
{
    setObjectName(QStringLiteral("qvxFillEditorForm"));
    setWindowTitle(qvxEditorText("6100"));

    PageControl = qvxNamed(new QTabWidget(this), "PageControl");
    BrushTS = qvxNamed(new QWidget(PageControl), "BrushTS");
    GradientTS = qvxNamed(new QWidget(PageControl), "GradientTS");
    GlassTS = qvxNamed(new QWidget(PageControl), "GlassTS");
    // The pages get the indexes 0, 1 and 2 here; Fill, SetFill and SetIsSimpleFill use these
    // numbers directly.
    PageControl->addTab(BrushTS, qvxEditorText("6101"));
    PageControl->addTab(GradientTS, qvxEditorText("6102"));
    PageControl->addTab(GlassTS, qvxEditorText("6103"));

    BrushStyleCB = enumList(BrushTS, "BrushStyleCB",
                            {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
                             "bsDiagCross"});
    for (int i = 0; i < BrushStyleCB->count(); ++i)
        BrushStyleCB->setItemIcon(i, brushIcon(TBrushStyle(i)));
    BrushBackColorCB = qvxNamed(new TqvxColorComboBox(BrushTS), "BrushBackColorCB");
    BrushForeColorCB = qvxNamed(new TqvxColorComboBox(BrushTS), "BrushForeColorCB");
    auto *brush = new QFormLayout(BrushTS);
    brush->addRow(qvxNamed(new QLabel(qvxEditorText("6104"), BrushTS), "BrushStyleL"), BrushStyleCB);
    brush->addRow(qvxNamed(new QLabel(qvxEditorText("6105"), BrushTS), "BrushBackColorL"), BrushBackColorCB);
    brush->addRow(qvxNamed(new QLabel(qvxEditorText("6106"), BrushTS), "BrushForeColorL"), BrushForeColorCB);

    GradientStyleCB = enumList(GradientTS, "GradientStyleCB",
                               {"gsHorizontal", "gsVertical", "gsElliptic", "gsRectangle", "gsVertCenter", "gsHorizCenter"});
    GradientStartColorCB = qvxNamed(new TqvxColorComboBox(GradientTS), "GradientStartColorCB");
    GradientEndColorCB = qvxNamed(new TqvxColorComboBox(GradientTS), "GradientEndColorCB");
    auto *gradient = new QFormLayout(GradientTS);
    gradient->addRow(qvxNamed(new QLabel(qvxEditorText("6107"), GradientTS), "GradientStyleL"), GradientStyleCB);
    gradient->addRow(qvxNamed(new QLabel(qvxEditorText("6108"), GradientTS), "GradientStartColorL"), GradientStartColorCB);
    gradient->addRow(qvxNamed(new QLabel(qvxEditorText("6109"), GradientTS), "GradientEndColorL"), GradientEndColorCB);

    GlassOrientationCB =
        enumList(GlassTS, "GlassOrientationCB", {"foVertical", "foHorizontal", "foVerticalMirror", "foHorizontalMirror"});
    GlassColorCB = qvxNamed(new TqvxColorComboBox(GlassTS), "GlassColorCB");
    GlassBlendE = qvxNamed(new QLineEdit(GlassTS), "GlassBlendE");
    GlassHatchCB = qvxNamed(new QCheckBox(qvxEditorText("6113"), GlassTS), "GlassHatchCB");
    auto *glass = new QFormLayout(GlassTS);
    glass->addRow(qvxNamed(new QLabel(qvxEditorText("6110"), GlassTS), "GlassOrientationL"), GlassOrientationCB);
    glass->addRow(qvxNamed(new QLabel(qvxEditorText("6111"), GlassTS), "GlassColorL"), GlassColorCB);
    glass->addRow(qvxNamed(new QLabel(qvxEditorText("6112"), GlassTS), "GlassBlendL"), GlassBlendE);
    glass->addRow(GlassHatchCB);

    PaintBox1 = qvxNamed(new FillSample(this, this), "PaintBox1");
    QHBoxLayout *buttons = OkCancelRow(OKB, "OKB", CancelB);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(PaintBox1);
    layout->addLayout(buttons);

    // Each control writes its value at once; the sample follows.
    const auto changed = [this](auto Write) {
        // Write is captured by value, so each connection keeps its own copy after the constructor
        // has returned.
        return [this, Write] {
            // Signals raised while ShowFills loads the controls end here, so loading never changes
            // a fill.
            if (FUpdating)
                return;
            Write();
            PaintBox1->update();
        };
    };
    // The row is the enum value: choosing the third item, row 2, writes TBrushStyle(2), the style
    // listed as bsHorizontal. The gradient and glass lists work the same way.
    connect(BrushStyleCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FBrushFill->SetStyle(TBrushStyle(BrushStyleCB->currentIndex())); }));
    connect(BrushBackColorCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FBrushFill->SetBackColor(BrushBackColorCB->Color()); }));
    connect(BrushForeColorCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FBrushFill->SetForeColor(BrushForeColorCB->Color()); }));
    connect(GradientStyleCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FGradientFill->SetGradientStyle(TqvxGradientStyle(GradientStyleCB->currentIndex())); }));
    connect(GradientStartColorCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FGradientFill->SetStartColor(GradientStartColorCB->Color()); }));
    connect(GradientEndColorCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FGradientFill->SetEndColor(GradientEndColorCB->Color()); }));
    connect(GlassOrientationCB, &QComboBox::currentIndexChanged, this, changed([this] {
                FGlassFill->SetOrientation(TqvxGlassFillOrientation(GlassOrientationCB->currentIndex()));
            }));
    connect(GlassColorCB, &QComboBox::currentIndexChanged, this,
            changed([this] { FGlassFill->SetColor(GlassColorCB->Color()); }));
    connect(GlassHatchCB, &QCheckBox::toggled, this, changed([this] { FGlassFill->SetHatch(GlassHatchCB->isChecked()); }));
    // editingFinished comes on Enter or when the focus leaves, so a half-typed number such as "0,"
    // is not written on the way.
    connect(GlassBlendE, &QLineEdit::editingFinished, this, changed([this] {
                // The current blend is the fallback: with a blend of 0.2, typing "abc" writes 0.2
                // again, while "0,5" writes 0.5.
                FGlassFill->SetBlend(qvxTypedNumber(GlassBlendE->text(), FGlassFill->Blend()));
            }));
    // Changing the page writes to no fill; it only changes which copy Fill() returns, so the
    // sample has to repaint.
    connect(PageControl, &QTabWidget::currentChanged, PaintBox1, [this] { PaintBox1->update(); });
    // Loads the values of the freshly made fills, so the controls agree with them even if SetFill
    // is never called.
    ShowFills();
}

TqvxFillEditorForm::~TqvxFillEditorForm() = default;

// The form keeps ownership, so a caller copies the fill before the form is destroyed. The default
// branch also covers index -1, so the result is not null.
TqvxCustomFill *TqvxFillEditorForm::Fill() const
{
    switch (PageControl->currentIndex()) {
    case 1: return FGradientFill.get();
    case 2: return FGlassFill.get();
    default: return FBrushFill.get();
    }
}

void TqvxFillEditorForm::SetFill(const TqvxCustomFill *Value)
{
    // The kind is found by dynamic_cast, which gives null for a null Value; null or an unknown
    // kind leaves the copies and the page as they were. The two copies of the other kinds keep
    // their values, so the user can still switch to them.
    if (auto *brush = dynamic_cast<const TqvxBrushFill *>(Value)) {
        FBrushFill->Assign(brush);
        PageControl->setCurrentIndex(0);
    } else if (auto *gradient = dynamic_cast<const TqvxGradientFill *>(Value)) {
        FGradientFill->Assign(gradient);
        PageControl->setCurrentIndex(1);
    } else if (auto *glass = dynamic_cast<const TqvxGlassFill *>(Value)) {
        FGlassFill->Assign(glass);
        PageControl->setCurrentIndex(2);
    }
    // In simple mode the brush page wins: a gradient is copied into its own working fill, but the
    // page returns from 1 to 0 and Fill() gives the brush.
    if (FIsSimpleFill)
        PageControl->setCurrentIndex(0);
    // Assign changes only the working fills, so the controls must be loaded again.
    ShowFills();
}

void TqvxFillEditorForm::SetIsSimpleFill(bool Value)
{
    FIsSimpleFill = Value;
    // A hidden tab keeps its index, so the page numbers used elsewhere stay right.
    PageControl->setTabVisible(1, !Value);
    PageControl->setTabVisible(2, !Value);
    if (Value)
        PageControl->setCurrentIndex(0);
}

void TqvxFillEditorForm::ShowFills()
{
    // Stays set until all controls are loaded. It is a plain flag, so a return added in between
    // would leave the controls without effect from then on.
    FUpdating = true;
    BrushStyleCB->setCurrentIndex(int(FBrushFill->Style()));
    BrushBackColorCB->SetColor(FBrushFill->BackColor());
    BrushForeColorCB->SetColor(FBrushFill->ForeColor());
    GradientStyleCB->setCurrentIndex(int(FGradientFill->GradientStyle()));
    GradientStartColorCB->SetColor(FGradientFill->StartColor());
    GradientEndColorCB->SetColor(FGradientFill->EndColor());
    GlassOrientationCB->setCurrentIndex(int(FGlassFill->Orientation()));
    GlassColorCB->SetColor(FGlassFill->Color());
    // Six significant digits with a point whatever the locale: a third shows as 0.333333.
    // qvxTypedNumber reads the point back.
    GlassBlendE->setText(QString::number(double(FGlassFill->Blend()), 'g', 6));
    GlassHatchCB->setChecked(FGlassFill->Hatch());
    FUpdating = false;
    // The handlers were muted and asked for no repaint, so the sample gets its one here.
    PaintBox1->update();
}
