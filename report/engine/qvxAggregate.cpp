/*
 * Turns the aggregate calls found in memo texts into totals and answers with their values while
 * bands print. TqvxAggregateList scans the bands and makes a TqvxAggregateItem for each call,
 * filed twice: under the data band that feeds it and under the band that shows it. AddValue feeds
 * by the first key, while GetValue and Reset go by the second. The scan follows the footer, group
 * and detail links between bands, so those must be set before AddItems. FItems owns the items; the
 * two maps hold plain pointers to them and are emptied together with it.
 */
#include "qvxAggregate.h"

#include "qvxClass_bands.h"
#include "qvxClass_memo.h"
#include "qvxClass_pages.h"
#include "qvxClass_report.h"
#include "qvxUtils.h"
#include "qvxVariables.h"

#include <QStringList>

namespace {

// Bounds the recursion of ScanName even where no name repeats: a 65th variable nested in 64 others
// is taken as done without being scanned.
constexpr int MaxExpansionDepth = 64;

// Characters that end a word of an expression (besides control characters and blanks).
bool IsWordEnd(QChar c)
{
    if (c.unicode() >= 1 && c.unicode() <= 32)
        return true;
    // Digits are not listed, so they stay inside a word: SUM1 is one word and not the aggregate
    // SUM. The dot is listed, so Orders.Total is read as two words.
    switch (c.unicode()) {
    case '!': case '#': case '$': case '%': case '&': case '(': case '*': case '+': case ',':
    case '-': case '.': case '/': case '=': case '[': case ']': case '^': case '|':
        return true;
    default:
        return false;
    }
}

// Characters skipped between words.
bool IsSkipped(QChar c)
{
    if (c.unicode() >= 1 && c.unicode() <= 32)
        return true;
    if (c.isDigit())
        return true;
    switch (c.unicode()) {
    case '!': case '#': case '$': case '%': case '&': case '*': case '+': case ',': case '-':
    case '.': case '/': case '=': case '[': case ']': case '^': case '|':
        return true;
    default:
        return false;
    }
}

// The position of the bracket closing the one at Open (nesting counted, quotes respected);
// the text's end when unbalanced.
qsizetype MatchingClose(const QString &s, qsizetype Open, QChar OpenCh, QChar CloseCh)
{
    int depth = 0;
    QChar quote;
    for (qsizetype k = Open; k < s.size(); ++k) {
        const QChar c = s[k];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == OpenCh)
            ++depth;
        else if (c == CloseCh && --depth == 0)
            return k;
    }
    return s.size();
}

// The arguments of a call: commas at depth 1 outside quotes split them; only three count, a
// fourth overwrites the second.
QStringList SplitArguments(const QString &Call, qsizetype Open)
{
    // Starting with three empty strings lets AddItem read Args[0] to Args[2] without checking how
    // many were written.
    QStringList args{QString(), QString(), QString()};
    int n = 0;
    int depth = 0;
    bool inSingle = false;
    bool inDouble = false;
    QString cur;
    for (qsizetype k = Open; k < Call.size(); ++k) {
        const QChar c = Call[k];
        if (c == QLatin1Char('\'') && !inDouble)
            inSingle = !inSingle;
        else if (c == QLatin1Char('"') && !inSingle)
            inDouble = !inDouble;
        if (!inSingle && !inDouble) {
            // The bracket that opens the call is left out, while deeper ones are copied.
            // SUM(Round(a, 2), Band1) yields Round(a, 2) and Band1, because the inner comma stands
            // at depth 2 and does not split.
            if (c == QLatin1Char('(')) {
                if (++depth == 1)
                    continue;
            } else if (c == QLatin1Char(')')) {
                if (--depth == 0)
                    break;
            } else if (c == QLatin1Char(',') && depth == 1) {
                args[n] = cur.trimmed();
                n = n == 2 ? 1 : n + 1;
                cur.clear();
                continue;
            }
        }
        cur += c;
    }
    args[n] = cur.trimmed();
    return args;
}

bool IsAggregateName(const QString &Upper)
{
    return Upper == QLatin1String("SUM") || Upper == QLatin1String("MIN") || Upper == QLatin1String("MAX")
           || Upper == QLatin1String("AVG") || Upper == QLatin1String("COUNT");
}

TqvxAggregateFunction FunctionOf(const QString &Upper)
{
    if (Upper == QLatin1String("SUM"))
        return agSum;
    if (Upper == QLatin1String("AVG"))
        return agAvg;
    if (Upper == QLatin1String("MIN"))
        return agMin;
    if (Upper == QLatin1String("MAX"))
        return agMax;
    return agCount;
}

} // namespace

