// Program entry: no command-line argument is read.
#include "FontSubstitution.h"
#include "VyDesigner.h"
#include "od_ibasic.h"
#include "od_icpp.h"
#include "od_iinterpreter.h"
#include "od_ijs.h"
#include "od_ipascal.h"
#include "qvxChm.h"
#include "qvxClass.h"
#include "qvxDBSet.h"
#include "qvxrcClass.h"
#include "qvxrcDesgn.h"
#include "qvxrcExports.h"
#include "qvxrcInsp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VyDesigner"));
    // Templates name Windows fonts; map them before anything is laid out.
    RegisterFontSubstitutions();
    // The toolkit's units start in this order: the help viewer first, the string tables in the
    // order their units come (each later table replaces the texts of keys it shares).
    qvxChmStartup();
    qvxrcClassStartup();
    // The binding-module list (built-in functions first), then the four script languages, after
    // the first string table, in the order the engine lists them.
    od_iinterpreterStartup();
    od_ipascalStartup();
    od_icppStartup();
    od_ibasicStartup();
    od_ijsStartup();
    // The classes the template reader knows by element name, and the process-wide data-set list
    // that templates bind their data through.
    qvxClassStartup();
    qvxDBSetStartup();
    qvxrcInspStartup();
    qvxrcDesgnStartup();
    qvxrcExportsStartup();
    int result = 0;
    {
        TFormDesigner window;
        window.showMaximized();
        result = QApplication::exec();
    }
    // Data sets still listed leave the list before the list itself goes.
    qvxDBSetShutdown();
    qvxClassShutdown();
    return result;
}
