#pragma once
// The application's window as the dialog page tests drive it: shown and active, with its
// designer, the report as its template XML, and the mouse over the design surface.
#include <QEvent>
#include <QPoint>

#include <memory>

class QAction;
class TFormDesigner;
class TqvxDesignerForm;
class TqvxDesignerWorkspace;

namespace vytest {

class TDialogPageWindow
{
protected:
    // Shows the window; Designer stays nil when the design tab has none.
    void ShowWindow();
    void CloseWindow();

    // The report as its template XML.
    static QByteArray Saved();
    TqvxDesignerWorkspace *Surface() const;
    // The palette button of the class named ClassName.
    QAction *PaletteButton(const QString &ClassName) const;
    // The mouse over the surface, through the application as the window system's events come.
    void Mouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Buttons);
    // A drag over the surface from From to To.
    void Drag(QPoint From, QPoint To);

    std::unique_ptr<TFormDesigner> FWindow;
    TqvxDesignerForm *Designer = nullptr;
};

} // namespace vytest
