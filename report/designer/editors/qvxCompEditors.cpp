/*
 * Gives the designer's components their double-click action and context-menu items. Each editor
 * works on one component: Edit opens a dialog or moves the designer to a page or script,
 * GetMenuItems adds check items with a numeric tag and the current state, and Execute gets that
 * tag back with the new state and sets the property. The tags in a pair of GetMenuItems and
 * Execute must therefore agree. Several dialogs are reached through replaceable slots, tested
 * before use. Startup registers the editors for their component classes and shutdown takes them
 * out again.
 */
#include "editors/qvxCompEditors.h"

#include "Graphics_picture.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_dialog.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxClass_picture.h"
#include "qvxClass_services.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDMPClass.h"
#include "code/qvxCodeUtils.h"
#include "base/qvxDesgnServices.h"
#include "inspector/qvxDesgnEditors_props.h"
#include "inspector/qvxDsgnIntf.h"
#include "qvxPictureCache.h"
#include "qvxRes.h"


#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

// Menu texts are looked up by key in the global resources at the time the menu is built.
QString caption(const char *Key) { return GlobalResources().Get(QLatin1String(Key)); }

// Band kinds of the band-class table.
enum : int {
    // BandKind returns an index into qvxBandClasses(), and these constants are compared with it,
    // so their order must follow that table: bkReportTitle is 0, bkHeader 4, bkGroupHeader 12 and
    // bkOverlay 17.
    bkReportTitle = 0, bkReportSummary, bkPageHeader, bkPageFooter, bkHeader, bkFooter, bkMasterData,
    bkDetailData, bkSubdetailData, bkData4, bkData5, bkData6, bkGroupHeader, bkGroupFooter, bkChild,
    bkColumnHeader, bkColumnFooter, bkOverlay
};

// A kind of -1, meaning no entry of the table matched, is in none of the lists used below, so such
// a band is treated as having no exceptions.
bool kindIn(int Kind, std::initializer_list<int> Kinds)
{
    for (int k : Kinds)
        if (k == Kind)
            return true;
    return false;
}

} // namespace

// The slot is created on the first call and handed out by reference, so that code elsewhere can
// install a dialog in it. Until then it tests as false and the page editor does nothing.
TqvxObjectEditorDialog &PageSetupEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

// Used by TqvxDataBandEditor::Edit, which passes it the component and the designer and returns its
// answer.
TqvxObjectEditorDialog &DataBandEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

// The same kind of slot for group headers, kept apart so that each band type can have a dialog of
// its own.
TqvxObjectEditorDialog &GroupEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

// This slot has the text form of dialog: it is given a string to edit, and the caller stores the
// string only when the dialog returns true.
TqvxTextEditorDialog &SysMemoEditorDialog()
{
    static TqvxTextEditorDialog dialog;
    return dialog;
}

// Returns the index of the band's class in the band-class table, or -1 for a null band or a class
// that is not there.
int BandKind(const TqvxBand *Band)
{
    if (!Band)
        return -1;
    int kind = -1;
    const auto &classes = qvxBandClasses();
    // The loop does not stop at the first match, so the last one wins: a band whose class inherits
    // from entries 4 and 12 gets 12. In the table a more special class must therefore come after
    // its base. Empty entries are skipped.
    for (int i = 0; i < qvxBandClassCount; ++i)
        if (classes[i] && Band->ClassInfo().InheritsFrom(*classes[i]))
            kind = i;
    return kind;
}

// ---------------------------------------------------------------------------------------------
// Pages, text, lines, pictures

bool TqvxPageEditor::Edit()
{
    // A page that belongs to a subreport is refused, as is any page while no dialog is installed.
    auto *page = dynamic_cast<TqvxReportPage *>(Component());
    if (!page || page->SubReport() || !PageSetupEditorDialog())
        return false;
    return PageSetupEditorDialog()(page, Designer());
}

bool TqvxMemoEditor::Edit()
{
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(Component());
    if (!memo || !MemoEditorDialog())
        return false;
    // The dialog works on a copy of the text, so cancelling it leaves the memo as it was.
    QString text = memo->Text();
    if (!MemoEditorDialog()(text, memo, Designer()))
        return false;
    memo->SetText(text);
    // Once the text is accepted it stands on its own: the data field is emptied, even when the
    // dialog returned the text unchanged.
    memo->SetDataField(QString());
    return true;
}

