#include "qvxXMLSerializer.h"

#include "ClassRegistry.h"
#include "CodePages.h"
#include "ComponentStream.h"
#include "Components.h"
#include "Exceptions.h"
#include "Graphics_picture.h"
#include "SysUtils.h"
#include "Variant.h"
#include "qvxClass.h"
#include "qvxClassCast.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"
#include "qvxXML.h"

#include <QBuffer>

#include <cfloat>
#include <charconv>
#include <cstring>
#include <cmath>

namespace {

// Sets a flag of a component for the length of a call.
class serWritingGuard
{
public:
    explicit serWritingGuard(TqvxComponent *Comp) : FComp(Comp)
    {
        if (FComp) {
            FWas = FComp->IsWriting();
            FComp->SetIsWriting(true);
        }
    }
    ~serWritingGuard()
    {
        if (FComp)
            FComp->SetIsWriting(FWas);
    }
    serWritingGuard(const serWritingGuard &) = delete;
    serWritingGuard &operator=(const serWritingGuard &) = delete;

private:
    TqvxComponent *FComp;
    bool FWas = false;
};

// Appends ` Add+Name+Suffix="Value"` in place: objects are written attribute by attribute, and
// temporaries per attribute dominate the cost of large templates.
void serAppendItemStart(QString &Out, const QString &Add, QStringView Name, QLatin1String Suffix)
{
    Out.append(QLatin1Char(' '));
    Out.append(Add);
    Out.append(Name);
    Out.append(Suffix);
    Out.append(QLatin1String("=\""));
}

template <typename TValue> // QStringView or QLatin1String
void serAppendItem(QString &Out, const QString &Add, QStringView Name, QLatin1String Suffix, TValue Value)
{
    serAppendItemStart(Out, Add, Name, Suffix);
    Out.append(Value);
    Out.append(QLatin1Char('"'));
}

// The same with the value escaped on the way in (no escaped copy of its own).
void serAppendEscapedItem(QString &Out, const QString &Add, QStringView Name, QStringView Value)
{
    serAppendItemStart(Out, Add, Name, QLatin1String(""));
    AppendEscapedXmlText(Out, Value, Value.size());
    Out.append(QLatin1Char('"'));
}

// A string list as ` Add+Name.Text="..."`: its text is every line followed by CR LF, with one
// final CR LF dropped; escaped line by line.
void serAppendLinesItem(QString &Out, const QString &Add, QStringView Name, const QStringList &Lines)
{
    qsizetype length = 0;
    for (const QString &line : Lines)
        length += line.size() + 2;
    length = std::max<qsizetype>(length - 2, 0);
    serAppendItemStart(Out, Add, Name, QLatin1String(".Text"));
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (i > 0)
            Out.append(QLatin1String("&#13;&#10;"));
        AppendEscapedXmlText(Out, Lines.at(i), length);
    }
    Out.append(QLatin1Char('"'));
}

QString serFloatText(Extended Value)
{
    // Whole numbers below 15 digits print the same in the general format; most lengths are.
    if (std::fabs(Value) < 1e15L && std::truncl(Value) == Value)
        return QString::number(static_cast<qint64>(Value));
    return FloatToStrF(Value, ffGeneral, 15, 0);
}

// The writer drops one final line break of a text; putting it back keeps a text that ends in
// empty lines intact instead of losing one of them on every save and load.
QString serRestoreLineBreak(const QString &Text)
{
    return Text.isEmpty() ? Text : Text + QLatin1String("\r\n");
}

// Ordinal ranges the reader accepts: enumerations and integers by their type's bounds, sets by
// the bits of their members.
bool serOrdinalInRange(const TTypeInfo &Type, std::int64_t Value)
{
    switch (Type.Kind) {
    case tkSet: {
        const TTypeInfo *element = Type.CompType;
        if (!element)
            return Value >= 0 && Value <= 0xFFFFFFFFLL;
        std::uint64_t mask = 0;
        for (std::int64_t m = std::max<std::int64_t>(element->MinValue, 0); m <= element->MaxValue && m < 32; ++m)
            mask |= std::uint64_t(1) << m;
        return Value >= 0 && (std::uint64_t(Value) & ~mask) == 0;
    }
    case tkEnumeration:
    case tkInteger:
    case tkChar:
    case tkWChar:
        if (Type.MinValue == 0 && Type.MaxValue == 0)
            return true; // bounds not declared
        return Value >= Type.MinValue && Value <= Type.MaxValue;
    default:
        return true;
    }
}

} // namespace

TqvxXMLSerializer::TqvxXMLSerializer(QIODevice *Stream) : FStream(Stream)
{
}

TqvxXMLSerializer::~TqvxXMLSerializer() = default;