// ---- TqvxAggregateItem -----------------------------------------------------------------------

void TqvxAggregateItem::Accumulate(Variant &Target, int &Count, const Variant &V) const
{
    // AVG leaves empty values out of its divisor; the others count each value fed. With 100, Null
    // and 50, AVG holds 150 and a count of 2, giving 75, while COUNT over the same rows gives 3.
    if (FAggregateFunction != agAvg || !V.IsEmptyOrNull())
        ++Count;
    // The first value becomes the total as it is, so MIN and MAX need no starting bound.
    if (Target.IsEmptyOrNull()) {
        Target = V;
        return;
    }
    if (V.IsEmptyOrNull())
        return;
    switch (FAggregateFunction) {
    case agSum:
    case agAvg:
        Target = Target + V;
        break;
    case agMin:
        if (V < Target)
            Target = V;
        break;
    case agMax:
        if (Target < V)
            Target = V;
        break;
    case agCount:
        break;
    }
}

void TqvxAggregateItem::Calc()
{
    if (!FBand || !(FBand->Visible() || FCountInvisibleBands))
        return;
    FReport->SetCurObject(FMemoName);
    // For COUNT the value stays Null: Accumulate then raises the count and leaves the total empty.
    Variant v = Variant::Null();
    if (FAggregateFunction != agCount) {
        v = FReport->Calc(FExpression);
        if (v.IsBoolean() && v.AsBoolean())
            v = Variant(1);
    }
    // A value goes to one of three places: the slot of its vertical column, the separate total of
    // a kept page footer, or the plain total. Column 3 met first grows both arrays to 4 entries,
    // the new ones Null and 0. The arrays must grow together because Value reads them by the same
    // index.
    if (FVColumn > 0) {
        const std::size_t col = std::size_t(FVColumn);
        if (FItemsArray.size() <= col) {
            FItemsArray.resize(col + 1, Variant::Null());
            FItemsCountArray.resize(col + 1, 0);
        }
        Accumulate(FItemsArray[col], FItemsCountArray[col], v);
    } else if (FKeeping) {
        Accumulate(FTempItemsValue, FTempItemsCount, v);
    } else {
        FLastCount = FItemsCount;
        FLastValue = FItemsValue;
        Accumulate(FItemsValue, FItemsCount, v);
    }
}

Variant TqvxAggregateItem::Value() const
{
    Variant value = FItemsValue;
    int count = FItemsCount;
    // A total outside the vertical columns reads the plain sum even when the band has columns.
    if (FVColumn > 0 && !FItemsArray.empty()) {
        const std::size_t col = std::size_t(FVColumn);
        // A column beyond the array was never fed: it reads Null with a count of 0 and so comes
        // out as 0.
        value = col < FItemsArray.size() ? FItemsArray[col] : Variant::Null();
        count = col < FItemsCountArray.size() ? FItemsCountArray[col] : 0;
    }
    Variant result;
    switch (FAggregateFunction) {
    case agAvg:
        result = value.IsEmptyOrNull() || count == 0 ? Variant::Null() : value / Variant(count);
        break;
    case agCount:
        result = Variant(count);
        break;
    default:
        result = value;
        break;
    }
    return result.IsEmptyOrNull() ? Variant(0) : result;
}

void TqvxAggregateItem::Reset()
{
    // A running total survives the reset once it has counted something; ClearValues lowers the
    // flag for a moment to get past this.
    if (FDontReset && FItemsCount > 0)
        return;
    FItemsCount = 0;
    FItemsValue = Variant::Null();
    FItemsArray.clear();
    FItemsCountArray.clear();
}

// Only items shown in a page footer hold values back. What is fed from here on goes into a
// separate total that Reset does not touch, so the footer can be reset in between and still
// receive the held rows from EndKeep. A second call while keeping is ignored.
void TqvxAggregateItem::StartKeep()
{
    if (!FIsPageFooter || FKeeping)
        return;
    FKeeping = true;
    FTempItemsCount = 0;
    FTempItemsValue = Variant::Null();
}

