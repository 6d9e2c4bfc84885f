/*
 * Makes float objects, and answers zero with one shared static object instead of allocating.
 */
#include "zelk/objects/object_value_float.h"

#include "zelk/objects/shared_objects.h"

namespace zelk::internal {
namespace {

constinit static_object<object_value_float> g_zero;

} // namespace

constinit object_value* const g_value_float_zero = &g_zero.object;

object_value* make_float(double value)
{
    // The comparison also holds for -0.0, which therefore gets the shared object.
    return value == 0.0 ? &g_zero.object : new object_value_float(value);
}

} // namespace zelk::internal
