/*
 * Builds a sorted list of font names, puts copies of the recently chosen ones on top, and shows
 * the highlighted name in a floating preview. PopulateList gathers the names and then reads the
 * recent slots from the store; ChooseItem reorders that top section and writes it back. Both rely
 * on FNumused, the index of the last recent row, which the delegate also reads to draw the
 * dividing line. FUpdating is raised while rows move, so that ChooseItem ignores calls made during
 * a rebuild.
 */
#include "controls/qvxCtrls_font.h"

#include "ColorIdents.h"
#include "FontSubstitution.h"
#include "QtGuard.h"
#include "qvxPrinter.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

const QString &recentSection()
{
    static const QString section = QStringLiteral("MRUFont");
    return section;
}

const QString &defaultMRURegKey()
{
    static const QString key = QStringLiteral("\\Software\\Quorvi Works\\MRUFont");
    return key;
}

// The store has one pair of keys for each recent font, from Font0 and FontType0 to Font4 and
// FontType4; slot 0 is the newest.
constexpr int maxRecent = 5;

// A small font-type mark: "T" for TrueType, "D" for device fonts.
QPixmap fontTypeGlyph(const QString &Letter, const QColor &Color)
{
    QPixmap pixmap(12, 12);
    // The transparent ground lets the row's normal or highlight colour show through around the
    // letter.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Color);
    p.drawText(pixmap.rect(), Qt::AlignCenter, Letter);
    return pixmap;
}

} // namespace

// Draws the list's rows: glyph, name, and the line under the recent section.
class TqvxFontItemDelegate : public QStyledItemDelegate
{
public:
    explicit TqvxFontItemDelegate(TqvxFontComboBox *Box) : QStyledItemDelegate(Box), FBox(Box) {}

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // The height comes from the box, so that a row has room for the glyph even when the font
        // is small; the width stays the standard one.
        return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(), FBox->ItemHeight());
    }

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        const QPalette &pal = Option.palette;
        const bool selected = Option.state & QStyle::State_Selected;
        const QRect r = Option.rect;
        Painter->fillRect(r, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        const int type = Index.data(Qt::UserRole).toInt();
        const QPixmap &glyph = FBox->GlyphOf(type);
        // A row without a glyph is indented by 15 pixels, close to the 14 of a row with a 12-pixel
        // glyph, so the names stay nearly aligned.
        int textLeft = r.left() + 15;
        if (!glyph.isNull()) {
            Painter->drawPixmap(r.left() + 1, r.top() + (r.height() - glyph.height()) / 2, glyph);
            textLeft = r.left() + glyph.width() + 2;
        }
        const QString name = Index.data(Qt::DisplayRole).toString();
        Painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        const QColor shadow = ColorToQColor(clBtnShadow, pal);
        // The divider is two lines, one near the bottom of the last recent row and one at the top
        // of the next. With Numused 2 these are rows 2 and 3. At -1 no row matches here, but the
        // second test needs its own check, or row 0 would get a line.
        if (Index.row() == FBox->Numused())
            Painter->fillRect(r.left(), r.bottom() - 1, r.width(), 1, shadow);
        if (FBox->Numused() >= 0 && Index.row() == FBox->Numused() + 1)
            Painter->fillRect(r.left(), r.top(), r.width(), 1, shadow);
        // Painting the highlighted row is what updates the preview, so it follows the highlight by
        // mouse and by keyboard without a signal of its own.
        if (selected && FBox->Preview())
            FBox->Preview()->ShowFontName(name);
    }

private:
    TqvxFontComboBox *FBox;
};

TqvxFontPreview::TqvxFontPreview(QWidget *AOwner)
    : QWidget(AOwner, Qt::ToolTip | Qt::FramelessWindowHint), FPanel(new QLabel(this))
{
    setObjectName(QStringLiteral("TqvxFontPreview"));
    resize(200, 50);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    FPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    FPanel->setAutoFillBackground(true);
    QPalette pal = FPanel->palette();
    pal.setColor(QPalette::Window, ColorToQColor(clWindow, pal));
    pal.setColor(QPalette::WindowText, ColorToQColor(TColor(0xFF000008), pal));
    FPanel->setPalette(pal);
    FPanel->setAlignment(Qt::AlignCenter);
    hide();
}

void TqvxFontPreview::ShowFontName(const QString &Name)
{
    QFont font(Name);
    font.setPointSize(18);
    FPanel->setFont(font);
    FPanel->setText(Name);
}

