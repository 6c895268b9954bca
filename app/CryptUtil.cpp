/*
 * Stateless helpers that turn text into other text: base64, an SHA-1 digest, a new GUID and a
 * processor signature. SimpleHash goes through SHA1FromString, so both share its one-byte-per-unit
 * reduction of the text, while the base64 pair works on UTF-8 bytes.
 */
#include "CryptUtil.h"

#include "Util.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <utility>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

// Fixed by the print product: stored designer passwords were hashed with it.
const QString Salt = QStringLiteral("WELKIN GARDEN ZZ:814735920");

} // namespace

QString TCryptUtil::B64Encode(const QString &str)
{
    return QString::fromLatin1(str.toUtf8().toBase64());
}

QString TCryptUtil::B64Decode(const QString &str)
{
    return QString::fromUtf8(QByteArray::fromBase64(str.toLatin1()));
}

bool TCryptUtil::B64TryDecode(const QString &str, QByteArray &bytes)
{
    QByteArray compact;
    compact.reserve(str.size());
    for (const QChar c : str) {
        if (c.isSpace())
            continue;
        // Outside Latin-1 nothing is base64; "!" is no base64 character either.
        compact += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '!';
    }
    // The option makes Qt report a bad character instead of skipping it, which is what lets the
    // "!" put in above fail the whole text.
    auto result = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return false;
    // Reached only on success, so after false the caller's bytes still hold what they held before.
    bytes = std::move(*result);
    return true;
}

QString TCryptUtil::SHA1FromString(const QString &AString)
{
    QByteArray bytes;
    bytes.reserve(AString.size());
    for (const QChar c : AString)
        bytes += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toUpper());
}

QString TCryptUtil::SimpleHash(const QString &txt)
{
    return SHA1FromString(txt + Salt);
}

QString TCryptUtil::GUID()
{
    return TGUIDUtil::GetGUIDStr();
}

QString TCryptUtil::GetCPUID()
{
    // EBX is passed because the call fills four registers, but it is not part of the result.
    unsigned eax = 0xFFFFFFFFu;
    unsigned ebx = 0;
    unsigned ecx = 0xFFFFFFFFu;
    unsigned edx = 0xFFFFFFFFu;
#if defined(__i386__) || defined(__x86_64__)
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        eax = ecx = edx = 0xFFFFFFFFu;
    }
#endif
    // Pads to eight digits, so 0x6F2 becomes "000006F2".
    const auto hex = [](unsigned v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper(); };
    return hex(eax) + QLatin1Char('-') + hex(edx) + QLatin1Char('-') + hex(ecx);
}
