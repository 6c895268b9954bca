/*
 * No work at start-up or shutdown; both calls simply return.
 */
#include "qvxDesgnDialogs.h"

void qvxTextDialogsStartup()
{
}

void qvxTextDialogsShutdown()
{
}
