// Copying properties directly. Each step stands for what the template writer and reader do to
// a value on its way through the text (qvxXMLSerializer.cpp), so that a direct copy and an
// Assign give the same object.
#include "qvxClass_copy.h"

#include "qvxClass.h"
#include "qvxClass_memo.h"
#include "qvxUtils.h"
#include "qvxXML.h"
#include "CodePages.h"
#include "ComponentStream.h"
#include "SysUtils.h"
#include "TypInfo.h"

#include <QBuffer>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// A reference is written by name and looked up once everything else is set.
struct TRefFixup
{
    TPersistent *Obj;
    const TPropInfo *Prop;
    QString Name;
};

class TDirectCopy
{
public:
    TDirectCopy(TqvxComponent *Dest, TqvxComponent *Source)
        : FReadOwner(classReport(Dest)), FWriteOwner(classReport(Source))
    {
        FBuffer.open(QIODevice::ReadWrite);
    }

    void Run(TqvxComponent *Dest, TqvxComponent *Source)
    {
        if (!Dest->AncestorOnlyStream())
            Dest->Clear();
        Dest->SetIsLoading(true);
        try {
            CopyObj(Dest, Source, true);
            auto *memo = dynamic_cast<TqvxCustomMemoView *>(Source);
            auto *destMemo = dynamic_cast<TqvxCustomMemoView *>(Dest);
            if (memo && destMemo) {
                // A text object's nested elements are its formats and its highlights, each
                // written when there is more than one (TqvxCustomMemoView::WriteNestedProperties)
                // and read back into a cleared collection item by item.
                CopyCollection(destMemo->Formats(), memo->Formats());
                CopyCollection(destMemo->Highlights(), memo->Highlights());
            } else if (Source->qvComponentStyle().Contains(csHandlesNestedProperties)) {
                TqvxXMLItem nested;
                Source->WriteNestedProperties(&nested);
                for (int i = 0; i < nested.Count(); ++i)
                    Dest->ReadNestedProperty(nested.Items(i));
            }
            ResolveFixups();
        } catch (...) {
            Dest->SetIsLoading(false);
            throw;
        }
        Dest->SetIsLoading(false);
        Guarded([&] { Dest->Loaded(); });
        if (!FErrors.isEmpty())
            if (TqvxComponent *report = classReportOf(Dest))
                report->AddLoadErrors(FErrors);
    }

private:
    static TqvxComponent *classReportOf(TqvxComponent *c)
    {
        for (TqvxComponent *p = c; p; p = p->Parent())
            if (p->AsReport())
                return p;
        return nullptr;
    }
    // The serializer's owner: the object's report, else the object itself.
    static TqvxComponent *classReport(TqvxComponent *c)
    {
        TqvxComponent *report = classReportOf(c);
        return report ? report : c;
    }

    // A failing setter is an error line of the load, and copying goes on.
    template <typename Fn>
    void Guarded(Fn &&F)
    {
        try {
            F();
        } catch (const Exception &e) {
            FErrors.append(e.Message());
        } catch (const std::exception &e) {
            FErrors.append(QString::fromUtf8(e.what()));
        }
    }

    // Long attribute values carry a NUL as a blank.
    static QString ThroughText(QString Text)
    {
        if (Text.size() >= 32 && Text.contains(QChar(0)))
            Text.replace(QChar(0), QLatin1Char(' '));
        return Text;
    }
    // The reader puts a line break back on a text that is not empty: the writer dropped one.
    static QString RestoreLineBreak(const QString &Text)
    {
        return Text.isEmpty() ? Text : Text + QLatin1String("\r\n");
    }
    static QString ThroughTemplateText(QString Text)
    {
        if (Text.endsWith(QLatin1String("\r\n")))
            Text.chop(2);
        return RestoreLineBreak(ThroughText(Text));
    }
    // Lengths are written with 15 significant digits; whole numbers as they are. A multiple of
    // 1/1024 below 10,000 has at most 14 digits and comes back as it was.
    static Extended ThroughFloatText(Extended Value)
    {
        if (std::fabs(Value) < 1e15L && std::truncl(Value) == Value)
            return Value;
        if (std::fabs(Value) < 1e4L && std::truncl(Value * 1024) == Value * 1024)
            return Value;
        return ParseFloatText(FloatToStrF(Value, ffGeneral, 15, 0));
    }
    // Worked out from the property class's ancestry by name, so kept per property: published
    // properties are fixed once their class is registered.
    static TClassPropKind ClassKindOf(const TPropInfo &Prop)
    {
        thread_local std::unordered_map<const TPropInfo *, TClassPropKind> kinds;
        const auto found = kinds.find(&Prop);
        if (found != kinds.end())
            return found->second;
        return kinds.emplace(&Prop, Prop.ClassKind()).first->second;
    }

    void CopyObj(TPersistent *Dest, TPersistent *Source, bool IsRoot)
    {
        const TClassInfo &sourceClass = Source->ClassInfo();
        const TClassInfo &destClass = Dest->ClassInfo();
        const bool sameClass = &sourceClass == &destClass;
        for (const TPropInfo *prop : sourceClass.Properties()) {
            if (!prop->IsReadable() || !prop->IsStored(*Source))
                continue;
            const TPropInfo *target = sameClass ? prop : destClass.FindProperty(prop->Name);
            CopyProp(Dest, target, Source, *prop, IsRoot);
        }
        auto *comp = dynamic_cast<TqvxComponent *>(Source);
        if (comp && comp->HasTemplateText()) {
            auto *destComp = dynamic_cast<TqvxComponent *>(Dest);
            const QString text = ThroughTemplateText(comp->TemplateText());
            if (destComp && destComp->HasTemplateText())
                Guarded([&] { destComp->SetTemplateText(text); });
        }
        if (!(IsRoot && comp && comp->qvComponentStyle().Contains(csHandlesNestedProperties)))
            CopyPropData(Dest, Source);
    }

