/*
 * Serves the script engine around its core: keeps the list of script languages, decides which
 * types fit each other, turns member headings into variable objects, converts values between
 * Variant and TVarRec, and writes a script's items as an XML listing. A heading goes through two
 * stages. Its text is first parsed into a record that knows no script and is shared through a
 * process-wide, mutex-guarded cache; the type and default names in it are then looked up in the
 * script that asks. Type kinds come from such lookups by name, so what a script has registered
 * decides the result.
 */
#include "od_itools.h"

#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iinterpreter.h"
#include "od_iparser.h"
#include "od_xml.h"

#include <QLocale>

#include <mutex>
#include <unordered_map>

namespace od_itools {

struct Language
{
    QString Name;
    QString Grammar;
};

// The list is a local static, so it is built on first use, and a registration made while other
// static objects are being constructed already finds it usable.
std::vector<Language> &Languages()
{
    static std::vector<Language> List;
    return List;
}

// Raw attribute text, as the listing is written: no escaping.
void AppendRawProp(TodXMLItem *Item, const QString &Name, const QString &Value)
{
    QString Text = Item->Text();
    // A space goes only between attributes: adding b with value 2 to a="1" gives a="1" b="2", and
    // a first attribute starts the text directly.
    if (!Text.isEmpty())
        Text += QLatin1Char(' ');
    Item->SetText(Text + Name + QLatin1String("=\"") + Value + QLatin1Char('"'));
}

// Accepts plain decimal digits with an optional minus, or hexadecimal after "$". Hexadecimal is
// read unsigned and then cast, so $FFFFFFFFFFFFFFFF gives -1. Value is meaningful only when the
// result is true.
bool IsInteger64(const QString &Text, qlonglong &Value)
{
    bool Ok = false;
    if (Text.startsWith(QLatin1Char('$')))
        Value = static_cast<qlonglong>(Text.mid(1).toULongLong(&Ok, 16));
    else
        Value = Text.toLongLong(&Ok, 10);
    // Qt's number parsing tolerates surrounding blanks and a leading plus, so both are ruled out
    // here; "+5" is therefore no integer and ParseLiteralValue turns it into the real 5.0.
    return Ok && !Text.contains(QLatin1Char(' ')) && !Text.contains(QLatin1Char('+'));
}

} // namespace od_itools

// Names are unique without regard to case. Registering a known name replaces its grammar but keeps
// the first spelling and the place in the list.
void RegisterScriptLanguage(const QString &Name, const QString &Grammar)
{
    for (auto &Entry : od_itools::Languages()) {
        if (Entry.Name.compare(Name, Qt::CaseInsensitive) == 0) {
            Entry.Grammar = Grammar;
            return;
        }
    }
    od_itools::Languages().push_back({Name, Grammar});
}