void TqvxXMLSerializer::AddError(const QString &Text)
{
    AddSortedUnique(FErrors, Text);
}

// ---------------------------------------------------------------------------------------------
// Writing

void TqvxXMLSerializer::AppendProp(QString &Out, TPersistent *Obj, const TPropInfo &Prop, TPersistent *Ancestor,
                                   const TPropInfo *AncProp, const QString &Add)
{
    const bool compare = !SerializeDefaultValues;
    const TTypeInfo &type = *Prop.PropType;
    // Values are appended to Out as they are made; an empty value text is never written.
    auto item = [&](QStringView value) {
        if (!value.isEmpty())
            serAppendItem(Out, Add, Prop.Name, QLatin1String(""), value);
    };
    switch (type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64: {
        const std::int64_t value = GetOrdProp(*Obj, Prop);
        if (compare) {
            if (AncProp) {
                if (value == GetOrdProp(*Ancestor, *AncProp))
                    return;
            } else if (Prop.HasDefault() && value == Prop.Default) {
                return;
            }
        }
        if (type.Kind == tkEnumeration) {
            item(type.EnumName(value));
            return;
        }
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof(digits),
                                       type.Kind == tkSet ? std::int64_t(std::uint32_t(value)) : value).ptr;
        // Digits go straight into the text, without a string of their own.
        serAppendItem(Out, Add, Prop.Name, QLatin1String(""), QLatin1String(digits, int(end - digits)));
        return;
    }
    case tkFloat: {
        const Extended value = GetFloatProp(*Obj, Prop);
        if (compare && AncProp && std::fabs(value - GetFloatProp(*Ancestor, *AncProp)) < 1e-6L)
            return;
        item(FloatText(value));
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        const QString value = GetStrProp(*Obj, Prop);
        // An empty text is no value unless the property's default is another text, which an
        // absent attribute would bring back.
        if (compare && (AncProp ? value == GetStrProp(*Ancestor, *AncProp) : value.isEmpty() && !Prop.EmptyIsValue))
            return;
        if (!value.isEmpty() || Prop.EmptyIsValue)
            serAppendEscapedItem(Out, Add, Prop.Name, value);
        return;
    }
    case tkVariant: {
        const Variant value = GetVariantProp(*Obj, Prop);
        if (compare && AncProp) {
            bool same = false;
            try {
                same = value == GetVariantProp(*Ancestor, *AncProp);
            } catch (const Exception &) {
                same = false; // values that cannot be compared differ
            }
            if (same)
                return;
        }
        const QString text = value.AsString();
        if (!text.isEmpty())
            serAppendEscapedItem(Out, Add, Prop.Name, text);
        return;
    }
    case tkClass:
        break;
    default:
        return;
    }

    switch (Prop.ClassKind()) {
    case TClassPropKind::ComponentRef: {
        auto *value = dynamic_cast<TComponent *>(GetObjectProp(*Obj, Prop));
        if (!AncProp) {
            if (value)
                item(EscapeXmlText(ComponentRefName(Owner, value)));
            return;
        }
        auto *ancValue = dynamic_cast<TComponent *>(GetObjectProp(*Ancestor, *AncProp));
        if (!value && !ancValue)
            return;
        if (value && ancValue && value->Name().compare(ancValue->Name(), Qt::CaseInsensitive) == 0)
            return;
        item(value ? EscapeXmlText(ComponentRefName(Owner, value)) : QStringLiteral("nil"));
        return;
    }
    case TClassPropKind::Strings: {
        // Written even when empty.
        const QStringList lines = GetStringsProp(*Obj, Prop);
        if (AncProp && GetStringsProp(*Ancestor, *AncProp) == lines)
            return;
        serAppendLinesItem(Out, Add, Prop.Name, lines);
        return;
    }
    case TClassPropKind::Persistent: {
        TPersistent *sub = GetObjectProp(*Obj, Prop);
        TPersistent *ancSub = AncProp ? GetObjectProp(*Ancestor, *AncProp) : nullptr;
        AppendObj(Out, sub, Add + Prop.Name + QLatin1Char('.'), ancSub);
        return;
    }
    default:
        // Wide string lists are written by their owner (the text object's Text).
        return;
    }
}

const QString &TqvxXMLSerializer::FloatText(Extended Value)
{
    // Templates repeat their lengths (grid steps, band heights, column widths): the texts are
    // kept for the serializer's life, during which the format settings do not change.
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &Value, 10);
    FloatKey key{};
    std::memcpy(&key.Mantissa, bytes, 8);
    std::memcpy(&key.Exponent, bytes + 8, 2);
    auto it = FFloatTexts.find(key);
    if (it != FFloatTexts.end())
        return it->second;
    if (FFloatTexts.size() >= 4096)
        FFloatTexts.clear();
    return FFloatTexts.emplace(key, serFloatText(Value)).first->second;
}

