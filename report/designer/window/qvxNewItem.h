#pragma once
// TqvxNewItemForm, the dialog of File > New...: the registered wizards on its first page, the
// templates of the designer's template folder on its second. OK on a wizard runs it; OK on a
// template replaces the report with a copy of it, or with a new report that inherits from it.
#include "editors/qvxEditDialog.h"

#include <memory>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabWidget;
class TStringList;
class TqvxDesignerForm;

class TqvxNewItemForm : public TqvxEditorDialog
{
public:
    explicit TqvxNewItemForm(TqvxDesignerForm *ADesigner);
    ~TqvxNewItemForm() override;

    // Fills both pages, runs the dialog and, after OK, what the chosen item does. A template
    // that fails to load leaves the report as far as it got, reloaded in the designer, and its
    // error propagates.
    void Execute();
    // What OK does with the current page and selection; nothing without a selection.
    void CloseWithOK();

    // The template files, sorted, with their full paths; TemplateLV's items index it.
    const TStringList &Templates() const { return *FTemplates; }

    QTabWidget *Pages = nullptr;
    QWidget *ItemsTab = nullptr;
    QWidget *TemplateTab = nullptr;
    QListWidget *ItemsLV = nullptr;
    QListWidget *TemplateLV = nullptr;
    QCheckBox *InheritCB = nullptr;
    QPushButton *OkB = nullptr;
    QPushButton *CancelB = nullptr;

private:
    void FillItems();
    void FillTemplates();
    void UseTemplate(const QString &FileName);

    TqvxDesignerForm *FDesigner;
    std::unique_ptr<TStringList> FTemplates;
};
