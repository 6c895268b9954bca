#pragma once
// TodParser: the configurable tokenizer of script text. The grammar of a language sets its
// comment markers, quotes, hexadecimal prefix, escapes, keywords and identifier characters;
// the grammar matcher and the declaration parser read tokens with it, and the code editor uses
// it to colour text. Positions are 1-based indexes into the text in UTF-16 units.
//
// Every reader returns an empty text when no token of its kind stands at the position and then
// leaves the position where it was. The only error raised is EConvertError for a character code
// that does not fit a 32-bit integer.
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <bitset>
#include <vector>

using TodIdentifierCharset = std::bitset<256>;

class TodXMLItem;

class TodParser
{
public:
    TodParser();

    // Empties Keywords and restores every default except CaseSensitive, CommentLine2, Text,
    // Position and UseY.
    void Clear();
    // IdentifierCharset becomes exactly the characters of s (low byte of each).
    void ConstructCharset(const QString &s);
    // Applies the tokenizer settings of a grammar's "parser" element (its setting children and
    // "keywords"); keys of the compiler itself (declarevars, errors) are left to the caller.
    void ApplyParserSettings(const TodXMLItem *Parser);

    void SkipSpaces();
    bool GetEOL();
    QString GetIdent();
    QString GetWord();
    QString GetChar();
    QString GetNumber();
    QString GetString();
    QString GetFRString();
    bool IsKeyWord(const QString &s) const;
    QString GetXYPosition() const;
    int GetPlainPosition(QPoint pt) const;

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }
    QString CommentBlock1() const { return FCommentBlock1; }
    void SetCommentBlock1(const QString &Value);
    QString CommentBlock2() const { return FCommentBlock2; }
    void SetCommentBlock2(const QString &Value);
    const QString &CommentLine1() const { return FCommentLine1; }
    void SetCommentLine1(const QString &Value) { FCommentLine1 = Value; }
    const QString &CommentLine2() const { return FCommentLine2; }
    void SetCommentLine2(const QString &Value) { FCommentLine2 = Value; }
    const QString &HexSequence() const { return FHexSequence; }
    void SetHexSequence(const QString &Value) { FHexSequence = Value; }
    const TodIdentifierCharset &IdentifierCharset() const { return FIdentifierCharset; }
    void SetIdentifierCharset(const TodIdentifierCharset &Value) { FIdentifierCharset = Value; }
    // Keyword list; kept sorted.
    const QStringList &Keywords() const { return FKeywords; }
    void SetKeywords(const QStringList &Value);
    void AddKeyword(const QString &Value);
    const QString &SkiPChar() const { return FSkipChar; }
    void SetSkiPChar(const QString &Value) { FSkipChar = Value; }
    bool SkipEOL() const { return FSkipEOL; }
    void SetSkipEOL(bool Value) { FSkipEOL = Value; }
    bool SkipSpace() const { return FSkipSpace; }
    void SetSkipSpace(bool Value) { FSkipSpace = Value; }
    const QString &StringQuotes() const { return FStringQuotes; }
    void SetStringQuotes(const QString &Value) { FStringQuotes = Value; }
    bool SpecStrChar() const { return FSpecStrChar; }
    void SetSpecStrChar(bool Value) { FSpecStrChar = Value; }
    // The text without the NUL sentinel.
    QString Text() const { return FText.left(FSize); }
    void SetText(const QString &Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value)
    {
        FPosition = Value;
        FLastPosition = Value;
    }
    // Where the current token starts.
    int LastPosition() const { return FLastPosition; }
    bool UseY() const { return FUseY; }
    void SetUseY(bool Value) { FUseY = Value; }

private:
    char16_t At(int Pos) const { return Pos >= 1 && Pos <= FSize ? FText.at(Pos - 1).unicode() : 0; }
    bool IsBlank(char16_t Ch) const;
    bool IsIdentChar(char16_t Ch) const { return Ch >= 127 || FIdentifierCharset.test(Ch); }
    bool MatchAt(int Pos, const QString &Marker) const;
    bool CommentOpenerAt(int Pos, const QString &Opener) const;
    void SkipIfEnabled();
    bool ReadDigits(bool Hex);
    bool ReadUnsignedInteger();
    bool ReadUnsignedReal();
    bool ReadQuotedPart(QString &Value);
    bool ReadControlPart(QString &Value);
    static void SplitPair(const QString &Pair, QString &Open, QString &Close);

    bool FCaseSensitive = false;
    QString FCommentBlock1;
    QString FCommentBlock2;
    QString FCommentBlock11, FCommentBlock12, FCommentBlock21, FCommentBlock22;
    QString FCommentLine1;
    QString FCommentLine2;
    QString FHexSequence;
    TodIdentifierCharset FIdentifierCharset;
    QStringList FKeywords;
    QSet<QString> FKeywordKeys; // upper-cased, for the case-insensitive test
    QString FSkipChar;
    bool FSkipEOL = true;
    bool FSkipSpace = true;
    QString FStringQuotes;
    bool FSpecStrChar = false;
    QString FText; // with a NUL sentinel
    int FPosition = 1;
    int FLastPosition = 1;
    int FSize = 0;
    bool FUseY = true;
    std::vector<int> FYList;
};
