/*
 * Holds a script's named items in a table sorted by upper-case name, and compiles and runs the
 * script over it. Look-ups try the script itself, then its parents, and the newest item of a name
 * wins. Binding modules from a process-wide list are built on the first look-up or insertion after
 * AddRTTI, through a staging table merged in batches. Compiling goes through a guard that turns
 * exceptions into the script's error fields; running executes the statement tree. The tree refers
 * to items, so it is reset before they are freed. A version counter, raised on insertion and
 * removal, keeps cached function look-ups valid.
 */
#include "od_iinterpreter.h"

#include "od_iilparser.h"

#include "Exceptions.h"
#include "od_iconst.h"
#include "od_isysrtti.h"
#include "od_itools.h"

#include <algorithm>

#include <sys/resource.h>

TodScriptCompiler::~TodScriptCompiler() = default;

TodScript::TodScript()
    : FSyntaxType(QStringLiteral("RuvereRuvizu"))
{
    FIncludePath << QString();
    ResetStatement();
}

TodScript::~TodScript()
{
    // Clear spares the modules and what they registered, so ClearRTTI has to follow for those.
    // ClearRTTI in turn returns at once if AddRTTI was never called, which is why a last sweep
    // over the table comes after both.
    Clear();
    ClearRTTI();
    // Whatever is left (module instances of a script that never ran AddRTTI are none) goes with
    // the table; statements first, they refer to items.
    FStatement.reset();
    FreeWhere([](const TodItemEntry &) { return true; });
}

// Puts a new, empty statement tree in place of the old one, which is destroyed by the assignment.
// Code that frees items calls this first, because the old tree may still point at them.
void TodScript::ResetStatement()
{
    FStatement = std::make_unique<TodStatement>(this, QString(), QString());
}

// ---------------------------------------------------------------------------------------------
// Item table

namespace {

// Binary search, so the table must be sorted by Key. The result is the first entry not less than
// Key, which may carry another key or be the end: with keys A, B, B, D, looking for B gives index
// 1 and looking for C gives index 3. Callers that need an exact match must compare the key
// themselves.
template <typename Entries> auto FirstOfKey(Entries &Table, const QString &Key)
{
    return std::lower_bound(Table.begin(), Table.end(), Key, [](const auto &Entry, const QString &K) { return Entry->Key < K; });
}

} // namespace

int TodScript::FirstIndexOf(const QString &Key) const
{
    Ready();
    return static_cast<int>(FirstOfKey(FItems, Key) - FItems.begin());
}

// Both tables are sorted, so one linear pass joins them. The entries are moved by pointer, so
// addresses of entries and items stay valid. FItemsVersion is left alone because Insert already
// raised it when each entry was staged.
void TodScript::MergeStaged() const
{
    std::vector<std::unique_ptr<TodItemEntry>> Merged;
    Merged.reserve(FItems.size() + FStaged.size());
    // On equal keys the staged entry, the newer one, comes first, as Insert puts it.
    std::merge(std::make_move_iterator(FStaged.begin()), std::make_move_iterator(FStaged.end()), std::make_move_iterator(FItems.begin()),
               std::make_move_iterator(FItems.end()), std::back_inserter(Merged),
               [](const std::unique_ptr<TodItemEntry> &A, const std::unique_ptr<TodItemEntry> &B) { return A->Key < B->Key; });
    FItems = std::move(Merged);
    FStaged.clear();
}

// Item is what look-ups return; Owned is the same object when the table owns it, or null for a
// reference. The cast to a variable is done once here, so that FindKey need not repeat it at each
// look-up. MakeRTTI clears FRTTIPending before it adds anything, so the call below does not
// recurse endlessly.
void TodScript::Insert(const QString &Name, TodObject *Item, std::unique_ptr<TodObject> Owned)
{
    // What is added after AddRTTI is newer than the bindings.
    if (FRTTIPending)
        MakeRTTI();
    auto Entry = std::make_unique<TodItemEntry>();
    Entry->Key = Name.toUpper();
    Entry->Name = Name;
    Entry->Item = Item;
    Entry->Variable = dynamic_cast<TodCustomVariable *>(Item);
    Entry->Owned = std::move(Owned);
    // Before the existing items of the same name: the newest wins a look-up.
    ++FItemsVersion;
    if (FStaging) {
        // A batch of a few hundred keeps both the inserts here and the merges short.
        constexpr size_t Batch = 256;
        const auto At = FirstOfKey(FStaged, Entry->Key);
        FStaged.insert(At, std::move(Entry));
        // With 600 insertions in a row, merges happen after the 256th and the 512th, and 88
        // entries stay staged until the table is settled.
        if (FStaged.size() >= Batch)
            MergeStaged();
        return;
    }
    const int At = FirstIndexOf(Entry->Key);
    FItems.insert(FItems.begin() + At, std::move(Entry));
}

