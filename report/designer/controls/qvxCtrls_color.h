#pragma once
// A drop-down of colours with a swatch before each name: the sixteen basic colours, "None", and
// any other colour it is given, which joins the list under its hexadecimal value.
#include "PlatformTypes.h"

#include <QComboBox>

class TqvxColorComboBox : public QComboBox
{
public:
    explicit TqvxColorComboBox(QWidget *AParent = nullptr);

    TColor Color() const;
    void SetColor(TColor Value);
};
