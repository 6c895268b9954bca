#pragma once
// TodScript: one script program. Its source lines and language, a table of named items
// (variables, constants, types, classes, procedures, registered functions, binding modules),
// the root statement built by compilation, and an optional Parent whose items are visible
// from it. Every script procedure owns a nested TodScript with its parameters and locals.
//
// Names are case-insensitive: the table is kept sorted by a precomputed upper-case key, so a
// look-up is a binary search without locale-aware comparisons. Equal names are all kept and
// the newest wins a look-up.
//
// Compile never raises: errors are left in ErrorMsg, ErrorPos ("line:column", both from 1) and
// ErrorUnit. Run-time errors are exceptions of the platform's Exception class.
#include "od_iinterpreter_stmts.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <unordered_map>

class QIODevice;
class TComponent;
class TPersistent;
class TodRTTIModule;
// A module class: makes the module's instance for a script. CreateRTTIModule<T> is the class
// of the module T.
using TodRTTIModuleClass = std::unique_ptr<TodRTTIModule> (*)(TodScript *AScript);
namespace od_iinterpreter_vars {
class CallDepthGuard;
class RunState;
}

using TodGetUnitEvent = std::function<void(TodScript *Sender, const QString &UnitName, QString &UnitText)>;
using TodRunLineEvent = std::function<void(TodScript *Sender, const QString &UnitName, const QString &SourcePos)>;
// Called now and then while a loop of a running program goes round (about once a millisecond
// of looping), so that the host can let its message queue run: a Cancel or Stop that
// terminates the program must be clickable while a loop without end runs, whatever its body.
using TodPollEvent = std::function<void(TodScript *Sender)>;

// The compiler front end of a script: turns Lines into items and statements (through the
// intermediate XML), and builds late-bound designators at run time. Errors go to the script's
// error fields; an exception that escapes is caught by TodScript.
class TodScriptCompiler
{
public:
    virtual ~TodScriptCompiler();
    virtual bool Compile() = 0;
    virtual bool GetILCode(QIODevice &Stream) = 0;
    virtual bool SetILCode(QIODevice &Stream) = 0;
    // A fresh plain designator for Prog from the IL element of an access (run-time rebinding).
    virtual std::unique_ptr<TodDesignator> DoDesignator(const TodXMLItem *Xml, TodScript *Prog) = 0;
};

class TodScript
{
public:
    TodScript();
    virtual ~TodScript();
    TodScript(const TodScript &) = delete;
    TodScript &operator=(const TodScript &) = delete;

    // ---- item table ---------------------------------------------------------------------
    // Inserts the item before the existing items of the same name; a variable gets AddedBy.
    TodObject *Add(const QString &Name, std::unique_ptr<TodObject> Item);
    // Lists an item that something else owns (a procedure's parameters in its Prog).
    void AddReference(const QString &Name, TodObject *Item);
    // Takes the item out of the table; the owned object is handed back.
    std::unique_ptr<TodObject> Remove(TodObject *Item);
    int Count() const { Ready(); return static_cast<int>(FItems.size()); }
    // The item at a position when it is a variable, else nil.
    TodCustomVariable *Items(int Index) const { Ready(); return FItems[static_cast<size_t>(Index)]->Variable; }
    TodObject *Objects(int Index) const { Ready(); return FItems[static_cast<size_t>(Index)]->Item; }
    const QString &Names(int Index) const { Ready(); return FItems[static_cast<size_t>(Index)]->Name; }
    TodCustomVariable *FindLocal(const QString &Name) const;
    TodCustomVariable *Find(const QString &Name) const;
    TodClassVariable *FindClass(const QString &Name) const;
    // Changes whenever an item is added or removed: what a caller cached from the table is
    // still valid while this stays the same.
    std::uint32_t ItemsVersion() const { return FItemsVersion; }
    bool Contains(const TodObject *Item) const;
    Variant Variables(const QString &Index) const;
    void SetVariables(const QString &Index, const Variant &Value);
    void Clear();
    void ClearItems(TodAddedBy Owner);
    void RemoveItems(TodAddedBy Owner);
    void AddRTTI();
    void ClearRTTI();

