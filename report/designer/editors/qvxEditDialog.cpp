/*
 * Holds what the editor dialogs share: number parsing, button texts and icons, an OK and Cancel
 * row, a help key and a remembered window place. A dialog that wants its place kept calls
 * RememberPlace before it is shown; showEvent then restores the place from the report's ini file
 * and hideEvent writes it back. Both use the same section and keys, so a change to one must be
 * matched in the other.
 */
#include "editors/qvxEditDialog.h"

#include "IniFiles.h"
#include "QtGuard.h"
#include "controls/qvxDock.h"
#include "inspector/qvxDsgnIntf_stdprops.h"
#include "qvxClass_report.h"
#include "qvxRes.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <memory>

Extended qvxTypedNumber(const QString &Text, Extended Default)
{
    try {
        return StrToFloatEitherSeparator(Text);
    } catch (const std::exception &) {
        // Half-typed text keeps the last good value.
        return Default;
    }
}

QString qvxEditorText(const char *Key) { return GlobalResources().Get(QLatin1String(Key)); }

QIcon qvxButtonIcon(int Index)
{
    // An index without a picture gives an empty icon, so the button appears without one.
    const QImage image = GlobalResources().MainButtonImages().Image(Index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

TqvxEditorDialog::TqvxEditorDialog(QWidget *AParent, Qt::WindowFlags AFlags, bool AHelpKey)
    : QDialog(AParent, AFlags), FHelpKey(AHelpKey)
{
}

QHBoxLayout *TqvxEditorDialog::OkCancelRow(QPushButton *&Ok, const char *OkName, QPushButton *&Cancel)
{
    // Both buttons are returned through the reference parameters. The OK name is the caller's
    // choice, while Cancel is named "CancelB" in each dialog.
    Ok = qvxNamed(new QPushButton(qvxEditorText("1"), this), OkName);
    Ok->setDefault(true);
    Cancel = qvxNamed(new QPushButton(qvxEditorText("2"), this), "CancelB");
    // A dialog that has to check its input before closing must undo this connection and call
    // accept itself.
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}

void TqvxEditorDialog::keyPressEvent(QKeyEvent *AEvent)
{
    // F1 is consumed here only when the dialog asked for the help key; other keys, Escape and
    // Enter among them, keep QDialog's handling.
    if (FHelpKey && AEvent->key() == Qt::Key_F1) {
        GlobalResources().Help(this);
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

void TqvxEditorDialog::RememberPlace(TqvxReport *Report, const QString &Class)
{
    // A null report switches both restoring and saving off. The section is named after the class,
    // so dialogs that pass the same class share one place.
    FPlaceReport = Report;
    FPlaceSection = QLatin1String("Form5.") + Class;
}

void TqvxEditorDialog::showEvent(QShowEvent *AEvent)
{
    // The dialog centres itself over its owner first; a stored place then wins.
    QDialog::showEvent(AEvent);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window; they must not move the dialog back to its stored place.
    if (!FPlaceReport || AEvent->spontaneous())
        return;
    GuardedCall("TqvxEditorDialog::showEvent", [this] {
        std::unique_ptr<TCustomIniFile> ini = FPlaceReport->GetIniFile();
        ini->WriteBool(FPlaceSection, QStringLiteral("Visible"), true);
        ini->UpdateFile();
        // A maximised dialog returns early, so the stored rectangle is not applied to it.
        if (ini->ReadBool(FPlaceSection, QStringLiteral("Maximized"), false)) {
            setWindowState(windowState() | Qt::WindowMaximized);
            return;
        }
        const QRect current = geometry();
        // Missing keys fall back to the current geometry. With nothing stored the two rectangles
        // are equal and the dialog stays put; with only Left=300 stored, a dialog at 100,100 moves
        // to 300,100 and keeps its size.
        const QRect stored(ini->ReadInteger(FPlaceSection, QStringLiteral("Left"), current.x()),
                           ini->ReadInteger(FPlaceSection, QStringLiteral("Top"), current.y()),
                           ini->ReadInteger(FPlaceSection, QStringLiteral("Width"), current.width()),
                           ini->ReadInteger(FPlaceSection, QStringLiteral("Height"), current.height()));
        // A place stored on a screen that is gone, or a size no dialog has, is not restored: the
        // dialog would open where nobody sees it.
        if (stored != current && OnSomeScreen(stored))
            setGeometry(stored.x(), stored.y(), std::max(stored.width(), minimumWidth()),
                        std::max(stored.height(), minimumHeight()));
    });
}

void TqvxEditorDialog::hideEvent(QHideEvent *AEvent)
{
    QDialog::hideEvent(AEvent);
    if (!FPlaceReport || AEvent->spontaneous())
        return;
    GuardedCall("TqvxEditorDialog::hideEvent", [this] {
        // The place only: "Visible" keeps what the show wrote, as a dialog is never docked.
        std::unique_ptr<TCustomIniFile> ini = FPlaceReport->GetIniFile();
        // Qt's geometry leaves out the window frame, as does the setGeometry call that restores
        // it, so the dialog does not creep by the title bar's height each time it is opened.
        const QRect place = geometry();
        ini->WriteInteger(FPlaceSection, QStringLiteral("Left"), place.x());
        ini->WriteInteger(FPlaceSection, QStringLiteral("Top"), place.y());
        ini->WriteInteger(FPlaceSection, QStringLiteral("Width"), place.width());
        ini->WriteInteger(FPlaceSection, QStringLiteral("Height"), place.height());
        // Written on each hide, so a dialog closed at normal size clears an earlier maximised
        // state.
        ini->WriteBool(FPlaceSection, QStringLiteral("Maximized"), windowState() & Qt::WindowMaximized);
        ini->UpdateFile();
    });
}
