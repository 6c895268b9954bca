#pragma once
// The dialogs a walk over the application's window meets, answered as the walk's step says and
// noted for the step's line: a save question is answered No, any other question the way it can
// be closed; the open dialog gives the walk's file, a save dialog the walk's file or nothing; a
// dialog page's form as it runs before a report is answered OK or Cancel; any other form and the
// font dialog are played by the walk's callbacks, or cancelled.
#include "UIService.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace vytest {

class TWalkDialogs final : public TUIService
{
public:
    // How the run's dialog (a dialog page's form) is answered: QDialog::Accepted or Rejected.
    int RunAnswer = QDialog::Rejected;
    // The file the open dialog chooses; empty: the dialog is cancelled.
    QString OpenFile;
    // The file a save dialog chooses; empty: the dialog is cancelled.
    QString SaveFile;
    // Plays any other form and says how it closes; unset: the form is cancelled.
    std::function<int(QDialog &)> OnForm;
    // Chooses the file of a file dialog in place of the rule above; False cancels it.
    std::function<bool(TFileDialogRequest &)> OnFile;
    // Answers a question in place of the rule above; unset or mrNone: the rule.
    std::function<TModalResult(const TMessageRequest &)> OnMessage;
    // Plays the font dialog; unset: the dialog is cancelled.
    std::function<bool(QFont &, TColor &)> OnFont;
    // What the step met.
    QStringList Met;

    TModalResult ShowMessage(const TMessageRequest &Request) override;
    bool ExecuteFileDialog(TFileDialogRequest &Request) override;
    bool ExecuteFontDialog(QFont &Font, TColor &Color) override { return OnFont && OnFont(Font, Color); }
    bool ExecuteColorDialog(TColor &) override { return false; }
    bool ExecutePrinterSetupDialog(QPrinter *) override { return false; }
    bool InputQuery(const QString &, const QString &, QString &) override { return false; }
    int ExecuteForm(QDialog &Form) override;
    bool OpenUrl(const QUrl &) override { return true; }
    bool ShowHelp(const QString &, const QString &) override { return true; }
};

} // namespace vytest