    // ---- compiling and running ----------------------------------------------------------
    bool Compile();
    void Execute();
    bool Run();
    bool GetILCode(QIODevice &Stream);
    bool SetILCode(QIODevice &Stream);
    // The value of one expression in the context of the running program; the compile message
    // as text (and EvaluteRiseError set) when it does not compile.
    Variant Evaluate(const QString &Expression);
    // The script procedure of that name (in this script, or up the Parent chain when sGlobal)
    // run with the elements of the Variant array Params; Null when there is none. The name is
    // looked up once and remembered until an item table of the chain changes.
    Variant CallFunction(const QString &Name, const Variant &Params, bool sGlobal = true);
    // As CallFunction, then copies every parameter's final value back into Params.
    Variant CallFunction1(const QString &Name, Variant &Params, bool sGlobal = true);
    Variant CallFunction2(TodProcVariable *Func, const Variant &Params);
    // Ends the running program (and every procedure of it) at its next statement or loop pass.
    void Terminate();
    // Runs the first OnPoll up the Parent chain with this script as sender; loops call it.
    void Poll();
    void AddCodeLine(const QString &UnitName, const QString &APos);
    bool IsExecutableLine(int LineN, const QString &UnitName = QString()) const;

    // ---- registration (virtual: a descendant may redirect every registration) -----------
    virtual void AddType(const QString &TypeName, TodVarType ParentType);
    virtual void AddConst(const QString &Name, const QString &Typ, const Variant &Value);
    virtual void AddEnum(const QString &Typ, const QString &Names);
    virtual void AddEnumSet(const QString &Typ, const QString &Names);
    virtual void AddMethod(const QString &Syntax, const TodCallMethodEvent &CallEvent, const QString &Category = QString(),
                           const QString &Description = QString());
    virtual void AddMethod(const QString &Syntax, const TodCallMethodNewEvent &CallEvent, const QString &Category = QString(),
                           const QString &Description = QString());
    virtual void AddVariable(const QString &Name, const QString &Typ, const Variant &Value);
    // A host class under its own name, with the name of the registered class whose members it
    // inherits; nil when the name is already known (nothing changes then).
    virtual TodClassVariable *AddClass(const TClassInfo *AClass, const QString &Ancestor);
    // A variable of the object's class name holding the object.
    virtual void AddObject(const QString &Name, TPersistent *Obj);
    virtual void AddForm(TComponent *Form);
    // A form, data module or frame: its class (registered when missing) gets a member for every
    // component it owns, and the component itself becomes a variable.
    virtual void AddComponent(TComponent *Form);

    // The compiler front end. The grammar-driven compiler is the default; a descendant (a test
    // harness) may supply another.
    virtual std::unique_ptr<TodScriptCompiler> CreateCompiler();
    // The temporary script Evaluate compiles the expression in (same class of compiler).
    virtual std::unique_ptr<TodScript> CreateEvaluateScript();

    // ---- properties ---------------------------------------------------------------------
    QStringList &Lines() { return FLines; }
    void SetLines(const QStringList &Value) { FLines = Value; }
    QStringList &Macros() { return FMacros; }
    QStringList &IncludePath() { return FIncludePath; }
    const QString &SyntaxType() const { return FSyntaxType; }
    void SetSyntaxType(const QString &Value) { FSyntaxType = Value; }
    TodScript *Parent() const { return FParent; }
    void SetParent(TodScript *Value) { FParent = Value; }
    TodStatement *Statement() const { return FStatement.get(); }
    TodAddedBy AddedBy() const { return FAddedBy; }
    void SetAddedBy(TodAddedBy Value) { FAddedBy = Value; }
    const QString &ErrorMsg() const { return FErrorMsg; }
    const QString &ErrorPos() const { return FErrorPos; }
    const QString &ErrorUnit() const { return FErrorUnit; }
    // The compiler reports its error through these.
    void SetError(const QString &Msg, const QString &Pos, const QString &Unit);
    bool ExtendedCharset() const { return FExtendedCharset; }
    void SetExtendedCharset(bool Value) { FExtendedCharset = Value; }
    bool IsRunning() const { return FIsRunning; }
    bool MainProg() const { return FMainProg; }
    // A host evaluating expressions for this program clears it meanwhile (and sets it back).
    void SetMainProg(bool Value) { FMainProg = Value; }
    TodScript *ProgRunning() const { return FProgRunning; }
    bool UseClassLateBinding() const { return FUseClassLateBinding; }
    void SetUseClassLateBinding(bool Value) { FUseClassLateBinding = Value; }
    bool EvaluteRiseError() const { return FEvaluteRiseError; }
    bool RTTIAdded() const { return FRTTIAdded; }
    const TodRunLineEvent &OnRunLine() const { return FOnRunLine; }
    void SetOnRunLine(const TodRunLineEvent &Value) { FOnRunLine = Value; }
    const TodGetUnitEvent &OnGetUnit() const { return FOnGetUnit; }
    void SetOnGetUnit(const TodGetUnitEvent &Value) { FOnGetUnit = Value; }
    const TodGetUnitEvent &OnGetILUnit() const { return FOnGetILUnit; }
    void SetOnGetILUnit(const TodGetUnitEvent &Value) { FOnGetILUnit = Value; }
    const TodPollEvent &OnPoll() const { return FOnPoll; }
    void SetOnPoll(const TodPollEvent &Value) { FOnPoll = Value; }
    const TodGetVariableValueEvent &OnGetVarValue() const { return FOnGetVarValue; }
    void SetOnGetVarValue(const TodGetVariableValueEvent &Value) { FOnGetVarValue = Value; }