// The script takes ownership; the returned pointer is valid until the item is removed or freed. It
// is fetched before the move, which leaves Item empty. The FAddedBy mark put on variables later
// decides which of them Clear and RemoveItems take away.
TodObject *TodScript::Add(const QString &Name, std::unique_ptr<TodObject> Item)
{
    TodObject *Result = Item.get();
    if (auto *Variable = dynamic_cast<TodCustomVariable *>(Result))
        Variable->SetAddedBy(FAddedBy);
    Insert(Name, Result, std::move(Item));
    return Result;
}

// The caller keeps ownership and must keep the object alive for as long as the entry is in the
// table. Freeing the entry does not delete the object, but its AddedBy mark is overwritten here.
void TodScript::AddReference(const QString &Name, TodObject *Item)
{
    if (auto *Variable = dynamic_cast<TodCustomVariable *>(Item))
        Variable->SetAddedBy(FAddedBy);
    Insert(Name, Item, nullptr);
}

// Takes the first entry holding this object out of the table and hands ownership to the caller.
// Null has two meanings: the object was not found, or its entry was a reference made by
// AddReference and the table never owned it.
std::unique_ptr<TodObject> TodScript::Remove(TodObject *Item)
{
    Ready();
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i]->Item == Item) {
            std::unique_ptr<TodObject> Result = std::move(FItems[i]->Owned);
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
            ++FItemsVersion;
            return Result;
        }
    }
    return nullptr;
}

void TodScript::FreeAt(int Index)
{
    // Taken out of the table before it is freed: a procedure's destructor edits its own Prog,
    // never this table, but the entry must not be seen half-destroyed.
    Ready();
    // Index must be a valid position in the table as it stands after Ready.
    std::unique_ptr<TodItemEntry> Entry = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    ++FItemsVersion;
    Entry.reset();
}

template <typename Pick> void TodScript::FreeWhere(Pick Picked)
{
    // Out of the table before any of them is freed, as FreeAt does for one.
    Settle();
    std::vector<std::unique_ptr<TodItemEntry>> Leaving;
    auto Kept = FItems.begin();
    // Compacts the table in place: Kept is the next slot to fill and never runs ahead of the loop.
    // Of A, B, C, D with B and D picked, A and C end up in slots 0 and 1 and the two emptied slots
    // are erased. The order of the rest is unchanged, so the table stays sorted. Until the first
    // pick an entry is moved onto itself, which unique_ptr allows.
    for (auto &Entry : FItems) {
        if (Picked(std::as_const(*Entry)))
            Leaving.push_back(std::move(Entry));
        else
            *Kept++ = std::move(Entry);
    }
    // Nothing was picked, so each entry is back in its own slot. The version stays as it was, and
    // cached function look-ups remain usable.
    if (Leaving.empty())
        return;
    FItems.erase(Kept, FItems.end());
    ++FItemsVersion;
    for (auto &Entry : Leaving)
        Entry.reset();
}

bool TodScript::Contains(const TodObject *Item) const
{
    Ready();
    return std::any_of(FItems.begin(), FItems.end(), [Item](const std::unique_ptr<TodItemEntry> &Entry) { return Entry->Item == Item; });
}

