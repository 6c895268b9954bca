// The JSON value tree and its printer; the reader is in Json_reader.cpp.
#include "Json.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <utility>

namespace {

// One shared null that lives for the rest of the run, so the const At can return a reference even
// for an index that does not exist.
const TJsonValue &NullValue()
{
    static const TJsonValue null;
    return null;
}

// A string's number in the JSON grammar's reach (leading and trailing blanks allowed, as the
// producers of DataStructs write "12 " now and then); false when the text is no number.
bool NumberOfText(const QString &text, double &value)
{
    bool ok = false;
    // The C locale keeps the dot as decimal separator whatever the user's regional settings are.
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

void AppendEscaped(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    // Walks UTF-16 units. Apart from the quote and the backslash, units from 0x20 up are copied
    // unchanged, so non-ASCII text is not escaped and surrogate pairs stay whole.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
}

void AppendDouble(QString &out, double value)
{
    // JSON has no notation for NaN or infinity; printed as null, they also read back as null and
    // no longer as a double.
    if (!std::isfinite(value)) {
        out += QLatin1String("null");
        return;
    }
    char buffer[64];
    // Produces the shortest text that reads back as the same double, independent of locale. That
    // takes at most 24 characters, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QLatin1String text(buffer, static_cast<qsizetype>(result.ptr - buffer));
    out += text;
    // A double that prints like an integer would read back as one: keep it a double.
    bool integral = true;
    for (const char ch : text) {
        if (ch == '.' || ch == 'e' || ch == 'E' || ch == 'n' || ch == 'i')
            integral = false;
    }
    // The value 3.0 arrives here as 3 and leaves as 3.0, while 1e+20 already shows its kind by the
    // exponent.
    if (integral)
        out += QLatin1String(".0");
}

// Recurses once per nesting level; level serves the indentation only. Pretty printing an object
// whose member holds the array [1] puts the name at 2 blanks, the 1 at 4, the closing bracket at 2
// and the closing brace at 0.
void Print(QString &out, const TJsonValue &value, bool pretty, int level)
{
    const auto newLine = [&](int indent) {
        if (pretty) {
            out += QLatin1Char('\n');
            out += QString(indent * 2, QLatin1Char(' '));
        }
    };
    switch (value.Type()) {
    case jtNull: out += QLatin1String("null"); break;
    case jtBoolean: out += value.AsBoolean() ? QLatin1String("true") : QLatin1String("false"); break;
    case jtInteger: out += QString::number(value.AsInteger()); break;
    case jtDouble: AppendDouble(out, value.AsDouble()); break;
    case jtString: AppendEscaped(out, value.StringRef()); break;
    case jtArray:
        out += QLatin1Char('[');
        for (int i = 0; i < value.Count(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            newLine(level + 1);
            Print(out, value.At(i), pretty, level + 1);
        }
        // Only a container with contents gets its closing bracket on a new line, so an empty one
        // stays [] or {} even in pretty form.
        if (value.Count() > 0)
            newLine(level);
        out += QLatin1Char(']');
        break;
    case jtObject:
        out += QLatin1Char('{');
        for (int i = 0; i < value.Count(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            newLine(level + 1);
            AppendEscaped(out, value.MemberAt(i).Name);
            out += pretty ? QLatin1String(": ") : QLatin1String(":");
            Print(out, value.MemberAt(i).Value, pretty, level + 1);
        }
        if (value.Count() > 0)
            newLine(level);
        out += QLatin1Char('}');
        break;
    }
}

} // namespace

TJsonValue::TJsonValue(const TJsonValue &other) : FType(jtNull)
{
    F.Int = 0;
    CopyFrom(other);
}

TJsonValue::TJsonValue(TJsonValue &&other) noexcept
    : FType(other.FType), F(other.F), FString(std::move(other.FString)), FItems(std::move(other.FItems)),
      FMembers(std::move(other.FMembers))
{
    // The containers have moved out, so the type must go too: an array type without FItems would
    // make Append go through a null pointer.
    other.FType = jtNull;
}

TJsonValue &TJsonValue::operator=(const TJsonValue &other)
{
    if (this != &other) {
        // The full copy is made before anything here changes. If it throws, this value is intact,
        // and assigning a value one of its own elements works because the copy no longer depends
        // on the old tree.
        TJsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TJsonValue &TJsonValue::operator=(TJsonValue &&other) noexcept
{
    if (this != &other) {
        FType = other.FType;
        F = other.F;
        FString = std::move(other.FString);
        FItems = std::move(other.FItems);
        FMembers = std::move(other.FMembers);
        other.FType = jtNull;
    }
    return *this;
}

TJsonValue::~TJsonValue() = default;

void TJsonValue::Reset() noexcept
{
    FType = jtNull;
    F.Int = 0;
    FString.clear();
    FItems.reset();
    FMembers.reset();
}

// Copies the whole tree, as copying the vectors copies each element in turn. It expects a fresh
// target: a container already present is not released when other has none. Its caller, the copy
// constructor, meets that.
void TJsonValue::CopyFrom(const TJsonValue &other)
{
    FType = other.FType;
    F = other.F;
    FString = other.FString;
    if (other.FItems)
        FItems = std::make_unique<std::vector<TJsonValue>>(*other.FItems);
    if (other.FMembers)
        FMembers = std::make_unique<std::vector<TJsonMember>>(*other.FMembers);
}

TJsonValue TJsonValue::NewArray()
{
    TJsonValue v;
    // Type and container are set together. Append asserts the type but then uses FItems unchecked,
    // and NewObject and Insert pair up the same way with FMembers.
    v.FType = jtArray;
    v.FItems = std::make_unique<std::vector<TJsonValue>>();
    return v;
}

TJsonValue TJsonValue::NewObject()
{
    TJsonValue v;
    v.FType = jtObject;
    v.FMembers = std::make_unique<std::vector<TJsonMember>>();
    return v;
}

bool TJsonValue::AsBoolean() const
{
    switch (FType) {
    case jtBoolean: return F.Bool;
    case jtInteger: return F.Int != 0;
    case jtDouble: return F.Double != 0;
    case jtString: {
        // The word is matched in any letter case but without trimming. Other text is true only as
        // a nonzero number: "12 " is true, "0" and "yes" are false.
        if (FString.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        double number = 0;
        return NumberOfText(FString, number) && number != 0;
    }
    default: return false;
    }
}

std::int64_t TJsonValue::AsInteger() const
{
    // Casting a double outside the target range is undefined in C++, so the test comes first; it
    // is negated because NaN fails both comparisons. Fractions are cut toward zero: 2.9 gives 2
    // and -2.9 gives -2.
    const auto fromDouble = [](double d) -> std::int64_t {
        // Out of range (or NaN) has no integer; 0 as for any other unconvertible value.
        if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
            return 0;
        return static_cast<std::int64_t>(d);
    };
    switch (FType) {
    case jtBoolean: return F.Bool ? 1 : 0;
    case jtInteger: return F.Int;
    case jtDouble: return fromDouble(F.Double);
    case jtString: {
        bool ok = false;
        // Whole numbers are read directly because a double has only 53 bits of precision:
        // 9007199254740993 would come back as 9007199254740992. Text such as 12.7 fails here and
        // goes through the double to 12.
        const qlonglong exact = FString.trimmed().toLongLong(&ok);
        if (ok)
            return exact;
        double number = 0;
        return NumberOfText(FString, number) ? fromDouble(number) : 0;
    }
    default: return 0;
    }
}

double TJsonValue::AsDouble() const
{
    switch (FType) {
    case jtBoolean: return F.Bool ? 1 : 0;
    case jtInteger: return static_cast<double>(F.Int);
    case jtDouble: return F.Double;
    case jtString: {
        double number = 0;
        return NumberOfText(FString, number) ? number : 0;
    }
    default: return 0;
    }
}

QString TJsonValue::AsString() const
{
    // A string comes back bare, without quotes or escapes, and null as empty text instead of the
    // word null. Everything else is given as its JSON text.
    switch (FType) {
    case jtString: return FString;
    case jtNull: return QString();
    default: return ToJson();
    }
}

int TJsonValue::Count() const
{
    // Scalars and null have neither container and count 0, so a loop up to Count needs no type
    // check first.
    if (FItems)
        return static_cast<int>(FItems->size());
    if (FMembers)
        return static_cast<int>(FMembers->size());
    return 0;
}

const TJsonValue &TJsonValue::At(int index) const
{
    if (!FItems || index < 0 || index >= static_cast<int>(FItems->size()))
        return NullValue();
    return (*FItems)[static_cast<std::size_t>(index)];
}

TJsonValue &TJsonValue::At(int index)
{
    // No shared null here, since the caller could write into it. A non-const value picks this
    // overload even for reading, and Q_ASSERT vanishes in release builds, so the index must be
    // checked beforehand.
    Q_ASSERT(FItems && index >= 0 && index < static_cast<int>(FItems->size()));
    return (*FItems)[static_cast<std::size_t>(index)];
}

// Taking the value by copy lets an element of this same array be appended. Growth may move the
// elements, so references from At do not survive the call.
void TJsonValue::Append(TJsonValue value)
{
    Q_ASSERT(FType == jtArray);
    FItems->push_back(std::move(value));
}

void TJsonValue::Reserve(int count)
{
    if (FItems)
        FItems->reserve(static_cast<std::size_t>(count));
    else if (FMembers)
        FMembers->reserve(static_cast<std::size_t>(count));
}

const TJsonMember &TJsonValue::MemberAt(int index) const
{
    Q_ASSERT(FMembers && index >= 0 && index < static_cast<int>(FMembers->size()));
    return (*FMembers)[static_cast<std::size_t>(index)];
}

// Changing Name through this reference bypasses the duplicate handling of Insert and RenameMember.
TJsonMember &TJsonValue::MemberAt(int index)
{
    Q_ASSERT(FMembers && index >= 0 && index < static_cast<int>(FMembers->size()));
    return (*FMembers)[static_cast<std::size_t>(index)];
}

int TJsonValue::IndexOf(QStringView name, Qt::CaseSensitivity cs) const
{
    if (!FMembers)
        return -1;
    // A linear search in member order: the first match wins, and each lookup costs time in
    // proportion to the member count.
    for (std::size_t i = 0; i < FMembers->size(); ++i) {
        if (QStringView((*FMembers)[i].Name).compare(name, cs) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// A null pointer means there is no such member, which differs from a member whose value is null.
// The pointer holds only until members are added or removed.
const TJsonValue *TJsonValue::Find(QStringView name, Qt::CaseSensitivity cs) const
{
    const int i = IndexOf(name, cs);
    return i < 0 ? nullptr : &(*FMembers)[static_cast<std::size_t>(i)].Value;
}

TJsonValue *TJsonValue::Find(QStringView name, Qt::CaseSensitivity cs)
{
    const int i = IndexOf(name, cs);
    return i < 0 ? nullptr : &(*FMembers)[static_cast<std::size_t>(i)].Value;
}

void TJsonValue::Insert(const QString &name, TJsonValue value)
{
    Q_ASSERT(FType == jtObject);
    // An existing member is replaced where it stands, keeping its position; only a new name goes
    // to the end.
    if (TJsonValue *existing = Find(name)) {
        *existing = std::move(value);
        return;
    }
    FMembers->push_back(TJsonMember{name, std::move(value)});
}

void TJsonValue::RenameMember(int index, const QString &newName)
{
    Q_ASSERT(FMembers && index >= 0 && index < static_cast<int>(FMembers->size()));
    // Looked up before the rename, as afterwards the search could stop at the renamed member
    // itself and miss the other one.
    const int clash = IndexOf(newName);
    (*FMembers)[static_cast<std::size_t>(index)].Name = newName;
    // The renamed member wins over the one that had the name. When the clash stood earlier, its
    // index drops by one: with a, b, c, renaming 2 to a leaves b, a.
    if (clash >= 0 && clash != index)
        RemoveMember(clash);
}

// Later members move down by one, so a loop that removes several should run from the end.
void TJsonValue::RemoveMember(int index)
{
    Q_ASSERT(FMembers && index >= 0 && index < static_cast<int>(FMembers->size()));
    FMembers->erase(FMembers->begin() + index);
}

QString TJsonValue::ToJson(bool pretty) const
{
    QString out;
    Print(out, *this, pretty, 0);
    return out;
}

QString TJsonError::Text() const
{
    return QStringLiteral("%1 at line %2, column %3").arg(Message).arg(Line).arg(Column);
}