    // The nearest script up the Parent chain (this one included) whose MainProg is set.
    TodScript *FindMainProg();
    // The first OnRunLine up the Parent chain, or nil.
    const TodRunLineEvent *FindRunLine() const
    {
        for (const TodScript *Script = this; Script != nullptr; Script = Script->FParent)
            if (Script->FOnRunLine)
                return &Script->FOnRunLine;
        return nullptr;
    }

    // Control-flow flags, read and written by the statements of this script.
    bool FBreakCalled = false;
    bool FContinueCalled = false;
    bool FExitCalled = false;
    bool FTerminated = false;

private:
    friend class TodProcVariable;
    friend class od_iinterpreter_vars::CallDepthGuard;
    friend class od_iinterpreter_vars::RunState;

    struct TodItemEntry
    {
        QString Key; // upper-cased name
        QString Name;
        TodObject *Item = nullptr;
        TodCustomVariable *Variable = nullptr; // Item when it is a variable
        std::unique_ptr<TodObject> Owned;      // nil for items owned elsewhere
    };

    void Insert(const QString &Name, TodObject *Item, std::unique_ptr<TodObject> Owned);
    int FirstIndexOf(const QString &Key) const;
    // FindLocal by the upper-cased name.
    TodCustomVariable *FindKey(const QString &Key) const;
    // The procedure CallFunction runs for the name, from the look-up cache.
    TodProcVariable *FindFunction(const QString &Name, bool sGlobal);
    void FreeAt(int Index);
    // Takes every entry the predicate picks out of the table at once, then frees them in table
    // order: removing them one by one moved the rest of the table for each.
    template <typename Pick> void FreeWhere(Pick Picked);
    void ResetStatement();
    void AddEnumValues(const QString &Typ, const QString &Names, bool AsSet);
    void AddMethodHelper(std::unique_ptr<TodMethodHelper> Helper, const QString &Syntax, const QString &Category,
                         const QString &Description);

