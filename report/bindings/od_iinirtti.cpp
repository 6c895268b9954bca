/*
 * Gives scripts ini files, both those held in memory and those on disk, with helpers that store a
 * string list in a section or move a whole ini file through a stream. The constructor declares the
 * methods with their ids on the base class and its two descendants; Perform takes the id, converts
 * the arguments and calls the object. WriteTStrings and ReadTStrings share a layout of numbered
 * keys plus a Count, so a change to one needs the same change in the other.
 */
#include "od_iinirtti.h"

#include "IniFiles.h"
#include "Streams.h"
#include "StringList.h"

#include <algorithm>

namespace od_iinirtti {

namespace {

// Two ids end in Id because the functions WriteTStrings and ReadTStrings already use the plain
// names in this namespace; the same spelling would be ambiguous.
enum : int {
    IniCreate, ReadInteger, WriteInteger, ReadBool, WriteBool, ReadDate, WriteDate, ReadDateTime, WriteDateTime,
    ReadFloat, WriteFloat, ReadTime, WriteTime, ReadBinaryStream, WriteBinaryStream, SectionExists, ValueExists,
    WriteTStringsId, ReadTStringsId, FileName,
    MemCreate, WriteString, ReadString, ReadSectionValuesEx, DeleteKey, ReadSection, ReadSections, ReadSectionValues,
    EraseSection, MemClear, GetStrings, SetStrings, SaveIniFileToStream, LoadIniFileFromStream,
};

// Serves the IsClear parameter, declared with the default True: an argument that arrives empty or
// null counts as True, and an explicit False stays False.
bool OptionalTrue(const Variant &Value)
{
    return Value.IsEmptyOrNull() ? true : Value.AsBoolean();
}

// The ini object's section values without their names, in order; each value is the first one
// of its name.
void SectionValuesOnly(TCustomIniFile &Ini, const QString &Section, TStrings &Strings)
{
    // The section is read into a separate list first, so the caller's list is cleared only after
    // the read has returned.
    TStringList Lines;
    Ini.ReadSectionValues(Section, Lines);
    Strings.Clear();
    // Each line is looked up again by its name, so the lines A=1, B=2, A=3 give the values 1, 2,
    // 1.
    for (int i = 0; i < Lines.Count(); ++i)
        Strings.Add(Lines.Values(Lines.Names(i)));
}

// Writes the whole ini text to the stream. A memory file gives the lines it holds now, while a
// disk file is read back from its path. A null stream ends the call at once, and an ini class that
// is neither kind writes nothing.
void SaveToStream(TCustomIniFile &Ini, TStream *Stream)
{
    if (Stream == nullptr)
        return;
    TStringList Lines;
    if (auto *Mem = dynamic_cast<TMemIniFile *>(&Ini))
        Mem->GetStrings(Lines);
    else if (dynamic_cast<TIniFile *>(&Ini) != nullptr)
        Lines.LoadFromFile(Ini.FileName());
    else
        return;
    Lines.SaveToStream(Stream->Device());
}

// Replaces the whole contents with the text of the stream. The text is collected in a list first,
// so a read that throws leaves the ini file as it was. For a memory file the lines go to the
// object, and nothing here writes them to disk.
void LoadFromStream(TCustomIniFile &Ini, TStream *Stream)
{
    if (Stream == nullptr)
        return;
    TStringList Lines;
    Lines.LoadFromStream(Stream->Device());
    if (auto *Mem = dynamic_cast<TMemIniFile *>(&Ini))
        Mem->SetStrings(Lines);
    else if (dynamic_cast<TIniFile *>(&Ini) != nullptr)
        // A temporary file beside the old one, renamed over it once complete: a failed write
        // leaves the old file whole.
        Lines.SaveToFile(Ini.FileName());
}

} // namespace

// Stores a list as numbered keys and a count: the strings a and b become Items0=a, Items1=b and
// Count=2.
void WriteTStrings(TCustomIniFile &Ini, const QString &Section, const TStrings &Value, bool IsClear)
{
    // Without the erase, older keys of the section survive. When two strings are written over a
    // list of five, Items2 to Items4 remain, but Count is 2 and ReadTStrings passes over them.
    if (IsClear)
        Ini.EraseSection(Section);
    for (int i = 0; i < Value.Count(); ++i)
        Ini.WriteString(Section, QStringLiteral("Items") + QString::number(i), Value.Strings(i));
    Ini.WriteInteger(Section, QStringLiteral("Count"), Value.Count());
}

// Rebuilds a list from the layout that WriteTStrings leaves. With IsClear false the items are
// added behind those already in the list.
void ReadTStrings(TCustomIniFile &Ini, const QString &Section, TStrings &Value, bool IsClear)
{
    // A stored Count is only a claim: the section cannot hold more lines than it has keys
    // besides the Count itself.
    TStringList Keys;
    Ini.ReadSection(Section, Keys);
    // Keys Items0, Items1 and Count give 3 - 1 = 2 places. One is taken off only when Count is
    // present, so Room cannot fall below 0; clamp needs that, as its upper bound must not lie
    // under the lower one.
    const int Room = Keys.Count() - (Keys.IndexOf(QStringLiteral("Count")) >= 0 ? 1 : 0);
    // With Room at 2, a stored 1000 becomes 2 and a stored -3 becomes 0; a missing Count reads as
    // 0 and adds nothing.
    const int Count = std::clamp(Ini.ReadInteger(Section, QStringLiteral("Count"), 0), 0, Room);
    if (IsClear)
        Value.Clear();
    // A gap in the numbering adds an empty string, so the items after it keep their positions.
    for (int i = 0; i < Count; ++i)
        Value.Add(Ini.ReadString(Section, QStringLiteral("Items") + QString::number(i), QString()));
}

TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodClassVariable *C = Class(TCustomIniFile::StaticClassInfo(), QStringLiteral("TObject"));
    Ctor(C, QStringLiteral("constructor Create(const FileName: String)"), IniCreate);
    Method(C, QStringLiteral("function ReadInteger(const Section, Ident: String; Default: LongInt): LongInt"), ReadInteger);
    Method(C, QStringLiteral("procedure WriteInteger(const Section, Ident: String; Value: LongInt)"), WriteInteger);
    Method(C, QStringLiteral("function ReadBool(const Section, Ident: String; Default: Boolean): Boolean"), ReadBool);
    Method(C, QStringLiteral("procedure WriteBool(const Section, Ident: String; Value: Boolean)"), WriteBool);
    Method(C, QStringLiteral("function ReadDate(const Section, Name: String; Default: TDateTime): TDateTime"), ReadDate);
    Method(C, QStringLiteral("procedure WriteDate(const Section, Name: String; Value: TDateTime)"), WriteDate);
    Method(C, QStringLiteral("function ReadDateTime(const Section, Name: String; Default: TDateTime): TDateTime"), ReadDateTime);
    Method(C, QStringLiteral("procedure WriteDateTime(const Section, Name: String; Value: TDateTime)"), WriteDateTime);
    Method(C, QStringLiteral("function ReadFloat(const Section, Name: String; Default: Double): Double"), ReadFloat);
    Method(C, QStringLiteral("procedure WriteFloat(const Section, Name: String; Value: Double)"), WriteFloat);
    Method(C, QStringLiteral("function ReadTime(const Section, Name: String; Default: TDateTime): TDateTime"), ReadTime);
    Method(C, QStringLiteral("procedure WriteTime(const Section, Name: String; Value: TDateTime);"), WriteTime);
    Method(C, QStringLiteral("function ReadBinaryStream(const Section, Name: String; Value: TStream): Integer"), ReadBinaryStream);
    Method(C, QStringLiteral("procedure WriteBinaryStream(const Section, Name: String; Value: TStream)"), WriteBinaryStream);
    Method(C, QStringLiteral("function SectionExists(const Section: String): Boolean"), SectionExists);
    Method(C, QStringLiteral("function ValueExists(const Section, Ident: String): Boolean"), ValueExists);
    // The default lets a script leave out IsClear; Perform reads argument 2 in either case,
    // through OptionalTrue.
    Method(C, QStringLiteral("procedure WriteTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True)"),
           WriteTStringsId);
    Method(C, QStringLiteral("function ReadTStrings(const Section :String; Value :TStrings; IsClear :Boolean = True): String;"),
           ReadTStringsId);
    Prop(C, QStringLiteral("FileName"), QStringLiteral("String"), FileName, false);

