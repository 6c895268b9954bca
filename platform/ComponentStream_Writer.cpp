/*
 * Turns a component tree into a binary stream in which typed values go out as a one-byte tag
 * followed by their data. WriteDescendent sets the root and the ancestor, writes the signature and
 * starts a recursion that runs from WriteComponent through WriteState to WriteData, which calls
 * WriteComponent again for the children. WriteProperties leaves out values found equal to the
 * ancestor's value or to the default, so the stream mostly holds differences. FPropPath and
 * FAncestor are shared by the nested calls, which is why nested steps that change them put the old
 * values back.
 */
#include "ComponentStream.h"

#include <QBuffer>
#include <QtEndian>

#include <cfloat>
#include <cmath>
#include <cstring>

// WriteFloat copies ten raw bytes of an Extended, so a platform with another long double layout
// must fail to build instead of writing different bytes.
static_assert(LDBL_MANT_DIG == 64, "Extended must be the 80-bit x87 format");

TFiler::~TFiler() = default;

TWriter::TWriter(QIODevice &Stream)
    : TFiler(Stream)
{
}

TWriter::~TWriter() = default;

// Bytes reach the stream only through here. A size of zero writes nothing, so callers need no
// check for empty text or data, and a short write raises EWriteError.
void TWriter::WriteRaw(const void *Data, qint64 Size)
{
    if (Size > 0 && FStream.write(static_cast<const char *>(Data), Size) != Size)
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TWriter::WriteValue(TValueType Value)
{
    const std::uint8_t b = Value;
    WriteRaw(&b, 1);
}

// Picks the narrowest form that holds the value: 127 takes a vaInt8 tag and one byte, 128 takes
// vaInt16 and two, 40000 takes vaInt32 and four.
void TWriter::WriteInteger(std::int64_t Value)
{
    if (Value >= INT8_MIN && Value <= INT8_MAX) {
        WriteValue(vaInt8);
        const std::int8_t v = std::int8_t(Value);
        WriteRaw(&v, 1);
    } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
        WriteValue(vaInt16);
        const std::int16_t v = qToLittleEndian(std::int16_t(Value));
        WriteRaw(&v, 2);
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        WriteValue(vaInt32);
        const std::int32_t v = qToLittleEndian(std::int32_t(Value));
        WriteRaw(&v, 4);
    } else {
        WriteValue(vaInt64);
        const std::int64_t v = qToLittleEndian(Value);
        WriteRaw(&v, 8);
    }
}

void TWriter::WriteSingle(float Value)
{
    WriteValue(vaSingle);
    WriteRaw(&Value, 4);
}

void TWriter::WriteDouble(double Value)
{
    WriteValue(vaDouble);
    WriteRaw(&Value, 8);
}

void TWriter::WriteFloat(Extended Value)
{
    WriteValue(vaExtended);
    // An Extended usually occupies more than ten bytes in memory. The rest is padding without
    // meaning, so only the first ten are written.
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &Value, sizeof(Extended));
    WriteRaw(bytes, 10);
}

void TWriter::WriteCurrency(Extended Value)
{
    WriteValue(vaCurrency);
    // Currency is a 64-bit count of ten-thousandths: 1.23456 becomes 12345.6 and is stored as
    // 12346.
    const std::int64_t scaled = std::int64_t(std::nearbyintl(Value * 10000.0L));
    WriteRaw(&scaled, 8);
}

void TWriter::WriteDate(double Value)
{
    WriteValue(vaDate);
    WriteRaw(&Value, 8);
}