QString TqvxXMLSerializer::ObjToXML(TPersistent *Obj, const QString &Add, TPersistent *Ancestor)
{
    QString result;
    AppendObj(result, Obj, Add, Ancestor);
    return result;
}

void TqvxXMLSerializer::AppendObj(QString &Out, TPersistent *Obj, const QString &Add, TPersistent *Ancestor)
{
    if (!Obj)
        return;
    auto *comp = dynamic_cast<TqvxComponent *>(Obj);
    serWritingGuard objWriting(comp);
    if (!Ancestor && comp && OnGetAncestor)
        OnGetAncestor(comp->Name(), Ancestor);
    serWritingGuard ancWriting(Ancestor ? dynamic_cast<TqvxComponent *>(Ancestor) : nullptr);
    if (SaveAncestorOnly && Ancestor) {
        // The ancestor's values stand in for the object's, written in full.
        Obj = Ancestor;
        comp = dynamic_cast<TqvxComponent *>(Obj);
        Ancestor = nullptr;
    }

    QString &result = Out;
    if (result.capacity() - result.size() < 256)
        result.reserve(std::max<qsizetype>(result.capacity() * 2, result.size() + 256));
    const TClassInfo &classInfo = Obj->ClassInfo();
    const TClassInfo *ancClass = Ancestor ? &Ancestor->ClassInfo() : nullptr;
    for (const TPropInfo *prop : classInfo.Properties()) {
        if (!prop->IsReadable() || !prop->IsStored(*Obj))
            continue;
        const TPropInfo *ancProp = ancClass ? ancClass->FindProperty(prop->Name) : nullptr;
        if (ancProp && ancProp->Kind() != prop->Kind())
            ancProp = nullptr;
        AppendProp(result, Obj, *prop, Ancestor, ancProp, Add);
    }

    if (comp && comp->HasTemplateText()) {
        QString text = comp->TemplateText();
        auto *ancComp = dynamic_cast<TqvxComponent *>(Ancestor);
        if (!(ancComp && ancComp->HasTemplateText() && ancComp->TemplateText() == text)) {
            if (text.endsWith(QLatin1String("\r\n")))
                text.chop(2);
            serAppendEscapedItem(result, QString(), u"Text", text);
        }
    }

    if (!(comp && HandleNestedProperties && comp->qvComponentStyle().Contains(csHandlesNestedProperties))) {
        const QByteArray data = WritePropData(Obj);
        if (!data.isEmpty()) {
            bool same = false;
            if (Ancestor) {
                const QByteArray ancData = WritePropData(Ancestor);
                QBuffer a;
                a.setData(data);
                a.open(QIODevice::ReadOnly);
                QBuffer b;
                b.setData(ancData);
                b.open(QIODevice::ReadOnly);
                same = StreamCrc32(a) == StreamCrc32(b);
            }
            if (!same || SaveAncestorOnly) {
                QBuffer buffer;
                buffer.setData(data);
                buffer.open(QIODevice::ReadOnly);
                // A sub-object's extra properties carry its prefix ("Picture.PropData"), so that
                // they are read back into the sub-object and not into its owner.
                serAppendItem(result, Add, u"PropData", QLatin1String(""), StreamToHex(buffer));
            }
        }
    }
}

QString TqvxXMLSerializer::BuildElement(TqvxComponent *c, TqvxComponent *Root, bool Streaming)
{
    // The text is built in one buffer kept for the serializer's life: a fresh growing string per
    // object would make a large block request per object, which the C library answers by
    // sweeping its lists of small free blocks, and large templates leave many of those (the
    // designer takes a snapshot after every edit).
    FText.resize(0);
    if (c != Root) {
        FText.append(QLatin1String("Name=\""));
        FText.append(c->Name());
        FText.append(QLatin1Char('"'));
    }
    AppendObj(FText, c, QString(), nullptr);
    return c->IsAncestor() && !Streaming ? QStringLiteral("inherited") : c->ClassName();
}

void TqvxXMLSerializer::WriteItem(TqvxComponent *c, TqvxXMLItem *Item, TqvxComponent *Root, bool SaveChildren,
                                  bool Streaming)
{
    Item->SetName(BuildElement(c, Root, Streaming));
    Item->SetText(QString(FText.constData(), FText.size()));
    if (HandleNestedProperties && c->qvComponentStyle().Contains(csHandlesNestedProperties))
        c->WriteNestedProperties(Item);
    if (SaveChildren) {
        // A copy: writing must not be disturbed by a child that reorders its siblings.
        const TqvxComponentList children = c->Objects();
        for (TqvxComponent *child : children)
            WriteItem(child, Item->Add(), Root, SaveChildren, Streaming);
    }
}

