// Expressions of a report: plain names resolved without compiling, everything else compiled
// once per preparation into the expression cache; the script a run is prepared with and the
// functions it is given (Get, Set, IIF, the aggregates, the host's own).
#include "qvxClass_report.h"

#include "Exceptions.h"
#include "SysUtils.h"
#include "od_iinterpreter.h"
#include "od_iinterpreter_helpers.h"
#include "od_iinterpreter_vars.h"
#include "qvxClass_bands.h"
#include "qvxClass_datasets.h"
#include "qvxClass_picture.h"
#include "qvxUtils.h"
#include "qvxVariables.h"

#include <algorithm>
#include <iterator>

namespace {

// The languages expressions are compiled in, by their index in FunctionText.
int functionLanguage(const QString &Language)
{
    // The position in this array is the case number in FunctionText, so a language added or moved
    // here needs the same change in that switch.
    static const char *const Languages[] = {"RuvereRuvizu", "Z++Uravev", "VirizIvizev", "JScript"};
    // Asked for every expression: the name as written is told from the others first.
    for (int i = 0; i < int(std::size(Languages)); ++i)
        if (Language == QLatin1String(Languages[i]))
            return i;
    // The second pass accepts other spellings: "jscript" fails the exact comparison above and gets
    // index 3 here.
    for (int i = 0; i < int(std::size(Languages)); ++i)
        if (Language.compare(QLatin1String(Languages[i]), Qt::CaseInsensitive) == 0)
            return i;
    // With -1, FunctionText returns an empty text and DoCalc does not take its direct route to
    // GetReference.
    return -1;
}

// The name inside an expression that is one data reference and nothing else ("<Name>"), as a
// compiled expression hands it to Get; empty for any other expression. A name with brackets or
// parentheses (Get may evaluate an aggregate), an odd number of double quotes, a single quote,
// a backslash or a line break is left to the compiler.
QStringView dataReferenceName(const QString &Expr)
{
    // Three characters are the least that leave a name between the angle brackets; "<>" has none.
    if (Expr.size() < 3 || Expr.front() != QLatin1Char('<') || Expr.back() != QLatin1Char('>'))
        return {};
    const QStringView name = QStringView(Expr).mid(1, Expr.size() - 2);
    bool quoted = false;
    // An inner angle bracket rejects the text, because "<A> + <B>" also starts with '<' and ends
    // with '>' yet holds two references and an operator. The two quotes of <Orders."Price">
    // balance, so that name passes.
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'<':
        case u'>':
        case u'[':
        case u']':
        case u'(':
        case u'\'':
        case u'\\':
        case u'\r':
        case u'\n':
            return {};
        case u'"':
            quoted = !quoted;
            break;
        default:
            break;
        }
    }
    return quoted ? QStringView() : name;
}

// The expression cache's function may not leave the report's script marked as the main
// program: a script procedure the expression calls would then take the running program's
// place. Restored on every way out.
class TMainProgOff
{
public:
    // The old flag is kept and not assumed to be true, because evaluations nest: an inner guard
    // finds false and puts false back, and the outermost one restores the original value. A null
    // script is accepted and leaves nothing to restore.
    explicit TMainProgOff(TodScript *Script) : FScript(Script), FOld(Script && Script->MainProg())
    {
        if (FScript)
            FScript->SetMainProg(false);
    }
    ~TMainProgOff()
    {
        if (FScript)
            FScript->SetMainProg(FOld);
    }
    // A copy would write the old flag back a second time, possibly while the first guard is still
    // meant to hold it off.
    TMainProgOff(const TMainProgOff &) = delete;
    TMainProgOff &operator=(const TMainProgOff &) = delete;

private:
    TodScript *FScript;
    bool FOld;
};

// Runs the given callable when the scope is left, by return or by exception. The callable runs in
// a destructor, so it must not throw, and whatever it captures by reference must be declared
// before the guard.
template <typename Fn>
class TScopeExit
{
public:
    explicit TScopeExit(Fn &&F) : FFn(std::move(F)) {}
    ~TScopeExit() { FFn(); }
    TScopeExit(const TScopeExit &) = delete;
    TScopeExit &operator=(const TScopeExit &) = delete;

private:
    Fn FFn;
};

