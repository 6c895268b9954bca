/*
 * Lets the user edit a rich-text object's content in a dialog with a toolbar, a ruler and an
 * editing control. The constructor copies the object's text into its own control, RichEdit1, and
 * editing happens on that copy; done writes it back only on acceptance. Formatting flows two ways:
 * toolbar and ruler handlers push it into the control, and SelectionChange pulls the selection's
 * formatting back into buttons, boxes and markers. FUpdating is set during that pull so that the
 * Apply methods do not answer it.
 */
#include "qvxRichEditorForm.h"

#include "ControlTables.h"
#include "Exceptions.h"
#include "QtGuard.h"
#include "RxRichEdit.h"
#include "SysUtils.h"
#include "UIService.h"
#include "qvxClass_services.h"
#include "controls/qvxCtrls_font.h"
#include "editors/qvxEditMemo.h"
#include "qvxRes.h"
#include "qvxRich.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>
#include <QResizeEvent>
#include <QSaveFile>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString text(int Number)
{
    return GlobalResources().ResourceByNumber(Number);
}

template <class T>
T *named(T *Widget, const char *Name)
{
    Widget->setObjectName(QLatin1String(Name));
    return Widget;
}

// The ruler's scale: indents are points, the ruler pixels at 96 per inch.
int PointsToRuler(qreal Points)
{
    // 96 pixels to 72 points is 4/3, cut toward zero: 36 points give 48 pixels, 10 points give 13.
    return int(std::trunc(Points * 4 / 3));
}

qreal RulerToPoints(int Pixels)
{
    // The reverse scale, also cut to whole points. MarkerReleased adds the offsets that make up
    // for both cuts.
    return std::trunc(Pixels * 3.0 / 4);
}

constexpr int RulerHeight = 26;
constexpr int FormatMargin = 6;

} // namespace

// ---- ruler markers ---------------------------------------------------------------------------

TRulerMarker::TRulerMarker(const QString &Glyph, QWidget *Parent)
    : QLabel(Glyph, Parent)
{
    setAlignment(Qt::AlignCenter);
    setFixedSize(11, 10);
    setCursor(Qt::SizeHorCursor);
}

// The marker jumps so that its centre is under the pointer: with a width of 11 the offset is 5.
// The event's position is relative to the marker, while move() expects the parent's coordinates,
// hence mapToParent. The marker keeps its y, so it slides only sideways.
void TRulerMarker::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    FDragging = true;
    FDragOffset = width() / 2;
    move(int(mapToParent(Event->position()).x()) - FDragOffset, y());
}

void TRulerMarker::mouseMoveEvent(QMouseEvent *Event)
{
    if (FDragging)
        move(int(mapToParent(Event->position()).x()) - FDragOffset, y());
}

void TRulerMarker::mouseReleaseEvent(QMouseEvent *Event)
{
    if (!FDragging || Event->button() != Qt::LeftButton)
        return;
    // Cleared before the callback, which ends in SelectionChange and moves this marker to the
    // place the control's indents give it.
    FDragging = false;
    if (OnReleased)
        GuardedCall("TqvxRichEditorForm::RulerMarker", [this] { OnReleased(this); });
}

// ---- the ruler's panel -----------------------------------------------------------------------

TRulerPanel::TRulerPanel(QWidget *Parent) : QWidget(Parent)
{
    // Fifty pairs of a tab and a bar. Each tab carries its bar to the next tab stop, so the string
    // paints itself as evenly spaced ruler marks, the first one a full stop from the left margin.
    for (int i = 0; i < 100; ++i)
        FCaption += i % 2 == 0 ? QLatin1Char('\t') : QLatin1Char('|');
}

// Eight average characters of the current font, and at least 8 pixels, so the distance is never
// zero. With an average width of 6 the marks stand 48 pixels apart.
int TRulerPanel::TabStop() const { return 8 * std::max(1, fontMetrics().averageCharWidth()); }

void TRulerPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    // Wrapping would break the marks into several lines in a narrow window; without it the surplus
    // runs off the right edge.
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(TabStop());
    painter.drawText(QRectF(rect().adjusted(FormatMargin, 0, 0, 0)), FCaption, option);
}

// ---- the form --------------------------------------------------------------------------------

TqvxRichEditorForm::TqvxRichEditorForm(TqvxRichView *RichView, TqvxCustomDesigner *Designer, QWidget *AParent)
    : TqvxEditForm(AParent)
    , FRichView(RichView)
    , FDesigner(Designer)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setObjectName(QStringLiteral("qvxRichEditorForm"));
    setWindowTitle(text(4200));
    resize(625, 300);

    SpeedBar = named(new QToolBar(this), "SpeedBar");
    SpeedBar->setIconSize(QSize(16, 16));
    const TqvxImageList &images = GlobalResources().MainButtonImages();
    // Builds one toolbar button. An Image below zero, or a picture that comes back null, leaves
    // the button with its hint as its caption, so it is never blank for want of a picture.
    const auto button = [&](const char *Name, int Hint, int Image, bool Checkable) {
        auto *b = named(new QToolButton(SpeedBar), Name);
        b->setToolTip(text(Hint));
        const QImage image = Image >= 0 ? images.Image(Image) : QImage();
        if (image.isNull())
            b->setText(text(Hint));
        else
            b->setIcon(QIcon(QPixmap::fromImage(image)));
        b->setCheckable(Checkable);
        b->setAutoRaise(true);
        SpeedBar->addWidget(b);
        return b;
    };
    OpenB = button("OpenB", 4201, 1, false);
    SaveB = button("SaveB", 4202, 2, false);
    UndoB = button("UndoB", 4203, 8, false);
    TTB = button("TTB", 4204, 59, false);
    // The pictures of the other editors' expression, Cancel and OK buttons: as texts they would
    // not leave room for the rest of the bar.
    ExprB = button("ExprB", 4205, 70, false);
    SpeedBar->addSeparator();
    CancelB = button("CancelB", 2, 55, false);
    OkB = button("OkB", 1, 56, false);
    SpeedBar->addSeparator();
    FontNameCB = named(new TqvxFontComboBox(SpeedBar), "FontNameCB");
    // Recent fonts need a settings store; the editor gives its box none, so it keeps none.
    FontNameCB->SetMRURegKey(QStringLiteral("\\Software\\Quorvi\\MRUFont"));
    FontNameCB->setToolTip(text(2322));
    FontNameCB->setMinimumWidth(130);
    SpeedBar->addWidget(FontNameCB);
    FontSizeCB = named(new QComboBox(SpeedBar), "FontSizeCB");
    FontSizeCB->setEditable(true);
    FontSizeCB->setInsertPolicy(QComboBox::NoInsert);
    for (int size : {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FontSizeCB->addItem(QString::number(size));
    FontSizeCB->setMaxVisibleItems(std::max(1, FontNameCB->count()));
    FontSizeCB->setToolTip(text(2323));
    FontSizeCB->setFixedWidth(52);
    SpeedBar->addWidget(FontSizeCB);
    // The pictures of the designer's text toolbar for the same commands.
    BoldB = button("BoldB", 4206, 20, true);
    ItalicB = button("ItalicB", 4207, 21, true);
    UnderlineB = button("UnderlineB", 4208, 22, true);
    SpeedBar->addSeparator();
    LeftAlignB = button("LeftAlignB", 4209, 25, true);
    CenterAlignB = button("CenterAlignB", 4210, 26, true);
    RightAlignB = button("RightAlignB", 4211, 27, true);
    BlockAlignB = button("BlockAlignB", 4212, 28, true);
    auto *aligns = new QButtonGroup(this);
    aligns->setExclusive(true);
    // The ids 0 to 3 follow the order of this list, and ApplyAlignment uses them as indexes into
    // its own table. Reorder both or neither.
    int tag = 0;
    for (QToolButton *b : {LeftAlignB, CenterAlignB, RightAlignB, BlockAlignB})
        aligns->addButton(b, tag++);
    SpeedBar->addSeparator();
    BulletsB = button("BulletsB", 4213, -1, true);
    if (BulletsB->icon().isNull())
        BulletsB->setText(QStringLiteral("\u2022"));

    Ruler = named(new TRulerPanel(this), "Ruler");
    Ruler->setFixedHeight(RulerHeight);
    Ruler->setAutoFillBackground(true);
    RulerLine = named(new QFrame(Ruler), "RulerLine");
    RulerLine->setFrameShape(QFrame::HLine);
    RulerLine->setFrameShadow(QFrame::Sunken);
    // The top and bottom left triangles and the right one.
    FirstInd = named(new TRulerMarker(QStringLiteral("\u25BC"), Ruler), "FirstInd");
    LeftInd = named(new TRulerMarker(QStringLiteral("\u25B2"), Ruler), "LeftInd");
    RightInd = named(new TRulerMarker(QStringLiteral("\u25B2"), Ruler), "RightInd");
    FirstInd->move(2, 1);
    LeftInd->move(2, RulerHeight - LeftInd->height() - 1);
    // Only a provisional place, since the layout has not given the ruler its width yet.
    // SelectionChange sets the markers again when the form is shown or resized.
    RightInd->move(Ruler->width() - RightInd->width() - 6, RulerHeight - RightInd->height() - 1);
    for (TRulerMarker *m : {FirstInd, LeftInd, RightInd})
        m->OnReleased = [this](TRulerMarker *Marker) { MarkerReleased(Marker); };

    // Created without an owner, so the form's destructor deletes it; only its widget becomes a
    // child of the form.
    RichEdit1 = new TRxRichEdit(nullptr);
    RichEdit1->SetName(QStringLiteral("RichEdit1"));
    QWidget *edit = RichEdit1->Widget();
    edit->setParent(this);
    RichEdit1->SetTextMargins(FormatMargin, FormatMargin);
    // Hooked up after the toolbar and the ruler exist, because SelectionChange reads and sets
    // widgets of both.
    RichEdit1->OnSelectionChange = [this](TObject *) { SelectionChange(); };

    FitBoxesToScreen(logicalDpiY());
    // The designer need not be a widget. The cast gives null for that case and for a null
    // Designer, and the form then keeps its default icon.
    if (auto *owner = dynamic_cast<QWidget *>(Designer))
        setWindowIcon(owner->window()->windowIcon());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SpeedBar);
    layout->addWidget(Ruler);
    layout->addWidget(edit, 1);

    connect(OpenB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::OpenB", [this] { OpenFile(); }));
    connect(SaveB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::SaveB", [this] { SaveFile(); }));
    connect(UndoB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::UndoB", [this] {
                if (RichEdit1->Widget())
                    RichEdit1->Undo();
            }));
    connect(TTB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::TTB", [this] { ChooseFont(); }));
    connect(ExprB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::ExprB", [this] { InsertExpression(); }));
    connect(CancelB, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(OkB, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    for (QToolButton *b : {BoldB, ItalicB, UnderlineB})
        connect(b, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::StyleB", [this] { ApplyStyle(); }));
    // Qt sends clicked and idClicked for clicks but not for setChecked, so the button states set
    // in SelectionChange do not come back as commands.
    connect(aligns, &QButtonGroup::idClicked, this, Guarded("TqvxRichEditorForm::AlignB", [this](int Tag) { ApplyAlignment(Tag); }));
    connect(BulletsB, &QToolButton::clicked, this, Guarded("TqvxRichEditorForm::BulletsB", [this] {
                if (!FUpdating)
                    RichEdit1->SetParaBullets(BulletsB->isChecked());
            }));
    FontNameCB->OnClick = [this](TObject *) { GuardedCall("TqvxRichEditorForm::FontNameCB", [this] { ApplyFontName(); }); };
    connect(FontSizeCB, &QComboBox::activated, this, Guarded("TqvxRichEditorForm::FontSizeCB", [this] { ApplyFontSize(); }));
    // The line edit of a combo box reports one Return twice: the typed size is taken once, until
    // it is typed again.
    connect(FontSizeCB->lineEdit(), &QLineEdit::returnPressed, this, Guarded("TqvxRichEditorForm::FontSizeCB", [this] {
                if (FSizeTaken)
                    return;
                FSizeTaken = true;
                ApplyFontSize();
            }));
    // Qt sends textEdited for typing only, so the setEditText in SelectionChange does not make the
    // same size count as typed again.
    connect(FontSizeCB->lineEdit(), &QLineEdit::textEdited, this, [this] { FSizeTaken = false; });

    // The object's text, copied as the control streams it.
    if (FRichView)
        RichEdit1->LoadFromBytes(FRichView->RichEdit()->SaveToBytes());
}

TqvxRichEditorForm::~TqvxRichEditorForm()
{
    // Unhooked first, so that deleting the control cannot call back into a form that is being
    // destroyed. Both steps happen before the base destructor deletes the child widgets.
    RichEdit1->OnSelectionChange = nullptr;
    delete RichEdit1;
}

void TqvxRichEditorForm::showEvent(QShowEvent *Event)
{
    TqvxEditForm::showEvent(Event);
    GuardedCall("TqvxRichEditorForm::showEvent", [this] {
        PlaceRulerLine();
        SelectionChange();
        if (RichEdit1->Widget())
            RichEdit1->Widget()->setFocus();
    });
}

// The right marker and the ruler line are placed from the ruler's width, so both are worked out
// again after each resize.
void TqvxRichEditorForm::resizeEvent(QResizeEvent *Event)
{
    TqvxEditForm::resizeEvent(Event);
    GuardedCall("TqvxRichEditorForm::resizeEvent", [this] {
        PlaceRulerLine();
        SelectionChange();
    });
}

void TqvxRichEditorForm::done(int Result)
{
    if (Result == QDialog::Accepted && FRichView) {
        // The copy comes before the dialog closes. If the guarded call reports failure, the form
        // stays open and the edited text is still there. Any other result skips the copy and
        // leaves the object as it was.
        if (!GuardedCall("TqvxRichEditorForm::OkB", [this] { FRichView->RichEdit()->LoadFromBytes(RichEdit1->SaveToBytes()); }))
            return;
    }
    TqvxEditForm::done(Result);
}

void TqvxRichEditorForm::FitBoxesToScreen(int DpiY)
{
    if (DpiY <= 96)
        return;
    for (QWidget *box : {static_cast<QWidget *>(FontNameCB), static_cast<QWidget *>(FontSizeCB)}) {
        QFont font = box->font();
        // A size in pixels does not grow with the screen's DPI, so the text still suits boxes
        // whose widths are set in pixels, such as the 52 of FontSizeCB.
        font.setPixelSize(11);
        box->setFont(font);
    }
}

void TqvxRichEditorForm::PlaceRulerLine()
{
    // The line keeps the ruler's left margin on both sides.
    RulerLine->setGeometry(FormatMargin, RulerHeight / 2 - 1, std::max(0, Ruler->width() - 2 * FormatMargin), 2);
}

void TqvxRichEditorForm::SelectionChange()
{
    FUpdating = true;
    const qreal first = RichEdit1->FirstIndent();
    const qreal left = RichEdit1->LeftIndent();
    const qreal right = RichEdit1->RightIndent();
    // The left indent counts from the first-line indent, so its marker stands at their sum. With
    // first 18 and left 18 the markers go to 24 + 2 = 26 and 48 + 2 = 50.
    FirstInd->move(PointsToRuler(first) + 2, FirstInd->y());
    LeftInd->move(PointsToRuler(left + first) + 2, LeftInd->y());
    // Measured from the right edge: in a ruler 625 wide, a right indent of 0 gives 625 - 8 - 6 =
    // 611. MarkerReleased undoes exactly this sum, so change the two together.
    RightInd->move(Ruler->width() - PointsToRuler(right + 6) - 6, RightInd->y());
    const TFontStyles style = RichEdit1->SelStyle();
    BoldB->setChecked(style.Contains(fsBold));
    ItalicB->setChecked(style.Contains(fsItalic));
    UnderlineB->setChecked(style.Contains(fsUnderline));
    BulletsB->setChecked(RichEdit1->ParaBullets());
    const qreal size = RichEdit1->SelFontSize();
    // Shown as a whole number, so a size of 10.5 appears as 11. The text itself keeps its size
    // until the user applies one.
    FontSizeCB->setEditText(QString::number(int(std::lround(size))));
    const QString name = RichEdit1->SelFontName();
    // MatchFixedString ignores case. A font that is not in the list is still shown by name, as
    // plain edit text.
    const int at = FontNameCB->findText(name, Qt::MatchFixedString);
    if (at >= 0)
        FontNameCB->setCurrentIndex(at);
    else
        FontNameCB->setEditText(name);
    // Checking one button is enough, since the exclusive group releases the other three.
    switch (RichEdit1->ParaAlignment()) {
    case paLeftJustify: LeftAlignB->setChecked(true); break;
    case paRightJustify: RightAlignB->setChecked(true); break;
    case paCenter: CenterAlignB->setChecked(true); break;
    case paJustify: BlockAlignB->setChecked(true); break;
    }
    FUpdating = false;
}

void TqvxRichEditorForm::ApplyStyle()
{
    if (FUpdating)
        return;
    // The set is built afresh from the three buttons, so it holds bold, italic and underline and
    // no other style.
    TFontStyles style;
    if (BoldB->isChecked())
        style.Include(fsBold);
    if (ItalicB->isChecked())
        style.Include(fsItalic);
    if (UnderlineB->isChecked())
        style.Include(fsUnderline);
    RichEdit1->SetSelStyle(style);
}

void TqvxRichEditorForm::ApplyAlignment(int Tag)
{
    if (FUpdating)
        return;
    // Indexed by the button group's ids: centre is 1 and right is 2, which need not be the order
    // of the enumeration.
    static const TRichParaAlignment alignments[] = {paLeftJustify, paCenter, paRightJustify, paJustify};
    if (Tag >= 0 && Tag < 4)
        RichEdit1->SetParaAlignment(alignments[Tag]);
}

void TqvxRichEditorForm::ApplyFontName()
{
    if (FUpdating)
        return;
    RichEdit1->SetSelFontName(FontNameCB->currentText());
    // The focus goes back to the text, so typing continues there and not in the font box.
    if (RichEdit1->Widget())
        RichEdit1->Widget()->setFocus();
}

void TqvxRichEditorForm::ApplyFontSize()
{
    if (FUpdating)
        return;
    // The box is editable, so this may be any typed text. Both callers reach the conversion
    // through Guarded.
    RichEdit1->SetSelFontSize(StrToInt(FontSizeCB->currentText()));
}

void TqvxRichEditorForm::ChooseFont()
{
    QFont font(RichEdit1->SelFontName());
    font.setPointSizeF(RichEdit1->SelFontSize());
    const TFontStyles style = RichEdit1->SelStyle();
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    const QColor colour = RichEdit1->SelColor();
    // The colour before and after the dialog is compared as TColor, so what the conversion from
    // QColor may drop does not count as a change.
    const TColor given = QColorToColor(colour);
    TColor color = given;
    // The copy is taken after the font is fully preset, so a difference from it can only come from
    // the dialog.
    const QFont asked = font;
    if (!UIService().ExecuteFontDialog(font, color))
        return;
    // OK alone leaves the text as it was: the selection's font name (a stand-in may draw it),
    // and every character of a selection in several fonts.
    if (font != asked)
        RichEdit1->SetSelFont(font);
    if (color != given)
        RichEdit1->SetSelColor(ColorToQColor(color));
    // Brings the toolbar in line with the font just applied.
    SelectionChange();
}

void TqvxRichEditorForm::OpenFile()
{
    TFileDialogRequest request;
    request.Filter = GlobalResources().Get(QStringLiteral("ftRichFile")) + QStringLiteral(" (*.rtf)|*.rtf");
    request.InitialDir = QCoreApplication::applicationDirPath();
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    QFile file(request.FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(request.FileName, file.errorString()));
    // Replaces only the dialog's copy; Cancel still leaves the report object with its old text.
    RichEdit1->LoadFromBytes(file.readAll());
    SelectionChange();
}

void TqvxRichEditorForm::SaveFile()
{
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = GlobalResources().Get(QStringLiteral("ftRichFile")) + QStringLiteral(" (*.rtf)|*.rtf|")
                     + GlobalResources().Get(QStringLiteral("ftTextFile")) + QStringLiteral(" (*.txt)|*.txt");
    request.InitialDir = QCoreApplication::applicationDirPath();
    if (!UIService().ExecuteFileDialog(request) || request.FileName.isEmpty())
        return;
    // RTF whichever filter was chosen, under the name with the extension ".rtf".
    const QFileInfo chosen(request.FileName);
    // Only the last extension is replaced: "a.b.txt" becomes "a.b.rtf", and "notes" becomes
    // "notes.rtf".
    const QString name = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".rtf"));
    // QSaveFile writes to a temporary file and replaces the target in commit(), so an error on the
    // way leaves an existing file untouched.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
    const QByteArray rtf = RichEdit1->SaveToBytes();
    // A short write skips commit(), and the unfinished data is then discarded with the QSaveFile.
    if (file.write(rtf) != rtf.size() || !file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString()));
}

void TqvxRichEditorForm::InsertExpression()
{
    if (!FDesigner)
        return;
    const QString answer = FDesigner->InsertExpression(QString());
    if (answer.isEmpty())
        return;
    // The object's own delimiters are used because it looks for these when it replaces
    // expressions; without an object its default pair serves.
    const QString delimiters = FRichView ? FRichView->ExpressionDelimiters() : QStringLiteral("[,]");
    const QString expression = qvxDelimitedExpression(answer, delimiters);
    // Read before the insertion, which moves the selection.
    const int start = RichEdit1->SelStart();
    RichEdit1->SetSelText(expression);
    // The inserted expression stays selected.
    RichEdit1->Select(start, int(expression.size()));
}

void TqvxRichEditorForm::MarkerReleased(TRulerMarker *Marker)
{
    // Starts from the control's present values, so an indent that the released marker does not
    // affect is passed back unchanged.
    qreal first = RichEdit1->FirstIndent();
    qreal left = RichEdit1->LeftIndent();
    qreal right = RichEdit1->RightIndent();
    const int offset = Marker->DragOffset();
    if (Marker == FirstInd) {
        // Reverses SelectionChange through the marker's centre. For 10 points the marker stands at
        // 13 + 2 = 15; 15 + 5 - 6 = 14 pixels give 10.5, cut to 10. The extra pixel makes up for
        // the cut, so whole indents from zero up survive a release at the same place.
        first = RulerToPoints(FirstInd->x() + offset - FormatMargin);
        // The left marker stays where it is, so its indent is recomputed against the new first
        // indent: with its sum at 36, moving first from 18 to 36 turns left from 18 to 0.
        left = RulerToPoints(LeftInd->x() + offset - FormatMargin) - first;
    } else if (Marker == LeftInd) {
        left = RulerToPoints(LeftInd->x() + offset - FormatMargin) - first;
    } else {
        // For the marker at 611 in a ruler 625 wide: 625 + 5 - 611 - 2 = 17 pixels, cut to 12
        // points, less 12 gives 0 again.
        right = RulerToPoints(Ruler->width() + offset - RightInd->x() - 2) - 12;
    }
    RichEdit1->SetIndents(first, left, right);
    // Moves the markers from the free drag position to the places that match the indents the
    // control now reports.
    SelectionChange();
}