// Key must already be in upper case, as Insert stores it. Entries whose item is not a variable,
// such as modules, are passed over and the search goes on to the next entry of the same key.
TodCustomVariable *TodScript::FindKey(const QString &Key) const
{
    if (FRTTIPending)
        const_cast<TodScript *>(this)->MakeRTTI();
    // Staged entries are the newer ones: they are looked at first, without settling them, since
    // the modules look up what they registered while they register.
    for (const auto *Table : {&FStaged, &FItems})
        for (auto It = FirstOfKey(*Table, Key); It != Table->end() && (*It)->Key == Key; ++It)
            if (TodCustomVariable *Variable = (*It)->Variable)
                return Variable;
    return nullptr;
}

TodCustomVariable *TodScript::FindLocal(const QString &Name) const
{
    return FindKey(Name.toUpper());
}

// The nearest script wins: a variable here hides one of the same name in a parent.
TodCustomVariable *TodScript::Find(const QString &Name) const
{
    // The key is made once for the whole chain.
    const QString Key = Name.toUpper();
    for (const TodScript *Script = this; Script != nullptr; Script = Script->FParent)
        if (TodCustomVariable *Result = Script->FindKey(Key))
            return Result;
    return nullptr;
}

// Find stops at the first variable of that name. If that is not a class, the result is null even
// when a parent script has a class of the same name.
TodClassVariable *TodScript::FindClass(const QString &Name) const
{
    return dynamic_cast<TodClassVariable *>(Find(Name));
}

Variant TodScript::Variables(const QString &Index) const
{
    if (TodCustomVariable *Variable = Find(Index))
        return Variable->ReadValue();
    return Variant::Null();
}

// A known name may belong to a parent script, and then the parent's variable is changed. An
// unknown one is created as a Variant in this script.
void TodScript::SetVariables(const QString &Index, const Variant &Value)
{
    if (TodCustomVariable *Variable = Find(Index))
        Variable->WriteValue(Value);
    else
        AddVariable(Index, QStringLiteral("Variant"), Value);
}

void TodScript::Clear()
{
    // Statements refer to items: they go first.
    ResetStatement();
    // Modules and the variables they registered stay, so the script can be compiled again without
    // building the bindings anew. Entries that are neither a variable nor a module do leave.
    FreeWhere([](const TodItemEntry &Entry) {
        return dynamic_cast<TodRTTIModule *>(Entry.Item) == nullptr
               && (Entry.Variable == nullptr || Entry.Variable->AddedBy() != odBindingItems);
    });
    FUnitLines.clear();
    FErrorPos.clear();
    FErrorMsg.clear();
    FErrorUnit.clear();
}

void TodScript::ClearItems(TodAddedBy Owner)
{
    ResetStatement();
    RemoveItems(Owner);
    FUnitLines.clear();
}

// Unlike ClearItems, this leaves the statement tree alone, so the caller must make sure that no
// statement still refers to the items removed.
void TodScript::RemoveItems(TodAddedBy Owner)
{
    Ready();
    FreeWhere([Owner](const TodItemEntry &Entry) { return Entry.Variable != nullptr && Entry.Variable->AddedBy() == Owner; });
}

// Only copies the list of modules; MakeRTTI builds them when they are first needed. A script that
// is never searched or filled thus saves that cost. Modules registered after this copy do not
// reach this script, and a second call does nothing until ClearRTTI.
void TodScript::AddRTTI()
{
    if (FRTTIAdded)
        return;
    if (std::vector<TodRTTIModuleClass> *Modules = ScriptRttiModules())
        FPendingModules = *Modules;
    FRTTIPending = true;
    FAddedBy = 0;
    FRTTIAdded = true;
}

void TodScript::MakeRTTI()
{
    // The pending state is cleared before the first module is made, because modules insert and
    // look up items in this script, and both would call MakeRTTI again while FRTTIPending is set.
    const std::vector<TodRTTIModuleClass> Classes = std::move(FPendingModules);
    FPendingModules.clear();
    FRTTIPending = false;
    struct StagingEnd
    {
        TodScript *Script;
        TodAddedBy AddedBy;
        // Runs also when making a module throws, so the script does not stay in staging mode or
        // keep marking later items as bindings.
        ~StagingEnd()
        {
            Script->FStaging = false;
            Script->FAddedBy = AddedBy;
            Script->Settle();
        }
    } End{this, FAddedBy};
    FAddedBy = odBindingItems;
    FStaging = true;
    for (TodRTTIModuleClass Make : Classes)
        Add(QString(), Make(this));
}