    TodAddedBy FAddedBy = 0;
    QString FErrorMsg;
    QString FErrorPos;
    QString FErrorUnit;
    bool FExtendedCharset = false;
    // Sorted by key. The entries live apart so that keeping the order moves pointers, not names:
    // a script with every binding module holds thousands of items.
    mutable std::vector<std::unique_ptr<TodItemEntry>> FItems;
    // While the binding modules register, new entries gather here, sorted the same way and all
    // newer than those of FItems, and join them in batches: inserting each into the full table
    // made building a script quadratic in its bindings. Every reader of the table by position
    // settles them first.
    mutable std::vector<std::unique_ptr<TodItemEntry>> FStaged;
    bool FStaging = false;
    // Joins the staged entries to the table (the binding modules stay pending).
    void Settle() const
    {
        if (!FStaged.empty())
            MergeStaged();
    }
    void MergeStaged() const;
    // AddRTTI only notes the modules: they register when the table is first looked into or
    // added to. Most scripts (every report has one) are never compiled or looked into, and
    // registering every binding was most of what making and freeing a report cost. The modules
    // are the list as it stood at AddRTTI, registering as the newest items, as they would have.
    std::vector<TodRTTIModuleClass> FPendingModules;
    bool FRTTIPending = false;
    void MakeRTTI();
    // Every reader and writer of the table goes through here first.
    void Ready() const
    {
        if (FRTTIPending)
            const_cast<TodScript *>(this)->MakeRTTI();
        Settle();
    }
    std::uint32_t FItemsVersion = 0;
    // CallFunction's look-ups by the name as given, local and global, valid while every script
    // of the Parent chain is still the living script it was, with the items version recorded
    // here (a script made later at the same address is another one).
    struct TodChainStamp
    {
        const TodScript *Script;
        std::weak_ptr<const bool> Alive;
        std::uint32_t Version;
    };
    // FNV-1a over the UTF-16 units: names are short, and this costs less than QHash's seeded hash.
    struct TodNameHash
    {
        size_t operator()(const QString &Name) const noexcept
        {
            std::uint64_t Hash = 14695981039346656037ULL;
            for (const QChar C : Name)
                Hash = (Hash ^ C.unicode()) * 1099511628211ULL;
            return static_cast<size_t>(Hash);
        }
    };
    std::unordered_map<QString, TodProcVariable *, TodNameHash> FFunctionCache[2];
    std::vector<TodChainStamp> FFunctionCacheChain;
    // Expires with this script; made when a look-up cache first records it.
    mutable std::shared_ptr<const bool> FLifeToken;
    bool FIsRunning = false;
    QStringList FLines;
    QStringList FMacros;
    bool FMainProg = false;
    TodGetUnitEvent FOnGetILUnit;
    TodGetUnitEvent FOnGetUnit;
    TodRunLineEvent FOnRunLine;
    TodPollEvent FOnPoll;
    TodGetVariableValueEvent FOnGetVarValue;
    TodScript *FParent = nullptr;
    TodScript *FProgRunning = nullptr;
    bool FRTTIAdded = false;
    std::unique_ptr<TodStatement> FStatement;
    QString FSyntaxType;
    QMap<QString, QSet<int>> FUnitLines;
    QStringList FIncludePath;
    bool FUseClassLateBinding = false;
    bool FEvaluteRiseError = false;
    // Kept on the outermost script of a chain: how many script procedures run, and the frame
    // where the outermost of them began, so that endless recursion raises instead of
    // overflowing the stack.
    int FCallDepth = 0;
    std::uintptr_t FCallStackBase = 0;
};

namespace od_iinterpreter_vars {

// Stack the script procedures running at one time may use, from the frame of the outermost.
// Frames are much larger in sanitizer builds, where fewer levels fit; the rest of the usual 8 MB
// main-thread stack stays for the caller.
constexpr std::uintptr_t MaxCallStack = 4 * 1024 * 1024;
// MaxCallStack as this process can afford it (ScriptStackBudget), worked out once.
extern const std::uintptr_t CallStackBudget;

// Counts one running procedure on the outermost script of the chain; raises "Stack overflow"
// (as the platform does for a recursion that never ends) before the stack runs out.
class CallDepthGuard
{
public:
    explicit CallDepthGuard(TodScript *Top)
        : FTop(Top)
    {
        // The frame of the running call itself: asking a function for it would cost a call.
        const std::uintptr_t Here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (FTop->FCallDepth == 0)
            FTop->FCallStackBase = Here;
        else if (Here > FTop->FCallStackBase || FTop->FCallStackBase - Here > CallStackBudget)
            throw EStackOverflow(QStringLiteral("Stack overflow"));
        ++FTop->FCallDepth;
    }
    ~CallDepthGuard() { --FTop->FCallDepth; }
    CallDepthGuard(const CallDepthGuard &) = delete;
    CallDepthGuard &operator=(const CallDepthGuard &) = delete;

private:
    TodScript *FTop;
};

// What a running procedure changes on its script and on the nearest main program, given back
// when it ends, also by an exception.
class RunState
{
public:
    RunState(TodScript &Prog, TodScript *Main, bool &Executing)
        : FProg(Prog)
        , FMain(Main)
        , FOldProgRunning(Main != nullptr ? Main->FProgRunning : nullptr)
        , FExecuting(Executing)
        , FWasExecuting(Executing)
    {
        FExecuting = true;
    }
    ~RunState()
    {
        FProg.FExitCalled = false;
        FProg.FTerminated = false;
        FProg.FIsRunning = false;
        if (FMain != nullptr)
            FMain->FProgRunning = FOldProgRunning;
        FExecuting = FWasExecuting;
    }
    RunState(const RunState &) = delete;
    RunState &operator=(const RunState &) = delete;

private:
    TodScript &FProg;
    TodScript *FMain;
    TodScript *FOldProgRunning;
    bool &FExecuting;
    bool FWasExecuting;
};

} // namespace od_iinterpreter_vars

