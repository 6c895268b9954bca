/*
 * Exposes the report's object model to scripts. The TFunctions constructor declares constants,
 * enumerations, classes, members and functions to the script, giving each callable member a
 * numeric id; when a script uses one, Perform receives that id with the call and turns it into a
 * call on the real object. The free helpers ahead of it hold the checks and conversions that
 * several cases share. The only state used here is FLists, the lists handed out for component
 * children, which ListFor refills at each read. Ancestors are registered before their descendants,
 * so the order of the declarations matters.
 */
#include "qvxClassRTTI.h"

#include "Graphics.h"
#include "Graphics_picture.h"
#include "List.h"
#include "Streams.h"
#include "SysUtils.h"
#include "od_iclassesrtti.h"
#include "CodePages.h"
#include "Controls.h"
#include "qvxClass.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_dialog.h"
#include "qvxClass_dialogcomponent.h"
#include "qvxClass_dialogpage.h"
#include "qvxClass_formats.h"
#include "qvxClass_frames.h"
#include "qvxClass_memo.h"
#include "qvxClass_options.h"
#include "qvxClass_pages.h"
#include "qvxClass_picture.h"
#include "qvxClass_report.h"
#include "qvxClass_services.h"
#include "qvxClass_shapes.h"
#include "qvxClass_views.h"
#include "qvxDBSet.h"
#include "qvxDMPClass.h"
#include "qvxReportRunGuard.h"
#include "qvxStyles.h"
#include "qvxUnicodeUtils.h"
#include "qvxVariables.h"

#include <QFile>

#include <cmath>
#include <cstdint>
#include <utility>

