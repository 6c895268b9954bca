/*
 * Makes visual controls, forms and the application object usable from scripts. Constructing the
 * module declares constants, enumerated types and classes on a script and ties each callable
 * member to an integer id. When a script uses such a member, the call arrives in Perform with that
 * id and is carried out on the live object. Events take another way: they are bound to an adapter
 * factory and have no id. Startup registers the control classes before the module, and shutdown
 * undoes those steps in reverse.
 */
#include "od_iformsrtti.h"

#include "od_ibindingsStartup.h"

#include "ClassRegistry.h"
#include "Controls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "od_ievents.h"

#include <utility>

namespace od_iformsrtti {

namespace {

// These ids are the link between the declarations in the constructor and the switch in Perform.
// Both sides use the names, so reordering is harmless. A new member needs an id, a declaration and
// a case; without the case the call ends in the default branch and yields Null with no error.
enum : int {
    ControlParent, ControlHide, ControlShow, ControlSetBounds,
    WinSetFocus,
    ComboDroppedDown, ComboItemIndex,
    ListItemIndex, ListSelCount, ListSelected,
    FormClose, FormHide, FormShow, FormShowModal, FormCanvas, FormModalResult,
    AppMinimize, AppProcessMessages, AppRestore, AppExeName,
};

using TNamedValue = std::pair<const char *, int>;

// Codes 8 to 11 have no name: the list jumps from mrNo, 7, to mrAll, 12, so a position in the
// table is not the code.
const TNamedValue ModalResults[] = {
    {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrAbort", 3}, {"mrRetry", 4}, {"mrIgnore", 5},
    {"mrYes", 6},  {"mrNo", 7}, {"mrAll", 12},   {"mrNoToAll", 13}, {"mrYesToAll", 14},
};

// crSize and crSizeAll share -22; -5 has no name.
const TNamedValue Cursors[] = {
    {"crDefault", 0},     {"crNone", -1},       {"crArrow", -2},      {"crCross", -3},       {"crIBeam", -4},
    {"crSize", -22},      {"crSizeNESW", -6},   {"crSizeNS", -7},     {"crSizeNWSE", -8},    {"crSizeWE", -9},
    {"crUpArrow", -10},   {"crHourGlass", -11}, {"crDrag", -12},      {"crNoDrop", -13},     {"crHSplit", -14},
    {"crVSplit", -15},    {"crMultiDrag", -16}, {"crSQLWait", -17},   {"crNo", -18},         {"crAppStart", -19},
    {"crHelp", -20},      {"crHandPoint", -21}, {"crSizeAll", -22},
};

const TNamedValue BorderStyles[] = {
    {"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5},
};

// The list begins at VK_RBUTTON: code 1 has no name.
const TNamedValue KeyCodes[] = {
    {"VK_RBUTTON", 2},    {"VK_CANCEL", 3},     {"VK_MBUTTON", 4},    {"VK_BACK", 8},       {"VK_TAB", 9},
    {"VK_RETURN", 13},    {"VK_SHIFT", 16},     {"VK_CONTROL", 17},   {"VK_MENU", 18},      {"VK_PAUSE", 19},
    {"VK_CAPITAL", 20},   {"VK_ESCAPE", 27},    {"VK_SPACE", 32},     {"VK_PRIOR", 33},     {"VK_NEXT", 34},
    {"VK_END", 35},       {"VK_HOME", 36},      {"VK_LEFT", 37},      {"VK_UP", 38},        {"VK_RIGHT", 39},
    {"VK_DOWN", 40},      {"VK_INSERT", 45},    {"VK_DELETE", 46},    {"VK_HELP", 47},      {"VK_LWIN", 91},
    {"VK_RWIN", 92},      {"VK_APPS", 93},      {"VK_NUMPAD0", 96},   {"VK_NUMPAD1", 97},   {"VK_NUMPAD2", 98},
    {"VK_NUMPAD3", 99},   {"VK_NUMPAD4", 100},  {"VK_NUMPAD5", 101},  {"VK_NUMPAD6", 102},  {"VK_NUMPAD7", 103},
    {"VK_NUMPAD8", 104},  {"VK_NUMPAD9", 105},  {"VK_MULTIPLY", 106}, {"VK_ADD", 107},      {"VK_SEPARATOR", 108},
    {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110},  {"VK_DIVIDE", 111},   {"VK_F1", 112},       {"VK_F2", 113},
    {"VK_F3", 114},       {"VK_F4", 115},       {"VK_F5", 116},       {"VK_F6", 117},       {"VK_F7", 118},
    {"VK_F8", 119},       {"VK_F9", 120},       {"VK_F10", 121},      {"VK_F11", 122},      {"VK_F12", 123},
    {"VK_NUMLOCK", 144},  {"VK_SCROLL", 145},
};

const TNamedValue TextAlignments[] = {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}};


// N is deduced from the array itself, so a table can gain a row without a length to keep in step.
template <size_t N>
void AddConsts(TodScript *S, const TNamedValue (&Values)[N])
{
    for (const auto &[Name, Value] : Values)
        S->AddConst(QLatin1String(Name), QStringLiteral("Integer"), Variant(Value));
}

} // namespace

// Ancestors are declared before the classes that name them as parent: TControl, then TWinControl,
// then TCustomComboBox, then TComboBox. TCanvas, the type of a form's Canvas property, comes from
// the graphics module, which stands earlier in the list.
TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = Script();
    AddConsts(S, ModalResults);
    AddConsts(S, Cursors);
    AddConsts(S, BorderStyles);
    AddConsts(S, KeyCodes);
    // The cursors a second time: a name already known keeps its first value.
    for (const auto &[Name, Value] : Cursors)
        if (S->FindLocal(QLatin1String(Name)) == nullptr)
            S->AddConst(QLatin1String(Name), QStringLiteral("Integer"), Variant(Value));
    // These are integer types and not enumerations, because their values are the integer constants
    // of the tables, such as taCenter, 2.
    for (const char *Name : {"TFormBorderStyle", "TBorderStyle", "TAlignment", "TLeftRight"})
        S->AddType(QLatin1String(Name), fvtInt);
    AddConsts(S, TextAlignments);

