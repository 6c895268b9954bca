/*
 * Turns a binary component stream into live objects, setting properties through class information
 * and creating children through the class registry. ReadRootComponent calls ReadState, which hands
 * over to ReadData; that reads properties with ReadProperty, then children with ReadComponent,
 * which comes back through ReadState for each nested level. FOwner and FParent hold the context of
 * the level being read, and FDepth bounds the recursion. Component references are only collected
 * in FFixups on the way and resolved once the whole tree exists, and Loaded runs after that over
 * FLoaded. The format has no resynchronisation points, so a value must be consumed completely
 * before an error about it may be skipped.
 */
#include "ComponentStream.h"

#include "ClassRegistry.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

// Counts nesting so that a hostile stream cannot exhaust the call stack.
class TReader::DepthGuard
{
public:
    explicit DepthGuard(TReader &reader)
        : FReader(reader)
    {
        // A constructor that throws never gets its destructor run, so the count is taken back by
        // hand before the error. Level 64 is still accepted and level 65 raises.
        if (++FReader.FDepth > MaxDepth) {
            --FReader.FDepth;
            FReader.ReadError(QStringLiteral("Stream nesting too deep"));
        }
    }
    ~DepthGuard() { --FReader.FDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    TReader &FReader;
};

TReader::TReader(QIODevice &Stream)
    : TFiler(Stream)
{
}

TReader::~TReader() = default;

// Does not return, which is why value readers may end in this call without a return statement.
// These errors bypass OnError, because after a format error the position in the stream no longer
// means anything.
void TReader::ReadError(const QString &Message) const
{
    throw EReadError(Message);
}

qint64 TReader::Remaining() const
{
    // A sequential device has no total size, so this is only what has arrived so far. ReadBytes
    // therefore uses the figure as a limit for random-access devices alone.
    if (FStream.isSequential())
        return FStream.bytesAvailable();
    return FStream.size() - FStream.pos();
}

bool TReader::AtEnd() const
{
    return FStream.atEnd();
}

void TReader::ReadRaw(void *Data, qint64 Size)
{
    if (Size <= 0)
        return;
    // A short read counts as an error, so callers never go on with a partly filled buffer.
    if (FStream.read(static_cast<char *>(Data), Size) != Size)
        ReadError(QStringLiteral("Stream read error"));
}

QByteArray TReader::ReadBytes(qint64 Size)
{
    if (Size < 0)
        ReadError(QStringLiteral("Invalid stream format"));
    if (Size == 0)
        return {};
    // Never trust a length beyond what the stream holds: no allocation from a forged length.
    if (!FStream.isSequential() && Size > Remaining())
        ReadError(QStringLiteral("Stream read error"));
    QByteArray bytes;
    // The length cannot be checked beforehand on a sequential device, so memory grows only as data
    // really arrives. A length of 150000 is read as 65536, 65536 and 18928 bytes.
    constexpr qint64 chunk = 1 << 16;
    while (bytes.size() < Size) {
        const qint64 want = std::min(chunk, Size - bytes.size());
        const QByteArray part = FStream.read(want);
        if (part.size() != want)
            ReadError(QStringLiteral("Stream read error"));
        bytes += part;
    }
    return bytes;
}

TValueType TReader::ReadValue()
{
    std::uint8_t b = 0;
    ReadRaw(&b, 1);
    // vaQWord (22) is the highest tag, so 23 and above are refused before the cast and switches
    // over the result see only listed values.
    if (b > vaQWord)
        ReadError(QStringLiteral("Invalid stream format: unknown value tag %1").arg(b));
    return TValueType(b);
}

// Peeks and leaves the tag in place. The typed readers consume their own tag, so a caller can
// choose one by this result and then call it; calling ReadValue first would make that reader take
// a data byte for the tag.
TValueType TReader::NextValue()
{
    char b = 0;
    if (FStream.peek(&b, 1) != 1)
        ReadError(QStringLiteral("Stream read error"));
    if (std::uint8_t(b) > vaQWord)
        ReadError(QStringLiteral("Invalid stream format: unknown value tag %1").arg(std::uint8_t(b)));
    return TValueType(std::uint8_t(b));
}

bool TReader::EndOfList()
{
    // Asked where a property name may stand as well as a value: the byte is then a name's
    // length, which may be any number, so only the end marker is looked for here.
    char b = 0;
    if (FStream.peek(&b, 1) != 1)
        ReadError(QStringLiteral("Stream read error"));
    // The marker is not consumed; loops that stop here follow up with ReadListEnd to step over it.
    return b == char(vaNull);
}

void TReader::CheckValue(TValueType Value)
{
    const TValueType found = ReadValue();
    if (found != Value)
        ReadError(QStringLiteral("Invalid property value: expected value type %1, found %2").arg(int(Value)).arg(int(found)));
}

QString TReader::ReadStr()
{
    // At most 255 bytes: read on the stack, decoded once.
    char bytes[255];
    // The one-byte length cannot exceed the 255-byte buffer. Length zero gives an empty string and
    // is the same byte as the end marker, which ReadSet uses to find the end of its names.
    const std::uint8_t size = ReadLittle<std::uint8_t>();
    ReadRaw(bytes, size);
    return QString::fromUtf8(bytes, size);
}

bool TReader::ReadBoolean()
{
    const TValueType v = ReadValue();
    if (v == vaTrue)
        return true;
    if (v == vaFalse)
        return false;
    ReadError(QStringLiteral("Invalid property value"));
}

std::int32_t TReader::ReadInteger()
{
    const TValueType v = NextValue();
    // The tag is only peeked because ReadInt64 reads it again. 64-bit tags are refused here, so
    // the narrowing cast below cannot lose bits.
    if (v != vaInt8 && v != vaInt16 && v != vaInt32)
        ReadError(QStringLiteral("Invalid property value"));
    return std::int32_t(ReadInt64());
}

std::int64_t TReader::ReadInt64()
{
    switch (ReadValue()) {
    case vaInt8:
        // The signed type extends the sign: the byte FF after a vaInt8 tag comes back as -1, not
        // 255.
        return ReadLittle<std::int8_t>();
    case vaInt16:
        return ReadLittle<std::int16_t>();
    case vaInt32:
        return ReadLittle<std::int32_t>();
    case vaInt64:
    case vaQWord:
        return ReadLittle<std::int64_t>();
    default:
        ReadError(QStringLiteral("Invalid property value"));
    }
}

Extended TReader::ReadFloat()
{
    switch (NextValue()) {
    case vaExtended: {
        ReadValue();
        unsigned char bytes[sizeof(Extended)] = {};
        // The stream holds 10 bytes while Extended may be larger in memory because of padding; the
        // zeroed buffer gives the remaining bytes a defined value.
        ReadRaw(bytes, 10);
        Extended v = 0;
        std::memcpy(&v, bytes, sizeof(Extended));
        return v;
    }
    case vaDouble:
        return ReadDouble();
    case vaSingle:
        return ReadSingle();
    case vaCurrency:
        return ReadCurrency();
    case vaDate:
        return ReadDate();
    default:
        // Whole numbers are accepted for floating-point properties, so vaInt8 with 5 gives 5.0. A
        // tag that is no number at all is rejected inside ReadInt64.
        return Extended(ReadInt64());
    }
}

float TReader::ReadSingle()
{
    CheckValue(vaSingle);
    float v = 0;
    ReadRaw(&v, 4);
    return v;
}

double TReader::ReadDouble()
{
    CheckValue(vaDouble);
    double v = 0;
    ReadRaw(&v, 8);
    return v;
}

Extended TReader::ReadCurrency()
{
    CheckValue(vaCurrency);
    // Currency is a 64-bit integer scaled by 10000: a stored 12345 becomes 1.2345.
    return Extended(ReadLittle<std::int64_t>()) / 10000.0L;
}

double TReader::ReadDate()
{
    CheckValue(vaDate);
    double v = 0;
    ReadRaw(&v, 8);
    return v;
}

QString TReader::DecodeAnsi(const QByteArray &Bytes) const
{
    if (AnsiDecoder)
        return AnsiDecoder(Bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder call yields a lazy result, and storing it in a QString is what runs the
    // conversion. hasError below has a meaning only after that, so the variable must not become
    // auto. A lone byte E9 is invalid UTF-8 and falls through to Latin-1 as é.
    QString text = utf8(Bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(Bytes);
}

QString TReader::ReadWideChars()
{
    const std::int32_t len = ReadLittle<std::int32_t>();
    // The length counts UTF-16 units, not bytes. The limit keeps the doubled byte count within 32
    // bits: 1073741823 units are 2147483646 bytes.
    if (len < 0 || len > INT32_MAX / 2)
        ReadError(QStringLiteral("Invalid stream format"));
    const QByteArray raw = ReadBytes(qint64(len) * 2);
    QString text(len, Qt::Uninitialized);
    if (len > 0)
        std::memcpy(text.data(), raw.constData(), std::size_t(raw.size()));
    return text;
}

QByteArray TReader::ReadStringBytes()
{
    switch (ReadValue()) {
    case vaString:
        // The string tags differ in the width of the length: one byte for vaString, four for the
        // long forms. A negative long length is turned away by ReadBytes.
        return ReadBytes(ReadLittle<std::uint8_t>());
    case vaLString:
    case vaUTF8String:
        return ReadBytes(ReadLittle<std::int32_t>());
    case vaWString:
        return ReadWideChars().toUtf8();
    default:
        ReadError(QStringLiteral("Invalid property value"));
    }
}

QString TReader::ReadString()
{
    switch (NextValue()) {
    case vaString:
    case vaLString:
        // The tag was only peeked above, so ReadStringBytes can read it and select the length
        // format. The vaWString branch calls ReadWideChars directly, which expects the tag to be
        // gone already.
        return DecodeAnsi(ReadStringBytes());
    case vaUTF8String:
        return QString::fromUtf8(ReadStringBytes());
    case vaWString:
        ReadValue();
        return ReadWideChars();
    default:
        ReadError(QStringLiteral("Invalid property value"));
    }
}

QChar TReader::ReadChar()
{
    const QString s = ReadString();
    // Counts UTF-16 units, so an empty string and a character that needs a surrogate pair are both
    // refused.
    if (s.size() != 1)
        ReadError(QStringLiteral("Invalid property value"));
    return s.front();
}

QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        ReadError(QStringLiteral("Invalid property value"));
    }
}

std::int64_t TReader::ReadSet(const TTypeInfo &SetType)
{
    CheckValue(vaSet);
    std::int64_t bits = 0;
    QString unknown;
    // At most one name per possible member plus the end marker: a forged endless list stops here.
    for (int count = 0;; ++count) {
        if (count > 256)
            ReadError(QStringLiteral("Invalid stream format"));
        const QString name = ReadStr();
        if (name.isEmpty())
            break;
        // An unknown name, or a set type without an element type, gives -1 and is treated like an
        // ordinal outside 0 to 31. Members with ordinals 0 and 3 give the bits 1 + 8 = 9.
        const std::int64_t ordinal = SetType.CompType ? SetType.CompType->EnumValue(name) : -1;
        if (ordinal < 0 || ordinal >= 32)
            unknown = name;
        else
            bits |= std::int64_t(1) << ordinal;
    }
    // Reported only after the terminating empty name has been read, so a handler that skips the
    // error finds the stream at the next property. With several unknown names the last one is
    // reported.
    if (!unknown.isEmpty())
        PropertyError(QStringLiteral("Invalid property value: %1").arg(unknown));
    return bits;
}

QByteArray TReader::ReadBinary()
{
    CheckValue(vaBinary);
    return ReadBytes(ReadLittle<std::int32_t>());
}

void TReader::SkipValue()
{
    // Lists and collections recurse through this method, so the guard here bounds the nesting of
    // skipped data as well as of data that is used.
    DepthGuard guard(*this);
    switch (NextValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        ReadValue();
        return;
    case vaList:
        ReadValue();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
    case vaQWord:
        ReadInt64();
        return;
    case vaExtended:
    case vaSingle:
    case vaCurrency:
    case vaDate:
    case vaDouble:
        ReadFloat();
        return;
    case vaString:
    case vaLString:
    case vaWString:
    case vaUTF8String:
        ReadStringBytes();
        return;
    case vaIdent:
        ReadIdent();
        return;
    case vaBinary:
        ReadBinary();
        return;
    case vaSet:
        ReadValue();
        for (int count = 0; !ReadStr().isEmpty(); ++count)
            if (count > 256)
                ReadError(QStringLiteral("Invalid stream format"));
        return;
    case vaCollection:
        ReadValue();
        SkipCollectionItems();
        return;
    }
}

// Expects the vaCollection tag to be consumed already. Each item is an optional order index, a
// list start, pairs of name and value, and an end marker; one more end marker closes the
// collection.
void TReader::SkipCollectionItems()
{
    while (!EndOfList()) {
        const TValueType v = NextValue();
        if (v == vaInt8 || v == vaInt16 || v == vaInt32)
            ReadInt64();
        ReadListBegin();
        while (!EndOfList()) {
            ReadStr();
            SkipValue();
        }
        ReadListEnd();
    }
    ReadListEnd();
}

// Returns only when OnError accepts the error, and reading then goes on at the current position.
// Callers must therefore have consumed the offending value first.
void TReader::PropertyError(const QString &Message)
{
    if (OnError && OnError(Message))
        return;
    throw EReadError(Message);
}

void TReader::DefineProperty(const QString &Name, const TReaderProc &ReadData, const TWriterProc &, bool)
{
    // ReadProperty runs all of the object's declarations to find the one matching FPropName. Once
    // one has taken the property its value is gone from the stream, so later declarations of the
    // same name must not read again.
    if (FPropHandled || !ReadData || Name.compare(FPropName, Qt::CaseInsensitive) != 0)
        return;
    FPropHandled = true;
    ReadData(*this);
}

void TReader::DefineBinaryProperty(const QString &Name, const TStreamProc &ReadData, const TStreamProc &, bool)
{
    if (FPropHandled || !ReadData || Name.compare(FPropName, Qt::CaseInsensitive) != 0)
        return;
    FPropHandled = true;
    // The block is taken from the stream in full before the callback sees it, so the callback may
    // read less than everything without disturbing what follows. The buffer lives only for the
    // duration of the call.
    QByteArray bytes = ReadBinary();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadData(buffer);
}

void TReader::ReadStringsProperty(TPersistent &Instance, const TPropInfo &Prop)
{
    DepthGuard guard(*this);
    ReadListBegin();
    QStringList lines;
    while (!EndOfList())
        lines.append(ReadString());
    ReadListEnd();
    // The lines are handed over in one call after the end marker, so a list that breaks off leaves
    // the property as it was.
    if (Prop.SetLines)
        Prop.SetLines(Instance, lines);
}

void TReader::ReadProperty(TPersistent &Instance)
{
    const QString name = ReadStr();
    if (name.isEmpty())
        ReadError(QStringLiteral("Invalid stream format: empty property name"));
    // Most names are plain: only a dotted one is split into the sub-objects it walks.
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    const QList<QStringView> parts = lastDot < 0 ? QList<QStringView>() : QStringView(name).split(QLatin1Char('.'));
    // For the name Title.Font.Color the loop moves target from Instance to Title and then to its
    // Font, and Color is looked up there. A plain name leaves parts empty and the loop does not
    // run.
    TPersistent *target = &Instance;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const TPropInfo *prop = target->ClassInfo().FindProperty(parts[i]);
        // A line list is stored under a pseudo sub-property: Items.Strings has no property called
        // Strings, so the list property one step before the end takes the value.
        if (prop != nullptr && prop->GetLines && i + 2 == parts.size() && parts.back().compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) {
            ReadStringsProperty(*target, *prop);
            return;
        }
        TPersistent *next = prop != nullptr && prop->Kind() == tkClass && prop->GetObj ? prop->GetObj(*target) : nullptr;
        if (next == nullptr) {
            SkipValue();
            PropertyError(QStringLiteral("Property %1 does not exist").arg(name));
            return;
        }
        target = next;
    }
    const QStringView last = lastDot < 0 ? QStringView(name) : parts.back();
    if (const TPropInfo *prop = target->ClassInfo().FindProperty(last)) {
        try {
            ReadPropValue(*target, *prop);
        } catch (const EReadError &) {
            // Stream errors, and property errors the handler has already refused, pass unchanged.
            // Other exceptions, such as one raised by a setter, are offered to OnError below with
            // the property name added.
            throw;
        } catch (const Exception &e) {
            PropertyError(QStringLiteral("Error reading %1: %2").arg(name, e.Message()));
        }
        return;
    }
    // Not published: maybe one of the object's defined properties.
    const QString savedName = FPropName;
    const bool savedHandled = FPropHandled;
    FPropName = last.toString();
    FPropHandled = false;
    try {
        target->DefinePropertiesOn(*this);
    } catch (...) {
        FPropName = savedName;
        FPropHandled = savedHandled;
        throw;
    }
    const bool handled = FPropHandled;
    FPropName = savedName;
    FPropHandled = savedHandled;
    // No declaration took the property, so its value is still unread and must be skipped before
    // the error is reported.
    if (!handled) {
        SkipValue();
        PropertyError(QStringLiteral("Property %1 does not exist").arg(name));
    }
}

