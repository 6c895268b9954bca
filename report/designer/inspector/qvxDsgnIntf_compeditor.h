#pragma once
// The component-editor framework: an editor gives one kind of report object its double-click
// action and its context-menu items. It is made for one action (filling a menu, one Execute or
// one Edit) and freed at once.
#include <QString>

class QAction;
class QMenu;
class TqvxComponent;
class TqvxCustomDesigner;

class TqvxComponentEditor
{
public:
    static constexpr const char *EditorName = "TqvxComponentEditor";

    // Menu is nil when the editor is made only to edit or execute.
    TqvxComponentEditor(TqvxComponent *Component, TqvxCustomDesigner *Designer, QMenu *Menu)
        : FComponent(Component), FDesigner(Designer), FMenu(Menu) {}
    virtual ~TqvxComponentEditor() = default;
    TqvxComponentEditor(const TqvxComponentEditor &) = delete;
    TqvxComponentEditor &operator=(const TqvxComponentEditor &) = delete;

    // Runs the object's edit dialog; True when the object changed.
    virtual bool Edit() { return false; }
    // Whether Edit does anything (the designer's "Edit" item).
    virtual bool HasEditor() const { return false; }
    // Adds the editor's items to the menu.
    virtual void GetMenuItems() {}
    // Applies the item Tag; Checked is the state the item is to take. True when an object changed.
    virtual bool Execute(int Tag, bool Checked);

    TqvxComponent *Component() const { return FComponent; }
    TqvxCustomDesigner *Designer() const { return FDesigner; }

protected:
    // Appends a checkable action to the menu, its tag as data; "-" with tag -1 is a separator.
    // Nil without a menu.
    QAction *AddMenuItem(const QString &Caption, int Tag, bool Checked);
    QMenu *Menu() const { return FMenu; }

private:
    TqvxComponent *FComponent;
    TqvxCustomDesigner *FDesigner;
    QMenu *FMenu;
};