    C = Class(TMemIniFile::StaticClassInfo(), QStringLiteral("TCustomIniFile"));
    Ctor(C, QStringLiteral("constructor Create(const FileName: String)"), MemCreate);
    // Declares one set of methods on both concrete classes under the same ids. Perform serves them
    // through TCustomIniFile, so one case fits both. They are not declared on the base class
    // itself, which carries the typed reads and writes.
    const auto Common = [this](TodClassVariable *Target) {
        Method(Target, QStringLiteral("procedure WriteString(const Section, Ident, Value: String)"), WriteString);
        Method(Target, QStringLiteral("function ReadString(const Section, Ident, Default: String): String;"), ReadString);
        Method(Target, QStringLiteral("procedure ReadSectionValuesEx(const Section: String; Strings: TStrings)"), ReadSectionValuesEx);
        Method(Target, QStringLiteral("procedure DeleteKey(const Section, Ident: String)"), DeleteKey);
        Method(Target, QStringLiteral("procedure ReadSection(const Section: String; Strings: TStrings)"), ReadSection);
        Method(Target, QStringLiteral("procedure ReadSections(Strings: TStrings)"), ReadSections);
        Method(Target, QStringLiteral("procedure ReadSectionValues(const Section: String; Strings: TStrings)"), ReadSectionValues);
        Method(Target, QStringLiteral("procedure EraseSection(const Section: String)"), EraseSection);
    };
    Common(C);
    Method(C, QStringLiteral("procedure Clear"), MemClear);
    Method(C, QStringLiteral("procedure GetStrings(List: TStrings)"), GetStrings);
    Method(C, QStringLiteral("procedure SetStrings(List: TStrings)"), SetStrings);
    Method(C, QStringLiteral("procedure SaveIniFileToStream(oStream: TStream)"), SaveIniFileToStream);
    Method(C, QStringLiteral("procedure LoadIniFileFromStream(oStream: TStream)"), LoadIniFileFromStream);