bool TqvxSysMemoEditor::Edit()
{
    auto *memo = dynamic_cast<TqvxCustomMemoView *>(Component());
    if (!memo || !SysMemoEditorDialog())
        return false;
    QString text = memo->Text();
    if (!SysMemoEditorDialog()(text, memo, Designer()))
        return false;
    // Unlike TqvxMemoEditor::Edit, this leaves the memo's data field alone.
    memo->SetText(text);
    return true;
}

void TqvxLineEditor::GetMenuItems()
{
    auto *line = dynamic_cast<TqvxCustomLineView *>(Component());
    if (!line)
        return;
    // The diagonal item is offered only for a TqvxLineView; other custom lines start with the
    // stretch item.
    if (dynamic_cast<TqvxLineView *>(line))
        AddMenuItem(caption("lvDiagonal"), 0, line->Diagonal());
    // The check mark stands for smMaxHeight alone, so a line in any other stretch mode is shown
    // unchecked.
    AddMenuItem(caption("mvStretch"), 1, line->StretchMode() == smMaxHeight);
    TqvxViewEditor::GetMenuItems();
}

bool TqvxLineEditor::Execute(int Tag, bool Checked)
{
    // The inherited editor sees every tag first. Tags 0 and 1 are this class's own, and for the
    // others its answer is final.
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    if (Tag != 0 && Tag != 1)
        return result;
    // The change goes to all modifiable selected lines, not just the one whose menu was opened;
    // other components in a mixed selection are passed over. The result becomes true as soon as
    // one line is set.
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *line = dynamic_cast<TqvxCustomLineView *>(c);
        if (!line)
            continue;
        // Clearing the stretch item sets smDontStretch, whatever mode the line had before.
        if (Tag == 0)
            line->SetDiagonal(Checked);
        else
            line->SetStretchMode(Checked ? smMaxHeight : smDontStretch);
        result = true;
    }
    return result;
}

bool TqvxPictureEditor::Edit()
{
    auto *view = dynamic_cast<TqvxPictureView *>(Component());
    if (!view || !PictureEditorDialog())
        return false;
    // The dialog edits a copy that lives only for this call; the view takes its contents after a
    // true answer, and a cancelled dialog changes nothing.
    TPicture copy;
    copy.Assign(view->Picture());
    if (!PictureEditorDialog()(&copy, Designer()))
        return false;
    view->SetPicture(&copy);
    // The undo snapshots keep pictures by their cache index: a new picture needs its own.
    if (auto *form = dynamic_cast<TqvxDesignerServices *>(Designer()); form && form->PictureCache())
        form->PictureCache()->AddPicture(view);
    return true;
}

void TqvxPictureEditor::GetMenuItems()
{
    auto *view = dynamic_cast<TqvxPictureView *>(Component());
    if (!view)
        return;
    AddMenuItem(caption("pvAutoSize"), 0, view->AutoSize());
    AddMenuItem(caption("mvStretch"), 1, view->Stretched());
    AddMenuItem(caption("pvCenter"), 2, view->Center());
    AddMenuItem(caption("pvAspect"), 3, view->KeepAspectRatio());
    // The dash is a separator before the inherited items. Its tag of -1 lies outside the 0 to 3
    // that Execute handles.
    AddMenuItem(QStringLiteral("-"), -1, false);
    TqvxViewEditor::GetMenuItems();
}

