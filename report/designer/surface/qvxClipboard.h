#pragma once
// Report objects on the system clipboard: cut, copy and paste of the design surface's selection as
// plain text, a marker line followed by one template element per object with the group's
// top-left corner as origin. Only a designer of this program writes that text, but any program
// can put the marker on the clipboard: Paste reads the text as hostile input.
#include "Exceptions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

class TqvxComponent;
class TqvxDesignerWorkspace;
class TqvxPage;
class TqvxPictureCache;

// Clipboard text that cannot be pasted (too large, too many elements, broken XML); nothing was
// pasted and the selection is as it was.
QVX_DECLARE_EXCEPTION(EqvxClipboardError, Exception)

class TqvxClipboard : public QObject
{
    Q_OBJECT

public:
    // The first line of every clipboard text of report objects.
    static constexpr QStringView Marker = u"#QV3 clipboard#";
    // Bounds of what Paste reads: a copy of some thousands of objects stays far below both
    // (pictures travel as cache indexes, not as data).
    static constexpr qsizetype MaxTextLength = 8 * 1024 * 1024;
    static constexpr int MaxElements = 20000;

    // The surface supplies the page, its flat object list and the selection (the page alone when
    // nothing is selected); the report is the page's.
    explicit TqvxClipboard(TqvxDesignerWorkspace *AWorkspace, QObject *AParent = nullptr);
    ~TqvxClipboard() override;

    // The designer window's picture cache; pictures are copied by their index in it.
    TqvxPictureCache *PictureCache() const { return FPictureCache; }
    void SetPictureCache(TqvxPictureCache *Value) { FPictureCache = Value; }

    // The selection onto the system clipboard.
    void Copy();
    // The system clipboard's objects onto the current page: the pasted objects on the page are
    // selected, those inside a pasted band stay in it. Returns how many objects were added;
    // raises EqvxClipboardError, having changed nothing, for text that cannot be pasted.
    int Paste();
    // Whether the system clipboard holds text that starts with the marker. Cached: answered from
    // the last change of the clipboard, never by reading it (a read can block on X11 while
    // another program owns the clipboard).
    bool PasteAvailable() const { return FPasteAvailable; }

    // The two halves of Copy and Paste without the system clipboard.
    QString CopyText();
    int PasteText(const QString &Text);

    static bool IsClipboardText(QStringView Text) { return Text.startsWith(Marker); }

Q_SIGNALS:
    void PasteAvailableChanged(bool Available);

private:
    void ClipboardChanged();
    void SetPasteAvailable(bool Value);

    QPointer<TqvxDesignerWorkspace> FWorkspace;
    TqvxPictureCache *FPictureCache = nullptr;
    bool FPasteAvailable = false;
};