void TodScript::ClearRTTI()
{
    if (!FRTTIAdded)
        return;
    // Cancels modules that are still waiting, so that a later look-up does not build bindings that
    // have just been cleared.
    FPendingModules.clear();
    FRTTIPending = false;
    ResetStatement();
    FreeWhere([](const TodItemEntry &Entry) {
        return dynamic_cast<TodRTTIModule *>(Entry.Item) != nullptr
               || (Entry.Variable != nullptr && Entry.Variable->AddedBy() == odBindingItems);
    });
    FRTTIAdded = false;
}

// ---------------------------------------------------------------------------------------------
// Compiling and running

std::unique_ptr<TodScriptCompiler> TodScript::CreateCompiler()
{
    return std::make_unique<TodILParser>(this);
}

std::unique_ptr<TodScript> TodScript::CreateEvaluateScript()
{
    return std::make_unique<TodScript>();
}

void TodScript::SetError(const QString &Msg, const QString &Pos, const QString &Unit)
{
    FErrorMsg = Msg;
    FErrorPos = Pos;
    FErrorUnit = Unit;
}

namespace od_iinterpreter {

// Runs one compiler entry point; whatever it raises (an unknown language, a unit file that
// cannot be read, a conversion error) becomes the script's error instead of leaving Compile.
template <typename Fn>
bool GuardedCompile(TodScript &Script, Fn &&Body)
{
    // Only the message is cleared, since it alone decides success below. The position and unit are
    // kept for the handlers, which use 1:1 when there is no position.
    Script.SetError(QString(), Script.ErrorPos(), Script.ErrorUnit());
    try {
        ScriptLanguageGrammar(Script.SyntaxType());
        std::unique_ptr<TodScriptCompiler> Compiler = Script.CreateCompiler();
        if (Compiler == nullptr)
            Script.SetError(QStringLiteral("No compiler for the language '%1'").arg(Script.SyntaxType()), QStringLiteral("1:1"), QString());
        else
            Body(*Compiler);
    } catch (const Exception &E) {
        Script.SetError(E.Message(), Script.ErrorPos().isEmpty() ? QStringLiteral("1:1") : Script.ErrorPos(), Script.ErrorUnit());
    } catch (const std::exception &E) {
        Script.SetError(QString::fromLocal8Bit(E.what()), Script.ErrorPos().isEmpty() ? QStringLiteral("1:1") : Script.ErrorPos(),
                        Script.ErrorUnit());
    }
    // The entry points report failure through SetError, not through a return value, so an empty
    // message is the sign of success. The position is then cleared too.
    if (Script.ErrorMsg().isEmpty()) {
        Script.SetError(QString(), QString(), Script.ErrorUnit());
        return true;
    }
    return false;
}

} // namespace od_iinterpreter

bool TodScript::Compile()
{
    return od_iinterpreter::GuardedCompile(*this, [](TodScriptCompiler &C) { C.Compile(); });
}

bool TodScript::GetILCode(QIODevice &Stream)
{
    return od_iinterpreter::GuardedCompile(*this, [&](TodScriptCompiler &C) { C.GetILCode(Stream); });
}

bool TodScript::SetILCode(QIODevice &Stream)
{
    return od_iinterpreter::GuardedCompile(*this, [&](TodScriptCompiler &C) { C.SetILCode(Stream); });
}

void TodScript::Execute()
{
    FBreakCalled = false;
    FContinueCalled = false;
    FExitCalled = false;
    FTerminated = false;
    FIsRunning = true;
    // Not reset after the run: FindMainProg recognises the main script by this flag.
    FMainProg = true;
    try {
        FStatement->Execute();
    } catch (...) {
        // The run flags are cleared on both ways out, so a script that threw can be run again. The
        // exception itself goes on to the caller.
        FExitCalled = FTerminated = FIsRunning = false;
        throw;
    }
    FExitCalled = FTerminated = FIsRunning = false;
}

// The result tells only whether the script compiled; exceptions raised while it runs pass through
// to the caller.
bool TodScript::Run()
{
    const bool Result = Compile();
    if (Result)
        Execute();
    return Result;
}

