/*
 * Defines the two booleans, none and undefined as static objects and gives out their addresses, so
 * that a pointer comparison tells them apart.
 */
#include "zelk/objects/shared_objects.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_boolean> g_false;
constinit static_object<object_value_boolean> g_true;
constinit static_object<object_value_none> g_none;
constinit static_object<object_value_undefined> g_undefined;

} // namespace

// Constant-initialized, so that dynamic initializers in other files can already read these
// pointers, whatever order they run in.
constinit object_value* const g_value_boolean_false = &g_false.object;
constinit object_value* const g_value_boolean_true = &g_true.object;
constinit object_value* const g_value_none = &g_none.object;
constinit object_value* const g_value_undefined = &g_undefined.object;

object_value* make_boolean(bool value) noexcept
{
    return value ? &g_true.object : &g_false.object;
}

} // namespace zelk::internal
