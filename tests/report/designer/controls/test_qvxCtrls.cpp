// The designer's small controls, driven with events and read back from their pixels: the flat
// combo box in its states, the font box's recent section, and the expression edit's keys.
#include "ColorIdents.h"
#include "FakePrinterBackend.h"
#include "IniFiles.h"
#include "controls/qvxCtrls.h"
#include "controls/qvxCtrls_comboedit.h"
#include "controls/qvxCtrls_font.h"
#include "RenderHelper.h"
#include "qvxPrinter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(Blend, PercentAndPerMille)
{
    const QPalette palette;
    // The percentage is the share of the first colour. 0x4D is 77, the same in the three channels.
    EXPECT_EQ(Blend(clWhite, clBlack, 30, palette), 0x4D4D4D); // 77 = (255 * 30 + 50) div 100
    // A TColor holds red in the low byte, so this is red mixed with blue. Each of the two gives
    // (255 * 50 + 50) div 100 = 128, or 0x80.
    EXPECT_EQ(Blend(0x0000FF, 0xFF0000, 50, palette), 0x800080);
    // 300 is read as per mille, not as a percentage, and so gives the same 77 as 30 did.
    EXPECT_EQ(Blend(clWhite, clBlack, 300, palette), 0x4D4D4D); // per mille: (255 * 300 + 500) div 1000
    EXPECT_EQ(Blend(clWhite, clBlack, 0, palette), 0);
    // System colours are looked up in the palette passed in, here clHighlight as Highlight and
    // clWindow as Base. Red and green are (0 * 30 + 255 * 70 + 50) div 100 = 179, blue is (128 *
    // 30 + 255 * 70 + 50) div 100 = 217.
    QPalette system;
    system.setColor(QPalette::Highlight, QColor(0, 0, 128));
    system.setColor(QPalette::Base, QColor(255, 255, 255));
    EXPECT_EQ(Blend(clHighlight, clWindow, 30, system), TColor(179 | 179 << 8 | 217 << 16));
}

// Fixed colours make the expected pixels independent of the desktop's theme. setColor without a
// group sets the role for the disabled state too, so just the disabled text needs a line of its
// own.
QPalette fixedPalette()
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(200, 200, 200));
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::ButtonText, QColor(10, 10, 10));
    p.setColor(QPalette::HighlightedText, QColor(250, 250, 0));
    p.setColor(QPalette::Dark, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    return p;
}

struct ComboPixels
{
    QRgb Frame, Separator, Button, Glyph;
};

// Takes one sample from each part of the box. For 100 x 22 these are the frame at (0, 11), the
// separator at (85, 11), the button at (96, 3) and the arrow at (93, 10).
ComboPixels pixelsOf(TqvxComboBox &Box)
{
    const QImage image = Box.grab().toImage();
    const int w = Box.width();
    const int h = Box.height();
    const int glyphX = 6 + w - 11 - 4; // round(11 / 2) is 6, halves to even
    // nearbyint rounds halves to the even number in the default rounding mode: a height of 21
    // gives 8.5 and so 8, one of 23 gives 9.5 and so 10. Plain rounding up would miss the arrow's
    // row at some heights.
    const int glyphY = int(std::nearbyint((h - 4) / 2.0)) + 1;
    return {image.pixel(0, h / 2), image.pixel(w - 15, h / 2), image.pixel(w - 4, 3), image.pixel(glyphX + 2, glyphY)};
}

