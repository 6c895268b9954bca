#pragma once
// A designer window stand-in for the inspector tests: it keeps the code window's lines and the
// unit, and turns each OnModify of its inspector into one undo point, then refreshes the
// inspector the way the window does after a change.
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxInsp.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

class TInspTestDesigner : public TqvxCustomDesigner, public TqvxEditorsHost
{
public:
    explicit TInspTestDesigner(TqvxReport *AReport, bool APreviewDesigner = false)
        : TqvxCustomDesigner(AReport, APreviewDesigner)
    {
    }
    ~TInspTestDesigner() override { Inspector.reset(); }

    // Makes the inspector and wires its OnModify as the window does.
    TqvxObjectInspector &MakeInspector()
    {
        Inspector = std::make_unique<TqvxObjectInspector>(this);
        Inspector->resize(240, 474);
        Inspector->show();
        Inspector->OnModify = [this](QObject *) {
            ++UndoCount;
            UpdateInspector();
        };
        return *Inspector;
    }
    void Select(std::initializer_list<TqvxComponent *> Objects)
    {
        SelectedObjects().clear();
        for (TqvxComponent *c : Objects)
            SelectedObjects().emplace_back(c);
        Inspector->SetSelectedObjects(SelectedObjects());
    }

    QStringList Code() const override { return Lines; }
    QString InsertExpression(const QString &Expr) override { return Expr; }
    // The rows point at the objects: a pending edit goes in, then the rows go.
    void Lock() override
    {
        if (!Inspector)
            return;
        Inspector->FormDeactivate();
        Inspector->SetObjects({});
        Inspector->SetSelectedObjects({});
    }
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
    void UpdateInspector() override
    {
        if (Inspector)
            Inspector->UpdateProperties();
    }
    void DisableInspectorUpdate() override
    {
        if (Inspector)
            Inspector->DisableUpdate();
    }
    void EnableInspectorUpdate() override
    {
        if (Inspector)
            Inspector->EnableUpdate();
    }

    TqvxDesignerUnits Units() const override { return FUnits; }
    void SetUnits(TqvxDesignerUnits Value) { FUnits = Value; }
    void SetCode(const QStringList &Value) override { Lines = Value; }
    void SwitchToCodeWindow() override { ++CodeShown; }
    void SetCodeCaretPos(int Column, int Line) override
    {
        CaretColumn = Column;
        CaretLine = Line;
    }

    std::unique_ptr<TqvxObjectInspector> Inspector;
    QStringList Lines;
    int UndoCount = 0;
    int CodeShown = 0;
    int CaretColumn = 0;
    int CaretLine = 0;

private:
    TqvxDesignerUnits FUnits = duCM;
};
