// Difference strings of prepared pages and the alignment of child views.
#include "qvxClass.h"

#include "SysUtils.h"
#include "qvxXML.h"
#include "qvxXMLSerializer.h"

#include <QBuffer>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// General notation with 15 significant digits, without trailing zeros: 37.80 becomes 37.8.
QString diffFloat(Extended Value)
{
    return FloatToStrF(Value, ffGeneral, 15, 0);
}

// Compares the vertical spans in absolute coordinates. Spans that merely touch do not overlap, and
// the small tolerance keeps rounding noise from making them: with a view from 0 to 20, a candidate
// at 20 or 19.99995 is clear of it, one at 19.9 overlaps.
bool diffOverlapsVertically(const TqvxComponent *View, const TqvxComponent *Candidate)
{
    if (Candidate->AbsTop() >= View->AbsTop() + View->Height() - 1e-4L)
        return false;
    if (View->AbsTop() >= Candidate->AbsTop() + Candidate->Height() - 1e-4L)
        return false;
    return true;
}

// What Diff and AlignChildren ask of an object's class, found by name once per class and
// thread: every prepared object of every row is compared, every built page is aligned, and
// looking the names up each time dominated both.
struct DiffClassFacts {
    const TClassInfo *Class = nullptr;
    bool IsBand = false;
    const TPropInfo *AutoWidth = nullptr;
    // The `Align` a view publishes; nil for objects that do not align.
    const TPropInfo *Align = nullptr;
};

const DiffClassFacts &diffFactsOf(const TClassInfo &Class)
{
    // One table per thread needs no lock. The returned reference points into the vector, and
    // adding a class may move its elements, so use it before asking about another class.
    thread_local std::vector<DiffClassFacts> known;
    for (const DiffClassFacts &facts : known)
        if (facts.Class == &Class)
            return facts;
    DiffClassFacts facts;
    facts.Class = &Class;
    facts.IsBand = Class.InheritsFrom(u"TqvxBand");
    // Stays null for classes that are not memo views, which Diff takes as no automatic width.
    if (Class.InheritsFrom(u"TqvxCustomMemoView"))
        facts.AutoWidth = Class.FindProperty(u"AutoWidth");
    const TPropInfo *align = Class.FindProperty(u"Align");
    // The name alone is not enough: the value is later cast to TqvxAlign, so a property called
    // Align of another type must not pass.
    if (align && align->PropType == &TypeInfoTqvxAlign() && align->IsReadable())
        facts.Align = align;
    known.push_back(facts);
    return known.back();
}

// The `Align` of a view: the objects that publish one are the views that align.
bool diffViewAlign(const TqvxComponent *c, TqvxAlign &Align)
{
    const TPropInfo *prop = diffFactsOf(c->ClassInfo()).Align;
    if (!prop)
        return false;
    Align = TqvxAlign(GetOrdProp(*c, *prop));
    return true;
}

// Appends the name without a temporary string where it can. UTF-16 and Latin-1 go in directly;
// UTF-8 bytes below 0x80 mean the same in Latin-1, so a plain ASCII name skips decoding too.
void diffAppendName(QString &Target, QAnyStringView Name)
{
    Name.visit([&Target](auto s) {
        using View = decltype(s);
        if constexpr (std::is_same_v<View, QStringView> || std::is_same_v<View, QLatin1StringView>) {
            Target.append(s);
        } else {
            const char *bytes = reinterpret_cast<const char *>(s.data());
            const bool ascii = std::all_of(bytes, bytes + s.size(), [](char ch) { return uchar(ch) < 0x80; });
            if (ascii)
                Target.append(QLatin1StringView(bytes, s.size()));
            else
                Target.append(QString::fromUtf8(bytes, s.size()));
        }
    });
}

} // namespace

// Builds one attribute with a leading blank, so that items can be joined as they are. The 4 extra
// characters are the blank, the equals sign and two quotes: l with 37.8 takes 1 + 4 + 4 = 9. Value
// goes in unescaped, so free text must be escaped by the caller.
QString DiffItem(QAnyStringView Name, const QString &Value)
{
    QString result;
    result.reserve(Name.size() + Value.size() + 4);
    result.append(QLatin1Char(' '));
    diffAppendName(result, Name);
    result.append(QLatin1String("=\""));
    result.append(Value);
    result.append(QLatin1Char('"'));
    return result;
}

