#include "qvxInsp.h"

#include "qvxClass.h"

TqvxObjectInspector::TqvxObjectInspector(TqvxCustomDesigner *ADesigner, QWidget *AParent)
    : QWidget(AParent), FDesigner(ADesigner)
{
}

TqvxObjectInspector::~TqvxObjectInspector() = default;

void TqvxObjectInspector::SetObjects(const std::vector<TTracked<TqvxComponent>> &Value) { FObjects = Value; }

void TqvxObjectInspector::SetSelectedObjects(const std::vector<TTracked<TqvxComponent>> &Value)
{
    FSelectedObjects = Value;
}

void TqvxObjectInspector::Inspect(const std::vector<TqvxComponent *> &AObjects)
{
    FObjects.clear();
    for (TqvxComponent *Obj : AObjects)
        FObjects.emplace_back(Obj);
    FSelectedObjects = FObjects;
}

void TqvxObjectInspector::UpdateProperties() {}
void TqvxObjectInspector::DisableUpdate() { FDisableUpdate = true; }
void TqvxObjectInspector::EnableUpdate() { FDisableUpdate = false; }
void TqvxObjectInspector::SetColor(const QColor &) { update(); }
void TqvxObjectInspector::FormDeactivate() {}