    // No constructor is declared for this class, so TIniFile.Create goes to the one of the base
    // class and arrives at IniCreate.
    C = Class(TIniFile::StaticClassInfo(), QStringLiteral("TCustomIniFile"));
    Common(C);
    Method(C, QStringLiteral("procedure SaveIniFileToStream(oStream: TStream)"), SaveIniFileToStream);
    Method(C, QStringLiteral("procedure LoadIniFileFromStream(oStream: TStream)"), LoadIniFileFromStream);
}

// Runs one method for the script. Procedures return 0, not Null as in the forms and graphics
// modules, and so does an unknown id.
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    const auto Text = [&Call](int Index) { return Call.Arg(Index).AsString(); };
    switch (Id) {
    case IniCreate: {
        // The class the script named, with the constructor that only records the name.
        const TClassInfo *Named = Call.Caller != nullptr ? Call.Caller->ConstructedClass() : nullptr;
        // TMemIniFile or a class derived from it gives a TMemIniFile. TIniFile, a class derived
        // from it, or a call without a named class gives a TIniFile. Anything else, such as
        // TCustomIniFile itself, is refused. The object made is one of these two exact classes,
        // even when the script named a descendant.
        if (Named != nullptr && Named->InheritsFrom(TMemIniFile::StaticClassInfo()))
            return Adopt(std::make_unique<TMemIniFile>(Text(0)));
        if (Named != nullptr && !Named->InheritsFrom(TIniFile::StaticClassInfo()))
            throw EodBindingError(QStringLiteral("Cannot create an instance of the abstract class %1").arg(Named->ClassName()));
        return Adopt(std::make_unique<TIniFile>(Text(0)));
    }
    case MemCreate:
        return Adopt(std::make_unique<TMemIniFile>(Text(0)));
    case ReadInteger:
        return Variant(Self<TCustomIniFile>(Call).ReadInteger(Text(0), Text(1), Call.Arg(2).AsInteger()));
    case WriteInteger:
        Self<TCustomIniFile>(Call).WriteInteger(Text(0), Text(1), Call.Arg(2).AsInteger());
        return Variant(0);
    case ReadBool:
        return Variant(Self<TCustomIniFile>(Call).ReadBool(Text(0), Text(1), Call.Arg(2).AsBoolean()));
    case WriteBool:
        Self<TCustomIniFile>(Call).WriteBool(Text(0), Text(1), Call.Arg(2).AsBoolean());
        return Variant(0);
    case ReadDate:
        // FromDate marks the value as a date; a plain Variant, as ReadFloat returns, would reach
        // the script as an ordinary number.
        return Variant::FromDate(Self<TCustomIniFile>(Call).ReadDate(Text(0), Text(1), Call.Arg(2).AsDateTime()));
    case WriteDate:
        Self<TCustomIniFile>(Call).WriteDate(Text(0), Text(1), Call.Arg(2).AsDateTime());
        return Variant(0);
    case ReadDateTime:
        return Variant::FromDate(Self<TCustomIniFile>(Call).ReadDateTime(Text(0), Text(1), Call.Arg(2).AsDateTime()));
    case WriteDateTime:
        Self<TCustomIniFile>(Call).WriteDateTime(Text(0), Text(1), Call.Arg(2).AsDateTime());
        return Variant(0);
    case ReadFloat:
        return Variant(Self<TCustomIniFile>(Call).ReadFloat(Text(0), Text(1), Call.Arg(2).AsDouble()));
    case WriteFloat:
        Self<TCustomIniFile>(Call).WriteFloat(Text(0), Text(1), Call.Arg(2).AsDouble());
        return Variant(0);
    case ReadTime:
        return Variant::FromDate(Self<TCustomIniFile>(Call).ReadTime(Text(0), Text(1), Call.Arg(2).AsDateTime()));
    case WriteTime:
        Self<TCustomIniFile>(Call).WriteTime(Text(0), Text(1), Call.Arg(2).AsDateTime());
        return Variant(0);
    case ReadBinaryStream:
        // The stream is required here: RefArg gives a reference, while the two whole-file stream
        // methods below work with a pointer that may be null.
        return Variant(Self<TCustomIniFile>(Call).ReadBinaryStream(Text(0), Text(1), RefArg<TStream>(Call, 2).Device()));
    case WriteBinaryStream:
        Self<TCustomIniFile>(Call).WriteBinaryStream(Text(0), Text(1), RefArg<TStream>(Call, 2).Device());
        return Variant(0);
    case SectionExists:
        return Variant(Self<TCustomIniFile>(Call).SectionExists(Text(0)));
    case ValueExists:
        return Variant(Self<TCustomIniFile>(Call).ValueExists(Text(0), Text(1)));
    case WriteTStringsId:
        WriteTStrings(Self<TCustomIniFile>(Call), Text(0), RefArg<TStrings>(Call, 1), OptionalTrue(Call.Arg(2)));
        return Variant(0);
    case ReadTStringsId:
        ReadTStrings(Self<TCustomIniFile>(Call), Text(0), RefArg<TStrings>(Call, 1), OptionalTrue(Call.Arg(2)));
        return Variant(0);
    case FileName:
        return Variant(Self<TCustomIniFile>(Call).FileName());
    case WriteString:
        Self<TCustomIniFile>(Call).WriteString(Text(0), Text(1), Text(2));
        return Variant(0);
    case ReadString:
        return Variant(Self<TCustomIniFile>(Call).ReadString(Text(0), Text(1), Text(2)));
    case ReadSectionValuesEx:
        SectionValuesOnly(Self<TCustomIniFile>(Call), Text(0), RefArg<TStrings>(Call, 1));
        return Variant(0);
    case DeleteKey:
        Self<TCustomIniFile>(Call).DeleteKey(Text(0), Text(1));
        return Variant(0);
    case ReadSection:
        Self<TCustomIniFile>(Call).ReadSection(Text(0), RefArg<TStrings>(Call, 1));
        return Variant(0);
    case ReadSections:
        Self<TCustomIniFile>(Call).ReadSections(RefArg<TStrings>(Call, 0));
        return Variant(0);
    case ReadSectionValues:
        Self<TCustomIniFile>(Call).ReadSectionValues(Text(0), RefArg<TStrings>(Call, 1));
        return Variant(0);
    case EraseSection:
        Self<TCustomIniFile>(Call).EraseSection(Text(0));
        return Variant(0);
    case MemClear:
        Self<TMemIniFile>(Call).Clear();
        return Variant(0);
    case GetStrings:
        Self<TMemIniFile>(Call).GetStrings(RefArg<TStrings>(Call, 0));
        return Variant(0);
    case SetStrings:
        Self<TMemIniFile>(Call).SetStrings(RefArg<TStrings>(Call, 0));
        return Variant(0);
    case SaveIniFileToStream:
        // A null pointer from ObjArg makes SaveToStream return at once, so the script sees the
        // same 0 as after a save.
        SaveToStream(Self<TCustomIniFile>(Call), ObjArg<TStream>(Call, 0, true));
        return Variant(0);
    case LoadIniFileFromStream:
        LoadFromStream(Self<TCustomIniFile>(Call), ObjArg<TStream>(Call, 0, true));
        return Variant(0);
    default:
        return Variant(0);
    }
}

} // namespace od_iinirtti

