#pragma once
// Base64 of text, SHA-1 as hexadecimal text, the salted hash of the designer password, GUIDs and
// the processor signature.
#include <QByteArray>
#include <QString>

class TCryptUtil
{
public:
    TCryptUtil() = delete;

    // MIME base64 of the UTF-8 bytes, on one line; and back.
    static QString B64Encode(const QString &str);
    static QString B64Decode(const QString &str);
    // The bytes of base64 text, strictly: line breaks and blanks (MIME wraps its lines) are
    // skipped, any other character outside the alphabet or a misplaced "=" gives false.
    static bool B64TryDecode(const QString &str, QByteArray &bytes);
    // SHA-1 over one byte per UTF-16 unit (the unit below 128, "?" otherwise), as 40 uppercase
    // hexadecimal digits. Non-ASCII text thus hashes like question marks: kept, because stored
    // password hashes depend on it.
    static QString SHA1FromString(const QString &AString);
    // SHA1FromString of the text followed by the product's fixed salt.
    static QString SimpleHash(const QString &txt);
    // A new GUID without braces (36 characters).
    static QString GUID();
    // Leaf 1 of the processor identification: EAX, EDX and ECX as 8 uppercase hexadecimal digits
    // each, joined by "-"; "FFFFFFFF" for each part where the instruction is missing.
    static QString GetCPUID();
};
