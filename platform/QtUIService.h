#pragma once
// The user-interface service of the program: Qt's message boxes and standard dialogs, the
// desktop's URL handler. Modal: each call returns when the user closed the dialog. Qt's texts
// in them (standard buttons, the file dialog) come from Qt's translations when the program
// installed those for its language.
#include "UIService.h"

#include <QList>
#include <QPair>

class QAbstractButton;
class QFileDialog;
class QFont;
class QFontDialog;
class QRect;
class QMessageBox;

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

    // The dialogs as shown, made ready without running them. The message box gets its caption,
    // text, icon and buttons, each button with the modal result it answers; the file dialog is
    // Qt's own (its texts follow the program's language, not the desktop's) and the filters set
    // on it are returned.
    static QList<QPair<QAbstractButton *, TModalResult>> SetUpMessageBox(QMessageBox &Box, const TMessageRequest &Request);
    // The text of a message box that fits Screen in Font: as many of its first lines as fit in
    // half the screen's height (a long line cut, one without blanks broken into rows), then a
    // line saying how many more there are.
    static QString FittedMessageText(const QString &Text, const QFont &Font, const QRect &Screen);
    static QStringList SetUpFileDialog(QFileDialog &Dialog, const TFileDialogRequest &Request);
    // The font dialog started on Font, as it shows it: the family that draws Font's name, its
    // style and its size. Returns the font the dialog shows before the user changes anything.
    static QFont SetUpFontDialog(QFontDialog &Dialog, const QFont &Font);
    // The font the dialog gives back for Given: what the user changed against Shown (the font
    // the dialog started with) from Chosen, everything else as Given had it.
    static QFont FontDialogChoice(const QFont &Given, const QFont &Shown, const QFont &Chosen);
};
