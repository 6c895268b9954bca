/*
 * Builds an expression as a tree of operator and operand nodes while it is parsed, then types and
 * evaluates it. TodExpression hangs new items below FCurNode, and AddOperator moves nodes already
 * placed under a new operator according to priority. Finalize comes after the last item: it
 * removes the building root, lets CheckNode derive the types and records the first error. Optimize
 * works on that finished tree, and ReadValue pulls values up from the leaves. Nodes own their
 * children, while the source and value pointers cached beside them are borrowed.
 */
#include "od_iexpression.h"

#include "Exceptions.h"
#include "od_iinterpreter.h"
#include "od_itools.h"

namespace od_iexpression {

using Op = TodOperatorType;

// Priorities of the operator table; a lower number binds tighter.
constexpr int PrNone = 7;
// The bracket numbers lie above those of the operators, so an operator's climb towards the root
// cannot leave an open bracket, while a closing bracket climbs past everything up to 5.
constexpr int PrLeftBracket = 6;
constexpr int PrRightBracket = 5;
constexpr int PrCompare = 4;
constexpr int PrAdd = 3;
constexpr int PrMul = 2;
constexpr int PrUnary = 1;

// A missing operand (only in an expression whose compilation failed) reads as Null.
inline Variant ValueOf(TodCustomVariable *Source)
{
    return Source != nullptr ? Source->ReadValue() : Variant::Null();
}

// Root of an expression under construction. Having no parent, it ends every climb, and it passes
// its child's value through.
class TNoneNode : public TodOperatorNode
{
public:
    TNoneNode()
        : TodOperatorNode(Op::opNone, PrNone)
    {
    }
    Variant ReadValue() override { return ValueOf(FLeftSource); }
};

// Stays in the tree only when its closing bracket never came; otherwise AddOperator puts the
// contents in its place.
class TLeftBracketNode : public TodOperatorNode
{
public:
    TLeftBracketNode()
        : TodOperatorNode(Op::opLeftBracket, PrLeftBracket)
    {
    }
    Variant ReadValue() override { return ValueOf(FLeftSource); }
};

// The binary nodes read left before right.
template <Op O, int P, typename Fn>
class TBinaryNode : public TodOperatorNode
{
public:
    TBinaryNode()
        : TodOperatorNode(O, P)
    {
    }
    // Uses stored operands where Relink found them, which avoids copying a Variant. The pointers
    // are followed at each read, so a parameter's current value is seen.
    Variant ReadValue() override
    {
        if (FLeftValue != nullptr) {
            if (FRightValue != nullptr)
                return Fn::Apply(*FLeftValue, *FRightValue);
            return Fn::Apply(*FLeftValue, ValueOf(FRightSource));
        }
        // L is a copy taken before the right side runs. In P + F(P), with P a parameter that F
        // changes, the sum still uses the P from before the call.
        const Variant L = ValueOf(FLeftSource);
        if (FRightValue != nullptr)
            return Fn::Apply(L, *FRightValue);
        return Fn::Apply(L, ValueOf(FRightSource));
    }
};

#define OD_BINARY_FN(Name, Expr)                                                                   \
    struct Name                                                                                    \
    {                                                                                              \
        static Variant Apply(const Variant &a, const Variant &b) { return Expr; }                  \
    };
// FnStrCat looks at the left operand alone: text "ab" with 5 gives "ab5", whereas 5 with "ab" goes
// to the plain Variant addition.
OD_BINARY_FN(FnGreat, Variant(a > b))
OD_BINARY_FN(FnLess, Variant(a < b))
OD_BINARY_FN(FnLessEq, Variant(a <= b))
OD_BINARY_FN(FnGreatEq, Variant(a >= b))
OD_BINARY_FN(FnNonEq, Variant(a != b))
OD_BINARY_FN(FnEq, Variant(a == b))
OD_BINARY_FN(FnPlus, a + b)
OD_BINARY_FN(FnStrCat, a.IsString() ? Variant(a.AsString() + b.AsString()) : a + b)
OD_BINARY_FN(FnMinus, a - b)
OD_BINARY_FN(FnXor, VarXor(a, b))
OD_BINARY_FN(FnMul, a *b)
OD_BINARY_FN(FnDivFloat, a / b)
OD_BINARY_FN(FnDivInt, VarIntDiv(a, b))
OD_BINARY_FN(FnMod, VarMod(a, b))
OD_BINARY_FN(FnShl, VarShl(a, b))
OD_BINARY_FN(FnShr, VarShr(a, b))
#undef OD_BINARY_FN

using TGreatNode = TBinaryNode<Op::opGreat, PrCompare, FnGreat>;
using TLessNode = TBinaryNode<Op::opLess, PrCompare, FnLess>;
using TLessEqNode = TBinaryNode<Op::opLessEq, PrCompare, FnLessEq>;
using TGreatEqNode = TBinaryNode<Op::opGreatEq, PrCompare, FnGreatEq>;
using TNonEqNode = TBinaryNode<Op::opNonEq, PrCompare, FnNonEq>;
using TEqNode = TBinaryNode<Op::opEq, PrCompare, FnEq>;
using TPlusNode = TBinaryNode<Op::opPlus, PrAdd, FnPlus>;
using TMinusNode = TBinaryNode<Op::opMinus, PrAdd, FnMinus>;
using TXorNode = TBinaryNode<Op::opXor, PrAdd, FnXor>;
using TMulNode = TBinaryNode<Op::opMul, PrMul, FnMul>;
using TDivFloatNode = TBinaryNode<Op::opDivFloat, PrMul, FnDivFloat>;
using TDivIntNode = TBinaryNode<Op::opDivInt, PrMul, FnDivInt>;
using TModNode = TBinaryNode<Op::opMod, PrMul, FnMod>;
using TShlNode = TBinaryNode<Op::opShl, PrMul, FnShl>;
using TShrNode = TBinaryNode<Op::opShr, PrMul, FnShr>;

// "+" of the Basic-like "&": text concatenation when the left side is text. Its own class, so
// the x := x + y shortcut (Variant addition) never replaces it.
class TStrCatNode : public TBinaryNode<Op::opPlus, PrAdd, FnStrCat>
{
};

// With FOptimizeBool, set by CheckNode when both operands are fvtBool, a true left side is the
// result and the right side is not read, so routines called there do not run. Otherwise both sides
// are read and VarOr combines them.
class TOrNode : public TodOperatorNode
{
public:
    TOrNode()
        : TodOperatorNode(Op::opOr, PrAdd)
    {
    }
    Variant ReadValue() override
    {
        Variant L = ValueOf(FLeftSource);
        if (FOptimizeBool)
            return L.AsBoolean() ? L : ValueOf(FRightSource);
        return VarOr(L, ValueOf(FRightSource));
    }
};

// Under FOptimizeBool a false left side ends the evaluation, so (P <> nil) and (P.X > 0) does not
// touch P.X when P is nil.
class TAndNode : public TodOperatorNode
{
public:
    TAndNode()
        : TodOperatorNode(Op::opAnd, PrMul)
    {
    }
    Variant ReadValue() override
    {
        Variant L = ValueOf(FLeftSource);
        if (FOptimizeBool)
            return !L.AsBoolean() ? L : ValueOf(FRightSource);
        return VarAnd(L, ValueOf(FRightSource));
    }
};

class TNotNode : public TodOperatorNode
{
public:
    TNotNode()
        : TodOperatorNode(Op::opNot, PrUnary)
    {
    }
    Variant ReadValue() override { return VarNot(ValueOf(FLeftSource)); }
};

class TUnMinusNode : public TodOperatorNode
{
public:
    TUnMinusNode()
        : TodOperatorNode(Op::opUnMinus, PrUnary)
    {
    }
    Variant ReadValue() override { return VarNeg(ValueOf(FLeftSource)); }
};

class TInNode : public TodOperatorNode
{
public:
    TInNode()
        : TodOperatorNode(Op::opIn, PrCompare)
    {
    }
    Variant ReadValue() override
    {
        const Variant L = ValueOf(FLeftSource);
        // A set written in the expression does the check itself; any other right operand must
        // yield a one-dimensional array.
        if (auto *Set = dynamic_cast<TodSetNode *>(FRight.get()))
            return Variant(Set->SetExpression()->Check(L));
        const Variant R = ValueOf(FRightSource);
        if (!R.IsArray() || R.ArrayDimCount() != 1)
            throw EVariantInvalidOpError(QStringLiteral("Invalid variant operation"));
        const int Low = R.ArrayLowBound();
        const int High = R.ArrayHighBound();
        for (int i = Low; i <= High; ++i) {
            const Variant Element = R.GetElement({i});
            if (L == Element)
                return Variant(true);
            // A Null between two elements marks a range with both ends included: 1, 3, Null, 7
            // means 1 and 3..7. For L = 5, i = 1 meets 3 followed by Null, and 3 <= 5 <= 7 holds.
            // The test on i + 2 keeps both reads inside the array.
            if (i + 2 <= High && R.GetElement({i + 1}).IsNull()) {
                if (L >= Element && L <= R.GetElement({i + 2}))
                    return Variant(true);
                i += 2;
            }
        }
        return Variant(false);
    }
};

// The right side is not read as a value: its designator's first item must refer to a class
// variable, whose IsObjectOfClass decides. Nil, non-objects and other right operands give False,
// not an error.
class TIsNode : public TodOperatorNode
{
public:
    TIsNode()
        : TodOperatorNode(Op::opIs, PrCompare)
    {
    }
    Variant ReadValue() override
    {
        const Variant L = ValueOf(FLeftSource);
        if (!L.IsObject() || L.IsNilObject())
            return Variant(false);
        auto *Right = dynamic_cast<TodDesignatorNode *>(FRight.get());
        if (Right == nullptr || Right->Designator()->Count() == 0)
            return Variant(false);
        auto *Class = dynamic_cast<TodClassVariable *>(Right->Designator()->Items(0)->Ref());
        return Variant(Class != nullptr && Class->IsObjectOfClass(L.AsObject()));
    }
};

// Returns null for an unknown text, which AddOperator reports as false. The closing bracket has no
// node, because AddOperator handles it before coming here.
std::unique_ptr<TodExpressionNode> MakeOperatorNode(const QString &Text)
{
    const QString T = Text.toUpper();
    if (T == QLatin1String(" ")) return std::make_unique<TNoneNode>();
    if (T == QLatin1String("(")) return std::make_unique<TLeftBracketNode>();
    if (T == QLatin1String(">")) return std::make_unique<TGreatNode>();
    if (T == QLatin1String("<")) return std::make_unique<TLessNode>();
    if (T == QLatin1String("<=")) return std::make_unique<TLessEqNode>();
    if (T == QLatin1String(">=")) return std::make_unique<TGreatEqNode>();
    if (T == QLatin1String("<>")) return std::make_unique<TNonEqNode>();
    if (T == QLatin1String("=")) return std::make_unique<TEqNode>();
    if (T == QLatin1String("IN")) return std::make_unique<TInNode>();
    if (T == QLatin1String("IS")) return std::make_unique<TIsNode>();
    if (T == QLatin1String("+")) return std::make_unique<TPlusNode>();
    if (T == QLatin1String("STRCAT")) return std::make_unique<TStrCatNode>();
    if (T == QLatin1String("-")) return std::make_unique<TMinusNode>();
    if (T == QLatin1String("OR")) return std::make_unique<TOrNode>();
    if (T == QLatin1String("XOR")) return std::make_unique<TXorNode>();
    if (T == QLatin1String("*")) return std::make_unique<TMulNode>();
    if (T == QLatin1String("/")) return std::make_unique<TDivFloatNode>();
    if (T == QLatin1String("DIV")) return std::make_unique<TDivIntNode>();
    if (T == QLatin1String("MOD")) return std::make_unique<TModNode>();
    if (T == QLatin1String("AND")) return std::make_unique<TAndNode>();
    if (T == QLatin1String("SHL")) return std::make_unique<TShlNode>();
    if (T == QLatin1String("SHR")) return std::make_unique<TShrNode>();
    if (T == QLatin1String("NOT")) return std::make_unique<TNotNode>();
    if (T == QLatin1String("UNMINUS")) return std::make_unique<TUnMinusNode>();
    return nullptr;
}

bool IsComparison(Op O)
{
    return O == Op::opGreat || O == Op::opLess || O == Op::opLessEq || O == Op::opGreatEq || O == Op::opNonEq || O == Op::opEq;
}

// Which operators a left operand of a kind allows.
bool OperatorSuits(Op O, TodVarType L)
{
    // Judges the left operand only; whether the two sides go together is left to TypesCompatible.
    // Text minus text is refused here, and so is True < False.
    switch (L) {
    case fvtBool:
        return O == Op::opNonEq || O == Op::opEq || O == Op::opOr || O == Op::opXor || O == Op::opAnd || O == Op::opNot;
    case fvtChar:
    case fvtString:
        return IsComparison(O) || O == Op::opPlus || O == Op::opIn;
    case fvtClass:
    case fvtArray:
        return O == Op::opNonEq || O == Op::opEq;
    default:
        return true;
    }
}

bool IsIntegerKind(TodVarType T)
{
    return T == fvtInt || T == fvtInt64;
}

} // namespace od_iexpression

