// The designer window's pop-up menus (object, band and category menus) and the commands reached
// only through them: the component editor's items, child bands and resetting inherited objects.
#include "window/qvxDesgn.h"

#include "QtGuard.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "editors/qvxCompEditors.h"
#include "editors/qvxEditTabOrder.h"
#include "inspector/qvxDsgnIntf.h"
#include "inspector/qvxDsgnIntf_compeditor.h"
#include "inspector/qvxInsp.h"
#include "qvxRes.h"

#include <QAction>
#include <QBuffer>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>

#include <functional>
#include <memory>
#include <vector>

namespace {

QAction *NamedSeparator(QMenu *Menu, const char *Name)
{
    QAction *separator = Menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(Name));
    return separator;
}

// A menu item that carries a command's enabling without being the command itself.
void FollowEnabled(QAction *Command, QAction *Item)
{
    // The changed signal reports only what happens from now on, so the item takes the command's
    // present state before connecting.
    Item->setEnabled(Command->isEnabled());
    // The signal also fires for a new text, icon or check mark; the comparison leaves the item
    // alone unless the enabling differs. With Item as the context object, the connection ends when
    // the item is deleted.
    QObject::connect(Command, &QAction::changed, Item, [Command, Item] {
        if (Item->isEnabled() != Command->isEnabled())
            Item->setEnabled(Command->isEnabled());
    });
}

} // namespace

