// The text object: construction, properties, looks (styles and highlights), nested elements and
// the published-property descriptions of the three classes.
#include "qvxClass_memo.h"

#include "ClassRegistry.h"
#include "ComponentStream.h"
#include "TypInfo_Builder.h"
#include "qvxClass_datasets.h"
#include "qvxClass_report.h"
#include "qvxStyles.h"
#include "qvxUtils.h"
#include "qvxVariables.h"
#include "qvxXML.h"

// Keeps a text object's lines in one owned string list and its formats and highlights in two owned
// collections whose first item also serves as a plain property. Styles and highlights change the
// look by copying fill, font and frame through the ordinary setters. ExtractMacros rewrites the
// stored lines once page and copy numbers are known, while GetComponentText substitutes only in
// the string it returns. A collection with more than one item is saved as a nested element or
// defined property; a lone item goes out through DisplayFormat or Highlight. One shared table
// publishes the properties of both concrete classes, and registration comes last.
TqvxCustomMemoView::TqvxCustomMemoView(TComponent *AOwner)
    : TqvxStretcheable(AOwner)
    , FFormats(std::make_unique<TqvxFormatCollection>())
    , FHighlights(std::make_unique<TqvxHighlightCollection>())
    , FMemo(std::make_unique<TqvxWideStrings>())
{
    FLastValue = Variant::Null();
    // The class brings its own Diff, WriteNestedProperties and ReadNestedProperty, and the two
    // style flags are set to agree with that.
    SetqvComponentStyle(qvComponentStyle() - TqvxComponentStyle{csDefaultDiff}
                        + TqvxComponentStyle{csHandlesNestedProperties});
    // Agrees with the published default of ParentFont, which is true; a different start value
    // would not match what the table declares as the default.
    SetParentFont(true);
}

TqvxCustomMemoView::~TqvxCustomMemoView() = default;

QString TqvxCustomMemoView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obText"));
}

// Copies the lines into the object's own list, so pointers handed out by Memo and Lines stay
// valid. Null and the object's own list are ignored, which leaves the text as it is.
void TqvxCustomMemoView::SetMemo(TqvxWideStrings *Value)
{
    if (Value && Value != FMemo.get())
        FMemo->Assign(*Value);
}