    // AddEnumSet is for types whose values combine, as Shift and the left button can be down
    // together; AddEnum is for types that hold one value at a time.
    S->AddEnumSet(QStringLiteral("TShiftState"), QStringLiteral("ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble"));
    S->AddEnum(QStringLiteral("TAlign"), QStringLiteral("alNone, alTop, alBottom, alLeft, alRight, alClient"));
    S->AddEnum(QStringLiteral("TMouseButton"), QStringLiteral("mbLeft, mbRight, mbMiddle"));
    S->AddEnumSet(QStringLiteral("TAnchors"), QStringLiteral("akLeft, akTop, akRight, akBottom"));
    S->AddEnum(QStringLiteral("TBevelCut"), QStringLiteral("bvNone, bvLowered, bvRaised, bvSpace"));
    S->AddEnum(QStringLiteral("TTextLayout"), QStringLiteral("tlTop, tlCenter, tlBottom"));
    S->AddEnum(QStringLiteral("TEditCharCase"), QStringLiteral("ecNormal, ecUpperCase, ecLowerCase"));
    S->AddEnum(QStringLiteral("TScrollStyle"), QStringLiteral("ssNone, ssHorizontal, ssVertical, ssBoth"));
    S->AddEnum(QStringLiteral("TComboBoxStyle"),
               QStringLiteral("csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable"));
    S->AddEnum(QStringLiteral("TCheckBoxState"), QStringLiteral("cbUnchecked, cbChecked, cbGrayed"));
    S->AddEnum(QStringLiteral("TListBoxStyle"), QStringLiteral("lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable"));
    S->AddEnum(QStringLiteral("TWindowState"), QStringLiteral("wsNormal, wsMinimized, wsMaximized"));
    S->AddEnum(QStringLiteral("TFormStyle"), QStringLiteral("fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop"));
    S->AddEnumSet(QStringLiteral("TBorderIcons"), QStringLiteral("biSystemMenu, biMinimize, biMaximize, biHelp"));
    S->AddEnum(QStringLiteral("TPosition"),
               QStringLiteral("poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter"));
    S->AddEnum(QStringLiteral("TCloseAction"), QStringLiteral("caNone, caHide, caFree, caMinimize"));

