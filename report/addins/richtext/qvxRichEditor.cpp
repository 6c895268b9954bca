/*
 * Connects the rich-text object to the designer: it opens the text dialog for one object and
 * offers context-menu switches that act on the whole selection. GetMenuItems gives each item a tag
 * and Execute receives a tag with the check state, so the two must agree on the numbers. The
 * dialog itself writes the text into the object; Edit only reports whether it was confirmed.
 */
#include "qvxRichEditor.h"

#include "UIService.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"
#include "qvxRich.h"
#include "qvxRichEditorForm.h"

#include <QApplication>

bool TqvxRichEditor::Edit()
{
    auto *view = dynamic_cast<TqvxRichView *>(Component());
    if (!view)
        return false;
    TqvxRichEditorForm form(view, Designer(), QApplication::activeWindow());
    return UIService().ExecuteForm(form) == QDialog::Accepted;
}

void TqvxRichEditor::GetMenuItems()
{
    if (auto *view = dynamic_cast<TqvxRichView *>(Component())) {
        const auto caption = [](const char *Key) { return GlobalResources().Get(QLatin1String(Key)); };
        AddMenuItem(caption("mvHyperlink"), 50, false);
        AddMenuItem(QStringLiteral("-"), -1, false);
        AddMenuItem(caption("mvExpr"), 1, view->AllowExpressions());
        AddMenuItem(caption("mvStretch"), 2, view->StretchMode() == smActualHeight);
        AddMenuItem(caption("mvStretchToMax"), 3, view->StretchMode() == smMaxHeight);
    }
    TqvxViewEditor::GetMenuItems();
}

bool TqvxRichEditor::Execute(int Tag, bool Checked)
{
    // Runs for every tag, so the base class also sees tags 1 to 3 before they are handled below.
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // Only the object's own items change rich-text objects here: a cancelled hyperlink dialog
    // must not come back as a change of every selected object.
    if (Tag < 1 || Tag > 3)
        return result;
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *view = dynamic_cast<TqvxRichView *>(c);
        if (!view)
            continue;
        switch (Tag) {
        case 1: view->SetAllowExpressions(Checked); break;
        // Tags 2 and 3 set the same property: ticking one replaces the other, and unticking either
        // gives smDontStretch.
        case 2: view->SetStretchMode(Checked ? smActualHeight : smDontStretch); break;
        case 3: view->SetStretchMode(Checked ? smMaxHeight : smDontStretch); break;
        }
        result = true;
    }
    return result;
}

void RegisterRichEditor()
{
    ComponentEditorRegistry().Register(&TqvxRichView::StaticClassInfo(), ComponentEditorClassOf<TqvxRichEditor>());
}

void UnRegisterRichEditor()
{
    ComponentEditorRegistry().UnRegister(ComponentEditorClassOf<TqvxRichEditor>());
}
