/*
 * Shows the print settings of a report and writes the user's choices back when the dialog is
 * accepted. The constructor builds the controls and fills the printer list. FormShow then loads
 * the report's print options, so AReport has to be set before it runs. Choosing a printer takes
 * effect at once in the shared GlobalPrinters, and the sheet list is rebuilt from that printer's
 * papers. Accepting and rejecting both end in done, which has AcceptChoices store the choices, or
 * puts back the printer that was current when the dialog was built.
 */
#include "qvxPrintDialog.h"

#include "QtGuard.h"
#include "QtPrinterBackend.h"
#include "SysMessages.h"
#include "UIService.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxPrinter.h"
#include "qvxRes.h"
#include "qvxUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPaintEvent>
#include <QLibrary>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

QString Res(const char *Key)
{
    return qvxResourceText(QString::fromLatin1(Key));
}

// Gives back the same pointer in its own type, so that creating, naming and assigning a widget fit
// in one expression.
template <typename T>
T *Named(T *Widget, const char *Name)
{
    Widget->setObjectName(QString::fromLatin1(Name));
    return Widget;
}

// The collation picture: three sheets in order, in one stack when collated, in three stacks of
// the same page otherwise.
class TCollatePicture : public QWidget
{
public:
    // The check box is only borrowed: it has to exist before the picture and is read again at each
    // paint.
    TCollatePicture(QCheckBox *ACollate, QWidget *AParent) : QWidget(AParent), FCollate(ACollate)
    {
        setFixedSize(96, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const bool collate = FCollate->isChecked();
        // Two stacks of three overlapping sheets. Collated, both stacks read 1, 2, 3; otherwise
        // the first reads 1, 1, 1 and the second 2, 2, 2.
        for (int stack = 0; stack < 2; ++stack)
            for (int sheet = 0; sheet < 3; ++sheet) {
                const QRect r(4 + stack * 48 + sheet * 6, 4 + sheet * 4, 18, 24);
                painter.fillRect(r, Qt::white);
                painter.drawRect(r);
                painter.drawText(r, Qt::AlignCenter, QString::number(collate ? sheet + 1 : stack + 1));
            }
    }

private:
    QCheckBox *FCollate;
};

// A combo box whose items, its own field's too, are drawn by Paint at a fixed height: the
// printer list with its picture, the print modes with theirs.
class TOwnerDrawnComboBox : public QComboBox
{
public:
    using TPaint = std::function<void(QPainter &Painter, const QRect &Item, int Index)>;

    TOwnerDrawnComboBox(int AItemHeight, TPaint APaint, QWidget *AParent);

    int ItemHeight() const { return FItemHeight; }
    // Draws item Index into Item: what the list and the closed box show of it.
    void PaintItem(QPainter &Painter, const QRect &Item, int Index) const { FPaint(Painter, Item, Index); }