void TqvxAggregateItem::EndKeep()
{
    if (!FIsPageFooter || !FKeeping)
        return;
    FKeeping = false;
    // Counts and sums simply add up, for AVG too, which divides only in Value: 10 over 2 rows and
    // a held 5 over 1 row give 15 over 3, so 5. MIN and MAX compare instead.
    FItemsCount += FTempItemsCount;
    if (FItemsValue.IsEmptyOrNull()) {
        FItemsValue = FTempItemsValue;
    } else if (!FTempItemsValue.IsEmptyOrNull()) {
        if (FAggregateFunction == agMin) {
            if (FTempItemsValue < FItemsValue)
                FItemsValue = FTempItemsValue;
        } else if (FAggregateFunction == agMax) {
            if (FItemsValue < FTempItemsValue)
                FItemsValue = FTempItemsValue;
        } else {
            FItemsValue = FItemsValue + FTempItemsValue;
        }
    }
}

// Goes back one step only, to the state before the last value added to the plain total; a second
// call in a row changes nothing.
void TqvxAggregateItem::DeleteValue()
{
    FItemsCount = FLastCount;
    FItemsValue = FLastValue;
}

// ---- TqvxAggregateList -----------------------------------------------------------------------

void TqvxAggregateList::Clear()
{
    FItems.clear();
    FByBand.clear();
    FByParent.clear();
}

// Scans what belongs to one data band and then, by recursion, to its detail bands. A call that
// names no band is fed by the data band passed as the default.
void TqvxAggregateList::AddDataBand(TqvxBand *Band, TqvxReportPage *Page)
{
    Q_UNUSED(Page);
    ScanBand(Band->FFooter, Band);
    // The footers of the band's groups.
    if (TqvxBand *group = Band->FGroup) {
        // The outermost group header is also the first entry of its own SubBands, so this loop
        // covers it along with the nested ones.
        for (TqvxBand *header : group->SubBands())
            ScanBand(header->FFooter, Band);
    }
    if (Band->Vertical())
        ScanBand(Band, Band);
    for (TqvxBand *detail : Band->SubBands())
        AddDataBand(detail, Page);
}

void TqvxAggregateList::AddItems(TqvxReportPage *Page)
{
    for (TqvxBand *band : Page->SubBands())
        AddDataBand(band, Page);
    for (TqvxBand *band : Page->VSubBands())
        AddDataBand(band, Page);
    // Page-wide footers have no data band of their own, so a call there that names none is fed by
    // the page's first top-level band. Without horizontal bands these footers are not scanned.
    if (Page->SubBands().isEmpty())
        return;
    TqvxBand *first = Page->SubBands().first();
    ScanBand(Page->FindBand(TqvxPageFooter::StaticClassInfo()), first);
    ScanBand(Page->FindBand(TqvxColumnFooter::StaticClassInfo()), first);
    ScanBand(Page->FindBand(TqvxReportSummary::StaticClassInfo()), first);
}

void TqvxAggregateList::SetParentBand(const QString &MemoName, TqvxBand *Band)
{
    for (const auto &item : FItems) {
        if (item->FMemoName != MemoName || item->FParentBand == Band)
            continue;
        // The item is refiled as well as marked: Reset and GetValue find it through FByParent,
        // while AddValue reads FParentBand. The feeding band stays the same, so FByBand needs no
        // change.
        auto &old = FByParent[item->FParentBand];
        old.erase(std::remove(old.begin(), old.end(), item.get()), old.end());
        item->FParentBand = Band;
        item->FIsPageFooter = dynamic_cast<TqvxPageFooter *>(Band) != nullptr;
        FByParent[Band].push_back(item.get());
    }
}

void TqvxAggregateList::ScanBand(TqvxBand *Band, TqvxBand *DefaultBand)
{
    // The chain of children ends: SetChild refuses a cycle.
    for (TqvxBand *band = Band; band; band = band->Child()) {
        for (TqvxComponent *obj : band->Objects())
            if (auto *memo = dynamic_cast<TqvxCustomMemoView *>(obj))
                ScanMemo(memo, DefaultBand);
    }
}

void TqvxAggregateList::ScanMemo(TqvxCustomMemoView *Memo, TqvxBand *DefaultBand)
{
    if (!Memo->AllowExpressions())
        return;
    const QString delims = Memo->ExpressionDelimiters();
    // The delimiters come as one string, split at its first comma: [,] gives [ and ]. Without a
    // comma the closing one stays empty and the memo is not scanned.
    const qsizetype comma = delims.indexOf(QLatin1Char(','));
    const QString open = comma < 0 ? delims : delims.left(comma);
    const QString close = comma < 0 ? QString() : delims.mid(comma + 1);
    const QString text = Memo->Text();
    if (open.isEmpty() || close.isEmpty() || !text.contains(open))
        return;
    int i = 1;
    while (i <= text.size()) {
        if (text.mid(i - 1, open.size()) != open) {
            ++i;
            continue;
        }
        int j = i;
        const QString expr = ExtractBracketedText(text, open, close, i, j);
        // An unchanged j means nothing was extracted at i, so the scan moves on by one character
        // instead of standing still.
        if (j == i) {
            ++i;
            continue;
        }
        ScanExpression(expr, Memo, DefaultBand, true);
        i = j + 1;
    }
}