// Builds the menus once and wires their items. The commands looked up through Action() are
// dereferenced straight away, and so are the work area and both tool bars, so all of them have to
// exist before this runs.
void TqvxDesignerForm::CreatePopups()
{
    TqvxResources &res = GlobalResources();
    // Wraps a handler so that its signal runs it through GuardedCall. The handler is moved into
    // the connection and outlives this method, but Where is kept as a bare pointer: pass string
    // literals only.
    auto guarded = [](const char *Where, std::function<void()> Call) {
        return [Where, Call = std::move(Call)] { GuardedCall(Where, Call); };
    };

    FBandsPopup = new QMenu(this);
    FBandsPopup->setObjectName(QStringLiteral("BandsPopup"));
    auto addBand = [&](QMenu *Menu, int Tag, int Key) {
        QAction *item = Menu->addAction(res.ResourceByNumber(Key));
        KeepTextKey(item, Key);
        item->setData(Tag);
        // Vertical bands carry the tag of their horizontal counterpart plus 100, and the remainder
        // gives both the same icon: 106 becomes 6 and takes image 53, 112 becomes 12 and takes
        // image 61, while 104 becomes 4 and has none.
        const int kind = Tag % 100;
        if (kind >= 6 && kind <= 11)
            item->setIcon(QIcon(QPixmap::fromImage(res.MainButtonImages().Image(53))));
        else if (kind == 12)
            item->setIcon(QIcon(QPixmap::fromImage(res.MainButtonImages().Image(61))));
        QObject::connect(item, &QAction::triggered, this, guarded("BandsPopup", [this, Tag] { InsertBand(Tag); }));
    };
    // Tags 0 to 17 pair with text keys 2429 to 2446; the key after them, 2447, is the submenu's
    // title.
    for (int tag = 0; tag < 18; ++tag)
        addBand(FBandsPopup, tag, 2429 + tag);
    QMenu *vertical = FBandsPopup->addMenu(res.ResourceByNumber(2447));
    KeepTextKey(vertical, 2447);
    vertical->setObjectName(QStringLiteral("VerticalBandsMI"));
    // The tags skip 109 to 111 but the text keys run on without a gap, so the key follows the
    // index: 108 at index 4 takes 2452, 112 at index 5 takes 2453. The loop's bound of 8 has to
    // match the length of this array.
    const int verticalTags[] = {104, 105, 106, 107, 108, 112, 113, 114};
    for (int i = 0; i < 8; ++i)
        addBand(vertical, verticalTags[i], 2448 + i);
    QObject::connect(FBandsPopup, &QMenu::aboutToShow, this, guarded("BandsPopup", [this] { UpdateBandsMenu(); }));

    FObjectsPopup = new QMenu(this);
    FObjectsPopup->setObjectName(QStringLiteral("ObjectsPopup"));

    FPagePopup = new QMenu(this);
    FPagePopup->setObjectName(QStringLiteral("PagePopup"));
    // An action of its own rather than EditCmd itself: PagePopupShow can disable it for an object
    // without an editor and leave the command's own state untouched.
    FEditMI = FPagePopup->addAction(Action(QStringLiteral("EditCmd"))->text());
    FEditMI->setObjectName(QStringLiteral("EditMI"));
    FollowText(Action(QStringLiteral("EditCmd")), FEditMI);
    QObject::connect(FEditMI, &QAction::triggered, Action(QStringLiteral("EditCmd")), &QAction::trigger);
    FAddChildMI = FPagePopup->addAction(res.ResourceByNumber(2478));
    KeepTextKey(FAddChildMI, 2478);
    FAddChildMI->setObjectName(QStringLiteral("AddChildMI"));
    QObject::connect(FAddChildMI, &QAction::triggered, this, guarded("AddChildMI", [this] { AddChildBandExecute(); }));
    FPagePopup->addSeparator();
    // Marks the end of the component editor's block. PagePopupShow inserts the editor's items in
    // front of it and hides it when there are none, so its place in the menu decides where they
    // appear.
    FSepMI12 = NamedSeparator(FPagePopup, "SepMI12");
    FSepMI8 = NamedSeparator(FPagePopup, "SepMI8");
    // These are the commands themselves, not copies, so their text, enabling and handlers need no
    // wiring here.
    for (const char *name : {"CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "SelectAllCmd"})
        FPagePopup->addAction(Action(QString::fromLatin1(name)));
    // Both items stand for SelectAllOfTypeCmd under texts of their own: they take its enabling
    // and run its handler, the second one on the whole page.
    QAction *sameType = Action(QStringLiteral("SelectAllOfTypeCmd"));
    auto sameTypeItem = [&](const char *Name, int Key, bool OnPage) {
        QAction *item = FPagePopup->addAction(res.ResourceByNumber(Key));
        KeepTextKey(item, Key);
        item->setObjectName(QString::fromLatin1(Name));
        FollowEnabled(sameType, item);
        QObject::connect(item, &QAction::triggered, this, guarded(Name, [this, sameType, OnPage] {
                             if (sameType->isEnabled())
                                 SelectAllOfTypeExecute(OnPage);
                         }));
    };
    sameTypeItem("SelectAllOfTypeMI", 6300, false);
    sameTypeItem("SelectAllOfTypeOnPageMI", 6301, true);
    FPagePopup->addSeparator();
    FPagePopup->addAction(Action(QStringLiteral("BringToFrontCmd")));
    FPagePopup->addAction(Action(QStringLiteral("SendToBackCmd")));
    FTabOrderMI = FPagePopup->addAction(res.ResourceByNumber(2404));
    KeepTextKey(FTabOrderMI, 2404);
    FTabOrderMI->setObjectName(QStringLiteral("TabOrderMI"));
    QObject::connect(FTabOrderMI, &QAction::triggered, this, guarded("TabOrderMI", [this] { TabOrderExecute(); }));
    FRevertInheritedMI = FPagePopup->addAction(res.ResourceByNumber(6302));
    KeepTextKey(FRevertInheritedMI, 6302);
    FRevertInheritedMI->setObjectName(QStringLiteral("RevertInheritedMI"));
    // This item and the next differ only in the flag that ends up in SaveToStream: whether the
    // object's children are written and read back with it.
    QObject::connect(FRevertInheritedMI, &QAction::triggered, this,
                     guarded("RevertInheritedMI", [this] { RevertInheritedExecute(false); }));
    FRevertInheritedChildMI = FPagePopup->addAction(res.ResourceByNumber(6303));
    KeepTextKey(FRevertInheritedChildMI, 6303);
    FRevertInheritedChildMI->setObjectName(QStringLiteral("RevertInheritedChildMI"));
    QObject::connect(FRevertInheritedChildMI, &QAction::triggered, this,
                     guarded("RevertInheritedChildMI", [this] { RevertInheritedExecute(true); }));
    QObject::connect(FPagePopup, &QMenu::aboutToShow, this, guarded("PagePopup", [this] { PagePopupShow(); }));
    FWorkspace->PopupMenu = FPagePopup;

    FTabPopup = new QMenu(this);
    FTabPopup->setObjectName(QStringLiteral("TabPopup"));
    for (const char *name : {"NewPageCmd", "NewDialogCmd", "DeletePageCmd", "PageSettingsCmd"})
        FTabPopup->addAction(Action(QString::fromLatin1(name)));

    // The window's menu of its bars lists each by its caption. The extra tools bar has one of
    // its own, renewed with the language; the palette is no bar the author hides or shows,
    // and stays off the list.
    FExtraToolsTB->setWindowTitle(res.ResourceByNumber(2371));
    KeepTextKey(FExtraToolsTB, 2371);
    // Only the entry in the list of bars is hidden; the palette itself stays as it is.
    FObjectsTB1->toggleViewAction()->setVisible(false);
    QObject::connect(Action(QStringLiteral("HelpContentsCmd")), &QAction::triggered, this,
                     guarded("HelpContentsCmd", [this] { HelpContentsExecute(); }));
}

// Picks the help topic by what is in front. Page() is null on the code tab, so that case is tested
// before anything is asked of the page.
void TqvxDesignerForm::HelpContentsExecute()
{
    QString topic = QStringLiteral("TqvxDesignerForm");
    TqvxComponent *first = SelectedObjects().empty() ? nullptr : SelectedObjects().front().Get();
    if (!Page())
        topic = QStringLiteral("TqvxSyntaxMemo");
    else if (Page()->IsDialogPage())
        topic = QStringLiteral("TqvxDialogPage");
    else if (first && first->ClassInfo().InheritsFrom(TqvxDialogComponent::StaticClassInfo()))
        topic = QStringLiteral("TqvxDialogComponent");
    GlobalResources().HelpForClass(topic);
}

// Fits the menu to the first selected object each time it opens. Everything is first set to the
// state for an object without an editor, so the early returns leave a consistent menu behind.
void TqvxDesignerForm::PagePopupShow()
{
    // The copies made for the last showing are deleted here and not on a click, because
    // PagePopupItemClick still reads the clicked item while that item is emitting its signal.
    for (QAction *item : FEditorItems) {
        FPagePopup->removeAction(item);
        delete item;
    }
    FEditorItems.clear();
    TqvxComponent *first = SelectedObjects().empty() ? nullptr : SelectedObjects().front().Get();
    // Null when nothing is selected or the object is no band; the test of band below then hides
    // the item whatever kind was returned.
    auto *band = dynamic_cast<TqvxBand *>(first);
    const int kind = BandKind(band);
    FAddChildMI->setVisible(band && kind != 16 && kind != 17);
    FTabOrderMI->setVisible(Page() && Page()->IsDialogPage());
    const bool inherited = !Report()->ParentReport().isEmpty();
    FRevertInheritedMI->setVisible(inherited);
    FRevertInheritedChildMI->setVisible(inherited);
    // Only the first object decides the enabling; RevertInheritedExecute checks every selected
    // object again for itself.
    FRevertInheritedMI->setEnabled(first && first->IsAncestor());
    FRevertInheritedChildMI->setEnabled(first && first->IsAncestor());
    FEditMI->setEnabled(false);
    FPagePopup->setDefaultAction(nullptr);
    FSepMI12->setVisible(false);
    if (!first)
        return;
    // The editor fills this menu, which dies with its actions at the end of the method; that is
    // why the items are copied. Declared before the editor, it also outlives it.
    QMenu temporary;
    std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(first, this, &temporary);
    if (!editor)
        return;
    if (editor->HasEditor()) {
        FEditMI->setEnabled(Action(QStringLiteral("EditCmd"))->isEnabled());
        FPagePopup->setDefaultAction(FEditMI);
    }
    editor->GetMenuItems();
    const QList<QAction *> items = temporary.actions();
    FSepMI12->setVisible(!items.isEmpty());
    // The editor's order is kept: each copy goes in front of the separator after the block.
    for (QAction *source : items) {
        auto *copy = new QAction(FPagePopup);
        if (source->isSeparator())
            copy->setSeparator(true);
        else {
            copy->setText(source->text());
            copy->setCheckable(source->isCheckable());
            copy->setChecked(source->isChecked());
            copy->setIcon(source->icon());
        }
        // The data holds the number by which the editor knows the item; PagePopupItemClick hands
        // it to Execute.
        copy->setData(source->data());
        FPagePopup->insertAction(FSepMI12, copy);
        // Separators are recorded too, so that the next showing removes the whole block.
        FEditorItems.push_back(copy);
        if (!copy->isSeparator())
            QObject::connect(copy, &QAction::triggered, this,
                             [this, copy] { GuardedCall("PagePopup", [&] { PagePopupItemClick(copy); }); });
    }
}

// Runs an item of the component editor. The editor that supplied the items went away when
// PagePopupShow returned, so a new one is made for the first selected object, without a menu since
// only Execute is needed.
void TqvxDesignerForm::PagePopupItemClick(QAction *Item)
{
    TqvxComponent *first = SelectedObjects().empty() ? nullptr : SelectedObjects().front().Get();
    if (!first || !Item)
        return;
    // A checkable action has flipped its mark already when it reports the click: the state the
    // item is to take is the one it showed before, inverted.
    const bool wasChecked = Item->isCheckable() ? !Item->isChecked() : false;
    std::unique_ptr<TqvxComponentEditor> editor = ComponentEditorRegistry().GetComponentEditor(first, this, nullptr);
    // An item shown unchecked is checked by now, so wasChecked is false and Execute receives true;
    // one shown checked yields false. An item that is not checkable passes true. The report counts
    // as modified only if Execute says so.
    if (editor && editor->Execute(Item->data().toInt(), !wasChecked))
        SetModified(true);
}

// Returned by reference so that startup and shutdown can set and clear the hook; it is empty until
// then.
std::function<bool(TqvxDesignerForm *)> &TqvxDesignerForm::TabOrderEditor()
{
    static std::function<bool(TqvxDesignerForm *)> Editor;
    return Editor;
}

void TqvxDesignerForm::TabOrderExecute()
{
    // Calling an empty std::function throws, so the hook is tested first; without an editor
    // nothing counts as changed.
    const bool changed = TabOrderEditor() && TabOrderEditor()(this);
    // The editor reorders the page's controls: the lists follow either way.
    RebuildObjectLists();
    if (changed)
        SetModified(true);
}

// Puts a new child band between the selected band and the child it already has: band, A becomes
// band, new, A. Without an old child the new band simply ends the chain.
void TqvxDesignerForm::AddChildBandExecute()
{
    TqvxComponent *first = SelectedObjects().empty() ? nullptr : SelectedObjects().front().Get();
    auto *band = dynamic_cast<TqvxBand *>(first);
    if (!band)
        return;
    // The old child is read before the insertion, since SetChild below replaces it. The callback
    // holds tracked pointers instead of plain ones and checks the parent again before linking.
    TTracked<TqvxChild> oldChild(band->Child());
    TTracked<TqvxBand> parent(band);
    InsertBand(14, [parent, oldChild](TqvxBand *NewBand) {
        auto *child = dynamic_cast<TqvxChild *>(NewBand);
        if (!child || !parent)
            return;
        parent->SetChild(child);
        child->SetChild(oldChild.Get());
    });
}

void TqvxDesignerForm::RevertInheritedExecute(bool WithChildren)
{
    bool reset = false;
    // Works on a copy of the selection, so the loop does not depend on the list staying unchanged
    // while objects are read back; the tracked entries are tested for null one by one.
    for (const TTracked<TqvxComponent> &tracked : std::vector<TTracked<TqvxComponent>>(SelectedObjects())) {
        TqvxComponent *c = tracked;
        if (!c || !c->IsAncestor())
            continue;
        // Written with only what the base template holds and read back, the object takes the
        // base's values again.
        c->SetAncestorOnlyStream(true);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // The flag has to be cleared on both ways out, or later saves of this object would still
        // run in the ancestor-only mode.
        try {
            c->SaveToStream(&stream, WithChildren);
            // Writing left the position at the end of the buffer; reading has to start from the
            // beginning.
            stream.seek(0);
            c->LoadFromStream(&stream);
        } catch (...) {
            c->SetAncestorOnlyStream(false);
            throw;
        }
        c->SetAncestorOnlyStream(false);
        reset = true;
    }
    // If no selected object was inherited, the inspector stays as it is and the report is not
    // marked as modified.
    if (!reset)
        return;
    FInspector->SetObjects(Objects());
    FInspector->UpdateProperties();
    SetModified(true);
}

// ---------------------------------------------------------------------------------------------

void qvxDesgnDialogPageStartup()
{
    // Yields null for a page that is not a dialog page.
    TqvxDesignerForm::DialogFormOfPage() = [](TqvxPage *Page) -> TqvxDialogForm * {
        auto *dialog = dynamic_cast<TqvxDialogPage *>(Page);
        return dialog ? dialog->DialogForm() : nullptr;
    };
    TqvxDesignerForm::TabOrderEditor() = [](TqvxDesignerForm *Designer) { return TqvxTabOrderEditorForm::Execute(Designer); };
}

void qvxDesgnDialogPageShutdown()
{
    // With both hooks emptied, TabOrderExecute goes back to rebuilding the lists only.
    TqvxDesignerForm::TabOrderEditor() = nullptr;
    TqvxDesignerForm::DialogFormOfPage() = nullptr;
}
