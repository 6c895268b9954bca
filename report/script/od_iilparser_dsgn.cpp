// Expressions, set constructors and designators from the IL: names resolved once, here, against
// the program, the enclosing with statements and the classes; argument counts and types checked.
#include "od_iilparser.h"

#include "Components.h"
#include "Exceptions.h"
#include "od_iconst.h"
#include "od_iexpression.h"
#include "od_iilparser_grammar.h"
#include "od_iilparser_util.h"
#include "od_itools.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace od_iilparser_dsgn {

// Operands and operators one expression may hold. Expression trees are walked recursively, so a
// bound on their size is a bound on the stack they need; real expressions stay far below.
constexpr int MaxExpressionItems = 4096;

bool IsStringValue(const Variant &Value)
{
    const TVarType Kind = Value.VarType() & varTypeMask;
    return !Value.IsArray() && (Kind == varOleStr || Kind == varString || Kind == varUString);
}

} // namespace od_iilparser_dsgn

std::unique_ptr<TodDesignator> TodILParser::DoDesignator(const TodXMLItem *Xml, TodScript *Prog)
{
    return DoDesignator(Xml, Prog, emNone);
}

// ---------------------------------------------------------------------------------------------
// Expressions

QString TodILParser::ExpressionSource(const TodXMLItem *Expr)
{
    if (FSourceText.isEmpty())
        return {};
    // The tokenizer converts positions; it must hold the text the positions belong to.
    if (FParsedSourceKey != FSourceText.constData() || FParsedSourceSize != FSourceText.size()) {
        FParser.SetText(FSourceText);
        FParsedSourceKey = FSourceText.constData();
        FParsedSourceSize = FSourceText.size();
    }
    try {
        const int From = FParser.GetPlainPosition(ScriptPosToPoint(Expr->Prop(QStringLiteral("pos"))));
        const int To = FParser.GetPlainPosition(ScriptPosToPoint(Expr->Prop(QStringLiteral("pos1"))));
        if (From < 1 || To < From || To - 1 > FSourceText.size())
            return {};
        return FSourceText.mid(From - 1, To - From);
    } catch (const Exception &) {
        return {};
    }
}

std::unique_ptr<TodExpression> TodILParser::BuildExpression(const TodXMLItem *Expr, TodScript *Prog)
{
    auto Expression = std::make_unique<TodExpression>(FProgram);
    int Items = 0;
    AddExpressionItems(*Expression, Expr, Prog, Items);
    Expression->SetSource(ExpressionSource(Expr));
    const QString Error = Expression->Finalize();
    // An operator left without its operand (as in "(a + )") is a syntax error, not a value.
    if (!Expression->MissingOperandPos().isEmpty()) {
        FErrorPos = Expression->MissingOperandPos();
        const QString Text = FGrammar != nullptr ? FGrammar->ErrorText(QStringLiteral("err2")) : QString();
        throw Exception(Text.isEmpty() ? QStringLiteral("Expression expected") : Text);
    }
    if (!Error.isEmpty()) {
        FErrorPos = Error;
        throw Exception(odMessages().SIncompatibleTypes);
    }
    Expression->SetSourcePos(Expr->Prop(QStringLiteral("pos")));
    return Expression;
}