// True means the name needs no further scan: a variable has had its value scanned in turn, and a
// data field holds no call. A memo that shows only a variable whose value is SUM(x) thus still
// gets its item.
bool TqvxAggregateList::ScanName(const QString &Name, TqvxCustomMemoView *Memo, TqvxBand *DefaultBand)
{
    TqvxVariables *vars = FReport->Variables();
    if (vars && vars->IndexOf(Name) >= 0) {
        // A variable naming itself, or two naming each other, would expand for ever.
        if (FExpanding.contains(Name, Qt::CaseInsensitive) || FExpanding.size() >= MaxExpansionDepth)
            return true;
        // The name stays listed while its value is scanned and comes off on both ways out;
        // otherwise a later use of the same variable would be mistaken for a loop.
        FExpanding.append(Name);
        const Variant v = vars->GetVariable(Name);
        try {
            ScanExpression(v.IsEmptyOrNull() ? QString() : v.AsString(), Memo, DefaultBand, true);
        } catch (...) {
            FExpanding.removeLast();
            throw;
        }
        FExpanding.removeLast();
        return true;
    }
    TqvxDataSet *ds = nullptr;
    QString field;
    FReport->GetDatasetAndField(Name, ds, field);
    return ds != nullptr;
}

// Looks for aggregate calls word by word. WholeExpression has the text tried as one name first,
// which matters for names with dots or blanks, since the word loop would split them.
void TqvxAggregateList::ScanExpression(const QString &Expr, TqvxCustomMemoView *Memo, TqvxBand *DefaultBand,
                                       bool WholeExpression)
{
    if (Expr.trimmed().isEmpty())
        return;
    if (WholeExpression && ScanName(Expr.trimmed(), Memo, DefaultBand))
        return;
    const qsizetype n = Expr.size();
    qsizetype k = 0;
    while (k < n) {
        const QChar c = Expr[k];
        if (IsSkipped(c)) {
            ++k;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype e = Expr.indexOf(c, k + 1);
            k = e < 0 ? n : e + 1;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('<')) {
            const QChar closeCh = c == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char('>');
            const qsizetype e = MatchingClose(Expr, k, c, closeCh);
            // The bracketed part is scanned on its own, so a call nested in another function is
            // found: Round(SUM(a), 2) reaches SUM this way.
            ScanExpression(Expr.mid(k + 1, e - k - 1), Memo, DefaultBand, false);
            k = e + 1;
        } else {
            qsizetype e = k;
            while (e < n && !IsWordEnd(Expr[e]))
                ++e;
            if (e == k)
                e = k + 1;
            const QString word = Expr.mid(k, e - k);
            const QString upper = word.toUpper();
            if (IsAggregateName(upper)) {
                if (e < n && Expr[e] == QLatin1Char('(')) {
                    // The call is taken whole and the scan goes on after its closing bracket, so
                    // an aggregate inside the arguments makes no item of its own. For SUM(a, B1) +
                    // 2 the call is SUM(a, B1).
                    const qsizetype close = MatchingClose(Expr, e, QLatin1Char('('), QLatin1Char(')'));
                    const QString call = Expr.mid(k, close - k + 1);
                    AddItem(call, upper, SplitArguments(call, e - k), Memo, DefaultBand);
                    k = close + 1;
                    continue;
                }
            } else {
                ScanName(word, Memo, DefaultBand);
            }
            k = e;
        }
    }
}