TqvxFontComboBox::TqvxFontComboBox(QWidget *AOwner)
    : TqvxCustomComboBox(AOwner), FMRURegKey(defaultMRURegKey()), FPreview(std::make_unique<TqvxFontPreview>())
{
    FTrueTypeGlyph = fontTypeGlyph(QStringLiteral("T"), QColor(0, 0, 128));
    FDeviceGlyph = fontTypeGlyph(QStringLiteral("D"), QColor(0, 96, 0));
    FEditOffset = 16;
    SetReadOnly(true);
    SetDropDownCount(12);
    resize(150, height());
    setItemDelegate(new TqvxFontItemDelegate(this));
    // Qt emits activated for a user's choice and not for setCurrentIndex, so selecting an item
    // from code does not reach ChooseItem.
    connect(this, &QComboBox::activated, this, Guarded("TqvxFontComboBox::activated", [this](int Index) { ChooseItem(Index); }));
    // Fonts installed or removed while the program runs reach the list; Qt announces them for
    // the whole application.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
                Guarded("TqvxFontComboBox::fontDatabaseChanged", [this] { PopulateList(); }));
    // No store is set yet, so this first list has no recent section. SetIniFile does not rebuild
    // the list; PopulateList has to run again after it. Called from the constructor, this is the
    // version of this class even if a derived class overrides it.
    PopulateList();
}

TqvxFontComboBox::~TqvxFontComboBox() = default;

void TqvxFontComboBox::SetMRURegKey(const QString &Value)
{
    FMRURegKey = Value.isEmpty() ? defaultMRURegKey() : Value;
}

int TqvxFontComboBox::ItemHeight() const
{
    return std::max(fontMetrics().height(), FTrueTypeGlyph.height() + 1);
}

int TqvxFontComboBox::FontType(int Index) const
{
    // An item without data, or an index of -1, gives 0, for which GlyphOf returns a null pixmap.
    return itemData(Index, Qt::UserRole).toInt();
}

const QPixmap &TqvxFontComboBox::GlyphOf(int Type) const
{
    static const QPixmap none;
    // TrueType is tested first and wins when a type has both flags.
    if (Type & TRUETYPE_FONTTYPE)
        return FTrueTypeGlyph;
    if (Type & DEVICE_FONTTYPE)
        return FDeviceGlyph;
    return none;
}

