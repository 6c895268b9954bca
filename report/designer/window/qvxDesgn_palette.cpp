// The object palette, the insert-band menu and the designer's side of inserting an object.
#include "window/qvxDesgn.h"

#include "QtGuard.h"
#include "TypInfo.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_registry.h"
#include "qvxClass_report.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxRes.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Tag of the fixed buttons other than the select tool.
constexpr int FixedButtonTag = 1000;
// Item tags of 100 and above make vertical bands.
constexpr int VerticalBandTag = 100;

// Tries the texts in order: the item's own hint key, the category name for an entry without a
// class, the object's description, and at last the class name.
QString PaletteHint(const TqvxObjectItem &Item)
{
    if (!Item.ButtonHint.isEmpty())
        return GlobalResources().Get(Item.ButtonHint);
    // In this registry an entry with a null ClassRef is a category heading, not an object. The
    // code below relies on that test wherever it tells the two apart.
    if (!Item.ClassRef)
        return Item.CategoryName;
    // The description is the object's own: a temporary one answers it.
    try {
        std::unique_ptr<TPersistent> temp = Item.ClassRef->CreateOwned(nullptr);
        if (auto *c = dynamic_cast<TqvxComponent *>(temp.get()))
            return c->GetDescription();
    } catch (...) {
    }
    // Reached when the temporary object could not be made and also when it is no TqvxComponent, so
    // a failing class still gets a readable hint.
    return Item.ClassRef->ClassName();
}

QIcon ObjectIcon(int ImageIndex)
{
    // An index outside the list gives an empty icon; the button then still has its text.
    if (ImageIndex < 0 || ImageIndex >= GlobalResources().ObjectImages().Count())
        return {};
    return QIcon(QPixmap::fromImage(GlobalResources().ObjectImages().Image(ImageIndex)));
}

// The category set of the first registered object of a category.
TqvxObjectCategories CategoryOf(const QString &CategoryName, bool &Found)
{
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        // Headings bear the same category name as their objects, so they are skipped here: the set
        // must come from a real object.
        if (item->ClassRef && item->CategoryName == CategoryName) {
            Found = true;
            return item->Category;
        }
    }
    // Tells a category without objects apart from one whose first object has an empty set; the
    // returned set alone could not.
    Found = false;
    return {};
}

QPoint TopRight(QToolBar *Bar, QAction *Button)
{
    // widgetForAction answers null for an action that is not on the bar. The result is then the
    // point (0, 0) instead of a crash.
    QWidget *widget = Bar ? Bar->widgetForAction(Button) : nullptr;
    return widget ? widget->mapToGlobal(widget->rect().topRight()) : QPoint();
}

// A page holds at most one band of these kinds: their items are disabled once it has one.
constexpr int UniqueBandTags[] = {0, 1, 2, 3, 15, 16};

} // namespace

// ---------------------------------------------------------------------------------------------
// Palette

QAction *TqvxDesignerForm::PaletteButton(const QString &ObjectName) const
{
    // The search covers direct children only, which works because AddPaletteButton makes the
    // toolbar the parent of each action.
    return FObjectsTB1 ? FObjectsTB1->findChild<QAction *>(ObjectName, Qt::FindDirectChildrenOnly) : nullptr;
}

// Tag is either FixedButtonTag, 0 for the select tool, or an index into the object registry. The
// click handler and FilterPalette read it back from the action's data.
void TqvxDesignerForm::AddPaletteButton(const QString &ObjectName, int Tag, int ImageIndex, const QString &Hint,
                                        bool First)
{
    auto *button = new QAction(FObjectsTB1);
    button->setObjectName(ObjectName);
    button->setData(Tag);
    button->setCheckable(true);
    button->setIcon(ObjectIcon(ImageIndex));
    button->setText(Hint);
    button->setToolTip(Hint);
    // Setting the check mark emits toggled but not triggered, so building the palette starts no
    // tool.
    button->setChecked(First);
    FPaletteGroup->addAction(button);
    FObjectsTB1->addAction(button);
}

