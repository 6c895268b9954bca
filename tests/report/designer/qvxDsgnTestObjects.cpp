#include "qvxDsgnTestObjects.h"

#include "Exceptions.h"

const TClassInfo &TDsgnTestSub::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDsgnTestSub, TPersistent>(QStringLiteral("TDsgnTestSub"))
                                     .Prop(QStringLiteral("Caption"), &TDsgnTestSub::Caption, &TDsgnTestSub::Caption)
                                     .Prop(QStringLiteral("Size"), &TDsgnTestSub::Size, &TDsgnTestSub::Size)
                                     .Take());
    return Info;
}

// Copies both fields from another TDsgnTestSub. Null and sources of another class fail the cast
// and go to TPersistent::Assign, so this class adds no rule of its own for them.
void TDsgnTestSub::Assign(const TPersistent *Source)
{
    const auto *sub = dynamic_cast<const TDsgnTestSub *>(Source);
    if (!sub) {
        TPersistent::Assign(Source);
        return;
    }
    Caption = sub->Caption;
    Size = sub->Size;
}

// Has no properties at all, the edge case of an object property with nothing to list below it.
const TClassInfo &TDsgnTestEmpty::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDsgnTestEmpty, TPersistent>(QStringLiteral("TDsgnTestEmpty")).Take());
    return Info;
}

// Shares Restrictions, Count, Caption and Shapes with TDsgnTestObject, under the same names, so
// the two classes can be selected together and still have rows in common.
const TClassInfo &TDsgnTestOther::StaticClassInfo()
{
    using T = TDsgnTestOther;
    static const TClassInfo Info(TClassBuilder<T, TqvxReportComponent>(QStringLiteral("TDsgnTestOther"))
                                     .Prop(QStringLiteral("Restrictions"), &T::Restrictions, &T::SetRestrictions)
                                     .Prop(QStringLiteral("Count"), &T::Count, &T::Count)
                                     .Prop(QStringLiteral("Caption"), &T::Caption, &T::Caption)
                                     .Prop(QStringLiteral("Shapes"), &T::Shapes, &T::Shapes)
                                     .Take());
    return Info;
}

// Sub and Empty get their objects here, so they exist for as long as the component does.
TDsgnTestObject::TDsgnTestObject(TComponent *AOwner)
    : TqvxReportComponent(AOwner), FSub(std::make_unique<TDsgnTestSub>()), FEmpty(std::make_unique<TDsgnTestEmpty>())
{
}

// Covers the property kinds side by side. A null setter makes a property read-only, as with
// ReadOnlyCount and the sub-objects. Entries with a TypeInfo function state their published type
// outright instead of leaving it to the type of the member. Link and Other go through lambdas that
// hand out plain pointers, and the class in the lambda's signature is the one the property
// accepts: Other takes only a TDsgnTestOther.
const TClassInfo &TDsgnTestObject::StaticClassInfo()
{
    using T = TDsgnTestObject;
    static const TClassInfo Info(
        TClassBuilder<T, TqvxReportComponent>(QStringLiteral("TDsgnTestObject"))
            .Prop(QStringLiteral("Font"), &T::Font, &T::SetFont)
            .Prop(QStringLiteral("Visible"), &T::Visible, &T::SetVisible)
            .Prop(QStringLiteral("Restrictions"), &T::Restrictions, &T::SetRestrictions)
            .Prop(QStringLiteral("Count"), &T::Count, &T::Count)
            .Prop(QStringLiteral("ReadOnlyCount"), &T::ReadOnlyCount, nullptr)
            .Prop(QStringLiteral("Letter"), &T::Letter, &T::Letter)
            .Prop(QStringLiteral("Ratio"), &T::Ratio, &T::Ratio)
            .Prop(QStringLiteral("Caption"), &T::Caption, &T::Caption)
            .Prop(QStringLiteral("Shape"), &T::Shape, &T::Shape)
            .Prop(QStringLiteral("Shapes"), &T::Shapes, &T::Shapes)
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &T::Color, &T::Color)
            .Prop(QStringLiteral("Modal"), TypeInfoTModalResult(), &T::Modal, &T::Modal)
            .Prop(QStringLiteral("Key"), TypeInfoTShortCut(), &T::Key, &T::Key)
            .Prop(QStringLiteral("Cur"), TypeInfoTCursor(), &T::Cur, &T::Cur)
            .Prop(QStringLiteral("When"), TypeInfoDateTime(), &T::When, &T::When)
            .Prop(QStringLiteral("Day"), TypeInfoDate(), &T::Day, &T::Day)
            .Prop(QStringLiteral("Clock"), TypeInfoTime(), &T::Clock, &T::Clock)
            .Prop(QStringLiteral("Charset"), TypeInfoTFontCharset(), &T::Charset, &T::Charset)
            .Prop(QStringLiteral("Link"), [](const T &o) -> TqvxComponent * { return o.Link; },
                  [](T &o, TqvxComponent *v) { o.Link = v; })
            .Prop(QStringLiteral("Other"), [](const T &o) -> TDsgnTestOther * { return o.Other; },
                  [](T &o, TDsgnTestOther *v) { o.Other = v; })
            .Prop(QStringLiteral("OnThing"), TypeInfoTqvxNotifyEvent(), &T::OnThing, &T::OnThing)
            .Prop(QStringLiteral("Fragile"), &T::Fragile,
                  [](T &o, int v) {
                      // Throws before the assignment, so a refused value leaves the old one in
                      // place: after 5, setting -1 raises the error and Fragile is still 5.
                      if (v < 0)
                          throw EPropertyError(QStringLiteral("negative"));
                      o.Fragile = v;
                  })
            .Prop(QStringLiteral("Sub"), &T::Sub, nullptr)
            .Prop(QStringLiteral("Empty"), &T::Empty, nullptr)
            .Prop(QStringLiteral("NilSub"), &T::NilSub, nullptr)
            .Take());
    return Info;
}