void TodILParser::AddExpressionItems(TodExpression &Expression, const TodXMLItem *Expr, TodScript *Prog, int &Items)
{
    using od_iilparser_util::IsNamed;
    const int Count = Expr->Count();
    for (int i = 0; i < Count; ++i) {
        const TodXMLItem *Child = Expr->Items(i);
        SetErrorPos(Child);
        Expression.SetSourcePos(FErrorPos);
        if (++Items > od_iilparser_dsgn::MaxExpressionItems)
            throw Exception(QStringLiteral("Expression too complex"));
        if (IsNamed(Child, QLatin1String("op"))) {
            // A dangling operator (as in "a + b + ;") stays: Finalize finds its missing operand
            // and BuildExpression reports "Expression expected" just after it.
            Expression.AddOperator(Child->Prop(QStringLiteral("text")).toLower());
        } else if (IsNamed(Child, QLatin1String("number")) || IsNamed(Child, QLatin1String("string"))) {
            Expression.AddConst(ParseLiteralValue(Child->Prop(QStringLiteral("text"))));
        } else if (IsNamed(Child, QLatin1String("dsgn"))) {
            Expression.AddDesignator(DoDesignator(Child, Prog, emNone));
        } else if (IsNamed(Child, QLatin1String("set"))) {
            Expression.AddSet(BuildSet(Child, Prog));
        } else if (IsNamed(Child, QLatin1String("new"))) {
            const int Index = Child->Find(QStringLiteral("dsgn"));
            if (Index >= 0)
                Expression.AddDesignator(DoDesignator(Child->Items(Index), Prog, emCreate));
        } else if (IsNamed(Child, QLatin1String("expr"))) {
            AddExpressionItems(Expression, Child, Prog, Items);
        }
    }
}

std::unique_ptr<TodSetExpression> TodILParser::BuildSet(const TodXMLItem *Set, TodScript *Prog)
{
    auto Result = std::make_unique<TodSetExpression>();
    for (int i = 0; i < Set->Count(); ++i) {
        const TodXMLItem *Child = Set->Items(i);
        SetErrorPos(Child);
        if (od_iilparser_util::IsNamed(Child, QLatin1String("expr")))
            Result->Add(BuildExpression(Child, Prog));
        else if (od_iilparser_util::IsNamed(Child, QLatin1String("range")))
            Result->AddRange();
    }
    return Result;
}

// ---------------------------------------------------------------------------------------------
// Designators

int TodILParser::ResolveWithMember(const QString &Name, TodScript *Prog, TodCustomVariable *&Hidden, TodCustomVariable *&Member)
{
    // Innermost with first: a member of a with object hides a variable of the same name.
    for (auto It = FWithList.rbegin(); It != FWithList.rend(); ++It) {
        TodCustomVariable *Variable = Prog->FindLocal(It->Name);
        if (Variable == nullptr)
            continue;
        if (Variable->Typ() == fvtVariant) {
            // Known only when the script runs, unless the name is declared. A host function of
            // that name (an aggregate such as COUNT, a routine of the run-time library) declares
            // nothing the author wrote: the object's member when it has one then, the function
            // otherwise.
            if (TodCustomVariable *Outside = Prog->Find(Name)) {
                if (dynamic_cast<TodCustomHelper *>(Outside) == nullptr)
                    return 0;
                Hidden = Variable;
                return 3;
            }
            Hidden = Variable;
            return 2;
        }
        TodClassVariable *Class = LookupClass(Variable->TypeName(), Prog);
        if (TodCustomHelper *Found = Class->Find(Name)) {
            Hidden = Variable;
            Member = Found;
            return 1;
        }
    }
    return 0;
}

