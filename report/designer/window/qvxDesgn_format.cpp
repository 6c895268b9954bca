// The text and frame toolbars: font, style, alignment, rotation, frame sides, colours, line
// style and width, fill, style sheet entry and snapping to the grid, each applied to every
// selected object at once through one handler that the control's tag steers.
#include "window/qvxDesgn.h"

#include "ControlTables.h"
#include "Dialogs.h"
#include "Graphics.h"
#include "QtGuard.h"
#include "qvxClass.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogpage.h"
#include "controls/qvxCtrls_font.h"
#include "controls/qvxDesgnCtrls_selectors.h"
#include "controls/qvxPopupForm.h"
#include "editors/qvxEditHighlight.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "surface/qvxDesgnWorkspace.h"
#include "base/qvxDesgn_settings.h"
#include "qvxRes.h"
#include "qvxStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// Tags of the formatting controls.
enum : int {
    // These numbers are more than labels. ToolButtonClick compares them as ranges and uses
    // differences between them as indexes, so renumbering or inserting a tag means checking each
    // such test. Tags up to tagFontColor, for instance, count as direct font formats.
    tagFontName = 0, tagFontSize = 1, tagBold = 2, tagItalic = 3, tagUnderline = 4, tagFontColor = 5,
    tagAlignLeft = 7, tagAlignCenter = 8, tagAlignRight = 9, tagAlignBlock = 10,
    tagAlignTop = 11, tagAlignMiddle = 12, tagAlignBottom = 13,
    // The first four sides must stay consecutive and in this order: ToolButtonClick subtracts
    // tagFrameTop to index its table of sides.
    tagFrameTop = 20, tagFrameBottom = 21, tagFrameLeft = 22, tagFrameRight = 23, tagFrameAll = 24, tagFrameNo = 25,
    tagFillColor = 26, tagFrameColor = 27, tagFrameStyle = 28, tagFrameWidth = 29, tagRotation = 30,
    // The run from tagDMPFirst to tagDMPLast maps one to one onto TqvxDMPFontStyle by subtraction,
    // and onto the menu names and text keys in CreateFormatBars.
    tagSetToGrid = 31, tagFrameEdit = 32, tagStyle = 33, tagDMPFirst = 34, tagDMPLast = 42, tagFont = 43,
    tagFillEdit = 44, tagHighlight = 6
};

// The button's own image with a bar of the last colour along its foot.
QIcon ColorButtonIcon(int Image, TColor Color)
{
    QImage image = GlobalResources().MainButtonImages().Image(Image);
    // Without a stored image the bar is drawn on an empty 16 by 16 square, so the button still
    // shows its colour.
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    // QPainter cannot draw on every image format, indexed ones among them, so the image is
    // converted before the painter opens it.
    image = image.convertToFormat(QImage::Format_ARGB32);
    QPainter painter(&image);
    // In a 16 by 16 image this covers columns 1 to 15 of the bottom three rows, 13 to 15, and
    // paints over whatever the picture has there.
    painter.fillRect(1, 13, 15, 3, ColorToQColor(Color));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

// A press on the drop-down arrow of a tool button, handed to a handler in place of the menu.
class TButtonArrowHook : public QObject
{
public:
    TButtonArrowHook(QToolButton *Button, std::function<void()> OnArrow)
        : QObject(Button), FButton(Button), FOnArrow(std::move(OnArrow))
    {
        Button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        // A disabled button (its bar is off while a report runs) still shows its presses here.
        if ((Event->type() != QEvent::MouseButtonPress && Event->type() != QEvent::MouseButtonDblClick)
            || !FButton->isEnabled())
            return false;
        // The cast is valid because the test above lets through only the two mouse event types. A
        // quick second press arrives as a double click, which is why that type is handled too;
        // otherwise it would reach the button and open the empty menu.
        auto *mouse = static_cast<QMouseEvent *>(Event);
        // The option describes the button as one with a separate menu arrow, the same mode
        // AddColorButton sets, so that the style reports where the arrow lies. The rectangle is in
        // the button's coordinates, as is the mouse position compared with it.
        QStyleOptionToolButton option;
        option.initFrom(FButton);
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        const QRect arrow = FButton->style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, FButton);
        if (mouse->button() != Qt::LeftButton || !arrow.contains(mouse->position().toPoint()))
            return false;
        GuardedCall("TqvxDesignerForm colour", [this] { FOnArrow(); });
        // Swallowing the press keeps the button from opening its own menu, which is empty, and
        // from counting the press as a click on its face.
        return true;
    }

private:
    QToolButton *FButton;
    std::function<void()> FOnArrow;
};

// Views and report pages are the two kinds that yield a frame here. Other objects, and null, give
// null, so callers test the result before using it.
TqvxFrame *FrameOf(TqvxComponent *Object)
{
    if (auto *view = dynamic_cast<TqvxView *>(Object))
        return view->Frame();
    if (auto *page = dynamic_cast<TqvxReportPage *>(Object))
        return page->Frame();
    return nullptr;
}

// The question is put to the class information, not to a C++ type, so it covers classes that share
// a property without a common base. A null object answers false, which lets SyncFormatControls ask
// about an empty selection.
bool HasProperty(const TqvxComponent *Object, const char *Name)
{
    return Object && Object->ClassInfo().FindProperty(QString::fromLatin1(Name));
}

// Either decimal separator.
bool ParseWidth(QString Text, Extended &Value)
{
    Text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = Text.trimmed().toDouble(&ok);
    // "inf" and "nan" convert successfully in Qt, hence the check for a finite value. Zero is
    // accepted and negative numbers are not; on refusal Value stays untouched.
    if (ok && std::isfinite(v) && v >= 0)
        Value = v;
    return ok && std::isfinite(v) && v >= 0;
}

} // namespace

