#pragma once
// Storage of a Variant array, shared copy-on-write between Variants. Elements are stored with
// the first index varying fastest, so that changing the high bound of the last dimension (the
// platform's redimensioning) keeps every existing element in place.
#include "Variant.h"

#include <vector>

class TVarArrayData
{
public:
    std::vector<TVarArrayBound> Bounds;
    TVarType ElementType = varVariant;
    std::vector<Variant> Elements;

    // Position of an element; raises EVariantBadIndexError for a wrong index count or an index
    // outside its bounds.
    std::size_t Offset(const int *indices, int count) const;
    // True when v is stored inside this array's element storage (assignment of an array into
    // one of its own elements must copy it first, or the storage would hold itself).
    bool Holds(const Variant *v) const
    {
        return !Elements.empty() && v >= Elements.data() && v < Elements.data() + Elements.size();
    }
};
