/*
 * Builds the context menu items of report objects and text objects and carries out the chosen one
 * on the selection. GetMenuItems gives an item a tag and takes its check mark from the editor's
 * own object; Execute receives that tag and applies the new state to the objects from
 * ModifiableSelection. The text editor passes tags to the view editor first and then handles its
 * own. Format and hyperlink are edited by dialogs held in two replaceable hooks, which change the
 * editor's own object before the result is copied to the others.
 */
#include "qvxCustomEditors.h"

#include "ComponentStream.h"

#include "qvxClass.h"
#include "qvxClass_services.h"
#include "qvxClass_views.h"
#include "qvxDsgnIntf.h"
#include "qvxRes.h"

#include <QBuffer>
#include <QStringList>

namespace {

// The text objects are reached through their published properties, by class name, so that this
// unit does not depend on the unit that defines them.
const QString &memoClassName()
{
    static const QString name = QStringLiteral("TqvxCustomMemoView");
    return name;
}

const QString &dmpMemoClassName()
{
    static const QString name = QStringLiteral("TqvxDMPMemoView");
    return name;
}

// An object without the property counts as having the flag off, so the menu can still be built for
// it.
bool memoFlag(const TqvxComponent *Memo, const char *Name)
{
    const TPropInfo *prop = Memo->ClassInfo().FindProperty(QString::fromLatin1(Name));
    return prop && GetOrdProp(*Memo, *prop) != 0;
}

// A missing or read-only property is passed over silently.
void setMemoOrdinal(TqvxComponent *Memo, const char *Name, std::int64_t Value)
{
    const TPropInfo *prop = Memo->ClassInfo().FindProperty(QString::fromLatin1(Name));
    if (prop && prop->IsWritable())
        SetOrdProp(*Memo, *prop, Value);
}

QString caption(const char *Key)
{
    return GlobalResources().Get(QLatin1String(Key));
}

// The flag items of text objects: tag, resource key, property.
struct MemoFlagItem
{
    int Tag;
    const char *Key;
    const char *Property;
};

// GetMenuItems and Execute both read this table. The tags must stay within the 3 to 8 range that
// TqvxCustomMemoEditor::Execute accepts; a tag outside it would show in the menu and do nothing
// unless that test is widened too.
const MemoFlagItem memoFlagItems[] = {
    {3, "mvAutoWidth", "AutoWidth"},      {4, "mvWWrap", "WordWrap"},
    {5, "mvSuppress", "SuppressRepeated"}, {6, "mvHideZ", "HideZeros"},
    {7, "mvExpr", "AllowExpressions"},     {8, "mvHTML", "AllowHTMLTags"},
};

} // namespace

namespace {

// Takes the reader and writer an object declares for one of its defined properties.
class TDefinedPropertyProbe : public TFiler
{
public:
    TDefinedPropertyProbe(QIODevice &Stream, const QString &Name) : TFiler(Stream), FName(Name) {}
    void DefineProperty(const QString &Name, const TReaderProc &ReadData, const TWriterProc &WriteData, bool) override
    {
        // A property counts when it has both a reader and a writer. The name is compared without
        // regard to case, and the last flag is ignored, so the pair is taken whatever that flag
        // says.
        if (Name.compare(FName, Qt::CaseInsensitive) == 0 && ReadData && WriteData) {
            Read = ReadData;
            Write = WriteData;
        }
    }
    void DefineBinaryProperty(const QString &, const TStreamProc &, const TStreamProc &, bool) override {}

    TReaderProc Read;
    TWriterProc Write;

private:
    QString FName;
};

} // namespace

// Tries two ways: an object property published on both sides is copied with Assign; otherwise the
// source's defined property is written to a memory buffer and read back by the target. False means
// nothing was copied, because an object was null or the source had no writer or the target no
// reader.
bool CopyNamedProperty(TPersistent &From, TPersistent &To, const QString &Name)
{
    const TPropInfo *from = From.ClassInfo().FindProperty(Name);
    const TPropInfo *to = To.ClassInfo().FindProperty(Name);
    if (from && to && from->GetObj && to->GetObj) {
        TPersistent *source = from->GetObj(From);
        TPersistent *target = to->GetObj(To);
        if (!source || !target)
            return false;
        target->Assign(source);
        return true;
    }
    QBuffer data;
    data.open(QIODevice::ReadWrite);
    TDefinedPropertyProbe source(data, Name);
    TDefinedPropertyProbe target(data, Name);
    From.DefinePropertiesOn(source);
    To.DefinePropertiesOn(target);
    if (!source.Write || !target.Read)
        return false;
    {
        TWriter writer(data);
        source.Write(writer);
    }
    data.seek(0);
    TReader reader(data);
    target.Read(reader);
    return true;
}

// Returns a reference to one shared hook, so a caller can install the dialog by assignment. While
// it is empty, Execute treats the hyperlink command as cancelled.
TqvxObjectEditorDialog &HyperlinkEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

// Works like the hyperlink hook; while it is empty, the format command changes nothing.
TqvxObjectEditorDialog &FormatEditorDialog()
{
    static TqvxObjectEditorDialog dialog;
    return dialog;
}