void TqvxDesignerForm::BuildPalette()
{
    // A second call would add each button twice under the same name, and PaletteButton finds
    // buttons by name. FilterPalette also does nothing until this flag is set.
    if (FPaletteBuilt)
        return;
    FPaletteBuilt = true;
    FPaletteGroup = new QActionGroup(FObjectsTB1);
    FPaletteGroup->setExclusive(true);
    TqvxResources &res = GlobalResources();
    const struct
    {
        const char *Name;
        int Tag;
        int Image;
        int HintKey;
    } fixed[] = {{"ObjectSelectB", 0, 0, 2372},           {"HandToolB", FixedButtonTag, 27, 2373},
                 {"ZoomToolB", FixedButtonTag, 28, 2374},   {"TextToolB", FixedButtonTag, 29, 2375},
                 {"FormatToolB", FixedButtonTag, 30, 2376}, {"ObjectBandB", FixedButtonTag, 1, 2377}};
    for (const auto &f : fixed) {
        const QString name = QString::fromLatin1(f.Name);
        AddPaletteButton(name, f.Tag, f.Image, res.ResourceByNumber(f.HintKey), f.Tag == 0);
        KeepTextKey(PaletteButton(name), f.HintKey);
        KeepHintKey(PaletteButton(name), f.HintKey);
    }

    // Two passes over the registry put the objects without a category first and the category
    // buttons after them. Both kinds carry the registry index i, so the entries must keep their
    // places while the palette lives.
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        // Objects that belong to a category get no button of their own; they are reached through
        // the menu that FillCategoryMenu builds.
        if (item->ClassRef && item->CategoryName.isEmpty())
            AddPaletteButton(QStringLiteral("ObjectB%1").arg(i), i, item->ButtonImageIndex, PaletteHint(*item), false);
    }
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        if (item->ClassRef)
            continue;
        // A category without objects would open an empty menu.
        bool found = false;
        (void)CategoryOf(item->CategoryName, found);
        if (found)
            AddPaletteButton(QStringLiteral("CategoryB%1").arg(i), i, item->ButtonImageIndex, PaletteHint(*item), false);
    }

    // The group's signal comes from the author's clicks, not from setChecked. SelectTool can
    // therefore move the check mark without running this handler again.
    QObject::connect(FPaletteGroup, &QActionGroup::triggered, this, [this](QAction *Button) {
        GuardedCall("TqvxDesignerForm palette", [&] {
            const QString name = Button->objectName();
            if (name == QLatin1String("ObjectSelectB"))
                SelectTool(dtSelect);
            else if (name == QLatin1String("HandToolB"))
                SelectTool(dtHand);
            else if (name == QLatin1String("ZoomToolB"))
                SelectTool(dtZoom);
            else if (name == QLatin1String("TextToolB"))
                SelectTool(dtText);
            else if (name == QLatin1String("FormatToolB"))
                SelectTool(dtFormat);
            else if (name == QLatin1String("ObjectBandB")) {
                // The band button opens a menu and is no tool, so the check mark goes back to the
                // select tool before the menu shows.
                SelectTool(dtSelect);
                if (Page())
                    FBandsPopup->popup(TopRight(FObjectsTB1, Button));
            } else
                ObjectButtonClick(Button->data().toInt());
        });
    });
}

void TqvxDesignerForm::RefreshRegisteredHints()
{
    // Object and category buttons carry their registry index, wizard buttons theirs.
    TqvxObjectCollection &objects = ObjectRegistry();
    if (FObjectsTB1)
        for (QAction *button : FObjectsTB1->actions()) {
            const QString name = button->objectName();
            if (!name.startsWith(QLatin1String("ObjectB")) && !name.startsWith(QLatin1String("CategoryB")))
                continue;
            // The hint is worked out afresh by PaletteHint rather than stored, so a changed
            // resource text or description shows up here.
            if (const TqvxObjectItem *item = objects.GetObjectItem(button->data().toInt())) {
                const QString hint = PaletteHint(*item);
                button->setText(hint);
                button->setToolTip(hint);
            }
        }
    TqvxWizardCollection &wizards = WizardRegistry();
    if (FExtraToolsTB)
        for (QAction *button : FExtraToolsTB->actions()) {
            if (!button->objectName().startsWith(QLatin1String("WizardB")))
                continue;
            const TqvxWizardItem *item = wizards.GetWizardItem(button->data().toInt());
            // GetDescription is an optional entry of the wizard's class record; a wizard without
            // it keeps the text it has.
            if (item && item->ClassRef && item->ClassRef->GetDescription) {
                button->setText(item->ClassRef->GetDescription());
                button->setToolTip(button->text());
            }
        }
}

