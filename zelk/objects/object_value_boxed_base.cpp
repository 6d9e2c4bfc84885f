/*
 * Carries out the part of a box's work that does not depend on its native type. Assigning,
 * swapping and comparing first match the types through `sibling_in`, then hand over to virtual
 * hooks that know the value. Iterators and lists are built from the copy that `copy_contents`
 * returns, so walking them never touches the box again. The defaults at the end answer for kinds
 * that do not override a container operation.
 */
#include "zelk/objects/object_value_boxed_base.h"

#include "platform/TypeName.h"
#include "zelk/base/lock_across_fork.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/core/Computed.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Generator.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace zelk::internal {
namespace {

/// What `action` answers while both objects are locked, the one at the lower address first. They may be one object.
template <class Action>
auto with_both_locked(object_value const& a, object_value const& b, Action const& action)
{
    // Ordering by address keeps two threads that swap `a` with `b` and `b` with `a` from each
    // holding the lock the other waits for. `std::less` gives a total order even for pointers to
    // unrelated objects, which a plain `<` does not promise.
    auto const [lower, higher] = std::minmax({&a, &b}, std::less());
    std::lock_guard const first(lower->data_lock());
    // Deferred, because when both are one object its lock is already held by `first`, and taking
    // it again would wait forever.
    std::unique_lock second(higher->data_lock(), std::defer_lock);
    if (higher != lower)
        second.lock();
    return action();
}

I_Iterator_Generic iterator_over(Type const& elementsType, any_vector items)
{
    // The position lies behind a shared pointer, so copies of this callable advance together, and
    // the atomic step gives each call its own index. With two items the calls draw 0, 1 and then
    // 2, which ends the walk; later calls draw higher numbers and end it again.
    auto const next = [items = std::move(items), position = std::make_shared<std::atomic<size_t>>()]() -> Any {
        size_t const index = (*position)++;
        return index < items.size() ? items[index] : Any(StopIteration());
    };
    return make_generator(elementsType, next);
}

I_Sequence_Generic list_of(type_function elementsType, any_vector items)
{
    return unchecked_cast<I_Sequence_Generic>(
        make_list_of(std::move(items), elementsType ? elementsType() : Any::getType()));
}

// Constant, so that a fork reaches the lock without making the names.
constinit std::mutex g_nativeTypeNamesLock;
/// Made at first use, under the lock; a name lives as long as the process.
constinit std::unordered_map<std::type_index, std::string>* g_nativeTypeNames = nullptr;

} // namespace

// Taking the lock before a fork keeps the child from inheriting a table caught halfway through an
// insertion. The last function builds the mutex anew instead of unlocking it.
constinit lock_across_fork const native_type_names_across_fork{[] { g_nativeTypeNamesLock.lock(); },
                                                               [] { g_nativeTypeNamesLock.unlock(); },
                                                               [] { std::construct_at(&g_nativeTypeNamesLock); }};

char const* native_type_name(std::type_info const& type)
{
    std::lock_guard const lock(g_nativeTypeNamesLock);
    if (!g_nativeTypeNames)
        g_nativeTypeNames = new std::unordered_map<std::type_index, std::string>;
    // An empty string marks a new entry, so if making the name throws, the next call tries again.
    // References to elements of an `unordered_map` survive rehashing, and a filled name is not
    // written again, so the returned pointer stays good after the lock is released.
    std::string& name = (*g_nativeTypeNames)[type];
    if (name.empty())
        name = platform::readableTypeName(type);
    return name.c_str();
}

I_Iterator_Generic const& empty_iterator()
{
    // Sharing one iterator is harmless: it has no items, so its position can only move further
    // past the end.
    static constinit once<I_Iterator_Generic> iterator;
    return iterator.get("empty_iterator", [] { return iterator_over(Untyped::getType(), {}); });
}

char const* object_value_boxed_base::native_type_name() const
{
    return internal::native_type_name(m_traits.type);
}

bool object_value_boxed_base::is_of(boxed_traits const& other) const noexcept
{
    // The address test is a shortcut; equal traits may also lie at different addresses. Constness
    // needs its own test because `typeid` drops a top-level const: `int` and `int const` have the
    // same `type`.
    return &m_traits == &other || (m_traits.type == other.type && m_traits.is_const == other.is_const);
}

enum_set<CastBit> object_value_boxed_base::cast_bits() const noexcept
{
    enum_set<CastBit> bits{CastBit::Boxed, CastBit::I_RuntimeOnly};
    auto const addCollection = [&](CastBit readable, CastBit changeable) {
        bits |= readable;
        if (!m_traits.is_const)
            bits |= changeable;
    };
    if (m_traits.is_const)
        bits |= CastBit::I_Immutable;
    if (m_traits.is_cloneable)
        bits |= CastBit::I_Cloneable;
    if (m_traits.elements_type)
        bits |= CastBit::I_Iterable;
    // Values are tested before keys, since a map has both and would otherwise pass for a set. A
    // const map gets `I_Map` and `I_Immutable` but not `I_MutableMap`.
    if (m_traits.values_type)
        addCollection(CastBit::I_Map, CastBit::I_MutableMap);
    else if (m_traits.keys_type)
        addCollection(CastBit::I_Set, CastBit::I_MutableSet);
    else if (m_traits.is_sequence)
        addCollection(CastBit::I_Sequence, CastBit::I_MutableSequence);
    return bits;
}