// ---------------------------------------------------------------------------------------------
// Nodes

void TodExpressionNode::AttachChild(std::unique_ptr<TodExpressionNode> Node)
{
    if (Node == nullptr)
        return;
    // The compiler never gives a node a third child; IL from outside can, and the node must
    // not be dropped while the builder goes on with it.
    if (FLeft != nullptr && FRight != nullptr)
        throw Exception(QStringLiteral("Operator expected"));
    Node->FParent = this;
    // The left slot is filled first, so a replacement for a child just detached lands in the slot
    // that child left.
    if (FLeft == nullptr)
        FLeft = std::move(Node);
    else
        FRight = std::move(Node);
    Relink();
}

// Hands ownership to the caller. A node that is not a child here gives null and leaves both slots
// as they were.
std::unique_ptr<TodExpressionNode> TodExpressionNode::DetachChild(TodExpressionNode *Node)
{
    std::unique_ptr<TodExpressionNode> Result;
    if (Node == nullptr)
        return Result;
    if (FLeft.get() == Node)
        Result = std::move(FLeft);
    else if (FRight.get() == Node)
        Result = std::move(FRight);
    if (Result != nullptr)
        Result->FParent = nullptr;
    Relink();
    return Result;
}

// Looks through a designator node to the variable behind it, which saves a call on each read;
// other nodes are their own source.
TodCustomVariable *TodExpressionNode::SourceOf(TodExpressionNode *Node)
{
    if (auto *D = dynamic_cast<TodDesignatorNode *>(Node))
        return D->Var();
    return Node;
}

