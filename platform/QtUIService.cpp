#include "QtUIService.h"

#include "ControlTables.h"
#include "FontSubstitution.h"
#include "SysMessages.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qtUIService {

QWidget *DialogParent()
{
    return QApplication::activeWindow();
}

} // namespace qtUIService

QString TQtUIService::FittedMessageText(const QString &Text, const QFont &Font, const QRect &Screen)
{
    // A line is cut after this many characters, and shown in rows no wider than about half the
    // screen.
    constexpr qsizetype LongestLine = 400;
    const QFontMetrics metrics(Font);
    const int rowWidth = std::max(100, std::min(600, Screen.width() / 2));
    // Half the screen's height for the text, the rest for the caption, the icon and the buttons.
    const int rows = std::max(2, Screen.height() / 2 / std::max(1, metrics.lineSpacing()));
    const QStringList lines = Text.split(QLatin1Char('\n'));
    QStringList shown;
    int used = 0;
    bool cut = false;
    qsizetype taken = 0;
    for (; taken < lines.size(); ++taken) {
        QString line = lines.at(taken);
        if (line.size() > LongestLine) {
            line = line.left(LongestLine) + QChar(0x2026);
            cut = true;
        }
        // The box wraps at blanks; a line without one is broken into rows here.
        QStringList pieces{line};
        static const QRegularExpression blank(QStringLiteral("\\s"));
        if (metrics.horizontalAdvance(line) > rowWidth && !line.contains(blank)) {
            pieces.clear();
            for (qsizetype from = 0; from < line.size();) {
                qsizetype to = from + 1;
                while (to < line.size() && metrics.horizontalAdvance(line.mid(from, to + 1 - from)) <= rowWidth)
                    ++to;
                pieces << line.mid(from, to - from);
                from = to;
            }
            cut = true;
        }
        int wrapped = 0;
        for (const QString &piece : pieces)
            wrapped += 1 + metrics.horizontalAdvance(piece) / rowWidth;
        // The last row is kept for the line that says how many more there are.
        if (used + wrapped > rows - 1 && taken + 1 < lines.size())
            break;
        used += wrapped;
        shown << pieces;
    }
    if (taken < lines.size())
        shown << QStringLiteral("... and %1 more lines").arg(lines.size() - taken);
    else if (!cut)
        return Text;
    return shown.join(QLatin1Char('\n'));
}

QList<QPair<QAbstractButton *, TModalResult>> TQtUIService::SetUpMessageBox(QMessageBox &Box, const TMessageRequest &Request)
{
    Box.setWindowTitle(Request.Caption.isEmpty() ? DefaultCaption(Request.Type) : Request.Caption);
    // A box never grows past the screen: a long list shows its first lines and how many more
    // there are (a report's errors can run to hundreds of thousands of lines).
    const QScreen *screen = Box.screen() ? Box.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    Box.setText(LocalizeSysMessage(FittedMessageText(Request.Text, Box.font(), area)));
    switch (Request.Type) {
    case mtWarning: Box.setIcon(QMessageBox::Warning); break;
    case mtError: Box.setIcon(QMessageBox::Critical); break;
    case mtInformation: Box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: Box.setIcon(QMessageBox::Question); break;
    case mtCustom: Box.setIcon(QMessageBox::NoIcon); break;
    }
    struct ButtonOf
    {
        TMsgDlgBtn button;
        QMessageBox::StandardButton standard;
    };
    static constexpr ButtonOf kButtons[] = {
        {mbYes, QMessageBox::Yes},         {mbNo, QMessageBox::No},           {mbOK, QMessageBox::Ok},
        {mbCancel, QMessageBox::Cancel},   {mbAbort, QMessageBox::Abort},     {mbRetry, QMessageBox::Retry},
        {mbIgnore, QMessageBox::Ignore},   {mbAll, QMessageBox::YesToAll},    {mbNoToAll, QMessageBox::NoToAll},
        {mbYesToAll, QMessageBox::YesToAll}, {mbHelp, QMessageBox::Help},     {mbClose, QMessageBox::Close},
    };
    QList<QPair<QAbstractButton *, TModalResult>> results;
    for (const ButtonOf &b : kButtons) {
        if ((Request.Buttons & MsgDlgButton(b.button)) == 0)
            continue;
        QAbstractButton *button = nullptr;
        if (b.button == mbAll)
            button = Box.addButton(QMessageBox::tr("All"), QMessageBox::AcceptRole);
        else
            button = Box.addButton(b.standard);
        results.append({button, ModalResultOfButton(b.button)});
    }
    if (results.isEmpty())
        results.append({Box.addButton(QMessageBox::Ok), mrOk});
    return results;
}

TModalResult TQtUIService::ShowMessage(const TMessageRequest &Request)
{
    QMessageBox box(qtUIService::DialogParent());
    const QList<QPair<QAbstractButton *, TModalResult>> results = SetUpMessageBox(box, Request);
    box.exec();
    for (const auto &entry : results)
        if (box.clickedButton() == entry.first)
            return entry.second;
    // Closed with Escape or the window's close button.
    return (Request.Buttons & MsgDlgButton(mbCancel)) != 0 ? mrCancel : mrNone;
}

