// The order, the equality and the hash of masks.

#include "zelk/modules/compare.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/String.h"

namespace zelk {
namespace internal {
namespace {

// Leaves out `EXPLICIT_NAME`, so a mask that carries it equals, and hashes like, one of the same
// kind and parts without it. Comparison and hash must both read the kind through here to agree.
uint64_t kind_flags_of(Type const& type)
{
    return type_flags_of(type) & ~enum_set<TypeFlag>(TypeFlag::EXPLICIT_NAME).bits();
}

template <class T>
int32_t order_of(T a, T b)
{
    return a == b ? ORDER_EQUAL : a < b ? ORDER_LESS : ORDER_GREATER;
}

int32_t compare_parts(Any const& a, Any const& b, bool variablesByName)
{
    if (object_of(a) == object_of(b))
        return ORDER_EQUAL;
    PartKind const kind = part_kind_of(a);
    // The kinds must match before the branches below, which borrow both sides as the type that the
    // kind of `a` calls for.
    if (kind != part_kind_of(b))
        return order_of(kind, part_kind_of(b));
    if (kind == PartKind::MASK)
        return compare_types(*borrow<Type>(a), *borrow<Type>(b), variablesByName);
    if (kind == PartKind::LITERAL)
        return compare_objects_value(borrow<TypeValue>(a)->value(), borrow<TypeValue>(b)->value());
    if (kind == PartKind::VARIABLE && variablesByName)
        return compare_objects_value(borrow<TypeVariable>(a)->name(), borrow<TypeVariable>(b)->name());
    // Classes and predicates, and variables not compared by name, go by address, so their order
    // may change from one run to the next.
    return address_order(a, b);
}

uint64_t hash_of_part(Any const& part, bool variablesByName)
{
    switch (part_kind_of(part)) {
    case PartKind::MASK: return hash_of_type(*borrow<Type>(part), variablesByName);
    case PartKind::LITERAL: return 0; // 1 and 1.0 are equal, but their own hashes are not
    case PartKind::VARIABLE:
        if (variablesByName)
            return std::hash<String>()(borrow<TypeVariable>(part)->name());
        [[fallthrough]];
    default: return reinterpret_cast<uintptr_t>(object_of(part)) / alignof(std::max_align_t);
    }
}

} // namespace

int32_t compare_types(Type const& a, Type const& b, bool variablesByName)
{
    if (object_of(a) == object_of(b))
        return ORDER_EQUAL;
    int32_t order = order_of(kind_flags_of(a), kind_flags_of(b));
    // Equal flags mean that `b` is unconstrained too, so the parts need no look.
    if (order != ORDER_EQUAL || is_unconstrained(a))
        return order;

    any_vector const first = parts_of(a);
    any_vector const second = parts_of(b);
    // Fewer parts come first, whatever they are. The loop runs only when the sizes are equal,
    // which keeps `second[index]` in range.
    order = order_of(first.size(), second.size());
    for (size_t index = 0; order == ORDER_EQUAL && index < first.size(); ++index)
        order = compare_parts(first[index], second[index], variablesByName);
    return order;
}

uint64_t hash_of_type(Type const& type, bool variablesByName)
{
    constexpr uint64_t MULTIPLIER = 31;
    uint64_t hash = kind_flags_of(type);
    // Position counts, as it does in the comparison: with flags of 0, parts that hash to 5 and 7
    // give 5 * 31 + 7 = 162, but 222 when swapped.
    for (Any const& part : parts_of(type))
        hash = hash * MULTIPLIER + hash_of_part(part, variablesByName);
    return hash;
}

} // namespace internal

bool Type::equals(Type const& other) const
{
    return internal::compare_types(*this, other) == internal::ORDER_EQUAL;
}

bool Type::precedes(Type const& other) const
{
    return internal::compare_types(*this, other) == internal::ORDER_LESS;
}

} // namespace zelk