// Buttons are looked up by object name across all three bars, the first match winning, so a name
// must be unique among them. The standard bar is included because SetToGridB sits there. Null
// means no such button, and callers check for it.
QAction *TqvxDesignerForm::FormatButton(const char *Name) const
{
    for (QToolBar *bar : {FTextTB, FFrameTB, FStandardTB})
        if (bar)
            for (QAction *action : bar->actions())
                if (action->objectName() == QLatin1String(Name))
                    return action;
    return nullptr;
}

// Builds the bars once and ties each control to ToolButtonClick through its tag. The names given
// here are the ones that SyncFormatControls and ToolButtonClick later pass to FormatButton, so a
// renamed button silently stops being updated or read.
void TqvxDesignerForm::CreateFormatBars()
{
    TqvxResources &res = GlobalResources();
    const TqvxImageList &images = res.MainButtonImages();
    const auto addButton = [&](QToolBar *Bar, const char *Name, int Tag, int HintKey, int Image, bool Checkable) {
        QAction *action = Bar->addAction(res.ResourceByNumber(HintKey));
        KeepTextKey(action, HintKey);
        action->setObjectName(QString::fromLatin1(Name));
        action->setCheckable(Checkable);
        const QImage image = images.Image(Image);
        if (!image.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(image)));
        // Connecting to triggered rather than toggled matters: setChecked from SyncFormatControls
        // does not emit triggered, so showing the selection's state does not write it back.
        QObject::connect(action, &QAction::triggered, this,
                         [this, Tag] { GuardedCall("ToolButtonClick", [this, Tag] { ToolButtonClick(Tag); }); });
        return action;
    };
    const auto addCombo = [&](QToolBar *Bar, QComboBox *Box, const char *Name, int HintKey, int Width) {
        Box->setObjectName(QString::fromLatin1(Name));
        Box->setToolTip(res.ResourceByNumber(HintKey));
        KeepHintKey(Box, HintKey);
        // Equal minimum and maximum fix the width, so long font or style names do not stretch the
        // bar.
        Box->setMinimumWidth(Width);
        Box->setMaximumWidth(Width);
        Bar->addWidget(Box);
    };

    FTextTB->setWindowTitle(res.ResourceByNumber(2320));
    KeepTextKey(FTextTB, 2320);
    auto *styleCB = new TqvxComboBox(FTextTB);
    // A style is chosen from the report's list, never typed.
    styleCB->SetReadOnly(true);
    FStyleCB = styleCB;
    addCombo(FTextTB, FStyleCB, "StyleCB", 2321, 110);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the box from the selection starts no formatting.
    QObject::connect(FStyleCB, &QComboBox::activated, this,
                     [this] { GuardedCall("StyleCB", [this] { ToolButtonClick(tagStyle); }); });
    FFontNameCB = new TqvxFontComboBox(FTextTB);
    // The recent fonts live in the designer's settings store, section "MRUFont".
    if (Report()) {
        // The store is set before the list is filled, since the recent fonts come from it. Without
        // a report there is no store, and the list is left unfilled.
        FFontNameCB->SetIniFile(Report()->GetIniFile());
        FFontNameCB->PopulateList();
    }
    addCombo(FTextTB, FFontNameCB, "FontNameCB", 2322, 150);
    QObject::connect(FFontNameCB, &QComboBox::activated, this,
                     [this] { GuardedCall("FontNameCB", [this] { ToolButtonClick(tagFontName); }); });
    FFontSizeCB = new TqvxComboBox(FTextTB);
    for (int size : {5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FFontSizeCB->addItem(QString::number(size));
    addCombo(FTextTB, FFontSizeCB, "FontSizeCB", 2323, 50);
    QObject::connect(FFontSizeCB, &QComboBox::activated, this,
                     [this] { GuardedCall("FontSizeCB", [this] { ToolButtonClick(tagFontSize); }); });
    // The list offers common sizes only. Any other size can be typed and is applied on Return,
    // subject to the limits checked in ToolButtonClick.
    QObject::connect(FFontSizeCB->lineEdit(), &QLineEdit::returnPressed, this,
                     [this] { GuardedCall("FontSizeCB", [this] { ToolButtonClick(tagFontSize); }); });
    addButton(FTextTB, "BoldB", tagBold, 2324, 20, true);
    addButton(FTextTB, "ItalicB", tagItalic, 2325, 21, true);
    addButton(FTextTB, "UnderlineB", tagUnderline, 2326, 22, true);
    addButton(FTextTB, "FontB", tagFont, 2461, 59, false);
    FFontColorB = AddColorButton(FTextTB, "FontColorB", tagFontColor, 2327, 23);
    addButton(FTextTB, "HighlightB", tagHighlight, 2328, 24, false);
    // The dot-matrix styles: FontB opens them in a dot-matrix report.
    FDMPPopup = new QMenu(FTextTB);
    FDMPPopup->setObjectName(QStringLiteral("DMPPopup"));
    {
        // The order must follow TqvxDMPFontStyle, because the position in this table becomes the
        // style bit. Tag 36, for example, is offset 2: it takes the name UnderlineMI and the text
        // 2464.
        static const char *const names[] = {"BoldMI", "ItalicMI", "UnderlineMI", "SuperScriptMI", "SubScriptMI",
                                            "CondensedMI", "WideMI", "N12cpiMI", "N15cpiMI"};
        for (int tag = tagDMPFirst; tag <= tagDMPLast; ++tag) {
            QAction *item = FDMPPopup->addAction(res.ResourceByNumber(2462 + tag - tagDMPFirst));
            KeepTextKey(item, 2462 + tag - tagDMPFirst);
            item->setObjectName(QString::fromLatin1(names[tag - tagDMPFirst]));
            item->setCheckable(true);
            // The tag is stored in the item as well, so SyncFormatControls can work out which
            // style bit the item stands for.
            item->setData(tag);
            // The item's state before the click decides, as the menu shows it.
            QObject::connect(item, &QAction::triggered, this, [this, item, tag] {
                GuardedCall("DMPPopup", [&] {
                    // A checkable action has already flipped when triggered arrives, so the
                    // opposite of its present state is what the menu showed. ToolButtonClick
                    // removes the style if this is true and adds it otherwise, doing the same for
                    // the whole selection.
                    FDMPItemWasChecked = !item->isChecked();
                    ToolButtonClick(tag);
                });
            });
        }
    }
    FTextTB->addSeparator();
    const struct
    {
        const char *Name;
        int Tag;
        int HintKey;
        int Image;
    } aligns[] = {{"TextAlignLeftB", tagAlignLeft, 2330, 25},     {"TextAlignCenterB", tagAlignCenter, 2331, 26},
                  {"TextAlignRightB", tagAlignRight, 2332, 27},   {"TextAlignBlockB", tagAlignBlock, 2333, 28},
                  {"TextAlignTopB", tagAlignTop, 2334, 29},       {"TextAlignMiddleB", tagAlignMiddle, 2335, 30},
                  {"TextAlignBottomB", tagAlignBottom, 2336, 31}};
    // One horizontal and one vertical alignment at a time.
    auto *horizontal = new QActionGroup(FTextTB);
    auto *vertical = new QActionGroup(FTextTB);
    for (const auto &a : aligns) {
        (a.Tag <= tagAlignBlock ? horizontal : vertical)->addAction(addButton(FTextTB, a.Name, a.Tag, a.HintKey, a.Image, true));
        if (a.Tag == tagAlignBlock)
            FTextTB->addSeparator();
    }
    // The rotation menu: each item carries its angle.
    auto *rotate = new QToolButton(FTextTB);
    rotate->setObjectName(QStringLiteral("RotateB"));
    rotate->setToolTip(res.ResourceByNumber(2329));
    KeepHintKey(rotate, 2329);
    rotate->setIcon(QIcon(QPixmap::fromImage(images.Image(64))));
    rotate->setPopupMode(QToolButton::InstantPopup);
    auto *rotation = new QMenu(rotate);
    rotation->setObjectName(QStringLiteral("RotationPopup"));
    const std::pair<const char *, int> angles[] = {{"R0MI", 0}, {"R45MI", 45}, {"R90MI", 90}, {"R180MI", 180}, {"R270MI", 270}};
    // The texts of the five angles are numbered consecutively from here, 2456 for 0 degrees up to
    // 2460 for 270, so the table above must keep its order.
    int key = 2456;
    for (const auto &[name, angle] : angles) {
        QAction *item = rotation->addAction(res.ResourceByNumber(key));
        KeepTextKey(item, key++);
        item->setObjectName(QString::fromLatin1(name));
        QObject::connect(item, &QAction::triggered, this, [this, a = angle] {
            GuardedCall("RotationPopup", [this, a] {
                // The angle travels through this field, as ToolButtonClick takes only a tag; it
                // must be set before the call.
                FRotation = a;
                ToolButtonClick(tagRotation);
            });
        });
    }
    rotate->setMenu(rotation);
    // The button and the action that wraps it get the same name. FormatButton finds the action,
    // while SyncFormatControls looks up the button itself with findChild.
    FTextTB->addWidget(rotate)->setObjectName(QStringLiteral("RotateB"));

    FFrameTB->setWindowTitle(res.ResourceByNumber(2337));
    KeepTextKey(FFrameTB, 2337);
    addButton(FFrameTB, "FrameTopB", tagFrameTop, 2338, 32, true);
    addButton(FFrameTB, "FrameBottomB", tagFrameBottom, 2339, 33, true);
    addButton(FFrameTB, "FrameLeftB", tagFrameLeft, 2340, 34, true);
    addButton(FFrameTB, "FrameRightB", tagFrameRight, 2341, 35, true);
    addButton(FFrameTB, "FrameAllB", tagFrameAll, 2342, 36, false);
    addButton(FFrameTB, "FrameNoB", tagFrameNo, 2343, 37, false);
    addButton(FFrameTB, "FrameEditB", tagFrameEdit, 2344, 60, false);
    FFrameTB->addSeparator();
    FFillColorB = AddColorButton(FFrameTB, "FillColorB", tagFillColor, 2345, 38);
    addButton(FFrameTB, "FillEditB", tagFillEdit, 2479, 109, false);
    FFrameColorB = AddColorButton(FFrameTB, "FrameColorB", tagFrameColor, 2346, 39);
    auto *lineStyle = new QToolButton(FFrameTB);
    lineStyle->setObjectName(QStringLiteral("FrameStyleB"));
    lineStyle->setToolTip(res.ResourceByNumber(2347));
    KeepHintKey(lineStyle, 2347);
    lineStyle->setIcon(QIcon(QPixmap::fromImage(images.Image(40))));
    lineStyle->setProperty("qvxTag", int(tagFrameStyle));
    QObject::connect(lineStyle, &QToolButton::clicked, this,
                     [this, lineStyle] { GuardedCall("FrameStyleB", [&] { OpenLineSelector(lineStyle); }); });
    FFrameTB->addWidget(lineStyle)->setObjectName(QStringLiteral("FrameStyleB"));
    FFrameWidthCB = new TqvxComboBox(FFrameTB);
    addCombo(FFrameTB, FFrameWidthCB, "FrameWidthCB", 2348, 55);
    QObject::connect(FFrameWidthCB, &QComboBox::activated, this,
                     [this] { GuardedCall("FrameWidthCB", [this] { ToolButtonClick(tagFrameWidth); }); });
    // As with the font size, a width that is not in the list can be typed and confirmed with
    // Return; ParseWidth then decides whether it is usable.
    QObject::connect(FFrameWidthCB->lineEdit(), &QLineEdit::returnPressed, this,
                     [this] { GuardedCall("FrameWidthCB", [this] { ToolButtonClick(tagFrameWidth); }); });
    FStandardTB->addSeparator();
    addButton(FStandardTB, "SetToGridB", tagSetToGrid, 2369, 57, false);
}

// Builds a button in two halves: its face applies the remembered colour again, its arrow picks a
// new one. Name is kept as a bare pointer in the click handler, so it must be a string that lives
// as long as the button, such as a literal.
QToolButton *TqvxDesignerForm::AddColorButton(QToolBar *Bar, const char *Name, int Tag, int HintKey, int Image)
{
    TqvxResources &res = GlobalResources();
    auto *button = new QToolButton(Bar);
    button->setObjectName(QString::fromLatin1(Name));
    button->setToolTip(res.ResourceByNumber(HintKey));
    KeepHintKey(button, HintKey);
    button->setIcon(ColorButtonIcon(Image, 0));
    // RepaintColorButtons reads this number back to redraw the icon from its original picture when
    // the colour changes.
    button->setProperty("qvxImageIndex", Image);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // A click applies the button's last colour.
    QObject::connect(button, &QToolButton::clicked, this, [this, Tag, Name] {
        GuardedCall(Name, [this, Tag] {
            // Each button remembers its own colour, but ToolButtonClick reads FColor alone, so the
            // right one is copied there first.
            FColor = Tag == tagFontColor ? FFontColor : Tag == tagFillColor ? FFillColor : FFrameColor;
            ToolButtonClick(Tag);
        });
    });
    button->setProperty("qvxTag", Tag);
    // The arrow opens the colour selector; the menu is only there for the platform to draw it.
    button->setMenu(new QMenu(button));
    new TButtonArrowHook(button, [this, button, Tag] { OpenColorSelector(button, Tag); });
    Bar->addWidget(button)->setObjectName(QString::fromLatin1(Name));
    return button;
}

// Opens the selector with the colour that the selection has now. A new choice is stored both as
// the current colour and as the button's own one, the icons are redrawn, and only then is the
// selection formatted.
void TqvxDesignerForm::OpenColorSelector(QToolButton *Button, int Tag)
{
    // The click that closed a pop-up arrives here too; it opens nothing.
    if (TqvxPopupForm::JustClosed())
        return;
    TColor start = 0;
    // The first visible view decides, and the loop ends there even if that view lacks the
    // attribute asked for, leaving colour 0. With a hidden memo, a red one and a blue one
    // selected, the font selector starts at red.
    for (const auto &tracked : SelectedObjects()) {
        auto *view = dynamic_cast<TqvxView *>(tracked.Get());
        if (!view || !view->Visible())
            continue;
        if (Tag == tagFontColor && view->Font())
            start = view->Font()->Color();
        else if (Tag == tagFrameColor && view->Frame())
            start = view->Frame()->Color();
        else if (Tag == tagFillColor && view->FillType() == ftBrush)
            start = view->Color();
        break;
    }
    auto *selector = new TqvxColorSelector(Button);
    selector->Color = start;
    selector->BtnCaption = GlobalResources().Get(QStringLiteral("dsColorOth"));
    selector->OnColorChanged = [this](TqvxColorSelector *Selector) {
        FColor = Selector->Color;
        (Selector->Tag == tagFontColor ? FFontColor : Selector->Tag == tagFillColor ? FFillColor : FFrameColor) = FColor;
        RepaintColorButtons();
        ToolButtonClick(Selector->Tag);
    };
}

// The chosen style is kept in FLineStyle, which ToolButtonClick applies and which the selector
// shows the next time it opens.
void TqvxDesignerForm::OpenLineSelector(QToolButton *Button)
{
    if (TqvxPopupForm::JustClosed())
        return;
    auto *selector = new TqvxLineSelector(Button);
    // A remembered style that lies beyond fsDouble is shown as fsSolid; FLineStyle itself is left
    // alone until the user picks something.
    selector->Style = quint8(FLineStyle <= fsDouble ? FLineStyle : fsSolid);
    selector->OnStyleChanged = [this](TqvxLineSelector *Selector) {
        FLineStyle = TqvxFrameStyle(Selector->Style);
        ToolButtonClick(tagFrameStyle);
    };
}

// Icons are rebuilt from the stored picture each time instead of being painted over, so an old
// colour bar does not show through. Buttons that do not exist yet are skipped.
void TqvxDesignerForm::RepaintColorButtons()
{
    const std::pair<QToolButton *, TColor> buttons[] = {{FFontColorB, FFontColor}, {FFillColorB, FFillColor}, {FFrameColorB, FFrameColor}};
    for (const auto &[button, color] : buttons)
        if (button)
            button->setIcon(ColorButtonIcon(button->property("qvxImageIndex").toInt(), color));
}

// Makes the controls show the selection, then switches them on or off by what the selected object
// and the page allow. Values are read from a single selected object; with several, the controls
// are blank but mostly enabled, because ToolButtonClick passes over objects that a format does not
// fit.
void TqvxDesignerForm::SyncFormatControls()
{
    // The selection can change before CreateFormatBars has run; there is nothing to update then.
    if (!FTextTB || !FFontNameCB)
        return;
    // While this flag is up ToolButtonClick returns at once, so filling the controls cannot format
    // the selection. It is lowered on the last line, so an early return added in between would
    // leave the toolbars dead.
    FUpdatingControls = true;
    const TqvxPage *page = Page();
    const auto &selection = SelectedObjects();
    // The selection holds tracked pointers, and Get can give null, so first is tested before use
    // even when the selection is not empty.
    TqvxComponent *first = selection.empty() ? nullptr : selection.front().Get();
    const bool several = selection.size() > 1;
    // These two differ: the first asks about the page being shown, the second whether a dot-matrix
    // page is itself the selected object.
    const bool dotMatrix = dynamic_cast<const TqvxDMPPage *>(page) != nullptr;
    const bool isDMPPage = dynamic_cast<TqvxDMPPage *>(first) != nullptr;
    const auto setChecked = [this](const char *Name, bool Value) {
        if (QAction *a = FormatButton(Name))
            a->setChecked(Value);
    };
    // A disabled checkable button is also released, so it does not keep showing the state of an
    // object selected earlier.
    const auto setEnabled = [this](const char *Name, bool Value) {
        if (QAction *a = FormatButton(Name)) {
            a->setEnabled(Value);
            if (!Value && a->isCheckable())
                a->setChecked(false);
        }
    };
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(first);
    // The style box lists "no style" and the report's style sheet.
    FStyleCB->clear();
    FStyleCB->addItem(GlobalResources().Get(QStringLiteral("dsNoStyle")));
    if (TqvxStyles *styles = Report() ? Report()->Styles() : nullptr)
        for (int i = 0; i < styles->Count(); ++i)
            FStyleCB->addItem(styles->Items(i)->Name());
    FFrameWidthCB->clear();
    if (selection.size() == 1 && first) {
        if (TFont *font = first->Font(); font && HasProperty(first, "Font")) {
            // The name's first entry: a recent font at the top when it is one.
            FFontNameCB->setCurrentIndex(FFontNameCB->findText(font->Name(), Qt::MatchFixedString));
            // A font that is not in the list gives index -1, which empties the box, so the name is
            // written into the edit field afterwards.
            FFontNameCB->setEditText(font->Name());
            FFontSizeCB->setEditText(QString::number(font->Size()));
            setChecked("BoldB", font->Style().Contains(fsBold));
            setChecked("ItalicB", font->Style().Contains(fsItalic));
            setChecked("UnderlineB", font->Style().Contains(fsUnderline));
        }
        if (memo) {
            setChecked("TextAlignLeftB", memo->HAlign() == haLeft);
            setChecked("TextAlignCenterB", memo->HAlign() == haCenter);
            setChecked("TextAlignRightB", memo->HAlign() == haRight);
            setChecked("TextAlignBlockB", memo->HAlign() == haBlock);
            setChecked("TextAlignTopB", memo->VAlign() == vaTop);
            setChecked("TextAlignMiddleB", memo->VAlign() == vaCenter);
            setChecked("TextAlignBottomB", memo->VAlign() == vaBottom);
            if (!dynamic_cast<TqvxDMPMemoView *>(memo)) {
                // An empty style name selects entry 0, "no style". A name missing from the style
                // sheet gives -1, which max also turns into 0.
                const int index = memo->Style().isEmpty() ? 0 : FStyleCB->findText(memo->Style());
                FStyleCB->setCurrentIndex(std::max(index, 0));
            }
        }
        // The widths are written in the user's locale, so 0.5 may read "0,5"; ParseWidth takes
        // either form when the value comes back.
        for (double w : {0.1, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0})
            FFrameWidthCB->addItem(QLocale().toString(w));
        TqvxFrame *frame = (dynamic_cast<TqvxView *>(first) && first->Visible()) || dynamic_cast<TqvxReportPage *>(first) ? FrameOf(first) : nullptr;
        if (frame) {
            setChecked("FrameTopB", frame->Typ().Contains(ftTop));
            setChecked("FrameBottomB", frame->Typ().Contains(ftBottom));
            setChecked("FrameLeftB", frame->Typ().Contains(ftLeft));
            setChecked("FrameRightB", frame->Typ().Contains(ftRight));
            FFrameWidthCB->setEditText(QLocale().toString(double(frame->Width())));
        }
    } else {
        // With nothing or several objects selected there is no single value to show, so the boxes
        // are emptied and the buttons released instead of passing off the first object's format as
        // everyone's.
        FFontNameCB->setEditText(QString());
        FFontNameCB->setCurrentIndex(-1);
        FFontSizeCB->setEditText(QString());
        FFrameWidthCB->setEditText(QString());
        for (const char *name : {"BoldB", "ItalicB", "UnderlineB", "TextAlignLeftB", "TextAlignCenterB", "TextAlignRightB",
                                 "TextAlignBlockB", "TextAlignTopB", "TextAlignMiddleB", "TextAlignBottomB", "FrameTopB",
                                 "FrameBottomB", "FrameLeftB", "FrameRightB"})
            setChecked(name, false);
    }

    const bool hasFont = HasProperty(first, "Font") && !isDMPPage && page;
    // Several objects are enough to enable the font controls even if the first has no font. In a
    // dot-matrix page they stay off either way, since formatting goes through the printer styles
    // there.
    const bool fontOn = (hasFont || several) && !dotMatrix;
    FFontNameCB->setEnabled(fontOn);
    FFontSizeCB->setEnabled(fontOn);
    for (const char *name : {"BoldB", "ItalicB", "UnderlineB"})
        setEnabled(name, fontOn);
    FFontColorB->setEnabled(fontOn);
    const bool dmpFormatted = dynamic_cast<TqvxDMPMemoView *>(first) || dynamic_cast<TqvxDMPLineView *>(first) ||
                              dynamic_cast<TqvxDMPCommand *>(first) || isDMPPage;
    setEnabled("FontB", hasFont || dmpFormatted || several);
    setEnabled("HighlightB", ((memo && page) || several) && !dotMatrix);
    // In a dot-matrix report the font button offers the printer's styles instead of the dialog.
    if (QAction *fontB = FormatButton("FontB"))
        if (auto *button = qobject_cast<QToolButton *>(FTextTB->widgetForAction(fontB))) {
            const bool dmpReport = Report() && Report()->DotMatrixReport();
            // The menu pointer is set or cleared on each pass, because the same window may show an
            // ordinary report after a dot-matrix one. With no menu, a click opens the font dialog
            // through tagFont.
            button->setMenu(dmpReport ? FDMPPopup : nullptr);
            button->setPopupMode(dmpReport ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
        }
    {
        // The set starts empty, so for an object that is none of the three dot-matrix kinds all
        // the menu items are unchecked.
        TqvxDMPFontStyles styles;
        if (auto *m = dynamic_cast<TqvxDMPMemoView *>(first))
            styles = m->FontStyle();
        else if (auto *l = dynamic_cast<TqvxDMPLineView *>(first))
            styles = l->FontStyle();
        else if (auto *p = dynamic_cast<TqvxDMPPage *>(first))
            styles = p->FontStyle();
        for (QAction *item : FDMPPopup->actions())
            item->setChecked(styles.Contains(TqvxDMPFontStyle(item->data().toInt() - tagDMPFirst)));
    }
    const bool alignOn = (memo && page) || several;
    for (const char *name : {"TextAlignLeftB", "TextAlignCenterB", "TextAlignRightB", "TextAlignBlockB", "TextAlignTopB",
                             "TextAlignMiddleB", "TextAlignBottomB"})
        setEnabled(name, alignOn);
    FStyleCB->setEnabled(alignOn && !dotMatrix);
    if (QWidget *rotate = FTextTB->findChild<QToolButton *>(QStringLiteral("RotateB")))
        rotate->setEnabled(alignOn && !dotMatrix);
    // Lines and shapes have a frame but no sides to switch, so the side buttons are off for them.
    // Their colour, line style and width remain available through frameLook below.
    const bool hasFrame = HasProperty(first, "Frame") && !dynamic_cast<TqvxLineView *>(first) &&
                          !dynamic_cast<TqvxShapeView *>(first) && !isDMPPage && page;
    for (const char *name : {"FrameTopB", "FrameBottomB", "FrameLeftB", "FrameRightB", "FrameAllB", "FrameNoB", "FrameEditB"})
        setEnabled(name, hasFrame || several);
    const bool frameLook = ((HasProperty(first, "Frame") && !isDMPPage && page) || several) && !dotMatrix;
    FFrameColorB->setEnabled(frameLook);
    if (QWidget *style = FFrameTB->findChild<QToolButton *>(QStringLiteral("FrameStyleB")))
        style->setEnabled(frameLook);
    FFrameWidthCB->setEnabled(frameLook);
    // Unlike the frame controls, this one looks at the first object alone: a multiple selection
    // does not enable it by itself.
    FFillColorB->setEnabled(HasProperty(first, "Color") && !isDMPPage && page && !dotMatrix);
    setEnabled("FillEditB", HasProperty(first, "Fill"));
    // Snapping moves and resizes an object on the page, so the page itself being selected does not
    // count.
    setEnabled("SetToGridB", page && first && first != page);
    const bool reportPageShown = dynamic_cast<const TqvxReportPage *>(page) != nullptr;
    if (FScaleCB)
        FScaleCB->setEnabled(reportPageShown);
    for (const char *name : {"HandToolB", "ZoomToolB", "TextToolB"})
        if (QAction *tool = PaletteButton(QString::fromLatin1(name)))
            tool->setEnabled(reportPageShown);
    if (FDescriptionPanel)
        FDescriptionPanel->setText(SelectionDescription());
    FUpdatingControls = false;
}

// The one place where toolbar formats reach the report. It gathers a dialog's result if the tag
// calls for one, applies the tag to each object in turn, and marks the report modified. The values
// come from the controls and from fields such as FColor, FLineStyle and FRotation, which the
// callers set beforehand.
void TqvxDesignerForm::ToolButtonClick(int Tag)
{
    if (FUpdatingControls)
        return;
    const auto &selection = SelectedObjects();
    if (selection.empty())
        return;
    TqvxComponent *first = selection.front().Get();
    // The button has already flipped when its handler runs, so its state is the wanted one. All
    // objects get that same state: with one bold and one plain memo selected, pressing BoldB makes
    // both bold instead of swapping them.
    const auto down = [this](const char *Name) {
        QAction *a = FormatButton(Name);
        return a && a->isChecked();
    };
    // Dialogs first: their result is applied to every selected object below.
    std::unique_ptr<TFont> font;
    std::unique_ptr<TPersistent> frame;
    std::unique_ptr<TPersistent> fill;
    auto *firstView = dynamic_cast<TqvxView *>(first);
    if (Tag == tagFont && first && first->Font()) {
        TFontDialog dialog(nullptr);
        dialog.SetFont(first->Font());
        if (dialog.Execute()) {
            font = std::make_unique<TFont>();
            // The dialog goes out of scope at the end of this block, so its font is copied into an
            // object that lasts through the loop.
            font->Assign(dialog.Font());
        }
    } else if (Tag == tagFrameEdit && firstView && FrameEditorDialog()) {
        frame = FrameEditorDialog()(firstView->Frame(), false, this);
    } else if (Tag == tagFillEdit && firstView && FillEditorDialog()) {
        // The editors are optional callables, tested before the call. They receive the first
        // view's own object as the starting point; the second argument here tells the fill editor
        // whether that view is a shape.
        fill = FillEditorDialog()(firstView->Fill(), dynamic_cast<TqvxShapeView *>(firstView) != nullptr, this);
    } else if (Tag == tagHighlight) {
        // The highlights of the first text object go to every other selected text object.
        auto *source = dynamic_cast<TqvxCustomMemoView *>(first);
        if (!source || !TqvxHighlightEditorForm::Execute(source, this))
            return;
        // The source was edited in place, so it is left out of the copying. The highlight path
        // then finishes on its own and does not enter the loop below.
        for (const auto &tracked : selection)
            if (auto *memo = dynamic_cast<TqvxMemoView *>(tracked.Get()); memo && memo != source)
                memo->Highlights()->Assign(source->Highlights());
        FModifiedBy = this;
        SetModified(true);
        FWorkspace->update();
        return;
    }

    bool processed = false;
    for (const auto &tracked : selection) {
        TqvxComponent *c = tracked.Get();
        // Objects that have gone or may not be modified are skipped one by one, and the others in
        // the selection are still formatted.
        if (!c || c->Restrictions().Contains(rfDontModify))
            continue;
        processed = true;
        auto *view = dynamic_cast<TqvxView *>(c);
        auto *memo = dynamic_cast<TqvxCustomMemoView *>(c);
        auto *reportPage = dynamic_cast<TqvxReportPage *>(c);
        // Both pointers are null when the object lacks the attribute. The cases below test them,
        // and the two helper closures count on that, as they dereference without checking.
        TFont *cFont = HasProperty(c, "Font") ? c->Font() : nullptr;
        TqvxFrame *cFrame = view || reportPage ? FrameOf(c) : nullptr;
        const auto styleBit = [&](TFontStyle Bit, bool On) {
            TFontStyles style = cFont->Style();
            On ? style.Include(Bit) : style.Exclude(Bit);
            cFont->SetStyle(style);
        };
        const auto side = [&](TqvxFrameType Side, bool On) {
            TqvxFrameTypes typ = cFrame->Typ();
            On ? typ.Include(Side) : typ.Exclude(Side);
            cFrame->SetTyp(typ);
        };
        switch (Tag) {
        case tagFontName:
            if (cFont && !FFontNameCB->currentText().isEmpty())
                cFont->SetName(FFontNameCB->currentText());
            break;
        case tagFontSize:
            if (cFont) {
                bool ok = false;
                const int size = FFontSizeCB->currentText().trimmed().toInt(&ok);
                // Sizes from 1 to 999 are accepted. Text that is no whole number, such as "12.5",
                // leaves the font as it was.
                if (ok && size > 0 && size < 1000)
                    cFont->SetSize(size);
            }
            break;
        case tagBold:
        case tagItalic:
        case tagUnderline:
            if (cFont)
                styleBit(Tag == tagBold ? fsBold : Tag == tagItalic ? fsItalic : fsUnderline,
                         down(Tag == tagBold ? "BoldB" : Tag == tagItalic ? "ItalicB" : "UnderlineB"));
            break;
        case tagFontColor:
            if (cFont)
                cFont->SetColor(FColor);
            break;
        case tagAlignLeft:
        case tagAlignCenter:
        case tagAlignRight:
        case tagAlignBlock:
            if (memo)
                memo->SetHAlign(down("TextAlignLeftB")     ? haLeft
                                : down("TextAlignCenterB") ? haCenter
                                : down("TextAlignRightB")  ? haRight
                                                           : haBlock);
            break;
        case tagAlignTop:
        case tagAlignMiddle:
        case tagAlignBottom:
            if (memo)
                memo->SetVAlign(down("TextAlignTopB") ? vaTop : down("TextAlignMiddleB") ? vaCenter : vaBottom);
            break;
        case tagFrameTop:
        case tagFrameBottom:
        case tagFrameLeft:
        case tagFrameRight:
            if (cFrame) {
                static const std::pair<TqvxFrameType, const char *> sides[] = {
                    {ftTop, "FrameTopB"}, {ftBottom, "FrameBottomB"}, {ftLeft, "FrameLeftB"}, {ftRight, "FrameRightB"}};
                // Tag 22, for example, gives 22 - 20 = 2, the left side with its button
                // FrameLeftB.
                const auto &[type, name] = sides[Tag - tagFrameTop];
                side(type, down(name));
            }
            break;
        case tagFrameAll:
        case tagFrameNo:
            if (cFrame)
                cFrame->SetTyp(Tag == tagFrameAll ? TqvxFrameTypes{ftLeft, ftRight, ftTop, ftBottom} : TqvxFrameTypes{});
            break;
        case tagFillColor:
            if (view) {
                // The fill is turned into a plain brush first, so that the colour set next has a
                // brush to go to even if the view had another kind of fill.
                view->SetFillType(ftBrush);
                view->SetColor(FColor);
            } else if (reportPage) {
                reportPage->SetColor(FColor);
            } else if (auto *dialogPage = dynamic_cast<TqvxDialogPage *>(c)) {
                dialogPage->SetColor(FColor);
                // The workspace is painted in the dialog page's colour, so it is changed together
                // with the page.
                FWorkspace->SetColor(ColorToQColor(FColor));
            } else if (auto *control = dynamic_cast<TqvxDialogControl *>(c)) {
                control->SetColor(FColor);
            }
            break;
        case tagFrameColor:
            if (cFrame)
                cFrame->SetColor(FColor);
            break;
        case tagFrameStyle:
            if (cFrame)
                cFrame->SetStyle(FLineStyle);
            break;
        case tagFrameWidth:
            if (cFrame) {
                Extended width = 0;
                // Unusable text leaves the frame's width as it was; the zero above is never
                // applied in that case.
                if (ParseWidth(FFrameWidthCB->currentText(), width))
                    cFrame->SetWidth(width);
            }
            break;
        case tagRotation:
            if (memo)
                memo->SetRotation(FRotation);
            break;
        case tagSetToGrid:
            if (!c->AsPage()) {
                // A grid step of zero or less is replaced by 1, which keeps the division in snap
                // valid and rounds to whole units.
                const Extended gx = FWorkspace->GridX > 0 ? FWorkspace->GridX : 1;
                const Extended gy = FWorkspace->GridY > 0 ? FWorkspace->GridY : 1;
                // Rounds to the nearest multiple of the step: with a step of 4, 13 gives 3.25,
                // then 3, then 12.
                const auto snap = [](Extended V, Extended Step) { return Round(V / Step) * Step; };
                c->SetLeft(snap(c->Left(), gx));
                c->SetTop(snap(c->Top(), gy));
                const Extended w = snap(c->Width(), gx);
                const Extended h = snap(c->Height(), gy);
                // A small object can round to nothing: width 1 on a step of 4 gives 0. It gets one
                // full step instead, so that it does not vanish from the page.
                c->SetWidth(w == 0 ? gx : w);
                c->SetHeight(h == 0 ? gy : h);
            }
            break;
        case tagFrameEdit:
            if (cFrame && frame)
                cFrame->Assign(frame.get());
            break;
        case tagStyle:
            // Entry 0 is "no style" and -1 means that nothing is chosen; both clear the style
            // name.
            if (memo)
                memo->SetStyle(FStyleCB->currentIndex() <= 0 ? QString() : FStyleCB->currentText());
            break;
        case tagFont:
            // An object whose font already is the chosen one keeps it as it is: setting it would
            // stop a font that follows the parent's from following.
            if (cFont && font && !cFont->Equals(*font))
                c->SetFont(font.get());
            break;
        case tagFillEdit:
            if (view && fill)
                view->SetFill(static_cast<TqvxCustomFill *>(fill.get()));
            break;
        case tagDMPFirst:
        case tagDMPFirst + 1:
        case tagDMPFirst + 2:
        case tagDMPFirst + 3:
        case tagDMPFirst + 4:
        case tagDMPFirst + 5:
        case tagDMPFirst + 6:
        case tagDMPFirst + 7:
        case tagDMPLast: {
            const auto bit = TqvxDMPFontStyle(Tag - tagDMPFirst);
            // The set is passed by value and returned changed, because each of the three
            // dot-matrix classes has its own getter and setter for it.
            const auto toggle = [this, bit](TqvxDMPFontStyles Styles) {
                FDMPItemWasChecked ? Styles.Exclude(bit) : Styles.Include(bit);
                return Styles;
            };
            if (auto *dmpMemo = dynamic_cast<TqvxDMPMemoView *>(c))
                dmpMemo->SetFontStyle(toggle(dmpMemo->FontStyle()));
            else if (auto *dmpLine = dynamic_cast<TqvxDMPLineView *>(c))
                dmpLine->SetFontStyle(toggle(dmpLine->FontStyle()));
            else if (auto *dmpPage = dynamic_cast<TqvxDMPPage *>(c))
                dmpPage->SetFontStyle(toggle(dmpPage->FontStyle()));
            break;
        }
        default:
            break;
        }
        // A direct format wins over the style sheet entry.
        const bool formats = Tag <= tagFontColor || (Tag >= tagFrameTop && Tag <= tagFrameWidth) || Tag == tagFrameEdit ||
                             Tag == tagFillEdit;
        // Dropping the style name keeps the style sheet from claiming a look that the memo no
        // longer has. Alignment, rotation and snapping to the grid leave it in place.
        if (memo && formats && !memo->Style().isEmpty()) {
            memo->SetStyle(QString());
            FUpdatingControls = true;
            FStyleCB->setCurrentIndex(0);
            FUpdatingControls = false;
        }
        if (memo)
            FSampleFormat->SetAsSample(memo);
    }
    // If every selected object was gone or locked, nothing was changed, so the report is not
    // marked as modified.
    if (!processed)
        return;
    FModifiedBy = this;
    SetModified(true);
    FWorkspace->update();
    // These tags change what other controls should show: tagFrameAll, for one, turns on four sides
    // whose buttons were not pressed. A side or bold button already shows its own new state, so no
    // refresh is needed for it.
    if (Tag == tagFrameAll || Tag == tagFrameNo || (Tag >= tagDMPFirst && Tag <= tagFillEdit))
        SyncControls();
}
