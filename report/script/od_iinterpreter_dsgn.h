#pragma once
// Designators (access paths walked step by step), their three short forms, and set
// constructors.
#include "od_iinterpreter_helpers.h"
#include "od_xml.h"

class TodExpression;
class TodProcVariable;
class TodStringVariable;

// Base of expressions; Source is the text an argument had in the script (what a macro
// function receives).
class TodCustomExpression : public TodCustomVariable
{
public:
    TodCustomExpression()
        : TodCustomVariable(QString(), fvtVariant, QString())
    {
    }
    const QString &Source() const { return FSource; }
    void SetSource(const QString &Value) { FSource = Value; }

private:
    QString FSource;
};

enum TodDesignatorKind { dkOther, dkVariable, dkStringArray, dkArray, dkCall };
enum TodEmitOp { emNone, emCreate, emFree };

class TodDesignator;

// One step of a designator: what it reads or calls, and its argument expressions (owned).
class TodDesignatorItem
{
public:
    TodDesignatorItem() = default;
    explicit TodDesignatorItem(TodCustomVariable *ARef) { SetRef(ARef); }

    TodCustomVariable *Ref() const { return FRef; }
    // Also classifies the reference once, so the step walk needs no type tests.
    void SetRef(TodCustomVariable *Value);
    bool Flag() const { return FFlag; }
    void SetFlag(bool Value) { FFlag = Value; }
    const QString &SourcePos() const { return FSourcePos; }
    void SetSourcePos(const QString &Value) { FSourcePos = Value; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TodCustomVariable *Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }
    TodCustomVariable *Add(std::unique_ptr<TodCustomVariable> Argument);
    // The value of an argument expression. Inline where the call steps run (the designator's
    // own unit), its only users.
    inline Variant ArgumentValue(int Index) const;

private:
    friend class TodDesignator;
    TodCustomVariable *FRef = nullptr;
    TodDesignator *FNested = nullptr;
    TodProcVariable *FProc = nullptr;
    TodCustomHelper *FHelper = nullptr;
    bool FHasVarParams = false;
    bool FFlag = false;
    QString FSourcePos;
    std::vector<std::unique_ptr<TodCustomVariable>> FItems;
    // Per argument, the expression it is (nil for another kind of item): its value is read
    // from the expression's source, one call less per argument.
    std::vector<TodExpression *> FExpressions;
};

class TodDesignator : public TodCustomVariable
{
public:
    explicit TodDesignator(TodScript *AProgram);
    ~TodDesignator() override;

    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;

    TodDesignatorItem *AddItem(std::unique_ptr<TodDesignatorItem> Item);
    TodDesignatorItem *AddItem(TodCustomVariable *Ref);
    int Count() const { return static_cast<int>(FItems.size()); }
    TodDesignatorItem *Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }
    void InsertItem(int Index, std::unique_ptr<TodDesignatorItem> Item);
    std::unique_ptr<TodDesignatorItem> TakeLast();

    // Type, read-only flag and kind from the steps.
    void Finalize();
    // Swaps the step lists and takes over kind, references and type.
    void Borrow(TodDesignator &ADesignator);
    // Finalizes ADesignator and, for the kinds that have one, returns its short form.
    static std::unique_ptr<TodDesignator> MakeShortForm(std::unique_ptr<TodDesignator> ADesignator);

    TodDesignatorKind Kind() const { return FKind; }
    TodScript *Program() const { return FProgram; }
    TodScript *MainProg() const { return FMainProg; }
    TodCustomVariable *Ref1() const { return FRef1; }
    TodDesignatorItem *Ref2() const { return FRef2; }
    // The variable of a plain-variable designator, else nil.
    virtual TodCustomVariable *PlainVariable() const { return nullptr; }

    // Pending run-time rebinding: the IL of the access, bound on the first evaluation.
    TodXMLItem *LateBindingXmlSource() const { return FLateBindingXmlSource.get(); }
    void SetLateBindingXmlSource(std::unique_ptr<TodXMLItem> Value) { FLateBindingXmlSource = std::move(Value); }

protected:
    class LocalsGuard;
    class ArgumentFrame;

    Variant Walk(bool Write, const Variant &NewValue);
    void Rebind();
    // One step that calls a script procedure: reads the arguments into the parameters, runs it
    // and writes var parameters back.
    Variant CallProc(TodDesignatorItem &Step, bool NeedResult);

    TodDesignatorKind FKind = dkOther;
    TodScript *FMainProg;
    TodScript *FProgram;
    TodCustomVariable *FRef1 = nullptr;
    TodDesignatorItem *FRef2 = nullptr;
    std::unique_ptr<TodXMLItem> FLateBindingXmlSource;
    std::vector<std::unique_ptr<TodDesignatorItem>> FItems;
};

// One step naming a variable or a parameter: reads and writes it directly.
class TodVariableDesignator : public TodDesignator
{
public:
    using TodDesignator::TodDesignator;
    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;
    TodCustomVariable *PlainVariable() const override { return FRef1; }
};

// A call of a script procedure, the one step of the designator: Fib(n - 1). Writing to it
// takes the general walk.
class TodCallDesignator : public TodDesignator
{
public:
    using TodDesignator::TodDesignator;
    Variant ReadValue() override;
};

// A character of a String variable: S[i].
class TodStringDesignator : public TodDesignator
{
public:
    using TodDesignator::TodDesignator;
    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;

private:
    int Index() const;
};

// An element of an array variable: A[i, j], through the variable's element accessor.
class TodArrayDesignator : public TodDesignator
{
public:
    using TodDesignator::TodDesignator;
    Variant ReadValue() override;
    void WriteValue(const Variant &Value) override;

private:
    void PrepareAccessor();
};

// A set constructor or case label list: elements and ranges (a nil item marks a range
// between its neighbours).
class TodSetExpression : public TodCustomVariable
{
public:
    TodSetExpression()
        : TodCustomVariable(QString(), fvtVariant, QString())
    {
    }
    Variant ReadValue() override;
    bool Check(const Variant &Value);

    void Add(std::unique_ptr<TodCustomVariable> Item) { FItems.push_back(std::move(Item)); }
    void AddRange() { FItems.push_back(nullptr); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TodCustomVariable *Items(int Index) const { return FItems[static_cast<size_t>(Index)].get(); }

private:
    std::vector<std::unique_ptr<TodCustomVariable>> FItems;
};