namespace od_iexpression {

// Where a source keeps the value its reading returns, when that is all its reading does: a
// constant, or a parameter (which stores what it was passed, with no hook).
const Variant *StoredValueOf(TodCustomVariable *Source)
{
    if (auto *Constant = dynamic_cast<TodOperandNode *>(Source))
        return &Constant->Value();
    if (auto *Param = dynamic_cast<TodParamItem *>(Source))
        return Param->PValue();
    return nullptr;
}

} // namespace od_iexpression

// Has to run after every change of FLeft or FRight, since the cached pointers lead into those
// child nodes and could otherwise outlive them.
void TodExpressionNode::Relink()
{
    FLeftSource = SourceOf(FLeft.get());
    FRightSource = SourceOf(FRight.get());
    FRightValue = od_iexpression::StoredValueOf(FRightSource);
    // A constant left operand never changes; a parameter might while a right operand that
    // calls a routine is read (a var argument, or the routine itself).
    FLeftValue = od_iexpression::StoredValueOf(FLeftSource);
    if (FLeftValue != nullptr && dynamic_cast<TodOperandNode *>(FLeftSource) == nullptr && FRightSource != nullptr
        && FRightValue == nullptr)
        FLeftValue = nullptr;
}

TodOperandNode::TodOperandNode(const Variant &AValue)
{
    // FTyp follows the value's kind; whatever passes none of the four tests counts as fvtInt.
    FValue = AValue;
    if (AValue.IsBoolean())
        FTyp = fvtBool;
    else if (AValue.IsFloat())
        FTyp = fvtFloat;
    else if (AValue.Kind() == varInt64)
        FTyp = fvtInt64;
    else if (AValue.IsString())
        FTyp = fvtString;
    else
        FTyp = fvtInt;
}

