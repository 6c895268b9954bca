#pragma once
// The user-interface service of the program: Qt's message boxes and standard dialogs, the
// desktop's URL handler. Modal: each call returns when the user closed the dialog.
#include "UIService.h"

class TQtUIService : public TUIService
{
public:
    TModalResult ShowMessage(const TMessageRequest &Request) override;
    bool ExecuteFileDialog(TFileDialogRequest &Request) override;
    bool ExecuteFontDialog(QFont &Font, TColor &Color) override;
    bool ExecuteColorDialog(TColor &Color) override;
    bool ExecutePrinterSetupDialog(QPrinter *Printer) override;
    bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value) override;
    int ExecuteForm(QDialog &Form) override;
    bool OpenUrl(const QUrl &Url) override;
    bool ShowHelp(const QString &HelpFile, const QString &Topic) override;
};