namespace qvxClassRTTI {

namespace {

// The wide string list's members are those of the basic-classes module, offset by this.
constexpr int WideBase = 1000;

// The ids that link a declaration in the constructor to its case in Perform. They run on from 1
// and must stay at or below WideBase, because Perform sends anything above it to the string-list
// code. A new member needs a name here, a declaration and a case; without the case, the default
// branch answers 0.
enum : int {
    WsCreate = 1,
    DsOpen, DsClose, DsFirst, DsNext, DsPrior, DsEof, DsFieldsCount, DsHasField, DsIsBlobField, DsRecordCount,
    DsGetFieldList, DsRecNo, DsDisplayText, DsDisplayWidth, DsFieldType, DsValue,
    CmpClear, CmpFindObject, CmpLoadFromStream, CmpSaveToStream, CmpSetBounds, CmpObjects, CmpAllObjects, CmpParent,
    CmpPage, CmpAbsLeft, CmpAbsTop,
    DlgSetFocus,
    ViewTagStr, StrCalcHeight,
    MemoCalcWidth, MemoText, MemoAnsiText, MemoLines, MemoValue,
    PicLoadFromFile, BandOverflow, DlgPageShowModal, DlgPageModalResult, EoDestroyForms,
    VarsCreate, VarsVariables,
    StyCreate, StyItems, StyAdd, StyFind, StyApply, StyGetList, StyLoadFromFile, StyLoadFromStream, StySaveToFile,
    StySaveToStream,
    ArrCreate, ArrVariables,
    RepCalc, RepGetDataset, RepLoadFromFile, RepSaveToFile, RepShowReport, RepTerminated, RepVariables, RepStyles,
    EngAddAnchor, EngGetAnchorPage, EngNewPage, EngNewColumn, EngShowBand, EngFreeSpace, EngStopReport,
    OutAddItem, OutLevelRoot, OutLevelUp,
    FnDayOf, FnMonthOf, FnYearOf, FnZero,
};

// The lists handed out for Objects and AllObjects, by their slot in FLists.
constexpr int ObjectsSlot = 0;
// ListFor maps CmpObjects to slot 0 and its other caller id, CmpAllObjects, to this one. Separate
// slots let a script hold both lists of one component at once without one refill overwriting the
// other.
constexpr int AllObjectsSlot = 1;

// A date part by the platform's formatting, as the report's functions have always computed it.
Variant DatePart(const Variant &Date, const char *Pattern)
{
    // The date is formatted as text and the text parsed back into a number: for 5 March 2024 the
    // pattern d gives "5" and so 5, and yyyy gives 2024. A pattern must therefore yield digits
    // alone; one that writes a month name would make StrToInt fail.
    return Variant(StrToInt(FormatDateTime(QString::fromLatin1(Pattern), Date.AsDateTime())));
}

// The text a script writes to a text object: an 8-bit string is decoded by the code page of the
// font's character set unless that is the default one.
QString WrittenText(const Variant &Value, int Charset)
{
    // The kind is tested after dereferencing, so a variant that refers to a script variable is
    // judged by the value it refers to and not by being a reference.
    const Variant Text = Value.Deref();
    // toLatin1 turns each character back into one byte, and the character set then gives those
    // bytes their meaning: byte 0xCF under character set 204 becomes the Cyrillic capital Pe. This
    // relies on an 8-bit variant reading as one character per byte.
    if (Text.Kind() == varString && Charset != DEFAULT_CHARSET)
        return AnsiToWideText(Text.AsString().toLatin1(), Charset, 0);
    // Wide strings, numbers and other kinds arrive here, as do 8-bit strings under the default
    // character set; they take the variant's ordinary text conversion and the character set plays
    // no part.
    return Text.AsString();
}

// While the report prepares or its engine runs, nothing may free what it walks.
void CheckNotRunning(const TqvxComponent &Component, QStringView Member)
{
    // Callers must run this before they touch the component, so that a refused call leaves
    // everything as it was. Member only serves the message, which tells the script's author which
    // call was refused.
    if (TqvxReportRunGuard::IsBusy(Component.Report()))
        throw EodBindingError(QStringLiteral("%1: not allowed while the report runs").arg(Member));
}

// A report data set to navigate: one over a platform data set must be bound to one.
TqvxDataSet &Navigable(const TodBindingModule::TodCall &Call)
{
    // Used by the members that move through the data or read the current record's values.
    // HasField, IsBlobField, GetFieldList, RecNo, DisplayWidth and FieldType take the object
    // through Self instead, and so can be asked before any data is bound.
    auto &DataSet = TodBindingModule::Self<TqvxDataSet>(Call);
    // The cast gives null for other kinds of data set, such as a user data set, and those pass
    // without the test. Only a TqvxDBDataset whose GetDataSet is null is refused.
    if (auto *DB = dynamic_cast<TqvxDBDataset *>(&DataSet); DB != nullptr && DB->GetDataSet() == nullptr)
        throw EodBindingError(QStringLiteral("%1: the data set %2 is bound to no data").arg(Call.Member, DataSet.Name()));
    return DataSet;
}

// The engine, its outline and the preview control are made in the engine library, above this
// one: scripts know them by name, with the members of the ancestors they are registered under.
const TClassInfo &EngineClassInfo()
{
    // A function-local static is built at the first call and then lasts until the process ends, so
    // the reference returned here stays valid for as long as a script may hold the class. The
    // three empty lists mean that the class adds nothing to its ancestor.
    static const TClassInfo Info(TClassInfo::TData{QStringLiteral("TqvxEngine"), &TqvxCustomEngine::StaticClassInfo(), {}, {}, {}});
    return Info;
}

const TClassInfo &OutlineClassInfo()
{
    // Built like the engine's description, with the custom outline as ancestor. AddItem, LevelRoot
    // and LevelUp are declared on that ancestor, which is why this entry needs no members.
    static const TClassInfo Info(TClassInfo::TData{QStringLiteral("TqvxOutline"), &TqvxCustomOutline::StaticClassInfo(), {}, {}, {}});
    return Info;
}

const TClassInfo &PreviewClassInfo()
{
    // The preview stands directly under TControl, both here and in the Class call that registers
    // it. The two must name the same ancestor.
    static const TClassInfo Info(TClassInfo::TData{QStringLiteral("TqvxPreview"), &TControl::StaticClassInfo(), {}, {}, {}});
    return Info;
}

// The prepared pages an engine writes to; anchors live there.
TqvxCustomPreviewPages &PagesOf(const TodBindingModule::TodCall &Call)
{
    // AddAnchor and GetAnchorPage go through here, so both fail with the member's name when the
    // engine has no pages, before anything is dereferenced.
    TqvxCustomPreviewPages *Pages = TodBindingModule::Self<TqvxCustomEngine>(Call).PreviewPages();
    if (Pages == nullptr)
        throw EodBindingError(QStringLiteral("%1: the engine has no prepared pages").arg(Call.Member));
    return *Pages;
}

// The nearest page up the parent chain (the component itself when it is one).
TqvxComponent *PageOf(TqvxComponent &Component)
{
    // The walk starts at the component itself and climbs through Parent. For a memo on a band on a
    // page, the memo and the band answer null to AsPage and the page is returned; a component with
    // no page above it runs off the chain and gives null.
    for (TqvxComponent *C = &Component; C != nullptr; C = C->Parent())
        if (C->AsPage() != nullptr)
            return C;
    return nullptr;
}

// The preview buttons as scripts name them: every name of the model's set with the model's own
// bit, so a script's pbNavigator sets the navigator, then the two older names scripts still
// use. pbTree is the outline button under its earlier name; the preview has no refresh button,
// so pbRefresh stays a valid name that sets no button.
void AddPreviewButtons(TodScript *S)
{
    const QString Type = QStringLiteral("TqvxPreviewButtons");
    // The names are taken from the enumeration's own type information, in its order, and joined
    // with commas. A button added to the model therefore reaches scripts without a second list to
    // keep in step.
    S->AddEnumSet(Type, TypeInfoOf<TqvxPreviewButton>::Get().EnumNames.join(QStringLiteral(", ")));
    // The shift turns the button's ordinal into its bit in the set: an ordinal of 3 would give 8.
    // Using pbOutline itself keeps the old name on the right bit if the enumeration is ever
    // reordered.
    S->AddConst(QStringLiteral("pbTree"), Type, Variant(std::int32_t(1) << pbOutline));
    S->AddConst(QStringLiteral("pbRefresh"), Type, Variant(std::int32_t(0)));
}

} // namespace

// Declares everything in one pass. Each class registered below names its ancestor by text, and an
// ancestor from this module comes before its descendants. The roots TPersistent, TComponent,
// TCollection, TCollectionItem, TControl and TGraphic are not registered here and have to come
// from elsewhere. Types named inside a member's declaration are not held to that order: the Page
// property names TqvxPage well before that class is registered.
TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    using namespace od_iclassesrtti;
    TodScript *S = AScript;
    const QString Ext = QStringLiteral("Extended");
    const QString Int = QStringLiteral("Integer");
    // The first four values share one ratio: 37.7953 is 96 / 2.54, and each of the 01 constants is
    // a tenth of its partner (3.77953 and 37.7953, 9.6 and 96). Changing one alone would make
    // positions computed in the two units disagree.
    S->AddConst(QStringLiteral("qv01cm"), Ext, Variant(3.77953));
    S->AddConst(QStringLiteral("qv1cm"), Ext, Variant(37.7953));
    S->AddConst(QStringLiteral("qv01in"), Ext, Variant(9.6));
    S->AddConst(QStringLiteral("qv1in"), Ext, Variant(96));
    S->AddConst(QStringLiteral("qv1CharX"), Ext, Variant(9.6));
    S->AddConst(QStringLiteral("qv1CharY"), Ext, Variant(17));
    S->AddConst(QStringLiteral("clTransparent"), Int, Variant(0x1FFFFFFF));
    S->AddConst(QStringLiteral("crHand"), Int, Variant(150));
    S->AddConst(QStringLiteral("crZoom"), Int, Variant(151));
    S->AddConst(QStringLiteral("crFormat"), Int, Variant(152));

