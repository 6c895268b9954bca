#pragma once
// Template serializer: a tree of report components to template XML and back, through the
// published-property descriptions of each class. The published properties of the object classes
// are therefore the template file format: renaming one changes the format.
#include "Components.h"
#include "TrackedObject.h"
#include "TypInfo.h"

#include <QBuffer>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class TqvxComponent;
class TqvxXMLItem;
class TqvxXMLWriter;

// One reference met while reading, resolved once the whole tree exists. The object may be freed
// meanwhile (a second "Datasets" element of a child template clears the first one's items):
// its reference then reads nil and the fixup is dropped.
struct TqvxFixupItem
{
    TTracked<TPersistent> Obj;
    const TPropInfo *PropInfo = nullptr;
    QString Value;
};

using TqvxGetAncestorEvent = std::function<void(const QString &ComponentName, TPersistent *&Ancestor)>;
using TqvxGetCustomDataEvent = std::function<void(TqvxXMLItem *XMLItem)>;
using TqvxSaveCustomDataEvent = std::function<void(TqvxXMLItem *XMLItem)>;

// "ClassName attributes" split once, for texts read again and again as the base of many objects.
struct TqvxParsedComponent
{
    QString ClassName;
    // Nil for a class not registered: reading then fails as ReadComponentStr does.
    const TClassInfo *Class = nullptr;
    std::vector<std::pair<QString, QString>> Attributes;
};

class TqvxXMLSerializer
{
public:
    explicit TqvxXMLSerializer(QIODevice *Stream);
    ~TqvxXMLSerializer();
    TqvxXMLSerializer(const TqvxXMLSerializer &) = delete;
    TqvxXMLSerializer &operator=(const TqvxXMLSerializer &) = delete;

    QIODevice *Stream() const { return FStream; }
    // Names are resolved and references written against it; the read and write operations set
    // it to their root when it is still nil. The report in practice.
    TqvxComponent *Owner = nullptr;
    // Problems met while reading: sorted, duplicates ignored.
    const QStringList &Errors() const { return FErrors; }
    const std::vector<TqvxFixupItem> &Fixups() const { return FFixups; }
    bool SerializeDefaultValues = false;
    bool OldFormat = false;
    bool HandleNestedProperties = false;
    bool SaveAncestorOnly = false;
    TqvxGetAncestorEvent OnGetAncestor;
    TqvxGetCustomDataEvent OnGetCustomDataEvent;
    TqvxSaveCustomDataEvent OnSaveCustomDataEvent;

    // ` name="value"` items of one object, each with a leading blank; Add prefixes every name.
    QString ObjToXML(TPersistent *Obj, const QString &Add = QString(), TPersistent *Ancestor = nullptr);
    // Applies an attribute text; a failing attribute becomes an Errors line and reading goes on.
    void XMLToObj(const QString &s, TPersistent *Obj);
    // Writes Root (with SaveChildren its subtree) into XMLItem, or, when nil, into a new indented
    // document saved to Stream.
    void WriteRootComponent(TqvxComponent *Root, bool SaveChildren = true, TqvxXMLItem *XMLItem = nullptr,
                            bool Streaming = false);
    // Reads into Root from XMLItem, or, when nil, from a document loaded from Stream (whose
    // syntax errors reach the caller).
    void ReadRootComponent(TqvxComponent *Root, TqvxXMLItem *XMLItem = nullptr);
    QString WriteComponentStr(TqvxComponent *c);
    void WriteComponent(TqvxComponent *c);
    // A new component from "ClassName attributes"; nil for a blank text. EClassNotFound for an
    // unknown class.
    TqvxComponent *ReadComponentStr(TqvxComponent *Root, const QString &s, bool DontFixup = false);
    TqvxComponent *ReadComponent(TqvxComponent *Root);
    // ReadComponentStr of Base's text followed by Attributes, without splitting Base again.
    TqvxComponent *ReadComponentParsed(TqvxComponent *Root, const TqvxParsedComponent &Base, const QString &Attributes);
    static TqvxParsedComponent ParseComponentStr(const QString &s);
    void ReadPersistentStr(TqvxComponent *Root, TPersistent *Obj, const QString &s);
    void CopyFixupList(std::vector<TqvxFixupItem> *FixList) const;

