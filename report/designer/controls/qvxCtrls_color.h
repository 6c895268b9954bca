#pragma once
// A drop-down of colours with a swatch before each name: the sixteen basic colours, "None", and
// any other colour it is given, which joins the list under its hexadecimal value. Its drop-down
// is the designer's colour selector; the click that closes the selector does not open it again.
#include "PlatformTypes.h"

#include <QComboBox>

#include <functional>

class TqvxColorComboBox : public QComboBox
{
public:
    explicit TqvxColorComboBox(QWidget *AParent = nullptr);

    TColor Color() const;
    void SetColor(TColor Value);
    // After a colour was chosen in the selector.
    std::function<void(TqvxColorComboBox *)> OnColorChanged;
    void showPopup() override;
};