TodDesignatorNode::TodDesignatorNode(std::unique_ptr<TodDesignator> ADesignator)
    : FDesignator(std::move(ADesignator))
{
    // A designator that is just a variable gives way to that variable as the source. The type is
    // copied now, so the designator must be complete when it gets here.
    TodCustomVariable *Plain = FDesignator->PlainVariable();
    FVar = Plain != nullptr ? Plain : FDesignator.get();
    FTyp = FDesignator->Typ();
    FTypeName = FDesignator->TypeName();
}

TodSetNode::TodSetNode(std::unique_ptr<TodSetExpression> ASet)
    : FSetExpression(std::move(ASet))
{
    FTyp = fvtVariant;
}

// ---------------------------------------------------------------------------------------------
// TodExpression

TodExpression::TodExpression(TodScript *Script)
    : FNode(std::make_unique<od_iexpression::TNoneNode>())
    , FScript(Script)
{
    FCurNode = FNode.get();
    UpdateSource();
}

TodExpression::~TodExpression() = default;

// Goes one level deeper: the new node becomes a child of FCurNode and then the current node
// itself. Raw is taken first because the move empties Node.
void TodExpression::Append(std::unique_ptr<TodExpressionNode> Node)
{
    Node->SetSourcePos(SourcePos());
    TodExpressionNode *Raw = Node.get();
    FCurNode->AttachChild(std::move(Node));
    FCurNode = Raw;
}