QString DiffBool(bool Value)
{
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

// Collects this object's values where they differ from those of AComponent, as attributes ready to
// be placed in an element. Equal objects can give an empty string, and so does a null AComponent.
QString TqvxComponent::Diff(TqvxComponent *AComponent)
{
    if (!AComponent)
        return {};
    const DiffClassFacts &facts = diffFactsOf(ClassInfo());
    // No room reserved: most objects of a row differ only in their text, which the subclass
    // appends with room for exactly that, and the element keeps the text for the page's life.
    QString result;
    if (FloatsDiffer(FLeft, AComponent->FLeft))
        result += DiffItem("l", diffFloat(FLeft));
    // A band writes its top even when both tops agree.
    if (facts.IsBand || FloatsDiffer(FTop, AComponent->FTop))
        result += DiffItem("t", diffFloat(FTop));
    // With automatic width on, a differing width is left out of the string.
    const bool autoWidth = facts.AutoWidth && GetOrdProp(*this, *facts.AutoWidth) != 0;
    if (!autoWidth && FloatsDiffer(FWidth, AComponent->FWidth))
        result += DiffItem("w", diffFloat(FWidth));
    if (FloatsDiffer(FHeight, AComponent->FHeight))
        result += DiffItem("h", diffFloat(FHeight));
    if (FVisible != AComponent->FVisible)
        result += DiffItem("Visible", DiffBool(FVisible));
    // Font parts count only when the object has its own font, and each is compared separately, so
    // a change of size alone writes just Font.Size. The font name is free text and therefore the
    // part that is escaped.
    if (!FParentFont) {
        const TFont &f = *FFont;
        const TFont &r = *AComponent->FFont;
        if (f.Name() != r.Name())
            result += DiffItem("Font.Name", EscapeXmlText(f.Name()));
        if (f.Size() != r.Size())
            result += DiffItem("Font.Size", QString::number(f.Size()));
        if (f.Color() != r.Color())
            result += DiffItem("Font.Color", QString::number(f.Color()));
        if (f.Style() != r.Style())
            result += DiffItem("Font.Style", QString::number(f.Style().ToInt()));
        if (f.Charset() != r.Charset())
            result += DiffItem("Font.Charset", QString::number(f.Charset()));
    }
    if (FParentFont != AComponent->FParentFont)
        result += DiffItem("ParentFont", DiffBool(FParentFont));
    if (Tag() != AComponent->Tag())
        result += DiffItem("Tag", QString::number(Tag()));
    return result;
}

// Serializes the whole object as XML and keeps its attributes, then adds the differences from
// AComponent if one is given.
QString TqvxComponent::AllDiff(TqvxComponent *AComponent)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TqvxXMLSerializer serializer(&buffer);
    TqvxComponent *report = nullptr;
    // Climbs from the object itself to the nearest report; the serializer gets a null owner when
    // there is none.
    for (TqvxComponent *p = this; p && !report; p = p->Parent())
        if (p->AsReport())
            report = p;
    serializer.Owner = report;
    serializer.WriteComponent(this);
    QString result = QString::fromUtf8(buffer.data());
    // The first blank ends the element name, so everything up to it goes. Without a blank there
    // are no attributes, and the result is empty.
    const int blank = int(result.indexOf(QLatin1Char(' ')));
    if (blank < 0) {
        result.clear();
    } else {
        result.remove(0, blank + 1);
        if (result.endsWith(QLatin1String("/>")))
            result.chop(2);
    }
    // The qualified call runs the base comparison only, without what a subclass adds.
    if (AComponent)
        result += QLatin1Char(' ') + TqvxComponent::Diff(AComponent);
    if (InheritsFrom(u"TqvxNullBand"))
        result += DiffItem("l", diffFloat(FLeft)) + DiffItem("t", diffFloat(FTop));
    return result;
}