QStringList TQtUIService::SetUpFileDialog(QFileDialog &Dialog, const TFileDialogRequest &Request)
{
    // Qt's own dialog, not the desktop's: its texts follow the language the user chose in the
    // program, not the one of the desktop session.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setWindowTitle(Request.Title);
    Dialog.setAcceptMode(Request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    Dialog.setFileMode(Request.Save ? QFileDialog::AnyFile : Request.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!Request.OverwritePrompt)
        Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtNameFilters(Request.Filter);
    if (!filters.isEmpty()) {
        Dialog.setNameFilters(filters);
        Dialog.selectNameFilter(filters.value(qBound(1, Request.FilterIndex, static_cast<int>(filters.size())) - 1));
    }
    Dialog.setDefaultSuffix(Request.DefaultExt);
    if (!Request.InitialDir.isEmpty())
        Dialog.setDirectory(Request.InitialDir);
    if (!Request.FileName.isEmpty())
        Dialog.selectFile(Request.FileName);
    return filters;
}

bool TQtUIService::ExecuteFileDialog(TFileDialogRequest &Request)
{
    QFileDialog dialog(qtUIService::DialogParent());
    const QStringList filters = SetUpFileDialog(dialog, Request);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Request.Files = dialog.selectedFiles();
    Request.FileName = Request.Files.first();
    Request.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

QFont TQtUIService::SetUpFontDialog(QFontDialog &Dialog, const QFont &Font)
{
    Dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The dialog lists the installed families only and starts a name it does not list ("Arial",
    // "宋体") on the application's font in its regular style: it starts on the family that draws
    // the name instead, in the font's style and size. A size in pixels is shown in points at 96
    // per inch, the resolution of template objects.
    QFont start(Font);
    const QString name = Font.family();
    const bool listed = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
    start.setFamilies(QStringList{listed ? name : ResolveFontFamily(name)});
    if (Font.pointSizeF() <= 0 && Font.pixelSize() > 0)
        start.setPointSizeF(Font.pixelSize() * 72.0 / 96);
    // The style by the family's own name for it, the nearest in weight of the slant asked for:
    // the dialog finds a style in its list by name, and the name it would make of the weight and
    // slant is in the program's language ("粗体"), which no family's list holds.
    QString style;
    int nearest = std::numeric_limits<int>::max();
    for (const QString &candidate : QFontDatabase::styles(start.family())) {
        const int distance = std::abs(QFontDatabase::weight(start.family(), candidate) - int(Font.weight()))
                             + (QFontDatabase::italic(start.family(), candidate) == Font.italic() ? 0 : 10000);
        if (distance < nearest) {
            nearest = distance;
            style = candidate;
        }
    }
    if (!style.isEmpty())
        start.setStyleName(style);
    Dialog.setCurrentFont(start);
    return Dialog.currentFont();
}

QFont TQtUIService::FontDialogChoice(const QFont &Given, const QFont &Shown, const QFont &Chosen)
{
    // What the user left as the dialog showed it stays as it was given: the family's name (the
    // dialog showed the family that draws it), a fractional or pixel size, a weight the face
    // lacks.
    QFont result(Given);
    if (Chosen.family() != Shown.family())
        result.setFamilies(QStringList{Chosen.family()});
    if (Chosen.pointSizeF() != Shown.pointSizeF() && Chosen.pointSizeF() > 0)
        result.setPointSizeF(Chosen.pointSizeF());
    if (Chosen.weight() != Shown.weight())
        result.setWeight(Chosen.weight());
    if (Chosen.italic() != Shown.italic())
        result.setItalic(Chosen.italic());
    if (Chosen.underline() != Shown.underline())
        result.setUnderline(Chosen.underline());
    if (Chosen.strikeOut() != Shown.strikeOut())
        result.setStrikeOut(Chosen.strikeOut());
    return result;
}

bool TQtUIService::ExecuteFontDialog(QFont &Font, TColor &Color)
{
    QFontDialog dialog(qtUIService::DialogParent());
    const QFont shown = SetUpFontDialog(dialog, Font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Font = FontDialogChoice(Font, shown, dialog.selectedFont());
    // Qt's font dialog has no colour; the colour stays as it was.
    (void)Color;
    return true;
}

bool TQtUIService::ExecuteColorDialog(TColor &Color)
{
    // The dialog starts at the colour the value stands for, a system colour resolved through
    // the palette like everywhere else it is drawn.
    const QColor start = ColorToQColor(Color);
    const QColor chosen =
        QColorDialog::getColor(start, qtUIService::DialogParent(), QString(), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return false;
    // Confirmed unchanged, a system colour keeps its meaning (it follows the palette).
    if (chosen.rgb() != start.rgb())
        Color = QColorToColor(chosen);
    return true;
}

bool TQtUIService::ExecutePrinterSetupDialog(QPrinter *Printer)
{
    if (Printer == nullptr)
        return false;
    QPageSetupDialog dialog(Printer, qtUIService::DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtUIService::InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(qtUIService::DialogParent(), Caption, Prompt, QLineEdit::Normal, Value, &ok);
    if (ok)
        Value = text;
    return ok;
}

int TQtUIService::ExecuteForm(QDialog &Form)
{
    return Form.exec();
}

bool TQtUIService::OpenUrl(const QUrl &Url)
{
    return QDesktopServices::openUrl(Url);
}

bool TQtUIService::ShowHelp(const QString &HelpFile, const QString &Topic)
{
    // The help file is a document the desktop opens; topics have no address in it.
    (void)Topic;
    if (HelpFile.isEmpty() || !QFileInfo::exists(HelpFile))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(HelpFile).absoluteFilePath()));
}
