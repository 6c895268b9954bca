// The data tree and the report tree, each in its tool window.
#include "qvxDesgn.h"

void TqvxDesignerForm::MakeTrees()
{
}