void TodExpression::AddConst(const Variant &AValue)
{
    Append(std::make_unique<TodOperandNode>(AValue));
}

void TodExpression::AddDesignator(std::unique_ptr<TodDesignator> ADesignator)
{
    Append(std::make_unique<TodDesignatorNode>(std::move(ADesignator)));
}

void TodExpression::AddSet(std::unique_ptr<TodSetExpression> ASet)
{
    Append(std::make_unique<TodSetNode>(std::move(ASet)));
}

// Returns false only for an unknown operator. In a + b * c, + takes a from the root; for *, the
// climb starts at + and stops there, as 3 <= 2 fails, so * takes b and sits on the right of +. In
// a - b - c, 3 <= 3 holds, the climb goes on to the root and the second minus takes the whole a -
// b.
bool TodExpression::AddOperator(const QString &Op)
{
    using namespace od_iexpression;
    const QString Lower = Op.toLower();
    if (Lower == QLatin1String(")")) {
        // Climb to the matching bracket (or the root) and put its contents in its place.
        TodExpressionNode *Node = FCurNode;
        while (Node->Priority() <= PrRightBracket && Node->FParent != nullptr)
            Node = Node->FParent;
        // With no open bracket the climb ends at the root. The whole expression so far becomes
        // current, and the next operator takes it as its left operand.
        if (Node->Priority() != PrLeftBracket || Node->FParent == nullptr) {
            FCurNode = Node->FLeft != nullptr ? Node->FLeft.get() : Node;
            return true;
        }
        TodExpressionNode *Parent = Node->FParent;
        std::unique_ptr<TodExpressionNode> Inner = std::move(Node->FLeft);
        std::unique_ptr<TodExpressionNode> Bracket = Parent->DetachChild(Node);
        TodExpressionNode *InnerRaw = Inner.get();
        Parent->AttachChild(std::move(Inner));
        // In (a + b) * c the current node is now the +. The next climb starts at its parent, so *
        // takes the whole sum although + binds less tightly. Empty brackets leave the parent
        // current.
        FCurNode = InnerRaw != nullptr ? InnerRaw : Parent;
        return true;
    }
    std::unique_ptr<TodExpressionNode> Node = MakeOperatorNode(Op);
    if (Node == nullptr)
        return false;
    // A prefix operator has no left operand to take over; it waits below the current node for the
    // operand that follows.
    if (Lower == QLatin1String("(") || Lower == QLatin1String("unminus") || Lower == QLatin1String("not")) {
        Append(std::move(Node));
        return true;
    }
    Node->SetSourcePos(SourcePos());
    TodExpressionNode *Raw = Node.get();
    // A binary operator with nothing before it: in + 5 the 5 fills the left slot, and CheckNode
    // records the right one as missing.
    if (FCurNode == FNode.get()) {
        FNode->AttachChild(std::move(Node));
        FCurNode = Raw;
        return true;
    }
    TodExpressionNode *Candidate = FCurNode;
    TodExpressionNode *Anchor = FCurNode->FParent;
    if (auto *Bracket = dynamic_cast<TodOperatorNode *>(FCurNode); Bracket != nullptr && Bracket->Op() == TodOperatorType::opLeftBracket) {
        Anchor = FCurNode;
        Candidate = nullptr;
    }
    // Climbing on equal priority as well is what makes operators of one level group from the left.
    while (Anchor->FParent != nullptr && Anchor->Priority() <= Raw->Priority()) {
        Candidate = Anchor;
        Anchor = Anchor->FParent;
    }
    std::unique_ptr<TodExpressionNode> Taken = Anchor->DetachChild(Candidate);
    Anchor->AttachChild(std::move(Node));
    Raw->AttachChild(std::move(Taken));
    FCurNode = Raw;
    return true;
}