TEST(FlatComboBox, NormalHotDroppedAndDisabledLooks)
{
    QWidget host;
    host.resize(400, 600);
    auto *elsewhere = new QLineEdit(&host);
    elsewhere->setGeometry(10, 100, 100, 22);
    auto *box = new TqvxComboBox(&host);
    box->setPalette(fixedPalette());
    box->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")});
    box->setGeometry(10, 10, 100, 22);
    host.show();
    // The window is made active and the other edit takes the focus, because a focused combo box is
    // drawn hot and the first check wants the normal look.
    QApplication::setActiveWindow(&host);
    elsewhere->setFocus();
    QApplication::processEvents();

    struct Expect
    {
        const char *State;
        QRgb Frame, Separator, Button, Glyph;
    };
    const Expect normal{"normal", qRgb(200, 200, 200), qRgb(255, 255, 255), qRgb(200, 200, 200), qRgb(10, 10, 10)};
    // The button's fill is 30 % of the highlight on white: 179, 179, 217, as worked out in the
    // Blend test.
    const Expect hot{"hot", qRgb(0, 0, 128), qRgb(0, 0, 128), qRgb(179, 179, 217), qRgb(10, 10, 10)};
    const Expect disabled{"disabled", qRgb(128, 128, 128), qRgb(200, 200, 200), qRgb(200, 200, 200), qRgb(150, 150, 150)};
    const auto check = [&](const Expect &e) {
        const ComboPixels p = pixelsOf(*box);
        EXPECT_EQ(p.Frame, e.Frame) << e.State;
        EXPECT_EQ(p.Separator, e.Separator) << e.State;
        EXPECT_EQ(p.Button, e.Button) << e.State;
        EXPECT_EQ(p.Glyph, e.Glyph) << e.State;
    };
    check(normal);
    // The enter event is sent straight to the box, so the test does not depend on where the real
    // mouse pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(box->IsHot());
    check(hot);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &leave);
    EXPECT_FALSE(box->IsHot());
    check(normal);
    // Focus in the inner edit gives the hot look without the mouse, and it goes again as soon as
    // another control takes the focus.
    box->lineEdit()->setFocus();
    check(hot);
    elsewhere->setFocus();
    check(normal);

    box->showPopup();
    EXPECT_TRUE(box->DroppedDown());
    // 50 % of the highlight colour on white; the arrow in the caption-text colour.
    const ComboPixels dropped = pixelsOf(*box);
    EXPECT_EQ(dropped.Button, qRgb(128, 128, 192));
    EXPECT_EQ(dropped.Glyph, qRgb(250, 250, 0));
    const QWidget *popup = box->view()->window();
    // Three rows and two pixels more. ListWidth is not set here, so the list is as wide as the
    // box, 100.
    EXPECT_EQ(popup->height(), box->ItemHeight() * 3 + 2);
    EXPECT_EQ(popup->width(), 100);
    EXPECT_FALSE(box->UpDropdown());
    box->hidePopup();

    box->setEnabled(false);
    check(disabled);
}

TEST(FlatComboBox, ListOpensAboveNearTheScreensBottomAndTakesListWidth)
{
    QWidget host;
    host.setGeometry(0, 0, 400, 600);
    auto *box = new TqvxComboBox(&host);
    for (int i = 0; i < 20; ++i)
        box->addItem(QString::number(i));
    box->ListWidth = 180;
    box->SetDropDownCount(8);
    host.show();
    const int screenBottom = box->screen()->geometry().bottom();
    // The host sits at the screen's origin, so the box ends about 18 pixels above the bottom edge.
    // Eight rows do not fit below it and the list has to open upwards.
    box->setGeometry(10, screenBottom - 40, 100, 22);
    QApplication::processEvents();
    box->showPopup();
    EXPECT_TRUE(box->UpDropdown());
    const QWidget *popup = box->view()->window();
    EXPECT_EQ(popup->width(), 180);
    // Twenty items, but the height follows the drop-down count of 8. The width comes from
    // ListWidth, 180, although the box is 100 wide.
    EXPECT_EQ(popup->height(), box->ItemHeight() * 8 + 2);
    // QRect::bottom() is the last row inside the rectangle, so one more is the row where the box
    // begins: the list touches the box without covering it.
    EXPECT_EQ(popup->geometry().bottom() + 1, box->mapToGlobal(QPoint(0, 0)).y());
    box->hidePopup();
}