    // One row per enumeration or set. The text is plain Latin-1 and is converted only when the row
    // is registered, so the table itself needs no QString construction.
    struct Names
    {
        const char *Type;
        // True registers a set, whose values combine bits; false registers an enumeration with one
        // value at a time.
        bool Set;
        // The names separated by commas, or null for the set whose names come from the model's
        // type information.
        const char *List;
    };
    // The order of names inside a list matters, because enumeration values cross between script
    // and C++ as plain integers. FieldType, for instance, returns the C++ value cast to int, so a
    // result of 1 has to be the second name, fftString. Insert or move a name only together with
    // the C++ enumeration.
    static const Names Enums[] = {
        {"TqvxStretchMode", false, "smDontStretch, smActualHeight, smMaxHeight"},
        {"TqvxShiftMode", false, "smDontShift, smAlways, smWhenOverlapped"},
        {"TqvxDuplexMode", false, "dmNone, dmVertical, dmHorizontal, dmSimplex"},
        {"TqvxAlign", false, "baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient"},
        {"TqvxFrameStyle", false, "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble"},
        {"TqvxFrameTypes", true, "ftLeft, ftRight, ftTop, ftBottom"},
        {"TqvxHAlign", false, "haLeft, haRight, haCenter, haBlock"},
        {"TqvxVAlign", false, "vaTop, vaBottom, vaCenter"},
        {"TqvxRestrictions", true, "rfDontModify, rfDontSize, rfDontMove, rfDontDelete"},
        {"TqvxShapeKind", false, "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2"},
        // The names and bits of the model's own set (see PreviewButtonNames).
        {"TqvxPreviewButtons", true, nullptr},
        {"TqvxZoomMode", false, "zmDefault, zmWholePage, zmPageWidth, zmManyPages"},
        {"TqvxPrintPages", false, "ppAll, ppOdd, ppEven"},
        {"TqvxDMPFontStyles", true,
         "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi"},
        {"TqvxRangeBegin", false, "rbFirst, rbCurrent"},
        {"TqvxRangeEnd", false, "reLast, reCurrent, reCount"},
        {"TqvxFieldType", false, "fftNumeric, fftString, fftBoolean"},
        {"TqvxFormatKind", false, "fkText, fkNumeric, fkDateTime, fkBoolean"},
        {"TqvxFillType", false, "ftBrush, ftGradient, ftGlass"},
        {"TqvxPrintMode", false, "pmDefault, pmSplit, pmJoin, pmScale"},
        {"TqvxVisibilityTypes", true, "vsPreview, vsExport, vsPrint"},
    };
    // The null list is tested first. Its row also has Set at true, so with the tests the other way
    // round the preview buttons would be registered as a set with no names.
    for (const Names &E : Enums) {
        if (E.List == nullptr)
            AddPreviewButtons(S);
        else if (E.Set)
            S->AddEnumSet(QString::fromLatin1(E.Type), QString::fromLatin1(E.List));
        else
            S->AddEnum(QString::fromLatin1(E.Type), QString::fromLatin1(E.List));
    }