namespace {
bool componentStreamIsAscii(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

// The tag depends on the content: any character from 0x80 up sends the whole text through
// WriteWideString, so a reader must accept vaString, vaLString and vaWString alike.
void TWriter::WriteString(const QString &Value)
{
    if (!componentStreamIsAscii(Value)) {
        WriteWideString(Value);
        return;
    }
    const QByteArray bytes = Value.toLatin1();
    // A one-byte length reaches 255. Text of 256 characters therefore switches to vaLString with a
    // four-byte length.
    if (bytes.size() <= 255) {
        WriteValue(vaString);
        const std::uint8_t len = std::uint8_t(bytes.size());
        WriteRaw(&len, 1);
    } else {
        WriteValue(vaLString);
        const std::int32_t len = std::int32_t(bytes.size());
        WriteRaw(&len, 4);
    }
    WriteRaw(bytes.constData(), bytes.size());
}

void TWriter::WriteWideString(const QString &Value)
{
    WriteValue(vaWString);
    // The length counts UTF-16 units, not bytes, hence the doubling below. A character outside the
    // basic plane counts as two.
    const std::int32_t len = std::int32_t(Value.size());
    WriteRaw(&len, 4);
    WriteRaw(Value.utf16(), qint64(Value.size()) * 2);
}

void TWriter::WriteUTF8String(const QString &Value)
{
    const QByteArray bytes = Value.toUtf8();
    WriteValue(vaUTF8String);
    // Here the length counts encoded bytes, so it must be taken after the conversion: "é" has
    // length 2.
    const std::int32_t len = std::int32_t(bytes.size());
    WriteRaw(&len, 4);
    WriteRaw(bytes.constData(), bytes.size());
}

void TWriter::WriteChar(QChar Value)
{
    WriteString(QString(Value));
}

void TWriter::WriteWideChar(QChar Value)
{
    WriteWideString(QString(Value));
}

// These four names, in any letter case, shrink to a bare tag with no text after it. Anything else
// is written as vaIdent and its spelling.
void TWriter::WriteIdent(const QString &Ident)
{
    if (Ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        WriteValue(vaFalse);
    } else if (Ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        WriteValue(vaTrue);
    } else if (Ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
        WriteValue(vaNil);
    } else if (Ident.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0) {
        WriteValue(vaNull);
    } else {
        WriteValue(vaIdent);
        WriteStr(Ident);
    }
}

// Writes no type tag, just a length byte and UTF-8 text, as used for names. Longer text is cut to
// 255 bytes so that the length byte still matches what follows.
void TWriter::WriteStr(const QString &Value)
{
    QByteArray bytes = Value.toUtf8();
    if (bytes.size() > 255)
        bytes.truncate(255);
    const std::uint8_t len = std::uint8_t(bytes.size());
    WriteRaw(&len, 1);
    WriteRaw(bytes.constData(), bytes.size());
}

void TWriter::WritePropName(const QString &PropName)
{
    WriteStr(FPropPath + PropName);
}

// Writes one name for each set bit from 0 to 31, in rising order: Bits = 5 gives the names of
// elements 0 and 2. Elements that are not of an enumeration go out as decimal numbers.
void TWriter::WriteSet(const TTypeInfo &SetType, std::int64_t Bits)
{
    WriteValue(vaSet);
    const TTypeInfo *element = SetType.CompType;
    for (int i = 0; i < 32; ++i) {
        if (((Bits >> i) & 1) == 0)
            continue;
        const QString name = element && element->Kind == tkEnumeration ? element->EnumName(i) : QString::number(i);
        WriteStr(name);
    }
    // The empty string, a single zero length byte, ends the list of names, so it is needed for an
    // empty set too.
    WriteStr(QString());
}

void TWriter::WriteBinary(const QByteArray &Data)
{
    WriteValue(vaBinary);
    const std::int32_t len = std::int32_t(Data.size());
    WriteRaw(&len, 4);
    WriteRaw(Data.constData(), Data.size());
}

void TWriter::WriteCollection(const TCollection *Value)
{
    WriteValue(vaCollection);
    if (Value != nullptr) {
        const QString savedPath = FPropPath;
        TPersistent *savedAncestor = FAncestor;
        // Property names inside an item start afresh, without the path that led to the collection,
        // and items are compared with declared defaults because no ancestor is set.
        FPropPath.clear();
        FAncestor = nullptr;
        for (int i = 0; i < Value->Count(); ++i) {
            WriteListBegin();
            WriteProperties(*Value->Items(i));
            WriteListEnd();
        }
        FPropPath = savedPath;
        FAncestor = savedAncestor;
    }
    // Closes the collection itself, after the end marker of the last item. A null collection reads
    // like an empty one.
    WriteListEnd();
}

// The reader callback is ignored when writing. The name goes out first, so WriteData has to follow
// it with the value and nothing is written when HasData is false.
void TWriter::DefineProperty(const QString &Name, const TReaderProc &, const TWriterProc &WriteData, bool HasData)
{
    if (HasData && WriteData) {
        WritePropName(Name);
        WriteData(*this);
    }
}

void TWriter::DefineBinaryProperty(const QString &Name, const TStreamProc &, const TStreamProc &WriteData, bool HasData)
{
    if (!HasData || !WriteData)
        return;
    // The data is gathered in memory first because WriteBinary puts its length in front of it.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        WriteData(buffer);
    }
    WritePropName(Name);
    WriteBinary(bytes);
}

// A component owned by the lookup root, or the root itself, needs just its own name, such as
// Edit1. One with another named owner becomes Owner.Name, such as Data1.Query1. The result is
// empty for an unnamed component, and WriteProperty then skips the reference.
QString TWriter::ComponentReferenceName(const TComponent *Component) const
{
    if (Component->Owner() == FLookupRoot || Component == FLookupRoot)
        return Component->Name();
    if (Component->Owner() != nullptr && !Component->Owner()->Name().isEmpty() && !Component->Name().isEmpty())
        return Component->Owner()->Name() + QLatin1Char('.') + Component->Name();
    return Component->Name();
}

void TWriter::WriteProperties(const TPersistent &Instance)
{
    // A property without a setter could not be read back: it is not written (the platform's rule).
    for (const TPropInfo *prop : Instance.ClassInfo().Properties())
        if (prop->IsReadable() && prop->IsWritable() && prop->IsStored(Instance))
            WriteProperty(Instance, *prop);
    const_cast<TPersistent &>(Instance).DefinePropertiesOn(*this);
}

void TWriter::WriteDefinedProperties(TPersistent &Instance)
{
    Instance.DefinePropertiesOn(*this);
}

void TWriter::WriteProperty(const TPersistent &Instance, const TPropInfo &Prop)
{
    // The ancestor's value stands in for the default when there is an ancestor of the same class.
    const TPersistent *ancestor = FAncestor;
    // The property's getters expect an object of the declaring class, so an unrelated ancestor is
    // dropped and the declared default applies again.
    if (ancestor != nullptr && !ancestor->InheritsFrom(*Prop.DeclaringClass))
        ancestor = nullptr;
    const TTypeInfo &type = *Prop.PropType;

    switch (type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet: {
        const std::int64_t value = Prop.GetOrd(Instance);
        // With an ancestor the default does not count: a value of 0 with default 0 is still
        // written when the ancestor holds 5, as leaving it out would mean 5.
        if (ancestor != nullptr ? value == Prop.GetOrd(*ancestor) : (Prop.HasDefault() && value == Prop.Default))
            return;
        WritePropName(Prop.Name);
        if (type.Kind == tkInteger)
            WriteInteger(std::int32_t(value)); // 32-bit storage: a Cardinal above MaxInt is written negative
        else if (type.Kind == tkChar)
            WriteChar(QChar(char16_t(value & 0xFF)));
        else if (type.Kind == tkWChar)
            WriteWideChar(QChar(char16_t(value)));
        else if (type.Kind == tkSet)
            WriteSet(type, value);
        else if (type.IsBoolean())
            WriteBoolean(value != 0);
        else
            WriteIdent(type.EnumName(value));
        return;
    }
    case tkInt64: {
        // Without a declared default a 64-bit integer is always written, as the ordinals are.
        const std::int64_t value = Prop.GetOrd(Instance);
        if (ancestor != nullptr ? value == Prop.GetOrd(*ancestor) : (Prop.HasDefault() && value == Prop.Default))
            return;
        WritePropName(Prop.Name);
        WriteInteger(value);
        return;
    }
    case tkFloat: {
        const Extended value = Prop.GetFloat(Instance);
        // Without an ancestor floats are measured against zero, not against a declared default.
        const Extended reference = ancestor != nullptr ? Prop.GetFloat(*ancestor) : 0;
        if (value == reference)
            return;
        WritePropName(Prop.Name);
        switch (type.FloatType) {
        case TFloatType::Single: WriteSingle(float(value)); break;
        case TFloatType::Currency: WriteCurrency(value); break;
        case TFloatType::DateTime: WriteDate(double(value)); break;
        default: WriteFloat(value); break;
        }
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        const QString value = Prop.GetStr(Instance);
        if (ancestor != nullptr ? value == Prop.GetStr(*ancestor) : value.isEmpty())
            return;
        WritePropName(Prop.Name);
        if (type.Kind == tkWString || type.Kind == tkUString)
            WriteWideString(value);
        else
            WriteString(value);
        return;
    }
    case tkClass:
        break;
    default:
        // Variants are written by the Variant layer's writer; events carry no method names here.
        return;
    }

    // Line lists are handled before the object itself is looked at: a property Lines is written as
    // Lines.Strings, a list with one string per line.
    if (Prop.GetLines) {
        const QStringList lines = Prop.GetLines(Instance);
        if (ancestor != nullptr ? lines == Prop.GetLines(*ancestor) : lines.isEmpty())
            return;
        WritePropName(Prop.Name + QStringLiteral(".Strings"));
        WriteListBegin();
        for (const QString &line : lines)
            WriteString(line);
        WriteListEnd();
        return;
    }
    TPersistent *object = Prop.GetObj ? Prop.GetObj(Instance) : nullptr;
    TPersistent *ancestorObject = ancestor != nullptr && Prop.GetObj ? Prop.GetObj(*ancestor) : nullptr;
    if (Prop.ClassKind() == TClassPropKind::ComponentRef) {
        const auto *component = static_cast<const TComponent *>(object);
        const auto *ancestorComponent = static_cast<const TComponent *>(ancestorObject);
        // Leaving the property out already means no reference, so nil is written just where the
        // ancestor has one to cancel.
        if (component == nullptr) {
            if (ancestorComponent != nullptr) {
                WritePropName(Prop.Name);
                WriteValue(vaNil);
            }
            return;
        }
        // Names are compared, not addresses, because an ancestor's reference may point to the
        // matching component in its own tree.
        if (ancestorComponent != nullptr && component->Name().compare(ancestorComponent->Name(), Qt::CaseInsensitive) == 0)
            return;
        const QString reference = ComponentReferenceName(component);
        if (reference.isEmpty())
            return;
        WritePropName(Prop.Name);
        WriteIdent(reference);
        return;
    }
    if (object == nullptr)
        return;
    // A collection is written whole, even when empty, with no comparison against the ancestor's.
    if (object->InheritsFrom(TCollection::StaticClassInfo())) {
        WritePropName(Prop.Name);
        WriteCollection(static_cast<const TCollection *>(object));
        return;
    }
    const QString savedPath = FPropPath;
    TPersistent *savedAncestor = FAncestor;
    // Sub-object properties are flattened into the owner's list under a dotted name: Color inside
    // Font becomes Font.Color, and deeper levels add further prefixes. The ancestor's matching
    // sub-object becomes the reference for them.
    FPropPath = FPropPath + Prop.Name + QLatin1Char('.');
    FAncestor = ancestorObject;
    try {
        WriteProperties(*object);
    } catch (...) {
        FPropPath = savedPath;
        FAncestor = savedAncestor;
        throw;
    }
    FPropPath = savedPath;
    FAncestor = savedAncestor;
}

void TWriter::WriteSignature()
{
    WriteRaw("TPF0", 4);
}

void TWriter::WriteRootComponent(TComponent *Root)
{
    WriteDescendent(Root, nullptr);
}

void TWriter::WriteDescendent(TComponent *Root, TComponent *AAncestor)
{
    // Root and ancestor must be in place before WriteComponent, since WriteData reads both FRoot
    // and FAncestor.
    SetRoot(Root);
    FAncestor = AAncestor;
    WriteSignature();
    WriteComponent(Root);
}

// Keeps csWriting set while the component writes itself. The flag is cleared, also after an
// exception, only by the call that set it, so a nested call leaves it alone.
void TWriter::WriteComponent(TComponent *Component)
{
    const bool wasWriting = Component->IsState(csWriting);
    Component->IncludeState(csWriting);
    try {
        Component->WriteState(*this);
    } catch (...) {
        if (!wasWriting)
            Component->ExcludeState(csWriting);
        throw;
    }
    if (!wasWriting)
        Component->ExcludeState(csWriting);
}

// Lays out one component as class name, name, properties, end marker, children, end marker. A
// component without children therefore ends in two markers.
void TWriter::WriteData(TComponent *Instance)
{
    WriteStr(Instance->ClassName());
    WriteStr(Instance->Name());
    const QString savedPath = FPropPath;
    TPersistent *savedAncestor = FAncestor;
    FPropPath.clear();
    WriteProperties(*Instance);
    WriteListEnd();
    // Children are written against no ancestor: each child entry is complete.
    FAncestor = nullptr;
    // Each child comes back through WriteComponent and so writes its own complete entry, nested
    // before this component's closing marker.
    Instance->GetChildren([this](TComponent *child) { WriteComponent(child); }, FRoot);
    FAncestor = savedAncestor;
    FPropPath = savedPath;
    WriteListEnd();
}

void TComponent::WriteState(TWriter &Writer)
{
    Writer.WriteData(this);
}

QByteArray WriteComponentToBytes(TComponent *Root)
{
    QByteArray bytes;
    // QBuffer writes straight into bytes, so the array is complete when the writer returns. An
    // exception from the writer passes on to the caller.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteRootComponent(Root);
    return bytes;
}