void TqvxXMLSerializer::StreamItem(TqvxXMLWriter &Writer, TqvxComponent *c, TqvxComponent *Root, bool SaveChildren,
                                   bool Streaming, int Level)
{
    const QString name = BuildElement(c, Root, Streaming);
    // An object that writes child elements of its own gets its element to write them into, as
    // when the tree is built; every other element goes out as soon as its text is made.
    std::unique_ptr<TqvxXMLItem> own;
    if (HandleNestedProperties && c->qvComponentStyle().Contains(csHandlesNestedProperties)) {
        own = std::make_unique<TqvxXMLItem>();
        own->SetName(name);
        own->SetText(QString(FText.constData(), FText.size()));
        c->WriteNestedProperties(own.get());
    }
    // A copy: writing must not be disturbed by a child that reorders its siblings.
    const TqvxComponentList children = SaveChildren ? c->Objects() : TqvxComponentList();
    const bool customData = c == Root && OnSaveCustomDataEvent;
    const bool hasChildren = (own && own->Count() > 0) || !children.isEmpty() || customData;
    Writer.WriteStartTag(name, own ? QStringView(own->Text()) : QStringView(FText), Level, hasChildren);
    if (own) {
        for (int i = 0; i < own->Count(); ++i)
            Writer.WriteItem(own->Items(i), Level + 1);
        own.reset();
    }
    for (TqvxComponent *child : children)
        StreamItem(Writer, child, Root, SaveChildren, Streaming, Level + 1);
    if (customData) {
        TqvxXMLItem item;
        item.SetName(QStringLiteral("QvxCustomData"));
        OnSaveCustomDataEvent(&item);
        Writer.WriteItem(&item, Level + 1);
    }
    if (hasChildren)
        Writer.WriteEndTag(name, Level);
}

void TqvxXMLSerializer::WriteRootComponent(TqvxComponent *Root, bool SaveChildren, TqvxXMLItem *XMLItem,
                                           bool Streaming)
{
    if (!Owner)
        Owner = Root;
    if (!XMLItem) {
        // A new indented document saved to Stream. It is written as it is made, element by
        // element, with the bytes the built tree would give: templates, undo snapshots and
        // object copies all come this way, and a tree of a large template costs more to build,
        // keep and walk again than its text does to write.
        TqvxXMLWriter writer(FStream);
        writer.AutoIndent = true;
        writer.WriteHeader();
        StreamItem(writer, Root, Root, SaveChildren, Streaming, 0);
        writer.Flush();
        return;
    }
    WriteItem(Root, XMLItem, Root, SaveChildren, Streaming);
    if (OnSaveCustomDataEvent)
        OnSaveCustomDataEvent(XMLItem->Add(QStringLiteral("QvxCustomData")));
}

QString TqvxXMLSerializer::WriteComponentStr(TqvxComponent *c)
{
    return c->ClassName() + ObjToXML(c);
}

