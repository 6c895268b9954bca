/*
 * Fills a combo box with colours and opens a separate selector in place of its own list. Each item
 * carries its colour as a 32-bit integer in the item data, and reading, setting and searching work
 * on that number, not on the name. The selector starts from the present colour; its callback
 * stores the choice through SetColor before it calls OnColorChanged, so a handler reads the new
 * value.
 */
#include "controls/qvxCtrls_color.h"

#include "ControlTables.h"
#include "QtGuard.h"
#include "controls/qvxDesgnCtrls_selectors.h"
#include "controls/qvxPopupForm.h"
#include "qvxRes.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

struct NamedColor
{
    TColor Color;
    const char *Name;
};

// The platform's sixteen basic colours (0x00BBGGRR) and the absent colour.
const NamedColor BasicColors[] = {
    {clNone, "None"},     {0x000000, "Black"},  {0x000080, "Maroon"}, {0x008000, "Green"},   {0x008080, "Olive"},
    {0x800000, "Navy"},   {0x800080, "Purple"}, {0x808000, "Teal"},   {0x808080, "Gray"},    {0xC0C0C0, "Silver"},
    {0x0000FF, "Red"},    {0x00FF00, "Lime"},   {0x00FFFF, "Yellow"}, {0xFF0000, "Blue"},    {0xFF00FF, "Fuchsia"},
    {0xFFFF00, "Aqua"},   {0xFFFFFF, "White"}};

QIcon swatch(TColor Color)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    if (Color != clNone)
        painter.setBrush(ColorToQColor(Color));
    // A cosmetic outline covers one pixel more than the size given, so 15 by 11 reaches the edges
    // of the 16 by 12 pixmap. For clNone no brush is set and the inside stays white.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

TqvxColorComboBox::TqvxColorComboBox(QWidget *AParent) : QComboBox(AParent)
{
    for (const NamedColor &c : BasicColors)
        addItem(swatch(c.Color), QLatin1String(c.Name), QVariant::fromValue<qint32>(c.Color));
}

TColor TqvxColorComboBox::Color() const
{
    return currentIndex() < 0 ? clNone : TColor(currentData().value<qint32>());
}

void TqvxColorComboBox::SetColor(TColor Value)
{
    int index = findData(QVariant::fromValue<qint32>(Value));
    if (index < 0) {
        // The unsigned cast gives eight digits even for a negative colour; 0x123456 is listed as
        // $00123456.
        addItem(swatch(Value), QStringLiteral("$%1").arg(quint32(Value), 8, 16, QLatin1Char('0')).toUpper(),
                QVariant::fromValue<qint32>(Value));
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TqvxColorComboBox::showPopup()
{
    if (TqvxPopupForm::JustClosed())
        return;
    auto *selector = new TqvxColorSelector(this);
    selector->Color = Color();
    selector->BtnCaption = GlobalResources().Get(QStringLiteral("dsColorOth"));
    selector->OnColorChanged = [this](TqvxColorSelector *Selector) {
        SetColor(Selector->Color);
        update();
        if (OnColorChanged)
            OnColorChanged(this);
    };
}