    // C holds the class that the following members attach to and is reused, so a member line moved
    // past the next assignment would land on another class. The last argument of Prop says whether
    // the property can be written. It is true where Perform tests Call.IsSet, and the two must
    // change together.
    TodClassVariable *C = Class(TControl::StaticClassInfo(), QStringLiteral("TComponent"));
    Prop(C, QStringLiteral("Parent"), QStringLiteral("TWinControl"), ControlParent, true);
    Method(C, QStringLiteral("procedure Hide"), ControlHide);
    Method(C, QStringLiteral("procedure Show"), ControlShow);
    Method(C, QStringLiteral("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer)"), ControlSetBounds);
    // The adapter type must fit the parameters of the event: pressing and releasing a mouse button
    // share TodMouseEvent, while moving has an adapter type of its own.
    Event(C, QStringLiteral("OnCanResize"), &CreateEventAdapter<TodCanResizeEvent>);
    Event(C, QStringLiteral("OnClick"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnDblClick"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnMouseDown"), &CreateEventAdapter<TodMouseEvent>);
    Event(C, QStringLiteral("OnMouseMove"), &CreateEventAdapter<TodMouseMoveEvent>);
    Event(C, QStringLiteral("OnMouseUp"), &CreateEventAdapter<TodMouseEvent>);
    Event(C, QStringLiteral("OnResize"), &CreateEventAdapter<TodNotifyEvent>);

    // Focus and keyboard events start at this level, so a class placed directly under TControl,
    // such as TLabel, does not gain them.
    C = Class(TWinControl::StaticClassInfo(), QStringLiteral("TControl"));
    Method(C, QStringLiteral("procedure SetFocus"), WinSetFocus);
    Event(C, QStringLiteral("OnEnter"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnExit"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnKeyDown"), &CreateEventAdapter<TodKeyEvent>);
    Event(C, QStringLiteral("OnKeyPress"), &CreateEventAdapter<TodKeyPressEvent>);
    Event(C, QStringLiteral("OnKeyUp"), &CreateEventAdapter<TodKeyEvent>);

    // Classes with nothing to add are still declared, so that a script can name them and reach
    // what their parent offers.
    Class(TCustomControl::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TGraphicControl::StaticClassInfo(), QStringLiteral("TControl"));
    Class(TGroupBox::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TLabel::StaticClassInfo(), QStringLiteral("TControl"));
    Class(TEdit::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TMemo::StaticClassInfo(), QStringLiteral("TWinControl"));

    // The members sit on the custom class, and TComboBox gains them by naming it as parent. The
    // list box and the form follow the same pattern.
    C = Class(TCustomComboBox::StaticClassInfo(), QStringLiteral("TWinControl"));
    Prop(C, QStringLiteral("DroppedDown"), QStringLiteral("Boolean"), ComboDroppedDown, true);
    Prop(C, QStringLiteral("ItemIndex"), QStringLiteral("Integer"), ComboItemIndex, true);
    Event(C, QStringLiteral("OnChange"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnDropDown"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnCloseUp"), &CreateEventAdapter<TodNotifyEvent>);

    Class(TComboBox::StaticClassInfo(), QStringLiteral("TCustomComboBox"));
    Class(TButton::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TCheckBox::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TRadioButton::StaticClassInfo(), QStringLiteral("TWinControl"));

    C = Class(TCustomListBox::StaticClassInfo(), QStringLiteral("TWinControl"));
    Prop(C, QStringLiteral("ItemIndex"), QStringLiteral("Integer"), ListItemIndex, true);
    Prop(C, QStringLiteral("SelCount"), QStringLiteral("Integer"), ListSelCount, false);
    IndexProp(C, QStringLiteral("Selected"), QStringLiteral("Integer"), QStringLiteral("Boolean"), ListSelected, false);

