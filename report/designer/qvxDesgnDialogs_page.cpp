/*
 * Two empty hooks, called when the designer starts and stops.
 */
#include "qvxDesgnDialogs.h"

void qvxPageDialogsStartup()
{
}

void qvxPageDialogsShutdown()
{
}