void TqvxDesignerForm::SelectTool(TqvxDesignTool ATool)
{
    FTool = ATool;
    FWorkspace->SetTool(ATool);
    // Choosing a tool disarms any pending insertion. A caller that wants an object armed has to
    // call SetInsertion after SelectTool, not before.
    FWorkspace->SetInsertion(nullptr, 0, 0, 0);
    // Indexed by the tool's value, so the order must match the TqvxDesignTool enumeration: a new
    // tool needs its name at the same position, or the wrong button is checked or the read runs
    // past the end.
    const char *names[] = {"ObjectSelectB", "HandToolB", "ZoomToolB", "TextToolB", "FormatToolB"};
    if (QAction *button = PaletteButton(QString::fromLatin1(names[ATool])); button && !button->isChecked())
        button->setChecked(true);
}

void TqvxDesignerForm::FilterPalette()
{
    if (!FPaletteBuilt)
        return;
    // An object armed on the previous page may not be allowed on this one, so the choice is
    // dropped before buttons are hidden.
    SelectTool(dtSelect);
    TqvxPage *page = Page();
    const bool dialog = page && page->IsDialogPage();
    const bool dotMatrix = dynamic_cast<TqvxDMPPage *>(page) != nullptr;
    const bool data = dynamic_cast<TqvxDataPage *>(page) != nullptr;
    TqvxObjectCollection &registry = ObjectRegistry();
    for (QAction *button : FPaletteGroup->actions()) {
        // The select tool stays visible on every page. It has to be picked out by name, because
        // its tag 0 would otherwise be read as registry entry 0.
        if (button->objectName() == QLatin1String("ObjectSelectB"))
            continue;
        const int tag = button->data().toInt();
        const bool fixed = tag == FixedButtonTag;
        TqvxObjectCategories set;
        if (!fixed)
            if (const TqvxObjectItem *item = registry.GetObjectItem(tag)) {
                bool found = true;
                // A category button follows the set of the first object registered in its
                // category. Objects further down with a wider set do not make the button appear.
                set = item->ClassRef ? item->Category : CategoryOf(item->CategoryName, found);
            }
        bool visible = false;
        // The kinds of page are tested in this order, the ordinary report page being what remains.
        // Fixed buttons have an empty set, so they disappear on dialog and data pages, where only
        // the set counts.
        if (!page)
            visible = false;
        else if (dialog)
            visible = set.Contains(ctDialog);
        else if (dotMatrix)
            visible = fixed || set.Contains(ctDMP);
        else if (data)
            visible = set.Contains(ctData);
        else
            visible = fixed || set.Contains(ctReport);
        button->setVisible(visible);
    }
    if (QAction *band = PaletteButton(QStringLiteral("ObjectBandB")))
        band->setEnabled(!IsPreviewDesigner());
}