// The values double as indexes into SysVariableNames, and ResolveVariable switches on them; both
// lists must keep the same order.
enum TSysVariable { svDate, svTime, svPage, svPageN, svTotalPages, svTotalPagesN, svLine, svLineN, svCopyName };

const QLatin1String SysVariableNames[] = {QLatin1String("Date"),       QLatin1String("Time"),        QLatin1String("Page"),
                                          QLatin1String("Page#"),      QLatin1String("TotalPages"),  QLatin1String("TotalPages#"),
                                          QLatin1String("Line"),       QLatin1String("Line#"),       QLatin1String("CopyName#")};

// The system variable Expr names, or -1. Names are short and few: a compare per name without
// regard to case, nothing allocated.
int SysVariableIndex(const QString &Expr)
{
    // The limits are the shortest and longest names in the table, "Date" with 4 characters and
    // "TotalPages#" with 11. A longer or shorter name added to the table would never be found
    // unless they change too.
    if (Expr.size() < 4 || Expr.size() > 11)
        return -1;
    for (int i = 0; i < int(std::size(SysVariableNames)); ++i)
        if (Expr.compare(SysVariableNames[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Whether Text could name a script item: a letter or underscore, then letters, digits and
// underscores. An expression with operators never does, and skips the look-up (which upper-cases
// the name).
bool IsIdentifier(const QString &Text)
{
    // The first character is tested apart because a digit is allowed later but not at the start:
    // "Sum1" passes, "1Sum" does not.
    if (Text.isEmpty() || !(Text.front().isLetter() || Text.front() == QLatin1Char('_')))
        return false;
    for (const QChar c : Text)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// Looks for the pair "\r\n" only; a lone "\n" does not count. ResolveVariable uses the answer to
// tell a variable holding an expression from one holding plain text of several lines.
bool IsCrLfFree(const Variant &Value)
{
    return !Value.AsString().contains(QLatin1String("\r\n"));
}

// DoCalc recognises a division by zero by comparing the whole message with this text, so it has to
// match the message of the raised exception character for character.
const QString &DivisionByZeroText()
{
    static const QString Text = QStringLiteral("Floating point division by zero");
    return Text;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The expression cache

TqvxExpressionCache::TqvxExpressionCache(TodScript *AScript)
    : FScript(std::make_unique<TodScript>()),
      FMainScript(AScript)
{
    FScript->SetExtendedCharset(true);
}

TqvxExpressionCache::~TqvxExpressionCache() = default;

// The entries hold plain pointers to functions inside FScript, so they must not outlive its
// contents. The parent is detached here and set again by the next Calc; the case setting and the
// language stay as they were.
void TqvxExpressionCache::Clear()
{
    FExpressions.clear();
    FScript->Clear();
    FScript->SetParent(nullptr);
}

void TqvxExpressionCache::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    FCaseSensitive = Value;
    // Texts that now compare equal keep the first function; the others stay in the script.
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // LowerBound searches by halves with the comparison the current setting selects, so the
    // entries must be sorted anew when it changes. Stable sorting leaves entries that now compare
    // equal in their former order, which decides the one that unique keeps.
    std::stable_sort(FExpressions.begin(), FExpressions.end(),
                     [cs](const TEntry &A, const TEntry &B) { return A.Text.compare(B.Text, cs) < 0; });
    FExpressions.erase(std::unique(FExpressions.begin(), FExpressions.end(),
                                   [cs](const TEntry &A, const TEntry &B) { return A.Text.compare(B.Text, cs) == 0; }),
                       FExpressions.end());
}

// Gives the first entry that does not sort before Text, or the number of entries if there is none.
// The caller must check for equality itself; on a miss the same position is where a new entry
// belongs.
std::size_t TqvxExpressionCache::LowerBound(const QString &Text) const
{
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto It = std::lower_bound(FExpressions.begin(), FExpressions.end(), Text,
                                     [cs](const TEntry &E, const QString &T) { return E.Text.compare(T, cs) < 0; });
    return std::size_t(It - FExpressions.begin());
}

// Wraps an expression in a function without parameters that returns its value. For language 3, N =
// 2 and the expression 1+2 the text is "function qv3f2() { return 1+2; }".
QString TqvxExpressionCache::FunctionText(const QString &Language, int N, const QString &Expression)
{
    const QString Name = QStringLiteral("qv3f") + QString::number(N);
    switch (functionLanguage(Language)) {
    case 0:
        // The closing "begin end." is an empty main program: the script exists for its function,
        // which Calc runs by reading the function's value.
        return QStringLiteral("function ") + Name + QStringLiteral(": Variant; begin ") + QStringLiteral("Result := ") + Expression
               + QStringLiteral(" end; begin end.");
    case 1:
        return QStringLiteral("Variant ") + Name + QStringLiteral("() { ") + QStringLiteral("return ") + Expression
               + QStringLiteral("; } {}");
    case 2:
        return QStringLiteral("function ") + Name + QStringLiteral("\r\n") + QStringLiteral("return ") + Expression
               + QStringLiteral("\r\n") + QStringLiteral("end function");
    case 3:
        return QStringLiteral("function ") + Name + QStringLiteral("() { ") + QStringLiteral("return ") + Expression
               + QStringLiteral("; }");
    default:
        // An empty text tells Calc that the language is unknown, before anything reaches the
        // compiler.
        return QString();
    }
}

// Finds or compiles the function for the text, then runs it. Success is an empty ErrorMsg and not
// the returned value, which can be null for a valid expression. Failures of the two caught
// exception kinds come back as text, not as exceptions.
Variant TqvxExpressionCache::Calc(const QString &Expression, QString &ErrorMsg, TodScript *AScript)
{
    ErrorMsg.clear();
    TodScript *Parent = AScript ? AScript : FMainScript;
    // The cache's own script is given nothing but the wrapped expressions, so the names they use,
    // Get and IIF among them, have to come from the parent. It is therefore set before anything is
    // compiled or run.
    if (FScript->Parent() != Parent)
        FScript->SetParent(Parent);

    const std::size_t Pos = LowerBound(Expression);
    TodProcVariable *Func = nullptr;
    const Qt::CaseSensitivity cs = FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // LowerBound may point past the end or at a neighbour that merely sorts later; only an equal
    // text is a hit.
    if (Pos < FExpressions.size() && FExpressions[Pos].Text.compare(Expression, cs) == 0) {
        Func = FExpressions[Pos].Func;
    } else {
        const int N = int(FExpressions.size());
        const QString Text = FunctionText(FScriptLanguage, N, Expression);
        if (Text.isEmpty()) {
            // Nothing is evaluated in a language without a function form.
            ErrorMsg = qvxResourceText(QStringLiteral("clExprError")) + QStringLiteral(" '") + Expression + QStringLiteral("': ")
                       + QStringLiteral("unknown script language '%1'").arg(FScriptLanguage);
            return Variant::Null();
        }
        // This must be built exactly as in FunctionText, since the compiled function is found by
        // this name.
        const QString Name = QStringLiteral("qv3f") + QString::number(N);
        FScript->SetSyntaxType(FScriptLanguage);
        FScript->SetLines({Text});
        const bool Compiled = FScript->Compile();
        Func = dynamic_cast<TodProcVariable *>(FScript->FindLocal(Name));
        // Both conditions count: after a failed compilation a function of that name can still be
        // in the script, and the name may also be missing or belong to another kind of item.
        if (!Compiled || !Func) {
            // The broken function goes: the next expression takes its number.
            if (TodCustomVariable *Made = FScript->FindLocal(Name))
                FScript->Remove(Made);
            ErrorMsg = qvxResourceText(QStringLiteral("clExprError")) + QStringLiteral(" '") + Expression + QStringLiteral("': ")
                       + FScript->ErrorMsg();
            return Variant::Null();
        }
        // Inserting at the position found earlier keeps the vector sorted for the next search. A
        // text that failed to compile never gets here, so it is compiled again each time it is
        // asked for.
        FExpressions.insert(FExpressions.begin() + std::ptrdiff_t(Pos), TEntry{Expression, Func});
    }

    const TMainProgOff Off(FMainScript);
    try {
        // The function may call back into the report and so into this Calc, which can add entries
        // to the vector. Func is a copy of the pointer, so moved entries do not affect it.
        return Func->ReadValue();
    } catch (const Exception &E) {
        ErrorMsg = E.Message();
    } catch (const std::exception &E) {
        ErrorMsg = QString::fromLocal8Bit(E.what());
    }
    // What the function left before it failed.
    return Func->ResultVariable() ? Func->ResultVariable()->StoredValue() : Variant::Null();
}

// ---------------------------------------------------------------------------------------------
// Evaluation

bool TqvxReport::CaseSensitiveExpressions() const
{
    // Before the cache exists the answer is false.
    return FExpressionCache && FExpressionCache->CaseSensitive();
}

void TqvxReport::SetCaseSensitiveExpressions(bool Value)
{
    // The setting lives in the cache, so the cache is created here if needed. PrepareScript
    // empties an existing cache but does not replace it, and the setting survives.
    if (!FExpressionCache)
        FExpressionCache = std::make_unique<TqvxExpressionCache>(FScript.get());
    FExpressionCache->SetCaseSensitive(Value);
}

Variant TqvxReport::Calc(const QString &Expr)
{
    return DoCalc(Expr, nullptr, false);
}

Variant TqvxReport::Calc(const QString &Expr, TodScript *AScript)
{
    return DoCalc(Expr, AScript, false);
}

// Differs from Calc in how an error is reported: the message gets a prefix and is thrown, but is
// not added to the report's error list.
Variant TqvxReport::CalcFromScript(const QString &Expr)
{
    return DoCalc(Expr, nullptr, true);
}

// Tries the cheap ways first: a plain name, then a lone data reference, and only then a compiled
// function. Any error left at the end is thrown, whether or not it was also recorded.
Variant TqvxReport::DoCalc(const QString &Expr, TodScript *AScript, bool FromScript)
{
    if (!AScript)
        AScript = FScript.get();
    Variant Result;
    // The boolean decides, not the value: a null field or a system variable without an engine is a
    // finished answer and must not go on to the compiler.
    if (ResolveVariable(Expr, Result))
        return Result;
    // A data reference alone compiles to a call of Get and nothing else: Get is asked at once,
    // without running a function for it in every row.
    if (const QStringView name = dataReferenceName(Expr); !name.isEmpty() && functionLanguage(FScriptLanguage) >= 0)
        return GetReference(name.toString());
    // Needed for expressions evaluated before PrepareScript has run, which otherwise creates the
    // cache and sets its language.
    if (!FExpressionCache) {
        FExpressionCache = std::make_unique<TqvxExpressionCache>(FScript.get());
        FExpressionCache->SetScriptLanguage(FScriptLanguage);
    }
    QString Message;
    Result = FExpressionCache->Calc(Expr, Message, AScript);
    if (Message.isEmpty())
        return Result;
    // With the option on, the caller gets what the function's result variable held when the
    // division failed, and nothing is recorded or thrown.
    if (Message == DivisionByZeroText() && FEngineOptions->IgnoreDevByZero())
        return Result;
    if (FromScript) {
        Message = qvxResourceText(QStringLiteral("clErrorInExp")) + Message;
    } else {
        // Names the object being worked on, so that an entry in the error list can be traced to
        // its place in the report.
        if (!FCurObject.isEmpty())
            Message = FCurObject + QStringLiteral(": ") + Message;
        AddError(Message);
    }
    throw Exception(Message);
}

void TqvxReport::GetDatasetAndField(const QString &ComplexName, TqvxDataSet *&Dataset, QString &Field) const
{
    Dataset = nullptr;
    Field.clear();
    // Splits at the first dot followed by a double quote. For Orders."Price" that is position 6 of
    // 14 characters: the dataset name is the 6 characters before it, and the field is the 14 - 6 -
    // 3 = 5 characters from position 8.
    const qsizetype Pos = QStringView(ComplexName).indexOf(QStringView(u".\""));
    if (Pos < 0)
        return;
    Dataset = GetDataset(ComplexName.left(Pos));
    // From after the pair to the character before the last one: the closing quote is dropped.
    Field = ComplexName.mid(Pos + 2, ComplexName.size() - Pos - 3);
}

// The sources are asked in a fixed order and the first to answer wins: dataset field, system
// variable, the host's handlers, report variables, global variables, script items. A report
// variable called Page is therefore hidden by the system variable. False means that no source knew
// the name.
bool TqvxReport::ResolveVariable(const QString &Expr, Variant &Value)
{
    Value = Variant::Null();

    TqvxDataSet *ds = nullptr;
    QString field;
    GetDatasetAndField(Expr, ds, field);
    if (ds && !field.isEmpty()) {
        Value = ds->GetValue(field);
        // A null becomes the neutral value of its field type, so that arithmetic and joining of
        // texts can go on. Field types without a case here stay null.
        if (FEngineOptions->ConvertNulls() && Value.IsNull()) {
            switch (ds->GetFieldType(field)) {
            case fftNumeric:
            case fftDateTime:
                Value = Variant(0);
                break;
            case fftString:
                Value = Variant(QString());
                break;
            case fftBoolean:
                Value = Variant(false);
                break;
            }
        }
        return true;
    }

    // A recognised name counts as resolved even when the engine or the preview pages are missing;
    // the value is then null and the later sources are not asked.
    switch (SysVariableIndex(Expr)) {
    case svDate:
        Value = FEngine ? Variant::FromDate(FEngine->StartDate) : Variant::Null();
        return true;
    case svTime:
        Value = FEngine ? Variant::FromDate(FEngine->StartTime) : Variant::Null();
        return true;
    case svPage:
        Value = FPreviewPages ? Variant(FPreviewPages->GetLogicalPageNo()) : Variant::Null();
        return true;
    case svPageN:
        // CurPage counts from zero, so the first page, 0, is shown as 1.
        Value = FPreviewPages ? Variant(FPreviewPages->CurPage + 1) : Variant::Null();
        return true;
    case svTotalPages:
        Value = FPreviewPages ? Variant(FPreviewPages->GetLogicalTotalPages()) : Variant::Null();
        return true;
    case svTotalPagesN:
        Value = FEngine ? Variant(FEngine->TotalPages) : Variant::Null();
        return true;
    case svLine:
        Value = FEngine ? Variant(FEngine->CurLine) : Variant::Null();
        return true;
    case svLineN:
        Value = FEngine ? Variant(FEngine->CurLineThrough) : Variant::Null();
        return true;
    case svCopyName: {
        // Filled from the global variable CopyName0. If that is not defined, Value keeps the null
        // set at the top.
        TqvxVariables *globals = qvxGlobalVariables();
        if (globals && globals->IndexOf(QStringLiteral("CopyName0")) >= 0)
            Value = globals->GetVariable(QStringLiteral("CopyName0"));
        return true;
    }
    default:
        break;
    }

    // Both handlers work on the same variant, so the second sees the first one's answer and may
    // replace it. A variant left empty means neither knew the name, and the search goes on.
    if (OnGetValue || OnNewGetValue) {
        Variant v;
        if (OnGetValue)
            OnGetValue(Expr, v);
        if (OnNewGetValue)
            OnNewGetValue(this, Expr, v);
        if (!v.IsEmpty()) {
            Value = v;
            return true;
        }
    }

    if (FVariables->IndexOf(Expr) >= 0) {
        const Variant v = FVariables->GetVariable(Expr);
        // A string without a "\r\n" is taken as an expression and evaluated: a variable holding
        // 1+2 yields 3. Numbers, and texts with such a break, are returned as they are.
        if (v.IsString() && IsCrLfFree(v)) {
            // A variable holds an expression text; one that leads back to itself would recurse
            // without end.
            if (FResolving.contains(Expr, Qt::CaseInsensitive)) {
                AddError(QStringLiteral("circular variable reference: ") + Expr);
                Value = Variant::Null();
                return true;
            }
            FResolving.append(Expr);
            // Calc throws on a bad expression. Without the guard the name would stay in the list,
            // and its next use would be reported as circular.
            const TScopeExit Pop([this] { FResolving.removeLast(); });
            Value = Calc(v.AsString());
        } else {
            Value = v;
        }
        return true;
    }

    // Unlike a report variable, a global one is returned as stored: its text is not evaluated.
    if (TqvxVariables *globals = qvxGlobalVariables(); globals && globals->IndexOf(Expr) >= 0) {
        Value = globals->GetVariable(Expr);
        return true;
    }

    if (TodCustomVariable *local = IsIdentifier(Expr) ? FScript->FindLocal(Expr) : nullptr) {
        // Procedures and methods are left out, so that an expression made of just such a name goes
        // to the compiler and is run as a call.
        if (!dynamic_cast<TodProcVariable *>(local) && !dynamic_cast<TodMethodHelper *>(local)) {
            Value = local->ReadValue();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// "Value" and "Self"

Variant TqvxReport::LocalValue() const
{
    // Once PrepareScript has bound the script variable, it is read in preference to the field,
    // because script code may have assigned to it since SetLocalValue. The field serves while no
    // variable is bound.
    if (TodCustomVariable *v = FLocalValueVar.Get())
        return v->ReadValue();
    return FLocalValue;
}

void TqvxReport::SetLocalValue(const Variant &Value)
{
    // The field is written as well as the variable, so that LocalValue has an answer whenever the
    // variable is not bound.
    FLocalValue = Value;
    if (TodCustomVariable *v = FLocalValueVar.Get())
        v->WriteValue(Value);
}

void TqvxReport::SetSelfValue(TqvxComponent *Value)
{
    // A null component is stored as a null variant, so the script sees no object in Self.
    FSelfValue = Value ? Variant::FromObject(Value) : Variant::Null();
    if (TodCustomVariable *v = FSelfValueVar.Get())
        v->WriteValue(FSelfValue);
}

Variant TqvxReport::SelfValue() const
{
    if (TodCustomVariable *v = FSelfValueVar.Get())
        return v->ReadValue();
    return FSelfValue;
}

// ---------------------------------------------------------------------------------------------
// The prepared script

void TqvxReport::AddFunction(const QString &FuncName, const QString &Category, const QString &Description)
{
    const TodAddedBy Old = FScript->AddedBy();
    // The mark 2 tells the host's functions from the items PrepareScript adds. PrepareScript
    // copies items with this mark to a parent template, and the mark it clears is a different one.
    FScript->SetAddedBy(2);
    const TScopeExit Restore([&] { FScript->SetAddedBy(Old); });
    FScript->AddMethod(
        FuncName,
        TodCallMethodEvent([this](TTrackedObject *, const TClassInfo *, const QString &MethodName, Variant &Params) {
            return OnUserFunction ? OnUserFunction(MethodName, Params) : Variant();
        }),
        Category, Description);
}

// Answers Get, both for compiled expressions and for the lone references DoCalc sends here
// directly. An unknown name is recorded as an error and yields null; unlike Calc, this does not
// throw for it.
Variant TqvxReport::GetReference(const QString &Name)
{
    Variant v;
    if (ResolveVariable(Name, v))
        return v;
    const qsizetype open = Name.indexOf(QLatin1Char('('));
    if (open >= 0) {
        // The part before the first parenthesis decides: "Sum (x)" gives "SUM" after trimming and
        // upper-casing, and the whole name is then evaluated as an expression. Any other function
        // name falls through to the unknown name error.
        const QString head = Name.left(open).trimmed().toUpper();
        if (head == QLatin1String("SUM") || head == QLatin1String("MIN") || head == QLatin1String("MAX")
            || head == QLatin1String("AVG") || head == QLatin1String("COUNT"))
            return Calc(Name);
    }
    AddError(qvxResourceText(QStringLiteral("clUnknownVar")) + QLatin1Char(' ') + Name);
    return Variant::Null();
}

// The common handler for the functions PrepareScript declares, told apart by name. Whatever is not
// GET, SET or IIF is treated as an aggregate, so a new declaration needs its own branch above that
// part.
Variant TqvxReport::CallReportFunction(const QString &MethodName, TodMethodHelper *Caller)
{
    const auto Text = [Caller](int i) { return Caller->GetVParam(i).AsString(); };
    if (MethodName.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0)
        return GetReference(Text(0));
    if (MethodName.compare(QLatin1String("SET"), Qt::CaseInsensitive) == 0) {
        FVariables->SetVariable(Text(0), Caller->GetVParam(1));
        return Variant();
    }
    // The argument texts are evaluated against the script of the running program, if there is one,
    // so that they see the names known where the call stands.
    TodScript *running = FScript->ProgRunning() ? FScript->ProgRunning() : FScript.get();
    if (MethodName.compare(QLatin1String("IIF"), Qt::CaseInsensitive) == 0) {
        try {
            const Variant cond = Calc(Text(0), running);
            // Only the chosen text is evaluated, so a division by zero in the other one does not
            // happen. A condition that is not boolean counts as false: the number 1 selects the
            // third argument.
            if (cond.IsBoolean() && cond.AsBoolean())
                return Calc(Text(1), running);
            return Calc(Text(2), running);
        } catch (const Exception &) {
            // The call yields an empty variant, but the error does not vanish: Calc added it to
            // the report's error list before throwing.
            return Variant();
        }
    }
    // The aggregates: Band and Flags are texts too, evaluated when given.
    const bool count = MethodName.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0;
    // COUNT has no expression argument, so its Band and Flags are arguments 0 and 1; for the other
    // aggregates they are 1 and 2.
    const int first = count ? 0 : 1;
    const auto Arg = [&](int i) {
        const QString t = Text(i).trimmed();
        // An empty text becomes 0, the same as the declared default. As a band, 0 is neither an
        // object nor a string, so band stays null.
        return t.isEmpty() ? Variant(0) : Calc(t, running);
    };
    const Variant bandValue = Arg(first);
    const Variant flags = Arg(first + 1);
    TqvxBand *band = nullptr;
    // The band may be given as an object or as a name to look up among the report's objects.
    if (bandValue.IsObject())
        band = bandValue.AsObjectOf<TqvxBand>();
    else if (bandValue.IsString())
        if (TqvxComponent *found = FindObject(bandValue.AsString()))
            band = found->AsBand();
    if (!FEngine)
        return Variant::Null();
    // The expression is handed over as text, not as a value.
    return FEngine->GetAggregateValue(MethodName.toUpper(), count ? QString() : Text(0), band, flags.AsInteger());
}

// Prepares the chain of parent templates first, then this report's script, which uses the parent's
// script as its parent. ActiveReport is the report actually run and is passed unchanged up the
// chain. False means this script or one above it did not compile; the error has been recorded.
bool TqvxReport::PrepareScript(TqvxReport *ActiveReport)
{
    if (!ActiveReport)
        ActiveReport = this;
    TqvxReport *parent = FParentReportObject.get();

    // Remembers the parent the script had before preparation, since SetParent below replaces it.
    // With a parent report, a script already attached to that report's script is not saved, as
    // that link comes from an earlier preparation.
    if (!parent) {
        if (!FSavedParentScript)
            FSavedParentScript = FScript->Parent();
    } else if (!FSavedParentScript && FScript->Parent() != parent->Script()) {
        FSavedParentScript = FScript->Parent();
    }

    if (parent) {
        // Passed upwards so that the topmost template, which has no parent report, attaches its
        // script to it. Look-ups then run from this script through the templates to the original
        // parent.
        if (FSavedParentScript)
            parent->FSavedParentScript = FSavedParentScript;
        // The host's functions answer in the parent template's script too.
        for (int i = 0; i < FScript->Count(); ++i) {
            TodCustomVariable *item = FScript->Items(i);
            auto *helper = dynamic_cast<TodMethodHelper *>(item);
            if (helper && item->AddedBy() == 2)
                parent->AddFunction(helper->MemberText(), helper->Category(), helper->Description());
        }
        if (!parent->PrepareScript(ActiveReport)) {
            AddError(Format(qvxResourceText(QStringLiteral("clScrError")),
                            {QStringLiteral("Parent report: ") + FParentReport + QStringLiteral(" Line: ")
                                 + parent->Script()->ErrorPos(),
                             parent->Script()->ErrorMsg()}));
            return false;
        }
    }

    if (!FExpressionCache)
        FExpressionCache = std::make_unique<TqvxExpressionCache>(FScript.get());
    // The cached functions were compiled against the script as it stood before, and its items are
    // about to be replaced.
    FExpressionCache->Clear();
    FExpressionCache->SetScriptLanguage(FScriptLanguage);
    if (ActiveReport->Engine())
        ActiveReport->Engine()->NotifyList().clear();

    // The address of the active report serves as the mark for what this preparation adds. The next
    // preparation for the same report can then clear those items and leave the host's functions,
    // marked 2, in place.
    const TodAddedBy owner = TodAddedBy(reinterpret_cast<std::uintptr_t>(ActiveReport));
    // Both variables were added under the mark cleared next, so the references are dropped first.
    // Until they are bound again below, LocalValue and SelfValue answer from the fields.
    FLocalValueVar = nullptr;
    FSelfValueVar = nullptr;
    FScript->ClearItems(owner);
    const TodAddedBy oldAddedBy = FScript->AddedBy();
    FScript->SetAddedBy(owner);
    const TScopeExit RestoreAddedBy([&] { FScript->SetAddedBy(oldAddedBy); });
    FScript->SetMainProg(true);
    FScript->SetParent(parent ? parent->Script() : FSavedParentScript);

    // When a parent template is prepared for another active report, that report's object of the
    // same name stands in for the template's own. The second comparison demands exactly the same
    // spelling, whatever FindObject accepts as a match.
    for (TqvxComponent *object : AllObjects()) {
        TqvxComponent *used = object;
        if (ActiveReport != this)
            if (TqvxComponent *same = ActiveReport->FindObject(object->Name()); same && same->Name() == object->Name())
                used = same;
        used->SetIsDesigning(false);
        {
            // The object's start-up code may ask the active report for its script.
            const bool swap = ActiveReport != this;
            // While the object starts up, the active report holds the script being prepared, so
            // code that asks it for its script gets this one.
            if (swap)
                std::swap(ActiveReport->FScript, FScript);
            // The exchange ends with this block, even if the start-up code throws. It has to be
            // over before AddObject below, which must reach this template's script.
            const TScopeExit SwapBack([&] {
                if (swap)
                    std::swap(ActiveReport->FScript, FScript);
            });
            used->BeforeStartReport();
        }
        if (auto *picture = dynamic_cast<TqvxPictureView *>(used))
            picture->MarkPictureChanged();
        // Each template names the objects it brings itself: an inherited object is named by the
        // script of the template it comes from (prepared above for the same active report), as
        // the active report's object of that name.
        if (!object->IsAncestor() && !used->Name().isEmpty())
            FScript->AddObject(used->Name(), used);
    }

    // In a parent template's script too, Report and Engine mean the active report and its engine,
    // not the template.
    FScript->AddObject(QStringLiteral("Report"), ActiveReport);
    if (ActiveReport->Engine())
        FScript->AddObject(QStringLiteral("Engine"), ActiveReport->Engine());
    if (ActiveReport->PreviewPages() && ActiveReport->PreviewPages()->Outline())
        FScript->AddObject(QStringLiteral("Outline"), ActiveReport->PreviewPages()->Outline());
    FScript->AddVariable(QStringLiteral("Value"), QStringLiteral("Variant"), Variant::Null());
    FScript->AddVariable(QStringLiteral("Self"), QStringLiteral("TqvxView"), Variant::Null());

    // Calls from a parent template's script also go to the active report, so Get and Set work on
    // its variables and datasets.
    const TodCallMethodNewEvent handler = [ActiveReport](TTrackedObject *, const TClassInfo *, const QString &MethodName,
                                                         TodMethodHelper *Caller) {
        return ActiveReport->CallReportFunction(MethodName, Caller);
    };
    // CallReportFunction reads the arguments by position, so the order of parameters here must
    // agree with it. It treats the arguments of the macro functions as expression texts and
    // evaluates them itself, which lets IIF skip one.
    static const char *const Declarations[] = {
        "function Get(Name: String): Variant",
        "procedure Set(Name: String; Value: Variant)",
        "macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant",
        "macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
        "macrofunction AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
        "macrofunction MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
        "macrofunction MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
        "macrofunction COUNT(Band: Variant = 0; Flags: Integer = 0): Variant",
    };
    for (const char *declaration : Declarations)
        FScript->AddMethod(QString::fromLatin1(declaration), handler);

    // Finds the two variables added above, so that SetLocalValue and SetSelfValue write straight
    // into the script from now on.
    FLocalValueVar = FScript->FindLocal(QStringLiteral("Value"));
    FSelfValueVar = FScript->FindLocal(QStringLiteral("Self"));
    FScript->SetSyntaxType(FScriptLanguage);
    // Comes last because the script's text may use the objects, variables and functions registered
    // above.
    const bool compiled = FScript->Compile();
    if (!compiled)
        AddError(Format(qvxResourceText(QStringLiteral("clScrError")), {FScript->ErrorPos(), FScript->ErrorMsg()}));
    return compiled;
}