QString TqvxCustomMemoView::Text() const
{
    // A single line is the whole text (the line break after it is the one dropped below),
    // shared without building it again: most texts of a report are one line.
    if (FMemo->GetCount() == 1)
        return FMemo->Get(0);
    QString text = FMemo->GetText();
    // Just one break is dropped, so an empty last line survives: the lines "a" and "" give "a", CR
    // LF, CR LF, and the result still ends in one CR LF.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

void TqvxCustomMemoView::SetText(const QString &Value)
{
    FMemo->SetText(Value);
}

QString TqvxCustomMemoView::AnsiText() const
{
    // The lossy conversion by design: the caller asks for the code page's view of the text.
    const int charset = Font()->Charset();
    int codePage = 0;
    // A character set without a known code page leaves the text unconverted; SetAnsiText falls
    // back the same way, so the two stay a pair.
    if (!TranslateCharsetToCodePage(charset, codePage))
        return Text();
    // Encodes with the font's code page, then reads the same bytes as the system's. With 1251 for
    // the font and 1252 for the system, the Cyrillic letter П becomes byte CF and comes back as Ï.
    return CodePageToUnicode(CP_ACP, UnicodeToCodePage(codePage, Text()));
}

void TqvxCustomMemoView::SetAnsiText(const QString &Value)
{
    int codePage = 0;
    if (!TranslateCharsetToCodePage(Font()->Charset(), codePage)) {
        SetText(Value);
        return;
    }
    // The reverse of AnsiText: the system code page gives the bytes and the font's code page reads
    // them, so Ï turns back into П in the same example.
    SetText(CodePageToUnicode(codePage, UnicodeToCodePage(CP_ACP, Value)));
}

// Follows the links from Value onward and keeps the old link if this object turns up. With A
// flowing to B, B.SetFlowTo(A) visits A, then B, and is refused. The walk ends because each link
// is set through this test, so no loop can already exist. Null skips the walk and clears the link.
void TqvxCustomMemoView::SetFlowTo(TqvxCustomMemoView *Value)
{
    // A chain back to itself would hand the rest round for ever.
    for (TqvxCustomMemoView *v = Value; v; v = v->FFlowTo)
        if (v == this)
            return;
    FFlowTo = Value;
}

// Although const, this adds an item to an empty collection, and from then on IsDisplayFormatStored
// answers true. Code that only wants to know whether a format exists should ask the collection's
// Count.
TqvxFormat *TqvxCustomMemoView::DisplayFormat() const
{
    if (FFormats->Count() == 0)
        FFormats->Add();
    return FFormats->Items(0);
}

void TqvxCustomMemoView::SetDisplayFormat(TqvxFormat *Value)
{
    // Overwrites the first item in place, creating it if needed; further items of the collection
    // are left alone.
    DisplayFormat()->Assign(Value);
}

TqvxHighlight *TqvxCustomMemoView::Highlight() const
{
    if (FHighlights->Count() == 0)
        FHighlights->Add();
    return FHighlights->Items(0);
}

void TqvxCustomMemoView::SetHighlight(TqvxHighlight *Value)
{
    Highlight()->Assign(Value);
}

bool TqvxCustomMemoView::IsHighlightStored() const
{
    // Looks at the collection directly, because Highlight() would create the item being tested
    // for. A blank condition counts as no highlight, and two or more items are left to the nested
    // "Highlights" element.
    return FHighlights->Count() == 1 && !FHighlights->Items(0)->Condition().trimmed().isEmpty();
}

// ---- looks ----

void TqvxCustomMemoView::SetStyle(const QString &Value)
{
    const TqvxStyleItem *item = nullptr;
    // The name is stored even without a report or a style of that name; item then stays null and
    // the current look is kept.
    if (TqvxReport *report = Report())
        if (TqvxStyles *styles = report->Styles())
            item = styles->Find(Value);
    SetStyleItem(Value, item);
}

void TqvxCustomMemoView::SetStyleItem(const QString &Value, const TqvxStyleItem *Item)
{
    FStyle = Value;
    ApplyStyle(Item);
}

// Takes over just the parts the style switches on, so a style with only ApplyFont leaves fill and
// frame untouched.
void TqvxCustomMemoView::ApplyStyle(const TqvxStyleItem *Style)
{
    if (!Style)
        return;
    if (Style->ApplyFill())
        SetFill(Style->Fill());
    if (Style->ApplyFont())
        SetFont(Style->Font());
    if (Style->ApplyFrame())
        SetFrame(Style->Frame());
}

void TqvxCustomMemoView::ApplyHighlight(const TqvxHighlight *AHighlight)
{
    if (!AHighlight)
        return;
    if (AHighlight->ApplyFont())
        SetFont(AHighlight->Font());
    if (AHighlight->ApplyFill())
        SetFill(AHighlight->Fill());
    if (AHighlight->ApplyFrame())
        SetFrame(AHighlight->Frame());
    // Visibility has no apply switch of its own: a highlight sets it even when font, fill and
    // frame are all left out, and so can hide or show the object.
    SetVisible(AHighlight->Visible());
}

void TqvxCustomMemoView::ApplyPreviewHighlight()
{
    // Not through Highlight(), which would make the inactive default item for every text of
    // every page built: a page of text objects then costs twice the allocations. Readers that
    // ask for the item get the same default later.
    if (FHighlights->Count() == 0)
        return;
    // Only the first highlight counts here, and its Active() state is taken as it stands; no
    // condition is evaluated at this point.
    TqvxHighlight *first = FHighlights->Items(0);
    if (first->Active())
        ApplyHighlight(first);
}

// ---- macros of the second pass ----

namespace {

// Replaces every Macro (found without regard to case) by Value; false when there was none.
bool memoReplaceMacro(QString &Text, QLatin1StringView Macro, const QString &Value)
{
    qsizetype at = Text.indexOf(Macro, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    while (at >= 0) {
        Text.replace(at, Macro.size(), Value);
        // The search resumes behind the inserted value. A value that itself contains the macro is
        // therefore not expanded again, which would otherwise never end.
        at = Text.indexOf(Macro, at + Value.size(), Qt::CaseInsensitive);
    }
    return true;
}

} // namespace

// Changes the stored lines, so FTotalPages and FCopyNo must be set before the call: a macro once
// replaced is no longer there for a later number.
void TqvxCustomMemoView::ExtractMacros()
{
    if (!FAllowExpressions)
        return;
    // Both macros end in "#]" and neither spans lines: a text without it is passed over without
    // building it whole (this runs for every text object drawn).
    bool marked = false;
    for (int i = 0, n = FMemo->GetCount(); i < n && !marked; ++i)
        marked = FMemo->Get(i).contains(QLatin1StringView("#]"));
    if (!marked)
        return;
    QString text = Text();
    bool found = memoReplaceMacro(text, QLatin1StringView("[TOTALPAGES#]"), QString::number(FTotalPages));
    if (text.contains(QLatin1StringView("[COPYNAME#]"), Qt::CaseInsensitive)) {
        // Without a global variable list the name counts as null and the macro shrinks to the copy
        // number alone.
        const Variant name = qvxGlobalVariables() ? qvxGlobalVariables()->GetVariable(QStringLiteral("CopyName"))
                                                  : Variant::Null();
        QString value;
        // A value that cannot be turned into text must not stop the drawing; it is treated like an
        // empty name.
        try {
            value = name.IsEmptyOrNull() ? QString() : VarToStr(name);
        } catch (const Exception &) {
            value.clear();
        }
        // The replacement stands before the || on purpose: the other way round it would be skipped
        // whenever a page-count macro had been found. A CopyName of "Copy " with copy number 2
        // gives "Copy 2".
        found = memoReplaceMacro(text, QLatin1StringView("[COPYNAME#]"), value + QString::number(FCopyNo)) || found;
    }
    // The line list is rebuilt only when a macro was really replaced; a text that merely contains
    // "#]" keeps its lines.
    if (found)
        SetText(text);
}

// Works on a copy of the text, so the stored lines keep the macro. This is the form without "#",
// which ExtractMacros does not touch.
QString TqvxCustomMemoView::GetComponentText()
{
    QString text = Text();
    if (FAllowExpressions) {
        const qsizetype at = text.indexOf(QLatin1StringView("[TOTALPAGES]"), 0, Qt::CaseInsensitive);
        // 12 is the length of "[TOTALPAGES]" with both brackets.
        if (at >= 0)
            text.replace(at, 12, QString::number(FTotalPages));
    }
    return text;
}

// ---- nested elements ----

void TqvxCustomMemoView::WriteNestedProperties(TqvxXMLItem *Item)
{
    // One item is already covered by the DisplayFormat or Highlight property; writing it here too
    // would save it twice.
    if (FFormats->Count() > 1)
        WriteCollectionXml(FFormats.get(), QStringLiteral("Formats"), Item, nullptr, this);
    if (FHighlights->Count() > 1)
        WriteCollectionXml(FHighlights.get(), QStringLiteral("Highlights"), Item, nullptr, this);
}

// Returns false for a name that is not one of the two, telling the caller that the element was not
// consumed. Names match without regard to case.
bool TqvxCustomMemoView::ReadNestedProperty(TqvxXMLItem *Item)
{
    TCollection *collection = nullptr;
    if (Item->Name().compare(QLatin1String("Formats"), Qt::CaseInsensitive) == 0)
        collection = FFormats.get();
    else if (Item->Name().compare(QLatin1String("Highlights"), Qt::CaseInsensitive) == 0)
        collection = FHighlights.get();
    if (!collection)
        return false;
    // Emptied first, so that the items read replace existing ones, such as a default made by
    // DisplayFormat(), instead of following them.
    collection->Clear();
    ReadCollectionXml(collection, Item, this, nullptr);
    return true;
}

void TqvxCustomMemoView::DefineProperties(TFiler &Filer)
{
    TqvxStretcheable::DefineProperties(Filer);
    // The lambdas hold plain pointers to collections this object owns, so they must not be used
    // after it is gone. The last argument applies the same more-than-one rule as
    // WriteNestedProperties, here for component streams.
    const auto define = [&Filer](const QString &Name, TCollection *Collection) {
        Filer.DefineProperty(
            Name,
            [Collection](TReader &Reader) {
                // The collection marker has to be taken off the stream before the items behind it
                // can be read.
                Reader.CheckValue(vaCollection);
                Reader.ReadCollection(*Collection);
            },
            [Collection](TWriter &Writer) { Writer.WriteCollection(Collection); }, Collection->Count() > 1);
    };
    define(QStringLiteral("Formats"), FFormats.get());
    define(QStringLiteral("Highlights"), FHighlights.get());
}

// ---- published properties ----

namespace {

// The text object's properties in their template order; TqvxSysMemoView publishes the subset
// marked Sys. One table for both classes, so that the order and the defaults cannot drift apart.
template <typename T>
TClassBuilder<T, TqvxCustomMemoView> &memoPublish(TClassBuilder<T, TqvxCustomMemoView> &&B, bool Full)
{
    using M = TqvxCustomMemoView;
    // The result refers to the caller's temporary builder, which lives only to the end of the full
    // expression. Callers must therefore chain Take() at once and not keep the reference.
    auto &b = B;
    if (Full) {
        b.Prop(QStringLiteral("FirstParaBreak"), &M::FirstParaBreak, &M::SetFirstParaBreak).Default(false);
        b.Prop(QStringLiteral("LastParaBreak"), &M::LastParaBreak, &M::SetLastParaBreak).Default(false);
        b.Prop(QStringLiteral("Cursor"), TypeInfoTCursor(), &M::Cursor, &M::SetCursor).Default(0);
        b.Prop(QStringLiteral("TagStr"), &M::TagStr, &M::SetTagStr);
        // Stored(false) leaves a property reachable by name but out of what is saved.
        b.Prop(QStringLiteral("URL"), &M::URL, &M::SetURL).Stored(false);
    }
    // The defaults here and the Stored tests below must equal the fields' initial values in the
    // class, such as AutoWidth false, GapX 2 and WordWrap true. If one side changes alone, an
    // omitted property comes back with a different value.
    b.Prop(QStringLiteral("AutoWidth"), &M::AutoWidth, &M::SetAutoWidth).Default(false);
    if (Full) {
        b.Prop(QStringLiteral("AllowExpressions"), &M::AllowExpressions, &M::SetAllowExpressions).Default(true);
        b.Prop(QStringLiteral("AllowHTMLTags"), &M::AllowHTMLTags, &M::SetAllowHTMLTags).Default(false);
        b.Prop(QStringLiteral("BrushStyle"), &M::BrushStyle, &M::SetBrushStyle).Stored(false);
    }
    // Default is used for ordinal values; floating-point ones such as this compare with their
    // initial value in a Stored test instead.
    b.Prop(QStringLiteral("CharSpacing"), &M::CharSpacing, &M::SetCharSpacing)
        .Stored([](const M &m) { return m.CharSpacing() != 0; });
    if (Full)
        b.Prop(QStringLiteral("Clipped"), &M::Clipped, &M::SetClipped).Default(true);
    b.Prop(QStringLiteral("Color"), TypeInfoTColor(), &M::Color, &M::SetColor).Stored(false);
    if (Full) {
        b.Prop(QStringLiteral("DataField"), &M::DataField, &M::SetDataField);
        b.Prop(QStringLiteral("DataSet"), &M::DataSet, &M::SetDataSet);
        b.Prop(QStringLiteral("DataSetName"), &M::DataSetName, &M::SetDataSetName).NameReference();
    }
    // Stored for exactly one item. With several, the "Formats" element carries them all, this
    // first one included.
    b.Prop(QStringLiteral("DisplayFormat"), &M::DisplayFormat, &M::SetDisplayFormat).Stored(&M::IsDisplayFormatStored);
    if (Full) {
        b.Prop(QStringLiteral("ExpressionDelimiters"), &M::ExpressionDelimiters, &M::SetExpressionDelimiters)
            .Stored([](const M &m) { return m.ExpressionDelimiters() != QLatin1String("[,]"); });
        b.Prop(QStringLiteral("FlowTo"), &M::FlowTo, &M::SetFlowTo);
    }
    b.Prop(QStringLiteral("Font"), &M::Font, &M::SetFont).Stored(&M::IsFontStored);
    b.Prop(QStringLiteral("Frame"), &M::Frame, &M::SetFrame);
    b.Prop(QStringLiteral("FillType"), &M::FillType, &M::SetFillType).Default(ftBrush);
    b.Prop(QStringLiteral("Fill"), &M::Fill, &M::SetFill);
    b.Prop(QStringLiteral("GapX"), &M::GapX, &M::SetGapX).Stored([](const M &m) { return m.GapX() != 2; });
    b.Prop(QStringLiteral("GapY"), &M::GapY, &M::SetGapY).Stored([](const M &m) { return m.GapY() != 1; });
    b.Prop(QStringLiteral("HAlign"), &M::HAlign, &M::SetHAlign).Default(haLeft);
    b.Prop(QStringLiteral("HideZeros"), &M::HideZeros, &M::SetHideZeros).Default(false);
    b.Prop(QStringLiteral("Highlight"), &M::Highlight, &M::SetHighlight).Stored(&M::IsHighlightStored);
    if (Full)
        b.Prop(QStringLiteral("LineSpacing"), &M::LineSpacing, &M::SetLineSpacing)
            .Stored([](const M &m) { return m.LineSpacing() != 2; });
    // The serializer writes the lines as the "Text" attribute.
    b.Prop(QStringLiteral("Memo"), &M::Memo, &M::SetMemo).Stored(false);
    if (Full)
        b.Prop(QStringLiteral("ParagraphGap"), &M::ParagraphGap, &M::SetParagraphGap)
            .Stored([](const M &m) { return m.ParagraphGap() != 0; });
    b.Prop(QStringLiteral("ParentFont"), &M::ParentFont, &M::SetParentFont).Default(true);
    b.Prop(QStringLiteral("Rotation"), &M::Rotation, &M::SetRotation).Default(0);
    b.Prop(QStringLiteral("RTLReading"), &M::RTLReading, &M::SetRTLReading).Default(false);
    // Setting this also applies the report's style of that name, so it can replace a font, frame
    // or fill set before it.
    b.Prop(QStringLiteral("Style"), &M::Style, &M::SetStyle);
    b.Prop(QStringLiteral("SuppressRepeated"), &M::SuppressRepeated, &M::SetSuppressRepeated).Default(false);
    if (Full) {
        b.Prop(QStringLiteral("Underlines"), &M::Underlines, &M::SetUnderlines).Default(false);
        b.Prop(QStringLiteral("UseDefaultCharset"), &M::UseDefaultCharset, &M::SetUseDefaultCharset).Default(false);
        b.Prop(QStringLiteral("WordBreak"), &M::WordBreak, &M::SetWordBreak).Default(false);
    }
    b.Prop(QStringLiteral("WordWrap"), &M::WordWrap, &M::SetWordWrap).Default(true);
    if (Full)
        b.Prop(QStringLiteral("Wysiwyg"), &M::Wysiwyg, &M::SetWysiwyg).Default(true);
    b.Prop(QStringLiteral("VAlign"), &M::VAlign, &M::SetVAlign).Default(vaTop);
    return b;
}

} // namespace

// Publishes no properties itself: the two descendants add them through memoPublish, each with its
// own selection.
const TClassInfo &TqvxCustomMemoView::StaticClassInfo()
{
    static const TClassInfo Info(
        TClassBuilder<TqvxCustomMemoView, TqvxStretcheable>(QStringLiteral("TqvxCustomMemoView")).Take());
    return Info;
}

TqvxMemoView::TqvxMemoView(TComponent *AOwner) : TqvxCustomMemoView(AOwner)
{
}

const TClassInfo &TqvxMemoView::StaticClassInfo()
{
    // Built once, on first use, and kept to the end of the program, so the address passed to
    // RegisterClasses stays valid. True asks for the full property set.
    static const TClassInfo Info(
        memoPublish(TClassBuilder<TqvxMemoView, TqvxCustomMemoView>(QStringLiteral("TqvxMemoView")), true).Take());
    return Info;
}

TqvxSysMemoView::TqvxSysMemoView(TComponent *AOwner) : TqvxCustomMemoView(AOwner)
{
}

QString TqvxSysMemoView::GetDescription() const
{
    return qvxResourceText(QStringLiteral("obSysText"));
}

const TClassInfo &TqvxSysMemoView::StaticClassInfo()
{
    // False leaves out the entries under Full, so properties such as DataField and FlowTo are not
    // published here, though their inherited methods still work.
    static const TClassInfo Info(
        memoPublish(TClassBuilder<TqvxSysMemoView, TqvxCustomMemoView>(QStringLiteral("TqvxSysMemoView")), false)
            .Take());
    return Info;
}

// A new class of this group has to be added to this list and to the one in UnRegisterMemoClasses,
// which must name the same classes.
void RegisterMemoClasses()
{
    RegisterClasses({&TqvxFormat::StaticClassInfo(), &TqvxFormatCollection::StaticClassInfo(),
                     &TqvxHighlight::StaticClassInfo(), &TqvxHighlightCollection::StaticClassInfo(),
                     &TqvxCustomMemoView::StaticClassInfo(), &TqvxMemoView::StaticClassInfo(),
                     &TqvxSysMemoView::StaticClassInfo()});
    RegisterStyleClasses();
}

void UnRegisterMemoClasses()
{
    // Undone in reverse order: the style classes were registered last and go first.
    UnRegisterStyleClasses();
    UnRegisterClasses({&TqvxFormat::StaticClassInfo(), &TqvxFormatCollection::StaticClassInfo(),
                       &TqvxHighlight::StaticClassInfo(), &TqvxHighlightCollection::StaticClassInfo(),
                       &TqvxCustomMemoView::StaticClassInfo(), &TqvxMemoView::StaticClassInfo(),
                       &TqvxSysMemoView::StaticClassInfo()});
}