    Class(TListBox::StaticClassInfo(), QStringLiteral("TCustomListBox"));
    Class(TControlScrollBar::StaticClassInfo(), QStringLiteral("TPersistent"));
    Class(TScrollingWinControl::StaticClassInfo(), QStringLiteral("TWinControl"));
    Class(TScrollBox::StaticClassInfo(), QStringLiteral("TScrollingWinControl"));

    // Hide and Show are declared again with ids of their own, so that for a form Perform calls
    // them through TCustomForm and not through TControl.
    C = Class(TCustomForm::StaticClassInfo(), QStringLiteral("TScrollingWinControl"));
    Method(C, QStringLiteral("procedure Close"), FormClose);
    Method(C, QStringLiteral("procedure Hide"), FormHide);
    Method(C, QStringLiteral("procedure Show"), FormShow);
    Method(C, QStringLiteral("function ShowModal: Integer"), FormShowModal);
    Prop(C, QStringLiteral("Canvas"), QStringLiteral("TCanvas"), FormCanvas, false);
    Prop(C, QStringLiteral("ModalResult"), QStringLiteral("Integer"), FormModalResult, true);
    Event(C, QStringLiteral("OnActivate"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnClose"), &CreateEventAdapter<TodCloseEvent>);
    Event(C, QStringLiteral("OnCloseQuery"), &CreateEventAdapter<TodCloseQueryEvent>);
    Event(C, QStringLiteral("OnCreate"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnDestroy"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnDeactivate"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnHide"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnPaint"), &CreateEventAdapter<TodNotifyEvent>);
    Event(C, QStringLiteral("OnShow"), &CreateEventAdapter<TodNotifyEvent>);

    Class(TForm::StaticClassInfo(), QStringLiteral("TCustomForm"));
    Class(TDataModule::StaticClassInfo(), QStringLiteral("TComponent"));

    C = Class(TApplication::StaticClassInfo(), QStringLiteral("TComponent"));
    Method(C, QStringLiteral("procedure Minimize"), AppMinimize);
    Method(C, QStringLiteral("procedure ProcessMessages"), AppProcessMessages);
    Method(C, QStringLiteral("procedure Restore"), AppRestore);
    Prop(C, QStringLiteral("ExeName"), QStringLiteral("String"), AppExeName, false);

    // Scripts reach the application object through this variable; no constructor is bound for
    // TApplication.
    S->AddObject(QStringLiteral("Application"), Application());
}

// Runs one member on behalf of a script. A function or a property read returns its value from
// inside the case; a procedure or a property write breaks out and ends at the Null below.
// Call.IsSet tells a write from a read, Arg counts parameters and indexes from 0, and Value is
// what a write assigns.
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    case ControlParent:
        if (Call.IsSet) {
            // Nil takes the control off its parent; anything else must be a windowed control.
            const Variant Value = Call.Value().Deref();
            // The pointer stays null for an empty or null value and for the ordinal 0, so each of
            // these detaches the control. Another ordinal, say 5, is no object and ends in the
            // error.
            TWinControl *Parent = nullptr;
            if (!Value.IsEmptyOrNull() && !(Value.IsOrdinal() && Value.AsInt64() == 0)) {
                // The order of the tests matters: the object must be known to be alive before
                // dynamic_cast looks at it, since casting a destroyed object is undefined. A live
                // object of the wrong kind, such as a font, casts to null.
                auto *Object = Value.IsObject() && Value.IsObjectAlive() ? dynamic_cast<TWinControl *>(Value.AsObject()) : nullptr;
                // The throw comes before SetParent, so a refused value leaves the control where it
                // was.
                if (Object == nullptr)
                    throw EodBindingError(QStringLiteral("%1: the value is not a windowed control").arg(Call.Member));
                Parent = Object;
            }
            Self<TControl>(Call).SetParent(Parent);
            break;
        }
        return Variant::FromObject(Self<TControl>(Call).Parent());
    case ControlHide: Self<TControl>(Call).Hide(); break;
    case ControlShow: Self<TControl>(Call).Show(); break;
    case ControlSetBounds:
        // The third and fourth arguments are a size, not a corner: 10, 20, 100, 50 puts the right
        // edge at 110 and the bottom at 70.
        Self<TControl>(Call).SetBounds(Call.Arg(0).AsInteger(), Call.Arg(1).AsInteger(), Call.Arg(2).AsInteger(),
                                       Call.Arg(3).AsInteger());
        break;
    case WinSetFocus: Self<TWinControl>(Call).SetFocus(); break;
    case ComboDroppedDown:
        if (Call.IsSet) {
            Self<TCustomComboBox>(Call).SetDroppedDown(Call.Value().AsBoolean());
            break;
        }
        return Variant(Self<TCustomComboBox>(Call).DroppedDown());
    case ComboItemIndex:
        if (Call.IsSet) {
            Self<TCustomComboBox>(Call).SetItemIndex(Call.Value().AsInteger());
            break;
        }
        return Variant(Self<TCustomComboBox>(Call).ItemIndex());
    case ListItemIndex:
        if (Call.IsSet) {
            Self<TCustomListBox>(Call).SetItemIndex(Call.Value().AsInteger());
            break;
        }
        return Variant(Self<TCustomListBox>(Call).ItemIndex());
    case ListSelCount: return Variant(Self<TCustomListBox>(Call).SelCount());
    case ListSelected:
        // For Selected[2] := True the row 2 is argument 0 and True comes through Value; a read
        // brings the row alone.
        if (Call.IsSet) {
            Self<TCustomListBox>(Call).SetSelected(Call.Arg(0).AsInteger(), Call.Value().AsBoolean());
            break;
        }
        return Variant(Self<TCustomListBox>(Call).Selected(Call.Arg(0).AsInteger()));
    case FormClose: Self<TCustomForm>(Call).Close(); break;
    case FormHide: Self<TCustomForm>(Call).Hide(); break;
    case FormShow: Self<TCustomForm>(Call).Show(); break;
    // The result goes back as a plain number, which a script compares with mrOk, 1, or mrCancel,
    // 2.
    case FormShowModal: return Variant(Self<TCustomForm>(Call).ShowModal());
    case FormCanvas: return Variant::FromObject(Self<TCustomForm>(Call).Canvas());
    case FormModalResult:
        if (Call.IsSet) {
            Self<TCustomForm>(Call).SetModalResult(Call.Value().AsInteger());
            break;
        }
        return Variant(Self<TCustomForm>(Call).ModalResult());
    case AppMinimize: Self<TApplication>(Call).Minimize(); break;
    case AppProcessMessages: Self<TApplication>(Call).ProcessMessages(); break;
    case AppRestore: Self<TApplication>(Call).Restore(); break;
    case AppExeName: return Variant(Self<TApplication>(Call).ExeName());
    default: break;
    }
    return Variant::Null();
}

} // namespace od_iformsrtti

// The classes enter the registry before the module joins the list, so they are there by the time a
// script is built with it. Controls come first, as the later groups hold classes derived from
// them.
void od_iformsrttiStartup()
{
    RegisterControlsClasses();
    RegisterStdCtrlsClasses();
    RegisterExtCtrlsClasses();
    RegisterFormsClasses();
    RegisterBindingModule(mpForms, &CreateRTTIModule<od_iformsrtti::TFunctions>);
}

// The module leaves first, so it is no longer offered once its classes begin to leave the
// registry. The factory passed must be the same template instantiation as at startup, since it is
// what identifies the module.
void od_iformsrttiShutdown()
{
    UnregisterBindingModule(&CreateRTTIModule<od_iformsrtti::TFunctions>);
    UnRegisterFormsClasses();
    UnRegisterExtCtrlsClasses();
    UnRegisterStdCtrlsClasses();
    UnRegisterControlsClasses();
}