// The edit sits right of the glyph area and clear of the button whatever Qt does to it: a new
// current item, another font or a new size.
TEST(FlatComboBox, TheEditKeepsItsPlaceWhenTheCurrentItemChanges)
{
    QWidget host;
    host.resize(400, 200);
    auto *plain = new TqvxComboBox(&host);
    plain->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12")});
    plain->setGeometry(10, 10, 100, 22);
    auto *font = new TqvxFontComboBox(&host);
    font->setGeometry(10, 50, 150, 22);
    host.show();
    QApplication::processEvents();
    const struct
    {
        const char *Box;
        TqvxCustomComboBox *Control;
        int GlyphArea;
    } boxes[] = {{"flat box", plain, 0}, {"font box", font, 16}};
    for (const auto &b : boxes) {
        SCOPED_TRACE(b.Box);
        // A lambda, so that the sizes are read again after the resize. The flat box of 100 x 22
        // gives (3, 3, 81, 16), the font box of 150 x 22 with its 16 pixels for the mark gives
        // (19, 3, 115, 16).
        const auto expected = [&] {
            return QRect(b.GlyphArea + 3, 3, b.Control->width() - 11 - b.GlyphArea - 8, b.Control->height() - 6);
        };
        // The order 1, 2, 0 makes each step a real change; starting with item 0, which is current
        // from the outset, could pass without the edit being moved.
        for (int index : {1, 2, 0}) {
            b.Control->setCurrentIndex(index);
            QApplication::processEvents();
            EXPECT_EQ(b.Control->lineEdit()->geometry(), expected()) << "item " << index;
        }
        QFont bigger = b.Control->font();
        bigger.setPointSize(bigger.pointSize() + 3);
        b.Control->setFont(bigger);
        // Font and size change together, then the item once more. The flat box is now 120 x 26, so
        // its edit has to be 101 x 20.
        b.Control->resize(b.Control->width() + 20, 26);
        b.Control->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(b.Control->lineEdit()->geometry(), expected()) << "after a new font and size";
    }
}

class FontBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IniPath = Dir.filePath(QStringLiteral("designer.ini"));
        TMemIniFile ini(IniPath);
        // One stored font that can be found and one that cannot, so that a test sees both the kept
        // and the cleared entry.
        ini.WriteString(QStringLiteral("MRUFont"), QStringLiteral("Font0"), QStringLiteral("Arial"));
        ini.WriteInteger(QStringLiteral("MRUFont"), QStringLiteral("FontType0"), 4);
        ini.WriteString(QStringLiteral("MRUFont"), QStringLiteral("Font1"), QStringLiteral("No Such Font 9"));
        ini.WriteInteger(QStringLiteral("MRUFont"), QStringLiteral("FontType1"), 4);
        // TMemIniFile keeps its changes in memory. Without this call the boxes, which open the
        // file themselves, would find no recent fonts.
        ini.UpdateFile();
    }
    std::unique_ptr<TqvxFontComboBox> MakeBox()
    {
        auto box = std::make_unique<TqvxFontComboBox>();
        // The box takes over the ini file, and it needs it before PopulateList(), which reads the
        // recent section while it builds the list.
        box->SetIniFile(std::make_unique<TIniFile>(IniPath));
        box->PopulateList();
        return box;
    }
    // A box on a shown window, as a toolbar holds it; the window owns it.
    TqvxFontComboBox *ShowBox(QWidget &Host)
    {
        Host.setGeometry(0, 0, 400, 300);
        TqvxFontComboBox *box = MakeBox().release();
        // From here on Host owns the box, which makes up for the release() above. The parent is
        // set before Host is shown, because setParent hides a widget and Host.show() then brings
        // it up with the window.
        box->setParent(&Host);
        box->setGeometry(10, 10, 150, 22);
        Host.show();
        return box;
    }
    static QStringList Recent(const TqvxFontComboBox &Box)
    {
        QStringList names;
        // Numused() is the index of the last recent entry, not their number: 0 means one entry and
        // -1 none, so the loop runs up to and including it.
        for (int i = 0; i <= Box.Numused(); ++i)
            names << Box.itemText(i);
        return names;
    }
    // Opens the file afresh, so it sees what a box has really written. The default "?" marks a
    // missing key and tells it from one stored empty.
    QStringList StoredRecent()
    {
        TMemIniFile ini(IniPath);
        QStringList names;
        for (int i = 0; i < 5; ++i)
            names << ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("Font%1").arg(i), QStringLiteral("?"));
        return names;
    }
    QTemporaryDir Dir;
    QString IniPath;
};

TEST_F(FontBoxTest, StoredRecentFontsComeFirstAndMissingOnesAreCleared)
{
    const auto box = MakeBox();
    // Two fonts were stored, but the unknown one is left out, so index 0 is the last recent entry.
    EXPECT_EQ(box->Numused(), 0);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Arial"));
    EXPECT_GT(box->findText(QStringLiteral("Arial"), Qt::MatchFixedString), -1);
    // Arial stays in its sorted place too.
    int arials = 0;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == QLatin1String("Arial")) {
            ++arials;
            // A Windows name the substitution table serves counts as an outline font.
            EXPECT_EQ(box->FontType(i), TRUETYPE_FONTTYPE);
        }
    // One in the recent section and one at its place in the sorted part.
    EXPECT_EQ(arials, 2);
    TMemIniFile ini(IniPath);
    // The key is still there but empty: a missing one would read as "?". Its type is set back to 0
    // alongside.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("Font1"), QStringLiteral("?")), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("FontType1"), QStringLiteral("?")), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MRUFont"), QStringLiteral("Font0"), QStringLiteral("?")), QStringLiteral("Arial"));
    EXPECT_TRUE(box->findText(QStringLiteral("Liberation Sans")) > 0);
}

