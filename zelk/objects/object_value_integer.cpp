/*
 * Makes integer objects: values from -128 to 255 come from one immortal table, others are
 * allocated. The table is constant-initialised, so `make_signed` and `make_unsigned` can use it
 * before any start-up code has run.
 */
#include "zelk/objects/object_value_integer.h"

#include "zelk/objects/shared_objects.h"

namespace zelk::internal {
namespace {

constexpr int64_t SMALLEST_SHARED = -128;
constexpr int64_t LARGEST_SHARED = 255;
constexpr size_t SHARED_COUNT = LARGEST_SHARED - SMALLEST_SHARED + 1;

struct shared_integers {
    template <size_t... Index>
    constexpr shared_integers(immortal_t tag, std::index_sequence<Index...>)
        : values{{tag, SMALLEST_SHARED + static_cast<int64_t>(Index)}...}
    {}

    object_value_integer values[SHARED_COUNT];
};

constinit static_object<shared_integers> g_shared{std::make_index_sequence<SHARED_COUNT>()};

object_value* small_integer_object(int64_t value) noexcept
{
    // The caller must have tested the range. -128 gives entry 0, 0 gives entry 128, and 255 gives
    // the last, 383.
    return &g_shared.object.values[value - SMALLEST_SHARED];
}

} // namespace

constinit object_value* const g_value_integer_zero = &g_shared.object.values[-SMALLEST_SHARED];

object_value_class* object_value_integer::own_class() const noexcept
{
    return nullptr;
}

std::span<object_value_integer> shared_small_integers() noexcept
{
    return g_shared.object.values;
}

object_value* make_signed(int64_t value)
{
    if (value >= SMALLEST_SHARED && value <= LARGEST_SHARED)
        return small_integer_object(value);
    return new object_value_integer(value);
}

object_value* make_unsigned(uint64_t value)
{
    // The shared objects are built without the unsigned flag, so `is_unsigned` is false for the
    // result of 200 but true for that of 256.
    if (value <= LARGEST_SHARED)
        return small_integer_object(static_cast<int64_t>(value));
    return new object_value_integer(static_cast<int64_t>(value), true);
}

} // namespace zelk::internal