void TqvxXMLSerializer::WriteComponent(TqvxComponent *c)
{
    const QByteArray bytes = '<' + WriteComponentStr(c).toUtf8() + "/>";
    if (FStream->write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

// ---------------------------------------------------------------------------------------------
// Reading

void TqvxXMLSerializer::SetPropValue(TPersistent *Obj, const TPropInfo &Prop, const QString &Value)
{
    const TTypeInfo &type = *Prop.PropType;
    auto checked = [&](std::int64_t v) {
        if (!serOrdinalInRange(type, v))
            throw ERangeError(QStringLiteral("Invalid property value %1=\"%2\"").arg(Prop.Name, Value));
        SetOrdProp(*Obj, Prop, v);
    };
    switch (type.Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkSet:
        checked(StrToInt64(Value));
        return;
    case tkEnumeration: {
        std::int64_t number = 0;
        if (TryStrToInt64(Value, number)) {
            checked(number);
            return;
        }
        // A name the type does not have leaves the property as it was, and says so.
        const std::int64_t v = type.EnumValue(Value);
        if (v < 0)
            throw EPropertyError(QStringLiteral("Invalid property value %1=\"%2\"").arg(Prop.Name, Value));
        SetOrdProp(*Obj, Prop, v);
        return;
    }
    case tkInt64:
        SetOrdProp(*Obj, Prop, StrToInt64(Value));
        return;
    case tkFloat: {
        const Extended v = ParseFloatText(Value);
        // A value the property's own float type cannot hold would be stored as infinity.
        Extended limit = DBL_MAX;
        switch (type.FloatType) {
        case TFloatType::Single: limit = FLT_MAX; break;
        case TFloatType::Extended: limit = LDBL_MAX; break;
        case TFloatType::Currency: limit = 922337203685477.5807L; break;
        case TFloatType::Comp: limit = 9.2233720368547758e18L; break;
        default: break;
        }
        if (std::fabs(v) > limit)
            throw ERangeError(QStringLiteral("Invalid property value %1=\"%2\"").arg(Prop.Name, Value));
        SetFloatProp(*Obj, Prop, v);
        return;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
        const QString text = UnescapeXmlText(Value);
        SetStrProp(*Obj, Prop, text);
        if (Prop.IsNameReference)
            FNameFixups.push_back(TqvxFixupItem{Obj, &Prop, text});
        return;
    }
    case tkVariant:
        SetVariantProp(*Obj, Prop, Variant(UnescapeXmlText(Value)));
        return;
    case tkClass:
        FFixups.push_back(TqvxFixupItem{Obj, &Prop, Value});
        return;
    default:
        return;
    }
}

void TqvxXMLSerializer::ApplyAttribute(TPersistent *Obj, TqvxComponent *Comp, QStringView Name, const QString &Value)
{
    TqvxComponent *comp = Comp;
    // Short forms of prepared pages and of the objects' own attributes; compared with case.
    if (Name.size() == 1 && comp) {
        switch (Name.at(0).unicode()) {
        case 'l': comp->SetLeft(ParseFloatText(Value)); return;
        case 't': comp->SetTop(ParseFloatText(Value)); return;
        case 'w': comp->SetWidth(ParseFloatText(Value)); return;
        case 'h': comp->SetHeight(ParseFloatText(Value)); return;
        case 'x':
            if (comp->HasTemplateText())
                comp->SetTemplateText(serRestoreLineBreak(UnescapeXmlText(Value)));
            return;
        case 'u':
            if (comp->HasTemplateText()) {
                QString text = UnescapeXmlText(Value);
                if (OldFormat)
                    text = QString::fromUtf8(qvxXMLAnsiFromUnicode(text));
                comp->SetTemplateText(serRestoreLineBreak(text));
            }
            return;
        default: break;
        }
    }
    if (Name == QLatin1String("Text") && comp && comp->HasTemplateText()) {
        QString text = UnescapeXmlText(Value);
        if (OldFormat)
            text = QString::fromUtf8(qvxXMLAnsiFromUnicode(text));
        comp->SetTemplateText(serRestoreLineBreak(text));
        return;
    }
    if (Name == QLatin1String("PropData")) {
        ReadPropData(Value, Obj);
        return;
    }
    if (Name == QLatin1String("Name") && comp && comp->AsReport())
        return;

    // A dotted name walks sub-objects; a part that names no property ends the walk, and the rest
    // is looked up whole (and so is ignored).
    TPersistent *current = Obj;
    QStringView rest = Name;
    for (;;) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0)
            break;
        const TPropInfo *prop = FindProp(current->ClassInfo(), rest.left(dot));
        if (!prop || prop->Kind() != tkClass)
            break;
        const TClassPropKind kind = prop->ClassKind();
        if (kind == TClassPropKind::Strings || kind == TClassPropKind::WideStrings) {
            if (rest.mid(dot + 1) == QLatin1String("Text") && prop->IsWritable())
                SetStringsProp(*current, *prop, SplitTextLines(serRestoreLineBreak(UnescapeXmlText(Value))));
            return;
        }
        if (kind != TClassPropKind::Persistent)
            break;
        current = GetObjectProp(*current, *prop);
        if (!current)
            return;
        rest = rest.mid(dot + 1);
    }
    if (current != Obj && rest == QLatin1String("PropData")) {
        ReadPropData(Value, current, comp);
        return;
    }
    const TPropInfo *prop = FindProp(current->ClassInfo(), rest);
    if (!prop || !prop->IsWritable())
        return;
    SetPropValue(current, *prop, Value);
}

const TPropInfo *TqvxXMLSerializer::FindProp(const TClassInfo &Class, QStringView Name)
{
    const std::vector<const TPropInfo *> &props = Class.Properties();
    const std::size_t n = props.size();
    std::size_t &next = PropCursor(Class);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t index = (next + k) % n;
        if (props[index]->Name == Name) {
            next = index + 1;
            return props[index];
        }
    }
    return Class.FindProperty(Name);
}

namespace {

// Calls Visit(name, value) for each ` name="value"` item of an attribute text, stopping at the
// first item that is not one. The name is a view into the text: most are only compared.
template<typename TVisit>
void ForEachAttribute(const QString &s, TVisit &&Visit)
{
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        while (i < n && s.at(i) == QLatin1Char(' '))
            ++i;
        const int eq = int(s.indexOf(QLatin1Char('='), i));
        if (eq < 0 || eq >= n - 1)
            return;
        const QStringView nameView = QStringView(s).mid(i, eq - i).trimmed();
        if (nameView.isEmpty())
            return;
        const int open = int(s.indexOf(QLatin1Char('"'), eq));
        if (open < 0)
            return;
        int close = int(s.indexOf(QLatin1Char('"'), open + 1));
        if (close < 0)
            close = n;
        const QString value = s.mid(open + 1, close - open - 1);
        i = close + 1;
        Visit(nameView, value);
    }
}

} // namespace