TodVarType TodExpression::CheckNode(TodExpressionNode *Node, QString &TypeName)
{
    using namespace od_iexpression;
    TypeName.clear();
    if (Node == nullptr)
        return fvtVariant;
    auto *OpNode = dynamic_cast<TodOperatorNode *>(Node);
    if (OpNode == nullptr) {
        TypeName = Node->TypeName();
        return Node->Typ();
    }
    const Op O = OpNode->Op();
    QString LName;
    QString RName;
    const TodVarType L = CheckNode(Node->FLeft.get(), LName);
    const TodVarType R = CheckNode(Node->FRight.get(), RName);
    if (O == Op::opLeftBracket || O == Op::opNone) {
        TypeName = LName;
        Node->SetTyp(L);
        Node->SetTypeName(LName);
        return L;
    }
    const bool Prefix = O == Op::opNot || O == Op::opUnMinus;
    // A prefix operator needs its left child only, a binary one both. The first gap found is kept
    // apart from type errors, with 1:1 for a node without a position.
    if ((Node->FLeft == nullptr || (!Prefix && Node->FRight == nullptr)) && FMissingOperandPos.isEmpty())
        FMissingOperandPos = Node->SourcePos().isEmpty() ? QStringLiteral("1:1") : Node->SourcePos();
    // Lets TOrNode and TAndNode skip the right side; with other types both sides have to be
    // combined.
    if (L == fvtBool && R == fvtBool)
        OpNode->FOptimizeBool = true;
    bool Fits = false;
    // Admitted here because OperatorSuits allows a class on the left only with = and <>.
    if (O == Op::opIs && L == fvtClass && R == fvtClass)
        Fits = true;
    else
        Fits = TypesCompatible(TodTypeRec{L, LName}, TodTypeRec{R, RName}, FScript) && OperatorSuits(O, L);
    // The left operand's type stands unless a rule below replaces it: an integer with a float
    // gives fvtFloat, and so does 7 / 2 with two integers. It also stands after a mismatch, so
    // that the check can go on.
    TodVarType Result = L;
    TypeName = LName;
    if (!Fits) {
        if (FErrorPos.isEmpty())
            FErrorPos = Node->SourcePos().isEmpty() ? QStringLiteral("1:1") : Node->SourcePos();
    } else {
        if ((L == fvtInt && R == fvtFloat) || (L == fvtFloat && R == fvtInt))
            Result = fvtFloat;
        else if ((L == fvtFloat && R == fvtInt64) || (L == fvtInt64 && R == fvtFloat))
            Result = fvtFloat;
        else if (O == Op::opDivFloat && IsIntegerKind(L) && IsIntegerKind(R))
            Result = fvtFloat;
        if (IsComparison(O) || O == Op::opIn || O == Op::opIs) {
            Result = fvtBool;
            TypeName.clear();
        }
    }
    Node->SetTyp(Result);
    Node->SetTypeName(TypeName);
    return Result;
}