void TqvxFontComboBox::PopulateList()
{
    FUpdating = true;
    // The text has to be saved before clear() empties the list; it is looked up again at the end.
    const QString current = currentText();
    const QStringList families = QFontDatabase::families();
    const QSet<QString> installed(families.cbegin(), families.cend());
    QStringList names = families;
    for (const QString &name : SubstitutedFontNames())
        for (const QString &family : FontSubstitutesOf(name))
            if (QFontDatabase::hasFamily(family)) {
                // One installed substitute is enough to list the name, and the break keeps further
                // substitutes from adding it again.
                names << name;
                break;
            }
    // The current printer's own fonts, when the machine has printers; a printer that cannot be
    // asked adds none.
    QSet<QString> deviceFonts;
    if (GlobalPrinters().HasPhysicalPrinters()) {
        try {
            if (TqvxCustomPrinter *printer = GlobalPrinters().Printer())
                for (const QString &family : printer->FontFamilies())
                    if (!installed.contains(family)) {
                        // A family that is also installed is left out here, so it keeps the type
                        // worked out for installed fonts.
                        deviceFonts.insert(family);
                        names << family;
                    }
        } catch (const std::exception &) {
        }
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique removes neighbours only, so it depends on the sort above using the same
    // case-blind comparison. "Arial" and "ARIAL" end up as one row; which spelling stays is not
    // defined.
    names.erase(std::unique(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                names.end());
    clear();
    for (const QString &name : names) {
        // A Windows name stands for an installed outline font.
        const int type = deviceFonts.contains(name) ? DEVICE_FONTTYPE
                         : !installed.contains(name) || QFontDatabase::isSmoothlyScalable(name) ? TRUETYPE_FONTTYPE
                                                                                                : DEVICE_FONTTYPE;
        addItem(name, type);
    }
    FNumused = -1;
    if (ShowMRU && FIniFile) {
        // The slots are read from the oldest to the newest because each one is inserted at row 0;
        // slot 0 therefore ends on top. FNumused starts at -1, so three usable slots leave it at
        // 2.
        for (int n = maxRecent - 1; n >= 0; --n) {
            const QString fontKey = QStringLiteral("Font%1").arg(n);
            const QString typeKey = QStringLiteral("FontType%1").arg(n);
            const QString name = FIniFile->ReadString(recentSection(), fontKey, QString());
            const int at = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
            if (at >= 0) {
                // The row is a copy: the font also keeps its place in the sorted part. The text is
                // taken from the list, so the list's spelling replaces the stored one.
                insertItem(0, itemText(at), FIniFile->ReadInteger(recentSection(), typeKey, 0));
                ++FNumused;
            } else if (!name.isEmpty() || FIniFile->ValueExists(recentSection(), fontKey)) {
                // A slot that names nothing is cleared; one that was never written stays
                // unwritten, so a designer that only opens writes nothing.
                WriteSlot(n, QString(), 0);
            }
        }
        Flush();
    }
    const int at = findText(current, Qt::MatchFixedString);
    // The search runs from the top, so a recent font is selected in its recent row. An empty list
    // gives -1.
    setCurrentIndex(at >= 0 && !current.isEmpty() ? at : (count() > 0 ? 0 : -1));
    FUpdating = false;
}

void TqvxFontComboBox::ChooseItem(int Index)
{
    // Hidden before the checks, so the preview goes away even when the choice is ignored.
    FPreview->hide();
    if (FUpdating || Index < 0 || Index >= count())
        return;
    // A choice of row 0 moves nothing, since it is already on top, but still reaches OnClick.
    if (Index > 0 && ShowMRU) {
        const QString name = itemText(Index);
        const int type = FontType(Index);
        const int first = findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        FUpdating = true;
        // The search finds the topmost copy, so a result beyond FNumused means that the name is
        // not among the recent rows.
        if (first > FNumused) {
            // With five recent rows (FNumused 4) the insertion pushes them to rows 1 to 5, and
            // removing row 5 drops the oldest while the count stays. With fewer, the section grows
            // by one.
            insertItem(0, name, type);
            if (FNumused == maxRecent - 1)
                removeItem(maxRecent);
            else
                ++FNumused;
        } else {
            // A font that is already recent moves to the top, so the section keeps its length and
            // gets no duplicate.
            removeItem(first);
            insertItem(0, name, type);
        }
        setCurrentIndex(0);
        FUpdating = false;
        WriteRecent();
    }
    if (OnClick)
        OnClick(nullptr);
}

void TqvxFontComboBox::WriteRecent()
{
    if (!FIniFile)
        return;
    for (int i = 0; i < maxRecent; ++i) {
        // With FNumused 1, slots 0 and 1 get names and slots 2 to 4 are written empty with type 0,
        // so no older entry survives in the store.
        const bool used = i <= FNumused;
        WriteSlot(i, used ? itemText(i) : QString(), used ? FontType(i) : 0);
    }
    Flush();
}

void TqvxFontComboBox::Flush()
{
    // The store holds its writes: the list goes to disk as one replacement of its file.
    try {
        // FIniFile is used without a check here and in WriteSlot; callers must have made sure that
        // a store is set.
        FIniFile->UpdateFile();
    } catch (const std::exception &) {
    }
}

void TqvxFontComboBox::WriteSlot(int Slot, const QString &Name, int Type)
{
    // A store that cannot be written loses the recent fonts, not the choice.
    try {
        FIniFile->WriteString(recentSection(), QStringLiteral("Font%1").arg(Slot), Name);
        FIniFile->WriteInteger(recentSection(), QStringLiteral("FontType%1").arg(Slot), Type);
    } catch (const std::exception &) {
    }
}

void TqvxFontComboBox::showPopup()
{
    TqvxCustomComboBox::showPopup();
    // A selection within the first five rows opens the list at its very top, so the recent section
    // is in view.
    if (currentIndex() < maxRecent)
        view()->setCurrentIndex(model()->index(0, 0));
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int left = corner.x() + 1;
    // QRect's right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919 a
    // preview 200 wide may start at 1720; from 1721 on it moves to the left side of the box.
    if (left + FPreview->width() > screen.right() + 1)
        left = mapToGlobal(QPoint(0, 0)).x() - FPreview->width() - 1;
    // When the list opens upwards, the preview stands above the box's top edge instead of starting
    // at its bottom edge.
    const int top = UpDropdown() ? mapToGlobal(QPoint(0, 0)).y() - FPreview->height() : corner.y();
    FPreview->move(left, top);
    FPreview->ShowFontName(currentText());
    FPreview->show();
}

void TqvxFontComboBox::hidePopup()
{
    FPreview->hide();
    TqvxCustomComboBox::hidePopup();
}

void TqvxFontComboBox::DrawImage(QPainter &Painter, const QRect &Rect)
{
    // Without a selection the type is 0 and the glyph null, so nothing is drawn.
    const QPixmap &glyph = GlyphOf(FontType(currentIndex()));
    if (!glyph.isNull())
        Painter.drawPixmap(Rect.left() + 1, Rect.top() + (Rect.height() - glyph.height()) / 2, glyph);
}