    const QString Persistent = QStringLiteral("TPersistent");
    Class(TJPEGImage::StaticClassInfo(), QStringLiteral("TGraphic"));
    Class(TPngImage::StaticClassInfo(), QStringLiteral("TGraphic"));
    Class(TqvxHyperlink::StaticClassInfo(), Persistent);
    Class(TqvxCustomFill::StaticClassInfo(), Persistent);
    Class(TqvxBrushFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));
    Class(TqvxGradientFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));
    Class(TqvxGlassFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));
    Class(TqvxFillGaps::StaticClassInfo(), Persistent);

    // Only on top of the basic classes: the list's members are theirs.
    if (S->FindClass(Persistent) != nullptr) {
        // Each member gets the id of the basic-classes module plus WideBase, and Perform takes
        // WideBase off again before passing the call on. Adding 1000 keeps these ids clear of the
        // ones in the enum above, where the same small numbers have other meanings. Only the
        // constructor has an id of this module's own, since it must make a different list class.
        TodClassVariable *C = Class(TWideStrings::StaticClassInfo(), Persistent);
        Ctor(C, QStringLiteral("constructor Create"), WsCreate);
        Method(C, QStringLiteral("function Add(const S: string): Integer"), WideBase + StrAdd);
        Method(C, QStringLiteral("function AddObject(const S: string; AObject: TObject): Integer"), WideBase + StrAddObject);
        Method(C, QStringLiteral("procedure Clear"), WideBase + StrClear);
        Method(C, QStringLiteral("procedure Delete(Index: Integer)"), WideBase + StrDelete);
        Method(C, QStringLiteral("function IndexOf(const S: string): Integer"), WideBase + StrIndexOf);
        Method(C, QStringLiteral("procedure Insert(Index: Integer; const S: string)"), WideBase + StrInsert);
        Method(C, QStringLiteral("procedure LoadFromFile(const FileName: string)"), WideBase + StrLoadFromFile);
        Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), WideBase + StrLoadFromStream);
        Method(C, QStringLiteral("procedure SaveToFile(const FileName: string)"), WideBase + StrSaveToFile);
        Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), WideBase + StrSaveToStream);
        Prop(C, QStringLiteral("Count"), Int, WideBase + StrCount, false);
        IndexProp(C, QStringLiteral("Objects"), Int, QStringLiteral("TObject"), WideBase + StrObjects, false);
        IndexProp(C, QStringLiteral("Strings"), Int, QStringLiteral("string"), WideBase + StrStrings, false, true);
        Prop(C, QStringLiteral("Text"), QStringLiteral("string"), WideBase + StrText, true);
    }
    // Known already: these change nothing.
    Class(TqvxCustomFill::StaticClassInfo(), Persistent);
    Class(TqvxGlassFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));
    Class(TqvxBrushFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));
    Class(TqvxGradientFill::StaticClassInfo(), QStringLiteral("TqvxCustomFill"));

    // The members are declared once on the base class, so user and database data sets answer them
    // by inheritance. Perform likewise asks for a TqvxDataSet and leaves the differences to its
    // virtual behaviour and to the check in Navigable.
    TodClassVariable *C = Class(TqvxDataSet::StaticClassInfo(), QStringLiteral("TComponent"));
    Method(C, QStringLiteral("procedure Open"), DsOpen);
    Method(C, QStringLiteral("procedure Close"), DsClose);
    Method(C, QStringLiteral("procedure First"), DsFirst);
    Method(C, QStringLiteral("procedure Next"), DsNext);
    Method(C, QStringLiteral("procedure Prior"), DsPrior);
    Method(C, QStringLiteral("function Eof: Boolean"), DsEof);
    Method(C, QStringLiteral("function FieldsCount: Integer"), DsFieldsCount);
    Method(C, QStringLiteral("function HasField(const fName: String): Boolean"), DsHasField);
    Method(C, QStringLiteral("function IsBlobField(const fName: String): Boolean"), DsIsBlobField);
    Method(C, QStringLiteral("function RecordCount: Integer"), DsRecordCount);
    Method(C, QStringLiteral("procedure GetFieldList(List: TStrings)"), DsGetFieldList);
    Prop(C, QStringLiteral("RecNo"), Int, DsRecNo, false);
    // The flag after the id has opposite senses in the two helpers. In Prop calls, true goes with
    // properties whose case in Perform handles a write; in IndexProp calls, true goes with those
    // whose case only reads, like the four here. Copying a line from one kind to the other without
    // turning the flag changes what a script may do.
    IndexProp(C, QStringLiteral("DisplayText"), QStringLiteral("String"), QStringLiteral("String"), DsDisplayText, true);
    IndexProp(C, QStringLiteral("DisplayWidth"), QStringLiteral("String"), Int, DsDisplayWidth, true);
    IndexProp(C, QStringLiteral("FieldType"), QStringLiteral("String"), QStringLiteral("TqvxFieldType"), DsFieldType, true);
    IndexProp(C, QStringLiteral("Value"), QStringLiteral("String"), QStringLiteral("Variant"), DsValue, true);
    Class(TqvxUserDataSet::StaticClassInfo(), QStringLiteral("TqvxDataSet"));
    Class(TqvxCustomDBDataSet::StaticClassInfo(), QStringLiteral("TqvxDataSet"));

    // Pages, bands, views and the report itself descend from this class, so these members work on
    // all of them. Clear on a report and Clear on a single band reach the same case in Perform.
    C = Class(TqvxComponent::StaticClassInfo(), QStringLiteral("TComponent"));
    Method(C, QStringLiteral("procedure Clear"), CmpClear);
    Method(C, QStringLiteral("function FindObject(s: String): TqvxComponent"), CmpFindObject);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), CmpLoadFromStream);
    // The default of True is stated twice: here for the script's compiler, and in Perform for a
    // call that arrives without the second argument. Change both together.
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)"), CmpSaveToStream);
    Method(C, QStringLiteral("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)"), CmpSetBounds);
    // Objects and AllObjects give a TList filled for the script, not the component's own
    // container. Adding to it or clearing it does not change the report.
    Prop(C, QStringLiteral("Objects"), QStringLiteral("TList"), CmpObjects, false);
    Prop(C, QStringLiteral("AllObjects"), QStringLiteral("TList"), CmpAllObjects, false);
    Prop(C, QStringLiteral("Parent"), QStringLiteral("TqvxComponent"), CmpParent, true);
    Prop(C, QStringLiteral("Page"), QStringLiteral("TqvxPage"), CmpPage, false);
    Prop(C, QStringLiteral("AbsLeft"), Ext, CmpAbsLeft, false);
    Prop(C, QStringLiteral("AbsTop"), Ext, CmpAbsTop, false);
    Class(TqvxReportComponent::StaticClassInfo(), QStringLiteral("TqvxComponent"));
    Class(TqvxDialogComponent::StaticClassInfo(), QStringLiteral("TqvxReportComponent"));
    C = Class(TqvxDialogControl::StaticClassInfo(), QStringLiteral("TqvxReportComponent"));
    Method(C, QStringLiteral("procedure SetFocus"), DlgSetFocus);
    Class(TqvxFrameLine::StaticClassInfo(), Persistent);
    Class(TqvxFrame::StaticClassInfo(), Persistent);
    C = Class(TqvxView::StaticClassInfo(), QStringLiteral("TqvxReportComponent"));
    Prop(C, QStringLiteral("TagStr"), QStringLiteral("String"), ViewTagStr, true);
    Class(TqvxShapeView::StaticClassInfo(), QStringLiteral("TqvxView"));
    C = Class(TqvxStretcheable::StaticClassInfo(), QStringLiteral("TqvxView"));
    Method(C, QStringLiteral("function CalcHeight: Extended"), StrCalcHeight);
    Class(TqvxHighlight::StaticClassInfo(), Persistent);
    Class(TqvxFormat::StaticClassInfo(), Persistent);
    C = Class(TqvxCustomMemoView::StaticClassInfo(), QStringLiteral("TqvxStretcheable"));
    Method(C, QStringLiteral("function CalcWidth: Extended"), MemoCalcWidth);
    Prop(C, QStringLiteral("Text"), QStringLiteral("String"), MemoText, true);
    Prop(C, QStringLiteral("AnsiText"), QStringLiteral("String"), MemoAnsiText, true);
    // Reading gives the memo's own list, while writing copies lines into it. The Perform case
    // accepts a TStrings for the write, which is broader than the type declared here.
    Prop(C, QStringLiteral("Lines"), QStringLiteral("TWideStrings"), MemoLines, true);
    Prop(C, QStringLiteral("Value"), QStringLiteral("Variant"), MemoValue, false);
    Class(TqvxMemoView::StaticClassInfo(), QStringLiteral("TqvxCustomMemoView"));
    Class(TqvxSysMemoView::StaticClassInfo(), QStringLiteral("TqvxCustomMemoView"));
    Class(TqvxDMPMemoView::StaticClassInfo(), QStringLiteral("TqvxCustomMemoView"));
    Class(TqvxCustomLineView::StaticClassInfo(), QStringLiteral("TqvxStretcheable"));
    Class(TqvxLineView::StaticClassInfo(), QStringLiteral("TqvxCustomLineView"));
    Class(TqvxDMPLineView::StaticClassInfo(), QStringLiteral("TqvxCustomLineView"));
    Class(TqvxDMPCommand::StaticClassInfo(), QStringLiteral("TqvxView"));
    C = Class(TqvxPictureView::StaticClassInfo(), QStringLiteral("TqvxView"));
    Method(C, QStringLiteral("procedure LoadFromFile(filename: String)"), PicLoadFromFile);
    Class(TqvxSubreport::StaticClassInfo(), QStringLiteral("TqvxView"));
    C = Class(TqvxBand::StaticClassInfo(), QStringLiteral("TqvxReportComponent"));
    Prop(C, QStringLiteral("Overflow"), QStringLiteral("Boolean"), BandOverflow, false);
    const QString Band = QStringLiteral("TqvxBand");
    const QString DataBand = QStringLiteral("TqvxDataBand");
    // The ancestor names are held as pointers to the two local strings above, which is sound only
    // because the loop below uses the table before the constructor returns. TqvxDataBand comes
    // first because later rows name it as their ancestor.
    const std::pair<const TClassInfo *, const QString *> Bands[] = {
        {&TqvxDataBand::StaticClassInfo(), &Band},       {&TqvxHeader::StaticClassInfo(), &Band},
        {&TqvxFooter::StaticClassInfo(), &Band},         {&TqvxMasterData::StaticClassInfo(), &DataBand},
        {&TqvxDetailData::StaticClassInfo(), &DataBand}, {&TqvxSubdetailData::StaticClassInfo(), &DataBand},
        {&TqvxDataBand4::StaticClassInfo(), &DataBand},  {&TqvxDataBand5::StaticClassInfo(), &DataBand},
        {&TqvxDataBand6::StaticClassInfo(), &DataBand},  {&TqvxPageHeader::StaticClassInfo(), &Band},
        {&TqvxPageFooter::StaticClassInfo(), &Band},     {&TqvxColumnHeader::StaticClassInfo(), &Band},
        {&TqvxColumnFooter::StaticClassInfo(), &Band},   {&TqvxGroupHeader::StaticClassInfo(), &Band},
        {&TqvxGroupFooter::StaticClassInfo(), &Band},    {&TqvxReportTitle::StaticClassInfo(), &Band},
        {&TqvxReportSummary::StaticClassInfo(), &Band},  {&TqvxChild::StaticClassInfo(), &Band},
        {&TqvxOverlay::StaticClassInfo(), &Band},
    };
    for (const auto &[Info, Ancestor] : Bands)
        Class(*Info, *Ancestor);
    Class(TqvxPage::StaticClassInfo(), QStringLiteral("TqvxComponent"));
    Class(TqvxReportPage::StaticClassInfo(), QStringLiteral("TqvxPage"));
    C = Class(TqvxDialogPage::StaticClassInfo(), QStringLiteral("TqvxPage"));
    Method(C, QStringLiteral("function ShowModal: Integer"), DlgPageShowModal);
    Prop(C, QStringLiteral("ModalResult"), Int, DlgPageModalResult, true);
    Class(TqvxDMPPage::StaticClassInfo(), QStringLiteral("TqvxReportPage"));
    Class(TqvxDataPage::StaticClassInfo(), QStringLiteral("TqvxPage"));
    C = Class(TqvxEngineOptions::StaticClassInfo(), Persistent);
    Prop(C, QStringLiteral("DestroyForms"), QStringLiteral("Boolean"), EoDestroyForms, true);
    Class(TqvxPrintOptions::StaticClassInfo(), Persistent);
    Class(TqvxPreviewOptions::StaticClassInfo(), Persistent);
    Class(TqvxReportOptions::StaticClassInfo(), Persistent);
    Class(TqvxVariable::StaticClassInfo(), QStringLiteral("TCollectionItem"));
    C = Class(TqvxVariables::StaticClassInfo(), QStringLiteral("TCollection"));
    Ctor(C, QStringLiteral("constructor Create"), VarsCreate);
    // Indexed by name, whereas the TqvxArray property of the same name is declared with a Variant
    // index. The two have separate ids because their keys are read differently in Perform.
    IndexProp(C, QStringLiteral("Variables"), QStringLiteral("String"), QStringLiteral("Variant"), VarsVariables, false, true);
    Class(TqvxStyleItem::StaticClassInfo(), QStringLiteral("TCollectionItem"));
    C = Class(TqvxStyles::StaticClassInfo(), QStringLiteral("TCollection"));
    Ctor(C, QStringLiteral("constructor Create(AReport: TqvxReport)"), StyCreate);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TqvxStyleItem"), StyItems, false, true);
    Method(C, QStringLiteral("function Add: TqvxStyleItem"), StyAdd);
    Method(C, QStringLiteral("function Find(const Name: String): TqvxStyleItem"), StyFind);
    Method(C, QStringLiteral("procedure Apply"), StyApply);
    Method(C, QStringLiteral("procedure GetList(List: TStrings)"), StyGetList);
    Method(C, QStringLiteral("procedure LoadFromFile(const FileName: String)"), StyLoadFromFile);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), StyLoadFromStream);
    Method(C, QStringLiteral("procedure SaveToFile(const FileName: String)"), StySaveToFile);
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), StySaveToStream);
    C = Class(TqvxArray::StaticClassInfo(), QStringLiteral("TCollection"));
    Ctor(C, QStringLiteral("constructor Create"), ArrCreate);
    IndexProp(C, QStringLiteral("Variables"), QStringLiteral("Variant"), QStringLiteral("Variant"), ArrVariables, false, true);
    // The process's global variables; the host keeps them, so a script cannot free them.
    if (TqvxVariables *Globals = qvxGlobalVariables())
        S->AddObject(QStringLiteral("qvxGlobalVariables"), Globals);
    C = Class(TqvxReport::StaticClassInfo(), QStringLiteral("TqvxComponent"));
    Method(C, QStringLiteral("function Calc(const Expr: String): Variant"), RepCalc);
    Method(C, QStringLiteral("function GetDataset(const Alias: String): TqvxDataset"), RepGetDataset);
    Method(C, QStringLiteral("function LoadFromFile(const FileName: String): Boolean"), RepLoadFromFile);
    Method(C, QStringLiteral("procedure SaveToFile(const FileName: String)"), RepSaveToFile);
    Method(C, QStringLiteral("procedure ShowReport"), RepShowReport);
    Prop(C, QStringLiteral("Terminated"), QStringLiteral("Boolean"), RepTerminated, true);
    Prop(C, QStringLiteral("Variables"), QStringLiteral("TqvxVariables"), RepVariables, false);
    Prop(C, QStringLiteral("Styles"), QStringLiteral("TqvxStyles"), RepStyles, false);
    Class(PreviewClassInfo(), QStringLiteral("TControl"));
    // The engine's members are declared on the custom class, so the TqvxEngine entry registered
    // after it gets them by inheritance. Perform can then work with TqvxCustomEngine alone and
    // needs nothing from the library that makes the real engine.
    C = Class(TqvxCustomEngine::StaticClassInfo(), Persistent);
    Method(C, QStringLiteral("procedure AddAnchor(const Text: String)"), EngAddAnchor);
    Method(C, QStringLiteral("function GetAnchorPage(const Text: String): Integer"), EngGetAnchorPage);
    Method(C, QStringLiteral("procedure NewPage"), EngNewPage);
    Method(C, QStringLiteral("procedure NewColumn"), EngNewColumn);
    Method(C, QStringLiteral("procedure ShowBand(Band: TqvxBand)"), EngShowBand);
    Method(C, QStringLiteral("function FreeSpace: Extended"), EngFreeSpace);
    Method(C, QStringLiteral("procedure StopReport"), EngStopReport);
    Class(EngineClassInfo(), QStringLiteral("TqvxCustomEngine"));
    C = Class(TqvxCustomOutline::StaticClassInfo(), Persistent);
    Method(C, QStringLiteral("procedure AddItem(const Text: String)"), OutAddItem);
    Method(C, QStringLiteral("procedure LevelRoot"), OutLevelRoot);
    Method(C, QStringLiteral("procedure LevelUp"), OutLevelUp);
    Class(OutlineClassInfo(), QStringLiteral("TqvxCustomOutline"));

    const QString Date = QStringLiteral("ctDate");
    // The third argument is a category name. It groups the function in lists and has no part in
    // how the call is answered.
    Func(QStringLiteral("function DayOf(Date: TDateTime): Integer"), FnDayOf, Date);
    Func(QStringLiteral("function MonthOf(Date: TDateTime): Integer"), FnMonthOf, Date);
    Func(QStringLiteral("function YearOf(Date: TDateTime): Integer"), FnYearOf, Date);
    // Declarations for the compiler and the designer's list; a report's own functions of the
    // same names are registered later and answer in its scripts.
    Func(QStringLiteral("function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant"), FnZero, QStringLiteral("ctOther"));
    const QString Aggregate = QStringLiteral("ctAggregate");
    // All the aggregates share the id FnZero with IIF. Perform has no case for it, so a call that
    // does reach this module falls to the default branch and gives 0 whatever its arguments are.
    Func(QStringLiteral("function SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant"), FnZero, Aggregate);
    Func(QStringLiteral("function AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant"), FnZero, Aggregate);
    Func(QStringLiteral("function MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant"), FnZero, Aggregate);
    Func(QStringLiteral("function MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant"), FnZero, Aggregate);
    Func(QStringLiteral("function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant"), FnZero, Aggregate);
}