// Wraps the expression in a function of the script's own language, compiles it in a temporary
// child script and calls it. As a child of the running program, or of this script if none is
// running, the temporary one sees their variables by name.
Variant TodScript::Evaluate(const QString &Expression)
{
    FEvaluteRiseError = false;
    Variant Result = Variant::Null();
    TodScript *Context = FProgRunning != nullptr ? FProgRunning : this;
    std::unique_ptr<TodScript> Temp = CreateEvaluateScript();
    // When the context has its bindings, the child finds them through the parent chain; a second
    // set is made only when it has none.
    if (!Context->FRTTIAdded)
        Temp->AddRTTI();
    Temp->SetParent(Context);
    Temp->SetOnGetVarValue(Context->FOnGetVarValue);
    // No line events while the expression is compiled and run.
    struct RunLineRestore
    {
        TodScript &Script;
        TodRunLineEvent Saved;
        ~RunLineRestore() { Script.FOnRunLine = std::move(Saved); }
    } Restore{*this, std::move(FOnRunLine)};
    // A moved-from event need not be empty, so it is cleared explicitly. Restore puts the saved
    // one back on every way out.
    FOnRunLine = nullptr;

    Temp->SetSyntaxType(FSyntaxType);
    const QString Language = FSyntaxType.toUpper();
    QString Text;
    // In this first form the expression 1 + 2 becomes "function odEvaluateFUNC: Variant; begin
    // Result := 1 + 2 end; begin end." A language that matches none of the branches leaves Text
    // empty, and the result is Null without an error.
    if (Language == QLatin1String("RUVERERUVIZU"))
        Text = QStringLiteral("function odEvaluateFUNC: Variant; begin Result := ") + Expression + QStringLiteral(" end; begin end.");
    else if (Language == QLatin1String("Z++URAVEV"))
        Text = QStringLiteral("Variant odEvaluateFUNC() { return ") + Expression + QStringLiteral("; } {}");
    else if (Language == QLatin1String("VIRIZIVIZEV"))
        Text = QStringLiteral("function odEvaluateFUNC\r\nreturn ") + Expression + QStringLiteral("\r\nend function");
    else if (Language == QLatin1String("JSCRIPT"))
        Text = QStringLiteral("function odEvaluateFUNC() { return (") + Expression + QStringLiteral("); }");
    if (Text.isEmpty())
        return Result;
    Temp->Lines() = QStringList{Text};
    if (Temp->Compile()) {
        if (auto *Func = dynamic_cast<TodProcVariable *>(Temp->FindLocal(QStringLiteral("odEvaluateFUNC"))))
            Result = Temp->CallFunction2(Func, Variant::Null());
    } else {
        // The compiler's message becomes the result; FEvaluteRiseError tells it apart from an
        // expression that yields a string.
        Result = Variant(Temp->ErrorMsg());
        FEvaluteRiseError = true;
    }
    return Result;
}

Variant TodScript::CallFunction2(TodProcVariable *Func, const Variant &Params)
{
    if (Func == nullptr)
        return Variant::Null();
    // The array's own low bound maps to parameter 0. With bounds 1 to 3 and two parameters,
    // elements 1 and 2 go to parameters 0 and 1, and element 3 is dropped. Parameters without an
    // element are not written here, and Params that is no array writes none.
    if (Params.IsArray()) {
        const int Low = Params.ArrayLowBound();
        const int High = Params.ArrayHighBound();
        // Surplus elements have no parameter to go to: they are ignored.
        for (int i = Low; i <= High && i - Low < Func->ParamCount(); ++i)
            Func->Params(i - Low)->WriteValue(Params.GetElement({i}));
    }
    return Func->ReadValue();
}

