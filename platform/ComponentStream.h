#pragma once
// The platform's binary property format and its component stream.
//
// A property is its name as a short string (one length byte, then the bytes) followed by a
// tagged value (TValueType). A component stream is the signature "TPF0", then per component:
// an optional prefix byte ($F0 + flags, then the child position when ffChildPos), the class
// name and the component name as short strings, its properties, an end marker (vaNull), its
// children (components again) and another end marker.
//
// Values are little-endian; 80-bit extended values are the 10 bytes of the x87 format.
// Readers treat the stream as untrusted: every length is checked against what is left, nesting
// is bounded, and any truncated or malformed stream raises EReadError.
#include "Components.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

enum TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
    // Not written; read for streams made by the Free Pascal run-time library, whose tag 22 is
    // an unsigned 64-bit integer.
    vaQWord = 22
};

// Prefix flags of a component entry.
enum TFilerFlag { ffInherited = 1, ffChildPos = 2, ffInline = 4 };

using TReaderProc = std::function<void(TReader &)>;
using TWriterProc = std::function<void(TWriter &)>;
using TStreamProc = std::function<void(QIODevice &)>;

class TFiler
{
public:
    explicit TFiler(QIODevice &Stream)
        : FStream(Stream)
    {
    }
    TFiler(const TFiler &) = delete;
    TFiler &operator=(const TFiler &) = delete;
    virtual ~TFiler();

    // Declares an extra property of the object whose DefineProperties runs. The writer writes it
    // (name, then whatever WriteData writes) when HasData; the reader calls ReadData when the
    // stream holds a property of that name.
    virtual void DefineProperty(const QString &Name, const TReaderProc &ReadData, const TWriterProc &WriteData, bool HasData) = 0;
    // The same for raw bytes, stored as one binary value (vaBinary, 32-bit length).
    virtual void DefineBinaryProperty(const QString &Name, const TStreamProc &ReadData, const TStreamProc &WriteData, bool HasData) = 0;

    QIODevice &Stream() const { return FStream; }
    TComponent *Root() const { return FRoot; }
    void SetRoot(TComponent *Value) { FRoot = Value; FLookupRoot = Value; }
    TComponent *LookupRoot() const { return FLookupRoot; }
    // The object of the parent template an object is written against (nullptr: none); definers
    // compare with it to decide HasData.
    TPersistent *Ancestor() const { return FAncestor; }
    void SetAncestor(TPersistent *Value) { FAncestor = Value; }

protected:
    QIODevice &FStream;
    TComponent *FRoot = nullptr;
    TComponent *FLookupRoot = nullptr;
    TPersistent *FAncestor = nullptr;
};

class TWriter : public TFiler
{
public:
    explicit TWriter(QIODevice &Stream);
    ~TWriter() override;

    void DefineProperty(const QString &Name, const TReaderProc &ReadData, const TWriterProc &WriteData, bool HasData) override;
    void DefineBinaryProperty(const QString &Name, const TStreamProc &ReadData, const TStreamProc &WriteData, bool HasData) override;

    // Whole component streams.
    void WriteRootComponent(TComponent *Root);
    void WriteDescendent(TComponent *Root, TComponent *AAncestor);
    void WriteComponent(TComponent *Component);
    // The component entry without signature: prefix, class, name, properties, children.
    void WriteData(TComponent *Instance);
    void WriteSignature();

    // Published properties of an object (stored ones that differ from the default or from the
    // ancestor's value) followed by its defined properties.
    void WriteProperties(const TPersistent &Instance);
    void WriteProperty(const TPersistent &Instance, const TPropInfo &Prop);
    // Only the defined properties (the template serializer's "PropData").
    void WriteDefinedProperties(TPersistent &Instance);

    // Values.
    void WriteValue(TValueType Value);
    void WriteListBegin() { WriteValue(vaList); }
    void WriteListEnd() { WriteValue(vaNull); }
    void WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }
    void WriteInteger(std::int64_t Value);   // smallest of vaInt8/16/32/64
    void WriteSingle(float Value);
    void WriteDouble(double Value);
    void WriteFloat(Extended Value);          // vaExtended, 10 bytes
    void WriteCurrency(Extended Value);       // vaCurrency: the value × 10000 as a 64-bit integer
    void WriteDate(double Value);             // vaDate: days since 1899-12-30 as a double
    // A string property: vaString (≤ 255 bytes) or vaLString of single-byte text when every
    // character is ASCII; vaWString otherwise, so that no character is lost.
    void WriteString(const QString &Value);
    void WriteWideString(const QString &Value); // vaWString, UTF-16LE
    void WriteUTF8String(const QString &Value); // vaUTF8String
    void WriteChar(QChar Value);                // one-character string
    void WriteWideChar(QChar Value);            // one-character wide string
    void WriteIdent(const QString &Ident);      // vaIdent, or vaFalse/vaTrue/vaNil/vaNull for those words
    void WriteSet(const TTypeInfo &SetType, std::int64_t Bits);
    void WriteBinary(const QByteArray &Data);   // vaBinary, 32-bit length
    void WriteCollection(const TCollection *Value);
    // A short string (property, class and component names): one length byte, UTF-8 bytes.
    void WriteStr(const QString &Value);
    void WritePropName(const QString &PropName);

private:
    void WriteRaw(const void *Data, qint64 Size);
    void WritePropPath(const QString &Name);
    QString ComponentReferenceName(const TComponent *Component) const;

    QString FPropPath;
};

