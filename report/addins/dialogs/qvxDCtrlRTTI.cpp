/*
 * Makes the dialog controls known to scripts and carries out the script's reads and writes of four
 * list members. The constructor declares the enumerations, then the control classes under one
 * parent name, and tags the extra members of the two list boxes with ids. When a script uses such
 * a member, Perform gets its id with the call, takes the wrapped control out of the calling object
 * and sets or returns the value. The two free functions add and remove the whole module through
 * one factory function.
 */
#include "qvxDCtrlRTTI.h"

#include "od_ibindingsStartup.h"
#include "qvxDCtrl.h"

namespace qvxDCtrlRTTI {

namespace {

// Each id ties a member declared in the constructor to its case in Perform. ItemIndex needs two
// ids because the two list boxes wrap different control types.
enum : int { ListItemIndex, CheckListChecked, CheckListState, CheckListItemIndex };

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    // Enumerations of the controls' properties that no earlier module names.
    for (const TTypeInfo *type : {&TypeInfoTBevelShape(), &TypeInfoTBevelStyle(), &TypeInfoTButtonLayout(), &TypeInfoTBitBtnKind(),
                                  &TypeInfoTDateTimeKind(), &TypeInfoTDTDateFormat()})
        if (S->FindLocal(type->Name) == nullptr)
            S->AddEnum(type->Name, type->EnumNames.join(QStringLiteral(", ")));

    // The edit, memo and masked edit build their class info over TqvxCustomEditControl, but
    // scripts get TqvxDialogControl as their parent like the rest.
    const QString Base = QStringLiteral("TqvxDialogControl");
    Class(TqvxLabelControl::StaticClassInfo(), Base);
    Class(TqvxEditControl::StaticClassInfo(), Base);
    Class(TqvxMemoControl::StaticClassInfo(), Base);
    Class(TqvxButtonControl::StaticClassInfo(), Base);
    Class(TqvxCheckBoxControl::StaticClassInfo(), Base);
    Class(TqvxRadioButtonControl::StaticClassInfo(), Base);
    // The class variable is kept only where members are added by hand; C is used again for the
    // check list box below.
    TodClassVariable *C = Class(TqvxListBoxControl::StaticClassInfo(), Base);
    Prop(C, QStringLiteral("ItemIndex"), QStringLiteral("Integer"), ListItemIndex, true);
    Class(TqvxComboBoxControl::StaticClassInfo(), Base);
    Class(TqvxDateEditControl::StaticClassInfo(), Base);
    Class(TqvxImageControl::StaticClassInfo(), Base);
    Class(TqvxBevelControl::StaticClassInfo(), Base);
    Class(TqvxPanelControl::StaticClassInfo(), Base);
    Class(TqvxGroupBoxControl::StaticClassInfo(), Base);
    Class(TqvxBitBtnControl::StaticClassInfo(), Base);
    Class(TqvxSpeedButtonControl::StaticClassInfo(), Base);
    Class(TqvxMaskEditControl::StaticClassInfo(), Base);
    C = Class(TqvxCheckListBoxControl::StaticClassInfo(), Base);
    IndexProp(C, QStringLiteral("Checked"), QStringLiteral("Integer"), QStringLiteral("Boolean"), CheckListChecked, false);
    IndexProp(C, QStringLiteral("State"), QStringLiteral("Integer"), QStringLiteral("TCheckBoxState"), CheckListState, false);
    Prop(C, QStringLiteral("ItemIndex"), QStringLiteral("Integer"), CheckListItemIndex, true);
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    // The control layer raises "List index out of bounds" for an item the list does not have;
    // the script sees it as its error.
    switch (Id) {
    case ListItemIndex: {
        TListBox *list = Self<TqvxListBoxControl>(Call).Wrapped();
        if (Call.IsSet) {
            list->SetItemIndex(Call.Value().AsInteger());
            break;
        }
        return Variant(list->ItemIndex());
    }
    case CheckListChecked: {
        TCheckListBox *list = Self<TqvxCheckListBoxControl>(Call).Wrapped();
        if (Call.IsSet) {
            // Arg(0) is the item and Value the assigned state: Checked[2] := True in a script
            // becomes SetChecked(2, true).
            list->SetChecked(Call.Arg(0).AsInteger(), Call.Value().AsBoolean());
            break;
        }
        return Variant(list->Checked(Call.Arg(0).AsInteger()));
    }
    case CheckListState: {
        TCheckListBox *list = Self<TqvxCheckListBoxControl>(Call).Wrapped();
        if (Call.IsSet) {
            const int state = Call.Value().AsInteger();
            // Checked while still an integer, so that the cast below only ever gets a value from
            // cbUnchecked to cbGrayed.
            if (state < cbUnchecked || state > cbGrayed)
                throw EodBindingError(QStringLiteral("%1: %2 is not a check box state").arg(Call.Member).arg(state));
            list->SetState(Call.Arg(0).AsInteger(), TCheckBoxState(state));
            break;
        }
        return Variant(int(list->State(Call.Arg(0).AsInteger())));
    }
    case CheckListItemIndex: {
        TCheckListBox *list = Self<TqvxCheckListBoxControl>(Call).Wrapped();
        if (Call.IsSet) {
            list->SetItemIndex(Call.Value().AsInteger());
            break;
        }
        return Variant(list->ItemIndex());
    }
    default: break;
    }
    // Every completed write ends here, as does an id without a case; only reads return from inside
    // the switch.
    return Variant(0);
}

} // namespace qvxDCtrlRTTI

void RegisterDialogControlsRTTI()
{
    RegisterBindingModule(mpDialogControls, &CreateRTTIModule<qvxDCtrlRTTI::TFunctions>);
}

void UnRegisterDialogControlsRTTI()
{
    // The same template instance as in the registration, since the factory's address is all that
    // is passed to find the module.
    UnregisterBindingModule(&CreateRTTIModule<qvxDCtrlRTTI::TFunctions>);
}
