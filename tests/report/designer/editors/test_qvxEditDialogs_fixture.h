#pragma once
// The designer on a small template with the editor dialogs of the page unit started and a fake
// printer of known papers and trays, so that a dialog's lists and the sizes it computes do not
// depend on the machine the tests run on.
#include "window/test_qvxDesgn_commands_fixture.h"

#include "FakePrinterBackend.h"
#include "ScriptedDialogs.h"
#include "editors/qvxDesgnDialogs.h"
#include "qvxPrinter.h"

#include <QAbstractButton>
#include <QDialog>

#include <functional>

class EditDialogsTest : public DesignerCommandsTest
{
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<TFakePrinterBackend>();
        Printer = backend->AddPrinter(QStringLiteral("Fake"));
        Printer->Bins = {{QStringLiteral("Upper"), 1}, {QStringLiteral("Lower"), 2}};
        backend->DefaultName = QStringLiteral("Fake");
        ResetGlobalPrinters(std::move(backend));
        // Other tests replace the hooks with their own stand-ins and clear them.
        qvxPageDialogsStartup();
        DesignerCommandsTest::SetUp();
    }
    void TearDown() override
    {
        DesignerCommandsTest::TearDown();
        ResetGlobalPrinters(nullptr);
    }
    // Queues an answer for the next form: Play gets the form as its class (failing the test when
    // another form comes) and returns how the form closes.
    template <class Form>
    void Answer(qvxtest::ScriptedDialogs &Dialogs, std::function<int(Form &)> Play)
    {
        Dialogs.Form([Play](QDialog &Dialog) {
            auto *form = qobject_cast<Form *>(&Dialog);
            EXPECT_NE(form, nullptr) << Dialog.objectName().toStdString();
            return form ? Play(*form) : int(QDialog::Rejected);
        });
    }
    // Presses a form's OK button: the form's own check runs and it closes only when that passes.
    static int PressOk(QDialog &Form, QAbstractButton *Ok)
    {
        Form.setResult(QDialog::Rejected);
        Ok->click();
        return Form.result();
    }

    std::shared_ptr<TFakePrinter> Printer;
};