QString TodExpression::Finalize()
{
    FErrorPos.clear();
    FMissingOperandPos.clear();
    // Only a tree still under its building root is unwrapped, so a second call checks the same
    // tree again. The child's parent link is cleared because the assignment frees that root.
    if (FNode != nullptr && dynamic_cast<od_iexpression::TNoneNode *>(FNode.get()) != nullptr) {
        std::unique_ptr<TodExpressionNode> Child = std::move(FNode->FLeft);
        if (Child != nullptr)
            Child->FParent = nullptr;
        FNode = std::move(Child);
        FCurNode = FNode.get();
        UpdateSource();
    }
    // An empty expression returns an empty error position; the caller finds the gap in
    // FMissingOperandPos.
    if (FNode == nullptr) {
        FMissingOperandPos = SourcePos().isEmpty() ? QStringLiteral("1:1") : SourcePos();
        FTyp = fvtVariant;
        FIsReadOnly = true;
        return FErrorPos;
    }
    QString Name;
    FTyp = CheckNode(FNode.get(), Name);
    FTypeName = Name;
    auto *Designator = dynamic_cast<TodDesignatorNode *>(FNode.get());
    // Only a lone designator can be written to; X + 1 or a constant is read-only.
    FIsReadOnly = Designator == nullptr || Designator->Designator()->IsReadOnly();
    return FErrorPos;
}

// Reduces x := x op y to y and an operator that the caller must apply to the target: X := X - 5
// leaves 5 and "-". A blank means plain assignment. X := X + Y + Z stays whole, since the left
// operand of its root is the sum X + Y. The new root's type comes from CheckNode, so Finalize must
// have run.
void TodExpression::Optimize(TodDesignator *Designator, QString &Modificator)
{
    using namespace od_iexpression;
    Modificator = QStringLiteral(" ");
    TodCustomVariable *Target = Designator != nullptr ? Designator->PlainVariable() : nullptr;
    if (Target == nullptr || FNode == nullptr)
        return;
    QString Mod;
    if (dynamic_cast<TPlusNode *>(FNode.get()) != nullptr)
        Mod = QStringLiteral("+");
    else if (dynamic_cast<TMinusNode *>(FNode.get()) != nullptr)
        Mod = QStringLiteral("-");
    else if (dynamic_cast<TMulNode *>(FNode.get()) != nullptr)
        Mod = QStringLiteral("*");
    else if (dynamic_cast<TDivFloatNode *>(FNode.get()) != nullptr)
        Mod = QStringLiteral("/");
    else
        return;
    auto Names = [Target](TodExpressionNode *Node) {
        auto *D = dynamic_cast<TodDesignatorNode *>(Node);
        return D != nullptr && D->Designator()->PlainVariable() == Target;
    };
    std::unique_ptr<TodExpressionNode> NewRoot;
    // On the left the target suits all four operators; on the right only + and * qualify, because
    // 5 - X is not X - 5.
    if (Names(FNode->FLeft.get())) {
        NewRoot = std::move(FNode->FRight);
    } else if (Names(FNode->FRight.get()) && (Mod == QLatin1String("+") || Mod == QLatin1String("*"))
               && Target->Typ() != fvtString && Target->Typ() != fvtVariant && dynamic_cast<TodParamItem *>(Target) == nullptr) {
        // Only a variable's value is sure to be of its declared kind; a parameter holds what it
        // was passed, and y + x may then differ from x + y.
        NewRoot = std::move(FNode->FLeft);
    } else {
        return;
    }
    if (NewRoot == nullptr)
        return;
    NewRoot->FParent = nullptr;
    FNode = std::move(NewRoot);
    FCurNode = FNode.get();
    UpdateSource();
    FTyp = FNode->Typ();
    FTypeName = FNode->TypeName();
    Modificator = Mod;
}

TodCustomVariable *TodExpression::SingleItem() const
{
    if (auto *D = dynamic_cast<TodDesignatorNode *>(FNode.get()))
        return D->Var();
    if (auto *C = dynamic_cast<TodOperandNode *>(FNode.get()))
        return C;
    return nullptr;
}

// Needed after each change of FNode, because FSource may point into the old tree. Without a node
// the expression is its own source and reads as Null.
void TodExpression::UpdateSource()
{
    FSource = FNode != nullptr ? TodExpressionNode::SourceOf(FNode.get()) : this;
}

Variant TodExpression::ReadValue()
{
    return FNode != nullptr ? FNode->ReadValue() : Variant::Null();
}

void TodExpression::WriteValue(const Variant &Value)
{
    // A write to a read-only expression is dropped without an error.
    if (FIsReadOnly)
        return;
    if (auto *D = dynamic_cast<TodDesignatorNode *>(FNode.get()))
        D->Designator()->WriteValue(Value);
}