class TReader : public TFiler
{
public:
    explicit TReader(QIODevice &Stream);
    ~TReader() override;

    void DefineProperty(const QString &Name, const TReaderProc &ReadData, const TWriterProc &WriteData, bool HasData) override;
    void DefineBinaryProperty(const QString &Name, const TStreamProc &ReadData, const TStreamProc &WriteData, bool HasData) override;

    // Whole component streams. ReadRootComponent(nullptr) makes the root from its class name
    // through the class registry (EClassNotFound for an unknown class); otherwise it reads into
    // Root. Children are made through the registry with GetChildOwner (or the root) as owner and
    // SetParentComponent(the parent being read). After all references are resolved every
    // component read gets Loaded(), parents before children.
    TComponent *ReadRootComponent(TComponent *Root);
    TComponent *ReadComponent(TComponent *Component);
    void ReadData(TComponent *Instance);
    void ReadSignature();
    void ReadPrefix(int &Flags, int &ChildPos);

    // One property (name and value) into Instance: a published property (a dotted name walks
    // sub-objects), else one of its defined properties; otherwise a property error.
    void ReadProperty(TPersistent &Instance);
    // Resolves the component references read so far (by name from the root, "Owner.Name" paths
    // through owners, then OnFindComponent); unresolved ones leave the property unchanged.
    void FixupReferences();

    // Values.
    TValueType ReadValue();
    TValueType NextValue();
    // Whether the next byte is the end marker; it may be a property name's length byte.
    bool EndOfList();
    void CheckValue(TValueType Value);
    void ReadListBegin() { CheckValue(vaList); }
    void ReadListEnd() { CheckValue(vaNull); }
    bool ReadBoolean();
    std::int32_t ReadInteger();               // vaInt8/16/32
    std::int64_t ReadInt64();                 // any integer tag
    Extended ReadFloat();                     // any number tag
    float ReadSingle();
    double ReadDouble();
    Extended ReadCurrency();
    double ReadDate();
    QString ReadString();                     // every string tag
    QString ReadWideString() { return ReadString(); }
    // The bytes of a single-byte string value as stored (wide values: their UTF-8 form).
    QByteArray ReadStringBytes();
    QChar ReadChar();
    QString ReadIdent();                      // vaIdent and the words False/True/nil/Null
    std::int64_t ReadSet(const TTypeInfo &SetType);
    QByteArray ReadBinary();
    void ReadCollection(TCollection &Collection);
    QString ReadStr();
    void SkipValue();
    // True when the whole stream has been read.
    bool AtEnd() const;

    // Decodes single-byte strings (vaString, vaLString); the default takes UTF-8 when the bytes
    // are valid UTF-8 and Latin-1 otherwise. The template reader sets the system ANSI code page.
    std::function<QString(const QByteArray &)> AnsiDecoder;
    // Asked for a property error (unknown property, bad value, a setter that raised); returning
    // true skips the property and goes on, false (or no handler) raises EReadError.
    std::function<bool(const QString &Message)> OnError;
    // Resolves a reference name the root does not know (forms, data modules).
    std::function<TComponent *(const QString &Name)> OnFindComponent;
    // Turns an event's method name into the value for SetMethodProp; events are skipped without it.
    std::function<std::any(const QString &MethodName)> OnFindMethod;

    TComponent *Owner() const { return FOwner; }
    void SetOwner(TComponent *Value) { FOwner = Value; }
    TComponent *Parent() const { return FParent; }
    void SetParent(TComponent *Value) { FParent = Value; }
    // Deepest nesting of lists, collections, sub-objects and child components accepted.
    static constexpr int MaxDepth = 64;

private:
    // The reader's lists hold objects it does not keep alive: a child that fails partway is freed
    // with everything it owns, and a collection read again frees its items. Tracked entries read
    // nil once their object is gone, so a freed object is dropped, never touched.
    struct Fixup
    {
        TTracked<TPersistent> Instance;
        const TPropInfo *Prop;
        QString Name;
    };
    class DepthGuard;

    void ReadRaw(void *Data, qint64 Size);
    template <typename V>
    V ReadLittle()
    {
        V v{};
        ReadRaw(&v, sizeof(V));
        return qFromLittleEndian(v);
    }
    QString ReadWideChars();
    QByteArray ReadBytes(qint64 Size);
    qint64 Remaining() const;
    void ReadPropValue(TPersistent &Instance, const TPropInfo &Prop);
    void SkipCollectionItems();
    void ReadStringsProperty(TPersistent &Instance, const TPropInfo &Prop);
    [[noreturn]] void ReadError(const QString &Message) const;
    void PropertyError(const QString &Message);
    TComponent *FindComponentPath(const QString &Name) const;
    QString DecodeAnsi(const QByteArray &Bytes) const;

    // Takes what was freed out of FLoaded and FFixups.
    void DropFreed();

    TComponent *FOwner = nullptr;
    TComponent *FParent = nullptr;
    std::vector<Fixup> FFixups;
    std::vector<TTracked<TComponent>> FLoaded;
    QString FPropName;           // the defined property DefineProperty calls are matched against
    bool FPropHandled = false;
    int FDepth = 0;
};

// Convenience for tests and the chart's "Chart" property: a whole component as bytes and back.
QByteArray WriteComponentToBytes(TComponent *Root);
TComponent *ReadComponentFromBytes(const QByteArray &Bytes, TComponent *Root);