TodProcVariable *TodScript::FindFunction(const QString &Name, bool sGlobal)
{
    // A report calls the same few functions for every record: the look-ups stay while no item
    // table of the chain changed (and no script of it was replaced).
    bool Valid = true;
    size_t Depth = 0;
    for (const TodScript *Script = this; Script != nullptr && Valid; Script = Script->FParent, ++Depth) {
        const TodChainStamp *Stamp = Depth < FFunctionCacheChain.size() ? &FFunctionCacheChain[Depth] : nullptr;
        // The life token catches a script that was destroyed and replaced by another at the same
        // address, which pointer and version alone could miss.
        Valid = Stamp != nullptr && Stamp->Script == Script && !Stamp->Alive.expired() && Stamp->Version == Script->FItemsVersion;
    }
    // The length check catches a chain that became shorter: with two stamps and the parent since
    // detached, the loop accepts the one script left, but Depth is 1 and not 2.
    if (!Valid || Depth != FFunctionCacheChain.size()) {
        FFunctionCache[0].clear();
        FFunctionCache[1].clear();
        FFunctionCacheChain.clear();
        for (const TodScript *Script = this; Script != nullptr; Script = Script->FParent) {
            if (Script->FLifeToken == nullptr)
                Script->FLifeToken = std::make_shared<const bool>(true);
            // The version is taken before the look-up below. If that look-up builds pending
            // bindings, the version rises and the next call fills the cache afresh.
            FFunctionCacheChain.push_back({Script, Script->FLifeToken, Script->FItemsVersion});
        }
    }
    auto &Cache = FFunctionCache[sGlobal ? 1 : 0];
    const auto It = Cache.find(Name);
    if (It != Cache.end())
        return It->second;
    auto *Func = dynamic_cast<TodProcVariable *>(sGlobal ? Find(Name) : FindLocal(Name));
    // A null result is stored as well, so a missing function is not searched for again until a
    // table in the chain changes.
    Cache.emplace(Name, Func);
    return Func;
}

Variant TodScript::CallFunction(const QString &Name, const Variant &Params, bool sGlobal)
{
    return CallFunction2(FindFunction(Name, sGlobal), Params);
}

// Like CallFunction, but afterwards copies the parameters' values back into the same elements of
// Params, so the caller sees what the function assigned to them. Elements beyond the parameter
// count keep their values.
Variant TodScript::CallFunction1(const QString &Name, Variant &Params, bool sGlobal)
{
    TodProcVariable *Func = FindFunction(Name, sGlobal);
    if (Func == nullptr)
        return Variant::Null();
    Variant Result = CallFunction2(Func, Params);
    if (Params.IsArray()) {
        const int Low = Params.ArrayLowBound();
        const int High = Params.ArrayHighBound();
        for (int i = Low; i <= High && i - Low < Func->ParamCount(); ++i)
            Params.PutElement({i}, Func->Params(i - Low)->ReadValue());
    }
    return Result;
}

// Sets flags for running code to notice, and passes the request on to the program of each
// procedure in this script. Parents are not touched. Execute clears the flags when it starts, so a
// call made before a run does not stop that run.
void TodScript::Terminate()
{
    FExitCalled = true;
    FTerminated = true;
    Settle();
    for (const auto &Entry : FItems)
        if (auto *Proc = dynamic_cast<TodProcVariable *>(Entry->Item))
            Proc->Prog()->Terminate();
}

void TodScript::Poll()
{
    for (TodScript *Script = this; Script != nullptr; Script = Script->FParent)
        if (Script->FOnPoll) {
            // The nearest handler in the chain gets the call, with the script that polled as its
            // argument, not the one that owns the handler.
            Script->FOnPoll(this);
            return;
        }
}

