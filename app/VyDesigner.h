#pragma once
// The designer application's one top-level window: the designer in the first tab, the
// preview in the second, and a main menu that drives the designer's commands.
#include <QMainWindow>

class QMenu;
class QTabWidget;
class QWidget;

class TFormDesigner : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormDesigner(QWidget *parent = nullptr);

    QTabWidget *PageControl1() const { return FPageControl1; }
    QWidget *DesignerSheet() const { return FDesignerSheet; }
    QWidget *PreviewSheet() const { return FPreviewSheet; }

    // Finds a menu item by its field name (the objectName of its action).
    QAction *MenuItem(const QString &name) const;

private:
    void BuildMenu();
    QAction *AddItem(QMenu *menu, const char *name, const QString &caption);
    void ExitMIClick();

    QTabWidget *FPageControl1 = nullptr;
    QWidget *FDesignerSheet = nullptr;
    QWidget *FPreviewSheet = nullptr;
};