// Uses the designer's selection, or the editor's own object when there is no designer. Null
// entries and objects restricted by rfDontModify are left out, so the result can be empty and the
// commands then return what they had.
std::vector<TqvxComponent *> TqvxViewEditor::ModifiableSelection() const
{
    std::vector<TqvxComponent *> result;
    auto add = [&result](TqvxComponent *c) {
        if (c && !c->Restrictions().Contains(rfDontModify))
            result.push_back(c);
    };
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
    // Shift and shift-over are two values of one mode, so at most one of them is checked.
    AddMenuItem(caption("mvShift"), 51, view->ShiftMode() == smAlways);
    AddMenuItem(caption("mvShiftOver"), 52, view->ShiftMode() == smWhenOverlapped);
    AddMenuItem(caption("mvVisible"), 53, view->Visible());
    AddMenuItem(caption("mvPrintable"), 54, view->Printable());
}

// True means at least one view was reached, not that a value differed. Tag 50 is handled here
// although TqvxCustomMemoEditor adds its menu item.
bool TqvxViewEditor::Execute(int Tag, bool Checked)
{
    if (Tag < 50 || Tag > 54)
        return false;
    // Cancelling the dialog returns before the selection is visited, so no change is reported.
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
        // Unchecking either shift item falls back to smDontShift; checking one replaces the other.
        case 51: view->SetShiftMode(Checked ? smAlways : smDontShift); break;
        case 52: view->SetShiftMode(Checked ? smWhenOverlapped : smDontShift); break;
        case 53: view->SetVisible(Checked); break;
        case 54: view->SetPrintable(Checked); break;
        }
        result = true;
    }
    return result;
}

void TqvxCustomMemoEditor::GetMenuItems()
{
    TqvxComponent *memo = Component();
    if (!memo)
        return;
    AddMenuItem(caption("mvFormat"), 1, false);
    AddMenuItem(caption("mvHyperlink"), 50, false);
    AddMenuItem(caption("mvClear"), 2, false);
    // Separators carry tag -1, which both Execute methods reject.
    AddMenuItem(QStringLiteral("-"), -1, false);
    const bool dotMatrix = memo->InheritsFrom(dmpMemoClassName());
    // Dot-matrix text objects do not get the HTML item, tag 8.
    for (const MemoFlagItem &item : memoFlagItems)
        if (!(dotMatrix && item.Tag == 8))
            AddMenuItem(caption(item.Key), item.Tag, memoFlag(memo, item.Property));
    AddMenuItem(QStringLiteral("-"), -1, false);
    const TPropInfo *stretch = memo->ClassInfo().FindProperty(u"StretchMode");
    // Without a StretchMode property the mode reads as smDontStretch, which leaves both stretch
    // items unchecked.
    const std::int64_t mode = stretch ? GetOrdProp(*memo, *stretch) : std::int64_t(smDontStretch);
    AddMenuItem(caption("mvStretch"), 40, mode == smActualHeight);
    AddMenuItem(caption("mvStretchToMax"), 41, mode == smMaxHeight);
    TqvxViewEditor::GetMenuItems();
}

// The inherited call runs first and its result is kept. Tag 53 is finished there and returns at
// the memoTag test; tag 4 gets false there and goes on to the text objects below.
bool TqvxCustomMemoEditor::Execute(int Tag, bool Checked)
{
    bool result = TqvxViewEditor::Execute(Tag, Checked);
    // The view items are the view editor's alone: a cancelled hyperlink dialog must not come
    // back as a change of every selected text object.
    const bool memoTag = Tag == 1 || Tag == 2 || (Tag >= 3 && Tag <= 8) || Tag == 40 || Tag == 41;
    if (!memoTag)
        return result;
    if (Tag == 1 && !(FormatEditorDialog() && FormatEditorDialog()(Component(), Designer())))
        return result;
    for (TqvxComponent *memo : ModifiableSelection()) {
        // A mixed selection is allowed: objects that are not text objects are skipped.
        if (!memo->InheritsFrom(memoClassName()))
            continue;
        switch (Tag) {
        case 1:
            // The dialog changed the editor's own object; the others take its formats.
            if (memo != Component())
                CopyNamedProperty(*Component(), *memo, QStringLiteral("Formats"));
            break;
        case 2:
            if (const TPropInfo *p = memo->ClassInfo().FindProperty(u"Memo"))
                SetStringsProp(*memo, *p, QStringList());
            break;
        case 40: setMemoOrdinal(memo, "StretchMode", Checked ? smActualHeight : smDontStretch); break;
        case 41: setMemoOrdinal(memo, "StretchMode", Checked ? smMaxHeight : smDontStretch); break;
        default:
            // Tags 3 to 8 end up here; tag 4, for example, finds WordWrap and sets it to the new
            // check state.
            for (const MemoFlagItem &item : memoFlagItems)
                if (item.Tag == Tag)
                    setMemoOrdinal(memo, item.Property, Checked);
            break;
        }
        result = true;
    }
    return result;
}

// Registers the view editor under the class TqvxView; qvxCustomEditorsShutdown takes the entry
// back by the editor's class.
void qvxCustomEditorsStartup()
{
    ComponentEditorRegistry().Register(&TqvxView::StaticClassInfo(), ComponentEditorClassOf<TqvxViewEditor>());
}

void qvxCustomEditorsShutdown()
{
    ComponentEditorRegistry().UnRegister(ComponentEditorClassOf<TqvxViewEditor>());
}
