/*
 * Binds the basic object, list, stream, component and XML classes to scripts. The constructor of
 * TFunctions declares constants, enumerations and classes to the script and gives each member an
 * id; when a script uses a member, Perform receives that id with the call and runs the C++ method.
 * String-list members use a shared id range and are answered by PerformStrings. Ownership runs
 * through all of it: objects a script creates are held in Made() until they are freed or handed to
 * an owner or an XML tree, while objects that belong to the host or to a tree are returned without
 * being adopted.
 */
#include "od_iclassesrtti.h"

#include "List.h"
#include "Streams.h"
#include "StringList.h"
#include "TypInfo.h"
#include "od_xml.h"
#include "qvxClass.h"
#include "qvxReportRunGuard.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace od_iclassesrtti {

namespace {

// Ids that tie a member registered in the TFunctions constructor to its case in Perform. Both
// sides use the names, so the numbers may shift, but a new id has to go before OwnLast to stay
// covered by the check below.
enum : int {
    ObjCreate, ObjFree, ObjClassName,
    PersAssign,
    CollClear, CollCount, CollItems,
    ListAdd, ListClear, ListDelete, ListIndexOf, ListInsert, ListRemove, ListCount, ListItems,
    StrCreate, SlFind, SlSort, SlDuplicates, SlSorted,
    StmRead, StmWrite, StmSeek, StmCopyFrom, StmPosition, StmSize,
    FsCreate,
    MsClear, MsLoadFromStream, MsLoadFromFile, MsSaveToStream, MsSaveToFile,
    CmpCreate, CmpOwner,
    XiCreate, XiAddItem, XiClear, XiInsertItem, XiAdd, XiFind, XiFindItem, XiRoot,
    XiData, XiCount, XiItems, XiProp, XiName, XiParent, XiText,
    XdCreate, XdSaveToStream, XdLoadFromStream, XdSaveToFile, XdLoadFromFile, XdRoot,
    OwnLast
};
// An own id that reached the shared range would have the same number as a string-list member.
// Perform tries its own cases first, so that member would run the wrong code and never get to
// PerformStrings.
static_assert(int(OwnLast) < int(StrAdd), "the module's own ids stay below the shared string-list ids");

// An object attached to a list line, as the script passes it.
TObject *AsListObject(TPersistent *Object)
{
    // The conversion to the base class happens implicitly here, and a null pointer stays null, so
    // a line can be given no object.
    return Object;
}

// The way back from a list line to a script value. Lines can hold a plain TObject, but a script
// value needs a TTrackedObject; the cast gives null for an object of another kind, and for a line
// without one.
Variant ListObjectValue(TObject *Object)
{
    return Variant::FromObject(dynamic_cast<TTrackedObject *>(Object));
}

// The class a constructor makes: the one the script named when it descends from the class the
// constructor was registered on, else that class.
const TClassInfo &MadeClass(const TodBindingModule::TodCall &Call, const TClassInfo &Registered)
{
    // Both steps can give null: a call may come without a caller, and a caller may have no class
    // under construction. Either way the registered class is made.
    const TClassInfo *Named = Call.Caller != nullptr ? Call.Caller->ConstructedClass() : nullptr;
    if (Named != nullptr && Named->InheritsFrom(Registered))
        return *Named;
    // Reached when no class was named or when the named one is not a descendant, for instance an
    // abstract ancestor of the registered class.
    return Registered;
}

// Creates through the class information, so the caller needs no C++ type. The result is still
// owned by the caller, even when an Owner is passed; CmpCreate has to release it in that case.
std::unique_ptr<TPersistent> CreateOf(const TClassInfo &Class, TComponent *Owner = nullptr)
{
    // Tested before the factory is used, so that a script naming an abstract class gets an error
    // it can read.
    if (!Class.CanCreate())
        throw EodBindingError(QStringLiteral("Cannot create an instance of the abstract class %1").arg(Class.ClassName()));
    return Class.CreateOwned(Owner);
}

// The UTF-16 storage of a script string as bytes: what Read and Write may touch.
QByteArray StringBytes(const QString &Text)
{
    // Two bytes for each UTF-16 unit. The buffer starts uninitialized, which is fine because the
    // loop fills all of it.
    QByteArray Bytes(Text.size() * 2, Qt::Uninitialized);
    // The byte order is fixed as little-endian whatever the machine, so streams written by scripts
    // are portable: "A" (U+0041) becomes the bytes 41 00.
    for (qsizetype i = 0; i < Text.size(); ++i)
        qToLittleEndian<quint16>(Text.at(i).unicode(), Bytes.data() + i * 2);
    return Bytes;
}

// The inverse of StringBytes. The division rounds down, so an odd last byte is dropped: 5 bytes
// give 2 characters. Buffers that come from StringBytes have an even size.
QString BytesString(const QByteArray &Bytes)
{
    QString Text(Bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < Text.size(); ++i)
        Text[i] = QChar(qFromLittleEndian<quint16>(Bytes.constData() + i * 2));
    return Text;
}

// Item becomes the last child of Parent: an element of a tree moves there, one the script made
// is handed over by the script. An element never goes under itself or one of its own elements
// (the tree would own itself), and a document's root stays with its document.
void MoveXMLItem(TodScriptObjects &Made, TodXMLItem &Parent, TodXMLItem &Item, QStringView Member)
{
    // The walk starts at Parent itself, which covers adding an element to itself, and goes up to
    // the top of the tree. It has to run before anything is moved, so that a refused call leaves
    // both trees and the script's ownership as they were.
    for (const TodXMLItem *Up = &Parent; Up != nullptr; Up = Up->Parent())
        if (Up == &Item)
            throw EodBindingError(QStringLiteral("%1: an element cannot go under itself or one of its own elements").arg(Member));
    // An element with a parent is already owned by a tree, so the raw pointer is passed and no
    // ownership comes from the script.
    if (Item.Parent() != nullptr) {
        Parent.AddItem(&Item);
        return;
    }
    // An element without a parent is either one the script made, which Take hands over, or a
    // document's root, for which Take gives nothing and the move is refused.
    std::unique_ptr<TPersistent> Owned = Made.Take(&Item);
    if (!Owned)
        throw EodBindingError(QStringLiteral("%1: the element is the root of a document").arg(Member));
    // Owned is typed as TPersistent while AddItem wants a pointer to TodXMLItem, so ownership is
    // let go and wrapped again for the same object. Without the release two owners would delete
    // it.
    Owned.release();
    Parent.AddItem(std::unique_ptr<TodXMLItem>(&Item));
}

// Turns a script's index into a child, valid from 0 to Count - 1; an empty element refuses every
// index. It returns a reference, so callers need no null test.
TodXMLItem &XMLChild(const TodXMLItem &Item, int Index)
{
    if (Index < 0 || Index >= Item.Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return *Item.Items(Index);
}

// Translates the script's number into the stream's origin. The cases must agree with the
// soFromBeginning, soFromCurrent and soFromEnd constants that the TFunctions constructor registers
// as 0, 1 and 2.
TSeekOrigin SeekOrigin(int Origin)
{
    switch (Origin) {
    case 0:
        return soBeginning;
    case 1:
        return soCurrent;
    case 2:
        return soEnd;
    default:
        throw EodBindingError(QStringLiteral("Seek: invalid origin %1").arg(Origin));
    }
}

} // namespace

// Gives scripts a root class to name. ObjCreate compares addresses with this object to recognize
// TObject, so there must be just one instance; the function-local static provides it.
const TClassInfo &TObjectClassInfo()
{
    // A name and nothing else: no factory, no properties, no parent.
    static const TClassInfo Info([] {
        TClassInfo::TData Data;
        Data.ClassName = QStringLiteral("TObject");
        return Data;
    }());
    return Info;
}

// Carries out Free by asking who owns the object: first the script, then an XML tree, then the
// component's owner. The order matters, since an object held in Made must be let go there and not
// deleted behind its back. Whatever none of these branches accepts is refused with an error.
void FreeForScript(TodScriptObjects &Made, TPersistent &Object)
{
    if (Made.Release(&Object))
        return;
    // An element of a tree leaves it as it goes; a document's root stays with its document.
    if (auto *Item = dynamic_cast<TodXMLItem *>(&Object); Item != nullptr && Item->Parent() != nullptr) {
        // The parent is read first because the element is gone after Delete. Deleting through the
        // parent keeps its list of children in step.
        TodXMLItem *Parent = Item->Parent();
        Parent->Delete(Parent->IndexOf(Item));
        return;
    }
    // A component for which AsReport() is not null skips this branch and ends at the refusal
    // below, so a script cannot free a report it did not make.
    auto *Component = dynamic_cast<TqvxComponent *>(&Object);
    if (Component != nullptr && Component->AsReport() == nullptr) {
        // A running report may still be using the component, so the call fails before anything is
        // deleted.
        if (TqvxReportRunGuard::IsBusy(Component->Report()))
            throw EodBindingError(QStringLiteral("Free: %1 cannot be freed while its report runs").arg(Component->Name()));
        // The component leaves its parent and owner as it goes; references to it read nil.
        delete Component;
        return;
    }
    // Also reached by a document's root element and by objects such as collection items or string
    // lists that the script did not create.
    throw EodBindingError(QStringLiteral("Free: the %1 belongs to the host and cannot be freed by a script").arg(Object.ClassName()));
}

// Declares the whole module to the script. C always points to the class being filled, so a member
// belongs to the nearest Class call above it, and each class comes after the parent it names. Mind
// the flags: the last argument of Prop is true for a writable property, whereas the first flag of
// IndexProp is true for a read-only one. Each writable property needs a Call.IsSet branch in its
// case.
TFunctions::TFunctions(TodScript *AScript)
    : TodBindingModule(AScript)
{
    TodScript *S = AScript;
    const QString Int = QStringLiteral("Integer");
    // The file modes are bits that a script adds together for TFileStream.Create: fmOpenReadWrite
    // + fmShareDenyWrite is 2 + 32 = 34. All of them fit in the 16 bits that FsCreate keeps.
    S->AddConst(QStringLiteral("fmCreate"), Int, Variant(0xFF00));
    S->AddConst(QStringLiteral("fmOpenRead"), Int, Variant(0));
    S->AddConst(QStringLiteral("fmOpenWrite"), Int, Variant(1));
    S->AddConst(QStringLiteral("fmOpenReadWrite"), Int, Variant(2));
    S->AddConst(QStringLiteral("fmShareExclusive"), Int, Variant(16));
    S->AddConst(QStringLiteral("fmShareDenyWrite"), Int, Variant(32));
    S->AddConst(QStringLiteral("fmShareDenyNone"), Int, Variant(64));
    S->AddConst(QStringLiteral("soFromBeginning"), Int, Variant(0));
    S->AddConst(QStringLiteral("soFromCurrent"), Int, Variant(1));
    S->AddConst(QStringLiteral("soFromEnd"), Int, Variant(2));
    // The names must stay in the order of the C++ enumeration, because SlDuplicates casts the
    // script's number straight to TDuplicates.
    S->AddEnum(QStringLiteral("TDuplicates"), QStringLiteral("dupIgnore, dupAccept, dupError"));
    S->AddEnum(QStringLiteral("TPrinterOrientation"), QStringLiteral("poPortrait, poLandscape"));

    TodClassVariable *C = Class(TObjectClassInfo(), QString());
    // Classes below with no constructor of their own, such as TList and TMemoryStream, are created
    // through this one; ObjCreate then looks up the class that was named.
    Ctor(C, QStringLiteral("constructor Create"), ObjCreate);
    Method(C, QStringLiteral("procedure Free"), ObjFree);
    Method(C, QStringLiteral("function ClassName: String"), ObjClassName);

    C = Class(TPersistent::StaticClassInfo(), QStringLiteral("TObject"));
    Method(C, QStringLiteral("procedure Assign(Source: TPersistent)"), PersAssign);

    // Has no members of its own here, but the Items property of TCollection returns this type by
    // name.
    Class(TCollectionItem::StaticClassInfo(), QStringLiteral("TPersistent"));

    C = Class(TCollection::StaticClassInfo(), QStringLiteral("TPersistent"));
    Method(C, QStringLiteral("procedure Clear"), CollClear);
    Prop(C, QStringLiteral("Count"), Int, CollCount, false);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TCollectionItem"), CollItems, true, true);

    C = Class(TList::StaticClassInfo(), QStringLiteral("TObject"));
    Method(C, QStringLiteral("function Add(Item: TObject): Integer"), ListAdd);
    Method(C, QStringLiteral("procedure Clear"), ListClear);
    Method(C, QStringLiteral("procedure Delete(Index: Integer)"), ListDelete);
    Method(C, QStringLiteral("function IndexOf(Item: TObject): Integer"), ListIndexOf);
    Method(C, QStringLiteral("procedure Insert(Index: Integer; Item: TObject)"), ListInsert);
    Method(C, QStringLiteral("function Remove(Item: TObject): Integer"), ListRemove);
    Prop(C, QStringLiteral("Count"), Int, ListCount, false);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TObject"), ListItems, false, true);

    C = Class(TStrings::StaticClassInfo(), QStringLiteral("TPersistent"));
    // The constructor uses an id of this module because its result must be adopted, which needs
    // the module. The members that follow use the shared ids.
    Ctor(C, QStringLiteral("constructor Create"), StrCreate);
    Method(C, QStringLiteral("function Add(const S: string): Integer"), StrAdd);
    Method(C, QStringLiteral("function AddObject(const S: string; AObject: TObject): Integer"), StrAddObject);
    Method(C, QStringLiteral("procedure Clear"), StrClear);
    Method(C, QStringLiteral("procedure Delete(Index: Integer)"), StrDelete);
    Method(C, QStringLiteral("function IndexOf(const S: string): Integer"), StrIndexOf);
    Method(C, QStringLiteral("function IndexOfName(const Name: string): Integer"), StrIndexOfName);
    Method(C, QStringLiteral("function IndexOfObject(AObject: TObject): Integer"), StrIndexOfObject);
    Method(C, QStringLiteral("procedure Insert(Index: Integer; const S: string)"), StrInsert);
    Method(C, QStringLiteral("procedure InsertObject(Index: Integer; const S: string; AObject: TObject)"), StrInsertObject);
    Method(C, QStringLiteral("procedure LoadFromFile(const FileName: string)"), StrLoadFromFile);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), StrLoadFromStream);
    Method(C, QStringLiteral("procedure SaveToFile(const FileName: string)"), StrSaveToFile);
    Method(C, QStringLiteral("procedure Move(CurIndex, NewIndex: Integer)"), StrMove);
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), StrSaveToStream);
    Prop(C, QStringLiteral("CommaText"), QStringLiteral("string"), StrCommaText, true);
    Prop(C, QStringLiteral("Count"), Int, StrCount, false);
    IndexProp(C, QStringLiteral("Names"), Int, QStringLiteral("string"), StrNames, true);
    IndexProp(C, QStringLiteral("Objects"), Int, QStringLiteral("TObject"), StrObjects, false);
    // The index is a string here, the name whose value is wanted, and not a line number.
    IndexProp(C, QStringLiteral("Values"), QStringLiteral("String"), QStringLiteral("string"), StrValues, false);
    IndexProp(C, QStringLiteral("Strings"), Int, QStringLiteral("string"), StrStrings, false, true);
    Prop(C, QStringLiteral("Text"), QStringLiteral("string"), StrText, true);

    C = Class(TStringList::StaticClassInfo(), QStringLiteral("TStrings"));
    // Index is a var parameter, so the case in Perform has to write it back with SetArg. The same
    // goes for Buffer in the Read method of TStream.
    Method(C, QStringLiteral("function Find(s: String; var Index: Integer): Boolean"), SlFind);
    Method(C, QStringLiteral("procedure Sort"), SlSort);
    Prop(C, QStringLiteral("Duplicates"), QStringLiteral("TDuplicates"), SlDuplicates, true);
    Prop(C, QStringLiteral("Sorted"), QStringLiteral("Boolean"), SlSorted, true);

    C = Class(TStream::StaticClassInfo(), QStringLiteral("TObject"));
    Method(C, QStringLiteral("function Read(var Buffer: string; Count: Longint): Longint"), StmRead);
    Method(C, QStringLiteral("function Write(Buffer: string; Count: Longint): Longint"), StmWrite);
    Method(C, QStringLiteral("function Seek(Offset: Longint; Origin: Word): Longint"), StmSeek);
    Method(C, QStringLiteral("function CopyFrom(Source: TStream; Count: Longint): Longint"), StmCopyFrom);
    Prop(C, QStringLiteral("Position"), QStringLiteral("Longint"), StmPosition, true);
    Prop(C, QStringLiteral("Size"), QStringLiteral("Longint"), StmSize, false);

    C = Class(TFileStream::StaticClassInfo(), QStringLiteral("TStream"));
    Ctor(C, QStringLiteral("constructor Create(Filename: String; Mode: Word)"), FsCreate);

    C = Class(TMemoryStream::StaticClassInfo(), QStringLiteral("TStream"));
    Method(C, QStringLiteral("procedure Clear"), MsClear);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), MsLoadFromStream);
    Method(C, QStringLiteral("procedure LoadFromFile(Filename: String)"), MsLoadFromFile);
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), MsSaveToStream);
    Method(C, QStringLiteral("procedure SaveToFile(Filename: String)"), MsSaveToFile);

    C = Class(TComponent::StaticClassInfo(), QStringLiteral("TPersistent"));
    Ctor(C, QStringLiteral("constructor Create(AOwner: TComponent)"), CmpCreate);
    Prop(C, QStringLiteral("Owner"), QStringLiteral("TComponent"), CmpOwner, false);

    // The script engine's own XML: elements and documents.
    const QString Str = QStringLiteral("String");
    C = Class(TodXMLItem::StaticClassInfo(), QStringLiteral("TObject"));
    Ctor(C, QStringLiteral("constructor Create"), XiCreate);
    Method(C, QStringLiteral("procedure AddItem(Item: TodXMLItem)"), XiAddItem);
    Method(C, QStringLiteral("procedure Clear"), XiClear);
    Method(C, QStringLiteral("procedure InsertItem(Index: Integer; Item: TodXMLItem)"), XiInsertItem);
    Method(C, QStringLiteral("function Add: TodXMLItem"), XiAdd);
    Method(C, QStringLiteral("function Find(const Name: String): Integer"), XiFind);
    Method(C, QStringLiteral("function FindItem(const Name: String): TodXMLItem"), XiFindItem);
    Method(C, QStringLiteral("function Root: TodXMLItem"), XiRoot);
    Prop(C, QStringLiteral("Data"), Int, XiData, true);
    Prop(C, QStringLiteral("Count"), Int, XiCount, false);
    IndexProp(C, QStringLiteral("Items"), Int, QStringLiteral("TodXMLItem"), XiItems, true, true);
    IndexProp(C, QStringLiteral("Prop"), Str, Str, XiProp, false);
    Prop(C, QStringLiteral("Name"), Str, XiName, true);
    // Read-only, as is Root of the document: an element changes its place through AddItem or
    // InsertItem, where the ownership checks are made.
    Prop(C, QStringLiteral("Parent"), QStringLiteral("TodXMLItem"), XiParent, false);
    Prop(C, QStringLiteral("Text"), Str, XiText, true);

    C = Class(TodXMLDocument::StaticClassInfo(), QStringLiteral("TObject"));
    Ctor(C, QStringLiteral("constructor Create"), XdCreate);
    Method(C, QStringLiteral("procedure SaveToStream(Stream: TStream)"), XdSaveToStream);
    Method(C, QStringLiteral("procedure LoadFromStream(Stream: TStream)"), XdLoadFromStream);
    Method(C, QStringLiteral("procedure SaveToFile(const FileName: String)"), XdSaveToFile);
    Method(C, QStringLiteral("procedure LoadFromFile(const FileName: String)"), XdLoadFromFile);
    Prop(C, QStringLiteral("Root"), QStringLiteral("TodXMLItem"), XdRoot, false);
}

