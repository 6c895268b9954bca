/*
 * Answers the requests the application makes of its UI service and notes most of them in Met. A
 * callback set by the walk goes first and a fixed rule follows, except that a dialog page's form
 * takes RunAnswer before OnForm is looked at.
 */
#include "WalkDialogs.h"

#include "Controls.h"
#include "qvxDialogForm.h"

namespace vytest {

TModalResult TWalkDialogs::ShowMessage(const TMessageRequest &Request)
{
    TModalResult answer = OnMessage ? OnMessage(Request) : mrNone;
    if (answer == mrNone) {
        const auto offers = [&Request](TMsgDlgBtn Button) { return (Request.Buttons & MsgDlgButton(Button)) != 0; };
        // The order decides: No and Cancel together give No, OK and Cancel give OK, and a question
        // with none of the three stays mrNone.
        answer = offers(mbNo) ? mrNo : offers(mbOK) ? mrOk : offers(mbCancel) ? mrCancel : mrNone;
    }
    Met << QStringLiteral("message \"%1\" answered %2").arg(Request.Text.left(80)).arg(answer);
    return answer;
}

bool TWalkDialogs::ExecuteFileDialog(TFileDialogRequest &Request)
{
    if (OnFile) {
        const bool chosen = OnFile(Request);
        // Notes only the last two parts of the path: /tmp/a/b.txt becomes a/b.txt.
        Met << (chosen ? QStringLiteral("file dialog: %1").arg(Request.FileName.section(QLatin1Char('/'), -2))
                       : QStringLiteral("file dialog cancelled"));
        return chosen;
    }
    const QString &file = Request.Save ? SaveFile : OpenFile;
    if (file.isEmpty()) {
        Met << QStringLiteral("file dialog cancelled");
        return false;
    }
    Request.Files = {file};
    Request.FileName = file;
    return true;
}

int TWalkDialogs::ExecuteForm(QDialog &Form)
{
    if (dynamic_cast<TqvxDialogForm *>(TControl::FromWidget(&Form))) {
        Met << QStringLiteral("the run's dialog %1").arg(RunAnswer == QDialog::Accepted ? "OK" : "Cancel");
        return RunAnswer;
    }
    if (OnForm)
        return OnForm(Form);
    Met << QStringLiteral("form %1 cancelled").arg(Form.objectName());
    return QDialog::Rejected;
}

} // namespace vytest