std::unique_ptr<TodDesignator> TodILParser::DoDesignator(const TodXMLItem *xi, TodScript *Prog, TodEmitOp EmitOp)
{
    using od_iilparser_util::IsNamed;
    auto Designator = std::make_unique<TodDesignator>(Prog);
    Designator->SetSourcePos(xi->Prop(QStringLiteral("pos")));
    Designator->SetSourceUnit(FUnitName);
    const auto AddStep = [&](TodCustomVariable *Ref, bool Flag = false) {
        auto Item = std::make_unique<TodDesignatorItem>(Ref);
        Item->SetSourcePos(FErrorPos);
        Item->SetFlag(Flag);
        return Designator->AddItem(std::move(Item));
    };
    // Resolved when the script runs: the access as IL, bound on its first evaluation. With
    // Outside the name also names a host function, which serves when the with object lacks it.
    const auto LateBound = [&](const QString &HiddenName, bool Outside = false) {
        Designator->Finalize();
        auto Copy = std::make_unique<TodXMLItem>();
        Copy->Assign(xi);
        // The with statements around the access: names inside its arguments are resolved
        // against them when it is bound.
        QStringList Withs;
        for (const WithEntry &Entry : FWithList)
            Withs << Entry.Name;
        if (!Withs.isEmpty())
            Copy->SetProp(QStringLiteral("withlist"), Withs.join(QLatin1Char(',')));
        if (!HiddenName.isEmpty()) {
            auto Node = std::make_unique<TodXMLItem>();
            Node->SetName(QStringLiteral("node"));
            Node->SetProp(QStringLiteral("text"), HiddenName);
            Node->SetProp(QStringLiteral("pos"), xi->Prop(QStringLiteral("pos")));
            if (Outside)
                Node->SetProp(QStringLiteral("outside"), QStringLiteral("1"));
            TodXMLItem *Added = Copy->AddItem(std::move(Node));
            Copy->InsertItem(0, Added);
        }
        Designator->SetLateBindingXmlSource(std::move(Copy));
        return std::move(Designator);
    };

    // Bound as the script runs: the with statements that were around the access when it was
    // compiled are around it again.
    std::optional<od_iilparser_util::ScopedValue<std::vector<WithEntry>>> Withs;
    if (const QString Names = xi->Prop(QStringLiteral("withlist")); !Names.isEmpty() && FWithList.empty()) {
        std::vector<WithEntry> Entries;
        for (const QString &Name : Names.split(QLatin1Char(','), Qt::SkipEmptyParts))
            Entries.push_back({Name, nullptr});
        Withs.emplace(FWithList, std::move(Entries));
    }
    const int Count = xi->Count();
    if (Count >= 2 && IsNamed(xi->Items(0), QLatin1String("node")) && IsNamed(xi->Items(1), QLatin1String("node"))
        && xi->Items(0)->Prop(QStringLiteral("outside")) == QLatin1String("1")
        && !WithObjectHas(xi->Items(0)->Prop(QStringLiteral("text")), xi->Items(1)->Prop(QStringLiteral("text")), Prog)) {
        // Bound now, as the script runs: the with object has no such member, the name is the
        // host function's.
        auto Plain = std::make_unique<TodXMLItem>();
        Plain->Assign(xi);
        Plain->Delete(0);
        Plain->Items(0)->SetProp(QStringLiteral("outside"), QStringLiteral("0"));
        return DoDesignator(Plain.get(), Prog, EmitOp);
    }
    for (int i = 0; i < Count; ++i) {
        const TodXMLItem *Child = xi->Items(i);
        SetErrorPos(Child);
        if (IsNamed(Child, QLatin1String("expr"))) {
            std::unique_ptr<TodExpression> Argument = BuildExpression(Child, Prog);
            if (Designator->Count() > 0)
                Designator->Items(Designator->Count() - 1)->Add(std::move(Argument));
            continue;
        }
        if (IsNamed(Child, QLatin1String("addr"))) {
            // @Name: the routine's name as text (how event handlers are assigned).
            if (Count != 2)
                throw Exception(odMessages().SVarRequired);
            auto Text = std::make_unique<TodStringVariable>(QString(), fvtString, QString());
            Text->WriteValue(Variant(xi->Items(1)->Prop(QStringLiteral("text"))));
            AddStep(static_cast<TodCustomVariable *>(Prog->Add(QString(), std::move(Text))));
            break;
        }
        if (IsNamed(Child, QLatin1String("args"))) {
            // Parentheses that the language's grammar marks (the Basic one): after an indexed
            // property they are its index, as brackets are (Items(i).Name); after anything else
            // the arguments of a call, as unmarked parentheses always are.
            if (Designator->Count() > 0) {
                TodDesignatorItem *Last = Designator->Items(Designator->Count() - 1);
                const auto *Method = dynamic_cast<const TodMethodHelper *>(Last->Ref());
                if (Method != nullptr && Method->IndexMethod())
                    Last->SetFlag(true);
            }
            continue;
        }
        if (!IsNamed(Child, QLatin1String("node")))
            continue;
        const QString Text = Child->Prop(QStringLiteral("text"));

        if (Designator->Count() == 0) {
            TodCustomVariable *Hidden = nullptr;
            TodCustomVariable *Member = nullptr;
            // "outside" 0: the with object turned out not to have the member.
            const int With = Child->Prop(QStringLiteral("outside")) == QLatin1String("0")
                                 ? 0
                                 : ResolveWithMember(Text, Prog, Hidden, Member);
            if (With == 2 || With == 3) {
                AddStep(Hidden);
                return LateBound(Hidden->Name(), With == 3);
            }
            if (With == 1) {
                AddStep(Hidden);
                AddStep(Member);
            } else {
                AddStep(LookupVariable(Prog, Text));
            }
            if (EmitOp == emCreate) {
                auto *Class = dynamic_cast<TodClassVariable *>(Designator->Items(Designator->Count() - 1)->Ref());
                if (Class == nullptr)
                    throw Exception(odMessages().SClassRequired);
                TodCustomHelper *Create = Class->Find(QStringLiteral("Create"));
                if (Create == nullptr)
                    throw Exception(odMessages().SIdUndeclared + QStringLiteral("'Create'"));
                AddStep(Create);
            }
            continue;
        }

        TodDesignatorItem *Prior = Designator->Items(Designator->Count() - 1);
        TodCustomVariable *PriorRef = Prior->Ref();
        TodVarType T = PriorRef->Typ();
        QString TypeName = PriorRef->TypeName();
        auto *Method = dynamic_cast<TodMethodHelper *>(PriorRef);
        const bool IndexMethod = Method != nullptr && Method->IndexMethod() && !Prior->Flag();

        if (T == fvtVariant && !IndexMethod) {
            // What a Variant holds when the script is compiled decides how the step binds.
            const Variant Value = PriorRef->StoredValue();
            if (Value.IsEmptyOrNull()) {
                Designator->Finalize();
                return LateBound(QString());
            }
            if (od_iilparser_dsgn::IsStringValue(Value)) {
                T = fvtString;
            } else if (Value.IsArray()) {
                if (Text != QLatin1String("["))
                    throw Exception(odMessages().SIndexRequired);
                AddStep(LookupVariable(Prog, QStringLiteral("__ArrayHelper")));
                continue;
            } else {
                TypeName = ObjectClassName(Value);
                if (TypeName.isEmpty())
                    throw Exception(odMessages().SClassRequired);
                T = fvtClass;
            }
        }

        if (IndexMethod) {
            // Items[i]: the index goes to the indexed property itself.
            Prior->SetFlag(true);
            FErrorPos = Prior->SourcePos();
            if (Text != QLatin1String("["))
                throw Exception(odMessages().SIndexRequired);
            continue;
        }
        if (T == fvtString) {
            if (Text != QLatin1String("["))
                throw Exception(odMessages().SStringError);
            AddStep(LookupVariable(Prog, QStringLiteral("__StringHelper")));
        } else if (T == fvtClass) {
            TodClassVariable *Class = LookupClass(TypeName, Prog);
            if (Text == QLatin1String("[")) {
                if (Class->DefProperty() == nullptr)
                    throw Exception(FormatScriptMessage(odMessages().SClassError, Class->Name()));
                AddStep(Class->DefProperty(), true);
            } else if (TodCustomHelper *Found = Class->Find(Text)) {
                AddStep(Found);
            } else if (TodCustomVariable *Owned = OwnedComponent(PriorRef, Text, Prog)) {
                AddStep(Owned);
            } else {
                throw Exception(odMessages().SIdUndeclared + QLatin1Char('\'') + Text + QLatin1Char('\''));
            }
        } else if (T == fvtArray && PriorRef->RefItem() != nullptr) {
            AddStep(PriorRef->RefItem());
        } else {
            throw Exception(odMessages().SArrayRequired);
        }
    }

    if (EmitOp == emFree && Designator->Count() > 0) {
        const TodCustomVariable *Last = Designator->Items(Designator->Count() - 1)->Ref();
        if (Last->Typ() != fvtClass && Last->Typ() != fvtVariant)
            throw Exception(odMessages().SClassRequired);
        TodClassVariable *Object = LookupClass(QStringLiteral("TObject"), Prog);
        TodCustomHelper *Free = Object->Find(QStringLiteral("Free"));
        if (Free == nullptr)
            throw Exception(odMessages().SIdUndeclared + QStringLiteral("'Free'"));
        AddStep(Free);
    }
    Designator = TodDesignator::MakeShortForm(std::move(Designator));
    CheckArguments(*Designator);
    return Designator;
}