// Runs one member for the script. A property has the same id for reading and writing, and
// Call.IsSet tells which is meant. Procedures and setters have no result and answer Variant(0).
Variant TFunctions::Perform(int Id, const TodCall &Call)
{
    switch (Id) {
    // ---- TObject, TPersistent
    case ObjCreate: {
        // Every class descends from TObject in scripts: the class named is the one made.
        const TClassInfo *Named = Call.Caller != nullptr ? Call.Caller->ConstructedClass() : nullptr;
        // TObject has no factory, so naming it, or naming no class, is refused here before
        // CreateOf is tried.
        if (Named == nullptr || Named == &TObjectClassInfo())
            throw EodBindingError(QStringLiteral("Cannot create an instance of the abstract class TObject"));
        return Adopt(CreateOf(*Named));
    }
    case ObjFree:
        FreeForScript(Made(), Self<TPersistent>(Call));
        return Variant(0);
    case ObjClassName:
        return Variant(Self<TPersistent>(Call).ClassName());
    case PersAssign:
        Self<TPersistent>(Call).Assign(ObjArg<TPersistent>(Call, 0, true));
        return Variant(0);

    // ---- TCollection
    case CollClear:
        Self<TCollection>(Call).Clear();
        return Variant(0);
    case CollCount:
        return Variant(Self<TCollection>(Call).Count());
    case CollItems: {
        auto &List = Self<TCollection>(Call);
        const int Index = Call.Arg(0).AsInteger();
        // Checked here so that a wrong index reaches the script as a list error with the index in
        // its text.
        if (Index < 0 || Index >= List.Count())
            throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
        return Variant::FromObject(List.Items(Index));
    }

    // ---- TList
    case ListAdd:
        return Variant(Self<TList>(Call).Add(ObjArg<TTrackedObject>(Call, 0, true)));
    case ListClear:
        Self<TList>(Call).Clear();
        return Variant(0);
    case ListDelete:
        Self<TList>(Call).Delete(Call.Arg(0).AsInteger());
        return Variant(0);
    case ListIndexOf:
        return Variant(Self<TList>(Call).IndexOf(ObjArg<TTrackedObject>(Call, 0, true)));
    case ListInsert:
        Self<TList>(Call).Insert(Call.Arg(0).AsInteger(), ObjArg<TTrackedObject>(Call, 1, true));
        return Variant(0);
    case ListRemove:
        return Variant(Self<TList>(Call).Remove(ObjArg<TTrackedObject>(Call, 0, true)));
    case ListCount:
        return Variant(Self<TList>(Call).Count());
    case ListItems: {
        auto &List = Self<TList>(Call);
        if (Call.IsSet) {
            // When an indexed property is set, the new value follows the index in the arguments:
            // the index is argument 0 and the object argument 1. StrObjects reads its object the
            // same way.
            List.Put(Call.Arg(0).AsInteger(), ObjArg<TTrackedObject>(Call, 1, true));
            return Variant(0);
        }
        return Variant::FromObject(List.Items(Call.Arg(0).AsInteger()));
    }

    // ---- TStrings
    case StrCreate:
        // The constructor is registered on TStrings but falls back to TStringList. TStrings.Create
        // therefore makes a TStringList, while a script that names a descendant of TStringList
        // gets that class.
        return Adopt(CreateOf(MadeClass(Call, TStringList::StaticClassInfo())));
    // ---- TStringList
    case SlFind: {
        int Index = 0;
        const bool Found = Self<TStringList>(Call).Find(Call.Arg(0).AsString(), Index);
        // Written back whether or not the text was found, so the script's variable always receives
        // what Find left in Index.
        Call.SetArg(1, Variant(Index));
        return Variant(Found);
    }
    case SlSort:
        Self<TStringList>(Call).Sort();
        return Variant(0);
    case SlDuplicates:
        if (Call.IsSet) {
            const int Mode = Call.Value().AsInteger();
            // The range is tested before the cast, since a number outside the enumeration would
            // otherwise be stored as a TDuplicates value.
            if (Mode < dupIgnore || Mode > dupError)
                throw EodBindingError(QStringLiteral("Duplicates: invalid value %1").arg(Mode));
            Self<TStringList>(Call).SetDuplicates(static_cast<TDuplicates>(Mode));
            return Variant(0);
        }
        return Variant(static_cast<int>(Self<TStringList>(Call).Duplicates()));
    case SlSorted:
        if (Call.IsSet) {
            Self<TStringList>(Call).SetSorted(Call.Value().AsBoolean());
            return Variant(0);
        }
        return Variant(Self<TStringList>(Call).Sorted());

    // ---- TStream
    case StmRead: {
        auto &Stream = Self<TStream>(Call);
        // Only the string's own storage is filled: never more bytes than it holds.
        QByteArray Bytes = StringBytes(Call.Arg(0).AsString());
        // Count is in bytes, not characters. A string of 4 characters holds 8 bytes, so a request
        // for 100 is cut to 8; the script has to size the string before it reads.
        const std::int64_t Count = std::min<std::int64_t>(Call.Arg(1).AsInt64(), Bytes.size());
        const std::int64_t Done = Stream.Read(Bytes.data(), Count);
        // The string is rebuilt at its old length. Bytes was filled from the old text, so whatever
        // the stream did not deliver keeps its earlier content: with "ab" and 2 bytes read, "b"
        // remains.
        Call.SetArg(0, Variant(BytesString(Bytes)));
        return Variant(Done);
    }
    case StmWrite: {
        auto &Stream = Self<TStream>(Call);
        const QByteArray Bytes = StringBytes(Call.Arg(0).AsString());
        // Bytes again: writing all of "abc" takes a Count of 6. A Count of 3 writes 61 00 62,
        // which ends in the middle of the second character.
        const std::int64_t Count = std::min<std::int64_t>(Call.Arg(1).AsInt64(), Bytes.size());
        return Variant(Stream.Write(Bytes.constData(), Count));
    }
    case StmSeek:
        return Variant(Self<TStream>(Call).Seek(Call.Arg(0).AsInt64(), SeekOrigin(Call.Arg(1).AsInteger())));
    case StmCopyFrom: {
        auto &Stream = Self<TStream>(Call);
        auto &Source = RefArg<TStream>(Call, 0);
        const std::int64_t Count = Call.Arg(1).AsInt64();
        // A negative count is refused here; zero is passed on to the stream.
        if (Count < 0)
            throw EodBindingError(QStringLiteral("CopyFrom: negative count %1").arg(Count));
        return Variant(Stream.CopyFrom(Source, Count));
    }
    case StmPosition:
        if (Call.IsSet) {
            Self<TStream>(Call).SetPosition(Call.Value().AsInt64());
            return Variant(0);
        }
        return Variant(Self<TStream>(Call).Position());
    case StmSize:
        return Variant(Self<TStream>(Call).Size());

    // ---- TFileStream, TMemoryStream
    case FsCreate:
        // Always a TFileStream, without looking at the class the script named. The mode is cut to
        // 16 bits, which holds even fmCreate (0xFF00).
        return Adopt(std::make_unique<TFileStream>(Call.Arg(0).AsString(), static_cast<std::uint16_t>(Call.Arg(1).AsInteger())));
    case MsClear:
        Self<TMemoryStream>(Call).Clear();
        return Variant(0);
    case MsLoadFromStream:
        Self<TMemoryStream>(Call).LoadFromStream(RefArg<TStream>(Call, 0));
        return Variant(0);
    case MsLoadFromFile:
        Self<TMemoryStream>(Call).LoadFromFile(Call.Arg(0).AsString());
        return Variant(0);
    case MsSaveToStream:
        Self<TMemoryStream>(Call).SaveToStream(RefArg<TStream>(Call, 0));
        return Variant(0);
    case MsSaveToFile:
        Self<TMemoryStream>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);

    // ---- TComponent
    case CmpCreate: {
        // Nil is allowed for the owner and decides who frees the new component.
        auto *Owner = ObjArg<TComponent>(Call, 0, true);
        std::unique_ptr<TPersistent> Object = CreateOf(MadeClass(Call, TComponent::StaticClassInfo()), Owner);
        // With an owner the pointer is released and not adopted; if the script held it as well,
        // the component would have two owners. Without one it is adopted like other objects the
        // script creates.
        if (Owner != nullptr)
            return Variant::FromObject(Object.release()); // the owner frees it
        return Adopt(std::move(Object));
    }
    case CmpOwner:
        return Variant::FromObject(Self<TComponent>(Call).Owner());

    // ---- TodXMLItem
    case XiCreate:
        // A new element has no parent and stays with the script until AddItem or InsertItem takes
        // it out of Made.
        return Adopt(std::make_unique<TodXMLItem>());
    case XiAddItem:
        MoveXMLItem(Made(), Self<TodXMLItem>(Call), RefArg<TodXMLItem>(Call, 0), Call.Member);
        return Variant(0);
    case XiClear:
        Self<TodXMLItem>(Call).Clear();
        return Variant(0);
    case XiInsertItem: {
        auto &Item = Self<TodXMLItem>(Call);
        auto &Child = RefArg<TodXMLItem>(Call, 1);
        // The move comes first: it makes the checks, settles ownership and leaves Child as the
        // last child of Item. InsertItem then only has to bring an element that the tree already
        // owns to the wanted index.
        MoveXMLItem(Made(), Item, Child, Call.Member);
        Item.InsertItem(Call.Arg(0).AsInteger(), &Child);
        return Variant(0);
    }
    case XiAdd:
        // The new element belongs to its parent from the start, so it is returned without Adopt.
        return Variant::FromObject(Self<TodXMLItem>(Call).Add());
    case XiFind:
        return Variant(Self<TodXMLItem>(Call).Find(Call.Arg(0).AsString()));
    case XiFindItem:
        return Variant::FromObject(Self<TodXMLItem>(Call).FindItem(Call.Arg(0).AsString()));
    case XiRoot:
        return Variant::FromObject(Self<TodXMLItem>(Call).Root());
    case XiData:
        // The element's free field, an integer to scripts.
        if (Call.IsSet) {
            // The integer is kept in the pointer field itself and is not an address to follow.
            // Widening through intptr_t keeps the sign, and reading cuts it back to 32 bits, so -1
            // comes back as -1.
            Self<TodXMLItem>(Call).SetData(reinterpret_cast<void *>(static_cast<std::intptr_t>(Call.Value().AsInteger())));
            return Variant(0);
        }
        return Variant(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(Self<TodXMLItem>(Call).Data())));
    case XiCount:
        return Variant(Self<TodXMLItem>(Call).Count());
    case XiItems:
        return Variant::FromObject(&XMLChild(Self<TodXMLItem>(Call), Call.Arg(0).AsInteger()));
    case XiProp:
        if (Call.IsSet) {
            Self<TodXMLItem>(Call).SetProp(Call.Arg(0).AsString(), Call.Value().AsString());
            return Variant(0);
        }
        return Variant(Self<TodXMLItem>(Call).Prop(Call.Arg(0).AsString()));
    case XiName:
        if (Call.IsSet) {
            Self<TodXMLItem>(Call).SetName(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(Self<TodXMLItem>(Call).Name());
    case XiParent:
        return Variant::FromObject(Self<TodXMLItem>(Call).Parent());
    case XiText:
        if (Call.IsSet) {
            Self<TodXMLItem>(Call).SetText(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(Self<TodXMLItem>(Call).Text());

    // ---- TodXMLDocument
    case XdCreate:
        return Adopt(std::make_unique<TodXMLDocument>());
    case XdSaveToStream:
        // The document reads and writes through the stream's device, not through the TStream
        // object; the string lists do the same.
        Self<TodXMLDocument>(Call).SaveToStream(RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case XdLoadFromStream:
        Self<TodXMLDocument>(Call).LoadFromStream(RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case XdSaveToFile:
        Self<TodXMLDocument>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);
    case XdLoadFromFile:
        Self<TodXMLDocument>(Call).LoadFromFile(Call.Arg(0).AsString());
        return Variant(0);
    case XdRoot:
        // The root remains the document's property: FreeForScript refuses to free it and
        // MoveXMLItem refuses to move it elsewhere, unless the script holds it in Made.
        return Variant::FromObject(Self<TodXMLDocument>(Call).Root());
    default:
        // Ids from StrAdd to StrLast, both included, belong to the shared string-list members. Any
        // other unknown id answers 0 without an error.
        if (Id >= StrAdd && Id <= StrLast)
            return PerformStrings(Id, Call);
        return Variant(0);
    }
}

// Answers the shared string-list ids. It is a free function that uses just the static helpers of
// TodBindingModule, so it has no module to adopt objects with, and creating a list is left to
// StrCreate in Perform.
Variant PerformStrings(int Id, const TodBindingModule::TodCall &Call)
{
    using M = TodBindingModule;
    switch (Id) {
    case StrAdd:
        return Variant(M::Self<TStrings>(Call).Add(Call.Arg(0).AsString()));
    case StrAddObject:
        // The object may be nil. The call passes a plain pointer and leaves Made alone, so
        // attaching an object does not take it away from the script that made it.
        return Variant(M::Self<TStrings>(Call).AddObject(Call.Arg(0).AsString(), AsListObject(M::ObjArg<TPersistent>(Call, 1, true))));
    case StrClear:
        M::Self<TStrings>(Call).Clear();
        return Variant(0);
    case StrDelete:
        M::Self<TStrings>(Call).Delete(Call.Arg(0).AsInteger());
        return Variant(0);
    case StrIndexOf:
        return Variant(M::Self<TStrings>(Call).IndexOf(Call.Arg(0).AsString()));
    case StrIndexOfName:
        return Variant(M::Self<TStrings>(Call).IndexOfName(Call.Arg(0).AsString()));
    case StrIndexOfObject:
        return Variant(M::Self<TStrings>(Call).IndexOfObject(AsListObject(M::ObjArg<TPersistent>(Call, 0, true))));
    case StrInsert:
        M::Self<TStrings>(Call).Insert(Call.Arg(0).AsInteger(), Call.Arg(1).AsString());
        return Variant(0);
    case StrInsertObject:
        M::Self<TStrings>(Call).InsertObject(Call.Arg(0).AsInteger(), Call.Arg(1).AsString(),
                                          AsListObject(M::ObjArg<TPersistent>(Call, 2, true)));
        return Variant(0);
    case StrLoadFromFile:
        M::Self<TStrings>(Call).LoadFromFile(Call.Arg(0).AsString());
        return Variant(0);
    case StrLoadFromStream:
        M::Self<TStrings>(Call).LoadFromStream(M::RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case StrSaveToFile:
        M::Self<TStrings>(Call).SaveToFile(Call.Arg(0).AsString());
        return Variant(0);
    case StrMove:
        M::Self<TStrings>(Call).Move(Call.Arg(0).AsInteger(), Call.Arg(1).AsInteger());
        return Variant(0);
    case StrSaveToStream:
        M::Self<TStrings>(Call).SaveToStream(M::RefArg<TStream>(Call, 0).Device());
        return Variant(0);
    case StrCommaText:
        if (Call.IsSet) {
            M::Self<TStrings>(Call).SetCommaText(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(M::Self<TStrings>(Call).CommaText());
    case StrCount:
        return Variant(M::Self<TStrings>(Call).Count());
    case StrNames:
        return Variant(M::Self<TStrings>(Call).Names(Call.Arg(0).AsInteger()));
    case StrObjects:
        if (Call.IsSet) {
            // The object is taken from argument 1, after the line index, because ObjArg works on a
            // position in the arguments; the string setters below can use Call.Value().
            M::Self<TStrings>(Call).SetObjects(Call.Arg(0).AsInteger(), AsListObject(M::ObjArg<TPersistent>(Call, 1, true)));
            return Variant(0);
        }
        // Goes through ListObjectValue because a line's object need not be one that a script can
        // hold.
        return ListObjectValue(M::Self<TStrings>(Call).Objects(Call.Arg(0).AsInteger()));
    case StrValues:
        if (Call.IsSet) {
            M::Self<TStrings>(Call).SetValues(Call.Arg(0).AsString(), Call.Value().AsString());
            return Variant(0);
        }
        return Variant(M::Self<TStrings>(Call).Values(Call.Arg(0).AsString()));
    case StrStrings:
        if (Call.IsSet) {
            M::Self<TStrings>(Call).SetStrings(Call.Arg(0).AsInteger(), Call.Value().AsString());
            return Variant(0);
        }
        return Variant(M::Self<TStrings>(Call).Strings(Call.Arg(0).AsInteger()));
    case StrText:
        if (Call.IsSet) {
            M::Self<TStrings>(Call).SetText(Call.Value().AsString());
            return Variant(0);
        }
        return Variant(M::Self<TStrings>(Call).Text());

    default:
        // A shared id without a case here gives 0, the same answer Perform has for ids it does not
        // know.
        return Variant(0);
    }
}

} // namespace od_iclassesrtti

