#pragma once
// The object inspector: the published properties and the events of the selected objects as a
// two-column grid, edited in place through the property editors.
#include "TrackedObject.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <vector>

class TqvxComponent;
class TqvxCustomDesigner;

class TqvxObjectInspector : public QWidget
{
    Q_OBJECT

public:
    // ADesigner owns the inspector's rows' undo points and key short cuts.
    explicit TqvxObjectInspector(TqvxCustomDesigner *ADesigner, QWidget *AParent = nullptr);
    ~TqvxObjectInspector() override;

    TqvxCustomDesigner *Designer() const { return FDesigner; }
    // The objects offered in the object list; the rows point into them, so the designer drops
    // them (an empty list) before it frees objects.
    void SetObjects(const std::vector<TTracked<TqvxComponent>> &Value);
    const std::vector<TTracked<TqvxComponent>> &SelectedObjects() const { return FSelectedObjects; }
    // Rebuilds the rows for these objects.
    void SetSelectedObjects(const std::vector<TTracked<TqvxComponent>> &Value);
    void Inspect(const std::vector<TqvxComponent *> &AObjects);
    void UpdateProperties();
    void DisableUpdate();
    void EnableUpdate();
    void SetColor(const QColor &Value);
    // Commits a pending edit; the designer calls it before it acts on the objects.
    void FormDeactivate();

    std::function<void(QObject *Sender)> OnModify;
    std::function<void(QObject *Sender)> OnSelectionChanged;

private:
    TqvxCustomDesigner *FDesigner;
    std::vector<TTracked<TqvxComponent>> FObjects;
    std::vector<TTracked<TqvxComponent>> FSelectedObjects;
    bool FDisableUpdate = false;
};
