/*
 * Supplies the context menus of report objects and carries out the chosen item on the whole
 * selection. GetMenuItems reads the check marks from the editor's own object, while Execute gets
 * the tag of the chosen item and writes to each modifiable object of the fitting class. The
 * text-object editor extends the view editor: it adds its own items and hands each tag to the base
 * first. Two items open dialogs through hooks that other units fill. Those dialogs edit only the
 * editor's own object, and the result is then copied to the others.
 */
#include "editors/qvxCustomEditors.h"

#include "qvxClass.h"
#include "qvxClass_memo.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"

#include <memory>

namespace {

// The character-printer text object is known here by name only: its menu lacks "mvHTML".
const QString &dmpMemoClassName()
{
    static const QString name = QStringLiteral("TqvxDMPMemoView");
    return name;
}

QString caption(const char *Key)
{
    return GlobalResources().Get(QLatin1String(Key));
}

// The flag items of text objects: tag, resource key, and the flag as read and written.
struct MemoFlagItem
{
    // The tag links both directions: GetMenuItems shows Get's value under it, and Execute looks
    // the same tag up to call Set.
    int Tag;
    const char *Key;
    bool (TqvxCustomMemoView::*Get)() const;
    void (TqvxCustomMemoView::*Set)(bool);
};

// A new flag needs a row here and a tag inside the 3 to 8 range that TqvxCustomMemoEditor::Execute
// tests; a tag outside that range would show in the menu but never reach the setter.
const MemoFlagItem memoFlagItems[] = {
    {3, "mvAutoWidth", &TqvxCustomMemoView::AutoWidth, &TqvxCustomMemoView::SetAutoWidth},
    {4, "mvWWrap", &TqvxCustomMemoView::WordWrap, &TqvxCustomMemoView::SetWordWrap},
    {5, "mvSuppress", &TqvxCustomMemoView::SuppressRepeated, &TqvxCustomMemoView::SetSuppressRepeated},
    {6, "mvHideZ", &TqvxCustomMemoView::HideZeros, &TqvxCustomMemoView::SetHideZeros},
    {7, "mvExpr", &TqvxCustomMemoView::AllowExpressions, &TqvxCustomMemoView::SetAllowExpressions},
    {8, "mvHTML", &TqvxCustomMemoView::AllowHTMLTags, &TqvxCustomMemoView::SetAllowHTMLTags},
};

} // namespace

TqvxObjectEditorDialog &HyperlinkEditorDialog()
{
    // The hook is created on first use and returned by reference, so another unit can assign it at
    // start-up without depending on the order in which static objects are constructed.
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

TqvxObjectEditorDialog &FormatEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

std::vector<TqvxComponent *> TqvxViewEditor::ModifiableSelection() const
{
    std::vector<TqvxComponent *> result;
    auto add = [&result](TqvxComponent *c) {
        if (c && !c->Restrictions().Contains(rfDontModify))
            result.push_back(c);
    };
    // With a designer only its selection counts, even when that is empty; the editor's own object
    // is used only when there is no designer. Null entries are dropped by add.
    if (Designer())
        for (const TTracked<TqvxComponent> &c : Designer()->SelectedObjects())
            add(c.Get());
    else
        add(Component());
    return result;
}

void TqvxViewEditor::GetMenuItems()
{
    auto *view = dynamic_cast<TqvxView *>(Component());
    if (!view)
        return;
    AddMenuItem(caption("mvShift"), 51, view->ShiftMode() == smAlways);
    AddMenuItem(caption("mvShiftOver"), 52, view->ShiftMode() == smWhenOverlapped);
    AddMenuItem(caption("mvVisible"), 53, view->Visible());
    AddMenuItem(caption("mvPrintable"), 54, view->Printable());
}

bool TqvxViewEditor::Execute(int Tag, bool Checked)
{
    // Tags outside 50 to 54 return false untouched, which lets a derived editor pass every tag
    // through here first.
    if (Tag < 50 || Tag > 54)
        return false;
    // The dialog runs once, before the loop. An unset hook or a cancelled dialog ends the action
    // here, so no other object receives a hyperlink.
    if (Tag == 50 && !(HyperlinkEditorDialog() && HyperlinkEditorDialog()(Component(), Designer())))
        return false;
    auto *source = dynamic_cast<TqvxView *>(Component());
    bool result = false;
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *view = dynamic_cast<TqvxView *>(c);
        if (!view)
            continue;
        switch (Tag) {
        case 50:
            // The dialog changed the editor's own object; the others take its result.
            if (source && view != source)
                view->SetHyperlink(source->Hyperlink());
            break;
        // Items 51 and 52 share one property, so checking one replaces the other. With
        // smWhenOverlapped set, checking 51 gives smAlways, and 52 shows unchecked when the menu
        // is next built; unchecking either gives smDontShift.
        case 51: view->SetShiftMode(Checked ? smAlways : smDontShift); break;
        case 52: view->SetShiftMode(Checked ? smWhenOverlapped : smDontShift); break;
        case 53: view->SetVisible(Checked); break;
        case 54: view->SetPrintable(Checked); break;
        }
        // Reports that a modifiable view was reached, not that its value differs from before.
        result = true;
    }
    return result;
}

