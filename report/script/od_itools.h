#pragma once
// Shared tools of the compiler, the interpreter, the bindings and the designer: the
// process-wide list of script languages, the type rules of every type check, the parser of the
// declarations host functions are registered with, literal values, the listing of a script's
// items for the designer, and position texts.
#include "SysUtils.h"
#include "Variant.h"
#include "od_iinterpreter_vars.h"

#include <QPoint>
#include <QStringList>

#include <memory>
#include <vector>

class TodXMLItem;
class TodClassVariable;

struct TodTypeRec
{
    TodVarType Typ = fvtVariant;
    QString TypeName; // class name for fvtClass, the enumeration's type name for fvtEnum
};

// Adds a language, or replaces the grammar of one of that name (names compare without regard
// to case). Names beginning with "@" are usable but not listed.
void RegisterScriptLanguage(const QString &Name, const QString &Grammar);
// The grammar text; raises "Language '%s' not found" for a name that is not registered.
QString ScriptLanguageGrammar(const QString &Name);
// Every registered name not beginning with "@", in registration order.
void ScriptLanguageList(QStringList &List);

// The kind of the item the script finds under that name; fvtClass when there is none.
TodVarType VarTypeOfName(const QString &TypeName, const TodScript *Script);
// Both are registered classes and class 2 is class 1 or derives from it.
bool ClassNamesCompatible(const QString &ClassName1, const QString &ClassName2, const TodScript *Script);
// Whether a value of the source type may be used where the target type is expected.
bool TypesCompatible(const TodTypeRec &Target, const TodTypeRec &Source, const TodScript *Script);
// TypesCompatible of the two types, but a float is refused for an integer target.
bool AssignCompatible(const TodCustomVariable *Target, const TodCustomVariable *Source, const TodScript *Script);
// A routine heading as its text alone decides it: names, type names, var parameters, defaults
// written as literals. What the names mean (the kind of each type name, the value of a default
// written as a constant's name) is for the script that registers the routine to say.
struct TodMemberDeclaration
{
    struct Param
    {
        QString Name;
        QString TypeName;
        bool IsVarParam = false;
        // The last name of a group carries the group's default.
        bool TakesDefault = false;
        Variant Default = Variant::Null(); // a literal default
        QString DefaultName;               // a default written as a name
    };
    QString Name;
    QString UppercaseName;
    QString TypeName;
    bool IsMacro = false;
    std::vector<Param> Params;
};
// The heading of Text, parsed once per process (and per identifier charset: ExtendedCharset
// lets the characters 128 to 255 into names): every script adds the same bindings, so the
// same few thousand headings are registered with every script made.
std::shared_ptr<const TodMemberDeclaration> ParsedMemberDeclaration(const QString &Text, bool ExtendedCharset);
// The kind of the declaration's type name and each parameter's, and the defaults written as
// names, as Script sees them now.
TodVarType DeclarationTyp(const TodMemberDeclaration &Declaration, const TodScript *Script);
std::unique_ptr<TodParamItem> DeclarationParam(const TodMemberDeclaration::Param &Param, const TodScript *Script);
// A routine heading as hosts register it ("function Copy(s: String; from, count: Integer):
// String", "procedure Inc(var i: Integer; incr: Integer = 1)", "macrofunction IIF(...)") into a
// variable with its parameters. Never raises: it stops at the first character that does not fit.
std::unique_ptr<TodCustomVariable> ParseMemberDeclaration(const QString &Text, const TodScript *Script);
// Null for an empty text, a string for a quoted text, Integer or Int64 for an integer (decimal
// or "$" hexadecimal), else a float read with "." whatever the locale (EConvertError when it is
// no number).
Variant ParseLiteralValue(const QString &Text);
// The platform formatter's argument list.
using TVarRecArray = std::vector<TVarRec>;
// The elements of a Variant array as formatter arguments: integers, floats (dates and currency
// too), Booleans, Int64 and Unicode strings keep their kind, wide and 8-bit strings become short
// strings of at most 255 characters, anything else (Empty, Null, objects) the integer 0. A
// value that is no array is taken as a list of one argument (Empty and Null as an empty list).
void ConvertVariantToVarRecs(const Variant &Values, TVarRecArray &Recs);
// Empties the list (the records own their storage).
void FreeVarRecs(TVarRecArray &Recs);
// One argument record as a Variant: integers, Booleans, characters and strings, floats (also
// currency), Variants and Int64 by their kind; pointers and other kinds give Null.
Variant ConvertVarRecToVariant(const TVarRec &Rec);
// Fills the designer's listing: children "Functions", "Classes", "Types", "Variables",
// "Constants". Attribute texts are set raw, without escaping.
void ScriptRttiToXml(const TodScript *Script, TodXMLItem *Node, bool FunctionsOnly);
// One "item" per member of the class and of each registered ancestor.
void ClassMembersToXml(const TodScript *Script, const TodClassVariable *Class, TodXMLItem *Node);
// "line:column" to (column, line); (0, 0) for an empty text; EConvertError when malformed.
QPoint ScriptPosToPoint(const QString &Text);