Variant TodProcVariable::RunInPlace()
{
    TodScript &P = *FProg;
    // One walk up the chain finds both the outermost script and the nearest main program.
    TodScript *Top = &P;
    TodScript *Main = P.FMainProg ? &P : nullptr;
    while (Top->FParent != nullptr) {
        Top = Top->FParent;
        if (Main == nullptr && Top->FMainProg)
            Main = Top;
    }
    const od_iinterpreter_vars::CallDepthGuard Depth(Top);
    const od_iinterpreter_vars::RunState State(P, Main, FExecuting);
    if (FIsFunc) {
        // The result starts as the empty value of its type, copied in place.
        if (FResultSlot != nullptr)
            *FResultSlot = FEmptyResult;
        else
            ResetResult();
    }
    if (Main != nullptr)
        Main->FProgRunning = &P;
    P.FExitCalled = false;
    P.FTerminated = false;
    P.FIsRunning = true;
    P.FStatement->ExecuteItems();
    if (!FIsFunc)
        return Variant::Null();
    // A result variable that keeps its value in place and has no hook reads as that value.
    if (FResultSlot != nullptr && !FRefItem->OnGetVarValue())
        return *FResultSlot;
    return FRefItem->ReadValue();
}

// Position of the caller's stack frame; the stack grows downwards. Bounds the stack the grammar
// matcher and running procedures may use.
std::uintptr_t ScriptStackPosition();
// The stack a bound planned as Planned bytes may really take in this process.
std::uintptr_t ScriptStackBudget(std::uintptr_t Planned);

// Base of the binding modules. A module registers, in its constructor, the host types,
// classes, members and functions of one group on its script, naming itself the handler of
// every member: method calls, indexed properties, constructors and global functions arrive at
// HandleMethodCall, property reads at HandlePropertyGet, writes at HandlePropertySet, each
// with the class the member was registered on (nil for a global function) and the member's
// upper-cased name. A module instance belongs to its script's item table and lives as long as
// the binding items it registered.
class TodRTTIModule : public TodObject
{
public:
    explicit TodRTTIModule(TodScript *AScript)
        : FScript(AScript)
    {
    }
    TodScript *Script() const { return FScript; }

    virtual Variant HandleMethodCall(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName,
                                     TodMethodHelper *Caller);
    virtual Variant HandlePropertyGet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName);
    virtual void HandlePropertySet(TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName,
                                   const Variant &Value);

protected:
    // The three handlers as the callbacks the registration operations take.
    TodCallMethodNewEvent MethodCallEvent();
    TodGetValueEvent PropertyGetEvent();
    TodSetValueEvent PropertySetEvent();

private:
    TodScript *FScript;
};

template <typename T>
std::unique_ptr<TodRTTIModule> CreateRTTIModule(TodScript *AScript)
{
    return std::make_unique<T>(AScript);
}

// The process-wide ordered list of binding-module classes: made on first use with the built-in
// functions' module (TodSysFunctions) as its first entry; nil once finalized (and never made
// again). Scripts instantiate the modules in list order.
std::vector<TodRTTIModuleClass> *ScriptRttiModules();
// A binding unit's start: appends its module class.
void RegisterRTTIModule(TodRTTIModuleClass Module);
// A binding unit's end: removes the first occurrence of its class (nothing once finalized).
void UnregisterRTTIModule(TodRTTIModuleClass Module);
// The engine's end: the list is freed and not made again.
void FinalizeScriptRttiModules();
// The engine unit's start: makes the module list, the built-in functions' module first.
void od_iinterpreterStartup();