void TReader::ReadPropValue(TPersistent &Instance, const TPropInfo &Prop)
{
    const TTypeInfo &type = *Prop.PropType;
    // A property that cannot be written is still read past, so the stream stays in step.
    switch (type.Kind) {
    case tkInteger:
    case tkInt64: {
        const std::int64_t v = ReadInt64();
        if (Prop.SetOrd)
            SetOrdProp(Instance, Prop, v);
        return;
    }
    case tkChar:
    case tkWChar: {
        const QChar c = ReadChar();
        if (Prop.SetOrd)
            SetOrdProp(Instance, Prop, c.unicode());
        return;
    }
    case tkEnumeration: {
        const QString ident = ReadIdent();
        const std::int64_t v = type.EnumValue(ident);
        // EnumValue gives a negative result for an unknown name. The identifier has been read by
        // then, so skipping the error is possible.
        if (v < 0)
            PropertyError(QStringLiteral("Invalid property value: %1").arg(ident));
        else if (Prop.SetOrd)
            SetOrdProp(Instance, Prop, v);
        return;
    }
    case tkSet: {
        const std::int64_t bits = ReadSet(type);
        if (Prop.SetOrd)
            SetOrdProp(Instance, Prop, bits);
        return;
    }
    case tkFloat: {
        const Extended v = ReadFloat();
        if (Prop.SetFloat)
            Prop.SetFloat(Instance, v);
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        const QString v = ReadString();
        if (Prop.SetStr)
            Prop.SetStr(Instance, v);
        return;
    }
    case tkMethod: {
        const TValueType tag = NextValue();
        // A nil event clears the handler with an empty std::any, and this works without
        // OnFindMethod, which is needed only to turn a name into a method.
        if (tag == vaNil || tag == vaNull) {
            ReadValue();
            if (Prop.SetMethod)
                Prop.SetMethod(Instance, std::any());
            return;
        }
        const QString method = ReadIdent();
        if (OnFindMethod && Prop.SetMethod)
            Prop.SetMethod(Instance, OnFindMethod(method));
        return;
    }
    case tkClass:
        break;
    default:
        SkipValue();
        return;
    }

    switch (NextValue()) {
    case vaNil:
        ReadValue();
        if (Prop.SetObj)
            Prop.SetObj(Instance, nullptr);
        return;
    case vaCollection: {
        ReadValue();
        TPersistent *object = Prop.GetObj ? Prop.GetObj(Instance) : nullptr;
        // The class check is what makes the static_cast below valid.
        if (object == nullptr || !object->InheritsFrom(TCollection::StaticClassInfo())) {
            // Read past the items so the stream stays in step, then report.
            DepthGuard guard(*this);
            SkipCollectionItems();
            PropertyError(QStringLiteral("Invalid property value"));
            return;
        }
        ReadCollection(*static_cast<TCollection *>(object));
        return;
    }
    case vaIdent: {
        const QString reference = ReadIdent();
        // The component named may come later in the stream, so the reference is queued for
        // FixupReferences. For other class properties the name is read and dropped.
        if (Prop.ClassKind() == TClassPropKind::ComponentRef && Prop.SetObj)
            FFixups.push_back({&Instance, &Prop, reference});
        return;
    }
    default:
        SkipValue();
        PropertyError(QStringLiteral("Invalid property value"));
        return;
    }
}