void TqvxXMLSerializer::XMLToObj(const QString &s, TPersistent *Obj)
{
    ApplyAttributes(s, Obj, dynamic_cast<TqvxComponent *>(Obj));
}

std::size_t &TqvxXMLSerializer::PropCursor(const TClassInfo &Class)
{
    // The map's values stay where they are, so the last class's cursor can be kept at hand.
    if (&Class != FCursorClass) {
        FCursorClass = &Class;
        FCursor = &FPropCursor[&Class];
    }
    return *FCursor;
}

void TqvxXMLSerializer::ApplyAttributes(const QString &s, TPersistent *Obj, TqvxComponent *Comp)
{
    // A new object's attributes start again from the class's first property; left where the
    // last object of the class ended, the search would run round the whole list first.
    PropCursor(Obj->ClassInfo()) = 0;
    ForEachAttribute(s, [&](QStringView Name, const QString &Value) { ApplyAttributeSafely(Obj, Comp, Name, Value); });
}

void TqvxXMLSerializer::ApplyAttributeSafely(TPersistent *Obj, TqvxComponent *Comp, QStringView Name,
                                             const QString &Value)
{
    try {
        ApplyAttribute(Obj, Comp, Name, Value);
    } catch (const Exception &e) {
        AddError(e.Message());
    } catch (const std::exception &e) {
        AddError(QString::fromUtf8(e.what()));
    }
}

TqvxParsedComponent TqvxXMLSerializer::ParseComponentStr(const QString &s)
{
    TqvxParsedComponent parsed;
    const QString text = s.trimmed();
    if (text.isEmpty())
        return parsed;
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    parsed.ClassName = blank < 0 ? text : text.left(blank);
    parsed.Class = GetClass(parsed.ClassName);
    if (blank >= 0)
        ForEachAttribute(text.mid(blank + 1), [&](QStringView Name, const QString &Value) {
            parsed.Attributes.emplace_back(Name.toString(), Value);
        });
    return parsed;
}

void TqvxXMLSerializer::ReadItem(TqvxXMLItem *Item, TqvxComponent *ParentComp, TqvxComponent *Root,
                                 std::vector<TqvxComponent *> &Loaded)
{
    if (Item->Name().compare(QLatin1String("QvxCustomData"), Qt::CaseInsensitive) == 0) {
        if (OnGetCustomDataEvent)
            OnGetCustomDataEvent(Item);
        return;
    }
    const bool inherited = Item->Name().compare(QLatin1String("inherited"), Qt::CaseInsensitive) == 0;
    const TClassInfo *classInfo = nullptr;
    // The root element is read into Root whatever its name.
    if (!inherited && ParentComp) {
        classInfo = GetClass(Item->Name());
        // A report is only ever the root: one made inside another holds objects that references
        // reach but the writer cannot name. A page stands directly under its report: one inside
        // another object (a data set, a band) is read differently each time (a character page
        // takes its font from whatever holds it) and no designer puts it there.
        if (!classInfo || !classInfo->InheritsFrom(TqvxComponent::StaticClassInfo())
            || classInfo->InheritsFrom(TqvxReport::StaticClassInfo())
            || (classInfo->InheritsFrom(TqvxPage::StaticClassInfo()) && !ParentComp->AsReport())) {
            AddError(qvxResourceText(QStringLiteral("xrCantFindClass")) + QLatin1Char(' ') + Item->Name());
            return;
        }
    }
    TqvxComponent *obj = nullptr;
    // A whole element (not "inherited") names an object the template defines itself, even where
    // a parent has one of that name: it is read over the parent's and is the template's own from
    // then on, written whole again. It is the parent's until its attributes are read, so that
    // they cannot rename it.
    bool claimed = false;
    if (!ParentComp) {
        obj = Root;
    } else {
        // An object that exists already is one of the parent template's; a name shared with any
        // other object (a damaged template) must not move that object here with all its children.
        const QString name = Item->Prop(QStringLiteral("Name"));
        if (!name.isEmpty()) {
            obj = Owner->FindObject(name);
            if (obj && !obj->IsAncestor())
                obj = nullptr;
            claimed = obj && !inherited;
        }
        if (!obj) {
            if (inherited)
                return;
            std::unique_ptr<TPersistent> made;
            try {
                made = classInfo->CreateOwned(ParentComp);
            } catch (const Exception &e) {
                AddError(e.Message());
                return;
            }
            // Anything but a template object is freed again.
            obj = dynamic_cast<TqvxComponent *>(made.get());
            if (!obj)
                return;
            made.release(); // ParentComp's tree frees it from now on
        }
    }
    obj->SetIsLoading(true);
    Loaded.push_back(obj);
    XMLToObj(Item->Text(), obj);
    if (claimed)
        if (TqvxReport *report = Owner->AsReport())
            report->TakeAsOwn(obj);
    const bool nested = HandleNestedProperties && obj->qvComponentStyle().Contains(csHandlesNestedProperties);
    for (int i = 0; i < Item->Count(); ++i) {
        TqvxXMLItem *child = Item->Items(i);
        if (nested && obj->ReadNestedProperty(child))
            continue;
        ReadItem(child, obj, Root, Loaded);
    }
}