void TqvxAggregateList::AddItem(const QString &Call, const QString &FuncName, const QStringList &Args,
                                TqvxCustomMemoView *Memo, TqvxBand *DefaultBand)
{
    auto item = std::make_unique<TqvxAggregateItem>(FReport);
    item->FAggregateFunction = FunctionOf(FuncName);
    QString bandName;
    QString flags;
    // COUNT has no expression, so its arguments stand one place earlier: COUNT(Band1, 1) against
    // SUM(x, Band1, 1).
    if (item->FAggregateFunction == agCount) {
        bandName = Args[0];
        flags = Args[1];
    } else {
        item->FExpression = Args[0];
        bandName = Args[1];
        flags = Args[2];
    }
    TqvxBand *band = nullptr;
    if (!bandName.isEmpty())
        if (TqvxComponent *found = FReport->FindObject(bandName))
            band = found->AsBand();
    // A name that finds nothing, or finds an object that is no band, falls back to the default
    // band without an error.
    item->FBand = band ? band : DefaultBand;
    bool ok = false;
    const int f = flags.toInt(&ok);
    const int bits = ok ? f : 0;
    item->FCountInvisibleBands = (bits & 1) != 0;
    item->FDontReset = (bits & 2) != 0;
    item->FParentBand = Memo->Parent() ? Memo->Parent()->AsBand() : nullptr;
    item->FIsPageFooter = dynamic_cast<TqvxPageFooter *>(item->FParentBand) != nullptr;
    item->FOriginalName = Call.trimmed();
    item->FMemoName = Memo->Name();
    item->Reset();
    FByBand[item->FBand].push_back(item.get());
    FByParent[item->FParentBand].push_back(item.get());
    // The maps already hold the plain pointer. It stays valid because the item lives on the heap
    // and only the owning pointer moves when FItems grows.
    FItems.push_back(std::move(item));
}

void TqvxAggregateList::AddValue(TqvxBand *Band, int VColumn, bool AcrossOnly)
{
    const auto it = FByBand.find(Band);
    if (it == FByBand.end())
        return;
    for (TqvxAggregateItem *item : it->second) {
        if (AcrossOnly && !(item->FParentBand && item->FParentBand->Vertical()))
            continue;
        // Set just before Calc, which takes its slot from this field; GetValue does the same
        // before it reads.
        item->FVColumn = VColumn;
        item->Calc();
    }
}

void TqvxAggregateList::DeleteValue(TqvxBand *Band)
{
    const auto it = FByBand.find(Band);
    if (it == FByBand.end())
        return;
    for (TqvxAggregateItem *item : it->second)
        item->DeleteValue();
}

void TqvxAggregateList::Reset(TqvxBand *ParentBand)
{
    const auto it = FByParent.find(ParentBand);
    if (it == FByParent.end())
        return;
    for (TqvxAggregateItem *item : it->second)
        item->Reset();
}

void TqvxAggregateList::StartKeep()
{
    for (const auto &item : FItems)
        item->StartKeep();
}

void TqvxAggregateList::EndKeep()
{
    for (const auto &item : FItems)
        item->EndKeep();
}

void TqvxAggregateList::ClearValues()
{
    for (const auto &item : FItems) {
        const bool dontReset = item->FDontReset;
        item->FDontReset = false;
        item->Reset();
        item->FDontReset = dontReset;
    }
}

// Finds an item by its parts. Both flag bits have to agree, so SUM(x) and a running SUM(x, B, 2)
// in the same footer stay apart, while a null Band matches whichever band feeds the item. No match
// gives Null, unlike an empty total, which gives 0.
Variant TqvxAggregateList::GetValue(TqvxBand *ParentBand, int VColumn, const QString &Name, const QString &Expression,
                                    TqvxBand *Band, int Flags)
{
    const auto it = FByParent.find(ParentBand);
    if (it == FByParent.end())
        return Variant::Null();
    const TqvxAggregateFunction fn = FunctionOf(Name.trimmed().toUpper());
    const QString expr = Expression.trimmed();
    for (TqvxAggregateItem *item : it->second) {
        if (item->FAggregateFunction == fn && item->FExpression.compare(expr, Qt::CaseInsensitive) == 0
            && (!Band || Band == item->FBand) && item->FCountInvisibleBands == ((Flags & 1) != 0)
            && item->FDontReset == ((Flags & 2) != 0)) {
            item->FVColumn = VColumn;
            return item->Value();
        }
    }
    return Variant::Null();
}

// Compares the text of the call, ignoring only case and outer blanks: SUM(a,B) and SUM(a, B) are
// different names here.
Variant TqvxAggregateList::GetValue(TqvxBand *ParentBand, const QString &ComplexName, int VColumn)
{
    const auto it = FByParent.find(ParentBand);
    if (it == FByParent.end())
        return Variant::Null();
    const QString name = ComplexName.trimmed();
    for (TqvxAggregateItem *item : it->second) {
        if (item->FOriginalName.compare(name, Qt::CaseInsensitive) == 0) {
            item->FVColumn = VColumn;
            return item->Value();
        }
    }
    return Variant::Null();
}