// Throws when the name is unknown, so a caller never has to tell a missing language from an empty
// grammar.
QString ScriptLanguageGrammar(const QString &Name)
{
    for (const auto &Entry : od_itools::Languages())
        if (Entry.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return Entry.Grammar;
    throw Exception(FormatScriptMessage(odMessages().SLangNotFound, Name));
}

// Replaces the content of List. Languages whose name starts with "@" stay out of it, yet
// ScriptLanguageGrammar still finds them by name.
void ScriptLanguageList(QStringList &List)
{
    List.clear();
    for (const auto &Entry : od_itools::Languages())
        if (!Entry.Name.startsWith(QLatin1Char('@')))
            List << Entry.Name;
}

// A name the script does not know, or any name when there is no script, counts as a class. A
// misspelt type therefore raises no error here; it shows up later as a class that fits nothing
// else.
TodVarType VarTypeOfName(const QString &TypeName, const TodScript *Script)
{
    if (Script != nullptr)
        if (const TodCustomVariable *Item = Script->Find(TypeName))
            return Item->Typ();
    return fvtClass;
}

// The order of arguments matters: true when ClassName1 is ClassName2 itself or one of its
// ancestors. Both must be registered in Script, so even two equal names fail when the class is
// unknown.
bool ClassNamesCompatible(const QString &ClassName1, const QString &ClassName2, const TodScript *Script)
{
    if (Script == nullptr)
        return false;
    const TodClassVariable *Class1 = Script->FindClass(ClassName1);
    const TodClassVariable *Class2 = Script->FindClass(ClassName2);
    if (Class1 == nullptr || Class2 == nullptr)
        return false;
    // Along the ancestor chain; the bound keeps a cycle of registrations from looping.
    for (int Guard = 0; Class2 != nullptr && Guard < 1000; ++Guard) {
        if (Class2 == Class1)
            return true;
        Class2 = Class2->Ancestor().isEmpty() ? nullptr : Script->FindClass(Class2->Ancestor());
    }
    return false;
}

// Tells whether a value of type Source may stand where Target is expected; the relation is not
// symmetric. A variant fits every target except a constructor, and a variant target takes
// anything.
bool TypesCompatible(const TodTypeRec &Target, const TodTypeRec &Source, const TodScript *Script)
{
    const TodVarType S = Source.Typ;
    switch (Target.Typ) {
    case fvtInt:
    case fvtInt64:
        return S == fvtInt || S == fvtFloat || S == fvtVariant || S == fvtEnum || S == fvtInt64;
    case fvtBool:
        return S == fvtBool || S == fvtVariant;
    case fvtFloat:
        return S == fvtInt || S == fvtFloat || S == fvtVariant;
    case fvtChar:
    case fvtString:
        return S == fvtChar || S == fvtString || S == fvtVariant;
    case fvtClass:
        return S == fvtVariant || (S == fvtClass && ClassNamesCompatible(Target.TypeName, Source.TypeName, Script));
    case fvtArray:
        return S == fvtArray || S == fvtVariant;
    case fvtVariant:
        return true;
    // Integers pass as any enumeration, but two enumerations must carry the same type name,
    // compared without case.
    case fvtEnum:
        return S == fvtInt || S == fvtVariant || S == fvtInt64
               || (S == fvtEnum && Target.TypeName.compare(Source.TypeName, Qt::CaseInsensitive) == 0);
    case fvtConstructor:
        return false;
    }
    return false;
}

// Stricter than TypesCompatible in one pair: a real is refused for an fvtInt target, while an
// integer may still be assigned to a real.
bool AssignCompatible(const TodCustomVariable *Target, const TodCustomVariable *Source, const TodScript *Script)
{
    const bool Result = TypesCompatible(TodTypeRec{Target->Typ(), Target->TypeName()}, TodTypeRec{Source->Typ(), Source->TypeName()}, Script);
    return Result && !(Target->Typ() == fvtInt && Source->Typ() == fvtFloat);
}

namespace od_itools {

// Reads a heading such as "function Foo(a, b: Integer; var c: String = 'x'): Boolean" in one pass
// from left to right, with only the result type fetched separately. No script is consulted, so
// type names and named defaults stay as text; that is what lets one result serve every script.
TodMemberDeclaration ParseDeclarationText(const QString &Text, bool ExtendedCharset)
{
    TodMemberDeclaration Result;
    TodParser Parser;
    // The charset is set before any word is read, because it decides where the heading's
    // identifiers end.
    if (ExtendedCharset) {
        TodIdentifierCharset Charset = Parser.IdentifierCharset();
        for (int Ch = 128; Ch < 256; ++Ch)
            Charset.set(Ch);
        Parser.SetIdentifierCharset(Charset);
    }
    Parser.SetText(Text);
    QString Word = Parser.GetWord();
    // "macro" is glued to the keyword: "macrofunction" sets the flag and leaves "function", which
    // the test below then recognises.
    if (Word.toLower().startsWith(QLatin1String("macro"))) {
        Result.IsMacro = true;
        Word = Word.mid(5);
    }
    const bool IsFunc = Word.compare(QLatin1String("function"), Qt::CaseInsensitive) == 0;
    Result.Name = Parser.GetWord();
    Result.UppercaseName = Result.Name.toUpper();
    if (IsFunc) {
        // Parameters have colons too, so the last one is taken: in "function F(a: String):
        // Integer" it is the one before Integer. The second parser needs the same charset, or a
        // type name with extended letters would be cut short.
        const qsizetype Colon = Text.lastIndexOf(QLatin1Char(':'));
        if (Colon >= 0) {
            TodParser TypeParser;
            TypeParser.SetIdentifierCharset(Parser.IdentifierCharset());
            TypeParser.SetText(Text.mid(Colon + 1));
            Result.TypeName = TypeParser.GetWord();
        }
    }

    Parser.SkipSpaces();
    if (Parser.GetChar() != QLatin1String("("))
        return Result;
    // Parameter groups: names (with "var" or "const"), ":" type, optional "=" default; ";"
    // between groups, ")" at the end. Every pass consumes text or ends the loop.
    for (;;) {
        QStringList Names;
        bool ByRef = false;
        for (;;) {
            // "var" applies to the whole group: "var a, b: Integer" makes both a and b
            // by-reference. "const" is read and dropped.
            const QString W = Parser.GetWord();
            if (W.isEmpty())
                break;
            if (W.compare(QLatin1String("var"), Qt::CaseInsensitive) == 0)
                ByRef = true;
            else if (W.compare(QLatin1String("const"), Qt::CaseInsensitive) != 0)
                Names << W;
            Parser.SkipSpaces();
            // GetChar consumes what it reads, so each optional sign is tried from a remembered
            // position and given back when it is something else.
            const int Before = Parser.Position();
            if (Parser.GetChar() != QLatin1String(","))
                Parser.SetPosition(Before);
        }
        Parser.SkipSpaces();
        QString ParamType;
        Variant Default = Variant::Null();
        QString DefaultName;
        const int BeforeColon = Parser.Position();
        if (Parser.GetChar() == QLatin1String(":")) {
            ParamType = Parser.GetWord();
            Parser.SkipSpaces();
            const int BeforeEq = Parser.Position();
            if (Parser.GetChar() == QLatin1String("=")) {
                // A default is tried as a number, then as a string, then as a minus followed by a
                // number. Whatever remains is taken as a name, such as True, and kept in
                // DefaultName for DeclarationParam to resolve.
                QString Literal = Parser.GetNumber();
                if (Literal.isEmpty())
                    Literal = Parser.GetString();
                if (Literal.isEmpty()) {
                    Parser.SkipSpaces();
                    const int BeforeMinus = Parser.Position();
                    if (Parser.GetChar() == QLatin1String("-")) {
                        const QString Number = Parser.GetNumber();
                        if (!Number.isEmpty())
                            Literal = QLatin1Char('-') + Number;
                        else
                            Parser.SetPosition(BeforeMinus);
                    } else {
                        Parser.SetPosition(BeforeMinus);
                    }
                }
                if (!Literal.isEmpty()) {
                    try {
                        Default = ParseLiteralValue(Literal);
                    } catch (const Exception &) {
                        // A literal that cannot be converted counts as no default, which later
                        // makes the parameter mandatory instead of failing the whole heading.
                        Default = Variant::Null();
                    }
                } else {
                    DefaultName = Parser.GetWord();
                }
            } else {
                Parser.SetPosition(BeforeEq);
            }
        } else {
            Parser.SetPosition(BeforeColon);
        }
        for (int i = 0; i < Names.size(); ++i) {
            TodMemberDeclaration::Param Param;
            Param.Name = Names[i];
            Param.TypeName = ParamType;
            Param.IsVarParam = ByRef;
            // Only the last name of a group takes the default: in "a, b: Integer = 5", b gets 5
            // and a stays mandatory. TakesDefault is set even when none was written; Default is
            // then Null.
            if (i == Names.size() - 1) {
                Param.TakesDefault = true;
                Param.Default = Default;
                Param.DefaultName = DefaultName;
            }
            Result.Params.push_back(std::move(Param));
        }
        Parser.SkipSpaces();
        // The test for empty Names ends the loop on "()" and on stray semicolons.
        if (Parser.GetChar() != QLatin1String(";") || Names.isEmpty())
            break;
    }
    return Result;
}

struct DeclarationHash
{
    size_t operator()(const QString &Text) const noexcept { return qHash(Text); }
};

// Parsed headings by text, one table per identifier charset. The texts are those the hosts
// register, a fixed set; the bound only keeps a host that makes up texts without end from
// growing it for ever (such texts are then parsed every time).
struct DeclarationCache
{
    static constexpr size_t MaxEntries = 50000;
    std::mutex Lock;
    // Index 0 holds the plain charset and 1 the extended one. They are kept apart because the same
    // text can split into different words under each.
    std::unordered_map<QString, std::shared_ptr<const TodMemberDeclaration>, DeclarationHash> Parsed[2];
};

DeclarationCache &Declarations()
{
    static DeclarationCache Cache;
    return Cache;
}

} // namespace od_itools

// Returns a shared, read-only record that stays valid for as long as the caller holds it. The key
// is the exact text, so headings differing only in case or spacing are parsed separately.
std::shared_ptr<const TodMemberDeclaration> ParsedMemberDeclaration(const QString &Text, bool ExtendedCharset)
{
    od_itools::DeclarationCache &Cache = od_itools::Declarations();
    const int Table = ExtendedCharset ? 1 : 0;
    {
        const std::lock_guard<std::mutex> Guard(Cache.Lock);
        const auto It = Cache.Parsed[Table].find(Text);
        if (It != Cache.Parsed[Table].end())
            return It->second;
    }
    // Parsing runs without the lock so that other threads are not held up. Two threads may then
    // parse the same text; try_emplace keeps the first result and hands it to both.
    auto Parsed = std::make_shared<const TodMemberDeclaration>(od_itools::ParseDeclarationText(Text, ExtendedCharset));
    const std::lock_guard<std::mutex> Guard(Cache.Lock);
    // The limit covers both tables together. Once it is reached, new texts are still answered but
    // no longer stored.
    if (Cache.Parsed[0].size() + Cache.Parsed[1].size() >= od_itools::DeclarationCache::MaxEntries)
        return Parsed;
    return Cache.Parsed[Table].try_emplace(Text, std::move(Parsed)).first->second;
}

TodVarType DeclarationTyp(const TodMemberDeclaration &Declaration, const TodScript *Script)
{
    return VarTypeOfName(Declaration.TypeName, Script);
}

// Builds a fresh parameter for one script from the shared record, which itself is left unchanged.
std::unique_ptr<TodParamItem> DeclarationParam(const TodMemberDeclaration::Param &Param, const TodScript *Script)
{
    auto Result = std::make_unique<TodParamItem>(Param.Name, VarTypeOfName(Param.TypeName, Script), Param.TypeName, false,
                                                 Param.IsVarParam);
    if (Param.TakesDefault) {
        Variant Default = Param.Default;
        // A named default is read now, from this script. If the name is unknown or there is no
        // script, the default stays Null.
        if (!Param.DefaultName.isEmpty() && Script != nullptr)
            if (TodCustomVariable *Item = Script->Find(Param.DefaultName))
                Default = Item->ReadValue();
        Result->SetDefValue(Default);
        // Null means "no default", so a parameter whose default evaluates to Null has to be passed
        // by the caller.
        Result->SetIsOptional(!Default.IsNull());
    }
    return Result;
}

// The caller owns the returned variable. Its parameters are new objects too, so changing them does
// not touch the cached heading.
std::unique_ptr<TodCustomVariable> ParseMemberDeclaration(const QString &Text, const TodScript *Script)
{
    const std::shared_ptr<const TodMemberDeclaration> Declaration =
        ParsedMemberDeclaration(Text, Script != nullptr && Script->ExtendedCharset());
    auto Result = std::make_unique<TodCustomVariable>(Declaration->Name, DeclarationTyp(*Declaration, Script), Declaration->TypeName);
    Result->SetIsMacro(Declaration->IsMacro);
    for (const TodMemberDeclaration::Param &Param : Declaration->Params)
        Result->AddParam(DeclarationParam(Param, Script));
    return Result;
}

// Picks the narrowest kind that fits: 7 becomes a 32-bit integer, 2147483648 and $FFFFFFFF
// (4294967295) become 64-bit, 1.5 becomes a double. Empty text gives Null; text that is neither
// quoted nor a number throws EConvertError.
Variant ParseLiteralValue(const QString &Text)
{
    if (Text.isEmpty())
        return Variant::Null();
    if (Text.startsWith(QLatin1Char('\'')))
        return Variant(Text.mid(1, Text.size() - 2));
    qlonglong Value = 0;
    if (od_itools::IsInteger64(Text, Value)) {
        if (Value > 2147483647LL || Value < -2147483648LL)
            return Variant(static_cast<long long>(Value));
        return Variant(static_cast<std::int32_t>(Value));
    }
    bool Ok = false;
    // The C locale keeps the decimal point a point, whatever the user's settings are.
    const double Real = QLocale::c().toDouble(Text, &Ok);
    if (!Ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    return Variant(Real);
}

namespace od_itools {

// Narrow integers widen to 32 bits; for example, a long word of 3000000000 exceeds INT32_MAX and
// goes out as 64-bit. Currency and dates become plain reals and lose their kind. Kinds without a
// branch, Empty and Null among them, become the integer 0.
TVarRec VariantToVarRec(const Variant &Value)
{
    switch (Value.Kind()) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        return TVarRec(static_cast<std::int32_t>(Value.RawInt64()));
    case varLongWord:
        // Above the 32-bit range a long word keeps its value as a 64-bit integer.
        if (Value.RawInt64() > INT32_MAX)
            return TVarRec(static_cast<long long>(Value.RawInt64()));
        return TVarRec(static_cast<std::int32_t>(Value.RawInt64()));
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
        return TVarRec(Value.AsExtended());
    case varOleStr:
    case varString:
        return TVarRec::ShortString(Value.RawString());
    case varBoolean:
        return TVarRec(Value.RawBoolean());
    case varInt64:
        return TVarRec(static_cast<long long>(Value.RawInt64()));
    case varUString:
        return TVarRec(Value.RawString());
    default:
        if (Value.IsByRef())
            return TVarRec(Value.Deref());
        return TVarRec(static_cast<std::int32_t>(0));
    }
}

} // namespace od_itools

// A single value gives one record, an Empty or Null one gives none. Within an array such elements
// still produce a record holding 0, so positions are preserved.
void ConvertVariantToVarRecs(const Variant &Values, TVarRecArray &Recs)
{
    Recs.clear();
    if (!Values.IsArray()) {
        if (!Values.IsEmptyOrNull())
            Recs.push_back(od_itools::VariantToVarRec(Values));
        return;
    }
    const int High = Values.ArrayHighBound();
    if (High < 0)
        return;
    Recs.reserve(static_cast<size_t>(High) + 1);
    // Elements are read by index from 0, whatever the low bound; missing ones count as Empty.
    const int Low = Values.ArrayLowBound();
    // With bounds 1 to 3 this yields four records, the first being 0 for the missing index 0.
    for (int i = 0; i <= High; ++i)
        Recs.push_back(od_itools::VariantToVarRec(i >= Low ? Values.GetElement({i}) : Variant()));
}

void FreeVarRecs(TVarRecArray &Recs)
{
    Recs.clear();
}

// Not an exact inverse of VariantToVarRec: a date that went out as a real comes back as a double,
// and a byte as a 32-bit integer. Record types without a branch give Null.
Variant ConvertVarRecToVariant(const TVarRec &Rec)
{
    switch (Rec.VType) {
    case vtInteger:
        return Variant(static_cast<std::int32_t>(Rec.VInteger));
    case vtBoolean:
        return Variant(Rec.VInteger != 0);
    case vtChar:
    case vtWideChar:
        return Variant(Rec.VString.left(1));
    case vtExtended:
        return Variant(Rec.VExtended);
    case vtCurrency:
        return Variant(Currency::FromScaled(Rec.VInteger).ToDouble());
    case vtString:
    case vtUnicodeString:
        return Variant(Rec.VString);
    case vtVariant:
        return Rec.VVariant;
    case vtInt64:
        return Variant(static_cast<long long>(Rec.VInteger));
    default:
        return Variant::Null();
    }
}

// Expects Node to yield a group item for each of the five names. Methods are listed under their
// category; the other kinds are added only when FunctionsOnly is false. Enumerations need a second
// pass, since their values arrive as separate script items.
void ScriptRttiToXml(const TodScript *Script, TodXMLItem *Node, bool FunctionsOnly)
{
    TodXMLItem *Functions = Node->FindItem(QStringLiteral("Functions"));
    TodXMLItem *Classes = Node->FindItem(QStringLiteral("Classes"));
    TodXMLItem *Types = Node->FindItem(QStringLiteral("Types"));
    TodXMLItem *Variables = Node->FindItem(QStringLiteral("Variables"));
    TodXMLItem *Constants = Node->FindItem(QStringLiteral("Constants"));
    QMap<TodXMLItem *, QStringList> EnumNames;
    for (int i = 0; i < Script->Count(); ++i) {
        const TodCustomVariable *Item = Script->Items(i);
        if (Item == nullptr)
            continue;
        if (auto *Method = dynamic_cast<const TodMethodHelper *>(Item)) {
            // A category node keeps the category as its name, unlike the entries called "item", so
            // that later methods of the same category find it again.
            const int Index = Functions->Find(Method->Category());
            TodXMLItem *Category = Index >= 0 ? Functions->Items(Index) : nullptr;
            if (Category == nullptr) {
                Category = Functions->Add();
                Category->SetName(Method->Category());
                od_itools::AppendRawProp(Category, QStringLiteral("text"), Method->Category());
            }
            TodXMLItem *Entry = Category->Add();
            Entry->SetName(QStringLiteral("item"));
            od_itools::AppendRawProp(Entry, QStringLiteral("text"), Method->Syntax());
            od_itools::AppendRawProp(Entry, QStringLiteral("description"), Method->Description());
            continue;
        }
        if (FunctionsOnly)
            continue;
        if (auto *Class = dynamic_cast<const TodClassVariable *>(Item)) {
            TodXMLItem *Entry = Classes->Add();
            Entry->SetName(QStringLiteral("item"));
            od_itools::AppendRawProp(Entry, QStringLiteral("text"), Class->Name() + QLatin1String(" = class(") + Class->Ancestor() + QLatin1Char(')'));
            for (int m = 0; m < Class->MembersCount(); ++m) {
                TodXMLItem *Member = Entry->Add();
                Member->SetName(QStringLiteral("item"));
                od_itools::AppendRawProp(Member, QStringLiteral("text"), Class->Members(m)->MemberText());
            }
            continue;
        }
        if (dynamic_cast<const TodVariable *>(Item) == nullptr)
            continue;
        if (Item->Typ() == fvtEnum) {
            TodXMLItem *Type = Types->FindItem(Item->TypeName());
            // An enumeration's values and the type itself are all fvtEnum items. One whose name
            // equals its type name is the type, which only makes sure that an entry exists, even
            // without values.
            if (Item->Name().compare(Item->TypeName(), Qt::CaseInsensitive) != 0)
                EnumNames[Type] << Item->Name();
            else
                EnumNames[Type];
            continue;
        }
        TodXMLItem *Entry = (Item->IsReadOnly() ? Constants : Variables)->Add();
        Entry->SetName(QStringLiteral("item"));
        QString Text = Item->Name() + QLatin1String(": ") + Item->GetFullTypeName();
        // Read-only items go to the constants with their current value, as in "Name: Type =
        // value".
        if (Item->IsReadOnly())
            Text += QLatin1String(" = ") + const_cast<TodCustomVariable *>(Item)->ReadValue().AsString();
        od_itools::AppendRawProp(Entry, QStringLiteral("text"), Text);
    }
    for (int i = 0; i < Types->Count(); ++i) {
        TodXMLItem *Type = Types->Items(i);
        // Nodes already called "item" are finished entries and are left alone. The rename comes
        // last, because the text is built from the type name the node still carries, for example
        // "TColor: (red,green)".
        if (Type->Name() == QLatin1String("item"))
            continue;
        Type->SetText(QString());
        od_itools::AppendRawProp(Type, QStringLiteral("text"), Type->Name() + QLatin1String(": (") + EnumNames.value(Type).join(QLatin1Char(',')) + QLatin1Char(')'));
        Type->SetName(QStringLiteral("item"));
    }
}

// Lists the members of Class and of all its ancestors in Script, in the order the script holds the
// classes, not by depth of inheritance. Class has to be registered there, as the comparison goes
// by name.
void ClassMembersToXml(const TodScript *Script, const TodClassVariable *Class, TodXMLItem *Node)
{
    for (int i = 0; i < Script->Count(); ++i) {
        auto *Ancestor = dynamic_cast<const TodClassVariable *>(Script->Items(i));
        if (Ancestor == nullptr || !ClassNamesCompatible(Ancestor->Name(), Class->Name(), Script))
            continue;
        for (int m = 0; m < Ancestor->MembersCount(); ++m) {
            TodXMLItem *Member = Node->Add();
            Member->SetName(QStringLiteral("item"));
            od_itools::AppendRawProp(Member, QStringLiteral("text"), Ancestor->Members(m)->MemberText());
        }
    }
}

// The text is "line:column" while the point is (column, line): "12:5" gives X = 5 and Y = 12.
// Empty text gives (0, 0); a part that is not an integer throws EConvertError.
QPoint ScriptPosToPoint(const QString &Text)
{
    if (Text.isEmpty())
        return QPoint(0, 0);
    const qsizetype Colon = Text.indexOf(QLatin1Char(':'));
    bool OkY = false;
    bool OkX = false;
    const int Y = Text.left(Colon).toInt(&OkY);
    const int X = Colon < 0 ? 0 : Text.mid(Colon + 1, 255).toInt(&OkX);
    if (!OkY || !OkX)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Text));
    return QPoint(X, Y);
}