void TqvxXMLSerializer::ResolveFixups()
{
    // Names first, set again now that every object exists: the object found is then the one
    // the name would have found had it come first, and a reference of the same object read
    // below still wins as it does when both are found at once.
    for (const TqvxFixupItem &fixup : FNameFixups) {
        TPersistent *obj = fixup.Obj;
        if (!obj)
            continue;
        try {
            SetStrProp(*obj, *fixup.PropInfo, fixup.Value);
        } catch (const Exception &e) {
            AddError(e.Message());
        }
    }
    FNameFixups.clear();
    for (const TqvxFixupItem &fixup : FFixups) {
        TPersistent *obj = fixup.Obj;
        if (!obj)
            continue;
        try {
            if (fixup.Value == QLatin1String("nil")) {
                SetObjectProp(*obj, *fixup.PropInfo, nullptr);
                continue;
            }
            const QString name = UnescapeXmlText(fixup.Value);
            TComponent *found = Owner ? Owner->FindObject(name) : nullptr;
            if (!found)
                found = FindComponentByPath(Owner, name);
            if (found)
                SetObjectProp(*obj, *fixup.PropInfo, found);
        } catch (const Exception &e) {
            AddError(e.Message());
        }
    }
    FFixups.clear();
}

void TqvxXMLSerializer::DropFixups()
{
    FFixups.clear();
    FNameFixups.clear();
}

void TqvxXMLSerializer::FinishLoaded(std::span<TqvxComponent *const> Loaded)
{
    for (TqvxComponent *c : Loaded) {
        c->SetIsLoading(false);
        if (!c->AsReport()) {
            try {
                c->Loaded();
            } catch (const Exception &e) {
                AddError(e.Message());
            }
        }
    }
}

void TqvxXMLSerializer::ReadRootComponent(TqvxComponent *Root, TqvxXMLItem *XMLItem)
{
    if (!Owner)
        Owner = Root;
    std::unique_ptr<TqvxXMLDocument> doc;
    if (!XMLItem) {
        doc = std::make_unique<TqvxXMLDocument>();
        doc->LoadFromStream(FStream);
        OldFormat = doc->OldVersion();
        XMLItem = doc->Root();
    }
    // Every item may become a named object.
    qsizetype items = 0;
    std::vector<const TqvxXMLItem *> pending{XMLItem};
    while (!pending.empty()) {
        const TqvxXMLItem *item = pending.back();
        pending.pop_back();
        items += item->Count();
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->Items(i));
    }
    if (items > 64)
        Root->ReserveNames(items);
    std::vector<TqvxComponent *> loaded;
    try {
        ReadItem(XMLItem, nullptr, Root, loaded);
        ResolveFixups();
    } catch (...) {
        DropFixups();
        for (TqvxComponent *c : loaded)
            c->SetIsLoading(false);
        throw;
    }
    FinishLoaded(loaded);
}

TqvxComponent *TqvxXMLSerializer::ReadComponentStr(TqvxComponent *Root, const QString &s, bool DontFixup)
{
    Owner = Root;
    const QString text = s.trimmed();
    if (text.isEmpty())
        return nullptr;
    const int blank = int(text.indexOf(QLatin1Char(' ')));
    const QString className = blank < 0 ? text : text.left(blank);
    const QString attributes = blank < 0 ? QString() : text.mid(blank + 1);
    return ReadNewComponent(Root, className, nullptr, nullptr, attributes, DontFixup);
}

TqvxComponent *TqvxXMLSerializer::ReadComponentParsed(TqvxComponent *Root, const TqvxParsedComponent &Base,
                                                      const QString &Attributes)
{
    Owner = Root;
    if (Base.ClassName.isEmpty())
        return nullptr;
    return ReadNewComponent(Root, Base.ClassName, Base.Class, &Base.Attributes, Attributes, false);
}