// Destroying the module also frees the lists kept in FLists, so a list given to a script as
// Objects or AllObjects lives no longer than this module does.
TFunctions::~TFunctions() = default;

// Returns the list for one component, kept per slot under the component's address. Reading Objects
// twice gives the same TList, emptied and filled afresh, so a list the script kept from an earlier
// read shows the new contents too. The list is a snapshot: children added later appear only after
// the property is read again.
TList &TFunctions::ListFor(int Id, TqvxComponent &Component)
{
    // The sweep below runs before the lookup, so the entry about to be used cannot be removed
    // while a reference to it is held. With 65 entries of which 40 belong to freed components, 25
    // remain; when all the components still live, nothing is dropped and the map simply grows.
    auto &Lists = FLists[Id == CmpObjects ? ObjectsSlot : AllObjectsSlot];
    // Lists of components that are gone are dropped before they pile up.
    if (Lists.size() > 64)
        std::erase_if(Lists, [](const auto &Entry) { return Entry.second.Component.Get() == nullptr; });
    // Indexing creates an empty entry for an address not seen before, which the next test
    // recognises because its Component is not this one.
    TodHandedList &Entry = Lists[&Component];
    // The address alone is not enough as a key: a new component can be allocated where a freed one
    // stood. The stored pointer then reads as null and differs from the component, so the entry
    // starts over with a new list and does not reuse the one made for the old component.
    if (Entry.Component.Get() != &Component || !Entry.List) {
        Entry.Component = &Component;
        Entry.List = std::make_unique<TList>();
    }
    TList &List = *Entry.List;
    List.Clear();
    // Objects gives the component's list of children and AllObjects its wider one. Both are read
    // after the old contents are cleared, so no item from an earlier call remains.
    const TqvxComponentList Items = Id == CmpObjects ? Component.Objects() : Component.AllObjects();
    for (TqvxComponent *Item : Items)
        List.Add(Item);
    return List;
}

