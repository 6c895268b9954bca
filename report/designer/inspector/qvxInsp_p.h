#pragma once
// What the inspector's units share: the size of the row buttons and the screen's density.

namespace qvxinsp {

// Width and height of the edit and drop-down buttons over the selected row.
constexpr int ButtonSize = 15;
// Above 96 dpi the grid's boxes and tabs grow by two pixels.
bool HighDpi();

} // namespace qvxinsp
