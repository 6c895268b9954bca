#pragma once
// TodExpression: the compiled form of one expression of any of the four languages, a binary
// tree built by operator priority as the compiler feeds operands and operator texts in source
// order. The priorities are shared by all languages and differ from what their surfaces
// suggest: comparisons bind loosest (a = 1 or b = 2 is (a = (1 or b)) = 2), "not" and unary
// minus tightest, operators of one level associate to the left.
#include "od_iinterpreter_dsgn.h"

enum class TodOperatorType {
    opNone, opGreat, opLess, opLessEq, opGreatEq, opNonEq, opEq, opPlus, opMinus, opOr, opXor, opMul, opDivFloat,
    opDivInt, opMod, opAnd, opShl, opShr, opLeftBracket, opRightBracket, opNot, opUnMinus, opIn, opIs
};

class TodExpressionNode : public TodCustomVariable
{
public:
    TodExpressionNode()
        : TodCustomVariable(QString(), fvtVariant, QString())
    {
    }
    // Lower binds tighter; operands are 0.
    virtual int Priority() const = 0;
    // Becomes Left when that is empty, else Right.
    void AttachChild(std::unique_ptr<TodExpressionNode> Node);
    std::unique_ptr<TodExpressionNode> DetachChild(TodExpressionNode *Node);

    TodExpressionNode *Left() const { return FLeft.get(); }
    TodExpressionNode *Right() const { return FRight.get(); }
    TodExpressionNode *Parent() const { return FParent; }

    // What a node's value is read from: the variable itself for a plain-variable designator,
    // else the node; nil for no node.
    static TodCustomVariable *SourceOf(TodExpressionNode *Node);

protected:
    friend class TodExpression;
    // Follows the children after they changed: the sources the operands are read from, and
    // where an operand's value can be used in place.
    void Relink();

    std::unique_ptr<TodExpressionNode> FLeft;
    std::unique_ptr<TodExpressionNode> FRight;
    TodExpressionNode *FParent = nullptr;
    TodCustomVariable *FLeftSource = nullptr;
    TodCustomVariable *FRightSource = nullptr;
    // The stored value of an operand that is a constant or a parameter (n - 1, n < 2): read
    // where it lives, without a call or a copy. The left operand only when reading the right
    // one cannot change it (a constant or a parameter on the right, or none).
    const Variant *FLeftValue = nullptr;
    const Variant *FRightValue = nullptr;
};

// A constant.
class TodOperandNode : public TodExpressionNode
{
public:
    explicit TodOperandNode(const Variant &AValue);
    int Priority() const override { return 0; }
    Variant ReadValue() override { return FValue; }
    const Variant &Value() const { return FValue; }
};

// A designator (owned); reads the variable itself for a plain-variable designator.
class TodDesignatorNode : public TodExpressionNode
{
public:
    explicit TodDesignatorNode(std::unique_ptr<TodDesignator> ADesignator);
    int Priority() const override { return 0; }
    Variant ReadValue() override { return FVar->ReadValue(); }
    TodDesignator *Designator() const { return FDesignator.get(); }
    TodCustomVariable *Var() const { return FVar; }

private:
    std::unique_ptr<TodDesignator> FDesignator;
    TodCustomVariable *FVar;
};

// A set constructor: its value is the set's Variant array.
class TodSetNode : public TodExpressionNode
{
public:
    explicit TodSetNode(std::unique_ptr<TodSetExpression> ASet);
    int Priority() const override { return 0; }
    Variant ReadValue() override { return FSetExpression->ReadValue(); }
    TodSetExpression *SetExpression() const { return FSetExpression.get(); }

private:
    std::unique_ptr<TodSetExpression> FSetExpression;
};

class TodOperatorNode : public TodExpressionNode
{
public:
    TodOperatorNode(TodOperatorType AOp, int APriority)
        : FOp(AOp)
        , FPriority(APriority)
    {
    }
    int Priority() const override { return FPriority; }
    TodOperatorType Op() const { return FOp; }
    bool OptimizeBool() const { return FOptimizeBool; }

protected:
    friend class TodExpression;
    TodOperatorType FOp;
    int FPriority;
    bool FOptimizeInt = false;
    bool FOptimizeBool = false;
};

class TodExpression : public TodCustomExpression
{
public:
    explicit TodExpression(TodScript *Script);
    ~TodExpression() override;

    void AddConst(const Variant &AValue);
    void AddDesignator(std::unique_ptr<TodDesignator> ADesignator);
    void AddSet(std::unique_ptr<TodSetExpression> ASet);
    // False for a text that is no operator (nothing is added).
    bool AddOperator(const QString &Op);
    // Computes the kind of every node. Returns empty, or the position of the first operator
    // whose operands do not fit ("Incompatible types").
    QString Finalize();
    // After Finalize: the position of the first operator that lacks an operand (a dangling
    // operator such as the last "+" of "a + b +"), or the expression's position when it is
    // empty; empty when every operator has its operands. The compiler reports "Expression
    // expected" there.
    const QString &MissingOperandPos() const { return FMissingOperandPos; }
    // x := x op y becomes the right operand with Modificator "+", "-", "*" or "/"; " " when
    // nothing changed.
    void Optimize(TodDesignator *Designator, QString &Modificator);
    // The object to read directly when the expression is one operand, else nil.
    TodCustomVariable *SingleItem() const;
    // What the expression's value is read from, without this object's own reading: the root
    // node, the variable of a lone plain-variable designator, or this expression when empty.
    TodCustomVariable *Source() const { return FSource; }

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;

    TodExpressionNode *Root() const { return FNode.get(); }
    TodScript *Script() const { return FScript; }

private:
    void Append(std::unique_ptr<TodExpressionNode> Node);
    // Type of a subtree; records the first error positions.
    TodVarType CheckNode(TodExpressionNode *Node, QString &TypeName);

    // After FNode changed.
    void UpdateSource();

    TodExpressionNode *FCurNode;
    std::unique_ptr<TodExpressionNode> FNode;
    TodCustomVariable *FSource = this;
    TodScript *FScript;
    QString FErrorPos;
    QString FMissingOperandPos;
};