void TqvxCustomMemoEditor::GetMenuItems()
{
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(Component());
    if (!memo)
        return;
    AddMenuItem(caption("mvFormat"), 1, false);
    AddMenuItem(caption("mvHyperlink"), 50, false);
    AddMenuItem(caption("mvClear"), 2, false);
    AddMenuItem(QStringLiteral("-"), -1, false);
    // The class is tested by name, and the result hides only the item with tag 8 in the loop
    // below.
    const bool dotMatrix = memo->InheritsFrom(dmpMemoClassName());
    for (const MemoFlagItem &item : memoFlagItems)
        if (!(dotMatrix && item.Tag == 8))
            AddMenuItem(caption(item.Key), item.Tag, (memo->*item.Get)());
    AddMenuItem(QStringLiteral("-"), -1, false);
    AddMenuItem(caption("mvStretch"), 40, memo->StretchMode() == smActualHeight);
    AddMenuItem(caption("mvStretchToMax"), 41, memo->StretchMode() == smMaxHeight);
    TqvxViewEditor::GetMenuItems();
}

bool TqvxCustomMemoEditor::Execute(int Tag, bool Checked)
{
    // For the text tags this returns false, since they lie outside 50 to 54. The result then turns
    // true only when the loop below reaches a text object.
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // The view items are the view editor's alone: a cancelled hyperlink dialog must not come
    // back as a change of every selected text object.
    const bool memoTag = Tag == 1 || Tag == 2 || (Tag >= 3 && Tag <= 8) || Tag == 40 || Tag == 41;
    if (!memoTag)
        return result;
    // The dialog edits the editor's own object; the other text objects take a copy of what it
    // left, an empty list included, so that they end with the same formats whatever order the
    // selection is in.
    std::unique_ptr<TqvxFormatCollection> kept;
    if (Tag == 1) {
        auto *source = dynamic_cast<TqvxCustomMemoView *>(Component());
        // Leaves before the loop when the dialog is unset or cancelled, so the formats of the
        // other selected objects stay as they were.
        if (!source || !FormatEditorDialog() || !FormatEditorDialog()(source, Designer()))
            return result;
        // A separate copy is needed because the editor's own object is usually in the selection
        // too: its collection is then assigned from the copy, not from itself.
        kept = std::make_unique<TqvxFormatCollection>();
        kept->Assign(source->Formats());
    }
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *memo = dynamic_cast<TqvxCustomMemoView *>(c);
        if (!memo)
            continue;
        switch (Tag) {
        case 1: memo->Formats()->Assign(kept.get()); break;
        case 2: memo->Memo()->Clear(); break;
        case 40: memo->SetStretchMode(Checked ? smActualHeight : smDontStretch); break;
        case 41: memo->SetStretchMode(Checked ? smMaxHeight : smDontStretch); break;
        default:
            // Tags 3 to 8 end up here. Tag 4, for example, matches the "mvWWrap" row and calls
            // SetWordWrap with the new check state.
            for (const MemoFlagItem &item : memoFlagItems)
                if (item.Tag == Tag)
                    (memo->*item.Set)(Checked);
            break;
        }
        result = true;
    }
    return result;
}

void qvxCustomEditorsStartup()
{
    // Registers the editor for the TqvxView class; shut-down removes it by editor class, so both
    // calls must name the same one.
    ComponentEditorRegistry().Register(&TqvxView::StaticClassInfo(), ComponentEditorClassOf<TqvxViewEditor>());
}

void qvxCustomEditorsShutdown()
{
    ComponentEditorRegistry().UnRegister(ComponentEditorClassOf<TqvxViewEditor>());
}
