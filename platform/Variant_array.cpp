// Variant arrays: creation with bounds, element access, redimensioning.
#include "Exceptions.h"
#include "Variant.h"
#include "VariantArrayData.h"
#include "VariantErrors.h"

namespace {

// Element kinds an array may be created with.
bool varArrayElementTypeValid(TVarType t)
{
    // Kinds left out of this list, such as varEmpty, varNull and varObject, make CreateArray
    // raise.
    switch (t) {
    case varSmallint:
    case varInteger:
    case varSingle:
    case varDouble:
    case varCurrency:
    case varDate:
    case varOleStr:
    case varBoolean:
    case varVariant:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
    case varString:
    case varUString:
        return true;
    default:
        return false;
    }
}

// Arrays are limited so that a script cannot ask for unbounded memory.
constexpr std::int64_t varArrayMaxElements = 64 * 1024 * 1024;

Variant varArrayInitialElement(TVarType elementType)
{
    // Elements of a varVariant array start as Empty. The other kinds start as Empty converted to
    // that kind, which gives 0, False, day zero or an empty text.
    if (elementType == varVariant)
        return Variant();
    return Variant().AsType(elementType);
}

} // namespace

// The first dimension varies fastest. With bounds 0..2 and 1..4, the indices {2, 3} give 2 * 1 +
// (3 - 1) * 3 = 8. ArrayRedim depends on this layout: the last dimension has the largest stride,
// so resizing it leaves the existing elements at their offsets.
std::size_t TVarArrayData::Offset(const int *indices, int count) const
{
    if (count != static_cast<int>(Bounds.size()))
        VariantErrors::RaiseBadIndex();
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (int d = 0; d < count; ++d) {
        const TVarArrayBound &b = Bounds[d];
        // Checking the range before the subtraction keeps a negative difference out of the
        // unsigned cast. A dimension whose high bound is below its low bound rejects every index.
        if (indices[d] < b.LowBound || indices[d] > b.HighBound)
            VariantErrors::RaiseBadIndex();
        offset += static_cast<std::size_t>(indices[d] - b.LowBound) * stride;
        stride *= static_cast<std::size_t>(b.ElementCount());
    }
    return offset;
}

Variant Variant::CreateArray(const std::vector<TVarArrayBound> &bounds, TVarType elementType)
{
    if (bounds.empty() || !varArrayElementTypeValid(elementType))
        VariantErrors::RaiseArrayCreate();
    std::int64_t total = 1;
    for (const TVarArrayBound &b : bounds) {
        if (b.ElementCount() < 0)
            VariantErrors::RaiseArrayCreate();
        total *= b.ElementCount();
        // Testing after each factor stops the product from growing past the limit before the next
        // multiplication. A count of 0 is accepted and gives an array without elements.
        if (total > varArrayMaxElements)
            VariantErrors::RaiseArrayCreate();
    }
    auto data = std::make_shared<TVarArrayData>();
    data->Bounds = bounds;
    data->ElementType = elementType;
    data->Elements.assign(static_cast<std::size_t>(total), varArrayInitialElement(elementType));
    Variant v;
    v.FType = varArray | elementType;
    v.FManaged = true;
    // No shared_ptr lives in F.VArray yet, so it is constructed in place; a plain assignment would
    // act on an object whose lifetime has not begun.
    new (&v.F.VArray) std::shared_ptr<TVarArrayData>(std::move(data));
    return v;
}

const TVarArrayData &Variant::ConstArray() const
{
    if (!IsArray())
        VariantErrors::RaiseNotArray();
    return *F.VArray;
}

TVarArrayData &Variant::MutableArray()
{
    if (!IsArray())
        VariantErrors::RaiseNotArray();
    // Copy on write: if another holder shares the block, this Variant takes its own copy first, so
    // the coming change does not show through the other one.
    if (F.VArray.use_count() > 1)
        F.VArray = std::make_shared<TVarArrayData>(*F.VArray);
    return *F.VArray;
}

int Variant::ArrayDimCount() const
{
    if (IsByRef())
        return Deref().ArrayDimCount();
    // A Variant that is no array reports 0 dimensions, whereas the bound queries raise.
    return IsArray() ? static_cast<int>(F.VArray->Bounds.size()) : 0;
}

int Variant::ArrayLowBound(int dimension) const
{
    if (IsByRef())
        return Deref().ArrayLowBound(dimension);
    const TVarArrayData &data = ConstArray();
    // Dimensions count from 1 for the caller but from 0 in Bounds, hence the shift by one below.
    if (dimension < 1 || dimension > static_cast<int>(data.Bounds.size()))
        VariantErrors::RaiseBadIndex();
    return data.Bounds[dimension - 1].LowBound;
}

