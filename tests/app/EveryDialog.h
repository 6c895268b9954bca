#pragma once
// Every dialog the designer opens, opened through the designer's own ways: each object's
// editor, its context menu's items and the dialog rows of its inspector, the tab order editor,
// the report's dialog rows, the report commands' dialogs, page settings, the expression editor
// and the wizards. A UI service of the test's meets each form as it is run.
#include "UIService.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QDialog;
class QWidget;
class TqvxComponent;
class TqvxDesignerForm;
class TqvxPage;
class TqvxReport;

namespace vytest {

// Cancels every question and every file, font and colour dialog; each form is handed to Visit,
// whose result is the form's.
class TFormVisitingUIService : public TUIService
{
public:
    TModalResult ShowMessage(const TMessageRequest &Request) override;
    bool ExecuteFileDialog(TFileDialogRequest &) override { return false; }
    bool ExecuteFontDialog(QFont &, TColor &) override { return false; }
    bool ExecuteColorDialog(TColor &) override { return false; }
    bool ExecutePrinterSetupDialog(QPrinter *) override { return false; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    bool OpenUrl(const QUrl &) override { return false; }
    bool ShowHelp(const QString &, const QString &) override { return false; }
    int ExecuteForm(QDialog &Form) override;

    // What the forms met from now on are opened by.
    void SetStep(const QString &Step)
    {
        FStep = Step;
        FForms = 0;
    }
    const QString &Step() const { return FStep; }
    // The forms run since the step began.
    int Forms() const { return FForms; }
    // An object's context menu, before its items are run.
    virtual void VisitMenu(QWidget &) {}

protected:
    virtual int Visit(QDialog &Form) = 0;
    virtual void Message(const TMessageRequest &) {}

private:
    QString FStep;
    int FForms = 0;
};

// The visiting service in place of the current one while it lives.
template <class TService>
class TVisitingScope
{
public:
    template <class... Args>
    explicit TVisitingScope(Args &&...Arguments)
    {
        auto service = std::make_unique<TService>(std::forward<Args>(Arguments)...);
        FService = service.get();
        FPrevious = SetUIService(std::move(service));
    }
    ~TVisitingScope() { SetUIService(std::move(FPrevious)); }
    TVisitingScope(const TVisitingScope &) = delete;
    TVisitingScope &operator=(const TVisitingScope &) = delete;
    TService *operator->() const { return FService; }
    TService &operator*() const { return *FService; }

private:
    TService *FService;
    std::unique_ptr<TUIService> FPrevious;
};

TqvxPage *PageOf(TqvxComponent *Object);

// An object of each registered kind: report objects on the master data band, dialog controls
// on a dialog page, data components on the data page, and the bands the band menu inserts.
std::vector<TqvxComponent *> OneOfEachKind(TqvxReport *Report);

// Every dialog of the object named Name: its editor, its context menu's items and the dialog
// rows of its inspector (but for the events, which go to the code).
void OpenEveryDialogOf(TqvxDesignerForm *Designer, const QString &Name, TFormVisitingUIService &Visiting);

// The dialogs that are no object's: the tab order editor of the page DialogPage, the report's
// rows, the report commands (those that may make a new report last), page settings of the page
// of ReportObject, the expression editor and the wizards.
void OpenEveryReportDialog(TqvxDesignerForm *Designer, const QString &DialogPage, const QString &ReportObject,
                           TFormVisitingUIService &Visiting);

} // namespace vytest