    QSize sizeHint() const override { return Heightened(QComboBox::sizeHint()); }
    QSize minimumSizeHint() const override { return Heightened(QComboBox::minimumSizeHint()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are emptied so that the style draws the frame and the arrow but leaves the
        // field to PaintItem.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // With nothing selected, the bare frame is the whole picture.
        if (currentIndex() < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // Clipping keeps a long name or a tall item from running over the arrow and the frame.
        painter.setClipRect(field);
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        // The item is centred in the field's height: in a field 24 pixels high, an item of 16
        // starts 4 pixels down.
        PaintItem(painter, QRect(field.left(), field.top() + (field.height() - FItemHeight) / 2, field.width(), FItemHeight),
                  currentIndex());
    }

private:
    // The field holds a whole item, with the frame around it.
    QSize Heightened(QSize Size) const { return {Size.width(), std::max(Size.height(), FItemHeight + 6)}; }

    // Height of one item in pixels, shared by the closed box, the list rows and the size hints. An
    // item height of 34 makes the box at least 40 high.
    int FItemHeight;
    TPaint FPaint;
};

// The list of such a box: each item on the list's selection colours, drawn by the box.
class TOwnerDrawnDelegate : public QStyledItemDelegate
{
public:
    explicit TOwnerDrawnDelegate(TOwnerDrawnComboBox *ABox) : QStyledItemDelegate(ABox), FBox(ABox) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QStyleOptionViewItem background = Option;
        // This fills in the item's text and icon along with its state. Both are cleared right
        // after, so the style paints the background and selection only and the text does not
        // appear twice.
        initStyleOption(&background, Index);
        background.text.clear();
        background.icon = QIcon();
        // The list's own style is preferred, and the box's style stands in when the option carries
        // no widget.
        const QWidget *view = Option.widget;
        (view ? view->style() : FBox->style())->drawControl(QStyle::CE_ItemViewItem, &background, Painter, view);
        // The painter is shared with the other rows, so the pen set here must not outlast this
        // item.
        Painter->save();
        Painter->setPen(Option.palette.color(QPalette::Normal, (Option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                                        : QPalette::Text));
        FBox->PaintItem(*Painter, Option.rect, Index.row());
        Painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // The width still follows the item's text; the height is fixed so that rows match the
        // closed box.
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), FBox->ItemHeight()};
    }

private:
    TOwnerDrawnComboBox *FBox;
};

// Defined after the delegate because it creates one, while the delegate in turn needs the full box
// class. The box is the delegate's parent and so deletes it.
TOwnerDrawnComboBox::TOwnerDrawnComboBox(int AItemHeight, TPaint APaint, QWidget *AParent)
    : QComboBox(AParent), FItemHeight(AItemHeight), FPaint(std::move(APaint))
{
    setItemDelegate(new TOwnerDrawnDelegate(this));
}

// The pictures of the print modes, 68 x 32, in the order of TqvxPrintMode: a page on a sheet as
// it is; a large page split over two sheets; two small pages joined on one sheet; a page scaled
// to fill a sheet.
QPixmap PrintModePicture(TqvxPrintMode Mode)
{
    QPixmap picture(68, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor ink(0x40, 0x40, 0x40);
    // The three helpers draw on the same painter in call order, so a sheet has to be drawn before
    // the pages that lie on it.
    const auto sheet = [&](const QRect &R) {
        painter.setPen(ink);
        painter.setBrush(Qt::white);
        painter.drawRect(R);
    };
    const auto page = [&](const QRect &R) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x6C, 0x9E, 0xD8));
        painter.drawRect(R);
    };
    // An arrow 8 pixels long at y 16, half the picture's height. From X 31 its tip is at 39, just
    // short of the sheet that starts at 42.
    const auto arrow = [&](int X) {
        painter.setPen(ink);
        painter.drawLine(X, 16, X + 8, 16);
        painter.drawLine(X + 8, 16, X + 5, 13);
        painter.drawLine(X + 8, 16, X + 5, 19);
    };
    switch (Mode) {
    case pmDefault:
        sheet(QRect(23, 2, 21, 28));
        page(QRect(26, 5, 15, 22));
        break;
    case pmSplit:
        page(QRect(2, 6, 26, 20));
        // The dashed line runs down the middle of the large page, at 2 + 26 / 2 = 15, and marks
        // where it is cut.
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawLine(15, 6, 15, 25);
        arrow(31);
        sheet(QRect(42, 2, 11, 28));
        sheet(QRect(55, 2, 11, 28));
        page(QRect(44, 10, 8, 13));
        page(QRect(56, 10, 8, 13));
        break;
    case pmJoin:
        page(QRect(2, 8, 10, 14));
        page(QRect(15, 8, 10, 14));
        arrow(29);
        sheet(QRect(41, 2, 25, 28));
        page(QRect(43, 8, 10, 14));
        page(QRect(55, 8, 10, 14));
        break;
    case pmScale:
        page(QRect(4, 10, 10, 14));
        arrow(19);
        sheet(QRect(33, 2, 21, 28));
        // The small page of 10 x 14 grows to 17 x 24, which keeps nearly the same proportions.
        page(QRect(35, 4, 17, 24));
        break;
    }
    return picture;
}

