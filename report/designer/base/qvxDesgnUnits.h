#pragma once
// The unit lengths are shown in by the designer window and the object inspector.
enum TqvxDesignerUnits { duCM, duInches, duPixels, duChars };

#include "PlatformTypes.h"

#include <QString>

// A length in millimetres in a unit (horizontal when X), rounded to the nearest whole
// character for characters, and back.
Extended mmToUnits(TqvxDesignerUnits Units, Extended mm, bool X);
Extended UnitsTomm(TqvxDesignerUnits Units, Extended Value, bool X);
// The zoom box's text as a percentage: the first "%" and every blank go, either decimal
// separator reads; False for text that is not a positive finite number.
bool ParseZoomText(const QString &Text, Extended &Percent);
