/*
 * Gives scripts the common dialogs and the message and input prompts. The constructor registers
 * the option types, the dialog classes and three global functions; Perform sends Execute to the
 * dialog object and the functions to the UI service. The startup function makes the dialog classes
 * and this module known, and the shutdown function withdraws them in reverse order.
 */
#include "od_idialogsrtti.h"

#include "od_ibindingsStartup.h"

#include "Dialogs.h"
#include "UIService.h"

namespace od_idialogsrtti {

namespace {

enum : int { Execute, MessageDlgId, InputBoxId, InputQueryId };

// The buttons a message box can have: one bit per name of TMsgDlgButtons.
constexpr TMsgDlgButtons AllButtons = (1u << (mbHelp + 1)) - 1;

// A set argument: its integer, or the members a set constructor lists.
TMsgDlgButtons SetArg(const Variant &Value)
{
    // Both forms end as one bit mask. Array elements are combined with OR directly, so each must
    // already be a bit value and not an ordinal: elements 1, 2 and 8 give 11. Repeated members do
    // no harm, and an empty array gives 0.
    const Variant Set = Value.Deref();
    if (!Set.IsArray())
        return TMsgDlgButtons(Set.AsInteger());
    TMsgDlgButtons Bits = 0;
    // Both bounds are inclusive and are taken from the array, so it need not start at 0.
    for (int i = Set.ArrayLowBound(1); i <= Set.ArrayHighBound(1); ++i)
        Bits |= TMsgDlgButtons(Set.GetElement({i}).AsInteger());
    return Bits;
}

} // namespace

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    S->AddEnumSet(QStringLiteral("TOpenOptions"),
                  QStringLiteral("ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, "
                                 "ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, "
                                 "ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, "
                                 "ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing"));
    S->AddEnum(QStringLiteral("TFileEditStyle"), QStringLiteral("fsEdit, fsComboBox"));
    S->AddEnumSet(QStringLiteral("TColorDialogOptions"),
                  QStringLiteral("cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor"));
    S->AddEnumSet(QStringLiteral("TFontDialogOptions"),
                  QStringLiteral("fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, "
                                 "fdNoOEMFonts, fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, "
                                 "fdWysiwyg, fdLimitSize, fdScalableOnly, fdApplyButton"));
    S->AddEnum(QStringLiteral("TFontDialogDevice"), QStringLiteral("fdScreen, fdPrinter, fdBoth"));
    S->AddEnum(QStringLiteral("TPrintRange"), QStringLiteral("prAllPages, prSelection, prPageNums"));
    S->AddEnumSet(QStringLiteral("TPrintDialogOptions"),
                  QStringLiteral("poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile"));
    // The order must match the native TMsgDlgType, since Perform checks and casts the bare
    // ordinal.
    S->AddEnum(QStringLiteral("TMsgDlgType"), QStringLiteral("mtWarning, mtError, mtInformation, mtConfirmation, mtCustom"));
    S->AddEnumSet(QStringLiteral("TMsgDlgButtons"),
                  QStringLiteral("mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp"));

    TodClassVariable *C = Class(TCommonDialog::StaticClassInfo(), QStringLiteral("TComponent"));
    // Execute is registered once, on the common ancestor. The six dialog classes below inherit it,
    // and their calls arrive under the same id.
    Method(C, QStringLiteral("function Execute: Boolean"), Execute);
    Class(TOpenDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));
    Class(TSaveDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));
    Class(TColorDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));
    Class(TFontDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));
    Class(TPrintDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));
    Class(TPrinterSetupDialog::StaticClassInfo(), QStringLiteral("TCommonDialog"));

    const QString Other = QStringLiteral("ctOther");
    Func(QStringLiteral("function MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer"),
         MessageDlgId, Other);
    Func(QStringLiteral("function InputBox(ACaption, APrompt, ADefault: string): string"), InputBoxId, Other);
    // Value is a var parameter at position 2, the position Perform writes the entered text back
    // to.
    Func(QStringLiteral("function InputQuery(ACaption, APrompt: string; var Value: string): Boolean"), InputQueryId, Other);
}

Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    case Execute: return Variant(Self<TCommonDialog>(Call).Execute());
    case MessageDlgId: {
        const int Type = Call.Arg(1).AsInteger();
        // Checked before the cast, so only one of the five listed types reaches the service.
        // Counted from 0 they are 0 to 4; a 5 raises the error.
        if (Type < mtWarning || Type > mtCustom)
            throw EodBindingError(QStringLiteral("MessageDlg: %1 is no message type").arg(Type));
        // Bits beyond the last button are dropped. With mbHelp as the eleventh name, ordinal 10,
        // the mask is 2047, so 2049 becomes 1.
        const TMsgDlgButtons Buttons = SetArg(Call.Arg(2)) & AllButtons;
        return Variant(int(UIService().MessageDlg(Call.Arg(0).AsString(), TMsgDlgType(Type), Buttons, Call.Arg(3).AsInteger())));
    }
    case InputBoxId: return Variant(UIService().InputBox(Call.Arg(0).AsString(), Call.Arg(1).AsString(), Call.Arg(2).AsString()));
    case InputQueryId: {
        // A local copy, because InputQuery changes its text argument in place while the script's
        // variable can only be set through the call.
        QString Value = Call.Arg(2).AsString();
        const bool Confirmed = UIService().InputQuery(Call.Arg(0).AsString(), Call.Arg(1).AsString(), Value);
        // Written back in either case: cancelled, the value is the initial text.
        Call.SetArg(2, Variant(Value));
        return Variant(Confirmed);
    }
    default: break;
    }
    return Variant::Null();
}

} // namespace od_idialogsrtti

void od_idialogsrttiStartup()
{
    // The dialog classes are registered before the module whose constructor refers to them;
    // shutdown goes the opposite way.
    RegisterDialogsClasses();
    RegisterBindingModule(mpDialogs, &CreateRTTIModule<od_idialogsrtti::TFunctions>);
}

void od_idialogsrttiShutdown()
{
    // The module is identified by its factory function, so this must be the same instantiation
    // that startup registered.
    UnregisterBindingModule(&CreateRTTIModule<od_idialogsrtti::TFunctions>);
    UnRegisterDialogsClasses();
}