    void AddError(const QString &Text);

private:
    void ReadItem(TqvxXMLItem *Item, TqvxComponent *ParentComp, TqvxComponent *Root,
                  std::vector<TqvxComponent *> &Loaded);
    void WriteItem(TqvxComponent *c, TqvxXMLItem *Item, TqvxComponent *Root, bool SaveChildren, bool Streaming);
    void StreamItem(TqvxXMLWriter &Writer, TqvxComponent *c, TqvxComponent *Root, bool SaveChildren, bool Streaming,
                    int Level);
    // The element name of a component; its attribute text is left in FText.
    QString BuildElement(TqvxComponent *c, TqvxComponent *Root, bool Streaming);
    // Comp is Obj when Obj is a template object, else nil (found once per object, not per
    // attribute).
    void ApplyAttribute(TPersistent *Obj, TqvxComponent *Comp, QStringView Name, const QString &Value);
    // XMLToObj with the template object already known.
    void ApplyAttributes(const QString &s, TPersistent *Obj, TqvxComponent *Comp);
    // A failing attribute becomes an Errors line.
    void ApplyAttributeSafely(TPersistent *Obj, TqvxComponent *Comp, QStringView Name, const QString &Value);
    TqvxComponent *ReadNewComponent(TqvxComponent *Root, const QString &ClassName, const TClassInfo *Class,
                                    const std::vector<std::pair<QString, QString>> *Base, const QString &Attributes,
                                    bool DontFixup);
    void SetPropValue(TPersistent *Obj, const TPropInfo &Prop, const QString &Value);
    void AppendProp(QString &Out, TPersistent *Obj, const TPropInfo &Prop, TPersistent *Ancestor,
                    const TPropInfo *AncProp, const QString &Add);
    // ObjToXML appending to Out, so that sub-objects and element texts need no copies.
    void AppendObj(QString &Out, TPersistent *Obj, const QString &Add, TPersistent *Ancestor);
    const QString &FloatText(Extended Value);
    // Published property by attribute name. Files list attributes in published-property order
    // with the declared case, so the search starts after the class's last match and compares
    // exactly; only a name not found that way goes to the class's case-insensitive lookup.
    const TPropInfo *FindProp(const TClassInfo &Class, QStringView Name);
    // Where FindProp starts its search in Class's properties.
    std::size_t &PropCursor(const TClassInfo &Class);
    QByteArray WritePropData(TPersistent *Obj);
    // Obj's extra properties; Whose, when Obj is a sub-object (a picture), is the object that
    // an error is told of.
    void ReadPropData(const QString &Hex, TPersistent *Obj, const TqvxComponent *Whose = nullptr);
    void ResolveFixups();
    void DropFixups();
    void FinishLoaded(std::span<TqvxComponent *const> Loaded);

    QIODevice *FStream;
    std::unique_ptr<QBuffer> FPropData;
    std::unique_ptr<QBuffer> FPropWrite;
    QStringList FErrors;
    struct FloatKey
    {
        std::uint64_t Mantissa = 0;
        std::uint16_t Exponent = 0;
        bool operator==(const FloatKey &) const = default;
    };
    struct FloatKeyHash
    {
        std::size_t operator()(const FloatKey &k) const { return std::hash<std::uint64_t>()(k.Mantissa) ^ k.Exponent; }
    };
    std::unordered_map<FloatKey, QString, FloatKeyHash> FFloatTexts;
    std::vector<TqvxFixupItem> FFixups;
    // Names of other objects (IsNameReference properties) read so far, set again by
    // ResolveFixups.
    std::vector<TqvxFixupItem> FNameFixups;
    std::unordered_map<const TClassInfo *, std::size_t> FPropCursor;
    const TClassInfo *FCursorClass = nullptr;
    std::size_t *FCursor = nullptr;
    QString FText;
};