void TodILParser::CheckArguments(TodDesignator &Designator)
{
    for (int i = 0; i < Designator.Count(); ++i) {
        TodDesignatorItem *Item = Designator.Items(i);
        TodCustomVariable *Ref = Item->Ref();
        if (Ref == nullptr || dynamic_cast<TodDesignator *>(Ref) != nullptr)
            continue;
        FErrorPos = Item->SourcePos();
        const int Given = Item->Count();
        if (Given < Ref->GetNumberOfRequiredParams())
            throw Exception(odMessages().SNotEnoughParams);
        if (Given > Ref->ParamCount())
            throw Exception(odMessages().STooManyParams);
        for (int k = Given; k < Ref->ParamCount(); ++k) {
            auto Default = std::make_unique<TodExpression>(FProgram);
            Default->AddConst(Ref->Params(k)->DefValue());
            Default->Finalize();
            Item->Add(std::move(Default));
        }
        for (int k = 0; k < Given; ++k) {
            FErrorPos = Item->Items(k)->SourcePos();
            CheckTypes(Ref->Params(k), Item->Items(k));
        }
    }
}

bool TodILParser::WithObjectHas(const QString &HiddenName, const QString &Name, TodScript *Prog) const
{
    const TodCustomVariable *Hidden = Prog->Find(HiddenName);
    if (Hidden == nullptr)
        return false;
    const Variant Value = Hidden->StoredValue();
    const QString ClassName = ObjectClassName(Value);
    if (ClassName.isEmpty())
        return false;
    if (const TodClassVariable *Class = Prog->FindClass(ClassName); Class != nullptr && Class->Find(Name) != nullptr)
        return true;
    const auto *Owner = dynamic_cast<const TComponent *>(Value.AsObject());
    return Owner != nullptr && Owner->FindComponent(Name) != nullptr;
}

QString TodILParser::ObjectClassName(const Variant &Value) const
{
    if (!Value.IsObject())
        return {};
    if (const auto *Object = dynamic_cast<const TPersistent *>(Value.AsObject()))
        return Object->ClassName();
    return {};
}

TodCustomVariable *TodILParser::OwnedComponent(TodCustomVariable *Prior, const QString &Name, TodScript *Prog)
{
    const Variant Value = Prior->StoredValue();
    if (!Value.IsObject())
        return nullptr;
    const auto *Owner = dynamic_cast<const TComponent *>(Value.AsObject());
    TComponent *Component = Owner != nullptr ? Owner->FindComponent(Name) : nullptr;
    if (Component == nullptr)
        return nullptr;
    auto Item = std::make_unique<TodCustomVariable>(QString(), fvtClass, Component->ClassName());
    Item->WriteValue(Variant::FromObject(Component));
    return static_cast<TodCustomVariable *>(Prog->Add(QString(), std::move(Item)));
}