// Where the print system has a printer's device: the port when the list names it, else the
// device the printer is set up on (CUPS's device URI), for a printer of the system's own.
QString PrinterDevice(const TqvxCustomPrinter &Printer)
{
    if (!Printer.Port().isEmpty())
        return Printer.Port();
    // CUPS is asked only when printing goes through the Qt backend; with another backend, a
    // printer without a port gives an empty text.
    if (!dynamic_cast<const TQtPrinterBackend *>(&GlobalPrinters().Backend()))
        return {};
    // The print system's library as Qt's printing has it loaded; none, no device.
    struct TOption
    {
        char *Name;
        char *Value;
    };
    struct TDest
    {
        char *Name;
        char *Instance;
        int IsDefault;
        int OptionCount;
        TOption *Options;
    };
    using TGetNamedDest = TDest *(*)(void *, const char *, const char *);
    using TGetOption = const char *(*)(const char *, int, TOption *);
    using TFreeDests = void (*)(int, TDest *);
    QLibrary cups(QStringLiteral("cups"), 2);
    // The functions are looked up at run time, so the program starts without CUPS installed.
    // resolve loads the library if needed and gives null on failure, and all three are needed
    // before the first call.
    const auto getDest = reinterpret_cast<TGetNamedDest>(cups.resolve("cupsGetNamedDest"));
    const auto getOption = reinterpret_cast<TGetOption>(cups.resolve("cupsGetOption"));
    const auto freeDests = reinterpret_cast<TFreeDests>(cups.resolve("cupsFreeDests"));
    if (!getDest || !getOption || !freeDests)
        return {};
    // The null connection means the default CUPS server, and the null instance means the printer's
    // plain entry.
    TDest *dest = getDest(nullptr, Printer.Name().toLocal8Bit().constData(), nullptr);
    if (!dest)
        return {};
    const char *uri = getOption("device-uri", dest->OptionCount, dest->Options);
    // The text found belongs to the destination's options, so it is copied before freeDests
    // releases them.
    const QString device = uri ? QString::fromLocal8Bit(uri) : QString();
    freeDests(1, dest);
    return device;
}

// The duplex modes the driver dialog reports, in the enumeration.
TqvxDuplexMode DuplexOfDevice(int DeviceDuplex)
{
    // Values outside these three give dmNone, which PropButtonClick takes as nothing to carry
    // over.
    switch (DeviceDuplex) {
    case DMDUP_SIMPLEX: return dmSimplex;
    case DMDUP_VERTICAL: return dmVertical;
    case DMDUP_HORIZONTAL: return dmHorizontal;
    default: return dmNone;
    }
}

} // namespace

