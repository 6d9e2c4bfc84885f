/*
 * Keeps one object each for false, true, none and undefined in static storage and exports constant
 * pointers to them, so a value can be recognised by its address, as is_true does.
 */
#include "zelk/internal/shared_objects.h"

namespace zelk::internal {
namespace {

class object_value_constant final : public object_value {
public:
    constexpr object_value_constant(immortal_t tag, ObjectType kind) noexcept : object_value(kind, tag) {}
};

// constinit builds these at compile time, so static initialisers in other sources can use them in
// any order.
constinit static_object<object_value_constant> g_false{ObjectType::BOOLEAN};
constinit static_object<object_value_constant> g_true{ObjectType::BOOLEAN};
constinit static_object<object_value_constant> g_none{ObjectType::NONE};
constinit static_object<object_value_constant> g_undefined{ObjectType::UNDEFINED};

} // namespace

constinit object_value* const g_value_boolean_false = &g_false.object;
constinit object_value* const g_value_boolean_true = &g_true.object;
constinit object_value* const g_value_none = &g_none.object;
constinit object_value* const g_value_undefined = &g_undefined.object;

object_value* make_boolean(bool value) noexcept
{
    return value ? &g_true.object : &g_false.object;
}

} // namespace zelk::internal