void TReader::ReadCollection(TCollection &Collection)
{
    DepthGuard guard(*this);
    Collection.BeginUpdate();
    try {
        // Existing items are cleared only when the stream brings at least one item; an empty
        // stored collection leaves them in place.
        if (!EndOfList())
            Collection.Clear();
        while (!EndOfList()) {
            const TValueType v = NextValue();
            if (v == vaInt8 || v == vaInt16 || v == vaInt32)
                ReadInt64(); // the item's order index; items are read in stream order
            TCollectionItem *item = Collection.Add();
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(*item);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        // BeginUpdate must be balanced on the failing path too, or the collection would stay in
        // its updating state.
        Collection.EndUpdate();
        throw;
    }
    Collection.EndUpdate();
}

void TReader::ReadSignature()
{
    char signature[4] = {};
    ReadRaw(signature, 4);
    if (std::memcmp(signature, "TPF0", 4) != 0)
        ReadError(QStringLiteral("Invalid stream format"));
}

void TReader::ReadPrefix(int &Flags, int &ChildPos)
{
    Flags = 0;
    ChildPos = 0;
    char b = 0;
    if (FStream.peek(&b, 1) != 1)
        ReadError(QStringLiteral("Stream read error"));
    // The high four bits tell a prefix from the length byte of a class name, which stands in the
    // same place. F2 is consumed, gives flags 2 (ffChildPos) and is followed by an integer; 05 is
    // left unread as a name length.
    if ((std::uint8_t(b) & 0xF0) != 0xF0)
        return;
    std::uint8_t prefix = 0;
    ReadRaw(&prefix, 1);
    Flags = prefix & 0x0F;
    if (Flags & ffChildPos)
        ChildPos = ReadInteger();
}

// Leads from the component back into the reader: the reader calls ReadState for each component,
// and this implementation lets ReadData fill it.
void TComponent::ReadState(TReader &Reader)
{
    Reader.ReadData(this);
}

void TReader::ReadData(TComponent *Instance)
{
    DepthGuard guard(*this);
    while (!EndOfList())
        ReadProperty(*Instance);
    ReadListEnd();
    TComponent *savedParent = FParent;
    TComponent *savedOwner = FOwner;
    // Asked only after the component's own properties have been read. The children that follow get
    // these as their context, with the root as owner when the component names none; the caller's
    // context returns afterwards for the next sibling.
    FParent = Instance->GetChildParent();
    FOwner = Instance->GetChildOwner();
    if (FOwner == nullptr)
        FOwner = FRoot;
    try {
        while (!EndOfList())
            ReadComponent(nullptr);
        ReadListEnd();
    } catch (...) {
        FParent = savedParent;
        FOwner = savedOwner;
        throw;
    }
    FParent = savedParent;
    FOwner = savedOwner;
}

TComponent *TReader::ReadComponent(TComponent *Component)
{
    DepthGuard guard(*this);
    int flags = 0;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const QString className = ReadStr();
    const QString name = ReadStr();
    TComponent *result = Component;
    bool created = false;
    // An inherited entry changes a component that must already exist under the current owner, so
    // it is looked up by name and not created. It also stays alive if reading fails, since created
    // remains false.
    if (result == nullptr && (flags & ffInherited)) {
        result = FOwner != nullptr ? FOwner->FindComponent(name) : nullptr;
        if (result == nullptr)
            ReadError(QStringLiteral("Ancestor for '%1' not found").arg(name));
    }
    if (result == nullptr) {
        const TClassInfo &cls = FindClass(className);
        if (!cls.InheritsFrom(TComponent::StaticClassInfo()))
            ReadError(QStringLiteral("Invalid stream format: %1 is not a component class").arg(className));
        result = static_cast<TComponent *>(cls.CreateInstance(FOwner));
        created = true;
    }
    try {
        result->IncludeState(csLoading);
        result->IncludeState(csReading);
        // A component that was passed in or found by name keeps the name it has.
        if (created && !name.isEmpty())
            result->SetName(name);
        if (FParent != nullptr && FParent != result)
            result->SetParentComponent(FParent);
        // Must come before ReadState, which reads the children: this puts parents ahead of their
        // children in FLoaded, the order in which Loaded is called.
        FLoaded.emplace_back(result);
        result->ReadState(*this);
        result->ExcludeState(csReading);
    } catch (...) {
        if (created) {
            // Its children, their sub-objects and the references they wait for go with it.
            delete result;
            // Has to follow the delete, because tracked entries turn nil only when their objects
            // are gone.
            DropFreed();
        }
        throw;
    }
    return result;
}

void TReader::DropFreed()
{
    std::erase_if(FLoaded, [](const TTracked<TComponent> &c) { return c == nullptr; });
    std::erase_if(FFixups, [](const Fixup &f) { return f.Instance == nullptr; });
}

TComponent *TReader::ReadRootComponent(TComponent *Root)
{
    ReadSignature();
    int flags = 0;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const QString className = ReadStr();
    const QString name = ReadStr();
    std::unique_ptr<TComponent> created;
    TComponent *result = Root;
    if (result == nullptr) {
        const TClassInfo &cls = FindClass(className);
        if (!cls.InheritsFrom(TComponent::StaticClassInfo()))
            ReadError(QStringLiteral("Invalid stream format: %1 is not a component class").arg(className));
        // A root made here stays owned by this pointer until the very end, so a failure at any
        // step, including in a Loaded call, frees it. A root passed in by the caller is never
        // deleted here.
        created.reset(static_cast<TComponent *>(cls.CreateOwned().release()));
        result = created.get();
    }
    // Also sets the lookup root, from which FindComponentPath starts its search.
    SetRoot(result);
    FOwner = result;
    FLoaded.clear();
    FFixups.clear();
    try {
        result->IncludeState(csLoading);
        result->IncludeState(csReading);
        // A root that is being designed keeps its present name instead of taking the one in the
        // stream.
        if (!result->IsState(csDesigning) && !name.isEmpty())
            result->SetName(name);
        FLoaded.emplace_back(result);
        result->ReadState(*this);
        result->ExcludeState(csReading);
        // Runs before any Loaded call, so components can rely on their resolved references there.
        FixupReferences();
    } catch (...) {
        // Components that outlive the failure, for example those under a root the caller passed
        // in, must not remain marked as loading or reading.
        for (TComponent *c : FLoaded)
            if (c != nullptr && c != created.get()) {
                c->ExcludeState(csReading);
                c->ExcludeState(csLoading);
            }
        FLoaded.clear();
        FFixups.clear();
        throw;
    }
    // The list moves to a local before Loaded runs, so nothing done there with this reader can
    // change the vector being walked.
    const std::vector<TTracked<TComponent>> loaded = std::move(FLoaded);
    FLoaded.clear();
    // A component's Loaded may free another one read with it.
    for (TComponent *c : loaded)
        if (c != nullptr)
            c->Loaded();
    // Ownership passes to the caller only now, after the last Loaded has returned.
    created.release();
    return result;
}

TComponent *TReader::FindComponentPath(const QString &Name) const
{
    if (FLookupRoot == nullptr)
        return nullptr;
    const QStringList parts = Name.split(QLatin1Char('.'));
    TComponent *current = nullptr;
    // With a root named Form1, Form1.Panel1 starts at the root and looks for Panel1 in it, Form1
    // alone is the root itself, and Panel1.Button1 starts with a search for Panel1 in the root. A
    // step that finds nothing ends with nullptr.
    if (parts.first().compare(FLookupRoot->Name(), Qt::CaseInsensitive) == 0 && parts.size() > 1)
        current = FLookupRoot;
    else if (parts.size() == 1 && Name.compare(FLookupRoot->Name(), Qt::CaseInsensitive) == 0)
        return FLookupRoot;
    else
        current = FLookupRoot->FindComponent(parts.first());
    for (qsizetype i = 1; current != nullptr && i < parts.size(); ++i)
        current = current->FindComponent(parts[i]);
    return current;
}

void TReader::FixupReferences()
{
    std::vector<Fixup> fixups = std::move(FFixups);
    FFixups.clear();
    for (const Fixup &f : fixups) {
        // A collection read again after the reference freed the item that held it.
        if (f.Instance == nullptr)
            continue;
        TComponent *target = FindComponentPath(f.Name);
        if (target == nullptr && OnFindComponent)
            target = OnFindComponent(f.Name);
        if (target == nullptr)
            continue;
        try {
            SetObjectProp(*f.Instance, *f.Prop, target);
        } catch (const Exception &e) {
            // A setter that refuses the target counts as a property error: OnError may accept it
            // and the remaining references are still resolved, otherwise the whole read fails.
            PropertyError(e.Message());
        }
    }
}

TComponent *ReadComponentFromBytes(const QByteArray &Bytes, TComponent *Root)
{
    // The declaration order matters: buffer refers to copy and reader refers to buffer, and
    // destruction runs in reverse. With a null Root the caller owns the component returned.
    QByteArray copy = Bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    return reader.ReadRootComponent(Root);
}
