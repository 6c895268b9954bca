#pragma once
// Statements: the compiled form of a script's code, shared by the four languages. Run-time
// state lives on the script (the break, continue, exit and terminate flags), so a statement
// tree can be re-entered by recursion.
#include "od_iinterpreter_dsgn.h"

class TodExpression;

class TodStatement
{
public:
    TodStatement(TodScript *AProgram, const QString &UnitName, const QString &SourcePos);
    virtual ~TodStatement();
    TodStatement(const TodStatement &) = delete;
    TodStatement &operator=(const TodStatement &) = delete;

    // Runs the child list while the script is not terminated, stopping after a child that set
    // break, continue or exit (the flags stay for the enclosing statements).
    virtual void Execute();
    // What the base Execute does; the branches a statement made itself (else parts, a cpp for's
    // two statements, a try's except part) run through it without the virtual call.
    void ExecuteItems();
    // Reports the position to the first OnRunLine up the script's Parent chain.
    void NotifyLine();

    TodStatement *Add(std::unique_ptr<TodStatement> Statement);
    int Count() const { return static_cast<int>(FItems.size()); }
    TodStatement *Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }
    void FreeItems() { FItems.clear(); }

    TodScript *Program() const { return FProgram; }
    const QString &SourcePos() const { return FSourcePos; }
    const QString &UnitName() const { return FUnitName; }

protected:
    // Line event, then true when the script was terminated meanwhile.
    bool LineAndStop();

    TodScript *FProgram;
    QString FSourcePos;
    QString FUnitName;
    std::vector<std::unique_ptr<TodStatement>> FItems;
};

class TodAssignmentStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
    // Resolves the target and source once the designator and expression are set.
    void Optimize();

    TodDesignator *Designator() const { return FDesignator.get(); }
    void SetDesignator(std::unique_ptr<TodDesignator> Value) { FDesignator = std::move(Value); }
    TodCustomVariable *Expression() const { return FExpression.get(); }
    void SetExpression(std::unique_ptr<TodCustomVariable> Value) { FExpression = std::move(Value); }

protected:
    // Writes the value to the target; a typed variable's own write is bound here.
    void Store(const Variant &Value)
    {
        if (FTypedVar != nullptr)
            FTypedVar->TodVariable::WriteValue(Value);
        else
            FVar->WriteValue(Value);
    }

    std::unique_ptr<TodDesignator> FDesignator;
    std::unique_ptr<TodCustomVariable> FExpression;
    TodCustomVariable *FVar = nullptr;
    TodCustomVariable *FExpr = nullptr;
    // FVar when it is a TodVariable itself (no descendant overrides its write).
    TodVariable *FTypedVar = nullptr;
};

class TodAssignPlusStmt : public TodAssignmentStmt
{
public:
    using TodAssignmentStmt::TodAssignmentStmt;
    void Execute() override;
};

class TodAssignMinusStmt : public TodAssignmentStmt
{
public:
    using TodAssignmentStmt::TodAssignmentStmt;
    void Execute() override;
};

class TodAssignMulStmt : public TodAssignmentStmt
{
public:
    using TodAssignmentStmt::TodAssignmentStmt;
    void Execute() override;
};

class TodAssignDivStmt : public TodAssignmentStmt
{
public:
    using TodAssignmentStmt::TodAssignmentStmt;
    void Execute() override;
};

class TodCallStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;

    TodDesignator *Designator() const { return FDesignator.get(); }
    void SetDesignator(std::unique_ptr<TodDesignator> Value) { FDesignator = std::move(Value); }
    // "+" or "-": the increment and decrement statements of the C-like languages.
    const QString &Modificator() const { return FModificator; }
    void SetModificator(const QString &Value) { FModificator = Value; }

private:
    std::unique_ptr<TodDesignator> FDesignator;
    QString FModificator;
};

// Base of the statements with a condition.
class TodConditionStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    TodCustomVariable *Condition() const { return FCondition.get(); }
    void SetCondition(std::unique_ptr<TodCustomVariable> Value);

protected:
    bool ConditionTrue();
    std::unique_ptr<TodCustomVariable> FCondition;
    // FCondition when it is an expression: read from its source.
    TodExpression *FConditionExpression = nullptr;
};

class TodIfStmt : public TodConditionStmt
{
public:
    TodIfStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos);
    void Execute() override;
    TodStatement *ElseStmt() const { return FElseStmt.get(); }

