/*
 * Turns a filter text into a tree once and then evaluates that tree against the data set's current
 * record. The TDataSetFilter constructor runs the parser, which resolves field names to field
 * objects and raises a database error on bad syntax or unknown names. Matches then walks the tree,
 * and its field nodes read their values afresh on each call. The caller therefore has to make a
 * record current before asking about it, and the fields have to outlive the filter.
 */
#include "DB_filter.h"

#include <vector>

// Nodes own their children through Left and Right; nkNot and nkIsNull use only Left. The children
// of nkCompare and nkIsNull are plain operands, that is nkField or nkLiteral nodes, and
// filterValue relies on this.
struct TDataSetFilter::TNode
{
    enum TKind { nkOr, nkAnd, nkNot, nkCompare, nkIsNull, nkField, nkLiteral } Kind;
    QString Op;                    // comparison operator
    // Not owned: the object belongs to the data set's field list, so a filter must not be used
    // after that list is cleared.
    TField *Field = nullptr;       // nkField
    Variant Literal;               // nkLiteral
    std::unique_ptr<TNode> Left, Right;
};

namespace {

using TFilterNode = TDataSetFilter::TNode;

// Recursive-descent parser over the filter text:
//   expr    := and { "or" and }
//   and     := not { "and" not }
//   not     := "not" not | primary
//   primary := "(" expr ")" | operand [ op operand | "is" ["not"] "null" ]
//   operand := name | "[" name "]" | 'text' | number | null | true | false
class TFilterParser
{
public:
    TFilterParser(TDataSet *dataSet, const QString &text) : FDataSet(dataSet), FText(text) {}

    std::unique_ptr<TFilterNode> Parse()
    {
        std::unique_ptr<TFilterNode> node = ParseOr();
        SkipBlanks();
        // ParseOr stops at the first thing it cannot use, so leftovers such as the "B" in "A = 1
        // B" have to be rejected here.
        if (FPos < FText.size())
            Fail();
        return node;
    }

private:
    [[noreturn]] void Fail() const
    {
        DatabaseError(QStringLiteral("Filter expression incorrectly terminated or invalid: %1").arg(FText), FDataSet);
    }

    void SkipBlanks()
    {
        while (FPos < FText.size() && FText.at(FPos).isSpace())
            ++FPos;
    }