std::uintptr_t ScriptStackPosition()
{
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

std::uintptr_t ScriptStackBudget(std::uintptr_t Planned)
{
    // Sanitized frames are several times larger, so the same script needs several times the
    // stack; the budget never passes half the stack the process really has.
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::uintptr_t Scale = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr std::uintptr_t Scale = 4;
#else
    constexpr std::uintptr_t Scale = 1;
#endif
#else
    constexpr std::uintptr_t Scale = 1;
#endif
    // The stack size is taken as 8 MiB if the limit cannot be read, and as 1 GiB if it is
    // unlimited.
    std::uintptr_t Stack = 8 * 1024 * 1024;
    rlimit Limit{};
    if (::getrlimit(RLIMIT_STACK, &Limit) == 0)
        Stack = Limit.rlim_cur == RLIM_INFINITY ? std::uintptr_t(1) << 30 : std::uintptr_t(Limit.rlim_cur);
    // With an 8 MiB stack and Scale 1, a plan of 6 MiB is cut to 4 MiB, while a plan of 1 MiB
    // stays as it is.
    return std::min(Planned * Scale, Stack / 2);
}

namespace od_iinterpreter_vars {
const std::uintptr_t CallStackBudget = ScriptStackBudget(MaxCallStack);
}

TodScript *TodScript::FindMainProg()
{
    for (TodScript *Script = this; Script != nullptr; Script = Script->FParent)
        if (Script->FMainProg)
            return Script;
    return nullptr;
}

void TodScript::AddCodeLine(const QString &UnitName, const QString &APos)
{
    bool Ok = false;
    const int Line = APos.section(QLatin1Char(':'), 0, 0).toInt(&Ok);
    if (Ok)
        FUnitLines[UnitName].insert(Line);
}

bool TodScript::IsExecutableLine(int LineN, const QString &UnitName) const
{
    const auto It = FUnitLines.constFind(UnitName);
    return It != FUnitLines.constEnd() && It->contains(LineN);
}

// ---------------------------------------------------------------------------------------------
// Registration

void TodScript::AddType(const QString &TypeName, TodVarType ParentType)
{
    if (Find(TypeName) == nullptr)
        Add(TypeName, std::make_unique<TodTypeVariable>(TypeName, ParentType, QString()));
}

// A name already known here or in a parent is left as it is, and the new value is dropped. The
// value is written before the constant is made read-only.
void TodScript::AddConst(const QString &Name, const QString &Typ, const Variant &Value)
{
    if (Find(Name) != nullptr)
        return;
    auto Const = std::make_unique<TodVariable>(Name, VarTypeOfName(Typ, this), Typ);
    Const->WriteValue(Value);
    Const->SetIsReadOnly(true);
    Add(Name, std::move(Const));
}

void TodScript::AddEnumValues(const QString &Typ, const QString &Names, bool AsSet)
{
    Add(Typ, std::make_unique<TodVariable>(Typ, fvtEnum, Typ));
    int Index = 0;
    for (const QString &Part : Names.split(QLatin1Char(','))) {
        const QString Name = Part.trimmed();
        auto Value = std::make_unique<TodVariable>(Name, fvtEnum, Typ);
        // The names "a, b, c" get 0, 1, 2 as an enum and 1, 2, 4 as a set. The remainder keeps the
        // shift within 32 bits, so a set has 32 distinct values, the last of them negative as a
        // signed integer.
        Value->WriteValue(Variant(static_cast<std::int32_t>(AsSet ? (1u << (Index % 32)) : static_cast<unsigned>(Index))));
        Value->SetIsReadOnly(true);
        Add(Name, std::move(Value));
        ++Index;
    }
}

void TodScript::AddEnum(const QString &Typ, const QString &Names)
{
    AddEnumValues(Typ, Names, false);
}

void TodScript::AddEnumSet(const QString &Typ, const QString &Names)
{
    AddEnumValues(Typ, Names, true);
}

void TodScript::AddMethodHelper(std::unique_ptr<TodMethodHelper> Helper, const QString &Syntax, const QString &Category,
                                const QString &Description)
{
    // The helper is created without a name and gets it from the declaration, so this must come
    // before Name is read for the description and the table key.
    Helper->AssignDeclaration(Syntax, this);
    Helper->SetCategory(Category);
    Helper->SetDescription(Description.isEmpty() ? Helper->Name() : Description);
    Helper->SetIsReadOnly(true);
    // Copied out first, because the helper is moved away in the call that needs its name.
    const QString Name = Helper->Name();
    Add(Name, std::move(Helper));
}

void TodScript::AddMethod(const QString &Syntax, const TodCallMethodEvent &CallEvent, const QString &Category,
                          const QString &Description)
{
    auto Helper = std::make_unique<TodMethodHelper>(QString(), fvtVariant, QString());
    Helper->SetOnCall(CallEvent);
    AddMethodHelper(std::move(Helper), Syntax, Category, Description);
}

void TodScript::AddMethod(const QString &Syntax, const TodCallMethodNewEvent &CallEvent, const QString &Category,
                          const QString &Description)
{
    auto Helper = std::make_unique<TodMethodHelper>(QString(), fvtVariant, QString());
    Helper->SetOnCallNew(CallEvent);
    AddMethodHelper(std::move(Helper), Syntax, Category, Description);
}

// Does nothing if the name is known here or in a parent: the existing variable keeps its value.
// Use SetVariables to change it.
void TodScript::AddVariable(const QString &Name, const QString &Typ, const Variant &Value)
{
    if (Find(Name) != nullptr)
        return;
    const TodVarType Kind = VarTypeOfName(Typ, this);
    std::unique_ptr<TodVariable> Variable;
    if (Kind == fvtString || Kind == fvtChar)
        Variable = std::make_unique<TodStringVariable>(Name, Kind, Typ);
    else
        Variable = std::make_unique<TodVariable>(Name, Kind, Typ);
    Variable->WriteValue(Value);
    Variable->SetOnGetVarValue(FOnGetVarValue);
    Add(Name, std::move(Variable));
}

// ---------------------------------------------------------------------------------------------
// Binding modules

Variant TodRTTIModule::HandleMethodCall(TTrackedObject *, const TClassInfo *, const QString &, TodMethodHelper *)
{
    return Variant(0);
}

Variant TodRTTIModule::HandlePropertyGet(TTrackedObject *, const TClassInfo *, const QString &)
{
    return Variant(0);
}

void TodRTTIModule::HandlePropertySet(TTrackedObject *, const TClassInfo *, const QString &, const Variant &)
{
}

// The callbacks live no longer than the module: both belong to the same script and go together.
TodCallMethodNewEvent TodRTTIModule::MethodCallEvent()
{
    return [this](TTrackedObject *Instance, const TClassInfo *ClassType, const QString &MethodName, TodMethodHelper *Caller) {
        return HandleMethodCall(Instance, ClassType, MethodName, Caller);
    };
}

TodGetValueEvent TodRTTIModule::PropertyGetEvent()
{
    return [this](TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName) {
        return HandlePropertyGet(Instance, ClassType, PropName);
    };
}

TodSetValueEvent TodRTTIModule::PropertySetEvent()
{
    return [this](TTrackedObject *Instance, const TClassInfo *ClassType, const QString &PropName, const Variant &Value) {
        HandlePropertySet(Instance, ClassType, PropName, Value);
    };
}

namespace od_iinterpreter {

// Made records that the built-in module has been put in the list, and Finished that the list is
// closed for the rest of the process.
struct ModuleList
{
    std::vector<TodRTTIModuleClass> Classes;
    bool Made = false;
    bool Finished = false;
};

ModuleList &Modules()
{
    // Created on first use, so modules can register from static initialisers of other files in
    // whatever order these run.
    static ModuleList List;
    return List;
}

} // namespace od_iinterpreter

// Other code reaches the list through here, which ensures that the built-in module is at its
// front. Null means that the list has been finalized; callers then skip their work.
std::vector<TodRTTIModuleClass> *ScriptRttiModules()
{
    od_iinterpreter::ModuleList &List = od_iinterpreter::Modules();
    if (List.Finished)
        return nullptr;
    if (!List.Made) {
        // The built-in types and functions come before every binding: later registrations
        // rely on the basic type names.
        List.Made = true;
        List.Classes.insert(List.Classes.begin(), &CreateRTTIModule<TodSysFunctions>);
    }
    return &List.Classes;
}

void RegisterRTTIModule(TodRTTIModuleClass Module)
{
    if (std::vector<TodRTTIModuleClass> *List = ScriptRttiModules())
        List->push_back(Module);
}

void UnregisterRTTIModule(TodRTTIModuleClass Module)
{
    if (std::vector<TodRTTIModuleClass> *List = ScriptRttiModules()) {
        // Removes one registration; a module registered twice stays in the list once.
        const auto It = std::find(List->begin(), List->end(), Module);
        if (It != List->end())
            List->erase(It);
    }
}

// After this, registering and unregistering have no effect, and AddRTTI gives a script no modules,
// not even the built-in one. Scripts that already copied the list are not affected.
void FinalizeScriptRttiModules()
{
    od_iinterpreter::ModuleList &List = od_iinterpreter::Modules();
    List.Classes.clear();
    List.Finished = true;
}

void od_iinterpreterStartup()
{
    ScriptRttiModules();
}