TqvxComponent *TqvxXMLSerializer::ReadNewComponent(TqvxComponent *Root, const QString &ClassName,
                                                   const TClassInfo *Class,
                                                   const std::vector<std::pair<QString, QString>> *Base,
                                                   const QString &Attributes, bool DontFixup)
{
    const TClassInfo &classInfo = Class ? *Class : FindClass(ClassName);
    std::unique_ptr<TPersistent> made = classInfo.CreateOwned(Root);
    auto *c = ClassCast<TqvxComponent>(made.get());
    if (!c)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(ClassName));
    made.release(); // Root's tree frees it from now on
    // One object: no list to allocate for each of the many objects of a built page.
    TqvxComponent *const loaded[] = {c};
    c->SetIsLoading(true);
    PropCursor(classInfo) = 0;
    try {
        if (Base)
            for (const auto &[name, value] : *Base)
                ApplyAttributeSafely(c, c, name, value);
        ApplyAttributes(Attributes, c, c);
        if (DontFixup)
            DropFixups();
        else
            ResolveFixups();
    } catch (...) {
        DropFixups();
        FinishLoaded(loaded);
        throw;
    }
    FinishLoaded(loaded);
    return c;
}

TqvxComponent *TqvxXMLSerializer::ReadComponent(TqvxComponent *Root)
{
    TqvxXMLItem item;
    {
        TqvxXMLReader reader(FStream);
        reader.ReadRootItem(&item);
    }
    return ReadComponentStr(Root, item.Name() + QLatin1Char(' ') + item.Text(), false);
}

void TqvxXMLSerializer::ReadPersistentStr(TqvxComponent *Root, TPersistent *Obj, const QString &s)
{
    if (!Owner)
        Owner = Root;
    XMLToObj(s, Obj);
    ResolveFixups();
}

void TqvxXMLSerializer::CopyFixupList(std::vector<TqvxFixupItem> *FixList) const
{
    if (FixList)
        FixList->insert(FixList->end(), FFixups.begin(), FFixups.end());
}

// ---------------------------------------------------------------------------------------------
// "PropData": the extra (unpublished) properties in the platform's binary property format

QByteArray TqvxXMLSerializer::WritePropData(TPersistent *Obj)
{
    if (!FPropWrite) {
        FPropWrite = std::make_unique<QBuffer>();
        FPropWrite->open(QIODevice::ReadWrite);
    }
    FPropWrite->buffer().clear();
    FPropWrite->seek(0);
    {
        TWriter writer(*FPropWrite);
        writer.SetRoot(Owner);
        writer.WriteDefinedProperties(*Obj);
    }
    return FPropWrite->data();
}

void TqvxXMLSerializer::ReadPropData(const QString &Hex, TPersistent *Obj, const TqvxComponent *Whose)
{
    if (!FPropData) {
        FPropData = std::make_unique<QBuffer>();
        FPropData->open(QIODevice::ReadWrite);
    }
    // The stream is reused for every object; HexToStream cuts off what a longer earlier value
    // left, so no stale bytes are read as part of this one.
    HexToStream(Hex, *FPropData);
    TReader reader(*FPropData);
    reader.SetRoot(Owner);
    reader.AnsiDecoder = [](const QByteArray &Bytes) { return CodePageToUnicode(CP_ACP, Bytes); };
    reader.OnError = [](const QString &) { return true; };
    // Properties are read until the bytes are used up or the list's end marker (the platform's
    // writer closes the list with it) comes; an error ends the reading, and what was read before
    // it stays.
    QStringList read;
    try {
        while (!reader.AtEnd() && !reader.EndOfList()) {
            const qint64 before = FPropData->pos();
            const QString name = reader.ReadStr();
            FPropData->seek(before);
            reader.ReadProperty(*Obj);
            if (FPropData->pos() == before)
                break; // nothing consumed: the bytes are not a property list
            read << name;
        }
    } catch (const Exception &e) {
        // An object that loses content with the rest says so, and a picture whose data are
        // damaged stays empty with the reason told to the author.
        if (auto *comp = dynamic_cast<TqvxComponent *>(Obj)) {
            const QString error = comp->PropDataUnreadable(e.Message(), read);
            if (!error.isEmpty())
                AddError(error);
        } else if (dynamic_cast<TPicture *>(Obj) || dynamic_cast<TGraphic *>(Obj)) {
            // Named as the object it belongs to, so that the author finds which picture it was.
            AddError(Whose ? QStringLiteral("%1 %2: %3").arg(Whose->GetDescription(), Whose->Name(), e.Message()) : e.Message());
        }
    }
    // The references among what was read are resolved all the same.
    try {
        reader.FixupReferences();
    } catch (const Exception &) {
    }
}