TEST_F(FontBoxTest, SixChoicesKeepTheLastFiveNewestFirst)
{
    const auto box = MakeBox();
    int clicks = 0;
    box->OnClick = [&clicks](TObject *) { ++clicks; };
    const QStringList choices{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
                              QStringLiteral("Liberation Mono"), QStringLiteral("Tahoma"),
                              QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
    // The section starts with the stored Arial. The fifth choice pushes it out, and the sixth does
    // the same to DejaVu Sans, the first one chosen.
    QStringList expected{QStringLiteral("Arial")};
    for (const QString &name : choices) {
        const int at = box->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        // The index must lie behind the recent section, which shows that the font is picked from
        // the sorted part and is not a recent one yet.
        ASSERT_GT(at, box->Numused()) << name.toStdString();
        box->setCurrentIndex(at);
        // setCurrentIndex() does not emit activated, which Qt keeps for choices of the user, so
        // the test emits it by hand.
        emit box->activated(at);
        expected.prepend(name);
        while (expected.size() > 5)
            expected.removeLast();
        EXPECT_EQ(Recent(*box), expected);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(box->currentText(), name);
    }
    EXPECT_EQ(clicks, 6);
    EXPECT_EQ(StoredRecent(), expected);

    // Choosing a recent font again moves it to the top without a second copy.
    const int older = 3;
    // Entry 3 is Liberation Mono at this point. It moves to index 0, the three above it slip down
    // by one and Liberation Serif stays last.
    const QString again = box->itemText(older);
    box->setCurrentIndex(older);
    emit box->activated(older);
    expected.move(older, 0);
    EXPECT_EQ(Recent(*box), expected);
    EXPECT_EQ(StoredRecent(), expected);

    // Index 0 changes nothing in the recent section.
    box->setCurrentIndex(0);
    // Choosing the top entry still counts as a click: six choices, the older font and this one
    // make 8.
    emit box->activated(0);
    EXPECT_EQ(Recent(*box), expected);
    EXPECT_EQ(clicks, 8);

    // A rebuilt list reads the same section back, and fires no click.
    box->PopulateList();
    EXPECT_EQ(clicks, 8);
    EXPECT_EQ(Recent(*box), expected);
    // A second box made from the same file shows that the order was stored and does not live just
    // in the first one.
    const auto reread = MakeBox();
    EXPECT_EQ(Recent(*reread), expected);
}

TEST_F(FontBoxTest, WithoutRecentSectionNothingIsStored)
{
    auto box = std::make_unique<TqvxFontComboBox>();
    // ShowMRU is switched off before the list is filled, so the stored section is not read and
    // Numused() stays at -1.
    box->ShowMRU = false;
    box->SetIniFile(std::make_unique<TIniFile>(IniPath));
    box->PopulateList();
    EXPECT_EQ(box->Numused(), -1);
    const int at = box->findText(QStringLiteral("DejaVu Serif"));
    box->setCurrentIndex(at);
    emit box->activated(at);
    EXPECT_EQ(box->Numused(), -1);
    // The choice of DejaVu Serif must not reach the file: slot 0 still holds the Arial written by
    // SetUp.
    EXPECT_EQ(StoredRecent().at(0), QStringLiteral("Arial"));
    box->SetMRURegKey(QString());
    EXPECT_EQ(box->MRURegKey(), QStringLiteral("\\Software\\Quorvi Works\\MRUFont"));
}

TEST_F(FontBoxTest, TheCurrentPrintersOwnFontsAreListedAsDeviceFonts)
{
    const struct
    {
        const char *Name;
        bool Printers;
        bool Listed;
    } cases[] = {{"a machine with printers", true, true}, {"a machine without printers", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto backend = std::make_unique<TFakePrinterBackend>();
        if (c.Printers) {
            std::shared_ptr<TFakePrinter> printer = backend->AddPrinter(QStringLiteral("Label"));
            // The printer names one family of its own and one that is installed as well. The first
            // must be added as a device font, the second must not appear twice.
            printer->FontFamilies = {QStringLiteral("Printer Gothic"), QStringLiteral("DejaVu Sans")};
            backend->DefaultName = QStringLiteral("Label");
        }
        // The backend has to be in place before MakeBox(), as the list is filled there.
        ResetGlobalPrinters(std::move(backend));
        const auto box = MakeBox();
        const int at = box->findText(QStringLiteral("Printer Gothic"));
        EXPECT_EQ(at >= 0, c.Listed);
        if (at >= 0)
            EXPECT_EQ(box->FontType(at), DEVICE_FONTTYPE);
        // An installed family the printer names too is listed once, as the screen has it.
        int dejavu = 0;
        // Counting starts behind the recent section, where a font may be listed a second time on
        // purpose.
        for (int i = box->Numused() + 1; i < box->count(); ++i)
            dejavu += box->itemText(i) == QLatin1String("DejaVu Sans") ? 1 : 0;
        EXPECT_EQ(dejavu, 1);
        // Takes the fake printers away again, so that later tests do not see them. The checks
        // above are of the kind that goes on after a failure, so this line is still reached.
        ResetGlobalPrinters(nullptr);
    }
}

TEST_F(FontBoxTest, PreviewShowsTheHighlightedFontBesideTheBox)
{
    QWidget host;
    TqvxFontComboBox *box = ShowBox(host);
    box->showPopup();
    ASSERT_TRUE(box->Preview()->isVisible());
    // The preview's corner is one pixel right of the box and level with its lower edge, in screen
    // coordinates since it is a window of its own beside the list.
    EXPECT_EQ(box->Preview()->pos(), box->mapToGlobal(QPoint(box->width() + 1, box->height())));
    EXPECT_EQ(box->Preview()->size(), QSize(200, 50));
    EXPECT_EQ(box->Preview()->Panel()->text(), QStringLiteral("Arial"));
    box->hidePopup();
    EXPECT_FALSE(box->Preview()->isVisible());
}

// The closed font box shows the current font's type mark in its glyph area, the mark its list
// shows for the same font; the edit leaves the area free.
TEST_F(FontBoxTest, TheClosedBoxShowsTheMarkOfTheCurrentFont)
{
    QWidget host;
    TqvxFontComboBox *box = ShowBox(host);
    const int liberation = box->findText(QStringLiteral("Liberation Sans"));
    ASSERT_GT(liberation, box->Numused());
    ASSERT_EQ(box->FontType(liberation), TRUETYPE_FONTTYPE);
    // The list's row of the font, drawn by the list itself.
    box->showPopup();
    QAbstractItemView *list = box->view();
    // A row can be grabbed only while it is inside the viewport, so the list is scrolled to the
    // font first and its position asked for afterwards.
    list->scrollTo(box->model()->index(liberation, 0));
    QApplication::processEvents();
    const QRect row = list->visualRect(box->model()->index(liberation, 0));
    const QImage rowShot = list->viewport()->grab(row).toImage();
    box->hidePopup();
    // The mark is a 12 x 12 square one pixel from the row's left edge, centred in its height.
    const QImage mark = rowShot.copy(1, (row.height() - 12) / 2, 12, 12);
    // A blank square would be found in almost any picture. More than 8 pixels unlike the corner
    // show that there is something to compare.
    ASSERT_GT(qvxtest::CountPixelsNot(mark, mark.pixel(0, 0)), 8) << "the list draws a mark";

    box->setCurrentIndex(liberation);
    QApplication::processEvents();
    const QImage closed = box->grab().toImage();
    EXPECT_GE(box->lineEdit()->geometry().left(), 3 + 16);
    // The area searched is 16 x 16 for the box of 22, larger than the mark, so the mark may sit
    // anywhere in it but must match pixel for pixel.
    EXPECT_TRUE(qvxtest::ContainsPicture(closed.copy(3, 3, 16, box->height() - 6), mark.convertToFormat(QImage::Format_ARGB32)))
        << "the glyph area shows the list's mark";
}

// Fonts added to or removed from the system while the program runs reach the list.
TEST_F(FontBoxTest, TheListFollowsTheFontsInstalledWhileItRuns)
{
    // A copy of an installed face under a family name of its own.
    QFile source(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray data = source.readAll();
    const QString family = QStringLiteral("DejaVu Sans");
    // The new name has as many characters as the old one, 11. Replacing it in the raw bytes thus
    // moves nothing, and the offsets stored in the font file stay right.
    const QString renamed = QStringLiteral("Qvxtest Abc");
    data.replace(family.toLatin1(), renamed.toLatin1());
    // The name table holds the family in Latin-1 and in UTF-16 (big-endian).
    const auto utf16 = [](const QString &Text) {
        QByteArray bytes;
        for (QChar c : Text)
            bytes.append(char(0)).append(char(c.unicode()));
        return bytes;
    };
    data.replace(utf16(family), utf16(renamed));

    auto box = MakeBox();
    box->setCurrentIndex(box->findText(QStringLiteral("Liberation Serif")));
    ASSERT_EQ(box->findText(renamed), -1);
    // PopulateList() is not called and no events are processed before the checks, so the box has
    // to follow the font database by itself.
    const int id = QFontDatabase::addApplicationFontFromData(data);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(renamed));
    EXPECT_GE(box->findText(renamed), 0) << "an installed font is listed";
    EXPECT_EQ(box->Numused(), 0) << "the recent section is read again";
    EXPECT_EQ(box->currentText(), QStringLiteral("Liberation Serif")) << "a listed choice stays";
    // Taking the font away again is part of the test and also leaves the process with the fonts it
    // had before.
    QFontDatabase::removeApplicationFont(id);
    EXPECT_EQ(box->findText(renamed), -1) << "a removed font leaves the list";
}

// Sends the press straight to the widget, which therefore needs neither the focus nor a visible
// window. No release follows.
void sendKey(QWidget *Target, int Key, const QString &Text = QString())
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &press);
}