// Places the views in three passes: left edges from left to right, right edges from right to left,
// then centre, bottom and client. The order matters, as a width-aligned view gets its left in the
// first pass and its width in the second, from that left.
void TqvxComponent::AlignChildren()
{
    struct AlignedView {
        TqvxComponent *View;
        TqvxAlign Align;
        QString Key;
        int Added;
    };
    std::vector<AlignedView> order;
    bool anyAligned = false;
    for (int i = 0; i < FObjects.size(); ++i) {
        TqvxComponent *c = FObjects.at(i);
        TqvxAlign align = baNone;
        if (!diffViewAlign(c, align))
            continue;
        // Views aligned to nothing stay in the list, because others may have to stop at them.
        anyAligned = anyAligned || align != baNone;
        order.push_back(AlignedView{c, align, QString(), i});
    }
    // Most bands align nothing, and every prepared page is aligned again when it is built.
    if (!anyAligned)
        return;
    for (AlignedView &view : order) {
        // Padding makes text order follow the numbers: 5 gives 1 and "     5.00", 12.5 gives 1 and
        // "    12.50", and a blank sorts before a digit. The leading 0 puts negative positions
        // before the rest. Lefts that print alike to two decimals count as equal.
        const Extended left = view.View->Left();
        view.Key = left >= 0 ? QLatin1Char('1') + QString::asprintf("%9.2Lf", left)
                             : QLatin1Char('0') + QString::asprintf("%9.2Lf", -left);
    }
    // By the text of the key; among equal keys the view added later comes first.
    std::stable_sort(order.begin(), order.end(), [](const AlignedView &a, const AlignedView &b) {
        const int c = a.Key.compare(b.Key, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.Added > b.Added;
    });

    const int n = int(order.size());
    for (int k = 0; k < n; ++k) {
        TqvxComponent *v = order[k].View;
        if (order[k].Align != baLeft && order[k].Align != baWidth)
            continue;
        TqvxComponent *neighbour = nullptr;
        // Walks back to the nearest earlier view that shares some height with this one; those
        // before it already have their new lefts.
        for (int m = k - 1; m >= 0 && !neighbour; --m) {
            TqvxComponent *c = order[m].View;
            if (!diffOverlapsVertically(v, c))
                continue;
            // The list keeps the order of the starting lefts, while this pass moves views, so an
            // earlier entry may now stand further right.
            if (order[k].Align == baWidth && c->Left() > v->Left())
                continue;
            neighbour = c;
        }
        // Next to a neighbour at 10 that is 50 wide, the view goes to 60; with none it goes to the
        // container's left edge.
        v->SetLeft(neighbour ? neighbour->Left() + neighbour->Width() : 0);
    }
    // Backwards, so that views further right are settled before anything leans on them.
    for (int k = n - 1; k >= 0; --k) {
        TqvxComponent *v = order[k].View;
        if (order[k].Align != baRight && order[k].Align != baWidth)
            continue;
        TqvxComponent *neighbour = nullptr;
        for (int m = k + 1; m < n && !neighbour; ++m) {
            TqvxComponent *c = order[m].View;
            if (!diffOverlapsVertically(v, c))
                continue;
            // A view that ends before this one's right edge cannot bound its width.
            if (order[k].Align == baWidth && v->Left() + v->Width() > c->Left() + c->Width())
                continue;
            neighbour = c;
        }
        // With the neighbour at 500, a right-aligned view 80 wide moves to 420, and a
        // width-aligned one at 60 becomes 440 wide. Without a neighbour the container's width is
        // the limit.
        const Extended edge = neighbour ? neighbour->Left() : Width();
        if (order[k].Align == baRight)
            v->SetLeft(edge - v->Width());
        else
            v->SetWidth(edge - v->Left());
    }
    // These depend only on the container's size, not on neighbours. Running last, they leave the
    // overlap tests above working with the tops and heights the views came with.
    for (TqvxComponent *c : FObjects) {
        TqvxAlign align = baNone;
        if (!diffViewAlign(c, align))
            continue;
        switch (align) {
        case baCenter: c->SetLeft((Width() - c->Width()) / 2); break;
        case baBottom: c->SetTop(Height() - c->Height()); break;
        case baClient: c->SetBounds(0, 0, Width(), Height()); break;
        default: break;
        }
    }
}