    // A keyword followed by something that cannot continue a name.
    bool TakeWord(const char *word)
    {
        SkipBlanks();
        const QLatin1String w(word);
        // Near the end of the text mid returns fewer characters, which simply fails to match.
        if (FText.mid(FPos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        // The next character decides whether the word is complete: "or" is not taken from "order",
        // but it is from "or(". On failure only blanks have been skipped, so the caller can try
        // something else.
        const qsizetype end = FPos + w.size();
        if (end < FText.size() && (FText.at(end).isLetterOrNumber() || FText.at(end) == QLatin1Char('_')))
            return false;
        FPos = end;
        return true;
    }

    std::unique_ptr<TFilterNode> Binary(TFilterNode::TKind kind, std::unique_ptr<TFilterNode> left,
                                        std::unique_ptr<TFilterNode> right)
    {
        auto node = std::make_unique<TFilterNode>();
        node->Kind = kind;
        node->Left = std::move(left);
        node->Right = std::move(right);
        return node;
    }

    // "and" is parsed one level deeper and so binds tighter: "a or b and c" becomes Or(a, And(b,
    // c)). The loop groups from the left, making "a or b or c" into Or(Or(a, b), c).
    std::unique_ptr<TFilterNode> ParseOr()
    {
        std::unique_ptr<TFilterNode> node = ParseAnd();
        while (TakeWord("or"))
            node = Binary(TFilterNode::nkOr, std::move(node), ParseAnd());
        return node;
    }

    std::unique_ptr<TFilterNode> ParseAnd()
    {
        std::unique_ptr<TFilterNode> node = ParseNot();
        while (TakeWord("and"))
            node = Binary(TFilterNode::nkAnd, std::move(node), ParseNot());
        return node;
    }

    // The operand of "not" includes a following comparison, so "not A = 1" means not (A = 1). The
    // recursion allows repeated "not".
    std::unique_ptr<TFilterNode> ParseNot()
    {
        if (TakeWord("not"))
            return Binary(TFilterNode::nkNot, ParseNot(), nullptr);
        return ParsePrimary();
    }

    std::unique_ptr<TFilterNode> ParsePrimary()
    {
        SkipBlanks();
        // A group is returned without looking for an operator after it, so it can be joined by
        // "and" and "or" but cannot be one side of a comparison.
        if (FPos < FText.size() && FText.at(FPos) == QLatin1Char('(')) {
            ++FPos;
            std::unique_ptr<TFilterNode> node = ParseOr();
            SkipBlanks();
            if (FPos >= FText.size() || FText.at(FPos) != QLatin1Char(')'))
                Fail();
            ++FPos;
            return node;
        }
        std::unique_ptr<TFilterNode> left = ParseOperand();
        if (TakeWord("is")) {
            const bool negate = TakeWord("not");
            if (!TakeWord("null"))
                Fail();
            auto node = Binary(TFilterNode::nkIsNull, std::move(left), nullptr);
            // There is no node kind for "is not null"; it is built as Not(IsNull(operand)).
            return negate ? Binary(TFilterNode::nkNot, std::move(node), nullptr) : std::move(node);
        }
        SkipBlanks();
        // Two-character operators come first. Otherwise "<=" would match "<" and leave "=" to be
        // read as an operand.
        static const char *const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char *op : ops) {
            const QLatin1String o(op);
            if (FText.mid(FPos, o.size()) == o) {
                FPos += o.size();
                // The right side is a single operand, so a chain like "A = B = C" is not accepted:
                // Parse finds the second "=" left over.
                auto node = Binary(TFilterNode::nkCompare, std::move(left), ParseOperand());
                node->Op = o;
                return node;
            }
        }
        // A lone operand: a Boolean field or literal.
        return left;
    }

    std::unique_ptr<TFilterNode> ParseOperand()
    {
        SkipBlanks();
        if (FPos >= FText.size())
            Fail();
        auto node = std::make_unique<TFilterNode>();
        const QChar c = FText.at(FPos);
        // The closing quote has to be the same character as the opening one; the other kind is
        // ordinary text inside. 'it''s' and "it's" both give it's.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quotes inside are doubled.
            QString value;
            ++FPos;
            for (;;) {
                if (FPos >= FText.size())
                    Fail();
                if (FText.at(FPos) == c) {
                    if (FPos + 1 < FText.size() && FText.at(FPos + 1) == c) {
                        value += c;
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                value += FText.at(FPos++);
            }
            node->Kind = TFilterNode::nkLiteral;
            node->Literal = Variant(value);
            return node;
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && FPos + 1 < FText.size())) {
            // The first character is taken unchecked because it may be a sign or a point; the
            // conversions below decide whether the whole is a number.
            const qsizetype start = FPos++;
            while (FPos < FText.size() && (FText.at(FPos).isDigit() || FText.at(FPos) == QLatin1Char('.')
                                           || FText.at(FPos).toLower() == QLatin1Char('e')))
                ++FPos;
            bool ok = false;
            const QString number = FText.mid(start, FPos - start);
            // Integers are tried first so that they stay exact. "1e5", "2.5" and whole numbers
            // beyond 64 bits fail here and become doubles.
            const qlonglong whole = number.toLongLong(&ok);
            if (ok) {
                node->Kind = TFilterNode::nkLiteral;
                node->Literal = Variant(whole);
                return node;
            }
            const double real = number.toDouble(&ok);
            if (!ok)
                Fail();
            node->Kind = TFilterNode::nkLiteral;
            node->Literal = Variant(real);
            return node;
        }
        QString name;
        // Brackets allow names with blanks and names that equal a keyword, since [null] skips the
        // keyword tests below. The content is used as it stands, without trimming.
        if (c == QLatin1Char('[')) {
            const qsizetype close = FText.indexOf(QLatin1Char(']'), FPos);
            if (close < 0)
                Fail();
            name = FText.mid(FPos + 1, close - FPos - 1);
            FPos = close + 1;
        } else {
            const qsizetype start = FPos;
            while (FPos < FText.size() && (FText.at(FPos).isLetterOrNumber() || FText.at(FPos) == QLatin1Char('_')))
                ++FPos;
            name = FText.mid(start, FPos - start);
            // Nothing was collected, so the character cannot start an operand, as with the "=" in
            // "= 5".
            if (name.isEmpty())
                Fail();
            if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
                node->Kind = TFilterNode::nkLiteral;
                node->Literal = Variant::Null();
                return node;
            }
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                node->Kind = TFilterNode::nkLiteral;
                node->Literal = Variant(name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                return node;
            }
        }
        node->Kind = TFilterNode::nkField;
        // Looking the name up now reports an unknown field while parsing and spares a search for
        // each record tested.
        node->Field = FDataSet->FieldByName(name);
        return node;
    }