// Adds nothing to TDsgnTestObject, so what differs between the two is the class name and the extra
// step of inheritance.
const TClassInfo &TDsgnTestChild::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDsgnTestChild, TDsgnTestObject>(QStringLiteral("TDsgnTestChild")).Take());
    return Info;
}

const TClassInfo &TDsgnTestNote::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDsgnTestNote, TCollectionItem>(QStringLiteral("TDsgnTestNote"))
                                     .Prop(QStringLiteral("Text"), &TDsgnTestNote::Text, &TDsgnTestNote::Text)
                                     .Take());
    return Info;
}

// Streams Formats, which is not in the property table, as a property of its own after those of the
// base class. The last argument keeps an empty collection out of the stream. Both callbacks hold a
// plain pointer to the collection, so the memo must live until the filer is done with them.
void TDsgnTestMemo::DefineProperties(TFiler &Filer)
{
    TqvxView::DefineProperties(Filer);
    TCollection *formats = Formats.get();
    Filer.DefineProperty(
        QStringLiteral("Formats"),
        [formats](TReader &Reader) {
            // The value must be a collection; checking its kind first stops a wrong one before
            // ReadCollection touches the formats.
            Reader.CheckValue(vaCollection);
            Reader.ReadCollection(*formats);
        },
        [formats](TWriter &Writer) { Writer.WriteCollection(formats); }, formats->Count() > 0);
}

const TClassInfo &TDsgnTestMemo::StaticClassInfo()
{
    using T = TDsgnTestMemo;
    static const TClassInfo Info(TClassBuilder<T, TqvxView>(QStringLiteral("TDsgnTestMemo"))
                                     .Prop(QStringLiteral("Font"), &T::Font, &T::SetFont)
                                     .Prop(QStringLiteral("ParentFont"), &T::ParentFont, &T::SetParentFont)
                                     .Prop(QStringLiteral("HAlign"), &T::HAlign, &T::HAlign)
                                     .Prop(QStringLiteral("VAlign"), &T::VAlign, &T::VAlign)
                                     .Prop(QStringLiteral("RTLReading"), &T::RTLReading, &T::RTLReading)
                                     .Take());
    return Info;
}

// Registered as TqvxDMPMemoView and not under its C++ name, so code that goes by the class name
// takes it for that class. Its properties are those inherited from TDsgnTestMemo.
const TClassInfo &TDsgnTestDMPMemo::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TDsgnTestDMPMemo, TDsgnTestMemo>(QStringLiteral("TqvxDMPMemoView")).Take());
    return Info;
}

// The caller owns the report. AfterConstruction has already run, as std::make_unique would not
// call it, so the report can be used at once and the call must not be repeated.
std::unique_ptr<TqvxReport> DsgnTestReport()
{
    auto report = std::make_unique<TqvxReport>(nullptr);
    report->AfterConstruction();
    return report;
}