int Variant::ArrayHighBound(int dimension) const
{
    if (IsByRef())
        return Deref().ArrayHighBound(dimension);
    const TVarArrayData &data = ConstArray();
    if (dimension < 1 || dimension > static_cast<int>(data.Bounds.size()))
        VariantErrors::RaiseBadIndex();
    return data.Bounds[dimension - 1].HighBound;
}

TVarType Variant::ArrayElementType() const
{
    return ConstArray().ElementType;
}

Variant Variant::GetElement(std::initializer_list<int> indices) const
{
    return GetElement(indices.begin(), static_cast<int>(indices.size()));
}

Variant Variant::GetElement(const int *indices, int count) const
{
    if (IsByRef())
        return Deref().GetElement(indices, count);
    const TVarArrayData &data = ConstArray();
    return data.Elements[data.Offset(indices, count)];
}

void Variant::PutElement(std::initializer_list<int> indices, const Variant &value)
{
    PutElement(indices.begin(), static_cast<int>(indices.size()), value);
}

void Variant::PutElement(const int *indices, int count, const Variant &value)
{
    // Convert (and copy) first: value may be this array or one of its elements.
    Variant stored = value.Deref();
    // A typed array converts the value to its element kind, so the text "12" put into a varInteger
    // array is stored as 12. A failing conversion raises before the array is copied or changed.
    if (IsArray() && F.VArray->ElementType != varVariant)
        stored = stored.AsType(F.VArray->ElementType);
    TVarArrayData &data = MutableArray();
    data.Elements[data.Offset(indices, count)] = std::move(stored);
}

Variant &Variant::ElementRef(std::initializer_list<int> indices)
{
    return ElementRef(indices.begin(), static_cast<int>(indices.size()));
}

// Assigning through the returned reference skips the conversion that PutElement does, so the
// caller must keep to the element kind itself.
Variant &Variant::ElementRef(const int *indices, int count)
{
    TVarArrayData &data = MutableArray();
    return data.Elements[data.Offset(indices, count)];
}

void Variant::ArrayRedim(int highBound)
{
    TVarArrayData &data = MutableArray();
    TVarArrayBound &last = data.Bounds.back();
    // A high bound one below the low bound is allowed and empties the array. The 64-bit arithmetic
    // keeps LowBound - 1 from overflowing at the smallest int.
    if (static_cast<std::int64_t>(highBound) < static_cast<std::int64_t>(last.LowBound) - 1)
        VariantErrors::RaiseBadIndex();
    std::int64_t others = 1;
    for (std::size_t d = 0; d + 1 < data.Bounds.size(); ++d)
        others *= data.Bounds[d].ElementCount();
    // With bounds 0..2 and 1..4, a new high bound of 5 gives 3 * (5 - 1 + 1) = 15 elements: the
    // old 12 stay and 3 initial ones follow. The limit is checked before the bound changes, so a
    // refused size leaves bounds and elements in agreement.
    const std::int64_t total = others * (static_cast<std::int64_t>(highBound) - last.LowBound + 1);
    if (total > varArrayMaxElements)
        VariantErrors::RaiseArrayCreate();
    last.HighBound = highBound;
    data.Elements.resize(static_cast<std::size_t>(total), varArrayInitialElement(data.ElementType));
}

Variant VarArrayCreate(std::initializer_list<int> bounds, TVarType elementType)
{
    return VarArrayCreate(std::vector<int>(bounds), elementType);
}

Variant VarArrayCreate(const std::vector<int> &bounds, TVarType elementType)
{
    // Bounds come as low and high pairs: {0, 2, 1, 4} describes the dimensions 0..2 and 1..4. An
    // odd count leaves a bound without its partner and raises.
    if (bounds.empty() || bounds.size() % 2 != 0)
        VariantErrors::RaiseArrayCreate();
    std::vector<TVarArrayBound> dims;
    for (std::size_t i = 0; i < bounds.size(); i += 2)
        dims.push_back(TVarArrayBound{bounds[i], bounds[i + 1]});
    return Variant::CreateArray(dims, elementType);
}

Variant VarArrayOf(std::initializer_list<Variant> values)
{
    return VarArrayOf(std::vector<Variant>(values));
}

Variant VarArrayOf(const std::vector<Variant> &values)
{
    // An empty list gives the bounds 0..-1, which is an array of one dimension with no elements.
    Variant v = Variant::CreateArray({TVarArrayBound{0, static_cast<int>(values.size()) - 1}}, varVariant);
    for (std::size_t i = 0; i < values.size(); ++i)
        v.ElementRef({static_cast<int>(i)}) = values[i];
    return v;
}