    void CopyCollection(TCollection *Dest, TCollection *Source)
    {
        if (Source->Count() <= 1)
            return;
        Dest->Clear();
        for (int i = 0; i < Source->Count(); ++i)
            CopyObj(Dest->Add(), Source->Items(i), false);
    }

    void CopyProp(TPersistent *Dest, const TPropInfo *Target, TPersistent *Source, const TPropInfo &Prop, bool IsRoot)
    {
        const TTypeInfo &type = *Prop.PropType;
        // A name the destination does not know, or cannot write, is skipped like an unknown
        // attribute; sub-objects are walked also when their property is read-only.
        const bool writable = Target && Target->IsWritable() && Target->Kind() == type.Kind;
        switch (type.Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64: {
            std::int64_t value = GetOrdProp(*Source, Prop);
            if (type.Kind == tkEnumeration && type.EnumName(value).isEmpty())
                return;
            if (type.Kind == tkSet)
                value = std::int64_t(std::uint32_t(value));
            if (writable)
                Guarded([&] { SetOrdProp(*Dest, *Target, value); });
            return;
        }
        case tkFloat: {
            const Extended value = ThroughFloatText(GetFloatProp(*Source, Prop));
            if (writable)
                Guarded([&] { SetFloatProp(*Dest, *Target, value); });
            return;
        }
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString: {
            const QString value = GetStrProp(*Source, Prop);
            // The reader takes a "Text" attribute of a text-holding object for its text.
            auto *destComp = IsRoot ? dynamic_cast<TqvxComponent *>(Dest) : nullptr;
            if (!value.isEmpty() && destComp && destComp->HasTemplateText() && Prop.Name == QLatin1String("Text")) {
                Guarded([&] { destComp->SetTemplateText(RestoreLineBreak(ThroughText(value))); });
                return;
            }
            if (!value.isEmpty() && writable)
                Guarded([&] { SetStrProp(*Dest, *Target, ThroughText(value)); });
            return;
        }
        case tkVariant: {
            const QString text = GetVariantProp(*Source, Prop).AsString();
            if (!text.isEmpty() && writable)
                Guarded([&] { SetVariantProp(*Dest, *Target, Variant(ThroughText(text))); });
            return;
        }
        case tkClass:
            break;
        default:
            return;
        }
        const TClassPropKind kind = ClassKindOf(Prop);
        const bool sameKind = Target == &Prop || (Target && Target->Kind() == tkClass && ClassKindOf(*Target) == kind);
        switch (kind) {
        case TClassPropKind::ComponentRef: {
            auto *value = dynamic_cast<TComponent *>(GetObjectProp(*Source, Prop));
            if (!value)
                return;
            const QString name = ComponentRefName(FWriteOwner, value);
            if (!name.isEmpty() && writable)
                FFixups.push_back({Dest, Target, name});
            return;
        }
        case TClassPropKind::Strings: {
            const QString text = RestoreLineBreak(ThroughText(GetStringsProp(*Source, Prop).join(QLatin1String("\r\n"))));
            if (sameKind && Target->IsWritable())
                Guarded([&] { SetStringsProp(*Dest, *Target, SplitTextLines(text)); });
            return;
        }
        case TClassPropKind::Persistent: {
            TPersistent *sub = GetObjectProp(*Source, Prop);
            if (!sub || !sameKind)
                return;
            if (TPersistent *destSub = GetObjectProp(*Dest, *Target))
                CopyObj(destSub, sub, false);
            return;
        }
        default:
            return;
        }
    }

    // The extra properties in the platform's binary format, read back as the reader does.
    void CopyPropData(TPersistent *Dest, TPersistent *Source)
    {
        FBuffer.buffer().clear();
        FBuffer.seek(0);
        {
            TWriter writer(FBuffer);
            writer.SetRoot(FWriteOwner);
            writer.WriteDefinedProperties(*Source);
        }
        if (FBuffer.data().isEmpty())
            return;
        FBuffer.seek(0);
        try {
            TReader reader(FBuffer);
            reader.SetRoot(FReadOwner);
            reader.AnsiDecoder = [](const QByteArray &Bytes) { return CodePageToUnicode(CP_ACP, Bytes); };
            reader.OnError = [](const QString &) { return true; };
            while (!reader.AtEnd()) {
                const qint64 before = FBuffer.pos();
                reader.ReadProperty(*Dest);
                if (FBuffer.pos() == before)
                    break;
            }
            reader.FixupReferences();
        } catch (const Exception &) {
        }
    }

    void ResolveFixups()
    {
        for (const TRefFixup &fixup : FFixups)
            Guarded([&] {
                TComponent *found = FReadOwner->FindObject(fixup.Name);
                if (!found)
                    found = FindComponentByPath(FReadOwner, fixup.Name);
                if (found)
                    SetObjectProp(*fixup.Obj, *fixup.Prop, found);
            });
    }

    TqvxComponent *FReadOwner;
    TqvxComponent *FWriteOwner;
    std::vector<TRefFixup> FFixups;
    QStringList FErrors;
    QBuffer FBuffer;
};

} // namespace

void qvxAssignDirect(TqvxComponent *Dest, TqvxComponent *Source)
{
    if (!Dest || !Source)
        return;
    TDirectCopy copy(Dest, Source);
    copy.Run(Dest, Source);
}
