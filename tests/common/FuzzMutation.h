#pragma once
// The edits the bounded in-suite fuzz tests make to a seed: overwrite a byte, remove a run, insert
// a token of the input's language, copy a piece of the seed elsewhere, cut the rest. One to five
// edits per mutation; a fixed generator seed keeps every run the same.
#include <QByteArray>
#include <QRandomGenerator>

#include <vector>

namespace qvxtest {

struct FuzzEdits
{
    std::vector<QByteArray> Tokens;
    int Keep = 0;           // leading bytes never edited (a selector byte)
    int MaxCopy = 64;       // longest piece copied
    bool AsciiBytes = false; // overwrite with 1..127 only (texts that must stay valid UTF-8)
};

inline QByteArray FuzzMutate(QByteArray Bytes, const FuzzEdits &Edits, QRandomGenerator &Random)
{
    const auto pick = [&] { return Bytes.size() <= Edits.Keep ? int(Edits.Keep) : Random.bounded(Edits.Keep, int(Bytes.size())); };
    const int count = Random.bounded(1, 6);
    for (int e = 0; e < count; ++e) {
        const int at = pick();
        switch (Random.bounded(5)) {
        case 0:
            if (at < Bytes.size())
                Bytes[at] = char(Edits.AsciiBytes ? Random.bounded(1, 128) : Random.bounded(256));
            break;
        case 1:
            Bytes.remove(at, Random.bounded(1, 16));
            break;
        case 2:
            if (!Edits.Tokens.empty())
                Bytes.insert(at, Edits.Tokens[std::size_t(Random.bounded(int(Edits.Tokens.size())))]);
            break;
        case 3:
            Bytes.insert(at, Bytes.mid(pick(), Random.bounded(1, Edits.MaxCopy)));
            break;
        default:
            Bytes.truncate(at);
            break;
        }
    }
    return Bytes;
}

} // namespace qvxtest
