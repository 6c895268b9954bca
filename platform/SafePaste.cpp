/*
 * An event filter on the application swallows the paste keys and the middle click when they reach
 * a multi-line text box and the clipboard side they would read has no formats. Installing looks
 * for a filter of the same name among the application's direct children and does nothing when
 * there is one, so repeated calls leave a single filter. Removing finds it the same way.
 */
#include "SafePaste.h"

#include "SafeTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const char *const FilterName = "qvx_SafePaste";

bool IsTextBox(const QObject *Object)
{
    return qobject_cast<const QTextEdit *>(Object) || qobject_cast<const QPlainTextEdit *>(Object);
}

// The keys ask about the clipboard proper, the middle click about the X selection; one may be
// empty while the other holds text.
bool NothingToPaste(QClipboard::Mode Mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return !clipboard || !HoldsData(clipboard->mimeData(Mode));
}

class TSafePaste final : public QObject
{
public:
    explicit TSafePaste(QObject *Parent) : QObject(Parent) { setObjectName(QLatin1String(FilterName)); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
            // The key goes to the text box itself, which has the focus.
            if (static_cast<QKeyEvent *>(Event)->matches(QKeySequence::Paste) && IsTextBox(Watched)
                && NothingToPaste(QClipboard::Clipboard)) {
                // Returning true ends the delivery here, so the box never sees the key.
                Event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // The middle click pastes the selection; the mouse goes to the box's viewport.
            if (static_cast<QMouseEvent *>(Event)->button() == Qt::MiddleButton && Watched->isWidgetType()
                && IsTextBox(Watched->parent()) && QGuiApplication::clipboard()->supportsSelection()
                && NothingToPaste(QClipboard::Selection)) {
                Event->accept();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void InstallSafePaste()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || application->findChild<TSafePaste *>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new TSafePaste(application));
}

void RemoveSafePaste()
{
    // Deleting the filter also takes it off the application, and deleting null does nothing when
    // none was installed.
    if (QCoreApplication *application = QCoreApplication::instance())
        delete application->findChild<TSafePaste *>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly);
}