bool TqvxPictureEditor::Execute(int Tag, bool Checked)
{
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // Tags 0 to 3 are the picture items added above; anything else is left to the result of the
    // inherited editor.
    if (Tag < 0 || Tag > 3)
        return result;
    // As with lines, every modifiable picture in the selection takes the new state, and components
    // of other types are skipped.
    for (TqvxComponent *c : ModifiableSelection()) {
        auto *view = dynamic_cast<TqvxPictureView *>(c);
        if (!view)
            continue;
        switch (Tag) {
        case 0: view->SetAutoSize(Checked); break;
        case 1: view->SetStretched(Checked); break;
        case 2: view->SetCenter(Checked); break;
        case 3: view->SetKeepAspectRatio(Checked); break;
        }
        result = true;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Bands

TqvxComponent *TqvxBandEditor::FirstSelected() const
{
    // With a designer its selection decides, and an empty selection gives null, not the editor's
    // component. Component() is the answer only when there is no designer.
    if (Designer()) {
        const auto &selection = Designer()->SelectedObjects();
        return selection.empty() ? nullptr : selection.front().Get();
    }
    return Component();
}

bool TqvxBandEditor::SingleSelection() const
{
    // No designer and an empty selection both count as single. The band menus use this to offer
    // their items only when one band at most is selected.
    return !Designer() || Designer()->SelectedObjects().size() <= 1;
}

// The band that the Execute methods may change. It is null when nothing is selected, when the
// first selected component carries rfDontModify, and when that component is not a band.
TqvxBand *TqvxBandEditor::ModifiableBand() const
{
    TqvxComponent *first = FirstSelected();
    if (!first || first->Restrictions().Contains(rfDontModify))
        return nullptr;
    return dynamic_cast<TqvxBand *>(first);
}

// The items common to bands have tags from 10 up, which leaves 0 and the numbers after it to
// derived editors; a menu can then hold both sets without a clash.
void TqvxBandEditor::GetMenuItems()
{
    auto *band = dynamic_cast<TqvxBand *>(Component());
    if (!band || !SingleSelection())
        return;
    const int kind = BandKind(band);
    // Stretching, splitting and keeping with the child are not offered for a vertical band, which
    // gets only items 13 and 14.
    if (!band->Vertical()) {
        AddMenuItem(caption("mvStretch"), 10, band->Stretched());
        // The kind decides which items make sense: a page footer, for example, gets no split item
        // here but does get the keep-child item below.
        if (!kindIn(kind, {bkPageHeader, bkPageFooter, bkColumnHeader, bkColumnFooter}))
            AddMenuItem(caption("bvSplit"), 11, band->AllowSplit());
        if (!kindIn(kind, {bkPageHeader, bkColumnHeader}))
            AddMenuItem(caption("bvKeepChild"), 12, band->KeepChild());
    }
    AddMenuItem(caption("bvPrintChild"), 13, band->PrintChildIfInvisible());
    // Starting a new page is withheld from page and column headers and from the footers named
    // here. A report summary or a child band still gets the item.
    if (!kindIn(kind, {bkPageHeader, bkPageFooter, bkFooter, bkGroupFooter, bkColumnHeader, bkColumnFooter}))
        AddMenuItem(caption("bvStartPage"), 14, band->StartNewPage());
}

bool TqvxBandEditor::Execute(int Tag, bool Checked)
{
    // Only the first selected component is changed, unlike the line and picture editors, which go
    // through the selection.
    TqvxComponent *first = FirstSelected();
    if (!first || first->Restrictions().Contains(rfDontModify))
        return false;
    if (auto *band = dynamic_cast<TqvxBand *>(first)) {
        switch (Tag) {
        case 10: band->SetStretched(Checked); break;
        case 11: band->SetAllowSplit(Checked); break;
        case 12: band->SetKeepChild(Checked); break;
        case 13: band->SetPrintChildIfInvisible(Checked); break;
        case 14: band->SetStartNewPage(Checked); break;
        default: break;
        }
    }
    // True says that the first selected component may be modified. It is returned for an unknown
    // tag too, so derived editors can call this first and then deal with their own tags.
    return true;
}

bool TqvxDataBandEditor::Edit()
{
    // The slot is tested before the call; without a dialog the answer is false and nothing
    // happens.
    return DataBandEditorDialog() && DataBandEditorDialog()(Component(), Designer());
}

void TqvxDataBandEditor::GetMenuItems()
{
    TqvxBandEditor::GetMenuItems();
    auto *band = dynamic_cast<TqvxDataBand *>(Component());
    if (!band || !SingleSelection())
        return;
    // Tags 0 to 4 belong to data bands and follow the inherited items from 10 up in the same menu.
    AddMenuItem(caption("bvPrintIfEmpty"), 0, band->PrintIfDetailEmpty());
    AddMenuItem(caption("bvFooterAfterEach"), 1, band->FooterAfterEach());
    // The three keep-together items are left out for vertical bands, in line with the inherited
    // menu.
    if (!band->Vertical()) {
        AddMenuItem(caption("bvKeepDetail"), 2, band->KeepTogether());
        AddMenuItem(caption("bvKeepFooter"), 3, band->KeepFooter());
        AddMenuItem(caption("bvKeepHeader"), 4, band->KeepHeader());
    }
}

bool TqvxDataBandEditor::Execute(int Tag, bool Checked)
{
    // The inherited call handles 10 to 14 and ignores 0 to 4, while the switch below does the
    // reverse, so a tag is acted on once. Tag 12, for instance, sets KeepChild there and falls to
    // the default here.
    const bool result = TqvxBandEditor::Execute(Tag, Checked);
    auto *band = dynamic_cast<TqvxDataBand *>(ModifiableBand());
    if (!band)
        return result;
    switch (Tag) {
    case 0: band->SetPrintIfDetailEmpty(Checked); break;
    case 1: band->SetFooterAfterEach(Checked); break;
    case 2: band->SetKeepTogether(Checked); break;
    case 3: band->SetKeepFooter(Checked); break;
    case 4: band->SetKeepHeader(Checked); break;
    default: break;
    }
    return true;
}

void TqvxHeaderEditor::GetMenuItems()
{
    TqvxBandEditor::GetMenuItems();
    // Tag 0 means something different in each band editor; it is read back by the Execute of the
    // same class.
    if (auto *band = dynamic_cast<TqvxHeader *>(Component()); band && SingleSelection())
        AddMenuItem(caption("bvReprint"), 0, band->ReprintOnNewPage());
}

bool TqvxHeaderEditor::Execute(int Tag, bool Checked)
{
    const bool result = TqvxBandEditor::Execute(Tag, Checked);
    // When the first selected component is not a TqvxHeader, or is locked, the answer of the
    // inherited call stands.
    auto *band = dynamic_cast<TqvxHeader *>(ModifiableBand());
    if (!band)
        return result;
    if (Tag == 0)
        band->SetReprintOnNewPage(Checked);
    return true;
}

void TqvxPageHeaderEditor::GetMenuItems()
{
    TqvxBandEditor::GetMenuItems();
    // Here tag 0 is printing on the first page, added after whatever the inherited menu offers for
    // a page header.
    if (auto *band = dynamic_cast<TqvxPageHeader *>(Component()); band && SingleSelection())
        AddMenuItem(caption("bvOnFirst"), 0, band->PrintOnFirstPage());
}

bool TqvxPageHeaderEditor::Execute(int Tag, bool Checked)
{
    const bool result = TqvxBandEditor::Execute(Tag, Checked);
    auto *band = dynamic_cast<TqvxPageHeader *>(ModifiableBand());
    if (!band)
        return result;
    // Other tags have already been dealt with by the inherited call above.
    if (Tag == 0)
        band->SetPrintOnFirstPage(Checked);
    return true;
}

// The inherited menu is deliberately not called, so a page footer shows just these two items and
// none of those from 10 up.
void TqvxPageFooterEditor::GetMenuItems()
{
    auto *band = dynamic_cast<TqvxPageFooter *>(Component());
    if (!band || !SingleSelection())
        return;
    AddMenuItem(caption("bvOnFirst"), 0, band->PrintOnFirstPage());
    AddMenuItem(caption("bvOnLast"), 1, band->PrintOnLastPage());
}

bool TqvxPageFooterEditor::Execute(int Tag, bool Checked)
{
    // The inherited Execute is left out to match the menu, so a tag such as 10 changes nothing
    // here, though the result is still true for a modifiable page footer.
    auto *band = dynamic_cast<TqvxPageFooter *>(ModifiableBand());
    if (!band)
        return false;
    if (Tag == 0)
        band->SetPrintOnFirstPage(Checked);
    else if (Tag == 1)
        band->SetPrintOnLastPage(Checked);
    return true;
}

bool TqvxGroupHeaderEditor::Edit()
{
    // Works as for data bands, but through the slot for groups: false when no dialog is installed,
    // otherwise the dialog's own answer.
    return GroupEditorDialog() && GroupEditorDialog()(Component(), Designer());
}

void TqvxGroupHeaderEditor::GetMenuItems()
{
    TqvxBandEditor::GetMenuItems();
    auto *band = dynamic_cast<TqvxGroupHeader *>(Component());
    if (!band || !SingleSelection())
        return;
    // The group's items use tags 0 to 3 beside the inherited ones. Item 3 can also affect the
    // inherited item 14, as Execute shows.
    AddMenuItem(caption("bvKeepGroup"), 0, band->KeepTogether());
    AddMenuItem(caption("bvReprint"), 1, band->ReprintOnNewPage());
    AddMenuItem(caption("bvDrillDown"), 2, band->DrillDown());
    AddMenuItem(caption("bvResetPageNo"), 3, band->ResetPageNumbers());
}

bool TqvxGroupHeaderEditor::Execute(int Tag, bool Checked)
{
    const bool result = TqvxBandEditor::Execute(Tag, Checked);
    auto *band = dynamic_cast<TqvxGroupHeader *>(ModifiableBand());
    if (!band)
        return result;
    switch (Tag) {
    case 0: band->SetKeepTogether(Checked); break;
    case 1: band->SetReprintOnNewPage(Checked); break;
    case 2: band->SetDrillDown(Checked); break;
    case 3:
        band->SetResetPageNumbers(Checked);
        // Resetting the page numbers also turns on StartNewPage, so the group begins on a page of
        // its own. Clearing the item does not turn StartNewPage off again, since it may be wanted
        // for itself.
        if (Checked)
            band->SetStartNewPage(true);
        break;
    default: break;
    }
    return true;
}

// Offers the stretch item alone, with the same tag 10 as in TqvxBandEditor, and without the test
// for vertical bands made there.
void TqvxColumnHeaderEditor::GetMenuItems()
{
    auto *band = dynamic_cast<TqvxBand *>(Component());
    if (band && SingleSelection())
        AddMenuItem(caption("mvStretch"), 10, band->Stretched());
}

bool TqvxColumnHeaderEditor::Execute(int Tag, bool Checked)
{
    // Handles tag 10 itself and does not go through TqvxBandEditor::Execute, so the tags 11 to 14
    // have no effect on a column header.
    TqvxBand *band = ModifiableBand();
    if (!band)
        return false;
    if (Tag == 10)
        band->SetStretched(Checked);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Dialog controls and subreports

bool TqvxDialogControlEditor::Edit()
{
    // Opens the script at the control's click handler, creating the handler if the control has
    // none. It needs a designer that is also an editors host and has a report. False is returned
    // when the report is left as it was, and true once a handler has been assigned.
    auto *control = dynamic_cast<TqvxDialogControl *>(Component());
    TqvxCustomDesigner *designer = Designer();
    auto *host = dynamic_cast<TqvxEditorsHost *>(designer);
    if (!control || !host || !designer->Report())
        return false;
    const QString language = designer->Report()->ScriptLanguage();
    // A local copy of the script: a procedure added to it reaches the designer only through
    // SetCode below.
    QStringList lines = designer->Code();
    // A control that already names a handler is only shown in the code window; neither the control
    // nor the script is changed.
    if (!control->OnClick.isEmpty()) {
        const int found = LocateProcedure(lines, language, control->OnClick);
        host->SwitchToCodeWindow();
        host->SetCodeCaretPos(1, found + 3);
        return false;
    }
    const QString name = control->Name() + QStringLiteral("OnClick");
    const int found = LocateProcedure(lines, language, name);
    const int line = found < 0 ? AddEventHandler(lines, language, QStringLiteral("TqvxNotifyEvent"), name) : found + 3;
    // A script without a place for a procedure keeps the control without a handler.
    if (line < 0)
        return false;
    // The name is assigned only after a place for the procedure is certain, so the control never
    // points to a handler that could not be added.
    control->OnClick = name;
    host->SwitchToCodeWindow();
    // The script is written back only when a procedure was added to it, and before the caret is
    // set, because the caret line refers to the new text.
    if (found < 0)
        host->SetCode(lines);
    host->SetCodeCaretPos(3, line);
    return true;
}

// Takes the designer to the subreport's page. The result is false even then, since only the view
// has changed and not the report.
bool TqvxSubreportEditor::Edit()
{
    auto *subreport = dynamic_cast<TqvxSubreport *>(Component());
    if (subreport && subreport->Page() && Designer())
        Designer()->SetPage(subreport->Page());
    return false;
}

void TqvxSubreportEditor::GetMenuItems()
{
    // Both the menu and Execute work on the editor's own component and do not look at the
    // selection.
    if (auto *subreport = dynamic_cast<TqvxSubreport *>(Component()))
        AddMenuItem(caption("srParent"), 0, subreport->PrintOnParent());
}

bool TqvxSubreportEditor::Execute(int Tag, bool Checked)
{
    auto *subreport = dynamic_cast<TqvxSubreport *>(Component());
    // The lock has to be checked here because this editor does not use the band editors'
    // ModifiableBand.
    if (!subreport || subreport->Restrictions().Contains(rfDontModify))
        return false;
    if (Tag == 0)
        subreport->SetPrintOnParent(Checked);
    return true;
}

// ---------------------------------------------------------------------------------------------

void qvxCompEditorsStartup()
{
    // Pairs each component class with its editor. TqvxMemoEditor and TqvxLineEditor are registered
    // twice, once for the ordinary view and once for its DMP counterpart.
    TqvxComponentEditorCollection &registry = ComponentEditorRegistry();
    registry.Register(&TqvxReportPage::StaticClassInfo(), ComponentEditorClassOf<TqvxPageEditor>());
    registry.Register(&TqvxMemoView::StaticClassInfo(), ComponentEditorClassOf<TqvxMemoEditor>());
    registry.Register(&TqvxSysMemoView::StaticClassInfo(), ComponentEditorClassOf<TqvxSysMemoEditor>());
    registry.Register(&TqvxDMPMemoView::StaticClassInfo(), ComponentEditorClassOf<TqvxMemoEditor>());
    registry.Register(&TqvxLineView::StaticClassInfo(), ComponentEditorClassOf<TqvxLineEditor>());
    registry.Register(&TqvxDMPLineView::StaticClassInfo(), ComponentEditorClassOf<TqvxLineEditor>());
    registry.Register(&TqvxPictureView::StaticClassInfo(), ComponentEditorClassOf<TqvxPictureEditor>());
    registry.Register(&TqvxBand::StaticClassInfo(), ComponentEditorClassOf<TqvxBandEditor>());
    registry.Register(&TqvxDataBand::StaticClassInfo(), ComponentEditorClassOf<TqvxDataBandEditor>());
    registry.Register(&TqvxHeader::StaticClassInfo(), ComponentEditorClassOf<TqvxHeaderEditor>());
    registry.Register(&TqvxPageHeader::StaticClassInfo(), ComponentEditorClassOf<TqvxPageHeaderEditor>());
    registry.Register(&TqvxPageFooter::StaticClassInfo(), ComponentEditorClassOf<TqvxPageFooterEditor>());
    registry.Register(&TqvxGroupHeader::StaticClassInfo(), ComponentEditorClassOf<TqvxGroupHeaderEditor>());
    registry.Register(&TqvxColumnHeader::StaticClassInfo(), ComponentEditorClassOf<TqvxColumnHeaderEditor>());
    registry.Register(&TqvxColumnFooter::StaticClassInfo(), ComponentEditorClassOf<TqvxColumnFooterEditor>());
    registry.Register(&TqvxOverlay::StaticClassInfo(), ComponentEditorClassOf<TqvxOverlayEditor>());
    registry.Register(&TqvxDialogControl::StaticClassInfo(), ComponentEditorClassOf<TqvxDialogControlEditor>());
    registry.Register(&TqvxSubreport::StaticClassInfo(), ComponentEditorClassOf<TqvxSubreportEditor>());
}

void qvxCompEditorsShutdown()
{
    // Removal goes by editor class, so the two editors registered for two components each appear
    // once: 18 registrations are matched by 16 entries. An editor added to the startup list needs
    // an entry here as well.
    TqvxComponentEditorCollection &registry = ComponentEditorRegistry();
    for (TqvxComponentEditorClass editor :
         {ComponentEditorClassOf<TqvxPageEditor>(), ComponentEditorClassOf<TqvxMemoEditor>(),
          ComponentEditorClassOf<TqvxSysMemoEditor>(), ComponentEditorClassOf<TqvxLineEditor>(),
          ComponentEditorClassOf<TqvxPictureEditor>(), ComponentEditorClassOf<TqvxBandEditor>(),
          ComponentEditorClassOf<TqvxDataBandEditor>(), ComponentEditorClassOf<TqvxHeaderEditor>(),
          ComponentEditorClassOf<TqvxPageHeaderEditor>(), ComponentEditorClassOf<TqvxPageFooterEditor>(),
          ComponentEditorClassOf<TqvxGroupHeaderEditor>(), ComponentEditorClassOf<TqvxColumnHeaderEditor>(),
          ComponentEditorClassOf<TqvxColumnFooterEditor>(), ComponentEditorClassOf<TqvxOverlayEditor>(),
          ComponentEditorClassOf<TqvxDialogControlEditor>(), ComponentEditorClassOf<TqvxSubreportEditor>()})
        registry.UnRegister(editor);
}
