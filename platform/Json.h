#pragma once
// The JSON document of the DataStruct: a value tree with ordered object members and exact
// 64-bit integers, a lenient reader and a printer.
//
// Accepted on input: RFC 8259, plus a UTF-8 byte-order mark (U+FEFF first), "//" and "/* */"
// comments wherever white space may stand, single-quoted strings (with \' as an escape), member
// names written as bare identifiers (a letter, "_" or "$", then letters, digits, "_" or "$"),
// one trailing comma before "]" or "}", and true, false and null in any case. Nothing else: no
// hexadecimal or leading "+" numbers, no NaN, no control characters inside strings.
//
// A member name given twice keeps the last value, at the position of the first occurrence (the
// object is one map, its order is the order in which names first appeared).
//
// The reader is bounded: nesting deeper than MaxDepth and texts longer than MaxLength or with
// more than MaxValues values are refused with an error naming the limit, so hostile input can
// neither overflow the stack nor take memory without limit.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

enum TJsonType { jtNull, jtBoolean, jtInteger, jtDouble, jtString, jtArray, jtObject };

struct TJsonMember;

class TJsonValue
{
public:
    TJsonValue() noexcept { F.Int = 0; }
    TJsonValue(std::nullptr_t) noexcept : TJsonValue() {}
    TJsonValue(bool value) noexcept : FType(jtBoolean) { F.Int = 0; F.Bool = value; }
    TJsonValue(int value) noexcept : FType(jtInteger) { F.Int = value; }
    TJsonValue(std::int64_t value) noexcept : FType(jtInteger) { F.Int = value; }
    TJsonValue(double value) noexcept : FType(jtDouble) { F.Double = value; }
    TJsonValue(const QString &value) : FType(jtString), FString(value) { F.Int = 0; }
    TJsonValue(const char *utf8) : TJsonValue(QString::fromUtf8(utf8)) {}
    TJsonValue(const TJsonValue &other);
    TJsonValue(TJsonValue &&other) noexcept;
    TJsonValue &operator=(const TJsonValue &other);
    TJsonValue &operator=(TJsonValue &&other) noexcept;
    ~TJsonValue();

    static TJsonValue NewArray();
    static TJsonValue NewObject();

    TJsonType Type() const { return FType; }
    bool IsNull() const { return FType == jtNull; }
    bool IsBoolean() const { return FType == jtBoolean; }
    bool IsInteger() const { return FType == jtInteger; }
    bool IsDouble() const { return FType == jtDouble; }
    bool IsNumber() const { return FType == jtInteger || FType == jtDouble; }
    bool IsString() const { return FType == jtString; }
    bool IsArray() const { return FType == jtArray; }
    bool IsObject() const { return FType == jtObject; }

    // Conversions in the manner of the DataStruct's producers: numbers and numeric strings read
    // as numbers, numbers read as text, anything unconvertible gives 0, false or the empty text.
    bool AsBoolean() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    QString AsString() const;
    // The string of a string value (no conversion), empty otherwise.
    const QString &StringRef() const { return FString; }

    // ---- arrays -------------------------------------------------------------------------
    // Number of elements or members; 0 for scalars.
    int Count() const;
    const TJsonValue &At(int index) const;    // element of an array; null value when out of range
    TJsonValue &At(int index);
    void Append(TJsonValue value);
    void Reserve(int count);

    // ---- objects ------------------------------------------------------------------------
    const TJsonMember &MemberAt(int index) const;
    TJsonMember &MemberAt(int index);
    // Index of a member or -1; the first match when names differ only in case.
    int IndexOf(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The member's value or nullptr.
    const TJsonValue *Find(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    TJsonValue *Find(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    bool Contains(QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return IndexOf(name, cs) >= 0;
    }
    // Sets a member (exact name): replaces the value in place or appends a new member.
    void Insert(const QString &name, TJsonValue value);
    // Renames the member at index, keeping its position and value. A different member that
    // already has the new name (exact case) is removed, so names stay unique.
    void RenameMember(int index, const QString &newName);
    void RemoveMember(int index);

    // The JSON text: compact (no white space) or indented with two blanks per level. Integers
    // print exactly, doubles in their shortest round-trip form ("1.0" keeps a point), NaN and
    // infinities as null (JSON has no form for them).
    QString ToJson(bool pretty = false) const;

private:
    friend class TJsonReader;
    void Reset() noexcept;
    void CopyFrom(const TJsonValue &other);

    TJsonType FType = jtNull;
    union {
        bool Bool;
        std::int64_t Int;
        double Double;
    } F;
    QString FString;
    std::unique_ptr<std::vector<TJsonValue>> FItems;
    std::unique_ptr<std::vector<TJsonMember>> FMembers;
};

struct TJsonMember
{
    QString Name;
    TJsonValue Value;
};

struct TJsonLimits
{
    int MaxDepth = 512;
    qsizetype MaxLength = 256 * 1024 * 1024;
    qsizetype MaxValues = 16 * 1024 * 1024;
};

struct TJsonError
{
    QString Message;    // empty: no error
    qsizetype Offset = 0;    // in UTF-16 units from the start of the text
    int Line = 0;    // from 1
    int Column = 0;    // from 1
    // "<message> at line <l>, column <c>".
    QString Text() const;
};

// Reads one JSON value; false with the error filled in when the text is not lenient JSON or
// exceeds a limit (Result is then null).
bool JsonParse(QStringView text, TJsonValue &result, TJsonError *error = nullptr, const TJsonLimits &limits = {});
// The same for UTF-8 bytes (invalid sequences become U+FFFD before reading).
bool JsonParseUtf8(const QByteArray &utf8, TJsonValue &result, TJsonError *error = nullptr,
                   const TJsonLimits &limits = {});