TEST(ComboEdit, EnterAndEscReachTheDialogsButtons)
{
    QDialog dialog;
    auto *edit = new TqvxComboEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    int accepted = 0;
    QObject::connect(ok, &QPushButton::clicked, [&accepted] { ++accepted; });
    // Return and the keypad's Enter are different keys in Qt, so both are tried; each must click
    // the default button once.
    sendKey(edit, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    sendKey(edit, Qt::Key_Enter);
    EXPECT_EQ(accepted, 2);
    // A new dialog's result is already Rejected, which is 0. Setting Accepted first makes the
    // check after Esc mean something.
    dialog.setResult(QDialog::Accepted);
    sendKey(edit, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Other keys are not passed on to the dialog but typed into the edit as usual.
    sendKey(edit, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST(ComboEdit, EscClicksTheCancelButtonOfTheDialogsButtonBox)
{
    QDialog dialog;
    auto *edit = new TqvxComboEdit(&dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    int cancelled = 0;
    // The button box emits rejected when its Cancel button is clicked, so the count shows that Esc
    // went through the button and did so once.
    QObject::connect(buttons, &QDialogButtonBox::rejected, [&cancelled] { ++cancelled; });
    sendKey(edit, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
}

TEST(ComboEdit, ButtonSitsAtTheRightEndAndFocusesBeforeItsClick)
{
    QWidget host;
    auto *edit = new TqvxComboEdit(&host);
    auto *other = new QLineEdit(&host);
    edit->setGeometry(0, 0, 120, 21);
    host.show();
    QApplication::setActiveWindow(&host);
    other->setFocus();
    bool focusedAtClick = false;
    // The focus is read inside the handler, because the order matters: click() does not move the
    // focus, so the control itself has to take it before it calls OnButtonClick.
    edit->OnButtonClick = [&](TObject *) { focusedAtClick = edit->hasFocus(); };
    // The button is a square, four pixels less than the height, with a margin of two: 17 wide at x
    // = 101, so it ends at 118 of 120. After the resize it is 21 wide at x = 177.
    EXPECT_EQ(edit->Button()->geometry(), QRect(120 - 21 + 2, 2, 17, 17));
    edit->Button()->click();
    EXPECT_TRUE(focusedAtClick);
    edit->resize(200, 25);
    EXPECT_EQ(edit->Button()->geometry(), QRect(200 - 25 + 2, 2, 21, 21));
    edit->SetButtonEnabled(false);
    EXPECT_FALSE(edit->Button()->isEnabled());
    // The button is switched on again before the whole edit is disabled, so the next two checks
    // see it follow the edit alone, off and on.
    edit->SetButtonEnabled(true);
    edit->setEnabled(false);
    EXPECT_FALSE(edit->Button()->isEnabled());
    edit->setEnabled(true);
    EXPECT_TRUE(edit->Button()->isEnabled());
}

} // namespace
