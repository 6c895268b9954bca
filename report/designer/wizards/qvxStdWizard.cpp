#include "wizards/qvxStdWizard.h"

#include "Exceptions.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxClass_report.h"
#include "qvxRes.h"
#include "qvxStyles.h"
#include "qvxUtils.h"
#include "window/qvxDesgn.h"
#include "wizards/qvxStdWizardForm.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

QString Text(const char *Key)
{
    return GlobalResources().Get(QLatin1String(Key));
}

template <class T>
TqvxWizardClass WizardClassOf(const char *ClassName)
{
    static const TqvxWizardClassRef ref{
        QString::fromLatin1(ClassName),
        [] { return T::ClassDescription(); },
        [](TqvxCustomDesigner *Designer) -> std::unique_ptr<TqvxCustomWizard> { return std::make_unique<T>(Designer); },
    };
    return &ref;
}

TqvxWizardClass StdWizardClass() { return WizardClassOf<TqvxStdWizard>("TqvxStdWizard"); }
TqvxWizardClass StdEmptyWizardClass() { return WizardClassOf<TqvxStdEmptyWizard>("TqvxStdEmptyWizard"); }
TqvxWizardClass DotMatrixWizardClass() { return WizardClassOf<TqvxDotMatrixWizard>("TqvxDotMatrixWizard"); }
TqvxWizardClass DMPEmptyWizardClass() { return WizardClassOf<TqvxDMPEmptyWizard>("TqvxDMPEmptyWizard"); }

// The designer whose report a wizard may replace, once a modified report was offered for
// saving; nil when the author kept it, or when the designer refuses new reports (the designer
// of a prepared page does).
TqvxDesignerForm *ReplaceableDesigner(TqvxCustomWizard &Wizard)
{
    auto *designer = dynamic_cast<TqvxDesignerForm *>(Wizard.Designer());
    if (!designer || !designer->CheckOp(drDontCreateReport) || !designer->ConfirmReplaceReport())
        return nullptr;
    return designer;
}

// The dialog of the standard and the dot-matrix wizard.
bool RunWizardForm(TqvxCustomWizard &Wizard, bool DotMatrix)
{
    TqvxDesignerForm *designer = ReplaceableDesigner(Wizard);
    if (!designer)
        return false;
    TqvxStdWizardForm form(designer, DotMatrix);
    return form.Execute();
}

// An empty report of the page kind: the report is replaced, whatever happens after the clear.
bool ReplaceWithEmptyReport(TqvxCustomWizard &Wizard, bool DotMatrix)
{
    TqvxDesignerForm *designer = ReplaceableDesigner(Wizard);
    if (!designer)
        return false;
    TqvxReport *report = Wizard.Report();
    designer->Lock();
    try {
        report->Clear();
        report->SetFileName(QString());
        report->SetDotMatrixReport(DotMatrix);
        designer->AddDefaultPages();
    } catch (...) {
        designer->ReloadReport();
        throw;
    }
    designer->ReloadReport();
    return true;
}

} // namespace

QString TqvxStdWizard::ClassDescription() { return Text("wzStd"); }
QString TqvxDotMatrixWizard::ClassDescription() { return Text("wzDMP"); }
QString TqvxStdEmptyWizard::ClassDescription() { return Text("wzStdEmpty"); }
QString TqvxDMPEmptyWizard::ClassDescription() { return Text("wzDMPEmpty"); }

bool TqvxStdWizard::Execute() { return RunWizardForm(*this, false); }
bool TqvxDotMatrixWizard::Execute() { return RunWizardForm(*this, true); }
bool TqvxStdEmptyWizard::Execute() { return ReplaceWithEmptyReport(*this, false); }
bool TqvxDMPEmptyWizard::Execute() { return ReplaceWithEmptyReport(*this, true); }

// ---------------------------------------------------------------------------------------------
// The style sheet

QString qvxWizardStyleSheetFile()
{
    return QDir(ModuleFolder()).filePath(QStringLiteral("wizstyle.xml"));
}

void qvxLoadWizardStyleSheet(TqvxStyleSheet &Sheet, const QString &File, QString &Problem)
{
    Problem.clear();
    if (QFileInfo(File).isFile()) {
        try {
            Sheet.LoadFromFile(File);
            if (Sheet.Count() == 0)
                Problem = File;
        } catch (const Exception &E) {
            Problem = File + QLatin1Char('\n') + E.Message();
        } catch (const std::exception &E) {
            Problem = File + QLatin1Char('\n') + QString::fromLocal8Bit(E.what());
        }
        if (Problem.isEmpty())
            return;
        // A sheet that broke off half-way offers nothing of it: the author would miss the
        // built-in sets without knowing why.
        Problem = Text("dsCantLoad") + QLatin1Char(' ') + Problem;
    }
    QByteArray xml = qvxWizardBuiltInStyleSheet();
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    Sheet.LoadFromStream(&stream);
}

// ---------------------------------------------------------------------------------------------
// Registration

void qvxStdWizardStartup()
{
    TqvxWizardCollection &registry = WizardRegistry();
    // The order is the new-item dialog's and the Extra Tools toolbar's.
    registry.Register1(StdWizardClass(), 1, true);
    registry.Register1(StdEmptyWizardClass(), 0, true);
    registry.Register1(DotMatrixWizardClass(), 1, true);
    registry.Register1(DMPEmptyWizardClass(), 0, true);
}

void qvxStdWizardShutdown()
{
    TqvxWizardCollection &registry = WizardRegistry();
    registry.Unregister(StdWizardClass());
    registry.Unregister(StdEmptyWizardClass());
    registry.Unregister(DotMatrixWizardClass());
    registry.Unregister(DMPEmptyWizardClass());
}