private:
    std::unique_ptr<TodStatement> FElseStmt;
};

class TodCaseSelector : public TodStatement
{
public:
    using TodStatement::TodStatement;
    bool Check(const Variant &Value) { return FSetExpression->Check(Value); }
    TodSetExpression *SetExpression() const { return FSetExpression.get(); }
    void SetSetExpression(std::unique_ptr<TodSetExpression> Value) { FSetExpression = std::move(Value); }

private:
    std::unique_ptr<TodSetExpression> FSetExpression;
};

class TodCaseStmt : public TodConditionStmt
{
public:
    TodCaseStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos);
    void Execute() override;
    TodStatement *ElseStmt() const { return FElseStmt.get(); }

private:
    std::unique_ptr<TodStatement> FElseStmt;
};

// repeat...until (InverseCondition False) and do...while (True).
class TodRepeatStmt : public TodConditionStmt
{
public:
    using TodConditionStmt::TodConditionStmt;
    void Execute() override;
    bool InverseCondition() const { return FInverseCondition; }
    void SetInverseCondition(bool Value) { FInverseCondition = Value; }

private:
    bool FInverseCondition = false;
};

class TodWhileStmt : public TodConditionStmt
{
public:
    using TodConditionStmt::TodConditionStmt;
    void Execute() override;
};

class TodForStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
    void SetBeginValue(std::unique_ptr<TodCustomVariable> Value) { FBeginValue = std::move(Value); }
    void SetEndValue(std::unique_ptr<TodCustomVariable> Value) { FEndValue = std::move(Value); }
    void SetDown(bool Value) { FDown = Value; }
    void SetVariable(TodCustomVariable *Value) { FVariable = Value; }
    TodCustomVariable *Variable() const { return FVariable; }

private:
    std::unique_ptr<TodCustomVariable> FBeginValue;
    bool FDown = false;
    std::unique_ptr<TodCustomVariable> FEndValue;
    TodCustomVariable *FVariable = nullptr;
};

class TodVbForStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
    void SetBeginValue(std::unique_ptr<TodCustomVariable> Value) { FBeginValue = std::move(Value); }
    void SetEndValue(std::unique_ptr<TodCustomVariable> Value) { FEndValue = std::move(Value); }
    void SetStep(std::unique_ptr<TodCustomVariable> Value) { FStep = std::move(Value); }
    void SetVariable(TodCustomVariable *Value) { FVariable = Value; }

private:
    std::unique_ptr<TodCustomVariable> FBeginValue;
    std::unique_ptr<TodCustomVariable> FEndValue;
    std::unique_ptr<TodCustomVariable> FStep;
    TodCustomVariable *FVariable = nullptr;
};

class TodCppForStmt : public TodStatement
{
public:
    TodCppForStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos);
    void Execute() override;
    TodStatement *FirstStmt() const { return FFirstStmt.get(); }
    TodStatement *SecondStmt() const { return FSecondStmt.get(); }
    void SetExpression(std::unique_ptr<TodCustomVariable> Value) { FExpression = std::move(Value); }

private:
    std::unique_ptr<TodStatement> FFirstStmt;
    std::unique_ptr<TodCustomVariable> FExpression;
    std::unique_ptr<TodStatement> FSecondStmt;
};

// try...except (IsExcept True) and try...finally (False); children are the protected part.
class TodTryStmt : public TodStatement
{
public:
    TodTryStmt(TodScript *AProgram, const QString &UnitName, const QString &SourcePos);
    void Execute() override;
    bool IsExcept() const { return FIsExcept; }
    void SetIsExcept(bool Value) { FIsExcept = Value; }
    TodStatement *ExceptStmt() const { return FExceptStmt.get(); }

private:
    void RunFinally();

    bool FIsExcept = false;
    std::unique_ptr<TodStatement> FExceptStmt;
};

class TodBreakStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
};

class TodContinueStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
};

class TodExitStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
};

// Stores the object of a with designator in its hidden variable.
class TodWithStmt : public TodStatement
{
public:
    using TodStatement::TodStatement;
    void Execute() override;
    void SetDesignator(std::unique_ptr<TodDesignator> Value) { FDesignator = std::move(Value); }
    void SetVariable(TodCustomVariable *Value) { FVariable = Value; }

private:
    std::unique_ptr<TodDesignator> FDesignator;
    TodCustomVariable *FVariable = nullptr;
};
