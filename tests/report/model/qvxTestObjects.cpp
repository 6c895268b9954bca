/*
 * Builds the property tables of the model tests' template objects, and supplies their copying,
 * loading and nested-element code. Each table is made on first request and kept in a
 * function-local static, and the ClassInfo overrides in the header return it, so code that reads
 * or writes an object reaches its fields through getter and setter pairs and not by name in C++.
 * Data outside the tables takes two other paths: a view's Blob goes through DefineProperties, a
 * band's Notes through a nested element. Loaded also writes to a list shared by the whole program,
 * so a test that looks at that list has to clear it first. Call qvxTestRegisterClasses before a
 * template names these classes.
 */
#include "qvxTestObjects.h"

#include "ClassRegistry.h"

// The names stand in the order of the enumerators, so a name's position is its ordinal: tsRound is
// third in both and has the value 2. Insert a new shape at the same place in both lists.
const TTypeInfo &TypeInfoTqvxTestShape()
{
    static const TTypeInfo info = TTypeInfo::Enumeration(
        QStringLiteral("TqvxTestShape"),
        {QStringLiteral("tsNone"), QStringLiteral("tsBox"), QStringLiteral("tsRound"), QStringLiteral("tsStar")});
    return info;
}

// The set type is built on the enumeration's description, so an element added there becomes a
// possible member here as well.
const TTypeInfo &TypeInfoTqvxTestShapes()
{
    static const TTypeInfo info = TTypeInfo::Set(QStringLiteral("TqvxTestShapes"), TypeInfoTqvxTestShape());
    return info;
}

// Default belongs to the Prop just before it, here Size. Ratio is given none.
const TClassInfo &TqvxTestSub::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxTestSub, TPersistent>(QStringLiteral("TqvxTestSub"))
                                     .Prop(QStringLiteral("Caption"), &TqvxTestSub::Caption, &TqvxTestSub::Caption)
                                     .Prop(QStringLiteral("Size"), &TqvxTestSub::Size, &TqvxTestSub::Size)
                                     .Default(0)
                                     .Prop(QStringLiteral("Ratio"), &TqvxTestSub::Ratio, &TqvxTestSub::Ratio)
                                     .Take());
    return Info;
}

// A null source or one of another class fails the cast and leaves the object as it was, with no
// exception. The view's SetSub relies on this copy: it fills the sub-object it owns and never
// takes over the pointer it is given.
void TqvxTestSub::Assign(const TPersistent *Source)
{
    if (auto *s = dynamic_cast<const TqvxTestSub *>(Source)) {
        Caption = s->Caption;
        Size = s->Size;
        Ratio = s->Ratio;
    }
}

// This table is not among those qvxTestRegisterClasses hands over.
const TClassInfo &TqvxTestItem::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxTestItem, TqvxCollectionItem>(QStringLiteral("TqvxTestItem"))
                                     .Prop(QStringLiteral("Caption"), &TqvxTestItem::Caption, &TqvxTestItem::Caption)
                                     .Prop(QStringLiteral("Count"), &TqvxTestItem::Count, &TqvxTestItem::Count)
                                     .Default(0)
                                     .Take());
    return Info;
}

// The list lives as long as the program and keeps growing over tests and reports until a caller
// clears it.
QStringList &qvxTestLoadedOrder()
{
    static QStringList order;
    return order;
}

// The inherited work runs first, so an object is counted and noted after that has returned. The
// name is the one held at that moment.
void TqvxTestView::Loaded()
{
    TqvxReportComponent::Loaded();
    ++LoadedCalls;
    qvxTestLoadedOrder().append(Name());
}

// Blob is missing from the property table and travels as a binary property instead. The last
// argument tells whether there is data to write, so an empty Blob is left out. Reading replaces
// the earlier bytes.
void TqvxTestView::DefineProperties(TFiler &Filer)
{
    TqvxReportComponent::DefineProperties(Filer);
    Filer.DefineBinaryProperty(
        QStringLiteral("Blob"), [this](QIODevice &Stream) { Blob = Stream.readAll(); },
        [this](QIODevice &Stream) { Stream.write(Blob); }, !Blob.isEmpty());
}

