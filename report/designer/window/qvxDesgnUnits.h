#pragma once
// The unit lengths are shown in by the designer window and the object inspector.
enum TqvxDesignerUnits { duCM, duInches, duPixels, duChars };