void TqvxDesignerForm::ObjectButtonClick(int Index)
{
    // The text tool stays on under an insertion: the author goes on typing into what he draws.
    if (FTool != dtText)
        FTool = dtSelect;
    // Not done through SelectTool: that would check the tool's button and take the mark from the
    // object the author has just clicked.
    FWorkspace->SetTool(FTool);
    // The old insertion is cleared first, so that the early returns below leave nothing armed.
    FWorkspace->SetInsertion(nullptr, 0, 0, 0);
    const TqvxObjectItem *item = ObjectRegistry().GetObjectItem(Index);
    if (!Page() || !item)
        return;
    // A category click ends here with its menu. The entry chosen there calls this method again
    // with the index of an item that has a class, so the second call arms the object.
    if (!item->ClassRef) {
        FillCategoryMenu(Index);
        FObjectsPopup->popup(TopRight(FObjectsTB1, PaletteButton(QStringLiteral("CategoryB%1").arg(Index))));
        return;
    }
    Extended width = 0, height = 0;
    // The object's own default size, read from a temporary object; a class that cannot be made
    // arms nothing.
    try {
        // The page is passed as owner so the object can be made in its context; the unique_ptr
        // destroys it at the end of the try block, before anything is armed.
        std::unique_ptr<TPersistent> temp = item->ClassRef->CreateOwned(Page());
        auto *c = dynamic_cast<TqvxComponent *>(temp.get());
        if (!c)
            return;
        width = c->Width();
        height = c->Height();
    } catch (...) {
        // The clicked button is still checked at this point; going back to the select tool makes
        // the palette show that nothing is armed.
        SelectTool(dtSelect);
        return;
    }
    // Only a size of zero both ways counts as missing. A width of 100 with a height of 0 is kept,
    // as a flat object may want.
    if (width == 0 && height == 0) {
        const TqvxPoint size = GetDefaultObjectSize();
        width = size.X;
        height = size.Y;
    }
    // Arms the workspace only. The object itself is created in HandleInsert, once its place is
    // known.
    FWorkspace->SetInsertion(item->ClassRef, width, height, item->Flags);
}

// The size depends on the designer's units, not on the class. In centimetres it is 2.5 by 0.5,
// converted through qvx1cm.
TqvxPoint TqvxDesignerForm::GetDefaultObjectSize() const
{
    switch (FUnits) {
    case duCM: return {2.5L * qvx1cm, 0.5L * qvx1cm};
    case duInches: return {96, 19.2L};
    case duPixels: return {80, 16};
    case duChars: return {96, 17};
    }
    return {80, 16};
}

void TqvxDesignerForm::FillCategoryMenu(int Index)
{
    // Clearing deletes the menu's own entries together with their connections. It does not happen
    // inside an entry's click, since entries have a class and ObjectButtonClick fills the menu for
    // categories only.
    FObjectsPopup->clear();
    const TqvxObjectItem *category = ObjectRegistry().GetObjectItem(Index);
    if (!category)
        return;
    const bool dotMatrix = dynamic_cast<TqvxDMPPage *>(Page()) != nullptr;
    TqvxObjectCollection &registry = ObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxObjectItem *item = registry.GetObjectItem(i);
        if (!item->ClassRef || item->CategoryName != category->CategoryName)
            continue;
        // A dot-matrix page offers just the two cross views and the dialog components from a
        // category; the other entries are left out of the menu.
        if (dotMatrix) {
            const QString name = item->ClassRef->ClassName();
            const bool cross = name == QLatin1String("TqvxCrossView") || name == QLatin1String("TqvxDBCrossView");
            if (!cross && !item->ClassRef->InheritsFrom(TqvxDialogComponent::StaticClassInfo()))
                continue;
        }
        QAction *entry = FObjectsPopup->addAction(ObjectIcon(item->ButtonImageIndex), PaletteHint(*item));
        entry->setData(i);
        QObject::connect(entry, &QAction::triggered, this,
                         [this, i] { GuardedCall("TqvxDesignerForm palette", [&] { ObjectButtonClick(i); }); });
    }
}

void TqvxDesignerForm::BuildWizardButtons()
{
    // The mark is kept as a property of the toolbar itself, so a repeated call adds no second set
    // of buttons.
    if (FExtraToolsTB->property("WizardsBuilt").toBool())
        return;
    FExtraToolsTB->setProperty("WizardsBuilt", true);
    TqvxWizardCollection &registry = WizardRegistry();
    TqvxResources &res = GlobalResources();
    for (int i = 0; i < registry.Count(); ++i) {
        const TqvxWizardItem *item = registry.GetWizardItem(i);
        if (!item->IsToolbarWizard || !item->ClassRef)
            continue;
        auto *button = new QAction(FExtraToolsTB);
        // The prefix and the index in the data are what RefreshRegisteredHints uses to find the
        // wizard again; change them together.
        button->setObjectName(QStringLiteral("WizardB%1").arg(i));
        button->setData(i);
        // A wizard that brings its own picture shows it; the others index the main images.
        if (item->ToolBarButtonImageIndex < 0 && !item->ButtonBmp.isNull())
            button->setIcon(QIcon(QPixmap::fromImage(item->ButtonBmp)));
        else if (item->ToolBarButtonImageIndex < 0 && item->ButtonImageIndex >= 0)
            button->setIcon(QIcon(QPixmap::fromImage(res.WizardImages().Image(item->ButtonImageIndex))));
        else if (item->ToolBarButtonImageIndex >= 0)
            button->setIcon(QIcon(QPixmap::fromImage(res.MainButtonImages().Image(item->ToolBarButtonImageIndex))));
        const QString hint = item->ClassRef->GetDescription ? item->ClassRef->GetDescription() : QString();
        button->setText(hint);
        button->setToolTip(hint);
        FExtraToolsTB->addAction(button);
        QObject::connect(button, &QAction::triggered, this,
                         [this, i] { GuardedCall("TqvxDesignerForm wizard", [&] { RunWizard(i); }); });
    }
}