// Default and Stored each qualify the Prop before them, so keep such pairs together when inserting
// a property. For the fields declared in the header, the defaults equal their initial values.
// WideCaption names its type explicitly because it is a QString just like Caption, and the C++
// type could not tell the two apart. Link goes through lambdas that turn the tracked reference
// into a plain pointer and back.
const TClassInfo &TqvxTestView::StaticClassInfo()
{
    using T = TqvxTestView;
    static const TClassInfo Info(
        TClassBuilder<T, TqvxReportComponent>(QStringLiteral("TqvxTestView"))
            .Prop(QStringLiteral("Left"), &T::Left, &T::SetLeft)
            .Prop(QStringLiteral("Top"), &T::Top, &T::SetTop)
            .Prop(QStringLiteral("Width"), &T::Width, &T::SetWidth)
            .Prop(QStringLiteral("Height"), &T::Height, &T::SetHeight)
            .Prop(QStringLiteral("Align"), TypeInfoTqvxAlign(), &T::Align, &T::Align)
            .Default(baNone)
            .Prop(QStringLiteral("Font"), &T::Font, &T::SetFont)
            .Stored(&T::IsFontStored)
            .Prop(QStringLiteral("ParentFont"), &T::ParentFont, &T::SetParentFont)
            .Default(true)
            .Prop(QStringLiteral("Visible"), &T::Visible, &T::SetVisible)
            .Default(true)
            .Prop(QStringLiteral("Restrictions"), TypeInfoTqvxRestrictions(), &T::Restrictions, &T::SetRestrictions)
            .Default(0)
            .Prop(QStringLiteral("GroupIndex"), &T::GroupIndex, &T::SetGroupIndex)
            .Default(0)
            .Prop(QStringLiteral("Flag"), &T::Flag, &T::Flag)
            .Default(false)
            .Prop(QStringLiteral("Count"), &T::Count, &T::Count)
            .Default(0)
            .Prop(QStringLiteral("Small"), &T::Small, &T::Small)
            .Default(0)
            .Prop(QStringLiteral("Shape"), TypeInfoTqvxTestShape(), &T::Shape, &T::Shape)
            .Default(tsNone)
            .Prop(QStringLiteral("Shapes"), TypeInfoTqvxTestShapes(), &T::Shapes, &T::Shapes)
            .Default(0)
            .Prop(QStringLiteral("Letter"), &T::Letter, &T::Letter)
            .Default(0)
            .Prop(QStringLiteral("Big"), &T::Big, &T::Big)
            .Default(0)
            .Prop(QStringLiteral("Ratio"), &T::Ratio, &T::Ratio)
            .Prop(QStringLiteral("Caption"), &T::Caption, &T::Caption)
            .Prop(QStringLiteral("WideCaption"), TypeInfoWideString(), &T::WideCaption, &T::WideCaption)
            .StringList(QStringLiteral("Lines"), &T::Lines, &T::Lines)
            .Prop(QStringLiteral("Sub"), &T::Sub, &T::SetSub)
            .Prop(QStringLiteral("Link"), [](const T &o) -> TqvxComponent * { return o.Link; },
                  [](T &o, TqvxComponent *v) { o.Link = v; })
            .Prop(QStringLiteral("Color"), TypeInfoTColor(), &T::Color, &T::Color)
            .Default(clNone)
            .Prop(QStringLiteral("Value"), &T::Value, &T::Value)
            .Prop(QStringLiteral("OnBeforePrint"), [](const T &o) { return o.OnBeforePrint; },
                  [](T &o, const QString &v) { o.OnBeforePrint = v; })
            .Take());
    return Info;
}

// Memo, the text itself, is not listed here; it is reached through the TemplateText overrides in
// the header.
const TClassInfo &TqvxTestMemo::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxTestMemo, TqvxTestView>(QStringLiteral("TqvxTestMemo"))
                                     .Prop(QStringLiteral("AutoWidth"), &TqvxTestMemo::AutoWidth, &TqvxTestMemo::AutoWidth)
                                     .Default(false)
                                     .Take());
    return Info;
}

// The band adds no property, but without a table of its own it would describe itself as a
// TqvxTestView.
const TClassInfo &TqvxTestBand::StaticClassInfo()
{
    static const TClassInfo Info(TClassBuilder<TqvxTestBand, TqvxTestView>(QStringLiteral("TqvxTestBand")).Take());
    return Info;
}

// Notes holding "a" and "b" become one Notes element with two item children whose Text is a and b.
// An empty list still writes the Notes element.
void TqvxTestBand::WriteNestedProperties(TqvxXMLItem *Item)
{
    TqvxXMLItem *notes = Item->Add(QStringLiteral("Notes"));
    for (const QString &note : Notes)
        notes->Add(QStringLiteral("item"))->SetProp(QStringLiteral("Text"), note);
}

// The result tells the caller whether the element was taken: false for another name, true for
// Notes in either case of letters.
bool TqvxTestBand::ReadNestedProperty(TqvxXMLItem *Item)
{
    if (Item->Name().compare(QLatin1String("Notes"), Qt::CaseInsensitive) != 0)
        return false;
    // Clearing first makes a second read replace the notes instead of adding to them. The
    // children's own names are not looked at; one without Text still adds an entry.
    Notes.clear();
    for (int i = 0; i < Item->Count(); ++i)
        Notes.append(Item->Items(i)->Prop(QStringLiteral("Text")));
    return true;
}

// The work sits in the initializer of a static, so repeated calls from fixtures cost nothing and
// register nothing twice. The addresses passed on stay valid because the tables are statics too.
void qvxTestRegisterClasses()
{
    static const bool done = [] {
        qvxClassStartup();
        RegisterClasses({&TqvxTestView::StaticClassInfo(), &TqvxTestMemo::StaticClassInfo(),
                         &TqvxTestBand::StaticClassInfo()});
        return true;
    }();
    Q_UNUSED(done);
}
