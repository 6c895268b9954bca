/*
 * Loads fuzzed bytes as a style set or a style sheet and checks that saving is stable over a
 * second load. Input the first load rejects counts as a pass, because only what loads has to
 * survive the round trip. A style set that passes is then loaded once more and applied to the text
 * objects of a report.
 */
#include "qvxStylesFuzzHarness.h"

#include "Exceptions.h"
#include "qvxClass_memo.h"
#include "qvxClass_report.h"
#include "qvxStyles.h"

#include <QBuffer>
#include <QByteArray>

namespace {

template <typename T>
QByteArray fuzzSave(const T &Target)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    Target.SaveToStream(&out);
    return out.data();
}

// Only Exception means rejected input; other exception types escape to the caller. After false the
// target may be partly filled and is not used again.
template <typename T>
bool fuzzLoad(T &Target, const QByteArray &Bytes)
{
    QBuffer in;
    in.setData(Bytes);
    in.open(QIODevice::ReadOnly);
    try {
        Target.LoadFromStream(&in);
        return true;
    } catch (const Exception &) {
        return false;
    }
}

// Load, save, load the saved file, save again: both saves must be the same bytes.
template <typename T>
bool fuzzRoundTrip(const QByteArray &Bytes)
{
    // The saves are compared with each other, not with the input, which may be laid out
    // differently. A fresh second object keeps state of the first from hiding a loss.
    T first;
    if (!fuzzLoad(first, Bytes))
        return true;
    const QByteArray saved = fuzzSave(first);
    T second;
    if (!fuzzLoad(second, saved))
        return false;
    return fuzzSave(second) == saved;
}

} // namespace

bool qvxFuzzStyles(const std::uint8_t *Data, std::size_t Size)
{
    if (Size == 0)
        return true;
    const QByteArray bytes(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    if ((Data[0] & 1) != 0)
        return fuzzRoundTrip<TqvxStyleSheet>(bytes);
    if (!fuzzRoundTrip<TqvxStyles>(bytes))
        return false;

    // The set applied to text objects that name its styles, and one it lacks.
    TqvxReport report(nullptr);
    report.AfterConstruction();
    TqvxStyles loaded;
    if (!fuzzLoad(loaded, bytes))
        return true;
    // Upper-case names make the lookup face a different case, "Total" as "TOTAL"; the limit of
    // eight bounds the work per input.
    for (int i = 0; i < loaded.Count() && i < 8; ++i)
        NewComponent<TqvxMemoView>(&report)->SetStyle(loaded.Items(i)->Name().toUpper());
    NewComponent<TqvxSysMemoView>(&report)->SetStyle(QStringLiteral("no such style"));
    // The text objects must already be in the report here, so that applying the set has something
    // to reach.
    report.SetStyles(&loaded);
    return true;
}