void TqvxDesignerForm::RunWizard(int Index)
{
    const TqvxWizardItem *item = WizardRegistry().GetWizardItem(Index);
    if (!item || !item->ClassRef || !item->ClassRef->Create)
        return;
    std::unique_ptr<TqvxCustomWizard> wizard = item->ClassRef->Create(this);
    // A wizard that was cancelled or failed returns false and leaves the modified state alone.
    if (wizard && wizard->Execute())
        SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Band menu

void TqvxDesignerForm::UpdateBandsMenu()
{
    TqvxPage *page = Page();
    const auto &classes = qvxBandClasses();
    for (QAction *item : FBandsPopup->actions()) {
        // Submenus and separators must be skipped: without data their tag would read as 0, which
        // is one of the unique kinds.
        if (item->menu() || item->isSeparator())
            continue;
        const int tag = item->data().toInt();
        bool present = false;
        for (int unique : UniqueBandTags)
            if (tag == unique && page)
                for (TqvxComponent *c : page->Objects())
                    if (c->ClassInfo().InheritsFrom(*classes[tag]))
                        present = true;
        // Set both ways, so an item comes back once its band has been deleted. Vertical variants,
        // with tags from 100, match no unique kind and stay enabled.
        item->setEnabled(!present);
    }
}

Extended TqvxDesignerForm::NewBandTop() const
{
    Extended bottom = 0;
    if (TqvxPage *page = Page())
        for (TqvxComponent *c : page->Objects())
            if (auto *band = dynamic_cast<TqvxBand *>(c); band && !band->Vertical())
                bottom = std::max(bottom, band->Top() + band->Height());
    // A grid of zero or less would make the division below meaningless, so whole units are used
    // instead.
    const Extended step = FWorkspace->GridY > 0 ? FWorkspace->GridY : 1;
    // Leaves room for the band's header and 4 more, then goes to the nearest grid line. With a
    // bottom of 100, a header of 18 and a step of 8, 122 / 8 = 15.25 becomes 15 and the top 120.
    return RoundFloat8(std::nearbyint((bottom + FWorkspace->BandHeader() + 4) / step) * step);
}

void TqvxDesignerForm::InsertBand(int Tag, const std::function<void(TqvxBand *)> &BeforeModify)
{
    TqvxPage *page = Page();
    // The tag carries both class and direction: 3 is band class 3 laid horizontally, 103 the same
    // class made vertical. A negative tag leaves a negative remainder and is refused below.
    const int index = Tag % VerticalBandTag;
    if (!page || index < 0 || index >= qvxBandClassCount)
        return;
    auto *band = dynamic_cast<TqvxBand *>(qvxBandClasses()[index]->CreateInstance(page));
    if (!band)
        return;
    band->CreateUniqueName();
    const bool vertical = Tag >= VerticalBandTag;
    band->SetVertical(vertical);
    if (!vertical)
        band->SetTop(FWorkspace->FreeBandsPlacement ? NewBandTop() : 10000);
    Extended size = 20;
    switch (FUnits) {
    case duCM: size = 6 * 3.77953L; break;
    case duInches: size = 28.8L; break;
    case duPixels: size = 20; break;
    case duChars: size = 17; break;
    }
    // The size chosen for the units serves a vertical band as left offset and width, a horizontal
    // one as height.
    if (vertical) {
        band->SetLeft(size);
        band->SetWidth(size);
    } else
        band->SetHeight(size);
    // The designer and the workspace keep separate object lists, and the new band has to be in
    // both.
    Objects().emplace_back(band);
    FWorkspace->Objects().emplace_back(band);
    SelectedObjects().clear();
    SelectedObjects().emplace_back(band);
    // The caller's changes to the band come before SetModified, so they belong to the same undo
    // point as the insertion.
    if (BeforeModify)
        BeforeModify(band);
    SetModified(true);
    HandleSelectionChanged(this);
    SelectTool(dtSelect);
    if (EditAfterInsert)
        EditFirstSelected();
}

// ---------------------------------------------------------------------------------------------
// Insertion

void TqvxDesignerForm::PlaceInDialogContainer(TqvxDialogControl *Control)
{
    TqvxPage *page = Page();
    if (!page)
        return;
    // The innermost panel or group box that holds the whole control: containers come before
    // what they hold in the page's list, so the last one found is the innermost.
    const Extended l = Control->AbsLeft(), t = Control->AbsTop(), r = l + Control->Width(), b = t + Control->Height();
    TqvxDialogControl *container = nullptr;
    for (TqvxComponent *c : page->AllObjects()) {
        auto *candidate = dynamic_cast<TqvxDialogControl *>(c);
        // The control is itself in the page's list and would fit exactly into its own bounds, so
        // it has to be excluded.
        if (!candidate || candidate == Control || !candidate->AcceptsControls())
            continue;
        // Absolute positions are compared because candidates may be nested. Touching edges count
        // as inside.
        const Extended cl = candidate->AbsLeft(), ct = candidate->AbsTop();
        if (l >= cl && t >= ct && r <= cl + candidate->Width() && b <= ct + candidate->Height())
            container = candidate;
    }
    if (!container)
        return;
    // Its place on the page stays; its position becomes the container's own.
    const Extended left = l - container->AbsLeft(), top = t - container->AbsTop();
    // The offsets were worked out before this call, since changing the parent changes what the
    // absolute position is measured from. A control at 130 in a container at 100 gets a left of
    // 30.
    Control->SetParent(container);
    Control->SetLeft(left);
    Control->SetTop(top);
}

void TqvxDesignerForm::HandleInsert(QObject *)
{
    TqvxInsertion &ins = FWorkspace->Insertion();
    // A negative top means the object was not placed on the page; like a forbidden insertion, it
    // ends with the select tool.
    if (!CheckOp(drDontInsertObject) || ins.Top < 0) {
        SelectTool(dtSelect);
        return;
    }
    TqvxPage *page = Page();
    if (!page || !ins.ComponentClass || (ins.Width == 0 && ins.Height == 0))
        return;
    // A copy is needed: ins refers to the workspace's own record, which SetInsertion and
    // SelectTool overwrite further down.
    const TqvxInsertion placed = ins;
    TqvxComponent *obj = TqvxComponent::DesignCreate(*placed.ComponentClass, page, placed.Flags);
    if (!obj)
        return;
    obj->SetBounds(placed.Left, placed.Top, placed.Width, placed.Height);
    obj->CreateUniqueName();

    // Lines come in series: the tool stays armed for the next one.
    if (dynamic_cast<TqvxCustomLineView *>(obj))
        FWorkspace->SetInsertion(placed.ComponentClass, placed.OriginalWidth, placed.OriginalHeight, placed.Flags);
    else
        SelectTool(FTool == dtText ? dtText : dtSelect);

    if (dynamic_cast<TqvxCustomMemoView *>(obj)) {
        FSampleFormat->ApplySample(obj);
        if (dynamic_cast<TqvxDataPage *>(page))
            static_cast<TqvxCustomMemoView *>(obj)->SetWysiwyg(false);
    }

    if (auto *control = dynamic_cast<TqvxDialogControl *>(obj))
        PlaceInDialogContainer(control);

    bool adopted = false;
    const Extended l = obj->AbsLeft(), t = obj->AbsTop(), r = l + obj->Width(), b = t + obj->Height();
    // Walks a copy of the list, so a change to Objects() during ContainerAdd cannot upset the
    // loop. The tracked pointers turn null for objects that have gone, hence the test below.
    for (const TTracked<TqvxComponent> &tracked : std::vector<TTracked<TqvxComponent>>(Objects())) {
        TqvxComponent *c = tracked;
        if (!c || c == obj || !c->qvComponentStyle().Contains(csContainer))
            continue;
        const Extended cl = c->AbsLeft(), ct = c->AbsTop();
        if (l >= cl && t >= ct && r <= cl + c->Width() && b <= ct + c->Height()) {
            // The first container that encloses the object decides: if it refuses, no other is
            // asked and the object goes into the page's lists as usual.
            adopted = c->ContainerAdd(obj);
            break;
        }
    }
    if (!adopted) {
        Objects().emplace_back(obj);
        FWorkspace->Objects().emplace_back(obj);
    }
    SelectedObjects().clear();
    SelectedObjects().emplace_back(obj);
    FWorkspace->SelectedObjects() = SelectedObjects();
    // The host's handler runs before SetModified, so what it changes on the object is covered by
    // the insertion's undo point.
    if (TqvxDesigner *settings = DesignerComponent(); settings && settings->OnInsertObject)
        settings->OnInsertObject(obj);
    // The object joins the band it lies on before the undo point is taken: read back by Undo or
    // after a preview, the template is the one the author saw, not one the next showing of the
    // page changes again.
    FWorkspace->AdjustBands(true);

    if (auto *subreport = dynamic_cast<TqvxSubreport *>(obj)) {
        auto *from = dynamic_cast<TqvxReportPage *>(page);
        Lock();
        TqvxReport *report = Report();
        // The new page has to be of the report's own kind, so a dot-matrix report gets a
        // dot-matrix page.
        TqvxReportPage *sub = report->DotMatrixReport() ? NewComponent<TqvxDMPPage>(report)
                                                        : NewComponent<TqvxReportPage>(report);
        sub->SetParent(report);
        sub->CreateUniqueName();
        // Defaults come first, so that the values copied from the surrounding page override them.
        // If the subreport lies on another kind of page, from is null and the defaults stand.
        sub->SetDefaults();
        if (from) {
            // The subreport prints inside its page: the same sheet, margins and columns.
            sub->SetOrientation(from->Orientation());
            sub->SetSizeAndDimensions(from->PaperSize(), from->PaperWidth(), from->PaperHeight());
            sub->SetLeftMargin(from->LeftMargin());
            sub->SetRightMargin(from->RightMargin());
            sub->SetTopMargin(from->TopMargin());
            sub->SetBottomMargin(from->BottomMargin());
            sub->SetBin(from->Bin());
            sub->SetBinOtherPages(from->BinOtherPages());
            sub->SetColumns(from->Columns());
            sub->SetColumnWidth(from->ColumnWidth());
            sub->SetColumnPositions(from->ColumnPositions());
            sub->SetPrintOnPreviousPage(from->PrintOnPreviousPage());
            sub->SetMirrorMargins(from->MirrorMargins());
            sub->SetEndlessWidth(from->EndlessWidth());
            sub->SetEndlessHeight(from->EndlessHeight());
            sub->SetLargeDesignHeight(from->LargeDesignHeight());
            sub->SetDuplex(from->Duplex());
        }
        // The link is made before SetModified, so one undo step takes back both the subreport and
        // its page.
        subreport->SetPage(sub);
        SetModified(true);
        // The new page was added last, so its index is the count less one: with four pages now,
        // index 3 is shown.
        ReloadPages(report->PagesCount() - 1);
    } else {
        SetModified(true);
        // Dialog controls and dialog components are left without the editor even when
        // EditAfterInsert is set.
        const bool dialogObject = obj->ClassInfo().InheritsFrom(TqvxDialogControl::StaticClassInfo()) ||
                                  obj->ClassInfo().InheritsFrom(TqvxDialogComponent::StaticClassInfo());
        if (EditAfterInsert && !dialogObject)
            EditFirstSelected();
    }
    FWorkspace->raise();
}
