#pragma once
// The small controls of the designer's toolbars and dialogs. The flat combo box is shared with
// the preview window and lives below the engine (qvxComboBox.h); the font box and the
// expression edit are in qvxCtrls_font.h and qvxCtrls_comboedit.h; the scrolling surface is
// TqvxScrollWin (qvxScrollWin.h).
#include "qvxComboBox.h"