// Answers every call by its id. Procedures and property writes return Variant(0) as a filler
// value, and failures leave as exceptions. A property that can be written tests Call.IsSet first
// and returns from that branch, otherwise the write would go on to act as a read. Objects made for
// the script pass through Adopt; objects that already have an owner go out through FromObject.
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    // An id of WideBase + StrAdd arrives in PerformStrings as StrAdd. The test is strictly
    // greater, so the shared string ids must start at 1: an id of exactly 1000 would go to the
    // switch below.
    if (Id > WideBase)
        return od_iclassesrtti::PerformStrings(Id - WideBase, Call);
    switch (Id) {
    // The ownership of the new list is moved into Adopt, so nothing here deletes it. The same
    // holds for the other constructor cases.
    case WsCreate:
        // A list of its own, whatever class the script named.
        return Adopt(std::make_unique<TqvxWideStrings>());

    // ---- TqvxDataSet
    case DsOpen:
        Navigable(Call).Open();
        return Variant(0);
    case DsClose:
        Navigable(Call).Close();
        return Variant(0);
    case DsFirst:
        Navigable(Call).First();
        return Variant(0);
    case DsNext:
        Navigable(Call).Next();
        return Variant(0);
    case DsPrior:
        Navigable(Call).Prior();
        return Variant(0);
    case DsEof:
        return Variant(Navigable(Call).Eof());
    case DsFieldsCount:
        return Variant(Navigable(Call).FieldsCount());
    case DsHasField:
        return Variant(Self<TqvxDataSet>(Call).HasField(Call.Arg(0).AsString()));
    case DsIsBlobField:
        return Variant(Self<TqvxDataSet>(Call).IsBlobField(Call.Arg(0).AsString()));
    case DsRecordCount:
        return Variant(Navigable(Call).RecordCount());
    case DsGetFieldList:
        // The names go into the list the script passed; no new list is made. RefArg returns a
        // reference, so an actual list object is needed here.
        Self<TqvxDataSet>(Call).GetFieldList(RefArg<TStrings>(Call, 0));
        return Variant(0);
    case DsRecNo:
        return Variant(Self<TqvxDataSet>(Call).RecNo());
    case DsDisplayText:
        return Variant(Navigable(Call).GetDisplayText(Call.Arg(0).AsString()));
    case DsDisplayWidth:
        return Variant(Self<TqvxDataSet>(Call).GetDisplayWidth(Call.Arg(0).AsString()));
    case DsFieldType:
        // The result is the bare ordinal, which the script reads against the name order registered
        // for TqvxFieldType.
        return Variant(static_cast<int>(Self<TqvxDataSet>(Call).GetFieldType(Call.Arg(0).AsString())));
    case DsValue:
        return Navigable(Call).GetValue(Call.Arg(0).AsString());

    // ---- TqvxComponent
    case CmpClear: {
        auto &Component = Self<TqvxComponent>(Call);
        // The check stands before Clear because clearing frees children that a running report may
        // be walking at that moment.
        CheckNotRunning(Component, Call.Member);
        Component.Clear();
        return Variant(0);
    }
    case CmpFindObject:
        return Variant::FromObject(Self<TqvxComponent>(Call).FindObject(Call.Arg(0).AsString()));
    case CmpLoadFromStream: {
        auto &Component = Self<TqvxComponent>(Call);
        CheckNotRunning(Component, Call.Member);
        // The component reads from the stream's own device, not from a copy of it, so the position
        // of the script's stream moves with the reading.
        Component.LoadFromStream(&RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    }
    case CmpSaveToStream: {
        // SaveToStream(S) leaves this variant empty and so saves the children; SaveToStream(S,
        // False) saves the component alone. The emptiness test has to come before AsBoolean, since
        // an empty value must count as True here. Saving frees nothing, so it is allowed while the
        // report runs.
        const Variant Children = Call.Arg(1);
        Self<TqvxComponent>(Call).SaveToStream(&RefArg<TStream>(Call, 0).Device(),
                                              Children.IsEmptyOrNull() ? true : Children.AsBoolean(), false, false);
        return Variant(0);
    }
    case CmpSetBounds:
        Self<TqvxComponent>(Call).SetBounds(Call.Arg(0).AsExtended(), Call.Arg(1).AsExtended(), Call.Arg(2).AsExtended(),
                                            Call.Arg(3).AsExtended());
        return Variant(0);
    case CmpObjects:
    case CmpAllObjects:
        return Variant::FromObject(&ListFor(Id, Self<TqvxComponent>(Call)));
    case CmpParent:
        if (Call.IsSet) {
            auto &Component = Self<TqvxComponent>(Call);
            const Variant Value = Call.Value();
            Component.SetParent(ValueObj<TqvxComponent>(Call, true));
            return Variant(0);
        }
        return Variant::FromObject(Self<TqvxComponent>(Call).Parent());
    case CmpPage:
        // A component that stands on no page passes a null object on to the script.
        return Variant::FromObject(PageOf(Self<TqvxComponent>(Call)));
    case CmpAbsLeft:
        // The cast settles on double for the Variant, whatever floating type the component keeps
        // its coordinates in. The other measures returned below do the same.
        return Variant(static_cast<double>(Self<TqvxComponent>(Call).AbsLeft()));
    case CmpAbsTop:
        return Variant(static_cast<double>(Self<TqvxComponent>(Call).AbsTop()));

    // ---- dialog objects
    case DlgSetFocus:
        // Only a windowed control takes the focus; the platform says why one cannot.
        if (auto *Control = dynamic_cast<TWinControl *>(Self<TqvxDialogControl>(Call).Control()))
            Control->SetFocus();
        // Also reached when the dialog object has no control or one without a window: the cast
        // gives null and the call does nothing.
        return Variant(0);

    // ---- views
    case ViewTagStr:
        if (Call.IsSet) {
            Self<TqvxView>(Call).SetTagStr(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(Self<TqvxView>(Call).TagStr());
    case StrCalcHeight:
        return Variant(static_cast<double>(Self<TqvxStretcheable>(Call).CalcHeight()));
    case MemoCalcWidth:
        return Variant(static_cast<double>(Self<TqvxCustomMemoView>(Call).CalcWidth()));
    case MemoText:
        if (Call.IsSet) {
            auto &Memo = Self<TqvxCustomMemoView>(Call);
            // The character set is read from the font at the moment of writing. A script that
            // needs another one must set the font before the text; a later change of font does not
            // decode the text again.
            Memo.SetText(WrittenText(Call.Value(), Memo.Font()->Charset()));
            return Variant(0);
        }
        return Variant(Self<TqvxCustomMemoView>(Call).Text());
    case MemoAnsiText:
        if (Call.IsSet) {
            // No character set is applied on this path. The string goes to SetAnsiText as it is,
            // unlike a write to Text.
            Self<TqvxCustomMemoView>(Call).SetAnsiText(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(Self<TqvxCustomMemoView>(Call).AnsiText());
    case MemoLines:
        if (Call.IsSet) {
            auto &Memo = Self<TqvxCustomMemoView>(Call);
            // Assign copies the lines, so the script keeps its own list and may change or free it
            // afterwards without touching the memo. The value is dereferenced directly, which
            // depends on ValueObj not returning null when it is called without the extra flag.
            Memo.Lines()->Assign(*ValueObj<TStrings>(Call));
            return Variant(0);
        }
        // This is the memo's live list and not a snapshot like Objects: lines the script adds to
        // it appear in the memo.
        return Variant::FromObject(Self<TqvxCustomMemoView>(Call).Lines());
    case MemoValue:
        return Self<TqvxCustomMemoView>(Call).Value();
    case PicLoadFromFile: {
        auto &Picture = Self<TqvxPictureView>(Call);
        const QString FileName = Call.Arg(0).AsString();
        // The file is opened before the picture is touched, so a missing or locked file raises
        // EFOpenError with the system's reason and the old picture stays. The QFile closes itself
        // at the end of the case, even when loading throws, so the picture must have read all it
        // needs by the time the call returns.
        QFile File(FileName);
        if (!File.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, File.errorString()));
        Picture.LoadPictureFromStream(&File, true);
        return Variant(0);
    }
    case BandOverflow:
        return Variant(Self<TqvxBand>(Call).Overflow());
    case DlgPageShowModal:
        return Variant(Self<TqvxDialogPage>(Call).ShowModal());
    case DlgPageModalResult:
        if (Call.IsSet) {
            // Writing sets the number that ModalResult reads back; the case itself does not close
            // the page or test the range.
            Self<TqvxDialogPage>(Call).SetModalResult(Call.Value().AsInteger());
            return Variant(0);
        }
        return Variant(Self<TqvxDialogPage>(Call).ModalResult());
    case EoDestroyForms:
        if (Call.IsSet) {
            Self<TqvxEngineOptions>(Call).SetDestroyForms(Call.Value().AsBoolean());
            return Variant(0);
        }
        return Variant(Self<TqvxEngineOptions>(Call).DestroyForms());

    // ---- variables and arrays
    case VarsCreate:
        return Adopt(std::make_unique<TqvxVariables>());
    case VarsVariables:
        if (Call.IsSet) {
            // The name is the index argument and the new value comes separately through
            // Call.Value, as in the other indexed writes.
            Self<TqvxVariables>(Call).SetVariable(Call.Arg(0).AsString(), Call.Value());
            return Variant(0);
        }
        return Self<TqvxVariables>(Call).GetVariable(Call.Arg(0).AsString());

    // ---- styles
    case StyCreate:
        // The flag lets a script pass nil, which makes a set of styles that belongs to no report.
        return Adopt(std::make_unique<TqvxStyles>(ObjArg<TqvxReport>(Call, 0, true)));
    case StyItems: {
        auto &Styles = Self<TqvxStyles>(Call);
        // The range is tested here so that the script gets an error naming the valid bounds. With
        // three styles, 0 to 2 are accepted and 3 raises "index 3 is out of range (0 to 2)"; with
        // none, every index is refused. The test comes before the write check, so writing to a bad
        // index is an error too, while writing to a good one is ignored.
        const int Index = Call.Arg(0).AsInteger();
        if (Index < 0 || Index >= Styles.Count())
            throw EodBindingError(
                QStringLiteral("%1: index %2 is out of range (0 to %3)").arg(Call.Member).arg(Index).arg(Styles.Count() - 1));
        // A write has nothing to replace the item with that would keep the names unique.
        if (Call.IsSet)
            return Variant(0);
        return Variant::FromObject(Styles.Items(Index));
    }
    case StyAdd:
        // The new item belongs to the style collection, so it is returned by FromObject and not
        // adopted. Adopting it would give it a second owner.
        return Variant::FromObject(Self<TqvxStyles>(Call).Add());
    case StyFind:
        return Variant::FromObject(Self<TqvxStyles>(Call).Find(Call.Arg(0).AsString()));
    case StyApply:
        Self<TqvxStyles>(Call).Apply();
        return Variant(0);
    case StyGetList:
        Self<TqvxStyles>(Call).GetList(&RefArg<TStrings>(Call, 0));
        return Variant(0);
    case StyLoadFromFile:
        Self<TqvxStyles>(Call).LoadFromFile(Call.Arg(0).AsString());
        return Variant(0);
    case StyLoadFromStream:
        Self<TqvxStyles>(Call).LoadFromStream(&RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case StySaveToFile:
        Self<TqvxStyles>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);
    case StySaveToStream:
        Self<TqvxStyles>(Call).SaveToStream(&RefArg<TStream>(Call, 0).Device());
        return Variant(0);

    case ArrCreate:
        return Adopt(std::make_unique<TqvxArray>());
    case ArrVariables:
        if (Call.IsSet) {
            // The index is passed on as a Variant without conversion, so the array itself decides
            // how numbers and strings compare as keys. TqvxVariables turns its index into text
            // first.
            Self<TqvxArray>(Call).SetVariable(Call.Arg(0), Call.Value());
            return Variant(0);
        }
        return Self<TqvxArray>(Call).GetVariable(Call.Arg(0));

    // ---- the report
    case RepCalc:
        return Self<TqvxReport>(Call).CalcFromScript(Call.Arg(0).AsString());
    case RepGetDataset:
        return Variant::FromObject(Self<TqvxReport>(Call).GetDataset(Call.Arg(0).AsString()));
    case RepLoadFromFile: {
        auto &Report = Self<TqvxReport>(Call);
        // Loading replaces the report's contents, so it is refused during a run just as Clear is.
        // The script gets the Boolean result of the load for the calls that are let through.
        CheckNotRunning(Report, Call.Member);
        return Variant(Report.LoadFromFile(Call.Arg(0).AsString(), false));
    }
    case RepSaveToFile:
        Self<TqvxReport>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);
    case RepShowReport: {
        // A report that shows itself again while it runs would rebuild the pages it is writing.
        auto &Report = Self<TqvxReport>(Call);
        CheckNotRunning(Report, Call.Member);
        Report.ShowReport(true);
        return Variant(0);
    }
    case RepTerminated:
        if (Call.IsSet) {
            // The flag can be written while the report runs; there is no guard here, because
            // setting it frees nothing.
            Self<TqvxReport>(Call).SetTerminated(Call.Value().AsBoolean());
            return Variant(0);
        }
        return Variant(Self<TqvxReport>(Call).Terminated());
    case RepVariables:
        // The variables and the styles stay the report's property. What the script receives is the
        // live object, so its changes take effect in the report directly.
        return Variant::FromObject(Self<TqvxReport>(Call).Variables());
    case RepStyles:
        return Variant::FromObject(Self<TqvxReport>(Call).Styles());

    // ---- engine and outline
    case EngAddAnchor:
        // The anchor is added to the prepared pages and not to the engine, and GetAnchorPage looks
        // it up in the same place, so the two work only while the engine has pages.
        PagesOf(Call).AddAnchor(Call.Arg(0).AsString());
        return Variant(0);
    case EngGetAnchorPage:
        return Variant(PagesOf(Call).GetAnchorPage(Call.Arg(0).AsString()));
    case EngNewPage:
        Self<TqvxCustomEngine>(Call).NewPage();
        return Variant(0);
    case EngNewColumn:
        Self<TqvxCustomEngine>(Call).NewColumn();
        return Variant(0);
    case EngShowBand: {
        auto &Engine = Self<TqvxCustomEngine>(Call);
        // The argument is taken as any component and then asked for its band form. A memo or a
        // page gives null and gets a clear error, and the engine only ever receives a real band.
        TqvxBand *Band = RefArg<TqvxComponent>(Call, 0).AsBand();
        if (Band == nullptr)
            throw EodBindingError(QStringLiteral("ShowBand: argument 1 is not a band"));
        Engine.ShowBand(Band);
        return Variant(0);
    }
    case EngFreeSpace:
        return Variant(static_cast<double>(Self<TqvxCustomEngine>(Call).FreeSpace()));
    case EngStopReport:
        Self<TqvxCustomEngine>(Call).StopReport();
        return Variant(0);
    case OutAddItem: {
        auto &Outline = Self<TqvxCustomOutline>(Call);
        // An outline without an engine still accepts items and places them at 0. With an engine,
        // CurY of 10.5 gives 10, 11.5 gives 12 and 10.7 gives 11 under the usual rounding mode; a
        // plain cast would cut all three downwards.
        const TqvxCustomEngine *Engine = Outline.Engine();
        // The engine's position to the nearest integer, a half to the even neighbour.
        const int Top = Engine != nullptr ? static_cast<int>(std::nearbyint(static_cast<double>(Engine->CurY))) : 0;
        Outline.AddItem(Call.Arg(0).AsString(), Top);
        return Variant(0);
    }
    case OutLevelRoot:
        Self<TqvxCustomOutline>(Call).LevelRoot();
        return Variant(0);
    case OutLevelUp:
        Self<TqvxCustomOutline>(Call).LevelUp();
        return Variant(0);

    // ---- functions
    case FnDayOf:
        return DatePart(Call.Arg(0), "d");
    case FnMonthOf:
        // On its own, with no hour in front of it, m stands for the month in this formatting; next
        // to hours it would mean minutes.
        return DatePart(Call.Arg(0), "m");
    case FnYearOf:
        return DatePart(Call.Arg(0), "yyyy");
    // Takes FnZero, the shared id of IIF and the aggregates, and any id that has no case above. A
    // case forgotten for a newly declared member therefore shows up as a result of 0 and not as an
    // error.
    default:
        return Variant(0);
    }
}

} // namespace qvxClassRTTI