Result<None> object_value_boxed_base::types_mismatch()
{
    return Error("Types mismatch.");
}

// May answer this very box, which callers must allow for before they use a hook that expects two
// different ones.
object_value_boxed_base* object_value_boxed_base::sibling_in(Any const& value) const noexcept
{
    auto* box = object_if<object_value_boxed_base>(value);
    return box && box->is_of(m_traits) ? box : nullptr;
}

Result<None> object_value_boxed_base::assign_value(Any const& other)
{
    if (is_frozen())
        return Error::frozen();
    auto const* source = sibling_in(other);
    if (!source)
        return types_mismatch();
    return errors_as_values([&]() -> Result<None> {
        // Assigning a box to itself succeeds without `copy_from`, even where the type has no
        // copies. That hook is not called under the locks, unlike the three `_locked` ones.
        if (source != this && !copy_from(*source))
            return Error::notSupported();
        return {};
    });
}

Result<None> object_value_boxed_base::swap_value(Any const& other)
{
    auto* partner = sibling_in(other);
    if (!partner)
        return types_mismatch();
    if (partner == this)
        return {};
    // A swap changes both sides, so either being frozen refuses it. Swapping a box with itself has
    // already succeeded above, frozen or not.
    if (is_frozen() || partner->is_frozen())
        return Error::frozen();
    return errors_as_values([&]() -> Result<None> {
        if (!with_both_locked(*this, *partner, [&] { return swap_locked(*partner); }))
            return Error::notSupported();
        return {};
    });
}

bool object_value_boxed_base::equals_value(Any const& other) const
{
    auto const* box = sibling_in(other);
    // There is no shortcut for a box compared with itself, because some types must answer false
    // even then.
    return box && with_both_locked(*this, *box, [&] { return equals_locked(*box); });
}

int32_t object_value_boxed_base::compare_value(Any const& other) const
{
    auto const* box = sibling_in(other);
    if (!box || box == this)
        return address_order(*borrowed<Any>(this), other);
    auto const order = with_both_locked(*this, *box, [&] { return compare_locked(*box); });
    // An unordered result, as `1.0 <=> NaN` gives, fails all three tests and becomes
    // `ORDER_UNORDERED`. A box compared with itself never gets here.
    return order == 0 ? ORDER_EQUAL : order < 0 ? ORDER_LESS : order > 0 ? ORDER_GREATER : ORDER_UNORDERED;
}

I_Iterator_Generic object_value_boxed_base::iterate() const
{
    if (!m_traits.elements_type)
        return empty_iterator();
    auto [items, values] = copy_contents();
    // Only a map fills `values`: keys `[a, b]` and values `[1, 2]` become the tuples `(a, 1)` and
    // `(b, 2)`. For other containers the loop does not run and the elements stay as they are.
    for (size_t index = 0; index < values.size(); ++index)
        items[index] = make_tuple_of({items[index], values[index]});
    return iterator_over(m_traits.elements_type(), std::move(items));
}

I_Sequence_Generic object_value_boxed_base::key_list() const
{
    // The type is tested first because a sequence also has items, which are not keys. Without a
    // key type the result is an empty list of `Any`.
    return list_of(m_traits.keys_type, m_traits.keys_type ? copy_contents().items : any_vector());
}

I_Sequence_Generic object_value_boxed_base::value_list() const
{
    return list_of(m_traits.values_type, copy_contents().values);
}

object_value_boxed_base::contents object_value_boxed_base::copy_contents() const
{
    return {};
}

std::optional<uint64_t> object_value_boxed_base::item_count() const
{
    // No count at all, as distinct from a count of 0 for an empty container.
    return std::nullopt;
}

bool object_value_boxed_base::contains_item(Any const&) const
{
    return false;
}

Any object_value_boxed_base::item_at(int64_t, std::optional<Any> const&) const
{
    return {};
}

Any object_value_boxed_base::get_item(Any const&, Any const& fallback) const
{
    return fallback;
}

// This and the changing operations below do not look at the frozen flag: a kind that lacks the
// operation gives the same answer either way.
Result<None> object_value_boxed_base::clear_items()
{
    return Error::notSupported();
}

Result<None> object_value_boxed_base::append_item(Any const&)
{
    return Error::notSupported();
}

Result<None> object_value_boxed_base::append_item_at(int64_t, Any const&)
{
    return Error::notSupported();
}

Result<None> object_value_boxed_base::set_item_at(int64_t, Any const&)
{
    return Error::notSupported();
}

Result<Any> object_value_boxed_base::pop_item_at(int64_t)
{
    return Error::notSupported();
}

Result<None> object_value_boxed_base::remove_items_at(int64_t, int64_t)
{
    return Error::notSupported();
}

// The Error sets a missing operation apart from `false`, which is an ordinary result here.
Result<Boolean> object_value_boxed_base::remove_one_item(Any const&)
{
    return Error::notSupported();
}

Result<Boolean> object_value_boxed_base::insert_item(Any const&)
{
    return Error::notSupported();
}

Result<Boolean> object_value_boxed_base::remove_item(Any const&)
{
    return Error::notSupported();
}

Result<None> object_value_boxed_base::set_item(Any const&, Any const&)
{
    return Error::notSupported();
}

Result<Any> object_value_boxed_base::remove_key(Any const&)
{
    return Error::notSupported();
}

} // namespace zelk::internal