TqvxPrintDialog::TqvxPrintDialog(QWidget *AParent) : QDialog(AParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("qvxPrintDialog"));
    setWindowTitle(Res("200"));

    Label12 = Named(new QGroupBox(Res("201"), this), "Label12");
    NameL = Named(new QLabel(Res("212"), Label12), "NameL");
    WhereL = Named(new QLabel(Res("208"), Label12), "WhereL");
    WhereL1 = Named(new QLabel(Label12), "WhereL1");
    // Items 16 pixels high, 19 above 96 dpi: preview button image 2 and the printer's name.
    const int printerHeight = logicalDpiY() > 96 ? 19 : 16;
    // The drawing function asks the global printer list by index rather than the box's own items,
    // so both must keep the same order. value gives an empty name for an index out of range.
    PrintersCB = Named(new TOwnerDrawnComboBox(
                           printerHeight,
                           [](QPainter &Painter, const QRect &Item, int Index) {
                               TqvxImageList &images = GlobalResources().PreviewButtonImages();
                               if (images.Count() > 2)
                                   Painter.drawImage(Item.left() + 2, Item.top(), images.Image(2));
                               const QString name = GlobalPrinters().Printers().value(Index);
                               Painter.drawText(QRect(Item.left() + 24, Item.top() + 1, Item.width() - 24, Item.height() - 1),
                                                Qt::AlignLeft | Qt::AlignTop, name);
                           },
                           Label12),
                       "PrintersCB");
    PropButton = Named(new QPushButton(Res("209"), Label12), "PropButton");
    FileCB = Named(new QCheckBox(Res("210"), Label12), "FileCB");
    auto *printerGrid = new QGridLayout(Label12);
    printerGrid->addWidget(NameL, 0, 0);
    printerGrid->addWidget(PrintersCB, 0, 1);
    printerGrid->addWidget(PropButton, 0, 2);
    printerGrid->addWidget(WhereL, 1, 0);
    printerGrid->addWidget(WhereL1, 1, 1);
    printerGrid->addWidget(FileCB, 1, 2);

    Label1 = Named(new QGroupBox(Res("202"), this), "Label1");
    AllRB = Named(new QRadioButton(Res("3"), Label1), "AllRB");
    CurPageRB = Named(new QRadioButton(Res("4"), Label1), "CurPageRB");
    PageNumbersRB = Named(new QRadioButton(Res("5"), Label1), "PageNumbersRB");
    PageNumbersE = Named(new QLineEdit(Label1), "PageNumbersE");
    DescrL = Named(new QLabel(Res("9"), Label1), "DescrL");
    DescrL->setWordWrap(true);
    AllRB->setChecked(true);
    auto *pageGrid = new QGridLayout(Label1);
    pageGrid->addWidget(AllRB, 0, 0, 1, 2);
    pageGrid->addWidget(CurPageRB, 1, 0, 1, 2);
    pageGrid->addWidget(PageNumbersRB, 2, 0);
    pageGrid->addWidget(PageNumbersE, 2, 1);
    pageGrid->addWidget(DescrL, 3, 0, 1, 2);

    Label2 = Named(new QGroupBox(Res("205"), this), "Label2");
    CopiesL = Named(new QLabel(Res("203"), Label2), "CopiesL");
    CopiesE = Named(new QLineEdit(QStringLiteral("1"), Label2), "CopiesE");
    // Numbers only: a letter is not taken.
    CopiesE->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CopiesE));
    UpDown1 = Named(new QSpinBox(Label2), "UpDown1");
    // The smallest value is 1, and FormShow and ReadCopies clamp to the same range.
    UpDown1->setRange(1, MaxCopies);
    UpDown1->setMaximumWidth(20);
    CollateCB = Named(new QCheckBox(Res("204"), Label2), "CollateCB");
    CollateCB->setChecked(true);
    // The check box must already be there, because the picture takes its pointer.
    CopiesPB = Named(new TCollatePicture(CollateCB, Label2), "CopiesPB");
    auto *copiesGrid = new QGridLayout(Label2);
    copiesGrid->addWidget(CopiesL, 0, 0);
    copiesGrid->addWidget(CopiesE, 0, 1);
    copiesGrid->addWidget(UpDown1, 0, 2);
    copiesGrid->addWidget(CopiesPB, 1, 0, 1, 2);
    copiesGrid->addWidget(CollateCB, 1, 2);

    ScaleGB = Named(new QGroupBox(Res("213"), this), "ScaleGB");
    // Items 34 pixels high: the mode's picture and its text.
    PrintModeCB = Named(new TOwnerDrawnComboBox(
                            34,
                            [this](QPainter &Painter, const QRect &Item, int Index) {
                                if (Index < 0 || Index > int(pmScale))
                                    return;
                                Painter.drawPixmap(Item.left() + 2, Item.top() + 1, PrintModePicture(TqvxPrintMode(Index)));
                                Painter.drawText(QRect(Item.left() + 74, Item.top() + 10, Item.width() - 74, Item.height() - 10),
                                                 Qt::AlignLeft | Qt::AlignTop, PrintModeCB->itemText(Index));
                            },
                            ScaleGB),
                        "PrintModeCB");
    // In the order of TqvxPrintMode: an item index is the mode.
    PrintModeCB->addItems({Res("pmDefault"), Res("pmSplit"), Res("pmJoin"), Res("pmScale")});
    PagSizeL = Named(new QLabel(Res("214"), ScaleGB), "PagSizeL");
    PagPageSizeCB = Named(new QComboBox(ScaleGB), "PagPageSizeCB");
    auto *scaleGrid = new QGridLayout(ScaleGB);
    scaleGrid->addWidget(PrintModeCB, 0, 0, 1, 2);
    scaleGrid->addWidget(PagSizeL, 1, 0);
    scaleGrid->addWidget(PagPageSizeCB, 1, 1);

    OtherGB = Named(new QGroupBox(Res("207"), this), "OtherGB");
    PrintL = Named(new QLabel(Res("206"), OtherGB), "PrintL");
    PrintPagesCB = Named(new QComboBox(OtherGB), "PrintPagesCB");
    PrintPagesCB->addItems({Res("ppAll"), Res("ppOdd"), Res("ppEven")});
    DuplexL = Named(new QLabel(Res("216"), OtherGB), "DuplexL");
    DuplexCB = Named(new QComboBox(OtherGB), "DuplexCB");
    // An item index is the TqvxDuplexMode value, cast directly when loading and storing, so the
    // items must keep the order of the enumeration.
    DuplexCB->addItems({Res("dupDefault"), Res("dupVert"), Res("dupHorz"), Res("dupSimpl")});
    OrderL = Named(new QLabel(Res("211"), OtherGB), "OrderL");
    OrderCB = Named(new QComboBox(OtherGB), "OrderCB");
    OrderCB->addItems({Res("poDirect"), Res("poReverse")});
    auto *otherGrid = new QGridLayout(OtherGB);
    otherGrid->addWidget(PrintL, 0, 0);
    otherGrid->addWidget(PrintPagesCB, 0, 1);
    otherGrid->addWidget(DuplexL, 1, 0);
    otherGrid->addWidget(DuplexCB, 1, 1);
    otherGrid->addWidget(OrderL, 2, 0);
    otherGrid->addWidget(OrderCB, 2, 1);

    OkB = Named(new QPushButton(Res("1"), this), "OkB");
    OkB->setDefault(true);
    CancelB = Named(new QPushButton(Res("2"), this), "CancelB");

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label12, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(ScaleGB, 2, 0);
    grid->addWidget(OtherGB, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(OkB, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelB, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes only from the user's choice, not from setCurrentIndex. Code that sets the
    // printer or the print mode therefore calls the handler itself, as the end of this constructor
    // and FormShow do.
    connect(PrintersCB, &QComboBox::activated, this, Guarded("TqvxPrintDialog::PrintersCBClick", [this] { PrintersCBClick(); }));
    connect(PropButton, &QPushButton::clicked, this, Guarded("TqvxPrintDialog::PropButtonClick", [this] { PropButtonClick(); }));
    connect(PrintModeCB, &QComboBox::activated, this, Guarded("TqvxPrintDialog::PrintModeCBClick", [this] { PrintModeCBClick(); }));
    // The picture reads the check box while painting, so a repaint is all it needs.
    connect(CollateCB, &QCheckBox::toggled, CopiesPB, qOverload<>(&QWidget::update));
    // textEdited is sent for typing but not for setText, so loading the page numbers in FormShow
    // does not switch the radio button. setChecked in turn sends no clicked, so typing does not
    // set the focus again.
    connect(PageNumbersE, &QLineEdit::textEdited, PageNumbersRB, [this] { PageNumbersRB->setChecked(true); });
    connect(PageNumbersRB, &QRadioButton::clicked, PageNumbersE, [this] {
        if (isVisible())
            PageNumbersE->setFocus();
    });
    // This goes one way: text typed into CopiesE does not reach the spin box, and ReadCopies
    // therefore reads CopiesE.
    connect(UpDown1, &QSpinBox::valueChanged, CopiesE, [this](int Value) { CopiesE->setText(QString::number(Value)); });

    TqvxPrinters &printers = GlobalPrinters();
    PrintersCB->addItems(printers.Printers());
    PrintersCB->setCurrentIndex(printers.PrinterIndex());
    // Fills the sheet list and the device label for the printer already current. The sheet list is
    // still empty here, so no paper is remembered.
    PrintersCBClick();
    // The printer that done returns to when the dialog is not accepted.
    FOldPrinterIndex = printers.PrinterIndex();
    // Layouts mirror themselves in a right-to-left program.
}

TqvxPrintDialog::~TqvxPrintDialog() = default;

// Turns a paper number into an item of PagPageSizeCB for the current printer. Item 0 is the
// default sheet, and it also answers for no printer, an unknown paper and the custom paper.
int TqvxPrintDialog::SheetItemOf(int Paper) const
{
    const TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    if (!printer)
        return 0;
    const int position = printer->PaperIndex(Paper);
    if (position == -1 || Paper == DMPAPER_USER)
        return 0;
    const int custom = printer->PaperIndex(DMPAPER_USER);
    // The custom entry is not in the list; the default item leads it.
    return position + 1 - (custom != -1 && custom < position ? 1 : 0);
}

// Loads the report's options into the controls; without a report they keep the values the
// constructor gave them.
void TqvxPrintDialog::FormShow()
{
    if (!AReport)
        return;
    const TqvxPrintOptions &options = *AReport->PrintOptions();
    UpDown1->setValue(std::clamp(options.Copies(), 1, MaxCopies));
    // Set directly as well, because the spin box sends no valueChanged when its value stays the
    // same, and CopiesE could then keep an older text.
    CopiesE->setText(QString::number(UpDown1->value()));
    CollateCB->setChecked(options.Collate());
    PageNumbersE->setText(options.PageNumbers());
    // An empty page list means all pages, which is also how AcceptChoices stores that choice.
    if (!options.PageNumbers().isEmpty())
        PageNumbersRB->setChecked(true);
    PrintPagesCB->setCurrentIndex(int(options.PrintPages()));
    OrderCB->setCurrentIndex(options.Reverse() ? 1 : 0);
    PrintModeCB->setCurrentIndex(int(options.PrintMode()));
    DuplexCB->setCurrentIndex(int(ADuplexMode));
    // Has to come before the sheet is selected: it enables or disables the sheet list and may pick
    // A4, which the report's own sheet then replaces.
    PrintModeCBClick();
    if (options.PrintMode() != pmDefault)
        PagPageSizeCB->setCurrentIndex(SheetItemOf(options.PrintOnSheet()));
}

// Makes the chosen printer current and rebuilds what depends on it, keeping the selected sheet if
// the new printer has that paper too.
void TqvxPrintDialog::PrintersCBClick()
{
    TqvxPrinters &printers = GlobalPrinters();
    // The paper's number is taken while the old printer is still current, since its names belong
    // to that printer and the list is about to be cleared. Item 0 is the default sheet and -1 is
    // no selection, so neither is remembered.
    int remembered = -1;
    if (PagPageSizeCB->currentIndex() > 0 && printers.Printer())
        remembered = printers.Printer()->PaperNameToNumber(PagPageSizeCB->currentText());

    printers.SetPrinterIndex(PrintersCB->currentIndex());
    TqvxCustomPrinter *printer = printers.Printer();
    WhereL1->setText(printer ? PrinterDevice(*printer) : QString());

    PagPageSizeCB->clear();
    PagPageSizeCB->addItem(Res("pgDefault"));
    if (printer)
        for (int i = 0; i < printer->Papers().Count(); ++i)
            if (printer->Papers().Numbers(i) != DMPAPER_USER)
                PagPageSizeCB->addItem(printer->Papers().Strings(i));
    // SheetItemOf now asks the new printer, and a paper it lacks falls back to item 0.
    PagPageSizeCB->setCurrentIndex(remembered == -1 ? 0 : SheetItemOf(remembered));
}

// Opens the driver's dialog and carries a duplex mode changed there over to DuplexCB. Going from
// DMDUP_SIMPLEX to DMDUP_VERTICAL selects dmVertical.
void TqvxPrintDialog::PropButtonClick()
{
    TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    if (!printer)
        return;
    const int before = printer->Duplex();
    printer->PropertiesDlg();
    const int after = printer->Duplex();
    // An unchanged mode is not taken over, so opening the driver's dialog does not overwrite the
    // duplex choice already made in this one.
    if (after == -1 || after == before)
        return;
    const TqvxDuplexMode mode = DuplexOfDevice(after);
    if (mode == dmNone)
        return;
    ADuplexMode = mode;
    DuplexCB->setCurrentIndex(int(mode));
}

// Ties the sheet list to the print mode: the default mode fixes it on the default sheet, while the
// other modes open it for a choice.
void TqvxPrintDialog::PrintModeCBClick()
{
    if (PrintModeCB->currentIndex() == int(pmDefault)) {
        PagPageSizeCB->setCurrentIndex(0);
        PagPageSizeCB->setEnabled(false);
        return;
    }
    PagPageSizeCB->setEnabled(true);
    // A sheet already chosen is kept. The default item is replaced by A4, or by no selection when
    // the printer has no A4.
    if (PagPageSizeCB->currentIndex() == 0) {
        const int a4 = SheetItemOf(DMPAPER_A4);
        PagPageSizeCB->setCurrentIndex(a4 > 0 ? a4 : -1);
    }
}

// Reads the copies from the text field; on failure Copies is left as it was. Empty text and a
// number too long for 64 bits fail, while 0 becomes 1.
bool TqvxPrintDialog::ReadCopies(int &Copies) const
{
    bool ok = false;
    const long long value = CopiesE->text().trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    // Clamped before it is narrowed to int, so 99999999999 becomes MaxCopies instead of a cut-off
    // number.
    Copies = int(std::clamp<long long>(value, 1, MaxCopies));
    return true;
}

// Checks the input and stores the choices. Refused keeps the dialog open, and Cancelled makes done
// close it as rejected. Both are returned before the first option is set, so the report's print
// options stay untouched.
TqvxPrintDialog::TChoice TqvxPrintDialog::AcceptChoices()
{
    int copies = 1;
    if (!ReadCopies(copies)) {
        // The platform's conversion error, in the interface's language.
        UIService().MessageDlg(LocalizeSysMessage(QStringLiteral("'%1' is not a valid integer value").arg(CopiesE->text())),
                               mtError, mbOKOnly);
        CopiesE->setFocus();
        return TChoice::Refused;
    }
    TqvxCustomPrinter *printer = GlobalPrinters().Printer();
    if (printer) {
        // Clears the file name of an earlier print, so that the job goes to a file only when
        // FileCB is checked now.
        printer->SetFileName(QString());
        if (FileCB->isChecked()) {
            TFileDialogRequest request;
            request.Save = true;
            request.Title = Res("507");
            request.Filter = Res("510");
            request.DefaultExt = QStringLiteral("prn");
            if (!UIService().ExecuteFileDialog(request))
                return TChoice::Cancelled;
            const QFileInfo info(request.FileName);
            // The last suffix is replaced by .prn, whatever was typed: /tmp/a.b.txt becomes
            // /tmp/a.b.prn, and /tmp/out becomes /tmp/out.prn.
            printer->SetFileName(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".prn"));
        }
    }
    if (!AReport)
        return TChoice::Accepted;
    TqvxPrintOptions &options = *AReport->PrintOptions();
    options.SetCopies(copies);
    // Shows the number really stored, which differs from the typed one when it was clamped.
    CopiesE->setText(QString::number(copies));
    options.SetCollate(CollateCB->isChecked());
    if (AllRB->isChecked())
        options.SetPageNumbers(QString());
    else if (CurPageRB->isChecked())
        options.SetPageNumbers(QString::number(AReport->PreviewPages() ? AReport->PreviewPages()->CurPreviewPage : 1));
    else
        options.SetPageNumbers(PageNumbersE->text());
    // A box without a selection has index -1; max turns that into the first value of the
    // enumeration here and in the casts below.
    options.SetPrintPages(TqvxPrintPages(std::max(PrintPagesCB->currentIndex(), 0)));
    // The duplex mode stays in the dialog's own member and is not written to the print options.
    ADuplexMode = TqvxDuplexMode(std::max(DuplexCB->currentIndex(), 0));
    options.SetReverse(OrderCB->currentIndex() == 1);
    options.SetPrintMode(TqvxPrintMode(std::max(PrintModeCB->currentIndex(), 0)));
    // The sheet is found by the name shown in the list. Without a printer it is DMPAPER_USER,
    // which SheetItemOf turns back into the default item.
    options.SetPrintOnSheet(printer ? printer->PaperNameToNumber(PagPageSizeCB->currentText()) : DMPAPER_USER);
    return TChoice::Accepted;
}

void TqvxPrintDialog::keyPressEvent(QKeyEvent *Event)
{
    // Only F1 without modifiers opens the help; other keys go on to QDialog, which handles Enter
    // and Escape.
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        GuardedCall("TqvxPrintDialog::keyPressEvent", [this] { GlobalResources().Help(this); });
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Both accept and reject arrive here, so this is the one place that can hold the dialog open or
// change its result.
void TqvxPrintDialog::done(int Result)
{
    if (Result == QDialog::Accepted) {
        // Starts as Refused, and a failed GuardedCall is treated the same way: the dialog stays
        // open with the user's input.
        TChoice choice = TChoice::Refused;
        if (!GuardedCall("TqvxPrintDialog::done", [&] { choice = AcceptChoices(); }) || choice == TChoice::Refused)
            return;
        if (choice == TChoice::Cancelled)
            Result = QDialog::Rejected;
    }
    // Comes after Cancelled has been turned into Rejected, so giving up the file dialog restores
    // the printer too. PrintersCBClick has changed the global printer already, and the rest of the
    // program would otherwise keep it.
    if (Result != QDialog::Accepted)
        GlobalPrinters().SetPrinterIndex(FOldPrinterIndex);
    QDialog::done(Result);
}