    TDataSet *FDataSet;
    QString FText;
    qsizetype FPos = 0;
};

Variant filterValue(const TFilterNode &node)
{
    if (node.Kind == TFilterNode::nkField)
        return node.Field->AsVariant();
    return node.Literal;
}

bool filterCompare(const TFilterNode &node, TFilterOptions options)
{
    const Variant left = filterValue(*node.Left);
    const Variant right = filterValue(*node.Right);
    // Comparing with null: only "= null" (is null) and "<> null" (is not null) hold.
    if (left.IsNull() || right.IsNull()) {
        // A null against a real value is unequal: with a null City, "City <> 'Rome'" holds, while
        // "City = 'Rome'" and the ordering operators do not.
        const bool bothNull = left.IsNull() && right.IsNull();
        return node.Op == QLatin1String("=") ? bothNull : node.Op == QLatin1String("<>") ? !bothNull : false;
    }
    int order = 0;
    // One string is enough to compare both sides as text, so a numeric 10 sorts before '9'. Quotes
    // around a number therefore change the meaning of "<" and ">".
    if (left.IsString() || right.IsString()) {
        const Qt::CaseSensitivity cs = (options & foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const QString a = left.AsString();
        QString b = right.AsString();
        // 'abc*' compares the prefix, unless partial comparison is switched off.
        if ((node.Op == QLatin1String("=") || node.Op == QLatin1String("<>")) && !(options & foNoPartialCompare)
            && b.endsWith(QLatin1Char('*'))) {
            // Only a star at the end of the right side counts. A lone '*' leaves an empty prefix,
            // which matches any value that is not null.
            b.chop(1);
            const bool prefix = a.startsWith(b, cs);
            return node.Op == QLatin1String("=") ? prefix : !prefix;
        }
        order = a.compare(b, cs);
    } else {
        try {
            const TVariantRelationship r = VarCompare(left, right);
            // Anything other than equal or less counts as greater.
            order = r == vrEqual ? 0 : (r == vrLessThan ? -1 : 1);
        } catch (const EVariantError &) {
            // Values that cannot be compared satisfy no operator, not even "<>".
            return false;
        }
    }
    if (node.Op == QLatin1String("=")) return order == 0;
    if (node.Op == QLatin1String("<>")) return order != 0;
    if (node.Op == QLatin1String("<")) return order < 0;
    if (node.Op == QLatin1String(">")) return order > 0;
    if (node.Op == QLatin1String("<=")) return order <= 0;
    // The parser produces six operators, so only ">=" is left here.
    return order >= 0;
}

bool filterEval(const TFilterNode &node, TFilterOptions options)
{
    switch (node.Kind) {
    case TFilterNode::nkOr: return filterEval(*node.Left, options) || filterEval(*node.Right, options);
    case TFilterNode::nkAnd: return filterEval(*node.Left, options) && filterEval(*node.Right, options);
    // Logic is two-valued: a comparison that fails because of a null is plain false, so "not (A <
    // 5)" holds for a null A.
    case TFilterNode::nkNot: return !filterEval(*node.Left, options);
    case TFilterNode::nkIsNull: return filterValue(*node.Left).IsNull();
    case TFilterNode::nkCompare: return filterCompare(node, options);
    // A lone field or literal serves as a condition; null and values that do not convert to
    // Boolean count as false.
    default: {
        const Variant v = filterValue(node);
        try {
            return !v.IsEmptyOrNull() && v.AsBoolean();
        } catch (const EVariantError &) {
            return false;
        }
    }
    }
}

} // namespace

// Bad text throws from here, so an existing filter has a complete tree and FRoot is not null.
TDataSetFilter::TDataSetFilter(TDataSet *dataSet, const QString &text, TFilterOptions options)
    : FRoot(TFilterParser(dataSet, text).Parse()), FOptions(options)
{
}

// Defined where TNode is complete, which unique_ptr needs in order to delete the tree.
TDataSetFilter::~TDataSetFilter() = default;

// The record number is ignored, because the fields read whatever record the data set has made
// current.
bool TDataSetFilter::Matches(std::uint32_t) const
{
    return filterEval(*FRoot, FOptions);
}
